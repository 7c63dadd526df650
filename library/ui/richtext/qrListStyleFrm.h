#pragma once

#include "forms/qrBaseForms.h"

#include <QTextListFormat>

class QButtonGroup;

// The "Bullets and Numbering" window: the list style of the selected paragraphs (none, three bullets,
// five numberings).
class TqrListStyleForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // style: the caret's list style, QTextListFormat::ListStyleUndefined outside a list.
    TqrListStyleForm(QWidget* owner, QTextListFormat::Style style);

    // ListStyleUndefined for "None".
    QTextListFormat::Style Style() const;

private:
    QButtonGroup* styles_;
};
