/*
 * Checks how a grid's selected rows and its sorting are answered as record IDs, keys and data set
 * fields. The fixture lists four notes through a live data set, a data source and a visible grid;
 * the tests click rows and then question an extender built on the grid and the data set. The data
 * set has one cursor, which belongs on the focused row, so it must be there again after the
 * selected records have been read.
 */
#include "lists/GridTableViewExtender.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "GridTableView.h"
#include "KoDataGatewayBase.h"
#include "RecordFile.h"
#include "qrDataCheckIntf.h"
#include "qrLiveDomainDataSet.h"

#include <QTest>

namespace morvallin::test
{
namespace
{

// Runs checks without showing anything.
class TQuietCheckRunner : public IDataCheckRunner
{
public:
    // An exception from the check passes through to the caller, so the answer is true whenever
    // there is one.
    bool Check(const std::function<void()>& check) override
    {
        check();
        return true;
    }
    bool TryCheck(const std::function<void()>& check, QString&) override { return Check(check); }
    void CommitActiveControlEdit() override { }
};

// Four notes listed by ID in a grid of ID and title columns.
class GridTableViewExtenderTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        RecordFileTest::SetUp();
        // The titles are not in alphabetical order, so rows listed by ID cannot be mistaken for
        // rows listed by title.
        for (const char* title : {"Dora", "Carl", "Anna", "Bert"})
            ids_ << NewNote(QString::fromLatin1(title));
        // The condition holds for every record, and ordering by C_ID makes row n show the note
        // with ids_[n], which the tests rely on.
        list_ = std::make_unique<TLiveDomainDataSet>(
            TKoDataGateway::OpenWhere(QStringLiteral("T_Note"), QStringLiteral("1=1"), TQueryKind::Editable,
                QStringLiteral("*"), QStringLiteral("C_ID")),
            TTestNote::ClassType(), std::make_shared<TQuietCheckRunner>());
        source_.SetDataSet(&list_->DataSet());
        TGridColumn id;
        id.Name = QStringLiteral("gridC_ID");
        id.FieldName = QStringLiteral("C_ID");
        TGridColumn title;
        title.Name = QStringLiteral("gridC_Title");
        title.FieldName = QStringLiteral("C_Title");
        title.Caption = QStringLiteral("Title");
        grid_.SetColumns({id, title});
        grid_.SetDataSource(&source_);
        grid_.resize(400, 200);
        grid_.show();
        // The clicks are aimed at the rectangles of rows, so the grid has to be on the screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
    }

    void TearDown() override
    {
        // The grid lets go of its source before the data set is destroyed, and the data set goes
        // before the base class tears down the rest.
        grid_.SetDataSource(nullptr);
        list_.reset();
        RecordFileTest::TearDown();
    }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        TGridTableView* table = grid_.TableView();
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the table. Column 1 is the title.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
            table->visualRect(grid_.Model()->index(row, 1)).center());
    }

    QList<int> ids_;
    std::unique_ptr<TLiveDomainDataSet> list_;
    TDataSource source_;
    TDataGrid grid_;
};

TEST_F(GridTableViewExtenderTest, WithoutADataSetThereIsNoSelectionToAnswer)
{
    // A row is selected in the grid, yet without a data set the extender must answer as if none
    // were.
    ClickRow(1);
    const TqrCxGridTableViewExtender extender(grid_, nullptr);
    EXPECT_EQ(extender.GetCurrentObject(), nullptr);
    EXPECT_FALSE(extender.HasSelection());
    EXPECT_FALSE(extender.IsSingleSelection());
    EXPECT_TRUE(extender.GetSelectedIDs().isEmpty());
    EXPECT_TRUE(extender.GetSelectedKeys().isEmpty());
}

TEST_F(GridTableViewExtenderTest, SelectedRowsAnswerTheirRecordsAndTheCursorStaysPut)
{
    TqrCxGridTableViewExtender extender(grid_, list_.get());
    ClickRow(1);
    EXPECT_TRUE(extender.IsSingleSelection());
    EXPECT_EQ(extender.GetSelectedIDs(), QList<int> {ids_[1]});
    EXPECT_EQ(extender.GetCurrentObject()->GetID(), ids_[1]);

    ClickRow(3, Qt::ControlModifier);
    ClickRow(0, Qt::ControlModifier);
    EXPECT_TRUE(extender.HasSelection());
    EXPECT_FALSE(extender.IsSingleSelection());
    // The IDs come in row order, not in the order of the clicks, which was 1, 3, 0.
    EXPECT_EQ(extender.GetSelectedIDs(), (QList<int> {ids_[0], ids_[1], ids_[3]}));
    EXPECT_EQ(extender.GetSelectedKeys().size(), 3);
    EXPECT_EQ(list_->Current().GetID(), ids_[0]) << "back on the focused row";

    // Row 0 was clicked last and has the focus, so it alone stays selected.
    extender.SelectFocused();
    EXPECT_TRUE(extender.IsSingleSelection());
    EXPECT_EQ(extender.GetSelectedIDs(), QList<int> {ids_[0]});
}

TEST_F(GridTableViewExtenderTest, ASingleSelectedRowBesideTheFocusedOneAnswersItsOwnRecord)
{
    const TqrCxGridTableViewExtender extender(grid_, list_.get());
    ClickRow(1);
    // Ctrl+Down moves the focus on and leaves the selection.
    QTest::keyClick(grid_.TableView(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(grid_.SelectedRows(), std::vector<int> {1});
    // One row is selected, but the focus is on row 2, so this does not count as a single
    // selection.
    EXPECT_FALSE(extender.IsSingleSelection());
    EXPECT_EQ(extender.GetSelectedIDs(), QList<int> {ids_[1]});
    EXPECT_EQ(list_->Current().GetID(), ids_[2]);
}

TEST_F(GridTableViewExtenderTest, SortingIsAnsweredAsTheSortInformationOfTheFields)
{
    const TqrCxGridTableViewExtender extender(grid_, list_.get());
    grid_.SetSortFields({{QStringLiteral("C_Title"), TGridSortOrder::Descending}});
    TDataSetSortInfo sortInfo;
    // An earlier field that must be gone afterwards: the answer replaces the sort information
    // instead of adding to it.
    sortInfo.AddField(QStringLiteral("C_Old"), sdAscending);
    extender.GetSortInfo(sortInfo);
    ASSERT_EQ(sortInfo.Count(), 1);
    EXPECT_EQ(sortInfo.GetFieldName(0), QStringLiteral("C_Title"));
    EXPECT_EQ(sortInfo.GetSortDirection(0), sdDescending);
    // The field is found although the case differs, and the answer is the column's position,
    // counted from 0.
    EXPECT_EQ(extender.FindItemByFieldName(QStringLiteral("c_title"), true), 1);
}

} // namespace
} // namespace morvallin::test
