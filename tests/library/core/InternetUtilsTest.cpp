#include "HttpClient.h"
#include "TestSupport.h"
#include "qrInternetUtils.h"

#include <gtest/gtest.h>

#include <optional>

using morvallin::test::readFileBytes;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

// Answers every request with one body or one failure; installed while it lives.
class CannedHttpClient : public HttpClient
{
public:
    CannedHttpClient() { Install(this); }
    // Install was given the address of this object, so it has to be withdrawn before the object
    // goes.
    ~CannedHttpClient() override { Install(nullptr); }

    QByteArray Get(const QUrl& url) override
    {
        requested = url;
        if (failure)
            throw EHttpError(*failure, QStringLiteral("canned failure"));
        return body;
    }
    // Going through Get makes failure and requested work for downloads too; on a failure no file
    // is written.
    void Download(const QUrl& url, const QString& fileName) override { writeFileBytes(fileName, Get(url)); }

    QByteArray body;
    std::optional<EHttpError::TStage> failure;
    QUrl requested;
};

TEST(InternetUtils, GetsTextCutAtAZeroByte)
{
    CannedHttpClient client;
    // The explicit length carries the data past the zero byte, where a plain C string would end.
    // The "e" is written as \x65 because a literal e would be taken as one more hex digit of \x9F.
    client.body = QByteArray("Gr\xC3\xBC\xC3\x9F\x65\0binary", 13);
    EXPECT_EQ(
        TInternetUtils::GetURLText(QStringLiteral("https://example.org/v.txt")), QStringLiteral("Grüße"));
    EXPECT_EQ(client.requested, QUrl(QStringLiteral("https://example.org/v.txt")));
}

TEST(InternetUtils, FailuresCarryTheEnglishTexts)
{
    CannedHttpClient client;
    const struct {
        EHttpError::TStage stage;
        const char* message;
    } cases[] = {
        {EHttpError::TStage::Opening, "Cannot open url 'http://example.org/x'"},
        {EHttpError::TStage::Reading, "Cannot read file"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        client.failure = c.stage;
        try {
            TInternetUtils::DownloadToFile(
                QStringLiteral("http://example.org/x"), dir.file(QStringLiteral("x")));
            ADD_FAILURE() << "no exception";
        } catch (const EGetURLException& e) {
            // The stage alone chooses the text, and the client's own "canned failure" does not
            // show.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(InternetUtils, UrlBaseAndHtmlEscaping)
{
    EXPECT_EQ(TInternetUtils::ExtractURLBase(QStringLiteral("http://example.org/news/index.xml")),
        QStringLiteral("http://example.org/news/"));
    // Without a slash there is nothing to cut at, so the text comes back whole.
    EXPECT_EQ(TInternetUtils::ExtractURLBase(QStringLiteral("index.xml")), QStringLiteral("index.xml"));
    EXPECT_EQ(TInternetUtils::HTMLEncode(QStringLiteral("a<b>&")), QStringLiteral("a&lt;b&gt;&amp;"));
    // Only the pair \r\n becomes <br>; a lone \n and the quotes stay as they are.
    EXPECT_EQ(TInternetUtils::HTMLEncode(QStringLiteral("\"x\"\r\ny\n")), QStringLiteral("\"x\"<br>y\n"));
}

} // namespace
