#pragma once

#include "SchedulerTime.h"

#include <QDate>
#include <QList>
#include <QWidget>

// Month calendars side by side and in rows, with week numbers, today marked and a selection of days.
// A click selects a day, a drag a range, a click on a week number the week; arrow keys move the day.
class DateNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit DateNavigator(QWidget* parent = nullptr);

    void SetFirstDayOfWeek(int day); // 1 Monday .. 7 Sunday
    int FirstDayOfWeek() const { return firstDayOfWeek_; }
    void SetFirstWeekOfYear(FirstWeekOfYear rule);
    FirstWeekOfYear FirstWeekOfYearRule() const { return firstWeekOfYear_; }
    void SetRowCount(int rows);
    int RowCount() const { return rows_; }
    int ColumnCount() const;

    // Selects first..last (inclusive) and brings it into sight; announced by SelectionChanged only.
    void SetSelection(const QDate& first, const QDate& last);
    QDate FirstSelectedDate() const { return selectionFirst_; }
    QDate LastSelectedDate() const { return selectionLast_; }
    QList<QDate> SelectedDays() const;

    // The months shown: the first day of the first month and the last day of the last.
    QDate PeriodStart() const { return firstMonth_; }
    QDate PeriodFinish() const;
    // Shows the months from the one holding date on.
    void SetFirstMonth(const QDate& date);

    // The day under a point, invalid when none; the week-number column answers the week's first day.
    QDate DateAt(const QPoint& pos, bool* weekNumber = nullptr) const;
    QRect DayRect(const QDate& date) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Any change of the selected days, by the user or by the program.
    void SelectionChanged(const QDate& first, const QDate& last);
    // The user chose days: the scheduler shows them.
    void UserSelected(const QDate& first, const QDate& last);
    void PeriodChanged(const QDate& first, const QDate& last);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize MonthSize() const;
    QRect MonthRect(int index) const;
    QRect ArrowRect(bool forward) const;
    int CellWidth() const;
    int CellHeight() const;
    QDate MonthGridStart(const QDate& month) const;
    void ScrollMonths(int months);
    void UserSelect(const QDate& first, const QDate& last);
    void PaintMonth(QPainter& painter, int index) const;

    int firstDayOfWeek_ = 1;
    FirstWeekOfYear firstWeekOfYear_ = FirstWeekOfYear::Jan1;
    int rows_ = 2;
    QDate firstMonth_;
    QDate selectionFirst_;
    QDate selectionLast_;
    QDate dragAnchor_;
    bool dragging_ = false;
};
