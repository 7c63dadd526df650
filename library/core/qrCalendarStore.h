#pragma once

#include "DateTime.h"

#include <QList>
#include <QString>

#include <functional>

// Which calendars GetCalendarIDs lists.
enum class TCalendarIDsKind : int {
    Offered = 0, // the calendars to offer
    MainOnly = 1,
    MainAndSpare = 2,
    All = 3,
};

// The calendars of the application as the date edit sees them. The library knows no calendar of its
// own: the application supplies the store. Every operation but the first takes a calendar ID (the key
// of a calendar of the open data file); month codes carry a leap-month flag above the month number.
class IqrCalendarStore
{
public:
    virtual QList<int> GetCalendarIDs(TCalendarIDsKind kind) const = 0;
    virtual QString GetCalendarName(int id) const = 0;
    virtual int GetMainCalendarID() const = 0;
    virtual bool CalendarExists(int id) const = 0;
    // First and last covered days, both inclusive.
    virtual TDateTime GetMinDate(int id) const = 0;
    virtual TDateTime GetMaxDate(int id) const = 0;
    virtual int GetMonthNumber(int id, int monthCode) const = 0;
    virtual int GetMonthsInYear(int id, int year) const = 0;
    virtual bool IsValidMonth(int id, int year, int monthCode) const = 0;
    virtual int GetMonthOfIndex(int id, int year, int index) const = 0;
    virtual int GetIndexOfMonth(int id, int year, int monthCode) const = 0;
    virtual QString GetMonthName(int id, int monthCode) const = 0;
    virtual int GetDaysInMonth(int id, int year, int monthCode) const = 0;
    virtual QString GetDayText(int id, int year, int monthCode, int day) const = 0;
    virtual TDateTime EncodeDate(int id, int year, int monthCode, int day) const = 0;
    virtual void DecodeDate(int id, TDateTime date, int& year, int& monthCode, int& day) const = 0;
    virtual QString FormatDate(int id, TDateTime date) const = 0;
    virtual bool HasDayTexts(int id) const = 0;
    // The day the date pop-ups start their weeks on: 1 Monday .. 7 Sunday.
    virtual int GetFirstDayOfWeek() const = 0;

protected:
    ~IqrCalendarStore() = default;
};

// The application's routine that hands out its store.
using TqrCalendarStoreProvider = std::function<IqrCalendarStore*()>;

// Keeps one provider; an empty routine clears it.
void SetCalendarStoreProvider(TqrCalendarStoreProvider provider);
// The provider's store; null when no provider is set.
IqrCalendarStore* GetCalendarStore();
// The year, in the calendar's own terms, of its first or last covered day.
int GetCalendarMinYear(const IqrCalendarStore& store, int id);
int GetCalendarMaxYear(const IqrCalendarStore& store, int id);
