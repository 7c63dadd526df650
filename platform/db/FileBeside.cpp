#include "FileBeside.h"

#include "DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{

Q_LOGGING_CATEGORY(lcFileBeside, "morvallin.db.file")

const QString kJournalSuffix = QStringLiteral("-journal");

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Flushes a file or folder to the disk; the error number when that fails, else 0.
int syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// ".NAME.new-" in the target's folder: the start of every temporary file made for the target.
QString leftoverPrefix(const QFileInfo& target)
{
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".new-");
}

} // namespace

TFileBeside::TFileBeside(const QString& target)
{
    const QFileInfo info(target);
    QTemporaryFile file(
        info.absolutePath() + QLatin1Char('/') + leftoverPrefix(info) + QStringLiteral("XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        throw EqrDBException(TDBErrorText::CannotCreateBeside(target, file.errorString()));
    path_ = file.fileName();
}

TFileBeside::~TFileBeside()
{
    if (!path_.isEmpty()) {
        QFile::remove(path_);
        QFile::remove(path_ + kJournalSuffix);
    }
}

void TFileBeside::ReplaceTarget(const QString& target)
{
    // Unflushed data renamed into place could leave an empty file after a crash.
    if (const int error = syncPath(path_, O_RDONLY))
        throw EqrDBException(TDBErrorText::CannotWrite(path_, errnoText(error)));
    if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target).constData()) != 0)
        throw EqrDBException(TDBErrorText::CannotReplace(target, errnoText(errno)));
    path_.clear();
    const QString folder = QFileInfo(target).absolutePath();
    if (const int error = syncPath(folder, O_RDONLY | O_DIRECTORY))
        qCWarning(lcFileBeside, "%s", qUtf8Printable(TDBErrorText::CannotWrite(folder, errnoText(error))));
}

void TFileBeside::RemoveLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QString prefix = leftoverPrefix(info);
    QDir folder = info.absoluteDir();
    const QStringList leftovers = folder.entryList(
        {prefix + QStringLiteral("??????"), prefix + QStringLiteral("??????") + kJournalSuffix},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers)
        folder.remove(name);
}
