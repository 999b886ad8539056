#include "Utility/Controller/FileSystemWatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

namespace kelvon
{
namespace CoreLib
{

FileSystemWatcher::FileSystemWatcher(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<FileWatcherChanges>("kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges");
}

FileSystemWatcher::FileSystemWatcher(const QString& path, QObject* parent) : FileSystemWatcher(parent)
{
    AddPath(path);
}

FileSystemWatcher::FileSystemWatcher(const QStringList& paths, QObject* parent) : FileSystemWatcher(parent)
{
    AddPaths(paths);
}

FileSystemWatcher::~FileSystemWatcher()
{
    // The watcher may be destroyed by a receiver of a report, that is inside
    // the underlying watcher's own signal delivery.
    ReleaseUnderlyingWatcher();
    qDeleteAll(m_recheckTimers);
    m_recheckTimers.clear();
}

bool FileSystemWatcher::AddPath(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    if (!AddFileWatcher(path))
        return false;
    FileInfo info;
    FileInformation(path, info);
    m_files.insert(path, info);
    return true;
}

int FileSystemWatcher::AddPaths(const QStringList& paths)
{
    int added = 0;
    for (const QString& path : paths)
    {
        if (AddPath(path))
            ++added;
    }
    return added;
}

bool FileSystemWatcher::RemovePath(const QString& path)
{
    if (!m_files.contains(path))
        return false;
    RemoveFileWatcher(path);
    delete m_recheckTimers.take(path);
    m_files.remove(path);
    return true;
}

int FileSystemWatcher::RemovePaths(const QStringList& paths)
{
    int removed = 0;
    for (const QString& path : paths)
    {
        if (RemovePath(path))
            ++removed;
    }
    return removed;
}

void FileSystemWatcher::Clear()
{
    const QStringList paths = GetPaths();
    for (const QString& path : paths)
        RemovePath(path);
}

QStringList FileSystemWatcher::GetPaths() const
{
    return m_files.keys();
}

int FileSystemWatcher::Count() const
{
    return m_files.count();
}

void FileSystemWatcher::SetDutyCycle(int milliseconds)
{
    m_dutyCycle = milliseconds;
}

int FileSystemWatcher::GetDutyCycle() const
{
    return m_dutyCycle;
}

void FileSystemWatcher::Suspend()
{
    m_suspended = true;
}

void FileSystemWatcher::Resume()
{
    m_suspended = false;
    // A receiver may destroy the watcher, suspend it again or cause new
    // reports while we emit: take the queue first, and hand back what is left
    // if it is suspended again, ahead of what arose meanwhile.
    QList<QPair<QString, FileWatcherChanges>> queued;
    queued.swap(m_queuedChanges);
    const QPointer<FileSystemWatcher> self(this);
    while (!queued.isEmpty())
    {
        const QPair<QString, FileWatcherChanges> entry = queued.takeFirst();
        emit FileChanged(entry.first, entry.second);
        if (self.isNull())
            return;
        if (m_suspended)
        {
            m_queuedChanges = queued + m_queuedChanges;
            return;
        }
    }
}

bool FileSystemWatcher::IsSuspended() const
{
    return m_suspended;
}

void FileSystemWatcher::OnFileChanged(const QString& path)
{
    if (!m_files.contains(path))
        return;
    if (IsArmed(path))
    {
        EmitFileChanged(path, UpdateFileState(path));
        return;
    }

    if (m_dutyCycle <= 0)
    {
        RemovePath(path);
        EmitFileChanged(path, Removed);
        return;
    }

    auto* timer = new QTimer;
    timer->setTimerType(Qt::CoarseTimer);
    timer->setSingleShot(false);
    timer->setInterval(m_dutyCycle);
    connect(timer, &QTimer::timeout, this, &FileSystemWatcher::OnTimerTick);
    delete m_recheckTimers.take(path);
    m_recheckTimers.insert(path, timer);
    timer->start();
    RemoveFileWatcher(path);
}

void FileSystemWatcher::OnTimerTick()
{
    auto* timer = qobject_cast<QTimer*>(sender());
    if (timer == nullptr)
        return;
    timer->stop();
    timer->deleteLater();

    const QString path = m_recheckTimers.key(timer);
    if (path.isNull())
        return;
    m_recheckTimers.remove(path);

    // The watch list is brought up to date before the report, since a
    // receiver may remove the path or destroy the watcher.
    const FileWatcherChanges changes = UpdateFileState(path);
    if (changes.testFlag(Removed))
        RemovePath(path);
    else
        AddFileWatcher(path);
    EmitFileChanged(path, changes);
}

bool FileSystemWatcher::AddFileWatcher(const QString& path)
{
    if (m_fileSystemWatcher == nullptr)
    {
        m_fileSystemWatcher = new QFileSystemWatcher;
        connect(m_fileSystemWatcher, &QFileSystemWatcher::fileChanged, this, &FileSystemWatcher::OnFileChanged);
    }
    return m_fileSystemWatcher->addPath(path);
}

bool FileSystemWatcher::RemoveFileWatcher(const QString& path)
{
    if (m_fileSystemWatcher == nullptr)
        return true;
    const bool removed = m_fileSystemWatcher->removePath(path);
    if (m_fileSystemWatcher->files().isEmpty() && m_fileSystemWatcher->directories().isEmpty())
        ReleaseUnderlyingWatcher();
    return removed;
}

bool FileSystemWatcher::IsArmed(const QString& path) const
{
    return m_fileSystemWatcher != nullptr && m_fileSystemWatcher->files().contains(path);
}

bool FileSystemWatcher::IsWatched(const QString& path) const
{
    return m_files.contains(path);
}

bool FileSystemWatcher::HasUnderlyingWatcher() const
{
    return m_fileSystemWatcher != nullptr;
}

bool FileSystemWatcher::FileInformation(const QString& path, FileInfo& info) const
{
    const QFileInfo fileInfo(path);
    if (!fileInfo.exists())
        return false;
    info.permissions = fileInfo.permissions();
    info.ownerId = fileInfo.ownerId();
    info.groupId = fileInfo.groupId();
    info.size = fileInfo.size();
    // Where the file system keeps no birth time, the metadata-change time
    // stands in for it.
    info.created = fileInfo.birthTime().isValid() ? fileInfo.birthTime() : fileInfo.metadataChangeTime();
    info.lastModified = fileInfo.lastModified();
    info.metadataChangeTime = fileInfo.metadataChangeTime();
    return true;
}

FileSystemWatcher::FileWatcherChanges FileSystemWatcher::UpdateFileState(const QString& path)
{
    if (!QFile::exists(path))
        return Removed;

    FileInfo current;
    FileInformation(path, current);
    const FileInfo stored = m_files.value(path);

    FileWatcherChanges changes = Modified;
    if (current.permissions != stored.permissions)
        changes |= PermissionsChanged;
    if (current.ownerId != stored.ownerId)
        changes |= OwnerChanged;
    if (current.groupId != stored.groupId)
        changes |= GroupChanged;
    if (current.size != stored.size)
        changes |= SizeChanged;
    if (current.created != stored.created)
        changes |= CreatedChanged;
    if (current.lastModified != stored.lastModified)
        changes |= LastModifiedChanged;
    if (current.metadataChangeTime != stored.metadataChangeTime)
        changes |= MetadataChangeTimeChanged;

    m_files.insert(path, current);
    return changes;
}

void FileSystemWatcher::EmitFileChanged(const QString& path, FileWatcherChanges changes)
{
    if (m_suspended)
        m_queuedChanges.append(qMakePair(path, changes));
    else
        emit FileChanged(path, changes);
}

void FileSystemWatcher::ReleaseUnderlyingWatcher()
{
    if (m_fileSystemWatcher == nullptr)
        return;
    // Deleting it now could pull it out from under its own signal delivery;
    // once disconnected it reports nothing more and goes at the next turn of
    // the event loop.
    m_fileSystemWatcher->disconnect(this);
    m_fileSystemWatcher->deleteLater();
    m_fileSystemWatcher = nullptr;
}

} // namespace CoreLib
} // namespace kelvon
