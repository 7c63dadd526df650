/*
 * Checks that the item count in the status bar matches the records the list shows after a group is
 * chosen, a record is deleted or undeleted, and a filter is picked. Each check takes the count by
 * walking the list and turns it into the expected text with CountText. The records deleted by a
 * test are the ones it then finds in the recycle bin and brings back.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "ListPagesFixture.h"
#include "NavBar.h"
#include "groups/InfoNavigatorFram.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "records/InfoClass.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace morvallin::test
{
namespace
{

class ListStatusCountTest : public ListPagesFixture
{
protected:
    QString StatusText() const { return window_->findChild<QLabel*>(QStringLiteral("sbMainText"))->text(); }

    // Only 1 has the singular form; 0 gives "0 Items", the text expected for an emptied list.
    static QString CountText(int count)
    {
        return count == 1 ? QStringLiteral("1 Item") : QStringLiteral("%1 Items").arg(count);
    }

    int ShownCount() const { return int(ShownTitles().size()); }
};

TEST_F(ListStatusCountTest, TheCountFollowsGroupChangesDeletesAndUndeletes)
{
    ShowPanel("pnlNote");
    const int all = ShownCount();
    // Two notes at least are needed so that one is left after the delete.
    ASSERT_GE(all, 2);
    EXPECT_EQ(StatusText(), CountText(all));

    // The group tree's group of the recipes.
    auto* navigator = window_->NavBar()->ActivePanel()->findChild<TInfoNavigatorFrame*>();
    ASSERT_NE(navigator, nullptr);
    const QList<QTreeWidgetItem*> recipes = navigator->FolderTree()->findItems(
        QStringLiteral("Recipes"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(recipes.size(), 1);
    navigator->FolderTree()->setCurrentItem(recipes[0]);
    Settle();
    // The group has to hold fewer notes than the whole list, or a count that never changed would
    // pass the next check.
    ASSERT_LT(ShownCount(), all);
    EXPECT_EQ(StatusText(), CountText(ShownCount())) << "after choosing a group";

    // Back to all notes before the delete, so that the count expected is all - 1 and not one less
    // than the group's.
    navigator->AllInfosTree()->setCurrentItem(navigator->AllInfosTree()->topLevelItem(0));
    Settle();
    DeleteFocusedRecord();
    ASSERT_EQ(ShownCount(), all - 1);
    EXPECT_EQ(StatusText(), CountText(all - 1)) << "after a delete";

    ShowRecycleBin(QStringLiteral("Deleted Notes"));
    const int deleted = ShownCount();
    ASSERT_GE(deleted, 1);
    EXPECT_EQ(StatusText(), CountText(deleted));
    ListView().setFocus();
    window_->Actions().Action(QStringLiteral("actEditInfoUndelete"))->trigger();
    Settle();
    ASSERT_EQ(ShownCount(), deleted - 1);
    EXPECT_EQ(StatusText(), CountText(deleted - 1)) << "after an undelete";
}

TEST_F(ListStatusCountTest, TheCountFollowsAListEmptiedByUndeleteAndTheFilterBar)
{
    ShowPanel("pnlPassword");
    DeleteFocusedRecord();
    ShowRecycleBin(QStringLiteral("Deleted Passwords"));
    // Exactly one record in the bin, so that a single undelete empties the list.
    ASSERT_EQ(ShownCount(), 1);
    EXPECT_EQ(StatusText(), CountText(1));
    QAbstractItemView& bin = ListView();
    const int title = Page().Grid()->Model()->ColumnByFieldName(Page().InfoClass().GetTitleFieldName());
    QTest::mouseClick(
        bin.viewport(), Qt::LeftButton, {}, bin.visualRect(bin.model()->index(0, title)).center());
    Settle();
    // Undelete chosen in the Edit menu.
    QMenu* edit = Menu("siEdit");
    // popup() returns at once, unlike exec(), so the test can go on and click the entry itself.
    edit->popup(window_->mapToGlobal(QPoint(10, 10)));
    Settle();
    QAction* undelete = window_->Actions().Action(QStringLiteral("actEditInfoUndelete"));
    // A click on a disabled entry does nothing, which would later look like a wrong count.
    ASSERT_TRUE(undelete->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(undelete).center());
    Settle();
    // Read before the list is walked: walking it moves the cursor, which updates the status bar.
    const QString status = StatusText();
    ASSERT_EQ(ShownCount(), 0);
    EXPECT_EQ(status.toStdString(), CountText(0).toStdString()) << "after the last record was undeleted";

    ShowPanel("pnlTask");
    // rbAll comes last, so the count is also checked when the list grows again.
    for (const char* choice : {"rbCompleted", "rbNotCompleted", "rbAll"}) {
        SCOPED_TRACE(choice);
        QTest::mouseClick(window_->NavBar()->ActivePanel()->findChild<QRadioButton*>(QLatin1String(choice)),
            Qt::LeftButton);
        Settle();
        const QString status = StatusText();
        EXPECT_EQ(status.toStdString(), CountText(ShownCount()).toStdString());
    }
}

} // namespace
} // namespace morvallin::test
