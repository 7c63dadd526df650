/*
 * Positioned reading, writing, cutting and flushing of a QFile; reads and writes seek first, so
 * callers need not care where the last call left the position.
 */
#include "KoDBFileStream.h"

#include "qrFileUtils.h"
#include "qrStreamIO.h"

#include <unistd.h>

std::unique_ptr<QFile> OpenDBFileStream(const QString& fileName)
{
    return TFileUtils::OpenFileStreamWithRetry(fileName, QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

QByteArray ReadAt(QFile& file, qint64 offset, qint64 count)
{
    SeekExact(file, offset);
    return ReadExact(file, count);
}

QByteArray PeekAt(QFile& file, qint64 offset, qint64 count) noexcept
{
    if (offset < 0 || count <= 0 || !file.seek(offset))
        return {};
    return file.read(count);
}

void WriteAt(QFile& file, qint64 offset, const QByteArray& bytes)
{
    if (!file.seek(offset))
        throw EWriteError();
    WriteExact(file, bytes);
    if (!file.flush())
        throw EWriteError();
}

void TruncateFile(QFile& file, qint64 size)
{
    if (!file.flush() || !file.resize(size))
        throw EWriteError();
}

bool FlushToDisk(QFile& file) noexcept
{
    // flush only hands Qt's buffer to the system; fsync then waits for the device, and is skipped
    // when the flush fails.
    return file.flush() && ::fsync(file.handle()) == 0;
}
