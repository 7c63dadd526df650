#include "OptionsNotificationMgr.h"

#include <algorithm>

namespace
{

std::unique_ptr<TOptionsNotificationMgr> theInstance;

} // namespace

TOptionsNotificationMgr* TOptionsNotificationMgr::GetInstance(bool createIfMissing)
{
    if (!theInstance && createIfMissing)
        theInstance = std::make_unique<TOptionsNotificationMgr>();
    return theInstance.get();
}

void TOptionsNotificationMgr::AddInterfaceListener(IOptionsNotificationListener* listener)
{
    QR_ASSERT(std::find(interfaceListeners_.begin(), interfaceListeners_.end(), listener)
        == interfaceListeners_.end());
    interfaceListeners_.push_back(listener);
}

void TOptionsNotificationMgr::RemoveInterfaceListener(IOptionsNotificationListener* listener)
{
    const auto found = std::find(interfaceListeners_.begin(), interfaceListeners_.end(), listener);
    QR_ASSERT(found != interfaceListeners_.end());
    interfaceListeners_.erase(found);
}

void TOptionsNotificationMgr::Notify(TOptionsChangedFlags flags)
{
    // A copy, so that a listener may unregister itself while it is told.
    const std::vector<IOptionsNotificationListener*> listeners = interfaceListeners_;
    for (IOptionsNotificationListener* listener : listeners)
        listener->OptionsChanged(flags);
    emit MethodsNotified(flags, QPrivateSignal());
}
