/*
 * Undo steps for the footprint of a Cuboid. CuboidResizeCommand keeps complete old and new states
 * and writes one of them through Apply, while the length and width commands pass an old value, a
 * new value and a setter to RoomObjectSetterCommand, which does the stepping.
 */
#include "Venue/UI/CuboidResizeCommand.h"

#include "Venue/Data/Cuboid.h"

#include <QCoreApplication>

CuboidResizeCommand::CuboidResizeCommand(const Cuboid& cuboid, const Point& oldOrigin, double oldLength,
    double oldWidth, const Point& newOrigin, double newLength, double newWidth, Home home)
    : EditorCommand(&cuboid, home), m_oldOrigin(oldOrigin), m_oldLength(oldLength), m_oldWidth(oldWidth),
      m_newOrigin(newOrigin), m_newLength(newLength), m_newWidth(newWidth)
{
    setText(QCoreApplication::translate("EditorCommand", "Resize %1").arg(cuboid.GetName()));
}

void CuboidResizeCommand::undo()
{
    Apply(m_oldOrigin, m_oldLength, m_oldWidth);
}

void CuboidResizeCommand::redo()
{
    Apply(m_newOrigin, m_newLength, m_newWidth);
}

// Both directions end here, so they differ only in the stored values. If the lookup gives null,
// nothing is written.
void CuboidResizeCommand::Apply(const Point& origin, double length, double width)
{
    if (auto* cuboid = GetRoomObjectForStep<Cuboid>())
    {
        cuboid->SetOrigin(origin);
        cuboid->SetLength(length);
        cuboid->SetWidth(width);
    }
}

// Build this before the box takes the new length: built afterwards, it would record the new length
// as the old one.
CuboidLengthChangeCommand::CuboidLengthChangeCommand(const Cuboid& cuboid, double length, Home home)
    : RoomObjectSetterCommand(cuboid, cuboid.GetLength(), length, &Cuboid::SetLength,
        QCoreApplication::translate("EditorCommand", "Change length of %1").arg(cuboid.GetName()), home)
{
}

CuboidWidthChangeCommand::CuboidWidthChangeCommand(const Cuboid& cuboid, double width, Home home)
    : RoomObjectSetterCommand(cuboid, cuboid.GetWidth(), width, &Cuboid::SetWidth,
        QCoreApplication::translate("EditorCommand", "Change width of %1").arg(cuboid.GetName()), home)
{
}
