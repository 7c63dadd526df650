#pragma once

#include "events/EventIntf.h"
#include "qrUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A festival of a calendar, as list items carry it: packed into 64 bits, the festival ID in the low
// and the calendar ID in the high 32 bits.
struct TFestivalRef {
    int FestivalID = 0;
    int CalendarID = 0;
    bool operator==(const TFestivalRef&) const = default;
};

// A reminder lead time or snooze span as the user enters it: an amount of a time unit.
struct TTimeAmount {
    quint8 Unit = 0;
    qint64 Amount = 0;
    bool operator==(const TTimeAmount&) const = default;
};

// Small rules shared by the event and task screens, the reminders, the options and the import: time
// units and amounts, time lists, task states and their texts, due texts, sound file names. No state.
class TEventTaskUtils
{
public:
    // Time units; reminder, snooze and duration amounts use minutes to weeks, on-completion rules days
    // to years.
    static constexpr quint8 tuMinutes = 0;
    static constexpr quint8 tuHours = 1;
    static constexpr quint8 tuDays = 2;
    static constexpr quint8 tuWeeks = 3;
    static constexpr quint8 tuMonths = 4;
    static constexpr quint8 tuYears = 5;

    // Forms of a time unit's name: "Day", "Days", and any other form "Day(s)".
    static constexpr quint8 tufSingular = 0;
    static constexpr quint8 tufPlural = 1;
    static constexpr quint8 tufCount = 2;

    // Called where a strict reading meets an unreadable value; it raises.
    using TRaiser = std::function<void()>;

    // Whole minutes from the start to the end, seconds and milliseconds dropped first; 0 when either is
    // not set or the end comes first.
    static qint64 GetDurationMinutes(const IEventTimes& eventInfo);
    // The unit of an on-completion rule of a recurrence type: days for daily (and any type without a
    // unit), weeks for weekly, months for monthly, years for annual rules.
    static quint8 PatternToCompletionUnit(quint8 pattern);
    // The other way: daily for days and any other unit.
    static quint8 CompletionUnitToPattern(quint8 unit);
    // The localized name of a time unit in a form and letter case; a unit above years is an assertion
    // failure.
    static QString GetTimeUnitName(quint8 unit, quint8 form, TLetterCase letterCase);

    // A lead time in the largest of weeks, days and hours that the count reaches and divides exactly,
    // else in minutes (0 and negative counts too).
    static TTimeAmount SplitRemindMinutes(qint64 minutes);
    // Minutes of an amount of minutes, hours, days or weeks; the largest 64-bit value when the product
    // overflows; another unit is an assertion failure.
    static qint64 ToMinutes(quint8 unit, qint64 amount);
    // The amount a unit starts with in the editors: 30 minutes, else 1; above years an assertion failure.
    static qint64 DefaultAmountForUnit(quint8 unit);
    // The same for snoozing: 5 minutes, else 1.
    static qint64 DefaultSnoozeAmountForUnit(quint8 unit);
    // The preset reminder amounts of a unit in their order, as texts; the 0 of minutes only withZero.
    static QStringList RemindAmounts(quint8 unit, bool withZero);
    // 00:00, 00:30 ... 23:30 as short time texts.
    static QStringList HalfHourTimes();
    // "0" to "100" in steps of 25.
    static QStringList CompletionPercents();

    // The text read as a time of day; when it cannot be read, the raiser runs when strict (it raises),
    // else the default comes back.
    static TDateTime ParseTime(
        const QString& text, bool strict, const TRaiser& raiser, TDateTime defaultValue);

    // Whole days from the one date to the other as "Tomorrow", "Today", "Overdue" or the count.
    static QString GetDaysLeftText(TDateTime fromDate, TDateTime toDate);
    // A task's due date seen from now, as a sentence ("Due in 2 days.", "Due today.", ...).
    static QString GetDueText(TDateTime now, TDateTime dueDate);

    // The localized name of a task state; another number is an assertion failure.
    static QString GetTaskStateName(quint8 state);
    // The state a text names (the import reads it): a whole localized name in any letter case, else a
    // negated text ("Not ...") is not started, else the English fragments "Progress", "Complet", "Await",
    // "Postpon" in their letter case; anything else is not started.
    static quint8 GetTaskStateFromText(const QString& text);

    // A sound file inside the program's sound folder by its bare name, any other unchanged.
    static QString GetShortSoundFileName(const QString& fileName);
    // A bare name taken from the program's sound folder, a path unchanged.
    static QString GetFullSoundFileName(const QString& fileName);

    // Whether both moments fall on midnight; a missing one counts as midnight.
    static bool AreTimesAtMidnight(TDateTime startTime, TDateTime endTime);
    // Copies the display, time and reminder values, the attachments and, where both have one, the
    // comment; the label's colour only when the source has no label. The attachment flag stays.
    static void CopyEventInfo(const IEventInfo& source, IWritableEventInfo& target);

    static qint64 FestivalToValue(TFestivalRef festival);
    static TFestivalRef ValueToFestival(qint64 value);
};
