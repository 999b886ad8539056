#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace TestSupport
{

// A small HTTP/1.1 server on the loopback host for the tests of the update
// service: it answers GETs from its table of paths, one request per
// connection, and records every request with its headers.
class LoopbackHttpServer : public QTcpServer
{
public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        // Extra header lines, such as "Location: ...".
        QList<QPair<QByteArray, QByteArray>> headers;
        // Without Content-Length the body ends with the connection.
        bool announceLength = true;
        // The length announced in place of the body's, where not -1.
        qint64 announcedLength = -1;
        // After the body the connection stays open and nothing more comes,
        // as from a server that announced more than it sends and stopped.
        bool stall = false;
        // The body in pieces of this size, each after pauseMs.
        int chunk = 0;
        int pauseMs = 0;
        // The body sent gzip-compressed, with "Content-Encoding: gzip",
        // whatever the request asked for.
        bool gzip = false;
    };
    struct Request
    {
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;
    };

    QMap<QByteArray, Route> routes;
    QList<Request> requests;
    // The answers sent whose connection was then held open (Route::stall).
    int stalled = 0;

    LoopbackHttpServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = nextPendingConnection())
            {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { OnRead(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // The gzip form of bytes (RFC 1952) in stored deflate blocks: any
    // client that inflates gzip reads it; no compression library needed.
    static QByteArray Gzip(const QByteArray& bytes)
    {
        const auto little = [](quint32 value, int count) {
            QByteArray out;
            for (int i = 0; i < count; ++i)
                out += char((value >> (8 * i)) & 0xff);
            return out;
        };
        quint32 crc = 0xffffffffu;
        for (const char byte : bytes)
        {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
        const int block = 0xffff;
        int offset = 0;
        do
        {
            const int size = qMin(block, bytes.size() - offset);
            const bool last = offset + size >= bytes.size();
            out += char(last ? 1 : 0);
            out += little(quint32(size), 2) + little(quint32(~size & 0xffff), 2);
            out += bytes.mid(offset, size);
            offset += size;
        } while (offset < bytes.size());
        return out + little(~crc, 4) + little(quint32(bytes.size()), 4);
    }

    QUrl Url(const QByteArray& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QString::fromLatin1(path)));
    }

private:
    void OnRead(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        m_buffers.remove(socket);
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i)
        {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(
                    lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        requests.append(request);
        const bool known = routes.contains(request.path);
        Route route = routes.value(request.path);
        if (!known)
        {
            route.status = 404;
            route.body = "not found";
        }
        if (route.gzip)
        {
            route.body = Gzip(route.body);
            route.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status < 300 ? " OK" : " Other")
            + "\r\nConnection: close\r\n";
        for (const auto& header : route.headers)
            head += header.first + ": " + header.second + "\r\n";
        if (route.announceLength)
            head += "Content-Length: "
                + QByteArray::number(route.announcedLength >= 0 ? route.announcedLength : qint64(route.body.size()))
                + "\r\n";
        socket->write(head + "\r\n");
        if (route.chunk <= 0)
        {
            socket->write(route.body);
            if (route.stall)
                ++stalled;
            else
                socket->disconnectFromHost();
            return;
        }
        SendChunk(QPointer<QTcpSocket>(socket), route, 0);
    }

    void SendChunk(QPointer<QTcpSocket> socket, const Route& route, int offset)
    {
        if (!socket)
            return;
        if (offset >= route.body.size())
        {
            socket->disconnectFromHost();
            return;
        }
        socket->write(route.body.mid(offset, route.chunk));
        socket->flush();
        QTimer::singleShot(
            route.pauseMs, this, [this, socket, route, offset]() { SendChunk(socket, route, offset + route.chunk); });
    }

    QMap<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace TestSupport
