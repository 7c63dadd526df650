#include "ProgramOnDisplay.h"

#include "SqliteDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace morvallin::test
{

bool Eventually(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(milliseconds))
            return false;
        QThread::msleep(50);
    }
    return true;
}

ProgramOnDisplay::ProgramOnDisplay()
    : dataFile_(home_.file(QStringLiteral("Demo.mor")))
{
    program_.setProcessChannelMode(QProcess::MergedChannels);
    EXPECT_TRUE(QFile::copy(QStringLiteral(MORVALLIN_DEMO_FILE), dataFile_));
    QFile::setPermissions(dataFile_, QFile::ReadOwner | QFile::WriteOwner);
}

ProgramOnDisplay::~ProgramOnDisplay()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
    StopServer();
}

bool ProgramOnDisplay::Start()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    EXPECT_FALSE(xvfb.isEmpty()) << "Xvfb is one of the project's packages";
    int display = 150;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    display_ = QStringLiteral(":%1").arg(display);
    server_.start(xvfb, {display_, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!Eventually(
            [&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 20000))
        return false;

    program_.setProcessEnvironment(Environment());
    program_.start(QStringLiteral(MORVALLIN_PROGRAM), {dataFile_});
    // The windows come up after the file is open, the tip last.
    const QString tip = QStringLiteral("Tip of the Day");
    if (!Eventually([&] { return CloseMark() != QLatin1String("-1"); }, 60000)
        || !Eventually([&] { return VisibleWindows(tip) == 1; }, 60000))
        return false;
    return PressKeys(tip, {QStringLiteral("Escape")}, VisibleWindows() - 1);
}

QProcessEnvironment ProgramOnDisplay::Environment() const
{
    QProcessEnvironment environment = programEnvironment(home_.path());
    for (const char* name : {"WAYLAND_DISPLAY", "SESSION_MANAGER"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QString ProgramOnDisplay::Output()
{
    return QString::fromLocal8Bit(program_.readAll());
}

void ProgramOnDisplay::StopServer()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.kill();
    server_.waitForFinished();
}

QString ProgramOnDisplay::RunXdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(Environment());
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(20000);
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput());
}

QStringList ProgramOnDisplay::WindowSearch(const QString& title) const
{
    return {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--all"),
        QStringLiteral("--pid"), QString::number(program_.processId()), QStringLiteral("--name"), title};
}

int ProgramOnDisplay::VisibleWindows(const QString& title)
{
    return int(RunXdotool(WindowSearch(title)).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

bool ProgramOnDisplay::PressKeys(const QString& title, const QStringList& keys, int windowsAfter)
{
    RunXdotool(WindowSearch(title) + QStringList {QStringLiteral("windowfocus"), QStringLiteral("--sync")});
    for (const QString& key : keys) {
        RunXdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), key});
        QThread::msleep(300);
    }
    return Eventually([&] { return VisibleWindows() == windowsAfter; }, 20000);
}

bool ProgramOnDisplay::Click(
    const QString& title, int x, int y, int button, int clicks, const QStringList& keys, int windowsAfter)
{
    RunXdotool(WindowSearch(title)
        + QStringList {QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("%1"),
            QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"),
            QString::number(clicks), QString::number(button)});
    QThread::msleep(300);
    for (const QString& key : keys) {
        RunXdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), key});
        QThread::msleep(300);
    }
    return Eventually([&] { return VisibleWindows() == windowsAfter; }, 20000);
}

void ProgramOnDisplay::Type(const QString& text)
{
    RunXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

QString ProgramOnDisplay::Query(const char* sql) const
{
    sqlite3* db = nullptr;
    QString answer;
    if (sqlite3_open_v2(QFile::encodeName(dataFile_).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

int ProgramOnDisplay::ContactCount() const
{
    return Query("SELECT COUNT(*) FROM T_Contact").toInt();
}

QString ProgramOnDisplay::QueryValue(const QString& sql) const
{
    // Through the engine: text comparisons use the collation it registers.
    return TSqliteDatabase(dataFile_, TSqliteDatabase::TOpenMode::Existing).QueryValue(sql);
}

::testing::AssertionResult ProgramOnDisplay::EndedBy(int signalNumber)
{
    const bool signalled = program_.exitStatus() == QProcess::CrashExit;
    const int expected = signalNumber != 0 ? signalNumber : 1;
    if (signalled == (signalNumber != 0) && program_.exitCode() == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << (signalled ? "killed by signal " : "exited with status ") << program_.exitCode();
}

QStringList ProgramOnDisplay::RuntimeFiles() const
{
    return QDir(home_.file(QStringLiteral(".runtime")))
        .entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

QString ProgramOnDisplay::JournalState() const
{
    const QFileInfo journal(dataFile_ + QStringLiteral("-journal"));
    return QString::number(journal.size()) + QLatin1Char(' ')
        + journal.lastModified().toString(Qt::ISODateWithMs);
}

QString ProgramOnDisplay::CloseMark() const
{
    return Query("SELECT C_CloseOK FROM T_Common");
}

QString ProgramOnDisplay::IntegrityCheck() const
{
    // Through the engine: the indexes use the collation it registers.
    return TSqliteDatabase(dataFile_, TSqliteDatabase::TOpenMode::Existing)
        .QueryValue(QStringLiteral("PRAGMA integrity_check"));
}

QString ProgramOnDisplay::SettingsFileName() const
{
    return home_.file(QStringLiteral(".config/MorvallinPIM/morvallinpim.ini"));
}

QStringList ProgramOnDisplay::AutoBackups() const
{
    QStringList backups;
    QDirIterator found(
        home_.path(), {QStringLiteral("Demo-??????.mor")}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        backups.append(found.next());
    return backups;
}

} // namespace morvallin::test
