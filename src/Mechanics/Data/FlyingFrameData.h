#pragma once

#include <QVariantMap>

// The body dimensions of a triangular flying or compression frame, metres,
// from the "cabinet" member of its rigging file. The frame's front lies at
// x = 0 and it extends towards negative x, symmetric about y = 0.
struct FlyingFrameData
{
    // Extent across the front (y).
    double width = 0.0;
    // Extent of the body (z).
    double height = 0.0;
    // Depth of the bar across the full width.
    double frontFlankDepth = 0.0;
    // Depth of the two blocks behind the ends of the front bar.
    double frontEdgeDepth = 0.0;
    // Width of those blocks, where the side flanks start.
    double frontEdgeWidth = 0.0;
    // Carried with the others; no outline uses it.
    double sideFlankWidth = 0.0;
    // How far the outer edge of a side flank ends in front of the rear end.
    double sideFlankXOffset = 0.0;
    // Width of the central spine.
    double rearEdgeWidth = 0.0;
    // From the front of the frame to its rear end.
    double rearEdgeDepth = 0.0;

    // From the whole rigging file; a missing or non-numeric member is 0.
    static FlyingFrameData fromVariantMap(const QVariantMap& file);
};
