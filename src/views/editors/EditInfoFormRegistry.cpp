/*
 * Keeps one program-wide list of record editors and answers lookups and bulk operations on it. An
 * editor counts as empty while its Record() is null, and such an editor can be reused for the next
 * record of its type. The list holds plain pointers: Remove only unlists an editor, while FreeAll
 * deletes the objects. FreeAll asks nothing, so CloseQueryAll has to come first where unsaved
 * changes matter.
 */
#include "editors/EditInfoFormRegistry.h"

#include "editors/EditInfoBaseFrm.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

TEditInfoFormRegistry& TEditInfoFormRegistry::GetInstance()
{
    static TEditInfoFormRegistry registry;
    return registry;
}

void TEditInfoFormRegistry::Add(TEditInfoBaseForm* editor)
{
    if (!editors_.contains(editor))
        editors_.append(editor);
}

void TEditInfoFormRegistry::Remove(TEditInfoBaseForm* editor)
{
    editors_.removeOne(editor);
}

TEditInfoBaseForm* TEditInfoFormRegistry::FindReusableForm(int infoTypeID, int id, const QVariant& key) const
{
    // An editor already showing the record wins at once, even after an empty one was seen; empty
    // ones only replace each other as candidate. With an empty A, B on record 7 and an empty C,
    // asking for 7 with B's key gives B, and asking for 9 gives C.
    TEditInfoBaseForm* candidate = nullptr;
    for (TEditInfoBaseForm* editor : editors_) {
        if (editor->InfoClass().GetInfoTypeID() != infoTypeID)
            continue;
        const TInfoObject* record = editor->Record();
        if (record == nullptr)
            candidate = editor;
        else if (!TDBUtils::IsNullInteger(id) && record->GetID() == id
            && TqrUtils::SameVariantValue(editor->Key(), key))
            return editor;
    }
    return candidate;
}

TEditInfoBaseForm* TEditInfoFormRegistry::FindForm(int infoTypeID, int id, const QVariant& key) const
{
    for (TEditInfoBaseForm* editor : editors_) {
        const TInfoObject* record = editor->Record();
        if (record != nullptr && editor->InfoClass().GetInfoTypeID() == infoTypeID && record->GetID() == id
            && TqrUtils::SameVariantValue(editor->Key(), key))
            return editor;
    }
    return nullptr;
}

int TEditInfoFormRegistry::GetEmptyFormCount(const QMetaObject& editorClass) const
{
    int count = 0;
    for (const TEditInfoBaseForm* editor : editors_) {
        if (editor->metaObject() == &editorClass && editor->Record() == nullptr)
            ++count;
    }
    return count;
}

bool TEditInfoFormRegistry::CloseQueryAll()
{
    QList<TEditInfoBaseForm*> agreed;
    // Goes through a copy, because a query can save a record and so change the list.
    for (TEditInfoBaseForm* editor : QList<TEditInfoBaseForm*>(editors_)) {
        if (!editor->CloseQuery()) {
            // The close does not happen: those that agreed ask again at their next close.
            for (TEditInfoBaseForm* earlier : agreed)
                earlier->ForgetCloseQuery();
            return false;
        }
        agreed.append(editor);
    }
    return true;
}

void TEditInfoFormRegistry::FreeAll()
{
    // Deleting bypasses the form's closeEvent, which otherwise stores the bounds, so they are
    // saved here first.
    const QList<TEditInfoBaseForm*> editors = editors_;
    for (auto it = editors.rbegin(); it != editors.rend(); ++it) {
        (*it)->SaveBounds();
        delete *it;
    }
}

QList<TRecordNotSaved> TEditInfoFormRegistry::SaveAllWithoutUser(const TRecordsFile& file)
{
    QList<TRecordNotSaved> refused;
    // A save may change the list: its notifications reach the other editors.
    for (TEditInfoBaseForm* editor : QList<TEditInfoBaseForm*>(editors_))
        if (std::optional<TRecordNotSaved> record = editor->SaveWithoutUser(file))
            refused.append(std::move(*record));
    return refused;
}
