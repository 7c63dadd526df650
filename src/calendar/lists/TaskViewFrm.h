#pragma once

#include "lists/InfoViewBaseFrm.h"
#include "main/TaskStateEditor.h"

#include <memory>

class TInfoViewEventHandler;
class TTask;
class TTaskTreeListEventHandler;
class TqrDBTreeList;

// The list page of tasks: a grid (table or cards) or a task tree with check boxes, the tasks drawn
// by their state, due time and colour; the main window sets a task's state and completion here.
class TTaskViewForm : public TInfoViewBaseForm, public ITaskStateEditor
{
    Q_OBJECT

public:
    explicit TTaskViewForm(QWidget* owner = nullptr);
    ~TTaskViewForm() override;

    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
    TTreeList* GetTreeList() const override;
    // The first switch to the tree makes the tree's behaviour.
    void SetGridViewType(TGridViewType type) override;
    TTaskTreeListEventHandler* TreeHandler() const { return treeHandler_.get(); }

    // ---- ITaskStateEditor
    int GetState() const override;
    int GetCompletionPercent() const override;
    void SetState(quint8 value) override;
    void SetCompletionPercent(int value) override;

protected:
    void OpenDataSet() override;
    void LocalizeColumnCaptions() override;
    QString GetPriorityCaption() const override;
    bool IsExportableColumn(int column) const override;
    int GetColumnWidth(int column) const override;
    bool event(QEvent* event) override;

private:
    // The focused task put into edit state and changed; posted at once when it is now completed.
    void ChangeFocusedTask(const std::function<void(TTask&)>& change);

    TqrDBTreeList* tlList;
    std::unique_ptr<TInfoViewEventHandler> gridHandler_;
    std::unique_ptr<TTaskTreeListEventHandler> treeHandler_;
};
