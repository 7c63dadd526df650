/*
 * Checks how waking the program brings its main window back from a minimised, hidden or never
 * shown state. A test window counts the restore requests it gets and either handles or declines
 * them, and a table of cases says how many are due. Whatever the window answers, it must end up
 * visible and not minimised.
 */
#include "main/AppWakeUp.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

// A main window that either restores itself on the request or leaves it to the caller.
class MainWindowDouble : public QWidget
{
public:
    explicit MainWindowDouble(bool restoresItself)
        : restoresItself_(restoresItself)
    {
    }
    int requests = 0;

protected:
    bool event(QEvent* event) override
    {
        // Other events must reach QWidget, which needs them to show the window and track its
        // state.
        if (event->type() != TAppWakeUp::RestoreRequestEvent)
            return QWidget::event(event);
        ++requests;
        if (restoresItself_)
            showNormal();
        // False tells the sender that the window declined, which leaves the restoring to WakeUp.
        return restoresItself_;
    }

private:
    bool restoresItself_;
};

struct WakeUpCase {
    const char* name;
    bool restoresItself;
    // Puts the window into its starting state; only a lambda without captures converts to this
    // pointer.
    void (*prepare)(QWidget&);
    int expectedRequests;
};

class AppWakeUpTest : public ::testing::TestWithParam<WakeUpCase>
{
};

TEST_P(AppWakeUpTest, RestoresAndBringsTheMainWindowToTheFront)
{
    const WakeUpCase& row = GetParam();
    MainWindowDouble window(row.restoresItself);
    row.prepare(window);

    TAppWakeUp::WakeUp(&window);
    EXPECT_EQ(window.requests, row.expectedRequests);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

INSTANTIATE_TEST_SUITE_P(States, AppWakeUpTest,
    ::testing::Values(WakeUpCase {"shownIsOnlyRaised", false, [](QWidget& w) { w.show(); }, 0},
        WakeUpCase {"minimisedDeclines", false, [](QWidget& w) { w.showMinimized(); }, 1},
        WakeUpCase {"minimisedRestoresItself", true, [](QWidget& w) { w.showMinimized(); }, 1},
        WakeUpCase {"hiddenInTrayDeclines", false, [](QWidget& w) { w.hide(); }, 1},
        WakeUpCase {"neverShownRestoresItself", true, [](QWidget&) {}, 1}),
    [](const ::testing::TestParamInfo<WakeUpCase>& info) { return std::string(info.param.name); });

TEST(AppWakeUp, WithoutMainWindowRestoresMinimisedWindows)
{
    QWidget dialog;
    dialog.showMinimized();
    TAppWakeUp::WakeUp(nullptr);
    EXPECT_FALSE(dialog.isMinimized());
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
