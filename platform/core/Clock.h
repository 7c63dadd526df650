#pragma once

#include <QDate>
#include <QDateTime>

// The one source of "now" and "today": the system clock in the program, a settable clock in tests.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime Now() const = 0;
    // The local date and time of Now() at a fixed offset from UTC: cheaper where many rows are
    // stamped, as it needs no time-zone look-up per call.
    virtual QDateTime NowAtOffset() const { return Now(); }
    QDate Today() const { return Now().date(); }

    // The clock in use: the system clock unless a test installed another.
    static const Clock& Current();
    // Installs a clock (not owned; it must outlive its use); nullptr goes back to the system clock.
    static void Install(const Clock* clock);
};

// Local time of the operating system.
class SystemClock : public Clock
{
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    QDateTime NowAtOffset() const override;
};

// A clock that stands still at the time it was set to; installs itself while it lives.
class SettableClock : public Clock
{
public:
    explicit SettableClock(QDateTime now);
    ~SettableClock() override;
    SettableClock(const SettableClock&) = delete;
    SettableClock& operator=(const SettableClock&) = delete;

    QDateTime Now() const override { return now_; }
    // Moves the clock; a day change is told at once (DayChangeNotifier).
    void Set(const QDateTime& now);

private:
    QDateTime now_;
};
