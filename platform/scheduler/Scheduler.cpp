/*
 * Lays out the event views beside a column with the date navigator and control box, and keeps the
 * state the views work from: the shown days, the selected span in minutes and the selected events.
 * ShowView, ShowDays and NavigatorSelected each work out a range of days, hand it to
 * ApplyShownDays, and only then set the selected span. Changes of selection go out through
 * NotifySelectionChanged, which holds the signal back while a BeginUpdate bracket is open.
 * Selected events are kept as references checked against the storage, so a deleted event is never
 * handed out.
 */
#include "Scheduler.h"

#include "Clock.h"
#include "DateNavigator.h"
#include "DayCellsView.h"
#include "DayView.h"
#include "Exception.h"
#include "TimeGridView.h"
#include "YearView.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>

#include <algorithm>

namespace
{

// Positions in viewWidgets_; the list of object names in the constructor follows the same order.
enum ViewIndex { DayIndex = 0, CellsIndex = 1, YearIndex = 2, TimeGridIndex = 3 };

constexpr int SplitterWidth = 6;

} // namespace

Scheduler::Scheduler(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("schedulerSplitter");
    splitter->setHandleWidth(SplitterWidth);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    views_ = new QStackedWidget(splitter);
    views_->setObjectName("schedulerViews");
    viewWidgets_[DayIndex] = new DayView(*this);
    viewWidgets_[CellsIndex] = new DayCellsView(*this);
    viewWidgets_[YearIndex] = new YearView(*this);
    viewWidgets_[TimeGridIndex] = new TimeGridView(*this);
    const char* names[] = {"dayView", "cellsView", "yearView", "timeGridView"};
    for (size_t i = 0; i < viewWidgets_.size(); ++i) {
        viewWidgets_[i]->setObjectName(names[i]);
        views_->addWidget(viewWidgets_[i]);
    }

    auto* side = new QWidget(splitter);
    side->setObjectName("schedulerSide");
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(SplitterWidth);
    navigator_ = new DateNavigator(side);
    sideLayout->addWidget(navigator_);
    auto* controlBox = new QWidget(side);
    controlBox->setObjectName("controlBox");
    controlBox_ = new QVBoxLayout(controlBox);
    controlBox_->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(controlBox, 1);
    splitter->addWidget(views_);
    splitter->addWidget(side);
    // Stretch factors go by position, so the views must be added before the side column: they take
    // the extra width when the window grows.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    connect(navigator_, &DateNavigator::UserSelected, this, &Scheduler::NavigatorSelected);
    // Needs the views and the navigator built above. It gives the shown range its first valid
    // dates; ViewChanged is not sent, since kind_ already starts as Day.
    ShowView(SchedulerViewKind::Day, Clock::Current().Today());
}

Scheduler::~Scheduler() = default;

void Scheduler::SetStorage(SchedulerStorage* storage)
{
    disconnect(storageConnection_);
    storage_ = storage;
    // The references were made by the former storage and mean nothing in the new one.
    selectedEvents_.clear();
    if (storage != nullptr)
        storageConnection_ = connect(storage, &SchedulerStorage::Changed, this, &Scheduler::StorageChanged);
    for (SchedulerView* view : viewWidgets_)
        view->StorageChanged();
}

void Scheduler::SetOptions(const SchedulerOptions& options)
{
    QR_ASSERT(options.firstDayOfWeek >= 1 && options.firstDayOfWeek <= 7);
    // The scale must divide an hour evenly, so that a slot starts on each full hour: 15 and 30
    // pass, 45 fails as 60 % 45 is 15.
    QR_ASSERT(options.timeScaleMinutes > 0 && 60 % options.timeScaleMinutes == 0);
    options_ = options;
    navigator_->SetFirstDayOfWeek(options.firstDayOfWeek);
    navigator_->SetFirstWeekOfYear(options.firstWeekOfYear);
    // The week-based views depend on the first day of the week and the work days.
    const SchedulerMinutes start = selectionStart_;
    const SchedulerMinutes finish = selectionFinish_;
    // ShowView selects a single day, so the span saved above is put back inside the bracket, and
    // listeners get at most one SelectionChanged.
    BeginUpdate();
    // The day view may cover several days set by ShowDays, which ShowView would cut to one. The
    // other kinds work out their range anew from the day the selection starts on.
    if (kind_ == SchedulerViewKind::Day)
        ApplyShownDays(kind_, firstShown_, lastShown_);
    else
        ShowView(kind_, SchedulerTime::DateOf(start));
    SelectMinutes(start, finish);
    EndUpdate();
    InvalidateViews();
    ActiveView()->RevealSelection();
}

// Six kinds share four widgets, so a change of kind need not change the widget. A value outside
// the cases gets the day view.
SchedulerView* Scheduler::ViewFor(SchedulerViewKind kind) const
{
    switch (kind) {
    case SchedulerViewKind::Day:
    case SchedulerViewKind::WorkWeek:
        return viewWidgets_[DayIndex];
    case SchedulerViewKind::Week:
    case SchedulerViewKind::Month:
        return viewWidgets_[CellsIndex];
    case SchedulerViewKind::Year:
        return viewWidgets_[YearIndex];
    case SchedulerViewKind::TimeGrid:
        return viewWidgets_[TimeGridIndex];
    }
    return viewWidgets_[DayIndex];
}

SchedulerView* Scheduler::ActiveView() const
{
    return ViewFor(kind_);
}

void Scheduler::ShowView(SchedulerViewKind kind, QDate date)
{
    QR_ASSERT(date.isValid());
    const QDate weekStart = SchedulerTime::WeekStart(date, options_.firstDayOfWeek);
    switch (kind) {
    case SchedulerViewKind::Day:
    case SchedulerViewKind::TimeGrid:
        ApplyShownDays(kind, date, date);
        break;
    case SchedulerViewKind::WorkWeek:
    case SchedulerViewKind::Week:
        ApplyShownDays(kind, weekStart, weekStart.addDays(6));
        break;
    // The grid is filled up to whole weeks, while the navigator marks the month alone. With weeks
    // from Monday, May 2024 shows 29 April to 2 June, 35 days, and the navigator marks 1 to 31
    // May.
    case SchedulerViewKind::Month: {
        const QDate first(date.year(), date.month(), 1);
        const QDate last(date.year(), date.month(), date.daysInMonth());
        ApplyShownDays(kind, SchedulerTime::WeekStart(first, options_.firstDayOfWeek),
            SchedulerTime::WeekStart(last, options_.firstDayOfWeek).addDays(6));
        navigator_->SetSelection(first, last);
        break;
    }
    case SchedulerViewKind::Year:
        ApplyShownDays(kind, QDate(date.year(), 1, 1), QDate(date.year(), 12, 31));
        navigator_->SetFirstMonth(date);
        navigator_->SetSelection(date, date);
        break;
    }
    // The date asked for is selected, not the first day of the range: a Wednesday shown in the
    // month view selects that Wednesday, from midnight to midnight.
    const QDate selected = std::clamp(date, firstShown_, lastShown_);
    SelectMinutes(SchedulerTime::DayStart(selected), SchedulerTime::DayStart(selected) + MinutesPerDay);
    ActiveView()->RevealSelection();
}

void Scheduler::ShowDays(const QDate& first, const QDate& last)
{
    QR_ASSERT(first.isValid() && last.isValid() && first <= last);
    // Only the time grid keeps its kind; a week, month or year view turns into the day view.
    ApplyShownDays(kind_ == SchedulerViewKind::TimeGrid ? kind_ : SchedulerViewKind::Day, first, last);
    SelectMinutes(SchedulerTime::DayStart(first), SchedulerTime::DayStart(first) + MinutesPerDay);
    ActiveView()->RevealSelection();
}

// Takes on a new range for all the ways of changing the period; first must not be after last.
// ViewChanged goes out at once, even inside an update bracket, and before the callers set the new
// span, so a listener sees the new days with the former selection.
void Scheduler::ApplyShownDays(SchedulerViewKind kind, const QDate& first, const QDate& last)
{
    const bool kindChanged = kind != kind_;
    kind_ = kind;
    firstShown_ = first;
    lastShown_ = last;
    shownDays_.clear();
    // Only the list leaves out days off. firstShown_ and lastShown_ keep the full week, which
    // ScrollPeriod relies on to step by seven days.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (kind != SchedulerViewKind::WorkWeek || options_.IsWorkDay(day))
            shownDays_.append(day);
    }
    if (shownDays_.isEmpty()) {
        // A week without work days still shows its days.
        for (QDate day = first; day <= last; day = day.addDays(1))
            shownDays_.append(day);
    }
    // Week and month share one widget, so going from one to the other changes its mode, not the
    // current widget.
    if (kind == SchedulerViewKind::Week || kind == SchedulerViewKind::Month)
        static_cast<DayCellsView*>(viewWidgets_[CellsIndex])
            ->SetMode(kind == SchedulerViewKind::Week ? DayCellsView::Mode::Week : DayCellsView::Mode::Month);
    views_->setCurrentWidget(ActiveView());
    // For month and year the callers mark the navigator themselves, as the shown range is wider
    // than what should be marked. The list is not empty here, thanks to the fallback above.
    if (kind != SchedulerViewKind::Month && kind != SchedulerViewKind::Year)
        navigator_->SetSelection(shownDays_.first(), shownDays_.last());
    InvalidateViews();
    if (kindChanged)
        emit ViewChanged(kind);
}

// Picks a view by the length of the range the user marked. The bracket joins the changes of
// selection below into one signal.
void Scheduler::NavigatorSelected(QDate first, QDate last)
{
    BeginUpdate();
    const qint64 days = first.daysTo(last) + 1;
    const bool wholeWeek = days == 7 && SchedulerTime::WeekStart(first, options_.firstDayOfWeek) == first;
    // A single day keeps the kind of view: in the month view it shows the month of that day.
    if (days == 1) {
        ShowView(kind_, first);
    } else if (wholeWeek && (kind_ == SchedulerViewKind::Week || kind_ == SchedulerViewKind::Month)) {
        ShowView(SchedulerViewKind::Week, first);
    } else if (days <= 14 && kind_ != SchedulerViewKind::Month && kind_ != SchedulerViewKind::Year) {
        // Up to two weeks become day columns. Ten days marked in the week view switch to the day
        // view, while five days marked in the month view go to the branch below.
        ShowDays(first, last);
    } else {
        // Longer ranges show as whole weeks; the navigator keeps the days the user chose.
        ApplyShownDays(SchedulerViewKind::Month, SchedulerTime::WeekStart(first, options_.firstDayOfWeek),
            SchedulerTime::WeekStart(last, options_.firstDayOfWeek).addDays(6));
        navigator_->SetSelection(first, last);
        SelectMinutes(SchedulerTime::DayStart(first), SchedulerTime::DayStart(first) + MinutesPerDay);
    }
    EndUpdate();
}

void Scheduler::ScrollPeriod(int direction)
{
    const qint64 shownDays = firstShown_.daysTo(lastShown_) + 1;
    switch (kind_) {
    case SchedulerViewKind::Day:
    case SchedulerViewKind::TimeGrid:
        // Several days move by their own length, so that periods neither overlap nor leave gaps: 1
        // to 3 May goes forward to 4 to 6 May.
        if (shownDays == 1)
            ShowView(kind_, firstShown_.addDays(direction));
        else
            ShowDays(firstShown_.addDays(direction * shownDays), lastShown_.addDays(direction * shownDays));
        break;
    case SchedulerViewKind::WorkWeek:
    case SchedulerViewKind::Week:
        ShowView(kind_, firstShown_.addDays(7 * direction));
        break;
    case SchedulerViewKind::Month:
        // Counts from the middle of the grid, since its first day often lies in the month before.
        // For 29 April to 2 June, 35 / 2 = 17 days on is 16 May, and a step forward gives 16 June;
        // from 29 April it would stay in May.
        ShowView(kind_, firstShown_.addDays(shownDays / 2).addMonths(direction));
        break;
    case SchedulerViewKind::Year:
        ShowView(kind_, firstShown_.addYears(direction));
        break;
    }
}

void Scheduler::ShowMoreEvents(const QDate& date)
{
    // A hook that returns true has dealt with the request itself; with no hook, or on false, the
    // day opens in the day view.
    if (hooks_.moreEvents && hooks_.moreEvents(date))
        return;
    ShowView(SchedulerViewKind::Day, date);
}

void Scheduler::Select(TDateTime start, TDateTime finish)
{
    SelectMinutes(SchedulerTime::ToMinutes(start), SchedulerTime::ToMinutes(finish));
}

void Scheduler::SelectMinutes(SchedulerMinutes start, SchedulerMinutes finish)
{
    // The ends may come in either order, as when selecting backwards: 600 and 540 become 540 to
    // 600.
    if (finish < start)
        std::swap(start, finish);
    // Selecting the same span again sends no signal and repaints nothing.
    if (start == selectionStart_ && finish == selectionFinish_)
        return;
    selectionStart_ = start;
    selectionFinish_ = finish;
    ActiveView()->update();
    NotifySelectionChanged();
}

std::vector<SchedulerEvent*> Scheduler::SelectedEvents() const
{
    std::vector<SchedulerEvent*> events;
    events.reserve(selectedEvents_.size());
    // The storage may have deleted an event before StorageChanged drops its reference, so the
    // pointer is given out only after the check.
    for (const SchedulerEventRef& selected : selectedEvents_)
        if (Holds(selected))
            events.push_back(selected.event);
    return events;
}

bool Scheduler::HasSelectedEvents() const
{
    return std::any_of(selectedEvents_.begin(), selectedEvents_.end(),
        [this](const SchedulerEventRef& selected) { return Holds(selected); });
}

void Scheduler::SetSelectedEvents(const std::vector<SchedulerEvent*>& events)
{
    std::vector<SchedulerEventRef> selected;
    selected.reserve(events.size());
    for (SchedulerEvent* event : events)
        selected.push_back(Ref(event));
    // The order counts: the same events selected in another order are a change and are announced.
    if (selected == selectedEvents_)
        return;
    selectedEvents_ = std::move(selected);
    ActiveView()->update();
    NotifySelectionChanged();
}

bool Scheduler::IsSelected(const SchedulerEvent* event) const
{
    return std::any_of(
        selectedEvents_.begin(), selectedEvents_.end(), [this, event](const SchedulerEventRef& selected) {
            // The address alone is not enough, as a new event may be created where a deleted one
            // was.
            return selected.event == event && Holds(selected);
        });
}

SchedulerEventRef Scheduler::Ref(SchedulerEvent* event) const
{
    QR_ASSERT(event == nullptr || storage_ != nullptr);
    return event == nullptr ? SchedulerEventRef() : storage_->Ref(event);
}

bool Scheduler::Holds(const SchedulerEventRef& ref) const
{
    // storage_ is a QPointer and turns null when the storage is destroyed; from then on no
    // reference holds.
    return storage_ != nullptr && storage_->Contains(ref);
}

SchedulerHitInfo Scheduler::HitTest(const QPoint& pos) const
{
    return ActiveView()->HitTest(pos);
}

void Scheduler::SetControlBoxWidget(QWidget* widget)
{
    // The former widget is deleted at once, so callers must not use it afterwards. Passing the
    // present widget again keeps it, and nullptr leaves the box empty.
    if (controlBoxWidget_ != nullptr && controlBoxWidget_ != widget) {
        controlBox_->removeWidget(controlBoxWidget_);
        delete controlBoxWidget_;
    }
    controlBoxWidget_ = widget;
    if (widget != nullptr)
        controlBox_->addWidget(widget);
}

void Scheduler::BeginUpdate()
{
    ++updateCount_;
}

void Scheduler::EndUpdate()
{
    QR_ASSERT(updateCount_ > 0);
    // Brackets nest, and only the outermost end sends the signal. The flag is cleared first, so
    // that a listener opening a bracket of its own starts afresh.
    if (--updateCount_ == 0 && selectionChangedInUpdate_) {
        selectionChangedInUpdate_ = false;
        emit SelectionChanged();
    }
}

void Scheduler::NotifySelectionChanged()
{
    if (updateCount_ > 0)
        selectionChangedInUpdate_ = true;
    else
        emit SelectionChanged();
}

void Scheduler::StorageChanged()
{
    // Deleted events leave the selection before the views hear of the change, so the views meet a
    // selection without them.
    const auto deleted = std::erase_if(
        selectedEvents_, [this](const SchedulerEventRef& selected) { return !Holds(selected); });
    if (deleted > 0)
        NotifySelectionChanged();
    for (SchedulerView* view : viewWidgets_)
        view->StorageChanged();
}

void Scheduler::InvalidateViews()
{
    for (SchedulerView* view : viewWidgets_)
        view->Invalidate();
}
