#pragma once

#include "SchedulerView.h"

// The week and month views: a cell per day with a caption strip and the events as lines; an event of
// several days runs across the cells of one row. The week puts its days in two columns, the weekend in
// one cell; the month shows whole weeks, with Saturday and Sunday sharing a column when compressed.
class DayCellsView : public SchedulerView
{
    Q_OBJECT

public:
    enum class Mode { Week, Month };

    explicit DayCellsView(Scheduler& owner);
    void SetMode(Mode mode);
    Mode CurrentMode() const { return mode_; }

    SchedulerHitInfo HitTest(const QPoint& pos) const override;
    QList<QRect> EventRects(const SchedulerEvent* event) const override;
    // The cell of a shown day; empty when the day is not shown.
    QRect CellRect(const QDate& date) const;

protected:
    void Layout() override;
    void PaintView(QPainter& painter) override;
    bool MoveSelection(int key, bool extend) override;

private:
    struct Cell {
        QDate date;
        QRect rect;
        QRect caption;
    };
    void LayoutCells();
    void LayoutEvents();
    const Cell* CellAt(const QPoint& pos) const;
    bool WeekendCompressed() const;
    void PaintCell(QPainter& painter, const Cell& cell, const QDate& today) const;

    Mode mode_ = Mode::Month;
    int weekdayHeaderHeight_ = 0;
    std::vector<Cell> cells_;
    std::vector<EventPiece> pieces_;
    std::vector<QDate> moreDays_;
};
