/*
 * Tests the calendar manager: lookup by ID and GUID, the calendar and festival lists that depend
 * on the settings, the reaction to file and option events, and date calls forwarded by calendar
 * ID. The fixture starts each of its tests with two calendars, lunar as 1 and Gregorian as 2, the
 * main one. Tests change the fixture's settings in place; the ID lists follow at once, while the
 * spare calendar the manager holds waits for OptionsChanged. The last test starts and stops the
 * whole module against settings in a temporary folder.
 */
#include "calendars/CalendarMgr.h"

#include "AppFolders.h"
#include "CalendarFixture.h"
#include "Exception.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "TestSupport.h"
#include "calendars/CalendarOptionsFactory.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "qrCalendarStore.h"

#include <gtest/gtest.h>

namespace
{

class CalendarMgrTest : public ::testing::Test
{
protected:
    // Must come before the reference below, which binds to the shared manager that this member's
    // constructor creates and loads.
    LoadedCalendars calendars;
    TCalendarMgr& manager = calendars.Manager();

    void ChooseLunarSpare() { calendars.Options.SpareCalendarGUID = TLunarCalendar::CalendarGUID(); }
};

TEST_F(CalendarMgrTest, NewFileLoadsTheGregorianRowAsMain)
{
    ASSERT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.GetMainCalendar(), manager.FindByID(kGregorianCalendarID));
    EXPECT_EQ(manager.GetMainCalendarID(), kGregorianCalendarID);
    EXPECT_EQ(manager.GetSpareCalendar(), nullptr);
    EXPECT_EQ(manager.FindByGUID(TLunarCalendar::CalendarGUID()), manager.FindByID(kLunarCalendarID));
    // An unknown ID or GUID gives null here, while the calls that need a calendar, such as
    // GetMinDate by ID, throw.
    EXPECT_EQ(manager.FindByID(3), nullptr);
    EXPECT_EQ(manager.FindByGUID(QUuid::createUuid()), nullptr);
}

TEST_F(CalendarMgrTest, CalendarNameIsTheLocalizedNameNotTheStoredOne)
{
    EXPECT_EQ(
        manager.FindByID(kLunarCalendarID)->GetName(), TKoRSStore::GetInstance()->GetLunarCalendarName());
    EXPECT_EQ(
        manager.GetCalendarName(kGregorianCalendarID), TKoRSStore::GetInstance()->GetGregorianCalendarName());
}

TEST_F(CalendarMgrTest, CalendarIDsByKind)
{
    struct Case {
        TCalendarIDsKind Kind;
        bool Spare;
        bool AllowAll;
        QList<int> Expected;
    };
    // The main calendar comes first, so the lists start with 2 although the lunar row has the
    // lower ID. Offered adds the lunar calendar if it is the spare one or if all calendars are
    // allowed; only with both off does it shrink to {2}. All ignores both settings.
    const Case cases[] = {
        {TCalendarIDsKind::MainOnly, true, true, {2}},
        {TCalendarIDsKind::MainAndSpare, true, true, {2, 1}},
        {TCalendarIDsKind::MainAndSpare, false, true, {2}},
        {TCalendarIDsKind::Offered, false, true, {2, 1}},
        {TCalendarIDsKind::Offered, false, false, {2}},
        {TCalendarIDsKind::Offered, true, false, {2, 1}},
        {TCalendarIDsKind::All, false, false, {2, 1}},
        {TCalendarIDsKind::All, true, true, {2, 1}},
    };
    for (const Case& c : cases) {
        calendars.Options.SpareCalendarGUID = c.Spare ? TLunarCalendar::CalendarGUID() : QUuid();
        calendars.Options.AllowUseAllCalendars = c.AllowAll;
        EXPECT_EQ(manager.GetCalendarIDs(c.Kind), c.Expected)
            << static_cast<int>(c.Kind) << " " << c.Spare << " " << c.AllowAll;
    }
}

TEST_F(CalendarMgrTest, SpareCalendarSameAsMainIsListedTwice)
{
    // The main and spare entries are not merged when both name the same calendar, so a caller of
    // MainAndSpare must be ready for a repeated ID.
    calendars.Options.SpareCalendarGUID = TGregorianCalendar::CalendarGUID();
    EXPECT_EQ(manager.GetCalendarIDs(TCalendarIDsKind::MainAndSpare), (QList<int> {2, 2}));
}

TEST_F(CalendarMgrTest, FestivalsOfMainAndSpareCalendar)
{
    ChooseLunarSpare();
    // The order counts in this comparison: Easter from the main Gregorian calendar first, then the
    // solar terms of the spare lunar calendar, numbered from 1. A festival ID has meaning only
    // together with its calendar ID.
    TFestivalInfoDynArray expected {{TGregorianCalendar::EasterFestivalID, kGregorianCalendarID}};
    for (int term = 1; term <= TLunarCalendar::SolarTermCount; ++term)
        expected.append({term, kLunarCalendarID});
    EXPECT_EQ(manager.GetFestivals(), expected);
    EXPECT_TRUE(manager.HasFestivals());
}

TEST_F(CalendarMgrTest, OnlyTheMainCalendarOffersFestivalCalendars)
{
    ChooseLunarSpare();
    EXPECT_EQ(
        manager.GetCalendarsToShow(false), (TCalendarDynArray {manager.FindByID(2), manager.FindByID(1)}));
    // With true, the list holds just the calendars that offer festival calendars. The lunar one
    // drops out even though it is the spare calendar and contributes festivals of its own.
    EXPECT_EQ(manager.GetCalendarsToShow(true), TCalendarDynArray {manager.FindByID(2)});
    EXPECT_TRUE(manager.HasFestivalCalendars());
    EXPECT_TRUE(manager.IsCalendarShown(kLunarCalendarID));

    // Either setting alone would keep the lunar calendar shown, so both have to be off before
    // IsCalendarShown turns false.
    calendars.Options.AllowUseAllCalendars = false;
    calendars.Options.SpareCalendarGUID = QUuid();
    EXPECT_FALSE(manager.IsCalendarShown(kLunarCalendarID));
}

TEST_F(CalendarMgrTest, SpareCalendarFollowsOnlyCalendarSettingChanges)
{
    ChooseLunarSpare();
    // The settings already name the lunar calendar, but the change flags lack ocfCalendar, so the
    // manager keeps its old, null spare calendar until the next call.
    manager.OptionsChanged(ocfGeneral | ocfContact);
    EXPECT_EQ(manager.GetSpareCalendar(), nullptr);
    manager.OptionsChanged(ocfCalendar);
    EXPECT_EQ(manager.GetSpareCalendar(), manager.FindByID(kLunarCalendarID));
}

TEST_F(CalendarMgrTest, ClosingEmptiesTheListAndOpeningReloads)
{
    ChooseLunarSpare();
    // Gives the manager a spare calendar first, so that the null check after closing shows that
    // this pointer is dropped along with the list.
    manager.OptionsChanged(ocfCalendar);
    manager.FileClosing();
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_FALSE(manager.CalendarExists(kGregorianCalendarID));
    EXPECT_EQ(manager.GetMainCalendar(), nullptr);
    EXPECT_EQ(manager.GetSpareCalendar(), nullptr);
    // Without a file, GetMainCalendar answers null, but the calls that must return a main
    // calendar's ID throw. Code that may run while no file is open has to test the pointer first.
    EXPECT_THROW(manager.GetMainCalendarID(), EAssertionFailed);
    EXPECT_THROW(manager.GetCalendarIDs(TCalendarIDsKind::Offered), EAssertionFailed);
    manager.FileOpened(NewFileCalendarRows());
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.GetMainCalendarID(), kGregorianCalendarID);
}

class RowsWithoutMain : public ICalendarRowSource
{
public:
    QList<TCalendarRow> ReadCalendarRows() const override
    {
        return {{1, TLunarCalendar::CalendarGUID().toString(), TLunarCalendar::RegisteredName(), false}};
    }
};

TEST_F(CalendarMgrTest, FileWithoutMainCalendarFailsToLoad)
{
    // The fixture has already loaded a main calendar. Clearing it makes sure that the exception
    // comes from the new rows, none of which is marked main.
    manager.Clear();
    EXPECT_THROW(manager.Reload(RowsWithoutMain()), EAssertionFailed);
}

TEST_F(CalendarMgrTest, UnknownCalendarKindHasNoArithmetic)
{
    const TCalendar unknown({7, QUuid::createUuid().toString(), QStringLiteral("Other"), false});
    EXPECT_EQ(unknown.GetArithmetic(), nullptr);
    // Asked twice on purpose: a failed first lookup must leave the calendar in a state where the
    // second one gives null again.
    EXPECT_EQ(unknown.GetArithmetic(), nullptr);
    EXPECT_TRUE(unknown.GetName().isEmpty());
}

TEST_F(CalendarMgrTest, StoreForwardsToTheCalendarOfTheID)
{
    const IqrCalendarStore* store = &manager;
    const int lunar = kLunarCalendarID;
    EXPECT_EQ(store->GetMinDate(lunar), Date(1901, 2, 19));
    EXPECT_EQ(store->GetMaxDate(lunar), Date(2051, 2, 10));
    EXPECT_EQ(GetCalendarMinYear(*store, lunar), 1901);
    EXPECT_EQ(GetCalendarMaxYear(*store, lunar), 2050);
    // Lunar year 2023 has a leap month after month 2, so its months run 1, 2, leap 2, 3 and so on,
    // 13 in all. Index 3 is therefore the leap month, and ordinary month 3 sits at index 4.
    // GetMonthNumber strips the leap flag and gives 2 for both second months.
    EXPECT_EQ(store->GetMonthsInYear(lunar, 2023), 13);
    EXPECT_EQ(store->GetMonthNumber(lunar, 2 | kLeapMonthFlag), 2);
    EXPECT_TRUE(store->IsValidMonth(lunar, 2023, 2 | kLeapMonthFlag));
    EXPECT_EQ(store->GetMonthOfIndex(lunar, 2023, 3), 2 | kLeapMonthFlag);
    EXPECT_EQ(store->GetIndexOfMonth(lunar, 2023, 3), 4);
    EXPECT_EQ(store->GetDaysInMonth(kGregorianCalendarID, 2024, 2), 29);
    EXPECT_EQ(store->EncodeDate(lunar, 2024, 1, 1), Date(2024, 2, 10));
    int year = 0;
    int monthCode = 0;
    int day = 0;
    store->DecodeDate(lunar, Date(2024, 2, 10), year, monthCode, day);
    EXPECT_EQ((QList<int> {year, monthCode, day}), (QList<int> {2024, 1, 1}));
    EXPECT_TRUE(store->HasDayTexts(lunar));
    EXPECT_FALSE(store->HasDayTexts(kGregorianCalendarID));
    EXPECT_EQ(store->FormatDate(lunar, Date(2024, 2, 10)), TLunarCalendar().FormatDate(Date(2024, 2, 10)));
    EXPECT_EQ(store->GetDayText(lunar, 2024, 1, 2), TLunarCalendar().GetDayText(2024, 1, 2, 0));
    EXPECT_EQ(store->GetMonthName(lunar, 1), TLunarCalendar().GetMonthName(1));
    EXPECT_THROW(store->GetMinDate(9), EAssertionFailed);
}

// The program's settings in a temporary configuration folder.
class SandboxedSettings
{
public:
    SandboxedSettings()
        : previousConfigHome_(qgetenv("XDG_CONFIG_HOME"))
    {
        // The old value was read in the initializer list, before this line overwrites it. Settings
        // and program folder both point below root_, which keeps the user's own configuration out
        // of the test.
        qputenv("XDG_CONFIG_HOME", root_.file(QStringLiteral("config")).toLocal8Bit());
        TAppFolders::SetProgramFolder(root_.file(QStringLiteral("bin")));
    }
    ~SandboxedSettings()
    {
        // The settings instance is shut down before the folder and the variable are put back, so
        // that it does not outlive the temporary folder it worked with.
        TOptions::ShutDown();
        TAppFolders::SetProgramFolder({});
        qputenv("XDG_CONFIG_HOME", previousConfigHome_);
    }
    SandboxedSettings(const SandboxedSettings&) = delete;
    SandboxedSettings& operator=(const SandboxedSettings&) = delete;

private:
    morvallin::test::TempDir root_;
    QByteArray previousConfigHome_;
};

TEST(CalendarMgrModuleTest, StartServesTheStoreTheSettingsAndHearsOptionChanges)
{
    const SandboxedSettings settings;
    StartCalendarMgrModule();
    TCalendarMgr* manager = TCalendarMgr::GetInstance(false);
    ASSERT_NE(manager, nullptr);
    // The module starts without calendars; the rows have to be loaded before FindByID below can
    // find the lunar one.
    manager->FileOpened(NewFileCalendarRows());
    EXPECT_EQ(GetCalendarStore(), static_cast<IqrCalendarStore*>(manager));
    EXPECT_EQ(&TCalendarOptionsFactory::GetCalendarOptions(),
        static_cast<ICalendarOptions*>(TOptions::GetInstance()));
    // The settings turn a calendar into its GUID through the manager.
    EXPECT_NO_THROW(TOptions::GetInstance()->SetSpareCalendar(manager->FindByID(kLunarCalendarID)));
    EXPECT_NO_THROW(TOptionsNotificationMgr::GetInstance()->Notify(ocfCalendar));

    StopCalendarMgrModule();
    EXPECT_EQ(GetCalendarStore(), nullptr);
    EXPECT_EQ(TCalendarMgr::GetInstance(false), nullptr);
    // The manager is freed by now. A notification that still reached it would use a dead object,
    // so stopping has to end its subscription too.
    EXPECT_NO_THROW(TOptionsNotificationMgr::GetInstance()->Notify(ocfCalendar));
}

} // namespace
