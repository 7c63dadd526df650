/*
 * Converts between lunar and Gregorian dates with precomputed tables and builds the Chinese texts
 * for them. Both sides meet in day numbers: EncodeDate adds a month's offset from MonthStarts to
 * the first day of the range, and DecodeDate subtracts that day and searches the same offsets. A
 * month has two forms, a code that can mark it as a leap month and a position 1..13 in its year;
 * GetIndexOfMonth and GetMonthOfIndex translate between them, and month arithmetic works on
 * positions. Years outside the tables are assertion failures in RowOf, so IncMonths and IncYears
 * test the incoming date first.
 */
#include "calendars/LunarCalendar.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "calendars/LunarTables.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>

namespace
{

// Texts of the calendar itself, the same in every language.
constexpr QStringView kRegisteredName = u"农历";
constexpr std::array<QStringView, 12> kMonthNames
    = {u"正", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十", u"十一", u"十二"};
constexpr std::array<QStringView, 10> kDigits
    = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十"};
// In the order of the Gregorian year, two per month; a festival ID is the index here plus 1.
constexpr std::array<QStringView, 24> kSolarTermNames = {u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分",
    u"清明", u"谷雨", u"立夏", u"小满", u"芒种", u"夏至", u"小暑", u"大暑", u"立秋", u"处暑", u"白露",
    u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至"};
// Ordered so that day number 0, 1899-12-30, is 壬申.
constexpr std::array<QStringView, 10> kDayStems
    = {u"壬", u"癸", u"甲", u"乙", u"丙", u"丁", u"戊", u"己", u"庚", u"辛"};
constexpr std::array<QStringView, 12> kDayBranches
    = {u"申", u"酉", u"戌", u"亥", u"子", u"丑", u"寅", u"卯", u"辰", u"巳", u"午", u"未"};
// Ordered from 甲 and 子, unlike the day tables above. GetYearText cuts out one character by
// position, which works because each is a single UTF-16 unit.
constexpr QStringView kYearStems = u"甲乙丙丁戊己庚辛壬癸";
constexpr QStringView kYearBranches = u"子丑寅卯辰巳午未申酉戌亥";
constexpr QStringView kZodiacAnimals = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";

constexpr QStringView kMonthFmt = u"%s月";
constexpr QStringView kLeapMonthFmt = u"闰%s";
constexpr QStringView kYearNumberFmt = u"%s年";
constexpr QStringView kCycleYearFmt = u"%0:s%1:s年(%2:s)";
constexpr QStringView kDateFmt = u"%s%s%s";
constexpr QStringView kMonthDayFmt = u"%s%s";
constexpr QStringView kEarlyDayFmt = u"初%s";
constexpr QStringView kTeenDayFmt = u"十%s";
constexpr QStringView kTwentiethDay = u"二十";
constexpr QStringView kTwentiesDayFmt = u"廿%s";
constexpr QStringView kThirtiethDay = u"三十";

constexpr int kMaxDaysInMonth = 30;

// Turns a lunar year into a table row; the assertion keeps the table reads that follow in bounds.
int RowOf(int year)
{
    QR_ASSERT(year >= kLunarFirstYear && year <= kLunarLastYear);
    return year - kLunarFirstYear;
}

int LeapMonthAt(int row)
{
    // One byte serves two years: the even row has the high four bits, the odd row the low four. A
    // value of 0 means a year without a leap month.
    const quint8 pair = LunarLeapMonthTable[row / 2];
    return row % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

int DaysInYearAt(int row)
{
    const int months = LeapMonthAt(row) == 0 ? 12 : 13;
    // Each month has 29 days plus one for its set bit: 12 months with 6 bits set give 348 + 6 =
    // 354. Bits that belong to no month must be clear, or they would be counted as days.
    return 29 * months + std::popcount(LunarMonthLengthTable[row]);
}

// 30 or 29: the length of the month at position 0..12 of the year in the given row of the tables.
int MonthLengthAt(int row, int position)
{
    // Bit 15 belongs to position 0 and bit 3 to position 12.
    return LunarMonthLengthTable[row] & (1 << (15 - position)) ? 30 : 29;
}

// Days from 1901-02-19 to the first day of each month of each lunar year, by the month's position 1..13
// in its year; the position after the year's last month holds the first day of the next year. The
// conversions look days up here instead of adding month lengths.
struct TMonthStarts {
    std::array<std::array<int, 14>, kLunarYearCount> Days {};

    // Runs one day count through all the years, so the end of each row equals the start of the
    // next.
    TMonthStarts()
    {
        int day = 0;
        for (int row = 0; row < kLunarYearCount; ++row) {
            const int months = LeapMonthAt(row) == 0 ? 12 : 13;
            for (int position = 0; position < months; ++position) {
                Days[row][position] = day;
                day += MonthLengthAt(row, position);
            }
            // A 12-month year fills two slots with the next year's first day, a 13-month year one.
            // Index 13 is thus the year's end in both cases, which YearEnd relies on.
            for (int position = months; position < 14; ++position)
                Days[row][position] = day;
        }
    }

    int YearStart(int row) const { return Days[row][0]; }
    int YearEnd(int row) const { return Days[row][13]; }
};

const TMonthStarts& MonthStarts()
{
    // Computed once, on first use, and shared by all instances.
    static const TMonthStarts starts;
    return starts;
}

// 1901-02-19, the first day of the range, as a day number.
int FirstDayNumber()
{
    static const int first = static_cast<int>(TDateUtils::EncodeDate(1901, 2, 19));
    return first;
}

TDateTime FirstDay()
{
    return FirstDayNumber();
}

int PositiveModulo(int value, int divisor)
{
    // The % operator keeps the sign of the dividend: -1 % 10 is -1, and adding 10 before the
    // second % makes it 9, a usable index.
    return (value % divisor + divisor) % divisor;
}

QString Fmt(QStringView format, const QVariantList& args)
{
    return Format(format.toString(), args);
}

} // namespace

QUuid TLunarCalendar::CalendarGUID()
{
    return QUuid(QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"));
}

// Unlike GetCalendarName, this does not ask TKoRSStore, so the text cannot vary with what the
// store returns.
QString TLunarCalendar::RegisteredName()
{
    return kRegisteredName.toString();
}

QUuid TLunarCalendar::GetCalendarGUID() const
{
    return CalendarGUID();
}

QString TLunarCalendar::GetCalendarName() const
{
    return TKoRSStore::GetInstance()->GetLunarCalendarName();
}

bool TLunarCalendar::IsGregorian() const
{
    return false;
}

TCalendarYMD TLunarCalendar::GetMinYMD() const
{
    return {kLunarFirstYear, 1, 1};
}

TCalendarYMD TLunarCalendar::GetMaxYMD() const
{
    return {kLunarLastYear, 12, GetDaysInMonth(kLunarLastYear, 12)};
}

// Counts the month numbers, not the months of a leap year; GetMonthsInYear answers 13 for those.
int TLunarCalendar::GetMonthsPerYear() const
{
    return 12;
}

int TLunarCalendar::GetMaxDaysInMonth() const
{
    return kMaxDaysInMonth;
}

int TLunarCalendar::GetMaxDaysOfMonth(int) const
{
    return kMaxDaysInMonth;
}

QList<int> TLunarCalendar::GetFestivalIDs() const
{
    QList<int> ids;
    for (int id = 1; id <= SolarTermCount; ++id)
        ids.append(id);
    return ids;
}

bool TLunarCalendar::IsGregorianDatedFestival(int) const
{
    return true;
}

QString TLunarCalendar::GetFestivalName(int festivalID) const
{
    QR_ASSERT(festivalID >= 1 && festivalID <= SolarTermCount);
    return kSolarTermNames[festivalID - 1].toString();
}

TCalendarYMD TLunarCalendar::GetFestivalFirstYMD(int) const
{
    return GetMinYMD();
}

TCalendarYMD TLunarCalendar::GetFestivalLastYMD(int) const
{
    return GetMaxYMD();
}

std::optional<TFestivalMonthDay> TLunarCalendar::GetFestivalMonthDay(int year, int festivalID) const
{
    // The year is a Gregorian one here, and the test keeps the table index below in range.
    if (year < kLunarFirstYear || year > kLunarLastYear || festivalID < 1 || festivalID > SolarTermCount)
        return std::nullopt;
    // IDs 1 and 2 fall in January, 23 and 24 in December; ID 5 gives 4 / 2 + 1 = 3, March.
    const int month = (festivalID - 1) / 2 + 1;
    const quint8 days = SolarTermTable[(year - kLunarFirstYear) * 12 + month - 1];
    // Both days are stored as distances from the 15th, the month's first term before it and the
    // second after it. A high half of 9 gives day 6, a low half of 6 gives day 21.
    const int day = festivalID % 2 == 1 ? 15 - (days >> 4) : 15 + (days & 0x0F);
    return TFestivalMonthDay {month, day};
}

int TLunarCalendar::GetMonthsInYear(int year) const
{
    return GetLeapMonth(year) == 0 ? 12 : 13;
}

// A leap code that the year does not have gets the length of the ordinary month of that number,
// because GetIndexOfMonth falls back to it.
int TLunarCalendar::GetDaysInMonth(int year, int monthCode) const
{
    const int month = GetMonthNumber(monthCode);
    QR_ASSERT(month >= 1 && month <= 12);
    return MonthLengthAt(RowOf(year), GetIndexOfMonth(year, monthCode) - 1);
}

int TLunarCalendar::GetMonthOfIndex(int year, int index) const
{
    const int leap = GetLeapMonth(year);
    // With leap month 4, positions 1..4 are months 1..4, position 5 is leap month 4, and position
    // 6 is month 5.
    if (leap == 0 || leap >= index)
        return index;
    if (index == leap + 1)
        return MakeLeapMonth(leap);
    return index - 1;
}

int TLunarCalendar::GetIndexOfMonth(int year, int monthCode) const
{
    const int leap = GetLeapMonth(year);
    const int month = GetMonthNumber(monthCode);
    // Only the leap month itself and the months after it are shifted by one position.
    if (leap == 0 || month < leap || (month == leap && !IsLeapMonth(monthCode)))
        return month;
    return month + 1;
}

bool TLunarCalendar::IsValidMonth(int year, int monthCode) const
{
    // Must come before GetLeapMonth, which asserts on a year outside the tables.
    if (year < kLunarFirstYear || year > kLunarLastYear)
        return false;
    const int month = GetMonthNumber(monthCode);
    if (month < 1 || month > 12)
        return false;
    return !IsLeapMonth(monthCode) || monthCode == MakeLeapMonth(GetLeapMonth(year));
}

TCalendarYMD TLunarCalendar::ToGregorianYMD(int year, int monthCode, int day) const
{
    return DecodeGregorianDate(EncodeDate(year, monthCode, day));
}

TCalendarYMD TLunarCalendar::FromGregorianYMD(int year, int month, int day) const
{
    return DecodeDate(TDateUtils::EncodeDate(year, month, day));
}

QString TLunarCalendar::GetMonthName(int monthCode) const
{
    const int month = GetMonthNumber(monthCode);
    QR_ASSERT(month >= 1 && month <= 12);
    const QString name = Fmt(kMonthFmt, {kMonthNames[month - 1].toString()});
    return IsLeapMonth(monthCode) ? Fmt(kLeapMonthFmt, {name}) : name;
}

QString TLunarCalendar::FormatYMD(int year, int monthCode, int day) const
{
    return Fmt(kDateFmt,
        {Fmt(kYearNumberFmt, {QString::number(year)}), GetMonthName(monthCode), GetLunarDayName(day)});
}

QString TLunarCalendar::FormatYMDEx(int year, int monthCode, int day, bool withCycleYear) const
{
    if (!withCycleYear)
        return FormatYMD(year, monthCode, day);
    return Fmt(kDateFmt, {GetYearText(year), GetMonthName(monthCode), GetLunarDayName(day)});
}

QString TLunarCalendar::AppendCalendarName(const QString& text) const
{
    return Fmt(kMonthDayFmt, {GetCalendarName(), text});
}

// A text is chosen in order of priority: the day's stem and branch alone, the first festival on
// that day, the month name on day 1, then the day name with or without its month. The appended
// stem and branch follow whichever of the later texts was chosen, a festival name included.
QString TLunarCalendar::GetDayText(int year, int monthCode, int day, quint8 flags) const
{
    const TDateTime date = EncodeDate(year, monthCode, day);
    if (flags & dtfStemBranchOnly)
        return GetDayStemBranch(date);
    QString text;
    if (flags & dtfFestivalName) {
        const QList<int> festivals = GetFestivalsOn(date);
        if (!festivals.isEmpty())
            text = GetFestivalName(festivals.first());
    }
    if (text.isEmpty()) {
        if (day == 1 && (flags & dtfMonthNameOnFirstDay))
            text = GetMonthName(monthCode);
        else if (flags & dtfPrefixMonthName)
            text = Fmt(kMonthDayFmt, {GetMonthName(monthCode), GetLunarDayName(day)});
        else
            text = GetLunarDayName(day);
    }
    if (flags & dtfAppendStemBranch)
        text += u' ' + GetDayStemBranch(date);
    return text;
}

bool TLunarCalendar::HasDayTexts() const
{
    return true;
}

TDateTime TLunarCalendar::IncMonths(TDateTime date, int months) const
{
    QR_ASSERT(!TDateUtils::IsNullDate(date));
    if (!IsDateInRange(date))
        return NullDate;
    TCalendarYMD ymd = DecodeDate(date);
    int index = GetIndexOfMonth(ymd.Year, ymd.MonthCode);
    int count = GetMonthsInYear(ymd.Year);
    // Each pass uses up the rest of the year plus the step to position 1 of the next. From
    // position 11 of a 12-month year, 3 months leave 3 - 2 = 1, which ends on position 2.
    while (count - index < months) {
        months -= count - index + 1;
        if (++ymd.Year > kLunarLastYear)
            return NullDate;
        index = 1;
        count = GetMonthsInYear(ymd.Year);
    }
    ymd.MonthCode = GetMonthOfIndex(ymd.Year, index + months);
    // The length is known only once the target month is: day 30 becomes 29 in a short month. The
    // encoded result is a whole day, without the time of the input.
    ymd.Day = std::min(ymd.Day, GetDaysInMonth(ymd.Year, ymd.MonthCode));
    return EncodeDate(ymd.Year, ymd.MonthCode, ymd.Day);
}

TDateTime TLunarCalendar::IncYears(TDateTime date, int years) const
{
    QR_ASSERT(!TDateUtils::IsNullDate(date));
    if (!IsDateInRange(date))
        return NullDate;
    TCalendarYMD ymd = DecodeDate(date);
    ymd.Year += years;
    if (ymd.Year > kLunarLastYear)
        return NullDate;
    // A leap month that the target year lacks becomes the ordinary month of the same number. This
    // must precede the day limit, since the two can differ in length.
    if (IsLeapMonth(ymd.MonthCode) && ymd.MonthCode != MakeLeapMonth(GetLeapMonth(ymd.Year)))
        ymd.MonthCode = GetMonthNumber(ymd.MonthCode);
    ymd.Day = std::min(ymd.Day, GetDaysInMonth(ymd.Year, ymd.MonthCode));
    return EncodeDate(ymd.Year, ymd.MonthCode, ymd.Day);
}

int TLunarCalendar::MonthsBetween(TDateTime a, TDateTime b) const
{
    // The later date is put first, so the result does not depend on argument order and is never
    // negative.
    const bool aIsLater = DayNumberOf(a) > DayNumberOf(b);
    const TCalendarYMD later = DecodeDate(aIsLater ? a : b);
    const TCalendarYMD earlier = DecodeDate(aIsLater ? b : a);
    const int laterIndex = GetIndexOfMonth(later.Year, later.MonthCode);
    const int earlierIndex = GetIndexOfMonth(earlier.Year, earlier.MonthCode);
    if (later.Year == earlier.Year)
        return laterIndex - earlierIndex;
    // The rest of the earlier year plus the position in the later one: from position 11 of 12 to
    // position 2 is 12 - 11 + 2 = 3. Leap months count as months of their own.
    int months = GetMonthsInYear(earlier.Year) - earlierIndex + laterIndex;
    for (int year = earlier.Year + 1; year < later.Year; ++year)
        months += GetMonthsInYear(year);
    return months;
}

int TLunarCalendar::GetLeapMonth(int year) const
{
    return LeapMonthAt(RowOf(year));
}

int TLunarCalendar::GetDaysInYear(int year) const
{
    return DaysInYearAt(RowOf(year));
}

// Takes days since the first day of the range, so 0 is day 1 of month 1. The two assertions also
// bound the row searches below, which have no limit of their own.
TCalendarYMD TLunarCalendar::DayNumberToYMD(int dayNumber) const
{
    QR_ASSERT(dayNumber >= 0);
    const TMonthStarts& starts = MonthStarts();
    QR_ASSERT(dayNumber < starts.YearEnd(kLunarYearCount - 1));
    // The lunar year starts within a few weeks of the Gregorian one: a first guess by the average
    // year's length is off by a row at most.
    int row = std::min(dayNumber * 100 / 36525, kLunarYearCount - 1);
    // If the first year has 354 days, day 360 is guessed as row 0 and moved on to row 1.
    while (dayNumber < starts.YearStart(row))
        --row;
    while (dayNumber >= starts.YearEnd(row))
        ++row;
    const std::array<int, 14>& months = starts.Days[row];
    int position = 1;
    // Stops at the latest at the slot holding the year's end, which is greater than dayNumber by
    // now. The month therefore begins one slot earlier.
    while (dayNumber >= months[position])
        ++position;
    const int year = kLunarFirstYear + row;
    return {year, GetMonthOfIndex(year, position), dayNumber - months[position - 1] + 1};
}

QString TLunarCalendar::GetLunarDayName(int day) const
{
    QR_ASSERT(day >= 1 && day <= kMaxDaysInMonth);
    if (day <= 10)
        return Fmt(kEarlyDayFmt, {kDigits[day - 1].toString()});
    // Days 20 and 30 need texts of their own because day % 10 - 1 would be -1 for them. Day 11
    // becomes 十一 and day 21 becomes 廿一.
    if (day < 20)
        return Fmt(kTeenDayFmt, {kDigits[day % 10 - 1].toString()});
    if (day == 20)
        return kTwentiethDay.toString();
    if (day < 30)
        return Fmt(kTwentiesDayFmt, {kDigits[day % 10 - 1].toString()});
    return kThirtiethDay.toString();
}

QString TLunarCalendar::GetYearText(int year) const
{
    // Year 4 starts the cycle. For 2024, 2020 % 10 = 0 and 2020 % 12 = 4 give 甲辰年(龙).
    return Fmt(kCycleYearFmt,
        {kYearStems.mid(PositiveModulo(year - 4, 10), 1).toString(),
            kYearBranches.mid(PositiveModulo(year - 4, 12), 1).toString(),
            kZodiacAnimals.mid(PositiveModulo(year - 4, 12), 1).toString()});
}

QString TLunarCalendar::GetDayStemBranch(TDateTime date) const
{
    const int day = DayNumberOf(date);
    // A negative day number would give negative indexes, so days before 1899-12-30 have no text.
    if (day < 0)
        return {};
    // Day number 36526, 2000-01-01, has remainders 6 and 10 and gives 戊午.
    return kDayStems[day % 10].toString() + kDayBranches[day % 12].toString();
}

int TLunarCalendar::DaysBeforeMonth(int year, int monthCode) const
{
    const int month = GetMonthNumber(monthCode);
    const int leap = GetLeapMonth(year);
    // Month 13 is the day after the year's last, and a month before the first its first day; only a leap
    // month needs a month of its number. A leap month follows the ordinary month of its number, whether
    // or not the year has it.
    QR_ASSERT(month <= 13 && (!IsLeapMonth(monthCode) || (month >= 1 && month <= 12)));
    // With leap month 4, month 4 has index 3, leap month 4 has 4 and month 5 has 5. Month 13 gives
    // 12 in an ordinary year and 13 in a leap year, both holding the year's end.
    int position = std::max(0, month - 1) + (leap != 0 && leap < month ? 1 : 0);
    if (IsLeapMonth(monthCode))
        ++position;
    return MonthStarts().Days[RowOf(year)][position];
}

TDateTime TLunarCalendar::EncodeDate(int year, int monthCode, int day) const
{
    // Day 1 is the month's first day, hence the - 1. The day is not checked, so one past the
    // month's end runs on into the next month.
    return FirstDay() + DaysBeforeMonth(year, monthCode) + day - 1;
}

TCalendarYMD TLunarCalendar::DecodeDate(TDateTime date) const
{
    // The time of day is dropped, and a date outside the tables fails the assertions in
    // DayNumberToYMD.
    return DayNumberToYMD(DayNumberOf(date) - FirstDayNumber());
}
