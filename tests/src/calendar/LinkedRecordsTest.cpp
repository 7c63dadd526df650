/*
 * Checks two parts of the record editors against live events: the strip that shows linked
 * contacts, and the frame that manages attachments. The strip is given a plain pointer to the
 * event and then has to follow changes in its contact list, a switch to read-only and the end of
 * the event itself. The attachment frame gets its event through a TDataSource, and its actions are
 * checked with nothing selected.
 */
#include "CalendarPageFixture.h"
#include "DataSource.h"
#include "Screenshot.h"
#include "contacts/Contact.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EventTaskAttachmentFram.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

class LinkedRecordsTest : public CalendarPageFixture
{
protected:
    // The contact object is released on return. Callers keep only the ID, which is read after
    // Save.
    static int SavedContact(const QString& name)
    {
        auto contact = TDomainObject::Create<TContact>(NullInteger);
        contact->SetFullName(name);
        contact->Save();
        return contact->GetID();
    }

    // The captions of the contact items after the separator.
    static QStringList ContactItems(const TEditInfoAssociatedInfosFrame& strip)
    {
        QStringList captions;
        bool afterSeparator = false;
        for (QAction* item : strip.pmContacts->actions()) {
            // Tested before the flag is updated, so the separator itself stays out: separator,
            // Ann, Bob gives Ann, Bob.
            if (afterSeparator)
                captions.append(item->text());
            afterSeparator = afterSeparator || item == strip.sepitmContacts;
        }
        return captions;
    }
};

TEST_F(LinkedRecordsTest, TheContactsMenuFollowsTheLinkedContacts)
{
    const int ann = SavedContact(QStringLiteral("Ann"));
    const int bob = SavedContact(QStringLiteral("Bob"));
    const int cyd = SavedContact(QStringLiteral("Cyd"));
    auto event = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Meeting"));
    TEditInfoAssociatedInfosFrame strip;
    strip.resize(600, 28);
    strip.show();
    EXPECT_FALSE(strip.btnContacts->isEnabled());
    EXPECT_FALSE(strip.btnFolders->isEnabled());

    // Refers into the event, so it must not be used once the event has been reset.
    TInfoContacts& contacts = event->GetContacts();
    contacts.Add(ann, QStringLiteral("Ann"));
    contacts.Add(bob, QStringLiteral("Bob"));
    strip.SetInfoObject(event.get());
    EXPECT_TRUE(strip.btnContacts->isEnabled());
    // Added after SetInfoObject, which is not called again: the strip has to notice the change in
    // the list by itself.
    contacts.Add(cyd, QStringLiteral("Cyd"));
    EXPECT_EQ(ContactItems(strip),
        (QStringList {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cyd")}));
    EXPECT_EQ(strip.edtContacts->text(), contacts.GetText());

    contacts.RemoveByID(bob);
    EXPECT_EQ(ContactItems(strip), (QStringList {QStringLiteral("Ann"), QStringLiteral("Cyd")}));
    // The item carries the contact's ID as its data, so it does not depend on the caption to tell
    // contacts apart.
    EXPECT_EQ(strip.pmContacts->actions().last()->data().toInt(), cyd);

    // Read-only keeps the texts and disables the buttons.
    strip.SetReadOnly(true);
    EXPECT_FALSE(strip.btnContacts->isEnabled());
    EXPECT_FALSE(strip.btnFolders->isEnabled());
    EXPECT_EQ(strip.edtContacts->text(), contacts.GetText());
    EXPECT_TRUE(SavedScreenshot(strip, QStringLiteral("eventeditor/linked-records.png")));

    // The record going away leaves the strip empty.
    event.reset();
    EXPECT_EQ(strip.InfoObject(), nullptr);
    EXPECT_TRUE(strip.edtContacts->text().isEmpty());
    EXPECT_TRUE(ContactItems(strip).isEmpty());
}

TEST_F(LinkedRecordsTest, TheAttachmentActionsFollowTheSelection)
{
    auto event = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Meeting"));
    TDataSource source;
    event->BindDataSource(source);
    // Declared after the source and the event, so the frame is destroyed before the objects it
    // works on.
    TEventTaskAttachmentFrame frame;
    frame.SetDataSource(&source);
    frame.show();
    EXPECT_TRUE(frame.actAdd->isEnabled());
    // The event has no attachments, so there is no selection to open or delete, while adding needs
    // none.
    EXPECT_FALSE(frame.actOpen->isEnabled());
    EXPECT_FALSE(frame.actDelete->isEnabled());
    // Without hotkeys the ampersand that marks the shortcut letter is left out of the caption.
    frame.ShowHotkeys(false);
    EXPECT_EQ(frame.actAddLink->text(), QStringLiteral("Add File Link"));
    frame.ShowHotkeys(true);
    EXPECT_EQ(frame.actAddLink->text(), QStringLiteral("Add File &Link"));
}

} // namespace
} // namespace morvallin::test
