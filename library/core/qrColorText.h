#pragma once

#include <QColor>
#include <QString>

// Colours as the settings file writes them: the name of one of the fixed colours ("clRed",
// "clMoneyGreen" ...), "clWindowText" for the theme's text colour, else "$00BBGGRR" (blue byte first).
class TColorText
{
public:
    // An invalid colour stands for the theme's text colour and is written "clWindowText".
    static QString ColorToText(const QColor& color);
    // A colour name, "$" hexadecimal or decimal number in the same byte order; false for anything else.
    static bool TextToColor(const QString& text, QColor& color);
};
