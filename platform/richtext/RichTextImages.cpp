/*
 * Keeps pictures as pairs of document resources and decodes one from the other. Adding a picture
 * stores only its encoded bytes; FitToShownSizes then walks the text, works out the size each
 * picture needs and puts the decoded image under the picture's name. It therefore has to run after
 * the content and the bytes are in place.
 */
#include "RichTextImages.h"

#include "Exception.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{

const QString ImageScheme = QStringLiteral("richimage:");
// The encoded bytes sit beside the shown image under a name no text refers to.
const QString BytesScheme = QStringLiteral("richimage-bytes:");
// Pictures are decoded at twice their shown size, so that they stay sharp on high-density screens.
constexpr int ShownPixelRatio = 2;

QUrl BytesUrl(const QString& name)
{
    // richimage:ab12 becomes richimage-bytes:ab12; the prefix is cut off by length alone, so the
    // name must start with it.
    return QUrl(BytesScheme + name.mid(ImageScheme.size()));
}

qint64 PixelsOf(QSize size)
{
    // Widened before multiplying: 60000 by 60000 is 3.6 billion, past what an int holds.
    return qint64(size.width()) * size.height();
}

// The picture's own size; invalid when the bytes are no picture or hold more pixels than a document may.
QSize NaturalSize(const QByteArray& encoded)
{
    QBuffer buffer;
    buffer.setData(encoded);
    QImageReader reader(&buffer);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    // The reader reports the size without decoding the pixels, so an oversized picture is refused
    // before memory is spent on it. A format that cannot report its size counts as no picture.
    if (!size.isValid() || size.isEmpty() || PixelsOf(size) > TRichTextImages::MaxDocumentPixels)
        return {};
    return size;
}

// Decoded at the target size (no larger than the picture's own); null when the bytes cannot be shown.
QImage Decode(const QByteArray& encoded, QSize natural, QSize target)
{
    QBuffer buffer;
    buffer.setData(encoded);
    QImageReader reader(&buffer);
    if (target != natural)
        reader.setScaledSize(target);
    return reader.read();
}

} // namespace

QString TRichTextImages::AddImage(QTextDocument& document, const QByteArray& encoded)
{
    if (!NaturalSize(encoded).isValid())
        return {};
    const QString name = ImageScheme
        + QString::fromLatin1(QCryptographicHash::hash(encoded, QCryptographicHash::Sha1).toHex());
    document.addResource(QTextDocument::ImageResource, BytesUrl(name), encoded);
    return name;
}

void TRichTextImages::AddStoredImage(QTextDocument& document, const QString& name, const QByteArray& encoded)
{
    // BytesUrl relies on the prefix; TRichTextStore::Load checks each name before calling.
    QR_ASSERT(IsImageName(name));
    document.addResource(QTextDocument::ImageResource, BytesUrl(name), encoded);
}

void TRichTextImages::FitToShownSizes(QTextDocument& document)
{
    // The largest size each picture is shown at (invalid for its own size), in the order the text first
    // shows them.
    std::vector<std::pair<QString, QSize>> shown;
    // Finds a picture's entry in shown when it repeats; the vector keeps the text order, which
    // decides who gets pixels first.
    std::map<QString, size_t> indexOf;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat() || !IsImageName(format.toImageFormat().name()))
                continue;
            const QTextImageFormat image = format.toImageFormat();
            // 100 by 50 in the text asks for 200 by 100 pixels. A format giving only one side
            // counts as the picture's own size.
            const QSize size = image.width() > 0 && image.height() > 0
                ? QSizeF(image.width(), image.height()).toSize() * ShownPixelRatio
                : QSize();
            const auto [known, added] = indexOf.try_emplace(image.name(), shown.size());
            if (added) {
                shown.emplace_back(image.name(), size);
                continue;
            }
            // Sides grow separately: 200 by 100 and 160 by 120 give 200 by 120. Once one use asks
            // for the own size, the entry stays invalid and later sizes do not narrow it.
            QSize& largest = shown[known->second].second;
            if (largest.isValid())
                largest = size.isValid() ? largest.expandedTo(size) : QSize();
        }
    }
    qint64 decodedPixels = 0;
    for (const auto& [name, size] : shown) {
        const QByteArray bytes = ImageBytes(document, name);
        const QSize natural = NaturalSize(bytes);
        const QImage kept = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
        // With 40,000,000 pixels allowed, a first picture of 6000 by 4000 takes 24,000,000. A
        // second one like it is skipped, but a later one of 3000 by 2000 still fits, as skipped
        // pictures add nothing.
        if (!natural.isValid() || decodedPixels + PixelsOf(natural) > MaxDocumentPixels) {
            // Past the document's pixels: shown as an empty box, and a picture kept before is let go (its
            // bytes stay for saving).
            if (!kept.isNull()) {
                // ImageBytes may have just made these bytes from the kept image, so they are
                // stored before that image is replaced by a null one.
                document.addResource(QTextDocument::ImageResource, BytesUrl(name), bytes);
                document.addResource(QTextDocument::ImageResource, QUrl(name), QImage());
            }
            continue;
        }
        decodedPixels += PixelsOf(natural);
        const QSize target = size.isValid() ? size.boundedTo(natural) : natural;
        // A null image measures 0 by 0, so a picture not decoded yet differs from its target here.
        // A failed decode stores a null image and is tried again on the next call.
        if (kept.size() != target)
            document.addResource(QTextDocument::ImageResource, QUrl(name), Decode(bytes, natural, target));
    }
}

bool TRichTextImages::InsertImage(QTextCursor& cursor, const QByteArray& encoded, QSizeF size)
{
    QTextDocument* document = cursor.document();
    const QString name = document ? AddImage(*document, encoded) : QString();
    if (name.isEmpty())
        return false;
    QTextImageFormat format;
    format.setName(name);
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    if (!size.isEmpty()) {
        format.setWidth(size.width());
        format.setHeight(size.height());
    }
    cursor.insertImage(format);
    // The whole document is fitted again, as a new picture can change which ones fall within the
    // pixel limit.
    FitToShownSizes(*document);
    return true;
}

QStringList TRichTextImages::ImageNames(const QTextDocument& document)
{
    std::set<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && IsImageName(format.toImageFormat().name()))
                names.insert(format.toImageFormat().name());
        }
    }
    return QStringList(names.begin(), names.end());
}

QByteArray TRichTextImages::ImageBytes(const QTextDocument& document, const QString& name)
{
    const QVariant bytes = document.resource(QTextDocument::ImageResource, BytesUrl(name));
    if (bytes.userType() == QMetaType::QByteArray && !bytes.toByteArray().isEmpty())
        return bytes.toByteArray();
    // A picture Qt added itself is held decoded only.
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

bool TRichTextImages::IsImageName(const QString& name)
{
    // Only the prefix is tested, so a stored name passes whatever follows it.
    return name.startsWith(ImageScheme);
}

void TRichTextImages::RemoveImagesOtherThan(QTextDocument& document, const QStringList& names)
{
    std::vector<std::pair<int, int>> foreign;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() && !names.contains(format.toImageFormat().name()))
                foreign.emplace_back(fragment.position(), fragment.length());
        }
    }
    QTextCursor cursor(&document);
    // Removed from the back, so the positions collected earlier stay valid: with pictures at 3 and
    // 10, taking out 3 first would move the other to 9.
    for (auto it = foreign.rbegin(); it != foreign.rend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}
