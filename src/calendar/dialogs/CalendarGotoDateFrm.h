#pragma once

#include "DateTime.h"
#include "FileOptionKinds.h"
#include "forms/qrBaseForms.h"

class QComboBox;
class QLabel;
class QPushButton;
class TqrDateEdit;

// "Go to Date": a date and the view kind to show it in.
class TCalendarGotoDateForm : public TqrBaseForm
{
    Q_OBJECT

public:
    explicit TCalendarGotoDateForm(QWidget* owner = nullptr);

    // Shows the dialog with the date and kind; on OK (true) both hold the user's choice.
    static bool Execute(TDateTime& date, TCalendarViewKind& kind, QWidget* owner);

    TqrDateEdit* edtDate;
    QComboBox* cbCalendarViewKind;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QLabel* lblDate;
    QLabel* lblCalendarViewKind;
};
