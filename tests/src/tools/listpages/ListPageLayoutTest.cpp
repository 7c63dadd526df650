/*
 * Drives the main window to check how a list page orders its rows and divides its details pane.
 * The first test sorts the notes by a header click and then saves a new note without going through
 * the page; the second moves the divider beside the contact details and measures the header
 * column. Both get the page from the fixture and call Settle after a change, so that the page has
 * handled it before the check.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridTableView.h"
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "VerticalGrid.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainFrm.h"
#include "records/InfoClass.h"
#include "secrets/Note.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTest>

namespace morvallin::test
{
namespace
{

class ListPageLayoutTest : public ListPagesFixture
{
};

TEST_F(ListPageLayoutTest, ANewRecordTakesItsSortedPlace)
{
    ShowPanel("pnlNote");
    QHeaderView& header = *Page().Grid()->TableView()->horizontalHeader();
    const QString titleField = Page().InfoClass().GetTitleFieldName();
    const int column = Page().Grid()->Model()->ColumnByFieldName(titleField);
    ASSERT_GE(column, 0);
    // The click lands in the middle of the section, since a press near its edge would start a
    // resize instead of a sort.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
        QPoint(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2));
    Settle();
    QStringList sorted = ShownTitles();
    sorted.sort(Qt::CaseInsensitive);
    ASSERT_EQ(ShownTitles(), sorted) << "sorted by the title";

    auto note = TDomainObject::Create<TNote>(NullInteger);
    note->FieldByName(titleField).SetAsString(QStringLiteral("Aardvark facts"));
    note->Save();
    Settle();
    sorted.append(QStringLiteral("Aardvark facts"));
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(ShownTitles(), sorted);
}

TEST_F(ListPageLayoutTest, TheDetailsPaneGivesTheValuesRoomAtAnyWidth)
{
    ShowPanel("pnlContact");
    auto* details = Page().findChild<TVerticalGrid*>(QStringLiteral("grdAllFields"));
    ASSERT_NE(details, nullptr);
    auto* panes = Page().findChild<QSplitter*>(QStringLiteral("spltrDetails"));
    ASSERT_NE(panes, nullptr);
    const int total = panes->sizes().at(0) + panes->sizes().at(1);
    for (const int width : {160, 260, 420}) {
        SCOPED_TRACE(width);
        // The details pane may stand on either side of the divider, so the width goes to whichever
        // index holds it.
        const bool detailsFirst = panes->widget(0)->objectName() == QLatin1String("pnlDetails");
        panes->setSizes(detailsFirst ? QList<int> {width, total - width} : QList<int> {total - width, width});
        Settle();
        ASSERT_TRUE(details->isVisible());
        EXPECT_LE(details->RowHeaderWidth(),
            std::max(details->viewport()->width() / 2, details->MinimumRowHeaderWidth()));
        // In a viewport 300 wide the headers may take 150 at most, which leaves the values the
        // other 150.
        EXPECT_GE(details->viewport()->width() - details->RowHeaderWidth(), details->viewport()->width() / 2);
    }
    EXPECT_TRUE(SavedScreenshot(*window_, QStringLiteral("list-pages/contact-details.png")));
}

} // namespace
} // namespace morvallin::test
