/*
 * The tests build message forms from a set of button bits, a kind, a text and a check box flag,
 * then check their layout, keys, clipboard text and modal result. Forms that are only measured are
 * created and read directly. For those that run modally, an action is queued first and plays the
 * user's part from inside the modal loop, since the call that shows the form does not return until
 * it is closed.
 */
#include "dialogs/qrMessageForm.h"

#include "Screenshot.h"
#include "forms/qrModalFormMonitor.h"
#include "qrUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{

constexpr TqrMsgDlgButtons YesNo = MsgDlgButton(TqrMsgDlgBtn::Yes) | MsgDlgButton(TqrMsgDlgBtn::No);

// Runs the action on the message form once it is shown modally.
void WhenShown(std::function<void(TqrMessageForm*)> action)
{
    // A zero timer fires as soon as an event loop runs, which here is the loop of the modal form.
    // The action must therefore be queued before the blocking call, and it has to close the form,
    // or that call never returns.
    QTimer::singleShot(0, [action = std::move(action)] {
        auto* form = qobject_cast<TqrMessageForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        action(form);
    });
}

TEST(MessageForm, ButtonsFollowTheirFixedOrderWithTheirCaptionsAndResults)
{
    // (1 << 11) - 1 is 2047, the eleven low bits set, one for each row of the table below.
    const TqrMsgDlgButtons all = (1u << 11) - 1;
    const auto form
        = CreateMessageDialogForm(nullptr, "Every button", TqrMsgDlgType::Confirmation, all, false);
    const struct {
        TqrMsgDlgBtn Kind;
        const char* Name;
        const char* Caption;
    } expected[] = {
        {TqrMsgDlgBtn::Yes, "Yes", "&Yes"},
        {TqrMsgDlgBtn::No, "No", "&No"},
        {TqrMsgDlgBtn::OK, "OK", "OK"},
        {TqrMsgDlgBtn::Cancel, "Cancel", "Cancel"},
        {TqrMsgDlgBtn::Abort, "Abort", "&Abort"},
        {TqrMsgDlgBtn::Retry, "Retry", "&Retry"},
        {TqrMsgDlgBtn::Ignore, "Ignore", "&Ignore"},
        {TqrMsgDlgBtn::All, "All", "&All"},
        {TqrMsgDlgBtn::NoToAll, "NoToAll", "N&o to All"},
        {TqrMsgDlgBtn::YesToAll, "YesToAll", "Yes to &All"},
        {TqrMsgDlgBtn::Help, "Help", "&Help"},
    };
    // Starting at -1 lets a first button at x = 0 pass the strict comparison.
    int previousLeft = -1;
    for (const auto& button : expected) {
        QPushButton* shown = form->Button(button.Kind);
        ASSERT_NE(shown, nullptr) << button.Name;
        EXPECT_EQ(shown->objectName(), button.Name);
        EXPECT_EQ(shown->text(), button.Caption);
        EXPECT_GT(shown->x(), previousLeft) << button.Name << " lies right of the one before";
        EXPECT_LE(shown->geometry().right(), form->width());
        previousLeft = shown->x();
    }
    // OK is the default although Yes and No stand before it, so the default does not simply follow
    // the position.
    EXPECT_TRUE(form->Button(TqrMsgDlgBtn::OK)->isDefault());
    EXPECT_EQ(form->Button(TqrMsgDlgBtn::Retry)->width(), form->Button(TqrMsgDlgBtn::Yes)->width())
        << "every button has the width of the widest";
}

TEST(MessageForm, DefaultAndEscapeButtonsFollowTheRequestedKinds)
{
    // Escape gives the result of Cancel if there is such a button, otherwise that of No, and a
    // lone OK gives mrOk. With Retry and Abort, or with no buttons at all, the result is mrCancel
    // although no Cancel button exists.
    const struct {
        TqrMsgDlgButtons Buttons;
        const char* Default; // nullptr: none
        int Escape;
    } cases[] = {
        {MsgDlgButton(TqrMsgDlgBtn::OK) | MsgDlgButton(TqrMsgDlgBtn::Cancel), "OK", mrCancel},
        {YesNo, "Yes", mrNo},
        {YesNo | MsgDlgButton(TqrMsgDlgBtn::Cancel), "Yes", mrCancel},
        {MsgDlgButton(TqrMsgDlgBtn::Retry) | MsgDlgButton(TqrMsgDlgBtn::Abort), "Retry", mrCancel},
        {MsgDlgButton(TqrMsgDlgBtn::OK), "OK", mrOk},
        {0, nullptr, mrCancel},
    };
    for (const auto& c : cases) {
        const auto form
            = CreateMessageDialogForm(nullptr, "Which?", TqrMsgDlgType::Confirmation, c.Buttons, false);
        QPushButton* defaultButton = nullptr;
        // The search goes through the children rather than asking for one kind, so a default on an
        // unexpected button is noticed too. Without a default the pointer stays null.
        for (QPushButton* button : form->findChildren<QPushButton*>())
            if (button->isDefault())
                defaultButton = button;
        EXPECT_EQ(defaultButton ? defaultButton->objectName() : QString(), c.Default ? c.Default : "")
            << c.Buttons;
        // This has to be queued before ShowModal, which blocks until Escape arrives.
        WhenShown([](TqrMessageForm* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        EXPECT_EQ(form->ShowModal(), c.Escape) << c.Buttons;
    }
}

TEST(MessageForm, SizesFollowTheMessageTheIconAndTheCheckBox)
{
    const auto none = CreateMessageDialogForm(nullptr, "No buttons", TqrMsgDlgType::Warning, 0, false);
    // The width has a lower limit of 300 even when neither buttons nor text need it.
    EXPECT_GE(none->width(), 300);
    EXPECT_TRUE(none->findChildren<QPushButton*>().isEmpty());
    EXPECT_NE(none->findChild<QLabel*>("Image"), nullptr);

    const auto custom = CreateMessageDialogForm(nullptr, "Hi", TqrMsgDlgType::Custom, YesNo, false);
    EXPECT_EQ(custom->findChild<QLabel*>("Image"), nullptr) << "the custom kind has no icon";
    EXPECT_EQ(custom->Message()->height(), QFontMetrics(custom->font()).height())
        << "the text block is as high as the message";

    // The two forms differ only in the check box flag, so every difference in size below comes
    // from the check box.
    const auto plain = CreateMessageDialogForm(nullptr, "Remove?", TqrMsgDlgType::Confirmation, YesNo, false);
    const auto checked
        = CreateMessageDialogForm(nullptr, "Remove?", TqrMsgDlgType::Confirmation, YesNo, true);
    EXPECT_EQ(plain->DontShowAgain(), nullptr);
    ASSERT_NE(checked->DontShowAgain(), nullptr);
    EXPECT_EQ(checked->DontShowAgain()->text(), "&Don't show this dialog again");
    // The check box adds 33 pixels of height but moves the buttons down by only 29, so the other 4
    // are added below the top edge of the buttons.
    EXPECT_EQ(checked->height(), plain->height() + 33);
    EXPECT_EQ(checked->Button(TqrMsgDlgBtn::Yes)->y(), plain->Button(TqrMsgDlgBtn::Yes)->y() + 29);
    EXPECT_LT(checked->DontShowAgain()->geometry().bottom(), checked->Button(TqrMsgDlgBtn::Yes)->y());

    // The sentence has 63 characters with its final space, so twelve of them make 756, too many
    // for one line.
    const QString longText
        = QString("A long message that needs more than one line to be read whole. ").repeated(12);
    const auto wrapped = CreateMessageDialogForm(nullptr, longText, TqrMsgDlgType::Error, YesNo, true);
    EXPECT_GT(wrapped->Message()->height(), 2 * QFontMetrics(wrapped->font()).height()) << "word-wrapped";
    EXPECT_LE(wrapped->Message()->geometry().right(), wrapped->width());
    wrapped->show();
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*wrapped, QStringLiteral("fm/message-form.png")));
}

TEST(MessageForm, CtrlCCopiesTheTextWithoutAccelerators)
{
    TqrApplication::SetTitle("MorvallinPIM");
    const auto form = CreateMessageDialogForm(nullptr, "Save changes?", TqrMsgDlgType::Confirmation,
        YesNo | MsgDlgButton(TqrMsgDlgBtn::Cancel), false);
    form->show();
    const QString rule = QString(27, '-') + '\n';
    // The title, the text and the captions are each framed by lines of 27 dashes. Captions lose
    // their ampersand, so "&Yes" is copied as "Yes", and three spaces follow each one, the last
    // included.
    const QString expected
        = rule + "MorvallinPIM\n" + rule + "Save changes?\n" + rule + "Yes   No   Cancel   \n" + rule;
    const struct {
        Qt::KeyboardModifiers Modifiers;
        bool Copies;
    } cases[] = {
        {Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::AltModifier, false},
        {Qt::ControlModifier, true},
    };
    for (const auto& c : cases) {
        // The clipboard is reset in each pass, so that a combination which must not copy can be
        // told from one that does, whatever ran before.
        QApplication::clipboard()->setText("before");
        QTest::keyClick(form.get(), Qt::Key_C, c.Modifiers);
        EXPECT_EQ(QApplication::clipboard()->text(), c.Copies ? expected : "before") << c.Modifiers;
    }
}

TEST(MessageForm, ShowMessageDialogAnswersAndWritesTheCheckBoxBack)
{
    TModalFormMonitor monitor;
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    bool dontShowAgain = false;
    QWidget* registered = nullptr;
    // The action captures locals by reference. That holds because it runs inside the
    // ShowMessageDialog call below, while they are all still alive.
    WhenShown([&](TqrMessageForm* form) {
        registered = monitor.ActiveModalForm();
        EXPECT_EQ(form->parentWidget(), &owner);
        // Two pixels of tolerance, horizontal and vertical together, are allowed for the centre.
        EXPECT_LE((form->geometry().center() - owner.frameGeometry().center()).manhattanLength(), 2)
            << "centred on its owner";
        // The box is ticked before the click on No, which ends the dialog. The state is written
        // back even though the answer is No.
        form->DontShowAgain()->setChecked(true);
        EXPECT_TRUE(morvallin::test::SavedScreenshot(*form, QStringLiteral("fm/message-form-check.png")));
        QTest::mouseClick(form->Button(TqrMsgDlgBtn::No), Qt::LeftButton);
    });
    EXPECT_EQ(
        ShowMessageDialog(&owner, "Remove the item?", TqrMsgDlgType::Confirmation, YesNo, &dontShowAgain),
        mrNo);
    EXPECT_TRUE(dontShowAgain);
    // The form is registered with the monitor only while it is open: the value read inside the
    // action is set, and after the call it is null again.
    EXPECT_NE(registered, nullptr);
    EXPECT_EQ(monitor.ActiveModalForm(), nullptr);

    WhenShown([](TqrMessageForm* form) {
        EXPECT_EQ(form->DontShowAgain(), nullptr);
        EXPECT_EQ(form->pos(), QPoint(20, 30));
        // The Help click must leave the form open, so it is the Retry click after it that ends the
        // call and gives mrRetry.
        QTest::mouseClick(form->Button(TqrMsgDlgBtn::Help), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible()) << "Help closes nothing";
        QTest::mouseClick(form->Button(TqrMsgDlgBtn::Retry), Qt::LeftButton);
    });
    EXPECT_EQ(ShowMessageDialogPosHelp(nullptr, "Try again?", TqrMsgDlgType::Error,
                  MsgDlgButton(TqrMsgDlgBtn::Retry) | MsgDlgButton(TqrMsgDlgBtn::Help), 20, 30, nullptr,
                  "/nonexistent/help.htm", "topic"),
        mrRetry);
}

} // namespace
