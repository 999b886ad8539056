#include "Devices/Controller/FunctionGroupsManager.h"

#include "Devices/Data/FunctionGroup.h"
#include "Project/Controller/ProjectDbAccess.h"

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
    Clear();
    for (FunctionGroup* group : other.m_functionGroups)
    {
        auto* copy = new FunctionGroup(group->GetName());
        copy->SetMode(group->GetMode());
        AddFunctionGroup(copy);
    }
    return *this;
}

void FunctionGroupsManager::Clear()
{
    qDeleteAll(m_functionGroups);
    m_functionGroups.clear();
}

void FunctionGroupsManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

void FunctionGroupsManager::CreatePredefinedFunctionGroups()
{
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
    QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    if (!database.isOpen() || !database.tables().contains(QStringLiteral("FunctionGroups")))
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
    Clear();
    Trevalo::ReturnData result;
    for (int id : ids)
    {
        auto* group = new FunctionGroup();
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
    connect(group, &FunctionGroup::ModeChanged, this, &FunctionGroupsManager::FunctionGroupModeChanged);
}

void FunctionGroupsManager::RemoveFunctionGroup(FunctionGroup* group)
{
    if (!m_functionGroups.removeOne(group))
        return;
    disconnect(group, nullptr, this, nullptr);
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
