/*
 * Checks the stored form of a rich text document: a six-byte header followed by a qCompress block
 * that holds the HTML, the plain text and the pictures. Sound values must survive saving and
 * loading unchanged, and damaged ones must leave the target document empty. Several tests build
 * such values by hand, taking the header from a real save and writing the payload in the order the
 * loader reads it. The picture tests separate the decoded image a document shows from the inserted
 * bytes it keeps for saving, and the last test covers the plain text taken from a document.
 */
#include "RichTextStore.h"

#include "RichTextImages.h"
#include "RichTextPlainText.h"
#include "SampleDocument.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtEndian>

#include <zlib.h>

#include <gtest/gtest.h>

using morvallin::test::ExpectSampleContent;
using morvallin::test::FillSampleDocument;
using morvallin::test::NoisePng;
using morvallin::test::SamplePng;

TEST(RichTextStore, EveryFormatSurvivesAndTheSecondSaveGivesTheSameBytes)
{
    QTextDocument original;
    FillSampleDocument(original);
    QTextDocument loaded;
    // The first save is not compared byte for byte, as one pass through HTML may settle details of
    // the original. From the second save on, the bytes must stay the same.
    ASSERT_TRUE(TRichTextStore::Load(TRichTextStore::Save(original), loaded));
    const QByteArray second = TRichTextStore::Save(loaded);
    QTextDocument again;
    ASSERT_TRUE(TRichTextStore::Load(second, again));
    EXPECT_EQ(TRichTextStore::Save(again), second);
    EXPECT_EQ(TRichTextPlainText::Of(again), TRichTextPlainText::Of(loaded));
    QString stored;
    ASSERT_TRUE(TRichTextStore::PlainText(second, stored));
    EXPECT_EQ(stored, TRichTextPlainText::Of(loaded)) << "the plain text is saved with the content";

    ExpectSampleContent(loaded);
    const QStringList pictures = TRichTextImages::ImageNames(loaded);
    ASSERT_EQ(pictures.size(), 1);
    // The picture comes back as the very bytes that went in, not as a newly encoded image.
    EXPECT_EQ(TRichTextImages::ImageBytes(loaded, pictures[0]), SamplePng(12, 6, 0x2040FF));
}

TEST(RichTextStore, EqualPicturesAreStoredOnce)
{
    // Noise hardly compresses, so a second stored copy would add nearly the full size of the
    // picture. The tenth allowed below leaves room for the second image tag but not for a copy.
    const QByteArray png = NoisePng(64, 64);
    QTextDocument once;
    QTextCursor onceCursor(&once);
    ASSERT_TRUE(TRichTextImages::InsertImage(onceCursor, png));
    QTextDocument twice;
    QTextCursor twiceCursor(&twice);
    ASSERT_TRUE(TRichTextImages::InsertImage(twiceCursor, png));
    ASSERT_TRUE(TRichTextImages::InsertImage(twiceCursor, png));
    EXPECT_EQ(TRichTextImages::ImageNames(twice).size(), 1);
    EXPECT_LT(TRichTextStore::Save(twice).size(), TRichTextStore::Save(once).size() + png.size() / 10);
}

TEST(RichTextStore, BytesThatAreNotAPictureAreNotInserted)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // The bytes begin with a genuine GIF signature, so looking at the first bytes alone would not
    // be enough to refuse them.
    EXPECT_FALSE(TRichTextImages::InsertImage(cursor, QByteArray("GIF89a not really")));
    EXPECT_FALSE(TRichTextImages::InsertImage(cursor, QByteArray()));
    EXPECT_TRUE(document.isEmpty());
}

TEST(RichTextStore, DamagedValuesLoadNothing)
{
    QTextDocument sample;
    sample.setPlainText("some text");
    const QByteArray good = TRichTextStore::Save(sample);
    QByteArray futureVersion = good;
    // The last of the six header bytes holds the version. One above the current version must be
    // refused, because its payload could have another layout.
    futureVersion[5] = char(TRichTextStore::CurrentVersion + 1);
    QByteArray badPicture;
    {
        // A picture entry whose name is not one of ours would let stored content name outside files.
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        // The stream version is fixed because the byte layout of QDataStream depends on it.
        // Without this line the payload would follow the default of the Qt in use.
        out.setVersion(QDataStream::Qt_6_0);
        // The payload order is the HTML, the plain text, the number of pictures, and then a name
        // and the bytes for each picture.
        out << QByteArray("<img src=\"file:///etc/passwd\">") << QByteArray() << quint32(1)
            << QString("file:///etc/passwd") << QByteArray("x");
        badPicture = good.left(6) + qCompress(payload);
    }
    // The inflated size as qCompress writes it, ahead of the zlib stream.
    auto withClaimedSize = [&good](quint32 size) {
        // The four size bytes sit at offsets 6 to 9, big-endian, and the zlib stream starts at 10.
        // A claim of 10 is written as 00 00 00 0A and is too small for the real content, while
        // 0xFFFFFFFF claims almost 4 GiB.
        QByteArray claimed(4, '\0');
        qToBigEndian(size, claimed.data());
        return good.left(6) + claimed + good.mid(10);
    };
    const struct {
        const char* Name;
        QByteArray Stored;
    } cases[] = {
        {"empty", QByteArray()},
        {"claims to inflate past the limit", withClaimedSize(0xFFFFFFFF)},
        {"inflates past what it claims", withClaimedSize(10)},
        {"plain text", QByteArray("just some text")},
        {"RTF", QByteArray("{\\rtf1 hello}")},
        {"header only", good.left(6)},
        {"truncated", good.left(good.size() / 2)},
        {"newer version", futureVersion},
        {"picture not ours", badPicture},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        // The document starts with content, so the check for an empty one proves that a failed
        // load also clears what was there.
        document.setPlainText("previous content");
        EXPECT_FALSE(TRichTextStore::Load(c.Stored, document)) << c.Name;
        EXPECT_TRUE(document.isEmpty()) << c.Name;
        QString text = "previous";
        // This one case is left out because its plain text field is well formed; what is wrong
        // with it is the name of a picture.
        if (QString(c.Name) != "picture not ours") {
            EXPECT_FALSE(TRichTextStore::PlainText(c.Stored, text)) << c.Name;
            EXPECT_EQ(text, "") << c.Name;
        }
    }
}

TEST(RichTextStore, PicturesNamedByAPathAreNeverRead)
{
    morvallin::test::TempDir dir;
    const QString picture = dir.file(QStringLiteral("outside.png"));
    // The file really exists, so a picture missing from the result means that the path was refused
    // and not that nothing was found there.
    morvallin::test::writeFileBytes(picture, SamplePng(4, 4, 0x00FF00));
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        // Both places marked %1 take the same path, once bare and once as a file URL. The count of
        // zero says that the value brings no pictures of its own.
        out << QStringLiteral("before<img src=\"%1\"><img src=\"file://%1\">after").arg(picture).toUtf8()
            << QByteArray("beforeafter") << quint32(0);
    }
    QTextDocument sample;
    const QByteArray stored = TRichTextStore::Save(sample).left(6) + qCompress(payload);

    QTextDocument document;
    ASSERT_TRUE(TRichTextStore::Load(stored, document));
    // An image left in the text would appear as an object replacement character between the two
    // words.
    EXPECT_EQ(document.toPlainText(), "beforeafter");
    EXPECT_FALSE(document.toHtml().contains("outside.png"));
}

namespace
{

// A PNG whose header claims the given size; only its header can be read.
QByteArray PngClaimingSize(quint32 width, quint32 height)
{
    QByteArray png = SamplePng(1, 1, 0);
    // The header chunk: length at 8, type at 12, width at 16, height at 20, its CRC at 29.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The checksum covers the chunk type and its data, 4 + 13 = 17 bytes from offset 12 to 28,
    // which is why it is stored at 29. It has to be computed after both sizes are written, or a
    // reader would reject the header as damaged.
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17));
    qToBigEndian(crc, png.data() + 29);
    return png;
}

// Returns what the document holds for display under this name. The tests read it as a QImage,
// which is null when the picture was not decoded.
QVariant ShownResource(const QTextDocument& document, const QString& name)
{
    return document.resource(QTextDocument::ImageResource, QUrl(name));
}

// A stored value whose content is the given markup, as a damaged or hostile file may hold it.
QByteArray StoredMarkup(const QString& html)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        // The plain text "x" need not agree with the markup, so a test sees just how the markup is
        // treated.
        out << html.toUtf8() << QByteArray("x") << quint32(0);
    }
    QTextDocument sample;
    return TRichTextStore::Save(sample).left(6) + qCompress(payload);
}

} // namespace

TEST(RichTextStore, TablesNoEditorMakesMarkTheValueDamaged)
{
    // The tags are never closed, so each table lies inside the cell of the one before. The depth
    // of 8 is left open as well and still loads, so it is the depth that counts.
    const auto nested = [](int depth) {
        QString html;
        for (int i = 0; i < depth; ++i)
            html += QStringLiteral("<table><tr><td>x");
        return html;
    };
    // Count and span together set the size of the grid. A row of 4096 columns passes alone, but
    // 1000 of them make over four million cells and are refused, while 5000 rows of 3 come to
    // 15,000 and pass. A limit on the width alone would let the big grid through.
    const auto rows = [](int count, int span) {
        QString html = QStringLiteral("<table>");
        for (int i = 0; i < count; ++i)
            html += QStringLiteral("<tr><td colspan=\"%1\">x</td></tr>").arg(span);
        return html + QStringLiteral("</table>");
    };
    const struct {
        const char* Name;
        QString Html;
        bool Loads;
    } cases[] = {
        {"tables nested as deep as the editor goes", nested(8), true},
        {"nested deeper, left open", nested(40), false},
        {"a wide row", rows(1, 4096), true},
        {"a row wider than any grid", rows(1, 20000), false},
        {"a span of many digits", rows(1, 999999999), false},
        {"many wide rows", rows(1000, 4096), false},
        {"a long table", rows(5000, 3), true},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        EXPECT_EQ(TRichTextStore::Load(StoredMarkup(c.Html), document), c.Loads) << c.Name;
        if (!c.Loads) {
            EXPECT_TRUE(document.isEmpty()) << c.Name;
        }
    }
}

TEST(RichTextImages, PicturesAreDecodedOnceAtTheirShownSize)
{
    const QByteArray png = SamplePng(400, 200, 0x336699);
    QTextDocument document;
    QTextCursor cursor(&document);
    // Shown at 50 by 25, the picture is decoded at 100 by 50 instead of its full 400 by 200.
    ASSERT_TRUE(TRichTextImages::InsertImage(cursor, png, QSizeF(50, 25)));
    const QString name = TRichTextImages::ImageNames(document).value(0);
    // Kept decoded, at twice the shown size for dense screens; the bytes stay as inserted.
    EXPECT_EQ(ShownResource(document, name).userType(), QMetaType::QImage);
    EXPECT_EQ(ShownResource(document, name).value<QImage>().size(), QSize(100, 50));
    EXPECT_EQ(TRichTextImages::ImageBytes(document, name), png);

    QTextDocument loaded;
    ASSERT_TRUE(TRichTextStore::Load(TRichTextStore::Save(document), loaded));
    // The shown size travels in the stored markup, so loading arrives at the same decoded size,
    // under the same picture name.
    EXPECT_EQ(ShownResource(loaded, name).value<QImage>().size(), QSize(100, 50));
    // Shown larger than the picture itself: never decoded past its own size.
    QTextCursor again(&loaded);
    again.movePosition(QTextCursor::End);
    // Equal bytes share one name, so this insertion has to replace the smaller decoded image.
    // Twice the shown size would be 2000 by 1000, and the picture's own 400 by 200 caps it.
    ASSERT_TRUE(TRichTextImages::InsertImage(again, png, QSizeF(1000, 500)));
    EXPECT_EQ(ShownResource(loaded, name).value<QImage>().size(), QSize(400, 200));
}

TEST(RichTextImages, ThePicturesOfOneDocumentShareOneBudgetOfDecodedPixels)
{
    // Each within the budget on its own; together, the fifth goes past it, however small it is shown.
    const int side = 3000;
    // Each picture has 9 million pixels, so four make 36 million and five make 45 million. The two
    // asserts require the budget to lie between these; if the limit is changed, they fail here
    // instead of letting the test lose its meaning.
    ASSERT_LE(4LL * side * side, TRichTextImages::MaxDocumentPixels);
    ASSERT_GT(5LL * side * side, TRichTextImages::MaxDocumentPixels);
    QTextDocument document;
    QTextCursor cursor(&document);
    QList<QByteArray> pictures;
    for (unsigned colour = 1; colour <= 5; ++colour) {
        // Each picture gets its own colour, because equal pictures would be stored once and count
        // once.
        pictures.append(SamplePng(side, side, colour * 0x202020));
        // Inserting the fifth picture succeeds too. Going past the budget costs it the decoded
        // image but not its place in the document.
        ASSERT_TRUE(TRichTextImages::InsertImage(cursor, pictures.last(), QSizeF(30, 30)));
    }
    QTextDocument loaded;
    ASSERT_TRUE(TRichTextStore::Load(TRichTextStore::Save(document), loaded));
    for (const QTextDocument* shown : {&document, &loaded}) {
        int decoded = 0;
        for (const QByteArray& picture : pictures) {
            // The document holds these bytes already, so adding them again serves to learn their
            // name, which is valid in the loaded copy too.
            const QString name = TRichTextImages::AddImage(document, picture);
            const QImage image = ShownResource(*shown, name).value<QImage>();
            decoded += image.isNull() ? 0 : 1;
            EXPECT_TRUE(image.isNull() || image.size() == QSize(60, 60)) << name.toStdString();
            EXPECT_EQ(TRichTextImages::ImageBytes(*shown, name), picture) << "kept for saving";
        }
        // Which picture goes without an image is left open; the test fixes the number of decoded
        // ones, for the document edited and the one loaded.
        EXPECT_EQ(decoded, 4);
    }
}

TEST(RichTextImages, PicturesPastThePixelLimitAreNotDecodedButKept)
{
    const QByteArray huge = PngClaimingSize(20000, 20000);
    QTextDocument document;
    QTextCursor cursor(&document);
    // The header claims 400 million pixels. A new insertion is refused, in contrast to a stored
    // picture, which is kept below.
    EXPECT_FALSE(TRichTextImages::InsertImage(cursor, huge));
    QBuffer header;
    header.setData(huge);
    // This rules out that the picture was refused because of a broken header.
    EXPECT_EQ(QImageReader(&header).size(), QSize(20000, 20000)) << "the header is well formed";

    // A stored one is not shown, but saving the text again keeps it.
    const QString name = QStringLiteral("richimage:0123456789abcdef");
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << QStringLiteral("a<img src=\"%1\" width=\"20\" height=\"20\">b").arg(name).toUtf8()
            << QByteArray("ab") << quint32(1) << name << huge;
    }
    QTextDocument sample;
    const QByteArray stored = TRichTextStore::Save(sample).left(6) + qCompress(payload);

    QTextDocument loaded;
    ASSERT_TRUE(TRichTextStore::Load(stored, loaded));
    // Nothing is decoded for display, yet the bytes are there and must also come through a further
    // save and load.
    EXPECT_TRUE(ShownResource(loaded, name).value<QImage>().isNull());
    EXPECT_EQ(TRichTextImages::ImageBytes(loaded, name), huge);
    QTextDocument again;
    ASSERT_TRUE(TRichTextStore::Load(TRichTextStore::Save(loaded), again));
    EXPECT_EQ(TRichTextImages::ImageBytes(again, name), huge);
}

TEST(RichTextPlainText, FollowsTheTextRules)
{
    // In a QTextDocument a line break is a separator character inside the block and a picture is a
    // replacement character, so the first must become CR LF and the second must vanish. A
    // horizontal line is an empty block of its own, which explains the blank line between "a" and
    // "b". Blanks and breaks are trimmed at both ends of the text but kept inside it.
    const struct {
        const char* Name;
        const char* Html;
        const char* Expected;
    } cases[] = {
        {"paragraphs joined by CR LF", "<p>one</p><p>two</p>", "one\r\ntwo"},
        {"line break inside a paragraph", "<p>one<br>two</p>", "one\r\ntwo"},
        {"leading and trailing blanks and breaks trimmed", "<p>  </p><p></p><p>\tone  </p><p></p>", "one"},
        {"inner blank lines kept", "<p>one</p><p style=\"-qt-paragraph-type:empty\"><br></p><p>two</p>",
            "one\r\n\r\ntwo"},
        {"picture contributes nothing", "<p>a<img src=\"richimage:x\">b</p>", "ab"},
        {"table cells row by row",
            "<table><tr><td>A1</td><td>B1</td></tr><tr><td>A2</td><td>B2</td></tr></table>",
            "A1\r\nB1\r\nA2\r\nB2"},
        {"list items without markers", "<ul><li>x</li><li>y</li></ul>", "x\r\ny"},
        {"horizontal line contributes nothing", "<p>a</p><hr><p>b</p>", "a\r\n\r\nb"},
        {"empty document", "", ""},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        document.setHtml(QString::fromUtf8(c.Html));
        EXPECT_EQ(TRichTextPlainText::Of(document), QString::fromUtf8(c.Expected)) << c.Name;
    }
}
