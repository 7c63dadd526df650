/*
 * Edits the list of groups a record belongs to, in a tree that offers either one selected node or
 * a check box per node. While the boxes are shown, the nodes' check states hold the choice; while
 * they are hidden, checked_ supplies the set from which they are ticked when they appear. From
 * constructor to destructor the form observes the group class, so groups made, renamed or deleted
 * elsewhere, or through NewFolder, reach the tree by the Object... callbacks. Only accept writes
 * to the record, in memory.
 */
#include "groups/SelectFoldersFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrInformationBox.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/FolderTreeUtils.h"
#include "groups/GroupDialogParts.h"
#include "groups/NewFolderFrm.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/InfoObjectBase.h"
#include "records/InfoTypeMgr.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace
{

// The form registers for the group class alone, so an object of another type means a broken
// assumption and is asserted on.
TFolder& AsFolder(TDomainObject& object)
{
    auto* folder = dynamic_cast<TFolder*>(&object);
    QR_ASSERT(folder != nullptr);
    return *folder;
}

} // namespace

bool TSelectFoldersForm::Execute(TInfoObject& record, QWidget* owner)
{
    TSelectFoldersForm form(TUIUtils::GetDialogOwner(owner, true), record);
    return form.ShowModal() == QDialog::Accepted;
}

TSelectFoldersForm::TSelectFoldersForm(QWidget* owner, TInfoObject& record)
    : TqrBaseForm(owner)
    , lblFolders(new QLabel(QStringLiteral("&Item belongs to:"), this))
    , tvFolders(TGroupDialogParts::NewFolderTree(this))
    , btnNewFolder(TGroupDialogParts::NewButton(this, "btnNewFolder", QStringLiteral("&New Group...")))
    , btnExpandAll(TGroupDialogParts::NewButton(this, "btnExpandAll", QStringLiteral("&Expand All")))
    , cbMultipleSelect(new QCheckBox(QStringLiteral("The item belongs to &multiple groups"), this))
    , record_(record)
    , defaultFolderID_(TInfoTypeMgr::GetInstance()->GetDefaultFolderID(record.GetInfoTypeID()))
{
    setObjectName(QStringLiteral("SelectFoldersForm"));
    setWindowTitle(QStringLiteral("Select Groups"));
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
    cbMultipleSelect->setObjectName(QStringLiteral("cbMultipleSelect"));
    lblFolders->setBuddy(tvFolders);
    tvFolders->setMinimumSize(320, 260);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblFolders);
    layout->addWidget(tvFolders);
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(btnNewFolder);
    treeButtons->addWidget(btnExpandAll);
    treeButtons->addStretch();
    layout->addLayout(treeButtons);
    layout->addWidget(cbMultipleSelect);
    layout->addSpacing(12);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));

    connect(btnExpandAll, &QPushButton::clicked, tvFolders, &QTreeWidget::expandAll);
    connect(btnNewFolder, &QPushButton::clicked, this, &TSelectFoldersForm::NewFolder);
    connect(cbMultipleSelect, &QCheckBox::toggled, this, &TSelectFoldersForm::ShowCheckBoxes);

    Observe(true);
    const TInfoFolders& folders = record_.GetFolders();
    // Filled before ShowCheckBoxes runs below, which ticks the nodes from this set.
    for (int i = 0; i < folders.Count(); ++i)
        checked_.insert(folders.Item(i)->ID());
    TFolderTreeUtils::LoadFolderTree(record_.GetInfoTypeID(), tvFolders,
        TFolderTreeUtils::TAllInfosNode::Omit, TFolderTreeUtils::TFoldersRoot::Omit,
        TFolderTreeUtils::TDefaultFolder::Include);
    tvFolders->expandAll();
    if (folders.Count() > 0)
        TTreeViewUtils::SelectNodeByData(tvFolders, folders.Item(0)->ID());
    cbMultipleSelect->setChecked(folders.Count() > 1);
    // A record with one group or none leaves the check box as it was created, and Qt sends toggled
    // only on a change. The direct call brings the nodes into step in that case as well.
    ShowCheckBoxes(cbMultipleSelect->isChecked());
    UpdateMultipleSelectEnabled();
}

TSelectFoldersForm::~TSelectFoldersForm()
{
    // Mirrors the registration in the constructor; without it the manager would go on calling a
    // form that no longer exists.
    Observe(false);
}

void TSelectFoldersForm::Observe(bool active)
{
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    // Without a manager nothing is registered, and the tree stays as it was loaded.
    if (!notifications)
        return;
    const TDomainClass& folderClass = TFolder::ClassType();
    notifications->RegisterInsertObserver(this, folderClass, active);
    notifications->RegisterUpdateObserver(this, folderClass, active);
    notifications->RegisterDeleteObserver(this, folderClass, active);
}

void TSelectFoldersForm::ShowCheckBoxes(bool show)
{
    if (!show)
        checked_ = CheckedIDs();
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it) {
        // An empty QVariant removes the box from the node, whereas Qt::Unchecked would still draw
        // an empty one.
        const int id = TTreeViewUtils::GetNodeData(*it);
        (*it)->setData(0, Qt::CheckStateRole,
            show ? QVariant(checked_.contains(id) ? Qt::Checked : Qt::Unchecked) : QVariant());
    }
}

QSet<int> TSelectFoldersForm::CheckedIDs() const
{
    // Nodes without boxes all read as unchecked, so the stored set has to answer while the boxes
    // are hidden.
    if (!cbMultipleSelect->isChecked())
        return checked_;
    QSet<int> ids;
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it) {
        if ((*it)->checkState(0) == Qt::Checked)
            ids.insert(TTreeViewUtils::GetNodeData(*it));
    }
    return ids;
}

void TSelectFoldersForm::UpdateMultipleSelectEnabled()
{
    int nodes = 0;
    // Counting stops at 2, since it only matters whether there is a choice: with 0 or 1 group the
    // check box is disabled, with 2 or more it is enabled.
    for (QTreeWidgetItemIterator it(tvFolders); *it && nodes < 2; ++it)
        ++nodes;
    cbMultipleSelect->setEnabled(nodes > 1);
}

void TSelectFoldersForm::NewFolder()
{
    int newID = NullInteger;
    // The ID that comes back is not needed here, because the new group gets its node through
    // ObjectInserted.
    TNewFolderForm::Execute(
        record_.GetInfoTypeID(), TTreeViewUtils::GetSelectedNodeData(tvFolders), this, newID);
}

void TSelectFoldersForm::SortSiblingsOf(QTreeWidgetItem* node)
{
    // A top-level node has no parent item, so its siblings are sorted through the tree itself.
    if (node->parent())
        TFolderTreeUtils::SortTreeNode(node->parent(), defaultFolderID_, false);
    else
        TFolderTreeUtils::SortTreeView(tvFolders, defaultFolderID_, false);
}

void TSelectFoldersForm::ObjectInserted(TDomainObject& object)
{
    const TFolder& folder = AsFolder(object);
    // Notifications arrive for the groups of other record types too, and those have no place in
    // this tree.
    if (folder.GetInfoTypeID() != record_.GetInfoTypeID())
        return;
    QTreeWidgetItem* node = TFolderTreeUtils::AddFolderNode(tvFolders, folder);
    // While boxes are shown a node needs a check state to have one. The new group starts unticked,
    // so the record joins it only if the user says so.
    if (cbMultipleSelect->isChecked())
        node->setCheckState(0, Qt::Unchecked);
    SortSiblingsOf(node);
    tvFolders->scrollToItem(node);
    UpdateMultipleSelectEnabled();
}

void TSelectFoldersForm::ObjectUpdated(TDomainObject& object)
{
    const TFolder& folder = AsFolder(object);
    // No check of the record type is needed: a group of another type has no node here, so the
    // search finds nothing. A new name can change the alphabetical place, hence the sorting
    // afterwards.
    if (QTreeWidgetItem* node = TTreeViewUtils::FindNodeByData(tvFolders, folder.GetID())) {
        node->setText(0, folder.GetName());
        SortSiblingsOf(node);
    }
}

void TSelectFoldersForm::ObjectDeleted(TDomainObject& object)
{
    const int id = AsFolder(object).GetID();
    // The stored set forgets the group too, or it would still count as chosen after its node is
    // gone.
    checked_.remove(id);
    // Deleting the item takes it and its child items out of the tree. For a group without a node
    // the pointer is null, and the delete does nothing.
    delete TTreeViewUtils::FindNodeByData(tvFolders, id);
    UpdateMultipleSelectEnabled();
}

void TSelectFoldersForm::accept()
{
    const bool multiple = cbMultipleSelect->isChecked();
    const int selectedID = TTreeViewUtils::GetSelectedNodeData(tvFolders);
    // With the boxes shown at least one tick is needed and the selected node does not count;
    // otherwise a node must be selected. If the choice is missing, the dialog stays open after the
    // message.
    if (multiple ? CheckedIDs().isEmpty() : selectedID == NullInteger) {
        TqrInformationBox::Show(TKoRSStore::GetInstance()->GetMustSelectAtLeastOneFolder());
        return;
    }
    try {
        if (multiple) {
            ApplyMultipleChoice();
        } else {
            TInfoFolders& folders = record_.GetFolders();
            folders.Clear();
            folders.AddFolderByID(selectedID);
        }
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, windowTitle(), this);
        return;
    }
    // Comes last, so that the dialog reports Accepted only when the record's list has been changed
    // without an error.
    TqrBaseForm::accept();
}

// Goes through the tree's nodes and brings the record's list into line with the ticks. With 3 and
// 5 ticked and the record in 5 and 8, group 3 is added, 5 is passed to AddFolder again and 8 is
// removed. AddFolder must therefore accept a group already listed, and RemoveByID one that is not.
// A group without a node in the tree is left as it is.
void TSelectFoldersForm::ApplyMultipleChoice()
{
    TInfoFolders& folders = record_.GetFolders();
    const QSet<int> checked = CheckedIDs();
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it) {
        const int id = TTreeViewUtils::GetNodeData(*it);
        if (checked.contains(id))
            folders.AddFolder(id, (*it)->text(0), id == defaultFolderID_);
        else
            folders.RemoveByID(id);
    }
}
