/*
 * Checks static diary helpers that need neither a form nor a data file. The icon helpers turn text
 * into a kind and fill a combo box, sharing the numbers 0 to 11. The date range helpers pack a
 * range kind, a year, or a year with its month into one int and unpack it again.
 */
#include "diary/DiaryUtils.h"

#include "Exception.h"
#include "diary/DiaryDateRanges.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

TEST(DiaryUtils, IconKindsAreRecognisedByTheirNamesOrTheirEnglishWords)
{
    // Case matters for some words only: "SUNNY" gives 3 like "Sunny", but "fine" gives 0 while
    // "Fine day" gives 3. "partly Cloudy skies" counts as plain cloudy, 1, and empty or unknown
    // text gives 0.
    const struct {
        const char* text;
        int kind;
    } cases[] = {
        {"", 0},
        {"Partly Cloudy", 2},
        {"partly cloudy", 2},
        {"Cloudy, Partly", 2},
        {"Cloudy", 1},
        {"cloudy", 1},
        {"Mostly Cloudy", 1},
        {"partly Cloudy skies", 1},
        {"Sunny", 3},
        {"SUNNY", 3},
        {"Fine day", 3},
        {"fine", 0},
        {"Rainy", 4},
        {"Rain showers", 4},
        {"Snowstorm", 5},
        {"Happy", 6},
        {"Sad", 7},
        {"Doubt", 8},
        {"Sigh", 9},
        {"Idea", 10},
        {"Lovely", 11},
        {"windy", 0},
        {"?", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(TDiaryUtils::GetIconKindFromText(QString::fromLatin1(c.text))), c.kind)
            << c.text;
}

TEST(DiaryUtils, TheListHoldsTheTwelveKindsInOrderWithoutTellingOfTheChange)
{
    QComboBox items;
    items.addItem(QStringLiteral("old"));
    int changes = 0;
    // Connected after "old" is added, because the first item of an empty combo box already changes
    // the current index.
    QObject::connect(&items, &QComboBox::currentIndexChanged, [&changes] { ++changes; });
    TDiaryUtils::FillIconKinds(&items);
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(items.count(), 12);
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_EQ(items.itemData(kind).toInt(), kind);
    EXPECT_EQ(items.itemText(3), QStringLiteral("Sunny"));
    EXPECT_EQ(items.itemText(11), QStringLiteral("Love"));
    // 12 is one past the last kind and -1 one before the first.
    EXPECT_THROW(TDiaryUtils::GetIconKindName(static_cast<TDiaryIconKind>(12)), EAssertionFailed);
    EXPECT_THROW(TDiaryUtils::GetIconKindName(static_cast<TDiaryIconKind>(-1)), EAssertionFailed);
}

TEST(DiaryDateRanges, NodeDataCarryKindsYearsAndMonths)
{
    const int march = TDiaryDateRanges::MonthNodeData(2031, 3);
    EXPECT_FALSE(TDiaryDateRanges::IsKindNode(march));
    EXPECT_EQ(TDiaryDateRanges::YearOf(march), 2031);
    EXPECT_EQ(TDiaryDateRanges::MonthOf(march), 3);
    // A year node reads back month 0, which no real month uses.
    EXPECT_EQ(TDiaryDateRanges::MonthOf(TDiaryDateRanges::YearNodeData(2031)), 0);
    const int today = TDiaryDateRanges::KindNodeData(ddrkToday);
    EXPECT_TRUE(TDiaryDateRanges::IsKindNode(today));
    EXPECT_EQ(TDiaryDateRanges::KindOf(today), ddrkToday);
    EXPECT_EQ(TDiaryDateRanges::TextOf(today), QStringLiteral("Today"));
    EXPECT_EQ(TDiaryDateRanges::TextOf(TDiaryDateRanges::YearNodeData(2031)), QStringLiteral("2031"));
    EXPECT_THROW(TDiaryDateRanges::KindNodeData(ddrkNone), EAssertionFailed);
    // A plain number such as 7 is no kind node, so callers ask IsKindNode before KindOf.
    EXPECT_THROW(TDiaryDateRanges::KindOf(7), EAssertionFailed);
}

} // namespace
} // namespace morvallin::test
