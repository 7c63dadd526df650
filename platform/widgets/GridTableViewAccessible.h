#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>

#include <vector>

class TGridTableView;

// What assistive technology learns of a grid's table view: a table of the rows and the shown
// columns in display order, each cell with the text it shows, its place on the screen and its
// selection, focus and check state. Cells are made only when asked for.
class TGridTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TGridTableAccessible(TGridTableView* view);
    ~TGridTableAccessible() override;

    // Makes every table view answer with this interface; once per program.
    static void Install();
    // The child number of a cell, or -1 for a cell of a hidden column.
    static int ChildIndexOf(const TGridTableView* view, const QModelIndex& index);

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    // Rows are what the view selects; a column is never selected alone.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    TGridTableView* View() const;
    // Model columns in display order, hidden ones left out.
    static std::vector<int> ShownColumns(const TGridTableView* view);
    // Adds the whole row to the selection or takes it out; false for a row that does not exist.
    bool ChangeRowSelection(int row, QItemSelectionModel::SelectionFlag change);
    void DropCells();

    // The cells handed out, by child number; they follow their rows until the rows change.
    mutable QHash<int, QAccessible::Id> cells_;
};
