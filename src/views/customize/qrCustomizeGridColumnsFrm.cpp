/*
 * Runs the modal dialog around the columns frame and carries the result back to the grid. The
 * customizer first reads the grid into the setting, the frame edits its own lists, and OK
 * validates them, writes them to the setting and has the customizer apply it. Cancel discards the
 * frame's edits, though the setting keeps what was read at the start.
 */
#include "customize/qrCustomizeGridColumnsFrm.h"

#include "Exception.h"
#include "customize/qrCustomizeGridColumnsFram.h"
#include "forms/qrUIUtils.h"
#include "lists/GridViewCustomizer.h"
#include "records/GridViewSetting.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

bool TCustomizeGridColumnsForm::Execute(
    TGridViewSetting& setting, TGridViewCustomizer& customizer, QWidget* control)
{
    TCustomizeGridColumnsForm form(TUIUtils::GetDialogOwner(control, true), setting, customizer);
    return form.ShowModal() == QDialog::Accepted;
}

TCustomizeGridColumnsForm::TCustomizeGridColumnsForm(
    QWidget* owner, TGridViewSetting& setting, TGridViewCustomizer& customizer)
    : TqrBaseForm(owner)
    , setting_(setting)
    , customizer_(customizer)
    , btnOK(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("CustomizeGridColumnsForm"));
    setWindowTitle(QStringLiteral("Show Fields"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK->setDefault(true);
    // Must come before the frame is created, as the frame loads its columns and takes its view
    // type from the setting.
    customizer_.ReadSetting(setting_);
    frame_ = new TCustomizeGridColumnsFrame(this, setting_, customizer_, setting_.GridViewType());
    frame_->setMinimumSize(300, 320);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(frame_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TCustomizeGridColumnsForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCustomizeGridColumnsForm::OkClicked()
{
    try {
        frame_->Validate();
    } catch (const EAbort&) {
        // The frame has already shown its warning, so the dialog just stays open with the choices
        // intact.
        return;
    }
    frame_->Apply();
    // Needs the setting that Apply has just filled. If either call throws, accept is not reached
    // and the dialog is not closed as confirmed.
    customizer_.ApplySetting(setting_);
    accept();
}
