#pragma once

#include "Utility/UI/TableView.h"

#include <QList>
#include <QPointer>

class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class AudioNetworkDeviceTableModel;
class QMenu;

// The dock's list of the project's audio-network devices. Its row
// selection becomes the project's selected network device, which the
// device panel and the devices page's channel tables follow; Delete removes
// the selected devices after a question.
class AudioNetworkDeviceTableView : public TableView
{
    Q_OBJECT

public:
    AudioNetworkDeviceTableView(ApplicationExtended_Interface* application, QMenu* contextMenu,
        const QList<AudioNetworkDevice_Abstract*>& devices, QWidget* parent);

    void SetMultiSelectionEnabled(bool enabled);
    void SelectRowsOfDevices(const QList<AudioNetworkDevice_Abstract*>& devices);
    void SetAudioNetworkDevices(const QList<AudioNetworkDevice_Abstract*>& devices);
    void RecreateTable();
    QList<AudioNetworkDevice_Abstract*> GetAudioNetworkDevices() const { return m_devices; }
    QStringList GetSelectedDevicesIds() const;
    AudioNetworkDeviceTableModel* GetModel() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void OnTableSelectionChanged();
    void OnApplicationReset();
    void OnAudioNetworkDevicesChanged(QList<AudioNetworkDevice_Abstract*> audioNetworkDevices);
    void OnAudioNetworkDevicesManagerCleared();
    void OnAudioNetworkDeviceNameChanged();
    void OnRemoteIdChanged();

private:
    void SetupTableAppearance();
    void ConnectSignals(AudioNetworkDevice_Abstract* device);
    void DisconnectSignals(AudioNetworkDevice_Abstract* device);
    void RefreshCell(AudioNetworkDevice_Abstract* device, int column);

    ApplicationExtended_Interface* m_application = nullptr;
    QMenu* m_contextMenu = nullptr;
    QList<AudioNetworkDevice_Abstract*> m_devices;
    // The devices this view listens to; a removed device drops out by
    // itself, so it is never disconnected after it is gone.
    QList<QPointer<AudioNetworkDevice_Abstract>> m_connected;
    AudioNetworkDeviceTableModel* m_model = nullptr;
};
