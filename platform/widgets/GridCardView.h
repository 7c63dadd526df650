#pragma once

#include <QAbstractItemView>

#include <vector>

class TDataSetModel;
class TGridCardGeometry;

// The card view of a grid: one card per row of the same model and selection as the table view.
// A card shows the caption-row column as its title and below it, caption and value, the other
// visible columns that are available in card view, in the table's column order. All cards have
// one size, so their places follow from the row: the view keeps nothing per row.
class TGridCardView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit TGridCardView(QWidget* parent = nullptr);

    void SetDataSetModel(TDataSetModel* model);
    // The model columns a card shows, in order, and the one shown as the title (-1 for none).
    void SetCardColumns(std::vector<int> columns, int captionColumn);
    const std::vector<int>& CardColumns() const { return columns_; }
    int CaptionColumn() const { return captionColumn_; }

    // Horizontal: cards fill columns and the view scrolls sideways; vertical: rows, scrolling down.
    void SetLayoutVertical(bool vertical);
    bool LayoutVertical() const { return vertical_; }
    void SetCardWidth(int pixels);
    int CardWidth() const { return cardWidth_; }

    // The size every card takes.
    QSize CardSize() const;
    // The captions' share of a card line of that width: the widest caption with its padding, leaving
    // the values at least a third of the line.
    int CaptionWidth(const QFontMetrics& metrics, int lineWidth) const;

    // A card stands for its whole row: every column of a row answers the card's place.
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The row's index in the column the view selects by, or an invalid index between cards.
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class TCardDelegate;
    TGridCardGeometry Geometry() const;
    // The column that stands for a row in indexes the view makes.
    int RowColumn() const;
    QModelIndex RowIndex(int row) const;
    QPoint Offset() const { return QPoint(horizontalOffset(), verticalOffset()); }
    // The row a cursor action leads to from the row, the same row when it leads nowhere.
    int RowAfter(CursorAction action, int row) const;

    TDataSetModel* model_ = nullptr;
    std::vector<int> columns_;
    int captionColumn_ = -1;
    int cardWidth_ = 200;
    bool vertical_ = false;
};
