/*
 * Prepares file dialogs for particular kinds of file on top of the general open and save dialogs.
 * The functions fill a filter text from the string store with the product name and an extension or
 * mask, and add a matching default extension. They return the dialog without running it, so
 * showing it and reading the choice is left to the caller.
 */
#include "datafile/KoDialogFactory.h"

#include "AppInfo.h"
#include "KoDBFileBase.h"
#include "KoDBFileUpgrader.h"
#include "KoMultiLang.h"
#include "qrFormat.h"

namespace
{

// Has no dot because it serves both as a filter argument and as the default extension.
const QString HolidayFileExtNoDot = QStringLiteral("mph");

} // namespace

// Shared by the backup and restore dialogs, so that a file saved through one is listed by the
// other.
QString TKoDialogFactory::BackupFilter()
{
    return Format(TKoRSStore::GetInstance()->GetKoBackupFileFilterFmt(),
        {TAppInfo::GetProductName(), TKoDBFileBase::GetBackupFileExtNoDot()});
}

TDialogFactory::TDialog TKoDialogFactory::CreateRestoreDialog(QWidget* owner, const QString& initialDir)
{
    return CreateOpenDialog(owner, initialDir, BackupFilter(), TKoDBFileBase::GetBackupFileExtNoDot());
}

TDialogFactory::TDialog TKoDialogFactory::CreateBackupDialog(QWidget* owner, const QString& initialDir)
{
    return CreateSaveDialog(owner, initialDir, BackupFilter(), TKoDBFileBase::GetBackupFileExtNoDot());
}

TDialogFactory::TDialog TKoDialogFactory::CreateHolidayFileDialog(QWidget* owner, const QString& initialDir)
{
    return CreateOpenDialog(owner, initialDir,
        Format(TKoRSStore::GetInstance()->GetOpenHolidayFileDialogFilterFmt(),
            {TAppInfo::GetProductName(), HolidayFileExtNoDot}),
        HolidayFileExtNoDot);
}

TDialogFactory::TDialog TKoDialogFactory::CreateCopyFileDialog(QWidget* owner, const QString& initialDir)
{
    TDialog dialog = CreateSaveDialog(owner, initialDir,
        Format(TKoRSStore::GetInstance()->GetKoDBFileFilterFmt(),
            {TAppInfo::GetProductName(), TKoDBFileUpgrader::GetFileMask()}),
        TKoDBFileBase::CreateOfRegisteredClass()->GetDefaultExtNoDot());
    // Set afterwards, because the creating call takes no title.
    dialog->setWindowTitle(TKoRSStore::GetInstance()->GetDialogTitleForSaveAsFile());
    return dialog;
}
