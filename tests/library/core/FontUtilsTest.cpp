/*
 * Checks that fonts and colours survive the trip through their text forms. The font tests turn a
 * QFont and a QColor into one line of text and parse such lines back into objects that already
 * hold other values, which shows what a parse replaces and what it leaves alone. The colour test
 * runs a table in both directions and then feeds in text that must be refused.
 */
#include "qrColorText.h"
#include "qrFontUtils.h"

#include <gtest/gtest.h>

namespace
{

TEST(FontText, WritesNameSizeStylesAndColour)
{
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    font.setBold(true);
    font.setStrikeOut(true);
    EXPECT_EQ(TFontUtils::FontToText(font, QColor(255, 0, 0), true),
        QStringLiteral("\"DejaVu Sans\", 10, [Bold|Strikeout], [clRed]"));
    EXPECT_EQ(TFontUtils::FontToText(QFont(QStringLiteral("Tahoma"), 8), QColor(), false),
        QStringLiteral("\"Tahoma\", 8, []"));
    EXPECT_EQ(TFontUtils::FontToShortText(font), QStringLiteral("DejaVu Sans, 10"));
}

TEST(FontText, ReadsBackWhatItWrote)
{
    QFont written(QStringLiteral("Liberation Serif"), 10);
    written.setBold(true);
    const QString text = TFontUtils::FontToText(written, QColor(0x12, 0x34, 0x56), true);

    // The target starts with another family, size and style, so the matches below must come from
    // the text. Italic has to be cleared, because the written style list holds only Bold.
    QFont read(QStringLiteral("Other"), 20);
    read.setItalic(true);
    QColor color;
    TFontUtils::TextToFont(text, read, color, true);
    EXPECT_EQ(read.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(read.pointSize(), 10);
    EXPECT_TRUE(read.bold());
    EXPECT_FALSE(read.italic());
    EXPECT_EQ(color, QColor(0x12, 0x34, 0x56));
}

TEST(FontText, StopsSilentlyKeepingWhatWasRead)
{
    QFont font(QStringLiteral("Keep"), 9);
    font.setItalic(true);
    QColor color(Qt::green);
    // Parts are applied from left to right up to the first unreadable one. The family is taken,
    // but "big" is no size, so 9, italic and green stay although the styles and colour behind it
    // are well formed.
    TFontUtils::TextToFont(QStringLiteral("\"Sans\", big, [Bold], [clRed]"), font, color, true);
    EXPECT_EQ(font.family(), QStringLiteral("Sans"));
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(color, QColor(Qt::green));

    // Only the colour is unreadable here, so size and styles are already applied. The list
    // replaces the old styles, which clears italic.
    TFontUtils::TextToFont(QStringLiteral("\"Mono\", 12, [Underline], [no colour]"), font, color, true);
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(color, QColor(Qt::green));

    TFontUtils::TextToFont(QString(), font, color, true);
    EXPECT_EQ(font.family(), QStringLiteral("Mono"));
}

TEST(ColorText, NamesNumbersAndTheThemeColour)
{
    const struct {
        QColor color;
        const char* text;
    } cases[] = {
        {QColor(0xFF, 0xFF, 0x99), "$0099FFFF"}, // pale yellow: blue byte first
        {QColor(0, 0, 128), "clNavy"},
        {QColor(0xC0, 0xDC, 0xC0), "clMoneyGreen"},
        {QColor(), "clWindowText"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TColorText::ColorToText(c.color), QLatin1String(c.text));
        // Magenta is in no row, so a call that returned true without setting the colour would fail
        // the next check.
        QColor read(Qt::magenta);
        EXPECT_TRUE(TColorText::TextToColor(QLatin1String(c.text), read)) << c.text;
        EXPECT_EQ(read, c.color) << c.text;
    }
    QColor color;
    // A plain decimal works too, with red in the lowest byte: 255 is $0000FF, so red is 255 and
    // green and blue are 0.
    EXPECT_TRUE(TColorText::TextToColor(QStringLiteral("255"), color));
    EXPECT_EQ(color, QColor(255, 0, 0));
    for (const char* junk : {"", "red", "$FF000008", "-1", "$"})
        EXPECT_FALSE(TColorText::TextToColor(QLatin1String(junk), color)) << junk;
}

} // namespace
