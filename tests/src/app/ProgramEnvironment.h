/*
 * Redirects the folders that the program works out for itself into a temporary tree, for the
 * length of one test. SetUp saves two environment variables before replacing them, and TearDown
 * puts them back, since they belong to the whole process and would affect later tests. A derived
 * fixture with a SetUp or TearDown of its own must call these.
 */
#pragma once

#include "AppFolders.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A program installed in a fresh temporary folder: its folder is "<root>/bin/", the user's
// configuration folder "<root>/config/", the user's data folder "<root>/data/" and the user's documents
// "<root>/docs/".
class ProgramEnvironment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", root_.file(QStringLiteral("config")).toLocal8Bit());
        previousDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", root_.file(QStringLiteral("data")).toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(root_.file(QStringLiteral("config"))));
        ASSERT_TRUE(QDir().mkpath(root_.file(QStringLiteral("bin"))));
        // On Linux, Qt looks up the documents folder in user-dirs.dirs inside the configuration
        // folder, so the folder must exist before this file is written.
        morvallin::test::writeFileBytes(root_.file(QStringLiteral("config/user-dirs.dirs")),
            "XDG_DOCUMENTS_DIR=\"" + root_.file(QStringLiteral("docs")).toUtf8() + "\"\n");
        TAppFolders::SetProgramFolder(root_.file(QStringLiteral("bin")));
    }

    void TearDown() override
    {
        TAppFolders::SetProgramFolder({});
        qputenv("XDG_CONFIG_HOME", previousConfigHome_);
        qputenv("XDG_DATA_HOME", previousDataHome_);
    }

    void SetPortable(bool portable)
    {
        // The file is empty because its presence alone is the mark; removing it switches back.
        if (portable)
            morvallin::test::writeFileBytes(TAppFolders::GetPortableEditionFileName(), {});
        else
            QFile::remove(TAppFolders::GetPortableEditionFileName());
    }

    QString ProgramFolder() const { return root_.file(QStringLiteral("bin/")); }
    QString ConfigFolder() const
    {
        return root_.file(QStringLiteral("config/")) + QCoreApplication::applicationName() + QLatin1Char('/');
    }
    QString UserDataFolder() const
    {
        return root_.file(QStringLiteral("data/")) + QCoreApplication::applicationName() + QLatin1Char('/');
    }
    QString DocumentsFolder() const { return root_.file(QStringLiteral("docs/")); }

    morvallin::test::TempDir root_;

private:
    QByteArray previousConfigHome_;
    QByteArray previousDataHome_;
};
