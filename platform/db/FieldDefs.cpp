/*
 * Builds a data set's list of column definitions by copy on write: the vector is made on the first
 * addition and copied before a change when anyone else holds it. The name lookup is tied to one
 * state of the list, so each change lets go of it.
 */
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
    // Checked before anything is copied, so a refused name leaves the list and its lookup as they
    // were.
    if (IndexOf(def.Name()) >= 0)
        throw EDatabaseError(TDBErrorText::DuplicateFieldName(def.Name()));
    // Definitions shared with others never change: these are copied first.
    if (!defs_)
        defs_ = std::make_shared<std::vector<TFieldDef>>();
    else if (defs_.use_count() > 1)
        defs_ = std::make_shared<std::vector<TFieldDef>>(*defs_);
    defs_->push_back(def);
    // Copies made earlier keep the old lookup, whose column numbers still fit their definitions.
    nameLookup_.reset();
}

void TFieldDefs::Clear()
{
    defs_.reset();
    nameLookup_.reset();
}

int TFieldDefs::IndexOf(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::shared_ptr<const std::vector<TFieldDef>> TFieldDefs::Definitions() const
{
    // The returned pointer counts as a holder, so a later Add copies the vector instead of
    // changing it under the caller.
    if (defs_)
        return defs_;
    return NoDefinitions();
}

const std::shared_ptr<const std::vector<TFieldDef>>& TFieldDefs::NoDefinitions()
{
    static const auto none = std::make_shared<const std::vector<TFieldDef>>();
    return none;
}

const std::shared_ptr<TFieldNameLookup>& TFieldDefs::NameLookup() const
{
    // Copies share a lookup if it was made before they were copied; otherwise each makes its own.
    if (!nameLookup_)
        nameLookup_ = std::make_shared<TFieldNameLookup>();
    return nameLookup_;
}
