/*
 * A horizontal grid header that can sort by several columns at once and can show a row of bands
 * above the captions. A click becomes a new sort list, which SetSortColumns stores and announces
 * through SortColumnsChanged; sort_ holds the columns in order of priority, and previousSort_ the
 * list before it for RevertSortColumns. Bands are kept by logical column, so they survive moves,
 * while their extent is worked out from the visual order at each painting.
 */
#include "GridHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

TGridHeader::TGridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QHeaderView::sectionClicked, this, &TGridHeader::OnSectionClicked);
    connect(this, &QHeaderView::sectionMoved, this, &TGridHeader::OnSectionMoved);
}

void TGridHeader::SetBands(const QStringList& captions, std::vector<int> bandOfColumn)
{
    bands_ = captions;
    bandOfColumn_ = std::move(bandOfColumn);
    // Bands double the height in sizeHint, so the layout has to ask for it again.
    updateGeometry();
    viewport()->update();
}

// Answers -1 for an index out of range as well as for a column outside bands, so callers may pass
// the -1 of a missing neighbour.
int TGridHeader::BandOf(int logicalIndex) const
{
    if (logicalIndex < 0 || logicalIndex >= static_cast<int>(bandOfColumn_.size()))
        return -1;
    return bandOfColumn_[static_cast<size_t>(logicalIndex)];
}

void TGridHeader::SetBandOf(int logicalIndex, int band)
{
    if (logicalIndex >= 0 && logicalIndex < static_cast<int>(bandOfColumn_.size()))
        bandOfColumn_[static_cast<size_t>(logicalIndex)] = band;
    viewport()->update();
}

// An unchanged list returns early: no signal goes out, and previousSort_ keeps the last list that
// really differed.
void TGridHeader::SetSortColumns(std::vector<TSortColumn> columns)
{
    if (columns == sort_)
        return;
    previousSort_ = std::move(sort_);
    sort_ = std::move(columns);
    viewport()->update();
    emit SortColumnsChanged();
}

// Emits no signal, so a listener of SortColumnsChanged can call it without being called again.
// Just one step is kept: a second call in a row changes nothing.
void TGridHeader::RevertSortColumns()
{
    sort_ = previousSort_;
    viewport()->update();
}

std::vector<TGridSortField> TGridHeader::SortFields() const
{
    std::vector<TGridSortField> fields;
    for (const TSortColumn& sorted : sort_)
        fields.push_back({sortFieldOfColumn_.value(sorted.Column), sorted.Order});
    return fields;
}

// Names are compared without regard to case, and the first column with the field wins. Fields that
// no column sorts by are dropped, and the order of the rest stays, as it is the sort priority.
void TGridHeader::SetSortFields(const std::vector<TGridSortField>& fields)
{
    std::vector<TSortColumn> columns;
    for (const TGridSortField& field : fields) {
        for (int column = 0; column < sortFieldOfColumn_.size(); ++column) {
            if (!field.FieldName.isEmpty()
                && sortFieldOfColumn_[column].compare(field.FieldName, Qt::CaseInsensitive) == 0) {
                columns.push_back({column, field.Order});
                break;
            }
        }
    }
    SetSortColumns(std::move(columns));
}

QSize TGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (HasBands())
        size.setHeight(size.height() * 2);
    return size;
}

int TGridHeader::SortPosition(int column) const
{
    const auto it = std::find_if(
        sort_.begin(), sort_.end(), [column](const TSortColumn& s) { return s.Column == column; });
    return it == sort_.end() ? -1 : static_cast<int>(it - sort_.begin());
}

// Walks outwards from the section in visual order. Hidden sections are stepped over, as they have
// no width and must not split a band. With four sections of 100 pixels in bands 0, 1, 1, 2 and no
// scrolling, the third one gives first 1 and last 2, so the rectangle runs from 100 with width
// 200.
QRect TGridHeader::BandRect(int logicalIndex, const QRect& sectionRect) const
{
    // A band spans the neighbouring visible sections of the same band.
    const int band = BandOf(logicalIndex);
    int first = visualIndex(logicalIndex);
    int last = first;
    auto sameBand = [&](int visual) {
        const int logical = this->logicalIndex(visual);
        return logical >= 0 && (isSectionHidden(logical) || BandOf(logical) == band);
    };
    while (first > 0 && sameBand(first - 1))
        --first;
    while (last < count() - 1 && sameBand(last + 1))
        ++last;
    const int left = sectionViewportPosition(this->logicalIndex(first));
    const int lastLogical = this->logicalIndex(last);
    const int right = sectionViewportPosition(lastLogical) + sectionSize(lastLogical);
    return QRect(left, sectionRect.top(), right - left, sectionRect.height());
}

// Each section draws the whole band but is clipped to its own part, so the slices of neighbouring
// sections join into one band with a single centred caption. At a height of 41 the band takes the
// upper 20 pixels and the column the lower 21.
void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QRect columnRect = rect;
    if (HasBands()) {
        const int bandHeight = rect.height() / 2;
        const int band = BandOf(logicalIndex);
        QRect bandRect = BandRect(logicalIndex, QRect(rect.left(), rect.top(), rect.width(), bandHeight));
        // Columns outside bands share the number -1, which BandRect would join into one band; each
        // keeps its own width instead.
        if (band < 0)
            bandRect = QRect(rect.left(), rect.top(), rect.width(), bandHeight);
        painter->save();
        painter->setClipRect(rect.adjusted(0, 0, 0, -(rect.height() - bandHeight)));
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = bandRect;
        option.text = BandCaption(band);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        DrawSection(painter, option);
        painter->restore();
        columnRect.setTop(rect.top() + bandHeight);
    }

    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = columnRect;
    const int position = SortPosition(logicalIndex);
    // The indicator comes from sort_ and replaces what the base class filled in, since QHeaderView
    // knows only one sorted section and here several may show an arrow.
    if (position >= 0) {
        const bool ascending = sort_[static_cast<size_t>(position)].Order == TGridSortOrder::Ascending;
        option.sortIndicator = ascending ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
    } else {
        option.sortIndicator = QStyleOptionHeader::None;
    }
    painter->save();
    painter->setClipRect(columnRect);
    DrawSection(painter, option);
    painter->restore();
}

void TGridHeader::SetNativeStyle(bool native)
{
    nativeStyle_ = native;
    viewport()->update();
}

void TGridHeader::DrawSection(QPainter* painter, const QStyleOptionHeader& option) const
{
    if (nativeStyle_) {
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        return;
    }
    painter->fillRect(option.rect, option.palette.color(QPalette::Button));
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    QStyleOptionHeader label = option;
    // The label and arrow places are asked for with the full option, whose sortIndicator lets the
    // style leave room for the arrow.
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    if (option.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader arrow = option;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &option, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
}

void TGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class emits sectionClicked from within this call and the signal carries no
    // modifiers, so they must be stored beforehand.
    clickModifiers_ = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
}

void TGridHeader::OnSectionClicked(int logicalIndex)
{
    if (sortFieldOfColumn_.value(logicalIndex).isEmpty())
        return;
    // Works on a copy, because SetSortColumns compares the new list with sort_ to see whether
    // anything changed.
    std::vector<TSortColumn> sort = sort_;
    const int position = SortPosition(logicalIndex);
    auto turned = [&](int at) {
        const TGridSortOrder order = sort[static_cast<size_t>(at)].Order;
        return order == TGridSortOrder::Ascending ? TGridSortOrder::Descending : TGridSortOrder::Ascending;
    };
    // Control removes the column and wins over Shift; on an unsorted column it changes nothing.
    // Shift turns a sorted column in place or adds a new one last, and a plain click leaves the
    // clicked column alone in the list. From A ascending, B ascending, Shift on A gives A
    // descending, B ascending; a plain click on B gives B descending.
    if (clickModifiers_ & Qt::ControlModifier) {
        if (position >= 0)
            sort.erase(sort.begin() + position);
    } else if (clickModifiers_ & Qt::ShiftModifier) {
        if (position >= 0)
            sort[static_cast<size_t>(position)].Order = turned(position);
        else
            sort.push_back({logicalIndex, TGridSortOrder::Ascending});
    } else {
        // The order is taken before the list is replaced, as turned reads the old entry.
        const TGridSortOrder order = position >= 0 ? turned(position) : TGridSortOrder::Ascending;
        sort = {{logicalIndex, order}};
    }
    clickModifiers_ = {};
    SetSortColumns(std::move(sort));
}

void TGridHeader::OnSectionMoved(int logicalIndex, int, int newVisualIndex)
{
    if (!HasBands())
        return;
    // A column dropped among another band's columns joins that band.
    const int left = newVisualIndex > 0 ? this->logicalIndex(newVisualIndex - 1) : -1;
    const int right = newVisualIndex < count() - 1 ? this->logicalIndex(newVisualIndex + 1) : -1;
    const int band = BandOf(logicalIndex);
    // One neighbour of the same band is enough to stay, so a column at the edge of its band keeps
    // it.
    if (band == BandOf(left) || band == BandOf(right))
        return;
    // Between two other bands the left one wins: a column of band 2 dropped between bands 0 and 1
    // joins 0. In first place there is no left neighbour, so the right one decides.
    SetBandOf(logicalIndex, left >= 0 ? BandOf(left) : BandOf(right));
}
