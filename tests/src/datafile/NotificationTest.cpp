#include "PersistenceTestFile.h"
#include "qrDomainNotificationMgr.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// Counts what it hears; may run a step on each announcement.
class TCountingObserver : public IDomainObserver, public IDomainDataSetObserver
{
public:
    void ObjectInserted(TDomainObject&) override { Heard(); }
    void ObjectUpdated(TDomainObject&) override { Heard(); }
    void ObjectDeleted(TDomainObject&) override { Heard(); }
    void DeletedFlagChanged(const TDomainClass&, const QList<int>& ids, bool deleted) override
    {
        flagChanges.append({ids, deleted});
    }
    void ObjectsDeleted(const TDomainClass&, const QList<int>& ids) override { bulkDeletions.append(ids); }
    TqrListenerSide ListenerSide() const override { return side; }

    TqrListenerSide side = TqrListenerSide::Windows;
    int heard = 0;
    std::function<void()> onHeard;
    QList<std::pair<QList<int>, bool>> flagChanges;
    QList<QList<int>> bulkDeletions;

private:
    void Heard()
    {
        ++heard;
        if (onHeard)
            onHeard();
    }
};

class NotificationTest : public PersistenceTest
{
protected:
    void TearDown() override
    {
        for (TCountingObserver* observer : {&first_, &second_, &late_}) {
            Notifications().RegisterInsertObserver(observer, TTestNote::ClassType(), false);
            Notifications().RegisterInsertObserver(observer, TTestFolder::ClassType(), false);
            Notifications().RegisterDeletedFlagObserver(observer, TTestNote::ClassType(), false);
            Notifications().RegisterObjectsDeletedObserver(observer, TTestNote::ClassType(), false);
        }
        PersistenceTest::TearDown();
    }

    void SaveNewNote()
    {
        TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger);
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
    Notifications().RegisterInsertObserver(&first_, TTestNote::ClassType(), false);
    SaveNewNote();
    EXPECT_EQ(first_.heard, 1);
    // Removing one never registered, or for a class without observers, changes nothing.
    Notifications().RegisterInsertObserver(&second_, TTestNote::ClassType(), false);
    Notifications().RegisterUpdateObserver(&second_, TTestEvent::ClassType(), false);
}

TEST_F(NotificationTest, ObserversHearOnlyTheirOwnClass)
{
    Notifications().RegisterInsertObserver(&first_, TTestFolder::ClassType(), true);
    SaveNewNote();
    EXPECT_EQ(first_.heard, 0);
}

TEST_F(NotificationTest, AnObserverAddedDuringAnAnnouncementHearsTheNextOne)
{
    Notifications().RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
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
        const TqrWindowSideMute mute;
        SaveNewNote();
        Notifications().NotifyDeletedFlagChanged(TTestNote::ClassType(), {1}, true);
        Notifications().NotifyObjectsDeleted(TTestNote::ClassType(), {2});
    }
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
    Notifications().NotifyDeletedFlagChanged(TTestNote::ClassType(), {1, 2}, true);
    Notifications().NotifyObjectsDeleted(TTestNote::ClassType(), {3});
    Notifications().NotifyObjectsDeleted(TTestFolder::ClassType(), {4});
    EXPECT_EQ(first_.flagChanges, (QList<std::pair<QList<int>, bool>> {{{1, 2}, true}}));
    EXPECT_TRUE(first_.bulkDeletions.isEmpty());
    EXPECT_EQ(second_.bulkDeletions, QList<QList<int>>({{3}}));
}

} // namespace morvallin::test
