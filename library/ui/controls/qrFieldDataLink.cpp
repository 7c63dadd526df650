/*
 * Keeps one control and one field of a data set in step. Signals of the source lead to Show, which
 * runs the control's callback, and user input comes back through Write. The showing_ flag parts
 * the two directions: while the callback runs, Write does nothing, so filling the control cannot
 * change the row.
 */
#include "controls/qrFieldDataLink.h"

#include "DataSource.h"

TqrFieldDataLink::TqrFieldDataLink(QObject* control, std::function<void()> showField)
    : QObject(control)
    , showField_(std::move(showField))
{
    setObjectName(QStringLiteral("DataBinding"));
}

void TqrFieldDataLink::SetDataSource(TDataSource* source)
{
    // Without this, setting the same source twice would run Show twice for each change.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source != nullptr) {
        connect(source, &TDataSource::DataChanged, this, &TqrFieldDataLink::FieldChanged);
        connect(source, &TDataSource::StateChanged, this, &TqrFieldDataLink::Show);
    }
    Show();
}

void TqrFieldDataLink::SetDataField(const QString& fieldName)
{
    fieldName_ = fieldName;
    Show();
}

QObject* TqrFieldDataLink::DataSourceObject() const
{
    return source_;
}

TField* TqrFieldDataLink::Field() const
{
    // The field is looked up on each call and never kept, so a closed or exchanged data set is
    // noticed at once.
    const TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
    return dataSet != nullptr && dataSet->Active() && !fieldName_.isEmpty() ? dataSet->FindField(fieldName_)
                                                                            : nullptr;
}

bool TqrFieldDataLink::CanModify() const
{
    const TField* field = Field();
    return field != nullptr && !field->ReadOnly() && field->DataSet().CanModify();
}

void TqrFieldDataLink::Write(const QVariant& value)
{
    TField* field = Field();
    if (field == nullptr || showing_)
        return;
    // An equal value returns before Edit, so a control left unchanged does not put the row in edit
    // state.
    const bool same = value.isValid() ? !field->IsNull() && field->Value() == value : field->IsNull();
    if (same)
        return;
    TDataSet& dataSet = field->DataSet();
    if (dataSet.State() != dsEdit && dataSet.State() != dsInsert)
        dataSet.Edit();
    if (value.isValid())
        field->SetValue(value);
    else
        field->Clear();
}

void TqrFieldDataLink::FieldChanged(TField* field)
{
    // A change of another field of the row leaves the control as it is, so typing is not disturbed.
    if (field == nullptr || field->FieldName().compare(fieldName_, Qt::CaseInsensitive) == 0)
        Show();
}

void TqrFieldDataLink::Show()
{
    showing_ = true;
    try {
        showField_();
    } catch (...) {
        // If the flag stayed set after an exception, Write would ignore later input.
        showing_ = false;
        throw;
    }
    showing_ = false;
}
