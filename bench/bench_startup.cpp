// The program's start as main makes it: from making the main window, with its page modules and the
// reminders, to the program at the user's hand, its main window showing its start page (the Today page,
// which reads the coming days' events, the due reminders and whether holidays are known), on the data file
// the start-up opens (the most recent file). Its comparisons, each with its goal:
// - a file of 1,000,000 events against one of 10,000, spread around today, neither reminding (at most 1.3);
// - the same 1,000,000 events, each reminding as a new event does (half of them past, so overdue), until
//   the reminders window lists all 500,000 past reminders, which are read while the program is at hand,
//   against the start on the file without reminders plus a plain program's list of the same rows, in time
//   and in the memory each adds (at most 2 each); the time until that start is at hand is printed besides;
// - 40,000 weekly series with deleted and moved occurrences around today against the same series without
//   them (at most 1.5);
// - the longest turn of the event loop in the starts on 1,000,000 events, the reading of the past
//   reminders included, against 100 ms, the longest a user waits on a program without feeling it freeze
//   (at most 1).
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
#include <utility>
#include <vector>

namespace
{

constexpr int kSmallFile = 10000;
constexpr int kLargeFile = 1000000;
constexpr int kSeriesFile = 40000;
// Series the start expands whatever the file's size: a file grows by its single events.
constexpr int kSeries = 50;
constexpr double kGrowthGoal = 1.3;
constexpr double kChangedSeriesGoal = 1.5;
constexpr double kListedGoal = 2.0;
// The longest turn of the event loop a user does not feel.
constexpr double kTurnMilliseconds = 100;
constexpr double kTurnGoal = 1.0;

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

// Until the reminders window lists every past reminder, read while the program is at hand: the start's
// work is not done before.
void BM_Start_Reminding1M(benchmark::State& state)
{
    MeasureStarts(state, FileOf("reminding1M"), TStartEnd::RemindersListed);
}
BENCHMARK(BM_Start_Reminding1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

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
    const std::string small = "BM_Start/Events10k";
    const std::string large = "BM_Start/Events1M";
    const std::string reminding = "BM_Start_Reminding1M";
    const std::string plainList = "BM_PlainList";
    std::printf(
        "\nStart to the start page shown, with the reminders announced, and the resident memory then:\n");
    for (const std::string& benchmark : {small, large, reminding, std::string("BM_SeriesStart/Plain"),
             std::string("BM_SeriesStart/Changed")}) {
        if (results.Has(benchmark))
            std::printf("  %s: %.1f ms, %.1f MiB, longest turn %.1f ms\n", benchmark.c_str(),
                results.Time(benchmark), results.Counter(benchmark, "resident_MiB"),
                results.Counter(benchmark, "longest_turn_ms"));
    }
    if (results.Has(large) && results.Has(small))
        PrintGoal("Start on 1,000,000 events against the start on 10,000", results.Ratio(large, small),
            kGrowthGoal);
    if (results.Has("BM_SeriesStart/Changed") && results.Has("BM_SeriesStart/Plain"))
        PrintGoal("Start on 40,000 weekly series with moved occurrences around today against the same series "
                  "without them",
            results.Ratio("BM_SeriesStart/Changed", "BM_SeriesStart/Plain"), kChangedSeriesGoal);
    for (const auto& [benchmark, what] : {std::pair(large,
                                              "Longest turn of the event loop in a start on "
                                              "1,000,000 events against 100 ms"),
             std::pair(reminding,
                 "Longest turn of the event loop in a start on 1,000,000 events that remind, until their "
                 "500,000 past reminders are listed, against 100 ms")}) {
        if (results.Has(benchmark))
            PrintGoal(what, results.Counter(benchmark, "longest_turn_ms") / kTurnMilliseconds, kTurnGoal);
    }
    if (!results.Has(reminding) || !results.Has(large) || !results.Has(plainList))
        return;
    std::printf(
        "Start on 1,000,000 events that remind: at hand after %.1f ms, %.2f times the start without "
        "reminders; their 500,000 past reminders listed after %.1f ms, %.1f MiB more; a plain list of "
        "them %.1f ms, %.1f MiB more\n",
        results.Counter(reminding, "at_hand_ms"),
        results.Counter(reminding, "at_hand_ms") / results.Time(large), results.Time(reminding),
        results.Counter(reminding, "growth_MiB"), results.Time(plainList),
        results.Counter(plainList, "growth_MiB"));
    // The start on the file without reminders lists none: what it has to do besides is what a plain program
    // does to list the same reminders.
    PrintGoal("Start on 1,000,000 events that remind, until their 500,000 past reminders are listed, against "
              "the same file without reminders and a plain list of them",
        results.Time(reminding) / (results.Time(large) + results.Time(plainList)), kListedGoal);
    PrintGoal("Memory of that start against the start without them and a plain list",
        results.Counter(reminding, "growth_MiB")
            / (results.Counter(large, "growth_MiB") + results.Counter(plainList, "growth_MiB")),
        kListedGoal);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, Prepare, PrintComparison);
}
