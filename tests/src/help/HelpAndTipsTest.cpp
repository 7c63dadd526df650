/*
 * Tests the tips shown at start and the help pages that F1, the menu and the toolbar open. The
 * help tests start the main window without tips and put a recorder in the place of the desktop's
 * launcher, so a page counts as opened when its address arrives there. Tables pair each panel,
 * record type or dialog with the page it should bring up. The last part covers a desktop that
 * refuses, help entries that must not be followed, and dialogs without a topic of their own.
 */
#include "KoDBFileBase.h"
#include "Options.h"
#include "ProgramWindowFixture.h"
#include "Screenshot.h"
#include "ShellLauncher.h"
#include "WaitBounds.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "qrMultiLang.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"
#include "services/KoTips.h"
#include "services/qrTipOfTheDayFrm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace morvallin::test
{
namespace
{

// Defined first, so that they run first: the program shows the tips only when the first data file of a
// start with the main window opens.
using TipsAtFirstStartTest = ProgramWindowTest;

// The start with the desktop session ("/startup") stays in the tray, without a window and without a tip.
TEST_F(TipsAtFirstStartTest, AStartWithTheDesktopSessionShowsNoTip)
{
    TMainForm& window = Start(false);
    window.HiddenStart();
    // A start that had failed to open the file would show no tip either, so the checks below mean
    // something only with the file open.
    ASSERT_TRUE(TKoDBFileBase::GetInstance()->IsOpen());
    // The tips would follow the open in the event loop.
    QTest::qWait(100);
    EXPECT_EQ(TTipOfTheDayForm::Instance(), nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(window.GetWorkPage(), nullptr);
}

TEST_F(TipsAtFirstStartTest, TheFirstStartShowsTheFirstTipAndTheButtonsStepThroughAll)
{
    const QStringList tips = TKoTips::LoadTips();
    ASSERT_GE(tips.size(), 20);
    // A set drops duplicates, so equal sizes mean that every tip is different. The stepping test
    // below relies on that: with two equal tips, a button that did nothing could go unnoticed.
    EXPECT_EQ(QSet<QString>(tips.begin(), tips.end()).size(), tips.size()) << "a tip twice";

    Start();
    // The window appears from the event loop some time after Start returns, so the test has to
    // wait for it.
    ASSERT_TRUE(QTest::qWaitFor([] { return TTipOfTheDayForm::Instance() != nullptr; }));
    TTipOfTheDayForm* form = TTipOfTheDayForm::Instance();
    EXPECT_EQ(form->memTip->toPlainText(), tips[0]);
    EXPECT_TRUE(form->btnNext->isEnabled());
    EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("help/tip-of-the-day.png")));
    // Starts at 1, because the first tip is already on show. A mismatch stops the test at once, as
    // all later steps would be off too.
    for (int i = 1; i < tips.size(); ++i) {
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
        ASSERT_EQ(form->memTip->toPlainText(), tips[i]) << i;
    }
    // One more step from the last tip wraps to the first, and one step back from there wraps to
    // the last.
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->memTip->toPlainText(), tips[0]);
    QTest::mouseClick(form->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(form->memTip->toPlainText(), tips.last());
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    // The form may go only after the click has returned, so the test waits until no instance is
    // left.
    EXPECT_TRUE(QTest::qWaitFor([] { return TTipOfTheDayForm::Instance() == nullptr; }));
}

// F1 over the program's windows, with the desktop's browser replaced by a recorder.
class HelpKeyTest : public ProgramWindowTest
{
protected:
    void SetUp() override
    {
        // Set before Start, because the tips are decided on when the file opens; a tip window
        // would get in the way of the focus and the key presses.
        TOptions::GetInstance()->SetShowTipsAtStartup(false);
        Start();
        Activate(window_.get());
    }

    static void Activate(QWidget* window)
    {
        // F1 acts as a shortcut of the active window, so a window has to be made active before the
        // key is sent to it.
        QApplication::setActiveWindow(window);
        window->activateWindow();
    }
    // The page of the help the desktop was asked to open last; empty when none.
    QString OpenedPage() const
    {
        if (desktop_.openedUrls.empty())
            return {};
        const QUrl& url = desktop_.openedUrls.back();
        // The help must come from a file on disk. This check does not stop the test, so the page
        // name is still compared by the caller.
        EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
        return QFileInfo(url.toLocalFile()).fileName();
    }
    QString PressF1(QWidget* window)
    {
        // Forgets earlier pages, so that a press that opens nothing gives an empty name and not
        // the page of the press before.
        desktop_.openedUrls.clear();
        Activate(window);
        // The key goes to the widget with the focus, as a real one would, or to the window itself
        // when nothing in it has the focus.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_F1);
        return OpenedPage();
    }
    static int InfoTypeID(const char* className)
    {
        // The result of the search is used without a check, so the name must be that of a
        // registered record type.
        return TInfoTypeMgr::GetInstance()->FindByClassName(QLatin1String(className))->GetID();
    }

    RecordingShellLauncher desktop_;
};

TEST_F(HelpKeyTest, F1OnEveryPageOpensItsTopic)
{
    const struct {
        const char* panel;
        const char* page;
    } panels[] = {
        {"pnlToday", "today.html"},
        {"pnlCalendars", "calendar.html"},
        {"pnlContact", "contacts.html"},
        {"pnlEvent", "events.html"},
        {"pnlTask", "tasks.html"},
        {"pnlDiary", "diary.html"},
        {"pnlNote", "notes.html"},
        {"pnlStickyNote", "desktop-notes.html"},
        {"pnlPassword", "passwords.html"},
        {"pnlFavorite", "favorite-urls.html"},
        {"pnlAdvancedFind", "search.html"},
        {"pnlRecycleBin", "recycle-bin.html"},
    };
    // One window serves all rows, so each press also shows that the topic follows the page now on
    // view and not the one before.
    for (const auto& row : panels) {
        ClickPanel(QString::fromLatin1(row.panel));
        EXPECT_EQ(PressF1(window_.get()), row.page) << row.panel;
    }
    // The other record types of the Password Manager panel, reached from the Go menu.
    const struct {
        const char* className;
        const char* page;
    } passwordTypes[] = {
        {"TSoftRegCode", "registration-codes.html"},
        {"TEmailAccount", "email-accounts.html"},
        {"TFTPAccount", "ftp-accounts.html"},
    };
    for (const auto& row : passwordTypes) {
        // These types have no panel button of their own, so the page is opened directly by the ID
        // of its record type.
        window_->ShowWorkPage(wpkInfo, InfoTypeID(row.className));
        EXPECT_EQ(PressF1(window_.get()), row.page) << row.className;
    }
}

TEST_F(HelpKeyTest, HelpInTheMenuAndOnTheToolbarOpensTheTopicOfThePage)
{
    // A page with a topic of its own is chosen, so a command that always opened the contents page
    // would fail here.
    ClickPanel(QStringLiteral("pnlContact"));
    auto* help = window_->findChild<QAction*>(QStringLiteral("actHelpContents"));
    ASSERT_NE(help, nullptr);
    auto* menu = window_->menuBar()->findChild<QMenu*>(QStringLiteral("siHelp"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(help));
    menu->popup(window_->mapToGlobal(QPoint(10, 10)));
    // The position of the entry is reliable only once the menu has been laid out and shown, so the
    // click waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(help).center());
    EXPECT_EQ(OpenedPage(), "contacts.html");

    // The toolbar is expected to open the same page as the menu, so the first result has to be
    // cleared or the second check would pass without a click.
    desktop_.openedUrls.clear();
    auto* toolbar = window_->findChild<QToolBar*>(QStringLiteral("tbToolbar"));
    ASSERT_NE(toolbar, nullptr);
    QWidget* button = toolbar->widgetForAction(help);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(OpenedPage(), "contacts.html");
}

TEST_F(HelpKeyTest, F1InEveryEditorOpensTheTopicOfItsRecordType)
{
    const struct {
        const char* className;
        const char* page;
    } editors[] = {
        {"TContact", "contacts.html"},
        {"TEvent", "events.html"},
        {"TTask", "tasks.html"},
        {"TDiary", "diary.html"},
        {"TNote", "notes.html"},
        {"TStickyNote", "desktop-notes.html"},
        {"TPassword", "passwords.html"},
        {"TSoftRegCode", "registration-codes.html"},
        {"TEmailAccount", "email-accounts.html"},
        {"TFTPAccount", "ftp-accounts.html"},
        {"TFavoriteURL", "favorite-urls.html"},
    };
    for (const auto& row : editors) {
        const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(InfoTypeID(row.className));
        ASSERT_NE(infoClass, nullptr) << row.className;
        TEditInfoBaseForm* editor = TEditInfoBaseForm::NewRecord(window_.get(), *infoClass, NullInteger);
        ASSERT_NE(editor, nullptr) << row.className;
        // Help is the toolbar's button before Close, with F1; the menu bar has no Help menu whose letter
        // would take Alt+H from the editor's fields.
        const QList<QAction*> buttons = editor->tbMain->actions();
        // indexOf gives -1 when the action is not on the toolbar, which the next line rejects
        // before the position is used.
        const qsizetype help = buttons.indexOf(editor->actHelpContents);
        ASSERT_GE(help, 0) << row.className;
        // value returns null for a position past the end, so a Help button in the last place fails
        // the comparison without reading outside the list.
        EXPECT_EQ(buttons.value(help + 1), editor->actFileClose) << row.className;
        EXPECT_EQ(editor->actHelpContents->shortcut(), QKeySequence(Qt::Key_F1));
        for (const QAction* menu : editor->tbMainMenu->actions())
            EXPECT_NE(menu->text(), "&Help") << row.className;

        EXPECT_EQ(PressF1(editor), row.page) << row.className;
        editor->close();
        // Lets the closing of this editor be handled before the next one opens and takes the
        // focus.
        QCoreApplication::processEvents();
    }
}

TEST_F(HelpKeyTest, WhenTheDesktopCannotOpenTheHelpF1SaysSo)
{
    // The recorder now reports failure to the caller, as a desktop without a suitable browser
    // would.
    desktop_.accept = false;
    TqrPrompter::TScript prompts;
    // Supplies the answer to the one prompt expected, so that the key press does not wait for a
    // user.
    prompts.NextAnswer(TqrAnswer::Ok);
    PressF1(window_.get());
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].kind, TqrPromptKind::Warning);
    EXPECT_TRUE(prompts.Asked()[0].text.contains(QStringLiteral("Help/MorvallinPIM.html")))
        << prompts.Asked()[0].text.toStdString();
}

TEST_F(HelpKeyTest, F1OpensOnlyHtmlPagesInsideTheHelpFolder)
{
    // A language folder of the user's, whose help names a script, a desktop entry, a link to a file
    // outside the help and a page outside it.
    TempDir languages;
    // The temporary folder takes the place of the language folder, with the help two levels down.
    // The entry "../../outside.html" therefore leads to a page that exists, and so do the other
    // refused entries; none of them can be turned down merely because its file is absent.
    const QDir help(languages.file(QStringLiteral("English/Help")));
    ASSERT_TRUE(help.mkpath(QStringLiteral(".")));
    writeFileBytes(help.filePath(QStringLiteral("MorvallinPIM.html")), "<html>contents</html>");
    writeFileBytes(help.filePath(QStringLiteral("today.sh")), "#!/bin/sh\n");
    writeFileBytes(help.filePath(QStringLiteral("notes.desktop")), "[Desktop Entry]\nType=Application\n");
    writeFileBytes(languages.file(QStringLiteral("outside.html")), "<html>not help</html>");
    writeFileBytes(languages.file(QStringLiteral("secret.txt")), "not help");
    // The link has an accepted file ending and lies in the help folder, but its target is outside.
    // It is refused only if the link is followed before the place is checked.
    ASSERT_TRUE(QFile::link(
        languages.file(QStringLiteral("secret.txt")), help.filePath(QStringLiteral("contacts.html"))));
    writeFileBytes(help.filePath(QStringLiteral("calendar.html")), "<html>calendar</html>");
    writeFileBytes(help.filePath(QStringLiteral("HelpInfo.ini")),
        "[General]\nTodayView=today.sh\nNoteView=notes.desktop\nContactView=contacts.html\n"
        "EventView=../../outside.html\nCalendarView=calendar.html\n");
    TqrMultiLang::GetInstance()->SetLanguageFolder(languages.path());
    // The setting outlives the test, so it is put back on every way out, also when an ASSERT
    // returns early.
    const auto restore = qScopeGuard([] { TqrMultiLang::GetInstance()->SetLanguageFolder(QString()); });

    // The refused entries fall back to the contents page. The calendar's entry is a proper one and
    // shows that the list is being read at all.
    const struct {
        const char* panel;
        const char* page;
    } panels[] = {
        {"pnlToday", "MorvallinPIM.html"},
        {"pnlNote", "MorvallinPIM.html"},
        {"pnlContact", "MorvallinPIM.html"},
        {"pnlEvent", "MorvallinPIM.html"},
        {"pnlCalendars", "calendar.html"},
    };
    for (const auto& row : panels) {
        ClickPanel(QString::fromLatin1(row.panel));
        EXPECT_EQ(PressF1(window_.get()), row.page) << row.panel;
        // Exactly one request may reach the desktop: a refused page must not be tried first and
        // then followed by the contents.
        ASSERT_EQ(desktop_.openedUrls.size(), 1u) << row.panel;
        EXPECT_EQ(QFileInfo(desktop_.openedUrls.back().toLocalFile()).path(), help.path()) << row.panel;
    }
}

// Opens the dialog of a command of the main window, presses F1 in it and closes it; the page opened.
QString F1InDialogOf(
    TMainForm& window, const char* actionName, const char* dialogName, RecordingShellLauncher& desktop)
{
    desktop.openedUrls.clear();
    bool pressed = false;
    const QString name = QLatin1String(dialogName);
    QTimer poll;
    // A dialog may run its own event loop, and trigger then does not return until it is closed.
    // The timer still fires inside that loop, finds the dialog by its object name, presses F1 and
    // closes it, so it has to be running before the command is triggered.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // The flag limits this to one press, even if the timer fires again or another window
            // has the same name.
            if (pressed || top->objectName() != name || !top->isVisible())
                continue;
            pressed = true;
            QApplication::setActiveWindow(top);
            QTest::keyClick(top->focusWidget() ? top->focusWidget() : top, Qt::Key_F1);
            top->close();
        }
    });
    poll.start(20);
    window.findChild<QAction*>(QLatin1String(actionName))->trigger();
    // A dialog that does not block lets trigger return before the timer has found it, so the wait
    // covers that case. For a blocking one the flag is already set and the wait ends at once.
    EXPECT_TRUE(QTest::qWaitFor([&pressed] { return pressed; }, int(kStepBound.count())))
        << dialogName << " not shown";
    poll.stop();
    return desktop.openedUrls.empty() ? QString()
                                      : QFileInfo(desktop.openedUrls.back().toLocalFile()).fileName();
}

TEST_F(HelpKeyTest, F1InADialogOpensItsTopicOrElseTheContents)
{
    ClickPanel(QStringLiteral("pnlContact"));
    const struct {
        const char* action;
        const char* dialog;
        const char* page;
    } dialogs[] = {
        {"actToolsOptions", "OptionsForm", "options.html"},
        {"actFileBackup", "BackupForm", "backup.html"},
        {"actFileRestore", "RestoreForm", "restore.html"},
        {"actFilePassword", "ChangePasswordForm", "file-password.html"},
        {"actToolsImport", "ImportForm", "import.html"},
        {"actToolsExport", "ExportForm", "export-print.html"},
        {"actToolsImportHolidays", "ImportHolidaysForm", "import-holidays.html"},
        {"actToolsPasswordGenerator", "qrPasswordGeneratorForm", "password-generator.html"},
        {"actHelpTipOfTheDay", "TipOfTheDayForm", "tips.html"},
        {"actHelpAbout", "AboutForm", "tips.html"},
    };
    for (const auto& row : dialogs) {
        EXPECT_EQ(F1InDialogOf(*window_, row.action, row.dialog, desktop_), row.page) << row.dialog;
        // The closed dialog was the active window, so the main window is made active again before
        // the next command.
        Activate(window_.get());
    }

    // The name of this dialog belongs to no topic. The contact page is still behind it, so the
    // contents page as a result shows that F1 does not fall back to the topic of the main window.
    QDialog unlisted(window_.get());
    unlisted.setObjectName(QStringLiteral("UnlistedForm"));
    unlisted.show();
    EXPECT_EQ(PressF1(&unlisted), "MorvallinPIM.html");
}

} // namespace
} // namespace morvallin::test
