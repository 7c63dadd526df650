// The note list page over a group of 100,000 notes: from making and showing the page to the list
// painted, against the raw SQLite read of the columns the page shows into a plain QTableView over a
// QStandardItemModel painted once, in one run. Prints both medians, their ratio (goal: within 2x) and
// the heap each takes per row.
#include "DataGrid.h"
#include "DataSetModel.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "main/WorkPageShower.h"
#include "notes/NoteViewFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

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
BENCHMARK(BM_NoteListPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

// The columns the page shows (icon by ID, attachment, title, creation and modification times) of the
// group's notes, newest change first, as the page lists them.
void FillRaw(QStandardItemModel& model)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(FileOf("raw.mor").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QStringLiteral(
        "SELECT C_ID, C_AttachmentFlag, C_Title, C_CreationTime, C_LastModificationTime FROM T_Note "
        "WHERE C_DeletedFlag = 0 AND C_ID IN (SELECT C_InfoID FROM T_InfoFolder WHERE C_InfoTypeID = %1 "
        "AND C_FolderID = %2) ORDER BY C_LastModificationTime DESC")
                               .arg(NotesType())
                               .arg(NotesFolder())
                               .toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    // The rows are read first, so that the model is sized once and never grows row by row.
    std::vector<QList<QStandardItem*>> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto text = [statement](int column) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        };
        rows.push_back({new QStandardItem(text(0)), new QStandardItem(text(1)), new QStandardItem(text(2)),
            new QStandardItem(text(3)), new QStandardItem(text(4))});
    }
    model.setColumnCount(5);
    model.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < 5; ++column)
            model.setItem(row, column, rows[static_cast<size_t>(row)][column]);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void BM_RawTableView(benchmark::State& state)
{
    for (auto _ : state) {
        const double heapBefore = HeapBytes();
        auto model = std::make_unique<QStandardItemModel>();
        FillRaw(*model);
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
BENCHMARK(BM_RawTableView)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

void PrintComparison(const TMedianReporter& results)
{
    const std::string page = "BM_NoteListPage";
    const std::string raw = "BM_RawTableView";
    if (!results.Has(page) || !results.Has(raw))
        return;
    std::printf("\n%d notes in one group, shown and painted: list page %.1f ms, raw SQLite read into a "
                "QTableView %.1f ms, ratio %.2f (goal <= 2)\n",
        kRecords, results.Time(page), results.Time(raw), results.Time(page) / results.Time(raw));
    std::printf("Heap per row: list page %.0f bytes, raw table %.0f bytes\n",
        results.Counter(page, "heap_bytes_per_row"), results.Counter(raw, "heap_bytes_per_row"));
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFiles, PrintComparison);
}
