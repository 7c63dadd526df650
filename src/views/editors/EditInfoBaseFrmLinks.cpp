// The record editor's commands on the record's attachments, related contacts, groups and categories.

#include "categories/SelectCategoriesFrm.h"
#include "contacts/SelectContactsFrm.h"
#include "dialogs/qrDialogs.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EditInfoBaseFrm.h"
#include "groups/SelectFolderFrm.h"
#include "groups/SelectFoldersFrm.h"
#include "records/InfoObjectBase.h"

#include <QAction>
#include <QBoxLayout>

void TEditInfoBaseForm::AttachFile()
{
    // Without a record the command does nothing. RunCommand swallows an EAbort and shows an
    // Exception in a box, so neither leaves this method.
    if (record_)
        RunCommand([this] {
            // The record asks for the file through this callback, which ignores the widget it is
            // handed and passes the editor to the dialog instead.
            record_->AddAttachment([this](QWidget*) { return TDialogFactory::ChooseFileToAttach(this); });
        });
}

void TEditInfoBaseForm::AddLinkToFile()
{
    if (record_)
        RunCommand([this] {
            record_->AddAttachmentLink([this](QWidget*) { return TDialogFactory::ChooseFileToAttach(this); });
        });
}

void TEditInfoBaseForm::EditContacts()
{
    // UpdateLinkActions enables the action only when there is a record, so this test stands in for
    // a null check before record_ is dereferenced.
    if (actEditContact->isEnabled())
        RunCommand([this] { TSelectContactsForm::Execute(*record_, this); });
}

void TEditInfoBaseForm::EditFolders()
{
    if (actEditFolder->isEnabled())
        RunCommand([this] { TSelectFoldersForm::Execute(*record_, this); });
}

void TEditInfoBaseForm::EditCategories()
{
    if (actEditCategory->isEnabled())
        RunCommand([this] { TSelectCategoriesForm::Execute(*record_, this); });
}

void TEditInfoBaseForm::CopyToFolder()
{
    if (actEditCopyTo->isEnabled())
        RunCommand([this] { TSelectFolderForm::CopyToFolder(*record_, folderID_, this); });
}

void TEditInfoBaseForm::UpdateLinkActions()
{
    const bool editable = record_ && LinksEditable();
    for (QAction* action : {actEditContact, actEditFolder, actEditCategory})
        action->setEnabled(editable);
    // A copy needs a saved record, so a new one has this action off until PostRecord saves it and
    // calls this method again.
    actEditCopyTo->setEnabled(editable && !IsNewRecord());
    if (associatedInfosFrame_ != nullptr)
        associatedInfosFrame_->SetReadOnly(!LinksEditable());
}

TEditInfoAssociatedInfosFrame* TEditInfoBaseForm::AddAssociatedInfosFrame(
    QBoxLayout& layout, TLinkedRecordRows rows)
{
    // An editor gets one such frame at most, and the layout must already belong to a widget, since
    // that widget becomes the frame's parent and so deletes it.
    QR_ASSERT(associatedInfosFrame_ == nullptr && layout.parentWidget() != nullptr);
    associatedInfosFrame_ = new TEditInfoAssociatedInfosFrame(layout.parentWidget());
    associatedInfosFrame_->setObjectName(QStringLiteral("fraContactsCategories"));
    associatedInfosFrame_->SetContactsShown(rows == TLinkedRecordRows::ContactsAndGroups);
    layout.addWidget(associatedInfosFrame_);
    return associatedInfosFrame_;
}
