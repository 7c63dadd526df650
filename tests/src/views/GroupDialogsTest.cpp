/*
 * Tests the dialogs that create a group, choose the groups of a record and copy a record to a
 * group. The tests save groups, operate a form with simulated keys and clicks, and then check the
 * records or group trees as well as the form. Messages that would wait for the user are answered
 * by a TScript prepared before the click, and the modal copy dialog is driven from a timer.
 */
#include "RecordWindowsFixture.h"
#include "Screenshot.h"
#include "contacts/Contact.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrPrompter.h"
#include "groups/FolderTreeUtils.h"
#include "groups/NewFolderFrm.h"
#include "groups/SelectFolderFrm.h"
#include "groups/SelectFoldersFrm.h"
#include "main/ImagesFrm.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/InfoTypeMgr.h"
#include "secrets/StickyNote.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::RecordWindowsFixture;
using morvallin::test::SavedScreenshot;

// The notes' groups "work" and "Home", besides the default group "Other Notes".
class GroupDialogsTest : public RecordWindowsFixture
{
protected:
    void SetUp() override
    {
        RecordWindowsFixture::SetUp();
        defaultID_ = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(NoteTypeID());
        // Saved out of alphabetical order, so a tree that lists Home before work has sorted them.
        // The IDs rise from the default group to work to Home, which the expected ID lists further
        // down rely on.
        workID_ = SaveFolder(QStringLiteral("work"));
        homeID_ = SaveFolder(QStringLiteral("Home"));
    }

    static int NoteTypeID() { return TNote::ClassType().GetInfoTypeID(); }

    // NullInteger asks for a new record; its ID is read after Save.
    static int SaveFolder(const QString& name, int infoTypeID = NoteTypeID())
    {
        auto folder = TDomainObject::Create<TFolder>(NullInteger);
        folder->SetInfoTypeID(infoTypeID);
        folder->SetName(name);
        folder->Save();
        return folder->GetID();
    }

    // The top-level captions of the type's group tree as every group tree shows them.
    static QStringList TopLevelGroups()
    {
        // A fresh tree is loaded on each call, so the result reflects the saved groups and not the
        // state of a form. Subgroups are left out.
        QTreeWidget tree;
        TFolderTreeUtils::LoadFolderTree(NoteTypeID(), &tree, TFolderTreeUtils::TAllInfosNode::Omit,
            TFolderTreeUtils::TFoldersRoot::Omit, TFolderTreeUtils::TDefaultFolder::Include);
        QStringList captions;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            captions.append(tree.topLevelItem(i)->text(0));
        return captions;
    }

    static QStringList Captions(const QTreeWidget& tree)
    {
        QStringList captions;
        // The iterator walks subgroups as well, and it takes a non-const tree even though nothing
        // is changed.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
            captions.append((*it)->text(0));
        return captions;
    }

    // Gives nullptr when no node carries the ID, which a test uses to show that a group is not
    // offered.
    static QTreeWidgetItem* Node(const QTreeWidget& tree, int id)
    {
        return TTreeViewUtils::FindNodeByData(&tree, id);
    }

    static QList<int> FolderIDs(TInfoObject& record)
    {
        // Sorted because the order of a record's groups does not matter here; expected lists must
        // be in rising ID order.
        QList<int> ids = record.GetFolders().GetIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    const TImagesForm images_;
    int defaultID_ = NullInteger;
    int workID_ = NullInteger;
    int homeID_ = NullInteger;
};

TEST_F(GroupDialogsTest, NewGroupIsSavedAtTheTopOrUnderTheChosenParent)
{
    const struct {
        const char* name;
        bool subGroup;
        int parentID;
    } cases[] = {
        {"zoo", false, NullInteger},
        {"desk", true, workID_},
    };
    for (const auto& c : cases) {
        // Both cases suggest work as the parent. "zoo" ignores it because the subgroup button is
        // not chosen, and "desk" takes it without a click in the tree.
        TNewFolderForm form(nullptr, NoteTypeID(), workID_);
        form.show();
        EXPECT_FALSE(form.tvFolders->isEnabled());
        // The spaces around the name must be gone from the saved group.
        QTest::keyClicks(form.edtName, QStringLiteral("  %1 ").arg(QLatin1String(c.name)));
        // The click aims at the round indicator at the left edge, since the middle of a wide radio
        // button may lie beside its text.
        if (c.subGroup)
            QTest::mouseClick(form.rbSubGroup, Qt::LeftButton, {}, QPoint(6, form.rbSubGroup->height() / 2));
        EXPECT_EQ(form.tvFolders->isEnabled(), c.subGroup);
        // The default group is never offered as a parent.
        EXPECT_EQ(Node(*form.tvFolders, defaultID_), nullptr);
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        ASSERT_EQ(form.result(), QDialog::Accepted) << c.name;
        auto saved = TDomainObject::Create<TFolder>(form.NewID());
        EXPECT_EQ(saved->GetName(), QLatin1String(c.name));
        EXPECT_EQ(saved->GetParentID(), c.parentID) << c.name;
    }
    // A new top-level group lands among the others, before the default group.
    EXPECT_EQ(TopLevelGroups(),
        QStringList({QStringLiteral("Home"), QStringLiteral("work"), QStringLiteral("zoo"),
            QStringLiteral("Other Notes")}));
}

TEST_F(GroupDialogsTest, NewGroupWithOnlyTheDefaultGroupAsksForTheNameAlone)
{
    const int contactTypeID = TContact::ClassType().GetInfoTypeID();
    TNewFolderForm form(nullptr, contactTypeID, NullInteger);
    form.show();
    ASSERT_TRUE(SavedScreenshot(form, QStringLiteral("groupdlg/new-group-name-only.png")));
    // The fixture adds groups to notes alone, so a contact group has no possible parent and the
    // controls for choosing one stay hidden.
    for (QWidget* hidden : std::initializer_list<QWidget*> {
             form.rbGeneralGroup, form.rbSubGroup, form.lblParent, form.btnExpandAll, form.tvFolders})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    QTest::keyClicks(form.edtName, QStringLiteral("friends"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(TDomainObject::Create<TFolder>(form.NewID())->GetParentID(), NullInteger);
}

TEST_F(GroupDialogsTest, NewGroupThatFailsValidationStaysOpenWithTheNameFocused)
{
    // Blanks count as no name, and "WORK" clashes with the existing work because case is ignored.
    const struct {
        QString name;
    } cases[] = {{QStringLiteral("   ")}, {QStringLiteral("WORK")}};
    for (const auto& c : cases) {
        TNewFolderForm form(nullptr, NoteTypeID(), NullInteger);
        form.show();
        // Without an active window focusWidget() would give nullptr and the focus check could not
        // work.
        QApplication::setActiveWindow(&form);
        QTest::keyClicks(form.edtName, c.name);
        // Stands in for the user who closes the error message; AllAnswered then proves that a
        // message was shown.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        EXPECT_TRUE(script.AllAnswered()) << c.name.toStdString();
        EXPECT_TRUE(form.isVisible());
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.NewID(), NullInteger);
        EXPECT_EQ(QApplication::focusWidget(), form.edtName) << c.name.toStdString();
    }
    EXPECT_EQ(TopLevelGroups().size(), 3);
}

TEST_F(GroupDialogsTest, SelectGroupsRoundTrip)
{
    TDomainPtr<TNote> note = LoadNote(NewNote(QStringLiteral("plan")));
    note->GetFolders().Clear();
    note->GetFolders().AddFolderByID(workID_);
    note->Save();
    {
        TSelectFoldersForm form(nullptr, *note);
        form.show();
        EXPECT_TRUE(form.cbMultipleSelect->isEnabled());
        EXPECT_FALSE(form.cbMultipleSelect->isChecked());
        // With one group the form starts in single choice, where nodes have no check boxes and the
        // group is just selected. Turning on multiple choice converts the selection to a check
        // mark.
        EXPECT_FALSE(Node(*form.tvFolders, workID_)->data(0, Qt::CheckStateRole).isValid());
        EXPECT_TRUE(Node(*form.tvFolders, workID_)->isSelected());
        QTest::mouseClick(form.cbMultipleSelect, Qt::LeftButton);
        EXPECT_EQ(Node(*form.tvFolders, workID_)->checkState(0), Qt::Checked);
        Node(*form.tvFolders, homeID_)->setCheckState(0, Qt::Checked);
        Node(*form.tvFolders, defaultID_)->setCheckState(0, Qt::Checked);
        ASSERT_TRUE(SavedScreenshot(form, QStringLiteral("groupdlg/select-groups.png")));
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        ASSERT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(FolderIDs(*note), QList<int>({defaultID_, workID_, homeID_}));
    // OK has put the new groups into the note that was passed in; the test saves it before loading
    // it again.
    note->Save();

    note = LoadNote(note->GetID());
    {
        TSelectFoldersForm form(nullptr, *note);
        form.show();
        // Three stored groups make the form start in multiple choice.
        EXPECT_TRUE(form.cbMultipleSelect->isChecked());
        EXPECT_EQ(Node(*form.tvFolders, homeID_)->checkState(0), Qt::Checked);
        // Unchecking drops a group; one choice replaces them all by the selected group.
        Node(*form.tvFolders, defaultID_)->setCheckState(0, Qt::Unchecked);
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        EXPECT_EQ(FolderIDs(*note), QList<int>({workID_, homeID_}));
    }
    {
        TSelectFoldersForm form(nullptr, *note);
        form.show();
        // Two groups are left, so the form opens in multiple choice and this click goes back to
        // single choice.
        QTest::mouseClick(form.cbMultipleSelect, Qt::LeftButton);
        Node(*form.tvFolders, homeID_)->setSelected(true);
        form.tvFolders->setCurrentItem(Node(*form.tvFolders, homeID_));
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        EXPECT_EQ(FolderIDs(*note), QList<int>({homeID_}));
    }
}

TEST_F(GroupDialogsTest, SelectGroupsWithoutAChoiceSaysSoAndStaysOpen)
{
    TDomainPtr<TNote> note = LoadNote(NewNote(QStringLiteral("plan")));
    TSelectFoldersForm form(nullptr, *note);
    form.show();
    form.cbMultipleSelect->setChecked(true);
    for (QTreeWidgetItemIterator it(form.tvFolders); *it; ++it)
        (*it)->setCheckState(0, Qt::Unchecked);
    // Taken before OK to show that a refused choice leaves the note's groups alone.
    const QList<int> before = FolderIDs(*note);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Please select at least one group."));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(FolderIDs(*note), before);
}

TEST_F(GroupDialogsTest, SelectGroupsFollowsGroupsMadeRenamedAndDeletedMeanwhile)
{
    TDomainPtr<TNote> note = LoadNote(NewNote(QStringLiteral("plan")));
    TSelectFoldersForm form(nullptr, *note);
    form.show();
    form.cbMultipleSelect->setChecked(true);
    // The test does not refresh the form from here on; it has to notice saved and deleted groups
    // itself, put them in order and pass over those of another record type.
    const int newID = SaveFolder(QStringLiteral("Kitchen"));
    SaveFolder(QStringLiteral("other type"), TContact::ClassType().GetInfoTypeID());
    EXPECT_EQ(Captions(*form.tvFolders),
        QStringList({QStringLiteral("Home"), QStringLiteral("Kitchen"), QStringLiteral("work"),
            QStringLiteral("Other Notes")}));
    EXPECT_EQ(Node(*form.tvFolders, newID)->checkState(0), Qt::Unchecked);

    auto renamed = TDomainObject::Create<TFolder>(newID);
    renamed->SetName(QStringLiteral("yard"));
    renamed->Save();
    TDomainObject::Create<TFolder>(homeID_)->Delete();
    EXPECT_EQ(Captions(*form.tvFolders),
        QStringList({QStringLiteral("work"), QStringLiteral("yard"), QStringLiteral("Other Notes")}));
}

TEST_F(GroupDialogsTest, SelectGroupsWithOneGroupOffersNoMultipleChoice)
{
    // Sticky notes have just one group here, so there is nothing to combine.
    TDomainPtr<TStickyNote> stickyNote = TDomainObject::Create<TStickyNote>(NullInteger);
    TSelectFoldersForm form(nullptr, *stickyNote);
    form.show();
    EXPECT_EQ(form.tvFolders->topLevelItemCount(), 1);
    EXPECT_FALSE(form.cbMultipleSelect->isEnabled());
}

TEST_F(GroupDialogsTest, CopyToGroupSavesANamedCopyInTheChosenGroupAlone)
{
    TDomainPtr<TNote> note = LoadNote(NewNote(QStringLiteral("plan")));
    note->GetFolders().AddFolderByID(workID_);
    note->Save();
    // CopyToFolder blocks in a modal dialog, so the steps must be queued before the call; the zero
    // timer fires once the dialog's event loop runs.
    QTimer::singleShot(0, [this] {
        auto* form = qobject_cast<TSelectFolderForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(Node(*form->tvFolders, workID_)->isSelected());
        EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("groupdlg/select-group.png")));
        form->tvFolders->setCurrentItem(Node(*form->tvFolders, homeID_));
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(TSelectFolderForm::CopyToFolder(*note, workID_, nullptr));

    const int noteID = note->GetID();
    // Relies on the copy being the next record saved and getting the following ID, so a note with
    // ID n has its copy at n + 1.
    TDomainPtr<TNote> copy = LoadNote(noteID + 1);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Copy of plan"));
    EXPECT_EQ(FolderIDs(*copy), QList<int>({homeID_}));
    TDomainPtr<TNote> original = LoadNote(noteID);
    EXPECT_EQ(original->GetName(), QStringLiteral("plan"));
    EXPECT_EQ(FolderIDs(*original), QList<int>({workID_}));
}

} // namespace
