#include "ProgramOnDisplay.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace morvallin::test
{
namespace
{

// So many past events that remind that their reading goes on for a while after the main window shows.
constexpr int kPastReminders = 200000;

// The demo's single event copied that many times, each an hour long on a day of the last years and its
// reminder half an hour before it still to be answered.
QString AddPastReminders(int count)
{
    const QString now = QStringLiteral("(julianday('now', 'localtime') - julianday('1899-12-30'))");
    return QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO T_Event (C_ID, C_CreationTime, C_LastModificationTime, C_AnniversaryType, C_Color, "
        "C_Content, C_StartTime, C_EndTime, C_Priority, C_RemindType, C_RemindBeforeMinutes, "
        "C_NextRemindTime, "
        "C_RecurrencePattern, C_CalendarID, C_Workdays, C_FirstDayOfWeek) "
        "SELECT 1000 + i, e.C_CreationTime, e.C_LastModificationTime, 0, e.C_Color, 'Past event ' || i, "
        "%2 - 1 - i / 100.0, %2 - 1 - i / 100.0 + 1 / 24.0, e.C_Priority, 1, 30, "
        "%2 - 1 - i / 100.0 - 1 / 48.0, 0, e.C_CalendarID, e.C_Workdays, e.C_FirstDayOfWeek "
        "FROM n, T_Event e WHERE e.C_Content = 'Dentist'")
        .arg(count)
        .arg(now);
}

struct EndDuringReading {
    const char* Name;
    // 0: the X server's end alone.
    int Signal;
    // How long after the signal the X server ends.
    std::chrono::milliseconds DisplayAfter;
};

const EndDuringReading kEnds[] = {
    {"TERM, then the display at once", SIGTERM, std::chrono::milliseconds(0)},
    {"TERM, then the display 20 ms later", SIGTERM, std::chrono::milliseconds(20)},
    {"TERM, then the display 50 ms later", SIGTERM, std::chrono::milliseconds(50)},
    {"the display alone", 0, std::chrono::milliseconds(0)},
};

// The program reads the reminders a file's past events still owe while it can be used already. An end from
// outside that comes meanwhile, by a session's end and the X server's right after it or by the X server's
// end alone, closes the data file as every end does: the close's notice to the reminders, their window and
// their busy pointer would ask the display gone for a cursor and end the process in the middle of it.
TEST(PastRemindersEndTest, AnEndDuringTheReadingOfPastRemindersClosesTheFile)
{
    for (const EndDuringReading& end : kEnds) {
        SCOPED_TRACE(end.Name);
        ProgramOnDisplay session(WindowManager::Openbox);
        session.ChangeFile(AddPastReminders(kPastReminders));
        // The reading begins after the open that Launch waits for and lasts seconds over this many past
        // reminders, a part per turn of the event loop, the Reminders window listing each part: the end comes
        // in the middle of it.
        ASSERT_TRUE(session.Launch()) << session.Output().toStdString();
        QProcess& program = session.Program();
        if (end.Signal != 0) {
            ASSERT_EQ(::kill(program.processId(), end.Signal), 0);
            std::this_thread::sleep_for(end.DisplayAfter);
        }
        session.StopServer();

        ASSERT_TRUE(program.waitForFinished(int(kProgramRunBound.count())));
        EXPECT_TRUE(session.EndedBy(end.Signal)) << session.Output().toStdString();
        EXPECT_EQ(session.CloseMark(), QStringLiteral("-1"));
        EXPECT_EQ(session.AutoBackups().size(), 1);
        EXPECT_TRUE(session.RuntimeFiles().isEmpty())
            << session.RuntimeFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(QSettings(session.SettingsFileName(), QSettings::IniFormat)
                        .contains(QStringLiteral("FormBounds/TMainForm")));

        // The next start opens the file as it is: a repair would have rebuilt it under its name.
        const QString closedFile = session.DataFileIdentity();
        ASSERT_TRUE(session.Launch()) << session.Output().toStdString();
        EXPECT_EQ(session.DataFileIdentity(), closedFile) << "the next start repaired the file";
    }
}

} // namespace
} // namespace morvallin::test
