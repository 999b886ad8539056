#pragma once

#include "Devices/Data/AudioNetworkDevice_Abstract.h"

// The signal-engine matrix device: 64 Dante outputs and 64 Dante inputs,
// with its licence options (object positioning, early reflections).
class Matrixon : public AudioNetworkDevice_Abstract
{
    Q_OBJECT

public:
    static constexpr unsigned int ChannelCount = 64;

    Matrixon(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr,
        const QString& name = QString());

    Matrixon& operator=(const Matrixon& other);

    AudioNetworkDeviceType GetAudioNetworkDeviceType() const override;
    // The object-positioning option.
    bool IsStagepointEnabled() const;
    void EnableStagepoint(bool enabled);
    void SetStagepointEnabled(bool enabled) { EnableStagepoint(enabled); }
    // The early-reflections option.
    bool IsRoomfoldEnabled() const;
    void EnableRoomfold(bool enabled);
    void SetRoomfoldEnabled(bool enabled) { EnableRoomfold(enabled); }
    // The stored option word: 1 none, 3 positioning, 5 reflections, 7 both.
    quint32 GetLicenseOptions() const;

    // The base row, then the DevicesMatrix row.
    Trevalo::ReturnData Read(const QString& connectionName) override;
    // The base rows, then the DevicesMatrix row and a MatrixOutputs row for
    // every output that no source group has stored.
    Trevalo::ReturnData Write(const QString& connectionName) const override;

private:
    quint32 m_licenseOptions = 1;
};
