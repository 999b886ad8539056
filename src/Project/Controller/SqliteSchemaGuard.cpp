#include "Project/Controller/SqliteSchemaGuard.h"

#include "Project/Controller/ProjectDbAccess.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace
{

sqlite3* Handle(const QSqlDatabase& database)
{
    if (!database.isOpen() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

struct Expectation
{
    int createAction = 0;
    QByteArray table;
    QByteArray object;
    bool allowFunctions = false;
    int creations = 0;
    bool refused = false;
};

bool IsSchemaTable(const char* name)
{
    return name && (qstricmp(name, "sqlite_master") == 0 || qstricmp(name, "sqlite_schema") == 0);
}

bool IsMain(const char* database)
{
    return database && std::strcmp(database, "main") == 0;
}

// Called by SQLite for every action while it compiles the statement.
int Authorize(void* data, int action, const char* first, const char* second, const char* database, const char*)
{
    auto* expectation = static_cast<Expectation*>(data);
    bool allowed = false;
    switch (action)
    {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    {
        // The table is the first argument of a table, the second of an
        // index or trigger.
        const char* table = action == SQLITE_CREATE_TABLE ? first : second;
        allowed = action == expectation->createAction && IsMain(database) && table && first
            && expectation->table == QByteArray(table) && expectation->object == QByteArray(first)
            && expectation->creations == 0;
        if (allowed)
        {
            ++expectation->creations;
        }
        else if (action == SQLITE_CREATE_INDEX && expectation->createAction == SQLITE_CREATE_TABLE && IsMain(database)
            && table && expectation->table == QByteArray(table) && first
            && QByteArray(first).startsWith("sqlite_autoindex_"))
        {
            // The index SQLite makes itself for a UNIQUE or PRIMARY KEY
            // constraint of the new table.
            allowed = true;
        }
        else if (action == SQLITE_CREATE_TABLE && expectation->createAction == SQLITE_CREATE_TABLE && IsMain(database)
            && first && qstrcmp(first, "sqlite_sequence") == 0)
        {
            // SQLite's own table of AUTOINCREMENT counters, made with the
            // first such table.
            allowed = true;
        }
        break;
    }
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_READ:
        // The bookkeeping of the new object in the schema table, and the
        // rows of the table itself that a new index is built from.
        allowed = IsMain(database)
            && (IsSchemaTable(first)
                || (action == SQLITE_READ && expectation->table == QByteArray(first ? first : "")));
        break;
    case SQLITE_REINDEX:
        // A new index is filled at once.
        allowed = expectation->createAction == SQLITE_CREATE_INDEX && first && expectation->object == QByteArray(first);
        break;
    case SQLITE_FUNCTION:
        // Column defaults and checks of a table and the expressions of an
        // index are compiled with the statement; only an index evaluates
        // them at once, and SQLite accepts deterministic functions there.
        allowed = expectation->allowFunctions;
        break;
    default:
        allowed = false;
        break;
    }
    if (!allowed)
    {
        expectation->refused = true;
        qDebug("Schema statement refused at action %d (%s, %s, %s).", action, first ? first : "-",
            second ? second : "-", database ? database : "-");
    }
    return allowed ? SQLITE_OK : SQLITE_DENY;
}

QString KindText(SqliteSchemaGuard::ObjectKind kind)
{
    switch (kind)
    {
    case SqliteSchemaGuard::ObjectKind::Table:
        return QStringLiteral("table");
    case SqliteSchemaGuard::ObjectKind::Index:
        return QStringLiteral("index");
    case SqliteSchemaGuard::ObjectKind::Trigger:
        return QStringLiteral("trigger");
    }
    return QString();
}

} // namespace

bool SqliteSchemaGuard::EnableDefensiveMode(const QSqlDatabase& database)
{
    sqlite3* handle = Handle(database);
    if (!handle)
        return false;
    int enabled = 0;
    return sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, &enabled) == SQLITE_OK && enabled == 1;
}

bool SqliteSchemaGuard::IsInTransaction(const QSqlDatabase& database)
{
    sqlite3* handle = Handle(database);
    return handle && sqlite3_get_autocommit(handle) == 0;
}

Trevalo::ReturnData SqliteSchemaGuard::ExecuteForeignStatement(
    QSqlDatabase& database, const QString& statement, ObjectKind kind, const QString& table, const QString& objectName)
{
    sqlite3* handle = Handle(database);
    if (!handle || !EnableDefensiveMode(database))
    {
        qCritical("Foreign schema statement not run: no open SQLite connection with defensive mode.");
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
            QCoreApplication::translate("SqliteSchemaGuard", "Failed to open database."));
    }

    Expectation expectation;
    expectation.table = table.toUtf8();
    expectation.object = objectName.toUtf8();
    switch (kind)
    {
    case ObjectKind::Table:
        expectation.createAction = SQLITE_CREATE_TABLE;
        expectation.allowFunctions = true;
        break;
    case ObjectKind::Index:
        expectation.createAction = SQLITE_CREATE_INDEX;
        expectation.allowFunctions = true;
        break;
    case ObjectKind::Trigger:
        expectation.createAction = SQLITE_CREATE_TRIGGER;
        break;
    }

    // A stored schema statement is one statement; any text behind it is
    // refused before anything runs.
    {
        const QByteArray text = statement.toUtf8();
        sqlite3_stmt* prepared = nullptr;
        const char* tail = nullptr;
        sqlite3_set_authorizer(handle, &Authorize, &expectation);
        sqlite3_prepare_v2(handle, text.constData(), text.size(), &prepared, &tail);
        sqlite3_set_authorizer(handle, nullptr, nullptr);
        sqlite3_finalize(prepared);
        if (tail && !QByteArray(tail).trimmed().isEmpty())
            expectation.refused = true;
        expectation.creations = 0;
    }

    bool executed = false;
    if (!expectation.refused)
    {
        QSqlQuery query(database);
        sqlite3_set_authorizer(handle, &Authorize, &expectation);
        // Qt's driver refuses a text with more than one statement.
        executed = query.exec(statement);
        sqlite3_set_authorizer(handle, nullptr, nullptr);
        if (!executed && !expectation.refused)
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
    }

    if (expectation.refused || (executed && expectation.creations != 1) || (!executed && expectation.creations == 0))
    {
        const QString message = QCoreApplication::translate("SqliteSchemaGuard",
            "The %1 '%2' of table '%3' was not carried over: its stored statement is not a "
            "plain creation of it.")
                                    .arg(KindText(kind), objectName, table);
        qWarning("%s", qUtf8Printable(message));
        return Trevalo::ReturnData(Trevalo::ReturnWarning, message);
    }
    if (!executed)
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
            QCoreApplication::translate("SqliteSchemaGuard", "Failed to create %1 '%2'.")
                .arg(KindText(kind), objectName));
    return {};
}
