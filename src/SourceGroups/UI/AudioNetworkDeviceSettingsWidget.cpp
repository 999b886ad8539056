/*
 * Shows one device in a form and writes the user's edits back to it. The manager's signals and an
 * application reset lead to SetAudioNetworkDevice(), which moves the connections from the old
 * device to the new one and fills or hides the fields. Edits go the other way: a slot passes the
 * input to the device, then reads back what the device kept and shows that. Text set by the code
 * goes through SetText(), so it does not look like typing.
 */
#include "SourceGroups/UI/AudioNetworkDeviceSettingsWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Matrixon.h"
#include "Utility/Controller/NameRule.h"
#include "Utility/UI/InputRefusal.h"

#include <QSignalBlocker>

#include <limits>

namespace
{
// Yields null as soon as one link of the chain is missing, so callers test a single pointer.
AudioNetworkDevicesManager* Manager(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    return devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
}

// Blocks the field's signals while the text is replaced, so that listeners to textChanged are not
// told of a change the user did not make.
void SetText(QLineEdit* edit, const QString& text)
{
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}
} // namespace

AudioNetworkDeviceSettingsWidget::AudioNetworkDeviceSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    // Must come first, as the code below uses the widgets it creates. It also connects the on_..._
    // slots by their names, so renaming such a slot or its widget breaks the connection without a
    // compile error.
    m_ui.setupUi(this);
    if (ApplicationSignals* object = application ? application->GetSignals() : nullptr)
        connect(
            object, &ApplicationSignals::ApplicationReset, this, &AudioNetworkDeviceSettingsWidget::OnApplicationReset);
    AudioNetworkDevicesManager* manager = Manager(application);
    if (manager)
    {
        connect(manager, &AudioNetworkDevicesManager::AudioNetworkDeviceSelected, this,
            &AudioNetworkDeviceSettingsWidget::OnAudioNetworkDeviceSelected);
        connect(manager, &AudioNetworkDevicesManager::AudioNetworkDevicesChanged, this,
            &AudioNetworkDeviceSettingsWidget::OnAudioNetworkDevicesChanged);
        connect(manager, &AudioNetworkDevicesManager::Cleared, this, &AudioNetworkDeviceSettingsWidget::OnCleared);
    }
    SetAudioNetworkDevice(SelectedDevice());
}

AudioNetworkDevice_Abstract* AudioNetworkDeviceSettingsWidget::SelectedDevice() const
{
    AudioNetworkDevicesManager* manager = Manager(m_application);
    return manager ? manager->GetSelectedAudioNetworkDevice() : nullptr;
}

// Accepts null, which empties and hides the form. Setting the same device again is harmless: its
// connections are removed and made once more, so they do not double.
void AudioNetworkDeviceSettingsWidget::SetAudioNetworkDevice(AudioNetworkDevice_Abstract* device)
{
    // Removes the connections from the old device to this widget and leaves those from the manager
    // and the application alone. m_device is already null if that device was destroyed.
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    m_device = device;
    if (!device)
    {
        m_type = AudioNetworkDevice_Abstract::AN_Unknown;
        m_ui.lblDeviceType->setText(QStringLiteral("--"));
        SetText(m_ui.ledName, QString());
        SetText(m_ui.ledRemId, QString());
        m_ui.frmContent->hide();
        return;
    }
    m_ui.frmContent->show();
    m_type = device->GetAudioNetworkDeviceType();
    auto* engine = qobject_cast<Matrixon*>(device);
    // Both the reported type and the class must match, since UpdateLicensing() needs a Matrixon.
    // Other devices take the second branch, where the remote ID is emptied and hidden along with
    // the licensing part.
    if (m_type == AudioNetworkDevice_Abstract::AN_Matrixon && engine)
    {
        m_ui.lblDeviceType->setText(QStringLiteral("Matrixon"));
        SetText(m_ui.ledRemId, device->GetRemoteIdString());
        m_ui.ledRemId->setEnabled(true);
        ShowRemoteId(true);
        ShowLicensing(true);
        UpdateLicensing(engine);
    }
    else
    {
        m_ui.lblDeviceType->setText(QStringLiteral("Bridgeon"));
        SetText(m_ui.ledRemId, QString());
        ShowRemoteId(false);
        ShowLicensing(false);
    }
    SetText(m_ui.ledName, device->GetName());
    m_ui.ledName->setEnabled(true);
    connect(device, &Device_Abstract::NameChanged, this, &AudioNetworkDeviceSettingsWidget::OnNameChanged);
    connect(device, &Device_Abstract::RemoteIdChanged, this, &AudioNetworkDeviceSettingsWidget::OnRemIdChanged);
}

void AudioNetworkDeviceSettingsWidget::ShowRemoteId(bool show)
{
    m_ui.frmRemId->setVisible(show);
    m_ui.hLine_3->setVisible(show);
}

void AudioNetworkDeviceSettingsWidget::ShowLicensing(bool show)
{
    m_ui.frmLicensing->setVisible(show);
    m_ui.frmRoomfold->setVisible(show);
    m_ui.hLine_4->setVisible(show);
}

// setChecked() does not emit clicked(), so filling the buttons neither runs the slots below nor
// marks the project as changed.
void AudioNetworkDeviceSettingsWidget::UpdateLicensing(Matrixon* device)
{
    if (!device)
        return;
    m_ui.pbStagepoint->setChecked(device->IsStagepointEnabled());
    m_ui.pbRoomfold->setChecked(device->IsRoomfoldEnabled());
}

void AudioNetworkDeviceSettingsWidget::on_ledName_editingFinished()
{
    if (!m_device)
        return;
    // The device corrects forbidden characters and the length; the field
    // shows what it keeps. A control character, which the device would
    // turn into a dash unseen, or no name at all is refused first.
    const QString typed = m_ui.ledName->text();
    // The length test is switched off by the largest int, because the device shortens the name
    // itself. Trimming serves the test alone: a name of three spaces is refused as empty, while an
    // accepted name is passed on as typed.
    const QString refusal = NameRule::Refusal(typed.trimmed(), /*maximumLength=*/std::numeric_limits<int>::max());
    if (refusal.isEmpty())
        m_device->SetName(typed);
    // Read back in both cases: after a refusal this restores the former name, otherwise it shows
    // the corrected one.
    SetText(m_ui.ledName, m_device->GetName());
    if (!refusal.isEmpty())
        InputRefusal::Tell(m_application, tr("Name"), refusal);
}

void AudioNetworkDeviceSettingsWidget::on_ledRemId_editingFinished()
{
    if (!m_device)
        return;
    // Copied before the device is changed, because OnRemIdChanged() may rewrite the field while
    // SetRemoteId() runs.
    const QString text = m_ui.ledRemId->text();
    const RemoteId id(text);
    if (id.isValidId())
    {
        m_device->SetRemoteId(id);
        // Nothing is left to do when the text already had the standard form and the device took it
        // unchanged. A valid ID written in another form goes on and is rewritten below without a
        // message.
        if (text == id.toString() && m_device->GetRemoteIdString() == text)
            return;
    }
    SetText(m_ui.ledRemId, m_device->GetRemoteIdString());
    // Two outcomes are reported: the text was no ID, or the device kept a different one from the
    // one asked for.
    if (!id.isValidId())
        InputRefusal::Tell(m_application, tr("Remote ID"), RemoteId::Refusal(text));
    else if (m_device->GetRemoteIdString() != id.toString())
        // The device fits an ID to its remote-ID mode.
        InputRefusal::TellTaken(m_application, tr("Remote ID"),
            tr("The device cannot take the remote ID %1; it took %2.")
                .arg(id.toString(), m_device->GetRemoteIdString()));
}

void AudioNetworkDeviceSettingsWidget::on_pbStagepoint_clicked()
{
    // The cast gives null for no device and for one of another class, so a click then changes
    // nothing. The button has already switched when clicked() arrives, so isChecked() is the new
    // state.
    if (auto* engine = qobject_cast<Matrixon*>(m_device))
    {
        engine->EnableStagepoint(m_ui.pbStagepoint->isChecked());
        if (m_application)
            m_application->SetChanged(true);
    }
}

void AudioNetworkDeviceSettingsWidget::on_pbRoomfold_clicked()
{
    if (auto* engine = qobject_cast<Matrixon*>(m_device))
    {
        engine->EnableRoomfold(m_ui.pbRoomfold->isChecked());
        if (m_application)
            m_application->SetChanged(true);
    }
}

void AudioNetworkDeviceSettingsWidget::OnApplicationReset()
{
    SetAudioNetworkDevice(SelectedDevice());
}

void AudioNetworkDeviceSettingsWidget::OnNameChanged(QString newName)
{
    SetText(m_ui.ledName, newName);
}

// For other types the field is kept empty, so their changes are not shown.
void AudioNetworkDeviceSettingsWidget::OnRemIdChanged(RemoteId, RemoteId newId)
{
    if (m_type == AudioNetworkDevice_Abstract::AN_Matrixon)
        SetText(m_ui.ledRemId, newId.toString());
}

// Acts when the selection differs from the shown device. Filling the form again for the same
// device would overwrite a name that is still being typed.
void AudioNetworkDeviceSettingsWidget::OnAudioNetworkDevicesChanged()
{
    if (SelectedDevice() != m_device)
        SetAudioNetworkDevice(SelectedDevice());
}

void AudioNetworkDeviceSettingsWidget::OnAudioNetworkDeviceSelected(AudioNetworkDevice_Abstract* anDevice)
{
    SetAudioNetworkDevice(anDevice);
}

// With m_device null the editing slots return at once until another device is set.
void AudioNetworkDeviceSettingsWidget::OnCleared()
{
    // The devices no longer exist: nothing to disconnect from.
    m_device = nullptr;
}
