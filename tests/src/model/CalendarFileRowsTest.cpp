/*
 * Checks that a calendar manager is filled when a data file is created or opened, and emptied when
 * the file is closed. The fixture registers the calendar and persistence classes, gives the
 * default rows made-up names and adds a row listener to the data file class. The test then drives
 * only the file and watches the manager follow, without loading a calendar itself.
 */
#include "calendars/CalendarFileRows.h"

#include "CalendarFixture.h"
#include "KoDBFileBase.h"
#include "KoDefaultRows.h"
#include "KoPersistence.h"
#include "TestSupport.h"
#include "calendars/CalendarArithmeticFactory.h"
#include "calendars/CalendarOptionsFactory.h"
#include "calendars/CalendarRegistry.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"

#include <gtest/gtest.h>

namespace
{

// The program's calendars and persistence classes, other default rows made up, and a manager fed by
// the data file.
class CalendarFileRowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TCalendarRegistry::Clear();
        RegisterCalendarModules();
        RegisterPersistenceClasses();
        TKoDefaultRows::SetInfoTypeSource([] {
            return QList<TKoDefaultInfoType> {
                {QStringLiteral("{33333333-0000-0000-0000-000000000001}"), QStringLiteral("Notes")}};
        });
        TKoDefaultRows::SetEventLabelNameSource([](int type) { return QStringLiteral("E%1").arg(type); });
        TKoDefaultRows::SetTaskLabelNameSource([](int type) { return QStringLiteral("T%1").arg(type); });
        TCalendarOptionsFactory::SetCalendarOptions(&options_);
        TKoDBFileBase::AddListener(&rows_);
    }
    void TearDown() override
    {
        // The file instance goes first, while the listener, options and row sources it was set up
        // with are still in place. The static registrations must be undone as well, because
        // options_ and rows_ die with the fixture and would leave dangling pointers for the next
        // test.
        TKoDBFileBase::FreeInstance();
        TKoDBFileBase::RemoveListener(&rows_);
        TCalendarOptionsFactory::SetCalendarOptions(nullptr);
        TKoDefaultRows::SetCalendarSource({});
        TKoDefaultRows::SetInfoTypeSource({});
        TKoDefaultRows::SetEventLabelNameSource({});
        TKoDefaultRows::SetTaskLabelNameSource({});
        TCalendarRegistry::Clear();
    }

    TestCalendarOptions options_;
    TCalendarMgr manager_;
    // Built from manager_, so it has to be declared after it; destruction then runs in reverse
    // order.
    TCalendarFileRows rows_ {manager_};
    morvallin::test::TempDir dir_;
};

TEST_F(CalendarFileRowsTest, TheManagerHoldsTheCalendarsOfTheOpenFileOnly)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(dir_.file(QStringLiteral("new.mor")), QString());
    ASSERT_EQ(manager_.Count(), 2);
    EXPECT_EQ(manager_.FindByID(kLunarCalendarID)->GetCalendarGUID(), TLunarCalendar::CalendarGUID());
    EXPECT_EQ(manager_.GetMainCalendar()->GetID(), kGregorianCalendarID);
    EXPECT_EQ(manager_.GetMainCalendar()->GetCalendarGUID(), TGregorianCalendar::CalendarGUID());
    // The count goes from 2 to 0 and back to 2, so the calendars seen after reopening were read
    // again from the file and are not leftovers.
    file.CloseWithoutFinish();
    EXPECT_EQ(manager_.Count(), 0);
    file.Open(dir_.file(QStringLiteral("new.mor")), QString());
    EXPECT_EQ(manager_.Count(), 2);
}

} // namespace
