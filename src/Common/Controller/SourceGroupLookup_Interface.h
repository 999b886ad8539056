#pragma once

#include "Common/Controller/Common.h"

#include <QSharedPointer>
#include <QtGlobal>

class Loudspeaker;

// Source groups and cabinets of a project found by their unique ids, for
// the cabinets below the source groups. The project root provides it beside
// Project_Interface; callers cross-cast the project they know
// (dynamic_cast).
class SourceGroupLookup_Interface
{
public:
    // The type of the source group with the id; SourceGroupUndefined when
    // there is none.
    virtual Trevalo::SourceGroupType FindSourceGroupType(quint64 uniqueId) const = 0;
    // The cabinet with the id in any source group; null when there is none.
    virtual QSharedPointer<Loudspeaker> FindLoudspeaker(quint64 uniqueId) const = 0;

protected:
    // The project is destroyed as itself, never through this interface.
    ~SourceGroupLookup_Interface() = default;
};
