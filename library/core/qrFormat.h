#pragma once

#include "Exception.h"

#include <QString>
#include <QVariantList>

// A value or a format text that cannot be converted as asked.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Formats a message the way every text of the message tables is written:
//   %[index:][-][width][.precision]type   with "*" in place of any number taking it from the arguments,
//   and "%%" for a percent sign.
// Types (letter case ignored):
//   d  signed decimal integer; precision = minimum number of digits (zero-padded after the sign)
//   u  unsigned decimal; a negative 32-bit (64-bit) integer is shown as its 32-bit (64-bit) two's complement
//   x  upper-case hexadecimal of the same unsigned value; precision = minimum number of digits
//   f  fixed point, precision = decimals (default 2)
//   n  as f with "," between groups of three digits
//   m  money: as n, written "$1,234.50" and "($1,234.50)" when negative
//   e  scientific, precision = significant digits (default 15): "-1.23450000000000E+003"
//   g  shortest of fixed and scientific, precision = significant digits (default 15)
//   p  pointer as upper-case hexadecimal of the machine's pointer width
//   s  text; precision = maximum number of characters shown
// Numbers do not follow the user's locale: the decimal point is "." and the group separator ",", so a
// message reads the same whatever the desktop's settings. Floats are rounded half away from zero on their
// 18-digit decimal form. Integer arguments are accepted by the float types; a float is not an integer.
// Text arguments are QString, QChar or QByteArray (UTF-8).
// Arguments without an index are taken in order, continuing after the last one used; extra arguments are
// ignored. Raises EConvertError when the format is malformed (an index, width or precision above 1000
// included, whether written or taken from an argument), an argument is missing or its type does not fit
// the conversion.
QString Format(const QString& fmt, const QVariantList& args);

// Whether a translation can stand in for its English message text. When the English text is a format text
// (it holds a "%" and reads as one), the translation must read as a format text too and ask for no argument
// that the English text does not take, each as the same kind (an integer the English text takes may also
// be shown as a float). A translation of any other text fits.
bool TranslationFitsFormat(const QString& translated, const QString& english);
