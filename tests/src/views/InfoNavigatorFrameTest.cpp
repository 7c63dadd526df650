/*
 * Checks the navigator: an all-records node in one tree and the record groups in another. Most
 * tests open the frame over a file with a few note groups, click a node to make it current, and
 * then ask for drops, moves or the shown names. The clicked node matters because a drop takes the
 * dragged group from the navigator's current state and is told only the target. Some tests close
 * the frame and reopen the file to show what was stored. The last test checks the record filing
 * rules without a navigator.
 */
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "ListFile.h"
#include "Options.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "controls/qrTreeViewUtils.h"
#include "groups/DragDropManager.h"
#include "groups/InfoNavigatorFram.h"
#include "lists/RecordFolderRules.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"
#include "records/Folder.h"
#include "records/FolderMapper.h"
#include "records/FolderUtils.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QTest>
#include <QTreeWidget>

namespace morvallin::test
{
namespace
{

// Note groups A (with A1 below it) and B beside the default group, and a navigator over them.
class InfoNavigatorFrameTest : public ListFileTest
{
protected:
    // The configuration folder must be set and the old options dropped before the base class opens
    // its file. The groups come last, as they need that file and the note type's number.
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        TOptions::ShutDown();
        ListFileTest::SetUp();
        noteType_ = TNote::ClassType().GetInfoTypeID();
        default_ = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(noteType_);
        a_ = NewFolder(noteType_, QStringLiteral("A"));
        a1_ = NewFolder(noteType_, QStringLiteral("A1"), a_);
        b_ = NewFolder(noteType_, QStringLiteral("B"));
    }
    // The reverse order of SetUp: the navigator goes while its file is still open, and the options
    // go last.
    void TearDown() override
    {
        navigator_.reset();
        ListFileTest::TearDown();
        TOptions::ShutDown();
    }

    // Assigning a new frame destroys the old one only after the new one is made. Tests that reopen
    // therefore reset navigator_ first, so that two frames never exist together.
    TInfoNavigatorFrame& OpenNavigator()
    {
        navigator_ = std::make_unique<TInfoNavigatorFrame>();
        navigator_->resize(220, 400);
        navigator_->show();
        navigator_->SetInfoTypeID(noteType_);
        return *navigator_;
    }
    void ClickNode(int folderID)
    {
        // The all-records node lives in a tree of its own, so the target number decides which tree
        // to search.
        QTreeWidget* tree = folderID == TFolderUtils::kAllInfosNodeID ? navigator_->AllInfosTree()
                                                                      : navigator_->FolderTree();
        QTreeWidgetItem* node = TTreeViewUtils::FindNodeByData(tree, folderID);
        ASSERT_NE(node, nullptr);
        // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not
        // to the tree itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }
    // Gives the top-level names in the order shown; subgroups such as A1 are not included.
    QStringList RootTexts() const
    {
        QStringList texts;
        for (int i = 0; i < navigator_->FolderTree()->topLevelItemCount(); ++i)
            texts << navigator_->FolderTree()->topLevelItem(i)->text(0);
        return texts;
    }

    TempDir config_;
    int noteType_ = 0, default_ = 0, a_ = 0, a1_ = 0, b_ = 0;
    std::unique_ptr<TInfoNavigatorFrame> navigator_;
};

TEST_F(InfoNavigatorFrameTest, AGroupNodeDropsOnlyWhereItCanBecomeASubgroup)
{
    // This group "a" lies inside B, where its name is free. Moving it to the top would put it
    // beside "A", which counts as the same name.
    const int sameNameAsA = NewFolder(noteType_, QStringLiteral("a"), b_);
    const struct {
        const char* what;
        int dragged;
        int target;
        bool allowed;
    } cases[] = {
        {"onto itself", a_, a_, false},
        {"onto its subgroup", a_, a1_, false},
        {"onto its parent", a1_, a_, false},
        {"top-level group onto the default group (its parent, the top)", a_, default_, false},
        {"subgroup onto the default group: to the top", a1_, default_, true},
        {"subgroup onto the all-records node: to the top", a1_, TFolderUtils::kAllInfosNodeID, true},
        {"beside a sibling of the same name in other letter case", sameNameAsA, TFolderUtils::kAllInfosNodeID,
            false},
        {"into a group without that name", a1_, b_, true},
        {"the default group itself", default_, b_, false},
    };
    OpenNavigator();
    QCoreApplication::processEvents();
    EXPECT_TRUE(SavedScreenshot(*navigator_, QStringLiteral("navigator/note-groups.png")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // CanDrop gets no dragged group, so the click chooses it. Without it each case would test
        // the group clicked before.
        ClickNode(c.dragged);
        EXPECT_EQ(TDragDropManager::CanDrop(*navigator_, navigator_->FolderTree(), c.target), c.allowed);
    }
}

TEST_F(InfoNavigatorFrameTest, MovingAGroupToTheTopKeepsTheDefaultGroupLastAndStoresTheParent)
{
    // With the stored order in use, the moved group lands after B. Alphabetical order would put A1
    // between A and B and hide where the move placed it.
    TFileOptions::GetInstance()->GetGeneralOptions().SetFolderSortKind(QStringLiteral("TNote"), ifskByOrder);
    OpenNavigator();
    ClickNode(a1_);
    TDragDropManager::Drop(*navigator_, false, navigator_->FolderTree(), TFolderUtils::kAllInfosNodeID);
    EXPECT_EQ(RootTexts(), (QStringList {"A", "B", "A1", "Other Notes"}));
    // A group at the top level is stored with a null parent, not with the number of the
    // all-records node.
    EXPECT_TRUE(ValueOf(QStringLiteral("T_Folder"), a1_, QStringLiteral("C_ParentID")).isNull());
    EXPECT_EQ(navigator_->GetCurrentFolderID(), a1_);
}

TEST_F(InfoNavigatorFrameTest, TheLastGroupSurvivesReopeningTheFileAndADeletedOneGivesAllRecords)
{
    OpenNavigator();
    ClickNode(b_);
    // The first navigator is gone before the file is reopened, so the selection found afterwards
    // can only come from what was kept.
    navigator_.reset();
    ReopenFile();
    EXPECT_EQ(OpenNavigator().GetCurrentFolderID(), b_);

    navigator_.reset();
    // B was the last group used and is deleted while no navigator is open to notice it. The next
    // one must cope with a remembered number that has no group.
    TDomainObject::Create<TFolder>(b_)->Delete();
    ReopenFile();
    OpenNavigator();
    // NullInteger stands for no group, which goes with the all-records node being selected.
    EXPECT_EQ(navigator_->GetCurrentFolderID(), NullInteger);
    EXPECT_TRUE(navigator_->AllInfosTree()->topLevelItem(0)->isSelected());
}

TEST_F(InfoNavigatorFrameTest, TheGroupTreeShowsOnlyWithMoreThanTheDefaultGroupAndFollowsChanges)
{
    // A1 comes before A, so the subgroup is deleted before its parent.
    for (const int id : {a1_, a_, b_})
        TDomainObject::Create<TFolder>(id)->Delete();
    OpenNavigator();
    EXPECT_FALSE(navigator_->IsFolderTreeVisible());
    EXPECT_FALSE(navigator_->CanDeleteFolder());

    // The navigator is already open here and is not told directly: adding, renaming and deleting a
    // group must each reach it through the save or delete.
    const int c = NewFolder(noteType_, QStringLiteral("C"));
    EXPECT_TRUE(navigator_->IsFolderTreeVisible());
    EXPECT_EQ(RootTexts(), (QStringList {"C", "Other Notes"}));
    ClickNode(c);
    auto folder = TDomainObject::Create<TFolder>(c);
    folder->SetName(QStringLiteral("Renamed"));
    folder->Save();
    EXPECT_EQ(RootTexts(), (QStringList {"Renamed", "Other Notes"}));

    folder->Delete();
    EXPECT_FALSE(navigator_->IsFolderTreeVisible());
    EXPECT_TRUE(navigator_->AllInfosTree()->topLevelItem(0)->isSelected());
}

TEST_F(InfoNavigatorFrameTest, MovingUpAndDownSwapsTheStoredOrderButNeverPassesTheDefaultGroup)
{
    TFileOptions::GetInstance()->GetGeneralOptions().SetFolderSortKind(QStringLiteral("TNote"), ifskByOrder);
    OpenNavigator();
    ClickNode(b_);
    // B is the last group before the default one, so there is nowhere further down to go.
    EXPECT_FALSE(navigator_->CanMoveFolderDown());
    ASSERT_TRUE(navigator_->CanMoveFolderUp());
    navigator_->MoveFolderUp();
    EXPECT_EQ(RootTexts(), (QStringList {"B", "A", "Other Notes"}));
    // Reopening the file and making a new navigator shows that the swapped order was stored and
    // was not only a change in the tree.
    ReopenFile();
    navigator_.reset();
    OpenNavigator();
    EXPECT_EQ(RootTexts(), (QStringList {"B", "A", "Other Notes"}));
    ClickNode(default_);
    EXPECT_FALSE(navigator_->CanMoveFolderUp());
}

TEST_F(InfoNavigatorFrameTest, ADroppedRecordMovesOrIsCopiedIntoTheTargetGroup)
{
    // The from value is the group the record was dragged out of, or NullInteger for the
    // all-records node. A move takes away only that group: a note in A and A1 dragged from A to B
    // ends in A1 and B. From all records there is no group to take away, so a note with one group
    // is moved and a note with several gets B added.
    const struct {
        const char* what;
        QList<int> groups;
        int from;
        bool copy;
        QList<int> expected;
    } cases[] = {
        {"from A to B", {a_, a1_}, a_, false, {a1_, b_}},
        {"with Ctrl keeps the others", {a_}, a_, true, {a_, b_}},
        {"from all records, one group: moved", {a_}, NullInteger, false, {b_}},
        {"from all records, several groups: added", {a_, a1_}, NullInteger, false, {a_, a1_, b_}},
        {"already there with copy: unchanged", {b_, a_}, a_, true, {a_, b_}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = SaveNote(QStringLiteral("n"), c.groups);
        auto note = TDomainObject::Create<TNote>(id);
        // The test does not call Save, so the groups read back below must have been stored by
        // MoveToFolder.
        TRecordFolderRules::MoveToFolder(*note, c.from, b_, c.copy);
        QList<int> stored = TDomainObject::Create<TNote>(id, false)->GetFolders().GetIDs();
        std::sort(stored.begin(), stored.end());
        // The case is const and cannot be sorted in place. Both sides are sorted because the order
        // of groups does not matter.
        QList<int> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected);
    }
}

} // namespace
} // namespace morvallin::test
