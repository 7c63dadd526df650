#include "KoDBFileRepairer.h"

#include "KoDBFileEncryption.h"
#include "KoDBFileEncryption2.h"
#include "KoDBFileFormat.h"
#include "KoDBFileStream.h"

namespace
{

constexpr qint64 HeaderTextOffset = 4;

bool HasHeaderText(QFile& stream)
{
    const qint64 length = sizeof KoDBFileMagic - HeaderTextOffset;
    return PeekAt(stream, HeaderTextOffset, length) == QByteArray(KoDBFileMagic + HeaderTextOffset, length);
}

// Bytes 21 to 23 of every SQLite database, whatever its page size, are 64, 32 and 32, and bytes 72
// to 91 are zero; no encrypted head keeps either. A head with one of them is a SQLite header (another
// program's file, or a damaged one) and no encrypted block: marking it would damage that file.
bool IsSQLiteHead(const QByteArray& head)
{
    constexpr int FractionsOffset = 5;
    constexpr int ZeroAreaOffset = 72 - TKoDBFileEncryption::HeadOffset;
    constexpr int ZeroAreaSize = 20;
    const QByteArray zeroArea = head.mid(ZeroAreaOffset, ZeroAreaSize);
    return head.mid(FractionsOffset, 3) == QByteArray(KoDBFilePlainHeadStart + FractionsOffset, 3)
        || zeroArea == QByteArray(ZeroAreaSize, '\0');
}

} // namespace

void TKoDBFileRepairer::Repair(QFile& stream)
{
    if (stream.size() < TKoDBFileEncryption::MinimumFileSize || !HasHeaderText(stream))
        return;
    const QByteArray head = PeekAt(stream, TKoDBFileEncryption::HeadOffset, TKoDBFileEncryption::HeadSize);
    if (head.size() != TKoDBFileEncryption::HeadSize || TKoDBFileEncryption::IsPlainHead(head)
        || IsSQLiteHead(head))
        return;
    if (!TKoDBFileEncryption2::DecryptHead(stream, QString()))
        TKoDBFileEncryption2::WriteMarker(stream);
    FlushToDisk(stream);
}
