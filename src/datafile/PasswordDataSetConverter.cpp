/*
 * Moves event handlers off a data set or a field onto process-wide stacks and puts them back
 * later. Data-set handlers and field handlers wait on separate stacks, and neither stack records
 * which object a handler came from. A resume must therefore name the same object as the latest
 * suspend of its kind that is still open.
 */
#include "PasswordDataSetConverter.h"

#include "Exception.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace
{

std::vector<TDataSetNotifyEvent>& dataSetEventStack()
{
    static std::vector<TDataSetNotifyEvent> stack;
    return stack;
}

std::vector<TFieldNotifyEvent>& fieldEventStack()
{
    static std::vector<TFieldNotifyEvent> stack;
    return stack;
}

// The suspended events in the order they are suspended.
std::array<std::reference_wrapper<TDataSetNotifyEvent>, 6> suspendedEvents(TDataSet& dataSet)
{
    TDataSetEvents& events = dataSet.Events();
    return {events.BeforeEdit, events.AfterEdit, events.BeforePost, events.AfterPost, events.BeforeScroll,
        events.AfterScroll};
}

template <class THandler> THandler pop(std::vector<THandler>& stack)
{
    QR_ASSERT(!stack.empty());
    THandler handler = std::move(stack.back());
    stack.pop_back();
    return handler;
}

} // namespace

void TPasswordDataSetConverter::SuspendDataSetEvents(TDataSet& dataSet, bool suspend)
{
    auto events = suspendedEvents(dataSet);
    if (suspend) {
        // Exchanging with an empty handler saves and detaches in one step.
        for (TDataSetNotifyEvent& event : events)
            dataSetEventStack().push_back(std::exchange(event, {}));
        return;
    }
    // The AfterScroll handler was pushed last and lies on top, so the events are walked backwards
    // to give each its own handler.
    for (auto event = events.rbegin(); event != events.rend(); ++event)
        event->get() = pop(dataSetEventStack());
}

void TPasswordDataSetConverter::SuspendFieldOnChange(TField& field, bool suspend)
{
    if (suspend) {
        fieldEventStack().push_back(field.OnChange());
        field.SetOnChange({});
        return;
    }
    field.SetOnChange(pop(fieldEventStack()));
}
