#pragma once

#include <chrono>
#include <string>
#include <vector>

// The threads of the program's process, as the system lists them.
namespace TProcessThreads
{
// How long the program's exit waits for a thread to end: one on its way out ends within milliseconds, on a
// busy machine too; one still running after this is stuck, and ends with the process.
inline constexpr std::chrono::seconds kExitBound {2};

// The names of the process's threads other than the calling one.
std::vector<std::string> OtherNames();

// Waits until the calling thread is the process's only one, at most for bound; true once it is. A thread
// Qt has joined may still be on its way out: Qt starts its threads detached, and QThread::wait returns
// once the thread's function has, before the thread itself has ended.
bool AwaitNoOthers(std::chrono::milliseconds bound);

// Told the names of the threads that still run when the exit has waited for them in vain.
using TStillRunning = void (*)(const std::vector<std::string>& names);

// Makes the process's exit wait until no other thread runs, at most for bound, after the static objects
// that end threads of their own (Qt's thread pools and connections) have ended them: the sanitizers' leak
// check that follows reads every thread's memory and fails on a thread that ends meanwhile. Threads still
// running then end with the process, after stillRunning (when given) was told of them. Called once, first
// thing in main, so that the wait comes after the static objects made later are gone.
void AwaitOthersAtExit(std::chrono::milliseconds bound, TStillRunning stillRunning = nullptr);
} // namespace TProcessThreads
