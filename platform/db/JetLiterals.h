#pragma once

#include "DateTime.h"

#include <QString>
#include <QStringView>

#include <optional>

// SQL literals of the Jet dialect that the upper layers write, and the reading of its date literal.
// Every text is locale-independent: "." as decimal point, ISO dates, 24-hour clock.
class TJetLiterals
{
public:
    static QString IntToSQL(qint64 value);
    // Shortest text that reads back as the same double, always with "." or an exponent, so that the
    // engine takes it for a float ("2.0", "3.75", "7.91624188791785e+298"). Raises EAssertionFailed
    // for NaN and infinities, which have no literal.
    static QString FloatToSQL(double value);
    // "-1" for true, "0" for false: Booleans are stored as -1 and 0.
    static QString BoolToSQL(bool value);
    // Enclosed in single quotes, each single quote inside doubled. Raises EqrDBException for text with
    // a NUL character, which no SQL text can carry.
    static QString StrToSQL(const QString& value);
    // "#yyyy-mm-dd hh:nn:ss#"; the time is rounded to the millisecond and the milliseconds are then
    // dropped.
    static QString DateTimeToSQL(TDateTime value);

    // Reads the inside of a date literal, "yyyy-mm-dd" with an optional " hh:nn[:ss]" (blanks around
    // allowed); nothing when the text is not such a date.
    static std::optional<TDateTime> ParseDateLiteral(QStringView text);
};
