#pragma once

#include "VenueVault/VenueVault/Controller/Connector_Interface.h"
#include "VenueVault/VenueVault/Controller/CountryCodeTranslator.h"

#include <QJsonArray>
#include <QJsonObject>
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

    // Not finished when returned; the manager owns it.
    QNetworkReply* SendGetRequest(const QString& path, const QueryItems& items) const;
    // True when the reply finished within the time limit and the query was
    // not cancelled; otherwise the reply is aborted.
    bool waitForFinished(QNetworkReply* reply, int timeoutMs) const;
    // The body of a successful answer at url on the server; with the image
    // check, only of one whose content type begins with "image". Empty else.
    QByteArray GetBinaryData(const QUrl& url, bool imageCheck) const;

    QVector<Venue> ProcessVenueEntriesReply(const QJsonObject& document) const;
    QVector<Picture> ProcessPictureEntriesReply(const QJsonArray& included, qint64 venueId) const;
    QVector<JxFile> ProcessJXFileEntriesReply(const QJsonArray& included, qint64 venueId) const;

private:
    // A public query starts: a cancel of an earlier one no longer holds.
    void BeginOperation() const;
    QNetworkReply* Send(const QUrl& url) const;
    // The "included" array of the venue's document with the include list;
    // false when no JSON:API document came.
    bool FetchIncluded(qint64 venueId, const QString& include, QJsonArray* included) const;

    CountryCodeTranslator m_countries;
    QNetworkAccessManager* m_network = nullptr;
    QString m_serverAddress = QLatin1String("");
    QUrl m_server;
    QString m_serverProblem;
    int m_timeoutMs = DefaultTimeoutMs;
    bool m_inputDuringWait = false;
    // The reply being waited for, and whether the current query was cancelled.
    mutable QPointer<QNetworkReply> m_waiting;
    mutable bool m_cancelled = false;
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
