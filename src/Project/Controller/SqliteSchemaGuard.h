#pragma once

#include "Common/Controller/Common.h"

#include <QSqlDatabase>
#include <QString>

// Runs schema statements that were read from another database file (the
// "sql" column of its schema table) without trusting them. Such a text is
// outside input: a file can hold any text there, including statements that
// drop or change this program's tables. A statement is only run when SQLite
// itself, while compiling it, reports exactly one creation of the expected
// kind on the expected table of the main database and nothing else but the
// bookkeeping in the schema table; anything else is refused before it runs.
//
// Only for connections of the QSQLITE driver; GUI thread, like every
// connection of the project file.
class SqliteSchemaGuard
{
public:
    enum class ObjectKind
    {
        Table,
        Index,
        Trigger
    };

    // Switches SQLite's defensive mode on for the connection: no direct
    // writes to the schema table and no pragmas that could corrupt the
    // file. False when the connection is no open SQLite connection.
    static bool EnableDefensiveMode(const QSqlDatabase& database);

    // True while the connection is inside a transaction; SQLite cannot
    // detach a database then.
    static bool IsInTransaction(const QSqlDatabase& database);

    // Executes statement on database when it creates the one object
    // objectName of kind on table in the main schema (a table names
    // itself). Code 0 when executed; 1 (a warning) with a
    // message naming the object when the statement was refused unrun; -13
    // when it was accepted but failed, or the connection is no open SQLite
    // connection (the failure is logged).
    static Trevalo::ReturnData ExecuteForeignStatement(QSqlDatabase& database, const QString& statement,
        ObjectKind kind, const QString& table, const QString& objectName);

    SqliteSchemaGuard() = delete;
};
