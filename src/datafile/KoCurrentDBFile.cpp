/*
 * Holds the data file that is current for the whole program and tells listeners when a file has
 * opened or is closing. The file pointer and the listener list live in one state created at first
 * use, while the database context is kept by TqrDBContext. Register only stores the two pointers;
 * the events need their own calls.
 */
#include "KoCurrentDBFile.h"

#include "qrDBContext.h"

#include <algorithm>

namespace
{

struct TCurrentDBFile {
    // Not owned here; null until Register sets a file.
    TKoDBFileBase* dbFile = nullptr;
    std::vector<IDBFileListener*> listeners;
};

// Never destroyed: listeners that are single instances leave it from their destructors at exit,
// whatever order the program ends them in.
TCurrentDBFile& current()
{
    static TCurrentDBFile* state = new TCurrentDBFile;
    return *state;
}

std::vector<IDBFileListener*>::iterator findListener(IDBFileListener* listener)
{
    std::vector<IDBFileListener*>& listeners = current().listeners;
    // Compares the objects behind the interfaces, so two interface pointers to one object count as
    // one registration.
    TNoRefInterfacedObject* object = listener->GetObject();
    return std::find_if(listeners.begin(), listeners.end(),
        [object](IDBFileListener* registered) { return registered->GetObject() == object; });
}

template <class TCall> void fire(const TCall& call)
{
    // A listener may register or leave while it is told: walk the list as it was.
    const std::vector<IDBFileListener*> listeners = current().listeners;
    // A listener that joins during the round first hears the next one; one that leaves is still
    // called in this round, so it must live until the round ends.
    for (IDBFileListener* listener : listeners) {
        if (TqrWindowSideMute::Hears(listener->ListenerSide()))
            call(*listener);
    }
}

} // namespace

void TKoCurrentDBFile::Register(TKoDBFileBase* dbFile, TqrDBContext* context)
{
    current().dbFile = dbFile;
    TqrDBContext::SetCurrent(context);
}

TKoDBFileBase* TKoCurrentDBFile::GetDBFile()
{
    return current().dbFile;
}

TqrDBContext* TKoCurrentDBFile::GetContext()
{
    return TqrDBContext::GetCurrent();
}

TqrConnectionBase* TKoCurrentDBFile::GetConnection()
{
    TqrDBContext* context = GetContext();
    // Null without a current context, so callers have to check the result.
    return context ? &context->GetConnection() : nullptr;
}

void TKoCurrentDBFile::AddListener(IDBFileListener* listener)
{
    if (findListener(listener) == current().listeners.end())
        current().listeners.push_back(listener);
}

void TKoCurrentDBFile::RemoveListener(IDBFileListener* listener)
{
    const auto found = findListener(listener);
    if (found != current().listeners.end())
        current().listeners.erase(found);
}

void TKoCurrentDBFile::FireFileOpened(TKoDBFileBase* dbFile)
{
    fire([dbFile](IDBFileListener& listener) { listener.FileOpened(dbFile); });
}

void TKoCurrentDBFile::FireFileClosing(TKoDBFileBase* dbFile)
{
    fire([dbFile](IDBFileListener& listener) { listener.FileClosing(dbFile); });
}

TqrConnectionBase* CurrentConnection()
{
    return TKoCurrentDBFile::GetConnection();
}
