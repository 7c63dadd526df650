/*
 * Moves secrets between the password stores of the open file and the rows in memory. On load,
 * DataLoaded collects one text per protected column by record ID and passes them to
 * PutProtectedTexts, which the mapper also uses after a save. RecordsPurging works on the stores
 * alone.
 */
#include "secrets/PasswordObjectBase.h"

#include "KoSerializedPasswords.h"

void TPasswordObjectClass::RecordsPurging(const QList<int>& ids) const
{
    TKoSerializedPasswordsManager* manager = TKoSerializedPasswordsManager::GetInstance();
    for (const TKoPasswordStoreKind kind : GetStoreKinds()) {
        TKoSerializedPasswords& store = manager->GetStore(kind);
        for (const int id : ids)
            store.Remove(id);
        // One save per store, after all the ids are out.
        store.Save();
    }
}

void TPasswordObject::DataLoaded()
{
    TInfoObject::DataLoaded();
    // During a save the mapper empties these columns, so a load in the middle must not refill
    // them.
    if (saving_ || !HasRow() || IsNew())
        return;
    QStringList texts;
    const QStringList fieldNames = GetProtectedFieldNames();
    for (const QString& fieldName : fieldNames)
        texts.append(GetPasswordStore(fieldName).GetPassword(GetID()));
    PutProtectedTexts(fieldNames, texts);
}

void TPasswordObject::PutProtectedTexts(const QStringList& fieldNames, const QStringList& texts)
{
    QR_ASSERT(fieldNames.size() == texts.size());
    TDataSet& row = DataSet();
    // A read-only row (a list's cursor) is never written back, so the texts go into it for reading.
    const bool readOnly = row.ReadOnly();
    const bool wasModified = row.Modified();
    DisableFieldChangeHandlers();
    row.SetReadOnly(false);
    try {
        if (row.State() != dsEdit && row.State() != dsInsert)
            row.Edit();
        // An empty text is skipped and leaves its column as it is.
        for (qsizetype i = 0; i < fieldNames.size(); ++i)
            if (!texts[i].isEmpty())
                FieldByName(fieldNames[i]).SetAsString(texts[i]);
    } catch (...) {
        row.SetReadOnly(readOnly);
        EnableFieldChangeHandlers();
        throw;
    }
    row.SetReadOnly(readOnly);
    // Filling in secrets is no user edit, so the earlier modified state returns.
    row.SetModified(wasModified);
    EnableFieldChangeHandlers();
}
