#pragma once

#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/RemoteId.h"
#include "ui_AudioNetworkDeviceSettingsWidget.h"

#include <QPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class Matrixon;

// The settings of the project's selected audio-network device: its type,
// its name, and for a signal engine its remote ID and its two options. It
// follows the audio-network devices manager's selection by itself.
class AudioNetworkDeviceSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    AudioNetworkDeviceSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);

    void SetAudioNetworkDevice(AudioNetworkDevice_Abstract* device);
    AudioNetworkDevice_Abstract* GetAudioNetworkDevice() const { return m_device; }
    void ShowRemoteId(bool show);
    void ShowLicensing(bool show);
    void UpdateLicensing(Matrixon* device);

private slots:
    void on_ledName_editingFinished();
    void on_ledRemId_editingFinished();
    void on_pbStagepoint_clicked();
    void on_pbRoomfold_clicked();
    void OnApplicationReset();
    void OnNameChanged(QString newName);
    void OnRemIdChanged(RemoteId oldId, RemoteId newId);
    void OnAudioNetworkDevicesChanged();
    void OnAudioNetworkDeviceSelected(AudioNetworkDevice_Abstract* anDevice);
    void OnCleared();

private:
    AudioNetworkDevice_Abstract* SelectedDevice() const;

    ApplicationExtended_Interface* m_application = nullptr;
    Ui_anDeviceSettingsWidgetClass m_ui;
    // Cleared when the device is destroyed.
    QPointer<AudioNetworkDevice_Abstract> m_device;
    AudioNetworkDevice_Abstract::AudioNetworkDeviceType m_type = AudioNetworkDevice_Abstract::AN_Unknown;
};
