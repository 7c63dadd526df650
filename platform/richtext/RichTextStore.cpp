#include "RichTextStore.h"

#include "RichTextImages.h"
#include "RichTextPlainText.h"

#include <QDataStream>
#include <QIODevice>
#include <QTextDocument>
#include <QUrl>
#include <QtEndian>

#include <zlib.h>

namespace
{

const QByteArray Magic = QByteArrayLiteral("MRTX");
constexpr int HeaderSize = 6;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
// Pictures one document may hold; a larger count marks a damaged value.
constexpr quint32 MaxPictures = 100000;
// The most a value may inflate to; more marks a damaged value, which would otherwise take all memory.
constexpr quint32 MaxPayloadSize = 128 * 1024 * 1024;

// qCompress's form: the inflated size in four big-endian bytes, then a zlib stream. Inflated here into
// exactly that size, so that neither the size nor what the stream holds can make it grow past the limit;
// empty when the stream is damaged or is not the size it claims.
QByteArray Inflate(QByteArrayView compressed)
{
    if (compressed.size() < 4)
        return {};
    const quint32 size = qFromBigEndian<quint32>(compressed.data());
    if (size == 0 || size > MaxPayloadSize)
        return {};
    QByteArray inflated(qsizetype(size), Qt::Uninitialized);
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + 4));
    stream.avail_in = uInt(compressed.size() - 4);
    stream.next_out = reinterpret_cast<Bytef*>(inflated.data());
    stream.avail_out = size;
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return whole ? inflated : QByteArray();
}

} // namespace

QByteArray TRichTextStore::Save(const QTextDocument& document)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(StreamVersion);
        out << document.toHtml().toUtf8() << TRichTextPlainText::Of(document).toUtf8();
        const QStringList names = TRichTextImages::ImageNames(document);
        out << quint32(names.size());
        for (const QString& name : names)
            out << name << TRichTextImages::ImageBytes(document, name);
    }
    QByteArray stored = Magic;
    stored.append(char(CurrentVersion >> 8));
    stored.append(char(CurrentVersion & 0xFF));
    stored.append(qCompress(payload));
    return stored;
}

namespace
{

// The payload of a stored value after its header; empty when the header or the compression is not ours.
QByteArray Payload(const QByteArray& stored)
{
    if (!TRichTextStore::IsStoredRichText(stored))
        return {};
    const quint16 version = quint16((quint8(stored[4]) << 8) | quint8(stored[5]));
    if (version == 0 || version > TRichTextStore::CurrentVersion)
        return {};
    return Inflate(QByteArrayView(stored).sliced(HeaderSize));
}

} // namespace

bool TRichTextStore::Load(const QByteArray& stored, QTextDocument& document)
{
    document.clear();
    const QByteArray payload = Payload(stored);
    if (payload.isEmpty())
        return false;

    QDataStream in(payload);
    in.setVersion(StreamVersion);
    QByteArray html;
    QByteArray plainText;
    quint32 count = 0;
    in >> html >> plainText >> count;
    if (in.status() != QDataStream::Ok || count > MaxPictures)
        return false;
    QList<std::pair<QString, QByteArray>> pictures;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QByteArray bytes;
        in >> name >> bytes;
        if (in.status() != QDataStream::Ok || !TRichTextImages::IsImageName(name))
            return false;
        pictures.append({name, bytes});
    }
    // Setting the content drops resources added before it.
    document.setHtml(QString::fromUtf8(html));
    QStringList names;
    for (const auto& [name, bytes] : pictures) {
        document.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
        names.append(name);
    }
    TRichTextImages::RemoveImagesOtherThan(document, names);
    return true;
}

bool TRichTextStore::PlainText(const QByteArray& stored, QString& text)
{
    text.clear();
    const QByteArray payload = Payload(stored);
    if (payload.isEmpty())
        return false;
    QDataStream in(payload);
    in.setVersion(StreamVersion);
    QByteArray html;
    QByteArray plainText;
    in >> html >> plainText;
    if (in.status() != QDataStream::Ok)
        return false;
    text = QString::fromUtf8(plainText);
    return true;
}

bool TRichTextStore::IsStoredRichText(const QByteArray& bytes)
{
    return bytes.size() > HeaderSize && bytes.startsWith(Magic);
}
