// The task list page over 10,000 tasks three levels deep (100 tasks, each with 9 subtasks of 10 subtasks
// each): from making and showing the page to its tree expanded whole and painted, against the raw SQLite
// read of the same rows and columns into a light tree model (typed columns, children as row numbers,
// sorted in memory) shown by a plain QTreeView expanded whole and painted, in one run. Prints both
// medians and their ratio (goal: at most 2).
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "LightTableModel.h"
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

#include <QAbstractItemModel>
#include <QFile>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{

constexpr int kTopTasks = 100;
constexpr int kSubtasks = 9;
constexpr int kSubSubtasks = 10;
// Each top task accounts for 1 + 9 * (1 + 10) = 100 records, so 100 of them make 10,000. Both
// benchmarks check their trees against this number, so it must follow any change to the three
// counts.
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

// Returns the key the task has after saving. A parent therefore has to be saved before its
// children, which pass that key as their parentID.
int SaveTask(const QString& content, int parentID, int day)
{
    TDomainPtr<TTask> task = TDomainObject::Create<TTask>(NullInteger);
    task->SetContent(content);
    task->SetParentID(parentID);
    // The remainder keeps every end date within 2024: day 364 gives 30 December and day 365 starts
    // again at 1 January.
    task->SetEndTime(TDateUtils::FromQDate(QDate(2024, 1, 1).addDays(day % 365)));
    // Cycles through 0, 25, 50, 75 and 100 percent; day 7, for example, gives 2 * 25 = 50.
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
    // One transaction spans all 10,000 saves, so SQLite does not have to commit each of them on
    // its own.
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
    // The file is closed before it is copied and opened again afterwards, so the copy holds the
    // committed tasks and the page finds its file open. QFile::copy does not overwrite, so raw.mor
    // must not exist beforehand.
    file.Close(false);
    QFile::copy(FileOf("tasks.mor"), FileOf("raw.mor"));
    file.Open(FileOf("tasks.mor"), QString());
}

// Counts all descendants of parent, not parent itself: its direct rows plus, recursively, the rows
// below each. A leaf adds 0, so a full tree gives 100 + 900 + 9,000 = 10,000.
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
        // Rendering into a pixmap forces the layout and painting to happen here, inside the timed
        // part, without waiting for the event loop.
        tree.grab();
        state.PauseTiming();
        // The total alone would also accept a flat list of 10,000 top rows; the second test proves
        // that subtasks sit below their parents.
        if (CountNodes(*tree.Model()) != kRecords || tree.Model()->rowCount() != kTopTasks)
            state.SkipWithError("the tree does not hold every task under its parent");
        // The page is destroyed while the clock is stopped, so only making, showing, expanding and
        // painting are measured.
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TaskTreePage)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The columns the page shows, after the task's key, its parent's key and its place among its siblings.
constexpr const char* kRawColumns
    = "C_ID, C_ParentID, C_Order, C_Content, C_StartTime, C_EndTime, C_Priority, "
      "C_AttachmentFlag, C_State, C_CompletionPercent, C_CompletedFlag";
// These positions index the select list above and must change with it. The first three columns
// only build the tree; the view starts at C_Content.
constexpr int kRawIDColumn = 0;
constexpr int kRawParentColumn = 1;
constexpr int kRawOrderColumn = 2;
constexpr int kRawFirstShownColumn = 3;

// The baseline's tree: the tasks' columns held light, each task's children as row numbers in their
// manual order, sorted in memory.
class TLightTreeModel : public QAbstractItemModel
{
public:
    // Builds the tree in two passes. The first maps each task's key to its row number; the second
    // deals the rows out to their parents. As the rows are sorted by C_Order beforehand, every
    // list of children comes out in order without a sort of its own.
    explicit TLightTreeModel(TLightColumns columns)
        : columns_(std::move(columns))
        , parents_(size_t(columns_.RowCount()), -1)
        , rowInParent_(size_t(columns_.RowCount()))
        , children_(size_t(columns_.RowCount()))
    {
        std::unordered_map<int, int> rowOfID;
        rowOfID.reserve(size_t(columns_.RowCount()));
        std::vector<int> ordered(size_t(columns_.RowCount()));
        for (int row = 0; row < columns_.RowCount(); ++row) {
            rowOfID.emplace(columns_.Integer(row, kRawIDColumn), row);
            ordered[size_t(row)] = row;
        }
        columns_.Sort(ordered, kRawOrderColumn, Qt::AscendingOrder);
        for (const int row : ordered) {
            const auto parent = rowOfID.find(columns_.Integer(row, kRawParentColumn));
            // A task whose parent key matches no row that was read, as with a top task, goes to
            // the top level.
            std::vector<int>& siblings = parent == rowOfID.end() ? top_ : children_[size_t(parent->second)];
            parents_[size_t(row)] = parent == rowOfID.end() ? -1 : parent->second;
            // Taken before the push, the size is the row's own position: the third child finds two
            // siblings and gets 2.
            rowInParent_[size_t(row)] = int(siblings.size());
            siblings.push_back(row);
        }
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        const std::vector<int>& siblings = parent.isValid() ? children_[parent.internalId()] : top_;
        if (row < 0 || row >= int(siblings.size()) || column < 0 || column >= columnCount())
            return {};
        // The index carries the task's own row number in columns_, so parent(), rowCount() and
        // data() can look it up directly without searching.
        return createIndex(row, column, quintptr(siblings[size_t(row)]));
    }

    // Suppose row 12 is the third child of row 1, itself first among its siblings. Its index has
    // row 2 and id 12; parents_[12] gives 1, and rowInParent_[1] gives 0, so the result is row 0,
    // column 0 with id 1.
    QModelIndex parent(const QModelIndex& child) const override
    {
        const int parent = child.isValid() ? parents_[child.internalId()] : -1;
        return parent < 0 ? QModelIndex() : createIndex(rowInParent_[size_t(parent)], 0, quintptr(parent));
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Only column 0 has children, as is usual in Qt models. The invalid root index has column
        // -1 and passes this test.
        if (parent.column() > 0)
            return 0;
        return int(parent.isValid() ? children_[parent.internalId()].size() : top_.size());
    }

    int columnCount(const QModelIndex& = {}) const override
    {
        // Eleven columns are read and three are hidden, which leaves eight to show.
        return columns_.ColumnCount() - kRawFirstShownColumn;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only text is supplied; for fonts, colours, alignment and the like the view falls back on
        // its defaults.
        if (role != Qt::DisplayRole)
            return {};
        return columns_.Value(int(index.internalId()), index.column() + kRawFirstShownColumn);
    }

private:
    // Must stay the first member: members are initialised in order of declaration, and the vectors
    // below take their sizes from it.
    TLightColumns columns_;
    // Parent's row number for each row, or -1 for a top-level task.
    std::vector<int> parents_;
    std::vector<int> rowInParent_;
    std::vector<std::vector<int>> children_;
    std::vector<int> top_;
};

std::unique_ptr<TLightTreeModel> ReadRawTree()
{
    // There is no ORDER BY, because the model's constructor does the sorting; that cost is thus
    // part of the measured time.
    const QByteArray sql = QStringLiteral("SELECT %1 FROM T_Task WHERE C_DeletedFlag = 0")
                               .arg(QLatin1String(kRawColumns))
                               .toUtf8();
    return std::make_unique<TLightTreeModel>(TLightColumns::Read(FileOf("raw.mor"), sql, kRecords));
}

void BM_RawTreeView(benchmark::State& state)
{
    for (auto _ : state) {
        // Reading the rows and building the model are timed anew in each iteration, not only the
        // view's work.
        std::unique_ptr<TLightTreeModel> model = ReadRawTree();
        auto view = std::make_unique<QTreeView>();
        view->resize(kPageSize);
        // Lets the view take one row's height for all of them instead of measuring each of the
        // 10,000 rows.
        view->setUniformRowHeights(true);
        view->setModel(model.get());
        view->show();
        view->expandAll();
        view->grab();
        state.PauseTiming();
        if (CountNodes(*model) != kRecords)
            state.SkipWithError("the raw read misses tasks");
        // The view does not own its model and still points to it, so the view goes first.
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawTreeView)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void PrintComparison(const TMedianReporter& results)
{
    const std::string page = "BM_TaskTreePage";
    const std::string raw = "BM_RawTreeView";
    // Either benchmark may be absent from the results, for instance when a filter selects only
    // one; then there is nothing to compare.
    if (!results.Has(page) || !results.Has(raw))
        return;
    std::printf(
        "\n%d tasks three levels deep, shown as a tree expanded whole and painted: task page %.1f ms, "
        "raw SQLite read into a light tree model in a QTreeView %.1f ms\n",
        kRecords, results.Time(page), results.Time(raw));
    PrintGoal("Task tree page against a light tree model", results.Ratio(page, raw), 2);
}

} // namespace

int main(int argc, char** argv)
{
    // MakeFiles has to run before either benchmark, since the page needs the open task file and
    // the raw side needs its copy.
    return RunProgramBenchmarks(argc, argv, MakeFiles, PrintComparison);
}
