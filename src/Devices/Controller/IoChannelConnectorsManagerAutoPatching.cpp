/*
 * Hands consecutive Dante outputs of signal engines to the amplifier inputs behind a list of
 * source groups. AssignSourceGroupsToMatrixon drives the run: it collects the inputs, collects up
 * to as many outputs, resolves the inputs to the channels that have to be fed, then resets and
 * connects. The collecting steps pass plain lists on, and entry i of the output list meets entry i
 * of the pair list in PatchChannelsToMatrixonOutputs. Resolving has to come before the resets,
 * because it reads the patches that exist at that moment.
 */
#include "Devices/Controller/IoChannelConnectorsManager.h"

#include "Common/Controller/AmplifierChannelGroups_Interface.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/Matrixon.h"

// Automatic patching of source groups to the Dante outputs of signal
// engines. GUI thread; the progress calls repaint synchronously.

namespace
{

// Progress shares, in percent.
constexpr int ProgressInputsGathered = 5;
constexpr int ProgressOutputsGathered = 10;
constexpr int ProgressPairsResolved = 15;
// A span rather than a mark: it is added to ProgressPairsResolved, so 15 + 85 ends at
// ProgressDone. Changing one of the two means changing the other.
constexpr int ProgressConnecting = 85;
constexpr int ProgressDone = 100;

// The application's state while outputs are taken over.
constexpr auto OperatingStateAutoPatching = static_cast<ApplicationExtended_Interface::OperatingState>(1);

// The output of the input's last patch from outside its device; null when
// it has none.
IoChannel* FeedingOutput(const IoChannel* input)
{
    // With several connectors from outside, the last one in the list decides.
    const QList<IoChannelConnector*> connectors = input->GetConnectors(/*withInternal=*/false);
    return connectors.isEmpty() ? nullptr : connectors.last()->GetOutputChannel();
}

} // namespace

void IoChannelConnectorsManager::AppendAffectedAmplifierChannels(
    QList<AmplifierInputChannel*>& inputs, const QList<AmplifierInputChannel*>& further) const
{
    for (AmplifierInputChannel* input : further)
    {
        // One input can serve several output channels but must take up one signal-engine output,
        // so repeats are dropped: [1, 2] extended by [2, 3] becomes [1, 2, 3]. The order of first
        // appearance is kept, since it decides which output an input gets.
        if (input && !inputs.contains(input))
            inputs.append(input);
    }
}

QList<AmplifierInputChannel*> IoChannelConnectorsManager::GatherAffectedAmplifierChannels(
    const QList<QSharedPointer<SourceGroup_Abstract>>& sourceGroups) const
{
    QList<AmplifierInputChannel*> inputs;
    // Without a group source the result is empty, the same as for groups that lead to no input.
    if (!m_groups)
        return inputs;
    for (const QSharedPointer<SourceGroup_Abstract>& group : sourceGroups)
    {
        for (IoChannel* output : m_groups->GetAutoPatchingAmplifierChannels(group.data()))
        {
            // The cast passes over channels that are not amplifier outputs, and null entries with
            // them.
            if (auto* channel = qobject_cast<AmplifierOutputChannel*>(output))
                AppendAffectedAmplifierChannels(inputs, channel->GetAmplifierInputChannels());
        }
    }
    return inputs;
}

QList<IoChannel*> IoChannelConnectorsManager::GatherMatrixonChannels(
    Device_Abstract* matrixon, int firstOutput, int count) const
{
    QList<IoChannel*> outputs;
    if (!matrixon || firstOutput < 1 || !m_devicesManager)
        return outputs;
    const QList<AudioNetworkDevice_Abstract*> engines =
        m_devicesManager->GetAudioNetworkDevicesManager()->GetAudioNetworkDevices(
            AudioNetworkDevice_Abstract::AN_Matrixon);
    // A device that is not an audio network device casts to null and, like an engine missing from
    // the list, ends here with no outputs.
    const int start = engines.indexOf(qobject_cast<AudioNetworkDevice_Abstract*>(matrixon));
    if (start < 0)
        return outputs;
    // Turns the 1-based output number into a list index. With four outputs per engine, first
    // output 3 and count 4, the loop takes indexes 2 and 3 of the start engine, then 0 and 1 of
    // the next. A first output beyond the start engine's last one takes nothing there and goes on
    // at index 0 of the next engine.
    int skip = firstOutput - 1;
    for (int e = start; e < engines.size() && outputs.size() < count; ++e)
    {
        const QList<IoChannel*> dante = engines.at(e)->GetOutputChannels(Trevalo::ProtocolDante);
        for (int i = e == start ? skip : 0; i < dante.size() && outputs.size() < count; ++i)
        {
            if (dante.at(i))
                outputs.append(dante.at(i));
        }
        skip = 0;
    }
    return outputs;
}

// Follows one patch back from each input. An unpatched input, or one fed straight from a signal
// engine, is paired with itself; one behind a bridge is replaced by the bridge's Dante input of
// the same channel number, so bridge output 3 leads to Dante input 3. The id stays that of the
// amplifier input in each case, so both hops of a bridged chain share it. The result can be
// shorter than the list of inputs.
QList<QPair<IoChannel*, quint64>> IoChannelConnectorsManager::ResolveToPatchingChannels(
    const QList<AmplifierInputChannel*>& inputs) const
{
    QList<QPair<IoChannel*, quint64>> pairs;
    for (AmplifierInputChannel* input : inputs)
    {
        IoChannel* feeding = FeedingOutput(input);
        if (!feeding)
        {
            pairs.append({input, input->GetUniqueId()});
            continue;
        }
        if (auto* bridge = qobject_cast<Bridgeon*>(feeding->parent()))
        {
            // The bridge keeps its patch to the amplifier; its Dante input
            // is fed from the signal engine instead.
            if (IoChannel* bridgeInput =
                    bridge->GetInputChannel(Trevalo::ProtocolDante, static_cast<int>(feeding->GetChannelId())))
                pairs.append({bridgeInput, input->GetUniqueId()});
        }
        else if (qobject_cast<Matrixon*>(feeding->parent()))
            pairs.append({input, input->GetUniqueId()});
    }
    return pairs;
}

QStringList IoChannelConnectorsManager::PatchChannelsToMatrixonOutputs(
    const QList<IoChannel*>& outputs, const QList<QPair<IoChannel*, quint64>>& pairs)
{
    QStringList refused;
    // There may be fewer pairs than outputs, because some inputs resolve to nothing; the shorter
    // list sets the number of steps.
    const int steps = std::min(outputs.size(), pairs.size());
    for (int i = 0; i < steps; ++i)
    {
        IoChannel* channel = pairs.at(i).first;
        IoChannel* output = outputs.at(i);
        const quint64 patchingId = pairs.at(i).second;
        // The amplifier input is looked up by id because the channel itself may be a bridge input.
        // Any code other than success, a warning included, counts as refused, and the loop carries
        // on with the next pair.
        if (ConnectChannels(channel, output, patchingId).code == Trevalo::ReturnSuccess)
            UpdateChannelName(channel, output, FindAmplifierInputChannel(patchingId));
        else
            refused.append(tr("%1 to %2").arg(channel->GetChannelName(), output->GetChannelName()));
        // With four outputs the integer division gives 36, 57, 78 and 100.
        if (m_application)
            m_application->ShowProgress(ProgressPairsResolved + ProgressConnecting * (i + 1) / outputs.size(), true, 0,
                ProgressDone, false, false);
    }
    return refused;
}

Trevalo::ReturnData IoChannelConnectorsManager::AssignSourceGroupsToMatrixon(
    QList<QSharedPointer<SourceGroup_Abstract>> sourceGroups, Device_Abstract* matrixon, int firstOutput)
{
    // Leaves before the wait cursor is set, so this path shows no progress and does not emit
    // AutoPatchingFinished.
    if (firstOutput < 1 || !matrixon || sourceGroups.isEmpty())
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    const auto progress = [this](int value) {
        if (m_application)
            m_application->ShowProgress(value, true, 0, ProgressDone, false, false);
    };
    if (m_application)
    {
        m_application->UpdateProgressMessage(tr("Automatically configuring patches..."));
        m_application->SetWaitCursor();
    }
    progress(0);
    Trevalo::ReturnData result(Trevalo::ReturnSuccess, QString());
    const QList<AmplifierInputChannel*> inputs = GatherAffectedAmplifierChannels(sourceGroups);
    if (!inputs.isEmpty())
    {
        progress(ProgressInputsGathered);
        // The previous state is kept for the restore after patching. The idle value merely fills
        // the variable when there is no application, and is then not used.
        const ApplicationExtended_Interface::OperatingState previous = m_application
            ? m_application->SetOperatingState(OperatingStateAutoPatching)
            : ApplicationExtended_Interface::OperatingStateIdle;
        // Everything is prepared and checked before any output or patch is
        // touched, so a failure leaves the patching as it was.
        const QList<IoChannel*> outputs = GatherMatrixonChannels(matrixon, firstOutput, inputs.size());
        // Skipped without outputs, since the next check fails in that case anyway.
        const QList<QPair<IoChannel*, quint64>> pairs =
            outputs.isEmpty() ? QList<QPair<IoChannel*, quint64>>() : ResolveToPatchingChannels(inputs);
        if (outputs.isEmpty() || pairs.isEmpty())
            result = Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Error while preparing channel assignments."));
        else if (outputs.size() < inputs.size())
            result = Trevalo::ReturnData(Trevalo::ReturnFailed,
                tr("Fewer outputs than inputs: %1 signal-engine outputs from output %2 on for %3 amplifier inputs.")
                    .arg(outputs.size())
                    .arg(firstOutput)
                    .arg(inputs.size()));
        else
        {
            progress(ProgressOutputsGathered);
            // An input fed straight from a signal engine leaves that output.
            for (const QPair<IoChannel*, quint64>& pair : pairs)
            {
                // The old output may lie outside the newly chosen range, where the loop over the
                // outputs would not reach it. Bridge inputs fail the first cast and are left alone
                // here.
                IoChannel* feeding = FeedingOutput(pair.first);
                if (qobject_cast<AmplifierInputChannel*>(pair.first) && feeding
                    && qobject_cast<Matrixon*>(feeding->parent()))
                    feeding->Reset();
            }
            for (IoChannel* output : outputs)
                output->Reset();
            progress(ProgressPairsResolved);
            const QStringList refused = PatchChannelsToMatrixonOutputs(outputs, pairs);
            if (!refused.isEmpty())
                result = Trevalo::ReturnData(Trevalo::ReturnWarning,
                    tr("These patches could not be made:\n%1").arg(refused.join(QLatin1Char('\n'))));
        }
        if (m_application)
            m_application->SetOperatingState(previous);
    }
    // Reached on success, warning and failure alike, so the cursor, message and progress display
    // are always put back before the signal goes out.
    if (m_application)
    {
        m_application->UpdateProgressMessage(QString());
        m_application->UnsetWaitCursor();
        m_application->ShowProgress(0, false, 0, ProgressDone, false, false);
    }
    emit AutoPatchingFinished();
    return result;
}
