#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class TDataGrid;
class TDataSetSortInfo;
class TInfoClass;
class TInfoObject;
class TInfoViewDataSet;
class TTreeList;

// What the controller asks of the control that shows a record list: the selection, the sorting and,
// for a tree, the moves of the focused node.
class IInfoViewControllerHelper
{
public:
    virtual ~IInfoViewControllerHelper() = default;
    virtual void SetDataSet(TInfoViewDataSet* dataSet) = 0;
    virtual bool HasSelection() const = 0;
    // Record IDs of the selected rows, in selection order.
    virtual QList<int> GetSelectedIDs() const = 0;
    // Bookmarks of the selected rows.
    virtual QStringList GetSelectedKeys() const = 0;
    // Exactly one selected record, the focused one.
    virtual bool IsSingleSelection() const = 0;
    // The selection becomes the focused record.
    virtual void SelectFocused() = 0;
    virtual void GetSortInfo(TDataSetSortInfo& sortInfo) const = 0;
    virtual bool CanIndent() const = 0;
    virtual bool CanOutdent() const = 0;
    virtual bool CanMoveUp() const = 0;
    virtual bool CanMoveDown() const = 0;
    virtual void Indent() = 0;
    virtual void Outdent() = 0;
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
    virtual bool IsMultiSelect() const = 0;
    virtual int GetRecordCount() const = 0;
};

// The command object behind a record list: selection questions, editing, deleting and tree moves on
// the list's data set, through the helper of whichever control shows the list (none at first).
class TInfoViewController
{
public:
    explicit TInfoViewController(TInfoViewDataSet* dataSet = nullptr);
    virtual ~TInfoViewController();
    TInfoViewController(const TInfoViewController&) = delete;
    TInfoViewController& operator=(const TInfoViewController&) = delete;

    // A controller of the class registered for the record class.
    static std::unique_ptr<TInfoViewController> CreateFor(
        const TInfoClass& infoClass, TInfoViewDataSet* dataSet);

    TInfoViewDataSet* GetDataSet() const { return dataSet_; }
    void SetDataSet(TInfoViewDataSet* dataSet);
    void SetGridView(TDataGrid* grid);
    void SetTreeList(TTreeList* treeList);
    // Back to the helper of no control.
    void ClearView();
    IInfoViewControllerHelper& Helper() const { return *helper_; }

    TInfoObject* GetCurrentObject() const;
    bool HasSelection() const { return helper_->HasSelection(); }
    // A data set that does not list the recycle bin, and a selection.
    bool CanEdit() const;
    bool IsSingleSelection() const { return helper_->IsSingleSelection(); }
    bool IsMultiSelect() const { return helper_->IsMultiSelect(); }
    int GetRecordCount() const { return helper_->GetRecordCount(); }
    QList<int> GetSelectedIDs() const { return helper_->GetSelectedIDs(); }
    QStringList GetSelectedKeys() const { return helper_->GetSelectedKeys(); }
    void GetSortInfo(TDataSetSortInfo& sortInfo) const { helper_->GetSortInfo(sortInfo); }
    void SelectFocused() { helper_->SelectFocused(); }
    bool CanIndent() const { return helper_->CanIndent(); }
    bool CanOutdent() const { return helper_->CanOutdent(); }
    bool CanMoveUp() const { return helper_->CanMoveUp(); }
    bool CanMoveDown() const { return helper_->CanMoveDown(); }
    void Indent() { helper_->Indent(); }
    void Outdent() { helper_->Outdent(); }
    void MoveUp() { helper_->MoveUp(); }
    void MoveDown() { helper_->MoveDown(); }

    // Opens the editor on a new record of the data set's class, filed in the group (the null
    // integer: the type's default group).
    virtual void Insert(int folderID);
    // Applies pending changes (an invalid record aborts) and opens an editor on each selected record.
    virtual void Edit(int folderID);
    // Deletes the selected records after confirmation: those in the recycle bin for good, the others
    // into it. Records whose rows an earlier deletion already took (a parent's subtasks) are skipped.
    virtual void Delete();
    // Takes the selected records out of the recycle bin, each with its ancestors.
    void Undelete();

protected:
    // Whether the user confirms deleting the selected records; display name of the one record.
    virtual bool ConfirmDelete(const QList<int>& ids, bool inRecycleBin);

private:
    // Runs a change of the listed records with the list's controls disabled and its place kept.
    void HoldingList(const std::function<void()>& change);
    void PurgeListed(const QList<int>& ids);

    TInfoViewDataSet* dataSet_ = nullptr;
    std::shared_ptr<IInfoViewControllerHelper> helper_;
};

// The controller classes of the record classes, by class name.
using TInfoViewControllerClass = std::function<std::unique_ptr<TInfoViewController>(TInfoViewDataSet*)>;
// An empty class brings back the default controller.
void RegisterControllerClass(const TInfoClass& infoClass, TInfoViewControllerClass controllerClass);
// The registered class, else TInfoViewController's.
TInfoViewControllerClass FindControllerClass(const TInfoClass& infoClass);
