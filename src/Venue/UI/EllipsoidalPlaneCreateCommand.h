#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/ObjectCreateCommand.h"

// A new superelliptic plane with its origin and all ten parameters: angles
// in degrees, semi-axes and heights in metres, exponents without unit. The
// planes of the arena measurement tab. Undo deletes it.
class EllipsoidalPlaneCreateCommand : public ObjectCreateCommand
{
public:
    EllipsoidalPlaneCreateCommand(const Point& origin, double startAngle, double spanAngle, double innerA,
        double innerB, double innerN, double innerZ, double outerA, double outerB, double outerN, double outerZ,
        Home home);
    ~EllipsoidalPlaneCreateCommand() override;

    void redo() override;

private:
    Point m_origin;
    double m_parameters[10];
};
