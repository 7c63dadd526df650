#include "ListPagesFixture.h"
#include "NavBar.h"
#include "dialogs/qrPrompter.h"
#include "groups/InfoNavigatorFram.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"

#include <QAbstractItemView>
#include <QLabel>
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

    static QString CountText(int count)
    {
        return count == 1 ? QStringLiteral("1 Item") : QStringLiteral("%1 Items").arg(count);
    }

    int ShownCount() const { return int(ShownTitles().size()); }

    void DeleteFocusedRecord()
    {
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Yes);
        QAbstractItemView& view = ListView();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Delete);
        Settle();
    }
};

TEST_F(ListStatusCountTest, TheCountFollowsGroupChangesDeletesAndUndeletes)
{
    ShowPanel("pnlNote");
    const int all = ShownCount();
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
    ASSERT_LT(ShownCount(), all);
    EXPECT_EQ(StatusText(), CountText(ShownCount())) << "after choosing a group";

    navigator->AllInfosTree()->setCurrentItem(navigator->AllInfosTree()->topLevelItem(0));
    Settle();
    DeleteFocusedRecord();
    ASSERT_EQ(ShownCount(), all - 1);
    EXPECT_EQ(StatusText(), CountText(all - 1)) << "after a delete";

    ShowPanel("pnlRecycleBin");
    auto* bins = window_->NavBar()->ActivePanel()->findChild<QTreeWidget*>(QStringLiteral("tvInfoTypes"));
    ASSERT_NE(bins, nullptr);
    const QList<QTreeWidgetItem*> notes = bins->findItems(QStringLiteral("Deleted Notes"), Qt::MatchExactly);
    ASSERT_EQ(notes.size(), 1);
    bins->setCurrentItem(notes[0]);
    Settle();
    const int deleted = ShownCount();
    ASSERT_GE(deleted, 1);
    EXPECT_EQ(StatusText(), CountText(deleted));
    ListView().setFocus();
    window_->Actions().Action(QStringLiteral("actEditInfoUndelete"))->trigger();
    Settle();
    ASSERT_EQ(ShownCount(), deleted - 1);
    EXPECT_EQ(StatusText(), CountText(deleted - 1)) << "after an undelete";
}

} // namespace
} // namespace morvallin::test
