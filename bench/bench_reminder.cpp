// The reminder engine over a file of 10,000 events and 10,000 tasks, a fifth of each weekly series, with
// nothing due: one timer step (a scan of the rows in memory) and the daily reload of those rows, each
// against one indexed query of the due rows in raw SQLite. Prints both ratios; a step must stay far
// below a frame of 16 ms. Then a second file whose 20,000 reminders are all due and shown by the real
// reminders window: one timer step refreshes every entry, and must stay under 50 ms.
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "events/Event.h"
#include "events/Task.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderModule.h"

#include <QDateTime>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace
{

constexpr int kRecords = 10000;
constexpr int kSeriesEvery = 5;
constexpr double kFrameMs = 16.0;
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

// The due rows of both tables by their next remind time, read straight from SQLite through the
// indexes the file has (the single events' by pattern and next remind time, the tasks' by the latter).
class TRawDueQuery
{
public:
    TRawDueQuery()
    {
        if (sqlite3_open(RawCopyPath().toUtf8().constData(), &db_) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark file");
        if (sqlite3_prepare_v2(db_,
                "SELECT C_ID, C_Content, C_NextRemindTime FROM T_Event WHERE C_RecurrencePattern = 0 AND "
                "C_NextRemindTime <= ?1 AND C_DeletedFlag = 0 AND C_RemindType <> 0 UNION ALL "
                "SELECT C_ID, C_Content, C_NextRemindTime "
                "FROM T_Task WHERE C_NextRemindTime <= ?1 AND C_DeletedFlag = 0 AND C_RemindType <> 0",
                -1, &statement_, nullptr)
            != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~TRawDueQuery()
    {
        sqlite3_finalize(statement_);
        sqlite3_close_v2(db_);
    }
    TRawDueQuery(const TRawDueQuery&) = delete;
    TRawDueQuery& operator=(const TRawDueQuery&) = delete;

    int Run(TDateTime until)
    {
        sqlite3_bind_double(statement_, 1, until);
        int rows = 0;
        while (sqlite3_step(statement_) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement_, 1));
            ++rows;
        }
        sqlite3_reset(statement_);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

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
        engine.Reload();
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
BENCHMARK(BM_Tick)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_Reload(benchmark::State& state)
{
    TReminder& engine = LoadedEngine(FilePath());
    for (auto _ : state)
        engine.Reload();
}
BENCHMARK(BM_Reload)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_RawDueQuery(benchmark::State& state)
{
    TRawDueQuery query;
    const TDateTime horizon = Now() + 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(query.Run(horizon));
}
BENCHMARK(BM_RawDueQuery)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_TickWith20000Due(benchmark::State& state)
{
    CreateReminderWindow(nullptr);
    TReminder& engine = LoadedEngine(DueFilePath());
    for (auto _ : state) {
        engine.Tick();
        // The window repaints what the step changed.
        QCoreApplication::processEvents();
    }
    state.counters["due rows"]
        = engine.EventSet()->DataSet().RecordCount() + engine.TaskSet()->DataSet().RecordCount();
}
BENCHMARK(BM_TickWith20000Due)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void PrintComparison(const TMedianReporter& results)
{
    const double tick = results.Time("BM_Tick");
    const double reload = results.Time("BM_Reload");
    const double raw = results.Time("BM_RawDueQuery");
    const double dueTick = results.Time("BM_TickWith20000Due");
    TReminder::FreeInstance();
    if (tick != 0 && reload != 0 && raw != 0) {
        std::printf("\nReminder engine over %d events and %d tasks (a fifth weekly series), nothing due:\n",
            kRecords, kRecords);
        std::printf(
            "  one timer step %.3f ms (a frame is %.0f ms), raw indexed query of the due rows %.3f ms, "
            "ratio %.2f\n",
            tick, kFrameMs, raw, tick / raw);
        std::printf("  daily reload %.1f ms, ratio to the raw query %.1f\n", reload, reload / raw);
    }
    if (dueTick != 0)
        std::printf(
            "\nOne timer step with %d due entries shown in the reminders window: %.1f ms (limit %.0f ms), "
            "ratio to the limit %.2f\n",
            2 * kRecords, dueTick, kDueTickLimitMs, dueTick / kDueTickLimitMs);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFile, PrintComparison);
}
