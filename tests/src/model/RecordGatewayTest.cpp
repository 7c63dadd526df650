/*
 * Checks three things on a record file that the base fixture sets up for each test: which notes
 * the gateway's selects return by recycle bin, contact and folder links, what SQL the link helpers
 * build, and how tasks keep a manual order. The order tests write C_Order values straight into
 * T_Task, move a task or make room between two of them, and read the values back. Midpoint and
 * tolerance tie these together: a move into a gap takes the midpoint, and neighbours too close for
 * one are spread first. The table-driven order cases empty T_Task before each round.
 */
#include "RecordFile.h"
#include "qrUtils.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoObjectMapperBase.h"

#include <algorithm>
#include <functional>

namespace morvallin::test
{
namespace
{

// Sorts the IDs, so a comparison does not depend on the order in which a query delivers its rows.
// Duplicates are kept: a note delivered twice would make the list longer than expected and fail
// the test.
QList<int> idsOf(const IDataSetSourcePtr& rows)
{
    QList<int> ids;
    for (rows->First(); !rows->Eof(); rows->Next())
        ids.append(rows->FieldByName(QStringLiteral("C_ID")).AsInteger());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Notes: n1 in group A, n2 in A and B, n3 in B and linked to a contact, n4 in the bin (group A);
// one task in group A too.
class RecordGatewayTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        RecordFileTest::SetUp();
        a_ = NewFolder(NoteTypeID(), QStringLiteral("A"));
        b_ = NewFolder(NoteTypeID(), QStringLiteral("B"));
        // A1 lies below A. The notes placed in it show whether a select by A also reaches into
        // subfolders.
        sub_ = NewFolder(NoteTypeID(), QStringLiteral("A1"), a_);
        contact_ = InsertRow(QStringLiteral("T_Contact"),
            {{QStringLiteral("C_ID"), 500}, {QStringLiteral("C_BirthdayCalendarID"), 2},
                {QStringLiteral("C_AnniversaryCalendarID"), 2}});
        n1_ = NewNote(QStringLiteral("n1"), {a_});
        n2_ = NewNote(QStringLiteral("n2"), {a_, b_});
        // The contact has to be added before Save, which writes the links along with the row. The
        // ID is read only afterwards, since the object is created with NullInteger, without a key.
        auto n3 = TDomainObject::Create<TTestNote>(NullInteger);
        n3->SetName(QStringLiteral("n3"));
        n3->GetFolders().AddFolderByID(b_);
        n3->GetContacts().AddContact(contact_, QStringLiteral("Ann"));
        n3->Save();
        n3_ = n3->GetID();
        n4_ = NewNote(QStringLiteral("n4"), {sub_});
        // One Delete only moves the note to the recycle bin; its row stays and the "deleted" case
        // finds it again. n5 shares the folder A1 with it, so a select by A1 has one note to
        // return and one to leave out.
        TDomainObject::Create<TTestNote>(n4_)->Delete();
        n5_ = NewNote(QStringLiteral("n5"), {sub_});
        auto task = TDomainObject::Create<TTestTask>(NullInteger);
        task->SetName(QStringLiteral("task"));
        task->GetFolders().AddFolder(a_, QString(), false);
        task->Save();
    }

    // The expected lists name these in order of creation and are compared with sorted IDs. They
    // match because later records get higher IDs, so a record added to the fixture must be listed
    // at its place in that order.
    int a_ = 0, b_ = 0, sub_ = 0, contact_ = 0, n1_ = 0, n2_ = 0, n3_ = 0, n4_ = 0, n5_ = 0;
};

TEST_F(RecordGatewayTest, FiltersSelectByRecycleBinAndLinks)
{
    const QString notes = QStringLiteral("T_Note");
    const int type = NoteTypeID();
    struct Case {
        const char* name;
        // Both sides are functions, so the query is opened inside the loop, under the trace of its
        // own case, and not while the table is being built.
        std::function<IDataSetSourcePtr()> open;
        std::function<QList<int>()> expected;
    };
    const Case cases[] {
        {"undeleted",
            [&] { return TInfoObjectGateway::OpenUndeleted(notes, TQueryKind::ReadOnly, QString()); },
            [&] {
                return QList<int> {n1_, n2_, n3_, n5_};
            }},
        {"deleted", [&] { return TInfoObjectGateway::OpenDeleted(notes, TQueryKind::ReadOnly, QString()); },
            [&] { return QList<int> {n4_}; }},
        {"extra condition",
            [&] {
                // The extra condition brings its own AND because it continues the WHERE clause the
                // gateway has begun. n2 falls out by its title and n4 by the recycle bin filter,
                // which still applies.
                return TInfoObjectGateway::OpenUndeleted(
                    notes, TQueryKind::Disconnected, QStringLiteral("AND C_Title <> 'n2'"));
            },
            [&] {
                return QList<int> {n1_, n3_, n5_};
            }},
        {"of contact",
            [&] {
                return TInfoObjectGateway::OpenOfContact(
                    notes, TQueryKind::ReadOnly, type, contact_, QString());
            },
            [&] { return QList<int> {n3_}; }},
        {"of contact, other type",
            [&] {
                // The contact is the same as in the case before, but n3's link is stored under the
                // note type. Asking with the task type must find nothing, which shows that the
                // type takes part in the filter.
                return TInfoObjectGateway::OpenOfContact(
                    notes, TQueryKind::ReadOnly, TaskTypeID(), contact_, QString());
            },
            [&] { return QList<int> {}; }},
        {"in group",
            [&] {
                return TInfoObjectGateway::OpenInFolder(notes, TQueryKind::ReadOnly, type, a_, QString());
            },
            [&] {
                // n5 is not expected here: it lies in A1, and selecting by A covers only direct
                // links to A.
                return QList<int> {n1_, n2_};
            }},
        {"in group, bin left out",
            [&] {
                return TInfoObjectGateway::OpenInFolder(notes, TQueryKind::ReadOnly, type, sub_, QString());
            },
            [&] { return QList<int> {n5_}; }},
        {"in groups",
            [&] {
                return TInfoObjectGateway::OpenInFolders(
                    notes, TQueryKind::ReadOnly, type, {a_, sub_}, QString());
            },
            [&] {
                // With both folders named, n5 joins in through A1, while n4 in the same folder
                // stays out because it is in the bin.
                return QList<int> {n1_, n2_, n5_};
            }},
        {"in no groups",
            [&] {
                // An empty folder list must select no rows; dropping the filter instead would
                // return all undeleted notes.
                return TInfoObjectGateway::OpenInFolders(notes, TQueryKind::ReadOnly, type, {}, QString());
            },
            [&] { return QList<int> {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(c.open()), c.expected());
    }
}

TEST_F(RecordGatewayTest, LinkStatementsNameTheirTablesByKind)
{
    EXPECT_EQ(TAssociatedInfoTypeUtils::GetDeleteSQLForIDs(TAssociatedInfoKind::Category, 5, {1, 2, 3}),
        QStringLiteral("DELETE FROM T_InfoCategory WHERE C_InfoTypeID = 5 AND C_InfoID IN (1,2,3)"));
    EXPECT_EQ(TAssociatedInfoTypeUtils::GetInsertSQL(TAssociatedInfoKind::Contact, 1, 2, 3),
        QStringLiteral("INSERT INTO T_InfoContact (C_InfoTypeID, C_InfoID, C_ContactID) VALUES (1, 2, 3)"));
    // The rows are folders, not notes: C_ID holds the key of each folder linked to n2, so the two
    // folders of n2 are expected, and not its own ID.
    const IDataSetSourcePtr linked
        = connection_.OpenQuery(TAssociatedInfoTypeUtils::GetSelectSQL(
                                    TAssociatedInfoKind::Folder, QStringLiteral("C_Name"), NoteTypeID(), n2_),
            TQueryKind::ReadOnly);
    EXPECT_EQ(idsOf(linked), (QList<int> {a_, b_}));
}

// Tasks t1.. with the given order values, in this order of IDs.
class ManualOrderTest : public RecordFileTest
{
protected:
    // The order values are set after each task is created, replacing whatever the save gave it.
    // The returned list keeps the positions of the given values, so an index in a test case stands
    // for the same task before and after a move.
    QList<int> MakeTasks(const QList<double>& orders)
    {
        QList<int> ids;
        for (const double order : orders) {
            const int id = NewTask(QStringLiteral("t%1").arg(ids.size() + 1));
            SetOrder(id, order);
            ids.append(id);
        }
        return ids;
    }
    // Writes the value by SQL, past the mapper and the gateway, so that no move logic changes it.
    // The text form has to carry enough digits: values such as 1 and 1 + 1e-13 must still differ
    // once stored.
    void SetOrder(int id, double order)
    {
        connection_.ExecSQL(QStringLiteral("UPDATE T_Task SET C_Order = %1 WHERE C_ID = %2")
                                .arg(connection_.FloatToSQL(order))
                                .arg(id));
    }
    double OrderOf(int id)
    {
        return ValueOf(QStringLiteral("T_Task"), id, QStringLiteral("C_Order")).toDouble();
    }
    QList<double> OrdersOf(const QList<int>& ids)
    {
        QList<double> orders;
        for (const int id : ids)
            orders.append(OrderOf(id));
        return orders;
    }
    // The task IDs by their order.
    QList<int> Sequence()
    {
        QList<int> ids;
        const IDataSetSourcePtr rows = connection_.OpenQuery(
            QStringLiteral("SELECT C_ID FROM T_Task ORDER BY C_Order"), TQueryKind::ReadOnly);
        for (rows->First(); !rows->Eof(); rows->Next())
            ids.append(rows->Fields()[0]->AsInteger());
        return ids;
    }
    // Moves within the present parent: the last argument, false, leaves the parent alone. The test
    // on changing the parent calls MoveInfo itself with true and a parent ID.
    void Move(int id, int target, bool after)
    {
        TInfoObjectMapper::MoveInfo(TTestTask::ClassType(), id, target, after, NullInteger, false);
    }
};

TEST_F(ManualOrderTest, MovesBetweenNeighboursAndAtTheEnds)
{
    struct Case {
        const char* name;
        QList<double> orders;
        int moved; // indexes into the tasks
        int target;
        bool after;
        // Listed by task, not by position. {2, 1, 3} means that the first task now holds 2 and the
        // second 1, so the two have changed places. In {3, 1, 2} the first task has taken the last
        // value and the others have each moved down one.
        QList<double> expected;
    };
    const Case cases[] {
        {"first after second exchanges", {1, 2, 3}, 0, 1, true, {2, 1, 3}},
        {"first after last ends last", {1, 2, 3}, 0, 2, true, {3, 1, 2}},
        {"fourth after first takes the midpoint", {10, 20, 30, 40}, 3, 0, true, {10, 20, 30, 15}},
        {"third after first exchanges with the second", {10, 20, 30}, 2, 0, true, {10, 30, 20}},
        {"last before first ends first", {1, 2, 3}, 2, 0, false, {2, 3, 1}},
        {"first before third exchanges with the second", {10, 20, 30}, 0, 2, false, {20, 10, 30}},
        {"fourth before second takes the midpoint", {10, 20, 30, 40}, 3, 1, false, {10, 20, 30, 15}},
        {"onto its own place", {10, 20, 30}, 1, 0, true, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows left over from the last case could stand between the tasks of this one and change
        // which neighbours a move finds.
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_Task"));
        const QList<int> tasks = MakeTasks(c.orders);
        Move(tasks[c.moved], tasks[c.target], c.after);
        EXPECT_EQ(OrdersOf(tasks), c.expected);
    }
}

TEST_F(ManualOrderTest, MovingOntoItsOwnPlaceStampsAndAnnouncesNothing)
{
    const QList<int> tasks = MakeTasks({10, 20, 30});
    const QVariant stamp
        = ValueOf(QStringLiteral("T_Task"), tasks[1], QStringLiteral("C_LastModificationTime"));
    RecordingObserver observer(TTestTask::ClassType());
    // The value 20 already follows 10, and in the next call 10 already precedes 20. Both requests
    // describe the present order, so neither may write a row or notify the observer.
    Move(tasks[1], tasks[0], true);
    Move(tasks[0], tasks[1], false);
    EXPECT_TRUE(observer.heard.isEmpty());
    EXPECT_EQ(ValueOf(QStringLiteral("T_Task"), tasks[1], QStringLiteral("C_LastModificationTime")), stamp);
    // A move that does change something proves that the observer was listening. 30 goes between 10
    // and 20 by exchanging values with the second task, so two updates are heard, the moved task
    // first.
    Move(tasks[2], tasks[0], true);
    EXPECT_EQ(observer.heard,
        (QStringList {
            QStringLiteral("updated %1").arg(tasks[2]), QStringLiteral("updated %1").arg(tasks[1])}));
}

TEST_F(ManualOrderTest, ManyMovesToOnePlaceStayExactThenMakeRoom)
{
    const QList<int> tasks = MakeTasks({1, 2, 3});
    QList<int> expected {tasks[0], tasks[1], tasks[2]};
    // Each new task goes right after the first; halving the gap stays exact down to the tolerance,
    // after which room is made and the moves go on.
    for (int i = 0; i < 60; ++i) {
        const int id = NewTask(QStringLiteral("n%1").arg(i));
        expected.append(id);
        // The first new task lands at 1.5, the next at 1.25, then 1.125. After 41 halvings the gap
        // to 1 is about 4.5e-13, less than a difference SameOrder takes as equal, so 60 rounds go
        // well past the point where room must be made.
        Move(id, tasks[0], true);
        // Taking the last entry off undoes the append above; what remains is the new ID inserted
        // right after the first task.
        expected.removeLast();
        expected.insert(1, id);
        ASSERT_EQ(Sequence(), expected) << i;
    }
    QList<double> orders;
    for (const int id : Sequence())
        orders.append(OrderOf(id));
    // A correct sequence alone is not enough: neighbours within the tolerance would leave no
    // midpoint for a later move.
    for (qsizetype i = 1; i < orders.size(); ++i)
        EXPECT_FALSE(TInfoObjectGateway::SameOrder(orders[i - 1], orders[i])) << i;
    // The first task keeps its exact value, so room was made by moving the tasks above it.
    EXPECT_EQ(OrderOf(tasks[0]), 1.0);
}

TEST_F(ManualOrderTest, ClosestNeighboursAreSpreadOnceThenTheMoveFits)
{
    const QList<int> tasks = MakeTasks({1, 1 + 1e-13, 5, 6});
    EXPECT_FALSE(TInfoObjectGateway::MidOrderFits(1, 1 + 1e-13));
    RecordingObserver observer(TTestTask::ClassType());
    Move(tasks[3], tasks[0], true);
    // Traced in round numbers: the second task goes from just above 1 to about 3, halfway to 5,
    // and the moved task then takes about 2. The order becomes 1, 2, 3, 5.
    EXPECT_EQ(Sequence(), (QList<int> {tasks[0], tasks[3], tasks[1], tasks[2]}));
    EXPECT_EQ(OrderOf(tasks[1]), TInfoObjectGateway::MidOrder(1 + 1e-13, 5))
        << "the upper neighbour moved halfway up";
    // Making room is announced too, and before the move itself, because the neighbour has to give
    // way first.
    EXPECT_EQ(observer.heard.first(), QStringLiteral("updated %1").arg(tasks[1]));
}

TEST_F(ManualOrderTest, MakingRoomTriesTheFourWaysInTurn)
{
    const double tiny = 1e-13;
    const auto mid = &TInfoObjectGateway::MidOrder;
    // The shifts move a run of close values by the step that opens the first gap beyond it.
    const double forwardStep = mid(1 + 2 * tiny, 5) - (1 + 2 * tiny);
    // Mirrors the forward step: from just below 1 halfway to -5 is about -2, so the step is about
    // -3. It is negative and is added, not subtracted, below.
    const double backwardStep = mid(1 - tiny, -5) - (1 - tiny);
    struct Case {
        const char* name;
        QList<double> orders;
        int lower; // indexes into the tasks
        int upper;
        // Compared exactly, so these values must be computed with the same operations in the same
        // grouping as the gateway uses; a rearranged sum could differ in its last bit.
        QList<double> expected;
    };
    // Each case blocks the ways before it. In the second the upper task has no follower to move
    // towards; in the third the follower is too close and the lower task has no predecessor; in
    // the fourth nothing lies above the pair and the predecessor is too close.
    const Case cases[] {
        {"the upper one moves halfway up", {1, 1 + tiny, 5}, 0, 1, {1, mid(1 + tiny, 5), 5}},
        {"the lower one moves halfway down", {0, 1, 1 + tiny}, 1, 2, {0, mid(1, 0), 1 + tiny}},
        {"the upper one and its close followers shift up", {1, 1 + tiny, 1 + 2 * tiny, 5}, 0, 1,
            {1, (1 + tiny) + forwardStep, (1 + 2 * tiny) + forwardStep, 5}},
        {"the lower one and its close predecessors shift down", {-5, 1 - tiny, 1, 1 + tiny}, 2, 3,
            {-5, (1 - tiny) + backwardStep, 1 + backwardStep, 1 + tiny}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_Task"));
        const QList<int> tasks = MakeTasks(c.orders);
        TInfoObjectGateway::AdjustOrder(TTestTask::ClassType(), tasks[c.lower], tasks[c.upper]);
        EXPECT_EQ(OrdersOf(tasks), c.expected);
        EXPECT_TRUE(TInfoObjectGateway::MidOrderFits(OrderOf(tasks[c.lower]), OrderOf(tasks[c.upper])));
    }
}

TEST_F(ManualOrderTest, MakingRoomThatFailsChangesNothing)
{
    const double tiny = 1e-13;
    const struct {
        const char* name;
        QList<double> orders;
        int lower;
        int upper;
    } cases[] {
        {"no room anywhere", {1, 1 + tiny}, 0, 1},
        // Named the wrong way round, the walk moves a row before it finds no way to the lower one.
        {"a change undone", {-5, 1 - tiny, 1, 1 + tiny}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_Task"));
        const QList<int> tasks = MakeTasks(c.orders);
        RecordingObserver observer(TTestTask::ClassType());
        EXPECT_THROW(TInfoObjectGateway::AdjustOrder(TTestTask::ClassType(), tasks[c.lower], tasks[c.upper]),
            Exception);
        // The stored values must be exactly the old ones, even where a row had already been moved
        // before the failure.
        EXPECT_EQ(OrdersOf(tasks), c.orders);
        // Nothing may be announced either, or observers would react to a change that was taken
        // back.
        EXPECT_TRUE(observer.heard.isEmpty());
    }
}

TEST_F(ManualOrderTest, MidpointOfValuesNearTheTopStaysFinite)
{
    // The sum of the two is 3.3E+308, beyond the largest double of about 1.8E+308. Adding first
    // and halving afterwards would give infinity.
    EXPECT_DOUBLE_EQ(TInfoObjectGateway::MidOrder(1.7E+308, 1.6E+308), 1.65E+308);
    EXPECT_TRUE(TInfoObjectGateway::MidOrderFits(1.7E+308, 1.6E+308));
    EXPECT_TRUE(TInfoObjectGateway::SameOrder(1.0, 1.0 + 5e-13));
    // The tolerance grows with the values. At 1e20 a difference of 1e7 is one part in 1e13 and
    // counts as equal, though the doubles differ; 1e9 is one part in 1e11 and does not.
    EXPECT_TRUE(TInfoObjectGateway::SameOrder(1e20, 1e20 + 1e7));
    EXPECT_FALSE(TInfoObjectGateway::SameOrder(1e20, 1e20 + 1e9));
}

TEST_F(ManualOrderTest, MovingUnderAnotherParentChangesTheParent)
{
    const QList<int> tasks = MakeTasks({10, 20, 30});
    TInfoObjectMapper::MoveInfo(TTestTask::ClassType(), tasks[2], tasks[0], true, tasks[0], true);
    EXPECT_EQ(ValueOf(QStringLiteral("T_Task"), tasks[2], QStringLiteral("C_ParentID")).toInt(), tasks[0]);
    // A task cannot become its own parent; the request is refused by an assertion.
    EXPECT_THROW(
        TInfoObjectMapper::MoveInfo(TTestTask::ClassType(), tasks[1], tasks[0], true, tasks[1], true),
        EAssertionFailed);
}

} // namespace
} // namespace morvallin::test
