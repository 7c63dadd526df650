/*
 * Checks the SQL literals a connection writes, the sort description that turns into an ORDER BY
 * clause, and how queries, sorting and whole-file operations behave on a real database file. The
 * literal and sort tests need no open file and build their objects on the spot. The others share a
 * fixture that creates a fresh password-protected file with three notes for each test and holds it
 * open. Data then flows from the connection through a data set source to a data set, whose titles
 * are compared in row order, so the seeded rows and their order matter to the expected values.
 */
#include "qrDB.h"

#include "DatabaseError.h"
#include "TestSupport.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "qrSqliteDB.h"

#include <QDateTime>

#include <gtest/gtest.h>

using morvallin::test::TempDir;

namespace
{

// 5 March 2024, 14:07:09.
const TDateTime kMarch5th = 45356.0 + (14 * 3600 + 7 * 60 + 9) / 86400.0;

// Runs as the callback of CreateDatabase, so it fills the new file before the fixture's own
// connection opens it. Tables and rows go in as one transaction.
void buildSchema(TqrSqliteConnection& connection)
{
    connection.BeginTrans();
    // The column order is part of the expected results, because the field name tests compare the
    // list in this order. The types matter too: VARCHAR counts as short text, MEMO as text but not
    // short text, and IMAGE as a blob.
    connection.ExecSQL(QStringLiteral(
        "CREATE TABLE T_Note (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_DeletedFlag "
        "YESNO, C_Title VARCHAR(255), C_Order FLOAT, C_ContentPlainText MEMO, C_Content IMAGE)"));
    // This table has no VARCHAR column, which gives the field name test a table whose short text
    // list is empty.
    connection.ExecSQL(
        QStringLiteral("CREATE TABLE T_Numbers (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Time "
                       "DATETIME, C_Memo MEMO, C_Blob IMAGE)"));
    // The rows are chosen so that orders differ: by C_ID the titles read beta, Alpha, gamma, and
    // by C_Order (1.5, 2.5, 3.5) they read Alpha, beta, gamma. Only note 3 carries the deleted
    // flag.
    connection.ExecSQL(QStringLiteral("INSERT INTO T_Note VALUES (1, False, 'beta', 2.5, 'b', NULL)"));
    connection.ExecSQL(QStringLiteral("INSERT INTO T_Note VALUES (2, False, 'Alpha', 1.5, 'a', NULL)"));
    connection.ExecSQL(QStringLiteral("INSERT INTO T_Note VALUES (3, True, 'gamma', 3.5, 'c', NULL)"));
    connection.CommitTrans();
}

// Gives each test its own database file and an open connection to it, so that changes made by one
// test cannot reach another.
class qrSqliteConnectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The file has to exist before Connect, since opening a missing file is an error. The
        // connection then stays open, and a second connection to the same file is refused as
        // locked until this one disconnects.
        TqrSqliteConnection::CreateDatabase(file_, QStringLiteral("pw"), buildSchema);
        connection_.Connect(file_, QStringLiteral("pw"), true);
    }

    // Collects C_Title from the first row to the end in the data set's current order. It moves the
    // cursor and leaves it past the last row, so callers that need a position have to set it
    // again.
    QStringList Titles(const IDataSetSource& source)
    {
        QStringList titles;
        TDataSet& dataSet = source.GetDataSet();
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            titles.append(dataSet.FieldByName(QStringLiteral("C_Title"))->AsString());
        return titles;
    }

    // Declaration order counts: file_ is initialised from dir_, and connection_ comes last so that
    // it is destroyed first, while the directory object still exists.
    TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("data.mor"));
    TqrSqliteConnection connection_;
};

} // namespace

TEST(qrConnectionLiterals, WriteTheJetDialect)
{
    // The connection is never opened, as writing literals does not depend on a file.
    TqrSqliteConnection connection;
    // True is written as -1, not 1. The sort test further down relies on the same value when it
    // expects True before False.
    EXPECT_EQ(connection.BoolToSQL(true), QStringLiteral("-1"));
    EXPECT_EQ(connection.BoolToSQL(false), QStringLiteral("0"));
    // An embedded quote is doubled, which keeps it from ending the literal early.
    EXPECT_EQ(connection.StrToSQL(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    // A null string becomes an empty literal and not the keyword NULL.
    EXPECT_EQ(connection.StrToSQL(QString()), QStringLiteral("''"));
    EXPECT_EQ(connection.WideStrToSQL(QStringLiteral("Ärger")), QStringLiteral("'Ärger'"));
    // The time part of the constant is 50829 / 86400 of a day, a fraction that is not exact in
    // binary, so the conversion has to come back to the whole second 14:07:09.
    EXPECT_EQ(connection.DateTimeToSQL(kMarch5th), QStringLiteral("#2024-03-05 14:07:09#"));
    // A whole number keeps a decimal part, so the literal still reads as a floating-point value.
    EXPECT_EQ(connection.FloatToSQL(2), QStringLiteral("2.0"));
    EXPECT_EQ(connection.FloatToSQL(3.75), QStringLiteral("3.75"));
    // Every digit is kept: order values must read back exactly.
    EXPECT_EQ(connection.FloatToSQL(1.0 / 3.0), QStringLiteral("0.3333333333333333"));
    EXPECT_EQ(connection.CurrToSQL(12.3456), QStringLiteral("12.3456"));
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(connection.IntToSQL(-2147483647 - 1), QStringLiteral("-2147483648"));
    // This is 2 to the power of 32, the first value whose low 32 bits are all zero again, so a cut
    // to 32 bits would show up as 0.
    EXPECT_EQ(connection.Int64ToSQL(4294967296LL), QStringLiteral("4294967296"));
    EXPECT_EQ(connection.GetAnyCharsWildcard(), QStringLiteral("%"));
    EXPECT_EQ(connection.GetOneCharWildcard(), QStringLiteral("_"));
    EXPECT_EQ(connection.GetIsNullText(), QStringLiteral("= NULL"));
}

// The bracketed style wraps each special character in brackets, while the doubled style repeats
// it. Ordinary characters pass through unchanged in both.
TEST(qrConnectionLiterals, EscapeLikePatternInBothStyles)
{
    TqrSqliteConnection connection;
    EXPECT_EQ(connection.EscapeLikePattern(QStringLiteral("50%_a*"), TLikeEscapeStyle::Bracketed),
        QStringLiteral("50[%][_]a[*]"));
    // Only the opening bracket is special: it becomes "[[]", while x and the closing bracket stay
    // as they are, and the percent sign becomes "[%]".
    EXPECT_EQ(connection.EscapeLikePattern(QStringLiteral("[x]%"), TLikeEscapeStyle::Bracketed),
        QStringLiteral("[[]x][%]"));
    EXPECT_EQ(connection.EscapeLikePattern(QStringLiteral("50%_a*"), TLikeEscapeStyle::Doubled),
        QStringLiteral("50%%__a**"));
    EXPECT_EQ(connection.EscapeLikePattern(QString(), TLikeEscapeStyle::Bracketed), QString());
    // A cast value outside the enumeration is a broken contract and raises an assertion; it does
    // not fall back to one of the styles.
    EXPECT_THROW(connection.EscapeLikePattern(QStringLiteral("x"), static_cast<TLikeEscapeStyle>(2)),
        EAssertionFailed);
}

// VariantToSQL picks the literal form from the type held in the variant, so each supported type
// needs its own case here.
TEST(qrConnectionLiterals, VariantToSqlByKind)
{
    TqrSqliteConnection connection;
    // Several entries guard against a wrong type choice: the uchar 200 must come out as a number
    // and not a character, 4000000000 exceeds the int range, and true must give -1. A plain QDate
    // gets midnight as its time.
    const std::pair<QVariant, QString> cases[] = {
        {QVariant(42), QStringLiteral("42")},
        {QVariant(static_cast<short>(-3)), QStringLiteral("-3")},
        {QVariant(static_cast<uchar>(200)), QStringLiteral("200")},
        {QVariant(4294967296LL), QStringLiteral("4294967296")},
        {QVariant(4000000000U), QStringLiteral("4000000000")},
        {QVariant(2.0), QStringLiteral("2.0")},
        {QVariant(1.5F), QStringLiteral("1.5")},
        {QVariant(true), QStringLiteral("-1")},
        {QVariant(QStringLiteral("it's")), QStringLiteral("'it''s'")},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("#2024-03-05 14:07:09#")},
        {QVariant(QDate(2024, 3, 5)), QStringLiteral("#2024-03-05 00:00:00#")},
    };
    // The type name is added to a failure message, as equal-looking literals would not tell which
    // entry failed.
    for (const auto& [value, literal] : cases)
        EXPECT_EQ(connection.VariantToSQL(value), literal) << value.typeName();
    // Neither an invalid variant nor a byte array has a literal form, and both are refused by
    // assertion.
    EXPECT_THROW(connection.VariantToSQL(QVariant()), EAssertionFailed);
    EXPECT_THROW(connection.VariantToSQL(QVariant(QByteArray("x"))), EAssertionFailed);
}

// The clause starts with a space so that it can be appended directly to a SELECT. Ascending is the
// default and is not written out, and a list without fields gives an empty string.
TEST(qrDataSetSortInfo, OrderByClause)
{
    TDataSetSortInfo sort;
    EXPECT_EQ(sort.GetOrderByClause(), QString());
    sort.AddField(QStringLiteral("C_A"), sdDescending);
    sort.AddField(QStringLiteral("C_B"), sdAscending);
    EXPECT_EQ(sort.GetOrderByClause(), QStringLiteral(" ORDER BY C_A DESC,C_B"));
    // AddNew puts an unnamed ascending item into the list and returns a pointer to that same item,
    // which is why Item(2) below compares equal to it as a pointer.
    TFieldSortInfo* added = sort.AddNew();
    EXPECT_EQ(added->FieldName(), QString());
    EXPECT_EQ(added->SortDirection(), sdAscending);
    EXPECT_EQ(sort.Count(), 3);
    EXPECT_EQ(sort.Item(2), added);
    EXPECT_EQ(sort.GetFieldName(0), QStringLiteral("C_A"));
    EXPECT_EQ(sort.GetSortDirection(0), sdDescending);
    // With three items the last valid index is 2, so an index equal to the count is already out of
    // range.
    EXPECT_THROW(sort.Item(3), EListError);
    sort.Clear();
    EXPECT_EQ(sort.Count(), 0);
}

// Name and direction can be reached through Qt's property system, where the direction travels as a
// number: 1 for ascending and 2 for descending.
TEST(qrDataSetSortInfo, PublishesNameAndDirection)
{
    TFieldSortInfo item(QStringLiteral("C_Name"), sdDescending);
    EXPECT_EQ(item.property("FieldName").toString(), QStringLiteral("C_Name"));
    EXPECT_EQ(item.property("SortDirection").toInt(), 2);
    item.setProperty("SortDirection", 1);
    EXPECT_EQ(item.SortDirection(), sdAscending);
    // A number that matches no direction is turned into sdNone and not stored as it is.
    item.setProperty("SortDirection", 7);
    EXPECT_EQ(item.SortDirection(), sdNone);
}

// ReplaceOrderBy removes the outer ORDER BY in any letter case and appends the new clause. The
// words inside a quoted string or a parenthesised subquery are left alone, as is a column such as
// C_Order.
TEST(qrDataSetSortInfo, ReplaceOrderByCutsAtTheClauseOnly)
{
    // The space in front of the old clause survives the cut and the new clause brings its own,
    // hence the two spaces in most results. With nothing to cut there is one space, and an empty
    // new clause leaves a trailing one.
    const struct {
        const char* Sql;
        const char* Clause;
        const char* Result;
    } cases[] = {
        {"SELECT * FROM T_Note ORDER BY C_Name", " ORDER BY C_ID", "SELECT * FROM T_Note  ORDER BY C_ID"},
        {"SELECT * FROM T_Note", " ORDER BY C_ID", "SELECT * FROM T_Note ORDER BY C_ID"},
        {"SELECT * FROM T_Task WHERE C_Order > 2 order by C_Order", " ORDER BY C_ID DESC",
            "SELECT * FROM T_Task WHERE C_Order > 2  ORDER BY C_ID DESC"},
        {"SELECT * FROM T WHERE C_Name = 'ORDER BY x' ORDER BY C_A", " ORDER BY C_B",
            "SELECT * FROM T WHERE C_Name = 'ORDER BY x'  ORDER BY C_B"},
        {"SELECT * FROM T WHERE C_ID IN (SELECT TOP 1 C_ID FROM T ORDER BY C_A)", " ORDER BY C_B",
            "SELECT * FROM T WHERE C_ID IN (SELECT TOP 1 C_ID FROM T ORDER BY C_A) ORDER BY C_B"},
        {"SELECT * FROM T ORDER BY C_A", "", "SELECT * FROM T "},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(
            TDataSetSortInfo::ReplaceOrderBy(QString::fromLatin1(test.Sql), QString::fromLatin1(test.Clause)),
            QString::fromLatin1(test.Result))
            << test.Sql;
    }
    // StripOrderBy goes the other way and leaves only the field list, without the keyword or its
    // leading space.
    EXPECT_EQ(TDataSetSortInfo::StripOrderBy(QStringLiteral(" order by C_A DESC,C_B")),
        QStringLiteral("C_A DESC,C_B"));
}

// Fields are matched by name without regard to letter case. A field found in only one of the two
// data sets is skipped, and a null in the source counts as a value to copy.
TEST(qrDataSetUtils, CopyFieldValues)
{
    TDataSet source;
    source.FieldDefs().Add(QStringLiteral("C_ID"), ftInteger);
    source.FieldDefs().Add(QStringLiteral("C_Name"), ftString, 20);
    source.FieldDefs().Add(QStringLiteral("C_Only"), ftInteger);
    source.CreateDataSet();
    source.Append();
    // C_Name is left unset here, so it is null in the source and has to overwrite the text "old"
    // in the destination.
    source.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(7);
    source.Post();

    TDataSet dest;
    dest.FieldDefs().Add(QStringLiteral("c_id"), ftInteger);
    dest.FieldDefs().Add(QStringLiteral("C_Name"), ftString, 20);
    dest.FieldDefs().Add(QStringLiteral("C_Own"), ftInteger);
    dest.CreateDataSet();
    // Append leaves the destination in insert state, so the copy can set fields on the pending row
    // without posting it.
    dest.Append();
    dest.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("old"));
    dest.FieldByName(QStringLiteral("C_Own"))->SetAsInteger(3);
    TDataSetUtils::CopyFieldValues(source, dest);
    EXPECT_EQ(dest.FieldByName(QStringLiteral("C_ID"))->AsInteger(), 7);
    EXPECT_TRUE(dest.FieldByName(QStringLiteral("C_Name"))->IsNull());
    EXPECT_EQ(dest.FieldByName(QStringLiteral("C_Own"))->AsInteger(), 3);
}

// Covers merging another user's changes into a row being edited: fields edited here keep their new
// value, the rest take the fresh one.
TEST_F(qrSqliteConnectionTest, CopyUnchangedFieldValuesKeepsEdits)
{
    // Opened before the update below, so this copy still holds the title beta and the order 2.5.
    const IDataSetSourcePtr mine = connection_.OpenQuery(
        QStringLiteral("SELECT * FROM T_Note WHERE C_ID = 1"), TQueryKind::Disconnected);
    connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_Title = 'theirs', C_Order = 9 WHERE C_ID = 1"));
    const IDataSetSourcePtr fresh
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Note WHERE C_ID = 1"), TQueryKind::ReadOnly);
    // Only C_Title is changed before the copy. It therefore stays "mine" and not "theirs", while
    // the untouched C_Order goes from 2.5 to 9.
    mine->Edit();
    mine->FieldByName(QStringLiteral("C_Title")).SetAsString(QStringLiteral("mine"));
    TDataSetUtils::CopyUnchangedFieldValues(fresh->GetDataSet(), mine->GetDataSet());
    EXPECT_EQ(mine->FieldByName(QStringLiteral("C_Title")).AsString(), QStringLiteral("mine"));
    EXPECT_EQ(mine->FieldByName(QStringLiteral("C_Order")).AsFloat(), 9.0);
}

// Read-only and editable sources stay tied to the connection that opened them, whereas a
// disconnected one holds its rows in memory and belongs to no connection.
TEST_F(qrSqliteConnectionTest, QueryKindsAndOwnership)
{
    const IDataSetSourcePtr readOnly
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Note"), TQueryKind::ReadOnly);
    const IDataSetSourcePtr disconnected
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Note"), TQueryKind::Disconnected);
    const IDataSetSourcePtr editable
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Note"), TQueryKind::Editable);
    EXPECT_TRUE(connection_.OwnsSource(*readOnly));
    EXPECT_FALSE(connection_.OwnsSource(*disconnected));
    EXPECT_TRUE(connection_.OwnsSource(*editable));
    EXPECT_EQ(readOnly->GetDataSet().RecordCount(), 3);
    EXPECT_THROW(connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Note"), static_cast<TQueryKind>(3)),
        EAssertionFailed);

    // A data set that came from no source cannot be judged either way, so the question itself is
    // an assertion failure and not a plain false.
    TDataSet foreign;
    EXPECT_THROW(connection_.OwnsDataSet(foreign), EAssertionFailed);

    // Both sources change the title of their first row, but only the post on the editable one
    // reaches the table. The query below would otherwise show "kept in memory".
    editable->Edit();
    editable->FieldByName(QStringLiteral("C_Title")).SetAsString(QStringLiteral("written"));
    editable->Post();
    disconnected->Edit();
    disconnected->FieldByName(QStringLiteral("C_Title")).SetAsString(QStringLiteral("kept in memory"));
    disconnected->Post();
    EXPECT_EQ(Titles(*connection_.OpenQuery(
                  QStringLiteral("SELECT C_Title FROM T_Note ORDER BY C_ID"), TQueryKind::ReadOnly)),
        (QStringList {QStringLiteral("written"), QStringLiteral("Alpha"), QStringLiteral("gamma")}));
    // ExecSQL returns the number of rows affected, here all three notes including the one flagged
    // as deleted.
    EXPECT_EQ(connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_Order = C_Order + 1")), 3);
}

// The second argument decides whether posted rows go to the table or stay in memory. Both kinds
// start from the table's own columns.
TEST_F(qrSqliteConnectionTest, NewRowSources)
{
    const IDataSetSourcePtr editable = connection_.NewRowSource(QStringLiteral("T_Note"), true);
    EXPECT_TRUE(connection_.OwnsSource(*editable));
    editable->Insert();
    editable->FieldByName(QStringLiteral("C_ID")).SetAsInteger(4);
    editable->FieldByName(QStringLiteral("C_Title")).SetAsString(QStringLiteral("delta"));
    editable->Post();

    const IDataSetSourcePtr memory = connection_.NewRowSource(QStringLiteral("T_Note"), false);
    EXPECT_FALSE(connection_.OwnsSource(*memory));
    EXPECT_EQ(memory->FieldCount(), 6);
    EXPECT_EQ(memory->FieldByName(QStringLiteral("C_Title")).Size(), 255);
    memory->Insert();
    memory->FieldByName(QStringLiteral("C_ID")).SetAsInteger(5);
    memory->Post();
    // Posted rows 4 and 5 would both match this condition. Finding only "delta" shows that the row
    // in memory was not written.
    EXPECT_EQ(Titles(*connection_.OpenQuery(
                  QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID > 3"), TQueryKind::ReadOnly)),
        QStringList {QStringLiteral("delta")});
}

// The structure of a table is read once and reused, so a column added in the meantime stays unseen
// until the connection is closed and opened again.
TEST_F(qrSqliteConnectionTest, StructureCacheLastsUntilReconnect)
{
    TDataSet& structure = connection_.GetTableStructure(QStringLiteral("T_Note"));
    // Compares addresses: the lookup ignores letter case and returns the cached object, not an
    // equal second one.
    EXPECT_EQ(&connection_.GetTableStructure(QStringLiteral("t_note")), &structure);
    EXPECT_TRUE(structure.IsEmpty());
    // The cached structure is shared by later callers, so it refuses new rows.
    EXPECT_THROW(structure.Append(), EDatabaseError);
    connection_.ExecSQL(QStringLiteral("ALTER TABLE T_Note ADD COLUMN C_Extra VARCHAR(10)"));
    EXPECT_EQ(connection_.GetFieldNames(QStringLiteral("T_Note"), TFieldNamesKind::All),
        QStringLiteral("C_ID,C_DeletedFlag,C_Title,C_Order,C_ContentPlainText,C_Content"));
    connection_.Disconnect();
    EXPECT_FALSE(connection_.IsConnected());
    connection_.Connect(file_, QStringLiteral("pw"), true);
    EXPECT_EQ(connection_.GetFieldNames(QStringLiteral("T_Note"), TFieldNamesKind::All),
        QStringLiteral("C_ID,C_DeletedFlag,C_Title,C_Order,C_ContentPlainText,C_Content,C_Extra"));
}

// Each kind narrows the list: leaving out blobs drops C_Content, Text keeps the VARCHAR and MEMO
// columns, and ShortText keeps only the VARCHAR one.
TEST_F(qrSqliteConnectionTest, FieldNamesByKind)
{
    const std::pair<TFieldNamesKind, const char*> cases[] = {
        {TFieldNamesKind::All, "C_ID,C_DeletedFlag,C_Title,C_Order,C_ContentPlainText,C_Content"},
        {TFieldNamesKind::AllButBlobs, "C_ID,C_DeletedFlag,C_Title,C_Order,C_ContentPlainText"},
        {TFieldNamesKind::Text, "C_Title,C_ContentPlainText"},
        {TFieldNamesKind::ShortText, "C_Title"},
    };
    for (const auto& [kind, names] : cases)
        EXPECT_EQ(connection_.GetFieldNames(QStringLiteral("T_Note"), kind), QString::fromLatin1(names))
            << static_cast<int>(kind);
    EXPECT_EQ(connection_.GetFieldNames(QStringLiteral("T_Numbers"), TFieldNamesKind::ShortText), QString());
    EXPECT_EQ(connection_.GetFieldNames(QStringLiteral("T_Numbers"), TFieldNamesKind::Text),
        QStringLiteral("C_Memo"));
    EXPECT_THROW(connection_.GetFieldNames(QStringLiteral("T_Note"), static_cast<TFieldNamesKind>(4)),
        EAssertionFailed);
}

// With false as the last argument ApplySort reorders the rows already in memory, with true it runs
// the query again with the new clause.
TEST_F(qrSqliteConnectionTest, SortOnTheClientOrByRequery)
{
    const IDataSetSourcePtr notes = connection_.OpenQuery(
        QStringLiteral("SELECT * FROM T_Note ORDER BY C_Order"), TQueryKind::Disconnected);
    EXPECT_EQ(Titles(*notes),
        (QStringList {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    TDataSetSortInfo sort;
    // The flag is compared first, which puts gamma in front as the only True row. The two False
    // rows then follow by title in descending order, beta before Alpha.
    sort.AddField(QStringLiteral("C_DeletedFlag"), sdAscending);
    sort.AddField(QStringLiteral("C_Title"), sdDescending);
    connection_.ApplySort(*notes, sort.GetOrderByClause(), false);
    EXPECT_EQ(Titles(*notes),
        (QStringList {QStringLiteral("gamma"), QStringLiteral("beta"), QStringLiteral("Alpha")}))
        << "True (-1) sorts before False (0)";

    // Changes only the table. The rows in memory still say Alpha, so seeing zeta afterwards proves
    // that the query was run again.
    connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_Title = 'zeta' WHERE C_ID = 2"));
    sort.Clear();
    sort.AddField(QStringLiteral("C_Title"), sdAscending);
    // Clears the sort left on the data set by the first ApplySort, so the order seen next comes
    // from the query.
    notes->GetDataSet().SetSort(QString());
    connection_.ApplySort(*notes, sort.GetOrderByClause(), true);
    EXPECT_EQ(Titles(*notes),
        (QStringList {QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("zeta")}));
    EXPECT_FALSE(connection_.OwnsSource(*notes)) << "a disconnected source stays disconnected";
}

TEST_F(qrSqliteConnectionTest, RequeriedSortTakesOnlyTheDataSetsColumns)
{
    const IDataSetSourcePtr notes = connection_.OpenQuery(
        QStringLiteral("SELECT * FROM T_Note ORDER BY C_Order"), TQueryKind::Disconnected);
    const QStringList before = Titles(*notes);
    // Sort infos are read from stored settings: none of these may reach the SQL.
    for (const char* hostile : {"C_Title LIMIT 1", "(SELECT C_Title FROM T_Note)", "C_Title, 1", "C_Missing",
             "C_Title DESC LIMIT 1"}) {
        TDataSetSortInfo sort;
        // Some of these begin with a valid column, such as "C_Title, 1", so checking only the
        // start of the clause would let them through. Each part has to name a column of the data
        // set.
        sort.AddField(QString::fromLatin1(hostile), sdAscending);
        EXPECT_THROW(connection_.ApplySort(*notes, sort.GetOrderByClause(), true), EDatabaseError) << hostile;
        // The refusal must come before the rows are replaced, so the former order is still there.
        EXPECT_EQ(Titles(*notes), before) << hostile;
    }
}

// A data set whose controls stayed disabled would no longer update its views, so the failure path
// has to undo the disabling as well.
TEST_F(qrSqliteConnectionTest, FailedRequeryEnablesControlsAgain)
{
    const IDataSetSourcePtr notes
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Note"), TQueryKind::ReadOnly);
    EXPECT_THROW(connection_.Requery(*notes, QStringLiteral("SELECT * FROM T_Missing")), EqrDBException);
    EXPECT_FALSE(notes->GetDataSet().ControlsDisabled());
}

// The same connection object is tried three times, and each failure has its own exception type and
// message. An exception of another type leaves the try block and fails the test.
TEST_F(qrSqliteConnectionTest, OpenFailuresCarryTheMessageTableTexts)
{
    TqrSqliteConnection other;
    try {
        // The password differs from the real one only in letter case. While the file is held the
        // lock is reported first; the wrong password shows only after the fixture disconnects.
        other.Connect(file_, QStringLiteral("PW"), true);
        FAIL() << "opened with a wrong password";
    } catch (const EqrDBFileLocked& e) {
        // the fixture holds the file exclusively; close it and try again below
        EXPECT_EQ(e.Message(), TqrRSStore::GetInstance()->GetDBFileLocked());
    }
    connection_.Disconnect();
    try {
        other.Connect(file_, QStringLiteral("PW"), true);
        FAIL() << "opened with a wrong password";
    } catch (const EqrDBInvalidPassword& e) {
        EXPECT_EQ(e.Message(), TqrRSStore::GetInstance()->GetInvalidPassword());
    }
    try {
        other.Connect(dir_.file(QStringLiteral("missing.mor")), QString(), true);
        FAIL() << "opened a missing file";
    } catch (const EqrDBInvalidFileFormat& e) {
        EXPECT_EQ(e.Message(), TqrRSStore::GetInstance()->GetInvalidFileFormat());
    }
    EXPECT_FALSE(other.IsConnected());
}

TEST_F(qrSqliteConnectionTest, AJetDatabaseIsNamedAsSuchAndLeftUntouched)
{
    const QString jetFile = dir_.file(QStringLiteral("windows.mor"));
    // The explicit length of 20 keeps the zero bytes: 4 in front, 15 characters of text and 1 at
    // the end. Without it the array would stop at the first zero and be empty.
    QByteArray head("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    head.append(QByteArray(2048 - head.size(), '\x5a'));
    morvallin::test::writeFileBytes(jetFile, head);
    TqrSqliteConnection other;
    try {
        other.Connect(jetFile, QString(), true);
        FAIL() << "opened a Jet database";
    } catch (const EqrDBJetDatabaseFile& e) {
        EXPECT_EQ(e.Message(), Format(TqrRSStore::GetInstance()->GetJetDatabaseFileFmt(), {jetFile}));
    }
    // The refused open must not have written anything to the foreign file, so its bytes are
    // compared as a whole.
    EXPECT_EQ(morvallin::test::readFileBytes(jetFile), head);
}

// Compacting and changing the password work on a closed file, and each lends the callback a
// connection of its own for extra statements. The fixture therefore disconnects first and connects
// again afterwards.
TEST_F(qrSqliteConnectionTest, WholeFileOperationsLendAConnectionOfTheFramework)
{
    connection_.Disconnect();
    TqrSqliteConnection::CompactDatabase(
        file_, QStringLiteral("pw"), QStringLiteral("new"), [](TqrSqliteConnection& copy) {
            copy.ExecSQL(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = ") + copy.BoolToSQL(false));
        });
    // The old password no longer opens the file, so compacting did apply the new one.
    EXPECT_THROW(connection_.Connect(file_, QStringLiteral("pw"), true), EqrDBInvalidPassword);
    TqrSqliteConnection::ChangePassword(
        file_, QStringLiteral("new"), QString(), [](TqrSqliteConnection& connection) {
            // BeginTrans returns the nesting depth. The password change already holds level 1, so
            // the callback gets 2, and its CommitTrans closes only that inner level.
            EXPECT_EQ(connection.BeginTrans(), 2) << "inside the password change's transaction";
            connection.ExecSQL(QStringLiteral("DELETE FROM T_Note WHERE C_ID = 3"));
            connection.CommitTrans();
        });
    connection_.Connect(file_, QString(), true);
    // Compacting cleared the flag on all three notes and the password change deleted note 3, which
    // leaves notes 1 and 2.
    const IDataSetSourcePtr notes = connection_.OpenQuery(
        QStringLiteral("SELECT C_ID FROM T_Note WHERE C_DeletedFlag = False"), TQueryKind::ReadOnly);
    EXPECT_EQ(notes->GetDataSet().RecordCount(), 2);
}

TEST(qrDataSetSortInfo, StoredAsTheListOfItsItems)
{
    TDataSetSortInfo sort;
    sort.AddField(QStringLiteral("C_Name"), sdDescending);
    sort.AddField(QStringLiteral("C_ID"), sdAscending);
    const QString xml = TXmlSerializer::SaveToXml(sort);
    TDataSetSortInfo read;
    // The list already holds an item before loading. Its absence from the result shows that
    // loading replaces the items and does not add to them.
    read.AddField(QStringLiteral("C_Old"), sdAscending);
    TXmlSerializer::LoadFromXml(read, xml);
    EXPECT_EQ(read.GetOrderByClause(), QStringLiteral(" ORDER BY C_Name DESC,C_ID"));
}
