#pragma once

#include "Utility/Data/Point.h"

#include <QList>
#include <QRectF>

class Project_Interface;

// How far the room reaches with its cabinets, as the views frame it.
// Coordinates in metres (venue frame); GUI thread.
namespace RoomExtent
{
// The floor points of every plane with an area, then the mounting points of
// the cabinets of every main array (partners and linked cabinets
// included), point-source group and SUB-array position.
QList<Point> GetRoomVertices(const Project_Interface* project);
// Side view (x, z) and top view (x, y) of the room vertices, 10 m added on
// every side; (-10, -10, 20, 20) without vertices.
QRectF GetVenueBoundingRectY(const Project_Interface* project);
QRectF GetVenueBoundingRectZ(const Project_Interface* project);
} // namespace RoomExtent
