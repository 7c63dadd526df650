#pragma once

#include "dialogs/qrDialogs.h"

// The file dialogs of the backup, restore and holiday-import windows and of the read-only question.
class TKoDialogFactory : public TDialogFactory
{
public:
    static TDialog CreateRestoreDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateBackupDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateHolidayFileDialog(QWidget* owner, const QString& initialDir);
    // Titled "Save As", for a copy of a data file in the current format.
    static TDialog CreateCopyFileDialog(QWidget* owner, const QString& initialDir);

private:
    static QString BackupFilter();
};
