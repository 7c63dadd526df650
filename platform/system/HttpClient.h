#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// A failed HTTP GET. Opening failures happen before the server's answer arrived or when it answered
// with an error status; reading failures while the body came in.
class EHttpError : public Exception
{
public:
    enum class TStage { Opening, Reading };

    EHttpError(TStage stage, const QString& message);
    TStage Stage() const noexcept { return stage_; }

private:
    TStage stage_;
};

// Bounds of one GET: the whole transfer must end within the timeout, and the body may not exceed
// the size cap.
struct HttpLimits {
    int timeoutMSecs = 30000;
    qint64 maxBytes = 16 * 1024 * 1024;
};

// Plain HTTP and HTTPS GET, usable from any thread that runs an event loop (the worker included). A
// request on a thread asked to stop (QThread::requestInterruption) ends within a tenth of a second.
// The program uses Qt Network; tests may install another client.
class HttpClient
{
public:
    virtual ~HttpClient() = default;

    // The body of a successful (2xx) answer; raises EHttpError otherwise.
    virtual QByteArray Get(const QUrl& url) = 0;
    // Streams the body into a temporary file beside the target and renames it on success; on any
    // failure the target is left as it was and EHttpError is raised.
    virtual void Download(const QUrl& url, const QString& fileName) = 0;

    // The client in use: Qt Network with the system's proxy unless a test installed another.
    static HttpClient& Current();
    // Installs a client (not owned; it must outlive its use); nullptr goes back to the default one.
    static void Install(HttpClient* client);
};

class NetworkHttpClient : public HttpClient
{
public:
    enum class TProxy { System, None };

    explicit NetworkHttpClient(HttpLimits limits = {}, TProxy proxy = TProxy::System);

    QByteArray Get(const QUrl& url) override;
    void Download(const QUrl& url, const QString& fileName) override;

private:
    // Runs the GET, handing each piece of the body to the sink; the sink answers false when it
    // cannot take it.
    void Fetch(const QUrl& url, const std::function<bool(const QByteArray&)>& sink);

    HttpLimits limits_;
    TProxy proxy_;
};
