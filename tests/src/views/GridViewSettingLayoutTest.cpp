/*
 * Checks that TGridViewSettingLayout lets the grid customizer write a layout into a view setting
 * and read it back. One grid is changed and stored, the setting goes through its text form, and
 * the result is applied to a second grid of the same design. A separate test covers sort entries
 * without a direction.
 */
#include "lists/GridViewSettingLayout.h"

#include "DataGrid.h"
#include "DataSource.h"
#include "GridCardView.h"
#include "GridCustomizer.h"
#include "WidgetTestRows.h"
#include "records/GridViewSetting.h"

#include <gtest/gtest.h>

namespace
{

const TGridSortField byNameDescending {QStringLiteral("C_Name"), TGridSortOrder::Descending};
const TGridSortField byCity {QStringLiteral("C_City"), TGridSortOrder::Ascending};

class GridViewSettingLayout : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadPeople(dataSet, People());
        source.SetDataSet(&dataSet);
        // Inside the braces grid still means the member; the loop variable of that name hides it
        // only in the body.
        for (TDataGrid* grid : {&grid, &other}) {
            grid->SetColumns(PeopleColumns(), {QStringLiteral("Person"), QStringLiteral("Place")});
            grid->SetDataSource(&source);
        }
    }

    // The grid's layout as a view setting stores it, read back from its text.
    std::unique_ptr<TGridViewSetting> StoredThroughText(TDataGrid& from)
    {
        TGridViewSetting written(QStringLiteral("gridName"), QString());
        // The layout works on the setting it is given, so what ReadLayout stores through it ends
        // up in written. The returned setting is built from the text alone, and anything the text
        // did not carry would be lost there.
        TGridViewSettingLayout layout(written);
        TGridCustomizer::ReadLayout(from, layout);
        return std::make_unique<TGridViewSetting>(QStringLiteral("gridName"), written.SaveToXml());
    }

    TDataSet dataSet;
    TDataSource source;
    TDataGrid grid;
    TDataGrid other;
};

TEST_F(GridViewSettingLayout, AGridLayoutSurvivesTheSettingsText)
{
    grid.SetColumnWidth(1, 150);
    grid.SetColumnVisible(0, false);
    grid.MoveColumn(3, 2); // Done before City, both in the second band
    grid.SetSortFields({byNameDescending, byCity});
    grid.CardView()->SetCardWidth(260);
    grid.CardView()->SetLayoutVertical(true);

    const std::unique_ptr<TGridViewSetting> stored = StoredThroughText(grid);
    // The hidden ID column is stored too, so four columns come back, not three.
    ASSERT_EQ(stored->Count(), 4);
    EXPECT_EQ(stored->Item(1)->ColumnName, QStringLiteral("gridName"));
    EXPECT_EQ(stored->Item(1)->Width, 150);
    EXPECT_FALSE(stored->Item(0)->Visible);
    EXPECT_EQ(stored->CardLayoutDirection(), cldVertical);
    ASSERT_EQ(stored->SortInfo()->Count(), 2);
    EXPECT_EQ(stored->SortInfo()->GetSortDirection(0), sdDescending);

    TGridViewSettingLayout layout(*stored);
    TGridCustomizer::ApplyLayout(other, layout);
    EXPECT_EQ(other.ColumnsInDisplayOrder(), (std::vector<int> {0, 1, 3, 2}));
    EXPECT_EQ(other.ColumnWidth(1), 150);
    EXPECT_FALSE(other.ColumnVisible(0));
    EXPECT_TRUE(other.ColumnVisible(2));
    EXPECT_EQ(other.SortFields(), (std::vector<TGridSortField> {byNameDescending, byCity}));
    EXPECT_EQ(other.CardView()->CardWidth(), 260);
    EXPECT_TRUE(other.CardView()->LayoutVertical());
}

TEST_F(GridViewSettingLayout, SortItemsWithoutADirectionSortNothing)
{
    TGridViewSetting setting(QStringLiteral("gridName"), QString());
    setting.SortInfo()->AddField(QStringLiteral("C_ID"), sdNone);
    setting.SortInfo()->AddField(QStringLiteral("C_City"), sdAscending);
    const TGridViewSettingLayout layout(setting);
    // The C_ID entry with sdNone is skipped and the entry after it still counts, leaving City
    // ascending.
    EXPECT_EQ(layout.SortFields(), (std::vector<TGridSortField> {byCity}));
    EXPECT_FALSE(layout.CardLayoutVertical());
}

} // namespace
