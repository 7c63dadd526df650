/*
 * Fetches a URL as text or into a file, and prepares URLs and text for use in HTML. Both downloads
 * pass through RunRequest, which sorts the client's errors by the stage they occurred in and
 * raises EGetURLException.
 */
#include "qrInternetUtils.h"

#include "HttpClient.h"

#include <functional>

namespace
{

// Runs the request, turning the client's failures into the download exception.
void RunRequest(const QString& url, const std::function<void(HttpClient&, const QUrl&)>& request)
{
    try {
        request(HttpClient::Current(), QUrl(url, QUrl::StrictMode));
    } catch (const EHttpError& e) {
        if (e.Stage() == EHttpError::TStage::Reading)
            throw EGetURLException(QStringLiteral("Cannot read file"));
        throw EGetURLException(QStringLiteral("Cannot open url '%1'").arg(url));
    }
}

} // namespace

QString TInternetUtils::GetURLText(const QString& url)
{
    QByteArray body;
    RunRequest(url, [&](HttpClient& client, const QUrl& address) { body = client.Get(address); });
    const qsizetype zero = body.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? body : body.left(zero));
}

void TInternetUtils::DownloadToFile(const QString& url, const QString& fileName)
{
    RunRequest(url, [&](HttpClient& client, const QUrl& address) { client.Download(address, fileName); });
}

QString TInternetUtils::ExtractURLBase(const QString& url)
{
    const qsizetype slash = url.lastIndexOf(u'/');
    // "a/b/c.htm" gives "a/b/", to which a relative name can be appended.
    return slash < 0 ? url : url.left(slash + 1);
}

QString TInternetUtils::HTMLEncode(const QString& text)
{
    QString encoded = text;
    // The ampersand must go first; later it would turn the "&lt;" made from "<" into "&amp;lt;".
    encoded.replace(u'&', QStringLiteral("&amp;"));
    encoded.replace(u'<', QStringLiteral("&lt;"));
    encoded.replace(u'>', QStringLiteral("&gt;"));
    // Only the pair becomes a break; a lone CR or LF stays.
    encoded.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return encoded;
}
