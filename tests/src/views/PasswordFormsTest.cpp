/*
 * Tests the dialog that asks for a file's password and the one that changes it, by typing into
 * their edits and clicking OK. The fixture provides a temporary folder, default row sources and an
 * override that appends message texts to shown_, where the tests count or compare them. The data
 * file object is shared by the process, so TearDown frees it after each test.
 */
#include "DefaultRowSources.h"
#include "KoDBFileBase.h"
#include "KoMultiLang.h"
#include "KoPersistence.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "datafile/ChangePasswordFrm.h"
#include "datafile/LoginFrm.h"
#include "dialogs/qrInformationBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::TempDir;
using morvallin::test::TTestDefaultRowSources;

class PasswordFormsTest : public testing::Test
{
protected:
    void SetUp() override { RegisterPersistenceClasses(); }
    void TearDown() override { TKoDBFileBase::FreeInstance(); }

    // Types into the edit and presses OK as the user does.
    static void TypeAndConfirm(QWidget* form, QLineEdit* edit, const QString& text, QPushButton* ok)
    {
        // The form is shown and made active before any input, since a widget has the keyboard
        // focus only in the active window.
        form->show();
        QApplication::setActiveWindow(form);
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    TempDir dir_;
    TTestDefaultRowSources rowSources_;
    QStringList shown_;
    // Declared after shown_ and so destroyed before it, which keeps the lambda from writing to a
    // list that is gone.
    TqrInformationBox::TOverride boxes_ {[this](const QString& text) { shown_.append(text); }};
};

// How the form judges a password: by a function given to it, against the file already open, or by
// a test open of a named file.
enum class TLoginPath { Check, OpenFile, TestOpen };

TEST_F(PasswordFormsTest, LoginAcceptsOnlyTheRightPasswordOnEachPath)
{
    const QString path = dir_.file(QStringLiteral("people.mor"));
    const QString closedPath = dir_.file(QStringLiteral("closed.mor"));
    TKoDBFileBase& dbFile = *TKoDBFileBase::GetInstance();
    // closed.mor is closed again before people.mor is created, so "Secret" fits only the closed
    // file and "Open1" only the open one.
    dbFile.New(closedPath, QStringLiteral("Secret"));
    dbFile.Close(false);
    dbFile.New(path, QStringLiteral("Open1"));

    // On the Check path "Open1" is refused although it opens the current file: a given function
    // alone decides. "open1" and "secret" differ from the right passwords only in case.
    const struct {
        TLoginPath path;
        QString typed;
        bool accepted;
    } cases[] = {
        {TLoginPath::Check, QStringLiteral("magic"), true},
        {TLoginPath::Check, QStringLiteral("Open1"), false},
        {TLoginPath::OpenFile, QStringLiteral("Open1"), true},
        {TLoginPath::OpenFile, QStringLiteral("open1"), false},
        {TLoginPath::TestOpen, QStringLiteral("Secret"), true},
        {TLoginPath::TestOpen, QStringLiteral("secret"), false},
    };
    for (const auto& c : cases) {
        shown_.clear();
        TLoginForm::TCheck check;
        if (c.path == TLoginPath::Check)
            check = [](const QString& password) { return password == QStringLiteral("magic"); };
        // The check path names a file that does not exist: a test open would refuse every password.
        const QString fileName = c.path == TLoginPath::OpenFile ? QString()
            : c.path == TLoginPath::Check                       ? dir_.file(QStringLiteral("missing.mor"))
                                                                : closedPath;
        TLoginForm form(nullptr, fileName, check, QString(), &dbFile);
        TypeAndConfirm(&form, form.edtPassword, c.typed, form.btnOk);
        // A dialog that is still open has the result 0, which equals Rejected, so a refused
        // password reads as not accepted.
        EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted) << c.typed.toStdString();
        if (c.accepted) {
            EXPECT_TRUE(shown_.isEmpty());
            EXPECT_EQ(form.Password(), c.typed);
        } else {
            EXPECT_EQ(shown_, QStringList {TKoRSStore::GetInstance()->GetInvalidPassword()});
            EXPECT_TRUE(form.isVisible());
            // The refused text is left selected, so the next key the user types replaces it.
            EXPECT_EQ(form.edtPassword->selectedText(), c.typed);
        }
    }
    // The test opens of closed.mor must not have replaced the file that was open.
    EXPECT_EQ(dbFile.FileName(), path);
}

TEST_F(PasswordFormsTest, LoginPromptNamesTheFileWithoutItsFolder)
{
    // The form is only shown and not confirmed, so the check is a mere filler and Family.mor need
    // not exist.
    TLoginForm form(
        nullptr, dir_.file(QStringLiteral("Family.mor")), [](const QString&) { return true; }, QString(),
        TKoDBFileBase::GetInstance());
    form.show();
    EXPECT_EQ(form.lblPrompt->text(), QStringLiteral("Please enter the password for the file 'Family.mor'."));
    EXPECT_EQ(form.edtPassword->maxLength(), TKoDBFileBase::GetInstance()->GetMaxPasswordLength());
    EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("fm/login.png")));
}

TEST_F(PasswordFormsTest, ChangePasswordChecksTheOldOneAndTheConfirmation)
{
    // Each refused case has a single mistake: WrongOld has a matching confirmation, and Mismatch
    // has the right old password. The name in focused is the edit to correct; it is not read for
    // accepted cases.
    const struct {
        const char* name;
        QString oldPassword, newPassword, confirmation;
        bool accepted;
        const char* focused;
    } cases[] = {
        {"Changed", QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("new"), true, ""},
        {"ProtectionRemoved", QStringLiteral("old"), QString(), QString(), true, ""},
        {"WrongOld", QStringLiteral("OLD"), QStringLiteral("new"), QStringLiteral("new"), false,
            "edtOldPassword"},
        {"Mismatch", QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("New"), false,
            "edtConfireNewPassword"},
    };
    for (const auto& c : cases) {
        shown_.clear();
        TChangePasswordForm form(nullptr, QStringLiteral("old"), 16);
        form.show();
        QApplication::setActiveWindow(&form);
        QTest::keyClicks(form.edtOldPassword, c.oldPassword);
        QTest::keyClicks(form.edtNewPassword, c.newPassword);
        QTest::keyClicks(form.edtConfireNewPassword, c.confirmation);
        // Converted to std::string because comparing two char pointers would compare addresses.
        if (std::string(c.name) == "Mismatch") {
            EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("fm/change-password.png")));
        }
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted) << c.name;
        EXPECT_EQ(shown_.size(), c.accepted ? 0 : 1) << c.name;
        if (c.accepted)
            EXPECT_EQ(form.NewPassword(), c.newPassword) << c.name;
        else
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focused)) << c.name;
    }
}

} // namespace
