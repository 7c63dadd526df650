#pragma once

#include <QString>

#include <memory>

class QFile;

// Opens a file for reading only when it is a regular file. The open never waits (a pipe without a writer
// would hold it for ever) and the type is checked on the opened descriptor, so a pipe, a device or a
// folder put at the name, even between a look at the name and the open, is refused.
class TRegularFile
{
public:
    // The file, following links, opened for reading and closed with the QFile; nullptr when it is
    // missing, cannot be opened or is no regular file, with the cause in cause when given.
    static std::unique_ptr<QFile> OpenForReading(const QString& fileName, QString* cause = nullptr);
};
