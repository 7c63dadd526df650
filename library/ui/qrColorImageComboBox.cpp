/*
 * Fills a combo box with entries that each carry a text, a 16 by 16 colour swatch, a value and a
 * tag under a separate role.
 */
#include "qrColorImageComboBox.h"

#include <QPainter>
#include <QPixmap>

TqrColorImageComboBox::TqrColorImageComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setIconSize(QSize(16, 16));
}

void TqrColorImageComboBox::AddColorItem(
    const QString& description, const QColor& color, int tag, const QVariant& value)
{
    addItem(QIcon(ColorSwatch(color, palette().color(QPalette::Base))), description, value);
    setItemData(count() - 1, tag, TagRole);
}

QPixmap TqrColorImageComboBox::ColorSwatch(const QColor& color, const QColor& windowColor)
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // An invalid colour is painted as the background, so its swatch looks like an empty frame.
    painter.setBrush(color.isValid() ? color : windowColor);
    painter.drawRect(1, 1, 14, 14);
    return swatch;
}
