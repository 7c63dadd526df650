#pragma once

#include "DateTime.h"
#include "forms/qrEventManager.h"

#include <QFlags>
#include <QFrame>

class IqrCalendarStore;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// The empty date of the date edits (not the program's null date).
inline constexpr TDateTime EmptyDateEditDate = -700000.0;

enum class TqrDateButton { dbClear = 1, dbToday = 2 };
Q_DECLARE_FLAGS(TqrDateButtons, TqrDateButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TqrDateButtons)

// The drop-down of the date edit for calendars other than the main one: a year, month and day list of
// that calendar and the Gregorian day they compose. Its buttons take the date editor's texts of the
// library's message table; the language file names its caption by component name.
class TqrDateEditPopupControl : public QFrame
{
    Q_OBJECT

public:
    explicit TqrDateEditPopupControl(QWidget* parent = nullptr);

    // Runs each time the drop-down opens. The store must exist and know the calendar (assertion failure
    // otherwise). The date is clamped into minDate..maxDate (a minimum above the maximum leaves that one
    // day) and then into the calendar's own range.
    void InitPopup(
        int calendarID, TqrDateButtons buttons, TDateTime date, TDateTime minDate, TDateTime maxDate);
    // The selected year, month and day as a date, not yet clamped.
    TDateTime ComposedDate() const;

signals:
    // Today, Clear (EmptyDateEditDate) or OK (the composed date clamped to the popup's range).
    void DatePicked(TDateTime date);

private:
    const IqrCalendarStore& Store() const;
    // The texts of the language in use, taken each time the drop-down opens.
    void ApplyTexts();
    int SelectedYear() const;
    int SelectedMonthCode() const;
    void LayOut(bool yearMonthDay);
    void SelectYear(int year);
    void FillMonths(int keepMonthCode);
    void FillDays(int keepDay);
    void YearChanged();
    void MonthChanged();
    void StepYear(int step);
    void ShowComposedDate();
    void PickComposedDate();

    int calendarID_ = 0;
    TDateTime minDate_ = 0;
    TDateTime maxDate_ = 0;
    QLabel* calendarName_;
    QComboBox* years_;
    QToolButton* yearUp_;
    QToolButton* yearDown_;
    QComboBox* months_;
    QComboBox* days_;
    QLabel* gregorianCaption_;
    QLabel* gregorianDate_;
    QPushButton* today_;
    QPushButton* clear_;
    QPushButton* ok_;
    TOnChangedEventManager listEvents_;
};
