#pragma once

#include "Common/Controller/ProjectServiceProvider_Interface.h"

#include <QSharedPointer>

namespace DeviceServices
{

// Copies the content of the other project's services into these, as a copy
// of a project's devices does; nothing when either is missing or both are
// the same.
inline void CopyProjectServices(const QSharedPointer<ProjectServiceProvider_Interface>& target,
    const QSharedPointer<ProjectServiceProvider_Interface>& source)
{
    if (target && source && target != source)
        target->CopyFrom(source.data());
}

} // namespace DeviceServices
