#pragma once

#include "main/InfoRecordNavigator.h"

#include <utility>
#include <vector>

// The list-changed handlers of a record list, each under the ID that removes it again.
class TListChangedHandlers
{
public:
    using THandler = IInfoRecordNavigator::TListChangedHandler;
    using THandlerID = IInfoRecordNavigator::THandlerID;

    THandlerID Add(THandler handler)
    {
        handlers_.emplace_back(++lastID_, std::move(handler));
        return lastID_;
    }
    void Remove(THandlerID id)
    {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    // Runs every handler in the order added; a handler may add or remove handlers meanwhile.
    void Run(IInfoRecordNavigator& navigator) const
    {
        const auto handlers = handlers_;
        for (const auto& entry : handlers)
            entry.second(navigator);
    }
    bool IsEmpty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<THandlerID, THandler>> handlers_;
    THandlerID lastID_ = 0;
};
