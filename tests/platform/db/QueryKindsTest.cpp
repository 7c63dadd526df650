/*
 * Checks how data sets opened through TSqliteConnection read a fixture database and write back to
 * it. The kinds differ in what becomes of a change: ReadOnly refuses it, Disconnected keeps it in
 * memory, and Editable sends it to the table, finding the row by the key it was read with. The
 * tests change rows through a data set, or behind its back with ExecSQL, and then read the table
 * by a separate query to see what was stored. The last tests cover empty data sets for new rows
 * and how they follow changes of the schema.
 */
#include "DatabaseError.h"
#include "JetFixture.h"
#include "SqliteConnection.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

using morvallin::test::QueryRows;

namespace
{

// Builds a new database for each test, since gtest constructs the fixture object anew; the tests
// can therefore write without a transaction and need no cleaning up.
class QueryKinds : public testing::Test
{
protected:
    void SetUp() override
    {
        morvallin::test::CreateJetFixture(file_);
        connection_.Open(file_, QString(), true);
    }

    // Runs a query of its own, so it shows what the table holds and not what an open data set has
    // in memory.
    QStringList Rows(const char* jetSelect) { return QueryRows(connection_, QString::fromUtf8(jetSelect)); }
    std::unique_ptr<TSqliteDataSet> Open(const char* jetSql, TQueryKind kind)
    {
        return connection_.OpenQuery(QString::fromUtf8(jetSql), kind);
    }
    // For columns that must exist. Where a column may be missing, the tests call FindField instead
    // and compare its result with nullptr.
    static TField& F(TDataSet& dataSet, const char* name)
    {
        return *dataSet.FieldByName(QString::fromUtf8(name));
    }

    morvallin::test::TempDir dir_;
    // Members are initialized in the order of declaration, so dir_ has to stand above this line.
    // connection_ comes last and is thus destroyed before the directory.
    const QString file_ = dir_.file(QStringLiteral("fixture.mor"));
    TSqliteConnection connection_;
};

} // namespace

// The value alone would not give these types: a yes/no column holds the number -1 or 0, and a date
// is a plain floating-point number. Only the declaration of the column tells them apart.
TEST_F(QueryKinds, FieldsTakeTheirTypeFromTheDeclaredColumns)
{
    const auto dataSet
        = Open("SELECT C_ID, C_Order, C_DeletedFlag, C_Content, C_State, C_NextRemindTime FROM T_Task "
               "WHERE C_ID = 51",
            TQueryKind::ReadOnly);
    struct TExpected {
        const char* Name;
        TFieldType Type;
        // Only the text column of limited length has a size, 255; the other types in the table
        // give 0.
        int Size;
        bool Required;
        // What task 51 holds. The date is a day number: 45355.375 is 09:00 on 2024-03-04, as 0.375
        // of a day is nine hours.
        QVariant Value;
    };
    const TExpected expected[] = {
        {"C_ID", ftInteger, 0, true, 51},
        {"C_Order", ftFloat, 0, true, 2.5},
        {"C_DeletedFlag", ftBoolean, 0, true, true},
        {"C_Content", ftString, 255, false, QStringLiteral("Step")},
        {"C_State", ftByte, 0, true, 0},
        {"C_NextRemindTime", ftDateTime, 0, false, 45355.375},
    };
    // ASSERT, because looking up the columns one by one makes sense only if all six are there.
    ASSERT_EQ(dataSet->FieldCount(), 6);
    for (const TExpected& column : expected) {
        const TField& field = F(*dataSet, column.Name);
        EXPECT_EQ(field.DataType(), column.Type) << column.Name;
        EXPECT_EQ(field.Size(), column.Size) << column.Name;
        EXPECT_EQ(field.Required(), column.Required) << column.Name;
        EXPECT_EQ(field.Value(), column.Value) << column.Name;
    }
    const auto notes = Open(
        "SELECT C_Priority, C_ContentPlainText, C_Content FROM T_Note WHERE C_ID = 13", TQueryKind::ReadOnly);
    EXPECT_EQ(F(*notes, "C_Priority").DataType(), ftByte);
    EXPECT_EQ(F(*notes, "C_ContentPlainText").DataType(), ftMemo);
    // The leading zero shows that the memo was not turned into a number on the way, which would
    // have given 123.
    EXPECT_EQ(F(*notes, "C_ContentPlainText").AsString(), QStringLiteral("0123"));
    EXPECT_EQ(F(*notes, "C_Content").DataType(), ftBlob);
    EXPECT_TRUE(F(*notes, "C_Content").IsNull());
    const auto diary = Open("SELECT C_Year FROM T_Diary", TQueryKind::ReadOnly);
    EXPECT_EQ(F(*diary, "C_Year").DataType(), ftSmallint);
}

// SQLite reports no declared type for an expression, so here the type has to come from the value:
// an integer maximum, a floating-point one, and joined text, which becomes a memo because no
// length is known for it.
TEST_F(QueryKinds, CalculatedColumnsTakeTheTypeOfTheirValues)
{
    // C_Title stands beside aggregates without being grouped. The condition lets in note 10 alone,
    // so every joined row has the same title and the result is definite.
    const auto dataSet
        = Open("SELECT Max(T_Task.C_ID) AS MaxID, Max(C_Order) AS MaxOrder, 'N' || C_Title AS Named "
               "FROM T_Task, T_Note WHERE T_Note.C_ID = 10",
            TQueryKind::ReadOnly);
    EXPECT_EQ(F(*dataSet, "MaxID").DataType(), ftInteger);
    EXPECT_EQ(F(*dataSet, "MaxID").AsInteger(), 53);
    EXPECT_EQ(F(*dataSet, "MaxOrder").DataType(), ftFloat);
    EXPECT_EQ(F(*dataSet, "MaxOrder").AsFloat(), 4.5);
    EXPECT_EQ(F(*dataSet, "Named").DataType(), ftMemo);
    EXPECT_EQ(F(*dataSet, "Named").AsString(), QStringLiteral("NAlpha"));
    // An aggregate over no rows still returns one row, holding Null. There is no value to take a
    // type from, so the type is not compared.
    const auto none = Open("SELECT Max(C_ID) AS MaxID FROM T_ViewSetting WHERE 1<>1", TQueryKind::ReadOnly);
    EXPECT_EQ(none->RecordCount(), 1);
    EXPECT_TRUE(F(*none, "MaxID").IsNull());
}

// A date-time column holding what is no point in time (an infinity, a number beyond any day, text, a blob,
// as files of other tools and older faults leave them) reads as Null, the column's no date, however it is
// read; a calculation over such a value reads as the engine computed it.
TEST_F(QueryKinds, ADamagedDateTimeReadsAsNoDate)
{
    // The blob needs its explicit length, because its first byte is zero and a plain C string
    // would end there. "2024-03-05" looks like a date but is stored as text, not as a day number,
    // so it counts as damage too.
    const QVariant damages[]
        = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e300, -1e300,
            QStringLiteral("damaged"), QStringLiteral("2024-03-05"), QByteArray("\x00\xff", 2)};
    for (const QVariant& damage : damages) {
        SCOPED_TRACE(damage.toString().toStdString());
        // Bound as a parameter, so each damage reaches the column with its own type; an infinity
        // or a blob could not simply be pasted into the statement.
        connection_.ExecSQL(
            QStringLiteral("UPDATE T_Task SET C_NextRemindTime = ? WHERE C_ID = 51"), {damage});
        const auto whole
            = Open("SELECT C_ID, C_NextRemindTime FROM T_Task WHERE C_ID = 51", TQueryKind::Editable);
        EXPECT_TRUE(F(*whole, "C_NextRemindTime").IsNull());
        EXPECT_EQ(F(*whole, "C_NextRemindTime").AsString(), QString());
        // Opens the row a second way, through TQueryRead, so that this path is held to the same
        // rule. Both the field and ValueAt, which is given a row and a column index, must report
        // Null.
        const auto deferred = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Task WHERE C_ID = 51"),
            TQueryRead(TQueryKind::Disconnected, {QStringLiteral("C_Content")}));
        EXPECT_TRUE(F(*deferred, "C_NextRemindTime").IsNull());
        EXPECT_TRUE(deferred->ValueAt(0, F(*deferred, "C_NextRemindTime").Index()).isNull());
        const auto span
            = Open("SELECT Max(C_NextRemindTime - C_Order) AS Span FROM T_Task", TQueryKind::ReadOnly);
        // Only the type is compared, because the number depends on the damage. SQLite counts text
        // without leading digits as 0, so "damaged" less the order 2.5 gives -2.5, still a
        // floating-point value.
        EXPECT_EQ(F(*span, "Span").DataType(), ftFloat);
    }
    // A date the user gives in its place is stored.
    const auto edited
        = Open("SELECT C_ID, C_NextRemindTime FROM T_Task WHERE C_ID = 51", TQueryKind::Editable);
    edited->Edit();
    // The row still holds the last damage of the loop, which reads as Null. 45355.5 is noon on
    // 2024-03-04.
    F(*edited, "C_NextRemindTime").SetAsDateTime(45355.5);
    edited->Post();
    EXPECT_EQ(Rows("SELECT C_NextRemindTime FROM T_Task WHERE C_ID = 51"), QStringList {"45355.5"});
}

// A read-only data set stays connected yet refuses Edit, Append and Delete as soon as they are
// called, not first at Post.
TEST_F(QueryKinds, KindZeroIsReadOnly)
{
    const auto dataSet = Open("SELECT * FROM T_Note ORDER BY C_ID", TQueryKind::ReadOnly);
    EXPECT_EQ(dataSet->RecordCount(), 4);
    EXPECT_TRUE(dataSet->Connected());
    EXPECT_THROW(dataSet->Edit(), EDatabaseError);
    EXPECT_THROW(dataSet->Append(), EDatabaseError);
    EXPECT_THROW(dataSet->Delete(), EDatabaseError);
}

// Goes through an edit, a delete and an append, and none of them may reach the table. The count
// ends where it began: four rows, less the last one, plus the new one.
TEST_F(QueryKinds, KindOneEditsInMemoryOnly)
{
    const auto dataSet = Open("SELECT * FROM T_Note ORDER BY C_ID", TQueryKind::Disconnected);
    EXPECT_FALSE(dataSet->Connected());
    dataSet->Edit();
    F(*dataSet, "C_Title").SetAsString(QStringLiteral("Changed"));
    dataSet->Post();
    dataSet->Last();
    dataSet->Delete();
    dataSet->Append();
    F(*dataSet, "C_ID").SetAsInteger(10); // a key the table has already: nothing is written
    dataSet->Post();
    EXPECT_EQ(dataSet->RecordCount(), 4);
    EXPECT_EQ(Rows("SELECT C_ID, C_Title FROM T_Note ORDER BY C_ID"),
        (QStringList {QStringLiteral("10|Alpha"), QStringLiteral("11|beta"),
            QStringLiteral("12|Gamma 50% off"), QStringLiteral("13|delta_x")}));
}

// An insert names only the columns that were assigned. Row 14 leaves C_DeletedFlag out and gets
// the default 0; sending Null for it would be refused.
TEST_F(QueryKinds, KindTwoInsertsTheAssignedColumns)
{
    // The condition is never true, so the query brings the columns without rows and the data set
    // serves for appending only.
    const auto dataSet = Open("SELECT * FROM T_Note WHERE 1<>1", TQueryKind::Editable);
    dataSet->Append();
    F(*dataSet, "C_ID").SetAsInteger(14);
    F(*dataSet, "C_Priority").SetAsInteger(1);
    // The apostrophe would end a string literal early if the value were pasted into the SQL
    // unescaped.
    F(*dataSet, "C_Title").SetAsString(QStringLiteral("O'Neil"));
    F(*dataSet, "C_Content").SetAsBytes(QByteArray("\x00\x01rtf", 5));
    dataSet->Post();
    dataSet->Append();
    F(*dataSet, "C_ID").SetAsInteger(15);
    F(*dataSet, "C_DeletedFlag").SetAsBoolean(true);
    F(*dataSet, "C_Priority").SetAsInteger(2);
    F(*dataSet, "C_ContentPlainText").SetAsString(QStringLiteral("0042"));
    dataSet->Post();
    EXPECT_EQ(Rows("SELECT C_ID, C_DeletedFlag, C_Priority, C_Title, C_ContentPlainText, C_Content FROM "
                   "T_Note WHERE "
                   "C_ID > 13 ORDER BY C_ID"),
        (QStringList {
            QStringLiteral("14|0|1|O'Neil|NULL|<5 bytes>"), QStringLiteral("15|-1|2|NULL|0042|NULL")}));
}

// Three rules in one test: unchanged columns are left out of the UPDATE, the row is found by the
// key it was read with even when the key itself is edited, and a refused Post leaves the edit
// open.
TEST_F(QueryKinds, KindTwoUpdatesOnlyTheChangedColumnsOfTheRowFoundByItsOldKey)
{
    const auto dataSet = Open("SELECT * FROM T_Note WHERE C_ID = 12", TQueryKind::Editable);
    // Someone else changes another column meanwhile: the update must not write it back.
    connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_Priority = 5 WHERE C_ID = 12"));
    dataSet->Edit();
    F(*dataSet, "C_Title").SetAsString(QStringLiteral("Gamma"));
    F(*dataSet, "C_Priority").SetAsInteger(2); // assigned, but unchanged
    dataSet->Post();
    // Priority was read as 2 and assigned 2, so it is not written and the 5 stored meanwhile
    // survives.
    EXPECT_EQ(Rows("SELECT C_Title, C_Priority FROM T_Note WHERE C_ID = 12"),
        QStringList {QStringLiteral("Gamma|5")});

    dataSet->Edit();
    F(*dataSet, "C_ID").SetAsInteger(10);
    F(*dataSet, "C_Title").SetAsString(QStringLiteral("Renumbered"));
    EXPECT_THROW(dataSet->Post(), EqrDBException) << "10 is taken";
    // The user's input is kept after the refusal, so the caller can correct the row or cancel.
    EXPECT_EQ(dataSet->State(), dsEdit);
    dataSet->Cancel();
    dataSet->Edit();
    // Note 12 becomes 20. The statement has to look for 12, the old key; a search for the new one
    // would find no row.
    F(*dataSet, "C_ID").SetAsInteger(20);
    dataSet->Post();
    EXPECT_EQ(Rows("SELECT C_ID, C_Title FROM T_Note WHERE C_ID IN (12, 20)"),
        QStringList {QStringLiteral("20|Gamma")});
    dataSet->Edit();
    dataSet->Post(); // nothing changed: nothing written, nothing refused
}

// Note 12 has two links, to folders 4 and 5, which differ only in C_FolderID. Deleting the first
// must leave the second, so the row has to be found by the whole key and not by C_InfoID alone.
TEST_F(QueryKinds, KindTwoDeletesByTheOldKey)
{
    const auto links
        = Open("SELECT * FROM T_InfoFolder WHERE C_InfoID = 12 ORDER BY C_FolderID", TQueryKind::Editable);
    ASSERT_EQ(links->RecordCount(), 2);
    links->Delete();
    EXPECT_EQ(
        Rows("SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoID = 12"), QStringList {QStringLiteral("5")});
}

// A write that finds no row must raise an error instead of passing as done, or the user's change
// would be lost unnoticed. This holds for Post and Delete alike, and the failed Delete must not
// drop the row from memory.
TEST_F(QueryKinds, RowGoneSinceItWasReadRaisesAndStaysInTheDataSet)
{
    const auto dataSet = Open("SELECT * FROM T_ViewSetting", TQueryKind::Editable);
    connection_.ExecSQL(QStringLiteral("DELETE FROM T_ViewSetting"));
    dataSet->Edit();
    F(*dataSet, "C_GridViewSetting").SetAsString(QStringLiteral("<other/>"));
    EXPECT_THROW(dataSet->Post(), EqrDBException);
    EXPECT_EQ(dataSet->State(), dsEdit);
    dataSet->Cancel();
    EXPECT_THROW(dataSet->Delete(), EqrDBException);
    EXPECT_EQ(dataSet->RecordCount(), 1);
}

// After a refused insert the data set stays in dsInsert with the values already entered, so
// correcting the name alone is enough for the next Post to write the whole row.
TEST_F(QueryKinds, RefusedInsertKeepsTheRowBeingInserted)
{
    const auto dataSet = Open("SELECT * FROM T_Category WHERE 1<>1", TQueryKind::Editable);
    dataSet->Append();
    F(*dataSet, "C_ID").SetAsInteger(3);
    F(*dataSet, "C_InfoTypeID").SetAsInteger(3);
    F(*dataSet, "C_Name").SetAsString(QStringLiteral("RED"));
    EXPECT_THROW(dataSet->Post(), EqrDBException) << "the name is unique in any letter case";
    EXPECT_EQ(dataSet->State(), dsInsert);
    F(*dataSet, "C_Name").SetAsString(QStringLiteral("Green"));
    dataSet->Post();
    EXPECT_EQ(Rows("SELECT C_Name FROM T_Category WHERE C_ID = 3"), QStringList {QStringLiteral("Green")});
}

TEST_F(QueryKinds, WritesBelongToTheOpenTransaction)
{
    // Opened before the transaction begins, to show that what counts is the transaction open at
    // the time of Post.
    const auto dataSet = Open("SELECT * FROM T_Note WHERE C_ID = 10", TQueryKind::Editable);
    connection_.BeginTrans();
    dataSet->Edit();
    F(*dataSet, "C_Title").SetAsString(QStringLiteral("Rolled back"));
    dataSet->Post();
    EXPECT_EQ(
        Rows("SELECT C_Title FROM T_Note WHERE C_ID = 10"), QStringList {QStringLiteral("Rolled back")});
    connection_.RollbackTrans();
    EXPECT_EQ(Rows("SELECT C_Title FROM T_Note WHERE C_ID = 10"), QStringList {QStringLiteral("Alpha")});
}

// A row can be written back only if it comes from one table and carries that table's key. Edit
// still succeeds in both cases; the refusal comes at Post, and the folder keeps its name.
TEST_F(QueryKinds, RowsOfSeveralTablesOrWithoutTheirKeyAreNotWrittenBack)
{
    const auto joined
        = Open("SELECT T1.C_ID, T1.C_Name, T2.C_Name AS TypeName FROM T_Folder T1, T_Category T2 WHERE "
               "T1.C_ID = 4 AND T2.C_ID = 1",
            TQueryKind::Editable);
    joined->Edit();
    F(*joined, "C_Name").SetAsString(QStringLiteral("Job"));
    EXPECT_THROW(joined->Post(), EqrDBException);
    joined->Cancel();
    const auto keyless = Open("SELECT C_Name FROM T_Folder WHERE C_ID = 4", TQueryKind::Editable);
    keyless->Edit();
    F(*keyless, "C_Name").SetAsString(QStringLiteral("Job"));
    EXPECT_THROW(keyless->Post(), EqrDBException);
    EXPECT_EQ(Rows("SELECT C_Name FROM T_Folder WHERE C_ID = 4"), QStringList {QStringLiteral("Work")});
}

TEST_F(QueryKinds, ADataSetOutlivingItsConnectionRefusesToPost)
{
    const auto dataSet = Open("SELECT * FROM T_Note WHERE C_ID = 10", TQueryKind::Editable);
    // The connection is closed while its object lives on. The row in memory can still be edited,
    // but Post has nowhere to write and must raise, leaving the edit open.
    connection_.Close();
    EXPECT_FALSE(dataSet->Connected());
    dataSet->Edit();
    F(*dataSet, "C_Title").SetAsString(QStringLiteral("Lost"));
    EXPECT_THROW(dataSet->Post(), EqrDBException);
    EXPECT_EQ(dataSet->State(), dsEdit);
}

// Requery replaces rows, columns and command text in the same data set object but not its kind, so
// the edit at the end still stays out of the table.
TEST_F(QueryKinds, RequeryReadsAgainAndKeepsTheDataSetDetached)
{
    const auto dataSet = Open("SELECT C_ID FROM T_Note ORDER BY C_ID", TQueryKind::Disconnected);
    connection_.ExecSQL(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoID = 13"));
    connection_.ExecSQL(QStringLiteral("DELETE FROM T_Note WHERE C_ID = 13"));
    // The detached data set keeps its four rows although note 13 is gone from the table.
    EXPECT_EQ(dataSet->RecordCount(), 4);
    connection_.Requery(*dataSet, QStringLiteral("SELECT C_ID, C_Title FROM T_Note ORDER BY C_ID DESC"));
    EXPECT_FALSE(dataSet->Connected());
    EXPECT_EQ(dataSet->RecordCount(), 3);
    // Of the remaining notes 10, 11 and 12 the descending order puts 12 first; the data set stands
    // on the first row again.
    EXPECT_EQ(F(*dataSet, "C_ID").AsInteger(), 12);
    EXPECT_EQ(dataSet->CommandText(), QStringLiteral("SELECT C_ID, C_Title FROM T_Note ORDER BY C_ID DESC"));
    dataSet->Edit();
    F(*dataSet, "C_Title").SetAsString(QStringLiteral("Memory"));
    dataSet->Post();
    EXPECT_EQ(
        Rows("SELECT C_Title FROM T_Note WHERE C_ID = 12"), QStringList {QStringLiteral("Gamma 50% off")});
}

TEST_F(QueryKinds, EmptyTableRowsWriteBackAndFollowChangesOfTheSchema)
{
    // Asked by one held name, as a record class asks for its table, and by another spelling.
    const QString note = QStringLiteral("T_Note");
    const auto first = connection_.OpenEmptyTable(note);
    const auto second = connection_.OpenEmptyTable(QStringLiteral("t_note"));
    // The pairs hold plain pointers; first and second keep the ownership and outlive the loop.
    for (const auto& [dataSet, id] : {std::pair {first.get(), 21}, std::pair {second.get(), 22}}) {
        dataSet->Append();
        F(*dataSet, "C_ID").SetAsInteger(id);
        F(*dataSet, "C_Priority").SetAsInteger(3);
        dataSet->Post();
    }
    EXPECT_EQ(Rows("SELECT C_ID, C_Priority FROM T_Note WHERE C_ID > 20 ORDER BY C_ID"),
        (QStringList {QStringLiteral("21|3"), QStringLiteral("22|3")}));
    EXPECT_EQ(first->FindField(QStringLiteral("C_Extra")), nullptr);

    connection_.ExecSQL(QStringLiteral("ALTER TABLE T_Note ADD COLUMN C_Extra INT"));
    // Asks by the same held name as before the change. A table shape remembered under that name
    // would lack the new column, and the lookup below would return nullptr.
    const auto afterChange = connection_.OpenEmptyTable(note);
    ASSERT_NE(afterChange->FindField(QStringLiteral("C_Extra")), nullptr);
    afterChange->Append();
    F(*afterChange, "C_ID").SetAsInteger(23);
    F(*afterChange, "C_Priority").SetAsInteger(1);
    F(*afterChange, "C_Extra").SetAsInteger(7);
    afterChange->Post();
    EXPECT_EQ(Rows("SELECT C_Extra FROM T_Note WHERE C_ID = 23"), QStringList {QStringLiteral("7")});
    EXPECT_THROW(connection_.OpenEmptyTable(QStringLiteral("T_Missing")), EqrDBException);
}

// Inside a transaction the schema version is read once: every way of changing the schema, or of
// undoing a change, must still reach the next new row.
TEST_F(QueryKinds, EmptyTablesInsideATransactionFollowEveryChangeOfTheSchema)
{
    const QString addColumn = QStringLiteral("ALTER TABLE T_Note ADD COLUMN C_Extra INT");
    struct TStep {
        const char* what;
        std::function<void()> run;
        // Whether C_Extra must be present once run has been called.
        bool hasExtra;
    };
    // The steps depend on each other and must keep this order. The first opens a second level
    // inside the transaction begun below, the two rollbacks end one level each, and the next step
    // starts afresh. Each ALTER TABLE can add the same column again only because the rollback
    // before it took the column away.
    const std::vector<TStep> steps {
        {"a savepoint", [&] { connection_.BeginTrans(); }, false},
        {"a statement", [&] { connection_.ExecSQL(addColumn); }, true},
        {"the rollback of the savepoint", [&] { connection_.RollbackTrans(); }, false},
        {"a statement with parameters", [&] { connection_.ExecSQL(addColumn, {}); }, true},
        {"the rollback of the transaction", [&] { connection_.RollbackTrans(); }, false},
        {"a new transaction", [&] { connection_.BeginTrans(); }, false},
        {"a statement in it", [&] { connection_.ExecSQL(addColumn); }, true},
    };
    connection_.BeginTrans();
    const auto newRowHasExtra = [&] {
        return connection_.OpenEmptyTable(QStringLiteral("T_Note"))->FindField(QStringLiteral("C_Extra"))
            != nullptr;
    };
    // Besides checking the start, this opens the empty table once before the steps, so that
    // anything remembered about its shape is in place when the schema changes.
    ASSERT_FALSE(newRowHasExtra());
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(newRowHasExtra(), step.hasExtra);
    }
    // Ends the transaction that the step "a new transaction" began; the one from the start of the
    // test was rolled back by a step.
    connection_.CommitTrans();
}

TEST_F(QueryKinds, RequiredColumnsAndKeysFollowChangesOfTheSchema)
{
    connection_.ExecSQL(
        QStringLiteral("CREATE TABLE T_Pair (C_A INT NOT NULL, C_B INT, C_Text VARCHAR(20))"));
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Pair (C_A, C_B, C_Text) VALUES (1, 2, 'x')"));
    // T_Pair has no primary key yet, so its single row can be read and edited in memory but not
    // written back.
    const auto keyless = Open("SELECT * FROM T_Pair", TQueryKind::Editable);
    EXPECT_TRUE(F(*keyless, "C_A").Required());
    EXPECT_FALSE(F(*keyless, "C_B").Required());
    keyless->Edit();
    F(*keyless, "C_Text").SetAsString(QStringLiteral("y"));
    EXPECT_THROW(keyless->Post(), EqrDBException);
    keyless->Cancel();

    // The same name, now with a key of two columns and another NOT NULL column.
    connection_.ExecSQL(QStringLiteral("DROP TABLE T_Pair"));
    connection_.ExecSQL(QStringLiteral("CREATE TABLE T_Pair (C_A INT NOT NULL, C_B INT NOT NULL, C_Text "
                                       "VARCHAR(20), PRIMARY KEY (C_A, C_B))"));
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Pair (C_A, C_B, C_Text) VALUES (1, 2, 'x')"));
    // C_B was optional in the earlier table of this name and is required now; knowledge kept from
    // the dropped table would give the wrong answer here and would refuse the Post below.
    const auto keyed = Open("SELECT * FROM T_Pair", TQueryKind::Editable);
    EXPECT_TRUE(F(*keyed, "C_B").Required());
    keyed->Edit();
    F(*keyed, "C_Text").SetAsString(QStringLiteral("y"));
    keyed->Post();
    EXPECT_EQ(Rows("SELECT C_Text FROM T_Pair"), QStringList {QStringLiteral("y")});
    // Half of the key does not name a row.
    const auto halfKey = Open("SELECT C_A, C_Text FROM T_Pair", TQueryKind::Editable);
    halfKey->Edit();
    F(*halfKey, "C_Text").SetAsString(QStringLiteral("z"));
    // C_A alone could match several rows, as the key is C_A and C_B together, so the Post is
    // refused even though the table holds just one row.
    EXPECT_THROW(halfKey->Post(), EqrDBException);
}
