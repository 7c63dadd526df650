#pragma once

#include <QListView>

#include <functional>
#include <vector>

class TDataSetModel;

// The card view of a grid: one card per row of the same model and selection as the table view.
// A card shows the caption-row column as its title and below it, caption and value, the other
// visible columns that are available in card view, in the table's column order.
class TGridCardView : public QListView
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
    bool LayoutVertical() const { return flow() == QListView::LeftToRight; }
    void SetCardWidth(int pixels);
    int CardWidth() const { return cardWidth_; }

    // The size every card takes.
    QSize CardSize() const;

private:
    friend class TCardDelegate;
    TDataSetModel* model_ = nullptr;
    std::vector<int> columns_;
    int captionColumn_ = -1;
    int cardWidth_ = 200;
};
