/*
 * Asks for a single day in a modal dialog. Execute builds the form on the stack, runs it and
 * copies the day out before the form goes; the time of day is dropped both on the way in and on
 * the way out.
 */
#include "diary/InputDateFrm.h"

#include "controls/qrDateEdit.h"
#include "forms/qrUIUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrUtils.h"

#include <QBoxLayout>

bool TInputDateForm::Execute(QWidget* owner, TDateTime initialDate, TDateTime& date)
{
    TInputDateForm form(TUIUtils::GetDialogOwner(owner, true), initialDate);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    date = form.Date();
    return true;
}

TInputDateForm::TInputDateForm(QWidget* owner, TDateTime initialDate)
    : TqrBaseForm(owner)
    , edtDate(new TqrDateEdit(this))
{
    setObjectName(QStringLiteral("InputDateForm"));
    setWindowTitle(QStringLiteral("Select a Date"));
    edtDate->setObjectName(QStringLiteral("edtDate"));
    // The limits are in place before the first date is set, so that date already falls under them.
    edtDate->SetMinDate(TqrDateEditBase::SmallestDate);
    edtDate->SetMaxDate(TqrDateEditBase::LargestDate);
    edtDate->SetDateButtons(TqrDateButton::dbToday);
    edtDate->SetDate(TDateUtils::DateOf(initialDate));
    edtDate->setMinimumWidth(220);

    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its layout's preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(edtDate);
    layout->addSpacing(8);
    // btnOK and btnCancel have no value before this call.
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOK, btnCancel, true));
}

TDateTime TInputDateForm::Date() const
{
    return TDateUtils::DateOf(edtDate->Date());
}
