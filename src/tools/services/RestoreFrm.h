#pragma once

#include "forms/qrBaseForms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TKoDBFileMgr;

// "Restore": chooses a backup, from the backup folder's list (newest first) or any other file, and has
// the data-file manager copy it over the open data file after the user confirmed.
class TRestoreForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when the dialog closed with OK (the restore succeeded or its copy failed).
    static bool Execute(TKoDBFileMgr& manager, QWidget* owner);

    TRestoreForm(TKoDBFileMgr& manager, QWidget* owner);

    // The file OK restores from; empty when none is chosen.
    QString ChosenFile() const;

    QRadioButton* rbFromDefaultFolder;
    QTreeWidget* lvDefaultBackupFiles;
    QLabel* lblTip;
    QRadioButton* rbFromOtherFile;
    QLineEdit* edtRestoreFromFile;
    QPushButton* btnBrowse;
    QLabel* lblBackupTimeTitle;
    QLabel* lblBackupTime;
    QLabel* lblWait;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void FillBackupList();
    void UpdateBrowseState();
    void OtherFileClicked();
    void Browse();
    void OkClicked();

    TKoDBFileMgr& manager_;
    QString backupFolder_;
};
