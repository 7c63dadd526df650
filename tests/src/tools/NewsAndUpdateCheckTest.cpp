/*
 * Checks how the program fetches version information and news from a web server, decides what to
 * show, and shows it in two windows. The fixture supplies a settable clock, a temporary folder and
 * a local server. Fetching leaves an ini file and one file per news item in that folder, and
 * choosing an item reads these and removes what has passed. The later tests run TqrNewsCenter,
 * whose worker thread does the fetching while a listener supplies addresses and says when the
 * program is idle. Some of them replace the HTTP client with one that stops slowly or hangs, to
 * measure how long destroying the center takes.
 */
#include "Clock.h"
#include "HttpClient.h"
#include "KoMultiLang.h"
#include "NewsTestServer.h"
#include "ProcessThreads.h"
#include "Screenshot.h"
#include "ShellLauncher.h"
#include "TestSupport.h"
#include "WaitBounds.h"
#include "dialogs/qrPrompter.h"
#include "forms/qrBaseForms.h"
#include "forms/qrModalFormMonitor.h"
#include "qrFormat.h"
#include "qrIniFiles.h"
#include "qrMultiLang.h"
#include "qrUtils.h"
#include "qrXmlSerializer.h"
#include "services/KoNewsListener.h"
#include "services/qrAppUsedInfo.h"
#include "services/qrCheckForSoftUpdates.h"
#include "services/qrHasNewSoftVersionPromptFrm.h"
#include "services/qrNewsFrm.h"
#include "services/qrNewsManager.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace
{

using morvallin::test::Eventually;
using morvallin::test::kStepBound;
using morvallin::test::SavedScreenshot;
using morvallin::test::TempDir;
using morvallin::test::WarningCatcher;
using TAnswer = TNewsTestServer::TAnswer;

// Lines of key and value come first, then an empty line, then the release notes as free text.
// Build 121 is one above the build 120 that the tests take as the running one.
const QByteArray kNewerVersionText
    = "MajorVer=3\r\nMinorVer=2\r\nReleaseVer=0\r\nBuildVer=121\r\n"
      "ReleaseDate=20240310\r\nFileURL=https://example.org/setup.tar.gz\r\n"
      "NewsURL=https://example.org/news.html\r\n\r\nFixed the calendar.\r\nFaster start.";

// The ini file keeps dates as whole day numbers, so the day value is cut to an integer before it
// is compared or written.
int NewsTestDayNumber(QDate date)
{
    return int(TDateUtils::FromQDate(date));
}

// The news centre's view of the program, set by the test.
class TTestNewsListener : public TqrNewsListener
{
public:
    explicit TTestNewsListener(QString folder)
        : folder_(std::move(folder))
    {
    }
    bool IsIdle() const override { return *idle; }
    QString GetNewsFolder() const override { return folder_; }
    QString GetNewsInfoURL() const override { return newsURL; }
    QString GetVersionInfoURL() const override { return versionURL; }
    // With the check due at any time, a started center doesn't depend on a date stored by an
    // earlier run.
    bool IsUpdateCheckDue() const override { return true; }
    void SetNextCheckDate(QDate date) override { *nextCheck = date; }

    // Shared, because the listener itself is moved into the center. A test keeps copies of these
    // two pointers, through which it can still switch the idle state and read the date that was
    // set.
    std::shared_ptr<bool> idle = std::make_shared<bool>(true);
    std::shared_ptr<QDate> nextCheck = std::make_shared<QDate>();
    // The addresses are plain members, so they have to be filled in before the listener is handed
    // over.
    QString newsURL;
    QString versionURL;

private:
    QString folder_;
};

class NewsAndUpdateCheckTest : public testing::Test
{
protected:
    // The two windows are reached through a static Instance and belong to no test, so one left
    // open would be found by the next test. Deleting a null instance does nothing.
    void TearDown() override
    {
        delete THasNewSoftVersionPromptForm::Instance();
        delete TNewsForm::Instance();
    }

    QString Folder() const { return dir_.path() + QLatin1Char('/'); }
    QString NewsIni() const { return TqrNewsUtils::GetNewsIniFileName(Folder()); }
    // The running program is version 3.2, build 120. The limits in the filter test are chosen
    // around it: 3.1 is just too old and 3.2 just fits.
    TqrNewsSettings Settings() const
    {
        TqrNewsSettings settings;
        settings.NewsFolder = Folder();
        settings.NewsInfoURL = server_.Url("/news.ini");
        settings.ProductID = QStringLiteral("morvallinpim");
        settings.RunningMajor = 3;
        settings.RunningMinor = 2;
        settings.RunningBuild = 120;
        return settings;
    }
    // A news item as the server serves it, shown from start to end.
    static QByteArray NewsItem(
        int id, QDate start, QDate end, const QString& url = QStringLiteral("https://example.org/offer"))
    {
        TqrNewsEntry entry;
        entry.ID = id;
        entry.Title = QStringLiteral("Spring offer");
        entry.Content = QStringLiteral("All editions half price until Easter.");
        entry.URLTitle = QStringLiteral("Read more...");
        entry.URL = url;
        // An invalid QDate turns into NullDate, which stands for an item without that date.
        entry.StartDate = start.isValid() ? TDateUtils::FromQDate(start) : NullDate;
        entry.EndDate = end.isValid() ? TDateUtils::FromQDate(end) : NullDate;
        return TXmlSerializer::SaveToXml(entry).toUtf8();
    }
    // The ID and the address are independent, so a test can announce an ID that does not match the
    // item behind the address.
    void ServeIndex(int latestID, const QString& itemURL)
    {
        server_.Serve("/news.ini",
            QStringLiteral("[General]\r\nLatestNewsID=%1\r\nLatestNewsURL=%2\r\n")
                .arg(latestID)
                .arg(itemURL)
                .toUtf8());
    }

    // The dates expected below are counted from this day, such as the next check on 22 March,
    // seven days later.
    SettableClock clock_ {QDateTime(QDate(2024, 3, 15), QTime(9, 0))};
    TempDir dir_;
    TNewsTestServer server_;
};

// A higher major version wins even with build 1, and a lower one loses even with build 999. With
// equal majors the build decides, so 3.9.9 with build 120 is not newer than build 120 of version
// 3.
TEST_F(NewsAndUpdateCheckTest, VersionTextsAreComparedByMajorAndBuildOnly)
{
    const struct {
        const char* text;
        bool newer;
    } cases[] = {
        {"MajorVer=3\nBuildVer=121\nReleaseDate=20240310", true},
        {"MajorVer=3\nBuildVer=120\nReleaseDate=20240310", false},
        {"MajorVer=3\nMinorVer=9\nReleaseVer=9\nBuildVer=120\nReleaseDate=20240310", false},
        {"MajorVer=4\nBuildVer=1\nReleaseDate=20240310", true},
        {"MajorVer=2\nBuildVer=999\nReleaseDate=20240310", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TLatestSoftVerInfo::Parse(QString::fromLatin1(c.text)).IsNewerVersion(3, 120), c.newer);
    }
    // In order: a major version of zero, a date with month 13, a date of seven digits, a major
    // version that is no number, and an empty text. Each has to throw instead of giving a
    // half-filled result.
    for (const char* invalid : {"MajorVer=0\nReleaseDate=20240310", "MajorVer=3\nReleaseDate=20241340",
             "MajorVer=3\nReleaseDate=2024031", "MajorVer=x\nReleaseDate=20240310", ""}) {
        SCOPED_TRACE(invalid);
        EXPECT_THROW(
            TLatestSoftVerInfo::Parse(QString::fromLatin1(invalid)), ECannotGetLatestSoftVerInfoException);
    }
    const TLatestSoftVerInfo info = TLatestSoftVerInfo::Parse(QString::fromLatin1(kNewerVersionText));
    EXPECT_EQ(info.GetReleaseDate(), QDate(2024, 3, 10));
    EXPECT_EQ(info.GetFileURL(), "https://example.org/setup.tar.gz");
    // Notes begin after the empty line and keep their line ends as sent.
    EXPECT_EQ(info.GetReleaseNotes(), "Fixed the calendar.\r\nFaster start.");
}

// Each check ends in one message, whose answer must be queued before the call because the message
// is shown during it. The same failure text covers an address the server does not know and one
// that is not on the web.
TEST_F(NewsAndUpdateCheckTest, TheManualCheckReportsAFailureOrTheLatestVersion)
{
    const TqrRSStore& texts = *TqrRSStore::GetInstance();
    QWidget owner;
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    TCheckForSoftUpdates::CheckNow(server_.Url("/missing.txt"), &owner);
    script.NextAnswer(TqrAnswer::Ok);
    TCheckForSoftUpdates::CheckNow(QStringLiteral("file:///etc/hostname"), &owner);
    server_.Serve("/old.txt", "MajorVer=1\r\nBuildVer=5\r\nReleaseDate=20200101\r\n");
    script.NextAnswer(TqrAnswer::Ok);
    TCheckForSoftUpdates::CheckNow(server_.Url("/old.txt"), &owner);
    // Stops the test unless there were exactly three messages, as the lines below index them.
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[0].text, texts.GetGetSoftUpdatesInfoFailure());
    EXPECT_EQ(script.Asked()[1].text, texts.GetGetSoftUpdatesInfoFailure())
        << "only web addresses are fetched";
    EXPECT_EQ(script.Asked()[2].text, texts.GetNoNewSoftVersion());
    EXPECT_EQ(THasNewSoftVersionPromptForm::Instance(), nullptr);
}

TEST_F(NewsAndUpdateCheckTest, TheNewVersionWindowOpensOnlyWebLinksFromTheServer)
{
    TLatestSoftVerInfo info = TLatestSoftVerInfo::Parse(QString::fromLatin1(kNewerVersionText));
    THasNewSoftVersionPromptForm* form = THasNewSoftVersionPromptForm::ShowPrompt(info, nullptr);
    ASSERT_NE(form, nullptr);
    // The minor version is padded to two digits, so 3 and 2 appear as 3.02.
    EXPECT_EQ(form->lblLatestVersion->text(), "3.02 (Build 121)");
    EXPECT_EQ(form->edtFileURL->text(), "https://example.org/setup.tar.gz");
    // QPlainTextEdit returns its text with plain newlines, hence no carriage return here although
    // the notes contain one.
    EXPECT_EQ(form->memReleaseNotes->toPlainText(), "Fixed the calendar.\nFaster start.");
    EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("services/new-version.png")));

    // Takes the place of the desktop while it lives, so that clicks on links are recorded and no
    // browser starts.
    RecordingShellLauncher desktop;
    QTest::mouseClick(form->lblDownload, Qt::LeftButton);
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0], QUrl(QStringLiteral("https://example.org/setup.tar.gz")));

    // Both links get the same address, so each round clicks twice and expects two messages. The
    // number of opened addresses stays at the one from the https click above.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        info = TLatestSoftVerInfo::Parse(
            QStringLiteral("MajorVer=3\nBuildVer=121\nReleaseDate=20240310\nFileURL=%1\nNewsURL=%1")
                .arg(QLatin1String(address)));
        EXPECT_EQ(THasNewSoftVersionPromptForm::ShowPrompt(info, nullptr), form)
            << "the open window is refilled";
        // A new script for each round lets its count of messages start from zero.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        script.NextAnswer(TqrAnswer::Ok);
        QTest::mouseClick(form->lblDownload, Qt::LeftButton);
        QTest::mouseClick(form->lblMoreInfo, Qt::LeftButton);
        EXPECT_EQ(script.Asked().size(), 2u) << "each refusal is explained";
        EXPECT_EQ(desktop.openedUrls.size(), 1u);
    }
}

// The index is fetched three times: with the new ID 7, with 7 again, and with 5. Only the first
// may request the item, since the recorded latest ID is then already 7, which leaves a single
// request in the server's count.
TEST_F(NewsAndUpdateCheckTest, ANewItemIsFetchedOnceAndRecordedWithItsDays)
{
    const QDate start(2024, 3, 10);
    const QDate end(2024, 3, 31);
    server_.Serve("/item7.xml", NewsItem(7, start, end));
    ServeIndex(7, server_.Url("/item7.xml"));
    TqrInlineNewsManager::FetchNewsIndex(Settings());
    const TIniFile ini(NewsIni());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("LatestRemoteNewsID"), -1), 7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("7"), QStringLiteral("StartDate"), 0), NewsTestDayNumber(start));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("7"), QStringLiteral("EndDate"), 0), NewsTestDayNumber(end));
    EXPECT_TRUE(QFileInfo::exists(TqrNewsUtils::GetNewsFileName(Folder(), 7)));

    // An index whose newest item is not newer downloads nothing.
    TqrInlineNewsManager::FetchNewsIndex(Settings());
    ServeIndex(5, server_.Url("/item7.xml"));
    TqrInlineNewsManager::FetchNewsIndex(Settings());
    EXPECT_EQ(server_.Requests("/item7.xml"), 1);
}

TEST_F(NewsAndUpdateCheckTest, AnItemCutShortOrNotOnTheWebLeavesNoTraceAndIsFetchedNextTime)
{
    // The item itself is valid, so in the first two cases the refusal can only come from the way
    // it is delivered or addressed.
    const QByteArray item = NewsItem(8, QDate(2024, 3, 1), QDate(2024, 4, 1));
    const struct {
        const char* name;
        QString itemURL;
    } cases[] = {
        {"cut short", server_.Url("/cut.xml")},
        {"not on the web", QStringLiteral("file://") + dir_.file(QStringLiteral("local.xml"))},
        {"no news item", server_.Url("/junk.xml")},
    };
    server_.Serve("/cut.xml", item, TAnswer::CutShort);
    server_.Serve("/junk.xml", "<html>Not found</html>");
    // The local file exists and holds a good item. Without it, a missing file would also throw and
    // the case would prove nothing about the address.
    morvallin::test::writeFileBytes(dir_.file(QStringLiteral("local.xml")), item);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServeIndex(8, c.itemURL);
        EXPECT_THROW(TqrInlineNewsManager::FetchNewsIndex(Settings()), Exception);
        EXPECT_FALSE(QFileInfo::exists(TqrNewsUtils::GetNewsFileName(Folder(), 8)));
        // The partial download has to go as well as the finished file.
        EXPECT_FALSE(QFileInfo::exists(TqrNewsUtils::GetNewsFileName(Folder(), 8) + QStringLiteral(".part")));
        EXPECT_FALSE(TIniFile(NewsIni()).SectionExists(QStringLiteral("8")));
        // The default of -1 shows that no ID was recorded. Had 8 been written before the item was
        // complete, the next fetch would take the item for known and skip it for good.
        EXPECT_EQ(TIniFile(NewsIni()).ReadInteger(
                      QStringLiteral("General"), QStringLiteral("LatestRemoteNewsID"), -1),
            -1);
    }
    // Serves the same path again, this time whole. The ID is still 8, so this succeeds only if the
    // failures above recorded nothing.
    server_.Serve("/cut.xml", item);
    ServeIndex(8, server_.Url("/cut.xml"));
    TqrInlineNewsManager::FetchNewsIndex(Settings());
    EXPECT_TRUE(QFileInfo::exists(TqrNewsUtils::GetNewsFileName(Folder(), 8)));
}

TEST_F(NewsAndUpdateCheckTest, ChoosingDiscardsPassedItemsAndLeavesFutureOnes)
{
    const QDate today = clock_.Today();
    const struct {
        int id;
        QDate start;
        QDate end;
    } items[] = {
        {1, today.addDays(-10), today.addDays(-1)}, // over
        {2, today.addDays(2), today.addDays(10)}, // not yet
        {3, today.addDays(-1), today.addDays(1)}, // now
    };
    // Writes by hand what a fetch would leave behind: the latest ID, one file for each item, and a
    // section with its first and last day.
    TIniFile ini(NewsIni());
    ini.WriteInteger(QStringLiteral("General"), QStringLiteral("LatestRemoteNewsID"), 3);
    for (const auto& item : items) {
        morvallin::test::writeFileBytes(
            TqrNewsUtils::GetNewsFileName(Folder(), item.id), NewsItem(item.id, item.start, item.end));
        ini.WriteInteger(
            QString::number(item.id), QStringLiteral("StartDate"), NewsTestDayNumber(item.start));
        ini.WriteInteger(QString::number(item.id), QStringLiteral("EndDate"), NewsTestDayNumber(item.end));
    }
    // Choosing removes item 1, which ended yesterday, and keeps item 2, which starts in two days.
    // It does not use up the item it returns: the second call below gets item 3 again.
    const std::unique_ptr<TqrNewsEntry> chosen = TqrInlineNewsManager::GetInlineNews(Settings(), today);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->ID, 3);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("1")));
    EXPECT_FALSE(QFileInfo::exists(TqrNewsUtils::GetNewsFileName(Folder(), 1)));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("2")));
    EXPECT_TRUE(QFileInfo::exists(TqrNewsUtils::GetNewsFileName(Folder(), 2)));

    // Shown once: the window discards the item it shows.
    TNewsForm* form = TNewsForm::ShowNews(TqrInlineNewsManager::GetInlineNews(Settings(), today), nullptr);
    EXPECT_EQ(form->windowTitle(), "Spring offer");
    EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("services/news.png")));
    // Showing the window is what removes item 3.
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("3")));
    // Only item 2 is left, and its first day has not come, so there is nothing to choose.
    EXPECT_EQ(TqrInlineNewsManager::GetInlineNews(Settings(), today), nullptr);
    RecordingShellLauncher desktop;
    QTest::mouseClick(form->lblURL, Qt::LeftButton);
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0], QUrl(QStringLiteral("https://example.org/offer")));
    // The window may go away only once events are processed, so the test runs the event loop until
    // the instance is gone.
    EXPECT_TRUE(QTest::qWaitFor([] { return TNewsForm::Instance() == nullptr; }))
        << "the link closes the window";
}

TEST_F(NewsAndUpdateCheckTest, TheFilterDropsExcludedProductsOldVersionsAndOtherDays)
{
    const QDate today = clock_.Today();
    // Each case changes one thing in an entry that would otherwise pass. The excluded products are
    // a comma-separated list of product IDs with a digit appended: 0 excludes the product and 1
    // does not. Excluding toll products drops the entry and excluding free ones does not, so the
    // program counts as a toll product.
    const struct {
        const char* name;
        std::function<void(TqrNewsEntry&)> change;
        bool passes;
    } cases[] = {
        {"plain", [](TqrNewsEntry&) {}, true},
        {"all toll products excluded", [](TqrNewsEntry& e) { e.ExcludeAllTollProducts = true; }, false},
        {"all free products excluded", [](TqrNewsEntry& e) { e.ExcludeAllFreeProducts = true; }, true},
        {"this product excluded",
            [](TqrNewsEntry& e) { e.ExcludeProducts = QStringLiteral("other0,morvallinpim0"); }, false},
        {"flag 1 takes no part", [](TqrNewsEntry& e) { e.ExcludeProducts = QStringLiteral("morvallinpim1"); },
            true},
        {"older major", [](TqrNewsEntry& e) { e.MaxAppVer = QStringLiteral("2.9"); }, false},
        {"older minor", [](TqrNewsEntry& e) { e.MaxAppVer = QStringLiteral("3.1"); }, false},
        {"same version", [](TqrNewsEntry& e) { e.MaxAppVer = QStringLiteral("3.2"); }, true},
        {"no start", [](TqrNewsEntry& e) { e.StartDate = NullDate; }, false},
        {"ended yesterday",
            [today](TqrNewsEntry& e) { e.EndDate = TDateUtils::FromQDate(today.addDays(-1)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TqrNewsEntry entry;
        // Start and end are both today, so the plain case also shows that the first and the last
        // day are included.
        entry.StartDate = TDateUtils::FromQDate(today);
        entry.EndDate = TDateUtils::FromQDate(today);
        c.change(entry);
        EXPECT_EQ(TqrInlineNewsManager::PassesFilter(entry, Settings(), today), c.passes);
    }
}

// The uses and the days are tested apart. Three uses on one day are refused, and the same three
// are enough a day later.
TEST_F(NewsAndUpdateCheckTest, NewsNeedsThreeUsesOfTheBuildOnTwoDays)
{
    const QString file = dir_.file(QStringLiteral("Used.ini"));
    TqrAppUsedInfo::RecordUse(file, 3, 120);
    TqrAppUsedInfo::RecordUse(file, 3, 120);
    TqrAppUsedInfo::RecordUse(file, 3, 120);
    EXPECT_FALSE(TqrAppUsedInfo::IsAllowed(file, 1, 3)) << "first day of the build";
    clock_.Set(clock_.Now().addDays(1));
    EXPECT_TRUE(TqrAppUsedInfo::IsAllowed(file, 1, 3));
    TqrAppUsedInfo::RecordUse(file, 3, 121);
    // Moving on a day rules out the first-day reason, so the refusal for build 121 comes from its
    // single use.
    clock_.Set(clock_.Now().addDays(1));
    EXPECT_FALSE(TqrAppUsedInfo::IsAllowed(file, 1, 3)) << "a new build counts again from one use";
}

TEST_F(NewsAndUpdateCheckTest, TheWorkerShowsItsFindingsOnlyOnceNoModalWindowIsOpen)
{
    // Newer than any version of the program.
    server_.Serve("/lvi.txt", "MajorVer=999\r\nBuildVer=1\r\nReleaseDate=20240310\r\n");
    // A latest ID of 0 announces no item, so the version is the only finding.
    server_.Serve("/news.ini", "[General]\r\nLatestNewsID=0\r\n");
    auto listener = std::make_unique<TTestNewsListener>(Folder());
    listener->versionURL = server_.Url("/lvi.txt");
    listener->newsURL = server_.Url("/news.ini");
    // Copies are taken before the listener is moved away, after which the local pointer is empty.
    const std::shared_ptr<bool> idle = listener->idle;
    const std::shared_ptr<QDate> nextCheck = listener->nextCheck;
    *idle = false;
    TqrNewsCenter center;
    center.SetListener(std::move(listener));
    // Polling every 20 ms gives the center several chances to show the window within the 100 ms
    // wait below, so its absence means something.
    center.SetIdlePollInterval(20);
    center.Start();
    // The worker must have finished first. Otherwise the missing window could simply mean that
    // nothing had been found yet.
    ASSERT_TRUE(QTest::qWaitFor([&center] { return center.IsWorkerDone(); }, int(kStepBound.count())));
    QTest::qWait(100);
    EXPECT_EQ(THasNewSoftVersionPromptForm::Instance(), nullptr) << "a modal window is open";
    *idle = true;
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return THasNewSoftVersionPromptForm::Instance() != nullptr; }, int(kStepBound.count())));
    // The check ran on 15 March, and the next one is set seven days on.
    EXPECT_EQ(*nextCheck, QDate(2024, 3, 22));
}

TEST_F(NewsAndUpdateCheckTest, AServerThatNeverAnswersDoesNotHoldTheEnd)
{
    server_.Serve("/news.ini", {}, TAnswer::Never);
    auto listener = std::make_unique<TTestNewsListener>(Folder());
    listener->newsURL = server_.Url("/news.ini");
    auto center = std::make_unique<TqrNewsCenter>();
    center->SetListener(std::move(listener));
    center->Start();
    // Waits until the request has reached the server, so that the center is destroyed while the
    // worker is in the middle of it.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return server_.Requests("/news.ini") == 1; }, int(kStepBound.count())));
    QElapsedTimer timer;
    timer.start();
    // Destroying the center asks the worker to stop and waits for it, and this is the time being
    // measured.
    center.reset();
    // Long before the request would have given up on its own.
    EXPECT_LT(timer.elapsed(), HttpLimits {}.timeoutMSecs);
}

// A request that goes on for longer than a second after its worker was asked to stop, as on a machine too
// busy to run the worker soon.
class TSlowToStopClient : public HttpClient
{
public:
    // Blocks until the worker thread is asked to stop, then takes another 1.5 seconds. The end is
    // recorded before the throw, so Ended tells whether the request ran its full course.
    QByteArray Get(const QUrl& /*url*/) override
    {
        started_ = true;
        while (!QThread::currentThread()->isInterruptionRequested())
            QThread::msleep(5);
        QThread::msleep(1500);
        ended_ = true;
        throw EHttpError(EHttpError::TStage::Opening, QStringLiteral("Stopped"));
    }
    void Download(const QUrl& url, const QString& /*fileName*/) override { Get(url); }

    bool Started() const { return started_; }
    bool Ended() const { return ended_; }

private:
    // Written on the worker thread and read on the test's thread, hence atomic.
    std::atomic<bool> started_ {false};
    std::atomic<bool> ended_ {false};
};

// The end waits, within its bound, for a worker slow to stop: left running, it would outlive the application
// it reports to, into the program's exit.
TEST_F(NewsAndUpdateCheckTest, TheEndWaitsForAWorkerSlowToStop)
{
    // Declared first, so it is destroyed last: the center goes before the guard restores the
    // default client, and the client outlives both.
    TSlowToStopClient client;
    HttpClient::Install(&client);
    const auto defaultClient = qScopeGuard([] { HttpClient::Install(nullptr); });
    auto listener = std::make_unique<TTestNewsListener>(Folder());
    listener->newsURL = server_.Url("/news.ini");
    // The stop takes longer than a second on a machine that is not busy, closer to the program's bound on one
    // that is.
    auto center = std::make_unique<TqrNewsCenter>(kStepBound);
    center->SetListener(std::move(listener));
    center->Start();
    // Without this wait the stop could arrive before the request begins, and the slow path would
    // not be tested.
    ASSERT_TRUE(QTest::qWaitFor([&client] { return client.Started(); }, int(kStepBound.count())));
    center.reset();
    // Read directly after the reset with no further waiting, so it is true only if the destructor
    // waited through the extra 1.5 seconds.
    EXPECT_TRUE(client.Ended());
}

// A request that blocks without heeding the worker's stop, as a name lookup of the system does, until the
// test lets it go or a step's bound has passed.
class THangingClient : public HttpClient
{
public:
    // Looks only at its own flag and its deadline, never at the interruption request, so asking
    // the worker to stop has no effect. The deadline lets the thread end even if LetGo is never
    // called.
    QByteArray Get(const QUrl& /*url*/) override
    {
        started_ = true;
        const QDeadlineTimer heldFor(kStepBound);
        while (!letGo_ && !heldFor.hasExpired())
            QThread::msleep(5);
        throw EHttpError(EHttpError::TStage::Opening, QStringLiteral("Let go"));
    }
    void Download(const QUrl& url, const QString& /*fileName*/) override { Get(url); }

    bool Started() const { return started_; }
    void LetGo() { letGo_ = true; }

private:
    // Both flags cross threads: the worker sets the first and reads the second, while the test
    // does the reverse.
    std::atomic<bool> started_ {false};
    std::atomic<bool> letGo_ {false};
};

// Looks for the worker by its thread name in the process, which still works after the center that
// started it is gone.
bool NewsWorkerRuns()
{
    const std::vector<std::string> threads = TProcessThreads::OtherNames();
    return std::find(threads.begin(), threads.end(), "NewsWorker") != threads.end();
}

// A step that hangs holds the end for the stop bound and no longer, and the log says where the worker was
// left. Let go afterwards, it ends on its own.
TEST_F(NewsAndUpdateCheckTest, AWorkerHangingInAStepHoldsTheEndOnlyForTheStopBound)
{
    THangingClient client;
    HttpClient::Install(&client);
    // The worker uses the client until it ends.
    const auto defaultClient = qScopeGuard([&client] {
        // The order matters. The hanging request is released, then the thread is seen to end, and
        // only then is the client taken out and destroyed. The guard also runs when an assertion
        // leaves the test early, and by then the center, declared later, is already gone.
        client.LetGo();
        EXPECT_TRUE(Eventually([] { return !NewsWorkerRuns(); })) << "the worker did not end once let go";
        HttpClient::Install(nullptr);
    });
    auto listener = std::make_unique<TTestNewsListener>(Folder());
    listener->newsURL = server_.Url("/news.ini");
    // Must be well below kStepBound, for which the client can hang, so that giving up on the
    // worker and waiting for it take clearly different times. The same 200 ms appears in the
    // expected log text.
    constexpr std::chrono::milliseconds kStopBound {200};
    auto center = std::make_unique<TqrNewsCenter>(kStopBound);
    center->SetListener(std::move(listener));
    center->Start();
    ASSERT_TRUE(Eventually([&client] { return client.Started(); }));
    QStringList logged;
    {
        // Covers just the destruction of the center. The texts are copied out before the catcher
        // goes out of scope.
        const WarningCatcher warnings;
        QElapsedTimer timer;
        timer.start();
        center.reset();
        // Had the destructor waited for the request to end by itself, this would have taken at
        // least the full step bound.
        EXPECT_LT(timer.elapsed(), kStepBound.count()) << "the end waited for the worker";
        logged = warnings.texts();
    }
    // The message has to name both the bound and the step in progress, here the index fetch that
    // the client is holding.
    EXPECT_TRUE(logged.contains(QStringLiteral(
        "The news worker did not stop within 200 ms and was left running while fetching the news index.")))
        << logged.join(u'\n').toStdString();
}

TEST_F(NewsAndUpdateCheckTest, TheProgramIsNotIdleWhileAModalWindowIsOpen)
{
    const TModalFormMonitor monitor;
    const TKoNewsListener listener;
    EXPECT_TRUE(listener.IsIdle());
    TqrBaseForm dialog;
    // Starts as true, the value that fails the test, so a timer callback that never runs cannot
    // pass unnoticed.
    bool idleWhileOpen = true;
    // ShowModal returns only when the dialog closes, so the check is queued beforehand and runs
    // inside the dialog's event loop. Rejecting the dialog from there lets the test go on.
    QTimer::singleShot(0, &dialog, [&] {
        idleWhileOpen = listener.IsIdle();
        dialog.reject();
    });
    dialog.ShowModal();
    EXPECT_FALSE(idleWhileOpen);
    EXPECT_TRUE(listener.IsIdle());
}

} // namespace
