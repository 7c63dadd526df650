/*
 * Moves records into the recycle bin, out of it and out of the database, and checks the rows left,
 * their folder and category links, and what an observer heard. Deleting a task outside the bin
 * flags it and its descendants as deleted; deleting one in the bin removes the rows and their
 * links. Restoring works upward instead, through the ancestors. Descendants or ancestors are
 * announced together in one bulk message, which comes before the message for the record itself.
 */
#include "RecordFile.h"
#include "qrDomainTransaction.h"
#include "qrUtils.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoObjectMapperBase.h"

namespace morvallin::test
{
namespace
{

// A task tree: root with children a and b, a with the child g; one other task outside the tree.
// Every task is in the group "Work" and the category "Red".
class RecycleBinTest : public RecordFileTest
{
protected:
    // Parents are saved before their children, which need the parent's ID. IDs are expected to
    // rise in the order root, a, b, g, other, since the lists in the tests are compared with
    // queries sorted by C_ID.
    void SetUp() override
    {
        RecordFileTest::SetUp();
        folder_ = NewFolder(TaskTypeID(), QStringLiteral("Work"));
        category_ = NewCategory(TaskTypeID(), QStringLiteral("Red"));
        root_ = NewLinkedTask(QStringLiteral("root"), NullInteger);
        a_ = NewLinkedTask(QStringLiteral("a"), root_);
        b_ = NewLinkedTask(QStringLiteral("b"), root_);
        g_ = NewLinkedTask(QStringLiteral("g"), a_);
        other_ = NewLinkedTask(QStringLiteral("other"), NullInteger);
    }

    // Saves a task with one folder link and one category link, then returns its ID, which a new
    // task gets from Save. A parentID of NullInteger puts the task at the top level.
    int NewLinkedTask(const QString& title, int parentID)
    {
        auto task = TDomainObject::Create<TTestTask>(NullInteger);
        task->SetName(title);
        task->SetParentID(parentID);
        task->GetFolders().AddFolderByID(folder_);
        task->GetCategories().AddCategory(category_, QString());
        task->Save();
        return task->GetID();
    }

    // A deleted flag of -1 means the task is in the bin, 0 that it is outside.
    QList<int> InBin() { return IDsWhere(QStringLiteral("C_DeletedFlag = -1")); }
    // Rows in the bin are included, so a task leaves this list only when it is purged.
    QList<int> Remaining() { return IDsWhere(QStringLiteral("1=1")); }
    QList<int> IDsWhere(const QString& condition)
    {
        QList<int> ids;
        const IDataSetSourcePtr rows = connection_.OpenQuery(
            QStringLiteral("SELECT C_ID FROM T_Task WHERE %1 ORDER BY C_ID").arg(condition),
            TQueryKind::ReadOnly);
        for (rows->First(); !rows->Eof(); rows->Next())
            ids.append(rows->Fields()[0]->AsInteger());
        return ids;
    }
    // Builds the rows LinkRows should give, task and linked ID joined by a colon. They are sorted
    // as text, not as numbers, so 10:1 comes before 9:1.
    QStringList ExpectedLinks(const QList<int>& tasks, int linked)
    {
        QStringList rows;
        for (const int task : tasks)
            rows.append(QStringLiteral("%1:%2").arg(task).arg(linked));
        rows.sort();
        return rows;
    }
    // Loads the record afresh, so the flag in the database decides what happens: a task outside
    // the bin is moved into it, and a second call purges it.
    void Delete(int id) { TDomainObject::Create<TTestTask>(id)->Delete(); }

    int folder_ = 0, category_ = 0, root_ = 0, a_ = 0, b_ = 0, g_ = 0, other_ = 0;
};

TEST_F(RecycleBinTest, SavingWritesOnlyTheLinkListsThatChanged)
{
    RecordingObserver observer(TTestTask::ClassType());
    const QStringList folderLinks = LinkRows(QStringLiteral("T_InfoFolder"));
    auto task = TDomainObject::Create<TTestTask>(a_);
    task->SetName(QStringLiteral("renamed"));
    task->Save();
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), folderLinks);

    const int second = NewCategory(TaskTypeID(), QStringLiteral("Blue"));
    task->GetCategories().AddCategory(second, QString());
    task->Save();
    // Red from the setup plus Blue gives two rows. The folder rows stay as they were, because just
    // the category list changed.
    EXPECT_EQ(CountRows(QStringLiteral("T_InfoCategory"), QStringLiteral("C_InfoID = %1").arg(a_)), 2);
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), folderLinks);
    EXPECT_EQ(observer.heard,
        (QStringList {QStringLiteral("updated %1").arg(a_), QStringLiteral("updated %1").arg(a_)}));
}

TEST_F(RecycleBinTest, MoveToBinRestoreAndPurgeKeepTheLinksOfRecordsThatStay)
{
    RecordingObserver observer(TTestTask::ClassType());
    const QList<int> tree {root_, a_, b_, g_};

    Delete(root_);
    EXPECT_EQ(InBin(), tree);
    // Flag 1 means into the bin. The bulk message lists the descendants level by level, a and b
    // before g; root is not in it and is announced last, by itself.
    EXPECT_EQ(observer.heard,
        (QStringList {QStringLiteral("flag 1 %1,%2,%3").arg(a_).arg(b_).arg(g_),
            QStringLiteral("deleted %1").arg(root_)}));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), ExpectedLinks(tree + QList<int> {other_}, folder_))
        << "the bin keeps the links";

    observer.heard.clear();
    auto g = TDomainObject::Create<TTestTask>(g_);
    TInfoObjectMapper::RestoreInfo(*g);
    EXPECT_FALSE(g->GetDeletedFlag());
    // RestoreInfo stores the flag itself, so the object needs no save afterwards.
    EXPECT_FALSE(g->GetModified());
    EXPECT_EQ(InBin(), (QList<int> {b_})) << "restoring a record takes its ancestors out with it";
    // The way up from g leads through a to root, while b is on another branch and stays. Flag 0
    // means out of the bin, and g itself gets an ordinary update message.
    EXPECT_EQ(observer.heard,
        (QStringList {
            QStringLiteral("flag 0 %1,%2").arg(root_).arg(a_), QStringLiteral("updated %1").arg(g_)}));

    observer.heard.clear();
    // b is still in the bin, so this call purges it. It has no descendants, hence no bulk message.
    Delete(b_);
    EXPECT_EQ(observer.heard, QStringList {QStringLiteral("deleted %1").arg(b_)});
    EXPECT_EQ(Remaining(), (QList<int> {root_, a_, g_, other_}));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), ExpectedLinks({root_, a_, g_, other_}, folder_));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoCategory")), ExpectedLinks({root_, a_, g_, other_}, category_));
}

TEST_F(RecycleBinTest, MovingManyAtOnceMovesEachAsAloneAndSkipsThoseAlreadyThere)
{
    RecordingObserver observer(TTestTask::ClassType());
    // The last argument, true, means into the bin. 999 names no task and is passed over without a
    // message. g is not in the list but follows its parent a.
    TInfoObjectMapper::MoveAcrossRecycleBin(TTestTask::ClassType(), {a_, other_, 999}, true);
    EXPECT_EQ(InBin(), (QList<int> {a_, g_, other_}));
    EXPECT_EQ(observer.heard,
        (QStringList {QStringLiteral("flag 1 %1").arg(g_), QStringLiteral("deleted %1").arg(a_),
            QStringLiteral("deleted %1").arg(other_)}));

    observer.heard.clear();
    // Unlike Delete, a repeated move does not purge what is already in the bin.
    TInfoObjectMapper::MoveAcrossRecycleBin(TTestTask::ClassType(), {a_, other_}, true);
    EXPECT_TRUE(observer.heard.isEmpty()) << "records in the bin stay there";
    EXPECT_EQ(InBin(), (QList<int> {a_, g_, other_}));

    // b is outside the bin and is skipped. The bulk message names both ancestors of g, although
    // root was not in the bin.
    TInfoObjectMapper::MoveAcrossRecycleBin(TTestTask::ClassType(), {g_, b_}, false);
    EXPECT_EQ(InBin(), (QList<int> {other_})) << "a record comes back with its ancestors";
    EXPECT_EQ(observer.heard,
        (QStringList {
            QStringLiteral("flag 0 %1,%2").arg(root_).arg(a_), QStringLiteral("updated %1").arg(g_)}));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), ExpectedLinks({root_, a_, b_, g_, other_}, folder_));
}

TEST_F(RecycleBinTest, PurgingARecordTakesItsDescendantsDeepestFirstWithTheirLinks)
{
    // The first delete runs before the observer exists, so the list below holds the messages of
    // the purge alone.
    Delete(root_);
    RecordingObserver observer(TTestTask::ClassType());
    Delete(root_);
    EXPECT_EQ(Remaining(), (QList<int> {other_}));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), ExpectedLinks({other_}, folder_));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoCategory")), ExpectedLinks({other_}, category_));
    // Children go before their parents: g first, then b and a, and root at the end. No row is
    // removed while another still names it as its parent.
    EXPECT_EQ(observer.heard,
        (QStringList {QStringLiteral("purged %1,%2,%3").arg(g_).arg(b_).arg(a_),
            QStringLiteral("deleted %1").arg(root_)}));
}

TEST_F(RecycleBinTest, BulkAnnouncementsWaitForTheCommitAndVanishOnRollback)
{
    RecordingObserver observer(TTestTask::ClassType());
    {
        TDomainTransaction outer(connection_);
        // Delete runs inside the open outer transaction. Its messages are held back until that one
        // commits, since a rollback would make them untrue.
        Delete(root_);
        EXPECT_TRUE(observer.heard.isEmpty());
        outer.Rollback();
    }
    // The rollback drops the waiting messages for good and undoes the flags, so the second block
    // starts with the whole tree outside the bin.
    EXPECT_TRUE(observer.heard.isEmpty());
    EXPECT_TRUE(InBin().isEmpty());
    {
        TDomainTransaction outer(connection_);
        Delete(root_);
        outer.Commit();
    }
    EXPECT_EQ(observer.heard,
        (QStringList {QStringLiteral("flag 1 %1,%2,%3").arg(a_).arg(b_).arg(g_),
            QStringLiteral("deleted %1").arg(root_)}));
}

TEST_F(RecycleBinTest, EmptyingTheBinKeepsDeletedParentsOfRecordsOutsideIt)
{
    // Deleting a takes g into the bin with it. The direct update then takes g alone out, which
    // leaves a parent in the bin above a task outside it. RestoreInfo could not produce this
    // state, as it would bring a out too.
    Delete(a_);
    Delete(b_);
    // a stays: its child g is taken out of the bin again, and a's links stay with it.
    connection_.ExecSQL(QStringLiteral("UPDATE T_Task SET C_DeletedFlag = 0 WHERE C_ID = %1").arg(g_));
    TInfoObjectGateway::EmptyRecycleBin(TTestTask::ClassType());
    EXPECT_EQ(Remaining(), (QList<int> {root_, a_, g_, other_}));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), ExpectedLinks({root_, a_, g_, other_}, folder_));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoCategory")), ExpectedLinks({root_, a_, g_, other_}, category_));

    // With g in the bin as well, no task outside it has a as its parent, so both can go.
    Delete(g_);
    TInfoObjectGateway::EmptyRecycleBin(TTestTask::ClassType());
    EXPECT_EQ(Remaining(), (QList<int> {root_, other_}));
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), ExpectedLinks({root_, other_}, folder_));

    TInfoObjectGateway::EmptyRecycleBin(TTestTask::ClassType());
    EXPECT_EQ(Remaining(), (QList<int> {root_, other_})) << "an empty bin deletes nothing";
}

TEST_F(RecycleBinTest, EmptyingTheBinOfAFlatTypeDeletesEveryRecordInItWithItsLinks)
{
    const int folder = NewFolder(NoteTypeID(), QStringLiteral("Notes"));
    const int kept = NewNote(QStringLiteral("kept"), {folder});
    const int gone = NewNote(QStringLiteral("gone"), {folder});
    RecordingObserver observer(TTestNote::ClassType());
    TDomainObject::Create<TTestNote>(gone)->Delete();
    EXPECT_EQ(observer.heard, QStringList {QStringLiteral("deleted %1").arg(gone)})
        << "no descendants, no bulk call";
    TInfoObjectGateway::EmptyRecycleBin(TTestNote::ClassType());
    EXPECT_EQ(CountRows(QStringLiteral("T_Note")), 1);
    EXPECT_EQ(LinkedInfoIDs(QStringLiteral("T_InfoFolder"), NoteTypeID()), QList<int> {kept});
    // The five tasks from the setup still have one folder link apiece.
    EXPECT_EQ(LinkedInfoIDs(QStringLiteral("T_InfoFolder"), TaskTypeID()).size(), 5)
        << "other types untouched";
}

TEST_F(RecycleBinTest, TreeWalksListDescendantsDeepestLastReversedAndAncestorsUpward)
{
    const auto descendants = [this](int id, bool recursive) {
        return TInfoObjectGateway::GetDescendantIDs(
            QStringLiteral("T_Task"), QStringLiteral("C_ID"), QStringLiteral("C_ParentID"), id, recursive);
    };
    // The recursive list is the level order a, b, g turned round, so deleting from front to back
    // removes children before parents. Without recursion the direct children come in ascending
    // order.
    EXPECT_EQ(descendants(root_, true), (QList<int> {g_, b_, a_}));
    EXPECT_EQ(descendants(root_, false), (QList<int> {a_, b_}));
    // Ancestors start with the parent and end at the top; g itself is not listed.
    EXPECT_EQ(TInfoObjectGateway::GetAncestorIDs(
                  QStringLiteral("T_Task"), QStringLiteral("C_ID"), QStringLiteral("C_ParentID"), g_, true),
        (QList<int> {a_, root_}));
    EXPECT_EQ(TInfoObjectGateway::GetAncestorIDs(
                  QStringLiteral("T_Task"), QStringLiteral("C_ID"), QStringLiteral("C_ParentID"), g_, false),
        (QList<int> {a_}));
}

} // namespace
} // namespace morvallin::test
