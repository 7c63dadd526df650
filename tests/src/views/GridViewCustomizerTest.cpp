/*
 * Checks that a grid's layout can be read into a stored view setting and applied to another grid,
 * and what is kept, dropped or ignored when the two do not match. Tests read a grid to XML through
 * the customizer, often edit the setting loaded from that text, and apply it to a second grid.
 * Setting and grid are matched by column name. All tests but the one for band order run twice,
 * with and without bands.
 */
#include "lists/GridViewCustomizer.h"

#include "DataGrid.h"
#include "DataSource.h"
#include "GridCardView.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "WidgetTestRows.h"
#include "lists/GridUtils.h"
#include "records/GridViewSetting.h"

#include <gtest/gtest.h>

namespace
{

const QStringList kBands {QStringLiteral("Person"), QStringLiteral("Place")};

// People columns named after the table view "grid" (so "gridName" has the suffix "Name").
class GridViewCustomizerTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        LoadPeople(dataSet, People());
        source.SetDataSet(&dataSet);
        for (TDataGrid* each : {&grid, &other})
            Design(*each, PeopleColumns());
    }

    void Design(TDataGrid& target, const TGridColumns& columns)
    {
        // Both grids get the same view name, so the column names stored from one are found in the
        // other. Tests call this again to replace a design after SetUp.
        target.TableView()->setObjectName(QStringLiteral("grid"));
        target.SetColumns(columns, Banded() ? kBands : QStringList());
        target.SetDataSource(&source);
    }

    bool Banded() const { return GetParam(); }

    // The text serves both as input for a new setting and as a fingerprint: two grids with equal
    // text have the same layout as far as a setting records it.
    QString ReadXml(TDataGrid& from)
    {
        TGridViewSetting setting {QString(), QString()};
        TcxGridViewCustomizer(from).ReadSetting(setting);
        return setting.SaveToXml();
    }

    TDataSet dataSet;
    TDataSource source;
    TDataGrid grid;
    TDataGrid other;
};

INSTANTIATE_TEST_SUITE_P(Views, GridViewCustomizerTest, testing::Bool(),
    [](const auto& info) { return info.param ? "Banded" : "Plain"; });

TEST_P(GridViewCustomizerTest, ReadingThenApplyingALayoutGivesTheSameLayout)
{
    grid.SetColumnWidth(1, 150);
    grid.SetColumnVisible(0, false);
    // Both columns lie in the Place band, so the move to place 2 gives 0, 1, 3, 2 with bands as
    // well as without.
    grid.MoveColumn(3, 2);
    grid.SetSortFields({{QStringLiteral("C_City"), TGridSortOrder::Descending}});
    grid.CardView()->SetCardWidth(260);
    grid.CardView()->SetLayoutVertical(true);
    const QString stored = ReadXml(grid);

    TGridViewSetting setting {QString(), stored};
    TcxGridViewCustomizer(other).ApplySetting(setting);

    EXPECT_EQ(ReadXml(other), stored);
    EXPECT_EQ(other.ColumnWidth(1), 150);
    EXPECT_EQ(other.ColumnsInDisplayOrder(), (std::vector<int> {0, 1, 3, 2}));
    EXPECT_EQ(other.CardView()->CardWidth(), 260);
    EXPECT_TRUE(other.CardView()->LayoutVertical());
}

// A fixture of its own lets the band test run with bands alone, since GridViewCustomizerTest is
// instantiated for both values.
class BandedGridViewCustomizerTest : public GridViewCustomizerTest
{
};

INSTANTIATE_TEST_SUITE_P(Views, BandedGridViewCustomizerTest, testing::Values(true));

TEST_P(BandedGridViewCustomizerTest, BandsKeepTheirOrderThroughReadAndApply)
{
    // The Place band in front: its columns go first, each keeping its band.
    grid.MoveColumn(2, 0);
    grid.MoveColumn(3, 1);
    ASSERT_EQ(grid.ColumnsInDisplayOrder(), (std::vector<int> {2, 3, 0, 1}));
    TGridViewSetting setting {QString(), ReadXml(grid)};

    TcxGridViewCustomizer(other).ApplySetting(setting);

    EXPECT_EQ(other.ColumnsInDisplayOrder(), (std::vector<int> {2, 3, 0, 1}));
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(other.ColumnBand(column), column < 2 ? 0 : 1) << "column " << column;
    EXPECT_EQ(TqrCxGridUtils::ItemDisplayName(other, 2, true), QStringLiteral("Place | City"));
}

TEST_P(GridViewCustomizerTest, ASettingForOtherColumnsLeavesTheTableAsDesignedButSetsTheCards)
{
    // With -1 the setting lacks gridDone, with 1 it has a fifth column the grid does not know;
    // either way the grid takes over neither column settings nor sorting.
    for (int extra : {-1, 1}) {
        SCOPED_TRACE(extra);
        TGridViewSetting setting {QString(), ReadXml(grid)};
        if (extra < 0) {
            setting.Clear();
            for (const char* name : {"gridID", "gridName", "gridCity"})
                setting.AddColumn(QString::fromLatin1(name), 300, true, false);
        } else {
            setting.AddColumn(QStringLiteral("gridGone"), 80, true, false);
        }
        for (int i = 0; i < setting.ColumnCount(); ++i)
            setting.Columns(i)->Visible = false;
        setting.SortInfo()->AddField(QStringLiteral("C_Name"), sdDescending);
        // This gives 179 in the first round and 181 in the second, so the second check cannot pass
        // on the width left by the first.
        setting.SetCardWidth(180 + extra);
        setting.SetCardLayoutDirection(cldVertical);

        TcxGridViewCustomizer(other).ApplySetting(setting);

        EXPECT_TRUE(other.ColumnVisible(1));
        EXPECT_EQ(other.ColumnWidth(1), 100);
        EXPECT_TRUE(other.SortFields().empty());
        EXPECT_EQ(other.CardView()->CardWidth(), 180 + extra);
        EXPECT_TRUE(other.CardView()->LayoutVertical());
    }
}

TEST_P(GridViewCustomizerTest, TheCaptionRowStaysTheCardsTitleWhateverTheSettingSays)
{
    TGridViewSetting setting {QString(), ReadXml(grid)};
    setting.Columns(1)->Visible = false; // gridName, the caption row
    setting.MoveColumn(QStringLiteral("gridName"), 3);

    TcxGridViewCustomizer(other).ApplySetting(setting);

    EXPECT_FALSE(other.ColumnVisible(1));
    EXPECT_EQ(other.CardView()->CaptionColumn(), 1);
    // Name is hidden in the table but still heads the card, so it is missing from the card's rows,
    // which are the other three columns.
    EXPECT_EQ(other.CardView()->CardColumns(), (std::vector<int> {0, 2, 3}));
}

TEST_P(GridViewCustomizerTest, SortingByAFieldWhoseColumnNoLongerSortsIsDropped)
{
    TGridViewSetting setting {QString(), ReadXml(grid)};
    setting.SortInfo()->AddField(QStringLiteral("C_City"), sdAscending);
    setting.SortInfo()->AddField(QStringLiteral("C_Name"), sdDescending);
    TGridColumns columns = PeopleColumns();
    // City comes first in the stored sorting but can no longer be sorted, so it is left out and
    // Name, the next field, stays in force.
    columns[2].Sortable = false;
    Design(other, columns);

    TcxGridViewCustomizer customizer(other);
    customizer.ApplySetting(setting);

    EXPECT_EQ(other.SortFields(),
        (std::vector<TGridSortField> {{QStringLiteral("C_Name"), TGridSortOrder::Descending}}));
    EXPECT_FALSE(customizer.IsColumnSortable(QStringLiteral("gridCity")));
    EXPECT_TRUE(customizer.IsColumnSortable(QStringLiteral("GRIDNAME")));
    EXPECT_FALSE(customizer.IsColumnSortable(QStringLiteral("gridGone")));
}

TEST_P(GridViewCustomizerTest, ColumnsFixedInTheSettingTakeNeitherVisibilityNorWidthFromIt)
{
    TGridColumns columns = PeopleColumns();
    columns[0].Hidden = true; // the ID column, hidden from customising
    Design(grid, columns);
    Design(other, columns);
    TGridViewSetting setting {QString(), ReadXml(grid)};
    ASSERT_TRUE(setting.Columns(0)->Fixed);
    setting.Columns(0)->Visible = false;
    setting.Columns(0)->Width = 5;
    // Name was fixed when the setting was stored; the design no longer hides it.
    setting.Columns(1)->Fixed = true;
    // The setting now orders City, ID, Name, Done. Moving City to the front of the grid gives 2,
    // 0, 1, 3, and Name, second among the fixed columns, then goes to place 1, which pushes ID to
    // third.
    setting.MoveColumn(QStringLiteral("gridCity"), 0);

    TcxGridViewCustomizer(other).ApplySetting(setting);

    // City takes its place; of the fixed columns, Name goes to its place among them (the second)
    // while the hidden ID column is not moved.
    EXPECT_EQ(other.ColumnsInDisplayOrder(), (std::vector<int> {2, 1, 0, 3}));
    EXPECT_TRUE(other.ColumnVisible(0));
    EXPECT_EQ(other.ColumnWidth(0), 40);
}

TEST_P(GridViewCustomizerTest, ColumnsAreDescribedByNameAndCompareByTheirPlaces)
{
    TGridColumns columns = PeopleColumns();
    columns[0].Caption.clear();
    columns[0].AlternateCaption = QStringLiteral("Key");
    Design(grid, columns);
    grid.MoveColumn(1, 0);
    TcxGridViewCustomizer customizer(grid);

    // An empty caption falls back to the alternate one, with the band in front when there are
    // bands.
    EXPECT_EQ(customizer.GetColumnCaption(QStringLiteral("gridID")),
        Banded() ? QStringLiteral("Person | Key") : QStringLiteral("Key"));
    EXPECT_EQ(customizer.GetColumnCaption(QStringLiteral("gridGone")), QString());
    EXPECT_EQ(customizer.GetColumnFieldName(QStringLiteral("gridCity")), QStringLiteral("C_City"));
    // The grid now shows Name, ID, City, Done, so Name compares as less than ID; a comparison with
    // an unknown column gives 0.
    EXPECT_LT(customizer.CompareColumns(QStringLiteral("gridName"), QStringLiteral("gridID")), 0);
    EXPECT_GT(customizer.CompareColumns(QStringLiteral("gridDone"), QStringLiteral("gridCity")), 0);
    EXPECT_EQ(customizer.CompareColumns(QStringLiteral("gridGone"), QStringLiteral("gridID")), 0);
}

} // namespace
