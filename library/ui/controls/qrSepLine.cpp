/*
 * Draws a two-pixel separator, either with QFrame's own sunken line or as two lines in the theme's
 * colours, and defines a plain filled panel. SetOrientation fixes the thickness and leaves the
 * length free, so a layout can stretch the line only lengthwise.
 */
#include "controls/qrSepLine.h"

#include "Exception.h"
#include "forms/qrOfficeTheme.h"

#include <QPainter>

TqrSepLine::TqrSepLine(QWidget* parent)
    : QFrame(parent)
{
    setFrameShadow(QFrame::Sunken);
    resize(60, 2);
    // The member already holds this value, but the call also sets the frame shape and size limits.
    SetOrientation(TqrSepLineOrientation::sloHorizontal);
}

void TqrSepLine::SetOrientation(TqrSepLineOrientation orientation)
{
    orientation_ = orientation;
    switch (orientation) {
    case TqrSepLineOrientation::sloHorizontal:
        setFrameShape(QFrame::HLine);
        setFixedHeight(2);
        // A line that was vertical before still has its width fixed at 2, so both limits are
        // opened again.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    case TqrSepLineOrientation::sloVertical:
        setFrameShape(QFrame::VLine);
        setFixedWidth(2);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Both cases return, so only a value outside the enumeration gets here.
    QR_ASSERT(false);
}

void TqrSepLine::SetOfficeSectionStyle(bool value)
{
    officeSectionStyle_ = value;
    update();
}

void TqrSepLine::paintEvent(QPaintEvent* event)
{
    if (!officeSectionStyle_) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const bool horizontal = orientation_ == TqrSepLineOrientation::sloHorizontal;
    painter.setPen(TqrOfficeColors::GetSepLineShadowColor());
    painter.drawLine(0, 0, horizontal ? width() : 0, horizontal ? 0 : height());
    painter.setPen(TqrOfficeColors::GetSepLineHighlightColor());
    if (horizontal)
        painter.drawLine(0, 1, width(), 1);
    else
        painter.drawLine(1, 0, 1, height());
}

TQrBackgroundPanel::TQrBackgroundPanel(QWidget* parent)
    : QWidget(parent)
{
    // Without this a plain child widget would let its parent's background show through.
    setAutoFillBackground(true);
}
