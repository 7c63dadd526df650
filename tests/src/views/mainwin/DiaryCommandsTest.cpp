/*
 * Drives the diary commands through a real main window: switching between date view and group
 * view, hiding those commands outside the diary's own list, and making an entry for an earlier
 * day. A test starts the window, shows a panel and triggers actions, then reads the navigator, the
 * page or the editor that results. The chosen view is stored with the file, so it is checked again
 * after the window has been closed and started anew.
 */
#include "Clock.h"
#include "DateTime.h"
#include "MainCommandsFixture.h"
#include "Screenshot.h"
#include "controls/qrDateEdit.h"
#include "diary/DiaryDateViewNavigatorFram.h"
#include "diary/DiaryNavigatorFram.h"
#include "diary/EditDiaryFrm.h"
#include "diary/InputDateFrm.h"
#include "groups/InfoNavigatorFram.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/NavigatorFactory.h"
#include "search/AdvancedFindNavigatorFram.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{
namespace
{

// The main window's diary commands on the program's own diary page and navigator.
class DiaryCommandsTest : public MainCommandsFixture
{
protected:
    // Null when the active navigator is of another kind, which is why callers assert on it before
    // using it.
    TDiaryNavigatorFrame* DiaryNavigator() const
    {
        return dynamic_cast<TDiaryNavigatorFrame*>(window_->ActiveInfoNavigator());
    }
    // True when both commands are visible. One hidden command is enough for false.
    bool DiaryViewsShown() const
    {
        return Action("actViewDiaryDateView")->isVisible() && Action("actViewDiaryFolderView")->isVisible();
    }
};

TEST_F(DiaryCommandsTest, DateViewAndGroupViewSwitchTheNavigatorAndStayWithTheFile)
{
    Start();
    ShowPanel("pnlDiary");
    QAction* dateView = Action("actViewDiaryDateView");
    QAction* groupView = Action("actViewDiaryFolderView");
    ASSERT_TRUE(DiaryViewsShown());
    // A file in which no view has been chosen yet starts with the date view.
    EXPECT_TRUE(dateView->isChecked());
    TDiaryNavigatorFrame* navigator = DiaryNavigator();
    ASSERT_NE(navigator, nullptr);
    ASSERT_NE(navigator->DateView(), nullptr);
    EXPECT_TRUE(navigator->DateView()->isVisible());
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*window_, QStringLiteral("strip/diary-date-view.png")));

    groupView->trigger();
    EXPECT_EQ(navigator->GetDiaryViewKind(), dvkFolderView);
    ASSERT_NE(navigator->FolderView(), nullptr);
    EXPECT_TRUE(navigator->FolderView()->isVisible());
    EXPECT_FALSE(navigator->DateView()->isVisible());
    // Choosing the shown view again keeps it checked.
    groupView->trigger();
    EXPECT_TRUE(groupView->isChecked());
    EXPECT_FALSE(dateView->isChecked());
    EXPECT_TRUE(DiaryViewsShown()) << "the group view lists the diary's own records too";
    QApplication::processEvents();
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*window_, QStringLiteral("strip/diary-group-view.png")));

    // Opening the file again starts in the group view.
    CloseWindow();
    // The navigator fetched earlier belonged to the closed window, so from here on it is asked for
    // again.
    Start();
    ShowPanel("pnlDiary");
    ASSERT_NE(DiaryNavigator(), nullptr);
    EXPECT_EQ(DiaryNavigator()->GetDiaryViewKind(), dvkFolderView);
    EXPECT_TRUE(DiaryNavigator()->FolderView()->isVisible());
    EXPECT_TRUE(Action("actViewDiaryFolderView")->isChecked());
    Action("actViewDiaryDateView")->trigger();
    EXPECT_EQ(DiaryNavigator()->GetDiaryViewKind(), dvkDateView);
    EXPECT_TRUE(DiaryNavigator()->DateView()->isVisible());
}

TEST_F(DiaryCommandsTest, TheViewsAreOfferedOnlyForTheDiarysOwnRecords)
{
    // The search panel of the program, for this test only.
    RegisterAdvancedFindModule();
    // Undoes the registration in its destructor, so that it is also undone when a failed ASSERT
    // leaves the test early. The factory is shared, and later tests would otherwise find a search
    // panel.
    const struct TForgetSearchPanel {
        ~TForgetSearchPanel()
        {
            TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkAdvancedFind, {});
        }
    } forget;
    Start();
    ShowPanel("pnlNote");
    EXPECT_FALSE(DiaryViewsShown());
    ShowPanel("pnlDiary");
    EXPECT_TRUE(DiaryViewsShown());
    // Searching the diary leaves them out.
    Action("actToolsAdvancedFind")->trigger();
    QApplication::processEvents();
    ASSERT_NE(window_->InfoViewPage(), nullptr);
    // The page still shows diary records, so the record class alone cannot decide whether the view
    // commands are offered.
    EXPECT_TRUE(window_->InfoViewPage()->ShowsInfoClass(QStringLiteral("TDiary")));
    EXPECT_FALSE(DiaryViewsShown());
}

TEST_F(DiaryCommandsTest, NewEntryForAPreviousDayOpensTheEditorOnTheChosenDay)
{
    Start();
    ShowPanel("pnlDiary");
    QAction* command = Action("actActionDiaryNewBypast");
    ASSERT_TRUE(command->isVisible());
    const QDate day(2021, 3, 4);
    // Triggering the command blocks in the modal form, so the answer must be queued beforehand;
    // the zero timer fires once the form's own event loop runs. A failed ASSERT in here leaves
    // just the lambda.
    QTimer::singleShot(0, [day] {
        auto* form = qobject_cast<TInputDateForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // The form proposes today, taken from the same clock that the test reads.
        EXPECT_EQ(form->edtDate->Date(), TDateUtils::FromQDate(Clock::Current().Today()));
        form->edtDate->SetDate(TDateUtils::FromQDate(day));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    command->trigger();
    TEditDiaryForm* editor = nullptr;
    // The command hands back no editor, so it is looked for among the top-level windows. Hidden
    // editors are skipped.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* diaryEditor = qobject_cast<TEditDiaryForm*>(window);
            diaryEditor && diaryEditor->isVisible())
            editor = diaryEditor;
    ASSERT_NE(editor, nullptr);
    // Casting a reference throws if the record is not a diary entry, so the checks below cannot
    // run on another type.
    const auto& entry = dynamic_cast<const TDiary&>(*editor->Record());
    EXPECT_TRUE(editor->IsNewRecord());
    EXPECT_EQ(entry.GetDate(), TDateUtils::FromQDate(day));
    // Year and month are fields of their own and have to follow the date chosen in the form, not
    // today's.
    EXPECT_EQ(entry.GetYear(), 2021);
    EXPECT_EQ(entry.GetMonth(), 3);
}

} // namespace
} // namespace morvallin::test
