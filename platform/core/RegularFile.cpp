/*
 * Opens the name first, checks the type of that descriptor and only then hands it to a QFile;
 * every refusal returns through one helper.
 */
#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::unique_ptr<QFile> Refuse(QString* cause, const QString& reason)
{
    if (cause)
        *cause = reason;
    return nullptr;
}

} // namespace

std::unique_ptr<QFile> TRegularFile::OpenForReading(const QString& fileName, QString* cause)
{
    // O_NOCTTY keeps a terminal found at the name from becoming the process's controlling one.
    const int handle
        = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return Refuse(cause, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {
    };
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return Refuse(cause, QStringLiteral("Not a regular file"));
    }
    // Reads of a regular file never wait: the flag has done its work at the open.
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(fileName);
    // The QFile closes the descriptor only once this open has succeeded; until then a failing path
    // must.
    if (!file->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return Refuse(cause, file->errorString());
    }
    return file;
}
