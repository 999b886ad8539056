/*
 * Picks one beam type out of a rigging file and turns its mounting positions into offsets from the
 * frame, next to the beam's own dimensions.
 */
#include "Mechanics/Data/LoadBeamData.h"

#include "Mechanics/Data/RiggingJson.h"

LoadBeamData LoadBeamData::fromVariantMap(const QVariantMap& file, const QString& type)
{
    // A missing level yields an empty map, so an unknown type runs through the same code and
    // inserts no positions.
    const QVariantMap beam = file.value(QStringLiteral("loadBeamTypes")).toMap().value(type).toMap();
    const Point frameFrontTop = Point::fromVariant(
        file.value(QStringLiteral("mechanicalConnectionPoints")).toMap().value(QStringLiteral("front, top")));

    LoadBeamData data;
    const QVariantMap positions = beam.value(QStringLiteral("loadBeamPositions")).toMap();
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
    {
        const QVariant front = it.value()
                                   .toMap()
                                   .value(QStringLiteral("mechanicalConnectionPoints"))
                                   .toMap()
                                   .value(QStringLiteral("front"));
        // Both points are in the file's coordinates, so the difference is where the beam moves. A
        // beam front at x = 0.1 against a frame point at x = -0.2 gives an offset of 0.3.
        data.positionOffsets.insert(it.key(), Point::fromVariant(front) - frameFrontTop);
    }
    auto metres = [&beam](const char* key) { return RiggingJson::Metres(beam.value(QLatin1String(key))); };
    data.height = metres("height");
    data.width = metres("width");
    data.length = metres("length");
    data.profileWidth = metres("profileWidth");
    data.profileLength = metres("profileLength");
    data.profileHeight = metres("profileHeight");
    data.profileBeamIntersection = Point::fromVariant(beam.value(QStringLiteral("profileBeamIntersection")));
    return data;
}
