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
// The box a start shows of records the last end could not save, captioned with the program's name.
const QString box = QStringLiteral("^MorvallinPIM$");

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

// The settings of a start after ends that could not save count events: of the session's data file, or spread
// over as many data files.
QByteArray KeptRecords(ProgramOnDisplay& session, int count, int files = 1)
{
    QByteArray text("[RecordsNotSaved]\n");
    for (int number = 1; number <= count; ++number) {
        const int file = (number - 1) % files;
        const QString fileName = file == 0
            ? session.HomeFile(QStringLiteral("Demo.mor"))
            : session.HomeFile(
                QStringLiteral("Records of the family/Kept since %1/Data file %1.mor").arg(file));
        text += QStringLiteral("Record%1={\"File\":\"%2\",\"Kind\":\"Event\",\"Reason\":\"Start Time "
                               "cannot be empty!\",\"Title\":\"Refused %1\"}\n")
                    .arg(number)
                    .arg(fileName)
                    .toUtf8();
    }
    return text;
}

bool BoxShown(ProgramOnDisplay& session)
{
    return Eventually(
        [&session] { return session.VisibleWindows(box) == 1 && session.VisibleWindows(mainWindow) == 1; },
        60000);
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
    // Its data file, kind, title and the reason the checks gave, once; nothing of the contact stored.
    const QString kept = SettingsText(session);
    EXPECT_EQ(kept.count(QStringLiteral("{\"File\":\"%1\",\"Kind\":\"Event\",\"Reason\":\"Start Time cannot "
                                        "be empty!\",\"Title\":\"Refused Event\"}")
                             .arg(session.HomeFile(QStringLiteral("Demo.mor")))),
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

// However many records the box names, of however many data files, its frame stays within the screen; and it
// takes the keys wherever the keyboard goes among the program's windows, as the other boxes of a start do. At
// a slow start the program's own activation of the main window came after the box had taken the keyboard.
TEST(RefusedAtEndTest, TheBoxOfKeptRecordsFitsTheScreenAndTakesTheKeys)
{
    const struct {
        int records;
        int files;
        const char* key;
    } cases[] = {{3, 1, "Return"}, {100, 1, "Escape"}, {60, 30, "Return"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records of " << c.files << " files");
        ProgramOnDisplay session(WindowManager::Openbox);
        session.WriteSettings(KeptRecords(session, c.records, c.files));
        QRect frame;
        const auto answerBox = [&] {
            if (!BoxShown(session))
                return false;
            frame = session.WindowFrame(box);
            // The keyboard goes to the main window, as the program's activation of it at a slow start takes
            // it.
            session.Focus(session.VisibleWindowIds(mainWindow).value(0));
            session.PressKeys({QString::fromLatin1(c.key)});
            return Eventually([&session] { return session.VisibleWindows(box) == 0; }, 20000);
        };
        ASSERT_TRUE(session.Start(answerBox)) << session.Output().toStdString();
        const QRect screen = session.Screen();
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " on "
            << screen.width() << "x" << screen.height();
        // Told, and so forgotten.
        EXPECT_FALSE(SettingsText(session).contains(QStringLiteral("RecordsNotSaved")));
    }
}

// The list is forgotten only once the box is answered: a start killed, or ended by the session's end, before
// the answer leaves it to the next start.
TEST(RefusedAtEndTest, AStartEndedBeforeTheBoxIsAnsweredKeepsTheList)
{
    for (const int signalNumber : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        ProgramOnDisplay session;
        session.WriteSettings(KeptRecords(session, 3));
        bool ended = false;
        const auto endAtTheBox = [&] {
            ended = BoxShown(session) && ::kill(session.Program().processId(), signalNumber) == 0
                && session.Program().waitForFinished(int(kProgramRunBound.count()));
            // The start goes no further.
            return false;
        };
        EXPECT_FALSE(session.Start(endAtTheBox));
        ASSERT_TRUE(ended) << session.Output().toStdString();
        EXPECT_TRUE(session.EndedBy(signalNumber));
        EXPECT_EQ(SettingsText(session).count(QStringLiteral("\"Title\":\"Refused ")), 3)
            << SettingsText(session).toStdString();
    }
}

} // namespace
} // namespace morvallin::test
