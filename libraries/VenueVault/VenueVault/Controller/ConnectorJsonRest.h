#pragma once

#include "VenueVault/VenueVault/Controller/Connector_Interface.h"
#include "VenueVault/VenueVault/Controller/CountryCodeTranslator.h"
#include "VenueVault/VenueVault/Controller/VenueDocumentReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// The venue server's JSON:API over HTTP GET. Every request waits in a
// local event loop on the calling (GUI) thread for at most the time limit.
class ConnectorJsonRest : public QObject, public Connector_Interface
{
    Q_OBJECT
    Q_PROPERTY(QString serverAddress READ GetServerAddress WRITE SetServerAddress)

public:
    static constexpr int DefaultTimeoutMs = 30000;
    // A picture or project file above this size is not taken: the records
    // hold every download in memory.
    static constexpr qint64 MaximumDownloadBytes = 64 * 1024 * 1024;

    // What one query takes from the server at most: every answer is held
    // in memory, and a server may send without end.
    struct Limits
    {
        // One picture or project file.
        qint64 fileBytes = MaximumDownloadBytes;
        // The pages of one search together, or one venue's document.
        qint64 documentBytes = 32 * 1024 * 1024;
        // The pages of one search.
        int pages = 100;
        // The pictures, or the project files, of one venue, and their
        // downloads together.
        int listFiles = 100;
        qint64 listBytes = 256 * 1024 * 1024;
    };

    // The server of the settings (ConfiguredServer).
    explicit ConnectorJsonRest(QObject* parent = nullptr);
    ConnectorJsonRest(QObject* parent, const QUrl& server);

    // The venue server of the user's settings, "VenueDatabase/ServerUrl".
    static QUrl ConfiguredServer();
    // Empty when the address may be asked: https, or http to a loopback
    // address only; else why not.
    static QString CheckServer(const QUrl& server);

    // Held only; the requests go to the server given at construction.
    QString GetServerAddress() const;
    void SetServerAddress(const QString& address);

    QUrl GetServer() const;
    // The limit of each wait, in milliseconds.
    void SetTimeout(int milliseconds);
    void SetLimits(const Limits& limits);

    int FindVenueEntries(QueryItems filters, QVector<Venue>& venues) override;
    QVector<User> FindUserEntries(QueryItems filters) override;
    QVector<Picture> GetPictureEntries(qint64 venueId) const override;
    QVector<JxFile> GetJXFileEntries(qint64 venueId) const override;
    QVector<Venue> GetVenueEntries() const override;
    QVector<Venue> GetAllVenueEntries() override;
    QVector<User> GetUserEntries() const override;
    QVector<User> GetAllUserEntries() override;
    bool HasServer() const override;
    QString ServerProblem() const override;
    void CancelWait() override;
    void SetUserInputDuringWait(bool accepted) override;
    QString LastProblem() const override;

    // Not finished when returned; the manager owns it.
    QNetworkReply* SendGetRequest(const QString& path, const QueryItems& items) const;
    // True when the reply finished within the time limit and the query was
    // not cancelled; otherwise the reply is aborted.
    bool waitForFinished(QNetworkReply* reply, int timeoutMs) const;
    // The body of a successful answer at url on the server, up to the
    // limit of a file; with the image check, only of one whose content type
    // begins with "image". Empty else.
    QByteArray GetBinaryData(const QUrl& url, bool imageCheck) const;

    QVector<Venue> ProcessVenueEntriesReply(const QJsonObject& document) const;
    QVector<Picture> ProcessPictureEntriesReply(const QJsonArray& included, qint64 venueId) const;
    QVector<JxFile> ProcessJXFileEntriesReply(const QJsonArray& included, qint64 venueId) const;

private:
    // One GET, its body read up to a limit.
    struct Answer
    {
        enum Outcome
        {
            Arrived,
            TimedOut,
            Cancelled,
            TooLarge,
            // Compressed, though an uncompressed body was asked for.
            Encoded,
            // No connection, or one that broke off.
            Failed
        };
        Outcome outcome = Failed;
        int status = 0;
        QString contentType;
        QByteArray body;
        QString error;
        // Why a Failed answer failed.
        QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    };

    // A public query starts: a cancel or a problem of an earlier one no
    // longer holds.
    void BeginOperation() const;
    void AddProblem(const QString& problem) const;
    QUrl RequestUrl(const QString& path, const QueryItems& items) const;
    QNetworkReply* Send(const QUrl& url) const;
    Answer Get(const QUrl& url, qint64 limit) const;
    // A successful answer of the JSON:API type whose body is an object
    // holding "data"; else a result code of FindVenueEntries, with the
    // problem noted.
    int ReadDocument(const Answer& answer, qint64 limit, QJsonObject* document) const;
    // The address of the document's next page on the server; empty at the
    // last page, and for one elsewhere (noted).
    QUrl NextPage(const QJsonObject& document) const;
    QByteArray Download(const QUrl& url, bool imageCheck, qint64 limit, bool* tooLarge) const;
    // Downloads for one venue's list, within the list's byte limit.
    VenueDocumentReader::Fetch ListFetch() const;
    // The "included" array of the venue's document with the include list,
    // with no more files than a list takes; false when no usable document
    // came.
    bool FetchIncluded(qint64 venueId, const QString& include, QJsonArray* included) const;

    CountryCodeTranslator m_countries;
    QNetworkAccessManager* m_network = nullptr;
    QString m_serverAddress = QLatin1String("");
    QUrl m_server;
    QString m_serverProblem;
    int m_timeoutMs = DefaultTimeoutMs;
    Limits m_limits;
    bool m_inputDuringWait = false;
    // The reply being waited for, and whether the current query was cancelled.
    mutable QPointer<QNetworkReply> m_waiting;
    mutable bool m_cancelled = false;
    mutable QString m_problem;
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
