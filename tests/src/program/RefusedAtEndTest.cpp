#include "ProgramOnDisplay.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>

namespace morvallin::test
{
namespace
{

const QString mainWindow = QStringLiteral("MorvallinPIM -");
const QString eventEditor = QStringLiteral(" - Event$");
const QString contactEditor = QStringLiteral(" - Contact$");

QString SettingsText(ProgramOnDisplay& session)
{
    QFile file(session.SettingsFileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Where a window stood, as the settings keep it: "0,left,top,width,height".
std::string StoredBounds(ProgramOnDisplay& session, const char* windowClass)
{
    const QSettings settings(session.SettingsFileName(), QSettings::IniFormat);
    return settings.value(QStringLiteral("FormBounds/%1").arg(QLatin1String(windowClass)))
        .toStringList()
        .join(QLatin1Char(','))
        .toStdString();
}

std::string BoundsText(const QRect& bounds)
{
    return QStringLiteral("0,%1,%2,%3,%4")
        .arg(bounds.x())
        .arg(bounds.y())
        .arg(bounds.width())
        .arg(bounds.height())
        .toStdString();
}

// An end from outside stores what passes its checks, keeps each editor's place, and keeps what it refuses
// to be told when the program next shows its window.
TEST(RefusedAtEndTest, ARefusedRecordIsToldAtTheNextStart)
{
    ProgramOnDisplay session;
    // No reminder comes up meanwhile: the box is the one window the next start shows over the main window.
    session.ChangeFile(QStringLiteral("UPDATE T_Event SET C_RemindType = 0, C_NextRemindTime = NULL;"
                                      "UPDATE T_EventItem SET C_RemindType = 0;"
                                      "UPDATE T_Task SET C_RemindType = 0, C_NextRemindTime = NULL"));
    ASSERT_TRUE(session.Start()) << session.Output().toStdString();
    ASSERT_TRUE(
        session.PressKeys(mainWindow, {QStringLiteral("shift+ctrl+e")}, session.VisibleWindows() + 1));
    session.Type(QStringLiteral("Refused Event"));
    // The start date's field emptied.
    session.PressKeys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("ctrl+a"),
        QStringLiteral("BackSpace")});
    ASSERT_TRUE(
        session.PressKeys(mainWindow, {QStringLiteral("shift+ctrl+c")}, session.VisibleWindows() + 1));
    session.Type(QStringLiteral("Kept Person"));
    const QRect eventBounds = session.WindowGeometry(eventEditor);
    const QRect contactBounds = session.WindowGeometry(contactEditor);
    ASSERT_FALSE(eventBounds.isEmpty());
    ASSERT_FALSE(contactBounds.isEmpty());

    ASSERT_EQ(::kill(session.Program().processId(), SIGTERM), 0);
    ASSERT_TRUE(session.Program().waitForFinished(int(kProgramRunBound.count())));
    const QString output = session.Output();
    ASSERT_TRUE(session.EndedBy(SIGTERM)) << output.toStdString();
    EXPECT_EQ(session.QueryValue(
                  QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FirstName = 'Kept Person'")),
        QStringLiteral("1"));
    EXPECT_EQ(
        session.QueryValue(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_Content = 'Refused Event'")),
        QStringLiteral("0"));
    EXPECT_EQ(StoredBounds(session, "TEditEventForm"), BoundsText(eventBounds));
    EXPECT_EQ(StoredBounds(session, "TEditContactForm"), BoundsText(contactBounds));
    // Its kind, its title and the reason the checks gave, once; nothing of the contact stored.
    const QString kept = SettingsText(session);
    EXPECT_EQ(kept.count(QStringLiteral("\"Kind\":\"Event\",\"Reason\":\"Start Time cannot be empty!\","
                                        "\"Title\":\"Refused Event\"")),
        1)
        << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("Kept Person"))) << kept.toStdString();

    // At the next start a box over the main window, once it shows its file, tells of it; once.
    const auto answerBox = [&session] {
        QString box;
        const auto boxShown = [&session, &box] {
            for (const QString& id : session.VisibleWindowIds())
                if (session.WindowKind(id) == QStringLiteral("DIALOG MorvallinPIM"))
                    box = id;
            return !box.isEmpty();
        };
        if (!Eventually(boxShown, kProgramRunBound) || session.VisibleWindows(mainWindow) != 1)
            return false;
        session.Focus(box);
        session.PressKeys({QStringLiteral("Return")});
        return true;
    };
    ASSERT_TRUE(session.StartAgain(answerBox)) << session.Output().toStdString();
    EXPECT_FALSE(SettingsText(session).contains(QStringLiteral("Refused Event")));
}

} // namespace
} // namespace morvallin::test
