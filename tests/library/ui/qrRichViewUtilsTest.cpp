/*
 * Checks the helpers that carry rich text between stored field values, files and dataset columns.
 * Most tests run a table of cases through one helper, building stored values with StoredText or
 * StoredHtml and real files in a temporary folder. Text read back as plain text has its paragraphs
 * joined by CR LF and no blank lines around it. The import tests also follow the text into its
 * companion columns, a short brief and the full plain text. A last test covers the choice of
 * language for the editor's commands.
 */
#include "richtext/qrRichViewUtils.h"

#include "Exception.h"
#include "Field.h"
#include "RichEditTestSupport.h"
#include "RichTextStore.h"
#include "RtfReader.h"
#include "TestSupport.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using morvallin::test::NotesDataSet;
using morvallin::test::StoredText;

namespace
{

// Builds a stored value from HTML by way of a temporary document, for content that plain text
// can't express, such as the picture in the table below.
QByteArray StoredHtml(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return TRichTextStore::Save(document);
}

} // namespace

TEST(RichViewUtils, PlainTextAndFirstLineOfStoredRichText)
{
    // A value cut off after 10 bytes gives empty texts and no exception. Blank lines and blanks
    // before the first text and after the last are dropped, so "\n\n  first\nsecond" has "first"
    // as its first line, not an empty one. Values may also be RTF or plain UTF-8 instead of the
    // stored format.
    const struct {
        const char* Name;
        QByteArray Stored;
        const char* PlainText;
        const char* FirstLine;
    } cases[] = {
        {"empty value", QByteArray(), "", ""},
        {"damaged value", StoredText("x").left(10), "", ""},
        {"RTF of an import", QByteArray("{\\rtf1 \\par {\\b bold} first\\par second}"),
            "bold first\r\nsecond", "bold first"},
        {"plain text of an older row", QByteArray("\r\n  caf\xC3\xA9\r\nsecond\n"), "café\r\nsecond", "café"},
        {"two paragraphs", StoredText("first\nsecond"), "first\r\nsecond", "first"},
        {"first paragraph empty", StoredText("\n\n  first\nsecond"), "first\r\nsecond", "first"},
        {"trailing blanks", StoredText("only  \n\n"), "only", "only"},
        {"picture contributes nothing", StoredHtml("<p><img src=\"richimage:0\">text</p>"), "text", "text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TRichViewUtils::GetPlainTextFromStream(c.Stored), QString::fromUtf8(c.PlainText)) << c.Name;
        EXPECT_EQ(TRichViewUtils::GetFirstLineFromStream(c.Stored), QString::fromUtf8(c.FirstLine)) << c.Name;
    }
}

// The name decides between RTF and text, whatever its case; for text, the bytes then decide the
// encoding.
TEST(RichViewUtils, FilesAreReadByTheirKind)
{
    morvallin::test::TempDir dir;
    const QByteArray rtf = "{\\rtf1 {\\b bold} text}";
    // Byte arrays holding zero bytes are given with their size, as a plain literal would end at
    // the first zero. FF FE 41 26 is little-endian for U+2641. Without a mark, "h\0i\0" counts as
    // UTF-16 because it has a zero byte and an even size, while the three bytes "ab\0" stay as
    // they are.
    const struct {
        const char* Name;
        const char* FileName;
        QByteArray Bytes;
        QByteArray Text;
    } cases[] = {
        {"RTF by extension in capitals", "a.RTF", rtf, "bold text"},
        {"UTF-16 LE with mark and no other zero byte", "b.txt", QByteArray("\xFF\xFE\x41\x26", 4), "\u2641"},
        {"UTF-16 BE with mark", "c.txt", QByteArray("\xFE\xFF\x00\x41", 4), "A"},
        {"UTF-16 LE without mark", "d.txt", QByteArray("h\0i\0", 4), "hi"},
        {"UTF-8 with mark", "e.txt", QByteArray("\xEF\xBB\xBFZ\xC3\xBCrich"), "Zürich"},
        {"odd size with a zero byte is not UTF-16", "f.txt", QByteArray("ab\0", 3), QByteArray("ab\0", 3)},
        {"plain UTF-8", "g.doc", QByteArray("caf\xC3\xA9"), "café"},
        {"RTF content under another name is text", "h.txt", rtf, "{\\rtf1 {\\b bold} text}"},
    };
    for (const auto& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.FileName));
        morvallin::test::writeFileBytes(path, c.Bytes);
        QTextDocument document;
        // The old content shows that loading replaces the document and doesn't append to it.
        document.setPlainText("replaced");
        ASSERT_TRUE(TRichViewUtils::LoadFromFile(path, document)) << c.Name;
        EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.Text)) << c.Name;
    }
    QTextDocument document;
    EXPECT_FALSE(TRichViewUtils::LoadFromFile(dir.file("missing.txt"), document));
    // An RTF name with other content is refused instead of being read as text, and a missing file
    // likewise gives false without an exception.
    morvallin::test::writeFileBytes(dir.file("bad.rtf"), "not rtf at all");
    EXPECT_FALSE(TRichViewUtils::LoadFromFile(dir.file("bad.rtf"), document));
}

TEST(RichViewUtils, SaveToFileWritesRtfOnlyForRtfNames)
{
    morvallin::test::TempDir dir;
    QTextDocument document;
    document.setHtml("<p><b>bold</b> words</p><p>second</p>");
    const struct {
        const char* FileName;
        bool Rtf;
    } cases[] = {{"a.rtf", true}, {"b.RTF", true}, {"c.doc", false}, {"d.txt", false}, {"e", false}};
    // The written bytes are examined, not just the result: any name other than .rtf, even .doc or
    // one without extension, gets plain text with CR LF between paragraphs and none at the end.
    for (const auto& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.FileName));
        ASSERT_TRUE(TRichViewUtils::SaveToFile(document, path)) << c.FileName;
        const QByteArray written = morvallin::test::readFileBytes(path);
        EXPECT_EQ(TRtfReader::IsRtf(written), c.Rtf) << c.FileName;
        if (!c.Rtf) {
            EXPECT_EQ(written, "bold words\r\nsecond") << c.FileName;
        }
    }
    // A missing folder is not created; the call returns false.
    EXPECT_FALSE(TRichViewUtils::SaveToFile(document, dir.file("no/such/folder/x.txt")));
}

TEST(RichViewUtils, ImportAndSetTextFillTheCompanionColumns)
{
    morvallin::test::TempDir dir;
    const QString file = dir.file("note.txt");
    morvallin::test::writeFileBytes(file, "\n\nA first line that is longer than twenty\nsecond");
    // An empty column name means that this companion is not filled and keeps its empty value. The
    // brief is the first line cut to 20 characters: "A first line that is" is exactly 20 long.
    const struct {
        const char* Name;
        const char* Brief;
        const char* Plain;
        const char* ExpectedBrief;
        const char* ExpectedPlain;
    } cases[] = {
        {"both companions, the brief cut to its column's size", "C_ContentBrief", "C_ContentPlainText",
            "A first line that is", "A first line that is longer than twenty\r\nsecond"},
        {"brief only, from the editor", "C_ContentBrief", "", "A first line that is", ""},
        {"no companions", "", "", "", ""},
    };
    for (const auto& c : cases) {
        auto notes = NotesDataSet({StoredText("old")});
        ASSERT_TRUE(TRichViewUtils::ImportFileToField(file, *notes, "C_Content", c.Brief, c.Plain)) << c.Name;
        // The import puts the row into edit mode itself and leaves it there, so posting stays with
        // the caller.
        EXPECT_EQ(notes->State(), dsEdit) << c.Name;
        EXPECT_EQ(TRichViewUtils::GetPlainTextFromStream(notes->FieldByName("C_Content")->AsBytes()),
            "A first line that is longer than twenty\r\nsecond")
            << c.Name;
        EXPECT_EQ(notes->FieldByName("C_ContentBrief")->AsString(), QString::fromUtf8(c.ExpectedBrief))
            << c.Name;
        EXPECT_EQ(notes->FieldByName("C_ContentPlainText")->AsString(), QString::fromUtf8(c.ExpectedPlain))
            << c.Name;
    }

    auto notes = NotesDataSet();
    notes->Append();
    TRichViewUtils::SetTextToField(
        "imported\r\ntext", *notes, "C_Content", "C_ContentBrief", "C_ContentPlainText");
    // A row being inserted must stay in insert mode and not be switched to edit.
    EXPECT_EQ(notes->State(), dsInsert);
    EXPECT_EQ(notes->FieldByName("C_ContentPlainText")->AsString(), "imported\r\ntext");
    EXPECT_EQ(notes->FieldByName("C_ContentBrief")->AsString(), "imported");
    // The brief keeps whole visible characters: a letter whose accent would pass the column's size goes too.
    TRichViewUtils::SetTextToField(QStringLiteral("A first line that ie\u0301s long"), *notes, "C_Content",
        "C_ContentBrief", "C_ContentPlainText");
    // Up to the "i" there are 19 characters, the "e" is the 20th and its accent the 21st. A plain
    // cut at 20 would leave a bare "e", so the brief ends at 19.
    EXPECT_EQ(notes->FieldByName("C_ContentBrief")->AsString(), "A first line that i");
    // Only an empty name skips a column; a name the dataset doesn't have is an error.
    EXPECT_THROW(TRichViewUtils::SetTextToField("x", *notes, "C_Content", "C_NoSuchColumn", ""), Exception);
}

TEST(RichViewUtils, SaveFieldToFileWritesTheCurrentRow)
{
    morvallin::test::TempDir dir;
    auto notes = NotesDataSet({StoredText("first row"), StoredText("second row")});
    // Moving off the first row shows that the current row is written, not the first; the .txt name
    // makes it plain text.
    notes->Next();
    ASSERT_TRUE(TRichViewUtils::SaveFieldToFile(*notes, "C_Content", dir.file("row.txt")));
    EXPECT_EQ(morvallin::test::readFileBytes(dir.file("row.txt")), "second row");
}

TEST(RichViewUtils, TheCommandsSpeakSimplifiedChineseOnlyForItsSubLanguages)
{
    // One matching sub-language is enough, so {1, 4} gives Chinese through its 4 while {1, 3} and
    // an empty list fall back to English. The sub-languages 2 and 4 count only together with
    // language 4.
    const struct {
        int LangID;
        QList<int> SubLangIDs;
        const char* Language;
    } cases[] = {
        {4, {2}, TqrRichEditControlPanel::ChineseSimplified},
        {4, {1, 4}, TqrRichEditControlPanel::ChineseSimplified},
        {4, {1, 3}, TqrRichEditControlPanel::EnglishUS},
        {4, {}, TqrRichEditControlPanel::EnglishUS},
        {9, {2}, TqrRichEditControlPanel::EnglishUS},
        {7, {4}, TqrRichEditControlPanel::EnglishUS},
    };
    for (const auto& c : cases) {
        TqrRichEditControlPanel panel;
        // Starts from a value that no case expects, so the English rows pass only if the language
        // was really set.
        panel.SetLanguage("unset");
        TRichViewUtils::SetActionsLanguage(panel, c.LangID, c.SubLangIDs);
        EXPECT_EQ(panel.Language(), QLatin1String(c.Language)) << c.LangID << " " << c.SubLangIDs.size();
    }
}
