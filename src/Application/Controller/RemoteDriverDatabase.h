#pragma once

#include "Common/Controller/Common.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The shipped remote-driver database (drivers, filters, objects and texts
// of the amplifiers and cabinets), opened once at start-up under a named
// connection on which every reader runs its queries. The file is plain
// SQLite read through QSQLITE; this build has no decrypting driver, so no
// key is ever sent and an encrypted file cannot be read. It is opened
// through OutsideDatabase: the tables its readers read must be plain
// tables, and each statement on the connection, however long the program
// runs, has a step allowance of its own; a statement refused by it fails,
// and OutsideDatabase::RefusalText(ConnectionName()) tells why. GUI thread
// only.
class RemoteDriverDatabase
{
    Q_DECLARE_TR_FUNCTIONS(RemoteDriverDatabase)

public:
    static QString FileName();
    static QString ConnectionName();
    // The tables the program's readers of the connection read (drivers,
    // speakers, objects, texts, coupling filters).
    static QStringList ReadTables();
    // The file beside the executable, in native separators.
    static QString DefaultPath();

    // Opens the file under ConnectionName(): ReturnRemoteDriverDatabaseMissing
    // (full path in the message) when no file is there,
    // ReturnRemoteDriverDatabaseNotOpened when the driver cannot open it,
    // ReturnRemoteDriverDatabaseEncrypted when it is no plain SQLite file
    // (both with the file name alone). After an error the connection stays
    // registered until Close().
    static Trevalo::ReturnData Open(const QString& path = DefaultPath());
    // Closes the connection when it is open and removes it.
    static void Close();

    // True when the file does not start with the plain SQLite header
    // "SQLite format 3", also when it is shorter or unreadable; false for a
    // plain SQLite file.
    static bool IsDatabaseEncrypted(const QString& path);
};
