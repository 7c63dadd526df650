/*
 * Checks the menu items that let a user mail or visit the addresses of a record, and what reaches
 * the desktop when one is triggered. Most tests call the builder on a small menu of their own,
 * where everything behind the separator belongs to the builder and is replaced on the next call. A
 * recording launcher takes the URLs in place of the desktop, and refused addresses show up in the
 * fixture's message boxes. The last test goes through the main window, whose Actions menu is built
 * when it is about to show.
 */
#include "main/InfoActions.h"

#include "MainCommandsFixture.h"
#include "ShellLauncher.h"
#include "contacts/Contact.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/InfoLinks.h"
#include "main/MainMenus.h"
#include "qrUtils.h"
#include "secrets/EmailAccount.h"
#include "secrets/Note.h"
#include "secrets/PasswordRecords.h"

#include <QMenu>

namespace
{

using morvallin::test::MainCommandsFixture;

class InfoActionsTest : public MainCommandsFixture
{
protected:
    // The members are built before this body runs, so the recording launcher is already there when
    // the window starts.
    InfoActionsTest()
    {
        Start();
        separator_->setSeparator(true);
        menu_.addAction(QStringLiteral("Before"));
        menu_.addAction(separator_);
    }

    // The captions of the items after the separator.
    QStringList Built() const
    {
        // Counting starts right behind the separator, so "Before" and the separator itself are
        // left out.
        QStringList captions;
        const QList<QAction*> items = menu_.actions();
        for (qsizetype i = items.indexOf(separator_) + 1; i < items.size(); ++i)
            captions.append(items[i]->text());
        return captions;
    }
    QAction* Item(int index) const
    {
        // An index past the end gives null, which the ASSERT after the cast then reports.
        return menu_.actions().value(menu_.actions().indexOf(separator_) + 1 + index);
    }

    RecordingShellLauncher launcher_;
    QMenu menu_;
    // Declared after the menu because it takes the menu as parent, and members are built in the
    // order of declaration.
    QAction* separator_ = new QAction(&menu_);
};

TEST_F(InfoActionsTest, AContactOffersItsAddressesInOrder)
{
    auto contact = TDomainObject::Create<TContact>(NullInteger);
    contact->SetTitle(QStringLiteral("Ann Lee"));
    contact->SetGroupValue(TContactValueGroup::Email, 1, QStringLiteral("ann@home.example"));
    // Slot 2 stays empty. The items close the gap, so the address of slot 3 becomes the second
    // item.
    contact->SetGroupValue(TContactValueGroup::Email, 3, QStringLiteral("ann@work.example"));
    contact->SetBusinessWebPage(QStringLiteral("https://work.example/ann"));
    // What an earlier opening built goes first.
    menu_.addAction(QStringLiteral("stale"));
    TInfoActionsBuilder::BuildActions(contact.get(), menu_, separator_);
    EXPECT_EQ(Built(),
        QStringList({"Send E-mail to: ann@home.example", "Send E-mail to: ann@work.example",
            "Visit Web Page: https://work.example/ann"}));
    EXPECT_EQ(menu_.actions().first()->text(), "Before");
    // Item counts from zero behind the separator, so 1 is the work address.
    const auto* send = qobject_cast<TSendEmailAction*>(Item(1));
    ASSERT_NE(send, nullptr);
    // The contact's title goes along as the name, although the caption shows the address alone.
    EXPECT_EQ(send->Name(), "Ann Lee");
    Item(1)->trigger();
    Item(2)->trigger();
    ASSERT_EQ(launcher_.openedUrls.size(), 2u);
    EXPECT_EQ(launcher_.openedUrls[0].toString(), "mailto:ann@work.example");
    EXPECT_EQ(launcher_.openedUrls[1].toString(), "https://work.example/ann");
}

TEST_F(InfoActionsTest, EachRecordTypeOffersItsOwnAddresses)
{
    // Keeps its address unset, to show that an empty address makes no item.
    auto emptyFavorite = TDomainObject::Create<TFavoriteURL>(NullInteger);
    auto favorite = TDomainObject::Create<TFavoriteURL>(NullInteger);
    favorite->SetURL(QStringLiteral("www.example.org"));
    auto password = TDomainObject::Create<TPassword>(NullInteger);
    password->FieldByName(QStringLiteral("C_Location")).SetAsString(QStringLiteral("https://bank.example"));
    auto query = TDomainObject::Create<TPassword>(NullInteger);
    query->FieldByName(QStringLiteral("C_Location"))
        .SetAsString(QStringLiteral("https://a.example/?x=1&y=2"));
    auto account = TDomainObject::Create<TEmailAccount>(NullInteger);
    account->FieldByName(QStringLiteral("C_EmailAddress")).SetAsString(QStringLiteral("me@mail.example"));
    account->FieldByName(QStringLiteral("C_WebmailURL")).SetAsString(QStringLiteral("https://mail.example"));
    auto note = TDomainObject::Create<TNote>(NullInteger);
    const struct {
        const char* what;
        const TInfoObject* record;
        QStringList items;
    } rows[] = {
        {"no record", nullptr, {}},
        {"an empty address", emptyFavorite.get(), {}},
        {"a favourite", favorite.get(), {"Visit Web Page: www.example.org"}},
        {"a password", password.get(), {"Visit Web Page: https://bank.example"}},
        // Doubled, an address's "&" shows as itself instead of underlining the letter after it.
        {"an address with an ampersand", query.get(), {"Visit Web Page: https://a.example/?x=1&&y=2"}},
        {"an e-mail account", account.get(),
            {"Send E-mail to: me@mail.example", "Visit Web Page: https://mail.example"}},
        {"a record type without addresses", note.get(), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The same menu serves all rows, so each build must first clear what the row before it
        // left.
        TInfoActionsBuilder::BuildActions(row.record, menu_, separator_);
        EXPECT_EQ(Built(), row.items);
        // The 2 stands for "Before" and the separator, which a build must leave alone. A leftover
        // hidden from Built would still show in this count.
        EXPECT_EQ(menu_.actions().size(), 2 + row.items.size());
    }
    // Built once more because the last row, a note, left no items behind the separator.
    TInfoActionsBuilder::BuildActions(account.get(), menu_, separator_);
    const auto* send = qobject_cast<TSendEmailAction*>(Item(0));
    ASSERT_NE(send, nullptr);
    // Unlike a contact, an e-mail account passes on no name for the recipient.
    EXPECT_TRUE(send->Name().isEmpty());
}

TEST_F(InfoActionsTest, OnlyWebAndMailAddressesReachTheDesktop)
{
    const struct {
        const char* address;
        const char* opened; // empty: refused with a message
    } rows[] = {
        {"http://www.example.com/a", "http://www.example.com/a"},
        {"https://example.com/?q=1", "https://example.com/?q=1"},
        {"ftp://files.example.com/pub", "ftp://files.example.com/pub"},
        {"www.example.com", "http://www.example.com"},
        {"file:///home/user/run.sh", ""},
        {"javascript:alert(1)", ""},
        {"/usr/bin/xterm", ""},
        {"run.sh", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address);
        launcher_.openedUrls.clear();
        boxes_.clear();
        // The menu is the parent, but the action lives on the stack. It is destroyed at the end of
        // the round and takes itself out of the menu's children.
        TVisitWebpageAction action(&menu_, QString(), QString::fromLatin1(row.address));
        // With no caption given, the address itself serves as the text.
        EXPECT_EQ(action.text(), QString::fromLatin1(row.address));
        action.trigger();
        if (*row.opened != '\0') {
            ASSERT_EQ(launcher_.openedUrls.size(), 1u);
            EXPECT_EQ(launcher_.openedUrls[0].toString(), row.opened);
            EXPECT_TRUE(boxes_.isEmpty());
        } else {
            // A refusal has two sides: nothing reaches the launcher, and the user gets one message
            // naming the address.
            EXPECT_TRUE(launcher_.openedUrls.empty());
            ASSERT_EQ(boxes_.size(), 1);
            EXPECT_EQ(boxes_[0],
                QStringLiteral("'%1' cannot be opened: only web, FTP and e-mail addresses are opened.")
                    .arg(QString::fromLatin1(row.address)));
        }
    }
    // An address cannot add mail parameters: everything but the address itself is encoded.
    launcher_.openedUrls.clear();
    TSendEmailAction send(&menu_, QString(), QString(), QStringLiteral("a@b.example?attach=/etc/passwd"));
    send.trigger();
    ASSERT_EQ(launcher_.openedUrls.size(), 1u);
    // Compared in encoded form, since toString() may show escapes decoded. "?" has become %3F, "="
    // %3D and "/" %2F, so the whole text stays one recipient and no parameter starts; the "@" is
    // kept.
    EXPECT_EQ(launcher_.openedUrls[0].toEncoded(), "mailto:a@b.example%3Fattach%3D%2Fetc%2Fpasswd");
}

TEST_F(InfoActionsTest, TheActionsMenuOffersTheFocusedContactsAddresses)
{
    auto contact = TDomainObject::Create<TContact>(NullInteger);
    contact->SetTitle(QStringLiteral("Bo"));
    contact->SetGroupValue(TContactValueGroup::Email, 1, QStringLiteral("bo@example.com"));
    // Saved before the panel is shown, so that the list contains it when the test locates it.
    contact->Save();
    ShowPanel("pnlContact");
    TInfoViewBaseForm* page = window_->InfoViewPage();
    ASSERT_NE(page, nullptr);
    // The menu is built for the focused record, so the contact must be the current row first.
    ASSERT_TRUE(page->GetDataSet()->LocateObject(*contact));
    QMenu* actions = Menu("siAction");
    // Emitting the signal has the menu built as on opening, without putting it on the screen.
    emit actions->aboutToShow();
    EXPECT_EQ(actions->actions().last()->text(), "Send E-mail to: bo@example.com");
    emit actions->aboutToShow();
    EXPECT_EQ(actions->actions().last()->text(), "Send E-mail to: bo@example.com") << "built anew, not twice";
}

} // namespace
