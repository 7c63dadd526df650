#pragma once

#include "Exception.h"

#include <QObject>

#include <vector>

// Groups of settings that a change notification names; a notification may carry several.
using TOptionsChangedFlags = quint16;
constexpr TOptionsChangedFlags ocfGeneral = 1;
constexpr TOptionsChangedFlags ocfContact = 2;
constexpr TOptionsChangedFlags ocfCalendar = 4;
constexpr TOptionsChangedFlags ocfTodayPage = 8;
constexpr TOptionsChangedFlags ocfEventLabels = 16;
constexpr TOptionsChangedFlags ocfTaskLabels = 32;
constexpr TOptionsChangedFlags ocfStickyNotes = 64;
constexpr TOptionsChangedFlags ocfFonts = 128;
constexpr TOptionsChangedFlags ocfCalendarViewKind = 256;
constexpr TOptionsChangedFlags ocfPasswordDisplay = 512;

// A listener that is not a window: told before the windows.
class IOptionsNotificationListener
{
public:
    virtual void OptionsChanged(TOptionsChangedFlags flags) = 0;

protected:
    ~IOptionsNotificationListener() = default;
};

// Passes the groups of settings that changed to everyone that depends on them. The settings do not
// announce their own changes: the code that changed them calls Notify once with the or of the groups.
// Interface listeners hear first, then the windows' methods, each in the order of registration.
// Registering a listener twice, or removing one that is not registered, is an assertion failure.
class TOptionsNotificationMgr : public QObject
{
    Q_OBJECT

public:
    static TOptionsNotificationMgr* GetInstance(bool createIfMissing = true);

    template <typename TReceiver>
    void AddListener(TReceiver* receiver, void (TReceiver::*method)(TOptionsChangedFlags))
    {
        QR_ASSERT(
            connect(this, &TOptionsNotificationMgr::MethodsNotified, receiver, method, Qt::UniqueConnection));
    }

    template <typename TReceiver>
    void RemoveListener(TReceiver* receiver, void (TReceiver::*method)(TOptionsChangedFlags))
    {
        QR_ASSERT(disconnect(this, &TOptionsNotificationMgr::MethodsNotified, receiver, method));
    }

    void AddInterfaceListener(IOptionsNotificationListener* listener);
    void RemoveInterfaceListener(IOptionsNotificationListener* listener);

    // Tells every listener; the flags are passed unchanged.
    void Notify(TOptionsChangedFlags flags);

signals:
    // The method listeners' channel; register through AddListener, which checks the contract.
    void MethodsNotified(TOptionsChangedFlags flags, QPrivateSignal);

private:
    std::vector<IOptionsNotificationListener*> interfaceListeners_;
};
