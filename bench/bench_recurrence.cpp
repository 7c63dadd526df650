#include "GoalLine.h"
#include "KoCurrentDBFile.h"
#include "KoDBFileSchema.h"
#include "KoDefaultRows.h"
#include "KoPersistence.h"
#include "calendars/CalendarMgr.h"
#include "calendars/CalendarOptionsFactory.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "events/Event.h"
#include "events/EventOccurrenceList.h"
#include "events/EventOccurrences.h"
#include "qrDBContext.h"
#include "qrSqliteDB.h"
#include "qrUtils.h"
#include "records/RecordModel.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/RecurrenceTypes.h"

#include <QTemporaryDir>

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
// the program and by libical's recurrence iterator. Then 10,000 events (8,000 single, 2,000 recurring weekly
// or monthly) listed for a month, a year and ten years as the calendar page asks for them, the recurring
// ones also by libical; and the same 10,000 events saved in a data file and listed from it the way the
// calendar page lists them, whose month figure is the time a month view takes to redraw. The goals: the
// program's time per occurrence at most libical's, and the month from the data file within a frame at 60 Hz.

namespace
{

constexpr int kLunarID = 1;
constexpr double kLibicalGoal = 1.0;
constexpr double kFrameAt60Hz = 1000.0 / 60.0;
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

// The days a calendar page asks for: a month, a year, ten years.
struct ViewRange {
    TDateTime From;
    TDateTime To;
};

ViewRange RangeOf(int64_t kind)
{
    switch (kind) {
    case 0:
        return {TDateUtils::EncodeDate(2024, 5, 1), TDateUtils::EncodeDate(2024, 5, 31)};
    case 1:
        return {TDateUtils::EncodeDate(2024, 1, 1), TDateUtils::EncodeDate(2024, 12, 31)};
    default:
        return {TDateUtils::EncodeDate(2020, 1, 1), TDateUtils::EncodeDate(2029, 12, 31)};
    }
}

struct EventWorkload {
    std::vector<ViewRange> Singles; // start and end of each single event
    std::vector<const BenchRule*> Series;

    EventWorkload();
};

EventWorkload::EventWorkload()
{
    const Workload& workload = GetWorkload();
    std::vector<const BenchRule*> comparable;
    for (const BenchRule& bench : workload.Rules) {
        if (!bench.ICalendarRule.empty())
            comparable.push_back(&bench);
    }
    std::mt19937 random(10000);
    std::uniform_int_distribution<int> day(0, static_cast<int>(workload.Last - workload.First));
    std::uniform_int_distribution<int> quarterHour(28, 80);
    for (int i = 0; i < 10000; ++i) {
        if (i % 5 == 0) {
            Series.push_back(comparable[static_cast<size_t>(i / 5) % comparable.size()]);
        } else {
            const TDateTime start = workload.First + day(random) + quarterHour(random) / 96.0;
            Singles.push_back({start, start + 1.0 / 24});
        }
    }
}

const EventWorkload& GetEventWorkload()
{
    static const EventWorkload workload;
    return workload;
}

long RecurringByProgram(const EventWorkload& events, const ViewRange& range)
{
    const TDeletedEventItems none;
    long count = 0;
    for (const BenchRule* bench : events.Series)
        count += OccurrencesInRange(*bench->Rule, none, range.From, range.To).size();
    return count;
}

// libical starts at the range, as the program skips ahead to it; a series starting later starts at its
// own start.
long RecurringByLibical(const EventWorkload& events, const ViewRange& range)
{
    const icaltimetype from = ICalendarTime(range.From);
    const icaltimetype to = ICalendarTime(range.To);
    long count = 0;
    for (const BenchRule* bench : events.Series) {
        const icalrecurrencetype recurrence = icalrecurrencetype_from_string(bench->ICalendarRule.c_str());
        const icaltimetype seriesStart = ICalendarTime(bench->Rule->GetRangeStartDate());
        icalrecur_iterator* iterator = icalrecur_iterator_new(recurrence, seriesStart);
        if (icaltime_compare(from, seriesStart) > 0)
            icalrecur_iterator_set_start(iterator, from);
        for (icaltimetype time = icalrecur_iterator_next(iterator);
             !icaltime_is_null_time(time) && icaltime_compare(time, to) <= 0;
             time = icalrecur_iterator_next(iterator)) {
            if (icaltime_compare(time, from) >= 0)
                ++count;
        }
        icalrecur_iterator_free(iterator);
    }
    return count;
}

void BM_EventsInRange(benchmark::State& state)
{
    const EventWorkload& events = GetEventWorkload();
    const ViewRange range = RangeOf(state.range(0));
    const TDateTime rangeEnd = range.To + 1;
    long occurrences = 0;
    for (auto _ : state) {
        for (const ViewRange& single : events.Singles) {
            if (single.From < rangeEnd && single.To > range.From)
                ++occurrences;
        }
        occurrences += RecurringByProgram(events, range);
    }
    SetRate(state, occurrences);
}
BENCHMARK(BM_EventsInRange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RecurringEventsInRange_Program(benchmark::State& state)
{
    const ViewRange range = RangeOf(state.range(0));
    long occurrences = 0;
    for (auto _ : state)
        occurrences += RecurringByProgram(GetEventWorkload(), range);
    SetRate(state, occurrences);
}
BENCHMARK(BM_RecurringEventsInRange_Program)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RecurringEventsInRange_Libical(benchmark::State& state)
{
    const ViewRange range = RangeOf(state.range(0));
    long occurrences = 0;
    for (auto _ : state)
        occurrences += RecurringByLibical(GetEventWorkload(), range);
    SetRate(state, occurrences);
}
BENCHMARK(BM_RecurringEventsInRange_Libical)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The event workload saved as events of a new data file, open as the current file while it lives.
class EventFile
{
public:
    EventFile();
    ~EventFile();
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

private:
    QString Path() const { return dir_.filePath(QStringLiteral("events.mor")); }
    void SaveEvents(const EventWorkload& events);

    QTemporaryDir dir_;
    TqrSqliteConnection connection_;
    std::unique_ptr<TqrDBContext> context_;
};

EventFile::EventFile()
{
    GetWorkload();
    RegisterPersistenceClasses();
    RegisterRecordModelClasses();
    const NewFileRows calendars;
    TKoDefaultRows::SetCalendarSource([&calendars] {
        QList<TKoDefaultCalendar> rows;
        for (const TCalendarRow& row : calendars.ReadCalendarRows())
            rows.append({row.CalendarGUID, row.Name, row.IsGregorianCalendar});
        return rows;
    });
    TqrSqliteConnection::CreateDatabase(Path(), QString(), [](TqrSqliteConnection& connection) {
        TKoDBFileSchema::CreateTables(connection, TKoDBFileSchema::Current);
        TKoDefaultRows::Insert(connection, TKoDBFileSchema::Current,
            QStringLiteral("{D85CE90D-9877-452E-B617-37E49A7371E3}"), 46000.5);
    });
    connection_.Connect(Path(), QString(), true);
    context_ = std::make_unique<TqrDBContext>(connection_);
    TKoCurrentDBFile::Register(nullptr, context_.get());
    TKoCurrentDBFile::FireFileOpened(nullptr);
    SaveEvents(GetEventWorkload());
}

EventFile::~EventFile()
{
    TKoCurrentDBFile::FireFileClosing(nullptr);
    TKoCurrentDBFile::Register(nullptr, nullptr);
}

void EventFile::SaveEvents(const EventWorkload& events)
{
    connection_.BeginTrans();
    for (const ViewRange& single : events.Singles) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetStartTime(single.From);
        event->SetEndTime(single.To);
        event->Save();
    }
    for (const BenchRule* bench : events.Series) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetStartTime(bench->Rule->GetRangeStartDate() + bench->Rule->GetStartTime());
        event->SetEndTime(event->GetStartTime() + 1.0 / 24);
        TRecurrenceInfo::CopyRecurrence(*bench->Rule, event->GetRecurrenceInfo());
        event->Save();
    }
    connection_.CommitTrans();
}

void BM_EventsInRange_DataFile(benchmark::State& state)
{
    static const EventFile file;
    const ViewRange range = RangeOf(state.range(0));
    long occurrences = 0;
    for (auto _ : state)
        occurrences += TEventOccurrenceList::Find(range.From, range.To).size();
    SetRate(state, occurrences);
}
// Repeated: the month's figure is compared with a frame by its median, a single run moves with the machine.
BENCHMARK(BM_EventsInRange_DataFile)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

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
            milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> rates;
    std::map<std::string, double> milliseconds;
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
    for (int64_t kind = 0; kind < 3; ++kind) {
        const ViewRange range = RangeOf(kind);
        const long byProgram = RecurringByProgram(GetEventWorkload(), range);
        const long byLibical = RecurringByLibical(GetEventWorkload(), range);
        std::printf("recurring events' occurrences in range %d: program %ld, libical %ld%s\n",
            static_cast<int>(kind), byProgram, byLibical, byProgram == byLibical ? "" : " (DIFFERENT)");
    }
}

// The program's time per occurrence against libical's, from their rates.
void PrintRatio(const RatioReporter& reporter, const std::string& program, const std::string& libical)
{
    const auto programRate = reporter.rates.find(program);
    const auto libicalRate = reporter.rates.find(libical);
    if (programRate != reporter.rates.end() && libicalRate != reporter.rates.end() && programRate->second > 0)
        PrintGoal((program + ": time per occurrence against libical's").c_str(),
            libicalRate->second / programRate->second, kLibicalGoal);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    PrintSameWorkload();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_ExpandWeeklyMonthly_Program", "BM_ExpandWeeklyMonthly_Libical");
    for (const char* range : {"/0", "/1", "/2"})
        PrintRatio(reporter, std::string("BM_RecurringEventsInRange_Program") + range,
            std::string("BM_RecurringEventsInRange_Libical") + range);
    const auto monthView = reporter.milliseconds.find("BM_EventsInRange_DataFile/0/repeats:5_median");
    if (monthView != reporter.milliseconds.end())
        PrintGoal("A month of 10,000 events listed from the data file against a frame at 60 Hz",
            monthView->second / kFrameAt60Hz, 1.0);
    benchmark::Shutdown();
    return 0;
}
