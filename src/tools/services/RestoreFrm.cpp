/*
 * Lets the user pick a backup, either from a list or through a file dialog, and has the data-file
 * manager restore it. The constructor fills the list and selects one of two radio buttons; that
 * choice decides in ChosenFile whether the list or the read-only edit supplies the path. OkClicked
 * asks for confirmation before it calls the manager. Paths are kept with '/' inside and shown with
 * native separators.
 */
#include "services/RestoreFrm.h"

#include "AppInfo.h"
#include "KoAutoBackup.h"
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "qrFormat.h"
#include "services/BackupDialogParts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidget>

#include <algorithm>

namespace
{

// The full path of a listed backup: manual and automatic ones lie in different folders.
constexpr int kBackupPathRole = Qt::UserRole + 1;

} // namespace

bool TRestoreForm::Execute(TKoDBFileMgr& manager, QWidget* owner)
{
    TRestoreForm form(manager, TUIUtils::GetDialogOwner(owner, true));
    return form.ShowModal() == QDialog::Accepted;
}

// The manager is kept by reference and must outlive the dialog. The backup folder is read once
// here, so the tip and the list refer to the same folder.
TRestoreForm::TRestoreForm(TKoDBFileMgr& manager, QWidget* owner)
    : TqrBaseForm(owner)
    , rbFromDefaultFolder(
          new QRadioButton(QStringLiteral("Restore data from the &default backup folder:"), this))
    , lvDefaultBackupFiles(new QTreeWidget(this))
    , lblTip(new QLabel(this))
    , rbFromOtherFile(new QRadioButton(QStringLiteral("Restore data from &other backup folder:"), this))
    , edtRestoreFromFile(new QLineEdit(this))
    , btnBrowse(new QPushButton(QStringLiteral("&..."), this))
    , lblBackupTimeTitle(new QLabel(QStringLiteral("Backup time:"), this))
    , lblBackupTime(new QLabel(this))
    , lblWait(new QLabel(QStringLiteral("Please wait while the application restores data..."), this))
    , btnOk(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , manager_(manager)
    , backupFolder_(manager.Options().GetBackupPath())
{
    setObjectName(QStringLiteral("RestoreForm"));
    setWindowTitle(QStringLiteral("Restore"));
    TBackupDialogParts::Name({{"rbFromDefaultFolder", rbFromDefaultFolder},
        {"lvDefaultBackupFiles", lvDefaultBackupFiles}, {"lblTip", lblTip},
        {"rbFromOtherFile", rbFromOtherFile}, {"edtRestoreFromFile", edtRestoreFromFile},
        {"btnBrowse", btnBrowse}, {"lblBackupTimeTitle", lblBackupTimeTitle},
        {"lblBackupTime", lblBackupTime}, {"lblWait", lblWait}, {"btnOk", btnOk}, {"btnCancel", btnCancel}});
    if (!backupFolder_.isEmpty() && !backupFolder_.endsWith(QLatin1Char('/')))
        backupFolder_ += QLatin1Char('/');

    lvDefaultBackupFiles->setColumnCount(2);
    lvDefaultBackupFiles->setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Backup time")});
    lvDefaultBackupFiles->setColumnWidth(0, 220);
    lvDefaultBackupFiles->setColumnWidth(1, 150);
    lvDefaultBackupFiles->setRootIsDecorated(false);
    lvDefaultBackupFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDefaultBackupFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDefaultBackupFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks do nothing, so the rows keep the order FillBackupList gives them.
    lvDefaultBackupFiles->header()->setSectionsClickable(false);
    lvDefaultBackupFiles->setMinimumHeight(130);
    lblTip->setWordWrap(true);
    lblTip->setText(
        Format(TKoRSStore::GetInstance()->GetRestoreTipFmt(), {QDir::toNativeSeparators(backupFolder_)}));
    // The path can be set only through Browse, which also updates the backup time below it.
    TUIUtils::SetEditReadOnly(edtRestoreFromFile, true);
    lblBackupTimeTitle->hide();
    lblBackupTime->hide();
    lblWait->hide();

    auto* layout = TBackupDialogParts::NewLayout(this, 432);
    layout->addWidget(rbFromDefaultFolder);
    layout->addWidget(lvDefaultBackupFiles);
    layout->addWidget(lblTip);
    layout->addSpacing(6);
    layout->addWidget(rbFromOtherFile);
    layout->addLayout(TBackupDialogParts::NewFileRow(edtRestoreFromFile, btnBrowse));
    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(8);
    timeRow->addWidget(lblBackupTimeTitle);
    timeRow->addWidget(lblBackupTime);
    timeRow->addStretch();
    layout->addLayout(timeRow);
    layout->addWidget(lblWait);
    layout->addLayout(TBackupDialogParts::NewButtonRow(btnOk, btnCancel));

    // The clicked signal comes from the user's click, not from setChecked. The preselection
    // further down therefore does not open the file dialog while the form is being built, but it
    // also does not update the browse button.
    connect(rbFromDefaultFolder, &QRadioButton::clicked, this, &TRestoreForm::UpdateBrowseState);
    connect(rbFromOtherFile, &QRadioButton::clicked, this, &TRestoreForm::OtherFileClicked);
    connect(btnBrowse, &QPushButton::clicked, this, &TRestoreForm::Browse);
    connect(btnOk, &QPushButton::clicked, this, &TRestoreForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    FillBackupList();
    // The list has to be filled before this test. With no backups found, the default-folder choice
    // is disabled and the other one is preselected, so ChosenFile does not look at an empty list.
    if (lvDefaultBackupFiles->topLevelItemCount() == 0) {
        rbFromDefaultFolder->setEnabled(false);
        lvDefaultBackupFiles->setEnabled(false);
        rbFromOtherFile->setChecked(true);
    } else {
        rbFromDefaultFolder->setChecked(true);
    }
    // Needed because setChecked above does not trigger the connected slots.
    UpdateBrowseState();
}

// Collects the manual backups first and the automatic ones of the open file after them, then shows
// both in one list, newest first. Without an open data file only the manual ones appear.
void TRestoreForm::FillBackupList()
{
    const QDir folder(backupFolder_);
    QStringList files;
    // Directory order is enough here, since the combined list is sorted by time below.
    for (const QFileInfo& file : folder.entryInfoList({QLatin1Char('*') + TKoDBFileBase::GetBackupFileExt()},
             QDir::Files | QDir::Hidden, QDir::NoSort))
        // Regular files only, also behind a link: the reading of a pipe or a device would never end.
        if (file.isFile())
            files.append(file.filePath());
    // The dated copies that closing the open file left, in its own subfolder of the automatic backups.
    if (const TKoDBFileBase* open = TKoDBFileBase::GetInstance();
        open != nullptr && !open->FileName().isEmpty())
        files.append(TKoAutoBackup::List(open->FileName(), manager_.Options().GetAutoBackupPath()));
    QList<QTreeWidgetItem*> items;
    for (const QString& path : files) {
        const QFileInfo file(path);
        auto* item = new QTreeWidgetItem({file.fileName(), TBackupDialogParts::FileTimeText(path)});
        // The time is also stored as a number, because the displayed text follows the locale's
        // short format and would not sort by time.
        item->setData(0, Qt::UserRole, file.lastModified().toMSecsSinceEpoch());
        // ChosenFile reads the path from here; the visible file name alone does not tell which
        // folder the file is in.
        item->setData(0, kBackupPathRole, path);
        items.append(item);
    }
    // Descending by time: 1000, 3000, 2000 become 3000, 2000, 1000. The sort is stable, so of two
    // files with equal times the manual one stays ahead of the automatic one.
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->data(0, Qt::UserRole).toLongLong() > b->data(0, Qt::UserRole).toLongLong();
    });
    // The tree takes ownership of the items here; until then they have no parent.
    lvDefaultBackupFiles->addTopLevelItems(items);
    // The newest backup is preselected, so OK can be used without touching the list.
    if (!items.isEmpty())
        lvDefaultBackupFiles->setCurrentItem(items.first());
}

void TRestoreForm::UpdateBrowseState()
{
    btnBrowse->setEnabled(rbFromOtherFile->isChecked());
}

// Opens the file dialog only while no file is chosen yet, so switching between the two radio
// buttons keeps an earlier choice. Cancelling the file dialog leaves this radio button checked
// with an empty edit.
void TRestoreForm::OtherFileClicked()
{
    UpdateBrowseState();
    if (edtRestoreFromFile->text().isEmpty())
        Browse();
}

void TRestoreForm::Browse()
{
    const QString ext = TKoDBFileBase::GetBackupFileExtNoDot();
    TKoFileDialogRequest request;
    request.Kind = TKoFileDialogKind::Open;
    // Automatic backups are copies of the data file under its own extension.
    request.Filter = Format(TKoRSStore::GetInstance()->GetKoRestoreFileFilterFmt(),
        {TAppInfo::GetProductName(), ext, TKoDBFileBase::CreateOfRegisteredClass()->GetDefaultExtNoDot()});
    request.DefaultExt = ext;
    request.FileName = QDir::fromNativeSeparators(edtRestoreFromFile->text());
    QString fileName = request.FileName;
    if (manager_.Dialogs().AskFileName(request, fileName, this))
        edtRestoreFromFile->setText(QDir::toNativeSeparators(fileName));
    // Runs after a cancelled dialog too and works from the edit, so the time shown always belongs
    // to the path shown. If that path is empty or no longer a file, both time labels are hidden.
    const QString chosen = QDir::fromNativeSeparators(edtRestoreFromFile->text());
    const bool exists = !chosen.isEmpty() && QFileInfo(chosen).isFile();
    lblBackupTime->setText(exists ? TBackupDialogParts::FileTimeText(chosen) : QString());
    lblBackupTimeTitle->setVisible(exists);
    lblBackupTime->setVisible(exists);
}

// Returns the path with '/' separators, or an empty string when nothing is chosen, which OkClicked
// takes as a reason to stay open.
QString TRestoreForm::ChosenFile() const
{
    if (rbFromOtherFile->isChecked())
        return QDir::fromNativeSeparators(edtRestoreFromFile->text());
    // The current item alone is not enough: Ctrl+click can deselect a row that remains the current
    // one.
    const QTreeWidgetItem* item = lvDefaultBackupFiles->currentItem();
    // A cleared selection chooses nothing.
    if (item == nullptr || !item->isSelected())
        return {};
    return item->data(0, kBackupPathRole).toString();
}

// Browses if needed, confirms, restores and reports, in that order. Until the confirmation is
// given nothing is changed, and each early return leaves the dialog open for another choice.
void TRestoreForm::OkClicked()
{
    if (rbFromOtherFile->isChecked() && edtRestoreFromFile->text().isEmpty())
        Browse();
    const QString file = ChosenFile();
    if (file.isEmpty())
        return;
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (!TMsgBoxUtils::AskYesNo(texts.GetRestoreWarning(), 2, this))
        return;
    lblWait->show();
    // Hides the wait text on every way out, including the early return below. It runs when the
    // function ends, so the text is still visible behind the result message.
    const auto hideWait = qScopeGuard([this] { lblWait->hide(); });
    // Paints the wait text before the restore occupies this thread, and holds back user input so
    // that OK cannot be entered again.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const TKoDBFileMgr::TRestoreResult result = manager_.Restore(file);
    // Any other result ends here without a message from this dialog, which stays open.
    if (result != TKoDBFileMgr::TRestoreResult::Restored
        && result != TKoDBFileMgr::TRestoreResult::CopyFailed)
        return;
    TMsgBoxUtils::ShowInformation(
        Format(result == TKoDBFileMgr::TRestoreResult::Restored ? texts.GetRestoreSuccessPromptFmt()
                                                                : texts.GetRestoreFailPromptFmt(),
            {QDir::toNativeSeparators(file)}),
        this);
    // Restored and CopyFailed both close the dialog as accepted, so Execute returning true does
    // not prove that the data was restored.
    accept();
}
