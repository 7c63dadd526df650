/*
 * Reads and writes the columns shared by events and tasks, and keeps the whole-day flag and the
 * next reminder in step with them. Initialize attaches a handler to each column the reminder
 * depends on, and a change there drops the stored moment. PrepareData then normalises the row
 * before a save and fills the moment in again. ComputeNextRemindTime prefers a stored moment, so
 * dropping it is what makes a new computation happen.
 */
#include "EventTaskBase.h"

#include "CalendarMgr.h"
#include "EventTaskLabel.h"
#include "Options.h"
#include "qrUtils.h"

#include <limits>

namespace
{

const QString kContent = QStringLiteral("C_Content");
const QString kPlace = QStringLiteral("C_Place");
const QString kStartTime = QStringLiteral("C_StartTime");
const QString kEndTime = QStringLiteral("C_EndTime");
const QString kWholeDayFlag = QStringLiteral("C_WholeDayFlag");
const QString kColor = QStringLiteral("C_Color");
const QString kRemindType = QStringLiteral("C_RemindType");
const QString kRemindBeforeMinutes = QStringLiteral("C_RemindBeforeMinutes");
const QString kRemindSpecialTime = QStringLiteral("C_RemindSpecialTime");
const QString kNextRemindTime = QStringLiteral("C_NextRemindTime");
const QString kRemindSoundFile = QStringLiteral("C_RemindSoundFile");
const QString kRecurrencePattern = QStringLiteral("C_RecurrencePattern");

// The columns a next reminder is computed from.
const QString kReminderSources[]
    = {kStartTime, kEndTime, kRemindType, kRemindBeforeMinutes, kRemindSpecialTime, kRecurrencePattern,
        QStringLiteral("C_RecurrenceFrequency"), QStringLiteral("C_RecurrenceSubPattern"),
        QStringLiteral("C_RecurrenceFestivalIdentifier"), QStringLiteral("C_CalendarID"),
        QStringLiteral("C_RecurrenceRangeType"), QStringLiteral("C_RecurrenceStartDate"),
        QStringLiteral("C_RecurrenceEndDate"), QStringLiteral("C_RecurrenceTimes")};

TDateTime AddMinutes(TDateTime moment, qint64 minutes)
{
    return static_cast<TDateTime>((static_cast<long double>(moment) * 1440 + minutes) / 1440);
}

bool IsMidnight(TDateTime moment)
{
    return TDateUtils::IsNullDate(moment) || TDateUtils::SameTime(moment, 0);
}

} // namespace

QString TEventTaskBase::GetContent() const
{
    return FieldByName(kContent).AsString();
}

void TEventTaskBase::SetContent(const QString& value)
{
    FieldByName(kContent).SetAsString(value);
}

QString TEventTaskBase::GetPlace() const
{
    return FieldByName(kPlace).AsString();
}

void TEventTaskBase::SetPlace(const QString& value)
{
    FieldByName(kPlace).SetAsString(value);
}

TDateTime TEventTaskBase::GetStartTime() const
{
    return GetAsDateTime(kStartTime);
}

void TEventTaskBase::SetStartTime(TDateTime value)
{
    SetAsDateTime(kStartTime, value);
}

TDateTime TEventTaskBase::GetEndTime() const
{
    return GetAsDateTime(kEndTime);
}

void TEventTaskBase::SetEndTime(TDateTime value)
{
    SetAsDateTime(kEndTime, value);
}

bool TEventTaskBase::GetWholeDayFlag() const
{
    return FieldByName(kWholeDayFlag).AsBoolean();
}

void TEventTaskBase::SetWholeDayFlag(bool value)
{
    FieldByName(kWholeDayFlag).SetAsBoolean(value);
}

int TEventTaskBase::GetColor() const
{
    return GetAsInteger(kColor);
}

void TEventTaskBase::SetColor(int value)
{
    SetAsInteger(kColor, value);
}

quint8 TEventTaskBase::GetRemindType() const
{
    return static_cast<quint8>(GetAsInteger(kRemindType));
}

void TEventTaskBase::SetRemindType(quint8 value)
{
    SetAsInteger(kRemindType, value);
}

qint64 TEventTaskBase::GetRemindBeforeMinutes() const
{
    return FieldByName(kRemindBeforeMinutes).AsInteger();
}

void TEventTaskBase::SetRemindBeforeMinutes(qint64 value)
{
    constexpr qint64 largest = std::numeric_limits<qint32>::max();
    // The comparison is made in 64 bits before narrowing, so 3000000000 is stored as 2147483647
    // instead of wrapping in the cast.
    SetAsInteger(kRemindBeforeMinutes, static_cast<int>(value > largest ? largest : value));
}

TDateTime TEventTaskBase::GetRemindSpecialTime() const
{
    return GetAsDateTime(kRemindSpecialTime);
}

void TEventTaskBase::SetRemindSpecialTime(TDateTime value)
{
    SetAsDateTime(kRemindSpecialTime, value);
}

TDateTime TEventTaskBase::GetNextRemindTime() const
{
    return GetAsDateTime(kNextRemindTime);
}

void TEventTaskBase::SetNextRemindTime(TDateTime value)
{
    SetAsDateTime(kNextRemindTime, value);
}

QString TEventTaskBase::GetRemindSoundFile() const
{
    return FieldByName(kRemindSoundFile).AsString();
}

void TEventTaskBase::SetRemindSoundFile(const QString& value)
{
    FieldByName(kRemindSoundFile).SetAsString(value);
}

quint8 TEventTaskBase::GetRecurrenceType() const
{
    return static_cast<quint8>(GetAsInteger(kRecurrencePattern));
}

void TEventTaskBase::SetRecurrenceType(quint8 value)
{
    SetAsInteger(kRecurrencePattern, value);
}

TDateTime TEventTaskBase::ComputeNextRemindTime() const
{
    const quint8 remindType = GetRemindType();
    // Checked before the stored moment, so a row whose reminder was switched off yields the null
    // date even if a moment is still stored.
    if (remindType == rmtNone)
        return NullDate;
    const TDateTime stored = GetNextRemindTime();
    // A stored moment wins over the settings, including one written through SetNextRemindTime; it
    // must be dropped before the settings count again.
    if (!TDateUtils::IsNullDate(stored))
        return stored;
    switch (remindType) {
    case rmtBeforeStart:
        // A start at 10:00 with 90 minutes gives 8:30. The start must not be the null date here;
        // PrepareData ensures that by resetting the remind type first.
        return AddMinutes(GetStartTime(), -GetRemindBeforeMinutes());
    case rmtBeforeEnd:
        return AddMinutes(GetEndTime(), -GetRemindBeforeMinutes());
    case rmtSpecialTime:
        return GetRemindSpecialTime();
    default:
        QR_ASSERT(!"a remind type of 0..3");
        return NullDate;
    }
}

void TEventTaskBase::UpdateWholeDayFlag()
{
    const bool wholeDay = IsMidnight(GetStartTime()) && IsMidnight(GetEndTime());
    // Writes only on a difference, so a flag that is already right leaves the row untouched.
    if (wholeDay != GetWholeDayFlag())
        SetWholeDayFlag(wholeDay);
}

void TEventTaskBase::PrepareData()
{
    TInfoObject::PrepareData();
    // A whole-day row that does not recur loses its times of day: a start at 14:30 becomes 0:00 of
    // the same date. Recurring rows keep theirs.
    if (!IsRecurring() && GetWholeDayFlag()) {
        for (const QString& column : {kStartTime, kEndTime}) {
            const TDateTime moment = GetAsDateTime(column);
            if (!TDateUtils::IsNullDate(moment))
                SetAsDateTime(column, TDateUtils::DateOf(moment));
        }
    }
    // Runs only while the flag is off, so this class's UpdateWholeDayFlag can turn it on here but
    // not off. A flag set by the caller survives, even on a recurring row whose times are not
    // midnight.
    if (!GetWholeDayFlag())
        UpdateWholeDayFlag();
    // A reminder relative to a missing time is switched off, because subtracting minutes from the
    // null date would give a moment shortly before that date instead of none.
    const quint8 remindType = GetRemindType();
    if ((remindType == rmtBeforeStart && TDateUtils::IsNullDate(GetStartTime()))
        || (remindType == rmtBeforeEnd && TDateUtils::IsNullDate(GetEndTime())))
        SetRemindType(rmtNone);
    // Has to come last: the writes above to times and remind type can drop the stored moment, and
    // the computation needs their final values.
    UpdateNextRemindTime();
}

void TEventTaskBase::InitNewRecord()
{
    TInfoObject::InitNewRecord();
    SetColor(kDefaultLabelColor);
    SetRemindType(rmtNone);
    const TOptions* options = TOptions::GetInstance();
    SetRemindSoundFile(options->GetDefaultRemindSoundFile());
    // Zero is the value that IsRecurring takes as not recurring.
    SetRecurrenceType(0);
    SetAsInteger(QStringLiteral("C_CalendarID"), TCalendarMgr::GetInstance()->GetMainCalendarID());
    SetAsInteger(QStringLiteral("C_Workdays"), options->GetWorkdays());
    SetAsInteger(QStringLiteral("C_FirstDayOfWeek"), options->GetFirstDayOfWeek());
    FieldByName(QStringLiteral("C_ConsiderDST")).SetAsBoolean(false);
}

void TEventTaskBase::Initialize()
{
    TInfoObject::Initialize();
    // C_NextRemindTime must stay out of this list, since the handler writes that column and would
    // otherwise trigger itself.
    for (const QString& column : kReminderSources)
        AddFieldChangeHandler(column, TFieldChangeHandler(this, &TEventTaskBase::DropNextRemindTime));
}

void TEventTaskBase::UpdateNextRemindTime()
{
    // While a moment is stored and the remind type is not rmtNone, this writes the same moment
    // back.
    SetNextRemindTime(ComputeNextRemindTime());
}

void TEventTaskBase::DropNextRemindTime()
{
    SetNextRemindTime(NullDate);
}
