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
            notifications_.RegisterInsertObserver(observer, TTestNote::ClassType(), false);
            notifications_.RegisterInsertObserver(observer, TTestFolder::ClassType(), false);
            notifications_.RegisterDeletedFlagObserver(observer, TTestNote::ClassType(), false);
            notifications_.RegisterObjectsDeletedObserver(observer, TTestNote::ClassType(), false);
        }
        PersistenceTest::TearDown();
    }

    void SaveNewNote()
    {
        TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger);
        note->Save();
    }

    TDomainNotificationMgr& notifications_ = *TDomainNotificationMgr::GetInstance();
    TCountingObserver first_;
    TCountingObserver second_;
    TCountingObserver late_;
};

} // namespace

TEST_F(NotificationTest, AnObserverIsListedOnceAndRemovedOnce)
{
    notifications_.RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
    notifications_.RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
    SaveNewNote();
    EXPECT_EQ(first_.heard, 1);
    notifications_.RegisterInsertObserver(&first_, TTestNote::ClassType(), false);
    SaveNewNote();
    EXPECT_EQ(first_.heard, 1);
    // Removing one never registered, or for a class without observers, changes nothing.
    notifications_.RegisterInsertObserver(&second_, TTestNote::ClassType(), false);
    notifications_.RegisterUpdateObserver(&second_, TTestEvent::ClassType(), false);
}

TEST_F(NotificationTest, ObserversHearOnlyTheirOwnClass)
{
    notifications_.RegisterInsertObserver(&first_, TTestFolder::ClassType(), true);
    SaveNewNote();
    EXPECT_EQ(first_.heard, 0);
}

TEST_F(NotificationTest, AnObserverAddedDuringAnAnnouncementHearsTheNextOne)
{
    notifications_.RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
    first_.onHeard = [this] { notifications_.RegisterInsertObserver(&late_, TTestNote::ClassType(), true); };
    SaveNewNote();
    EXPECT_EQ(late_.heard, 0);
    SaveNewNote();
    EXPECT_EQ(late_.heard, 1);
}

TEST_F(NotificationTest, AnObserverRemovedDuringAnAnnouncementEndsItEarly)
{
    notifications_.RegisterInsertObserver(&first_, TTestNote::ClassType(), true);
    notifications_.RegisterInsertObserver(&second_, TTestNote::ClassType(), true);
    first_.onHeard
        = [this] { notifications_.RegisterInsertObserver(&first_, TTestNote::ClassType(), false); };
    SaveNewNote();
    EXPECT_EQ(first_.heard, 1);
    EXPECT_EQ(second_.heard, 0);
}

TEST_F(NotificationTest, BulkAnnouncementsReachTheirOwnObservers)
{
    notifications_.RegisterDeletedFlagObserver(&first_, TTestNote::ClassType(), true);
    notifications_.RegisterObjectsDeletedObserver(&second_, TTestNote::ClassType(), true);
    notifications_.NotifyDeletedFlagChanged(TTestNote::ClassType(), {1, 2}, true);
    notifications_.NotifyObjectsDeleted(TTestNote::ClassType(), {3});
    notifications_.NotifyObjectsDeleted(TTestFolder::ClassType(), {4});
    EXPECT_EQ(first_.flagChanges, (QList<std::pair<QList<int>, bool>> {{{1, 2}, true}}));
    EXPECT_TRUE(first_.bulkDeletions.isEmpty());
    EXPECT_EQ(second_.bulkDeletions, QList<QList<int>>({{3}}));
}

} // namespace morvallin::test
