/*
 * Pins down where a data set's cursor stands after a move, and what MoveBy, RecNo, Bof and Eof
 * then answer. The parameterised test loads a table of numbered rows, runs one case's moves and
 * compares the four results; a separate test follows the cursor through deletions. The cases show
 * that Eof is more than standing on the last row: an exact move there leaves it false, while Last
 * or a move that runs past the end sets it.
 */
#include "DataSetTestRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

TestTable Rows(int count)
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger);
    // Ids start at 1, so in a freshly loaded table C_ID equals RecNo.
    for (int id = 1; id <= count; ++id)
        table.rows.push_back({id});
    return table;
}

struct CursorCase {
    const char* name;
    int rows;
    std::function<int(TDataSet&)> moves; // answers what MoveBy answered, or 0
    // Signed count of rows really crossed, which may be less than asked: MoveBy(5) from row 1 of 3
    // answers 2, and MoveBy(-7) from row 3 answers -2. WalkToEof puts its number of Next calls
    // here.
    int moved;
    // Counts from 1; an empty data set answers 0.
    int recNo;
    bool bof;
    bool eof;
};

// GoogleTest prints the parameter of a case through this operator; without it the struct would
// show as raw bytes.
std::ostream& operator<<(std::ostream& out, const CursorCase& c)
{
    return out << c.name;
}

class Cursor : public testing::TestWithParam<CursorCase>
{
};

TEST_P(Cursor, PositionAndEnds)
{
    TDataSet dataSet;
    LoadTable(dataSet, Rows(GetParam().rows));
    // The moves run inside this check, so it must stay ahead of the position checks below.
    EXPECT_EQ(GetParam().moves(dataSet), GetParam().moved);
    EXPECT_EQ(dataSet.RecNo(), GetParam().recNo);
    EXPECT_EQ(dataSet.Bof(), GetParam().bof);
    EXPECT_EQ(dataSet.Eof(), GetParam().eof);
}

INSTANTIATE_TEST_SUITE_P(Moves, Cursor,
    testing::Values(CursorCase {"Opened", 3, [](TDataSet&) { return 0; }, 0, 1, true, false},
        CursorCase {"OpenedEmpty", 0, [](TDataSet&) { return 0; }, 0, 0, true, true},
        CursorCase {"NextOfEmpty", 0, [](TDataSet& d) { return d.MoveBy(1); }, 0, 0, true, true},
        CursorCase {"Next", 3, [](TDataSet& d) { return d.MoveBy(1); }, 1, 2, false, false},
        CursorCase {"NextOfSingleRow", 1, [](TDataSet& d) { return d.MoveBy(1); }, 0, 1, false, true},
        CursorCase {"PriorAtFirst", 3, [](TDataSet& d) { return d.MoveBy(-1); }, 0, 1, true, false},
        CursorCase {"Last", 3,
            [](TDataSet& d) {
                d.Last();
                return 0;
            },
            0, 3, false, true},
        CursorCase {"LastThenPrior", 3,
            [](TDataSet& d) {
                d.Last();
                return d.MoveBy(-1);
            },
            -1, 2, false, false},
        CursorCase {"PastTheEnd", 3, [](TDataSet& d) { return d.MoveBy(5); }, 2, 3, false, true},
        CursorCase {"PastTheStart", 3,
            [](TDataSet& d) {
                d.Last();
                return d.MoveBy(-7);
            },
            -2, 1, true, false},
        CursorCase {"ExactlyToLast", 3, [](TDataSet& d) { return d.MoveBy(2); }, 2, 3, false, false},
        CursorCase {"SetRecNo", 3,
            [](TDataSet& d) {
                d.SetRecNo(3);
                return 0;
            },
            0, 3, false, false},
        CursorCase {"WalkToEof", 3,
            [](TDataSet& d) {
                // Three rows take three steps: two reach rows 2 and 3, and the third finds no
                // further row and sets Eof with RecNo still 3.
                int steps = 0;
                while (!d.Eof()) {
                    d.Next();
                    ++steps;
                }
                return steps;
            },
            3, 3, false, true}));

} // namespace

TEST(Cursor, DeleteMovesToTheNextRowOrTheNewLast)
{
    TDataSet dataSet;
    LoadTable(dataSet, Rows(3));
    // From id 2, the first delete lands on 3. Deleting 3, then the last row, falls back to 1, and
    // deleting 1 leaves no row, where both ends are true and the field reads null.
    dataSet.Next();
    dataSet.Delete();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), 3);
    dataSet.Delete();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), 1);
    dataSet.Delete();
    EXPECT_TRUE(dataSet.IsEmpty());
    EXPECT_TRUE(dataSet.Bof());
    EXPECT_TRUE(dataSet.Eof());
    EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("C_ID"))->IsNull());
}
