#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct sqlite3;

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

    // True when statement calls no function but the few deterministic
    // built-ins that cannot build values larger than their arguments (abs,
    // coalesce, glob, ifnull, iif, instr, length, like, likelihood, likely,
    // lower, ltrim, max, min, nullif, round, rtrim, sign, substr, substring,
    // trim, typeof, unicode, unlikely, upper). Index expressions are held to
    // the same list while they are compiled; a trigger's body is only
    // compiled when it fires, so its text is scanned.
    static bool CallsListedFunctionsOnly(const QString& statement);

    // One row of a file's schema table, read as text: nothing of it is
    // compiled or evaluated to read it.
    struct SchemaObject
    {
        QString type;
        QString name;
        QString table;
        QString sql;
        // The statement's text holds an expression: a CHECK constraint, a
        // generated column or the arguments of a virtual table's module, an
        // index on anything but plain columns or with a WHERE clause, a
        // trigger's body, a view's query; and a statement longer than the
        // bound, which is not read.
        bool holdsExpression = false;
        // A table's statement ends with WITHOUT ROWID: its rows have no row
        // id.
        bool withoutRowid = false;
    };

    // The longest statement of a schema that is read, in characters; no
    // statement this program writes comes near it.
    static constexpr int SchemaStatementBound = 64 * 1024;

    // A file's schema as one read of its schema table found it.
    struct Schema
    {
        // False when the schema could not be read (a lock another
        // connection holds, damage); error then says why.
        bool read = false;
        QList<SchemaObject> objects;
        QSqlError error;
    };

    // The rows of the main schema table of the connection, each statement
    // at most SchemaStatementBound characters.
    static Schema ReadSchema(const QSqlDatabase& database);

    // How many times ReadSchema read the schema of the file at
    // databaseName (as the connection names it) in this run.
    static int SchemaReadsOf(const QString& databaseName);

    // Whether a statement of the schema table (of type table, index, trigger
    // or view) holds an expression, as SchemaObject says. An index without
    // a statement (made by SQLite for a UNIQUE or PRIMARY KEY constraint)
    // holds none.
    static bool HoldsExpression(const QString& type, const QString& statement);

    // The SQLite connection under a QSQLITE connection; null when it is not
    // open.
    static sqlite3* NativeHandle(const QSqlDatabase& database);

    // Bounds what one value of the connection may grow to (SQLite's length
    // limit), in bytes; false without an open SQLite connection.
    static bool LimitValueLength(const QSqlDatabase& database, int bytes);

    // Lowers the length limit for the reads of its lifetime, then gives the
    // connection its limit back: a value longer than bytes makes the
    // statement that reads it fail before its content is loaded. Where a
    // bounded column (ProjectDbAccess::BoundedColumn) cannot keep the
    // content unread: SQLite loads a column of REAL affinity whole for
    // typeof() and length().
    class ValueLengthScope
    {
    public:
        ValueLengthScope(const QSqlDatabase& database, int bytes);
        ~ValueLengthScope();
        ValueLengthScope(const ValueLengthScope&) = delete;
        ValueLengthScope& operator=(const ValueLengthScope&) = delete;

        // Whether the connection's last statement failed for a value past
        // the limit.
        bool Refused() const;

    private:
        sqlite3* m_handle;
        int m_before = -1;
    };

    // Interrupts every statement of a connection once its statements have
    // together run a number of SQLite's virtual-machine steps, so that no
    // read of an outside file can run without end (a recursive view, an
    // expression that never finishes). Installed for the lifetime of the
    // object; the interrupted statement fails with "interrupted". Not for
    // a connection of OutsideDatabase: it would replace that budget, and
    // remove it at its end.
    class StepBudget
    {
    public:
        StepBudget(const QSqlDatabase& database, qint64 steps);
        ~StepBudget();
        StepBudget(const StepBudget&) = delete;
        StepBudget& operator=(const StepBudget&) = delete;

        bool IsExhausted() const { return m_remaining <= 0; }

    private:
        static int Check(void* budget);

        sqlite3* m_handle = nullptr;
        qint64 m_remaining = 0;
    };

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
