#pragma once

#include <chrono>
#include <functional>

namespace morvallin::test
{

// How long tests wait for what they expect. A test polls for the thing itself and gives up at a bound, which
// costs time only when the test fails; so the bound holds on the slowest machine the tests run on, not on the
// one at hand. That is a busy machine of two cores: the continuous integration's, which runs two test
// programs side by side, each with the program, its X server and the tools that drive it, or a desktop that
// builds meanwhile. With three and a half runnable processes per core there (load 7 on two cores, 28 on
// eight), the steps of the real-program tests took up to four times as long as at rest, and a sanitized build
// takes some four times as long again, as its CTest time limits assume: a bound is the longest a kind of step
// takes at rest, times a slowdown with room above both.
inline constexpr int kBusyMachineSlowdown = 20;

constexpr std::chrono::milliseconds onBusyMachine(std::chrono::milliseconds atRest)
{
    return atRest * kBusyMachineSlowdown;
}

// One answer to one request: a window shown or closed after a key or a click, a query of the X server or a
// tool's run against it, a helper process's line, a worker's end, a timer that has fallen due firing. At
// rest within a second.
inline constexpr std::chrono::milliseconds kStepBound = onBusyMachine(std::chrono::seconds(1));

// A whole run of a program: the program started over the demo file until it shows its window, or ended until
// its data file is closed and backed up; a tool run to its end (an install, a PDF's text, a generator). At
// rest within three seconds.
inline constexpr std::chrono::milliseconds kProgramRunBound = onBusyMachine(std::chrono::seconds(3));

// Polls until the condition holds; false once the bound has passed without it.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds bound = kStepBound);

} // namespace morvallin::test
