#pragma once

#include "DateTime.h"
#include "FileOptionKinds.h"
#include "OptionsNotificationMgr.h"
#include "SchedulerTypes.h"
#include "main/WorkPageBaseFrm.h"
#include "page/CalendarNewItems.h"
#include "page/CalendarViewIntf.h"
#include "qrDomainBase.h"

#include <QDate>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class Scheduler;
class SchedulerEvent;
class TEvent;
class TInfoObject;
class TKoCxSchedulerStorage;
class TCalendarTaskPaneFrame;
class TTaskViewDataSet;
class TAttachmentMenuManager;
class TLabelMenuManager;
class TPriorityMenuManager;

// The Calendar work page: the scheduler control over the events of the open data file in six view
// kinds, date navigation, a strip of date captions, and new, open, delete, drag, resize and in-place
// caption edit of events and occurrences. The control never changes its storage: the page refuses its
// edits and redoes them through the records, whose change notifications bring the storage up to date.
class TCalendarForm : public TWorkPageBaseForm, public ICalendarViewAction
{
    Q_OBJECT

public:
    explicit TCalendarForm(QWidget* owner = nullptr);
    ~TCalendarForm() override;

    // ICalendarViewAction: editors on new records preset from the selection.
    void NewEvent() override;
    void NewWholeDayEvent() override;
    void NewRecurrenceEvent() override;
    void NewTask() override;
    void NewDiary() override;

    // The main window's operations.
    void SetViewKind(TCalendarViewKind kind);
    TCalendarViewKind ViewKind() const { return viewKind_; }
    void GoToToday();
    void GoToDate(TDateTime date);
    TDateTime GetSelectionStart() const;
    void ShowGoToDateDialog();
    // Replaces the bridge (after holidays were imported): every shown month is read again.
    void ReloadStorage();
    // The first and last shown dates; the whole year in the year view.
    void GetVisibleDateRange(TDateTime& first, TDateTime& last) const;
    bool CanGoByDay() const;
    bool CanGoByWeek() const;
    bool CanGoByMonth() const;
    // Registering a listener twice is an assertion failure.
    void AddViewKindListener(ICalendarViewKindListener* listener);
    void RemoveViewKindListener(ICalendarViewKindListener* listener);

    // The task pane, made at the first show; nullptr before.
    TCalendarTaskPaneFrame* TaskPane() const { return taskPane_; }
    // Rebuilds the pane's filter; nothing before the pane is made.
    void RefreshTaskPane();
    // Shows or hides the pane as the file's ShowCalendarTaskPane says.
    void UpdateTaskPaneVisibility();
    bool TaskPaneHasFocus() const;
    // nullptr before the pane is made.
    TTaskViewDataSet* GetTaskPaneDataSet() const;

    // Work-page operations.
    void LanguageChanged() override;
    void SetCaption(const QString& text) override;
    bool IsCalendarPage() const override { return true; }
    void Reload() override;
    void FocusContent() override;

    // Shows a kind at a date; for the day-like kinds with a time span of Minutes from Time (a time of
    // day; the null date for none).
    void ShowView(TCalendarViewKind kind, qint64 minutes, TDateTime time, TDateTime date);

    // A scheduler event by the record it shows: what the page holds while it asks the user, as the
    // scheduler events may be let go of meanwhile (a day change loads other months).
    struct TEventKey {
        int ID;
        // The null date for a single event.
        TDateTime Scheduled;
        bool Occurrence;
    };

    // The opening and deleting of scheduler events.
    void OpenEvent(const TEventKey& event);
    void OpenSeries(const TEventKey& event);
    void OpenOccurrence(const TEventKey& event);
    void DeleteSelectedEvents();
    // Writes the scheduler event's caption (and for a single event its times) into its record.
    void SaveSchedulerEvent(const SchedulerEvent& event);

    Scheduler* schdlrMain;
    TKoCxSchedulerStorage& Bridge() const { return *bridge_; }

    QLabel* lblWeekYearMonthDayInfo;
    QLabel* lblWeekNumDayNumInfo;
    QLabel* lblGregorianDateRangeInfo;
    QLabel* lblSpareCalendarDateRangeInfo;

    QMenu* pmContent;
    QMenu* pmEvent;
    QMenu* pmTimeRuler;
    QMenu* siLabel;
    QMenu* siPriority;
    QMenu* siViewAttachment;

    QAction* actNewEvent;
    QAction* actNewWholeDayEvent;
    QAction* actNewRecurrenceEvent;
    QAction* actNewTask;
    QAction* actNewDiary;
    QAction* actToday;
    QAction* actGotoDate;
    QAction* actGotoThisDay;
    QAction* actEventOpen;
    QAction* actEventOpenSeries;
    QAction* actEventOpenThisOccurence;
    QAction* actEventDelete;
    QAction* actEventAttachFile;
    QAction* actEventAddLinkToFile;
    QAction* actEventContacts;
    QAction* actEventFolders;
    QAction* actEventCategories;
    QAction* actGotoPreviousDay;
    QAction* actGotoNextDay;
    QAction* actGotoPreviousWeek;
    QAction* actGotoNextWeek;
    QAction* actGotoPreviousMonth;
    QAction* actGotoNextMonth;
    QList<QAction*> timeScaleActions;

protected:
    // Message 2997 (the interface scheme changed) gives the control the new scheme's colours.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void ConnectScheduler();
    void MakeBridge();
    void ApplyCalendarOptions();
    // The XP schemes paint the control's headers and day borders in the scheme's colours; the others
    // keep the desktop's look with the day borders in the button shadow colour.
    void ApplyInterfaceScheme();
    void OptionsChanged(TOptionsChangedFlags flags);
    void SetViewKindValue(TCalendarViewKind kind);
    void SchedulerSelectionChanged();
    void SchedulerViewChanged(SchedulerViewKind kind);
    void UpdateDayCaptions();
    void UpdateDateRangeCaptions(TDateTime first, TDateTime last);
    void PlaceCaptionLabels();
    void UpdateNavigationActions();
    void UpdateEditorActions();
    void CreateTaskPane();
    void RefreshTaskPaneOfShownDates();
    void ContextMenuRequested(const SchedulerHitInfo& hit, const QPoint& globalPos);
    void PrepareEventMenu();
    void SetTimeScale(int minutes);
    void GoBy(int days, int months);
    // At midnight: today's marks move on, and so does the selection that was on the previous day.
    void DayChanged(QDate previous);

    void NewEventOfKind(TNewEventKind kind);
    TNewItemContext NewItemContext() const;
    TEventKey KeyOf(const SchedulerEvent& event) const;
    std::vector<TEventKey> SelectedKeys() const;
    void OpenSelected(void (TCalendarForm::*open)(const TEventKey&));
    bool HasOccurrenceSelected() const;
    // False when the record no longer exists.
    bool DeleteSchedulerEvent(const TEventKey& event, class TReloadEventParas& deletes);
    QString DisplayNameOf(int eventID) const;
    TInfoObject* GetMenuEvent();
    // Runs change on an editable copy of the first selected event's record and saves it when change
    // answers true; a failure is shown, naming the command.
    void ChangeMenuEvent(const QAction& command, const std::function<bool(TInfoObject&)>& change);

    // The control's hooks: each refuses the control's own change and redoes it through the record.
    void OpenRequested(SchedulerEvent* event);
    bool BeforeEditing(SchedulerEvent* event);
    void CaptionEdited(SchedulerEvent* event, const QString& caption);
    bool BeforeDragOrResize(SchedulerEvent* event);
    void Dragged(SchedulerEvent* event, const SchedulerProposal& proposal, const SchedulerHitInfo& drop);
    void Resized(SchedulerEvent* event, const SchedulerProposal& proposal);
    // Runs save, which writes the control's change of the event to its record; when the record refuses
    // it, the event goes back to what it showed before and the reason is shown.
    void SaveOrPutBack(SchedulerEvent& event, const std::function<void()>& save);
    bool MoreEvents(const QDate& date);
    QList<QPixmap> EventImages(const SchedulerEvent& event) const;

    std::unique_ptr<TKoCxSchedulerStorage> bridge_;
    QList<ICalendarViewKindListener*> listeners_;
    TCalendarViewKind viewKind_ = cvkMonth;
    TDomainPtr<TInfoObject> menuEvent_;
    TLabelMenuManager* labelMenu_ = nullptr;
    TPriorityMenuManager* priorityMenu_ = nullptr;
    TAttachmentMenuManager* attachmentMenu_ = nullptr;
    // Held by the scheduler's control box.
    TCalendarTaskPaneFrame* taskPane_ = nullptr;
    bool firstShowDone_ = false;
    bool savingInPlaceEdit_ = false;
    bool showingView_ = false;
    // The day texts' form of the spare calendar, as the calendar options last set it.
    int showLunarOption_ = 0;
};
