// The note list page over a group of 100,000 notes: from making and showing the page to the list
// painted, against the raw SQLite read of the columns the page shows into a light table model that sorts
// them in memory by their sort keys, as the page does, in a plain QTableView painted once, in one run.
// Prints both medians, their ratio (goal: at most 2) and the heap each takes per row.
#include "DataGrid.h"
#include "DataSetModel.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "LightTableModel.h"
#include "ProgramBenchmark.h"
#include "main/WorkPageShower.h"
#include "notes/NoteViewFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QFile>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace
{

constexpr int kRecords = 100000;
constexpr QSize kPageSize(1000, 700);

QString FileOf(const char* name)
{
    return BenchmarkHome().filePath(QString::fromLatin1(name));
}

int NotesType()
{
    return InfoTypeIDOfClassName(QStringLiteral("TNote"));
}

int NotesFolder()
{
    return TInfoTypeMgr::GetInstance()->GetDefaultFolderID(NotesType());
}

// The notes are saved once through their mapper; the raw side reads a copy, since the program holds
// its open file exclusively.
void MakeFiles()
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FileOf("notes.mor"), QString());
    file.Connection()->BeginTrans();
    for (int i = 0; i < kRecords; ++i) {
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(NullInteger);
        note->SetName(QStringLiteral("Note %1 about something worth writing down").arg(i));
        note->GetFolders().AddFolder(NotesFolder(), QString(), true);
        note->Save();
    }
    file.Connection()->CommitTrans();
    file.Close(false);
    QFile::copy(FileOf("notes.mor"), FileOf("raw.mor"));
    file.Open(FileOf("notes.mor"), QString());
}

double HeapBytes()
{
    return static_cast<double>(mallinfo2().uordblks);
}

void BM_NoteListPage(benchmark::State& state)
{
    for (auto _ : state) {
        const double heapBefore = HeapBytes();
        auto page = std::make_unique<TNoteViewForm>();
        page->resize(kPageSize);
        page->SetInfoTypeID(NotesType());
        page->show();
        page->ShowFolder(NotesFolder());
        page->Grid()->grab();
        state.PauseTiming();
        if (page->Grid()->Model()->rowCount() != kRecords)
            state.SkipWithError("the page does not list every note");
        state.counters["heap_bytes_per_row"] = (HeapBytes() - heapBefore) / kRecords;
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NoteListPage)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The columns the page shows (icon by ID, attachment, title, creation and modification times) of the
// group's notes, in the order SQLite finds them; the model sorts them newest change first, as the page
// lists them.
QByteArray RawQuery()
{
    return QStringLiteral(
        "SELECT C_ID, C_AttachmentFlag, C_Title, C_CreationTime, C_LastModificationTime FROM T_Note "
        "WHERE C_DeletedFlag = 0 AND C_ID IN (SELECT C_InfoID FROM T_InfoFolder WHERE C_InfoTypeID = %1 "
        "AND C_FolderID = %2)")
        .arg(NotesType())
        .arg(NotesFolder())
        .toUtf8();
}
constexpr int kRawModificationTimeColumn = 4;

void BM_RawTableView(benchmark::State& state)
{
    for (auto _ : state) {
        const double heapBefore = HeapBytes();
        auto model = std::make_unique<TLightTableModel>(
            TLightColumns::Read(FileOf("raw.mor"), RawQuery(), kRecords));
        model->sort(kRawModificationTimeColumn, Qt::DescendingOrder);
        auto view = std::make_unique<QTableView>();
        view->resize(kPageSize);
        view->setModel(model.get());
        view->show();
        view->grab();
        state.PauseTiming();
        if (model->rowCount() != kRecords)
            state.SkipWithError("the raw read misses notes");
        state.counters["heap_bytes_per_row"] = (HeapBytes() - heapBefore) / kRecords;
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawTableView)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void PrintComparison(const TMedianReporter& results)
{
    const std::string page = "BM_NoteListPage";
    const std::string raw = "BM_RawTableView";
    if (!results.Has(page) || !results.Has(raw))
        return;
    std::printf("\n%d notes in one group, shown and painted: list page %.1f ms, raw SQLite read into a light "
                "model sorted in memory, in a QTableView %.1f ms\n",
        kRecords, results.Time(page), results.Time(raw));
    PrintGoal("Note list page against a light model", results.Ratio(page, raw), 2);
    std::printf("Heap per row: list page %.0f bytes, raw table %.0f bytes\n",
        results.Counter(page, "heap_bytes_per_row"), results.Counter(raw, "heap_bytes_per_row"));
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFiles, PrintComparison);
}
