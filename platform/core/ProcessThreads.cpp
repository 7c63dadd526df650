#include "ProcessThreads.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace
{

constexpr auto kPollInterval = std::chrono::milliseconds(5);

// What the exit waits for; set once by AwaitOthersAtExit.
std::chrono::milliseconds exitBound {0};
TProcessThreads::TStillRunning exitStillRunning = nullptr;

// The name the thread gave itself; empty when it has ended meanwhile. Plain system calls: at the exit,
// Qt's own static objects may be gone already.
std::string ThreadName(const std::string& id)
{
    const std::string path = "/proc/self/task/" + id + "/comm";
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    char name[64];
    ssize_t length = 0;
    do
        length = ::read(file, name, sizeof name);
    while (length < 0 && errno == EINTR);
    ::close(file);
    if (length <= 0)
        return {};
    std::string text(name, std::size_t(length));
    if (text.back() == '\n')
        text.pop_back();
    return text;
}

void AwaitOthersNow()
{
    if (!TProcessThreads::AwaitNoOthers(exitBound) && exitStillRunning)
        exitStillRunning(TProcessThreads::OtherNames());
}

} // namespace

std::vector<std::string> TProcessThreads::OtherNames()
{
    std::vector<std::string> names;
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return names;
    const std::string self = std::to_string(::gettid());
    while (const dirent* entry = ::readdir(tasks)) {
        const std::string id = entry->d_name;
        if (id.front() == '.' || id == self)
            continue;
        // A thread that ended between the listing and the read is gone.
        if (std::string name = ThreadName(id); !name.empty())
            names.push_back(std::move(name));
    }
    ::closedir(tasks);
    return names;
}

bool TProcessThreads::AwaitNoOthers(std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!OtherNames().empty()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

void TProcessThreads::AwaitOthersAtExit(std::chrono::milliseconds bound, TStillRunning stillRunning)
{
    exitBound = bound;
    exitStillRunning = stillRunning;
    std::atexit(&AwaitOthersNow);
}
