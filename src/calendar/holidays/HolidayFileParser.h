#pragma once

#include "DateTime.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TCalendarArithmetic;

// One holiday of a holiday file, as the importer writes it: a yearly (or Easter-relative) whole-day
// series whose rule is taken from its date in the sample year.
struct THolidayInfo {
    QString Name;
    // The recurrence type: rtAnnually for month-and-day dates, rtRegular for Easter-relative ones.
    quint8 Pattern = 0;
    // The holiday's whole date in the sample year.
    TDateTime SampleDate = 0;
    int CalendarID = 0;
    // The annual sub-pattern: mspSameDay, mspSameDayFromEnd, mspNthWeekday, mspLastWeekday or
    // mspNthLastWorkday.
    quint8 DayKind = 0;
    // The rule's weekday set: the one weekday an n-th last weekday counts (mspNthLastWorkday), else none.
    TWeekDaySet Workdays = 0;
    // The null integer, or the Easter festival for an Easter-relative date.
    int FestivalID = 0;
    bool Selected = true;

    // The whole-day rule without end that the import gives the holiday's event.
    std::unique_ptr<TRecurrenceInfo> Rule() const;
};

using THolidayInfos = QList<THolidayInfo>;

// A parsed holiday file (".mph"): its [Info] values and its holidays, in the order [Gregorian] keys,
// [Lunar] keys, [Special] keys, each in key order and pair order.
class IHolidayFileInfo
{
public:
    virtual ~IHolidayFileInfo() = default;
    virtual QString GetTitle() const = 0;
    virtual QString GetPlace() const = 0;
    // The group path of [Info] Folder, split at "\".
    virtual QStringList GetFolder() const = 0;
    // A language identifier; 0 when missing or not a number.
    virtual int GetLangID() const = 0;
    virtual THolidayInfos& GetHolidays() = 0;
    virtual const THolidayInfos& GetHolidays() const = 0;
    // The entries that fit the grammar but name a day some years lack (29 February, a lunar month's
    // 30th day): no yearly rule gives that day every year, so they are left out. Each as "name (date)".
    virtual QStringList GetRefused() const = 0;
};

using IHolidayFileInfoPtr = std::shared_ptr<IHolidayFileInfo>;

// The date of one holiday in the sample year, with the sub-pattern that repeats it; or, with Refused, a
// text that fits the grammar while no yearly rule gives its day every year.
struct THolidayDate {
    TDateTime Date = 0;
    quint8 DayKind = 0;
    TWeekDaySet Workdays = 0;
    bool Refused = false;

    bool operator==(const THolidayDate&) const = default;
};

// Reads the whole file when made. Entries that do not fit the grammar, months out of range and value
// lists with an odd number of parts are left out silently; days that some years lack are left out and
// named in GetRefused; a missing, unreadable or oversized file has no holidays. The calendar manager
// must be loaded (the open data file's calendars): the [Lunar] section is read only when it has the
// lunar calendar.
class THolidayFileInfo : public IHolidayFileInfo
{
public:
    explicit THolidayFileInfo(const QString& fileName);

    QString GetTitle() const override { return title_; }
    QString GetPlace() const override { return place_; }
    QStringList GetFolder() const override { return folder_; }
    int GetLangID() const override { return langID_; }
    THolidayInfos& GetHolidays() override { return holidays_; }
    const THolidayInfos& GetHolidays() const override { return holidays_; }
    QStringList GetRefused() const override { return refused_; }

private:
    QString title_;
    QString place_;
    QStringList folder_;
    int langID_ = 0;
    THolidayInfos holidays_;
    QStringList refused_;
};

class THolidayFileParser
{
public:
    // Larger files are not holiday files: they are read as having no holidays.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    static IHolidayFileInfoPtr ParseFile(const QString& fileName);

    // The year the dates are computed in: the calendar's year of today, less one.
    static int SampleYear(const TCalendarArithmetic& arithmetic);
    // "month.day" in the calendar's year: day D > 0, D < 0 counted from the month's end (-1 the last
    // day; a count past the month's start gives its first day), or a count and a weekday name ("5.1Mon",
    // "11.4Thursday", "5.-2Mon" the second last Monday; a count past the month's last such weekday gives
    // that last one, "5.6Mon" the last Monday, and counted from the end its first). Nothing for text
    // outside the grammar: a day no month holds, day 0 or a weekday count 0, a month the year lacks.
    // Refused for a day that some years of the month lack, as no yearly rule gives it every year.
    static std::optional<THolidayDate> ParseMonthDay(
        const QString& text, const TCalendarArithmetic& arithmetic, int year);
    // "Easter", "Easter+49", "Easter-2" in the Gregorian year: the date of that day. Nothing for text
    // outside the grammar or a year without a known Easter.
    static std::optional<TDateTime> ParseEasterDate(const QString& text, int year);
};
