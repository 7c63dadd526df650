#pragma once

#include "OptionsNotificationMgr.h"
#include "main/WorkPageNavigatorFrm.h"

class QAction;
class QCheckBox;
class QLabel;
class QWidget;
class ICalendarViewAction;

// The inner part of the calendar panel: links that create items on the calendar page, and the option
// of the page's current view kind (work time only, compress weekend or all-day events only).
class TCalendarNavigatorFrame : public TqrBaseFrame
{
    Q_OBJECT

public:
    TCalendarNavigatorFrame(IWorkPageNavigator& outer, QWidget* owner = nullptr);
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

private:
    void OptionsChanged(TOptionsChangedFlags flags);
    void UpdateCalendarOptions();
    void OptionClicked();
    void UpdateLinks();
    // The calendar page's new-item operations; nullptr when another page is shown.
    ICalendarViewAction* ViewAction() const;

    IWorkPageNavigator& outer_;
};

// The navigator of the calendar panel: shows the calendar page and hosts the inner frame.
class TCalendarsNavigatorFrame : public TWorkPageNavigatorFrame
{
    Q_OBJECT

public:
    // Posted to itself when the current page refused to be left: its message is shown.
    static constexpr int kReselectMessage = 3999;

    explicit TCalendarsNavigatorFrame(QWidget* owner = nullptr);

    void Activate() override;
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;

    TCalendarNavigatorFrame* Inner() const { return inner_; }

protected:
    bool event(QEvent* event) override;

private:
    TCalendarNavigatorFrame* inner_;
    QString leaveRefusedMessage_;
};

// Makes the calendar panel get its navigator.
void RegisterCalendarNavigators();
