/*
 * Runs filter texts over a small table of people, checking which ids remain and that bad texts are
 * refused with a position and a reason. Accepted texts are tried both by filtering and by the find
 * calls; bad ones are given to a set that already has a filter. Text and switch are separate
 * throughout: an open set checks the text in SetFilter, but hides rows only while SetFiltered is
 * on. Later tests cover nesting depth, a record handler added to the text, text set before the
 * rows arrive, and an edited row that no longer matches.
 */
#include "DataSetFilter.h"

#include "DataSetTestRows.h"
#include "DatabaseError.h"

#include <gtest/gtest.h>

namespace
{

struct FilterCase {
    const char* filter;
    // Expected C_ID values in row order, since the vectors are compared element by element.
    std::vector<int> ids;
};

std::ostream& operator<<(std::ostream& out, const FilterCase& c)
{
    return out << c.filter;
}

class FilterGrammar : public testing::TestWithParam<FilterCase>
{
};

TEST_P(FilterGrammar, SelectsTheRows)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // Some filters hold letters beyond ASCII, such as É, so the bytes have to be decoded as UTF-8.
    dataSet.SetFilter(QString::fromUtf8(GetParam().filter));
    dataSet.SetFiltered(true);
    EXPECT_EQ(VisibleIds(dataSet), GetParam().ids);
    EXPECT_EQ(dataSet.RecordCount(), static_cast<int>(GetParam().ids.size()));

    // FindFirst and FindNext test row by row what filtering selects in one pass.
    dataSet.SetFiltered(false);
    std::vector<int> found;
    // When no row matches, FindFirst answers false and found stays empty, as for C_Done = 1.
    for (bool more = dataSet.FindFirst(); more; more = dataSet.FindNext())
        found.push_back(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger());
    EXPECT_EQ(found, GetParam().ids);
}

// A comparison with a null field is plainly false, and NOT then turns it true: row 5 has no
// amount, so it is missing from C_Amount <> 10.5 but present in NOT C_Amount = 10.5. True counts
// as -1, so C_Done = 1 selects nothing. Empty text is not null: C_Note = '' finds row 6, and LIKE
// '%' takes row 6 but leaves out row 4. Case is ignored but accents are not, so 'e%' misses the
// name that 'É%' finds. In LIKE, brackets make a wildcard literal, as in '%[%]%' for a percent
// sign.
INSTANTIATE_TEST_SUITE_P(Expressions, FilterGrammar,
    testing::Values(
        // comparison operators on integers and floats, exponent and sign
        FilterCase {"C_ID = 3", {3}}, FilterCase {"C_ID <> 3", {1, 2, 4, 5, 6}},
        FilterCase {"C_ID < 3", {1, 2}}, FilterCase {"C_ID > 4", {5, 6}}, FilterCase {"C_ID <= 2", {1, 2}},
        FilterCase {"C_ID >= 5", {5, 6}}, FilterCase {"C_Amount = 1E3", {3}},
        FilterCase {"C_Amount = 1.0e+3", {3}}, FilterCase {"C_Amount < -1", {2}},
        FilterCase {"C_Amount > -2.5e0", {1, 2, 3, 4, 6}}, FilterCase {"C_Amount = .5e1", {}},
        FilterCase {"C_Amount <= 10.5", {1, 2, 4, 6}}, FilterCase {"C_Amount >= 10.5", {1, 3, 6}},
        // Null: compares false, IS NULL and = NULL alike
        FilterCase {"C_Name IS NULL", {4}}, FilterCase {"C_Name = NULL", {4}},
        FilterCase {"C_Name is not null", {1, 2, 3, 5, 6}}, FilterCase {"C_Name <> NULL", {1, 2, 3, 5, 6}},
        FilterCase {"C_Amount <> 10.5", {2, 3, 4}}, FilterCase {"NOT C_Amount = 10.5", {2, 3, 4, 5}},
        // Booleans: True/False and -1/0
        FilterCase {"C_Done = True", {1, 3}}, FilterCase {"C_Done = -1", {1, 3}},
        FilterCase {"C_Done = FALSE", {2, 4, 6}}, FilterCase {"C_Done = 0", {2, 4, 6}},
        FilterCase {"C_Done = 1", {}},
        // text ignores case, also beyond ASCII; doubled quotes
        FilterCase {"C_Name = 'ANNA'", {1, 6}}, FilterCase {"C_Name = 'émile'", {3}},
        FilterCase {"C_Name = 'o''brien'", {5}}, FilterCase {"C_Name > 'b'", {2, 3, 5}},
        FilterCase {"C_Name < 'Bob'", {1, 6}}, FilterCase {"C_Note = ''", {6}},
        // dates
        FilterCase {"C_Start = #2023-03-15 12:00:00#", {1}},
        FilterCase {"C_Start >= #2023-03-16#", {2, 5, 6}},
        FilterCase {"C_Start < #2023-03-16 06:00:00#", {1, 2, 4}}, FilterCase {"C_Start = '2023-03-16'", {2}},
        // LIKE: % * _ sets, negated sets, ranges and bracket escapes
        FilterCase {"C_Name LIKE 'a%'", {1, 6}}, FilterCase {"C_Name LIKE '*B*'", {2, 5}},
        FilterCase {"C_Name like '_nna'", {1, 6}}, FilterCase {"C_Name LIKE '[ab]%'", {1, 2, 6}},
        FilterCase {"C_Name LIKE '[!ab]%'", {3, 5}}, FilterCase {"C_Name LIKE '[a-c]o%'", {2}},
        FilterCase {"C_Note LIKE '%[%]%'", {1}}, FilterCase {"C_Note LIKE '%[_]%'", {2}},
        FilterCase {"C_Note LIKE '%[*]'", {3}}, FilterCase {"C_Note LIKE '[[]x]'", {5}},
        FilterCase {"C_Note LIKE '%'", {1, 2, 3, 5, 6}}, FilterCase {"C_Name LIKE 'É%'", {3}},
        FilterCase {"C_Name LIKE 'e%'", {}},
        // AND binds tighter than OR; NOT; parentheses, nested OR inside AND
        FilterCase {"C_ID = 1 OR C_ID = 2 AND C_Done = True", {1}},
        FilterCase {"(C_ID = 1 OR C_ID = 2) AND C_Done = False", {2}},
        FilterCase {"C_Done = False AND (C_ID = 2 OR (C_Name LIKE 'a%' OR C_Name IS NULL))", {2, 4, 6}},
        FilterCase {"NOT (C_ID < 3 OR C_ID > 4)", {3, 4}}, FilterCase {"NOT NOT C_ID = 2", {2}},
        FilterCase {"  c_id=2  or  [C_ID]  =  3 ", {2, 3}}, FilterCase {"(((C_ID = 6)))", {6}},
        FilterCase {"C_ID > 1 AND C_ID < 6 AND C_Done = True", {3}}, FilterCase {"C_ID = '2'", {2}},
        FilterCase {"C_Name = 5", {}}));

struct MalformedCase {
    const char* filter;
    // Positions count from 1, and an error at the end points one past it: "C_ID =" has 6
    // characters and reports position 7.
    const char* message; // the whole text of the error
};

std::ostream& operator<<(std::ostream& out, const MalformedCase& c)
{
    return out << c.filter;
}

class MalformedFilter : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedFilter, IsRefusedWithAClearMessageAndTheOldFilterStays)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // A filter is in force beforehand, so that the checks at the end can tell whether a refusal
    // disturbed the text or the one visible row.
    dataSet.SetFilter(QStringLiteral("C_ID = 1"));
    dataSet.SetFiltered(true);
    try {
        dataSet.SetFilter(QString::fromUtf8(GetParam().filter));
        // FAIL leaves the test at once, so a text accepted by mistake is not checked further.
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().message));
    }
    EXPECT_EQ(dataSet.Filter(), QStringLiteral("C_ID = 1"));
    EXPECT_EQ(VisibleIds(dataSet), std::vector<int> {1});
}

// Something left open is reported where it opens, not where the text ends: in "C_Name = 'abc" that
// is the quote at position 10. A bad number is quoted only up to the character that spoils it, so
// 12abc appears as '12a'. An error of type points at the part that does not fit: at LIKE for a
// field that is not text, at the value for 'x' against an integer field.
INSTANTIATE_TEST_SUITE_P(Errors, MalformedFilter,
    testing::Values(MalformedCase {"C_ID =", "Filter \"C_ID =\", position 7: a value expected after '='"},
        MalformedCase {"C_ID", "Filter \"C_ID\", position 5: a comparison expected after 'C_ID'"},
        MalformedCase {"C_Nope = 1", "Filter \"C_Nope = 1\", position 1: Field 'C_Nope' not found"},
        MalformedCase {"(C_ID = 1", "Filter \"(C_ID = 1\", position 1: '(' is not closed"},
        MalformedCase {"C_ID = 1)", "Filter \"C_ID = 1)\", position 9: unexpected ')'"},
        MalformedCase {
            "C_ID = 1 AND", "Filter \"C_ID = 1 AND\", position 13: a condition expected at the end"},
        MalformedCase {"C_ID = 1 C_ID = 2", "Filter \"C_ID = 1 C_ID = 2\", position 10: unexpected 'C_ID'"},
        MalformedCase {"C_Name = 'abc", "Filter \"C_Name = 'abc\", position 10: text not closed by a quote"},
        MalformedCase {"C_Start = #2023-02-30#",
            "Filter \"C_Start = #2023-02-30#\", position 11: '2023-02-30' is not a date as yyyy-mm-dd "
            "hh:nn:ss"},
        MalformedCase {
            "C_Start = #2023-02-01", "Filter \"C_Start = #2023-02-01\", position 11: date not closed by '#'"},
        MalformedCase {"C_ID LIKE '1%'",
            "Filter \"C_ID LIKE '1%'\", position 6: LIKE needs a text field, and 'C_ID' is not one"},
        MalformedCase {
            "C_Name LIKE 5", "Filter \"C_Name LIKE 5\", position 13: a quoted pattern expected after LIKE"},
        MalformedCase {"C_Name LIKE '[ab'",
            "Filter \"C_Name LIKE '[ab'\", position 13: Invalid pattern string '[ab': a '[' is not closed"},
        MalformedCase {"C_ID < NULL", "Filter \"C_ID < NULL\", position 8: only = and <> compare with NULL"},
        MalformedCase {"C_ID IS 5", "Filter \"C_ID IS 5\", position 9: NULL expected after IS"},
        MalformedCase {
            "C_ID = 'x'", "Filter \"C_ID = 'x'\", position 8: 'x' is not a valid value for field 'C_ID'"},
        MalformedCase {"C_ID = 1e", "Filter \"C_ID = 1e\", position 8: '1e' is not a number"},
        MalformedCase {"C_ID = 12abc", "Filter \"C_ID = 12abc\", position 8: '12a' is not a number"},
        MalformedCase {"C_ID ! 1", "Filter \"C_ID ! 1\", position 6: unexpected character '!'"},
        MalformedCase {"[C_ID = 1", "Filter \"[C_ID = 1\", position 1: field name not closed by ']'"},
        MalformedCase {"C_ID = AND", "Filter \"C_ID = AND\", position 8: a value expected after '='"},
        MalformedCase {"()", "Filter \"()\", position 2: a field name expected instead of ')'"}));

} // namespace

TEST(Filter, NestingIsBoundedWherePastInputsCrashedTheParser)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // The limit itself is still accepted; one level more is refused.
    const int deepest = TFilterExpression::MaxNesting;
    struct TCase {
        QString Prefix;
        QString Suffix;
        int Depth;
        bool Accepted;
    };
    // Brackets and NOT share one count. Each repeat of "NOT (" adds two levels, so deepest / 2 + 1
    // repeats go past the limit: were it 100, 51 repeats would make 102 levels. The 18000 brackets
    // are never closed, yet the error expected is the one for depth, so the parser has to stop at
    // the limit before it misses a ')'.
    const TCase cases[] = {
        {QStringLiteral("("), QStringLiteral(")"), deepest, true},
        {QStringLiteral("NOT "), QString(), deepest, true},
        {QStringLiteral("("), QStringLiteral(")"), deepest + 1, false},
        {QStringLiteral("NOT "), QString(), deepest + 1, false},
        {QStringLiteral("NOT ("), QStringLiteral(")"), deepest / 2 + 1, false},
        {QStringLiteral("("), QString(), 18000, false}, // once a stack overflow
        {QStringLiteral("NOT "), QString(), 48000, false},
    };
    for (const TCase& c : cases) {
        const QString filter
            = c.Prefix.repeated(c.Depth) + QStringLiteral("C_ID = 1") + c.Suffix.repeated(c.Depth);
        if (c.Accepted) {
            EXPECT_NO_THROW(dataSet.SetFilter(filter)) << c.Depth;
            continue;
        }
        try {
            dataSet.SetFilter(filter);
            // ADD_FAILURE, unlike FAIL, lets the remaining cases run.
            ADD_FAILURE() << "nesting " << c.Depth << " was accepted";
        } catch (const EDatabaseError& e) {
            // Only the end is compared and printed, because refusals quote the filter text first,
            // and the longest one here has 48000 * 4 + 8 = 192008 characters.
            EXPECT_TRUE(e.Message().endsWith(TDBErrorText::FilterTooDeep(deepest)))
                << e.Message().right(80).toStdString();
        }
    }
}

TEST(Filter, FilteredOffShowsAllAndOnFilterRecordAddsToTheText)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    dataSet.SetFilter(QStringLiteral("C_Done = False"));
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {1, 2, 3, 4, 5, 6}));
    dataSet.SetFiltered(true);
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {2, 4, 6}));
    // A row has to pass both the text and this handler: the text leaves 2, 4 and 6, and the
    // handler drops 4. Once the text is cleared the handler works alone and hides just row 4.
    dataSet.SetOnFilterRecord([](TDataSet& ds, bool& accept) {
        accept = ds.FieldByName(QStringLiteral("C_ID"))->AsInteger() != 4;
    });
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {2, 6}));
    dataSet.SetFilter(QString());
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {1, 2, 3, 5, 6}));
    // Switching filtering off suspends the handler as well, so all 6 rows count again.
    dataSet.SetFiltered(false);
    EXPECT_EQ(dataSet.RecordCount(), 6);
}

TEST(Filter, TextGivenWhileClosedIsBoundWhenRowsArrive)
{
    TDataSet dataSet;
    dataSet.SetFilter(QStringLiteral("C_Name LIKE 'a%'"));
    dataSet.SetFiltered(true);
    LoadTable(dataSet, PeopleTable());
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {1, 6}));

    TDataSet broken;
    // A closed set has no fields to look the name up in, so the unknown field passes here. The
    // error comes with the rows instead, and loading must then leave the set closed.
    broken.SetFilter(QStringLiteral("C_Missing = 1"));
    EXPECT_THROW(LoadTable(broken, PeopleTable()), EDatabaseError);
    EXPECT_FALSE(broken.Active());
}

TEST(Filter, FindFirstAndItsKinUseTheTextWhetherFilteredOrNot)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // Rows 1, 3 and 6 match, so the finds pass over 2, 4 and 5, while RecordCount stays at 6
    // because nothing is hidden.
    dataSet.SetFilter(QStringLiteral("C_Done = True OR C_ID = 6"));
    ASSERT_FALSE(dataSet.Filtered());
    const auto id = [&] { return dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(); };
    EXPECT_TRUE(dataSet.FindLast());
    EXPECT_EQ(id(), 6);
    EXPECT_TRUE(dataSet.FindPrior());
    EXPECT_EQ(id(), 3);
    EXPECT_TRUE(dataSet.FindFirst());
    EXPECT_EQ(id(), 1);
    EXPECT_TRUE(dataSet.FindNext());
    EXPECT_EQ(id(), 3);
    EXPECT_TRUE(dataSet.FindNext());
    EXPECT_EQ(id(), 6);
    // A find without a match leaves the cursor where it was: on 6 here, and again below for a text
    // that fits no row.
    EXPECT_FALSE(dataSet.FindNext());
    EXPECT_EQ(id(), 6);
    EXPECT_EQ(dataSet.RecordCount(), 6);

    dataSet.SetFilter(QStringLiteral("C_ID = 99"));
    EXPECT_FALSE(dataSet.FindFirst());
    EXPECT_EQ(id(), 6);
}

TEST(Filter, PostedRowKeepsItsPlaceUntilTheFilterIsAppliedAgain)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    // Rows 1 and 3 match, and the edit below is made on row 1. Once posted as False it no longer
    // fits, yet it stays current and counted, so the user's row does not vanish under the cursor.
    // Switching filtering off and on tests the rows again and leaves 3 alone.
    dataSet.SetFilter(QStringLiteral("C_Done = True"));
    dataSet.SetFiltered(true);
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_Done"))->SetAsBoolean(false);
    dataSet.Post();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), 1);
    EXPECT_EQ(dataSet.RecordCount(), 2);
    dataSet.SetFiltered(false);
    dataSet.SetFiltered(true);
    EXPECT_EQ(VisibleIds(dataSet), std::vector<int> {3});
}
