#pragma once

class QColor;
class QPainter;
class QRect;

// Drawing helpers of the program's own controls.
class TGraphicsUtils
{
public:
    // Fills the rectangle with `steps` bands stepping from fromColor to toColor; a steps value of 0
    // counts as 1, a negative one draws nothing. Band n (0 .. steps - 1) has, for each of red, green
    // and blue, the colour from + round(n * (to - from) / steps). With horizontal the bands run from
    // left to right, each w = width / steps wide, band n covering left + round(n * w) up to (not
    // including) left + round(n * w) + round(w) + 1 over the full height; without horizontal the same
    // from top to bottom over the full width. Neighbouring bands so overlap and no gap shows; the last
    // band reaches past the rectangle (one pixel, two where round(w) rounds up), so
    // clip the painter where that matters. round takes a half to the even neighbour. The painter's pen and
    // brush keep the last band's colour.
    static void DrawGradient(QPainter& canvas, const QColor& fromColor, const QColor& toColor, int steps,
        const QRect& rect, bool horizontal);
    // A colour as records store it (Windows order, red in the low byte); the default and none colours
    // and system colours give an invalid colour, which leaves a view its own.
    static QColor FromStoredColor(int color);
};
