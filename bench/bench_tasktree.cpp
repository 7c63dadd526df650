// The task list page over 10,000 tasks three levels deep (100 tasks, each with 9 subtasks of 10 subtasks
// each): from making and showing the page to its tree expanded whole and painted, against the raw SQLite
// read of the same rows and columns into a QStandardItemModel tree shown by a plain QTreeView expanded
// whole and painted, in one run. Prints both medians and their ratio (goal: within 2x).
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "details/InfoAllFieldsFram.h"
#include "events/Task.h"
#include "lists/TaskViewFrm.h"
#include "lists/TaskViewModule.h"
#include "main/WorkPageShower.h"
#include "qrDB.h"
#include "qrUtils.h"

#include <QFile>
#include <QHash>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace
{

constexpr int kTopTasks = 100;
constexpr int kSubtasks = 9;
constexpr int kSubSubtasks = 10;
constexpr int kRecords = kTopTasks * (1 + kSubtasks * (1 + kSubSubtasks));
constexpr QSize kPageSize(1000, 700);

QString FileOf(const char* name)
{
    return BenchmarkHome().filePath(QString::fromLatin1(name));
}

// The page needs a details pane; the task editor's own pane plays no part in showing the tree.
class TSubjectFieldsFrame : public TInfoAllFieldsFrame
{
public:
    explicit TSubjectFieldsFrame(QWidget* owner)
        : TInfoAllFieldsFrame(owner)
    {
        TGridColumn subject;
        subject.FieldName = QStringLiteral("C_Content");
        subject.Name = RowName(subject.FieldName);
        subject.Caption = QStringLiteral("Subject");
        SetRows({{QStringLiteral("catGeneral"), QStringLiteral("General"), {subject}}});
    }
    const TInfoClass& InfoClass() const override { return TTask::ClassType(); }
};

int SaveTask(const QString& content, int parentID, int day)
{
    TDomainPtr<TTask> task = TDomainObject::Create<TTask>(NullInteger);
    task->SetContent(content);
    task->SetParentID(parentID);
    task->SetEndTime(TDateUtils::FromQDate(QDate(2024, 1, 1).addDays(day % 365)));
    task->SetCompletionPercent((day % 5) * 25);
    task->Save();
    return task->GetID();
}

// The tasks are saved once through their mapper; the raw side reads a copy, since the program holds
// its open file exclusively.
void MakeFiles()
{
    RegisterTaskViews();
    RegisterDetailsFrame<TSubjectFieldsFrame>(TTask::ClassType());
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FileOf("tasks.mor"), QString());
    file.Connection()->BeginTrans();
    int day = 0;
    for (int top = 0; top < kTopTasks; ++top) {
        const int topID = SaveTask(QStringLiteral("Project %1").arg(top), NullInteger, ++day);
        for (int sub = 0; sub < kSubtasks; ++sub) {
            const int subID = SaveTask(QStringLiteral("Step %1.%2").arg(top).arg(sub), topID, ++day);
            for (int leaf = 0; leaf < kSubSubtasks; ++leaf)
                SaveTask(
                    QStringLiteral("Item %1.%2.%3 to be done").arg(top).arg(sub).arg(leaf), subID, ++day);
        }
    }
    file.Connection()->CommitTrans();
    file.Close(false);
    QFile::copy(FileOf("tasks.mor"), FileOf("raw.mor"));
    file.Open(FileOf("tasks.mor"), QString());
}

int CountNodes(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    int count = model.rowCount(parent);
    for (int row = 0; row < model.rowCount(parent); ++row)
        count += CountNodes(model, model.index(row, 0, parent));
    return count;
}

void BM_TaskTreePage(benchmark::State& state)
{
    for (auto _ : state) {
        auto page = std::make_unique<TTaskViewForm>();
        page->resize(kPageSize);
        page->SetInfoTypeID(InfoTypeIDOfClassName(QStringLiteral("TTask")));
        page->show();
        page->ShowAll();
        page->SetGridViewType(gvtTree);
        TTreeList& tree = *page->GetTreeList();
        tree.expandAll();
        tree.grab();
        state.PauseTiming();
        if (CountNodes(*tree.Model()) != kRecords || tree.Model()->rowCount() != kTopTasks)
            state.SkipWithError("the tree does not hold every task under its parent");
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TaskTreePage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

constexpr const char* kRawColumns = "C_ID, C_ParentID, C_Content, C_StartTime, C_EndTime, C_Priority, "
                                    "C_AttachmentFlag, C_State, C_CompletionPercent, C_CompletedFlag";
constexpr int kRawColumnCount = 10;

// The tasks' rows in their manual order, each under its parent's first cell.
void FillRaw(QStandardItemModel& model)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(FileOf("raw.mor").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QStringLiteral("SELECT %1 FROM T_Task WHERE C_DeletedFlag = 0 ORDER BY C_Order")
                               .arg(QLatin1String(kRawColumns))
                               .toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    struct TRawRow {
        int ID;
        int ParentID;
        QList<QStandardItem*> Cells;
    };
    std::vector<TRawRow> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        TRawRow row {sqlite3_column_int(statement, 0),
            sqlite3_column_type(statement, 1) == SQLITE_NULL ? NullInteger : sqlite3_column_int(statement, 1),
            {}};
        for (int column = 2; column < kRawColumnCount; ++column)
            row.Cells.append(new QStandardItem(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)))));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    QHash<int, QStandardItem*> firstCellOf;
    for (const TRawRow& row : rows)
        firstCellOf.insert(row.ID, row.Cells.first());
    model.setColumnCount(kRawColumnCount - 2);
    for (TRawRow& row : rows) {
        QStandardItem* parent = firstCellOf.value(row.ParentID, nullptr);
        (parent ? parent : model.invisibleRootItem())->appendRow(row.Cells);
    }
}

void BM_RawTreeView(benchmark::State& state)
{
    for (auto _ : state) {
        auto model = std::make_unique<QStandardItemModel>();
        FillRaw(*model);
        auto view = std::make_unique<QTreeView>();
        view->resize(kPageSize);
        view->setUniformRowHeights(true);
        view->setModel(model.get());
        view->show();
        view->expandAll();
        view->grab();
        state.PauseTiming();
        if (CountNodes(*model) != kRecords)
            state.SkipWithError("the raw read misses tasks");
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawTreeView)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

void PrintComparison(const TMedianReporter& results)
{
    const std::string page = "BM_TaskTreePage";
    const std::string raw = "BM_RawTreeView";
    if (!results.Has(page) || !results.Has(raw))
        return;
    std::printf(
        "\n%d tasks three levels deep, shown as a tree expanded whole and painted: task page %.1f ms, "
        "raw SQLite read into a QTreeView %.1f ms, ratio %.2f (goal <= 2)\n",
        kRecords, results.Time(page), results.Time(raw), results.Time(page) / results.Time(raw));
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFiles, PrintComparison);
}
