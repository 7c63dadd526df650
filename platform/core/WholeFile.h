#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

class QByteArray;
class QSaveFile;

// Files replaced whole: written to a file beside the target and renamed over it, so that a write that
// fails (no space left, a size limit, no right to write) leaves the earlier file as it was.
class TWholeFile
{
public:
    // Replaces the file, made when missing, by the bytes; with permissions the new file has exactly those.
    // False on failure, with the cause in cause when given.
    static bool Save(const QString& fileName, const QByteArray& bytes, QString* cause = nullptr,
        std::optional<QFileDevice::Permissions> permissions = std::nullopt);

    // Renames the written file over its target once all its bytes reached the file. Qt 6.4's
    // QSaveFile::commit() flushes its buffer itself but ignores that flush's failure and renames a cut file
    // into place, and a text smaller than the buffer is written only there. False, the target left as it
    // was, when the flush or the commit fails; the cause is then the file's errorString().
    static bool Commit(QSaveFile& file);
};
