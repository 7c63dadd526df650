/*
 * Shows each row of the model as a card and keeps no state per card. Geometry computes the layout
 * anew from card size, viewport and row count at each call, so painting, hit tests, keys and
 * scroll ranges agree without a cache to refresh. It works in content coordinates: Offset is
 * subtracted to reach the viewport and added to come back. Setters store a value and schedule a
 * layout, in which Qt calls updateGeometries to set the scroll bars. Painting runs from paintEvent
 * to the delegate, which reads the columns to show from the view.
 */
#include "GridCardView.h"

#include "DataSetModel.h"
#include "GridCardGeometry.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <algorithm>

namespace
{
// Space inside a card's edge, between the title bar and the lines, and between captions and
// values.
constexpr int kPadding = 4;
// Space kept around each card.
constexpr int kSpacing = 6;

// The scroll position that shows a card's span [start, start + length) as the hint asks, along one axis.
int ScrollPosition(int start, int length, int viewStart, int viewLength, QAbstractItemView::ScrollHint hint)
{
    // The result may lie outside the scroll range; the scroll bar's setValue clamps it.
    switch (hint) {
    case QAbstractItemView::PositionAtTop:
        return start - kSpacing;
    case QAbstractItemView::PositionAtBottom:
        return start + length + kSpacing - viewLength;
    case QAbstractItemView::PositionAtCenter:
        return start + length / 2 - viewLength / 2;
    case QAbstractItemView::EnsureVisible:
        break;
    }
    // A card longer than the view cannot fit, so its start is shown.
    if (start < viewStart || length > viewLength)
        return start - kSpacing;
    // A card at 200, 80 long, in a view from 0 to 250 ends at 280, so the view moves to 200 + 80 +
    // 6 - 250 = 36.
    if (start + length > viewStart + viewLength)
        return start + length + kSpacing - viewLength;
    return viewStart;
}

// One line of text centred in the rectangle's height, cut with an ellipsis where it is too wide.
// Drawn at its baseline, which spares the layout of a formatted rectangle on every card.
void DrawLine(QPainter* painter, const QFontMetrics& metrics, const QRect& rect, const QString& text)
{
    // In a rectangle 18 high, a font of height 16 and ascent 13 gets its baseline at top + 1 + 13.
    const int baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter->drawText(QPoint(rect.left(), baseline), metrics.elidedText(text, Qt::ElideRight, rect.width()));
}
} // namespace

// Paints one card: a title bar, then a line of caption and value per column.
class TCardDelegate : public QStyledItemDelegate
{
public:
    explicit TCardDelegate(TGridCardView* view)
        : QStyledItemDelegate(view)
        , view_(view)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return view_->CardSize();
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height,
        // so it is shrunk to stay within the card's area.
        const QRect card = option.rect.adjusted(0, 0, -1, -1);
        // Must match the line height in CardSize, or the lines overrun the card or leave a gap.
        const int line = option.fontMetrics.height() + 2;
        const TDataSetModel* model = view_->model_;
        // A row colour that the model gives its cells fills the card.
        const QVariant background
            = model->index(index.row(), std::max(view_->captionColumn_, 0)).data(Qt::BackgroundRole);
        painter->save();
        painter->setPen(palette.color(QPalette::Mid));
        // An invalid answer converts to no brush, and the card then gets the base colour.
        painter->setBrush(background.canConvert<QBrush>() ? background.value<QBrush>()
                                                          : QBrush(palette.color(QPalette::Base)));
        painter->drawRect(card);

        QRect lineRect(card.left() + kPadding, card.top() + kPadding, card.width() - 2 * kPadding, line);
        if (view_->captionColumn_ >= 0) {
            // Lies inside the border: for a card at 0 with width 100 the border is drawn at 0 and
            // 100, and the bar fills 1 to 99.
            const QRect title(card.left() + 1, card.top() + 1, card.width() - 1, line + kPadding);
            painter->fillRect(title, palette.color(selected ? QPalette::Highlight : QPalette::Button));
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
            const QString text
                = displayText(model->index(index.row(), view_->captionColumn_).data(), option.locale);
            DrawLine(painter, QFontMetrics(bold), lineRect, text);
            // The captions and values below are measured with the plain font, so it has to be back
            // before they are drawn.
            painter->setFont(option.font);
            lineRect.translate(0, line + kPadding);
        } else if (selected) {
            // Without a title bar the whole card shows the selection, in a lighter shade because
            // the values are still drawn in the ordinary text colour.
            painter->fillRect(card.adjusted(1, 1, 0, 0), palette.color(QPalette::Highlight).lighter(170));
        }

        // One width for all lines of the card, so that the values line up.
        const int captionWidth = view_->CaptionWidth(option.fontMetrics, lineRect.width());
        for (int column : view_->columns_) {
            const QModelIndex cell = model->index(index.row(), column);
            const QRect captionRect(lineRect.left(), lineRect.top(), captionWidth - kPadding, line);
            const QRect valueRect(
                lineRect.left() + captionWidth, lineRect.top(), lineRect.width() - captionWidth, line);
            painter->setPen(palette.color(QPalette::PlaceholderText));
            const QString caption = model->Columns()[static_cast<size_t>(column)].ListCaption();
            // Static text is placed by its top left corner, not by its baseline as in DrawLine.
            painter->drawStaticText(captionRect.left(),
                captionRect.top() + (line - option.fontMetrics.height()) / 2,
                Caption(caption, option, captionRect.width()));
            painter->setPen(palette.color(QPalette::Text));
            PaintValue(painter, option, cell, valueRect);
            lineRect.translate(0, line);
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(palette.color(QPalette::Highlight), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(card.adjusted(2, 2, -2, -2));
        }
        painter->restore();
    }

private:
    // Every card shows the same captions: they are laid out once for a width and font.
    const QStaticText& Caption(const QString& caption, const QStyleOptionViewItem& option, int width) const
    {
        // The cache is keyed by caption text alone, so a new width or font makes every entry
        // wrong.
        if (width != captionWidth_ || option.font != captionFont_) {
            captions_.clear();
            captionWidth_ = width;
            captionFont_ = option.font;
        }
        auto it = captions_.find(caption);
        if (it == captions_.end()) {
            QStaticText text(option.fontMetrics.elidedText(caption, Qt::ElideRight, width));
            // Otherwise a caption that looks like markup would be laid out as rich text.
            text.setTextFormat(Qt::PlainText);
            it = captions_.insert(caption, text);
        }
        // The reference points into the hash and is good only until the next call, which may clear
        // it or insert.
        return *it;
    }

    void PaintValue(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell,
        const QRect& rect) const
    {
        // A cell with a check state is drawn as a box in place of its text; only Checked shows as
        // on.
        const QVariant check = cell.data(Qt::CheckStateRole);
        if (check.isValid()) {
            QStyleOptionButton box;
            box.rect = QRect(rect.left(), rect.top(), rect.height(), rect.height());
            box.state = QStyle::State_Enabled
                | (check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
            return;
        }
        QRect textRect = rect;
        const QIcon icon = cell.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            icon.paint(painter, QRect(rect.left(), rect.top(), rect.height(), rect.height()));
            // The icon takes a square as high as the line, and the text starts two pixels after
            // it.
            textRect.setLeft(rect.left() + rect.height() + 2);
        }
        DrawLine(painter, option.fontMetrics, textRect, displayText(cell.data(), option.locale));
    }

    TGridCardView* view_;
    // Elided captions by their full text, good for captionWidth_ and captionFont_ only; mutable
    // because paint is const.
    mutable QHash<QString, QStaticText> captions_;
    mutable int captionWidth_ = -1;
    mutable QFont captionFont_;
};

TGridCardView::TGridCardView(QWidget* parent)
    : QAbstractItemView(parent)
{
    // The view does not take ownership of a delegate, so its parent is what deletes it.
    setItemDelegate(new TCardDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TGridCardView::SetDataSetModel(TDataSetModel* model)
{
    // Both must name the same model: captions are read through model_, while layout and selection
    // use model().
    model_ = model;
    setModel(model);
}

// The columns are used unchecked as indexes into the model's columns, so they must be given anew
// when those change. A negative captionColumn means no title bar.
void TGridCardView::SetCardColumns(std::vector<int> columns, int captionColumn)
{
    columns_ = std::move(columns);
    captionColumn_ = captionColumn;
    // Delayed, so that several settings changed in a row cost one layout.
    scheduleDelayedItemsLayout();
}

void TGridCardView::SetLayoutVertical(bool vertical)
{
    vertical_ = vertical;
    scheduleDelayedItemsLayout();
}

void TGridCardView::SetCardWidth(int pixels)
{
    // The geometry asserts a positive card size, which this lower limit keeps for the width.
    cardWidth_ = std::max(pixels, 40);
    scheduleDelayedItemsLayout();
}

// The height follows from the columns. With a font 16 high, a title and 3 columns, a line is 18
// and the title 22, which gives 22 + 54 + 8 = 84.
QSize TGridCardView::CardSize() const
{
    const int line = fontMetrics().height() + 2;
    const int lines = static_cast<int>(columns_.size());
    const int title = captionColumn_ >= 0 ? line + kPadding : 0;
    return QSize(cardWidth_, title + lines * line + 2 * kPadding);
}

int TGridCardView::CaptionWidth(const QFontMetrics& metrics, int lineWidth) const
{
    int widest = 0;
    // Eliding measures fractional advances, which may pass the rounded one: a pixel more keeps the
    // widest caption whole.
    for (int column : columns_)
        widest = std::max(widest,
            metrics.horizontalAdvance(model_->Columns()[static_cast<size_t>(column)].ListCaption()) + 1);
    // Captions get at most about two thirds of the line: in a line of 90, a widest caption of 100
    // is held to 60, which leaves 30 for values.
    return std::min(widest + kPadding, lineWidth - lineWidth / 3);
}

TGridCardGeometry TGridCardView::Geometry() const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    return TGridCardGeometry(CardSize(), kSpacing, vertical_, viewport()->size(), rows);
}

// The column whose index stands for the whole card: the title's, else the first one shown, else 0.
int TGridCardView::RowColumn() const
{
    if (captionColumn_ >= 0)
        return captionColumn_;
    return columns_.empty() ? 0 : columns_.front();
}

QModelIndex TGridCardView::RowIndex(int row) const
{
    return model()->index(row, RowColumn(), rootIndex());
}

QRect TGridCardView::visualRect(const QModelIndex& index) const
{
    // CardRect asserts its row, so an index past the present count must end here with an empty
    // rectangle.
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= model()->rowCount(rootIndex()))
        return QRect();
    return Geometry().CardRect(index.row()).translated(-Offset());
}

void TGridCardView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Adding the offset undoes the one visualRect took off, giving content coordinates. The empty
    // rectangle of an invalid index stays empty when moved.
    const QRect card = visualRect(index).translated(Offset());
    if (card.isEmpty())
        return;
    // The hint places the card along the scrolling direction; across it, the card is only kept in view.
    horizontalScrollBar()->setValue(ScrollPosition(card.left(), card.width(), horizontalOffset(),
        viewport()->width(), vertical_ ? EnsureVisible : hint));
    verticalScrollBar()->setValue(ScrollPosition(
        card.top(), card.height(), verticalOffset(), viewport()->height(), vertical_ ? hint : EnsureVisible));
}

QModelIndex TGridCardView::indexAt(const QPoint& point) const
{
    if (!model())
        return QModelIndex();
    const int row = Geometry().RowAt(point + Offset());
    return row < 0 ? QModelIndex() : RowIndex(row);
}

QModelIndex TGridCardView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    if (!model() || model()->rowCount(rootIndex()) == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return RowIndex(0);
    // The column stays, so that the table view finds its cell again.
    return model()->index(RowAfter(cursorAction, current.row()), current.column(), rootIndex());
}

// Needs at least one row, which moveCursor checks first. Going back past the first line lands in
// it at the same slot: with 4 cards a line, row 9 goes back one line to 5, and three lines to 1.
int TGridCardView::RowAfter(CursorAction action, int row) const
{
    const TGridCardGeometry geometry = Geometry();
    const int last = model()->rowCount(rootIndex()) - 1;
    const int perLine = geometry.CardsPerLine();
    // Back or forward by whole lines keeps the card's place in its line where the line has one.
    const auto linesBack
        = [&](int lines) { return row >= lines * perLine ? row - lines * perLine : geometry.SlotOf(row); };
    const auto linesForward = [&](int lines) {
        if (row + lines * perLine <= last)
            return row + lines * perLine;
        // Past the end, the same slot in the last line is taken, or the last card if that line is
        // shorter. With 4 a line and 11 rows, row 7 goes down to 10, as there is no row 11.
        return std::min(last, geometry.LineOf(last) * perLine + geometry.SlotOf(row));
    };
    const int previous = std::max(0, row - 1);
    const int next = std::min(last, row + 1);
    // Lines run across in a vertical layout, so up and down change line there; in a horizontal one
    // they are columns, and left and right do.
    switch (action) {
    case MoveUp:
        return vertical_ ? linesBack(1) : previous;
    case MoveDown:
        return vertical_ ? linesForward(1) : next;
    case MoveLeft:
        return vertical_ ? previous : linesBack(1);
    case MoveRight:
        return vertical_ ? next : linesForward(1);
    case MovePrevious:
        return previous;
    case MoveNext:
        return next;
    case MoveHome:
        return 0;
    case MoveEnd:
        return last;
    case MovePageUp:
        return linesBack(geometry.LinesPerPage());
    case MovePageDown:
        return linesForward(geometry.LinesPerPage());
    }
    return row;
}

int TGridCardView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int TGridCardView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool TGridCardView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void TGridCardView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    QItemSelection selection;
    // The rectangle comes in viewport coordinates. A rubber band may be drawn in any direction,
    // hence normalized, and gives one selection range per line of cards.
    if (state() == DragSelectingState) {
        // A rubber band selects the cards it touches.
        for (const TGridCardGeometry::TRowRange& rows :
            Geometry().RowsIn(rect.normalized().translated(Offset())))
            selection.select(RowIndex(rows.first), RowIndex(rows.last));
    } else {
        // Clicks and keys select the rows from the card at one corner to the card at the other.
        const QModelIndex from = indexAt(rect.topLeft());
        const QModelIndex to = indexAt(rect.bottomRight());
        // The corners may come in reverse, as when Shift extends a selection backwards, so the
        // rows are put in order: from 8 to 5 selects 5 to 8. If either corner misses a card,
        // nothing is selected.
        if (from.isValid() && to.isValid())
            selection.select(
                RowIndex(std::min(from.row(), to.row())), RowIndex(std::max(from.row(), to.row())));
    }
    // An empty selection is passed on too, so a command that clears still does so when the click
    // lands between cards.
    selectionModel()->select(selection, command);
}

QRegion TGridCardView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const TGridCardGeometry geometry = Geometry();
    const QPoint offset = Offset();
    // Only cards in view need painting, however many rows are selected.
    for (const TGridCardGeometry::TRowRange& shown : geometry.RowsIn(QRect(offset, viewport()->size()))) {
        for (const QItemSelectionRange& range : selection) {
            if (range.parent() != rootIndex())
                continue;
            // Only the overlap is walked: a selected range of 0 to 999 with 12 to 15 in view adds
            // four rectangles.
            for (int row = std::max(range.top(), shown.first); row <= std::min(range.bottom(), shown.last);
                 ++row)
                region += geometry.CardRect(row).translated(-offset);
        }
    }
    return region;
}

void TGridCardView::updateGeometries()
{
    const TGridCardGeometry geometry = Geometry();
    const QSize content = geometry.ContentSize();
    const QSize shown = viewport()->size();
    // The wheel and the arrows move a third of a line of cards in the scrolling direction and one
    // text line across it.
    const int lineStep = std::max(1, geometry.LineStride() / 3);
    const int textStep = fontMetrics().height();
    // The largest value brings the content's end to the viewport's edge: 920 in 300 gives 0 to
    // 620. Content that fits gives 0, and so no scrolling.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - shown.width()));
    horizontalScrollBar()->setPageStep(shown.width());
    horizontalScrollBar()->setSingleStep(vertical_ ? textStep : lineStep);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - shown.height()));
    verticalScrollBar()->setPageStep(shown.height());
    verticalScrollBar()->setSingleStep(vertical_ ? lineStep : textStep);
    QAbstractItemView::updateGeometries();
}

void TGridCardView::paintEvent(QPaintEvent* event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    const TGridCardGeometry geometry = Geometry();
    const QPoint offset = Offset();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Focus is taken off the shared state because it belongs to one card and is added back only
    // for that one.
    const QStyle::State state = option.state & ~QStyle::State_HasFocus;
    const QModelIndex current = currentIndex();
    // No row equals -1, so without keyboard focus no card gets the focus frame.
    const int focusRow = hasFocus() && current.isValid() ? current.row() : -1;
    for (const TGridCardGeometry::TRowRange& rows : geometry.RowsIn(event->rect().translated(offset))) {
        for (int row = rows.first; row <= rows.last; ++row) {
            const QModelIndex index = RowIndex(row);
            option.rect = geometry.CardRect(row).translated(-offset);
            // Reset for each card, or the selected and focus flags of one would carry over to the
            // next.
            option.state = state;
            // One selected cell is enough to mark the card, whichever column the selection was
            // made in.
            if (selectionModel()->rowIntersectsSelection(row, rootIndex()))
                option.state |= QStyle::State_Selected;
            if (row == focusRow)
                option.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
}

void TGridCardView::wheelEvent(QWheelEvent* event)
{
    // Cards scrolling sideways follow the ordinary wheel too.
    if (!vertical_ && event->angleDelta().x() == 0 && verticalScrollBar()->maximum() == 0) {
        // Reached only while the vertical bar has no range. When cards are taller than the
        // viewport, the ordinary wheel scrolls them up and down instead.
        QCoreApplication::sendEvent(horizontalScrollBar(), event);
        return;
    }
    QAbstractItemView::wheelEvent(event);
}
