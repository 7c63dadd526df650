#include "SchedulerLayout.h"

#include <queue>

#include <algorithm>
#include <functional>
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
    // The spans come by their starts, so a line once free stays free for every later span until it takes
    // one: the lowest free line is taken from a heap instead of testing every line, as a day of thousands
    // of events would.
    using TBusyLine = std::pair<SchedulerMinutes, int>; // where the line's last span ends, the line
    std::priority_queue<TBusyLine, std::vector<TBusyLine>, std::greater<>> busy;
    std::priority_queue<int, std::vector<int>, std::greater<>> free;
    int lineCount = 0;
    for (const size_t i : ByStartLongestFirst(spans)) {
        while (!busy.empty() && busy.top().first <= spans[i].start) {
            free.push(busy.top().second);
            busy.pop();
        }
        int line = lineCount;
        if (!free.empty()) {
            line = free.top();
            free.pop();
        } else {
            ++lineCount;
        }
        busy.emplace(EffectiveFinish(spans[i]), line);
        lines[i] = line;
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
