#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QLocale;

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

    // A date whose year was read from two digits, moved by whole centuries into the hundred years from 80
    // before today's year to 19 after it, as spreadsheets place such years. Invalid when that year has no
    // such day (29 February 1900 read from "00" stays unreadable).
    static QDate InTwoDigitYearWindow(QDate read, QDate today);
};
