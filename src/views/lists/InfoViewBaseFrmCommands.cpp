// The record commands of a list page and their enabling answers.
#include "DataGrid.h"
#include "KoMultiLang.h"
#include "TreeList.h"
#include "categories/SelectCategoriesFrm.h"
#include "clipboard/qrDomainClipbrd.h"
#include "contacts/SelectContactsFrm.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "forms/qrUIUtils.h"
#include "groups/SelectFolderFrm.h"
#include "groups/SelectFoldersFrm.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "lists/RecordFolderRules.h"
#include "qrFormat.h"
#include "records/AssociatedInfos.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "richtext/qrRichViewUtils.h"

#include <QTextDocument>

namespace
{

// Answers which record commands a list page may run and carries them out. CanRun maps a command to
// its enabling answer, and RunIfAllowed asks it before dispatching to the method that does the
// work. Moves, deletes and plain edits go to controller_, while new records open through
// TEditInfoBaseForm::NewRecord with an optional callback that fills them in. Dialogs on the
// focused record share EditFocusedRecord, which saves only on acceptance. Folder, category,
// contact, attachment and clipboard commands call ApplyPendingEdits first, so that they work on
// what the user has typed. The main form owns the dialogs and editors opened here.
QWidget* CommandOwner()
{
    return TUIUtils::MainForm();
}

} // namespace

// ---- enabling answers

bool TInfoViewBaseForm::CanEdit() const
{
    return controller_->CanEdit();
}

bool TInfoViewBaseForm::CanDelete() const
{
    return controller_->HasSelection();
}

bool TInfoViewBaseForm::CanUndelete() const
{
    // A selection alone is not enough: the page must also have a data set and be showing deleted
    // records.
    return dataSet_ && showDeletedMode_ && controller_->HasSelection();
}

bool TInfoViewBaseForm::CanIndent() const
{
    return controller_->CanIndent();
}

bool TInfoViewBaseForm::CanOutdent() const
{
    return controller_->CanOutdent();
}

bool TInfoViewBaseForm::IsListSorted() const
{
    // The tree list sorts on its own header until its layout goes back to the table view.
    const TTreeList* tree = GetTreeList();
    // A sort left in the tree counts only while the tree is shown. With grdList unsorted and one
    // sort field in the tree, the answer is true under gvtTree and false in another view.
    return !grdList->SortFields().empty()
        || (tree && GetGridViewType() == gvtTree && !tree->SortFields().empty());
}

bool TInfoViewBaseForm::CanMoveUp() const
{
    // While a sort is active it decides the row positions, so moving stays off whatever the
    // controller answers.
    return !IsListSorted() && controller_->CanMoveUp();
}

bool TInfoViewBaseForm::CanMoveDown() const
{
    return !IsListSorted() && controller_->CanMoveDown();
}

bool TInfoViewBaseForm::CanRun(TRecordCommand command) const
{
    switch (command) {
    case TRecordCommand::Insert:
        return CanInsert();
    case TRecordCommand::Edit:
        return CanEdit();
    case TRecordCommand::Delete:
        return CanDelete();
    case TRecordCommand::Undelete:
        return CanUndelete();
    case TRecordCommand::InsertChild:
        return CanInsertChild();
    case TRecordCommand::InsertSibling:
        return CanInsertSibling();
    case TRecordCommand::Indent:
        return CanIndent();
    case TRecordCommand::Outdent:
        return CanOutdent();
    case TRecordCommand::MoveUp:
        return CanMoveUp();
    case TRecordCommand::MoveDown:
        return CanMoveDown();
    case TRecordCommand::CopyToFolder:
        return CanCopyToFolder();
    case TRecordCommand::EditFolders:
        return CanEditFolders();
    case TRecordCommand::EditCategories:
        return CanEditCategories();
    case TRecordCommand::EditRelatedContacts:
        return CanEditRelatedContacts();
    // Embedding a file and linking to one share a single answer, as import and export do below.
    case TRecordCommand::AddAttachment:
    case TRecordCommand::AddAttachmentLink:
        return CanAttachFile();
    case TRecordCommand::ImportFromFile:
    case TRecordCommand::ExportToFile:
        return CanImportExportFile();
    }
    // Reached only by a value that has no case above. If the assertion lets execution go on, the
    // command counts as disabled.
    QR_ASSERT(false);
    return false;
}

bool TInfoViewBaseForm::RunIfAllowed(TRecordCommand command)
{
    // The result tells whether the command was allowed and dispatched, not whether it changed
    // anything: an import cancelled in the file dialog still gives true.
    if (!CanRun(command))
        return false;
    // A command that CanRun accepts needs a case here too, or it would do nothing and still report
    // true.
    switch (command) {
    case TRecordCommand::Insert:
        InsertRecord();
        break;
    case TRecordCommand::Edit:
        EditRecord();
        break;
    case TRecordCommand::Delete:
        DeleteRecords();
        break;
    case TRecordCommand::Undelete:
        UndeleteRecords();
        break;
    case TRecordCommand::InsertChild:
        InsertChild();
        break;
    case TRecordCommand::InsertSibling:
        InsertSibling();
        break;
    case TRecordCommand::Indent:
        Indent();
        break;
    case TRecordCommand::Outdent:
        Outdent();
        break;
    case TRecordCommand::MoveUp:
        MoveUp();
        break;
    case TRecordCommand::MoveDown:
        MoveDown();
        break;
    case TRecordCommand::CopyToFolder:
        CopyToFolder();
        break;
    case TRecordCommand::EditFolders:
        EditRecordFolders();
        break;
    case TRecordCommand::EditCategories:
        EditRecordCategories();
        break;
    case TRecordCommand::EditRelatedContacts:
        EditRelatedContacts();
        break;
    case TRecordCommand::AddAttachment:
        AddAttachment();
        break;
    case TRecordCommand::AddAttachmentLink:
        AddAttachmentLink();
        break;
    case TRecordCommand::ImportFromFile:
        ImportRecordFromFile();
        break;
    case TRecordCommand::ExportToFile:
        ExportRecordToFile();
        break;
    }
    return true;
}

// ---- captions

QString TInfoViewBaseForm::GetInsertCaption() const
{
    return Format(TKoRSStore::GetInstance()->GetInsertInfoCaptionFmt(), {InfoClass().GetInfoCaption()});
}

QString TInfoViewBaseForm::GetImportCaption() const
{
    return Format(
        TKoRSStore::GetInstance()->GetImportFileToNewInfoCaptionFmt(), {InfoClass().GetInfoCaption()});
}

QString TInfoViewBaseForm::GetExportCaption() const
{
    return Format(TKoRSStore::GetInstance()->GetExportInfoToFileCaptionFmt(), {InfoClass().GetInfoCaption()});
}

// ---- commands

TInfoObject* TInfoViewBaseForm::GetFocusedObject() const
{
    return GetCurrentObject();
}

void TInfoViewBaseForm::ApplyPendingEdits()
{
    // The comment frame commits first, so that whatever it hands to the data set is covered by
    // ApplyChanges.
    commentFrame_->CommitEdit();
    if (dataSet_)
        dataSet_->ApplyChanges();
}

TEditInfoBaseForm* TInfoViewBaseForm::InsertRecord()
{
    return TEditInfoBaseForm::NewRecord(CommandOwner(), InfoClass(), folderID_);
}

void TInfoViewBaseForm::EditRecord()
{
    controller_->Edit(folderID_);
}

void TInfoViewBaseForm::DeleteRecords()
{
    controller_->Delete();
}

void TInfoViewBaseForm::UndeleteRecords()
{
    // The mode is tested again because this method can be called without going through
    // CanUndelete.
    if (showDeletedMode_)
        controller_->Undelete();
}

TEditInfoBaseForm* TInfoViewBaseForm::InsertChild()
{
    const TInfoObject* focused = GetFocusedObject();
    QR_ASSERT(focused != nullptr);
    const int parentID = focused->GetID();
    // The parent's ID and folders are copied before NewRecord runs, so setting up the child no
    // longer reads the focused object.
    const QList<TInfoFolder> folders = [&] {
        QList<TInfoFolder> copies;
        // The cast is there only to reach GetFolders; the loop reads the folders and leaves them
        // unchanged.
        TInfoFolders& own = const_cast<TInfoObject*>(focused)->GetFolders();
        for (int i = 0; i < own.Count(); ++i)
            copies.append(*own.Folder(i));
        return copies;
    }();
    // The callback captures locals by reference, so it has to run before NewRecord returns.
    return TEditInfoBaseForm::NewRecord(CommandOwner(), InfoClass(), folderID_, [&](TInfoObject& record) {
        record.SetParentID(parentID);
        TInfoFolders& own = record.GetFolders();
        // Clearing first drops folders the new record may already hold, so it ends up with just
        // the parent's. A parent in folders 4 and 7 gives a child in 4 and 7, with the same
        // default flags.
        own.Clear();
        for (const TInfoFolder& folder : folders)
            own.AddFolder(folder.ID(), folder.Text(), folder.IsDefault());
    });
}

TEditInfoBaseForm* TInfoViewBaseForm::InsertSibling()
{
    const TInfoObject* focused = GetFocusedObject();
    QR_ASSERT(focused != nullptr);
    // The sibling takes over the focused record's parent ID as it stands. Unlike InsertChild, its
    // folders stay as NewRecord sets them up.
    const int parentID = focused->GetParentID();
    return TEditInfoBaseForm::NewRecord(CommandOwner(), InfoClass(), folderID_,
        [parentID](TInfoObject& record) { record.SetParentID(parentID); });
}

void TInfoViewBaseForm::Indent()
{
    controller_->Indent();
}

void TInfoViewBaseForm::Outdent()
{
    controller_->Outdent();
}

void TInfoViewBaseForm::MoveUp()
{
    controller_->MoveUp();
}

void TInfoViewBaseForm::MoveDown()
{
    controller_->MoveDown();
}

void TInfoViewBaseForm::CopyToFolder()
{
    ApplyPendingEdits();
    TInfoObject* focused = GetFocusedObject();
    QR_ASSERT(focused != nullptr);
    // The page's own folder is offered first. On a page without one, the record's first folder is
    // used: folderID_ of NullInteger and a record in folders 12 and 15 preset 12. If the record
    // has no folder either, the preset stays NullInteger.
    int preset = folderID_;
    if (preset == NullInteger && focused->GetFolders().Count() > 0)
        preset = focused->GetFolders().Item(0)->ID();
    TSelectFolderForm::CopyToFolder(*focused, preset, CommandOwner());
}

// Common path of the dialogs that change the focused record. The dialog edits the object directly
// and its answer decides about saving: true saves, false leaves the record unsaved. A focused
// record is a precondition, so callers should have asked the matching enabling answer.
void TInfoViewBaseForm::EditFocusedRecord(const std::function<bool(TInfoObject&, QWidget*)>& dialog)
{
    ApplyPendingEdits();
    // Fetched only after the pending edits are applied, so no pointer to the record is held across
    // that step.
    TInfoObject* focused = GetFocusedObject();
    QR_ASSERT(focused != nullptr);
    if (dialog(*focused, CommandOwner()))
        focused->Save();
}

void TInfoViewBaseForm::EditRecordFolders()
{
    EditFocusedRecord(&TSelectFoldersForm::Execute);
}

void TInfoViewBaseForm::EditRecordCategories()
{
    EditFocusedRecord(&TSelectCategoriesForm::Execute);
}

void TInfoViewBaseForm::EditRelatedContacts()
{
    EditFocusedRecord(&TSelectContactsForm::Execute);
}

void TInfoViewBaseForm::AddAttachment()
{
    // AddAttachment receives the file picker as a callback, and its own result decides whether
    // EditFocusedRecord saves. Both widget arguments are ignored because ChooseFile uses
    // CommandOwner itself.
    EditFocusedRecord([this](TInfoObject& record, QWidget*) {
        return record.AddAttachment([this](QWidget*) { return ChooseFile(TFileChoice::Attachment); });
    });
}

void TInfoViewBaseForm::AddAttachmentLink()
{
    EditFocusedRecord([this](TInfoObject& record, QWidget*) {
        // Picks the file with the same dialog as AddAttachment; only the record method called
        // differs.
        return record.AddAttachmentLink([this](QWidget*) { return ChooseFile(TFileChoice::Attachment); });
    });
}

QString TInfoViewBaseForm::ChooseFile(TFileChoice choice)
{
    TDialogFactory::TDialog dialog;
    // A new TFileChoice value needs a case here, since the dialog is used right after the switch.
    switch (choice) {
    case TFileChoice::OpenRichText:
        dialog = TDialogFactory::CreateOpenRichTextFileDialog(CommandOwner(), QString());
        break;
    case TFileChoice::SaveRichText:
        dialog = TDialogFactory::CreateSaveRichTextFileDialog(CommandOwner(), QString());
        break;
    case TFileChoice::Attachment:
        dialog = TDialogFactory::CreateOpenAllFilesDialog(CommandOwner(), QString());
        break;
    }
    // An empty string stands for a cancelled dialog, and the import and export commands test for
    // it. If several files come back, only the first is used.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

TEditInfoBaseForm* TInfoViewBaseForm::ImportRecordFromFile()
{
    const QString fileName = ChooseFile(TFileChoice::OpenRichText);
    if (fileName.isEmpty())
        return nullptr;
    QTextDocument document;
    // The file is loaded before a record is created, so a failed load throws without having opened
    // an editor.
    if (!TRichViewUtils::LoadFromFile(fileName, document))
        throw Exception(Format(TKoRSStore::GetInstance()->GetFileNotExistsErrorFmt(), {fileName}));
    const QString comment = InfoClass().GetCommentFieldName();
    TEditInfoBaseForm* editor
        = TEditInfoBaseForm::NewRecord(CommandOwner(), InfoClass(), folderID_, [&](TInfoObject& record) {
              TDataSet& row = record.DataSet();
              // The companion fields are optional. For a comment field named Notes it looks for
              // NotesBrief and NotesPlainText in the row, and passes an empty name for one that
              // does not exist.
              const auto companion = [&row, &comment](const char* suffix) {
                  const QString name = comment + QLatin1String(suffix);
                  return row.FindField(name) ? name : QString();
              };
              TRichViewUtils::WriteRichField(
                  document, row, comment, companion("Brief"), companion("PlainText"));
          });
    // Closing the editor asks whether to keep the imported record.
    if (editor && editor->Record())
        editor->Record()->SetModified(true);
    return editor;
}

void TInfoViewBaseForm::ExportRecordToFile()
{
    const TInfoObject* focused = GetFocusedObject();
    QR_ASSERT(focused != nullptr);
    const QString fileName = ChooseFile(TFileChoice::SaveRichText);
    // Cancelling ends the export silently, with neither of the messages below.
    if (fileName.isEmpty())
        return;
    TKoRSStore& texts = *TKoRSStore::GetInstance();
    // The result of the save picks the message; both texts name the chosen file.
    if (TRichViewUtils::SaveFieldToFile(focused->DataSet(), InfoClass().GetCommentFieldName(), fileName))
        TMsgBoxUtils::ShowInformation(
            Format(texts.GetExportToFileSuccessPromptFmt(), {fileName}), CommandOwner());
    else
        TMsgBoxUtils::ShowWarning(Format(texts.GetExportToFileFailPrompt(), {fileName}), CommandOwner());
}

void TInfoViewBaseForm::MoveRecordToFolder(int fromFolderID, int toFolderID, bool copy)
{
    ApplyPendingEdits();
    // The IDs are collected before the loop, so changes to the list during the moves do not alter
    // which records are handled.
    const QList<int> ids = GetSelectedIDs();
    for (const int id : ids) {
        // A record of its own, so that saving it never moves the list's cursor under the drop.
        const TDomainPtr<> record = InfoClass().Create(id, true);
        // The cast to a reference throws std::bad_cast if the class creates something other than a
        // TInfoObject, which would stop the loop with the remaining records unmoved.
        TRecordFolderRules::MoveToFolder(dynamic_cast<TInfoObject&>(*record), fromFolderID, toFolderID, copy);
    }
}

// ---- edit commands over the record clipboard

void TInfoViewBaseForm::GetEditCommandStates(
    bool& canCut, bool& canCopy, bool& canPaste, bool& canDelete, bool& canSelectAll) const
{
    // Without a data set there are no records to act on, so the base page answers for the edit
    // commands.
    if (!dataSet_) {
        TWorkPageBaseForm::GetEditCommandStates(canCut, canCopy, canPaste, canDelete, canSelectAll);
        return;
    }
    const bool selection = controller_->HasSelection();
    // Deleted records can be neither cut nor copied, though they can still be deleted. With three
    // rows selected in deleted mode, cut, copy and paste are off and delete is on.
    canCut = selection && !showDeletedMode_;
    canCopy = canCut;
    canPaste = !showDeletedMode_ && TDomainClipboard::GetInstance()->HasData(InfoClass());
    canDelete = selection;
    // Needs multiple selection to be switched on and at least one row.
    canSelectAll = controller_->IsMultiSelect() && controller_->GetRecordCount() > 0;
}

void TInfoViewBaseForm::Cut()
{
    ApplyPendingEdits();
    TDomainClipboard& clipboard = *TDomainClipboard::GetInstance();
    // A single record goes to the clipboard as the focused object, so that object must exist here.
    // Otherwise the records are passed by ID, under a busy cursor.
    if (controller_->IsSingleSelection()) {
        clipboard.CutObject(*GetFocusedObject(), nullptr);
        return;
    }
    const QList<int> ids = GetSelectedIDs();
    TUIUtils::RunWithBusyCursor([&] { clipboard.CutByIDs(InfoClass(), ids, nullptr); });
}

void TInfoViewBaseForm::Copy()
{
    ApplyPendingEdits();
    TDomainClipboard& clipboard = *TDomainClipboard::GetInstance();
    // Same split as in Cut: one record as an object, several by their IDs.
    if (controller_->IsSingleSelection()) {
        clipboard.CopyObject(*GetFocusedObject());
        return;
    }
    const QList<int> ids = GetSelectedIDs();
    TUIUtils::RunWithBusyCursor([&] { clipboard.CopyByIDs(InfoClass(), ids); });
}

void TInfoViewBaseForm::Paste()
{
    ApplyPendingEdits();
    TUIUtils::RunWithBusyCursor([this] {
        // The callback receives a pasted object as a TDomainObject and lets TRecordFolderRules
        // adjust it to this page's folder. The assertion holds the rule that this page pastes only
        // TInfoObject records.
        TDomainClipboard::GetInstance()->Paste(InfoClass(), nullptr, [this](TDomainObject& object) {
            auto* record = dynamic_cast<TInfoObject*>(&object);
            QR_ASSERT(record != nullptr);
            TRecordFolderRules::AdjustPasted(*record, folderID_);
        });
    });
}
