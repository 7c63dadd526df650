/*
 * Tests how AssignLines and AssignColumns keep spans that overlap in time apart. Both take the
 * same spans and answer in input order, one entry per span. A table of small cases fixes exact
 * lines and column counts, and a generated set then tests AssignLines pair by pair.
 */
#include "SchedulerLayout.h"

#include <gtest/gtest.h>

namespace
{

using SchedulerLayout::Span;

TEST(SchedulerLayout, LinesAndColumns)
{
    struct Case {
        const char* name;
        std::vector<Span> spans;
        std::vector<int> lines;
        std::vector<int> columnCounts;
    };
    const Case cases[] = {
        {"apart", {{0, 60}, {60, 120}}, {0, 0}, {1, 1}},
        {"overlapping", {{0, 60}, {30, 90}}, {0, 1}, {2, 2}},
        {"chain shares the column count", {{0, 60}, {30, 90}, {70, 120}}, {0, 1, 0}, {2, 2, 2}},
        {"longer first at the same start", {{0, 30}, {0, 120}}, {1, 0}, {2, 2}},
        {"three at once", {{0, 60}, {0, 60}, {10, 20}}, {0, 1, 2}, {3, 3, 3}},
        {"zero length takes room", {{30, 30}, {30, 60}}, {1, 0}, {2, 2}},
        {"second group starts afresh", {{0, 60}, {30, 60}, {60, 90}}, {0, 1, 0}, {2, 2, 1}},
        {"lowest freed line first", {{0, 50}, {0, 40}, {0, 30}, {45, 60}}, {0, 1, 2, 1}, {3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SchedulerLayout::AssignLines(c.spans), c.lines) << c.name;
        const std::vector<SchedulerLayout::Column> columns = SchedulerLayout::AssignColumns(c.spans);
        // Stops here on a size mismatch, since the loop indexes columnCounts by the same i.
        ASSERT_EQ(columns.size(), c.spans.size()) << c.name;
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].count, c.columnCounts[i]) << c.name << " span " << i;
            EXPECT_LT(columns[i].index, columns[i].count) << c.name << " span " << i;
        }
    }
}

TEST(SchedulerLayout, OverlappingSpansNeverShareALine)
{
    std::vector<Span> spans;
    for (int i = 0; i < 200; ++i)
        spans.push_back({(i * 37) % 500, (i * 37) % 500 + 15 + (i * 13) % 90});
    const std::vector<int> lines = SchedulerLayout::AssignLines(spans);
    for (size_t a = 0; a < spans.size(); ++a) {
        for (size_t b = a + 1; b < spans.size(); ++b) {
            // Strict comparisons let a span start where another finishes without counting as
            // overlap.
            const bool overlap = spans[a].start < spans[b].finish && spans[b].start < spans[a].finish;
            if (overlap) {
                ASSERT_NE(lines[a], lines[b]) << a << " and " << b;
            }
        }
    }
}

} // namespace
