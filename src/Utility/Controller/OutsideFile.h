#pragma once

#include <QByteArray>
#include <QString>

// The one way the program reads the bytes of a file it did not write in
// this run: a project and an older project, a venue file, a group or array
// file, the remote-driver database beside the executable, the files the
// watchers probe. Such a path may name anything: a named pipe (whose open
// for reading waits for a writer for good), a device (/dev/zero has no
// end), a socket, a folder, or a file far larger than any the program
// writes.
//
// The file is opened without waiting and without becoming the process's
// terminal, and what the descriptor is opened on is asked of the descriptor
// itself, so that nothing renamed over the path between a look and the open
// is read: anything but a regular file is refused with its name and what it
// is. Its size is bounded before a byte is read, and it is read once, whole:
// the caller's checks and its parse take the same bytes.
//
// A file SQLite opens by its path is looked at here first (Check), so that
// SQLite's own open, which waits as any open does, never meets a pipe. The
// look opens nothing: a descriptor of the file closed by this process lets
// go of every record lock the process holds on it, those of its SQLite
// connections included (SQLite keeps its own descriptors open while it
// holds a lock for that reason).
class OutsideFile
{
public:
    enum class Kind
    {
        // A regular file; the only kind that is read.
        Regular,
        // Nothing at the path.
        Missing,
        Folder,
        Pipe,
        Device,
        Socket,
        // A regular file larger than the reader's bound.
        TooLarge,
        // What could not be opened or read (permissions, a failing disk).
        Unreadable
    };

    struct Result
    {
        Kind kind = Kind::Unreadable;
        // The file's size as the descriptor gave it at the open; -1 when
        // nothing was opened.
        qint64 size = -1;
        // What was read: the whole file for Read, its start for ReadStart;
        // empty for Check and for every refusal.
        QByteArray bytes;
        // Empty for a regular file within its bound; otherwise the
        // sentence for the user, naming the file and what it is.
        QString error;

        bool IsRead() const { return kind == Kind::Regular; }
    };

    // No bound on the size: for Check of a file SQLite pages through.
    static constexpr qint64 AnySize = -1;

    // The whole of the regular file at path when it holds at most
    // maximumBytes; refused otherwise, unread.
    static Result Read(const QString& path, qint64 maximumBytes);

    // Whether a link at the path is followed; one not followed is refused
    // as a file of no kind the door reads (Unreadable).
    enum class Links
    {
        Followed,
        NotFollowed
    };

    // The first count bytes of the regular file at path (fewer when it is
    // shorter), whatever its size.
    static Result ReadStart(const QString& path, qint64 count, Links links = Links::Followed);

    // What Read would refuse, looked at without opening the file (following
    // a link), nothing read: a regular file of at most maximumBytes
    // (AnySize for any) is the only kind let pass. For a file another
    // reader opens by its path next (SQLite's open), and for a list that
    // names files (the recent projects) and drops what the door would
    // refuse.
    static Result Check(const QString& path, qint64 maximumBytes = AnySize);

    // The sentence of a refusal of the file named fileName of kind (empty
    // for Regular); maximumBytes for TooLarge.
    static QString RefusalText(const QString& fileName, Kind kind, qint64 maximumBytes = AnySize);

    OutsideFile() = delete;
};
