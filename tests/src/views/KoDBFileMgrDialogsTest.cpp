/*
 * Runs the file manager's commands through the real password windows and the yes/no question, with
 * code playing the user. A modal window blocks the test that opened it, so the input is queued
 * first and delivered from within the window's own event loop. Message boxes are collected in a
 * list, and yes/no questions take their answer from a script that also records what was asked.
 */
#include "datafile/KoDBFileMgrDialogs.h"

#include "DefaultRowSources.h"
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "KoMultiLang.h"
#include "KoPersistence.h"
#include "Options.h"
#include "QuietFileMgrClient.h"
#include "TestSupport.h"
#include "datafile/ChangePasswordFrm.h"
#include "datafile/LoginFrm.h"
#include "dialogs/qrInformationBox.h"
#include "dialogs/qrPrompter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::TempDir;
using morvallin::test::TTestDefaultRowSources;

// Types each text into the modal window's edits, in order, and presses its OK button.
template <class TForm> void TypeIntoNextWindow(std::vector<std::pair<const char*, QString>> typing)
{
    // A zero timer fires only when an event loop runs, here that of the modal window, so this must
    // be called before the command that opens it. The typing is captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, [typing] {
        auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        for (const auto& [edit, text] : typing) {
            auto* field = form->template findChild<QLineEdit*>(QString::fromLatin1(edit));
            field->clear();
            QTest::keyClicks(field, text);
            // OK follows only the field that ends an entry. Listing edtPassword twice thus makes
            // two login attempts, while in a password change edtNewPassword is typed without a
            // click and edtConfireNewPassword submits.
            if (std::string(edit) == "edtPassword" || std::string(edit) == "edtConfireNewPassword")
                QTest::mouseClick(
                    form->template findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        }
        // A window that refused the input would otherwise keep its modal loop running and the test
        // waiting.
        if (form->isVisible())
            form->reject();
    });
}

class KoDBFileMgrDialogsTest : public testing::Test
{
protected:
    void SetUp() override { RegisterPersistenceClasses(); }
    void TearDown() override
    {
        TKoDBFileBase::FreeInstance();
        manager_.reset();
    }

    TempDir dir_;
    TTestDefaultRowSources rowSources_;
    QStringList shown_;
    // Appends to shown_, so it is declared after that list and destroyed before it.
    TqrInformationBox::TOverride boxes_ {[this](const QString& text) { shown_.append(text); }};
    TOptions options_ {dir_.file(QStringLiteral("settings.ini")), TOptions::TStorage::Direct};
    morvallin::test::TQuietFileMgrClient client_;
    TKoDBFileMgrDialogs dialogs_;
    // Declared last because it is built from client_, dialogs_ and options_, which must exist
    // first.
    std::unique_ptr<TKoDBFileMgr> manager_ = std::make_unique<TKoDBFileMgr>(client_, dialogs_, options_);
};

TEST_F(KoDBFileMgrDialogsTest, TheManagersPasswordCommandsRunThroughTheRealWindows)
{
    options_.SetAutoBackupPath(dir_.file(QStringLiteral("auto")));
    const QString path = dir_.file(QStringLiteral("Family.mor"));
    ASSERT_TRUE(manager_->New(path));

    // The file was created without a password, hence the empty old one.
    TypeIntoNextWindow<TChangePasswordForm>({{"edtOldPassword", QString()},
        {"edtNewPassword", QStringLiteral("Secret")}, {"edtConfireNewPassword", QStringLiteral("Secret")}});
    ASSERT_TRUE(manager_->ChangePassword());
    EXPECT_EQ(TKoDBFileBase::GetInstance()->Password(), QStringLiteral("Secret"));
    TKoDBFileBase::GetInstance()->Close(true);

    // The password window keeps a wrong password out and lets the right one in.
    TypeIntoNextWindow<TLoginForm>(
        {{"edtPassword", QStringLiteral("secret")}, {"edtPassword", QStringLiteral("Secret")}});
    ASSERT_TRUE(manager_->OpenFile(path));
    // One message for two attempts: "secret" fails on letter case alone, then "Secret" opens the
    // file.
    EXPECT_EQ(shown_, QStringList {TKoRSStore::GetInstance()->GetInvalidPassword()});
    EXPECT_EQ(TKoDBFileBase::GetInstance()->FileName(), path);
}

TEST_F(KoDBFileMgrDialogsTest, QuestionsNeedNoOwnerWindow)
{
    for (const TqrAnswer answer : {TqrAnswer::Yes, TqrAnswer::No}) {
        // A fresh script for each answer keeps the number of recorded questions at one.
        TqrPrompter::TScript script;
        script.NextAnswer(answer);
        EXPECT_EQ(dialogs_.AskYesNo(QStringLiteral("Copy?")), answer == TqrAnswer::Yes);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::YesNo);
        EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Copy?"));
    }
}

} // namespace
