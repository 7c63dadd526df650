/*
 * Reads and writes the columns that events, tasks and changed occurrences have in common. Each
 * accessor asks Row() for the inheriting object and reaches the column there by name, so the
 * values live in that object's row and none are kept here. The start, the end and the reminder
 * type also pass a TFoundField member to the lookup, which is why those members are mutable. Two
 * helpers serve the inheriting objects: one recolours the row from its label, the other stores
 * text trimmed.
 */
#include "events/EventInfoColumns.h"

#include "events/EventTaskLabel.h"
#include "qrDomainBase.h"
#include "qrUtils.h"

#include <limits>

using namespace EventColumns;

int TEventInfoColumns::GetLabelID() const
{
    return Row().GetAsInteger(LabelID);
}

void TEventInfoColumns::SetLabelID(int value)
{
    // Where the object has a change handler on this column, as TEventItem has, the colour follows
    // the label from here. A colour that is to differ from the label's must be set afterwards.
    Row().SetAsInteger(LabelID, value);
}

int TEventInfoColumns::GetColor() const
{
    return Row().GetAsInteger(Color);
}

void TEventInfoColumns::SetColor(int value)
{
    Row().SetAsInteger(Color, value);
}

QString TEventInfoColumns::GetContent() const
{
    return Row().FieldByName(Content).AsString();
}

void TEventInfoColumns::SetContent(const QString& value)
{
    Row().FieldByName(Content).SetAsString(value);
}

QString TEventInfoColumns::GetPlace() const
{
    return Row().FieldByName(Place).AsString();
}

void TEventInfoColumns::SetPlace(const QString& value)
{
    Row().FieldByName(Place).SetAsString(value);
}

TDateTime TEventInfoColumns::GetStartTime() const
{
    return TDomainObject::GetAsDateTime(Row().FieldByName(StartTime, startTimeField_));
}

void TEventInfoColumns::SetStartTime(TDateTime value)
{
    TDomainObject::SetAsDateTime(Row().FieldByName(StartTime, startTimeField_), value);
}

TDateTime TEventInfoColumns::GetEndTime() const
{
    return TDomainObject::GetAsDateTime(Row().FieldByName(EndTime, endTimeField_));
}

void TEventInfoColumns::SetEndTime(TDateTime value)
{
    TDomainObject::SetAsDateTime(Row().FieldByName(EndTime, endTimeField_), value);
}

bool TEventInfoColumns::GetWholeDayFlag() const
{
    return Row().FieldByName(WholeDayFlag).AsBoolean();
}

void TEventInfoColumns::SetWholeDayFlag(bool value)
{
    Row().FieldByName(WholeDayFlag).SetAsBoolean(value);
}

TRemindType TEventInfoColumns::GetRemindType() const
{
    // The column holds the enum's own number, so a stored 2 reads as a reminder before the end.
    // Renumbering the enum would change the meaning of stored rows.
    return static_cast<TRemindType>(Row().FieldByName(RemindType, remindTypeField_).AsInteger());
}

void TEventInfoColumns::SetRemindType(TRemindType value)
{
    Row().FieldByName(RemindType, remindTypeField_).SetAsInteger(value);
}

qint64 TEventInfoColumns::GetRemindBeforeMinutes() const
{
    return Row().FieldByName(RemindBeforeMinutes).AsInteger();
}

void TEventInfoColumns::SetRemindBeforeMinutes(qint64 value)
{
    // Compared in 64 bits before the cast: 3000000000 minutes are stored as 2147483647, where the
    // cast alone would give a negative number.
    constexpr qint64 largest = std::numeric_limits<qint32>::max();
    Row().FieldByName(RemindBeforeMinutes).SetAsInteger(static_cast<int>(value > largest ? largest : value));
}

QString TEventInfoColumns::GetRemindSoundFile() const
{
    return Row().FieldByName(RemindSoundFile).AsString();
}

void TEventInfoColumns::SetRemindSoundFile(const QString& value)
{
    Row().FieldByName(RemindSoundFile).SetAsString(value);
}

TDateTime TEventInfoColumns::GetRemindSpecialTime() const
{
    return Row().GetAsDateTime(RemindSpecialTime);
}

void TEventInfoColumns::SetRemindSpecialTime(TDateTime value)
{
    Row().SetAsDateTime(RemindSpecialTime, value);
}

void TEventInfoColumns::ApplyLabelColorFrom(const TDomainClass& labelClass)
{
    const int labelID = GetLabelID();
    int color = kDefaultLabelColor;
    if (labelID != NullInteger) {
        // A key without a row gives an object that is new, and its colour says nothing; the
        // default then stays.
        const auto label = DomainCast<TEventTaskLabelBase>(labelClass.Create(labelID, false));
        if (!label->IsNew())
            color = label->GetColor();
    }
    SetColor(color);
}

void TEventInfoColumns::StoreTrimmedText(TField& field, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        field.Clear();
    else
        field.SetAsString(trimmed);
}
