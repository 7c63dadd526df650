/*
 * Drives the real main window through its start, its panels, its tray icon, its password lock and
 * its end, and checks what a user would see. Most tests call Start, which waits for the start-up
 * open, then click panels or trigger actions and ask the window, the open file or the recording
 * tray for the result. The start-up tests use Show instead and step into the open with event
 * filters, a file listener and a data file whose checks wait on a shared hold. Factories and
 * handlers registered for the whole process are put back before a test ends, since later tests
 * share them.
 */
#include "AppInfo.h"
#include "Exception.h"
#include "Ko2AccessDBFile.h"
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "KoUtils.h"
#include "MainFormFixture.h"
#include "NavBar.h"
#include "Options.h"
#include "ProcessThreads.h"
#include "Screenshot.h"
#include "WaitBounds.h"
#include "contacts/Contact.h"
#include "dialogs/qrPrompter.h"
#include "diary/DiaryViewFrm.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "forms/qrUIUtils.h"
#include "groups/MultiTypesInfoNavigatorFram.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/AppWakeUp.h"
#include "main/InfoRecordNavigator.h"
#include "main/MainFormScreenshot.h"
#include "main/MainFormTray.h"
#include "main/NavigatorFactory.h"
#include "main/ProgramModules.h"
#include "main/WorkPageBaseFrm.h"
#include "notes/NoteViewFrm.h"
#include "notes/StickyNoteViewFrm.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"
#include "secrets/PasswordRecords.h"
#include "secrets/StickyNote.h"
#include "stickies/DesktopStickyNoteFrm.h"
#include "stickies/DesktopStickyNoteManager.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using morvallin::test::kStepBound;
using morvallin::test::MainFormFixture;
using morvallin::test::TRecordingTrayIcon;

// Gives the tests of this file a suite of their own; HeldStartTest builds on it to stop the open
// halfway.
class MainFormTest : public MainFormFixture
{
};

// What the main window showed when its data file opened.
class TOpenWitness : public QObject, public TNoRefInterfacedObject, public IDBFileListener
{
public:
    // Must be made before the window is shown, in the made callback, or the first paints and the
    // opening would be missed. It has to go before the window does, which holds for a local of a
    // test body: the fixture's window outlives it.
    explicit TOpenWitness(QWidget& window)
        : window_(window)
    {
        window.installEventFilter(this);
        TKoDBFileBase::AddListener(this);
    }
    // The listener list is shared by the whole process, so a witness left in it would be called
    // after its death by the next file that opens.
    ~TOpenWitness() override { TKoDBFileBase::RemoveListener(this); }

    void FileOpened(TKoDBFileBase*) override
    {
        // Copies the running count at the moment of the opening; paints itself goes on counting
        // afterwards, so only this copy tells what came before.
        paintsAtOpen = paints;
        cursorAtOpen = window_.cursor().shape();
    }
    void FileClosing(TKoDBFileBase*) override { }
    TNoRefInterfacedObject* GetObject() override { return this; }

    int paints = 0;
    // Stays -1 when no file opens, which tells that apart from an opening before any paint, 0.
    int paintsAtOpen = -1;
    // A shape that no test expects, so a file that never opened cannot pass for one opened under
    // the busy pointer.
    Qt::CursorShape cursorAtOpen = Qt::BlankCursor;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts paints of the window itself; those of its child widgets arrive with another
        // watched object or not at all.
        if (watched == &window_ && event->type() == QEvent::Paint)
            ++paints;
        // Lets the event go on: the witness looks and changes nothing.
        return false;
    }

private:
    QWidget& window_;
};

// A large file takes a while to open: the window is drawn first, and shows the busy pointer until the
// open has ended.
TEST_F(MainFormTest, TheWindowIsDrawnBeforeItsFileOpensAndBusyWhileItOpens)
{
    // Declared outside the callback, because the callback returns before the window is shown and
    // the witness has to live through the open.
    std::unique_ptr<TOpenWitness> witness;
    TMainForm& window
        = Start(true, [&witness](TMainForm& made) { witness = std::make_unique<TOpenWitness>(made); });
    ASSERT_TRUE(TKoDBFileBase::GetInstance()->IsOpen());
    EXPECT_GT(witness->paintsAtOpen, 0) << "the window was not drawn before its file opened";
    EXPECT_EQ(witness->cursorAtOpen, Qt::WaitCursor);
    // Waited for rather than checked at once, since the pointer may be set back a little after the
    // first show has ended.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.cursor().shape() == Qt::ArrowCursor; }, 10000))
        << "the pointer stayed busy";
}

// A desktop that never draws the window (shown minimised, on another desktop): its paints are held back.
class TPaintsWithheld : public QObject
{
public:
    // Made in the callback before the show, so that not even the first paint gets past it.
    explicit TPaintsWithheld(QWidget& window)
        : window_(window)
    {
        // Before the window's own filters, the start-up open's among them.
        qApp->installEventFilter(this);
    }
    ~TPaintsWithheld() override { qApp->removeEventFilter(this); }

    int withheld = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_ || event->type() != QEvent::Paint)
            return false;
        ++withheld;
        // Returning true ends the event here, so neither the window nor a filter on the window
        // learns of the paint.
        return true;
    }

private:
    QWidget& window_;
};

bool FileIsOpen()
{
    // Asked with false, the call may return null when there is no file object, so both null and a
    // closed file count as not open.
    const TKoDBFileBase* file = TKoDBFileBase::GetInstance(false);
    return file != nullptr && file->IsOpen();
}

// A window the desktop does not draw opens its file two seconds after it was shown all the same.
TEST_F(MainFormTest, AWindowNeverDrawnOpensItsFileAfterTwoSeconds)
{
    constexpr std::chrono::milliseconds kFallback {2000};
    std::unique_ptr<TPaintsWithheld> desktop;
    QElapsedTimer shown;
    // The clock starts before the window is made, so the measured time can be longer than the
    // window's own wait but not shorter.
    shown.start();
    TMainForm& window
        = Show([&desktop](TMainForm& made) { desktop = std::make_unique<TPaintsWithheld>(made); });
    // The limit is the two seconds of the fallback plus a step's bound, which leaves a slow
    // machine time to finish the open itself.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.IsFirstShowPending(); },
        int((kFallback + morvallin::test::kStepBound).count())))
        << "the window's file never opened";
    // A coarse timer may fire up to a twentieth early.
    EXPECT_GE(shown.elapsed(), kFallback.count() * 19 / 20) << "opened before the fallback";
    EXPECT_TRUE(FileIsOpen());
    // Shows that the test did its work: without a paint held back, the open might have followed an
    // ordinary drawing.
    EXPECT_GT(desktop->withheld, 0) << "the window would have been drawn";
}

// The user closes the window before the desktop has drawn it: the program ends, and the file it was about to
// open stays closed.
TEST_F(MainFormTest, AWindowClosedBeforeItWasDrawnNeverOpensItsFile)
{
    // Much shorter than the program's own bound, so that the test can outwait it in a tenth of a
    // second.
    constexpr std::chrono::milliseconds kDrawnWithin {50};
    std::unique_ptr<TPaintsWithheld> desktop;
    TMainForm& window = Show(
        [&desktop](TMainForm& made) { desktop = std::make_unique<TPaintsWithheld>(made); }, kDrawnWithin);
    // The first show has to be pending still, or the close below would come after the open and
    // prove nothing.
    ASSERT_TRUE(window.IsFirstShowPending());
    window.close();
    // Started after the open's own wait, it falls due after it.
    bool waited = false;
    // Twice 50 ms is 100 ms, counted from after the close, while the window's own 50 ms began at
    // the show.
    QTimer::singleShot(2 * kDrawnWithin, [&waited] { waited = true; });
    ASSERT_TRUE(QTest::qWaitFor([&waited] { return waited; }, int(morvallin::test::kStepBound.count())));
    // Runs whatever the expired wait may have queued, so that a late open would show before the
    // checks.
    QCoreApplication::processEvents();
    EXPECT_FALSE(FileIsOpen());
    // The close also ends the pending state; a window left pending would still count as about to
    // open its file.
    EXPECT_FALSE(window.IsFirstShowPending());
}

// The program's data file, whose checks wait until the test lets them go on (at most a step's bound) and tell
// the thread they ran on.
class THeldDBFile final : public TKo2AccessDBFile
{
public:
    // Shared by the test and the worker thread through a shared_ptr, so it lives until the last of
    // them lets go. The fields entered, released and thread are read and written under lock.
    struct THold {
        std::mutex lock;
        std::condition_variable changed;
        bool entered = false;
        bool released = false;
        // The thread that ran the checks, set before entered can be seen by the test, since both
        // change under one lock.
        QThread* thread = nullptr;

        // Polled from the test's event loop, so it takes the lock for a moment and does not wait
        // on the condition.
        bool Entered()
        {
            const std::lock_guard guard(lock);
            return entered;
        }
        // Stays released for good: checks that come later pass without waiting. A new round needs
        // a new THold.
        void Release()
        {
            const std::lock_guard guard(lock);
            released = true;
            changed.notify_all();
        }
    };

    explicit THeldDBFile(std::shared_ptr<THold> hold)
        : hold_(std::move(hold))
    {
    }

protected:
    // Reports its arrival, waits for the release and then runs the real checks, so the open
    // behaves as usual apart from the delay.
    void CheckFile(TqrConnectionBase& connection, const QString& password) override
    {
        {
            std::unique_lock guard(hold_->lock);
            hold_->entered = true;
            hold_->thread = QThread::currentThread();
            // The predicate is tested before the first wait, so a release that came earlier is not
            // lost. After kStepBound the checks go on even without one, which keeps a failed test
            // from hanging.
            hold_->changed.wait_for(guard, kStepBound, [this] { return hold_->released; });
        }
        // Runs after the inner block has given the lock back; otherwise Entered and Release would
        // block for as long as the real checks take.
        TKo2AccessDBFile::CheckFile(connection, password);
    }

private:
    std::shared_ptr<THold> hold_;
};

// The start-up open of a file whose checks are held: what happens while it is prepared.
class HeldStartTest : public MainFormTest
{
protected:
    HeldStartTest()
    {
        // The lambda holds its own copy of the shared_ptr, so a file made later has a valid hold
        // even after the test has replaced hold_. The member is initialised before this body runs.
        TKoDBFileBase::SetDBFileClass([hold = hold_] { return std::make_unique<THeldDBFile>(hold); });
    }
    ~HeldStartTest() override
    {
        // Released before the window is closed, because the close waits for the worker, and the
        // worker waits for this.
        hold_->Release();
        // Closed here and not left to the base destructor, so that the held open is over before
        // the usual file class comes back.
        CloseWindow();
        // The file class is registered for the whole process; the tests that follow need the
        // program's own again.
        TKoDBFileBase::SetDBFileClass([] { return std::make_unique<TKo2AccessDBFile>(); });
    }

    // Shows the window and waits until its open is held.
    TMainForm& ShowHeld(std::unique_ptr<TOpenWitness>& witness)
    {
        // Show returns at once and the open starts from the event loop, so the wait below is what
        // brings it to the hold.
        TMainForm& window
            = Show([&witness](TMainForm& made) { witness = std::make_unique<TOpenWitness>(made); });
        EXPECT_TRUE(QTest::qWaitFor([this] { return hold_->Entered(); }, int(kStepBound.count())))
            << "the open never checked its file";
        return window;
    }
    // Tells whether the worker still exists by looking for its name among the process's other
    // threads. The name must match the one the program gives that thread, or this would answer
    // false at all times.
    static bool PreparationRuns()
    {
        return std::ranges::count(TProcessThreads::OtherNames(), std::string("prepared open")) > 0;
    }

    std::shared_ptr<THeldDBFile::THold> hold_ = std::make_shared<THeldDBFile::THold>();
};

// Whether another process would find the file's engine locks taken: each process of its own sees only
// others' locks, and a lock the program dropped unawares shows here.
bool LockedForOtherProcesses(const QString& path)
{
    // Encoded before the fork: the child of a program with several threads should do little more
    // than plain system calls.
    const QByteArray name = QFile::encodeName(path);
    // The probe needs a process of its own for a second reason: closing any descriptor of a file
    // drops all the POSIX locks its process has on it, so opening and closing it here would free
    // the locks being tested.
    const pid_t child = ::fork();
    if (child == 0) {
        const int file = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        struct flock lock = {};
        // A write lock conflicts with both read and write locks, so asking for one finds a lock of
        // either sort.
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // The engine's lock bytes, from the pending byte over the shared range.
        lock.l_start = 0x40000000;
        // The range covers the pending byte, the reserved byte and the 510 shared bytes: 1 + 1 +
        // 510 = 512.
        lock.l_len = 512;
        // F_GETLK takes no lock; it overwrites l_type with F_UNLCK when nothing is in the way and
        // describes the conflicting lock otherwise. A file that cannot be opened counts as not
        // taken.
        const bool taken = file >= 0 && ::fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        ::_exit(taken ? 0 : 1);
    }
    int status = 0;
    // The child's exit code 0 means taken. A failed fork, a failed wait or a child that crashed
    // gives false, so a broken probe makes the test fail.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

// Keys that reach the window.
class TKeyWitness : public QObject
{
public:
    explicit TKeyWitness(QWidget& window) { window.installEventFilter(this); }
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adds one for each key press and nothing for the release that a key click sends as well.
        keys += event->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }
};

// The password checks of the start-up open derive their keys on a worker thread, while the window's event
// loop turns; the user's keys meanwhile are held from the window, which opens its file once the checks have
// passed.
TEST_F(HeldStartTest, TheStartUpOpensChecksRunOnAWorkerWhileTheWindowHoldsTheUsersInput)
{
    std::unique_ptr<TOpenWitness> witness;
    TMainForm& window = ShowHeld(witness);
    // A failed EXPECT in ShowHeld does not stop the test, so it stops here; the checks below mean
    // nothing unless the open is really held.
    ASSERT_FALSE(HasFailure());
    {
        // The worker wrote the thread under this lock, so it is read under it too; the block gives
        // the lock back before the release below needs it.
        const std::lock_guard guard(hold_->lock);
        EXPECT_NE(hold_->thread, QThread::currentThread()) << "the checks held the event loop";
    }
    EXPECT_TRUE(window.IsFirstShowPending());
    EXPECT_FALSE(FileIsOpen());
    // Made after the open has reached its hold, so it counts from zero in the middle of the
    // preparation.
    const TKeyWitness keys(window);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(keys.keys, 0) << "a key reached the window in the middle of its open";

    // From here the worker finishes its checks and the window opens the file from its event loop,
    // which the next wait keeps turning.
    hold_->Release();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.IsFirstShowPending(); }, int(kStepBound.count())));
    EXPECT_TRUE(FileIsOpen());
    EXPECT_EQ(TKoDBFileBase::GetInstance()->FileName(), DemoCopyFileName());
    // The witness saw the pointer while the file opened, which is the moment that counts; by now
    // it may be the arrow again.
    EXPECT_EQ(witness->cursorAtOpen, Qt::WaitCursor);
    EXPECT_EQ(CurrentPanel(), "pnlToday");
    // Another process must see the lock: the checks used a connection on the worker, and closing
    // that one must not have freed the lock of the file now open.
    EXPECT_TRUE(LockedForOtherProcesses(DemoCopyFileName())) << "the open file is not held";
    EXPECT_TRUE(QTest::qWaitFor([] { return !PreparationRuns(); }, int(kStepBound.count())));
    QTest::keyClick(&window, Qt::Key_A);
    // One and not two: the key pressed during the open was dropped, not kept and delivered
    // afterwards.
    EXPECT_EQ(keys.keys, 1) << "the keys stayed held after the open";
}

// The window closed, or the program ended from outside, while the start-up open is prepared: nothing opens
// afterwards, however long the event loop runs on, the worker ends (waited for at the close, left to end on
// its own at an end from outside, which returns at once), and the file is free again.
TEST_F(HeldStartTest, AnOpenBeingPreparedIsDroppedByACloseOrAnEndFromOutside)
{
    // A close waits for the worker, so the hold is released before it. An end from outside must
    // return while the worker is still held, so there the release comes after.
    const struct {
        const char* name;
        bool releaseFirst;
        std::function<void(TMainForm&)> end;
    } cases[] = {
        {"the window closed", true, [](TMainForm& window) { window.close(); }},
        {"an end from outside", false, [](TMainForm& window) { window.EndWithoutFreeing(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hold of the round before is released already and would no longer stop anything. The
        // registered lambda keeps a copy of the old one, so the file class is registered anew with
        // it.
        hold_ = std::make_shared<THeldDBFile::THold>();
        TKoDBFileBase::SetDBFileClass([hold = hold_] { return std::make_unique<THeldDBFile>(hold); });
        std::unique_ptr<TOpenWitness> witness;
        TMainForm& window = ShowHeld(witness);
        ASSERT_FALSE(HasFailure());
        if (c.releaseFirst)
            hold_->Release();
        c.end(window);
        EXPECT_FALSE(window.IsFirstShowPending());
        if (!c.releaseFirst) {
            // Seeing the worker alive after the call has returned proves that the call did not
            // wait for it.
            EXPECT_TRUE(PreparationRuns()) << "the end waited for the preparation";
            hold_->Release();
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !PreparationRuns(); }, int(kStepBound.count())));
        // Time for a hand-over that should not come.
        bool waited = false;
        // A result of the preparation would reach the window through the event loop, so the loop
        // runs on for 100 ms to give it the chance.
        QTimer::singleShot(100, [&waited] { waited = true; });
        ASSERT_TRUE(QTest::qWaitFor([&waited] { return waited; }, int(kStepBound.count())));
        // FileOpened was never called for this round's witness, so its count is still the initial
        // -1. This would catch even a file that opened and was closed again.
        EXPECT_EQ(witness->paintsAtOpen, -1) << "the file opened";
        EXPECT_FALSE(FileIsOpen());
        // Opens the file once more through a fresh object of the held class, whose hold is
        // released by now and does not delay it. It would throw if the dropped open had left the
        // file locked.
        EXPECT_NO_THROW(TKoDBFileBase::CreateOfRegisteredClass()->TestOpen(DemoCopyFileName(), QString()));
        // Each round ends with its window gone before its witness, a local of the loop body, is
        // destroyed.
        CloseWindow();
    }
}

TEST_F(MainFormTest, AFreshStartOpensACopyOfTheDemoFileAndShowsTheTodayPage)
{
    // The new home folder must start without the copy, or the test would not see it being made.
    ASSERT_FALSE(QFileInfo::exists(DemoCopyFileName()));
    TMainForm& window = Start();
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join('\n').toStdString();
    const TKoDBFileBase* file = TKoDBFileBase::GetInstance(false);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsOpen());
    EXPECT_EQ(file->FileName(), DemoCopyFileName());
    // The first start opens the demo copy in place of the default file, which must not be created
    // on the side.
    EXPECT_FALSE(QFileInfo::exists(DefaultFileName()));
    // The file has its default rows: the eleven record types.
    EXPECT_EQ(TInfoTypeMgr::GetInstance()->Count(), 11);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.PageSwitchAllowed());
    EXPECT_EQ(CurrentPanel(), "pnlToday");
    EXPECT_EQ(PageText(), "The Today page is not available in this version yet.");
    EXPECT_EQ(window.windowTitle(), "Copy of Demo.mor - MorvallinPIM - Today");
    EXPECT_TRUE(window.GetRecentFiles().GetItems().contains(DemoCopyFileName()));
    EXPECT_TRUE(tray_->IsVisible());
    // No list page: the status bar points to the help.
    EXPECT_EQ(window.findChild<QLabel*>("sbMainText")->text(), "For help, press F1");
}

// What the last ends from outside could not save is told in one box, under the data files of the records,
// once: the first records named, each title and reason on one line, the rest counted.
TEST_F(MainFormTest, TheRecordsTheLastEndCouldNotSaveAreToldOnce)
{
    const QString home = QStringLiteral("/home/u/Home.mor");
    const QString inHome = QStringLiteral("In the data file '/home/u/Home.mor':\r\n");
    const QString noStart = QStringLiteral("Start Time cannot be empty!");
    // Twelve records for the case of the long list, of which meetingsNamed expects the first ten
    // by name; the box ends that list with "and 2 more".
    QList<TRecordNotSaved> meetings;
    QStringList meetingsNamed;
    for (int number = 1; number <= 12; ++number) {
        meetings.append({QStringLiteral("Event"), QStringLiteral("Meeting %1").arg(number), noStart, home});
        if (number <= 10)
            meetingsNamed.append(
                QStringLiteral("Event 'Meeting %1': Start Time cannot be empty!").arg(number));
    }
    const struct {
        const char* name;
        QList<TRecordNotSaved> records;
        // The part between the box's fixed opening and closing sentences. A title or reason is cut
        // at its first line break, so "One\nTwo" becomes "One", and a text over 80 characters
        // keeps 79 and an ellipsis. Records are grouped by file in order of first appearance. With
        // five files, Home, Club and Work are named, and the two records of Old and the one of
        // Shop make "3 more records in 2 other files".
        QString told;
    } cases[] = {
        {"records of one file",
            {{QStringLiteral("Event"), QStringLiteral("Dentist"), noStart, home},
                {QStringLiteral("Note"), QStringLiteral("Plans"), QStringLiteral("The note is too long."),
                    home}},
            inHome
                + QStringLiteral(
                    "Event 'Dentist': Start Time cannot be empty!\r\nNote 'Plans': The note is too long.")},
        {"a long list", meetings,
            inHome + meetingsNamed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nand 2 more")},
        {"texts longer than a line",
            {{QStringLiteral("Note"), QStringLiteral("Plans\r\nfor the week"), QStringLiteral("One\nTwo"),
                 home},
                {QStringLiteral("Note"), QString(100, u'x'), QString(81, u'y'), home}},
            inHome + QStringLiteral("Note 'Plans': One\r\nNote '") + QString(79, u'x') + QChar(0x2026)
                + QStringLiteral("': ") + QString(79, u'y') + QChar(0x2026)},
        {"records of files with and without a password, and of none named",
            {{QStringLiteral("Event"), QStringLiteral("Dentist"), noStart, home},
                {QStringLiteral("Password"), QString(), QStringLiteral("Title cannot be empty!"),
                    QStringLiteral("/home/u/Secret.mor")},
                {QStringLiteral("Event"), QStringLiteral("Lunch"), noStart, QString()},
                {QStringLiteral("Event"), QStringLiteral("Gym"), noStart, home}},
            inHome
                + QStringLiteral(
                    "Event 'Dentist': Start Time cannot be empty!\r\nEvent 'Gym': Start Time cannot "
                    "be empty!\r\n\r\nIn the data file '/home/u/Secret.mor':\r\nPassword: Title "
                    "cannot be empty!\r\n\r\nEvent 'Lunch': Start Time cannot be empty!")},
        {"records of five files: the first three named, the others counted",
            {{QStringLiteral("Event"), QStringLiteral("Dentist"), noStart, home},
                {QStringLiteral("Event"), QStringLiteral("Match"), noStart,
                    QStringLiteral("/home/u/Club.mor")},
                {QStringLiteral("Event"), QStringLiteral("Audit"), noStart,
                    QStringLiteral("/home/u/Work.mor")},
                {QStringLiteral("Event"), QStringLiteral("Gym"), noStart, home},
                {QStringLiteral("Event"), QStringLiteral("Move"), noStart, QStringLiteral("/home/u/Old.mor")},
                {QStringLiteral("Event"), QStringLiteral("Sale"), noStart,
                    QStringLiteral("/home/u/Shop.mor")},
                {QStringLiteral("Event"), QStringLiteral("Pack"), noStart,
                    QStringLiteral("/home/u/Old.mor")}},
            inHome
                + QStringLiteral(
                    "Event 'Dentist': Start Time cannot be empty!\r\nEvent 'Gym': Start Time cannot be "
                    "empty!\r\n\r\nIn the data file '/home/u/Club.mor':\r\nEvent 'Match': Start "
                    "Time cannot be empty!\r\n\r\nIn the data file '/home/u/Work.mor':\r\nEvent "
                    "'Audit': Start Time cannot be empty!\r\n\r\nand 3 more records in 2 other files")},
        {"a kind longer than a line", {{QString(100, u'k'), QString(), noStart, QString()}},
            QString(79, u'k') + QChar(0x2026) + QStringLiteral(": Start Time cannot be empty!")},
    };
    // Started with an empty list, so the start itself tells nothing, as the next line makes sure;
    // every box after it comes from the loop.
    Start();
    ASSERT_TRUE(boxes_.isEmpty()) << boxes_.join('\n').toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so the count below is that of this case alone.
        boxes_.clear();
        TOptions::GetInstance()->AddRecordsNotSaved(c.records);
        // Called twice on purpose: the first call shows the box and forgets the records, so the
        // second finds none and the count stays at one.
        TellRecordsNotSaved();
        TellRecordsNotSaved();
        ASSERT_EQ(boxes_.size(), 1) << boxes_.join('\n').toStdString();
        EXPECT_EQ(boxes_.first(),
            QStringLiteral("When the program was last ended by the system, these records could not be saved:"
                           "\r\n\r\n")
                + c.told + QStringLiteral("\r\n\r\nPlease enter your changes again."));
    }
}

// A settings file edited by hand or damaged may hold anything in its list of records not saved: the box
// still fits the screen, every line of it one line of the box, and a key answers it.
TEST_F(MainFormTest, AHostileListOfRecordsNotSavedStillMakesABoxThatFitsTheScreen)
{
    const QString noStart = QStringLiteral("Start Time cannot be empty!");
    // 1 << 20 is 1,048,576 characters, far beyond any line, in a field that the program itself
    // fills with a short word.
    const QString megabyte(1 << 20, u'x');
    QList<TRecordNotSaved> distinctFiles;
    for (int number = 1; number <= 3000; ++number)
        distinctFiles.append({QStringLiteral("Event"), QStringLiteral("Meeting %1").arg(number), noStart,
            QStringLiteral("/home/u/File %1.mor").arg(number)});
    const struct {
        const char* name;
        QList<TRecordNotSaved> records;
    } cases[] = {
        {"a kind of a megabyte",
            {{megabyte, QStringLiteral("Dentist"), noStart, QStringLiteral("/home/u/Home.mor")}}},
        {"a file of a megabyte",
            {{QStringLiteral("Event"), QStringLiteral("Dentist"), noStart, u'/' + megabyte}}},
        {"a path of many folders",
            {{QStringLiteral("Event"), QStringLiteral("Dentist"), noStart,
                QStringLiteral("/home/u/Documents and Settings/Personal Records/").repeated(12)
                    + QStringLiteral("Home.mor")}}},
        {"3,000 distinct files", distinctFiles},
    };
    Start();
    // With the null handler the box opens as a real modal widget, since its size on the screen is
    // what is being tested.
    const TqrPrompter::THandlerScope realBoxes(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOptions::GetInstance()->AddRecordsNotSaved(c.records);
        QRect frame;
        QRect screen;
        QList<int> lineHeights;
        // Queued before the call that shows the box, because that call returns only after the
        // answer; the timer fires inside the box's event loop and closes it with Return.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            frame = box->frameGeometry();
            // The available area leaves out panels and docks, so a box that fits it is not hidden
            // behind them.
            screen = box->screen()->availableGeometry();
            // Each data file's line takes one line of the box.
            const QLabel* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(text, nullptr);
            // Each line that names a data file is laid out again at the label's own width with
            // word wrap. A height above one line of text means that the box had to break it.
            const QFontMetrics metrics(text->font());
            for (const QString& line : text->text().split(QStringLiteral("\r\n")))
                if (line.startsWith(QStringLiteral("In the data file")))
                    lineHeights.append(
                        metrics.boundingRect(QRect(0, 0, text->width(), 0), Qt::TextWordWrap, line).height());
            EXPECT_TRUE(morvallin::test::SavedScreenshot(
                *box, QStringLiteral("records-not-saved/%1.png").arg(QString::fromLatin1(c.name))));
            QTest::keyClick(box, Qt::Key_Return);
        });
        TellRecordsNotSaved();
        // Checked after the box has closed, from the copies taken while it was up.
        EXPECT_TRUE(screen.contains(frame))
            << frame.width() << "x" << frame.height() << " on " << screen.width() << "x" << screen.height();
        // Without this, a box with no data file line would pass the loop below without a single
        // check.
        EXPECT_FALSE(lineHeights.isEmpty());
        // One line spacing is the limit, with a pixel more for rounding.
        for (int height : lineHeights)
            EXPECT_LE(height, QFontMetrics(QApplication::font("QMessageBox")).lineSpacing() + 1);
        EXPECT_TRUE(TOptions::GetInstance()->ReadRecordsNotSaved().isEmpty()) << "answered, and so forgotten";
    }
}

// An end from outside keeps what it could not save with the data file; of a file with a password, without
// the titles.
TEST_F(MainFormTest, AnEndFromOutsideKeepsNoTitleOfAFileWithAPassword)
{
    TMainForm& window = Start();
    // The demo copy opens without a password, so it gets one here; it closes and opens again, so
    // the editor is made after this.
    ChangeOpenFilePassword(QString(), QStringLiteral("secret"));
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    const QString fileName = file.FileName();
    TEditInfoBaseForm* editor = TEditInfoBaseForm::NewRecord(&window, TNote::ClassType(), NullInteger);
    editor->Record()->SetName(QStringLiteral("Letters to the bank"));
    // The trigger makes every insert into T_Note fail, so the end cannot save the open editor's
    // note and has to keep it as a record not saved.
    file.Connection()->ExecSQL(QStringLiteral(
        "CREATE TRIGGER FailNoteSave BEFORE INSERT ON T_Note BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    window.EndWithoutFreeing();
    const QList<TRecordNotSaved> kept = TOptions::GetInstance()->ReadRecordsNotSaved();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].Kind, QStringLiteral("Note"));
    // The title would otherwise lie readable in the settings file, outside the protected data
    // file; the kind, the reason and the file name are enough to tell the user.
    EXPECT_EQ(kept[0].Title, QString());
    EXPECT_TRUE(kept[0].Reason.contains(QStringLiteral("disk full"))) << kept[0].Reason.toStdString();
    EXPECT_EQ(kept[0].FileName, fileName);
    // The end frees no window; the next test is to find none.
    TEditInfoFormRegistry::GetInstance().FreeAll();
}

// The program keeps a letter typed with Alt out of its text boxes: Alt+S, no command of the password
// editor, adds nothing to the hidden password, and Alt+H still answers the check box it underlines.
TEST_F(MainFormTest, ALetterTypedWithAltStaysOutOfAHiddenPassword)
{
    TMainForm& window = Start();
    TEditInfoBaseForm* editor = TEditInfoBaseForm::NewRecord(&window, TPassword::ClassType(), NullInteger);
    ASSERT_NE(editor, nullptr);
    editor->show();
    QApplication::setActiveWindow(editor);
    auto* password = editor->findChild<QLineEdit*>(QStringLiteral("edtPassword"));
    auto* hide = editor->findChild<QCheckBox*>(QStringLiteral("cbHidePassword"));
    ASSERT_NE(password, nullptr);
    ASSERT_NE(hide, nullptr);
    // The test is about a hidden password, so it makes sure that the field starts out hidden.
    ASSERT_EQ(password->echoMode(), QLineEdit::Password);
    password->setFocus();
    QTest::keyClicks(password, QStringLiteral("secret"));
    // S belongs to no command of this editor, so nothing takes the key before the line edit, and
    // the text must still be the six letters typed before.
    QTest::keyClick(password, 's', Qt::AltModifier);
    EXPECT_EQ(password->text(), QStringLiteral("secret"));
    QTest::keyClick(password, 'h', Qt::AltModifier);
    // Qt clicks a check box reached by its shortcut with a short animation, so the state changes a
    // moment after the key.
    EXPECT_TRUE(
        QTest::qWaitFor([hide] { return !hide->isChecked(); }, int(morvallin::test::kStepBound.count())));
    EXPECT_EQ(password->text(), QStringLiteral("secret"));
    // Editors belong to a registry of the process and not to the fixture, so this one is freed
    // here before the window goes.
    TEditInfoFormRegistry::GetInstance().FreeAll();
}

// The program's modules, started as the program starts them, let a sticky note sized to its text be
// saved and read back.
TEST_F(MainFormTest, AStickyNoteWithTextSavesAndLoads)
{
    Start();
    // NullInteger in place of an ID makes a new record; Save gives it the ID under which it is
    // loaded below.
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    note->SetContent(QStringLiteral("Call the bank\nbefore noon"));
    ASSERT_NO_THROW(note->Save());
    const auto loaded = TDomainObject::Create<TStickyNote>(note->GetID());
    EXPECT_EQ(loaded->GetContent(), QStringLiteral("Call the bank\nbefore noon"));
    EXPECT_TRUE(loaded->IsAutoSized());
    // Two short lines of text make a note wider than it is high, so the bounds came from measuring
    // the text.
    EXPECT_GT(loaded->GetFormBounds().width(), loaded->GetFormBounds().height());
}

TEST_F(MainFormTest, EveryPanelShowsItsPageAndNavigator)
{
    Start();
    const struct {
        const char* panel;
        TWorkPageKind kind;
        const char* caption;
    } rows[] = {
        {"pnlCalendars", wpkCalendar, "Calendar"},
        {"pnlEvent", wpkInfo, "Events"},
        {"pnlTask", wpkInfo, "Tasks"},
        {"pnlAdvancedFind", wpkAdvancedFind, "Search"},
        {"pnlRecycleBin", wpkRecycleBin, "Recycle Bin"},
        {"pnlToday", wpkToday, "Today"},
    };
    // The rows run in one window, so each click also tests leaving the page of the row before.
    for (const auto& row : rows) {
        ClickPanel(QString::fromLatin1(row.panel));
        EXPECT_EQ(CurrentPanel(), row.panel);
        EXPECT_EQ(window_->GetWorkPage()->Caption(), row.caption) << row.panel;
        // The page's text repeats its caption, so the row of pnlEvent expects "The Events page is
        // not available in this version yet."
        EXPECT_EQ(
            PageText(), QStringLiteral("The %1 page is not available in this version yet.").arg(row.caption));
        EXPECT_TRUE(window_->GetWorkPage()->isVisible()) << row.panel;
        TWorkPageKind kind = wpkToday;
        int infoTypeID = 0;
        window_->GetCurrentWorkPage(kind, infoTypeID);
        EXPECT_EQ(kind, row.kind) << row.panel;
        // A record type goes with an info page and with no other kind: Events and Tasks have one,
        // while Calendar, Search, Recycle Bin and Today give the null integer.
        EXPECT_EQ(kind == wpkInfo, !TDBUtils::IsNullInteger(infoTypeID)) << row.panel;
        // Only the page shown is left under the client panel.
        EXPECT_EQ(window_->findChildren<TWorkPageBaseForm*>().size(), 2) << row.panel; // with the empty page
    }
}

TEST_F(MainFormTest, TheNotesAndContactsPanelsShowAllRecordsOfTheFile)
{
    Start();
    // Both records are saved before their panels are opened, so the pages have to read them from
    // the file.
    auto note = TDomainObject::Create<TNote>(NullInteger);
    note->SetTitle(QStringLiteral("shopping"));
    note->Save();
    auto contact = TDomainObject::Create<TContact>(NullInteger);
    contact->SetFullName(QStringLiteral("Ann Lee"));
    contact->Save();
    const struct {
        const char* panel;
        const char* caption;
        TInfoObject* record;
    } rows[] = {{"pnlNote", "All Notes", note.get()}, {"pnlContact", "All Contacts", contact.get()}};
    for (const auto& row : rows) {
        ClickPanel(QString::fromLatin1(row.panel));
        EXPECT_EQ(CurrentPanel(), row.panel);
        auto* page = qobject_cast<TInfoViewBaseForm*>(window_->GetWorkPage());
        ASSERT_NE(page, nullptr) << row.panel;
        // Compares addresses: there is one class object per record type, and the page must hold
        // the very one of the record.
        EXPECT_EQ(&page->InfoClass(), &row.record->GetInfoClass());
        EXPECT_EQ(page->Caption(), QLatin1String(row.caption));
        ASSERT_NE(page->GetDataSet(), nullptr);
        EXPECT_TRUE(page->GetDataSet()->GetShowAll());
        // The fresh start opened the demo file's copy: its records are listed beside the one saved here.
        EXPECT_TRUE(page->GetDataSet()->LocateObject(*row.record));
        TWorkPageKind kind = wpkToday;
        int infoTypeID = 0;
        window_->GetCurrentWorkPage(kind, infoTypeID);
        EXPECT_EQ(kind, wpkInfo);
        EXPECT_EQ(infoTypeID, row.record->GetInfoTypeID());
    }
}

TEST_F(MainFormTest, TheDesktopNotesPanelListsTheNotesAndTheirWindowsStandOnTheDesktop)
{
    Start();
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    note->SetContent(QStringLiteral("Water the plants"));
    note->Save();
    // Looked up before any panel is clicked, so it is the saving that brings the window, and not
    // the list page.
    ASSERT_NE(TDesktopStickyNoteManager::GetInstance()->FindWindow(note->GetID()), nullptr);
    ClickPanel(QStringLiteral("pnlStickyNote"));
    auto* page = qobject_cast<TStickyNoteViewForm*>(window_->GetWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Caption(), QStringLiteral("All Desktop Notes"));
    ASSERT_NE(page->GetDataSet(), nullptr);
    EXPECT_TRUE(page->GetDataSet()->LocateObject(*note));
}

// A desktop note stays below the other windows: its question opens over the main window, or on its own
// while the main window is away.
TEST_F(MainFormTest, AQuestionFromADesktopNoteOpensOverTheMainWindowOrOnItsOwn)
{
    Start();
    const QList<TDesktopStickyNoteForm*> notes = TDesktopStickyNoteManager::GetInstance()->NoteWindows();
    ASSERT_FALSE(notes.isEmpty());
    TDesktopStickyNoteForm* note = notes.first();
    // The rows depend on their order: the first needs the window shown, and the second minimises
    // it and leaves it so.
    const struct {
        const char* Name;
        bool MainWindowMinimised;
        QWidget* Owner;
    } rows[] = {
        {"the main window shown", false, window_.get()},
        {"the main window minimised", true, nullptr},
    };
    for (const auto& row : rows) {
        if (row.MainWindowMinimised)
            window_->MinimizeAction()->trigger();
        // The user has right-clicked the note.
        QApplication::setActiveWindow(note);
        // The script answers the question in place of a dialog and records who was to own it. It
        // is new in each round, so it holds one question at most here.
        TqrPrompter::TScript script;
        // The answer No keeps the note alive, and with it the pointer that the second round uses.
        script.NextAnswer(TqrAnswer::No);
        note->actDelete->trigger();
        ASSERT_EQ(script.Asked().size(), 1u) << row.Name;
        // The note is the active window, yet it must not own the question, which would then lie
        // below the other windows with it.
        EXPECT_EQ(script.Asked()[0].owner, row.Owner) << row.Name;
    }
}

// A desktop note is used with the mouse only: when the window manager hands the focus round (the main
// window minimised, Alt+Tab), the note does not take it, and the keys still reach the main window.
TEST_F(MainFormTest, ADesktopNoteNeverTakesTheFocusFromTheMainWindow)
{
    Start();
    const QList<TDesktopStickyNoteForm*> notes = TDesktopStickyNoteManager::GetInstance()->NoteWindows();
    ASSERT_FALSE(notes.isEmpty());
    TDesktopStickyNoteForm* note = notes.first();
    ASSERT_TRUE(note->isVisible());
    // The action toggles, so the plain note has to come first; the second round then tests it on
    // top.
    for (const bool alwaysOnTop : {false, true}) {
        // Always on top gives the note new window flags.
        if (alwaysOnTop)
            note->actAlwaysOnTop->trigger();
        // The note shown again with them is activated by the offscreen platform.
        QApplication::processEvents();
        // The main window gets the focus after the note's change has settled, so that the request
        // below is the only thing that could take it away.
        QApplication::setActiveWindow(window_.get());
        // Asks for the focus as a window manager would; the events are run before the check, since
        // an activation may arrive through the loop.
        note->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), window_.get()) << "always on top: " << alwaysOnTop;
    }
}

TEST_F(MainFormTest, ThePasswordPanelsShowAllRecordsOfTheirType)
{
    Start();
    const struct {
        const char* panel;
        const char* className;
        const char* caption;
    } rows[] = {
        {"pnlPassword", "TPassword", "All Passwords"},
        {"pnlFavorite", "TFavoriteURL", "All Favorite URLs"},
    };
    // The class is checked by name as well as by caption, because the two panels show pages of the
    // same base type.
    for (const auto& row : rows) {
        ClickPanel(QString::fromLatin1(row.panel));
        EXPECT_EQ(CurrentPanel(), row.panel);
        auto* page = qobject_cast<TInfoViewBaseForm*>(window_->GetWorkPage());
        ASSERT_NE(page, nullptr) << row.panel;
        EXPECT_EQ(page->Caption(), row.caption);
        EXPECT_EQ(page->InfoClass().ClassName(), QLatin1String(row.className));
        EXPECT_TRUE(page->GetDataSet()->GetShowAll());
    }
}

TEST_F(MainFormTest, TheDiaryPanelShowsTheDiaryByDate)
{
    Start();
    auto entry = TDomainObject::Create<TDiary>(NullInteger);
    entry->SetTitle(QStringLiteral("first day"));
    entry->Save();
    ClickPanel(QStringLiteral("pnlDiary"));
    EXPECT_EQ(CurrentPanel(), "pnlDiary");
    auto* page = qobject_cast<TDiaryViewForm*>(window_->GetWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Caption(), QStringLiteral("Diary"));
    ASSERT_NE(page->GetDataSet(), nullptr);
    // The diary is shown by date and yet lists all entries, so the new one is found without
    // choosing its day first.
    EXPECT_TRUE(page->GetDataSet()->GetShowAll());
    EXPECT_TRUE(page->GetDataSet()->LocateObject(*entry));
    // Lets the page lay itself out and draw before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*window_, QStringLiteral("diary/main-window.png")));
}

TEST_F(MainFormTest, BeforeTheFirstFileOpensAPanelClickDoesNothing)
{
    // The window is made but not shown, and the start-up open belongs to the first show, so no
    // file is open here.
    Start(false);
    ClickPanel(QStringLiteral("pnlNote"));
    // The active panel is still the first one, so the click was refused and not merely left
    // without a page.
    EXPECT_EQ(CurrentPanel(), "pnlToday");
    EXPECT_FALSE(TKoDBFileBase::GetInstance(false) && TKoDBFileBase::GetInstance()->IsOpen());
}

TEST_F(MainFormTest, ShowWorkPageChoosesThePanelOfTheKindAndRecordType)
{
    Start();
    const auto typeOf
        = [](const char* className) { return InfoTypeIDOfClassName(QString::fromLatin1(className)); };
    // The rows build on each other: the info row without a record type expects the calendar
    // because the row before it went there. Software registration codes have no panel of their own
    // and appear under pnlPassword.
    const struct {
        TWorkPageKind kind;
        int infoTypeID;
        const char* panel;
        const char* caption;
    } rows[] = {
        {wpkInfo, typeOf("TSoftRegCode"), "pnlPassword", "All Software Registration Codes"},
        {wpkInfo, typeOf("TDiary"), "pnlDiary", "Diary"},
        // The group navigator of a record type whose list page exists shows all its records at first.
        {wpkInfo, typeOf("TNote"), "pnlNote", "All Notes"},
        {wpkCalendar, NullInteger, "pnlCalendars", "Calendar"},
        // No record type: nothing happens.
        {wpkInfo, NullInteger, "pnlCalendars", "Calendar"},
        {wpkRecycleBin, NullInteger, "pnlRecycleBin", "Recycle Bin"},
    };
    for (const auto& row : rows) {
        window_->ShowWorkPage(row.kind, row.infoTypeID);
        EXPECT_EQ(CurrentPanel(), row.panel);
        EXPECT_EQ(window_->GetWorkPage()->Caption(), row.caption);
    }
    // The event that pages post does the same.
    QCoreApplication::postEvent(window_.get(), new TShowWorkPageEvent(0x100 | wpkToday, NullInteger));
    // Delivers the events waiting for this window at once, without running the rest of the loop.
    QCoreApplication::sendPostedEvents(window_.get());
    EXPECT_EQ(CurrentPanel(), "pnlToday");
}

TEST_F(MainFormTest, TheGoMenuGoesToItsPageAndChecksTheShownOne)
{
    Start();
    QMenu* go = window_->findChild<QMenu*>(QStringLiteral("siGoto"));
    ASSERT_NE(go, nullptr);
    // The size is checked before the entries are taken by position, so at(6) below exists and a
    // changed menu is noticed here.
    ASSERT_EQ(go->actions().size(), 15);
    go->actions().at(6)->trigger(); // Notes
    EXPECT_EQ(CurrentPanel(), "pnlNote");
    const TWorkPageBaseForm* notesPage = window_->GetWorkPage();
    // The check marks are brought up to date when the menu is about to open. The signal is sent by
    // hand, so that no popup has to be shown.
    emit go->aboutToShow();
    for (int i = 0; i < go->actions().size(); ++i)
        EXPECT_EQ(go->actions().at(i)->isChecked(), i == 6) << i;
    // Choosing the page shown again leaves it alone.
    go->actions().at(6)->trigger();
    // The same address means that the page was kept; a page built again would lose what the user
    // was doing in it.
    EXPECT_EQ(window_->GetWorkPage(), notesPage);
    EXPECT_EQ(go->actions().at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
}

// A navigator whose page refuses to go, as a page with unsaved changes whose user cancels.
class RefusingNavigator : public TWorkPageNavigatorFrame
{
public:
    // The page that says no for as long as refuse is set. CloseQuery is what the window asks
    // before it gives up a page.
    class Page : public TWorkPageBaseForm
    {
    public:
        using TWorkPageBaseForm::TWorkPageBaseForm;
        bool CloseQuery() override { return !refuse; }
        // Static, because the window makes the page and the test sets the answer from outside. It
        // is shared by all pages of the class and keeps its last value when a test ends.
        static inline bool refuse = true;
    };

    using TWorkPageNavigatorFrame::TWorkPageNavigatorFrame;
    // Hands the listener a function that makes the page, since the owner widget is the window's to
    // choose, then sets the caption and reports the page as shown. The caption comes second, as it
    // belongs to the page now current.
    void Activate() override
    {
        GetListener()->ShowWorkPage([](QWidget* owner) { return new Page(owner); });
        GetListener()->SetWorkPageCaption(QStringLiteral("Refusing"));
        GetListener()->WorkPageShown();
    }
    // Whatever page is asked for, this navigator has just the one.
    void ShowWorkPage(TWorkPageKind, int) override { Activate(); }
    // Reports the calendar, the kind it is registered for; the null integer says that no record
    // type goes with it.
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override
    {
        kind = wpkCalendar;
        infoTypeID = NullInteger;
    }
};

TEST_F(MainFormTest, APageThatRefusesKeepsThePanelAndTheWindow)
{
    // Registered before Start, so that the window finds this navigator for its calendar panel.
    TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkCalendar,
        [](const TNavBarPanelInfo&, QWidget* owner) { return new RefusingNavigator(owner); });
    Start();
    ClickPanel(QStringLiteral("pnlCalendars"));
    EXPECT_EQ(window_->GetWorkPage()->Caption(), "Refusing");
    // The page refuses to go, so the panel must fall back to the calendar and not show Notes above
    // a page that stayed.
    ClickPanel(QStringLiteral("pnlNote"));
    EXPECT_EQ(CurrentPanel(), "pnlCalendars");
    window_->ExitAction()->trigger();
    EXPECT_TRUE(window_->isVisible());
    // A change of data file would take the page away as well, so it is refused for the same
    // reason.
    EXPECT_FALSE(window_->CanChangeFile());
    // The same action now closes the window, which shows that the page's answer alone held it
    // back.
    RefusingNavigator::Page::refuse = false;
    window_->ExitAction()->trigger();
    EXPECT_FALSE(window_->isVisible());
    // The registry is shared by the process: an empty function takes this class out, so that later
    // tests do not get its page.
    TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkCalendar, {});
}

// A list page over the keys 10, 20 and 30 that tells its handlers when its list changes.
class ListPage : public TWorkPageBaseForm, public IInfoRecordNavigator
{
public:
    using TWorkPageBaseForm::TWorkPageBaseForm;
    // Marks the page as a list, which makes the window pass record navigation on to it.
    bool IsInfoViewPage() const override { return true; }
    int GetInfoTypeID() const override { return 77; }
    bool CanGoFirst(int id) const override { return id != 10; }
    bool CanGoPrior(int id) const override { return id != 10; }
    bool CanGoNext(int id) const override { return id != 30; }
    bool CanGoLast(int id) const override { return id != 30; }
    int GetFirstID(int) const override { return 10; }
    // Plain steps of ten without a check of the ends: the prior of 10 would be 0, which is no key
    // here, so callers ask CanGoPrior and CanGoNext first.
    int GetPriorID(int id) const override { return id - 10; }
    int GetNextID(int id) const override { return id + 10; }
    int GetLastID(int) const override { return 30; }
    // Keeps one handler, the window's, under the fixed ID 1; a second one would replace it.
    THandlerID AddListChangedHandler(TListChangedHandler handler) override
    {
        handler_ = std::move(handler);
        return 1;
    }
    void RemoveListChangedHandler(THandlerID) override { handler_ = {}; }
    // Needs a handler to have been added, since calling an empty std::function throws.
    void ChangeList() { handler_(*this); }

private:
    TListChangedHandler handler_;
};

// Takes the rest from RefusingNavigator: its ShowWorkPage calls the virtual Activate and so ends
// up here, with a list page that agrees to go.
class ListNavigator : public RefusingNavigator
{
public:
    using RefusingNavigator::RefusingNavigator;
    void Activate() override
    {
        GetListener()->ShowWorkPage([](QWidget* owner) { return new ListPage(owner); });
        GetListener()->WorkPageShown();
    }
};

TEST_F(MainFormTest, RecordNavigationFollowsTheListPageShown)
{
    TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkInfo,
        [](const TNavBarPanelInfo&, QWidget* owner) { return new ListNavigator(owner); });
    Start();
    IInfoRecordNavigator* navigator = GetInfoRecordNavigator();
    // The window itself is the navigator that editors get; it passes their questions on to the
    // page shown, so they need not know when that changes.
    ASSERT_EQ(navigator, window_.get());
    int told = 0;
    // The handler is given to the window and not to a page, so it survives the change of page that
    // follows.
    const auto id = navigator->AddListChangedHandler([&told](IInfoRecordNavigator&) { ++told; });
    // Without a list page there is nothing to step through.
    EXPECT_TRUE(TDBUtils::IsNullInteger(navigator->GetInfoTypeID()));
    // The demo file's start shows Today, which is no list, so even a plausible key has no next
    // one.
    EXPECT_FALSE(navigator->CanGoNext(10));

    ClickPanel(QStringLiteral("pnlNote"));
    EXPECT_EQ(told, 1); // the switch
    EXPECT_EQ(navigator->GetInfoTypeID(), 77);
    // 10 is the first key and 30 the last, so each is closed on one side, while 20 can go both
    // ways.
    const struct {
        int id;
        bool first, prior, next, last;
    } rows[] = {{10, false, false, true, true}, {20, true, true, true, true}, {30, true, true, false, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(navigator->CanGoFirst(row.id), row.first) << row.id;
        EXPECT_EQ(navigator->CanGoPrior(row.id), row.prior) << row.id;
        EXPECT_EQ(navigator->CanGoNext(row.id), row.next) << row.id;
        EXPECT_EQ(navigator->CanGoLast(row.id), row.last) << row.id;
    }
    EXPECT_EQ(navigator->GetNextID(20), 30);
    EXPECT_EQ(navigator->GetFirstID(30), 10);
    // The cast holds because the note panel's navigator makes nothing but a ListPage.
    static_cast<ListPage*>(window_->GetWorkPage())->ChangeList();
    // The page's own change is the second call after the one for the switch, so the window passes
    // it on to its handlers.
    EXPECT_EQ(told, 2);
    navigator->RemoveListChangedHandler(id);
    ClickPanel(QStringLiteral("pnlToday"));
    // Leaving the list page would be a third call, but the handler was removed just before.
    EXPECT_EQ(told, 2);
    // Asking for a step without a list page is an error of the caller and throws, whereas the
    // CanGo questions answer false.
    EXPECT_THROW(navigator->GetNextID(20), EAssertionFailed);
    // The program's group navigators come back for the tests that follow.
    RegisterInfoNavigators();
}

TEST_F(MainFormTest, MinimizeOnCloseMinimisesWhileExitStillCloses)
{
    TOptions::GetInstance()->SetMinimizeOnClose(true);
    // Switched off, so the close leads to an ordinary minimised window whatever the tray would do.
    TOptions::GetInstance()->SetMinimizeToSystemTray(false);
    Start();
    window_->close();
    QApplication::processEvents();
    EXPECT_TRUE(window_->Tray().IsMinimized());
    // Exit means the end of the program and must get past the option that turns a close into a
    // minimise.
    window_->ExitAction()->trigger();
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainFormTest, TrayClicksMinimiseIntoTheTrayAndRestore)
{
    Start();
    // The balloon is shown only while this option is set, so the test needs it in its first state.
    ASSERT_TRUE(TOptions::GetInstance()->GetMinToTrayIconPrompt());
    tray_->Click(ITrayIcon::TClick::Left);
    // The window is hidden from the event loop and not inside the click, so the events are run
    // before looking.
    QApplication::processEvents();
    EXPECT_TRUE(window_->Tray().IsMinimized());
    EXPECT_FALSE(window_->isVisible()); // hidden into the tray
    ASSERT_EQ(tray_->messages.size(), 1);
    EXPECT_EQ(tray_->messages[0].Title, "MorvallinPIM is still running");
    EXPECT_EQ(tray_->messages[0].TimeoutMs, 10000);
    // Showing the balloon clears the option, which is stored, so it does not come back after a
    // restart either.
    EXPECT_FALSE(TOptions::GetInstance()->GetMinToTrayIconPrompt());
    // The two actions mirror the state: minimised, only the way back is open.
    EXPECT_FALSE(window_->MinimizeAction()->isEnabled());
    EXPECT_TRUE(window_->RestoreAction()->isEnabled());

    // The same click does the opposite this time, since the window is in the tray.
    tray_->Click(ITrayIcon::TClick::Left);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->isMinimized());
    // The balloon explains the icon once only.
    window_->MinimizeAction()->trigger();
    QApplication::processEvents();
    // Still the single message of the first time, after a second trip into the tray.
    EXPECT_EQ(tray_->messages.size(), 1);

    // A right click with a file open opens the tray menu.
    window_->RestoreAction()->trigger();
    tray_->Click(ITrayIcon::TClick::Right);
    EXPECT_TRUE(window_->Tray().Menu()->isVisible());
    // Hidden again, so that no open popup is left when the window is closed.
    window_->Tray().Menu()->hide();
}

TEST_F(MainFormTest, WithoutATrayTheMinimisedWindowStaysOnTheDesktop)
{
    TOptions::GetInstance()->SetMinimizeToSystemTray(true);
    Start();
    tray_->SetTrayAvailable(false);
    window_->MinimizeAction()->trigger();
    QApplication::processEvents();
    // Hiding the window without a tray icon would leave the user no way back to it, so the option
    // gives way and it stays minimised.
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isMinimized());
    window_->RestoreAction()->trigger();
    EXPECT_FALSE(window_->isMinimized());

    // Hidden into a tray that then goes away, the window comes back minimised.
    tray_->SetTrayAvailable(true);
    // With the tray back, the same action hides the window again, so the choice is made anew at
    // each minimise.
    window_->MinimizeAction()->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(window_->isVisible());
    // The icon goes away while the window is hidden. It must reappear at once, without events
    // being run, and minimised, as the user left it.
    tray_->SetTrayAvailable(false);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isMinimized());
    window_->RestoreAction()->trigger();
    EXPECT_FALSE(window_->isMinimized());
}

TEST_F(MainFormTest, ASecondStartWakesTheMinimisedWindowThroughRestore)
{
    Start();
    window_->MinimizeAction()->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window_->Tray().IsMinimized());
    TAppWakeUp::WakeUp(window_.get());
    QApplication::processEvents();
    EXPECT_TRUE(window_->isVisible());
    // A window raised by hand could be visible and still minimised; coming back through Restore
    // clears both.
    EXPECT_FALSE(window_->isMinimized());
}

TEST_F(MainFormTest, EveryWindowCanAskWhetherTheMinimisedWindowIsLocked)
{
    TOptions* options = TOptions::GetInstance();
    options->SetMinimizeToSystemTray(true);
    options->SetRequireLoginFromMinimum(true);
    Start();
    // The default file, protected by a password.
    ChangeOpenFilePassword(QString(), QStringLiteral("pw"));

    // Shared by both rounds; the ASSERT inside ends just the lambda, but a failure there marks the
    // test as failed.
    const auto minimize = [this] {
        window_->MinimizeAction()->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(window_->Tray().IsMinimized());
    };
    // Locked needs four things together: a main window, minimised, the login option and a password
    // on the open file. The test takes them away one after another, and each time the answer must
    // be no.
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized()) << "shown";
    minimize();
    EXPECT_TRUE(TKoUtils::IsLockedWhileMinimized());
    options->SetRequireLoginFromMinimum(false);
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized()) << "no login asked";
    options->SetRequireLoginFromMinimum(true);
    // The answer is queued before the action, because the login dialog opens inside trigger and
    // blocks until it is answered.
    morvallin::test::AnswerLoginWith(QStringLiteral("pw"));
    window_->RestoreAction()->trigger();
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized()) << "restored";

    minimize();
    // The file changes its password while the window stays minimised, so the question has to look
    // at the file each time and not at a value kept from the minimise.
    ChangeOpenFilePassword(QStringLiteral("pw"), QString());
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized()) << "no password";
    ChangeOpenFilePassword(QString(), QStringLiteral("pw"));
    ASSERT_TRUE(TKoUtils::IsLockedWhileMinimized());
    // Asked without a window, the question must answer no and not reach for the one destroyed.
    CloseWindow();
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized()) << "no main window";
}

TEST_F(MainFormTest, WithoutATrayARestoreByTheDesktopStillAsksForThePassword)
{
    TOptions* options = TOptions::GetInstance();
    options->SetMinimizeToSystemTray(true);
    options->SetRequireLoginFromMinimum(true);
    Start();
    ChangeOpenFilePassword(QString(), QStringLiteral("pw"));
    tray_->SetTrayAvailable(false);
    window_->MinimizeAction()->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window_->isVisible());
    // Visible on the taskbar counts as locked all the same: being minimised decides, not being
    // hidden.
    ASSERT_TRUE(TKoUtils::IsLockedWhileMinimized());

    // The taskbar restores the window; a refused password minimises it again.
    window_->setWindowState(Qt::WindowNoState);
    // An empty password cancels the dialog. The answer is queued after the state change: the login
    // comes from the event loop here, so it opens first and the answer then finds it.
    morvallin::test::AnswerLoginWith(QString());
    QApplication::processEvents();
    EXPECT_TRUE(window_->isMinimized());
    // The refusal must leave the lock in force, or cancelling would be a way past the password.
    EXPECT_TRUE(TKoUtils::IsLockedWhileMinimized());

    window_->setWindowState(Qt::WindowNoState);
    morvallin::test::AnswerLoginWith(QStringLiteral("pw"));
    QApplication::processEvents();
    EXPECT_FALSE(window_->isMinimized());
    EXPECT_FALSE(TKoUtils::IsLockedWhileMinimized());
}

TEST_F(MainFormTest, TheStatusBalloonShowsOnlyWithTheTrayIcon)
{
    // Not shown, the window has not made its tray icon visible, which is the first state tested.
    Start(false);
    IAppStatusShower* shower = TKoDBFileServices::GetStatusShower();
    ASSERT_EQ(shower, window_.get());
    shower->ShowStatus(QStringLiteral("Backing up"));
    // A balloon needs an icon to point at, so without one the status is dropped and not kept for
    // later.
    EXPECT_TRUE(tray_->messages.isEmpty());
    tray_->SetVisible(true);
    shower->ShowStatus(QStringLiteral("Backing up"));
    shower->HideStatus();
    // One message from two calls: the first found no icon.
    ASSERT_EQ(tray_->messages.size(), 1);
    EXPECT_EQ(tray_->messages[0].Title, "MorvallinPIM");
    EXPECT_EQ(tray_->messages[0].Text, "Backing up");
    EXPECT_EQ(tray_->messages[0].TimeoutMs, 30000);
    EXPECT_EQ(tray_->hidden, 1);
    // The balloon may be a window of its own: none once an end from outside has begun.
    TUIUtils::SetEndFromOutsideQuery([] { return true; });
    // Put back on every way out of the test, since the query is shared by the process and would
    // keep balloons away from later tests.
    const auto reset = qScopeGuard([] { TUIUtils::SetEndFromOutsideQuery({}); });
    shower->ShowStatus(QStringLiteral("Backing up"));
    EXPECT_EQ(tray_->messages.size(), 1);
}

TEST_F(MainFormTest, APageHoldingTheFocusGoesWithItsFile)
{
    Start();
    QWidget* page = window_->GetWorkPage();
    page->setFocus();
    // The page may pass the focus on to a widget inside it, so both the page and its children are
    // accepted.
    ASSERT_TRUE(page->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == page);
    // The page's going moves the focus, which asks the window for the current page's commands.
    ASSERT_TRUE(window_->FileManager().New(home_.file(QStringLiteral("Second.mor"))));
    EXPECT_EQ(QFileInfo(TKoDBFileBase::GetInstance()->FileName()).fileName(), QStringLiteral("Second.mor"));
}

TEST_F(MainFormTest, TheLayoutIsKeptInTheSettings)
{
    Start();
    window_->NavBar()->SetSplitterPosition(3);
    // The position goes to the settings when the window shuts down, so it is read back only after
    // this.
    CloseWindow();
    EXPECT_EQ(TOptions::GetInstance()->GetNavBarSplitterPosition(), 3);
    EXPECT_FALSE(TKoDBFileBase::GetInstance()->IsOpen());
    // Out-of-range positions are ignored at the next start.
    for (const int stored : {-1, 13}) {
        TOptions::GetInstance()->SetNavBarSplitterPosition(stored);
        Start(false);
        EXPECT_EQ(window_->NavBar()->SplitterPosition(), 7) << stored;
        CloseWindow();
    }
}

TEST_F(MainFormTest, ASettingsFileThatCannotBeWrittenAtExitIsToldOnceAndTheDataFileStillCloses)
{
    Start();
    const QString dataFile = TKoDBFileBase::GetInstance()->FileName();
    ASSERT_FALSE(dataFile.isEmpty());
    // A folder where the settings file should be: no write can replace it.
    const QString settings = TAppInfo::GetOptionsFileName();
    // The settings file may exist by now, and a folder cannot be made where a file stands.
    QFile::remove(settings);
    ASSERT_TRUE(QDir().mkpath(settings));
    // Changes the layout, so that the shutdown has something to write and runs into the folder.
    window_->NavBar()->SetSplitterPosition(3);
    TqrPrompter::TScript prompts;
    // Holds a single answer, for the one message expected; the count below would show a second.
    prompts.NextAnswer(TqrAnswer::Ok);

    EXPECT_NO_THROW(CloseWindow());
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_TRUE(prompts.Asked()[0].text.contains(settings)) << prompts.Asked()[0].text.toStdString();
    EXPECT_FALSE(TKoDBFileBase::GetInstance()->IsOpen());
    // A journal left beside the data file would mean that it was not closed properly, so the
    // failed settings must not cut the shutdown short.
    EXPECT_FALSE(QFileInfo::exists(dataFile + QStringLiteral("-journal")));
}

TEST_F(MainFormTest, AScreenshotShowsTheNamedPage)
{
    Start();
    window_->resize(TMainFormScreenshot::Width, TMainFormScreenshot::Height);
    const QString picture = home_.file(QStringLiteral("main.png"));
    // The page is named without its prefix and in small letters, and the panel found is
    // pnlContact.
    EXPECT_TRUE(TMainFormScreenshot::Take(*window_, {picture, QStringLiteral("contact")}));
    EXPECT_EQ(CurrentPanel(), "pnlContact");
    // Read back from the disk, so the picture was really written, and in the size the window was
    // given.
    EXPECT_EQ(QImage(picture).size(), QSize(TMainFormScreenshot::Width, TMainFormScreenshot::Height));
    // A page that does not exist gives false, where the picture of whatever page is shown could
    // mislead.
    EXPECT_FALSE(TMainFormScreenshot::Take(*window_, {picture, QStringLiteral("Nowhere")}));
}

} // namespace
