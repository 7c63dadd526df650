/*
 * Starts the program offscreen with a bare file name after "--", lets it take a screenshot and
 * end, then reads the settings it left behind to see which file it recorded as the latest one.
 */
#include "TestSupport.h"
#include "WaitBounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// A launcher hands the file after "--"; a name that looks like an option of Qt's own ("-reverse",
// "-style") is the file all the same.
TEST(FileArgumentTest, ANameAfterTheOptionsEndIsTheFileOpened)
{
    for (const char* name : {"-reverse", "-style"}) {
        TempDir home;
        const QString fileName = QString::fromLatin1(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORVALLIN_DEMO_FILE), home.file(fileName))) << name;
        // The copy takes over the permissions of the demo file, which may be read-only, so the
        // owner is given write access.
        QFile::setPermissions(home.file(fileName), QFile::ReadOwner | QFile::WriteOwner);
        QProcessEnvironment environment = programEnvironment(home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        // The file is passed without a folder, so it is found only from the home folder.
        program.setWorkingDirectory(home.path());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(MORVALLIN_PROGRAM),
            {QStringLiteral("--screenshot"), home.file(QStringLiteral("shot.png")), QStringLiteral("--"),
                fileName});
        ASSERT_TRUE(program.waitForFinished(int(kProgramRunBound.count()))) << name;
        EXPECT_EQ(program.exitCode(), 0) << name << program.readAll().constData();

        const QSettings settings(
            home.file(QStringLiteral(".config/MorvallinPIM/morvallinpim.ini")), QSettings::IniFormat);
        // Comparing the last part of the path alone leaves the form of the folder open.
        EXPECT_EQ(
            QFileInfo(settings.value(QStringLiteral("RecentFiles/File1")).toString()).fileName(), fileName);
    }
}

} // namespace
} // namespace morvallin::test
