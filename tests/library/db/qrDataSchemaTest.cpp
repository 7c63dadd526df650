/*
 * Checks how a schema validates a record: required columns first, then sizes, then unique rules,
 * with the first broken rule ending the check by an exception. A fake record supplies the column
 * values and a fake finder stands in for the database, noting what it was asked. A helper turns
 * the outcome into a message and a field name, both empty when the record passes.
 */
#include "qrDataSchema.h"

#include "qrDomainBase.h"
#include "qrRecordFinder.h"
#include "qrUtils.h"

#include <QHash>

#include <gtest/gtest.h>

namespace
{

// A record of column values, new unless it has an ID.
class TFakeRecord : public IDomainRecord
{
public:
    TDomainObject* GetObject() override { return nullptr; }
    QString GetTableName() const override { return QStringLiteral("T_Thing"); }
    QString GetIDFieldName() const override { return QStringLiteral("C_ID"); }
    // Without a stored C_ID the result is NullInteger, which marks the record as new.
    int GetID() const override { return values.value(QStringLiteral("C_ID"), NullInteger).toInt(); }
    QVariant GetFieldValue(const QString& fieldName) const override { return values.value(fieldName); }

    QHash<QString, QVariant> values;
};

// Answers every question with `answer` and remembers the last one.
class TFakeFinder : public IRecordFinder
{
public:
    // Stores the question before answering, so a test can check which columns, values and excluded
    // ID the schema passed on.
    bool Exists(const QString& fieldNames, const QVariant& values, int excludedID, TDomainObject*) override
    {
        askedFields = fieldNames;
        askedValues = values;
        askedExcludedID = excludedID;
        return answer;
    }

    bool answer = false;
    QString askedFields;
    QVariant askedValues;
    int askedExcludedID = 0;
};

class TThingSchema : public TqrDataSchema
{
public:
    TThingSchema()
    {
        // The name differs in letter case from the T_Thing of the record, so the rules below apply
        // only if the lookup ignores case.
        auto* table = new TqrTableDef(QStringLiteral("t_thing"));
        Tables().Add(table);
        auto* id = new TqrFieldDef(QStringLiteral("C_ID"), QStringLiteral("ID"), ftInteger, true, 0);
        // Carries its own message formats, where %0:s takes the display label and %1:d the size
        // limit: "Code" and 3 give "Code: 3 at most". C_Name has none and falls back to the
        // default texts.
        auto* code = new TqrFieldDef(QStringLiteral("C_Code"), QStringLiteral("Code"), ftString, true, 3,
            QStringLiteral("Give %0:s!"), QStringLiteral("%0:s: %1:d at most"));
        auto* name = new TqrFieldDef(QStringLiteral("C_Name"), QStringLiteral("Name"), ftString, false, 5);
        for (TqrFieldDef* field : {id, code, name})
            table->Fields().Add(field);
        table->Uniques().Add(new TqrUniqueDef(QString(), QString())); // no columns: skipped
        auto* pair = new TqrUniqueDef(QString(), QString());
        pair->AddField(code);
        pair->AddField(name);
        table->Uniques().Add(pair);
    }
};

struct TOutcome {
    QString message;
    QString fieldName;
    bool operator==(const TOutcome&) const = default;
};

void PrintTo(const TOutcome& outcome, std::ostream* os)
{
    *os << outcome.message.toStdString() << " [" << outcome.fieldName.toStdString() << "]";
}

// An empty outcome means that the record passed. The table name in the error is checked here, once
// for all callers.
TOutcome validate(const TqrDataSchema& schema, TFakeRecord& record, IRecordFinder* finder)
{
    try {
        schema.Validate(record, finder);
        return {};
    } catch (const EqrInvalidFieldValueException& error) {
        EXPECT_EQ(error.TableName(), QStringLiteral("T_Thing"));
        return {error.Message(), error.FieldName()};
    }
}

} // namespace

// The record is repaired one rule at a time, so each call reaches the next rule: missing code,
// code of 4 characters against 3, then name of 6 against 5.
TEST(qrDataSchema, ChecksRequiredColumnsSizesAndUniqueRulesInOrder)
{
    const TThingSchema schema;
    TFakeFinder finder;
    TFakeRecord record;
    // A new record passes the rule of its ID column.
    EXPECT_EQ(validate(schema, record, &finder),
        (TOutcome {QStringLiteral("Give Code!"), QStringLiteral("C_Code")}));
    record.values[QStringLiteral("C_Code")] = QStringLiteral("abcd");
    EXPECT_EQ(validate(schema, record, &finder),
        (TOutcome {QStringLiteral("Code: 3 at most"), QStringLiteral("C_Code")}));
    record.values[QStringLiteral("C_Code")] = QStringLiteral("abc");
    record.values[QStringLiteral("C_Name")] = QStringLiteral("sixsix");
    EXPECT_EQ(validate(schema, record, &finder),
        (TOutcome {
            QStringLiteral("Name cannot be more than 5 characters in size!"), QStringLiteral("C_Name")}));

    // Five characters are exactly the limit and pass. With an ID set, the unique rule hands 12 to
    // the finder so that the record does not count as its own duplicate.
    record.values[QStringLiteral("C_Name")] = QStringLiteral("five5");
    record.values[QStringLiteral("C_ID")] = 12;
    EXPECT_EQ(validate(schema, record, &finder), TOutcome {});
    EXPECT_EQ(finder.askedFields, QStringLiteral("C_Code;C_Name"));
    EXPECT_EQ(finder.askedValues, QVariant(QVariantList {QStringLiteral("abc"), QStringLiteral("five5")}));
    EXPECT_EQ(finder.askedExcludedID, 12);

    finder.answer = true;
    // The message joins the labels of both columns, while the error points to the last one,
    // C_Name.
    EXPECT_EQ(validate(schema, record, &finder),
        (TOutcome {QStringLiteral("Code+Name cannot be duplicated!"), QStringLiteral("C_Name")}));
    // Without a finder the unique rules are not asked.
    EXPECT_EQ(validate(schema, record, nullptr), TOutcome {});
}

// The finder would report a duplicate for anything it is asked, so passing shows that a table
// unknown to the schema has no unique rule. The field prefix is likewise left in place.
TEST(qrDataSchema, TablesWithoutRulesPass)
{
    const TqrDataSchema schema;
    TFakeRecord record;
    TFakeFinder finder;
    finder.answer = true;
    EXPECT_EQ(validate(schema, record, &finder), TOutcome {});
    EXPECT_EQ(schema.RemoveFieldPrefix(QStringLiteral("C_Name")), QStringLiteral("C_Name"));
}
