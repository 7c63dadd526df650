#include "FileBeside.h"

#include "DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>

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

const QString kLeftoverMark = QStringLiteral(".new-");
// The XXXXXX of a temporary file's name.
constexpr qsizetype kUniquePartSize = 6;

// ".NAME.new-" in the target's folder: the start of every temporary file made for the target.
QString leftoverPrefix(const QFileInfo& target)
{
    return QStringLiteral(".") + target.fileName() + kLeftoverMark;
}

// Whether the file name is a temporary file made for the target, one made for such a file in turn
// (a restored copy whose password changes gets one), or the journal of either: one "." before the
// target's name and one ".new-XXXXXX" after it for every level.
bool isLeftoverOf(const QString& name, const QString& targetName)
{
    QString rest = name.endsWith(kJournalSuffix) ? name.chopped(kJournalSuffix.size()) : name;
    const qsizetype levelSize = kLeftoverMark.size() + kUniquePartSize;
    for (int levels = 1; rest.size() > levelSize; ++levels) {
        if (!QStringView(rest).right(levelSize).startsWith(kLeftoverMark))
            return false;
        rest.chop(levelSize);
        if (rest == QString(levels, u'.') + targetName)
            return true;
    }
    return false;
}

// After a rename the file stands: a failed flush of its folder only risks the rename across a power cut.
void syncFolderOf(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (const int error = syncPath(folder, O_RDONLY | O_DIRECTORY))
        qCWarning(lcFileBeside, "%s", qUtf8Printable(TDBErrorText::CannotWrite(folder, errnoText(error))));
}

// A name of a temporary file for the target, free or not.
QString besideName(const QFileInfo& target)
{
    static const QLatin1String characters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString unique(kUniquePartSize, Qt::Uninitialized);
    for (QChar& character : unique)
        character = characters.at(QRandomGenerator::global()->bounded(int(characters.size())));
    return target.absolutePath() + QLatin1Char('/') + leftoverPrefix(target) + unique;
}

// The open file as /proc shows it: the one way to give an unnamed file a name.
QByteArray handlePath(int handle)
{
    return "/proc/self/fd/" + QByteArray::number(handle);
}

// A file without a name in the folder, open for writing, that can be given one; -1 when the file system
// makes none, or when /proc is missing (a container, a chroot) and the file could never take its place.
int openUnnamedFile(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (handle >= 0 && ::access(handlePath(handle).constData(), F_OK) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

// Makes a file under a free temporary name beside the target through make, which fails with EEXIST where
// the name is taken, and returns that name.
template <typename Make> QString makeBeside(const QString& target, const Make& make)
{
    const QFileInfo info(target);
    for (;;) {
        const QString name = besideName(info);
        if (make(QFile::encodeName(name)))
            return name;
        if (errno != EEXIST)
            throw EqrDBException(TDBErrorText::CannotCreateBeside(target, errnoText(errno)));
    }
}

// Links the open unnamed file under a free temporary name beside the target and returns that name.
QString linkBeside(int handle, const QString& target)
{
    const QByteArray handlePath = ::handlePath(handle);
    return makeBeside(target, [&](const QByteArray& name) {
        return ::linkat(AT_FDCWD, handlePath.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    });
}

} // namespace

TFileBeside::TFileBeside(const QString& target)
    // Opened here rather than by a QTemporaryFile, which makes an unnamed file and names it through /proc
    // whenever /proc was there at its first use.
    : path_(makeBeside(target, [](const QByteArray& name) {
        const int handle = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (handle < 0)
            return false;
        ::close(handle);
        return true;
    }))
{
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
    syncFolderOf(target);
}

void TFileBeside::RemoveLeftovers(const QString& target)
{
    const QFileInfo info(target);
    QDir folder = info.absoluteDir();
    const QStringList candidates
        = folder.entryList({QStringLiteral(".*") + kLeftoverMark + QStringLiteral("*")},
            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (isLeftoverOf(name, info.fileName()))
            folder.remove(name);
    }
}

TUnnamedFileBeside::TUnnamedFileBeside(const QString& target, TFileBesideKind kind)
{
    if (kind == TFileBesideKind::UnnamedWherePossible)
        handle_ = openUnnamedFile(QFileInfo(target).absolutePath());
    if (handle_ >= 0)
        return;
    named_ = std::make_unique<TFileBeside>(target);
    handle_ = ::open(QFile::encodeName(named_->Path()).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (handle_ < 0)
        throw EqrDBException(TDBErrorText::CannotCreateBeside(target, errnoText(errno)));
}

TUnnamedFileBeside::~TUnnamedFileBeside()
{
    if (handle_ >= 0)
        ::close(handle_);
}

void TUnnamedFileBeside::ReplaceTarget(const QString& target)
{
    if (named_) {
        named_->ReplaceTarget(target);
        return;
    }
    // Unflushed data renamed into place could leave an empty file after a crash.
    if (::fsync(handle_) != 0)
        throw EqrDBException(TDBErrorText::CannotWrite(target, errnoText(errno)));
    const QString temporary = linkBeside(handle_, target);
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        QFile::remove(temporary);
        throw EqrDBException(TDBErrorText::CannotReplace(target, errnoText(error)));
    }
    syncFolderOf(target);
}
