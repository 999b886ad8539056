#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/RoomObjectValueCommand.h"

// A move of an element (its origin in the parent's frame, metres). The
// one-value form reads the old origin from the element and moves it in its
// first redo; the two-value form serves a drag or an arrow key that has
// moved the element already.
class OriginChangeCommand : public RoomObjectValueCommand<Point>
{
public:
    OriginChangeCommand(const RoomObject& element, const Point& origin, Home home);
    OriginChangeCommand(const RoomObject& element, const Point& oldOrigin, const Point& newOrigin, Home home);

protected:
    bool Apply(RoomObject& element, const Point& origin) override;
};
