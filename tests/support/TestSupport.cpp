/*
 * Gives tests controlled surroundings and undoes them afterwards. The scope objects change
 * something the whole process shares (environment, time zone, file size limit, message handler)
 * when made and put it back when destroyed, so scopes over the same thing must end in the reverse
 * order of their making. The free functions run work in a child process, prepare the environment
 * of a started program, guard the program's exit and read or write files.
 */
#include "TestSupport.h"

#include "ProcessThreads.h"
#include "WaitBounds.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvallin::test
{

TempDir::TempDir()
{
    if (!dir_.isValid())
        ADD_FAILURE() << "cannot create a temporary folder: " << dir_.errorString().toStdString();
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        ADD_FAILURE() << "cannot read the file size limit";
    previous_ = qint64(limit.rlim_cur);
    // Ignored before the limit drops: by default the signal ends the process, and only without
    // that does the write return an error.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit stays as it is, which lets the destructor raise the soft one again.
    limit.rlim_cur = rlim_t(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ADD_FAILURE() << "cannot limit the file size";
}

EnvironmentScope::EnvironmentScope(const Values& values)
{
    for (const auto& [name, value] : values) {
        // An unset variable is kept as nullopt, apart from one set to an empty value.
        previous_.emplace_back(
            name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
}

EnvironmentScope::~EnvironmentScope()
{
    // Backwards, so that a name given twice gets its oldest value: with A at 0, then set to 1 and
    // 2, the saved values go back as 1, then 0.
    for (auto variable = previous_.rbegin(); variable != previous_.rend(); ++variable) {
        if (variable->second)
            qputenv(variable->first, *variable->second);
        else
            qunsetenv(variable->first);
    }
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(previous_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Comes after the limit is back, so that no write in between meets the lowered limit with the
    // signal's old action.
    std::signal(SIGXFSZ, previousHandler_);
}

bool runKilledAtFileSize(qint64 bytes, const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start a child process";
        return false;
    }
    if (child == 0) {
        // An ignored signal stays ignored across fork, as under a FileSizeLimit, and would then
        // not kill the child.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit noCore {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit fileSize {};
        ::getrlimit(RLIMIT_FSIZE, &fileSize);
        fileSize.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        // The child is a copy of the test program, so an exception must not carry it back into the
        // tests; _exit ends it without running the exit handlers it shares with its parent.
        try {
            work();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Work that finishes or throws exits with 0 and gives false, as does a death by another
    // signal.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

QProcessEnvironment programEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // With these unset, the XDG defaults apply, which lie below HOME.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.remove(QString::fromLatin1(variable));
    const QString runtime = QDir(home).filePath(QStringLiteral(".runtime"));
    if (!QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        ADD_FAILURE() << "cannot create " << runtime.toStdString();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

namespace
{

void FailForThreadsStillRunning(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    // _Exit skips the destruction of static objects, which the threads named may still be using,
    // and its status fails the run.
    std::fprintf(stderr, "Threads still running at the exit: %s\n", list.c_str());
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void awaitOtherThreadsAtExit()
{
    TProcessThreads::AwaitOthersAtExit(kStepBound, &FailForThreadsStillRunning);
}

QString testDataPath(const QString& relative)
{
    return QDir(QStringLiteral(MORVALLIN_TEST_DATA_DIR)).filePath(relative);
}

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

TimeZoneScope::TimeZoneScope(const char* zone)
    : hadOld_(qEnvironmentVariableIsSet("TZ"))
    , old_(qgetenv("TZ"))
{
    qputenv("TZ", zone);
    // Makes the C library read the changed TZ.
    tzset();
}

TimeZoneScope::~TimeZoneScope()
{
    if (hadOld_)
        qputenv("TZ", old_);
    else
        qunsetenv("TZ");
    tzset();
}

namespace
{
// The static handler gets no object from Qt and finds its catcher here.
WarningCatcher* currentCatcher = nullptr;
}

WarningCatcher::WarningCatcher()
    : outer_(currentCatcher)
{
    // Set before the handler is installed, since the handler uses it unchecked; the destructor
    // goes the other way round.
    currentCatcher = this;
    previous_ = qInstallMessageHandler(&WarningCatcher::handle);
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(previous_);
    currentCatcher = outer_;
}

void WarningCatcher::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg) {
        currentCatcher->texts_.append(text);
        return;
    }
    if (currentCatcher->previous_)
        currentCatcher->previous_(type, context, text);
}

} // namespace morvallin::test
