#pragma once

#include "Common/Controller/ProjectTypes.h"

#include <QSharedPointer>

class ProjectServiceProvider_Interface;

// How a data object holds its unique id in the project's registry: it
// registers the id it takes, releases it when it lets go, and never holds
// an id it has not registered. Id 0 (no id) is never registered. Without
// project services nothing is registered and ids stay as given.
namespace UniqueIdRegistration
{

// Registers id (0: a new one) and returns the id now held; 0 without
// services.
quint64 Register(
    const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::DataType type, quint64 id = 0);
// Releases id and sets it to 0.
void Release(const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::DataType type, quint64& id);
// Lets go of id and takes newId instead; nothing happens when they are
// equal.
void Replace(const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::DataType type, quint64& id,
    quint64 newId);

} // namespace UniqueIdRegistration
