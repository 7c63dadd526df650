/*
 * Asks for a target file and has the data-file manager copy the open data file to it. The
 * constructor puts the name found by ProposeTarget into a read-only edit, Browse can replace it,
 * and OkClicked reads it back for the copy. That edit is the only place the choice is kept: it
 * holds native separators for display, and each reader converts them back to '/'.
 */
#include "services/BackupFrm.h"

#include "AppInfo.h"
#include "Clock.h"
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "services/BackupDialogParts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool TBackupForm::Execute(TKoDBFileMgr& manager, QWidget* owner)
{
    TBackupForm form(manager, TUIUtils::GetDialogOwner(owner, true));
    return form.ShowModal() == QDialog::Accepted;
}

// Needs an open data file, because its name is the base of the proposal. The manager is kept by
// reference and must outlive the dialog.
TBackupForm::TBackupForm(TKoDBFileMgr& manager, QWidget* owner)
    : TqrBaseForm(owner)
    , lblBackupTo(new QLabel(QStringLiteral("&Backup to:"), this))
    , edtBackupToFile(new QLineEdit(this))
    , btnBrowse(new QPushButton(QStringLiteral("&..."), this))
    , lblWait(new QLabel(QStringLiteral("Please wait while the application backs up data..."), this))
    , btnOk(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , manager_(manager)
{
    setObjectName(QStringLiteral("BackupForm"));
    setWindowTitle(QStringLiteral("Backup"));
    TBackupDialogParts::Name({{"lblBackupTo", lblBackupTo}, {"edtBackupToFile", edtBackupToFile},
        {"btnBrowse", btnBrowse}, {"lblWait", lblWait}, {"btnOk", btnOk}, {"btnCancel", btnCancel}});
    lblBackupTo->setBuddy(edtBackupToFile);
    TUIUtils::SetEditReadOnly(edtBackupToFile, true);
    lblWait->hide();

    auto* layout = TBackupDialogParts::NewLayout(this, 432);
    layout->addWidget(lblBackupTo);
    layout->addLayout(TBackupDialogParts::NewFileRow(edtBackupToFile, btnBrowse));
    layout->addStretch();
    layout->addWidget(lblWait);
    layout->addLayout(TBackupDialogParts::NewButtonRow(btnOk, btnCancel));

    connect(btnBrowse, &QPushButton::clicked, this, &TBackupForm::Browse);
    connect(btnOk, &QPushButton::clicked, this, &TBackupForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    const QString target
        = ProposeTarget(TKoDBFileBase::GetInstance()->FileName(), manager_.Options().GetBackupPath());
    edtBackupToFile->setText(QDir::toNativeSeparators(target));
    // With the cursor at the end, a path longer than the edit shows its file name instead of its
    // first folders.
    edtBackupToFile->setCursorPosition(edtBackupToFile->text().length());
    edtBackupToFile->deselect();
    btnOk->setFocus();
}

// Tries three names in turn and returns the first that does not exist. For a data file
// "C:/Data/Home.abc" and the folder "D:/Bak" the first is "D:/Bak/Home" plus the backup extension,
// the second adds the date stamp, the third adds '-' and the current date and time. An empty
// result leaves the edit empty, and OK then asks for a file.
QString TBackupForm::ProposeTarget(const QString& dataFileName, const QString& backupFolder)
{
    QString folder = backupFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString name
        = TFileUtils::ExtractFileNameWithoutExt(dataFileName) + TKoDBFileBase::GetBackupFileExt();
    QString target = folder + name;
    if (!QFileInfo::exists(target))
        return target;
    // Only the name part of the stamped result is used, so the candidate stays in the backup
    // folder.
    target = folder + QFileInfo(TFileUtils::AddDateStampToFileName(name)).fileName();
    if (!QFileInfo::exists(target))
        return target;
    const QString stamp = Clock::Current().Now().toString(QStringLiteral("yyyyMMdd hhmmss"));
    const QString base = TFileUtils::ExtractFileNameWithoutExt(name);
    // The extension is what follows the base name, dot included: for "Home.xbak" the base has 4
    // characters and mid(4) gives ".xbak". A base that already ends with this very stamp does not
    // get it twice.
    const QString extension = name.mid(base.length());
    target = folder
        + (base.endsWith(stamp, Qt::CaseInsensitive) ? name : base + QLatin1Char('-') + stamp + extension);
    return QFileInfo::exists(target) ? QString() : target;
}

void TBackupForm::Browse()
{
    const QString ext = TKoDBFileBase::GetBackupFileExtNoDot();
    TKoFileDialogRequest request;
    request.Kind = TKoFileDialogKind::Save;
    request.Filter
        = Format(TKoRSStore::GetInstance()->GetKoBackupFileFilterFmt(), {TAppInfo::GetProductName(), ext});
    request.DefaultExt = ext;
    request.FileName = QDir::fromNativeSeparators(edtBackupToFile->text());
    QString fileName = request.FileName;
    if (!manager_.Dialogs().AskFileName(request, fileName, this))
        return;
    edtBackupToFile->setText(QDir::toNativeSeparators(fileName));
    // The picked folder becomes the backup folder of the options at once, even if the dialog is
    // cancelled afterwards. The next proposal starts from it.
    manager_.Options().SetBackupPath(QFileInfo(fileName).absolutePath() + QLatin1Char('/'));
}

// An empty edit leads to Browse first; if that is cancelled too, the dialog stays open and nothing
// is copied.
void TBackupForm::OkClicked()
{
    if (edtBackupToFile->text().isEmpty())
        Browse();
    const QString target = QDir::fromNativeSeparators(edtBackupToFile->text());
    if (target.isEmpty())
        return;
    lblWait->show();
    // Lets the wait text be painted before the copy occupies this thread. User input is held back,
    // so a second click on OK cannot start another copy in the meantime.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool copied = manager_.BackupTo(target);
    lblWait->hide();
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    TMsgBoxUtils::ShowInformation(
        Format(copied ? texts.GetBackupSuccessPromptFmt() : texts.GetBackupFailPromptFmt(),
            {QDir::toNativeSeparators(target)}),
        this);
    // Closes after a failed copy as well; the message has already told the user the result.
    accept();
}
