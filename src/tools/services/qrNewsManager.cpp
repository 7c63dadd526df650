/*
 * Fetches news and the version text on a worker thread and shows the results on the main thread
 * once the program is idle. TqrNewsCenter::Start copies the listener's answers into settings and
 * starts the worker; its finished signal leads to WorkerFinished, which takes the results, and
 * ShowWhenIdle opens the windows, polled by a timer while the program is busy. Between runs the
 * state lives in the news folder: an INI file with the latest ID and each item's dates, and one
 * XML file per item. SetListener has to come before Start.
 */
#include "services/qrNewsManager.h"

#include "AppFolders.h"
#include "Clock.h"
#include "forms/qrUIUtils.h"
#include "qrFileUtils.h"
#include "qrIniContent.h"
#include "qrIniFiles.h"
#include "qrInternetUtils.h"
#include "qrUtils.h"
#include "qrVersionInfo.h"
#include "qrXmlSerializer.h"
#include "services/qrAppUsedInfo.h"
#include "services/qrHasNewSoftVersionPromptFrm.h"
#include "services/qrNewsFrm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

namespace
{

const QString kNewsGeneral = QStringLiteral("General");
const QString kLatestRemoteNewsID = QStringLiteral("LatestRemoteNewsID");
const QString kNewsStartDate = QStringLiteral("StartDate");
const QString kNewsEndDate = QStringLiteral("EndDate");
// The days until the next weekly update check after a newer version was shown.
constexpr int kUpdateCheckIntervalDays = 7;

std::unique_ptr<TqrNewsCenter>& NewsCenterInstance()
{
    static std::unique_ptr<TqrNewsCenter> instance;
    return instance;
}

QDate NewsDay(TDateTime value)
{
    return TDateUtils::IsNullDate(value) ? QDate() : TDateUtils::ToQDate(value);
}

// The INI file keeps whole days: 45000.75 becomes 45000, and no date becomes NullDate.
int NewsDayNumber(TDateTime value)
{
    return TDateUtils::IsNullDate(value) ? int(NullDate) : int(std::floor(value));
}

// "3.12" as major and minor; false unless the major is a number above 0.
bool ReadMaxAppVer(const QString& text, int& major, int& minor)
{
    // Splits at the first dot, so "3.12.1" is refused because "12.1" is no integer.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    bool majorOk = false;
    bool minorOk = false;
    major = text.left(dot).trimmed().toInt(&majorOk);
    minor = text.mid(dot + 1).trimmed().toInt(&minorOk);
    return majorOk && minorOk && major > 0;
}

} // namespace

TqrNewsEntry::TqrNewsEntry()
    : StartDate(NullDate)
    , EndDate(NullDate)
{
    const QDate today = Clock::Current().Today();
    // The date followed by the number 01: 7 May 2024 gives 2024050701. Such values fit a 32-bit
    // int through the year 2147.
    ID = (today.year() * 10000 + today.month() * 100 + today.day()) * 100 + 1;
    PublishDate = TDateUtils::FromQDate(today);
}

void TqrNewsEntry::SetNewsKind(int value)
{
    // A value outside the range leaves the kind as it was.
    if (value >= nkGeneralNews && value <= nkSalesPromotion)
        NewsKind = TqrNewsKind(value);
}

bool TqrNewsEntry::IsRelatedProduct(const QString& productID) const
{
    if (RelatedProducts.isEmpty())
        return true;
    // The added commas mark the end of a name, so "App" does not match an entry "AppPro".
    return (RelatedProducts + QLatin1Char(',')).contains(productID + QLatin1Char(','), Qt::CaseInsensitive);
}

std::unique_ptr<TqrNewsEntry> TqrNewsEntryMapper::Load(const QString& fileName)
{
    auto entry = std::make_unique<TqrNewsEntry>();
    // Opened outside the try, so an exception from opening reaches the caller, unlike one from
    // reading the content.
    const std::unique_ptr<QFile> file = TFileUtils::OpenFileStreamWithRetry(fileName, QIODevice::ReadOnly);
    try {
        TXmlSerializer::LoadFromStream(*entry, *file);
    } catch (const Exception&) {
        // A damaged item keeps what could be read.
    }
    return entry;
}

// For fresh downloads: unlike Load it lets reading errors out, so that a damaged file can be
// refused before it is stored.
std::unique_ptr<TqrNewsEntry> TqrNewsEntryMapper::LoadStrict(const QString& fileName)
{
    auto entry = std::make_unique<TqrNewsEntry>();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(file.errorString());
    // Any other XML (an error page, say) is no news item.
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement()
        || reader.name() != QLatin1String(TqrNewsEntry::staticMetaObject.className()))
        throw Exception(QStringLiteral("'%1' is no news item").arg(fileName));
    // The check of the root element has already consumed part of the file.
    file.seek(0);
    TXmlSerializer::LoadFromStream(*entry, file);
    return entry;
}

void TqrNewsEntryMapper::Save(TqrNewsEntry& entry, const QString& fileName)
{
    TFileUtils::SaveTextFile(fileName, TXmlSerializer::SaveToXml(entry));
}

QString TqrNewsUtils::GetNewsFolder()
{
    const QString folder = TAppFolders::GetConfigFolder() + QStringLiteral("News/");
    QDir().mkpath(folder);
    return folder;
}

// The folder must end with a slash, as GetNewsFolder returns it; the names are simply appended.
QString TqrNewsUtils::GetNewsIniFileName(const QString& folder)
{
    return folder + QStringLiteral("News.ini");
}

QString TqrNewsUtils::GetNewsFileName(const QString& folder, int newsID)
{
    return folder + QString::number(newsID) + QStringLiteral(".xml");
}

QString TqrNewsUtils::GetProductID()
{
    // The executable's name without its last suffix, so renaming the program file changes which
    // product lists in the news match it.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void TqrInlineNewsManager::FetchNewsIndex(const TqrNewsSettings& settings)
{
    const TIniContent index = TIniContent::Parse(TInternetUtils::GetURLText(settings.NewsInfoURL));
    bool ok = false;
    const int latestID
        = index.Value(kNewsGeneral, QStringLiteral("LatestNewsID")).value_or(QString()).toInt(&ok);
    // A missing or unreadable ID ends the fetch quietly, without an exception.
    if (!ok || latestID <= 0)
        return;
    TIniFile newsIni(TqrNewsUtils::GetNewsIniFileName(settings.NewsFolder));
    // Works only for a rising ID: with 12 stored, an index naming 12 or 11 fetches nothing. The
    // stored ID outlives DiscardNews, so an item already shown is not downloaded again.
    if (newsIni.ReadInteger(kNewsGeneral, kLatestRemoteNewsID, -1) >= latestID)
        return;
    const QString itemFile = TqrNewsUtils::GetNewsFileName(settings.NewsFolder, latestID);
    if (!QFileInfo::exists(itemFile)) {
        // A broken download or a file that is no news item never becomes the item, so the next run
        // fetches it again.
        const QString part = itemFile + QStringLiteral(".part");
        // Runs on each way out, exceptions included; after a successful rename there is nothing
        // left under this name.
        const auto removePart = qScopeGuard([&part] { QFile::remove(part); });
        TInternetUtils::DownloadToFile(
            index.Value(kNewsGeneral, QStringLiteral("LatestNewsURL")).value_or(QString()), part);
        const std::unique_ptr<TqrNewsEntry> entry = TqrNewsEntryMapper::LoadStrict(part);
        // QFile::rename does not overwrite, so the target has to be out of the way.
        QFile::remove(itemFile);
        if (!QFile::rename(part, itemFile))
            throw Exception(QStringLiteral("Cannot store the news item"));
        // The dates are copied into the INI file so that GetInlineNews can pass over items not yet
        // due without opening them.
        const QString section = QString::number(latestID);
        newsIni.WriteInteger(section, kNewsStartDate, NewsDayNumber(entry->StartDate));
        newsIni.WriteInteger(section, kNewsEndDate, NewsDayNumber(entry->EndDate));
    }
    // Written last: an exception above leaves the old ID in place.
    newsIni.WriteInteger(kNewsGeneral, kLatestRemoteNewsID, latestID);
}

std::unique_ptr<TqrNewsEntry> TqrInlineNewsManager::GetInlineNews(
    const TqrNewsSettings& settings, QDate today)
{
    try {
        const TIniFile newsIni(TqrNewsUtils::GetNewsIniFileName(settings.NewsFolder));
        const int todayNumber = int(TDateUtils::FromQDate(today));
        for (const QString& section : newsIni.ReadSections()) {
            const int start = newsIni.ReadInteger(section, kNewsStartDate, int(NullDate));
            const int end = newsIni.ReadInteger(section, kNewsEndDate, int(NullDate));
            // The General section has no dates and drops out here. Items whose start is still
            // ahead are kept for a later run.
            if (start == int(NullDate) || end == int(NullDate) || todayNumber < start)
                continue;
            bool isNumber = false;
            const int newsID = section.toInt(&isNumber);
            if (!isNumber)
                continue;
            std::unique_ptr<TqrNewsEntry> entry
                = TqrNewsEntryMapper::Load(TqrNewsUtils::GetNewsFileName(settings.NewsFolder, newsID));
            entry->Folder = settings.NewsFolder;
            // With start 100 and end 110, day 99 passes the item over, day 105 loads and filters
            // it, and day 111 discards it. An item that is due but fails the filter is discarded
            // too, not kept for another day.
            if (todayNumber <= end && PassesFilter(*entry, settings, today))
                return entry;
            DiscardNews(settings.NewsFolder, newsID);
        }
    } catch (const Exception&) {
    }
    // Also reached after an exception, which callers therefore see as no news.
    return nullptr;
}

bool TqrInlineNewsManager::PassesFilter(
    const TqrNewsEntry& entry, const TqrNewsSettings& settings, QDate today)
{
    if (settings.FreeProduct ? entry.ExcludeAllFreeProducts : entry.ExcludeAllTollProducts)
        return false;
    // Each entry is a product name plus one flag character. "App0" shuts out the product "App",
    // while "App1" and "App2" do not; an entry shorter than two characters has no room for both
    // parts.
    for (const QString& item : entry.ExcludeProducts.split(QLatin1Char(','))) {
        const QString trimmed = item.trimmed();
        if (trimmed.size() < 2)
            continue;
        const QChar flag = trimmed.back();
        if (flag != QLatin1Char('1') && flag != QLatin1Char('2')
            && trimmed.chopped(1).compare(settings.ProductID, Qt::CaseInsensitive) == 0)
            return false;
    }
    int major = 0;
    int minor = 0;
    // With a limit of 3.12, versions 3.13 and 4.0 are refused and 3.12 passes. An unreadable limit
    // or an unknown running version means no limit.
    if (ReadMaxAppVer(entry.MaxAppVer, major, minor) && settings.RunningMajor > 0
        && (major < settings.RunningMajor
            || (major == settings.RunningMajor && minor < settings.RunningMinor)))
        return false;
    // Compares whole days with both ends included; an item lacking either date is refused.
    const QDate start = NewsDay(entry.StartDate);
    const QDate end = NewsDay(entry.EndDate);
    return start.isValid() && end.isValid() && start <= today && today <= end;
}

void TqrInlineNewsManager::DiscardNews(const QString& folder, int newsID)
{
    TIniFile(TqrNewsUtils::GetNewsIniFileName(folder)).EraseSection(QString::number(newsID));
    QFile::remove(TqrNewsUtils::GetNewsFileName(folder, newsID));
}

TqrCheckNewsThread::TqrCheckNewsThread(TqrNewsSettings settings)
    : settings_(std::move(settings))
    , home_(QThread::currentThread())
{
    // The name the system lists the thread by.
    setObjectName(QStringLiteral("NewsWorker"));
}

// The texts complete the warning in Stop, after "was left running while".
QString TqrCheckNewsThread::StepText(TStep step)
{
    switch (step) {
    case TStep::Starting:
        return QStringLiteral("reading the use counter");
    case TStep::FetchingIndex:
        return QStringLiteral("fetching the news index");
    case TStep::ChoosingNews:
        return QStringLiteral("choosing the news item");
    case TStep::CheckingVersion:
        return QStringLiteral("checking for a newer version");
    case TStep::HandingOver:
        return QStringLiteral("handing over what it found");
    }
    return {};
}

void TqrCheckNewsThread::Abandon()
{
    // Once this returns, the worker has either finished its hand-over or will see the flag and
    // drop its news item.
    const std::lock_guard lock(handOver_);
    abandoned_ = true;
}

void TqrCheckNewsThread::run()
{
    try {
        const QString newsIni = TqrNewsUtils::GetNewsIniFileName(settings_.NewsFolder);
        // Needs three counted uses and a first use at least one day back. This holds back the
        // choice of an item only; the fetch and the version check go ahead regardless.
        const bool allowed = TqrAppUsedInfo::IsAllowed(newsIni, 1, 3);
        step_ = TStep::FetchingIndex;
        // Has its own catch so that a failed news fetch does not prevent the version check; items
        // stored earlier can still be chosen.
        try {
            TqrInlineNewsManager::FetchNewsIndex(settings_);
        } catch (const Exception&) {
        }
        // A stop request is noticed here between steps, which is why Stop also needs a time limit.
        if (isInterruptionRequested())
            return;
        step_ = TStep::ChoosingNews;
        if (allowed)
            news_ = TqrInlineNewsManager::GetInlineNews(settings_, Clock::Current().Today());
        if (settings_.UpdateCheckDue && !isInterruptionRequested()) {
            step_ = TStep::CheckingVersion;
            try {
                TLatestSoftVerInfo info
                    = TCheckForSoftUpdates::GetLatestVersionInfo(settings_.VersionInfoURL);
                if (info.IsNewerVersion(settings_.RunningMajor, settings_.RunningBuild))
                    version_ = std::move(info);
            } catch (const Exception&) {
            }
        }
        step_ = TStep::HandingOver;
        // Held over both the check and the move, so Abandon cannot slip in between. Qt lets an
        // object be pushed to another thread only from the thread it lives on, so the move has to
        // happen here.
        const std::lock_guard lock(handOver_);
        if (abandoned_) {
            news_.reset();
            return;
        }
        // The centre on the thread that made the worker takes the item over.
        if (news_)
            news_->moveToThread(home_);
    } catch (...) {
        // An exception leaving run would end the process; half-made results are dropped instead.
        news_.reset();
        version_.reset();
    }
}

// With false it returns null when there is no centre, so a late caller does not bring one back
// after FreeInstance.
TqrNewsCenter* TqrNewsCenter::GetInstance(bool createIfMissing)
{
    std::unique_ptr<TqrNewsCenter>& instance = NewsCenterInstance();
    if (!instance && createIfMissing)
        instance = std::make_unique<TqrNewsCenter>();
    return instance.get();
}

void TqrNewsCenter::FreeInstance()
{
    NewsCenterInstance().reset();
}

TqrNewsCenter::TqrNewsCenter(std::chrono::milliseconds stopBound)
    : stopBound_(stopBound)
{
    // Only configured here; the timer runs just while results wait for an idle moment.
    idleTimer_.setInterval(kIdlePollMSecs);
    connect(&idleTimer_, &QTimer::timeout, this, &TqrNewsCenter::ShowWhenIdle);
}

TqrNewsCenter::~TqrNewsCenter()
{
    Stop();
}

void TqrNewsCenter::SetListener(std::unique_ptr<TqrNewsListener> listener)
{
    // The listener can be set once per centre.
    QR_ASSERT(!listener_);
    listener_ = std::move(listener);
}

// Asks the listener on the calling thread, so the worker uses plain copies and does not call the
// listener itself.
TqrNewsSettings TqrNewsCenter::TakeSettings() const
{
    const TqrVersionInfo running;
    TqrNewsSettings settings;
    settings.NewsFolder = listener_->GetNewsFolder();
    settings.NewsInfoURL = listener_->GetNewsInfoURL();
    settings.VersionInfoURL = listener_->GetVersionInfoURL();
    settings.UpdateCheckDue = listener_->IsUpdateCheckDue();
    settings.FreeProduct = listener_->IsFreeProduct();
    settings.ProductID = TqrNewsUtils::GetProductID();
    settings.RunningMajor = running.FileMajor();
    settings.RunningMinor = running.FileMinor();
    settings.RunningBuild = running.FileBuild();
    return settings;
}

void TqrNewsCenter::Start()
{
    // One worker per centre, however many data files open. A call before the listener is set
    // changes nothing, so a later one can still start it.
    if (started_ || !listener_)
        return;
    started_ = true;
    const TqrNewsSettings settings = TakeSettings();
    thread_ = std::make_unique<TqrCheckNewsThread>(settings);
    // The signal comes from the worker thread and the receiver lives on the centre's, so Qt queues
    // the call there.
    connect(thread_.get(), &QThread::finished, this, &TqrNewsCenter::WorkerFinished);
    thread_->start(QThread::LowestPriority);
}

void TqrNewsCenter::Stop()
{
    idleTimer_.stop();
    if (!thread_)
        return;
    thread_->requestInterruption();
    // Waits at most the given bound; a worker that ended in time is freed along with its untaken
    // results.
    if (thread_->wait(QDeadlineTimer(stopBound_))) {
        thread_.reset();
        return;
    }
    qWarning("The news worker did not stop within %lld ms and was left running while %s.",
        static_cast<long long>(stopBound_.count()),
        qUtf8Printable(TqrCheckNewsThread::StepText(thread_->Step())));
    // Cuts the finished signal first, then tells the worker to drop its news, since nobody will
    // collect it.
    thread_->disconnect(this);
    thread_->Abandon();
    // Freeing a thread that still runs would end the process at once.
    static auto* const leftRunning = new std::vector<TqrCheckNewsThread*>;
    // Ownership passes to a list that is not destroyed at exit either, so the running thread's
    // object stays valid.
    leftRunning->push_back(thread_.release());
}

void TqrNewsCenter::WorkerFinished()
{
    // A finished signal queued before Stop freed the worker can still arrive afterwards.
    if (!thread_)
        return;
    news_ = thread_->TakeNews();
    version_ = thread_->TakeVersion();
    thread_.reset();
    workerDone_ = true;
    if (news_ || version_) {
        ShowWhenIdle();
        // Whatever is left after the first try means the program was busy, so the timer keeps
        // asking.
        if (news_ || version_)
            idleTimer_.start();
    }
}

void TqrNewsCenter::ShowWhenIdle()
{
    if (!listener_ || !listener_->IsIdle())
        return;
    idleTimer_.stop();
    if (version_) {
        THasNewSoftVersionPromptForm::ShowPrompt(*version_, TUIUtils::MainForm());
        // Moves the next check on only when a newer version was shown: shown on the 1st, it is due
        // on the 8th.
        listener_->SetNextCheckDate(Clock::Current().Today().addDays(kUpdateCheckIntervalDays));
        version_.reset();
    }
    // The move empties news_, which tells WorkerFinished that no polling is needed.
    if (news_)
        TNewsForm::ShowNews(std::move(news_), TUIUtils::MainForm());
}

void TqrNewsCenter::DiscardNews(const TqrNewsEntry& entry)
{
    // GetInlineNews records the folder an item came from; an item without one is looked for in the
    // default news folder.
    TqrInlineNewsManager::DiscardNews(
        entry.Folder.isEmpty() ? TqrNewsUtils::GetNewsFolder() : entry.Folder, entry.ID);
}
