/*
 * Tests what saving, deleting, restoring and purging a contact does to the records around it: the
 * links other records hold and the contact's own birthday and anniversary events. Deleting works
 * in two stages. The first call moves a contact into the recycle bin and leaves its links alone,
 * the second removes it for good together with links and events. The tests compare loaded objects
 * with the rows in the database, so that open records and stored data are both covered.
 */
#include "ContactFile.h"
#include "KoDataGatewayBase.h"
#include "Options.h"
#include "events/Event.h"
#include "qrDomainTransaction.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoObjectMapperBase.h"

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
        // Loads the note anew, so the answer shows the stored links and not those of a note object
        // a test still has open.
        auto record = TDomainObject::Create<TTestNote>(note);
        return record->GetContacts().GetIDs();
    }
    // Loads the contact again each time, so the call sees its current state: the first moves it
    // into the recycle bin, a second one purges it.
    void Delete(int contact) { Load(contact)->Delete(); }
};

TEST_F(ContactMapperTest, TheRecycleBinRoundTripKeepsTheLinksOfOtherRecords)
{
    const int ann = NamedContact(QStringLiteral("Ann"));
    const int bob = NamedContact(QStringLiteral("Bob"));
    const int note = NoteLinkedTo({ann, bob});

    Delete(ann);
    EXPECT_TRUE(ValueOf(QStringLiteral("T_Contact"), ann, QStringLiteral("C_DeletedFlag")).toBool());
    // Both link rows stay while Ann is in the recycle bin. That is what lets the restore below
    // bring the note back to {ann, bob} without any record of who was linked.
    EXPECT_EQ(CountRows(QStringLiteral("T_InfoContact")), 2);

    auto contact = Load(ann);
    TInfoObjectMapper::RestoreInfo(*contact);
    EXPECT_EQ(ContactsOfNote(note), (QList<int> {ann, bob}));

    // Ann was restored, so two deletions are needed again: one into the recycle bin and one to
    // purge her. Only the second may take her link away.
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
    // Also makes sure that the open note has its contact list before Ann is deleted.
    ASSERT_EQ(open->GetContacts().GetIDs(), (QList<int> {ann, bob}));

    Delete(ann);
    EXPECT_EQ(open->GetContacts().GetIDs(), (QList<int> {ann, bob}));
    // Saving an open note while a linked contact is in the recycle bin must not lose the link, or
    // restoring the contact would no longer bring it back.
    open->SetName(QStringLiteral("minutes, revised"));
    open->Save();
    EXPECT_EQ(ContactsOfNote(note), (QList<int> {ann, bob}));

    Delete(ann);
    // The purge reaches the note object already in memory. If the list kept Ann, a later save
    // would hold a link to a contact that is gone.
    EXPECT_EQ(open->GetContacts().GetIDs(), (QList<int> {bob}));
}

TEST_F(ContactMapperTest, EmptyingTheRecycleBinRemovesTheLinksToTheContactsThatGo)
{
    const int ann = NamedContact(QStringLiteral("Ann"));
    const int bob = NamedContact(QStringLiteral("Bob"));
    const int note = NoteLinkedTo({ann, bob});
    Delete(ann);
    {
        // The gateway is called directly here, without a contact object, so the test supplies the
        // transaction and commits it.
        TDomainTransaction transaction(connection_);
        TInfoObjectGateway::EmptyRecycleBin(TContact::ClassType());
        transaction.Commit();
    }
    // Bob was never deleted and is the one contact left; emptying must spare him and his link.
    EXPECT_EQ(CountRows(QStringLiteral("T_Contact")), 1);
    EXPECT_EQ(ContactsOfNote(note), (QList<int> {bob}));
}

TEST_F(ContactMapperTest, APurgeTakesTheContactsEventsAlsoFromTheRecycleBin)
{
    const int ann = NewContact([](TContact& contact) {
        contact.SetFullName(QStringLiteral("Ann"));
        contact.SetBirthday(Date(2000, 3, 1));
        contact.SetRemindBirthday(true);
        contact.SetAnniversary(Date(2010, 6, 1));
        contact.SetRemindAnniversary(true);
    });
    // One event for each reminder, written by the contact's save. From here one of them goes into
    // the recycle bin while the other stays live, so the purge meets both states.
    ASSERT_EQ(CountRows(QStringLiteral("T_Event")), 2);
    // The user moves the birthday event into the recycle bin, which turns that reminder off.
    TEvent::CreateForAnniversary(ann, atBirthday, true)->Delete();
    ASSERT_FALSE(ValueOf(QStringLiteral("T_Contact"), ann, QStringLiteral("C_RemindBirthday")).toBool());

    // Created after the birthday event was deleted, so that deletion is not heard.
    RecordingObserver events(TEvent::ClassType());
    Delete(ann);
    Delete(ann);
    EXPECT_EQ(CountRows(QStringLiteral("T_Contact")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_Event")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_InfoFolder")), 0);
    // One notice in all, although the contact is deleted twice and two events go: moving the
    // contact into the recycle bin reports nothing about events, and the purge reports once.
    ASSERT_EQ(events.heard.size(), 1);
    EXPECT_TRUE(events.heard.front().startsWith(QStringLiteral("purged ")))
        << events.heard.front().toStdString();
}

// The contact's event of a type as the file holds it: "Ann's Birthday 2000-03-01 in 2", or "none".
QString EventOf(int contact, int anniversaryType)
{
    const IDataSetSourcePtr rows = TKoDataGateway::OpenWhere(QStringLiteral("T_Event"),
        QStringLiteral("C_AnniversaryContactID = %1 AND C_AnniversaryType = %2")
            .arg(contact)
            .arg(anniversaryType),
        TQueryKind::ReadOnly, QStringLiteral("*"), QString());
    // No matching row means that no event exists; the fields below can be read only when there is
    // one.
    if (rows->GetDataSet().IsEmpty())
        return QStringLiteral("none");
    rows->First();
    return QStringLiteral("%1 %2 in %3")
        .arg(rows->FieldByName(QStringLiteral("C_Content")).AsString(),
            TDateUtils::ToQDate(rows->FieldByName(QStringLiteral("C_StartTime")).AsDateTime())
                .toString(Qt::ISODate),
            QString::number(rows->FieldByName(QStringLiteral("C_CalendarID")).AsInteger()));
}

// A saved contact named Ann with a birthday on 2000-03-01 and an anniversary on 2010-06-01, both in
// the Gregorian calendar; then one change, saved.
struct TEventCase {
    const char* Name;
    bool RemindBirthday;
    bool RemindAnniversary;
    std::function<void(TContact&)> Change;
    // Expected events after the change, in the form EventOf returns.
    const char* Birthday;
    const char* Anniversary;
};

TEST_F(ContactMapperTest, ASaveKeepsTheBirthdayAndAnniversaryEventsInStep)
{
    // An event follows its reminder, date, calendar and contact name. A move to the lunar calendar
    // changes the calendar from 2 to 1 but keeps the day value. Renaming to "ANN" leaves the
    // titles at "Ann's", since a change of letter case alone does not rewrite the events.
    const TEventCase cases[] = {
        {"birthday reminder on", false, false, [](TContact& c) { c.SetRemindBirthday(true); },
            "Ann's Birthday 2000-03-01 in 2", "none"},
        {"birthday reminder off", true, false, [](TContact& c) { c.SetRemindBirthday(false); }, "none",
            "none"},
        {"anniversary reminder on", false, false, [](TContact& c) { c.SetRemindAnniversary(true); }, "none",
            "Ann's Anniversary 2010-06-01 in 2"},
        {"birthday moves a day", true, false, [](TContact& c) { c.SetBirthday(Date(2000, 3, 2)); },
            "Ann's Birthday 2000-03-02 in 2", "none"},
        {"birthday moves to the lunar calendar on the same day value", true, false,
            [](TContact& c) { c.SetBirthdayCalendarID(kLunarCalendarID); }, "Ann's Birthday 2000-03-01 in 1",
            "none"},
        {"renamed, both reminders on", true, true, [](TContact& c) { c.SetFullName(QStringLiteral("Anne")); },
            "Anne's Birthday 2000-03-01 in 2", "Anne's Anniversary 2010-06-01 in 2"},
        {"only the letter case of the name", true, true,
            [](TContact& c) { c.SetFullName(QStringLiteral("ANN")); }, "Ann's Birthday 2000-03-01 in 2",
            "Ann's Anniversary 2010-06-01 in 2"},
        {"renamed without reminders", false, false,
            [](TContact& c) { c.SetFullName(QStringLiteral("Anne")); }, "none", "none"},
        {"reminder on without a date", false, false,
            [](TContact& c) {
                c.SetAnniversary(NullDate);
                c.SetRemindAnniversary(true);
            },
            "none", "none"},
    };
    for (const TEventCase& c : cases) {
        // A new contact for each case; contacts and events of earlier cases stay in the file,
        // which is why EventOf looks up by contact ID.
        const int id = NewContact([&](TContact& contact) {
            contact.SetFullName(QStringLiteral("Ann"));
            contact.SetBirthday(Date(2000, 3, 1));
            contact.SetAnniversary(Date(2010, 6, 1));
            contact.SetRemindBirthday(c.RemindBirthday);
            contact.SetRemindAnniversary(c.RemindAnniversary);
        });
        auto contact = Load(id);
        c.Change(*contact);
        contact->Save();
        EXPECT_EQ(EventOf(id, atBirthday), QString::fromUtf8(c.Birthday)) << c.Name;
        EXPECT_EQ(EventOf(id, atAnniversary), QString::fromUtf8(c.Anniversary)) << c.Name;
        // After a save the reminder flag must agree with the stored event. In the last case the
        // change sets the reminder without a date; no event results, and the saved contact has the
        // flag turned off again.
        EXPECT_EQ(contact->GetRemindAnniversary(), QString::fromUtf8(c.Anniversary) != QStringLiteral("none"))
            << c.Name;
    }
}

TEST_F(ContactMapperTest, AFailingEventAbortsTheWholeSave)
{
    // Saved without a reminder, so no event is needed yet and this first save succeeds.
    const int id = NewContact([](TContact& contact) {
        contact.SetFullName(QStringLiteral("Ann"));
        contact.SetBirthday(Date(2000, 3, 1));
    });
    // Without the birthday label the event's row cannot be written.
    connection_.ExecSQL(QStringLiteral("DELETE FROM T_EventLabel WHERE C_ID = 9"));
    auto contact = Load(id);
    contact->SetFullName(QStringLiteral("Anne"));
    contact->SetRemindBirthday(true);
    EXPECT_ANY_THROW(contact->Save());
    // The event fails after the contact was changed in memory, yet the name, the flag and the
    // event table all show the state before the save: contact and events are written together or
    // not at all.
    EXPECT_EQ(ValueOf(QStringLiteral("T_Contact"), id, QStringLiteral("C_FullName")).toString(),
        QStringLiteral("Ann"));
    EXPECT_FALSE(ValueOf(QStringLiteral("T_Contact"), id, QStringLiteral("C_RemindBirthday")).toBool());
    EXPECT_EQ(CountRows(QStringLiteral("T_Event")), 0);
}

} // namespace
} // namespace morvallin::test
