#pragma once

#include "SchedulerView.h"

// The year view: a row per month with its days aligned by weekday; days with events carry a bar that
// opens the day (the mark of more events than fit). It can count all-day events only.
class YearView : public SchedulerView
{
    Q_OBJECT

public:
    explicit YearView(Scheduler& owner);

    SchedulerHitInfo HitTest(const QPoint& pos) const override;
    // The bars of the days that show the event.
    QList<QRect> EventRects(const SchedulerEvent* event) const override;
    QRect DayRect(const QDate& date) const;

protected:
    void Layout() override;
    void PaintView(QPainter& painter) override;
    bool MoveSelection(int key, bool extend) override;

private:
    struct Mark {
        QDate date;
        QRect bar;
        std::vector<SchedulerEvent*> events;
    };

    int Year() const;
    int ColumnOf(const QDate& date) const;
    QRect BarOf(const QRect& day) const;

    int monthColumnWidth_ = 0;
    int headerHeight_ = 0;
    std::vector<Mark> marks_;
};
