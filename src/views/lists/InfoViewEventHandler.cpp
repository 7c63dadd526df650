#include "lists/InfoViewEventHandler.h"

#include "Exception.h"
#include "records/InfoClass.h"
#include "records/InfoClassRegistry.h"

namespace
{

TInfoClassRegistry<TInfoViewEventHandlerClass>& EventHandlerClasses()
{
    static TInfoClassRegistry<TInfoViewEventHandlerClass> registry;
    return registry;
}

} // namespace

TInfoViewEventHandler::TInfoViewEventHandler(TDataGrid* view)
    : view_(view)
{
    QR_ASSERT(view != nullptr);
}

void RegisterEventHandlerClass(TInfoViewEventHandlerClass handlerClass, const TInfoClass& infoClass)
{
    if (handlerClass)
        EventHandlerClasses().Register(infoClass, std::move(handlerClass));
    else
        EventHandlerClasses().Unregister(infoClass);
}

TInfoViewEventHandlerClass FindEventHandlerClass(const TInfoClass& infoClass)
{
    return EventHandlerClasses().Find(infoClass);
}
