/*
 * Drives the editors for passwords, registration codes, email accounts, FTP accounts and
 * favourites with key and mouse events, then checks what they show, save, open and put on the
 * clipboard. Many tests walk a table of cases: an editor is made by New or Edit, its edits are
 * found by object name and typed into, and CloseAndFree ends it before the next case. The
 * hide-password option, the clipboard and the clipboard guard outlive an editor, so tests that
 * depend on them bring them to a known state first.
 */
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "PasswordWindowsFixture.h"
#include "Screenshot.h"
#include "ShellLauncher.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EditInfoBaseFrm.h"
#include "passwords/EmailAccountEditFrm.h"
#include "passwords/PasswordEditFrms.h"
#include "passwords/SecretClipboardGuard.h"
#include "secrets/EmailAccount.h"
#include "secrets/PasswordRecords.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace morvallin::test
{
namespace
{

class PasswordEditorsTest : public PasswordWindowsTest
{
protected:
    static TEditInfoBaseForm* New(const TInfoClass& infoClass)
    {
        return TEditInfoBaseForm::NewRecord(nullptr, infoClass, NullInteger);
    }
    static TEditInfoBaseForm* Edit(const TInfoClass& infoClass, int id)
    {
        return TEditInfoBaseForm::EditRecord(nullptr, infoClass, id, NullInteger);
    }
    // Looking up by object name lets the tables address edits of different editor classes without
    // casts. A miss is reported with the name and null is still returned, because the ASSERT
    // macros can't be used in a function that returns a value.
    static QLineEdit* EditNamed(QWidget* editor, const char* name)
    {
        auto* edit = editor->findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    // Replaces the edit's text by typing, as the user does.
    static void Type(QLineEdit* edit, const QString& text)
    {
        // Key clicks insert at the cursor, so the old text is deleted first. An edit that held
        // text therefore passes through empty, and whatever listens to its changes sees that state
        // too.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Tests often leave typed text unsaved, so the editor is ended this way rather than by
    // close(). The pointer must not be used afterwards; anything needed from the editor, such as
    // the record's id, is read before.
    static void CloseAndFree(TEditInfoBaseForm* editor)
    {
        editor->FreeWithoutQuery();
        FreeClosedEditors();
    }
};

// Each editor's edits, typed in and read back after the record was saved and opened again.
struct TRoundTripCase {
    const char* Name;
    // Held as a function, so the class object is asked for only when a test runs and not while the
    // static tables are being built.
    const TInfoClass& (*InfoClass)();
    // Object name of an edit and the text for it, in typing order.
    std::vector<std::pair<const char*, const char*>> Typed;
};

// The email row leaves out edtOutgoingUserName, because that edit is filled from the incoming name
// as long as the box for equal servers is checked.
const TRoundTripCase roundTripCases[] {
    {"Password", &TPassword::ClassType,
        {{"edtTitle", "Bank"}, {"edtLocation", "https://bank.example"}, {"edtUserName", "anna"},
            {"edtAccountID", "0042-77"}, {"edtPassword", "s3cr3t!8"}}},
    {"SoftRegCode", &TSoftRegCode::ClassType,
        {{"edtSoftwareName", "Photo Tool"}, {"edtSoftwareURL", "https://photo.example"},
            {"edtRegUserName", "Anna Berg"}, {"edtSoftwareVersion", "4.2"}, {"edtRegCode", "PT42-XXXX"}}},
    {"EmailAccount", &TEmailAccount::ClassType,
        {{"edtEmailAddress", "anna@mail.example"}, {"edtWebmailURL", "https://mail.example"},
            {"edtIncomingHost", "imap.mail.example"}, {"edtIncomingUserName", "anna"},
            {"edtIncomingPassword", "in-pass"}, {"edtOutgoingHost", "smtp.mail.example"},
            {"edtIncomingPort", "993"}, {"edtOutgoingPort", "587"}}},
    {"FTPAccount", &TFTPAccount::ClassType,
        {{"edtName", "Web site"}, {"edtHost", "ftp.site.example"}, {"edtPort", "2121"},
            {"edtUserName", "upload"}, {"edtPassword", "ftp-pass"}}},
    {"FavoriteURL", &TFavoriteURL::ClassType,
        {{"edtURL", "https://news.example"}, {"edtTitle", "News"}, {"edtUserName", "reader"},
            {"edtPassword", "readme12"}}},
};

TEST_F(PasswordEditorsTest, EachEditorSavesAndReloadsItsFields)
{
    for (const TRoundTripCase& c : roundTripCases) {
        SCOPED_TRACE(c.Name);
        TEditInfoBaseForm* editor = New(c.InfoClass());
        for (const auto& [name, text] : c.Typed)
            Type(EditNamed(editor, name), QLatin1String(text));
        editor->Save();
        // Read after Save, so that it is the id of the stored record, and before the editor is
        // freed, since the record is reached through the editor.
        const int id = editor->Record()->GetID();
        CloseAndFree(editor);

        // A second editor opened by id has none of the typed widgets, so the texts compared below
        // must have come through the saved record.
        editor = Edit(c.InfoClass(), id);
        for (const auto& [name, text] : c.Typed)
            EXPECT_EQ(EditNamed(editor, name)->text(), QLatin1String(text)) << name;
        CloseAndFree(editor);
    }
}

TEST_F(PasswordEditorsTest, NoEditorShowsTheLinkedRecordsStripOrRelatedContacts)
{
    for (const TRoundTripCase& c : roundTripCases) {
        SCOPED_TRACE(c.Name);
        TEditInfoBaseForm* editor = New(c.InfoClass());
        EXPECT_EQ(editor->AssociatedInfosFrame(), nullptr);
        // Searching the widget tree as well finds a strip that was created but is not returned by
        // the accessor.
        EXPECT_EQ(editor->findChild<TEditInfoAssociatedInfosFrame*>(), nullptr);
        // Visibility is the action's own property here, so the answer does not depend on the
        // window being on the screen.
        EXPECT_FALSE(editor->actEditContact->isVisible());
        EXPECT_TRUE(editor->actEditFolder->isVisible());
        CloseAndFree(editor);
    }
}

TEST_F(PasswordEditorsTest, AnEmailAccountCopiesTheIncomingLoginWhileTheServersAreTheSame)
{
    // New returns the base type. The static_cast is unchecked and relies on TEmailAccount being
    // edited by exactly this form class.
    auto* editor = static_cast<TEditEmailAccountForm*>(New(TEmailAccount::ClassType()));
    Type(editor->edtIncomingUserName, QStringLiteral("anna"));
    EXPECT_EQ(editor->edtOutgoingUserName->text(), QStringLiteral("anna"));
    // The click goes near the left edge because mouseClick otherwise aims at the widget's centre,
    // and a check box wider than its indicator and label ignores clicks beyond them.
    QTest::mouseClick(editor->chkOutgoingSameAsIncoming, Qt::LeftButton, {}, QPoint(5, 5));
    Type(editor->edtIncomingUserName, QStringLiteral("berg"));
    // Unchecking the box keeps the name copied so far. Neither the deletion that Type starts with
    // nor the new letters may reach the outgoing edit any more.
    EXPECT_EQ(editor->edtOutgoingUserName->text(), QStringLiteral("anna"));
    EXPECT_EQ(
        editor->cboOutgoingAuthenticationType->currentText(), QStringLiteral("Not Require Authentication"));
}

// Typed key by key, the address changes at every key; the title follows it while it shows the address.
TEST_F(PasswordEditorsTest, AFavouritesTitleFollowsItsTypedAddressUntilTheUserTypesOne)
{
    const struct {
        const char* name;
        TFieldValues saved; // none for a new favourite
        std::vector<std::pair<const char*, const char*>> typed;
        const char* expectedTitle;
    } cases[] = {
        {"an empty title takes the address", {}, {{"edtURL", "http://example.org"}}, "http://example.org"},
        {"a title typed first stays", {}, {{"edtTitle", "Example"}, {"edtURL", "http://example.org"}},
            "Example"},
        {"the title follows a second address", {},
            {{"edtURL", "http://example.org"}, {"edtURL", "https://example.net"}}, "https://example.net"},
        {"a title typed after the address stays", {},
            {{"edtURL", "http://example.org"}, {"edtTitle", "Example"}, {"edtURL", "https://example.net"}},
            "Example"},
        {"a saved title showing its address follows",
            {{"C_URL", QStringLiteral("http://example.org")},
                {"C_Title", QStringLiteral("HTTP://Example.org")}},
            {{"edtURL", "https://example.net"}}, "https://example.net"},
        {"a saved title of its own stays",
            {{"C_URL", QStringLiteral("http://example.org")}, {"C_Title", QStringLiteral("Example")}},
            {{"edtURL", "https://example.net"}}, "Example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without saved values the favourite is new; otherwise a record is stored first and opened
        // by its id, so the editor has to decide from loaded values whether the title follows.
        TEditInfoBaseForm* editor = c.saved.empty()
            ? New(TFavoriteURL::ClassType())
            : Edit(TFavoriteURL::ClassType(), NewRecord(TFavoriteURL::ClassType(), c.saved));
        for (const auto& [name, text] : c.typed)
            Type(EditNamed(editor, name), QLatin1String(text));
        EXPECT_EQ(EditNamed(editor, "edtTitle")->text(), QLatin1String(c.expectedTitle));
        editor->Save();
        // Asked of an object created from the id instead of the editor's own record, so the title
        // is checked beyond the edit that displayed it.
        EXPECT_EQ(TDomainObject::Create<TFavoriteURL>(editor->Record()->GetID())->GetTitle(),
            QLatin1String(c.expectedTitle));
        CloseAndFree(editor);
    }
}

TEST_F(PasswordEditorsTest, UncheckingHidePasswordShowsThePasswordInEveryLaterEditor)
{
    // The first argument governs masking in lists and details panes, the second masking in
    // editors. Only the second matters to the edits below.
    SetHidePasswords(true, true);
    auto* password = static_cast<TEditPasswordForm*>(New(TPassword::ClassType()));
    EXPECT_TRUE(password->cbHidePassword->isChecked());
    EXPECT_EQ(password->edtPassword->echoMode(), QLineEdit::Password);
    password->cbHidePassword->click();
    EXPECT_EQ(password->edtPassword->echoMode(), QLineEdit::Normal);
    // The option changes with the click itself: nothing has been saved and the editor is still
    // open.
    EXPECT_FALSE(TFileOptions::GetInstance()->GetGeneralOptions().HidePasswordInEdit);
    CloseAndFree(password);

    // An email account has two secrets with a box each, so its class appears twice.
    const struct {
        const char* Name;
        const TInfoClass& (*InfoClass)();
        const char* Box;
        const char* Secret;
    } later[] {
        {"FTPAccount", &TFTPAccount::ClassType, "cbHidePassword", "edtPassword"},
        {"FavoriteURL", &TFavoriteURL::ClassType, "cbHidePassword", "edtPassword"},
        {"EmailIncoming", &TEmailAccount::ClassType, "cbHideIncomingPassword", "edtIncomingPassword"},
        {"EmailOutgoing", &TEmailAccount::ClassType, "cbHideOutgoingPassword", "edtOutgoingPassword"},
    };
    // These editors are created after the first one is gone, so they can know of the click only
    // through the stored option.
    for (const auto& c : later) {
        SCOPED_TRACE(c.Name);
        TEditInfoBaseForm* editor = New(c.InfoClass());
        EXPECT_FALSE(editor->findChild<QCheckBox*>(QLatin1String(c.Box))->isChecked());
        EXPECT_EQ(EditNamed(editor, c.Secret)->echoMode(), QLineEdit::Normal);
        CloseAndFree(editor);
    }
}

TEST_F(PasswordEditorsTest, TheEmailEditorsHideBoxesAreKeptEqual)
{
    // Editors start unmasked here, so a single click on either box turns hiding on.
    SetHidePasswords(true, false);
    auto* editor = static_cast<TEditEmailAccountForm*>(New(TEmailAccount::ClassType()));
    // Only the outgoing box is clicked; the incoming box, both edits and the stored option have to
    // follow it.
    editor->cbHideOutgoingPassword->click();
    EXPECT_TRUE(editor->cbHideIncomingPassword->isChecked());
    EXPECT_EQ(editor->edtIncomingPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor->edtOutgoingPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(TFileOptions::GetInstance()->GetGeneralOptions().HidePasswordInEdit);
}

TEST_F(PasswordEditorsTest, ARegistrationCodeIsAlwaysReadableAndStoresNothing)
{
    // Hiding is switched on everywhere, so a readable code cannot be the result of the option.
    SetHidePasswords(true, true);
    auto* editor = static_cast<TEditSoftRegCodeForm*>(New(TSoftRegCode::ClassType()));
    // isHidden tells whether the box itself was hidden. isVisible would also be false merely
    // because the window had not been shown.
    EXPECT_TRUE(editor->cbHideRegCode->isHidden());
    EXPECT_FALSE(editor->cbHideRegCode->isChecked());
    EXPECT_EQ(editor->edtRegCode->echoMode(), QLineEdit::Normal);
    // The box is unchecked although the option is on. Writing that state back would unmask the
    // passwords in the other editors.
    EXPECT_TRUE(TFileOptions::GetInstance()->GetGeneralOptions().HidePasswordInEdit);
}

TEST_F(PasswordEditorsTest, OpeningAndClosingAnUnchangedEmailAccountAsksNothing)
{
    // The stored "1" matches the item data of the second authentication kind, which is why the
    // combo box has to show "Require Authentication".
    const int id = NewRecord(TEmailAccount::ClassType(),
        {{"C_EmailAddress", QStringLiteral("anna@mail.example")},
            {"C_OutgoingAuthenticationType", QStringLiteral("1")}});
    auto* editor = static_cast<TEditEmailAccountForm*>(Edit(TEmailAccount::ClassType(), id));
    EXPECT_EQ(editor->cboOutgoingAuthenticationType->currentText(), QStringLiteral("Require Authentication"));
    // A language change must neither lose the selected kind nor count as an edit by the user, so
    // IsModified is asked only after it.
    editor->LanguageChanged();
    EXPECT_EQ(editor->cboOutgoingAuthenticationType->currentText(), QStringLiteral("Require Authentication"));
    // No answer is queued, and the editor is ended by close() instead of CloseAndFree, so a
    // question about unsaved changes would show up in Asked().
    TqrPrompter::TScript script;
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(PasswordEditorsTest, APortTakesAtMostNineDigits)
{
    const struct {
        const TInfoClass& (*InfoClass)();
        const char* Port;
    } ports[] {
        {&TFTPAccount::ClassType, "edtPort"},
        {&TEmailAccount::ClassType, "edtIncomingPort"},
        {&TEmailAccount::ClassType, "edtOutgoingPort"},
    };
    for (const auto& p : ports) {
        SCOPED_TRACE(p.Port);
        TEditInfoBaseForm* editor = New(p.InfoClass());
        QLineEdit* port = EditNamed(editor, p.Port);
        // Thirteen keys are typed: the letter is refused, and of the twelve digits the last three
        // are dropped, leaving "123456789". Nine digits reach at most 999999999, which fits a
        // signed 32-bit integer, while ten digits might not.
        Type(port, QStringLiteral("12a3456789012"));
        EXPECT_EQ(port->text(), QStringLiteral("123456789"));
        CloseAndFree(editor);
    }
}

// What an address button does with the text of its edit.
struct TAddressCase {
    const char* Name;
    const TInfoClass& (*InfoClass)();
    const char* Edit;
    const char* Text;
    // The address handed to the desktop; empty when nothing is opened.
    const char* Opened;
    // Whether a message must appear. This is not the opposite of Opened: an empty edit opens
    // nothing and raises no message either.
    bool Refused;
};

const TAddressCase addressCases[] {
    {"Location", &TPassword::ClassType, "edtLocation", "https://bank.example/login",
        "https://bank.example/login", false},
    {"BareWww", &TFavoriteURL::ClassType, "edtURL", "www.news.example", "http://www.news.example", false},
    {"SoftwareURL", &TSoftRegCode::ClassType, "edtSoftwareURL", "ftp://photo.example", "ftp://photo.example",
        false},
    {"Webmail", &TEmailAccount::ClassType, "edtWebmailURL", "https://mail.example", "https://mail.example",
        false},
    {"MailTo", &TEmailAccount::ClassType, "edtEmailAddress", "anna@mail.example", "mailto:anna@mail.example",
        false},
    {"MailHeaders", &TEmailAccount::ClassType, "edtEmailAddress", "a@b.example?bcc=c@d.example",
        "mailto:a@b.example%3Fbcc%3Dc@d.example", false},
    {"LocalFile", &TPassword::ClassType, "edtLocation", "file:///etc/passwd", "", true},
    {"Script", &TFavoriteURL::ClassType, "edtURL", "javascript:alert(1)", "", true},
    {"Empty", &TFavoriteURL::ClassType, "edtURL", "", "", false},
};

TEST_F(PasswordEditorsTest, AddressButtonsOpenOnlyWebAndMailLinks)
{
    for (const TAddressCase& c : addressCases) {
        SCOPED_TRACE(c.Name);
        // Launcher and script are made anew for each case, so the counts below cover one press of
        // the button.
        RecordingShellLauncher desktop;
        TqrPrompter::TScript script;
        // A refusal shows a message that needs an answer. In the other cases none is queued, as no
        // message is expected.
        if (c.Refused)
            script.NextAnswer(TqrAnswer::Ok);
        TEditInfoBaseForm* editor = New(c.InfoClass());
        QLineEdit* edit = EditNamed(editor, c.Edit);
        Type(edit, QLatin1String(c.Text));
        // Fatal on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(edit->actions().size(), 1);
        edit->actions().front()->trigger();
        // Looks at the first character, so an empty string means that nothing may be opened.
        if (*c.Opened) {
            ASSERT_EQ(desktop.openedUrls.size(), 1u);
            // Compared in fully encoded form, so that the escapes in the expected text must really
            // be in the URL handed over.
            EXPECT_EQ(desktop.openedUrls.front().toString(QUrl::FullyEncoded), QLatin1String(c.Opened));
        } else {
            EXPECT_TRUE(desktop.openedUrls.empty());
        }
        EXPECT_EQ(script.Asked().size(), c.Refused ? 1u : 0u);
        CloseAndFree(editor);
    }
}

TEST_F(PasswordEditorsTest, ACopiedSecretLeavesTheClipboardAfterTheDelayUnlessReplaced)
{
    // Editor masking is off because a QLineEdit in Password mode does not copy its text.
    SetHidePasswords(true, false);
    const struct {
        const char* Name;
        bool ReplacedMeanwhile;
    } cases[] {{"StillThere", false}, {"Replaced", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QClipboard& clipboard = *QGuiApplication::clipboard();
        // Emptied for each case, so the secret found below was put there by this case's copy.
        clipboard.clear();
        auto* editor = static_cast<TEditPasswordForm*>(New(TPassword::ClassType()));
        Type(editor->edtPassword, QStringLiteral("s3cr3t!8"));
        editor->edtPassword->selectAll();
        QTest::keyClick(editor->edtPassword, Qt::Key_C, Qt::ControlModifier);
        ASSERT_EQ(clipboard.text(), QStringLiteral("s3cr3t!8"));
        TSecretClipboardGuard& guard = TSecretClipboardGuard::GetInstance();
        EXPECT_TRUE(guard.IsPending());
        // The clearing outlives the editor the secret came from.
        editor->FreeWithoutQuery();
        FreeClosedEditors();
        if (c.ReplacedMeanwhile)
            clipboard.setText(QStringLiteral("shopping list"));
        // Called directly, so the test does not wait for the delay. With "StillThere" the
        // clipboard ends empty; with "Replaced" it still holds "shopping list". In both cases
        // nothing is pending afterwards.
        guard.ClearIfStillThere();
        EXPECT_EQ(clipboard.text(), c.ReplacedMeanwhile ? QStringLiteral("shopping list") : QString());
        EXPECT_FALSE(guard.IsPending());
    }
}

TEST_F(PasswordEditorsTest, CopyingAnOrdinaryFieldLeavesTheClipboardAlone)
{
    SetHidePasswords(true, false);
    TSecretClipboardGuard& guard = TSecretClipboardGuard::GetInstance();
    // The guard is one object for the whole process. Ending a clearing that may be left from
    // earlier keeps it from being taken for one started by this test.
    guard.ClearIfStillThere();
    auto* editor = static_cast<TEditPasswordForm*>(New(TPassword::ClassType()));
    // The secret is typed but not copied: its presence in the same editor must not start a
    // clearing when the title is copied.
    Type(editor->edtPassword, QStringLiteral("s3cr3t!8"));
    Type(editor->edtTitle, QStringLiteral("Bank"));
    editor->edtTitle->selectAll();
    QTest::keyClick(editor->edtTitle, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Bank"));
    EXPECT_FALSE(guard.IsPending());
}

TEST_F(PasswordEditorsTest, AMaskedSecretCannotBeCopied)
{
    SetHidePasswords(true, true);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // With a known text in place, copying either the secret or its mask characters would be
    // noticed.
    clipboard.setText(QStringLiteral("before"));
    auto* editor = static_cast<TEditPasswordForm*>(New(TPassword::ClassType()));
    Type(editor->edtPassword, QStringLiteral("s3cr3t!8"));
    editor->edtPassword->selectAll();
    QTest::keyClick(editor->edtPassword, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), QStringLiteral("before"));
}

TEST_F(PasswordEditorsTest, EveryEditorLooksRight)
{
    SetHidePasswords(true, true);
    const struct {
        // Names the picture, so it has to differ between rows that open the same class on
        // different pages.
        const char* File;
        const TInfoClass& (*InfoClass)();
        const char* Tab;
    } editors[] {
        {"EditPasswordForm", &TPassword::ClassType, "tsGeneral"},
        {"EditSoftRegCodeForm", &TSoftRegCode::ClassType, "tsGeneral"},
        {"EditEmailAccountForm", &TEmailAccount::ClassType, "tsGeneral"},
        {"EditEmailAccountFormAdvanced", &TEmailAccount::ClassType, "tsAdvanced"},
        {"EditEmailAccountFormAllFields", &TEmailAccount::ClassType, "tsAllFields"},
        {"EditFTPAccountForm", &TFTPAccount::ClassType, "tsGeneral"},
        {"EditFavoriteURLForm", &TFavoriteURL::ClassType, "tsGeneral"},
        {"EditFavoriteURLFormComment", &TFavoriteURL::ClassType, "tsComment"},
    };
    for (const auto& e : editors) {
        auto* editor = static_cast<TPasswordObjectEditForm*>(New(e.InfoClass()));
        // The first control takes the focus first, which would bring its page back.
        QApplication::processEvents();
        editor->pcMain->setCurrentWidget(editor->findChild<QWidget*>(QLatin1String(e.Tab)));
        EXPECT_TRUE(SavedScreenshot(*editor, QStringLiteral("passwords/%1.png").arg(QLatin1String(e.File))));
        CloseAndFree(editor);
    }
}

} // namespace
} // namespace morvallin::test
