#include "calendars/LunarCalendar.h"

#include <benchmark/benchmark.h>

// Every day of the lunar calendar's range converted to a lunar date and back.
static void BM_LunarRoundTripEveryDay(benchmark::State& state)
{
    const TLunarCalendar lunar;
    const int first = static_cast<int>(lunar.GetMinDate());
    const int last = static_cast<int>(lunar.GetMaxDate());
    for (auto _ : state) {
        for (int day = first; day <= last; ++day) {
            const TCalendarYMD ymd = lunar.DecodeDate(day);
            benchmark::DoNotOptimize(lunar.EncodeDate(ymd.Year, ymd.MonthCode, ymd.Day));
        }
    }
    state.counters["days_per_second"]
        = benchmark::Counter(last - first + 1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LunarRoundTripEveryDay)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
