#pragma once

#include "KoSerializedPasswordsManager.h"
#include "records/InfoObjectBase.h"

#include <QStringList>

class TKoSerializedPasswords;

// The class of a record type whose secrets live in the password store: never linked to contacts.
class TPasswordObjectClass : public TInfoClass
{
public:
    using TInfoClass::TInfoClass;
    bool CanLinkContacts() const override { return false; }
    // The maps that keep the type's secrets.
    virtual QList<TKoPasswordStoreKind> GetStoreKinds() const = 0;
    // Records deleted for good take their entries out of the maps.
    void RecordsPurging(const QList<int>& ids) const override;
};

// A record whose protected columns are never stored in its row: the mapper moves them into the
// open file's password store on every save, and every load fills them back into the row in memory.
class TPasswordObject : public TInfoObject
{
public:
    // The columns kept in the password store.
    virtual QStringList GetProtectedFieldNames() const = 0;
    // The store of one of those columns.
    virtual TKoSerializedPasswords& GetPasswordStore(const QString& fieldName) const = 0;

    void DataLoaded() override;

    bool IsSaving() const { return saving_; }
    void SetSaving(bool value) { saving_ = value; }
    // Puts texts into the row in memory without marking it modified; field-change handlers do not run.
    void PutProtectedTexts(const QStringList& fieldNames, const QStringList& texts);

protected:
    ~TPasswordObject() override = default;

private:
    bool saving_ = false;
};
