#pragma once

#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"
#include "Plugins/Controller/PluginProvider.h"

#include <QString>

// The staged series plug-ins loaded as the host loads them, and one series
// of them asked for its cabinets, their source points and channels. Null
// wherever the asked thing does not exist.
class StagedSeries
{
public:
    // Loads every staged plug-in; false when loading failed.
    bool Load(const QString& seriesName)
    {
        provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
        if (provider.LoadPlugins().IsError())
            return false;
        series = qobject_cast<LoudspeakerSeries_Interface*>(provider.GetPlugin(seriesName));
        return series;
    }

    LoudspeakerDescriptor_Interface* Cabinet(const QString& name) const
    {
        return series ? qobject_cast<LoudspeakerDescriptor_Interface*>(series->GetLoudspeakerDescriptor(name))
                      : nullptr;
    }

    static SourcePointDescriptor_Interface* FirstSourcePoint(const LoudspeakerDescriptor_Interface* cabinet)
    {
        return cabinet ? qobject_cast<SourcePointDescriptor_Interface*>(cabinet->GetSourcePointDescriptors().value(0))
                       : nullptr;
    }

    // The default amplifier's channel when amplifier is empty.
    static DspChannelDescriptor_Interface* ChannelOf(
        const SourcePointDescriptor_Interface* point, const QString& amplifier = QString())
    {
        return point ? qobject_cast<DspChannelDescriptor_Interface*>(point->GetDspChannelDescriptor(amplifier))
                     : nullptr;
    }

    PluginProvider provider;
    LoudspeakerSeries_Interface* series = nullptr;
};
