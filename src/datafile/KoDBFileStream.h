#pragma once

#include <QByteArray>
#include <QFile>

#include <memory>

// Opens a closed data file for reading and writing (never creating it), five attempts 500 ms
// apart; raises the file-open error after the last.
std::unique_ptr<QFile> OpenDBFileStream(const QString& fileName);

// count bytes at offset; raises EReadError when fewer can be read.
QByteArray ReadAt(QFile& file, qint64 offset, qint64 count);

// Up to count bytes at offset, fewer (or none) where the file ends or cannot be read; never raises.
QByteArray PeekAt(QFile& file, qint64 offset, qint64 count) noexcept;

// Writes bytes at offset and hands them to the system; raises EWriteError on a short write.
void WriteAt(QFile& file, qint64 offset, const QByteArray& bytes);

// Cuts the file to size bytes; raises EWriteError when it cannot.
void TruncateFile(QFile& file, qint64 size);

// Waits until what was written has reached the disk; false when the system reports a failure.
bool FlushToDisk(QFile& file) noexcept;
