/*
 * Works the dialogs that create, rename, move and delete record groups, and the navigator that
 * opens them, against a small tree of note groups. The tests give simulated mouse and keyboard
 * input, press OK and read the tables to see what was stored. Message boxes are answered by a
 * TScript filled beforehand, while the navigator's modal dialogs are answered by a timer that
 * fires inside their own event loop. Database triggers refuse chosen updates, to show that a
 * dialog stays open and usable after an error.
 */
#include "ListFile.h"
#include "Options.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrPrompter.h"
#include "groups/EditFolderFrm.h"
#include "groups/FolderTreeUtils.h"
#include "groups/InfoNavigatorFram.h"
#include "groups/MoveFolderFrm.h"
#include "groups/NewFolderFrm.h"
#include "groups/QueryDeleteFolderFrm.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"
#include "records/Folder.h"
#include "records/FolderUtils.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace morvallin::test
{
namespace
{

// Clicks 6 pixels from the left edge and half way down, where a radio button has its indicator.
// The middle of a wide radio button can lie beyond its text, where a click does nothing.
void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// ASSERT_NE returns from this helper and not from the test that called it. A missing node is
// recorded as a failure, and the caller goes on without the click.
void ClickNode(QTreeWidget* tree, int id)
{
    QTreeWidgetItem* node = TTreeViewUtils::FindNodeByData(tree, id);
    ASSERT_NE(node, nullptr);
    // An item scrolled out of sight cannot be hit, so it is brought into view first.
    // visualItemRect answers viewport coordinates, hence the click goes to the viewport and not to
    // the tree.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// Lists the nodes from top to bottom, each parent before its children and collapsed branches
// included. The const_cast is there because the iterator takes a non-const tree; nothing is
// changed through it.
QList<int> NodeIDs(const QTreeWidget& tree)
{
    QList<int> ids;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        ids.append(TTreeViewUtils::GetNodeData(*it));
    return ids;
}

// Note groups A (with A1 below it) and B beside the default group, over the notes and tasks file.
class FolderEditDialogsTest : public ListFileTest
{
protected:
    // The order counts. The configuration directory is redirected first, then options held from
    // before are shut down, and the base class sets up after that, so that options read from here
    // on come from the temporary directory.
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        TOptions::ShutDown();
        ListFileTest::SetUp();
        default_ = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(NoteTypeID());
        a_ = NewFolder(NoteTypeID(), QStringLiteral("A"));
        a1_ = NewFolder(NoteTypeID(), QStringLiteral("A1"), a_);
        b_ = NewFolder(NoteTypeID(), QStringLiteral("B"));
    }

    // The options are shut down after the base class has finished, while config_ still exists; it
    // is destroyed with the fixture.
    void TearDown() override
    {
        ListFileTest::TearDown();
        TOptions::ShutDown();
    }

    // A saved record of the type in the groups, under the parent for tasks.
    int SaveRecord(int infoTypeID, const QList<int>& folders, int parentID = NullInteger)
    {
        const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
        // The row is stored first and then loaded as a record, because the groups are set through
        // the record. The parent is used for tasks and ignored for notes.
        const int id = infoTypeID == TaskTypeID() ? SaveTask(QStringLiteral("t"), parentID)
                                                  : SaveNote(QStringLiteral("n"));
        auto record = DomainCast<TInfoObject>(infoClass->Create(id, true));
        // Cleared first, so that the record ends up in exactly the given groups and not also in
        // the one it was first saved with.
        record->GetFolders().Clear();
        for (const int folder : folders)
            record->GetFolders().AddFolderByID(folder);
        record->Save();
        return id;
    }
    // Loads a new copy of the record, so the answer is what was stored. The ids are sorted to make
    // the comparison independent of their order.
    static QList<int> StoredFolders(int infoTypeID, int id)
    {
        const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
        QList<int> ids = DomainCast<TInfoObject>(infoClass->Create(id, false))->GetFolders().GetIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    TempDir config_;
    int default_ = 0, a_ = 0, a1_ = 0, b_ = 0;
};

TEST_F(FolderEditDialogsTest, DeletingAGroupMovesOrDeletesItsRecordsButPurgesNothing)
{
    enum Kind { OnlyThisGroup, AlsoOtherGroup, TaskParent, TaskChild };
    struct Expected {
        bool deleted;
        bool inDefault; // else in the other group alone
    };
    const struct {
        const char* what;
        bool deleteRecords;
        // Kind's values run from 0 to 3 in the order declared and serve as the index, so the four
        // entries of a case must keep that order.
        Expected expected[4]; // by Kind
    } cases[] = {
        {"move to the other group", false, {{false, false}, {false, false}, {false, false}, {false, false}}},
        {"delete the records", true, {{true, true}, {false, false}, {true, true}, {true, true}}},
    };
    for (const int infoTypeID : {NoteTypeID(), TaskTypeID()}) {
        const bool tasks = infoTypeID == TaskTypeID();
        const int defaultID = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoTypeID);
        const QString table = tasks ? QStringLiteral("T_Task") : QStringLiteral("T_Note");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (tasks ? " (tasks)" : " (notes)"));
            // The flag is formatted as 0 or 1, which gives "gone 0" and "gone 1". The groups of
            // the two cases thus have different names.
            const int group = NewFolder(infoTypeID, QStringLiteral("gone %1").arg(c.deleteRecords));
            const int other = NewFolder(infoTypeID, QStringLiteral("kept %1").arg(c.deleteRecords));
            // Notes use the first two kinds. The task kinds are added below, the parent before the
            // child, whose save needs the parent's id. The checks at the end walk this map, so
            // absent kinds are skipped.
            QMap<Kind, int> records {{OnlyThisGroup, SaveRecord(infoTypeID, {group})},
                {AlsoOtherGroup, SaveRecord(infoTypeID, {group, other})}};
            if (tasks) {
                records[TaskParent] = SaveRecord(infoTypeID, {group});
                records[TaskChild] = SaveRecord(infoTypeID, {group}, records[TaskParent]);
            }
            // Counted before the dialog opens, to show that records deleted along with a group
            // keep their rows.
            const int rowsBefore = CountRows(table);

            TQueryDeleteFolderForm form(nullptr, infoTypeID, group);
            form.show();
            // The group to be deleted is not offered as a target, and the default group is
            // preselected. The test therefore has to click the other group to move records there.
            EXPECT_EQ(TTreeViewUtils::FindNodeByData(form.tvFolderList, group), nullptr);
            EXPECT_EQ(TTreeViewUtils::GetNodeData(form.tvFolderList->currentItem()), defaultID);
            if (c.deleteRecords)
                Click(form.rbDeleteRecords);
            else
                ClickNode(form.tvFolderList, other);
            // A target matters when records are moved, so the tree is disabled as long as they are
            // to be deleted.
            EXPECT_EQ(form.tvFolderList->isEnabled(), !c.deleteRecords);
            QTest::mouseClick(form.btnOk, Qt::LeftButton);
            ASSERT_EQ(form.result(), QDialog::Accepted);

            EXPECT_EQ(CountRows(QStringLiteral("T_Folder"), QStringLiteral("C_ID = %1").arg(group)), 0);
            EXPECT_EQ(CountRows(table), rowsBefore);
            for (auto it = records.cbegin(); it != records.cend(); ++it) {
                // With deletion chosen, a record that is also in the other group expects {false,
                // false}: it just leaves the deleted group and stays alive in the other one. A
                // record that had no other group expects {true, true}: it is flagged as deleted
                // and filed in the default group, so that it still has a group.
                const Expected& expected = c.expected[it.key()];
                SCOPED_TRACE(it.key());
                EXPECT_EQ(
                    ValueOf(table, it.value(), QStringLiteral("C_DeletedFlag")).toBool(), expected.deleted);
                EXPECT_EQ(StoredFolders(infoTypeID, it.value()),
                    QList<int> {expected.inDefault ? defaultID : other});
            }
        }
    }
}

TEST_F(FolderEditDialogsTest, AnEmptyGroupIsOnlyConfirmedAndItsBinRecordsGoToTheDefaultGroup)
{
    // The last argument puts the note into the recycle bin. A1 counts as empty although this row
    // still belongs to it, so a plain question is asked and not the dialog with its choices.
    const int binned = SaveNote(QStringLiteral("old"), {a1_}, true);
    QWidget owner;
    // No comes first, so the group is still there to be deleted under Yes.
    for (const TqrAnswer answer : {TqrAnswer::No, TqrAnswer::Yes}) {
        TqrPrompter::TScript script;
        script.NextAnswer(answer);
        EXPECT_EQ(TQueryDeleteFolderForm::Execute(NoteTypeID(), a1_, &owner), answer == TqrAnswer::Yes);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Are you sure you want to delete 'A1'?"));
        EXPECT_EQ(CountRows(QStringLiteral("T_Folder"), QStringLiteral("C_ID = %1").arg(a1_)),
            answer == TqrAnswer::Yes ? 0 : 1);
    }
    // The binned note lost its group with the deletion and must have been moved to the default
    // group.
    EXPECT_EQ(StoredFolders(NoteTypeID(), binned), QList<int> {default_});
}

TEST_F(FolderEditDialogsTest, AnErrorWhileDeletingIsShownAndLeavesTheDialogUsable)
{
    const int first = SaveNote(QStringLiteral("first"), {b_});
    const int second = SaveNote(QStringLiteral("second"), {b_});
    // The condition on OLD.C_ID refuses updates of the second note alone. Deleting therefore gets
    // through the first note and stops before the group itself is removed.
    connection_.ExecSQL(
        QStringLiteral("CREATE TRIGGER refuse_second BEFORE UPDATE ON T_Note WHEN OLD.C_ID = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'second refused'); END")
            .arg(second));
    TQueryDeleteFolderForm form(nullptr, NoteTypeID(), b_);
    form.show();
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("groups/delete-group.png")));
    Click(form.rbDeleteRecords);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked()[0].text.contains(QStringLiteral("second refused")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    // After the error the user must be able to try again, change the choice or leave.
    EXPECT_TRUE(form.btnOk->isEnabled() && form.btnCancel->isEnabled() && form.rbMoveRecords->isEnabled());
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("groups/delete-group-after-error.png")));
    // The first record stays in the recycle bin and the group stays.
    EXPECT_TRUE(ValueOf(QStringLiteral("T_Note"), first, QStringLiteral("C_DeletedFlag")).toBool());
    EXPECT_EQ(CountRows(QStringLiteral("T_Folder"), QStringLiteral("C_ID = %1").arg(b_)), 1);

    // With the trigger gone the same dialog is used again, its choice to delete still set. It has
    // to cope with the first note being in the bin already and finish the rest.
    connection_.ExecSQL(QStringLiteral("DROP TRIGGER refuse_second"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(ValueOf(QStringLiteral("T_Note"), second, QStringLiteral("C_DeletedFlag")).toBool());
    EXPECT_EQ(StoredFolders(NoteTypeID(), first), QList<int> {default_});
}

TEST_F(FolderEditDialogsTest, RenamingSavesTheTrimmedNameUnlessItIsEmptyOrASiblings)
{
    // The cases run on one set of groups and build on one another. The first renames A to "a", so
    // the third, typing "a" for B, meets a sibling's name. The second may use "B" because A1 lies
    // below A, where no group has that name.
    const struct {
        const char* what;
        int folder;
        QString typed;
        QString message; // empty: saved
    } cases[] = {
        {"own name in other letter case with blanks", a_, QStringLiteral("  a  "), QString()},
        {"a top-level name for a subgroup", a1_, QStringLiteral("B"), QString()},
        {"a sibling's name", b_, QStringLiteral("a"), QStringLiteral("Name cannot be duplicated!")},
        {"blanks only", b_, QStringLiteral("   "), QStringLiteral("Name cannot be empty!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = TDomainObject::Create<TFolder>(c.folder)->GetName();
        TEditFolderForm form(nullptr, c.folder);
        form.show();
        // A widget gets the keyboard focus in an active window, so without this the focus check
        // further down could find none.
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(form.stOldName->text(), before);
        form.edtNewName->clear();
        QTest::keyClicks(form.edtNewName, c.typed);
        TqrPrompter::TScript script;
        // A refused name shows one box, which Ok dismisses. For a name that is saved no answer is
        // queued, as no box is expected.
        if (!c.message.isEmpty())
            script.NextAnswer(TqrAnswer::Ok);
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        const QString stored = TDomainObject::Create<TFolder>(c.folder)->GetName();
        if (c.message.isEmpty()) {
            EXPECT_EQ(form.result(), QDialog::Accepted);
            // The name "  a  " must be stored as "a".
            EXPECT_EQ(stored, c.typed.trimmed());
        } else {
            ASSERT_EQ(script.Asked().size(), 1u);
            EXPECT_EQ(script.Asked()[0].text, c.message);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), form.edtNewName);
            EXPECT_EQ(stored, before);
        }
    }
}

TEST_F(FolderEditDialogsTest, TheMoveDialogOffersNeitherTheGroupNorItsSubgroups)
{
    // With these two the tree is A, A1, A2 nested in one another, and B with a subgroup that is
    // also called A. That gives two levels to leave out and a clash of names below B.
    const int a2 = NewFolder(NoteTypeID(), QStringLiteral("A2"), a1_);
    const int sameName = NewFolder(NoteTypeID(), QStringLiteral("A"), b_);
    TMoveFolderForm form(nullptr, a_);
    form.show();
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("groups/move-group.png")));
    // The nodes are compared in display order. A, A1 and A2 are missing, since a group moved below
    // itself would form a loop, and the default group is not offered either.
    EXPECT_EQ(NodeIDs(*form.tvFolders), (QList<int> {TFolderUtils::kFoldersRootNodeID, b_, sameName}));
    // The top level is where it is now; B already has a subgroup "A".
    EXPECT_TRUE(TFolderTreeUtils::IsFoldersRootNode(form.tvFolders->currentItem()));
    EXPECT_TRUE(form.btnOk->isEnabled());
    ClickNode(form.tvFolders, b_);
    EXPECT_FALSE(form.btnOk->isEnabled());
    // The group named A below B has no subgroup yet, so the name is free there and OK is enabled
    // again.
    ClickNode(form.tvFolders, sameName);
    ASSERT_TRUE(form.btnOk->isEnabled());
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.NewParentID(), sameName);
    // Read from the new parent. The moved group must get a higher order number than this one.
    const int maxOrder = ValueOf(QStringLiteral("T_Folder"), sameName, QStringLiteral("C_Order")).toInt();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Folder"), a_, QStringLiteral("C_ParentID")).toInt(), sameName);
    EXPECT_GT(ValueOf(QStringLiteral("T_Folder"), a_, QStringLiteral("C_Order")).toInt(), maxOrder);
    // A2 keeps A1 as its parent: a move changes the parent of the moved group, and what lies below
    // goes along unchanged.
    EXPECT_EQ(ValueOf(QStringLiteral("T_Folder"), a2, QStringLiteral("C_ParentID")).toInt(), a1_);

    // Choosing the current parent saves nothing and reports a cancel.
    TMoveFolderForm again(nullptr, a_);
    again.show();
    EXPECT_EQ(TTreeViewUtils::GetNodeData(again.tvFolders->currentItem()), sameName);
    QTest::mouseClick(again.btnOk, Qt::LeftButton);
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

TEST_F(FolderEditDialogsTest, AnErrorWhileMovingIsShownAndKeepsTheDialogOpen)
{
    // Refuses updates of T_Folder rows, so the move fails when the new parent is written. The two
    // adjoining literals join to give the message "no moves".
    connection_.ExecSQL(
        QStringLiteral("CREATE TRIGGER refuse_moves BEFORE UPDATE ON T_Folder BEGIN SELECT RAISE(ABORT, 'no "
                       "moves'); END"));
    TMoveFolderForm form(nullptr, b_);
    form.show();
    ClickNode(form.tvFolders, a1_);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked()[0].text.contains(QStringLiteral("no moves")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.btnOk->isEnabled());
    // A top-level group is stored with a null parent, so B is still where it was.
    EXPECT_TRUE(ValueOf(QStringLiteral("T_Folder"), b_, QStringLiteral("C_ParentID")).isNull());
}

TEST_F(FolderEditDialogsTest, TheNavigatorsGroupCommandsOpenTheDialogsAndFollowThem)
{
    TInfoNavigatorFrame navigator;
    navigator.resize(220, 400);
    navigator.show();
    navigator.SetInfoTypeID(NoteTypeID());
    // The navigator's commands act on the current group, so a node is clicked before a command is
    // meant for another one.
    ClickNode(navigator.FolderTree(), a_);
    ASSERT_EQ(navigator.GetCurrentFolderID(), a_);

    TqrPrompter::TScript script;
    // At this point A still has A1 below it, so the command answers with a message and does not
    // get as far as a question.
    script.NextAnswer(TqrAnswer::Ok);
    EXPECT_FALSE(navigator.DeleteFolder());
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("'A' includes subgroup(s). It cannot be deleted."));

    // The modal dialogs are answered as they open.
    const auto answerNextDialog = [](const std::function<void(QWidget*)>& answer) {
        QTimer::singleShot(0, [answer] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
        });
    };
    answerNextDialog([](QWidget* dialog) {
        auto* form = qobject_cast<TEditFolderForm*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("groups/rename-group.png")));
        form->edtNewName->setText(QStringLiteral("Archive"));
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(navigator.RenameFolder());
    EXPECT_EQ(navigator.FolderTree()->currentItem()->text(0), QStringLiteral("Archive"));

    ClickNode(navigator.FolderTree(), a1_);
    answerNextDialog([this](QWidget* dialog) {
        auto* form = qobject_cast<TMoveFolderForm*>(dialog);
        ASSERT_NE(form, nullptr);
        ClickNode(form->tvFolders, b_);
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(navigator.MoveFolder());
    // Looked up again by its id, so the check does not rely on an item pointer from before the
    // move.
    QTreeWidgetItem* moved = TTreeViewUtils::FindNodeByData(navigator.FolderTree(), a1_);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(TTreeViewUtils::GetNodeData(moved->parent()), b_);
    EXPECT_EQ(navigator.GetCurrentFolderID(), a1_);

    answerNextDialog([](QWidget* dialog) {
        auto* form = qobject_cast<TNewFolderForm*>(dialog);
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(form->edtName, QStringLiteral("Fresh"));
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(navigator.NewFolder());
    EXPECT_TRUE(TTreeViewUtils::FindChildByText(
        navigator.FolderTree(), nullptr, QStringLiteral("Fresh"), true, NullInteger));

    // A, by now called "Archive", lost its one subgroup when A1 was moved below B, and it has no
    // records. Deleting it is now possible and needs just the Yes queued here.
    ClickNode(navigator.FolderTree(), a_);
    script.NextAnswer(TqrAnswer::Yes);
    EXPECT_TRUE(navigator.DeleteFolder());
    EXPECT_EQ(TTreeViewUtils::FindNodeByData(navigator.FolderTree(), a_), nullptr);
}

} // namespace
} // namespace morvallin::test
