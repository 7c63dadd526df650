#include "Exception.h"
#include "KoMultiLang.h"
#include "dialogs/qrDataChecker.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/RecentEntryBoxes.h"
#include "forms/qrUIUtils.h"
#include "main/InfoRecordNavigator.h"
#include "main/OptionsOpener.h"
#include "prompts/KoOpPrompts.h"
#include "qrFormat.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QTimer>

#include <exception>

// ---- validating and saving

void TEditInfoBaseForm::PostPendingChanges()
{
    PostActiveControl();
    // Links preset on a new record (its group, a contact) are written with it.
    if (IsNewRecord() && record_->GetModified()) {
        for (TAssociatedInfos* links : std::initializer_list<TAssociatedInfos*> {
                 record_->ExistingContacts(), record_->ExistingFolders(), record_->ExistingCategories()}) {
            if (links != nullptr && links->Count() > 0)
                links->SetModified(true);
        }
    }
}

void TEditInfoBaseForm::Validate()
{
    PostPendingChanges();
    if (record_->GetModified()
        && !TqrDataChecker::CheckObject(*record_, this, [](TDomainObject* object) { object->Validate(); }))
        throw EAbort();
    AfterValidate();
}

void TEditInfoBaseForm::PostRecord()
{
    if (IsModified()) {
        TDataSet& dataSet = record_->DataSet();
        dataSet.DisableControls();
        try {
            record_->Save();
        } catch (...) {
            dataSet.EnableControls();
            throw;
        }
        dataSet.EnableControls();
        RememberRecentEntries();
        UpdateLinkActions();
        UpdateNavigationActions();
    }
    AfterSave();
    RecordSaved();
}

void TEditInfoBaseForm::AddRecentEntryBox(QComboBox& box, const QString& listName)
{
    TRecentEntryBoxes::Attach(box, listName);
    recentEntryBoxes_.append(&box);
}

void TEditInfoBaseForm::RememberRecentEntries() const
{
    for (const QComboBox* box : recentEntryBoxes_)
        TRecentEntryBoxes::Remember(*box);
}

void TEditInfoBaseForm::Save()
{
    Validate();
    PostRecord();
}

std::optional<TRecordNotSaved> TEditInfoBaseForm::SaveWithoutUser(const TRecordsFile& file)
{
    SaveBounds();
    // Each box is answered by its Escape button, with no user there to read it. A message the save showed
    // last tells why the record is refused; a question answered so is no reason.
    TqrPrompt refusal;
    const TqrPrompter::THandlerScope noUser([&refusal](const TqrPrompt& prompt) {
        const bool message
            = prompt.kind == TqrPromptKind::Information || prompt.kind == TqrPromptKind::Warning;
        refusal = message ? prompt : TqrPrompt();
        return TqrPrompter::EscapeAnswer(prompt.kind);
    });
    try {
        if (record_ == nullptr || !IsModified())
            return std::nullopt;
        Save();
        return std::nullopt;
    } catch (const EAbort&) {
        // A box told why, as taken above, or the checks refused without one.
    } catch (const std::exception& error) {
        // Whatever stops one editor, the next ones still store theirs.
        TMsgBoxUtils::ShowFailure(error, QString(), this);
    }
    const QString reason
        = refusal.text.isEmpty() ? TKoRSStore::GetInstance()->GetRecordRefusedByChecks() : refusal.text;
    const TRecordNotSaved refused {
        InfoClass().GetInfoCaption(), file.HasPassword ? QString() : GetRecordTitle(), reason, file.FileName};
    QString warning = refused.Title.isEmpty()
        ? QStringLiteral("%1 was not saved: %2").arg(refused.Kind, refused.Reason)
        : QStringLiteral("%1 \"%2\" was not saved: %3").arg(refused.Kind, refused.Title, refused.Reason);
    if (!refusal.details.isEmpty())
        warning += QStringLiteral(" (%1)").arg(refusal.details);
    qWarning().noquote() << warning;
    return refused;
}

void TEditInfoBaseForm::RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const EAbort&) {
    } catch (const Exception& error) {
        TMsgBoxUtils::ShowFailure(error, QString(), this);
    }
}

void TEditInfoBaseForm::ExecuteSave()
{
    RunCommand([this] { Save(); });
}

void TEditInfoBaseForm::SaveAndClose()
{
    RunCommand([this] {
        Save();
        close();
    });
}

void TEditInfoBaseForm::SaveAndNew()
{
    RunCommand([this] {
        Save();
        LoadRecord(NullInteger, {});
    });
}

// ---- asking before the record goes

bool TEditInfoBaseForm::QuerySave()
{
    try {
        if (record_ == nullptr || !IsModified())
            return true;
    } catch (const EAbort&) {
        // A control refused what was typed into it and said why; the editor stays with it.
        return false;
    }
    TUIUtils::BringToFrontWithOwners(this);
    const QString text = Format(TKoRSStore::GetInstance()->GetQuerySaveDataChangesFmt(), {GetRecordTitle()});
    switch (TMsgBoxUtils::AskYesNoCancel(text, 1, nullptr, MsgBoxTaskModal | MsgBoxTopMost)) {
    case 1:
        try {
            Save();
            return true;
        } catch (const EAbort&) {
            // The checker has shown the failure and focused its control.
            return false;
        } catch (const Exception& error) {
            // The editor stays open with the user's values; the mapper rolled the save back.
            TMsgBoxUtils::ShowFailure(error, actFileSave->text(), this);
            return false;
        }
    case 2:
        return true;
    default:
        return false;
    }
}

bool TEditInfoBaseForm::CloseQuery()
{
    if (closeQueryAnswered_)
        return true;
    closeQueryAnswered_ = QuerySave();
    // The agreement is for the close under way: when the window is still open once the program is
    // back in its event loop, the next close asks again rather than dropping the user's changes.
    if (closeQueryAnswered_)
        QTimer::singleShot(0, this, &TEditInfoBaseForm::ForgetCloseQuery);
    return closeQueryAnswered_;
}

void TEditInfoBaseForm::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    SaveBounds();
    // This editor counts as empty only when it has already dropped its record (deleted).
    const bool hide
        = TEditInfoFormRegistry::GetInstance().GetEmptyFormCount(*metaObject()) < GetMaxHiddenForms();
    DropRecord();
    if (hide) {
        CloseFindDialogs();
        closeQueryAnswered_ = false;
    } else {
        TEditInfoFormRegistry::GetInstance().Remove(this);
        deleteLater();
    }
    event->accept();
}

void TEditInfoBaseForm::reject()
{
    close();
}

void TEditInfoBaseForm::ExecuteClose()
{
    close();
}

void TEditInfoBaseForm::FreeWithoutQuery()
{
    DropRecord();
    close();
}

// ---- deleting

void TEditInfoBaseForm::DeleteRecord()
{
    record_->Delete();
}

void TEditInfoBaseForm::ExecuteDelete()
{
    RunCommand([this] {
        if (record_ == nullptr)
            return;
        // A new record the user has not touched goes without a question.
        if (!(IsNewRecord() && !IsModified())) {
            if (!TKoOpPrompts::ConfirmDeleteRecordInEditForm(GetRecordTitle()))
                return;
            DeleteRecord();
        }
        FreeWithoutQuery();
    });
}

// ---- moving through the list

void TEditInfoBaseForm::UpdateNavigationActions()
{
    IInfoRecordNavigator* navigator = GetInfoRecordNavigator();
    // A record not saved yet has no place in the list to move on from.
    const bool usable = record_ != nullptr && !TDBUtils::IsNullInteger(record_->GetID())
        && navigator != nullptr && navigator->GetInfoTypeID() == record_->GetInfoTypeID();
    const int id = usable ? record_->GetID() : NullInteger;
    actViewFirstRecord->setEnabled(usable && navigator->CanGoFirst(id));
    actViewPriorRecord->setEnabled(usable && navigator->CanGoPrior(id));
    actViewNextRecord->setEnabled(usable && navigator->CanGoNext(id));
    actViewLastRecord->setEnabled(usable && navigator->CanGoLast(id));
}

void TEditInfoBaseForm::GoTo(int (IInfoRecordNavigator::*target)(int) const)
{
    RunCommand([this, target] {
        IInfoRecordNavigator* navigator = GetInfoRecordNavigator();
        if (record_ == nullptr || navigator == nullptr || !QuerySave())
            return;
        GoToRecord((navigator->*target)(record_->GetID()));
    });
}

void TEditInfoBaseForm::GoToFirst()
{
    GoTo(&IInfoRecordNavigator::GetFirstID);
}

void TEditInfoBaseForm::GoToPrior()
{
    GoTo(&IInfoRecordNavigator::GetPriorID);
}

void TEditInfoBaseForm::GoToNext()
{
    GoTo(&IInfoRecordNavigator::GetNextID);
}

void TEditInfoBaseForm::GoToLast()
{
    GoTo(&IInfoRecordNavigator::GetLastID);
}

void TEditInfoBaseForm::GoToRecord(int id)
{
    if (TDBUtils::IsNullInteger(id)) {
        FreeWithoutQuery();
        return;
    }
    if (id == record_->GetID())
        return;
    TEditInfoBaseForm* other
        = TEditInfoFormRegistry::GetInstance().FindForm(record_->GetInfoTypeID(), id, QVariant());
    if (other != nullptr && other != this) {
        FreeWithoutQuery();
        other->ShowBounds();
        return;
    }
    OpenRecord(id);
}

// ---- changes saved elsewhere

void TEditInfoBaseForm::ObjectInserted(TDomainObject&) { }

void TEditInfoBaseForm::ObjectUpdated(TDomainObject& object)
{
    if (record_ == nullptr || &object == record_.get() || object.GetID() != record_->GetID())
        return;
    const bool wasModified = record_->GetModified();
    record_->EnsureEditing();
    // Fields the user has changed here keep the user's values.
    TDataSetUtils::CopyUnchangedFieldValues(object.DataSet(), record_->DataSet());
    RecordReloaded();
    if (!wasModified)
        record_->SetModified(false);
}

void TEditInfoBaseForm::ObjectDeleted(TDomainObject& object)
{
    if (record_ == nullptr || &object == record_.get() || object.GetID() != record_->GetID())
        return;
    FreeWithoutQuery();
}

void TEditInfoBaseForm::ShowOptions()
{
    OpenOptionsForRecordType(InfoClass().GetInfoTypeID(), this);
}
