#pragma once

#include "options/OptionsBaseFram.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "General": the page shown at start-up, starting with the desktop session, the tray and the folder of
// automatic backups.
class TGeneralOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TGeneralOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    TOptionsChangedFlags Save() override;

    QLabel* lblWorkPageList;
    QComboBox* cbWorkPageList;
    QCheckBox* cbRunOnWindowsStartup;
    QCheckBox* cbCheckForUpdatesAtStartup;
    QCheckBox* cbMinimizeToSystemTray;
    QCheckBox* cbCloseButtonToMinimize;
    QCheckBox* cbRequireLoginFromMinimum;
    QLabel* lblAutoBackupFolder;
    QLineEdit* edtAutoBackupFolder;
    QPushButton* btnBrowseAutoBackupFolder;

private:
    void BrowseAutoBackupFolder();

    int loadedItem_ = 0;
    bool loadedRunAtStartup_ = false;
    QString loadedFolder_;
};

// "Portable Edition": the data-file association and the shortcuts, shown only in the portable edition.
// The desktop has no Quick Launch bar, so that box stays hidden.
class TPortableOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TPortableOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    TOptionsChangedFlags Save() override;

    QCheckBox* cbAssociate;
    QCheckBox* cbDesktop;
    QCheckBox* cbStartMenu;
    QCheckBox* cbQuickLaunch;

private:
    bool associated_ = false;
    bool onDesktop_ = false;
    bool inStartMenu_ = false;
};
