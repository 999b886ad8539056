#include "Project/Controller/OutsideDatabase.h"

#include "Project/Controller/SqliteSchemaGuard.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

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
    // Atomic: the progress handler runs on the connection's thread, a
    // question about it may come from another.
    std::atomic<qint64> remaining{0};
    bool limited = false;
    const std::atomic<bool>* abort = nullptr;
};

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

int CheckBudget(void* data)
{
    auto* budget = static_cast<Budget*>(data);
    if (budget->abort && budget->abort->load())
        return 1;
    if (!budget->limited)
        return 0;
    if (budget->remaining.fetch_sub(StepsPerCheck) - StepsPerCheck > 0)
        return 0;
    qWarning("A statement was interrupted: the reads of the file ran out of their step budget.");
    return 1;
}

void RemoveConnection(const QString& connectionName)
{
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        if (database.isOpen())
        {
            if (sqlite3* handle = SqliteSchemaGuard::NativeHandle(database))
                sqlite3_progress_handler(handle, 0, nullptr, nullptr);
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
// same way; the reader tells that.
Trevalo::ReturnData WalkTables(const QSqlDatabase& database, const QStringList& tables, const QString& fileName)
{
    if (tables.isEmpty())
        return {};
    QList<SqliteSchemaGuard::SchemaObject> objects;
    if (!SqliteSchemaGuard::ReadSchema(database, objects, nullptr))
        return {};
    return OutsideDatabase::CheckTables(objects, tables, fileName);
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
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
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
        if (!guarded)
        {
            database = QSqlDatabase();
            RemoveConnection(connectionName);
            return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
        }
        if (options.steps > 0 || options.abort)
        {
            auto budget = std::make_shared<Budget>();
            budget->handle = handle;
            budget->remaining = options.steps;
            budget->limited = options.steps > 0;
            budget->abort = options.abort;
            sqlite3_progress_handler(handle, StepsPerCheck, &CheckBudget, budget.get());
            const std::lock_guard<std::mutex> lock(BudgetsMutex());
            Budgets().insert(connectionName, budget);
        }
        const Trevalo::ReturnData walked = WalkTables(database, options.tables, fileName);
        if (!walked.IsError())
            return {};
        database = QSqlDatabase();
        RemoveConnection(connectionName);
        return walked;
    }
}

void OutsideDatabase::Close(const QString& connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        RemoveConnection(connectionName);
}

bool OutsideDatabase::IsExhausted(const QString& connectionName)
{
    const std::lock_guard<std::mutex> lock(BudgetsMutex());
    const std::shared_ptr<Budget> budget = Budgets().value(connectionName);
    return budget && budget->limited && budget->remaining.load() <= 0;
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
