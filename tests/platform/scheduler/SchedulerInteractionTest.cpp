/*
 * Plays mouse and key gestures on the scheduler's views and checks what is reported through hooks
 * and signals, and that the storage stays as it was until its owner acts. Drags and resizes end as
 * proposals, which RecordProposals keeps in dropped for the test to read. Points come from the
 * view on screen, through EventRects, CellRect or HitTest, so the view must be shown before they
 * are asked for. Some tests delete an event in the middle of a gesture or a storage update to
 * check that the scheduler lets go of it.
 */
#include "DayCellsView.h"
#include "SchedulerFixture.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <optional>

namespace
{

class SchedulerInteraction : public SchedulerFixture
{
protected:
    // What the last finished drag or resize proposed. A resize has no drop place, so drop then
    // keeps its default.
    struct Dropped {
        SchedulerEvent* event;
        SchedulerProposal proposal;
        SchedulerHitInfo drop;
    };

    // To be called before the gesture. The hooks just record and change no event, so a test can
    // check that the scheduler has not changed one either.
    void RecordProposals()
    {
        scheduler->Hooks().dragged
            = [this](SchedulerEvent* event, const SchedulerProposal& proposal, const SchedulerHitInfo& drop) {
                  dropped = Dropped {event, proposal, drop};
              };
        scheduler->Hooks().resized = [this](SchedulerEvent* event, const SchedulerProposal& proposal) {
            dropped = Dropped {event, proposal, {}};
        };
    }

    // A point of the active view where the hit test answers the given slot start.
    QPoint PointOfSlot(SchedulerMinutes start, int x) const
    {
        // Walks down the column at x to the first row that answers the wanted start. Hits of a day
        // or longer are passed over, because the all-day area can start at the same midnight as
        // the first slot. The result lies two pixels lower, clear of the slot's border.
        for (int y = 0; y < View()->height(); ++y) {
            const SchedulerHitInfo hit = View()->HitTest(QPoint(x, y));
            if (hit.kind != SchedulerHitKind::None && hit.start == start
                && hit.finish - hit.start < MinutesPerDay)
                return QPoint(x, y + 2);
        }
        // The test is marked as failed but goes on with the point (0, 0).
        ADD_FAILURE() << "no slot at " << start;
        return QPoint();
    }

    // Brings times to the unit in which hit tests and the selection answer, so the values can be
    // compared directly.
    static SchedulerMinutes Minutes(TDateTime value) { return SchedulerTime::ToMinutes(value); }

    // Empty until a hook has run. Tests with several gestures reset it in between, so that an
    // earlier proposal cannot pass for a new one.
    std::optional<Dropped> dropped;
};

const QDate Today(2026, 12, 16);

TEST_F(SchedulerInteraction, DraggingProposesNewTimesWithoutTouchingTheStorage)
{
    RecordProposals();
    SchedulerEvent* meeting = AddEvent("Meeting", At(Today, 9), At(Today, 10));
    // An all-day event ends at the midnight after its last day, so one day runs from the 16th to
    // the 17th.
    SchedulerEvent* trip = AddEvent("Trip", At(Today), At(Today.addDays(1)), true);

    // Day view: two slots down keeps the length.
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    const QPoint grip = Centre(meeting);
    // The target is counted from the slot under the grip, not from the event's start. The move is
    // therefore 60 minutes wherever the event is held, and 9:00 to 10:00 becomes 10:00 to 11:00.
    Drag(grip, PointOfSlot(scheduler->HitTest(grip).start + 60, grip.x()));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->event, meeting);
    EXPECT_EQ(Minutes(dropped->proposal.start), Minutes(At(Today, 10)));
    EXPECT_EQ(Minutes(dropped->proposal.finish), Minutes(At(Today, 11)));
    EXPECT_FALSE(dropped->proposal.allDay);
    EXPECT_EQ(dropped->drop.kind, SchedulerHitKind::TimeSlot);
    EXPECT_EQ(Minutes(meeting->Start()), Minutes(At(Today, 9))) << "the owner decides, the storage stays";

    // Into the all-day area: a whole day.
    dropped.reset();
    // Takes the column from the meeting and the height from the all-day event, which gives a point
    // in the all-day area.
    const QPoint allDayArea(grip.x(), View()->EventRects(trip).first().center().y());
    Drag(Centre(meeting), allDayArea + QPoint(0, 0));
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->proposal.allDay);
    EXPECT_EQ(Minutes(dropped->proposal.start), Minutes(At(Today)));
    EXPECT_EQ(Minutes(dropped->proposal.finish), Minutes(At(Today.addDays(1))));

    // An all-day event put on a time becomes half an hour there.
    dropped.reset();
    Drag(Centre(trip), PointOfSlot(Minutes(At(Today, 14)), grip.x()));
    ASSERT_TRUE(dropped);
    EXPECT_FALSE(dropped->proposal.allDay);
    EXPECT_EQ(Minutes(dropped->proposal.start), Minutes(At(Today, 14)));
    EXPECT_EQ(Minutes(dropped->proposal.finish), Minutes(At(Today, 14, 30)));

    // Month view: to another day, keeping the time of day.
    dropped.reset();
    scheduler->ShowView(SchedulerViewKind::Month, Today);
    // The view is fetched after the switch to the month, since View answers the active one and the
    // cast fits just a view made of day cells.
    auto* cells = static_cast<DayCellsView*>(View());
    Drag(Centre(meeting), cells->CellRect(Today.addDays(8)).center());
    ASSERT_TRUE(dropped);
    // Eight days on is 24 December; the date changes while 9:00 to 10:00 stays.
    EXPECT_EQ(Minutes(dropped->proposal.start), Minutes(At(Today.addDays(8), 9)));
    EXPECT_EQ(Minutes(dropped->proposal.finish), Minutes(At(Today.addDays(8), 10)));
    EXPECT_EQ(dropped->drop.date, Today.addDays(8));
}

TEST_F(SchedulerInteraction, AVetoEndsTheGestureAndNothingIsProposed)
{
    RecordProposals();
    SchedulerEvent* meeting = AddEvent("Meeting", At(Today, 9), At(Today, 10));
    std::vector<SchedulerEvent*> asked;
    // Returning false refuses the gesture. Both hooks add to the same list, which shows how often
    // the scheduler asked.
    scheduler->Hooks().beforeDrag = [&asked](SchedulerEvent* event) {
        asked.push_back(event);
        return false;
    };
    scheduler->Hooks().beforeResize = [&asked](SchedulerEvent* event) {
        asked.push_back(event);
        return false;
    };
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    const QRect before = View()->EventRects(meeting).first();
    Drag(before.center(), before.center() + QPoint(0, 120));
    // One pixel above the lower border grips the finish edge, so this is a resize, where the drag
    // before it held the middle.
    Drag(
        QPoint(before.center().x(), before.bottom() - 1), QPoint(before.center().x(), before.bottom() + 120));
    // One question per gesture, although each drag sends four mouse moves: a refusal holds until
    // the button is released.
    EXPECT_EQ(asked, (std::vector<SchedulerEvent*> {meeting, meeting}));
    EXPECT_FALSE(dropped);
    // The drawn place counts too: a refused event must not be left at a preview position.
    EXPECT_EQ(View()->EventRects(meeting).first(), before);
    EXPECT_EQ(Minutes(meeting->Start()), Minutes(At(Today, 9)));
    EXPECT_EQ(Minutes(meeting->Finish()), Minutes(At(Today, 10)));
}

TEST_F(SchedulerInteraction, AnEventRemovedWhileHeldEndsTheDrag)
{
    RecordProposals();
    SchedulerEvent* meeting = AddEvent("Meeting", At(Today, 9), At(Today, 10));
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    const QPoint from = Centre(meeting);
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(View(), from + QPoint(0, 40));
    ASSERT_EQ(View()->EventRects(meeting).size(), 1) << "the dragged event is shown at its proposal";
    // Outside an update the view learns of the deletion at once, while the button is still down.
    // From here on the pointer serves just to ask whether the view still shows something for it.
    storage.DeleteEvent(meeting);
    View()->grab(); // a repaint in between must not reach the removed event
    EXPECT_TRUE(View()->EventRects(meeting).isEmpty());
    // The rest of the gesture still arrives, as the user's hand does not stop, and must end
    // without a proposal.
    QTest::mouseMove(View(), from + QPoint(0, 80));
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 80));
    EXPECT_FALSE(dropped);
    EXPECT_EQ(storage.EventCount(), 0);
}

// An event deleted while the view holds it, and another created in its place in the same update: what the
// user was doing with the first ends, and nothing of it moves to the second.
TEST_F(SchedulerInteraction, AnEventDeletedAndReplacedInOneUpdateIsLetGo)
{
    RecordProposals();
    std::vector<SchedulerEvent*> captioned;
    scheduler->Hooks().captionEdited
        = [&captioned](SchedulerEvent* event, const QString&) { captioned.push_back(event); };
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    // Looks the editor up afresh on each call, since it may not exist yet or may be gone; the
    // answer is then null.
    const auto editor = [this] { return View()->findChild<QLineEdit*>("captionEditor"); };
    // For each case, hold brings the view into a state that refers to the event, and finish
    // completes the gesture after the event has been replaced.
    const struct {
        const char* name;
        std::function<void(SchedulerEvent* held)> hold;
        std::function<void()> finish;
    } cases[] = {
        {"selected",
            [this](SchedulerEvent* held) { QTest::mouseClick(View(), Qt::LeftButton, {}, Centre(held)); },
            [] {}},
        {"caption edited",
            [&editor, this](SchedulerEvent* held) {
                QTest::mouseClick(View(), Qt::LeftButton, {}, Centre(held));
                QTest::keyClick(View(), Qt::Key_F2);
                ASSERT_NE(editor(), nullptr);
                QTest::keyClicks(editor(), "Renamed");
            },
            [&editor] { QTest::keyClick(editor(), Qt::Key_Return); }},
        {"dragged",
            [this](SchedulerEvent* held) {
                const QPoint from = Centre(held);
                // Press and moves without a release leave the drag open; finish releases the
                // button after the replacement.
                QTest::mousePress(View(), Qt::LeftButton, {}, from);
                QTest::mouseMove(View(), from + QPoint(0, 40));
                QTest::mouseMove(View(), from + QPoint(0, 80));
            },
            [this] { QTest::mouseRelease(View(), Qt::LeftButton, {}, View()->rect().center()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchedulerEvent* held = AddEvent("Held", At(Today, 9), At(Today, 10));
        c.hold(held);
        // The update joins the deletion and the creation, so the view hears of both together and
        // has no moment in between to forget the old event.
        storage.BeginUpdate();
        storage.DeleteEvent(held);
        SchedulerEvent* later = AddEvent("Later", At(Today, 9), At(Today, 10));
        storage.EndUpdate();
        // The test depends on this: with the new event at the same address, a comparison of
        // pointers alone would take it for the old one. At another address the checks below would
        // prove little.
        ASSERT_EQ(later, held) << "the new event took the held one's place";

        EXPECT_TRUE(scheduler->SelectedEvents().empty());
        // The editor may be destroyed or just hidden; both count as closed.
        EXPECT_TRUE(editor() == nullptr || !editor()->isVisible());
        // Completes the gesture begun on the old event. Neither the typed caption nor a drag may
        // reach the new one.
        c.finish();
        EXPECT_TRUE(captioned.empty());
        EXPECT_FALSE(dropped);
        EXPECT_EQ(later->Caption(), "Later");
        // Empties the storage, so the next case starts without events.
        storage.Clear();
    }
}

// Inside an update the storage announces its changes only at the end; meanwhile the selection already
// leaves out a deleted event and never takes in the one created in its place.
TEST_F(SchedulerInteraction, TheSelectionLeavesADeletedEventBeforeTheStorageTellsOfIt)
{
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    const struct {
        const char* name;
        bool otherSelected;
    } cases[] = {
        {"the only one selected", false},
        {"one of two selected", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchedulerEvent* other = AddEvent("Other", At(Today, 8), At(Today, 9));
        SchedulerEvent* held = AddEvent("Held", At(Today, 9), At(Today, 10));
        scheduler->SetSelectedEvents(c.otherSelected ? std::vector {other, held} : std::vector {held});
        // What must remain selected from the deletion to the end of the update: the other event,
        // or none.
        const std::vector<SchedulerEvent*> stays
            = c.otherSelected ? std::vector {other} : std::vector<SchedulerEvent*> {};

        storage.BeginUpdate();
        storage.DeleteEvent(held);
        // No change has been announced yet, so the selection must leave out the deleted event by
        // itself when asked.
        EXPECT_EQ(scheduler->SelectedEvents(), stays);
        SchedulerEvent* later = AddEvent("Later", At(Today, 9), At(Today, 10));
        ASSERT_EQ(later, held) << "the new event took the held one's place";
        // The address that was selected now belongs to the new event, which must still not count
        // as selected.
        EXPECT_EQ(scheduler->SelectedEvents(), stays);
        EXPECT_EQ(scheduler->HasSelectedEvents(), c.otherSelected);
        EXPECT_FALSE(scheduler->IsSelected(later));
        EXPECT_EQ(scheduler->IsSelected(other), c.otherSelected);
        storage.EndUpdate();

        // Asked again after the announcement, which must neither bring the new event in nor drop
        // the other one.
        EXPECT_EQ(scheduler->SelectedEvents(), stays);
        EXPECT_FALSE(scheduler->IsSelected(later));
        storage.Clear();
    }
}

TEST_F(SchedulerInteraction, ResizingProposesTheEdgeWhereTheMouseStops)
{
    RecordProposals();
    SchedulerEvent* meeting = AddEvent("Meeting", At(Today, 9), At(Today, 10));
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    const QRect rect = View()->EventRects(meeting).first();
    const QPoint bottom(rect.center().x(), rect.bottom() - 1);
    // Makes sure that the point grips the finish edge; otherwise the drag below would move the
    // event and test something else.
    ASSERT_EQ(scheduler->HitTest(bottom).edge, SchedulerEventEdge::Finish);
    Drag(bottom, PointOfSlot(Minutes(At(Today, 11)), bottom.x()));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(Minutes(dropped->proposal.start), Minutes(At(Today, 9)));
    // The finish goes to the end of the slot under the mouse: released in the slot from 11:00, it
    // becomes 11:30.
    EXPECT_EQ(Minutes(dropped->proposal.finish), Minutes(At(Today, 11, 30)));

    // The start edge cannot pass the finish: at least one slot remains.
    dropped.reset();
    // The rectangle still holds, because the first resize was a proposal and the meeting has kept
    // its times.
    const QPoint top(rect.center().x(), rect.top() + 1);
    ASSERT_EQ(scheduler->HitTest(top).edge, SchedulerEventEdge::Start);
    Drag(top, PointOfSlot(Minutes(At(Today, 12)), top.x()));
    ASSERT_TRUE(dropped);
    // Released at 12:00, beyond the finish at 10:00, the start stops one slot of 30 minutes before
    // it.
    EXPECT_EQ(Minutes(dropped->proposal.start), Minutes(At(Today, 9, 30)));
    EXPECT_EQ(Minutes(dropped->proposal.finish), Minutes(At(Today, 10)));
}

TEST_F(SchedulerInteraction, KeyboardMovesAndExtendsTheSelection)
{
    struct Step {
        SchedulerViewKind kind;
        int key;
        Qt::KeyboardModifiers modifiers;
        TDateTime start;
        TDateTime finish;
    };
    // Each step goes on from the one before while the view stays the same. Shift keeps the start
    // and moves the finish; without it the selection shrinks to one slot, so Up turns 10:30 to
    // 11:30 into 10:00 to 10:30. In the month view Down adds seven days, from 17 to 24 December,
    // and in the year view a month, from 16 December to 16 January. Whole days end at the next
    // midnight.
    const Step steps[] = {
        {SchedulerViewKind::Day, Qt::Key_Down, Qt::NoModifier, At(Today, 10, 30), At(Today, 11)},
        {SchedulerViewKind::Day, Qt::Key_Down, Qt::ShiftModifier, At(Today, 10, 30), At(Today, 11, 30)},
        {SchedulerViewKind::Day, Qt::Key_Up, Qt::NoModifier, At(Today, 10), At(Today, 10, 30)},
        {SchedulerViewKind::Day, Qt::Key_Right, Qt::NoModifier, At(Today.addDays(1), 10),
            At(Today.addDays(1), 10, 30)},
        {SchedulerViewKind::Month, Qt::Key_Right, Qt::NoModifier, At(Today.addDays(1)), At(Today.addDays(2))},
        {SchedulerViewKind::Month, Qt::Key_Down, Qt::NoModifier, At(Today.addDays(8)), At(Today.addDays(9))},
        {SchedulerViewKind::Month, Qt::Key_Right, Qt::ShiftModifier, At(Today.addDays(8)),
            At(Today.addDays(10))},
        {SchedulerViewKind::Year, Qt::Key_Down, Qt::NoModifier, At(QDate(2027, 1, 16)),
            At(QDate(2027, 1, 17))},
    };
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    scheduler->Select(At(Today, 10), At(Today, 10, 30));
    SchedulerViewKind current = SchedulerViewKind::Day;
    for (const Step& step : steps) {
        // ShowView puts the selection back on Today, so it is called just when the view changes.
        // Otherwise the steps could not build on each other.
        if (step.kind != current) {
            scheduler->ShowView(step.kind, Today);
            current = step.kind;
        }
        View()->setFocus();
        QTest::keyClick(View(), static_cast<Qt::Key>(step.key), step.modifiers);
        EXPECT_EQ(scheduler->SelectionStartMinutes(), Minutes(step.start))
            << static_cast<int>(step.kind) << " key " << step.key;
        EXPECT_EQ(scheduler->SelectionFinishMinutes(), Minutes(step.finish))
            << static_cast<int>(step.kind) << " key " << step.key;
    }
    EXPECT_EQ(scheduler->FirstShownDate(), QDate(2027, 1, 1)) << "stepping past the year shows the next";
}

TEST_F(SchedulerInteraction, MouseDragSelectsATimeSpan)
{
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    QSignalSpy changed(scheduler.get(), &Scheduler::SelectionChanged);
    const int x = View()->width() / 2;
    const QPoint from = PointOfSlot(Minutes(At(Today, 9)), x);
    const QPoint to = PointOfSlot(Minutes(At(Today, 10, 30)), x);
    Drag(from, to);
    EXPECT_EQ(scheduler->SelectionStartMinutes(), Minutes(At(Today, 9)));
    // The slot under the release belongs to the selection: from 9:00 to the slot at 10:30 gives a
    // finish of 11:00.
    EXPECT_EQ(scheduler->SelectionFinishMinutes(), Minutes(At(Today, 11)));
    EXPECT_GE(changed.count(), 1);

    scheduler->ShowView(SchedulerViewKind::Month, Today);
    auto* cells = static_cast<DayCellsView*>(View());
    Drag(cells->CellRect(Today.addDays(1)).center(), cells->CellRect(Today.addDays(3)).center());
    EXPECT_EQ(scheduler->SelectionStartMinutes(), Minutes(At(Today.addDays(1))));
    // The same holds for days: from the 17th to the 19th the selection ends at the midnight that
    // begins the 20th.
    EXPECT_EQ(scheduler->SelectionFinishMinutes(), Minutes(At(Today.addDays(4))));
}

TEST_F(SchedulerInteraction, OpeningDeletingAndCaptionEditingAreReported)
{
    SchedulerEvent* meeting = AddEvent("Meeting", At(Today, 9), At(Today, 10));
    std::vector<SchedulerEvent*> opened;
    std::vector<SchedulerEvent*> deleted;
    std::vector<QString> captions;
    // The hook reads this variable through a reference, so changing it later changes the answer to
    // the next F2.
    bool allowEditing = true;
    scheduler->Hooks().openEvent = [&opened](SchedulerEvent* event) { opened.push_back(event); };
    scheduler->Hooks().deleteRequested
        = [&deleted](const std::vector<SchedulerEvent*>& events) { deleted = events; };
    scheduler->Hooks().beforeEditing = [&allowEditing](SchedulerEvent*) { return allowEditing; };
    scheduler->Hooks().captionEdited
        = [&captions](SchedulerEvent*, const QString& caption) { captions.push_back(caption); };
    scheduler->ShowView(SchedulerViewKind::Day, Today);

    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, Centre(meeting));
    EXPECT_EQ(scheduler->SelectedEvents(), std::vector<SchedulerEvent*> {meeting});
    QTest::keyClick(View(), Qt::Key_Return);
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(opened, std::vector<SchedulerEvent*> {meeting});
    EXPECT_EQ(deleted, std::vector<SchedulerEvent*> {meeting});
    // Delete asks the owner through the hook and removes nothing itself.
    EXPECT_EQ(storage.EventCount(), 1);

    QTest::mouseDClick(
        View(), Qt::LeftButton, Qt::NoModifier, PointOfSlot(Minutes(At(Today, 15)), View()->width() / 2));
    // A double click on a free slot also asks to open, with a null event, so an owner's hook has
    // to expect null.
    EXPECT_EQ(opened, (std::vector<SchedulerEvent*> {meeting, nullptr}));

    // The double click was made away from the meeting, so the meeting is selected again for F2 to
    // act on.
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, Centre(meeting));
    allowEditing = false;
    QTest::keyClick(View(), Qt::Key_F2);
    // A refused edit does not even create the editor. This can be checked here because no edit has
    // been allowed before in this test.
    EXPECT_EQ(View()->findChild<QLineEdit*>("captionEditor"), nullptr);
    allowEditing = true;
    QTest::keyClick(View(), Qt::Key_F2);
    auto* editor = View()->findChild<QLineEdit*>("captionEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "Meeting");
    // The typed text replaces the old caption: the hook gets "Review", not "MeetingReview".
    QTest::keyClicks(editor, "Review");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(captions, std::vector<QString> {"Review"});
    // The new caption is handed to the hook alone; the event keeps its own until the owner sets
    // it.
    EXPECT_EQ(meeting->Caption(), "Meeting");
    // The editor is hidden, not destroyed, and the same object serves the next edit below.
    EXPECT_FALSE(editor->isVisible());

    // Escape drops the edit.
    QTest::keyClick(View(), Qt::Key_F2);
    QTest::keyClicks(editor, "Other");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(captions.size(), 1u);
}

TEST_F(SchedulerInteraction, TabWalksTheShownEventsInTimeOrder)
{
    // The later event is created first, so walking in order of creation would fail the test.
    SchedulerEvent* late = AddEvent("Late", At(Today, 15), At(Today, 16));
    SchedulerEvent* early = AddEvent("Early", At(Today, 8), At(Today, 9));
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    View()->setFocus();
    // With nothing selected, Tab starts at the earliest event.
    QTest::keyClick(View(), Qt::Key_Tab);
    EXPECT_EQ(scheduler->SelectedEvents(), std::vector<SchedulerEvent*> {early});
    QTest::keyClick(View(), Qt::Key_Tab);
    EXPECT_EQ(scheduler->SelectedEvents(), std::vector<SchedulerEvent*> {late});
    QTest::keyClick(View(), Qt::Key_Backtab);
    EXPECT_EQ(scheduler->SelectedEvents(), std::vector<SchedulerEvent*> {early});

    // Ctrl+Tab leaves the view for the next control.
    scheduler->activateWindow();
    // A widget has the focus only in an active window, so the focus checks have to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(scheduler.get()));
    View()->setFocus();
    ASSERT_TRUE(View()->hasFocus());
    QTest::keyClick(View(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(View()->hasFocus());
    // Leaving the view does not change the selection.
    EXPECT_EQ(scheduler->SelectedEvents(), std::vector<SchedulerEvent*> {early});
}

TEST_F(SchedulerInteraction, ContextMenuRequestsCarryWhatLiesUnderTheMouse)
{
    SchedulerEvent* meeting = AddEvent("Meeting", At(Today, 9), At(Today, 10));
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    std::vector<SchedulerHitInfo> requests;
    QObject::connect(scheduler.get(), &Scheduler::ContextMenuRequested,
        [&requests](const SchedulerHitInfo& hit, const QPoint&) { requests.push_back(hit); });
    // The event carries the point twice, within the view and on the screen. sendEvent delivers it
    // before returning, so the request is already recorded when the next one is sent.
    QContextMenuEvent onEvent(
        QContextMenuEvent::Mouse, Centre(meeting), View()->mapToGlobal(Centre(meeting)));
    QApplication::sendEvent(View(), &onEvent);
    // Same height as the meeting but five pixels from the left border, where the time ruler is.
    // The two requests differ just in what lies under that point.
    const QPoint ruler(5, Centre(meeting).y());
    QContextMenuEvent onRuler(QContextMenuEvent::Mouse, ruler, View()->mapToGlobal(ruler));
    QApplication::sendEvent(View(), &onRuler);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].event, meeting);
    EXPECT_EQ(requests[1].kind, SchedulerHitKind::TimeRuler);
}

} // namespace
