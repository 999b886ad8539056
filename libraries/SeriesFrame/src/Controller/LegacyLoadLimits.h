#pragma once

#include <QString>
#include <QVariantMap>

class QObject;

// The joint statics of the series whose cabinets hang on one rear splay link
// and two front links. From the lowest joint of the rigging list upwards it
// balances the weight of everything below a joint against the splay-link
// force (moments about the front-link pivot) and the front-link force
// (forces), and rates them against the breaking loads with the safety
// factors 8 (normal rules) and 10 (BGV-C1). The weight under the topmost
// element is rated against the flying frame's load limit without a factor.
//
// Array coordinates in metres with z up; the geometry is turned back by the
// array's horizontal angle into the x-z plane. Stateless; GUI thread (the
// host's mechanics asks it there).
class LegacyLoadLimits
{
public:
    struct Limits
    {
        // Newtons.
        double breakingLoadSplaylink = 0.0;
        double breakingLoadFrontlink = 0.0;
        // Bending limit of a cabinet's grill per front link, newtons.
        double bendingLimitGrill = 0.0;
        // Kilograms.
        double frameLoadLimit = 0.0;
        // A joint where either element reports fewer than four link points,
        // or the upper one is no rigging object, is left unrated while the
        // lower element's weight still counts above it (an element that is
        // no rigging object adds none). Without it such a column is not
        // computable.
        bool skipJointsWithoutLinks = false;
    };

    // The map of LoadLimitResult: {"loadLimit": 0, "loadLimitBGV": 0} for a
    // null object or one that is
    // no main array, and for a rigging list of fewer than two elements.
    // With the application's load-limit tracing on, writes the joint and
    // the maxima trace files through the array.
    static QVariantMap Calculate(QObject* mainArray, const Limits& limits);
};
