#pragma once

#include "qrDomainBase.h"
#include "recurrence/RecurrenceIntf.h"

class TEventTaskBase;

// The recurrence rule of an event or a task read and written directly over its row. The occurrence
// start and duration come from the record (events and tasks keep them differently); the sub-pattern
// column serves the type's own sub-field only, so the type must be written first.
class TEventTaskRecurrence : public IWritableRecurrenceInfo
{
public:
    explicit TEventTaskRecurrence(TEventTaskBase& record);

    quint8 GetRecurrenceType() const override;
    TDateTime GetStartTime() const override;
    qint64 GetDuration() const override;
    TRecurrenceRangeType GetRangeType() const override;
    TDateTime GetRangeStartDate() const override;
    TDateTime GetRangeEndDate() const override;
    qint32 GetOccurrences() const override;
    qint32 GetFrequency() const override;
    qint32 GetCalendarID() const override;
    // Fetched on first use and kept until the calendar ID changes; null when the ID names no loaded
    // calendar.
    const TCalendarArithmetic* GetCalendarArithmetic() const override;
    TWeekDaySet GetWorkdays() const override;
    quint8 GetFirstDayOfWeek() const override;
    // Each asserts that the type is its own and that the column is not NULL.
    quint8 GetDailySubPattern() const override;
    TWeekDaySet GetWeeklyDays() const override;
    quint8 GetMonthlySubPattern() const override;
    quint8 GetAnnualSubPattern() const override;
    // -1 for NULL.
    qint32 GetFestivalID() const override;

    void SetRecurrenceType(quint8 value) override;
    void SetStartTime(TDateTime value) override;
    void SetDuration(qint64 value) override;
    void SetRangeType(TRecurrenceRangeType value) override;
    void SetRangeStartDate(TDateTime value) override;
    void SetRangeEndDate(TDateTime value) override;
    void SetOccurrences(qint32 value) override;
    void SetFrequency(qint32 value) override;
    void SetFirstDayOfWeek(quint8 value) override;
    void SetWorkdays(TWeekDaySet value) override;
    void SetCalendarID(qint32 value) override;
    // Each writes only while the type is its own.
    void SetDailySubPattern(quint8 value) override;
    void SetWeeklyDays(TWeekDaySet value) override;
    void SetMonthlySubPattern(quint8 value) override;
    void SetAnnualSubPattern(quint8 value) override;
    // -1 stores NULL.
    void SetFestivalID(qint32 value) override;

    bool IsSubPatternNull() const;
    bool IsFestivalIdentifierNull() const;
    // Clears the festival column; only true is accepted.
    void SetFestivalIdentifierNull(bool value);
    // The calendar ID changed: the arithmetic is fetched again on next use.
    void DropCalendarArithmetic();

private:
    // The sub-pattern column, asserting the type and a value.
    int ReadSubPattern(quint8 ownType) const;
    void WriteSubPattern(quint8 ownType, int value);

    TEventTaskBase& record_;
    // The columns every search through the occurrences reads again and again.
    mutable TFoundField patternField_;
    mutable TFoundField subPatternField_;
    mutable TFoundField calendarIDField_;
    mutable const TCalendarArithmetic* arithmetic_ = nullptr;
    mutable bool arithmeticFetched_ = false;
};

namespace RecurrenceColumns
{
inline const QString Pattern = QStringLiteral("C_RecurrencePattern");
inline const QString Frequency = QStringLiteral("C_RecurrenceFrequency");
inline const QString SubPattern = QStringLiteral("C_RecurrenceSubPattern");
inline const QString FestivalIdentifier = QStringLiteral("C_RecurrenceFestivalIdentifier");
inline const QString CalendarID = QStringLiteral("C_CalendarID");
inline const QString Workdays = QStringLiteral("C_Workdays");
inline const QString FirstDayOfWeek = QStringLiteral("C_FirstDayOfWeek");
inline const QString RangeType = QStringLiteral("C_RecurrenceRangeType");
inline const QString StartDate = QStringLiteral("C_RecurrenceStartDate");
inline const QString EndDate = QStringLiteral("C_RecurrenceEndDate");
inline const QString Times = QStringLiteral("C_RecurrenceTimes");
} // namespace RecurrenceColumns
