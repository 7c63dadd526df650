#include "KoDBFileEncryption2.h"

#include "KoDBFileEncryption.h"
#include "KoDBFileFormat.h"
#include "KoDBFileStream.h"
#include "qrStreamIO.h"

namespace
{

constexpr qint64 MarkerOffset = 4;
// The marker up to, not including, the body key byte and the body mode.
constexpr char MarkerSignature[10] = {0x08, 0x12, 'M', 'o', 'r', 'P', 'I', 'M', 'F', 0x01};
constexpr qint64 BodyKeyOffset = MarkerOffset + sizeof MarkerSignature;
constexpr qint64 BodyModeOffset = BodyKeyOffset + 1;

// Bytes 4 to 15 of the SQLite header, which the marker takes the place of.
QByteArray HeaderText()
{
    return QByteArray(KoDBFileMagic + MarkerOffset, sizeof KoDBFileMagic - MarkerOffset);
}

bool IsLongEnough(QFile& stream) noexcept
{
    return stream.size() >= TKoDBFileEncryption::MinimumFileSize;
}

} // namespace

void TKoDBFileEncryption2::EncryptFile(const QString& fileName, const QString& password)
{
    const std::unique_ptr<QFile> stream = OpenDBFileStream(fileName);
    if (!IsPlainDBFile(*stream) || HasMarker(*stream))
        return;
    WriteMarker(*stream);
    TKoDBFileEncryption::EncryptHead(*stream, password);
    if (!FlushToDisk(*stream))
        throw EWriteError();
}

bool TKoDBFileEncryption2::IsPlainDBFile(QFile& stream) noexcept
{
    const QByteArray plainStart
        = HeaderText() + QByteArray(KoDBFilePlainHeadStart, sizeof KoDBFilePlainHeadStart);
    return IsLongEnough(stream) && PeekAt(stream, MarkerOffset, plainStart.size()) == plainStart;
}

bool TKoDBFileEncryption2::HasMarker(QFile& stream) noexcept
{
    return IsLongEnough(stream)
        && PeekAt(stream, MarkerOffset, sizeof MarkerSignature)
        == QByteArray(MarkerSignature, sizeof MarkerSignature);
}

void TKoDBFileEncryption2::WriteMarker(QFile& stream)
{
    const char unscrambledBody[2] = {0, TKoDBFileEncryption::BodyModePositional};
    WriteAt(stream, MarkerOffset,
        QByteArray(MarkerSignature, sizeof MarkerSignature)
            + QByteArray(unscrambledBody, sizeof unscrambledBody));
}

bool TKoDBFileEncryption2::CheckPassword(QFile& stream, const QString& password)
{
    const QByteArray head = ReadAt(stream, TKoDBFileEncryption::HeadOffset, TKoDBFileEncryption::HeadSize);
    if (TKoDBFileEncryption::IsPlainHead(head))
        return password.isEmpty();
    return TKoDBFileEncryption::IsPlainHead(TKoDBFileEncryption::DecryptedHead(head, password));
}

bool TKoDBFileEncryption2::Decrypt(QFile& stream, const QString& password)
{
    if (!HasMarker(stream))
        return false;
    const QByteArray bodyKeyAndMode = ReadAt(stream, BodyKeyOffset, 2);
    const auto bodyKey = static_cast<quint8>(bodyKeyAndMode[0]);
    const auto bodyMode = static_cast<quint8>(bodyKeyAndMode[1]);
    if (bodyKey != 0 && !TKoDBFileEncryption::IsKnownBodyMode(bodyMode))
        return false;
    if (!TKoDBFileEncryption::DecryptHead(stream, password))
        return false;
    // The plain head reaches the disk before the marker goes: an interruption in between leaves a
    // marked file with a plain head, which the empty password then finishes.
    if (!FlushToDisk(stream))
        return false;
    TKoDBFileEncryption::UnscrambleBody(stream, bodyKey, bodyMode, stream.size());
    RestoreHeader(stream);
    return FlushToDisk(stream);
}

void TKoDBFileEncryption2::RestoreHeader(QFile& stream)
{
    WriteAt(stream, MarkerOffset, HeaderText());
}
