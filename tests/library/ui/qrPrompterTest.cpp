/*
 * Prompts go through a handler, a script of prepared answers or, with a null handler, real
 * windows, and the tests cover all three ways. The script tests check answers, their numbers and
 * the recorded questions, while the tests with real windows queue a zero timer that acts on the
 * box from inside its modal loop. Later tests cover busy cursors, focus inside nested tabs and the
 * monitor that counts modal windows and keeps the keyboard with the box in front. The main form is
 * shared state, so a test that sets it to a local widget clears it again before it ends.
 */
#include "dialogs/qrPrompter.h"

#include "Exception.h"
#include "Screenshot.h"
#include "WaitBounds.h"
#include "dialogs/qrMessageForm.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

TEST(qrPrompterTest, ScriptAnswersInOrderAndAnUnexpectedQuestionFails)
{
    TqrPrompter::TScript script;
    // Answers are taken in the order they are queued: the first question gets No, the second
    // Cancel.
    script.NextAnswer(TqrAnswer::No);
    script.NextAnswer(TqrAnswer::Cancel);
    QWidget owner;
    EXPECT_FALSE(TMsgBoxUtils::AskYesNo(QStringLiteral("Delete?"), 2, &owner));
    // Cancel comes back as the number 3, while AskYesNo turns No into false.
    EXPECT_EQ(TMsgBoxUtils::AskYesNoCancel(QStringLiteral("Save?"), 1, &owner), 3);
    EXPECT_TRUE(script.AllAnswered());
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::YesNo);
    EXPECT_EQ(script.Asked()[0].defaultButton, 2);
    EXPECT_EQ(script.Asked()[1].text, QStringLiteral("Save?"));
}

TEST(qrPrompterTest, AQuestionNoScriptAnswersFailsTheTestAtOnceWithItsText)
{
    QWidget owner;
    {
        TqrPrompter::TScript script;
        // The macro requires exactly one non-fatal failure containing the given text. It catches
        // the failure, so this test itself still passes.
        EXPECT_NONFATAL_FAILURE(
            TMsgBoxUtils::ShowWarning(QStringLiteral("The file is locked."), &owner), "The file is locked.");
        // A question without an answer is recorded all the same.
        EXPECT_EQ(script.Asked().size(), 1u);
    }
    // The script ended with its block, so this question is asked without one. The macro accepts
    // exactly one failure, and the message box reports it, so the inner comparison has to hold: an
    // unexpected Yes/No/Cancel question still answers 3, as Cancel does.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(TMsgBoxUtils::AskYesNoCancel(QStringLiteral("Save?"), 1, &owner), 3),
        "unexpected message box: Save?");
    // With nothing behind the script to fail a test, it raises.
    const TqrPrompter::THandlerScope realBoxes(nullptr);
    TqrPrompter::TScript script;
    EXPECT_THROW(TMsgBoxUtils::ShowWarning(QStringLiteral("unexpected"), &owner), EAssertionFailed);
}

TEST(qrPrompterTest, YesNoCancelAnswersCarryTheirNumbers)
{
    const struct {
        TqrAnswer answer;
        int expected;
    } cases[] = {{TqrAnswer::Yes, 1}, {TqrAnswer::No, 2}, {TqrAnswer::Cancel, 3}};
    QWidget owner;
    for (const auto& c : cases) {
        TqrPrompter::TScript script;
        script.NextAnswer(c.answer);
        EXPECT_EQ(TMsgBoxUtils::AskYesNoCancel(QStringLiteral("?"), 1, &owner), c.expected);
    }
    TqrPrompter::TScript script;
    // Ok is no answer to a Yes/No/Cancel question, so it raises instead of being mapped to some
    // number.
    script.NextAnswer(TqrAnswer::Ok);
    EXPECT_THROW(TMsgBoxUtils::AskYesNoCancel(QStringLiteral("?"), 1, &owner), EAssertionFailed);
    // A default button of 4 on a question with two answers raises as well.
    EXPECT_THROW(TMsgBoxUtils::AskYesNo(QStringLiteral("?"), 4, &owner), EAssertionFailed);
}

TEST(qrPrompterTest, ConfirmWritesTheDontShowAgainStateBack)
{
    TqrPrompter::TScript script;
    // The second argument is the state the check box is left in, and it reaches the caller through
    // dontShowAgain.
    script.NextAnswer(TqrAnswer::Yes, true);
    script.NextAnswer(TqrAnswer::No);
    QWidget owner;
    bool dontShowAgain = false;
    EXPECT_TRUE(TMsgBoxUtils::Confirm(QStringLiteral("Go on?"), dontShowAgain, &owner));
    EXPECT_TRUE(dontShowAgain);
    // This answer says nothing about the check box. The flag goes in as true from the first call
    // and comes out unchanged.
    EXPECT_FALSE(TMsgBoxUtils::Confirm(QStringLiteral("Go on?"), dontShowAgain, &owner));
    EXPECT_TRUE(dontShowAgain);
}

TEST(qrPrompterTest, TheBoxOpensOverAWindowTheUserSeesWhichIsRegisteredWhileItIsOpen)
{
    TModalFormMonitor monitor;
    QWidget mainForm;
    // The main form is set for the whole program, so it has to be cleared at the end, before this
    // local widget is destroyed.
    TUIUtils::SetMainForm(&mainForm);
    QWidget asker;
    asker.show();
    // This dialog is never shown. It stands for a window that asks something while it is still
    // being set up, and its parent is the visible asker.
    QDialog beingBuilt(&asker);
    QWidget hidden;
    QWidget minimised;
    minimised.showMinimized();
    QWidget active;
    active.show();
    QWidget desktopNote(nullptr, Qt::Tool | Qt::WindowStaysOnBottomHint);
    desktopNote.show();
    // Each row gives the asking window, the flags and the active window, and names the owner the
    // box must get. A visible asker is used itself, and an unshown dialog gives way to its parent.
    // Hidden and minimised askers, and task-modal boxes, fall back to the active window. For
    // beingBuilt the result is asker, although active is the active window.
    const struct {
        const char* Name;
        QWidget* Parent;
        int Flags;
        QWidget* Active;
        bool MainShown;
        QWidget* Owner;
    } rows[] = {
        {"the asking window", &asker, 0, &active, true, &asker},
        {"a window being built: the window that asked for it", &beingBuilt, 0, &active, true, &asker},
        {"a hidden window: the active one", &hidden, 0, &active, true, &active},
        {"a minimised window: the active one", &minimised, 0, &active, true, &active},
        {"a task-modal box: the active window", &asker, MsgBoxTaskModal, &active, true, &active},
        {"a window kept below the others: the main window", &desktopNote, 0, &desktopNote, true, &mainForm},
        {"no active window: the main window", nullptr, 0, nullptr, true, &mainForm},
        {"no window shown: none", nullptr, MsgBoxTaskModal, nullptr, false, nullptr},
    };
    for (const auto& row : rows) {
        mainForm.setVisible(row.MainShown);
        // Showing a window can change which one is active, so the active window is set after the
        // main form has been shown or hidden.
        QApplication::setActiveWindow(row.Active);
        TqrPrompt asked;
        // No row expects hidden as its owner, so this start value shows up if the handler never
        // ran. A null start would pass unnoticed in the last row.
        QWidget* registered = &hidden;
        {
            TqrPrompter::THandlerScope scope([&](const TqrPrompt& prompt) {
                asked = prompt;
                // The registration has to be read inside the handler, because it lasts only as
                // long as the prompt is open. HasActiveWindow is checked after the call to see
                // that it was removed.
                registered = monitor.ActiveWindow();
                return TqrAnswer::Ok;
            });
            TMsgBoxUtils::ShowInformation(QStringLiteral("Done"), row.Parent, row.Flags);
        }
        EXPECT_EQ(asked.owner, row.Owner) << row.Name;
        EXPECT_EQ(registered, row.Owner) << row.Name;
        EXPECT_EQ(asked.taskModal, (row.Flags & MsgBoxTaskModal) != 0) << row.Name;
        EXPECT_FALSE(monitor.HasActiveWindow()) << row.Name;
    }
    // mainForm is about to go out of scope, and the program must not keep a pointer to it.
    TUIUtils::SetMainForm(nullptr);
}

TEST(qrPrompterTest, RealBoxShowsTranslatedButtonsAndAnswersTheClickedOne)
{
    // A null handler lets real windows open for as long as this scope lives.
    const TqrPrompter::THandlerScope realBoxes(nullptr);
    QWidget owner;
    owner.show();
    bool dontShowAgain = false;
    // The timer fires in the modal loop that Confirm starts below, so it has to be set up before
    // that call. The captured locals outlive it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TqrMessageForm*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(morvallin::test::SavedScreenshot(*box, QStringLiteral("fm/message-box.png")));
        // The check box is set first, because the click on No closes the form.
        box->findChild<QCheckBox*>(QStringLiteral("DontShowAgain"))->setChecked(true);
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&No"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_FALSE(TMsgBoxUtils::Confirm(QStringLiteral("Remove the selected items?"), dontShowAgain, &owner));
    EXPECT_TRUE(dontShowAgain);
}

// Under a window manager the frame shows a bold title beside an icon and three buttons, some eight
// lines of the font wide in all; a narrower box elides its title ("Mo... IM").
TEST(qrPrompterTest, ANarrowBoxIsAsWideAsItsTitleNeeds)
{
    const TqrPrompter::THandlerScope realBoxes(nullptr);
    QWidget owner;
    owner.show();
    // A plain information box and the form behind Confirm are separate windows, so both are
    // measured against the same rule.
    const struct {
        const char* Name;
        const char* Screenshot;
        std::function<void()> Show;
    } rows[] = {
        {"a message box", "fm/narrow-message-box.png",
            [&owner] { TMsgBoxUtils::ShowInformation(QStringLiteral("Done"), &owner); }},
        {"the message form", "fm/narrow-message-form.png",
            [&owner] {
                bool dontShowAgain = false;
                TMsgBoxUtils::Confirm(QStringLiteral("Go?"), dontShowAgain, &owner);
            }},
    };
    for (const auto& row : rows) {
        // If no box appears, both values stay 0 and the comparison below passes, but the assertion
        // inside the timer has already failed the test.
        int width = 0;
        int needed = 0;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr) << row.Name;
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            width = box->width();
            // For example, a title 100 pixels wide in a bold font 20 pixels high needs 100 + 8 *
            // 20 = 260 pixels.
            needed = metrics.horizontalAdvance(box->windowTitle()) + 8 * metrics.height();
            EXPECT_TRUE(morvallin::test::SavedScreenshot(*box, QString::fromLatin1(row.Screenshot)));
            // Escape closes the box, which lets the blocking call in row.Show return and the loop
            // go on.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        row.Show();
        EXPECT_GE(width, needed) << row.Name;
    }
}

// A window deleted on its close takes its child box with it while the box is up: the box then answers
// as its escape button does, and nothing is freed twice.
TEST(qrPrompterTest, ABoxOverAnOwnerDeletedOnItsCloseAnswersAsItsEscapeButton)
{
    const TqrPrompter::THandlerScope realBoxes(nullptr);
    const struct {
        const char* Name;
        std::function<bool(QWidget* owner)> Ask; // true for Yes
    } rows[] = {
        {"a message box",
            [](QWidget* owner) {
                return TMsgBoxUtils::AskYesNo(QStringLiteral("Keep the changes?"), 1, owner);
            }},
        {"the message form",
            [](QWidget* owner) {
                bool dontShowAgain = false;
                return TMsgBoxUtils::Confirm(QStringLiteral("Keep the changes?"), dontShowAgain, owner);
            }},
    };
    for (const auto& row : rows) {
        // The owner deletes itself when it closes, so it must be on the heap: a local widget would
        // be destroyed a second time at the end of its scope.
        auto* owner = new QWidget;
        owner->setAttribute(Qt::WA_DeleteOnClose);
        owner->show();
        // QPointer turns null when the widget is deleted, so the deletion can be checked without
        // touching freed memory.
        const QPointer<QWidget> watched(owner);
        bool boxShown = false;
        QTimer::singleShot(0, [&] {
            // This is noted before the close, because an answer of No alone would not show that a
            // box was ever open.
            boxShown = QApplication::activeModalWidget() != nullptr;
            owner->close();
        });
        // The false result is the answer No, the escape answer of both questions.
        EXPECT_FALSE(row.Ask(owner)) << row.Name;
        EXPECT_TRUE(boxShown) << row.Name;
        EXPECT_TRUE(watched.isNull()) << row.Name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << row.Name;
    }
}

// Escape and an owner freed under the box give one answer per kind of prompt, the escape answer, in the box
// and in the message form of a prompt the user may silence.
TEST(qrPrompterTest, EveryKindAnswersEscapeAndAFreedOwnerAsItsEscapeButton)
{
    const TqrPrompter::THandlerScope realBoxes(nullptr);
    // Notices that can only be acknowledged answer Ok. A question answers Cancel if it offers
    // that, and No otherwise.
    const struct {
        const char* Name;
        TqrPromptKind Kind;
        TqrAnswer Escape;
    } kinds[] = {
        {"Information", TqrPromptKind::Information, TqrAnswer::Ok},
        {"Warning", TqrPromptKind::Warning, TqrAnswer::Ok},
        {"YesNo", TqrPromptKind::YesNo, TqrAnswer::No},
        {"YesNoCancel", TqrPromptKind::YesNoCancel, TqrAnswer::Cancel},
        {"Confirm", TqrPromptKind::Confirm, TqrAnswer::No},
    };
    const struct {
        const char* Name;
        bool MaySilence;
    } shows[] = {{"the box", false}, {"the message form", true}};
    const struct {
        const char* Name;
        std::function<void(QWidget* box, QWidget* owner)> End;
    } ends[] = {
        {"Escape", [](QWidget* box, QWidget*) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"the owner freed", [](QWidget*, QWidget* owner) { owner->close(); }},
    };
    // Five kinds, two windows and two ways to end them make 20 prompts, each with a fresh owner,
    // since one of the endings deletes it.
    for (const auto& kind : kinds) {
        // The declared escape answer is compared first, and the loops below then check that the
        // real windows give the same one.
        EXPECT_EQ(TqrPrompter::EscapeAnswer(kind.Kind), kind.Escape) << kind.Name;
        for (const auto& show : shows) {
            for (const auto& end : ends) {
                // The trace adds the kind, the window and the ending to any failure in this pass,
                // including those raised in the timer.
                SCOPED_TRACE(std::string(kind.Name) + ", " + show.Name + ", " + end.Name);
                auto* owner = new QWidget;
                owner->setAttribute(Qt::WA_DeleteOnClose);
                owner->show();
                const QPointer<QWidget> watched(owner);
                QTimer::singleShot(0, [&] {
                    QWidget* box = QApplication::activeModalWidget();
                    ASSERT_NE(box, nullptr);
                    end.End(box, owner);
                });
                bool dontShowAgain = false;
                TqrPrompt prompt;
                prompt.kind = kind.Kind;
                prompt.text = QStringLiteral("Keep the changes?");
                prompt.owner = owner;
                // The pointer selects the window: null gives the plain box, and a flag to write to
                // gives the message form with its check box.
                prompt.dontShowAgain = show.MaySilence ? &dontShowAgain : nullptr;
                EXPECT_EQ(TqrPrompter::Ask(prompt), kind.Escape);
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                // After Escape the owner is still alive and is freed here. If closing has already
                // deleted it, data() is null and the delete does nothing.
                delete watched.data();
            }
        }
    }
}

// Every question answers the letters of its buttons the same way, alone or with Alt: the box, and the
// message form of a question the user may silence (the Delete question).
TEST(qrPrompterTest, EveryQuestionAnswersTheLettersOfItsButtons)
{
    const TqrPrompter::THandlerScope realBoxes(nullptr);
    const struct {
        const char* Name;
        TqrPromptKind Kind;
    } kinds[] = {{"YesNo", TqrPromptKind::YesNo}, {"YesNoCancel", TqrPromptKind::YesNoCancel},
        {"Confirm", TqrPromptKind::Confirm}};
    const struct {
        const char* Name;
        bool MaySilence;
    } shows[] = {{"the box", false}, {"the message form", true}};
    // The plain letter, the letter with Shift and the letter with Alt must all give the same
    // answer. Three kinds, two windows and five keys make 30 prompts.
    const struct {
        char Letter;
        Qt::KeyboardModifiers Modifiers;
        TqrAnswer Answer;
    } keys[] = {{'y', Qt::NoModifier, TqrAnswer::Yes}, {'n', Qt::NoModifier, TqrAnswer::No},
        {'Y', Qt::ShiftModifier, TqrAnswer::Yes}, {'y', Qt::AltModifier, TqrAnswer::Yes},
        {'n', Qt::AltModifier, TqrAnswer::No}};
    // One owner serves all passes, because nothing here closes it.
    QWidget owner;
    owner.show();
    for (const auto& kind : kinds) {
        for (const auto& show : shows) {
            for (const auto& key : keys) {
                SCOPED_TRACE(std::string(kind.Name) + ", " + show.Name + ", " + key.Letter + " with "
                    + std::to_string(int(key.Modifiers)));
                QTimer::singleShot(0, [&] {
                    // A QPointer is needed because the key can close the box, and the second timer
                    // below looks at it later.
                    const QPointer<QWidget> box = QApplication::activeModalWidget();
                    ASSERT_NE(box, nullptr);
                    QApplication::setActiveWindow(box);
                    // A user's key goes to the widget that has the focus, so the key is sent
                    // there, and to the box itself only if nothing in it has the focus.
                    QWidget* focus = box->focusWidget() != nullptr ? box->focusWidget() : box.data();
                    QTest::keyClick(focus, key.Letter, key.Modifiers);
                    // A key the question does not take leaves it open: Escape ends the wait, and the test
                    // fails.
                    QTimer::singleShot(int(morvallin::test::kStepBound.count()), [box] {
                        // This timer can fire after its question was answered, even during a later
                        // pass. The QPointer is captured by value, so once its own box is freed it
                        // is null and no Escape is sent to another one.
                        if (box)
                            QTest::keyClick(box, Qt::Key_Escape);
                    });
                });
                bool dontShowAgain = false;
                TqrPrompt prompt;
                prompt.kind = kind.Kind;
                prompt.text = QStringLiteral("Delete the selected records?");
                prompt.owner = &owner;
                prompt.dontShowAgain = show.MaySilence ? &dontShowAgain : nullptr;
                // Ask blocks until the key, or the Escape sent as a last resort, has closed the
                // window.
                EXPECT_EQ(TqrPrompter::Ask(prompt), key.Answer);
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            }
        }
    }
}

TEST(qrPrompterTest, AFailureBoxOverAWindowBeingBuiltShowsItsInternalTextOnRequest)
{
    const TqrPrompter::THandlerScope realBoxes(nullptr);
    QWidget owner;
    owner.show();
    // The failing window is never shown, so the box must be placed over its parent, owner.
    QDialog beingBuilt(&owner);
    const EAssertionFailed failure("type == atBirthday", "EventMapper.cpp", 95);
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &owner);
        // The caption is passed as "&Delete", and it appears in the sentence in quotes and without
        // its ampersand. The failed condition is not part of this text.
        EXPECT_EQ(
            box->text(), QStringLiteral("\"Delete\" could not be completed because of an internal error."));
        QAbstractButton* details = nullptr;
        // The button is found by its role, because its caption changes with every click.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                details = button;
        ASSERT_NE(details, nullptr);
        auto* text = box->findChild<QTextEdit*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(details->text(), QStringLiteral("Show &Details..."));
        EXPECT_FALSE(text->isVisible());
        QTest::mouseClick(details, Qt::LeftButton);
        // Pending events are handled first, so that visibility and caption are read after the
        // click has taken full effect.
        QCoreApplication::processEvents();
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->toPlainText(), failure.Message());
        EXPECT_EQ(details->text(), QStringLiteral("Hide &Details..."));
        EXPECT_TRUE(morvallin::test::SavedScreenshot(*box, QStringLiteral("fm/failure-box.png")));
        // The second click has to bring back the first state, both the hidden text and the
        // caption.
        QTest::mouseClick(details, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(text->isVisible());
        EXPECT_EQ(details->text(), QStringLiteral("Show &Details..."));
        // Escape ends the box, so that ShowFailure returns.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    TMsgBoxUtils::ShowFailure(failure, QStringLiteral("&Delete"), &beingBuilt);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(TUIUtilsTest, NestedBusyPeriodsRestoreTheCursorsInReverseOrder)
{
    QWidget mainForm;
    mainForm.setCursor(Qt::IBeamCursor);
    TUIUtils::SetMainForm(&mainForm);
    // Busy periods nest: after two starts, one end leaves the wait cursor on, and only the second
    // brings back the I-beam the form had before.
    TUIUtils::ShowBusyCursor(true);
    TUIUtils::ShowBusyCursor(true);
    EXPECT_EQ(mainForm.cursor().shape(), Qt::WaitCursor);
    TUIUtils::ShowBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    TUIUtils::ShowBusyCursor(false);
    EXPECT_EQ(mainForm.cursor().shape(), Qt::IBeamCursor);
    // overrideCursor() is null once every override has been removed, so this shows that none was
    // left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An exception passes through to the caller, but the cursors are restored on the way out.
    EXPECT_THROW(TUIUtils::RunWithBusyCursor([] { throw std::runtime_error("failed"); }), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(mainForm.cursor().shape(), Qt::IBeamCursor);
    TUIUtils::SetMainForm(nullptr);
}

TEST(TUIUtilsTest, DropDownRowsStayBetween8And64)
{
    // The count is kept within 8 and 64: 3 is raised to 8, 20 stays as it is and 100 is cut to 64.
    // Both limits are tested as values of their own.
    const struct {
        int count, expected;
    } cases[] = {{3, 8}, {8, 8}, {20, 20}, {64, 64}, {100, 64}};
    for (const auto& c : cases)
        EXPECT_EQ(TUIUtils::GetDropDownRows(c.count), c.expected) << c.count;
}

TEST(TUIUtilsTest, FocusControlMakesEveryEnclosingTabCurrent)
{
    QTabWidget outer;
    // The first tab of each widget is current at the start, so the edit on page B of the second
    // tab is hidden twice over, and both tab widgets have to switch.
    outer.addTab(new QWidget, QStringLiteral("First"));
    auto* inner = new QTabWidget;
    outer.addTab(inner, QStringLiteral("Second"));
    inner->addTab(new QWidget, QStringLiteral("A"));
    auto* page = new QWidget;
    auto* edit = new QLineEdit(QStringLiteral("text"), page);
    inner->addTab(page, QStringLiteral("B"));
    outer.show();
    // A widget has the keyboard focus only while its window is active, so the window is shown and
    // activated first.
    QApplication::setActiveWindow(&outer);
    TUIUtils::FocusAndSelectAll(edit);
    EXPECT_EQ(outer.currentWidget(), inner);
    EXPECT_EQ(inner->currentWidget(), page);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("text"));
    EXPECT_TRUE(TUIUtils::ContainsActiveControl(page));
}

TEST(TModalFormMonitorTest, CountsModalWindowsAndBringsTheRegisteredOneForward)
{
    // GetInstance returns this local object, so the monitor has to exist before the code that
    // looks it up runs.
    TModalFormMonitor monitor;
    EXPECT_EQ(TModalFormMonitor::GetInstance(), &monitor);
    int lastClosed = 0;
    QObject::connect(&monitor, &TModalFormMonitor::LastModalClosed, [&lastClosed] { ++lastClosed; });
    QWidget owner;
    owner.show();
    auto* outer = new QDialog(&owner);
    outer->setModal(true);
    outer->show();
    // inner is a child of outer and outer a child of owner, so deleting outer later also frees
    // inner.
    auto* inner = new QDialog(outer);
    inner->setModal(true);
    inner->show();
    EXPECT_EQ(monitor.ModalLevel(), 2);
    monitor.SetActiveModalForm(inner);
    // Hiding a dialog is enough to take it off the count, which goes from 2 to 1. LastModalClosed
    // stays silent, because outer is still open.
    inner->hide();
    EXPECT_EQ(monitor.ModalLevel(), 1);
    EXPECT_EQ(lastClosed, 0);
    monitor.SetActiveModalForm(nullptr);
    EXPECT_TRUE(monitor.IsModal());
    // No form is registered any more, though one is still modal, and the call has to cope with
    // that.
    monitor.BringActiveModalToFront();
    // outer is deleted while it is still visible. That must count as closing too: the level drops
    // to 0 and the signal comes exactly once.
    delete outer;
    EXPECT_FALSE(monitor.IsModal());
    EXPECT_EQ(lastClosed, 1);
}

TEST(TModalFormMonitorTest, TheProgramComingBackToTheFrontBringsItsOpenDialogWithIt)
{
    TModalFormMonitor monitor;
    QWidget owner;
    owner.show();
    QDialog dialog(&owner);
    // A window-modal dialog blocks only its parent windows, so the parentless window below can
    // still be activated.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    monitor.SetActiveDialog(&dialog);
    // The user last worked in a window the dialog does not block.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_EQ(QApplication::activeWindow(), &other);
    // The signal is emitted by hand to stand for the user switching back to the program.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    // Activation can arrive with a delay, so the test waits for it instead of reading the active
    // window at once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Whatever brings a window that a modal box blocks forward, the box keeps the keyboard: Qt drops every key
// that reaches the blocked window, and from the owner of a box modal to it Qt passes the keyboard on to no
// one.
TEST(TModalFormMonitorTest, WhateverBringsTheOwnerOfABoxForwardTheBoxTakesTheKeys)
{
    const struct {
        const char* Name;
        std::function<void(TModalFormMonitor&, QWidget& owner)> BringForward;
    } rows[] = {
        {"the program back in front, the owner of a message box registered",
            [](TModalFormMonitor& monitor, QWidget& owner) {
                monitor.SetActiveWindow(&owner);
                emit qApp->applicationStateChanged(Qt::ApplicationActive);
            }},
        {"the program back in front, a dialog with a question over it registered",
            [](TModalFormMonitor& monitor, QWidget& owner) {
                monitor.SetActiveDialog(&owner);
                emit qApp->applicationStateChanged(Qt::ApplicationActive);
            }},
        {"the owner activated by the program",
            [](TModalFormMonitor&, QWidget& owner) { owner.activateWindow(); }},
    };
    for (const auto& row : rows) {
        // Each way of bringing the owner forward is tried with both modalities, which makes six
        // passes, each with its own monitor and windows.
        for (const Qt::WindowModality modality : {Qt::WindowModal, Qt::ApplicationModal}) {
            SCOPED_TRACE(row.Name);
            SCOPED_TRACE(modality == Qt::WindowModal ? "modal to its owner" : "modal to the program");
            TModalFormMonitor monitor;
            QWidget owner;
            owner.show();
            QDialog box(&owner);
            box.setWindowModality(modality);
            box.show();
            // The box has to be active before the test starts, and its activation may still be
            // waiting in the event queue.
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::activeWindow(), &box);

            row.BringForward(monitor, owner);
            // Every activation the window system was asked for, one leading to another, is carried out.
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), &box);
            // With a null window, QTest sends the key to the window that has the focus, as a real
            // keystroke would go. Only a box that really holds the keyboard is closed by it, so
            // this tests more than activeWindow().
            QTest::keyClick(static_cast<QWindow*>(nullptr), Qt::Key_Escape);
            EXPECT_FALSE(box.isVisible());
        }
    }
}

// A window the box does not block keeps the keyboard it was given.
TEST(TModalFormMonitorTest, AWindowABoxDoesNotBlockKeepsTheKeys)
{
    TModalFormMonitor monitor;
    QWidget owner;
    owner.show();
    QDialog box(&owner);
    // Window-modal matters here: an application-modal box would block the separate line edit as
    // well.
    box.setWindowModality(Qt::WindowModal);
    box.show();
    QLineEdit other;
    other.show();
    QCoreApplication::processEvents();

    // The monitor reacts to windows coming forward, and it must leave this one alone, since the
    // box does not block it.
    other.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &other);
    // The key goes to whichever window has the focus. The letter arriving in the edit, with the
    // box still open, shows that the keyboard was not taken back.
    QTest::keyClick(static_cast<QWindow*>(nullptr), Qt::Key_A);
    EXPECT_EQ(other.text(), QStringLiteral("a"));
    EXPECT_TRUE(box.isVisible());
}

} // namespace
