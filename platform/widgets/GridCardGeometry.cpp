/*
 * Places equal cards by arithmetic alone, from row to rectangle and from point or rectangle back
 * to rows. Along turns coordinates on the way in and again on the way out, so the code between
 * knows one scrolling direction. All answers derive from the values fixed in the constructor.
 */
#include "GridCardGeometry.h"

#include "Exception.h"

#include <algorithm>

TGridCardGeometry::TGridCardGeometry(
    QSize cardSize, int spacing, bool vertical, QSize viewportSize, int rowCount)
    : spacing_(spacing)
    , vertical_(vertical)
    , rowCount_(rowCount)
{
    QR_ASSERT(cardSize.width() > 0 && cardSize.height() > 0 && spacing >= 0 && rowCount >= 0);
    card_ = Along(cardSize);
    viewport_ = Along(viewportSize);
    // Cards 80 across with spacing 6 take 92 each, so 300 holds 3 and 50 still gets 1.
    cardsPerLine_ = std::max(1, viewport_.height() / (card_.height() + 2 * spacing_));
}

int TGridCardGeometry::LineCount() const
{
    // Rounds up: 7 cards at 3 per line make 3 lines.
    return (rowCount_ + cardsPerLine_ - 1) / cardsPerLine_;
}

int TGridCardGeometry::LinesPerPage() const
{
    return std::max(1, viewport_.width() / LineStride());
}

int TGridCardGeometry::LineStride() const
{
    return card_.width() + 2 * spacing_;
}

QSize TGridCardGeometry::ContentSize() const
{
    const int across
        = rowCount_ == 0 ? 0 : std::min(rowCount_, cardsPerLine_) * (card_.height() + 2 * spacing_);
    return Along(QSize(LineCount() * LineStride(), across));
}

QRect TGridCardGeometry::CardRect(int row) const
{
    QR_ASSERT(row >= 0 && row < rowCount_);
    const QPoint topLeft(
        spacing_ + LineOf(row) * LineStride(), spacing_ + SlotOf(row) * (card_.height() + 2 * spacing_));
    return QRect(Along(topLeft), Along(card_));
}

int TGridCardGeometry::RowAt(QPoint point) const
{
    const QPoint at = Along(point) - QPoint(spacing_, spacing_);
    const int lineStride = LineStride();
    const int slotStride = card_.height() + 2 * spacing_;
    // A remainder past the card's length is a gap: with 80 in 92, offset 85 hits nothing.
    if (at.x() < 0 || at.y() < 0 || at.x() % lineStride >= card_.width()
        || at.y() % slotStride >= card_.height())
        return -1;
    const int slot = at.y() / slotStride;
    if (slot >= cardsPerLine_)
        return -1;
    // Computed in 64 bits, since a far point could overflow int.
    const qint64 row = static_cast<qint64>(at.x() / lineStride) * cardsPerLine_ + slot;
    return row < rowCount_ ? static_cast<int>(row) : -1;
}

std::pair<int, int> TGridCardGeometry::SpanOfCells(int from, int to, int cardLength, int cellCount) const
{
    const int stride = cardLength + 2 * spacing_;
    // A cell covers [spacing + k * stride, spacing + k * stride + cardLength).
    const int first = std::max(0, (from - spacing_ - cardLength + stride) / stride);
    // Division rounds toward zero, so (3 - 6) / 92 would wrongly name cell 0.
    const int last = to < spacing_ ? -1 : std::min(cellCount - 1, (to - spacing_) / stride);
    return {first, last};
}

std::vector<TGridCardGeometry::TRowRange> TGridCardGeometry::RowsIn(const QRect& rect) const
{
    std::vector<TRowRange> ranges;
    if (rowCount_ == 0 || rect.isEmpty())
        return ranges;
    const QRect area(Along(rect.topLeft()), Along(rect.size()));
    const auto [firstLine, lastLine] = SpanOfCells(area.left(), area.right(), card_.width(), LineCount());
    const auto [firstSlot, lastSlot] = SpanOfCells(area.top(), area.bottom(), card_.height(), cardsPerLine_);
    for (int line = firstLine; line <= lastLine && firstSlot <= lastSlot; ++line) {
        const int first = line * cardsPerLine_ + firstSlot;
        const int last = std::min(rowCount_ - 1, line * cardsPerLine_ + lastSlot);
        if (first <= last)
            ranges.push_back({first, last});
    }
    return ranges;
}
