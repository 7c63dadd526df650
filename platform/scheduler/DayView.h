#pragma once

#include "SchedulerView.h"

#include <QScrollBar>

// The day view: one column per shown day, the time ruler, time slots of the chosen scale (the working
// hours only or the whole day) and the all-day area above them. Overlapping events share the column.
class DayView : public SchedulerView
{
    Q_OBJECT

public:
    explicit DayView(Scheduler& owner);

    SchedulerHitInfo HitTest(const QPoint& pos) const override;
    QList<QRect> EventRects(const SchedulerEvent* event) const override;
    void RevealSelection() override;

    // Minutes of the day from which and up to which slots are shown.
    int FirstMinute() const;
    int LastMinute() const;

protected:
    void Layout() override;
    void PaintView(QPainter& painter) override;
    bool MoveSelection(int key, bool extend) override;
    Qt::CursorShape EdgeCursor(const SchedulerHitInfo& hit) const override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int DayIndexAt(int x) const;
    QRect ColumnRect(int dayIndex) const;
    int YOfMinute(int minuteOfDay) const;
    int SlotAt(int y) const;
    bool IsAllDayPlace(const ShownEvent& shown) const;
    void PaintSlots(QPainter& painter) const;
    void PaintRuler(QPainter& painter) const;
    void PaintHeaders(QPainter& painter) const;

    QScrollBar* scrollBar_;
    int rulerWidth_ = 0;
    int headerHeight_ = 0;
    int allDayTop_ = 0;
    int allDayHeight_ = 0;
    int lineHeight_ = 0;
    int slotsTop_ = 0;
    int slotHeight_ = 0;
    int slotCount_ = 0;
    int columnsLeft_ = 0;
    int columnsRight_ = 0;
    std::vector<EventPiece> allDayPieces_;
    std::vector<EventPiece> timedPieces_;
    std::vector<QDate> moreDays_;
};
