// Series with changed occurrences against the same series without them: a file of 40,000 weekly series
// (--series=N for another count, before the benchmark flags), each with five occurrences deleted and five
// moved to the next day, and the same file without any deleted or moved occurrence. On each: the program's
// start (the main window shown with its start page, the Today page, which reads the coming days' events,
// and the reminders' first load of the due reminders), the calendar page's first show with its month
// drawn, and showing the month after the one shown, which the page has not loaded yet. Prints each with its
// goal of at most 1.5 times the same on the file without changed occurrences.
#include "BenchmarkArguments.h"
#include "CalendarPageBench.h"
#include "Clock.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "MRUFileList.h"
#include "Options.h"
#include "ProgramBenchmark.h"
#include "Scheduler.h"
#include "SchedulerView.h"
#include "datafile/KoDBFileMgrDialogs.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "main/MainFrm.h"
#include "page/CalendarFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"
#include "reminders/ReminderModule.h"
#include "services/PageModules.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

int seriesCount = 40000;
constexpr double kGoalRatio = 1.5;
// Weeks from today's of the deleted and of the moved occurrences of series 0; series i shifts them by
// i % 5 weeks. None of them is the coming occurrence.
constexpr int kDeletedWeeks[] = {-18, -6, 4, 12, 20};
constexpr int kMovedWeeks[] = {-20, -8, 2, 10, 22};

// The files are large: they stay in the build folder, and go with the run.
QTemporaryDir& FileFolder()
{
    static QTemporaryDir folder(
        QCoreApplication::applicationDirPath() + QStringLiteral("/changedoccurrences-XXXXXX"));
    return folder;
}

QString FileOf(bool changed)
{
    return FileFolder().filePath(changed ? QStringLiteral("changed.mor") : QStringLiteral("plain.mor"));
}

// Every benchmark runs on this day.
QDateTime Today()
{
    return QDateTime(QDate(2026, 6, 15), QTime(9, 0));
}

// Weekly series of half an hour from a year before today, on each weekday by turns, at working hours,
// reminding a quarter of an hour before, each, when asked, with its deleted and its moved occurrences.
void MakeFile(bool changed)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FileOf(changed), QString());
    file.Connection()->BeginTrans();
    const TDateTime firstDay = TDateUtils::FromQDate(Today().date().addDays(-364));
    for (int i = 0; i < seriesCount; ++i) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Series %1").arg(i));
        const TDateTime start = firstDay + i % 7 + (8 + i % 9) / 24.0;
        event->SetStartTime(start);
        event->SetEndTime(start + 30.0 / 1440);
        event->SetRemindType(rmtBeforeStart);
        event->SetRemindBeforeMinutes(15);
        TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
        rule.SetRecurrenceType(rtWeekly);
        rule.SetFrequency(1);
        rule.SetRangeType(rrtNoEnd);
        rule.SetRangeStartDate(TDateUtils::DateOf(start));
        rule.SetWeeklyDays(static_cast<TWeekDaySet>(1 << TDateUtils::ToQDate(start).dayOfWeek()));
        if (!changed) {
            event->Save();
            continue;
        }
        // The week of today, counted from the series' first week.
        const TDateTime thisWeek = start + 52 * 7 + i % 5 * 7;
        for (const int week : kDeletedWeeks)
            event->AddDeletedOccurrence(thisWeek + week * 7);
        event->Save();
        // A changed occurrence belongs to a saved series.
        for (const int week : kMovedWeeks) {
            TEventItem& occurrence = event->GetChangedOccurrence(thisWeek + week * 7);
            occurrence.SetStartTime(thisWeek + week * 7 + 1 + 2.0 / 24);
            occurrence.SetEndTime(thisWeek + week * 7 + 1 + 3.0 / 24);
        }
        event->Save();
    }
    file.Connection()->CommitTrans();
    file.Close(false);
}

// The files, and the pages' modules main registers: the main window's start page is the Today page.
void Prepare()
{
    if (!FileFolder().isValid())
        throw std::runtime_error("cannot make the benchmark's folder");
    MakeFile(false);
    MakeFile(true);
    RegisterPageModules();
}

void UseFile(bool changed)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    if (file.IsOpen() && file.FileName() == FileOf(changed))
        return;
    if (file.IsOpen())
        file.Close(false);
    file.Open(FileOf(changed), QString());
}

const char* NameOf(bool changed)
{
    return changed ? "Changed" : "Plain";
}

void BM_Start(benchmark::State& state, bool changed)
{
    const SettableClock clock(Today());
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    if (file.IsOpen())
        file.Close(false);
    TMRUFileList recent(5, QStringLiteral("File"));
    recent.Add(FileOf(changed));
    TOptions::GetInstance()->SaveRecentFiles(recent);
    // As main starts them: the reminders load the due reminders when the file opens.
    StartReminderModule();
    for (auto _ : state) {
        TMainForm window(true, std::make_unique<TKoDBFileMgrDialogs>());
        CreateReminderWindow(&window);
        window.show();
        QApplication::processEvents();
        state.PauseTiming();
        if (!file.IsOpen())
            state.SkipWithError("the file did not open");
        // The close with its automatic backup is not part of the start.
        window.Shutdown();
        state.ResumeTiming();
    }
    StopReminderModule();
}
BENCHMARK_CAPTURE(BM_Start, Plain, false)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Start, Changed, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_FirstShow(benchmark::State& state, bool changed)
{
    const SettableClock clock(Today());
    UseFile(changed);
    MeasureFirstShows(state);
}
BENCHMARK_CAPTURE(BM_FirstShow, Plain, false)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(BM_FirstShow, Changed, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Each iteration shows the month after the one shown: the page holds too many events to keep it loaded.
void BM_NextMonth(benchmark::State& state, bool changed)
{
    const SettableClock clock(Today());
    UseFile(changed);
    auto page = ShownPage();
    QImage image = ImageFor(*page);
    QDate month = Today().date();
    for (auto _ : state) {
        month = month.addMonths(1);
        page->GoToDate(TDateUtils::FromQDate(month));
        Paint(*page, image);
    }
}
BENCHMARK_CAPTURE(BM_NextMonth, Plain, false)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);
BENCHMARK_CAPTURE(BM_NextMonth, Changed, true)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

void PrintComparison(const TMedianReporter& results)
{
    const struct {
        const char* Benchmark;
        const char* What;
    } compared[] {
        {"BM_Start", "start to the main window shown"},
        {"BM_FirstShow", "calendar page's first show with its month drawn"},
        {"BM_NextMonth", "calendar page's next month"},
    };
    std::printf(
        "\nOver %d weekly series, with five deleted and five moved occurrences each and without any:\n",
        seriesCount);
    for (const auto& [benchmark, what] : compared) {
        const double changed = results.Time(std::string(benchmark) + "/" + NameOf(true));
        const double plain = results.Time(std::string(benchmark) + "/" + NameOf(false));
        if (changed == 0 || plain == 0)
            continue;
        std::printf("%s: %.1f ms with changed occurrences, %.1f ms without\n", what, changed, plain);
        PrintGoal(
            (QStringLiteral("Series with changed occurrences against without, ") + QString::fromLatin1(what))
                .toUtf8()
                .constData(),
            results.Ratio(
                std::string(benchmark) + "/" + NameOf(true), std::string(benchmark) + "/" + NameOf(false)),
            kGoalRatio);
    }
}

} // namespace

int main(int argc, char** argv)
{
    seriesCount = TakeCountFlag(argc, argv, "--series=", seriesCount);
    return RunProgramBenchmarks(argc, argv, Prepare, PrintComparison);
}
