#pragma once

#include <QTreeWidget>

// The list of the Today page's event and task frames: read-only, without header, lines or focus
// frame, always in the window colours. The row under the mouse is the only selected row and shows
// its text underlined with the hand cursor; leaving the list clears both. A plain left click on a
// record row asks for it to open (on the check column, for its tick); a double click on no row asks
// for a new record.
class TTodayListView : public QTreeWidget
{
    Q_OBJECT

public:
    // The record's ID, on every column of a record row.
    static constexpr int IDRole = Qt::UserRole;

    explicit TTodayListView(QWidget* parent = nullptr);

    // The column whose cells hold a tick box (the default cursor shows over it); -1 for none.
    void SetCheckColumn(int column) { checkColumn_ = column; }
    // A row that cannot be selected or opened (a group heading): bold and underlined.
    static void MakeHeading(QTreeWidgetItem& item);
    static bool IsRecordRow(const QTreeWidgetItem* item);
    // The record's ID of the selected (hovered) row; the null integer without one.
    int SelectedID() const;
    // Makes the column as wide as the widest text its record rows show, each distinct text measured once:
    // the rows of a busy week repeat few texts, and measuring every row takes the longer the more rows
    // there are.
    void FitColumnToTexts(int column);

signals:
    void RecordClicked(QTreeWidgetItem* item);
    void CheckClicked(QTreeWidgetItem* item);
    void EmptyAreaDoubleClicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The record row under the point, not over its expand button; nullptr elsewhere.
    QTreeWidgetItem* RecordRowAt(const QPoint& pos, int* column = nullptr) const;
    void HoverAt(const QPoint& pos);

    int checkColumn_ = -1;
};
