/*
 * Checks a record against the rules of its table and raises a typed exception at the first one
 * broken. Validate looks the table up by the record's table name, runs the column rules, then asks
 * the record finder about the unique ones. The exceptions build their texts through the helpers
 * below, which prefer a rule's own format to the one in TqrRSStore. Schemas are made by a
 * registered factory and reached through the current TqrDBContext, so the factory must be set
 * before a context makes its schema.
 */
#include "qrDataSchema.h"

#include "qrDBContext.h"
#include "qrDomainBase.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "qrRecordFinder.h"
#include "qrTextCut.h"

#include <QStringList>

namespace
{

// Held in a function so that the factory is built at first use, even when a static initialiser
// elsewhere registers a class before this file's own statics exist.
TqrDataSchema::TFactory& registeredClass()
{
    static TqrDataSchema::TFactory factory;
    return factory;
}

bool isText(TFieldType type)
{
    return type == ftString;
}

// Captions Name and Year give "Name+Year", in the order the columns were added to the rule.
QString joinedCaptions(const TqrUniqueDef& unique)
{
    QStringList captions;
    for (int i = 0; i < unique.Count(); ++i)
        captions.append(unique.GetItem(i)->DisplayName());
    return captions.join(QLatin1Char('+'));
}

QString cannotBeNullMessage(const TqrFieldDef& fieldDef)
{
    const QString format = fieldDef.CannotBeNullFmt().isEmpty()
        ? TqrRSStore::GetInstance()->GetFieldCannotBeNullFmt()
        : fieldDef.CannotBeNullFmt();
    return Format(format, {fieldDef.DisplayName()});
}

QString sizeTooLongMessage(const TqrFieldDef& fieldDef)
{
    QString format = fieldDef.SizeTooLongFmt();
    if (format.isEmpty()) {
        // The stock text is for string columns, so a size rule on another type must bring its own
        // format.
        QR_ASSERT(isText(fieldDef.FieldType()));
        format = TqrRSStore::GetInstance()->GetStrFieldSizeTooLongFmt();
    }
    return Format(format, {fieldDef.DisplayName(), fieldDef.Size()});
}

QString duplicateMessage(const TqrUniqueDef& unique)
{
    const QString format = unique.MessageFmt().isEmpty() ? TqrRSStore::GetInstance()->GetDupFieldValueFmt()
                                                         : unique.MessageFmt();
    return Format(format, {joinedCaptions(unique)});
}

} // namespace

// ---- rules

TqrFieldDef::TqrFieldDef(QString name, QString displayName, TFieldType fieldType, bool required, int size,
    QString cannotBeNullFmt, QString sizeTooLongFmt)
    : name_(std::move(name))
    , displayName_(std::move(displayName))
    , fieldType_(fieldType)
    , required_(required)
    , size_(size)
    , cannotBeNullFmt_(std::move(cannotBeNullFmt))
    , sizeTooLongFmt_(std::move(sizeTooLongFmt))
{
}

TqrFieldDef* TqrFieldDefs::FindField(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return GetItem(i);
    }
    return nullptr;
}

// False keeps the list from owning its rules: they belong to the table, and owning them here would
// free them twice.
TqrUniqueDef::TqrUniqueDef(QString fieldName, QString messageFmt)
    : TqrObjectList<TqrFieldDef>(false)
    , fieldName_(std::move(fieldName))
    , messageFmt_(std::move(messageFmt))
{
}

QString TqrUniqueDef::ReportedFieldName() const
{
    if (!fieldName_.isEmpty())
        return fieldName_;
    // Without columns the index below would be -1.
    QR_ASSERT(Count() > 0);
    return GetItem(Count() - 1)->Name();
}

// Names keep the rule's column order, which CheckUnique follows for the values it sends along.
QString TqrUniqueDef::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < Count(); ++i)
        names.append(GetItem(i)->Name());
    return names.join(QLatin1Char(';'));
}

TqrTableDef::TqrTableDef(QString name)
    : name_(std::move(name))
{
}

TqrTableDef* TqrTableDefs::FindTable(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return GetItem(i);
    }
    return nullptr;
}

// ---- exceptions

EqrInvalidFieldValueException::EqrInvalidFieldValueException(
    const QString& message, QString tableName, QString fieldName)
    : Exception(message)
    , tableName_(std::move(tableName))
    , fieldName_(std::move(fieldName))
{
}

EqrFieldCannotBeNullException::EqrFieldCannotBeNullException(
    const QString& tableName, const TqrFieldDef& fieldDef)
    : EqrInvalidFieldValueException(cannotBeNullMessage(fieldDef), tableName, fieldDef.Name())
{
}

EqrFieldSizeTooLongException::EqrFieldSizeTooLongException(
    const QString& tableName, const TqrFieldDef& fieldDef)
    : EqrInvalidFieldValueException(sizeTooLongMessage(fieldDef), tableName, fieldDef.Name())
{
}

// Names are copied as text, so the exception holds no pointer to the rule and may outlive the
// schema.
EqrDupFieldValueException::EqrDupFieldValueException(const QString& tableName, const TqrUniqueDef& uniqueDef)
    : EqrInvalidFieldValueException(duplicateMessage(uniqueDef), tableName, uniqueDef.ReportedFieldName())
    , fieldNames_(uniqueDef.FieldNames())
{
}

// ---- TqrDataSchema

void TqrDataSchema::SetSchemaClass(TFactory factory)
{
    registeredClass() = std::move(factory);
}

std::unique_ptr<TqrDataSchema> TqrDataSchema::CreateInstance()
{
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    return registeredClass() ? registeredClass()() : nullptr;
}

TqrDataSchema* TqrDataSchema::GetInstance(bool create)
{
    TqrDBContext* context = TqrDBContext::GetCurrent();
    return context ? context->GetDataSchema(create) : nullptr;
}

// With prefix "F", both "FCity" and "fCity" give "City", while "City" comes back unchanged.
QString TqrDataSchema::RemoveFieldPrefix(const QString& name) const
{
    return name.startsWith(fieldPrefix_, Qt::CaseInsensitive) ? name.mid(fieldPrefix_.size()) : name;
}

// The only place where the two derived names follow the prefix: "F" gives "FID" and "FName".
void TqrDataSchema::SetPrefixes(QString tablePrefix, QString fieldPrefix)
{
    tablePrefix_ = std::move(tablePrefix);
    fieldPrefix_ = std::move(fieldPrefix);
    idFieldName_ = fieldPrefix_ + QStringLiteral("ID");
    nameFieldName_ = fieldPrefix_ + QStringLiteral("Name");
}

void TqrDataSchema::Validate(IDomainRecord& record, IRecordFinder* finder) const
{
    const QString tableName = record.GetTableName();
    const TqrTableDef* table = tables_.FindTable(tableName);
    if (!table)
        return;
    // Column rules come first, so the finder is not asked about a record that already fails one of
    // them.
    for (int i = 0; i < table->Fields().Count(); ++i)
        CheckField(record, tableName, *table->Fields().GetItem(i));
    if (!finder)
        return;
    for (int i = 0; i < table->Uniques().Count(); ++i) {
        const TqrUniqueDef& unique = *table->Uniques().GetItem(i);
        // A rule without columns has nothing to compare, and reporting it would fail the assertion
        // in ReportedFieldName.
        if (unique.Count() > 0)
            CheckUnique(record, tableName, unique, *finder);
    }
}

void TqrDataSchema::CheckField(
    const IDomainRecord& record, const QString& tableName, const TqrFieldDef& fieldDef) const
{
    const QVariant value = record.GetFieldValue(fieldDef.Name());
    // The ID is exempt because a new record has none until the insert gives it a key.
    if (fieldDef.Required() && fieldDef.Name().compare(record.GetIDFieldName(), Qt::CaseInsensitive) != 0) {
        // An empty string counts as missing in a text column, but a blank of spaces does not, nor
        // does 0 in a number column.
        const bool missing = value.isNull() || (isText(fieldDef.FieldType()) && value.toString().isEmpty());
        if (missing)
            throw EqrFieldCannotBeNullException(tableName, fieldDef);
    }
    // The limit itself is allowed: with Size 5, five characters pass and six raise. A size on a
    // column that is not text is ignored.
    if (fieldDef.Size() > 0 && isText(fieldDef.FieldType())
        && TTextCut::CharacterCount(value.toString()) > fieldDef.Size())
        throw EqrFieldSizeTooLongException(tableName, fieldDef);
}

void TqrDataSchema::CheckUnique(
    IDomainRecord& record, const QString& tableName, const TqrUniqueDef& unique, IRecordFinder& finder) const
{
    QVariant values;
    // The values take the shape of the names: "A" goes with a plain value, "A;B" with a list of
    // two.
    if (unique.Count() == 1) {
        values = record.GetFieldValue(unique.GetItem(0)->Name());
    } else {
        QVariantList list;
        for (int i = 0; i < unique.Count(); ++i)
            list.append(record.GetFieldValue(unique.GetItem(i)->Name()));
        values = list;
    }
    // The record's own ID goes along so that saving an existing record again does not clash with
    // its own row.
    if (finder.Exists(unique.FieldNames(), values, record.GetID(), record.GetObject()))
        throw EqrDupFieldValueException(tableName, unique);
}
