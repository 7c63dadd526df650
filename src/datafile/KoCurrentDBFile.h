#pragma once

#include "qrClasses.h"
#include "qrListenerSide.h"

#include <vector>

class TKoDBFileBase;
class TqrConnectionBase;
class TqrDBContext;

// Told when a data file opened and when it is closing. Implementers are long-lived singletons;
// GetObject answers the implementing object, by which the registry knows a listener.
class IDBFileListener
{
public:
    virtual ~IDBFileListener() = default;
    virtual void FileOpened(TKoDBFileBase* dbFile) = 0;
    virtual void FileClosing(TKoDBFileBase* dbFile) = 0;
    virtual TNoRefInterfacedObject* GetObject() = 0;
    // A listener is of the windows' side unless it says it is of the data's: one whose work must happen
    // at every close, an end from outside's included (TqrWindowSideMute), and that reaches no window.
    virtual TqrListenerSide ListenerSide() const { return TqrListenerSide::Windows; }
};

// Where the persistence classes find the open data file: its object and its context (connection, key
// generator, schema, notifications), and the listeners that hear of its opening and closing in the
// order they registered. The data file registers itself here when it has attached a connection (and
// with nullptrs when it closed) and fires the listeners; a test registers a context of its own file
// the same way.
class TKoCurrentDBFile
{
public:
    // The data file object and its context, which becomes the current context; both may be nullptr
    // (none open, or a test's file without a data file object).
    static void Register(TKoDBFileBase* dbFile, TqrDBContext* context);
    static TKoDBFileBase* GetDBFile();
    static TqrDBContext* GetContext();
    // The context's connection; nullptr when no file is open.
    static TqrConnectionBase* GetConnection();

    // Adds the listener unless its object is there already; removing an absent one does nothing.
    static void AddListener(IDBFileListener* listener);
    static void RemoveListener(IDBFileListener* listener);
    // Tells each listener that hears now (TqrWindowSideMute), first to last; a listener that raises ends
    // the loop and the error travels to the caller.
    static void FireFileOpened(TKoDBFileBase* dbFile);
    static void FireFileClosing(TKoDBFileBase* dbFile);
};

// The connection of the open data file; nullptr when none is open.
TqrConnectionBase* CurrentConnection();
