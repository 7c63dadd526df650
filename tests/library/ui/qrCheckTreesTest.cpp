/*
 * Clicks on real, shown trees bound to a small data set to check how check boxes are found,
 * reported and switched off. A shared fixture fills the data set, connects it through a data
 * source and shows the tree; the tests then find rows by key and work out where a box lies. The
 * two trees differ in what a click does: TqrDBTreeList only reports it, while TqrCheckTree changes
 * the record.
 */
#include "DataSource.h"
#include "Screenshot.h"
#include "TreeListModel.h"
#include "WidgetTestRows.h"
#include "controls/qrCheckIndicatorDelegate.h"
#include "controls/qrCheckTree.h"
#include "controls/qrDBTreeList.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Without the first column, the remaining ones move up by one, which puts Done at index 2.
TGridColumns NameCityDone()
{
    TGridColumns columns = PeopleColumns();
    columns.erase(columns.begin());
    return columns;
}

// Holds the set-up for either tree class. Members are destroyed in reverse order, so the tree goes
// before the source and the data set it reads.
template <typename Tree> class CheckTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadPeople(dataSet, People());
        source.SetDataSet(&dataSet);
        tree.setObjectName(QStringLiteral("grid"));
        tree.SetColumns(NameCityDone());
        tree.SetTreeFields(QStringLiteral("C_ID"), QStringLiteral("C_Parent"), QStringLiteral("C_Order"));
        tree.SetDataSource(&source);
        tree.resize(420, 200);
        tree.show();
        // Child rows have a rectangle to click only while their parents are expanded.
        tree.expandAll();
        // Clicks and screenshots need a window that is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    QModelIndex Node(int key, int column = 0) { return tree.Model()->IndexOfKey(key, column); }

    // Where a check box of the view's style would lie in the cell.
    QPoint CheckCentre(const QModelIndex& index)
    {
        // Works the place out with a delegate of its own, so a test can also aim at a box that is
        // switched off. The constant state does not matter, as only the rectangle is used.
        const TqrCheckIndicatorDelegate probe([](const QModelIndex&) { return Qt::Unchecked; }, nullptr);
        return probe.CheckRect(tree, index).center();
    }

    TDataSet dataSet;
    TDataSource source;
    Tree tree;
};

using DBTreeListTest = CheckTreeTest<TqrDBTreeList>;

TEST_F(DBTreeListTest, FindsItsCheckColumnByNameAlsoWhenTheColumnsComeLater)
{
    tree.SetCheckBoxFieldName(QStringLiteral("Done"));
    EXPECT_EQ(tree.CheckColumn(), 2);
    tree.SetCheckBoxFieldName(QStringLiteral("Missing"));
    // An unknown field name gives -1 and drops the column found before, rather than keeping 2.
    EXPECT_EQ(tree.CheckColumn(), -1);
    tree.SetColumns(NameCityDone());
    EXPECT_EQ(tree.CheckColumn(), -1);

    // Here the name is set while there are no columns; it is remembered and resolved once they
    // arrive.
    TqrDBTreeList late;
    late.setObjectName(QStringLiteral("grid"));
    late.SetCheckBoxFieldName(QStringLiteral("Done"));
    EXPECT_EQ(late.CheckColumn(), -1);
    late.SetColumns(NameCityDone());
    EXPECT_EQ(late.CheckColumn(), 2);
}

TEST_F(DBTreeListTest, ReportsPlainLeftClicksOnACheckBoxOnly)
{
    tree.SetCheckBoxFieldName(QStringLiteral("Done"));
    tree.SetShowCheckBox(true);
    QSignalSpy clicks(&tree, &TqrDBTreeList::StateClick);
    const QPoint carlCheck = CheckCentre(Node(2));
    EXPECT_TRUE(morvallin::test::SavedScreenshot(tree, QStringLiteral("qrDBTreeList.png")));

    struct Click {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
        QVariant expected;
    };
    // An empty expected value means that no signal may come. The fifth row clicks the middle of
    // the cell instead of its box, and the last shows that the key sent is that of the row
    // clicked.
    const Click cases[] = {
        {Qt::LeftButton, Qt::NoModifier, carlCheck, 2},
        {Qt::LeftButton, Qt::ShiftModifier, carlCheck, {}},
        {Qt::LeftButton, Qt::ControlModifier, carlCheck, {}},
        {Qt::RightButton, Qt::NoModifier, carlCheck, {}},
        {Qt::LeftButton, Qt::NoModifier, tree.visualRect(Node(2)).center(), {}},
        {Qt::LeftButton, Qt::NoModifier, CheckCentre(Node(5)), 5},
    };
    for (const Click& c : cases) {
        clicks.clear();
        QTest::mouseClick(tree.viewport(), c.button, c.modifiers, c.at);
        // The row with key 2 expects one signal carrying 2; the same spot with Shift, Ctrl or the
        // right button expects none.
        if (c.expected.isNull())
            EXPECT_TRUE(clicks.isEmpty()) << c.at.x() << "," << c.at.y();
        else {
            ASSERT_EQ(clicks.size(), 1) << c.at.x() << "," << c.at.y();
            EXPECT_EQ(clicks.at(0).at(0), c.expected);
        }
    }
    // The click is only reported: the record keeps its value until the receiver changes it.
    EXPECT_TRUE(Node(2, 2).data(Qt::EditRole).toBool());

    tree.SetShowCheckBox(false);
    clicks.clear();
    // The same spot as before, so only the switch can explain the missing signal.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, carlCheck);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(DBTreeListTest, ReportsTheMouseLeaving)
{
    QSignalSpy leaves(&tree, &TqrDBTreeList::MouseLeave);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tree, &leave);
    EXPECT_EQ(leaves.size(), 1);
}

using QrCheckTreeTest = CheckTreeTest<TqrCheckTree>;

TEST_F(QrCheckTreeTest, CheckBoxesCanBeSwitchedOffAndOnAgain)
{
    const QModelIndex doraDone = Node(1, 2);
    // Taken before the boxes are switched off, so that both clicks land on the same point.
    const QPoint check = CheckCentre(doraDone);
    tree.SetShowCheckBoxes(false);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, check);
    // Dora's value starts as false and must still be false, while the second click turns it to
    // true.
    EXPECT_FALSE(doraDone.data(Qt::EditRole).toBool());
    EXPECT_TRUE(morvallin::test::SavedScreenshot(tree, QStringLiteral("qrCheckTreeOff.png")));

    tree.SetShowCheckBoxes(true);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, check);
    EXPECT_TRUE(Node(1, 2).data(Qt::EditRole).toBool());
}

} // namespace
