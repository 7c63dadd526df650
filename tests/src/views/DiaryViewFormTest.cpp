/*
 * Runs the diary list page against entries saved in a test file. The first test follows an entry
 * from the file through the data set and the grid model into the pane below, which changes with
 * the clicked row. The second compares the field lists that the page offers for search, import and
 * export. In both, SetInfoTypeID comes before ShowAll.
 */
#include "ContentFieldLists.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "DiaryFile.h"
#include "GridTableView.h"
#include "controls/qrDBControls.h"
#include "diary/DiaryViewFrm.h"
#include "diary/EditDiaryFram.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace morvallin::test
{
namespace
{

class DiaryViewFormTest : public DiaryFileTest
{
};

TEST_F(DiaryViewFormTest, TheDiaryListShowsTheNewestDayFirstAndTheFocusedEntryBelow)
{
    // Saved out of date order, so that the expected order can come only from the dates and not
    // from the keys.
    SaveEntry(QStringLiteral("spring"), {2024, 3, 1}, QStringLiteral("Buds on the pear tree"),
        TDiaryIconKind::Happy);
    SaveEntry(QStringLiteral("winter"), {2023, 12, 24}, QStringLiteral("Snow at last"), TDiaryIconKind::Snow);
    SaveEntry(QStringLiteral("summer"), {2024, 6, 30}, QStringLiteral("Hot"), TDiaryIconKind::Fine);
    TDiaryViewForm page;
    page.resize(900, 600);
    page.show();
    QApplication::setActiveWindow(&page);
    page.SetInfoTypeID(diaryType_);
    page.ShowAll();

    EXPECT_EQ(RowTitles(*page.GetDataSet()), (QStringList {"summer", "spring", "winter"}));
    TDataSetModel& model = *page.Grid()->Model();
    const int brief = model.ColumnByFieldName(QStringLiteral("C_ContentBrief"));
    const int icon = model.ColumnByFieldName(QStringLiteral("C_IconKind"));
    EXPECT_EQ(model.index(1, brief).data().toString(), QStringLiteral("Buds on the pear tree"));
    // The icon cell has no text: the picture is in the decoration role and the name of the kind in
    // the tooltip.
    EXPECT_TRUE(model.index(1, icon).data().toString().isEmpty());
    EXPECT_FALSE(model.index(1, icon).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model.index(1, icon).data(Qt::ToolTipRole).toString(), QStringLiteral("Happy"));

    auto* body = qobject_cast<TEditDiaryFrame*>(page.CommentFrame());
    ASSERT_NE(body, nullptr);
    // The list shows the body without keyboard roads.
    EXPECT_EQ(body->lblTitle->text(), QStringLiteral("Title:"));
    TGridTableView& table = *page.Grid()->TableView();
    // Row 2 is "winter", the oldest day. The click needs a laid-out row to hit, which is why the
    // page was sized and shown first.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(model.index(2, brief)).center());
    EXPECT_EQ(body->edtTitle->text(), QStringLiteral("winter"));
    // 24 December 2023 is seven days before day 365, hence 358.
    EXPECT_TRUE(body->lblWeekNumDayNumInfo->text().endsWith(QStringLiteral("day 358 of the year")));
    EXPECT_EQ(body->cbIconKind->currentText(), QStringLiteral("Snowy"));
}

TEST_F(DiaryViewFormTest, SearchImportAndExportOfferTheDayTitleAndContent)
{
    TDiaryViewForm page;
    page.SetInfoTypeID(diaryType_);
    page.ShowAll();
    const TContentFieldLists lists = ContentFieldListsOf(page);
    // Day, title and brief are offered although the list edits none of them.
    EXPECT_EQ(lists.TextFinds,
        QStringList({"[Any]=C_Title", "Title=C_Title", "Content Brief=C_ContentBrief",
            "Diary Entry Content=C_ContentPlainText"}));
    EXPECT_EQ(lists.DateFinds,
        QStringList({"Date=C_Date", "Creation Time=C_CreationTime",
            "Last Modification Time=C_LastModificationTime"}));
    // The brief can be searched and exported but not imported; an import takes the content itself.
    EXPECT_EQ(lists.Imports, QStringList({"C_Date=Date", "C_Title=Title", "C_ContentPlainText=Content"}));
    // Three quarters of the brief's 420 pixels.
    EXPECT_EQ(lists.Exports,
        QStringList({"C_Date=Date@110", "C_Title=Title@0", "C_ContentBrief=Content Brief@420",
            "C_ContentPlainText=Content@315"}));
}

} // namespace
} // namespace morvallin::test
