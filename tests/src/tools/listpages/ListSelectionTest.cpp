/*
 * Checks which records a list highlights after clicks, keys, sorts, filters and page switches, and
 * that the commands, Enter and Delete act on those records, in tables as well as in the task tree.
 * The helpers send mouse and key events to the list, run the posted events and read the state back
 * as record titles, sorted so that two results can be compared directly. They ask the page for its
 * list at each call, since the task page can switch between tree and table. An in-place edit
 * starts late, so the tests wait out the double-click time before they look for a cell editor.
 */
#include "DataGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "GridTableView.h"
#include "ListPagesFixture.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "controls/qrCheckIndicatorDelegate.h"
#include "controls/qrDBTreeList.h"
#include "dialogs/qrPrompter.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace morvallin::test
{
namespace
{

class ListSelectionTest : public ListPagesFixture
{
protected:
    void SetUp() override
    {
        // The base sets up window_, so it has to run before the window is activated.
        ListPagesFixture::SetUp();
        // The tip of the day comes up in front at the start; the keys go to the main window.
        QApplication::setActiveWindow(window_.get());
        Settle();
    }

    // The records of the rows the list highlights, by title, sorted.
    QStringList HighlightedTitles() const
    {
        // Titles are compared instead of IDs so that a failure names the records. The rows come in
        // no fixed order, hence the sort.
        QStringList titles;
        for (const int id : HighlightedIDs())
            titles.append(Page().InfoClass().GetDisplayNameByID(id));
        titles.sort();
        return titles;
    }

    // The records the page's commands act on, by title, sorted.
    QStringList ActedOnTitles() const
    {
        // Built like HighlightedTitles but from the page's own selection, so that comparing the
        // two shows whether the commands and the highlight have drifted apart.
        QStringList titles;
        for (const int id : Page().GetSelectedIDs())
            titles.append(Page().InfoClass().GetDisplayNameByID(id));
        titles.sort();
        return titles;
    }

    // The tree keeps the record's ID as the key of its node. The table has no such key, so the ID
    // is read from the data set at the row's number, which relies on the table showing its rows in
    // the data set's order.
    QList<int> HighlightedIDs() const
    {
        QList<int> ids;
        const QModelIndexList rows = ListView().selectionModel()->selectedRows();
        // Having a tree is not enough: the task page can show its table instead, so the view type
        // decides as well. ClickHeader makes the same choice.
        if (TTreeList* tree = Page().GetTreeList(); tree && Page().GetGridViewType() == gvtTree) {
            for (const QModelIndex& row : rows)
                ids.append(tree->Model()->KeyOf(row).toInt());
            return ids;
        }
        const TDataSet& dataSet = *Page().Grid()->Model()->DataSet();
        const int idField = dataSet.FindField(Page().InfoClass().GetIDFieldName())->Index();
        for (const QModelIndex& row : rows)
            ids.append(dataSet.ValueAt(row.row(), idField).toInt());
        return ids;
    }

    // A click on the title of the row, with the keys held.
    void ClickRow(const QModelIndex& row, Qt::KeyboardModifiers keys = {})
    {
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the view. The row must be laid out: a node under a collapsed parent has an empty
        // rectangle.
        QAbstractItemView& view = ListView();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, view.visualRect(TitleCell(row)).center());
        Settle();
    }

    // A cell editor is open in the view.
    static bool EditsInPlace(const QAbstractItemView& view)
    {
        // Qt makes a cell editor a direct child of the viewport. Only visible children count, so
        // an editor already closed but not yet deleted is not taken for an open one.
        const QList<QWidget*> editors = view.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return std::any_of(
            editors.begin(), editors.end(), [](const QWidget* editor) { return editor->isVisible(); });
    }

    // Home on the list: the titles of the rows it highlights then, the first row's alone.
    QStringList SelectTheFirstRowAlone()
    {
        QAbstractItemView& view = ListView();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Home);
        Settle();
        return HighlightedTitles();
    }

    // A double click on the title of the row as the desktop gives it: press, release, a second press
    // that comes with the double click, release.
    void DoubleClickRow(const QModelIndex& row)
    {
        QWidget* viewport = ListView().viewport();
        const QPoint title = ListView().visualRect(TitleCell(row)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, title);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, title);
        QTest::mousePress(viewport, Qt::LeftButton, {}, title);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, title);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, title);
        Settle();
    }

    // A click starts its in-place edit after the time a second click would have made a double click.
    static void WaitPastADoubleClick()
    {
        // The interval is asked from the application because it depends on the platform; the extra
        // 100 ms give the edit's timer time to fire.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        Settle();
    }

    // Enter on the list: the titles of the records whose editors it opened, sorted; the editors are closed.
    QStringList EditorsOpenedByEnter()
    {
        QAbstractItemView& view = ListView();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Return);
        Settle();
        // The titles have to be read before CloseEditors, which leaves no editor to read. Sorted,
        // they compare directly with HighlightedTitles.
        QStringList titles = ShownEditorTitles();
        titles.sort();
        CloseEditors();
        return titles;
    }

    // The node of the task with the title.
    QModelIndex Node(const QString& title) const
    {
        const TTreeList& tree = *Page().GetTreeList();
        // match() searches only the column of the index it starts from and goes down from its row,
        // so the search starts at the title cell of the first top row. The tree needs at least one
        // row for that.
        const QModelIndex top = TitleCell(tree.model()->index(0, 0));
        const QModelIndexList found
            = tree.model()->match(top, Qt::DisplayRole, title, 1, Qt::MatchExactly | Qt::MatchRecursive);
        // An unknown title, or one the filter has taken out, gives an invalid index.
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    void PressKey(Qt::Key key)
    {
        // The key goes to the list itself, whichever widget has the focus, unlike the keys meant
        // for a cell editor, which go to the focus widget.
        QTest::keyClick(&ListView(), key);
        Settle();
    }

    // A click on the header of the list's column of the field.
    void ClickHeader(const QString& fieldName)
    {
        QHeaderView* header = nullptr;
        int section = -1;
        if (TTreeList* tree = Page().GetTreeList(); tree && Page().GetGridViewType() == gvtTree) {
            const TGridColumns& columns = tree->Columns();
            const auto column = std::find_if(columns.begin(), columns.end(),
                [&fieldName](const TGridColumn& c) { return c.FieldName == fieldName; });
            header = tree->header();
            // The position in Columns() serves as the header's section number, so both must stay
            // in the same order.
            section = int(column - columns.begin());
        } else {
            header = Page().Grid()->TableView()->horizontalHeader();
            section = Page().Grid()->Model()->ColumnByFieldName(fieldName);
        }
        // The click lands in the middle of the section, away from the edges where a drag would
        // resize it: a section that starts at 120 and is 80 wide is clicked at 160.
        // sectionViewportPosition() already allows for horizontal scrolling.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                header->height() / 2));
        Settle();
    }

    void ChooseFilter(const char* name)
    {
        // The button is looked up by object name in the whole window, so the name has to be unique
        // there, not just within its panel.
        QTest::mouseClick(window_->findChild<QRadioButton*>(QLatin1String(name)), Qt::LeftButton);
        Settle();
    }

    void SwitchAwayAndBack(const char* panel)
    {
        // The notes serve as the other page, so the panel given must not be pnlNote, or nothing
        // would be switched.
        ShowPanel("pnlNote");
        ShowPanel(panel);
    }

    void TickTask(const QString& title)
    {
        auto& tree = static_cast<TqrDBTreeList&>(*Page().GetTreeList());
        // The check box stands in the column that draws the tree. treePosition() is -1 while none
        // has been set, and max() turns that into column 0.
        const QModelIndex node = Node(title).siblingAtColumn(std::max(tree.treePosition(), 0));
        const auto* box = qobject_cast<TqrCheckIndicatorDelegate*>(tree.itemDelegateForIndex(node));
        ASSERT_NE(box, nullptr);
        // The delegate tells where it draws the box, so the click hits the box and not the title
        // beside it, which would only select the row.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box->CheckRect(tree, node).center());
        Settle();
    }

    // One row highlighted, and it is the record of the cursor, of the commands and of Enter.
    void ExpectTheCommandsActOnTheHighlight()
    {
        // The highlight is taken first as the expected value, because the later checks disturb the
        // page: Enter opens an editor and closing it moves the focus. The size is asserted before
        // highlighted[0] is read.
        const QStringList highlighted = HighlightedTitles();
        ASSERT_EQ(highlighted.size(), 1);
        EXPECT_EQ(ActedOnTitles(), highlighted);
        ASSERT_NE(Page().GetCurrentObject(), nullptr);
        EXPECT_EQ(Page().GetCurrentObject()->GetDisplayName(), highlighted[0]);
        EXPECT_EQ(EditorsOpenedByEnter(), highlighted);
    }

    // One action of a longer sequence; the name appears in the trace of a failure, so that the
    // step that broke the rule can be told.
    struct TStep {
        const char* name;
        std::function<void()> run;
    };

    // After each step one row is highlighted, and it is the record of the cursor, the commands and Enter.
    void ExpectEachStepLeavesTheHighlightToActOn(const std::vector<TStep>& steps)
    {
        // The steps are not independent: each one starts from the state the one before it left. A
        // fatal failure inside the check ends only that check, and the following steps still run.
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.name);
            step.run();
            ExpectTheCommandsActOnTheHighlight();
        }
    }

    // The question Delete asks; answered No.
    QString QuestionAskedByDelete()
    {
        // The answer No keeps the record, so the same row can be asked about again. When Delete
        // asks nothing, the result is an empty string, which callers use to check that there was
        // nothing to delete.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::No);
        QAbstractItemView& view = ListView();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Delete);
        Settle();
        return script.Asked().empty() ? QString() : script.Asked().front().text;
    }
};

TEST_F(ListSelectionTest, APlainClickSelectsItsRowAloneCtrlTogglesShiftExtendsAndOnlyTheSoleRowEditsInPlace)
{
    using TRows = std::vector<int>;
    // Each case brings the list into a known selection, clicks one row with the given keys and
    // states the rows selected afterward. For example, Ctrl+A selects rows 0 and 1, and a
    // Ctrl+click on row 0 leaves {1}.
    const struct {
        const char* name;
        std::function<void(QAbstractItemView&)> start;
        int clickedRow;
        Qt::KeyboardModifiers keys;
        TRows selectedAfter;
        bool editsInPlace;
    } rows[] = {
        {"after Ctrl+A a click selects its row alone",
            [](QAbstractItemView& view) { QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier); }, 0, {},
            {0}, false},
        {"after Ctrl+A a Ctrl+click takes its row out",
            [](QAbstractItemView& view) { QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier); }, 0,
            Qt::ControlModifier, {1}, false},
        {"a Shift+click extends the selection to its row",
            [](QAbstractItemView& view) { QTest::keyClick(&view, Qt::Key_Home); }, 1, Qt::ShiftModifier,
            {0, 1}, false},
        {"a click on another row moves the selection there",
            [](QAbstractItemView& view) { QTest::keyClick(&view, Qt::Key_Home); }, 1, {}, {1}, false},
        {"a click on the row that is the only one selected edits its cell in place",
            [](QAbstractItemView& view) {
                // Home and Down leave row 1 selected alone before it is clicked, which is what
                // allows the edit. In the case above, row 1 becomes selected only through the
                // click, so no edit may follow.
                QTest::keyClick(&view, Qt::Key_Home);
                QTest::keyClick(&view, Qt::Key_Down);
            },
            1, {}, {1}, true},
    };
    // The password table and the task tree, whose two top rows are the tasks without a parent.
    for (const char* panel : {"pnlPassword", "pnlTask"}) {
        ShowPanel(panel);
        QAbstractItemView& view = ListView();
        // The cases use the fixed rows 0 and 1. For the tree, rowCount() without a parent counts
        // the top level only.
        ASSERT_EQ(view.model()->rowCount(), 2);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(panel) + ": " + row.name);
            view.setFocus();
            row.start(view);
            Settle();
            ClickRow(view.model()->index(row.clickedRow, 0), row.keys);
            // Needed for the cases without an edit too: looked at straight after the click, an
            // edit still waiting for its timer would go unnoticed.
            WaitPastADoubleClick();
            TRows selected;
            for (const QModelIndex& index : view.selectionModel()->selectedRows())
                selected.push_back(index.row());
            std::sort(selected.begin(), selected.end());
            EXPECT_EQ(selected, row.selectedAfter);
            EXPECT_EQ(EditsInPlace(view), row.editsInPlace);
            EXPECT_EQ(ActedOnTitles(), HighlightedTitles());
            // With two rows highlighted there is one current record but two titles, so this
            // comparison makes sense for a single row only.
            if (selected.size() == 1) {
                EXPECT_EQ(QStringList {Page().GetCurrentObject()->GetDisplayName()}, HighlightedTitles())
                    << "the commands on the current record act on the row highlighted alone";
            }
            // Leave the cell unchanged for the next row of the table.
            QTest::keyClick(
                QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_Escape);
            Settle();
        }
    }
}

TEST_F(ListSelectionTest, ADoubleClickOrAClickAndEnterOnTheRowSelectedAloneOpensItsEditorAndEditsNoCell)
{
    // Both ways begin with a click on a row already selected alone, the very click that would
    // start an in-place edit, and then open the record before the double-click time is over.
    const struct {
        const char* name;
        std::function<void(const QModelIndex&)> open;
    } ways[] = {
        {"a double click", [this](const QModelIndex& row) { DoubleClickRow(row); }},
        {"a click and Enter before a double click's time",
            [this](const QModelIndex& row) {
                ClickRow(row);
                PressKey(Qt::Key_Return);
            }},
    };
    // The favourites' table and the task tree.
    for (const char* panel : {"pnlFavorite", "pnlTask"}) {
        ShowPanel(panel);
        QAbstractItemView& view = ListView();
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(panel) + ": " + way.name);
            // The titles are kept as the expected value, because the editor opened has to belong
            // to this row.
            const QStringList selected = SelectTheFirstRowAlone();
            ASSERT_EQ(selected.size(), 1);
            way.open(view.currentIndex());
            // A pending edit that opening the record failed to cancel would start within this time
            // and show up in the check below.
            WaitPastADoubleClick();
            EXPECT_EQ(ShownEditorTitles(), selected);
            EXPECT_FALSE(EditsInPlace(view)) << "the click of the row selected alone edits nothing";
            CloseEditors();
            // Escape goes to the widget with the focus, or to the list when there is none, so that
            // a cell editor left by a failed round does not spoil the next one.
            QTest::keyClick(
                QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_Escape);
            Settle();
        }
    }
}

TEST_F(ListSelectionTest, AfterCtrlAAClickOnAnotherRowLetsEnterAndDeleteActOnThatRowAlone)
{
    ShowPanel("pnlPassword");
    QAbstractItemView& view = ListView();
    ASSERT_EQ(view.model()->rowCount(), 2);
    view.setFocus();
    // The click must land on a row that is not the current one, so that the current record has to
    // move with it: with row 0 current, row 1 is clicked.
    const int other = view.currentIndex().row() == 0 ? 1 : 0;
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(view.selectionModel()->selectedRows().size(), 2);
    ClickRow(view.model()->index(other, 0));
    WaitPastADoubleClick();
    ASSERT_FALSE(EditsInPlace(view)) << "the click only selects";
    // The expected title is read from the clicked cell, not from the page's selection, so it does
    // not depend on what is being tested.
    const QStringList clicked {TitleCell(view.model()->index(other, 0)).data().toString()};
    EXPECT_EQ(HighlightedTitles(), clicked);
    EXPECT_EQ(EditorsOpenedByEnter(), clicked) << "exactly one editor";
    EXPECT_EQ(
        QuestionAskedByDelete(), QStringLiteral("Are you sure you want to delete '%1'?").arg(clicked[0]));
}

TEST_F(ListSelectionTest, ARowCtrlClickedOrCtrlSpacedOffLeavesNothingToActOnAndOnAgainIsWhatEnterOpens)
{
    // Both toggles work on the current row and leave it current, so a second call undoes the
    // first.
    const struct {
        const char* name;
        std::function<void()> toggle;
    } ways[] = {
        {"Ctrl+click", [this] { ClickRow(ListView().currentIndex(), Qt::ControlModifier); }},
        {"Ctrl+Space",
            [this] {
                QTest::keyClick(&ListView(), Qt::Key_Space, Qt::ControlModifier);
                Settle();
            }},
    };
    for (const char* panel : {"pnlFavorite", "pnlTask"}) {
        ShowPanel(panel);
        QAbstractItemView& view = ListView();
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(panel) + ": " + way.name);
            const QStringList current = SelectTheFirstRowAlone();
            ASSERT_EQ(current.size(), 1);
            way.toggle();
            // With nothing highlighted the list still has a current row; neither Enter nor Delete
            // may fall back to it.
            EXPECT_EQ(HighlightedTitles(), QStringList());
            EXPECT_EQ(ActedOnTitles(), QStringList());
            EXPECT_EQ(EditorsOpenedByEnter(), QStringList());
            EXPECT_EQ(QuestionAskedByDelete(), QString());
            way.toggle();
            EXPECT_EQ(HighlightedTitles(), current);
            EnterOnRow(view.currentIndex().row());
            EXPECT_EQ(ShownEditorTitles(), current);
            CloseEditors();
        }
    }
}

TEST_F(ListSelectionTest, DeleteNamesTheRowSelectedWhenCtrlDownMovedTheFocusOffIt)
{
    ShowPanel("pnlPassword");
    QAbstractItemView& view = ListView();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Home);
    // Ctrl+Down moves the current row without touching the selection: row 0 stays highlighted
    // while row 1 becomes current.
    QTest::keyClick(&view, Qt::Key_Down, Qt::ControlModifier);
    Settle();
    const QStringList selected = HighlightedTitles();
    ASSERT_EQ(selected.size(), 1);
    // If the two were the same record, the question would name the right title whichever row
    // Delete went by.
    ASSERT_NE(Page().GetCurrentObject()->GetDisplayName(), selected[0]) << "the focus is on the other row";
    EXPECT_EQ(QuestionAskedByDelete().toStdString(),
        QStringLiteral("Are you sure you want to delete '%1'?").arg(selected[0]).toStdString());
}

TEST_F(ListSelectionTest, ATitleEditedInPlaceAndLeftAsItWasSavesNothing)
{
    ShowPanel("pnlNote");
    QAbstractItemView& view = ListView();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Home);
    const QModelIndex row = view.currentIndex();
    // The cell of the modification time in the same row shows whether the record was saved. Its
    // text is copied before the edit, since the index always reads the present value.
    const QModelIndex modified = row.siblingAtColumn(
        Page().Grid()->Model()->ColumnByFieldName(QStringLiteral("C_LastModificationTime")));
    const QString before = modified.data().toString();
    ASSERT_FALSE(before.isEmpty());
    // Home has left this row selected alone, so a plain click on it starts the edit.
    ClickRow(row);
    WaitPastADoubleClick();
    ASSERT_TRUE(EditsInPlace(view));
    // The cell editor has the focus now; Return ends the edit with the text unchanged.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    ASSERT_FALSE(EditsInPlace(view));
    EXPECT_EQ(modified.data().toString().toStdString(), before.toStdString()) << "the record was not saved";
}

TEST_F(ListSelectionTest, TheTaskPageHighlightsTheTaskThatEnterAndTheCommandsActOnAfterEveryStep)
{
    ShowPanel("pnlTask");
    const auto viewAs = [this](const char* action) {
        window_->Actions().Action(QLatin1String(action))->trigger();
        Settle();
    };
    ASSERT_EQ(Page().GetGridViewType(), gvtTree);
    // The order matters. The tree is sorted before the second subtask is clicked, the filter for
    // open tasks is on before a task is ticked out of the list, and the steps that name a table
    // follow the switch to it. The last click on the due date's header is the second one in the
    // table, which is why it reverses the order.
    ExpectEachStepLeavesTheHighlightToActOn({
        {"a click on a subtask",
            [this] {
                // The parent has to be open first, or the subtask would have no rectangle to
                // click.
                Page().GetTreeList()->expand(Node(QStringLiteral("Plan the summer trip")));
                ClickRow(Node(QStringLiteral("Book the flights")));
            }},
        {"Left to its parent", [this] { PressKey(Qt::Key_Left); }},
        {"a sort by the due date", [this] { ClickHeader(QStringLiteral("C_EndTime")); }},
        {"a click on a subtask of the sorted tree",
            [this] { ClickRow(Node(QStringLiteral("Choose a destination"))); }},
        {"Left to its parent in the sorted tree", [this] { PressKey(Qt::Key_Left); }},
        {"Down", [this] { PressKey(Qt::Key_Down); }},
        {"a tick of the task", [this] { TickTask(QStringLiteral("Book the flights")); }},
        {"a switch to another page and back", [this] { SwitchAwayAndBack("pnlTask"); }},
        {"the filter of the tasks not completed", [this] { ChooseFilter("rbNotCompleted"); }},
        {"Up", [this] { PressKey(Qt::Key_Up); }},
        {"a tick that takes the task out of the filtered list",
            [this] { TickTask(QStringLiteral("Choose a destination")); }},
        {"a second switch to another page and back", [this] { SwitchAwayAndBack("pnlTask"); }},
        {"a switch to the table", [&viewAs] { viewAs("actViewInfoTableView"); }},
        {"a click on a row of the table", [this] { ClickRow(ListView().model()->index(1, 0)); }},
        {"a sort of the table by the due date", [this] { ClickHeader(QStringLiteral("C_EndTime")); }},
        {"Down in the table", [this] { PressKey(Qt::Key_Down); }},
        {"End", [this] { PressKey(Qt::Key_End); }},
        {"the filter of all tasks", [this] { ChooseFilter("rbAll"); }},
        {"a switch to another page and back in the table", [this] { SwitchAwayAndBack("pnlTask"); }},
        {"a sort the other way", [this] { ClickHeader(QStringLiteral("C_EndTime")); }},
        {"a switch back to the tree", [&viewAs] { viewAs("actViewInfoTreeView"); }},
    });
}

} // namespace
} // namespace morvallin::test
