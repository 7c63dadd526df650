// The panes below a record list, and the list's answers to the record editors' navigation.
#include "DataGrid.h"
#include "DataSetModel.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "details/InfoAllFieldsFram.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "records/InfoObjectBase.h"
#include "records/ViewSetting.h"

#include <QPalette>
#include <QScopeGuard>
#include <QSplitter>

#include <cmath>

namespace
{

// To the nearest integer, halves to the even one.
int RoundedShare(int total, double percent)
{
    // lrint follows the floating-point rounding mode, to nearest even by default: 50 percent of 5
    // is 2.5 and gives 2, 50 percent of 7 is 3.5 and gives 4.
    return static_cast<int>(std::lrint(total * percent / 100.0));
}

} // namespace

void TInfoViewBaseForm::LayoutPanes()
{
    // Without a view setting there are no percentages to lay out by, so the setting is loaded and
    // applied instead; without a record class there is nothing to load either.
    if (!viewSetting_) {
        if (infoClass_ == nullptr)
            return;
        LoadViewSetting();
        ApplyViewSetting();
        return;
    }
    setUpdatesEnabled(false);
    // Painting resumes on each way out of the function, an exception included, so the steps in
    // between are not drawn one by one.
    const auto updates = qScopeGuard([this] { setUpdatesEnabled(true); });
    const TGeneralViewSetting& general = General();
    const bool any = general.ShowDetails || general.ShowComment;
    pnlDetailsComment->setVisible(any);
    if (any) {
        // The percentage is taken of the height without the handle, the same base
        // ReadPanesIntoSetting divides by. With a height of 405, a handle of 5 and 30 percent, the
        // lower area gets 120 and the list 280.
        const int total = spltrList->height() - spltrList->handleWidth();
        if (total > 0) {
            const int lower = RoundedShare(total, general.DetailsCommentHeightPercent);
            spltrList->setSizes({total - lower, lower});
        }
        const bool both = general.ShowDetails && general.ShowComment;
        pnlDetails->setVisible(general.ShowDetails);
        pnlComment->setVisible(general.ShowComment);
        if (!both) {
            // The one pane shown takes the whole width; the splitter keeps room for a hidden one.
            QWidget* shown = general.ShowDetails ? pnlDetails : pnlComment;
            // Sizes go by position in the splitter, and the details may stand at either place
            // after an earlier layout, so the position of the shown pane is looked up first.
            spltrDetails->setSizes(spltrDetails->indexOf(shown) == 0
                    ? QList<int> {pnlDetailsComment->width(), 0}
                    : QList<int> {0, pnlDetailsComment->width()});
        } else {
            // The details go left of the comment when asked, else right of it.
            spltrDetails->insertWidget(general.ShowDetailsAtLeft ? 0 : 1, pnlDetails);
            const int inner = pnlDetailsComment->width() - spltrDetails->handleWidth();
            if (inner > 0) {
                const int comment = RoundedShare(inner, general.CommentWidthPercent);
                // The percentage belongs to the comment on whichever side it stands: with 600 to
                // share and 25 percent, the sizes are 450 and 150 with the details at left, else
                // 150 and 450.
                spltrDetails->setSizes(general.ShowDetailsAtLeft ? QList<int> {inner - comment, comment}
                                                                 : QList<int> {comment, inner - comment});
            }
        }
    }
    // This comes after the sizing because it may hide both panes again. The area around them keeps
    // its place and its height, and turns gray while no record is selected.
    detailsAvailable_ = controller_->HasSelection();
    QPalette palette = pnlDetailsComment->palette();
    palette.setColor(QPalette::Window, detailsAvailable_ ? palette.color(QPalette::Base) : QColor(Qt::gray));
    pnlDetailsComment->setPalette(palette);
    if (!detailsAvailable_) {
        pnlDetails->hide();
        pnlComment->hide();
    }
}

// The inverse of LayoutPanes: it turns the sizes on screen back into percentages. The methods
// below call it before they change a flag, so that sizes dragged by the user survive the new
// layout.
void TInfoViewBaseForm::ReadPanesIntoSetting()
{
    if (!dataSet_ || !viewSetting_)
        return;
    TGeneralViewSetting& general = General();
    if (TInfoAllFieldsFrame* allFields = AllFieldsFrame(); allFields && general.AllowSetShowDetailsFieldRange)
        general.ShowDetailsFieldRange = static_cast<int>(allFields->GetFieldRange());
    // The widths give a ratio just while both panes are visible; otherwise the stored percentage
    // stays. A comment 150 wide out of 600 gives 25 percent.
    const int inner = pnlDetailsComment->width() - spltrDetails->handleWidth();
    if (pnlDetails->isVisible() && pnlComment->isVisible() && inner > 0)
        general.CommentWidthPercent = pnlComment->width() * 100.0 / inner;
    const int total = spltrList->height() - spltrList->handleWidth();
    if (pnlDetailsComment->isVisible() && total > 0)
        general.DetailsCommentHeightPercent = pnlDetailsComment->height() * 100.0 / total;
    // With no current record the null integer is stored, which replaces an ID remembered earlier.
    const TInfoObject* current = GetCurrentObject();
    general.LastSelectedRecordID = current ? current->GetID() : NullInteger;
}

void TInfoViewBaseForm::ToggleDetails()
{
    // The sizes must be read before the flag flips, while the panes still stand as the old flags
    // laid them out.
    ReadPanesIntoSetting();
    General().ShowDetails = !General().ShowDetails;
    LayoutPanes();
}

void TInfoViewBaseForm::ToggleComment()
{
    ReadPanesIntoSetting();
    // When this turns off the last pane shown, LayoutPanes hides the whole lower area.
    General().ShowComment = !General().ShowComment;
    LayoutPanes();
}

void TInfoViewBaseForm::SetDetailsAtLeft(bool value)
{
    ReadPanesIntoSetting();
    // The order of the panes changes on screen while both are shown; with one pane, LayoutPanes
    // leaves the splitter's order alone until both are shown again.
    General().ShowDetailsAtLeft = value;
    LayoutPanes();
}

// ---- IInfoRecordNavigator over the visible list: the grid's rows, or the tree's nodes from the top
// down while the tree shows; an editor steps from its record's row

QModelIndexList TInfoViewBaseForm::TreeRows() const
{
    // The walk goes depth first, a parent before its children, and reads the model, so children of
    // collapsed nodes count too. Roots A and C with B under A give rows A 0, B 1 and C 2.
    QModelIndexList rows;
    const TTreeListModel& model = *GetTreeList()->Model();
    const std::function<void(const QModelIndex&)> addChildren = [&](const QModelIndex& parent) {
        for (int i = 0; i < model.rowCount(parent); ++i) {
            // A copy: appending may move the list's elements under a reference to one of them.
            const QModelIndex child = model.index(i, 0, parent);
            rows.append(child);
            addChildren(child);
        }
    };
    addChildren({});
    return rows;
}

int TInfoViewBaseForm::FocusedRow() const
{
    if (GetGridViewType() != gvtTree)
        return grdList->Model()->CurrentRow();
    const QModelIndex current = GetTreeList()->currentIndex();
    // The list holds indexes of column 0, and indexes of different columns are not equal, so the
    // current one is moved to column 0 first. No current node gives -1.
    return TreeRows().indexOf(current.siblingAtColumn(0));
}

int TInfoViewBaseForm::VisibleRowCount() const
{
    // The zero also guards CanGoFirst and CanGoLast, which then never reach RowToStepFrom, where a
    // data set is required.
    if (!dataSet_)
        return 0;
    return GetGridViewType() == gvtTree ? int(TreeRows().size()) : grdList->Model()->rowCount();
}

// Finds the row of the record with this ID in the order shown, else falls back to the focused row.
// The caller makes sure that there is a data set.
int TInfoViewBaseForm::RowToStepFrom(int id) const
{
    const TDataSet& rows = dataSet_->DataSet();
    const int idColumn = rows.FieldByName(infoClass_->GetIDFieldName())->Index();
    const auto holdsRecord = [&](int dataSetRow) {
        const QVariant value = rows.ValueAt(dataSetRow, idColumn);
        // A null ID would convert to 0, so it is ruled out before the comparison.
        return !value.isNull() && value.toInt() == id;
    };
    if (GetGridViewType() == gvtTree) {
        const QModelIndexList nodes = TreeRows();
        const TTreeListModel& model = *GetTreeList()->Model();
        for (int row = 0; row < nodes.size(); ++row)
            if (holdsRecord(model.DataSetRowOf(nodes[row])))
                return row;
        return nodes.indexOf(GetTreeList()->currentIndex().siblingAtColumn(0));
    }
    // Mostly the editor's record is the focused one.
    const int focused = FocusedRow();
    // This spares the scan of all rows below.
    if (focused >= 0 && holdsRecord(focused))
        return focused;
    for (int row = 0; row < VisibleRowCount(); ++row)
        if (holdsRecord(row))
            return row;
    // The record is not listed, so steps start from the focus. If that is -1, the next row is 0
    // and there is no prior one.
    return focused;
}

// Moves the focus although it is const, then reads the ID from the record that has become current.
// A row out of range gives the null integer.
int TInfoViewBaseForm::FocusRow(int row) const
{
    if (GetGridViewType() == gvtTree) {
        const QModelIndexList rows = TreeRows();
        if (row < 0 || row >= rows.size())
            return NullInteger;
        GetTreeList()->setCurrentIndex(rows[row]);
    } else if (!grdList->Model()->MoveCursorTo(row)) {
        return NullInteger;
    }
    const TInfoObject* current = GetCurrentObject();
    return current ? current->GetID() : NullInteger;
}

bool TInfoViewBaseForm::CanGoFirst(int id) const
{
    // With 5 rows and the record in row 3 this is true, in row 0 false. A record not listed, with
    // no row focused, yields -1, and the first row can still be reached.
    return VisibleRowCount() > 0 && RowToStepFrom(id) != 0;
}

bool TInfoViewBaseForm::CanGoLast(int id) const
{
    return VisibleRowCount() > 0 && RowToStepFrom(id) != VisibleRowCount() - 1;
}

bool TInfoViewBaseForm::CanGoNext(int id) const
{
    // In an empty list the last row counts as -1, so a step from -1 is refused as well.
    return dataSet_ && RowToStepFrom(id) < VisibleRowCount() - 1;
}

bool TInfoViewBaseForm::CanGoPrior(int id) const
{
    return dataSet_ && RowToStepFrom(id) > 0;
}

int TInfoViewBaseForm::GetFirstID(int) const
{
    return dataSet_ ? FocusRow(0) : NullInteger;
}

int TInfoViewBaseForm::GetLastID(int) const
{
    // In an empty list this asks for row -1, which a tree answers with the null integer.
    return dataSet_ ? FocusRow(VisibleRowCount() - 1) : NullInteger;
}

int TInfoViewBaseForm::GetNextID(int id) const
{
    // From a record in row 2 the focus goes to row 3. Past the last row of a tree the focus stays
    // and the null integer comes back.
    return dataSet_ ? FocusRow(RowToStepFrom(id) + 1) : NullInteger;
}

int TInfoViewBaseForm::GetPriorID(int id) const
{
    return dataSet_ ? FocusRow(RowToStepFrom(id) - 1) : NullInteger;
}
