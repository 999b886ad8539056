#pragma once

#include "DiagramResults.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QTest>

namespace TestSupport
{
// Whether the project's main arrays have placed their cabinets and found
// their aiming sections, which they do in the background after a read or a
// change: each change they make reaches the diagrams that show them as a
// new state.
inline bool ArraysSettled(SourceGroupsManager* groups)
{
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
    {
        if (array->IsPlacementPending() || array->IsCalculating()
            || array->GetGeometry()->IsCalculatingAimingSections())
            return false;
    }
    return true;
}

// Waits until the main arrays have settled and shown() holds (the diagrams
// on show have the results of their states as they are now), both at two
// looks in a row: a change an array's background work makes as it ends
// reaches the diagrams through a queued signal, delivered before the
// second look.
template <class Shown>
bool WaitForSettledArrays(SourceGroupsManager* groups, Shown shown, int timeoutMs = DiagramResultTimeoutMs)
{
    int settledLooks = 0;
    return QTest::qWaitFor(
        [&] {
            settledLooks = ArraysSettled(groups) && shown() ? settledLooks + 1 : 0;
            return settledLooks >= 2;
        },
        timeoutMs);
}
} // namespace TestSupport
