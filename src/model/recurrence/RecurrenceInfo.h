#pragma once

#include "Exception.h"
#include "recurrence/RecurrenceIntf.h"

#include <QString>

class TCalendar;

// Invalid input of a recurrence rule; the message is the localized text shown to the user.
class EInvalidRecurrenceInfoException : public Exception
{
public:
    using Exception::Exception;
};

// Limits of a rule's values, both inclusive.
inline constexpr qint64 MinRecurrenceDuration = 0;
inline constexpr qint64 MaxRecurrenceDuration = 32767;
inline constexpr qint64 MinRecurrenceFrequency = 1;
inline constexpr qint64 MaxRecurrenceFrequency = 32767;
inline constexpr qint64 MinRecurrenceOccurrences = 1;
inline constexpr qint64 MaxRecurrenceOccurrences = 32767;

// A recurrence rule as a detached value: the recurrence editor edits one, the holiday import fills one,
// and rows copy their rule into and out of one. It carries the rule's defaults, copying, comparison,
// validation and its one-sentence description. It refers to its calendar by ID only; the calendar
// manager supplies the arithmetic while that calendar is loaded.
class TRecurrenceInfo : public IWritableRecurrenceInfo
{
public:
    // A copy of the source, or without one a weekly rule with the defaults (SetDefaults) at the default
    // start. The calendar manager must be loaded and the calendar settings installed for the defaults.
    explicit TRecurrenceInfo(const IRecurrenceInfo* source = nullptr);
    virtual ~TRecurrenceInfo();
    TRecurrenceInfo(const TRecurrenceInfo&) = delete;
    TRecurrenceInfo& operator=(const TRecurrenceInfo&) = delete;

    quint8 GetRecurrenceType() const override { return recurrenceType_; }
    TDateTime GetStartTime() const override { return startTime_; }
    qint64 GetDuration() const override { return duration_; }
    TRecurrenceRangeType GetRangeType() const override { return rangeType_; }
    TDateTime GetRangeStartDate() const override { return rangeStartDate_; }
    TDateTime GetRangeEndDate() const override { return rangeEndDate_; }
    qint32 GetOccurrences() const override { return occurrences_; }
    qint32 GetFrequency() const override { return frequency_; }
    qint32 GetCalendarID() const override { return calendarID_; }
    const TCalendarArithmetic* GetCalendarArithmetic() const override;
    TWeekDaySet GetWorkdays() const override { return workdays_; }
    quint8 GetFirstDayOfWeek() const override { return firstDayOfWeek_; }
    quint8 GetDailySubPattern() const override { return dailySubPattern_; }
    TWeekDaySet GetWeeklyDays() const override { return weeklyDays_; }
    quint8 GetMonthlySubPattern() const override { return monthlySubPattern_; }
    quint8 GetAnnualSubPattern() const override { return annualSubPattern_; }
    qint32 GetFestivalID() const override { return festivalID_; }

    void SetRecurrenceType(quint8 value) override { recurrenceType_ = value; }
    void SetStartTime(TDateTime value) override { startTime_ = value; }
    void SetDuration(qint64 value) override { duration_ = value; }
    void SetRangeType(TRecurrenceRangeType value) override { rangeType_ = value; }
    void SetRangeStartDate(TDateTime value) override { rangeStartDate_ = value; }
    void SetRangeEndDate(TDateTime value) override { rangeEndDate_ = value; }
    void SetOccurrences(qint32 value) override { occurrences_ = value; }
    void SetFrequency(qint32 value) override { frequency_ = value; }
    void SetFirstDayOfWeek(quint8 value) override { firstDayOfWeek_ = value; }
    void SetWorkdays(TWeekDaySet value) override { workdays_ = value; }
    void SetCalendarID(qint32 value) override { calendarID_ = value; }
    void SetDailySubPattern(quint8 value) override { dailySubPattern_ = value; }
    void SetWeeklyDays(TWeekDaySet value) override { weeklyDays_ = value; }
    void SetMonthlySubPattern(quint8 value) override { monthlySubPattern_ = value; }
    void SetAnnualSubPattern(quint8 value) override { annualSubPattern_ = value; }
    void SetFestivalID(qint32 value) override { festivalID_ = value; }

    // The start of a new rule: the next half hour.
    virtual TDateTime GetDefaultStart() const;
    // Minutes of one occurrence of a new rule.
    virtual qint64 GetDefaultDuration() const;
    // The rule in one sentence, as "every week on Monday, Wednesday effective 3/4/24 from 9:00 AM to
    // 9:30 AM."; empty for no recurrence.
    virtual QString GetDescription() const;
    virtual bool IsEqual(const TRecurrenceInfo& other) const;
    // Raises EInvalidRecurrenceInfoException for a weekly rule without days.
    virtual void Validate() const;

    void CopyFrom(const IRecurrenceInfo& source);
    bool Equals(const IRecurrenceInfo& other) const;
    void SetDefaults();
    TCalendar* GetEffectiveCalendar() const;
    const TCalendarArithmetic* GetEffectiveArithmetic() const;
    // The time of day at which an occurrence ends; the start time without a duration.
    TDateTime GetEndTimeOfDay() const;
    // The festival's name, or how many days before or after it the range starts.
    QString GetFestivalText() const;
    // The text of the rule's own monthly or annual sub-pattern, of its range start in its calendar.
    QString GetMonthlyText(bool shortText) const;
    QString GetAnnualText(bool shortText) const;
    // The text of a sub-pattern taken from a given day in the rule's calendar (the editor's choices).
    QString GetMonthlyTextFor(quint8 subPattern, bool shortText, TDateTime date) const;
    QString GetAnnualTextFor(quint8 subPattern, bool shortText, TDateTime date) const;

    // Writes the type and, unless it is none, every other field but only the sub-field of that type.
    static void CopyRecurrence(const IRecurrenceInfo& source, IWritableRecurrenceInfo& target);
    // Two rules without recurrence are equal; otherwise every field counts but only the sub-field of
    // the first rule's type; calendars are equal when of the same kind.
    static bool SameRecurrence(const IRecurrenceInfo& a, const IRecurrenceInfo& b);
    // A weekly rule on the weekday of the start, from the start's day on without end, every week, in the
    // main calendar, with the workdays and first day of the week of the calendar settings.
    static void SetDefaults(IWritableRecurrenceInfo& target, qint64 duration, TDateTime startDateTime);
    // The calendar the occurrences are counted in: the main calendar for a festival dated in Gregorian
    // terms, otherwise the rule's calendar; null when not loaded.
    static TCalendar* GetEffectiveCalendar(const IRecurrenceInfo& info);
    static const TCalendarArithmetic* GetEffectiveArithmetic(const IRecurrenceInfo& info);
    // Signed whole days from the festival in the range start's year to the range start.
    static int GetFestivalOffset(const IRecurrenceInfo& info);
    // Each raises EInvalidRecurrenceInfoException, with its limits in the message, outside them.
    static void CheckDuration(qint64 minutes);
    static void CheckFrequency(qint64 frequency);
    static void CheckOccurrences(qint64 occurrences);
    // The sub-pattern of a monthly or annual rule as text, taken from Date in the arithmetic's terms.
    static QString GetMonthlySubPatternText(quint8 subPattern, const TCalendarArithmetic& arithmetic,
        bool shortText, TDateTime date, TWeekDaySet workdays);
    static QString GetAnnualSubPatternText(quint8 subPattern, const TCalendarArithmetic& arithmetic,
        bool shortText, TDateTime date, TWeekDaySet workdays);

protected:
    // For derived rules with defaults of their own.
    TRecurrenceInfo(const IRecurrenceInfo* source, qint64 defaultDuration, TDateTime defaultStart);

    // The range text followed by the occurrence's time range, when it has one.
    QString AppendTimeRange(const QString& rangeText) const;
    // The whole sentence of a pattern text and a range text.
    static QString JoinPatternAndRange(const QString& patternText, const QString& rangeText);

private:
    // The text of the recurrence itself, without the range; empty for no recurrence.
    QString GetPatternText() const;
    const TCalendarArithmetic& GetRuleArithmetic() const;

    quint8 recurrenceType_ = 0;
    TDateTime startTime_ = 0;
    qint64 duration_ = 0;
    TRecurrenceRangeType rangeType_ = rrtNoEnd;
    TDateTime rangeStartDate_ = 0;
    TDateTime rangeEndDate_ = 0;
    qint32 occurrences_ = 0;
    qint32 frequency_ = 0;
    qint32 calendarID_ = 0;
    TWeekDaySet workdays_ = 0;
    quint8 firstDayOfWeek_ = 0;
    quint8 dailySubPattern_ = 0;
    TWeekDaySet weeklyDays_ = 0;
    quint8 monthlySubPattern_ = 0;
    quint8 annualSubPattern_ = 0;
    qint32 festivalID_ = 0;
};
