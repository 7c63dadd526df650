#include "services/ServicesModule.h"

#include "AppFolders.h"
#include "KoCurrentDBFile.h"
#include "KoDBFileBase.h"
#include "Local.h"
#include "Options.h"
#include "forms/qrUIUtils.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "main/ProgramModules.h"
#include "qrClasses.h"
#include "reminders/Reminder.h"
#include "services/AboutFrm.h"
#include "services/BackupFrm.h"
#include "services/KoNewsListener.h"
#include "services/KoTips.h"
#include "services/RestoreFrm.h"
#include "services/qrAppUsedInfo.h"
#include "services/qrCheckForSoftUpdates.h"
#include "services/qrHasNewSoftVersionPromptFrm.h"
#include "services/qrNewsManager.h"
#include "services/qrPasswordGeneratorFrm.h"
#include "services/qrTipOfTheDayFrm.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

namespace
{

// Uses of the program are counted here as well as in the news folder.
constexpr int kServicesMaxUsedTimes = 3;

// Starts the news worker once a data file has opened. After the start-up open of a start with the main
// window, once the window has shown its start page, tells of the records the last end from outside could
// not save, then shows the tips.
class TServicesFileListener : public TNoRefInterfacedObject, public IDBFileListener
{
public:
    void FileOpened(TKoDBFileBase*) override
    {
        const bool greet = !greeted_ && IsStartupOpenOfShownWindow();
        greeted_ = greeted_ || greet;
        QTimer::singleShot(0, qApp, [greet] {
            if (TqrNewsCenter* center = TqrNewsCenter::GetInstance(false))
                center->Start();
            if (greet) {
                TellRecordsNotSaved();
                ShowTipsAtStartup();
            }
        });
    }
    void FileClosing(TKoDBFileBase*) override { }
    TNoRefInterfacedObject* GetObject() override { return this; }

private:
    // A start with the desktop session shows no window, and so no tip either.
    static bool IsStartupOpenOfShownWindow()
    {
        const auto* window = qobject_cast<const TMainForm*>(TUIUtils::MainForm());
        return window != nullptr && window->IsFirstShowPending();
    }
    // After the Reminders window of the reminders due at the start, however long their reading takes: the tip
    // comes last, in front of the others and with the keys, and the Reminders window, larger, stays in sight
    // behind it. Queued, so that a Reminders window coming forward as the box before the tip closes has done
    // so.
    static void ShowTipsAtStartup()
    {
        TOptions& options = *TOptions::GetInstance();
        // A language without a tip file would greet the user with an empty window.
        if (!options.GetShowTipsAtStartup() || TKoTips::LoadTips().isEmpty())
            return;
        const auto showTip = [] {
            QTimer::singleShot(0, qApp, [] {
                if (TUIUtils::MainForm() != nullptr && !TUIUtils::IsEndingFromOutside())
                    TTipOfTheDayForm::Execute(
                        *TOptions::GetInstance(), TUIUtils::MainForm(), &TKoTips::LoadTips);
            });
        };
        TReminder* reminder = TReminder::GetInstance(false);
        if (reminder != nullptr && !reminder->HasAnnouncedDueAtLoad())
            QObject::connect(
                reminder, &TReminder::DueAtLoadAnnounced, qApp, showTip, Qt::SingleShotConnection);
        else
            showTip();
    }

    bool greeted_ = false;
};

void RecordProgramUse()
{
    try {
        TqrAppUsedInfo::RecordUse(
            TqrNewsUtils::GetNewsIniFileName(TqrNewsUtils::GetNewsFolder()), kServicesMaxUsedTimes);
        const QString adFolder = TAppFolders::GetConfigFolder() + QStringLiteral("Ad/");
        QDir().mkpath(adFolder);
        TqrAppUsedInfo::RecordUse(adFolder + QStringLiteral("Ad.ini"), kServicesMaxUsedTimes);
    } catch (const Exception&) {
        // A counter that cannot be written only delays the news.
    }
}

} // namespace

void RegisterServicesCommands()
{
    TMainCommands::Register(QStringLiteral("actFileBackup"), [](TMainForm& window) {
        TBackupForm::Execute(window.FileManager(), &window);
        return false;
    });
    TMainCommands::Register(QStringLiteral("actFileRestore"), [](TMainForm& window) {
        TRestoreForm::Execute(window.FileManager(), &window);
        return false;
    });
    TMainCommands::Register(QStringLiteral("actHelpAbout"), [](TMainForm& window) {
        TAboutForm::Execute(&window);
        return false;
    });
    TMainCommands::Register(QStringLiteral("actHelpTipOfTheDay"), [](TMainForm& window) {
        TTipOfTheDayForm::Execute(*TOptions::GetInstance(), &window, &TKoTips::LoadTips);
        return false;
    });
    TMainCommands::Register(QStringLiteral("actToolsPasswordGenerator"), [](TMainForm& window) {
        TOptions& options = *TOptions::GetInstance();
        TPasswordGeneratorOptions generator = options.GetPasswordGeneratorOptions();
        TqrPasswordGeneratorForm::Execute(generator, &window);
        options.SetPasswordGeneratorOptions(generator);
        return false;
    });
    // The language cannot change while the program runs, so an address missing now stays missing.
    if (!TLocal::GetInstance()->GetLatestVerInfoFileURL().isEmpty())
        TMainCommands::Register(QStringLiteral("actHelpCheckForSoftUpdates"), [](TMainForm& window) {
            if (THasNewSoftVersionPromptForm* open = THasNewSoftVersionPromptForm::Instance()) {
                TUIUtils::ShowForm(open);
                TUIUtils::BringToFrontWithOwners(open);
            } else {
                TCheckForSoftUpdates::CheckNow(TLocal::GetInstance()->GetLatestVerInfoFileURL(), &window);
            }
            return false;
        });
}

void RegisterServicesModule()
{
    RegisterServicesCommands();
    RecordProgramUse();
    TqrNewsCenter::GetInstance()->SetListener(std::make_unique<TKoNewsListener>());
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { TqrNewsCenter::FreeInstance(); });
    static TServicesFileListener fileListener;
    TKoDBFileBase::AddListener(&fileListener);
}
