#include "FieldDefs.h"

#include "DatabaseError.h"
#include "FieldNameLookup.h"

bool IsIntegerType(TFieldType type)
{
    return type == ftInteger || type == ftSmallint || type == ftByte;
}

bool IsNumericType(TFieldType type)
{
    return IsIntegerType(type) || type == ftFloat || type == ftDateTime;
}

TFieldDef::TFieldDef(QString name, TFieldType dataType, int size, bool required)
    : name_(std::move(name))
    , dataType_(dataType)
    , size_(size)
    , required_(required)
{
}

void TFieldDefs::Add(const QString& name, TFieldType dataType, int size, bool required)
{
    Add(TFieldDef(name, dataType, size, required));
}

void TFieldDefs::Add(const TFieldDef& def)
{
    if (IndexOf(def.Name()) >= 0)
        throw EDatabaseError(TDBErrorText::DuplicateFieldName(def.Name()));
    defs_.push_back(def);
    nameLookup_.reset();
}

const std::shared_ptr<TFieldNameLookup>& TFieldDefs::NameLookup() const
{
    if (!nameLookup_)
        nameLookup_ = std::make_shared<TFieldNameLookup>();
    return nameLookup_;
}

int TFieldDefs::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < defs_.size(); ++i) {
        if (defs_[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
