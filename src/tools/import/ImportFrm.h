#pragma once

#include "forms/qrBaseForms.h"
#include "import/CSVFileReader.h"
#include "import/ImportFieldMapping.h"
#include "import/ImportFieldMatchRules.h"
#include "import/Importer.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTreeWidget;
class TImportForm;

// One step of the wizard: its panel, the check on leaving it forward and what entering it shows.
class TImportStepHelper
{
public:
    explicit TImportStepHelper(TImportForm& form)
        : form_(form)
    {
    }
    virtual ~TImportStepHelper() = default;
    virtual QWidget* GetPanel() const = 0;
    // Raises EAbort to stay on the step.
    virtual void Leave() { }
    virtual void Enter() { }

protected:
    TImportForm& form_;
};

// "Import": three steps from a comma-separated file to new records of one type in one group.
class TImportForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when an import finished and the wizard was closed with "&Close".
    static bool Execute(int infoTypeID, int folderID, QWidget* owner);

    TImportForm(QWidget* owner, int infoTypeID, int folderID,
        const TImportRuleFolders& ruleFolders = TImportRuleFolders::Program());
    ~TImportForm() override;

    void SetInfoType(int infoTypeID, int folderID);
    // What the browse button does after its dialog: takes a valid file and loads it, else tells why.
    void ChooseImportFile(const QString& fileName);
    // Reads the file again and proposes the mapping of the rules.
    void LoadFile();
    void GoToStep(int step);
    int CurrentStep() const { return step_; }
    void Next();
    void Back();
    void Import();

    // A hook that stands for the open dialog (tests); empty shows the real dialog.
    static void SetFileChooser(std::function<QString()> chooser);

    // Step 0
    QStackedWidget* pnlSteps;
    QWidget* pnlGeneralStep;
    QComboBox* cbInfoType;
    QLineEdit* edtImportFile;
    QPushButton* btnBrowseFile;
    QTreeWidget* tvFolderList;
    // Step 1
    QWidget* pnlFieldMappingStep;
    QTreeWidget* lvFieldMapping;
    QLabel* lblSourceFieldName;
    QComboBox* cbTargetFieldList;
    QPushButton* btnRestoreFieldMappingAsDefault;
    QMenu* pmFieldMapping;
    // Step 2
    QWidget* pnlImportingStep;
    QLabel* lblImportFromValue;
    QLabel* lblImportToValue;
    QLabel* lblTotalValue;
    QScrollArea* sbPrompt;
    QLabel* lblPrompt;
    QProgressBar* pbImport;
    // Buttons
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnImport;
    QPushButton* btnCancel;

    bool IsRunning() const { return running_; }
    const TImportResult& LastResult() const { return result_; }
    // The progress of the importer; answers through cancel whether the user cancelled.
    void ImportProgress(int position, bool& cancel, int total);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Matches the file's fields to the record type's; the mapping list keeps what it showed when that
    // fails.
    void UseFile(std::shared_ptr<TCSVFileReader> provider);
    friend class TImportFieldMappingStepHelper;
    friend class TImportImportingStepHelper;

    QWidget* CreateGeneralStep();
    QWidget* CreateFieldMappingStep();
    QWidget* CreateImportingStep();
    void BrowseFile();
    void FillFieldMapping();
    void FieldMappingSelected();
    void TargetFieldChanged();
    void FieldMappingMenuShowing();
    void InfoTypeChosen(int index);
    // Asks whether to cancel a running import; true when the run is to stop.
    bool QueryCancel();
    QString FieldNameOfDisplayName(const QString& displayName) const;
    QString DisplayNameOfFieldName(const QString& fieldName) const;
    int SelectedFolderID() const;

    TImportRuleFolders ruleFolders_;
    int infoTypeID_;
    int folderID_;
    TFieldNameDisplayNamePairDynArray fields_;
    std::unique_ptr<TImportFieldMatchRuleManager> ruleManager_;
    std::shared_ptr<TCSVFileReader> provider_;
    std::shared_ptr<TImportTableDataFieldMapping> mapping_;
    std::vector<std::unique_ptr<TImportStepHelper>> steps_;
    int step_ = 0;
    bool running_ = false;
    bool cancel_ = false;
    bool finished_ = false;
    bool fillingInfoTypes_ = false;
    TImportResult result_;
};
