/*
 * Opens project connections for the device readers and writers and prepares text for storing. Both
 * open functions share one helper and differ only in the code they return for an empty connection
 * name.
 */
#include "Devices/Data/DeviceDbAccess.h"

#include "Project/Controller/ProjectDbAccess.h"

namespace
{

Trevalo::ReturnData Open(
    const QString& connectionName, QSqlDatabase& database, const char* file, int line, int codeWithoutName)
{
    // Called even for an empty name, because this call logs the warning; only its result is
    // replaced afterwards.
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, file, line);
    if (connectionName.isEmpty())
        return Trevalo::ReturnData(codeWithoutName, QString());
    return result;
}

} // namespace

namespace DeviceDbAccess
{

Trevalo::ReturnData OpenForWriting(const QString& connectionName, QSqlDatabase& database, const char* file, int line)
{
    constexpr int NoConnectionName = -11;
    return Open(connectionName, database, file, line, NoConnectionName);
}

Trevalo::ReturnData OpenForReading(const QString& connectionName, QSqlDatabase& database, const char* file, int line)
{
    constexpr int NoConnectionName = -1;
    return Open(connectionName, database, file, line, NoConnectionName);
}

QVariant TextValue(const QString& text)
{
    // Qt binds a null QString as NULL, so it is exchanged for an empty string that is not null.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

} // namespace DeviceDbAccess
