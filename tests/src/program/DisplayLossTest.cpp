#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace morvallin::test
{
namespace
{

// The data file's mark of a close that finished ("-1"); empty while the program holds the file.
QString CloseMark(const QString& fileName)
{
    sqlite3* db = nullptr;
    QString mark;
    if (sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT C_CloseOK FROM T_Common", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            mark = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return mark;
}

// Polls until the condition holds, at most the given time.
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

// The X server goes away while the program runs with its tip of the day open: Qt ends the process, and
// the program's work ends as at every end, the data file closed, instead of a crash in the exit handlers.
TEST(DisplayLossTest, TheProgramEndsPlainlyWithItsDataFileClosed)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is one of the project's packages";
    int display = 150;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    QProcess server;
    server.start(
        xvfb, {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(Eventually(
        [&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 20000));

    TempDir home;
    const QString dataFile = home.file(QStringLiteral("Demo.mor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORVALLIN_DEMO_FILE), dataFile));
    QFile::setPermissions(dataFile, QFile::ReadOwner | QFile::WriteOwner);
    QProcessEnvironment environment = programEnvironment(home.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(MORVALLIN_PROGRAM), {dataFile});
    const bool opened = Eventually([&] { return CloseMark(dataFile) != QLatin1String("-1"); }, 60000);
    // The windows come up after the file is open.
    QThread::msleep(2000);
    server.kill();
    server.waitForFinished();
    ASSERT_TRUE(opened) << program.readAll().constData();

    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAll().constData();
    EXPECT_LT(program.exitCode(), 128);
    EXPECT_EQ(CloseMark(dataFile), QStringLiteral("-1"));
}

} // namespace
} // namespace morvallin::test
