/*
 * Fills two pages of the Options dialog from stored settings and from the desktop system, and
 * writes the user's changes back. Load puts the current state into the controls and keeps a copy
 * of part of it in members; Save compares the controls with that copy, or with the live options,
 * and acts only on differences. Load therefore has to run before Save, because until then the
 * members hold plain defaults. The general page writes to TFileOptions and TOptions and answers
 * with ocfGeneral after a change, while the portable page works through TShellUtils and answers 0.
 */
#include "options/GeneralOptionsFram.h"

#include "AppInfo.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "KoUtils.h"
#include "Options.h"
#include "dialogs/qrDialogs.h"
#include "forms/qrUIUtils.h"
#include "main/WorkPageShower.h"
#include "qrShellUtils.h"
#include "qrVersionInfo.h"
#include "records/InfoTypeTable.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// The braced, upper-case GUID text of an entry's record type; empty for entries without one.
QString GeneralPageGuidText(const TWorkPageKindInfo& info)
{
    if (info.InfoClassName.isEmpty())
        return {};
    for (const TInfoTypeRow& row : TInfoTypeTable::Rows()) {
        if (info.InfoClassName.compare(QLatin1StringView(row.ClassName), Qt::CaseInsensitive) == 0)
            return row.GetGUID().toString(QUuid::WithBraces).toUpper();
    }
    // A class name that matches no row gives the same empty text as an entry without a class name,
    // so callers need no separate error case.
    return {};
}

// Ends a folder with exactly one added slash when it lacks one: "/home/a" becomes "/home/a/", and
// "/home/a/" stays as it is. An empty folder stays empty, since adding the slash would turn "no
// folder" into the root "/".
QString GeneralFolderWithSeparator(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// The parent owns the box in the Qt way, so callers keep a plain pointer and do not delete it.
QCheckBox* NewOptionsCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TGeneralOptionsFrame::TGeneralOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
    , lblWorkPageList(new QLabel(QStringLiteral("&Default view on startup:"), this))
    , cbWorkPageList(new QComboBox(this))
    , cbRunOnWindowsStartup(NewOptionsCheckBox(
          this, "cbRunOnWindowsStartup", QStringLiteral("&Run at desktop session startup")))
    , cbCheckForUpdatesAtStartup(NewOptionsCheckBox(
          this, "cbCheckForUpdatesAtStartup", QStringLiteral("Check for &updates at startup")))
    , cbMinimizeToSystemTray(
          NewOptionsCheckBox(this, "cbMinimizeToSystemTray", QStringLiteral("&Minimize to system tray")))
    , cbCloseButtonToMinimize(NewOptionsCheckBox(
          this, "cbCloseButtonToMinimize", QStringLiteral("&Click Close to minimize program")))
    , cbRequireLoginFromMinimum(NewOptionsCheckBox(
          this, "cbRequireLoginFromMinimum", QStringLiteral("Require &login from minimized state")))
    , lblAutoBackupFolder(new QLabel(QStringLiteral("Automatically backup to:"), this))
    , edtAutoBackupFolder(new QLineEdit(this))
    , btnBrowseAutoBackupFolder(new QPushButton(QStringLiteral("&..."), this))
{
    setObjectName(QStringLiteral("GeneralOptionsFrame"));
    lblWorkPageList->setObjectName(QStringLiteral("lblWorkPageList"));
    cbWorkPageList->setObjectName(QStringLiteral("cbWorkPageList"));
    lblAutoBackupFolder->setObjectName(QStringLiteral("lblAutoBackupFolder"));
    edtAutoBackupFolder->setObjectName(QStringLiteral("edtAutoBackupFolder"));
    btnBrowseAutoBackupFolder->setObjectName(QStringLiteral("btnBrowseAutoBackupFolder"));
    lblWorkPageList->setBuddy(cbWorkPageList);
    // Typing is blocked, so the user can change the folder only through BrowseAutoBackupFolder,
    // which normalises the trailing slash.
    edtAutoBackupFolder->setReadOnly(true);
    btnBrowseAutoBackupFolder->setFixedWidth(32);

    auto* layout = new QVBoxLayout(this);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(lblWorkPageList);
    pageRow->addWidget(cbWorkPageList, 1);
    layout->addLayout(pageRow);
    layout->addSpacing(8);
    for (QCheckBox* box : {cbRunOnWindowsStartup, cbCheckForUpdatesAtStartup, cbMinimizeToSystemTray,
             cbCloseButtonToMinimize, cbRequireLoginFromMinimum})
        layout->addWidget(box);
    layout->addSpacing(8);
    layout->addWidget(lblAutoBackupFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(edtAutoBackupFolder, 1);
    folderRow->addWidget(btnBrowseAutoBackupFolder);
    layout->addLayout(folderRow);
    layout->addStretch();

    connect(btnBrowseAutoBackupFolder, &QPushButton::clicked, this,
        &TGeneralOptionsFrame::BrowseAutoBackupFolder);
}

QString TGeneralOptionsFrame::GetTitle() const
{
    return TKoRSStore::GetInstance()->GetOptionsSubTypeName_General();
}

void TGeneralOptionsFrame::Load()
{
    const TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
    const QList<TWorkPageKindInfo> infos = GetWorkPageKindInfos();
    cbWorkPageList->clear();
    int selected = -1;
    for (int i = 0; i < infos.size(); ++i) {
        // Items are added in the order of the list, so a combo index is also an index into
        // GetWorkPageKindInfos. Save relies on this when it turns the current index back into a
        // kind and a GUID.
        cbWorkPageList->addItem(infos[i].Caption, i);
        // The kind alone may not identify an entry, as record pages can share a kind and differ in
        // record type, so the GUID text has to match as well. The first match wins.
        if (selected < 0 && infos[i].Kind == fileOptions.StartupShowWorkPageKind
            && GeneralPageGuidText(infos[i]).compare(
                   fileOptions.StartupShowInfoTypeGUIDString, Qt::CaseInsensitive)
                == 0)
            selected = i;
    }
    // A stored page that is no longer offered falls back to the first entry. With an empty list
    // the combo box stays at index -1, which Save checks for.
    cbWorkPageList->setCurrentIndex(selected < 0 ? 0 : selected);

    const TOptions& options = *TOptions::GetInstance();
    cbRunOnWindowsStartup->setChecked(TOptions::GetRunAtStartup());
    cbCheckForUpdatesAtStartup->setChecked(options.GetCheckForUpdatesAtStartup());
    cbMinimizeToSystemTray->setChecked(options.GetMinimizeToSystemTray());
    cbCloseButtonToMinimize->setChecked(options.GetMinimizeOnClose());
    cbRequireLoginFromMinimum->setChecked(options.GetRequireLoginFromMinimum());
    edtAutoBackupFolder->setText(options.GetAutoBackupPath());
    // A disabled box still carries the stored value set above, so Save sees it as unchanged.
    cbRequireLoginFromMinimum->setEnabled(!TKoUtils::IsLockedWhileMinimized());

    // The copies are read from the controls rather than from the settings. A fallback to the first
    // entry is thus remembered as index 0 and does not count as a change by itself.
    loadedItem_ = cbWorkPageList->currentIndex();
    loadedRunAtStartup_ = cbRunOnWindowsStartup->isChecked();
    loadedFolder_ = edtAutoBackupFolder->text();
    // The news worker checks for updates on its own schedule; the box is not offered.
    cbCheckForUpdatesAtStartup->hide();
}

void TGeneralOptionsFrame::BrowseAutoBackupFolder()
{
    // The dialog is started without the trailing slash: "/home/a/" is passed as "/home/a". The
    // root "/" has size 1 and is kept, since chopping it would leave an empty path.
    QString folder = edtAutoBackupFolder->text();
    if (folder.endsWith(u'/') && folder.size() > 1)
        folder.chop(1);
    if (SelectFolderDialog(this, lblAutoBackupFolder->text(), QString(), folder))
        edtAutoBackupFolder->setText(GeneralFolderWithSeparator(folder));
}

// Writes the page in one go once anything differs, and returns 0 early when nothing does, so that
// the dialog has no change to announce for this page. The start-up page, the session start and the
// folder are compared with the values kept by Load; the other boxes are compared with the live
// options.
TOptionsChangedFlags TGeneralOptionsFrame::Save()
{
    TOptions& options = *TOptions::GetInstance();
    const int item = cbWorkPageList->currentIndex();
    const bool runAtStartup = cbRunOnWindowsStartup->isChecked();
    const QString folder = edtAutoBackupFolder->text();
    const bool folderChanged = folder.compare(loadedFolder_, Qt::CaseInsensitive) != 0;
    const bool changed = item != loadedItem_ || runAtStartup != loadedRunAtStartup_
        || cbCheckForUpdatesAtStartup->isChecked() != options.GetCheckForUpdatesAtStartup()
        || cbMinimizeToSystemTray->isChecked() != options.GetMinimizeToSystemTray()
        || cbCloseButtonToMinimize->isChecked() != options.GetMinimizeOnClose()
        || cbRequireLoginFromMinimum->isChecked() != options.GetRequireLoginFromMinimum() || folderChanged;
    if (!changed)
        return 0;

    const QList<TWorkPageKindInfo> infos = GetWorkPageKindInfos();
    // The list is fetched again here, so the index is checked against its present size. Index -1,
    // meaning no selection, leaves the stored start-up page alone.
    if (item >= 0 && item < infos.size()) {
        TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
        fileOptions.StartupShowWorkPageKind = infos[item].Kind;
        fileOptions.StartupShowInfoTypeGUIDString = GeneralPageGuidText(infos[item]);
    }
    // The session start goes through a static call of its own and is touched only when its box was
    // toggled, so saving another option does not register or unregister the program again.
    if (runAtStartup != loadedRunAtStartup_)
        TOptions::SetRunAtStartup(runAtStartup);
    options.SetCheckForUpdatesAtStartup(cbCheckForUpdatesAtStartup->isChecked());
    options.SetMinimizeToSystemTray(cbMinimizeToSystemTray->isChecked());
    options.SetMinimizeOnClose(cbCloseButtonToMinimize->isChecked());
    options.SetRequireLoginFromMinimum(cbRequireLoginFromMinimum->isChecked());
    if (folderChanged)
        options.SetAutoBackupPath(folder);
    // After Apply the dialog stays open and Save can run again on OK. Without moving the kept
    // values forward, the second run would report the same change once more.
    loadedItem_ = item;
    loadedRunAtStartup_ = runAtStartup;
    loadedFolder_ = folder;
    return ocfGeneral;
}

// The association box starts without a caption because Load builds it from a format text and the
// data file extension.
TPortableOptionsFrame::TPortableOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
    , cbAssociate(NewOptionsCheckBox(this, "cbAssociate", QString()))
    , cbDesktop(NewOptionsCheckBox(this, "cbDesktop", QStringLiteral("Create shortcut on the &Desktop")))
    , cbStartMenu(
          NewOptionsCheckBox(this, "cbStartMenu", QStringLiteral("Create shortcut in the &Start Menu")))
    , cbQuickLaunch(
          NewOptionsCheckBox(this, "cbQuickLaunch", QStringLiteral("Create shortcut in the &Quick Launch ")))
{
    setObjectName(QStringLiteral("PortableOptionsFrame"));
    cbQuickLaunch->hide();
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {cbAssociate, cbDesktop, cbStartMenu, cbQuickLaunch})
        layout->addWidget(box);
    layout->addStretch();
}

QString TPortableOptionsFrame::GetTitle() const
{
    return TKoRSStore::GetInstance()->GetOptionsSubTypeName_Portable();
}

namespace
{

// A shortcut counts as present under either of two product names, so one created under the second
// name also ticks the box.
bool PortableShortcutExists(TShortcutFolder folder)
{
    return TShellUtils::ShortcutExistsInFolder(folder, TAppInfo::GetProductName())
        || TShellUtils::ShortcutExistsInFolder(folder, TqrVersionInfo::GetProductName());
}

// Creation uses one name, but removal covers both names that PortableShortcutExists looks for. If
// one were left behind, the box would be ticked again at the next Load.
void SetPortableShortcut(TShortcutFolder folder, bool present)
{
    if (present) {
        TShellUtils::CreateShortcutInFolder(
            folder, QCoreApplication::applicationFilePath(), {}, TAppInfo::GetProductName());
    } else {
        TShellUtils::DeleteShortcutInFolder(folder, TAppInfo::GetProductName());
        TShellUtils::DeleteShortcutInFolder(folder, TqrVersionInfo::GetProductName());
    }
}

} // namespace

void TPortableOptionsFrame::Load()
{
    cbAssociate->setText(TKoRSStore::GetInstance()->GetAssociateWithFilesFmt().replace(
        QStringLiteral("%s"), TAppInfo::DataFileExtension));
    // The association is looked up for the path of the running executable, the same path that Save
    // registers or unregisters.
    associated_ = TShellUtils::IsFileTypeRegistered(
        TAppInfo::DataFileExtension, QCoreApplication::applicationFilePath());
    onDesktop_ = PortableShortcutExists(TShortcutFolder::Desktop);
    inStartMenu_ = PortableShortcutExists(TShortcutFolder::StartMenu);
    cbAssociate->setChecked(associated_);
    cbDesktop->setChecked(onDesktop_);
    cbStartMenu->setChecked(inStartMenu_);
}

// Handles the association and the two shortcuts independently, each only when its box differs from
// the state last seen. If the desktop shortcut exists and its box is cleared, onDesktop_ goes from
// true to false and the shortcut is deleted; a second Save then finds both false and does nothing.
TOptionsChangedFlags TPortableOptionsFrame::Save()
{
    if (cbAssociate->isChecked() != associated_) {
        associated_ = cbAssociate->isChecked();
        if (associated_)
            TShellUtils::RegisterFileType(
                TAppInfo::DataFileExtension, QCoreApplication::applicationFilePath());
        else
            TShellUtils::UnregisterFileType(
                TAppInfo::DataFileExtension, QCoreApplication::applicationFilePath());
    }
    if (cbDesktop->isChecked() != onDesktop_) {
        onDesktop_ = cbDesktop->isChecked();
        SetPortableShortcut(TShortcutFolder::Desktop, onDesktop_);
    }
    if (cbStartMenu->isChecked() != inStartMenu_) {
        inStartMenu_ = cbStartMenu->isChecked();
        SetPortableShortcut(TShortcutFolder::StartMenu, inStartMenu_);
    }
    // Nothing here belongs to an option group that open windows follow, so no flag is raised even
    // after a change.
    return 0;
}
