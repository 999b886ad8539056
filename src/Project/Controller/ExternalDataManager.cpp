#include "Project/Controller/ExternalDataManager.h"

#include "Project/Controller/ProjectDbAccess.h"

ExternalDataManager::ExternalDataManager(ApplicationExtended_Interface* application,
                                         const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                         QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
{
}

ExternalDataManager& ExternalDataManager::operator=(const ExternalDataManager& other)
{
    Q_UNUSED(other)
    return *this;
}

void ExternalDataManager::Clear()
{
}

void ExternalDataManager::SetAdditionalDataDbConnectionName(const QString& name)
{
    m_additionalDataDbConnectionName = name;
}

QString ExternalDataManager::GetAdditionalDataDbConnectionName() const
{
    return m_additionalDataDbConnectionName;
}

void ExternalDataManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

Trevalo::ReturnData ExternalDataManager::Read(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

Trevalo::ReturnData ExternalDataManager::Write(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}
