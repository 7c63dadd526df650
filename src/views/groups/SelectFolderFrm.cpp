/*
 * Shows one record type's groups in a modal tree and saves a copy of a record in the group picked
 * there. CopyToFolder reads the choice once the dialog has closed with OK and only then clones the
 * record, so cancelling touches nothing. The constructor loads the tree before it preselects the
 * given group, because the selection needs a node that already exists.
 */
#include "groups/SelectFolderFrm.h"

#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/FolderTreeUtils.h"
#include "groups/GroupDialogParts.h"
#include "records/InfoObjectBase.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

bool TSelectFolderForm::CopyToFolder(TInfoObject& record, int folderID, QWidget* owner)
{
    TSelectFolderForm form(TUIUtils::GetDialogOwner(owner, true), record.GetInfoTypeID(), folderID);
    // OK without a selected node ends like Cancel: no copy is made and no message appears.
    if (form.ShowModal() != QDialog::Accepted || form.SelectedFolderID() == NullInteger)
        return false;
    try {
        TDomainPtr<> clone = record.Clone(false);
        auto& copy = dynamic_cast<TInfoObject&>(*clone);
        // Without its old ID the clone is saved as a record of its own, not over the one it came
        // from.
        copy.ClearID();
        copy.SetNameAsCopy();
        TInfoFolders& folders = copy.GetFolders();
        // Groups that came along with the clone go first, so that the chosen one is the only one
        // left.
        folders.Clear();
        folders.AddFolderByID(form.SelectedFolderID());
        copy.Save();
    } catch (const std::exception& error) {
        // A clone that is no TInfoObject ends here too, because the reference cast throws
        // std::bad_cast.
        TMsgBoxUtils::ShowFailure(error, QString(), owner);
        return false;
    }
    return true;
}

TSelectFolderForm::TSelectFolderForm(QWidget* owner, int infoTypeID, int folderID)
    : TqrBaseForm(owner)
    , lblFolders(new QLabel(QStringLiteral("&Please select group:"), this))
    , tvFolders(TGroupDialogParts::NewFolderTree(this))
    , btnExpandAll(TGroupDialogParts::NewButton(this, "btnExpandAll", QStringLiteral("&Expand All")))
{
    setObjectName(QStringLiteral("SelectFolderForm"));
    setWindowTitle(QStringLiteral("Select Group"));
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
    lblFolders->setBuddy(tvFolders);
    tvFolders->setMinimumSize(320, 260);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblFolders);
    layout->addWidget(tvFolders);
    auto* expandRow = new QHBoxLayout;
    expandRow->addWidget(btnExpandAll);
    expandRow->addStretch();
    layout->addLayout(expandRow);
    layout->addSpacing(12);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));
    connect(btnExpandAll, &QPushButton::clicked, tvFolders, &QTreeWidget::expandAll);

    TFolderTreeUtils::LoadFolderTree(infoTypeID, tvFolders, TFolderTreeUtils::TAllInfosNode::Omit,
        TFolderTreeUtils::TFoldersRoot::Omit, TFolderTreeUtils::TDefaultFolder::Include);
    tvFolders->expandAll();
    TTreeViewUtils::SelectNodeByData(tvFolders, folderID);
}

int TSelectFolderForm::SelectedFolderID() const
{
    return TTreeViewUtils::GetSelectedNodeData(tvFolders);
}
