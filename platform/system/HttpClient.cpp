#include "HttpClient.h"

#include "WholeFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

namespace
{

std::atomic<HttpClient*> installed {nullptr};

// How soon a request notices that its thread was asked to stop.
constexpr int kInterruptionPollMSecs = 100;
// What the network layer may read ahead of us: without a bound it reads an endless body as fast as the
// server sends it, whatever the cap, before the cap's check sees the first piece.
constexpr qint64 kReadAheadBytes = 256 * 1024;

// The proxies the system names for each request (environment or desktop settings).
class SystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        return systemProxyForQuery(query);
    }
};

// A redirect that Qt follows by itself: the answer of the address it leads to comes after it.
bool IsFollowedRedirect(const QNetworkReply& reply)
{
    static const QList<int> followed = {301, 302, 303, 305, 307, 308};
    return followed.contains(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
        && reply.hasRawHeader("Location");
}

bool IsWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

EHttpError::EHttpError(TStage stage, const QString& message)
    : Exception(message)
    , stage_(stage)
{
}

HttpClient& HttpClient::Current()
{
    static NetworkHttpClient defaultClient;
    HttpClient* client = installed.load();
    return client ? *client : defaultClient;
}

void HttpClient::Install(HttpClient* client)
{
    installed.store(client);
}

NetworkHttpClient::NetworkHttpClient(HttpLimits limits, TProxy proxy)
    : limits_(limits)
    , proxy_(proxy)
{
}

QByteArray NetworkHttpClient::Get(const QUrl& url)
{
    QByteArray body;
    Fetch(url, [&](const QByteArray& piece) {
        body += piece;
        return true;
    });
    return body;
}

void NetworkHttpClient::Download(const QUrl& url, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EHttpError(EHttpError::TStage::Opening, file.errorString());
    Fetch(url, [&](const QByteArray& piece) { return file.write(piece) == piece.size(); });
    if (!TWholeFile::Commit(file))
        throw EHttpError(EHttpError::TStage::Reading, file.errorString());
}

void NetworkHttpClient::Fetch(const QUrl& url, const std::function<bool(const QByteArray&)>& sink)
{
    using TStage = EHttpError::TStage;
    if (!IsWebUrl(url))
        throw EHttpError(TStage::Opening, QStringLiteral("Not a web address: %1").arg(url.toDisplayString()));

    QNetworkAccessManager manager;
    if (proxy_ == TProxy::None)
        manager.setProxy(QNetworkProxy::NoProxy);
    else
        manager.setProxyFactory(new SystemProxyFactory()); // owned by the manager
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    reply->setReadBufferSize(kReadAheadBytes);

    std::optional<EHttpError> failure;
    bool answered = false;
    const auto fail = [&](TStage stage, const QString& message) {
        if (!failure)
            failure.emplace(stage, message);
        reply->abort();
    };
    const auto answerArrived = [&] {
        if (answered || !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
            || IsFollowedRedirect(*reply))
            return;
        answered = true;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (status < 200 || status > 299)
            fail(TStage::Opening, QStringLiteral("HTTP status %1").arg(status));
        else if (length.isValid() && length.toLongLong() > limits_.maxBytes)
            fail(TStage::Reading, QStringLiteral("The answer is larger than %1 bytes").arg(limits_.maxBytes));
    };
    qint64 received = 0;
    const auto takeBody = [&] {
        answerArrived();
        if (failure)
            return;
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (received > limits_.maxBytes)
            fail(TStage::Reading, QStringLiteral("The answer is larger than %1 bytes").arg(limits_.maxBytes));
        else if (!piece.isEmpty() && !sink(piece))
            fail(TStage::Reading, QStringLiteral("Cannot store the answer"));
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop,
        [&] { fail(answered ? TStage::Reading : TStage::Opening, QStringLiteral("Timed out")); });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, answerArrived);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, takeBody);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits_.timeoutMSecs);
    // A worker thread asked to stop drops its request at once instead of waiting for the deadline.
    QTimer interruption;
    QObject::connect(&interruption, &QTimer::timeout, &loop, [&] {
        if (QThread::currentThread()->isInterruptionRequested())
            fail(TStage::Opening, QStringLiteral("Stopped"));
    });
    interruption.start(kInterruptionPollMSecs);
    if (QThread::currentThread()->isInterruptionRequested())
        fail(TStage::Opening, QStringLiteral("Stopped"));
    else if (!reply->isFinished())
        loop.exec();

    if (!failure && reply->error() == QNetworkReply::NoError)
        takeBody(); // whatever arrived with the end
    if (failure)
        throw *failure;
    if (reply->error() != QNetworkReply::NoError)
        throw EHttpError(answered ? TStage::Reading : TStage::Opening, reply->errorString());
}
