/*
 * Checks the seams through which a data set is filled and through which its changes leave it. Rows
 * come in through the callback given to LoadRows, which fills a TRowStore, and posted edits,
 * inserts and deletes go out through ApplyRowChange, which RecordingDataSet overrides to record or
 * refuse them. Other tests cover columns read late, failed fills and columns that are Null
 * throughout. The rest look at the store's arrays themselves: where large ones start in memory,
 * and whether a reader bound to them is told when they move.
 */
#include "DataSet.h"
#include "DatabaseError.h"
#include "RowStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace
{

// The order of these calls sets the column indexes, 0 for the ID and 1 for the name, which the
// tests use to address cells in the store and values in a change.
TFieldDefs PeopleDefs()
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    defs.Add(QStringLiteral("C_Name"), ftString, 60);
    return defs;
}

// Opens the data set with IDs 1 to 3 and the names "Name 1" to "Name 3", leaving the first row
// current. AppendRow returns the slot that the setters then need.
void FillPeople(TDataSet& dataSet)
{
    dataSet.LoadRows(PeopleDefs(), [](TRowStore& rows) {
        for (int id = 1; id <= 3; ++id) {
            const int slot = rows.AppendRow();
            rows.SetInteger(0, slot, id);
            rows.SetText(1, slot, QStringLiteral("Name %1").arg(id));
        }
    });
}

// A row change as it was handed over; the change itself is valid only while it is applied.
struct TRecordedChange {
    TRowChangeKind Kind;
    // These lists are copies indexed by column, so they can be read after the post has ended.
    // OldValues may be longer than the data set is wide, as the insert test below allows.
    std::vector<QVariant> OldValues;
    std::vector<QVariant> NewValues;
    std::vector<bool> Assigned;

    // Builds a TRowChange from the copies and asks it, so the tests use the real rule for a
    // changed column and not a second one of their own.
    bool Changed(int column) const
    {
        return TRowChange {Kind, OldValues, NewValues, Assigned}.Changed(column);
    }
};

// Records what a writing data set is asked to write, and refuses when told to; told it writes nothing,
// it keeps its changes in memory as the plain data set does.
class RecordingDataSet : public TDataSet
{
public:
    // Accepted changes in the order they were applied.
    std::vector<TRecordedChange> changes;
    // Stays in force until a test resets it, so one setting refuses both a post and a later
    // delete.
    bool refuse = false;
    bool writes = true;

protected:
    bool WritesRowChanges() const override { return writes; }
    void ApplyRowChange(const TRowChange& change) override
    {
        // Thrown before anything is recorded, so a refused change leaves no entry behind.
        if (refuse)
            throw EDatabaseError(QStringLiteral("refused"));
        changes.push_back({change.Kind, change.OldValues, change.NewValues, change.Assigned});
    }
};

} // namespace

// Filling puts rows into the store without passing through Edit, Append or Post, so none of the
// three events may fire. The field lookup in lower case also shows that names are matched without
// regard to case.
TEST(DataSetSeams, LoadRowsOpensAtFirstRowWithoutEditEvents)
{
    TDataSet dataSet;
    int edits = 0;
    dataSet.Events().BeforeEdit = [&](TDataSet&) { ++edits; };
    dataSet.Events().BeforeInsert = [&](TDataSet&) { ++edits; };
    dataSet.Events().BeforePost = [&](TDataSet&) { ++edits; };
    FillPeople(dataSet);
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_EQ(dataSet.RecordCount(), 3);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("c_id"))->AsInteger(), 1);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->AsString(), QStringLiteral("Name 1"));
    EXPECT_EQ(edits, 0);
}

TEST(DataSetSeams, WriteBackReceivesOldAndNewValues)
{
    RecordingDataSet dataSet;
    FillPeople(dataSet);
    // Moves to the second row, so a change that wrongly described the first row would show in the
    // old name.
    dataSet.Next();
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Renamed"));
    dataSet.Post();
    ASSERT_EQ(dataSet.changes.size(), 1u);
    const TRecordedChange& update = dataSet.changes[0];
    EXPECT_EQ(update.Kind, rckUpdate);
    EXPECT_EQ(update.OldValues[1].toString(), QStringLiteral("Name 2"));
    EXPECT_EQ(update.NewValues[1].toString(), QStringLiteral("Renamed"));
    // The ID was neither changed nor assigned. The two are recorded separately: Changed is asked
    // of the change itself, while Assigned is a flag for each column.
    EXPECT_FALSE(update.Changed(0));
    EXPECT_TRUE(update.Changed(1));
    EXPECT_TRUE(update.Assigned[1]);
    EXPECT_FALSE(update.Assigned[0]);
}

// A data set that writes nothing is handed no change, and its rows take every change whole.
TEST(DataSetSeams, ADataSetThatWritesNothingKeepsItsChangesToItself)
{
    using TRows = std::vector<std::pair<int, QString>>;
    const struct {
        const char* name;
        std::function<void(TDataSet&)> change;
        TRows rows; // by ID and name, in their order
    } cases[] = {
        {"an edit of one column",
            [](TDataSet& rows) {
                rows.Next();
                rows.Edit();
                rows.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Renamed"));
                rows.Post();
            },
            {{1, QStringLiteral("Name 1")}, {2, QStringLiteral("Renamed")}, {3, QStringLiteral("Name 3")}}},
        {"two edits of the same row, each of another column",
            [](TDataSet& rows) {
                // Both edits are made on the first row, whose ID goes from 1 to 10 and whose name
                // is then cleared. The second post must not bring back the ID from before the
                // first.
                rows.Edit();
                rows.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(10);
                rows.Post();
                rows.Edit();
                rows.FieldByName(QStringLiteral("C_Name"))->Clear();
                rows.Post();
            },
            {{10, QString()}, {2, QStringLiteral("Name 2")}, {3, QStringLiteral("Name 3")}}},
        {"an edit posted unchanged",
            [](TDataSet& rows) {
                // Posting without touching a field must be accepted and leave all three rows as
                // they were.
                rows.Edit();
                rows.Post();
            },
            {{1, QStringLiteral("Name 1")}, {2, QStringLiteral("Name 2")}, {3, QStringLiteral("Name 3")}}},
        {"an insert",
            [](TDataSet& rows) {
                // The name is not set, so it stays Null and reads back as an empty string.
                rows.Append();
                rows.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(4);
                rows.Post();
            },
            {{1, QStringLiteral("Name 1")}, {2, QStringLiteral("Name 2")}, {3, QStringLiteral("Name 3")},
                {4, QString()}}},
        {"a delete", [](TDataSet& rows) { rows.Delete(); },
            {{2, QStringLiteral("Name 2")}, {3, QStringLiteral("Name 3")}}},
    };
    for (const auto& test : cases) {
        RecordingDataSet dataSet;
        dataSet.writes = false;
        FillPeople(dataSet);
        test.change(dataSet);
        EXPECT_TRUE(dataSet.changes.empty()) << test.name;
        TRows rows;
        // The changes leave the cursor on different rows, so the walk starts again from the first
        // one.
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            rows.emplace_back(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(),
                dataSet.FieldByName(QStringLiteral("C_Name"))->AsString());
        }
        EXPECT_EQ(rows, test.rows) << test.name;
    }
}

// A refusal throws out of Post before the edit is finished: the state stays dsEdit, the typed
// value stays in the field and the old value is still known. The user can then correct the row or
// cancel it, and Cancel brings back "Name 1".
TEST(DataSetSeams, RefusedWriteLeavesTheRowBeingEdited)
{
    RecordingDataSet dataSet;
    FillPeople(dataSet);
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Refused"));
    dataSet.refuse = true;
    EXPECT_THROW(dataSet.Post(), EDatabaseError);
    EXPECT_EQ(dataSet.State(), dsEdit);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->AsString(), QStringLiteral("Refused"));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->OldValue().toString(), QStringLiteral("Name 1"));
    dataSet.Cancel();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->AsString(), QStringLiteral("Name 1"));

    dataSet.refuse = true;
    // A delete is offered to ApplyRowChange as well, and the row may leave the data set only once
    // that has returned. After the refusal all three rows must still be there.
    EXPECT_THROW(dataSet.Delete(), EDatabaseError);
    EXPECT_EQ(dataSet.RecordCount(), 3);
}

TEST(DataSetSeams, InsertAndDeleteAreWrittenBack)
{
    RecordingDataSet dataSet;
    FillPeople(dataSet);
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(4);
    dataSet.Post();
    // The appended row is current after the post, so without this step the delete would take ID 4
    // instead of ID 1.
    dataSet.First();
    dataSet.Delete();
    ASSERT_EQ(dataSet.changes.size(), 2u);
    EXPECT_EQ(dataSet.changes[0].Kind, rckInsert);
    // A new row has no earlier values, so the old ID is Null.
    EXPECT_TRUE(dataSet.changes[0].OldValues[0].isNull());
    EXPECT_EQ(dataSet.changes[0].NewValues[0].toInt(), 4);
    EXPECT_TRUE(dataSet.changes[0].Assigned[0]);
    // The name was left alone, and the flag lets a writer tell a column that was not given from
    // one that was set.
    EXPECT_FALSE(dataSet.changes[0].Assigned[1]);
    EXPECT_EQ(dataSet.changes[1].Kind, rckDelete);
    EXPECT_EQ(dataSet.changes[1].OldValues[0].toInt(), 1);
    // Three rows, one added and one removed, make three again; the cursor has moved on to the row
    // after the deleted one.
    EXPECT_EQ(dataSet.RecordCount(), 3);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), 2);
}

// An edit hands the whole row over, its later columns read; a delete, written by the key, reads none,
// nor does a later read of every row read the deleted one.
TEST(DataSetSeams, AChangeReadsTheLaterColumnsOfNoOtherRow)
{
    // Each case starts on the row with ID 2 and lists the IDs whose name was fetched. The old name
    // is an invalid QVariant where the change was handed over without reading it.
    const struct {
        const char* name;
        TRowChangeKind kind;
        std::function<void(TDataSet&)> change;
        std::vector<int> rowsRead; // by ID
        QVariant oldName;
    } cases[] = {
        {"an edit", rckUpdate,
            [](TDataSet& rows) {
                rows.Edit();
                // The expected read is logged as ID 2 and not 20, so the name has to be fetched
                // while the store still holds the old ID.
                rows.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(20);
                rows.Post();
            },
            {2}, QStringLiteral("Name 2")},
        {"a delete", rckDelete, [](TDataSet& rows) { rows.Delete(); }, {}, QVariant()},
        {"a delete, then a sort by the later column", rckDelete,
            [](TDataSet& rows) {
                rows.Delete();
                // Sorting by name needs the names of the rows that remain, which are 1 and 3; the
                // deleted row must not be fetched with them.
                rows.SetSort(QStringLiteral("C_Name"));
            },
            {1, 3}, QVariant()},
        {"an insert", rckInsert,
            [](TDataSet& rows) {
                rows.Append();
                rows.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(4);
                rows.Post();
            },
            {}, QVariant()},
    };
    for (const auto& test : cases) {
        RecordingDataSet dataSet;
        std::vector<int> rowsRead;
        TDeferredColumns names;
        // Column 1 is not filled by the load. ReadRow returns the values for one row, while
        // ReadRows writes the values for several slots straight into the store.
        names.Columns = {1};
        // Logs the ID and not the slot, so that the expected lists can be read without knowing how
        // rows are placed.
        names.ReadRow = [&rowsRead](const TRowStore& rows, int slot) {
            rowsRead.push_back(rows.Integer(0, slot));
            return std::vector<QVariant> {QStringLiteral("Name %1").arg(rows.Integer(0, slot))};
        };
        names.ReadRows = [&rowsRead](TRowStore& rows, const std::vector<int>& wanted) {
            for (const int slot : wanted) {
                rowsRead.push_back(rows.Integer(0, slot));
                rows.SetText(1, slot, QStringLiteral("Name %1").arg(rows.Integer(0, slot)));
            }
        };
        dataSet.LoadRows(
            PeopleDefs(),
            [](TRowStore& rows) {
                // Sets the ID alone; the name is left to the two readers above.
                for (int id = 1; id <= 3; ++id)
                    rows.SetInteger(0, rows.AppendRow(), id);
            },
            names);
        // Makes ID 2 current, with a row on either side that must stay unread.
        dataSet.Next();
        test.change(dataSet);
        ASSERT_EQ(dataSet.changes.size(), 1u) << test.name;
        EXPECT_EQ(dataSet.changes[0].Kind, test.kind) << test.name;
        EXPECT_EQ(dataSet.changes[0].OldValues[1], test.oldName) << test.name;
        EXPECT_EQ(rowsRead, test.rowsRead) << test.name;
    }
}

// A fill that fails halfway leaves neither the old rows nor the new ones: the data set is closed
// and a bookmark from before is no longer valid. It must still accept a later load.
TEST(DataSetSeams, FailedFillLeavesTheDataSetClosed)
{
    TDataSet dataSet;
    FillPeople(dataSet);
    const TBookmark before = dataSet.GetBookmark();
    EXPECT_THROW(dataSet.LoadRows(PeopleDefs(),
                     [](TRowStore& rows) {
                         // One row is already in the store when the exception comes, so there is a
                         // partial result to throw away.
                         rows.AppendRow();
                         throw EDatabaseError(QStringLiteral("disk I/O error"));
                     }),
        EDatabaseError);
    EXPECT_FALSE(dataSet.Active());
    EXPECT_FALSE(dataSet.BookmarkValid(before));
    FillPeople(dataSet);
    EXPECT_EQ(dataSet.RecordCount(), 3);
}

TEST(DataSetSeams, RowsAddedCellByCellKeepEachValueInItsRow)
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    defs.Add(QStringLiteral("C_Note"), ftMemo);
    defs.Add(QStringLiteral("C_Unused"), ftString, 20);
    defs.Add(QStringLiteral("C_Done"), ftBoolean);
    TDataSet dataSet;
    // The note is Null before and after its only value, the unused column Null throughout.
    dataSet.LoadRows(defs, [](TRowStore& rows) {
        for (int id = 1; id <= 200; ++id) {
            // Within a row the columns may be added in any order, here the third before the first,
            // as long as each gets one entry before EndRow.
            rows.AddNull(2);
            rows.AddInteger(0, id);
            // The note has 129 Nulls before its one value and 70 after it, so a text stored
            // without regard to the earlier Nulls would turn up in the wrong row.
            if (id == 130)
                rows.AddText(1, QStringLiteral("only note"));
            else
                rows.AddNull(1);
            // Odd rows are Null and even rows true, so the first row has no value in this column
            // and the second gives it one.
            if (id % 2 == 0)
                rows.AddBoolean(3, true);
            else
                rows.AddNull(3);
            rows.EndRow();
        }
    });
    ASSERT_EQ(dataSet.RecordCount(), 200);
    TField& id = *dataSet.FieldByName(QStringLiteral("C_ID"));
    TField& note = *dataSet.FieldByName(QStringLiteral("C_Note"));
    TField& unused = *dataSet.FieldByName(QStringLiteral("C_Unused"));
    TField& done = *dataSet.FieldByName(QStringLiteral("C_Done"));
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        // The expected values follow from the ID, because it was given the row's number when the
        // rows were added.
        const int row = id.AsInteger();
        EXPECT_EQ(note.IsNull(), row != 130) << row;
        EXPECT_EQ(note.AsString(), row == 130 ? QStringLiteral("only note") : QString()) << row;
        EXPECT_TRUE(unused.IsNull()) << row;
        EXPECT_EQ(done.IsNull(), row % 2 != 0) << row;
    }
    // The columns are complete: a row inserted afterwards takes values like every other.
    dataSet.Append();
    // The field references were taken before the insert and are used on the new row, including the
    // column that had no value until now.
    id.SetAsInteger(201);
    unused.SetAsString(QStringLiteral("set later"));
    dataSet.Post();
    // Finds the row again by its ID, so the checks below read the posted row wherever it was
    // placed.
    EXPECT_TRUE(dataSet.Locate(QStringLiteral("C_ID"), 201));
    EXPECT_EQ(unused.AsString(), QStringLiteral("set later"));
    EXPECT_TRUE(note.IsNull());
}

TEST(DataSetSeams, ColumnsNullInEveryRowReadAsNullUntilAnEditGivesThemAValue)
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    defs.Add(QStringLiteral("C_Memo"), ftMemo);
    defs.Add(QStringLiteral("C_Picture"), ftBlob);
    TDataSet dataSet;
    dataSet.LoadRows(defs, [](TRowStore& rows) {
        for (int id = 1; id <= 100; ++id) {
            rows.AddInteger(0, id);
            rows.AddNull(1);
            rows.AddNull(2);
            rows.EndRow();
        }
    });
    TField& id = *dataSet.FieldByName(QStringLiteral("C_ID"));
    TField& memo = *dataSet.FieldByName(QStringLiteral("C_Memo"));
    TField& picture = *dataSet.FieldByName(QStringLiteral("C_Picture"));
    EXPECT_EQ(memo.AsString(), QString());
    // Null can be told from an empty text here: AsString gives an empty string for it, but Value
    // gives an invalid QVariant.
    EXPECT_FALSE(memo.Value().isValid());
    EXPECT_EQ(picture.AsBytes(), QByteArray());

    // A row in the middle takes the columns' first values; the rows around it stay Null.
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("C_ID"), 50));
    dataSet.Edit();
    memo.SetAsString(QStringLiteral("first memo"));
    // The escape ends after two digits because P is not a hexadecimal digit, so the literal is
    // four bytes long.
    picture.SetAsBytes(QByteArrayLiteral("\x89PNG"));
    dataSet.Post();
    EXPECT_EQ(memo.AsString(), QStringLiteral("first memo"));
    EXPECT_EQ(picture.AsBytes(), QByteArrayLiteral("\x89PNG"));
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        // Checks all 100 rows, since giving a column its first value must not shift that value to
        // a neighbour or make the other rows stop being Null.
        EXPECT_EQ(memo.IsNull(), id.AsInteger() != 50) << id.AsInteger();
        EXPECT_EQ(memo.AsString().isEmpty(), id.AsInteger() != 50) << id.AsInteger();
    }

    // Sorting, filtering and deleting read and clear the columns like any other.
    dataSet.SetSort(QStringLiteral("C_Memo DESC"));
    // In descending order the one memo comes before the Nulls, so ID 50 is first.
    dataSet.First();
    EXPECT_EQ(id.AsInteger(), 50);
    dataSet.SetFilter(QStringLiteral("C_Memo IS NOT NULL"));
    dataSet.SetFiltered(true);
    EXPECT_EQ(dataSet.RecordCount(), 1);
    // The filter leaves one row visible, and deleting it empties the view. With the filter off, 99
    // of the 100 rows remain.
    dataSet.Delete();
    EXPECT_EQ(dataSet.RecordCount(), 0);
    dataSet.SetFiltered(false);
    EXPECT_EQ(dataSet.RecordCount(), 99);
}

// EndRow is where a row is checked: each column must have gained exactly one entry. The first
// store lacks its name column; the second has two entries in it. The adding calls stand outside
// the expectation, so they must not throw themselves.
TEST(DataSetSeams, RowWithAColumnMissedOrAddedTwiceIsRefused)
{
    TRowStore missed(PeopleDefs());
    missed.AddInteger(0, 1);
    EXPECT_THROW(missed.EndRow(), EAssertionFailed);
    TRowStore twice(PeopleDefs());
    twice.AddInteger(0, 1);
    twice.AddNull(1);
    twice.AddNull(1);
    EXPECT_THROW(twice.EndRow(), EAssertionFailed);
}

// Data sets of every width in turn: one that is wider than all before it, and one after a wider one.
TEST(DataSetSeams, AnInsertIsWrittenBackWithNoOldValueInAnyColumn)
{
    // The order matters: 5 is wider than what came before, so a list of empty old values kept
    // between data sets would have to grow, and 1 then follows a wider one. This is also why the
    // size is checked as at least the width.
    for (const int width : {2, 5, 1}) {
        RecordingDataSet dataSet;
        for (int column = 0; column < width; ++column)
            dataSet.FieldDefs().Add(QStringLiteral("C_%1").arg(column), ftInteger);
        dataSet.CreateDataSet();
        dataSet.Append();
        // Only the last column gets a value. With a width of 5 that is column 4, and columns 0 to
        // 3 must count as unchanged.
        dataSet.Fields()[width - 1]->SetAsInteger(7);
        dataSet.Post();
        ASSERT_EQ(dataSet.changes.size(), 1u) << width;
        const std::vector<QVariant>& oldValues = dataSet.changes[0].OldValues;
        ASSERT_GE(oldValues.size(), static_cast<size_t>(width));
        for (int column = 0; column < width; ++column) {
            EXPECT_TRUE(oldValues[static_cast<size_t>(column)].isNull()) << width << " " << column;
            EXPECT_EQ(dataSet.changes[0].Changed(column), column == width - 1) << width << " " << column;
        }
    }
}

TEST(DataSetSeams, LargeColumnsOfOneTypeStartAtDifferentPlacesInAPageAndKeepTheirValues)
{
    // Enough rows that the arrays grow through several moves past the staggered size.
    constexpr int kRows = 50000;
    TFieldDefs defs;
    for (int c = 0; c < 4; ++c)
        defs.Add(QStringLiteral("C_Number%1").arg(c), ftInteger);
    for (int c = 0; c < 2; ++c)
        defs.Add(QStringLiteral("C_Text%1").arg(c), ftString, 20);
    TDataSet dataSet;
    // Keeps the address of the store handed to the callback. The checks below read its arrays
    // after LoadRows has returned, so they depend on the data set still holding that same store.
    const TRowStore* store = nullptr;
    dataSet.LoadRows(defs, [&store](TRowStore& rows) {
        store = &rows;
        for (int row = 0; row < kRows; ++row) {
            for (int c = 0; c < 4; ++c)
                rows.AddInteger(c, row * 4 + c);
            for (int c = 0; c < 2; ++c)
                rows.AddText(4 + c, QString::number(row * 2 + c));
            rows.EndRow();
        }
    });
    // One number column takes 50000 * 4 = 200000 bytes. If the limit were raised above that, the
    // arrays would no longer be large enough for this test, so it stops here.
    ASSERT_GE(kRows * sizeof(qint32), TRowStoreArena::kStaggeredBytes);

    // The distance of an array's start from the beginning of its 4096-byte page.
    const auto pageOffset = [](const void* array) { return reinterpret_cast<quintptr>(array) % 4096; };
    // A set drops equal entries, so a size of four means that no two number columns share an
    // offset.
    std::set<quintptr> integerOffsets;
    for (int c = 0; c < 4; ++c)
        integerOffsets.insert(pageOffset(store->ColumnAt(c).integers.data()));
    EXPECT_EQ(integerOffsets.size(), 4U);
    EXPECT_NE(pageOffset(store->ColumnAt(4).texts.data()), pageOffset(store->ColumnAt(5).texts.data()));

    int row = 0;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next(), ++row) {
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(dataSet.Fields()[c]->AsInteger(), row * 4 + c) << row;
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(dataSet.Fields()[4 + c]->AsString(), QString::number(row * 2 + c)) << row;
    }
    // Confirms that the walk reached all the rows, as the loop alone would also pass on an empty
    // data set.
    EXPECT_EQ(row, kRows);
}

namespace
{

// Where a column keeps its values, as a reader bound to it holds them.
const void* ValueArray(const TRowStore::Column& column)
{
    // There is no default branch, so a compiler that checks switches over enumerations can point
    // out a storage kind added later.
    switch (column.storage) {
    case TRowStore::Storage::Integer:
        return column.integers.data();
    case TRowStore::Storage::Real:
        return column.reals.data();
    case TRowStore::Storage::Boolean:
        return column.booleans.data();
    case TRowStore::Storage::Text:
        return column.texts.data();
    case TRowStore::Storage::Blob:
        return column.blobs.data();
    case TRowStore::Storage::Variant:
        return column.variants.data();
    }
    return nullptr;
}

// A reader bound to a store's arrays, as a data set's fields are, that binds again when the store
// says they changed.
class BoundReader
{
public:
    // Keeps a reference, so the store must outlive the reader. Binding at once means the first
    // check already has addresses to compare.
    explicit BoundReader(const TRowStore& store)
        : store_(store)
    {
        Bind();
    }

    // Whether every array is still where the reader was bound, after binding again if the store
    // counted a change.
    bool SeesTheArrays()
    {
        // Binding again depends on the store's count alone. If an array moves and the count stays
        // the same, the old address is kept and the comparison below returns false, which is the
        // failure the test looks for.
        if (store_.ArraysChanged() != arraysChanged_)
            Bind();
        for (int column = 0; column < store_.ColumnCount(); ++column) {
            const TRowStore::Column& values = store_.ColumnAt(column);
            // The address is not enough: a column can also go from keeping no entries to keeping
            // them, and a reader has to know that before it reads from the array.
            if (ValueArray(values) != arrays_[static_cast<size_t>(column)]
                || TRowStore::KeepsEntries(values) != keepsEntries_[static_cast<size_t>(column)])
                return false;
        }
        return true;
    }

private:
    // Replaces everything held before with the present count, addresses and entry flags, one of
    // each for every column, so that the index is the column number.
    void Bind()
    {
        arraysChanged_ = store_.ArraysChanged();
        arrays_.clear();
        keepsEntries_.clear();
        for (int column = 0; column < store_.ColumnCount(); ++column) {
            arrays_.push_back(ValueArray(store_.ColumnAt(column)));
            keepsEntries_.push_back(TRowStore::KeepsEntries(store_.ColumnAt(column)));
        }
    }

    const TRowStore& store_;
    // The store's count when the reader last bound itself; a different count means the addresses
    // below may be out of date.
    int arraysChanged_ = 0;
    std::vector<const void*> arrays_;
    std::vector<bool> keepsEntries_;
};

} // namespace

// Rows loaded into a store that a reader is bound to already: each move of an array as it grows is
// counted, for every kind of column, and so is a text or blob column taking its first value late.
TEST(DataSetSeams, ARowLoadedIntoABoundStoreCountsEveryMoveOfItsArrays)
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    defs.Add(QStringLiteral("C_Price"), ftFloat);
    defs.Add(QStringLiteral("C_Done"), ftBoolean);
    defs.Add(QStringLiteral("C_Name"), ftString, 20);
    defs.Add(QStringLiteral("C_Picture"), ftBlob);
    TRowStore store(defs);
    // The store already has a row when the reader binds, as when more rows are loaded into a data
    // set whose fields are in use.
    store.AppendRow();
    BoundReader reader(store);
    for (int row = 1; row <= 300; ++row) {
        store.AddInteger(0, row);
        store.AddFloat(1, row / 4.0);
        store.AddBoolean(2, row % 2 == 0);
        store.AddText(3, QString::number(row));
        // The picture column is Null up to row 99 and takes its first value at row 100. That is
        // the late change from no entries to entries, which has to be counted like a move.
        if (row >= 100)
            store.AddBytes(4, QByteArray::number(row));
        else
            store.AddNull(4);
        store.EndRow();
        // Checked after each row, so a move that was not counted is reported with the row that
        // caused it, before a later count could make the reader bind again and hide it.
        ASSERT_TRUE(reader.SeesTheArrays()) << row;
    }
    // Finishing the load may touch the arrays too, so the reader checks them once more afterwards.
    store.CompleteRows();
    EXPECT_TRUE(reader.SeesTheArrays());
}
