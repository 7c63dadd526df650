#include "controls/qrDBColorImageComboBox.h"

#include "DataSource.h"
#include "Field.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

TqrDBColorImageComboBox::TqrDBColorImageComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setIconSize(QSize(16, 16));
    connect(this, &QComboBox::activated, this, &TqrDBColorImageComboBox::UserPicked);
}

void TqrDBColorImageComboBox::SetDataSource(TDataSource* source)
{
    if (dataSource_)
        disconnect(dataSource_, nullptr, this, nullptr);
    dataSource_ = source;
    if (source != nullptr) {
        connect(source, &TDataSource::DataChanged, this, &TqrDBColorImageComboBox::FieldChanged);
        connect(source, &TDataSource::StateChanged, this, &TqrDBColorImageComboBox::FieldChanged);
    }
    FieldChanged();
}

void TqrDBColorImageComboBox::SetDataField(const QString& fieldName)
{
    dataField_ = fieldName;
    FieldChanged();
}

void TqrDBColorImageComboBox::FieldChanged()
{
    const TDataSet* dataSet = dataSource_ ? dataSource_->DataSet() : nullptr;
    const TField* field
        = dataSet != nullptr && dataSet->State() != dsInactive ? dataSet->FindField(dataField_) : nullptr;
    const QSignalBlocker silence(this);
    setCurrentIndex(field == nullptr || field->IsNull() ? -1 : findData(field->Value()));
}

void TqrDBColorImageComboBox::UserPicked(int index)
{
    TDataSet* dataSet = dataSource_ ? dataSource_->DataSet() : nullptr;
    if (dataSet == nullptr || dataSet->State() == dsInactive || dataSet->FindField(dataField_) == nullptr)
        return;
    if (dataSet->State() != dsEdit && dataSet->State() != dsInsert)
        dataSet->Edit();
    dataSet->FieldByName(dataField_)->SetValue(itemData(index));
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
