#pragma once

#include "Common/Controller/Common.h"
#include "Project/Controller/SqliteSchemaGuard.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>

// The one way the program opens a connection on an SQLite file it did not
// make this run: a project file, a file of the recent list, a watched file,
// the private copy of a project's foreign data (its bytes are the file's),
// the shipped remote-driver database. Such a file is outside input; before
// any statement runs on it the connection gets SQLite's defensive mode, no
// trust in the schema (no function of the file's views, triggers or
// defaults runs with side effects), a step budget by the progress handler,
// and a walk over the schema read as text: each table the caller names must
// be a plain table whose statement holds no expression (a view or a table
// with a check or a generated column in its place is refused unread). No
// other object of the program calls QSqlDatabase::addDatabase or
// cloneDatabase, opens an SQLite handle or attaches a file but those listed
// with their reason (scripts/doors.txt, read by check_doors). The path is
// looked at through OutsideFile's door before SQLite opens it: anything but
// a regular file (a named pipe, whose open waits for a writer for good, a
// device, a socket, a folder) is refused there, with its name and what it
// is.
//
// The step budget is twofold. Every statement has an allowance of its own
// (StatementSteps of the database's size at the open), given anew as SQLite
// starts it (what it fires, a trigger's program, counts with it; the steps
// of a statement read on after a later one started count against the
// later one's), so that no one statement runs without end while a
// connection that lives as long as the program answers any number of
// ordinary ones. A caller whose reads end with the connection may add a
// budget for all of them together.
//
// Open and Close are for the thread the connection lives in; Qt's SQL
// connections are per thread.
class OutsideDatabase
{
public:
    struct Options
    {
        // Opened read-only: neither the file nor a journal beside it is
        // written, and a file that vanished is not made anew.
        bool readOnly = true;
        // How long a statement waits for a lock that another connection
        // holds, milliseconds; negative keeps the driver's default.
        int busyTimeout = -1;
        // SQLite's virtual-machine steps that the statements of the
        // connection may take together before every further one fails
        // "interrupted", and as many more for each byte of the database
        // (DatabaseBytes); zero for none beyond each statement's own.
        qint64 steps = 0;
        qint64 stepsPerByte = 0;
        // The tables the caller reads: each that the file holds must be a
        // plain table (names compared as SQLite does, without regard to
        // case). A table the file lacks is the reader's to tell.
        QStringList tables;
        // The name the messages give the file; empty for its own (a copy
        // is named by the file it was made of).
        QString shownName;
        // When set, receives the schema the walk read, for the reader that
        // sorts it: the walk then reads it also without tables named, and a
        // reader reads it no second time.
        SqliteSchemaGuard::Schema* schema = nullptr;
        // When set, raised from any thread: the running statement fails at
        // its next check of the budget, and every later one at its first
        // (a statement shorter than the steps between two checks ends as
        // it would).
        const std::atomic<bool>* abort = nullptr;
    };

    // The steps of a read of one small table (the project information of a
    // recent or watched file): far above what such a read of a file this
    // program wrote takes, a fraction of a second of a runaway query.
    static constexpr qint64 SmallReadSteps = 20000000;

    // One statement's allowance on a file of fileSize bytes: a fixed
    // allowance and a generous multiple of the size, far above what any
    // statement of this program's readers takes on a file it wrote (a table
    // read whole included), about a second of a runaway query on a small
    // file.
    static constexpr qint64 StatementStepAllowance = 100000000;
    static constexpr qint64 StatementStepsPerByte = 256;
    static qint64 StatementSteps(qint64 fileSize);

    // The bytes of the database of the named connection as SQLite counted
    // them at the open: its pages times its page size (the commits of a log
    // in write-ahead mode included; a file whose length a hole set far past
    // its pages, at no cost of disk, counts its pages alone), the file's
    // length where SQLite could not count them; 0 for a name Open did not
    // make. The budgets of the connection follow this, never the file's
    // length.
    static qint64 DatabaseBytes(const QString& connectionName);

    // Makes the named connection on path and opens it with its guards.
    // Code 0 when open; an error with the message to show otherwise (the
    // file cannot be opened, the door refused what the path names, ReturnNotOpen
    // with the door's sentence, or the walk refused it), and then no
    // connection of that name is left. The name must not be in use.
    static Trevalo::ReturnData Open(const QString& connectionName, const QString& path, const Options& options);

    // Closes and removes a connection that Open made; nothing for a name
    // it did not make. Every query on it must be gone.
    static void Close(const QString& connectionName);

    // Whether a read of the named connection ran out of its budget: the
    // budget of its whole reads, or any one statement its own allowance.
    static bool IsExhausted(const QString& connectionName);

    // ExhaustedText for the file of the named connection when the statement
    // last started on it was refused by the budget (its own allowance, or
    // the whole budget that is spent); empty otherwise. A reader of a
    // connection that stays open asks this after a failed statement.
    static QString RefusalText(const QString& connectionName);

    // The message of a read that ran out of its budget, for the file
    // named.
    static QString ExhaustedText(const QString& fileName);

    // The walk's verdict on a schema read as text: an error naming the
    // first of tables (compared without regard to case) that is no table,
    // a table whose statement holds an expression, or one stored without
    // row ids (its rows found by their primary key alone), which no
    // program's table reader here takes.
    static Trevalo::ReturnData CheckTables(
        const QList<SqliteSchemaGuard::SchemaObject>& objects, const QStringList& tables, const QString& fileName);

    // A connection made by Open for the lifetime of the object, closed and
    // removed at its end.
    class Scope
    {
    public:
        Scope(const QString& connectionName, const QString& path, const Options& options);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        const Trevalo::ReturnData& Result() const { return m_result; }
        bool IsOpen() const { return !m_result.IsError(); }
        QSqlDatabase Database() const;
        bool IsExhausted() const;

    private:
        QString m_connectionName;
        Trevalo::ReturnData m_result;
    };

    OutsideDatabase() = delete;
};
