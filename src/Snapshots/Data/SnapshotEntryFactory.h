#pragma once

#include "Common/Controller/SnapshotEntryFactory_Interface.h"

// The snapshots' side of SnapshotEntryFactory_Interface: makes the entries
// that amplifier channels and cabinets add to a snapshot.
class SnapshotEntryFactory : public SnapshotEntryFactory_Interface
{
public:
    // Registers the one factory; every snapshot calls it when it is made.
    static void Register();

    void AddAmplifierChannelEntry(Snapshot* snapshot, const AmplifierChannelSetting& setting) override;
};
