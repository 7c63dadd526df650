#pragma once

#include "DateTime.h"
#include "controls/qrDateEditPopup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <climits>

class QHBoxLayout;

// A date edit that shows and picks a date in any calendar of the calendar store: in the main calendar a
// date editor with a month calendar, in any other calendar a read-only text with a drop-down of that
// calendar's years, months and days. Without a store, every calendar is the main one.
class TqrDateEditBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double MinDate READ MinDate WRITE SetMinDate)
    Q_PROPERTY(double MaxDate READ MaxDate WRITE SetMaxDate)
    Q_PROPERTY(bool AllowSelectCalendar READ AllowSelectCalendar WRITE SetAllowSelectCalendar)
    Q_PROPERTY(int CalendarListWidth READ CalendarListWidth WRITE SetCalendarListWidth)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    // The first and last day a date-time can hold (0100-01-01 and 9999-12-31).
    static constexpr TDateTime SmallestDate = -657434.0;
    static constexpr TDateTime LargestDate = 2958465.0;
    static constexpr int NullCalendarID = INT_MIN;

    explicit TqrDateEditBase(QWidget* parent = nullptr);

    TDateTime DateValue() const { return date_; }
    // Stores the date and tells DateChanged; the shown text of another calendar follows.
    void SetDateValue(TDateTime date);
    // Holds the empty date and shows it: the editor blank, the text of another calendar cleared.
    void ClearDate();
    bool IsDateEmpty() const { return date_ == EmptyDateEditDate; }

    int CalendarID() const { return calendarID_; }
    // SetCalendarID, then the calendar list shows it.
    void SetCalendar(int id);
    // An ID the store does not know, or any ID without a store, stands for the main calendar. The date
    // is clamped to the new range, CalendarChanged is told, and the editor of that calendar replaces
    // the other.
    void SetCalendarID(int id);

    TDateTime MinDate() const { return minDate_; }
    void SetMinDate(TDateTime date);
    TDateTime MaxDate() const { return maxDate_; }
    void SetMaxDate(TDateTime date);
    // MinDate and MaxDate narrowed to the calendar's own range (both inclusive).
    TDateTime EffectiveMinDate() const;
    TDateTime EffectiveMaxDate() const;

    bool AllowSelectCalendar() const { return allowSelectCalendar_; }
    // The calendar list shows only when more than one calendar is offered.
    void SetAllowSelectCalendar(bool value);
    int CalendarListWidth() const { return calendarListWidth_; }
    // The calendar list's width, widened to what its longest name needs.
    void SetCalendarListWidth(int width);
    TqrDateButtons DateButtons() const { return dateButtons_; }
    // The main calendar's editor shows its today and clear buttons by these; the drop-down by its own.
    void SetDateButtons(TqrDateButtons buttons);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);

    // The children, for their owners' layouts and tests; null when the current calendar has none.
    QComboBox* CalendarCombo() const { return calendarCombo_; }
    QDateEdit* DateEditor() const { return dateEditor_; }
    QToolButton* TodayButton() const { return todayButton_; }
    QToolButton* ClearButton() const { return clearButton_; }
    QLineEdit* PopupEdit() const { return popupEdit_; }
    TqrDateEditPopupControl* Popup() const { return popup_; }
    // Opens the drop-down of another calendar's editor (Alt+Down or F4 in it).
    void ShowPopup();

signals:
    void DateChanged();
    void CalendarChanged();

protected:
    virtual void UpdateDateEditor(TDateTime date);
    virtual void UpdateCalendarCombo();
    // True when a range or calendar change moves the date into the new range.
    virtual bool ClampsDateToRange() const { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsMainCalendar(int id) const;
    void FitCalendarCombo();
    void ApplyRange();
    void MakeDateEditor();
    QToolButton* MakeDateButton(const char* name, const QString& text);
    void ShowDateButtons();
    void MakePopupEdit();
    void ShowPopupText();
    void DateEditorChanged();
    void CalendarComboChanged();
    void PopupDatePicked(TDateTime date);
    void PickDate(TDateTime date);

    TDateTime date_;
    int calendarID_ = NullCalendarID;
    TDateTime minDate_ = SmallestDate;
    TDateTime maxDate_ = LargestDate;
    bool allowSelectCalendar_ = false;
    int calendarListWidth_ = 60;
    TqrDateButtons dateButtons_ = TqrDateButton::dbClear | TqrDateButton::dbToday;
    bool readOnly_ = false;
    QHBoxLayout* layout_;
    QPointer<QComboBox> calendarCombo_;
    QPointer<QWidget> datePart_;
    QPointer<QDateEdit> dateEditor_;
    QPointer<QToolButton> todayButton_;
    QPointer<QToolButton> clearButton_;
    QPointer<QLineEdit> popupEdit_;
    QPointer<QToolButton> dropDownButton_;
    QPointer<QWidget> popupPart_;
    QPointer<TqrDateEditPopupControl> popup_;
};

// The date edit with a Date property.
class TqrDateEdit : public TqrDateEditBase
{
    Q_OBJECT
    Q_PROPERTY(double Date READ Date WRITE SetDate)

public:
    using TqrDateEditBase::TqrDateEditBase;

    TDateTime Date() const { return DateValue(); }
    void SetDate(TDateTime date);
};

class TDataSource;
class TqrFieldDataLink;

// The date edit bound to a date field and a calendar field of a data source: a field change shows the
// date (NULL as the empty date) or switches the calendar (NULL as the main one); a date or calendar the user
// picks is written to its field (NULL for the empty date), putting the data set into edit state. A date
// field that cannot be modified disables the control.
class TqrDBDateEdit : public TqrDateEditBase
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)
    Q_PROPERTY(QObject* CalendarBinding READ CalendarBinding)

public:
    explicit TqrDBDateEdit(QWidget* parent = nullptr);

    // The binding of the date field; the data checker finds the control through it.
    TqrFieldDataLink* DataBinding() const { return dateLink_; }
    TqrFieldDataLink* CalendarBinding() const { return calendarLink_; }
    void SetDataSourceOfDate(TDataSource* source, const QString& fieldName);
    void SetDataSourceOfCalendar(TDataSource* source, const QString& fieldName);

protected:
    void UpdateDateEditor(TDateTime date) override;
    void UpdateCalendarCombo() override;
    // The date is the record's: a range or calendar change never moves it.
    bool ClampsDateToRange() const override { return false; }

private:
    void DateFieldChanged();
    void CalendarFieldChanged();

    TqrFieldDataLink* dateLink_;
    TqrFieldDataLink* calendarLink_;
    bool reading_ = false;
};
