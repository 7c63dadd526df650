#pragma once

#include <functional>

// Qt's X11 platform ends the process with exit(1) from inside the event loop when the display goes away
// (the X server ended), after a warning. The exit handlers then run while windows and the application
// object still live, and objects Qt made later are already gone: whatever must happen at the end has to
// happen before that exit.
class TDisplayLoss
{
public:
    // Calls onLoss once, on the user-interface thread, at the warning that comes before that exit. Called
    // once the application object exists.
    static void Watch(std::function<void()> onLoss);
};
