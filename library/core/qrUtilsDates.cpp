// Date and calendar utilities of the qrUtils unit.
#include "Clock.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

// Times are stored as fractions of a day, so 0.25 times this is 21600000 ms, or 06:00.
constexpr double kMSecsPerDay = 86400000.0;
// One millisecond as a fraction of a day, the tolerance below which two values count as equal.
constexpr double kOneMillisecond = 1.0 / kMSecsPerDay;
// 23:59:59.999, the highest count QTime accepts for a day.
constexpr int kLastMSecOfDay = 86400000 - 1;

QDate DayZero()
{
    // The day that value 0 stands for, so 2 is 1 January 1900 and -1 is 29 December 1899.
    return QDate(1899, 12, 30);
}

constexpr TDateTimeMSecs kMSecsPerMinute = 60000;

// The date-time's whole minutes on the date-time line, seconds and milliseconds dropped.
qint64 LineMinutes(TDateTime value)
{
    const TDateTimeMSecs msecs = TDateTimeLine::ToMSecs(value);
    // Division drops toward zero, so a negative remainder takes one more minute off. At -1 ms the
    // quotient is 0 and the result -1; without this, the minutes on both sides of zero would share
    // the number 0.
    return msecs / kMSecsPerMinute - (msecs % kMSecsPerMinute < 0 ? 1 : 0);
}

// The latest day on or before `date` whose ISO weekday is `weekday`.
QDate LatestWeekdayOnOrBefore(QDate date, int weekday)
{
    // Adding 7 keeps the remainder from going negative. A Monday (1) with weekday 7 gives (1 - 7 +
    // 7) % 7 = 1 day back, and a date already on the weekday stays.
    return date.addDays(-((date.dayOfWeek() - weekday + 7) % 7));
}

bool HasTimeOfDay(TDateTime date)
{
    return date != std::trunc(date);
}

// Territories whose first week of the year is the first one with four days (ISO 8601); elsewhere the
// week of 1 January. Qt does not expose this locale setting.
bool FirstWeekHasFourDays(const QLocale& locale)
{
    static const QStringList territories = {
        QStringLiteral("AD"),
        QStringLiteral("AT"),
        QStringLiteral("AX"),
        QStringLiteral("BE"),
        QStringLiteral("BG"),
        QStringLiteral("CH"),
        QStringLiteral("CZ"),
        QStringLiteral("DE"),
        QStringLiteral("DK"),
        QStringLiteral("EE"),
        QStringLiteral("ES"),
        QStringLiteral("FI"),
        QStringLiteral("FJ"),
        QStringLiteral("FO"),
        QStringLiteral("FR"),
        QStringLiteral("GB"),
        QStringLiteral("GF"),
        QStringLiteral("GG"),
        QStringLiteral("GI"),
        QStringLiteral("GP"),
        QStringLiteral("GR"),
        QStringLiteral("HU"),
        QStringLiteral("IE"),
        QStringLiteral("IM"),
        QStringLiteral("IS"),
        QStringLiteral("IT"),
        QStringLiteral("JE"),
        QStringLiteral("LI"),
        QStringLiteral("LT"),
        QStringLiteral("LU"),
        QStringLiteral("MC"),
        QStringLiteral("MQ"),
        QStringLiteral("NL"),
        QStringLiteral("NO"),
        QStringLiteral("PL"),
        QStringLiteral("PT"),
        QStringLiteral("RE"),
        QStringLiteral("RU"),
        QStringLiteral("SE"),
        QStringLiteral("SJ"),
        QStringLiteral("SK"),
        QStringLiteral("SM"),
        QStringLiteral("VA"),
    };
    return territories.contains(QLocale::territoryToCode(locale.territory()));
}

} // namespace

// ---- TDateUtils

bool TDateUtils::IsNullDate(TDateTime value)
{
    // A damaged value reads as no date, as the date-time line reads it.
    return !TDateTimeLine::Holds(value) || TMathUtils::SameValue(value, NullDate);
}

bool TDateUtils::IsNullDateTime(TDateTime value)
{
    return IsNullDate(value);
}

qint64 TDateUtils::MinutesBetween(TDateTime a, TDateTime b)
{
    // A missing date gives 0, the same answer as two moments within one minute.
    if (IsNullDate(a) || IsNullDate(b))
        return 0;
    // Positive when a is the later one. Minute boundaries are counted, not elapsed time: 10:01:00
    // against 10:00:59 gives 1.
    return LineMinutes(a) - LineMinutes(b);
}

std::strong_ordering TDateUtils::CompareDateTime(TDateTime a, TDateTime b)
{
    // Comparing whole milliseconds gives a strong order, which raw doubles cannot. It also orders
    // days before day 0 correctly, where a later time makes the value smaller.
    return TDateTimeLine::ToMSecs(a) <=> TDateTimeLine::ToMSecs(b);
}

TDateTime TDateUtils::AddMinutes(TDateTime moment, qint64 minutes)
{
    // The sum is done in milliseconds because before day 0 the fraction grows away from zero:
    // -1.25 is 06:00 on day -1, so adding a positive fraction directly would move the time back.
    // Negative minutes go back in time.
    return TDateTimeLine::FromMSecs(TDateTimeLine::ToMSecs(moment) + minutes * kMSecsPerMinute);
}

TDateTime TDateUtils::GetNextHalfHour()
{
    const TDateTime now = FromQDateTime(Clock::Current().Now());
    const QDate day = ToQDate(now);
    const QTime time = ToQTime(now);
    // The result is later than now even on an exact half hour: 10:00 gives 10:30, and 10:30 gives
    // 11:00.
    if (time.minute() < 30)
        return FromQDateAndTime(day, QTime(time.hour(), 30));
    // Hour 24 is not a valid QTime, so from 23:30 on the answer is midnight of the next day.
    if (time.hour() == 23)
        return FromQDate(day.addDays(1));
    return FromQDateAndTime(day, QTime(time.hour() + 1, 0));
}

QString TDateUtils::FormatShortTime(TDateTime value)
{
    // The C locale's short format carries seconds, which a short time never shows.
    static const QRegularExpression seconds(QStringLiteral("[^hHmaApP ]?s+"));
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // Removes the seconds with the separator before them, so "HH:mm:ss" becomes "HH:mm". Hour,
    // minute and AM/PM letters and spaces are excluded from the separator, so they stay.
    format.remove(seconds);
    return QLocale().toString(ToQTime(value), format);
}

bool TDateUtils::SameDate(TDateTime a, TDateTime b)
{
    // Two missing dates are equal, and a missing date differs from any real one.
    if (IsNullDate(a) || IsNullDate(b))
        return IsNullDate(a) && IsNullDate(b);
    return std::trunc(a) == std::trunc(b);
}

bool TDateUtils::SameDateTime(TDateTime a, TDateTime b)
{
    if (IsNullDate(a) || IsNullDate(b))
        return IsNullDate(a) && IsNullDate(b);
    return std::fabs(a - b) < kOneMillisecond;
}

bool TDateUtils::SameTime(TDateTime a, TDateTime b)
{
    if (IsNullDate(a) || IsNullDate(b))
        return IsNullDate(a) && IsNullDate(b);
    // The fraction is negative before day 0, so its size is compared: 2.25 and -3.25 are both
    // 06:00.
    const double timeA = std::fabs(a - std::trunc(a));
    const double timeB = std::fabs(b - std::trunc(b));
    return std::fabs(timeA - timeB) < kOneMillisecond;
}

TDateTime TDateUtils::FirstDayOfMonth(int year, int month)
{
    return EncodeDate(year, month, 1);
}

TDateTime TDateUtils::LastDayOfMonth(int year, int month)
{
    // An invalid month has 0 days, so EncodeDate then gets day 0 and throws rather than returning
    // a date.
    return EncodeDate(year, month, QDate(year, month, 1).daysInMonth());
}

void TDateUtils::DecodeDateToIntegers(TDateTime value, int& year, int& month, int& day)
{
    // A value that ToQDate cannot convert sets all three numbers to 0.
    ToQDate(value).getDate(&year, &month, &day);
}

QString TDateUtils::DateTimeToText(TDateTime value)
{
    const QLocale locale;
    return locale.toString(ToQDate(value), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(ToQTime(value), QLocale::ShortFormat);
}

TDateTime TDateUtils::CombineDateAndTime(TDateTime datePart, TDateTime timePart)
{
    // On the day number itself rather than through a calendar date: a series' steps combine every
    // occurrence they pass.
    const TDateTime day = std::trunc(datePart);
    // Going through QTime drops the day of timePart and rounds to whole milliseconds.
    const TDateTime time = FromQTime(ToQTime(timePart));
    // Before day 0 the time is subtracted, as ToQTime reads the size of the fraction: day -2 at
    // 06:00 is -2.25.
    return day >= 0 ? day + time : day - time;
}

TDateTime TDateUtils::TimeOf(TDateTime value)
{
    // The result is a fraction from 0 up to just under 1, also for values before day 0.
    return FromQTime(ToQTime(value));
}

TDateTime TDateUtils::DateOf(TDateTime value)
{
    return std::trunc(value);
}

TDateTime TDateUtils::StartOfTheMonth(TDateTime value)
{
    // A value without a valid date gives year 0 and month 0 here, so EncodeDate throws
    // EConvertError.
    const QDate date = ToQDate(value);
    return FirstDayOfMonth(date.year(), date.month());
}

TDateTime TDateUtils::EndOfTheMonth(TDateTime value)
{
    const QDate date = ToQDate(value);
    return LastDayOfMonth(date.year(), date.month());
}

QString TDateUtils::GetLongDateFormat(bool withWeekday)
{
    QString format = QLocale().dateFormat(QLocale::LongFormat);
    // The weekday is added only where the locale's long format lacks it, so it cannot appear
    // twice.
    if (withWeekday && !format.contains(QLatin1String("dddd")))
        format += QLatin1String(" dddd");
    return format;
}

QString TDateUtils::FormatLongDateWithWeekday(TDateTime value)
{
    return QLocale().toString(ToQDate(value), GetLongDateFormat(true));
}

QDate TDateUtils::ToQDate(TDateTime value)
{
    // Checked before the cast below, since casting a double outside the integer's range is
    // undefined.
    if (!TDateTimeLine::Holds(value))
        return QDate();
    // Truncating toward zero finds the day on both sides of day 0: -1.25 is day -1, where rounding
    // down would give -2.
    return DayZero().addDays(static_cast<qint64>(std::trunc(value)));
}

QTime TDateUtils::ToQTime(TDateTime value)
{
    if (!TDateTimeLine::Holds(value))
        return QTime();
    const double fraction = std::fabs(value - std::trunc(value));
    const auto msecs = static_cast<int>(std::llround(fraction * kMSecsPerDay));
    // Rounding can reach 86400000 just before midnight, which QTime would turn into an invalid
    // time. The cap keeps 23:59:59.999 of the same day.
    return QTime::fromMSecsSinceStartOfDay(std::min(msecs, kLastMSecOfDay));
}

TDateTime TDateUtils::FromQDate(QDate date)
{
    return static_cast<TDateTime>(DayZero().daysTo(date));
}

TDateTime TDateUtils::FromQTime(QTime time)
{
    // Noon is 43200000 / 86400000.0 = 0.5; the double constant prevents an integer division.
    return time.msecsSinceStartOfDay() / kMSecsPerDay;
}

TDateTime TDateUtils::FromQDateAndTime(QDate date, QTime time)
{
    const TDateTime day = FromQDate(date);
    // The sign rule matches ToQTime and CombineDateAndTime, so the time survives the way back for
    // days before day 0.
    return day >= 0 ? day + FromQTime(time) : day - FromQTime(time);
}

TDateTime TDateUtils::FromQDateTime(const QDateTime& value)
{
    return FromQDateAndTime(value.date(), value.time());
}

TDateTime TDateUtils::EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // QDate itself accepts years outside 1 to 9999, so the range is checked separately.
    if (!date.isValid() || year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return FromQDate(date);
}

TDateTime TDateUtils::EncodeTime(int hour, int minute, int second, int millisecond)
{
    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return FromQTime(time);
}

// ---- TCalendarUtils

int TCalendarUtils::DayOfTheWeek(TDateTime date)
{
    // Day 0, 30 December 1899, was a Saturday. Counted here: the series' steps ask it for every day.
    const qint64 day = static_cast<qint64>(std::trunc(date));
    // Monday is 1 and Sunday 7. Day 0 gives 5 + 1 = 6, Saturday. The second "+ 7" serves negative
    // days: for day -6, -1 % 7 is -1, which becomes 6 and then 7, Sunday.
    return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

bool TCalendarUtils::IsDayInWeekDays(TWeekDaySet set, TDateTime date)
{
    // Bit n of a set stands for weekday n, so Monday to Friday is 0x3E.
    return (set & (1 << DayOfTheWeek(date))) != 0;
}

bool TCalendarUtils::IsWorkDay(TWeekDaySet workDays, TDateTime date)
{
    return IsDayInWeekDays(workDays, date);
}

bool TCalendarUtils::IsWeekendDay(TWeekDaySet weekendDays, TDateTime date)
{
    return IsDayInWeekDays(weekendDays, date);
}

TDateTime TCalendarUtils::NextDateInWeekDays(TWeekDaySet set, TDateTime date)
{
    const TDateTime day = std::trunc(date);
    // The search starts on the following day and ends on the same weekday a week later, so a set
    // holding only the date's own weekday gives date + 7. A set without weekdays gives NullDate.
    for (int offset = 1; offset <= 7; ++offset) {
        if (IsDayInWeekDays(set, day + offset))
            return day + offset;
    }
    return NullDate;
}

int TCalendarUtils::CountWeekDays(TWeekDaySet set)
{
    // Bit 0 is no weekday.
    return std::popcount(static_cast<TWeekDaySet>(set & 0xFE));
}

TWeekDaySet TCalendarUtils::GetWeekendDays(TWeekDaySet workDays)
{
    // The mask clears bit 0 and anything above bit 7: work days 0x3E give 0xC0, Saturday and
    // Sunday.
    return static_cast<TWeekDaySet>(~workDays & 0xFE);
}

TDateTime TCalendarUtils::FindWeekDayNear(int dayA, int dayB, TDateTime date)
{
    // The backward walk ends only on one of these weekdays, so a number outside 1 to 7 for both
    // would loop forever.
    QR_ASSERT(dayA >= 1 && dayA <= 7 && dayB >= 1 && dayB <= 7);
    for (TDateTime day = date;; day -= 1) {
        const int weekday = DayOfTheWeek(day);
        if (weekday == dayA)
            return day;
        // Reaching dayB first means the dayA wanted is the next one after date. With dayA 1 and
        // dayB 5, a Wednesday goes back to Monday, while a Saturday meets Friday first and goes
        // forward to Monday.
        if (weekday == dayB) {
            TDateTime next = date + 1;
            while (DayOfTheWeek(next) != dayA)
                next += 1;
            return next;
        }
    }
}

int TCalendarUtils::CountWeekDaysInRange(TWeekDaySet set, int fromDay, int toDay)
{
    int count = 0;
    // Both ends are included and clamped to the set's bits. The range does not wrap, so a fromDay
    // above toDay counts 0.
    for (int day = std::max(fromDay, 0); day <= std::min(toDay, 7); ++day) {
        if (set & (1 << day))
            ++count;
    }
    return count;
}

QString TCalendarUtils::GetDayName(int day)
{
    return QLocale().dayName(day, QLocale::LongFormat);
}

QString TCalendarUtils::WeekDaysToText(TWeekDaySet set, int firstDay)
{
    QStringList names;
    int day = firstDay;
    for (int i = 0; i < 7; ++i, day = NextDayOfTheWeek(day)) {
        if (set & (1 << day))
            names << GetDayName(day);
    }
    return names.join(QLatin1String(", "));
}

int TCalendarUtils::NextDayOfTheWeek(int day)
{
    return day >= 7 ? 1 : day + 1;
}

int TCalendarUtils::GetDateOrder()
{
    // The codes follow the order in which the letters first appear: "yyyy-MM-dd" gives 1, "M/d/yy"
    // gives 4 and "dd.MM.yyyy" gives 6.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat).toUpper();
    const qsizetype year = format.indexOf(QLatin1Char('Y'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype day = format.indexOf(QLatin1Char('D'));
    if (year < 0 || month < 0 || day < 0)
        return 4;
    if (year < month && month < day)
        return 1;
    if (year < day && day < month)
        return 2;
    if (month < year && year < day)
        return 3;
    if (month < day && day < year)
        return 4;
    if (day < year && year < month)
        return 5;
    return 6;
}

int TCalendarUtils::GetLocaleFirstWeekOfYear()
{
    // These are WeekOfYear's rule numbers; 0 is not returned, as there it asks for this locale
    // choice.
    return FirstWeekHasFourDays(QLocale()) ? 3 : 1;
}

// Rule 1 starts with the week holding 1 January, rule 2 with the first full week, and rule 3 with
// the first week having four days in the year.
int TCalendarUtils::WeekOfYear(int firstDayOfWeek, int rule, TDateTime date)
{
    QR_ASSERT(!HasTimeOfDay(date));
    if (rule == 0)
        rule = GetLocaleFirstWeekOfYear();
    const QDate day = TDateUtils::ToQDate(date);
    if (day.month() == 12) {
        const QDate weekStart = LatestWeekdayOnOrBefore(day, firstDayOfWeek);
        // Late December may belong to week 1 of the next year: with weeks from Monday under rule
        // 3, 30 December 2024 starts a week whose fourth day is 2 January. Rule 2 needs no test,
        // since a week begun in December is not full.
        if ((rule == 1 && weekStart.addDays(6).month() == 1)
            || (rule == 3 && weekStart.addDays(3).month() == 1))
            return 1;
    }
    const QDate newYear(day.year(), 1, 1);
    QDate firstWeek = LatestWeekdayOnOrBefore(newYear, firstDayOfWeek);
    // 1 January 2021 was a Friday, so its Monday is 28 December. Three days on is still December,
    // and rule 3 moves the first week to 4 January.
    if ((rule == 2 && firstWeek < newYear) || (rule == 3 && firstWeek.addDays(3) < newYear))
        firstWeek = firstWeek.addDays(7);
    return static_cast<int>(firstWeek.daysTo(day) / 7) + 1;
}

int TCalendarUtils::DayOfYear(TDateTime date)
{
    QR_ASSERT(!HasTimeOfDay(date));
    return TDateUtils::ToQDate(date).dayOfYear();
}

void TCalendarUtils::FillWeekDayNames(QList<std::pair<QString, int>>& lines, int firstDay)
{
    lines.clear();
    int day = firstDay;
    // Each name keeps its own weekday number, whichever day the list starts with.
    for (int i = 0; i < 7; ++i, day = NextDayOfTheWeek(day))
        lines.append({GetDayName(day), day});
}
