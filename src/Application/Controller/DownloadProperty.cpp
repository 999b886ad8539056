#include "Application/Controller/DownloadProperty.h"

#include "Application/Controller/QZip.h"
#include "Application/Controller/WebUpdate.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvon
{
namespace CoreLib
{
namespace WebUpdateNamespace
{

namespace
{
// The low 32 bits, as the progress signals carry them; -1 stays -1.
int Int32(qint64 value)
{
    return int(quint32(quint64(value)));
}
// A folder made owner-only once it is ours (IsOwnFolder), before anything
// is written into it.
bool IsPrivateFolder(const QString& path)
{
    return DownloadProperty::IsOwnFolder(path)
        && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool IsOwnEntry(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISLNK(status.st_mode)
        && status.st_uid == ::getuid();
}
} // namespace

bool DownloadProperty::IsOwnFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    const QString temp = QDir::cleanPath(QDir::tempPath());
    QString step = folder.startsWith(temp + QLatin1Char('/')) ? temp : folder;
    const QStringList below = folder.mid(step.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : below)
    {
        step += QLatin1Char('/') + part;
        if (!IsOwnEntry(step) || !QFileInfo(step).isDir())
            return false;
    }
    return IsOwnEntry(folder) && QFileInfo(folder).isDir();
}

bool DownloadProperty::IsOwnTree(const QString& path)
{
    if (!IsOwnFolder(path))
        return false;
    QDirIterator it(
        path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!IsOwnEntry(it.next()))
            return false;
    return true;
}

DownloadProperty::DownloadProperty(QObject* parent) : QObject(parent) {}

DownloadProperty::~DownloadProperty()
{
    if (m_reply)
    {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    DropPartialFile();
}

QString DownloadProperty::DefaultDestPath()
{
    // The user's own cache: a folder of the shared temporary folder may
    // belong to whoever made it first.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/kvWebUpdate/");
}

void DownloadProperty::setNetworkAccessManager(QNetworkAccessManager* network)
{
    m_network = network;
}

void DownloadProperty::setFile(const QUrl& url, qint64 size, const QByteArray& sha256)
{
    m_fileUrl = url;
    m_expectedSize = size;
    m_expectedSha256 = sha256;
}

void DownloadProperty::setDestPath(const QString& destPath)
{
    m_destPath = destPath;
}

void DownloadProperty::on_downloadFile()
{
    if (m_reply)
        return;
    m_fileCanceled = false;
    m_failed = false;
    m_writeError.clear();
    m_redirects = 0;
    m_downloadedFile.clear();
    m_extractedFolder.clear();
    const QString refused = ::WebUpdateNamespace::WebUpdate::CheckAddress(m_fileUrl);
    if (!refused.isEmpty())
    {
        Fail(refused);
        return;
    }
    if (m_expectedSize < 1 || m_expectedSha256.size() != 32)
    {
        Fail(tr("The update file %1 is announced without its size and SHA-256 digest; it is not loaded.")
                 .arg(m_fileUrl.toDisplayString()));
        return;
    }
    if (m_destPath.isEmpty())
        m_destPath = DefaultDestPath();
    if (!QDir().mkpath(m_destPath) || !IsPrivateFolder(m_destPath))
    {
        Fail(tr("Failed to create %1 as temporary download folder.").arg(QDir::toNativeSeparators(m_destPath)));
        return;
    }
    Start(m_fileUrl);
}

void DownloadProperty::Start(const QUrl& url)
{
    if (!m_network)
    {
        if (!m_ownNetwork)
            m_ownNetwork = new QNetworkAccessManager(this);
        m_network = m_ownNetwork;
    }
    DropPartialFile();
    m_received = 0;
    m_fileBytesTotal = 0;
    m_hash.reset();
    m_reply = m_network->get(::WebUpdateNamespace::WebUpdate::UpdateRequest(url));
    connect(m_reply.data(), &QNetworkReply::downloadProgress, this, &DownloadProperty::OnProgress);
    connect(m_reply.data(), &QNetworkReply::readyRead, this, &DownloadProperty::OnReadyRead);
    connect(m_reply.data(), &QNetworkReply::finished, this, &DownloadProperty::OnFinished);
}

void DownloadProperty::on_downloadFileCancel()
{
    if (m_reply)
        m_fileCanceled = true;
}

void DownloadProperty::OnProgress(qint64 received, qint64 total)
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    if (m_fileCanceled)
    {
        // Nobody is to hear of the end of a cancelled transfer.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        DropPartialFile();
        emit downloadProgressFileReset();
        m_fileCanceled = false;
        reply->deleteLater();
        return;
    }
    if (total != qint64(m_fileBytesTotal))
    {
        m_fileBytesTotal = Int32(total);
        emit downloadProgressFileTotal(m_fileBytesTotal);
    }
    emit downloadProgressFileReceived(Int32(received));
}

void DownloadProperty::OnReadyRead()
{
    if (m_reply)
        Read(m_reply.data());
}

void DownloadProperty::Read(QNetworkReply* reply)
{
    if (m_failed || reply->error() != QNetworkReply::NoError)
        return;
    // The body of a redirect elsewhere is not the file; that of a redirect
    // to its own address is.
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isEmpty() && reply->url().resolved(target) != reply->url())
        return;
    const QByteArray data = reply->readAll();
    if (m_received + data.size() > m_expectedSize)
    {
        m_failed = true;
        DropPartialFile();
        reply->abort();
        return;
    }
    if (!m_file)
    {
        const QString name = reply->url().fileName();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
            || name.contains(QLatin1Char('\\')))
        {
            m_failed = true;
            reply->abort();
            return;
        }
        m_file.reset(new QSaveFile(QDir(m_destPath).absoluteFilePath(name)));
        if (!m_file->open(QIODevice::WriteOnly))
        {
            m_writeError = m_file->errorString();
            m_failed = true;
            reply->abort();
            return;
        }
    }
    m_received += data.size();
    m_hash.addData(data);
    if (m_file->write(data) != data.size())
    {
        m_writeError = m_file->errorString();
        m_failed = true;
        reply->abort();
    }
}

void DownloadProperty::OnFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply || sender() != reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    if (m_fileCanceled)
    {
        DropPartialFile();
        return;
    }
    if (!m_failed && reply->error() != QNetworkReply::NoError)
    {
        Fail(tr("HTTP request failed with error %1. ").arg(reply->errorString()));
        return;
    }
    QString refusal;
    const QUrl redirect = ::WebUpdateNamespace::WebUpdate::RedirectTarget(reply, &m_redirects, &refusal);
    if (!refusal.isEmpty())
    {
        Fail(refusal);
        return;
    }
    if (redirect.isValid())
    {
        Start(redirect);
        return;
    }
    Read(reply);
    const QString path = m_file ? m_file->fileName() : QString();
    if (!m_writeError.isEmpty())
    {
        Fail(tr("The update file cannot be written into %1: %2")
                 .arg(QDir::toNativeSeparators(m_destPath), m_writeError));
        return;
    }
    if (m_failed || !m_file || m_received != m_expectedSize || m_hash.result() != m_expectedSha256)
    {
        Fail(tr("The update file loaded from %1 does not match the update document (size or SHA-256); it is not "
                "used.")
                 .arg(reply->url().toDisplayString()));
        return;
    }
    if (!m_file->commit())
    {
        const QString reason = m_file->errorString();
        m_file.reset();
        Fail(tr("The update file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    m_file.reset();
    m_downloadedFile = path;
    if (path.endsWith(QLatin1String(".zip")) && !Extract(path))
    {
        QFile::remove(path);
        m_downloadedFile.clear();
        return;
    }
    emit fileDownloadFinished();
}

bool DownloadProperty::Extract(const QString& archive)
{
    QByteArray folder = QFile::encodeName(QDir(m_destPath).absoluteFilePath(QStringLiteral("stage-XXXXXX")));
    if (!mkdtemp(folder.data()))
    {
        Fail(tr("No folder to unpack the update into can be made in %1.").arg(QDir::toNativeSeparators(m_destPath)));
        return false;
    }
    const QString target = QFile::decodeName(folder);
    Zip::QZip zip(nullptr, archive, target, QString());
    if (zip.unzip(QString()) != Zip::QZip::Extracted)
    {
        QDir(target).removeRecursively();
        Fail(tr("The update file %1 cannot be unpacked: %2").arg(QDir::toNativeSeparators(archive), zip.errorString()));
        return false;
    }
    m_extractedFolder = target;
    return true;
}

void DownloadProperty::DropPartialFile()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

void DownloadProperty::Fail(const QString& message)
{
    DropPartialFile();
    emit errorMsgDownloadProperty(message);
}

} // namespace WebUpdateNamespace
} // namespace CoreLib
} // namespace kelvon
