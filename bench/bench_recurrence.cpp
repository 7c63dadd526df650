#include "CalendarMgr.h"
#include "CalendarOptionsFactory.h"
#include "GregorianCalendar.h"
#include "LunarCalendar.h"
#include "RecurrenceInfo.h"
#include "RecurrencePattern.h"
#include "RecurrenceTypes.h"
#include "qrUtils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <libical/ical.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Occurrences of 1,000 mixed rules over ten years (weekly, monthly by weekday, lunar annual), expanded
// the way the calendar page steps through them; and the weekly and monthly rules alone, expanded both by
// the program and by libical's recurrence iterator, with the ratio of the two rates printed at the end.

namespace
{

constexpr int kLunarID = 1;
constexpr int kGregorianID = 2;
constexpr const char* kRate = "occurrences_per_second";

class NewFileRows : public ICalendarRowSource
{
public:
    QList<TCalendarRow> ReadCalendarRows() const override
    {
        return {
            {kLunarID, TLunarCalendar::CalendarGUID().toString(), TLunarCalendar::RegisteredName(), false},
            {kGregorianID, TGregorianCalendar::CalendarGUID().toString(), QStringLiteral("Gregorian"), true},
        };
    }
};

class DefaultCalendarOptions : public ICalendarOptions
{
public:
    bool HasSpareCalendar() const override { return false; }
    QUuid GetSpareCalendarID() const override { return {}; }
    TCalendar* GetSpareCalendar() const override { return nullptr; }
    bool GetAllowUseAllCalendars() const override { return true; }
    int GetFirstDayOfWeek() const override { return 1; }
    TWeekDaySet GetWorkdays() const override { return DefaultWorkDays; }
    TWeekDaySet GetNonWorkdays() const override { return TCalendarUtils::GetWeekendDays(DefaultWorkDays); }
    int GetFirstWeekOfYear() const override { return 1; }
};

// A rule of the workload with its iCalendar form when libical can expand it the same way.
struct BenchRule {
    std::unique_ptr<TRecurrenceInfo> Rule;
    std::unique_ptr<TRecurrencePatternBase> Pattern;
    std::string ICalendarRule;
};

struct Workload {
    DefaultCalendarOptions Options;
    std::vector<BenchRule> Rules;
    TDateTime First = 0;
    TDateTime Last = 0;

    Workload();
};

const char* const kDayCodes[] = {"", "MO", "TU", "WE", "TH", "FR", "SA", "SU"};

std::string ByDay(TWeekDaySet days)
{
    std::string text;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (days & (1 << weekday))
            text += (text.empty() ? "" : ",") + std::string(kDayCodes[weekday]);
    }
    return text;
}

Workload::Workload()
{
    TCalendarOptionsFactory::SetCalendarOptions(&Options);
    TCalendarMgr::GetInstance()->Reload(NewFileRows());
    First = TDateUtils::EncodeDate(2020, 1, 1);
    Last = TDateUtils::EncodeDate(2029, 12, 31);
    std::mt19937 random(1000);
    const auto pick
        = [&random](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int i = 0; i < 1000; ++i) {
        BenchRule bench;
        bench.Rule = std::make_unique<TRecurrenceInfo>();
        TRecurrenceInfo& rule = *bench.Rule;
        rule.SetStartTime(9.0 / 24);
        rule.SetDuration(60);
        rule.SetRangeType(rrtNoEnd);
        rule.SetFirstDayOfWeek(1);
        rule.SetWorkdays(DefaultWorkDays);
        const int frequency = pick(1, 3);
        rule.SetFrequency(frequency);
        TDateTime start = First + pick(0, 27);
        switch (i % 3) {
        case 0: {
            const TWeekDaySet days = static_cast<TWeekDaySet>(pick(1, 127) << 1);
            while (!TCalendarUtils::IsDayInWeekDays(days, start))
                start += 1;
            rule.SetRecurrenceType(rtWeekly);
            rule.SetCalendarID(kGregorianID);
            rule.SetWeeklyDays(days);
            bench.ICalendarRule
                = "FREQ=WEEKLY;INTERVAL=" + std::to_string(frequency) + ";BYDAY=" + ByDay(days) + ";WKST=MO";
            break;
        }
        case 1: {
            const int weekday = TCalendarUtils::DayOfTheWeek(start);
            rule.SetRecurrenceType(rtMonthly);
            rule.SetCalendarID(kGregorianID);
            rule.SetMonthlySubPattern(mspNthWeekday);
            const int ordinal = (TDateUtils::ToQDate(start).day() - 1) / 7 + 1;
            bench.ICalendarRule = "FREQ=MONTHLY;INTERVAL=" + std::to_string(frequency)
                + ";BYDAY=" + std::to_string(ordinal) + kDayCodes[weekday];
            break;
        }
        default:
            rule.SetRecurrenceType(rtAnnually);
            rule.SetCalendarID(kLunarID);
            rule.SetAnnualSubPattern(mspSameDay);
            break;
        }
        rule.SetRangeStartDate(start);
        rule.SetRangeEndDate(start);
        bench.Pattern = TRecurrencePatternFactory::CreatePattern(rule);
        Rules.push_back(std::move(bench));
    }
}

const Workload& GetWorkload()
{
    static const Workload workload;
    return workload;
}

// Steps from the occurrence running at First to the last one starting on or before Last.
long ExpandByPattern(const BenchRule& bench, TDateTime first, TDateTime last)
{
    long count = 0;
    const TDateTime startTime = bench.Rule->GetStartTime();
    for (TDateTime day = bench.Pattern->GetCurrentOrNext(first); !TDateUtils::IsNullDate(day) && day <= last;
         day = bench.Pattern->GetNextStartAfter(day + startTime))
        ++count;
    return count;
}

icaltimetype ICalendarTime(TDateTime day)
{
    const QDate date = TDateUtils::ToQDate(day);
    icaltimetype time = icaltime_null_time();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    time.hour = 9;
    return time;
}

long ExpandByLibical(const BenchRule& bench, const icaltimetype& last)
{
    const icalrecurrencetype recurrence = icalrecurrencetype_from_string(bench.ICalendarRule.c_str());
    icalrecur_iterator* iterator
        = icalrecur_iterator_new(recurrence, ICalendarTime(bench.Rule->GetRangeStartDate()));
    long count = 0;
    for (icaltimetype time = icalrecur_iterator_next(iterator);
         !icaltime_is_null_time(time) && icaltime_compare(time, last) <= 0;
         time = icalrecur_iterator_next(iterator))
        ++count;
    icalrecur_iterator_free(iterator);
    return count;
}

void SetRate(benchmark::State& state, long occurrences)
{
    state.counters[kRate] = benchmark::Counter(static_cast<double>(occurrences), benchmark::Counter::kIsRate);
}

void BM_ExpandMixedRules(benchmark::State& state)
{
    const Workload& workload = GetWorkload();
    long occurrences = 0;
    for (auto _ : state) {
        for (const BenchRule& bench : workload.Rules)
            occurrences += ExpandByPattern(bench, workload.First, workload.Last);
    }
    SetRate(state, occurrences);
}
BENCHMARK(BM_ExpandMixedRules)->Unit(benchmark::kMillisecond);

void BM_ExpandWeeklyMonthly_Program(benchmark::State& state)
{
    const Workload& workload = GetWorkload();
    long occurrences = 0;
    for (auto _ : state) {
        for (const BenchRule& bench : workload.Rules) {
            if (!bench.ICalendarRule.empty())
                occurrences += ExpandByPattern(bench, workload.First, workload.Last);
        }
    }
    SetRate(state, occurrences);
}
BENCHMARK(BM_ExpandWeeklyMonthly_Program)->Unit(benchmark::kMillisecond);

void BM_ExpandWeeklyMonthly_Libical(benchmark::State& state)
{
    const Workload& workload = GetWorkload();
    const icaltimetype last = ICalendarTime(workload.Last);
    long occurrences = 0;
    for (auto _ : state) {
        for (const BenchRule& bench : workload.Rules) {
            if (!bench.ICalendarRule.empty())
                occurrences += ExpandByLibical(bench, last);
        }
    }
    SetRate(state, occurrences);
}
BENCHMARK(BM_ExpandWeeklyMonthly_Libical)->Unit(benchmark::kMillisecond);

// Keeps the rate of each benchmark to print the ratio after the runs.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto counter = run.counters.find(kRate);
            if (counter != run.counters.end())
                rates[run.benchmark_name()] = counter->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> rates;
};

// The two expansions must produce the same occurrences for the ratio to mean anything.
void PrintSameWorkload()
{
    const Workload& workload = GetWorkload();
    const icaltimetype last = ICalendarTime(workload.Last);
    long program = 0;
    long libical = 0;
    for (const BenchRule& bench : workload.Rules) {
        if (bench.ICalendarRule.empty())
            continue;
        program += ExpandByPattern(bench, workload.First, workload.Last);
        libical += ExpandByLibical(bench, last);
    }
    std::printf("weekly and monthly occurrences over ten years: program %ld, libical %ld%s\n", program,
        libical, program == libical ? "" : " (DIFFERENT)");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    PrintSameWorkload();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto program = reporter.rates.find("BM_ExpandWeeklyMonthly_Program");
    const auto libical = reporter.rates.find("BM_ExpandWeeklyMonthly_Libical");
    if (program != reporter.rates.end() && libical != reporter.rates.end() && libical->second > 0)
        std::printf("program / libical occurrences per second: %.2f\n", program->second / libical->second);
    benchmark::Shutdown();
    return 0;
}
