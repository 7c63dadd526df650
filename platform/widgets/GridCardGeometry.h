#pragma once

#include <QRect>
#include <QSize>

#include <vector>

// Where the cards of a card view lie, computed from the row alone, so that placing any number of
// cards costs no memory per card. Cards of one size fill lines across the viewport: rows of cards
// when the layout is vertical (scrolling down), columns of cards when it is horizontal (scrolling
// sideways). Each card keeps the spacing around it. Coordinates are those of the whole content,
// before any scrolling.
class TGridCardGeometry
{
public:
    struct TRowRange {
        int first;
        int last; // inclusive
    };

    TGridCardGeometry(QSize cardSize, int spacing, bool vertical, QSize viewportSize, int rowCount);

    // Cards in each line, at least one however narrow the viewport.
    int CardsPerLine() const { return cardsPerLine_; }
    int LineCount() const;
    // Whole lines a viewport shows, at least one.
    int LinesPerPage() const;
    // One line's advance in the scrolling direction.
    int LineStride() const;
    QSize ContentSize() const;

    // The card of a row (0 <= row < row count).
    QRect CardRect(int row) const;
    // The row whose card holds the point, or -1 between or beyond cards.
    int RowAt(QPoint point) const;
    // The rows whose cards meet the rectangle, one ascending range per line, in line order.
    std::vector<TRowRange> RowsIn(const QRect& rect) const;

    int LineOf(int row) const { return row / cardsPerLine_; }
    int SlotOf(int row) const { return row % cardsPerLine_; }

private:
    // The scrolling direction is the first coordinate: vertical layouts use points as they are,
    // horizontal ones swap x and y both ways.
    QPoint Along(QPoint point) const { return vertical_ ? point.transposed() : point; }
    QSize Along(QSize size) const { return vertical_ ? size.transposed() : size; }
    // The first and last line (or slot) a span of coordinates meets, empty when first > last.
    std::pair<int, int> SpanOfCells(int from, int to, int cardLength, int cellCount) const;

    QSize card_; // scrolling direction first
    int spacing_;
    bool vertical_;
    QSize viewport_; // scrolling direction first
    int rowCount_;
    int cardsPerLine_;
};
