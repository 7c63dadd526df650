#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

namespace
{

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

void ProcessEventsUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(10000);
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

// An end that hangs is cut short by the next signal, whichever it is, told or not.
TEST(TerminationSignalsDeathTest, ASecondSignalEndsTheProcessAtOnceByThatSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int First;
        int Second;
        bool WhileTold;
    } cases[] = {
        {SIGTERM, SIGTERM, true}, {SIGINT, SIGINT, false}, {SIGINT, SIGHUP, true}, {SIGHUP, SIGINT, false}};
    for (const auto& row : cases) {
        EXPECT_EXIT(
            {
                const int second = row.Second;
                const TTerminationSignalWatch watch([second](int) {
                    std::raise(second);
                    std::_Exit(0);
                });
                std::raise(row.First);
                if (!row.WhileTold)
                    std::raise(row.Second);
                ProcessEventsUntil([] { return false; });
                std::_Exit(1);
            },
            testing::KilledBySignal(row.Second), "")
            << row.First << " " << row.Second;
    }
}

} // namespace
