#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QFile;

namespace kelvon
{
namespace CoreLib
{
namespace WebUpdateNamespace
{

// Fetches one file the update index offers, with progress and cancel,
// through the update service's request (identification headers, transfer
// timeout, redirects checked and followed here as by the update checker).
//
// The file is written beside its final name in the destination folder,
// under the last segment of the address it finally came from, and kept only
// when its size and SHA-256 match the document's; a ".zip" file is then
// extracted into a fresh folder of its own (owner-only, made by mkdtemp)
// beside it, on the thread pool with its progress told (unpackStarted,
// unpackProgress) and a cancel taken between pieces of 8 KB: an archive of
// more than MaximumStageEntries entries or MaximumStageBytes bytes, or more
// than the disk has free besides FreeSpaceReserve, is refused before
// anything is written. The destination must be a folder of ours
// (IsOwnFolder), made owner-only. Any failure removes what this download
// wrote and reports errorMsgDownloadProperty instead of
// fileDownloadFinished; a cancel reports downloadProgressFileReset. GUI
// thread; the transfer runs through the event loop.
class DownloadProperty : public QObject
{
    Q_OBJECT

public:
    // What a stage's archive may hold: today's stage is 42 entries and
    // 81 MiB, so these leave room for a stage that grows many times over
    // and refuse an archive made to fill the user's disk or folder.
    static constexpr int MaximumStageEntries = 2000;
    static constexpr qint64 MaximumStageBytes = qint64(512) * 1024 * 1024;
    // Kept free on the disk besides the unpacked stage.
    static constexpr qint64 FreeSpaceReserve = qint64(64) * 1024 * 1024;
    // An entry's share of the unpacking's progress besides its bytes, so
    // that many small files show progress too.
    static constexpr int EntryProgressUnits = 4096;

    explicit DownloadProperty(QObject* parent = nullptr);
    // Stops a running unpacking and waits for it.
    ~DownloadProperty() override;

    // Not owned; one of the download's own when none is set.
    void setNetworkAccessManager(QNetworkAccessManager* network);
    // The file to fetch: its address, exact size and SHA-256 digest.
    void setFile(const QUrl& url, qint64 size, const QByteArray& sha256);
    QUrl fileUrl() const { return m_fileUrl; }
    // The destination folder; DefaultDestPath() when empty.
    void setDestPath(const QString& destPath);
    QString destPath() const { return m_destPath; }
    // After fileDownloadFinished: the verified file, and for an archive the
    // folder it was extracted into (else empty).
    QString downloadedFile() const { return m_downloadedFile; }
    // The name the server gave the verified file; an archive is renamed
    // after its stage while it waits (downloadedFile).
    QString downloadedName() const { return m_downloadedName; }
    QString extractedFolder() const { return m_extractedFolder; }
    bool isFileDownloadCanceled() const { return m_fileCanceled; }
    // The transfer or the unpacking runs.
    bool isDownloading() const { return !m_reply.isNull() || isUnpacking(); }
    // From the verified archive's end until the unpacking's outcome is told.
    bool isUnpacking() const { return m_unpackBusy; }
    // The free bytes of the file system a folder lies on (QStorageInfo's
    // unless a test gives another); called on the unpacking's thread.
    void setFreeSpaceProbe(std::function<qint64(const QString& folder)> probe);
    // Called on the unpacking's thread after each entry with the count
    // done: tests hold the unpacking there.
    static void SetUnpackEntryHook(std::function<void(int entries)> hook);
    // The default destination: "kvWebUpdate" in the user's cache folder of
    // the application.
    static QString DefaultDestPath();
    // Whether path is a folder of this user, no symbolic link, on a way no
    // other user may change: every folder from the root down to it is
    // root's or this user's and writable by nobody else (by a group only
    // where this user is its only member), or root's with the sticky bit,
    // as /tmp. A link on the way is followed only where the system made
    // it (root's, in a folder only root may change); it is refused in any
    // other folder and wherever the user is root. Another user who may
    // write a folder on the way may replace what lies below.
    static bool IsOwnFolder(const QString& path);
    // IsOwnFolder, and path and every folder and file below it is this
    // user's, no symbolic link, and writable by no other user: what a
    // stored stage must be before it is offered and again before it is
    // installed.
    static bool IsOwnTree(const QString& path);

    // Removes the stage folders ("stage-XXXXXX") of the destination folder
    // whose unpacking never finished, as a kill leaves them: every one but
    // the folder that holds kept (the stage waiting for installation) and
    // this download's own, and none that another process is unpacking into
    // now (it holds the folder's lock) or that is a link or another user's.
    // The archive each was unpacked from ("stage-XXXXXX.zip", a regular file
    // of this user) goes with it, and so does such an archive whose stage is
    // gone. So does a transfer's file that a kill left ("download-XXXXXX.part",
    // a regular file of this user that no running download holds). Each
    // removal is logged; returns how many stages were removed.
    int RemoveUnfinishedStages(const QString& kept);

public slots:
    void on_downloadFile();
    // Takes effect at the next progress report of the running transfer, or
    // at the next piece of the running unpacking.
    void on_downloadFileCancel();

protected:
    // A reason led as the failure of this download: "Download of the
    // update failed: " and the reason.
    static QString Failed(const QString& reason);
    // The failure for an update file sent compressed with that coding.
    static QString CompressedFailure(const QString& coding);
    // Drops the partial file and reports the failure.
    void Fail(const QString& message);

signals:
    void downloadProgressFileReceived(int bytesReceived);
    // -1 while the server has not announced the size.
    void downloadProgressFileTotal(int bytesTotal);
    void downloadProgressFileReset();
    // The verified archive's unpacking began; its progress runs to total
    // (its bytes and EntryProgressUnits an entry).
    void unpackStarted(int total);
    void unpackProgress(int done);
    void fileDownloadFinished();
    void errorMsgDownloadProperty(const QString& errorMsg);

private:
    void Start(const QUrl& url);
    void OnProgress(qint64 received, qint64 total);
    void OnReadyRead();
    void Read(QNetworkReply* reply);
    void OnFinished();
    struct UnpackState;
    struct Unpacked
    {
        int result = 0;
        QString error;
    };
    void StartUnpacking(const QString& archive);
    void OnUnpacked();
    void ReportUnpackProgress();
    void DropPartialFile();
    void ReleaseUnpackLock();
    // Removes the archive of an unfinished stage if it is a regular file of
    // this user, and logs it.
    static void RemoveOwnArchive(const QString& path);
    // Opens the transfer's own file in the destination folder, locked;
    // false with m_writeError set when it cannot be made.
    bool OpenPartialFile(const QString& finalPath);
    // Gives the verified transfer its final name; false with the reason.
    bool CommitPartialFile(QString* reason);
    static constexpr const char* PartialFilePrefix = "download-";
    static constexpr const char* PartialFileSuffix = ".part";
    // What the archive is named after its stage while it is unpacked.
    static constexpr const char* StagedArchiveSuffix = ".zip";

    QPointer<QNetworkAccessManager> m_network;
    QNetworkAccessManager* m_ownNetwork = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_fileUrl;
    qint64 m_expectedSize = 0;
    QByteArray m_expectedSha256;
    QString m_destPath;
    QString m_downloadedFile;
    QString m_downloadedName;
    QString m_extractedFolder;
    // The transfer's file ("download-XXXXXX.part" beside its final name,
    // locked while it is written) and the name it takes once verified.
    std::unique_ptr<QFile> m_file;
    QString m_partialPath;
    QString m_finalPath;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
    int m_fileBytesTotal = 0;
    QList<QUrl> m_redirects;
    bool m_fileCanceled = false;
    bool m_failed = false;
    QString m_writeError;
    // The coding of a body sent compressed though none was asked for.
    QString m_coding;
    std::function<qint64(const QString&)> m_freeSpace;
    // Shared with the unpacking's thread, which may outlive a watcher's
    // wait only by the time of one piece.
    std::shared_ptr<UnpackState> m_unpackState;
    QFutureWatcher<Unpacked> m_unpacking;
    QString m_unpackFolder;
    // The unpacking's folder, locked while it is written (-1 otherwise).
    int m_unpackLock = -1;
    bool m_unpackBusy = false;
    QTimer m_unpackProgress;
};

} // namespace WebUpdateNamespace
} // namespace CoreLib
} // namespace kelvon
