/*
 * Takes each cell's check box from a rule that is asked anew whenever the cell's style option is
 * built. CheckRect builds its option through the same initStyleOption, so both follow one answer.
 */
#include "controls/qrCheckIndicatorDelegate.h"

#include <QAbstractItemView>

TqrCheckIndicatorDelegate::TqrCheckIndicatorDelegate(TCheckRule rule, QObject* parent)
    : TGridItemDelegate(parent)
    , rule_(std::move(rule))
{
}

void TqrCheckIndicatorDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class goes first because it fills in the model's check state and picture, which the
    // rule's answer then overrides.
    TGridItemDelegate::initStyleOption(option, index);
    const std::optional<Qt::CheckState> state = rule_(index);
    if (!state) {
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        return;
    }
    // The check box stands in for the node's picture.
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->features &= ~QStyleOptionViewItem::HasDecoration;
    option->icon = QIcon();
    option->checkState = *state;
}

bool TqrCheckIndicatorDelegate::editorEvent(
    QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    // Leaving out the base class keeps clicks from toggling the model; false reports the event as
    // not handled.
    return false;
}

QRect TqrCheckIndicatorDelegate::CheckRect(const QAbstractItemView& view, const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(index);
    initStyleOption(&option, index);
    if (!(option.features & QStyleOptionViewItem::HasCheckIndicator))
        return {};
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
}
