#pragma once

#include "today/DateRangeTaskViewDataSet.h"
#include "today/TodayEventTaskViewBaseFram.h"

#include <memory>

class QTreeWidgetItem;

// The Today page's tasks as a list by due date or as the task tree, each row with its completion
// tick, subject and due date; completed tasks are struck out in grey, overdue ones red. The tick
// completes a task or, when it is completed, sets it back to Not Started.
class TTodayTaskViewFrame : public TTodayEventTaskViewBaseFrame
{
    Q_OBJECT

public:
    static constexpr int CheckColumn = 0;
    static constexpr int SubjectColumn = 1;
    static constexpr int DueDateColumn = 2;

    explicit TTodayTaskViewFrame(QWidget* owner = nullptr);
    ~TTodayTaskViewFrame() override;

    // The options come from the open file's Today settings.
    void Reload(TDateTime firstDay, TDateTime lastDay) override;
    TDateRangeTaskViewDataSet* DataSet() const { return dataSet_.get(); }
    // gvtTable lists by due date, gvtTree shows the task tree; another type is an assertion failure.
    void SetGridViewType(int viewType);

    // Saved at once; the lists follow through the change notifications.
    static void ToggleCompletion(int taskID);
    // Nothing for a completed task.
    static void MarkComplete(int taskID);

    QAction* actMarkAsCompleted;

protected:
    const TInfoClass& InfoClass() const override;
    void CheckClicked(QTreeWidgetItem& item) override;
    void AddPopupActions(QMenu& menu) override;

private:
    void Refill();
    void CloseDataSet();

    std::unique_ptr<TDateRangeTaskViewDataSet> dataSet_;
    int listChangedHandler_ = 0;
    int viewType_ = 0;
};
