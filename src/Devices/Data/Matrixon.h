#pragma once

#include "Devices/Data/AudioNetworkDevice_Abstract.h"

// The signal-engine matrix device with its licence options.
class Matrixon : public AudioNetworkDevice_Abstract
{
    Q_OBJECT

public:
    Matrixon(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    AudioNetworkDeviceType GetAudioNetworkDeviceType() const override;
    // The object-positioning option.
    bool IsStagepointEnabled() const;
    void SetStagepointEnabled(bool enabled);
    // The early-reflections option.
    bool IsRoomfoldEnabled() const;
    void SetRoomfoldEnabled(bool enabled);

private:
    bool m_stagepointEnabled = false;
    bool m_roomfoldEnabled = false;
};
