/*
 * Redo asks the venue for a copy of the source, or for copies of a group's members joined in a new
 * group, then settles the copy's name and last shifts or mirrors it. The name is the link kept
 * between steps: undo looks the copy up by it, so the command holds no pointer to an element that
 * may be deleted. When no copy can be made, or undo finds none to delete, the step is refused.
 */
#include "Venue/UI/ObjectCloneCommand.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/ObjectDeleteCommand.h"

#include <QCoreApplication>

namespace
{
// A copy of an element at (3, 4, 0) lands at (13, -6, 0), beside the source instead of on it.
const Point DuplicateOffset(10.0, -10.0, 0.0);
} // namespace

ObjectCloneCommand::ObjectCloneCommand(const RoomObject& source, CloneMirrorOption option, int position, Home home)
    : EditorCommand(&source, home), m_option(option), m_position(position)
{
    setText(option == CloneOption ? QCoreApplication::translate("EditorCommand", "Duplicating")
                                  : QCoreApplication::translate("EditorCommand", "Mirroring"));
}

ObjectCloneCommand::~ObjectCloneCommand() = default;

QString ObjectCloneCommand::GetCopyName() const
{
    return m_copyName;
}

void ObjectCloneCommand::redo()
{
    VenueManager* venue = GetVenueManager();
    RoomObject* source = GetRoomObjectForStep();
    if (!venue || !source)
        return;
    if (source->GetObjectType() != kelvon::Venue::Group)
    {
        RoomObject* copy = venue->CreateRoomObject(source, m_position);
        if (!copy)
        {
            Refuse(QStringLiteral("the element cannot be copied"));
            return;
        }
        SettleName(*copy);
        CloneOrMirror(copy);
        return;
    }
    QList<RoomObject*> copies;
    // A member that yields no copy is skipped, so a group of three can give a copy of two; only an
    // empty result refuses the step.
    for (const RoomObject* member : source->GetChildRoomObjects())
        if (RoomObject* copy = venue->CreateRoomObject(member, m_position))
            copies << copy;
    if (copies.isEmpty())
    {
        Refuse(QStringLiteral("no member can be copied"));
        return;
    }
    RoomObjectGroup* group = venue->CreateRoomObjectGroup(copies);
    SettleName(*group);
    // The new group is centred on its members, which keep their places in
    // the source's frame: with the source's turn and scale, the origin
    // that the centre has in the source's parent frame lays the copy onto
    // the source.
    const Point centre = group->GetOrigin();
    group->SetRotationZ(source->GetRotationZ());
    group->SetScaleFactor(source->GetScaleFactor());
    group->SetOrigin(source->MapToParent(centre));
    // Comes last because the shift starts from the origin just set; done earlier, SetOrigin above
    // would overwrite it.
    CloneOrMirror(group);
}

void ObjectCloneCommand::undo()
{
    VenueManager* venue = GetVenueManager();
    RoomObject* copy = venue ? venue->FindRoomObjectByName(m_copyName) : nullptr;
    if (!copy)
    {
        Refuse(venue ? QStringLiteral("the copy is gone") : QStringLiteral("no venue"));
        return;
    }
    ObjectDeleteCommand::DeleteRoomObject(copy);
}

void ObjectCloneCommand::CloneOrMirror(RoomObject* copy)
{
    if (!copy)
        return;
    switch (m_option)
    {
    case MirrorAtYZPlaneOption:
        copy->MirrorAtYZPlane();
        break;
    case MirrorAtXZPlaneOption:
        copy->MirrorAtXZPlane();
        break;
    default:
        copy->SetOrigin(copy->GetOrigin() + DuplicateOffset);
        break;
    }
}

void ObjectCloneCommand::SettleName(RoomObject& copy)
{
    // If the first redo got "Plane 4", a later redo renames its copy to "Plane 4", whatever name
    // the venue gave it.
    if (m_copyName.isEmpty())
        m_copyName = copy.GetName();
    else
        copy.SetName(m_copyName);
}
