#pragma once

#include "forms/qrBaseForms.h"

class QComboBox;
class QSpinBox;
class QTextTableFormat;

// The "Table Properties" window: border width, cell padding and spacing in pixels, the table's width in
// percent of the page (0 for as wide as its content) and its alignment.
class TqrTablePropertiesForm : public TqrBaseForm
{
    Q_OBJECT

public:
    static constexpr int MaxBorder = 10;
    static constexpr int MaxSpacing = 50;

    TqrTablePropertiesForm(QWidget* owner, const QTextTableFormat& format);

    // Writes the settings into the format, leaving its other properties.
    void Apply(QTextTableFormat& format) const;

private:
    QSpinBox* edtBorderWidth;
    QSpinBox* edtCellPadding;
    QSpinBox* edtCellSpacing;
    QSpinBox* edtWidth;
    QComboBox* cbAlignment;
};
