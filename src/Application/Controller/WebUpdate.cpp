#include "Application/Controller/WebUpdate.h"

#include "Application/Controller/AppUpdateManager.h"
#include "Application/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/Controller/PdfDocuments.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Logging/Controller/Logging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSettings>

namespace WebUpdateNamespace
{

namespace
{
const QString SettingsGroup = QStringLiteral("WebUpdate");
const QString ModeKey = QStringLiteral("WebUpdateMode");
const QString DaysKey = QStringLiteral("DaysBetweenWebSearch");
const QString LastSearchKey = QStringLiteral("LastWebSearch");
const QString IndexUrlKey = QStringLiteral("IndexUrl");
constexpr int MaximumDaysBetweenWebSearch = 365;
constexpr int MaximumRedirects = 5;
constexpr int Sha256HexLength = 64;
// The reply property that marks a download stopped for its size.
const char* const TooLargeProperty = "trevaloTooLarge";

QString Title()
{
    return WebUpdate::tr("Check for updates");
}
} // namespace

WebUpdate::WebUpdate(ApplicationExtended_Interface* application, QObject* parent)
    : QObject(parent), m_application(application),
      m_currentVersion(QVersionNumber::fromString(QCoreApplication::applicationVersion()))
{
}

WebUpdate::~WebUpdate()
{
    // A check cut short by the end of the program reports nothing.
    if (m_reply)
    {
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
    if (!m_settingsStored)
        return;
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    settings.setValue(key, value);
}

void WebUpdate::init()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    // A schedule chosen before (the non-interactive mode's "never") holds.
    if (m_mode == WebUpdateModeUndefined)
    {
        const int stored = settings.value(ModeKey, int(WebUpdateModeUndefined)).toInt();
        m_mode = stored >= WebUpdateModeNever && stored <= WebUpdateModeEveryNDays ? WebUpdateMode(stored)
                                                                                   : WebUpdateModeUndefined;
    }
    m_daysBetweenWebSearch =
        qBound(1, settings.value(DaysKey, DefaultDaysBetweenWebSearch).toInt(), MaximumDaysBetweenWebSearch);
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
    WebUpdateMode mode = m_mode;
    int days = m_daysBetweenWebSearch;
    m_startDialog(mode, days);
    setWebUpdateMode(
        mode >= WebUpdateModeNever && mode <= WebUpdateModeEveryNDays ? mode : WebUpdateModeAtProgramStart);
    setDaysBetweenWebSearch(days);
}

void WebUpdate::SetStartDialogRunner(StartDialogRunner runner)
{
    m_startDialog = std::move(runner);
}

QString WebUpdate::LastWebSearchFormat()
{
    return QStringLiteral("dd.MM.yyyy-HH:mm:ss");
}

void WebUpdate::saveSettings()
{
    Store(ModeKey, int(m_mode));
    Store(DaysKey, m_daysBetweenWebSearch);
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

bool WebUpdate::IsSearching() const
{
    return !m_reply.isNull();
}

void WebUpdate::RequestWebSearchAll()
{
    webSearch(WebSearchUserRequested);
}

QString WebUpdate::CheckAddress(const QUrl& url)
{
    if (url.isEmpty())
        return tr("No update address is set. The address of the update index belongs into the setting "
                  "WebUpdate/IndexUrl.");
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return tr("The update address '%1' is not an https address.").arg(url.toDisplayString());
    return {};
}

WebUpdate::Index WebUpdate::ParseIndex(const QByteArray& json)
{
    Index index;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
    {
        index.error = tr("The update index is no JSON object.");
        return index;
    }
    const QJsonObject root = document.object();
    const QString versionText = root.value(QStringLiteral("version")).toString();
    int suffix = 0;
    index.version = QVersionNumber::fromString(versionText, &suffix);
    index.versionText = versionText;
    if (index.version.isNull() || suffix != versionText.size())
    {
        index.error = tr("The update index names no valid version.");
        return index;
    }
    const QJsonValue notes = root.value(QStringLiteral("releaseNotes"));
    if (!notes.isUndefined() && !notes.isNull())
    {
        const QJsonObject entry = notes.toObject();
        index.releaseNotesUrl = QUrl(entry.value(QStringLiteral("url")).toString());
        const double size = entry.value(QStringLiteral("size")).toDouble(-1.0);
        const QString digest = entry.value(QStringLiteral("sha256")).toString();
        const QByteArray digestBytes = QByteArray::fromHex(digest.toLatin1());
        const bool hex = digest.size() == Sha256HexLength && digestBytes.toHex() == digest.toLower().toLatin1();
        if (!CheckAddress(index.releaseNotesUrl).isEmpty() || size < 1.0 || size > double(MaximumReleaseNotesBytes)
            || !hex)
        {
            index.error = tr("The release notes entry of the update index is incomplete or not safe to load.");
            return index;
        }
        index.releaseNotesSize = qint64(size);
        index.releaseNotesSha256 = digestBytes;
    }
    index.ok = true;
    return index;
}

QNetworkReply* WebUpdate::Get(const QUrl& url, qint64 maximumBytes)
{
    if (!m_network)
    {
        if (!m_ownNetwork)
            m_ownNetwork = new QNetworkAccessManager(this);
        m_network = m_ownNetwork;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaximumRedirects);
    request.setTransferTimeout(TransferTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maximumBytes](qint64 received, qint64 total) {
        if (received > maximumBytes || total > maximumBytes)
        {
            reply->setProperty(TooLargeProperty, true);
            reply->abort();
        }
    });
    return reply;
}

void WebUpdate::webSearch(WebSearchMode mode)
{
    if (IsSearching())
        return;
    m_searchMode = mode;
    m_index = Index();
    QSettings settings;
    const QUrl url(settings.value(SettingsGroup + QLatin1Char('/') + IndexUrlKey).toString());
    const QString refused = CheckAddress(url);
    if (!refused.isEmpty())
    {
        Fail(refused);
        return;
    }
    m_reply = Get(url, MaximumIndexBytes);
    connect(m_reply.data(), &QNetworkReply::finished, this, &WebUpdate::OnIndexFinished);
}

void WebUpdate::OnIndexFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    reply->deleteLater();
    const QByteArray content = reply->readAll();
    if (reply->property(TooLargeProperty).toBool() || content.size() > MaximumIndexBytes)
    {
        Fail(tr("The update index is larger than %1 bytes.").arg(MaximumIndexBytes));
        return;
    }
    if (reply->error() != QNetworkReply::NoError)
    {
        Fail(tr("The update index could not be read: %1").arg(reply->errorString()));
        return;
    }
    m_index = ParseIndex(content);
    if (!m_index.ok)
    {
        Fail(m_index.error);
        return;
    }
    m_lastWebSearch = QDateTime::currentDateTime();
    Store(LastSearchKey, m_lastWebSearch.toString(LastWebSearchFormat()));
    if (!AppUpdateManager::isWebVersionNewer(m_currentVersion.toString(), m_index.versionText))
    {
        Logging::LogDebug(QStringLiteral("Update check: %1 is current (index: %2)")
                              .arg(m_currentVersion.toString(), m_index.version.toString()),
            __FILE__, __LINE__);
        if (m_searchMode == WebSearchUserRequested)
            emit appNewVersionAvailable(false);
        Finish();
        return;
    }
    OfferNewVersion();
    if (m_index.releaseNotesUrl.isEmpty())
    {
        Finish();
        return;
    }
    m_reply = Get(m_index.releaseNotesUrl, m_index.releaseNotesSize);
    connect(m_reply.data(), &QNetworkReply::finished, this, &WebUpdate::OnReleaseNotesFinished);
}

void WebUpdate::OnReleaseNotesFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    reply->deleteLater();
    const QByteArray content = reply->readAll();
    if (reply->error() != QNetworkReply::NoError && !reply->property(TooLargeProperty).toBool())
    {
        Fail(tr("The release notes could not be loaded: %1").arg(reply->errorString()));
        return;
    }
    if (reply->property(TooLargeProperty).toBool() || content.size() != m_index.releaseNotesSize
        || QCryptographicHash::hash(content, QCryptographicHash::Sha256) != m_index.releaseNotesSha256)
    {
        Fail(tr("The release notes loaded do not match the update index; they are not shown."));
        return;
    }
    const QString folder = PdfDocuments::DownloadFolder();
    // The name is made of the version's digits and dots alone.
    const QString path = QDir(folder).absoluteFilePath(
        QStringLiteral("ReleaseNotes_%1.pdf").arg(m_index.version.normalized().toString()));
    QSaveFile file(path);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit())
    {
        Fail(tr("The release notes could not be stored in '%1'.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    m_reply = nullptr;
    emit appReleaseNotesPdf(path);
    Finish();
}

void WebUpdate::OfferNewVersion()
{
    emit appNewVersionAvailable(true);
    if (m_application)
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxInformation, Title(),
            tr("A new version of %1 is available: %2 (this is %3).")
                .arg(QCoreApplication::applicationName(), m_index.version.toString(), m_currentVersion.toString()),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

void WebUpdate::Fail(const QString& text)
{
    qWarning("Update check: %s", qUtf8Printable(text));
    // The check at program start bothers nobody with a failure.
    if (m_searchMode == WebSearchUserRequested)
        emit webSearchError(text);
    Finish();
}

void WebUpdate::Finish()
{
    m_reply = nullptr;
    emit webSearchFinished();
}

} // namespace WebUpdateNamespace
