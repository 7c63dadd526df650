/*
 * Builds a small modal dialog in code and wraps it in one static call. Execute puts the caller's
 * date and view kind into the controls, runs the dialog and copies the values back only after OK.
 * Which row stands for which kind is left to TKoCalendarUtils.
 */
#include "dialogs/CalendarGotoDateFrm.h"

#include "controls/qrDateEdit.h"
#include "page/KoCalendarUtils.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TCalendarGotoDateForm::TCalendarGotoDateForm(QWidget* owner)
    : TqrBaseForm(owner)
    , edtDate(new TqrDateEdit(this))
    , cbCalendarViewKind(new QComboBox(this))
    , btnOK(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , lblDate(new QLabel(QStringLiteral("&Date:"), this))
    , lblCalendarViewKind(new QLabel(QStringLiteral("&Show in:"), this))
{
    setObjectName(QStringLiteral("CalendarGotoDateForm"));
    setWindowTitle(QStringLiteral("Go to Date"));
    edtDate->setObjectName(QStringLiteral("edtDate"));
    cbCalendarViewKind->setObjectName(QStringLiteral("cbCalendarViewKind"));
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblCalendarViewKind->setObjectName(QStringLiteral("lblCalendarViewKind"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    edtDate->SetMinDate(TqrDateEditBase::SmallestDate);
    edtDate->SetMaxDate(TqrDateEditBase::LargestDate);
    edtDate->SetAllowSelectCalendar(true);
    edtDate->SetDateButtons(TqrDateButton::dbToday);
    // The buddy gives the label's marked letter its target: Alt+D goes to the date, Alt+S to the
    // view kind.
    lblDate->setBuddy(edtDate);
    lblCalendarViewKind->setBuddy(cbCalendarViewKind);
    // The rows must be there before Execute looks up the index of the caller's kind.
    TKoCalendarUtils::FillViewKindNames(*cbCalendarViewKind);
    btnOK->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(lblDate, edtDate);
    fields->addRow(lblCalendarViewKind, cbCalendarViewKind);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    // The button box only arranges the buttons; its own signals are not connected, so these clicks
    // end the dialog.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // Comes last, because the size hint depends on the finished layout. A hint of 240 by 110
    // becomes a fixed 300 by 110.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

bool TCalendarGotoDateForm::Execute(TDateTime& date, TCalendarViewKind& kind, QWidget* owner)
{
    TCalendarGotoDateForm form(owner);
    form.edtDate->SetDate(date);
    form.cbCalendarViewKind->setCurrentIndex(
        TKoCalendarUtils::IndexOfViewKind(*form.cbCalendarViewKind, kind));
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    date = form.edtDate->Date();
    kind = TKoCalendarUtils::GetViewKindOfItem(
        *form.cbCalendarViewKind, form.cbCalendarViewKind->currentIndex());
    return true;
}
