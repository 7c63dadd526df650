/*
 * Holds the stateless conversions that event and task code shares. Units and states are small
 * numbers that index constant tables of amounts or of text getters, so the numbering in the header
 * and the order of the tables must agree. Several methods form pairs that undo each other:
 * splitting and joining lead times, shortening and completing sound file names, packing and
 * unpacking festivals. The day texts count calendar dates rather than elapsed hours, and reading a
 * state from text relies on the same localized names that are used to show it.
 */
#include "events/EventTaskUtils.h"

#include "AppInfo.h"
#include "Exception.h"
#include "Field.h"
#include "KoMultiLang.h"
#include "events/Task.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>
#include <limits>

namespace
{

// The singular, plural and count form of each unit's name.
struct TUnitNames {
    // Getters are stored instead of texts, so the name is asked of the store at each call and not
    // fixed when the table is built.
    QString (TKoRSStore::*Singular)() const;
    QString (TKoRSStore::*Plural)() const;
    QString (TKoRSStore::*Count)() const;
};

// Indexed by the unit's number, from tuMinutes at 0 to tuYears at 5; a new unit needs its row at
// the same position.
constexpr std::array<TUnitNames, 6> kUnitNames {{
    {&TKoRSStore::GetMinute, &TKoRSStore::GetMinutes, &TKoRSStore::GetMinuteOrMinutes},
    {&TKoRSStore::GetHour, &TKoRSStore::GetHours, &TKoRSStore::GetHourOrHours},
    {&TKoRSStore::GetDay, &TKoRSStore::GetDays, &TKoRSStore::GetDayOrDays},
    {&TKoRSStore::GetWeek, &TKoRSStore::GetWeeks, &TKoRSStore::GetWeekOrWeeks},
    {&TKoRSStore::GetMonth, &TKoRSStore::GetMonths, &TKoRSStore::GetMonthOrMonths},
    {&TKoRSStore::GetYear, &TKoRSStore::GetYears, &TKoRSStore::GetYearOrYears},
}};

// Indexed by unit like the names, but it ends at weeks because months and years have no fixed
// number of minutes. Callers must keep the unit at or below tuWeeks.
constexpr std::array<qint64, 4> kMinutesPerUnit {1, 60, 60 * 24, 60 * 24 * 7};

// The preset lead times the editors and the reminders window offer, in their order.
constexpr std::array<TTimeAmount, 25> kRemindAmounts {{
    {TEventTaskUtils::tuMinutes, 0},
    {TEventTaskUtils::tuMinutes, 5},
    {TEventTaskUtils::tuMinutes, 10},
    {TEventTaskUtils::tuMinutes, 15},
    {TEventTaskUtils::tuMinutes, 30},
    {TEventTaskUtils::tuHours, 1},
    {TEventTaskUtils::tuHours, 2},
    {TEventTaskUtils::tuHours, 3},
    {TEventTaskUtils::tuHours, 4},
    {TEventTaskUtils::tuHours, 5},
    {TEventTaskUtils::tuHours, 6},
    {TEventTaskUtils::tuHours, 7},
    {TEventTaskUtils::tuHours, 8},
    {TEventTaskUtils::tuHours, 9},
    {TEventTaskUtils::tuHours, 10},
    {TEventTaskUtils::tuHours, 11},
    {TEventTaskUtils::tuHours, 12},
    {TEventTaskUtils::tuHours, 18},
    {TEventTaskUtils::tuDays, 1},
    {TEventTaskUtils::tuDays, 2},
    {TEventTaskUtils::tuDays, 3},
    {TEventTaskUtils::tuDays, 4},
    {TEventTaskUtils::tuDays, 5},
    {TEventTaskUtils::tuWeeks, 1},
    {TEventTaskUtils::tuWeeks, 2},
}};

// The position is the state's number. GetTaskStateFromText walks the same table, so a change of
// order alters both showing and reading.
constexpr std::array<QString (TKoRSStore::*)() const, 5> kStateNames {
    &TKoRSStore::GetNotStartedStateName,
    &TKoRSStore::GetInProgressStateName,
    &TKoRSStore::GetCompletedStateName,
    &TKoRSStore::GetAwaitingStateName,
    &TKoRSStore::GetPostponedStateName,
};

// Calendar days from the one moment's date to the other's.
qint64 WholeDaysBetween(TDateTime from, TDateTime to)
{
    // The times of day are cut off before subtracting: from 23:59 to 00:01 the next day is 1,
    // although only two minutes pass. An earlier target date gives a negative count.
    return static_cast<qint64>(TDateUtils::DateOf(to) - TDateUtils::DateOf(from));
}

} // namespace

qint64 TEventTaskUtils::GetDurationMinutes(const IEventTimes& eventInfo)
{
    return std::max<qint64>(TDateUtils::MinutesBetween(eventInfo.GetEndTime(), eventInfo.GetStartTime()), 0);
}

quint8 TEventTaskUtils::PatternToCompletionUnit(quint8 pattern)
{
    switch (pattern) {
    case rtWeekly:
        return tuWeeks;
    case rtMonthly:
        return tuMonths;
    case rtAnnually:
        return tuYears;
    default:
        return tuDays;
    }
}

QString TEventTaskUtils::GetTimeUnitName(quint8 unit, quint8 form, TLetterCase letterCase)
{
    QR_ASSERT(unit <= tuYears);
    const TUnitNames& names = kUnitNames[unit];
    const auto name = form == tufSingular ? names.Singular : form == tufPlural ? names.Plural : names.Count;
    return TStrUtils::ChangeCase((TKoRSStore::GetInstance()->*name)(), letterCase);
}

// Undoes PatternToCompletionUnit for days to years. Minutes and hours do not survive the round
// trip: tuHours gives rtDaily, which gives tuDays.
quint8 TEventTaskUtils::CompletionUnitToPattern(quint8 unit)
{
    switch (unit) {
    case tuWeeks:
        return rtWeekly;
    case tuMonths:
        return rtMonthly;
    case tuYears:
        return rtAnnually;
    default:
        return rtDaily;
    }
}

TTimeAmount TEventTaskUtils::SplitRemindMinutes(qint64 minutes)
{
    // The largest unit is tried first, otherwise 10080 minutes would come out as 168 hours instead
    // of 1 week. 2880 is less than a week and becomes 2 days; 90 reaches an hour but leaves 30
    // over, so it stays 90 minutes.
    for (const quint8 unit : {tuWeeks, tuDays, tuHours}) {
        const qint64 size = kMinutesPerUnit[unit];
        // The size test also keeps 0 in minutes, since 0 is divisible by each unit and would
        // otherwise become 0 weeks.
        if (minutes >= size && minutes % size == 0)
            return {unit, minutes / size};
    }
    return {tuMinutes, minutes};
}

qint64 TEventTaskUtils::ToMinutes(quint8 unit, qint64 amount)
{
    QR_ASSERT(unit <= tuWeeks);
    qint64 minutes = 0;
    // The builtin returns true when the product does not fit 64 bits. In the normal case 2 weeks
    // give 2 * 10080 = 20160.
    if (__builtin_mul_overflow(amount, kMinutesPerUnit[unit], &minutes))
        return std::numeric_limits<qint64>::max();
    return minutes;
}

qint64 TEventTaskUtils::DefaultAmountForUnit(quint8 unit)
{
    QR_ASSERT(unit <= tuYears);
    return unit == tuMinutes ? 30 : 1;
}

qint64 TEventTaskUtils::DefaultSnoozeAmountForUnit(quint8 unit)
{
    QR_ASSERT(unit <= tuYears);
    return unit == tuMinutes ? 5 : 1;
}

QStringList TEventTaskUtils::RemindAmounts(quint8 unit, bool withZero)
{
    QStringList amounts;
    for (const TTimeAmount& row : kRemindAmounts) {
        // For minutes without zero this leaves 5, 10, 15 and 30. Months and years have no rows, so
        // their list is empty.
        if (row.Unit == unit && (row.Amount != 0 || withZero))
            amounts.append(QString::number(row.Amount));
    }
    return amounts;
}

QStringList TEventTaskUtils::HalfHourTimes()
{
    QStringList times;
    // Entry 37, for example, is hour 37 / 2 = 18 and minute 37 % 2 * 30 = 30, that is 18:30.
    for (int halfHour = 0; halfHour < 48; ++halfHour)
        times.append(
            TDateUtils::FormatShortTime(TDateUtils::EncodeTime(halfHour / 2, halfHour % 2 * 30, 0, 0)));
    return times;
}

QStringList TEventTaskUtils::CompletionPercents()
{
    return {QStringLiteral("0"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
        QStringLiteral("100")};
}

TDateTime TEventTaskUtils::ParseTime(
    const QString& text, bool strict, const TRaiser& raiser, TDateTime defaultValue)
{
    const QString trimmed = text.trimmed();
    const QLocale locale;
    // The first format that fits the whole text wins. The user's locale goes before the fixed
    // forms, and the bare hour comes last, so that "9" is read as 09:00.
    for (const QString& format : {locale.timeFormat(QLocale::ShortFormat),
             locale.timeFormat(QLocale::LongFormat), QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"),
             QStringLiteral("h:mm AP"), QStringLiteral("H")}) {
        const QTime time = locale.toTime(trimmed, format);
        if (time.isValid())
            return TDateUtils::FromQTime(time);
    }
    // The raiser is expected to throw. If it is empty or returns, the default value comes back
    // even in a strict reading.
    if (strict && raiser)
        raiser();
    return defaultValue;
}

QString TEventTaskUtils::GetDaysLeftText(TDateTime fromDate, TDateTime toDate)
{
    const qint64 days = WholeDaysBetween(fromDate, toDate);
    if (days >= 2)
        return QString::number(days);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (days == 1)
        return texts.GetDaysLeft_Tomorrow();
    // Only 0 and negative counts get this far, so whatever is not today is overdue.
    return days == 0 ? texts.GetDaysLeft_Today() : texts.GetDaysLeft_Overdue();
}

QString TEventTaskUtils::GetDueText(TDateTime now, TDateTime dueDate)
{
    // Negative counts are past due dates. Yesterday has its own text; at -3 the sign is turned, so
    // the overdue format receives 3.
    const qint64 days = WholeDaysBetween(now, dueDate);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    QString text;
    if (days >= 2)
        text = Format(texts.GetTaskDueFmt(), {days});
    else if (days == 1)
        text = texts.GetTaskDue_Tomorrow();
    else if (days == 0)
        text = texts.GetTaskDue_Today();
    else if (days == -1)
        text = texts.GetTaskDue_Yesterday();
    else
        text = Format(texts.GetTaskOverDueFmt(), {-days});
    // An empty text stays empty, so that no lone full stop is shown.
    return text.isEmpty() ? text : Format(texts.GetEndsWithFullStopFmt(), {text});
}

QString TEventTaskUtils::GetTaskStateName(quint8 state)
{
    QR_ASSERT(state < kStateNames.size());
    return (TKoRSStore::GetInstance()->*kStateNames[state])();
}

quint8 TEventTaskUtils::GetTaskStateFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Whole names are compared before the looser rules below, so a text produced by
    // GetTaskStateName in the current language leads back to its state unless an earlier state has
    // the same name.
    for (quint8 state = 0; state < kStateNames.size(); ++state) {
        if (trimmed.compare(GetTaskStateName(state), Qt::CaseInsensitive) == 0)
            return state;
    }
    // "Not Completed" and the like deny the state they name.
    if (trimmed.startsWith(QStringLiteral("Not "), Qt::CaseInsensitive))
        return tsNotStarted;
    // Word stems cover several endings: "Complet" matches both "Completed" and "Completion". The
    // first stem found decides, so a text with both "Progress" and "Complet" counts as in
    // progress.
    static const std::array<std::pair<QLatin1String, quint8>, 4> fragments {{
        {QLatin1String("Progress"), tsInProgress},
        {QLatin1String("Complet"), tsCompleted},
        {QLatin1String("Await"), tsAwaiting},
        {QLatin1String("Postpon"), tsPostponed},
    }};
    for (const auto& [fragment, state] : fragments) {
        if (trimmed.contains(fragment, Qt::CaseSensitive))
            return state;
    }
    return tsNotStarted;
}

QString TEventTaskUtils::GetShortSoundFileName(const QString& fileName)
{
    const QFileInfo file(fileName);
    const QString folder = QDir::cleanPath(file.absolutePath());
    // Both folders are cleaned, so a trailing slash or a ".." step does not hide a match. Only the
    // file's direct folder is compared: a sound in a subfolder keeps its path, as its bare name
    // would be looked up in the wrong place later.
    const QString soundFolder = QDir::cleanPath(TAppInfo::GetSoundFolder());
    if (fileName.contains(QLatin1Char('/')) && folder.compare(soundFolder, Qt::CaseInsensitive) == 0)
        return file.fileName();
    return fileName;
}

QString TEventTaskUtils::GetFullSoundFileName(const QString& fileName)
{
    // An empty name means there is no file to complete; joined to the folder it would turn into
    // the path of the folder itself.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return fileName;
    return QDir(TAppInfo::GetSoundFolder()).filePath(fileName);
}

bool TEventTaskUtils::AreTimesAtMidnight(TDateTime startTime, TDateTime endTime)
{
    // The null test is needed apart from the time test, so that an event or task without one of
    // the dates is judged by the other alone.
    const auto atMidnight
        = [](TDateTime moment) { return TDateUtils::IsNullDate(moment) || TDateUtils::SameTime(moment, 0); };
    return atMidnight(startTime) && atMidnight(endTime);
}

void TEventTaskUtils::CopyEventInfo(const IEventInfo& source, IWritableEventInfo& target)
{
    const int labelID = source.GetLabelID();
    if (labelID != NullInteger)
        target.SetLabelID(labelID);
    else
        target.SetColor(source.GetColor());
    target.SetContent(source.GetContent());
    target.SetPlace(source.GetPlace());
    target.SetStartTime(source.GetStartTime());
    target.SetEndTime(source.GetEndTime());
    target.SetWholeDayFlag(source.GetWholeDayFlag());
    target.SetPriority(static_cast<quint8>(source.GetPriority()));
    target.SetRemindType(source.GetRemindType());
    target.SetRemindBeforeMinutes(source.GetRemindBeforeMinutes());
    target.SetRemindSpecialTime(source.GetRemindSpecialTime());
    target.SetRemindSoundFile(source.GetRemindSoundFile());
    target.SetAttachments(source.GetAttachments());
    TField* sourceComment = source.GetCommentField();
    TField* targetComment = target.GetCommentField();
    // Either side may lack a comment field, and then the target's comment is left as it is.
    if (sourceComment && targetComment)
        targetComment->SetValue(sourceComment->Value());
}

qint64 TEventTaskUtils::FestivalToValue(TFestivalRef festival)
{
    // Each ID passes through quint32 first. A negative festival ID widened directly would fill the
    // upper half with ones and destroy the calendar ID. Calendar 2 with festival 5 gives 2 *
    // 4294967296 + 5 = 8589934597.
    return static_cast<qint64>((static_cast<quint64>(static_cast<quint32>(festival.CalendarID)) << 32)
        | static_cast<quint32>(festival.FestivalID));
}

TFestivalRef TEventTaskUtils::ValueToFestival(qint64 value)
{
    const auto bits = static_cast<quint64>(value);
    // The values follow the field order of TFestivalRef, festival first: 8589934597 gives 5 from
    // the low half and 2 from the high half. The casts back to int restore negative IDs as well.
    return {static_cast<int>(static_cast<quint32>(bits)), static_cast<int>(static_cast<quint32>(bits >> 32))};
}
