#pragma once

#include "CalendarOptions.h"
#include "OptionsNotificationMgr.h"
#include "calendars/Calendar.h"
#include "qrCalendarStore.h"

#include <QList>

#include <memory>
#include <vector>

// The T_Calendar rows of a data file, in the order its query returns them. The data file serves it.
class ICalendarRowSource
{
public:
    virtual QList<TCalendarRow> ReadCalendarRows() const = 0;

protected:
    ~ICalendarRowSource() = default;
};

// A festival of a calendar: its identifier within that calendar and the calendar's ID.
struct TFestivalInfo {
    qint32 FestivalID = 0;
    qint32 CalendarID = 0;

    bool operator==(const TFestivalInfo&) const = default;
};

using TFestivalInfoDynArray = QList<TFestivalInfo>;
using TCalendarDynArray = QList<TCalendar*>;

// The calendars of the open data file: which is the main calendar, which the spare calendar chosen in
// the settings, which calendars and festivals a screen offers; and the calendar store of the date edit.
// The rows live from the file's opening to its closing; between FileClosing and the next FileOpened the
// list is empty and MainCalendar and SpareCalendar are null.
class TCalendarMgr final : public IqrCalendarStore, public IOptionsNotificationListener, public ICalendarLookup
{
public:
    // The singleton, made by the first call that asks for it (the module start); null before.
    static TCalendarMgr* GetInstance(bool createIfMissing = true);
    // Frees the singleton with its rows.
    static void FreeInstance();

    TCalendarMgr();
    ~TCalendarMgr();
    TCalendarMgr(const TCalendarMgr&) = delete;
    TCalendarMgr& operator=(const TCalendarMgr&) = delete;

    // The data file's life cycle: the rows of the file that has just opened, and the file closing.
    void FileOpened(const ICalendarRowSource& rows);
    void FileClosing();

    // Appends every row of the source (the list is not cleared first), then finds the main calendar and
    // reads the spare calendar from the settings. A source without a main calendar is an assertion failure.
    void Reload(const ICalendarRowSource& rows);
    void Clear();

    int Count() const { return static_cast<int>(calendars_.size()); }
    TCalendar* Items(int index) const;
    TCalendar* GetMainCalendar() const { return mainCalendar_; }
    // The settings' spare calendar as of the last load or calendar-settings change; null when none.
    TCalendar* GetSpareCalendar() const { return spareCalendar_; }

    // The first row marked main; none is an assertion failure.
    TCalendar* FindMainCalendar() const;
    // Null when no loaded row matches.
    TCalendar* FindByID(int id) const;
    TCalendar* FindByGUID(const QUuid& guid) const override;
    QUuid GetCalendarGUID(const TCalendar& calendar) const override;

    // The calendars a screen offers: main, the settings' spare calendar, then (when the language allows
    // all calendars) the others in list order. With festivalOnly, only those with festivals to offer.
    TCalendarDynArray GetCalendarsToShow(bool festivalOnly) const;
    // As GetCalendarsToShow with the others listed whatever the language allows, so that a screen that
    // edits a rule of any calendar can keep it.
    TCalendarDynArray GetAllCalendars(bool festivalOnly) const;
    // The Gregorian-dated festivals of the calendars to show, calendar by calendar.
    TFestivalInfoDynArray GetFestivals() const;
    bool HasFestivals() const;
    bool HasFestivalCalendars() const;
    bool IsCalendarShown(int id) const;

    // IOptionsNotificationListener: a change of the calendar settings re-reads the spare calendar.
    void OptionsChanged(TOptionsChangedFlags flags) override;

    // IqrCalendarStore. The operations that take an ID forward to that calendar's arithmetic; an ID that
    // is not loaded, or of a calendar kind the program does not know, is an assertion failure.
    QList<int> GetCalendarIDs(TCalendarIDsKind kind) const override;
    QString GetCalendarName(int id) const override;
    int GetMainCalendarID() const override;
    int GetFirstDayOfWeek() const override;
    bool CalendarExists(int id) const override;
    TDateTime GetMinDate(int id) const override;
    TDateTime GetMaxDate(int id) const override;
    int GetMonthNumber(int id, int monthCode) const override;
    int GetMonthsInYear(int id, int year) const override;
    bool IsValidMonth(int id, int year, int monthCode) const override;
    int GetMonthOfIndex(int id, int year, int index) const override;
    int GetIndexOfMonth(int id, int year, int monthCode) const override;
    QString GetMonthName(int id, int monthCode) const override;
    int GetDaysInMonth(int id, int year, int monthCode) const override;
    QString GetDayText(int id, int year, int monthCode, int day) const override;
    TDateTime EncodeDate(int id, int year, int monthCode, int day) const override;
    void DecodeDate(int id, TDateTime date, int& year, int& monthCode, int& day) const override;
    QString FormatDate(int id, TDateTime date) const override;
    bool HasDayTexts(int id) const override;

private:
    // The loaded calendars that are neither the main nor the spare calendar, in list order.
    TCalendarDynArray OtherCalendars(const TCalendar* spare) const;
    TCalendarDynArray ListCalendars(bool withOthers, bool festivalOnly) const;
    const TCalendarArithmetic& ArithmeticOf(int id) const;
    static TCalendar* SpareCalendarFromOptions();

    std::vector<std::unique_ptr<TCalendar>> calendars_;
    TCalendar* mainCalendar_ = nullptr;
    TCalendar* spareCalendar_ = nullptr;
};

// The module's start: makes the singleton, feeds it the calendar rows of each data file that opens
// (TCalendarFileRows, registered as data-file listener), serves the settings the calendars of the open
// file, listens to calendar-setting changes and serves the calendar store.
void StartCalendarMgrModule();
// The module's end, in reverse order; frees the singleton.
void StopCalendarMgrModule();
