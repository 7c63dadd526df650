#pragma once

#include "SchedulerView.h"

#include <QScrollBar>

// The time grid: the shown days side by side on a horizontal time scale (the working hours only or the
// whole day), each event a bar from its start to its finish, overlapping events on separate lines.
class TimeGridView : public SchedulerView
{
    Q_OBJECT

public:
    explicit TimeGridView(Scheduler& owner);

    SchedulerHitInfo HitTest(const QPoint& pos) const override;
    QList<QRect> EventRects(const SchedulerEvent* event) const override;
    void RevealSelection() override;

protected:
    void Layout() override;
    void PaintView(QPainter& painter) override;
    bool MoveSelection(int key, bool extend) override;

private:
    int FirstMinute() const;
    int LastMinute() const;
    // Position on the scale of a moment, and the moment at an x position.
    int XOf(SchedulerMinutes minutes) const;
    SchedulerMinutes MinutesAt(int x, QDate* date) const;

    QScrollBar* scrollBar_;
    int contentWidth_ = 1;
    int dayCaptionHeight_ = 0;
    int hourCaptionHeight_ = 0;
    int lineHeight_ = 0;
    std::vector<EventPiece> pieces_;
};
