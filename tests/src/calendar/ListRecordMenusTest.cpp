/*
 * Checks the label, importance and attachment submenus of the main window's Edit and Action menus
 * against real records in the event and task lists. A test brings up a page with ShowPanel(),
 * which leaves the new record's key in recordID_, alters the stored record through Change() and
 * puts the list's cursor back on it. The menus are then brought up to date by emitting aboutToShow
 * by hand, the parent menu before its submenu, and their items are read or triggered. Results are
 * looked for in the stored record, in the list's row and in the recorded launches.
 */
#include "lists/ListRecordMenus.h"

#include "MainFormFixture.h"
#include "editors/TaskAllFieldsFram.h"
#include "ShellLauncher.h"
#include "events/Event.h"
#include "events/Task.h"
#include "lists/EventListModule.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "lists/TaskViewModule.h"
#include "main/ActionVisibility.h"
#include "main/MainActions.h"
#include "main/MainMenus.h"
#include "main/ProgramModules.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// The main window as the program starts it over the demo file, with the event and task list pages
// and their submenus registered.
class ListRecordMenusTest : public MainFormFixture
{
protected:
    // The other tests of the program open their files without the program's modules.
    static void TearDownTestSuite() { StopProgramModules(); }

    // The page and submenu registrations come before Start(), so that the window is built with
    // them in place.
    void SetUp() override
    {
        // Filed once, as the program files them at start-up.
        static const bool registered = [] {
            // The initialiser of a function-local static runs at the first SetUp() of the process;
            // the registrations below it are repeated for each test.
            RegisterEventListModule();
            return true;
        }();
        (void)registered;
        RegisterTaskViews();
        // The task editor's module files the task page's pane in the program.
        ownTaskDetails_ = !TInfoDetailsFrame::FindDetailsFrameClass(TTask::ClassType());
        // The answer is kept in ownTaskDetails_ so that TearDown() withdraws the class only when
        // this fixture filed it and leaves another module's registration alone.
        if (ownTaskDetails_)
            RegisterDetailsFrame<TTaskAllFieldsFrame>(TTask::ClassType());
        RegisterListRecordMenus();
        Start();
    }
    void TearDown() override
    {
        // The window is destroyed first, so no page is left that could still use the task pane
        // when its class is withdrawn.
        window_.reset();
        if (ownTaskDetails_)
            TInfoDetailsFrame::UnregisterDetailsFrameClass(TTask::ClassType());
    }

    QAction* Action(const char* name) const { return window_->Actions().Action(QString::fromLatin1(name)); }
    QMenu* Menu(const char* name) const { return window_->Menus().Menu(QString::fromLatin1(name)); }

    // The panel's list page with a new record of its class focused; nullptr without a list page.
    TInfoViewBaseForm* ShowPanel(const char* panelName)
    {
        // The click may leave work queued, so the events are processed before the window is asked
        // for its page.
        ClickPanel(QString::fromLatin1(panelName));
        QApplication::processEvents();
        TInfoViewBaseForm* page = window_->InfoViewPage();
        if (page == nullptr)
            return nullptr;
        // Classes are told apart by the address of their class object: a page of events gets an
        // event, and any other list page gets a task. Both branches are wrapped in the base
        // pointer because the conditional needs one common type.
        TDomainPtr<TInfoObject> record = &page->InfoClass() == &TEvent::ClassType()
            ? TDomainPtr<TInfoObject>(TDomainObject::Create<TEvent>(NullInteger))
            : TDomainPtr<TInfoObject>(TDomainObject::Create<TTask>(NullInteger));
        record->SetName(QStringLiteral("Quarterly review"));
        // The record is put into the page's own folder when it has one, so that the list can hold
        // it; a page with a null folder ID leaves the record's folders as they are.
        if (!TDBUtils::IsNullInteger(page->GetFolderID()))
            record->GetFolders().AddFolderByID(page->GetFolderID());
        record->Save();
        QApplication::processEvents();
        // The key is read after Save(), since the record was created with a null one.
        recordID_ = record->GetID();
        // A list that does not hold the saved record gives nullptr as well, so the callers'
        // ASSERT_NE covers both a missing page and a missing row.
        return page->GetDataSet()->LocateByID(recordID_) ? page : nullptr;
    }

    // The stored record, changed and saved as another window would.
    template <class T> void Change(int id, const std::function<void(T&)>& change)
    {
        auto record = TDomainObject::Create<T>(id, true);
        record->EnsureEditing();
        change(*record);
        record->Save();
        QApplication::processEvents();
    }

    // Opens the menu as the user does: the window's update, then the submenu's own.
    static QList<int> CheckedData(QMenu* menu)
    {
        emit menu->aboutToShow();
        QList<int> checked;
        for (const QAction* item : menu->actions())
            if (item->isChecked())
                checked.append(item->data().toInt());
        // The whole list is returned, not the first hit: comparing it with {2} proves both that 2
        // is ticked and that nothing else is.
        return checked;
    }

    // Finds an item by its data instead of its caption, which keeps the tests independent of the
    // language. Items without data are passed over because an invalid QVariant converts to 0 and
    // would be taken for the item of value 0.
    static QAction* ItemOf(QMenu* menu, int data)
    {
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && item->data().isValid() && item->data().toInt() == data)
                return item;
        return nullptr;
    }

    // Key of the record last made by ShowPanel(); a test copies it before going on.
    int recordID_ = NullInteger;
    bool ownTaskDetails_ = false;
};

// Runs the same steps on the event page and on the task page. The record starts with label 2 and
// importance 3, the menus must tick just these, and triggering the items 4 and 1 must reach the
// stored record without any further save by the test.
TEST_F(ListRecordMenusTest, TheFocusedRecordsLabelAndImportanceAreTickedAndAChoiceIsSavedAtOnce)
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Panel);
        TInfoViewBaseForm* page = ShowPanel(c.Panel);
        ASSERT_NE(page, nullptr);
        const int id = recordID_;
        // Written against the common base class, so one lambda serves Change<TEvent> and
        // Change<TTask> alike.
        const auto setUp = [](TEventTaskBase& record) {
            record.SetLabelID(2);
            record.SetPriority(3);
        };
        if (c.IsEvent)
            Change<TEvent>(id, setUp);
        else
            Change<TTask>(id, setUp);
        // The menus work on the focused record, so the cursor is set on it again after the save
        // from outside.
        ASSERT_TRUE(page->GetDataSet()->LocateByID(id));

        // Visibility is checked before any aboutToShow: it has to be settled by the change of
        // page, while enabling and ticks are checked after the menu's update.
        EXPECT_TRUE(Menu(c.Label)->menuAction()->isVisible());
        EXPECT_TRUE(Menu(c.Importance)->menuAction()->isVisible());
        EXPECT_FALSE(Action(c.OtherLabel)->isVisible());
        emit Menu("siEdit")->aboutToShow();
        EXPECT_TRUE(Menu(c.Label)->menuAction()->isEnabled());
        EXPECT_EQ(CheckedData(Menu(c.Label)), QList<int> {2});
        EXPECT_EQ(CheckedData(Menu(c.Importance)), QList<int> {3});

        // ItemOf() may return nullptr, which the next line would dereference.
        ASSERT_NE(ItemOf(Menu(c.Label), 4), nullptr);
        ItemOf(Menu(c.Label), 4)->trigger();
        ItemOf(Menu(c.Importance), 1)->trigger();
        QApplication::processEvents();
        // Read anew by key, so the values come from the store and not from the object the list
        // holds.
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
        const auto* row = dynamic_cast<const TEventTaskBase*>(page->GetCurrentObject());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetLabelID(), 4);
        EXPECT_EQ(row->GetPriority(), 1);
        EXPECT_EQ(CheckedData(Menu(c.Label)), QList<int> {4});
    }
}

// Starts from an event with no attachments, where the action must be hidden, and then gives it two
// paths parted by a line break. The test creates neither file, so the item names follow from the
// record's text.
TEST_F(ListRecordMenusTest, ViewAttachmentListsTheFocusedRecordsAttachmentsWhileItHasAny)
{
    TInfoViewBaseForm* page = ShowPanel("pnlEvent");
    ASSERT_NE(page, nullptr);
    const int id = recordID_;
    QAction* viewAttachment = Action("actActionInfoViewAttachment");
    Change<TEvent>(id, [](TEvent& event) { event.SetAttachments(QString()); });
    ASSERT_TRUE(page->GetDataSet()->LocateByID(id));
    emit Menu("siAction")->aboutToShow();
    EXPECT_FALSE(viewAttachment->isVisible());

    const QString folder = home_.path();
    Change<TEvent>(id, [&folder](TEvent& event) {
        event.SetAttachments(
            folder + QStringLiteral("/agenda.pdf\r\n") + folder + QStringLiteral("/minutes.txt"));
    });
    ASSERT_TRUE(page->GetDataSet()->LocateByID(id));
    emit Menu("siAction")->aboutToShow();
    EXPECT_TRUE(viewAttachment->isVisible());
    QMenu* attachments = Menu("siActionInfoViewAttachment");
    // The submenu's own signal is needed as well, since its items are read right after it.
    emit attachments->aboutToShow();
    QStringList names;
    for (const QAction* item : attachments->actions())
        names.append(item->text());
    EXPECT_EQ(names, (QStringList {"agenda.pdf", "minutes.txt"}));

    RecordingShellLauncher launcher;
    // The second item shows just "minutes.txt" but has to open the full path, which the launcher
    // records.
    attachments->actions().at(1)->trigger();
    ASSERT_EQ(launcher.openedUrls.size(), 1U);
    EXPECT_EQ(launcher.openedUrls.front(), QUrl::fromLocalFile(folder + QStringLiteral("/minutes.txt")));
}

// Both parent menus are updated before the check, so a submenu left visible by the previous panel
// would be noticed.
TEST_F(ListRecordMenusTest, TheSubmenusAreHiddenWherePagesShowNoEventsOrTasks)
{
    for (const char* panel : {"pnlContact", "pnlCalendars", "pnlToday"}) {
        SCOPED_TRACE(panel);
        ClickPanel(QString::fromLatin1(panel));
        QApplication::processEvents();
        emit Menu("siEdit")->aboutToShow();
        emit Menu("siAction")->aboutToShow();
        for (const char* name :
            {"actEditEventLabel", "actEditEventPriority", "actEditTaskLabel", "actEditTaskPriority"})
            EXPECT_FALSE(Action(name)->isVisible()) << name;
        // The attachment action is checked only without a list page, as a list page of another
        // class may have a focused record with attachments.
        if (window_->InfoViewPage() == nullptr) {
            EXPECT_FALSE(Action("actActionInfoViewAttachment")->isVisible());
        }
    }
}

TEST_F(ListRecordMenusTest, ScreenshotsOfTheSubmenusOpenOnTheEventsPage)
{
    ASSERT_NE(ShowPanel("pnlEvent"), nullptr);
    window_->resize(1000, 680);
    QApplication::processEvents();
    for (const char* name : {"siEditEventLabel", "siEditEventPriority"}) {
        QMenu* edit = Menu("siEdit");
        QMenu* submenu = Menu(name);
        // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
        edit->popup(window_->mapToGlobal(QPoint(40, 20)));
        edit->setActiveAction(submenu->menuAction());
        // Placed as the cascade would be: at the right edge of the Edit menu, level with the
        // submenu's own item.
        submenu->popup(
            edit->geometry().topRight() + QPoint(0, edit->actionGeometry(submenu->menuAction()).top()));
        QApplication::processEvents();
        // Menus are windows of their own: laid over the window's picture where they stand.
        QImage picture = window_->grab().toImage();
        QPainter painter(&picture);
        // The submenu is drawn second, so it lies on top where the two overlap.
        for (QMenu* menu : {edit, submenu})
            painter.drawPixmap(window_->mapFromGlobal(menu->pos()), menu->grab());
        // The painter has to let go of the image before it is saved.
        painter.end();
        const QString file = QStringLiteral("/tmp/events-%1.png").arg(QString::fromLatin1(name));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
        submenu->close();
        edit->close();
    }
}

} // namespace
} // namespace morvallin::test
