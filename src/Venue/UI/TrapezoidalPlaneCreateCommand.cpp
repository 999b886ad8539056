#include "Venue/UI/TrapezoidalPlaneCreateCommand.h"

#include "Venue/Data/TrapezoidalPlane.h"

TrapezoidalPlaneCreateCommand::TrapezoidalPlaneCreateCommand(const QList<Point>& points, EditorParentCommand* parent)
    : ObjectCreateCommand(kelvon::Venue::Trapezoidal, parent), m_points(points)
{
}

TrapezoidalPlaneCreateCommand::~TrapezoidalPlaneCreateCommand() = default;

void TrapezoidalPlaneCreateCommand::redo()
{
    ObjectCreateCommand::redo();
    if (auto* plane = GetCreatedRoomObject<TrapezoidalPlane>())
        plane->SetPoints(m_points);
}
