#include "Venue/Controller/VenueManager.h"

#include "Project/Controller/ProjectDbAccess.h"
#include "Venue/Data/ListeningPlane.h"

VenueManager::VenueManager(ApplicationExtended_Interface* application,
                           const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                           QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
{
}

VenueManager& VenueManager::operator=(const VenueManager& other)
{
    Q_UNUSED(other)
    return *this;
}

void VenueManager::Clear()
{
}

void VenueManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

Trevalo::ReturnData VenueManager::Read(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

Trevalo::ReturnData VenueManager::Write(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetPositioningAreaPlanes() const
{
    return {};
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetEarlyReflectionsAreaPlanes() const
{
    return {};
}
