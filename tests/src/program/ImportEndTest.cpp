#include "ProgramOnDisplay.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

namespace morvallin::test
{
namespace
{

constexpr int kImportedContacts = 200000;

// An end from outside in the middle of an import of many contacts: the import is undone, then what an open
// editor holds is stored and the data file is closed, marked closed and backed up. A logout ends the X
// server right after its SIGTERM: the display's loss lets the signal's end finish, and the process dies
// by the signal.
TEST(ImportEndTest, AnEndDuringAnImportUndoesItAndMarksTheFileClosed)
{
    const struct {
        const char* Name;
        int Signal; // 0: the display goes away
        // A new contact typed into an editor left open behind the import.
        QString Typed;
        // The X server ends right after the signal.
        bool DisplayGoes = false;
    } ends[] = {
        {"terminated", SIGTERM, {}},
        {"hung up", SIGHUP, {}},
        {"interrupted", SIGINT, {}},
        {"display lost", 0, {}},
        {"terminated with an editor open", SIGTERM, QStringLiteral("Kept Beside")},
        {"terminated at a logout with an editor open", SIGTERM, QStringLiteral("Kept Beside"), true},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.Name);
        ProgramOnDisplay session;
        const int contacts = session.ContactCount();
        ASSERT_GT(contacts, 0);
        const QString csv = session.HomeFile(QStringLiteral("many.csv"));
        {
            QFile file(csv);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("First Name,Last Name\r\n");
            for (int i = 0; i < kImportedContacts; ++i)
                file.write(QByteArray("Anna,Berg") + QByteArray::number(i) + "\r\n");
        }
        ASSERT_TRUE(session.Start()) << session.Output().toStdString();
        const QString mainWindow = QStringLiteral("MorvallinPIM -");
        ASSERT_TRUE(session.PressKeys(mainWindow, {QStringLiteral("ctrl+3")}, session.VisibleWindows()));
        if (!end.Typed.isEmpty()) {
            ASSERT_TRUE(
                session.PressKeys(mainWindow, {QStringLiteral("ctrl+n")}, session.VisibleWindows() + 1));
            session.Type(end.Typed);
        }
        const int windows = session.VisibleWindows();
        const QString wizard = QStringLiteral("Import Contacts");
        ASSERT_TRUE(
            session.PressKeys(mainWindow, {QStringLiteral("alt+t"), QStringLiteral("i")}, windows + 1));
        ASSERT_TRUE(session.PressKeys(wizard, {QStringLiteral("alt+period")}, windows + 2));
        session.Type(csv);
        ASSERT_TRUE(session.PressKeys(QStringLiteral("Open"), {QStringLiteral("Return")}, windows + 1));
        const QString journal = session.JournalState();
        ASSERT_TRUE(session.PressKeys(wizard,
            {QStringLiteral("alt+n"), QStringLiteral("alt+n"), QStringLiteral("alt+i")}, windows + 1));
        // The import's transaction has begun to write.
        ASSERT_TRUE(Eventually([&] { return session.JournalState() != journal; }, kProgramRunBound));

        if (end.Signal != 0) {
            ASSERT_EQ(::kill(session.Program().processId(), end.Signal), 0);
        }
        if (end.Signal == 0 || end.DisplayGoes)
            session.StopServer();
        ASSERT_TRUE(session.Program().waitForFinished(int(kProgramRunBound.count())));
        EXPECT_TRUE(session.EndedBy(end.Signal)) << session.Output().toStdString();
        EXPECT_EQ(session.CloseMark(), QStringLiteral("-1"));
        EXPECT_EQ(session.AutoBackups().size(), 1);
        EXPECT_TRUE(session.RuntimeFiles().isEmpty());
        EXPECT_EQ(session.IntegrityCheck(), QStringLiteral("ok"));
        EXPECT_EQ(session.ContactCount(), contacts + (end.Typed.isEmpty() ? 0 : 1));
        if (!end.Typed.isEmpty()) {
            EXPECT_EQ(
                session.QueryValue(
                    QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FirstName = '%1'").arg(end.Typed)),
                QStringLiteral("1"));
        }
    }
}

} // namespace
} // namespace morvallin::test
