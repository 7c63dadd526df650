#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The text form of a font that the settings file stores: "Name", size, [styles] and optionally
// , [colour] (TColorText), for example "Tahoma", 10, [Bold|Italic], [clRed].
class TFontUtils
{
public:
    static QString FontToText(const QFont& font, const QColor& color, bool withColor);
    // "Name, size".
    static QString FontToShortText(const QFont& font);
    // Reads name, size, styles and, with WithColor, the colour; stops silently at the first part that
    // does not read, keeping what was set before.
    static void TextToFont(const QString& text, QFont& font, QColor& color, bool withColor);
};
