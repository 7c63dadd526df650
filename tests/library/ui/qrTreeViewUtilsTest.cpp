/*
 * Checks helpers that keep an integer on tree nodes and find, select or read nodes by it, and
 * others that search by text or decide whether the root is decorated. A fixture builds the same
 * tree anew for each test. Lookups by data and by selection follow tree order, a node before its
 * children and these before its next sibling, so the order of insertion decides the expected
 * answers. NullInteger stands for no node, which keeps it apart from 0, a value that one root
 * really carries.
 */
#include "controls/qrTreeViewUtils.h"

#include "qrUtils.h"

#include <QApplication>
#include <QLocale>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Appends a child and stores its data in one step. The parent owns the new node, so callers need
// no delete, and fromUtf8 keeps the umlaut of the test texts whole.
QTreeWidgetItem* Node(QTreeWidgetItem* parent, const char* text, int data)
{
    auto* node = new QTreeWidgetItem(parent, {QString::fromUtf8(text)});
    TTreeViewUtils::SetNodeData(node, data);
    return node;
}

QTreeWidgetItem* Node(QTreeWidget* tree, const char* text, int data)
{
    auto* node = new QTreeWidgetItem(tree, {QString::fromUtf8(text)});
    TTreeViewUtils::SetNodeData(node, data);
    return node;
}

// A group tree as the program fills it:
//   Work (10)
//     Projects (11)
//       Archive (12)
//     Meetings (13)
//   Home (20)
//     work (21)        a child whose text differs from a root only in case
//     Garden (22)
//   Ärger (30)
//   Home (40)          a second root of the same text
//   Zero (0)
class TreeViewUtilsTest : public ::testing::Test
{
protected:
    // Runs before each test, so nodes that one test adds do not reach the next. The calls stand in
    // tree order, and a parent must exist before its children. Collapsing everything afterwards
    // lets the selection test see branches open.
    void SetUp() override
    {
        work = Node(&tree, "Work", 10);
        projects = Node(work, "Projects", 11);
        archive = Node(projects, "Archive", 12);
        meetings = Node(work, "Meetings", 13);
        home = Node(&tree, "Home", 20);
        homeWork = Node(home, "work", 21);
        garden = Node(home, "Garden", 22);
        umlaut = Node(&tree, "Ärger", 30);
        home2 = Node(&tree, "Home", 40);
        zero = Node(&tree, "Zero", 0);
        tree.collapseAll();
        tree.resize(200, 100);
        tree.show();
    }

    QTreeWidget tree;
    // Borrowed pointers: the tree above owns the nodes and deletes them with itself.
    QTreeWidgetItem* work;
    QTreeWidgetItem* projects;
    QTreeWidgetItem* archive;
    QTreeWidgetItem* meetings;
    QTreeWidgetItem* home;
    QTreeWidgetItem* homeWork;
    QTreeWidgetItem* garden;
    QTreeWidgetItem* umlaut;
    QTreeWidgetItem* home2;
    QTreeWidgetItem* zero;
};

TEST_F(TreeViewUtilsTest, TheDataIsAnIntInColumnZeroUnderTheUserRole)
{
    EXPECT_EQ(TTreeViewUtils::NodeDataRole, int(Qt::UserRole));
    EXPECT_EQ(archive->data(0, Qt::UserRole), QVariant(12));
    // A node filled by hand under the same convention reads the same.
    auto* byHand = new QTreeWidgetItem(garden, {QStringLiteral("Pond")});
    byHand->setData(0, Qt::UserRole, 77);
    EXPECT_EQ(TTreeViewUtils::GetNodeData(byHand), 77);
    EXPECT_EQ(TTreeViewUtils::FindNodeByData(&tree, 77), byHand);

    // The null node and the node holding 0 must give different answers, so a missing node is
    // reported as NullInteger.
    const struct {
        const QTreeWidgetItem* Node;
        int Data;
    } cases[] = {{work, 10}, {archive, 12}, {homeWork, 21}, {zero, 0}, {nullptr, NullInteger}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Data);
        EXPECT_EQ(TTreeViewUtils::GetNodeData(c.Node), c.Data);
    }
    auto* withoutData = new QTreeWidgetItem(&tree, {QStringLiteral("Bare")});
    EXPECT_EQ(TTreeViewUtils::GetNodeData(withoutData), 0) << "no data reads as 0";
}

TEST_F(TreeViewUtilsTest, FindsTheFirstNodeInTreeOrderWithTheData)
{
    Node(archive, "Archive again", 13); // after Archive, before Meetings (13) in tree order
    // Tree order here runs Work 10, Projects 11, Archive 12, Archive again 13, Meetings 13, so a
    // search for 13 stops at the new, deeper node although Meetings was added earlier and lies
    // nearer the root.
    const QTreeWidgetItem* archiveAgain = archive->child(0);
    const struct {
        int Data;
        const QTreeWidgetItem* Expected;
    } cases[] = {
        {10, work},
        {12, archive}, // in a collapsed branch
        {13, archiveAgain}, // the first of two in tree order, the deeper one coming first
        {22, garden},
        {40, home2},
        {0, zero},
        {99, nullptr},
        {NullInteger, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Data);
        EXPECT_EQ(TTreeViewUtils::FindNodeByData(&tree, c.Data), c.Expected);
    }
    QTreeWidget empty;
    EXPECT_EQ(TTreeViewUtils::FindNodeByData(&empty, 0), nullptr);
}

TEST_F(TreeViewUtilsTest, SelectingByDataMakesTheNodeCurrentAndShowsIt)
{
    const struct {
        int Data;
        QTreeWidgetItem* Expected; // current afterwards; null: unchanged
    } cases[] = {{20, home}, {12, archive}, {99, nullptr}, {0, zero}, {NullInteger, nullptr}};
    // What the last successful call left behind, carried from row to row. After 20 and 12 the
    // search for 99 finds nothing, so archive must stay current and 12 the selected data; in the
    // same way NullInteger leaves zero and its 0 in place.
    QTreeWidgetItem* current = nullptr;
    int currentData = NullInteger;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Data);
        TTreeViewUtils::SelectNodeByData(&tree, c.Data);
        if (c.Expected) {
            current = c.Expected;
            currentData = c.Data;
        }
        EXPECT_EQ(tree.currentItem(), current);
        if (current) {
            EXPECT_TRUE(current->isSelected());
            EXPECT_EQ(tree.selectedItems().size(), 1) << "a single-selection tree keeps one selected";
            // Walks up from the node: for archive this visits Projects and then Work, both
            // collapsed by SetUp.
            for (QTreeWidgetItem* parent = current->parent(); parent; parent = parent->parent())
                EXPECT_TRUE(parent->isExpanded()) << "its collapsed parents open";
        }
        EXPECT_EQ(TTreeViewUtils::GetSelectedNodeData(&tree), currentData);
    }
}

TEST_F(TreeViewUtilsTest, TheSelectedDataIsTheFirstSelectedNodesInTreeOrderOrTheNullInteger)
{
    // Lets several nodes be selected at once, so that the order of selecting and the tree order
    // can differ.
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    EXPECT_EQ(TTreeViewUtils::GetSelectedNodeData(&tree), NullInteger) << "none selected";

    const struct {
        std::vector<QTreeWidgetItem*> Selected; // in the order they are selected
        int Expected;
    } cases[] = {
        {{}, NullInteger},
        {{garden}, 22},
        {{garden, archive}, 12}, // archive comes first in tree order though selected last
        {{home2, meetings, zero}, 13},
        {{zero}, 0},
    };
    for (const auto& c : cases) {
        // Without this the nodes of the previous row would stay selected and could come first in
        // tree order.
        tree.clearSelection();
        for (QTreeWidgetItem* node : c.Selected)
            node->setSelected(true);
        EXPECT_EQ(TTreeViewUtils::GetSelectedNodeData(&tree), c.Expected) << c.Selected.size();
    }
}

TEST_F(TreeViewUtilsTest, TheRootShowsItsLinesExactlyWhenSomeNodeHasChildren)
{
    QTreeWidget flat;
    auto* a = Node(&flat, "A", 1);
    Node(&flat, "B", 2);
    // Each step changes the tree that the previous one left, so their order matters. takeChild
    // hands the node over to the caller, which is why that step deletes it. Clearing comes last
    // because it deletes the nodes, and a must not be used after that.
    const struct {
        const char* Step;
        std::function<void()> Change;
        bool Expected;
    } steps[] = {
        {"only roots", [] {}, false},
        {"a child", [&] { Node(a, "A1", 3); }, true},
        {"the child removed", [&] { delete a->takeChild(0); }, false},
        {"a grandchild under a new child", [&] { Node(Node(a, "A2", 4), "A21", 5); }, true},
        {"the tree cleared", [&] { flat.clear(); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Step);
        s.Change();
        flat.setRootIsDecorated(!s.Expected); // the call sets it either way
        EXPECT_EQ(TTreeViewUtils::HasNodeWithChildren(&flat), s.Expected);
        TTreeViewUtils::UpdateShowRoot(&flat);
        EXPECT_EQ(flat.rootIsDecorated(), s.Expected);
    }
    TTreeViewUtils::UpdateShowRoot(&tree);
    EXPECT_TRUE(tree.rootIsDecorated());
}

TEST_F(TreeViewUtilsTest, FindsAChildByItsTextAmongTheParentsChildrenOrTheRoots)
{
    // A null Parent searches the roots, any other only its direct children. ExcludeData skips the
    // node carrying that data: for the text Home, excluding 20 passes over home and lands on home2
    // with 40. NullInteger excludes nothing, as no node here carries it, while excluding 0 does
    // skip the root Zero.
    const struct {
        const char* Name;
        const QTreeWidgetItem* Parent;
        const char* Text;
        bool CaseSensitive;
        int ExcludeData;
        const QTreeWidgetItem* Expected;
    } cases[] = {
        {"a root", nullptr, "Home", true, NullInteger, home},
        {"the second root of that text when the first is excluded", nullptr, "Home", true, 20, home2},
        {"none when the only match is excluded", nullptr, "Zero", true, 0, nullptr},
        {"roots only: a child's text is not found at the root", nullptr, "Projects", true, NullInteger,
            nullptr},
        {"case-sensitive misses another case", nullptr, "home", true, NullInteger, nullptr},
        {"without case", nullptr, "HOME", false, NullInteger, home},
        {"without case, beyond ASCII", nullptr, "äRGER", false, NullInteger, umlaut},
        {"case-sensitive, beyond ASCII", nullptr, "Ärger", true, NullInteger, umlaut},
        {"a child", work, "Meetings", true, NullInteger, meetings},
        {"children only: a grandchild is not found", work, "Archive", true, NullInteger, nullptr},
        {"the child, not the root of the same text in another case", home, "Work", false, NullInteger,
            homeWork},
        {"case-sensitive child", home, "Work", true, NullInteger, nullptr},
        {"an excluded child", home, "garden", false, 22, nullptr},
        {"a node without children", archive, "Archive", false, NullInteger, nullptr},
        {"an empty text", nullptr, "", false, NullInteger, nullptr},
        {"the whole text, not a part", nullptr, "Hom", false, NullInteger, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TTreeViewUtils::FindChildByText(
                      &tree, c.Parent, QString::fromUtf8(c.Text), c.CaseSensitive, c.ExcludeData),
            c.Expected);
    }
}

} // namespace
