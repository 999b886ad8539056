#pragma once

#include "ui_IoChannelTableWidget.h"

#include <QWidget>

class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class MatrixChannelTableView;
class NetworkBridgeChannelTableView;

// The channel table of the network device selected in the dock: the
// signal-engine table for a signal engine, the bridge table otherwise,
// rebuilt whenever the selection changes; only the header strip while no
// device is selected.
class IoChannelTableWidget : public QWidget
{
    Q_OBJECT

public:
    IoChannelTableWidget(ApplicationExtended_Interface* application, QWidget* parent);

    void SetAudioNetworkDevice(AudioNetworkDevice_Abstract* device);
    AudioNetworkDevice_Abstract* GetAudioNetworkDevice() const { return m_device; }
    // The table in use, or null.
    NetworkBridgeChannelTableView* GetNetworkBridgeTableView() const { return m_bridgeView; }
    MatrixChannelTableView* GetMatrixTableView() const { return m_matrixView; }

private slots:
    void OnAudioNetworkDevicesChanged();
    void OnAudioNetworkDevicesSelected(AudioNetworkDevice_Abstract* anDevice);
    void OnProjectClosing();

private:
    void DeleteTables();

    ApplicationExtended_Interface* m_application = nullptr;
    Ui_IoChannelTableWidgetClass m_ui;
    AudioNetworkDevice_Abstract* m_device = nullptr;
    NetworkBridgeChannelTableView* m_bridgeView = nullptr;
    MatrixChannelTableView* m_matrixView = nullptr;
};
