#pragma once

#include <QVariantMap>

class QObject;

// The link forces of a flown Onyx column. Walking up from the lowest
// cabinet, the cabinets below each one hang from its two bottom link
// points, and those plus the cabinet itself from its two top link points;
// each load is split over its pair by the balance of moments about the
// pair, with the share along the line joining the points, and halved over
// the two side plates. The flying bar's two link points carry the whole
// column. The largest force is rated against 4300 N; the BGV value is the
// lifting check (200 above 140 kg of cabinets, else 0).
//
// Geometry comes from the points the host's mechanics placed (array
// coordinates, metres), turned back about z by each element's horizontal
// angle so that the column stands in the x-z plane. Mounting and splay
// angles are not read.
namespace OnyxLoadLimits
{

// "loadLimit" and "loadLimitBGV" in per cent; 0 for both without an array
// or cabinets. A column whose forces cannot be determined (coincident or
// missing link points, values that are no numbers) is not computable, never
// within its limits. With the host's tracing on, writes the accumulated
// centre of gravity per cabinet beside the project.
QVariantMap Calculate(QObject* mainArray);

} // namespace OnyxLoadLimits
