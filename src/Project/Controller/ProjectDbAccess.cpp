#include "Project/Controller/ProjectDbAccess.h"

#include "Logging/Controller/Logging.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QtGlobal>

namespace
{

struct KnownTables
{
    // Null once the driver is gone: another may then come at its address.
    QPointer<QSqlDriver> driver;
    QSet<QString> names;
};

struct TableNames
{
    int scopes = 0;
    QHash<const QSqlDriver*, KnownTables> byDriver;
};

TableNames& MemoOfTableNames()
{
    static TableNames names;
    return names;
}

} // namespace

namespace ProjectDbAccess
{

Trevalo::ReturnData GetOpenDatabase(const QString& connectionName, QSqlDatabase& database, const char* file, int line)
{
    if (connectionName.isEmpty())
    {
        database = QSqlDatabase();
        qWarning("Trying to serialize in unknown database connection in %s %d", file, line);
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QCoreApplication::translate("ProjectDbAccess", "Trying to serialize in unknown database connection."));
    }
    database = QSqlDatabase::database(connectionName, false);
    if (!database.isOpen())
    {
        return Trevalo::ReturnData(
            Trevalo::ReturnNotOpen, QCoreApplication::translate("ProjectDbAccess", "Failed to open database."));
    }
    return Trevalo::ReturnData();
}

void ReportDbError(const QSqlQuery& query, const char* file, int line)
{
    Logging::ReportDbError(query, file, line);
}

bool ExecShared(const QString& connectionName, QSqlQuery& query, const std::function<bool(QSqlQuery&)>& prepare,
    std::optional<QSqlQuery>* shared, const std::function<void(QSqlQuery&)>& bind, const char* file, int line)
{
    const bool reuse = shared && shared->has_value();
    if (reuse)
    {
        // A copy of a query shares its statement and result.
        query = **shared;
        bind(query);
    }
    else
    {
        QSqlDatabase database;
        if (GetOpenDatabase(connectionName, database, file, line).IsError())
            return false;
        query = QSqlQuery(database);
        if (!prepare(query))
            return false;
    }
    if (!query.exec())
    {
        ReportDbError(query, file, line);
        // One that failed is prepared again by the next read, as a read of
        // its own would be.
        return false;
    }
    if (shared && !reuse)
        shared->emplace(query);
    return true;
}

FirstRow SelectFirstRow(const QString& connectionName, QSqlQuery& query, const std::function<bool(QSqlQuery&)>& prepare,
    const char* file, int line)
{
    return SelectFirstRow(connectionName, query, prepare, nullptr, {}, file, line);
}

FirstRow SelectFirstRow(const QString& connectionName, QSqlQuery& query, const std::function<bool(QSqlQuery&)>& prepare,
    std::optional<QSqlQuery>* shared, const std::function<void(QSqlQuery&)>& bind, const char* file, int line)
{
    if (!ExecShared(connectionName, query, prepare, shared, bind, file, line))
        return FirstRow::Failed;
    return query.next() ? FirstRow::Found : FirstRow::None;
}

bool HasTable(const QSqlDriver* driver, const QString& name)
{
    if (!driver)
        return false;
    TableNames& memo = MemoOfTableNames();
    if (memo.scopes == 0)
        return driver->tables(QSql::Tables).contains(name, Qt::CaseSensitive);
    auto known = memo.byDriver.find(driver);
    if (known == memo.byDriver.end() || known->driver.isNull())
    {
        const QStringList tables = driver->tables(QSql::Tables);
        known = memo.byDriver.insert(
            driver, KnownTables{const_cast<QSqlDriver*>(driver), QSet<QString>(tables.cbegin(), tables.cend())});
    }
    return known->names.contains(name);
}

bool HasTable(const QSqlDatabase& database, const QString& name)
{
    return HasTable(database.driver(), name);
}

TableNamesMemo::TableNamesMemo()
{
    ++MemoOfTableNames().scopes;
}

TableNamesMemo::~TableNamesMemo()
{
    TableNames& memo = MemoOfTableNames();
    if (--memo.scopes == 0)
        memo.byDriver.clear();
}

QString BoundedColumn(const QString& column, int maximum)
{
    // A blob's length comes from its record's header, its content only
    // where it is read: a blob past the bound stands as one of zeros of
    // the length just past it. A text's length is counted in its
    // characters, so its first ones come at no further cost.
    return QStringLiteral(
        "CASE WHEN typeof(%1) = 'blob' AND length(%1) > %2 THEN zeroblob(%3) WHEN typeof(%1) = 'text' "
        "AND length(%1) > %2 THEN substr(%1, 1, %3) ELSE %1 END")
        .arg(column)
        .arg(maximum)
        .arg(maximum + 1);
}

QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace ProjectDbAccess
