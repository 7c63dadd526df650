#pragma once

#include "calendars/CalendarArithmetic.h"

#include <QString>
#include <QUuid>

#include <memory>

// The columns of one T_Calendar row.
struct TCalendarRow {
    qint32 ID = 0; // C_ID
    QString CalendarGUID; // C_CalendarGUID: text form of the calendar kind's GUID
    QString Name; // C_Name: the registered name, written when the file was created
    bool IsGregorianCalendar = false; // C_IsGregorianCalendar: true on the main calendar only
};

// A calendar of the open data file: the row and the arithmetic of its kind.
class TCalendar
{
public:
    explicit TCalendar(TCalendarRow row);
    ~TCalendar();
    TCalendar(const TCalendar&) = delete;
    TCalendar& operator=(const TCalendar&) = delete;

    qint32 GetID() const { return row_.ID; }
    // The arithmetic of the row's calendar kind, made on first use and kept; null for a kind the
    // program does not know (tried again on each call).
    const TCalendarArithmetic* GetArithmetic() const;
    // The null GUID when the text is no GUID.
    QUuid GetCalendarGUID() const;
    bool IsMainCalendar() const { return row_.IsGregorianCalendar; }
    // The localized calendar name (not the stored C_Name); empty for an unknown kind.
    QString GetName() const;

private:
    TCalendarRow row_;
    mutable std::unique_ptr<TCalendarArithmetic> arithmetic_;
};
