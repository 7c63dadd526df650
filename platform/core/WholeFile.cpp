#include "WholeFile.h"

#include <QByteArray>
#include <QSaveFile>

bool TWholeFile::Save(const QString& fileName, const QByteArray& bytes, QString* cause,
    std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly) && (!permissions || file.setPermissions(*permissions));
    // A short write is no error to Qt; the next write fails with the cause.
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        written = count > 0;
        done += count;
    }
    if (written && Commit(file))
        return true;
    if (cause)
        *cause = file.errorString();
    return false;
}

bool TWholeFile::Commit(QSaveFile& file)
{
    // A flush that writes part of the buffer fails without a cause; the next one, which writes nothing,
    // names it.
    for (qint64 left = file.bytesToWrite(); !file.flush(); left = file.bytesToWrite()) {
        if (file.bytesToWrite() == left)
            return false;
    }
    return file.commit();
}
