#pragma once

#include "OptionsNotificationMgr.h"
#include "main/WorkPageNavigatorFrm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class QWidget;
class ICalendarViewAction;

// Which page a calendar navigator serves: the Today panel's or the Calendar panel's.
enum class TCalendarNavigatorMode : int { Today = 1, Calendar = 2 };

// The inner part of the calendar and Today panels: links that create items on the page, and the
// options of the page: in the calendar the one of its current view kind (work time only, compress
// weekend or all-day events only), in Today the days shown and the tasks listed.
class TCalendarNavigatorFrame : public TqrBaseFrame
{
    Q_OBJECT

public:
    TCalendarNavigatorFrame(TCalendarNavigatorMode mode, IWorkPageNavigator& outer, QWidget* owner = nullptr);
    ~TCalendarNavigatorFrame() override;

    // Shown with a blank before it in the caption bar.
    void SetCaption(const QString& text);

    QAction* actNewEvent;
    QAction* actNewWholeDayEvent;
    QAction* actNewRecurrenceEvent;
    QAction* actNewTask;
    QAction* actNewDiary;
    QLabel* pnlActionSepBar;
    QWidget* pnlOptionsSepBar;
    QWidget* pnlCalendarOptions;
    QCheckBox* cbWorkTimeOnly;
    QCheckBox* cbCompressWeekEnd;
    QCheckBox* cbAllDayEventsOnly;
    QWidget* pnlTodayOptions;
    QComboBox* cbShowDaysInToday;
    QCheckBox* cbShowNoEndTimeTask;
    QCheckBox* cbHideCompletedTask;

private:
    void CreateTodayOptions();
    void OptionsChanged(TOptionsChangedFlags flags);
    void UpdateCalendarOptions();
    void UpdateTodayOptions();
    void OptionClicked();
    void TodayOptionChanged();
    void UpdateLinks();
    // The page's new-item operations; nullptr when a page without them is shown.
    ICalendarViewAction* ViewAction() const;

    TCalendarNavigatorMode mode_;
    IWorkPageNavigator& outer_;
};

// The navigator of the calendar and Today panels: shows its mode's page, hosts the inner frame and
// the link that opens the options of the page shown.
class TCalendarsNavigatorFrame : public TWorkPageNavigatorFrame
{
    Q_OBJECT

public:
    // Posted to itself when the current page refused to be left: its message is shown.
    static constexpr int kReselectMessage = 3999;
    // The Options dialog's pages of the two pages' settings.
    static constexpr int kTodayOptionsPage = 2;
    static constexpr int kCalendarOptionsPage = 3;

    explicit TCalendarsNavigatorFrame(
        TCalendarNavigatorMode mode = TCalendarNavigatorMode::Calendar, QWidget* owner = nullptr);

    void Activate() override;
    // Today (when a Today page is registered) or the calendar; another kind is an assertion failure.
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;

    TCalendarNavigatorFrame* Inner() const { return inner_; }
    QToolButton* CustomizeCurrentViewLink() const { return lblCustomizeCurrView; }

protected:
    bool event(QEvent* event) override;

private:
    void CustomizeCurrentView();

    TCalendarNavigatorFrame* inner_;
    QToolButton* lblCustomizeCurrView;
    // The page shown, wpkToday or wpkCalendar.
    TWorkPageKind current_;
    QString leaveRefusedMessage_;
};

// Makes the calendar panel get its navigator.
void RegisterCalendarNavigators();
// The Today page's module hands its page class over as it starts: the Today panel then gets its
// navigator, which shows that page.
void RegisterTodayNavigator(TWorkPageClass todayPage);
