#include "Clock.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace
{

// Runs with TZ set to zone, as the process's time zone, and puts the old value back.
class TTimeZoneScope
{
public:
    explicit TTimeZoneScope(const char* zone)
        : hadOld_(qEnvironmentVariableIsSet("TZ"))
        , old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TTimeZoneScope()
    {
        if (hadOld_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TTimeZoneScope(const TTimeZoneScope&) = delete;
    TTimeZoneScope& operator=(const TTimeZoneScope&) = delete;

private:
    bool hadOld_;
    QByteArray old_;
};

} // namespace

// The cheap stamp must show the wall clock Now() shows, also where the offset is not whole hours.
TEST(SystemClockTest, NowAtOffsetShowsTheLocalWallClock)
{
    const TTimeZoneScope zone("NST+3:30");
    const SystemClock clock;
    const QDateTime local = clock.Now();
    const QDateTime atOffset = clock.NowAtOffset();
    EXPECT_EQ(atOffset.offsetFromUtc(), -(3 * 3600 + 30 * 60));
    const QDateTime wallClock(atOffset.date(), atOffset.time());
    EXPECT_LE(std::abs(QDateTime(local.date(), local.time()).secsTo(wallClock)), 1);
}
