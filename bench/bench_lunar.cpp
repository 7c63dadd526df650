// Every day of the lunar calendar's range converted to a lunar date and back, against the same days
// converted through the Gregorian calendar, whose arithmetic the date functions of every view use. A lunar
// conversion finds the day in the table of its months' first days, from the day number alone: the goal is
// at most 4 times the Gregorian conversion.
#include "GoalLine.h"
#include "MedianReporter.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr double kGoalRatio = 4.0;

// Every day of the lunar range through the calendar given, to its date and back.
void RoundTripEveryDay(benchmark::State& state, const TCalendarArithmetic& calendar)
{
    const TLunarCalendar lunar;
    const int first = static_cast<int>(lunar.GetMinDate());
    const int last = static_cast<int>(lunar.GetMaxDate());
    for (auto _ : state) {
        for (int day = first; day <= last; ++day) {
            const TCalendarYMD ymd = calendar.DecodeDate(day);
            benchmark::DoNotOptimize(calendar.EncodeDate(ymd.Year, ymd.MonthCode, ymd.Day));
        }
    }
    state.counters["days_per_second"]
        = benchmark::Counter(last - first + 1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LunarRoundTripEveryDay(benchmark::State& state)
{
    RoundTripEveryDay(state, TLunarCalendar());
}
BENCHMARK(BM_LunarRoundTripEveryDay)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_GregorianRoundTripEveryDay(benchmark::State& state)
{
    RoundTripEveryDay(state, TGregorianCalendar());
}
BENCHMARK(BM_GregorianRoundTripEveryDay)->Unit(benchmark::kMillisecond)->Repetitions(5);

void PrintComparison(const TMedianReporter& results)
{
    const double lunar = results.Time("BM_LunarRoundTripEveryDay");
    const double gregorian = results.Time("BM_GregorianRoundTripEveryDay");
    if (lunar == 0 || gregorian == 0)
        return;
    std::printf(
        "\nEvery day of the lunar range to a date and back: lunar calendar %.2f ms, Gregorian %.2f ms\n",
        lunar, gregorian);
    PrintGoal("Lunar calendar's conversions against the Gregorian calendar's",
        results.Ratio("BM_LunarRoundTripEveryDay", "BM_GregorianRoundTripEveryDay"), kGoalRatio);
}

} // namespace

int main(int argc, char** argv)
{
    InitializeInterleaved(argc, argv);
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparison(reporter);
    benchmark::Shutdown();
    return 0;
}
