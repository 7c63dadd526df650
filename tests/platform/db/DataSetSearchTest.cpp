/*
 * Checks how a TDataSet finds, marks and orders rows: Locate and Lookup by field values, bookmarks
 * across changes, and SetSort over text, date-times and Nulls. The tests load a table into a fresh
 * data set, act on it, then read the result through the current row, RecNo or VisibleIds. Locate
 * moves to the row it finds, so in several tests the order of the calls matters. The expected
 * numbers rest on the rows of PeopleTable, whose C_ID runs from 1 to 6, or on a table built in the
 * test itself.
 */
#include "DataSetTestRows.h"
#include "DatabaseError.h"
#include "TextCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>

namespace
{

int CurrentId(TDataSet& dataSet)
{
    return dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger();
}

// One search and its outcome. Several fields are separated by semicolons, and values then holds a
// list with one value for each, in the same order. Ids start at 1, which leaves 0 free for a miss.
struct LocateCase {
    const char* fields;
    QVariant values;
    TLocateOptions options;
    int foundId; // 0: not found
};

// GoogleTest prints a failed case with this. It must stay in the namespace of LocateCase, because
// it is looked up by the argument's type; without it the case would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const LocateCase& c)
{
    return out << c.fields << " = " << c.values.toString().toStdString() << " options " << c.options.toInt();
}

class LocateOptions : public testing::TestWithParam<LocateCase>
{
};

// Starts on the last row, id 6, so a miss such as 42 must leave 6 current. "ANNA" without regard
// to case fits rows 1 and 6 and must give 1, which shows that the search runs from the top and not
// from the current row.
TEST_P(LocateOptions, FindsTheFirstMatchingRowOrStays)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    dataSet.Last();
    const bool found
        = dataSet.Locate(QString::fromLatin1(GetParam().fields), GetParam().values, GetParam().options);
    EXPECT_EQ(found, GetParam().foundId != 0);
    EXPECT_EQ(CurrentId(dataSet), found ? GetParam().foundId : 6);
    if (found) {
        EXPECT_FALSE(dataSet.Bof());
        EXPECT_FALSE(dataSet.Eof());
    }
}

const TLocateOptions noOptions;

// Row 1 is Anna, row 4 has a Null name and row 6 is anna. "An" misses without loPartialKey because
// the whole text must match, and an empty QVariant finds the Null. The text "3" is converted for
// the integer column, while "x" finds nothing and does not raise. For {10.5, false} row 1 has the
// amount but is done, so row 6 answers. Field names may differ in case and carry blanks, and a
// list of one value serves a single field.
INSTANTIATE_TEST_SUITE_P(Table, LocateOptions,
    testing::Values(LocateCase {"C_ID", 3, noOptions, 3},
        LocateCase {"C_ID", QStringLiteral("3"), noOptions, 3}, LocateCase {"C_ID", 42, noOptions, 0},
        LocateCase {"C_ID", QStringLiteral("x"), noOptions, 0},
        LocateCase {"C_Name", QStringLiteral("anna"), noOptions, 6},
        LocateCase {"C_Name", QStringLiteral("ANNA"), noOptions, 0},
        LocateCase {"C_Name", QStringLiteral("ANNA"), loCaseInsensitive, 1},
        LocateCase {"C_Name", QStringLiteral("émile"), loCaseInsensitive, 3},
        LocateCase {"C_Name", QStringLiteral("An"), noOptions, 0},
        LocateCase {"C_Name", QStringLiteral("An"), loPartialKey, 1},
        LocateCase {"C_Name", QStringLiteral("an"), loPartialKey, 6},
        LocateCase {"C_Name", QStringLiteral("AN"), loPartialKey | loCaseInsensitive, 1},
        LocateCase {"C_Name", QVariant(), noOptions, 4}, LocateCase {"C_Amount", 10.5, noOptions, 1},
        LocateCase {"C_Amount;C_Done", QVariantList {10.5, false}, noOptions, 6},
        LocateCase {"C_Done;C_Name", QVariantList {true, QStringLiteral("émile")}, loCaseInsensitive, 3},
        LocateCase {" c_name ; C_ID ", QVariantList {QStringLiteral("anna"), 1}, loCaseInsensitive, 1},
        LocateCase {"C_Start", 45001.25, noOptions, 5},
        LocateCase {"C_Done", QVariantList {true}, noOptions, 1}));

} // namespace

TEST(Locate, SearchesVisibleRowsOnlyAndRaisesForBadArguments)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // Leaves ids 3 to 6 visible. Id 1 cannot be found although it is loaded, and "anna", id 6, has
    // RecNo 4 because only visible rows are counted.
    dataSet.SetFilter(QStringLiteral("C_ID > 2"));
    dataSet.SetFiltered(true);
    EXPECT_FALSE(dataSet.Locate(QStringLiteral("C_ID"), 1));
    EXPECT_TRUE(dataSet.Locate(QStringLiteral("C_Name"), QStringLiteral("anna")));
    EXPECT_EQ(dataSet.RecNo(), 4);
    EXPECT_THROW(dataSet.Locate(QStringLiteral("C_Nope"), 1), EDatabaseError);
    // Two fields need a list of values; one plain value raises instead of being matched against
    // the first field alone.
    EXPECT_THROW(dataSet.Locate(QStringLiteral("C_ID;C_Name"), 1), EDatabaseError);
}

// "Zed" can be found only if the edit is posted before the rows are searched. The edited row is
// also the found one, so it is the state that shows the edit has ended.
TEST(Locate, PostsAPendingEditFirst)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Zed"));
    EXPECT_TRUE(dataSet.Locate(QStringLiteral("C_Name"), QStringLiteral("Zed")));
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_EQ(CurrentId(dataSet), 1);
}

// Rows inserted and deleted after a search by key: a deleted row keeps its key in the store, and a row
// inserted with a key already there lists where it was inserted, not where it was stored.
TEST(Locate, AnIntegerKeyFindsTheFirstVisibleLiveRowAfterInsertsAndDeletes)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    dataSet.SetSort(QStringLiteral("C_ID DESC"));
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("C_ID"), 5));
    EXPECT_EQ(dataSet.RecNo(), 2);

    // Insert places the new row before the current one, so going to the first row beforehand makes
    // it row 1. Post does not sort again: id 2 stays on top although the order is descending.
    const auto insertFirst = [&dataSet](int id, const QString& name) {
        dataSet.First();
        dataSet.Insert();
        dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(id);
        dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(name);
        dataSet.Post();
    };
    // Locate moves to the row it finds, and the Delete calls below depend on it: the first removes
    // Zoe, the second bob, both with id 2.
    const auto nameOfId = [&dataSet](int id) {
        return dataSet.Locate(QStringLiteral("C_ID"), id)
            ? dataSet.FieldByName(QStringLiteral("C_Name"))->AsString()
            : QStringLiteral("(none)");
    };
    insertFirst(2, QStringLiteral("Zoe"));
    EXPECT_EQ(nameOfId(2), QStringLiteral("Zoe"));
    EXPECT_EQ(dataSet.RecNo(), 1);
    dataSet.Delete();
    EXPECT_EQ(nameOfId(2), QStringLiteral("bob"));
    dataSet.Delete();
    EXPECT_EQ(nameOfId(2), QStringLiteral("(none)"));
    insertFirst(2, QStringLiteral("Yves"));
    EXPECT_EQ(nameOfId(2), QStringLiteral("Yves"));
    EXPECT_EQ(nameOfId(6), QStringLiteral("anna"));
    EXPECT_EQ(dataSet.RecNo(), 2);
}

// A search by key over more rows than the scan takes in one block: matches at the edges of blocks and in
// the tail, a key held twice far apart (the sort decides), a Null, a number beyond the column.
TEST(Locate, AnIntegerKeyIsFoundAnywhereInALongColumn)
{
    constexpr int kRows = 1000;
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger);
    table.defs.Add(QStringLiteral("C_Name"), ftString, 40);
    // Slot n holds id n + 1 and the name "row n", so key 257 must be found in slot 256. The two
    // slots overwritten next take ids 701 and 301 out of the table.
    for (int slot = 0; slot < kRows; ++slot)
        table.rows.push_back({slot + 1, QStringLiteral("row %1").arg(slot)});
    table.rows[700][0] = 11; // held by rows 10 and 700
    table.rows[300][0] = QVariant();
    TDataSet dataSet;
    LoadTable(dataSet, table);
    dataSet.SetSort(QStringLiteral("C_Name DESC")); // "row 700" lists before "row 10"

    // An empty name stands for a miss. Key 0 would match slot 300 if its Null were read as zero,
    // and 1e10 does not fit a 32-bit integer, so it must miss rather than be cut down to a stored
    // id.
    const std::vector<std::pair<QVariant, QString>> cases = {
        {1, QStringLiteral("row 0")},
        {256, QStringLiteral("row 255")},
        {257, QStringLiteral("row 256")},
        {769, QStringLiteral("row 768")},
        {1000, QStringLiteral("row 999")},
        {11, QStringLiteral("row 700")},
        {301, QString()},
        {0, QString()},
        {701, QString()},
        {1001, QString()},
        {1e10, QString()},
    };
    for (const auto& [key, name] : cases) {
        SCOPED_TRACE(key.toString().toStdString());
        const bool found = dataSet.Locate(QStringLiteral("C_ID"), key);
        EXPECT_EQ(found, !name.isEmpty());
        if (found) {
            EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->AsString(), name);
        }
    }
}

TEST(Lookup, AnswersWithoutMoving)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    dataSet.Next();
    int scrolls = 0;
    // Set only after the move to row 2, so the count must stay 0 through a hit with one result
    // field, a hit with two and a miss. Two result fields come back as a list in the order asked.
    dataSet.Events().AfterScroll = [&](TDataSet&) { ++scrolls; };
    EXPECT_EQ(dataSet.Lookup(QStringLiteral("C_ID"), 5, QStringLiteral("C_Name")).toString(),
        QStringLiteral("O'Brien"));
    const QVariant pair
        = dataSet.Lookup(QStringLiteral("C_Name"), QStringLiteral("bob"), QStringLiteral("C_ID;C_Amount"));
    EXPECT_EQ(pair.toList(), (QVariantList {2, -2.0}));
    EXPECT_TRUE(dataSet.Lookup(QStringLiteral("C_ID"), 99, QStringLiteral("C_Name")).isNull());
    EXPECT_EQ(CurrentId(dataSet), 2);
    EXPECT_EQ(scrolls, 0);
}

TEST(Bookmarks, SurviveFilterSortAndChangesToOtherRows)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("C_ID"), 3));
    const TBookmark third = dataSet.GetBookmark();
    dataSet.First();
    const TBookmark first = dataSet.GetBookmark();
    EXPECT_LT(dataSet.CompareBookmarks(first, third), 0);
    EXPECT_EQ(dataSet.CompareBookmarks(third, third), 0);

    dataSet.SetSort(QStringLiteral("C_ID DESC"));
    EXPECT_GT(dataSet.CompareBookmarks(first, third), 0) << "bookmarks compare in the present order";
    dataSet.GotoBookmark(third);
    EXPECT_EQ(CurrentId(dataSet), 3);

    // Row 3 is done, so the filter hides it. Its bookmark is refused only while the row is hidden
    // and holds again once the filter is off.
    dataSet.SetFilter(QStringLiteral("C_Done = False"));
    dataSet.SetFiltered(true);
    EXPECT_FALSE(dataSet.BookmarkValid(third)) << "a filtered-out row cannot be gone to";
    EXPECT_THROW(dataSet.GotoBookmark(third), EDatabaseError);
    dataSet.SetFiltered(false);
    EXPECT_TRUE(dataSet.BookmarkValid(third));

    // Removes a row that stood before the marked one and adds one at the end. In loaded order the
    // ids are then 1, 3, 4, 5, 6, 7, so the bookmark must lead to RecNo 2 and not to the old place
    // 3.
    dataSet.Locate(QStringLiteral("C_ID"), 2);
    dataSet.Delete();
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(7);
    dataSet.Post();
    dataSet.SetSort(QString());
    dataSet.GotoBookmark(third);
    EXPECT_EQ(CurrentId(dataSet), 3);
    EXPECT_EQ(dataSet.RecNo(), 2);
}

TEST(Bookmarks, DeletedRowReloadedRowsAndOtherDataSetsAreInvalid)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    dataSet.Next();
    const TBookmark second = dataSet.GetBookmark();
    dataSet.Delete();
    EXPECT_FALSE(dataSet.BookmarkValid(second));

    const TBookmark now = dataSet.GetBookmark();
    EXPECT_TRUE(dataSet.BookmarkValid(now));
    // The other data set holds the same rows, and so does the reload below. The bookmark must fail
    // in both, so it has to be tied to one load of one data set and not to a row's place or
    // content.
    TDataSet other;
    LoadTable(other, PeopleTable());
    EXPECT_FALSE(other.BookmarkValid(now));
    LoadTable(dataSet, PeopleTable());
    EXPECT_FALSE(dataSet.BookmarkValid(now));
    EXPECT_FALSE(dataSet.BookmarkValid(TBookmark()));
    EXPECT_FALSE(dataSet.BookmarkValid(QStringLiteral("garbage")));
    EXPECT_EQ(dataSet.CompareBookmarks(TBookmark(), TBookmark()), 0);
    EXPECT_LT(dataSet.CompareBookmarks(TBookmark(), dataSet.GetBookmark()), 0);

    dataSet.Insert();
    EXPECT_TRUE(dataSet.GetBookmark().isEmpty()) << "a row being inserted has no bookmark yet";
}

TEST(Sort, IsStableWithNullsFirstAndKeepsTheCurrentRow)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("C_ID"), 5));
    dataSet.SetSort(QStringLiteral("C_Name"));
    EXPECT_EQ(CurrentId(dataSet), 5);
    EXPECT_EQ(dataSet.RecNo(), 6);
    // "Anna" and "anna" are equal and keep their loaded order.
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {4, 1, 6, 2, 3, 5}));
    dataSet.SetSort(QStringLiteral("C_Amount DESC, C_ID DESC"));
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {3, 6, 1, 4, 2, 5}));
    // True comes before False in ascending order: row 1 is done and row 6 is not, yet 1 is listed
    // first. Keywords and field names are read without regard to case, and a name may stand in
    // brackets.
    dataSet.SetSort(QStringLiteral("c_done asc, [C_Name] DESC"));
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {5, 3, 1, 2, 6, 4}));
    dataSet.SetSort(QString());
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {1, 2, 3, 4, 5, 6}));
}

// A load shows the rows as loaded without arranging them; rows added and removed before any order
// keep their places through sorts and filters that come and go.
TEST(Sort, RowsChangedBeforeAnyOrderKeepTheirPlacesThroughSortsAndFilters)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    dataSet.Last();
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(7);
    dataSet.Post();
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("C_ID"), 2));
    dataSet.Delete();
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("C_ID"), 4));
    dataSet.Insert();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(8);
    dataSet.Post();
    // Id 7 was appended, 2 deleted and 8 inserted before 4. The ids alone do not give this order,
    // so its return after a sort shows that the places were kept.
    const std::vector<int> asChanged {1, 3, 8, 4, 5, 6, 7};
    ASSERT_EQ(VisibleIds(dataSet), asChanged);

    dataSet.SetSort(QStringLiteral("C_ID DESC"));
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {8, 7, 6, 5, 4, 3, 1}));
    dataSet.SetSort(QString());
    EXPECT_EQ(VisibleIds(dataSet), asChanged);
    dataSet.SetFilter(QStringLiteral("C_ID > 3"));
    dataSet.SetFiltered(true);
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {8, 4, 5, 6, 7}));
    dataSet.SetFiltered(false);
    EXPECT_EQ(VisibleIds(dataSet), asChanged);
}

TEST(Sort, StableOverManyEqualKeys)
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger);
    table.defs.Add(QStringLiteral("C_Group"), ftString, 10);
    const QString groups[]
        = {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B")};
    // id * 7 % 4 runs 0, 3, 2, 1, so ids 0 to 3 get b, B, a, A, and so on. Each letter has 100
    // rows in mixed case; if case broke ties, the ids within a group would not keep rising.
    for (int id = 0; id < 200; ++id)
        table.rows.push_back({id, groups[(id * 7) % 4]});
    TDataSet dataSet;
    LoadTable(dataSet, table);
    dataSet.SetSort(QStringLiteral("C_Group"));
    int previousId = -1;
    QString previousGroup;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        const QString group = dataSet.FieldByName(QStringLiteral("C_Group"))->AsString().toLower();
        const int id = dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger();
        if (group == previousGroup)
            EXPECT_GT(id, previousId) << "rows of one key stay in loaded order";
        else
            EXPECT_LT(previousGroup, group);
        previousGroup = group;
        previousId = id;
    }
}

// The sort works out each text's letters once; the order must stay the one of TTextCompare::Compare,
// ties included, over accents, case, shared beginnings, letters beyond the basic plane and Nulls.
TEST(Sort, TextOrdersAsTheTextRuleDoes)
{
    // U+1D49C takes two UTF-16 units, D835 DC9C, so it lies below U+E000 by unit but above it by
    // code point. The two Nulls and the spellings of Emil make ties, which must keep their loaded
    // order.
    const QStringList names {QStringLiteral("Emma"), QStringLiteral("\u00c9mile"), QStringLiteral("emil"),
        QStringLiteral("EMIL"), QStringLiteral("Emil"), QString(), QStringLiteral("Em"),
        QStringLiteral("\U0001D49C b"), QStringLiteral("\U0001D49C a"), QStringLiteral("\uFB01x"),
        QStringLiteral("zoe"), QStringLiteral("\u00e9mile"), QString(), QStringLiteral("Zo\u00eb"),
        QStringLiteral("\uE000")};
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger);
    table.defs.Add(QStringLiteral("C_Name"), ftString, 20);
    for (int id = 0; id < names.size(); ++id)
        table.rows.push_back({id, names[id].isNull() ? QVariant() : QVariant(names[id])});
    TDataSet dataSet;
    LoadTable(dataSet, table);

    for (const bool descending : {false, true}) {
        std::vector<int> expected(static_cast<size_t>(names.size()));
        std::iota(expected.begin(), expected.end(), 0);
        // When only a is Null, int(nullB) - int(nullA) is -1 and puts it first; two Nulls give 0.
        // Descending tests order > 0 rather than reversing the list, since that would also turn
        // round equal rows.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const bool nullA = names[a].isNull();
            const bool nullB = names[b].isNull();
            const int order
                = nullA || nullB ? int(nullB) - int(nullA) : TTextCompare::Compare(names[a], names[b]);
            return descending ? order > 0 : order < 0;
        });
        dataSet.SetSort(descending ? QStringLiteral("C_Name DESC") : QStringLiteral("C_Name"));
        EXPECT_EQ(VisibleIds(dataSet), expected) << (descending ? "descending" : "ascending");
    }
}

// Before 1899-12-30 a stored time of day follows the minus sign (-36522.375 is 1 Jan 1800 09:00), so the
// raw numbers of one such day run backwards: the sort orders the moments themselves.
TEST(Sort, DateTimesOrderAsTimeRunsOnBothSidesOfTheNullDate)
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger);
    table.defs.Add(QStringLiteral("C_Start"), ftDateTime);
    // In the order of time: 1 Jan 1800 00:00, 09:00, 23:59; 2 Jan 1800 12:00; 29 Dec 1899 00:00, 23:00;
    // 30 Dec 1899 00:00, 06:00.
    const std::vector<double> inTimeOrder {
        -36522.0, -36522.375, -36522.0 - 1439.0 / 1440, -36521.5, -1.0, -1.0 - 23.0 / 24, 0.0, 0.25};
    // Each moment is loaded out of order with its index as the id, so the sorted ids must read 0
    // to 7. By raw number, ids 0, 1, 2 would come out as 2, 1, 0.
    for (const int id : {5, 2, 7, 0, 3, 6, 1, 4})
        table.rows.push_back({id, inTimeOrder[static_cast<size_t>(id)]});
    TDataSet dataSet;
    LoadTable(dataSet, table);

    dataSet.SetSort(QStringLiteral("C_Start"));
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7}));
    dataSet.SetSort(QStringLiteral("C_Start DESC"));
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {7, 6, 5, 4, 3, 2, 1, 0}));
}

// Null comes before every moment; a damaged number (NaN, far beyond any day) sorts with the null date
// 3000000, as no date, and values of one key keep their loaded order, also below another key.
TEST(Sort, DateTimesPutNullFirstAndADamagedValueWithNoDate)
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger);
    table.defs.Add(QStringLiteral("C_Start"), ftDateTime);
    const QVariant null;
    // 30 Dec 1899 06:00, Null, damaged, 1 Jan 1800 09:00, no date, Null, damaged, 1 Jan 1800 00:00.
    const std::vector<QVariant> starts {
        0.25, null, 1e300, -36522.375, 3000000.0, null, std::numeric_limits<double>::quiet_NaN(), -36522.0};
    // NaN is neither less than, equal to nor greater than any number, so compared as it is it
    // would break the consistent order a sort needs. Sharing one key with 1e300 and 3000000 avoids
    // that.
    for (int id = 0; id < static_cast<int>(starts.size()); ++id)
        table.rows.push_back({id, starts[static_cast<size_t>(id)]});
    TDataSet dataSet;
    LoadTable(dataSet, table);

    // In the first case ids 1 and 5 are Null, 7 and 3 are midnight and 09:00 of one day, and 2, 4,
    // 6 share the last key. Descending turns the keys round but not the rows within a key; only
    // C_ID DESC does that.
    const struct {
        const char* sort;
        std::vector<int> ids;
    } cases[] = {
        {"C_Start", {1, 5, 7, 3, 0, 2, 4, 6}},
        {"C_Start DESC", {2, 4, 6, 0, 3, 7, 1, 5}},
        {"C_Start, C_ID DESC", {5, 1, 7, 3, 0, 6, 4, 2}},
    };
    for (const auto& c : cases) {
        dataSet.SetSort(QString::fromLatin1(c.sort));
        EXPECT_EQ(VisibleIds(dataSet), c.ids) << c.sort;
    }
}

TEST(Sort, BadTextIsRefusedAndTheOrderStays)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    dataSet.SetSort(QStringLiteral("C_ID DESC"));
    // The message must quote the whole sort text and name the part that was not understood. FAIL
    // reports a missing exception and leaves the test.
    try {
        dataSet.SetSort(QStringLiteral("C_ID UP"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Sort \"C_ID UP\": 'UP' is not ASC or DESC"));
    }
    try {
        dataSet.SetSort(QStringLiteral("C_Nope"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Sort \"C_Nope\": Field 'C_Nope' not found"));
    }
    EXPECT_THROW(dataSet.SetSort(QStringLiteral("C_ID,")), EDatabaseError);
    EXPECT_EQ(dataSet.Sort(), QStringLiteral("C_ID DESC"));
    EXPECT_EQ(VisibleIds(dataSet).front(), 6);
}
