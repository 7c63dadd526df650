#include "Field.h"

#include "DataSet.h"
#include "DatabaseError.h"
#include "FieldValue.h"
#include "RowStore.h"

#include <QIODevice>

TField::TField(TDataSet& dataSet, const TFieldDef& def, int index)
    : dataSet_(dataSet)
    , def_(def)
    , index_(index)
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

bool TField::IsNull() const
{
    int slot = 0;
    if (const TRowStore* store = dataSet_.StoredRow(slot))
        return store->IsNull(index_, slot);
    return Value().isNull();
}

QVariant TField::OldValue() const
{
    return dataSet_.FieldOldValue(index_);
}

QVariant TField::Converted(const QVariant& value, TFieldType type) const
{
    return TFieldValue::Convert(value, type, FieldName());
}

int TField::AsInteger() const
{
    int slot = 0;
    const TRowStore* store = dataSet_.StoredRow(slot);
    if (store && IsIntegerType(DataType()))
        return store->Integer(index_, slot);
    return Converted(Value(), ftInteger).toInt();
}

double TField::AsFloat() const
{
    int slot = 0;
    const TRowStore* store = dataSet_.StoredRow(slot);
    if (store && IsNumericType(DataType()))
        return store->Number(index_, slot);
    return Converted(Value(), ftFloat).toDouble();
}

TDateTime TField::AsDateTime() const
{
    return Converted(Value(), ftDateTime).toDouble();
}

bool TField::AsBoolean() const
{
    int slot = 0;
    const TRowStore* store = dataSet_.StoredRow(slot);
    if (store && DataType() == ftBoolean)
        return store->Boolean(index_, slot);
    return Converted(Value(), ftBoolean).toBool();
}

QString TField::AsString() const
{
    int slot = 0;
    const TRowStore* store = dataSet_.StoredRow(slot);
    if (store && IsTextType(DataType()))
        return store->Text(index_, slot);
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
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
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
