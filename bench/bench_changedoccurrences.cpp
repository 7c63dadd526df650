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
#include "ProgramBenchmark.h"
#include "ProgramStart.h"
#include "SeriesFiles.h"
#include "page/CalendarFrm.h"
#include "qrUtils.h"
#include "services/PageModules.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace
{

int seriesCount = 40000;
constexpr double kGoalRatio = 1.5;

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

// The files, and the pages' modules main registers: the main window's start page is the Today page.
void Prepare()
{
    if (!FileFolder().isValid())
        throw std::runtime_error("cannot make the benchmark's folder");
    MakeSeriesFile(FileOf(false), seriesCount, false);
    MakeSeriesFile(FileOf(true), seriesCount, true);
    RegisterPageModules();
}

const char* NameOf(bool changed)
{
    return changed ? "Changed" : "Plain";
}

void BM_Start(benchmark::State& state, bool changed)
{
    const SettableClock clock(SeriesToday());
    MeasureStarts(state, FileOf(changed));
}
BENCHMARK_CAPTURE(BM_Start, Plain, false)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Start, Changed, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_FirstShow(benchmark::State& state, bool changed)
{
    const SettableClock clock(SeriesToday());
    MeasureFirstShows(state, FileOf(changed));
}
BENCHMARK_CAPTURE(BM_FirstShow, Plain, false)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(BM_FirstShow, Changed, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Each iteration shows the month after the one shown: the page holds too many events to keep it loaded.
// Every repetition shows the same months on the file opened anew and a heap that holds none of the memory
// earlier benchmarks freed: a repetition after one of its own side found their rows in the engine's cache,
// and which benchmark ran before it was left to chance.
void BM_NextMonth(benchmark::State& state, bool changed)
{
    const SettableClock clock(SeriesToday());
    OpenAnew(FileOf(changed));
    malloc_trim(0);
    auto page = ShownPage();
    QImage image = ImageFor(*page);
    QDate month = SeriesToday().date();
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
