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
// than its body's, or none (then the end of the connection ends it). A
// server set to compress sends every body (or those of some requests)
// gzip-compressed, whatever the request asked for.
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
    void SetAnswerForQuery(
        const QString& part, int status, const QByteArray& contentType, const QByteArray& body, qint64 announced = -1)
    {
        m_queryAnswers.append({part, Answer{status, contentType, body, announced}});
    }
    void SetSilent(bool silent) { m_silent = silent; }
    // Takes the requests whose target holds part and never answers them.
    void SetSilentForQuery(const QString& part) { m_silentQueries.append(part); }
    void SetCompressing(bool compressing) { m_compressing = compressing; }
    // Compresses the answers to the requests whose target holds part.
    void SetCompressingForQuery(const QString& part) { m_compressedQueries.append(part); }
    // Header lines ("Name: value\r\n" each) that every answer sends before
    // its own.
    void SetExtraHeaders(const QByteArray& headers) { m_extraHeaders = headers; }
    // Each answer ends after the extra headers: the connection closes
    // before the head of the answer is whole.
    void SetHeadCut(bool cut) { m_headCut = cut; }
    // An answer that announces more than its body then holds the
    // connection open and sends nothing more, as a server that stopped.
    void SetStalling(bool stalling) { m_stalling = stalling; }
    // The answers sent whose connection was then held open.
    int stalled = 0;

    // The request targets in the order they came, percent-encoded as sent.
    QStringList targets;
    // Each request's Accept-Encoding, in the same order; empty where it
    // sent none.
    QList<QByteArray> encodings;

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
        const QByteArray request = pending;
        m_pending.remove(socket);
        if (requestLine.size() < 2)
            return;
        const QString target = QString::fromLatin1(requestLine.at(1));
        targets.append(target);
        encodings.append(Header(request, "accept-encoding"));
        if (m_silent)
            return;
        for (const QString& part : qAsConst(m_silentQueries))
        {
            if (target.contains(part))
                return;
        }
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
        bool compressing = m_compressing;
        for (const QString& part : qAsConst(m_compressedQueries))
            compressing = compressing || target.contains(part);
        if (compressing)
            answer.body = Gzip(answer.body);
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n" + m_extraHeaders;
        if (m_headCut)
        {
            socket->write(response);
            socket->disconnectFromHost();
            return;
        }
        if (!answer.contentType.isEmpty())
            response += "Content-Type: " + answer.contentType + "\r\n";
        if (compressing)
            response += "Content-Encoding: gzip\r\n";
        if (answer.announced != NoLength)
            response += "Content-Length: "
                + QByteArray::number(answer.announced < 0 ? qint64(answer.body.size()) : answer.announced) + "\r\n";
        response += "Connection: close\r\n\r\n";
        response += answer.body;
        socket->write(response);
        if (m_stalling && answer.announced > answer.body.size())
        {
            ++stalled;
            return;
        }
        socket->disconnectFromHost();
    }

    // The value of a header of the request, by its name in lower case.
    static QByteArray Header(const QByteArray& request, const QByteArray& name)
    {
        const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
        for (const QByteArray& line : lines)
        {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name)
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }

    // The gzip form of data: qCompress's deflate stream between a gzip
    // header and a trailer of the CRC-32 and the length.
    static QByteArray Gzip(const QByteArray& data)
    {
        // qCompress gives a length of 4 bytes, then a zlib stream: a
        // header of 2 bytes, the deflate stream and an Adler-32 of 4.
        const QByteArray zlib = qCompress(data);
        QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
        gzip += zlib.mid(6, zlib.size() - 10);
        quint32 crc = 0xffffffffu;
        for (const char byte : data)
        {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        const quint32 size = quint32(data.size());
        for (const quint32 value : {crc, size})
            for (int shift = 0; shift < 32; shift += 8)
                gzip += char((value >> shift) & 0xff);
        return gzip;
    }

    QHash<QString, Answer> m_answers;
    QVector<QPair<QString, Answer>> m_queryAnswers;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QStringList m_silentQueries;
    QStringList m_compressedQueries;
    QByteArray m_extraHeaders;
    bool m_headCut = false;
    bool m_stalling = false;
    bool m_silent = false;
    bool m_compressing = false;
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
