#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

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
// beside it. The destination must be a folder of ours (IsOwnFolder), made
// owner-only. Any failure removes what this download wrote and reports
// errorMsgDownloadProperty instead of fileDownloadFinished. GUI thread; the
// transfer runs through the event loop.
class DownloadProperty : public QObject
{
    Q_OBJECT

public:
    explicit DownloadProperty(QObject* parent = nullptr);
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
    QString extractedFolder() const { return m_extractedFolder; }
    bool isFileDownloadCanceled() const { return m_fileCanceled; }
    bool isDownloading() const { return !m_reply.isNull(); }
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

public slots:
    void on_downloadFile();
    // Takes effect at the next progress report of the running transfer.
    void on_downloadFileCancel();

protected:
    // A reason led as the failure of this download: "Download of the
    // update failed: " and the reason.
    static QString Failed(const QString& reason);
    // Drops the partial file and reports the failure.
    void Fail(const QString& message);

signals:
    void downloadProgressFileReceived(int bytesReceived);
    // -1 while the server has not announced the size.
    void downloadProgressFileTotal(int bytesTotal);
    void downloadProgressFileReset();
    void fileDownloadFinished();
    void errorMsgDownloadProperty(const QString& errorMsg);

private:
    void Start(const QUrl& url);
    void OnProgress(qint64 received, qint64 total);
    void OnReadyRead();
    void Read(QNetworkReply* reply);
    void OnFinished();
    bool Extract(const QString& archive);
    void DropPartialFile();

    QPointer<QNetworkAccessManager> m_network;
    QNetworkAccessManager* m_ownNetwork = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_fileUrl;
    qint64 m_expectedSize = 0;
    QByteArray m_expectedSha256;
    QString m_destPath;
    QString m_downloadedFile;
    QString m_extractedFolder;
    std::unique_ptr<QSaveFile> m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
    int m_fileBytesTotal = 0;
    int m_redirects = 0;
    bool m_fileCanceled = false;
    bool m_failed = false;
    QString m_writeError;
    // The coding of a body sent compressed though none was asked for.
    QString m_coding;
};

} // namespace WebUpdateNamespace
} // namespace CoreLib
} // namespace kelvon
