/*
 * Names the amplifiers and output channels that drive an array's cabinets, from the array's name,
 * its side letter and the cabinets' places. Both renaming walks also cover the partner array, and
 * SourceGroupNaming composes the texts. Amplifiers are named through the channel of each cabinet,
 * so a cabinet without a channel or amplifier is passed over.
 */
#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/SourceGroupNaming.h"

#include <algorithm>

// The partner is always the right side; a first array is "L" only in a pair and has no letter when
// it stands alone.
QString MainArrayController::GetSideLetter() const
{
    if (m_isPartner)
        return QStringLiteral("R");
    return IsPair() ? QStringLiteral("L") : QString();
}

void MainArrayController::NameAmplifiers(bool renameAll) const
{
    if (const QSharedPointer<MainArrayController> next = NextForReading())
        next->NameAmplifiers(renameAll);
    const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
    const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
    if (!settings)
        return;
    QList<QSharedPointer<Loudspeaker>> cabinets = GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    // Stacked arrays are walked from the other end of the cabinet list, which sets the order in
    // which the one naming object below is asked for names.
    if (m_mounting == Trevalo::MountingStacked || m_mounting == Trevalo::MountingStackedCart)
        std::reverse(cabinets.begin(), cabinets.end());
    SourceGroupNaming naming(settings->GetAmplifierNamingMode(), GetName(), GetSideLetter());
    // Naming changes no channel: the counts hold for the whole loop.
    const QHash<RemoteId, int> counts = GetLoudspeakerCounts();
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        // Unless all are to be renamed, an amplifier that already has a name keeps it.
        if (!amplifier || (!renameAll && !amplifier->GetName().isEmpty()))
            continue;
        amplifier->SetName(naming.AmplifierName(channel->GetRemoteIdString(), amplifier->IsUsedInMultipleSourceGroups(),
            counts.value(channel->GetRemoteId(), 0)));
    }
}

void MainArrayController::RenameAmplifierChannel(const Loudspeaker* cabinet)
{
    // A linked cabinet names nothing: the cabinet it is linked to names the channel, with the
    // number of linked cabinets and the last one's label.
    if (!cabinet || cabinet->IsLinked())
        return;
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    if (!channel)
        return;
    const QList<Loudspeaker*> linked = cabinet->GetLinkedCabinets();
    const QString lastLabel = linked.isEmpty() || !linked.last() ? QString() : linked.last()->GetPositionLabel();
    channel->SetChannelName(GetName(),
        SourceGroupNaming::MainArrayChannelSuffix(
            cabinet->GetPositionLabel(), linked.size(), lastLabel, GetSideLetter()));
}

void MainArrayController::RenameAmplifierChannels()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        RenameAmplifierChannel(cabinet.data());
    if (const QSharedPointer<MainArrayController> next = NextForReading())
        next->RenameAmplifierChannels();
}
