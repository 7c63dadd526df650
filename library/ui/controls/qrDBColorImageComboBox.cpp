/*
 * Fills a combo box with colour swatches and ties its selection to a field. ShowField finds the
 * item by the field's value, and a pick writes that item's data back through the link.
 */
#include "controls/qrDBColorImageComboBox.h"

#include "DataSource.h"
#include "Field.h"

#include <QPainter>
#include <QPixmap>

TqrDBColorImageComboBox::TqrDBColorImageComboBox(QWidget* parent)
    : QComboBox(parent)
    , link_(new TqrFieldDataLink(this, [this] { ShowField(); }))
{
    setIconSize(QSize(16, 16));
    // activated comes from the user's choice and not from setCurrentIndex, so showing a field does
    // not write it back.
    connect(this, &QComboBox::activated, this, [this](int index) { link_->Write(itemData(index)); });
}

void TqrDBColorImageComboBox::ShowField()
{
    const TField* field = link_->Field();
    setEnabled(field == nullptr || link_->CanModify());
    // NULL, no field and a value without an item all end as -1, no selection.
    setCurrentIndex(field == nullptr || field->IsNull() ? -1 : findData(field->Value()));
}

void TqrDBColorImageComboBox::AddColorItem(
    const QString& description, const QColor& color, int tag, const QVariant& value)
{
    addItem(QIcon(ColorSwatch(color, palette().color(QPalette::Base))), description, value);
    setItemData(count() - 1, tag, TagRole);
}

QPixmap TqrDBColorImageComboBox::ColorSwatch(const QColor& color, const QColor& windowColor)
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(color.isValid() ? color : windowColor);
    painter.drawRect(1, 1, 14, 14);
    return swatch;
}
