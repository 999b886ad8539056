#include "Application/Controller/DownloadProperty.h"

#include "Application/Controller/QZip.h"
#include "Application/Controller/WebUpdate.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/PoolTasks.h"
#include "kvCore/DownloadBound.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QtConcurrent>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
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

// The links followed on the way to a folder, as the system's own limit.
constexpr int MaximumLinksOnTheWay = 40;

// Who besides this user may write an entry, for one look at a path or a
// tree: the groups met are looked up once.
class OtherWriters
{
public:
    // Whether another user may write the entry: everybody may, or a group
    // that has more members than this user.
    bool MayWrite(const struct stat& status)
    {
        if (status.st_mode & S_IWOTH)
            return true;
        if (!(status.st_mode & S_IWGRP))
            return false;
        const auto known = m_groups.constFind(status.st_gid);
        if (known != m_groups.constEnd())
            return !known.value();
        const bool alone = IsGroupOfUserAlone(status.st_gid);
        m_groups.insert(status.st_gid, alone);
        return !alone;
    }
    // Whether no other user may replace what a folder on the way holds:
    // it is root's or this user's and nobody else may write it, or it is
    // root's with the sticky bit (as /tmp), where nobody renames or
    // removes what another made.
    bool MayReplaceIn(const struct stat& folder)
    {
        if (!S_ISDIR(folder.st_mode) || (folder.st_uid != 0 && folder.st_uid != m_uid))
            return true;
        return !(folder.st_uid == 0 && (folder.st_mode & S_ISVTX)) && MayWrite(folder);
    }
    uid_t User() const { return m_uid; }

private:
    // Whether this user is the group's only member: the user's own group of
    // systems that make one for each user, where new folders are the
    // group's to write. A group without members is nobody's.
    bool IsGroupOfUserAlone(gid_t gid) const
    {
        const struct passwd* user = ::getpwuid(m_uid);
        if (!user)
            return false;
        const QByteArray name(user->pw_name);
        const struct group* group = ::getgrgid(gid);
        if (!group)
            return false;
        bool member = false;
        for (char** other = group->gr_mem; *other; ++other)
        {
            if (name != *other)
                return false;
            member = true;
        }
        bool alone = true;
        ::setpwent();
        while (const struct passwd* entry = ::getpwent())
        {
            if (entry->pw_gid != gid)
                continue;
            member = true;
            if (entry->pw_uid != m_uid)
            {
                alone = false;
                break;
            }
        }
        ::endpwent();
        return alone && member;
    }

    const uid_t m_uid = ::getuid();
    QHash<gid_t, bool> m_groups;
};

// The user's own entry, no symbolic link.
bool IsOwnEntry(const QString& path, struct stat* status)
{
    return ::lstat(QFile::encodeName(path).constData(), status) == 0 && !S_ISLNK(status->st_mode)
        && status->st_uid == ::getuid();
}

// IsOwnFolder for an absolute path, walked from the root; links counts
// those followed so far.
bool IsOwnWay(const QString& path, int links, OtherWriters& others)
{
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    struct stat status;
    if (::lstat("/", &status) != 0 || others.MayReplaceIn(status))
        return false;
    if (parts.isEmpty())
        return status.st_uid == others.User();
    // Whether only root may change the folder reached so far.
    bool rootsAlone = status.st_uid == 0 && !(status.st_mode & (S_IWGRP | S_IWOTH));
    QString folder;
    for (int i = 0; i < parts.size(); ++i)
    {
        const QString step = folder + QLatin1Char('/') + parts.at(i);
        const QByteArray native = QFile::encodeName(step);
        if (::lstat(native.constData(), &status) != 0)
            return false;
        if (S_ISLNK(status.st_mode))
        {
            // A link the system made (root's, in a folder only root may
            // change, as /home on some systems) leads on to its target,
            // which is walked from the root in turn. Any other link is
            // refused, and so is every link where the user is root: the
            // user's own folders hold none.
            if (others.User() == 0 || status.st_uid != 0 || !rootsAlone || links >= MaximumLinksOnTheWay)
                return false;
            QByteArray target(4096, '\0');
            const ssize_t size = ::readlink(native.constData(), target.data(), size_t(target.size()));
            if (size <= 0 || size >= target.size())
                return false;
            target.truncate(int(size));
            const QString to = QFile::decodeName(target);
            // The system resolves ".." after a link from the link's target,
            // cleanPath() from the text before it.
            if (to.split(QLatin1Char('/')).contains(QLatin1String("..")))
                return false;
            QString next = (to.startsWith(QLatin1Char('/')) ? QString() : folder + QLatin1Char('/')) + to;
            for (const QString& rest : parts.mid(i + 1))
                next += QLatin1Char('/') + rest;
            return IsOwnWay(QLatin1Char('/') + next, links + 1, others);
        }
        if (i == parts.size() - 1)
            return S_ISDIR(status.st_mode) && status.st_uid == others.User();
        if (others.MayReplaceIn(status))
            return false;
        rootsAlone = status.st_uid == 0 && !(status.st_mode & (S_IWGRP | S_IWOTH));
        folder = step;
    }
    return false;
}
} // namespace

bool DownloadProperty::IsOwnFolder(const QString& path)
{
    OtherWriters others;
    return IsOwnWay(QDir(path).absolutePath(), 0, others);
}

bool DownloadProperty::IsOwnTree(const QString& path)
{
    OtherWriters others;
    struct stat status;
    if (!IsOwnWay(QDir(path).absolutePath(), 0, others) || !IsOwnEntry(path, &status) || others.MayWrite(status))
        return false;
    QDirIterator it(
        path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!IsOwnEntry(it.next(), &status) || others.MayWrite(status))
            return false;
    return true;
}

struct DownloadProperty::UnpackState
{
    std::atomic<bool> cancelled{false};
    std::atomic<int> total{-1};
    std::atomic<int> bytes{0};
    std::atomic<int> entries{0};
};

namespace
{
std::function<void(int)> s_unpackEntryHook;
// How often the unpacking's progress is shown.
constexpr int UnpackProgressMs = 100;
} // namespace

void DownloadProperty::SetUnpackEntryHook(std::function<void(int entries)> hook)
{
    s_unpackEntryHook = std::move(hook);
}

DownloadProperty::DownloadProperty(QObject* parent) : QObject(parent)
{
    m_freeSpace = [](const QString& folder) { return QStorageInfo(folder).bytesAvailable(); };
    WhenTaskEnds(&m_unpacking, this, [this] { OnUnpacked(); });
    m_unpackProgress.setInterval(UnpackProgressMs);
    connect(&m_unpackProgress, &QTimer::timeout, this, &DownloadProperty::ReportUnpackProgress);
}

DownloadProperty::~DownloadProperty()
{
    if (m_reply)
    {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    DropPartialFile();
    if (m_unpackBusy)
    {
        m_unpacking.disconnect(this);
        m_unpackState->cancelled = true;
        Await(m_unpacking.future());
        QDir(m_unpackFolder).removeRecursively();
        ReleaseUnpackLock();
        QFile::remove(m_downloadedFile);
    }
}

void DownloadProperty::setFreeSpaceProbe(std::function<qint64(const QString& folder)> probe)
{
    m_freeSpace = std::move(probe);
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
    if (isDownloading())
        return;
    m_fileCanceled = false;
    m_failed = false;
    m_writeError.clear();
    m_coding.clear();
    m_redirects.clear();
    m_downloadedFile.clear();
    m_downloadedName.clear();
    m_extractedFolder.clear();
    const QString refused = ::WebUpdateNamespace::WebUpdate::CheckAddress(m_fileUrl);
    if (!refused.isEmpty())
    {
        Fail(Failed(refused));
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
    // The index names the file's size: a head that announces more ends the
    // transfer when it comes.
    DownloadBound::Limit(m_reply.data(), m_expectedSize);
    connect(m_reply.data(), &QNetworkReply::downloadProgress, this, &DownloadProperty::OnProgress);
    connect(m_reply.data(), &QNetworkReply::readyRead, this, &DownloadProperty::OnReadyRead);
    connect(m_reply.data(), &QNetworkReply::finished, this, &DownloadProperty::OnFinished);
}

void DownloadProperty::on_downloadFileCancel()
{
    if (m_reply)
        m_fileCanceled = true;
    else if (m_unpackBusy)
        m_unpackState->cancelled = true;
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
    // The body of a redirect is never the file, wherever it leads (a
    // redirect to its own address is a loop, told as one when it ends).
    // Nor is the body of an error's answer, which may come before the
    // reply has the error.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().isEmpty() || status >= 300)
        return;
    m_coding = ::WebUpdateNamespace::WebUpdate::Coding(reply);
    if (!m_coding.isEmpty())
    {
        m_failed = true;
        DropPartialFile();
        reply->abort();
        return;
    }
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
        if (!OpenPartialFile(QDir(m_destPath).absoluteFilePath(name)))
        {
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
    // Ended for its size, maybe on its head alone: a compressed body, whose
    // length is not the file's, is told as compressed, an error's as the
    // error, and a redirect's is followed or refused below as any other.
    const bool tooLarge = DownloadBound::IsTooLarge(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLarge)
        m_coding = ::WebUpdateNamespace::WebUpdate::Coding(reply);
    if (!m_coding.isEmpty())
    {
        Fail(CompressedFailure(m_coding));
        return;
    }
    if (tooLarge && status >= 400)
    {
        Fail(tr("HTTP request failed with error %1. ").arg(tr("HTTP status %1").arg(status)));
        return;
    }
    if (tooLarge && (status < 300 || status > 399))
    {
        Fail(tr("The update file at %1 is larger than the update index says (%2 bytes); it is not loaded.")
                 .arg(reply->url().toDisplayString(QUrl::RemoveUserInfo))
                 .arg(m_expectedSize));
        return;
    }
    if (!tooLarge && !m_failed && reply->error() == QNetworkReply::OperationCanceledError)
    {
        // Not cancelled here: the transfer timeout ended it.
        Fail(Failed(::WebUpdateNamespace::WebUpdate::ReplyFailure(reply)));
        return;
    }
    if (!tooLarge && !m_failed && reply->error() != QNetworkReply::NoError)
    {
        Fail(tr("HTTP request failed with error %1. ").arg(reply->errorString()));
        return;
    }
    QString refusal;
    const QUrl redirect = ::WebUpdateNamespace::WebUpdate::RedirectTarget(reply, &m_redirects, &refusal);
    if (!refusal.isEmpty())
    {
        Fail(Failed(refusal));
        return;
    }
    if (redirect.isValid())
    {
        Start(redirect);
        return;
    }
    Read(reply);
    const QString path = m_file ? m_finalPath : QString();
    if (!m_writeError.isEmpty())
    {
        Fail(tr("The update file cannot be written into %1: %2")
                 .arg(QDir::toNativeSeparators(m_destPath), m_writeError));
        return;
    }
    if (!m_coding.isEmpty())
    {
        Fail(CompressedFailure(m_coding));
        return;
    }
    if (m_failed || !m_file || m_received != m_expectedSize || m_hash.result() != m_expectedSha256)
    {
        Fail(tr("The update file loaded from %1 does not match the update index (size or SHA-256); it is not "
                "used.")
                 .arg(reply->url().toDisplayString()));
        return;
    }
    QString reason;
    if (!CommitPartialFile(&reason))
    {
        Fail(tr("The update file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    m_downloadedFile = path;
    m_downloadedName = QFileInfo(path).fileName();
    if (path.endsWith(QLatin1String(".zip")))
    {
        StartUnpacking(path);
        return;
    }
    emit fileDownloadFinished();
}

void DownloadProperty::StartUnpacking(const QString& archive)
{
    QByteArray folder = QFile::encodeName(QDir(m_destPath).absoluteFilePath(QStringLiteral("stage-XXXXXX")));
    if (!mkdtemp(folder.data()))
    {
        QFile::remove(archive);
        m_downloadedFile.clear();
        Fail(tr("No folder to unpack the update into can be made in %1.").arg(QDir::toNativeSeparators(m_destPath)));
        return;
    }
    m_unpackFolder = QFile::decodeName(folder);
    // The archive takes its stage's name ("stage-XXXXXX.zip" beside
    // "stage-XXXXXX"): one that a killed unpacking leaves is then known as
    // this program's own and goes with its stage.
    QString archivePath = archive;
    const QString staged = m_unpackFolder + QLatin1String(StagedArchiveSuffix);
    if (::rename(QFile::encodeName(archive).constData(), QFile::encodeName(staged).constData()) == 0)
        archivePath = staged;
    else
        qWarning("The update file %s keeps its name: %s", qUtf8Printable(QDir::toNativeSeparators(archive)),
            std::strerror(errno));
    m_downloadedFile = archivePath;
    // Held until the unpacking's outcome: a folder nobody holds and no
    // stage waits in was left by an unpacking that never finished.
    m_unpackLock = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_unpackLock >= 0)
        (void)::flock(m_unpackLock, LOCK_EX);
    m_unpackBusy = true;
    m_unpackState = std::make_shared<UnpackState>();
    const std::shared_ptr<UnpackState> state = m_unpackState;
    const QString target = m_unpackFolder;
    const std::function<qint64(const QString&)> freeSpace = m_freeSpace;
    // The destructor waits for the unpacking: this outlives it.
    m_unpacking.setFuture(RunOnPool(BackgroundPool(), [this, archive = archivePath, target, state, freeSpace]() {
        Unpacked unpacked;
        Zip::QZip zip(nullptr, archive, target, QString());
        zip.setLimits(MaximumStageEntries, MaximumStageBytes);
        zip.setCancelCheck([state]() { return state->cancelled.load(); });
        // The bounds from the central directory, before anything is
        // written; unzip checks them again against the bytes inflated.
        const int entries = zip.entryCount();
        const int bytes = zip.get_zipFileUncompressedSize();
        if (bytes >= 0)
        {
            const qint64 needed = qint64(bytes) + FreeSpaceReserve;
            const qint64 available = freeSpace ? freeSpace(target) : -1;
            if (available >= 0 && available < needed)
            {
                constexpr double Megabyte = 1024.0 * 1024.0;
                unpacked.result = Zip::QZip::ExtractionFailed;
                unpacked.error = tr("It needs %1 MiB of free disk space in %2, and %3 MiB are free.")
                                     .arg(QString::number(needed / Megabyte, 'f', 0), QDir::toNativeSeparators(target),
                                         QString::number(available / Megabyte, 'f', 0));
                return unpacked;
            }
            state->total = bytes + qMax(entries, 0) * EntryProgressUnits;
            // Told on the window's thread.
            QMetaObject::invokeMethod(
                this, [this, total = state->total.load()]() { emit unpackStarted(total); }, Qt::QueuedConnection);
        }
        QObject::connect(&zip, &Zip::QZip::unzipProgress, [state](int value) { state->bytes = value; });
        QObject::connect(&zip, &Zip::QZip::unzipEntriesDone, [state](int count) {
            state->entries = count;
            if (s_unpackEntryHook)
                s_unpackEntryHook(count);
        });
        unpacked.result = zip.unzip(QString());
        unpacked.error = zip.errorString();
        return unpacked;
    }));
    m_unpackProgress.start();
}

void DownloadProperty::ReportUnpackProgress()
{
    if (m_unpackState && m_unpackState->total >= 0)
        emit unpackProgress(m_unpackState->bytes + m_unpackState->entries * EntryProgressUnits);
}

void DownloadProperty::ReleaseUnpackLock()
{
    if (m_unpackLock < 0)
        return;
    ::close(m_unpackLock);
    m_unpackLock = -1;
}

int DownloadProperty::RemoveUnfinishedStages(const QString& kept)
{
    static const QRegularExpression stageName(QStringLiteral("\\Astage-[A-Za-z0-9]{6}\\z"));
    const QDir folder(m_destPath.isEmpty() ? DefaultDestPath() : m_destPath);
    const QString keptPath = kept.isEmpty() ? QString() : QFileInfo(kept).absoluteFilePath();
    int removed = 0;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
    {
        const QString path = entry.absoluteFilePath();
        if (!stageName.match(entry.fileName()).hasMatch() || entry.isSymLink() || entry.ownerId() != ::getuid())
            continue;
        if (path == m_unpackFolder || path == m_extractedFolder
            || (!keptPath.isEmpty() && (keptPath == path || keptPath.startsWith(path + QLatin1Char('/')))))
            continue;
        const int descriptor =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // Another process unpacking into it holds its lock.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        {
            if (QDir(path).removeRecursively())
            {
                ++removed;
                qInfo("Removed %s, the stage of an update whose unpacking never finished.",
                    qUtf8Printable(QDir::toNativeSeparators(path)));
            }
            RemoveOwnArchive(path + QLatin1String(StagedArchiveSuffix));
        }
        ::close(descriptor);
    }
    // The archive of an unpacking killed before its stage was made, or of a
    // stage removed since, is left alone: nobody unpacks it any more.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    {
        const QString name = entry.fileName();
        if (!name.endsWith(QLatin1String(StagedArchiveSuffix)))
            continue;
        const QString stage = entry.absoluteFilePath().chopped(int(qstrlen(StagedArchiveSuffix)));
        if (!stageName.match(QFileInfo(stage).fileName()).hasMatch() || stage == m_unpackFolder
            || entry.absoluteFilePath() == m_downloadedFile || QFileInfo(stage).isSymLink() || QFileInfo::exists(stage))
            continue;
        RemoveOwnArchive(entry.absoluteFilePath());
    }
    static const QRegularExpression partialName(QStringLiteral("\\A%1[A-Za-z0-9]{6}%2\\z")
                                                    .arg(QRegularExpression::escape(QLatin1String(PartialFilePrefix)),
                                                        QRegularExpression::escape(QLatin1String(PartialFileSuffix))));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    {
        const QString path = entry.absoluteFilePath();
        if (!partialName.match(entry.fileName()).hasMatch() || path == m_partialPath)
            continue;
        // Opened without following a link or waiting on a FIFO; a download
        // running in another instance holds its lock.
        const int descriptor =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status;
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid()
            && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlink(QFile::encodeName(path).constData()) == 0)
            qInfo("Removed %s, the file of an update's download that never finished.",
                qUtf8Printable(QDir::toNativeSeparators(path)));
        ::close(descriptor);
    }
    return removed;
}

void DownloadProperty::RemoveOwnArchive(const QString& path)
{
    struct stat status;
    // A regular file of this user only: what lies there under another
    // user's name, or a link, is none of this program's.
    if (!IsOwnEntry(path, &status) || !S_ISREG(status.st_mode))
        return;
    if (QFile::remove(path))
        qInfo("Removed %s, the update file of an unpacking that never finished.",
            qUtf8Printable(QDir::toNativeSeparators(path)));
}

void DownloadProperty::OnUnpacked()
{
    m_unpackProgress.stop();
    m_unpackBusy = false;
    ReleaseUnpackLock();
    const Unpacked unpacked = ResultOf(m_unpacking.future());
    const QString archive = m_downloadedFile;
    const bool cancelled = m_unpackState->cancelled || unpacked.result == Zip::QZip::Cancelled;
    if (cancelled || unpacked.result != Zip::QZip::Extracted)
    {
        QDir(m_unpackFolder).removeRecursively();
        QFile::remove(archive);
        m_downloadedFile.clear();
        m_unpackFolder.clear();
        if (cancelled)
            emit downloadProgressFileReset();
        else
            Fail(
                tr("The update file %1 cannot be unpacked: %2").arg(QDir::toNativeSeparators(archive), unpacked.error));
        return;
    }
    ReportUnpackProgress();
    m_extractedFolder = m_unpackFolder;
    m_unpackFolder.clear();
    emit fileDownloadFinished();
}

bool DownloadProperty::OpenPartialFile(const QString& finalPath)
{
    // Told before anything is received, not at the rename.
    if (QFileInfo(finalPath).isDir())
    {
        m_writeError = QString::fromLocal8Bit(std::strerror(EISDIR));
        return false;
    }
    // A name only this program makes, so that what a kill leaves is known
    // as its own at the next start or download; owner-only, as the folder.
    QByteArray name = QFile::encodeName(QDir(m_destPath)
                                            .absoluteFilePath(QLatin1String(PartialFilePrefix)
                                                + QStringLiteral("XXXXXX") + QLatin1String(PartialFileSuffix)));
    const int descriptor = ::mkostemps(name.data(), int(qstrlen(PartialFileSuffix)), O_CLOEXEC);
    if (descriptor < 0)
    {
        m_writeError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Held while it is written: another instance's cleanup leaves it.
    (void)::flock(descriptor, LOCK_EX);
    m_partialPath = QFile::decodeName(name);
    m_finalPath = finalPath;
    m_file = std::make_unique<QFile>();
    if (!m_file->open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
    {
        m_writeError = m_file->errorString();
        ::close(descriptor);
        DropPartialFile();
        return false;
    }
    return true;
}

bool DownloadProperty::CommitPartialFile(QString* reason)
{
    if (!m_file->flush())
    {
        *reason = m_file->errorString();
        DropPartialFile();
        return false;
    }
    // Renamed while still held, so that no cleanup sees it unheld first.
    if (::rename(QFile::encodeName(m_partialPath).constData(), QFile::encodeName(m_finalPath).constData()) != 0)
    {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        DropPartialFile();
        return false;
    }
    m_file.reset();
    m_partialPath.clear();
    return true;
}

void DownloadProperty::DropPartialFile()
{
    if (!m_file)
        return;
    m_file.reset();
    ::unlink(QFile::encodeName(m_partialPath).constData());
    m_partialPath.clear();
}

QString DownloadProperty::CompressedFailure(const QString& coding)
{
    return tr("The update server sent the update file compressed (\"%1\"), which is not read. Please try again "
              "later.")
        .arg(coding);
}

QString DownloadProperty::Failed(const QString& reason)
{
    return tr("%1 failed: %2").arg(tr("Download of the update"), reason);
}

void DownloadProperty::Fail(const QString& message)
{
    DropPartialFile();
    emit errorMsgDownloadProperty(message);
}

} // namespace WebUpdateNamespace
} // namespace CoreLib
} // namespace kelvon
