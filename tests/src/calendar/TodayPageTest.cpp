/*
 * Checks the Today page and the data sets behind its event and task lists. Some tests build a
 * whole TTodayForm and use it with the mouse, while others open the date range data sets directly,
 * mostly over 10 to 16 March, and compare their rows. The options are shared by the whole program,
 * so they are set before a form is built, and a form already open is told of a change through
 * Notify. Where a text depends on the locale, the expected value is built with the program's own
 * formatters.
 */
#include "EventListFixture.h"
#include "GeneralFileOptions.h"
#include "KoDataGatewayBase.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "Screenshot.h"
#include "events/EventItem.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrUIUtils.h"
#include "main/MainFrm.h"
#include "page/KoCalendarUtils.h"
#include "qrDomainNotificationMgr.h"
#include "qrDomainTransaction.h"
#include "today/DateRangeEventViewDataSet.h"
#include "today/DateRangeTaskViewDataSet.h"
#include "today/TodayEventTexts.h"
#include "today/TodayEventViewFram.h"
#include "today/TodayFrm.h"
#include "today/TodayLink.h"
#include "today/TodayListView.h"
#include "today/TodayTaskViewFram.h"
#include "today/TodayWelcomePanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// Monday (bit 1) to Sunday (bit 7).
constexpr TWeekDaySet kEveryDay = 0xFE;

// The clock stands at Tuesday 10 March 2026 12:00.
class TodayPageTest : public EventListFixture
{
protected:
    // The flag is cleared after the base has set up its part, so that pages open without the
    // welcome panel. Tests about the panel set it again before they build their form.
    void SetUp() override
    {
        EventListFixture::SetUp();
        TOptions::GetInstance()->SetFirstTimeToUse(false);
    }

    // Only writes the option. A page that is already open also needs a notification to take it up.
    static void SetShownDays(int days) { TKoCalendarUtils::FileOptions().ShowDaysInToday = days; }

    // "heading" lines and "  time | subject" lines, as the list shows them.
    static QStringList Shown(const TTodayListView& list)
    {
        QStringList lines;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* heading = list.topLevelItem(i);
            lines.append(heading->text(0));
            for (int j = 0; j < heading->childCount(); ++j)
                lines.append(
                    QStringLiteral("  %1 | %2").arg(heading->child(j)->text(0), heading->child(j)->text(1)));
        }
        return lines;
    }

    // The rows of one event as "yyyy-MM-dd hh:mm subject", by start.
    static QStringList RowsOf(TInfoViewDataSet& list, int id)
    {
        QStringList rows;
        // Walks the data set's own cursor through all rows and leaves it past the last one.
        TDataSet& data = list.DataSet();
        for (data.First(); !data.Eof(); data.Next()) {
            if (data.FieldByName(QStringLiteral("C_ID"))->AsInteger() != id)
                continue;
            // Converts the day and the time of day apart and adds them up: for 08:00 that is the
            // start of the day plus 28,800,000 milliseconds.
            const QDateTime start
                = TDateUtils::ToQDate(data.FieldByName(QStringLiteral("C_StartTime"))->AsDateTime())
                      .startOfDay()
                      .addMSecs(
                          TDateUtils::ToQTime(data.FieldByName(QStringLiteral("C_StartTime"))->AsDateTime())
                              .msecsSinceStartOfDay());
            rows.append(start.toString(QStringLiteral("yyyy-MM-dd hh:mm "))
                + data.FieldByName(QStringLiteral("C_Content"))->AsString());
        }
        // Sorting as text is sorting by time here, because the year comes first and each part has
        // a fixed width.
        rows.sort();
        return rows;
    }

    static QTreeWidgetItem* TaskItem(const TTodayListView& list, const QString& subject)
    {
        // Searches below the top level too, as tasks can stand under a heading or a parent task.
        // The match is exact, and with equal subjects the first one found counts.
        const QList<QTreeWidgetItem*> found = list.findItems(
            subject, Qt::MatchExactly | Qt::MatchRecursive, TTodayTaskViewFrame::SubjectColumn);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Works on the subject instead of an item, so callers need not hold items across a click. A
    // failed assertion leaves this helper only, and the calling test goes on.
    static void ClickTick(TTodayListView& list, const QString& subject)
    {
        QTreeWidgetItem* item = TaskItem(list, subject);
        ASSERT_NE(item, nullptr) << subject.toStdString();
        const QRect cell = list.visualItemRect(item);
        // Takes the horizontal place from the header, 11 pixels into the check column, and the
        // height from the middle of the item's row.
        const QPoint tick(
            list.header()->sectionPosition(TTodayTaskViewFrame::CheckColumn) + 11, cell.center().y());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, tick);
    }

    // A weekly rule on all seven days, which amounts to one occurrence each day at 08:00 from 2
    // March on. Returns the ID so that tests can load a fresh copy of the series.
    int SavedDailySeries(const QString& subject)
    {
        auto series = SavedWeekly(At(2026, 3, 2, 8), 30, kEveryDay);
        series->SetContent(subject);
        series->Save();
        return series->GetID();
    }
};

TEST_F(TodayPageTest, OneDayShowsTodaysEventsAndTheOneRunningIntoTodayUnderItsStartDate)
{
    // Over since 02:00 while the clock says 12:00, yet it belongs to the list because it reaches
    // into today. The two events on the 9th and the 11th lie wholly outside the single day shown.
    SavedSingle(At(2026, 3, 9, 22), At(2026, 3, 10, 2), QStringLiteral("Night shift"));
    SavedSingle(At(2026, 3, 10, 13), At(2026, 3, 10, 14), QStringLiteral("Lunch"));
    SavedSingle(At(2026, 3, 9, 9), At(2026, 3, 9, 10), QStringLiteral("Yesterday"));
    SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Tomorrow"));
    SetShownDays(1);

    TTodayForm page;
    // Qt counts the days from Monday as 1, so 2 is Tuesday in the language of the locale.
    const QString tuesday = QLocale().dayName(2);
    // Joined into one string, so that a failure prints both lists in full.
    EXPECT_EQ(Shown(*page.EventFrame()->List()).join(u'/').toStdString(),
        (QStringList {TTodayEventTexts::GroupText(Date(2026, 3, 9), Date(2026, 3, 10)),
             QStringLiteral("  ") + TTodayEventTexts::TimeText(At(2026, 3, 9, 22), At(2026, 3, 10, 2), false)
                 + QStringLiteral(" | Night shift"),
             QStringLiteral("Today (%1)").arg(tuesday),
             QStringLiteral("  ")
                 + TTodayEventTexts::TimeText(At(2026, 3, 10, 13), At(2026, 3, 10, 14), false)
                 + QStringLiteral(" | Lunch")})
            .join(u'/')
            .toStdString());
}

TEST_F(TodayPageTest, TheRowUnderTheMouseIsTheSelectedOneAndTheDaysOptionReloads)
{
    SavedSingle(At(2026, 3, 10, 13), At(2026, 3, 10, 14), QStringLiteral("Lunch"));
    SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Thursday"));
    SetShownDays(1);
    TTodayForm page;
    page.resize(900, 500);
    page.show();
    TTodayListView& list = *page.EventFrame()->List();
    // Only today's heading: Thursday's event lies outside the one day shown until the option
    // changes.
    ASSERT_EQ(list.topLevelItemCount(), 1);
    QTreeWidgetItem* lunch = list.topLevelItem(0)->child(0);

    QTest::mouseMove(list.viewport(), list.visualItemRect(lunch).center());
    EXPECT_TRUE(lunch->isSelected());
    EXPECT_EQ(list.cursor().shape(), Qt::PointingHandCursor);
    // A heading is never selected.
    QTest::mouseMove(list.viewport(), list.visualItemRect(list.topLevelItem(0)).center());
    EXPECT_TRUE(list.selectedItems().isEmpty());
    QTest::mouseMove(list.viewport(), list.visualItemRect(lunch).center());
    // Sent by hand to the list itself, to stand for the mouse going away without a real pointer.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
    EXPECT_TRUE(list.selectedItems().isEmpty());

    // Three days reach from the 10th to the 12th and bring in Thursday's event. There are two
    // headings and not three, because the 11th has no events and gets none.
    SetShownDays(3);
    TOptionsNotificationMgr::GetInstance()->Notify(ocfTodayPage);
    EXPECT_EQ(list.topLevelItemCount(), 2);
}

TEST_F(TodayPageTest, TheEventsTakeTheirShareOfTheWidthAndADraggedSplitterStoresIt)
{
    TOptions& options = *TOptions::GetInstance();
    const double stored = options.GetTodayEventWidthPercent();
    // Has to be set before the form is built, as the form takes its first widths from it.
    options.SetTodayEventWidthPercent(0.4);
    TTodayForm page;
    page.resize(1000, 500);
    page.show();
    QCoreApplication::processEvents();
    const int width = page.spltrTask->width();
    // The share is cut to whole pixels, not rounded: 0.4 of 999 gives 399.
    EXPECT_EQ(page.pnlEvent->width(), static_cast<int>(width * 0.4));

    // Handle 1 lies between the first and the second panel. Qt keeps handle 0 hidden, so it cannot
    // be dragged.
    QSplitterHandle* handle = page.spltrTask->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(100, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(100, 0));
    // Measured against the width the panel really got, since the splitter may not follow the mouse
    // to the pixel. Dragging 100 pixels to the right from 0.4 of about 1000 brings the share near
    // 0.5, above the 0.45 asked for next.
    EXPECT_NEAR(
        options.GetTodayEventWidthPercent(), static_cast<double>(page.pnlEvent->width()) / width, 1e-9);
    EXPECT_GT(options.GetTodayEventWidthPercent(), 0.45);
    // Put back because the options outlive this test.
    options.SetTodayEventWidthPercent(stored);
}

// Stands for the main window: keeps the pages asked for.
class ShownPagesRecorder : public QWidget
{
public:
    // The pages in the order they were asked for, each with its kind and information type ID.
    QList<std::pair<TWorkPageKind, int>> asked;

protected:
    // The type is compared before the cast, which is valid for this one kind of event. Everything
    // else goes to QWidget, which a working widget depends on.
    bool event(QEvent* event) override
    {
        if (event->type() != TShowWorkPageEvent::Type)
            return QWidget::event(event);
        const auto* show = static_cast<TShowWorkPageEvent*>(event);
        asked.append({show->Kind(), show->InfoTypeID()});
        return true;
    }
};

TEST_F(TodayPageTest, TheSectionLinksAskTheMainWindowForTheirPages)
{
    ShownPagesRecorder mainWindow;
    // The links look for the main window here, so the recorder must be in place before the clicks.
    // It is taken out again below, before it goes out of scope, or the pointer would outlive it.
    TUIUtils::SetMainForm(&mainWindow);
    TTodayForm page;
    page.resize(900, 500);
    page.show();
    // Cast to the common base, since a braced list needs one type for all its elements.
    for (QAbstractButton* link : {static_cast<QAbstractButton*>(page.lblCalendar),
             static_cast<QAbstractButton*>(page.lblEvents), static_cast<QAbstractButton*>(page.lblTasks)})
        QTest::mouseClick(link, Qt::LeftButton);
    // The requests are posted and not sent, so nothing has been recorded until they are delivered
    // here.
    QCoreApplication::sendPostedEvents(&mainWindow, TShowWorkPageEvent::Type);
    TUIUtils::SetMainForm(nullptr);
    // The calendar needs no information type and carries the null integer. Events and tasks share
    // one page kind and differ by their type ID alone.
    const QList<std::pair<TWorkPageKind, int>> expected {{wpkCalendar, NullInteger},
        {wpkInfo, TEvent::ClassType().GetInfoTypeID()}, {wpkInfo, TTask::ClassType().GetInfoTypeID()}};
    EXPECT_EQ(mainWindow.asked, expected);
}

TEST_F(TodayPageTest, ASeriesHasARowPerOccurrenceWithChangedValuesAndWithoutDeletedOnes)
{
    const int id = SavedDailySeries(QStringLiteral("Stand-up"));
    auto series = Reload(id);
    // A changed occurrence is addressed by the time the rule gives it, 08:00, and keeps that
    // identity when it moves to 15:00.
    TEventItem& moved = series->GetChangedOccurrence(At(2026, 3, 12, 8));
    moved.SetContent(QStringLiteral("Stand-up moved"));
    moved.SetStartTime(At(2026, 3, 12, 15));
    moved.SetEndTime(At(2026, 3, 12, 15, 30));
    series->AddDeletedOccurrence(At(2026, 3, 14, 8));
    series->Save();

    const auto list = TDateRangeEventViewDataSet::Open(Date(2026, 3, 10), Date(2026, 3, 16));
    // Seven days less the deleted 14th leave six rows, with the moved one at its new time.
    const QStringList expected {QStringLiteral("2026-03-10 08:00 Stand-up"),
        QStringLiteral("2026-03-11 08:00 Stand-up"), QStringLiteral("2026-03-12 15:00 Stand-up moved"),
        QStringLiteral("2026-03-13 08:00 Stand-up"), QStringLiteral("2026-03-15 08:00 Stand-up"),
        QStringLiteral("2026-03-16 08:00 Stand-up")};
    EXPECT_EQ(RowsOf(*list, id).join(u'/').toStdString(), expected.join(u'/').toStdString());

    // A change elsewhere replaces all the rows of the series; a delete takes them all.
    series = Reload(id);
    // The list stays open during this save and has to bring its rows up to date by itself.
    series->SetContent(QStringLiteral("Daily"));
    series->Save();
    QStringList renamed = expected;
    renamed.replaceInStrings(QStringLiteral(" Stand-up"), QStringLiteral(" Daily"));
    // The replacement above also hit the changed occurrence, which has a subject of its own and
    // must not follow the series. Its entry, the third, is therefore set back.
    renamed[2] = QStringLiteral("2026-03-12 15:00 Stand-up moved");
    EXPECT_EQ(RowsOf(*list, id).join(u'/').toStdString(), renamed.join(u'/').toStdString());
    Reload(id)->Delete();
    EXPECT_TRUE(RowsOf(*list, id).isEmpty());
}

// Events saved as one unit of work change the rows once, each event as its own save would: into the days,
// out of them, or renamed.
TEST_F(TodayPageTest, EventsSavedTogetherChangeTheRowsOnce)
{
    const int series = SavedDailySeries(QStringLiteral("Stand-up"));
    // This event starts inside the days and moves out to 1 April, while the next one starts on 11
    // April and moves in to the 13th.
    auto leaving = SavedSingle(At(2026, 3, 11, 10), At(2026, 3, 11, 11), QStringLiteral("Leaving"));
    auto coming = SavedSingle(At(2026, 4, 11, 10), At(2026, 4, 11, 11), QStringLiteral("Coming"));
    const auto list = TDateRangeEventViewDataSet::Open(Date(2026, 3, 10), Date(2026, 3, 16));
    int told = 0;
    // Added after the list has opened, so it counts only what the saves below cause.
    list->AddListChangedHandler([&told](IInfoRecordNavigator&) { ++told; });
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    {
        // Gathers the notifications of all saves made inside Gather. The block around it ends its
        // life before the counter is checked.
        TDomainNotificationMgr::TUpdatesGathering gathering(
            *TDomainNotificationMgr::GetInstance(), connection);
        gathering.Gather([&] {
            TDomainTransaction together(connection, TDomainTransaction::TLevel::Whole);
            auto daily = Reload(series);
            daily->SetContent(QStringLiteral("Daily"));
            daily->Save();
            leaving->SetStartTime(At(2026, 4, 1, 10));
            leaving->SetEndTime(At(2026, 4, 1, 11));
            leaving->Save();
            coming->SetStartTime(At(2026, 3, 13, 10));
            coming->SetEndTime(At(2026, 3, 13, 11));
            coming->Save();
            // Commits inside the gathering, so the three saves are complete before their
            // notifications are passed on as one.
            together.Commit();
        });
    }
    EXPECT_EQ(told, 1);
    const QStringList days = RowsOf(*list, series);
    // One row for each day from the 10th to the 16th, as no occurrence of this series was changed
    // or deleted.
    EXPECT_EQ(days.size(), 7);
    EXPECT_EQ(days.filter(QStringLiteral(" Daily")).size(), 7);
    EXPECT_TRUE(RowsOf(*list, leaving->GetID()).isEmpty());
    EXPECT_EQ(RowsOf(*list, coming->GetID()), QStringList {QStringLiteral("2026-03-13 10:00 Coming")});
}

TEST_F(TodayPageTest, AChangedOccurrenceOpensByTheTimeItWasScheduledAt)
{
    const int id = SavedDailySeries(QStringLiteral("Stand-up"));
    auto series = Reload(id);
    TEventItem& moved = series->GetChangedOccurrence(At(2026, 3, 12, 8));
    moved.SetStartTime(At(2026, 3, 12, 15));
    moved.SetEndTime(At(2026, 3, 12, 15, 30));
    series->Save();
    const auto list = TDateRangeEventViewDataSet::Open(Date(2026, 3, 10), Date(2026, 3, 16));
    series = Reload(id);
    // The row shows 15:00, but the series knows the occurrence by 08:00, and that is the time
    // needed to open it.
    EXPECT_DOUBLE_EQ(list->ScheduledOccurrenceOf(*series, At(2026, 3, 12, 15)), At(2026, 3, 12, 8));
    EXPECT_DOUBLE_EQ(list->ScheduledOccurrenceOf(*series, At(2026, 3, 13, 8)), At(2026, 3, 13, 8));
    // No row starts at 08:00 on the 12th any more, so there is no occurrence to name and the
    // answer is the null date.
    EXPECT_TRUE(TDateUtils::IsNullDate(list->ScheduledOccurrenceOf(*series, At(2026, 3, 12, 8))));
}

TEST_F(TodayPageTest, TimeAndSubjectTexts)
{
    // A whole-day event ends at the start of the day after its last one, so 10 to 11 March is a
    // single day and 10 to 13 March is three.
    struct Case {
        TDateTime start;
        TDateTime end;
        bool wholeDay;
        QString expected;
    };
    const Case cases[] = {
        {Date(2026, 3, 10), Date(2026, 3, 11), true, QStringLiteral("All day event")},
        {Date(2026, 3, 10), Date(2026, 3, 13), true, QStringLiteral("Multi-day event")},
        {At(2026, 3, 10, 9), At(2026, 3, 10, 10, 30), false,
            TDateUtils::FormatShortTime(At(2026, 3, 10, 9)) + QStringLiteral(" - ")
                + TDateUtils::FormatShortTime(At(2026, 3, 10, 10, 30))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTodayEventTexts::TimeText(c.start, c.end, c.wholeDay), c.expected)
            << c.expected.toStdString();
    // Without a place there are no brackets at all, not an empty pair.
    EXPECT_EQ(TTodayEventTexts::SubjectText(QStringLiteral("Dentist"), QString()), QStringLiteral("Dentist"));
    EXPECT_EQ(TTodayEventTexts::SubjectText(QStringLiteral("Dentist"), QStringLiteral("Main St")),
        QStringLiteral("Dentist (Main St)"));
    // The second date is the one taken as today, so the 11th seen from the 10th is tomorrow.
    EXPECT_TRUE(TTodayEventTexts::GroupText(Date(2026, 3, 11), Date(2026, 3, 10))
                    .startsWith(QStringLiteral("Tomorrow (")));
}

// The time column is as wide as the widest time text of the rows, as the view would size it measuring
// every row, in the list's font and in a larger one.
TEST_F(TodayPageTest, TheTimeColumnFitsItsWidestText)
{
    SavedSingle(At(2026, 3, 10, 9), At(2026, 3, 10, 10), QStringLiteral("Short"));
    SavedSingle(Date(2026, 3, 11), Date(2026, 3, 14), QStringLiteral("Long"));
    SavedSingle(At(2026, 3, 12, 11), At(2026, 3, 12, 12), QStringLiteral("Again"));
    SetShownDays(7);
    TTodayForm page;
    TTodayListView& list = *page.EventFrame()->List();
    // Three headings, although "Long" runs on to the 14th: an event is listed once, under the day
    // it starts.
    ASSERT_EQ(list.topLevelItemCount(), 3);
    // QTreeView makes this method protected, while its base class has it public. The cast opens
    // the access, and the virtual call still measures as the tree view does.
    const auto measuredRowByRow
        = [&list] { return static_cast<const QAbstractItemView&>(list).sizeHintForColumn(0); };
    EXPECT_EQ(list.header()->sectionSize(0), measuredRowByRow());

    // Six points larger, so a width kept from the old font would be too narrow. The notification
    // is what makes the open page measure again.
    TFontSetting font = TOptions::GetInstance()->GetRecordListFont();
    font.Font.setPointSize(font.Font.pointSize() + 6);
    TOptions::GetInstance()->SetRecordListFont(font);
    TOptionsNotificationMgr::GetInstance()->Notify(ocfFonts);
    EXPECT_EQ(list.header()->sectionSize(0), measuredRowByRow()) << "in the larger font";
}

TEST_F(TodayPageTest, TheTaskListFollowsItsTwoOptions)
{
    SavedTask(QStringLiteral("Overdue"), Date(2026, 3, 1), At(2026, 3, 3, 9));
    SavedTask(QStringLiteral("Due this week"), Date(2026, 3, 9), Date(2026, 3, 13));
    // Its due date lies before the days shown, so it is listed for its completion, which falls on
    // the clock's today.
    SavedTask(QStringLiteral("Done today"), Date(2026, 3, 1), Date(2026, 2, 20), tsCompleted);
    auto longAgo = TDomainObject::Create<TTask>(
        SavedTask(QStringLiteral("Done long ago"), Date(2026, 1, 1), Date(2026, 1, 5), tsCompleted), true);
    // Completing the task stamped it with the clock's time, so the completion has to be moved back
    // to January to fall outside the days.
    longAgo->SetCompletionTime(Date(2026, 1, 5));
    longAgo->Save();
    SavedTask(QStringLiteral("Due next month"), Date(2026, 3, 1), Date(2026, 4, 20));
    SavedTask(QStringLiteral("No due date"), Date(2026, 3, 1), NullDate);
    SavedTask(QStringLiteral("Done, no due date"), Date(2026, 3, 1), NullDate, tsCompleted);

    struct Case {
        TTodayTaskOptions options;
        QStringList expected;
    };
    const QStringList always {QStringLiteral("Due this week"), QStringLiteral("Overdue")};
    // Completed today counts as completed within the days, with or without a due date.
    const QStringList doneToday {QStringLiteral("Done today"), QStringLiteral("Done, no due date")};
    // The first flag adds open tasks without a due date, the second drops the completed ones. With
    // {true, false} five of the seven tasks are listed; "Done long ago" and "Due next month"
    // appear in no case.
    const Case cases[] = {
        {{false, false}, always + doneToday},
        {{false, true}, always},
        {{true, false}, always + doneToday + QStringList {QStringLiteral("No due date")}},
        {{true, true}, always + QStringList {QStringLiteral("No due date")}},
    };
    for (const Case& c : cases) {
        const auto list = TDateRangeTaskViewDataSet::Open(c.options, Date(2026, 3, 10), Date(2026, 3, 16));
        QStringList expected = c.expected;
        // Sorted, so the comparison with Subjects does not depend on the order in which the cases
        // name their tasks.
        expected.sort();
        EXPECT_EQ(Subjects(*list).join(u'/').toStdString(), expected.join(u'/').toStdString())
            << "no due date " << c.options.IncludeNoDueDate << ", hide completed " << c.options.HideCompleted;
    }
}

TEST_F(TodayPageTest, TheTickCompletesATaskAndSetsItBackToNotStarted)
{
    const int id = SavedTask(QStringLiteral("Call the bank"), Date(2026, 3, 10), Date(2026, 3, 10));
    // Both rounds use the same task. The second click of a round sets it back to not started,
    // which is the state the next round begins with.
    for (const int viewType : {gvtTable, gvtTree}) {
        TKoCalendarUtils::FileOptions().TodayTaskGridViewType = viewType;
        TTodayForm page;
        page.resize(900, 500);
        page.show();
        TTodayListView& list = *page.TaskFrame()->List();
        ClickTick(list, QStringLiteral("Call the bank"));
        EXPECT_EQ(TDomainObject::Create<TTask>(id)->GetState(), tsCompleted) << viewType;
        // Looked up anew, because the tick saves the task and the list may have replaced its items
        // since.
        ASSERT_NE(TaskItem(list, QStringLiteral("Call the bank")), nullptr);
        EXPECT_EQ(
            TaskItem(list, QStringLiteral("Call the bank"))->checkState(TTodayTaskViewFrame::CheckColumn),
            Qt::Checked);
        ClickTick(list, QStringLiteral("Call the bank"));
        EXPECT_EQ(TDomainObject::Create<TTask>(id)->GetState(), tsNotStarted) << viewType;
    }
}

TEST_F(TodayPageTest, MarkCompleteLeavesACompletedTaskAlone)
{
    const int id = SavedTask(QStringLiteral("Pay rent"), Date(2026, 3, 1), Date(2026, 3, 1), tsCompleted);
    const TDateTime completed = TDomainObject::Create<TTask>(id)->GetCompletionTime();
    // Three hours after the task was completed, so a second completion would leave a different
    // time behind.
    clock_.Set(QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
    TTodayTaskViewFrame::MarkComplete(id);
    EXPECT_DOUBLE_EQ(TDomainObject::Create<TTask>(id)->GetCompletionTime(), completed);
}

TEST_F(TodayPageTest, ClosingTheWelcomePanelKeepsItClosedAndASchemeChoiceIsStored)
{
    TOptions& options = *TOptions::GetInstance();
    options.SetFirstTimeToUse(true);
    // Kept to restore the scheme at the end, as the choice made below applies to the whole
    // program.
    const int scheme = options.GetInterfaceScheme();
    {
        TTodayForm page;
        page.resize(900, 600);
        page.show();
        TTodayWelcomePanel* welcome = page.WelcomePanel();
        ASSERT_NE(welcome, nullptr);
        EXPECT_TRUE(welcome->rbSchemes.at(scheme)->isChecked());
        EXPECT_TRUE(welcome->pnlHolidays->isVisible());
        // Always a scheme other than the present one, so the click is a real change: 3 if the
        // scheme is 2, otherwise 2.
        const int other = scheme == 2 ? 3 : 2;
        // Aims near the left edge, where the indicator is. A radio button ignores clicks beside
        // its indicator and text, and the centre of a wide one may be empty.
        QTest::mouseClick(welcome->rbSchemes.at(other), Qt::LeftButton, {},
            QPoint(6, welcome->rbSchemes.at(other)->height() / 2));
        EXPECT_EQ(options.GetInterfaceScheme(), other);
        EXPECT_TRUE(welcome->rbSchemes.at(other)->isChecked());
        QTest::mouseClick(welcome->btnClose, Qt::LeftButton);
        EXPECT_FALSE(welcome->isVisible());
        EXPECT_FALSE(options.GetFirstTimeToUse());
    }
    options.SetInterfaceScheme(scheme);
    NotifyInterfaceSchemeChanged();
    // Built after the first page is gone, so it can only know from the stored flag that the panel
    // was closed.
    TTodayForm next;
    EXPECT_EQ(next.WelcomePanel(), nullptr);
}

TEST_F(TodayPageTest, ScreenshotsOfAWeekWithTasksWithAndWithoutTheWelcomePanel)
{
    SavedSingle(At(2026, 3, 9, 22), At(2026, 3, 10, 2), QStringLiteral("Night shift"));
    SavedSingle(At(2026, 3, 10, 13), At(2026, 3, 10, 14), QStringLiteral("Lunch with Anna"));
    auto dentist = SavedSingle(At(2026, 3, 11, 15), At(2026, 3, 11, 16), QStringLiteral("Dentist"));
    dentist->SetPlace(QStringLiteral("Main Street 4"));
    dentist->Save();
    // Ends at the start of the 15th, so as a whole-day event it covers the 12th, 13th and 14th.
    auto fair = SavedSingle(Date(2026, 3, 12), Date(2026, 3, 15), QStringLiteral("Trade fair"));
    fair->SetWholeDayFlag(true);
    fair->Save();
    auto birthday = SavedSingle(Date(2026, 3, 14), Date(2026, 3, 15), QStringLiteral("Tom's birthday"));
    birthday->SetWholeDayFlag(true);
    birthday->Save();
    // Gives each of the seven days at least one event. Without it the 13th, 15th and 16th would
    // have no heading and the count below would not hold.
    SavedDailySeries(QStringLiteral("Stand-up"));
    SavedTask(QStringLiteral("Send the tax return"), Date(2026, 3, 1), At(2026, 3, 3, 9));
    const int parent = SavedTask(QStringLiteral("Plan the trip"), Date(2026, 3, 9), Date(2026, 3, 13));
    const int child = SavedTask(QStringLiteral("Book the hotel"), Date(2026, 3, 9), Date(2026, 3, 12));
    // Attached in a second save, once both tasks exist and the parent's ID is known.
    auto sub = TDomainObject::Create<TTask>(child, true);
    sub->SetParentID(parent);
    sub->Save();
    SavedTask(QStringLiteral("Water the plants"), Date(2026, 3, 10), Date(2026, 3, 10), tsCompleted);
    SavedTask(QStringLiteral("Read the new book"), Date(2026, 3, 1), NullDate);
    SetShownDays(7);

    for (const bool firstRun : {false, true}) {
        // Set before the form is built, since the form decides then whether to have the welcome
        // panel.
        TOptions::GetInstance()->SetFirstTimeToUse(firstRun);
        TTodayForm page;
        page.resize(1000, 620);
        page.show();
        QCoreApplication::processEvents();
        // Seven days, and yesterday for the night shift running into today.
        EXPECT_EQ(page.EventFrame()->List()->topLevelItemCount(), 8);
        // The subtask must be on the list as well, not just its parent.
        EXPECT_NE(TaskItem(*page.TaskFrame()->List(), QStringLiteral("Book the hotel")), nullptr);
        EXPECT_TRUE(SavedScreenshot(
            page, firstRun ? QStringLiteral("today/welcome.png") : QStringLiteral("today/week.png")));
    }
}

} // namespace
} // namespace morvallin::test
