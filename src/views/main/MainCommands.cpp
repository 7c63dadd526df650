/*
 * Connects the main window's actions to the code that carries them out. BindMainCommands first
 * installs the runner for commands that other modules registered, then binds the window's own
 * actions group by group and ends with those of the record list. Binding only stores lambdas; they
 * ask for the current page, type and settings when they run, so a page switch needs no new
 * binding. The lambdas keep references to the window, its action list and its file manager, and
 * may therefore run only while these exist.
 */
#include "main/MainCommands.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "KoMultiLang.h"
#include "Local.h"
#include "NavBar.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/ActionVisibility.h"
#include "main/HelpManager.h"
#include "main/InfoLinks.h"
#include "main/MainActions.h"
#include "main/MainFormTray.h"
#include "main/MainFrm.h"
#include "main/MainMenus.h"
#include "main/WorkPageBaseFrm.h"
#include "records/InfoClass.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace
{

// Runs a module's command with what the main window adds around it.
void RunModuleCommand(TMainForm& window, const QString& name)
{
    // Find returns a copy, so the command stays alive while it runs even if its registration is
    // taken back meanwhile. An empty one means that nothing is registered under the name.
    const TMainCommands::TCommand command = TMainCommands::Find(name);
    if (!command)
        return;
    // Backup and restore close the file: unsaved work of the page and the editors is asked about first.
    if ((name == QLatin1String("actFileBackup") || name == QLatin1String("actFileRestore"))
        && !window.CanChangeFile())
        return;
    // The name is tested first, so the question appears for this one command alone, and a refusal
    // ends here before the command runs.
    if (name == QLatin1String("actToolsEmptyAllDeletedInfos")
        && !TMsgBoxUtils::AskYesNo(TKoRSStore::GetInstance()->GetEmptyRecycleBinPrompt(), 2, &window))
        return;
    // The page is fetched after the command has run, so when the command itself switched pages,
    // the new one is reloaded. GetWorkPage answers with an empty page when none is shown, so the
    // result needs no null check.
    if (command(window))
        window.GetWorkPage()->Reload();
}

// Gives an empty name when there is no file object or its file is closed; the recent-files menu is
// built with it.
QString OpenFileName()
{
    const TKoDBFileBase* file = TKoDBFileBase::GetInstance(false);
    return file != nullptr && file->IsOpen() ? file->FileName() : QString();
}

void ShowHelpOfPage(TMainForm& window)
{
    // GetCurrentWorkPage sets both values itself. Where the active panel has no navigator they
    // stay wpkToday and NullInteger, and the topic is looked up for these.
    TWorkPageKind kind = wpkToday;
    int infoTypeID = NullInteger;
    window.GetCurrentWorkPage(kind, infoTypeID);
    THelpManager::ShowHelp(THelpManager::GetHelpTopic(kind, infoTypeID), &window);
}

// Works as a switch. On the search page, with a record list shown, it goes back to the list of the
// navigator's type; from elsewhere it opens the search for the type now in use.
void ToggleSearchPage(TMainForm& window)
{
    TWorkPageKind kind = wpkToday;
    int infoTypeID = NullInteger;
    window.GetCurrentWorkPage(kind, infoTypeID);
    if (kind == wpkAdvancedFind && window.InfoViewPage() != nullptr) {
        window.ShowWorkPage(wpkInfo, infoTypeID);
        return;
    }
    // Clicking the search panel copies this text in PanelChanged, but that handler is detached
    // while ShowWorkPage switches panels, so the text is handed over here, before the page is
    // made.
    window.SetInitialFindText(window.LocateOrFilterText());
    window.ShowWorkPage(wpkAdvancedFind, window.GetCurrentInfoTypeID());
}

void BindFileCommands(TMainForm& window, TMainActions& actions)
{
    TKoDBFileMgr& files = window.FileManager();
    actions.Bind(QStringLiteral("actFileNew"), [&files] { files.New(QString()); });
    actions.Bind(QStringLiteral("actFileOpen"), [&files] { files.OpenFile(QString()); });
    actions.Bind(QStringLiteral("actFileSaveAs"), [&files] { files.SaveAs(); });
    actions.Bind(QStringLiteral("actFileSaveAsMorvallinPIMFile"), [&files] { files.SaveCopyAs(); });
    actions.Bind(QStringLiteral("actFilePassword"), [&files] { files.ChangePassword(); });
    actions.Bind(QStringLiteral("actFileExit"), [&window] { window.Exit(); });
    TMainMenus& menus = window.Menus();
    // Runs each time one of the two menus below is about to open, so the list and the name of the
    // open file are current. The captured references lead to objects the window holds, not to
    // locals of this function, so they stay valid after it returns.
    const auto buildRecentFiles = [&window, &menus, &files] {
        menus.BuildRecentFiles(window.GetRecentFiles(), OpenFileName(),
            [&files](const QString& fileName) { files.OpenFile(fileName); });
    };
    for (const char* menu : {"siFile", "pmRecentFilesToolbar"})
        QObject::connect(
            menus.Menu(QString::fromLatin1(menu)), &QMenu::aboutToShow, &window, buildRecentFiles);
}

void BindEditCommands(TMainForm& window, TMainActions& actions)
{
    // The row's command is copied into the lambda, which then no longer depends on the table. The
    // shortcut is read from the action at run time, so a changed key is followed.
    for (const TMainEditAction& edit : MainEditActions()) {
        const QAction* action = actions.Action(QLatin1String(edit.Name));
        actions.Bind(QLatin1String(edit.Name), [&window, action, command = edit.Command] {
            // An edit with its own command on the key (the rich-text pane's Copy) runs that.
            if (QAction* own = window.Visibility().FocusedEditCommand(action->shortcut()))
                own->trigger();
            else
                RunPageEditCommand(*window.GetWorkPage(), command);
        });
    }
    actions.Bind(QStringLiteral("actEditFind"), [&window] { window.GetWorkPage()->Find(); });
}

void BindViewCommands(TMainForm& window, TMainActions& actions)
{
    // The setting is flipped first and the toolbar then follows what the settings answer, so the
    // two cannot drift apart. InitializeControls applies the same setting at the next start.
    actions.Bind(QStringLiteral("actViewToolbar"), [&window] {
        TOptions* options = TOptions::GetInstance();
        options->SetShowToolbar(!options->GetShowToolbar());
        window.Menus().Toolbar()->setVisible(options->GetShowToolbar());
    });
    actions.Bind(QStringLiteral("actViewStatusBar"), [&window] {
        TOptions* options = TOptions::GetInstance();
        options->SetShowStatusBar(!options->GetShowStatusBar());
        window.statusBar()->setVisible(options->GetShowStatusBar());
    });
    actions.Bind(QStringLiteral("actViewMinimize"), [&window] { window.Tray().Minimize(); });
    actions.Bind(QStringLiteral("actViewRestore"), [&window] { window.Tray().Restore(); });
    // The option is changed and saved before listeners are notified, so they read the new value.
    // The check mark is set from the option instead of being flipped, which keeps it right
    // whatever the click did to it.
    actions.Bind(QStringLiteral("actViewPasswordHidePassword"), [&actions] {
        TFileOptions* fileOptions = TFileOptions::GetInstance();
        TGeneralFileOptions& general = fileOptions->GetGeneralOptions();
        general.HidePasswordInView = !general.HidePasswordInView;
        fileOptions->Save();
        actions.Action(QStringLiteral("actViewPasswordHidePassword"))->setChecked(general.HidePasswordInView);
        TOptionsNotificationMgr::GetInstance()->Notify(ocfPasswordDisplay);
    });
}

void BindOtherCommands(TMainForm& window, TMainActions& actions)
{
    actions.Bind(QStringLiteral("actToolsAdvancedFind"), [&window] { ToggleSearchPage(window); });
    // Three cases, tried in order: a record list inserts through its own action, a calendar page
    // runs its module's command, and another page creates a record of the window's current class.
    // On the Today page that is an event. Without a current class nothing happens.
    actions.Bind(QStringLiteral("actActionNewInfo"), [&window, &actions] {
        if (window.InfoViewPage() != nullptr)
            actions.Action(QStringLiteral("actActionInfoInsert"))->trigger();
        else if (window.GetWorkPage() != nullptr && window.GetWorkPage()->IsCalendarPage())
            // The calendar's own New Event starts at the selected day and time.
            RunModuleCommand(window, QStringLiteral("actCalendarViewActionNewEvent"));
        else if (const TInfoClass* infoClass = window.GetCurrentInfoClass())
            window.NewRecordOfClass(infoClass->ClassName());
    });
    // The position stays between 0 and the number of panels, the range InitializeControls accepts.
    // With twelve panels, 11 becomes 12 and 12 stays 12; downwards, 0 stays 0.
    TNavBar* bar = window.NavBar();
    actions.Bind(QStringLiteral("actNavBarShowMoreButtons"), [bar] {
        bar->SetSplitterPosition(std::min<int>(bar->SplitterPosition() + 1, bar->Panels().size()));
    });
    actions.Bind(QStringLiteral("actNavBarShowFewerButtons"),
        [bar] { bar->SetSplitterPosition(std::max(bar->SplitterPosition() - 1, 0)); });
    actions.Bind(QStringLiteral("actHelpContents"), [&window] { ShowHelpOfPage(window); });
    actions.Bind(QStringLiteral("actHelpVisitSoftwareWebsite"),
        [] { TInfoLinks::VisitWebPage(TLocal::GetInstance()->GetProductWebsiteURL()); });
    actions.Bind(QStringLiteral("actHelpVisitCompanyWebsite"),
        [] { TInfoLinks::VisitWebPage(TLocal::GetInstance()->GetCompanyWebsiteURL()); });
    actions.Bind(QStringLiteral("actHelpSendEmailToAuthor"),
        [] { TInfoLinks::SendEmail(TLocal::GetInstance()->GetSupportEmail()); });
}

} // namespace

// TMainForm::CreateMenus calls this once the actions, the bar and the menus exist, because the
// bindings fetch them at once.
void BindMainCommands(TMainForm& window)
{
    TMainActions& actions = window.Actions();
    actions.SetModuleCommandRunner([&window](const QString& name) { RunModuleCommand(window, name); });
    BindFileCommands(window, actions);
    BindEditCommands(window, actions);
    BindViewCommands(window, actions);
    BindOtherCommands(window, actions);
    BindListCommands(window);
}
