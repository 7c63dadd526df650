/*
 * Tests the controller that carries out list commands on a tree of tasks: deleting, restoring,
 * indenting, outdenting and moving. Each test saves the same four tasks, and ShowTasks then chains
 * a data set, a data source, a tree list and the controller over them. Select sets the focus and
 * selection that a command acts on. Results are read from the task table as well as from the open
 * list, so both the stored state and the refreshed rows are covered.
 */
#include "lists/InfoViewController.h"

#include "DataSource.h"
#include "ListFile.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "dialogs/qrPrompter.h"
#include "events/Task.h"
#include "records/InfoObjectGatewayBase.h"

#include <QItemSelectionModel>

namespace morvallin::test
{
namespace
{

// A tree of tasks: "parent" with "child" and "grandchild" below it, and "other" beside it, listed in
// a real tree list over a task list data set.
class InfoViewControllerTest : public ListFileTest
{
protected:
    void SetUp() override
    {
        ListFileTest::SetUp();
        // A parent is saved before its children, since they need its ID. The saving order also
        // puts "parent" ahead of "other" at the top level.
        parent_ = SaveTask(QStringLiteral("parent"), NullInteger);
        child_ = SaveTask(QStringLiteral("child"), parent_);
        grandchild_ = SaveTask(QStringLiteral("grandchild"), child_);
        other_ = SaveTask(QStringLiteral("other"), NullInteger);
    }
    void TearDown() override
    {
        // Taken down in reverse order of use: the controller works on the tree and the data set,
        // and the tree on the data set.
        controller_.reset();
        tree_.reset();
        dataSet_.reset();
        ListFileTest::TearDown();
    }

    // Lists either the live tasks or the recycle bin. Calling it again builds a new list, which
    // the tests do after a command to start from the stored state.
    void ShowTasks(bool recycleBin)
    {
        TInfoViewDataSetParams params;
        params.InfoClass = &TTask::ClassType();
        params.ShowAll = !recycleBin;
        params.ShowDeleted = recycleBin;
        dataSet_ = Open(params);
        source_.SetDataSet(&dataSet_->DataSet());
        tree_ = std::make_unique<TTreeList>();
        tree_->SetTreeFields(QStringLiteral("C_ID"), QStringLiteral("C_ParentID"), QStringLiteral("C_Order"));
        TGridColumn content;
        content.Name = QStringLiteral("treeListC_Content");
        content.FieldName = QStringLiteral("C_Content");
        tree_->SetColumns({content});
        tree_->SetDataSource(&source_);
        tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        tree_->expandAll();
        controller_ = TInfoViewController::CreateFor(TTask::ClassType(), dataSet_.get());
        controller_->SetTreeList(tree_.get());
    }

    // Focuses the first and selects every one of the tasks.
    void Select(const QList<int>& ids)
    {
        // Focus comes first, because ClearAndSelect then replaces whatever selection focusing
        // made. The list of IDs must not be empty.
        tree_->FocusKey(ids.first());
        QItemSelection selection;
        for (const int id : ids) {
            const QModelIndex node = tree_->Model()->IndexOfKey(id);
            selection.select(node, node);
        }
        tree_->selectionModel()->select(
            selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    bool InRecycleBin(int id)
    {
        // Reads the stored flag, not the tree, so it also works for tasks that are no longer
        // listed.
        return ValueOf(QStringLiteral("T_Task"), id, QStringLiteral("C_DeletedFlag")).toBool();
    }

    int parent_ = 0, child_ = 0, grandchild_ = 0, other_ = 0;
    TDataSource source_;
    std::unique_ptr<TInfoViewDataSet> dataSet_;
    std::unique_ptr<TTreeList> tree_;
    std::unique_ptr<TInfoViewController> controller_;
};

TEST_F(InfoViewControllerTest, DeletingAParentWithItsChildSelectedMovesBothIntoTheRecycleBin)
{
    ShowTasks(false);
    Select({parent_, child_});
    // The child counts as selected in its own right although it lies below the selected parent.
    ASSERT_EQ(controller_->GetSelectedIDs().size(), 2);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);

    controller_->Delete();

    EXPECT_TRUE(script.AllAnswered());
    // The grandchild was not selected; it goes along with its ancestors. A single Yes covers all
    // three.
    for (const int id : {parent_, child_, grandchild_})
        EXPECT_TRUE(InRecycleBin(id)) << id;
    EXPECT_EQ(RowIDs(*dataSet_), QList<int> {other_});
}

TEST_F(InfoViewControllerTest, RecycleBinDeletesForGoodAfterThePlainQuestionAndRestoresWithAncestors)
{
    auto parent = TDomainObject::Create<TTask>(parent_);
    parent->Delete();
    ShowTasks(true);
    // Deleting the parent took its subtree along, so the bin holds parent, child and grandchild,
    // but not "other".
    ASSERT_EQ(RowIDs(*dataSet_).size(), 3);

    // Restoring the grandchild brings its ancestors back; the parent, selected too, is skipped.
    Select({grandchild_, parent_});
    controller_->Undelete();
    // The child was not selected either; it returns because it links the grandchild to the parent.
    for (const int id : {parent_, child_, grandchild_})
        EXPECT_FALSE(InRecycleBin(id)) << id;
    EXPECT_TRUE(RowIDs(*dataSet_).isEmpty());

    auto other = TDomainObject::Create<TTask>(other_);
    other->Delete();
    dataSet_.reset();
    ShowTasks(true);
    Select({other_});
    TqrPrompter::TScript script;
    // Answers are used in order: No for the first Delete, which keeps the row, and Yes for the
    // second.
    script.NextAnswer(TqrAnswer::No);
    script.NextAnswer(TqrAnswer::Yes);
    controller_->Delete();
    EXPECT_EQ(CountRows(QStringLiteral("T_Task"), QStringLiteral("C_ID = %1").arg(other_)), 1);
    controller_->Delete();
    // In the bin the row itself is removed, where deleting a live task sets a flag.
    EXPECT_EQ(CountRows(QStringLiteral("T_Task"), QStringLiteral("C_ID = %1").arg(other_)), 0);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::YesNo);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Are you sure you want to delete 'other'?"));
}

TEST_F(InfoViewControllerTest, TreeMovesFollowTheManualOrder)
{
    // Saved last, so it follows "child" among the children of "parent", which gives it a sibling
    // to be indented under.
    const int second = SaveTask(QStringLiteral("second child"), parent_);
    // The children of a task in the file's manual order; the top level for the null integer.
    const auto childrenOf = [this](int id) {
        // In SQL a comparison with NULL is never true, so the top level needs its own test.
        const QString parentTest = id == NullInteger ? QStringLiteral("C_ParentID IS NULL")
                                                     : QStringLiteral("C_ParentID = %1").arg(id);
        return TInfoObjectGateway::ReadIDs(
            QStringLiteral("SELECT C_ID FROM T_Task WHERE %1 ORDER BY C_Order").arg(parentTest));
    };

    // Indenting under a sibling that has children puts the task after its last child.
    ShowTasks(false);
    Select({second});
    ASSERT_TRUE(controller_->CanIndent());
    controller_->Indent();
    EXPECT_EQ(childrenOf(child_), (QList<int> {grandchild_, second}));

    // Outdenting the last child of a top-level task places it right after its former parent.
    ShowTasks(false);
    Select({child_});
    ASSERT_TRUE(controller_->CanOutdent());
    controller_->Outdent();
    // The child lands between "parent" and "other", not at the end of the top level.
    EXPECT_EQ(childrenOf(NullInteger), (QList<int> {parent_, child_, other_}));

    ShowTasks(false);
    Select({other_});
    // "other" is now last of parent, child, other, so it can go up but not down; moving up swaps
    // it with "child".
    EXPECT_FALSE(controller_->CanMoveDown());
    ASSERT_TRUE(controller_->CanMoveUp());
    controller_->MoveUp();
    EXPECT_EQ(childrenOf(NullInteger), (QList<int> {parent_, other_, child_}));

    // "parent" is at the top level, so it has no level to move out to, and it comes first, so
    // there is no sibling before it to go under.
    Select({parent_});
    EXPECT_FALSE(controller_->CanOutdent());
    EXPECT_FALSE(controller_->CanIndent());
}

} // namespace
} // namespace morvallin::test
