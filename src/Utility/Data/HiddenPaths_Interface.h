#pragma once

class Point;

// An immutable copy of what hides a path in the venue, made on the GUI
// thread and carried by a calculation (CalculationAir::hiddenPaths), so
// that its threads never read the live venue. Any thread.
class HiddenPaths_Interface
{
public:
    virtual ~HiddenPaths_Interface() = default;
    // The venue the copy was taken of: a calculation asks the copy it
    // carries only about that venue.
    virtual const void* Venue() const = 0;
    // True when an opaque plane lies on the path from the source to the
    // listening point (venue frame, metres); a hit at the listening point
    // itself does not hide it.
    virtual bool HidesPath(const Point& listeningPoint, const Point& source) const = 0;
};
