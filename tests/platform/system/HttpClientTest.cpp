#include "HttpClient.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <map>

using morvallin::test::readFileBytes;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

// A small HTTP server on 127.0.0.1 that answers each path with fixed bytes, or never answers.
// It runs on the test's thread: the client's wait for the answer serves it.
class LocalHttpServer
{
public:
    LocalHttpServer()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
        if (!server_.listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
    }

    void Answer(const QString& path, QByteArray bytes) { answers_[path] = std::move(bytes); }

    QUrl Url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

private:
    void Accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                requests_.erase(socket); // a later socket may get the same address
                socket->deleteLater();
            });
        }
    }

    void Serve(QTcpSocket* socket)
    {
        QByteArray& request = requests_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        const auto answer = answers_.find(path);
        if (answer == answers_.end())
            return; // stalls: accepted, never answered
        socket->write(answer->second);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QString, QByteArray> answers_;
    std::map<QTcpSocket*, QByteArray> requests_;
};

QByteArray Response(const QByteArray& status, const QByteArray& body, bool withLength = true)
{
    QByteArray head = "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Type: text/plain\r\n";
    if (withLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

class HttpClientTest : public ::testing::Test
{
protected:
    HttpClientTest()
    {
        server_.Answer(QStringLiteral("/news/index.ini"), Response("200 OK", "[General]\nLatestNewsID=5\n"));
        server_.Answer(QStringLiteral("/missing"), Response("404 Not Found", "no such page"));
        server_.Answer(QStringLiteral("/big"), Response("200 OK", QByteArray(5000, 'x'), false));
        server_.Answer(QStringLiteral("/big-declared"), Response("200 OK", QByteArray(5000, 'x')));
        server_.Answer(QStringLiteral("/half"),
            Response("200 OK", "begins but", false).replace("Connection: close", "Content-Length: 900"));
    }

    // Expects the download to fail at the given stage and the target to keep its old bytes.
    void ExpectFailedDownload(const QString& path, EHttpError::TStage stage)
    {
        const QString target = dir_.file(QStringLiteral("entry.xml"));
        writeFileBytes(target, "old entry");
        try {
            client_.Download(server_.Url(path), target);
            ADD_FAILURE() << "no exception for " << path.toStdString();
        } catch (const EHttpError& e) {
            EXPECT_EQ(e.Stage(), stage) << path.toStdString() << ": " << e.what();
        }
        EXPECT_EQ(readFileBytes(target), "old entry") << path.toStdString();
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"entry.xml"}));
    }

    LocalHttpServer server_;
    // The time-out leaves room for a loaded machine; only the stall case waits it out.
    NetworkHttpClient client_ {HttpLimits {2000, 1000}, NetworkHttpClient::TProxy::None};
    TempDir dir_;
};

TEST_F(HttpClientTest, GetsTheBody)
{
    EXPECT_EQ(client_.Get(server_.Url(QStringLiteral("/news/index.ini"))), "[General]\nLatestNewsID=5\n");
}

TEST_F(HttpClientTest, DownloadsIntoANewFile)
{
    const QString target = dir_.file(QStringLiteral("index.ini"));
    client_.Download(server_.Url(QStringLiteral("/news/index.ini")), target);
    EXPECT_EQ(readFileBytes(target), "[General]\nLatestNewsID=5\n");
}

TEST_F(HttpClientTest, FailuresLeaveTheTargetAsItWas)
{
    ExpectFailedDownload(QStringLiteral("/missing"), EHttpError::TStage::Opening);
    ExpectFailedDownload(QStringLiteral("/stall"), EHttpError::TStage::Opening);
    ExpectFailedDownload(QStringLiteral("/half"), EHttpError::TStage::Reading);
    ExpectFailedDownload(QStringLiteral("/big"), EHttpError::TStage::Reading);
    ExpectFailedDownload(QStringLiteral("/big-declared"), EHttpError::TStage::Reading);
}

TEST_F(HttpClientTest, RefusesWhatIsNoWebAddress)
{
    const QString secret = dir_.file(QStringLiteral("secret.txt"));
    writeFileBytes(secret, "local");
    EXPECT_THROW(client_.Get(QUrl::fromLocalFile(secret)), EHttpError);
    EXPECT_THROW(client_.Get(QUrl(QStringLiteral("ftp://127.0.0.1/x"))), EHttpError);
}

TEST_F(HttpClientTest, CannotReachAClosedPort)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    try {
        client_.Get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        FAIL() << "no exception";
    } catch (const EHttpError& e) {
        EXPECT_EQ(e.Stage(), EHttpError::TStage::Opening);
    }
}

} // namespace
