/*
 * Turns a setting into a filled entry, parented to the snapshot and added to it last; callers
 * reach the one factory through the registered interface.
 */
#include "Snapshots/Data/SnapshotEntryFactory.h"

#include "Common/Controller/Registered.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"

void SnapshotEntryFactory::Register()
{
    // Made on the first call; repeated calls set the same pointer again.
    static SnapshotEntryFactory factory;
    Trevalo::Registered<SnapshotEntryFactory_Interface>::Set(&factory);
}

void SnapshotEntryFactory::AddAmplifierChannelEntry(Snapshot* snapshot, const AmplifierChannelSetting& setting)
{
    auto* entry = new SnapshotEntry(setting.application, setting.projectServiceProvider, snapshot);
    entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
    entry->SetTargetLoudspeaker(setting.cabinet);
    entry->SetTargetProperty(setting.property);
    entry->SetValue(setting.value);
    entry->SetTargetRecord(setting.record);
    // Must follow SetTargetLoudspeaker, which takes the cabinet's own channel and would overwrite
    // this one.
    if (setting.channel != CabinetChannel)
        entry->SetTargetChannel(setting.channel);
    snapshot->AddEntry(entry);
}
