#include "VenueVault/VenueVault/Controller/ConnectorJsonRest.h"

#include "VenueVault/VenueVault/Controller/VenueDocumentReader.h"
#include "VenueVault/VenueVault/Data/VenueDbLogging.h"
#include "kvCore/DownloadBound.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <memory>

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

void ConnectorJsonRest::SetLimits(const Limits& limits)
{
    m_limits = limits;
}

bool ConnectorJsonRest::HasServer() const
{
    return m_server.isValid();
}

QString ConnectorJsonRest::ServerProblem() const
{
    return m_serverProblem;
}

QString ConnectorJsonRest::LastProblem() const
{
    return m_problem;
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
    m_problem.clear();
}

void ConnectorJsonRest::AddProblem(const QString& problem) const
{
    if (m_problem.contains(problem))
        return;
    m_problem = m_problem.isEmpty() ? problem : m_problem + QLatin1Char(' ') + problem;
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
    // Without it Qt asks for gzip and inflates in its network thread, before
    // the size bound, which runs here, sees a byte: 2 MB could become
    // gigabytes in memory. Set, Qt neither asks nor inflates.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    return m_network->get(request);
}

QUrl ConnectorJsonRest::RequestUrl(const QString& path, const QueryItems& items) const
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
    return url;
}

QNetworkReply* ConnectorJsonRest::SendGetRequest(const QString& path, const QueryItems& items) const
{
    return Send(RequestUrl(path, items));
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
    // A wait that opens inside this one (a window's own loop, maybe inside
    // a receiver of the reply's finished signal before ours) may hold it
    // past the deadline: an answer that came meanwhile has not timed out.
    connect(reply, &QNetworkReply::finished, &timer, &QTimer::stop);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, reply, [reply, &expired] {
        if (reply->isFinished())
            return;
        expired = true;
        reply->abort();
    });
    // A query inside this wait (in a window that opened meanwhile) hands
    // the Cancel back to this reply when it ends, and its problems are its own.
    const QPointer<QNetworkReply> outer = m_waiting;
    const QString problem = m_problem;
    m_waiting = reply;
    // From the request on, not from the last byte: a server that sends a
    // byte now and then does not hold the wait open.
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(m_inputDuringWait ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    m_waiting = outer;
    m_problem = problem;
    return !expired && !m_cancelled;
}

ConnectorJsonRest::Answer ConnectorJsonRest::Get(const QUrl& url, qint64 limit) const
{
    Answer answer;
    QNetworkReply* reply = Send(url);
    // Ended as soon as the answer's head announces more than the limit, or
    // more has arrived, so that no more than that is ever held or waited for.
    DownloadBound::Limit(reply, limit);
    const bool finished = waitForFinished(reply, m_timeoutMs);
    const bool tooLarge = DownloadBound::IsTooLarge(reply);
    reply->deleteLater();
    if (m_cancelled)
        answer.outcome = Answer::Cancelled;
    else if (tooLarge)
        answer.outcome = Answer::TooLarge;
    else if (!finished)
        answer.outcome = Answer::TimedOut;
    else
    {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = reply->error();
        // The codes from 201 and from 401 on stand for an HTTP status, which
        // the caller judges; the others for a connection that failed or
        // broke off, whose body is not whole.
        const bool statusError =
            (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
            || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
        const QByteArray encoding = reply->rawHeader(QByteArrayLiteral("Content-Encoding")).trimmed();
        if (error == QNetworkReply::NoError || (statusError && answer.status != 0))
        {
            // A body compressed though none was asked for is not inflated
            // here either: its inflated size is not known before.
            if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0)
            {
                answer.outcome = Answer::Encoded;
                answer.error = QString::fromLatin1(encoding.left(40));
            }
            else
            {
                answer.outcome = Answer::Arrived;
                answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
                answer.body = reply->readAll();
            }
        }
        else
        {
            answer.error = reply->errorString();
            answer.networkError = error;
        }
    }
    if (answer.outcome != Answer::Arrived && answer.outcome != Answer::Cancelled)
        qCWarning(vdbClient, "No usable answer from %s (outcome %d): %s", qUtf8Printable(LogText(url)),
            int(answer.outcome), qUtf8Printable(answer.error));
    return answer;
}

int ConnectorJsonRest::ReadDocument(const Answer& answer, qint64 limit, QJsonObject* document) const
{
    switch (answer.outcome)
    {
    case Answer::Cancelled:
        return FindCancelled;
    case Answer::TimedOut:
        AddProblem(tr("The venue server did not answer within %1 s. Please try again later.")
                       .arg(QString::number(m_timeoutMs / 1000.0)));
        return FindTimedOut;
    case Answer::TooLarge:
        AddProblem(tr("The venue server's answer is larger than %1 MiB, more than is read.")
                       .arg(QString::number(limit / (1024.0 * 1024.0), 'f', 1)));
        return FindNoDocument;
    case Answer::Encoded:
        AddProblem(tr("The venue server sent its answer compressed (\"%1\"), which is not read. Please try again "
                      "later.")
                       .arg(answer.error));
        return FindNoDocument;
    case Answer::Failed:
        // Closed before a status could be read (a head too long for the
        // connection, or not HTTP at all): the server was reached, and what
        // it sent was no answer.
        if (answer.status == 0 && answer.networkError == QNetworkReply::RemoteHostClosedError)
        {
            AddProblem(tr("The venue server closed the connection before the head of its answer was whole (%1): "
                          "it sent no answer that can be read. Please try again later.")
                           .arg(answer.error));
            return FindNoDocument;
        }
        AddProblem(answer.status == 0
                ? tr("The venue server could not be reached: %1. Please check your internet connection.")
                      .arg(answer.error)
                : tr("The venue server broke off its answer: %1. Please try again later.").arg(answer.error));
        return FindUnreachable;
    case Answer::Arrived:
        break;
    }
    if (answer.status < 200 || answer.status > 299)
    {
        AddProblem(tr("The venue server answered with the HTTP status %1. Please try again later.").arg(answer.status));
        return FindNoDocument;
    }
    if (answer.contentType != QLatin1String(DocumentType))
    {
        AddProblem(tr("The venue server's answer is no JSON:API document (its content type is \"%1\").")
                       .arg(answer.contentType.left(80)));
        return FindNoDocument;
    }
    // One value the parser cannot read would drop the whole answer, and a
    // second parse of a large one holds both at once: the values it cannot
    // read are replaced before the one parse. Each is read as missing, which
    // leaves out the entry it belongs to (a venue) and no other.
    VenueDocumentReader::Replacements replaced;
    const QByteArray readable = VenueDocumentReader::WithReadableValues(answer.body, &replaced);
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(readable, &error);
    if (error.error == QJsonParseError::NoError)
    {
        if (replaced.numbers > 0)
            AddProblem(tr("%1 of the numbers in the venue server's answer lay beyond what a number holds and "
                          "were read as missing; an entry they identify is left out.")
                           .arg(replaced.numbers));
        if (replaced.texts > 0)
            AddProblem(tr("%1 of the texts in the venue server's answer are no valid UTF-8 and were read as "
                          "missing; the venues that hold them are left out.")
                           .arg(replaced.texts));
    }
    if (error.error != QJsonParseError::NoError)
    {
        AddProblem(tr("The venue server's answer is not valid JSON (%1 at byte %2).")
                       .arg(error.errorString())
                       .arg(error.offset));
        return FindNoDocument;
    }
    if (!parsed.isObject() || !parsed.object().contains(QLatin1String("data")))
    {
        AddProblem(tr("The venue server's answer holds no \"data\"."));
        return FindNoDocument;
    }
    *document = parsed.object();
    return FindSucceeded;
}

QUrl ConnectorJsonRest::NextPage(const QJsonObject& document) const
{
    // A link is a text or an object with its "href".
    const QJsonValue link = document.value(QLatin1String("links")).toObject().value(QLatin1String("next"));
    const QString address =
        VenueDocumentReader::Text(link.isObject() ? link.toObject().value(QLatin1String("href")) : link);
    if (address.isEmpty())
        return QUrl();
    QString reason;
    const QUrl next = VenueDocumentReader::ResolveServerUrl(m_server, address, &reason);
    if (!next.isValid())
    {
        qCWarning(vdbClient, "Not following the next page \"%s\": %s", qUtf8Printable(address.left(200)),
            qUtf8Printable(reason));
        AddProblem(tr("The venue server's list goes on at an address that is not on the venue server; only the "
                      "venues before it are listed."));
    }
    return next;
}

QByteArray ConnectorJsonRest::Download(const QUrl& url, bool imageCheck, qint64 limit, bool* tooLarge) const
{
    if (!HasServer())
        return QByteArray();
    const Answer answer = Get(url, limit);
    if (tooLarge)
        *tooLarge = answer.outcome == Answer::TooLarge;
    if (answer.outcome != Answer::Arrived)
        return QByteArray();
    if (answer.status < 200 || answer.status > 299)
    {
        qCWarning(vdbClient, "The download of %s failed (HTTP status %d)", qUtf8Printable(LogText(url)), answer.status);
        return QByteArray();
    }
    if (imageCheck && !answer.contentType.startsWith(QLatin1String("image")))
    {
        qCWarning(vdbClient, "The download of %s is no image", qUtf8Printable(LogText(url)));
        return QByteArray();
    }
    return answer.body;
}

QByteArray ConnectorJsonRest::GetBinaryData(const QUrl& url, bool imageCheck) const
{
    return Download(url, imageCheck, m_limits.fileBytes, nullptr);
}

int ConnectorJsonRest::FindVenueEntries(QueryItems filters, QVector<Venue>& venues)
{
    BeginOperation();
    if (!HasServer())
    {
        AddProblem(m_serverProblem);
        return FindNoDocument;
    }
    QueryItems items;
    for (const auto& filter : filters)
    {
        const QString name = filter.first.toLower();
        items.append({QStringLiteral("filter[%1][condition][path]").arg(name), name});
        items.append({QStringLiteral("filter[%1][condition][operator]").arg(name), QStringLiteral("CONTAINS")});
        items.append({QStringLiteral("filter[%1][condition][value]").arg(name), filter.second});
    }
    items.append({QStringLiteral("include"), QStringLiteral("editor")});

    // A paged answer is followed to its last page, within the bounds of a
    // search; cut at one, the venues read so far are the result, and the
    // problem says so.
    const QString narrow = tr("Narrow the search to find the others.");
    QUrl page = RequestUrl(QLatin1String(VenuePath), items);
    QSet<QUrl> asked;
    VenueDocumentReader::PagedEntries<Venue> found;
    qint64 remaining = m_limits.documentBytes;
    for (int pages = 0;; ++pages)
    {
        if (pages == m_limits.pages)
        {
            AddProblem(
                tr("The venue server's list has more than %1 pages; only the venues of those are listed.").arg(pages)
                + QLatin1Char(' ') + narrow);
            break;
        }
        asked.insert(page);
        const Answer answer = Get(page, remaining);
        if (answer.outcome == Answer::TooLarge && pages > 0)
        {
            AddProblem(tr("The venue server's list is larger than %1 MiB; only the venues before that are listed.")
                           .arg(QString::number(m_limits.documentBytes / (1024.0 * 1024.0), 'f', 1))
                + QLatin1Char(' ') + narrow);
            break;
        }
        QJsonObject document;
        int result = ReadDocument(answer, remaining, &document);
        if (result == FindSucceeded && !document.value(QLatin1String("data")).isArray())
        {
            AddProblem(tr("The venue server's answer holds no list of venues."));
            result = FindNoDocument;
        }
        // A later page that cannot be read (compressed, broken off, no
        // document) leaves the venues of the pages before it, as a page
        // over the size bound does; the problem says why the list ends.
        if (result != FindSucceeded && result != FindCancelled && pages > 0)
        {
            AddProblem(tr("Page %1 of the venue server's list could not be read; only the venues before it are "
                          "listed.")
                           .arg(pages + 1)
                + QLatin1Char(' ') + narrow);
            break;
        }
        if (result != FindSucceeded)
            return result;
        remaining -= answer.body.size();
        // Each page is read in reverse, and so are the pages. A venue read
        // before (a list whose links come back to a page under another
        // address) is listed once.
        found.AddPage(ProcessVenueEntriesReply(document));
        const QUrl next = NextPage(document);
        // A next page that was read already (a server that points back)
        // holds nothing new.
        if (!next.isValid() || asked.contains(next))
            break;
        page = next;
    }
    venues = found.Joined();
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
    const Answer answer = Get(RequestUrl(QLatin1String(VenuePath), items), m_limits.documentBytes);
    QJsonObject document;
    if (ReadDocument(answer, m_limits.documentBytes, &document) != FindSucceeded)
        return false;
    const QJsonValue all = document.value(QLatin1String("included"));
    if (!all.isUndefined() && !all.isArray())
    {
        AddProblem(tr("The venue server's answer holds no list of the venue's files."));
        return false;
    }
    // Files past the bound are neither listed nor downloaded.
    int files = 0;
    for (const QJsonValue& element : all.toArray())
    {
        if (element.toObject().value(QLatin1String("type")) == QJsonValue(QStringLiteral("file"))
            && ++files > m_limits.listFiles)
            continue;
        included->append(element);
    }
    if (files > m_limits.listFiles)
        AddProblem(tr("The venue server lists %1 files for the venue; only the first %2 are shown.")
                       .arg(files)
                       .arg(m_limits.listFiles));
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

VenueDocumentReader::Fetch ConnectorJsonRest::ListFetch() const
{
    auto remaining = std::make_shared<qint64>(m_limits.listBytes);
    return [this, remaining](const QUrl& url, bool image) {
        bool tooLarge = false;
        const QByteArray data =
            *remaining > 0 ? Download(url, image, std::min(m_limits.fileBytes, *remaining), &tooLarge) : QByteArray();
        // A file above the bound of one file alone holds nothing, as a
        // failed download does; one past what the list takes ends the
        // list's downloads.
        if (*remaining <= 0 || (tooLarge && *remaining < m_limits.fileBytes))
        {
            AddProblem(tr("The venue's files are larger than %1 MiB together; the ones past that were not "
                          "downloaded.")
                           .arg(QString::number(m_limits.listBytes / (1024.0 * 1024.0), 'f', 1)));
            *remaining = 0;
        }
        else if (tooLarge)
            AddProblem(tr("A file of the venue is larger than %1 MiB, more than one file may be; it was not "
                          "downloaded.")
                           .arg(QString::number(m_limits.fileBytes / (1024.0 * 1024.0), 'f', 1)));
        else
            *remaining -= data.size();
        return data;
    };
}

QVector<Venue> ConnectorJsonRest::ProcessVenueEntriesReply(const QJsonObject& document) const
{
    return VenueDocumentReader::ReadVenues(document, m_countries);
}

QVector<Picture> ConnectorJsonRest::ProcessPictureEntriesReply(const QJsonArray& included, qint64 venueId) const
{
    return VenueDocumentReader::ReadPictures(included, venueId, m_server, ListFetch());
}

QVector<JxFile> ConnectorJsonRest::ProcessJXFileEntriesReply(const QJsonArray& included, qint64 venueId) const
{
    return VenueDocumentReader::ReadJxFiles(included, venueId, m_server, ListFetch());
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
