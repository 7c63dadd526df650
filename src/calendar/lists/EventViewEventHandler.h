#pragma once

#include "DataSetModel.h"
#include "lists/InfoViewEventHandler.h"
#include "qrUtils.h"

#include <functional>

// The texts and colours of an event list's grid: the time, end and days-left columns read the row's
// start and end, and a row with a colour of its own gets it as its background. The grid's cell
// handler in place before is chained and put back when the handler goes.
class TEventViewEventHandler : public TInfoViewEventHandler
{
public:
    using TReferenceDateFunc = std::function<TDateTime()>;

    explicit TEventViewEventHandler(TDataGrid* view);
    ~TEventViewEventHandler() override;

    // The moment the days left are counted from; without one, now.
    void SetReferenceDateFunc(TReferenceDateFunc func) { referenceDate_ = std::move(func); }

private:
    QVariant CellData(const TDataSet& dataSet, int row, int column, int role) const;
    QVariant DisplayText(const TDataSet& dataSet, int row, int column) const;
    QVariant Background(const TDataSet& dataSet, int row) const;
    TDateTime ReferenceDate() const;

    TDataSetModel::TCellDataHandler chained_;
    TReferenceDateFunc referenceDate_;
    int startTimeColumn_;
    int endDateColumn_;
    int endTimeColumn_;
    int daysLeftColumn_;
};
