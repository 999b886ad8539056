/*
 * Builds the undo steps for a box's height, alone or together with its origin. The height-only
 * command hands Cuboid::SetHeight and both values to its base class, while the combined one runs
 * undo and redo through Apply with the stored pair of values.
 */
#include "Venue/UI/CuboidHeightChangeCommand.h"

#include "Venue/Data/Cuboid.h"

#include <QCoreApplication>

namespace
{
QString HeightText(const Cuboid& cuboid)
{
    return QCoreApplication::translate("EditorCommand", "Change height of %1").arg(cuboid.GetName());
}
} // namespace

// Reads the current height as the old one, so it must be built before the height changes.
CuboidHeightChangeCommand::CuboidHeightChangeCommand(const Cuboid& cuboid, double height, Home home)
    : CuboidHeightChangeCommand(cuboid, cuboid.GetHeight(), height, home)
{
}

CuboidHeightChangeCommand::CuboidHeightChangeCommand(
    const Cuboid& cuboid, double oldHeight, double newHeight, Home home)
    : RoomObjectSetterCommand(cuboid, oldHeight, newHeight, &Cuboid::SetHeight, HeightText(cuboid), home)
{
}

CuboidHeightOriginChangeCommand::CuboidHeightOriginChangeCommand(
    const Cuboid& cuboid, const Point& oldOrigin, double oldHeight, const Point& newOrigin, double newHeight, Home home)
    : EditorCommand(&cuboid, home), m_oldOrigin(oldOrigin), m_oldHeight(oldHeight), m_newOrigin(newOrigin),
      m_newHeight(newHeight)
{
    setText(HeightText(cuboid));
}

void CuboidHeightOriginChangeCommand::undo()
{
    Apply(m_oldOrigin, m_oldHeight);
}

void CuboidHeightOriginChangeCommand::redo()
{
    Apply(m_newOrigin, m_newHeight);
}

void CuboidHeightOriginChangeCommand::Apply(const Point& origin, double height)
{
    // When no box is returned, the step changes nothing.
    if (auto* cuboid = GetRoomObjectForStep<Cuboid>())
    {
        cuboid->SetOrigin(origin);
        cuboid->SetHeight(height);
    }
}
