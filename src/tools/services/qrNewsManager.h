#pragma once

#include "DateTime.h"
#include "ProcessThreads.h"
#include "services/qrCheckForSoftUpdates.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

enum TqrNewsKind { nkGeneralNews, nkProductUpgrade, nkSalesPromotion };

// One news item as the news endpoint serves it and the news folder keeps it (the XML of its properties).
class TqrNewsEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int NewsKind READ GetNewsKind WRITE SetNewsKind)
    Q_PROPERTY(QString ExcludeProducts MEMBER ExcludeProducts)
    Q_PROPERTY(bool ExcludeAllFreeProducts MEMBER ExcludeAllFreeProducts)
    Q_PROPERTY(bool ExcludeAllTollProducts MEMBER ExcludeAllTollProducts)
    Q_PROPERTY(int ID MEMBER ID)
    Q_PROPERTY(double PublishDate MEMBER PublishDate)
    Q_PROPERTY(double StartDate MEMBER StartDate)
    Q_PROPERTY(double EndDate MEMBER EndDate)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QString Content MEMBER Content)
    Q_PROPERTY(QString URLTitle MEMBER URLTitle)
    Q_PROPERTY(QString URL MEMBER URL)
    Q_PROPERTY(QString RelatedProducts MEMBER RelatedProducts)
    Q_PROPERTY(QString OriginalPrice MEMBER OriginalPrice)
    Q_PROPERTY(QString MaxAppVer MEMBER MaxAppVer)

public:
    // ID today's "yyyymmdd" followed by "01", published today, no start or end date.
    TqrNewsEntry();

    int GetNewsKind() const { return int(NewsKind); }
    void SetNewsKind(int value);

    // True when RelatedProducts is empty or names the product.
    bool IsRelatedProduct(const QString& productID) const;
    bool IsSalesPromotion() const { return NewsKind == nkSalesPromotion; }

    TqrNewsKind NewsKind = nkGeneralNews;
    QString ExcludeProducts;
    bool ExcludeAllFreeProducts = false;
    bool ExcludeAllTollProducts = false;
    int ID = 0;
    TDateTime PublishDate = 0;
    TDateTime StartDate;
    TDateTime EndDate;
    QString Title;
    QString Content;
    QString URLTitle;
    QString URL;
    QString RelatedProducts;
    QString OriginalPrice;
    QString MaxAppVer;
    // The news folder the item was read from; not stored.
    QString Folder;
};

// Reads and writes news items as XML files.
class TqrNewsEntryMapper
{
public:
    // Opens with up to five attempts; an error while opening raises, errors in the XML are ignored.
    static std::unique_ptr<TqrNewsEntry> Load(const QString& fileName);
    // Raises when the file cannot be read or holds no news item.
    static std::unique_ptr<TqrNewsEntry> LoadStrict(const QString& fileName);
    static void Save(TqrNewsEntry& entry, const QString& fileName);
};

// What the worker thread knows of the program, taken on the user-interface thread before it starts.
struct TqrNewsSettings {
    QString NewsFolder; // ends with "/"
    QString NewsInfoURL;
    QString VersionInfoURL;
    bool UpdateCheckDue = false;
    bool FreeProduct = false;
    QString ProductID;
    int RunningMajor = 0;
    int RunningMinor = 0;
    int RunningBuild = 0;
};

// The news folder, "News.ini" in it and the item file of a news ID.
class TqrNewsUtils
{
public:
    // "News/" in the folder of the program's written files (made).
    static QString GetNewsFolder();
    static QString GetNewsIniFileName(const QString& folder);
    static QString GetNewsFileName(const QString& folder, int newsID);
    // The program file's name without folder and extension.
    static QString GetProductID();
};

// The program's side of the news: whether it is idle, its addresses and the weekly update check. Asked on
// the user-interface thread only.
class TqrNewsListener
{
public:
    virtual ~TqrNewsListener() = default;
    virtual bool IsFreeProduct() const { return false; }
    // No modal window, common dialog or message box is open.
    virtual bool IsIdle() const = 0;
    virtual QString GetNewsFolder() const { return TqrNewsUtils::GetNewsFolder(); }
    virtual QString GetNewsInfoURL() const = 0;
    virtual QString GetVersionInfoURL() const = 0;
    virtual bool IsUpdateCheckDue() const = 0;
    virtual void SetNextCheckDate(QDate date) = 0;
};

// Fetching the news index and its newest item, and choosing the item to show.
class TqrInlineNewsManager
{
public:
    // Downloads the index's newest item when it is newer than the last one fetched: into a temporary file
    // that must read as a news item before it becomes the item file and is recorded in "News.ini". Any
    // error leaves "News.ini" as it was.
    static void FetchNewsIndex(const TqrNewsSettings& settings);
    // The first item of "News.ini" whose time has come and which passes the filter; items whose time has
    // passed or that fail the filter are discarded on the way. None on any error.
    static std::unique_ptr<TqrNewsEntry> GetInlineNews(const TqrNewsSettings& settings, QDate today);
    static bool PassesFilter(const TqrNewsEntry& entry, const TqrNewsSettings& settings, QDate today);
    // Removes the item's section from "News.ini" and its file.
    static void DiscardNews(const QString& folder, int newsID);
};

// The worker: fetches the news index, picks an item when the program has been used enough, and checks
// for a newer version when the weekly check is due. Every error is swallowed. It touches no window: what
// it found is handed to the news centre when it has finished.
class TqrCheckNewsThread : public QThread
{
    Q_OBJECT

public:
    // What the worker is doing, for the log of an end that leaves it running.
    enum class TStep { Starting, FetchingIndex, ChoosingNews, CheckingVersion, HandingOver };

    // Made on the thread that takes its findings over.
    explicit TqrCheckNewsThread(TqrNewsSettings settings);

    std::unique_ptr<TqrNewsEntry> TakeNews() { return std::move(news_); }
    std::optional<TLatestSoftVerInfo> TakeVersion() { return std::exchange(version_, std::nullopt); }
    TStep Step() const { return step_; }
    static QString StepText(TStep step);
    // From now on the worker hands nothing over: nobody is left to take it, and the thread that would
    // take it may have ended.
    void Abandon();

protected:
    void run() override;

private:
    const TqrNewsSettings settings_;
    QThread* const home_;
    std::atomic<TStep> step_ {TStep::Starting};
    std::mutex handOver_;
    bool abandoned_ = false;
    std::unique_ptr<TqrNewsEntry> news_;
    std::optional<TLatestSoftVerInfo> version_;
};

// Runs the worker once per program run and shows what it found once the program is idle: the "New Version
// Available" window, then the news window.
class TqrNewsCenter : public QObject
{
    Q_OBJECT

public:
    // How often the idle test is repeated while a modal window is open.
    static constexpr int kIdlePollMSecs = 10000;

    static TqrNewsCenter* GetInstance(bool createIfMissing = true);
    static void FreeInstance();

    // stopBound: how long Stop waits for the worker; the exit's bound for threads unless a test asks less.
    explicit TqrNewsCenter(std::chrono::milliseconds stopBound = TProcessThreads::kExitBound);
    // Stops the worker (Stop).
    ~TqrNewsCenter() override;

    // The listener is set once; a second one is an assertion failure.
    void SetListener(std::unique_ptr<TqrNewsListener> listener);
    TqrNewsListener* Listener() const { return listener_.get(); }

    // Starts the worker once per run, with the listener's settings taken now.
    void Start();
    bool IsStarted() const { return started_; }
    // The worker has ended and its findings are shown or waiting for the program to become idle.
    bool IsWorkerDone() const { return workerDone_; }
    // Asks the worker to stop and waits until it has, at most for the stop bound: its request ends within a
    // tenth of a second of the asking (HttpClient), but a file or a folder of the news may hang a step
    // (a network mount gone). A worker still running then is left to end with the process, handing
    // nothing over, and the log tells the step it was left in.
    void Stop();
    void SetIdlePollInterval(int msecs) { idleTimer_.setInterval(msecs); }

    static void DiscardNews(const TqrNewsEntry& entry);

private:
    TqrNewsSettings TakeSettings() const;
    void WorkerFinished();
    void ShowWhenIdle();

    const std::chrono::milliseconds stopBound_;
    std::unique_ptr<TqrNewsListener> listener_;
    std::unique_ptr<TqrCheckNewsThread> thread_;
    bool started_ = false;
    bool workerDone_ = false;
    QTimer idleTimer_;
    std::unique_ptr<TqrNewsEntry> news_;
    std::optional<TLatestSoftVerInfo> version_;
};
