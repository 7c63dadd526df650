#include "Clock.h"
#include "DataSet.h"
#include "Exception.h"
#include "Field.h"
#include "ImportTestHelpers.h"
#include "KoCurrentDBFile.h"
#include "KoMultiLang.h"
#include "KoSerializedPasswords.h"
#include "ProgramDataFile.h"
#include "import/CSVFileReader.h"
#include "import/CsvDateFormats.h"
#include "import/ImportFieldMapping.h"
#include "import/ImportInfoHelpers.h"
#include "import/ImportResultText.h"
#include "import/Importer.h"
#include "qrDB.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "secrets/PasswordObjectBase.h"
#include "secrets/PasswordRecords.h"

#include <QFile>
#include <QLocale>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

namespace morvallin::test
{
namespace
{

// Every field of the target is given by the test; no rule is involved.
class ImportFixedMapping : public IImportFieldMapping
{
public:
    explicit ImportFixedMapping(QStringList targets)
        : targets_(std::move(targets))
    {
    }
    QString GetTargetField(const QString&) const override { return {}; }
    void SetTargetField(const QString&, const QString&) override { }
    QString GetTargetFieldAt(int column) const override { return targets_.value(column); }
    void SetTargetFieldAt(int column, const QString& fieldName) override { targets_[column] = fieldName; }
    int GetColumnCount() const override { return int(targets_.size()); }

private:
    QStringList targets_;
};

class ImportImporterTest : public ProgramDataFileTest
{
protected:
    TImportResult Import(const char* className, const QString& csv, const QStringList& targets,
        const TImporter::TProgress& progress = {})
    {
        const int typeID = InfoTypeID(className);
        const TInfoClass& infoClass = *TInfoTypeMgr::GetInstance()->GetInfoClass(typeID);
        const auto reader = TCSVFileReader::FromText(csv);
        ImportFixedMapping mapping(targets);
        const TImportOriginalDataParser parser(infoClass.GetTableName());
        return TImporter::Run(mapping, *reader, progress, typeID,
            TInfoTypeMgr::GetInstance()->GetDefaultFolderID(typeID), parser);
    }
    IDataSetSourcePtr Rows(const QString& sql)
    {
        return TKoCurrentDBFile::GetConnection()->OpenReadOnlyQuery(sql);
    }
    int Count(const QString& sql) { return Rows(sql)->GetDataSet().RecordCount(); }
};

TEST_F(ImportImporterTest, ContactsTakeConvertedValuesAndTheirGroup)
{
    const TImportResult result = Import("TContact",
        QStringLiteral("First,Street,Street 2,Street 3,Importance,Gender,Birthday\r\n"
                       "Anna,Main St 1,Floor 2,Room 3,High,F,1980-04-02 10:30\r\n"
                       "Ben,,,,4,M,\r\n"),
        {QStringLiteral("C_FirstName"), QStringLiteral("C_HomeStreet"), QStringLiteral("C_HomeStreet"),
            QStringLiteral("C_HomeStreet"), QStringLiteral("C_Priority"), QStringLiteral("C_Gender"),
            QStringLiteral("C_Birthday")});
    EXPECT_EQ(result.Imported, 2);
    EXPECT_TRUE(result.Skipped.empty());
    const IDataSetSourcePtr rows
        = Rows(QStringLiteral("SELECT C_ID, C_FirstName, C_HomeStreet, C_Priority, C_Gender, C_Birthday FROM "
                              "T_Contact ORDER BY C_FirstName"));
    TDataSet& contacts = rows->GetDataSet();
    ASSERT_EQ(contacts.RecordCount(), 2);
    contacts.First();
    EXPECT_EQ(contacts.FieldByName(QStringLiteral("C_HomeStreet"))->AsString(),
        QStringLiteral("Main St 1\r\nFloor 2\r\nRoom 3"));
    EXPECT_EQ(contacts.FieldByName(QStringLiteral("C_Priority"))->AsInteger(), 3);
    EXPECT_EQ(contacts.FieldByName(QStringLiteral("C_Gender"))->AsInteger(), 1);
    EXPECT_EQ(
        contacts.FieldByName(QStringLiteral("C_Birthday"))->AsDateTime(), TDateUtils::EncodeDate(1980, 4, 2));
    contacts.Next();
    EXPECT_EQ(contacts.FieldByName(QStringLiteral("C_Priority"))->AsInteger(), 4);
    EXPECT_EQ(contacts.FieldByName(QStringLiteral("C_Gender"))->AsInteger(), 0);
    const int typeID = InfoTypeID("TContact");
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM T_InfoFolder WHERE C_InfoTypeID = %1 AND C_FolderID = %2")
                        .arg(typeID)
                        .arg(TInfoTypeMgr::GetInstance()->GetDefaultFolderID(typeID))),
        2);
}

TEST_F(ImportImporterTest, TextsLongerThanTheirFieldAreCutToItsSizeAndCounted)
{
    const QString clef = QStringLiteral("\U0001D11E"); // one character in two UTF-16 units
    const struct {
        const char* Name;
        QString Company;
        QString Stored;
    } cases[] {
        {"fits", QString(255, u'a'), QString(255, u'a')},
        {"one too many", QString(256, u'b'), QString(255, u'b')},
        {"ten megabytes", QString(10 << 20, u'c'), QString(255, u'c')},
        {"pairs count as one", QString(254, u'd') + clef + clef, QString(254, u'd') + clef},
        // A visible character that would not fit whole is left out whole.
        {"accent", QString(254, u'e') + QStringLiteral("e\u0301"), QString(254, u'e')},
        {"skin tone", QString(254, u'f') + QStringLiteral("\U0001F44D\U0001F3FD"), QString(254, u'f')},
        {"family", QString(251, u'g') + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
            QString(251, u'g')},
    };
    QString csv = QStringLiteral("First,Company\r\n");
    for (const auto& row : cases)
        csv += QLatin1String(row.Name) + u',' + row.Company + QStringLiteral("\r\n");
    const TImportResult result
        = Import("TContact", csv, {QStringLiteral("C_FirstName"), QStringLiteral("C_Company")});
    EXPECT_EQ(result.Imported, 7);
    EXPECT_EQ(result.Shortened, 6);
    for (const auto& row : cases) {
        const IDataSetSourcePtr rows
            = Rows(QStringLiteral("SELECT C_Company FROM T_Contact WHERE C_FirstName = '%1'")
                       .arg(QLatin1String(row.Name)));
        ASSERT_EQ(rows->GetDataSet().RecordCount(), 1) << row.Name;
        EXPECT_EQ(rows->GetDataSet().FieldByName(QStringLiteral("C_Company"))->AsString(), row.Stored)
            << row.Name;
    }
}

TEST_F(ImportImporterTest, ValuesThatCannotBeReadAreLeftOutAndCounted)
{
    const TImportResult result = Import("TContact",
        QStringLiteral("First,Birthday,Anniversary,Importance\r\n"
                       "Anna,someday,2001-06-09,High\r\n"
                       "Ben,1980-04-02,,\r\n"),
        {QStringLiteral("C_FirstName"), QStringLiteral("C_Birthday"), QStringLiteral("C_Anniversary"),
            QStringLiteral("C_Priority")});
    EXPECT_EQ(result.Imported, 2);
    EXPECT_TRUE(result.Skipped.empty());
    // An empty value is no value to read.
    EXPECT_EQ(result.Unreadable, 1);
    const IDataSetSourcePtr rows
        = Rows(QStringLiteral("SELECT C_Birthday, C_Anniversary FROM T_Contact WHERE C_FirstName = 'Anna'"));
    ASSERT_EQ(rows->GetDataSet().RecordCount(), 1);
    EXPECT_TRUE(rows->FieldByName(QStringLiteral("C_Birthday")).IsNull());
    EXPECT_EQ(
        rows->FieldByName(QStringLiteral("C_Anniversary")).AsDateTime(), TDateUtils::EncodeDate(2001, 6, 9));
}

TEST_F(ImportImporterTest, EventsWhoseStartOrEndCannotBeReadAreSkippedNotMovedToToday)
{
    const TImportResult result = Import("TEvent",
        QStringLiteral("Subject,Start Time,Start Date,End Date,End Time,Reminder\r\n"
                       "readable,10:00,2026-12-25,2026-12-25,11:00,15\r\n"
                       "start date unreadable,10:00,someday,2026-12-25,11:00,15\r\n"
                       "end time unreadable,10:00,2026-12-25,2026-12-25,late,15\r\n"
                       "reminder unreadable,10:00,2026-12-25,2026-12-25,11:00,soon\r\n"),
        {QStringLiteral("C_Content"), QStringLiteral("StartTime_Time"), QStringLiteral("StartTime_Date"),
            QStringLiteral("EndTime_Date"), QStringLiteral("EndTime_Time"),
            QStringLiteral("C_RemindBeforeMinutes")});
    EXPECT_EQ(result.Imported, 2);
    EXPECT_EQ(result.Unreadable, 1);
    ASSERT_EQ(result.Skipped.size(), 2u);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    EXPECT_EQ(result.Skipped[0].Line, 3);
    EXPECT_EQ(
        result.Skipped[0].Reason, Format(texts.GetImportUnreadableDateFmt(), {QStringLiteral("someday")}));
    EXPECT_EQ(result.Skipped[1].Line, 4);
    EXPECT_EQ(result.Skipped[1].Reason, Format(texts.GetImportUnreadableDateFmt(), {QStringLiteral("late")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_StartTime = #2026-12-25 10:00# AND "
                                   "C_EndTime = #2026-12-25 11:00#")),
        2);
}

// An end before its start is set to the start; the last page counts the records whose end moved and
// names the first of them by line and title, as it names the skipped ones.
TEST_F(ImportImporterTest, EndsBeforeTheirStartAreSetToItAndTold)
{
    const QStringList eventTargets {QStringLiteral("C_Content"), QStringLiteral("StartTime_Date"),
        QStringLiteral("StartTime_Time"), QStringLiteral("EndTime_Date"), QStringLiteral("EndTime_Time")};
    QString manyEvents;
    for (int i = 1; i <= 12; ++i)
        manyEvents += QStringLiteral("e%1,2026-12-25,10:00,2026-12-25,09:00\r\n").arg(i);
    const struct {
        const char* Name;
        const char* ClassName;
        QString Rows;
        QStringList Targets;
        int EndsAtStart;
        const char* Told;
    } cases[] = {
        {"events", "TEvent",
            QStringLiteral("Dentist,2026-12-25,10:00,2026-12-25,09:00\r\n"
                           "Carols,2026-12-25,10:00,2026-12-25,11:00\r\n"
                           ",2026-12-25,10:00,2026-12-24,11:00\r\n"),
            eventTargets, 2,
            "Import was successful! 3 records have been imported.\n\n"
            "2 record(s) ended before they started; their end was set to their start:\n"
            "Line 2 (Dentist)\nLine 4"},
        {"an end at the start stays", "TEvent", QStringLiteral("Call,2026-12-25,10:00,2026-12-25,10:00\r\n"),
            eventTargets, 1, "Import was successful! 1 records have been imported."},
        {"a task", "TTask", QStringLiteral("Taxes,2026-12-20,2026-12-10\r\n"),
            {QStringLiteral("C_Content"), QStringLiteral("C_StartTime"), QStringLiteral("C_EndTime")}, 1,
            "Import was successful! 1 records have been imported.\n\n"
            "1 record(s) ended before they started; their end was set to their start:\n"
            "Line 2 (Taxes)"},
        // The batch is written again one record at a time after the skipped one failed.
        {"beside a skipped record", "TEvent",
            QStringLiteral("Dentist,2026-12-25,10:00,2026-12-25,09:00\r\n"
                           "Gone,someday,10:00,2026-12-25,09:00\r\n"),
            eventTargets, 1,
            "1 record(s) were imported; 1 could not be imported and were skipped:\n"
            "Line 3 (Gone): 'someday' could not be read as a date or time, which the record needs.\n\n"
            "1 record(s) ended before they started; their end was set to their start:\n"
            "Line 2 (Dentist)"},
        {"more than are named", "TEvent", manyEvents, eventTargets, 12,
            "Import was successful! 12 records have been imported.\n\n"
            "12 record(s) ended before they started; their end was set to their start:\n"
            "Line 2 (e1)\nLine 3 (e2)\nLine 4 (e3)\nLine 5 (e4)\nLine 6 (e5)\nLine 7 (e6)\nLine 8 (e7)\n"
            "Line 9 (e8)\nLine 10 (e9)\nLine 11 (e10)\n..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString table = QStringLiteral("T_") + QLatin1String(c.ClassName + 1);
        TKoCurrentDBFile::GetConnection()->ExecSQL(QStringLiteral("DELETE FROM %1").arg(table));
        const TImportResult result
            = Import(c.ClassName, c.Targets.join(u',') + QStringLiteral("\r\n") + c.Rows, c.Targets);
        EXPECT_EQ(ImportResultText(result).toStdString(), c.Told);
        EXPECT_EQ(Count(QStringLiteral("SELECT C_ID FROM %1 WHERE C_EndTime = C_StartTime").arg(table)),
            c.EndsAtStart);
    }
}

// Before 30 December 1899 a stored time of day follows the minus sign: an end there is still after its
// start, and nothing moves it.
TEST_F(ImportImporterTest, EventTimesBeforeDayZeroAreStoredAsRead)
{
    const QLocale previous;
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    QLocale::setDefault(QLocale(QLatin1String("en_US")));
    const struct {
        const char* Row;
        const char* Start;
        const char* End;
    } cases[] = {
        {"1/1/1800,09:00,1/1/1800,10:00", "1800-01-01 09:00", "1800-01-01 10:00"},
        {"12/29/1899,23:00,12/30/1899,01:00", "1899-12-29 23:00", "1899-12-30 01:00"},
        {"1/1/2000,09:00,1/1/2000,10:00", "2000-01-01 09:00", "2000-01-01 10:00"},
    };
    QString csv = QStringLiteral("Subject,Start Date,Start Time,End Date,End Time\r\n");
    for (size_t i = 0; i < std::size(cases); ++i)
        csv += QStringLiteral("r%1,%2\r\n").arg(i).arg(QLatin1String(cases[i].Row));
    const TImportResult result = Import("TEvent", csv,
        {QStringLiteral("C_Content"), QStringLiteral("StartTime_Date"), QStringLiteral("StartTime_Time"),
            QStringLiteral("EndTime_Date"), QStringLiteral("EndTime_Time")});
    EXPECT_EQ(result.Imported, int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Row);
        const IDataSetSourcePtr stored = Rows(
            QStringLiteral("SELECT C_StartTime, C_EndTime FROM T_Event WHERE C_Content = 'r%1'").arg(i));
        ASSERT_EQ(stored->GetDataSet().RecordCount(), 1);
        const auto text = [&stored](const char* column) {
            const TDateTime value = stored->FieldByName(QLatin1String(column)).AsDateTime();
            return (TDateUtils::ToQDate(value).toString(Qt::ISODate) + QLatin1Char(' ')
                + TDateUtils::ToQTime(value).toString(QStringLiteral("hh:mm")))
                .toStdString();
        };
        EXPECT_EQ(text("C_StartTime"), cases[i].Start);
        EXPECT_EQ(text("C_EndTime"), cases[i].End);
    }
}

// A start or an end that the event's calendar cannot hold is told by the cells it was read from and the
// calendar's days, where the record failed on the empty column the calendar check left.
TEST_F(ImportImporterTest, EventDatesOutsideTheirCalendarAreToldByTheirCells)
{
    const QLocale previous;
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    QLocale::setDefault(QLocale(QLatin1String("en_US")));
    const struct {
        const char* Row;
        const char* Cells;
    } cases[] = {
        {"start,0001-01-01,10:00,2026-12-25,11:00", "0001-01-01 10:00"},
        {"end,2026-12-25,10:00,0099-12-31,", "0099-12-31"},
    };
    QString csv = QStringLiteral("Subject,Start Date,Start Time,End Date,End Time\r\n");
    for (const auto& c : cases)
        csv += QLatin1String(c.Row) + QStringLiteral("\r\n");
    const TImportResult result = Import("TEvent", csv,
        {QStringLiteral("C_Content"), QStringLiteral("StartTime_Date"), QStringLiteral("StartTime_Time"),
            QStringLiteral("EndTime_Date"), QStringLiteral("EndTime_Time")});
    EXPECT_EQ(result.Imported, 0);
    ASSERT_EQ(result.Skipped.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(result.Skipped[i].Reason.toStdString(),
            QStringLiteral("'%1' lies outside the record's calendar, which holds the days from Friday, "
                           "January 1, 0100 to Friday, December 31, 9999.")
                .arg(QLatin1String(cases[i].Cells))
                .toStdString());
    }
}

// A file decides the order of day and month of its dates that both orders read: a date that only one
// order reads as a day of the calendar tells the order of every column, or of its own where columns
// disagree; what nothing decides is read in the locale's order and counted. The last page names each
// column whose dates were read otherwise than in the locale's order, in which order and why.
TEST_F(ImportImporterTest, TheFilesOwnDatesDecideTheOrderOfDayAndMonth)
{
    const QLocale previous;
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    SettableClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    struct TRow {
        const char* Birthday;
        const char* Anniversary;
        const char* StoredBirthday;
        const char* StoredAnniversary;
    };
    const struct {
        const char* Name;
        std::vector<TRow> Rows;
        int Undecided;
        int Conflicting;
        const char* Told;
        const char* Locale = "en_US";
    } cases[] = {
        {"day first between slashes",
            {{"12/04/1990", "", "1990-04-12", ""}, {"25/09/1988", "", "1988-09-25", ""},
                {"03/11/1995", "", "1995-11-03", ""}},
            0, 0,
            "Import was successful! 3 records have been imported.\n\n"
            "Birthday: day first, from 1 date only that order reads"},
        {"day first between dashes, two-digit years",
            {{"12-04-90", "", "1990-04-12", ""}, {"03-11-95", "", "1995-11-03", ""},
                {"25-09-88", "", "1988-09-25", ""}},
            0, 0,
            "Import was successful! 3 records have been imported.\n\n"
            "Birthday: day first, from 1 date only that order reads"},
        {"one column tells the other",
            {{"12/04/1990", "25/09/2010", "1990-04-12", "2010-09-25"}, {"03/11/1995", "", "1995-11-03", ""}},
            0, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "Birthday: day first, as Anniversary; Anniversary: day first, from 1 date only that order reads"},
        {"dates of one column tell the other",
            {{"25/09/1988", "", "1988-09-25", ""}, {"13/01/1990", "", "1990-01-13", ""},
                {"04/05/1980", "05/06/2010", "1980-05-04", "2010-06-05"}},
            0, 0,
            "Import was successful! 3 records have been imported.\n\n"
            "Birthday: day first, from 2 dates only that order reads; Anniversary: day first, as Birthday"},
        {"a column whose dates read alike in both orders is not named",
            {{"25/09/1988", "2010-05-05", "1988-09-25", "2010-05-05"},
                {"03/11/1995", "06/06/2011", "1995-11-03", "2011-06-06"}},
            0, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "Birthday: day first, from 1 date only that order reads"},
        {"a column of dates that only its order reads is not named",
            {{"25/09/1988", "", "1988-09-25", ""}, {"13/10/1990", "2010-05-05", "1990-10-13", "2010-05-05"}},
            0, 0, "Import was successful! 2 records have been imported."},
        {"every date either way",
            {{"12/04/1990", "05/05/2010", "1990-12-04", "2010-05-05"}, {"03/11/1995", "", "1995-03-11", ""}},
            2, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "2 date(s) could be read with the day or the month first; they were read in this computer's "
            "order, M/d/yyyy."},
        {"columns that disagree",
            {{"12/04/1990", "04/12/2010", "1990-04-12", "2010-04-12"},
                {"25/09/1988", "09/25/2011", "1988-09-25", "2011-09-25"}},
            0, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "Birthday: day first, from 1 date only that order reads"},
        {"columns that disagree, in a locale that writes the day first",
            {{"12/04/1990", "04/12/2010", "1990-04-12", "2010-04-12"},
                {"25/09/1988", "09/25/2011", "1988-09-25", "2011-09-25"}},
            0, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "Anniversary: month first, from 1 date only that order reads",
            "de_DE"},
        {"a column with both kinds",
            {{"12/04/1990", "04/12/2010", "1990-12-04", "2010-12-04"},
                {"25/09/1988", "25/09/2011", "1988-09-25", "2011-09-25"},
                {"09/25/1987", "", "1987-09-25", ""}, {"01/02/1980", "", "1980-01-02", ""}},
            0, 2,
            "Import was successful! 4 records have been imported.\n\n"
            "Anniversary: day first, from 1 date only that order reads\n\n"
            "2 date(s) could be read with the day or the month first, in columns that hold dates of both "
            "orders; they were read in this computer's order, M/d/yyyy."},
        // A day that neither order reads tells nothing.
        {"31 April",
            {{"31/04/1990", "", "", ""}, {"04/05/1980", "", "1980-04-05", ""},
                {"07/08/1975", "", "1975-07-08", ""}},
            2, 0,
            "Import was successful! 3 records have been imported.\n\n"
            "1 value(s) could not be read and were not imported.\n\n"
            "2 date(s) could be read with the day or the month first; they were read in this computer's "
            "order, M/d/yyyy."},
        {"30 February", {{"30/02/1990", "", "", ""}, {"04/05/1980", "", "1980-04-05", ""}}, 1, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "1 value(s) could not be read and were not imported.\n\n"
            "1 date(s) could be read with the day or the month first; they were read in this computer's "
            "order, M/d/yyyy."},
        {"30 February with the month first beside dates only the day first reads",
            {{"25/09/1988", "02/30/1990", "1988-09-25", ""},
                {"04/05/1980", "04/05/2010", "1980-05-04", "2010-05-04"}},
            0, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "Birthday: day first, from 1 date only that order reads; Anniversary: day first, as Birthday\n\n"
            "1 value(s) could not be read and were not imported."},
        // A year of two digits is placed before the day is made: 2000 has a 29 February, 2001 none.
        {"29 February of a leap year of two digits",
            {{"29/02/00", "", "2000-02-29", ""}, {"04/05/80", "", "1980-05-04", ""}}, 0, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "Birthday: day first, from 1 date only that order reads"},
        {"29 February of another year of two digits",
            {{"29/02/01", "", "", ""}, {"04/05/80", "", "1980-04-05", ""}}, 1, 0,
            "Import was successful! 2 records have been imported.\n\n"
            "1 value(s) could not be read and were not imported.\n\n"
            "1 date(s) could be read with the day or the month first; they were read in this computer's "
            "order, M/d/yyyy."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QLocale::setDefault(QLocale(QLatin1String(c.Locale)));
        TKoCurrentDBFile::GetConnection()->ExecSQL(QStringLiteral("DELETE FROM T_Contact"));
        QString csv = QStringLiteral("First,Birthday,Anniversary\r\n");
        for (size_t row = 0; row < c.Rows.size(); ++row)
            csv += QStringLiteral("r%1,%2,%3\r\n")
                       .arg(row)
                       .arg(QLatin1String(c.Rows[row].Birthday), QLatin1String(c.Rows[row].Anniversary));
        const TImportResult result = Import("TContact", csv,
            {QStringLiteral("C_FirstName"), QStringLiteral("C_Birthday"), QStringLiteral("C_Anniversary")});
        EXPECT_EQ(result.Imported, int(c.Rows.size()));
        EXPECT_EQ(result.UndecidedOrderDates, c.Undecided);
        EXPECT_EQ(result.ConflictingOrderDates, c.Conflicting);
        EXPECT_EQ(ImportResultText(result).toStdString(), c.Told);
        for (size_t row = 0; row < c.Rows.size(); ++row) {
            const IDataSetSourcePtr stored = Rows(
                QStringLiteral("SELECT C_Birthday, C_Anniversary FROM T_Contact WHERE C_FirstName = 'r%1'")
                    .arg(row));
            ASSERT_EQ(stored->GetDataSet().RecordCount(), 1);
            const auto text = [&stored](const char* column) {
                const TField& field = stored->FieldByName(QLatin1String(column));
                return field.IsNull()
                    ? std::string()
                    : TDateUtils::ToQDate(field.AsDateTime()).toString(Qt::ISODate).toStdString();
            };
            EXPECT_EQ(text("C_Birthday"), c.Rows[row].StoredBirthday) << row;
            EXPECT_EQ(text("C_Anniversary"), c.Rows[row].StoredAnniversary) << row;
        }
    }
}

// A user finds a skipped record by the line its file shows it on and by its title, also where a value
// before it spans lines and where the title comes after the value that failed.
TEST_F(ImportImporterTest, SkippedRecordsAreToldByTheirLineInTheFileAndTheirTitle)
{
    // A cell of a megabyte is quoted by its beginning: the words show in a window.
    const QString megabyte = QString(1 << 20, u'x');
    const QString quoted = QString(60, u'x') + QStringLiteral("...");
    const TImportResult events = Import("TEvent",
        QStringLiteral("Start Date,Start Time,End Date,End Time,Subject\r\n"
                       "2026-12-25,10:00,2026-12-25,11:00,\"Carols\r\nat the church\"\r\n"
                       "someday,10:00,2026-12-25,11:00,\"Dentist,\nsecond visit\"\r\n"
                       "2026-12-25,10:00,2026-12-25,late,\r\n")
            + megabyte + QStringLiteral(",10:00,2026-12-25,11:00,") + megabyte + QStringLiteral("\r\n"),
        {QStringLiteral("StartTime_Date"), QStringLiteral("StartTime_Time"), QStringLiteral("EndTime_Date"),
            QStringLiteral("EndTime_Time"), QStringLiteral("C_Content")});
    EXPECT_EQ(events.Imported, 1);
    ASSERT_EQ(events.Skipped.size(), 3u);
    EXPECT_EQ(events.Skipped[0].Line, 4);
    EXPECT_EQ(events.Skipped[0].Name, QStringLiteral("Dentist,\r\nsecond visit"));
    EXPECT_EQ(events.Skipped[1].Line, 6);
    EXPECT_EQ(events.Skipped[1].Name, QString());
    EXPECT_EQ(events.Skipped[2].Line, 7);
    EXPECT_EQ(events.Skipped[2].Name, quoted);
    EXPECT_EQ(
        events.Skipped[2].Reason, Format(TKoRSStore::GetInstance()->GetImportUnreadableDateFmt(), {quoted}));

    // A contact's title is its full name, made of the name parts the file gives.
    const ImportHelperOverride failing(QStringLiteral("TContact"),
        [] { return std::make_unique<ImportFailingAfterPostHelper<TImportInfoHelper>>(); });
    const TImportResult contacts
        = Import("TContact", QStringLiteral("First,Last\r\nAnna,Smith\r\nboom,Baker\r\n"),
            {QStringLiteral("C_FirstName"), QStringLiteral("C_LastName")});
    EXPECT_EQ(contacts.Imported, 1);
    ASSERT_EQ(contacts.Skipped.size(), 1u);
    EXPECT_EQ(contacts.Skipped[0].Line, 3);
    EXPECT_EQ(contacts.Skipped[0].Name, QStringLiteral("boom Baker"));
}

TEST_F(ImportImporterTest, CancelAfterFiveOfTenLeavesTheFileByteIdentical)
{
    QString csv = QStringLiteral("Title\r\n");
    for (int i = 1; i <= 10; ++i)
        csv += QStringLiteral("Note %1\r\n").arg(i);
    const QString fileName = DBFile().FileName();
    const QByteArray before = readFileBytes(fileName);
    int reported = 0;
    const TImportResult result = Import(
        "TNote", csv, {QStringLiteral("C_Title")}, [&reported](int position, bool& cancel, int total) {
            EXPECT_EQ(total, 10);
            reported = position;
            cancel = position == 5;
        });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(reported, 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM T_Note")), 0);
    EXPECT_EQ(readFileBytes(fileName), before);
}

TEST_F(ImportImporterTest, RecordFailingAfterItsRowWasPostedLeavesNothingOfItself)
{
    const ImportHelperOverride failing(QStringLiteral("TNote"),
        [] { return std::make_unique<ImportFailingAfterPostHelper<TImportInfoHelper>>(); });
    const TImportResult result
        = Import("TNote", QStringLiteral("Title\r\nfirst\r\nboom\r\nlast\r\n"), {QStringLiteral("C_Title")});
    EXPECT_EQ(result.Imported, 2);
    ASSERT_EQ(result.Skipped.size(), 1u);
    EXPECT_EQ(result.Skipped.front().Line, 3);
    EXPECT_EQ(result.Skipped.front().Reason, QStringLiteral("the record failed after its row was posted"));
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM T_Note")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM T_Note WHERE C_Title = 'boom'")), 0);
    // Every link belongs to a note that exists.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT * FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(InfoTypeID("TNote"))),
        2);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM T_InfoFolder F WHERE C_InfoTypeID = %1 AND NOT EXISTS "
                                   "(SELECT C_ID FROM T_Note N WHERE N.C_ID = F.C_InfoID)")
                        .arg(InfoTypeID("TNote"))),
        0);
}

TEST_F(ImportImporterTest, FailuresAmongManyRecordsSkipOnlyTheirOwnRows)
{
    const ImportHelperOverride failing(QStringLiteral("TNote"),
        [] { return std::make_unique<ImportFailingAfterPostHelper<TImportInfoHelper>>(); });
    const int total = 700;
    const std::set<int> failingRows = {1, 256, 257, 300, total};
    QString csv = QStringLiteral("Title\r\n");
    for (int row = 1; row <= total; ++row)
        csv += failingRows.count(row) != 0 ? QStringLiteral("boom\r\n")
                                           : QStringLiteral("Note %1\r\n").arg(row);
    std::vector<int> reported;
    const TImportResult result = Import("TNote", csv, {QStringLiteral("C_Title")},
        [&reported](int position, bool&, int) { reported.push_back(position); });
    EXPECT_EQ(result.Imported, total - int(failingRows.size()));
    std::set<int> skippedLines;
    for (const TImportSkippedRecord& record : result.Skipped)
        skippedLines.insert(record.Line);
    std::set<int> failingLines;
    for (const int row : failingRows)
        failingLines.insert(row + 1);
    EXPECT_EQ(skippedLines, failingLines);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM T_Note")), result.Imported);
    EXPECT_EQ(Count(QStringLiteral("SELECT DISTINCT C_Title FROM T_Note")), result.Imported);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT * FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(InfoTypeID("TNote"))),
        result.Imported);
    // Each record is reported done once, in order, then the whole.
    std::vector<int> expected(size_t(total) + 1);
    std::iota(expected.begin(), expected.end(), 0);
    expected.push_back(total);
    EXPECT_EQ(reported, expected);
}

TEST_F(ImportImporterTest, SecretsReachTheStoreOnlyForCommittedRecords)
{
    const ImportHelperOverride failing(QStringLiteral("TPassword"),
        [] { return std::make_unique<ImportFailingAfterPostHelper<TImportPasswordHelperBase>>(); });
    const TImportResult result = Import("TPassword",
        QStringLiteral("Title,Password\r\nmail,secret-1\r\nboom,secret-2\r\nbank,secret-3\r\n"),
        {QStringLiteral("C_Title"), QStringLiteral("C_Password")});
    EXPECT_EQ(result.Imported, 2);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT * FROM T_Password WHERE C_Password IS NOT NULL AND C_Password <> ''")),
        0);
    const IDataSetSourcePtr rows
        = Rows(QStringLiteral("SELECT C_ID, C_Title FROM T_Password ORDER BY C_Title"));
    TDataSet& passwords = rows->GetDataSet();
    ASSERT_EQ(passwords.RecordCount(), 2);
    TDomainPtr<> any = TPassword::ClassType().Create(NullInteger, false);
    TKoSerializedPasswords& store
        = dynamic_cast<TPasswordObject&>(*any).GetPasswordStore(QStringLiteral("C_Password"));
    QStringList secrets;
    for (passwords.First(); !passwords.Eof(); passwords.Next())
        secrets.append(store.GetPassword(passwords.FieldByName(QStringLiteral("C_ID"))->AsInteger()));
    EXPECT_EQ(secrets, QStringList({QStringLiteral("secret-3"), QStringLiteral("secret-1")}));
    // The failed record's key was never committed: the store has no secret under it.
    const int highest = Rows(QStringLiteral("SELECT Max(C_ID) AS M FROM T_Password"))
                            ->GetDataSet()
                            .FieldByName(QStringLiteral("M"))
                            ->AsInteger();
    for (int id = 1; id <= highest + 1; ++id) {
        if (!store.GetPassword(id).isEmpty()) {
            EXPECT_TRUE(secrets.contains(store.GetPassword(id))) << id;
        }
    }
}

TEST_F(ImportImporterTest, CancelledPasswordImportLeavesTheStoreEmpty)
{
    const TImportResult result
        = Import("TPassword", QStringLiteral("Title,Password\r\nmail,secret-1\r\nbank,secret-2\r\n"),
            {QStringLiteral("C_Title"), QStringLiteral("C_Password")},
            [](int position, bool& cancel, int) { cancel = position == 2; });
    EXPECT_TRUE(result.Cancelled);
    TDomainPtr<> any = TPassword::ClassType().Create(NullInteger, false);
    TKoSerializedPasswords& store
        = dynamic_cast<TPasswordObject&>(*any).GetPasswordStore(QStringLiteral("C_Password"));
    EXPECT_TRUE(store.IsEmpty());
}

TEST(ImportDateText, ReadsDatesTimesAndBothInEachForm)
{
    const double day = TDateUtils::EncodeDate(1980, 4, 2);
    const struct {
        const char* Text;
        bool Read;
        double Value;
    } cases[] = {
        {"1980-04-02 10:30:15", true, day + TDateUtils::EncodeTime(10, 30, 15, 0)},
        {" 1980-04-02 10:30 ", true, day + TDateUtils::EncodeTime(10, 30, 0, 0)},
        {"1980-04-02T10:30:15", true, day + TDateUtils::EncodeTime(10, 30, 15, 0)},
        {"1980-04-02T10:30", true, day + TDateUtils::EncodeTime(10, 30, 0, 0)},
        {"1980/4/2 7:05:09", true, day + TDateUtils::EncodeTime(7, 5, 9, 0)},
        {"1980/4/2 7:05", true, day + TDateUtils::EncodeTime(7, 5, 0, 0)},
        // A time that some zone skips is still a time of the day.
        {"2020-03-29 02:30", true, TDateUtils::EncodeDate(2020, 3, 29) + TDateUtils::EncodeTime(2, 30, 0, 0)},
        {"1980-04-02", true, day},
        {"2024-02-29", true, TDateUtils::EncodeDate(2024, 2, 29)},
        {"1980-02-30", false, 0},
        {"1980/4/2", true, day},
        {"1980.4.2", true, day},
        {"19800402", true, day},
        {"7:05", true, TDateUtils::EncodeTime(7, 5, 0, 0)},
        {"7:05 PM", true, TDateUtils::EncodeTime(19, 5, 0, 0)},
        {"", false, 0},
        {"soon", false, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(TImportOriginalDataParser::TextToDateTime(QString::fromLatin1(c.Text), value), c.Read)
            << c.Text;
        if (c.Read) {
            EXPECT_NEAR(value, c.Value, 1e-9) << c.Text;
        }
    }
}

TEST(ImportDateText, ReadsTheLocalesFormsAndPlacesTwoDigitYearsAroundToday)
{
    const QLocale previous;
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    SettableClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    const double christmas = TDateUtils::EncodeDate(2026, 12, 25);
    const double halfPastTwo = TDateUtils::EncodeTime(14, 30, 0, 0);
    const auto date = [](int year, int month, int day) { return TDateUtils::EncodeDate(year, month, day); };
    constexpr TTwoDigitYearWindow pastDays = TTwoDigitYearWindow::EndingToday;
    constexpr TTwoDigitYearWindow around = TTwoDigitYearWindow::AroundToday;
    constexpr TDayMonthOrder dayFirst = TDayMonthOrder::DayFirst;
    constexpr TDayMonthOrder monthFirst = TDayMonthOrder::MonthFirst;
    const struct {
        const char* Locale;
        const char* Text;
        bool Read;
        double Value;
        TTwoDigitYearWindow Window = TTwoDigitYearWindow::AroundToday;
        TDayMonthOrder Order = TDayMonthOrder::Locale;
    } cases[] = {
        {"en_US", "12/25/26", true, christmas},
        {"en_US", "12/25/2026", true, christmas},
        {"en_US", "12/25/2026 2:30 PM", true, christmas + halfPastTwo},
        {"en_US", "Friday, December 25, 2026", true, christmas},
        // The window runs from 80 years back to 19 ahead.
        {"en_US", "1/2/45", true, TDateUtils::EncodeDate(2045, 1, 2)},
        {"en_US", "1/2/46", true, TDateUtils::EncodeDate(1946, 1, 2)},
        // The year is placed before the day is built: 29 February 2000 is no 29 February 1900.
        {"en_US", "2/29/00", true, date(2000, 2, 29)},
        {"de_DE", "29.02.00", true, date(2000, 2, 29)},
        {"de_DE", "29.02.00", true, date(2000, 2, 29), pastDays},
        {"en_US", "2/29/01", false, 0},
        {"en_US", "2/30/04", false, 0},
        {"en_US", "13/1/04", false, 0},
        {"en_US", "2/29/2000", true, date(2000, 2, 29)},
        {"de_DE", "25.12.26", true, christmas},
        {"de_DE", "25.12.2026 14:30", true, christmas + halfPastTwo},
        {"de_DE", "5.1.2026", true, TDateUtils::EncodeDate(2026, 1, 5)},
        {"C", "25 12 2026", true, christmas},
        {"C", "25 Dec 2026", true, christmas},
        {"C", "25 12 2026 14:30", true, christmas + halfPastTwo},
        {"ja_JP", "2026/12/25 14:30", true, christmas + halfPastTwo},
        {"ko_KR", "26. 12. 25.", true, christmas},
        // The longest date any locale writes, with a time.
        {"kde_TZ", "Liduva lyannyano na mavili, 25 Mwedi wa Nnyano na Nnyano na M 2026 14:30", true,
            christmas + halfPastTwo},
        // Where the locale's forms read nothing, the forms that read alike in every language.
        {"en_US", "25.12.2026", true, christmas},
        {"en_US", "25.12.2026 14:30", true, christmas + halfPastTwo},
        {"C", "2026/12/25 14:30", true, christmas + halfPastTwo},
        {"C", "2026-1-5", true, date(2026, 1, 5)},
        {"ja_JP", "20261225", true, christmas},
        {"en_US", "25/12/2026", true, christmas},
        {"en_US", "25-12-2026 14:30", true, christmas + halfPastTwo},
        {"de_DE", "12/25/2026", true, christmas},
        // Both orders read it: the locale's order decides, as the locale's own forms would.
        {"en_US", "05/12/2026", true, date(2026, 5, 12)},
        {"ja_JP", "05/12/2026", true, date(2026, 5, 12)},
        {"C", "05/12/2026", true, date(2026, 12, 5)},
        {"de_DE", "05-12-2026", true, date(2026, 12, 5)},
        {"en_US", "25/13/2026", false, 0},
        {"en_US", "25.12.26", false, 0},
        {"C", "5/1/26", false, 0},
        // Days gone by lie in the hundred years ending today, today included; four digits stay as written.
        {"en_US", "1/2/45", true, date(1945, 1, 2), pastDays},
        {"en_US", "12/16/26", true, date(2026, 12, 16), pastDays},
        {"en_US", "12/17/26", true, date(1926, 12, 17), pastDays},
        {"en_US", "1/2/27", true, date(1927, 1, 2), pastDays},
        {"de_DE", "17.12.26 08:00", true, date(1926, 12, 17) + TDateUtils::EncodeTime(8, 0, 0, 0), pastDays},
        {"en_US", "1/2/2045", true, date(2045, 1, 2), pastDays},
        // An order decided for the file reads the dates that both orders read, in either form and with
        // a time; what only one order reads is still read so.
        {"en_US", "12/04/1990", true, date(1990, 4, 12), around, dayFirst},
        {"en_US", "12-04-1990 14:30", true, date(1990, 4, 12) + halfPastTwo, around, dayFirst},
        {"en_US", "12/04/90", true, date(1990, 4, 12), pastDays, dayFirst},
        {"en_US", "25/09/1988", true, date(1988, 9, 25), around, monthFirst},
        {"de_DE", "05/12/2026", true, date(2026, 5, 12), around, monthFirst},
        {"de_DE", "05.12.2026", true, date(2026, 12, 5), around, monthFirst},
        {"en_US", "2026-04-12", true, date(2026, 4, 12), around, dayFirst},
        {"en_US", "31/04/2026", false, 0, around, dayFirst},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QLatin1String(c.Locale)));
        double value = -1;
        EXPECT_EQ(
            TImportOriginalDataParser::TextToDateTime(QString::fromLatin1(c.Text), value, c.Window, c.Order),
            c.Read)
            << c.Locale << " " << c.Text;
        if (c.Read) {
            EXPECT_NEAR(value, c.Value, 1e-9) << c.Locale << " " << c.Text;
        }
    }

    // The window moves with the clock.
    QLocale::setDefault(QLocale(QLatin1String("en_US")));
    clock.Set(QDateTime(QDate(1990, 6, 1), QTime(12, 0)));
    double value = -1;
    ASSERT_TRUE(TImportOriginalDataParser::TextToDateTime(QStringLiteral("12/25/26"), value));
    EXPECT_EQ(value, TDateUtils::EncodeDate(1926, 12, 25));
}

// A format is read by its own fields; a year of two digits is placed before the day is made.
TEST(ImportDateText, FormatsAreReadByTheirFields)
{
    const QLocale english(QLatin1String("en_US"));
    const QLocale german(QLatin1String("de_DE"));
    const QDate today(2026, 12, 16);
    const struct {
        const QLocale& Locale;
        const char* Format;
        const char* Text;
        QDate Read;
    } cases[] = {
        {english, "M/d/yy", "2/29/00", QDate(2000, 2, 29)},
        {english, "M/d/yy", "02/09/46", QDate(1946, 2, 9)},
        {english, "M/d/yy", "2/29/2000", {}},
        {english, "M/d/yy", "2/29/0", {}},
        {english, "M/d/yy", "2.29.00", {}},
        {english, "M/d/yy", "2/29/00 ", {}},
        {english, "dd-MMM-yy", "29-feb-00", QDate(2000, 2, 29)},
        {english, "dd-MMM-yy", "29-February-00", QDate(2000, 2, 29)},
        {english, "dd-MMM-yy", "29-Fex-00", {}},
        {english, "dddd, MMMM d, yy", "Tuesday, February 29, 00", QDate(2000, 2, 29)},
        {german, "d. MMMM 'im Jahr' ''yy", "29. Februar im Jahr '00", QDate(2000, 2, 29)},
        {german, "d. MMMM 'im Jahr' ''yy", "29. Februar im Jahr 00", {}},
        {german, "dd.MM.yy", "29.02.01", {}},
        {english, "yyyyMMdd", "19800402", QDate(1980, 4, 2)},
        {english, "yyyy-M-d", "1980-4-2", QDate(1980, 4, 2)},
        {english, "yyyy-M-d", "80-4-2", {}},
        {english, "d.M.yyyy", "29.2.2001", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCsvDateFormats::ReadDate(QString::fromLatin1(c.Text), QLatin1String(c.Format), c.Locale,
                      today, TTwoDigitYearWindow::AroundToday),
            c.Read)
            << c.Format << " " << c.Text;
    }
}

TEST(ImportDateText, ColumnsOfDaysGoneByPlaceTwoDigitYearsInTheHundredYearsEndingToday)
{
    const QLocale previous;
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    QLocale::setDefault(QLocale(QLatin1String("en_US")));
    SettableClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    const struct {
        const char* Table;
        const char* Column;
        int Year;
    } cases[] = {
        {"T_Contact", "C_Birthday", 1945},
        {"T_Contact", "C_Anniversary", 1945},
        {"T_Task", "C_CompletionTime", 1945},
        {"T_Contact", "C_CreationTime", 2045},
        {"T_Event", "C_StartTime", 2045},
        {"T_Task", "C_StartTime", 2045},
    };
    for (const auto& c : cases) {
        QVariant result;
        ASSERT_TRUE(TImportOriginalDataParser(QLatin1String(c.Table))
                        .ParseDateTime(QLatin1String(c.Column), QStringLiteral("1/5/45"), result,
                            TDayMonthOrder::Locale))
            << c.Table << " " << c.Column;
        EXPECT_EQ(result.toDouble(), TDateUtils::EncodeDate(c.Year, 1, 5)) << c.Table << " " << c.Column;
    }
}

} // namespace
} // namespace morvallin::test
