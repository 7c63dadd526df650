// The program's start: from making the main window to the main window shown with its start page, on
// the data file the start-up opens (the most recent file), once on an empty new file and once on a
// file of 100,000 notes. Prints both times and the program's resident memory after each start.
#include "KoDBFileBase.h"
#include "MRUFileList.h"
#include "MedianReporter.h"
#include "Options.h"
#include "datafile/KoDBFileMgrDialogs.h"
#include "main/ImagesFrm.h"
#include "main/MainFrm.h"
#include "main/ProgramModules.h"
#include "main/WorkPageShower.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace
{

constexpr int kRecords = 100000;

QTemporaryDir& Home()
{
    static QTemporaryDir home;
    return home;
}

QString FileOf(const char* name)
{
    return Home().filePath(QString::fromLatin1(name));
}

// Both files, made once: an empty one and one with the notes, each saved through its mapper.
void MakeFiles()
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FileOf("empty.mor"), QString());
    file.Close(false);
    file.New(FileOf("large.mor"), QString());
    const int notesType = InfoTypeIDOfClassName(QStringLiteral("TNote"));
    const int notesFolder = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(notesType);
    file.Connection()->BeginTrans();
    for (int i = 0; i < kRecords; ++i) {
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(NullInteger);
        note->SetName(QStringLiteral("Note %1").arg(i));
        note->GetFolders().AddFolder(notesFolder, QString(), true);
        note->Save();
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

void BM_Start(benchmark::State& state, const char* fileName)
{
    for (auto _ : state) {
        state.PauseTiming();
        TMRUFileList recent(5, QStringLiteral("File"));
        recent.Add(FileOf(fileName));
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
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Start, Empty, "empty.mor")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Start, Notes100k, "large.mor")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

void PrintComparison(const TMedianReporter& results)
{
    const std::string empty = "BM_Start/Empty";
    const std::string large = "BM_Start/Notes100k";
    if (!results.Has(empty) || !results.Has(large))
        return;
    std::printf("\nStart to main window shown: empty file %.1f ms, %d notes %.1f ms (ratio %.2f)\n",
        results.Time(empty), kRecords, results.Time(large), results.Time(large) / results.Time(empty));
    std::printf("Resident memory then: empty file %.1f MiB, %d notes %.1f MiB\n",
        results.Counter(empty, "resident_MiB"), kRecords, results.Counter(large, "resident_MiB"));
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
    MakeFiles();
    benchmark::Initialize(&argc, argv);
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparison(reporter);
    benchmark::Shutdown();
    StopProgramModules();
    return 0;
}
