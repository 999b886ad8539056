#include "Project/Controller/OutsideDatabase.h"

#include "Project/Controller/SqliteSchemaGuard.h"
#include "Utility/Controller/OutsideFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace
{

QString Tr(const char* text)
{
    return QCoreApplication::translate("OutsideDatabase", text);
}

// Virtual-machine steps between two checks of a budget.
constexpr int StepsPerCheck = 1000;

struct Budget
{
    sqlite3* handle = nullptr;
    QString fileName;
    // Atomic: the progress handler runs on the connection's thread, a
    // question about it may come from another.
    std::atomic<qint64> remaining{0};
    bool limited = false;
    // Each statement's own allowance, given anew as it starts.
    qint64 statementSteps = 0;
    std::atomic<qint64> statementRemaining{0};
    // The statement last started ran out of its allowance; and whether any
    // statement of the connection ever did.
    std::atomic<bool> statementRefused{false};
    std::atomic<bool> anyRefused{false};
    const std::atomic<bool>* abort = nullptr;
    // The database's bytes as SQLite counted them at the open.
    qint64 databaseBytes = 0;
};

// The budget of the connection's whole reads is spent.
bool WholeBudgetSpent(const Budget& budget)
{
    return budget.limited && budget.remaining.load() <= 0;
}

// The budgets of the connections Open made, by connection name (Qt's
// connection names are one namespace for every thread).
std::mutex& BudgetsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QHash<QString, std::shared_ptr<Budget>>& Budgets()
{
    static QHash<QString, std::shared_ptr<Budget>> budgets;
    return budgets;
}

std::shared_ptr<Budget> BudgetOf(const QString& connectionName)
{
    const std::lock_guard<std::mutex> lock(BudgetsMutex());
    return Budgets().value(connectionName);
}

int CheckBudget(void* data)
{
    auto* budget = static_cast<Budget*>(data);
    if (budget->abort && budget->abort->load())
        return 1;
    if (budget->statementRemaining.fetch_sub(StepsPerCheck) - StepsPerCheck <= 0)
    {
        budget->statementRefused = true;
        budget->anyRefused = true;
        qWarning("A statement was interrupted: it ran out of the step budget of one statement on the file.");
        return 1;
    }
    if (!budget->limited)
        return 0;
    if (budget->remaining.fetch_sub(StepsPerCheck) - StepsPerCheck > 0)
        return 0;
    qWarning("A statement was interrupted: the reads of the file ran out of their step budget.");
    return 1;
}

// SQLite reports a statement's start with its own text, and the start of
// each trigger program it runs (and of a statement run inside another's
// function) with a comment: only a statement's own start gives it a new
// allowance, so that what it fires counts with it.
int StartStatement(unsigned type, void* data, void* statement, void* text)
{
    if (type != SQLITE_TRACE_STMT || !statement || !text)
        return 0;
    const char* own = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (!own || std::strcmp(own, static_cast<const char*>(text)) != 0)
        return 0;
    auto* budget = static_cast<Budget*>(data);
    budget->statementRemaining = budget->statementSteps;
    budget->statementRefused = false;
    return 0;
}

// One number that a pragma of the connection answers; -1 where it fails.
qint64 PragmaNumber(sqlite3* handle, const char* pragma)
{
    sqlite3_stmt* statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(handle, pragma, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// The pages SQLite counts times its page size (its count of a file whose
// header is valid is the header's, whatever the file's length); the
// file's length where they cannot be counted now (a lock another program
// holds, no database), as before any count.
qint64 CountedBytes(sqlite3* handle, const QString& path)
{
    const qint64 pages = PragmaNumber(handle, "PRAGMA main.page_count");
    const qint64 pageSize = PragmaNumber(handle, "PRAGMA main.page_size");
    if (pages >= 0 && pageSize > 0)
        return pages * pageSize;
    return qMax<qint64>(0, QFileInfo(path).size());
}

void RemoveConnection(const QString& connectionName)
{
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        if (database.isOpen())
        {
            if (sqlite3* handle = SqliteSchemaGuard::NativeHandle(database))
            {
                sqlite3_progress_handler(handle, 0, nullptr, nullptr);
                sqlite3_trace_v2(handle, 0, nullptr, nullptr);
            }
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    const std::lock_guard<std::mutex> lock(BudgetsMutex());
    Budgets().remove(connectionName);
}

// The walk over the schema, read as text: nothing of the file is compiled
// or evaluated to read it. A schema that cannot be read (a lock another
// connection holds, damage) fails the reader's own first statement the
// same way; the reader tells that. What was read goes to the caller's
// schema where it asks.
Trevalo::ReturnData WalkTables(
    const QSqlDatabase& database, const OutsideDatabase::Options& options, const QString& fileName)
{
    if (options.tables.isEmpty() && !options.schema)
        return {};
    const SqliteSchemaGuard::Schema schema = SqliteSchemaGuard::ReadSchema(database);
    if (options.schema)
        *options.schema = schema;
    if (!schema.read)
        return {};
    return OutsideDatabase::CheckTables(schema.objects, options.tables, fileName);
}

// Opens the connection on path as the options ask and guards it: defensive,
// its schema not trusted. Null when it did not open or is not guarded.
sqlite3* OpenGuarded(QSqlDatabase& database, const QString& path, const OutsideDatabase::Options& options)
{
    database.setDatabaseName(path);
    QStringList connectOptions;
    if (options.readOnly)
        connectOptions.append(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (options.busyTimeout >= 0)
        connectOptions.append(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeout));
    database.setConnectOptions(connectOptions.join(QLatin1Char(';')));
    sqlite3* handle = database.open() ? SqliteSchemaGuard::NativeHandle(database) : nullptr;
    int defensive = 0;
    int trusted = 1;
    const bool guarded = handle && sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) == SQLITE_OK
        && defensive == 1 && sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trusted) == SQLITE_OK
        && trusted == 0;
    return guarded ? handle : nullptr;
}

// Every connection gets the allowance of one statement; the budget of its
// whole reads and the abort where the caller asks.
void AttachBudget(const QString& connectionName, sqlite3* handle, const QString& path, const QString& shownName,
    const OutsideDatabase::Options& options)
{
    auto budget = std::make_shared<Budget>();
    budget->handle = handle;
    budget->fileName = shownName;
    budget->databaseBytes = CountedBytes(handle, path);
    budget->remaining = options.steps + options.stepsPerByte * budget->databaseBytes;
    budget->limited = options.steps > 0 || options.stepsPerByte > 0;
    budget->statementSteps = OutsideDatabase::StatementSteps(budget->databaseBytes);
    budget->statementRemaining = budget->statementSteps;
    budget->abort = options.abort;
    sqlite3_progress_handler(handle, StepsPerCheck, &CheckBudget, budget.get());
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &StartStatement, budget.get());
    const std::lock_guard<std::mutex> lock(BudgetsMutex());
    Budgets().insert(connectionName, budget);
}

} // namespace

Trevalo::ReturnData OutsideDatabase::CheckTables(
    const QList<SqliteSchemaGuard::SchemaObject>& objects, const QStringList& tables, const QString& fileName)
{
    for (const SqliteSchemaGuard::SchemaObject& object : objects)
    {
        if (!tables.contains(object.name, Qt::CaseInsensitive))
            continue;
        if (object.type != QLatin1String("table"))
            return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
                Tr("The file '%1' is not a project file: '%2' is a %3, not a table.")
                    .arg(fileName, object.name, object.type));
        if (object.holdsExpression)
            return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
                Tr("The file '%1' is not a project file: its table '%2' holds a check, a generated column or a "
                   "module, which this program never writes.")
                    .arg(fileName, object.name));
        if (object.withoutRowid)
            return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
                Tr("The file '%1' is not a project file: its table '%2' is stored without row ids (WITHOUT ROWID), "
                   "which this program never writes.")
                    .arg(fileName, object.name));
    }
    return {};
}

Trevalo::ReturnData OutsideDatabase::Open(const QString& connectionName, const QString& path, const Options& options)
{
    const QString fileName = QFileInfo(path).fileName();
    if (connectionName.isEmpty() || QSqlDatabase::contains(connectionName))
    {
        qCritical("No connection made on %s: the name '%s' is empty or in use.", qUtf8Printable(path),
            qUtf8Printable(connectionName));
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    }
    // SQLite's open of a named pipe waits for a writer for good: what the
    // path names is asked first, without waiting. A path with nothing at it
    // is SQLite's to tell (or to make, for a connection that writes).
    const OutsideFile::Result looked = OutsideFile::Check(path);
    if (looked.kind != OutsideFile::Kind::Regular && looked.kind != OutsideFile::Kind::Missing)
    {
        qWarning("No connection made on %s: %s", qUtf8Printable(path), qUtf8Printable(looked.error));
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, looked.error);
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    sqlite3* handle = OpenGuarded(database, path, options);
    if (!handle)
    {
        database = QSqlDatabase();
        RemoveConnection(connectionName);
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    }
    AttachBudget(connectionName, handle, path, options.shownName.isEmpty() ? fileName : options.shownName, options);
    const Trevalo::ReturnData walked = WalkTables(database, options, fileName);
    if (!walked.IsError())
        return {};
    database = QSqlDatabase();
    RemoveConnection(connectionName);
    return walked;
}

void OutsideDatabase::Close(const QString& connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        RemoveConnection(connectionName);
}

qint64 OutsideDatabase::StatementSteps(qint64 fileSize)
{
    return StatementStepAllowance + StatementStepsPerByte * qMax<qint64>(0, fileSize);
}

qint64 OutsideDatabase::DatabaseBytes(const QString& connectionName)
{
    const std::shared_ptr<Budget> budget = BudgetOf(connectionName);
    return budget ? budget->databaseBytes : 0;
}

bool OutsideDatabase::IsExhausted(const QString& connectionName)
{
    const std::shared_ptr<Budget> budget = BudgetOf(connectionName);
    return budget && (WholeBudgetSpent(*budget) || budget->anyRefused.load());
}

QString OutsideDatabase::RefusalText(const QString& connectionName)
{
    const std::shared_ptr<Budget> budget = BudgetOf(connectionName);
    if (!budget || !(WholeBudgetSpent(*budget) || budget->statementRefused.load()))
        return QString();
    return ExhaustedText(budget->fileName);
}

QString OutsideDatabase::ExhaustedText(const QString& fileName)
{
    return Tr("The file '%1' was not read to its end: reading it took far longer than any project file this "
              "program writes.")
        .arg(fileName);
}

OutsideDatabase::Scope::Scope(const QString& connectionName, const QString& path, const Options& options)
    : m_connectionName(connectionName), m_result(Open(connectionName, path, options))
{
}

OutsideDatabase::Scope::~Scope()
{
    if (IsOpen())
        Close(m_connectionName);
}

QSqlDatabase OutsideDatabase::Scope::Database() const
{
    return IsOpen() ? QSqlDatabase::database(m_connectionName, false) : QSqlDatabase();
}

bool OutsideDatabase::Scope::IsExhausted() const
{
    return IsOpen() && OutsideDatabase::IsExhausted(m_connectionName);
}
