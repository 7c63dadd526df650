#pragma once

#include "forms/qrBaseForms.h"
#include "main/PrintSourceIntf.h"

class QLabel;
class QPushButton;
class QRadioButton;

// Asks whether the events or the tasks of a page are to be printed or exported.
class TSelectEventOrTaskTypeForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // Events, Tasks, or Cancelled when the user cancels or closes the window.
    static TEventOrTask Execute(TPrintPurpose purpose, QWidget* owner);

    TSelectEventOrTaskTypeForm(QWidget* owner, TPrintPurpose purpose);

    TEventOrTask Choice() const;

    QRadioButton* rbPrintEvents;
    QRadioButton* rbPrintTasks;
    QRadioButton* rbExportEvents;
    QRadioButton* rbExportTasks;
    // Hold the window titles, so that the language files translate them with the window.
    QLabel* lblPrintTitle;
    QLabel* lblPrintPreviewTitle;
    QLabel* lblExportTitle;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* titleLabel_;
};
