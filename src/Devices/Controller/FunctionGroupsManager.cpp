/*
 * Holds a project's function groups as an ordered list in which position is identity: index plus
 * one is both the look-up number and the row id used for writing. The groups become QObject
 * children of the manager, and their name and mode signals are passed on as the manager's own. The
 * predefined set, the database and a copy of another manager all fill the list through the pointer
 * overload of AddFunctionGroup, which stays silent. The index overload and RemoveFunctionGroup
 * announce what they change.
 */
#include "Devices/Controller/FunctionGroupsManager.h"

#include "Devices/Data/FunctionGroup.h"
#include "Project/Controller/ProjectDbAccess.h"

#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

FunctionGroupsManager::FunctionGroupsManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
}

FunctionGroupsManager& FunctionGroupsManager::operator=(const FunctionGroupsManager& other)
{
    // Without this check the clearing below would delete the very groups that are to be copied.
    if (this == &other)
        return *this;
    // A copy is made quietly; the copied project announces itself.
    const QSignalBlocker blocker(this);
    m_application = other.m_application;
    ClearFunctionGroups();
    for (const FunctionGroup* group : other.m_functionGroups)
    {
        // Name and mode are what a copy takes over; the source keeps its own objects.
        auto* copy = new FunctionGroup(group->GetName());
        copy->SetMode(group->GetMode());
        AddFunctionGroup(copy);
    }
    return *this;
}

void FunctionGroupsManager::Clear()
{
    ClearFunctionGroups();
    CreatePredefinedFunctionGroups();
}

void FunctionGroupsManager::ClearFunctionGroups()
{
    // Sent while the list is still full, so receivers can look at the groups that are about to go.
    emit FunctionGroupsAboutToBeCleared();
    while (!m_functionGroups.isEmpty())
    {
        // The pointer leaves the list before the delete, so the list never holds a deleted group.
        FunctionGroup* group = m_functionGroups.takeLast();
        DisconnectSignals(group);
        delete group;
    }
}

void FunctionGroupsManager::ConnectSignals(FunctionGroup* group)
{
    connect(group, &FunctionGroup::NameChanged, this, &FunctionGroupsManager::OnFunctionGroupNameChanged,
        Qt::UniqueConnection);
    connect(group, &FunctionGroup::ModeChanged, this, &FunctionGroupsManager::OnFunctionGroupModeChanged,
        Qt::UniqueConnection);
}

void FunctionGroupsManager::DisconnectSignals(FunctionGroup* group)
{
    // Null for signal and slot cuts every connection from the group to this manager; its other
    // receivers stay connected.
    disconnect(group, nullptr, this, nullptr);
}

void FunctionGroupsManager::OnFunctionGroupNameChanged(const QString& newName)
{
    Q_UNUSED(newName)
    emit FunctionGroupNameChanged();
}

void FunctionGroupsManager::OnFunctionGroupModeChanged(FunctionGroup* functionGroup)
{
    emit FunctionGroupModeChanged(functionGroup);
}

FunctionGroup* FunctionGroupsManager::AddFunctionGroup(int index)
{
    auto* group = new FunctionGroup();
    group->SetMode(FunctionGroup::FunctionGroupModeMainSystem);
    group->setParent(this);
    // With three groups, -1 and 7 both give position 3; index 3 is accepted as it stands and
    // appends too.
    const int position = index < 0 || index > m_functionGroups.size() ? m_functionGroups.size() : index;
    m_functionGroups.insert(position, group);
    emit FunctionGroupAdded(group, position);
    ConnectSignals(group);
    return group;
}

QList<FunctionGroup*> FunctionGroupsManager::GetFunctionGroups() const
{
    return m_functionGroups;
}

void FunctionGroupsManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

void FunctionGroupsManager::CreatePredefinedFunctionGroups()
{
    // The order fixes the numbers: starting from an empty list, sub array becomes 1, main system 2
    // and ceiling 9.
    for (auto mode : {FunctionGroup::FunctionGroupModeSubArray, FunctionGroup::FunctionGroupModeMainSystem,
             FunctionGroup::FunctionGroupModeFrontfill, FunctionGroup::FunctionGroupModeSurround,
             FunctionGroup::FunctionGroupModeSubsGroup, FunctionGroup::FunctionGroupModeOutfill,
             FunctionGroup::FunctionGroupModeDelayLine, FunctionGroup::FunctionGroupModeMonoOut,
             FunctionGroup::FunctionGroupModeCeiling})
    {
        auto* group = new FunctionGroup(FunctionGroup::GetDefaultName(mode));
        group->SetMode(mode);
        AddFunctionGroup(group);
    }
}

Trevalo::ReturnData FunctionGroupsManager::ReadFunctionGroups(const QString& connectionName)
{
    // False keeps Qt from opening the connection here; a closed one counts as nothing to read.
    QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    if (!database.isOpen() || !ProjectDbAccess::HasTable(database, QStringLiteral("FunctionGroups")))
        return {};
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT FunctionGroupId FROM FunctionGroups ORDER BY FunctionGroupId")))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read function groups."));
    }
    QList<int> ids;
    while (query.next())
        ids.append(query.value(0).toInt());
    if (ids.isEmpty())
        return {};
    ClearFunctionGroups();
    Trevalo::ReturnData result;
    for (int id : ids)
    {
        auto* group = new FunctionGroup();
        // Read before the group is connected, so the values it loads are not passed on as changes.
        // A group whose read fails is still added, which gives it an owner, and is the last one.
        result = group->Read(connectionName, id);
        AddFunctionGroup(group);
        if (result.IsError())
            break;
    }
    return result;
}

Trevalo::ReturnData FunctionGroupsManager::WriteFunctionGroups(const QString& connectionName)
{
    // Written whether or not the spatial-audio option is on: the source
    // groups' memberships refer to these rows.
    Trevalo::ReturnData result;
    // Rows are numbered afresh: groups read from ids 2 and 5 are written back as 1 and 2.
    for (int i = 0; i < m_functionGroups.size() && !result.IsError(); ++i)
        result = m_functionGroups.at(i)->Write(connectionName, i + 1);
    return result;
}

void FunctionGroupsManager::AddFunctionGroup(FunctionGroup* group)
{
    if (!group || m_functionGroups.contains(group))
        return;
    group->setParent(this);
    m_functionGroups.append(group);
    ConnectSignals(group);
}

void FunctionGroupsManager::RemoveFunctionGroup(FunctionGroup* group)
{
    if (!m_functionGroups.removeOne(group))
        return;
    DisconnectSignals(group);
    // The group is off the list but still alive here, as deleteLater waits for the event loop.
    emit FunctionGroupRemoved(group);
    group->deleteLater();
}

int FunctionGroupsManager::GetFunctionGroupNumber(FunctionGroup* group) const
{
    return m_functionGroups.indexOf(group) + 1;
}

FunctionGroup* FunctionGroupsManager::GetFunctionGroup(int number) const
{
    if (number < 1 || number > m_functionGroups.size())
        return nullptr;
    return m_functionGroups.at(number - 1);
}
