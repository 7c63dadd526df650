#pragma once

#include "forms/qrBaseForms.h"
#include "holidays/HolidayFileImporter.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

// Where the predefined holiday files lie and whether they may be imported all at once.
struct THolidayFolder {
    QString Path; // ends with "/"
    bool AllowImportAll = false;
};

// "Import Holidays": choose a predefined holiday group or a holiday file, tick its holidays and write
// them as yearly whole-day events, optionally reminding some days ahead and skipping those the file
// already has. The import runs in one transaction with a progress bar; Cancel asks and rolls it back.
class TImportHolidaysForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // The predefined files are the holiday files of the folder that hold at least one holiday.
    TImportHolidaysForm(QWidget* owner, const THolidayFolder& folder);

    // The language's holiday folder (TLocal).
    static THolidayFolder LanguageHolidayFolder();
    // Shows the dialog; true when an import finished, remind then telling whether it reminds.
    static bool Execute(bool& remind, QWidget* owner);

    // Set after an import finished.
    const THolidayImportResult& LastResult() const { return result_; }
    bool IsImporting() const { return importing_; }

    QRadioButton* rbPredefinedHolidays;
    QComboBox* cbPredefinedHolidayGroups;
    QRadioButton* rbHolidaysFile;
    QLineEdit* edtHolidaysFile;
    QPushButton* btnBrowse;
    QLabel* lblHolidayGroupTitle;
    QListWidget* clbHolidays;
    // Names the entries of the chosen files that no yearly rule can repeat; hidden when there are none.
    QLabel* lblRefusedHolidays;
    QPushButton* btnSelectAll;
    QPushButton* btnUnselectAll;
    QPushButton* btnReverseSelect;
    QCheckBox* chkRemind;
    QLabel* lblRemindBefore1;
    QComboBox* cbRemindDays;
    QLabel* lblRemindBefore2;
    QCheckBox* chkCheckDuplicates;
    QLabel* lblPrompt;
    QProgressBar* pbImport;
    QPushButton* btnImport;
    QPushButton* btnCancel;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TPredefinedFile {
        QString FileName;
        QString Text; // the title, or the file name when it has none
        int LangID = 0;
    };

    void FindPredefinedFiles(const QString& folder);
    void FillGroups(bool allowImportAll);
    void Load();
    void Browse();
    void HolidaysFileClicked();
    void SetAllChecks(int how);
    void UpdateActions();
    void SetImporting(bool importing);
    void Import();
    // Asked during an import: Yes makes the next progress call cancel.
    void AskCancel();

    QList<TPredefinedFile> predefined_;
    bool allGroupsItem_ = false;
    QList<IHolidayFileInfoPtr> fileInfos_;
    THolidayImportResult result_;
    bool importing_ = false;
    bool cancelRequested_ = false;
};
