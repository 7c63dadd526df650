/*
 * Edits the order and visibility of a grid's columns through two parallel lists: a hidden one with
 * the columns that are not fixed, and a shown one filtered by view type. Items in both carry the
 * same column pointer, by which a check or move in the shown list finds its counterpart in the
 * hidden one. A change of view type refills the shown list from the hidden one, so edits survive
 * it. The setting is not written until SaveTo walks the hidden list, and the column objects must
 * live as long as the items that point to them.
 */
#include "customize/qrCustomizeGridColumnsFram.h"

#include "Exception.h"
#include "GridColumn.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "lists/GridUtils.h"
#include "lists/GridViewCustomizer.h"
#include "qrMultiLang.h"
#include "records/GridViewSetting.h"

#include <QAction>
#include <QIcon>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr int kColumnInfoRole = Qt::UserRole;

// The cast back from void* is valid because NewColumnItem stores exactly a TGridColumnInfo pointer
// under this role. The item must not be null.
TGridColumnInfo* ColumnInfoOf(const QListWidgetItem* item)
{
    return static_cast<TGridColumnInfo*>(item->data(kColumnInfoRole).value<void*>());
}

// Passing the list to the constructor appends the item at the end and gives the list ownership.
// The later calls change an item already in the list, so they raise itemChanged unless the list's
// signals are blocked.
QListWidgetItem* NewColumnItem(
    QListWidget* list, const QString& caption, TGridColumnInfo* column, bool checked)
{
    auto* item = new QListWidgetItem(caption, list);
    item->setData(kColumnInfoRole, QVariant::fromValue(static_cast<void*>(column)));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Works for neighbouring rows only: the lower item is taken out and put back above the other. For
// rows 3 and 4, item 4 goes in at 3 and the old item 3 slides down to 4.
void ExchangeItems(QListWidget* list, int row, int otherRow)
{
    const int low = std::min(row, otherRow);
    QListWidgetItem* item = list->takeItem(low + 1);
    list->insertItem(low, item);
}

} // namespace

TCustomizeGridColumnsFrame::TCustomizeGridColumnsFrame(
    QWidget* owner, TGridViewSetting& setting, TGridViewCustomizer& customizer, TGridViewType gridViewType)
    : TqrBaseFrame(owner)
    , setting_(setting)
    , customizer_(customizer)
    , gridViewType_(gridViewType)
    , clbColumns(new QListWidget(this))
    , allColumns_(new QListWidget(this))
    , tbMain(new QToolBar(QStringLiteral("Toolbar"), this))
    , actMoveUp(new QAction(QIcon::fromTheme(QStringLiteral("go-up")), QStringLiteral("Move &Up"), this))
    , actMoveDown(
          new QAction(QIcon::fromTheme(QStringLiteral("go-down")), QStringLiteral("Move &Down"), this))
{
    setObjectName(QStringLiteral("CustomizeGridColumnsFrame"));
    clbColumns->setObjectName(QStringLiteral("clbColumns"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    actMoveUp->setObjectName(QStringLiteral("actMoveUp"));
    actMoveDown->setObjectName(QStringLiteral("actMoveDown"));
    // This list only stores data. It is in no layout, so it has to be hidden or it would appear on
    // top of the frame.
    allColumns_->hide();
    tbMain->setFloatable(false);
    tbMain->setMovable(false);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbMain->addAction(actMoveUp);
    tbMain->addAction(actMoveDown);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(tbMain);
    layout->addWidget(clbColumns, 1);
    connect(actMoveUp, &QAction::triggered, this, &TCustomizeGridColumnsFrame::MoveUp);
    connect(actMoveDown, &QAction::triggered, this, &TCustomizeGridColumnsFrame::MoveDown);
    connect(clbColumns, &QListWidget::itemChanged, this, &TCustomizeGridColumnsFrame::CheckChanged);
    connect(clbColumns, &QListWidget::currentRowChanged, this, &TCustomizeGridColumnsFrame::UpdateActions);
    // Comes last because loading fills both lists and refreshes the actions created above.
    LoadColumns();
}

void TCustomizeGridColumnsFrame::LoadColumns()
{
    allColumns_->clear();
    for (int i = 0; i < setting_.ColumnCount(); ++i) {
        TGridColumnInfo* column = setting_.Columns(i);
        // Fixed columns get no item, so the user can neither hide nor move them here.
        if (!column->Fixed)
            NewColumnItem(
                allColumns_, customizer_.GetColumnCaption(column->ColumnName), column, column->Visible);
    }
    RebuildShownColumns();
}

// A column is offered unless something rules it out: with another kind of customizer, or with no
// grid column of that name, there is nothing to filter by. Card views also drop a column that
// serves as the caption row, and view types other than card and tree offer everything.
bool TCustomizeGridColumnsFrame::IsOffered(const TGridColumnInfo& column) const
{
    const auto* gridCustomizer = dynamic_cast<const TcxGridViewCustomizer*>(&customizer_);
    if (gridCustomizer == nullptr)
        return true;
    const TGridColumn* item = gridCustomizer->FindColumn(column.ColumnName);
    if (item == nullptr)
        return true;
    if (gridViewType_ == gvtCard)
        return item->AvailableInCardView && !item->IsCaptionRowInCardView;
    if (gridViewType_ == gvtTree)
        return item->AvailableInTreeList;
    return true;
}

void TCustomizeGridColumnsFrame::RebuildShownColumns()
{
    {
        // Clearing and refilling would otherwise raise itemChanged and currentRowChanged for
        // half-built items, and so run CheckChanged and UpdateActions in the middle of the
        // rebuild.
        const QSignalBlocker blocker(clbColumns);
        clbColumns->clear();
        for (int i = 0; i < allColumns_->count(); ++i) {
            const QListWidgetItem* item = allColumns_->item(i);
            TGridColumnInfo* column = ColumnInfoOf(item);
            if (IsOffered(*column))
                NewColumnItem(clbColumns, item->text(), column, item->checkState() == Qt::Checked);
        }
    }
    // The blocked signals could not refresh the move actions, so it is done here by hand.
    UpdateActions();
}

void TCustomizeGridColumnsFrame::SetGridViewType(TGridViewType type)
{
    // Leaving early for the same type keeps the current row, which a rebuild would lose.
    if (type == gridViewType_)
        return;
    gridViewType_ = type;
    RebuildShownColumns();
}

// Compares column pointers and not captions, so two columns with equal captions are not confused.
// Returns null when the hidden list has no such column.
QListWidgetItem* TCustomizeGridColumnsFrame::AllColumnsItemOf(const QListWidgetItem* item) const
{
    const TGridColumnInfo* column = ColumnInfoOf(item);
    for (int i = 0; i < allColumns_->count(); ++i) {
        if (ColumnInfoOf(allColumns_->item(i)) == column)
            return allColumns_->item(i);
    }
    return nullptr;
}

// Carries a user's check over to the hidden list, from which SaveTo and later rebuilds read it.
// The hidden list's own signals are not connected, so this does not loop back.
void TCustomizeGridColumnsFrame::CheckChanged(QListWidgetItem* item)
{
    if (QListWidgetItem* all = AllColumnsItemOf(item))
        all->setCheckState(item->checkState());
}

bool TCustomizeGridColumnsFrame::CanMove(int offset) const
{
    const int row = clbColumns->currentRow();
    const int other = row + offset;
    // The row needs its own test: with no current row, -1 + 1 gives 0, which would pass as a valid
    // neighbour. At the other end, row 4 of 5 moving down gives 5 and is refused.
    if (row < 0 || other < 0 || other >= clbColumns->count())
        return false;
    // Even neighbours change places only when their captions belong to the same band.
    return TqrCxGridUtils::SameBandCaption(clbColumns->item(row)->text(), clbColumns->item(other)->text());
}

bool TCustomizeGridColumnsFrame::CanMoveUp() const
{
    return CanMove(-1);
}

bool TCustomizeGridColumnsFrame::CanMoveDown() const
{
    return CanMove(1);
}

void TCustomizeGridColumnsFrame::Move(int offset)
{
    if (!CanMove(offset))
        return;
    const int row = clbColumns->currentRow();
    const int other = row + offset;
    // The neighbours in the shown list may lie further apart in the hidden one, so their rows
    // there are looked up separately.
    const int allRow = allColumns_->row(AllColumnsItemOf(clbColumns->item(row)));
    const int allOther = allColumns_->row(AllColumnsItemOf(clbColumns->item(other)));
    {
        // Taking an item out can shift the current row, and the actions should not be refreshed
        // from that passing state.
        const QSignalBlocker blocker(clbColumns);
        ExchangeItems(clbColumns, row, other);
    }
    // The hidden list may hold columns between the two that this view type does not offer: the two
    // entries exchange places there as well.
    if (allRow >= 0 && allOther >= 0) {
        // The higher row is taken first so that the lower index stays valid, and the lower is
        // refilled first so that the higher one fits again. With A X B and rows 0 and 2, B and
        // then A come out, B goes in at 0 and A at 2, giving B X A.
        QListWidgetItem* first = allColumns_->takeItem(std::max(allRow, allOther));
        QListWidgetItem* second = allColumns_->takeItem(std::min(allRow, allOther));
        allColumns_->insertItem(std::min(allRow, allOther), first);
        allColumns_->insertItem(std::max(allRow, allOther), second);
    }
    // The current row follows the moved entry, so the same command can be repeated to move it
    // further.
    clbColumns->setCurrentRow(other);
    // Needed as well because setCurrentRow raises no signal when that row is already current.
    UpdateActions();
}

void TCustomizeGridColumnsFrame::MoveUp()
{
    Move(-1);
}

void TCustomizeGridColumnsFrame::MoveDown()
{
    Move(1);
}

void TCustomizeGridColumnsFrame::UpdateActions()
{
    actMoveUp->setEnabled(CanMoveUp());
    actMoveDown->setEnabled(CanMoveDown());
}

// Looks at the shown list only: a checked column that the current view type does not offer does
// not count, and an empty list fails too.
void TCustomizeGridColumnsFrame::Validate()
{
    for (int i = 0; i < clbColumns->count(); ++i) {
        if (clbColumns->item(i)->checkState() == Qt::Checked)
            return;
    }
    TMsgBoxUtils::ShowWarning(TqrRSStore::GetInstance()->GetNoVisibleGridColumn(), this);
    clbColumns->setFocus();
    // Abort leaves by exception, so the warning and the focus change have to come before it.
    Abort();
}

// Walks the hidden list, so columns the current view type does not offer keep their place and
// check as well.
void TCustomizeGridColumnsFrame::SaveTo(TGridViewSetting& setting) const
{
    for (int i = 0; i < allColumns_->count(); ++i) {
        const QListWidgetItem* item = allColumns_->item(i);
        const QString name = ColumnInfoOf(item)->ColumnName;
        // Looked up by name because the setting passed in need not be the one the items point
        // into. Names it does not have are skipped.
        if (TGridColumnInfo* column = setting.FindColumn(name)) {
            setting.MoveColumn(name, i);
            column->Visible = item->checkState() == Qt::Checked;
        }
    }
}
