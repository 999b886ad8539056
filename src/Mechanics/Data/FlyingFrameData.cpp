/*
 * Fills the frame's body dimensions from the "cabinet" object of a rigging file, sending each
 * member through the same conversion to metres.
 */
#include "Mechanics/Data/FlyingFrameData.h"

#include "Mechanics/Data/RiggingJson.h"

FlyingFrameData FlyingFrameData::fromVariantMap(const QVariantMap& file)
{
    const QVariantMap cabinet = file.value(QStringLiteral("cabinet")).toMap();
    // Holds the local map by reference, so it must not outlive this call.
    auto metres = [&cabinet](const char* key) { return RiggingJson::Metres(cabinet.value(QLatin1String(key))); };
    FlyingFrameData data;
    data.width = metres("width");
    data.height = metres("height");
    data.frontFlankDepth = metres("frontFlankDepth");
    data.frontEdgeDepth = metres("frontEdgeDepth");
    data.frontEdgeWidth = metres("frontEdgeWidth");
    data.sideFlankWidth = metres("sideFlankWidth");
    data.sideFlankXOffset = metres("sideFlankXOffset");
    data.rearEdgeWidth = metres("rearEdgeWidth");
    data.rearEdgeDepth = metres("rearEdgeDepth");
    return data;
}
