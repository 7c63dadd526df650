/*
 * Adds a check box to the tree column by giving that column a delegate, and reports clicks on it.
 * The delegate asks NodeCheckState for what to draw, which reads the Boolean column found by
 * FindCheckColumn. A click changes no data here: it emits the node's key, and the box follows the
 * column's value.
 */
#include "controls/qrDBTreeList.h"

#include "TreeListModel.h"
#include "controls/qrCheckIndicatorDelegate.h"

#include <QMouseEvent>

#include <algorithm>

TqrDBTreeList::TqrDBTreeList(QWidget* parent)
    : TTreeList(parent)
{
    connect(Model(), &QAbstractItemModel::modelReset, this, [this] {
        // A column already found is kept over a reset; the search is repeated while there is none.
        if (checkColumn_ < 0)
            FindCheckColumn();
    });
    connect(this, &TTreeList::TreeColumnChanged, this, &TqrDBTreeList::PlaceCheckBox);
}

int TqrDBTreeList::TreeColumn() const
{
    // treePosition is -1 while the branches are in the default place, which counts as column 0
    // here.
    return std::max(treePosition(), 0);
}

void TqrDBTreeList::TakeCheckBoxOut()
{
    for (int column = 0; column < Model()->columnCount(); ++column)
        if (itemDelegateForColumn(column) == checkDelegate_)
            setItemDelegateForColumn(column, nullptr);
}

void TqrDBTreeList::PlaceCheckBox()
{
    // The check box goes with the branches, into whichever column shows them.
    if (!checkDelegate_)
        return;
    // The delegate may still sit in the column that showed the branches before, so it is taken out
    // there first.
    TakeCheckBoxOut();
    setItemDelegateForColumn(TreeColumn(), checkDelegate_);
}

void TqrDBTreeList::SetShowCheckBox(bool value)
{
    if (value == showCheckBox_)
        return;
    showCheckBox_ = value;
    if (value) {
        checkDelegate_ = new TqrCheckIndicatorDelegate(
            [this](const QModelIndex& index) { return NodeCheckState(index); }, this);
        PlaceCheckBox();
    } else {
        // The view lets go of the delegate before it goes.
        TakeCheckBoxOut();
        delete checkDelegate_;
        checkDelegate_ = nullptr;
    }
    viewport()->update();
}

void TqrDBTreeList::SetCheckBoxFieldName(const QString& value)
{
    checkBoxFieldName_ = value;
    FindCheckColumn();
    viewport()->update();
}

void TqrDBTreeList::FindCheckColumn()
{
    checkColumn_ = -1;
    // A tree named "tree" with the field "Done" looks for the column "treeDone", in any case. The
    // object name therefore has to be set before the search.
    const QString name = objectName() + checkBoxFieldName_;
    const TGridColumns& columns = Model()->Columns();
    for (size_t column = 0; column < columns.size(); ++column)
        if (columns[column].Name.compare(name, Qt::CaseInsensitive) == 0)
            checkColumn_ = static_cast<int>(column);
}

// No check column gives no state at all, while a NULL value in the column converts to false and
// shows unchecked.
std::optional<Qt::CheckState> TqrDBTreeList::NodeCheckState(const QModelIndex& index) const
{
    if (checkColumn_ < 0)
        return std::nullopt;
    const QVariant value = index.siblingAtColumn(checkColumn_).data(Qt::EditRole);
    return value.toBool() ? Qt::Checked : Qt::Unchecked;
}

void TqrDBTreeList::mousePressEvent(QMouseEvent* event)
{
    QVariant key;
    if (checkDelegate_ && event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        const QModelIndex index = indexAt(event->position().toPoint()).siblingAtColumn(TreeColumn());
        // The key is taken before the base class handles the press, because that may change the
        // tree and make the index stale. The signal follows afterwards, and a press outside the
        // box leaves the key null and emits nothing.
        if (index.isValid() && checkDelegate_->CheckRect(*this, index).contains(event->position().toPoint()))
            key = Model()->KeyOf(index);
    }
    TTreeList::mousePressEvent(event);
    if (!key.isNull())
        emit StateClick(key);
}

void TqrDBTreeList::leaveEvent(QEvent* event)
{
    TTreeList::leaveEvent(event);
    emit MouseLeave();
}
