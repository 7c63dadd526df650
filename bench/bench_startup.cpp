// The program's start as main makes it: from making the main window, with its page modules and the
// reminders, to the program at the user's hand, its main window showing its start page (the Today page,
// which reads the coming days' events, the due reminders and whether holidays are known), on the data file
// the start-up opens (the most recent file). Three comparisons, each with its goal:
// - a file of 1,000,000 events against one of 10,000, spread around today, neither reminding (at most 1.3);
// - the same 1,000,000 events, each reminding as a new event does (half of them past, so overdue), against
//   the file without reminders (at most 3);
// - 40,000 weekly series with deleted and moved occurrences around today against the same series without
//   them (at most 1.5).
// The past reminders are read while the program is at hand: the start until all 500,000 are in the
// reminders window is compared with the start without reminders plus a plain program's list of the same
// rows, in time and in the memory each adds (at most 2 each).
// Prints each time, the ratios and the resident memory after each start.
#include "Clock.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "ProgramStart.h"
#include "RawSqlite.h"
#include "SeriesFiles.h"
#include "events/Event.h"
#include "events/EventTaskUtils.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"
#include "reminders/ReminderDueText.h"
#include "services/PageModules.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int kSmallFile = 10000;
constexpr int kLargeFile = 1000000;
constexpr int kSeriesFile = 40000;
// Series the start expands whatever the file's size: a file grows by its single events.
constexpr int kSeries = 50;
constexpr double kGrowthGoal = 1.3;
constexpr double kRemindingGoal = 3.0;
constexpr double kChangedSeriesGoal = 1.5;
constexpr double kListedGoal = 2.0;

// The files are large: they stay in the build folder, and go with the run.
QTemporaryDir& FileFolder()
{
    static QTemporaryDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/startup-XXXXXX"));
    return folder;
}

QString FileOf(const char* name)
{
    return FileFolder().filePath(QString::fromLatin1(name) + QStringLiteral(".mor"));
}

// Events of an hour spread evenly from six years before today to six years after it, written in the order
// of their days as a calendar grows, and weekly series from last year on. Reminding, each keeps the
// reminder a new event has (half an hour before its start), so that half of them are overdue; otherwise
// none reminds.
void MakeEventFile(const QString& path, int events, bool reminding)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(path, QString());
    const TDateTime today = TDateUtils::FromQDate(QDate::currentDate());
    const TDateTime first = today - 6 * 365;
    const double span = 12 * 365;
    file.Connection()->BeginTrans();
    for (int i = 0; i < events; ++i) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Event %1").arg(i));
        if (!reminding)
            event->SetRemindType(rmtNone);
        if (i < kSeries) {
            const TDateTime start = today - 365 + i + 9.0 / 24;
            event->SetStartTime(start);
            event->SetEndTime(start + 1.0 / 24);
            TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
            rule.SetRecurrenceType(rtWeekly);
            rule.SetFrequency(1);
            rule.SetRangeType(rrtNoEnd);
            rule.SetRangeStartDate(TDateUtils::DateOf(start));
            rule.SetWeeklyDays(static_cast<TWeekDaySet>(1 << TCalendarUtils::DayOfTheWeek(start)));
        } else {
            const TDateTime start = std::floor(first + span * i / events) + (7 + i % 12) / 24.0;
            event->SetStartTime(start);
            event->SetEndTime(start + 1.0 / 24);
        }
        event->Save();
    }
    file.Connection()->CommitTrans();
    file.Close(false);
}

void Prepare()
{
    if (!FileFolder().isValid())
        throw std::runtime_error("cannot make the benchmark's folder");
    MakeEventFile(FileOf("events10k"), kSmallFile, false);
    MakeEventFile(FileOf("events1M"), kLargeFile, false);
    MakeEventFile(FileOf("reminding1M"), kLargeFile, true);
    MakeSeriesFile(FileOf("series"), kSeriesFile, false);
    MakeSeriesFile(FileOf("changedseries"), kSeriesFile, true);
    RegisterPageModules();
}

void BM_Start(benchmark::State& state, const char* file)
{
    MeasureStarts(state, FileOf(file));
}
BENCHMARK_CAPTURE(BM_Start, Events10k, "events10k")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_Start, Events1M, "events1M")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_Start, Reminding1M, "reminding1M")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

// Until the reminders window lists every past reminder, read while the program is at hand.
void BM_RemindersListed(benchmark::State& state)
{
    MeasureStarts(state, FileOf("reminding1M"), TStartEnd::RemindersListed);
}
BENCHMARK(BM_RemindersListed)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// A plain program's list of the past reminders: the rows the reminders window lists read straight from
// SQLite into a vector, sorted by their due time, shown by a tree view through a model of two columns that
// words each due time as the view asks.
class TPlainReminderList final : public QAbstractTableModel
{
public:
    explicit TPlainReminderList(const QString& path)
        : now_(TDateUtils::FromQDateTime(QDateTime::currentDateTime()))
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark file");
        sqlite3_exec(db, kProgramPageCache, nullptr, nullptr, nullptr);
        sqlite3_stmt* query = PrepareRaw(db,
            "SELECT C_ID, C_Content, C_Place, C_StartTime, C_EndTime FROM T_Event WHERE C_DeletedFlag = 0 "
            "AND C_RecurrencePattern = 0 AND C_RemindType <> 0 AND C_NextRemindTime <= ?1");
        sqlite3_bind_double(query, 1, now_ - 5.0 / 86400);
        while (sqlite3_step(query) == SQLITE_ROW)
            rows_.push_back({sqlite3_column_int(query, 0), RawText(query, 1), RawText(query, 2),
                sqlite3_column_double(query, 3), sqlite3_column_double(query, 4)});
        sqlite3_finalize(query);
        sqlite3_close(db);
        std::stable_sort(
            rows_.begin(), rows_.end(), [](const TRow& a, const TRow& b) { return a.Start < b.Start; });
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const TRow& row = rows_[static_cast<size_t>(index.row())];
        return index.column() == 0 ? QVariant(row.Subject)
                                   : QVariant(TReminderDueText::Get(row.Start, now_,
                                       TEventTaskUtils::AreTimesAtMidnight(row.Start, row.End)));
    }

private:
    struct TRow {
        int ID;
        QString Subject;
        QString Location;
        TDateTime Start;
        TDateTime End;
    };

    TDateTime now_;
    std::vector<TRow> rows_;
};

void BM_PlainList(benchmark::State& state)
{
    malloc_trim(0);
    for (auto _ : state) {
        state.PauseTiming();
        const double before = ResidentMiB();
        state.ResumeTiming();
        {
            TPlainReminderList list(FileOf("reminding1M"));
            QTreeView view;
            view.setModel(&list);
            view.resize(440, 140);
            view.show();
            QApplication::processEvents();
            state.PauseTiming();
            state.counters["growth_MiB"] = ResidentMiB() - before;
        }
        malloc_trim(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainList)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The series run on the day their moved occurrences lie around.
void BM_SeriesStart(benchmark::State& state, const char* file)
{
    const SettableClock clock(SeriesToday());
    MeasureStarts(state, FileOf(file));
}
BENCHMARK_CAPTURE(BM_SeriesStart, Plain, "series")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_SeriesStart, Changed, "changedseries")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void PrintComparison(const TMedianReporter& results)
{
    const struct {
        const char* Benchmark;
        const char* Against;
        const char* What;
        double Goal;
    } compared[] {
        {"BM_Start/Events1M", "BM_Start/Events10k", "Start on 1,000,000 events against the start on 10,000",
            kGrowthGoal},
        {"BM_Start/Reminding1M", "BM_Start/Events1M",
            "Start on 1,000,000 events that remind against the same file without reminders", kRemindingGoal},
        {"BM_SeriesStart/Changed", "BM_SeriesStart/Plain",
            "Start on 40,000 weekly series with moved occurrences around today against the same series "
            "without them",
            kChangedSeriesGoal},
    };
    std::printf(
        "\nStart to the start page shown, with the reminders announced, and the resident memory then:\n");
    for (const char* benchmark : {"BM_Start/Events10k", "BM_Start/Events1M", "BM_Start/Reminding1M",
             "BM_RemindersListed", "BM_SeriesStart/Plain", "BM_SeriesStart/Changed"}) {
        if (results.Has(benchmark))
            std::printf("  %s: %.1f ms, %.1f MiB\n", benchmark, results.Time(benchmark),
                results.Counter(benchmark, "resident_MiB"));
    }
    for (const auto& [benchmark, against, what, goal] : compared) {
        if (results.Has(benchmark) && results.Has(against))
            PrintGoal(what, results.Ratio(benchmark, against), goal);
    }
    const std::string listed = "BM_RemindersListed";
    const std::string plainStart = "BM_Start/Events1M";
    const std::string plainList = "BM_PlainList";
    if (!results.Has(listed) || !results.Has(plainStart) || !results.Has(plainList))
        return;
    std::printf("Until the 500,000 past reminders are listed: %.1f ms, %.1f MiB more; a plain list of them "
                "%.1f ms, %.1f MiB more\n",
        results.Time(listed), results.Counter(listed, "growth_MiB"), results.Time(plainList),
        results.Counter(plainList, "growth_MiB"));
    PrintGoal("Start until 500,000 past reminders are listed against the start without them and a plain list",
        results.Time(listed) / (results.Time(plainStart) + results.Time(plainList)), kListedGoal);
    PrintGoal("Memory of that start against the start without them and a plain list",
        results.Counter(listed, "growth_MiB")
            / (results.Counter(plainStart, "growth_MiB") + results.Counter(plainList, "growth_MiB")),
        kListedGoal);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, Prepare, PrintComparison);
}
