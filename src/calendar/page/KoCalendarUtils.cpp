/*
 * Supplies the calendar page's display texts and fills its combo boxes. Names come from the text
 * store and settings are looked up at each call, so nothing is cached here and a changed option
 * shows the next time a text is asked for. The list fillers store the numeric kind or rule as item
 * data, which the look-ups read back instead of relying on the row. The spare calendar texts go
 * through one arithmetic object, which may be missing, and test that a day is in its range before
 * formatting it.
 */
#include "page/KoCalendarUtils.h"

#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "SchedulerTime.h"
#include "calendars/Calendar.h"
#include "calendars/CalendarArithmetic.h"
#include "calendars/CalendarOptionsFactory.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QComboBox>

namespace
{

// FillViewKindNames casts 0 to 5 to view kinds, so this has to match the enumeration: a larger
// count would run into the assertion in GetViewKindName.
constexpr int ViewKindCount = 6;

} // namespace

TGeneralFileOptions& TKoCalendarUtils::FileOptions()
{
    return TFileOptions::GetInstance()->GetGeneralOptions();
}

bool TKoCalendarUtils::IsDayLike(TCalendarViewKind kind)
{
    return kind == cvkDay || kind == cvkWorkWeek || kind == cvkTimeGrid;
}

void TKoCalendarUtils::FillViewKindNames(QComboBox& list)
{
    list.clear();
    for (int kind = 0; kind < ViewKindCount; ++kind)
        list.addItem(GetViewKindName(static_cast<TCalendarViewKind>(kind)), kind);
}

QString TKoCalendarUtils::GetViewKindName(TCalendarViewKind kind)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    switch (kind) {
    case cvkDay:
        return texts.GetCalendarDayViewName();
    case cvkWeek:
        return texts.GetCalendarWeekViewName();
    case cvkMonth:
        return texts.GetCalendarMonthViewName();
    case cvkWorkWeek:
        return texts.GetCalendarWorkWeekViewName();
    case cvkYear:
        return texts.GetCalendarYearViewName();
    case cvkTimeGrid:
        return texts.GetCalendarTimeGridName();
    }
    // The switch has no default label, so a compiler can warn when a new kind is left without a
    // name.
    QR_ASSERT(false);
    return {};
}

TCalendarViewKind TKoCalendarUtils::GetViewKindOfItem(const QComboBox& list, int index)
{
    // With no item selected, index -1 yields an invalid variant, which toInt turns into 0, so the
    // result is then the kind numbered 0.
    return static_cast<TCalendarViewKind>(list.itemData(index).toInt());
}

int TKoCalendarUtils::IndexOfViewKind(const QComboBox& list, TCalendarViewKind kind)
{
    return list.findData(static_cast<int>(kind));
}

void TKoCalendarUtils::FillFirstWeekOfYearNames(QComboBox& list)
{
    list.clear();
    // Rule 0, the system's, has a name but is not offered, so a search of the list for it finds
    // nothing.
    for (int rule = 1; rule <= 3; ++rule)
        list.addItem(GetFirstWeekOfYearName(rule), rule);
}

QString TKoCalendarUtils::GetFirstWeekOfYearName(int rule)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    switch (rule) {
    case 0:
        return texts.GetFirstWeekOfYearName_System();
    case 1:
        return texts.GetFirstWeekOfYearName_Jan1();
    case 2:
        return texts.GetFirstWeekOfYearName_FirstFullWeek();
    case 3:
        return texts.GetFirstWeekOfYearName_FirstFourDays();
    default:
        QR_ASSERT(false);
        return {};
    }
}

QString TKoCalendarUtils::GetWeekAndDayText(TDateTime date)
{
    const ICalendarOptions& options = TCalendarOptionsFactory::GetCalendarOptions();
    // Numbered as the date navigator numbers its rows: the days of early January before the first week
    // belong to the last week of the year before.
    const int week = SchedulerTime::WeekOfYear(TDateUtils::ToQDate(date), options.GetFirstDayOfWeek(),
        static_cast<FirstWeekOfYear>(options.GetFirstWeekOfYear()));
    // The two numbers may belong to different years: with Monday first and rule 3, 1 January 2023,
    // a Sunday, is in week 52 but is day 1.
    return Format(
        TKoRSStore::GetInstance()->GetWeekNumberDayNumberInfoFmt(), {week, TCalendarUtils::DayOfYear(date)});
}

const TCalendarArithmetic* TKoCalendarUtils::SpareArithmetic()
{
    const TCalendar* spare = TCalendarOptionsFactory::GetCalendarOptions().GetSpareCalendar();
    return spare != nullptr ? spare->GetArithmetic() : nullptr;
}

QString TKoCalendarUtils::GetDateTextWithSpareCalendar(TDateTime date)
{
    const QString text = TDateUtils::FormatLongDateWithWeekday(date);
    const TCalendarArithmetic* spare = SpareArithmetic();
    if (spare == nullptr || !spare->IsDateInRange(date))
        return text;
    // Both texts are put in by one arg call, so a percent sign in the first is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2").arg(text, spare->AppendCalendarName(spare->FormatDateEx(date, true)));
}

QString TKoCalendarUtils::GetSpareCalendarDayText(const TCalendarArithmetic* spare, TCalendarViewKind kind,
    int showLunarOption, TDateTime date, bool addMonthName, bool addFestival, bool monthNameOnFirstDay)
{
    if (spare == nullptr || kind == cvkYear)
        return {};
    // The time of day is dropped first, so that the range test and the text both go by the whole
    // day.
    const TDateTime day = TDateUtils::DateOf(date);
    if (!spare->IsDateInRange(day))
        return {};
    quint8 flags = 0;
    if (addFestival)
        flags |= dtfFestivalName;
    // Only the prefix is withheld from the work week; the month name on a first day can still be
    // asked for there.
    if (addMonthName && kind != cvkWorkWeek)
        flags |= dtfPrefixMonthName;
    if (monthNameOnFirstDay)
        flags |= dtfMonthNameOnFirstDay;
    // The two flags exclude each other, and any value but 1 and 2 adds neither.
    if (showLunarOption == 1)
        flags |= dtfStemBranchOnly;
    else if (showLunarOption == 2)
        flags |= dtfAppendStemBranch;
    return spare->GetDayTextOfDate(day, flags);
}

QString TKoCalendarUtils::GetSpareCalendarDayText(
    TDateTime date, bool addMonthName, bool addFestival, bool monthNameOnFirstDay)
{
    return GetSpareCalendarDayText(SpareArithmetic(), FileOptions().CalendarViewKind,
        TOptions::GetInstance()->GetShowLunarOption(), date, addMonthName, addFestival, monthNameOnFirstDay);
}
