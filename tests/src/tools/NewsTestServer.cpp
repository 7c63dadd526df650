/*
 * Listens on a loopback port and passes incoming data to Answer, which looks the requested path up
 * among the routes that Serve stored. The system picks the port, so addresses must come from Url.
 */
#include "NewsTestServer.h"

TNewsTestServer::TNewsTestServer()
{
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        }
    });
}

void TNewsTestServer::Serve(const QByteArray& path, const QByteArray& body, TAnswer answer)
{
    routes_.insert(path, {body, answer});
}

QString TNewsTestServer::Url(const QByteArray& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QString::fromLatin1(path));
}

void TNewsTestServer::Answer(QTcpSocket* socket)
{
    const QByteArray request = socket->readAll();
    if (!request.startsWith("GET "))
        return;
    const QByteArray path = request.mid(4, request.indexOf(' ', 4) - 4);
    // Counted before the route is looked up, so requests ending in 404 or left unanswered count
    // too.
    ++requests_[path];
    const auto route = routes_.constFind(path);
    if (route == routes_.cend()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    // The socket stays open and silent, so the client has to give up by itself.
    if (route->answer == TAnswer::Never)
        return;
    // The header announces the full size even for CutShort: of 11 bytes announced, 5 are sent
    // before the connection closes.
    const qsizetype announced = route->body.size();
    const QByteArray sent
        = route->answer == TAnswer::CutShort ? route->body.left(announced / 2) : route->body;
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
        + QByteArray::number(announced) + "\r\n\r\n" + sent);
    socket->flush();
    socket->disconnectFromHost();
}
