#pragma once

#include <QSpinBox>

// A spin edit that takes any typed text and corrects it when it is left: the text read as an integer
// (the minimum when it is none), clamped to the minimum and maximum. It never reports a fault.
class TqrSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit TqrSpinEdit(QWidget* parent = nullptr);

    // The typed text read as above, before it is corrected.
    static int CorrectedValue(const QString& text, int minimum, int maximum);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};
