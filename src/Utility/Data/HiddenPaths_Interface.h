#pragma once

#include "Utility/Data/Point.h"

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
    // hidden[i] = HidesPath(listeningPoints[i * listeningStride],
    // sources[i * sourceStride]) for i below count; a stride of 0 gives
    // every path the one point. A map asks for the paths of a block at
    // once (one point to many sources, or one source to many points),
    // which a copy may test together.
    virtual void HidePaths(const Point* listeningPoints, int listeningStride, const Point* sources, int sourceStride,
        int count, bool* hidden) const
    {
        for (int i = 0; i < count; ++i)
            hidden[i] = HidesPath(listeningPoints[i * listeningStride], sources[i * sourceStride]);
    }
};
