#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM (the session ends, or a service manager stops the program), SIGHUP (its terminal closed) and
// SIGINT (Ctrl+C) end a process at once by default, in the middle of whatever it was doing. While a watch
// lives, the first of them is told on the event loop of the thread that made the watch instead, so that the
// program can end its work in order; a further one ends the process at once with status 128 + its number,
// so that an end that hangs can still be cut short.
class TTerminationSignalWatch
{
public:
    using TSignalHandler = std::function<void(int signalNumber)>;

    // One watch at a time, made on a thread with an event loop. Without a pipe for the signals (no file
    // descriptor left) they keep ending the process at once.
    explicit TTerminationSignalWatch(TSignalHandler onSignal);
    // Gives the signals back what they did before.
    ~TTerminationSignalWatch();
    TTerminationSignalWatch(const TTerminationSignalWatch&) = delete;
    TTerminationSignalWatch& operator=(const TTerminationSignalWatch&) = delete;

private:
    void ReadSignal();

    TSignalHandler onSignal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] {};
};
