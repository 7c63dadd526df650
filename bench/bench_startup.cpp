// The program's start: from making the main window to the main window shown with its start page (the
// Today page, which reads the coming days' events, the due reminders and whether holidays are known),
// on the data file the start-up opens (the most recent file): once on a file of 10,000 events and once
// on one of 1,000,000, each spread around today. Prints both times, their ratio (goal: at most 1.3) and
// the resident memory after each start.
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "MRUFileList.h"
#include "MedianReporter.h"
#include "Options.h"
#include "datafile/KoDBFileMgrDialogs.h"
#include "events/Event.h"
#include "main/ImagesFrm.h"
#include "main/MainFrm.h"
#include "main/ProgramModules.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{

constexpr int kSmallFile = 10000;
constexpr int kLargeFile = 1000000;
// Series the start expands whatever the file's size: a file grows by its single events.
constexpr int kSeries = 50;
constexpr double kGoalRatio = 1.3;

QTemporaryDir& Home()
{
    static QTemporaryDir home;
    return home;
}

QString FileOf(int events)
{
    return Home().filePath(QStringLiteral("events%1.mor").arg(events));
}

// Single events of an hour spread evenly from six years before today to six years after it, written in the
// order of their days as a calendar grows, a tenth of those still ahead reminding a quarter of an hour
// before: half of them end after today, so the start reads what grows with the file if anything does. And
// weekly series from last year on.
void MakeFile(int events)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FileOf(events), QString());
    const TDateTime today = TDateUtils::FromQDate(QDate::currentDate());
    const TDateTime first = today - 6 * 365;
    const double span = 12 * 365;
    file.Connection()->BeginTrans();
    for (int i = 0; i < events; ++i) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Event %1").arg(i));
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
            if (start > today && i % 10 == 0) {
                event->SetRemindType(rmtBeforeStart);
                event->SetRemindBeforeMinutes(15);
            }
        }
        event->Save();
    }
    file.Connection()->CommitTrans();
    file.Close(false);
}

double ResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void BM_Start(benchmark::State& state, int events)
{
    for (auto _ : state) {
        state.PauseTiming();
        TMRUFileList recent(5, QStringLiteral("File"));
        recent.Add(FileOf(events));
        TOptions::GetInstance()->SaveRecentFiles(recent);
        state.ResumeTiming();
        {
            TMainForm window(true, std::make_unique<TKoDBFileMgrDialogs>());
            window.show();
            QApplication::processEvents();
            state.PauseTiming();
            if (!TKoDBFileBase::GetInstance()->IsOpen())
                state.SkipWithError("the file did not open");
            state.counters["resident_MiB"] = ResidentMiB();
            // The close with its automatic backup is not part of the start.
            window.Shutdown();
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Start, Events10k, kSmallFile)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_Start, Events1M, kLargeFile)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

void PrintComparison(const TMedianReporter& results)
{
    const std::string small = "BM_Start/Events10k";
    const std::string large = "BM_Start/Events1M";
    if (!results.Has(small) || !results.Has(large))
        return;
    std::printf("\nStart to main window shown: %d events %.1f ms, %d events %.1f ms\n", kSmallFile,
        results.Time(small), kLargeFile, results.Time(large));
    PrintGoal(
        "Start on 1,000,000 events against the start on 10,000", results.Ratio(large, small), kGoalRatio);
    std::printf("Resident memory then: %d events %.1f MiB, %d events %.1f MiB\n", kSmallFile,
        results.Counter(small, "resident_MiB"), kLargeFile, results.Counter(large, "resident_MiB"));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", Home().path().toUtf8());
    qputenv("XDG_CONFIG_HOME", Home().filePath(QStringLiteral(".config")).toUtf8());
    QApplication app(argc, argv);
    StartProgramModules();
    const TImagesForm images;
    QApplication::setWindowIcon(images.ilNavBarImages().GetIcon(0));
    MakeFile(kSmallFile);
    MakeFile(kLargeFile);
    InitializeInterleaved(argc, argv);
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparison(reporter);
    benchmark::Shutdown();
    StopProgramModules();
    return 0;
}
