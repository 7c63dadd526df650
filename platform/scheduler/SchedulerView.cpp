/*
 * Turns mouse and keyboard input into selections, drags, resizes and caption edits, and leaves
 * layout, painting and hit testing to methods such as Layout, PaintView and HitTest. A press
 * records what was hit and sets gesture_; moves past the drag distance turn it into a proposal
 * kept in override_, which ShownEvents lays out in place of the stored event; the release hands
 * the proposal to the owner's hooks. The view never writes to an event itself. Event pointers kept
 * between calls are paired with references, so that StorageChanged can drop those whose event is
 * gone.
 */
#include "SchedulerView.h"

#include "Scheduler.h"
#include "SchedulerStorage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

SchedulerView::SchedulerView(Scheduler& owner)
    : owner_(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // change over an event's edge.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so PaintView has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SchedulerView::Invalidate()
{
    // The layout is redone when next asked for, so several invalidations in a row cost one layout.
    layoutValid_ = false;
    update();
}

void SchedulerView::StorageChanged()
{
    auto gone
        = [this](const SchedulerEventRef& held) { return held.event != nullptr && !owner_.Holds(held); };
    // The deleted event was being pressed, dragged or resized. Dropping the gesture and the
    // preview together keeps a later move or release from using its pointer.
    if (gone(pressedEvent_)) {
        pressHit_.event = nullptr;
        pressedEvent_ = {};
        gesture_ = Gesture::None;
        override_.reset();
    }
    if (gone(lastHitEvent_)) {
        lastHit_.event = nullptr;
        lastHitEvent_ = {};
    }
    if (gone(editedEvent_)) {
        // Cleared before the editor is hidden: hiding can take the focus from it, and eventFilter
        // would otherwise try to finish an edit of an event that no longer exists.
        editedEvent_ = {};
        captionEditor_->hide();
    }
    Invalidate();
}

void SchedulerView::EnsureLayout() const
{
    if (layoutValid_)
        return;
    // Set before the call, so that a method reached from Layout which asks for the layout does not
    // start it again. An Invalidate during Layout still leaves it marked stale.
    layoutValid_ = true;
    const_cast<SchedulerView*>(this)->Layout();
}

std::vector<ShownEvent> SchedulerView::ShownEvents(SchedulerMinutes first, SchedulerMinutes last) const
{
    std::vector<ShownEvent> shown;
    if (owner_.Storage() == nullptr)
        return shown;
    for (SchedulerEvent* event : owner_.Storage()->EventsBetween(first, last)) {
        // The event being dragged is left out at its stored times and added below at the proposed
        // ones, even when those bring it into a range it was not in.
        if (override_ && override_->event == event)
            continue;
        shown.push_back({event, event->StartMinutes(), event->FinishMinutes(), event->IsDayLong()});
    }
    if (override_ && override_->start < last && std::max(override_->finish, override_->start + 1) > first)
        shown.push_back(*override_);
    return shown;
}

SchedulerMinutes SchedulerView::SlotMinutes() const
{
    return owner_.Options().timeScaleMinutes;
}

void SchedulerView::StepTimeSelection(SchedulerMinutes step, bool extend, int firstMinute)
{
    const SchedulerMinutes slot = SlotMinutes();
    SchedulerMinutes start = owner_.SelectionStartMinutes();
    SchedulerMinutes finish = owner_.SelectionFinishMinutes();
    const bool wholeDays = SchedulerTime::IsWholeDays(start, finish);
    // A selection of whole days moved by less than a day turns into one slot at the start of work,
    // whichever way the step points. With work from 480 and firstMinute 0, a day becomes 08:00 to
    // 08:30 at a 30-minute scale.
    if (wholeDays && std::abs(step) < MinutesPerDay) {
        start += std::max(firstMinute, owner_.Options().workStartMinute);
        owner_.SelectMinutes(start, start + slot);
        RevealSelection();
        return;
    }
    const SchedulerMinutes least = wholeDays ? MinutesPerDay : slot;
    if (extend) {
        // Extending moves the finish alone and keeps at least one slot or day: 09:00 to 09:30
        // stepped by -30 stays as it is.
        finish = std::max(finish + step, start + least);
    } else {
        // A longer selection shrinks to one unit beside the end it moves toward. From 09:00 to
        // 10:30 with 30-minute slots, a step of 30 gives 10:30 to 11:00 and a step of -30 gives
        // 08:30 to 09:00.
        start = (step < 0 ? start : finish - least) + step;
        finish = start + least;
    }
    // The finish is exclusive, so a selection ending at midnight has to be judged by the minute
    // before it, or the view would move a day too far.
    const QDate target = SchedulerTime::DateOf(extend ? finish - 1 : start);
    if (target < owner_.ShownDays().first() || target > owner_.ShownDays().last())
        owner_.ShowView(owner_.ActiveViewKind(), target);
    owner_.SelectMinutes(start, finish);
    RevealSelection();
}

void SchedulerView::HitPiece(const std::vector<EventPiece>& pieces, const QPoint& pos,
    Qt::Orientation orientation, SchedulerHitInfo& hit)
{
    constexpr int EdgeGrip = 4;
    // Walked from the back, so that where pieces overlap the later one is hit. When no piece
    // contains the point, hit is left as the caller filled it.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (!it->rect.contains(pos))
            continue;
        hit.kind = SchedulerHitKind::Event;
        hit.event = it->shown.event;
        const bool horizontal = orientation == Qt::Horizontal;
        const int at = horizontal ? pos.x() : pos.y();
        const int first = horizontal ? it->rect.left() : it->rect.top();
        const int last = horizontal ? it->rect.right() : it->rect.bottom();
        // The grip is 4 pixels at either end, QRect's right and bottom being inclusive. An end
        // counts only on the piece where the event really starts or finishes, not where it is
        // merely cut, and on a very short piece the start wins.
        if (it->startsHere && at < first + EdgeGrip)
            hit.edge = SchedulerEventEdge::Start;
        else if (it->finishesHere && at > last - EdgeGrip)
            hit.edge = SchedulerEventEdge::Finish;
        return;
    }
}

QList<QRect> SchedulerView::RectsOf(const std::vector<EventPiece>& pieces, const SchedulerEvent* event)
{
    QList<QRect> rects;
    for (const EventPiece& piece : pieces) {
        if (piece.shown.event == event)
            rects.append(piece.rect);
    }
    return rects;
}

void SchedulerView::paintEvent(QPaintEvent*)
{
    EnsureLayout();
    QPainter painter(this);
    PaintView(painter);
}

void SchedulerView::resizeEvent(QResizeEvent*)
{
    Invalidate();
}

void SchedulerView::changeEvent(QEvent* event)
{
    // Sizes follow the font; colours are read from the palette when painting.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        Invalidate();
    QWidget::changeEvent(event);
}

void SchedulerView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // Must come before the hit test: accepting the caption calls a hook that may change the
    // storage, and a hit taken earlier could point at a deleted event.
    FinishCaptionEdit(true);
    const SchedulerHitInfo hit = HitTest(event->position().toPoint());
    pressPos_ = event->position().toPoint();
    pressHit_ = hit;
    pressedEvent_ = owner_.Ref(hit.event);
    gesture_ = Gesture::None;
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    if (hit.kind == SchedulerHitKind::MoreButton) {
        if (event->button() == Qt::LeftButton)
            owner_.ShowMoreEvents(hit.date);
        return;
    }
    if (hit.event != nullptr) {
        if (event->modifiers() & Qt::ControlModifier) {
            std::vector<SchedulerEvent*> selected = owner_.SelectedEvents();
            const auto found = std::find(selected.begin(), selected.end(), hit.event);
            if (found == selected.end())
                selected.push_back(hit.event);
            else
                selected.erase(found);
            owner_.SetSelectedEvents(selected);
        } else if (!owner_.IsSelected(hit.event)) {
            // A plain press on an event already selected skips this, so the other selected events
            // stay selected.
            owner_.SetSelectedEvents({hit.event});
        }
        // Not yet a drag: the gesture stays pending until the pointer has moved the platform's
        // drag distance, so a click with a slight tremor moves nothing.
        if (event->button() == Qt::LeftButton)
            gesture_ = Gesture::Pending;
        return;
    }
    if (hit.kind == SchedulerHitKind::None || hit.kind == SchedulerHitKind::TimeRuler)
        return;
    owner_.BeginUpdate();
    owner_.SetSelectedEvents({});
    // A right click inside the selected span keeps it. With 09:00 to 11:00 selected, the slot at
    // 10:00 leaves it alone, while the one at 11:00 replaces it.
    const bool keepSpan = event->button() == Qt::RightButton && hit.start >= owner_.SelectionStartMinutes()
        && hit.finish <= owner_.SelectionFinishMinutes();
    if (!keepSpan)
        owner_.SelectMinutes(hit.start, hit.finish);
    owner_.EndUpdate();
    if (event->button() == Qt::LeftButton)
        gesture_ = Gesture::Selecting;
}

void SchedulerView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const SchedulerHitInfo hit = HitTest(pos);
    // A refused gesture stays refused until it ends, so the before-hook is not asked again at each
    // move.
    if (gesture_ == Gesture::None || gesture_ == Gesture::Refused) {
        const bool onEdge = hit.kind == SchedulerHitKind::Event && hit.edge != SchedulerEventEdge::None;
        setCursor(onEdge ? EdgeCursor(hit) : Qt::ArrowCursor);
        return;
    }
    if (gesture_ == Gesture::Selecting) {
        if (hit.kind == SchedulerHitKind::None || hit.kind == SchedulerHitKind::TimeRuler)
            return;
        // Spanning the pressed cell and the present one works in both directions: pressed at 10:00
        // to 10:30 and moved up to 09:00 to 09:30 selects 09:00 to 10:30.
        owner_.SelectMinutes(std::min(pressHit_.start, hit.start), std::max(pressHit_.finish, hit.finish));
        return;
    }
    if (gesture_ == Gesture::Pending) {
        if ((pos - pressPos_).manhattanLength() < QApplication::startDragDistance())
            return;
        SchedulerEvent* dragged = pressHit_.event;
        const bool resize = pressHit_.edge != SchedulerEventEdge::None;
        const auto& before = resize ? owner_.Hooks().beforeResize : owner_.Hooks().beforeDrag;
        if (before && !before(dragged)) {
            gesture_ = Gesture::Refused;
            return;
        }
        gesture_ = resize ? Gesture::Resizing : Gesture::Dragging;
    }
    // Over a place that has no time of its own, the last proposal stays shown and is what a
    // release there would report.
    if (hit.kind == SchedulerHitKind::None || hit.kind == SchedulerHitKind::TimeRuler
        || hit.kind == SchedulerHitKind::MoreButton)
        return;
    lastHit_ = hit;
    lastHitEvent_ = owner_.Ref(hit.event);
    ShowProposal(gesture_ == Gesture::Dragging ? ProposeMove(hit) : ProposeResize(hit));
}

void SchedulerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Everything the hooks need is copied first, because EndGesture removes the preview and a hook
    // may change the storage, which clears these members through StorageChanged.
    const Gesture gesture = gesture_;
    SchedulerEvent* target = pressHit_.event;
    const SchedulerProposal proposal = proposal_;
    const SchedulerHitInfo drop = lastHit_;
    const bool moved = override_.has_value();
    EndGesture();
    // Without a preview the press was a plain click. The target is null when the event was deleted
    // during the gesture.
    if (!moved || target == nullptr)
        return;
    if (gesture == Gesture::Dragging && owner_.Hooks().dragged)
        owner_.Hooks().dragged(target, proposal, drop);
    else if (gesture == Gesture::Resizing && owner_.Hooks().resized)
        owner_.Hooks().resized(target, proposal);
}

void SchedulerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const SchedulerHitInfo hit = HitTest(event->position().toPoint());
    // The release that follows a double click then finds no preview and reports nothing.
    EndGesture();
    if (hit.kind == SchedulerHitKind::MoreButton || hit.kind == SchedulerHitKind::None
        || hit.kind == SchedulerHitKind::TimeRuler)
        return;
    if (owner_.Hooks().openEvent)
        owner_.Hooks().openEvent(hit.event);
}

void SchedulerView::keyPressEvent(QKeyEvent* event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (gesture_ == Gesture::Dragging || gesture_ == Gesture::Resizing) {
            // The button is still down, but with no gesture left further moves just set the cursor
            // and the release reports no change.
            EndGesture();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (owner_.HasSelectedEvents() && owner_.Hooks().openEvent) {
            owner_.Hooks().openEvent(owner_.SelectedEvents().front());
            return;
        }
        break;
    case Qt::Key_Delete:
        if (owner_.HasSelectedEvents() && owner_.Hooks().deleteRequested) {
            owner_.Hooks().deleteRequested(owner_.SelectedEvents());
            return;
        }
        break;
    case Qt::Key_F2:
        if (owner_.HasSelectedEvents()) {
            EditCaption(owner_.SelectedEvents().front());
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab walks the events; Ctrl+Tab leaves the view, as in other controls that take Tab.
        if (event->modifiers() & Qt::ControlModifier)
            QWidget::focusNextPrevChild(
                event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        else
            SelectNextEvent(event->key() == Qt::Key_Backtab);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        owner_.ScrollPeriod(event->key() == Qt::Key_PageUp ? -1 : 1);
        return;
    default:
        owner_.BeginUpdate();
        // The answer tells whether the key was used. If so, the selected events give way to the
        // time selection within the same update; if not, the key goes on to QWidget.
        const bool moved = MoveSelection(event->key(), extend);
        if (moved)
            owner_.SetSelectedEvents({});
        owner_.EndUpdate();
        if (moved)
            return;
    }
    QWidget::keyPressEvent(event);
}

bool SchedulerView::focusNextPrevChild(bool)
{
    // Qt asks this before it delivers Tab as a key. Refusing here is what lets Tab reach
    // keyPressEvent, which calls the base version itself for Ctrl+Tab.
    return false;
}

void SchedulerView::contextMenuEvent(QContextMenuEvent* event)
{
    emit owner_.ContextMenuRequested(HitTest(event->pos()), event->globalPos());
}

SchedulerProposal SchedulerView::ProposeMove(const SchedulerHitInfo& drop) const
{
    const SchedulerEvent& event = *pressHit_.event;
    const SchedulerMinutes duration = event.FinishMinutes() - event.StartMinutes();
    SchedulerMinutes start = event.StartMinutes();
    SchedulerMinutes finish = event.FinishMinutes();
    bool allDay = event.AllDay();
    // An event under the pointer counts as a time slot when the span reported with it is shorter
    // than a day; otherwise the drop is on a whole day.
    const bool dropOnTime = drop.kind == SchedulerHitKind::TimeSlot
        || (drop.kind == SchedulerHitKind::Event && drop.finish - drop.start < MinutesPerDay);
    const bool pressOnTime = pressHit_.finish - pressHit_.start < MinutesPerDay;
    if (dropOnTime && pressOnTime) {
        // Moving by the distance between cells keeps the point of grip: an event from 09:00 to
        // 11:00 held at its 10:00 slot and dropped at 14:00 becomes 13:00 to 15:00.
        start += drop.start - pressHit_.start;
        finish = start + duration;
    } else if (dropOnTime) {
        // A day-long event put on a time becomes a half-hour event there.
        start = drop.start;
        finish = start + 30;
        allDay = false;
    } else if (pressOnTime) {
        // From a time slot to a whole day: the all-day area or a day header.
        start = SchedulerTime::DayStart(drop.date);
        finish = start + MinutesPerDay;
        allDay = true;
    } else {
        // Both ends move by whole days, so times of day and length stay: Tuesday to Friday adds 3
        // * 1440 = 4320 minutes.
        const SchedulerMinutes days = pressHit_.date.daysTo(drop.date);
        start += days * MinutesPerDay;
        finish += days * MinutesPerDay;
    }
    return {SchedulerTime::FromMinutes(start), SchedulerTime::FromMinutes(finish), allDay};
}

SchedulerProposal SchedulerView::ProposeResize(const SchedulerHitInfo& hit) const
{
    const SchedulerEvent& event = *pressHit_.event;
    SchedulerMinutes start = event.StartMinutes();
    SchedulerMinutes finish = event.FinishMinutes();
    const bool byDays = hit.finish - hit.start >= MinutesPerDay;
    // By days a timed event keeps its times of day; by time slots it snaps to the slot.
    const SchedulerMinutes hitStart = byDays && !event.IsDayLong()
        ? SchedulerTime::DayStart(hit.date) + SchedulerTime::MinuteOfDay(start)
        : hit.start;
    // For a timed event finishing at 17:00, dragging the finish to Thursday's cell gives
    // Thursday's start plus 1020 minutes, not the end of that day.
    const SchedulerMinutes hitFinish = byDays && !event.IsDayLong()
        ? SchedulerTime::DayStart(hit.date) + SchedulerTime::MinuteOfDay(finish)
        : hit.finish;
    const SchedulerMinutes least = byDays && event.IsDayLong() ? MinutesPerDay : SlotMinutes();
    // The dragged edge cannot pass the other one: with 09:00 to 10:00 and 30-minute slots, pulling
    // the start to 11:00 stops it at 09:30.
    if (pressHit_.edge == SchedulerEventEdge::Start)
        start = std::min(hitStart, finish - least);
    else
        finish = std::max(hitFinish, start + least);
    return {SchedulerTime::FromMinutes(start), SchedulerTime::FromMinutes(finish), event.AllDay()};
}

void SchedulerView::ShowProposal(const SchedulerProposal& proposal)
{
    proposal_ = proposal;
    const SchedulerMinutes start = SchedulerTime::ToMinutes(proposal.start);
    const SchedulerMinutes finish = SchedulerTime::ToMinutes(proposal.finish);
    // Times running from midnight to midnight are previewed as day-long even when the proposal is
    // not marked all-day.
    const bool dayLong = proposal.allDay
        || (SchedulerTime::MinuteOfDay(start) == 0 && SchedulerTime::MinuteOfDay(finish) == 0
            && finish > start);
    override_ = ShownEvent {pressHit_.event, start, finish, dayLong};
    Invalidate();
}

void SchedulerView::EndGesture()
{
    gesture_ = Gesture::None;
    if (override_) {
        override_.reset();
        Invalidate();
    }
}

void SchedulerView::SelectNextEvent(bool backwards)
{
    EnsureLayout();
    const SchedulerMinutes first = SchedulerTime::DayStart(owner_.FirstShownDate());
    const SchedulerMinutes last = SchedulerTime::DayStart(owner_.LastShownDate().addDays(1));
    std::vector<ShownEvent> shown = ShownEvents(first, last);
    // The sort is stable, so events starting together keep the order ShownEvents gave them and
    // repeated Tabs visit them in a steady order.
    std::stable_sort(shown.begin(), shown.end(),
        [](const ShownEvent& a, const ShownEvent& b) { return a.start < b.start; });
    if (shown.empty())
        return;
    const std::vector<SchedulerEvent*> selected = owner_.SelectedEvents();
    auto current = std::find_if(shown.begin(), shown.end(),
        [&selected](const ShownEvent& s) { return !selected.empty() && s.event == selected.front(); });
    size_t index = 0;
    if (current != shown.end()) {
        const size_t at = static_cast<size_t>(current - shown.begin());
        // Wraps round at both ends. The size is added before subtracting because the index is
        // unsigned: going back from 0 among 5 gives (0 + 5 - 1) % 5 = 4.
        index = backwards ? (at + shown.size() - 1) % shown.size() : (at + 1) % shown.size();
    } else if (backwards) {
        index = shown.size() - 1;
    }
    owner_.SetSelectedEvents({shown[index].event});
}

void SchedulerView::EditCaption(SchedulerEvent* event)
{
    EnsureLayout();
    const QList<QRect> rects = EventRects(event);
    // An event with no piece in the present layout has nowhere to put the editor, so the hook is
    // not even asked.
    if (rects.isEmpty())
        return;
    if (owner_.Hooks().beforeEditing && !owner_.Hooks().beforeEditing(event))
        return;
    // One editor is made at the first edit and reused. It belongs to the view as its child, and
    // the filter lets the view see Escape and the loss of focus.
    if (captionEditor_ == nullptr) {
        captionEditor_ = new QLineEdit(this);
        captionEditor_->setObjectName("captionEditor");
        captionEditor_->setFrame(false);
        captionEditor_->installEventFilter(this);
        connect(captionEditor_, &QLineEdit::returnPressed, this, [this] { FinishCaptionEdit(true); });
    }
    editedEvent_ = owner_.Ref(event);
    QRect rect = rects.first();
    // A row may be lower than a line edit needs, so the editor may reach below the piece but is
    // clipped to the view.
    rect.setHeight(std::max(rect.height(), captionEditor_->sizeHint().height()));
    captionEditor_->setGeometry(rect.intersected(this->rect()));
    captionEditor_->setText(event->Caption());
    captionEditor_->selectAll();
    captionEditor_->show();
    captionEditor_->setFocus();
}

void SchedulerView::FinishCaptionEdit(bool accept)
{
    if (captionEditor_ == nullptr || editedEvent_.event == nullptr)
        return;
    const SchedulerEventRef edited = editedEvent_;
    // Emptied before hiding and moving the focus, since either can bring a FocusOut that calls
    // this method again; the second call then returns at once and the caption is reported once.
    editedEvent_ = {};
    const QString caption = captionEditor_->text();
    captionEditor_->hide();
    setFocus();
    // The reference is checked before the event is read, as the event may have been deleted
    // meanwhile. An unchanged caption is not reported, and storing a changed one is left to the
    // hook.
    if (accept && owner_.Holds(edited) && caption != edited.event->Caption() && owner_.Hooks().captionEdited)
        owner_.Hooks().captionEdited(edited.event, caption);
}

bool SchedulerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == captionEditor_) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            FinishCaptionEdit(false);
            // Escape is swallowed here, so it drops the text without reaching the editor. Losing
            // the focus accepts the text instead, and that event still goes on to the editor.
            return true;
        }
        if (event->type() == QEvent::FocusOut && editedEvent_.event != nullptr)
            FinishCaptionEdit(true);
    }
    return QWidget::eventFilter(watched, event);
}
