#pragma once

class QSize;
class QWidget;
class TOptions;

// Remembers where each window stood, under its class name in the settings.
class TFormBoundsUtils
{
public:
    // The window's normal-state bounds, with state 2 when it is maximised (also when it is minimised
    // from the maximised state).
    static void SaveFormBounds(TOptions& options, const QWidget& window);

    // Places the window at its stored bounds. Without a valid entry the main window takes its first
    // size, centred on its screen, and is maximised; another window keeps its designed bounds. A
    // stored state 2 maximises. The window is not shown.
    static void LoadFormBounds(const TOptions& options, QWidget& window, bool isMainWindow);

    // The size a main window of the designed size first takes on a screen with that free area: four
    // fifths of it each way, never below the designed size nor beyond the area.
    static QSize FirstMainWindowSize(const QSize& designed, const QSize& screenArea);
};
