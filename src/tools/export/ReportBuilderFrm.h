#pragma once

#include "export/qrHtmlPrintSystem.h"
#include "forms/qrBaseForms.h"

#include <memory>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TDataSet;
class TGridViewSetting;
class TInfoClass;
class TInfoRecordRangeSelectionController;

// Writes the records of a range into the record type's report file from the report template and
// loads it into the print system. The program builds reports without showing the window, so the
// range is always the default one: the view when there is one, else the group, else all records.
class TReportBuilderForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // Answers the report file's name; empty when the build was cancelled. Errors (a missing template,
    // a file that cannot be written) propagate.
    static QString BuildReport(THtmlPrintSystem& printSystem, int infoTypeID, QWidget* owner,
        const TGridViewSetting* gridSetting, TDataSet* dataSet, int groupID, const QString& title);

    // "<plural caption>.htm" in the folder of the open data file's report files (TReportFiles); one per
    // record type.
    static QString ReportFileName(const TInfoClass& infoClass);
    // The caller's title; without one the singular caption for fewer than two records, else the plural.
    static QString ReportTitle(const QString& title, const TInfoClass& infoClass, int recordCount);

    TReportBuilderForm(QWidget* owner, THtmlPrintSystem& printSystem, int infoTypeID,
        const TGridViewSetting* gridSetting, TDataSet* dataSet, int groupID, const QString& title);
    ~TReportBuilderForm() override;

    // False when cancelled.
    bool Build();
    const QString& GetReportFileName() const { return reportFileName_; }

    QGroupBox* tsReport;
    QRadioButton* rbCurrentView;
    QRadioButton* rbCurrentFolder;
    QRadioButton* rbCurrentFolderAndSubFolders;
    QRadioButton* rbAllInfo;
    QProgressBar* pbProgress;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void ExportProgress(int position, bool& cancel, int total);
    void LoadProgress(int progress, int maximum);

    THtmlPrintSystem& printSystem_;
    const TInfoClass& infoClass_;
    QString title_;
    // Taken with the file's name: the report of a file with a password goes once it has been used.
    THtmlPrintSystem::TDocumentFile reportFile_;
    QString reportFileName_;
    std::unique_ptr<TInfoRecordRangeSelectionController> controller_;
    int completeListener_ = 0;
    int progressListener_ = 0;
    bool running_ = false;
    bool cancel_ = false;
};
