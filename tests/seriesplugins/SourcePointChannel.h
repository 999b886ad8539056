#pragma once

#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"

#include <QString>

// The controller channel of a one-way cabinet's only source point on that
// amplifier model; null when the cabinet has another number of source
// points or none for that amplifier.
inline DspChannelDescriptor_Interface* SourcePointChannel(
    const LoudspeakerDescriptor_Interface* cabinet, const QString& amplifier)
{
    if (!cabinet)
        return nullptr;
    const QList<QObject*> points = cabinet->GetSourcePointDescriptors();
    auto* point = points.size() == 1 ? qobject_cast<SourcePointDescriptor_Interface*>(points.first()) : nullptr;
    return point ? qobject_cast<DspChannelDescriptor_Interface*>(point->GetDspChannelDescriptor(amplifier)) : nullptr;
}
