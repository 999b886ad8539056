/*
 * Swaps the channel table whenever another network device is selected. Signals from the devices
 * manager and the application lead to SetAudioNetworkDevice, which deletes the old table and
 * builds the one that fits the device type. At most one of the two table pointers is set after
 * that, and both are null without a device. When the project is about to be reset, the tables are
 * deleted and the device is forgotten.
 */
#include "Devices/UI/IoChannelTableWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/UI/DevicesUiSupport.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/UI/MatrixChannelTableView.h"
#include "Devices/UI/NetworkBridgeChannelTableView.h"

using DevicesUi::Network;

IoChannelTableWidget::IoChannelTableWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    m_ui.setupUi(this);
    // Without an application only the form is set up, and both table pointers stay null.
    if (!application)
        return;
    m_bridgeView = new NetworkBridgeChannelTableView(application, this);
    m_matrixView = new MatrixChannelTableView(application, this);
    m_matrixView->hide();
    m_ui.verticalLayout_2->addWidget(m_bridgeView, 1);
    if (AudioNetworkDevicesManager* network = Network(application))
    {
        connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceSelected, this,
            &IoChannelTableWidget::OnAudioNetworkDevicesSelected);
        connect(network, &AudioNetworkDevicesManager::AudioNetworkDevicesChanged, this,
            &IoChannelTableWidget::OnAudioNetworkDevicesChanged);
    }
    if (ApplicationSignals* object = application ? application->GetSignals() : nullptr)
    {
        // A reset can change the selected device without a selection signal, so it runs the same
        // comparison as a change of the device list.
        connect(
            object, &ApplicationSignals::ApplicationReset, this, &IoChannelTableWidget::OnAudioNetworkDevicesChanged);
        connect(object, &ApplicationSignals::AboutToReset, this, &IoChannelTableWidget::OnProjectClosing);
    }
}

// The tables are deleted at once, so pointers taken earlier from the getters are invalid
// afterwards. Clearing the members makes a repeated call harmless.
void IoChannelTableWidget::DeleteTables()
{
    delete m_bridgeView;
    m_bridgeView = nullptr;
    delete m_matrixView;
    m_matrixView = nullptr;
}

void IoChannelTableWidget::SetAudioNetworkDevice(AudioNetworkDevice_Abstract* device)
{
    m_device = device;
    DeleteTables();
    if (!device)
        return;
    // Every type other than AN_Matrixon gets the bridge table.
    if (device->GetAudioNetworkDeviceType() == AudioNetworkDevice_Abstract::AN_Matrixon)
    {
        m_matrixView = new MatrixChannelTableView(m_application, this);
        m_ui.verticalLayout_2->addWidget(m_matrixView, 1);
        m_matrixView->SetAudioNetworkDevice(device);
        m_matrixView->show();
    }
    else
    {
        m_bridgeView = new NetworkBridgeChannelTableView(m_application, this);
        m_ui.verticalLayout_2->addWidget(m_bridgeView, 1);
        m_bridgeView->SetAudioNetworkDevice(device);
        m_bridgeView->show();
    }
}

void IoChannelTableWidget::OnAudioNetworkDevicesChanged()
{
    AudioNetworkDevicesManager* network = Network(m_application);
    AudioNetworkDevice_Abstract* selected = network ? network->GetSelectedAudioNetworkDevice() : nullptr;
    // An unchanged selection keeps its table, and with it the scroll position and row selection.
    // OnAudioNetworkDevicesSelected has no such test and always rebuilds.
    if (selected != m_device)
        SetAudioNetworkDevice(selected);
}

void IoChannelTableWidget::OnAudioNetworkDevicesSelected(AudioNetworkDevice_Abstract* anDevice)
{
    SetAudioNetworkDevice(anDevice);
}

void IoChannelTableWidget::OnProjectClosing()
{
    DeleteTables();
    // Forgetting the device makes the comparison in OnAudioNetworkDevicesChanged see any device
    // selected after the reset as new, so its table is built.
    m_device = nullptr;
}
