/*
 * Asks in a modal window whether events or tasks are meant and answers with the choice. The four
 * radio buttons and three title labels are created whatever the purpose; the constructor lays out
 * and shows just the pair that fits and records the matching title label. That label then serves
 * as the form's memory of its purpose: the window title is read from it, and it decides whether
 * the export pair or the print pair gives the answer.
 */
#include "export/SelectEventOrTaskTypeFrm.h"

#include "forms/qrUIUtils.h"
#include "groups/GroupDialogParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TEventOrTask TSelectEventOrTaskTypeForm::Execute(TPrintPurpose purpose, QWidget* owner)
{
    TSelectEventOrTaskTypeForm form(TUIUtils::GetDialogOwner(owner, true), purpose);
    return form.ShowModal() == QDialog::Accepted ? form.Choice() : TEventOrTask::Cancelled;
}

TSelectEventOrTaskTypeForm::TSelectEventOrTaskTypeForm(QWidget* owner, TPrintPurpose purpose)
    : TqrBaseForm(owner)
    , rbPrintEvents(new QRadioButton(QStringLiteral("Print &events"), this))
    , rbPrintTasks(new QRadioButton(QStringLiteral("Print &tasks"), this))
    , rbExportEvents(new QRadioButton(QStringLiteral("Export &events"), this))
    , rbExportTasks(new QRadioButton(QStringLiteral("Export &tasks"), this))
    , lblPrintTitle(new QLabel(QStringLiteral("Print"), this))
    , lblPrintPreviewTitle(new QLabel(QStringLiteral("Print Preview"), this))
    , lblExportTitle(new QLabel(QStringLiteral("Export"), this))
{
    setObjectName(QStringLiteral("SelectEventOrTaskTypeForm"));
    const std::pair<const char*, QWidget*> names[] {{"rbPrintEvents", rbPrintEvents},
        {"rbPrintTasks", rbPrintTasks}, {"rbExportEvents", rbExportEvents}, {"rbExportTasks", rbExportTasks},
        {"lblPrintTitle", lblPrintTitle}, {"lblPrintPreviewTitle", lblPrintPreviewTitle},
        {"lblExportTitle", lblExportTitle}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    // Children without a place in the layout would otherwise appear in the window's corner when it
    // opens.
    for (QLabel* title : {lblPrintTitle, lblPrintPreviewTitle, lblExportTitle})
        title->hide();

    // Printing and previewing share the print pair; for them the title label is the sole
    // difference.
    const bool exporting = purpose == TPrintPurpose::Export;
    auto* layout = new QVBoxLayout(this);
    for (QRadioButton* button : {rbPrintEvents, rbPrintTasks, rbExportEvents, rbExportTasks}) {
        const bool exportButton = button == rbExportEvents || button == rbExportTasks;
        button->setVisible(exportButton == exporting);
        if (exportButton == exporting)
            layout->addWidget(button);
    }
    (exporting ? rbExportEvents : rbPrintEvents)->setChecked(true);
    layout->addStretch();
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));
    titleLabel_ = exporting                      ? lblExportTitle
        : purpose == TPrintPurpose::PrintPreview ? lblPrintPreviewTitle
                                                 : lblPrintTitle;
    setWindowTitle(titleLabel_->text());
    setFixedSize(288, 152);
}

void TSelectEventOrTaskTypeForm::showEvent(QShowEvent* event)
{
    // The labels are translated by now.
    setWindowTitle(titleLabel_->text());
    TqrBaseForm::showEvent(event);
}

TEventOrTask TSelectEventOrTaskTypeForm::Choice() const
{
    // In an export rbPrintEvents stays unchecked, so reading it there would answer Tasks whatever
    // the user picked.
    const bool events
        = titleLabel_ == lblExportTitle ? rbExportEvents->isChecked() : rbPrintEvents->isChecked();
    return events ? TEventOrTask::Events : TEventOrTask::Tasks;
}
