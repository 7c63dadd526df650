#pragma once

#include "forms/qrBaseForms.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asked before a read-only data file is opened: clear its read-only attribute, or open a writable
// copy of it. Where the attribute cannot be cleared only the copy is offered.
class TQueryOpenReadOnlyFileForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True on OK; fileName is then the name to open: the same file, or the writable copy.
    static bool Execute(QString& fileName, QWidget* owner);

    TQueryOpenReadOnlyFileForm(QWidget* owner, const QString& fileName);

    // The file to open after OK.
    QString ChosenFileName() const;

    QLabel* lblPrompt;
    QLabel* lblSelectTitle;
    QRadioButton* rbClearReadOnlyAttr;
    QRadioButton* rbOpenCopiedFile;
    QLineEdit* edtCopiedFile;
    QAction* actBrowse;
    QAction* actOk;
    QPushButton* btnBrowse;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    static bool CanClearReadOnlyAttribute(const QString& fileName);
    void OpenCopiedFileClicked();
    void ClearReadOnlyAttrClicked();
    void Browse();
    void Ok();

    const QString fileName_;
};
