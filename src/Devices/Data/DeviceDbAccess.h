#pragma once

#include "Common/Controller/Common.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The connection checks of the device rows' readers and writers.
namespace DeviceDbAccess
{

// -11 with an empty message for an empty name (a warning naming file and
// line is logged), -12 "Failed to open database." when it is not open.
Trevalo::ReturnData OpenForWriting(const QString& connectionName, QSqlDatabase& database, const char* file, int line);
// The same with -1 for an empty name.
Trevalo::ReturnData OpenForReading(const QString& connectionName, QSqlDatabase& database, const char* file, int line);

// A text column's value: an empty text is stored as '' rather than NULL,
// which readers of the shared tables take for a missing value.
QVariant TextValue(const QString& text);

} // namespace DeviceDbAccess
