/*
 * Unpacks a zip archive through minizip's reader, or lists its entries as text. A whole run first
 * adds up the sizes the central directory declares and checks them against the limits, then
 * extracts entry by entry, then syncs the destination's file system once; a run for one named
 * entry skips the adding up. Each file grows under a part name and is renamed into place, while
 * the new files and folders are noted so that a failed or cancelled run can take them back. The
 * methods share one minizip handle with a single current entry, so whoever walks the archive goes
 * back to the first entry afterwards. Inside, results are minizip codes mixed with a few negative
 * ones of this code; unzip() turns them into its own results.
 */
#include "Application/Controller/QZip.h"
#include "kvCore/ShownText.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <minizip/unzip.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace kelvon
{
namespace CoreLib
{
namespace Zip
{

namespace
{
// This size also sets how often a run looks for a cancel and tells its progress: both happen once
// per buffer, so an entry of 20000 bytes goes in steps of 8192, 8192 and 3616.
constexpr int CopyBufferBytes = 8192;
// minizip's code for a failure of its own.
constexpr int InternalError = UNZ_INTERNALERROR;
// These two travel in the same int as minizip's codes, so they lie outside the range minizip uses.
// They must stay negative: the read loop stops on them and the code after it takes any value below
// zero as a failure.
constexpr int RefusedEntry = -200;
constexpr int CancelledRun = -201;
// Tries at a name of its own beside an entry's file.
constexpr int PartNameAttempts = 100;
// The same number as minizip's UNZ_ERRNO. Each place that returns it sets m_error first, so the
// general "minizip error" text does not replace the real reason.
constexpr int WriteFailure = -1;
constexpr uLong UnixHost = 3;
constexpr uLong Utf8NameFlag = 1u << 11;

unzFile Handle(void* handle)
{
    return static_cast<unzFile>(handle);
}

// A file that is just an end-of-central-directory record without entries
// (and at most a comment).
bool IsEmptyArchive(const QString& path)
{
    QFile file(path);
    // The record is 22 bytes long and its comment at most 65535. The bound keeps readAll() small
    // and makes the reads below, up to index 21, valid.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 22 || file.size() > 22 + 0xffff)
        return false;
    const QByteArray bytes = file.readAll();
    // Little-endian: the bytes 05 01 give 0x0105, which is 261. The uchar casts keep a byte above
    // 0x7f from turning negative.
    const auto word = [&bytes](int at) { return quint16(uchar(bytes.at(at)) | (uchar(bytes.at(at + 1)) << 8)); };
    // The entry counts stand at 8 and 10 and the comment's length at 20. A record with a 5 byte
    // comment must be exactly 27 bytes long; one byte more behind it and the file does not count
    // as empty.
    return bytes.startsWith(QByteArray("PK\x05\x06", 4)) && word(8) == 0 && word(10) == 0
        && 22 + word(20) == bytes.size();
}

// Pads and does not cut: 7 gives "07", but 2024 would stay four digits, so the caller reduces the
// year to 24 first.
QString TwoDigits(uInt value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

// Filled by ReadCurrentEntry() from the handle's current entry. The name keeps the archive's own
// spelling, with backslashes and a closing slash, because the closing slash is what tells a folder
// from a file.
struct QZip::Entry
{
    unz_file_info64 info{};
    QString name;
};

// Tries the name as given, then with ".zip" added: "plans" opens a file "plans" if minizip accepts
// it, else "plans.zip". A failure is not reported here; unzip() does that when it finds no handle.
QZip::QZip(QObject* parent, const QString& zipFile, const QString& destDir, const QString& password)
    : QObject(parent), m_zipFile(zipFile), m_destDir(destDir),
      m_options(destDir.isEmpty() ? OverwriteExisting : OverwriteExisting | ExtractToDestinationDir)
{
    if (!password.isEmpty())
        m_password = password;
    if (zipFile.isEmpty())
        return;
    m_unzFile = unzOpen64(zipFile.toUtf8().constData());
    QString opened = zipFile;
    if (!m_unzFile)
    {
        opened = zipFile + QStringLiteral(".zip");
        m_unzFile = unzOpen64(opened.toUtf8().constData());
    }
    // minizip opens no archive without entries; it is an archive all the
    // same, one with nothing to extract.
    if (!m_unzFile)
        m_empty = IsEmptyArchive(zipFile) || IsEmptyArchive(opened);
}

QZip::~QZip()
{
    if (m_unzFile)
        unzClose(Handle(m_unzFile));
}

void QZip::setPassWord(const QString& password)
{
    m_password = password;
}

void QZip::setDestinationDir(const QString& destDir)
{
    m_destDir = destDir;
    // The bit is only added here. An empty folder leaves the options as they were, and
    // DestinationRoot() then falls back to the current folder.
    if (!destDir.isEmpty())
        m_options |= ExtractToDestinationDir;
}

void QZip::setUnzipOptions(int options)
{
    // Replaces the whole set, including the OverwriteExisting that the constructor turned on. A
    // caller that still wants files replaced has to pass it again.
    m_options = options;
}

// The entry limit is checked once, before a whole run. The byte limit is checked three times: on
// the declared total of a whole run, on each entry's declared size, and on the bytes that really
// come out.
void QZip::setLimits(int maximumEntries, qint64 maximumTotalBytes)
{
    m_maximumEntries = maximumEntries;
    m_maximumTotalBytes = maximumTotalBytes;
}

void QZip::setCancelCheck(std::function<bool()> cancelled)
{
    m_cancelled = std::move(cancelled);
}

// Remembers a yes: once the callback has answered true it is not asked again until unzip() starts
// the next run. It is asked before each entry of a whole run and before each buffer, so it has to
// return quickly. Setting m_error here keeps the "damaged" texts from being used for a cancel.
bool QZip::IsCancelled()
{
    if (!m_wasCancelled && m_cancelled && m_cancelled())
    {
        m_wasCancelled = true;
        m_error = tr("The unpacking of %1 was cancelled.").arg(QDir::toNativeSeparators(m_zipFile));
    }
    return m_wasCancelled;
}

bool QZip::SyncDestination()
{
    ++m_syncs;
    // syncfs() wants a descriptor and flushes the whole file system that holds it, so one call
    // covers the contents, the renames and the new folders of a run, however many there are. The
    // destination folder must exist, or this open fails and the run with it.
    const int folder = ::open(QFile::encodeName(DestinationRoot()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::syncfs(folder) == 0;
    ::close(folder);
    return synced;
}

QString QZip::DestinationRoot() const
{
    // A relative folder is resolved anew on each call, so the process's current folder must not
    // change during a run. cleanPath() drops a closing slash, which the cutting of the relative
    // part in do_extract_currentfile() relies on.
    return QDir::cleanPath(QDir::current().absoluteFilePath(m_destDir.isEmpty() ? QStringLiteral(".") : m_destDir));
}

// The lists of the last run are cleared first, so that a failure now removes only what this run
// made. With a name given, just that entry is extracted; an empty name means the whole archive.
int QZip::unzip(const QString& fileToExtract)
{
    m_fileToExtract = fileToExtract;
    m_error.clear();
    m_inflated = 0;
    m_wasCancelled = false;
    m_writtenFiles.clear();
    m_madeFolders.clear();
    if (!fileToExtract.isEmpty())
        return do_extract_onefile();
    // Done before anything is written: an archive over a limit fails with the disk untouched. The
    // range signal is sent in every case, with -1 as its end when there is no total.
    const int total = get_zipFileUncompressedSize();
    emit unzipProgressRange(0, total);
    if (m_empty)
        return Extracted;
    if (!m_unzFile)
    {
        m_error = tr("The archive %1 cannot be opened.").arg(QDir::toNativeSeparators(m_zipFile));
        return ExtractionFailed;
    }
    if (total < 0)
    {
        // An archive without entries gives -1 as well. It is told apart here and counts as
        // extracted.
        unz_global_info64 global{};
        if (unzGetGlobalInfo64(Handle(m_unzFile), &global) == UNZ_OK && global.number_entry == 0)
            return Extracted;
        if (m_error.isEmpty())
            m_error = tr("The archive %1 cannot be read.").arg(QDir::toNativeSeparators(m_zipFile));
        return ExtractionFailed;
    }
    if (do_extract() != UNZ_OK)
    {
        // Cancelling and failing leave the same state behind, only the result differs. A failed
        // sync below is undone in the same way, as files that may not have reached the disk do not
        // count as unpacked.
        RemoveWritten();
        return m_wasCancelled ? Cancelled : ExtractionFailed;
    }
    if (!SyncDestination())
    {
        m_error =
            tr("The files unpacked from %1 cannot be written to the disk.").arg(QDir::toNativeSeparators(m_zipFile));
        RemoveWritten();
        return ExtractionFailed;
    }
    return Extracted;
}

int QZip::do_extract()
{
    m_progress = 0;
    m_written = 0;
    unz_global_info64 global{};
    const ZPOS64_T count = unzGetGlobalInfo64(Handle(m_unzFile), &global) == UNZ_OK ? global.number_entry : 0;
    int result = UNZ_OK;
    if (count > 0 && unzGoToFirstFile(Handle(m_unzFile)) == UNZ_OK)
    {
        result = IsCancelled() ? CancelledRun : do_extract_currentfile();
        if (result == UNZ_OK)
            emit unzipEntriesDone(1);
        // The first entry is done above because unzGoToNextFile() moves before anything is read.
        // With three entries i runs over 1 and 2 and the signals say 1, 2, 3; the count ends the
        // walk before minizip would report the end of its list.
        for (ZPOS64_T i = 1; i < count && result == UNZ_OK; ++i)
        {
            result = IsCancelled() ? CancelledRun : unzGoToNextFile(Handle(m_unzFile));
            if (result == UNZ_OK)
                result = do_extract_currentfile();
            if (result == UNZ_OK)
                emit unzipEntriesDone(int(i + 1));
        }
    }
    // The last progress told stays: it is every byte unpacked, and a
    // listener's bar ends full.
    unzGoToFirstFile(Handle(m_unzFile));
    // Only for bare minizip codes; a reason that is already set says more and stays.
    if (result != UNZ_OK && m_error.isEmpty())
        m_error =
            tr("The archive %1 is damaged (minizip error %2).").arg(QDir::toNativeSeparators(m_zipFile)).arg(result);
    return result;
}

int QZip::do_extract_onefile()
{
    // The 2 asks minizip to ignore case, so "Readme.txt" finds "README.TXT". An archive that is
    // not open gives EntryNotFound too, without a text in m_error.
    if (!m_unzFile || unzLocateFile(Handle(m_unzFile), m_fileToExtract.toUtf8().constData(), 2) != UNZ_OK)
        return EntryNotFound;
    m_written = 0;
    int result = do_extract_currentfile();
    unzGoToFirstFile(Handle(m_unzFile));
    if (result == UNZ_OK && !SyncDestination())
    {
        m_error = tr("The entry %1 cannot be written to the disk.").arg(m_fileToExtract);
        result = WriteFailure;
    }
    if (result == UNZ_OK)
        return Extracted;
    RemoveWritten();
    if (m_wasCancelled)
        return Cancelled;
    if (m_error.isEmpty())
        m_error = tr("The entry %1 cannot be extracted (minizip error %2).").arg(m_fileToExtract).arg(result);
    return ExtractionFailed;
}

bool QZip::ReadCurrentEntry(Entry* entry, int* code)
{
    *code = unzGetCurrentFileInfo64(Handle(m_unzFile), &entry->info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (*code != UNZ_OK)
        return false;
    // The first call only told the name's length. The buffer has exactly that length and needs no
    // room for a closing zero, since the array carries its own size.
    QByteArray name(int(entry->info.size_filename), '\0');
    *code = unzGetCurrentFileInfo64(
        Handle(m_unzFile), &entry->info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0);
    if (*code != UNZ_OK)
        return false;
    // Names without the UTF-8 flag are read as UTF-8 too: ASCII agrees with
    // every other reading.
    entry->name = QString::fromUtf8(name);
    return true;
}

// Returns the absolute path for an entry, or an empty string with m_error set when the entry is
// refused. Nothing is created here.
QString QZip::TargetPath(const QString& name, bool directory)
{
    QString relative = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "maps/north/a.txt" becomes "a.txt"; without a slash lastIndexOf() gives -1 and the whole
    // name stays. As the cut comes before the checks, they judge only the last part in this mode.
    if (m_options & ExtractWithoutPath)
        relative = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    const bool absolute = relative.startsWith(QLatin1Char('/'))
        || (relative.size() >= 2 && relative.at(1) == QLatin1Char(':') && relative.at(0).isLetter());
    // ".." is matched as a whole part: "a..b" passes, while "a/../b" is refused although it would
    // end inside the folder.
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool parent = parts.contains(QStringLiteral(".."));
    if (absolute || parent || (parts.isEmpty() && !directory))
    {
        m_error = tr("The archive entry %1 would be written outside the destination folder.").arg(name);
        return {};
    }
    // No symbolic link may lie on the way, nor be the file itself.
    QString path = DestinationRoot();
    for (const QString& part : parts)
    {
        if (part == QLatin1String("."))
            continue;
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        // Asked before exists(), which follows a link and says no for a dangling one. The walk can
        // stop at the first missing part, as nothing below it can exist yet.
        if (info.isSymLink())
        {
            m_error = tr("The archive entry %1 leads through the symbolic link %2.")
                          .arg(name, QDir::toNativeSeparators(path));
            return {};
        }
        if (!info.exists())
            break;
    }
    return QDir::cleanPath(DestinationRoot() + QLatin1Char('/') + parts.join(QLatin1Char('/')));
}

// Notes each folder it makes, parents before children, which RemoveWritten() depends on. The
// destination itself is not made: if it is missing, the first mkdir() fails.
bool QZip::makedir(const QString& relativeFolder)
{
    const QString root = DestinationRoot();
    QString path = root;
    for (const QString& part : relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return false;
        if (info.isDir())
            continue;
        if (!QDir().mkdir(path))
            return false;
        m_madeFolders.append(path);
    }
    return true;
}

// UNZ_OK also stands for an entry that was passed over: a folder when paths are dropped, or a
// target that exists and may not be replaced.
int QZip::do_extract_currentfile()
{
    Entry entry;
    int code = UNZ_OK;
    if (!ReadCurrentEntry(&entry, &code))
        return code;
    const bool directory = entry.name.endsWith(QLatin1Char('/')) || entry.name.endsWith(QLatin1Char('\\'));
    if (directory && (m_options & ExtractWithoutPath))
        return UNZ_OK;
    const QString target = TargetPath(entry.name, directory);
    if (target.isEmpty())
        return RefusedEntry;
    const QString root = DestinationRoot();
    const QString relative = target.mid(root.size() + 1);
    if (directory)
    {
        // One level, as the entry says; files make their own folders.
        const QFileInfo info(target);
        if (!info.exists() && QFileInfo(info.absolutePath()).isDir() && QDir().mkdir(target))
            m_madeFolders.append(target);
        return UNZ_OK;
    }
    // Stands before the folder test, so without OverwriteExisting a folder of that name is passed
    // over as well and does not fail the run.
    if (QFileInfo::exists(target) && !(m_options & OverwriteExisting))
        return UNZ_OK;
    if (QFileInfo(target).isDir())
    {
        m_error = tr("The archive entry %1 names a folder that exists.").arg(entry.name);
        return RefusedEntry;
    }
    // Judged by the declared size before a file is made: with a limit of 1000 and 900 bytes
    // written, an entry of 200 is refused here.
    if (m_written + qint64(entry.info.uncompressed_size) > m_maximumTotalBytes)
    {
        m_error = tr("The archive %1 unpacks to more than %2 bytes.")
                      .arg(QDir::toNativeSeparators(m_zipFile))
                      .arg(m_maximumTotalBytes);
        return RefusedEntry;
    }
    // Once this succeeds the entry is open inside minizip, and every way out below has to close it
    // first.
    code = m_password.isEmpty() ? unzOpenCurrentFile(Handle(m_unzFile))
                                : unzOpenCurrentFilePassword(Handle(m_unzFile), m_password.toLatin1().constData());
    if (code != UNZ_OK)
        return code;
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !makedir(relative.left(slash)))
    {
        unzCloseCurrentFile(Handle(m_unzFile));
        m_error = tr("The folder for the archive entry %1 cannot be made.").arg(entry.name);
        return WriteFailure;
    }
    // Under a name of its own beside the final one, renamed over it once
    // whole; the one sync at the end of the run brings it to the disk.
    QFile file;
    // NewOnly makes open() fail on a name that exists, so a file left by someone else is not
    // touched: ".part-0" taken leads to ".part-1", up to ".part-99". The part file lies beside its
    // target because rename() works only within one file system.
    for (int attempt = 0; attempt < PartNameAttempts && !file.isOpen(); ++attempt)
    {
        file.setFileName(target + QStringLiteral(".part-%1").arg(attempt));
        (void)file.open(QIODevice::WriteOnly | QIODevice::NewOnly); // a name taken tries the next
    }
    if (!file.isOpen())
    {
        unzCloseCurrentFile(Handle(m_unzFile));
        m_error = tr("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target), file.errorString());
        return WriteFailure;
    }
    const auto dropPart = [&file]() {
        file.close();
        file.remove();
    };
    QByteArray buffer(CopyBufferBytes, '\0');
    if (buffer.size() != CopyBufferBytes)
    {
        unzCloseCurrentFile(Handle(m_unzFile));
        dropPart();
        return InternalError;
    }
    qint64 entryBytes = 0;
    int read = 0;
    // A cancel enters as a negative read, so the end of the entry (0), a minizip failure and a
    // cancel all leave by the same way.
    while ((read = IsCancelled() ? CancelledRun
                                 : unzReadCurrentFile(Handle(m_unzFile), buffer.data(), unsigned(buffer.size())))
        > 0)
    {
        entryBytes += read;
        // Counts every byte that came out, also those of an entry dropped later; m_written grows
        // only once an entry has its final name.
        m_inflated += read;
        // The sizes of the central directory are what the bound checked.
        if (entryBytes > qint64(entry.info.uncompressed_size) || m_written + entryBytes > m_maximumTotalBytes)
        {
            read = UNZ_BADZIPFILE;
            break;
        }
        if (file.write(buffer.constData(), read) != read)
        {
            m_error = tr("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target), file.errorString());
            read = WriteFailure;
            break;
        }
        m_progress += read;
        emit unzipProgress(m_progress);
    }
    const int closed = unzCloseCurrentFile(Handle(m_unzFile));
    // The close must be checked even after a good read, as minizip reports a wrong CRC-32 only
    // there. An earlier read or write failure takes precedence.
    const int result = read < 0 ? read : closed;
    if (result != UNZ_OK)
    {
        dropPart();
        if (result == UNZ_CRCERROR)
            m_error = tr("The archive entry %1 is damaged (its CRC-32 does not match).").arg(entry.name);
        return result;
    }
    // A stream that ended before the size the central directory names is
    // not the entry (its CRC-32 is checked only at that size).
    if (entryBytes != qint64(entry.info.uncompressed_size))
    {
        dropPart();
        m_error = tr("The archive entry %1 is damaged (it is shorter than its size).").arg(entry.name);
        return UNZ_BADZIPFILE;
    }
    // An entry of zero bytes never enters the loop body; this is the one signal it gives.
    emit unzipProgress(m_progress);
    // Has to come before the file times are set, since a later write would move the modification
    // time to now. It also brings out a full disk while the part file can still be dropped.
    if (!file.flush())
    {
        m_error = tr("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target), file.errorString());
        dropPart();
        return WriteFailure;
    }
    // Permission bits of a Unix archive, without set-id bits and without
    // write rights for others.
    if ((entry.info.version >> 8) == UnixHost)
    {
        // The upper 16 bits hold the Unix mode. Only files their owner may execute are changed:
        // 0644 keeps the rights it was created with, 0755 gives read and execute to all, 0700 to
        // the owner alone. Either bit of a group's pair grants both, so 0710 lets the group read
        // too.
        const uint mode = uint(entry.info.external_fa >> 16) & 0755u;
        if (mode & 0100u)
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                | ((mode & 0050u) ? QFileDevice::ReadGroup | QFileDevice::ExeGroup : QFileDevice::Permissions())
                | ((mode & 0005u) ? QFileDevice::ReadOther | QFileDevice::ExeOther : QFileDevice::Permissions()));
    }
    // minizip counts months from 0 and gives the full year, so only the month is shifted. Zip
    // times carry no zone and are taken as local; an impossible date leaves the file with the
    // present time.
    const tm_unz& when = entry.info.tmu_date;
    const QDateTime time(QDate(int(when.tm_year), int(when.tm_mon) + 1, int(when.tm_mday)),
        QTime(int(when.tm_hour), int(when.tm_min), int(when.tm_sec)), Qt::LocalTime);
    if (time.isValid())
    {
        // setFileTime() works only on an open file, hence before the close.
        file.setFileTime(time, QFileDevice::FileModificationTime);
        file.setFileTime(time, QFileDevice::FileAccessTime);
    }
    file.close();
    // Must be asked before the rename, after which the target exists in any case. A replaced file
    // is not noted for removal: its old contents are gone, and removing it would leave neither
    // version.
    const bool existed = QFileInfo::exists(target);
    // rename() replaces an existing target in one step, which QFile::rename() refuses to do. A
    // reader sees the old file or the whole new one.
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
    {
        m_error = tr("The file %1 cannot be written: %2")
                      .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(strerror(errno)));
        file.remove();
        return WriteFailure;
    }
    if (!existed)
        m_writtenFiles.append(target);
    m_written += entryBytes;
    return UNZ_OK;
}

// Files go first because rmdir() takes only empty folders, and the folders go backwards: "a/b"
// before "a". A folder in which something else has appeared stays.
void QZip::RemoveWritten()
{
    for (const QString& path : qAsConst(m_writtenFiles))
        QFile::remove(path);
    std::for_each(m_madeFolders.crbegin(), m_madeFolders.crend(), [](const QString& path) { QDir().rmdir(path); });
    m_writtenFiles.clear();
    m_madeFolders.clear();
}

// Gives -1 for no handle, no entries, an unreadable directory or a passed limit; only a passed
// limit sets m_error, so unzip() has to sort out the rest.
int QZip::get_zipFileUncompressedSize()
{
    m_uncompressedSize = 0;
    if (!m_unzFile)
        return -1;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(Handle(m_unzFile), &global) != UNZ_OK || global.number_entry == 0)
        return -1;
    if (global.number_entry > ZPOS64_T(m_maximumEntries))
    {
        m_error = tr("The archive %1 has more than %2 entries.")
                      .arg(QDir::toNativeSeparators(m_zipFile))
                      .arg(m_maximumEntries);
        return -1;
    }
    qint64 total = 0;
    int code = unzGoToFirstFile(Handle(m_unzFile));
    for (ZPOS64_T i = 0; i < global.number_entry && code == UNZ_OK; ++i)
    {
        unz_file_info64 info{};
        code = unzGetCurrentFileInfo64(Handle(m_unzFile), &info, nullptr, 0, nullptr, 0, nullptr, 0);
        if (code != UNZ_OK)
            break;
        total += qint64(info.uncompressed_size);
        if (total > m_maximumTotalBytes)
        {
            m_error = tr("The archive %1 unpacks to more than %2 bytes.")
                          .arg(QDir::toNativeSeparators(m_zipFile))
                          .arg(m_maximumTotalBytes);
            code = RefusedEntry;
            break;
        }
        // The last step goes back to the first entry, so a complete walk leaves the handle where
        // extraction starts.
        code = i + 1 < global.number_entry ? unzGoToNextFile(Handle(m_unzFile)) : unzGoToFirstFile(Handle(m_unzFile));
    }
    if (code != UNZ_OK)
    {
        unzGoToFirstFile(Handle(m_unzFile));
        return -1;
    }
    m_uncompressedSize = int(total);
    return m_uncompressedSize;
}

// -1 means the archive cannot be read, unlike 0 for one without entries.
int QZip::entryCount()
{
    if (m_empty)
        return 0;
    unz_global_info64 global{};
    if (!m_unzFile || unzGetGlobalInfo64(Handle(m_unzFile), &global) != UNZ_OK)
        return -1;
    return int(qMin(global.number_entry, ZPOS64_T(INT_MAX)));
}

QString QZip::get_fileList(ListFormat format)
{
    const bool html = format == Html;
    unz_global_info64 global{};
    // An archive without entries counts as readable, and its list is the heading alone.
    const int globalCode = m_unzFile ? unzGetGlobalInfo64(Handle(m_unzFile), &global)
        : m_empty                    ? UNZ_OK
                                     : UNZ_PARAMERROR;
    if (globalCode != UNZ_OK)
        return QStringLiteral("error %1 with zipfile in unzGetGlobalInfo \n").arg(globalCode);
    QString text = html
        ? QStringLiteral("<table width=100%><tr bgcolor=yellow><td width=10%>Length </td><td width=10%>Method "
                         "</td><td width=10%>Size </td><td width=10%>Ratio </td><td width=10%>Date </td><td "
                         "width=10%>Time </td><td width=10%>CRC-32 </td><td width=30%>Name </td></tr>")
        : QStringLiteral("Length   Method  Size Ratio   Date   Time  CRC-32   Name   \n")
            + QString(59, QLatin1Char('-')) + QLatin1Char('\n');
    // Length is the unpacked size, Size the packed one, and the date reads month.day.year.
    const QString row = html ? QStringLiteral("<tr><td width=10%>%1 </td><td width=10%>%2%3 </td><td width=10%>%4 "
                                              "</td><td width=10%>%5% </td><td width=10%>%6.%7.%8 </td><td "
                                              "width=10%>%9:%10 </td><td width=10%>%11 </td><td width=30%>%12 "
                                              "</td></tr>")
                             : QStringLiteral("%1   %2%3   %4   %5%  %6.%7.%8  %9:%10   %11    %12 \n");
    // Gathered apart and added below the rows, so a walk that breaks off still returns the entries
    // read so far.
    QString errors;
    unzGoToFirstFile(Handle(m_unzFile));
    for (ZPOS64_T i = 0; i < global.number_entry; ++i)
    {
        Entry entry;
        int code = UNZ_OK;
        if (!ReadCurrentEntry(&entry, &code))
        {
            errors += QStringLiteral("error %1 with zipfile in unzGetCurrentFileInfo").arg(code);
            break;
        }
        const unz_file_info64& info = entry.info;
        // Each label is six characters wide, blanks included, which keeps this column even in the
        // plain list.
        QString method = QStringLiteral("Unkn. ");
        if (info.compression_method == 0)
            method = QStringLiteral("Stored");
        else if (info.compression_method == Z_DEFLATED)
        {
            // Two flag bits moved down to 0 to 3: a flag of 2 gives 1 and "Defl:X", while 4 and 6
            // give 2 and 3, both shown as "Defl:F".
            const uLong level = (info.flag & 0x6u) / 2;
            method = level == 0 ? QStringLiteral("Defl:N")
                : level == 1    ? QStringLiteral("Defl:X")
                                : QStringLiteral("Defl:F");
        }
        else if (info.compression_method == 12)
            method = QStringLiteral("BZip2 ");
        // The packed size in percent of the unpacked one, rounded down: 250 of 1000 gives 25, and
        // 12 of 10 gives 120. The test avoids a division by zero for empty files and folders.
        const ZPOS64_T ratio = info.uncompressed_size > 0 ? info.compressed_size * 100 / info.uncompressed_size : 0;
        // QString::arg() takes at most nine strings at once, so the first call fills %1 to %9 and
        // the second the last three. The name goes in with the last call, so a "%1" inside it is
        // not filled in. The star marks an encrypted entry.
        text +=
            row.arg(QString::number(info.uncompressed_size), method,
                   (info.flag & 1u) ? QStringLiteral("*") : QStringLiteral(" "), QString::number(info.compressed_size),
                   QString::number(ratio), TwoDigits(info.tmu_date.tm_mon + 1), TwoDigits(info.tmu_date.tm_mday),
                   TwoDigits(info.tmu_date.tm_year % 100), TwoDigits(info.tmu_date.tm_hour))
                // The entry's name is the archive's: in the HTML list it is
                // text, never markup.
                .arg(TwoDigits(info.tmu_date.tm_min), QString::number(info.crc),
                    html ? ShownText::Line(entry.name, ShownText::NoteLength).toHtmlEscaped() : entry.name);

        if (i + 1 < global.number_entry)
        {
            code = unzGoToNextFile(Handle(m_unzFile));
            if (code != UNZ_OK)
            {
                errors += QStringLiteral("error %1 with zipfile in unzGoToNextFile").arg(code);
                break;
            }
        }
        else if ((code = unzGoToFirstFile(Handle(m_unzFile))) != UNZ_OK)
            errors += QStringLiteral("error %1 with zipfile in unzGoToFirstFile").arg(code);
    }
    unzGoToFirstFile(Handle(m_unzFile));
    text += (html ? QStringLiteral("</table><br> %1") : QStringLiteral("\n %1")).arg(errors);
    return text;
}

} // namespace Zip
} // namespace CoreLib
} // namespace kelvon
