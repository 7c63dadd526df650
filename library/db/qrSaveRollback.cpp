#include "qrSaveRollback.h"

#include "RowStore.h"
#include "qrDomainBase.h"

namespace
{

// Holds the object's field-change handlers off while it lives.
class THandlersHeldOff
{
public:
    explicit THandlersHeldOff(TDomainObject& object)
        : object_(object)
    {
        object_.DisableFieldChangeHandlers();
    }
    ~THandlersHeldOff() { object_.EnableFieldChangeHandlers(); }
    THandlersHeldOff(const THandlersHeldOff&) = delete;
    THandlersHeldOff& operator=(const THandlersHeldOff&) = delete;

private:
    TDomainObject& object_;
};

// Whether the save may post the object's row into its data set, which then takes the row as
// written: a row of the object's own, written back by the connection, alone in its data set.
bool savePostsOwnRow(const TDomainObject& object, const TqrConnectionBase& connection)
{
    if (!object.IsStandalone() || !connection.OwnsSource(object.Source()))
        return false;
    const TDataSet& dataSet = object.DataSet();
    return dataSet.RecordCount() == (dataSet.State() == dsInsert ? 0 : 1);
}

} // namespace

TSaveRollback::TSaveRollback(TDomainObject& object, const TqrConnectionBase& connection)
    : object_(object)
    , id_(object.GetID())
    , keepsRow_(savePostsOwnRow(object, connection))
{
    if (!keepsRow_)
        return;
    const TDataSet& dataSet = object.DataSet();
    state_ = dataSet.State();
    modified_ = dataSet.Modified();
    hasStoredRow_ = state_ != dsInsert;
    if (!hasStoredRow_) {
        // The fields of an inserted row read its edit values as they are: one copy takes them all.
        values_ = dataSet.EditedValues();
        return;
    }
    values_.reserve(static_cast<size_t>(dataSet.FieldCount()));
    storedValues_.reserve(static_cast<size_t>(dataSet.FieldCount()));
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& field = *dataSet.Fields()[i];
        values_.push_back(field.Value());
        storedValues_.push_back(state_ == dsEdit ? field.OldValue() : field.Value());
    }
}

void TSaveRollback::Restore()
{
    const THandlersHeldOff heldOff(object_);
    if (keepsRow_) {
        RestoreRow();
    } else if (object_.GetID() != id_) {
        object_.EnsureEditing();
        object_.SetID(id_);
    }
}

void TSaveRollback::RestoreRow()
{
    TDataSet& dataSet = object_.DataSet();
    dataSet.LoadRows(dataSet.FieldDefs(), [this](TRowStore& store) {
        if (!hasStoredRow_)
            return;
        const int slot = store.AppendRow();
        for (int column = 0; column < store.ColumnCount(); ++column)
            store.SetValue(column, slot, storedValues_[static_cast<size_t>(column)]);
    });
    if (state_ == dsInsert) {
        dataSet.Insert();
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            if (!values_[static_cast<size_t>(i)].isNull())
                dataSet.Fields()[i]->SetValue(values_[static_cast<size_t>(i)]);
        }
    } else if (state_ == dsEdit) {
        dataSet.Edit();
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            const QVariant& value = values_[static_cast<size_t>(i)];
            if (value != storedValues_[static_cast<size_t>(i)])
                dataSet.Fields()[i]->SetValue(value);
        }
    }
    dataSet.SetModified(modified_);
}

void TSaveRollback::PutBack() noexcept
{
    try {
        Restore();
        object_.EnsureEditing();
    } catch (...) {
        // The save's own error is the one to report.
    }
}
