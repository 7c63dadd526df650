/*
 * Lets the user give a group a new parent. The constructor loads the group and a tree of possible
 * parents, selects the present parent and takes the group's own branch out; each change of the
 * current node then updates the OK button. On OK, accept() turns the current node into a parent ID
 * and saves the group with it and with a new order number. Execute() reads the new parent from the
 * form only after it was accepted.
 */
#include "groups/MoveFolderFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/FolderTreeUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/FolderGateway.h"
#include "records/FolderUtils.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

bool TMoveFolderForm::Execute(int folderID, int& newParentID, QWidget* owner)
{
    TMoveFolderForm form(TUIUtils::GetDialogOwner(owner, true), folderID);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    newParentID = form.NewParentID();
    return true;
}

TMoveFolderForm::TMoveFolderForm(QWidget* owner, int folderID)
    : TqrBaseForm(owner)
    , lblPrompt(new QLabel(
          QStringLiteral("&Please select a new parent group to move the selected group into:"), this))
    , btnExpandAll(TGroupDialogParts::NewButton(this, "btnExpandAll", QStringLiteral("&Expand All")))
    , tvFolders(TGroupDialogParts::NewFolderTree(this))
    , lblNote(new QLabel(this))
    , folder_(TDomainObject::Create<TFolder>(folderID))
{
    setObjectName(QStringLiteral("MoveFolderForm"));
    setWindowTitle(QStringLiteral("Move Group"));
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblPrompt->setBuddy(tvFolders);
    lblNote->setWordWrap(true);
    tvFolders->setMinimumSize(360, 240);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* promptRow = new QHBoxLayout;
    promptRow->addWidget(lblPrompt, 1, Qt::AlignVCenter);
    promptRow->addWidget(btnExpandAll);
    layout->addLayout(promptRow);
    layout->addWidget(tvFolders);
    layout->addWidget(lblNote);
    layout->addSpacing(12);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));

    // The root is loaded here because it is the node to choose for the top level; NewParentID()
    // turns it back into the null integer.
    TFolderTreeUtils::LoadFolderTree(folder_->GetInfoTypeID(), tvFolders,
        TFolderTreeUtils::TAllInfosNode::Omit, TFolderTreeUtils::TFoldersRoot::Add,
        TFolderTreeUtils::TDefaultFolder::Exclude);
    const int parentID = folder_->GetParentID();
    // A group with parent 12 starts on node 12; one with the null integer as its parent starts on
    // the root, which is found by its own node ID.
    TTreeViewUtils::SelectNodeByData(
        tvFolders, parentID == NullInteger ? TFolderUtils::kFoldersRootNodeID : parentID);
    // Neither the group nor any group below it can become its parent.
    delete TTreeViewUtils::FindNodeByData(tvFolders, folderID);
    // Comes after the selection, because ExpandAll() also scrolls to the current node.
    ExpandAll();
    QTreeWidgetItem* root = tvFolders->topLevelItem(0);
    lblNote->setText(Format(TKoRSStore::GetInstance()->GetMoveFolderToTipFmt(), {root->text(0)}));
    lblNote->setMinimumWidth(lblPrompt->sizeHint().width() + btnExpandAll->sizeHint().width());

    connect(btnExpandAll, &QPushButton::clicked, this, &TMoveFolderForm::ExpandAll);
    connect(tvFolders, &QTreeWidget::currentItemChanged, this, &TMoveFolderForm::UpdateOkButton);
    // The "Groups" root stays open.
    connect(tvFolders, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* node) {
        if (node->parent() == nullptr)
            node->setExpanded(true);
    });
    UpdateOkButton();
}

TMoveFolderForm::~TMoveFolderForm() = default;

void TMoveFolderForm::ExpandAll()
{
    tvFolders->expandAll();
    if (tvFolders->currentItem() != nullptr)
        tvFolders->scrollToItem(tvFolders->currentItem());
}

void TMoveFolderForm::UpdateOkButton()
{
    const QTreeWidgetItem* node = tvFolders->currentItem();
    // The group's own node is no longer in the tree, so it doesn't clash with itself under its
    // present parent. Moving "Work" under a node that already has another child "Work" leaves OK
    // disabled.
    btnOk->setEnabled(node != nullptr
        && TTreeViewUtils::FindChildByText(tvFolders, node, folder_->GetName(), false, NullInteger)
            == nullptr);
}

int TMoveFolderForm::NewParentID() const
{
    const QTreeWidgetItem* node = tvFolders->currentItem();
    // Holds because OK is enabled only while there is a current node.
    QR_ASSERT(node != nullptr);
    return TFolderTreeUtils::IsFoldersRootNode(node) ? NullInteger : TTreeViewUtils::GetNodeData(node);
}

void TMoveFolderForm::accept()
{
    const int newParentID = NewParentID();
    // Choosing the present parent changes nothing, so the dialog ends as cancelled and Execute()
    // returns false without touching newParentID.
    if (newParentID == folder_->GetParentID()) {
        reject();
        return;
    }
    folder_->SetParentID(newParentID);
    // The order number is asked for under the new parent, since the old one placed the group among
    // its former siblings.
    folder_->SetOrder(TFolderGateway::GetNextOrder(folder_->GetInfoTypeID(), newParentID));
    try {
        folder_->Save();
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, windowTitle(), this);
        return;
    }
    TqrBaseForm::accept();
}
