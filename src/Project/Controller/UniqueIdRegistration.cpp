/*
 * Takes, drops and swaps a data object's reference in the registry that the project services
 * supply, so that the object's id variable and the registry's count stay in step.
 */
#include "Project/Controller/UniqueIdRegistration.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdManager.h"

namespace UniqueIdRegistration
{

quint64 Register(const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::DataType type, quint64 id)
{
    if (!services)
        return 0;
    return services->GetUniqueIdManager()->AddUniqueId(type, id, false);
}

void Release(const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::DataType type, quint64& id)
{
    if (id != 0 && services)
        services->GetUniqueIdManager()->RemoveUniqueId(type, id);
    id = 0;
}

void Replace(const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::DataType type, quint64& id,
    quint64 newId)
{
    if (newId == id)
        return;
    Release(services, type, id);
    id = newId;
    // AddUniqueId would take 0 as a request for a new id, so a change to no id ends with the
    // release.
    if (id != 0 && services)
        services->GetUniqueIdManager()->AddUniqueId(type, id, false);
}

} // namespace UniqueIdRegistration
