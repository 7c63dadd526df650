/*
 * Drives the task page offscreen as a table, as cards and as a tree, and checks what it draws,
 * what it stores and which task is current afterwards. A test first saves its tasks through
 * SaveTask and then opens the page, which reads them as it opens. It acts on the page, the tree or
 * the data set, and compares both the shown rows and the stored task, read again through Reload.
 * Due dates are judged against the fixture's clock, so a test that needs another moment sets the
 * clock before it looks.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridTableView.h"
#include "Screenshot.h"
#include "TaskViewFixture.h"
#include "TreeListModel.h"
#include "controls/qrCheckIndicatorDelegate.h"
#include "controls/qrDBTreeList.h"
#include "dialogs/qrPrompter.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrOfficeTheme.h"
#include "recurrence/RecurrenceTypes.h"

#include <QBrush>
#include <QFont>
#include <QLineEdit>
#include <QTest>
#include <QVector3D>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace morvallin::test
{
namespace
{

// Sums the differences of the three channels, so the result runs from 0 to 765 and ignores
// transparency. Dark grey (128, 128, 128) against red (255, 0, 0) gives 127 + 128 + 128 = 383.
int ColorDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// A cell that sets no text colour gives an invalid variant, which the cast turns into a default
// brush. That brush is black, so such a cell simply counts as not red.
QColor TextColorOf(const QModelIndex& cell)
{
    return qvariant_cast<QBrush>(cell.data(Qt::ForegroundRole)).color();
}

TEST_F(TaskViewTest, AnOverdueTaskIsRedAndACompletedOneGreyAndStruckOut)
{
    const int wholeDay = SaveTask(QStringLiteral("whole day"), NullInteger, [](TTask& task) {
        task.SetWholeDayFlag(true);
        task.SetEndTime(At(2024, 5, 20));
    });
    const int timed = SaveTask(QStringLiteral("timed"), NullInteger, [](TTask& task) {
        task.SetWholeDayFlag(false);
        task.SetEndTime(At(2024, 5, 20, 15, 11));
    });
    const int done = SaveTask(QStringLiteral("done"), NullInteger, [](TTask& task) {
        // Long past due, so only the completed state can keep this task from being red.
        task.SetEndTime(At(2024, 5, 1));
        task.SetState(tsCompleted);
    });
    const int open = SaveTask(QStringLiteral("open"), NullInteger);
    OpenPage(gvtTable);
    TDataSetModel& model = *page_->Grid()->Model();
    const int subject = model.ColumnByFieldName(QStringLiteral("C_Content"));
    // Moves the data set's cursor to the task and takes the row the model then calls current, so
    // every call leaves the cursor on the task it was asked about.
    const auto cell = [&](int id) {
        page_->GetDataSet()->LocateByID(id);
        return model.index(model.CurrentRow(), subject);
    };
    // The cases stand on both sides of each limit. A whole-day task has until the end of its day:
    // not red at 23:59, red at 00:00. A timed task turns red only after its due minute: not at
    // 15:11, but at 15:12.
    const struct {
        const char* what;
        int task;
        QDateTime now;
        bool red;
    } cases[] = {
        {"whole-day task due today, today", wholeDay, QDateTime(QDate(2024, 5, 20), QTime(23, 59)), false},
        {"whole-day task due today, from tomorrow", wholeDay, QDateTime(QDate(2024, 5, 21), QTime(0, 0)),
            true},
        {"timed task due a minute ago", timed, QDateTime(QDate(2024, 5, 20), QTime(15, 12)), true},
        {"timed task at its due time", timed, QDateTime(QDate(2024, 5, 20), QTime(15, 11)), false},
        {"task without a due date", open, QDateTime(QDate(2030, 1, 1), QTime(0, 0)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The page stays open from case to case, so the colour has to follow the clock at the
        // moment the cell is asked for it.
        clock_.Set(c.now);
        EXPECT_EQ(TextColorOf(cell(c.task)) == QColor(Qt::red), c.red);
    }
    // The clock still stands at 1 January 2030 from the last case, which makes this task years
    // overdue, and it must be grey all the same.
    EXPECT_EQ(TextColorOf(cell(done)), QColor(Qt::darkGray)) << "completed, never red";
    EXPECT_TRUE(qvariant_cast<QFont>(cell(done).data(Qt::FontRole)).strikeOut());
    // An invalid font leaves the cell to the view's own font, so an open task is not struck out.
    EXPECT_FALSE(cell(open).data(Qt::FontRole).isValid());
    // The task was saved with a state and no percentage, so the 100% comes from completing it.
    const int percent = model.ColumnByFieldName(QStringLiteral("C_CompletionPercent"));
    EXPECT_EQ(cell(done).siblingAtColumn(percent).data().toString(), QStringLiteral("100%"));
}

// The text drawn in a cell as its view shows it now: the colour filling most of the cell inside its frame
// (the focus frame, the grid lines) and the pixel farthest from it, where the text covers the most.
struct TDrawnCell {
    QColor Fill;
    QColor Ink;
};

// Grabs the viewport, because visualRect answers in the viewport's coordinates. The cell is cut by
// 3 pixels on each side and clipped to the picture, so a cell scrolled out of sight yields no
// pixels and two invalid colours.
TDrawnCell DrawnCell(QAbstractItemView& view, const QModelIndex& cell)
{
    const QImage shot = view.viewport()->grab().toImage();
    const QRect rect = view.visualRect(cell).adjusted(3, 3, -3, -3) & shot.rect();
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[shot.pixel(x, y)];
    if (counts.empty())
        return {};
    // The map must not be empty here, as max_element would then return end(). When two colours are
    // equally frequent, the one with the lower pixel value wins, since the map is ordered and the
    // first maximum is kept.
    const QColor fill(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    })->first);
    // Starts at the fill, so a cell with nothing drawn in it ends with ink and fill the same.
    QColor ink = fill;
    for (const auto& [pixel, count] : counts)
        if (ColorDistance(QColor(pixel), fill) > ColorDistance(ink, fill))
            ink = QColor(pixel);
    return {fill, ink};
}

// Whether the cell's text was drawn with the pen: smoothed text mixes the pen with the fill, so the ink lies
// on the way from the fill to the pen, at least halfway.
bool DrawnWithPen(const TDrawnCell& cell, const QColor& pen)
{
    // Treats colours as points in space and projects the ink on the line from fill to pen. On
    // white with a red pen, an ink of (255, 100, 100) gives a share of 155 / 255 = 0.61 and lies
    // on the line, so it passes. Grey (128, 128, 128) gives 0.498 and fails.
    const QVector3D fill(cell.Fill.red(), cell.Fill.green(), cell.Fill.blue());
    const QVector3D toPen = QVector3D(pen.red(), pen.green(), pen.blue()) - fill;
    const QVector3D toInk = QVector3D(cell.Ink.red(), cell.Ink.green(), cell.Ink.blue()) - fill;
    const float share = QVector3D::dotProduct(toInk, toPen) / toPen.lengthSquared();
    // The share may pass 1 slightly for rounding, and the ink may lie up to 12 off the line. If
    // pen and fill are equal, the share is 0 / 0, not a number, and the answer is false.
    return share >= 0.5F && share <= 1.05F && (toInk - share * toPen).length() <= 12;
}

// A selected completed task is drawn grey on the tree's selection while another control has the focus (the
// inactive selection), and in the selection's text colour while the tree has it; the grid always draws it in
// the selection's colour. An overdue task stays red on every selection.
TEST_F(TaskViewTest, ASelectedTaskKeepsTheLookTheSelectionAllows)
{
    const int done = SaveTask(QStringLiteral("Send the invitations"), NullInteger, [](TTask& task) {
        task.SetEndTime(At(2024, 5, 1));
        task.SetState(tsCompleted);
    });
    const int overdue = SaveTask(QStringLiteral("Book the hall"), NullInteger, [](TTask& task) {
        task.SetWholeDayFlag(true);
        task.SetEndTime(At(2024, 5, 1));
    });
    SaveTask(QStringLiteral("Order the cake"), NullInteger);
    enum class TPen { Selection, Grey, Red };
    const struct {
        const char* what;
        int task;
        TGridViewType type;
        bool focused;
        TPen pen;
    } cases[] = {
        {"completed, tree with the focus", done, gvtTree, true, TPen::Selection},
        {"completed, tree without the focus", done, gvtTree, false, TPen::Grey},
        {"completed, grid with the focus", done, gvtTable, true, TPen::Selection},
        {"completed, grid without the focus", done, gvtTable, false, TPen::Selection},
        {"overdue, tree with the focus", overdue, gvtTree, true, TPen::Red},
        {"overdue, tree without the focus", overdue, gvtTree, false, TPen::Red},
        {"overdue, grid with the focus", overdue, gvtTable, true, TPen::Red},
        {"overdue, grid without the focus", overdue, gvtTable, false, TPen::Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPage(c.type);
        // The program's selection colours, the same whether the view has the focus or not.
        page_->setPalette(InterfaceSchemePalette(GetOfficeColorScheme(), page_->palette()));
        QAbstractItemView* view = nullptr;
        QModelIndex cell;
        // The tree finds its cell by the task's key, while the grid goes through the data set's
        // cursor. Both look at the state column.
        if (c.type == gvtTree) {
            view = &Tree();
            cell = Node(c.task).siblingAtColumn(Tree().ColumnByName(QStringLiteral("tlListC_State")));
        } else {
            view = page_->Grid()->TableView();
            TDataSetModel& model = *page_->Grid()->Model();
            page_->GetDataSet()->LocateByID(c.task);
            cell = model.index(model.CurrentRow(), model.ColumnByFieldName(QStringLiteral("C_State")));
        }
        ASSERT_TRUE(cell.isValid());
        view->setCurrentIndex(cell);
        // Makes the whole row the only selection, whatever setCurrentIndex has selected by itself.
        view->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // A child of the page, so that focus can move to it within the same window. It has to be
        // shown, as a hidden widget cannot take the focus, and it goes away at the end of each
        // case.
        QLineEdit elsewhere(page_.get());
        elsewhere.show();
        if (c.focused)
            view->setFocus();
        else
            elsewhere.setFocus();
        QCoreApplication::processEvents();
        // The expected pen depends on the focus, so the case stops here if the focus did not
        // arrive.
        ASSERT_EQ(view->hasFocus(), c.focused);

        const QColor pen = c.pen == TPen::Grey ? QColor(Qt::darkGray)
            : c.pen == TPen::Red               ? QColor(Qt::red)
                                               : view->palette().color(QPalette::HighlightedText);
        const TDrawnCell drawn = DrawnCell(*view, cell);
        // Checks the background first: a pen measured on an unselected row would say nothing about
        // the selection. The 24 leaves room for small differences in the drawn colour.
        EXPECT_LE(ColorDistance(drawn.Fill, view->palette().color(QPalette::Highlight)), 24)
            << "drawn selected";
        EXPECT_TRUE(DrawnWithPen(drawn, pen))
            << drawn.Ink.name().toStdString() << " on " << drawn.Fill.name().toStdString() << ", pen "
            << pen.name().toStdString();
    }
    // Shows the page of the last case, the overdue task in the grid without the focus.
    EXPECT_TRUE(SavedScreenshot(*page_, QStringLiteral("tasks/overdue-selected.png")));
}

TEST_F(TaskViewTest, TickingTheBoxCompletesATaskAndMovesARecurringOneOn)
{
    const int single = SaveTask(QStringLiteral("single"), NullInteger);
    const int series = SaveTask(QStringLiteral("series"), NullInteger, [](TTask& task) {
        task.SetWholeDayFlag(true);
        task.SetEndTime(At(2024, 5, 20));
        // Repeats each day from 20 May without an end, so completing the occurrence of the 20th
        // always leaves a next one, on the 21st.
        IWritableRecurrenceInfo& rule = task.GetRecurrenceInfo();
        rule.SetRecurrenceType(rtDaily);
        rule.SetFrequency(1);
        rule.SetDailySubPattern(dspEveryNDays);
        rule.SetRangeType(rrtNoEnd);
        rule.SetRangeStartDate(At(2024, 5, 20));
    });
    OpenPage(gvtTree);
    auto& tree = static_cast<TqrDBTreeList&>(Tree());
    // Looks the node up anew at each click, since a tick can change the rows. The failed assertion
    // leaves only this lambda, not the test.
    const auto tick = [&](int id) {
        // Qt answers -1 for a tree drawn at the first visual column, which is no column of the
        // model, so it is raised to 0.
        const QModelIndex node = tree.Model()->IndexOfKey(id, std::max(tree.treePosition(), 0));
        const auto* box = qobject_cast<TqrCheckIndicatorDelegate*>(tree.itemDelegateForIndex(node));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box->CheckRect(tree, node).center());
    };
    tick(single);
    EXPECT_EQ(Reload(single)->GetState(), tsCompleted);
    EXPECT_TRUE(tree.Model()->IndexOfKey(single, tree.CheckColumn()).data(Qt::EditRole).toBool());
    tick(single);
    EXPECT_NE(Reload(single)->GetState(), tsCompleted) << "ticked off again";

    tick(series);
    // The series keeps its ID and moves from 20 to 21 May still open, and a separate task holds
    // the completed occurrence.
    const auto moved = Reload(series);
    EXPECT_NE(moved->GetState(), tsCompleted);
    EXPECT_TRUE(TDateUtils::SameDate(moved->GetEndTime(), At(2024, 5, 21)));
    EXPECT_EQ(Outline(), QStringLiteral("single, series, series")) << "the completed copy joins the list";
}

TEST_F(TaskViewTest, AfterATaskIsDeletedTheOneBelowOrAtTheEndTheOneAboveBecomesCurrent)
{
    const int a = SaveTask(QStringLiteral("A"), NullInteger);
    const int a1 = SaveTask(QStringLiteral("A1"), a);
    const int a2 = SaveTask(QStringLiteral("A2"), a);
    const int b = SaveTask(QStringLiteral("B"), NullInteger);
    const int c = SaveTask(QStringLiteral("C"), NullInteger);
    OpenPage(gvtTree);
    // The cases build on each other in one page: A(A1, A2), B, C becomes A(A2), B, C, then A, B,
    // C, then A, B. Changing their order changes which task should become current.
    const struct {
        const char* what;
        int deleted;
        int current;
    } cases[] = {
        {"a subtask with one below it", a1, a2},
        {"the last subtask: the next task of its parent's level", a2, b},
        {"the last task: the one above", c, b},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Tree().FocusKey(row.deleted);
        // Leaves the focused row as the only one selected, so nothing carries over from the
        // previous case.
        Tree().selectionModel()->select(
            Tree().currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The answer has to be waiting before DeleteRecords asks its question.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Yes);
        page_->DeleteRecords();
        EXPECT_FALSE(Node(row.deleted).isValid());
        EXPECT_EQ(page_->GetDataSet()->GetCurrentObject().GetID(), row.current);
        EXPECT_EQ(Tree().FocusedKey().toInt(), row.current);
    }
}

TEST_F(TaskViewTest, MarkingATaskCompletedPostsAtOnceAndInProgressWaitsForThePost)
{
    const int task = SaveTask(QStringLiteral("task"), NullInteger);
    OpenPage(gvtTable);
    page_->GetDataSet()->LocateByID(task);
    ITaskStateEditor& editor = *page_;
    // This state only opens an edit: the editor already shows it while the stored task keeps the
    // old one until PostPendingRow.
    editor.SetState(tsInProgress);
    EXPECT_EQ(page_->GetDataSet()->DataSet().State(), dsEdit);
    EXPECT_EQ(editor.GetState(), tsInProgress);
    EXPECT_EQ(Reload(task)->GetState(), tsNotStarted) << "pending";
    page_->GetDataSet()->PostPendingRow();
    EXPECT_EQ(Reload(task)->GetState(), tsInProgress);

    // Opens a second edit, which completing the task then posts. The stored percentage becomes
    // irrelevant, as completion replaces the pending 50 with 100.
    editor.SetCompletionPercent(50);
    EXPECT_EQ(Reload(task)->GetCompletionPercent(), 0) << "pending";
    editor.SetState(tsCompleted);
    EXPECT_EQ(page_->GetDataSet()->DataSet().State(), dsBrowse);
    EXPECT_EQ(Reload(task)->GetState(), tsCompleted);
    EXPECT_EQ(editor.GetCompletionPercent(), 100);
}

// The completed copy is saved while the series' row posts, and joins the list beside the series.
TEST_F(TaskViewTest, ARecurringTaskMarkedCompletedMovesOnAndItsCompletedCopyJoinsTheList)
{
    const int series = SaveTask(QStringLiteral("series"), NullInteger, [](TTask& task) {
        task.SetEndTime(At(2024, 5, 20));
        IWritableRecurrenceInfo& rule = task.GetRecurrenceInfo();
        rule.SetRecurrenceType(rtDaily);
        rule.SetFrequency(1);
        rule.SetDailySubPattern(dspEveryNDays);
        rule.SetRangeType(rrtNoEnd);
        rule.SetRangeStartDate(At(2024, 5, 20));
    });
    OpenPage(gvtTable);
    page_->GetDataSet()->LocateByID(series);
    static_cast<ITaskStateEditor&>(*page_).SetState(tsCompleted);
    EXPECT_EQ(page_->GetDataSet()->GetCurrentObject().GetID(), series) << "the cursor stays on the series";
    EXPECT_TRUE(TDateUtils::SameDate(Reload(series)->GetEndTime(), At(2024, 5, 21)));
    // The copy has the same title as the series, so its arrival shows as a second equal entry.
    EXPECT_EQ(RowTitles(*page_->GetDataSet(), QStringLiteral("C_Content")),
        (QStringList {QStringLiteral("series"), QStringLiteral("series")}));
}

TEST_F(TaskViewTest, ATaskSavedElsewhereDuringAnEditJoinsTheListWhenTheEditIsPostedOrCancelled)
{
    const int task = SaveTask(QStringLiteral("task"), NullInteger);
    OpenPage(gvtTable);
    TDataSet& rows = page_->GetDataSet()->DataSet();
    for (const bool post : {true, false}) {
        SCOPED_TRACE(post ? "posted" : "cancelled");
        page_->GetDataSet()->LocateByID(task);
        ITaskStateEditor& editor = *page_;
        // Picks the state the task does not have, so that each round makes a real change: not
        // started to in progress, which is posted, then in progress to not started, which is
        // cancelled.
        const auto edited = editor.GetState() == tsInProgress ? tsNotStarted : tsInProgress;
        editor.SetState(edited);
        const int shown = rows.RecordCount();
        const QString other = post ? QStringLiteral("saved during a posted edit")
                                   : QStringLiteral("saved during a cancelled edit");
        // Saved past the page's data set while its row is in edit. The new row has to wait,
        // because the list may not change under an open edit.
        SaveTask(other, NullInteger);
        EXPECT_EQ(rows.State(), dsEdit) << "the edit stays open";
        EXPECT_EQ(rows.RecordCount(), shown);
        if (post)
            page_->GetDataSet()->PostPendingRow();
        else
            rows.Cancel();
        EXPECT_EQ(rows.RecordCount(), shown + 1);
        EXPECT_TRUE(RowTitles(*page_->GetDataSet(), QStringLiteral("C_Content")).contains(other));
        // True for both rounds: the posted state is stored, and after the cancel the task is still
        // in progress from the first round.
        EXPECT_EQ(Reload(task)->GetState() == edited, post);
    }
}

TEST_F(TaskViewTest, ATaskOpenedByHandShowsItsSubtasksTheNextTime)
{
    const int parent = SaveTask(QStringLiteral("parent"), NullInteger);
    const int child = SaveTask(QStringLiteral("child"), parent);
    const auto modified
        = [&] { return ValueOf(QStringLiteral("T_Task"), parent, QStringLiteral("C_LastModificationTime")); };
    const QVariant before = modified();
    // A day later than the save, so that a new modification time could not equal the old one by
    // chance.
    clock_.Set(QDateTime(QDate(2024, 5, 21), QTime(9, 0)));
    OpenPage(gvtTree);
    // Closes the nodes first, so that the expand below is a real change the page has to notice.
    Tree().collapseAll();
    Tree().expand(Tree().Model()->IndexOfKey(parent));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Reload(parent)->GetExpandedFlag());
    EXPECT_EQ(modified(), before) << "opening a node changes no task";
    // Destroys the page before the next one opens, so the open node can only come from what was
    // stored.
    page_.reset();
    // Starts as a table and then switches, so the stored flag must be applied on a change of view
    // type too.
    OpenPage(gvtTable).SetGridViewType(gvtTree);
    EXPECT_TRUE(Tree().isExpanded(Tree().Model()->IndexOfKey(parent)));
    EXPECT_TRUE(Tree().Model()->IndexOfKey(child).isValid());
}

// The tree arranges and opens its tasks by columns read as the page opens: the columns it does not show
// are left for later, as a list leaves them, however many tasks it holds.
TEST_F(TaskViewTest, TheTreeLeavesTheColumnsItDoesNotShowForLater)
{
    constexpr int kSubtasks = 100;
    // Stored as open, so the page has to open this node as it loads, one of the uses of the
    // columns read early.
    const int parent
        = SaveTask(QStringLiteral("parent"), NullInteger, [](TTask& task) { task.SetExpandedFlag(true); });
    // Ends as the ID of "child 99", the task saved last.
    int last = NullInteger;
    for (int i = 0; i < kSubtasks; ++i)
        last = SaveTask(QStringLiteral("child %1").arg(i), parent);
    OpenPage(gvtTree);
    ASSERT_EQ(Tree().Model()->rowCount(Tree().Model()->IndexOfKey(parent)), kSubtasks);
    // Behind the page's back: only a column not read yet shows the change.
    connection_.ExecSQL(QStringLiteral("UPDATE T_Task SET C_Place = 'later' WHERE C_ID = %1").arg(last));
    EXPECT_TRUE(RowTitles(*page_->GetDataSet(), QStringLiteral("C_Place")).contains(QStringLiteral("later")));
}

TEST_F(TaskViewTest, ScreenshotsOfTheTableCardsAndTree)
{
    // The tasks differ so that each picture shows several looks: half done, completed, coloured,
    // with a priority, and overdue, as the cake was due at 12:00 and the clock stands at 15:12.
    const int project = SaveTask(QStringLiteral("Plan the garden party"), NullInteger, [](TTask& task) {
        task.SetEndTime(At(2024, 5, 25));
        task.SetState(tsInProgress);
        task.SetCompletionPercent(50);
    });
    SaveTask(QStringLiteral("Send the invitations"), project, [](TTask& task) {
        task.SetEndTime(At(2024, 5, 10));
        task.SetState(tsCompleted);
    });
    SaveTask(QStringLiteral("Order the cake"), project, [](TTask& task) {
        task.SetWholeDayFlag(false);
        task.SetEndTime(At(2024, 5, 20, 12, 0));
    });
    SaveTask(QStringLiteral("Hire chairs"), project, [](TTask& task) { task.SetColor(0x00C0FFFF); });
    SaveTask(QStringLiteral("Renew the passport"), NullInteger, [](TTask& task) {
        task.SetStartTime(At(2024, 5, 1));
        task.SetEndTime(At(2024, 6, 30));
        task.SetPriority(4);
    });
    // The first pair is spelled out because the list takes its element type from it; the bare
    // braces after it could not give one.
    for (const auto& [type, name] : {std::pair {gvtTable, "table"}, {gvtCard, "cards"}, {gvtTree, "tree"}}) {
        OpenPage(type);
        QCoreApplication::processEvents();
        EXPECT_TRUE(SavedScreenshot(*page_, QStringLiteral("tasks/task-%1.png").arg(QLatin1String(name))));
    }
}

} // namespace
} // namespace morvallin::test
