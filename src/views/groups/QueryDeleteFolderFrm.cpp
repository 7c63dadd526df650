/*
 * Deletes a group after settling what happens to its records. An empty group needs just a yes or
 * no question; otherwise the dialog lets the user move the records to another group or delete
 * them. accept() does the work while the dialog is still open: it changes the records one by one
 * with a progress bar and deletes the group last. Events are handled between records, so working_
 * and the disabled controls keep the dialog from being closed or started again during the run.
 */
#include "groups/QueryDeleteFolderFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/FolderTreeUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"
#include "records/Folder.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoTypeMgr.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace
{

const TInfoClass& InfoClassOf(int infoTypeID)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    // Callers get a reference and don't check it, so an unknown type has to stop here.
    QR_ASSERT(infoClass != nullptr);
    return *infoClass;
}

} // namespace

bool TQueryDeleteFolderForm::Execute(int infoTypeID, int folderID, QWidget* owner)
{
    QWidget* dialogOwner = TUIUtils::GetDialogOwner(owner, true);
    // Without records there is nothing to move, so the form isn't built and the group is deleted
    // right after the question.
    if (RecordIDs(InfoClassOf(infoTypeID), folderID).isEmpty()) {
        auto folder = TDomainObject::Create<TFolder>(folderID);
        const QString question
            = Format(TKoRSStore::GetInstance()->GetQueryDeleteFmt(), {folder->GetDisplayName()});
        if (!TMsgBoxUtils::AskYesNo(question, 1, dialogOwner))
            return false;
        folder->Delete();
        return true;
    }
    TQueryDeleteFolderForm form(dialogOwner, infoTypeID, folderID);
    // An accepted form has already deleted the group in accept(), so nothing is left to do here.
    return form.ShowModal() == QDialog::Accepted;
}

QList<int> TQueryDeleteFolderForm::RecordIDs(const TInfoClass& infoClass, int folderID)
{
    const IDataSetSourcePtr records = TInfoObjectGateway::OpenInFolder(
        infoClass.GetTableName(), TQueryKind::ReadOnly, infoClass.GetInfoTypeID(), folderID, QString());
    // The IDs are collected before any record is changed. Moving or deleting records takes them
    // out of this very folder, which would disturb a loop over the open data set.
    QList<int> ids;
    for (records->First(); !records->Eof(); records->Next())
        ids.append(records->GetDataSet().FieldByName(QStringLiteral("C_ID"))->AsInteger());
    return ids;
}

TQueryDeleteFolderForm::TQueryDeleteFolderForm(QWidget* owner, int infoTypeID, int folderID)
    : TqrBaseForm(owner)
    , lblPrompt(new QLabel(this))
    , rbMoveRecords(
          new QRadioButton(QStringLiteral("&Move the records in this group to another group:"), this))
    , tvFolderList(TGroupDialogParts::NewFolderTree(this))
    , rbDeleteRecords(new QRadioButton(QStringLiteral("&Delete all records in this group"), this))
    , lblProgressPrompt(new QLabel(this))
    , pbProgress(new QProgressBar(this))
    , infoClass_(InfoClassOf(infoTypeID))
    , folder_(TDomainObject::Create<TFolder>(folderID))
{
    setObjectName(QStringLiteral("QueryDeleteFolderForm"));
    setWindowTitle(QStringLiteral("Delete Group"));
    tvFolderList->setObjectName(QStringLiteral("tvFolderList"));
    const std::pair<const char*, QWidget*> names[]
        = {{"lblPrompt", lblPrompt}, {"rbMoveRecords", rbMoveRecords}, {"rbDeleteRecords", rbDeleteRecords},
            {"lblProgressPrompt", lblProgressPrompt}, {"pbProgress", pbProgress}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    lblPrompt->setFont(QApplication::font("QMenu"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setText(Format(TKoRSStore::GetInstance()->GetQueryDeleteFolderPromptFmt(),
        {folder_->GetDisplayName(), TStrUtils::ChangeCase(infoClass_.GetInfoCaption(), TLetterCase::Lower)}));
    rbMoveRecords->setChecked(true);
    tvFolderList->setMinimumSize(360, 220);
    lblProgressPrompt->hide();
    pbProgress->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblPrompt);
    layout->addWidget(rbMoveRecords);
    layout->addWidget(tvFolderList);
    layout->addWidget(rbDeleteRecords);
    layout->addWidget(lblProgressPrompt);
    layout->addWidget(pbProgress);
    layout->addSpacing(12);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));

    // The default group is offered here because it can take records. There is no root, since
    // records have to go into a group.
    TFolderTreeUtils::LoadFolderTree(infoTypeID, tvFolderList, TFolderTreeUtils::TAllInfosNode::Omit,
        TFolderTreeUtils::TFoldersRoot::Omit, TFolderTreeUtils::TDefaultFolder::Include);
    // Deleting the node also removes the groups below it, so neither the group nor its subgroups
    // can be the target. If no node is found, deleting the null pointer does nothing.
    delete TTreeViewUtils::FindNodeByData(tvFolderList, folderID);
    tvFolderList->expandAll();
    const int parentID = folder_->GetParentID();
    // The parent is proposed as the target: for a group under 12 that is group 12, and for a
    // top-level group it is the default group of the record type.
    TTreeViewUtils::SelectNodeByData(tvFolderList,
        parentID != NullInteger ? parentID : TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoTypeID));

    // One connection is enough: the two radio buttons exclude each other, so choosing either one
    // toggles this one.
    connect(rbMoveRecords, &QRadioButton::toggled, this, &TQueryDeleteFolderForm::UpdateChoice);
    UpdateChoice();
}

TQueryDeleteFolderForm::~TQueryDeleteFolderForm() = default;

void TQueryDeleteFolderForm::UpdateChoice()
{
    tvFolderList->setEnabled(rbMoveRecords->isChecked());
    // Deleting needs no target, while moving needs a current node. accept() relies on this when it
    // reads the target without a null check.
    btnOk->setEnabled(rbDeleteRecords->isChecked() || tvFolderList->currentItem() != nullptr);
}

void TQueryDeleteFolderForm::SetWorking(bool working)
{
    // Set before the run starts, because reject() and closeEvent() look at it whenever events are
    // handled between records.
    working_ = working;
    for (QWidget* control :
        std::initializer_list<QWidget*> {btnOk, btnCancel, rbMoveRecords, rbDeleteRecords})
        control->setEnabled(!working);
    if (working) {
        tvFolderList->setEnabled(false);
        lblProgressPrompt->show();
        pbProgress->show();
    } else {
        // The loop has just enabled OK without looking at the choice, so UpdateChoice() decides
        // again about OK and the tree.
        UpdateChoice();
    }
}

void TQueryDeleteFolderForm::accept()
{
    SetWorking(true);
    try {
        TUIUtils::RunWithBusyCursor([this] {
            if (rbMoveRecords->isChecked()) {
                // Read once before the run and captured by value, so each record goes to the same
                // group.
                const int targetID = TTreeViewUtils::GetNodeData(tvFolderList->currentItem());
                ProcessRecords(TKoRSStore::GetInstance()->GetMovingRecordsOfFolderPrompt(),
                    [this, targetID](TInfoObject& record) { MoveRecord(record, targetID); });
            } else {
                ProcessRecords(TKoRSStore::GetInstance()->GetDeletingRecordsOfFolderPrompt(),
                    [this](TInfoObject& record) { DeleteRecord(record); });
            }
            // Reached only when each record went through; an exception before this point skips it
            // and keeps the group.
            folder_->Delete();
        });
    } catch (const std::exception& error) {
        // The records done so far stay done and the group stays; the user may try again or cancel.
        SetWorking(false);
        TMsgBoxUtils::ShowFailure(error, windowTitle(), this);
        return;
    }
    // Has to be cleared before the dialog closes, as closeEvent() ignores a close while it is set.
    working_ = false;
    TqrBaseForm::accept();
}

void TQueryDeleteFolderForm::reject()
{
    // Escape ends up here too, so disabling the Cancel button alone would not keep the dialog
    // open.
    if (!working_)
        TqrBaseForm::reject();
}

void TQueryDeleteFolderForm::closeEvent(QCloseEvent* event)
{
    if (working_)
        event->ignore();
    else
        TqrBaseForm::closeEvent(event);
}

void TQueryDeleteFolderForm::ProcessRecords(
    const QString& prompt, const std::function<void(TInfoObject&)>& change)
{
    // Read again at every run: after an error the records done so far have left the group.
    const QList<int> ids = RecordIDs(infoClass_, folder_->GetID());
    lblProgressPrompt->setText(prompt);
    pbProgress->setRange(0, int(ids.size()));
    pbProgress->setValue(0);
    // Lets the prompt and the empty bar appear before the first record, which may take a while.
    QCoreApplication::processEvents();
    for (const int id : ids) {
        auto record = DomainCast<TInfoObject>(infoClass_.Create(id, true));
        // A subtask went into the recycle bin with its parent a moment ago; deleting it again would
        // purge it.
        if (!record->GetDeletedFlag())
            change(*record);
        // Skipped records count as well, so the bar reaches its end: with 3 IDs and one skipped it
        // still stops at 3.
        pbProgress->setValue(pbProgress->value() + 1);
        QCoreApplication::processEvents();
    }
}

void TQueryDeleteFolderForm::MoveRecord(TInfoObject& record, int targetID) const
{
    TInfoFolders& folders = record.GetFolders();
    // Only this group is exchanged and other memberships stay. When group 4 is deleted with target
    // 7, a record in groups 4 and 9 ends up in 9 and 7.
    folders.RemoveByID(folder_->GetID());
    folders.AddFolderByID(targetID);
    record.Save();
}

void TQueryDeleteFolderForm::DeleteRecord(TInfoObject& record) const
{
    TInfoFolders& folders = record.GetFolders();
    // A record is deleted only when this is its sole group. When group 4 goes, a record in 4 alone
    // is deleted, while one in 4 and 9 just leaves group 4 and stays in 9.
    if (folders.Count() == 1 && folders.ContainsID(folder_->GetID())) {
        record.Delete();
        return;
    }
    folders.RemoveByID(folder_->GetID());
    record.Save();
}
