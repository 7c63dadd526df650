/*
 * Shows the model's two-level tree as a form, with categories spanning the width and field rows
 * beneath them. The grid keeps presentation only: widths, hidden rows, colours and key handling.
 * Data and categories pass straight to the model, whose edit failures come back out through the
 * grid's own signal. Names given by callers are turned into model indexes first, so they mean
 * something only after SetCategories.
 */
#include "VerticalGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{

// Rows a little taller than the text, so captions and values do not touch the lines between rows.
class TVerticalGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the height grows: a hint 16 pixels high becomes 20, and the width stays as the base
    // class measured it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, RowPadding);
    }

private:
    static constexpr int RowPadding = 4;
};

} // namespace

TVerticalGrid::TVerticalGrid(QWidget* parent)
    : QTreeView(parent)
    , model_(new TVerticalGridModel(this))
{
    // The model comes first, because the header has no sections to size until it knows the
    // columns.
    setModel(model_);
    setItemDelegate(new TVerticalGridDelegate(this));
    header()->hide();
    header()->setStretchLastSection(true);
    header()->setMinimumSectionSize(MinimumRowHeaderWidth());
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnWidth(TVerticalGridModel::CaptionColumn, 140);
    connect(model_, &TVerticalGridModel::EditFailed, this, &TVerticalGrid::EditFailed);
}

TVerticalGrid::~TVerticalGrid()
{
    // The selection keeps indexes of the model, which is destroyed first among the children.
    delete selectionModel();
}

void TVerticalGrid::SetDataSource(TDataSource* source)
{
    model_->SetDataSource(source);
}

void TVerticalGrid::SetCategories(std::vector<TVerticalGridCategory> categories)
{
    model_->SetCategories(std::move(categories));
    // The model's reset drops spans, expansion and hidden rows, so captions are spanned and
    // categories opened anew after each call. Callers that hid rows must hide them again.
    for (int row = 0; row < model_->rowCount(); ++row)
        setFirstColumnSpanned(row, {}, true);
    expandAll();
}

// Acts only on a difference: hidden and visible both true means the row must appear, both false
// means it must go.
void TVerticalGrid::SetRowVisible(const QString& name, bool visible)
{
    const QModelIndex index = model_->IndexOfRow(name);
    // Hiding or showing a row lays the tree out again, even when the row stays as it was.
    if (index.isValid() && isRowHidden(index.row(), index.parent()) == visible)
        setRowHidden(index.row(), index.parent(), !visible);
}

// Looks at the row's own flag, so a row under a hidden category can still answer true.
bool TVerticalGrid::IsRowVisible(const QString& name) const
{
    const QModelIndex index = model_->IndexOfRow(name);
    return index.isValid() && !isRowHidden(index.row(), index.parent());
}

void TVerticalGrid::SetCategoryVisible(const QString& name, bool visible)
{
    const QModelIndex index = model_->IndexOfCategory(name);
    if (index.isValid() && isRowHidden(index.row(), {}) == visible)
        setRowHidden(index.row(), {}, !visible);
}

bool TVerticalGrid::IsCategoryVisible(const QString& name) const
{
    const QModelIndex index = model_->IndexOfCategory(name);
    return index.isValid() && !isRowHidden(index.row(), {});
}

int TVerticalGrid::RowHeaderWidth() const
{
    return columnWidth(TVerticalGridModel::CaptionColumn);
}

void TVerticalGrid::SetRowHeaderWidth(int pixels)
{
    setColumnWidth(TVerticalGridModel::CaptionColumn, std::max(pixels, MinimumRowHeaderWidth()));
}

// Room for about six characters besides the indent: an average width of 7 and an indent of 20 give
// 62.
int TVerticalGrid::MinimumRowHeaderWidth() const
{
    return fontMetrics().averageCharWidth() * 6 + indentation();
}

void TVerticalGrid::SetNativeStyle(bool native)
{
    nativeStyle_ = native;
    viewport()->update();
}

void TVerticalGrid::SetCategoryGradient(const QColor& start, const QColor& stop)
{
    categoryStart_ = start;
    categoryStop_ = stop;
    viewport()->update();
}

void TVerticalGrid::drawRow(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only categories have no parent. Their background goes down before the base class draws, or
    // it would cover the caption. One unset colour is enough to fall back to the palette.
    if (!index.parent().isValid()) {
        if (nativeStyle_ || !categoryStart_.isValid() || !categoryStop_.isValid()) {
            painter->fillRect(option.rect, option.palette.color(QPalette::Button));
        } else {
            QLinearGradient gradient(option.rect.topLeft(), option.rect.bottomLeft());
            gradient.setColorAt(0, categoryStart_);
            gradient.setColorAt(1, categoryStop_);
            painter->fillRect(option.rect, gradient);
        }
    }
    QTreeView::drawRow(painter, option, index);
    // A line between rows and between caption and value, as on a form.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    if (index.parent().isValid()) {
        // The last pixel of the caption column: with values starting at 140 the line stands at
        // 139.
        const int x = columnViewportPosition(TVerticalGridModel::ValueColumn) - 1;
        painter->drawLine(x, option.rect.top(), x, option.rect.bottom());
    }
    painter->restore();
}

void TVerticalGrid::keyPressEvent(QKeyEvent* event)
{
    // Editing goes to the value of the focused row, whichever column has the focus.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != TVerticalGridModel::ValueColumn && current.parent().isValid()
        && (event->key() == Qt::Key_F2 || event->key() == Qt::Key_Space)) {
        setCurrentIndex(current.siblingAtColumn(TVerticalGridModel::ValueColumn));
    }
    // The index is read again because the step above may have moved it. Space that toggles a check
    // ends here; other keys, F2 included, go on to the base class, which then finds the value cell
    // of a field row current.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier
        && ToggleCheck(*model(), currentIndex()))
        return;
    QTreeView::keyPressEvent(event);
}
