#include "DatabaseFile.h"

#include "DatabaseError.h"
#include "PasswordVerifier.h"
#include "SqliteConnection.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// Flushes a file or folder to the disk; a failure is raised, since a rename of unflushed data could
// leave an empty file after a crash.
void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw EqrDBException(TDBErrorText::CannotWrite(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    ::close(fd);
}

// A new, empty file beside the target that takes the target's place with one atomic rename, or is
// removed (with a journal SQLite may have left) when the object goes before that.
class TFileBeside
{
public:
    explicit TFileBeside(const QString& target)
    {
        const QFileInfo info(target);
        QTemporaryFile file(
            info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open())
            throw EqrDBException(TDBErrorText::CannotCreateBeside(target, file.errorString()));
        path_ = file.fileName();
    }
    ~TFileBeside()
    {
        if (!path_.isEmpty()) {
            QFile::remove(path_);
            QFile::remove(path_ + QStringLiteral("-journal"));
        }
    }
    TFileBeside(const TFileBeside&) = delete;
    TFileBeside& operator=(const TFileBeside&) = delete;

    const QString& Path() const { return path_; }

    void ReplaceTarget(const QString& target)
    {
        syncPath(path_, O_RDONLY);
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target).constData()) != 0)
            throw EqrDBException(
                TDBErrorText::CannotReplace(target, QString::fromLocal8Bit(std::strerror(errno))));
        path_.clear();
        syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    }

private:
    QString path_;
};

} // namespace

void TDatabaseFile::Create(const QString& fileName, const QString& password, const TFinish& build)
{
    TFileBeside file(fileName);
    {
        TSqliteDatabase db(file.Path(), TSqliteDatabase::TOpenMode::Create);
        db.Exec(QStringLiteral("PRAGMA page_size = %1").arg(PageSize));
        db.Exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        TPasswordVerifier::Write(db, password);
    }
    if (build) {
        TSqliteConnection connection;
        connection.Open(file.Path(), password, true);
        build(connection);
        connection.Close();
    }
    file.ReplaceTarget(fileName);
}

void TDatabaseFile::Compact(
    const QString& fileName, const QString& password, const QString& newPassword, const TFinish& finish)
{
    // The original stays open, and locked, until its copy has taken its place.
    TSqliteConnection original;
    original.Open(fileName, password, true);
    TFileBeside copy(fileName);
    TSqliteStatement vacuum(original.Database().Handle(), QStringLiteral("VACUUM INTO ?"));
    vacuum.BindText(1, copy.Path());
    vacuum.Execute();
    if (newPassword != password || finish) {
        TSqliteConnection connection;
        connection.Open(copy.Path(), password, true);
        if (newPassword != password)
            connection.ChangePassword(newPassword);
        if (finish)
            finish(connection);
        connection.Close();
    }
    copy.ReplaceTarget(fileName);
}

void TDatabaseFile::ChangePassword(const QString& fileName, const QString& oldPassword,
    const QString& newPassword, const TFinish& alsoInTransaction)
{
    TSqliteConnection connection;
    connection.Open(fileName, oldPassword, true);
    connection.BeginTrans();
    try {
        connection.ChangePassword(newPassword);
        if (alsoInTransaction)
            alsoInTransaction(connection);
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
}
