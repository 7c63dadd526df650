/*
 * Drives the main window the way a user does, by triggering its named actions, menus and buttons,
 * and checks what the calendar page, its task pane, the event editor and the event and task lists
 * then show. The fixture registers the calendar's parts, starts the window and opens the calendar
 * page. Menu states are refreshed on request through MenusOpen or by emitting aboutToShow, so a
 * test does that before it reads ticks. Records are saved through the domain objects and read back
 * from storage or from the page's data set.
 */
#include "page/CalendarCommands.h"

#include "CalendarFixture.h"
#include "Clock.h"
#include "GeneralFileOptions.h"
#include "MainFormFixture.h"
#include "Scheduler.h"
#include "SchedulerView.h"
#include "Screenshot.h"
#include "ShellLauncher.h"
#include "TreeList.h"
#include "controls/qrDBTreeList.h"
#include "controls/qrDateEdit.h"
#include "customize/CustomizeInfoViewFrm.h"
#include "customize/qrCustomizeGridColumnsFram.h"
#include "details/InfoAllFieldsFram.h"
#include "details/InfoDetailsFram.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/TaskAllFieldsFram.h"
#include "events/Event.h"
#include "events/Task.h"
#include "lists/EventListModule.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "lists/ListRecordMenus.h"
#include "lists/TaskViewDataSet.h"
#include "lists/TaskViewModule.h"
#include "main/ActionVisibility.h"
#include "main/MainActions.h"
#include "main/MainMenus.h"
#include "main/ProgramModules.h"
#include "page/CalendarFrm.h"
#include "page/CalendarTaskPaneFram.h"
#include "page/CalendarsNavigatorFram.h"
#include "page/KoCalendarUtils.h"
#include "page/TaskPadCommands.h"
#include "qrUtils.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// The main window as the program starts it, with the calendar's navigator and commands registered,
// showing the calendar page.
class CalendarCommandsTest : public MainFormFixture
{
protected:
    // The other tests of the program open their files without the program's modules.
    static void TearDownTestSuite() { StopProgramModules(); }

    // The registrations come before Start, so the window is built with them in place. The click
    // comes last because Page() answers the calendar form only while that page is shown.
    void SetUp() override
    {
        RegisterCalendarNavigators();
        RegisterCalendarCommands();
        RegisterTaskPadCommands();
        RegisterTaskViews();
        Start();
        ClickPanel(QStringLiteral("pnlCalendars"));
    }
    // Frees the editors that a test left open, lets pending events run, and only then takes back
    // the event editor's registration. Tests that expect no editor, or register it themselves, so
    // start from the same state.
    void TearDown() override
    {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        QCoreApplication::processEvents();
        TEditInfoBaseForm::UnregisterEditFormClass(TEvent::ClassType());
    }

    QAction* Action(const char* name) const { return window_->Actions().Action(QString::fromLatin1(name)); }
    QMenu* Menu(const char* name) const { return window_->Menus().Menu(QString::fromLatin1(name)); }
    // Answers nullptr while another page is shown, so it is to be used only with the calendar
    // panel selected.
    TCalendarForm* Page() const { return dynamic_cast<TCalendarForm*>(window_->GetWorkPage()); }
    // Drops the time of day; a test that cares about the time reads GetSelectionStart itself.
    QDate SelectedDay() const { return TDateUtils::ToQDate(Page()->GetSelectionStart()); }
    // Recomputes visibility first and then ticks and enabled states, without opening a menu. Call
    // it after an action or a change of page and before reading isChecked or isVisible.
    void MenusOpen() const
    {
        window_->Visibility().UpdateInfoActions();
        window_->Visibility().UpdateActionStates();
    }
    static int SavedTask(const QString& name, TDateTime due)
    {
        // NullInteger as the ID makes a new record; its real ID is known after Save. A null due
        // date is recorded as having no end time instead of being stored as a date.
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(name);
        if (TDateUtils::IsNullDate(due))
            task->SetEndTimeIsNull(true);
        else
            task->SetEndTime(due);
        task->Save();
        return task->GetID();
    }
    QStringList Listed() const
    {
        QStringList names;
        // Reads the names from the pane's data set and not from the painted list. The walk leaves
        // the cursor at the end of the rows.
        TDataSet& rows = Page()->GetTaskPaneDataSet()->DataSet();
        for (rows.First(); !rows.Eof(); rows.Next())
            names.append(rows.FieldByName(QStringLiteral("C_Content"))->AsString());
        return names;
    }
};

TEST_F(CalendarCommandsTest, TheViewKindsSwitchThePageAndCheckItsKind)
{
    ASSERT_NE(Page(), nullptr);
    const std::pair<const char*, TCalendarViewKind> kinds[] {{"actViewCalendarDay", cvkDay},
        {"actViewCalendarWorkWeek", cvkWorkWeek}, {"actViewCalendarWeek", cvkWeek},
        {"actViewCalendarMonth", cvkMonth}, {"actViewCalendarYear", cvkYear},
        {"actViewCalendarTimeGrid", cvkTimeGrid}};
    // After each switch all six actions are looked at, so a tick left on the previous kind is
    // found as well as a missing one.
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Action(name)->isVisible());
        Action(name)->trigger();
        EXPECT_EQ(Page()->ViewKind(), kind);
        MenusOpen();
        for (const auto& [other, otherKind] : kinds)
            EXPECT_EQ(Action(other)->isChecked(), otherKind == kind) << other;
    }
    // A kind the page takes on its own (Go to This Day) moves the check too.
    Page()->actGotoThisDay->trigger();
    MenusOpen();
    EXPECT_TRUE(Action("actViewCalendarDay")->isChecked());
    EXPECT_FALSE(Action("actViewCalendarTimeGrid")->isChecked());
}

TEST_F(CalendarCommandsTest, TodayLateInTheEveningSelectsTheLastHalfHourOfToday)
{
    // At 23:45 the next half hour would already be 0:00 on 15 December. The selection has to stay
    // on the 14th, so 23:30 is expected. The clock object must stay alive while the actions run.
    const QDate day(2026, 12, 14);
    const SettableClock clock(QDateTime(day, QTime(23, 45)));
    Action("actViewCalendarDay")->trigger();
    Action("actActionCalendarToday")->trigger();
    EXPECT_EQ(SelectedDay(), day);
    EXPECT_EQ(TDateUtils::ToQTime(Page()->GetSelectionStart()), QTime(23, 30));
}

TEST_F(CalendarCommandsTest, TodayAndTheStepsMoveTheDateAndOnlyTheStepsOfTheKindAreShown)
{
    // The moves add up. If today were 10 June, the steps would lead to 11 June, 4 June and 4 July,
    // and Today would return to 10 June.
    const QDate today = Clock::Current().Today();
    Action("actViewCalendarDay")->trigger();
    MenusOpen();
    for (const char* name :
        {"actActionCalendarGotoNextDay", "actActionCalendarGotoNextWeek", "actActionCalendarGotoNextMonth"})
        EXPECT_TRUE(Action(name)->isVisible()) << name;
    Action("actActionCalendarGotoNextDay")->trigger();
    EXPECT_EQ(SelectedDay(), today.addDays(1));
    Action("actActionCalendarGotoPreviousWeek")->trigger();
    EXPECT_EQ(SelectedDay(), today.addDays(-6));
    Action("actActionCalendarGotoNextMonth")->trigger();
    // Both sides step by calendar month, so the expected day is worked out with addMonths and not
    // as a number of days.
    EXPECT_EQ(SelectedDay(), today.addDays(-6).addMonths(1));
    Action("actActionCalendarToday")->trigger();
    EXPECT_EQ(SelectedDay(), today);

    // The month view steps by months only.
    Action("actViewCalendarMonth")->trigger();
    MenusOpen();
    EXPECT_FALSE(Action("actActionCalendarGotoNextDay")->isVisible());
    EXPECT_FALSE(Action("actActionCalendarGotoPreviousWeek")->isVisible());
    EXPECT_TRUE(Action("actActionCalendarGotoNextMonth")->isVisible());
}

TEST_F(CalendarCommandsTest, NewEventOpensTheEventEditorAndNewTaskWaitsForAnEditorOfTasks)
{
    // Only the event editor is registered, and the visibility is recomputed afterwards. New Task
    // stays hidden because nothing could open it.
    RegisterEventEditor();
    window_->UpdateActionVisibility();
    ASSERT_TRUE(Action("actCalendarViewActionNewEvent")->isVisible());
    EXPECT_FALSE(Action("actCalendarViewActionNewTask")->isVisible());

    Action("actCalendarViewActionNewEvent")->trigger();
    // The action does not hand back the form it opens, so the editor is looked for among the
    // application's top-level windows.
    TEditEventForm* editor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TEditEventForm*>(widget))
            editor = form;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsNewRecord());
}

// New (toolbar, Ctrl+N) on the calendar starts the event at the day and time the user clicked, not at today's
// next half hour.
TEST_F(CalendarCommandsTest, NewStartsAtTheClickedDayAndTime)
{
    RegisterEventEditor();
    window_->UpdateActionVisibility();
    Action("actViewCalendarDay")->trigger();
    Page()->GoToDate(Date(2026, 3, 18));
    QWidget* view = Page()->schdlrMain->ActiveView();
    // Scheduler times are counted in minutes, so 14 * 60 = 840 minutes after the start of the day
    // is 14:00.
    const SchedulerMinutes target = SchedulerTime::DayStart(QDate(2026, 3, 18)) + 14 * 60;
    QPoint slot;
    // Goes down the middle of the view one pixel at a time until the hit test reports the slot
    // that starts at 14:00, so the test depends on neither row height nor scroll position. The two
    // extra pixels move the click off the slot's upper edge. A found point is never null, as its x
    // is half the view's width.
    for (int y = 0; y < view->height() && slot.isNull(); ++y) {
        const SchedulerHitInfo hit = Page()->schdlrMain->ActiveView()->HitTest(QPoint(view->width() / 2, y));
        if (hit.kind == SchedulerHitKind::TimeSlot && hit.start == target)
            slot = QPoint(view->width() / 2, y + 2);
    }
    // Fails if 14:00 is not within the visible part of the day view, instead of clicking at the
    // corner.
    ASSERT_FALSE(slot.isNull());
    QTest::mouseClick(view, Qt::LeftButton, {}, slot);
    auto* newButton = window_->findChild<QToolButton*>(QStringLiteral("siActionInfoInsertToolbar"));
    ASSERT_NE(newButton, nullptr);
    // Near the left edge the click lands on the face of the button, away from the right side where
    // Qt draws a menu arrow.
    QTest::mouseClick(newButton, Qt::LeftButton, {}, QPoint(8, newButton->height() / 2));
    TEditEventForm* editor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TEditEventForm*>(widget))
            editor = form;
    ASSERT_NE(editor, nullptr);
    EXPECT_DOUBLE_EQ(editor->edtStartDate->Date(), Date(2026, 3, 18));
    // 14.0 / 24 is 14:00 as a fraction of a day. It is formatted by the program's own function, so
    // the comparison holds for any short time format.
    EXPECT_EQ(editor->cbStartTime->currentText(), TDateUtils::FormatShortTime(14.0 / 24));
}

TEST_F(CalendarCommandsTest, TheViewButtonsAndGoToTodayTellWhatTheyDo)
{
    auto* toolbar = window_->findChild<QToolBar*>(QStringLiteral("tbToolbar"));
    ASSERT_NE(toolbar, nullptr);
    const std::pair<const char*, const char*> hints[] {{"actActionCalendarToday", "Go to Today"},
        {"actViewCalendarDay", "Show in Day Calendar"},
        {"actViewCalendarWorkWeek", "Show in Work Week Calendar"},
        {"actViewCalendarWeek", "Show in Week Calendar"}, {"actViewCalendarMonth", "Show in Month Calendar"},
        {"actViewCalendarYear", "Show in Year Calendar"}, {"actViewCalendarTimeGrid", "Show in Time Grid"}};
    for (const auto& [name, hint] : hints) {
        SCOPED_TRACE(name);
        // Answers nullptr when the action is not on the toolbar, so the assertion also proves that
        // the button is there.
        QWidget* button = toolbar->widgetForAction(Action(name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(hint));
        // The tooltip is read from the button and the status text from the action, which covers
        // both places where the hint is shown.
        EXPECT_EQ(Action(name)->statusTip(), QString::fromLatin1(hint));
    }
}

TEST_F(CalendarCommandsTest, TheCalendarCommandsAreHiddenOnOtherPages)
{
    const char* names[] {"actActionCalendarToday", "actActionCalendarGotoDate",
        "actActionCalendarGotoNextMonth", "actViewCalendarMonth", "actCalendarViewActionNewEvent"};
    // Without an editor the New Event action would be hidden from the start, and its check on the
    // other pages would prove nothing.
    RegisterEventEditor();
    window_->UpdateActionVisibility();
    // All names have to be visible on the calendar page first, so that being hidden later is the
    // effect of changing the page.
    for (const char* name : names)
        EXPECT_TRUE(Action(name)->isVisible()) << name;
    for (const char* panel : {"pnlNote", "pnlToday"}) {
        // The Today panel shows the page that says it is coming, which makes no new items.
        ClickPanel(QString::fromLatin1(panel));
        MenusOpen();
        for (const char* name : names)
            EXPECT_FALSE(Action(name)->isVisible()) << panel << " " << name;
    }
    EXPECT_FALSE(Action("actViewCalendarTaskPane")->isVisible());
}

// The View and Actions menus on the calendar page, saved under /tmp/calendar for people to look at.
TEST_F(CalendarCommandsTest, TheCalendarMenusShowTheCalendarItems)
{
    RegisterEventEditor();
    window_->UpdateActionVisibility();
    Action("actViewCalendarWeek")->trigger();
    for (const char* name : {"siView", "siAction"}) {
        QMenu* menu = window_->Menus().Menu(QString::fromLatin1(name));
        menu->popup(window_->mapToGlobal(QPoint(40, 40)));
        // Lets the menu be laid out and painted before its picture is taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            SavedScreenshot(*menu, QStringLiteral("calendar/main-menu-%1.png").arg(QLatin1String(name))));
        menu->hide();
    }
    EXPECT_TRUE(Action("actViewCalendarWeek")->isChecked());
}

// ---- the label, importance and attachment submenus of the list pages

// The event and task list pages with the main window's submenus over their focused record, filed
// while the test runs; the task page's pane comes from the task editor's module in the program.
class TListRecordMenusScope
{
public:
    // Remembers whether a details frame for tasks was already registered before adding one. The
    // flag has to be set first, since after the registration the question would always be answered
    // with yes.
    TListRecordMenusScope()
        : ownTaskDetails_(!TInfoDetailsFrame::FindDetailsFrameClass(TTask::ClassType()))
    {
        // A static local runs its initializer once, so the event list module is registered a
        // single time however many scopes are created in one run.
        static const bool registered = [] {
            RegisterEventListModule();
            return true;
        }();
        (void)registered;
        RegisterTaskViews();
        if (ownTaskDetails_)
            RegisterDetailsFrame<TTaskAllFieldsFrame>(TTask::ClassType());
        RegisterListRecordMenus();
    }
    ~TListRecordMenusScope()
    {
        // Removes only a registration made by this object; one that was there before stays for its
        // owner.
        if (ownTaskDetails_)
            TInfoDetailsFrame::UnregisterDetailsFrameClass(TTask::ClassType());
    }
    // A copy would take back the same registration a second time.
    TListRecordMenusScope(const TListRecordMenusScope&) = delete;
    TListRecordMenusScope& operator=(const TListRecordMenusScope&) = delete;

private:
    const bool ownTaskDetails_;
};

// The list page shown with a new record of its class focused; nullptr without a list page.
TInfoViewBaseForm* ShowNewRecord(TMainForm& window, int& recordID)
{
    // A list page has to be open already: its class decides whether an event or a task is made,
    // and the record goes into the folder the page shows, if it shows one.
    TInfoViewBaseForm* page = window.InfoViewPage();
    if (page == nullptr)
        return nullptr;
    TDomainPtr<TInfoObject> record = &page->InfoClass() == &TEvent::ClassType()
        ? TDomainPtr<TInfoObject>(TDomainObject::Create<TEvent>(NullInteger))
        : TDomainPtr<TInfoObject>(TDomainObject::Create<TTask>(NullInteger));
    record->SetName(QStringLiteral("Quarterly review"));
    if (!TDBUtils::IsNullInteger(page->GetFolderID()))
        record->GetFolders().AddFolderByID(page->GetFolderID());
    record->Save();
    QApplication::processEvents();
    // The ID is given on saving, so it is read afterwards. The caller gets nullptr if the list did
    // not pick up the new record, and then recordID is set all the same.
    recordID = record->GetID();
    return page->GetDataSet()->LocateByID(recordID) ? page : nullptr;
}

// The stored record, changed and saved as another window would.
template <class T> void ChangeStored(int id, const std::function<void(T&)>& change)
{
    // Works on an object of its own and not on the one the list holds, so the list has to learn of
    // the change by itself. The pending events are run before returning to give it the chance.
    auto record = TDomainObject::Create<T>(id, true);
    record->EnsureEditing();
    change(*record);
    record->Save();
    QApplication::processEvents();
}

// Opens the submenu as the user does and answers the data of its ticked items.
QList<int> CheckedData(QMenu* menu)
{
    // The ticks are brought up to date when the menu announces that it is about to show, so the
    // signal is sent without opening it.
    emit menu->aboutToShow();
    QList<int> checked;
    for (const QAction* item : menu->actions())
        if (item->isChecked())
            checked.append(item->data().toInt());
    return checked;
}

QAction* ItemOf(QMenu* menu, int data)
{
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && item->data().isValid() && item->data().toInt() == data)
            return item;
    return nullptr;
}

TEST_F(CalendarCommandsTest, TheFocusedRecordsLabelAndImportanceAreTickedAndAChoiceIsSavedAtOnce)
{
    const struct {
        const char* Panel;
        const char* Label;
        const char* Importance;
        const char* OtherLabel;
        bool IsEvent;
    } cases[] {
        {"pnlEvent", "siEditEventLabel", "siEditEventPriority", "actEditTaskLabel", true},
        {"pnlTask", "siEditTaskLabel", "siEditTaskPriority", "actEditEventLabel", false},
    };
    // Must be created before the panels are clicked, so that the pages and submenus are registered
    // when they are needed.
    const TListRecordMenusScope lists;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Panel);
        int id = NullInteger;
        ClickPanel(QString::fromLatin1(c.Panel));
        TInfoViewBaseForm* page = ShowNewRecord(*window_, id);
        ASSERT_NE(page, nullptr);
        // Written for the common base class, so one lambda sets up both events and tasks. Label 2
        // and importance 3 differ from the values chosen later, 4 and 1.
        const auto setUp = [](TEventTaskBase& record) {
            record.SetLabelID(2);
            record.SetPriority(3);
        };
        if (c.IsEvent)
            ChangeStored<TEvent>(id, setUp);
        else
            ChangeStored<TTask>(id, setUp);
        // Saving may refresh the list and move its cursor. The menus follow the focused record, so
        // it is focused again.
        ASSERT_TRUE(page->GetDataSet()->LocateByID(id));

        EXPECT_TRUE(Menu(c.Label)->menuAction()->isVisible());
        EXPECT_TRUE(Menu(c.Importance)->menuAction()->isVisible());
        // The submenu of the other kind must be gone, as the list holds records of one class only.
        EXPECT_FALSE(Action(c.OtherLabel)->isVisible());
        emit Menu("siEdit")->aboutToShow();
        EXPECT_TRUE(Menu(c.Label)->menuAction()->isEnabled());
        // The list has exactly one entry, so a second tick fails as well.
        EXPECT_EQ(CheckedData(Menu(c.Label)), QList<int> {2});
        EXPECT_EQ(CheckedData(Menu(c.Importance)), QList<int> {3});

        // Checked first because the next line uses the item without a test of its own.
        ASSERT_NE(ItemOf(Menu(c.Label), 4), nullptr);
        ItemOf(Menu(c.Label), 4)->trigger();
        ItemOf(Menu(c.Importance), 1)->trigger();
        QApplication::processEvents();
        // Both branches are converted to a pointer to the base class, because pointers to an event
        // and to a task have no common type for the conditional. The record is fetched by its ID,
        // so what was saved is compared and not what the list holds.
        const TDomainPtr<TEventTaskBase> stored = c.IsEvent
            ? TDomainPtr<TEventTaskBase>(TDomainObject::Create<TEvent>(id, false))
            : TDomainPtr<TEventTaskBase>(TDomainObject::Create<TTask>(id, false));
        EXPECT_EQ(stored->GetLabelID(), 4);
        EXPECT_EQ(stored->GetPriority(), 1);

        // The list shows the values chosen, also after its cursor went elsewhere and came back.
        TDataSet& rows = page->GetDataSet()->DataSet();
        rows.Last();
        rows.First();
        ASSERT_TRUE(page->GetDataSet()->LocateByID(id));
        // Looks at the page's current object, which must carry the new values as well as the
        // stored record.
        const auto* row = dynamic_cast<const TEventTaskBase*>(page->GetCurrentObject());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetLabelID(), 4);
        EXPECT_EQ(row->GetPriority(), 1);
        EXPECT_EQ(CheckedData(Menu(c.Label)), QList<int> {4});
    }
}

TEST_F(CalendarCommandsTest, ViewAttachmentListsTheFocusedRecordsAttachmentsWhileItHasAny)
{
    const TListRecordMenusScope lists;
    int id = NullInteger;
    ClickPanel(QStringLiteral("pnlEvent"));
    TInfoViewBaseForm* page = ShowNewRecord(*window_, id);
    ASSERT_NE(page, nullptr);
    QAction* viewAttachment = Action("actActionInfoViewAttachment");
    // The attachments are cleared explicitly, so the hidden state does not depend on what a new
    // event starts with.
    ChangeStored<TEvent>(id, [](TEvent& event) { event.SetAttachments(QString()); });
    ASSERT_TRUE(page->GetDataSet()->LocateByID(id));
    emit Menu("siAction")->aboutToShow();
    EXPECT_FALSE(viewAttachment->isVisible());

    const QString folder = home_.path();
    // Attachments open only when they are documents that exist.
    for (const char* name : {"agenda.pdf", "minutes.txt"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Full paths, one to a line, separated by a carriage return and a line feed. The menu is
    // expected to show the file names alone, in the same order.
    ChangeStored<TEvent>(id, [&folder](TEvent& event) {
        event.SetAttachments(
            folder + QStringLiteral("/agenda.pdf\r\n") + folder + QStringLiteral("/minutes.txt"));
    });
    ASSERT_TRUE(page->GetDataSet()->LocateByID(id));
    emit Menu("siAction")->aboutToShow();
    EXPECT_TRUE(viewAttachment->isVisible());
    QMenu* attachments = Menu("siActionInfoViewAttachment");
    // The submenu is filled when it is about to show, so its items are read only after this
    // signal.
    emit attachments->aboutToShow();
    QStringList names;
    for (const QAction* item : attachments->actions())
        names.append(item->text());
    EXPECT_EQ(names, (QStringList {"agenda.pdf", "minutes.txt"}));

    // Takes the place of the real launcher while it exists and records the address, so no viewer
    // is started. It has to be created before the item is triggered.
    RecordingShellLauncher launcher;
    // The second item is chosen, so a menu that opened the first attachment for every item would
    // fail.
    attachments->actions().at(1)->trigger();
    ASSERT_EQ(launcher.openedUrls.size(), 1U);
    EXPECT_EQ(launcher.openedUrls.front(), QUrl::fromLocalFile(folder + QStringLiteral("/minutes.txt")));
}

TEST_F(CalendarCommandsTest, TheSubmenusAreHiddenWherePagesShowNoEventsOrTasks)
{
    const TListRecordMenusScope lists;
    for (const char* panel : {"pnlContact", "pnlCalendars", "pnlToday"}) {
        SCOPED_TRACE(panel);
        ClickPanel(QString::fromLatin1(panel));
        QApplication::processEvents();
        // Both parent menus are refreshed after the change of page, so the states read below
        // belong to this page.
        emit Menu("siEdit")->aboutToShow();
        emit Menu("siAction")->aboutToShow();
        for (const char* name :
            {"actEditEventLabel", "actEditEventPriority", "actEditTaskLabel", "actEditTaskPriority"})
            EXPECT_FALSE(Action(name)->isVisible()) << name;
        // Checked only where the window shows no list page; on a list page the command may depend
        // on the focused record.
        if (window_->InfoViewPage() == nullptr) {
            EXPECT_FALSE(Action("actActionInfoViewAttachment")->isVisible());
        }
    }
}

TEST_F(CalendarCommandsTest, ScreenshotsOfTheSubmenusOpenOnTheEventsPage)
{
    const TListRecordMenusScope lists;
    int id = NullInteger;
    ClickPanel(QStringLiteral("pnlEvent"));
    ASSERT_NE(ShowNewRecord(*window_, id), nullptr);
    // A fixed size gives pictures of the same dimensions on every run.
    window_->resize(1000, 680);
    QApplication::processEvents();
    for (const char* name : {"siEditEventLabel", "siEditEventPriority"}) {
        QMenu* edit = Menu("siEdit");
        QMenu* submenu = Menu(name);
        // popup returns at once, unlike exec, so the test can go on while the menu is open.
        edit->popup(window_->mapToGlobal(QPoint(40, 20)));
        edit->setActiveAction(submenu->menuAction());
        // Puts the submenu at the parent's right edge and at the height of its own item, where a
        // user would see it open.
        submenu->popup(
            edit->geometry().topRight() + QPoint(0, edit->actionGeometry(submenu->menuAction()).top()));
        QApplication::processEvents();
        // Menus are windows of their own: laid over the window's picture where they stand.
        QImage picture = window_->grab().toImage();
        QPainter painter(&picture);
        for (QMenu* menu : {edit, submenu})
            painter.drawPixmap(window_->mapFromGlobal(menu->pos()), menu->grab());
        // The painter has to let go of the picture before it is saved, and before the picture goes
        // out of scope.
        painter.end();
        const QString file = QStringLiteral("/tmp/events-%1.png").arg(QString::fromLatin1(name));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
        // Closed from the inside out, so that the next round starts without an open menu.
        submenu->close();
        edit->close();
    }
}

TEST_F(CalendarCommandsTest, TheViewCommandsSwitchThePaneAndCheckTheChosenView)
{
    ASSERT_NE(Page(), nullptr);
    ASSERT_NE(Page()->TaskPane(), nullptr);
    // One task long due, one without a due date and one due later. The Overdue view is expected to
    // list the first and not the third, so the program's date has to lie between the two.
    SavedTask(QStringLiteral("Long overdue"), Date(2026, 1, 5));
    SavedTask(QStringLiteral("Some day"), NullDate);
    SavedTask(QStringLiteral("Next year"), Date(2027, 1, 5));
    const std::pair<const char*, TCalendarTaskPaneViewKind> kinds[] {
        {"actViewCalendarTaskPaneViewAll", ctpvkAllTasks},
        {"actViewCalendarTaskPaneViewToday", ctpvkTasksOfToday},
        {"actViewCalendarTaskPaneViewSelectedDays", ctpvkTasksOfSelectedDays},
        {"actViewCalendarTaskPaneViewNext7Days", ctpvkTaskOfNext7Days},
        {"actViewCalendarTaskPaneViewOverdue", ctpvkOverdueTasks},
        {"actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays", ctpvkCompletedTasksOfSelectedDays},
        {"actViewCalendarTaskPaneViewNext30Days", ctpvkTaskOfNext30Days},
    };
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Action(name)->isVisible());
        Action(name)->trigger();
        // The choice must be written to the options of the open file at once, not only shown by
        // the tick.
        EXPECT_EQ(TKoCalendarUtils::FileOptions().CalendarTaskPaneViewKind, kind);
        MenusOpen();
        for (const auto& [other, otherKind] : kinds)
            EXPECT_EQ(Action(other)->isChecked(), otherKind == kind) << other;
    }
    Action("actViewCalendarTaskPaneViewAll")->trigger();
    EXPECT_TRUE(Listed().contains(QStringLiteral("Next year")));
    Action("actViewCalendarTaskPaneViewOverdue")->trigger();
    EXPECT_TRUE(Listed().contains(QStringLiteral("Long overdue")));
    EXPECT_FALSE(Listed().contains(QStringLiteral("Next year")));
    // The setting is read and not assumed, so the check holds whether tasks without a due date
    // start out shown or hidden. The command must then turn it round.
    const bool withNoDueDate = TKoCalendarUtils::FileOptions().ShowNoEndTimeTaskInCalendarTaskPane;
    EXPECT_EQ(Listed().contains(QStringLiteral("Some day")), withNoDueDate);
    Action("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")->trigger();
    EXPECT_EQ(Listed().contains(QStringLiteral("Some day")), !withNoDueDate);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")->isChecked(), !withNoDueDate);

    Action("actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays")->trigger();
    // As above, the starting value is remembered and the command has to reverse it, both in the
    // file's options and in the tick.
    const bool hidden = TKoCalendarUtils::FileOptions().HideCompletedTaskInCalendarTaskPane;
    Action("actViewCalendarTaskPaneViewHideCompletedTasks")->trigger();
    EXPECT_EQ(TKoCalendarUtils::FileOptions().HideCompletedTaskInCalendarTaskPane, !hidden);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPaneViewHideCompletedTasks")->isChecked(), !hidden);
}

TEST_F(CalendarCommandsTest, TheTaskPadCommandShowsAndHidesThePaneOnTheCalendarPageOnly)
{
    ASSERT_NE(Page()->TaskPane(), nullptr);
    // The pane made while the window switched pages paints like the rest of it.
    EXPECT_TRUE(Page()->TaskPane()->tlList->updatesEnabled());
    EXPECT_TRUE(SavedScreenshot(*window_, QStringLiteral("calendar/taskpad-window.png")));
    // Triggered twice, the command must first reverse the pane's state and then bring back the
    // state it started from.
    const bool shown = TKoCalendarUtils::FileOptions().ShowCalendarTaskPane;
    EXPECT_EQ(Page()->TaskPane()->isVisible(), shown);
    Action("actViewCalendarTaskPane")->trigger();
    EXPECT_EQ(Page()->TaskPane()->isVisible(), !shown);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPane")->isChecked(), !shown);
    Action("actViewCalendarTaskPane")->trigger();
    EXPECT_EQ(Page()->TaskPane()->isVisible(), shown);

    for (const char* name : {"actViewCalendarTaskPane", "actViewCalendarTaskPaneView",
             "actViewCalendarTaskPaneViewOverdue", "actViewCalendarTaskPaneViewHideCompletedTasks"})
        EXPECT_TRUE(Action(name)->isVisible()) << name;
    // The same four actions are visible just before the page changes, so their absence afterwards
    // comes from leaving the calendar.
    ClickPanel(QStringLiteral("pnlNote"));
    MenusOpen();
    for (const char* name : {"actViewCalendarTaskPane", "actViewCalendarTaskPaneView",
             "actViewCalendarTaskPaneViewOverdue", "actViewCalendarTaskPaneViewHideCompletedTasks"})
        EXPECT_FALSE(Action(name)->isVisible()) << name;
}

// A column ticked in Customize Current View shows in the task tree at once, as wide as the table shows
// it, and painting it leaves no warning behind.
TEST_F(CalendarCommandsTest, AColumnTickedForTheTaskTreeShowsAtOnce)
{
    const TListRecordMenusScope lists;
    int id = NullInteger;
    ClickPanel(QStringLiteral("pnlTask"));
    ASSERT_NE(ShowNewRecord(*window_, id), nullptr);
    Action("actViewInfoTreeView")->trigger();
    TTreeList* tree = window_->InfoViewPage()->GetTreeList();
    ASSERT_TRUE(tree->isVisible());
    // Finds the column by its title each time it is called, since applying the dialog may rebuild
    // or reorder the columns. It answers -1 when no column has the title.
    const auto column = [tree] {
        for (int i = 0; i < tree->model()->columnCount(); ++i)
            if (tree->model()->headerData(i, Qt::Horizontal).toString() == QStringLiteral("Date Completed"))
                return i;
        return -1;
    };
    ASSERT_GE(column(), 0);
    // The column has to be hidden at first, or ticking it would show nothing.
    ASSERT_TRUE(tree->isColumnHidden(column()));

    // The dialog is modal, so the click that opens it does not return before it is closed. This
    // function is queued beforehand and runs in the dialog's own event loop, where it ticks the
    // column and presses OK.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TCustomizeInfoViewForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        const QList<QListWidgetItem*> items = form->ColumnsFrame()->ColumnList()->findItems(
            QStringLiteral("Date Completed"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.first()->setCheckState(Qt::Checked);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    // Has to exist before the dialog opens and the tree is painted, or their warnings would be
    // missed.
    const WarningCatcher warnings;
    // Several pages have a button of this name; the visible one belongs to the page being shown.
    QPushButton* link = nullptr;
    for (QPushButton* each : window_->findChildren<QPushButton*>(QStringLiteral("lblCustomizeCurrView")))
        if (each->isVisible())
            link = each;
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    // Paints the window at once, so that a painting warning is raised before the warnings are
    // read.
    window_->grab();
    EXPECT_FALSE(tree->isColumnHidden(column()));
    // More than 20 pixels shows that the column got a usable width and is not merely marked as
    // visible.
    EXPECT_GT(tree->header()->sectionSize(column()), 20);
    // The offscreen platform's notes on what it cannot do are no fault of the page.
    EXPECT_EQ(warnings.texts().filter(QStringLiteral("QPainter")).join(u'\n').toStdString(), "");
}

} // namespace
} // namespace morvallin::test
