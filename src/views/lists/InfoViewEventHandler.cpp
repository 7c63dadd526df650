/*
 * Keeps two registries of factories, one for table-view handlers and one for tree-list handlers,
 * looked up by record class. Both registration functions go through one template that files an
 * entry or takes it out, and the find functions read the same registries back.
 */
#include "lists/InfoViewEventHandler.h"

#include "Exception.h"
#include "records/InfoClass.h"
#include "records/InfoClassRegistry.h"

namespace
{

TInfoClassRegistry<TInfoViewEventHandlerClass>& EventHandlerClasses()
{
    // Built on the first call, so a registration made during the static initialization of another
    // source file still finds it constructed.
    static TInfoClassRegistry<TInfoViewEventHandlerClass> registry;
    return registry;
}

TInfoClassRegistry<TInfoTreeListEventHandlerClass>& TreeListEventHandlerClasses()
{
    static TInfoClassRegistry<TInfoTreeListEventHandlerClass> registry;
    return registry;
}

// Files or removes an entry: an empty class removes.
template <typename TEntry>
void RegisterOrRemove(TInfoClassRegistry<TEntry>& registry, TEntry entry, const TInfoClass& infoClass)
{
    if (entry)
        registry.Register(infoClass, std::move(entry));
    else
        registry.Unregister(infoClass);
}

} // namespace

TInfoViewEventHandler::TInfoViewEventHandler(TDataGrid* view)
    : view_(view)
{
    // The grid is kept as a plain pointer and not owned, so it has to outlive its use through
    // View().
    QR_ASSERT(view != nullptr);
}

void RegisterEventHandlerClass(TInfoViewEventHandlerClass handlerClass, const TInfoClass& infoClass)
{
    RegisterOrRemove(EventHandlerClasses(), std::move(handlerClass), infoClass);
}

TInfoViewEventHandlerClass FindEventHandlerClass(const TInfoClass& infoClass)
{
    return EventHandlerClasses().Find(infoClass);
}

void RegisterTreeListEventHandlerClass(
    TInfoTreeListEventHandlerClass handlerClass, const TInfoClass& infoClass)
{
    RegisterOrRemove(TreeListEventHandlerClasses(), std::move(handlerClass), infoClass);
}

TInfoTreeListEventHandlerClass FindTreeListEventHandlerClass(const TInfoClass& infoClass)
{
    return TreeListEventHandlerClasses().Find(infoClass);
}
