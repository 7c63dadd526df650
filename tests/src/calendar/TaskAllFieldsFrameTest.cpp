/*
 * Checks the frame that lists all fields of a task: the order of its rows, the text shown for a
 * saved task, and which rows stay visible when the list is narrowed to filled or empty fields. A
 * second test registers the task editor, checks that a fields frame is then found for tasks, and
 * takes a picture of it. Shown and Visible read the grid by field name, so the tests don't depend
 * on row positions. A task is saved before it is handed to the frame.
 */
#include "CalendarPageFixture.h"
#include "Screenshot.h"
#include "VerticalGrid.h"
#include "details/InfoDetailsFram.h"
#include "editors/EditTaskFrm.h"
#include "editors/TaskAllFieldsFram.h"
#include "events/Task.h"
#include "qrUtils.h"

#include <QAbstractItemModelTester>
#include <QLocale>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

class TaskAllFieldsFrameTest : public CalendarPageFixture
{
protected:
    // RegisterTaskEditor in the second test registers classes for the whole process. Both are
    // taken out here so that no later test finds them; this also runs after the first test, which
    // registers none.
    void TearDown() override
    {
        TEditInfoBaseForm::UnregisterEditFormClass(TTask::ClassType());
        TInfoDetailsFrame::UnregisterDetailsFrameClass(TTask::ClassType());
        CalendarPageFixture::TearDown();
    }
    // The shown text of the row of the field.
    QString Shown(const QString& fieldName) const
    {
        // Rows lie below category nodes, so the value is read from the same row and the same
        // parent as the caption, in the value column.
        const TVerticalGridModel& model = *frame_.grdAllFields->Model();
        const QModelIndex caption = model.IndexOfRow(TInfoAllFieldsFrame::RowName(fieldName));
        return model.index(caption.row(), TVerticalGridModel::ValueColumn, caption.parent())
            .data()
            .toString();
    }
    bool Visible(const QString& fieldName) const
    {
        return frame_.grdAllFields->IsRowVisible(TInfoAllFieldsFrame::RowName(fieldName));
    }

    TTaskAllFieldsFrame frame_;
};

TEST_F(TaskAllFieldsFrameTest, ShowsTheTaskRowsInTheirOrderWithDatesOnly)
{
    // Watches the model during the whole test and reports broken indexes or signals while the
    // frame changes its rows.
    QAbstractItemModelTester tester(frame_.grdAllFields->Model());
    QStringList captions;
    // The order is checked in the first category only.
    for (const TGridColumn& row : frame_.grdAllFields->Model()->Categories().at(0).Rows)
        captions.append(row.Caption);
    EXPECT_EQ(captions,
        QStringList({"Subject", "Start Date", "Due Date", "Priority", "State", "% Complete", "Date Completed",
            "Creation Time", "Last Modification Time"}));

    auto task = TDomainObject::Create<TTask>(NullInteger);
    task->SetContent(QStringLiteral("File the receipts"));
    task->SetEndTime(Date(2026, 3, 14));
    // The state is never set here: 50 percent alone has to make it "In Progress" below.
    task->SetCompletionPercent(50);
    task->Save();
    frame_.SetRecord(task.get());
    EXPECT_EQ(Shown(QStringLiteral("C_Content")), QStringLiteral("File the receipts"));
    EXPECT_EQ(
        Shown(QStringLiteral("C_EndTime")), QLocale().toString(QDate(2026, 3, 14), QLocale::ShortFormat));
    // A date that was not set shows as empty text, not as a null date.
    EXPECT_EQ(Shown(QStringLiteral("C_StartTime")), QString());
    EXPECT_EQ(Shown(QStringLiteral("C_State")), QStringLiteral("In Progress"));
    EXPECT_EQ(Shown(QStringLiteral("C_CompletionPercent")), QStringLiteral("50"));
    EXPECT_EQ(Shown(QStringLiteral("C_Priority")), QStringLiteral("Normal"));
    // Only its presence is checked, as the test sets no creation time itself.
    EXPECT_FALSE(Shown(QStringLiteral("C_CreationTime")).isEmpty());

    frame_.SetFieldRange(TInfoFieldRange::Filled);
    EXPECT_FALSE(Visible(QStringLiteral("C_StartTime")));
    EXPECT_FALSE(Visible(QStringLiteral("C_CompletionTime")));
    EXPECT_FALSE(Visible(QStringLiteral("C_Priority"))) << "normal importance counts as not filled";
    EXPECT_TRUE(Visible(QStringLiteral("C_EndTime")));
    // The other side of the filter: the start date hidden before comes back, and the filled
    // subject goes.
    frame_.SetFieldRange(TInfoFieldRange::Empty);
    EXPECT_TRUE(Visible(QStringLiteral("C_StartTime")));
    EXPECT_FALSE(Visible(QStringLiteral("C_Content")));
}

TEST_F(TaskAllFieldsFrameTest, IsTheDetailsPaneOfTasksAndLooksRight)
{
    // Must come before the lookup below, which finds the frame class through this registration.
    RegisterTaskEditor();
    ASSERT_TRUE(static_cast<bool>(TInfoDetailsFrame::FindAllFieldsFrameClass(TTask::ClassType())));
    auto task = TDomainObject::Create<TTask>(NullInteger);
    task->SetContent(QStringLiteral("Renew the library card"));
    task->SetStartTime(Date(2026, 3, 2));
    task->SetEndTime(Date(2026, 3, 9));
    task->SetCompletionPercent(100);
    task->Save();
    frame_.SetRecord(task.get());
    // A fixed size keeps the picture independent of the frame's own size hint.
    frame_.resize(360, 260);
    frame_.show();
    EXPECT_TRUE(SavedScreenshot(frame_, QStringLiteral("taskeditor/all-fields.png")));
}

} // namespace
} // namespace morvallin::test
