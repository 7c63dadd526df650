/*
 * Turns a holiday file into holiday entries and each entry into a recurrence rule. The constructor
 * of THolidayFileInfo reads the file, cuts its section values into (date, name) pairs and hands
 * the date texts to the static parse methods, which work out a date in a sample year and the
 * sub-pattern that repeats it. Month lengths over a run of years decide whether a day can repeat
 * yearly or is refused. Rule() later builds the recurrence from the stored date, so date and
 * sub-pattern have to agree.
 */
#include "holidays/HolidayFileParser.h"

#include "Clock.h"
#include "calendars/CalendarMgr.h"
#include "calendars/DateHelper.h"
#include "calendars/EasterCalc.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "qrIniFiles.h"
#include "qrUtils.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/RecurrenceTypes.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace
{

const QString kHolidayInfoSection = QStringLiteral("Info");
const QString kHolidayGregorianSection = QStringLiteral("Gregorian");
const QString kHolidayLunarSection = QStringLiteral("Lunar");
const QString kHolidaySpecialSection = QStringLiteral("Special");
const QString kEasterWord = QStringLiteral("Easter");

// The whole text has to be a number: "1Mon" gives nothing, which is how ParseMonthDay tells a
// plain day from a weekday count. A leading sign is accepted, so "+49" gives 49.
std::optional<int> holidayInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// ISO weekday 1 (Monday) .. 7 of a name that begins with its three-letter abbreviation; 0 for none.
int holidayWeekday(const QString& text)
{
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i) {
        if (text.startsWith(QLatin1String(names[i]), Qt::CaseInsensitive))
            return i + 1;
    }
    return 0;
}

// Returned for a day that some years lack. Its date is 0, so callers have to test Refused before
// they use Date.
const THolidayDate kRefusedHolidayDate {0, 0, 0, true};

// The shortest and the longest a month of the calendar grows over the years from the sample year: a
// Gregorian February in and out of leap years, a lunar month of 29 or 30 days over a lunar cycle.
struct THolidayMonthLengths {
    int Shortest = 0;
    int Longest = 0;
};

// The month must exist in the given year, because its length there is read unchecked as the
// starting value. For a Gregorian February from 2024 on, the start is 29 and 2025 lowers Shortest
// to 28, while Longest stays 29.
THolidayMonthLengths holidayMonthLengths(const TCalendarArithmetic& arithmetic, int year, int month)
{
    constexpr int kYearsCompared = 19;
    // The calendar's last year cuts the comparison short, so no year beyond its range is asked
    // for.
    const int lastYear = std::min(year + kYearsCompared, arithmetic.GetMaxYMD().Year);
    THolidayMonthLengths lengths {
        arithmetic.GetDaysInMonth(year, month), arithmetic.GetDaysInMonth(year, month)};
    for (int y = year + 1; y <= lastYear; ++y) {
        // A month number that exists in the sample year may be missing in a later one; such years
        // say nothing about its length.
        if (!arithmetic.IsValidMonth(y, month))
            continue;
        const int days = arithmetic.GetDaysInMonth(y, month);
        lengths.Shortest = std::min(lengths.Shortest, days);
        lengths.Longest = std::max(lengths.Longest, days);
    }
    return lengths;
}

bool holidayYearInRange(const TCalendarArithmetic& arithmetic, int year)
{
    return year >= arithmetic.GetMinYMD().Year && year <= arithmetic.GetMaxYMD().Year;
}

// The values of a section, each split into its (date, name) pairs; a value of an odd number of parts
// gives none.
QList<std::pair<QString, QString>> holidayPairs(const TCustomIniFile& file, const QString& section)
{
    QList<std::pair<QString, QString>> pairs;
    for (const QString& entry : file.ReadSectionValues(section)) {
        // Without a "=", indexOf gives -1 and the whole entry is taken. The value "1.1,New
        // Year,5.1Mon,Spring" has four parts and gives two pairs; a comma inside a name would
        // shift the parts after it.
        const QStringList parts = entry.mid(entry.indexOf(u'=') + 1).split(u',');
        if (parts.size() % 2 != 0)
            continue;
        for (int i = 0; i + 1 < parts.size(); i += 2)
            pairs.append(std::pair(parts[i], parts[i + 1]));
    }
    return pairs;
}

} // namespace

// The caller owns the result. The end date comes last because the pattern is created from the rule
// itself and needs the type, start date, calendar, sub-pattern, weekdays and festival set before.
std::unique_ptr<TRecurrenceInfo> THolidayInfo::Rule() const
{
    constexpr int kMinutesPerDay = 1440;
    auto made = std::make_unique<TRecurrenceInfo>();
    TRecurrenceInfo& rule = *made;
    rule.SetRecurrenceType(Pattern);
    rule.SetFrequency(1);
    rule.SetStartTime(0);
    rule.SetDuration(kMinutesPerDay);
    rule.SetRangeType(rrtNoEnd);
    rule.SetRangeStartDate(SampleDate);
    rule.SetCalendarID(CalendarID);
    rule.SetAnnualSubPattern(DayKind);
    rule.SetWorkdays(Workdays);
    rule.SetFestivalID(FestivalID);
    rule.SetRangeEndDate(TRecurrencePatternFactory::CreatePattern(rule)->GetNthOccurrence(
        rule.GetOccurrences(), rule.GetRangeStartDate()));
    return made;
}

// The year is counted in the calendar passed in, so two calendars can give different numbers for
// the same day.
int THolidayFileParser::SampleYear(const TCalendarArithmetic& arithmetic)
{
    const TDateTime today = TDateUtils::FromQDate(Clock::Current().Today());
    return arithmetic.DecodeDate(today).Year - 1;
}

std::optional<THolidayDate> THolidayFileParser::ParseMonthDay(
    const QString& text, const TCalendarArithmetic& arithmetic, int year)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 2 || !holidayYearInRange(arithmetic, year))
        return std::nullopt;
    const std::optional<int> month = holidayInteger(parts[0]);
    if (!month || *month < 1 || *month > arithmetic.GetMonthsPerYear()
        || !arithmetic.IsValidMonth(year, *month))
        return std::nullopt;
    // Even a valid month can start outside the calendar's range, so its first day is checked
    // before lengths and weekdays are taken from it.
    const TDateTime firstDay = arithmetic.EncodeDate(year, *month, 1);
    if (TDateUtils::IsNullDate(firstDay) || !arithmetic.IsDateInRange(firstDay))
        return std::nullopt;
    const TDateHelper monthDays(arithmetic, firstDay);
    const THolidayMonthLengths lengths = holidayMonthLengths(arithmetic, year, *month);
    // The common exit for computed dates: a null date or one outside the calendar's range becomes
    // no result, not a refusal.
    const auto dated = [&arithmetic](TDateTime date, quint8 kind,
                           TWeekDaySet workdays = 0) -> std::optional<THolidayDate> {
        if (TDateUtils::IsNullDate(date) || !arithmetic.IsDateInRange(date))
            return std::nullopt;
        return THolidayDate {date, kind, workdays, false};
    };

    // With a February of 28 to 29 days, "2.30" gives nothing, "2.29" is refused, "2.28" is a
    // same-day date, "2.-28" counts from the end and "2.-29" becomes the first day.
    if (const std::optional<int> day = holidayInteger(parts[1])) {
        // -1 is the month's last day; 0 would be the day after it.
        if (*day == 0 || *day > lengths.Longest)
            return std::nullopt;
        // A count from the end past the month's start gives its first day, in every year.
        if (*day <= -lengths.Longest)
            return dated(firstDay, mspSameDay);
        // Large negative values have returned above, so neither abs nor the negation below can
        // overflow.
        if (std::abs(*day) > lengths.Shortest)
            return kRefusedHolidayDate;
        if (*day > 0)
            return dated(monthDays.DayClamped(*day), mspSameDay);
        return dated(monthDays.DayFromEndClamped(-*day), mspSameDayFromEnd);
    }

    const QString& dayText = parts[1];
    // The count ends at the last ASCII digit and the rest is the weekday: "-2Mon" splits into -2
    // and "Mon". Text without a digit or with other characters in the count is rejected.
    int lastDigit = -1;
    for (int i = 0; i < dayText.size(); ++i) {
        if (dayText[i].isDigit() && dayText[i].unicode() < 128)
            lastDigit = i;
    }
    if (lastDigit < 0)
        return std::nullopt;
    const std::optional<int> count = holidayInteger(dayText.left(lastDigit + 1));
    const int weekday = holidayWeekday(dayText.mid(lastDigit + 1));
    if (!count || *count == 0 || weekday == 0)
        return std::nullopt;
    // A count past the month's weeks gives the month's last such weekday (from the end: its first).
    const int mostWeeks = (lengths.Longest + 6) / 7;
    // The count is limited before its sign is turned, so the smallest integer does not overflow.
    // For a 31-day month mostWeeks is 37 / 7 = 5: "5.6Mon" gives n = 5 and "5.-2Mon" gives n = 2.
    const int n = *count > 0 ? std::min(*count, mostWeeks) : -std::max(*count, -mostWeeks);
    // Every year has the n-th weekday when the shortest month has n full weeks.
    const bool everyYear = 7 * n <= lengths.Shortest;
    // In months of 28 to 31 days, counts 1 to 4 hold every year, since 7 * 4 = 28; a count of 5
    // fails that test and is taken as the last weekday.
    if (*count > 0) {
        const TDateTime date = monthDays.NthWeekdayOfMonth(weekday, n);
        if (everyYear)
            return dated(date, mspNthWeekday);
        // A month's fifth weekday, where it has one, is its last.
        return n == mostWeeks ? dated(date, mspLastWeekday) : kRefusedHolidayDate;
    }
    // The same steps from the end: "5.-1Mon" is the last Monday, "5.-2Mon" uses a set with bit 1
    // alone, and "5.-5Mon" becomes a weekday counted from the start.
    const TDateTime date = monthDays.NthLastWeekdayOfMonth(weekday, n);
    if (n == 1)
        return dated(date, mspLastWeekday);
    // The n-th last weekday is the n-th last day of a set that holds that weekday alone.
    if (everyYear)
        return dated(date, mspNthLastWorkday, TWeekDaySet(1 << weekday));
    return n == mostWeeks ? dated(date, mspNthWeekday) : kRefusedHolidayDate;
}

std::optional<TDateTime> THolidayFileParser::ParseEasterDate(const QString& text, int year)
{
    if (!text.startsWith(kEasterWord, Qt::CaseInsensitive))
        return std::nullopt;
    const QString offsetText = text.mid(kEasterWord.size());
    int offset = 0;
    if (!offsetText.isEmpty()) {
        const std::optional<int> parsed = holidayInteger(offsetText);
        // A year holds fewer days than this either way; larger offsets are no holiday of that year.
        if (!parsed || *parsed < -366 || *parsed > 366)
            return std::nullopt;
        offset = *parsed;
    }
    if (year < 1900 || year > 2099)
        return std::nullopt;
    // The offset is in days: Easter 2024 is 31 March, so "Easter+49" gives 19 May 2024.
    return TEasterCalc::GetEasterDate(year) + offset;
}

IHolidayFileInfoPtr THolidayFileParser::ParseFile(const QString& fileName)
{
    return std::make_shared<THolidayFileInfo>(fileName);
}

THolidayFileInfo::THolidayFileInfo(const QString& fileName)
{
    // Returning here leaves the empty texts, language 0 and empty lists, so callers get a usable
    // object without holidays.
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() > THolidayFileParser::MaxFileSize)
        return;
    const TMemIniFile file(fileName);
    title_ = file.ReadString(kHolidayInfoSection, QStringLiteral("Title"), QString());
    place_ = file.ReadString(kHolidayInfoSection, QStringLiteral("Place"), QString());
    const QString folder = file.ReadString(kHolidayInfoSection, QStringLiteral("Folder"), QString());
    // Splitting an empty text would give a list with one empty part, not an empty path.
    if (!folder.isEmpty())
        folder_ = folder.split(u'\\');
    langID_ = file.ReadInteger(kHolidayInfoSection, QStringLiteral("LangID"), 0);

    const TCalendarMgr* calendars = TCalendarMgr::GetInstance();
    const TCalendar* mainCalendar = calendars->GetMainCalendar();
    QR_ASSERT(mainCalendar != nullptr);
    const TCalendarArithmetic& mainArithmetic = *mainCalendar->GetArithmetic();
    const auto addMonthDays = [this, &file](const QString& section, const TCalendar& calendar) {
        const TCalendarArithmetic& arithmetic = *calendar.GetArithmetic();
        // Dates are parsed in the section's own calendar and sample year, and the holiday keeps
        // that calendar's ID for its rule.
        const int year = THolidayFileParser::SampleYear(arithmetic);
        for (const auto& [dateText, name] : holidayPairs(file, section)) {
            const std::optional<THolidayDate> date
                = THolidayFileParser::ParseMonthDay(dateText, arithmetic, year);
            if (!date)
                continue;
            // Both texts go into one arg call, so a "%2" inside a holiday name is left as it is.
            if (date->Refused)
                refused_.append(QStringLiteral("%1 (%2)").arg(name, dateText));
            else
                holidays_.append(THolidayInfo {name, rtAnnually, date->Date, calendar.GetID(), date->DayKind,
                    date->Workdays, NullInteger, true});
        }
    };
    addMonthDays(kHolidayGregorianSection, *mainCalendar);
    if (const TCalendar* lunar = calendars->FindByGUID(TLunarCalendar::CalendarGUID()))
        addMonthDays(kHolidayLunarSection, *lunar);
    const int easterYear = THolidayFileParser::SampleYear(mainArithmetic);
    for (const auto& [dateText, name] : holidayPairs(file, kHolidaySpecialSection)) {
        if (const std::optional<TDateTime> date = THolidayFileParser::ParseEasterDate(dateText, easterYear))
            holidays_.append(THolidayInfo {name, rtRegular, *date, mainCalendar->GetID(), mspSameDay, 0,
                TGregorianCalendar::EasterFestivalID, true});
    }
}
