#pragma once

// Helpers shared by the source files of Loudspeaker; not for other classes.

#include "Common/Controller/Common.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Utility/Data/Complex.h"

#include <QVector>

#include <cmath>

namespace LoudspeakerSupport
{

inline int SourcePointMaxLink(SourcePoint* sourcePoint, bool recommended)
{
    return sourcePoint ? sourcePoint->GetMaxLink(recommended) : 0;
}

inline void SourcePointSetBeamcraftResponse(SourcePoint* sourcePoint, int slotIndex, const QVector<Complex>& response)
{
    if (sourcePoint)
        sourcePoint->SetBeamcraftFirGeqResampledData(slotIndex, response);
}

// Angles closer than a thousandth of a degree count as unchanged.
inline bool StoreAngle(double& member, double degrees)
{
    if (std::abs(degrees - member) < 0.001)
        return false;
    member = degrees;
    return true;
}

inline double AmplitudeOfLevel(double levelDb)
{
    return std::pow(10.0, levelDb / 20.0);
}

inline bool IsTopOrPointSource(Trevalo::LoudspeakerTypeFlags type)
{
    return type.testFlag(Trevalo::LoudspeakerTop) || type.testFlag(Trevalo::LoudspeakerPointSource);
}

} // namespace LoudspeakerSupport
