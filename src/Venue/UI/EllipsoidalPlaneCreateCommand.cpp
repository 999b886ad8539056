/*
 * Lets the base command create the plane and then writes the stored origin and parameters to it,
 * on each redo, so that a plane made again after an undo gets the same geometry.
 */
#include "Venue/UI/EllipsoidalPlaneCreateCommand.h"

#include "Venue/Data/EllipsoidalPlane.h"

EllipsoidalPlaneCreateCommand::EllipsoidalPlaneCreateCommand(const Point& origin, double startAngle, double spanAngle,
    double innerA, double innerB, double innerN, double innerZ, double outerA, double outerB, double outerN,
    double outerZ, Home home)
    : ObjectCreateCommand(kelvon::Venue::Ellipsoidal, home),
      m_origin(origin), m_parameters{
                            startAngle, spanAngle, innerA, innerB, innerN, innerZ, outerA, outerB, outerN, outerZ}
{
}

EllipsoidalPlaneCreateCommand::~EllipsoidalPlaneCreateCommand() = default;

void EllipsoidalPlaneCreateCommand::redo()
{
    ObjectCreateCommand::redo();
    auto* plane = GetCreatedRoomObject<EllipsoidalPlane>();
    if (!plane)
        return;
    plane->SetOrigin(m_origin);
    // The array's order is the argument order of SetAllParameters; change the constructor's list
    // and this call together.
    const double* p = m_parameters;
    plane->SetAllParameters(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]);
}
