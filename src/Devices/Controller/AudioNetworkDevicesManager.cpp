/*
 * Creates, names, selects and removes the audio network devices of a project and exports them as a
 * Dante preset. The manager keeps no list of its own: its queries read the registry in
 * DevicesManager, which in turn calls back here to create devices while a project is read or
 * copied. Adding a device makes its name unique, connects its signals and files it; removal goes
 * through the registry, which clears and deletes the device. AudioNetworkDevicesChanged also marks
 * the project as changed, so the emitting methods hold it back in certain operating states. The
 * preset is built in memory first and then written to disk in one piece.
 */
#include "Devices/Controller/AudioNetworkDevicesManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/Matrixon.h"
#include "Utility/Controller/XmlText.h"

#include <QSaveFile>
#include <QSet>

namespace
{

// Lines of the preset: tabs for the indent, the text, a line feed.
class PresetLines
{
public:
    // Writes the text as it is, without escaping. Callers therefore pass markup made of constants
    // and channel numbers here, while names and other free text go through Element.
    void Line(int indent, const QString& text)
    {
        m_content.append(QByteArray(indent, '\t'));
        m_content.append(text.toUtf8());
        m_content.append('\n');
    }
    void Element(int indent, const QString& tag, const QString& text)
    {
        // Escaping keeps a name with an ampersand or an angle bracket from breaking the XML. The
        // two-argument arg fills its places in one pass, so a device name that itself contains %1
        // stays literal; two chained arg calls would replace it.
        Line(indent, QStringLiteral("<%1>%2</%1>").arg(tag, XmlText::Escaped(text)));
    }
    QByteArray Content() const { return m_content; }

private:
    QByteArray m_content;
};

// Decides in AppendTransmitChannel whether a channel appears under its own name or under its
// number.
bool IsPatched(const IoChannel* channel)
{
    return !channel->GetConnectors(false).isEmpty();
}

// Writes the fields that tell the device types apart. Matrixon takes its model name from the
// device, whereas the Bridgeon values are all constants.
void AppendModelLines(PresetLines& lines, const AudioNetworkDevice_Abstract* device)
{
    constexpr int Indent = 2;
    switch (device->GetAudioNetworkDeviceType())
    {
    case AudioNetworkDevice_Abstract::AN_Matrixon:
        lines.Element(Indent, QStringLiteral("model_id"), QStringLiteral("5043496500000000"));
        lines.Element(Indent, QStringLiteral("model_name"), device->GetDeviceModelString());
        lines.Element(Indent, QStringLiteral("model_version"), QStringLiteral("1.0.0"));
        lines.Element(Indent, QStringLiteral("device_type"), QStringLiteral("5043496500000000"));
        lines.Element(Indent, QStringLiteral("device_type_string"), QStringLiteral("Dante PCIe IF"));
        break;
    case AudioNetworkDevice_Abstract::AN_Bridgeon:
        lines.Element(Indent, QStringLiteral("model_id"), QStringLiteral("0000000600000001"));
        lines.Element(Indent, QStringLiteral("model_name"), QStringLiteral("Bridgeon Audio Network Bridge"));
        lines.Element(Indent, QStringLiteral("model_version"), QStringLiteral("1.0.0"));
        lines.Element(Indent, QStringLiteral("device_type"), QStringLiteral("426B6C796E320000"));
        lines.Element(Indent, QStringLiteral("device_type_string"), QStringLiteral("Brooklyn II"));
        break;
    // Another type gets no model lines and the rest of its device element is written as usual, so
    // a new type needs its own case here.
    default:
        break;
    }
}

// A patched channel carries its name as both label and name. An unpatched one has no label and its
// number as the name: channel 5 without a patch is simply named 5.
void AppendTransmitChannel(PresetLines& lines, const IoChannel* channel)
{
    const QString number = QString::number(channel->GetChannelId());
    lines.Line(2, QStringLiteral("<txchannel danteId=\"%1\">").arg(number));
    if (IsPatched(channel))
    {
        lines.Element(3, QStringLiteral("label"), channel->GetChannelName());
        lines.Element(3, QStringLiteral("name"), channel->GetChannelName());
    }
    else
        lines.Element(3, QStringLiteral("name"), number);
    lines.Line(2, QStringLiteral("</txchannel>"));
}

void AppendReceiveChannel(PresetLines& lines, const IoChannel* channel)
{
    const QString number = QString::number(channel->GetChannelId());
    lines.Line(2, QStringLiteral("<rxchannel danteId=\"%1\">").arg(number));
    const QList<IoChannelConnector*> connectors = channel->GetConnectors(false);
    // With several connectors the last one in the list decides the subscription. A connector
    // without an output channel counts as no subscription, and the channel then falls back to its
    // number as the name.
    const IoChannel* source = connectors.isEmpty() ? nullptr : connectors.last()->GetOutputChannel();
    if (source)
    {
        const auto* sourceDevice = qobject_cast<const Device_Abstract*>(source->parent());
        lines.Element(3, QStringLiteral("name"), channel->GetChannelName());
        lines.Element(3, QStringLiteral("subscribed_channel"), source->GetChannelName());
        // The sending device is found as the QObject parent of the source channel. If that parent
        // is no device, the element is still written, but empty.
        lines.Element(3, QStringLiteral("subscribed_device"), sourceDevice ? sourceDevice->GetName() : QString());
    }
    else
        lines.Element(3, QStringLiteral("name"), number);
    lines.Line(2, QStringLiteral("</rxchannel>"));
}

} // namespace

AudioNetworkDevicesManager::AudioNetworkDevicesManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, DevicesManager* devicesManager,
    QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_devicesManager(devicesManager)
{
    // Any announced change of the device list thereby marks the project as changed. Code that
    // holds the signal back, as when a project file is read, also avoids that mark.
    connect(this, &AudioNetworkDevicesManager::AudioNetworkDevicesChanged, this,
        &AudioNetworkDevicesManager::OnModification);
}

QList<AudioNetworkDevice_Abstract*> AudioNetworkDevicesManager::GetAllAudioNetworkDevices() const
{
    // The list is a copy, so callers can add or remove devices while they loop over it. Without a
    // devices manager it is empty, which lets the look-ups below go without a null check.
    return m_devicesManager ? m_devicesManager->GetAudioNetworkDevices() : QList<AudioNetworkDevice_Abstract*>();
}

// Without an application no state matches, so the callers, which test for states that suppress a
// signal, go on to emit it.
bool AudioNetworkDevicesManager::IsOperatingStateOneOf(std::initializer_list<int> states) const
{
    if (!m_application)
        return false;
    const int state = m_application->GetOperatingState();
    for (int candidate : states)
    {
        if (state == candidate)
            return true;
    }
    return false;
}

QList<AudioNetworkDevice_Abstract*> AudioNetworkDevicesManager::GetAudioNetworkDevices(
    AudioNetworkDevice_Abstract::AudioNetworkDeviceType type) const
{
    QList<AudioNetworkDevice_Abstract*> devices;
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
    {
        if (type == AudioNetworkDevice_Abstract::AN_Unknown || device->GetAudioNetworkDeviceType() == type)
            devices.append(device);
    }
    return devices;
}

// AN_Unknown is no wildcard here, unlike in GetAudioNetworkDevices: it counts just the devices
// that report this very type.
int AudioNetworkDevicesManager::GetAudioNetworkDeviceCount(
    AudioNetworkDevice_Abstract::AudioNetworkDeviceType type) const
{
    int count = 0;
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
    {
        if (device->GetAudioNetworkDeviceType() == type)
            ++count;
    }
    return count;
}

int AudioNetworkDevicesManager::GetAudioNetworkDeviceCount(const QString& typeText) const
{
    // The types are listed by hand here, in IsModelSupported, in both creating overloads of
    // AddAudioNetworkDevice and in AppendModelLines. A new device type has to be added to each of
    // them.
    for (auto type : {AudioNetworkDevice_Abstract::AN_Bridgeon, AudioNetworkDevice_Abstract::AN_Matrixon})
    {
        if (typeText == AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(type))
            return GetAudioNetworkDeviceCount(type);
    }
    return 0;
}

// DevicesManager asks this before it creates a device from a model text in the project file, so a
// text accepted here must also be one that AddAudioNetworkDevice can turn into a device.
bool AudioNetworkDevicesManager::IsModelSupported(const QString& model) const
{
    return model == AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(AudioNetworkDevice_Abstract::AN_Bridgeon)
        || model == AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(AudioNetworkDevice_Abstract::AN_Matrixon);
}

// The new device starts with its type text as the name, and filing it makes that name unique: a
// first Bridgeon keeps "Bridgeon", a second becomes "Bridgeon-1", a third "Bridgeon-2". The device
// is a child of this manager from the start, so the registry does not adopt it.
AudioNetworkDevice_Abstract* AudioNetworkDevicesManager::AddAudioNetworkDevice(
    AudioNetworkDevice_Abstract::AudioNetworkDeviceType type)
{
    AudioNetworkDevice_Abstract* device = nullptr;
    if (type == AudioNetworkDevice_Abstract::AN_Bridgeon)
        device = new Bridgeon(m_application, m_projectServiceProvider, this);
    else if (type == AudioNetworkDevice_Abstract::AN_Matrixon)
        device = new Matrixon(m_application, m_projectServiceProvider, this);
    if (!device)
        return nullptr;
    device->SetName(AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(type));
    AddAudioNetworkDevice(device);
    return device;
}

AudioNetworkDevice_Abstract* AudioNetworkDevicesManager::AddAudioNetworkDevice(const QString& model)
{
    for (auto type : {AudioNetworkDevice_Abstract::AN_Bridgeon, AudioNetworkDevice_Abstract::AN_Matrixon})
    {
        if (model == AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(type))
            return AddAudioNetworkDevice(type);
    }
    return nullptr;
}

void AudioNetworkDevicesManager::AddAudioNetworkDevice(AudioNetworkDevice_Abstract* device)
{
    // A device that is already filed is left as it is, so neither its name nor its connections are
    // touched again.
    if (!device || !m_devicesManager || GetAllAudioNetworkDevices().contains(device))
        return;
    // The name is settled before NameChanged is connected and before the device is in the
    // registry. Listeners of the changed list therefore see the final name.
    CheckDeviceName(device);
    connect(device, &Device_Abstract::NameChanged, this, &AudioNetworkDevicesManager::OnAudioNetworkDeviceNameChanged,
        Qt::UniqueConnection);
    connect(
        device, &Device_Abstract::Modified, this, &AudioNetworkDevicesManager::OnModification, Qt::UniqueConnection);
    connect(device, &Device_Abstract::IoChannelConnectionRemoved, this,
        &AudioNetworkDevicesManager::IoChannelConnectionRemoved, Qt::UniqueConnection);
    connect(device, &AudioNetworkDevice_Abstract::AboutToBeCleared, this,
        &AudioNetworkDevicesManager::OnAudioNetworkDeviceAboutToBeCleared, Qt::UniqueConnection);
    m_devicesManager->AddDevice(device);
    // While a project file is read, devices arrive one after another; the list is not announced
    // for each of them, and loading does not mark the project as changed through this signal.
    if (!IsOperatingStateOneOf({ApplicationExtended_Interface::OperatingStateReadingProjectFile}))
        emit AudioNetworkDevicesChanged(GetAllAudioNetworkDevices());
}

void AudioNetworkDevicesManager::CheckDeviceName(AudioNetworkDevice_Abstract* device)
{
    if (!device)
        return;
    QSet<QString> others;
    for (AudioNetworkDevice_Abstract* other : GetAllAudioNetworkDevices())
    {
        // The device itself is left out, since it may already be filed and would otherwise collide
        // with its own name.
        if (other != device)
            others.insert(other->GetName().toLower());
    }
    const QString name = device->GetName();
    if (!others.contains(name.toLower()))
        return;
    QString candidate;
    // The loop ends because the other names are finite: with n of them, one of the first n + 1
    // numbers is free. If "foh" and "foh-1" are taken, a device named "FOH" becomes "FOH-2". The
    // suffix goes onto the whole name, so a second "FOH-1" becomes "FOH-1-1".
    for (int number = 1;; ++number)
    {
        candidate = name + QStringLiteral("-%1").arg(number);
        if (!others.contains(candidate.toLower()))
            break;
    }
    // The blocker silences all signals of the device during the renaming. Without it, NameChanged
    // would lead back into OnAudioNetworkDeviceNameChanged, which calls this method.
    const QSignalBlocker blocker(device);
    device->SetName(candidate);
}

void AudioNetworkDevicesManager::OnAudioNetworkDeviceNameChanged()
{
    // The device comes from sender(), so this slot does something only when a device's signal
    // invokes it; a direct call finds no sender and returns.
    auto* device = qobject_cast<AudioNetworkDevice_Abstract*>(sender());
    if (!device)
        return;
    // The name is made unique before the change is passed on, so listeners that read it get the
    // final one, which may differ from what was entered.
    CheckDeviceName(device);
    emit AudioNetworkDeviceNameChanged(device);
}

void AudioNetworkDevicesManager::OnAudioNetworkDeviceAboutToBeCleared()
{
    if (auto* device = qobject_cast<AudioNetworkDevice_Abstract*>(sender()))
        emit AudioNetworkDeviceAboutToBeRemoved(device);
}

void AudioNetworkDevicesManager::OnModification()
{
    if (m_application)
        m_application->SetChanged(true);
}

void AudioNetworkDevicesManager::RemoveAudioNetworkDevice(AudioNetworkDevice_Abstract* device)
{
    if (!device || !GetAllAudioNetworkDevices().contains(device))
        return;
    // These two connections go before the registry clears the device, so that changes made during
    // clearing are not taken for edits by the user.
    disconnect(
        device, &Device_Abstract::NameChanged, this, &AudioNetworkDevicesManager::OnAudioNetworkDeviceNameChanged);
    disconnect(device, &Device_Abstract::Modified, this, &AudioNetworkDevicesManager::OnModification);
    m_devicesManager->RemoveDevice(device);
    // AboutToBeCleared stays connected until RemoveDevice has cleared the device, so that
    // AudioNetworkDeviceAboutToBeRemoved can still be sent. The pointer is still valid here
    // because the registry deletes the device with deleteLater.
    disconnect(device, &AudioNetworkDevice_Abstract::AboutToBeCleared, this,
        &AudioNetworkDevicesManager::OnAudioNetworkDeviceAboutToBeCleared);
    // In these states the devices go as part of a larger operation, so neither the new list nor
    // the change mark is sent for a single one.
    if (!IsOperatingStateOneOf({ApplicationExtended_Interface::OperatingStateReadingProjectFile,
            ApplicationExtended_Interface::OperatingStateClearingProject,
            ApplicationExtended_Interface::OperatingStateClearingDevices}))
        emit AudioNetworkDevicesChanged(GetAllAudioNetworkDevices());
}

void AudioNetworkDevicesManager::RemoveSelectedDeviceWithDialog()
{
    if (GetAllAudioNetworkDevices().isEmpty() || !m_application)
        return;
    const int answer = m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion,
        tr("Delete audio network devices"),
        tr("Are you sure you want to delete all selected audio network devices including all their settings?"),
        ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
        ApplicationExtended_Interface::ButtonNo);
    if (answer != ApplicationExtended_Interface::ButtonYes)
        return;
    // The selection is collected after the answer, so it reflects the registry as it is once the
    // message box has closed. The separate list is needed because each removal changes the
    // registry.
    QList<AudioNetworkDevice_Abstract*> selected;
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
    {
        if (device->IsSelected())
            selected.append(device);
    }
    while (!selected.isEmpty())
        RemoveAudioNetworkDevice(selected.takeLast());
}

// Selects one device and deselects the others. Null leaves the selection as it is; a device that
// is not in the registry clears the selection without a signal.
void AudioNetworkDevicesManager::SelectAudioNetworkDevice(AudioNetworkDevice_Abstract* device)
{
    if (!device)
        return;
    for (AudioNetworkDevice_Abstract* candidate : GetAllAudioNetworkDevices())
    {
        const bool selected = candidate == device;
        candidate->SetSelected(selected);
        if (selected)
            emit AudioNetworkDeviceSelected(device);
    }
}

AudioNetworkDevice_Abstract* AudioNetworkDevicesManager::GetSelectedAudioNetworkDevice() const
{
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
    {
        if (device->IsSelected())
            return device;
    }
    return nullptr;
}

AudioNetworkDevice_Abstract* AudioNetworkDevicesManager::GetAudioNetworkDevice(quint64 uniqueId) const
{
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
    {
        if (device->GetUniqueId() == uniqueId)
            return device;
    }
    return nullptr;
}

// Compares channels by address, not by number or name, and searches outputs alone, so an input
// channel of a device is not found.
AudioNetworkDevice_Abstract* AudioNetworkDevicesManager::GetAudioNetworkDevice(
    Trevalo::AudioNetworkProtocol protocol, const IoChannel* channel) const
{
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
    {
        for (IoChannel* output : device->GetOutputChannels(protocol))
        {
            if (output == channel)
                return device;
        }
    }
    return nullptr;
}

void AudioNetworkDevicesManager::Clear()
{
    if (m_devicesManager)
        m_devicesManager->ClearAudioNetworkDevices();
    // Cleared is sent in any operating state, after the devices are gone; the list follows only
    // outside of reading and clearing a project.
    emit Cleared();
    if (!IsOperatingStateOneOf({ApplicationExtended_Interface::OperatingStateReadingProjectFile,
            ApplicationExtended_Interface::OperatingStateClearingProject}))
        emit AudioNetworkDevicesChanged(GetAllAudioNetworkDevices());
}

void AudioNetworkDevicesManager::SetProjectServiceProvider(
    const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    // The provider is stored for devices created later and handed to those that exist already.
    m_projectServiceProvider = provider;
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
        device->SetProjectServiceProvider(provider);
}

QList<Trevalo::ReturnData> AudioNetworkDevicesManager::ValidateAudioNetwork() const
{
    QList<Trevalo::ReturnData> findings;
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
    {
        if (device->GetAudioNetworkDeviceType() == AudioNetworkDevice_Abstract::AN_Bridgeon)
            continue;
        // Device number 0 is also what a device gets when the registry finds no unused remote id,
        // so that case surfaces here as well.
        if (device->GetRemoteId().device() != 0)
            continue;
        const Trevalo::ReturnData finding(Trevalo::ReturnInvalidRemoteId,
            tr("Invalid ID %1 for %2 %3. The value for the first digit must be between 0 and 7. The value for the "
               "last two digits must be between 01 and 63.")
                .arg(device->GetRemoteIdString(), device->GetAudioNetworkDeviceTypeDescription(), device->GetName()),
            false, device);
        if (!findings.contains(finding))
            findings.append(finding);
    }
    return findings;
}

QByteArray AudioNetworkDevicesManager::CreateDantePreset() const
{
    PresetLines lines;
    // Without an application or an open project the preset still comes out, with an empty name.
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    lines.Line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    lines.Line(0, QStringLiteral("<preset version=\"2.0.0\">"));
    lines.Element(1, QStringLiteral("name"), project ? project->GetName() : QString());
    lines.Element(1, QStringLiteral("description"), QStringLiteral("Dante Controller preset"));
    for (AudioNetworkDevice_Abstract* device : GetAllAudioNetworkDevices())
    {
        lines.Line(1, QStringLiteral("<device>"));
        lines.Element(2, QStringLiteral("name"), device->GetName());
        lines.Line(2, QStringLiteral("<default_name></default_name>"));
        lines.Element(2, QStringLiteral("manufacturer_id"), QStringLiteral("6B656C766F6E0000"));
        lines.Element(2, QStringLiteral("manufacturer_name"), QStringLiteral("Kelvon"));
        AppendModelLines(lines, device);
        lines.Element(2, QStringLiteral("friendly_name"), device->GetName());
        for (const IoChannel* channel : device->GetOutputChannels(Trevalo::ProtocolDante))
            AppendTransmitChannel(lines, channel);
        for (const IoChannel* channel : device->GetInputChannels(Trevalo::ProtocolDante))
            AppendReceiveChannel(lines, channel);
        lines.Line(1, QStringLiteral("</device>"));
    }
    lines.Line(0, QStringLiteral("</preset>"));
    return lines.Content();
}

Trevalo::ReturnData AudioNetworkDevicesManager::WriteDantePresetFile(const QString& fileName) const
{
    if (GetAllAudioNetworkDevices().isEmpty())
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("No devices in the project."));
    // The content is complete before the file is opened, and the one result for a failed write
    // serves all three failure paths below.
    const QByteArray content = CreateDantePreset();
    const Trevalo::ReturnData notWritten(
        Trevalo::ReturnFileNotWritable, tr("Warning: Could not write file %1.").arg(fileName));
    // QSaveFile writes to a temporary file and puts it in place of the target on commit. On each
    // earlier return an existing preset therefore keeps its old content.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return notWritten;
    // A short write, such as on a full disk, counts as a failure just like an error value of -1.
    if (file.write(content) != content.size())
    {
        file.cancelWriting();
        return notWritten;
    }
    if (!file.commit())
        return notWritten;
    return Trevalo::ReturnData();
}
