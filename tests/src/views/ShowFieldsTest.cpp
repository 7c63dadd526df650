/*
 * Exercises the dialog and the frame that choose which grid columns are shown and in what order.
 * The first two cases use a live note page: its view setting and its customizer go into the dialog
 * or frame, the list widget is ticked, and after OK or Apply the outcome is read back from that
 * same setting. The third uses a hand-made setting and a stub customizer, so that the column names
 * carry their band.
 */
#include "ContactFixture.h"
#include "GridColumn.h"
#include "Screenshot.h"
#include "customize/qrCustomizeGridColumnsFram.h"
#include "customize/qrCustomizeGridColumnsFrm.h"
#include "dialogs/qrPrompter.h"
#include "lists/GridViewCustomizer.h"
#include "notes/NoteViewFrm.h"
#include "records/GridViewSetting.h"
#include "records/ViewSetting.h"
#include "secrets/Note.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace morvallin::test
{
namespace
{

// Columns in two bands, named by their band path as a banded grid lists them.
class TBandedCustomizer : public TGridViewCustomizer
{
public:
    // The caption is the full name, so list texts can be compared with paths such as
    // "General|Brief".
    QString GetColumnCaption(const QString& name) const override { return name; }
    QString GetColumnFieldName(const QString& name) const override { return name; }
    bool IsColumnSortable(const QString&) const override { return true; }
    void StretchColumn(const QString&) override { }
    // Both transfers are empty because no grid stands behind this customizer: what the frame
    // writes stays in the setting, where it is read back.
    void ReadSetting(TGridViewSetting&) const override { }
    void ApplySetting(TGridViewSetting&) override { }
};

// The note page over a group, shown offscreen.
class ShowFieldsTest : public ContactWindowsTest
{
protected:
    void SetUp() override
    {
        ContactWindowsTest::SetUp();
        RegisterNoteViews();
        noteType_ = TNote::ClassType().GetInfoTypeID();
        // The folder and its note exist before the page is built, so that ShowFolder has a row to
        // list.
        folder_ = NewFolder(noteType_, QStringLiteral("A"));
        SaveNote(QStringLiteral("first"), {folder_});
        page_ = std::make_unique<TNoteViewForm>();
        page_->resize(900, 600);
        page_->show();
        page_->SetInfoTypeID(noteType_);
        page_->ShowFolder(folder_);
    }
    void TearDown() override
    {
        // The page goes before the base tear-down, so it does not outlive the data it was opened
        // on.
        page_.reset();
        ContactWindowsTest::TearDown();
    }
    // Refers to the setting inside the page, so it sees the dialog's changes at once and is valid
    // only while page_ lives.
    TGridViewSetting& Setting() const { return page_->GetViewSetting()->GetGridViewSetting(); }

    int noteType_ = 0;
    int folder_ = 0;
    std::unique_ptr<TNoteViewForm> page_;
};

TEST_F(ShowFieldsTest, UncheckingEveryColumnWarnsAndTheDialogStaysOpen)
{
    TCustomizeGridColumnsForm form(page_.get(), Setting(), page_->Customizer());
    form.show();
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("search/show-fields.png")));
    QListWidget* columns = form.Frame()->ColumnList();
    // With a single column, hiding "the others" further down would prove nothing.
    ASSERT_GT(columns->count(), 1);
    for (int i = 0; i < columns->count(); ++i)
        columns->item(i)->setCheckState(Qt::Unchecked);
    // The answer must be queued before the click, since the prompt is answered while mouseClick is
    // still running.
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Please select at least one field to display!"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);

    // One column shown is enough: OK hides the others in the setting and the grid.
    columns->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    int visible = 0;
    // Fixed columns are not counted, as they may stay visible whatever is ticked. A column adds 1
    // when it is visible and not fixed.
    for (int i = 0; i < Setting().ColumnCount(); ++i)
        visible += Setting().Columns(i)->Visible && !Setting().Columns(i)->Fixed ? 1 : 0;
    EXPECT_EQ(visible, 1);
}

TEST_F(ShowFieldsTest, TheCardViewLeavesOutCaptionRowAndNonCardColumnsAndKeepsTheirVisibility)
{
    TcxGridViewCustomizer& customizer = page_->Customizer();
    TGridViewSetting& setting = Setting();
    // Fills the setting before the frame is built on it, so the frame and the loops here work from
    // the same columns.
    customizer.ReadSetting(setting);
    TCustomizeGridColumnsFrame frame(nullptr, setting, customizer, gvtCard);
    // The expected split: a column that is available in the card view but serves as its caption
    // row goes to left, as does one that is not available there.
    QStringList offered, left;
    for (int i = 0; i < setting.ColumnCount(); ++i) {
        const TGridColumnInfo* column = setting.Columns(i);
        const TGridColumn* item = customizer.FindColumn(column->ColumnName);
        // Fixed columns and those without a grid column belong to neither list.
        if (column->Fixed || item == nullptr)
            continue;
        (item->AvailableInCardView && !item->IsCaptionRowInCardView ? offered : left)
            .append(customizer.GetColumnCaption(column->ColumnName));
    }
    // Without a left-out column the visibility check at the end would pass without checking
    // anything.
    ASSERT_FALSE(left.isEmpty());
    QStringList listed;
    for (int i = 0; i < frame.ColumnList()->count(); ++i)
        listed.append(frame.ColumnList()->item(i)->text());
    // The comparison covers the order too: the list follows the column order of the setting.
    EXPECT_EQ(listed, offered);

    QMap<QString, bool> before;
    for (int i = 0; i < setting.ColumnCount(); ++i)
        before.insert(setting.Columns(i)->ColumnName, setting.Columns(i)->Visible);
    for (int i = 0; i < frame.ColumnList()->count(); ++i)
        frame.ColumnList()->item(i)->setCheckState(Qt::Checked);
    // Switching to the table brings the left-out columns into the list as well, so the count is
    // the sum of both groups when Apply runs.
    frame.SetGridViewType(gvtTable);
    EXPECT_EQ(frame.ColumnList()->count(), offered.size() + left.size());
    frame.Apply();
    for (int i = 0; i < setting.ColumnCount(); ++i) {
        const TGridColumnInfo* column = setting.Columns(i);
        if (left.contains(customizer.GetColumnCaption(column->ColumnName))) {
            // Offered columns were ticked above and may have changed, so they are not compared.
            EXPECT_EQ(column->Visible, before.value(column->ColumnName)) << column->ColumnName.toStdString();
        }
    }
}

TEST_F(ShowFieldsTest, AColumnMovesWithinItsBandOnly)
{
    TGridViewSetting setting {QString(), QString()};
    for (const char* name : {"General|Title", "General|Brief", "Dates|Created", "Dates|Changed"})
        setting.AddColumn(QString::fromLatin1(name), 80, true, false);
    TBandedCustomizer customizer;
    TCustomizeGridColumnsFrame frame(nullptr, setting, customizer, gvtTable);
    QListWidget* columns = frame.ColumnList();
    // Row 1 closes the "General" band and row 2 opens "Dates", so the column can go up but not
    // down.
    columns->setCurrentRow(1);
    EXPECT_TRUE(frame.CanMoveUp());
    EXPECT_FALSE(frame.CanMoveDown());
    // A move that CanMoveDown refuses must leave the rows as they are.
    frame.MoveDown();
    EXPECT_EQ(columns->item(1)->text(), QStringLiteral("General|Brief"));

    frame.MoveUp();
    // The current row follows the moved column from 1 to 0, so repeated moves act on the same
    // column.
    EXPECT_EQ(columns->currentRow(), 0);
    columns->setCurrentRow(2);
    EXPECT_FALSE(frame.CanMoveUp());
    // Swaps rows 2 and 3, which puts "Changed" before "Created".
    frame.MoveDown();
    frame.Apply();
    QStringList order;
    for (int i = 0; i < setting.ColumnCount(); ++i)
        order.append(setting.Columns(i)->ColumnName);
    EXPECT_EQ(order,
        (QStringList {QStringLiteral("General|Brief"), QStringLiteral("General|Title"),
            QStringLiteral("Dates|Changed"), QStringLiteral("Dates|Created")}));
}

} // namespace
} // namespace morvallin::test
