/*
 * Adds the given corners to what the general create command does on redo.
 */
#include "Venue/UI/TrapezoidalPlaneCreateCommand.h"

#include "Venue/Data/TrapezoidalPlane.h"

TrapezoidalPlaneCreateCommand::TrapezoidalPlaneCreateCommand(const QList<Point>& points, Home home)
    : ObjectCreateCommand(kelvon::Venue::Trapezoidal, home), m_points(points)
{
}

TrapezoidalPlaneCreateCommand::~TrapezoidalPlaneCreateCommand() = default;

void TrapezoidalPlaneCreateCommand::redo()
{
    ObjectCreateCommand::redo();
    // The corners are set at each redo, after the base has run; if it yields no plane of this
    // type, nothing is set.
    if (auto* plane = GetCreatedRoomObject<TrapezoidalPlane>())
        plane->SetPoints(m_points);
}
