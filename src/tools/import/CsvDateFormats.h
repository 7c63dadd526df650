#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QLocale;

// Where a year read from two digits is placed.
enum class TTwoDigitYearWindow {
    // From 80 years before today's year to 19 after it, as spreadsheets place such years.
    AroundToday,
    // The hundred years ending today, for days that can only lie in the past (a birthday).
    EndingToday,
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
        // The year has two digits, which the parser puts into the 1900s (see InTwoDigitYearWindow).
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

    // A date whose year was read from two digits, moved by whole centuries into the window. Invalid when
    // that year has no such day (29 February 1900 read from "00" stays unreadable).
    static QDate InTwoDigitYearWindow(QDate read, QDate today, TTwoDigitYearWindow window);
};
