#include "DayChangeNotifier.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QPointer>

namespace
{

constexpr int kCheckIntervalMs = 60 * 1000;

QPointer<DayChangeNotifier> instance;

} // namespace

DayChangeNotifier::DayChangeNotifier()
    : QObject(QCoreApplication::instance())
    , day_(Clock::Current().Today())
{
    // Once a minute rather than a timer to midnight: the system clock may be set or the machine sleep.
    timer_.setInterval(kCheckIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &DayChangeNotifier::Check);
    timer_.start();
}

DayChangeNotifier& DayChangeNotifier::Instance()
{
    if (!instance)
        instance = new DayChangeNotifier;
    return *instance;
}

DayChangeNotifier* DayChangeNotifier::Existing()
{
    return instance.data();
}

void DayChangeNotifier::Check()
{
    const QDate today = Clock::Current().Today();
    if (today == day_)
        return;
    const QDate previous = day_;
    day_ = today;
    emit DayChanged(previous, today);
}

void DayChangeNotifier::Rebase()
{
    day_ = Clock::Current().Today();
}
