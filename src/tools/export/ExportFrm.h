#pragma once

#include "forms/qrBaseForms.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;
class IExportFileWriter;
class TDataSet;
class TGridViewSetting;
class TInfoClass;
class TInfoRecordRangeSelectionController;

// The export wizard: step 0 chooses the file type, the file and the record range; step 1 shows what
// will be exported and runs the export with progress. Nothing is written before the run completes:
// a cancelled or failed export leaves no file (or the old one) behind.
class TExportForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when closed after a successful export. dataSet and gridSetting of the current view may be
    // null; groupID may be the null integer.
    static bool Execute(int infoTypeID, const QString& title, QWidget* owner,
        const TGridViewSetting* gridSetting, TDataSet* dataSet, int groupID);

    TExportForm(QWidget* owner, int infoTypeID, const QString& title, const TGridViewSetting* gridSetting,
        TDataSet* dataSet, int groupID);
    ~TExportForm() override;

    int CurrentStep() const { return step_; }
    // The caption of a button without its accelerator ("&All contacts" gives "All contacts").
    static QString WithoutAccelerator(QString caption);

    void reject() override;

    QWidget* pnlGeneralStep;
    QGroupBox* gbExportTo;
    QRadioButton* rbExportToCSV;
    QRadioButton* rbExportToHtml;
    QLineEdit* edtExportToFile;
    QPushButton* btnBrowse;
    QGroupBox* gbExportRange;
    QRadioButton* rbExportCurrentView;
    QRadioButton* rbExportCurrentFolder;
    QRadioButton* rbExportCurrentFolderAndSubFolders;
    QRadioButton* rbExportAllInfo;
    QWidget* pnlExportingStep;
    QLabel* lblExportToTitle;
    QLabel* lblExportTo;
    QLabel* lblExportRangeTitle;
    QLabel* lblExportRange;
    QLabel* lblTotalTitle;
    QLabel* lblTotal;
    QLabel* lblValuesAsTheyAre;
    QCheckBox* cbViewExportedFileAfterDone;
    QLabel* lblPrompt;
    QProgressBar* pbExport;
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnExport;
    QPushButton* btnCancel;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildGeneralStep();
    void BuildExportingStep();
    void GoToStep(int step);
    void Next();
    void Back();
    void Browse();
    void RunExport();
    bool Export();
    void Progress(int position, bool& cancel, int total);
    bool AskCancel();
    std::unique_ptr<IExportFileWriter> MakeWriter(int recordCount) const;

    const TInfoClass& infoClass_;
    QString title_;
    std::unique_ptr<TInfoRecordRangeSelectionController> controller_;
    TDataSet* dataSet_ = nullptr;
    int step_ = 0;
    bool running_ = false;
    bool cancel_ = false;
    bool done_ = false;
};
