#include "RichTextImages.h"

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

#include <set>
#include <utility>
#include <vector>

namespace
{

const QString ImageScheme = QStringLiteral("richimage:");

bool Decodes(const QByteArray& encoded)
{
    QBuffer buffer;
    buffer.setData(encoded);
    QImageReader reader(&buffer);
    return reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
}

} // namespace

QString TRichTextImages::AddImage(QTextDocument& document, const QByteArray& encoded)
{
    if (encoded.isEmpty() || !Decodes(encoded))
        return {};
    const QString name = ImageScheme
        + QString::fromLatin1(QCryptographicHash::hash(encoded, QCryptographicHash::Sha1).toHex());
    document.addResource(QTextDocument::ImageResource, QUrl(name), encoded);
    return name;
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
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.userType() == QMetaType::QByteArray)
        return resource.toByteArray();
    const QImage image = resource.value<QImage>();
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
    for (auto it = foreign.rbegin(); it != foreign.rend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}
