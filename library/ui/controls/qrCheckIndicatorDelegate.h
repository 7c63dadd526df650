#pragma once

#include "GridItemDelegate.h"

#include <functional>
#include <optional>

// Draws each cell's check box from a rule of the view's owner instead of the model's check state;
// a cell the rule leaves empty shows none. Clicks never toggle anything: the owner decides. Its cells are
// edited as the grid's are.
class TqrCheckIndicatorDelegate : public TGridItemDelegate
{
    Q_OBJECT

public:
    using TCheckRule = std::function<std::optional<Qt::CheckState>(const QModelIndex&)>;

    TqrCheckIndicatorDelegate(TCheckRule rule, QObject* parent);

    // Where the check box of the index lies in the view, empty when it shows none.
    QRect CheckRect(const QAbstractItemView& view, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    TCheckRule rule_;
};
