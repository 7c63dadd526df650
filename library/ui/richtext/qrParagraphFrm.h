#pragma once

#include "forms/qrBaseForms.h"

class QComboBox;
class QSpinBox;
class QTextBlockFormat;

// The "Paragraph" window: alignment, indents, spacing and line spacing of the selected paragraphs, in
// pixels. It starts with the caret's paragraph.
class TqrParagraphForm : public TqrBaseForm
{
    Q_OBJECT

public:
    static constexpr int MaxPixels = 500;

    TqrParagraphForm(QWidget* owner, const QTextBlockFormat& format);

    // Writes the window's settings into the format, leaving its other properties.
    void Apply(QTextBlockFormat& format) const;

private:
    QComboBox* cbAlignment;
    QSpinBox* edtLeftIndent;
    QSpinBox* edtRightIndent;
    QSpinBox* edtFirstIndent;
    QSpinBox* edtSpaceBefore;
    QSpinBox* edtSpaceAfter;
    QComboBox* cbLineSpacing;
};
