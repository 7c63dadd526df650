#pragma once

#include "forms/qrBaseForms.h"
#include "richtext/qrRichEditSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The "Find" and "Replace" windows. They stay open beside the editor (not modal) and report what the user
// asks for; the editor's owner does the search.
class TqrFindReplaceForm : public TqrBaseForm
{
    Q_OBJECT

public:
    enum class TMode { Find, Replace };

    TqrFindReplaceForm(QWidget* owner, TMode mode, const TqrTextSearch& search);

    TMode Mode() const { return mode_; }
    TqrTextSearch Search() const;
    QString ReplaceText() const;

signals:
    void FindNextClicked();
    void ReplaceClicked();
    void ReplaceAllClicked();

private:
    QPushButton* AddButton(const char* name, const QString& caption);

    TMode mode_;
    QLineEdit* edtFindText;
    QLineEdit* edtReplaceText = nullptr;
    QCheckBox* cbMatchCase;
    QCheckBox* cbWholeWord;
    QRadioButton* rbUp;
    QRadioButton* rbDown;
    QVBoxLayout* buttons_;
};
