#include "SchedulerLayout.h"

#include <algorithm>
#include <numeric>

namespace SchedulerLayout
{

namespace
{

// Spans of no length still take room where they start.
SchedulerMinutes EffectiveFinish(const Span& span)
{
    return std::max(span.finish, span.start + 1);
}

std::vector<size_t> ByStartLongestFirst(const std::vector<Span>& spans)
{
    std::vector<size_t> order(spans.size());
    std::iota(order.begin(), order.end(), size_t {0});
    std::stable_sort(order.begin(), order.end(), [&spans](size_t a, size_t b) {
        if (spans[a].start != spans[b].start)
            return spans[a].start < spans[b].start;
        return EffectiveFinish(spans[a]) > EffectiveFinish(spans[b]);
    });
    return order;
}

} // namespace

std::vector<int> AssignLines(const std::vector<Span>& spans)
{
    std::vector<int> lines(spans.size(), 0);
    std::vector<SchedulerMinutes> lineFreeFrom; // per line: where its last span ends
    for (const size_t i : ByStartLongestFirst(spans)) {
        size_t line = 0;
        while (line < lineFreeFrom.size() && lineFreeFrom[line] > spans[i].start)
            ++line;
        if (line == lineFreeFrom.size())
            lineFreeFrom.push_back(0);
        lineFreeFrom[line] = EffectiveFinish(spans[i]);
        lines[i] = static_cast<int>(line);
    }
    return lines;
}

std::vector<Column> AssignColumns(const std::vector<Span>& spans)
{
    std::vector<Column> columns(spans.size());
    const std::vector<size_t> order = ByStartLongestFirst(spans);
    const std::vector<int> lines = AssignLines(spans);
    // A group ends where no span of it reaches the next start.
    size_t groupBegin = 0;
    SchedulerMinutes groupFinish = 0;
    int groupColumns = 0;
    auto closeGroup = [&](size_t end) {
        for (size_t k = groupBegin; k < end; ++k)
            columns[order[k]].count = groupColumns;
    };
    for (size_t k = 0; k < order.size(); ++k) {
        const Span& span = spans[order[k]];
        if (k > groupBegin && span.start >= groupFinish) {
            closeGroup(k);
            groupBegin = k;
            groupColumns = 0;
        }
        if (k == groupBegin)
            groupFinish = EffectiveFinish(span);
        groupFinish = std::max(groupFinish, EffectiveFinish(span));
        columns[order[k]].index = lines[order[k]];
        groupColumns = std::max(groupColumns, lines[order[k]] + 1);
    }
    closeGroup(order.size());
    return columns;
}

} // namespace SchedulerLayout
