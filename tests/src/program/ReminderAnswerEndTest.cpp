#include "ProgramOnDisplay.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <csignal>

namespace morvallin::test
{
namespace
{

constexpr int kDueEvents = 50000;
const QString reminders = QStringLiteral("^Reminders$");

// The demo file's own reminders switched off, and kDueEvents single events of the last days, each reminding
// a quarter of an hour before its start, as a new event does: every one is due.
void MakeManyRemindersDue(const ProgramOnDisplay& session)
{
    const QDateTime now = QDateTime::currentDateTime();
    const double today
        = double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
    // Starts an hour ago and earlier, a minute apart.
    const QString start = QStringLiteral("(%1 - (rowid + 60) / 1440.0)").arg(today, 0, 'f', 8);
    QString sql = QStringLiteral(
        "UPDATE T_Event SET C_RemindType = 0, C_NextRemindTime = NULL;"
        "UPDATE T_EventItem SET C_RemindType = 0;"
        "UPDATE T_Task SET C_RemindType = 0, C_NextRemindTime = NULL;"
        "CREATE TEMP TABLE Due AS SELECT * FROM T_Event WHERE C_ID = (SELECT MIN(C_ID) FROM T_Event);");
    for (int rows = 1; rows < kDueEvents; rows *= 2)
        sql += QStringLiteral("INSERT INTO Due SELECT * FROM Due;");
    sql += QStringLiteral(
        "DELETE FROM Due WHERE rowid > %1;"
        "UPDATE Due SET C_ID = (SELECT MAX(C_ID) FROM T_Event) + rowid, C_Content = 'Due ' || rowid, "
        "C_StartTime = %2, C_EndTime = %2 + 1 / 24.0, C_WholeDayFlag = 0, C_RecurrencePattern = 0, "
        "C_HasSpecialItem = 0, C_DeletedEventItems = NULL, C_DeletedFlag = 0, C_AnniversaryContactID = NULL, "
        "C_AnniversaryType = 0, C_RemindType = 1, C_RemindBeforeMinutes = 15, C_NextRemindTime = %2 - 15 / "
        "1440.0;"
        "INSERT INTO T_Event SELECT * FROM Due;")
               .arg(kDueEvents)
               .arg(start);
    session.ChangeFile(sql);
}

// An end from outside while Dismiss All answers many reminders ends the program as every such end does,
// without waiting for the answer's end: the entries answered so far are stored, the others are as they were,
// no record half-written, and the data file is closed, marked closed and backed up.
TEST(ReminderAnswerEndTest, AnEndDuringDismissAllStoresWhatWasAnswered)
{
    ProgramOnDisplay session;
    MakeManyRemindersDue(session);
    ASSERT_TRUE(session.Start()) << session.Output().toStdString();
    // Every due reminder is listed before the window shows.
    ASSERT_TRUE(Eventually([&] { return session.VisibleWindows(reminders) == 1; }, kProgramRunBound));
    const QStringList window = session.VisibleWindowIds(reminders);
    ASSERT_EQ(window.size(), 1);
    const QString journal = session.JournalState();
    session.Focus(window.front());
    session.PressKeys({QStringLiteral("alt+a")});
    // The answer has begun to write.
    ASSERT_TRUE(Eventually([&] { return session.JournalState() != journal; }, kProgramRunBound));

    ASSERT_EQ(::kill(session.Program().processId(), SIGTERM), 0);
    ASSERT_TRUE(session.Program().waitForFinished(int(kProgramRunBound.count())));
    EXPECT_TRUE(session.EndedBy(SIGTERM)) << session.Output().toStdString();
    EXPECT_EQ(session.CloseMark(), QStringLiteral("-1"));
    EXPECT_EQ(session.AutoBackups().size(), 1);
    EXPECT_TRUE(session.RuntimeFiles().isEmpty());
    EXPECT_EQ(session.IntegrityCheck(), QStringLiteral("ok"));
    const int answered
        = session
              .QueryValue(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_Content LIKE 'Due %' "
                                         "AND C_RemindType = 0 AND C_NextRemindTime IS NULL"))
              .toInt();
    const int waiting
        = session
              .QueryValue(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_Content LIKE 'Due %' "
                                         "AND C_RemindType = 1 AND C_NextRemindTime IS NOT NULL"))
              .toInt();
    EXPECT_GT(answered, 0);
    EXPECT_EQ(answered + waiting, kDueEvents);
}

} // namespace
} // namespace morvallin::test
