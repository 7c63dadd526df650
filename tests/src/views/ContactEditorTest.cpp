/*
 * Drives the contact editor over saved and new contacts and checks what its pages show, what they
 * write into the contact and what a save stores. The fixture points the program at a small region
 * file, and its helpers save contacts and linked records, open editors and type into their boxes.
 * A second fixture builds on it for the page that lists a contact's linked records, which follows
 * records saved elsewhere while it is open. Settings, language folder and linked data are prepared
 * before an editor is opened, and editors left open are freed before the fixture takes its data
 * down.
 */
#include "AppInfo.h"
#include "ContactFixture.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoDataGatewayBase.h"
#include "NoteTestEditor.h"
#include "Options.h"
#include "Screenshot.h"
#include "contacts/ContactActionsFram.h"
#include "contacts/ContactAddressPanel.h"
#include "contacts/ContactDetailsPage.h"
#include "contacts/ContactPhotosPage.h"
#include "contacts/ContactSwitchableEdit.h"
#include "contacts/EditContactFrm.h"
#include "controls/qrDBControls.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/MRUItemsManager.h"
#include "events/Event.h"
#include "events/Task.h"
#include "qrDomainNotificationMgr.h"
#include "qrLanguageIDs.h"
#include "qrMultiLang.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace morvallin::test
{
namespace
{

// The contact editor over a file whose language folder holds a small region file: Freedonia (the
// user's language) with the state North and two cities.
class ContactEditorTest : public ContactWindowsTest
{
protected:
    // Writes the region file before handing the folder to the language manager, so that the
    // countries are there when an editor first asks for them.
    void SetUp() override
    {
        ContactWindowsTest::SetUp();
        QDir().mkpath(languages_.file(QStringLiteral("English")));
        QFile region(languages_.file(QStringLiteral("English/RegionInfo.ini")));
        ASSERT_TRUE(region.open(QIODevice::WriteOnly));
        // Freedonia gets the user's own language ID and stands second, so a new contact can't get
        // it just by taking the first country. North's items come in threes, each a city, its zip
        // code and one further value, which makes two cities out of six entries.
        region.write(QStringLiteral("[Country/Region]\nItems=Sylvania,Freedonia\n[Sylvania]\nLangID=1\n"
                                    "[Freedonia]\nLangID=%1\nItems=North\n[North]\n"
                                    "Items=Hilltown,12345,x,Rivertown,67890,y\n")
                         .arg(TqrLanguageIDs::GetUserDefaultLangID())
                         .toUtf8());
        region.close();
        TqrMultiLang::GetInstance()->SetLanguageFolder(languages_.path());
    }
    // The editors go first, while the language folder and the data they work on are still in
    // place; tests may therefore leave theirs open.
    void TearDown() override
    {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        TqrMultiLang::GetInstance()->SetLanguageFolder(QString());
        ContactWindowsTest::TearDown();
    }

    // Opens the editor through the general entry point for records and checks that the class of
    // contacts leads to this form. The caller does not own the result: it is closed or freed
    // through its own methods, or by TearDown.
    TEditContactForm& Edit(int id)
    {
        auto* editor = dynamic_cast<TEditContactForm*>(
            TEditInfoBaseForm::EditRecord(nullptr, TContact::ClassType(), id, NullInteger));
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // The same route for a contact that has no stored row until the editor saves it.
    TEditContactForm& New()
    {
        auto* editor = dynamic_cast<TEditContactForm*>(
            TEditInfoBaseForm::NewRecord(nullptr, TContact::ClassType(), NullInteger));
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // Types the text and confirms it with Enter, which picks a listed entry.
    static void Type(QComboBox* box, const QString& text)
    {
        // With the old text selected, the typed text replaces it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }
    // Names the column the edit is bound to at the moment, which is how the tests see which entry
    // of a switchable edit is in force.
    static QString BoundField(const TContactSwitchableEdit& edit)
    {
        return edit.Edit()->DataBinding()->DataField();
    }
    // "content start" of the contact's birthday event, or "none".
    static QString BirthdayEvent(int contact)
    {
        const IDataSetSourcePtr rows = TKoDataGateway::OpenWhere(QStringLiteral("T_Event"),
            QStringLiteral("C_AnniversaryContactID = %1 AND C_AnniversaryType = 1").arg(contact),
            TQueryKind::ReadOnly, QStringLiteral("*"), QString());
        if (rows->GetDataSet().IsEmpty())
            return QStringLiteral("none");
        rows->First();
        return rows->FieldByName(QStringLiteral("C_Content")).AsString() + u' '
            + TDateUtils::ToQDate(rows->FieldByName(QStringLiteral("C_StartTime")).AsDateTime())
                  .toString(Qt::ISODate);
    }
    // A saved record of the class titled title, linked to the contact.
    int SaveLinked(const TInfoClass& infoClass, const QString& title, int contact)
    {
        // NullInteger asks for a new record. The cast below is unchecked, so the class passed in
        // must be one whose objects derive from TInfoObject.
        TDomainPtr<> object = infoClass.Create(NullInteger);
        auto& record = static_cast<TInfoObject&>(*object);
        record.SetName(title);
        record.GetContacts().AddContact(contact, QString());
        record.Save();
        return record.GetID();
    }

    // The language's default decides whether PHS is offered unless the settings say otherwise.
    static void OfferPHS(bool offered)
    {
        // Dropping the loaded settings first makes their next use read the file again, with the
        // lines added here. So this has to run before the editor under test is opened.
        TOptions::ShutDown();
        const QString fileName = TAppInfo::GetOptionsFileName();
        // The settings folder may not exist yet, and opening a file does not create it.
        QDir().mkpath(QFileInfo(fileName).path());
        QFile settings(fileName);
        ASSERT_TRUE(settings.open(QIODevice::Append));
        // The leading line break puts the section header on a line of its own, whatever the file
        // ended with.
        settings.write(offered ? "\n[Contact]\nSupportsPHS=1\n" : "\n[Contact]\nSupportsPHS=0\n");
    }

    // The folder for the region file; the photo test keeps its pictures here too.
    TempDir languages_;
};

// A contact's filled columns and the column the edit of the given kind must then open on. With no
// values, the kind's default column is expected.
struct SwitchCase {
    const char* Name;
    TContactSwitchKind Kind;
    std::vector<std::pair<const char*, const char*>> Values;
    const char* BoundField;
};

// Among the columns of a kind, the first filled one in a fixed order wins: business fax before
// home fax, C_Mobile before C_PAS before C_Pager, and C_IM3 before C_IM4. E-mail differs, as it
// stays on C_Email even when only C_Email2 is filled.
TEST_F(ContactEditorTest, SwitchableEditsOpenOnTheColumnThatHoldsTheValue)
{
    const SwitchCase cases[] = {
        {"both faxes empty", TContactSwitchKind::Fax, {}, "C_BusinessFax"},
        {"home fax only", TContactSwitchKind::Fax, {{"C_HomeFax", "1"}}, "C_HomeFax"},
        {"both faxes", TContactSwitchKind::Fax, {{"C_HomeFax", "1"}, {"C_BusinessFax", "2"}},
            "C_BusinessFax"},
        {"PHS only", TContactSwitchKind::Mobile, {{"C_PAS", "3"}}, "C_PAS"},
        {"PHS and pager", TContactSwitchKind::Mobile, {{"C_PAS", "3"}, {"C_Pager", "4"}}, "C_PAS"},
        {"pager only", TContactSwitchKind::Mobile, {{"C_Pager", "4"}}, "C_Pager"},
        {"mobile and pager", TContactSwitchKind::Mobile, {{"C_Mobile", "5"}, {"C_Pager", "4"}}, "C_Mobile"},
        {"personal web page only", TContactSwitchKind::WebPage, {{"C_PersonalWebPage", "w"}},
            "C_PersonalWebPage"},
        {"no web page", TContactSwitchKind::WebPage, {}, "C_BusinessWebPage"},
        {"third IM", TContactSwitchKind::IM, {{"C_IM3", "i"}, {"C_IM4", "j"}}, "C_IM3"},
        {"no IM", TContactSwitchKind::IM, {}, "C_IM"},
        {"second e-mail only", TContactSwitchKind::Email, {{"C_Email2", "e"}}, "C_Email"},
    };
    // The cases that expect C_PAS need the entry to be offered, whatever the language's default.
    OfferPHS(true);
    for (const SwitchCase& item : cases) {
        SCOPED_TRACE(item.Name);
        const int id = SaveContact([&item](TContact& c) {
            c.SetFullName(QLatin1String(item.Name));
            for (const auto& [field, value] : item.Values)
                SetColumn(c, QLatin1String(field), QLatin1String(value));
        });
        TEditContactForm& editor = Edit(id);
        EXPECT_EQ(BoundField(*editor.SwitchableEdit(item.Kind)), QLatin1String(item.BoundField));
        // Frees the editor without asking about changes, so that the cases do not pile up open
        // windows.
        editor.FreeWithoutQuery();
    }
}

// With the entry switched off, a value in C_PAS no longer decides the binding: the edit falls back
// to C_Mobile although that column is empty.
TEST_F(ContactEditorTest, WithoutPHSTheMobileEditOffersNoPHSEntry)
{
    OfferPHS(false);
    const int id
        = SaveContact([](TContact& c) { SetColumn(c, QStringLiteral("C_PAS"), QStringLiteral("3")); });
    TEditContactForm& editor = Edit(id);
    TContactSwitchableEdit& mobile = *editor.SwitchableEdit(TContactSwitchKind::Mobile);
    EXPECT_EQ(BoundField(mobile), QStringLiteral("C_Mobile"));
    EXPECT_EQ(mobile.TypeCombo()->findData(4), -1);
    EXPECT_EQ(mobile.TypeCombo()->count(), 5);
}

// The department is entered on the General page or, with the name entered whole, on Details; both offer
// the departments entered before.
TEST_F(ContactEditorTest, BothDepartmentBoxesOfferTheRecentDepartments)
{
    // Stored before the editor is created; both boxes must then list the names in this order,
    // which is not alphabetical.
    TMRUItemsManager::SaveDepartments({QStringLiteral("Sales"), QStringLiteral("Research")}, true);
    TEditContactForm& editor = New();
    for (const char* name : {"edtDepartment1", "edtDepartment2"}) {
        auto* box = editor.findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isEditable()) << name;
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        EXPECT_EQ(items, (QStringList {"Sales", "Research"})) << name;
    }
}

// Switching the entry changes which column the one edit reads and writes. The typed "333" must
// land in the second number, and the first must keep its "111", which would be lost if the edit
// wrote through its old binding.
TEST_F(ContactEditorTest, ChoosingAnotherEntryRebindsTheEdit)
{
    TEditContactForm& editor = Edit(SaveContact([](TContact& c) {
        SetColumn(c, QStringLiteral("C_BusinessPhone"), QStringLiteral("111"));
        SetColumn(c, QStringLiteral("C_BusinessPhone2"), QStringLiteral("222"));
    }));
    TContactSwitchableEdit& phone = *editor.SwitchableEdit(TContactSwitchKind::BusinessPhone);
    EXPECT_EQ(phone.Edit()->text(), QStringLiteral("111"));
    phone.TypeCombo()->setCurrentIndex(1);
    EXPECT_EQ(phone.Edit()->text(), QStringLiteral("222"));
    phone.Edit()->selectAll();
    QTest::keyClicks(phone.Edit(), QStringLiteral("333"));
    EXPECT_EQ(
        editor.Contact()->FieldByName(QStringLiteral("C_BusinessPhone2")).AsString(), QStringLiteral("333"));
    EXPECT_EQ(
        editor.Contact()->FieldByName(QStringLiteral("C_BusinessPhone")).AsString(), QStringLiteral("111"));
}

// Covers the defaults of a new contact and the way country, state and city narrow each other down.
// A chosen city brings its zip code along, but a code that is already there is left alone.
TEST_F(ContactEditorTest, ANewContactTakesTheCountryOfTheUsersLanguageAndItsZipCodeOnlyWhenEmpty)
{
    TEditContactForm& editor = New();
    TContact& contact = *editor.Contact();
    EXPECT_EQ(contact.FieldByName(QStringLiteral("C_HomeCountry")).AsString(), QStringLiteral("Freedonia"));
    EXPECT_EQ(
        contact.FieldByName(QStringLiteral("C_BusinessCountry")).AsString(), QStringLiteral("Freedonia"));
    TContactAddressPanel& address = *editor.pnlAddress;
    // Freedonia has the single state North, so the list already follows the default country.
    EXPECT_EQ(address.cboState->count(), 1);

    // The state comes first, because it decides which cities the next box offers.
    Type(address.cboState, QStringLiteral("North"));
    EXPECT_EQ(address.cboCity->count(), 2);
    Type(address.cboCity, QStringLiteral("Hilltown"));
    EXPECT_EQ(contact.FieldByName(QStringLiteral("C_BusinessZipcode")).AsString(), QStringLiteral("12345"));
    Type(address.cboCity, QStringLiteral("Rivertown"));
    // Rivertown's own code is 67890, but the field was filled by Hilltown and so keeps 12345.
    EXPECT_EQ(contact.FieldByName(QStringLiteral("C_BusinessZipcode")).AsString(), QStringLiteral("12345"));
    // The home address is another set of columns, with its own empty zip code.
    address.ShowAddressType(TContactAddressType::Home);
    EXPECT_EQ(address.edtZipcode->DataBinding()->DataField(), QStringLiteral("C_HomeZipcode"));
    // State and city are chosen again, since the home columns hold nothing from the business
    // address.
    Type(address.cboState, QStringLiteral("North"));
    Type(address.cboCity, QStringLiteral("Rivertown"));
    EXPECT_EQ(contact.FieldByName(QStringLiteral("C_HomeZipcode")).AsString(), QStringLiteral("67890"));
}

// The default country is not filled in here: a business country saved empty stays empty beside the
// home country, instead of becoming Freedonia.
TEST_F(ContactEditorTest, AContactWithAHomeCountryKeepsBothCountries)
{
    TEditContactForm& editor = Edit(SaveContact([](TContact& c) {
        c.SetHomeCountry(QStringLiteral("Sylvania"));
        c.SetBusinessCountry(QString());
    }));
    EXPECT_EQ(editor.Contact()->FieldByName(QStringLiteral("C_HomeCountry")).AsString(),
        QStringLiteral("Sylvania"));
    EXPECT_EQ(editor.Contact()->FieldByName(QStringLiteral("C_BusinessCountry")).AsString(), QString());
}

// The contact stores one number for its mailing address: 0 for business, 1 for home and 3 for
// neither. Ticking the box stores the address shown, and unticking it stores 3.
TEST_F(ContactEditorTest, TheMailingCheckBoxStoresTheAddressShownOrNeither)
{
    struct MailingCase {
        int Initial;
        TContactAddressType Shown;
        int Stored;
    };
    const MailingCase cases[] = {{3, TContactAddressType::Business, 0}, {3, TContactAddressType::Home, 1},
        {1, TContactAddressType::Home, 3}, {0, TContactAddressType::Business, 3}};
    for (const MailingCase& item : cases) {
        // Both numbers in one trace value: 3 and 1 give 31, 1 and 3 give 13, so a failure names
        // its case.
        SCOPED_TRACE(item.Initial * 10 + item.Stored);
        TEditContactForm& editor
            = Edit(SaveContact([&item](TContact& c) { c.SetMailingAddressType(item.Initial); }));
        TContactAddressPanel& address = *editor.pnlAddress;
        address.ShowAddressType(item.Shown);
        // The box is ticked only while the address shown is the one stored, so with 3 it is clear
        // for both.
        EXPECT_EQ(address.chkIsMailingAddress->isChecked(), item.Initial == static_cast<int>(item.Shown));
        editor.show();
        // Near the left edge at half height, the click meets the box itself; the middle of a wide
        // check box can lie beyond its label.
        QTest::mouseClick(address.chkIsMailingAddress, Qt::LeftButton, {},
            QPoint(6, address.chkIsMailingAddress->height() / 2));
        EXPECT_EQ(editor.Contact()->GetMailingAddressType(), item.Stored);
        editor.FreeWithoutQuery();
    }
}

// The event is made by saving the contact, not by ticking the box. A second save with another date
// has to find that event and move it, so the count at the end must still be one.
TEST_F(ContactEditorTest, ASavedBirthdayGetsItsYearlyEventAndEditingItMovesTheEvent)
{
    const int id = SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Ann")); });
    TEditContactForm& editor = Edit(id);
    editor.Contact()->SetBirthday(TDateUtils::FromQDate(QDate(1990, 4, 12)));
    QTest::mouseClick(editor.tsDetail->chkRemindBirthday, Qt::LeftButton, {},
        QPoint(6, editor.tsDetail->chkRemindBirthday->height() / 2));
    ASSERT_TRUE(editor.Contact()->GetRemindBirthday());
    editor.Save();
    EXPECT_EQ(BirthdayEvent(id), QStringLiteral("Ann's Birthday 1990-04-12"));

    editor.Contact()->SetBirthday(TDateUtils::FromQDate(QDate(1990, 4, 13)));
    editor.Save();
    EXPECT_EQ(BirthdayEvent(id), QStringLiteral("Ann's Birthday 1990-04-13"));
    EXPECT_EQ(CountRows(QStringLiteral("T_Event"), QStringLiteral("C_AnniversaryContactID = %1").arg(id)), 1);
}

// The new contact takes over what belongs to the company and leaves out what is personal, such as
// the home phone.
TEST_F(ContactEditorTest, SaveAndNewFromTheSameCompanyCopiesTheCompanyData)
{
    TEditContactForm& editor = Edit(SaveContact([](TContact& c) {
        c.SetFullName(QStringLiteral("Ann"));
        c.SetCompany(QStringLiteral("Acme"));
        c.SetBusinessCity(QStringLiteral("Hilltown"));
        SetColumn(c, QStringLiteral("C_BusinessPhone2"), QStringLiteral("222"));
        SetColumn(c, QStringLiteral("C_HomePhone"), QStringLiteral("999"));
    }));
    // Counted after the first contact is saved, so that any difference later could come only from
    // the action.
    const int contacts = CountRows(QStringLiteral("T_Contact"));
    editor.actFileSaveAndNewFromSameCompany->trigger();
    ASSERT_TRUE(editor.IsNewRecord());
    TContact& fresh = *editor.Contact();
    EXPECT_EQ(fresh.FieldByName(QStringLiteral("C_Company")).AsString(), QStringLiteral("Acme"));
    EXPECT_EQ(fresh.FieldByName(QStringLiteral("C_BusinessCity")).AsString(), QStringLiteral("Hilltown"));
    // The old contact had its number in the second phone column; in the copy it moves to the
    // first.
    EXPECT_EQ(fresh.FieldByName(QStringLiteral("C_BusinessPhone")).AsString(), QStringLiteral("222"));
    EXPECT_TRUE(fresh.FieldByName(QStringLiteral("C_HomePhone")).AsString().isEmpty());
    // The copy exists only in the editor so far, and the table has no row for it.
    EXPECT_EQ(CountRows(QStringLiteral("T_Contact")), contacts);
}

// Records are linked to a contact by its ID, which a contact gets by being saved. The tab
// therefore stays in place but hidden for a new one.
TEST_F(ContactEditorTest, ActivitiesAreOfferedOnlyForASavedContact)
{
    TEditContactForm& fresh = New();
    EXPECT_FALSE(fresh.pcMain->isTabVisible(fresh.pcMain->indexOf(fresh.tsActions)));
    TEditContactForm& saved = Edit(SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Ann")); }));
    EXPECT_TRUE(saved.pcMain->isTabVisible(saved.pcMain->indexOf(saved.tsActions)));
}

// Steps through three photos, red, missing and blue, then deletes from the end. A missing file
// keeps its place in the list, so the index still moves onto it, but no picture is shown there.
TEST_F(ContactEditorTest, DeletingPhotosShowsThePreviousOneAndAMissingFileIsListedButNotShown)
{
    const QString red = languages_.file(QStringLiteral("red.jpg"));
    const QString blue = languages_.file(QStringLiteral("blue.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(red, "JPEG"));
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(blue, "PNG"));
    TEditContactForm& editor = Edit(SaveContact([&](TContact& c) {
        c.GetPhotos().AddPhoto(red)->SetComment(QStringLiteral("red one"));
        // This file is never written; only its path is stored with the contact.
        c.GetPhotos().AddPhoto(languages_.file(QStringLiteral("gone.jpg")));
        c.GetPhotos().AddPhoto(blue);
    }));
    editor.show();
    TContactPhotosPage& photos = *editor.tsPhoto;
    editor.pcMain->setCurrentWidget(&photos);
    EXPECT_EQ(photos.ShownIndex(), 0);
    EXPECT_TRUE(photos.IsPictureShown());
    EXPECT_EQ(photos.edtPhotoComment->text(), QStringLiteral("red one"));
    EXPECT_FALSE(photos.actPrevious->isEnabled());

    photos.actNext->trigger();
    EXPECT_EQ(photos.ShownIndex(), 1);
    EXPECT_FALSE(photos.IsPictureShown());
    photos.actNext->trigger();
    EXPECT_TRUE(photos.IsPictureShown());
    EXPECT_FALSE(photos.actNext->isEnabled());

    photos.actDelete->trigger();
    // Index 2 was deleted, so the page goes back to 1, the missing file, and after the next
    // deletion to 0.
    EXPECT_EQ(photos.ShownIndex(), 1);
    photos.actDelete->trigger();
    EXPECT_EQ(photos.ShownIndex(), 0);
    EXPECT_TRUE(photos.IsPictureShown());
    photos.actDelete->trigger();
    // An index of -1 stands for an empty list.
    EXPECT_EQ(photos.ShownIndex(), -1);
    EXPECT_FALSE(photos.IsPictureShown());
    editor.Save();
    // The flag is read from the table, so it has to follow the last deletion when the contact is
    // saved.
    EXPECT_FALSE(
        ValueOf(QStringLiteral("T_Contact"), editor.Contact()->GetID(), QStringLiteral("C_PhotoFlag"))
            .toBool());
}

// Adds the page of linked records to the contact fixture, sharing its set-up and helpers.
class ContactActivitiesTest : public ContactEditorTest
{
protected:
    // Brings the page to the front before asking for its frame, which the editor may have only
    // from then on.
    TContactActionsFrame& OpenActivities(TEditContactForm& editor)
    {
        editor.show();
        editor.pcMain->setCurrentWidget(editor.tsActions);
        EXPECT_NE(editor.ActionsFrame(), nullptr);
        return *editor.ActionsFrame();
    }
};

// Only live records linked to this contact may be listed, so Bob's note and the deleted one must
// both be missing. The rows start out ordered by type and then by title.
TEST_F(ContactActivitiesTest, AllItemsListsTheLinkedRecordsByTypeThenTitleAndByTitleOnAClick)
{
    const int ann = SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Ann")); });
    const int bob = SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Bob")); });
    SaveLinked(TNote::ClassType(), QStringLiteral("zebra notes"), ann);
    SaveLinked(TNote::ClassType(), QStringLiteral("apple notes"), ann);
    SaveLinked(TTask::ClassType(), QStringLiteral("call back"), ann);
    SaveLinked(TContact::ClassType(), QStringLiteral("Cid"), ann);
    SaveLinked(TNote::ClassType(), QStringLiteral("not Ann's"), bob);
    const int deleted = SaveLinked(TNote::ClassType(), QStringLiteral("binned"), ann);
    TDomainObject::Create<TNote>(deleted)->Delete();

    TContactActionsFrame& frame = OpenActivities(Edit(ann));
    EXPECT_EQ(frame.AllItemsRows(),
        QStringList({"Contact: Cid", "Note: apple notes", "Note: zebra notes", "Task: call back"}));
    // By title alone and without regard to case: "call back" comes before "Cid", which a
    // comparison by character code would turn round.
    frame.SortByColumn(0);
    EXPECT_EQ(frame.AllItemsRows(),
        QStringList({"Note: apple notes", "Task: call back", "Contact: Cid", "Note: zebra notes"}));
    // A second click on the same column reverses the order, so the last title is now first.
    frame.SortByColumn(0);
    EXPECT_EQ(frame.AllItemsRows().first(), QStringLiteral("Note: zebra notes"));
}

// The page is already open when the record is saved and is never refreshed by the test, so the row
// can appear only because the frame is told of the change. Saving the record without its link must
// take the row out of both views.
TEST_F(ContactActivitiesTest, ASavedLinkedRecordAppearsAtOnceAndLeavesWithItsLink)
{
    const int ann = SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Ann")); });
    TContactActionsFrame& frame = OpenActivities(Edit(ann));
    EXPECT_TRUE(frame.AllItemsRows().isEmpty());

    const int event = SaveLinked(TEvent::ClassType(), QStringLiteral("lunch"), ann);
    EXPECT_EQ(frame.AllItemsRows(), QStringList({"Event: lunch"}));
    frame.ShowType(TContactActionsType::Events);
    EXPECT_EQ(frame.grdList->Model()->rowCount(), 1);

    // A second object for the same event, as if it had been changed in another window.
    TDomainPtr<> record = TEvent::ClassType().Create(event);
    static_cast<TInfoObject&>(*record).GetContacts().RemoveByID(ann);
    record->Save();
    EXPECT_EQ(frame.grdList->Model()->rowCount(), 0);
    frame.ShowType(TContactActionsType::AllItems);
    EXPECT_TRUE(frame.AllItemsRows().isEmpty());
}

// The contact has to be linked as soon as the note's editor opens, before anything is saved; the
// note must also start in the default folder of its type.
TEST_F(ContactActivitiesTest, ANewNoteFromTheFrameIsAlreadyLinkedToTheContact)
{
    // Makes an editor for notes available; as a local object it stays registered until the test
    // ends.
    const NoteEditorRegistration notes;
    const int ann = SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Ann")); });
    TContactActionsFrame& frame = OpenActivities(Edit(ann));
    // A reference to the registry's own list, so it shows editors opened later, while the size
    // below is a copy to compare with.
    const QList<TEditInfoBaseForm*>& open = TEditInfoFormRegistry::GetInstance().Forms();
    const qsizetype before = open.size();
    frame.actNewNote->trigger();
    ASSERT_EQ(open.size(), before + 1);
    TInfoObject& note = *open.last()->Record();
    EXPECT_TRUE(note.IsNew());
    EXPECT_EQ(note.GetContacts().GetIDs(), QList<int>({ann}));
    EXPECT_EQ(open.last()->FolderID(),
        TInfoTypeMgr::GetInstance()->GetDefaultFolderID(TNote::ClassType().GetInfoTypeID()));
}

// The chosen row stays current while another page is in front, so the action alone must decide not
// to open it. The same trigger works again once the page is back.
TEST_F(ContactActivitiesTest, EditOpensTheChosenRecordOnlyWhileTheActivitiesPageIsShown)
{
    const NoteEditorRegistration notes;
    const int ann = SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Ann")); });
    const int note = SaveLinked(TNote::ClassType(), QStringLiteral("minutes"), ann);
    TEditContactForm& editor = Edit(ann);
    TContactActionsFrame& frame = OpenActivities(editor);
    frame.lvList->setCurrentItem(frame.lvList->topLevelItem(0));
    ASSERT_TRUE(frame.actEdit->isEnabled());
    const QList<TEditInfoBaseForm*>& open = TEditInfoFormRegistry::GetInstance().Forms();
    const qsizetype before = open.size();

    editor.pcMain->setCurrentWidget(editor.tsGeneral);
    frame.actEdit->trigger();
    EXPECT_EQ(open.size(), before);
    editor.pcMain->setCurrentWidget(editor.tsActions);
    frame.actEdit->trigger();
    ASSERT_EQ(open.size(), before + 1);
    EXPECT_EQ(open.last()->Record()->GetID(), note);
}

// The frame observes the classes it lists, and a notification sent after it is gone would reach a
// dead object. Closing the editor therefore has to end each observation.
TEST_F(ContactActivitiesTest, OpeningAndClosingTheEditorLeavesNoObserverBehind)
{
    const int ann = SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Ann")); });
    TEditContactForm& editor = Edit(ann);
    // Kept after the close as a key for asking the manager, not to call the frame through it.
    const IDomainObserver* frame = &OpenActivities(editor);
    TDomainNotificationMgr& notifications = *TDomainNotificationMgr::GetInstance();
    const QList<const TInfoClass*> classes
        = {&TContact::ClassType(), &TEvent::ClassType(), &TNote::ClassType()};
    // Checked while open as well, since the later checks would prove nothing if the frame had
    // never observed.
    for (const TInfoClass* infoClass : classes)
        EXPECT_TRUE(notifications.IsObserving(frame, *infoClass));

    editor.close();
    for (const TInfoClass* infoClass : classes)
        EXPECT_FALSE(notifications.IsObserving(frame, *infoClass));
    EXPECT_EQ(editor.ActionsFrame(), nullptr);
    // A record saved now reaches no frame that has gone.
    SaveLinked(TNote::ClassType(), QStringLiteral("after"), ann);
}

// Fills a contact with enough data for each page to have something to show and saves one picture
// per page.
TEST_F(ContactEditorTest, ScreenshotsOfTheSixPages)
{
    TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    // Set before the editor is opened, so that the custom field can appear under its name.
    options.ContactCustomField1Name = QStringLiteral("Shoe size");
    const int ann = SaveContact([](TContact& c) {
        c.SetFirstName(QStringLiteral("Ann"));
        c.SetLastName(QStringLiteral("Lee"));
        c.SetCompany(QStringLiteral("Acme"));
        SetColumn(c, QStringLiteral("C_Email"), QStringLiteral("ann@example.org"));
    });
    SaveLinked(TNote::ClassType(), QStringLiteral("minutes"), ann);
    TEditContactForm& editor = Edit(ann);
    editor.resize(820, 640);
    editor.show();
    // In the order of the tabs: the index picks both the page and the file name, so a new or moved
    // tab needs a change here and in the loop's limit.
    const char* const names[] = {"general", "details", "photos", "activities", "allfields", "comment"};
    for (int page = 0; page < 6; ++page) {
        editor.pcMain->setCurrentIndex(page);
        // Lets the page just brought forward lay itself out and paint before it is captured.
        QApplication::processEvents();
        EXPECT_TRUE(SavedScreenshot(
            editor, QStringLiteral("contacts/editor-%1.png").arg(QLatin1String(names[page]))));
    }
}

} // namespace
} // namespace morvallin::test
