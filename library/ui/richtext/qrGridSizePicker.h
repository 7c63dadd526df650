#pragma once

#include <QWidget>

// A drop-down grid of cells in which the user sweeps out a table size (rows x columns) with the mouse or
// the arrow keys. It opens at MinRows x MinCols, grows up to MaxRows x MaxCols as the pointer or the keys
// go beyond it, and reports the size it closes with through LayoutChanged; Escape, a click outside it or a
// release without a selection closes it without a size.
class TqrGridSizePicker : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int MinRows READ MinRows WRITE SetMinRows)
    Q_PROPERTY(int MinCols READ MinCols WRITE SetMinCols)
    Q_PROPERTY(int MaxRows READ MaxRows WRITE SetMaxRows)
    Q_PROPERTY(int MaxCols READ MaxCols WRITE SetMaxCols)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)

public:
    static constexpr int CellPitch = 25;
    static constexpr int StatusHeight = 19;

    // The owner gives the font and the window the picker belongs to; it must not be null.
    explicit TqrGridSizePicker(QWidget* owner);

    int MinRows() const { return minRows_; }
    void SetMinRows(int value) { minRows_ = value; }
    int MinCols() const { return minCols_; }
    void SetMinCols(int value) { minCols_ = value; }
    int MaxRows() const { return maxRows_; }
    void SetMaxRows(int value) { maxRows_ = value; }
    int MaxCols() const { return maxCols_; }
    void SetMaxCols(int value) { maxCols_ = value; }
    // Rows and columns shown, clamped to MinRows..MaxRows and MinCols..MaxCols; the picker resizes to them.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int value);
    int ColCount() const { return colCount_; }
    void SetColCount(int value);

    // The selection swept out so far; 0 x 0 is none.
    int SelectedRows() const { return selectedRows_; }
    int SelectedCols() const { return selectedCols_; }
    // The text of the status strip under the cells.
    QString StatusText() const;

    // Shows the picker with its top-left corner at the point, in screen coordinates.
    void Popup(const QPoint& topLeft);

signals:
    // The picker closed with a selection of rows x columns.
    void LayoutChanged(int rows, int cols);
    // The picker closed, with or without a selection.
    void OnHide();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Resize();
    void Select(int rows, int cols);
    QRect CellRect(int row, int col) const;
    QRect SelectionRect(int rows, int cols) const;
    QRect StatusRect() const;

    int minRows_ = 4;
    int minCols_ = 5;
    int maxRows_ = 36;
    int maxCols_ = 36;
    int rowCount_ = 4;
    int colCount_ = 5;
    int selectedRows_ = 0;
    int selectedCols_ = 0;
    QPoint lastMouse_;
};
