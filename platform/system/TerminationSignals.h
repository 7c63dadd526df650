#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM (the session ends, or a service manager stops the program), SIGHUP (its terminal closed) and
// SIGINT (Ctrl+C) end a process at once by default, in the middle of whatever it was doing. While a watch
// lives, the first of them is told on the event loop of the thread that made the watch instead, so that the
// program can end its work in order. Signals often come in pairs nobody asked for (a service manager sends
// SIGHUP right after SIGTERM, a closed terminal's SIGHUP comes from the kernel and from the shell): a further
// one within the grace time after the first is let pass, and a further SIGHUP always is. A SIGTERM or SIGINT
// after the grace time ends the process at once by that signal, so that an end that hangs can still be cut
// short. A signal ignored when the watch is made (SIGHUP under nohup) stays ignored.
class TTerminationSignalWatch
{
public:
    using TSignalHandler = std::function<void(int signalNumber)>;

    // Long enough for the orderly end of a large data file (its backup among it).
    static constexpr std::chrono::seconds kGraceTime {5};

    // One watch at a time, made on a thread with an event loop. Without a pipe for the signals (no file
    // descriptor left) they keep ending the process at once. The grace time is shorter only in tests.
    explicit TTerminationSignalWatch(
        TSignalHandler onSignal, std::chrono::milliseconds graceTime = kGraceTime);
    // Gives the signals back what they did before.
    ~TTerminationSignalWatch();
    // The first signal caught, perhaps not yet told on the event loop; 0 for none.
    static int FirstSignal();
    // Ends the process by the signal, as its default action does, so that a parent (a shell running a
    // script) sees it killed by that signal rather than exiting. Safe in a signal handler.
    [[noreturn]] static void EndBySignal(int signalNumber);
    TTerminationSignalWatch(const TTerminationSignalWatch&) = delete;
    TTerminationSignalWatch& operator=(const TTerminationSignalWatch&) = delete;

private:
    void ReadSignal();

    TSignalHandler onSignal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] {};
};
