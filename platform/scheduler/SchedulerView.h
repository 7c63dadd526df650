#pragma once

#include "SchedulerStorage.h"
#include "SchedulerTypes.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

class QLineEdit;
class Scheduler;

// An event as a view shows it: its own times, or while it is dragged or resized, the proposed ones.
struct ShownEvent {
    SchedulerEvent* event = nullptr;
    SchedulerMinutes start = 0;
    SchedulerMinutes finish = 0;
    bool dayLong = false;
};

// A drawn piece of an event: a whole event, or its part in one day or one row of days.
struct EventPiece {
    ShownEvent shown;
    QRect rect;
    bool startsHere = true;
    bool finishesHere = true;
};

// Base of the views: selection with mouse and keyboard, dragging and resizing by proposal, in-place
// caption editing and the keys every view shares. Views lay out lazily and answer hit tests.
class SchedulerView : public QWidget
{
    Q_OBJECT

public:
    explicit SchedulerView(Scheduler& owner);

    virtual SchedulerHitInfo HitTest(const QPoint& pos) const = 0;
    // Where the event is drawn now, first piece first; empty when it is not shown.
    virtual QList<QRect> EventRects(const SchedulerEvent* event) const = 0;

    // The layout must be made again: storage, days, options or size changed.
    void Invalidate();
    // The storage changed: a held or edited event that is gone is let go, then the layout is made again.
    void StorageChanged();
    // Brings the selection into sight after the shown days changed.
    virtual void RevealSelection() { }
    // Opens the caption editor on the event when the owner allows it.
    void EditCaption(SchedulerEvent* event);

protected:
    virtual void Layout() = 0;
    virtual void PaintView(QPainter& painter) = 0;
    // Moves or extends the selection for an arrow, Home or End key; false when the key is not used.
    virtual bool MoveSelection(int key, bool extend) = 0;

    void EnsureLayout() const;
    // The events of [first, last) as they are to be drawn, in storage order.
    std::vector<ShownEvent> ShownEvents(SchedulerMinutes first, SchedulerMinutes last) const;
    Scheduler& Owner() const { return owner_; }
    // The mouse cursor over an event's edge: events run across the view unless a view says otherwise.
    virtual Qt::CursorShape EdgeCursor(const SchedulerHitInfo&) const { return Qt::SizeHorCursor; }
    // The slot length used for moving and resizing by time.
    virtual SchedulerMinutes SlotMinutes() const;
    // Moves (or with extend, stretches) a time selection by step minutes; from whole days a step shorter
    // than a day goes to the first day's working hours. Leaving the shown days shows the day reached.
    void StepTimeSelection(SchedulerMinutes step, bool extend, int firstMinute);

    // The topmost piece under pos as an event hit; edges lie across orientation's direction.
    static void HitPiece(const std::vector<EventPiece>& pieces, const QPoint& pos,
        Qt::Orientation orientation, SchedulerHitInfo& hit);
    static QList<QRect> RectsOf(const std::vector<EventPiece>& pieces, const SchedulerEvent* event);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class Gesture { None, Pending, Dragging, Resizing, Selecting, Refused };

    SchedulerProposal ProposeMove(const SchedulerHitInfo& drop) const;
    SchedulerProposal ProposeResize(const SchedulerHitInfo& hit) const;
    void ShowProposal(const SchedulerProposal& proposal);
    void EndGesture();
    void SelectNextEvent(bool backwards);
    void FinishCaptionEdit(bool accept);

    Scheduler& owner_;
    mutable bool layoutValid_ = false;
    Gesture gesture_ = Gesture::None;
    QPoint pressPos_;
    SchedulerHitInfo pressHit_;
    std::optional<ShownEvent> override_;
    SchedulerProposal proposal_;
    SchedulerHitInfo lastHit_;
    // The events of the two hits, told apart from events created in their places once they are deleted.
    SchedulerEventRef pressedEvent_;
    SchedulerEventRef lastHitEvent_;
    QLineEdit* captionEditor_ = nullptr;
    SchedulerEventRef editedEvent_;
};
