#include "Clock.h"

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
}

SettableClock::SettableClock(QDateTime now)
    : now_(std::move(now))
{
    Install(this);
}

SettableClock::~SettableClock()
{
    Install(nullptr);
}
