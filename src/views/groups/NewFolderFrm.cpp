/*
 * Asks for the name and place of a new group and saves it. The constructor prepares an unsaved
 * group of the given record type, fills the tree of possible parents and hides the whole parent
 * choice when there are none. The two radio buttons decide whether the tree counts, which both
 * UpdateParentChoice() and ChosenParentID() follow. accept() copies the input into the group, then
 * validates and saves it, and Execute() hands out the ID of the saved group.
 */
#include "groups/NewFolderFrm.h"

#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrDataChecker.h"
#include "forms/qrUIUtils.h"
#include "groups/FolderTreeUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrUtils.h"
#include "records/Folder.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

bool TNewFolderForm::Execute(int infoTypeID, int parentID, QWidget* owner, int& newID)
{
    TNewFolderForm form(TUIUtils::GetDialogOwner(owner, true), infoTypeID, parentID);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    // Read only after acceptance, because the group is saved in accept() and has no ID of its own
    // before that.
    newID = form.NewID();
    return true;
}

TNewFolderForm::TNewFolderForm(QWidget* owner, int infoTypeID, int parentID)
    : TDataEditorBaseForm(owner)
    , lblName(new QLabel(QStringLiteral("&Group name:"), this))
    , edtName(new QLineEdit(this))
    , rbGeneralGroup(new QRadioButton(QStringLiteral("&This is a general group"), this))
    , rbSubGroup(new QRadioButton(QStringLiteral("This is a &subgroup"), this))
    , lblParent(new QLabel(
          QStringLiteral("&Please select a parent group for the new group to be created in:"), this))
    , tvFolders(TGroupDialogParts::NewFolderTree(this))
    , btnExpandAll(TGroupDialogParts::NewButton(this, "btnExpandAll", QStringLiteral("&Expand All")))
    , folder_(TDomainObject::Create<TFolder>(NullInteger))
{
    setObjectName(QStringLiteral("NewFolderForm"));
    setWindowTitle(QStringLiteral("New Group"));
    const std::pair<const char*, QWidget*> names[] = {{"lblName", lblName}, {"edtName", edtName},
        {"rbGeneralGroup", rbGeneralGroup}, {"rbSubGroup", rbSubGroup}, {"lblParent", lblParent}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    folder_->SetInfoTypeID(infoTypeID);
    lblName->setBuddy(edtName);
    lblParent->setBuddy(tvFolders);
    lblParent->setWordWrap(true);
    // The general group is the preset even when a parent is proposed. The proposed parent is only
    // selected in the tree and takes effect once the user picks the subgroup button.
    rbGeneralGroup->setChecked(true);
    tvFolders->setMinimumSize(320, 220);
    edtName->setMinimumWidth(300);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblName);
    layout->addWidget(edtName);
    layout->addWidget(rbGeneralGroup);
    layout->addWidget(rbSubGroup);
    layout->addWidget(lblParent);
    layout->addWidget(tvFolders);
    auto* expandRow = new QHBoxLayout;
    expandRow->addWidget(btnExpandAll);
    expandRow->addStretch();
    layout->addLayout(expandRow);
    layout->addSpacing(12);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));

    // The clicked signal comes from the user's clicks and not from setChecked(), so the
    // constructor has to call UpdateParentChoice() itself at the end.
    connect(rbGeneralGroup, &QRadioButton::clicked, this, &TNewFolderForm::UpdateParentChoice);
    connect(rbSubGroup, &QRadioButton::clicked, this, &TNewFolderForm::UpdateParentChoice);
    connect(btnExpandAll, &QPushButton::clicked, tvFolders, &QTreeWidget::expandAll);

    TFolderTreeUtils::LoadFolderTree(infoTypeID, tvFolders, TFolderTreeUtils::TAllInfosNode::Omit,
        TFolderTreeUtils::TFoldersRoot::Omit, TFolderTreeUtils::TDefaultFolder::Exclude);
    tvFolders->expandAll();
    // With no group to put the new one under, only the name is asked for. The general group button
    // stays checked while hidden, so ChosenParentID() gives the null integer.
    if (tvFolders->topLevelItemCount() == 0) {
        for (QWidget* widget : {static_cast<QWidget*>(rbGeneralGroup), static_cast<QWidget*>(rbSubGroup),
                 static_cast<QWidget*>(lblParent), static_cast<QWidget*>(btnExpandAll),
                 static_cast<QWidget*>(tvFolders)})
            widget->hide();
    } else {
        // The proposed ID may have no node, for instance when it is the default group, which was
        // left out on loading. The first node is selected then, so the tree has a current node
        // whenever it is shown.
        if (parentID != NullInteger && TTreeViewUtils::FindNodeByData(tvFolders, parentID))
            TTreeViewUtils::SelectNodeByData(tvFolders, parentID);
        else
            tvFolders->setCurrentItem(tvFolders->topLevelItem(0));
        tvFolders->scrollToItem(tvFolders->currentItem());
    }
    UpdateParentChoice();
}

TNewFolderForm::~TNewFolderForm() = default;

int TNewFolderForm::NewID() const
{
    return folder_->GetID();
}

void TNewFolderForm::UpdateParentChoice()
{
    const bool subGroup = rbSubGroup->isChecked();
    lblParent->setEnabled(subGroup);
    tvFolders->setEnabled(subGroup);
}

int TNewFolderForm::ChosenParentID() const
{
    const QTreeWidgetItem* node = tvFolders->currentItem();
    // The radio button has to be asked as well as the tree, because a node stays current even
    // while the tree is disabled. With node 12 current, the result is 12 for a subgroup and the
    // null integer for a general group.
    if (rbGeneralGroup->isChecked() || !node || TFolderTreeUtils::IsFoldersRootNode(node))
        return NullInteger;
    return TTreeViewUtils::GetNodeData(node);
}

void TNewFolderForm::accept()
{
    // Blanks around the name are not stored: "  Work " becomes "Work".
    folder_->SetName(edtName->text().trimmed());
    folder_->SetParentID(ChosenParentID());
    QString error;
    const bool saved = TqrDataChecker::Run(
        [this] {
            // Validation comes before saving, so a group that fails it is not written.
            folder_->Validate();
            folder_->Save();
        },
        this, true, error);
    // The dialog closes only after a successful save; otherwise it stays open with the user's
    // input.
    if (saved)
        TDataEditorBaseForm::accept();
}

void TNewFolderForm::FillCtrlFieldMap(TCtrlFieldMap& map) const
{
    // Ties the name box to the field C_Name. The parent choice has no entry here.
    map.AddItem(edtName, QStringLiteral("C_Name"));
}
