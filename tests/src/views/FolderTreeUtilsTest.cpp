/*
 * Checks how a tree widget is filled with the groups of one record type, sorted, compared and
 * added to, using a real data file in a temporary directory. The fixture makes the file and its
 * groups before each test and keeps a map from node text to ID. Load fills the one tree, and the
 * outline helpers turn it into indented text while they compare each node's stored ID with that
 * map. A group therefore has to be saved through the fixture's helpers before an outline is taken.
 * The sort kind lives in the file options, so a test sets it before it loads the tree.
 */
#include "groups/FolderTreeUtils.h"

#include "DefaultRowSources.h"
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "ImagesStore.h"
#include "KoDBFileBase.h"
#include "KoPersistence.h"
#include "TestSupport.h"
#include "main/ImagesFrm.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/FolderUtils.h"
#include "records/InfoTypeMgr.h"
#include "records/RecordModel.h"
#include "secrets/Note.h"

#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>

namespace
{

using Utils = TFolderTreeUtils;
using morvallin::test::TempDir;
using morvallin::test::TTestDefaultRowSources;

// A new data file with the program's record types, open as the current file, and its notes' groups:
//   work, Home > kids, and the default group "Other Notes" > old.
class FolderTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPersistenceClasses();
        RegisterRecordModelClasses();
        TKoDBFileBase::GetInstance()->New(dir_.file(QStringLiteral("groups.mor")), QString());
        // The ID is needed below both for the map and as the parent of "old", so it is looked up
        // before any group is made.
        defaultID_ = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(NoteTypeID());
        // This assignment replaces the whole map, so it must come before the NewFolder calls,
        // which insert into it. The first two nodes are no saved groups and carry constant IDs, so
        // they are entered by hand.
        ids_ = {{QStringLiteral("All Notes"), TFolderUtils::kAllInfosNodeID},
            {QStringLiteral("Groups"), TFolderUtils::kFoldersRootNodeID},
            {QStringLiteral("Other Notes"), defaultID_}};
        NewFolder(QStringLiteral("work"));
        // The inner call runs first and its ID becomes the parent of "kids". The order of creation
        // is thus work, Home, kids, old, which the tests that sort by order rely on.
        NewFolder(QStringLiteral("kids"), NewFolder(QStringLiteral("Home")));
        NewFolder(QStringLiteral("old"), defaultID_);
    }

    void TearDown() override
    {
        // Frees the shared instances, so that the next test's SetUp does not meet this test's file
        // and record types.
        TKoDBFileBase::FreeInstance();
        TInfoTypeMgr::FreeInstance();
    }

    static int NoteTypeID() { return TNote::ClassType().GetInfoTypeID(); }

    // Changes only the option, not a tree that is already filled: the new kind shows at the next
    // Load.
    static void SetSortKind(TInfoFolderSortKind kind)
    {
        TFileOptions::GetInstance()->GetGeneralOptions().SetFolderSortKind(QStringLiteral("TNote"), kind);
    }

    // The ID is read back only after Save, since the group is created without one. The name is the
    // key in the map, so a test must not use a name twice: the second ID would replace the first,
    // and the outline check would fail for the older node.
    TDomainPtr<TFolder> SavedFolder(const QString& name, int parentID = NullInteger)
    {
        auto folder = TDomainObject::Create<TFolder>(NullInteger);
        folder->SetInfoTypeID(NoteTypeID());
        folder->SetName(name);
        folder->SetParentID(parentID);
        folder->Save();
        ids_.insert(name, folder->GetID());
        return folder;
    }

    int NewFolder(const QString& name, int parentID = NullInteger)
    {
        return SavedFolder(name, parentID)->GetID();
    }

    // Without arguments the tree holds the groups and the default group, but neither the node for
    // all records nor the root node.
    void Load(Utils::TAllInfosNode allInfos = Utils::TAllInfosNode::Omit,
        Utils::TFoldersRoot root = Utils::TFoldersRoot::Omit,
        Utils::TDefaultFolder defaultFolder = Utils::TDefaultFolder::Include)
    {
        Utils::LoadFolderTree(NoteTypeID(), &tree_, allInfos, root, defaultFolder);
    }

    // One line per node in display order, indented two spaces per level; every node's data is
    // checked against the ID its text stands for.
    QStringList OutlineLines() const
    {
        QStringList lines;
        // The iterator takes only a non-const widget, though nothing is changed here. It visits
        // collapsed nodes too, each parent before its children.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree_)); *it; ++it) {
            int depth = 0;
            // Counts the ancestors: a node under Groups > Home > kids has three and is indented by
            // six spaces.
            for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            const QString text = (*it)->text(0);
            // The lookup uses the bare text, before the indentation is added. A text missing from
            // the map gives 0, so an unexpected node with any other ID is reported here as well as
            // in the outline.
            EXPECT_EQ((*it)->data(0, Qt::UserRole).toInt(), ids_.value(text)) << text.toStdString();
            lines.append(QString(depth * 2, QLatin1Char(' ')) + text);
        }
        return lines;
    }

    std::string Outline() const { return Joined(OutlineLines()); }
    // GoogleTest prints a std::string readably and shows the differing lines of a long one, which
    // it cannot do for a QStringList.
    static std::string Joined(const QStringList& lines)
    {
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    // Searches all levels for the exact text. The answer is null both when no node matches and
    // when several do, so tests that use the result directly need a name that occurs once.
    QTreeWidgetItem* Node(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = tree_.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.first() : nullptr;
    }

    // Declared first and so destroyed last, after TearDown has freed the file kept in it.
    TempDir dir_;
    TTestDefaultRowSources rowSources_;
    const TImagesForm images_;
    QTreeWidget tree_;
    int defaultID_ = NullInteger;
    QMap<QString, int> ids_;
};

// Loads the same tree for all eight combinations of the three choices, so each load also has to
// remove what the one before it left.
TEST_F(FolderTreeTest, ChoicesDecideWhichNodesTheTreeHolds)
{
    using A = Utils::TAllInfosNode;
    using R = Utils::TFoldersRoot;
    using D = Utils::TDefaultFolder;
    const QStringList groups {QStringLiteral("Home"), QStringLiteral("  kids"), QStringLiteral("work")};
    // By name alone "Other Notes" would stand between "Home" and "work"; the default group is
    // expected last all the same.
    const QStringList withDefault
        = groups + QStringList {QStringLiteral("Other Notes"), QStringLiteral("  old")};
    // Takes the lines by value, so the indentation it adds does not reach the lists it is given. "
    // kids" becomes "    kids", one level below the root node.
    const auto under = [](QStringList lines) {
        for (QString& line : lines)
            line.prepend(QStringLiteral("  "));
        return QStringList {QStringLiteral("Groups")} + lines;
    };
    const QStringList all {QStringLiteral("All Notes")};
    const struct {
        A allInfos;
        R root;
        D defaultFolder;
        QStringList expected;
    } cases[] = {
        {A::Omit, R::Omit, D::Exclude, groups},
        {A::Omit, R::Omit, D::Include, withDefault},
        {A::Omit, R::Add, D::Exclude, under(groups)},
        {A::Omit, R::Add, D::Include, under(withDefault)},
        {A::Add, R::Omit, D::Exclude, all + groups},
        {A::Add, R::Omit, D::Include, all + withDefault},
        {A::Add, R::Add, D::Exclude, all + under(groups)},
        {A::Add, R::Add, D::Include, all + under(withDefault)},
    };
    // A node that no load has made: it would appear in the first outline if loading only added
    // nodes. The tree takes ownership of it.
    tree_.addTopLevelItem(new QTreeWidgetItem(QStringList {QStringLiteral("left over")}));
    for (const auto& c : cases) {
        Load(c.allInfos, c.root, c.defaultFolder);
        EXPECT_EQ(Outline(), Joined(c.expected));
        for (QTreeWidgetItemIterator it(&tree_); *it; ++it) {
            EXPECT_EQ(Utils::IsAllInfosNode(*it), (*it)->text(0) == QStringLiteral("All Notes"));
            EXPECT_EQ(Utils::IsNotAllInfosNode(*it), !Utils::IsAllInfosNode(*it));
            EXPECT_EQ(Utils::IsFoldersRootNode(*it), (*it)->text(0) == QStringLiteral("Groups"));
        }
    }
}

TEST_F(FolderTreeTest, NodesShowTheRecordTypesPictures)
{
    Load(Utils::TAllInfosNode::Add, Utils::TFoldersRoot::Add);
    const TImageList& list = images_.ilSmallMain();
    // Draws the icon at the list's own size, so that no scaling alters it, and converts it to
    // QImage because QPixmap has no comparison by content.
    const auto picture = [&list](const QTreeWidgetItem* node, QIcon::Mode mode) {
        return node->icon(0).pixmap(list.GetSize(), mode).toImage();
    };
    // "kids" stands for the ordinary groups, which show one picture normally and another when
    // selected. The two special nodes have the same picture for both.
    const struct {
        QString node;
        int image;
        int selectedImage;
    } cases[] = {
        {QStringLiteral("All Notes"), TImagesStore::GetNoteImageIndex(), TImagesStore::GetNoteImageIndex()},
        {QStringLiteral("Groups"), TImagesStore::GetFoldersRootImageIndex(),
            TImagesStore::GetFoldersRootImageIndex()},
        {QStringLiteral("kids"), TImagesStore::GetFolderImageIndex(),
            TImagesStore::GetOpenFolderImageIndex()},
    };
    for (const auto& c : cases) {
        const QTreeWidgetItem* node = Node(c.node);
        // Stops the test here, as the picture function would otherwise dereference null.
        ASSERT_NE(node, nullptr) << c.node.toStdString();
        EXPECT_EQ(picture(node, QIcon::Normal), list.GetPixmap(c.image).toImage()) << c.node.toStdString();
        // A node with one picture is drawn selected the style's way.
        if (c.selectedImage != c.image) {
            EXPECT_EQ(picture(node, QIcon::Selected), list.GetPixmap(c.selectedImage).toImage())
                << c.node.toStdString();
        }
    }
}

TEST_F(FolderTreeTest, ByNameTheDefaultGroupComesLastAndCaseIsIgnored)
{
    // No sort kind is set yet, and the groups come by name. Compared by character code, "Banana"
    // and "Home" would precede "apple".
    NewFolder(QStringLiteral("zebra"));
    NewFolder(QStringLiteral("Banana"));
    NewFolder(QStringLiteral("apple"));
    Load();
    EXPECT_EQ(Outline(),
        Joined({QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("Home"),
            QStringLiteral("  kids"), QStringLiteral("work"), QStringLiteral("zebra"),
            QStringLiteral("Other Notes"), QStringLiteral("  old")}));

    // By order, groups follow their creation: the two top-level groups from SetUp, then the three
    // above. The default group still comes last, although it existed before all of them.
    SetSortKind(ifskByOrder);
    Load();
    EXPECT_EQ(Outline(),
        Joined({QStringLiteral("work"), QStringLiteral("Home"), QStringLiteral("  kids"),
            QStringLiteral("zebra"), QStringLiteral("Banana"), QStringLiteral("apple"),
            QStringLiteral("Other Notes"), QStringLiteral("  old")}));
}

// A re-sort after a rename runs while the user has a group selected: the tree must not lose the
// selection, the current node or the expanded nodes, nor report a change of selection.
TEST_F(FolderTreeTest, SortingKeepsSelectionAndExpansionQuietly)
{
    // With "kids" from SetUp the order of creation is kids, bed, attic, the reverse of the order
    // by name, so the sort below has to move nodes.
    NewFolder(QStringLiteral("bed"), ids_.value(QStringLiteral("Home")));
    NewFolder(QStringLiteral("attic"), ids_.value(QStringLiteral("Home")));
    SetSortKind(ifskByOrder);
    Load();
    Node(QStringLiteral("Home"))->setExpanded(true);
    tree_.setCurrentItem(Node(QStringLiteral("bed")));
    ASSERT_TRUE(Node(QStringLiteral("bed"))->isSelected());
    // The spies are made after the current node is set, so they count only the signals sent while
    // sorting.
    QSignalSpy selectionChanges(&tree_, &QTreeWidget::itemSelectionChanged);
    QSignalSpy currentChanges(&tree_, &QTreeWidget::currentItemChanged);

    // Sorts the children of this one node: "work" still stands before "Home" at the top level.
    Utils::SortTreeNode(Node(QStringLiteral("Home")), defaultID_, false);
    EXPECT_EQ(Outline(),
        Joined({QStringLiteral("work"), QStringLiteral("Home"), QStringLiteral("  attic"),
            QStringLiteral("  bed"), QStringLiteral("  kids"), QStringLiteral("Other Notes"),
            QStringLiteral("  old")}));

    // Now the top level is sorted as well, and "Home" moves before "work".
    Utils::SortTreeView(&tree_, defaultID_, false);
    EXPECT_EQ(OutlineLines().first(), QStringLiteral("Home"));
    EXPECT_EQ(tree_.currentItem(), Node(QStringLiteral("bed")));
    EXPECT_EQ(tree_.selectedItems(), QList<QTreeWidgetItem*> {Node(QStringLiteral("bed"))});
    EXPECT_TRUE(Node(QStringLiteral("Home"))->isExpanded());
    EXPECT_EQ(selectionChanges.count(), 0);
    EXPECT_EQ(currentChanges.count(), 0);
}

TEST_F(FolderTreeTest, CompareOrdersTheLastIDAfterEverythingElse)
{
    Load();
    const QTreeWidgetItem* home = Node(QStringLiteral("Home"));
    const QTreeWidgetItem* work = Node(QStringLiteral("work"));
    const QTreeWidgetItem* other = Node(QStringLiteral("Other Notes"));
    // The sixth case shows that any ID can be the last one: with the ID of "Home" it comes after
    // "work" against the alphabet. In the seventh no ID is last, so "Other Notes" goes by its
    // name, before "work".
    const struct {
        const QTreeWidgetItem* node1;
        const QTreeWidgetItem* node2;
        int lastID;
        int sign;
    } cases[] = {
        {home, work, defaultID_, -1},
        {work, home, defaultID_, 1},
        {home, home, defaultID_, 0},
        {other, home, defaultID_, 1},
        {home, other, defaultID_, -1},
        {home, work, ids_.value(QStringLiteral("Home")), 1},
        {other, work, NullInteger, -1},
    };
    for (const auto& c : cases) {
        const int result = Utils::CompareFolderNodes(c.node1, c.node2, c.lastID);
        // Reduces the result to -1, 0 or 1, since only its sign matters: -7 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << c.node1->text(0).toStdString() << " " << c.node2->text(0).toStdString();
    }
}

TEST_F(FolderTreeTest, AddedGroupGoesUnderItsParentOrAmongTheTopLevelGroups)
{
    Load(Utils::TAllInfosNode::Add, Utils::TFoldersRoot::Add, Utils::TDefaultFolder::Exclude);
    // Saves the group first, because the node must carry the saved ID and the outline check needs
    // the map entry.
    const auto added = [this](const QString& name, int parentID) {
        return Utils::AddFolderNode(&tree_, *SavedFolder(name, parentID));
    };
    const QTreeWidgetItem* toys = added(QStringLiteral("toys"), ids_.value(QStringLiteral("kids")));
    EXPECT_EQ(toys->parent(), Node(QStringLiteral("kids")));
    EXPECT_FALSE(toys->icon(0).isNull());
    added(QStringLiteral("garden"), NullInteger);
    // The default group has no node here: its subgroup joins the top-level groups.
    added(QStringLiteral("attic"), defaultID_);
    // New nodes are appended, not sorted in: "garden" and "attic" follow "work" in the order they
    // were added.
    EXPECT_EQ(Outline(),
        Joined({QStringLiteral("All Notes"), QStringLiteral("Groups"), QStringLiteral("  Home"),
            QStringLiteral("    kids"), QStringLiteral("      toys"), QStringLiteral("  work"),
            QStringLiteral("  garden"), QStringLiteral("  attic")}));

    // This tree has no root node, so a group without a parent becomes a top-level item, placed
    // even after the default group.
    Load();
    added(QStringLiteral("shed"), NullInteger);
    EXPECT_EQ(OutlineLines().last(), QStringLiteral("shed"));
    EXPECT_EQ(Node(QStringLiteral("shed"))->parent(), nullptr);
}

TEST_F(FolderTreeTest, UnknownRecordTypeIsAnAssertionFailure)
{
    EXPECT_THROW(Utils::LoadFolderTree(999, &tree_, Utils::TAllInfosNode::Add, Utils::TFoldersRoot::Add,
                     Utils::TDefaultFolder::Include),
        EAssertionFailed);
    auto folder = TDomainObject::Create<TFolder>(NullInteger);
    // The group is only created, never saved, so no group of an unknown type gets into the file.
    folder->SetInfoTypeID(999);
    EXPECT_THROW(Utils::AddFolderNode(&tree_, *folder), EAssertionFailed);
}

} // namespace
