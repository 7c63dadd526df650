#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QLocale;

// Where a year read from two digits is placed.
enum class TTwoDigitYearWindow {
    // From 80 years before today's year to 19 after it, as spreadsheets place such years.
    AroundToday,
    // The hundred years ending today, for days that can only lie in the past (a birthday).
    EndingToday,
};

// The order in which a date that gives its day and month as numbers between slashes or dashes
// ("12/04/1990") is read when both orders read it.
enum class TDayMonthOrder {
    // The locale's order, as the locale's own forms read such a date.
    Locale,
    DayFirst,
    MonthFirst,
};

// The forms of dates in the comma-separated files: what the export writes, so that a file reads back in
// any language and names its century, and what the import tries, so that it reads those files and the
// locale's own forms alike. Formats use QLocale's syntax.
class TCsvDateFormats
{
public:
    // The short date format as the export writes it: months as numbers and the year in four digits.
    static QString ExportFormat(const QString& shortFormat);

    struct TImportFormat {
        QString Format;
        // The year has two digits, which QLocale would put into the 1900s before it makes the day: the
        // date is read by ReadDate.
        bool TwoDigitYear = false;
    };
    // The locale's short and long date formats as the import tries them, in that order: each as it is,
    // then with months and days as numbers of one or two digits; a format with a two-digit year also with
    // a four-digit one. No format twice.
    static QList<TImportFormat> ImportFormats(const QLocale& locale);

    // The numeric forms that read alike in every language, which the import tries after the locale's
    // own: the year first (with dashes, slashes or dots, or as eight digits), the day first between dots,
    // and day and month between slashes or dashes, first in the locale's order and then in the other,
    // so that a first number over 12 reads as the day. Years have four digits.
    static QStringList LocaleFreeFormats(const QLocale& locale);

    // The order in which the locale writes day and month, and so reads a date that both orders read:
    // DayFirst or MonthFirst.
    static TDayMonthOrder LocaleOrder(const QLocale& locale);

    // The date of a text in a format of day, month and year, read by the format's fields: day and month
    // as numbers of one or two digits or as the locale's names, a weekday's name passed over, and a year
    // of four digits, or of two placed into the window (InTwoDigitYearWindow). Any other character of
    // the format stands for itself. Null when the text does not read whole as a day that exists.
    static QDate ReadDate(QStringView text, const QString& format, const QLocale& locale, QDate today,
        TTwoDigitYearWindow window);

    // The day of a year given by its last two digits (0..99), in the window's century. Invalid when
    // that year has no such day (29 February of a year that is no leap year).
    static QDate InTwoDigitYearWindow(
        int twoDigitYear, int month, int day, QDate today, TTwoDigitYearWindow window);

    // A date that begins the text with two numbers of one or two digits and a year of two or four,
    // between the same slash or dash ("12/04/1990", "3-11-95"), and ends there or at a blank. Which
    // number is the day is not known.
    struct TNumericDayMonth {
        int First = 0;
        int Second = 0;
        int Year = 0;
        bool TwoDigitYear = false;
        // The characters the date takes.
        qsizetype Length = 0;

        // The order that alone reads the date as a day of the calendar, a year of two digits placed
        // into the window ("25/09/1988" only with the day first; "31/04/1990" and "30/02/1990" with
        // neither). Locale when both orders read it, and when neither does.
        TDayMonthOrder OnlyOrder(QDate today, TTwoDigitYearWindow window) const;
        // Whether both orders read it, as different days.
        bool EitherOrder() const;
        // The date read with the day first or the month first, a year of two digits placed into the
        // window; invalid when that order reads no day.
        QDate Read(bool dayFirst, QDate today, TTwoDigitYearWindow window) const;
    };
    static std::optional<TNumericDayMonth> ReadNumericDayMonth(QStringView text);
};
