/*
 * Checks a tree view built from flat data set rows, where a key field, a parent field and an order
 * field give each row its place. The fixture loads five people and shows the tree, and most tests
 * compare its shape as one line of text written by Outline(). Changes go through the data set, the
 * header, the keyboard or hand-made drag events, and the tree has to follow. In a drop the tree
 * only proposes a move: the caller's callback writes the new parent and order, and the changed
 * data gives the new shape.
 */
#include "TreeList.h"

#include "DataSource.h"
#include "TreeListModel.h"
#include "WidgetTestRows.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Without the id column the model's columns are 0 for the name, 1 for the city and 2 for the done
// check box, the numbers the tests below use.
TGridColumns TreeColumns()
{
    TGridColumns columns = PeopleColumns();
    columns.erase(columns.begin()); // the name column leads, as in a task tree
    return columns;
}

class TreeListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadPeople(dataSet, People());
        source.SetDataSet(&dataSet);
        // Attached before columns and data arrive, so the tester watches the loading too. Fatal
        // mode aborts the run at the first broken model rule.
        tester = std::make_unique<QAbstractItemModelTester>(
            tree.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        tree.SetColumns(TreeColumns());
        // Key, parent and sibling order, in that order; named before the source is connected, so
        // the first build already has its levels.
        tree.SetTreeFields(QStringLiteral("C_ID"), QStringLiteral("C_Parent"), QStringLiteral("C_Order"));
        tree.SetDataSource(&source);
        tree.resize(400, 300);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    // "Name(child, child)" for the nodes under parent, in display order.
    QString Outline(const QModelIndex& parent = {})
    {
        QStringList parts;
        const TTreeListModel* model = tree.Model();
        // Children are counted and fetched under column 0. A leaf yields an empty text, which ends
        // the recursion and leaves out the brackets.
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex child = model->index(row, 0, parent);
            const QString below = Outline(child);
            parts << child.data().toString()
                    + (below.isEmpty() ? QString() : QStringLiteral("(%1)").arg(below));
        }
        return parts.join(QStringLiteral(", "));
    }

    // Model indexes don't outlive a rebuild, so the tests keep keys and look the node up each
    // time.
    QModelIndex Node(int key) { return tree.Model()->IndexOfKey(key); }

    // Drags the node over the point of the target's row (a fraction of its height from the top)
    // and drops it there; answers whether the drag was accepted while moving.
    bool DragAndDrop(int sourceKey, int targetKey, double fraction)
    {
        // A node under a closed parent has no rectangle to aim at.
        tree.expandAll();
        const QRect rect = tree.visualRect(Node(targetKey));
        // For a row 20 pixels high, 0.1 aims 2 pixels below its top, 0.5 at the middle and 0.9 at
        // 18, which stand for before, onto and after.
        const QPoint point(rect.center().x(), rect.top() + static_cast<int>(rect.height() * fraction));
        // mimeData hands over ownership, and the events carry only a bare pointer, so the data
        // must live until the drop has been handled.
        std::unique_ptr<QMimeData> mime(tree.Model()->mimeData({Node(sourceKey)}));
        QDragEnterEvent enter(point, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &enter);
        QDragMoveEvent move(point, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &move);
        QDropEvent drop(point, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        // Sent even when the move was refused, so the tree itself has to turn down a drop it would
        // not accept.
        QApplication::sendEvent(tree.viewport(), &drop);
        return move.isAccepted();
    }

    // Gives the row of a key another parent and order, as a caller carrying out a drop does.
    bool MoveRow(const TTreeDropProposal& proposal, int order)
    {
        // Edit works on the current record, so the cursor has to reach the dragged row first. An
        // unknown key changes nothing and reports failure.
        if (!dataSet.Locate(QStringLiteral("C_ID"), proposal.SourceKey))
            return false;
        dataSet.Edit();
        // A null key here puts the row at the top level.
        dataSet.FieldByName(QStringLiteral("C_Parent"))->SetValue(proposal.NewParentKey);
        dataSet.FieldByName(QStringLiteral("C_Order"))->SetAsInteger(order);
        dataSet.Post();
        return true;
    }

    // Members are destroyed from the last to the first: the tester goes before the tree whose
    // model it watches, and the tree before the source and data set it reads.
    TDataSet dataSet;
    TDataSource source;
    TTreeList tree;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(TreeListTest, NodesHangUnderTheirParentsInSiblingOrderOrInTheDataSetsSort)
{
    // The data set's sort, when there is one, replaces the order field within each group of
    // siblings but never lifts a node out of its parent.
    EXPECT_EQ(Outline(), QStringLiteral("Carl(Anna(Cleo), Bert), Dora"));
    dataSet.SetSort(QStringLiteral("C_Name DESC"));
    EXPECT_EQ(Outline(), QStringLiteral("Dora, Carl(Bert, Anna(Cleo))"));
}

TEST_F(TreeListTest, TheTreeIsDrawnInTheFirstShownColumn)
{
    TGridColumns columns = TreeColumns();
    // The columns are now 0 for the id, 1 for the name, 2 for the city and 3 for done.
    columns.insert(columns.begin(), FieldColumn("ID"));
    columns[0].AvailableInTreeList = false;
    tree.SetColumns(columns);
    EXPECT_EQ(tree.treePosition(), 1) << "the first column is out of the tree list";
    // moveSection takes visual positions, treePosition answers with the model's column. The city
    // moves to the front and so carries the tree.
    tree.header()->moveSection(tree.header()->visualIndex(2), 0);
    EXPECT_EQ(tree.treePosition(), 2);
    tree.SetColumnVisible(2, false);
    EXPECT_EQ(tree.treePosition(), 1);
    tree.expandAll();
    // Anna (3) is a child of Carl (2), so her cell in the tree column has to start further right.
    EXPECT_GT(tree.visualRect(Node(3).siblingAtColumn(1)).left(),
        tree.visualRect(Node(2).siblingAtColumn(1)).left())
        << "a child is indented";
}

TEST_F(TreeListTest, ARowLeavesRoomAroundACheckBox)
{
    const int indicator = tree.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &tree);
    const QModelIndex done = Node(2).siblingAtColumn(2);
    // Without a check state the cell would draw no box and the height would prove nothing.
    ASSERT_TRUE(done.data(Qt::CheckStateRole).isValid());
    EXPECT_GE(tree.visualRect(done).height(), indicator + 4);
}

TEST_F(TreeListTest, HeaderClicksSortTheDataSetAndTheSiblingsFollowIt)
{
    ClickHeaderSection(tree.header(), 1);
    EXPECT_EQ(dataSet.Sort(), QStringLiteral("C_City ASC"));
    EXPECT_EQ(Outline(), QStringLiteral("Carl(Bert, Anna(Cleo)), Dora"));
    // Shift adds a second sort field behind the first; Ctrl, further down, takes a field out of
    // the sort again.
    ClickHeaderSection(tree.header(), 0, Qt::ShiftModifier);
    EXPECT_EQ(dataSet.Sort(), QStringLiteral("C_City ASC, C_Name ASC"));
    ClickHeaderSection(tree.header(), 1, Qt::ControlModifier);
    ClickHeaderSection(tree.header(), 0, Qt::ControlModifier);
    EXPECT_EQ(Outline(), QStringLiteral("Carl(Anna(Cleo), Bert), Dora"))
        << "unsorted: the sibling order again";
}

TEST_F(TreeListTest, ParentsThatAreMissingOrFormALoopLeaveTheNodeAtTheTop)
{
    const QVariant none;
    // A and B name each other as parent, and C names key 99, which no row has. The loop is cut at
    // B, so A still hangs under it and no node is lost or shown twice.
    LoadPeople(dataSet,
        {{1, QStringLiteral("A"), none, false, 2, 1}, {2, QStringLiteral("B"), none, false, 1, 2},
            {3, QStringLiteral("C"), none, false, 99, 3}});
    EXPECT_EQ(Outline(), QStringLiteral("B(A), C"));
}

TEST_F(TreeListTest, ExpandedNodesStayExpandedWhenTheTreeIsRebuilt)
{
    tree.expand(Node(2));
    // Opened and closed again, so Anna's closed state is one set by hand that the rebuild has to
    // keep as well.
    tree.expand(Node(3));
    tree.collapse(Node(3));
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(6);
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Finn"));
    dataSet.FieldByName(QStringLiteral("C_Parent"))->SetAsInteger(2);
    dataSet.FieldByName(QStringLiteral("C_Order"))->SetAsInteger(3);
    // Posting the new row rebuilds the tree; order 3 puts Finn behind Bert.
    dataSet.Post();
    EXPECT_EQ(Outline(), QStringLiteral("Carl(Anna(Cleo), Bert, Finn), Dora"));
    EXPECT_TRUE(tree.isExpanded(Node(2)));
    EXPECT_FALSE(tree.isExpanded(Node(3)));
    EXPECT_EQ(tree.FocusedKey().toInt(), 6) << "the new row is focused";
}

TEST_F(TreeListTest, TheFocusedNodeFollowsTheCursorAndMovesIt)
{
    // Cleo lies two levels down under closed parents, so moving the cursor has to open both Carl
    // and Anna.
    dataSet.Locate(QStringLiteral("C_ID"), 5);
    EXPECT_EQ(tree.FocusedKey().toInt(), 5);
    EXPECT_TRUE(tree.isExpanded(Node(3))) << "the parents open to show the node";
    tree.setFocus();
    // Anna is the line right above Cleo, so Up moves the cursor from key 5 to key 3.
    QTest::keyClick(&tree, Qt::Key_Up);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), 3);
}

// One drag, the proposal it should lead to and the tree afterwards. Position and newParent are
// compared only for accepted drags; in the other cases their values don't matter.
struct DropCase {
    const char* name;
    int source;
    int target;
    double fraction;
    bool vetoed; // by the caller's veto
    bool accepted;
    TTreeDropProposal::TPosition position;
    QVariant newParent;
    const char* outline;
};

class TreeDrops : public TreeListTest, public testing::WithParamInterface<DropCase>
{
};

TEST_P(TreeDrops, ProposeTheMoveAndLetTheCallerCarryItOut)
{
    const DropCase& c = GetParam();
    std::vector<TTreeDropProposal> dropped;
    tree.SetCanDrop(
        [&](const TTreeDropProposal& p) { return !(c.vetoed && p.TargetKey.toInt() == c.target); });
    // The caller picks the order number: 0 goes ahead of the siblings and 9 behind them all. That
    // is why Dora, dropped after Anna, ends up behind Bert.
    tree.SetDrop([&](const TTreeDropProposal& p) {
        dropped.push_back(p);
        return MoveRow(p, p.Position == TTreeDropProposal::Before ? 0 : 9);
    });
    EXPECT_EQ(DragAndDrop(c.source, c.target, c.fraction), c.accepted);
    // The drop event is sent in each case, so a refused drag must also keep the callback from
    // being called.
    ASSERT_EQ(dropped.size(), c.accepted ? 1U : 0U);
    if (c.accepted) {
        EXPECT_EQ(dropped[0].SourceKey.toInt(), c.source);
        EXPECT_EQ(dropped[0].TargetKey.toInt(), c.target);
        EXPECT_EQ(dropped[0].Position, c.position);
        EXPECT_EQ(dropped[0].NewParentKey, c.newParent);
        // The focus stays with the dragged row at its new place.
        EXPECT_EQ(tree.FocusedKey().toInt(), c.source);
    }
    EXPECT_EQ(Outline(), QString::fromLatin1(c.outline));
}

// A null key stands for the top level.
const QVariant top;

// Before and after take the target's parent, onto takes the target itself: Bert before Carl gets
// no parent, Dora after Anna gets Carl (2), Cleo onto Dora gets Dora (1). Carl can't go under
// Cleo, his own grandchild, since that would close a loop.
INSTANTIATE_TEST_SUITE_P(Drops, TreeDrops,
    testing::Values(DropCase {"onto_a_node", 5, 1, 0.5, false, true, TTreeDropProposal::AsChild, 1,
                        "Carl(Anna, Bert), Dora(Cleo)"},
        DropCase {"before_a_node", 4, 2, 0.1, false, true, TTreeDropProposal::Before, top,
            "Bert, Carl(Anna(Cleo)), Dora"},
        DropCase {"after_a_child", 1, 3, 0.9, false, true, TTreeDropProposal::After, 2,
            "Carl(Anna(Cleo), Bert, Dora)"},
        DropCase {"vetoed", 5, 1, 0.5, true, false, TTreeDropProposal::AsChild, top,
            "Carl(Anna(Cleo), Bert), Dora"},
        DropCase {"onto_its_own_descendant", 2, 5, 0.5, false, false, TTreeDropProposal::AsChild, top,
            "Carl(Anna(Cleo), Bert), Dora"},
        DropCase {"onto_itself", 3, 3, 0.5, false, false, TTreeDropProposal::AsChild, top,
            "Carl(Anna(Cleo), Bert), Dora"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeListTest, ARefusedDropLeavesTheTree)
{
    tree.SetDrop([](const TTreeDropProposal&) { return false; });
    // The answer isn't checked, because the refusal comes from the callback at the drop and not
    // while the drag is moving.
    DragAndDrop(5, 1, 0.5);
    EXPECT_EQ(Outline(), QStringLiteral("Carl(Anna(Cleo), Bert), Dora"));
}

TEST_F(TreeListTest, ANodeIsRenamedInPlace)
{
    tree.setFocus();
    tree.FocusKey(4);
    QTest::keyClick(&tree, Qt::Key_F2);
    // The in-place editor takes the focus when it opens; a null here means F2 started no edit.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Albert"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Committing and closing the editor may be queued behind the Return key, so pending events run
    // before the data is checked.
    QApplication::processEvents();
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_EQ(dataSet.Lookup(QStringLiteral("C_ID"), 4, QStringLiteral("C_Name")).toString(),
        QStringLiteral("Albert"));
    EXPECT_EQ(Outline(), QStringLiteral("Carl(Anna(Cleo), Albert), Dora"));
}

TEST_F(TreeListTest, NodesDraggedOutOfTheTreeAreNeverDroppedInsideIt)
{
    EXPECT_FALSE(tree.dragEnabled());
    // No drop callback is set here: rows may be dragged out, yet the tree refuses them as a target
    // for itself.
    tree.SetRowDragEnabled(true);
    EXPECT_TRUE(tree.dragEnabled());
    EXPECT_TRUE(tree.Model()->flags(Node(3)) & Qt::ItemIsDragEnabled);
    const QString before = Outline();
    EXPECT_FALSE(DragAndDrop(3, 1, 0.5));
    EXPECT_EQ(Outline(), before);
    tree.SetRowDragEnabled(false);
    EXPECT_FALSE(tree.dragEnabled());
}

} // namespace

TEST_F(TreeListTest, ADropTellsTheKeysHeldSoTheCallerMayChooseWhereTheNodeGoes)
{
    std::vector<TTreeDropProposal> dropped;
    tree.SetDrop([&](const TTreeDropProposal& p) {
        dropped.push_back(p);
        // Refusing keeps the tree as it was, so the test sees just what the proposal holds.
        return false;
    });
    tree.expandAll();
    const QPoint point = tree.visualRect(Node(1)).center();
    std::unique_ptr<QMimeData> mime(tree.Model()->mimeData({Node(4)}));
    QDragEnterEvent enter(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(tree.viewport(), &move);
    // Alt is held only at the drop, not while entering or moving, so the proposal has to read the
    // keys from the drop event itself.
    QDropEvent drop(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
    QApplication::sendEvent(tree.viewport(), &drop);
    ASSERT_EQ(dropped.size(), 1U);
    EXPECT_EQ(dropped[0].Modifiers, Qt::ShiftModifier | Qt::AltModifier);
}

TEST_F(TreeListTest, ACellStylerStrikesOutAndColoursItsRowsCells)
{
    const QModelIndex carl = Node(2);
    EXPECT_FALSE(carl.data(Qt::FontRole).isValid()) << "no styler, the view's own look";
    tree.Model()->SetCellStyler([this](int row, int, TGridCellStyle& style) {
        // The styler gets a row of the data set, not a position among siblings, so it can read the
        // values of that record directly.
        if (dataSet.ValueAt(row, dataSet.FieldByName(QStringLiteral("C_Done"))->Index()).toBool()) {
            style.StrikeOut = true;
            style.TextColor = Qt::gray;
            style.BackgroundColor = Qt::yellow;
        }
    });
    EXPECT_TRUE(qvariant_cast<QFont>(Node(2).data(Qt::FontRole)).strikeOut());
    EXPECT_EQ(qvariant_cast<QBrush>(Node(2).data(Qt::ForegroundRole)).color(), QColor(Qt::gray));
    EXPECT_EQ(qvariant_cast<QBrush>(Node(2).data(Qt::BackgroundRole)).color(), QColor(Qt::yellow));
    EXPECT_FALSE(Node(1).data(Qt::FontRole).isValid()) << "Dora is not done";
    // What the styler leaves unset must come back as an invalid value, or the view would lose its
    // own colours.
    EXPECT_FALSE(Node(1).data(Qt::ForegroundRole).isValid());
}

TEST_F(TreeListTest, AnExpandedFieldOpensNodesAndHearsOfHandMadeChanges)
{
    tree.SetExpandedField(QStringLiteral("C_Done"));
    // Handing over the same source again would build nothing, so it is taken away first to force a
    // rebuild that reads the field.
    tree.SetDataSource(nullptr);
    tree.SetDataSource(&source);
    EXPECT_TRUE(tree.isExpanded(Node(2))) << "Carl's row holds true";
    EXPECT_FALSE(tree.isExpanded(Node(3)));
    std::vector<std::pair<int, bool>> heard;
    // Connected after the first build, so the list holds only what happens from here on.
    QObject::connect(&tree, &TTreeList::ExpandedStateChanged, &tree,
        [&](const QVariant& key, bool expanded) { heard.emplace_back(key.toInt(), expanded); });
    tree.expand(Node(3));
    tree.collapse(Node(2));
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>> {{3, true}, {2, false}}));
    tree.SetDataSource(nullptr);
    tree.SetDataSource(&source);
    // A state set by hand is remembered by key and outweighs the field, which still holds true for
    // Carl.
    EXPECT_FALSE(tree.isExpanded(Node(2))) << "closed by hand, whatever Carl's row says";
    EXPECT_EQ(heard.size(), 2U) << "a rebuild announces nothing";
}

// A page that shows its tree again hands it the source it already has: nothing to build anew.
TEST_F(TreeListTest, TheSourceItHasAlreadyLeavesTheTreeAsItIs)
{
    // Sets a state that a rebuild from scratch would not give by chance, so a needless one would
    // be noticed.
    tree.collapseAll();
    tree.expand(Node(2));
    tree.setCurrentIndex(Node(1));
    int resets = 0;
    QObject::connect(tree.Model(), &QAbstractItemModel::modelAboutToBeReset, &tree, [&] { ++resets; });
    tree.SetDataSource(&source);
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(tree.isExpanded(Node(2)));
    EXPECT_EQ(tree.currentIndex(), Node(1));
}

TEST_F(TreeListTest, ANodeBelowTheTopLevelIsDraggedWhileTheFirstColumnIsHidden)
{
    tree.SetDrop([](const TTreeDropProposal&) { return false; });
    tree.SetColumnVisible(0, false);
    tree.expandAll();
    tree.FocusKey(5);
    tree.selectionModel()->select(
        tree.currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    int drags = 0;
    // Qt makes a drag object as a child of the view that starts it, so a child added to the tree
    // counts as one drag. Returning false lets each event go on to the tree.
    struct TDragCounter : QObject {
        int* Count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            *Count += event->type() == QEvent::ChildAdded;
            return false;
        }
    } counter;
    counter.Count = &drags;
    tree.installEventFilter(&counter);
    // The name column is hidden, so the press has to land on the city cell of the row.
    const QPoint press = tree.visualRect(Node(5).siblingAtColumn(1)).center();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, press);
    // The first move, 1 pixel, is too short to start a drag; the second, three times the
    // platform's drag distance, is well past it.
    for (const int distance : {1, 3 * QApplication::startDragDistance()}) {
        const QPoint to = press + QPoint(distance, 0);
        QMouseEvent move(QEvent::MouseMove, to, tree.viewport()->mapToGlobal(to), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &move);
    }
    tree.removeEventFilter(&counter);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, press);
    EXPECT_EQ(drags, 1) << "Cleo's drag was made";
}

TEST_F(TreeListTest, ARowChangedBehindTheCursorMovesToItsNewPlace)
{
    // The cursor starts and ends on Cleo, so its position gives no hint that Dora's row changed in
    // between. The tree has to notice the new parent once the controls are on again.
    dataSet.Locate(QStringLiteral("C_ID"), 5);
    // As a list refreshes another window's change: controls off, to the row and back.
    dataSet.DisableControls();
    dataSet.Locate(QStringLiteral("C_ID"), 1);
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_Parent"))->SetAsInteger(2);
    dataSet.Post();
    dataSet.Locate(QStringLiteral("C_ID"), 5);
    dataSet.EnableControls();
    EXPECT_EQ(Outline(), QStringLiteral("Carl(Anna(Cleo), Dora, Bert)"))
        << "siblings of one order keep the rows' order";
}
