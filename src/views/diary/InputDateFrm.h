#pragma once

#include "DateTime.h"
#include "forms/qrBaseForms.h"

class QPushButton;
class TqrDateEdit;

// "Select a Date": one day between 0100-01-01 and 9999-12-31, with a button for today.
class TInputDateForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True on OK, with the chosen day in date; Cancel or closing gives false and leaves date alone.
    // The dialog's owner is picked for the given control.
    static bool Execute(QWidget* owner, TDateTime initialDate, TDateTime& date);

    TInputDateForm(QWidget* owner, TDateTime initialDate);

    TDateTime Date() const;

    TqrDateEdit* edtDate;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
