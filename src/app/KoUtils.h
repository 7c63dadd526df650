#pragma once

#include <QString>

#include <functional>

// Sets the title that the taskbar and every message box show to the product name; called after the
// language is loaded and again after each language switch.
void SetApplicationTitle();

// The five record priorities, stored as integers 0 (Lowest) to 4 (Highest); new records get Normal.
class TPriorityUtils
{
public:
    static constexpr int Lowest = 0;
    static constexpr int Low = 1;
    static constexpr int Normal = 2;
    static constexpr int High = 3;
    static constexpr int Highest = 4;

    // The priority's name in the current language; a value outside 0 to 4 is an assertion failure.
    static QString GetPriorityName(int priority);
    // The priority's picture in the shared image list; Normal has none (-1). A value outside 0 to 4
    // is an assertion failure.
    static int GetPriorityImageIndex(int priority);
    // The priority a text names, for imported records: the first of Lowest, Low, Highest and High
    // whose name in the current language equals the text (letter case ignored) or whose English
    // word the text contains (letter case respected); Normal for anything else.
    static int ParsePriority(const QString& text);
};

// Questions about the program's state that any window may ask.
class TKoUtils
{
public:
    // Answers whether the program is minimised with MinimizeToSystemTray and RequireLoginFromMinimum
    // on and a password-protected file open.
    using TLockedQuery = std::function<bool()>;

    // True while the program is locked that way: windows then ignore their commands. False while no
    // main window answers.
    static bool IsLockedWhileMinimized();
    // The main window gives its answer while it lives; an empty routine withdraws it.
    static void SetLockedWhileMinimizedQuery(TLockedQuery query);
};
