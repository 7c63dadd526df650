#pragma once

#include <QColor>
#include <QComboBox>
#include <QPointer>
#include <QVariant>

class TDataSource;

// A combo box whose item pictures are colour swatches, such as the label colours of events and tasks.
// Bound to a field, it shows the item whose value the field holds and writes the value the user picks.
class TqrDBColorImageComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int TagRole = Qt::UserRole + 1;

    explicit TqrDBColorImageComboBox(QWidget* parent = nullptr);

    // Appends an item with a 16 x 16 swatch of the colour: a black-framed square on a transparent outer
    // row and column. An invalid colour (no colour, or the default one) draws in the window colour.
    // The value is the item's data (Qt::UserRole), the tag its TagRole data.
    void AddColorItem(const QString& description, const QColor& color, int tag, const QVariant& value);

    static QPixmap ColorSwatch(const QColor& color, const QColor& windowColor);

    void SetDataSource(TDataSource* source);
    void SetDataField(const QString& fieldName);

private:
    void FieldChanged();
    void UserPicked(int index);

    QPointer<TDataSource> dataSource_;
    QString dataField_;
};
