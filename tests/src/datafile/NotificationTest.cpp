/*
 * Checks which announcements about stored records reach which observers, and when. The tests
 * register counting observers for a class and a kind of announcement, then either save records or
 * call the Notify methods directly, and compare what each observer wrote down. Single saves are
 * heard one by one, while bulk calls carry a list of keys. Transactions, gatherings and mutes work
 * by scope, so what is heard depends on whether a block has been left yet. The fixture owns the
 * observers and unregisters them after each test.
 */
#include "PersistenceTestFile.h"
#include "qrDomainNotificationMgr.h"
#include "qrDomainTransaction.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// Counts what it hears; may run a step on each announcement.
class TCountingObserver : public IDomainObserver, public IDomainDataSetObserver, public IDomainUpdatesObserver
{
public:
    void ObjectInserted(TDomainObject&) override { Heard(); }
    void ObjectUpdated(TDomainObject& object) override
    {
        // The key is kept before Heard() runs, so a step in onHeard already finds it in the list.
        updated.append(object.GetID());
        Heard();
    }
    void ObjectDeleted(TDomainObject&) override { Heard(); }
    void DeletedFlagChanged(const TDomainClass&, const QList<int>& ids, bool deleted) override
    {
        // Flag changes and the bulk calls below bypass Heard(): they neither raise the counter nor
        // run onHeard.
        flagChanges.append({ids, deleted});
    }
    void ObjectsDeleted(const TDomainClass&, const QList<int>& ids) override { bulkDeletions.append(ids); }
    TqrListenerSide ListenerSide() const override { return side; }
    void ObjectsUpdated(const TDomainClass&, const TUpdatedRecords& records) override
    {
        // IDs() gives the keys as announced, while ForEach visits only records that could be
        // found, so three keys may come with two names.
        bulkUpdates.append(records.IDs());
        records.ForEach([this](TDomainObject& record) { bulkNames.append(record.GetName()); });
    }

    // Observers count as part of the windows' side unless a test changes this, which decides
    // whether a mute silences them.
    TqrListenerSide side = TqrListenerSide::Windows;
    int heard = 0;
    // The keys of the objects heard of as updated, one by one.
    QList<int> updated;
    // One entry per announcement: the outer size tells how often the observer was called, the
    // inner list which keys came together.
    QList<QList<int>> bulkUpdates;
    // The names of the records heard of together, as they were handed over.
    QStringList bulkNames;
    // Runs after the counter has gone up, so an observer that removes itself here has still
    // counted that announcement.
    std::function<void()> onHeard;
    QList<std::pair<QList<int>, bool>> flagChanges;
    QList<QList<int>> bulkDeletions;

private:
    void Heard()
    {
        ++heard;
        // Calling an empty std::function throws, and most tests leave it unset.
        if (onHeard)
            onHeard();
    }
};

class NotificationTest : public PersistenceTest
{
protected:
    void TearDown() override
    {
        // The registrations hold pointers to members of this fixture, so none may outlive it. Each
        // observer is removed from each list without asking whether it was there, which is
        // harmless. A test that registers for another class or kind needs a matching line here.
        for (TCountingObserver* observer : {&first_, &second_, &late_}) {
            Notifications().RegisterInsertObserver(observer, TTestNote::ClassType(), false);
            Notifications().RegisterInsertObserver(observer, TTestFolder::ClassType(), false);
            Notifications().RegisterDeletedFlagObserver(observer, TTestNote::ClassType(), false);
            Notifications().RegisterObjectsDeletedObserver(observer, TTestNote::ClassType(), false);
            Notifications().RegisterUpdateObserver(observer, TTestNote::ClassType(), false);
            Notifications().RegisterUpdatesObserver(observer, TTestNote::ClassType(), false);
            Notifications().RegisterUpdatesObserver(observer, TTestFolder::ClassType(), false);
        }
        PersistenceTest::TearDown();
    }

    // NullInteger asks for a new record, so Save() announces an insertion and not an update.
    int SaveNewNote()
    {
        TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger);
        note->Save();
        return note->GetID();
    }
    // The name is built from the key, so key 7 gives "changed 7" and a test can tell which record
    // it was handed.
    void SaveNote(int id)
    {
        TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(id);
        note->SetName(QStringLiteral("changed %1").arg(id));
        note->Save();
    }

    TCountingObserver first_;
    TCountingObserver second_;
    TCountingObserver late_;
};

} // namespace

TEST_F(NotificationTest, AnObserverIsListedOnceAndRemovedOnce)
{
    Notifications().RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
    Notifications().RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
    SaveNewNote();
    EXPECT_EQ(first_.heard, 1);
    // One removal undoes both registrations. Had the observer been listed twice, one entry would
    // remain and the next save would raise the count to 2.
    Notifications().RegisterInsertObserver(&first_, TTestNote::ClassType(), false);
    SaveNewNote();
    EXPECT_EQ(first_.heard, 1);
    // Removing one never registered, or for a class without observers, changes nothing.
    Notifications().RegisterInsertObserver(&second_, TTestNote::ClassType(), false);
    Notifications().RegisterUpdateObserver(&second_, TTestEvent::ClassType(), false);
}

// A note is saved while the observer listens for folders, so a count above 0 would mean that the
// classes share a list.
TEST_F(NotificationTest, ObserversHearOnlyTheirOwnClass)
{
    Notifications().RegisterInsertObserver(&first_, TTestFolder::ClassType(), true);
    SaveNewNote();
    EXPECT_EQ(first_.heard, 0);
}

TEST_F(NotificationTest, AnObserverAddedDuringAnAnnouncementHearsTheNextOne)
{
    Notifications().RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
    // The step runs on both saves and registers late_ twice. Since an observer is listed once,
    // late_ still hears the second note only once.
    first_.onHeard = [this] { Notifications().RegisterInsertObserver(&late_, TTestNote::ClassType(), true); };
    SaveNewNote();
    EXPECT_EQ(late_.heard, 0);
    SaveNewNote();
    EXPECT_EQ(late_.heard, 1);
}

TEST_F(NotificationTest, AnObserverRemovedDuringAnAnnouncementEndsItEarly)
{
    Notifications().RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
    Notifications().RegisterInsertObserver(&second_, TTestNote::ClassType(), true);
    // first_ is called first and takes itself out while the list is being walked. The announcement
    // stops there, so second_, though still registered, is not told of this note.
    first_.onHeard
        = [this] { Notifications().RegisterInsertObserver(&first_, TTestNote::ClassType(), false); };
    SaveNewNote();
    EXPECT_EQ(first_.heard, 1);
    EXPECT_EQ(second_.heard, 0);
}

// While an end from outside stores records, the windows' side is muted: its observers hear nothing of
// them, not even once the mute has ended, while the data's side hears all.
TEST_F(NotificationTest, WhileTheWindowsAreMutedOnlyTheDataSideHears)
{
    second_.side = TqrListenerSide::Data;
    for (TCountingObserver* observer : {&first_, &second_}) {
        Notifications().RegisterInsertObserver(observer, TTestNote::ClassType(), true);
        Notifications().RegisterDeletedFlagObserver(observer, TTestNote::ClassType(), true);
        Notifications().RegisterObjectsDeletedObserver(observer, TTestNote::ClassType(), true);
    }
    {
        // The mute lasts as long as this object. The block ends before the counts are compared, so
        // announcements merely held back until then would show up as well.
        const TqrWindowSideMute mute;
        SaveNewNote();
        // Sent by hand with made-up keys, as only the number of calls is compared.
        Notifications().NotifyDeletedFlagChanged(TTestNote::ClassType(), {1}, true);
        Notifications().NotifyObjectsDeleted(TTestNote::ClassType(), {2});
    }
    // One number serves all three kinds of announcement, since each was made exactly once under
    // the mute.
    const struct {
        const char* Name;
        const TCountingObserver& Observer;
        int Heard;
    } cases[] = {{"the windows' side", first_, 0}, {"the data's side", second_, 1}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Observer.heard, row.Heard);
        EXPECT_EQ(row.Observer.flagChanges.size(), row.Heard);
        EXPECT_EQ(row.Observer.bulkDeletions.size(), row.Heard);
    }
    SaveNewNote();
    EXPECT_EQ(first_.heard, 1) << "the windows' side stayed muted";
}

TEST_F(NotificationTest, BulkAnnouncementsReachTheirOwnObservers)
{
    Notifications().RegisterDeletedFlagObserver(&first_, TTestNote::ClassType(), true);
    Notifications().RegisterObjectsDeletedObserver(&second_, TTestNote::ClassType(), true);
    // A changed flag and a deletion are separate kinds: first_ gets keys 1 and 2 with the flag,
    // second_ gets only 3. The folder key 4 reaches neither.
    Notifications().NotifyDeletedFlagChanged(TTestNote::ClassType(), {1, 2}, true);
    Notifications().NotifyObjectsDeleted(TTestNote::ClassType(), {3});
    Notifications().NotifyObjectsDeleted(TTestFolder::ClassType(), {4});
    EXPECT_EQ(first_.flagChanges, (QList<std::pair<QList<int>, bool>> {{{1, 2}, true}}));
    EXPECT_TRUE(first_.bulkDeletions.isEmpty());
    EXPECT_EQ(second_.bulkDeletions, QList<QList<int>>({{3}}));
}

// Many records updated as one unit of work are announced once: an observer that takes many at once hears
// their keys, one that takes them one by one hears each record as it is stored (one read for them all).
TEST_F(NotificationTest, ManyUpdatedRecordsAreAnnouncedOnce)
{
    const int first = SaveNewNote();
    const int second = SaveNewNote();
    // A key without a stored note: it stays in the announced list but yields no record, hence
    // three keys and two names below.
    const int gone = 999999;
    // first_ is registered both ways and must hear the bulk form only, or it would handle the same
    // records twice. second_ takes them one by one, and late_ listens for another class.
    Notifications().RegisterUpdateObserver(&first_, TTestNote::ClassType(), true);
    Notifications().RegisterUpdatesObserver(&first_, TTestNote::ClassType(), true);
    Notifications().RegisterUpdateObserver(&second_, TTestNote::ClassType(), true);
    Notifications().RegisterUpdatesObserver(&late_, TTestFolder::ClassType(), true);

    Notifications().NotifyObjectsUpdated(
        TUpdatedRecords(TTestNote::ClassType(), {second, gone, first}, connection_));
    EXPECT_EQ(first_.bulkUpdates, QList<QList<int>>({{second, gone, first}}));
    EXPECT_EQ(first_.bulkNames.size(), 2);
    EXPECT_TRUE(first_.updated.isEmpty());
    EXPECT_TRUE(second_.bulkUpdates.isEmpty());
    EXPECT_EQ(second_.updated.size(), 2);
    // The order of the single calls is left open, unlike that of the keys in the bulk call.
    EXPECT_TRUE(second_.updated.contains(first) && second_.updated.contains(second));
    EXPECT_TRUE(late_.bulkUpdates.isEmpty());

    // Inside a transaction it waits for the outermost commit, and a rollback drops it.
    first_.bulkUpdates.clear();
    {
        TDomainTransaction outer(connection_);
        Notifications().NotifyObjectsUpdated(TUpdatedRecords(TTestNote::ClassType(), {first}, connection_));
        EXPECT_TRUE(first_.bulkUpdates.isEmpty());
        outer.Rollback();
    }
    // Checked again after the block, because the transaction's end could still have sent what was
    // waiting.
    EXPECT_TRUE(first_.bulkUpdates.isEmpty());
}

// Saves gathered while a unit of work runs are announced together when it is announced, what a rollback
// took back left out; a save between its runs is announced as ever.
TEST_F(NotificationTest, SavesGatheredInAUnitOfWorkAreAnnouncedTogether)
{
    // Three roles: first and second are saved in a unit that commits, third in one that rolls back
    // and then once outside any unit.
    const int first = SaveNewNote();
    const int second = SaveNewNote();
    const int third = SaveNewNote();
    Notifications().RegisterUpdateObserver(&first_, TTestNote::ClassType(), true);
    Notifications().RegisterUpdatesObserver(&first_, TTestNote::ClassType(), true);
    Notifications().RegisterUpdateObserver(&second_, TTestNote::ClassType(), true);
    {
        // The gathered updates are announced when this object goes out of scope, so the checks
        // inside the block see the state before that.
        TDomainNotificationMgr::TUpdatesGathering gathering(Notifications(), connection_);
        gathering.Gather([&] {
            TDomainTransaction part(connection_);
            SaveNote(second);
            SaveNote(first);
            SaveNote(second);
            part.Commit();
        });
        gathering.Gather([&] {
            TDomainTransaction failing(connection_);
            SaveNote(third);
            failing.Rollback();
        });
        // second was saved twice but appears once, at the place of its first save, and third went
        // with the rollback.
        EXPECT_EQ(gathering.Gathered(TTestNote::ClassType()), (QList<int> {second, first}));
        SaveNote(third);
        EXPECT_EQ(second_.updated, QList<int> {third});
        EXPECT_TRUE(first_.bulkUpdates.isEmpty());
        // The rows the saves wrote are handed over, not read again.
        connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_Name = 'behind'"));
    }
    EXPECT_EQ(first_.bulkUpdates, QList<QList<int>>({{second, first}}));
    QStringList names = first_.bulkNames;
    // Sorted because the order in which the records are handed over is not part of the check.
    names.sort();
    EXPECT_EQ(names,
        (QStringList {QStringLiteral("changed %1").arg(first), QStringLiteral("changed %1").arg(second)}));
    EXPECT_EQ(first_.updated, QList<int> {third});
    // third was heard at once, then first and second from the gathering: 1 + 2 = 3, the double
    // save counting once.
    EXPECT_EQ(second_.updated.size(), 3);
}

} // namespace morvallin::test
