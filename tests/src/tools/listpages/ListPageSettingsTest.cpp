/*
 * Checks that the layout of a list page, once changed, is kept, restored or reset as the user
 * expects. The fixture's helpers read the shown columns back from the tree or the grid as text, so
 * that a test compares them with the designed columns or with an earlier state. Changes are made
 * through the widgets themselves: header sections, navigator nodes, splitter handles and the modal
 * dialog for customizing a view. Leaving a page or restarting the window replaces what is shown,
 * so the tests ask Page() again afterwards.
 */
#include "DataGrid.h"
#include "ListPagesFixture.h"
#include "NavBar.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "customize/CustomizeInfoViewFrm.h"
#include "customize/qrCustomizeGridColumnsFram.h"
#include "dialogs/qrPrompter.h"
#include "events/Task.h"
#include "groups/InfoNavigatorFram.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainFrm.h"
#include "records/GridViewSetting.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "records/ViewSetting.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <set>
#include <vector>

namespace morvallin::test
{
namespace
{

class ListPageSettingsTest : public ListPagesFixture
{
protected:
    // Ends the window as the program does at exit and starts it again, which opens the same file.
    void Restart()
    {
        // The old window and its pages are gone after this, so a caller must not keep pointers or
        // references to them across the call.
        CloseWindow();
        Start();
        // The same size as SetUp gives the first window, so that widths measured before and after
        // can be compared.
        window_->resize(1100, 760);
        Settle();
    }

    // Makes the task of that subject the focused one, as a click on its row does.
    void FocusTask(const QString& subject)
    {
        TTreeList& tree = *Page().GetTreeList();
        const int column = SubjectColumn();
        ASSERT_GE(column, 0);
        QModelIndex cell;
        // Searches depth first and takes the first match, parents before their children. It is a
        // std::function because a lambda can call itself only through a name that is already
        // declared.
        const std::function<void(const QModelIndex&)> search = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree.Model()->rowCount(parent) && !cell.isValid(); ++row) {
                const QModelIndex node = tree.Model()->index(row, 0, parent);
                if (node.siblingAtColumn(column).data().toString() == subject)
                    cell = node.siblingAtColumn(column);
                // After a match this call does nothing, since the loop of each level stops as soon
                // as the cell is valid.
                search(node);
            }
        };
        search({});
        ASSERT_TRUE(cell.isValid()) << subject.toStdString();
        // A row outside the viewport would have its rectangle outside too, and the click would
        // miss it.
        tree.scrollTo(cell);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(cell).center());
        Settle();
    }

    // Gives the position of the task's subject among the tree's columns, which also serves as the
    // header's logical section index, or -1 if no column shows that field.
    int SubjectColumn() const
    {
        const TGridColumns& columns = Page().GetTreeList()->Columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].FieldName == QLatin1String("C_Content"))
                return int(i);
        return -1;
    }

    // Gives an empty text when no record is current, so a comparison with a title fails instead of
    // crashing.
    QString FocusedTitle() const
    {
        const TInfoObject* current = Page().GetCurrentObject();
        return current ? current->FieldByName(Page().InfoClass().GetTitleFieldName()).AsString() : QString();
    }

    // The fields of the columns the task tree shows, left to right.
    std::string ShownTreeColumns() const
    {
        const TTreeList& tree = *Page().GetTreeList();
        const QHeaderView& header = *tree.header();
        QStringList fields;
        // Walks the positions on the screen and asks which column stands there. After the fourth
        // column is dragged to the front, position 0 gives logical index 3, and its field comes
        // first.
        for (int visual = 0; visual < header.count(); ++visual) {
            const int logical = header.logicalIndex(visual);
            if (!header.isSectionHidden(logical))
                fields.append(tree.Columns()[size_t(logical)].FieldName);
        }
        return fields.join(QStringLiteral(", ")).toStdString();
    }

    // Turns the whole grid setting into text, so that two states can be compared without naming
    // their parts. It reads what the page's setting holds now; a test that wants the page's
    // present state in it calls SaveViewSetting first.
    std::string GridSettingXml() const
    {
        return Page().GetViewSetting()->GetGridViewSetting().SaveToXml().toStdString();
    }

    // The fields of the columns the grid's table view shows, left to right.
    std::string ShownGridColumns() const
    {
        const TDataGrid& grid = *Page().Grid();
        QStringList fields;
        for (const int column : grid.ColumnsInDisplayOrder())
            if (grid.ColumnVisible(column))
                fields.append(grid.Columns()[size_t(column)].FieldName);
        return fields.join(QStringLiteral(", ")).toStdString();
    }

    // Chooses the node of the navigator's group tree or its all-records tree by its text.
    void ChooseNavigatorNode(const QString& text)
    {
        auto* navigator = window_->NavBar()->ActivePanel()->findChild<TInfoNavigatorFrame*>();
        ASSERT_NE(navigator, nullptr);
        // The group tree is searched first, so a text found in both trees chooses the group.
        for (QTreeWidget* tree : {navigator->FolderTree(), navigator->AllInfosTree()}) {
            const QList<QTreeWidgetItem*> found
                = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
            if (!found.isEmpty()) {
                tree->setCurrentItem(found[0]);
                Settle();
                return;
            }
        }
        // Like the ASSERTs above, this ends only the helper, not the test that called it.
        FAIL() << "no navigator node " << text.toStdString();
    }

    // Clicks the navigator's "Customize Current View..." link; the dialog does what the step does.
    void CustomizeView(const std::function<void(TCustomizeInfoViewForm&)>& step)
    {
        QPushButton* link = CustomizeViewLink();
        ASSERT_NE(link, nullptr);
        // Tells whether the step ran to its end. If no dialog opens, the timer fires in Settle at
        // the latest, while the captured locals still exist, and the flag stays false.
        bool stepped = false;
        QTimer::singleShot(0, [&step, &stepped] {
            auto* form = qobject_cast<TCustomizeInfoViewForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            step(*form);
            stepped = true;
        });
        // Returns only when the dialog is closed, so each step has to close it, as those here do
        // with btnOK.
        QTest::mouseClick(link, Qt::LeftButton);
        Settle();
        EXPECT_TRUE(stepped);
    }
};

// The task page's designed columns as the tree shows them.
constexpr const char* kDesignedTaskColumns
    = "C_Content, C_StartTime, C_EndTime, C_Priority, C_AttachmentFlag, C_State, C_CompletionPercent";
// The note page's as its table shows them.
constexpr const char* kDesignedNoteColumns
    = "C_ID, C_AttachmentFlag, C_Title, C_CreationTime, C_LastModificationTime";

// Every view of a record type that has no saved layout starts from the list page's design, which is read
// from one page made for it however many such views the user opens.
TEST_F(ListPageSettingsTest, FreshViewsShowTheDesignedColumnsReadFromOnePageMadeForIt)
{
    // A copy of the registration, kept to create the real pages and to put back at the end.
    const TViewFormClass registered = FindViewFormClass(TNote::ClassType());
    std::vector<QPointer<TInfoViewBaseForm>> made;
    // The replacement creates the page as before and only notes it down. A QPointer turns null
    // when its page is destroyed, so a later page at the same address is not taken for the old
    // one.
    RegisterViewFormClass({registered.InfoClass, [&made, registered](QWidget* owner) {
                               made.emplace_back(registered.Create(owner));
                               return made.back().data();
                           }});
    // Runs on each way out, a failed ASSERT included. The replacement refers to the local vector
    // above and must not stay registered once the test has returned.
    const auto restore = qScopeGuard([&registered] { RegisterViewFormClass(registered); });

    std::set<size_t> shown;
    const auto expectDesign = [&](const char* view) {
        SCOPED_TRACE(view);
        // Notes which of the created pages is on show. The set counts a page once even if two
        // views share it.
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i] == &Page())
                shown.insert(i);
        ASSERT_EQ(Page().GetGridViewType(), gvtTable);
        EXPECT_EQ(ShownGridColumns(), kDesignedNoteColumns);
    };
    ShowPanel("pnlNote");
    expectDesign("the panel's first view");
    ChooseNavigatorNode(QStringLiteral("Recipes"));
    expectDesign("a group");
    ChooseNavigatorNode(QStringLiteral("All Notes"));
    expectDesign("all notes");
    ShowRecycleBin(QStringLiteral("Deleted Notes"));
    expectDesign("the recycle bin");

    // Four views on four different pages make five creations. A page created for the design of
    // each view would push the count above that.
    EXPECT_EQ(made.size(), shown.size() + 1) << "the pages shown and the one the design is read from";
}

// "Reset to Default" in Customize View gives the view the layout it had before it was first customized.
TEST_F(ListPageSettingsTest, ResetToDefaultBringsBackTheLayoutOfAFreshView)
{
    ShowPanel("pnlTask");
    ASSERT_EQ(ShownTreeColumns(), kDesignedTaskColumns);
    // As the dialog sees it: with the filter bar's state.
    Page().SaveViewSetting();
    const std::string fresh = GridSettingXml();
    CustomizeView([](TCustomizeInfoViewForm& form) {
        form.findChild<QRadioButton*>(QStringLiteral("rbTableView"))->setChecked(true);
        const QList<QListWidgetItem*> start
            = form.ColumnsFrame()->ColumnList()->findItems(QStringLiteral("Start Date"), Qt::MatchExactly);
        ASSERT_EQ(start.size(), 1);
        // Together with the change of view type this makes the layout differ in two ways, so the
        // reset has both the type and a column to bring back.
        start[0]->setCheckState(Qt::Unchecked);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    ASSERT_EQ(Page().GetGridViewType(), gvtTable);
    ASSERT_NE(GridSettingXml(), fresh);

    CustomizeView([](TCustomizeInfoViewForm& form) {
        // The script has to exist before the click, because the question is asked while the click
        // is being handled. One entry in Asked shows that the reset asked for confirmation exactly
        // once.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Yes);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnResetToDefault")), Qt::LeftButton);
        EXPECT_EQ(script.Asked().size(), 1u);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    ASSERT_EQ(Page().GetGridViewType(), gvtTree);
    EXPECT_EQ(ShownTreeColumns(), kDesignedTaskColumns);
    // The text must match the setting saved before the first change, not merely show the same
    // columns.
    EXPECT_EQ(GridSettingXml(), fresh);
}

TEST_F(ListPageSettingsTest, TheTaskTreeAndItsLayoutSurviveLeavingThePageAndARestart)
{
    ShowPanel("pnlTask");
    ASSERT_EQ(Page().GetGridViewType(), gvtTree) << "the tasks' first view";
    QHeaderView& header = *Page().GetTreeList()->header();
    const int column = SubjectColumn();
    ASSERT_GE(column, 0);
    // The width differs from the one the page came with, so a page that returned with its default
    // layout would fail.
    const int width = header.sectionSize(column) + 37;
    header.resizeSection(column, width);
    FocusTask(QStringLiteral("Book the flights"));
    const struct {
        const char* how;
        std::function<void()> leaveAndReturn;
    } ways[] = {
        {"by another panel",
            [this] {
                ShowPanel("pnlContact");
                ShowPanel("pnlTask");
            }},
        {"by a restart",
            [this] {
                Restart();
                ShowPanel("pnlTask");
            }},
    };
    // The ways run one after the other on the same state, so the restart also has to keep what the
    // change of panel has already saved and loaded.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        way.leaveAndReturn();
        ASSERT_EQ(Page().GetGridViewType(), gvtTree);
        // The header is asked for again, because the reference taken above belongs to the page
        // that was left.
        EXPECT_EQ(Page().GetTreeList()->header()->sectionSize(column), width);
        EXPECT_EQ(FocusedTitle(), "Book the flights");
    }
}

TEST_F(ListPageSettingsTest, ADraggedDividerKeepsItsPlaceWhenTheNavigationBarIsResized)
{
    ShowPanel("pnlContact");
    auto* panes = Page().findChild<QSplitter*>(QStringLiteral("spltrList"));
    ASSERT_NE(panes, nullptr);
    ASSERT_EQ(panes->count(), 2);
    const int lowerBefore = panes->sizes().at(1);
    // The user drags the divider 120 pixels up.
    QWidget* handle = panes->handle(1);
    // Handle 1 lies between the two panes; Qt keeps handle 0, before the first pane, hidden.
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // The event names the left button as held, because a splitter handle ignores moves without it.
    // The position is relative to the handle, so 120 pixels up gives a negative y.
    QMouseEvent drag(QEvent::MouseMove, QPointF(grip.x(), grip.y() - 120),
        handle->mapToGlobal(QPointF(grip.x(), grip.y() - 120)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drag);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(grip.x(), grip.y() - 120));
    Settle();
    const QList<int> dragged = panes->sizes();
    // A lower pane of 200 pixels must come out at 320, give or take 2.
    ASSERT_NEAR(dragged.at(1), lowerBefore + 120, 2);
    auto* navigation = window_->findChild<QSplitter*>(QStringLiteral("spltrNavbar"));
    ASSERT_NE(navigation, nullptr);
    const QList<int> bar = navigation->sizes();
    // Moves 60 pixels from the second pane to the first and leaves their sum as it was, so the
    // page is resized while the window is not.
    navigation->setSizes({bar.at(0) + 60, bar.at(1) - 60});
    Settle();
    EXPECT_NEAR(panes->sizes().at(1), dragged.at(1), 2);
    EXPECT_NEAR(panes->sizes().at(0), dragged.at(0), 2);
}

} // namespace
} // namespace morvallin::test
