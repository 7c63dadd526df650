#include "forms/qrGraphicsUtils.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const QColor Untouched(255, 0, 255);

// Pixels from First to Last (both included) along the bands' direction show the colour.
struct TSpan {
    int First;
    int Last;
    QColor Colour;
};

struct TGradientCase {
    const char* Name;
    QRect Rect;
    QColor From;
    QColor To;
    int Steps;
    bool Horizontal;
    // The spans cover the rectangle's full height (horizontal) or width; every other pixel stays untouched.
    std::vector<TSpan> Spans;
    QColor LastPen; // the painter's pen and brush afterwards; invalid: no band drawn
};

std::string Describe(const QColor& colour)
{
    return QStringLiteral("(%1, %2, %3)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .toStdString();
}

// round takes a half to the even neighbour: round(2.5) = 2, round(3.5) = 4, round(0.5) = 0.
const TGradientCase GradientCases[] = {
    {"horizontal, four bands of 2.5 pixels", QRect(10, 5, 10, 4), QColor(0, 0, 0), QColor(200, 100, 40), 4,
        true,
        // w = 2.5, each band round(2.5) + 1 = 3 wide, at 10 + round(0, 2.5, 5, 7.5) = 10, 12, 15, 18;
        // a later band covers the overlap, the last reaches one pixel past the rectangle (x = 20)
        {{10, 11, QColor(0, 0, 0)}, {12, 14, QColor(50, 25, 10)}, {15, 17, QColor(100, 50, 20)},
            {18, 20, QColor(150, 75, 30)}},
        QColor(150, 75, 30)},
    {"vertical: bands from top to bottom, colour halves to even", QRect(2, 3, 6, 7), QColor(0, 0, 0),
        QColor(1, 3, 5), 2, false,
        // w = 3.5, bands round(3.5) + 1 = 5 high at 3 and 3 + round(3.5) = 7, so the last one reaches two
        // pixels past the rectangle (y = 10 and 11); the second band's colour is
        // (round(0.5), round(1.5), round(2.5)) = (0, 2, 2)
        {{3, 6, QColor(0, 0, 0)}, {7, 11, QColor(0, 2, 2)}}, QColor(0, 2, 2)},
    {"steps 0 counts as 1: one band of the starting colour", QRect(0, 0, 5, 3), QColor(255, 0, 0),
        QColor(0, 0, 255), 0, true, {{0, 5, QColor(255, 0, 0)}}, QColor(255, 0, 0)},
    {"one step", QRect(4, 4, 3, 3), QColor(10, 20, 30), QColor(250, 250, 250), 1, false,
        {{4, 7, QColor(10, 20, 30)}}, QColor(10, 20, 30)},
    {"falling colours, three bands of 3 pixels", QRect(0, 0, 9, 2), QColor(255, 255, 255), QColor(0, 0, 0), 3,
        true, {{0, 2, QColor(255, 255, 255)}, {3, 5, QColor(170, 170, 170)}, {6, 9, QColor(85, 85, 85)}},
        QColor(85, 85, 85)},
    {"more steps than pixels: bands of 1 pixel, later ones over earlier", QRect(0, 0, 2, 2), QColor(0, 0, 0),
        QColor(40, 80, 120), 4, true,
        // w = 0.5, each band round(0.5) + 1 = 1 wide at round(0, 0.5, 1, 1.5) = 0, 0, 1, 2
        {{0, 0, QColor(10, 20, 30)}, {1, 1, QColor(20, 40, 60)}, {2, 2, QColor(30, 60, 90)}},
        QColor(30, 60, 90)},
    {"each channel on its own, vertical", QRect(1, 1, 4, 8), QColor(100, 0, 50), QColor(0, 100, 50), 4, false,
        {{1, 2, QColor(100, 0, 50)}, {3, 4, QColor(75, 25, 50)}, {5, 6, QColor(50, 50, 50)},
            {7, 9, QColor(25, 75, 50)}},
        QColor(25, 75, 50)},
    {"negative steps draw nothing", QRect(0, 0, 5, 5), QColor(0, 0, 0), QColor(9, 9, 9), -2, true, {},
        QColor()},
};

TEST(GraphicsUtils, DrawGradientPaintsItsBandsWhereAndInTheColoursTheAlgorithmSays)
{
    for (const TGradientCase& c : GradientCases) {
        SCOPED_TRACE(c.Name);
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Untouched);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing); // the bands are whole pixels all the same
        TGraphicsUtils::DrawGradient(painter, c.From, c.To, c.Steps, c.Rect, c.Horizontal);
        if (c.LastPen.isValid()) {
            EXPECT_EQ(painter.pen().color(), c.LastPen) << "the pen keeps the last band's colour";
            EXPECT_EQ(painter.brush().color(), c.LastPen) << "the brush too";
        }
        painter.end();

        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(Untouched);
        for (const TSpan& span : c.Spans)
            for (int along = span.First; along <= span.Last; ++along)
                for (int across = 0; across < (c.Horizontal ? c.Rect.height() : c.Rect.width()); ++across)
                    if (c.Horizontal)
                        expected.setPixelColor(along, c.Rect.top() + across, span.Colour);
                    else
                        expected.setPixelColor(c.Rect.left() + across, along, span.Colour);

        int mismatches = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != expected.pixelColor(x, y) && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                                  << Describe(image.pixelColor(x, y)) << ", expected "
                                  << Describe(expected.pixelColor(x, y));
        EXPECT_EQ(mismatches, 0);
    }
}

} // namespace
