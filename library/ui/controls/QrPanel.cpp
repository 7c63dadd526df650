/*
 * Paints a vertical gradient from two stored colours, which an active style overwrites with the
 * scheme's. The colour setters and the scheme-change event apply the active style again, so
 * painting needs only the two fields and no knowledge of styles.
 */
#include "controls/QrPanel.h"

#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrOfficeTheme.h"

#include <QLinearGradient>
#include <QPainter>

// Both ends start as the window colour, so a panel given no colours or style looks flat.
TQrPanel::TQrPanel(QWidget* parent)
    : QFrame(parent)
    , gradientStart_(palette().color(QPalette::Window))
    , gradientStop_(palette().color(QPalette::Window))
{
}

void TQrPanel::SetOffice2003CaptionStyle(bool value)
{
    captionStyle_ = value;
    if (value) {
        sectionStyle_ = false;
        ApplyCaptionStyle();
    }
}

void TQrPanel::SetOffice2003SectionStyle(bool value)
{
    sectionStyle_ = value;
    if (value) {
        captionStyle_ = false;
        ApplySectionStyle();
    }
}

void TQrPanel::SetGradientStartColor(const QColor& color)
{
    gradientStart_ = color;
    // An active style overwrites the colour just stored; it is not kept for when the style is
    // switched off.
    ApplyStyles();
    update();
}

void TQrPanel::SetGradientStopColor(const QColor& color)
{
    gradientStop_ = color;
    ApplyStyles();
    update();
}

bool TQrPanel::event(QEvent* event)
{
    if (event->type() == InterfaceSchemeChangedEvent)
        ApplyStyles();
    else if (event->type() == QEvent::FontChange && captionStyle_)
        ApplyCaptionFontColor();
    return QFrame::event(event);
}

void TQrPanel::paintEvent(QPaintEvent* event)
{
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, gradientStart_);
    gradient.setColorAt(1, gradientStop_);
    // The temporary painter ends with this statement, before QFrame opens its own on the same
    // widget to draw the frame over the gradient.
    QPainter(this).fillRect(rect(), gradient);
    QFrame::paintEvent(event);
}

void TQrPanel::ApplyCaptionStyle()
{
    gradientStart_ = TqrOfficeColors::GetCaptionGradientStart();
    gradientStop_ = TqrOfficeColors::GetCaptionGradientStop();
    ApplyCaptionFontColor();
    update();
}

void TQrPanel::ApplySectionStyle()
{
    gradientStart_ = TqrOfficeColors::GetSectionGradientStart();
    gradientStop_ = TqrOfficeColors::GetSectionGradientStop();
    update();
}

void TQrPanel::ApplyCaptionFontColor()
{
    const QColor color = TqrOfficeColors::GetCaptionFontColor();
    const auto recolour = [&color](QWidget* widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::ButtonText, color);
        widget->setPalette(palette);
    };
    recolour(this);
    // Only direct children are visited, and a control added later is not recoloured here until
    // this runs again.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        recolour(control);
}

void TQrPanel::ApplyStyles()
{
    if (captionStyle_)
        ApplyCaptionStyle();
    if (sectionStyle_)
        ApplySectionStyle();
}
