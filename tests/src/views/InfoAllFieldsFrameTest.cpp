/*
 * Checks the pane that lists all fields of a record in a vertical grid, using notes saved in a
 * test file. The tests give a frame a record and a field range, then ask the grid which rows and
 * categories it shows. Others cover what the pane takes from shared state: the interface scheme in
 * the options, and the row header width that the file keeps for each record type. Both outlive a
 * frame, so these tests create several frames in turn and compare them.
 */
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "NoteFieldsFrame.h"
#include "Options.h"
#include "RecordWindowsFixture.h"
#include "Screenshot.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "qrUtils.h"

#include <QComboBox>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::RecordWindowsFixture;
using morvallin::test::TNoteFieldsFrame;

class InfoAllFieldsFrameTest : public RecordWindowsFixture
{
protected:
    // Row names come from the frame's own mapping, so the tests name only database fields and do
    // not depend on how rows are named.
    static QString Row(const char* fieldName)
    {
        return TInfoAllFieldsFrame::RowName(QLatin1String(fieldName));
    }
};

TEST_F(InfoAllFieldsFrameTest, RangesShowRowsAndTheirCategoriesByValue)
{
    // A note with an empty content brief and attachments: its content category has no filled field.
    const struct {
        // Priority 2 is left out of both the Filled and the Empty range, while 0 and 4 count as
        // filled. A category shows only if a row in it does: with Filled the empty brief hides
        // catContent, and with Empty the filled dates hide catDates.
        TInfoFieldRange range;
        int priority;
        bool titleShown, priorityShown, briefShown;
        bool generalCategoryShown, contentCategoryShown, datesCategoryShown;
    } cases[] = {
        {TInfoFieldRange::All, 2, true, true, true, true, true, true},
        {TInfoFieldRange::Filled, 2, true, false, false, true, false, true},
        {TInfoFieldRange::Filled, 4, true, true, false, true, false, true},
        {TInfoFieldRange::Filled, 0, true, true, false, true, false, true},
        {TInfoFieldRange::Empty, 2, false, false, true, false, true, false},
        {TInfoFieldRange::Empty, 4, false, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "range " << static_cast<int>(c.range) << " priority " << c.priority);
        // Each case saves a note of its own and uses a new frame, so no range or row state carries
        // over from the case before.
        TDomainPtr<TNote> note = LoadNote(NewNote(QStringLiteral("Shopping"), QString(), c.priority));
        TNoteFieldsFrame frame;
        frame.SetRecord(note.get());
        frame.SetFieldRange(c.range);
        TVerticalGrid& grid = *frame.grdAllFields;
        EXPECT_EQ(grid.IsRowVisible(Row("C_Title")), c.titleShown);
        EXPECT_EQ(grid.IsRowVisible(Row("C_Priority")), c.priorityShown);
        EXPECT_EQ(grid.IsRowVisible(Row("C_ContentBrief")), c.briefShown);
        EXPECT_EQ(grid.IsCategoryVisible(QStringLiteral("catContent")), c.contentCategoryShown);
        EXPECT_EQ(grid.IsCategoryVisible(QStringLiteral("catDates")), c.datesCategoryShown);
        EXPECT_EQ(grid.IsCategoryVisible(QStringLiteral("catGeneral")), c.generalCategoryShown);
    }
}

TEST_F(InfoAllFieldsFrameTest, RowsFollowTheNextRecordOnlyWhenUpdated)
{
    TDomainPtr<TNote> empty = LoadNote(NewNote(QStringLiteral("Empty")));
    TDomainPtr<TNote> filled = LoadNote(NewNote(QStringLiteral("Filled"), QStringLiteral("milk, bread")));
    TNoteFieldsFrame frame;
    frame.SetRecord(empty.get());
    frame.SetFieldRange(TInfoFieldRange::Filled);
    EXPECT_FALSE(frame.grdAllFields->IsCategoryVisible(QStringLiteral("catContent")));
    frame.SetRecord(filled.get());
    // The range set for the first note still applies. UpdateRows works out the rows again for the
    // second one, whose content gives it a brief and so brings catContent back. Its attachments
    // are still empty and stay hidden.
    frame.UpdateRows();
    EXPECT_TRUE(frame.grdAllFields->IsRowVisible(Row("C_ContentBrief")));
    EXPECT_FALSE(frame.grdAllFields->IsRowVisible(Row("C_Attachments")));
    EXPECT_TRUE(frame.grdAllFields->IsCategoryVisible(QStringLiteral("catContent")));
}

TEST_F(InfoAllFieldsFrameTest, NativeStyleUnlessAnXPSchemeAtCreationAndOnTheSchemeMessage)
{
    // Schemes 0 and 3 stand for the non-native side and 4 and 7 for the native side.
    const struct {
        int scheme;
        bool native;
    } cases[] = {{0, false}, {3, false}, {4, true}, {7, true}};
    TOptions& options = *TOptions::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        options.SetInterfaceScheme(c.scheme);
        TNoteFieldsFrame created;
        EXPECT_EQ(created.grdAllFields->NativeStyle(), c.native);

        // The second frame starts under a scheme of the opposite kind. For scheme 7, which is
        // native, it is made under 0, so only the message can turn its style to native.
        options.SetInterfaceScheme(c.native ? 0 : 4);
        TNoteFieldsFrame shown;
        options.SetInterfaceScheme(c.scheme);
        QEvent schemeChanged(InterfaceSchemeChangedEvent);
        // sendEvent delivers the event before it returns, so the style can be read on the next
        // line.
        QCoreApplication::sendEvent(&shown, &schemeChanged);
        EXPECT_EQ(shown.grdAllFields->NativeStyle(), c.native);
    }
    // The options object is shared, so the default scheme is put back for whatever runs next.
    options.SetInterfaceScheme(TOptions::DefaultInterfaceScheme);
}

TEST_F(InfoAllFieldsFrameTest, FieldRangeItemsCarryTheirNumbers)
{
    TNoteFieldsFrame frame;
    QComboBox items;
    // An item left from before shows that filling empties the box first: the count must be 3, not
    // 4.
    items.addItem(QStringLiteral("stale"));
    frame.FillFieldRangeItems(items);
    ASSERT_EQ(items.count(), 3);
    EXPECT_EQ(items.itemText(0), QStringLiteral("All Fields"));
    EXPECT_EQ(items.itemText(1), QStringLiteral("Filled Fields"));
    EXPECT_EQ(items.itemText(2), QStringLiteral("Empty Fields"));
    // The data equals the position, so the range can be read from the item itself and not from its
    // translated text.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items.itemData(i).toInt(), i);
}

// A pane wide enough that its half never limits the captions' width.
static void ShowWide(QWidget& frame)
{
    frame.resize(1000, 600);
    frame.show();
    // Lets the events that follow showing the pane run, so that the header width is settled before
    // a test reads it.
    QCoreApplication::processEvents();
}

TEST_F(InfoAllFieldsFrameTest, RowHeaderWidthIsKeptPerTypeAndTooSmallOnesAreIgnored)
{
    TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    // Declared outside the block because the later frames are compared with this width after the
    // first frame is gone.
    int designed = 0;
    {
        // Never set: the option's value is below the grid's minimum, so the designed width stays.
        TNoteFieldsFrame first;
        ShowWide(first);
        designed = first.grdAllFields->RowHeaderWidth();
        EXPECT_GE(designed, first.grdAllFields->MinimumRowHeaderWidth());
        first.grdAllFields->SetRowHeaderWidth(designed + 60);
    }
    // The width is kept under the record type's name and read only after the first frame is
    // destroyed. The next frame must start with it, 60 more than the designed width.
    EXPECT_EQ(options.GetViewVerticalGridRowHeaderWidth(QStringLiteral("TNote")), designed + 60);
    TNoteFieldsFrame next;
    ShowWide(next);
    EXPECT_EQ(next.grdAllFields->RowHeaderWidth(), designed + 60);

    // A width of 1 is below the grid's minimum, so the next frame falls back to the designed width
    // and not to the 60 wider one used before.
    options.SetViewVerticalGridRowHeaderWidth(QStringLiteral("TNote"), 1);
    TNoteFieldsFrame narrow;
    ShowWide(narrow);
    EXPECT_EQ(narrow.grdAllFields->RowHeaderWidth(), designed);
}

TEST_F(InfoAllFieldsFrameTest, PaneOverARecordLooksRight)
{
    TDomainPtr<TNote> note
        = LoadNote(NewNote(QStringLiteral("Holiday packing list"), QStringLiteral("passport, tickets"), 4));
    TNoteFieldsFrame frame;
    frame.resize(360, 260);
    frame.SetRecord(note.get());
    frame.show();
    EXPECT_TRUE(morvallin::test::SavedScreenshot(frame, QStringLiteral("editorbase/all-fields-pane.png")));
    // Column 1 of a row holds the value, column 0 its caption. Priority 4 must appear as text, not
    // as a number.
    EXPECT_EQ(frame.grdAllFields->Model()->data(
                  frame.grdAllFields->Model()->IndexOfRow(Row("C_Priority")).siblingAtColumn(1)),
        QStringLiteral("Highest"));
}

} // namespace
