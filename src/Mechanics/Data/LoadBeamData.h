#pragma once

#include "Utility/Data/Point.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

// One load-beam type of a triangular frame, metres. The beam is width ×
// height × length; two profile blocks, one either side, are profileLength
// long and profileHeight high and make up profileWidth across together with
// the beam. profileBeamIntersection is the point on the beam's centre line,
// in the beam's own coordinates, from which the blocks extend backwards,
// downwards and outwards.
struct LoadBeamData
{
    double width = 0.0;
    double height = 0.0;
    double length = 0.0;
    double profileWidth = 0.0;
    double profileLength = 0.0;
    double profileHeight = 0.0;
    Point profileBeamIntersection;
    // Per mounting position: where the beam sits on the frame, its front
    // connection point minus the frame's own front-top connection point.
    QHash<QString, Point> positionOffsets;

    // From the whole rigging file and a member name of its "loadBeamTypes";
    // an unknown type gives zeros and no positions.
    static LoadBeamData fromVariantMap(const QVariantMap& file, const QString& type);
};
