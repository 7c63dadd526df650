/*
 * Checks the task page while it shows its tree: stepping from record to record, hiding a column
 * through the field dialog, the column headers, and when a task can be marked complete. SetUp
 * opens the page and makes sure that it is the tree that shows, which the tests rely on. Columns
 * are found by field name through TreeColumnOf, so the tests do not depend on their positions.
 */
#include "ListPagesFixture.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "customize/qrCustomizeGridColumnsFram.h"
#include "customize/qrCustomizeGridColumnsFrm.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{
namespace
{

class ListTaskTreeTest : public ListPagesFixture
{
protected:
    void SetUp() override
    {
        ListPagesFixture::SetUp();
        ShowPanel("pnlTask");
        // A fatal failure in SetUp keeps the test body from running, so Tree() is not used on a
        // page that shows something else.
        ASSERT_EQ(Page().GetGridViewType(), gvtTree);
    }

    TTreeList& Tree() const { return *Page().GetTreeList(); }

    // The result is the column's number in the tree, or -1 when no column has the field; callers
    // check for that before they use it where it could matter.
    int TreeColumnOf(const char* fieldName) const
    {
        const TGridColumns& columns = Tree().Columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].FieldName == QLatin1String(fieldName))
                return int(i);
        return -1;
    }
};

TEST_F(ListTaskTreeTest, EditorsStepThroughTheTreeFromTheTopDown)
{
    Tree().setCurrentIndex(Tree().Model()->index(0, 0));
    IInfoRecordNavigator& records = *window_;
    const int first = records.GetFirstID(NullInteger);
    ASSERT_NE(first, NullInteger);
    QList<int> visited {first};
    // The limit of 10 ends the loop even if CanGoNext never turns false; the size check below then
    // fails instead of the test hanging.
    while (records.CanGoNext(visited.last()) && visited.size() < 10)
        visited.append(records.GetNextID(visited.last()));
    EXPECT_EQ(visited.size(), 5) << "every task, the subtasks after their parent";
    EXPECT_FALSE(records.CanGoNext(visited.last()));
    EXPECT_EQ(records.GetLastID(NullInteger), visited.last());
    EXPECT_TRUE(records.CanGoPrior(visited.last()));
    // With five tasks visited, the one before the last is at index 3.
    EXPECT_EQ(records.GetPriorID(visited.last()), visited.at(visited.size() - 2));
}

TEST_F(ListTaskTreeTest, ShowFieldsHidesTheColumnInTheTreeAndEveryColumnHasAHeader)
{
    const int start = TreeColumnOf("C_StartTime");
    ASSERT_GE(start, 0);
    ASSERT_FALSE(Tree().isColumnHidden(start));
    // Set up before the command is triggered, because the dialog is modal and the trigger returns
    // only after the click on btnOK has closed it.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TCustomizeGridColumnsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QListWidget* columns = form->Frame()->ColumnList();
        const QList<QListWidgetItem*> found
            = columns->findItems(QStringLiteral("Start Date"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        found[0]->setCheckState(Qt::Unchecked);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    window_->Actions().Action(QStringLiteral("actViewInfoFields"))->trigger();
    Settle();
    // The column is looked up again, as its number from before the dialog need not hold afterward.
    EXPECT_TRUE(Tree().isColumnHidden(TreeColumnOf("C_StartTime")));

    for (const char* field : {"C_Priority", "C_AttachmentFlag"}) {
        SCOPED_TRACE(field);
        const int column = TreeColumnOf(field);
        ASSERT_GE(column, 0);
        const QAbstractItemModel& model = *Tree().Model();
        // A header may carry an icon in place of text. The text is trimmed, so blanks alone do not
        // count as a header.
        EXPECT_TRUE(!model.headerData(column, Qt::Horizontal).toString().trimmed().isEmpty()
            || !model.headerData(column, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    }
}

TEST_F(ListTaskTreeTest, MarkCompleteIsEnabledOnlyOnATaskNotYetCompleted)
{
    const int subject = TreeColumnOf("C_Content");
    // The index is taken in the title column because match() below searches the column it starts
    // from.
    const QModelIndex trip = Tree().model()->index(0, subject);
    ASSERT_EQ(trip.data().toString(), QStringLiteral("Plan the summer trip"));
    // The subtasks need a place on the screen to be clicked. Child rows hang on column 0, so that
    // cell is the one to expand.
    Tree().expand(trip.siblingAtColumn(0));
    const struct {
        const char* task;
        bool enabled;
    } rows[] = {{"Renew the passport", false}, {"Book the flights", true}, {"Water the plants", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.task);
        const QModelIndexList found = Tree().model()->match(
            trip, Qt::DisplayRole, QString::fromLatin1(row.task), 1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualRect(found[0]).center());
        Settle();
        for (const char* menu : {"siEdit", "pmInfoViewList"}) {
            // Emitting the signal by hand lets the program refresh the menu's actions as it does
            // when the menu opens, without a popup to close again.
            emit Menu(menu)->aboutToShow();
            EXPECT_EQ(window_->Actions().Action(QStringLiteral("actEditTaskMarkComplete"))->isEnabled(),
                row.enabled)
                << menu;
        }
    }
}

} // namespace
} // namespace morvallin::test
