/*
 * Gives each editable element property an undo step of the same shape: the constructor passes the
 * element's present value and the wanted one to the shared base class and composes the step's
 * text, and Apply writes whichever value it is handed through the element's setter. Apply's result
 * says whether the value took hold. Only the plane type needs more than this, because changing it
 * also disturbs the listener height.
 */
#include "Venue/UI/ElementPropertyCommands.h"

#include "Venue/Data/RoomObject.h"

#include <QCoreApplication>

namespace
{
// The translation context is given by hand, as a free function has no tr() of its own. It must
// match the context in the translation files, or the English text is returned unchanged.
QString Translate(const char* text)
{
    return QCoreApplication::translate("EditorCommand", text);
}

// The text needs a %1. It is filled in after translation, so a translated sentence can put the
// name where its grammar wants it.
QString Named(const char* text, const RoomObject& element)
{
    return Translate(text).arg(element.GetName());
}

bool IsGroup(const RoomObject& element)
{
    return element.GetObjectType() == kelvon::Venue::Group;
}
} // namespace

// The listener height is read here, while the element still has its old type; after the first redo
// it may already be reset.
PlaneTypeChangeCommand::PlaneTypeChangeCommand(const RoomObject& element, kelvon::Venue::PlaneType type, Home home)
    : RoomObjectValueCommand(element, element.GetPlaneType(), type, home),
      m_oldListenerHeight(element.GetListenerHeight())
{
    setText(Named("Change PlaneType of %1", element));
}

void PlaneTypeChangeCommand::undo()
{
    RoomObjectValueCommand::undo();
    // An obsolete step leaves the height alone. Otherwise the height follows the type, since
    // setting the type can reset it; in the reverse order the restored height could be lost again.
    if (isObsolete())
        return;
    if (RoomObject* element = GetRoomObject())
        element->SetListenerHeight(m_oldListenerHeight);
}

bool PlaneTypeChangeCommand::Apply(RoomObject& element, const kelvon::Venue::PlaneType& type)
{
    element.SetPlaneType(type);
    // Reading the type back is how a refusal is noticed: if the element keeps its old type, the
    // comparison fails and the step reports that it could not act.
    return element.GetPlaneType() == type;
}

ColorChangeCommand::ColorChangeCommand(const RoomObject& element, const QColor& color, Home home)
    : RoomObjectValueCommand(element, element.GetColor(), color, home)
{
    setText(Named("Change color of %1", element));
}

bool ColorChangeCommand::Apply(RoomObject& element, const QColor& color)
{
    element.SetColor(color);
    return true;
}

VisibilityChangeCommand::VisibilityChangeCommand(const RoomObject& element, bool enabled, Home home)
    : RoomObjectValueCommand(element, element.GetEnabled(), enabled, home)
{
    // The trailing space belongs to the translated text and separates the verb from the name, so
    // translations must keep it.
    setText((enabled ? Translate("Show ") : Translate("Hide ")) + element.GetName());
}

bool VisibilityChangeCommand::Apply(RoomObject& element, const bool& enabled)
{
    element.SetEnabled(enabled);
    return true;
}

TransparencyChangeCommand::TransparencyChangeCommand(const RoomObject& element, bool transparent, Home home)
    : RoomObjectValueCommand(element, element.GetTransparent(), transparent, home)
{
    setText(Named("Set transparency of %1", element));
}

bool TransparencyChangeCommand::Apply(RoomObject& element, const bool& transparent)
{
    element.SetTransparent(transparent);
    return true;
}

LockStateChangeCommand::LockStateChangeCommand(const RoomObject& element, bool locked, Home home)
    : RoomObjectValueCommand(element, element.GetLocked(), locked, home)
{
    setText((locked ? Translate("Lock ") : Translate("Unlock ")) + element.GetName());
}

bool LockStateChangeCommand::Apply(RoomObject& element, const bool& locked)
{
    element.SetLocked(locked);
    return true;
}

ListenerHeightChangeCommand::ListenerHeightChangeCommand(const RoomObject& element, double height, Home home)
    : RoomObjectValueCommand(element, element.GetListenerHeight(), height, home)
{
    // A group's text has no %1, so it goes through Translate alone and names no element.
    setText(IsGroup(element) ? Translate("Change listener height of group")
                             : Named("Change listener height of %1", element));
}

bool ListenerHeightChangeCommand::Apply(RoomObject& element, const double& height)
{
    element.SetListenerHeight(height);
    // The height is not compared with the request, because the model may raise it: a request for 0
    // ends up as 0.01 and still counts as done.
    return true;
}
