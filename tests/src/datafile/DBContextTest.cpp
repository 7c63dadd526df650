/*
 * Checks that the static accessors for the connection, key generator, schema and notifications
 * resolve through the context of the open data file, return null once that file is closed, and
 * start afresh when it is opened again.
 */
#include "KeyGenerator.h"
#include "KoCurrentDBFile.h"
#include "KoDataSchema.h"
#include "PersistenceTestFile.h"
#include "qrDomainNotificationMgr.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

using DBContextTest = PersistenceTest;

TEST_F(DBContextTest, TheOpenFilesContextServesTheProgramsClasses)
{
    EXPECT_EQ(TKoCurrentDBFile::GetContext(), context_.get());
    EXPECT_EQ(CurrentConnection(), &connection_);
    EXPECT_NE(dynamic_cast<TKeyGenerator*>(TKeyGeneratorBase::GetKeyGenerator()), nullptr);
    EXPECT_NE(dynamic_cast<TKoDataSchema*>(TqrDataSchema::GetInstance()), nullptr);
    EXPECT_EQ(TDomainNotificationMgr::GetInstance(), &context_->GetNotifications());
    EXPECT_EQ(TKeyGeneratorBase::GetKeyGenerator(false), context_->FindKeyGenerator());
}

TEST_F(DBContextTest, WithoutAnOpenFileNothingIsServed)
{
    CloseFile();
    EXPECT_EQ(CurrentConnection(), nullptr);
    EXPECT_EQ(TKeyGeneratorBase::GetKeyGenerator(), nullptr);
    EXPECT_EQ(TqrDataSchema::GetInstance(), nullptr);
    EXPECT_EQ(TDomainNotificationMgr::GetInstance(), nullptr);
    // Creating a domain object needs an open file, so without one it raises an assertion instead
    // of returning an object.
    EXPECT_THROW(TDomainObject::Create<TTestNote>(NullInteger), EAssertionFailed);
}

// Observers and cached keys of one file never reach the next one.
TEST_F(DBContextTest, TheNextFileStartsWithNothingOfThePrevious)
{
    struct TCounter : IDomainObserver {
        int inserted = 0;
        void ObjectInserted(TDomainObject&) override { ++inserted; }
        void ObjectUpdated(TDomainObject&) override { }
        void ObjectDeleted(TDomainObject&) override { }
    } counter;
    Notifications().RegisterInsertObserver(&counter, TTestNote::ClassType(), true);
    TDomainObject::Create<TTestNote>(NullInteger)->Save();
    EXPECT_EQ(counter.inserted, 1);
    CloseFile();
    OpenFile();
    TDomainObject::Create<TTestNote>(NullInteger)->Save();
    // The second note is saved after the reopening, so a registration that survived CloseFile
    // would raise this count to 2.
    EXPECT_EQ(counter.inserted, 1);
    // Both rows count because CloseFile and OpenFile keep the file's data; what starts anew is the
    // state in memory.
    EXPECT_EQ(CountRows(QStringLiteral("T_Note")), 2);
}

} // namespace morvallin::test
