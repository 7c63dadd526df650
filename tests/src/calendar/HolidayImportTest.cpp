/*
 * Imports a small holiday file into a real data file and compares the stored rows, the result
 * counts and the progress calls with what the file should give. SetUp writes the file and looks up
 * the default event group; Import parses and stores it; Row builds the text that StoredHolidays
 * should answer. The later tests stop the import by a cancel, a refused insert or a lost
 * transaction, and check what is left in the tables and that no transaction stays open.
 */
#include "HolidayImportFixture.h"
#include "KoDataGatewayBase.h"
#include "events/Event.h"
#include "holidays/HolidayFileImporter.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"
#include "recurrence/RecurrenceTypes.h"

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

class HolidayImportTest : public HolidayImportFixture
{
protected:
    void SetUp() override
    {
        HolidayImportFixture::SetUp();
        // Four holidays cover the kinds of rule: a fixed date, the fourth Thursday of November, a
        // lunar date, and a day counted from Easter.
        fileName_ = WriteHolidayFile(QStringLiteral("testland.mph"),
            QStringLiteral("[Info]\nTitle=Testland\nPlace=Capital\n"
                           "[Gregorian]\nA=1.1,New Year,11.4Thu,Thanksgiving\n"
                           "[Lunar]\nL=8.15,Mid-Autumn\n[Special]\nE=Easter-2,Good Friday\n"));
        eventGroup_ = QString::number(
            TInfoTypeMgr::GetInstance()->GetDefaultFolderID(TEvent::ClassType().GetInfoTypeID()));
    }

    // Parses the file anew on each call, so every import starts with fresh holiday records. The 5
    // is the reminder's lead time in days, which shows in the rows only when remind is true.
    THolidayImportResult Import(
        bool checkDuplicates, bool remind = false, const THolidayFileImporter::TProgress& progress = {})
    {
        return THolidayFileImporter::Import(
            {THolidayFileParser::ParseFile(fileName_)}, progress, checkDuplicates, 5, remind);
    }

    // Must keep the column order of StoredHolidays. The remind text fills two columns at once:
    // "1|7200" is a reminder 7200 minutes ahead, "0|-" is none.
    QString Row(const char* content, int pattern, int calendar, const char* remind = "0|-") const
    {
        return QStringLiteral("%1|12|%2|%3|%4|%5")
            .arg(QString::fromLatin1(content))
            .arg(pattern)
            .arg(calendar)
            .arg(QString::fromLatin1(remind), eventGroup_);
    }

    QString fileName_;
    QString eventGroup_;
};

TEST_F(HolidayImportTest, EveryHolidayBecomesAYearlyHolidayEventInTheEventsGroup)
{
    QList<std::pair<int, int>> calls;
    const THolidayImportResult result = Import(false, true, [&calls](int done, int total, bool&) {
        calls.append({done, total});
    });
    EXPECT_EQ(result.Imported, 4);
    EXPECT_TRUE(result.Failed.isEmpty());
    EXPECT_FALSE(result.Cancelled);
    // Five days ahead: 7200 minutes before the start.
    EXPECT_EQ(StoredHolidays(),
        QStringList({Row("Good Friday", rtRegular, kGregorianCalendarID, "1|7200"),
            Row("Mid-Autumn", rtAnnually, kLunarCalendarID, "1|7200"),
            Row("New Year", rtAnnually, kGregorianCalendarID, "1|7200"),
            Row("Thanksgiving", rtAnnually, kGregorianCalendarID, "1|7200")}));
    // Progress starts at 0 of 4, goes up by one per holiday and reports 4 of 4 once more at the
    // end.
    EXPECT_EQ(calls, (QList<std::pair<int, int>> {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 4}}));
    EXPECT_EQ(TKoDataGateway::GetConnection().TransactionLevel(), 0);

    // The series falls where the holiday does, year after year.
    const IDataSetSourcePtr row = TKoDataGateway::GetConnection().OpenQuery(
        QStringLiteral("SELECT C_ID FROM T_Event WHERE C_Content = 'Thanksgiving'"), TQueryKind::ReadOnly);
    row->First();
    const TDomainPtr<TEvent> event = Reload(row->Fields()[0]->AsInteger());
    EXPECT_EQ(event->GetPlace(), QStringLiteral("Capital"));
    EXPECT_TRUE(event->GetWholeDayFlag());
    // November 2026 starts on a Sunday, so its Thursdays are 5, 12, 19 and 26; in 2027 the fourth
    // one is the 25th.
    EXPECT_EQ(event->GetNextOccurrenceAfter(Date(2026, 1, 1)), Date(2026, 11, 26));
    EXPECT_EQ(event->GetNextOccurrenceAfter(Date(2026, 12, 1)), Date(2027, 11, 25));
}

TEST_F(HolidayImportTest, WithTheDuplicateCheckASecondImportAddsNothingWithoutItAgainEverything)
{
    ASSERT_EQ(Import(true).Imported, 4);
    const QStringList once = StoredHolidays();
    const THolidayImportResult again = Import(true);
    EXPECT_EQ(again.Imported, 0);
    EXPECT_FALSE(again.Cancelled);
    // Comparing whole rows, not just their number, also shows that the second import altered
    // nothing.
    EXPECT_EQ(StoredHolidays(), once);

    EXPECT_EQ(Import(false).Imported, 4);
    EXPECT_EQ(EventCount(), 8);
}

TEST_F(HolidayImportTest, UnselectedHolidaysAreLeftOutAndNotCounted)
{
    const IHolidayFileInfoPtr info = THolidayFileParser::ParseFile(fileName_);
    // Leaves out New Year and Mid-Autumn; the total given to the progress callback must drop to 2
    // as well.
    info->GetHolidays()[0].Selected = false;
    info->GetHolidays()[2].Selected = false;
    int lastTotal = -1;
    const THolidayImportResult result = THolidayFileImporter::Import(
        {info}, [&lastTotal](int, int total, bool&) { lastTotal = total; }, false, 5, false);
    EXPECT_EQ(result.Imported, 2);
    EXPECT_EQ(lastTotal, 2);
    EXPECT_EQ(StoredHolidays(),
        QStringList({Row("Good Friday", rtRegular, kGregorianCalendarID),
            Row("Thanksgiving", rtAnnually, kGregorianCalendarID)}));
}

TEST_F(HolidayImportTest, ACancelAtAnyPointLeavesTheFileUnchanged)
{
    // An event from before the import: it must survive each cancel, so the expected count is 1,
    // not 0.
    SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Dentist"));
    // Runs from before the first holiday (0) to after the last (4), where all four have been gone
    // through and must still be undone. Each round starts from what the one before left behind.
    for (int cancelAt = 0; cancelAt <= 4; ++cancelAt) {
        const THolidayImportResult result
            = Import(false, false, [cancelAt](int done, int, bool& cancel) { cancel = done == cancelAt; });
        EXPECT_TRUE(result.Cancelled) << cancelAt;
        EXPECT_EQ(result.Imported, 0) << cancelAt;
        EXPECT_EQ(EventCount(), 1) << cancelAt;
        EXPECT_EQ(TKoDataGateway::GetConnection().TransactionLevel(), 0) << cancelAt;
    }
}

TEST_F(HolidayImportTest, AHolidayThatCannotBeWrittenIsLeftOutUncountedAndNamed)
{
    // Without rollback only this insert fails, so the import can go on and keep the other three
    // holidays.
    RefuseEvent(QStringLiteral("Thanksgiving"), false);
    const THolidayImportResult result = Import(false);
    EXPECT_EQ(result.Imported, 3);
    EXPECT_EQ(result.Failed, QStringList({QStringLiteral("Thanksgiving")}));
    EXPECT_EQ(StoredHolidays(),
        QStringList({Row("Good Friday", rtRegular, kGregorianCalendarID),
            Row("Mid-Autumn", rtAnnually, kLunarCalendarID),
            Row("New Year", rtAnnually, kGregorianCalendarID)}));
    // Nothing of it stayed behind: no link row without its event.
    EXPECT_EQ(
        TKoDataGateway::GetConnection()
            .OpenQuery(QStringLiteral("SELECT * FROM T_InfoFolder T1 WHERE NOT EXISTS (SELECT C_ID FROM "
                                      "T_Event T2 WHERE T2.C_ID = T1.C_InfoID) AND T1.C_InfoTypeID = ")
                    + QString::number(TEvent::ClassType().GetInfoTypeID()),
                TQueryKind::ReadOnly)
            ->GetDataSet()
            .RecordCount(),
        0);
}

TEST_F(HolidayImportTest, AnErrorThatEndsTheImportRollsEverythingBackAndIsRaised)
{
    // Here the refusal ends the transaction under the import, so the holidays written before it
    // are lost too and there is nothing left to continue in.
    RefuseEvent(QStringLiteral("Thanksgiving"), true);
    EXPECT_THROW(Import(false), Exception);
    EXPECT_EQ(EventCount(), 0);
    EXPECT_EQ(TKoDataGateway::GetConnection().TransactionLevel(), 0);
    // The file stays usable.
    SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Dentist"));
    // The trigger is still in place but matches only Thanksgiving, so this event is stored.
    EXPECT_EQ(EventCount(), 1);
}

} // namespace
} // namespace morvallin::test
