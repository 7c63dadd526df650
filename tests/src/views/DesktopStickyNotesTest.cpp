/*
 * Each test creates or changes sticky note records through the fixture's helpers and checks what
 * follows on the desktop: whether the manager holds a window for the note, and the window's
 * bounds, flags and opacity. Some tests go the other way, driving a window by mouse or menu and
 * reading the note back from the data file. Both directions meet at the note's ID, which finds the
 * window through the manager and the stored bounds through the gateway. The manager must exist
 * before the data file opens and outlive its close, because it opens windows and stores bounds at
 * those two moments.
 */
#include "KoDBFileBase.h"
#include "Screenshot.h"
#include "StickyNoteWindowsFixture.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoFormRegistry.h"
#include "forms/qrUIUtils.h"
#include "notes/EditStickyNoteFrm.h"
#include "qrDB.h"
#include "stickies/DesktopStickyNoteFrm.h"
#include "stickies/DesktopStickyNoteManager.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <functional>

namespace morvallin::test
{
namespace
{

class DesktopStickyNotesTest : public StickyNoteWindowsFixture
{
protected:
    void SetUp() override
    {
        // The manager hears the data file open.
        manager_ = TDesktopStickyNoteManager::GetInstance();
        StickyNoteWindowsFixture::SetUp();
        // ADoubleClickInsideOpensTheNotesEditor finds its form through this registration; TearDown
        // takes it back so that later tests start without it.
        RegisterStickyNoteEditor();
    }
    void TearDown() override
    {
        // The order mirrors SetUp: the base is torn down while the manager still exists, and the
        // singleton is freed after it.
        StickyNoteWindowsFixture::TearDown();
        TDesktopStickyNoteManager::FreeInstance();
        TEditInfoBaseForm::UnregisterEditFormClass(TStickyNote::ClassType());
    }

    // Null means that the note has no window. The lookup is made afresh on each call, so it can be
    // compared with a pointer taken earlier to tell a kept window from a replaced one.
    TDesktopStickyNoteForm* WindowOf(int id) const { return manager_->FindWindow(id); }
    // Opacity is a fraction from 0 to 1; scaling it to 0..255 and rounding gives whole numbers
    // that compare exactly, for example 0.5 * 255 = 127.5, which becomes 128.
    static int Alpha(const QWidget& window) { return qRound(window.windowOpacity() * 255); }
    // The manager lives through both calls, so it meets the close and the following open of the
    // same file just as it would in one run of the program.
    void ReopenFile()
    {
        const QString fileName = dir_.file(QStringLiteral("records.mor"));
        TKoDBFileBase::GetInstance()->CloseWithoutFinish();
        TKoDBFileBase::GetInstance()->Open(fileName, QString());
    }

    // Borrowed from the singleton, which TearDown frees through FreeInstance; never delete it
    // here.
    TDesktopStickyNoteManager* manager_ = nullptr;
};

TEST_F(DesktopStickyNotesTest, TheShowOnDesktopFlagOpensAndClosesTheWindow)
{
    const int id = NewStickyNote(QStringLiteral("Buy stamps"));
    // A QPointer turns null when the window is destroyed, so the test can tell a destroyed window
    // from one that is merely hidden or forgotten by the manager.
    QPointer<TDesktopStickyNoteForm> window = WindowOf(id);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), LoadStickyNote(id)->GetFormBounds());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnBottomHint);

    ChangeStickyNote(id, [](TStickyNote& note) { note.SetShowOnDesktop(false); });
    EXPECT_EQ(WindowOf(id), nullptr);
    // The manager drops the window from its lookup at once, but the object itself may wait for a
    // deferred delete, so that is carried out before the pointer is checked.
    FreeClosedWindows();
    EXPECT_FALSE(window);

    ChangeStickyNote(id, [](TStickyNote& note) { note.SetShowOnDesktop(true); });
    EXPECT_NE(WindowOf(id), nullptr);
    // The second argument saves the note with its desktop flag off. It gets no window, so the
    // count below stays at the one window of the first note.
    EXPECT_EQ(WindowOf(NewStickyNote(QStringLiteral("Not shown"), false)), nullptr);
    EXPECT_EQ(manager_->NoteWindows().size(), 1);
}

TEST_F(DesktopStickyNotesTest, NewNotesCascadeInsteadOfCoveringEachOtherAndStayOnTheScreen)
{
    QList<QRect> shown;
    for (int i = 0; i < 3; ++i) {
        TDesktopStickyNoteForm* window = WindowOf(NewStickyNote(QStringLiteral("Note %1").arg(i)));
        ASSERT_NE(window, nullptr);
        shown.append(window->geometry());
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Each new window stands 28 pixels right of and below the one before, so the third is 56
    // pixels away from the first in both directions.
    EXPECT_EQ(shown[1].topLeft(), shown[0].topLeft() + QPoint(28, 28));
    EXPECT_EQ(shown[2].topLeft(), shown[1].topLeft() + QPoint(28, 28));
    for (const QRect& bounds : shown)
        EXPECT_TRUE(screen.contains(bounds)) << bounds.x() << "," << bounds.y();
}

TEST_F(DesktopStickyNotesTest, TransparencyBecomesTheWindowsOpacity)
{
    // The alpha is 255 * (100 - percent) / 100, with halves rounded up: 10 percent gives 229.5 and
    // so 230, 50 gives 127.5 and so 128, 90 gives 25.5 and so 26.
    const std::pair<int, int> cases[] {{0, 255}, {10, 230}, {50, 128}, {90, 26}};
    for (const auto& [percent, alpha] : cases) {
        const int id = NewStickyNote(QStringLiteral("Note"), true, percent);
        ASSERT_NE(WindowOf(id), nullptr) << percent;
        EXPECT_EQ(Alpha(*WindowOf(id)), alpha) << percent;
    }
}

TEST_F(DesktopStickyNotesTest, UpdatesKeepOneWindowThatFollowsTheNote)
{
    const int id = NewStickyNote(QStringLiteral("Ring Anna"));
    ChangeStickyNote(id, [](TStickyNote& note) { note.SetContent(QStringLiteral("Ring Anna at six")); });
    // Both settings change in one save, so the window has to take the new flag and the new opacity
    // from a single update.
    ChangeStickyNote(id, [](TStickyNote& note) {
        note.GetSettings().SetAlwaysOnTop(true);
        note.GetSettings().SetFormTransparency(50);
    });
    ASSERT_EQ(manager_->NoteWindows().size(), 1);
    TDesktopStickyNoteForm* window = WindowOf(id);
    EXPECT_EQ(window->Note().GetContent(), QStringLiteral("Ring Anna at six"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags change, so the switch to staying on top has to be
    // followed by showing the window again.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Alpha(*window), 128);
    // The auto-sized note grew with its text.
    EXPECT_EQ(window->size(), LoadStickyNote(id)->ComputeAutoSize());
}

TEST_F(DesktopStickyNotesTest, ANoteLeavingForTheRecycleBinClosesItsWindowAndComesBackWithIt)
{
    const int single = NewStickyNote(QStringLiteral("Deleted alone"));
    const int first = NewStickyNote(QStringLiteral("Binned together"));
    const int second = NewStickyNote(QStringLiteral("Binned too"));
    // This path goes through the domain object, which announces the change itself; the statements
    // further down need an explicit notification.
    LoadStickyNote(single)->Delete();
    EXPECT_EQ(WindowOf(single), nullptr);

    // Records moved by one statement are announced for all of them at once.
    TqrConnectionBase& connection = *CurrentConnection();
    // Plain SQL bypasses the domain objects, so the manager learns nothing until the notification
    // below. BoolToSQL writes the flag in the form this connection expects.
    connection.ExecSQL(QStringLiteral("UPDATE T_StickyNote SET C_DeletedFlag = %1 WHERE C_ID IN (%2,%3)")
                           .arg(connection.BoolToSQL(true))
                           .arg(first)
                           .arg(second));
    TDomainNotificationMgr::GetInstance()->NotifyDeletedFlagChanged(
        TStickyNote::ClassType(), {first, second}, true);
    EXPECT_TRUE(manager_->NoteWindows().isEmpty());

    // Just the first note is restored; the other two stay in the bin, which is why exactly one
    // window is expected afterwards.
    connection.ExecSQL(QStringLiteral("UPDATE T_StickyNote SET C_DeletedFlag = %1 WHERE C_ID = %2")
                           .arg(connection.BoolToSQL(false))
                           .arg(first));
    TDomainNotificationMgr::GetInstance()->NotifyDeletedFlagChanged(TStickyNote::ClassType(), {first}, false);
    EXPECT_NE(WindowOf(first), nullptr);
    EXPECT_EQ(manager_->NoteWindows().size(), 1);

    // No row is removed here: the notification alone must be enough to close the window.
    TDomainNotificationMgr::GetInstance()->NotifyObjectsDeleted(TStickyNote::ClassType(), {first});
    EXPECT_TRUE(manager_->NoteWindows().isEmpty());
}

TEST_F(DesktopStickyNotesTest, BoundsAreStoredWhenTheFileClosesAndTheWindowsComeBackThere)
{
    const int id = NewStickyNote(QStringLiteral("Meeting notes"));
    NewStickyNote(QStringLiteral("Hidden"), false);
    // The window is placed from code, without a drag that would store its bounds, so the close of
    // the file has to store them.
    WindowOf(id)->setGeometry(120, 80, 200, 150);
    ReopenFile();
    // The hidden note must not gain a window on reopening. The check is fatal because the next
    // line takes the first element of the list.
    ASSERT_EQ(manager_->NoteWindows().size(), 1);
    EXPECT_EQ(manager_->NoteWindows().first()->geometry(), QRect(120, 80, 200, 150));
    EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(id), QRect(120, 80, 200, 150));
}

// At an end from outside a dialog's nested loop may still run over a note's window, and the windows' side
// hears nothing of the close: the file's close stores the bounds and leaves the window as it is.
TEST_F(DesktopStickyNotesTest, AtAnEndFromOutsideTheFilesCloseStoresTheBoundsAndKeepsTheWindows)
{
    const int id = NewStickyNote(QStringLiteral("Meeting notes"));
    const QPointer<TDesktopStickyNoteForm> window = WindowOf(id);
    window->setGeometry(120, 80, 200, 150);
    {
        // The mute lasts as long as this object, so the inner block limits it to the close of the
        // file.
        const TqrWindowSideMute endFromOutside;
        TKoDBFileBase::GetInstance()->CloseWithoutFinish();
    }
    // A window handed to deleteLater would be destroyed here. Without this step the checks below
    // could pass on a window that is already doomed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(manager_->NoteWindows(), QList<TDesktopStickyNoteForm*> {window.data()});
    // The windows' side hears of the close late, as no end from outside lets it.
    manager_->FileClosing(nullptr);
    // No deferred deletes are run in between, so FileClosing has to destroy the window before it
    // returns.
    EXPECT_FALSE(window);
    TKoDBFileBase::GetInstance()->Open(dir_.file(QStringLiteral("records.mor")), QString());
    EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(id), QRect(120, 80, 200, 150));
}

// An editor saved at an end from outside stores its note; the display may be gone, so no window is made
// or hidden for it.
TEST_F(DesktopStickyNotesTest, AtAnEndFromOutsideASavedNoteOpensOrClosesNoWindow)
{
    // Saved before the query is set, so this note gets its window in the ordinary way.
    const int shown = NewStickyNote(QStringLiteral("Shown"));
    TUIUtils::SetEndFromOutsideQuery([] { return true; });
    // The query is shared by the whole program. The guard clears it on every way out, including
    // the early return of a failed ASSERT.
    const auto reset = qScopeGuard([] { TUIUtils::SetEndFromOutsideQuery({}); });
    const int added = NewStickyNote(QStringLiteral("Saved at the end"));
    auto note = TDomainObject::Create<TStickyNote>(shown, false);
    note->SetShowOnDesktop(false);
    // Clearing the flag would normally close the window, as the first test shows; here the record
    // is stored and the window has to stay open and visible.
    note->Save();
    EXPECT_EQ(WindowOf(added), nullptr);
    ASSERT_NE(WindowOf(shown), nullptr);
    EXPECT_TRUE(WindowOf(shown)->isVisible());
}

TEST_F(DesktopStickyNotesTest, OpeningTheMenuStoresAMovedWindowBeforeAnythingElse)
{
    const int id = NewStickyNote(QStringLiteral("Dragged"));
    TDesktopStickyNoteForm* window = WindowOf(id);
    window->move(300, 200);
    // popup returns at once, where exec would wait for a choice, so the checks can run while the
    // menu is open.
    window->pmMain->popup(QPoint(0, 0));
    EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(id).topLeft(), QPoint(300, 200));
    // A note fitting its text offers no Autosize.
    EXPECT_FALSE(window->actAutosize->isVisible());
    EXPECT_TRUE(window->actShowOnDesktop->isChecked());
    EXPECT_TRUE(SavedScreenshot(*window->pmMain, QStringLiteral("notes/desktop-note-menu.png")));
    // An open popup takes the mouse and keyboard input, so it is closed before the test ends.
    window->pmMain->hide();
}

TEST_F(DesktopStickyNotesTest, MenuCommandsSaveTheNoteAndTheWindowFollows)
{
    const int id = NewStickyNote(QStringLiteral("Menu"));
    QPointer<TDesktopStickyNoteForm> window = WindowOf(id);
    // The action is triggered directly, without opening the menu. The checks then read both the
    // stored note and the window, since the command has to reach the two of them.
    window->actAlwaysOnTop->trigger();
    EXPECT_TRUE(LoadStickyNote(id)->GetSettings().GetAlwaysOnTop());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    // The items carry their percentage as data, so the entry is found by its value and not by its
    // place or its translated text. It stays null when no item has 50.
    QAction* half = nullptr;
    for (QAction* item : window->siTransparency->actions())
        half = item->data().toInt() == 50 ? item : half;
    ASSERT_NE(half, nullptr);
    half->trigger();
    EXPECT_EQ(LoadStickyNote(id)->GetSettings().GetFormTransparency(), 50);
    EXPECT_EQ(Alpha(*window), 128);

    // The action is checked, so triggering it clears the flag and closes the very window the
    // action belongs to; its destruction has to wait until the command has returned.
    window->actShowOnDesktop->trigger();
    FreeClosedWindows();
    EXPECT_FALSE(window);
    EXPECT_FALSE(LoadStickyNote(id)->GetShowOnDesktop());
}

TEST_F(DesktopStickyNotesTest, ADoubleClickInsideOpensTheNotesEditor)
{
    const int id = NewStickyNote(QStringLiteral("Open me\r\nwith a double click"));
    TDesktopStickyNoteForm* window = WindowOf(id);
    const QRect before = window->geometry();
    // The centre lies clear of the edges that resize. QTest's double click also sends an ordinary
    // press and release, which the window must not take for a drag.
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
    const QList<TEditInfoBaseForm*>& editors = TEditInfoFormRegistry::GetInstance().Forms();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_NE(dynamic_cast<TEditStickyNoteForm*>(editors.first()), nullptr);
    EXPECT_EQ(editors.first()->Record()->GetID(), id);
    EXPECT_TRUE(editors.first()->isVisible());
    // The editor has to become the active window as well as visible, and activation may arrive
    // later through the event loop, hence the wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(editors.first()));
    EXPECT_EQ(window->geometry(), before);
}

// A click, or a press with a twitch of the mouse, neither moves the window nor stores its bounds; only
// a drag does.
TEST_F(DesktopStickyNotesTest, AClickLeavesTheWindowAndItsStoredBoundsAlone)
{
    // A grip of (-1, -1) stands for the last pixel at the bottom right, worked out below once the
    // window's size is known. The twitches are small enough that the window must still treat them
    // as a click.
    const struct {
        const char* part;
        QPoint grip;
        QPoint twitch;
    } cases[] = {
        {"inside", {40, 30}, {0, 0}},
        {"inside, a twitch", {40, 30}, {2, 1}},
        {"bottom-right corner", {-1, -1}, {1, 1}},
    };
    for (const auto& c : cases) {
        const int id = NewStickyNote(QStringLiteral("Click me\r\nbut leave me where I am"));
        TDesktopStickyNoteForm* window = WindowOf(id);
        const QRect before = window->geometry();
        // Stored elsewhere meanwhile: a save from this window would overwrite it.
        const QRect stored(before.topLeft() + QPoint(50, 50), before.size());
        // This changes the stored bounds while the window stays where it is. The two now differ by
        // 50 pixels each way, so an unwanted save would show in the record.
        MoveOnDesktop(id, stored);
        const QPoint grip = c.grip.x() < 0 ? QPoint(window->width() - 1, window->height() - 1) : c.grip;
        QTest::mousePress(window, Qt::LeftButton, {}, grip);
        // A move event has no button of its own, so the held left button is passed in the state of
        // the buttons. The global position moves by the same twitch as the local one.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + c.twitch),
            QPointF(window->mapToGlobal(grip) + c.twitch), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &move);
        QTest::mouseRelease(window, Qt::LeftButton, {}, grip + c.twitch);
        EXPECT_EQ(window->geometry(), before) << c.part;
        EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(id), stored) << c.part;
    }
}

TEST_F(DesktopStickyNotesTest, DeleteFromTheMenuAsksAndBinsTheNote)
{
    const int id = NewStickyNote(QStringLiteral("Old note"));
    // The script answers the question in place of a person and records what was asked. It has to
    // exist before the command is triggered.
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);
    WindowOf(id)->actDelete->trigger();
    EXPECT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(WindowOf(id), nullptr);
    // The note can still be loaded, so the command has put it in the recycle bin and not erased
    // it.
    EXPECT_TRUE(LoadStickyNote(id)->GetDeletedFlag());
}

// Without the text measurer the windowing layer installs, saving a note breaks an internal contract:
// each command of the note's menu that saves it names itself in the box, and the note stays.
TEST_F(DesktopStickyNotesTest, AMenuCommandThatFailsIsNamedInItsBox)
{
    // Each row pairs a command with the whole text of its box, which quotes the command's caption.
    const struct {
        const char* text;
        std::function<void(TDesktopStickyNoteForm& window)> give;
    } rows[] = {
        {"\"Use gradient background\" could not be completed because of an internal error.",
            [](TDesktopStickyNoteForm& window) { window.actGradientBackground->trigger(); }},
        {"\"Show on desktop\" could not be completed because of an internal error.",
            [](TDesktopStickyNoteForm& window) { window.actShowOnDesktop->trigger(); }},
        {"\"Always on top\" could not be completed because of an internal error.",
            [](TDesktopStickyNoteForm& window) { window.actAlwaysOnTop->trigger(); }},
        {"\"Autosize\" could not be completed because of an internal error.",
            [](TDesktopStickyNoteForm& window) { window.actAutosize->trigger(); }},
        {"\"Transparency\" could not be completed because of an internal error.",
            [](TDesktopStickyNoteForm& window) { window.siTransparency->actions().last()->trigger(); }},
    };
    const int id = NewStickyNote(QStringLiteral("Ring Anna"));
    TDesktopStickyNoteForm* window = WindowOf(id);
    ASSERT_NE(window, nullptr);
    // This comes after the note is made, because saving the new note needs the measurer too.
    TStickyNote::SetTextMeasurer({});
    for (const auto& row : rows) {
        // A fresh script for each row starts the count of questions again, so exactly one box is
        // expected per command.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        row.give(*window);
        ASSERT_EQ(script.Asked().size(), 1U) << row.text;
        const TqrPrompt& failure = script.Asked().front();
        EXPECT_EQ(failure.text.toStdString(), row.text);
        EXPECT_TRUE(failure.details.startsWith(QStringLiteral("Assertion failed: ")))
            << failure.details.toStdString();
        // Comparing pointers shows that the same window is still there, even after the failed
        // "Show on desktop". The following rows rely on that, as they reuse the pointer.
        EXPECT_EQ(WindowOf(id), window) << row.text;
    }
}

TEST_F(DesktopStickyNotesTest, TheInsideMovesTheWindowAndTheEdgesResizeIt)
{
    // With these sizes the frame covers x below 4 or from 96, and y below 4 or from 76; the
    // corners reach 16 pixels along each side. So (97, 10) is on the right frame and within 16 of
    // the top, giving top and right, while (5, 5) is near a corner but off the frame and gives no
    // edge.
    const QSize size(100, 80), frame(4, 4), corner(16, 16);
    const struct {
        QPoint point;
        Qt::Edges edges;
    } cases[] = {
        {{50, 40}, {}},
        {{5, 5}, {}},
        {{2, 2}, Qt::TopEdge | Qt::LeftEdge},
        {{50, 0}, Qt::TopEdge},
        {{90, 3}, Qt::TopEdge | Qt::RightEdge},
        {{97, 10}, Qt::TopEdge | Qt::RightEdge},
        {{97, 40}, Qt::RightEdge},
        {{97, 70}, Qt::BottomEdge | Qt::RightEdge},
        {{50, 79}, Qt::BottomEdge},
        {{10, 77}, Qt::BottomEdge | Qt::LeftEdge},
        {{2, 40}, Qt::LeftEdge},
        {{2, 10}, Qt::TopEdge | Qt::LeftEdge},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDesktopStickyNoteForm::HitTest(c.point, size, frame, corner), c.edges)
            << c.point.x() << "," << c.point.y();
}

// Where the window system offers no move or resize of its own, the window follows the mouse itself.
TEST_F(DesktopStickyNotesTest, ADragMovesOrResizesTheWindowAndStoresTheBoundsWhenItEnds)
{
    // One drag of (30, 20) serves both rows: gripped inside it shifts the position and keeps the
    // size, gripped at the corner it keeps the position and adds to the size.
    const struct {
        const char* part;
        bool corner;
        QPoint move;
        QSize grow;
    } cases[] = {
        {"inside", false, {30, 20}, {0, 0}},
        {"bottom-right corner", true, {0, 0}, {30, 20}},
    };
    for (const auto& c : cases) {
        const int id = NewStickyNote(QStringLiteral("Drag me\r\naround the desktop"));
        TDesktopStickyNoteForm* window = WindowOf(id);
        const QRect before = window->geometry();
        // Coordinates start at 0, so the last pixel inside the window is at width - 1 and height -
        // 1.
        const QPoint grip = c.corner ? QPoint(window->width() - 1, window->height() - 1)
                                     : QPoint(window->width() / 2, window->height() / 2);
        const QPoint by(30, 20);
        QTest::mousePress(window, Qt::LeftButton, {}, grip);
        // The global position is taken before the window moves. Local coordinates shift along with
        // a moving window, so both are fixed from the same grip at this point.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + by), QPointF(window->mapToGlobal(grip) + by),
            Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &move);
        QTest::mouseRelease(window, Qt::LeftButton, {}, grip + by);
        const QRect expected(before.topLeft() + c.move, before.size() + c.grow);
        EXPECT_EQ(window->geometry(), expected) << c.part;
        // The release has ended the drag, so the record must already hold the new bounds without
        // the file being closed.
        EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(id), expected) << c.part;
        EXPECT_TRUE(SavedScreenshot(*window, QStringLiteral("notes/desktop-note.png")));
    }
}

} // namespace
} // namespace morvallin::test
