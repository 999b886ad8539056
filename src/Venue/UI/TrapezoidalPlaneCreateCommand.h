#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/ObjectCreateCommand.h"

#include <QList>

// A new quadrangular plane with four given corners (its own frame, metres):
// the plane that the plane measurement tab makes. Undo deletes it.
class TrapezoidalPlaneCreateCommand : public ObjectCreateCommand
{
public:
    TrapezoidalPlaneCreateCommand(const QList<Point>& points, Home home);
    ~TrapezoidalPlaneCreateCommand() override;

    void redo() override;

private:
    QList<Point> m_points;
};
