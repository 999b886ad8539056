#pragma once

#include "Utility/Controller/XmlText.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QDomDocument;
class QThread;

// Reading and writing the XML documents of older projects and venue files.
// Files are written as UTF-8 with an XML declaration that says so, through
// a temporary file that replaces the target only once it is complete.
// Reading is XmlText::Read's, whose rule for the encoding follows a
// byte-order mark (as an editor saving the file may write), else a declared
// encoding, and reads a file without either as UTF-8, or as Latin-1 where
// its bytes are no valid UTF-8 (written by old versions with a Latin-1
// locale), so non-ASCII names survive either way.
class ProjectXmlFile
{
public:
    ProjectXmlFile() = delete;

    // The largest file read: the largest document the program reads (a
    // venue file).
    static constexpr qint64 MaximumFileBytes = XmlText::MaximumDocumentCharacters;

    // False when the file cannot be read (openFailed set: OutsideFile's
    // door refused it, as anything but a regular file of at most
    // MaximumFileBytes, or it could not be opened), is no well-formed XML
    // or nests its elements too deep to be parsed; error names the cause.
    static bool Read(const QString& path, QDomDocument& document, bool* openFailed = nullptr, QString* error = nullptr);
    // Reads as Read does, with the parse on a thread of its own while the
    // calling thread's event loop runs: the document of a venue file at its
    // bounds takes about a second to parse, in one call that cannot stop.
    // waiting is called every WaitStepMs meanwhile with the share of the
    // file parsed so far (0 to 1; none once the parse is over first; none
    // when empty); false from it gives the read up: false is returned with
    // givenUp set, the document stays empty and the parse's document is
    // freed on the thread that made it.
    using Waiting = std::function<bool(double parsedShare)>;
    static bool ReadAside(
        const QString& path, QDomDocument& document, const Waiting& waiting, bool* givenUp, QString* error = nullptr);
    // ReadAside of bytes already read (once, through the door, for the
    // caller's own bounds and the parse alike).
    static bool ParseAside(const QByteArray& content, QDomDocument& document, const Waiting& waiting, bool* givenUp,
        QString* error = nullptr);
    static constexpr int WaitStepMs = 50;
    // Called on the thread that parses, just before the parse; for the
    // tests, which hold a parse there and name its thread. Set it on the
    // calling thread while no read runs; a parse given up may still call
    // the one it started with.
    using ParseHook = std::function<void()>;
    static void SetParseHook(ParseHook hook);
    // Called on the thread that parses each time it makes the share parsed
    // so far known to the waiting thread (every few thousand characters);
    // for the tests, which hold the parse there until the waiting thread
    // showed it. Set as the parse hook is.
    using ProgressHook = std::function<void(double parsedShare)>;
    static void SetProgressHook(ProgressHook hook);
    // Lets the document go, its nodes freed in turns of the thread's event
    // loop after the current one, NodesReleasedPerTurn a turn: a large
    // file's hundreds of thousands of nodes, and the allocator's gathering
    // of their memory afterwards, would otherwise lengthen the turn that
    // read it (and all of them in one later turn took a turn's worth).
    // Without an event dispatcher it is freed at once.
    static void ReleaseLater(QDomDocument& document);
    static constexpr int NodesReleasedPerTurn = 16384;
    // False when the file cannot be created or written; the target is then
    // as it was.
    static bool Write(const QString& path, const QDomDocument& document, int indent, QString* error = nullptr);
};
