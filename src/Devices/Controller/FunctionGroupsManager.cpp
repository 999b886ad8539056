#include "Devices/Controller/FunctionGroupsManager.h"

#include "Devices/Data/FunctionGroup.h"
#include "Project/Controller/ProjectDbAccess.h"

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

Trevalo::ReturnData FunctionGroupsManager::ReadFunctionGroups(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

Trevalo::ReturnData FunctionGroupsManager::WriteFunctionGroups(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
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
