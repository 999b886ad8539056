#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVariant>

class ApplicationExtended_Interface;
class Loudspeaker;
class ProjectServiceProvider_Interface;
class Snapshot;

// How the amplifier channels and cabinets, below the snapshots, add their
// settings to a snapshot: each setting becomes one entry of the
// amplifier-channel target type, which follows the cabinet's amplifier and
// output channel and goes through Snapshot::AddEntry (the snapshot becomes
// its QObject parent). The snapshots register the one factory
// (Trevalo::Registered) whenever a snapshot is made, so a caller holding a
// snapshot always finds it.
class SnapshotEntryFactory_Interface
{
public:
    // Keeps the channel the entry takes from its cabinet.
    static constexpr int CabinetChannel = -1;

    struct AmplifierChannelSetting
    {
        // The entry registers its unique id with them.
        ApplicationExtended_Interface* application = nullptr;
        QSharedPointer<ProjectServiceProvider_Interface> projectServiceProvider;
        Loudspeaker* cabinet = nullptr;
        // The remote-control program's key, such as "Config_PotiLevel".
        QString property;
        QVariant value;
        int record = 0;
        // 1-based output channel, 0 for the amplifier as a whole.
        int channel = CabinetChannel;
    };

    virtual void AddAmplifierChannelEntry(Snapshot* snapshot, const AmplifierChannelSetting& setting) = 0;

protected:
    // The factory lives as long as the program, never deleted through this.
    ~SnapshotEntryFactory_Interface() = default;
};
