#pragma once

#include <map>
#include <vector>

// A span of whole day numbers (days since 1899-12-30), both ends included.
struct TDaySpan {
    int First = 0;
    int Last = 0;

    bool Contains(int day) const { return First <= day && day <= Last; }
    int DayCount() const { return Last - First + 1; }
    // Days between the spans; 0 when they share a day.
    int DistanceTo(const TDaySpan& other) const;

    friend bool operator==(const TDaySpan&, const TDaySpan&) = default;
};

// The days the scheduler bridge has loaded: spans that neither overlap nor touch, in order.
class TLoadedDays
{
public:
    bool Contains(int day) const;
    // Whether every day of the span is loaded.
    bool Covers(const TDaySpan& span) const;
    // Whether some day of the span is loaded.
    bool Touches(const TDaySpan& span) const;
    void Add(const TDaySpan& span);
    void Remove(const TDaySpan& span);
    // The spans of the days of span that are not loaded, in order.
    std::vector<TDaySpan> MissingIn(const TDaySpan& span) const;
    std::vector<TDaySpan> Spans() const;
    // How many days are loaded.
    int DayCount() const;

private:
    // The span that starts on the day or the latest one before it; end() when none does.
    std::map<int, int>::const_iterator LatestStartingBy(int day) const;

    // First day -> last day of each span.
    std::map<int, int> spans_;
};

// Which days of a span were loaded when it was made, answered without a look-up in the spans: a load asks
// it for every occurrence of every series it walks. Days outside the span are asked of the loaded days.
class TLoadedDaysIn
{
public:
    TLoadedDaysIn(const TLoadedDays& loaded, const TDaySpan& span);
    bool Contains(int day) const;

private:
    const TLoadedDays& loaded_;
    TDaySpan span_;
    // By day from the span's first.
    std::vector<bool> inSpan_;
};

// The spans cut where a month begins and at both ends of focus, so that each piece lies in one month,
// either within focus or outside it; then ordered nearest focus first (earlier first among equals).
std::vector<TDaySpan> PiecesNearestFirst(const std::vector<TDaySpan>& spans, const TDaySpan& focus);
