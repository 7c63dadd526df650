#pragma once

#include "forms/qrBaseForms.h"

class QPushButton;
class TCustomizeGridColumnsFrame;
class TGridViewCustomizer;
class TGridViewSetting;

// The "Show Fields" dialog over a list's grid setting: on OK the chosen columns go into the setting
// and the customizer applies it to the grid.
class TCustomizeGridColumnsForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when the user confirmed. The dialog's owner is the dialog owner for control.
    static bool Execute(TGridViewSetting& setting, TGridViewCustomizer& customizer, QWidget* control);

    // Reads the grid's current layout into the setting first.
    TCustomizeGridColumnsForm(QWidget* owner, TGridViewSetting& setting, TGridViewCustomizer& customizer);

    TCustomizeGridColumnsFrame* Frame() const { return frame_; }

private:
    void OkClicked();

    TGridViewSetting& setting_;
    TGridViewCustomizer& customizer_;
    TCustomizeGridColumnsFrame* frame_;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
