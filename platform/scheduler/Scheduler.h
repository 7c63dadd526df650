#pragma once

#include "SchedulerStorage.h"
#include "SchedulerTypes.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

class DateNavigator;
class QStackedWidget;
class QVBoxLayout;
class SchedulerView;

// The scheduler control: the active view of the events in its storage, the date navigator and the
// control box beside it. It reports what the user does through its hooks and never changes the storage.
class Scheduler : public QWidget
{
    Q_OBJECT

public:
    explicit Scheduler(QWidget* parent = nullptr);
    ~Scheduler() override;

    // The storage shown (not owned); nullptr shows no events.
    void SetStorage(SchedulerStorage* storage);
    SchedulerStorage* Storage() const { return storage_; }

    const SchedulerOptions& Options() const { return options_; }
    void SetOptions(const SchedulerOptions& options);
    SchedulerHooks& Hooks() { return hooks_; }
    const SchedulerHooks& Hooks() const { return hooks_; }

    // Shows a view at a date: the day, the work days or all days of its week, the weeks of its month,
    // its year, or the day in the time grid. The selection becomes the first shown day.
    void ShowView(SchedulerViewKind kind, QDate date);
    // The day view (or the time grid, when active) over the days first..last inclusive.
    void ShowDays(const QDate& first, const QDate& last);
    SchedulerViewKind ActiveViewKind() const { return kind_; }
    SchedulerView* ActiveView() const;
    // The days the active view shows, inclusive.
    QDate FirstShownDate() const { return firstShown_; }
    QDate LastShownDate() const { return lastShown_; }
    // Every shown day in order; the work week leaves out the days off.
    const QList<QDate>& ShownDays() const { return shownDays_; }

    // The selected time span [start, finish); days are selected from midnight to the next midnight.
    void Select(TDateTime start, TDateTime finish);
    TDateTime SelectionStart() const { return SchedulerTime::FromMinutes(selectionStart_); }
    TDateTime SelectionFinish() const { return SchedulerTime::FromMinutes(selectionFinish_); }
    SchedulerMinutes SelectionStartMinutes() const { return selectionStart_; }
    SchedulerMinutes SelectionFinishMinutes() const { return selectionFinish_; }
    void SelectMinutes(SchedulerMinutes start, SchedulerMinutes finish);

    // The selected events of the storage, in the order they were selected; an event deleted leaves the
    // selection at once, before the storage announces the change, and an event created in its place is not
    // selected.
    std::vector<SchedulerEvent*> SelectedEvents() const;
    bool HasSelectedEvents() const;
    void SetSelectedEvents(const std::vector<SchedulerEvent*>& events);
    bool IsSelected(const SchedulerEvent* event) const;

    // Names an event of the storage, or nullptr, so that it is known when the event is deleted.
    SchedulerEventRef Ref(SchedulerEvent* event) const;
    // Whether the event named is still in the storage shown.
    bool Holds(const SchedulerEventRef& ref) const;

    // What lies under a point given in the active view's coordinates.
    SchedulerHitInfo HitTest(const QPoint& pos) const;

    DateNavigator* Navigator() const { return navigator_; }
    // The area below the date navigator where the owner puts a control of its own (owned from then on).
    void SetControlBoxWidget(QWidget* widget);
    QWidget* ControlBoxWidget() const { return controlBoxWidget_; }

    // Brackets that repaint once and send SelectionChanged once at their end.
    void BeginUpdate();
    void EndUpdate();

    // Moves the shown period back (-1) or forward (+1) by the active view's length.
    void ScrollPeriod(int direction);
    // Called by the views on a mark of more events than fit.
    void ShowMoreEvents(const QDate& date);

signals:
    void SelectionChanged();
    void ViewChanged(SchedulerViewKind kind);
    // The owner's context menu: what lies under the click, at a global position.
    void ContextMenuRequested(const SchedulerHitInfo& hit, const QPoint& globalPos);

private:
    void ApplyShownDays(SchedulerViewKind kind, const QDate& first, const QDate& last);
    void NavigatorSelected(QDate first, QDate last);
    void StorageChanged();
    void InvalidateViews();
    void NotifySelectionChanged();
    SchedulerView* ViewFor(SchedulerViewKind kind) const;

    QPointer<SchedulerStorage> storage_;
    QMetaObject::Connection storageConnection_;
    SchedulerOptions options_;
    SchedulerHooks hooks_;
    SchedulerViewKind kind_ = SchedulerViewKind::Day;
    QDate firstShown_;
    QDate lastShown_;
    QList<QDate> shownDays_;
    SchedulerMinutes selectionStart_ = 0;
    SchedulerMinutes selectionFinish_ = 0;
    std::vector<SchedulerEventRef> selectedEvents_;
    int updateCount_ = 0;
    bool selectionChangedInUpdate_ = false;

    QStackedWidget* views_ = nullptr;
    std::array<SchedulerView*, 4> viewWidgets_ {}; // day, cells (week and month), year, time grid
    DateNavigator* navigator_ = nullptr;
    QVBoxLayout* controlBox_ = nullptr;
    QWidget* controlBoxWidget_ = nullptr;
};
