#include "ContactFile.h"
#include "InfoObjectGatewayBase.h"
#include "InfoObjectMapperBase.h"
#include "InfoType.h"
#include "InfoTypeMgr.h"
#include "InfoTypeTable.h"
#include "Options.h"
#include "qrDomainTransaction.h"

namespace morvallin::test
{
namespace
{

class ContactMapperTest : public ContactFileTest
{
protected:
    int ContactTypeID() const { return TContact::ClassType().GetInfoTypeID(); }
    int NamedContact(const QString& name)
    {
        return NewContact([&](TContact& contact) { contact.SetFullName(name); });
    }
    // A note linked to the contacts.
    int NoteLinkedTo(const QList<int>& contacts)
    {
        auto note = TDomainObject::Create<TTestNote>(NullInteger);
        note->SetName(QStringLiteral("minutes"));
        for (const int contact : contacts)
            note->GetContacts().AddContact(contact, QString());
        note->Save();
        return note->GetID();
    }
    QList<int> ContactsOfNote(int note)
    {
        auto record = TDomainObject::Create<TTestNote>(note);
        return record->GetContacts().GetIDs();
    }
    void Delete(int contact) { Load(contact)->Delete(); }
};

TEST_F(ContactMapperTest, TheRecycleBinRoundTripKeepsTheLinksOfOtherRecords)
{
    const int ann = NamedContact(QStringLiteral("Ann"));
    const int bob = NamedContact(QStringLiteral("Bob"));
    const int note = NoteLinkedTo({ann, bob});

    Delete(ann);
    EXPECT_TRUE(ValueOf(QStringLiteral("T_Contact"), ann, QStringLiteral("C_DeletedFlag")).toBool());
    EXPECT_EQ(CountRows(QStringLiteral("T_InfoContact")), 2);

    auto contact = Load(ann);
    TInfoObjectMapper::RestoreInfo(*contact);
    EXPECT_EQ(ContactsOfNote(note), (QList<int> {ann, bob}));

    Delete(ann);
    Delete(ann);
    EXPECT_EQ(CountRows(QStringLiteral("T_Contact"), QStringLiteral("C_ID = %1").arg(ann)), 0);
    EXPECT_EQ(ContactsOfNote(note), (QList<int> {bob}));
}

TEST_F(ContactMapperTest, AnOpenRecordKeepsAContactMovedIntoTheRecycleBinUntilItIsPurged)
{
    const int ann = NamedContact(QStringLiteral("Ann"));
    const int bob = NamedContact(QStringLiteral("Bob"));
    const int note = NoteLinkedTo({ann, bob});
    auto open = TDomainObject::Create<TTestNote>(note);
    ASSERT_EQ(open->GetContacts().GetIDs(), (QList<int> {ann, bob}));

    Delete(ann);
    EXPECT_EQ(open->GetContacts().GetIDs(), (QList<int> {ann, bob}));
    open->SetName(QStringLiteral("minutes, revised"));
    open->Save();
    EXPECT_EQ(ContactsOfNote(note), (QList<int> {ann, bob}));

    Delete(ann);
    EXPECT_EQ(open->GetContacts().GetIDs(), (QList<int> {bob}));
}

TEST_F(ContactMapperTest, EmptyingTheRecycleBinRemovesTheLinksToTheContactsThatGo)
{
    const int ann = NamedContact(QStringLiteral("Ann"));
    const int bob = NamedContact(QStringLiteral("Bob"));
    const int note = NoteLinkedTo({ann, bob});
    Delete(ann);
    {
        TDomainTransaction transaction(connection_);
        TInfoObjectGateway::EmptyRecycleBin(TContact::ClassType());
        transaction.Commit();
    }
    EXPECT_EQ(CountRows(QStringLiteral("T_Contact")), 1);
    EXPECT_EQ(ContactsOfNote(note), (QList<int> {bob}));
}

TEST_F(ContactMapperTest, APurgeTakesTheContactsEventsAlsoFromTheRecycleBin)
{
    const int ann = NamedContact(QStringLiteral("Ann"));
    const int eventType
        = TInfoTypeMgr::GetInstance()->FindByGUID(TInfoTypeTable::Rows()[1].GetGUID())->GetID();
    const int folder = NewFolder(eventType, QStringLiteral("Birthdays"));
    // A birthday event the user moved into the recycle bin, which turned the reminder off.
    InsertRow(QStringLiteral("T_Event"),
        {{QStringLiteral("C_ID"), 50}, {QStringLiteral("C_DeletedFlag"), -1},
            {QStringLiteral("C_AnniversaryContactID"), ann}, {QStringLiteral("C_AnniversaryType"), 1},
            {QStringLiteral("C_CalendarID"), kGregorianCalendarID},
            {QStringLiteral("C_LabelID"), QVariant()}});
    InsertRow(QStringLiteral("T_InfoFolder"),
        {{QStringLiteral("C_InfoTypeID"), eventType}, {QStringLiteral("C_InfoID"), 50},
            {QStringLiteral("C_FolderID"), folder}});

    Delete(ann);
    Delete(ann);
    EXPECT_EQ(CountRows(QStringLiteral("T_Contact")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_Event")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_InfoFolder"), QStringLiteral("C_InfoID = 50")), 0);
}

// A saved contact named Ann with a birthday on 2000-03-01 in the Gregorian calendar and an
// anniversary on 2010-06-01; then one change, saved.
struct TEventCase {
    const char* Name;
    bool RemindBirthday;
    bool RemindAnniversary;
    std::function<void(TContact&)> Change;
    QStringList Expected;
};

TEST_F(ContactMapperTest, ASaveKeepsTheBirthdayAndAnniversaryEventsInStep)
{
    TOptions::GetInstance()->SetDefaultRemindBirthdayBeforeDays(1);
    TOptions::GetInstance()->SetDefaultRemindAnniversaryBeforeDays(3);
    const TEventCase cases[] = {
        {"birthday reminder on", false, false, [](TContact& c) { c.SetRemindBirthday(true); },
            {"add 1 1440"}},
        {"birthday reminder off", true, false, [](TContact& c) { c.SetRemindBirthday(false); }, {"delete 1"}},
        {"anniversary reminder on", false, false, [](TContact& c) { c.SetRemindAnniversary(true); },
            {"add 2 4320"}},
        {"birthday moves a day", true, false, [](TContact& c) { c.SetBirthday(Date(2000, 3, 2)); },
            {"update 1 1440"}},
        {"birthday moves to the lunar calendar on the same day value", true, false,
            [](TContact& c) { c.SetBirthdayCalendarID(kLunarCalendarID); }, {"update 1 1440"}},
        {"a new time on the same day", true, false,
            [](TContact& c) { c.SetBirthday(Date(2000, 3, 1) + 0.5); }, {}},
        {"renamed, both reminders on", true, true, [](TContact& c) { c.SetFullName(QStringLiteral("Anne")); },
            {"update 1 1440", "update 2 4320"}},
        {"only the letter case of the name", true, true,
            [](TContact& c) { c.SetFullName(QStringLiteral("ANN")); }, {}},
        {"renamed without reminders", false, false,
            [](TContact& c) { c.SetFullName(QStringLiteral("Anne")); }, {}},
        {"reminder on without a date", false, false,
            [](TContact& c) {
                c.SetAnniversary(NullDate);
                c.SetRemindAnniversary(true);
            },
            {}},
        {"an unrelated change", true, true, [](TContact& c) { c.SetCompany(QStringLiteral("Acme")); }, {}},
    };
    for (const TEventCase& c : cases) {
        const int id = NewContact([&](TContact& contact) {
            contact.SetFullName(QStringLiteral("Ann"));
            contact.SetBirthday(Date(2000, 3, 1));
            contact.SetAnniversary(Date(2010, 6, 1));
            contact.SetRemindBirthday(c.RemindBirthday);
            contact.SetRemindAnniversary(c.RemindAnniversary);
        });
        events_.heard.clear();
        auto contact = Load(id);
        c.Change(*contact);
        contact->Save();
        EXPECT_EQ(events_.heard, c.Expected) << c.Name;

        // Saved again unchanged, nothing more happens.
        events_.heard.clear();
        contact->Save();
        EXPECT_EQ(events_.heard, QStringList()) << c.Name;
    }
}

TEST_F(ContactMapperTest, AFailingEventSideAbortsTheWholeSave)
{
    TOptions::GetInstance()->SetDefaultRemindBirthdayBeforeDays(1);
    const int id = NewContact([](TContact& contact) {
        contact.SetFullName(QStringLiteral("Ann"));
        contact.SetBirthday(Date(2000, 3, 1));
    });
    auto contact = Load(id);
    contact->SetFullName(QStringLiteral("Anne"));
    contact->SetRemindBirthday(true);
    events_.fail = true;
    EXPECT_THROW(contact->Save(), Exception);
    EXPECT_EQ(ValueOf(QStringLiteral("T_Contact"), id, QStringLiteral("C_FullName")).toString(),
        QStringLiteral("Ann"));
    EXPECT_FALSE(ValueOf(QStringLiteral("T_Contact"), id, QStringLiteral("C_RemindBirthday")).toBool());

    events_.fail = false;
    contact->Save();
    EXPECT_EQ(events_.heard, QStringList {QStringLiteral("add 1 1440")});
}

} // namespace
} // namespace morvallin::test
