#pragma once

#include "Common/Controller/Common.h"

#include <QSqlDatabase>
#include <QString>

// The connection checks of the device rows' readers and writers.
namespace DeviceDbAccess
{

// -11 with an empty message for an empty name (a warning naming file and
// line is logged), -12 "Failed to open database." when it is not open.
Trevalo::ReturnData OpenForWriting(const QString& connectionName, QSqlDatabase& database, const char* file, int line);
// The same with -1 for an empty name.
Trevalo::ReturnData OpenForReading(const QString& connectionName, QSqlDatabase& database, const char* file, int line);

} // namespace DeviceDbAccess
