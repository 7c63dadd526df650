/*
 * Runs the export wizard, from the choice of file and range to the finished file. Next asks the
 * range controller for the data set, GoToStep shows its summary, and RunExport hands data set,
 * writer and formatter to the exporter. The run stays on the GUI thread: Progress pumps the event
 * loop, so a click on Cancel or a window close arrives in the middle of it. Those handlers only
 * set a shared cancel flag, which Progress passes back to the exporter. Three flags steer closing:
 * one for a run in progress, one for a wanted abort and one for a completed export, which turns a
 * later reject into an accept.
 */
#include "export/ExportFrm.h"

#include "AppInfo.h"
#include "DataSet.h"
#include "Exception.h"
#include "KoMultiLang.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "export/ExportFileWriters.h"
#include "export/ExportableFieldInfoProvider.h"
#include "export/Exporter.h"
#include "export/InfoRecordRangeSelectionController.h"
#include "export/ReportBuilderFrm.h"
#include "forms/qrHotkeyUtils.h"
#include "forms/qrUIUtils.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "qrShellUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace
{

// The type must be registered: the form keeps the returned reference for its whole life.
const TInfoClass& ExportInfoClass(int infoTypeID)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    QR_ASSERT(infoClass != nullptr);
    return *infoClass;
}

// Qt looks widgets up by object name, in findChild and in style sheet selectors, so a renamed
// member needs its string changed as well.
void NameExportWidgets(std::initializer_list<std::pair<const char*, QWidget*>> names)
{
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
}

} // namespace

// Blocks until the wizard closes. The data set and grid setting are held as plain pointers, so the
// caller keeps them alive that long.
bool TExportForm::Execute(int infoTypeID, const QString& title, QWidget* owner,
    const TGridViewSetting* gridSetting, TDataSet* dataSet, int groupID)
{
    TExportForm form(TUIUtils::GetDialogOwner(owner, true), infoTypeID, title, gridSetting, dataSet, groupID);
    return form.ShowModal() == QDialog::Accepted;
}

QString TExportForm::WithoutAccelerator(QString caption)
{
    // Some captions carry the accelerator as an appended group: "Export(&E)" becomes "Export".
    // This must run before the markers are removed, since without its ampersand the group would no
    // longer match and "(E)" would stay.
    static const QRegularExpression appended(QStringLiteral("\\(&.\\)$"));
    caption.remove(appended);
    return THotkeyUtils::RemoveHotkeyMarkers(caption);
}

TExportForm::TExportForm(QWidget* owner, int infoTypeID, const QString& title,
    const TGridViewSetting* gridSetting, TDataSet* dataSet, int groupID)
    : TqrBaseForm(owner)
    , pnlGeneralStep(new QWidget(this))
    , pnlExportingStep(new QWidget(this))
    , btnBack(new QPushButton(QStringLiteral("< &Back"), this))
    , btnNext(new QPushButton(QStringLiteral("&Next >"), this))
    , btnExport(new QPushButton(QStringLiteral("&Export"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , infoClass_(ExportInfoClass(infoTypeID))
    , title_(title)
{
    setObjectName(QStringLiteral("ExportForm"));
    NameExportWidgets({{"pnlGeneralStep", pnlGeneralStep}, {"pnlExportingStep", pnlExportingStep},
        {"btnBack", btnBack}, {"btnNext", btnNext}, {"btnExport", btnExport}, {"btnCancel", btnCancel}});
    // Both builders must run before the layout, the connections and the controller below, which
    // use the widgets they create; the header gives those pointers no initial value.
    BuildGeneralStep();
    BuildExportingStep();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnBack, btnNext, btnExport})
        buttons->addWidget(button);
    buttons->addSpacing(12);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlGeneralStep);
    layout->addWidget(pnlExportingStep);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(btnBack, &QPushButton::clicked, this, &TExportForm::Back);
    connect(btnNext, &QPushButton::clicked, this, &TExportForm::Next);
    connect(btnExport, &QPushButton::clicked, this, &TExportForm::RunExport);
    connect(btnCancel, &QPushButton::clicked, this, &TExportForm::reject);
    connect(btnBrowse, &QPushButton::clicked, this, &TExportForm::Browse);
    // A click on a file type drops the chosen name, so a path picked for CSV is not reused for
    // HTML; Next then asks for a file again. The clicked signal also comes when the type was
    // already selected, so that clears the name too.
    for (QRadioButton* type : {rbExportToCSV, rbExportToHtml})
        connect(type, &QRadioButton::clicked, edtExportToFile, &QLineEdit::clear);

    // The controller works on the four range buttons and later supplies the data set, the grid
    // setting and the caption of the chosen range.
    controller_
        = std::make_unique<TInfoRecordRangeSelectionController>(rbExportCurrentView, rbExportCurrentFolder,
            rbExportCurrentFolderAndSubFolders, rbExportAllInfo, infoTypeID, groupID, dataSet, gridSetting);
    setWindowTitle(
        Format(TKoRSStore::GetInstance()->GetExportInfoCaptionFmt(), {infoClass_.GetInfoPluralCaption()}));
    // Comes last because it sets the visibility and enabled state of widgets from both builders.
    GoToStep(0);
}

TExportForm::~TExportForm() = default;

void TExportForm::BuildGeneralStep()
{
    gbExportTo = new QGroupBox(QStringLiteral("Export &to"), pnlGeneralStep);
    rbExportToCSV = new QRadioButton(QStringLiteral("&CSV file"), gbExportTo);
    rbExportToHtml = new QRadioButton(QStringLiteral("&HTML file"), gbExportTo);
    edtExportToFile = new QLineEdit(gbExportTo);
    btnBrowse = new QPushButton(QStringLiteral("&..."), gbExportTo);
    gbExportRange = new QGroupBox(QStringLiteral("Export &Range"), pnlGeneralStep);
    rbExportCurrentView = new QRadioButton(QStringLiteral("All records in current &view"), gbExportRange);
    rbExportCurrentFolder = new QRadioButton(QStringLiteral("All records in current gr&oup"), gbExportRange);
    rbExportCurrentFolderAndSubFolders
        = new QRadioButton(QStringLiteral("All records in current group and all &subgroups"), gbExportRange);
    rbExportAllInfo = new QRadioButton(QStringLiteral("&All Records"), gbExportRange);
    NameExportWidgets(
        {{"gbExportTo", gbExportTo}, {"rbExportToCSV", rbExportToCSV}, {"rbExportToHtml", rbExportToHtml},
            {"edtExportToFile", edtExportToFile}, {"btnBrowse", btnBrowse}, {"gbExportRange", gbExportRange},
            {"rbExportCurrentView", rbExportCurrentView}, {"rbExportCurrentFolder", rbExportCurrentFolder},
            {"rbExportCurrentFolderAndSubFolders", rbExportCurrentFolderAndSubFolders},
            {"rbExportAllInfo", rbExportAllInfo}});
    rbExportToCSV->setChecked(true);
    // The path can only come from the save dialog, so an empty field means that no file has been
    // chosen yet.
    edtExportToFile->setReadOnly(true);
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtExportToFile, 1);
    fileRow->addWidget(btnBrowse);
    auto* types = new QVBoxLayout(gbExportTo);
    types->addWidget(rbExportToCSV);
    types->addWidget(rbExportToHtml);
    types->addLayout(fileRow);
    auto* ranges = new QVBoxLayout(gbExportRange);
    for (QRadioButton* range :
        {rbExportCurrentView, rbExportCurrentFolder, rbExportCurrentFolderAndSubFolders, rbExportAllInfo})
        ranges->addWidget(range);
    auto* layout = new QVBoxLayout(pnlGeneralStep);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gbExportTo);
    layout->addWidget(gbExportRange);
}

void TExportForm::BuildExportingStep()
{
    lblExportToTitle = new QLabel(QStringLiteral("Export to:"), pnlExportingStep);
    lblExportTo = new QLabel(pnlExportingStep);
    lblExportRangeTitle = new QLabel(QStringLiteral("Export range:"), pnlExportingStep);
    lblExportRange = new QLabel(pnlExportingStep);
    lblTotalTitle = new QLabel(QStringLiteral("Total records to export:"), pnlExportingStep);
    lblTotal = new QLabel(pnlExportingStep);
    lblValuesAsTheyAre = new QLabel(TKoRSStore::GetInstance()->GetExportValuesAsTheyAre(), pnlExportingStep);
    cbViewExportedFileAfterDone
        = new QCheckBox(QStringLiteral("&View the target file after export is complete"), pnlExportingStep);
    lblPrompt
        = new QLabel(QStringLiteral("Please wait while the application exports data..."), pnlExportingStep);
    pbExport = new QProgressBar(pnlExportingStep);
    NameExportWidgets({{"lblExportToTitle", lblExportToTitle}, {"lblExportTo", lblExportTo},
        {"lblExportRangeTitle", lblExportRangeTitle}, {"lblExportRange", lblExportRange},
        {"lblTotalTitle", lblTotalTitle}, {"lblTotal", lblTotal}, {"lblValuesAsTheyAre", lblValuesAsTheyAre},
        {"cbViewExportedFileAfterDone", cbViewExportedFileAfterDone}, {"lblPrompt", lblPrompt},
        {"pbExport", pbExport}});
    lblValuesAsTheyAre->setWordWrap(true);
    for (QLabel* title : {lblExportToTitle, lblExportRangeTitle, lblTotalTitle}) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    for (QLabel* value : {lblExportTo, lblExportRange, lblTotal})
        value->setStyleSheet(QStringLiteral("color: purple;"));
    // The prompt and the bar stay hidden until RunExport shows them, and are hidden again if the
    // export fails.
    lblPrompt->hide();
    pbExport->hide();

    auto* summary = new QGridLayout;
    summary->setHorizontalSpacing(8);
    summary->addWidget(lblExportToTitle, 0, 0);
    summary->addWidget(lblExportTo, 0, 1);
    summary->addWidget(lblExportRangeTitle, 1, 0);
    summary->addWidget(lblExportRange, 1, 1);
    summary->addWidget(lblTotalTitle, 2, 0);
    summary->addWidget(lblTotal, 2, 1);
    summary->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(pnlExportingStep);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(summary);
    layout->addSpacing(8);
    layout->addWidget(lblValuesAsTheyAre);
    layout->addWidget(cbViewExportedFileAfterDone);
    layout->addSpacing(8);
    layout->addWidget(lblPrompt);
    layout->addWidget(pbExport);
}

// Keeps panels, buttons and step number in agreement. Entering step 1 also refreshes the summary,
// so the data set must have been fetched before; RunExport calls this again after a failure to
// enable the buttons it had disabled.
void TExportForm::GoToStep(int step)
{
    step_ = step;
    pnlGeneralStep->setVisible(step == 0);
    pnlExportingStep->setVisible(step == 1);
    btnBack->setEnabled(step == 1);
    btnNext->setEnabled(step == 0);
    btnExport->setEnabled(step == 1);
    (step == 0 ? btnNext : btnExport)->setDefault(true);
    if (step == 1) {
        lblExportTo->setText(QFileInfo(edtExportToFile->text()).fileName());
        lblExportRange->setText(WithoutAccelerator(controller_->GetRangeCaption()));
        lblTotal->setText(QString::number(dataSet_ ? dataSet_->RecordCount() : 0));
        // The remark about values being written as they are concerns CSV only.
        lblValuesAsTheyAre->setVisible(rbExportToCSV->isChecked());
    }
}

void TExportForm::Next()
{
    if (edtExportToFile->text().isEmpty())
        Browse();
    // The field is still empty if the user cancelled the save dialog, and the wizard then stays
    // where it is.
    if (edtExportToFile->text().isEmpty())
        return;
    // Records the file cannot give keep the wizard at its first step.
    try {
        // Fetched anew on each Next, so a range changed after Back takes effect. The count in the
        // summary and the export itself both use this data set.
        dataSet_ = controller_->GetDataSet();
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, windowTitle(), this);
        return;
    }
    GoToStep(1);
}

void TExportForm::Back()
{
    GoToStep(0);
}

void TExportForm::Browse()
{
    // The dialog starts from the folder of the file chosen before.
    const QString folder = QFileInfo(edtExportToFile->text()).absolutePath();
    const TDialogFactory::TDialog dialog = rbExportToHtml->isChecked()
        ? TDialogFactory::CreateSaveHtmlFileDialog(this, folder)
        : TDialogFactory::CreateSaveCSVFileDialog(this, folder);
    // Cancelling the dialog keeps the earlier choice.
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        edtExportToFile->setText(dialog->selectedFiles().constFirst());
}

// The record count goes only into the title of the HTML report; the CSV writer needs nothing but
// the file name.
std::unique_ptr<IExportFileWriter> TExportForm::MakeWriter(int recordCount) const
{
    const QString fileName = edtExportToFile->text();
    if (rbExportToHtml->isChecked())
        return std::make_unique<THtmlFileWriter>(fileName,
            TReportBuilderForm::ReportTitle(title_, infoClass_, recordCount),
            TAppInfo::GetReportTemplateFileName());
    return std::make_unique<TCSVFileWriter>(fileName);
}

void TExportForm::Progress(int position, bool& cancel, int total)
{
    // The maximum is set before the value because QProgressBar ignores a value outside its range.
    // With nothing to export both become 1, which shows a full bar; a range of 0 to 0 would show
    // the busy animation instead.
    pbExport->setMaximum(total <= 0 ? 1 : total);
    pbExport->setValue(total <= 0 ? 1 : position);
    // Lets the window repaint and delivers clicks during the run. The flag is read afterwards, so
    // a cancel confirmed within this call already reaches the exporter on return.
    QCoreApplication::processEvents();
    cancel = cancel_;
}

// Returns false for a run that did not complete, which RunExport treats as a cancel; errors leave
// as exceptions.
bool TExportForm::Export()
{
    const TGridViewSetting* setting = controller_->GetGridSetting();
    TExportableFieldInfoDynArray fields;
    // Without a grid setting the field list stays empty and is passed to the exporter that way,
    // together with the null setting.
    if (setting)
        TExportableFieldInfoProvider(infoClass_.GetInfoTypeID()).GetExportableFields(*setting, fields);
    QR_ASSERT(dataSet_ != nullptr);
    // The writer lives only for this call, so an exception or a cancel discards the rows it has
    // collected.
    const std::unique_ptr<IExportFileWriter> writer = MakeWriter(dataSet_->RecordCount());
    TExportFieldFormatter formatter(infoClass_.GetTableName());
    return TExporter::Run(
        infoClass_, *dataSet_,
        [this](int position, bool& cancel, int total) { Progress(position, cancel, total); }, formatter,
        *writer, fields, setting);
}

// Runs one export attempt with three outcomes: an error returns to step 1 for another try, a
// cancel closes the wizard, and success leaves it open with a Close button.
void TExportForm::RunExport()
{
    const QString fileName = edtExportToFile->text();
    // Tested before any work, so that a locked target is reported at once and not after all
    // records have been read.
    if (!TFileUtils::CanWriteFile(fileName)) {
        TMsgBoxUtils::ShowWarning(
            Format(TKoRSStore::GetInstance()->GetCannotReplaceOpenedFileFmt(), {fileName}), this);
        return;
    }
    // From here on reject and closeEvent ask about cancelling and do not close the form. The
    // cancel flag is cleared because an earlier attempt may have ended in an error after the user
    // had confirmed the abort.
    running_ = true;
    cancel_ = false;
    lblPrompt->show();
    pbExport->show();
    // Progress processes events during the run, so an enabled Export button could start a second
    // run inside the first, and Back could change the step beneath it. Cancel stays enabled as the
    // way out.
    for (QWidget* control :
        std::initializer_list<QWidget*> {btnBack, btnNext, btnExport, cbViewExportedFileAfterDone})
        control->setEnabled(false);
    bool exported = false;
    try {
        // The result comes back through the captured reference, and an exception passes on to the
        // handler below.
        TUIUtils::RunWithBusyCursor([this, &exported] { exported = Export(); });
    } catch (const std::exception& error) {
        // The target is as it was; the user may try again, or leave.
        running_ = false;
        lblPrompt->hide();
        pbExport->hide();
        // Enables Back and Export again. The check box is not among the controls GoToStep handles,
        // so it is enabled separately.
        GoToStep(1);
        cbViewExportedFileAfterDone->setEnabled(true);
        TMsgBoxUtils::ShowFailure(error, btnExport->text(), this);
        return;
    }
    running_ = false;
    lblPrompt->hide();
    if (!exported) {
        // Closes with Rejected, so Execute returns false after a cancelled run.
        TqrBaseForm::reject();
        return;
    }
    // Makes every later reject end in Accepted, and with it Execute in true. Back, Next and Export
    // remain disabled, so a finished wizard can only be closed.
    done_ = true;
    TMsgBoxUtils::ShowInformation(
        Format(TKoRSStore::GetInstance()->GetExportSuccessPromptFmt(), {dataSet_->RecordCount()}), this);
    // The box was disabled for the run but still holds the choice made before it.
    if (cbViewExportedFileAfterDone->isChecked())
        TShellUtils::OpenFile(fileName);
    btnCancel->setText(QStringLiteral("&Close"));
    btnCancel->setDefault(true);
}

// Once confirmed, a cancel stands and the question is not repeated. It is asked from within the
// event processing in Progress, so the export waits until the user has answered.
bool TExportForm::AskCancel()
{
    if (!cancel_)
        cancel_ = TMsgBoxUtils::AskYesNo(TKoRSStore::GetInstance()->GetQueryAbortExport(), 1, this);
    return cancel_;
}

void TExportForm::reject()
{
    // The form must outlive the run, whose calls are still on the stack. The request is only noted
    // here, and RunExport closes the form once the exporter has returned.
    if (running_) {
        AskCancel();
        return;
    }
    if (done_)
        TqrBaseForm::accept();
    else
        TqrBaseForm::reject();
}

void TExportForm::closeEvent(QCloseEvent* event)
{
    if (running_) {
        // Ignoring the event keeps the window open whatever the answer is; a confirmed cancel
        // closes it later through RunExport.
        event->ignore();
        AskCancel();
        return;
    }
    TqrBaseForm::closeEvent(event);
}
