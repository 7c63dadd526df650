#include "ProgramOnDisplay.h"

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

const QString mainWindow = QStringLiteral("MorvallinPIM -");

// The id of the program's question on the screen, a dialog captioned with the program's name; empty for none.
QString ShownQuestion(ProgramOnDisplay& session)
{
    for (const QString& id : session.VisibleWindowIds())
        if (session.WindowKind(id) == QStringLiteral("DIALOG MorvallinPIM"))
            return id;
    return {};
}

// A box modal to the main window takes the keys when the keyboard goes to the main window, as the program's
// own activation of its main window or the window manager hands it there.
TEST(ModalBoxKeysTest, ABoxModalToTheMainWindowTakesTheKeysTheMainWindowIsGiven)
{
    ProgramOnDisplay session(WindowManager::Openbox);
    // No reminder comes up meanwhile: the box is the one window over the main window.
    session.ChangeFile(QStringLiteral("UPDATE T_Event SET C_RemindType = 0, C_NextRemindTime = NULL;"
                                      "UPDATE T_EventItem SET C_RemindType = 0;"
                                      "UPDATE T_Task SET C_RemindType = 0, C_NextRemindTime = NULL"));
    ASSERT_TRUE(session.Start()) << session.Output().toStdString();
    // Tools, Empty Recycle Bin: a question modal to the main window.
    session.PressKeys(
        mainWindow, {QStringLiteral("alt+t"), QStringLiteral("r")}, session.VisibleWindows() + 1);
    ASSERT_TRUE(Eventually([&session] { return !ShownQuestion(session).isEmpty(); }));

    session.Focus(session.VisibleWindowIds(mainWindow).value(0));
    EXPECT_TRUE(Eventually([&session] {
        return session.ActiveWindowTitle() == QStringLiteral("MorvallinPIM");
    })) << session.ActiveWindowTitle().toStdString();
    session.PressKeys({QStringLiteral("Escape")});
    EXPECT_TRUE(Eventually([&session] { return ShownQuestion(session).isEmpty(); }));
}

} // namespace
} // namespace morvallin::test
