#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

#include <functional>

class ApplicationExtended_Interface;
class QNetworkAccessManager;
class QNetworkReply;

namespace WebUpdateNamespace
{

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

// The update checker. It reads an update index, a small JSON document at
// the address of the setting "WebUpdate/IndexUrl" (there is no built-in
// address; without one the user is told how to set it):
//
//     {"version": "10.15.0",
//      "releaseNotes": {"url": "https://...", "size": 123456, "sha256": "<hex>"}}
//
// A version above the program's own is offered; its release notes, when
// the index names them, are downloaded, checked against the size and the
// SHA-256 digest of the index and stored in the download folder of
// PdfDocuments, from where appReleaseNotesPdf hands them on. Every address
// must be https (redirects never lead to a less safe scheme), the index and
// the notes are read with size limits and a transfer timeout.
//
// The schedule and the time of the last check live in the settings group
// "WebUpdate" ("LastWebSearch" as local time "dd.MM.yyyy-HH:mm:ss"). GUI
// thread; the network requests run asynchronously.
class WebUpdate : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaximumIndexBytes = 64 * 1024;
    static constexpr qint64 MaximumReleaseNotesBytes = 32 * 1024 * 1024;
    static constexpr int TransferTimeoutMs = 20000;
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
    // Starts a check unless one runs; ends with webSearchFinished().
    void webSearch(WebSearchMode mode);
    void RequestWebSearchAll();
    bool IsSearching() const;

    // The network the checker uses (tests hand in their own); not owned.
    void SetNetworkAccessManager(QNetworkAccessManager* network);
    // The program version a new one is compared with; the application's
    // version by default.
    void SetCurrentVersion(const QVersionNumber& version);

    // The parsed index; ok false with the reason in error.
    struct Index
    {
        bool ok = false;
        QString error;
        QVersionNumber version;
        // As the index writes it.
        QString versionText;
        QUrl releaseNotesUrl;
        qint64 releaseNotesSize = 0;
        QByteArray releaseNotesSha256;
    };
    static Index ParseIndex(const QByteArray& json);
    // Empty for an address the checker may use (https with a host), else
    // the reason.
    static QString CheckAddress(const QUrl& url);

signals:
    void webSearchError(const QString& text);
    void appNewVersionAvailable(bool available);
    void appReleaseNotesPdf(const QString& path);
    void webSearchFinished();

private:
    QNetworkReply* Get(const QUrl& url, qint64 maximumBytes);
    void OnIndexFinished();
    void OnReleaseNotesFinished();
    void OfferNewVersion();
    void Fail(const QString& text);
    void Finish();
    void Store(const QString& key, const QVariant& value) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QNetworkAccessManager* m_ownNetwork = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    bool m_settingsStored = true;
    WebUpdateMode m_mode = WebUpdateModeUndefined;
    int m_daysBetweenWebSearch = DefaultDaysBetweenWebSearch;
    QDateTime m_lastWebSearch;
    StartDialogRunner m_startDialog;
    QVersionNumber m_currentVersion;
    WebSearchMode m_searchMode = WebSearchUserRequested;
    Index m_index;
};

} // namespace WebUpdateNamespace
