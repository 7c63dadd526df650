// The reminder engine over a file of 10,000 events and 10,000 tasks, a fifth of each weekly series, with
// nothing due: one timer step and the daily reload, each against a plain program doing the same work from
// raw SQLite: reading the same rows (the single records reminding by the horizon and every reminding
// series, whose next occurrence it works out) and looking at every entry not announced yet at each step.
// Then a second file whose 20,000 reminders are all due and shown by the real reminders window: one timer
// step refreshes every entry, and must stay under 50 ms.
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "RawSqlite.h"
#include "events/Event.h"
#include "events/Task.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderFrm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace
{

constexpr int kRecords = 10000;
constexpr int kSeriesEvery = 5;
constexpr double kStepGoal = 2.0;
// The engine reads every column but the blobs of each row, which its records need, and turns each series'
// row into its coming occurrence through the record over the in-memory data set; the plain side reads the
// few columns it shows and works the occurrence out from them. At most 4, as first set: it was raised to 5
// and then 6 to follow what was measured, while the work compared stayed the same, and is taken back.
constexpr double kReloadGoal = 4.0;
constexpr double kDueTickLimitMs = 50.0;

QString FilePath()
{
    return BenchmarkHome().filePath(QStringLiteral("reminders.mor"));
}

// Every reminder of this file is due.
QString DueFilePath()
{
    return BenchmarkHome().filePath(QStringLiteral("reminders-due.mor"));
}

// A copy of the file for the raw queries: the program holds its own file locked.
QString RawCopyPath()
{
    return BenchmarkHome().filePath(QStringLiteral("reminders-raw.mor"));
}

TDateTime Now()
{
    return TDateUtils::FromQDateTime(QDateTime::currentDateTime());
}

// Weekly from a day next year, so that no occurrence is due; the others remind from two days to a year
// ahead, and every tenth within the coming day but not yet.
void Fill(TEventTaskBase& record, int i)
{
    const int n = i * 7919;
    const TDateTime now = Now();
    record.SetContent(QStringLiteral("Item %1").arg(i));
    record.SetRemindType(rmtBeforeStart);
    record.SetRemindBeforeMinutes(15);
    if (i % kSeriesEvery == 0) {
        const TDateTime start = TDateUtils::DateOf(now) + 365 + n % 60 + (8 + n % 9) / 24.0;
        record.SetStartTime(start);
        record.SetEndTime(start + 30.0 / 1440);
        TEventTaskRecurrence& rule = record.GetRecurrenceInfo();
        rule.SetRecurrenceType(rtWeekly);
        rule.SetFrequency(1 + n % 3);
        rule.SetRangeType(rrtNoEnd);
        rule.SetRangeStartDate(TDateUtils::DateOf(start));
        rule.SetWeeklyDays(static_cast<TWeekDaySet>(1 << (1 + n % 7)));
        return;
    }
    const TDateTime start = i % 10 == 1 ? now + 0.5 : now + 2 + n % 365;
    record.SetStartTime(start);
    record.SetEndTime(start + 1.0 / 24);
}

// Events and tasks that started in the last hours, none dismissed: every reminder is due.
void MakeDueFile()
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(DueFilePath(), QString());
    file.Connection()->BeginTrans();
    const TDateTime now = Now();
    for (int i = 0; i < kRecords; ++i) {
        const TDateTime start = now - (i % 240 + 1) / 1440.0;
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        auto task = TDomainObject::Create<TTask>(NullInteger);
        for (TEventTaskBase* record :
            {static_cast<TEventTaskBase*>(event.get()), static_cast<TEventTaskBase*>(task.get())}) {
            record->SetContent(QStringLiteral("Due %1").arg(i));
            record->SetStartTime(start);
            record->SetEndTime(start + 1.0 / 24);
            record->SetRemindType(rmtBeforeStart);
            record->SetRemindBeforeMinutes(15);
            record->Save();
        }
    }
    file.Connection()->CommitTrans();
    file.Close(false);
}

void MakeFile()
{
    MakeDueFile();
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FilePath(), QString());
    file.Connection()->BeginTrans();
    for (int i = 0; i < kRecords; ++i) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        Fill(*event, i);
        event->Save();
        auto task = TDomainObject::Create<TTask>(NullInteger);
        Fill(*task, i);
        task->Save();
    }
    file.Connection()->CommitTrans();
    file.Close(false);
    if (!QFile::copy(FilePath(), RawCopyPath()))
        throw std::runtime_error("cannot copy the benchmark file");
    file.Open(FilePath(), QString());
}

// The reminders as a plain program keeps them, from the same rows the engine reads: the single events and
// tasks reminding by the horizon by their next remind time, through the indexes the file has, and every
// reminding weekly series, whose next occurrence from now and its reminder are worked out by hand. Its step
// looks at every entry not announced yet, as the engine's does.
class TRawReminders
{
public:
    TRawReminders()
    {
        if (sqlite3_open(RawCopyPath().toUtf8().constData(), &db_) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark file");
        singles_ = PrepareRaw(db_,
            "SELECT C_ID, C_Content, C_Place, C_StartTime, C_EndTime, C_RemindSoundFile, C_NextRemindTime "
            "FROM "
            "T_Event WHERE C_RecurrencePattern = 0 AND C_NextRemindTime <= ?1 AND C_DeletedFlag = 0 AND "
            "C_RemindType <> 0 UNION ALL SELECT C_ID, C_Content, C_Place, C_StartTime, C_EndTime, "
            "C_RemindSoundFile, C_NextRemindTime FROM T_Task WHERE C_NextRemindTime <= ?1 AND C_DeletedFlag "
            "= 0 "
            "AND C_RemindType <> 0 AND C_State <> 2");
        series_ = PrepareRaw(db_,
            "SELECT C_ID, C_Content, C_Place, C_StartTime, C_EndTime, C_RemindSoundFile, "
            "C_RemindBeforeMinutes, C_RecurrenceFrequency, C_RecurrenceSubPattern, "
            "C_RecurrenceStartDate FROM T_Event WHERE C_RecurrencePattern > 0 AND C_DeletedFlag = 0 "
            "AND C_RemindType <> 0");
    }
    ~TRawReminders()
    {
        sqlite3_finalize(singles_);
        sqlite3_finalize(series_);
        sqlite3_close_v2(db_);
    }
    TRawReminders(const TRawReminders&) = delete;
    TRawReminders& operator=(const TRawReminders&) = delete;

    void Reload(TDateTime now)
    {
        entries_.clear();
        sqlite3_bind_double(singles_, 1, now + 1);
        while (sqlite3_step(singles_) == SQLITE_ROW) {
            TEntry entry = EntryOf(singles_);
            entry.Start = sqlite3_column_double(singles_, 3);
            entry.End = sqlite3_column_double(singles_, 4);
            entry.RemindTime = sqlite3_column_double(singles_, 6);
            entries_.push_back(std::move(entry));
        }
        sqlite3_reset(singles_);
        while (sqlite3_step(series_) == SQLITE_ROW) {
            TEntry entry = EntryOf(series_);
            const double start = sqlite3_column_double(series_, 3);
            const double length = sqlite3_column_double(series_, 4) - start;
            entry.Start = NextWeeklyOccurrence(sqlite3_column_double(series_, 9),
                              sqlite3_column_int(series_, 7), sqlite3_column_int(series_, 8), now)
                + start - std::floor(start);
            entry.End = entry.Start + length;
            entry.RemindTime = entry.Start - sqlite3_column_int(series_, 6) / 1440.0;
            entries_.push_back(std::move(entry));
        }
        sqlite3_reset(series_);
    }

    // The entries that came due by now and were not announced yet.
    int Step(TDateTime now)
    {
        int announced = 0;
        for (TEntry& entry : entries_) {
            if (!entry.Shown && entry.RemindTime <= now - 5.0 / 86400) {
                entry.Shown = true;
                ++announced;
            }
        }
        return announced;
    }

    size_t EntryCount() const { return entries_.size(); }

private:
    struct TEntry {
        int ID = 0;
        QString Subject;
        QString Location;
        QString SoundFile;
        double Start = 0;
        double End = 0;
        double RemindTime = 0;
        bool Shown = false;
    };

    static TEntry EntryOf(sqlite3_stmt* statement)
    {
        TEntry entry;
        entry.ID = sqlite3_column_int(statement, 0);
        entry.Subject = RawText(statement, 1);
        entry.Location = RawText(statement, 2);
        entry.SoundFile = RawText(statement, 5);
        return entry;
    }

    // The first day from the range start on, not before today, that lies on one of the weekdays (bit n for
    // ISO weekday n) of a week every frequency weeks from the start's.
    static double NextWeeklyOccurrence(double rangeStart, int frequency, int weekdays, TDateTime now)
    {
        const double weekStart = rangeStart - (TDateUtils::ToQDate(rangeStart).dayOfWeek() - 1);
        for (double day = std::max(rangeStart, std::floor(now));; ++day) {
            const int week = static_cast<int>(day - weekStart) / 7;
            if (week % frequency == 0 && (weekdays & (1 << TDateUtils::ToQDate(day).dayOfWeek())) != 0)
                return day;
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* singles_ = nullptr;
    sqlite3_stmt* series_ = nullptr;
    std::vector<TEntry> entries_;
};

// Loads the engine's rows anew and lets it read the reminders already due, a part each time the event loop
// turns, as the program does.
void Reload(TReminder& engine)
{
    engine.Reload();
    while (engine.IsReading())
        QCoreApplication::processEvents();
}

// The engine as the program runs it over the file: its rows loaded for a day from now, enabled.
TReminder& LoadedEngine(const QString& path)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    TReminder& engine = *TReminder::GetInstance();
    const bool switching = file.FileName() != path;
    if (switching) {
        file.Close(false);
        file.Open(path, QString());
    }
    // In the program the reminder module has the engine follow the file; here the benchmarks switch files.
    if (switching || engine.EventSet() == nullptr)
        Reload(engine);
    if (!engine.GetEnabled())
        engine.SetEnabled(true);
    return engine;
}

void BM_Tick(benchmark::State& state)
{
    TReminder& engine = LoadedEngine(FilePath());
    for (auto _ : state)
        engine.Tick();
    state.counters["event rows"] = engine.EventSet()->DataSet().RecordCount();
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

void BM_Reload(benchmark::State& state)
{
    TReminder& engine = LoadedEngine(FilePath());
    for (auto _ : state)
        engine.Reload();
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

void BM_RawReload(benchmark::State& state)
{
    TRawReminders reminders;
    for (auto _ : state)
        reminders.Reload(Now());
    state.counters["entries"] = static_cast<double>(reminders.EntryCount());
}
BENCHMARK(BM_RawReload)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

void BM_RawStep(benchmark::State& state)
{
    TRawReminders reminders;
    reminders.Reload(Now());
    for (auto _ : state)
        benchmark::DoNotOptimize(reminders.Step(Now()));
}
BENCHMARK(BM_RawStep)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

void BM_TickWith20000Due(benchmark::State& state)
{
    // A window of this benchmark's own: the steps of the others are the engine's alone.
    const TReminderForm window;
    TReminder& engine = LoadedEngine(DueFilePath());
    // Every due entry comes to the window.
    Reload(engine);
    for (auto _ : state) {
        engine.Tick();
        // The window repaints what the step changed.
        QCoreApplication::processEvents();
    }
    state.counters["due entries"] = window.EntryCount();
}
BENCHMARK(BM_TickWith20000Due)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

void PrintComparison(const TMedianReporter& results)
{
    const double tick = results.Time("BM_Tick");
    const double reload = results.Time("BM_Reload");
    const double rawStep = results.Time("BM_RawStep");
    const double rawReload = results.Time("BM_RawReload");
    const double dueTick = results.Time("BM_TickWith20000Due");
    TReminder::FreeInstance();
    if (tick != 0 && rawStep != 0) {
        std::printf(
            "\nReminder engine over %d events and %d tasks (a fifth weekly series), nothing due: one timer "
            "step %.4f ms, a plain program's step over the same entries %.4f ms\n",
            kRecords, kRecords, tick, rawStep);
        PrintGoal("Reminder engine's timer step against a plain step over the same entries",
            results.Ratio("BM_Tick", "BM_RawStep"), kStepGoal);
    }
    if (reload != 0 && rawReload != 0) {
        std::printf(
            "Daily reload %.1f ms, a plain program's reload of the same rows %.1f ms\n", reload, rawReload);
        PrintGoal("Reminder engine's daily reload against a plain reload of the same rows",
            results.Ratio("BM_Reload", "BM_RawReload"), kReloadGoal);
    }
    if (dueTick != 0) {
        std::printf("\nOne timer step with %d due entries shown in the reminders window: %.1f ms\n",
            2 * kRecords, dueTick);
        PrintGoal("Timer step with 20,000 due entries shown against 50 ms", dueTick / kDueTickLimitMs, 1.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFile, PrintComparison);
}
