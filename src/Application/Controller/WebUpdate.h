#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

#include <functional>

class ApplicationExtended_Interface;
namespace kelvon
{
namespace CoreLib
{
namespace WebUpdateNamespace
{
class DownloadProperty;
} // namespace WebUpdateNamespace
} // namespace CoreLib
} // namespace kelvon
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace WebUpdateNamespace
{
class AppUpdateManager;

// When the program looks for a new version by itself.
enum WebUpdateMode : int
{
    WebUpdateModeUndefined = -1,
    WebUpdateModeNever = 0,
    WebUpdateModeAtProgramStart = 1,
    WebUpdateModeEveryNDays = 2
};

// Who asked for a check: the user sees every outcome, the check at program
// start only a new version.
enum WebSearchMode : int
{
    WebSearchUserRequested = 0,
    WebSearchSilentAtProgramStart = 4
};

// The update checker. It reads the update index, an XML file at the
// address of the setting "WebUpdate/WebSearchUrl" (the maker's by default;
// the port of "WebSearchPort" must not be 0):
//
//     <kvWebUpdate application="<application name>" version="1.0" date="dd.MM.yyyy">
//       <notice>...</notice>
//       <section name="applicationLinux">
//         <version>10.15.0</version><notice>...</notice>
//         <infoUrl>https://.../notes.pdf</infoUrl>
//         <infoSize>123456</infoSize><infoSha256>hex</infoSha256>
//         <fileUrl>https://.../Trevalo-10.15.0.zip</fileUrl>
//         <fileSize>...</fileSize><fileSha256>hex</fileSha256>
//       </section>
//     </kvWebUpdate>
//
// The first section of that name describes the offered version. A version
// above the program's own is offered; its release notes, when the section
// names them, are downloaded, checked against the size and the SHA-256
// digest of the section and stored in the download folder of PdfDocuments,
// from where appReleaseNotesPdf hands them on. Every request carries the
// headers Product, Version, Platform and User-Agent, and asks for the body
// as it is stored (Accept-Encoding: identity), so that the size limits
// count the bytes as they are held. Every address must be
// https (http only on the loopback host); at most five redirects are
// followed, each resolved against the reply's address and checked as well;
// a redirect back to the reply's own address or to one asked for before is
// refused as a loop, and a redirect's body is never the answer. The
// document and the notes are read with size limits (a head that announces
// more is refused when it comes, DownloadBound), a transfer timeout (no
// byte for 20 s) and a deadline for the whole transfer, redirects
// included, so that a server that drips its answer cannot keep the check
// running.
//
// The schedule and the time of the last check live in the settings group
// "WebUpdate" ("LastWebSearch" as local time "dd.MM.yyyy-HH:mm:ss"). GUI
// thread; the network requests run asynchronously.
class WebUpdate : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaximumIndexBytes = 64 * 1024;
    static constexpr int MaximumRedirects = 5;
    static constexpr qint64 MaximumReleaseNotesBytes = 32 * 1024 * 1024;
    static constexpr qint64 MaximumUpdateFileBytes = 0x7fffffff;
    static constexpr int TransferTimeoutMs = 20000;
    static constexpr int TransferDeadlineMs = 60000;
    static constexpr int DefaultDaysBetweenWebSearch = 30;
    // The text form of "LastWebSearch", local time.
    static QString LastWebSearchFormat();

    // Asks the user for the schedule (the start dialog): called with the
    // mode and days to preset, leaves the choice in them.
    using StartDialogRunner = std::function<void(WebUpdateMode& mode, int& days)>;

    WebUpdate(ApplicationExtended_Interface* application, QObject* parent);
    ~WebUpdate() override;

    // Loads the settings; a schedule that was never chosen is asked for
    // with the start dialog in release builds (at every program start
    // without one) and is "at every program start" in others.
    void init();
    void SetStartDialogRunner(StartDialogRunner runner);
    // The offer of a newer version whose stage archive the document names:
    // true for "Now". showNotes loads the release notes and hands them on
    // through appReleaseNotesPdf. Without a runner the offer is a message
    // box and nothing is downloaded.
    using UpdateDialogRunner = std::function<bool(
        const QString& text, const QString& informative, const QString& notice, std::function<void()> showNotes)>;
    void SetUpdateDialogRunner(UpdateDialogRunner runner);
    // Shows the running download's progress until it has finished (true)
    // or was cancelled or failed (false).
    using DownloadDialogRunner = std::function<bool(kelvon::CoreLib::WebUpdateNamespace::DownloadProperty* download)>;
    void SetDownloadDialogRunner(DownloadDialogRunner runner);
    // Asked after "Now", before anything is downloaded: whether to save the
    // project's unsaved changes, with the question's title; Yes (saved), No
    // (given up for the update) or Cancel (no update now). The
    // application's askUserSaveChanges; without one there is nothing to
    // save.
    using SaveChangesQuestion = std::function<int(const QString& title)>;
    void SetSaveChangesQuestion(SaveChangesQuestion question);
    AppUpdateManager* GetAppUpdateManager() const { return m_appUpdate; }
    void saveSettings();
    // False: setters and checks change nothing in the settings (the
    // non-interactive mode leaves the user's schedule alone).
    void SetSettingsStored(bool stored);

    WebUpdateMode webUpdateMode() const;
    // Stored at once.
    void setWebUpdateMode(WebUpdateMode mode);
    int daysBetweenWebSearch() const;
    // 1 to 365 days, stored at once.
    void setDaysBetweenWebSearch(int days);
    QDate GetLastWebSearch() const;

    // Whether the schedule makes a check due now: every N days once more
    // than N calendar days have passed since the last check; at once when
    // there was none (or its stored time does not read).
    bool webSearchRequired() const;
    // Starts a check unless one runs; ends with webSearchFinished(). Asked
    // for by the user while one runs, the user is told so and hears of its
    // outcome.
    void webSearch(WebSearchMode mode);
    void RequestWebSearchAll();
    bool IsSearching() const;

    // The network the checker uses (tests hand in their own); not owned.
    void SetNetworkAccessManager(QNetworkAccessManager* network);
    // The program version a new one is compared with; the application's
    // version by default.
    void SetCurrentVersion(const QVersionNumber& version);
    // The time one transfer of the checker may take as a whole, redirects
    // included (TransferDeadlineMs by default); a check past it fails.
    void SetTransferDeadline(int milliseconds);

    // What the update index offers: ok false with the reason in error.
    // An accepted document without the application's section offers no
    // version (versionText empty).
    struct Index
    {
        bool ok = false;
        QString error;
        QDate date;
        QString notice;
        // The application's section, as it writes them.
        QString versionText;
        QString versionNotice;
        QUrl releaseNotesUrl;
        qint64 releaseNotesSize = 0;
        QByteArray releaseNotesSha256;
        // The archive of the new stage (fileUrl, fileSize, fileSha256).
        QUrl fileUrl;
        qint64 fileSize = 0;
        QByteArray fileSha256;
    };
    // product: the application name the document must name exactly.
    static Index ParseIndex(const QByteArray& xml, const QString& product);
    // The section that describes this program.
    static QString ApplicationSectionName();
    // Empty for an address the checker may use (https with a host, http on
    // the loopback host), else the reason (which the caller leads with the
    // transfer that failed).
    static QString CheckAddress(const QUrl& url);
    // The coding of a reply's body that came compressed though none was
    // asked for (UpdateRequest), at most 40 characters of it; empty for a
    // body as it is stored. Such a body is not read.
    static QString Coding(QNetworkReply* reply);
    // The update index's address and port as the settings hold them.
    QString updateFileUrl() const;
    // Takes effect with the next check; saveSettings() keeps it.
    void setUpdateFileUrl(const QString& url, quint16 port);
    static QString DefaultWebSearchUrl();
    // The request of every transfer of the update service: the
    // identification headers, an uncompressed body, the transfer timeout,
    // redirects left to the caller.
    static QNetworkRequest UpdateRequest(const QUrl& url);
    // The transfer timeout of UpdateRequest (TransferTimeoutMs unless a
    // test shortens it): a transfer without a byte for so long ends.
    static void SetTransferTimeout(int milliseconds);
    // Why a reply failed, as the user reads it. Qt ends a transfer that hit
    // its transfer timeout as an abort ("Operation canceled") though
    // nobody cancelled: that reads as the server's silence, with the time.
    // The callers' own aborts are told before this is asked.
    static QString ReplyFailure(const QNetworkReply* reply);
    // The redirect a finished reply asks for, resolved against its address:
    // invalid when there is none (then the body is the answer), and invalid
    // with the reason in refusal when it may not be followed: a redirect
    // that names no address, one back to the reply's own address or to one
    // already in redirected (a loop), an address CheckAddress refuses (the
    // reason as CheckAddress gives it), more than MaximumRedirects.
    // redirected holds the addresses redirected from so far, the reply's
    // added; empty it at the first request of a transfer.
    static QUrl RedirectTarget(QNetworkReply* reply, QList<QUrl>* redirected, QString* refusal);

signals:
    void webSearchError(const QString& text);
    void appNewVersionAvailable(bool available);
    void appReleaseNotesPdf(const QString& path);
    void webSearchFinished();

private:
    static QString NoAddress();
    QNetworkReply* Get(const QUrl& url, qint64 maximumBytes);
    // Starts the deadline of a transfer (the document or the release
    // notes); its redirects run within it.
    void StartDeadline(const QString& failure);
    void OnDeadline();
    // The reply's redirect when it is to be followed: resolved and checked;
    // invalid when the reply is no redirect. Fails the check (and returns
    // invalid) for a refused one (RedirectTarget).
    QUrl FollowRedirect(QNetworkReply* reply, QList<QUrl>* redirected, bool* refused);
    void OnIndexFinished();
    void OnReleaseNotesFinished();
    void OfferNewVersion();
    // The update dialog, "Now": download, verify, unpack and install.
    void RunUpdateOffer();
    void LoadReleaseNotes();
    void LoadReleaseNotesNow();
    void Fail(const QString& text);
    // Stops the deadline and forgets the reply: nothing of the transfer is
    // heard of again.
    void DropTransfer();
    void Finish();
    void Store(const QString& key, const QVariant& value) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QNetworkAccessManager* m_ownNetwork = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_deadline = nullptr;
    QString m_deadlineFailure;
    bool m_settingsStored = true;
    WebUpdateMode m_mode = WebUpdateModeUndefined;
    int m_daysBetweenWebSearch = DefaultDaysBetweenWebSearch;
    QDateTime m_lastWebSearch;
    StartDialogRunner m_startDialog;
    UpdateDialogRunner m_updateDialog;
    DownloadDialogRunner m_downloadDialog;
    SaveChangesQuestion m_saveChanges;
    AppUpdateManager* m_appUpdate = nullptr;
    QVersionNumber m_currentVersion;
    WebSearchMode m_searchMode = WebSearchUserRequested;
    Index m_index;
    QString m_webSearchUrl;
    int m_webSearchPort = 80;
    QList<QUrl> m_redirects;
};

} // namespace WebUpdateNamespace
