/*
 * Turns the short counts and failure results of QIODevice into exceptions, so a normal return
 * means the whole request was carried out. The array overloads pass through the raw-pointer ones,
 * which hold the checks.
 */
#include "qrStreamIO.h"

#include <QBuffer>
#include <QFileDevice>

EReadError::EReadError()
    : EStreamError(QStringLiteral("Stream read error"))
{
}

EWriteError::EWriteError()
    : EStreamError(QStringLiteral("Stream write error"))
{
}

void ReadExact(QIODevice& device, char* data, qint64 count)
{
    // An error gives -1 and the end of the data a smaller count; both differ from count and raise.
    // A count of 0 never touches the device.
    if (count > 0 && device.read(data, count) != count)
        throw EReadError();
}

QByteArray ReadExact(QIODevice& device, qint64 count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    ReadExact(device, bytes.data(), count);
    return bytes;
}

void WriteExact(QIODevice& device, const char* data, qint64 count)
{
    if (count > 0 && device.write(data, count) != count)
        throw EWriteError();
}

void WriteExact(QIODevice& device, const QByteArray& bytes)
{
    WriteExact(device, bytes.constData(), bytes.size());
}

void SeekExact(QIODevice& device, qint64 position)
{
    if (!device.seek(position))
        throw EReadError();
}

void SetDeviceSize(QIODevice& device, qint64 size)
{
    if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        if (!file->resize(size))
            throw EWriteError();
        return;
    }
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        // QBuffer has no resize of its own, so its array is resized directly, with zero bytes
        // filling any growth.
        buffer->buffer().resize(size, '\0');
        return;
    }
    throw EWriteError();
}
