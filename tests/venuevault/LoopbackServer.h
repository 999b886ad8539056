#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QVector>

// A venue server on 127.0.0.1 for the tests: answers each GET by its path
// with a canned status, content type and body, and records the request
// targets (path and query, as sent). A server set silent takes the
// connection and never answers.
class LoopbackServer : public QTcpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };

    LoopbackServer()
    {
        connect(this, &QTcpServer::newConnection, this, &LoopbackServer::Accept);
        listen(QHostAddress::LocalHost);
    }

    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }

    void SetAnswer(const QString& path, int status, const QByteArray& contentType, const QByteArray& body)
    {
        m_answers.insert(path, Answer{status, contentType, body});
    }
    // An answer for the requests whose target (as sent) holds part; these
    // come before the answers by path, the first that fits.
    void SetAnswerForQuery(const QString& part, int status, const QByteArray& contentType, const QByteArray& body)
    {
        m_queryAnswers.append({part, Answer{status, contentType, body}});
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
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        response += answer.body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QHash<QString, Answer> m_answers;
    QVector<QPair<QString, Answer>> m_queryAnswers;
    QHash<QTcpSocket*, QByteArray> m_pending;
    bool m_silent = false;
};
