#pragma once

#include "DateTime.h"
#include "events/EventTaskTypes.h"

#include <QString>

class TField;

// The start and end of an event, a task or a changed occurrence.
class IEventTimes
{
public:
    // The null date 3000000.0 when not set.
    virtual TDateTime GetStartTime() const = 0;
    virtual TDateTime GetEndTime() const = 0;

protected:
    ~IEventTimes() = default;
};

// An event, a task or a changed occurrence as read, whatever row holds it; the scheduler bridge, the
// reminders and the editors treat the three alike through it.
class IEventInfo : public IEventTimes
{
public:
    virtual bool GetAttachmentFlag() const = 0;
    // The null integer without a label.
    virtual int GetLabelID() const = 0;
    virtual int GetColor() const = 0;
    virtual QString GetContent() const = 0;
    virtual QString GetPlace() const = 0;
    virtual bool GetWholeDayFlag() const = 0;
    virtual int GetPriority() const = 0;
    // 0 none, 1 before the start, 2 before the end, 3 at the special time.
    virtual TRemindType GetRemindType() const = 0;
    virtual qint64 GetRemindBeforeMinutes() const = 0;
    virtual QString GetRemindSoundFile() const = 0;
    virtual TDateTime GetRemindSpecialTime() const = 0;
    // The blob field of the rich-text comment; nullptr when the row has none.
    virtual TField* GetCommentField() const = 0;
    virtual QString GetAttachments() const = 0;

protected:
    ~IEventInfo() = default;
};

class IWritableEventInfo : public IEventInfo
{
public:
    virtual void SetAttachmentFlag(bool value) = 0;
    // The null integer stores NULL.
    virtual void SetLabelID(int value) = 0;
    virtual void SetColor(int value) = 0;
    virtual void SetContent(const QString& value) = 0;
    virtual void SetPlace(const QString& value) = 0;
    // The null date stores NULL.
    virtual void SetStartTime(TDateTime value) = 0;
    virtual void SetEndTime(TDateTime value) = 0;
    virtual void SetWholeDayFlag(bool value) = 0;
    virtual void SetPriority(quint8 value) = 0;
    virtual void SetRemindType(TRemindType value) = 0;
    // Values above the column's range store its largest value.
    virtual void SetRemindBeforeMinutes(qint64 value) = 0;
    virtual void SetRemindSoundFile(const QString& value) = 0;
    virtual void SetRemindSpecialTime(TDateTime value) = 0;
    // Stored trimmed; an empty text stores NULL.
    virtual void SetAttachments(const QString& text) = 0;

protected:
    ~IWritableEventInfo() = default;
};
