/*
 * Keeps protected columns out of the saved row. DoSave lifts their texts out, clears the columns,
 * saves the row, writes the texts to the stores and puts them back into the row in memory.
 * DoDelete purges store entries before the row is handled.
 */
#include "secrets/PasswordObjectMapperBase.h"

#include "Exception.h"
#include "secrets/PasswordObjectBase.h"

namespace
{

TPasswordObject& passwordObjectOf(TDomainObject& object)
{
    auto* record = dynamic_cast<TPasswordObject*>(&object);
    QR_ASSERT(record);
    return *record;
}

} // namespace

void TPasswordObjectMapper::DoSave(TDomainObject& object)
{
    TPasswordObject& record = passwordObjectOf(object);
    record.SetSaving(true);
    const QStringList fieldNames = record.GetProtectedFieldNames();
    QStringList texts;
    // Captures by reference, so it sees the texts gathered later; it runs on success and on
    // failure.
    const auto restore = [&record, &fieldNames, &texts] {
        record.PutProtectedTexts(fieldNames, texts);
        record.SetSaving(false);
    };
    try {
        record.EnsureEditing();
        for (const QString& fieldName : fieldNames)
            texts.append(record.FieldByName(fieldName).AsString());
        // Clearing a column must not run the handlers that copy it into another protected column.
        record.DisableFieldChangeHandlers();
        for (const QString& fieldName : fieldNames)
            record.FieldByName(fieldName).Clear();
        record.EnableFieldChangeHandlers();
        // The row goes first: if this throws, the stores are not touched.
        TInfoObjectMapper::DoSave(object);
        for (qsizetype i = 0; i < fieldNames.size(); ++i) {
            TKoSerializedPasswords& store = record.GetPasswordStore(fieldNames[i]);
            store.SetPassword(record.GetID(), texts[i]);
            store.Save();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TPasswordObjectMapper::DoDelete(TDomainObject& object)
{
    TPasswordObject& record = passwordObjectOf(object);
    // A record without the deleted flag keeps its store entries.
    if (record.GetDeletedFlag())
        record.GetInfoClass().RecordsPurging({record.GetID()});
    TInfoObjectMapper::DoDelete(object);
}
