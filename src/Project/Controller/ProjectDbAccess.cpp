#include "Project/Controller/ProjectDbAccess.h"

#include "Logging/Controller/Logging.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QtGlobal>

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

FirstRow SelectFirstRow(const QString& connectionName, QSqlQuery& query, const std::function<bool(QSqlQuery&)>& prepare,
    const char* file, int line)
{
    QSqlDatabase database;
    if (GetOpenDatabase(connectionName, database, file, line).IsError())
        return FirstRow::Failed;
    query = QSqlQuery(database);
    if (!prepare(query))
        return FirstRow::Failed;
    if (!query.exec())
    {
        ReportDbError(query, file, line);
        return FirstRow::Failed;
    }
    return query.next() ? FirstRow::Found : FirstRow::None;
}

FirstRow SelectFirstRow(const QString& connectionName, QSqlQuery& query, const std::function<bool(QSqlQuery&)>& prepare,
    std::optional<QSqlQuery>* shared, const std::function<void(QSqlQuery&)>& bind, const char* file, int line)
{
    if (!shared || !shared->has_value())
    {
        const FirstRow row = SelectFirstRow(connectionName, query, prepare, file, line);
        // One that failed is prepared again by the next read, as a read of
        // its own would be.
        if (shared && row != FirstRow::Failed)
            shared->emplace(query);
        return row;
    }
    // A copy of a query shares its statement and result.
    query = **shared;
    bind(query);
    if (!query.exec())
    {
        ReportDbError(query, file, line);
        return FirstRow::Failed;
    }
    return query.next() ? FirstRow::Found : FirstRow::None;
}

QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace ProjectDbAccess
