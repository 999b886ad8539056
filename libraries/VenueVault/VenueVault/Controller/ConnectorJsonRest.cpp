#include "VenueVault/VenueVault/Controller/ConnectorJsonRest.h"

#include "VenueVault/VenueVault/Controller/VenueDocumentReader.h"
#include "VenueVault/VenueVault/Data/VenueDbLogging.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
namespace
{
const char* const VenuePath = "/api/venue";
const char* const DocumentType = "application/vnd.api+json";
const char* const PictureInclude =
    "from_the_auditorium.file,from_the_stage_into_the_auditorium.file,isometric.file,stage_left.file,"
    "stage_right.file,view_from_the_inside.file,view_from_the_outside.file";
const char* const FileInclude = "trevalo.file";

// An address for the log: a user name or password in it shows as "***".
QString LogText(const QUrl& url)
{
    QUrl shown = url;
    if (!shown.userInfo().isEmpty())
        shown.setUserInfo(QStringLiteral("***"));
    return shown.toString();
}

bool IsLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

ConnectorJsonRest::ConnectorJsonRest(QObject* parent) : ConnectorJsonRest(parent, ConfiguredServer()) {}

ConnectorJsonRest::ConnectorJsonRest(QObject* parent, const QUrl& server)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_server(server)
{
    m_serverProblem = CheckServer(server);
    if (!m_serverProblem.isEmpty())
    {
        qCWarning(vdbClient, "No venue server to ask: %s", qUtf8Printable(m_serverProblem));
        m_server = QUrl();
    }
}

QUrl ConnectorJsonRest::ConfiguredServer()
{
    return QUrl(QSettings().value(QStringLiteral("VenueDatabase/ServerUrl")).toString().trimmed(), QUrl::StrictMode);
}

QString ConnectorJsonRest::CheckServer(const QUrl& server)
{
    if (server.isEmpty())
        return tr("No venue server is set.");
    if (!server.isValid() || server.host().isEmpty())
        return tr("The venue server's address \"%1\" is not valid.").arg(LogText(server));
    if (!server.userInfo().isEmpty())
        return tr("The venue server's address must not carry a user name or password.");
    if (server.scheme() == QLatin1String("https"))
        return QString();
    if (server.scheme() == QLatin1String("http") && IsLoopback(server.host()))
        return QString();
    return tr("The venue server \"%1\" is not reached over https.").arg(LogText(server));
}

QString ConnectorJsonRest::GetServerAddress() const
{
    return m_serverAddress;
}

void ConnectorJsonRest::SetServerAddress(const QString& address)
{
    m_serverAddress = address;
}

QUrl ConnectorJsonRest::GetServer() const
{
    return m_server;
}

void ConnectorJsonRest::SetTimeout(int milliseconds)
{
    m_timeoutMs = milliseconds;
}

bool ConnectorJsonRest::HasServer() const
{
    return m_server.isValid();
}

QString ConnectorJsonRest::ServerProblem() const
{
    return m_serverProblem;
}

void ConnectorJsonRest::CancelWait()
{
    if (!m_waiting)
        return;
    m_cancelled = true;
    m_waiting->abort();
}

void ConnectorJsonRest::BeginOperation() const
{
    m_cancelled = false;
}

void ConnectorJsonRest::SetUserInputDuringWait(bool accepted)
{
    m_inputDuringWait = accepted;
}

QNetworkReply* ConnectorJsonRest::Send(const QUrl& url) const
{
    QNetworkRequest request(url);
    // Redirects are not followed: an answer counts only from the server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return m_network->get(request);
}

QNetworkReply* ConnectorJsonRest::SendGetRequest(const QString& path, const QueryItems& items) const
{
    QUrl url = m_server;
    url.setPath(path);
    // Encoded here rather than by QUrlQuery, which leaves "+" as it is: a
    // server reads that as a blank.
    QStringList pairs;
    for (const auto& item : items)
        pairs.append(
            QString::fromLatin1(QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second)));
    if (!pairs.isEmpty())
        url.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    return Send(url);
}

bool ConnectorJsonRest::waitForFinished(QNetworkReply* reply, int timeoutMs) const
{
    if (!reply)
        return false;
    // A cancel ends the whole operation: its further downloads are not waited for.
    if (m_cancelled)
    {
        reply->abort();
        return false;
    }
    if (reply->isFinished())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool expired = false;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, reply, [reply, &expired] {
        expired = true;
        reply->abort();
    });
    m_waiting = reply;
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(m_inputDuringWait ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    m_waiting = nullptr;
    return !expired && !m_cancelled;
}

QByteArray ConnectorJsonRest::GetBinaryData(const QUrl& url, bool imageCheck) const
{
    if (!HasServer())
        return QByteArray();
    QNetworkReply* reply = Send(url);
    bool tooLarge = false;
    const QMetaObject::Connection bound =
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, &tooLarge](qint64 received, qint64 total) {
            if (received > MaximumDownloadBytes || total > MaximumDownloadBytes)
            {
                tooLarge = true;
                reply->abort();
            }
        });
    const bool finished = waitForFinished(reply, m_timeoutMs);
    disconnect(bound);
    reply->deleteLater();
    if (tooLarge)
    {
        qCWarning(vdbClient, "The download of %s is larger than %lld bytes", qUtf8Printable(LogText(url)),
            MaximumDownloadBytes);
        return QByteArray();
    }
    if (!finished)
    {
        qCWarning(vdbClient, "No answer in time for %s", qUtf8Printable(LogText(url)));
        return QByteArray();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
    {
        qCWarning(vdbClient, "The download of %s failed (HTTP status %d): %s", qUtf8Printable(LogText(url)), status,
            qUtf8Printable(reply->errorString()));
        return QByteArray();
    }
    const QByteArray body = reply->readAll();
    if (imageCheck && !reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("image")))
    {
        qCWarning(vdbClient, "The download of %s is no image", qUtf8Printable(LogText(url)));
        return QByteArray();
    }
    return body;
}

int ConnectorJsonRest::FindVenueEntries(QueryItems filters, QVector<Venue>& venues)
{
    BeginOperation();
    if (!HasServer())
        return FindNoDocument;
    QueryItems items;
    for (const auto& filter : filters)
    {
        const QString name = filter.first.toLower();
        items.append({QStringLiteral("filter[%1][condition][path]").arg(name), name});
        items.append({QStringLiteral("filter[%1][condition][operator]").arg(name), QStringLiteral("CONTAINS")});
        items.append({QStringLiteral("filter[%1][condition][value]").arg(name), filter.second});
    }
    items.append({QStringLiteral("include"), QStringLiteral("editor")});
    QNetworkReply* reply = SendGetRequest(QLatin1String(VenuePath), items);
    const bool finished = waitForFinished(reply, m_timeoutMs);
    reply->deleteLater();
    if (!finished)
        return FindTimedOut;
    const QByteArray body = reply->readAll();
    if (reply->header(QNetworkRequest::ContentTypeHeader).toString() != QLatin1String(DocumentType))
        return FindNoDocument;
    venues = ProcessVenueEntriesReply(QJsonDocument::fromJson(body).object());
    return FindSucceeded;
}

bool ConnectorJsonRest::FetchIncluded(qint64 venueId, const QString& include, QJsonArray* included) const
{
    // A venue without a valid id was never listed; asking for it would
    // ask for another one.
    if (venueId <= 0 || !HasServer())
        return false;
    const QueryItems items = {
        {QStringLiteral("include"), include}, {QStringLiteral("filter[entity_id]"), QString::number(venueId, 10)}};
    QNetworkReply* reply = SendGetRequest(QLatin1String(VenuePath), items);
    const bool finished = waitForFinished(reply, m_timeoutMs);
    reply->deleteLater();
    if (!finished)
        return false;
    const QByteArray body = reply->readAll();
    if (reply->header(QNetworkRequest::ContentTypeHeader).toString() != QLatin1String(DocumentType))
        return false;
    *included = QJsonDocument::fromJson(body).object().value(QLatin1String("included")).toArray();
    return true;
}

QVector<Picture> ConnectorJsonRest::GetPictureEntries(qint64 venueId) const
{
    BeginOperation();
    QJsonArray included;
    if (!FetchIncluded(venueId, QLatin1String(PictureInclude), &included))
        return {};
    return ProcessPictureEntriesReply(included, venueId);
}

QVector<JxFile> ConnectorJsonRest::GetJXFileEntries(qint64 venueId) const
{
    BeginOperation();
    QJsonArray included;
    if (!FetchIncluded(venueId, QLatin1String(FileInclude), &included))
        return {};
    return ProcessJXFileEntriesReply(included, venueId);
}

QVector<Venue> ConnectorJsonRest::ProcessVenueEntriesReply(const QJsonObject& document) const
{
    return VenueDocumentReader::ReadVenues(document, m_countries);
}

QVector<Picture> ConnectorJsonRest::ProcessPictureEntriesReply(const QJsonArray& included, qint64 venueId) const
{
    return VenueDocumentReader::ReadPictures(
        included, venueId, m_server, [this](const QUrl& url, bool image) { return GetBinaryData(url, image); });
}

QVector<JxFile> ConnectorJsonRest::ProcessJXFileEntriesReply(const QJsonArray& included, qint64 venueId) const
{
    return VenueDocumentReader::ReadJxFiles(
        included, venueId, m_server, [this](const QUrl& url, bool image) { return GetBinaryData(url, image); });
}

QVector<User> ConnectorJsonRest::FindUserEntries(QueryItems)
{
    return {};
}

QVector<Venue> ConnectorJsonRest::GetVenueEntries() const
{
    return {};
}

QVector<Venue> ConnectorJsonRest::GetAllVenueEntries()
{
    return {};
}

QVector<User> ConnectorJsonRest::GetUserEntries() const
{
    return {};
}

QVector<User> ConnectorJsonRest::GetAllUserEntries()
{
    return {};
}
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
