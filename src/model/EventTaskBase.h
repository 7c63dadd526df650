#pragma once

#include "EventIntf.h"
#include "InfoObjectBase.h"

// Remind types of events and tasks.
inline constexpr quint8 rmtNone = 0;
inline constexpr quint8 rmtBeforeStart = 1;
inline constexpr quint8 rmtBeforeEnd = 2;
inline constexpr quint8 rmtSpecialTime = 3;

// The columns that events and tasks share: subject, place, times, whole-day flag, label colour,
// reminder and the recurrence type, with the defaults of a new row, the normalisation before each save
// and the moment of the next reminder.
class TEventTaskBase : public TInfoObject, public IEventInfo
{
public:
    QString GetContent() const;
    void SetContent(const QString& value);
    QString GetPlace() const;
    void SetPlace(const QString& value);
    // The null date for NULL; the null date writes NULL.
    TDateTime GetStartTime() const override;
    void SetStartTime(TDateTime value);
    TDateTime GetEndTime() const override;
    void SetEndTime(TDateTime value);
    bool GetWholeDayFlag() const;
    void SetWholeDayFlag(bool value);
    int GetColor() const;
    void SetColor(int value);
    quint8 GetRemindType() const;
    void SetRemindType(quint8 value);
    qint64 GetRemindBeforeMinutes() const;
    // Values above the column's range store its largest value.
    void SetRemindBeforeMinutes(qint64 value);
    TDateTime GetRemindSpecialTime() const;
    void SetRemindSpecialTime(TDateTime value);
    TDateTime GetNextRemindTime() const;
    void SetNextRemindTime(TDateTime value);
    QString GetRemindSoundFile() const;
    void SetRemindSoundFile(const QString& value);
    quint8 GetRecurrenceType() const;
    void SetRecurrenceType(quint8 value);
    bool IsRecurring() const { return GetRecurrenceType() != 0; }

    // The moment of the next reminder: the stored one while set, else the one the reminder settings
    // give; the null date without a reminder.
    TDateTime ComputeNextRemindTime() const;
    // Sets the whole-day flag when start and end both fall on midnight (a missing one counting as
    // midnight).
    virtual void UpdateWholeDayFlag();

    void PrepareData() override;

protected:
    void InitNewRecord() override;
    void Initialize() override;
    // Writes ComputeNextRemindTime into the row.
    virtual void UpdateNextRemindTime();

private:
    // A stored next reminder belongs to the times and settings it was computed from: any change to
    // them drops it, so the next save computes it anew.
    void DropNextRemindTime();
};
