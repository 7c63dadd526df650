/*
 * Turns a font, with or without a colour, into one line of text and reads such a line back. A
 * single table pairs the style words with their QFont getters and setters and serves both
 * directions, so writer and reader agree on the words. Reading goes from left to right and changes
 * the caller's font after each part that parses.
 */
#include "qrFontUtils.h"

#include "qrColorText.h"

#include <QStringList>

#include <array>

namespace
{

using TStyleSetter = void (QFont::*)(bool);
using TStyleGetter = bool (QFont::*)() const;

struct TStyleWord {
    const char* word;
    TStyleGetter get;
    TStyleSetter set;
};

constexpr std::array<TStyleWord, 4> StyleWords {{
    {"Bold", &QFont::bold, &QFont::setBold},
    {"Italic", &QFont::italic, &QFont::setItalic},
    {"Underline", &QFont::underline, &QFont::setUnderline},
    {"Strikeout", &QFont::strikeOut, &QFont::setStrikeOut},
}};

int PointSize(const QFont& font)
{
    // Fractional sizes are rounded to whole points, so 10.5 is written as 11.
    return qRound(font.pointSizeF());
}

} // namespace

QString TFontUtils::FontToText(const QFont& font, const QColor& color, bool withColor)
{
    QStringList styles;
    for (const TStyleWord& style : StyleWords)
        if ((font.*style.get)())
            styles.append(QString::fromLatin1(style.word));
    QString text
        = QStringLiteral("\"%1\", %2, [%3]").arg(font.family()).arg(PointSize(font)).arg(styles.join(u'|'));
    if (withColor)
        text += QStringLiteral(", [%1]").arg(TColorText::ColorToText(color));
    return text;
}

QString TFontUtils::FontToShortText(const QFont& font)
{
    return QStringLiteral("%1, %2").arg(font.family()).arg(PointSize(font));
}

void TFontUtils::TextToFont(const QString& text, QFont& font, QColor& color, bool withColor)
{
    // Name: between the opening quote and the quote before the first ",".
    qsizetype comma = text.indexOf(u',');
    // The comma must stand at 2 or later so that the opening and closing quotes are two different
    // characters.
    if (!text.startsWith(u'"') || comma < 2 || text.at(comma - 1) != u'"')
        return;
    // In "Tahoma", 10 the comma is at 8, so six characters from position 1 are taken.
    font.setFamily(text.mid(1, comma - 2));

    // Size: between the blank after that "," and the next ",".
    QString rest = text.mid(comma + 1);
    comma = rest.indexOf(u',');
    bool ok = false;
    // Without a comma, left(-1) gives the whole rest; the test on comma below rejects that case.
    const int size = rest.left(comma).trimmed().toInt(&ok);
    if (comma < 0 || !ok || size <= 0)
        return;
    font.setPointSize(size);

    // Styles: between "[" and the "]" before the next "," (or the end).
    rest = rest.mid(comma + 1);
    comma = rest.indexOf(u',');
    const QString stylePart = comma < 0 ? rest : rest.left(comma);
    const qsizetype open = stylePart.indexOf(u'[');
    const qsizetype close = stylePart.lastIndexOf(u']');
    if (open < 0 || close < open)
        return;
    const QString styles = stylePart.mid(open + 1, close - open - 1);
    // A style that is not listed is switched off, so "[]" clears all four.
    for (const TStyleWord& style : StyleWords)
        (font.*style.set)(styles.contains(QLatin1String(style.word)));

    if (!withColor || comma < 0)
        return;
    QString colorText = rest.mid(comma + 1);
    if (!colorText.startsWith(QLatin1String(" [")) || !colorText.endsWith(u']'))
        return;
    // Drops the leading " [" and the closing "]": " [clRed]" has 8 characters, of which 5 remain.
    colorText = colorText.mid(2, colorText.size() - 3);
    QColor parsed;
    if (TColorText::TextToColor(colorText, parsed))
        color = parsed;
}
