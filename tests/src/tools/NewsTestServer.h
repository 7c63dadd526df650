#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

// An HTTP server on 127.0.0.1 for the news and update tests, answering GETs by path: whole answers, answers
// cut short (the announced length never arrives), or no answer at all.
class TNewsTestServer : public QObject
{
public:
    enum class TAnswer { Whole, CutShort, Never };

    TNewsTestServer();

    void Serve(const QByteArray& path, const QByteArray& body, TAnswer answer = TAnswer::Whole);
    QString Url(const QByteArray& path) const;
    int Requests(const QByteArray& path) const { return requests_.value(path); }

private:
    struct TRoute {
        QByteArray body;
        TAnswer answer;
    };

    void Answer(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QByteArray, TRoute> routes_;
    QHash<QByteArray, int> requests_;
};
