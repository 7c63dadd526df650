#pragma once

#include "forms/qrBaseForms.h"

class QLineEdit;

// The "Hyperlink" window: the text a link shows and the address it leads to. An empty address removes
// the link.
class TqrHyperlinkForm : public TqrBaseForm
{
    Q_OBJECT

public:
    TqrHyperlinkForm(QWidget* owner, const QString& text, const QString& target);

    QString Text() const;
    QString Target() const;

private:
    QLineEdit* edtText;
    QLineEdit* edtTarget;
};
