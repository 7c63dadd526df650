#include "lists/InfoViewEventHandler.h"

#include "Exception.h"
#include "records/InfoClass.h"

#include <QHash>

namespace
{

QHash<QString, TInfoViewEventHandlerClass>& EventHandlerClasses()
{
    static QHash<QString, TInfoViewEventHandlerClass> registry;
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
        EventHandlerClasses().insert(infoClass.ClassName(), std::move(handlerClass));
    else
        EventHandlerClasses().remove(infoClass.ClassName());
}

TInfoViewEventHandlerClass FindEventHandlerClass(const TInfoClass& infoClass)
{
    return EventHandlerClasses().value(infoClass.ClassName());
}
