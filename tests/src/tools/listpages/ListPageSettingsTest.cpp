#include "ListPagesFixture.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainFrm.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>

#include <functional>

namespace morvallin::test
{
namespace
{

class ListPageSettingsTest : public ListPagesFixture
{
protected:
    // Ends the window as the program does at exit and starts it again, which opens the same file.
    void Restart()
    {
        CloseWindow();
        Start();
        window_->resize(1100, 760);
        Settle();
    }

    // Makes the task of that subject the focused one, as a click on its row does.
    void FocusTask(const QString& subject)
    {
        TTreeList& tree = *Page().GetTreeList();
        const int column = SubjectColumn();
        ASSERT_GE(column, 0);
        QModelIndex cell;
        const std::function<void(const QModelIndex&)> search = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree.Model()->rowCount(parent) && !cell.isValid(); ++row) {
                const QModelIndex node = tree.Model()->index(row, 0, parent);
                if (node.siblingAtColumn(column).data().toString() == subject)
                    cell = node.siblingAtColumn(column);
                search(node);
            }
        };
        search({});
        ASSERT_TRUE(cell.isValid()) << subject.toStdString();
        tree.scrollTo(cell);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(cell).center());
        Settle();
    }

    int SubjectColumn() const
    {
        const TGridColumns& columns = Page().GetTreeList()->Columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].FieldName == QLatin1String("C_Content"))
                return int(i);
        return -1;
    }

    QString FocusedTitle() const
    {
        const TInfoObject* current = Page().GetCurrentObject();
        return current ? current->FieldByName(Page().InfoClass().GetTitleFieldName()).AsString() : QString();
    }
};

TEST_F(ListPageSettingsTest, TheTaskTreeAndItsLayoutSurviveLeavingThePageAndARestart)
{
    ShowPanel("pnlTask");
    ASSERT_EQ(Page().GetGridViewType(), gvtTree) << "the tasks' first view";
    QHeaderView& header = *Page().GetTreeList()->header();
    const int column = SubjectColumn();
    ASSERT_GE(column, 0);
    const int width = header.sectionSize(column) + 37;
    header.resizeSection(column, width);
    FocusTask(QStringLiteral("Book the flights"));
    const struct {
        const char* how;
        std::function<void()> leaveAndReturn;
    } ways[] = {
        {"by another panel",
            [this] {
                ShowPanel("pnlContact");
                ShowPanel("pnlTask");
            }},
        {"by a restart",
            [this] {
                Restart();
                ShowPanel("pnlTask");
            }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        way.leaveAndReturn();
        ASSERT_EQ(Page().GetGridViewType(), gvtTree);
        EXPECT_EQ(Page().GetTreeList()->header()->sectionSize(column), width);
        EXPECT_EQ(FocusedTitle(), "Book the flights");
    }
}

TEST_F(ListPageSettingsTest, ADraggedDividerKeepsItsPlaceWhenTheNavigationBarIsResized)
{
    ShowPanel("pnlContact");
    auto* panes = Page().findChild<QSplitter*>(QStringLiteral("spltrList"));
    ASSERT_NE(panes, nullptr);
    ASSERT_EQ(panes->count(), 2);
    const int lowerBefore = panes->sizes().at(1);
    // The user drags the divider 120 pixels up.
    QWidget* handle = panes->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QMouseEvent drag(QEvent::MouseMove, QPointF(grip.x(), grip.y() - 120),
        handle->mapToGlobal(QPointF(grip.x(), grip.y() - 120)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drag);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(grip.x(), grip.y() - 120));
    Settle();
    const QList<int> dragged = panes->sizes();
    ASSERT_NEAR(dragged.at(1), lowerBefore + 120, 2);
    auto* navigation = window_->findChild<QSplitter*>(QStringLiteral("spltrNavbar"));
    ASSERT_NE(navigation, nullptr);
    const QList<int> bar = navigation->sizes();
    navigation->setSizes({bar.at(0) + 60, bar.at(1) - 60});
    Settle();
    EXPECT_NEAR(panes->sizes().at(1), dragged.at(1), 2);
    EXPECT_NEAR(panes->sizes().at(0), dragged.at(0), 2);
}

} // namespace
} // namespace morvallin::test
