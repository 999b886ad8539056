/*
 * Fetches an XML index from the update server, compares the version it offers with the running one
 * and leads the user through the offer, the release notes and the install. webSearch starts the
 * transfer, OnIndexFinished judges the answer, and then either RunUpdateOffer runs from the event
 * loop or OfferNewVersion shows a message and the release notes are loaded. One transfer runs at a
 * time: m_reply holds it and also serves as the busy flag. Failures go through Fail, and both Fail
 * and the successful paths end in Finish, which emits webSearchFinished. m_index outlives the
 * check, because the offer and the release notes still read from it. The schedule is read by
 * init(), so the start dialog runner has to be set before that call.
 */
#include "Application/Controller/WebUpdate.h"

#include "Application/Controller/AppUpdateManager.h"
#include "Utility/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/Controller/PdfDocuments.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Logging/Controller/Logging.h"
#include "kvCore/DownloadBound.h"
#include "Utility/Controller/OutsideText.h"
#include "Utility/Controller/XmlText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSettings>
#include <QSysInfo>
#include <QTimer>

namespace WebUpdateNamespace
{

namespace
{
const QString SettingsGroup = QStringLiteral("WebUpdate");
const QString ModeKey = QStringLiteral("WebUpdateMode");
const QString DaysKey = QStringLiteral("DaysBetweenWebSearch");
const QString LastSearchKey = QStringLiteral("LastWebSearch");
const QString UrlKey = QStringLiteral("WebSearchUrl");
const QString PortKey = QStringLiteral("WebSearchPort");
constexpr int DefaultPort = 80;
// Addresses of earlier versions on the maker's web site move to the update
// server's.
const char* const OldWebSiteRoot = "http://www.trevalo.org/";
// Upper end of the qBound calls for the interval, used both on reading and on setting: 0 becomes 1
// and 400 becomes 365.
constexpr int MaximumDaysBetweenWebSearch = 365;
// A SHA-256 digest has 32 bytes, written as two hex digits each.
constexpr int Sha256HexLength = 64;

// A function and not a constant, so that tr() runs at each use and finds the translator installed
// by then.
QString Title()
{
    return WebUpdate::tr("Check for updates");
}
} // namespace

// Reads the address and port at once, but leaves the schedule to init(). The application version
// must be set on QCoreApplication before this object is created, as it is parsed here once.
WebUpdate::WebUpdate(ApplicationExtended_Interface* application, QObject* parent)
    : QObject(parent), m_application(application),
      m_currentVersion(QVersionNumber::fromString(QCoreApplication::applicationVersion()))
{
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    m_webSearchUrl = settings.value(UrlKey, DefaultWebSearchUrl()).toString();
    m_webSearchPort = quint16(settings.value(PortKey, DefaultPort).toInt());
    // Bounds the whole transfer, redirects included. The timeout set in UpdateRequest counts only
    // the time without progress, so a server that trickles bytes would get past that one alone.
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(TransferDeadlineMs);
    connect(m_deadline, &QTimer::timeout, this, &WebUpdate::OnDeadline);
    m_appUpdate = new AppUpdateManager(application, this);
    m_appUpdate->setAppCurrentVersion(m_currentVersion.toString());
    connect(m_appUpdate, &AppUpdateManager::errorMsgDownloadProperty, this, &WebUpdate::webSearchError);
}

WebUpdate::~WebUpdate()
{
    // A check cut short by the end of the program reports nothing.
    if (m_reply)
    {
        // abort() emits finished() synchronously; still connected, it would run a handler on an
        // object that is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void WebUpdate::SetSettingsStored(bool stored)
{
    m_settingsStored = stored;
}

void WebUpdate::Store(const QString& key, const QVariant& value) const
{
    // Only writing is held back. The constructor and init() read the stored settings whatever this
    // flag says.
    if (!m_settingsStored)
        return;
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    settings.setValue(key, value);
}

// Loads the stored schedule and, when there is none, settles one: by the start dialog in a release
// with a runner set, otherwise by checking at each program start. Either way the mode is defined
// afterwards and handed to Store.
void WebUpdate::init()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    // A schedule chosen before (the non-interactive mode's "never") holds.
    if (m_mode == WebUpdateModeUndefined)
    {
        // A stored number outside the known modes counts as no choice, so the user is asked again
        // instead of the number being cast to a mode that does not exist.
        const int stored = settings.value(ModeKey, int(WebUpdateModeUndefined)).toInt();
        m_mode = stored >= WebUpdateModeNever && stored <= WebUpdateModeEveryNDays ? WebUpdateMode(stored)
                                                                                   : WebUpdateModeUndefined;
    }
    m_daysBetweenWebSearch =
        qBound(1, settings.value(DaysKey, DefaultDaysBetweenWebSearch).toInt(), MaximumDaysBetweenWebSearch);
    m_webSearchUrl = settings.value(UrlKey, DefaultWebSearchUrl()).toString();
    // Only the beginning is compared, and the whole address is replaced; the old path is not
    // carried over. The new one is stored at once, so the move happens a single time when settings
    // are stored.
    if (m_webSearchUrl.startsWith(QLatin1String(OldWebSiteRoot)))
    {
        m_webSearchUrl = DefaultWebSearchUrl();
        Store(UrlKey, m_webSearchUrl);
    }
    m_webSearchPort = quint16(settings.value(PortKey, DefaultPort).toInt());
    // A time that does not read counts as no check yet.
    m_lastWebSearch = QDateTime::fromString(
        settings.value(LastSearchKey, QStringLiteral("13.02.1972-14:02:31")).toString(), LastWebSearchFormat());
    settings.endGroup();
    if (m_mode != WebUpdateModeUndefined)
        return;
    const bool release = ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus()
        == ApplicationDevelopmentStatusController::Release;
    if (!release || !m_startDialog)
    {
        setWebUpdateMode(WebUpdateModeAtProgramStart);
        return;
    }
    // The dialog works on local copies, so what it leaves behind is checked before it reaches the
    // members: a mode that is still undefined becomes a check at program start, and the days pass
    // the bounds of setDaysBetweenWebSearch.
    WebUpdateMode mode = m_mode;
    int days = m_daysBetweenWebSearch;
    m_startDialog(mode, days);
    setWebUpdateMode(
        mode >= WebUpdateModeNever && mode <= WebUpdateModeEveryNDays ? mode : WebUpdateModeAtProgramStart);
    setDaysBetweenWebSearch(days);
}

void WebUpdate::SetUpdateDialogRunner(UpdateDialogRunner runner)
{
    m_updateDialog = std::move(runner);
}

void WebUpdate::SetDownloadDialogRunner(DownloadDialogRunner runner)
{
    m_downloadDialog = std::move(runner);
}

void WebUpdate::SetSaveChangesQuestion(SaveChangesQuestion question)
{
    m_saveChanges = std::move(question);
}

void WebUpdate::SetStartDialogRunner(StartDialogRunner runner)
{
    m_startDialog = std::move(runner);
}

// Used for both writing and reading the time of the last check. After a change here, times stored
// earlier would no longer parse and would count as no check yet.
QString WebUpdate::LastWebSearchFormat()
{
    return QStringLiteral("dd.MM.yyyy-HH:mm:ss");
}

void WebUpdate::saveSettings()
{
    Store(UrlKey, m_webSearchUrl);
    Store(PortKey, m_webSearchPort);
    Store(ModeKey, int(m_mode));
    Store(DaysKey, m_daysBetweenWebSearch);
    // An invalid time is stored as empty text, which reads back as invalid again, so "no check
    // yet" survives a restart.
    Store(LastSearchKey, m_lastWebSearch.isValid() ? m_lastWebSearch.toString(LastWebSearchFormat()) : QString());
}

WebUpdateMode WebUpdate::webUpdateMode() const
{
    return m_mode;
}

void WebUpdate::setWebUpdateMode(WebUpdateMode mode)
{
    m_mode = mode;
    Store(ModeKey, int(mode));
}

int WebUpdate::daysBetweenWebSearch() const
{
    return m_daysBetweenWebSearch;
}

void WebUpdate::setDaysBetweenWebSearch(int days)
{
    m_daysBetweenWebSearch = qBound(1, days, MaximumDaysBetweenWebSearch);
    Store(DaysKey, m_daysBetweenWebSearch);
}

QDate WebUpdate::GetLastWebSearch() const
{
    return m_lastWebSearch.date();
}

// The comparison is strict: with 7 days and a last check on the 1st, the 8th gives 7 > 7 and is
// not due, the 9th gives 8 > 7 and is. A last check dated in the future gives a negative number
// and is not due either. Never and undefined both end in the default branch.
bool WebUpdate::webSearchRequired() const
{
    switch (m_mode)
    {
    case WebUpdateModeAtProgramStart:
        return true;
    case WebUpdateModeEveryNDays:
        // Calendar dates in local time: 23:55 to 00:05 is one day.
        return !m_lastWebSearch.isValid()
            || m_lastWebSearch.date().daysTo(QDate::currentDate()) > m_daysBetweenWebSearch;
    default:
        return false;
    }
}

void WebUpdate::SetNetworkAccessManager(QNetworkAccessManager* network)
{
    m_network = network;
}

void WebUpdate::SetCurrentVersion(const QVersionNumber& version)
{
    m_currentVersion = version;
}

// Applies to the next StartDeadline; on a timer already running, setInterval restarts the
// countdown with the new length.
void WebUpdate::SetTransferDeadline(int milliseconds)
{
    m_deadline->setInterval(milliseconds);
}

// True until DropTransfer or the release notes handler clears m_reply, thus also while a finished
// reply is still being handled. This keeps a second check from resetting m_index in the middle of
// the first.
bool WebUpdate::IsSearching() const
{
    return !m_reply.isNull();
}

void WebUpdate::RequestWebSearchAll()
{
    webSearch(WebSearchUserRequested);
}

QString WebUpdate::DefaultWebSearchUrl()
{
    return QStringLiteral("https://updates.trevalo.org/net_update/Trevalo_V10_WebUpdate.xml");
}

QString WebUpdate::updateFileUrl() const
{
    return m_webSearchUrl;
}

// Neither checks nor stores the address: webSearch refuses an unsuitable one, and saveSettings
// writes it.
void WebUpdate::setUpdateFileUrl(const QString& url, quint16 port)
{
    m_webSearchUrl = url;
    m_webSearchPort = port;
}

QString WebUpdate::ApplicationSectionName()
{
    return QStringLiteral("applicationLinux");
}

// Returns an empty text for an address that may be used, otherwise the reason for the user. https
// is accepted for any host, http only for this machine, for example localhost. The index address,
// each redirect target and the files announced in the index all pass through here.
QString WebUpdate::CheckAddress(const QUrl& url)
{
    if (url.isEmpty())
        return NoAddress();
    // QHostAddress parses numeric addresses and looks up no names, so "localhost" has to be
    // compared as text.
    const bool loopback = QHostAddress(url.host()).isLoopback() || url.host() == QLatin1String("localhost");
    const bool https = url.scheme() == QLatin1String("https");
    const bool localHttp = url.scheme() == QLatin1String("http") && loopback;
    if (!url.isValid() || url.host().isEmpty() || !(https || localHttp))
        return tr("The update address '%1' is not an https address.").arg(url.toDisplayString());
    return {};
}

QString WebUpdate::NoAddress()
{
    return tr("No URL found or wrong port to search for updates.");
}

// Empty means the body came as it is. The header value is the server's and ends up in a message,
// so it is cut to 40 characters.
QString WebUpdate::Coding(QNetworkReply* reply)
{
    const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed();
    return coding.isEmpty() || coding.compare("identity", Qt::CaseInsensitive) == 0
        ? QString()
        : QString::fromLatin1(coding.left(40));
}

// Checks from the outside in: readable XML, root element, product, format version, and then the
// section for this platform. On failure ok stays false and error holds the finished text. An index
// without a matching section is still ok; its versionText stays empty, which OnIndexFinished takes
// as nothing newer.
WebUpdate::Index WebUpdate::ParseIndex(const QByteArray& xml, const QString& product)
{
    Index index;
    QDomDocument document;
    // The index is read within its own bound.
    QString message;
    if (!XmlText::Read(xml, document, &message, MaximumIndexBytes))
    {
        index.error = tr("%1 failed:\nUpdate file error: %2 ").arg(Title(), message);
        return index;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("kvWebUpdate"))
    {
        index.error = tr("%1 failed: Wrong update file.").arg(Title());
        return index;
    }
    if (root.attribute(QStringLiteral("application")) != product)
    {
        index.error = tr("%1 failed: Update file not suitable for this application.").arg(Title());
        return index;
    }
    if (root.attribute(QStringLiteral("version")) != QLatin1String("1.0"))
    {
        index.error = tr("%1 failed: Wrong update file version.").arg(Title());
        return index;
    }
    // A missing or malformed date gives an invalid QDate and does not fail the index.
    index.date = QDate::fromString(root.attribute(QStringLiteral("date")), QStringLiteral("dd.MM.yyyy"));
    // The texts shown in the offer are kept to what it shows, the cut marked.
    index.notice = OutsideText::Bounded(
        root.firstChildElement(QStringLiteral("notice")).text(), OutsideText::MaximumCommentLength);
    QDomElement section = root.firstChildElement(QStringLiteral("section"));
    while (!section.isNull() && section.attribute(QStringLiteral("name")) != ApplicationSectionName())
        section = section.nextSiblingElement(QStringLiteral("section"));
    index.ok = true;
    if (section.isNull())
        return index;
    const auto text = [&section](const char* name) { return section.firstChildElement(QLatin1String(name)).text(); };
    index.versionText = OutsideText::Bounded(text("version"), OutsideText::MaximumNameLength);
    index.versionNotice = OutsideText::Bounded(text("notice"), OutsideText::MaximumCommentLength);
    // An announced file (the release notes, the stage archive) comes with
    // an address the checker may use, its size within the bound and its
    // whole SHA-256 digest; false when it is announced otherwise.
    const auto announced = [&text](const char* prefix, qint64 maximum, QUrl* url, qint64* size, QByteArray* sha256) {
        // No address means the file is not announced, which is allowed: the outputs stay
        // untouched, and callers later test the empty url. Once an address is given, size and
        // digest become mandatory.
        const QString address = text((QByteArray(prefix) + "Url").constData());
        if (address.isEmpty())
            return true;
        bool sized = false;
        const qint64 bytes = text((QByteArray(prefix) + "Size").constData()).toLongLong(&sized);
        const QString digest = text((QByteArray(prefix) + "Sha256").constData());
        const QByteArray digestBytes = QByteArray::fromHex(digest.toLatin1());
        // fromHex skips characters that are not hex digits, so the length alone proves nothing.
        // Turning the bytes back into text shows a loss: 64 characters with two letters "z" among
        // them give at most 31 bytes, whose hex text cannot equal the input.
        const bool hex = digest.size() == Sha256HexLength && digestBytes.toHex() == digest.toLower().toLatin1();
        // The outputs are written only after all conditions hold, so a refused entry leaves no
        // half-filled address behind. A size of 0 is refused, one equal to the maximum is
        // accepted.
        if (!CheckAddress(QUrl(address)).isEmpty() || !sized || bytes < 1 || bytes > maximum || !hex)
            return false;
        *url = QUrl(address);
        *size = bytes;
        *sha256 = digestBytes;
        return true;
    };
    if (!announced("info", MaximumReleaseNotesBytes, &index.releaseNotesUrl, &index.releaseNotesSize,
            &index.releaseNotesSha256))
    {
        // Starts over with an empty index, so that the version and notices already read cannot be
        // offered along with a refused entry.
        index = Index();
        index.error = tr("%1 failed: The release notes entry of the update index is incomplete or not safe to load.")
                          .arg(Title());
        return index;
    }
    if (!announced("file", MaximumUpdateFileBytes, &index.fileUrl, &index.fileSize, &index.fileSha256))
    {
        // Also discards the release notes entry accepted just before: one bad entry voids the
        // whole index.
        index = Index();
        index.error =
            tr("%1 failed: The update file entry of the update index is incomplete or not safe to load.").arg(Title());
        return index;
    }
    return index;
}

namespace
{
// Shared by the whole process, since UpdateRequest is not tied to one object; a change affects
// requests built afterwards, not those already running.
int s_transferTimeoutMs = WebUpdate::TransferTimeoutMs;
} // namespace

void WebUpdate::SetTransferTimeout(int milliseconds)
{
    s_transferTimeoutMs = milliseconds;
}

// Qt reports an expired transfer timeout as a cancelled operation, the same code that abort()
// gives. The aborts in this class disconnect the reply first, so they do not reach the handlers
// that ask here. A timeout of 1500 ms is shown as 1.5 s.
QString WebUpdate::ReplyFailure(const QNetworkReply* reply)
{
    const int timeout = reply->request().transferTimeout();
    if (reply->error() == QNetworkReply::OperationCanceledError && timeout > 0)
        return tr("The update server did not answer within %1 s. Please try again later.")
            .arg(QString::number(timeout / 1000.0));
    return reply->errorString();
}

QNetworkRequest WebUpdate::UpdateRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    // Redirects are followed by the callers, each checked as the first
    // address (RedirectTarget).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(s_transferTimeoutMs);
    // Asked for nothing else, Qt asks for gzip and inflates the body in its
    // network thread, before any size bound of ours sees it: 2 MB on the
    // wire may become 2 GiB. Asked for identity, it inflates nothing, and a
    // compressed body sent anyway fails as unreadable.
    request.setRawHeader("Accept-Encoding", "identity");
    const QString product = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    const QString platform = QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::currentCpuArchitecture();
    request.setRawHeader("Product", product.toUtf8());
    request.setRawHeader("Version", version.toUtf8());
    request.setRawHeader("Platform", platform.toUtf8());
    request.setRawHeader("User-Agent", QStringLiteral("%1/%2 (%3)").arg(product, version, platform).toUtf8());
    return request;
}

// The size bound is attached before control returns to the event loop, thus before any of the body
// is delivered. The caller has to keep the reply and connect finished() itself.
QNetworkReply* WebUpdate::Get(const QUrl& url, qint64 maximumBytes)
{
    if (!m_network)
    {
        if (!m_ownNetwork)
            m_ownNetwork = new QNetworkAccessManager(this);
        m_network = m_ownNetwork;
    }
    QNetworkReply* reply = m_network->get(UpdateRequest(url));
    DownloadBound::Limit(reply, maximumBytes);
    return reply;
}

// Starts a check, or joins the running one. A silent request during a running check is dropped; a
// user's request raises the mode of the running check, so its outcome is reported after all.
void WebUpdate::webSearch(WebSearchMode mode)
{
    if (IsSearching())
    {
        if (mode != WebSearchUserRequested)
            return;
        // The user who asks hears of the running check's outcome, even of
        // one that started silently with the program.
        m_searchMode = WebSearchUserRequested;
        if (m_application)
            m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxInformation, Title(),
                tr("A check for updates is running. Its result is shown when it is done."),
                ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        return;
    }
    m_searchMode = mode;
    // The previous offer and its redirects are cleared before the address is checked, so even a
    // refused check leaves no old offer behind.
    m_index = Index();
    m_redirects.clear();
    const QUrl url(m_webSearchUrl);
    const QString refused = m_webSearchPort == 0 ? NoAddress() : CheckAddress(url);
    if (!refused.isEmpty())
    {
        Fail(tr("%1 failed: %2").arg(Title(), refused));
        return;
    }
    // Started once for the check. Following a redirect does not restart it, so a chain of slow
    // redirects shares one time limit.
    StartDeadline(tr("%1 failed: The update server did not send the update index within %2 seconds.")
                      .arg(Title())
                      .arg(m_deadline->interval() / 1000.0));
    m_reply = Get(url, MaximumIndexBytes);
    connect(m_reply.data(), &QNetworkReply::finished, this, &WebUpdate::OnIndexFinished);
}

// The timer's signal carries no text, so the message for the current transfer is kept until
// OnDeadline needs it.
void WebUpdate::StartDeadline(const QString& failure)
{
    m_deadlineFailure = failure;
    m_deadline->start();
}

void WebUpdate::OnDeadline()
{
    // A timeout that arrives after the transfer was dropped finds no reply and reports nothing.
    if (m_reply)
        Fail(m_deadlineFailure);
}

void WebUpdate::OnIndexFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    // Deletion waits for the event loop, so the reply can still be read below, even after Fail or
    // a redirect has let go of m_reply.
    reply->deleteLater();
    const QByteArray content = reply->readAll();
    // Asked before the reply's error, so an index over the bound is named as too large even when
    // the reply carries an error as well.
    if (DownloadBound::IsTooLarge(reply) || content.size() > MaximumIndexBytes)
    {
        Fail(tr("%1 failed: The update index is larger than %2 bytes.").arg(Title()).arg(MaximumIndexBytes));
        return;
    }
    if (reply->error() != QNetworkReply::NoError)
    {
        const QString reason = ReplyFailure(reply);
        // Qt's own texts end without a stop, ours with one.
        Fail(tr("%1 failed: %2")
                 .arg(Title(), reason.endsWith(QLatin1Char('.')) ? reason : reason + QStringLiteral(". ")));
        return;
    }
    // FollowRedirect has already reported a refusal through Fail, which also ended the check;
    // going on here would end it twice.
    bool refused = false;
    const QUrl redirect = FollowRedirect(reply, &m_redirects, &refused);
    if (refused)
        return;
    if (redirect.isValid())
    {
        // The new reply takes the place of the old one in m_reply, so the check counts as running
        // without a gap. The old reply is already due for deletion.
        m_reply = Get(redirect, MaximumIndexBytes);
        connect(m_reply.data(), &QNetworkReply::finished, this, &WebUpdate::OnIndexFinished);
        return;
    }
    // The transfer is over; the offer's dialogs may take their time.
    m_deadline->stop();
    const QString coding = Coding(reply);
    if (!coding.isEmpty())
    {
        Fail(tr("%1 failed: The update server sent the update index compressed (\"%2\"), which is not read. Please "
                "try again later.")
                 .arg(Title(), coding));
        return;
    }
    m_index = ParseIndex(content, QCoreApplication::applicationName());
    if (!m_index.ok)
    {
        Fail(m_index.error);
        return;
    }
    // Only an index that was read in full counts as a check. After a failed transfer the old time
    // stays, so the schedule of every N days still finds the check due at the next start.
    m_lastWebSearch = QDateTime::currentDateTime();
    Store(LastSearchKey, m_lastWebSearch.toString(LastWebSearchFormat()));
    // An empty version text, as from an index without a section for this platform, is settled here
    // as nothing newer and is not handed to the comparison, so it cannot come out as not
    // comparable.
    const AppUpdateManager::VersionComparison comparison = m_index.versionText.isEmpty()
        ? AppUpdateManager::VersionComparison::NotNewer
        : AppUpdateManager::CompareVersions(m_currentVersion.toString(), m_index.versionText);
    if (comparison == AppUpdateManager::VersionComparison::NotComparable)
    {
        // "No new version" would be untrue: a newer one may be offered.
        Fail(tr("%1 failed: The offered version %2 cannot be compared with the version of this program, %3.")
                 .arg(Title(), m_index.versionText, m_currentVersion.toString()));
        return;
    }
    if (comparison == AppUpdateManager::VersionComparison::NotNewer)
    {
        Logging::LogDebug(QStringLiteral("Update check: %1 is current (offered: %2)")
                              .arg(m_currentVersion.toString(), m_index.versionText),
            __FILE__, __LINE__);
        // Only a user who asked is told that nothing is new; m_searchMode may have been raised
        // since the check began.
        if (m_searchMode == WebSearchUserRequested)
            emit appNewVersionAvailable(false);
        Finish();
        return;
    }
    if (!m_index.fileUrl.isEmpty() && m_updateDialog)
    {
        // The dialog runs once the check is over, outside this reply's
        // handler; its release notes are loaded when asked for.
        emit appNewVersionAvailable(true);
        Finish();
        QTimer::singleShot(0, this, &WebUpdate::RunUpdateOffer);
        return;
    }
    // Reached when the index announces no file or no dialog runner is set. m_reply is still held
    // while the message is shown, so no other check can replace m_index before the release notes
    // address is read below.
    OfferNewVersion();
    if (m_index.releaseNotesUrl.isEmpty())
    {
        Finish();
        return;
    }
    LoadReleaseNotesNow();
}

// Three outcomes: an address to go to; an empty one with no refusal, meaning the reply is the
// answer itself; or an empty one with the reason in refusal. The caller keeps the list across the
// whole chain, and each call for a redirect with a target adds the address just answered.
QUrl WebUpdate::RedirectTarget(QNetworkReply* reply, QList<QUrl>* redirected, QString* refusal)
{
    refusal->clear();
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Shown without the user part of the address, which may hold a password.
    const QString shown = reply->url().toDisplayString(QUrl::RemoveUserInfo);
    if (target.isEmpty())
    {
        // A redirect's body is never the answer, not even one that names
        // no address to go to.
        if (status >= 300 && status <= 399)
            *refusal =
                tr("The server answered %1 with a redirect (HTTP status %2) to no address.").arg(shown).arg(status);
        return {};
    }
    // A target may be relative: "/b.xml" is resolved against the host that sent it. For a loop, A
    // to B and back to A leaves A and B in the list when A comes up again, and is refused.
    const QUrl resolved = reply->url().resolved(target);
    // Back to an address already asked for, the redirects would go round
    // for good; a redirect's body is no answer, so there is none to read.
    redirected->append(reply->url());
    if (redirected->contains(resolved))
    {
        *refusal = resolved == reply->url() ? tr("The server redirects %1 to itself.").arg(shown)
                                            : tr("The server's redirects go round in a loop back to %1.")
                                                  .arg(resolved.toDisplayString(QUrl::RemoveUserInfo));
        return {};
    }
    *refusal = CheckAddress(resolved);
    // The list already includes the current reply, so its size is the number of redirects so far:
    // exactly MaximumRedirects are followed, the next one is refused.
    if (refusal->isEmpty() && redirected->size() > MaximumRedirects)
        *refusal = tr("More than %1 redirects.").arg(MaximumRedirects);
    return refusal->isEmpty() ? resolved : QUrl();
}

// Calls Fail on a refusal, which drops the transfer and emits webSearchFinished. Callers must
// return when refused is set.
QUrl WebUpdate::FollowRedirect(QNetworkReply* reply, QList<QUrl>* redirected, bool* refused)
{
    QString reason;
    const QUrl target = RedirectTarget(reply, redirected, &reason);
    *refused = !reason.isEmpty();
    if (*refused)
        Fail(tr("%1 failed: %2").arg(Title(), reason));
    return target;
}

void WebUpdate::OnReleaseNotesFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    reply->deleteLater();
    const QByteArray content = reply->readAll();
    // A reply over the bound is let through here, so that it is reported below as not matching the
    // index and not as a network error.
    if (reply->error() != QNetworkReply::NoError && !DownloadBound::IsTooLarge(reply))
    {
        Fail(tr("The release notes could not be loaded: %1").arg(ReplyFailure(reply)));
        return;
    }
    bool refused = false;
    const QUrl redirect = FollowRedirect(reply, &m_redirects, &refused);
    if (refused)
        return;
    if (redirect.isValid())
    {
        // The bound is the size announced in the index, wherever the file comes from; one byte
        // more is already too much.
        m_reply = Get(redirect, m_index.releaseNotesSize);
        connect(m_reply.data(), &QNetworkReply::finished, this, &WebUpdate::OnReleaseNotesFinished);
        return;
    }
    m_deadline->stop();
    const QString coding = Coding(reply);
    if (!coding.isEmpty())
    {
        Fail(tr("The release notes could not be loaded: the update server sent them compressed (\"%1\"), which is "
                "not read. Please try again later.")
                 .arg(coding));
        return;
    }
    // Nothing is written to disk before both length and digest match the index, so a shortened or
    // exchanged file is not shown to the user.
    if (DownloadBound::IsTooLarge(reply) || content.size() != m_index.releaseNotesSize
        || QCryptographicHash::hash(content, QCryptographicHash::Sha256) != m_index.releaseNotesSha256)
    {
        Fail(tr("The release notes loaded do not match the update index; they are not shown."));
        return;
    }
    const QString folder = PdfDocuments::DownloadFolder();
    // An offered version is newer only when it is made of numbers and
    // dots, so the name is too.
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("ReleaseNotes_%1.pdf").arg(m_index.versionText));
    // QSaveFile writes to a temporary file and replaces the target on commit(); if a step fails,
    // release notes stored earlier under this name stay as they were. The folder is created first,
    // as open() would fail without it.
    QSaveFile file(path);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit())
    {
        Fail(tr("The release notes could not be stored in '%1'.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // Cleared before the signal, so that its receivers find the check no longer running. Finish
    // then has no reply left to drop.
    m_reply = nullptr;
    emit appReleaseNotesPdf(path);
    Finish();
}

void WebUpdate::OfferNewVersion()
{
    emit appNewVersionAvailable(true);
    if (m_application)
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxInformation, Title(),
            tr("A new version of %1 (%2) is available.").arg(QCoreApplication::applicationName(), m_index.versionText)
                + (m_index.versionNotice.isEmpty() ? QString()
                                                   : QStringLiteral("\n\n") + tr("Note: ") + m_index.versionNotice),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// The entry for the update dialog, which may call it repeatedly: while a transfer runs, or when no
// release notes are announced, the call does nothing.
void WebUpdate::LoadReleaseNotes()
{
    if (m_index.releaseNotesUrl.isEmpty() || IsSearching())
        return;
    LoadReleaseNotesNow();
}

// Has no busy test, because OnIndexFinished calls it while m_reply still holds the finished index
// reply; LoadReleaseNotes makes that test for the dialog.
void WebUpdate::LoadReleaseNotesNow()
{
    // The notes get a redirect count and a deadline of their own; otherwise redirects followed for
    // the index would use up theirs.
    m_redirects.clear();
    StartDeadline(tr("The release notes could not be loaded: the server did not send them within %1 seconds.")
                      .arg(m_deadline->interval() / 1000.0));
    m_reply = Get(m_index.releaseNotesUrl, m_index.releaseNotesSize);
    connect(m_reply.data(), &QNetworkReply::finished, this, &WebUpdate::OnReleaseNotesFinished);
}

// Scheduled only when an update dialog runner is set and a file is announced, which is why
// m_updateDialog is called without a test. The steps run in order: consent, unsaved changes,
// download, install; a refusal in the first two ends it before anything is downloaded.
void WebUpdate::RunUpdateOffer()
{
    const QString text =
        tr("A new version of %1 (%2) is available.").arg(QCoreApplication::applicationName(), m_index.versionText);
    const QString informative = tr("Install it now? The download is checked before anything is changed.");
    if (!m_updateDialog(text, informative, m_index.versionNotice, [this]() { LoadReleaseNotes(); }))
        return;
    // Before anything is downloaded: the install ends the program.
    const int save = m_saveChanges ? m_saveChanges(tr("Application Update")) : ApplicationExtended_Interface::ButtonNo;
    // Any answer but yes or no, such as cancel, gives up the offer. With no question set the
    // answer counts as no.
    if (save != ApplicationExtended_Interface::ButtonYes && save != ApplicationExtended_Interface::ButtonNo)
        return;
    m_appUpdate->setUnsavedChangesGivenUp(save == ApplicationExtended_Interface::ButtonNo);
    m_appUpdate->setAppCurrentVersion(m_currentVersion.toString());
    // The offer, network manager and destination are handed over before on_downloadFile starts the
    // download. Size and digest come from the index already checked by ParseIndex.
    m_appUpdate->setOffer(m_index.versionText, m_index.fileUrl, m_index.fileSize, m_index.fileSha256);
    if (m_network)
        m_appUpdate->setNetworkAccessManager(m_network);
    m_appUpdate->setDefaultDestPath();
    m_appUpdate->RemoveUnfinishedStages(m_appUpdate->newStagePath());
    m_appUpdate->on_downloadFile();
    // Installed only once the stage has been verified and unpacked.
    const bool finished = m_downloadDialog && m_downloadDialog(m_appUpdate);
    // A dialog closed early, or no dialog runner at all, leaves finished false; a download still
    // running is then cancelled and does not go on unseen.
    if (!finished && m_appUpdate->isDownloading())
        m_appUpdate->on_downloadFileCancel();
    // The dialog's result alone is not enough: the manager must also be in the downloaded state
    // before the install starts.
    if (finished && AppUpdateManager::appUpdateMode() == AppUpdateManager::UpdateModeDownloaded)
        (void)m_appUpdate->startAppUpdate(false); // a failed start has told the user
    // Not installed now: the changes stay the user's, asked about as ever.
    m_appUpdate->setUnsavedChangesGivenUp(false);
}

// The common end of failed checks: logs, drops the transfer, tells the user if they asked, and
// finishes. Callers return right after it.
void WebUpdate::Fail(const QString& text)
{
    qWarning("Update check: %s", qUtf8Printable(text));
    // The error's box runs modal inside the emit: the transfer is over
    // before it, or its deadline would fail the check a second time while
    // the box is open.
    DropTransfer();
    // The check at program start bothers nobody with a failure.
    if (m_searchMode == WebSearchUserRequested)
        emit webSearchError(text);
    Finish();
}

// m_reply is cleared and the signals are disconnected before abort(), which emits finished()
// synchronously and would otherwise run a handler that fails the check again. Handlers may have
// called deleteLater() already; a second call has no further effect.
void WebUpdate::DropTransfer()
{
    m_deadline->stop();
    if (QNetworkReply* reply = m_reply.data())
    {
        m_reply = nullptr;
        reply->disconnect(this);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
}

// Drops the transfer before the signal, so that a receiver may start a new check from its slot.
// After Fail there is nothing left to drop, and the call only stops the timer again. m_index is
// kept for RunUpdateOffer.
void WebUpdate::Finish()
{
    DropTransfer();
    emit webSearchFinished();
}

} // namespace WebUpdateNamespace
