/*
 * Holds the name and mode of a function group, announces edits by signal and moves both values to
 * and from the project database. The setters signal when a value really changes, while Read fills
 * the members directly and emits nothing, so views have to be refreshed separately after loading.
 * The database methods obtain an open connection by name, then prepare, bind and run one
 * statement; a statement that fails is reported through ProjectDbAccess and also returned as a
 * failure. The caller supplies the group's number, which has to be the same across Write,
 * WritePatch and Read for the rows to belong together.
 */
#include "Devices/Data/FunctionGroup.h"

#include "Project/Controller/ProjectDbAccess.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

// The name is taken as given; shortening happens in SetName.
FunctionGroup::FunctionGroup(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

QString FunctionGroup::GetName() const
{
    return m_name;
}

FunctionGroup::FunctionGroupMode FunctionGroup::GetMode() const
{
    return m_mode;
}

// The member is set before the signal, so a slot that calls GetMode sees the new value. The early
// return also stops a loop in which a slot sets the same mode again.
void FunctionGroup::SetMode(FunctionGroupMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit ModeChanged(this);
}

void FunctionGroup::SetName(const QString& name)
{
    constexpr int ShortenFrom = MaximumNameLength + 1;
    // A name longer than MaximumNameLength keeps its first 11 and last 3 characters around a
    // hyphen, 15 in all: if it is over the limit, abcdefghijklmnopqrst becomes abcdefghijk-rst.
    // Keeping the end lets long names that differ in a short trailing number stay distinct.
    constexpr int Head = 11;
    constexpr int Tail = 3;
    const QString shortened = name.size() >= ShortenFrom ? name.left(Head) + QLatin1Char('-') + name.right(Tail) : name;
    // Compared after shortening, so setting the same long name twice signals once.
    if (shortened == m_name)
        return;
    m_name = shortened;
    emit NameChanged(m_name);
}

QString FunctionGroup::GetDefaultName(FunctionGroupMode mode)
{
    // Without a default branch, compilers that check switches over enums can report an enumerator
    // missing here. A value that matches no case leaves the switch and gets the empty string
    // below.
    switch (mode)
    {
    case FunctionGroupModeNone:
        return QStringLiteral("--");
    case FunctionGroupModeMainSystem:
        return QStringLiteral("Main");
    case FunctionGroupModeFrontfill:
        return QStringLiteral("Frontfills");
    case FunctionGroupModeSurround:
        return QStringLiteral("360");
    case FunctionGroupModeOutfill:
        return QStringLiteral("Mono outfills");
    case FunctionGroupModeDelayLine:
        return QStringLiteral("Delays");
    case FunctionGroupModeSubArray:
        return QStringLiteral("Mono SUBs");
    case FunctionGroupModeSubsGroup:
        return QStringLiteral("SUBs");
    case FunctionGroupModeCeiling:
        return QStringLiteral("Ceiling");
    case FunctionGroupModeMonoOut:
        return QStringLiteral("AUX");
    }
    return QString();
}

QString FunctionGroup::GetModeDescription(FunctionGroupMode mode)
{
    switch (mode)
    {
    case FunctionGroupModeMainSystem:
        return tr("Main system");
    case FunctionGroupModeFrontfill:
        return tr("Frontfill");
    case FunctionGroupModeSurround:
        return tr("Surround");
    case FunctionGroupModeOutfill:
        return tr("Outfill");
    case FunctionGroupModeDelayLine:
        return tr("Delay line");
    case FunctionGroupModeSubArray:
        return tr("SUB array");
    case FunctionGroupModeSubsGroup:
        return tr("SUBs group");
    case FunctionGroupModeCeiling:
        return tr("Ceiling");
    case FunctionGroupModeMonoOut:
        return tr("Mono out");
    default:
        // Covers FunctionGroupModeNone and also a number that matches no enumerator.
        return QStringLiteral("--");
    }
}

Trevalo::ReturnData FunctionGroup::Read(const QString& connectionName, int number)
{
    // Group numbers start at 1; a smaller one is refused before the database is touched.
    if (number < 1)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Invalid function group."));
    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Name, Mode FROM 'FunctionGroups' WHERE FunctionGroupId = :id"));
    query.bindValue(QStringLiteral(":id"), number);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read function groups."));
    }
    // A missing row is not an error: the result is the same as after a full read, and name and
    // mode keep their former values. next() also has to run before value(), as the query starts
    // ahead of the first row.
    if (!query.next())
        return {};
    m_name = query.value(0).toString();
    bool ok = false;
    // toInt gives 0 both for a stored 0 and for text that is not a number; ok tells them apart.
    const int mode = query.value(1).toInt(&ok);
    if (!ok)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Error while reading function groups."));
    // The database holds the enumerator's number, so renumbering the enum would change the meaning
    // of stored projects.
    m_mode = static_cast<FunctionGroupMode>(mode);
    return {};
}

Trevalo::ReturnData FunctionGroup::Write(const QString& connectionName, int number) const
{
    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;
    if (number < 1)
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, tr("Failed to open database."));
    QSqlQuery query(database);
    // A plain INSERT adds a row; it does not update one already stored under this number.
    query.prepare(QStringLiteral("INSERT INTO 'FunctionGroups' (FunctionGroupId,Name,Mode) VALUES(:pgId,:name,:mode)"));
    query.bindValue(QStringLiteral(":pgId"), number);
    query.bindValue(QStringLiteral(":name"), m_name);
    query.bindValue(QStringLiteral(":mode"), static_cast<int>(m_mode));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing function groups"));
    }
    return {};
}

// Stores one link between the group and a cabinet, so a group of four cabinets takes four calls
// with the same number. Name and mode are not written here; they go out through Write. The outcome
// is a bare code without a message, unlike in Write.
int FunctionGroup::WritePatch(const QString& connectionName, int number, quint64 cabinetId) const
{
    QSqlDatabase database;
    const Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result.code;
    if (number < 1)
        return Trevalo::ReturnNotOpen;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO 'FunctionGroupsPatch' (FunctionGroupId,CabinetId) VALUES(:pgId,:cabId)"));
    query.bindValue(QStringLiteral(":pgId"), number);
    query.bindValue(QStringLiteral(":cabId"), QVariant::fromValue<quint64>(cabinetId));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    return Trevalo::ReturnSuccess;
}
