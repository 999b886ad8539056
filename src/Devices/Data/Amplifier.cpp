/*
 * Keeps an amplifier's output channels, output mode and input type in step with its device model.
 * The model limits how many channels exist; the mode sets how channels 1 and 2, and 3 and 4, work
 * as pairs, and so which numbers a speaker class may use. Unused placeholder channels stand in for
 * the numbers that no cabinet takes, and they are rebuilt after a change of model or mode.
 * Requests coming from channels are passed on as signals and not carried out here, while
 * ValidateOutputMode and ValidateOutputChannel ask for a fitting value themselves and return the
 * change as a warning.
 */
#include "Devices/Data/Amplifier.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/InternalIoChannelConnectorsManager.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/RemoteDriverQueries.h"

#include <algorithm>

namespace
{

// The upper bound in ModePassesFilter: a class above it passes no mode at all.
constexpr int MaximumSpeakerClass = 10;

// Narrower than ClassGroup::TwoWay, which also takes in classes outside 0 to 10: class 11 falls in
// that group but is not two-way here.
bool IsTwoWayClass(int speakerClass)
{
    return speakerClass >= 3 && speakerClass <= 8;
}

// Classes 0, 1 and 10 take the first channel of a mixed pair, 2 and 9 the
// second; every other class counts as two-way when channels are chosen.
enum class ClassGroup
{
    // The order of the enumerators is the column order of the table in ValidOutputChannels, which
    // casts the group to an index. Change both together.
    First,
    SecondTwo,
    SecondNine,
    TwoWay
};

ClassGroup GroupOf(int speakerClass)
{
    switch (speakerClass)
    {
    case 0:
    case 1:
    case 10:
        return ClassGroup::First;
    case 2:
        return ClassGroup::SecondTwo;
    case 9:
        return ClassGroup::SecondNine;
    default:
        return ClassGroup::TwoWay;
    }
}

// The per-pair modes of a combined mode: {first pair, second pair}.
QPair<int, int> PairModes(int mode)
{
    // Pair modes are 0 dual channel, 1 mixed TOP/SUB and 2 two-way active. Mode 6, for example,
    // runs channels 1 and 2 two-way and channels 3 and 4 mixed. An unknown mode gives -1 for both
    // pairs, which must not be used as an index.
    switch (mode)
    {
    case 0:
        return {0, 0};
    case 1:
        return {1, 0};
    case 2:
        return {2, 0};
    case 3:
        return {0, 1};
    case 4:
        return {0, 2};
    case 5:
        return {1, 1};
    case 6:
        return {2, 1};
    case 7:
        return {1, 2};
    case 8:
        return {2, 2};
    default:
        return {-1, -1};
    }
}

// Whether the database filter lets a mode through for a speaker class; the
// class is compared unsigned, so a negative class passes none.
bool ModePassesFilter(int mode, int speakerClass, bool linnet)
{
    if (speakerClass < 0 || speakerClass > MaximumSpeakerClass)
        return false;
    // Within the accepted range this is the exact complement of IsTwoWayClass.
    const bool mixedClass = speakerClass <= 2 || speakerClass == 9 || speakerClass == 10;
    switch (mode)
    {
    case 0:
    case 1:
    case 3:
    case 5:
        return mixedClass;
    case 2:
        // On a Linnet mode 2 makes the only pair two-way, so just the two-way classes fit. On a
        // four-channel model the second pair is still in dual channel mode, so no class is ruled
        // out.
        return linnet ? IsTwoWayClass(speakerClass) : true;
    case 4:
    case 6:
    case 7:
        // One pair is two-way and the other is not in each of these modes, so neither kind of
        // class is filtered out.
        return true;
    case 8:
        return IsTwoWayClass(speakerClass);
    default:
        return false;
    }
}

} // namespace

Amplifier::Amplifier(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : Device_Abstract(application, Trevalo::DeviceCategoryAmplifier, projectServiceProvider, parent), m_app(application)
{
    SetSupportedProtocols({Trevalo::ProtocolAes});
    // The model must be stored before the loop and before the inputs are configured, because the
    // channel limit is read from it: Osprey gives four channels.
    StoreDeviceModel(Trevalo::DeviceModelOsprey);
    for (int channel = 1; channel <= GetMaxOutputChannelCount(); ++channel)
        AddAmplifierOutputChannel(static_cast<unsigned int>(channel));
    ConfigureInputChannels();
}

Amplifier& Amplifier::operator=(const Amplifier& other)
{
    // Without this test a self-assignment would delete the very channels it is about to copy.
    if (this == &other)
        return *this;
    Device_Abstract::operator=(other);
    m_app = other.m_app;
    m_inputType = other.m_inputType;
    // The members are set directly, so no OutputModeChanged is emitted and no placeholders are
    // rebuilt; the channels are copied one by one below instead.
    m_outputMode = other.m_outputMode;

    // The list is returned by value, so removing channels from the device does not disturb the
    // loop.
    for (AmplifierOutputChannel* channel : GetAmplifierOutputChannels())
        RemoveAmplifierChannel(channel, true);
    SetOutputChannels(Trevalo::ProtocolAnalog, {}, true);
    for (const AmplifierOutputChannel* otherChannel : other.GetAmplifierOutputChannels())
    {
        if (!otherChannel)
            continue;
        // Creation returns null for a number above this amplifier's channel limit, and such a
        // channel is left out of the copy.
        if (AmplifierOutputChannel* channel = AddAmplifierOutputChannel(otherChannel->GetChannelId()))
            *channel = *otherChannel;
    }

    for (AmplifierInputChannel* input : GetAmplifierInputChannels(Trevalo::ProtocolUndefined))
    {
        DisconnectInternalChannels(input);
        input->ClearUniqueId();
        RemoveInputChannel(static_cast<int>(input->GetChannelId()), input->GetAudioNetworkProtocolType());
    }
    for (const AmplifierInputChannel* otherInput : other.GetAmplifierInputChannels(Trevalo::ProtocolUndefined))
    {
        if (!otherInput)
            continue;
        if (AmplifierInputChannel* input =
                AddAmplifierInputChannel(otherInput->GetChannelId(), otherInput->GetAudioNetworkProtocolType()))
            *input = *otherInput;
    }
    // Routes join inputs to outputs, so they can be copied only once both sets of channels exist.
    CopyInternalConnections(*other.GetInternalConnectorsManager());
    return *this;
}

void Amplifier::Clear()
{
    for (AmplifierInputChannel* input : GetAmplifierInputChannels(Trevalo::ProtocolUndefined))
    {
        if (input)
            input->ClearUniqueId();
    }
    Device_Abstract::Clear();
}

// The order matters: the model goes first because the steps after it read it, and the placeholders
// come last because they depend on the mode that validation settled on.
void Amplifier::SetDeviceModel(Trevalo::DeviceModel model)
{
    if (model == GetDeviceModel())
        return;
    Device_Abstract::SetDeviceModel(model);
    // Findings of a model change are shown by the explicit validation.
    (void)ValidateOutputMode(Trevalo::OutputModeNone);
    ValidateInputType();
    ConfigureInputChannels();
    // Needed even when the mode did not change, since the channel count may have. From Osprey to
    // Wren in mode 0 with nothing used, placeholders 1 to 4 shrink to 1 alone.
    UpdateUnusedOutputChannels();
}

int Amplifier::GetMaxSubnet() const
{
    return GetMaxSubnet(GetDeviceModel());
}

int Amplifier::GetMaxSubnet(Trevalo::DeviceModel model)
{
    constexpr int LastRemoteNetworkSubnet = 99;
    constexpr int LastSmallModelSubnet = 7;
    // Any model that is not one of the five four-channel ones gets the small limit, unknown models
    // included.
    return IsAmplifierWithExtendedOutputMode(model) ? LastRemoteNetworkSubnet : LastSmallModelSubnet;
}

RemoteId::RemIdMode Amplifier::GetRemoteIdMode() const
{
    return GetRemoteIdMode(GetDeviceModel());
}

RemoteId::RemIdMode Amplifier::GetRemoteIdMode(Trevalo::DeviceModel model)
{
    switch (model)
    {
    case Trevalo::DeviceModelWren:
    case Trevalo::DeviceModelLinnet:
    case Trevalo::DeviceModelFinch:
        return RemoteId::RemIdModeCan;
    default:
        return RemoteId::RemIdModeRem;
    }
}

int Amplifier::GetMaxOutputChannelCount() const
{
    return GetMaxOutputChannelCount(GetDeviceModel());
}

int Amplifier::GetMaxOutputChannelCount(Trevalo::DeviceModel model)
{
    if (IsAmplifierWithExtendedOutputMode(model))
        return 4;
    if (model == Trevalo::DeviceModelLinnet || model == Trevalo::DeviceModelFinch)
        return 2;
    // Wren, and also any model that is not an amplifier, so a result of 1 does not prove that the
    // model is valid; IsAmplifierModel tells that.
    return 1;
}

bool Amplifier::IsAmplifierModel(Trevalo::DeviceModel model)
{
    return model == Trevalo::DeviceModelWren || model == Trevalo::DeviceModelLinnet
        || model == Trevalo::DeviceModelFinch || IsAmplifierWithExtendedOutputMode(model);
}

// Counts channels by ways in the current output mode. In mode 8 with channels 1 and 3 used the
// need is 2 + 2 = 4, so a Linnet is refused; a single used channel in dual mode needs 1 and fits
// anywhere.
bool Amplifier::TestModel(Trevalo::DeviceModel model) const
{
    if (model == GetDeviceModel())
        return true;
    const QList<AmplifierOutputChannel*> used = GetUsedChannels();
    int channelsNeeded = 0;
    for (const AmplifierOutputChannel* channel : used)
        channelsNeeded += GetWayCount(channel->GetChannelId());
    if (used.isEmpty() || channelsNeeded <= 1)
        return true;
    if (GetMaxOutputChannelCount(model) < channelsNeeded)
        return false;
    // Reached when more than one channel is needed and the count fits. Used channels in different
    // source groups still block the change, whatever the size of the new model.
    return !IsUsedInMultipleSourceGroups();
}

bool Amplifier::IsAmplifierWithExtendedOutputMode() const
{
    return IsAmplifierWithExtendedOutputMode(GetDeviceModel());
}

bool Amplifier::IsAmplifierWithExtendedOutputMode(Trevalo::DeviceModel model)
{
    // This list is the basis for the channel count, the subnet limit, the pair modes and several
    // feature tests. Adding a model here changes all of them.
    switch (model)
    {
    case Trevalo::DeviceModelOsprey:
    case Trevalo::DeviceModelHeron:
    case Trevalo::DeviceModelCurlew:
    case Trevalo::DeviceModelPlover:
    case Trevalo::DeviceModelEgret:
        return true;
    default:
        return false;
    }
}

bool Amplifier::IsAmplifierWithExtendedInputMode() const
{
    return IsAmplifierWithExtendedOutputMode();
}

bool Amplifier::SupportsBeamcraft() const
{
    return IsAmplifierWithExtendedOutputMode();
}

bool Amplifier::SupportsCablefit() const
{
    return IsAmplifierWithExtendedOutputMode();
}

bool Amplifier::IsAmplifierWithExtendedTalonInputSource() const
{
    return GetDeviceModel() == Trevalo::DeviceModelHeron || GetDeviceModel() == Trevalo::DeviceModelOsprey;
}

bool Amplifier::IsAmplifierWithExtendedWaderInputSource() const
{
    const Trevalo::DeviceModel model = GetDeviceModel();
    return model == Trevalo::DeviceModelCurlew || model == Trevalo::DeviceModelPlover
        || model == Trevalo::DeviceModelEgret;
}

bool Amplifier::IsFinchOrLinnet() const
{
    return GetDeviceModel() == Trevalo::DeviceModelFinch || GetDeviceModel() == Trevalo::DeviceModelLinnet;
}

bool Amplifier::ConfigurationEquals(const Amplifier& other) const
{
    return GetDeviceCategory() == other.GetDeviceCategory() && m_inputType == other.m_inputType
        && GetDeviceModel() == other.GetDeviceModel();
}

// Type and mode are taken over unchecked before the model is set, so that the validation in
// SetDeviceModel works on the copied values.
void Amplifier::ConfigureFromAmp(const Amplifier& other)
{
    m_inputType = other.m_inputType;
    m_outputMode = other.m_outputMode;
    SetDeviceModel(other.GetDeviceModel());
    Device_Abstract::SetName(other.GetName());
    // SetDeviceModel returns at once when the models are equal already, so the inputs are
    // configured here for that case too.
    ConfigureInputChannels();
}

QMap<Amplifier::DeviceInputMode, QString> Amplifier::InputModesOfModel(Trevalo::DeviceModel model)
{
    switch (model)
    {
    case Trevalo::DeviceModelFinch:
    case Trevalo::DeviceModelLinnet:
        // The two-channel models use InputModeDigital12Analog34 for plain "Digital". A test for
        // InputModeDigital alone would miss them.
        return {{InputModeAnalog, tr("Analog")}, {InputModeDigital12Analog34, tr("Digital")}};
    case Trevalo::DeviceModelOsprey:
    case Trevalo::DeviceModelHeron:
        return {{InputModeAnalog, tr("Analog")}, {InputModeDigital12Analog34, tr("Digital 1/2, Analog 3/4")},
            {InputModeAnalog12Digital34, tr("Analog 1/2, Digital 3/4")}, {InputModeDigital, tr("Digital")}};
    default:
        return {};
    }
}

// --- Output channels ---------------------------------------------------------

QList<AmplifierOutputChannel*> Amplifier::GetAmplifierOutputChannels() const
{
    QList<AmplifierOutputChannel*> channels;
    // Output channels are kept under the analog protocol. A channel of another class becomes a
    // null entry here, which is why callers test the pointers.
    for (IoChannel* channel : GetOutputChannels(Trevalo::ProtocolAnalog))
        channels.append(qobject_cast<AmplifierOutputChannel*>(channel));
    return channels;
}

AmplifierOutputChannel* Amplifier::GetAmplifierOutputChannel(int channelId) const
{
    for (AmplifierOutputChannel* channel : GetAmplifierOutputChannels())
    {
        if (channel && static_cast<int>(channel->GetChannelId()) == channelId)
            return channel;
    }
    return nullptr;
}

QList<AmplifierOutputChannel*> Amplifier::GetUsedChannels() const
{
    QList<AmplifierOutputChannel*> used;
    for (AmplifierOutputChannel* channel : GetAmplifierOutputChannels())
    {
        if (channel && !channel->IsUnused())
            used.append(channel);
    }
    return used;
}

QList<AmplifierOutputChannel*> Amplifier::GetUnusedChannels() const
{
    QList<AmplifierOutputChannel*> unused;
    for (AmplifierOutputChannel* channel : GetAmplifierOutputChannels())
    {
        if (channel && channel->IsUnused())
            unused.append(channel);
    }
    return unused;
}

// Comparing each channel with the first is enough, because one difference already means two
// groups. With no or one used channel the result is false.
bool Amplifier::IsUsedInMultipleSourceGroups() const
{
    const QList<AmplifierOutputChannel*> used = GetUsedChannels();
    for (int i = 1; i < used.size(); ++i)
    {
        if (used.at(i)->GetSourceGroupId() != used.first()->GetSourceGroupId())
            return true;
    }
    return false;
}

AmplifierOutputChannel* Amplifier::AddAmplifierOutputChannel(unsigned int channelId)
{
    if (static_cast<int>(channelId) > GetMaxOutputChannelCount())
        return nullptr;
    // An existing channel of that number is returned as it is, used or not, so repeated calls
    // create no duplicates.
    if (AmplifierOutputChannel* existing = GetAmplifierOutputChannel(static_cast<int>(channelId)))
        return existing;
    auto* channel = new AmplifierOutputChannel(m_app, m_projectServiceProvider, this, QString());
    // The number must be set before the channel is added, because the overload looks up the
    // placeholder to replace by that number.
    channel->SetChannelId(channelId);
    AddAmplifierOutputChannel(channel);
    return channel;
}

void Amplifier::AddAmplifierOutputChannel(AmplifierOutputChannel* channel)
{
    // Only a used channel of this amplifier ends here. An unused one passes on, which is why the
    // placeholder is compared with the channel itself before it is removed.
    if (!channel || GetUsedChannels().contains(channel))
        return;
    AmplifierOutputChannel* placeholder = GetAmplifierOutputChannel(static_cast<int>(channel->GetChannelId()));
    if (placeholder && placeholder != channel && placeholder->IsUnused())
        RemoveAmplifierChannel(placeholder, true);

    Amplifier* previous = channel->GetAmplifier();
    // The inputs must be collected before the routes are cut, since afterwards there would be
    // nothing left to rebuild them from.
    const QList<AmplifierInputChannel*> inputs = channel->GetAmplifierInputChannels();
    // The old routes are cut through the amplifier the channel comes from, or through this one
    // when it has none.
    if (previous)
        previous->DisconnectInternalChannels(channel);
    else
        DisconnectInternalChannels(channel);
    for (const AmplifierInputChannel* input : inputs)
    {
        // Inputs are matched by protocol and number. If the channel was fed by input 3 and this
        // amplifier has no input 3 of that protocol, that route is dropped.
        AmplifierInputChannel* own =
            GetAmplifierInputChannel(input->GetAudioNetworkProtocolType(), static_cast<int>(input->GetChannelId()));
        if (own)
            ConnectInternalChannels(channel, own, own->GetUniqueId());
    }
    // Set before the signals are connected, so for a channel that is new here nothing emitted
    // during this call is relayed by this amplifier.
    channel->SetAmplifier(this);
    AddOutputChannel(static_cast<IoChannel*>(channel));
    ConnectChannelSignals(channel);
}

void Amplifier::RemoveAmplifierChannel(AmplifierOutputChannel* channel, bool deleteChannel)
{
    if (!channel)
        return;
    // Cut first, so that signals sent during the removal or deletion are not relayed.
    DisconnectChannelSignals(channel);
    // Routes stay on a channel that is handed back, because AddAmplifierOutputChannel of the next
    // amplifier reads them to carry them over.
    if (deleteChannel)
        DisconnectInternalChannels(channel);
    RemoveOutputChannel(channel, Trevalo::ProtocolAnalog, deleteChannel);
}

// Unique connections let a channel be added twice without each request being relayed twice.
void Amplifier::ConnectChannelSignals(AmplifierOutputChannel* channel)
{
    connect(channel, &AmplifierOutputChannel::ModelChangeRequested, this,
        &Amplifier::OnAmplifierChannelModelChangeRequested, Qt::UniqueConnection);
    connect(channel, &AmplifierOutputChannel::RemoteAddressChangeRequested, this,
        &Amplifier::OnAmplifierChannelRemoteAddressChangeRequested, Qt::UniqueConnection);
    connect(channel, &AmplifierOutputChannel::OutputModeChangeRequested, this,
        &Amplifier::OnAmplifierChannelOutputModeChangeRequested, Qt::UniqueConnection);
    connect(channel, &AmplifierOutputChannel::AboutToDelete, this, &Amplifier::OnAmplifierChannelAboutToDelete,
        Qt::UniqueConnection);
    connect(channel, &AmplifierOutputChannel::ChannelChanged, this, &Amplifier::OnAmplifierOutputChannelIdChanged,
        Qt::UniqueConnection);
    connect(channel, &AmplifierOutputChannel::AmplifierChanged, this, &Amplifier::OnAmplifierChannelAmplifierChanged,
        Qt::UniqueConnection);
}

void Amplifier::DisconnectChannelSignals(AmplifierOutputChannel* channel)
{
    // The null signal and null method are wildcards: every connection from this channel to this
    // amplifier goes, not only those made in ConnectChannelSignals.
    disconnect(channel, nullptr, this, nullptr);
}

void Amplifier::UpdateUnusedOutputChannels()
{
    QList<unsigned int> expected;
    // Steps over the second channel of a two-way pair. Mode 2 on four channels gives 1, 3, 4 and
    // mode 8 gives 1, 3. The way count is at least 1, so the loop ends.
    for (unsigned int n = 1; static_cast<int>(n) <= GetMaxOutputChannelCount();
         n += static_cast<unsigned int>(GetWayCount(n)))
        expected.append(n);
    for (const AmplifierOutputChannel* channel : GetUsedChannels())
        expected.removeAll(channel->GetChannelId());
    for (AmplifierOutputChannel* channel : GetUnusedChannels())
    {
        // Read before the removal below, which deletes the channel.
        const unsigned int number = channel->GetChannelId();
        if (!expected.contains(number))
            RemoveAmplifierChannel(channel, true);
        // Taking the number out after its first placeholder means that a second unused channel
        // with the same number is no longer expected and is removed.
        expected.removeAll(number);
    }
    // What is left has neither a used channel nor a placeholder. qAsConst keeps the loop from
    // detaching the list.
    for (unsigned int n : qAsConst(expected))
    {
        if (AmplifierOutputChannel* channel = AddAmplifierOutputChannel(n))
            channel->SetUnused(true);
    }
}

void Amplifier::OnAmplifierChannelModelChangeRequested(Trevalo::DeviceModel model)
{
    // sender() is set only while a signal is being delivered; a direct call finds null and emits
    // nothing.
    auto* channel = qobject_cast<AmplifierOutputChannel*>(sender());
    if (channel && model != GetDeviceModel())
        emit AmplifierChannelModelChangeRequested(channel, model);
}

void Amplifier::OnAmplifierChannelRemoteAddressChangeRequested(const RemoteAddress& address)
{
    if (auto* channel = qobject_cast<AmplifierOutputChannel*>(sender()))
        emit AmplifierChannelRemoteAddressChangeRequested(channel, address);
}

void Amplifier::OnAmplifierChannelOutputModeChangeRequested(Trevalo::AmplifierOutputMode mode)
{
    auto* channel = qobject_cast<AmplifierOutputChannel*>(sender());
    // The mode is not changed here. Whoever handles the relayed signal decides, and a request for
    // the present mode is dropped.
    if (channel && mode != m_outputMode)
        emit AmplifierChannelOutputModeChangeRequested(channel, mode);
}

void Amplifier::OnAmplifierChannelAboutToDelete()
{
    // The sender is being destroyed: it is no AmplifierOutputChannel any
    // more, so the relay carries null.
    emit AmplifierChannelAboutToDelete(qobject_cast<AmplifierOutputChannel*>(sender()));
}

void Amplifier::OnAmplifierOutputChannelIdChanged(unsigned int oldChannelId, unsigned int newChannelId)
{
    emit AmplifierOutputChannelIdChanged(qobject_cast<AmplifierOutputChannel*>(sender()), oldChannelId, newChannelId);
}

void Amplifier::OnAmplifierChannelAmplifierChanged(Amplifier* oldAmp, Amplifier* newAmp)
{
    emit AmplifierChannelAmplifierChanged(qobject_cast<AmplifierOutputChannel*>(sender()), oldAmp, newAmp);
}

// --- Output modes ------------------------------------------------------------

Trevalo::AmplifierOutputMode Amplifier::GetOutputMode() const
{
    return m_outputMode;
}

// In mode 4, which is {0, 2}, channel 1 gives 0 and channel 3 gives 2. Numbers above 4 are not
// rejected but read as the second pair.
int Amplifier::GetOutputModeOnChannel(int channel) const
{
    if (channel < 1)
        return -1;
    const QPair<int, int> pairs = PairModes(static_cast<int>(m_outputMode));
    return channel <= 2 ? pairs.first : pairs.second;
}

int Amplifier::GetWayCount(unsigned int channel) const
{
    if (static_cast<int>(channel) < 1)
        return 1;
    // A pair mode of -1 from an unknown mode also counts as one way, so callers can add up or step
    // by the result without a check.
    return GetOutputModeOnChannel(static_cast<int>(channel)) == Trevalo::OutputMode2WayActive ? 2 : 1;
}

QString Amplifier::GetOutputModeDescription() const
{
    return GetOutputModeDescription(m_outputMode);
}

QString Amplifier::GetOutputModeDescription(Trevalo::AmplifierOutputMode mode) const
{
    return OutputModeDescription(GetDeviceModel(), static_cast<int>(mode));
}

QString Amplifier::OutputModeDescription(Trevalo::DeviceModel model, int mode)
{
    static const QStringList pairTexts = {
        QStringLiteral("Dual Channel"), QStringLiteral("Mix TOP/SUB"), QStringLiteral("2-Way Active")};
    if (model == Trevalo::DeviceModelWren)
        return QStringLiteral("--");
    if (IsAmplifierWithExtendedOutputMode(model))
    {
        const QPair<int, int> pairs = PairModes(mode);
        // The pair modes index pairTexts below, so -1 has to be caught first. Mode 7 then reads
        // "Mix TOP/SUB / 2-Way Active".
        if (pairs.first < 0)
            return QString();
        return pairTexts.at(pairs.first) + QStringLiteral(" / ") + pairTexts.at(pairs.second);
    }
    return mode >= 0 && mode <= 2 ? pairTexts.at(mode) : QString();
}

QMap<Trevalo::AmplifierOutputMode, QString> Amplifier::GetValidOutputModesAndDescription(
    int speakerId, int speakerClass, Trevalo::ReturnData* queryResult) const
{
    QMap<Trevalo::AmplifierOutputMode, QString> modes;
    // Finch and Wren have a single fixed mode and need no database. queryResult is left untouched
    // for them, so the caller should pass in one that holds no error.
    if (GetDeviceModel() == Trevalo::DeviceModelFinch)
    {
        modes.insert(Trevalo::OutputModeDualChannel, QStringLiteral("Dual Channel"));
        return modes;
    }
    if (GetDeviceModel() == Trevalo::DeviceModelWren)
    {
        modes.insert(Trevalo::OutputModeDualChannel, QStringLiteral("--"));
        return modes;
    }
    QMap<int, QString> rows;
    const Trevalo::ReturnData result = RemoteDriverQueries::OutputModeTexts(GetDeviceModel(), speakerId, rows);
    if (queryResult)
        *queryResult = result;
    const bool linnet = GetDeviceModel() == Trevalo::DeviceModelLinnet;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
    {
        // The database rows depend on the model and speaker id only; the speaker class narrows
        // them here.
        if (ModePassesFilter(row.key(), speakerClass, linnet))
            modes.insert(static_cast<Trevalo::AmplifierOutputMode>(row.key()), row.value());
    }
    return modes;
}

Trevalo::ReturnData Amplifier::ValidateOutputMode(Trevalo::AmplifierOutputMode preferredMode)
{
    Trevalo::ReturnData result;
    const Trevalo::AmplifierOutputMode oldMode = m_outputMode;
    const QList<AmplifierOutputChannel*> used = GetUsedChannels();
    for (AmplifierOutputChannel* channel : used)
    {
        if (!channel)
            continue;
        Trevalo::ReturnData queryResult;
        const QList<Trevalo::AmplifierOutputMode> allowed =
            GetValidOutputModesAndDescription(channel->GetSpeakerId(), channel->GetSpeakerClass(), &queryResult).keys();
        if (queryResult.IsError())
        {
            // Without the allowed modes nothing is known to be wrong: the
            // channel stays as it is and the failure is reported as a
            // warning, so the caller keeps the cabinet's speaker id.
            result += Trevalo::ReturnData(Trevalo::ReturnWarning, queryResult.message, false, this);
            continue;
        }
        // m_outputMode is read afresh for each channel, so a mode changed on behalf of an earlier
        // channel is what the next one is checked against.
        if (allowed.contains(m_outputMode))
            continue;
        // The preferred mode wins if allowed, then the lowest allowed one, as QMap keys are
        // sorted, then dual channel. With 2, 4 and 8 allowed, a preference of 4 gives 4 and no
        // preference gives 2.
        Trevalo::AmplifierOutputMode mode = Trevalo::OutputModeDualChannel;
        if (preferredMode != Trevalo::OutputModeNone && allowed.contains(preferredMode))
            mode = preferredMode;
        else if (!allowed.isEmpty())
            mode = allowed.first();
        channel->SetOutputMode(mode, true);
    }
    // Compares the first mode with the final one, so several changes in the loop yield a single
    // finding, and a change that was undone yields none.
    if (!used.isEmpty() && m_outputMode != oldMode)
    {
        // The finding names the amplifier even when it is the only one.
        if (result == Trevalo::ReturnData())
            result.object = this;
        result += Trevalo::ReturnData(Trevalo::ReturnWarningResolved,
            tr("Amplifier output mode '%1' changed to '%2' for ID %3")
                .arg(GetOutputModeDescription(oldMode), GetOutputModeDescription(m_outputMode), GetRemoteIdString()),
            false, this);
    }
    return result;
}

bool Amplifier::TestOutputMode(Trevalo::AmplifierOutputMode mode) const
{
    // Modes 3 to 8 set something on the second pair, which only the four-channel models have.
    if (!IsAmplifierWithExtendedOutputMode() && static_cast<int>(mode) >= 3)
        return false;
    const QList<AmplifierOutputChannel*> used = GetUsedChannels();
    // A lone used channel is not checked by number here, so true does not mean that its present
    // number is valid in that mode.
    if (used.size() < 2)
        return true;
    for (const AmplifierOutputChannel* channel : used)
    {
        // On an Osprey in mode 5, a class 0 speaker may use channels 1 and 3, so one on channel 2
        // makes the test fail.
        if (!GetValidOutputChannelsAndDescription(channel->GetSpeakerClass(), mode).contains(channel->GetChannelId()))
            return false;
    }
    return true;
}

void Amplifier::SetOutputMode(Trevalo::AmplifierOutputMode mode, bool validate)
{
    // -1 is no preference (a cabinet without a model), not a mode.
    if (mode < Trevalo::OutputModeDualChannel || mode > Trevalo::OutputMode2Way2Way)
        return;
    if (validate)
    {
        for (const AmplifierOutputChannel* channel : GetUsedChannels())
        {
            if (!channel)
                continue;
            const QList<Trevalo::AmplifierOutputMode> allowed =
                GetValidOutputModesAndDescription(channel->GetSpeakerId(), channel->GetSpeakerClass()).keys();
            if (!allowed.contains(mode))
                mode = allowed.isEmpty() ? Trevalo::OutputModeDualChannel : allowed.first();
        }
    }
    // Tested after validation, because a mode that was replaced above may turn out to be the
    // current one, and then nothing is marked as changed.
    if (mode == m_outputMode)
        return;
    m_outputMode = mode;
    // Needs the new mode already stored, since the way counts are taken from it. The signal comes
    // last, so listeners find the placeholders matching the mode.
    UpdateUnusedOutputChannels();
    if (m_app)
        m_app->SetChanged(true);
    emit OutputModeChanged();
}

QList<unsigned int> Amplifier::GetValidOutputChannels(int speakerClass, Trevalo::AmplifierOutputMode mode) const
{
    return ValidOutputChannels(GetDeviceModel(), speakerClass, mode);
}

QList<unsigned int> Amplifier::ValidOutputChannels(
    Trevalo::DeviceModel model, int speakerClass, Trevalo::AmplifierOutputMode mode)
{
    const ClassGroup group = GroupOf(speakerClass);
    const int m = static_cast<int>(mode);
    if (IsAmplifierWithExtendedOutputMode(model))
    {
        // Rows: modes 0 to 8; columns: first, class 2, class 9, two-way.
        static const QList<QList<QList<unsigned int>>> table = {
            {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {}},
            {{1, 3, 4}, {2, 3, 4}, {2, 3, 4}, {}},
            {{3, 4}, {3, 4}, {}, {1}},
            {{1, 2, 3}, {1, 2, 4}, {1, 2, 4}, {}},
            {{1, 2}, {1, 2}, {1, 2}, {3}},
            {{1, 3}, {2, 4}, {2, 4}, {}},
            {{3}, {4}, {4}, {1}},
            {{1}, {2}, {2}, {3}},
            {{}, {}, {}, {1, 3}},
        };
        // Guards the table lookup. The group needs no check, because GroupOf returns one of the
        // four columns for any class.
        if (m < 0 || m >= table.size())
            return {};
        // Mode 6 is two-way on the first pair and mixed on the second: a two-way class gets
        // channel 1, class 0 gets 3 and class 2 gets 4.
        return table.at(m).at(static_cast<int>(group));
    }
    if (model == Trevalo::DeviceModelWren)
        return m == 0 ? QList<unsigned int>{1} : QList<unsigned int>{};
    // The two-channel models do not tell class 2 from class 9; both take the second channel of a
    // mixed pair.
    const bool second = group == ClassGroup::SecondTwo || group == ClassGroup::SecondNine;
    switch (m)
    {
    case 0:
        return group == ClassGroup::TwoWay ? QList<unsigned int>{} : QList<unsigned int>{1, 2};
    case 1:
        if (group == ClassGroup::TwoWay)
            return {};
        return second ? QList<unsigned int>{2} : QList<unsigned int>{1};
    case 2:
        // Of the models handled here only Linnet drives a two-way cabinet, which starts on channel
        // 1 and takes up the pair.
        return group == ClassGroup::TwoWay && model == Trevalo::DeviceModelLinnet ? QList<unsigned int>{1}
                                                                                  : QList<unsigned int>{};
    default:
        return {};
    }
}

QMap<unsigned int, QString> Amplifier::GetValidOutputChannelsAndDescription(
    int speakerClass, Trevalo::AmplifierOutputMode mode) const
{
    QMap<unsigned int, QString> channels;
    for (unsigned int channel : GetValidOutputChannels(speakerClass, mode))
        channels.insert(channel, GetDescriptionForChannelPair(speakerClass, mode, channel));
    return channels;
}

QMap<unsigned int, QString> Amplifier::GetValidOutputChannelsAndDescription(int speakerClass) const
{
    return GetValidOutputChannelsAndDescription(speakerClass, m_outputMode);
}

QString Amplifier::GetDescriptionForChannelPair(
    int speakerClass, Trevalo::AmplifierOutputMode mode, unsigned int channel)
{
    const int m = static_cast<int>(mode);
    const bool twoWay = IsTwoWayClass(speakerClass);
    switch (channel)
    {
    case 1:
        // The modes listed are those whose first pair is two-way in PairModes; case 3 does the
        // same for the second pair. Class 5 in mode 8 reads "A/B" on channel 1 and "C/D" on
        // channel 3.
        return twoWay && (m == 2 || m == 6 || m == 8) ? QStringLiteral("A/B") : QStringLiteral("A");
    case 2:
        return QStringLiteral("B");
    case 3:
        return twoWay && (m == 4 || m == 7 || m == 8) ? QStringLiteral("C/D") : QStringLiteral("C");
    case 4:
        return QStringLiteral("D");
    default:
        return QString();
    }
}

Trevalo::ReturnData Amplifier::ValidateOutputChannel(AmplifierOutputChannel* channel)
{
    Trevalo::ReturnData result(Trevalo::ReturnSuccess, QString());
    if (!channel || channel->IsUnused())
        return result;
    const QList<unsigned int> allowed =
        GetValidOutputChannelsAndDescription(channel->GetSpeakerClass(), m_outputMode).keys();
    const unsigned int number = channel->GetChannelId();
    // With no allowed number at all there is nowhere to move to, so the channel stays and no
    // finding is made.
    if (allowed.isEmpty() || allowed.contains(number))
        return result;
    // The allowed numbers that no used channel holds.
    QList<unsigned int> free = allowed;
    for (const AmplifierOutputChannel* other : GetAmplifierOutputChannels())
    {
        if (other && !other->IsUnused())
            free.removeAll(other->GetChannelId());
    }
    // Osprey in mode 5 allows class 0 on 1 and 3. A channel on 2 goes to 3 if 1 is used and 3 has
    // a placeholder. If no placeholder has a free number, it falls back to 1, the lowest allowed.
    unsigned int target = allowed.first();
    for (const AmplifierOutputChannel* unused : GetUnusedChannels())
    {
        if (free.contains(unused->GetChannelId()))
        {
            target = unused->GetChannelId();
            break;
        }
    }
    // The channel asks for the move; the amplifiers manager carries it out.
    channel->SetChannel(static_cast<int>(target));
    // The text takes the new number from the channel, not from target, so it reports where the
    // channel is after the request.
    result += Trevalo::ReturnData(Trevalo::ReturnWarningResolved,
        tr("Amplifier channel changed from %1 to %2 for ID %3")
            .arg(number)
            .arg(channel->GetChannelId())
            .arg(channel->GetRemoteIdString()),
        true);
    return result;
}

Trevalo::ReturnData Amplifier::ValidateOutputChannels()
{
    Trevalo::ReturnData result(Trevalo::ReturnSuccess, QString());
    // Both lists are fetched again each round because each removal shortens them. On a Linnet with
    // three used and one unused channel the unused one goes and the loop ends with three, since
    // used channels are not dropped here.
    while (!GetUnusedChannels().isEmpty() && GetAmplifierOutputChannels().size() > GetMaxOutputChannelCount())
        RemoveAmplifierChannel(GetUnusedChannels().first(), true);
    for (AmplifierOutputChannel* channel : GetUsedChannels())
        result += ValidateOutputChannel(channel);
    return result;
}

QList<Trevalo::ReturnData> Amplifier::ValidateDistinctInputSources(
    const QHash<const IoChannel*, Trevalo::SourceGroupType>& groupTypes) const
{
    QList<Trevalo::ReturnData> findings;
    for (AmplifierInputChannel* input : GetAmplifierInputChannels(Trevalo::ProtocolUndefined))
    {
        if (!input || !input->IsPatched())
            continue;
        const QList<IoChannelConnector*> internal = input->GetInternalConnectors();
        for (IoChannelConnector* connector : internal)
        {
            const auto* output = qobject_cast<const AmplifierOutputChannel*>(connector->GetOutputChannel());
            if (!output)
                continue;
            // A channel without an entry in groupTypes is treated like one that drives no array.
            const auto type = groupTypes.find(output);
            if (type != groupTypes.cend()
                && (type.value() == Trevalo::SourceGroupMainArray || type.value() == Trevalo::SourceGroupSubArray))
                continue;
            // Counts all routes of the input, those to arrays included: an input feeding one array
            // channel and one other channel still gives a finding.
            if (internal.size() < 2)
                continue;
            const Trevalo::ReturnData finding(Trevalo::ReturnValidationFindings,
                tr("Patch to amplifier %1's input source %2 is not distinct. Please make sure that each input source "
                   "of each amplifier is only used once for patching.")
                    .arg(GetRemoteIdString())
                    .arg(input->GetChannelId()),
                false, const_cast<Amplifier*>(this));
            // The text names only the amplifier and the input, so an input feeding two such
            // channels produces two equal findings, of which the second is dropped.
            if (!findings.contains(finding))
                findings.append(finding);
        }
    }
    return findings;
}
