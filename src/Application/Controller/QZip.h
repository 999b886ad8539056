#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace kelvon
{
namespace CoreLib
{
namespace Zip
{

// One ZIP archive on minizip: extracts all entries or one named entry into
// a destination folder, reports the bytes written, and lists the archive.
//
// Every entry lands inside the destination folder: a name that is absolute,
// holds a ".." component, or leads through a symbolic link (in the folder
// or on the way to the file) is refused whatever the options, and so is an
// archive of more entries or bytes than its limits (MaximumEntries and
// MaximumTotalBytes unless set): by the central directory before anything
// is written, and again by the bytes as they are inflated, so that a size
// field that lies gets no further.
// A file is written beside its final name and renamed once the entry has
// been read whole with a matching CRC-32, so a failure leaves no partial
// file; a failed full extraction also removes what it wrote before. The
// files reach the disk with one sync of its file system at the end, not
// one per entry. The process's current folder is never changed.
// One thread at a time: the signals come from the thread that runs unzip,
// and the cancel check is called there.
class QZip : public QObject
{
    Q_OBJECT

public:
    enum Option : int
    {
        // Each file under its bare name; directory entries are ignored.
        ExtractWithoutPath = 1,
        // Kept for callers that set it; entries always resolve against the
        // destination folder (the current folder when that is empty).
        ExtractToDestinationDir = 2,
        // An existing file of the same name is replaced; when clear, such an
        // entry is skipped.
        OverwriteExisting = 4
    };
    enum ListFormat : int
    {
        Text = 0,
        Html = 1
    };
    // unzip results.
    enum Result : int
    {
        Extracted = 0,
        ExtractionFailed = 1,
        EntryNotFound = 2,
        // The cancel check said so; nothing of this run is left.
        Cancelled = 3
    };

    static constexpr int MaximumEntries = 20000;
    // Within the int of the progress signals.
    static constexpr qint64 MaximumTotalBytes = 0x7fffffff;

    QZip(QObject* parent, const QString& zipFile, const QString& destDir, const QString& password);
    ~QZip() override;

    void setPassWord(const QString& password);
    // A folder that is not empty also sets ExtractToDestinationDir.
    void setDestinationDir(const QString& destDir);
    void setUnzipOptions(int options);
    int unzipOptions() const { return m_options; }
    // The most entries and uncompressed bytes an archive may hold.
    void setLimits(int maximumEntries, qint64 maximumTotalBytes);
    // Asked before each entry and each piece of it; true stops the run.
    void setCancelCheck(std::function<bool()> cancelled);

    // An empty name extracts every entry: Extracted, or ExtractionFailed
    // (nothing of this run is left then). A name extracts the entry of that
    // name (ASCII letter case ignored): Extracted, ExtractionFailed or
    // EntryNotFound. An archive that did not open extracts nothing: a full
    // extraction of it fails, a named entry is not found.
    int unzip(const QString& fileToExtract);
    // Why the last unzip failed; empty after a success.
    QString errorString() const { return m_error; }
    // The sum of the entries' uncompressed sizes; -1 for an archive that
    // did not open, has no entries or exceeds the bounds.
    int get_zipFileUncompressedSize();
    // The entries the central directory names; -1 for an archive that did
    // not open.
    int entryCount();
    QString get_fileList(ListFormat format);
    // The bytes the last unzip inflated, whatever it kept.
    qint64 bytesInflated() const { return m_inflated; }
    // The syncs of the file system so far.
    int syncCount() const { return m_syncs; }

signals:
    void unzipProgress(int value);
    void unzipProgressRange(int min, int max);
    // Entries done (written or skipped) of the running full extraction.
    void unzipEntriesDone(int count);

private:
    struct Entry;
    int do_extract();
    int do_extract_onefile();
    int do_extract_currentfile();
    bool ReadCurrentEntry(Entry* entry, int* code);
    // The absolute path an entry name writes to; empty (with m_error) when
    // the name is refused.
    QString TargetPath(const QString& name, bool directory);
    bool makedir(const QString& relativeFolder);
    void RemoveWritten();
    bool IsCancelled();
    // One sync of the destination's file system.
    bool SyncDestination();
    QString DestinationRoot() const;

    QString m_zipFile;
    QString m_fileToExtract;
    QString m_destDir;
    QString m_password;
    void* m_unzFile = nullptr;
    // The file is an archive without entries (minizip opens none).
    bool m_empty = false;
    int m_options = OverwriteExisting;
    int m_uncompressedSize = 0;
    int m_progress = 0;
    qint64 m_written = 0;
    qint64 m_inflated = 0;
    int m_syncs = 0;
    int m_maximumEntries = MaximumEntries;
    qint64 m_maximumTotalBytes = MaximumTotalBytes;
    std::function<bool()> m_cancelled;
    bool m_wasCancelled = false;
    QString m_error;
    // Files and folders made by the running extraction, for the clean-up
    // after a failure.
    QStringList m_writtenFiles;
    QStringList m_madeFolders;
};

} // namespace Zip
} // namespace CoreLib
} // namespace kelvon
