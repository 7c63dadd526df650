/*
 * Converts colours to and from their settings text. Both directions try the theme colour's name
 * first, then the fixed names, and last a number with blue in the high byte, so text written by
 * one reads back through the other.
 */
#include "qrColorText.h"

#include <array>

namespace
{

const QString WindowTextName = QStringLiteral("clWindowText");

struct TNamedColor {
    const char* name;
    QRgb rgb;
};

// The fixed colours with names of their own.
constexpr std::array<TNamedColor, 20> NamedColors {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x800000},
    {"clGreen", 0x008000},
    {"clOlive", 0x808000},
    {"clNavy", 0x000080},
    {"clPurple", 0x800080},
    {"clTeal", 0x008080},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF0000},
    {"clLime", 0x00FF00},
    {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0x00FFFF},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xA6CAF0},
    {"clCream", 0xFFFBF0},
    {"clMedGray", 0xA0A0A4},
}};

// The colour number keeps blue in its high byte and red in its low byte.
quint32 ToColorNumber(const QColor& color)
{
    return (quint32(color.blue()) << 16) | (quint32(color.green()) << 8) | quint32(color.red());
}

} // namespace

QString TColorText::ColorToText(const QColor& color)
{
    // Must come before the table search: an invalid QColor reports black's RGB and would be
    // written as "clBlack".
    if (!color.isValid())
        return WindowTextName;
    for (const TNamedColor& named : NamedColors)
        if (QColor(named.rgb).rgb() == color.rgb())
            return QString::fromLatin1(named.name);
    // Orange with red 255, green 128, blue 0 gives the number 0x0080FF and the text "$000080FF".
    return QStringLiteral("$%1").arg(ToColorNumber(color), 8, 16, QLatin1Char('0')).toUpper();
}

bool TColorText::TextToColor(const QString& text, QColor& color)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(WindowTextName, Qt::CaseInsensitive) == 0) {
        color = QColor();
        return true;
    }
    for (const TNamedColor& named : NamedColors)
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            color = QColor(named.rgb);
            return true;
        }
    bool ok = false;
    // The 64-bit type lets a value with its high byte set, such as "$FF000008", parse as positive
    // and then fail the range check. Empty text leaves ok false. On failure color keeps its former
    // value.
    const qlonglong number
        = trimmed.startsWith(u'$') ? trimmed.mid(1).toLongLong(&ok, 16) : trimmed.toLongLong(&ok);
    // Only plain colours: system colours and special values carry a high byte.
    if (!ok || number < 0 || number > 0xFFFFFF)
        return false;
    // For "$000080FF" the low byte gives red 255, the next green 128 and the third blue 0.
    color = QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
    return true;
}
