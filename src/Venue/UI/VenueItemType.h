#pragma once

#include <QGraphicsItem>

// The type() of every venue editor item, by which the scene and the group
// items tell them apart. The triangular plane's items share the numbers of
// the quadrangular plane's.
namespace VenueItemType
{
enum : int
{
    TrapezoidalPlane = QGraphicsItem::UserType + 1,
    Resize = QGraphicsItem::UserType + 2,
    Rotation = QGraphicsItem::UserType + 3,
    Cuboid = QGraphicsItem::UserType + 4,
    CircularPlane = QGraphicsItem::UserType + 5,
    EllipsoidalPlane = QGraphicsItem::UserType + 6,
    Group = QGraphicsItem::UserType + 7,
    TrapezoidalPlaneProfile = QGraphicsItem::UserType + 100,
    CuboidProfile = QGraphicsItem::UserType + 101,
    CircularPlaneProfile = QGraphicsItem::UserType + 102,
    EllipsoidalPlaneProfile = QGraphicsItem::UserType + 103,
    GroupProfile = QGraphicsItem::UserType + 104
};
} // namespace VenueItemType
