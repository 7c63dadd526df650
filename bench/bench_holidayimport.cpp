// Importing holidays with the duplicate check on: 5,000 and 20,000 holidays, each run into a file that
// already holds the holidays of the run before it, so that every check looks through as many events as
// the import writes. Prints both medians and the time per holiday of each (goal: the larger import takes
// no longer per holiday than 1.5 times the smaller, that is, linear).
#include "AppInfo.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "calendars/CalendarMgr.h"
#include "holidays/HolidayFileImporter.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr int kSmall = 5000;
constexpr int kLarge = 20000;

// Holidays made in memory: a holiday file holds fewer than the large run needs.
class TBenchHolidays : public IHolidayFileInfo
{
public:
    explicit TBenchHolidays(int count)
    {
        const int calendar = TCalendarMgr::GetInstance()->GetMainCalendarID();
        for (int i = 0; i < count; ++i)
            holidays_.append({QStringLiteral("Holiday %1").arg(i), rtAnnually,
                TDateUtils::EncodeDate(2025, 1 + i % 12, 1 + i % 28), calendar, mspSameDay, 0, NullInteger,
                true});
    }
    QString GetTitle() const override { return {}; }
    QString GetPlace() const override { return {}; }
    QStringList GetFolder() const override { return {}; }
    int GetLangID() const override { return 0; }
    THolidayInfos& GetHolidays() override { return holidays_; }
    const THolidayInfos& GetHolidays() const override { return holidays_; }
    QStringList GetRefused() const override { return {}; }

private:
    THolidayInfos holidays_;
};

void MakeFile()
{
    // The settings file exists as after the program's first run.
    QFile settings(TAppInfo::GetOptionsFileName());
    settings.open(QIODevice::WriteOnly);
    settings.write("[General]\n");
    settings.close();
    TKoDBFileBase& dbFile = *TKoDBFileBase::GetInstance();
    dbFile.Close(false);
    dbFile.New(BenchmarkHome().filePath(QStringLiteral("holidays.mor")), QString());
}

void RemoveEvents()
{
    TqrConnectionBase& connection = *TKoDBFileBase::GetInstance()->Connection();
    connection.ExecSQL(QStringLiteral("DELETE FROM T_InfoFolder"));
    connection.ExecSQL(QStringLiteral("DELETE FROM T_Event"));
}

// Imports the holidays twice: the first run fills the file, the timed second run checks each holiday
// against as many events and writes them again (the names differ by a suffix).
void ImportHolidays(benchmark::State& state, int count)
{
    const QList<IHolidayFileInfoPtr> existing {std::make_shared<TBenchHolidays>(count)};
    auto renamed = std::make_shared<TBenchHolidays>(count);
    for (THolidayInfo& holiday : renamed->GetHolidays())
        holiday.Name += QStringLiteral(" (new)");
    const QList<IHolidayFileInfoPtr> imported {renamed};
    bool complete = true;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveEvents();
        THolidayFileImporter::Import(existing, {}, false, 0, false);
        state.ResumeTiming();
        complete = complete && THolidayFileImporter::Import(imported, {}, true, 0, false).Imported == count;
    }
    if (!complete)
        state.SkipWithError("the import did not write every holiday");
}

void BM_ImportSmall(benchmark::State& state)
{
    ImportHolidays(state, kSmall);
}
BENCHMARK(BM_ImportSmall)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_ImportLarge(benchmark::State& state)
{
    ImportHolidays(state, kLarge);
}
BENCHMARK(BM_ImportLarge)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void PrintComparison(const TMedianReporter& results)
{
    if (!results.Has("BM_ImportSmall") || !results.Has("BM_ImportLarge"))
        return;
    const double small = results.Time("BM_ImportSmall") / kSmall;
    const double large = results.Time("BM_ImportLarge") / kLarge;
    std::printf("\nper holiday: %.3f ms of %d, %.3f ms of %d\n", small, kSmall, large, kLarge);
    PrintGoal("Holiday import time per holiday, larger import against smaller (linear)",
        results.Ratio("BM_ImportLarge", "BM_ImportSmall") * kSmall / kLarge, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFile, PrintComparison);
}
