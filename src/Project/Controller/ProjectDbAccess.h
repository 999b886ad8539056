#pragma once

#include "Common/Controller/Common.h"

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

// Helpers shared by every reader and writer of the project file.
namespace ProjectDbAccess
{

// Takes the database of the named Qt SQL connection without opening it.
// An empty name is logged ("Trying to serialize in unknown database
// connection in <file> <line>") and gives code -1; a database that is not
// open gives -12 "Failed to open database.". database is set either way.
Trevalo::ReturnData GetOpenDatabase(const QString& connectionName, QSqlDatabase& database, const char* file, int line);

// Logs a failed statement on the project database at critical level.
void ReportDbError(const QSqlQuery& query, const char* file, int line);

// name as an SQL identifier in double quotes (inner quotes doubled), for
// table names that cannot be bound as values.
QString QuoteIdentifier(const QString& name);

} // namespace ProjectDbAccess
