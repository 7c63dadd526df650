/*
 * Keeps one shared notifier and sends each Notify call out in two steps: a direct call to each
 * interface listener, then a Qt signal that reaches the connected methods. Both get the caller's
 * flags as they are.
 */
#include "OptionsNotificationMgr.h"

#include "qrSingleton.h"

#include <algorithm>

namespace
{

TqrSingleton<TOptionsNotificationMgr> instance;

} // namespace

TOptionsNotificationMgr* TOptionsNotificationMgr::GetInstance(bool createIfMissing)
{
    return instance.Get(createIfMissing);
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
    // Erasing the end iterator is undefined behaviour, so the search must have found the listener
    // before the next line runs.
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
