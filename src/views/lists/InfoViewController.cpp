/*
 * Carries out the commands of a record list: it opens editors, deletes, purges and restores
 * records, and answers questions about the selection. What depends on the control goes to a
 * helper, which is replaced when a grid or a tree is attached and is one that does nothing while
 * no control is. The helper and the controller must work on the same data set, so each new helper
 * for a grid or a tree is handed the current one. Deleting and restoring collect the selected IDs
 * first, change the records while the list is held, and then select the focused record. A registry
 * picks the controller class for a record class.
 */
#include "lists/InfoViewController.h"

#include "KoMultiLang.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "forms/qrUIUtils.h"
#include "lists/InfoGridViewControllerHelper.h"
#include "lists/InfoTreeListControllerHelper.h"
#include "lists/InfoViewDataSet.h"
#include "prompts/KoOpPrompts.h"
#include "qrFormat.h"
#include "records/InfoClass.h"
#include "records/InfoClassRegistry.h"
#include "records/InfoObjectBase.h"
#include "records/InfoObjectMapperBase.h"

#include <QScopeGuard>

namespace
{

TInfoClassRegistry<TInfoViewControllerClass>& ControllerClasses()
{
    // Built on the first call, so a registration made during static initialization finds it ready,
    // whichever source file is initialized first.
    static TInfoClassRegistry<TInfoViewControllerClass> registry;
    return registry;
}

bool AskYesNo(const QString& text)
{
    // Any answer other than Yes, such as a closed prompt, counts as no.
    return TqrPrompter::Ask({TqrPromptKind::YesNo, text}) == TqrAnswer::Yes;
}

} // namespace

// The helper of a list shown by no control: nothing is selected and nothing moves.
class TNullInfoViewControllerHelper final : public IInfoViewControllerHelper
{
public:
    void SetDataSet(TInfoViewDataSet*) override { }
    bool HasSelection() const override { return false; }
    QList<int> GetSelectedIDs() const override { return {}; }
    QStringList GetSelectedKeys() const override { return {}; }
    bool IsSingleSelection() const override { return false; }
    void SelectFocused() override { }
    // The caller's sort information is left as it was.
    void GetSortInfo(TDataSetSortInfo&) const override { }
    bool CanIndent() const override { return false; }
    bool CanOutdent() const override { return false; }
    bool CanMoveUp() const override { return false; }
    bool CanMoveDown() const override { return false; }
    void Indent() override { }
    void Outdent() override { }
    void MoveUp() override { }
    void MoveDown() override { }
    bool IsMultiSelect() const override { return false; }
    int GetRecordCount() const override { return 0; }
};

TInfoViewController::TInfoViewController(TInfoViewDataSet* dataSet)
    : helper_(std::make_shared<TNullInfoViewControllerHelper>())
{
    // The helper must exist by now, since SetDataSet passes the data set on to it without a check.
    SetDataSet(dataSet);
}

TInfoViewController::~TInfoViewController() = default;

std::unique_ptr<TInfoViewController> TInfoViewController::CreateFor(
    const TInfoClass& infoClass, TInfoViewDataSet* dataSet)
{
    return FindControllerClass(infoClass)(dataSet);
}

void TInfoViewController::SetDataSet(TInfoViewDataSet* dataSet)
{
    // A plain pointer that the controller does not delete; its owner must replace it here before
    // the data set goes away.
    dataSet_ = dataSet;
    helper_->SetDataSet(dataSet);
}

void TInfoViewController::SetGridView(TDataGrid* grid)
{
    // The grid is dereferenced at once, so it must not be null. The old helper is released, and
    // the new one knows no data set until the next line.
    helper_ = std::make_shared<TInfoGridViewControllerHelper>(*grid);
    helper_->SetDataSet(dataSet_);
}

void TInfoViewController::SetTreeList(TTreeList* treeList)
{
    helper_ = std::make_shared<TInfoTreeListControllerHelper>(*treeList);
    helper_->SetDataSet(dataSet_);
}

void TInfoViewController::ClearView()
{
    // The data set is kept, so a control attached later gets it again.
    helper_ = std::make_shared<TNullInfoViewControllerHelper>();
}

TInfoObject* TInfoViewController::GetCurrentObject() const
{
    return dataSet_ ? &dataSet_->GetCurrentObject() : nullptr;
}

bool TInfoViewController::CanEdit() const
{
    return dataSet_ && !dataSet_->GetShowDeleted() && HasSelection();
}

void TInfoViewController::Insert(int folderID)
{
    QR_ASSERT(dataSet_ != nullptr);
    TEditInfoBaseForm::NewRecord(TUIUtils::MainForm(), dataSet_->GetInfoClass(), folderID);
}

void TInfoViewController::Edit(int folderID)
{
    if (!dataSet_)
        return;
    // Changes still pending in the list are settled before the first editor opens on a record.
    dataSet_->ApplyChanges();
    // The selected IDs are fetched once, before the loop, so an editor that changes the selection
    // does not disturb the walk.
    for (const int id : GetSelectedIDs())
        TEditInfoBaseForm::EditRecord(TUIUtils::MainForm(), dataSet_->GetInfoClass(), id, folderID);
}

// One record is asked about by name, several in general terms. The wording for the recycle bin
// differs because deletion there is final.
bool TInfoViewController::ConfirmDelete(const QList<int>& ids, bool inRecycleBin)
{
    TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (ids.size() == 1) {
        // The row selected, which the focus may have left with Ctrl and the arrow keys.
        const TInfoObject& current = dataSet_->GetCurrentObject();
        const QString name = current.GetID() == ids.first()
            ? current.GetDisplayName()
            : dataSet_->GetInfoClass().GetDisplayNameByID(ids.first());
        return inRecycleBin ? AskYesNo(Format(texts.GetQueryDeleteFmt(), {name}))
                            : TKoOpPrompts::ConfirmDeleteRecord(name);
    }
    return inRecycleBin ? AskYesNo(texts.GetQueryDeleteSelectedRecords())
                        : TKoOpPrompts::ConfirmDeleteSelectedRecords();
}

void TInfoViewController::Delete()
{
    if (!dataSet_ || !HasSelection())
        return;
    // The current record decides for the whole selection whether it is purged or moved into the
    // recycle bin.
    const bool inRecycleBin = dataSet_->GetCurrentObject().GetDeletedFlag();
    if (!inRecycleBin)
        dataSet_->ApplyOrCancelChanges();
    // The IDs are taken before the question and the change, because the change removes the rows
    // they come from.
    const QList<int> ids = GetSelectedIDs();
    if (!ConfirmDelete(ids, inRecycleBin))
        return;
    TUIUtils::RunWithBusyCursor([&] {
        if (inRecycleBin)
            PurgeListed(ids);
        else
            HoldingList(
                [&] { TInfoObjectMapper::MoveAcrossRecycleBin(dataSet_->GetInfoClass(), ids, true); });
    });
    // The rows selected before have gone, so the selection moves to the record that now has the
    // focus.
    helper_->SelectFocused();
}

void TInfoViewController::Undelete()
{
    if (!dataSet_ || !HasSelection())
        return;
    // Restoring can be reversed, so no question is asked. The IDs are taken first, as in Delete.
    const QList<int> ids = GetSelectedIDs();
    TUIUtils::RunWithBusyCursor([&] {
        HoldingList([&] { TInfoObjectMapper::MoveAcrossRecycleBin(dataSet_->GetInfoClass(), ids, false); });
    });
    helper_->SelectFocused();
}

void TInfoViewController::HoldingList(const std::function<void()>& change)
{
    // Locals are destroyed in reverse order, so the saved state comes back while the controls are
    // still disabled, and they wake up to the final position. This holds too when the change
    // throws.
    TDisabledControls disabled(dataSet_->DataSet());
    dataSet_->PushState();
    const auto popState = qScopeGuard([this] { dataSet_->PopState(); });
    change();
}

// Purging a parent takes its subtasks too, so each record is looked up by its ID and one whose row has
// gone is skipped. Each record is loaded on its own: the list's row follows the notices.
void TInfoViewController::PurgeListed(const QList<int>& ids)
{
    HoldingList([&] {
        const TInfoClass& infoClass = dataSet_->GetInfoClass();
        for (const int id : ids) {
            // With IDs 5 and 6 selected and 6 a subtask of 5, purging 5 takes the row of 6 along,
            // and 6 is then not found.
            if (dataSet_->LocateByID(id))
                infoClass.Create(id, true)->Delete();
        }
    });
}

void RegisterControllerClass(const TInfoClass& infoClass, TInfoViewControllerClass controllerClass)
{
    // An empty function would fail when called, so it removes the entry instead of being stored.
    if (controllerClass)
        ControllerClasses().Register(infoClass, std::move(controllerClass));
    else
        ControllerClasses().Unregister(infoClass);
}

TInfoViewControllerClass FindControllerClass(const TInfoClass& infoClass)
{
    // The lambda serves record classes with no registration of their own and builds the plain
    // controller.
    return ControllerClasses().Find(
        infoClass, [](TInfoViewDataSet* dataSet) { return std::make_unique<TInfoViewController>(dataSet); });
}
