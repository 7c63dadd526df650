/*
 * Tests the dialog that edits which contacts a record is linked to, here a note or another
 * contact. The form gets the record, shows the available contacts in one grid and the linked ones
 * in another, and takes contacts into the second or out of it by clicks on rows and tool buttons.
 * OK writes the list into the record object and Cancel leaves the object alone; the data file
 * changes when the record is saved afterwards. So the tests look first at the object and then,
 * where it matters, at a copy loaded anew.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridTableView.h"
#include "ProgramDataFile.h"
#include "Screenshot.h"
#include "contacts/Contact.h"
#include "contacts/SelectContactsFrm.h"
#include "controls/qrTreeViewUtils.h"
#include "main/ImagesFrm.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/FolderUtils.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using morvallin::test::ProgramDataFileTest;
using morvallin::test::SavedScreenshot;

// Notes linked to contacts of a new data file.
class ContactLinksTest : public ProgramDataFileTest
{
protected:
    // A saved note linked to the contacts.
    static TDomainPtr<TNote> LinkedNote(const QList<int>& contactIDs)
    {
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(NullInteger);
        note->SetName(QStringLiteral("plan"));
        for (const int id : contactIDs)
            note->GetContacts().AddContact(id, QString());
        note->Save();
        // Loaded again after the save, so the note starts unmodified with its links as stored; the
        // Cancel test relies on that.
        return TDomainObject::Create<TNote>(note->GetID());
    }

    // Built with the fixture, before SetUp runs, so the icons are there for every form a test
    // makes.
    const TImagesForm images_;
};

// Contacts "Ann Lee" and "Bob Ray" in the group "Friends", "Cy Moss" in the default group.
class SelectContactsDialogTest : public ContactLinksTest
{
protected:
    void SetUp() override
    {
        // The data file has to be open before the folder and the contacts are saved. Ann, Bob and
        // Cy are saved in this order, which the tests take as the ascending order of their ids.
        ContactLinksTest::SetUp();
        friendsID_ = SaveFolder(QStringLiteral("Friends"));
        annID_ = NewContact(QStringLiteral("Ann"), QStringLiteral("Lee"), friendsID_);
        bobID_ = NewContact(QStringLiteral("Bob"), QStringLiteral("Ray"), friendsID_);
        cyID_ = NewContact(QStringLiteral("Cy"), QStringLiteral("Moss"),
            TInfoTypeMgr::GetInstance()->GetDefaultFolderID(ContactTypeID()));
    }

    static int ContactTypeID() { return TContact::ClassType().GetInfoTypeID(); }

    static int SaveFolder(const QString& name)
    {
        auto folder = TDomainObject::Create<TFolder>(NullInteger);
        folder->SetInfoTypeID(ContactTypeID());
        folder->SetName(name);
        folder->Save();
        return folder->GetID();
    }

    static int NewContact(const QString& first, const QString& last, int folderID)
    {
        auto contact = TDomainObject::Create<TContact>(NullInteger);
        contact->SetFirstName(first);
        contact->FieldByName(QStringLiteral("C_LastName")).SetValue(last);
        contact->SetCompany(QStringLiteral("Acme"));
        // Drops whatever groups a new contact starts with, so it belongs to the given one alone.
        // The filter test counts on Cy Moss being the only contact in the default group.
        contact->GetFolders().Clear();
        contact->GetFolders().AddFolderByID(folderID);
        contact->Save();
        return contact->GetID();
    }

    // The record's links as the data file holds them, in ascending order.
    static QList<int> StoredContactIDs(const TInfoObject& record)
    {
        // The record is loaded as a TNote by its id, so only a note may be passed in.
        QList<int> ids = TDomainObject::Create<TNote>(record.GetID())->GetContacts().GetIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static QStringList Names(const TDataGrid& grid)
    {
        QStringList names;
        for (int row = 0; row < grid.Model()->rowCount(); ++row)
            names.append(grid.Model()->index(row, 0).data().toString());
        return names;
    }

    // Clicks the centre of the first cell in the row with that name. The assertion ends this
    // helper only; a caller whose row is missing runs on with the failure recorded.
    static void ClickRow(TDataGrid& grid, const QString& name)
    {
        const int row = Names(grid).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        QAbstractItemView* view = grid.TableView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->visualRect(grid.Model()->index(row, 0)).center());
    }

    static void Click(const TSelectContactsForm& form, QAction* action)
    {
        // A button is named after its action: actSelect gives btnSelect. The button is clicked
        // instead of triggering the action, so the link between the two is tested as well.
        auto* button = form.findChild<QToolButton*>(QStringLiteral("btn") + action->objectName().mid(3));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    int friendsID_ = NullInteger;
    int annID_ = NullInteger;
    int bobID_ = NullInteger;
    int cyID_ = NullInteger;
};

TEST_F(SelectContactsDialogTest, OkLinksTheSelectedContactsInTheirListOrder)
{
    TDomainPtr<TNote> note = LinkedNote({bobID_});
    {
        // The block ends the form's life before the note is checked, so the links must be in the
        // note itself.
        TSelectContactsForm form(nullptr, *note);
        form.show();
        EXPECT_EQ(Names(*form.grdContacts), QStringList({"Ann Lee", "Bob Ray", "Cy Moss"}));
        EXPECT_EQ(Names(*form.grdSelectedContacts), QStringList({"Bob Ray"}));
        ClickRow(*form.grdContacts, QStringLiteral("Cy Moss"));
        Click(form, form.actSelect);
        ClickRow(*form.grdContacts, QStringLiteral("Ann Lee"));
        Click(form, form.actSelect);
        EXPECT_EQ(Names(*form.grdSelectedContacts), QStringList({"Bob Ray", "Cy Moss", "Ann Lee"}));
        ASSERT_TRUE(SavedScreenshot(form, QStringLiteral("groupdlg/related-contacts.png")));
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        ASSERT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(note->GetContacts().GetIDs(), QList<int>({bobID_, cyID_, annID_}));
    // The text is in name order, unlike the ids, which keep the order of the list.
    EXPECT_EQ(note->GetContacts().GetText(), QStringLiteral("Ann Lee, Bob Ray, Cy Moss"));
    note->Save();
    EXPECT_EQ(StoredContactIDs(*note), QList<int>({annID_, bobID_, cyID_}));
}

TEST_F(SelectContactsDialogTest, SelectingTheEditedContactOrAnAlreadySelectedOneChangesNothing)
{
    TDomainPtr<TContact> ann = TDomainObject::Create<TContact>(annID_);
    ann->GetContacts().AddContact(bobID_, QStringLiteral("Bob Ray"));
    ann->Save();
    ann = TDomainObject::Create<TContact>(annID_);
    // The edited contact is Ann, already linked to Bob, so one name would link her to herself and
    // the other would be a duplicate. Both rounds use the same object, as OK has to leave its
    // links unchanged.
    for (const char* name : {"Ann Lee", "Bob Ray"}) {
        TSelectContactsForm form(nullptr, *ann);
        form.show();
        ClickRow(*form.grdContacts, QLatin1String(name));
        Click(form, form.actSelect);
        // A double click selects as well.
        ClickRow(*form.grdContacts, QLatin1String(name));
        const int row = Names(*form.grdContacts).indexOf(QLatin1String(name));
        QAbstractItemView* view = form.grdContacts->TableView();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->visualRect(form.grdContacts->Model()->index(row, 0)).center());
        EXPECT_EQ(Names(*form.grdSelectedContacts), QStringList({"Bob Ray"})) << name;
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        EXPECT_EQ(ann->GetContacts().GetIDs(), QList<int>({bobID_})) << name;
    }
}

TEST_F(SelectContactsDialogTest, OkWithAnEmptyListRemovesEveryLink)
{
    TDomainPtr<TNote> note = LinkedNote({annID_, cyID_});
    {
        TSelectContactsForm form(nullptr, *note);
        form.show();
        ClickRow(*form.grdSelectedContacts, QStringLiteral("Ann Lee"));
        // Shift extends the selection from Ann Lee in row 0 to Cy Moss in row 1, so a single click
        // on the button removes both.
        QTest::mouseClick(form.grdSelectedContacts->TableView()->viewport(), Qt::LeftButton,
            Qt::ShiftModifier,
            form.grdSelectedContacts->TableView()
                ->visualRect(form.grdSelectedContacts->Model()->index(1, 0))
                .center());
        Click(form, form.actUnSelect);
        EXPECT_TRUE(Names(*form.grdSelectedContacts).isEmpty());
        EXPECT_FALSE(form.actUnSelect->isEnabled());
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
    }
    EXPECT_TRUE(note->GetContacts().GetIDs().isEmpty());
    note->Save();
    EXPECT_TRUE(StoredContactIDs(*note).isEmpty());
}

TEST_F(SelectContactsDialogTest, CancelLeavesTheLinksAsTheyWere)
{
    TDomainPtr<TNote> note = LinkedNote({annID_});
    {
        TSelectContactsForm form(nullptr, *note);
        form.show();
        ClickRow(*form.grdSelectedContacts, QStringLiteral("Ann Lee"));
        // One link is removed and another added, so Cancel has to drop both kinds of change.
        Click(form, form.actUnSelect);
        ClickRow(*form.grdContacts, QStringLiteral("Cy Moss"));
        Click(form, form.actSelect);
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        ASSERT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(note->GetContacts().GetIDs(), QList<int>({annID_}));
    EXPECT_FALSE(note->GetModified());
    EXPECT_EQ(StoredContactIDs(*note), QList<int>({annID_}));
}

TEST_F(SelectContactsDialogTest, FilterNarrowsTheGridAndStaysWhenAnotherGroupIsChosen)
{
    NewContact(QStringLiteral("Rob"), QStringLiteral("Bolt"), friendsID_);
    TDomainPtr<TNote> note = LinkedNote({});
    TSelectContactsForm form(nullptr, *note);
    form.show();
    EXPECT_FALSE(form.actFilter->isEnabled());
    EXPECT_FALSE(form.actCancelFilter->isEnabled());
    // The spaces around bo are ignored and so is case: it matches Bob in Bob Ray and Bolt in Rob
    // Bolt.
    QTest::keyClicks(form.edtTextConditionText, QStringLiteral(" bo "));
    EXPECT_TRUE(form.actFilter->isEnabled());
    // Enter filters and does not close the dialog.
    QTest::keyClick(form.edtTextConditionText, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Names(*form.grdContacts), QStringList({"Bob Ray", "Rob Bolt"}));
    EXPECT_TRUE(form.actCancelFilter->isEnabled());

    form.tvFolders->setCurrentItem(TTreeViewUtils::FindNodeByData(form.tvFolders, friendsID_));
    EXPECT_EQ(Names(*form.grdContacts), QStringList({"Bob Ray", "Rob Bolt"}));
    // Cy Moss is the one contact of the default group and does not contain bo, so an empty grid
    // shows that the filter is still on.
    form.tvFolders->setCurrentItem(TTreeViewUtils::FindNodeByData(
        form.tvFolders, TInfoTypeMgr::GetInstance()->GetDefaultFolderID(ContactTypeID())));
    EXPECT_TRUE(Names(*form.grdContacts).isEmpty());

    Click(form, form.actCancelFilter);
    EXPECT_TRUE(form.edtTextConditionText->text().isEmpty());
    // The chosen group stays in force when the filter goes, hence Cy Moss alone and not all four
    // contacts.
    EXPECT_EQ(Names(*form.grdContacts), QStringList({"Cy Moss"}));
}

using SelectContactsDialogWithoutGroupsTest = ContactLinksTest;

// This fixture saves no groups of its own, so the node for all records is the single one at the
// top level.
TEST_F(SelectContactsDialogWithoutGroupsTest, TheTreeHoldsTheAllRecordsNodeAlone)
{
    TDomainPtr<TNote> note = LinkedNote({});
    TSelectContactsForm form(nullptr, *note);
    form.show();
    ASSERT_EQ(form.tvFolders->topLevelItemCount(), 1);
    EXPECT_EQ(TTreeViewUtils::GetNodeData(form.tvFolders->topLevelItem(0)), TFolderUtils::kAllInfosNodeID);
}

} // namespace
