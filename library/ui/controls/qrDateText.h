#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Reads a date typed by the user: the locale's short and long forms (with a two- or four-digit year),
// the display format of the field, ISO (yyyy-MM-dd), numbers separated by "/", "." or "-" in the
// locale's order of day and month, and a day, month name and year in either order.
class TqrDateText
{
public:
    // An invalid date when the text is no date in any of these forms.
    static QDate Parse(const QString& text, const QLocale& locale, const QString& displayFormat);
    // The format with a four-digit year: "12/03/1985" is a date where "M/d/yy" reads none, and a shown
    // "3/12/85" leaves the century to guess.
    static QString WithFullYear(QString format);
};
