#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace morvallin::test
{

// A fresh folder for one test, removed with everything in it when the object goes.
class TempDir
{
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Full path of a file name inside the folder.
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// While alive, variables of the process's environment hold the values given (none: unset); then each is
// back as it was, so that later tests of the program do not write into folders gone with their test.
class EnvironmentScope
{
public:
    using Values = std::vector<std::pair<const char*, std::optional<QString>>>;

    explicit EnvironmentScope(const Values& values);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> previous_;
};

// While alive, no file of this process may grow beyond the given size: a write past it fails as on a
// full disk (with "File too large") instead of stopping the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    qint64 previous_ = -1;
    void (*previousHandler_)(int) = nullptr;
};

// Runs work in a child process that the system kills (SIGXFSZ) as soon as a file it writes grows past
// the given size, as a crash or a kill would stop it half-way; true when it was killed so.
bool runKilledAtFileSize(qint64 bytes, const std::function<void()>& work);

// The environment of the program started by a test as a user starts it: this process's, with HOME at the
// given folder, the XDG folders below it and a runtime folder of its own there, so that neither another
// instance of the program on the machine nor an earlier test's is found.
QProcessEnvironment programEnvironment(const QString& home);

// Makes the test program's exit wait until no thread but the exiting one runs, and fail naming those still
// running after a step's bound: a thread that runs into the exit races the destruction of the static objects
// and the sanitizers' leak check. Called first thing in main.
void awaitOtherThreadsAtExit();

// Full path of a fixture under tests/data.
QString testDataPath(const QString& relative);

// Whole contents of a file; an empty array when it cannot be read.
QByteArray readFileBytes(const QString& path);

// Writes bytes to a file, replacing it; fails the current test when it cannot.
void writeFileBytes(const QString& path, const QByteArray& bytes);

// Runs with TZ set to zone, as the process's time zone, and puts the old value back.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* zone);
    ~TimeZoneScope();
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool hadOld_;
    QByteArray old_;
};

// While alive, collects the warnings Qt and the program log (qWarning) instead of printing them; other
// messages go where they went before.
class WarningCatcher
{
public:
    WarningCatcher();
    ~WarningCatcher();
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    const QStringList& texts() const { return texts_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QStringList texts_;
    QtMessageHandler previous_ = nullptr;
    WarningCatcher* outer_ = nullptr;
};

} // namespace morvallin::test
