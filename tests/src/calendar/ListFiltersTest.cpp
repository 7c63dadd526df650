/*
 * Checks the filters of the event and task lists on two levels. The first tests turn a filter kind
 * into a condition, apply it to a newly opened list and compare the subjects that remain, with the
 * fixture's clock fixed so that the expected days hold. The others work on the filter bars
 * themselves: a kind is stored as XML and restored in another bar, and the radio buttons are laid
 * out at a wide and a narrow width. Conditions read from a bar are compared with those built
 * directly from the filter class.
 */
#include "EventListFixture.h"
#include "Screenshot.h"
#include "lists/EventViewFilterFram.h"
#include "lists/InfoViewDataSet.h"
#include "lists/TaskViewFilterFram.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// Bit 1 of the weekday set, value 2. 2 February and 16 March 2026 are both Mondays.
constexpr TWeekDaySet Monday = 1 << 1;

// Today is Tuesday 10 March 2026, 12:00.
class ListFiltersTest : public EventListFixture
{
protected:
    // Opens a new list on each call, so no condition carries over from the case before. The
    // comparisons include the order, and the expected subjects are written alphabetically.
    QStringList Shown(const TInfoClass& infoClass, const QString& condition)
    {
        const auto list = OpenList(infoClass);
        list->SetFilter(condition);
        return Subjects(*list);
    }

    // Starts from a default filter and sets nothing but the kind, so the result can be compared
    // with the condition of a bar on which only the kind was chosen.
    static QString EventCondition(TEventViewFilter::TEventFilterKind kind)
    {
        TEventViewFilter filter;
        filter.SetFilterKind(kind);
        return filter.GetCondition();
    }

    static QString TaskCondition(TTaskViewFilter::TTaskFilterKind kind)
    {
        TTaskViewFilter filter;
        filter.SetFilterKind(kind);
        return filter.GetCondition();
    }

    // SavedSingle stores the event first, and the priority goes in with a second save. The default
    // of 2 stays below high priority, which the cases find at 3 and 4.
    void SavedEvent(const QString& subject, TDateTime start, TDateTime end, quint8 priority = 2)
    {
        auto event = SavedSingle(start, end, subject);
        event->SetPriority(priority);
        event->Save();
    }
};

TEST_F(ListFiltersTest, EachEventKindListsTheEventsOfItsDaysOrImportance)
{
    SavedEvent(QStringLiteral("from yesterday"), At(2026, 3, 9, 22), At(2026, 3, 10, 2));
    SavedEvent(QStringLiteral("this morning"), At(2026, 3, 10, 8), At(2026, 3, 10, 9));
    SavedEvent(QStringLiteral("tonight"), At(2026, 3, 10, 23, 30), At(2026, 3, 10, 23, 45));
    SavedEvent(QStringLiteral("in five days"), At(2026, 3, 15, 10), At(2026, 3, 15, 11));
    SavedEvent(QStringLiteral("in twenty days"), At(2026, 3, 30, 10), At(2026, 3, 30, 11), 4);
    SavedEvent(QStringLiteral("last week"), At(2026, 3, 3, 10), At(2026, 3, 3, 11), 3);
    // Listed at its next occurrence, Monday 16 March.
    auto weekly = SavedWeekly(At(2026, 2, 2, 9), 60, Monday);
    weekly->SetContent(QStringLiteral("weekly"));
    weekly->Save();

    using F = TEventViewFilter;
    // The start day decides, not the hour. "from yesterday" ends today at 02:00 but counts as
    // overdue, while "this morning" is over by noon and still belongs to today. The 7 days reach
    // past 16 March, so the weekly event is in, and 30 March needs the 30 days. Overdue and not
    // overdue share out the seven events, 2 and 5.
    const struct {
        F::TEventFilterKind kind;
        QStringList shown;
    } cases[] {
        {F::efkAll,
            {"from yesterday", "in five days", "in twenty days", "last week", "this morning", "tonight",
                "weekly"}},
        {F::efkToday, {"this morning", "tonight"}},
        {F::efkLater7Days, {"in five days", "this morning", "tonight", "weekly"}},
        {F::efkLater30Days, {"in five days", "in twenty days", "this morning", "tonight", "weekly"}},
        {F::efkNotOverdue, {"in five days", "in twenty days", "this morning", "tonight", "weekly"}},
        {F::efkOverdue, {"from yesterday", "last week"}},
        {F::efkHighPriority, {"in twenty days", "last week"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(TEvent::ClassType(), EventCondition(c.kind)), c.shown) << "kind " << c.kind;
}

TEST_F(ListFiltersTest, EachTaskKindListsTheTasksOfItsWeekMonthDueDateOrState)
{
    SavedTask(QStringLiteral("started before, due this week"), At(2026, 3, 2), At(2026, 3, 12));
    SavedTask(QStringLiteral("due today"), NullDate, At(2026, 3, 10));
    SavedTask(QStringLiteral("due Sunday"), NullDate, At(2026, 3, 15));
    SavedTask(QStringLiteral("overdue"), NullDate, At(2026, 3, 5));
    SavedTask(QStringLiteral("completed overdue"), NullDate, At(2026, 3, 1), 2);
    SavedTask(QStringLiteral("no due date"), NullDate, NullDate);
    SavedTask(QStringLiteral("high"), NullDate, At(2026, 3, 20), 1, 4);
    SavedTask(QStringLiteral("next month"), At(2026, 4, 2), At(2026, 4, 5));

    using F = TTaskViewFilter;
    // Weeks and months go by the due date: "started before, due this week" began on 2 March and is
    // listed for the 12th. A task due today is not yet overdue, and one without a due date never
    // is. Completed tasks are left out of both overdue kinds, so 6 not overdue and 1 overdue make
    // up the 7 not completed.
    const struct {
        F::TTaskFilterKind kind;
        int firstDayOfWeek;
        QStringList shown;
    } cases[] {
        {F::tfkCurrentWeek, 1, {"due Sunday", "due today", "started before, due this week"}},
        // A week from Sunday 8 March ends before Sunday 15 March.
        {F::tfkCurrentWeek, 7, {"due today", "started before, due this week"}},
        {F::tfkCurrentMonth, 1,
            {"completed overdue", "due Sunday", "due today", "high", "overdue",
                "started before, due this week"}},
        {F::tfkNotOverdue, 1,
            {"due Sunday", "due today", "high", "next month", "no due date",
                "started before, due this week"}},
        {F::tfkOverdue, 1, {"overdue"}},
        {F::tfkNotCompleted, 1,
            {"due Sunday", "due today", "high", "next month", "no due date", "overdue",
                "started before, due this week"}},
        {F::tfkCompleted, 1, {"completed overdue"}},
        {F::tfkHighPriority, 1, {"high"}},
    };
    for (const auto& c : cases) {
        // Has to be set before TaskCondition runs, so that the week is worked out from this case's
        // first day.
        calendars_.Options.FirstDayOfWeek = c.firstDayOfWeek;
        EXPECT_EQ(Shown(TTask::ClassType(), TaskCondition(c.kind)), c.shown)
            << "kind " << c.kind << ", weeks from day " << c.firstDayOfWeek;
    }
    // All eight saved tasks, including the completed one and the one without dates.
    EXPECT_EQ(Shown(TTask::ClassType(), TaskCondition(F::tfkAll)).size(), 8);
}

TEST_F(ListFiltersTest, AStoredKindReopensWithItsButtonAndConditionWithoutAnnouncingAChange)
{
    TEventViewFilterFrame bar;
    bar.show();
    QStringList announced;
    bar.SetOnFilterChanged([&announced](const QString& condition) { announced.append(condition); });
    auto* later30Days = bar.findChild<QRadioButton*>(QStringLiteral("rbLater30Days"));
    ASSERT_NE(later30Days, nullptr);
    // Clicks near the left edge, on the indicator. A radio button reacts only over its indicator
    // and text, and the middle of a wide one can lie beyond them.
    QTest::mouseClick(later30Days, Qt::LeftButton, {}, QPoint(8, later30Days->height() / 2));
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first(), EventCondition(TEventViewFilter::efkLater30Days));
    const QString stored = bar.GetFilterXml();

    TEventViewFilterFrame reopened;
    reopened.show();
    // Adds to the same list as the first bar, so a change announced while restoring would raise
    // the count to 2.
    reopened.SetOnFilterChanged([&announced](const QString& condition) { announced.append(condition); });
    reopened.SetFilterXml(stored);
    EXPECT_TRUE(reopened.findChild<QRadioButton*>(QStringLiteral("rbLater30Days"))->isChecked());
    EXPECT_EQ(reopened.GetFilterCondition(), announced.first());
    EXPECT_EQ(announced.size(), 1);

    // The task bar stores its kind the same way.
    TTaskViewFilterFrame tasks;
    QString storedTasks = tasks.GetFilterXml();
    // The kind is stored as its number, 0 for a new bar and 6 for completed tasks, so renumbering
    // the kinds would change the meaning of stored filters. If the attribute were not found, the
    // text would stay as it is and the check of rbCompleted would fail.
    storedTasks.replace(QStringLiteral("FilterKind=\"0\""), QStringLiteral("FilterKind=\"6\""));
    tasks.SetFilterXml(storedTasks);
    EXPECT_TRUE(tasks.findChild<QRadioButton*>(QStringLiteral("rbCompleted"))->isChecked());
    EXPECT_EQ(tasks.GetFilterCondition(), TaskCondition(TTaskViewFilter::tfkCompleted));
}

TEST_F(ListFiltersTest, BothBarsShowEveryChoiceWholeInTwoColumnsOrInOneWhereTwoDoNotFit)
{
    TEventViewFilterFrame events;
    TTaskViewFilterFrame tasks;
    // The element type is spelled out because the two addresses have different types and only
    // share the base class.
    for (TKindFilterFrame* bar : std::initializer_list<TKindFilterFrame*> {&events, &tasks}) {
        bar->show();
        for (const int width : {400, 160}) {
            int heightChanges = 0;
            const auto counter = QObject::connect(
                bar, &TInfoViewFilterFrame::ContentHeightChanged, [&heightChanges] { ++heightChanges; });
            // Sets the width with ample height first and lets the layout settle, because
            // GetContentHeight depends on the number of columns. The second resize then fits the
            // height and must not announce another change.
            bar->resize(width, 400);
            QCoreApplication::processEvents();
            bar->resize(width, bar->GetContentHeight());
            QCoreApplication::processEvents();
            // The lambda refers to heightChanges, which ends with this pass, so it must not stay
            // connected for the next resize.
            QObject::disconnect(counter);
            const QRadioButton* all = bar->findChild<QRadioButton*>(QStringLiteral("rbAll"));
            const QRadioButton* last = bar->findChildren<QRadioButton*>().last();
            // The last button stands to the right of the first only when there are two columns.
            EXPECT_EQ(last->x() > all->x(), width == 400) << "columns at width " << width;
            // At 400 the needed height stays as it was. At 160 the second column folds under the
            // first, which is announced once.
            EXPECT_EQ(heightChanges, width == 400 ? 0 : 1) << "width " << width;
            for (const QRadioButton* button : bar->findChildren<QRadioButton*>()) {
                EXPECT_LE(button->geometry().bottom(), bar->height()) << button->objectName().toStdString();
                // A button narrower than its size hint would cut off its text.
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
            }
        }
    }
    // The loop ended at width 160, so the task bar is still in one column here. The wide pictures
    // need the resizing below.
    EXPECT_TRUE(SavedScreenshot(tasks, QStringLiteral("events/task-filter-bar-narrow.png")));
    tasks.resize(400, 400);
    QCoreApplication::processEvents();
    tasks.resize(400, tasks.GetContentHeight());
    events.resize(400, 400);
    QCoreApplication::processEvents();
    events.resize(400, events.GetContentHeight());
    EXPECT_TRUE(SavedScreenshot(events, QStringLiteral("events/event-filter-bar.png")));
    EXPECT_TRUE(SavedScreenshot(tasks, QStringLiteral("events/task-filter-bar.png")));
}

} // namespace
} // namespace morvallin::test
