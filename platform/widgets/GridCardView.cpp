#include "GridCardView.h"

#include "DataSetModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{
constexpr int kPadding = 4;
}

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
        // The layout may give an item more room than a card takes.
        const QRect card = QRect(option.rect.topLeft(), view_->CardSize()).adjusted(0, 0, -1, -1);
        const int line = option.fontMetrics.height() + 2;
        painter->save();
        painter->setPen(palette.color(QPalette::Mid));
        painter->setBrush(palette.color(QPalette::Base));
        painter->drawRect(card);

        QRect lineRect(card.left() + kPadding, card.top() + kPadding, card.width() - 2 * kPadding, line);
        const TDataSetModel* model = view_->model_;
        if (view_->captionColumn_ >= 0) {
            const QRect title(card.left() + 1, card.top() + 1, card.width() - 1, line + kPadding);
            painter->fillRect(title, palette.color(selected ? QPalette::Highlight : QPalette::Button));
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
            const QString text
                = displayText(model->index(index.row(), view_->captionColumn_).data(), option.locale);
            painter->drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter,
                painter->fontMetrics().elidedText(text, Qt::ElideRight, lineRect.width()));
            painter->setFont(option.font);
            lineRect.translate(0, line + kPadding);
        } else if (selected) {
            painter->fillRect(card.adjusted(1, 1, 0, 0), palette.color(QPalette::Highlight).lighter(170));
        }

        const int captionWidth = lineRect.width() * 2 / 5;
        for (int column : view_->columns_) {
            const QModelIndex cell = model->index(index.row(), column);
            const QRect captionRect(lineRect.left(), lineRect.top(), captionWidth - kPadding, line);
            const QRect valueRect(
                lineRect.left() + captionWidth, lineRect.top(), lineRect.width() - captionWidth, line);
            painter->setPen(palette.color(QPalette::PlaceholderText));
            const QString caption = model->Columns()[static_cast<size_t>(column)].ListCaption();
            painter->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(caption, Qt::ElideRight, captionRect.width()));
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
    void PaintValue(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell,
        const QRect& rect) const
    {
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
            textRect.setLeft(rect.left() + rect.height() + 2);
        }
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(
                displayText(cell.data(), option.locale), Qt::ElideRight, textRect.width()));
    }

    TGridCardView* view_;
};

TGridCardView::TGridCardView(QWidget* parent)
    : QListView(parent)
{
    setItemDelegate(new TCardDelegate(this));
    setViewMode(QListView::ListMode);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setSpacing(6);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setMovement(QListView::Static);
    SetLayoutVertical(false);
}

void TGridCardView::SetDataSetModel(TDataSetModel* model)
{
    model_ = model;
    setModel(model);
}

void TGridCardView::SetCardColumns(std::vector<int> columns, int captionColumn)
{
    columns_ = std::move(columns);
    captionColumn_ = captionColumn;
    if (captionColumn >= 0)
        setModelColumn(captionColumn);
    else if (!columns_.empty())
        setModelColumn(columns_.front());
    scheduleDelayedItemsLayout();
}

void TGridCardView::SetLayoutVertical(bool vertical)
{
    setFlow(vertical ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(true);
}

void TGridCardView::SetCardWidth(int pixels)
{
    cardWidth_ = std::max(pixels, 40);
    scheduleDelayedItemsLayout();
}

QSize TGridCardView::CardSize() const
{
    const int line = fontMetrics().height() + 2;
    const int lines = static_cast<int>(columns_.size());
    const int title = captionColumn_ >= 0 ? line + kPadding : 0;
    return QSize(cardWidth_, title + lines * line + 2 * kPadding);
}
