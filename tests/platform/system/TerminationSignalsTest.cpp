#include "TerminationSignals.h"

#include "WaitBounds.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

void ProcessEventsUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(morvallin::test::kStepBound);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The handler only passes the signal on: what it means is done on the event loop, where anything may run.
TEST(TerminationSignalsTest, EachSignalIsToldOnTheEventLoop)
{
    for (const int signalNumber : kSignals) {
        std::vector<int> told;
        const TTerminationSignalWatch watch([&told](int number) { told.push_back(number); });
        ASSERT_EQ(std::raise(signalNumber), 0);
        EXPECT_TRUE(told.empty()) << signalNumber;
        ProcessEventsUntil([&told] { return !told.empty(); });
        EXPECT_EQ(told, std::vector<int> {signalNumber});
    }
}

TEST(TerminationSignalsTest, TheSignalsDoAsBeforeOnceTheWatchEnds)
{
    std::vector<void (*)(int)> before;
    for (const int signalNumber : kSignals) {
        struct sigaction action {
        };
        sigaction(signalNumber, nullptr, &action);
        before.push_back(action.sa_handler);
    }
    {
        const TTerminationSignalWatch watch([](int) {});
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {
        };
        sigaction(kSignals[i], nullptr, &action);
        EXPECT_EQ(action.sa_handler, before[i]) << kSignals[i];
    }
}

// A signal ignored when the watch is made (SIGHUP under nohup) is neither told nor ends the process.
TEST(TerminationSignalsTest, ASignalIgnoredBeforeStaysIgnored)
{
    struct sigaction ignore {
    };
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {
    };
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    std::vector<int> told;
    {
        const TTerminationSignalWatch watch([&told](int number) { told.push_back(number); });
        ASSERT_EQ(std::raise(SIGHUP), 0);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ProcessEventsUntil([&told] { return !told.empty(); });
    }
    struct sigaction after {
    };
    sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(told, std::vector<int> {SIGTERM});
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// The process dies by the signal, as a parent and a shell running the program expect: from the end's own
// code, and from a signal's handler, where that signal is held back.
TEST(TerminationSignalsDeathTest, TheEndDiesByTheSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signalNumber : kSignals) {
        EXPECT_EXIT(
            TTerminationSignalWatch::EndBySignal(signalNumber), testing::KilledBySignal(signalNumber), "")
            << signalNumber;
    }
}

// Signals come in pairs nobody asked for (SIGTERM then SIGHUP from a service manager, two SIGHUPs from a
// closed terminal): a later one lets the end told on the event loop go on, unless it comes after the grace
// time, when a SIGTERM or SIGINT cuts an end that hangs short by that signal; a SIGHUP never does.
TEST(TerminationSignalsDeathTest, ALaterSignalCutsTheEndShortOnlyAfterTheGraceTime)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr std::chrono::milliseconds kGrace {300};
    const struct {
        int First;
        int Later;
        bool AfterGrace;
        bool CutShort;
    } cases[] = {
        {SIGTERM, SIGHUP, false, false},
        {SIGHUP, SIGHUP, false, false},
        {SIGTERM, SIGTERM, false, false},
        {SIGINT, SIGINT, false, false},
        {SIGTERM, SIGTERM, true, true},
        {SIGHUP, SIGINT, true, true},
        {SIGTERM, SIGHUP, true, false},
    };
    for (const auto& row : cases) {
        const auto run = [&row, kGrace] {
            int told = 0;
            const TTerminationSignalWatch watch([&told](int number) { told = number; }, kGrace);
            std::raise(row.First);
            if (row.AfterGrace)
                std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100));
            std::raise(row.Later);
            ProcessEventsUntil([&told] { return told != 0; });
            std::_Exit(told == row.First && TTerminationSignalWatch::FirstSignal() == row.First ? 0 : 1);
        };
        if (row.CutShort)
            EXPECT_EXIT(run(), testing::KilledBySignal(row.Later), "") << row.First << " " << row.Later;
        else
            EXPECT_EXIT(run(), testing::ExitedWithCode(0), "") << row.First << " " << row.Later;
    }
}

} // namespace
