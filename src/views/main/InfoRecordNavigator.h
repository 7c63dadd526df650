#pragma once

#include <functional>

// The records of the current list, as the record editors step through them: the first, previous, next
// and last record from a record's key. A list page implements it for its own list; the main window
// forwards to the list page shown.
class IInfoRecordNavigator
{
public:
    // Told, with the navigator, when the list's records or their order changed.
    using TListChangedHandler = std::function<void(IInfoRecordNavigator& navigator)>;
    using THandlerID = int;

    virtual ~IInfoRecordNavigator() = default;
    // The list's record type; the null integer without a list.
    virtual int GetInfoTypeID() const = 0;
    virtual bool CanGoFirst(int id) const = 0;
    virtual bool CanGoPrior(int id) const = 0;
    virtual bool CanGoNext(int id) const = 0;
    virtual bool CanGoLast(int id) const = 0;
    // Without a list, an assertion failure.
    virtual int GetFirstID(int id) const = 0;
    virtual int GetPriorID(int id) const = 0;
    virtual int GetNextID(int id) const = 0;
    virtual int GetLastID(int id) const = 0;
    // The ID given back removes the handler again.
    virtual THandlerID AddListChangedHandler(TListChangedHandler handler) = 0;
    virtual void RemoveListChangedHandler(THandlerID id) = 0;
};

// The main window's navigator; nullptr while there is no main window.
IInfoRecordNavigator* GetInfoRecordNavigator();
void SetInfoRecordNavigator(IInfoRecordNavigator* navigator);
