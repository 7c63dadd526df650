#include "TerminationSignals.h"

#include "Exception.h"

#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace
{

constexpr std::array kSignals {SIGTERM, SIGHUP, SIGINT};

// The signal handler's only state, set by the watch before the handler is installed.
std::atomic<int> signalPipe {-1};
std::atomic<int> firstSignal {0};
// When the first signal came, on the monotonic clock; 0 before. Handlers on several threads may run at
// once: the one that sets it owns the first signal.
std::atomic<std::int64_t> firstSignalTime {0};
std::atomic<std::int64_t> graceNanoseconds {0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads them");
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "the signal handler reads it");

// Never 0. clock_gettime is safe in a signal handler.
std::int64_t NanosecondsNow()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::max<std::int64_t>(1, std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
}

// Only what is safe in a signal handler: the first signal's number goes down the pipe, read on the event
// loop; a later one cuts the end short only after the grace time.
void HandleSignal(int signalNumber)
{
    const int savedErrno = errno;
    const std::int64_t now = NanosecondsNow();
    std::int64_t firstTime = 0;
    if (firstSignalTime.compare_exchange_strong(firstTime, now)) {
        firstSignal = signalNumber;
        const auto byte = static_cast<unsigned char>(signalNumber);
        // The pipe cannot be full: it never holds more than this one byte.
        [[maybe_unused]] const ssize_t written = write(signalPipe.load(), &byte, 1);
    } else if (signalNumber != SIGHUP && now - firstTime >= graceNanoseconds.load()) {
        TTerminationSignalWatch::EndBySignal(signalNumber);
    }
    errno = savedErrno;
}

} // namespace

TTerminationSignalWatch::TTerminationSignalWatch(TSignalHandler onSignal, std::chrono::milliseconds graceTime)
    : onSignal_(std::move(onSignal))
{
    QR_ASSERT(signalPipe.load() == -1);
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    firstSignal = 0;
    firstSignalTime = 0;
    graceNanoseconds = std::chrono::nanoseconds(graceTime).count();
    signalPipe = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { ReadSignal(); });
    struct sigaction action {
    };
    action.sa_handler = HandleSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupted go on.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // One ignored when the program started (SIGHUP under nohup) stays ignored, as its starter asked.
        sigaction(kSignals[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
}

TTerminationSignalWatch::~TTerminationSignalWatch()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previous_[i], nullptr);
    notifier_.reset();
    signalPipe = -1;
    close(pipe_[0]);
    close(pipe_[1]);
}

int TTerminationSignalWatch::FirstSignal()
{
    return firstSignal.load();
}

void TTerminationSignalWatch::EndBySignal(int signalNumber)
{
    // Only calls safe in a signal handler. Inside the signal's own handler the signal is held back until
    // it is let through.
    std::signal(signalNumber, SIG_DFL);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, signalNumber);
    std::raise(signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    // Not reached once the signal is through; the status still tells which signal it was.
    _exit(128 + signalNumber);
}

void TTerminationSignalWatch::ReadSignal()
{
    unsigned char byte = 0;
    if (read(pipe_[0], &byte, 1) == 1)
        onSignal_(byte);
}
