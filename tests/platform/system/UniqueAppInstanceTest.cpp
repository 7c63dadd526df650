/*
 * Exercises the single-instance guard, both across processes and within this one. The helper
 * program stands for a separate start and prints what the guard told it; guards made in the test
 * itself share its runtime folder and name, so they meet the helper's lock and socket. The fixture
 * points XDG_RUNTIME_DIR at a temporary folder before a test body runs and puts the old value back
 * afterwards. Waits for a helper or an event end after ProcessWaitMs at the latest, and the check
 * that follows then fails.
 */
#include "TestSupport.h"
#include "WaitBounds.h"
#include "qrUniqueAppInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int ProcessWaitMs = int(morvallin::test::kStepBound.count());

// Each test gets its own runtime folder and guard name, so runs never meet.
class UniqueAppInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousRuntimeDir_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtimeDir_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", previousRuntimeDir_); }

    // The helper runs with this test's runtime folder and name, so two helpers of one test compete
    // for the same guard. A failed start is noted with EXPECT, as ASSERT cannot be used in a
    // function that returns a value. The caller owns the process, and destroying a QProcess kills
    // it if it still runs.
    std::unique_ptr<QProcess> StartHelper()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(UNIQUE_INSTANCE_HELPER), {name_});
        EXPECT_TRUE(process->waitForStarted(ProcessWaitMs));
        return process;
    }

    // The next line the helper prints, without its line break; empty when none comes in time.
    static QByteArray ReadLine(QProcess& process)
    {
        const QDeadlineTimer deadline(ProcessWaitMs);
        while (!process.canReadLine() && !deadline.hasExpired())
            process.waitForReadyRead(100);
        return process.readLine().trimmed();
    }

    // Guards made in this process get their wake-up through its own event loop, which a test body
    // does not run by itself.
    static void ProcessEventsUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(ProcessWaitMs);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    morvallin::test::TempDir runtimeDir_;
    QByteArray previousRuntimeDir_;
    const QString name_ = QUuid::createUuid().toString();
};

TEST_F(UniqueAppInstanceTest, SecondStartEndsAndWakesTheFirst)
{
    auto first = StartHelper();
    // Waiting for this line makes sure the first helper holds the guard before the second one
    // starts; otherwise either could win.
    ASSERT_EQ(ReadLine(*first), "first");

    auto second = StartHelper();
    ASSERT_TRUE(second->waitForFinished(ProcessWaitMs));
    EXPECT_EQ(second->exitCode(), 3);
    EXPECT_EQ(ReadLine(*second), "second");

    EXPECT_EQ(ReadLine(*first), "woken");
    ASSERT_TRUE(first->waitForFinished(ProcessWaitMs));
    EXPECT_EQ(first->exitCode(), 0);
}

TEST_F(UniqueAppInstanceTest, LockOfACrashedInstanceDoesNotBlockTheNextStart)
{
    auto crashed = StartHelper();
    ASSERT_EQ(ReadLine(*crashed), "first");
    // On Unix this sends SIGKILL, so the helper cannot clean up and its lock file stays behind, as
    // the check below confirms.
    crashed->kill();
    ASSERT_TRUE(crashed->waitForFinished(ProcessWaitMs));
    ASSERT_TRUE(QFile::exists(TUniqueAppInstance::GetLockFileName(name_)));

    auto next = StartHelper();
    EXPECT_EQ(ReadLine(*next), "first");

    // This process is now the later start: it finds the new instance and wakes it.
    bool alreadyRunning = false;
    TUniqueAppInstance later(name_, {}, alreadyRunning);
    EXPECT_TRUE(alreadyRunning);
    EXPECT_EQ(ReadLine(*next), "woken");
    ASSERT_TRUE(next->waitForFinished(ProcessWaitMs));
}

TEST_F(UniqueAppInstanceTest, LockOfNoLiveInstanceOfOursIsTakenOver)
{
    const QByteArray ownPid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    struct TCase {
        const char* What;
        QByteArray Content;
    };
    // The well-formed contents give process number, program name and host name, one per line. They
    // spoil one part each: the third case keeps a live process number, this test's own, but names
    // another host.
    std::vector<TCase> cases = {
        {"empty, its owner killed before writing it", {}},
        {"garbage", "not a lock\n\x01\x02"},
        {"a live process on another host", ownPid + "\nmorvallinpim\nanother-" + host + "\n"},
        {"no process number", "-5\nmorvallinpim\n" + host + "\n"},
    };
    // Process 1 normally belongs to root, so it is another user's process only when the test does
    // not run as root.
    if (::getuid() != 0)
        cases.push_back({"another user's process", "1\ninit\n" + host + "\n"});
    for (const TCase& c : cases) {
        QFile lockFile(TUniqueAppInstance::GetLockFileName(name_));
        ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lockFile.write(c.Content);
        lockFile.close();

        // Starts as true, so a constructor that left it untouched would fail the check.
        bool alreadyRunning = true;
        {
            TUniqueAppInstance next(name_, {}, alreadyRunning);
            EXPECT_FALSE(alreadyRunning) << c.What;
        }
        // Checked after the guard's scope has closed: its end must remove the lock file it took
        // over.
        EXPECT_FALSE(QFile::exists(lockFile.fileName())) << c.What;
    }
}

TEST_F(UniqueAppInstanceTest, EachLaterStartWakesTheFirstOnce)
{
    int wakeUps = 0;
    bool alreadyRunning = true;
    TUniqueAppInstance first(
        name_, [&wakeUps] { ++wakeUps; }, alreadyRunning);
    ASSERT_FALSE(alreadyRunning);

    for (int start = 1; start <= 2; ++start) {
        TUniqueAppInstance later(name_, {}, alreadyRunning);
        EXPECT_TRUE(alreadyRunning);
        // The first later start must bring the count to 1, the second to 2.
        ProcessEventsUntil([&] { return wakeUps == start; });
        EXPECT_EQ(wakeUps, start);
    }
}

TEST_F(UniqueAppInstanceTest, EndedInstanceFreesTheName)
{
    bool alreadyRunning = true;
    {
        TUniqueAppInstance first(name_, {}, alreadyRunning);
        ASSERT_FALSE(alreadyRunning);
    }
    TUniqueAppInstance next(name_, {}, alreadyRunning);
    EXPECT_FALSE(alreadyRunning);
}

// An end that never returns to main, where the application object would free the guard, releases it.
TEST_F(UniqueAppInstanceTest, ReleasedGuardLeavesNoFileBehind)
{
    // False means that no earlier instance was found, so the name is now held from here, with both
    // files on disk.
    ASSERT_FALSE(TUniqueAppInstance::CheckPreviousInstance(name_, {}));
    const QString lockFile = TUniqueAppInstance::GetLockFileName(name_);
    const QString socketFile = TUniqueAppInstance::GetServerName(name_);
    ASSERT_TRUE(QFileInfo::exists(lockFile));
    ASSERT_TRUE(QFileInfo::exists(socketFile));

    TUniqueAppInstance::Release();
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    EXPECT_FALSE(QFileInfo::exists(socketFile));
    bool alreadyRunning = true;
    const TUniqueAppInstance next(name_, {}, alreadyRunning);
    EXPECT_FALSE(alreadyRunning);
    delete TUniqueAppInstance::GetInstance();
}

TEST_F(UniqueAppInstanceTest, LockThatCannotBeMadeStopsTheStart)
{
    // The lock file would lie in a folder that does not exist.
    const QString unreachableName = name_ + QStringLiteral("/missing");
    bool alreadyRunning = false;
    try {
        TUniqueAppInstance guard(unreachableName, {}, alreadyRunning);
        FAIL() << "no exception";
    } catch (const EUniqueAppInstance& e) {
        EXPECT_EQ(e.Message(), TUniqueAppInstance::CreateLockErrorText);
    }
}

TEST_F(UniqueAppInstanceTest, SocketThatCannotListenStopsTheStart)
{
    // A socket path longer than the system allows cannot be listened on.
    const QString longName = name_ + QString(120, QLatin1Char('x'));
    bool alreadyRunning = false;
    try {
        // The 120 added characters alone exceed the 108 bytes that Linux gives a Unix socket path.
        TUniqueAppInstance guard(longName, {}, alreadyRunning);
        FAIL() << "no exception";
    } catch (const EUniqueAppInstance& e) {
        EXPECT_EQ(e.Message(), TUniqueAppInstance::ListenErrorText);
    }
}

} // namespace
