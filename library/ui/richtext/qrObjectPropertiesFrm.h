#pragma once

#include "forms/qrBaseForms.h"

#include <QSize>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTextImageFormat;

// The "Object Properties" window of a picture: its size in pixels, kept in proportion when asked, and
// its vertical alignment in the line.
class TqrObjectPropertiesForm : public TqrBaseForm
{
    Q_OBJECT

public:
    static constexpr int MaxPixels = 4000;

    // naturalSize: the picture's own size, used where the format has no size of its own.
    TqrObjectPropertiesForm(QWidget* owner, const QTextImageFormat& format, QSize naturalSize);

    // Writes the size and alignment into the format.
    void Apply(QTextImageFormat& format) const;

private:
    void KeepAspect(bool widthChanged);

    QSize naturalSize_;
    QSpinBox* edtWidth;
    QSpinBox* edtHeight;
    QCheckBox* cbKeepAspect;
    QComboBox* cbVAlign;
    bool adjusting_ = false;
};
