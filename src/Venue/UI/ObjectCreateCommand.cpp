/*
 * Redo has the venue make an element of the stored kind and keeps its name in the base command;
 * undo finds the element by that name, deletes it and empties the name. The variant with a
 * position runs the same redo first and then moves the element it made. A missing venue, or a kind
 * that cannot be made, refuses the step and leaves the name as it was.
 */
#include "Venue/UI/ObjectCreateCommand.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/ObjectDeleteCommand.h"

#include <QCoreApplication>

namespace
{
// A new kind has to be listed both here and in GetKindText: here it becomes creatable, there it
// gets its text.
bool IsCreatedKind(kelvon::Venue::RoomObjectType kind)
{
    switch (kind)
    {
    case kelvon::Venue::Trapezoidal:
    case kelvon::Venue::Circular:
    case kelvon::Venue::Ellipsoidal:
    case kelvon::Venue::Cuboid:
    case kelvon::Venue::Triangular:
        return true;
    default:
        return false;
    }
}
} // namespace

// The base gets a null element because none exists before the first redo.
ObjectCreateCommand::ObjectCreateCommand(kelvon::Venue::RoomObjectType kind, Home home)
    : EditorCommand(nullptr, home), m_kind(kind)
{
    setText(QCoreApplication::translate("EditorCommand", "Create %1").arg(GetKindText(kind)));
}

ObjectCreateCommand::~ObjectCreateCommand() = default;

QString ObjectCreateCommand::GetKindText(kelvon::Venue::RoomObjectType kind)
{
    switch (kind)
    {
    case kelvon::Venue::Trapezoidal:
        return QCoreApplication::translate("EditorCommand", "trapezoidal plane");
    case kelvon::Venue::Circular:
        return QCoreApplication::translate("EditorCommand", "circular plane");
    case kelvon::Venue::Ellipsoidal:
        return QCoreApplication::translate("EditorCommand", "ellipsoidal plane");
    case kelvon::Venue::Cuboid:
        return QCoreApplication::translate("EditorCommand", "cuboid");
    case kelvon::Venue::Triangular:
        return QCoreApplication::translate("EditorCommand", "triangular plane");
    default:
        return QString();
    }
}

void ObjectCreateCommand::redo()
{
    VenueManager* venue = GetVenueManager();
    if (!venue)
    {
        Refuse(QStringLiteral("no venue"));
        return;
    }
    // A group from this call would not be listed: groups come from joining.
    RoomObject* element = IsCreatedKind(m_kind) ? venue->CreateRoomObject(m_kind) : nullptr;
    if (!element)
    {
        Refuse(QStringLiteral("no element of kind %1 can be created").arg(int(m_kind)));
        return;
    }
    SetRoomObjectName(element->GetName());
}

// The element is looked up by name, so the name is cleared only after the deletion. An element
// that is no longer found is passed over.
void ObjectCreateCommand::undo()
{
    if (RoomObject* element = GetRoomObjectForStep())
        ObjectDeleteCommand::DeleteRoomObject(element);
    SetRoomObjectName(QString());
}

ObjectCreateAtPosCommand::ObjectCreateAtPosCommand(kelvon::Venue::RoomObjectType kind, const Point& position, Home home)
    : ObjectCreateCommand(kind, home), m_position(position)
{
}

ObjectCreateAtPosCommand::~ObjectCreateAtPosCommand() = default;

void ObjectCreateAtPosCommand::redo()
{
    ObjectCreateCommand::redo();
    // Null after a refused redo, so the position is not applied to anything.
    if (RoomObject* element = GetCreatedRoomObject<RoomObject>())
        element->SetOrigin(m_position);
}
