#pragma once

#include "forms/qrBaseForms.h"
#include "qrPasswordGenerator.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Password Generator": the generator's options and a password made from them, which can be copied.
// A copied password leaves the clipboard after a while unless something else was copied since.
class TqrPasswordGeneratorForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // Shows the window modally; options become what the controls show when it closes, whatever closed it.
    // withOkCancel: "OK" and "Cancel" instead of the single "Close". True when it closed with OK.
    static bool Execute(TPasswordGeneratorOptions& options, QWidget* owner, bool withOkCancel = false);

    TqrPasswordGeneratorForm(const TPasswordGeneratorOptions& options, QWidget* owner, bool withOkCancel);

    // The controls read into options.
    TPasswordGeneratorOptions Options() const;
    QString Password() const;

    QGroupBox* gbOptions;
    QLabel* lblLength;
    QSpinBox* seLength;
    QCheckBox* cbUppercase;
    QCheckBox* cbLowercase;
    QCheckBox* cbDigits;
    QLabel* lblMinDigits;
    QSpinBox* seMinDigits;
    QCheckBox* cbSpecial;
    QCheckBox* cbExcludeSimilar;
    QGroupBox* gbPassword;
    QLineEdit* edtPassword;
    QPushButton* btnRegenerate;
    QPushButton* btnCopy;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnClose;

private:
    void Generate();
    void CopyPassword();
    void DigitsClicked();
};
