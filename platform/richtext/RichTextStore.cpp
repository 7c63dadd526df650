#include "RichTextStore.h"

#include "RichTextImages.h"
#include "RichTextPlainText.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <vector>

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

// Tables as the editor and the RTF reader make them. Deeper nesting, wider grids or more cells mark a
// damaged value: laying such markup out takes minutes, and a few hundred bytes can ask for it.
constexpr int MaxTableDepth = 8;
constexpr qint64 MaxTableColumns = 4096;
constexpr qint64 MaxTableCells = 4'000'000;

bool TablesAreBounded(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)(table|tr|td|th)\\b([^>]*)>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression span(
        QStringLiteral("\\bcolspan\\s*=\\s*[\"']?\\s*(\\d{1,9})"), QRegularExpression::CaseInsensitiveOption);
    struct TTable {
        qint64 Rows = 0;
        qint64 RowWidth = 0;
        qint64 Width = 0;
    };
    std::vector<TTable> open;
    qint64 cells = 0;
    auto endRow = [&open] {
        TTable& table = open.back();
        table.Width = std::max(table.Width, table.RowWidth);
        table.RowWidth = 0;
    };
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const bool closing = !match.capturedView(1).isEmpty();
        const QString name = match.captured(2).toLower();
        if (name == u"table") {
            if (!closing) {
                open.emplace_back();
                if (int(open.size()) > MaxTableDepth)
                    return false;
            } else if (!open.empty()) {
                endRow();
                cells += open.back().Rows * open.back().Width;
                open.pop_back();
            }
        } else if (!open.empty() && !closing) {
            if (name == u"tr") {
                endRow();
                ++open.back().Rows;
            } else {
                const QRegularExpressionMatch columns = span.match(match.capturedView(3));
                open.back().RowWidth += columns.hasMatch() ? std::max(columns.captured(1).toLongLong(), 1LL) : 1;
            }
            if (open.back().RowWidth > MaxTableColumns)
                return false;
        }
        if (cells > MaxTableCells)
            return false;
    }
    while (!open.empty()) {
        endRow();
        cells += open.back().Rows * open.back().Width;
        open.pop_back();
    }
    return cells <= MaxTableCells;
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
    const QString content = QString::fromUtf8(html);
    if (!TablesAreBounded(content))
        return false;
    // Setting the content drops resources added before it.
    document.setHtml(content);
    QStringList names;
    for (const auto& [name, bytes] : pictures) {
        TRichTextImages::AddStoredImage(document, name, bytes);
        names.append(name);
    }
    TRichTextImages::RemoveImagesOtherThan(document, names);
    TRichTextImages::FitToShownSizes(document);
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
