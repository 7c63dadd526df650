// A text search over 100,000 notes (--notes=N, before the benchmark flags, for another count), title and
// content, as the search page runs it (the condition form's WHERE text, the note page in search mode
// loading what it finds), against the same LIKE query read column by column from raw SQLite with the
// program's page cache, in one run. Prints both medians and the median of their ratios (goal: at most 1.2).
#include "BenchmarkArguments.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "KoDataGatewayBase.h"
#include "ProgramBenchmark.h"
#include "RawSqlite.h"
#include "lists/InfoViewDataSet.h"
#include "lists/InfoViewFieldInfo.h"
#include "main/WorkPageShower.h"
#include "notes/NoteViewFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"
#include "records/InfoTypeMgr.h"
#include "search/AdvancedFindCondition.h"
#include "secrets/Note.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace
{

int noteCount = 100000;
// One note in this many holds the searched word in its content, one in ten of those also in its title.
constexpr int kMatchEvery = 100;
const char* const kWord = "needle";

QString FileOf(const char* name)
{
    return BenchmarkHome().filePath(QString::fromLatin1(name));
}

int NotesType()
{
    return InfoTypeIDOfClassName(QStringLiteral("TNote"));
}

int ExpectedMatches()
{
    return (noteCount + kMatchEvery - 1) / kMatchEvery;
}

void MakeFiles()
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FileOf("notes.mor"), QString());
    const int folder = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(NotesType());
    file.Connection()->BeginTrans();
    for (int i = 0; i < noteCount; ++i) {
        const bool match = i % kMatchEvery == 0;
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(NullInteger);
        note->SetName(match && i % (kMatchEvery * 10) == 0
                ? QStringLiteral("Note %1 with a Needle").arg(i)
                : QStringLiteral("Note %1 about something").arg(i));
        note->FieldByName(QStringLiteral("C_ContentPlainText"))
            .SetValue(QStringLiteral("Some words written down on day %1%2")
                          .arg(i)
                          .arg(match ? " and a needle" : ""));
        note->GetFolders().AddFolder(folder, QString(), true);
        note->Save();
    }
    file.Connection()->CommitTrans();
    file.Close(false);
    QFile::copy(FileOf("notes.mor"), FileOf("raw.mor"));
    file.Open(FileOf("notes.mor"), QString());
}

// The search page's group part with "Unli&mited" chosen.
class TAnyFolderCondition : public IFindInfoFoldersConditionInfo
{
public:
    QString GetFoldersCondition() const override
    {
        return BuildAdvancedFindFoldersCondition(TKoDataGateway::GetConnection(), true, {}, NotesType(),
            QStringLiteral("T_Note"), QStringLiteral("C_ID"));
    }
};

QString SearchCondition()
{
    TAdvancedFindConditionInput input;
    input.TextFieldNames = {QStringLiteral("C_Title"), QStringLiteral("C_ContentPlainText")};
    input.TextKind = TFindTextKind::Contains;
    input.Text = QString::fromLatin1(kWord);
    return BuildAdvancedFindCondition(TKoDataGateway::GetConnection(), input);
}

// Shows the page empty, as before a first search. A mode change first saves the view setting of the list it
// leaves, in a commit of its own when it changed (the selected note among them): the second cancel saves
// the empty list's, so that the search timed next writes no setting that only this reset changed, whose
// disk syncs would outweigh the search itself on a small file.
void ShowEmpty(TNoteViewForm& page)
{
    page.CancelFind();
    page.CancelFind();
}

void BM_SearchPage(benchmark::State& state)
{
    TAnyFolderCondition folders;
    auto page = std::make_unique<TNoteViewForm>();
    page->resize(1000, 700);
    page->SetInfoTypeID(NotesType());
    page->SetFindConditionInfo(&folders);
    page->show();
    ShowEmpty(*page);
    for (auto _ : state) {
        const int found = page->ExecuteFind(SearchCondition());
        state.PauseTiming();
        if (found != ExpectedMatches())
            state.SkipWithError("the search misses notes");
        ShowEmpty(*page);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchPage)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// The program's own query alone, through its connection and its Jet LIKE, without the page: tells the
// query's share of the page's time from the share of the data set and the grid.
void BM_ProgramQuery(benchmark::State& state)
{
    const QString sql
        = QStringLiteral("SELECT C_ID, C_AttachmentFlag, C_Title, C_CreationTime, C_LastModificationTime "
                         "FROM T_Note WHERE (%1) AND (C_DeletedFlag = 0)")
              .arg(SearchCondition());
    for (auto _ : state) {
        const IDataSetSourcePtr rows = TKoDataGateway::GetConnection().OpenQuery(sql, TQueryKind::ReadOnly);
        state.PauseTiming();
        if (rows->GetDataSet().RecordCount() != ExpectedMatches())
            state.SkipWithError("the program's query misses notes");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// The columns the note page shows, of the notes the same LIKE condition finds, over a connection kept open
// between searches as a program of its own would keep it.
int ReadRaw(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QStringLiteral(
        "SELECT C_ID, C_AttachmentFlag, C_Title, C_CreationTime, C_LastModificationTime FROM T_Note "
        "WHERE (C_Title LIKE '%%1%' OR C_ContentPlainText LIKE '%%1%') AND (C_DeletedFlag = 0) "
        "ORDER BY C_LastModificationTime DESC")
                               .arg(QString::fromLatin1(kWord))
                               .toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    std::vector<QStringList> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < 5; ++column)
            row.append(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return static_cast<int>(rows.size());
}

void BM_RawLikeQuery(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(FileOf("raw.mor").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, kProgramPageCache, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        const int found = ReadRaw(db);
        state.PauseTiming();
        if (found != ExpectedMatches())
            state.SkipWithError("the raw query misses notes");
        state.ResumeTiming();
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RawLikeQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void PrintComparison(const TMedianReporter& results)
{
    const std::string page = "BM_SearchPage";
    const std::string raw = "BM_RawLikeQuery";
    if (!results.Has(page) || !results.Has(raw))
        return;
    std::printf("\nText search over %d notes (title and content), %d found: search page %.1f ms, raw SQLite "
                "LIKE query %.1f ms\n",
        noteCount, ExpectedMatches(), results.Time(page), results.Time(raw));
    PrintGoal("Text search page against a raw LIKE query", results.Ratio(page, raw), 1.2);
    const std::string query = "BM_ProgramQuery";
    if (results.Has(query))
        std::printf(
            "The program's query alone (Jet LIKE into a read-only data set): %.1f ms, ratio to raw %.2f\n",
            results.Time(query), results.Ratio(query, raw));
}

} // namespace

int main(int argc, char** argv)
{
    noteCount = TakeCountFlag(argc, argv, "--notes=", noteCount);
    return RunProgramBenchmarks(argc, argv, MakeFiles, PrintComparison);
}
