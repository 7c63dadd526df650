/*
 * Checks that a notice appearing in the task or event editor does not shift the fields below it.
 * Both tests open an editor on a saved record that has no notice yet, and hand a shared helper the
 * notice, its expected text, one field and two actions. The helper measures the field's top before
 * the notice comes, while it is there and after it has gone, and wants the same value three times.
 */
#include "CalendarPageFixture.h"
#include "Screenshot.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "details/InfoDetailsFram.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditTaskFrm.h"
#include "events/Task.h"
#include "qrUtils.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace morvallin::test
{
namespace
{

// The fixture's clock stands at Tuesday 10 March 2026 12:00.
const TDateTime Today = Date(2026, 3, 10);

class EditorNoticesTest : public CalendarPageFixture
{
protected:
    void SetUp() override
    {
        CalendarPageFixture::SetUp();
        RegisterEventEditor();
        RegisterTaskEditor();
    }
    // Editors go before the classes they were made from are unregistered, with waiting events run
    // in between; the base fixture goes last.
    void TearDown() override
    {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        QCoreApplication::processEvents();
        TEditInfoBaseForm::UnregisterEditFormClass(TEvent::ClassType());
        TEditInfoBaseForm::UnregisterEditFormClass(TTask::ClassType());
        TInfoDetailsFrame::UnregisterDetailsFrameClass(TTask::ClassType());
        CalendarPageFixture::TearDown();
    }

    // A task without dates has nothing due, so its editor opens without the notice, as the helper
    // requires.
    static int SavedTaskWithoutDates()
    {
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(QStringLiteral("Water the plants"));
        task->Save();
        return task->GetID();
    }
    // Brings the notice in and takes it away again as the user would; the field below it stays where the
    // user aims at it meanwhile.
    static void ExpectTheFieldStaysPut(TEditInfoBaseForm& editor, QWidget& notice, const QLabel& noticeText,
        const QString& text, const QWidget& field, const std::function<void()>& bringNotice,
        const std::function<void()>& dropNotice)
    {
        editor.resize(700, 600);
        editor.show();
        // Layout changes wait in the event queue, so they are run before measuring. The top is
        // taken relative to the editor, which also catches a move of any panel around the field.
        const auto fieldTop = [&editor, &field] {
            QApplication::processEvents();
            return field.mapTo(&editor, QPoint()).y();
        };
        ASSERT_FALSE(notice.isVisibleTo(&editor));
        const int top = fieldTop();
        bringNotice();
        ASSERT_TRUE(notice.isVisibleTo(&editor));
        EXPECT_EQ(noticeText.text(), text);
        EXPECT_EQ(fieldTop(), top);
        EXPECT_TRUE(
            SavedScreenshot(editor, QStringLiteral("editor-notices/%1.png").arg(notice.objectName())));
        dropNotice();
        ASSERT_FALSE(notice.isVisibleTo(&editor));
        EXPECT_EQ(fieldTop(), top);
    }
};

TEST_F(EditorNoticesTest, TheTaskFieldsStayPutAsTheDueNoticeComesAndGoes)
{
    auto* editor = qobject_cast<TEditTaskForm*>(
        TEditInfoBaseForm::EditRecord(nullptr, TTask::ClassType(), SavedTaskWithoutDates(), NullInteger));
    ASSERT_NE(editor, nullptr);
    QDateEdit* due = editor->edtEndDate->DateEditor();
    ExpectTheFieldStaysPut(
        *editor, *editor->pnlDueInfo, *editor->lblDueInfo, QStringLiteral("Due in 16 days."),
        *editor->cbPriority,
        [editor, due] {
            QApplication::setActiveWindow(editor);
            due->setFocus();
            // Typed in the edit's own locale and format, since it reads its text that way. Sixteen
            // days after 10 March is 26 March, hence "Due in 16 days."
            QTest::keyClicks(
                due, due->locale().toString(TDateUtils::ToQDate(Today + 16), due->displayFormat()));
            QTest::keyClick(due, Qt::Key_Return);
        },
        [editor] { editor->edtEndDate->ClearDate(); });
}

TEST_F(EditorNoticesTest, TheEventFieldsStayPutAsTheOverdueNoticeComesAndGoes)
{
    // Times are fractions of a day, so 9.0 / 24 is 9:00: the event lies on 11 March, 9:00 to
    // 10:00, and is not overdue when opened. An end on 8 March puts it in the past, and one on 13
    // March brings it back.
    const auto event = SavedSingle(Today + 1 + 9.0 / 24, Today + 1 + 10.0 / 24, QStringLiteral("Fair"));
    auto* editor = qobject_cast<TEditEventForm*>(
        TEditInfoBaseForm::EditRecord(nullptr, TEvent::ClassType(), event->GetID(), NullInteger));
    ASSERT_NE(editor, nullptr);
    // An end picked before the start pulls the start along: the event lies in the past.
    ExpectTheFieldStaysPut(
        *editor, *editor->pnlOverdueInfo, *editor->lblOverdueInfo, QStringLiteral("Overdue"),
        *editor->cbPriority, [editor] { editor->edtEndDate->SetDateValue(Today - 2); },
        [editor] { editor->edtEndDate->SetDateValue(Today + 3); });
}

} // namespace
} // namespace morvallin::test
