#pragma once

#include "DateTime.h"
#include "qrTypes.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <compare>
#include <utility>

class QDateTime;
class TDataSet;
class TField;

// The values that stand for "no value" in columns, records and views.
inline constexpr TDateTime NullDate = TDateTimeLine::NoDate; // a day number far beyond the year 9999
inline constexpr TDateTime NullTime = NullDate;
inline constexpr TDateTime NullDateTime = NullDate;
inline constexpr qint32 NullInteger = -2147483647 - 1;
// The colour that means "use the default colour".
inline constexpr qint32 clDefault = 0x20000000;

// Floats compare within max(1e-12, 1e-12 x the smaller magnitude); extended values use 1e-16.
inline constexpr double DefaultFloatResolution = 1e-12;
inline constexpr long double DefaultExtendedResolution = 1e-16L;

// Weekday sets: bit n stands for ISO weekday n (1 Monday .. 7 Sunday); bit 0 carries no day.
using TWeekDaySet = quint8;
inline constexpr TWeekDaySet DefaultWorkDays = 62; // Monday to Friday

// The user's locale is QLocale(): the system locale unless the program sets another default.

// Letter cases of ChangeCase.
enum class TLetterCase : int {
    Lower = 0,
    Upper = 1,
    FirstUpper = 2, // the first character upper case, the rest lower
};

class TStrUtils
{
public:
    // Smallest 1-based position at which any of `subStrs` occurs in `text` (0 when none); `index` receives
    // the array index of the one found (ties: the earlier in the array), -1 when none. Empty ones never
    // match.
    static int PosOfFirst(const QStringList& subStrs, const QString& text, int& index);
    // 1-based position of the last occurrence, overlapping ones included ("aa" in "aaa" is 2); 0 when none.
    static int LastPos(const QString& subStr, const QString& text);
    static int LastPosOfAny(const QStringList& subStrs, const QString& text);
    // Whether a character lies outside 32..126.
    static bool HasNonPrintableChar(const QString& text);
    static QString JoinStrings(const QStringList& lines, const QString& delimiter);
    // The text before its first carriage return; the whole text without one.
    static QString FirstLine(const QString& text);
    static QString JoinIntegers(const QList<int>& values, const QString& delimiter);
    // Parts between delimiters, empty parts kept; the text after the last delimiter is always the last part.
    // With maxCount > 0 at most maxCount parts: the rest of the text becomes the last one.
    static QStringList Split(const QString& text, const QString& delimiter, int maxCount = 0);
    // As Split, cutting at the earliest of any delimiter; empty parts are dropped unless keepEmpty, and
    // maxCount counts the parts kept.
    static QStringList SplitByAny(
        const QString& text, const QStringList& delimiters, int maxCount = 0, bool keepEmpty = true);
    // The text in the letter case, by the user's locale; a number outside the cases is an assertion
    // failure.
    static QString ChangeCase(const QString& text, TLetterCase letterCase);
    // Two upper-case hexadecimal digits per byte, the low nibble's digit first ("AZ" gives "14A5").
    static QString StrToHex(const QByteArray& bytes);
    // StrToHex of the text's UTF-8 bytes.
    static QString StrToHex(const QString& text);
    // The inverse of StrToHex on bytes: empty for an odd length; digits are not checked (a character up
    // to "9" counts as its code minus 48, any later one as its code minus 55, the byte taken modulo 256).
    static QByteArray HexToBytes(const QString& hex);
    // HexToBytes read as UTF-8 text.
    static QString HexToStr(const QString& hex);
    // Decodes into `buffer` of `size` bytes. False for an odd length; false with `size` set to the bytes
    // needed when the buffer is too small; true (with `size` the bytes written) when decoded.
    static bool HexToBuffer(const QString& hex, quint8* buffer, qsizetype& size);
    // Split without a limit, each part read by TryStrToInt, `defaultValue` for a part that is no integer.
    static QList<int> SplitToIntegers(const QString& text, const QString& delimiter, int defaultValue);
    // The lines, or with wholeLines false the part of each line after its first "=".
    static QStringList StringsToArray(const QStringList& lines, bool wholeLines);
    // A 32-bit integer in the program's integer syntax: optional leading blanks, an optional sign, then
    // decimal digits or hexadecimal digits after "$" or "0x"; nothing may follow.
    static bool TryStrToInt(const QString& text, int& value);
    // The text formatted with the message EndsWithFullStopFmt ("%s.").
    static QString AppendFullStop(const QString& text);
    // "1st" .. "9th" from the messages OrdinalNumber1..9, then OrdinalNumberFmt ("%dth": 21 gives "21th");
    // n <= 0 is an assertion failure.
    static QString OrdinalNumberText(int n);
};

class TCharUtils
{
public:
    static bool IsDigit(QChar c);
    static bool IsLetter(QChar c); // ASCII letters only
    static bool IsPrintableAscii(QChar c);
};

class TMathUtils
{
public:
    // |a - b| <= tolerance; a zero tolerance means the default tolerance.
    static bool SameValue(double a, double b, double tolerance = 0);
    static bool SameValueExt(long double a, long double b, long double tolerance = 0);
    static bool GreaterThan(double a, double b, double tolerance = 0);
    static bool GreaterOrEqual(double a, double b, double tolerance = 0);
    static bool LessThan(double a, double b, double tolerance = 0);
    static bool LessOrEqual(double a, double b, double tolerance = 0);
    static bool LessThanExt(long double a, long double b, long double tolerance = 0);
};

class TDateUtils
{
public:
    // The null date within the default tolerance, or a damaged value (TDateTimeLine::Holds), which reads
    // as no date.
    static bool IsNullDate(TDateTime value);
    static bool IsNullDateTime(TDateTime value);
    // Date-times are combined, ordered and moved here, on the date-time line (DateTime.h), never as raw
    // numbers: before 1899-12-30 the time of day follows the minus sign.
    // a - b in whole minutes after dropping seconds and milliseconds; 0 when either is null.
    static qint64 MinutesBetween(TDateTime a, TDateTime b);
    // The order of a and b to the millisecond; the null date, and a damaged value with it, comes after
    // every day.
    static std::strong_ordering CompareDateTime(TDateTime a, TDateTime b);
    // moment moved by minutes, back when negative.
    static TDateTime AddMinutes(TDateTime moment, qint64 minutes);
    // The day of datePart at the time of day of timePart.
    static TDateTime CombineDateAndTime(TDateTime datePart, TDateTime timePart);
    // From the clock's now: minutes 0-29 give hh:30, minutes 30-59 the next full hour (00:00 of tomorrow
    // from 23:30 on).
    static TDateTime GetNextHalfHour();
    static QString FormatShortTime(TDateTime value);
    // Both null: true; one null: false; else the same day / less than a millisecond apart / times of day
    // less than a millisecond apart.
    static bool SameDate(TDateTime a, TDateTime b);
    static bool SameDateTime(TDateTime a, TDateTime b);
    static bool SameTime(TDateTime a, TDateTime b);
    static TDateTime FirstDayOfMonth(int year, int month);
    static TDateTime LastDayOfMonth(int year, int month);
    static void DecodeDateToIntegers(TDateTime value, int& year, int& month, int& day);
    // Short date, a blank, short time.
    static QString DateTimeToText(TDateTime value);
    static TDateTime TimeOf(TDateTime value);
    static TDateTime DateOf(TDateTime value);
    static TDateTime StartOfTheMonth(TDateTime value);
    static TDateTime EndOfTheMonth(TDateTime value); // 00:00 of the last day
    // The user's long date format (QLocale format syntax); with withWeekday, " dddd" is appended when the
    // format names no weekday.
    static QString GetLongDateFormat(bool withWeekday);
    static QString FormatLongDateWithWeekday(TDateTime value);

    // Conversions between day numbers and Qt's dates. Days count from 1899-12-30; before it the fraction
    // still counts forward from midnight (-1.25 is 1899-12-29 06:00). Times are whole milliseconds.
    // A damaged value (see TDateTimeLine::Holds) gives an invalid date and time.
    static QDate ToQDate(TDateTime value);
    static QTime ToQTime(TDateTime value);
    static TDateTime FromQDate(QDate date);
    static TDateTime FromQTime(QTime time);
    static TDateTime FromQDateAndTime(QDate date, QTime time);
    static TDateTime FromQDateTime(const QDateTime& value);
    static TDateTime EncodeDate(int year, int month, int day);
    static TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
};

class TCalendarUtils
{
public:
    // ISO weekday 1..7.
    static int DayOfTheWeek(TDateTime date);
    static bool IsDayInWeekDays(TWeekDaySet set, TDateTime date);
    static bool IsWorkDay(TWeekDaySet workDays, TDateTime date);
    static bool IsWeekendDay(TWeekDaySet weekendDays, TDateTime date);
    // The first day after the date's day whose weekday is in the set; NullDate for an empty set.
    static TDateTime NextDateInWeekDays(TWeekDaySet set, TDateTime date);
    static int CountWeekDays(TWeekDaySet set);
    static TWeekDaySet GetWeekendDays(TWeekDaySet workDays);
    static TDateTime FindWeekDayNear(int dayA, int dayB, TDateTime date);
    // How many of the weekdays fromDay..toDay (inclusive) are in the set; 0 when toDay < fromDay.
    static int CountWeekDaysInRange(TWeekDaySet set, int fromDay, int toDay);
    static QString GetDayName(int day);
    static QString WeekDaysToText(TWeekDaySet set, int firstDay);
    static int NextDayOfTheWeek(int day);
    // Order of year, month and day in the user's short date format: 1 YMD, 2 YDM, 3 MYD, 4 MDY, 5 DYM,
    // 6 DMY; 4 when a part is missing.
    static int GetDateOrder();
    // 1 the week of 1 January, 2 the first full week, 3 the first week with four days.
    static int GetLocaleFirstWeekOfYear();
    // The week number of a date without time of day; rule 0 means the locale's rule.
    static int WeekOfYear(int firstDayOfWeek, int rule, TDateTime date);
    static int DayOfYear(TDateTime date);
    // The seven long day names from firstDay on, each with its weekday number.
    static void FillWeekDayNames(QList<std::pair<QString, int>>& lines, int firstDay);
};

class TDBUtils
{
public:
    static bool IsNullDate(TDateTime value);
    static bool IsNullTime(TDateTime value);
    static bool IsNullDateTime(TDateTime value);
    static bool IsNullInteger(qint64 value);
    // The operations on data sets are built with the persistence library (library/db), so that only
    // code that has data sets links the data engine.
    // Two blob fields whose contents are byte-equal (TqrUtils::SameStreams).
    static bool SameBlobFields(const TField& a, const TField& b);
    // Moves to the bookmark when the data set still holds it; any error is ignored.
    static void RestoreBookmark(TDataSet& dataSet, const QString& bookmark);
};

// The program's title: the caption of message boxes and of the main window's taskbar entry. It is kept
// apart from Qt's display name, which the desktop would append to every window title, naming the
// program twice in a main window caption that already holds it.
class TqrApplication
{
public:
    // The program's name until a title is set.
    static QString Title();
    static void SetTitle(const QString& title);
};

class TqrUtils
{
public:
    static QVariant IfThen(bool condition, const QVariant& trueValue, const QVariant& falseValue);
    static bool IsInIntegerArray(int value, const QList<int>& values);
    static bool AnyInIntegerArray(const QList<int>& values, const QList<int>& array);
    static QList<int> ReverseIntegerArray(const QList<int>& values);
    // Equal size and bytes; a size of 2 GB or more is an assertion failure.
    static bool SameStreams(const QByteArray& a, const QByteArray& b);
    template <typename... Args> static bool SameMethod(const TMethod<Args...>& a, const TMethod<Args...>& b)
    {
        return a == b;
    }
    // Dates (QDate/QDateTime) compare as SameDateTime, floats within the default tolerance, others by
    // QVariant equality.
    static bool SameVariantValue(const QVariant& a, const QVariant& b);
    static bool TryStringToGUID(const QString& text, QUuid& guid);
    static bool IsStringInArray(const QString& text, const QStringList& values, bool ignoreCase);
    // The message Yes or No.
    static QString BoolToYesNoText(bool value);
    // True for the messages Yes and True and for "Yes", "True", "Y", "T" (letter case ignored), and for an
    // integer other than 0; false otherwise.
    static bool TextToBool(const QString& text);
    static QString FormatVersion(int major, int minor, int release, int build);
    // A new random GUID in braced upper-case form.
    static QString NewGUIDString();
};
