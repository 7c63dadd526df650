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

// Bytes 21 to 23 of every SQLite database, whatever its page size, are 64, 32 and 32. A head that
// has them is a SQLite header of its own (another program's file, say) and no encrypted block:
// marking it would damage that file.
bool IsIntactSQLiteHead(const QByteArray& head)
{
    constexpr int FractionsOffset = 5;
    return head.mid(FractionsOffset, 3) == QByteArray(KoDBFilePlainHeadStart + FractionsOffset, 3);
}

} // namespace

void TKoDBFileRepairer::Repair(QFile& stream)
{
    if (stream.size() < TKoDBFileEncryption::MinimumFileSize || !HasHeaderText(stream))
        return;
    const QByteArray head = PeekAt(stream, TKoDBFileEncryption::HeadOffset, TKoDBFileEncryption::HeadSize);
    if (head.size() != TKoDBFileEncryption::HeadSize || TKoDBFileEncryption::IsPlainHead(head)
        || IsIntactSQLiteHead(head))
        return;
    if (!TKoDBFileEncryption2::DecryptHead(stream, QString()))
        TKoDBFileEncryption2::WriteMarker(stream);
    FlushToDisk(stream);
}
