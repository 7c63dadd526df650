/*
 * Checks the RTF reader and writer by looking at the documents they produce. Sample files and
 * hand-written RTF go through the reader, which inserts at a cursor, and the tests then search the
 * document for known words and check the formats, lists, tables and pictures there. The writer is
 * checked by reading its output back and comparing it with the original. Damaged, cut or hostile
 * input must be refused or read as far as it goes, and the cursor must remain usable for further
 * text.
 */
#include "RichTextImages.h"
#include "RichTextPlainText.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "SampleDocument.h"
#include "TestSupport.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

using morvallin::test::ExpectSampleContent;
using morvallin::test::FillSampleDocument;
using morvallin::test::FormatOfWord;
using morvallin::test::SamplePng;

namespace
{

// Reads into the document through a cursor at its start and passes on whether the reader accepted
// the data.
bool ReadRtf(const QByteArray& rtf, QTextDocument& document)
{
    QTextCursor cursor(&document);
    return TRtfReader::Insert(rtf, cursor);
}

Qt::Alignment AlignmentOf(const QTextDocument& document, const QString& text)
{
    // The mask drops the vertical bits, so the result can be compared with a plain horizontal
    // alignment.
    return document.find(text).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

} // namespace

TEST(RtfReader, ReadsWhatLibreOfficeWrites)
{
    QTextDocument document;
    ASSERT_TRUE(
        ReadRtf(morvallin::test::readFileBytes(morvallin::test::testDataPath("rtf/libreoffice-features.rtf")),
            document));

    EXPECT_EQ(FormatOfWord(document, "Bold words").fontWeight(), QFont::Bold);
    EXPECT_NE(FormatOfWord(document, " and ").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOfWord(document, "italic words").fontItalic());
    EXPECT_TRUE(FormatOfWord(document, "underlined words").fontUnderline());
    EXPECT_TRUE(FormatOfWord(document, "struck").fontStrikeOut());
    EXPECT_EQ(FormatOfWord(document, "Courier large").fontFamilies().toStringList().value(0), "Courier New");
    EXPECT_EQ(FormatOfWord(document, "Courier large").fontPointSize(), 18);
    EXPECT_EQ(FormatOfWord(document, "red text").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatOfWord(document, "H2O").verticalAlignment(), QTextCharFormat::AlignNormal);
    QTextCursor sub = document.find("H");
    // A cursor reports the format of the character before it. One step past the end of the match
    // therefore reads the character that follows "H", which is the lowered one. The raised
    // character after "mc" is read in the same way.
    sub.setPosition(sub.selectionEnd() + 1);
    EXPECT_EQ(sub.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    QTextCursor super = document.find("mc");
    super.setPosition(super.selectionEnd() + 1);
    EXPECT_EQ(super.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);

    EXPECT_EQ(AlignmentOf(document, "Centred paragraph"), Qt::AlignHCenter);
    EXPECT_EQ(AlignmentOf(document, "Right paragraph"), Qt::AlignRight);

    const QTextList* bullets = document.find("First bullet").block().textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    // Comparing the pointers shows that both items belong to one list; two lists of the same style
    // would look alike but number separately.
    EXPECT_EQ(document.find("Second bullet").block().textList(), bullets);
    const QTextList* numbers = document.find("First number").block().textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(numbers->itemText(document.find("Second number").block()), "2.");

    QTextTable* table = QTextCursor(document.find("A1")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    QTextCursor lastCell = table->cellAt(1, 1).firstCursorPosition();
    // At the start of a cell there is no character of that cell before the cursor, so it steps
    // over the first one to read its format.
    lastCell.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), "B2");
    EXPECT_EQ(lastCell.charFormat().fontWeight(), QFont::Bold);
    // The text after the table must lie outside it, which shows that the reader closed the table.
    EXPECT_EQ(QTextCursor(document.find("Picture:")).currentTable(), nullptr);

    const QStringList pictures = TRichTextImages::ImageNames(document);
    ASSERT_EQ(pictures.size(), 1);
    // The picture is decoded and checked by size and colour, as its encoded bytes are up to the
    // program that wrote the file.
    const QImage picture = QImage::fromData(TRichTextImages::ImageBytes(document, pictures[0]));
    EXPECT_EQ(picture.size(), QSize(16, 8));
    EXPECT_EQ(picture.pixelColor(3, 3), QColor(255, 0, 0));

    EXPECT_EQ(FormatOfWord(document, "example").anchorHref(), "https://example.org/page");
    EXPECT_FALSE(document.find(QString::fromUtf8("Zürich, Ελλάδα, 中文")).isNull());
    EXPECT_FALSE(TRichTextPlainText::Of(document).contains("Normal"));
}

TEST(RtfReader, ReadsMergedCellsAndNestedListsAsLibreOfficeWritesThem)
{
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(
        morvallin::test::readFileBytes(morvallin::test::testDataPath("rtf/libreoffice-tables-lists.rtf")),
        document));
    QTextTable* table = QTextCursor(document.find("Merged heading")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    // The heading covers columns 0 and 1, so the next cell of that row is found at column 2.
    EXPECT_EQ(table->cellAt(0, 2).firstCursorPosition().block().text(), "C1");
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), "B2");
    EXPECT_EQ(table->cellAt(1, 2).firstCursorPosition().block().text(), "C2");
    EXPECT_TRUE(FormatOfWord(document, "C2").fontItalic());

    const QTextList* outer = document.find("Outer item").block().textList();
    const QTextList* inner = document.find("Inner item").block().textList();
    ASSERT_TRUE(outer && inner);
    EXPECT_NE(outer, inner);
    // The nested list has to be a list of its own with a deeper indent. The item after it must
    // return to the outer list object and not start a third list.
    EXPECT_GT(inner->format().indent(), outer->format().indent());
    EXPECT_EQ(document.find("Second outer").block().textList(), outer);

    EXPECT_EQ(FormatOfWord(document, "Highlighted").background().color(), QColor(255, 255, 0));
    EXPECT_EQ(FormatOfWord(document, "blue words").foreground().color(), QColor(0, 0, 255));
    // RTF measures in twips, 1440 to the inch. At 15 twips a pixel, the scale the column width
    // further down also uses, an inch is 96 pixels; the tolerance allows for rounding.
    EXPECT_NEAR(document.find("Indented paragraph").block().blockFormat().leftMargin(), 96, 1);
    EXPECT_FALSE(document.find(QString::fromUtf8("日本語のテキスト")).isNull());
}

TEST(RtfWriter, WhatItWritesReadsBackWithEveryFormat)
{
    QTextDocument original;
    FillSampleDocument(original);
    const QByteArray rtf = TRtfWriter::Write(original);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Characters beyond ASCII have to be written as escapes. The cast is needed because a signed
    // char above 0x7F is negative and would pass as less than 0x80.
    for (const char ch : rtf)
        ASSERT_LT(uchar(ch), 0x80) << "RTF is 7-bit text";

    QTextDocument read;
    ASSERT_TRUE(ReadRtf(rtf, read));
    ExpectSampleContent(read);
    const QStringList pictures = TRichTextImages::ImageNames(read);
    ASSERT_EQ(pictures.size(), 1);
    // The picture has to come back with the same bytes, so neither writing nor reading may encode
    // it anew.
    EXPECT_EQ(TRichTextImages::ImageBytes(read, pictures[0]), SamplePng(12, 6, 0x2040FF));
    EXPECT_EQ(TRichTextPlainText::Of(read), TRichTextPlainText::Of(original));
}

TEST(RtfWriter, LinkTargetsStayWhole)
{
    QTextDocument original;
    QTextCharFormat link;
    link.setAnchor(true);
    // The quote, the braces and the backslash all have a meaning in RTF or in the field
    // instruction that carries the target. The quotes come back percent-encoded as %22, since a
    // bare one would end the quoted target early; the rest returns as it was.
    link.setAnchorHref("https://example.org/say\"hi\"}{\\");
    QTextCursor(&original).insertText("link", link);
    QTextDocument read;
    ASSERT_TRUE(ReadRtf(TRtfWriter::Write(original), read));
    EXPECT_EQ(FormatOfWord(read, "link").anchorHref(), "https://example.org/say%22hi%22}{\\");
    // If a part of the target ended the field too soon, its remainder would show up here as text.
    EXPECT_EQ(read.toPlainText(), "link");
}

TEST(RtfReader, ClipboardAndDamagedRtf)
{
    const QByteArray png = SamplePng(2, 2, 0xFF0000);
    // The 500 groups are properly closed, so the depth alone is the reason for refusing them.
    const QByteArray deep = "{\\rtf1 " + QByteArray(500, '{') + "x" + QByteArray(500, '}') + "}";
    const struct {
        const char* Name;
        QByteArray Rtf;
        bool Readable;
        const char* PlainText;
    } cases[] = {
        {"not RTF", "hello", false, ""},
        {"Chinese in code page 936", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}", true, "中文"},
        {"Cyrillic by font character set",
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", true,
            "Привет"},
        {"Unicode escape skips its fallback", "{\\rtf1 a\\u20013?b\\uc2\\u25991??c}", true, "a中b文c"},
        {"negative Unicode escape", "{\\rtf1 \\u-3913?}", true, "\xEF\x82\xB7"},
        {"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", true, "{x}\\"},
        {"hidden text left out", "{\\rtf1 shown{\\v hidden} too}", true, "shown too"},
        {"unknown starred group skipped", "{\\rtf1 {\\*\\unknownthing secret}text}", true, "text"},
        {"field shows its result", "{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}", true, "7"},
        {"line break and tab", "{\\rtf1 a\\line b\\tab c}", true, "a\r\nb\tc"},
        {"paragraph marks", "{\\rtf1 one\\par two\\par}", true, "one\r\ntwo"},
        {"old numbering text left out", "{\\rtf1 {\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}item}", true,
            "item"},
        {"header and footer left out", "{\\rtf1 {\\header head}{\\footer foot}body}", true, "body"},
        {"binary picture",
            "{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}x}", true, "x"},
        {"metafile picture left out", "{\\rtf1 {\\pict\\wmetafile8 0100090000}x}", true, "x"},
        {"groups nested too deep", deep, false, ""},
        {"unterminated", "{\\rtf1 partial {\\b bold", true, "partial bold"},
        {"closed early, then a stray closing brace",
            "{\\rtf1 Arial;}{\\f1\\fcharset128 MS Gothic;}}{\\colortbl;}\\f0 plain\\par}", true, "Arial;"},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        EXPECT_EQ(ReadRtf(c.Rtf, document), c.Readable) << c.Name;
        // For the unreadable rows the expected text is empty, so a refused input must not leave
        // part of its text behind.
        EXPECT_EQ(TRichTextPlainText::Of(document), QString::fromUtf8(c.PlainText)) << c.Name;
    }
}

TEST(RtfReader, EveryCutOfARealFileReadsWithoutHarm)
{
    // A file cut anywhere (a broken download, a partial clipboard) must read as far as it goes.
    const QByteArray rtf
        = morvallin::test::readFileBytes(morvallin::test::testDataPath("rtf/libreoffice-features.rtf"));
    // An empty file would let the loop below run zero times and pass without testing anything.
    ASSERT_FALSE(rtf.isEmpty());
    // The first cut keeps just the five characters of the opening "{\rtf". The step of 61 spreads
    // the cuts over the file without trying each length.
    for (qsizetype cut = 5; cut < rtf.size(); cut += 61) {
        QTextDocument document;
        QTextCursor cursor(&document);
        // The result is ignored on purpose, as a very short cut may be refused. What counts is
        // that the cursor still works and that new text lands at the end of the document.
        TRtfReader::Insert(rtf.left(cut), cursor);
        cursor.insertText("after");
        EXPECT_TRUE(document.toPlainText().endsWith("after")) << cut;
    }
}

TEST(RtfReader, InputsThatOnceBrokeTheReaderReadWithoutHarm)
{
    // Each once left the reader with a pointer into what the document had already deleted.
    const struct {
        const char* Name;
        QByteArray Rtf;
    } cases[] = {
        // A paragraph moved to another list and back: its first list was deleted with its last item.
        {"paragraph moved between lists and back", "{\\rtf1\\ls1 a\\cell\\ls2 b\\cell\\ls1 c\\par}"},
        // Two row ends with no cell between them ask for a row the table never got.
        {"row ended twice", QByteArray("{\\rtf\\intbl\0\\row\\row", 20)},
    };
    // The case with the NUL byte passes its length of 20 explicitly, because a QByteArray made
    // from the bare literal would stop at that byte and lose both row ends.
    for (const auto& c : cases) {
        QTextDocument document;
        QTextCursor cursor(&document);
        // Whether the input is accepted is left open here too. Typing through the same cursor
        // afterwards would touch a list or table that the reader had left in a bad state.
        TRtfReader::Insert(c.Rtf, cursor);
        cursor.insertText("after");
        EXPECT_TRUE(document.toPlainText().endsWith("after")) << c.Name;
    }
}

TEST(RtfReader, TablesListsAndPicturesAsWordWritesThem)
{
    const QByteArray hex = SamplePng(3, 2, 0x00FF00).toHex();
    // The cell properties stand before the \cellx that ends their cell, so \clmgf opens a merge at
    // the second cell and \clmrg joins the third to it. The joined cell still has its own empty
    // \cell. The list text starts with its length, 02, followed by 00 as the place for the number
    // of level 0 and then a dot, which makes "1." and "2.".
    const QByteArray rtf
        = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
          "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid7}}"
          "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
          "\\pard intro\\par"
          "\\trowd\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000"
          "\\pard\\intbl a\\cell merged\\cell\\cell\\row"
          "\\trowd\\cellx1000\\cellx2000\\cellx3000"
          "\\pard\\intbl c\\cell d\\cell {\\cf1 blue}\\cell\\row"
          "\\pard\\ls1 one\\par\\pard\\ls1 two\\par"
          "\\pard {\\*\\shppict{\\pict\\pngblip\\picwgoal600\\pichgoal300 "
        + hex + "}}{\\nonshppict{\\pict\\wmetafile8 00}}\\par}";
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(rtf, document));

    QTextTable* table = QTextCursor(document.find("merged")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    // The merged cells become one cell with a span of two columns, while the table keeps three
    // columns because of the second row.
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(1, 2).firstCursorPosition().block().text(), "blue");
    EXPECT_EQ(FormatOfWord(document, "blue").foreground().color(), QColor(0, 0, 255));
    // The first cell ends at 1000 twips, and 1000 / 15 gives a width of about 66.7 pixels.
    EXPECT_EQ(table->format().columnWidthConstraints().value(0).rawValue(), 1000 / 15.0);

    const QTextList* list = document.find("one").block().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
    // Each item starts with its own \pard, which resets the paragraph, and names \ls1 again. Both
    // must join one list, or the second would be numbered "1.".
    EXPECT_EQ(list->itemText(document.find("two").block()), "2.");
    // These paragraphs lack \intbl after \pard, and that is what ends the table.
    EXPECT_EQ(QTextCursor(document.find("one")).currentTable(), nullptr);

    const QStringList pictures = TRichTextImages::ImageNames(document);
    // The same picture is offered twice, as a PNG in \shppict and as a metafile in \nonshppict for
    // older readers. Just one of them may be inserted.
    ASSERT_EQ(pictures.size(), 1);
    // The bytes keep the picture's own 3 by 2 pixels; the goal size of 600 by 300 twips, or 40 by
    // 20 pixels, does not alter them.
    EXPECT_EQ(QImage::fromData(TRichTextImages::ImageBytes(document, pictures[0])).size(), QSize(3, 2));
    // The last paragraph holds the picture's placeholder and nothing else, so no hex digits leaked
    // into the text and the closing \par added no empty paragraph.
    EXPECT_EQ(document.lastBlock().text(), QString(QChar::ObjectReplacementCharacter));
}
