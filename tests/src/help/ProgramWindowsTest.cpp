#include "AppInfo.h"
#include "Clock.h"
#include "KoDBFileBase.h"
#include "Options.h"
#include "ProgramWindowFixture.h"
#include "WaitBounds.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "forms/qrModalFormMonitor.h"
#include "import/ImportFrm.h"
#include "main/MainActions.h"
#include "qrFileUtils.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderFrm.h"
#include "reminders/ReminderModule.h"
#include "services/qrTipOfTheDayFrm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace morvallin::test
{
namespace
{

// The exit code of an event loop that still ran when the test's time was up.
constexpr int kStillRunning = 1;

// The program's windows as the user meets them: the main window, its tool windows and its boxes.
class ProgramWindowsTest : public ProgramWindowTest
{
protected:
    void SetUp() override
    {
        TOptions::GetInstance()->SetShowTipsAtStartup(false);
        Start();
    }

    void Trigger(const char* actionName) const
    {
        window_->Actions().Action(QString::fromLatin1(actionName))->trigger();
    }
    // Help > Tip of the Day.
    TTipOfTheDayForm* OpenTip() const
    {
        Trigger("actHelpTipOfTheDay");
        return TTipOfTheDayForm::Instance();
    }
    // Runs the program's event loop as main runs it, with the user's act first: the loop's exit code, or
    // kStillRunning when the program still runs a second later.
    static int RunProgram(const std::function<void()>& act)
    {
        QTimer::singleShot(0, qApp, act);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
        deadline.start(1000);
        return QApplication::exec();
    }
    static bool TipGone()
    {
        return QTest::qWaitFor(
            [] { return TTipOfTheDayForm::Instance() == nullptr; }, int(kStepBound.count()));
    }
};

TEST_F(ProgramWindowsTest, TheProgramEndsWhenItsMainWindowClosesWhateverElseIsOpen)
{
    const auto exitCommand = [](TMainForm& window) { window.ExitAction()->trigger(); };
    const auto closeBox = [](TMainForm& window) { window.close(); };
    const struct {
        const char* Name;
        bool MinimizeOnClose;
        std::function<void(TMainForm&)> Act;
        bool Ends;
    } rows[] = {
        {"File > Exit", false, exitCommand, true},
        {"the close box", false, closeBox, true},
        {"File > Exit while the close box minimises", true, exitCommand, true},
        {"the desktop session ends while the close box minimises", true,
            [](TMainForm&) {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &quit);
            },
            true},
        {"the close box that minimises", true, closeBox, false},
        {"the tip and a new note's editor closed while the main window is in the tray", false,
            [](TMainForm& window) {
                window.MinimizeAction()->trigger();
                TTipOfTheDayForm::Instance()->close();
                window.NewRecordOfClass(QStringLiteral("TNote"));
                QTimer::singleShot(0, [] {
                    if (auto* editor = qobject_cast<TEditInfoBaseForm*>(QApplication::activeWindow()))
                        editor->close();
                });
            },
            false},
    };
    for (const auto& row : rows) {
        CloseWindow();
        TOptions::GetInstance()->SetMinimizeOnClose(row.MinimizeOnClose);
        TMainForm& window = Start();
        const QPointer<TTipOfTheDayForm> tip = OpenTip();
        ASSERT_NE(tip, nullptr) << row.Name;

        EXPECT_EQ(RunProgram([&window, act = row.Act] { act(window); }), row.Ends ? 0 : kStillRunning)
            << row.Name;
        if (row.Ends) {
            EXPECT_FALSE(window.isVisible()) << row.Name;
            EXPECT_TRUE(TipGone()) << row.Name;
            // The data file and the settings close after the loop, as main closes them.
            EXPECT_TRUE(TKoDBFileBase::GetInstance()->IsOpen()) << row.Name;
        }
        if (tip)
            tip->close();
        ASSERT_TRUE(TipGone()) << row.Name;
    }
    CloseWindow();
    EXPECT_FALSE(TKoDBFileBase::GetInstance()->IsOpen());
}

TEST_F(ProgramWindowsTest, TipOfTheDayAgainBringsTheOpenTipForwardAsTheActiveWindow)
{
    TTipOfTheDayForm* tip = OpenTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([tip] { return QApplication::activeWindow() == tip; }, int(kStepBound.count())));
    // The user goes back to the main window, the tip behind it, and asks for the tip again.
    QApplication::setActiveWindow(window_.get());
    ASSERT_EQ(QApplication::activeWindow(), window_.get());

    EXPECT_EQ(OpenTip(), tip);
    EXPECT_TRUE(
        QTest::qWaitFor([tip] { return QApplication::activeWindow() == tip; }, int(kStepBound.count())));
    tip->close();
    EXPECT_TRUE(TipGone());
}

// The program as main starts it, with the reminder engine and its window, on the day the demo file's
// dentist appointment is due for its reminder.
class RemindersAtStartTest : public ProgramWindowTest
{
protected:
    RemindersAtStartTest() { StartReminderModule(); }
    ~RemindersAtStartTest() override { StopReminderModule(); }

    static bool BecomesActive(QWidget* window)
    {
        return QTest::qWaitFor(
            [window] { return QApplication::activeWindow() == window; }, int(kStepBound.count()));
    }
    static TReminderForm* RemindersWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TReminderForm*>(widget))
                return form;
        return nullptr;
    }
    // Saves an event that reminds of itself now.
    void SaveDueEvent(const QString& subject) const
    {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(subject);
        event->SetStartTime(TDateUtils::FromQDateTime(clock_.Now().addSecs(10 * 60)));
        event->SetEndTime(TDateUtils::FromQDateTime(clock_.Now().addSecs(40 * 60)));
        event->SetRemindType(rmtBeforeStart);
        event->SetRemindBeforeMinutes(15);
        event->Save();
    }

    SettableClock clock_ {QDateTime(QDate(2026, 12, 17), QTime(15, 0))};
};

TEST_F(RemindersAtStartTest, DueRemindersComeInFrontOfTheMainWindowWithTheFocus)
{
    Start(true, [](TMainForm& window) { CreateReminderWindow(&window); });
    TReminderForm* reminders = RemindersWindow();
    ASSERT_NE(reminders, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([reminders] { return reminders->isVisible(); }, int(kStepBound.count())));
    EXPECT_EQ(reminders->EntryCount(), 1);
    EXPECT_TRUE(BecomesActive(reminders));
    EXPECT_TRUE(window_->isVisible());

    // The user goes back to the main window, the reminders behind it, and another reminder falls due: it
    // comes forward again with the focus, as no editor or dialog is typed in.
    QApplication::setActiveWindow(window_.get());
    ASSERT_EQ(QApplication::activeWindow(), window_.get());
    SaveDueEvent(QStringLiteral("Call the garage"));
    TReminder::GetInstance()->Scan();
    EXPECT_EQ(reminders->EntryCount(), 2);
    EXPECT_TRUE(reminders->isVisible());
    EXPECT_TRUE(BecomesActive(reminders));
}

// File > Backup and File > Restore open the data file again while their windows are up: the entries due
// come back while the box that tells the result is open and show below it, never on top, without taking
// the focus; they take it once the last of the windows has closed.
TEST_F(RemindersAtStartTest, DueRemindersComeInFrontOnceTheBackupsAndRestoresWindowsClose)
{
    const TModalFormMonitor modalWindows;
    Start(true, [](TMainForm& window) { CreateReminderWindow(&window); });
    TReminderForm* reminders = RemindersWindow();
    ASSERT_TRUE(BecomesActive(reminders));

    bool announcedUnderTheBox = false;
    bool shownBelowTheBox = false;
    bool keptOutOfTheFocus = false;
    // The box stays up, as the user's does, until the entries are back.
    const TqrPrompter::THandlerScope boxes([&](const TqrPrompt& prompt) {
        if (prompt.kind != TqrPromptKind::Information)
            return TqrAnswer::Yes;
        QDialog box(prompt.owner);
        box.setModal(true);
        QTimer::singleShot(0, &box, [&] {
            announcedUnderTheBox = QTest::qWaitFor(
                [reminders] { return reminders->EntryCount() == 1; }, int(kStepBound.count()));
            shownBelowTheBox
                = reminders->isVisible() && !reminders->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            keptOutOfTheFocus = QApplication::activeWindow() != reminders;
            box.accept();
        });
        box.exec();
        return TqrAnswer::Ok;
    });
    // The restore takes the newest backup, the one the backup before it made.
    for (const char* command : {"actFileBackup", "actFileRestore"}) {
        SCOPED_TRACE(command);
        QApplication::setActiveWindow(window_.get());
        announcedUnderTheBox = shownBelowTheBox = keptOutOfTheFocus = false;
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        window_->Actions().Action(QString::fromLatin1(command))->trigger();
        EXPECT_TRUE(announcedUnderTheBox);
        EXPECT_TRUE(shownBelowTheBox);
        EXPECT_TRUE(keptOutOfTheFocus);
        EXPECT_TRUE(BecomesActive(reminders));
        EXPECT_TRUE(reminders->isVisible());
        EXPECT_FALSE(reminders->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
}

TEST_F(ProgramWindowsTest, ABadImportRuleIsToldOverTheMainWindowAndTheWizardFollows)
{
    ClickPanel(QStringLiteral("pnlContact"));
    const QString rules = TAppInfo::GetCustomImportRuleFolder() + QStringLiteral("Contact.ini");
    TFileUtils::SaveTextFile(rules, QStringLiteral("[RegExprRule]\nEmail=(unclosed\n"));
    QStringList warnings;
    QWidget* owner = nullptr;
    bool ownerShown = false;
    bool wizardShownMeanwhile = false;
    const TqrPrompter::THandlerScope warning([&](const TqrPrompt& prompt) {
        warnings.append(prompt.text);
        owner = prompt.owner;
        ownerShown = owner != nullptr && owner->isVisible();
        for (QWidget* window : QApplication::topLevelWidgets())
            wizardShownMeanwhile |= qobject_cast<TImportForm*>(window) != nullptr && window->isVisible();
        return TqrAnswer::Ok;
    });
    bool wizardFollowed = false;
    QTimer::singleShot(0, [&wizardFollowed] {
        auto* wizard = qobject_cast<TImportForm*>(QApplication::activeModalWidget());
        wizardFollowed = wizard != nullptr && wizard->isVisible();
        if (wizard)
            wizard->btnCancel->click();
    });

    Trigger("actToolsImport");

    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(rules)) << warnings[0].toStdString();
    EXPECT_EQ(owner, window_.get()) << "the box opens over the window the user sees";
    EXPECT_TRUE(ownerShown);
    EXPECT_FALSE(wizardShownMeanwhile);
    EXPECT_TRUE(wizardFollowed);
}

} // namespace
} // namespace morvallin::test
