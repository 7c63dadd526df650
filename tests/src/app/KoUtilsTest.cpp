/*
 * Checks the names, pictures and text parsing of priorities 0 to 4, and the query by which the
 * main window reports that it is locked while minimized.
 */
#include "KoUtils.h"

#include "Exception.h"

#include <gtest/gtest.h>

namespace
{

TEST(PriorityUtils, NamesAndPicturesOfThePriorities)
{
    const std::tuple<int, const char*, int> rows[]
        = {{0, "Lowest", 79}, {1, "Low", 66}, {2, "Normal", -1}, {3, "High", 65}, {4, "Highest", 78}};
    for (const auto& [priority, name, image] : rows) {
        EXPECT_EQ(TPriorityUtils::GetPriorityName(priority), QLatin1String(name));
        EXPECT_EQ(TPriorityUtils::GetPriorityImageIndex(priority), image);
    }
    for (int outside : {-1, 5}) {
        EXPECT_THROW(TPriorityUtils::GetPriorityName(outside), EAssertionFailed);
        EXPECT_THROW(TPriorityUtils::GetPriorityImageIndex(outside), EAssertionFailed);
    }
}

TEST(PriorityUtils, ParsesImportedText)
{
    // A whole name matches in any letter case, but a name inside a longer text only as written:
    // "below" contains "low", not "Low", and gives 2. "Highest" also contains "High", yet must
    // give 4, not 3.
    const std::pair<const char*, int> rows[] = {
        {"Highest", 4},
        {"High", 3},
        {"Lowest", 0},
        {"Low", 1},
        {"Normal", 2},
        {"Urgent", 2},
        {"", 2},
        {"highest", 4}, // equals the name, letter case ignored
        {"Very Highest", 4},
        {"not so High", 3},
        {"below", 2}, // contains no English word as written
        {"LOWEST", 0},
    };
    for (const auto& [text, priority] : rows)
        EXPECT_EQ(TPriorityUtils::ParsePriority(QLatin1String(text)), priority) << text;
}

TEST(KoUtils, LockedWhileMinimizedIsTheLiveAnswerOfTheMainWindow)
{
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized()) << "no main window";
    bool locked = true;
    // Captures the variable by reference, so later changes show without setting the query again.
    TKoUtils::SetLockedWhileMinimizedQuery([&locked] { return locked; });
    EXPECT_TRUE(TKoUtils::IsLockedWhileMinimized());
    locked = false;
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized());
    // Set to true first, so that the final false can only come from the removed query.
    locked = true;
    TKoUtils::SetLockedWhileMinimizedQuery({});
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized());
}

} // namespace
