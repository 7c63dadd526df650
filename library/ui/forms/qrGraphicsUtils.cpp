/*
 * Draws a gradient as a row of filled bands and unpacks colours stored as integers. The two
 * functions keep no state and work from their arguments alone.
 */
#include "forms/qrGraphicsUtils.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace
{

// To the nearest integer, a half to the even neighbour.
int Round(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Dividing by steps, not steps - 1, makes the first band exactly from and leaves the last one
// short of to: 0 to 100 in 4 steps gives 0, 25, 50, 75.
int Step(int from, int to, int n, int steps)
{
    return from + Round(double(n) * (to - from) / steps);
}

} // namespace

void TGraphicsUtils::DrawGradient(QPainter& canvas, const QColor& fromColor, const QColor& toColor, int steps,
    const QRect& rect, bool horizontal)
{
    if (steps == 0)
        steps = 1;
    if (steps < 0)
        return;
    // The rectangle as left, top, right, bottom with right and bottom just outside it.
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    // The width stays fractional so that rounding errors don't add up along the bands: 10 pixels
    // in 4 steps give w = 2.5, starts at 0, 2, 5 and 8, and a band size of 3.
    const double w = double(horizontal ? right - left : bottom - top) / steps;
    const int bandSize = Round(w) + 1;
    for (int n = 0; n < steps; ++n) {
        const QColor colour(Step(fromColor.red(), toColor.red(), n, steps),
            Step(fromColor.green(), toColor.green(), n, steps),
            Step(fromColor.blue(), toColor.blue(), n, steps));
        canvas.setPen(colour);
        canvas.setBrush(colour);
        const int start = (horizontal ? left : top) + Round(n * w);
        const QRect band = horizontal ? QRect(start, top, bandSize, bottom - top)
                                      : QRect(left, start, right - left, bandSize);
        canvas.fillRect(band, colour);
    }
}

QColor TGraphicsUtils::FromStoredColor(int color)
{
    constexpr int colorNone = 0x1FFFFFFF;
    constexpr int colorDefault = 0x20000000;
    if (color < 0 || color == colorDefault || color == colorNone)
        return {};
    // For example, 0xFF8000 gives red 0, green 128 and blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
