#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class TDataSource;
class TField;

// What binds one control to one field of a data source's current row. The control is told to show the
// field whenever the row, the cursor or the data set's state changes, and writes what the user enters
// through Write, which puts the row in edit state first. The data checker finds the control of a failing
// column through the published DataSource and DataField of the control's DataBinding.
class TqrFieldDataLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ DataSourceObject)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    // ShowField runs with the link whenever the control should show the field again.
    TqrFieldDataLink(QObject* control, std::function<void()> showField);

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    const QString& DataField() const { return fieldName_; }
    void SetDataField(const QString& fieldName);

    // The bound field of an active data set; nullptr without one.
    TField* Field() const;
    // The field exists and its data set may be edited.
    bool CanModify() const;
    // Gives the field the value (an invalid variant writes NULL) unless it holds it already; nothing
    // without a field. Raises what the data set raises.
    void Write(const QVariant& value);
    // True while the control is being filled from the field: its change signals are not user input.
    bool IsShowing() const { return showing_; }

private:
    QObject* DataSourceObject() const;
    void Show();
    void FieldChanged(TField* field);

    QPointer<TDataSource> source_;
    QString fieldName_;
    std::function<void()> showField_;
    bool showing_ = false;
};
