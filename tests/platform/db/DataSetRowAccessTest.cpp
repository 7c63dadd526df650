/*
 * Checks how a data set answers questions about its rows by position: their values, their
 * identities, a version number for the visible rows, and snapshots of them. Most tests load the
 * same table of six people into a fresh TDataSet, change it through public calls and compare what
 * the positions then report. The RowsVersion suite sends each listed change through two tests, one
 * for the version and one for a snapshot taken beforehand. The last test drives TRowView alone,
 * without a data set.
 */
#include "DataSetTestRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Reads column 0 through ValueAt instead of First and Next, so a caller can also check that the
// cursor stayed where it was.
std::vector<int> IdsByPosition(const TDataSet& dataSet)
{
    std::vector<int> ids;
    for (int index = 0; index < dataSet.RecordCount(); ++index)
        ids.push_back(dataSet.ValueAt(index, 0).toInt());
    return ids;
}

TEST(DataSetRowAccess, ReadsRowsInViewOrderWithoutMovingTheCursor)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // Record numbers count from 1, so this is the row with ID 3. The sort below moves it, and the
    // last check expects the cursor to be on it still.
    dataSet.SetRecNo(3);
    int scrolls = 0;
    dataSet.Events().AfterScroll = [&](TDataSet&) { ++scrolls; };
    dataSet.SetSort(QStringLiteral("C_ID DESC"));
    // Sorting may scroll by itself; counting restarts here so that the count covers the positional
    // reads alone.
    scrolls = 0;

    EXPECT_EQ(IdsByPosition(dataSet), (std::vector<int> {6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(dataSet.ValueAt(1, 1).toString(), QStringLiteral("O'Brien"));
    // Six rows have the indexes 0 to 5. Index 6 gives an invalid QVariant, not an exception, and
    // so does column 6.
    EXPECT_FALSE(dataSet.ValueAt(6, 0).isValid());
    EXPECT_FALSE(dataSet.ValueAt(0, 6).isValid());
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), 3);
}

TEST(DataSetRowAccess, TheRowBeingEditedShowsItsPendingValues)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // Record 2 is index 1 for ValueAt, which counts from 0.
    dataSet.SetRecNo(2);
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Robert"));
    EXPECT_EQ(dataSet.ValueAt(1, 1).toString(), QStringLiteral("Robert"));
    dataSet.Cancel();
    EXPECT_EQ(dataSet.ValueAt(1, 1).toString(), QStringLiteral("bob"));
}

// A text column Null in every row keeps no entries; the first text posted into it, by an insert or
// an edit, must be read back through the field, and a later post must not lose it.
TEST(DataSetRowAccess, TheFirstTextOfAnAllNullColumnReadsBackAfterPosting)
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    table.defs.Add(QStringLiteral("C_Note"), ftMemo);
    table.rows = {{1, QVariant()}, {2, QVariant()}};
    TDataSet dataSet;
    LoadTable(dataSet, table);
    TField& note = *dataSet.FieldByName(QStringLiteral("C_Note"));

    // The field was fetched while its column had no entries. The same reference must read the text
    // after the post, so it may not stay tied to the empty state.
    dataSet.Edit();
    note.SetAsString(QStringLiteral("edited"));
    dataSet.Post();
    EXPECT_EQ(note.AsString(), QStringLiteral("edited"));

    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(3);
    dataSet.Post();
    // The cursor is on the appended row, whose note was never set; the text of the first row must
    // not show through here.
    EXPECT_TRUE(note.IsNull());
    dataSet.First();
    EXPECT_EQ(note.AsString(), QStringLiteral("edited"));
}

// One change to a loaded data set and whether it must alter the version; the text names the case
// when a check fails.
struct VersionCase {
    const char* change;
    std::function<void(TDataSet&)> apply;
    bool versionChanges;
};

class RowsVersion : public testing::TestWithParam<VersionCase>
{
};

TEST_P(RowsVersion, ChangesExactlyWhenTheVisibleRowsDo)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // Taken after loading, because a load changes the version too, as the reload case expects.
    const quint64 before = dataSet.RowsVersion();
    GetParam().apply(dataSet);
    EXPECT_EQ(dataSet.RowsVersion() != before, GetParam().versionChanges) << GetParam().change;
}

TEST_P(RowsVersion, ASnapshotKeepsTheRowsItWasTakenOf)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // With the order reversed, the snapshot has to keep the sorted order and not merely the order
    // of loading.
    dataSet.SetSort(QStringLiteral("C_ID DESC"));
    const TRowsSnapshot snapshot = dataSet.VisibleRows();
    // The identities are copied out first, since after a delete, reload or close the data set can
    // no longer supply them.
    std::vector<quint64> ids;
    for (int index = 0; index < dataSet.RecordCount(); ++index)
        ids.push_back(dataSet.RowIdAt(index));

    GetParam().apply(dataSet);

    // Stops on a different count, because the loop below indexes the copied identities by the
    // snapshot's count.
    ASSERT_EQ(snapshot.Count(), static_cast<int>(ids.size())) << GetParam().change;
    for (int index = 0; index < snapshot.Count(); ++index)
        EXPECT_EQ(snapshot.RowIdAt(index), ids[static_cast<size_t>(index)]) << GetParam().change;
}

// The version stands for which rows are visible and in what order. Moving the cursor or posting a
// new name without a sort on that column alters neither, so those two cases expect the same
// version.
INSTANTIATE_TEST_SUITE_P(Changes, RowsVersion,
    testing::Values(VersionCase {"cursor move", [](TDataSet& d) { d.Last(); }, false},
        VersionCase {"posted edit",
            [](TDataSet& d) {
                d.Edit();
                d.Fields()[1]->SetAsString(QStringLiteral("x"));
                d.Post();
            },
            false},
        VersionCase {"posted insert",
            [](TDataSet& d) {
                d.Append();
                d.Fields()[0]->SetAsInteger(7);
                d.Post();
            },
            true},
        VersionCase {"delete", [](TDataSet& d) { d.Delete(); }, true},
        VersionCase {"sort", [](TDataSet& d) { d.SetSort(QStringLiteral("C_Name")); }, true},
        VersionCase {"filter",
            [](TDataSet& d) {
                d.SetFilter(QStringLiteral("C_Done = True"));
                d.SetFiltered(true);
            },
            true},
        VersionCase {"reload", [](TDataSet& d) { LoadTable(d, PeopleTable()); }, true},
        VersionCase {"reload of no rows", [](TDataSet& d) { d.LoadRows(d.FieldDefs(), {}); }, true},
        VersionCase {"close", [](TDataSet& d) { d.Close(); }, true}));

// An identity stays with its row through a sort. Bob starts at index 1; in the order 6, 5, 4, 3,
// 2, 1 he is at index 4, which is record 5. Zero means there is no row at a position, and -1 that
// no row has the identity.
TEST(DataSetRowAccess, RowIdentitiesFollowTheirRowsUntilAReload)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    const quint64 bobId = dataSet.RowIdAt(1);
    const TBookmark bob = dataSet.BookmarkAt(1);
    EXPECT_NE(bobId, 0U);
    EXPECT_EQ(dataSet.RowIdAt(6), 0U);

    dataSet.SetSort(QStringLiteral("C_ID DESC"));
    EXPECT_EQ(dataSet.IndexOfRowId(bobId), 4);
    dataSet.GotoBookmark(bob);
    EXPECT_EQ(dataSet.RecNo(), 5);

    dataSet.Delete();
    EXPECT_EQ(dataSet.IndexOfRowId(bobId), -1);

    const quint64 firstId = dataSet.RowIdAt(0);
    // The same rows are loaded again, yet an old identity must not match one of the new rows.
    LoadTable(dataSet, PeopleTable());
    EXPECT_EQ(dataSet.IndexOfRowId(firstId), -1);
}

// A closed or reloaded data set does not keep the room of the many rows it showed before, while a
// view reset to about as many rows as it had refills its list in place.
TEST(RowView, AResetKeepsTheRoomOfItsListOnlyWhileItFits)
{
    TRowView view;
    view.Reset(100000);
    view.Reset(0);
    EXPECT_LT(view.VisibleList()->capacity(), 1000U);

    view.Reset(500);
    // Just the address is kept, to show after the next reset that the list was refilled and not
    // replaced.
    const TRowView::SlotList* refilled = view.VisibleList().get();
    view.Reset(400);
    EXPECT_EQ(view.VisibleList().get(), refilled);
    EXPECT_EQ(view.VisibleCount(), 400);
    // After a reset each position shows the slot of the same number, so the last of 400 positions
    // shows slot 399.
    EXPECT_EQ(view.VisibleSlot(399), 399);
}

} // namespace
