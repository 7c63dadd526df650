/*
 * Tests NetworkHttpClient against servers on the loopback address: bodies, redirects, failed
 * downloads, the size cap and refused addresses. LocalHttpServer shares the test's thread, so it
 * answers from its table only while the client's waiting runs the event loop. EndlessBodyServer
 * uses blocking calls on a thread of its own and counts what it could send. Expected failures
 * arrive as EHttpError, whose stage tells whether opening the address or reading the body went
 * wrong.
 */
#include "HttpClient.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <thread>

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
        // Port 0 lets the system choose a free port; Url() reads the chosen one back from the
        // server.
        if (!server_.listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
    }

    // Takes the whole raw response, status line and headers included. It has to be registered
    // before the request, since a path without an entry is left unanswered.
    void Answer(const QString& path, QByteArray bytes) { answers_[path] = std::move(bytes); }

    QUrl Url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

private:
    void Accept()
    {
        // Several connections may be waiting by the time the signal is handled, so the loop takes
        // them until none is left.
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
        // A request can arrive in pieces over several signals, so it is gathered per socket until
        // the blank line that ends the headers.
        QByteArray& request = requests_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // The path is the second word of the request line: "GET /missing HTTP/1.1" gives /missing.
        // value(1) gives an empty array where there is no second word.
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        const auto answer = answers_.find(path);
        if (answer == answers_.end())
            return; // stalls: accepted, never answered
        socket->write(answer->second);
        // Closes only after the bytes still queued have been written, so the answer is not cut
        // short.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QString, QByteArray> answers_;
    std::map<QTcpSocket*, QByteArray> requests_;
};

// Answers one request with a body that never ends, from a thread of its own so that it writes as fast
// as the client takes the bytes. It stops when the client drops the connection, or after a safety
// limit far above any cap under test.
class EndlessBodyServer
{
public:
    EndlessBodyServer()
    {
        std::promise<quint16> port;
        std::future<quint16> listening = port.get_future();
        thread_ = std::thread([this, &port] { Serve(port); });
        // Waits until Serve has reported its port, so Url() is valid as soon as the constructor
        // returns.
        port_ = listening.get();
    }
    // Waits for Serve to return. If no client ever connects, that takes up to the ten seconds of
    // its wait for a connection.
    ~EndlessBodyServer() { thread_.join(); }

    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/endless").arg(port_)); }
    // Bytes of the body the client's side of the connection took before it dropped it.
    qint64 Sent() const { return sent_.load(); }

private:
    // 4 GiB; the first factor is widened because the product does not fit a 32-bit int.
    static constexpr qint64 kSafetyLimit = qint64(4) * 1024 * 1024 * 1024;

    void Serve(std::promise<quint16>& port)
    {
        // Created inside the thread, because Qt sockets belong to the thread that makes them.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        if (!server.waitForNewConnection(10000))
            return;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray request;
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(10000))
            request += socket->readAll();
        // Without a Content-Length the body lasts until the connection closes, so the client
        // cannot know its size beforehand and has to count.
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/plain\r\n\r\n");
        const QByteArray piece(64 * 1024, 'x');
        while (sent_.load() < kSafetyLimit && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(piece);
            // Fails when the client has dropped the connection or has taken nothing for five
            // seconds. The piece is counted only after this wait succeeds, so a piece that was
            // merely queued at the end is left out.
            if (!socket->waitForBytesWritten(5000))
                break;
            sent_ += piece.size();
        }
    }

    std::thread thread_;
    quint16 port_ = 0;
    // Atomic because the server's thread adds to it while the test's thread may read it through
    // Sent().
    std::atomic<qint64> sent_ {0};
};

// Without the length, the closing of the connection is the only sign that the body has ended.
QByteArray Response(const QByteArray& status, const QByteArray& body, bool withLength = true)
{
    QByteArray head = "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Type: text/plain\r\n";
    if (withLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

QByteArray Redirect(const QUrl& target)
{
    return "HTTP/1.1 301 Moved Permanently\r\nConnection: close\r\nLocation: " + target.toEncoded()
        + "\r\nContent-Length: 0\r\n\r\n";
}

// Registers one path for each kind of answer. The path /stall has no entry on purpose of its name:
// the server accepts the request and stays silent until the client's time-out.
class HttpClientTest : public ::testing::Test
{
protected:
    HttpClientTest()
    {
        server_.Answer(QStringLiteral("/news/index.ini"), Response("200 OK", "[General]\nLatestNewsID=5\n"));
        server_.Answer(QStringLiteral("/missing"), Response("404 Not Found", "no such page"));
        // Both large bodies have 5000 bytes against the client's cap of 1000. This one does not
        // announce its size, so only counting can find it; the next one does.
        server_.Answer(QStringLiteral("/big"), Response("200 OK", QByteArray(5000, 'x'), false));
        server_.Answer(QStringLiteral("/big-declared"), Response("200 OK", QByteArray(5000, 'x')));
        // Promises 900 bytes in place of the close header but sends 10, so the connection ends
        // with 890 missing.
        server_.Answer(QStringLiteral("/half"),
            Response("200 OK", "begins but", false).replace("Connection: close", "Content-Length: 900"));
        server_.Answer(QStringLiteral("/moved"), Redirect(server_.Url(QStringLiteral("/news/index.ini"))));
        server_.Answer(QStringLiteral("/moved-away"), Redirect(server_.Url(QStringLiteral("/missing"))));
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
        // Hidden files are listed too, so a partial file left beside the target is noticed.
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
    EXPECT_EQ(client_.Get(server_.Url(QStringLiteral("/moved"))), "[General]\nLatestNewsID=5\n")
        << "a moved address is followed";
}

TEST_F(HttpClientTest, DownloadsIntoANewFile)
{
    const QString target = dir_.file(QStringLiteral("index.ini"));
    client_.Download(server_.Url(QStringLiteral("/news/index.ini")), target);
    EXPECT_EQ(readFileBytes(target), "[General]\nLatestNewsID=5\n");
}

TEST_F(HttpClientTest, FailuresLeaveTheTargetAsItWas)
{
    // An error status, also behind a redirect, and an answer that never comes count as Opening. A
    // body that breaks off or exceeds the cap counts as Reading, even when its length was
    // declared.
    ExpectFailedDownload(QStringLiteral("/missing"), EHttpError::TStage::Opening);
    ExpectFailedDownload(QStringLiteral("/moved-away"), EHttpError::TStage::Opening);
    ExpectFailedDownload(QStringLiteral("/stall"), EHttpError::TStage::Opening);
    ExpectFailedDownload(QStringLiteral("/half"), EHttpError::TStage::Reading);
    ExpectFailedDownload(QStringLiteral("/big"), EHttpError::TStage::Reading);
    ExpectFailedDownload(QStringLiteral("/big-declared"), EHttpError::TStage::Reading);
}

TEST(HttpClientCapTest, AnEndlessBodyIsReadNoFurtherThanTheCap)
{
    constexpr qint64 cap = 16 * 1024 * 1024;
    // The time-out of a minute is long, so that the cap and not the clock ends the transfer.
    NetworkHttpClient client {HttpLimits {60000, cap}, NetworkHttpClient::TProxy::None};
    // Its destructor joins the thread, so the client should have dropped the connection when Get
    // throws; otherwise the join lasts until a write has stalled for five seconds.
    EndlessBodyServer server;
    try {
        client.Get(server.Url());
        ADD_FAILURE() << "an endless body was taken";
    } catch (const EHttpError& e) {
        EXPECT_EQ(e.Stage(), EHttpError::TStage::Reading) << e.what();
        // The message must name the cap in bytes, here 16777216.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::number(cap))) << e.what();
    }
    // What the sockets' buffers of both ends hold is all that may pass the cap.
    EXPECT_LT(server.Sent(), cap + 32 * 1024 * 1024) << "bytes the client read";
}

TEST_F(HttpClientTest, RefusesWhatIsNoWebAddress)
{
    // The file really exists, so the exception comes from the kind of address and not from a
    // missing file.
    const QString secret = dir_.file(QStringLiteral("secret.txt"));
    writeFileBytes(secret, "local");
    EXPECT_THROW(client_.Get(QUrl::fromLocalFile(secret)), EHttpError);
    EXPECT_THROW(client_.Get(QUrl(QStringLiteral("ftp://127.0.0.1/x"))), EHttpError);
}

TEST_F(HttpClientTest, CannotReachAClosedPort)
{
    // Listening on port 0 and closing again yields a port number on which nothing listens any
    // more, so connecting to it fails.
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
