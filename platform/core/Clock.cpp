/*
 * Holds one atomic pointer to the clock in use, where null stands for the system clock, and tells
 * an existing DayChangeNotifier when the clock is exchanged or moved.
 */
#include "Clock.h"

#include "DayChangeNotifier.h"

#include <atomic>

namespace
{

const SystemClock systemClock;
std::atomic<const Clock*> installed {nullptr};

} // namespace

const Clock& Clock::Current()
{
    const Clock* clock = installed.load();
    return clock ? *clock : systemClock;
}

void Clock::Install(const Clock* clock)
{
    installed.store(clock);
    // Existing may give null; then there is nothing to rebase.
    if (DayChangeNotifier* notifier = DayChangeNotifier::Existing())
        notifier->Rebase();
}

QDateTime SystemClock::NowAtOffset() const
{
    // The offset from UTC changes on whole seconds only, so one look-up a second gives the same
    // local time as Now().
    struct TOffsetOfSecond {
        qint64 Second = -1;
        int Offset = 0;
    };
    thread_local TOffsetOfSecond cached;
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = msecs / 1000;
    // Times 5400 and 5900 ms share second 5 and one look-up. The cache is per thread, so it needs
    // no lock.
    if (second != cached.Second) {
        cached.Offset = QDateTime::fromSecsSinceEpoch(second).offsetFromUtc();
        cached.Second = second;
    }
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, cached.Offset);
}

SettableClock::SettableClock(QDateTime now)
    : now_(std::move(now))
{
    Install(this);
}

SettableClock::~SettableClock()
{
    // Goes back to the system clock, not to a clock installed earlier.
    Install(nullptr);
}

void SettableClock::Set(const QDateTime& now)
{
    now_ = now;
    if (DayChangeNotifier* notifier = DayChangeNotifier::Existing())
        notifier->Check();
}
