#include "Field.h"

#include "DataSet.h"
#include "DatabaseError.h"
#include "FieldValue.h"

#include <QIODevice>

TField::TField(TDataSet& dataSet, const TFieldDef& def, int index)
    : dataSet_(dataSet)
    , storedRow_(dataSet.storedRow_)
    , def_(def)
    , index_(index)
    , isInteger_(IsIntegerType(def.DataType()))
    , isNumeric_(IsNumericType(def.DataType()))
    , isBoolean_(def.DataType() == ftBoolean)
    , isText_(IsTextType(def.DataType()))
{
}

QVariant TField::Value() const
{
    return dataSet_.FieldValue(index_);
}

void TField::SetValue(const QVariant& value)
{
    dataSet_.SetFieldValue(*this, value);
}

QVariant TField::OldValue() const
{
    return dataSet_.FieldOldValue(index_);
}

QVariant TField::Converted(const QVariant& value, TFieldType type) const
{
    return TFieldValue::Convert(value, type, FieldName());
}

int TField::ConvertedInteger() const
{
    return Converted(Value(), ftInteger).toInt();
}

double TField::ConvertedFloat() const
{
    return Converted(Value(), ftFloat).toDouble();
}

TDateTime TField::AsDateTime() const
{
    return Converted(Value(), ftDateTime).toDouble();
}

bool TField::ConvertedBoolean() const
{
    return Converted(Value(), ftBoolean).toBool();
}

QString TField::ConvertedString() const
{
    return TFieldValue::ToText(Value(), DataType());
}

QByteArray TField::AsBytes() const
{
    const QVariant value = Value();
    return IsTextType(DataType()) ? value.toString().toUtf8() : value.toByteArray();
}

void TField::LoadFromStream(QIODevice& stream)
{
    SetAsBytes(stream.readAll());
}

void TField::SaveToStream(QIODevice& stream) const
{
    const QByteArray bytes = AsBytes();
    if (stream.write(bytes) != bytes.size())
        throw EDatabaseError(stream.errorString());
}

TField* TFields::FindField(const QString& name) const
{
    for (const auto& field : fields_) {
        // Letter case is folded character by character, so names of other lengths never match; and
        // most callers spell the name as the column does.
        const QString& fieldName = field->FieldName();
        if (fieldName.size() == name.size()
            && (fieldName == name || fieldName.compare(name, Qt::CaseInsensitive) == 0))
            return field.get();
    }
    return nullptr;
}

TField* TFields::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field)
        throw EDatabaseError(TDBErrorText::FieldNotFound(name));
    return field;
}
