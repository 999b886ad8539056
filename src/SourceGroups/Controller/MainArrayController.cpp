#include "SourceGroups/Controller/MainArrayController.h"

#include "Application/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Data/EaseCoordinatesRecord.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Utility/Controller/AtomicTextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTextStream>

MainArrayController::MainArrayController(ApplicationExtended_Interface* application,
                                         const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                         bool fromOutside, QObject* parent)
    : SourceGroup_Abstract(application, projectServiceProvider, parent)
{
    Q_UNUSED(fromOutside)
    for (int i = 0; i < BeamcraftSlotCount; ++i)
        m_beamcraftSlots.append(new Beamcraft::BeamcraftSlotSettings(i + 1, projectServiceProvider, this));
}

Trevalo::SourceGroupType MainArrayController::GetType() const
{
    return Trevalo::SourceGroupMainArray;
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetAllLoudspeakers(bool includeLinked,
                                                                           bool includeChildren) const
{
    Q_UNUSED(includeChildren)
    return GetLoudspeakers(includeLinked, true);
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetLoudspeakers(bool includeLinked, bool includePartner) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets = SourceGroup_Abstract::GetAllLoudspeakers(includeLinked, false);
    if (includePartner && m_next)
        cabinets += m_next->GetLoudspeakers(includeLinked, false);
    return cabinets;
}

int MainArrayController::GetLoudspeakerCount() const
{
    return m_loudspeakers.size();
}

namespace
{
QList<QSharedPointer<Loudspeaker>> FilterByType(const QList<QSharedPointer<Loudspeaker>>& cabinets,
                                                Trevalo::LoudspeakerTypeFlags type)
{
    QList<QSharedPointer<Loudspeaker>> matching;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets) {
        if (cabinet && (cabinet->GetLoudspeakerType() & type) == type)
            matching.append(cabinet);
    }
    return matching;
}
} // namespace

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetSubLoudspeakers(bool includeLinked,
                                                                           bool includePartner) const
{
    return FilterByType(GetLoudspeakers(includeLinked, includePartner), Trevalo::LoudspeakerSub);
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetTopLoudspeakers(bool includeLinked,
                                                                           bool includePartner) const
{
    return FilterByType(GetLoudspeakers(includeLinked, includePartner), Trevalo::LoudspeakerTop);
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetLowDispersionLoudspeakers() const
{
    return FilterByType(GetLoudspeakers(true, false), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion);
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetHighDispersionLoudspeakers() const
{
    return FilterByType(GetLoudspeakers(true, false), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerWideDispersion);
}

Trevalo::Mounting MainArrayController::GetMounting() const
{
    return m_mounting;
}

void MainArrayController::SetMounting(Trevalo::Mounting mounting)
{
    m_mounting = mounting;
}

bool MainArrayController::IsFlown() const
{
    return m_mounting == Trevalo::MountingFlown || m_mounting == Trevalo::MountingFlownHorizontal
        || m_mounting == Trevalo::MountingFlownInstall;
}

double MainArrayController::GetStackedRiggingHardwareSplay() const
{
    return 0.0;
}

void MainArrayController::FillSnapshot(Snapshot* snapshot) const
{
    int slot = -1;
    if (m_beamcraftEnabled) {
        SnapshotsManager* snapshots = nullptr;
        if (m_application && m_application->GetProject())
            snapshots = m_application->GetProject()->GetSnapshotsManager();
        const bool projectSnapshot = snapshots && snapshots->GetProjectSnapshot() == snapshot;
        slot = projectSnapshot ? 0 : m_currentBeamcraftSlotIndex;
    }
    for (const QSharedPointer<Loudspeaker>& cabinet : GetLoudspeakers(true, true))
        cabinet->FillSnapshot(snapshot, false, slot);
}

QObject* MainArrayController::GetLoudspeakerSeries() const
{
    return m_series;
}

void MainArrayController::SetLoudspeakerSeries(QObject* series)
{
    m_series = series;
}

void MainArrayController::SetPair(bool pair)
{
    if (pair == static_cast<bool>(m_next))
        return;
    if (pair)
        m_next = QSharedPointer<MainArrayController>(
            new MainArrayController(m_application, m_projectServiceProvider, false), &QObject::deleteLater);
    else
        m_next.reset();
    emit PairChanged(pair);
}

bool MainArrayController::IsPair() const
{
    return static_cast<bool>(m_next);
}

QSharedPointer<MainArrayController> MainArrayController::GetNext() const
{
    return m_next;
}

void MainArrayController::SetDelay(double seconds)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        const QSignalBlocker blocker(cabinet.data());
        cabinet->SetDelay(seconds);
    }
    if (m_next)
        m_next->SetDelay(seconds);
    emit DelayChanged(seconds);
}

int MainArrayController::GetSwitch(int switchNumber, Trevalo::LoudspeakerTypeFlags cabinetClass) const
{
    const QMap<int, int>& switches
        = cabinetClass.testFlag(Trevalo::LoudspeakerSub) ? m_subSwitches : m_topSwitches;
    return switches.value(switchNumber, -99);
}

void MainArrayController::SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass)
{
    if (cabinetClass.testFlag(Trevalo::LoudspeakerSub))
        m_subSwitches.insert(switchNumber, value);
    else
        m_topSwitches.insert(switchNumber, value);
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        if (cabinet->GetLoudspeakerType() & cabinetClass)
            cabinet->SetSwitch(switchNumber, value);
    }
    if (m_next)
        m_next->SetSwitch(switchNumber, value, cabinetClass);
    emit SwitchChanged(switchNumber, value);
}

bool MainArrayController::GetMute() const
{
    return m_mute;
}

void MainArrayController::SetMute(bool mute)
{
    m_mute = mute;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        cabinet->SetMute(mute);
    emit MuteChanged(mute);
}

bool MainArrayController::IsBeamcraftEnabled() const
{
    return m_beamcraftEnabled;
}

void MainArrayController::SetBeamcraftEnabled(bool enabled)
{
    m_beamcraftEnabled = enabled;
}

QVector<Beamcraft::BeamcraftSlotSettings*> MainArrayController::GetBeamcraftSlotSettingsList() const
{
    return m_beamcraftSlots;
}

Beamcraft::BeamcraftSlotSettings* MainArrayController::GetCurrentBeamcraftSlotSettings() const
{
    return m_beamcraftSlots.value(m_currentBeamcraftSlotIndex, nullptr);
}

void MainArrayController::SetCurrentBeamcraftSlotIndex(int index)
{
    m_currentBeamcraftSlotIndex = index;
}

int MainArrayController::GetCurrentBeamcraftSlotIndex() const
{
    return m_currentBeamcraftSlotIndex;
}

void MainArrayController::SetDefaultTargetProfile()
{
    // Until the aiming geometry exists the default profile is the array's
    // origin alone.
    for (Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots) {
        if (slot->IsEmpty())
            slot->SetTargetProfile(QList<Point>{GetOrigin()});
    }
}

bool MainArrayController::IsTiltmarkEnabled() const
{
    return m_tiltmarkEnabled;
}

TiltmarkDevice* MainArrayController::GetTiltmarkDevice() const
{
    return m_tiltmarkDevice;
}

void MainArrayController::SetTiltmarkDevice(TiltmarkDevice* device)
{
    m_tiltmarkDevice = device;
    m_tiltmarkEnabled = device != nullptr;
}

void MainArrayController::EnableTiltmark(bool enable, bool withUndo)
{
    Q_UNUSED(withUndo)
    if (enable == m_tiltmarkEnabled)
        return;
    m_tiltmarkEnabled = enable;
    if (!enable)
        m_tiltmarkDevice = nullptr;
    emit TiltmarkEnabledChanged(enable);
}

double MainArrayController::GetDelay() const
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        if (cabinet)
            return cabinet->GetDelay();
    }
    return Loudspeaker::MinimumDelay;
}

int MainArrayController::ExportToEase(const QString& path)
{
    QObject* seriesObject = GetLoudspeakerSeries();
    LoudspeakerSeries_Interface* series
        = seriesObject ? qobject_cast<LoudspeakerSeries_Interface*>(seriesObject) : nullptr;
    if (m_loudspeakers.isEmpty() || !series)
        return -1;
    if (!m_next)
        return ExportToEaseFile(path, series);

    // A pair: "<name>_L.<suffix>" for this side, then "<name>_R.<suffix>",
    // the side mark before the last suffix (a name with several dots keeps
    // its inner ones once).
    const QFileInfo target(path);
    const QString name = target.completeBaseName();
    const QString suffix = target.suffix();
    const int left = ExportToEaseFile(target.dir().filePath(name + QStringLiteral("_L.") + suffix), series);
    if (left < 0)
        return left;
    return m_next->ExportToEaseFile(target.dir().filePath(name + QStringLiteral("_R.") + suffix), series);
}

int MainArrayController::ExportToEaseFile(const QString& path, LoudspeakerSeries_Interface* series)
{
    return AtomicTextFile::Write(
        path,
        [this, series](QTextStream& stream) {
            if (series->SupportsEaseExport(Trevalo::SourceGroupMainArray, 2)
                || series->SupportsEaseExport(Trevalo::SourceGroupMainArray, 3)) {
                // The array's own GLL configuration writer needs its rigging
                // geometry, which this array does not have yet.
                return -1;
            }
            if (series->SupportsEaseExport(Trevalo::SourceGroupMainArray, 1))
                return series->ExportToEase(this, stream);
            Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
            return project ? project->WriteOldEaseFile(stream) : -1;
        },
        -7);
}

int MainArrayController::ExportToEaseCoordinates(QTextStream& stream, int& counter)
{
    // The array stands at its origin as one point source. A flown array
    // takes its angles from its flying frame (none yet: 0), any other the
    // splay of its stacked rigging hardware.
    const QList<QSharedPointer<Loudspeaker>> cabinets = GetLoudspeakers(true, false);
    const QString firstCabinet = !cabinets.isEmpty() && cabinets.first() ? cabinets.first()->GetName() : QString();
    const QString number = EaseCoordinatesRecord::FormatNumber(counter);

    EaseCoordinatesRecord record;
    record.SetModelPosition(GetOrigin());
    record.delay = GetDelay();
    record.vertical = IsFlown() ? 0.0 : GetStackedRiggingHardwareSplay();
    if (!IsPair()) {
        record.label = QStringLiteral("%1_%2_%3").arg(number, GetName(), firstCabinet);
        record.Write(stream);
    } else {
        record.label = QStringLiteral("%1_%2 L_%3").arg(number, GetName(), firstCabinet);
        record.Write(stream);
        EaseCoordinatesRecord right = record;
        right.label = QStringLiteral("%1_%2 R_%3").arg(number, GetName(), firstCabinet);
        right.blankAfterLabelComma = true;
        right.x = -record.x;
        right.horizontal = -record.horizontal;
        right.rotation = -0.0;
        right.Write(stream);
    }
    ++counter;
    return 0;
}

void MainArrayController::ExportToDxf(QTextStream& stream)
{
    const bool pair = IsPair() && m_next;
    const QString suffix = pair ? QStringLiteral("_L") : QString();
    for (const QSharedPointer<Loudspeaker>& cabinet : GetLoudspeakers(true, false)) {
        if (cabinet)
            cabinet->ExportToDxf(stream, QStringLiteral("CabinetsMainArray") + suffix, false);
    }
    if (!pair)
        return;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_next->GetLoudspeakers(true, false)) {
        if (cabinet)
            cabinet->ExportToDxf(stream, QStringLiteral("CabinetsMainArray_R"), false);
    }
}
