#pragma once

#include "Exception.h"

#include <QByteArray>

class QIODevice;

// The stream errors: a read or write that moved fewer bytes than asked for.
class EStreamError : public Exception
{
public:
    using Exception::Exception;
};

class EReadError : public EStreamError
{
public:
    EReadError();
};

class EWriteError : public EStreamError
{
public:
    EWriteError();
};

// Reads exactly count bytes at the device's position; raises EReadError on a short read.
void ReadExact(QIODevice& device, char* data, qint64 count);

// Reads exactly count bytes at the device's position into a new array; raises EReadError.
QByteArray ReadExact(QIODevice& device, qint64 count);

// Writes exactly count bytes at the device's position; raises EWriteError on a short write.
void WriteExact(QIODevice& device, const char* data, qint64 count);
void WriteExact(QIODevice& device, const QByteArray& bytes);

// Moves to an absolute position of a random-access device; raises EReadError when it cannot.
void SeekExact(QIODevice& device, qint64 position);

// Cuts or extends a file or memory device to size bytes; raises EWriteError for other devices
// and when the size cannot be set.
void SetDeviceSize(QIODevice& device, qint64 size);
