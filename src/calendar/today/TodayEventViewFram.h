#pragma once

#include "today/TodayEventTaskViewBaseFram.h"

#include <memory>

class TDateRangeEventViewDataSet;

// The Today page's events: a heading per day ("Today (Tuesday)", "Tomorrow (...)", then dates) over
// the day's rows in order of start, each with its time text and its subject. A row of a series opens
// its changed occurrence when it shows one, else the series.
class TTodayEventViewFrame : public TTodayEventTaskViewBaseFrame
{
    Q_OBJECT

public:
    explicit TTodayEventViewFrame(QWidget* owner = nullptr);
    ~TTodayEventViewFrame() override;

    void Reload(TDateTime firstDay, TDateTime lastDay) override;
    TDateRangeEventViewDataSet* DataSet() const { return dataSet_.get(); }

protected:
    const TInfoClass& InfoClass() const override;
    void OpenRecord(QTreeWidgetItem& item) override;
    // The time column fits its texts in the new font.
    void ApplyFonts() override;

private:
    void Refill();
    void CloseDataSet();

    std::unique_ptr<TDateRangeEventViewDataSet> dataSet_;
    int listChangedHandler_ = 0;
    TDateTime firstDay_ = 0;
};
