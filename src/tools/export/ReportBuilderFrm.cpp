/*
 * Builds a report of one record type as an HTML file and loads it into a print system. The
 * constructor sets up the range buttons and the progress bar, and adds two listeners to the print
 * system. Build then takes rows and layout from the range controller, lets TExporter write the
 * file and loads the document only if the export ran to its end. The progress bar is shared:
 * exporting fills the first half and loading the second.
 */
#include "export/ReportBuilderFrm.h"

#include "AppInfo.h"
#include "DataSet.h"
#include "Exception.h"
#include "KoMultiLang.h"
#include "export/ExportFileWriters.h"
#include "export/ExportableFieldInfoProvider.h"
#include "export/Exporter.h"
#include "export/InfoRecordRangeSelectionController.h"
#include "export/ReportFiles.h"
#include "export/qrHtmlPrintSystem.h"
#include "forms/qrUIUtils.h"
#include "groups/GroupDialogParts.h"
#include "passwords/PasswordColumns.h"
#include "qrFormat.h"
#include "records/GridViewSetting.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace
{

const TInfoClass& ReportInfoClass(int infoTypeID)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    QR_ASSERT(infoClass != nullptr);
    return *infoClass;
}

// The texts of a report: those of an export file, with the record type's passwords shown as its lists
// show them, since a report is printed or previewed.
class TReportFieldFormatter : public IExportFieldFormatter
{
public:
    explicit TReportFieldFormatter(const TInfoClass& infoClass)
        : formatter_(infoClass.GetTableName())
        , passwordFields_(TPasswordColumns::MaskedFieldNames(infoClass))
    {
    }

    // Masking works on the finished text, so it comes after the ordinary formatting. Field names
    // are compared without regard to letter case.
    QString Format(const QString& fieldName, const TExportValue& value) const override
    {
        const QString text = formatter_.Format(fieldName, value);
        return passwordFields_.contains(fieldName, Qt::CaseInsensitive)
            ? TPasswordColumns::ShownPassword(text)
            : text;
    }
    void SetDateFormat(const QString& format) override { formatter_.SetDateFormat(format); }

private:
    TExportFieldFormatter formatter_;
    QStringList passwordFields_;
};

} // namespace

// Starts the build at once, without waiting for the user to confirm a range, so the range
// preselected by the controller is the one used. The form lives for this call only, and an empty
// result means the build was cancelled.
QString TReportBuilderForm::BuildReport(THtmlPrintSystem& printSystem, int infoTypeID, QWidget* owner,
    const TGridViewSetting* gridSetting, TDataSet* dataSet, int groupID, const QString& title)
{
    TReportBuilderForm form(
        TUIUtils::GetDialogOwner(owner, true), printSystem, infoTypeID, gridSetting, dataSet, groupID, title);
    return form.Build() ? form.GetReportFileName() : QString();
}

// Within the folder the name depends on the record type alone, so a new report of a type takes the
// path of the previous one. A caption such as Events/Tasks gives Events_Tasks.htm.
QString TReportBuilderForm::ReportFileName(const TInfoClass& infoClass)
{
    // A caption comes from the language file: it names a file, never a folder.
    QString name = infoClass.GetInfoPluralCaption();
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return TReportFiles::Folder() + name + QStringLiteral(".htm");
}

// A given title wins. Otherwise none or one record gives the singular caption, and two or more the
// plural.
QString TReportBuilderForm::ReportTitle(const QString& title, const TInfoClass& infoClass, int recordCount)
{
    if (!title.isEmpty())
        return title;
    return recordCount < 2 ? infoClass.GetInfoCaption() : infoClass.GetInfoPluralCaption();
}

// The file name is computed from infoClass_, so that member has to be declared before
// reportFileName_. The group title and the text of the all-records button are placeholders,
// replaced with the record type's captions further down.
TReportBuilderForm::TReportBuilderForm(QWidget* owner, THtmlPrintSystem& printSystem, int infoTypeID,
    const TGridViewSetting* gridSetting, TDataSet* dataSet, int groupID, const QString& title)
    : TqrBaseForm(owner)
    , tsReport(new QGroupBox(QStringLiteral("Report"), this))
    , rbCurrentView(new QRadioButton(QStringLiteral("All records in current view"), tsReport))
    , rbCurrentFolder(new QRadioButton(QStringLiteral("All records in current group"), tsReport))
    , rbCurrentFolderAndSubFolders(
          new QRadioButton(QStringLiteral("All records in current group and all sub groups"), tsReport))
    , rbAllInfo(new QRadioButton(QStringLiteral("All Records"), tsReport))
    , pbProgress(new QProgressBar(this))
    , printSystem_(printSystem)
    , infoClass_(ReportInfoClass(infoTypeID))
    , title_(title)
    , reportFile_(TReportFiles::ArePrivate() ? THtmlPrintSystem::TDocumentFile::RemovedAfterUse
                                             : THtmlPrintSystem::TDocumentFile::Kept)
    , reportFileName_(ReportFileName(infoClass_))
{
    setObjectName(QStringLiteral("ReportBuilderForm"));
    const std::pair<const char*, QWidget*> names[] {{"tsReport", tsReport}, {"rbCurrentView", rbCurrentView},
        {"rbCurrentFolder", rbCurrentFolder}, {"rbCurrentFolderAndSubFolders", rbCurrentFolderAndSubFolders},
        {"rbAllInfo", rbAllInfo}, {"pbProgress", pbProgress}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    setWindowTitle(Format(texts.GetBuildInfoReportCaptionFmt(), {infoClass_.GetInfoCaption()}));
    tsReport->setTitle(infoClass_.GetInfoPluralCaption());
    auto* ranges = new QVBoxLayout(tsReport);
    for (QRadioButton* button : {rbCurrentView, rbCurrentFolder, rbCurrentFolderAndSubFolders, rbAllInfo})
        ranges->addWidget(button);
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tsReport);
    layout->addWidget(pbProgress);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));

    // The listener captures this form, so its handle is kept for removal in the destructor. The
    // bar is repainted directly to show its final state without waiting for the event loop.
    completeListener_ = printSystem_.AddDocumentCompleteListener([this](THtmlPrintSystem&) {
        pbProgress->setValue(pbProgress->maximum());
        pbProgress->repaint();
        setResult(QDialog::Accepted);
    });
    progressListener_ = printSystem_.AddProgressListener(
        [this](THtmlPrintSystem&, int progress, int maximum) { LoadProgress(progress, maximum); });
    // Comes after the buttons exist, since the controller enables, labels and checks them as it is
    // made.
    controller_ = std::make_unique<TInfoRecordRangeSelectionController>(rbCurrentView, rbCurrentFolder,
        rbCurrentFolderAndSubFolders, rbAllInfo, infoTypeID, groupID, dataSet, gridSetting);
}

// The print system belongs to the caller and can outlive the form; a listener left behind would
// call into a destroyed object.
TReportBuilderForm::~TReportBuilderForm()
{
    printSystem_.RemoveDocumentCompleteListener(completeListener_);
    printSystem_.RemoveProgressListener(progressListener_);
}

// Maps the rows written to the first half of the bar: 30 of 120 rows give 30 * 50 / 120 = 12. The
// product is 64-bit so that large row counts do not overflow, and an empty data set goes straight
// to the half.
void TReportBuilderForm::ExportProgress(int position, bool& cancel, int total)
{
    const int half = pbProgress->maximum() / 2;
    pbProgress->setValue(total <= 0 ? half : int(qint64(position) * half / total));
    // Keeps the window responding during the export. cancel_ is read afterwards, so a change made
    // by an event handled here takes effect at this row.
    QCoreApplication::processEvents();
    cancel = cancel_;
}

// Continues from the middle: 3 of 4 gives 50 + 37 = 87. A negative progress counts as zero, and an
// unknown maximum fills the bar.
void TReportBuilderForm::LoadProgress(int progress, int maximum)
{
    const int half = pbProgress->maximum() / 2;
    pbProgress->setValue(
        maximum > 0 ? half + int(qint64(std::max(progress, 0)) * half / maximum) : pbProgress->maximum());
}

bool TReportBuilderForm::Build()
{
    running_ = true;
    // Must precede the export, which handles events between rows; the range must not change while
    // its records are being read.
    controller_->DisableChoice();
    pbProgress->show();
    btnOk->setEnabled(false);
    bool done = false;
    TUIUtils::RunWithBusyCursor([this, &done] {
        TDataSet* dataSet = controller_->GetDataSet();
        // The view range has no records of its own if the caller gave none, so the pointer is
        // checked before its first use.
        QR_ASSERT(dataSet != nullptr);
        const TGridViewSetting* setting = controller_->GetGridSetting();
        TExportableFieldInfoDynArray fields;
        // Without a layout the field list stays empty, as the exportable fields are worked out
        // from the grid setting.
        if (setting)
            TExportableFieldInfoProvider(infoClass_.GetInfoTypeID()).GetExportableFields(*setting, fields);
        THtmlFileWriter writer(reportFileName_, ReportTitle(title_, infoClass_, dataSet->RecordCount()),
            TAppInfo::GetReportTemplateFileName());
        TReportFieldFormatter formatter(infoClass_);
        // Answers false on cancel, in which case the file is not saved, nothing is loaded and
        // BuildReport returns an empty name.
        done = TExporter::Run(
            infoClass_, *dataSet,
            [this](int position, bool& cancel, int total) { ExportProgress(position, cancel, total); },
            formatter, writer, fields, setting);
        if (done)
            printSystem_.LoadDocument(reportFileName_, reportFile_);
    });
    running_ = false;
    return done;
}
