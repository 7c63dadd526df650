/*
 * Checks the texts that the export makes of events, captions and coded values, without writing a
 * file. The fixture keeps a single row in memory; Text() sends one of its fields through the event
 * helper, which picks the column and works out the value, and then through the formatter. The flag
 * given to the helpers chooses between a report, which is worded for people, and a file for
 * another program, which keeps what is stored. Expected dates and times are made with the current
 * locale, so the tests do not depend on the machine's settings.
 */
#include "DataSet.h"
#include "export/Exporter.h"
#include "qrUtils.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// One event row in memory, its start and end as given.
class ExportEventValuesTest : public ::testing::Test
{
protected:
    void SetRow(TDateTime start, TDateTime end)
    {
        // The first call defines the two columns and appends the row; later calls edit that same
        // row. A test can thus set one case after the other and still read the only row there is.
        if (!dataSet_.Active()) {
            dataSet_.FieldDefs().Add(QStringLiteral("C_StartTime"), ftDateTime);
            dataSet_.FieldDefs().Add(QStringLiteral("C_EndTime"), ftDateTime);
            dataSet_.CreateDataSet();
            dataSet_.Append();
        } else {
            dataSet_.Edit();
        }
        dataSet_.FieldByName(QStringLiteral("C_StartTime"))->SetAsDateTime(start);
        dataSet_.FieldByName(QStringLiteral("C_EndTime"))->SetAsDateTime(end);
        dataSet_.Post();
    }
    // Follows the order an export takes: the exported name, such as StartTime_Date, is mapped to a
    // column, the helper makes the value from the row, and the formatter gets the exported name,
    // not the column's. A new helper for each call keeps nothing from the one before.
    QString Text(bool report, const char* field)
    {
        const auto helper = std::make_unique<TExportEventHelper>(report);
        const QString name = QString::fromLatin1(field);
        const TField& column = *dataSet_.FieldByName(helper->MapFieldName(name));
        return formatter_.Format(name, helper->GetFieldValue(dataSet_, column, name, formatter_));
    }
    static QString ShortDate(TDateTime day)
    {
        return QLocale().toString(TDateUtils::ToQDate(day), QLocale().dateFormat(QLocale::ShortFormat));
    }

    TDataSet dataSet_;
    TExportFieldFormatter formatter_ {QStringLiteral("T_Event")};
};

TEST_F(ExportEventValuesTest, ReportsNameWholeDaysAndShowTimesAsARange)
{
    const TDateTime first = TDateUtils::EncodeDate(2026, 3, 1);
    const TDateTime nine = TDateUtils::EncodeTime(9, 0, 0, 0);
    const TDateTime half = TDateUtils::EncodeTime(10, 30, 0, 0);
    // The stored end of whole days is the midnight after the last one. One day from 1 March ends
    // at first + 1, 2 March, and a report names 1 March; three days end at first + 3, 4 March, and
    // it names 3 March. Times are fractions of a day, so first + nine is 9:00 on 1 March.
    const struct {
        const char* Name;
        TDateTime Start;
        TDateTime End;
        QString EndDate;
        QString Time;
    } cases[] {
        {"one whole day", first, first + 1, ShortDate(first), QStringLiteral("All day")},
        {"three whole days", first, first + 3, ShortDate(first + 2), QStringLiteral("Multi-day")},
        {"timed", first + nine, first + half, ShortDate(first),
            TDateUtils::FormatShortTime(first + nine) + QStringLiteral(" - ")
                + TDateUtils::FormatShortTime(first + half)},
    };
    for (const auto& row : cases) {
        SetRow(row.Start, row.End);
        EXPECT_EQ(Text(true, "StartTime_Date"), ShortDate(first)) << row.Name;
        EXPECT_EQ(Text(true, "EndTime_Date"), row.EndDate) << row.Name;
        EXPECT_EQ(Text(true, "StartTime_Time"), row.Time) << row.Name;
        // In a report both time fields carry the same text, the whole range or the words for whole
        // days, not the end alone.
        EXPECT_EQ(Text(true, "EndTime_Time"), row.Time) << row.Name;
        // A file for another program keeps the stored dates and times.
        EXPECT_EQ(Text(false, "EndTime_Date"), ShortDate(std::floor(row.End))) << row.Name;
        EXPECT_EQ(Text(false, "StartTime_Time"), TDateUtils::FormatShortTime(row.Start)) << row.Name;
    }
}

// Before 30 December 1899 a stored time of day follows the minus sign: the day written is still the
// event's own, also where it runs across that day.
TEST_F(ExportEventValuesTest, DatesBeforeDayZeroKeepTheirDay)
{
    // 29 December 1899 is day -1, and 23:00 on it is stored as -1.9583. Rounding down would give
    // -2, the 28th; the day is found by cutting off the fraction. The second case ends at 1:00 on
    // day 0 and so crosses the change of sign; the third is an ordinary date for comparison.
    const struct {
        QDateTime Start;
        QDateTime End;
    } cases[] {
        {{{1800, 1, 1}, {9, 0}}, {{1800, 1, 1}, {10, 0}}},
        {{{1899, 12, 29}, {23, 0}}, {{1899, 12, 30}, {1, 0}}},
        {{{2026, 3, 1}, {9, 0}}, {{2026, 3, 1}, {10, 0}}},
    };
    // Date and time are not simply added as in the test above: -1 + 23/24 is -0.0417, which stands
    // for 1:00 on 30 December instead of 23:00 on the 29th.
    const auto moment
        = [](const QDateTime& value) { return TDateUtils::FromQDateAndTime(value.date(), value.time()); };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Start.toString(Qt::ISODate).toStdString());
        SetRow(moment(row.Start), moment(row.End));
        for (const bool report : {true, false}) {
            EXPECT_EQ(Text(report, "StartTime_Date"), ShortDate(TDateUtils::FromQDate(row.Start.date())));
            EXPECT_EQ(Text(report, "EndTime_Date"), ShortDate(TDateUtils::FromQDate(row.End.date())));
        }
        // Only the file's text is compared, since a report puts the range from start to end in
        // this field.
        EXPECT_EQ(Text(false, "StartTime_Time"), TDateUtils::FormatShortTime(moment(row.Start)));
    }
}

TEST(ExportCaptionsTest, ReportsTakeTheShortCaptions)
{
    // Each row hands in "Place" as the caption, so "!", "%", "Date" and "Time" can only come from
    // the helper. The last row asks for the same field as the second but not for a report, and
    // keeps the caption handed in.
    const struct {
        std::unique_ptr<TExportInfoHelper> Helper;
        const char* Field;
        const char* Report;
    } cases[] {
        {std::make_unique<TExportInfoHelper>(true), "C_Priority", "!"},
        {std::make_unique<TExportTaskHelper>(true), "C_CompletionPercent", "%"},
        {std::make_unique<TExportEventHelper>(true), "StartTime_Date", "Date"},
        {std::make_unique<TExportEventHelper>(true), "StartTime_Time", "Time"},
        {std::make_unique<TExportEventHelper>(true), "C_Place", "Place"},
        {std::make_unique<TExportTaskHelper>(false), "C_CompletionPercent", "Place"},
    };
    // By reference, because the rows own their helpers through unique_ptr and cannot be copied.
    for (const auto& row : cases)
        EXPECT_EQ(row.Helper->GetCaption(QString::fromLatin1(row.Field), QStringLiteral("Place")),
            QString::fromLatin1(row.Report))
            << row.Field;
}

TEST(ExportFormatterTest, CodesBooleansAndOutOfRangeValues)
{
    // The table is written in small letters here and the field in both ways below: names are
    // matched without regard to case.
    const TExportFieldFormatter contacts(QStringLiteral("t_contact"));
    EXPECT_EQ(contacts.Format(QStringLiteral("c_gender"), {1, ftSmallint}), QStringLiteral("Female"));
    // A gender never given is 2: no name, as for any other code outside male and female.
    for (const int code : {2, 7, -1})
        EXPECT_EQ(contacts.Format(QStringLiteral("C_Gender"), {code, ftSmallint}), QString()) << code;
    EXPECT_EQ(contacts.Format(QStringLiteral("C_Priority"), {4, ftByte}), QStringLiteral("Highest"));
    EXPECT_EQ(contacts.Format(QStringLiteral("C_Priority"), {9, ftByte}), QStringLiteral("9"))
        << "a code outside the names keeps its number";
    // C_Other has no codes of its own, so the type decides: a boolean becomes a word, and a null
    // value becomes empty text rather than 0.
    EXPECT_EQ(contacts.Format(QStringLiteral("C_Other"), {true, ftBoolean}), QStringLiteral("Yes"));
    EXPECT_EQ(contacts.Format(QStringLiteral("C_Other"), {QVariant(), ftInteger}), QString());
    const TExportFieldFormatter notes(QStringLiteral("T_Note"));
    EXPECT_EQ(notes.Format(QStringLiteral("C_Gender"), {1, ftSmallint}), QStringLiteral("1"))
        << "another table's codes do not apply";
}

} // namespace
} // namespace morvallin::test
