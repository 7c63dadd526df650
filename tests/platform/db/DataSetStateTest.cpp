/*
 * Checks how a TDataSet moves between its states and what it stores on the way. A table of cases
 * crosses a starting state with an operation: Prepare sets up the state, RunOp runs the operation,
 * and the test compares the state, the record count and the name in row 1. The other tests follow
 * single paths: where new rows land, handlers that abort, closing, structures without rows, and
 * whether posted values read back the same. They count on the first row being current after rows
 * are loaded.
 */
#include "DataSetTestRows.h"
#include "DatabaseError.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

// The situations a case can start from. Clean means an edit or insert was begun and nothing set,
// Modified that one field was set. The values index the list in StartName, so both must keep the
// same order.
enum class Start {
    Inactive,
    EmptyBrowse,
    Browse,
    EditClean,
    EditModified,
    InsertClean,
    InsertModified,
    ReadOnly
};
// The operations RunOp can carry out, in the order of the list in OpName. SetName writes a field
// without calling Edit first, which lets the cases test a write in a state that does not allow it.
enum class Op { Edit, Insert, Append, Post, Cancel, Delete, Next, First, SetName };

// The value becomes an index with no range check, so a new Start needs its name at the same place
// in this list.
const char* StartName(Start start)
{
    static const char* const names[] = {"Inactive", "EmptyBrowse", "Browse", "EditClean", "EditModified",
        "InsertClean", "InsertModified", "ReadOnly"};
    return names[static_cast<int>(start)];
}

const char* OpName(Op op)
{
    static const char* const names[]
        = {"Edit", "Insert", "Append", "Post", "Cancel", "Delete", "Next", "First", "SetName"};
    return names[static_cast<int>(op)];
}

// What one operation must lead to from one start. recordCount leaves out a row still being
// inserted, hence 3 together with dsInsert. firstName has a default, so a case gives it only when
// row 1 is changed or deleted.
struct StateCase {
    Start start;
    Op op;
    bool raises;
    TDataSetState state;
    int recordCount;
    // Name of the row with C_ID 1 afterwards; std::nullopt when that row is gone.
    std::optional<QString> firstName = QStringLiteral("Name 1");
};

// Gives a failed case a readable form such as "EditClean x Next".
std::ostream& operator<<(std::ostream& out, const StateCase& c)
{
    return out << StartName(c.start) << " x " << OpName(c.op);
}

TestTable ThreeRows()
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger);
    table.defs.Add(QStringLiteral("C_Name"), ftString, 20);
    table.rows
        = {{1, QStringLiteral("Name 1")}, {2, QStringLiteral("Name 2")}, {3, QStringLiteral("Name 3")}};
    return table;
}

// Inactive gets field definitions but is not opened, and returns before the steps that need loaded
// rows. The edits fall on row 1, the same row whose name the test looks up afterwards.
void Prepare(TDataSet& dataSet, Start start)
{
    if (start == Start::Inactive) {
        dataSet.FieldDefs() = ThreeRows().defs;
        return;
    }
    TestTable table = ThreeRows();
    if (start == Start::EmptyBrowse)
        table.rows.clear();
    LoadTable(dataSet, table);
    // Fetched while browsing and used after Edit: the same field object serves the row that is
    // then being edited.
    TField* name = dataSet.FieldByName(QStringLiteral("C_Name"));
    switch (start) {
    case Start::EditClean:
        dataSet.Edit();
        break;
    case Start::EditModified:
        dataSet.Edit();
        name->SetAsString(QStringLiteral("Changed"));
        break;
    case Start::InsertClean:
        dataSet.Insert();
        break;
    case Start::InsertModified:
        dataSet.Insert();
        // Id 9 keeps the new row apart from ids 1 to 3, so the later lookup of id 1 still means
        // the loaded row.
        dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(9);
        break;
    case Start::ReadOnly:
        dataSet.SetReadOnly(true);
        break;
    default:
        break;
    }
}

void RunOp(TDataSet& dataSet, Op op)
{
    switch (op) {
    case Op::Edit:
        dataSet.Edit();
        break;
    case Op::Insert:
        dataSet.Insert();
        break;
    case Op::Append:
        dataSet.Append();
        break;
    case Op::Post:
        dataSet.Post();
        break;
    case Op::Cancel:
        dataSet.Cancel();
        break;
    case Op::Delete:
        dataSet.Delete();
        break;
    case Op::Next:
        dataSet.Next();
        break;
    case Op::First:
        dataSet.First();
        break;
    case Op::SetName:
        dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Set"));
        break;
    }
}

class StateMachine : public testing::TestWithParam<StateCase>
{
};

TEST_P(StateMachine, OperationLeadsToTheExpectedState)
{
    const StateCase& c = GetParam();
    TDataSet dataSet;
    Prepare(dataSet, c.start);
    const TDataSetState before = dataSet.State();
    if (c.raises) {
        EXPECT_THROW(RunOp(dataSet, c.op), EDatabaseError);
        EXPECT_EQ(dataSet.State(), before) << "a refused operation keeps the state";
    } else {
        EXPECT_NO_THROW(RunOp(dataSet, c.op));
    }
    EXPECT_EQ(dataSet.State(), c.state);
    EXPECT_EQ(dataSet.RecordCount(), c.recordCount);
    // The name is looked up only with no edit or insert open, when the stored rows are what
    // counts, and not for a table that had no row 1 to begin with. A deleted row shows as a Null
    // result.
    if (dataSet.State() == dsBrowse && c.start != Start::EmptyBrowse) {
        const QVariant name = dataSet.Lookup(QStringLiteral("C_ID"), 1, QStringLiteral("C_Name"));
        if (c.firstName)
            EXPECT_EQ(name.toString(), *c.firstName);
        else
            EXPECT_TRUE(name.isNull());
    }
}

// Has to be written out in a case, since a case that leaves firstName away expects "Name 1".
const std::nullopt_t gone = std::nullopt;

// The counts carry much of the meaning. Post on InsertClean gives 4, because an explicit Post
// stores even an untouched row, while Next drops it and leaves 3. Insert on InsertModified also
// gives 4: the first new row is posted and the second is still open. Delete on InsertClean gives 3
// with row 1 kept, as it only ends the insert, but during an edit it removes the row itself and
// gives 2. Post and Cancel while browsing change nothing and do not raise.
INSTANTIATE_TEST_SUITE_P(Table, StateMachine,
    testing::Values(
        // closed: everything but closing raises
        StateCase {Start::Inactive, Op::Edit, true, dsInactive, 0},
        StateCase {Start::Inactive, Op::Insert, true, dsInactive, 0},
        StateCase {Start::Inactive, Op::Post, true, dsInactive, 0},
        StateCase {Start::Inactive, Op::Delete, true, dsInactive, 0},
        StateCase {Start::Inactive, Op::Next, true, dsInactive, 0},
        StateCase {Start::Inactive, Op::Cancel, true, dsInactive, 0},
        // empty: Edit becomes an insert
        StateCase {Start::EmptyBrowse, Op::Edit, false, dsInsert, 0},
        StateCase {Start::EmptyBrowse, Op::Append, false, dsInsert, 0},
        StateCase {Start::EmptyBrowse, Op::Delete, true, dsBrowse, 0},
        StateCase {Start::EmptyBrowse, Op::Post, false, dsBrowse, 0},
        StateCase {Start::EmptyBrowse, Op::SetName, true, dsBrowse, 0},
        StateCase {Start::EmptyBrowse, Op::Next, false, dsBrowse, 0},
        // browsing rows
        StateCase {Start::Browse, Op::Edit, false, dsEdit, 3},
        StateCase {Start::Browse, Op::Insert, false, dsInsert, 3},
        StateCase {Start::Browse, Op::Append, false, dsInsert, 3},
        StateCase {Start::Browse, Op::Post, false, dsBrowse, 3},
        StateCase {Start::Browse, Op::Cancel, false, dsBrowse, 3},
        StateCase {Start::Browse, Op::Delete, false, dsBrowse, 2, gone},
        StateCase {Start::Browse, Op::SetName, true, dsBrowse, 3},
        StateCase {Start::Browse, Op::Next, false, dsBrowse, 3},
        // editing without a change: moving cancels
        StateCase {Start::EditClean, Op::Edit, false, dsEdit, 3},
        StateCase {Start::EditClean, Op::Post, false, dsBrowse, 3},
        StateCase {Start::EditClean, Op::Cancel, false, dsBrowse, 3},
        StateCase {Start::EditClean, Op::Next, false, dsBrowse, 3},
        StateCase {Start::EditClean, Op::Insert, false, dsInsert, 3},
        StateCase {Start::EditClean, Op::Delete, false, dsBrowse, 2, gone},
        StateCase {Start::EditClean, Op::SetName, false, dsEdit, 3},
        // editing with a change: moving posts, Cancel and Delete drop it
        StateCase {Start::EditModified, Op::Next, false, dsBrowse, 3, QStringLiteral("Changed")},
        StateCase {Start::EditModified, Op::First, false, dsBrowse, 3, QStringLiteral("Changed")},
        StateCase {Start::EditModified, Op::Post, false, dsBrowse, 3, QStringLiteral("Changed")},
        StateCase {Start::EditModified, Op::Cancel, false, dsBrowse, 3},
        StateCase {Start::EditModified, Op::Delete, false, dsBrowse, 2, gone},
        StateCase {Start::EditModified, Op::Append, false, dsInsert, 3},
        // inserting: an untouched row is dropped when moving, a changed one is posted
        StateCase {Start::InsertClean, Op::Next, false, dsBrowse, 3},
        StateCase {Start::InsertClean, Op::Post, false, dsBrowse, 4},
        StateCase {Start::InsertClean, Op::Cancel, false, dsBrowse, 3},
        StateCase {Start::InsertClean, Op::Delete, false, dsBrowse, 3},
        StateCase {Start::InsertClean, Op::Edit, false, dsInsert, 3},
        StateCase {Start::InsertModified, Op::Next, false, dsBrowse, 4},
        StateCase {Start::InsertModified, Op::Insert, false, dsInsert, 4},
        StateCase {Start::InsertModified, Op::Cancel, false, dsBrowse, 3},
        // read-only: browsing only
        StateCase {Start::ReadOnly, Op::Edit, true, dsBrowse, 3},
        StateCase {Start::ReadOnly, Op::Insert, true, dsBrowse, 3},
        StateCase {Start::ReadOnly, Op::Delete, true, dsBrowse, 3},
        StateCase {Start::ReadOnly, Op::Next, false, dsBrowse, 3}));

} // namespace

TEST(DataSetState, InsertPlacesTheRowBeforeTheCurrentOneAndAppendAtTheEnd)
{
    TDataSet dataSet;
    LoadTable(dataSet, ThreeRows());
    dataSet.Next();
    // An open new row has no place yet, so RecNo is 0 until it is posted. Inserted from row 2, id
    // 7 becomes second and id 2 moves to third; the appended row then comes fifth.
    dataSet.Insert();
    EXPECT_EQ(dataSet.RecNo(), 0);
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(7);
    dataSet.Post();
    EXPECT_EQ(dataSet.RecNo(), 2);
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(8);
    dataSet.Post();
    EXPECT_EQ(dataSet.RecNo(), 5);
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {1, 7, 2, 3, 8}));
}

// The edit buffer keeps its places from row to row: what the last edit left must not leak into a new row.
TEST(DataSetState, ANewRowStartsUnsetHoweverTheEditBeforeItEnded)
{
    // start opens a row and end closes it, with the name set in between. Plain function pointers
    // are enough because the lambdas below capture nothing.
    struct Ending {
        const char* name;
        void (*start)(TDataSet&);
        void (*end)(TDataSet&);
    };
    const auto edit = [](TDataSet& dataSet) { dataSet.Edit(); };
    const auto append = [](TDataSet& dataSet) {
        dataSet.Append();
        dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(9);
    };
    const auto post = [](TDataSet& dataSet) { dataSet.Post(); };
    const auto cancel = [](TDataSet& dataSet) { dataSet.Cancel(); };
    const std::vector<Ending> endings {
        {"edit posted", edit, post},
        {"edit cancelled", edit, cancel},
        {"insert posted", append, post},
        {"insert cancelled", append, cancel},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Each ending gets a data set of its own, so a value left over can only come from the edit
        // just ended.
        TDataSet dataSet;
        LoadTable(dataSet, ThreeRows());
        ending.start(dataSet);
        dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Left over"));
        ending.end(dataSet);
        dataSet.Append();
        EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("C_ID"))->IsNull());
        EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("C_Name"))->IsNull());
        // Posts the row with nothing set, so the second look at the name reads the stored row and
        // no longer the edit buffer.
        dataSet.Post();
        EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("C_Name"))->IsNull()) << "as stored";
    }
}

TEST(DataSetState, ModifiedFlagCanBeSetByCode)
{
    TDataSet dataSet;
    LoadTable(dataSet, ThreeRows());
    dataSet.Insert();
    // Without the flag, moving would drop this untouched row and the count would stay at 3.
    dataSet.SetModified(true);
    dataSet.Next();
    EXPECT_EQ(dataSet.RecordCount(), 4) << "a row marked modified is posted when moving";
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("x"));
    // The opposite case: the name was changed, but with the flag off Next cancels instead of
    // posting, so "x" must not be found afterwards.
    dataSet.SetModified(false);
    dataSet.Next();
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_FALSE(dataSet.Locate(QStringLiteral("C_Name"), QStringLiteral("x")));
}

// Abort raises EAbort, which reaches the caller of the operation. Step by step a handler is set,
// the operation that calls it is run, and the data set is checked to be as before.
TEST(DataSetState, AbortInABeforeEventLeavesTheStateAsItWas)
{
    TDataSet dataSet;
    LoadTable(dataSet, ThreeRows());
    dataSet.Events().BeforeEdit = [](TDataSet&) { Abort(); };
    EXPECT_THROW(dataSet.Edit(), EAbort);
    EXPECT_EQ(dataSet.State(), dsBrowse);

    dataSet.Events().BeforeInsert = [](TDataSet&) { Abort(); };
    EXPECT_THROW(dataSet.Append(), EAbort);
    EXPECT_EQ(dataSet.State(), dsBrowse);

    // Clears the handlers set so far; the one in BeforeEdit would otherwise stop the Edit that
    // follows.
    dataSet.Events() = {};
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Kept"));
    // Next has to post the changed row before it can move. When that post is aborted the move must
    // not happen either: the edit stays open on row 1 and still holds "Kept".
    dataSet.Events().BeforePost = [](TDataSet&) { Abort(); };
    EXPECT_THROW(dataSet.Next(), EAbort);
    EXPECT_EQ(dataSet.State(), dsEdit);
    EXPECT_EQ(dataSet.RecNo(), 1);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->AsString(), QStringLiteral("Kept"));
    dataSet.Events().BeforePost = {};
    // The edit is still open after the abort, so it is dropped here to let the next steps start
    // from browsing.
    dataSet.Cancel();

    dataSet.Events().BeforeDelete = [](TDataSet&) { Abort(); };
    EXPECT_THROW(dataSet.Delete(), EAbort);
    EXPECT_EQ(dataSet.RecordCount(), 3);

    dataSet.Events() = {};
    dataSet.Events().BeforeScroll = [](TDataSet&) { Abort(); };
    EXPECT_THROW(dataSet.Next(), EAbort);
    EXPECT_EQ(dataSet.RecNo(), 1);

    dataSet.Events() = {};
    // Here the abort comes from the handler for the new row. The insert must be given up as a
    // whole, leaving dsBrowse and 3 rows.
    dataSet.Events().OnNewRecord = [](TDataSet&) { Abort(); };
    EXPECT_THROW(dataSet.Insert(), EAbort);
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_EQ(dataSet.RecordCount(), 3);
}

TEST(DataSetState, CloseDropsRowsAndAPendingEdit)
{
    TDataSet dataSet;
    LoadTable(dataSet, ThreeRows());
    dataSet.Edit();
    // Closing with an edit open neither raises nor keeps the row. Afterwards the count is 0, and
    // reading a field raises instead of giving an empty value.
    dataSet.Close();
    EXPECT_EQ(dataSet.State(), dsInactive);
    EXPECT_EQ(dataSet.RecordCount(), 0);
    EXPECT_TRUE(dataSet.IsEmpty());
    EXPECT_THROW(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), EDatabaseError);
}

TEST(DataSetState, InMemoryDataSetFromDefinitionsAndCopiedStructure)
{
    TDataSet source;
    LoadTable(source, ThreeRows());
    TDataSet copy;
    // Takes over the structure but no rows: the copy starts empty, and the row added to it leaves
    // the source at 3. It has to come before CreateDataSet, because an open data set refuses it.
    copy.CopyStructure(source);
    copy.CreateDataSet();
    EXPECT_TRUE(copy.IsEmpty());
    copy.Append();
    copy.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("new"));
    copy.Post();
    EXPECT_EQ(copy.RecordCount(), 1);
    EXPECT_EQ(copy.FieldByName(QStringLiteral("C_Name"))->AsString(), QStringLiteral("new"));
    EXPECT_EQ(source.RecordCount(), 3);
    EXPECT_THROW(copy.CopyStructure(source), EDatabaseError) << "the structure of an open data set stays";

    TDataSet noDefs;
    EXPECT_THROW(noDefs.CreateDataSet(), EDatabaseError);
}

// An edit right after a post takes the row as it was posted; it must hold what the store gives back,
// of the same kind, for values set in another form, Null and unset ones, and only for the posted row.
TEST(DataSetState, AnEditAfterAPostHoldsTheRowAsStored)
{
    // Most given values come in another form than the column's own, such as the text "True" for a
    // Boolean or the number 5 for a text. A valid but null QString stands for a field set to Null,
    // an invalid QVariant for one not set at all.
    struct Column {
        TFieldType type;
        QVariant given; // invalid: left unset
    };
    const std::vector<Column> columns {
        {ftInteger, QStringLiteral("42")},
        {ftSmallint, QVariant::fromValue<qint64>(7)},
        {ftFloat, 3},
        {ftDateTime, QStringLiteral("2023-03-15 12:00")},
        {ftBoolean, QStringLiteral("True")},
        {ftString, 5},
        {ftString, QVariant(QMetaType::fromType<QString>())},
        {ftString, QVariant()},
        {ftMemo, QByteArray("memo")},
        {ftBlob, QStringLiteral("bytes")},
        {ftUnknown, QDate(2024, 2, 29)},
    };
    TestTable table;
    for (size_t i = 0; i < columns.size(); ++i)
        table.defs.Add(QStringLiteral("C_%1").arg(i), columns[i].type);
    // The two rows differ only in C_0. One that is not edited is read at the end, where it must
    // still show "Other row" in C_5 and Null in C_1.
    table.rows = {std::vector<QVariant>(columns.size(), QVariant()), {}};
    table.rows[0][0] = 1;
    table.rows[0][5] = QStringLiteral("Other row");
    table.rows[1] = table.rows[0];
    table.rows[1][0] = 2;

    for (const bool inserting : {true, false}) {
        SCOPED_TRACE(inserting ? "inserted" : "edited");
        TDataSet dataSet;
        LoadTable(dataSet, table);
        if (inserting)
            dataSet.Append();
        else
            dataSet.Edit();
        // Starts at 1, which leaves C_0 alone. While inserting, an invalid value is skipped so
        // that the column stays unset; during an edit it is passed to SetValue like the others.
        for (size_t i = 1; i < columns.size(); ++i) {
            if (columns[i].given.isValid() || !inserting)
                dataSet.Fields()[static_cast<int>(i)]->SetValue(columns[i].given);
        }
        dataSet.Post();
        // Opens the row again straight after the post, with no move in between, which is the case
        // under test. Below, Value is what the edit holds and OldValue what is stored.
        dataSet.Edit();
        EXPECT_FALSE(dataSet.Modified());
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            SCOPED_TRACE(dataSet.Fields()[i]->FieldName().toStdString());
            const QVariant value = dataSet.Fields()[i]->Value();
            const QVariant stored = dataSet.Fields()[i]->OldValue();
            EXPECT_EQ(value.isValid(), stored.isValid());
            // Comparing values alone is not enough: QVariant finds an int 7 and a qint64 7 equal,
            // so the type has to be compared as well.
            EXPECT_EQ(value.typeId(), stored.typeId());
            EXPECT_EQ(value, stored);
        }
        dataSet.Post();

        // Another row edited after the post shows its own values.
        dataSet.First();
        // Picks a row that was not the posted one. After an insert row 1 will do; after an edit
        // row 1 is the edited row, so row 2 is taken.
        if (!inserting)
            dataSet.Next();
        dataSet.Edit();
        EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_5"))->AsString(), QStringLiteral("Other row"));
        EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("C_1"))->IsNull());
        dataSet.Cancel();
    }
}

// Posted inserts go into the store's arrays, which move as they grow; the fields read those arrays in
// place, so every row must read back what was posted while they move, a column that took its first
// value late included.
TEST(DataSetState, PostedInsertsReadBackWhileTheArraysGrow)
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_ID"), ftInteger);
    defs.Add(QStringLiteral("C_Amount"), ftFloat);
    defs.Add(QStringLiteral("C_Done"), ftBoolean);
    defs.Add(QStringLiteral("C_Name"), ftString, 40);
    defs.Add(QStringLiteral("C_Note"), ftMemo);
    defs.Add(QStringLiteral("C_Picture"), ftBlob);
    defs.Add(QStringLiteral("C_Other"), ftUnknown);
    TDataSet dataSet;
    dataSet.LoadRows(defs, {});
    // Held for the whole test, through all the Append and Post calls, so the same field objects
    // must follow the rows as the arrays move.
    TFields& fields = dataSet.Fields();
    // The note is left unset in the first rows and Null in every third, the amount Null in every fifth.
    const auto noteOf = [](int id) {
        // An empty optional means no note. Id 9 is below 10 and 12 is a multiple of 3, so neither
        // has one; id 10 is the first that does, with "Note 10".
        return id < 10 || id % 3 == 0 ? std::optional<QString>() : QStringLiteral("Note %1").arg(id);
    };
    // A Null amount reads as 0.0 and a Null note as an empty text, so IsNull is asked separately.
    // Quarters such as id / 4.0 have an exact binary form, which allows comparing the amounts with
    // EXPECT_EQ.
    const auto check = [&](int id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(fields[0]->AsInteger(), id);
        EXPECT_EQ(fields[1]->IsNull(), id % 5 == 0);
        EXPECT_EQ(fields[1]->AsFloat(), id % 5 == 0 ? 0.0 : id / 4.0);
        EXPECT_EQ(fields[2]->AsBoolean(), id % 2 == 0);
        EXPECT_EQ(fields[3]->AsString(), QStringLiteral("Name %1").arg(id));
        EXPECT_EQ(fields[4]->IsNull(), !noteOf(id));
        EXPECT_EQ(fields[4]->AsString(), noteOf(id).value_or(QString()));
        EXPECT_EQ(fields[5]->AsBytes(), QByteArray::number(id));
        EXPECT_EQ(fields[6]->Value(), QVariant(QDate(2024, 1, 1).addDays(id)));
    };
    constexpr int kRows = 150;
    for (int id = 1; id <= kRows; ++id) {
        dataSet.Append();
        fields[0]->SetAsInteger(id);
        if (id % 5 != 0)
            fields[1]->SetAsFloat(id / 4.0);
        fields[2]->SetAsBoolean(id % 2 == 0);
        fields[3]->SetAsString(QStringLiteral("Name %1").arg(id));
        // Below id 10 the field is not touched, while from there on a missing note is written as a
        // Null, so the column mixes unset, Null and set values.
        if (id >= 10)
            fields[4]->SetValue(noteOf(id) ? QVariant(*noteOf(id)) : QVariant());
        fields[5]->SetAsBytes(QByteArray::number(id));
        fields[6]->SetValue(QDate(2024, 1, 1).addDays(id));
        dataSet.Post();
        check(id);
    }
    // The check above reads each row just after its post; this pass reads them again once the
    // growing is over. The final count shows that no row was lost on the way.
    int id = 0;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        check(++id);
    EXPECT_EQ(id, kRows);
}

// A posted insert is taken into the store only when the rows are used: each use must find the row as
// posted, whether the data set browses it or edits it again at once (as a save does), and whether it
// was opened without rows (as one made for a new record is, whose store is made with its first row),
// loaded empty or held rows already.
TEST(DataSetState, APostedInsertReadsBackThroughEveryUseOfTheRows)
{
    const QString name = QStringLiteral("C_Name");
    const QString id = QStringLiteral("C_ID");
    const auto fieldOf
        = [](TDataSet& dataSet, const QString& fieldName) { return dataSet.FieldByName(fieldName); };
    // C_Start is not set when the row is made, so it must come back as Null. The other values have
    // to match the ones set before the Post in the loops at the end of this test.
    const auto expectPosted = [&](TDataSet& dataSet) {
        EXPECT_EQ(fieldOf(dataSet, id)->AsInteger(), 7);
        EXPECT_EQ(fieldOf(dataSet, name)->AsString(), QStringLiteral("Zoe"));
        EXPECT_EQ(fieldOf(dataSet, QStringLiteral("C_Amount"))->AsFloat(), 7.5);
        EXPECT_TRUE(fieldOf(dataSet, QStringLiteral("C_Done"))->AsBoolean());
        EXPECT_TRUE(fieldOf(dataSet, QStringLiteral("C_Start"))->IsNull());
        EXPECT_EQ(fieldOf(dataSet, QStringLiteral("C_Note"))->Value(), QVariant(QStringLiteral("new")));
    };
    // Each check gets a data set whose posted row, id 7, is current and may already be open for
    // editing again. A failed ASSERT leaves only the lambda it stands in, so the remaining uses
    // still run.
    const struct {
        const char* use;
        std::function<void(TDataSet&)> check;
    } uses[] = {
        {"fields", [&](TDataSet& dataSet) { expectPosted(dataSet); }},
        {"fields after a cancel",
            [&](TDataSet& dataSet) {
                // Ends the second edit if there is one; while browsing it does nothing. Either way
                // the fields then have to show the posted row.
                dataSet.Cancel();
                expectPosted(dataSet);
            }},
        {"old values",
            [&](TDataSet& dataSet) {
                dataSet.Edit();
                EXPECT_EQ(fieldOf(dataSet, name)->OldValue(), QVariant(QStringLiteral("Zoe")));
            }},
        {"value at",
            [&](TDataSet& dataSet) {
                dataSet.Cancel();
                // RecNo counts from 1 but ValueAt from 0, hence the subtraction; column 1 is
                // C_Name.
                EXPECT_EQ(dataSet.ValueAt(dataSet.RecNo() - 1, 1), QVariant(QStringLiteral("Zoe")));
            }},
        {"a change cancelled",
            [&](TDataSet& dataSet) {
                dataSet.Edit();
                fieldOf(dataSet, name)->SetAsString(QStringLiteral("Zed"));
                dataSet.Cancel();
                expectPosted(dataSet);
            }},
        {"a change posted",
            [&](TDataSet& dataSet) {
                dataSet.Edit();
                fieldOf(dataSet, name)->SetAsString(QStringLiteral("Zed"));
                dataSet.Post();
                // Goes away and finds the row again, so the stored row is read. C_Amount was not
                // set in this second edit and must have kept its 7.5.
                dataSet.First();
                ASSERT_TRUE(dataSet.Locate(id, 7));
                EXPECT_EQ(fieldOf(dataSet, name)->AsString(), QStringLiteral("Zed"));
                EXPECT_EQ(fieldOf(dataSet, QStringLiteral("C_Amount"))->AsFloat(), 7.5);
            }},
        {"locate and lookup",
            [&](TDataSet& dataSet) {
                dataSet.First();
                ASSERT_TRUE(dataSet.Locate(id, 7));
                expectPosted(dataSet);
                EXPECT_EQ(dataSet.Lookup(name, QStringLiteral("Zoe"), id), QVariant(7));
            }},
        {"bookmark",
            [&](TDataSet& dataSet) {
                dataSet.Cancel();
                const TBookmark bookmark = dataSet.GetBookmark();
                // Where the table had rows, this leaves the marked row, so GotoBookmark really has
                // to bring it back.
                dataSet.First();
                ASSERT_TRUE(dataSet.BookmarkValid(bookmark));
                dataSet.GotoBookmark(bookmark);
                expectPosted(dataSet);
            }},
        {"sort",
            [&](TDataSet& dataSet) {
                // "Zoe" is the highest name in the table, so descending order puts the new row on
                // top, where First finds it.
                dataSet.SetSort(QStringLiteral("C_Name DESC"));
                dataSet.First();
                expectPosted(dataSet);
            }},
        {"filter",
            [&](TDataSet& dataSet) {
                dataSet.SetFilter(QStringLiteral("C_Amount = 7.5"));
                dataSet.SetFiltered(true);
                EXPECT_EQ(VisibleIds(dataSet), std::vector<int> {7});
            }},
        {"filter handler",
            [&](TDataSet& dataSet) {
                // The handler judges a row through the fields of the data set passed to it, so
                // those must already show the posted values while the filter is running.
                dataSet.SetOnFilterRecord([&](TDataSet& filtered, bool& accept) {
                    accept = fieldOf(filtered, name)->AsString() == QStringLiteral("Zoe");
                });
                dataSet.SetFiltered(true);
                EXPECT_EQ(VisibleIds(dataSet), std::vector<int> {7});
            }},
        {"another insert",
            [&](TDataSet& dataSet) {
                dataSet.Append();
                fieldOf(dataSet, id)->SetAsInteger(8);
                dataSet.Post();
                dataSet.First();
                // The second insert must not replace or disturb the first: id 7 has to be found
                // with its values, and id 8 comes last.
                ASSERT_TRUE(dataSet.Locate(id, 7));
                expectPosted(dataSet);
                EXPECT_EQ(VisibleIds(dataSet).back(), 8);
            }},
        {"delete",
            [&](TDataSet& dataSet) {
                const int count = dataSet.RecordCount();
                // The posted row is still the current one, so this must remove it. If it is open
                // for editing, the unchanged edit goes with it.
                dataSet.Delete();
                EXPECT_EQ(dataSet.RecordCount(), count - 1);
                dataSet.First();
                EXPECT_FALSE(dataSet.Locate(id, 7));
            }},
    };
    // The three ways of opening, edited again or not, and the 13 uses make 78 runs, each on a
    // fresh data set. A trace shows the way of opening by number, 0 being WithoutRows.
    enum class Opened { WithoutRows, Empty, WithRows };
    for (const Opened opened : {Opened::WithoutRows, Opened::Empty, Opened::WithRows}) {
        for (const bool editedAgain : {false, true}) {
            for (const auto& use : uses) {
                SCOPED_TRACE(std::string(use.use) + ", opened " + std::to_string(static_cast<int>(opened))
                    + (editedAgain ? ", edited again" : ""));
                TestTable table = PeopleTable();
                if (opened != Opened::WithRows)
                    table.rows.clear();
                TDataSet dataSet;
                if (opened == Opened::WithoutRows)
                    dataSet.LoadRows(table.defs, {});
                else
                    LoadTable(dataSet, table);
                dataSet.Append();
                // The loaded ids end at 6, so 7 names the new row alone in all three ways of
                // opening.
                fieldOf(dataSet, id)->SetAsInteger(7);
                fieldOf(dataSet, name)->SetAsString(QStringLiteral("Zoe"));
                fieldOf(dataSet, QStringLiteral("C_Amount"))->SetAsFloat(7.5);
                fieldOf(dataSet, QStringLiteral("C_Done"))->SetAsBoolean(true);
                fieldOf(dataSet, QStringLiteral("C_Note"))->SetAsString(QStringLiteral("new"));
                dataSet.Post();
                // Opens the posted row again without changing it. A use that moves away then
                // cancels this edit, which must not take the posted values with it.
                if (editedAgain)
                    dataSet.Edit();
                use.check(dataSet);
            }
        }
    }
}
