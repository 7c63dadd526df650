#pragma once

#include <QList>

class QPoint;
class QRect;
class QSize;
class QWidget;
class TOptions;

// Remembers where each window stood, under its class name in the settings.
class TFormBoundsUtils
{
public:
    // The window's normal-state bounds, with state 2 when it is maximised (also when it is minimised
    // from the maximised state). A window that is not shown and has not been since its bounds were
    // loaded leaves its entry as it was: bounds it never had on a screen are none to keep.
    static void SaveFormBounds(TOptions& options, const QWidget& window);

    // Places the window at its stored bounds as BoundsInView brings them into view of the screens. Without a
    // valid entry (one whose width and height are above 0) the main window takes its first size, centred on
    // its screen, and is maximised; another window keeps its designed bounds. A stored state 2 maximises.
    // The window is not shown.
    static void LoadFormBounds(const TOptions& options, QWidget& window, bool isMainWindow);

    // The size a main window of the designed size first takes on a screen with that free area: four
    // fifths of it each way, never below the designed size nor beyond the area.
    static QSize FirstMainWindowSize(const QSize& designed, const QSize& screenArea);

    // Client-area bounds as stored, any int taken (edges are computed in 64 bits), their width and height
    // above 0. The window, title bar included, is placed wholly within one of the screens' free areas. Bounds
    // whose title bar the user can take hold of on an area name it (the one holding most of the window when
    // several do): they are moved back within it and then, if they still do not fit, shrunk to it. Others
    // are centred, no larger than the area, on the area they overlap most, or on the first area (the primary
    // screen's) when they overlap none. At least one area is needed.
    static QRect BoundsInView(const QPoint& topLeft, const QSize& size, const QList<QRect>& screenAreas);
};
