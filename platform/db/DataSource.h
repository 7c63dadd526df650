#pragma once

#include "DataSet.h"

#include <QObject>

// Links controls to a data set: they listen to its data and state changes here. A data set may
// have several sources; a source follows one data set, or none.
class TDataSource : public QObject
{
    Q_OBJECT

public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // The data set's state; dsInactive without one.
    TDataSetState State() const { return dataSet_ ? dataSet_->State() : dsInactive; }

signals:
    // A field of the current row changed; field is nullptr when the row, the cursor or the rows
    // changed as a whole.
    void DataChanged(TField* field);
    void StateChanged();

private:
    friend class TDataSet;
    TDataSet* dataSet_ = nullptr;
};
