#pragma once

#include "forms/qrBaseForms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TKoDBFileMgr;

// "Backup": chooses the file the open data file is copied to, proposes a free name in the backup folder,
// and has the data-file manager make the copy.
class TBackupForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when the dialog closed with OK (the copy was tried, whatever its result).
    static bool Execute(TKoDBFileMgr& manager, QWidget* owner);

    TBackupForm(TKoDBFileMgr& manager, QWidget* owner);

    // The backup folder's name for the open file: Name.<ext>bak, else with today's date stamp, else with
    // the date and time of now; empty when all three exist.
    static QString ProposeTarget(const QString& dataFileName, const QString& backupFolder);

    QLabel* lblBackupTo;
    QLineEdit* edtBackupToFile;
    QPushButton* btnBrowse;
    QLabel* lblWait;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void Browse();
    void OkClicked();

    TKoDBFileMgr& manager_;
};
