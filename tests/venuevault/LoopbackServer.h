#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QVector>

// A venue server on 127.0.0.1 for the tests: answers each GET by its path
// with a canned status, content type and body, and records the request
// targets (path and query, as sent). A server set silent takes the
// connection and never answers. An answer may announce another length
// than its body's, or none (then the end of the connection ends it).
class LoopbackServer : public QTcpServer
{
public:
    // The announced length of an answer that sends no Content-Length.
    static constexpr qint64 NoLength = -2;

    struct Answer
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        // The body's own when -1.
        qint64 announced = -1;
    };

    LoopbackServer()
    {
        connect(this, &QTcpServer::newConnection, this, &LoopbackServer::Accept);
        listen(QHostAddress::LocalHost);
    }

    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }

    void SetAnswer(
        const QString& path, int status, const QByteArray& contentType, const QByteArray& body, qint64 announced = -1)
    {
        m_answers.insert(path, Answer{status, contentType, body, announced});
    }
    // An answer for the requests whose target (as sent) holds part; these
    // come before the answers by path, the first that fits.
    void SetAnswerForQuery(const QString& part, int status, const QByteArray& contentType, const QByteArray& body)
    {
        m_queryAnswers.append({part, Answer{status, contentType, body, -1}});
    }
    void SetSilent(bool silent) { m_silent = silent; }

    // The request targets in the order they came, percent-encoded as sent.
    QStringList targets;

private:
    void Accept()
    {
        while (QTcpSocket* socket = nextPendingConnection())
        {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void Read(QTcpSocket* socket)
    {
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        if (requestLine.size() < 2)
            return;
        const QString target = QString::fromLatin1(requestLine.at(1));
        targets.append(target);
        if (m_silent)
            return;
        const QString path = QUrl(target).path();
        Answer answer = m_answers.value(path, Answer{404, "text/html", "<html>Not found</html>"});
        for (const auto& queryAnswer : qAsConst(m_queryAnswers))
        {
            if (target.contains(queryAnswer.first))
            {
                answer = queryAnswer.second;
                break;
            }
        }
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
        if (!answer.contentType.isEmpty())
            response += "Content-Type: " + answer.contentType + "\r\n";
        if (answer.announced != NoLength)
            response += "Content-Length: "
                + QByteArray::number(answer.announced < 0 ? qint64(answer.body.size()) : answer.announced) + "\r\n";
        response += "Connection: close\r\n\r\n";
        response += answer.body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QHash<QString, Answer> m_answers;
    QVector<QPair<QString, Answer>> m_queryAnswers;
    QHash<QTcpSocket*, QByteArray> m_pending;
    bool m_silent = false;
};

// A page of a venue list: venues with the ids and country codes, and the
// link to the next page unless next is empty.
inline QByteArray VenuePage(const QVector<QPair<qint64, QString>>& venues, const QJsonValue& next = QJsonValue())
{
    QJsonArray data;
    for (const auto& venue : venues)
    {
        const QJsonObject address{{QStringLiteral("country_code"), venue.second}};
        const QJsonObject attributes{{QStringLiteral("entity_id"), double(venue.first)},
            {QStringLiteral("title"), QStringLiteral("Venue %1").arg(venue.first)},
            {QStringLiteral("address"), address}};
        data.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("venue")},
            {QStringLiteral("id"), QStringLiteral("v-%1").arg(venue.first)},
            {QStringLiteral("attributes"), attributes}});
    }
    QJsonObject document{{QStringLiteral("data"), data}};
    if (!next.isNull())
        document.insert(QStringLiteral("links"), QJsonObject{{QStringLiteral("next"), next}});
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// Six venues in three pages of two on the server: the first answers the
// search, the others the "next" links "<server>/api/venue?page=2" and 3.
inline void ServeThreePages(LoopbackServer& server)
{
    const QByteArray type("application/vnd.api+json");
    const QString base = server.Url().toString() + QStringLiteral("/api/venue?page=");
    server.SetAnswerForQuery(QStringLiteral("page=2"), 200, type,
        VenuePage({{3, QStringLiteral("IT")}, {4, QStringLiteral("ES")}}, QJsonValue(base + QLatin1Char('3'))));
    server.SetAnswerForQuery(
        QStringLiteral("page=3"), 200, type, VenuePage({{5, QStringLiteral("NL")}, {6, QStringLiteral("AT")}}));
    server.SetAnswer(QStringLiteral("/api/venue"), 200, type,
        VenuePage({{1, QStringLiteral("DE")}, {2, QStringLiteral("FR")}}, QJsonValue(base + QLatin1Char('2'))));
}
