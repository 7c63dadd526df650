/*
 * Keeps a set of whole days as a map from the first day of each run to its last. Add merges runs
 * and Remove cuts them so that no two overlap or touch, and the look-ups depend on this: the
 * latest run starting by a day is the one candidate to hold it. MissingIn returns the gaps within
 * a span, and PiecesNearestFirst cuts spans into pieces ordered by their distance from a focus.
 * TLoadedDaysIn copies the state of one span into flags and passes other days on to the live set.
 */
#include "page/KoCxSchedulerStorageDays.h"

#include "qrUtils.h"

#include <QDate>

#include <algorithm>

int TDaySpan::DistanceTo(const TDaySpan& other) const
{
    // The distance is a difference of day numbers, so neighbours are 1 apart, not 0: 1..3 and 4..6
    // give 4 - 3 = 1.
    if (other.Last < First)
        return First - other.Last;
    if (Last < other.First)
        return other.First - Last;
    return 0;
}

bool TLoadedDays::Contains(int day) const
{
    return Covers({day, day});
}

bool TLoadedDays::Covers(const TDaySpan& span) const
{
    // Since runs never touch, a fully loaded span lies within a single run. With 1..5 and 8..9
    // loaded, 4..8 finds 1..5, which ends too early.
    const auto latest = LatestStartingBy(span.First);
    return latest != spans_.end() && latest->second >= span.Last;
}

bool TLoadedDays::Touches(const TDaySpan& span) const
{
    // The search starts from the span's last day: the latest run starting by then also ends
    // latest, so if it stops short of span.First, no earlier run reaches it.
    const auto latest = LatestStartingBy(span.Last);
    return latest != spans_.end() && latest->second >= span.First;
}

// A reversed span gets no flags instead of a huge size. The set is held by reference and must
// outlive this object; later changes to it show only for days outside the span.
TLoadedDaysIn::TLoadedDaysIn(const TLoadedDays& loaded, const TDaySpan& span)
    : loaded_(loaded)
    , span_(span)
    , inSpan_(static_cast<size_t>(std::max(span.DayCount(), 0)), false)
{
    for (const TDaySpan& spanLoaded : loaded.Spans()) {
        for (int day = std::max(spanLoaded.First, span.First); day <= std::min(spanLoaded.Last, span.Last);
             ++day)
            inSpan_[static_cast<size_t>(day - span.First)] = true;
    }
}

bool TLoadedDaysIn::Contains(int day) const
{
    return span_.Contains(day) ? inSpan_[static_cast<size_t>(day - span_.First)] : loaded_.Contains(day);
}

std::map<int, int>::const_iterator TLoadedDays::LatestStartingBy(int day) const
{
    const auto after = spans_.upper_bound(day);
    return after == spans_.begin() ? spans_.end() : std::prev(after);
}

void TLoadedDays::Add(const TDaySpan& span)
{
    int first = span.First;
    int last = span.Last;
    // Spans that overlap or touch the new one join it.
    auto it = spans_.upper_bound(first);
    // The run before joins even if it ends the day before: adding 6..7 to 1..5 tests 5 >= 5 and
    // gives 1..7.
    if (it != spans_.begin() && std::prev(it)->second >= first - 1)
        --it;
    while (it != spans_.end() && it->first <= last + 1) {
        first = std::min(first, it->first);
        last = std::max(last, it->second);
        it = spans_.erase(it);
    }
    spans_.emplace(first, last);
}

void TLoadedDays::Remove(const TDaySpan& span)
{
    // The step back is unconditional, so the first run may end before the span; the loop skips it.
    auto it = spans_.upper_bound(span.First);
    if (it != spans_.begin())
        --it;
    std::vector<TDaySpan> kept;
    while (it != spans_.end() && it->first <= span.Last) {
        if (it->second < span.First) {
            ++it;
            continue;
        }
        // A run can leave a piece on both sides: removing 4..6 from 1..10 keeps 1..3 and 7..10.
        if (it->first < span.First)
            kept.push_back({it->first, span.First - 1});
        if (it->second > span.Last)
            kept.push_back({span.Last + 1, it->second});
        it = spans_.erase(it);
    }
    for (const TDaySpan& piece : kept)
        spans_.emplace(piece.First, piece.Last);
}

std::vector<TDaySpan> TLoadedDays::MissingIn(const TDaySpan& span) const
{
    std::vector<TDaySpan> missing;
    // The first day not yet accounted for. With 3..4 and 8..9 loaded, asking for 1..10 gives 1..2,
    // 5..7 and 10..10.
    int day = span.First;
    auto it = spans_.upper_bound(day);
    if (it != spans_.begin() && std::prev(it)->second >= day)
        --it;
    for (; it != spans_.end() && it->first <= span.Last && day <= span.Last; ++it) {
        if (it->first > day)
            missing.push_back({day, it->first - 1});
        day = std::max(day, it->second + 1);
    }
    if (day <= span.Last)
        missing.push_back({day, span.Last});
    return missing;
}

std::vector<TDaySpan> TLoadedDays::Spans() const
{
    std::vector<TDaySpan> spans;
    for (const auto& [first, last] : spans_)
        spans.push_back({first, last});
    return spans;
}

int TLoadedDays::DayCount() const
{
    int days = 0;
    for (const auto& [first, last] : spans_)
        days += last - first + 1;
    return days;
}

std::vector<TDaySpan> PiecesNearestFirst(const std::vector<TDaySpan>& spans, const TDaySpan& focus)
{
    std::vector<TDaySpan> pieces;
    for (const TDaySpan& span : spans) {
        for (int day = span.First; day <= span.Last;) {
            const QDate date = TDateUtils::ToQDate(day);
            int end = std::min(
                span.Last, static_cast<int>(TDateUtils::LastDayOfMonth(date.year(), date.month())));
            // For 28 January to 10 February with focus on 3 to 5 February, the cuts give 28-31
            // January, then 1-2, 3-5 and 6-10 February. Sorted, 3-5 comes first, then 1-2 and
            // 6-10, both at distance 1, then January at distance 3.
            if (day < focus.First)
                end = std::min(end, focus.First - 1);
            else if (day <= focus.Last)
                end = std::min(end, focus.Last);
            pieces.push_back({day, end});
            day = end + 1;
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(),
        [&focus](const TDaySpan& a, const TDaySpan& b) { return a.DistanceTo(focus) < b.DistanceTo(focus); });
    return pieces;
}
