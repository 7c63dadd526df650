/*
 * Runs find conditions as real SQL against six contacts and compares the IDs that come back, so
 * the generated text is judged by what it matches and not by its wording. The rows are chosen
 * around the edges: names with LIKE wildcards and quotes, and birthdays one second either side of
 * midnight. Found is the bridge that puts any condition into a WHERE clause. The last test needs
 * no rows, as it looks at the searchable columns offered for a class.
 */
#include "KoFind.h"

#include "PersistenceTestFile.h"
#include "qrFind.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// Gives the tests a domain class under the name TContact. The static is built on the first call,
// so each call returns the same object.
class TTestContact : public TDomainObject
{
public:
    static const TDomainClass& ClassType()
    {
        static const TDomainClassOf<TTestContact> domainClass(QStringLiteral("TContact"));
        return domainClass;
    }
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

const TDateTime kMarch3rd = TDateUtils::EncodeDate(2024, 3, 3);

class KoFindTest : public PersistenceTest
{
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        // Dates are counted in days, so a second is 1/86400. The rows thus fall on 2 March
        // 23:59:59, 3 March 00:00:00, 3 March 23:59:59 and 4 March 00:00:00.
        const TDateTime second = 1.0 / 86400;
        // The names come in pairs that only a wildcard taken as such would mix up: "50%" would
        // also match '500 items', and "a_" would also match 'axb'.
        const struct {
            int id;
            const char* name;
            const char* email;
            const char* email2;
            TDateTime birthday;
        } rows[] = {
            {1, "50% off", "sales@shop.example", "", kMarch3rd - second},
            {2, "500 items", "", "Sales@stock.example", kMarch3rd},
            {3, "O'Neil", "oneil@mail.example", "", kMarch3rd + 1 - second},
            {4, "a_b", "", "", kMarch3rd + 1},
            {5, "axb", "", "", NullDateTime},
            {6, "[x] mark", "", "", NullDateTime},
        };
        connection_.BeginTrans();
        for (const auto& row : rows) {
            // After the ID, the four texts go into one arg call. It fills them in a single pass,
            // so a percent sign inside a value cannot be taken for a placeholder.
            connection_.ExecSQL(
                QStringLiteral("INSERT INTO T_Contact (C_ID, C_Name, C_Email, C_Email2, C_Birthday) "
                               "VALUES (%1, %2, %3, %4, %5)")
                    .arg(row.id)
                    .arg(connection_.StrToSQL(QString::fromUtf8(row.name)),
                        connection_.StrToSQL(QString::fromUtf8(row.email)),
                        connection_.StrToSQL(QString::fromUtf8(row.email2)),
                        TDBUtils::IsNullDateTime(row.birthday) ? QStringLiteral("NULL")
                                                               : connection_.DateTimeToSQL(row.birthday)));
        }
        connection_.CommitTrans();
    }

    // Sorting by ID makes the result comparable with a list in fixed order, whatever order the
    // database finds the rows in.
    QList<int> Found(const TFindConditionBase& condition)
    {
        const IDataSetSourcePtr source
            = connection_.OpenQuery(QStringLiteral("SELECT C_ID FROM T_Contact WHERE %1 ORDER BY C_ID")
                                        .arg(condition.GetConditionText()),
                TQueryKind::ReadOnly);
        QList<int> ids;
        // The dataset is only referred to here; source has to stay alive until the loop ends.
        for (TDataSet& rows = source->GetDataSet(); !rows.Eof(); rows.Next())
            ids.append(rows.FieldByName(QStringLiteral("C_ID"))->AsInteger());
        return ids;
    }
};

} // namespace

TEST_F(KoFindTest, TextConditionsMatchTheirRowsWithWildcardsTakenLiterally)
{
    const QStringList name {QStringLiteral("C_Name")};
    const QStringList emails {QStringLiteral("C_Email"), QStringLiteral("C_Email2")};
    // Letter case does not count, so "A" finds 4 and 5, while "a_" finds 4 alone. With several
    // columns one match is enough: "sales" finds row 1 by its first address and row 2 by its
    // second. A percent sign in Equals is plain text, so "O'N%" finds nothing.
    const struct {
        QStringList columns;
        TFindTextKind kind;
        const char* text;
        QList<int> expected;
    } cases[] = {
        {name, TFindTextKind::Contains, "50%", {1}},
        {name, TFindTextKind::Contains, "0", {1, 2}},
        {name, TFindTextKind::StartsWith, "a_", {4}},
        {name, TFindTextKind::StartsWith, "A", {4, 5}},
        {name, TFindTextKind::Equals, "O'Neil", {3}},
        {name, TFindTextKind::Equals, "o'neil", {3}},
        {name, TFindTextKind::Equals, "O'N%", {}},
        {name, TFindTextKind::Contains, "[x]", {6}},
        {name, TFindTextKind::StartsWith, "[", {6}},
        {emails, TFindTextKind::StartsWith, "sales", {1, 2}},
        {emails, TFindTextKind::Contains, ".example", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            Found(TFindTextCondition(connection_, c.columns, c.kind, QString::fromUtf8(c.text))), c.expected);
    }
}

TEST_F(KoFindTest, DateConditionsCountEveryTimeOfTheDayAsThatDay)
{
    const QStringList birthday {QStringLiteral("C_Birthday")};
    // The day reaches from its midnight up to, but not including, the next one. Row 3 at 23:59:59
    // is therefore equal to 3 March, and row 4 at 00:00:00 is later. Rows 5 and 6 have no birthday
    // and match no kind, not even the earlier ones.
    const struct {
        TFindDateKind kind;
        QList<int> expected;
    } cases[] = {
        {TFindDateKind::EarlierThan, {1}},
        {TFindDateKind::EarlierThanOrEqualTo, {1, 2, 3}},
        {TFindDateKind::LaterThan, {4}},
        {TFindDateKind::LaterThanOrEqualTo, {2, 3, 4}},
        {TFindDateKind::EqualTo, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(Found(TFindDateCondition(connection_, birthday, c.kind, kMarch3rd)), c.expected);
    }
}

TEST_F(KoFindTest, CompositesCombineTheirConditions)
{
    // Row 5 comes in by its name and row 1 by its date.
    TFindConditionComposite anyOf(connection_, TFindCombination::Or);
    anyOf.AddText({QStringLiteral("C_Name")}, TFindTextKind::Equals, QStringLiteral("axb"));
    anyOf.AddDate({QStringLiteral("C_Birthday")}, TFindDateKind::EarlierThan, kMarch3rd);
    EXPECT_EQ(Found(anyOf), QList<int>({1, 5}));

    // The text alone finds rows 1 and 2, and the plain SQL condition then drops row 1.
    TFindConditionComposite allOf(connection_, TFindCombination::And);
    allOf.AddSimple(QStringLiteral("C_ID > 1"));
    allOf.AddText({QStringLiteral("C_Name")}, TFindTextKind::Contains, QStringLiteral("0"));
    EXPECT_EQ(Found(allOf), QList<int>({2}));
}

TEST_F(KoFindTest, AnyFieldSearchesEveryTextColumnAndContactsAddTheirGroups)
{
    TFindFieldInfoDynArray infos;
    TFindFieldGroupInfo::GetFindFieldInfos(TTestNote::ClassType(), false, infos);
    // Asserted before the elements are read, as first() on an empty list is not allowed.
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos.first().DisplayName, QStringLiteral("[Any]"));
    EXPECT_EQ(infos.first().FieldNames, QStringList({QStringLiteral("C_Name"), QStringLiteral("C_Content")}));

    TFindFieldGroupInfo::GetFindFieldInfos(TTestContact::ClassType(), false, infos);
    // [Any] stays at index 0 and seven groups follow. The list is reused from the call before, and
    // 8 instead of 9 shows that a call replaces its content.
    ASSERT_EQ(infos.size(), 8);
    EXPECT_EQ(infos.at(0).FieldNames,
        QStringList({QStringLiteral("C_Name"), QStringLiteral("C_Email"), QStringLiteral("C_Email2"),
            QStringLiteral("C_Comment")}));
    EXPECT_EQ(infos.at(1).DisplayName, QStringLiteral("Name Fields"));
    EXPECT_EQ(infos.at(5).DisplayName, QStringLiteral("E-mail Fields"));
    EXPECT_EQ(infos.at(5).FieldNames.size(), 4);
    EXPECT_EQ(infos.at(7).DisplayName, QStringLiteral("IM Address Fields"));

    // The eight earlier entries must go even when there is nothing to offer.
    TFindFieldGroupInfo::GetFindFieldInfos(TTestContact::ClassType(), true, infos);
    EXPECT_TRUE(infos.isEmpty());
}

} // namespace morvallin::test
