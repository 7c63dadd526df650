/*
 * Checks how a cursor over domain objects combines two filter parts, saves and restores its state,
 * finds matching rows, sorts and takes in new objects. The fixture inserts four rows through the
 * shared database test base and opens them as one data set. Setting the main filter empties the
 * sub-filter and, when the text is not blank, switches filtering on, so tests set the filter
 * first, then the sub-filter or the flag. States and bookmarks are saved as stacks, and each
 * restore needs an earlier save.
 */
#include "qrDomainDataSet.h"

#include "DatabaseError.h"
#include "DomainTestFile.h"
#include "qrDomainDataSetEx.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace morvallin::test
{

namespace
{

// The rows are Anna, Bert, Carl and Dora with values 1 to 4, and their IDs follow the same
// numbers, so tests can use either to name a row.
class qrDomainDataSetTest : public DomainTest
{
protected:
    void SetUp() override
    {
        DomainTest::SetUp();
        for (const auto& [name, value] : {std::pair {"Anna", 1}, {"Bert", 2}, {"Carl", 3}, {"Dora", 4}})
            InsertRow(QString::fromLatin1(name), value);
        dataSet_ = std::make_unique<TDomainDataSet>(OpenItems(), TTestItem::ClassType());
    }

    std::unique_ptr<TDomainDataSet> dataSet_;
};

// What a pushed and popped state covers.
struct TCursorState {
    QString filter;
    QString subFilter;
    bool filtered;
    TFilterOptions options;
    QString current;

    bool operator==(const TCursorState&) const = default;
};

void PrintTo(const TCursorState& s, std::ostream* os)
{
    *os << "filter '" << s.filter.toStdString() << "' sub '" << s.subFilter.toStdString() << "' filtered "
        << s.filtered << " options " << s.options.toInt() << " on " << s.current.toStdString();
}

// Reads the current object's name, so it needs a data set with a visible current row.
TCursorState stateOf(const TDomainDataSet& dataSet)
{
    return {dataSet.Filter(), dataSet.SubFilter(), dataSet.GetFiltered(), dataSet.GetFilterOptions(),
        dataSet.Current().GetName()};
}

// A cursor state to start from and the changes made between PushState and PopState.
struct TPushPopCase {
    const char* name;
    std::function<void(TDomainDataSet&)> arrange;
    std::function<void(TDomainDataSet&)> change;
};

// Runs one test body over several start states and changes, each named so that a failure shows
// which combination broke.
class PushPopTest : public qrDomainDataSetTest, public testing::WithParamInterface<TPushPopCase>
{
};

} // namespace

TEST_P(PushPopTest, PopStateRestoresFiltersFlagsOptionsAndRow)
{
    GetParam().arrange(*dataSet_);
    const TCursorState before = stateOf(*dataSet_);
    dataSet_->PushState();
    GetParam().change(*dataSet_);
    dataSet_->PopState();
    EXPECT_EQ(stateOf(*dataSet_), before);
    // The getters alone could agree while the underlying data set kept filtering by the changed
    // text, so its own filter is compared as well.
    EXPECT_EQ(dataSet_->DataSet().Filter(), TDomainDataSet::CombineFilters(before.filter, before.subFilter));
}

INSTANTIATE_TEST_SUITE_P(Cases, PushPopTest,
    testing::Values(TPushPopCase {"UnfilteredThenFiltered", [](TDomainDataSet& d) { d.LocateByID(3); },
                        [](TDomainDataSet& d) { d.SetFilter(QStringLiteral("C_Value = 1")); }},
        TPushPopCase {"FilteredThenUnfiltered",
            [](TDomainDataSet& d) {
                // The order matters: a later SetFilter would empty the sub-filter again. Rows 2
                // and 3 stay visible, and the cursor goes to 3.
                d.SetFilter(QStringLiteral("C_Value > 1"));
                d.SetSubFilter(QStringLiteral("C_Value < 4"));
                d.LocateByID(3);
            },
            [](TDomainDataSet& d) { d.SetFilter(QString()); }},
        TPushPopCase {"FilterTextKeptWhileSwitchedOff",
            [](TDomainDataSet& d) {
                d.SetFilter(QStringLiteral("C_Value >= 2"));
                // Has to follow SetFilter, which turns filtering on. Row 1 lies outside the filter
                // and can be current only because it is switched off.
                d.SetFiltered(false);
                d.LocateByID(1);
            },
            [](TDomainDataSet& d) {
                d.SetFilter(QStringLiteral("C_Value = 4"));
                d.SetFilterOptions(foCaseInsensitive | foNoPartialCompare);
            }},
        TPushPopCase {"SubFilterAndOptionsChanged",
            [](TDomainDataSet& d) {
                d.SetFilterOptions(foCaseInsensitive);
                d.SetFilter(QStringLiteral("C_Value <> 2"));
                // The filter leaves rows 1, 3 and 4, so going to the last and one back ends on 3.
                // The change then shows only Dora, which hides that row until the state is
                // restored.
                d.Last();
                d.Prior();
            },
            [](TDomainDataSet& d) {
                d.SetSubFilter(QStringLiteral("C_Name LIKE 'D%'"));
                d.SetFilterOptions({});
                d.First();
            }},
        TPushPopCase {"RowHiddenMeanwhile", [](TDomainDataSet& d) { d.LocateByID(2); },
            [](TDomainDataSet& d) {
                // The two parts contradict each other and leave no visible row, so restoring has
                // to find row 2 again from an empty set.
                d.SetFilter(QStringLiteral("C_Value = 2"));
                d.SetSubFilter(QStringLiteral("C_Value = 3"));
            }}),
    [](const testing::TestParamInfo<TPushPopCase>& info) { return info.param.name; });

TEST_F(qrDomainDataSetTest, PopStateWithoutPushIsABrokenContract)
{
    EXPECT_THROW(dataSet_->PopState(), EAssertionFailed);
}

TEST_F(qrDomainDataSetTest, TheTwoFilterPartsAreCombined)
{
    struct TCase {
        QString filter;
        QString subFilter;
        QString expected;
        int visibleRows;
    };
    // Each part is trimmed, and brackets are added only when both have text. A filter of nothing
    // but spaces counts as empty, so all four rows stay visible and filtering is off.
    const TCase cases[] = {
        {QStringLiteral("C_Value > 1"), QStringLiteral("C_Value < 4"),
            QStringLiteral("(C_Value > 1) AND (C_Value < 4)"), 2},
        {QStringLiteral("  C_Value = 1 "), QString(), QStringLiteral("C_Value = 1"), 1},
        {QString(), QStringLiteral(" C_Value = 3"), QStringLiteral("C_Value = 3"), 1},
        {QStringLiteral("   "), QString(), QString(), 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        dataSet_->SetFilter(c.filter);
        dataSet_->SetSubFilter(c.subFilter);
        EXPECT_EQ(dataSet_->DataSet().Filter(), c.expected);
        EXPECT_EQ(dataSet_->GetFiltered(), !c.expected.isEmpty());
        EXPECT_EQ(dataSet_->DataSet().RecordCount(), c.visibleRows);
    }
}

// Row 1 satisfies the new filter too, so the cursor stays on it although the set around it grows
// from one row to three.
TEST_F(qrDomainDataSetTest, SetFilterEmptiesTheSubFilterAndKeepsTheRow)
{
    dataSet_->SetSubFilter(QStringLiteral("C_Value = 1"));
    dataSet_->LocateByID(1);
    dataSet_->SetFilter(QStringLiteral("C_Value <= 3"));
    EXPECT_TRUE(dataSet_->SubFilter().isEmpty());
    EXPECT_EQ(dataSet_->Current().GetID(), 1);
}

// A text that cannot be parsed must be refused before the old filter is given up, so the single
// matching row is still the visible set.
TEST_F(qrDomainDataSetTest, AMalformedFilterKeepsTheFormerOne)
{
    dataSet_->SetFilter(QStringLiteral("C_Value = 2"));
    EXPECT_THROW(dataSet_->SetSubFilter(QStringLiteral("C_Value = = 3")), EDatabaseError);
    EXPECT_EQ(dataSet_->DataSet().Filter(), QStringLiteral("C_Value = 2"));
    EXPECT_EQ(dataSet_->DataSet().RecordCount(), 1);
}

// Setting the main filter normally empties the sub-filter. When the new text is refused this must
// not have happened yet, and a push and pop afterwards still has to return to the same state.
TEST_F(qrDomainDataSetTest, ARefusedFilterPartLeavesBothPartsAndTheSavedStatesWorking)
{
    const std::pair<const char*, std::function<void(TDomainDataSet&)>> refusals[] = {
        {"filter", [](TDomainDataSet& d) { d.SetFilter(QStringLiteral("C_Value = = 3")); }},
        {"sub-filter", [](TDomainDataSet& d) { d.SetSubFilter(QStringLiteral("C_Value = = 3")); }},
    };
    for (const auto& [part, refuse] : refusals) {
        SCOPED_TRACE(part);
        dataSet_->SetFilter(QStringLiteral("C_Value > 1"));
        dataSet_->SetSubFilter(QStringLiteral("C_Value < 4"));
        const TCursorState before = stateOf(*dataSet_);
        EXPECT_THROW(refuse(*dataSet_), EDatabaseError);
        EXPECT_EQ(stateOf(*dataSet_), before);
        dataSet_->PushState();
        dataSet_->SetFilter(QString());
        EXPECT_NO_THROW(dataSet_->PopState());
        EXPECT_EQ(stateOf(*dataSet_), before);
    }
}

TEST_F(qrDomainDataSetTest, LocateByID)
{
    EXPECT_FALSE(dataSet_->LocateByID(99));
    EXPECT_TRUE(dataSet_->LocateByID(3));
    EXPECT_EQ(dataSet_->Current().GetName(), QStringLiteral("Carl"));
    EXPECT_TRUE(dataSet_->IsCurrentID(3));

    // At an end of the cursor the current row's ID is not taken as current: the row is located.
    dataSet_->First();
    EXPECT_TRUE(dataSet_->Bof());
    EXPECT_FALSE(dataSet_->IsCurrentID(1));
    EXPECT_TRUE(dataSet_->LocateByID(1));
    // Locating the row also takes the cursor off the beginning, although the row itself is the
    // same.
    EXPECT_FALSE(dataSet_->Bof());
}

// Bookmarks come back in reverse order, row 4 before row 2. A restore uses up its bookmark even
// when the row is hidden, so the third call finds none and fails the assertion.
TEST_F(qrDomainDataSetTest, SavedBookmarksComeBackWhileTheirRowsAreThere)
{
    dataSet_->LocateByID(2);
    dataSet_->SaveBookmark();
    dataSet_->LocateByID(4);
    dataSet_->SaveBookmark();
    dataSet_->SetFilter(QStringLiteral("C_Value < 4"));
    dataSet_->First();
    dataSet_->RestoreBookmark(); // row 4 is filtered out: the cursor stays
    EXPECT_EQ(dataSet_->Current().GetID(), 1);
    dataSet_->RestoreBookmark();
    EXPECT_EQ(dataSet_->Current().GetID(), 2);
    EXPECT_THROW(dataSet_->RestoreBookmark(), EAssertionFailed);
}

// The search evaluates the filter text itself, so with filtering off it still finds rows 2 and 3
// as the first and last match, starting from row 4.
TEST_F(qrDomainDataSetTest, FindMatchUsesTheFilterWhetherOrNotFiltering)
{
    dataSet_->SetFilter(QStringLiteral("C_Value >= 2 AND C_Value <= 3"));
    dataSet_->SetFiltered(false);
    dataSet_->Last();
    ASSERT_TRUE(dataSet_->FindFirstMatch());
    EXPECT_EQ(dataSet_->Current().GetID(), 2);
    ASSERT_TRUE(dataSet_->FindLastMatch());
    EXPECT_EQ(dataSet_->Current().GetID(), 3);
    // This also switches filtering on again, so the search runs over a set without rows.
    dataSet_->SetFilter(QStringLiteral("C_Value = 9"));
    EXPECT_FALSE(dataSet_->FindFirstMatch());
}

// The search starts beside the current row and never reports that row itself. When nothing is
// found the cursor stays where it was, which is why endID equals the starting row in those cases.
TEST_F(qrDomainDataSetTest, FindNextAndPriorMatchWalkFromTheCurrentRow)
{
    enum TWay { Next, Prior };
    // A cursor can be on a row and at an end at once. First gives row 1 with Bof set, so a search
    // forward begins at row 2; with "C_Value <> 2" it therefore stops at 3.
    enum TStart { OnRow, AtBof, AtEof };
    struct TCase {
        const char* name;
        const char* filter;
        bool filtered;
        TStart start;
        int startID;
        TWay way;
        bool found;
        int endID;
    };
    // Rows: 1 Anna, 2 Bert, 3 Carl, 4 Dora (values equal the IDs).
    const TCase cases[] = {
        {"match after the cursor", "C_Value >= 3", false, OnRow, 1, Next, true, 3},
        {"the cursor's own match is passed", "C_Value >= 3", false, OnRow, 3, Next, true, 4},
        {"matches only before the cursor", "C_Value <= 2", false, OnRow, 3, Next, false, 3},
        {"no further match on the last row", "C_Value >= 3", false, OnRow, 4, Next, false, 4},
        {"typed twice walks to the second match", "C_Name LIKE '%a%'", false, OnRow, 1, Next, true, 3},
        {"at the beginning the first row is passed", "C_Value <> 2", false, AtBof, 1, Next, true, 3},
        {"past the end nothing follows", "C_Value >= 1", false, AtEof, 4, Next, false, 4},
        {"filtered set skips hidden rows", "C_Value <> 2", true, OnRow, 1, Next, true, 3},
        {"filtered set at its last row", "C_Value <> 2", true, OnRow, 4, Next, false, 4},
        {"prior match before the cursor", "C_Value <= 2", false, OnRow, 4, Prior, true, 2},
        {"no prior match", "C_Value >= 3", false, OnRow, 3, Prior, false, 3},
        {"past the end the last row is passed", "C_Value >= 1", false, AtEof, 4, Prior, true, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        dataSet_->SetFilter(QString::fromLatin1(c.filter));
        // Set after the filter, which would otherwise switch filtering on for the cases that want
        // it off.
        dataSet_->SetFiltered(c.filtered);
        if (c.start == AtBof)
            dataSet_->First();
        else if (c.start == AtEof) {
            // Last alone does not set Eof; the further step does, while row 4 remains the current
            // one.
            dataSet_->Last();
            dataSet_->Next();
        } else
            ASSERT_TRUE(dataSet_->LocateByID(c.startID));
        // Confirms the intended start, since a wrong one could still end on the expected row by
        // chance.
        ASSERT_EQ(dataSet_->Bof(), c.start == AtBof);
        ASSERT_EQ(dataSet_->Eof(), c.start == AtEof);
        const bool found = c.way == Next ? dataSet_->FindNextMatch() : dataSet_->FindPriorMatch();
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(dataSet_->Current().GetID(), c.endID);
    }
}

TEST_F(qrDomainDataSetTest, FindNextMatchOnAnEmptySetFindsNothing)
{
    dataSet_->SetFilter(QStringLiteral("C_Value > 9"));
    EXPECT_FALSE(dataSet_->FindNextMatch());
    EXPECT_FALSE(dataSet_->FindPriorMatch());
}

// Sorts in memory and skips the work when the requested order is already in place, comparing the
// texts without regard to letter case.
TEST_F(qrDomainDataSetTest, SortingOnTheClient)
{
    TDomainDataSetEx dataSet(OpenItems(), TTestItem::ClassType(), connection_);
    dataSet.SetSort(QStringLiteral("C_Value DESC"));
    dataSet.First();
    EXPECT_EQ(dataSet.Current().GetName(), QStringLiteral("Dora"));

    // The same text in another letter case does not sort again: a row posted in between keeps its place.
    dataSet.Last();
    // Anna is last in descending order with value 1. Raised to 10 she would move to the front if
    // the rows were sorted again, so finding her last shows that they were not.
    dataSet.Edit();
    dataSet.CurrentAs<TTestItem>().SetValue(10);
    dataSet.Post();
    dataSet.SetSort(QStringLiteral("c_value desc"));
    dataSet.Last();
    EXPECT_EQ(dataSet.Current().GetName(), QStringLiteral("Anna"));
    // A different order does sort: the values now run 2, 3, 4, 10, which puts Anna last for a new
    // reason.
    dataSet.SetSort(QStringLiteral("C_Value"));
    dataSet.Last();
    EXPECT_EQ(dataSet.Current().GetName(), QStringLiteral("Anna"));
}

// The extended data set accepts only disconnected sources, and an editable query stays tied to its
// connection.
TEST_F(qrDomainDataSetTest, AConnectedSourceIsRefused)
{
    const IDataSetSourcePtr connected
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Item"), TQueryKind::Editable);
    EXPECT_THROW(TDomainDataSetEx(connected, TTestItem::ClassType(), connection_), EAssertionFailed);
}

// Adding an object needs a new row, yet the caller must not notice any movement: the cursor is
// back on row 2 and no change handler of its object has run.
TEST_F(qrDomainDataSetTest, AppendObjectAddsARowAndKeepsTheCursor)
{
    TDomainDataSetEx dataSet(OpenItems(), TTestItem::ClassType(), connection_);
    dataSet.LocateByID(2);
    struct TCounter {
        void Changed() { ++runs; }
        int runs = 0;
    } counter;
    // Watches the object of row 2. Loading another row into it during the append would count as a
    // change of C_Name.
    dataSet.Current().AddFieldChangeHandler(QStringLiteral("C_Name"), {&counter, &TCounter::Changed});
    const TDomainPtr<TTestItem> item = TDomainObject::Create<TTestItem>(NullInteger);
    item->SetName(QStringLiteral("Emil"));
    item->SetValue(5);
    dataSet.AppendObject(*item);
    EXPECT_EQ(dataSet.DataSet().RecordCount(), 5);
    EXPECT_EQ(dataSet.Current().GetID(), 2);
    EXPECT_EQ(counter.runs, 0);
    EXPECT_EQ(CountRows(), 4); // the rows are not written back
    dataSet.Last();
    EXPECT_EQ(dataSet.Current().GetName(), QStringLiteral("Emil"));
}

} // namespace morvallin::test
