#include "controls/qrSpinEdit.h"

#include <algorithm>

TqrSpinEdit::TqrSpinEdit(QWidget* parent)
    : QSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TqrSpinEdit::CorrectedValue(const QString& text, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return std::clamp(ok ? value : minimum, minimum, maximum);
}

QValidator::State TqrSpinEdit::validate(QString& input, int& pos) const
{
    // Anything may be typed; what does not fit is corrected by fixup when the edit is left.
    if (QSpinBox::validate(input, pos) == QValidator::Acceptable)
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

void TqrSpinEdit::fixup(QString& input) const
{
    input = QString::number(CorrectedValue(input, minimum(), maximum()));
}
