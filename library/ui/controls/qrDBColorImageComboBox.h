#pragma once

#include "controls/qrFieldDataLink.h"

#include <QColor>
#include <QComboBox>
#include <QVariant>

// A combo box whose item pictures are colour swatches, such as the label colours of events and tasks.
// Bound to a field, it shows the item whose value the field holds and writes the value the user picks;
// a row that cannot be modified disables it.
class TqrDBColorImageComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)

public:
    static constexpr int TagRole = Qt::UserRole + 1;

    explicit TqrDBColorImageComboBox(QWidget* parent = nullptr);

    // Appends an item with a 16 x 16 swatch of the colour: a black-framed square on a transparent outer
    // row and column. An invalid colour (no colour, or the default one) draws in the window colour.
    // The value is the item's data (Qt::UserRole), the tag its TagRole data.
    void AddColorItem(const QString& description, const QColor& color, int tag, const QVariant& value);

    static QPixmap ColorSwatch(const QColor& color, const QColor& windowColor);

    TqrFieldDataLink* DataBinding() const { return link_; }
    void SetDataSource(TDataSource* source) { link_->SetDataSource(source); }
    void SetDataField(const QString& fieldName) { link_->SetDataField(fieldName); }

private:
    void ShowField();

    TqrFieldDataLink* link_;
};
