/*
 * Turns a stored row into a working calendar: its GUID text is parsed on each request and picks
 * the arithmetic through the factory, and that arithmetic, not the row, supplies the name.
 */
#include "calendars/Calendar.h"

#include "calendars/CalendarArithmeticFactory.h"

#include <utility>

TCalendar::TCalendar(TCalendarRow row)
    : row_(std::move(row))
{
}

TCalendar::~TCalendar() = default;

const TCalendarArithmetic* TCalendar::GetArithmetic() const
{
    if (!arithmetic_)
        arithmetic_ = TCalendarArithmeticFactory::CreateArithmetic(GetCalendarGUID());
    return arithmetic_.get();
}

QUuid TCalendar::GetCalendarGUID() const
{
    return QUuid::fromString(row_.CalendarGUID);
}

QString TCalendar::GetName() const
{
    const TCalendarArithmetic* arithmetic = GetArithmetic();
    return arithmetic ? arithmetic->GetCalendarName() : QString();
}
