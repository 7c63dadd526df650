// The user's answer to a long list of due reminders, in the program as main starts it (its main window on the
// Today page, the page modules, the reminder engine and the Reminders window listing every past reminder),
// over a file of 100,000 single events of the last days that remind as a new event does, all due. Each
// answer runs from the click until the records are written, the change is announced and the window has
// taken it, against a plain program's prepared UPDATE of the same rows' reminder columns in one transaction,
// with the same page cache: Dismiss All (at most 3), and Snooze of every entry selected (at most 3).
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "ProgramStart.h"
#include "RawSqlite.h"
#include "events/Event.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "reminders/ReminderFrm.h"
#include "services/PageModules.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace
{

constexpr int kDueEvents = 100000;
constexpr double kDismissAllGoal = 3.0;
constexpr double kSnoozeGoal = 3.0;

QString FilePath()
{
    return BenchmarkHome().filePath(QStringLiteral("due.mor"));
}

// Each run answers a fresh copy.
QString RunPath()
{
    return BenchmarkHome().filePath(QStringLiteral("due-run.mor"));
}

void FreshCopy()
{
    QFile::remove(RunPath());
    if (!QFile::copy(FilePath(), RunPath()))
        throw std::runtime_error("cannot copy the benchmark file");
}

TDateTime Now()
{
    return TDateUtils::FromQDateTime(QDateTime::currentDateTime());
}

// One event saved as the program saves a new one, then copied by SQL, each copy a minute earlier than the
// one before, starting an hour ago and earlier: every reminder is due.
void MakeFile()
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FilePath(), QString());
    TqrConnectionBase& connection = *file.Connection();
    connection.BeginTrans();
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetContent(QStringLiteral("Due"));
    event->SetStartTime(Now() - 1.0 / 24);
    event->SetEndTime(Now());
    event->Save();
    // The rows keyed from the first event's key on, doubled until there are enough.
    const int first = event->GetID();
    const QStringList columns
        = connection.GetFieldNames(QStringLiteral("T_Event"), TFieldNamesKind::All).split(QLatin1Char(','));
    for (int rows = 1; rows < kDueEvents; rows *= 2) {
        QStringList values;
        for (const QString& column : columns) {
            if (column == QLatin1String("C_ID"))
                values.append(QStringLiteral("C_ID + %1").arg(rows));
            else if (column == QLatin1String("C_StartTime") || column == QLatin1String("C_EndTime")
                || column == QLatin1String("C_NextRemindTime"))
                values.append(QStringLiteral("%1 - %2 / 1440.0").arg(column).arg(rows));
            else
                values.append(column);
        }
        connection.ExecSQL(QStringLiteral("INSERT INTO T_Event (%1) SELECT %2 FROM T_Event WHERE C_ID < %3")
                               .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')))
                               .arg(first + std::min(rows, kDueEvents - rows)));
    }
    connection.CommitTrans();
    file.Close(false);
    RegisterPageModules();
}

// The program over a fresh copy of the file as main starts it, until every due reminder is listed.
class TProgramOverCopy
{
public:
    TProgramOverCopy()
    {
        FreshCopy();
        TMRUFileList recent(5, QStringLiteral("File"));
        recent.Add(RunPath());
        TOptions::GetInstance()->SaveRecentFiles(recent);
        window_ = std::make_unique<TMainForm>(true, std::make_unique<TKoDBFileMgrDialogs>());
        TUIUtils::SetMainForm(window_.get());
        CreateReminderWindow(window_.get());
        window_->show();
        const QDeadlineTimer bound(600000);
        while (!StartEnded(*window_, TStartEnd::RemindersListed) && !bound.hasExpired())
            QApplication::processEvents();
        QApplication::processEvents();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<TReminderForm*>(widget))
                reminders_ = form;
        }
        if (reminders_ == nullptr || reminders_->EntryCount() != kDueEvents)
            throw std::runtime_error("the reminders are not listed");
    }
    ~TProgramOverCopy()
    {
        window_->Shutdown();
        TUIUtils::SetMainForm(nullptr);
    }
    TProgramOverCopy(const TProgramOverCopy&) = delete;
    TProgramOverCopy& operator=(const TProgramOverCopy&) = delete;

    TReminderForm& Reminders() const { return *reminders_; }

private:
    std::unique_ptr<TMainForm> window_;
    TReminderForm* reminders_ = nullptr;
};

// Runs the answer the function starts in the program, from the click until the window has taken it.
void MeasureAnswer(benchmark::State& state, const std::function<void(TReminderForm&)>& answer)
{
    const TModalFormMonitor modalWindows;
    StartReminderModule();
    for (auto _ : state) {
        state.PauseTiming();
        {
            TProgramOverCopy program;
            state.ResumeTiming();
            answer(program.Reminders());
            QApplication::processEvents();
            state.PauseTiming();
            if (program.Reminders().EntryCount() != 0)
                state.SkipWithError("entries are left");
        }
        state.ResumeTiming();
    }
    StopReminderModule();
}

void BM_DismissAll(benchmark::State& state)
{
    MeasureAnswer(state, [](TReminderForm& reminders) { reminders.DismissAllAction()->trigger(); });
}
BENCHMARK(BM_DismissAll)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_Snooze(benchmark::State& state)
{
    MeasureAnswer(state, [](TReminderForm& reminders) {
        reminders.findChild<QTableView*>(QStringLiteral("lvDueList"))->selectAll();
        reminders.findChild<QComboBox*>(QStringLiteral("cbPauseTimeAmount"))
            ->setEditText(QStringLiteral("10"));
        reminders.SnoozeAction()->trigger();
    });
}
BENCHMARK(BM_Snooze)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// A plain program's answer: the same rows' reminder columns and modification time written by one prepared
// UPDATE run for each row, in one transaction, the keys read beforehand; bind gives the statement its values
// for a key at a moment.
using TRawBind = std::function<void(sqlite3_stmt* update, int id, double now)>;

void MeasureRawAnswer(benchmark::State& state, const char* sql, const TRawBind& bind)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshCopy();
        sqlite3* db = nullptr;
        if (sqlite3_open(RunPath().toUtf8().constData(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark file");
        for (const char* pragma : {kProgramPageCache, "PRAGMA locking_mode = EXCLUSIVE",
                 "PRAGMA foreign_keys = ON", "PRAGMA secure_delete = ON"})
            sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        std::vector<int> ids;
        sqlite3_stmt* keys = PrepareRaw(db, "SELECT C_ID FROM T_Event WHERE C_RemindType <> 0");
        while (sqlite3_step(keys) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int(keys, 0));
        sqlite3_finalize(keys);
        state.ResumeTiming();
        sqlite3_stmt* update = PrepareRaw(db, sql);
        const double now = Now();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const int id : ids) {
            bind(update, id, now);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(update);
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(ids.size());
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void BM_RawDismissAll(benchmark::State& state)
{
    MeasureRawAnswer(state,
        "UPDATE T_Event SET C_RemindType = 0, C_NextRemindTime = NULL, C_LastModificationTime = ?1 WHERE "
        "C_ID = ?2",
        [](sqlite3_stmt* update, int id, double now) {
            sqlite3_bind_double(update, 1, now);
            sqlite3_bind_int(update, 2, id);
        });
}
BENCHMARK(BM_RawDismissAll)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_RawSnooze(benchmark::State& state)
{
    MeasureRawAnswer(state,
        "UPDATE T_Event SET C_NextRemindTime = ?1, C_LastModificationTime = ?2 WHERE C_ID = ?3",
        [](sqlite3_stmt* update, int id, double now) {
            sqlite3_bind_double(update, 1, now + 10.0 / 1440);
            sqlite3_bind_double(update, 2, now);
            sqlite3_bind_int(update, 3, id);
        });
}
BENCHMARK(BM_RawSnooze)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void PrintComparison(const TMedianReporter& results)
{
    std::printf(
        "\nAnswers to %d due reminders listed: Dismiss All %.0f ms (plain %.0f ms), Snooze of all selected "
        "%.0f ms (plain %.0f ms)\n",
        kDueEvents, results.Time("BM_DismissAll"), results.Time("BM_RawDismissAll"),
        results.Time("BM_Snooze"), results.Time("BM_RawSnooze"));
    if (results.Has("BM_DismissAll") && results.Has("BM_RawDismissAll"))
        PrintGoal(
            "Dismiss All on 100,000 listed reminders against a prepared UPDATE of the same rows' reminder "
            "columns in one transaction",
            results.Ratio("BM_DismissAll", "BM_RawDismissAll"), kDismissAllGoal);
    if (results.Has("BM_Snooze") && results.Has("BM_RawSnooze"))
        PrintGoal("Snooze of 100,000 selected reminders against a prepared UPDATE of the same rows' reminder "
                  "columns in one transaction",
            results.Ratio("BM_Snooze", "BM_RawSnooze"), kSnoozeGoal);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFile, PrintComparison);
}
