#include "KoDBFileStream.h"

#include "qrStreamIO.h"

#include <QThread>

#include <unistd.h>

namespace
{

constexpr int OpenAttempts = 5;
constexpr int OpenRetryDelayMs = 500;

} // namespace

std::unique_ptr<QFile> OpenDBFileStream(const QString& fileName)
{
    auto file = std::make_unique<QFile>(fileName);
    for (int attempt = 1;; ++attempt) {
        // ExistingOnly: opening must never create a data file that is not there.
        if (file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            return file;
        if (attempt == OpenAttempts)
            throw EFileOpenError(
                QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file->errorString()));
        QThread::msleep(OpenRetryDelayMs);
    }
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
    QByteArray bytes = file.read(count);
    return bytes;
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
    return file.flush() && ::fsync(file.handle()) == 0;
}
