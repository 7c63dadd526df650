/*
 * Drives the password generator form by mouse clicks and checks the password, the state of its
 * controls and the options it hands back. Most of the tests build the form directly and show it
 * without blocking; the one for Execute answers a modal dialog from a timer. Changing a box does
 * not stand for a new password here, so the tests press the regenerate button before they read the
 * password again.
 */
#include "Screenshot.h"
#include "passwords/SecretClipboardGuard.h"
#include "services/qrPasswordGeneratorFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::SavedScreenshot;

TEST(PasswordGeneratorFormTest, TheOptionsAreShownAndAPasswordIsMadeFromThem)
{
    TPasswordGeneratorOptions options;
    options.Length = 20;
    // The special characters must start checked, because the loop below clicks each box once to
    // turn it off. A box that started unchecked would be turned on by that click and leave a class
    // to draw from.
    options.IncludeSpecialCharacters = true;
    TqrPasswordGeneratorForm form(options, nullptr, true);
    form.show();
    EXPECT_EQ(form.seLength->value(), 20);
    EXPECT_TRUE(form.cbSpecial->isChecked());
    EXPECT_EQ(form.Password().size(), 20);
    EXPECT_TRUE(form.btnOk->isVisible());
    EXPECT_FALSE(form.btnClose->isVisible());
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("services/password-generator.png")));

    // Without any character class there is no password, and OK cannot take one.
    for (QCheckBox* box : {form.cbUppercase, form.cbLowercase, form.cbDigits, form.cbSpecial})
        QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(form.btnRegenerate, Qt::LeftButton);
    EXPECT_TRUE(form.Password().isEmpty());
    EXPECT_FALSE(form.btnOk->isEnabled());
}

TEST(PasswordGeneratorFormTest, UncheckingDigitsDisablesTheirCountAndTheNextPasswordHasNone)
{
    TPasswordGeneratorOptions options;
    options.Length = 32;
    options.MinNumberOfDigits = 10;
    TqrPasswordGeneratorForm form(options, nullptr, false);
    form.show();
    EXPECT_TRUE(form.seMinDigits->isEnabled());
    const QString first = form.Password();
    // The option is a minimum, so a password of 32 characters may hold more than 10 digits.
    EXPECT_GE(std::count_if(first.begin(), first.end(), [](QChar c) { return c.isDigit(); }), 10);
    QTest::mouseClick(form.cbDigits, Qt::LeftButton);
    EXPECT_FALSE(form.seMinDigits->isEnabled());
    EXPECT_FALSE(form.lblMinDigits->isEnabled());
    QTest::mouseClick(form.btnRegenerate, Qt::LeftButton);
    const QString password = form.Password();
    EXPECT_EQ(password.size(), 32);
    EXPECT_TRUE(std::none_of(password.begin(), password.end(), [](QChar c) { return c.isDigit(); }));
}

TEST(PasswordGeneratorFormTest, ClosingWithCloseStillHandsBackTheOptionsShown)
{
    TPasswordGeneratorOptions options;
    // Execute blocks in its own event loop, so the clicks are queued before the call and run once
    // the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TqrPasswordGeneratorForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->seLength->setValue(12);
        QTest::mouseClick(form->cbExcludeSimilar, Qt::LeftButton);
        QTest::mouseClick(form->btnClose, Qt::LeftButton);
    });
    // The result says that the dialog was not accepted, yet the length and the toggled box are
    // written back to the caller's options.
    EXPECT_FALSE(TqrPasswordGeneratorForm::Execute(options, nullptr));
    EXPECT_EQ(options.Length, 12);
    EXPECT_FALSE(options.ExcludeSimilarCharacters);
}

TEST(PasswordGeneratorFormTest, ACopiedPasswordIsClearedLaterIfStillOnTheClipboard)
{
    TqrPasswordGeneratorForm form(TPasswordGeneratorOptions(), nullptr, false);
    form.show();
    QTest::mouseClick(form.btnCopy, Qt::LeftButton);
    QClipboard* clipboard = QGuiApplication::clipboard();
    EXPECT_EQ(clipboard->text(), form.Password());
    TSecretClipboardGuard& guard = TSecretClipboardGuard::GetInstance();
    EXPECT_TRUE(guard.IsPending());
    // The guard is called directly, so the test does not have to wait for the clearing to come
    // due.
    guard.ClearIfStillThere();
    EXPECT_TRUE(clipboard->text().isEmpty());
}

} // namespace
