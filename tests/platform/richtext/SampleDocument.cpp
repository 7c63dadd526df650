/*
 * Builds PNG pictures in memory and a rich text document for tests, and checks such a document
 * after it has been read back. FillSampleDocument writes through a single cursor, so the order of
 * its calls is the order of the content. ExpectSampleContent finds that content again by its text,
 * so a word changed in one of the two must be changed in the other.
 */
#include "SampleDocument.h"

#include "RichTextImages.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace morvallin::test
{

// The colour is read as 0xRRGGBB: 0x2040FF gives red 32, green 64 and blue 255.
QByteArray SamplePng(int width, int height, unsigned rgb)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray NoisePng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed start value gives the same picture for the same size on each run.
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The product wraps at 32 bits, which unsigned arithmetic allows. The low bits of such
            // a generator repeat soonest, so the shift drops eight of them and leaves 24 bits for
            // red, green and blue.
            state = state * 1103515245u + 12345u;
            image.setPixel(x, y, state >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void FillSampleDocument(QTextDocument& document)
{
    QTextCursor cursor(&document);
    // Inserts one word in a format built up from the default, then a plain space. The space keeps
    // the words apart and stops one word's format from running on into the text after it.
    auto run = [&](const QString& text, auto change) {
        QTextCharFormat format;
        change(format);
        cursor.insertText(text, format);
        cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    };
    run("bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    run("italic", [](QTextCharFormat& f) { f.setFontItalic(true); });
    run("underline", [](QTextCharFormat& f) { f.setFontUnderline(true); });
    run("strike", [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    run("courier", [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("Courier New")}); });
    run("large", [](QTextCharFormat& f) { f.setFontPointSize(20); });
    run("red", [](QTextCharFormat& f) { f.setForeground(QColor(255, 0, 0)); });
    run("marked", [](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); });
    run("up", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    run("down", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
    run("link", [](QTextCharFormat& f) {
        f.setAnchor(true);
        f.setAnchorHref(QStringLiteral("https://example.org/a?b=1&c=2"));
    });

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("Centred Ünïcode 中文"));

    // A default block format ends the centring; insertBlock without an argument would carry it on.
    cursor.insertBlock(QTextBlockFormat());
    // createList makes the current block the first item, so the text is inserted after it.
    QTextList* bullets = cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("first bullet"));
    // Without an argument the new block takes over the current block format, list included, and so
    // becomes the second bullet.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second bullet"));
    cursor.insertBlock(QTextBlockFormat());
    bullets->remove(cursor.block());
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(QStringLiteral("first number"));

    cursor.insertBlock(QTextBlockFormat());
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    QTextTable* table = cursor.insertTable(2, 3, tableFormat);
    // Cells are named by column letter and row number: row 1, column 1 holds "B2", which
    // ExpectSampleContent looks up.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            table->cellAt(row, column)
                .firstCursorPosition()
                .insertText(QStringLiteral("%1%2").arg(QChar('A' + column)).arg(row + 1));
    // The last position in the table is inside cell C2. The next block is the paragraph after the
    // table, so the picture does not land in the cell.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertText(QStringLiteral("picture:"));
    TRichTextImages::InsertImage(cursor, SamplePng(12, 6, 0x2040FF));
}

QTextCharFormat FormatOfWord(const QTextDocument& document, const QString& word)
{
    // By default the search ignores case and also matches inside longer words. A new sample word
    // containing "up" or "red" must therefore not come before those words.
    const QTextCursor found = document.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor at(found);
    // charFormat describes the character before the cursor. One past the start gives the word's
    // first letter; the start itself would give the space in front.
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

void ExpectSampleContent(const QTextDocument& loaded)
{
    EXPECT_EQ(FormatOfWord(loaded, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOfWord(loaded, "italic").fontItalic());
    EXPECT_TRUE(FormatOfWord(loaded, "underline").fontUnderline());
    EXPECT_TRUE(FormatOfWord(loaded, "strike").fontStrikeOut());
    // value(0) yields an empty string when no family was read back, so the comparison fails
    // without reading past the list.
    EXPECT_EQ(FormatOfWord(loaded, "courier").fontFamilies().toStringList().value(0), "Courier New");
    EXPECT_EQ(FormatOfWord(loaded, "large").fontPointSize(), 20);
    EXPECT_EQ(FormatOfWord(loaded, "red").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatOfWord(loaded, "marked").background().color(), QColor(255, 255, 0));
    EXPECT_EQ(FormatOfWord(loaded, "up").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatOfWord(loaded, "down").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(FormatOfWord(loaded, "link").anchorHref(), "https://example.org/a?b=1&c=2");
    EXPECT_EQ(loaded.find("Centred").block().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignHCenter);
    // textList is null for a block outside a list. ASSERT leaves this function before the next
    // line uses it, but the calling test goes on.
    ASSERT_NE(loaded.find("second bullet").block().textList(), nullptr);
    EXPECT_EQ(loaded.find("second bullet").block().textList()->format().style(), QTextListFormat::ListDisc);
    ASSERT_NE(loaded.find("first number").block().textList(), nullptr);
    EXPECT_EQ(loaded.find("first number").block().textList()->format().style(), QTextListFormat::ListDecimal);
    QTextTable* table = QTextCursor(loaded.find("B2")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
}

} // namespace morvallin::test
