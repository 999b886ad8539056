#pragma once

#include "Venue/Data/ListeningPlane.h"
#include "Venue/UI/RoomObjectValueCommand.h"

#include <QColor>

// The commands that set one property every venue element has: each reads
// the old value from the element when built and sets the new one in its
// first redo. The turn and the move have their own files
// (RotationZChangeCommand, OriginChangeCommand).

// The plane type. Undo also gives back the listener height the element had,
// which the model resets when a plane becomes or stops being a listening
// plane. A type the model refuses (the user declined to reshape the plane)
// is a step that could not act.
class PlaneTypeChangeCommand : public RoomObjectValueCommand<kelvon::Venue::PlaneType>
{
public:
    PlaneTypeChangeCommand(const RoomObject& element, kelvon::Venue::PlaneType type, Home home);

    void undo() override;

protected:
    bool Apply(RoomObject& element, const kelvon::Venue::PlaneType& type) override;

private:
    double m_oldListenerHeight;
};

// The display colour, kept as complete QColor values.
class ColorChangeCommand : public RoomObjectValueCommand<QColor>
{
public:
    ColorChangeCommand(const RoomObject& element, const QColor& color, Home home);

protected:
    bool Apply(RoomObject& element, const QColor& color) override;
};

// Whether the element is shown and used in calculations: "Show " or
// "Hide " and the name, by the new value.
class VisibilityChangeCommand : public RoomObjectValueCommand<bool>
{
public:
    VisibilityChangeCommand(const RoomObject& element, bool enabled, Home home);

protected:
    bool Apply(RoomObject& element, const bool& enabled) override;
};

// Whether the element is drawn transparent.
class TransparencyChangeCommand : public RoomObjectValueCommand<bool>
{
public:
    TransparencyChangeCommand(const RoomObject& element, bool transparent, Home home);

protected:
    bool Apply(RoomObject& element, const bool& transparent) override;
};

// Whether the element is locked against editing: "Lock " or "Unlock " and
// the name, by the new value.
class LockStateChangeCommand : public RoomObjectValueCommand<bool>
{
public:
    LockStateChangeCommand(const RoomObject& element, bool locked, Home home);

protected:
    bool Apply(RoomObject& element, const bool& locked) override;
};

// The listener height (metres); the model keeps it at 0.01 m at least and
// at that for obstacles and structure planes.
class ListenerHeightChangeCommand : public RoomObjectValueCommand<double>
{
public:
    ListenerHeightChangeCommand(const RoomObject& element, double height, Home home);

protected:
    bool Apply(RoomObject& element, const double& height) override;
};
