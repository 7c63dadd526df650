/*
 * Shows the chosen colour as the icon of a button whose menu holds the palette. A pick in the
 * palette is stored, drawn and passed on as the button's own signal, while SetColor goes the other
 * way and marks the palette's cell silently.
 */
#include "controls/qrColorEdit.h"

#include "controls/qrColorPalette.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

TqrColorEdit::TqrColorEdit(QWidget* parent)
    : QToolButton(parent)
{
    auto* menu = new QMenu(this);
    palette_ = TqrColorPalette::AddToMenu(menu);
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(64, 14));
    connect(palette_, &TqrColorPalette::ColorChanged, this, [this](const QColor& color) {
        color_ = color;
        ShowColor();
        emit ColorChanged(color);
    });
    ShowColor();
}

void TqrColorEdit::SetColor(const QColor& color)
{
    color_ = color;
    palette_->SetColor(color);
    ShowColor();
}

void TqrColorEdit::ShowColor()
{
    QPixmap swatch(iconSize());
    swatch.fill(color_.isValid() ? color_ : palette().color(QPalette::Base));
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Shadow));
    // The one-pixel pen reaches past the rectangle on the right and bottom, so a 64 x 14 icon
    // takes a 63 x 13 rectangle.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
}
