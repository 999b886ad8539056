#pragma once

#include "Utility/Data/Point.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/UI/EditorCommand.h"

// Adds a new element of one kind with the venue's default geometry and
// default name ("Plane %1", "Cuboid %1"). The name field is empty until a
// redo created the element; it then holds the name the venue gave it, and
// undo deletes the element of that name. Since the default name depends on
// the venue's elements only, a redo after an undo gives the element the
// same name again, so later commands still find it.
class ObjectCreateCommand : public EditorCommand
{
public:
    // kind: a plane kind or a cuboid; groups come from joining.
    ObjectCreateCommand(kelvon::Venue::RoomObjectType kind, Home home);
    ~ObjectCreateCommand() override;

    void undo() override;
    void redo() override;

    // "trapezoidal plane", "circular plane", ... (translated); empty for a
    // kind that is not created this way.
    static QString GetKindText(kelvon::Venue::RoomObjectType kind);

protected:
    // After the base redo: the element it created, or null when it created
    // none (the step was refused then).
    template <class Element>
    Element* GetCreatedRoomObject()
    {
        if (isObsolete())
            return nullptr;
        return GetRoomObjectForStep<Element>();
    }

private:
    kelvon::Venue::RoomObjectType m_kind;
};

// A new element as above, with its origin at a given point (metres): the
// element that a tool button dropped on a view creates.
class ObjectCreateAtPosCommand : public ObjectCreateCommand
{
public:
    ObjectCreateAtPosCommand(kelvon::Venue::RoomObjectType kind, const Point& position, Home home);
    ~ObjectCreateAtPosCommand() override;

    void redo() override;

private:
    Point m_position;
};
