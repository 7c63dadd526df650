// A list that reads the columns it shows first and the others when they are asked for answers every
// value as a whole read does.
#include "DatabaseError.h"
#include "JetFixture.h"
#include "SqliteConnection.h"
#include "SqliteDataSet.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{

// Only C_Title is named as shown, while the condition uses C_Priority. The tests can therefore
// sort, filter and search by columns that the list has not read at first.
const QString kNotes = QStringLiteral("SELECT * FROM T_Note WHERE C_Priority >= 0 ORDER BY C_Title");
const QStringList kShown = {QStringLiteral("C_Title")};

// Opens the same SQL in two ways, as a whole read and as a read of the shown columns first, and
// compares the answers. The whole read serves as the expected result, so few values have to be
// written out.
class FirstColumns : public testing::Test
{
protected:
    void SetUp() override
    {
        // The file has to exist before the connection opens it.
        morvallin::test::CreateJetFixture(file_);
        connection_.Open(file_, QString(), true);
    }

    std::unique_ptr<TSqliteDataSet> OpenWhole(const QString& sql = kNotes)
    {
        return connection_.OpenQuery(sql, TQueryKind::Disconnected);
    }
    std::unique_ptr<TSqliteDataSet> OpenShown(const QString& sql = kNotes)
    {
        // Differs from the whole read only in naming the columns to read first; the query text and
        // its kind are the same.
        return connection_.OpenQuery(sql, TQueryRead(TQueryKind::Disconnected, kShown));
    }
    // Ids start at 100, clear of the ids 10, 11 and 13 that tests look up in the fixture.
    // Priorities run from 0 to 4, so each added row meets the condition of kNotes: id 103 gets
    // priority 3, title "n103" and text "text 103".
    void AddNotes(int count)
    {
        for (int id = 100; id < 100 + count; ++id)
            connection_.ExecSQL(
                QStringLiteral("INSERT INTO T_Note VALUES (%1, False, %2, 'n%1', 'text %1', NULL)")
                    .arg(id)
                    .arg(id % 5));
    }
    // Every row's values as the cursor reads them through the fields.
    static std::vector<std::vector<QVariant>> RowsByCursor(TDataSet& dataSet)
    {
        std::vector<std::vector<QVariant>> rows;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            std::vector<QVariant>& row = rows.emplace_back();
            for (int column = 0; column < dataSet.FieldCount(); ++column)
                row.push_back(dataSet.Fields()[column]->Value());
        }
        return rows;
    }
    // Reads without moving the cursor, as a control does when it paints. It is compared apart from
    // the cursor's way because the two reach a deferred value by different calls.
    static std::vector<std::vector<QVariant>> RowsByPosition(const TDataSet& dataSet)
    {
        std::vector<std::vector<QVariant>> rows;
        for (int index = 0; index < dataSet.RecordCount(); ++index) {
            std::vector<QVariant>& row = rows.emplace_back();
            for (int column = 0; column < dataSet.FieldCount(); ++column)
                row.push_back(dataSet.ValueAt(index, column));
        }
        return rows;
    }

    // The order of these members counts. The path is made from the directory, and since members
    // are destroyed in reverse, the connection goes before the directory that holds its file.
    morvallin::test::TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("fixture.mor"));
    TSqliteConnection connection_;
};

} // namespace

TEST_F(FirstColumns, EveryUseSeesTheValuesOfAWholeRead)
{
    AddNotes(150); // more rows than are read one by one before all are read at once
    const auto whole = OpenWhole();
    // The 150 added notes and the fixture's four. This also confirms that the list is longer than
    // the limit for reading single rows.
    ASSERT_EQ(whole->RecordCount(), 154);
    struct TUse {
        const char* Name;
        std::function<void(TDataSet&)> Run;
    };
    const TUse uses[] = {
        {"rows by position", [](TDataSet&) {}},
        {"a sort on a deferred column",
            [](TDataSet& rows) { rows.SetSort(QStringLiteral("C_Priority DESC, C_ID")); }},
        {"a filter on a deferred column",
            [](TDataSet& rows) {
                // Of the added rows, ids 100 to 199 match and 200 to 249 do not, so the filter has
                // to read the deferred text to decide.
                rows.SetFilter(QStringLiteral("C_ContentPlainText LIKE 'text 1%'"));
                rows.SetFiltered(true);
            }},
        {"a filter handler",
            [](TDataSet& rows) {
                TField* priority = rows.FieldByName(QStringLiteral("C_Priority"));
                // The handler reads through a field, so the deferred column must answer for the
                // row being tested and not for the row the cursor was on before.
                rows.SetOnFilterRecord(
                    [priority](TDataSet&, bool& accept) { accept = priority->AsInteger() == 3; });
                rows.SetFiltered(true);
            }},
        {"an edit of one row",
            [](TDataSet& rows) {
                rows.Locate(QStringLiteral("C_ID"), 120);
                rows.Edit();
                rows.FieldByName(QStringLiteral("C_Title"))->SetAsString(QStringLiteral("edited"));
                rows.Post();
            }},
        {"a delete", [](TDataSet& rows) { rows.Delete(); }},
        {"an edit and an insert, then a sort that reads every row",
            [](TDataSet& rows) {
                rows.Locate(QStringLiteral("C_ID"), 120);
                rows.Edit();
                rows.FieldByName(QStringLiteral("C_ContentPlainText"))->SetAsString(QStringLiteral("edited"));
                rows.Post();
                rows.Append();
                rows.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(900);
                rows.FieldByName(QStringLiteral("C_ContentPlainText"))->SetAsString(QStringLiteral("added"));
                rows.Post();
                // Sorting by the text needs the deferred values of all rows. Those read now must
                // not replace "edited" and "added", which the two posts before have set.
                rows.SetSort(QStringLiteral("C_ContentPlainText, C_ID"));
            }},
    };
    for (const TUse& use : uses) {
        // A new pair for each use, so that a sort, filter or edit does not carry over to the next
        // one. Both lists go through the same steps.
        const auto expected = OpenWhole();
        const auto shown = OpenShown();
        use.Run(*expected);
        use.Run(*shown);
        EXPECT_EQ(RowsByPosition(*shown), RowsByPosition(*expected)) << use.Name;
        EXPECT_EQ(RowsByCursor(*shown), RowsByCursor(*expected)) << use.Name;
    }
}

// Type, size and the required mark of a deferred column must be known as soon as the list is open,
// before any of its values is read.
TEST_F(FirstColumns, TheFieldsAreThoseOfAWholeRead)
{
    const auto whole = OpenWhole();
    const auto shown = OpenShown();
    // Fatal on a difference, because the loop uses the same column number in both lists.
    ASSERT_EQ(shown->FieldCount(), whole->FieldCount());
    for (int column = 0; column < whole->FieldCount(); ++column) {
        const TField& expected = *whole->Fields()[column];
        const TField& field = *shown->Fields()[column];
        EXPECT_EQ(field.FieldName(), expected.FieldName());
        EXPECT_EQ(field.DataType(), expected.DataType()) << expected.FieldName().toStdString();
        EXPECT_EQ(field.Size(), expected.Size()) << expected.FieldName().toStdString();
        EXPECT_EQ(field.Required(), expected.Required()) << expected.FieldName().toStdString();
    }
}

// Searches must look into columns that are not read yet, both to match a row and to return its
// values. Lookup with two result names separated by a semicolon gives a list in that order. Locate
// also moves the cursor, so the fields then read row 11.
TEST_F(FirstColumns, SearchesFindRowsByDeferredColumns)
{
    const auto shown = OpenShown();
    EXPECT_EQ(
        shown->Lookup(QStringLiteral("C_ContentPlainText"), QStringLiteral("0123"), QStringLiteral("C_ID")),
        QVariant(13));
    EXPECT_EQ(shown->Lookup(QStringLiteral("C_ID"), 10, QStringLiteral("C_ContentPlainText;C_Priority")),
        QVariant(QVariantList {QStringLiteral("alpha text"), 2}));
    ASSERT_TRUE(shown->Locate(QStringLiteral("C_DeletedFlag"), true));
    EXPECT_EQ(shown->FieldByName(QStringLiteral("C_ID"))->AsInteger(), 11);
    EXPECT_EQ(
        shown->FieldByName(QStringLiteral("C_ContentPlainText"))->AsString(), QStringLiteral("beta text"));
}

TEST_F(FirstColumns, ARowIsReadWhenItIsFirstAskedFor)
{
    const auto shown = OpenShown();
    ASSERT_TRUE(shown->Locate(QStringLiteral("C_ID"), 10));
    EXPECT_EQ(
        shown->FieldByName(QStringLiteral("C_ContentPlainText"))->AsString(), QStringLiteral("alpha text"));
    // Changes the file behind the open list. Row 13 must then answer "changed", which shows that
    // neither opening the list nor reading row 10 fetched its text.
    connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_ContentPlainText = 'changed' WHERE C_ID = 13"));
    ASSERT_TRUE(shown->Locate(QStringLiteral("C_ID"), 13));
    EXPECT_EQ(
        shown->FieldByName(QStringLiteral("C_ContentPlainText"))->AsString(), QStringLiteral("changed"));
}

// The update takes row 13 out of the query's condition while the list still holds it. The sort
// then needs the deferred texts, and the row must stay and deliver "0123", so reading later cannot
// depend on the condition still being met.
TEST_F(FirstColumns, ARowTheQueryNoLongerGivesKeepsItsValues)
{
    const auto shown = OpenShown(QStringLiteral("SELECT * FROM T_Note WHERE C_DeletedFlag = False"));
    connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = True WHERE C_ID = 13"));
    shown->SetSort(QStringLiteral("C_ContentPlainText"));
    ASSERT_TRUE(shown->Locate(QStringLiteral("C_ID"), 13));
    EXPECT_EQ(shown->FieldByName(QStringLiteral("C_ContentPlainText"))->AsString(), QStringLiteral("0123"));
}

// The same missing value is answered in two ways. A read through a field throws, so code cannot
// take it for a null, while ValueAt gives an invalid variant, because an exception must not come
// out of painting. Titles were read on opening and stay available both ways.
TEST_F(FirstColumns, ADeferredColumnOfAClosedFileIsAnErrorToCodeAndEmptyToControls)
{
    const auto shown = OpenShown();
    connection_.Close();
    EXPECT_THROW(shown->FieldByName(QStringLiteral("C_ContentPlainText"))->AsString(), EqrDBException);
    EXPECT_EQ(shown->FieldByName(QStringLiteral("C_Title"))->AsString(), QStringLiteral("Alpha"));
    // What a grid reads while it paints.
    const int content = shown->FieldByName(QStringLiteral("C_ContentPlainText"))->Index();
    EXPECT_FALSE(shown->ValueAt(1, content).isValid());
    EXPECT_EQ(shown->ValueAt(1, shown->FieldByName(QStringLiteral("C_Title"))->Index()).toString(),
        QStringLiteral("beta"));
}

// Makes one change in an open list, then rewrites the text of all notes in the file. A row that
// was not read yet shows the new text, and a row read too early shows its former one. Only the
// rows in OwnRows may differ from the file.
TEST_F(FirstColumns, AnEditInsertOrDeleteReadsNoOtherRow)
{
    struct TChange {
        const char* Name;
        std::function<void(TDataSet&)> Run;
        // The rows the change made, by ID, with their later column as it must stay.
        std::map<int, QString> OwnRows;
    };
    // The edit has to come first: it expects "alpha text", which the update in its own round
    // overwrites in the file for good. Editing the title alone must still keep the rest of that
    // row as it was. The inserted row 500 gets no text, so it stays empty.
    const TChange changes[] = {
        {"an edit",
            [](TDataSet& rows) {
                rows.Locate(QStringLiteral("C_ID"), 10);
                rows.Edit();
                rows.FieldByName(QStringLiteral("C_Title"))->SetAsString(QStringLiteral("edited"));
                rows.Post();
            },
            {{10, QStringLiteral("alpha text")}}},
        {"an insert",
            [](TDataSet& rows) {
                rows.Append();
                rows.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(500);
                rows.Post();
            },
            {{500, QString()}}},
        {"a delete",
            [](TDataSet& rows) {
                rows.Locate(QStringLiteral("C_ID"), 11);
                rows.Delete();
            },
            {}},
    };
    // Numbers the texts, so that "later 1" left from one round cannot pass for "later 2" in the
    // next.
    int round = 0;
    for (const TChange& change : changes) {
        const auto shown = OpenShown();
        change.Run(*shown);
        // Rows read by the change would keep the values from before.
        const QString later = QStringLiteral("later %1").arg(++round);
        connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_ContentPlainText = '%1'").arg(later));
        const int id = shown->FieldByName(QStringLiteral("C_ID"))->Index();
        const int content = shown->FieldByName(QStringLiteral("C_ContentPlainText"))->Index();
        for (int index = 0; index < shown->RecordCount(); ++index) {
            const int rowId = shown->ValueAt(index, id).toInt();
            const auto own = change.OwnRows.find(rowId);
            EXPECT_EQ(
                shown->ValueAt(index, content).toString(), own != change.OwnRows.end() ? own->second : later)
                << change.Name << ", row " << rowId;
        }
    }
}

TEST_F(FirstColumns, ResultsOtherThanOneTablesColumnsAreReadWhole)
{
    // Every column shown, an expression, two tables: nothing to leave for later.
    for (const char* sql : {"SELECT C_ID, C_Title FROM T_Note ORDER BY C_ID",
             "SELECT C_ID, C_Title, C_Priority + 1 AS Next FROM T_Note ORDER BY C_ID",
             "SELECT T_Note.C_ID, T_Note.C_Title, T_InfoFolder.C_FolderID FROM T_Note, T_InfoFolder "
             "WHERE T_InfoFolder.C_InfoID = T_Note.C_ID ORDER BY T_Note.C_ID, T_InfoFolder.C_FolderID"}) {
        const QString text = QString::fromUtf8(sql);
        const auto whole = OpenWhole(text);
        const auto shown = OpenShown(text);
        EXPECT_EQ(RowsByPosition(*shown), RowsByPosition(*whole)) << sql;
        // With the file closed, both lists must still answer from memory. It is opened again below
        // because the next query needs it.
        connection_.Close();
        EXPECT_EQ(RowsByPosition(*shown), RowsByPosition(*whole)) << sql;
        connection_.Open(file_, QString(), true);
    }
}
