/*
 * Opens a file by its path, makes sure from the descriptor that it is a regular file within its
 * size bound, and reads its bytes. Read and ReadStart both go through Open, which tells them apart
 * by readLimit: negative for the whole file, positive for a start. Check applies the same kind and
 * size tests through stat on the path alone. A refusal comes back as a Result with its kind and a
 * sentence, and no state is kept between calls.
 */
#include "Utility/Controller/OutsideFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString Tr(const char* text)
{
    return QCoreApplication::translate("OutsideFile", text);
}

OutsideFile::Kind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return OutsideFile::Kind::Regular;
    if (S_ISDIR(mode))
        return OutsideFile::Kind::Folder;
    if (S_ISFIFO(mode))
        return OutsideFile::Kind::Pipe;
    if (S_ISSOCK(mode))
        return OutsideFile::Kind::Socket;
    // Character and block devices land here, and so does any mode the tests above do not name.
    return OutsideFile::Kind::Device;
}

// Closes the descriptor at the end of the scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    const int m_fd;
};

OutsideFile::Result Refused(const QString& path, OutsideFile::Kind kind, qint64 maximumBytes = OutsideFile::AnySize)
{
    OutsideFile::Result result;
    result.kind = kind;
    result.error = OutsideFile::RefusalText(QFileInfo(path).fileName(), kind, maximumBytes);
    return result;
}

OutsideFile::Result Unreadable(const QString& path, int error)
{
    OutsideFile::Result result;
    result.kind = OutsideFile::Kind::Unreadable;
    // Both arguments go into one arg call, so a file name that itself contains %2 is not filled in
    // with the error text.
    result.error = Tr("The file '%1' cannot be read: %2.")
                       .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(error)));
    return result;
}

// Reads the descriptor's bytes up to ceiling, size the count it gave; the
// read's errno in error when it failed.
QByteArray ReadUpTo(int fd, qint64 size, qint64 ceiling, int& error)
{
    QByteArray bytes;
    // The ceiling stays below the largest int, so the conversion cannot overflow. A size of 0
    // leaves the buffer empty, and the loop starts with its growth step.
    bytes.resize(int(qMin(size, ceiling)));
    qint64 filled = 0;
    for (;;)
    {
        if (filled == bytes.size())
        {
            // Read as far as the size said: one more read finds whether the
            // file grew meanwhile.
            if (filled >= ceiling)
                break;
            bytes.resize(int(qMin(ceiling, filled + 65536)));
        }
        const ssize_t read = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        // A signal broke off the read before any byte came; it is tried again at the same place.
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
        {
            error = errno;
            return QByteArray();
        }
        if (read == 0)
            break;
        filled += read;
    }
    // The file may have ended before the size it gave, or inside a growth step, so the unfilled
    // tail is cut off.
    bytes.resize(int(filled));
    return bytes;
}

// The one open of every reading: without waiting for a writer (a pipe),
// without becoming the terminal (a device), and the kind asked of the
// descriptor. Reads at most readLimit bytes (the whole file for a negative
// limit, which maximumBytes bounds).
OutsideFile::Result Open(
    const QString& path, qint64 maximumBytes, qint64 readLimit, OutsideFile::Links links = OutsideFile::Links::Followed)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return Refused(path, OutsideFile::Kind::Missing);
    const int noLinks = links == OutsideFile::Links::NotFollowed ? O_NOFOLLOW : 0;
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noLinks));
    if (fd.Get() < 0)
    {
        // Kept at once, since the stat below may overwrite errno.
        const int error = errno;
        // A socket cannot be opened at all: what it is comes from a look
        // at the path.
        struct stat status = {};
        if (error == ENOENT || error == ENOTDIR)
            return Refused(path, OutsideFile::Kind::Missing);
        // Only another kind replaces the open's error: a regular file that could not be opened
        // falls through and keeps its reason, such as a denied permission.
        if (::stat(native.constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return Refused(path, KindOfMode(status.st_mode));
        return Unreadable(path, error);
    }
    struct stat status = {};
    if (::fstat(fd.Get(), &status) != 0)
        return Unreadable(path, errno);
    const OutsideFile::Kind kind = KindOfMode(status.st_mode);
    if (kind != OutsideFile::Kind::Regular)
        return Refused(path, kind);
    const qint64 size = qint64(status.st_size);
    if (maximumBytes >= 0 && size > maximumBytes)
    {
        OutsideFile::Result result = Refused(path, OutsideFile::Kind::TooLarge, maximumBytes);
        result.size = size;
        return result;
    }

    OutsideFile::Result result;
    result.kind = OutsideFile::Kind::Regular;
    result.size = size;
    // A file that grows while it is read is read up to one byte past its
    // bound, which refuses it; a start up to its count.
    constexpr qint64 Largest = std::numeric_limits<int>::max() - 1;
    // With maximumBytes 1000 and a file of 400 bytes, the ceiling is 1001. The buffer starts at
    // 400 bytes and, once full, grows to 1001; if the file has reached that length meanwhile, the
    // 1001st byte shows below that it is over its bound. Without either limit the ceiling is the
    // size from fstat, so bytes appended later are left out.
    const qint64 ceiling = qMin(Largest, readLimit > 0 ? readLimit : (maximumBytes >= 0 ? maximumBytes + 1 : size));
    int error = 0;
    const QByteArray bytes = ReadUpTo(fd.Get(), size, ceiling, error);
    if (error != 0)
        return Unreadable(path, error);
    // The size from fstat has passed the bound already, so only growth since then leads here.
    if (readLimit < 0 && maximumBytes >= 0 && bytes.size() > maximumBytes)
    {
        OutsideFile::Result grown = Refused(path, OutsideFile::Kind::TooLarge, maximumBytes);
        grown.size = bytes.size();
        return grown;
    }
    result.bytes = bytes;
    return result;
}

} // namespace

OutsideFile::Result OutsideFile::Read(const QString& path, qint64 maximumBytes)
{
    return Open(path, maximumBytes, -1);
}

OutsideFile::Result OutsideFile::ReadStart(const QString& path, qint64 count, Links links)
{
    // A count of 0 or less is raised to 1, because Open takes a negative limit as a wish for the
    // whole file.
    return Open(path, AnySize, qMax<qint64>(1, count), links);
}

OutsideFile::Result OutsideFile::Check(const QString& path, qint64 maximumBytes)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return Refused(path, Kind::Missing);
    struct stat status = {};
    if (::stat(native.constData(), &status) != 0)
    {
        const int error = errno;
        return error == ENOENT || error == ENOTDIR ? Refused(path, Kind::Missing) : Unreadable(path, error);
    }
    const Kind kind = KindOfMode(status.st_mode);
    if (kind != Kind::Regular)
        return Refused(path, kind);
    Result result;
    result.size = qint64(status.st_size);
    if (maximumBytes >= 0 && result.size > maximumBytes)
    {
        result = Refused(path, Kind::TooLarge, maximumBytes);
        // Refused returned a new Result whose size is -1, so the size is entered again.
        result.size = qint64(status.st_size);
        return result;
    }
    result.kind = Kind::Regular;
    return result;
}

QString OutsideFile::RefusalText(const QString& fileName, Kind kind, qint64 maximumBytes)
{
    switch (kind)
    {
    case Kind::Regular:
        return {};
    case Kind::Missing:
        return Tr("The file '%1' does not exist.").arg(fileName);
    case Kind::Folder:
        return Tr("'%1' is a folder, not a file; it was not read.").arg(fileName);
    case Kind::Pipe:
        return Tr("'%1' is a named pipe, not a file; it was not read.").arg(fileName);
    case Kind::Device:
        return Tr("'%1' is a device, not a file; it was not read.").arg(fileName);
    case Kind::Socket:
        return Tr("'%1' is a socket, not a file; it was not read.").arg(fileName);
    case Kind::TooLarge:
        // AnySize is -1 and would be shown as a negative size; it is shown as 0 instead.
        return Tr("The file '%1' is larger than the %2 that a file of its kind may hold; it was not read.")
            .arg(fileName, QLocale().formattedDataSize(qMax<qint64>(0, maximumBytes)));
    // No reason is known here; where an errno is at hand, the function Unreadable words the
    // sentence with its text.
    case Kind::Unreadable:
        break;
    }
    return Tr("The file '%1' cannot be read.").arg(fileName);
}
