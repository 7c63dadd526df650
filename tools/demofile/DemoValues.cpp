/*
 * Turns the text values of description fields into typed values for the demo records. Each reader
 * of a TDemoField either returns a checked value or ends in Fail, which throws with the field's
 * line, key and value, so callers get no half-parsed result. Weekdays builds on Names for
 * splitting the list. RichText and WeekdayBit take plain arguments instead of a field and do no
 * checking. The class keeps no state, so the readers can be called in any order.
 */
#include "DemoValues.h"

#include "RichTextStore.h"
#include "calendars/LunarCalendar.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace
{

// In the order of the ISO weekdays, 1 Monday .. 7 Sunday, the bits of TWeekDaySet.
const QStringList weekdayNames {QStringLiteral("monday"), QStringLiteral("tuesday"),
    QStringLiteral("wednesday"), QStringLiteral("thursday"), QStringLiteral("friday"),
    QStringLiteral("saturday"), QStringLiteral("sunday")};

// Being noreturn, it lets the readers end in a call to it without a return value after it.
[[noreturn]] void Fail(const TDemoField& field, const QString& expected)
{
    // One arg call with three strings fills the places in a single pass, so a "%3" inside the
    // user's value stays as typed.
    throw EDemoDescriptionError(
        field.Line, QStringLiteral("%1 \"%2\": expected %3").arg(field.Key, field.Value, expected));
}

} // namespace

TDemoMoment TDemoValues::Moment(const TDemoField& field)
{
    // The time is one optional group, so hour and minute are both present or both empty. For
    // "lunar 2025-L6-01 08:30" the captures are the prefix, 2025, L, 6, 01, 08 and 30.
    static const QRegularExpression pattern(
        QStringLiteral("^(lunar\\s+)?(\\d{4})-(L?)(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{2}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(field.Value);
    const QString expected = QStringLiteral("a date as 2025-03-14 or 2025-03-14 09:30, or lunar 1988-08-15");
    if (!match.hasMatch())
        Fail(field, expected);
    const bool lunar = !match.captured(1).isEmpty();
    const bool leapMonth = !match.captured(3).isEmpty();
    const int year = match.captured(2).toInt();
    const int month = match.captured(4).toInt();
    const int day = match.captured(5).toInt();
    const int hour = match.captured(6).isEmpty() ? 0 : match.captured(6).toInt();
    const int minute = match.captured(7).isEmpty() ? 0 : match.captured(7).toInt();
    // The pattern limits only the number of digits, so 24:00 is refused here; month and day are
    // checked per calendar below.
    if (hour > 23 || minute > 59 || (leapMonth && !lunar))
        Fail(field, expected);
    TDateTime date = 0;
    if (lunar) {
        const TLunarCalendar calendar;
        const int monthCode = leapMonth ? TCalendarArithmetic::MakeLeapMonth(month) : month;
        date = calendar.EncodeDate(year, monthCode, day);
        // A day the lunar year does not have comes back as another day, or outside the tables.
        if (!calendar.IsDateInRange(date) || calendar.DecodeDate(date) != TCalendarYMD {year, monthCode, day})
            Fail(field, QStringLiteral("a day of the lunar calendar"));
    } else {
        // Refuses days such as 2025-02-30 before they reach EncodeDate.
        if (!QDate(year, month, day).isValid())
            Fail(field, expected);
        date = TDateUtils::EncodeDate(year, month, day);
    }
    return {date + TDateUtils::EncodeTime(hour, minute, 0, 0), lunar};
}

bool TDemoValues::YesNo(const TDemoField& field)
{
    if (field.Value.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0)
        return true;
    if (field.Value.compare(QStringLiteral("no"), Qt::CaseInsensitive) == 0)
        return false;
    Fail(field, QStringLiteral("Yes or No"));
}

int TDemoValues::Integer(const TDemoField& field)
{
    bool ok = false;
    const int value = field.Value.toInt(&ok);
    if (!ok)
        Fail(field, QStringLiteral("a whole number"));
    return value;
}

TWeekDaySet TDemoValues::Weekdays(const TDemoField& field)
{
    TWeekDaySet days = 0;
    for (const QString& name : Names(field)) {
        const QString lower = name.toLower();
        const auto found
            = std::find_if(weekdayNames.begin(), weekdayNames.end(), [&lower](const QString& day) {
                  // Only the full name or exactly three letters match: "thu" is accepted, "th" and
                  // "thurs" are not.
                  return day == lower || (lower.size() == 3 && day.startsWith(lower));
              });
        if (found == weekdayNames.end())
            Fail(field, QStringLiteral("weekday names such as Mon, Thursday"));
        // Monday has index 0 and sets bit 1, so bit 0 stays clear. "Mon, Thursday" gives 2 | 16 =
        // 18, and a repeated day changes nothing.
        days |= TWeekDaySet(1 << (found - weekdayNames.begin() + 1));
    }
    // Reached with an empty set when the value is blank or holds only commas, since Names then
    // returns an empty list.
    if (days == 0)
        Fail(field, QStringLiteral("at least one weekday"));
    return days;
}

quint8 TDemoValues::RecurrenceType(const TDemoField& field)
{
    const QString value = field.Value.toLower();
    if (value == QLatin1String("daily"))
        return rtDaily;
    if (value == QLatin1String("weekly"))
        return rtWeekly;
    if (value == QLatin1String("monthly"))
        return rtMonthly;
    if (value == QLatin1String("yearly"))
        return rtAnnually;
    Fail(field, QStringLiteral("daily, weekly, monthly or yearly"));
}

QStringList TDemoValues::Names(const TDemoField& field)
{
    QStringList names;
    for (const QString& part : field.Value.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty())
            names.append(part.trimmed());
    }
    return names;
}

QByteArray TDemoValues::RichText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return TRichTextStore::Save(document);
}

int TDemoValues::WeekdayBit(TDateTime day)
{
    // Rounding down drops the time of day, so a moment with a time gives the same weekday as its
    // date.
    return TCalendarUtils::DayOfTheWeek(std::floor(day));
}
