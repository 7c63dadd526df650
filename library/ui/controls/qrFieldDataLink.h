#pragma once

#include "DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

// What binds one control to one field of a data source's current row. The control is told to show the
// field whenever the row, the cursor or the field changes, and told of every change of the data set's
// state; it writes what the user enters through Write, which puts the row in edit state first. Every
// data-aware control binds through one of these, so the data checker finds the control of a failing
// column through the published DataSource and DataField of the control's DataBinding.
class TqrFieldDataLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ DataSourceObject)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    // ShowField runs whenever the control should show the field again; ShowState when only the data
    // set's state changed (ShowField when not given), e.g. for a control that keeps unwritten content.
    TqrFieldDataLink(QObject* control, std::function<void()> showField, std::function<void()> showState = {});

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    const QString& DataField() const { return fieldName_; }
    void SetDataField(const QString& fieldName);

    // The bound field of an active data set; nullptr without one.
    TField* Field() const;
    // The field exists and its data set may be edited.
    bool CanModify() const;
    // Puts the field's row in edit state unless it is there already; the control is not filled again
    // meanwhile, so what the user has entered stays. Nothing without a field. Raises what the data set
    // raises.
    void Edit();
    // Gives the field the value (an invalid variant writes NULL) unless it holds it already; nothing
    // without a field. Raises what the data set raises.
    void Write(const QVariant& value);
    // True while the control is being filled from the field: its change signals are not user input.
    bool IsShowing() const { return showing_; }

private:
    QObject* DataSourceObject() const;
    void Show();
    void StateChanged();
    void FieldChanged(TField* field);
    void Run(const std::function<void()>& show);

    QPointer<TDataSource> source_;
    QString fieldName_;
    std::function<void()> showField_;
    std::function<void()> showState_;
    bool showing_ = false;
    bool editing_ = false;
};
