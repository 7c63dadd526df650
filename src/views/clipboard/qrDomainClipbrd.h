#pragma once

#include "KoCurrentDBFile.h"
#include "qrClasses.h"
#include "qrDomainBase.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class IDataEditor;

// The program's own clipboard of records: Cut, Copy and Paste of a record list copy records, not text,
// and paste them as new records of their type. It holds at most one entry per record class, an entry
// being one or more standalone copies of records. The entries belong to the data file they were copied
// from: the clipboard empties itself when that file closes, wiping the secrets of password records. It
// is of the windows' side: an end from outside, which the process does not outlive, leaves it as it is.
class TDomainClipboard : public TNoRefInterfacedObject, public IDBFileListener
{
public:
    // Runs with each record about to be pasted, before it is validated (a list page sets its group).
    using TPrepareHandler = std::function<void(TDomainObject& object)>;

    // Made, and joined to the data-file listeners, on first use.
    static TDomainClipboard* GetInstance();
    // Leaves the listeners and frees the instance with its entries.
    static void FreeInstance();

    TDomainClipboard();
    ~TDomainClipboard() override;

    bool HasData(const TDomainClass& domainClass) const;
    // Stores a standalone copy of the object, with what it has not saved yet, under its class.
    void CopyObject(TDomainObject& object);
    // Stores read-only copies of the saved records with these keys, in their order; nothing for no keys.
    void CopyByIDs(const TDomainClass& domainClass, const QList<int>& ids);
    // Copies the record and deletes it, when its delete check passes; otherwise shows why, focusing the
    // editor's control of the failing column when an editor is given, and answers false.
    bool CutObject(TDomainObject& object, IDataEditor* editor);
    // Checks every record first: when one may not be deleted nothing is stored or deleted and the answer
    // is false (also for no keys). Otherwise stores them as CopyByIDs does and deletes them in order.
    bool CutByIDs(const TDomainClass& domainClass, const QList<int>& ids, IDataEditor* editor);
    // Saves a new record for each stored copy of the class, in order: a fresh key, only the links to
    // groups, categories and contacts that the open file has for the record's type, then onPrepare
    // and validation. Stops at the first record that fails validation (the message is shown) and
    // answers false; records saved before it stay. False when the class has no entry. The entry is
    // never changed, so it can be pasted again. Database errors pass to the caller.
    bool Paste(const TDomainClass& domainClass, IDataEditor* editor, const TPrepareHandler& onPrepare);
    void FileOpened(TKoDBFileBase* dbFile) override;
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }

private:
    using TEntry = std::vector<TDomainPtr<>>;

    // Drops every entry, overwriting the secrets of password records; only for when the file they came
    // from closes, since the copies share their texts with that file's rows.
    void WipeAndClear();
    static TEntry LoadByIDs(const TDomainClass& domainClass, const QList<int>& ids);
    void Store(const TDomainClass& domainClass, TEntry entry);

    // Keyed by class name, letter case respected.
    std::map<QString, TEntry> entries_;
};
