/*
 * Checks that the task state and completion percent menus tick the focused task's values and pass
 * a chosen value on to the page. The fixture registers a recording page for TTask before the test
 * opens the window, so showing the task panel creates that page. The page gives fixed answers and
 * writes down each setter call, which the test compares at the end. The destructor then undoes the
 * registrations.
 */
#include "MainCommandsFixture.h"
#include "details/InfoDetailsFram.h"
#include "events/Task.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainMenus.h"
#include "main/TaskStateCommands.h"
#include "main/TaskStateEditor.h"

namespace morvallin::test
{
namespace
{

// A page of tasks whose focused task is In Progress and 25% complete, and which records what it is told.
class TStateRecordingPage : public TInfoViewBaseForm, public ITaskStateEditor
{
public:
    explicit TStateRecordingPage(QWidget* owner)
        : TInfoViewBaseForm(owner)
    {
        TGridColumn subject;
        subject.Name = QStringLiteral("grdListMainViewC_Content");
        subject.FieldName = QStringLiteral("C_Content");
        subject.Caption = QStringLiteral("Subject");
        InitializePage({subject}, [](QWidget* parent) { return new TInfoMemoCommentFrame(parent); });
    }
    const TInfoClass& InfoClass() const override { return TTask::ClassType(); }

    // The getters are constant: a setter call is recorded but does not change the state or percent
    // reported afterwards.
    int GetState() const override { return tsInProgress; }
    int GetCompletionPercent() const override { return 25; }
    void SetState(quint8 value) override { told.append(QStringLiteral("state %1").arg(value)); }
    void SetCompletionPercent(int value) override { told.append(QStringLiteral("percent %1").arg(value)); }

    QStringList told;
};

// A details pane that shows nothing.
class TNoDetailsFrame : public TInfoDetailsFrame
{
public:
    using TInfoDetailsFrame::TInfoDetailsFrame;
    const TInfoClass& InfoClass() const override { return TTask::ClassType(); }
    void SetRecord(TInfoObject*) override { }
};

// The recording page stands for the task page while the test runs; what was registered before comes back.
class TaskStateMenusTest : public MainCommandsFixture
{
protected:
    // The initialisers look up TTask's registrations before the body adds its own, so
    // previousPage_ cannot be the recording page.
    TaskStateMenusTest()
        : previousPage_(FindViewFormClass(TTask::ClassType()))
        , ownDetails_(!TInfoDetailsFrame::FindDetailsFrameClass(TTask::ClassType()))
    {
        RegisterViewFormClass(
            {&TTask::ClassType(), [](QWidget* owner) { return new TStateRecordingPage(owner); }});
        if (ownDetails_)
            TInfoDetailsFrame::RegisterDetailsFrameClass(
                TTask::ClassType(), [](QWidget* owner) { return new TNoDetailsFrame(owner); }, false);
        RegisterTaskStateCommands();
    }
    ~TaskStateMenusTest() override
    {
        // The window is closed first, while the classes and commands it was opened with are still
        // registered.
        CloseWindow();
        for (const char* name : {"actEditTaskMarkComplete", "actEditTaskNotStarted", "actEditTaskInProgress",
                 "actEditTaskCompleted", "actEditTaskAwaiting", "actEditTaskPostponed", "actEditTaskState",
                 "actEditTaskCompletionPercent"})
            TMainCommands::Register(QString::fromLatin1(name), {});
        // An empty previousPage_ means no page was registered, so the entry is removed instead of
        // replaced.
        if (previousPage_)
            RegisterViewFormClass(previousPage_);
        else
            UnregisterViewFormClass(TTask::ClassType());
        if (ownDetails_)
            TInfoDetailsFrame::UnregisterDetailsFrameClass(TTask::ClassType());
    }

    const TViewFormClass previousPage_;
    // True when TTask had no details pane; only then is one added and later removed, so an
    // existing pane is left alone.
    const bool ownDetails_;
};

TEST_F(TaskStateMenusTest, TheMenusTickTheFocusedTasksStateAndPercentAndSetWhatIsChosen)
{
    Start();
    ShowPanel("pnlTask");
    auto* page = dynamic_cast<TStateRecordingPage*>(window_->GetWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Action("actEditTaskMarkComplete")->isVisible());

    // Emitting aboutToShow runs what is connected to it without opening the menu on screen.
    emit Menu("siEditTaskState")->aboutToShow();
    QStringList ticked;
    for (const QAction* item : Menu("siEditTaskState")->actions())
        if (item->isChecked())
            ticked.append(item->objectName());
    // Comparing the whole list also fails when a second state is ticked.
    EXPECT_EQ(ticked, QStringList {QStringLiteral("actEditTaskInProgress")});

    emit Menu("siEditTaskCompletionPercent")->aboutToShow();
    QStringList percents;
    for (const QAction* item : window_->Menus().CompletionPercentItems())
        percents.append(item->text() + (item->isChecked() ? QStringLiteral("*") : QString()));
    EXPECT_EQ(percents, (QStringList {"&0%", "&25%*", "&50%", "&75%", "&100%"}));

    // Index 3 is the fourth item, "&75%", which must arrive as "percent 75".
    window_->Menus().CompletionPercentItems().at(3)->trigger();
    Action("actEditTaskMarkComplete")->trigger();
    Action("actEditTaskPostponed")->trigger();
    // The exact list also proves the order and that opening the menus set nothing.
    EXPECT_EQ(page->told, (QStringList {"percent 75", "state 2", "state 4"}));
}

} // namespace
} // namespace morvallin::test
