#include "VirtualDisplay.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace morvallin::test
{
namespace
{

// Test programs side by side, of this checkout and of others, start their X servers at the same moment:
// each gets a display of its own, where two on one display would take each other's keyboard focus, and the
// end of one test's server would end the other test's program.
TEST(VirtualDisplayTest, DisplaysStartedSideBySideAreEachTheirOwn)
{
    constexpr int kDisplays = 4;
    std::array<QString, kDisplays> names;
    std::atomic<int> ready {0};
    std::atomic<int> started {0};
    std::array<std::thread, kDisplays> starts;
    for (int i = 0; i < kDisplays; ++i) {
        starts[std::size_t(i)] = std::thread([&, i] {
            VirtualDisplay display;
            // All at once, as far as the threads go.
            ++ready;
            while (ready < kDisplays)
                std::this_thread::yield();
            if (display.Start())
                names[std::size_t(i)] = display.Name();
            // Each server stays up until all have started.
            ++started;
            while (started < kDisplays)
                std::this_thread::yield();
        });
    }
    for (std::thread& start : starts)
        start.join();
    const QSet<QString> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), kDisplays);
    EXPECT_FALSE(distinct.contains(QString())) << "a server did not start";
}

} // namespace
} // namespace morvallin::test
