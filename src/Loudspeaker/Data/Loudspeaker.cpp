#include "Loudspeaker/Data/Loudspeaker.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Application/Controller/ViewManager.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Common/Controller/SourceGroupLookup_Interface.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "Venue/Data/Plane.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace
{

int SourcePointMaxLink(SourcePoint* sourcePoint, bool recommended)
{
    return sourcePoint ? sourcePoint->GetMaxLink(recommended) : 0;
}

void SourcePointSetBeamcraftResponse(SourcePoint* sourcePoint, int slotIndex, const QVector<Complex>& response)
{
    if (sourcePoint)
        sourcePoint->SetBeamcraftFirGeqResampledData(slotIndex, response);
}

// Angles closer than a thousandth of a degree count as unchanged.
bool StoreAngle(double& member, double degrees)
{
    if (std::abs(degrees - member) < 0.001)
        return false;
    member = degrees;
    return true;
}

double AmplitudeOfLevel(double levelDb)
{
    return std::pow(10.0, levelDb / 20.0);
}

bool IsTopOrPointSource(Trevalo::LoudspeakerTypeFlags type)
{
    return type.testFlag(Trevalo::LoudspeakerTop) || type.testFlag(Trevalo::LoudspeakerPointSource);
}

} // namespace

Loudspeaker::Loudspeaker(quint64 sourceGroupId, ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    for (int n = 1; n <= SwitchCount; ++n)
        m_switches.insert(n, 0);
    m_selection.insert(ApplicationExtended_Interface::ViewSources, false);
    m_selection.insert(ApplicationExtended_Interface::ViewDevices, false);
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeCabinet);
    m_sourceGroupId = sourceGroupId;
    m_riggingObjectType = RiggingObjectLoudspeaker;
    InitializeBeamcraftData();
    ConnectSignals();
}

Loudspeaker::~Loudspeaker()
{
    qDeleteAll(m_sourcePoints);
    m_sourcePoints.clear();
    qDeleteAll(m_beamcraftData);
    m_beamcraftData.clear();
    // Children are held by shared pointers and have this cabinet as QObject
    // parent: take them out of the object tree so that the last shared
    // pointer, not QObject, deletes them.
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(m_childLoudspeakers))
    {
        if (child)
            child->setParent(nullptr);
    }
}

void Loudspeaker::ConnectSignals()
{
    if (m_application && m_application->GetProject())
    {
        if (ViewManager* viewManager = m_application->GetProject()->GetViewManager())
        {
            connect(viewManager, &ViewManager::SignalLevelChanged, this, &Loudspeaker::OnSignalLevelChanged);
            connect(viewManager, &ViewManager::GainReductionFrequenciesChanged, this,
                &Loudspeaker::OnGainReductionFrequenciesChanged);
        }
    }
}

// A geometric change ends in GeometryChanged, then SplRecalculationNeeded,
// AcousticChanged and Modified. They are emitted one after the other rather
// than relayed signal to signal, so that every listener sees them in this
// order.
void Loudspeaker::EmitGeometryChanged()
{
    emit GeometryChanged();
    EmitSplRecalculationNeeded();
}

void Loudspeaker::EmitSplRecalculationNeeded()
{
    emit SplRecalculationNeeded();
    EmitAcousticChanged();
}

void Loudspeaker::EmitAcousticChanged()
{
    emit AcousticChanged();
    emit Modified();
}

void Loudspeaker::OnBalloonDataChanged()
{
    EmitSplRecalculationNeeded();
}

// --- Identity and project services -------------------------------------------

quint64 Loudspeaker::GetUniqueId() const
{
    return m_uniqueId;
}

void Loudspeaker::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeCabinet, m_uniqueId, id);
}

void Loudspeaker::GenerateNewUniqueIds()
{
    // The old id is not released: a copy may still hold it.
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeCabinet);
    for (Beamcraft::BeamcraftDataTrevalo* record : qAsConst(m_beamcraftData))
        record->GenerateNewUniqueIds();
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(m_childLoudspeakers))
        child->GenerateNewUniqueIds();
}

void Loudspeaker::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeCabinet, m_uniqueId);
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(m_childLoudspeakers))
        child->ClearUniqueIds();
    for (Beamcraft::BeamcraftDataTrevalo* record : qAsConst(m_beamcraftData))
        record->ClearUniqueIds();
}

void Loudspeaker::ClearBeforeDelete()
{
    ClearUniqueIds();
    if (m_linkingSink)
        m_linkingSink->SetLinkingSourceLoudspeaker(nullptr);
    if (m_linkingSource)
        m_linkingSource->SetLinkingSinkLoudspeaker(nullptr);
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->ClearLinks();
}

quint64 Loudspeaker::GetSourceGroupId() const
{
    return m_sourceGroupId;
}

void Loudspeaker::SetSourceGroupId(quint64 id)
{
    m_sourceGroupId = id;
}

void Loudspeaker::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetProjectServiceProvider(provider);
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(m_childLoudspeakers))
        child->SetProjectServiceProvider(provider);
    for (Beamcraft::BeamcraftDataTrevalo* record : qAsConst(m_beamcraftData))
        record->SetProjectServiceProvider(provider);
}

ApplicationExtended_Interface* Loudspeaker::GetApplication() const
{
    return m_application;
}

QString Loudspeaker::GetPositionLabel() const
{
    return m_positionLabel;
}

void Loudspeaker::SetPositionLabel(const QString& label)
{
    m_positionLabel = label;
}

bool Loudspeaker::IsSelected(ApplicationExtended_Interface::ViewType view) const
{
    return m_selection.value(view, false);
}

void Loudspeaker::SetSelected(ApplicationExtended_Interface::ViewType view, bool selected)
{
    auto it = m_selection.find(view);
    if (it == m_selection.end() || it.value() == selected)
        return;
    it.value() = selected;
    emit SelectionChanged(view);
}

// --- Descriptor ------------------------------------------------------------------

const LoudspeakerDescriptor_Interface* Loudspeaker::Descriptor() const
{
    return m_descriptor ? qobject_cast<LoudspeakerDescriptor_Interface*>(m_descriptor.data()) : nullptr;
}

LoudspeakerSeries_Interface* Loudspeaker::Series() const
{
    QObject* series = GetLoudspeakerSeries();
    return series ? qobject_cast<LoudspeakerSeries_Interface*>(series) : nullptr;
}

void Loudspeaker::SetDescriptor(QObject* descriptor, bool validateOutputMode, bool validateLinking)
{
    QObject* current = m_descriptor.data();
    if (current == descriptor)
        return;

    const LoudspeakerDescriptor_Interface* oldInterface = Descriptor();
    const Trevalo::LoudspeakerTypeFlags oldType =
        oldInterface ? oldInterface->GetType() : Trevalo::LoudspeakerTypeFlags();
    auto* newInterface = descriptor ? qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor) : nullptr;
    bool topSubChanged = true;
    if (oldInterface && newInterface)
    {
        const Trevalo::LoudspeakerTypeFlags newType = newInterface->GetType();
        topSubChanged = (IsTopOrPointSource(newType) && oldType.testFlag(Trevalo::LoudspeakerSub))
            || (newType.testFlag(Trevalo::LoudspeakerSub) && IsTopOrPointSource(oldType));
    }

    // The new source points are built and configured before they are
    // published: a render thread holding the lock sees either the old list
    // or the complete new one, never a list being refilled.
    bool kept = false;
    QList<SourcePoint*> created;
    if (newInterface)
    {
        const Trevalo::Mounting mounting = m_mounting;
        const bool contourCpl = newInterface->SupportsContourCpl(mounting);
        for (QObject* pointDescriptor : newInterface->GetSourcePointDescriptors())
        {
            auto* sourcePoint =
                new SourcePoint(pointDescriptor, m_application, m_projectServiceProvider, mounting, this);
            connect(sourcePoint, &SourcePoint::BalloonDataChanged, this, &Loudspeaker::OnBalloonDataChanged);
            sourcePoint->SetAmplitude(AmplitudeOfLevel(m_level));
            if (!topSubChanged)
            {
                for (int n = 1; n <= 3; ++n)
                    sourcePoint->SetSwitch(n, m_switches.value(n));
            }
            if (contourCpl)
            {
                sourcePoint->SetSwitch(4, m_switches.value(4));
                sourcePoint->SetSwitch(5, m_switches.value(5));
            }
            sourcePoint->SetDelay(m_delay + m_delayOffset);
            sourcePoint->SetMirrored(m_mirrored);
            created.append(sourcePoint);
        }
    }

    QList<SourcePoint*> dropped;
    QList<QSharedPointer<Loudspeaker>> children;
    {
        QMutexLocker locker(&m_mutex);
        m_descriptor = descriptor;
        if (newInterface)
        {
            dropped.swap(m_sourcePoints);
            m_sourcePoints = created;
        }
        children = m_childLoudspeakers;
    }
    if (newInterface)
        PublishSourcePoints(dropped);

    if (newInterface)
    {
        if (!topSubChanged)
        {
            const QMap<LoudspeakerSetupId, QString> allowed = GetAllowedLoudspeakerSetupIdsAndDisplayNames();
            if (allowed.contains(m_loudspeakerSetupId))
            {
                for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
                    sourcePoint->SetLoudspeakerSetupKey(GetLoudspeakerSetupKey());
                kept = !m_sourcePoints.isEmpty();
            }
        }
        if (m_amplifierOutputChannel)
            m_amplifierOutputChannel->SetSpeakerId(GetSpeakerId(), GetDefaultOutputMode(), validateOutputMode);
        for (Beamcraft::BeamcraftDataTrevalo* record : qAsConst(m_beamcraftData))
        {
            record->SetSpeakerId(static_cast<unsigned>(std::max(GetSpeakerId(), 0)));
            record->SetSpeakerWayCount(static_cast<unsigned>(m_sourcePoints.size()));
        }
    }
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(children))
        child->SetDescriptor(descriptor, validateOutputMode, false);

    if (topSubChanged)
        emit TopSubChanged();
    ValidateSettings(kept);
    CalculateMechanics(m_mounting);
    CalculateGainReduction();
    if (validateLinking)
    {
        ValidateLinking();
        for (const QSharedPointer<Loudspeaker>& child : qAsConst(children))
            child->ValidateLinking();
    }
    emit DescriptorChanged();
    EmitGeometryChanged();
    emit PartsChanged();
    if (oldInterface && newInterface && oldType != newInterface->GetType())
        emit LoudspeakerTypeChanged(oldType, newInterface->GetType());
}

QObject* Loudspeaker::GetDescriptor() const
{
    return m_descriptor.data();
}

QObject* Loudspeaker::GetLoudspeakerSeries() const
{
    return m_descriptor ? m_descriptor->parent() : nullptr;
}

QString Loudspeaker::GetName() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetName() : QString();
}

QString Loudspeaker::GetPartNumber() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetPartNumber() : QString();
}

Trevalo::LoudspeakerTypeFlags Loudspeaker::GetLoudspeakerType() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetType() : Trevalo::LoudspeakerTypeFlags();
}

double Loudspeaker::GetNominalDispersionHor() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetNominalDispersionHor() : 0.0;
}

double Loudspeaker::GetNominalDispersionVer() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetNominalDispersionVer() : 0.0;
}

bool Loudspeaker::HasAlternateDispersionMode() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor && descriptor->HasAlternateDispersionMode();
}

bool Loudspeaker::HasTriangulated3dView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor && descriptor->HasTriangulated3dView();
}

bool Loudspeaker::GetShowBeam() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor && descriptor->GetShowBeam();
}

bool Loudspeaker::HasFixedCabinetsPerSubArrayPosition() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor && descriptor->HasFixedCabinetsPerSubArrayPosition();
}

bool Loudspeaker::IsDescriptorTypeOf(Trevalo::DescriptorTypeFlags flags) const
{
    LoudspeakerSeries_Interface* series = Series();
    if (!series || !m_descriptor)
        return false;
    return series->GetLoudspeakerDescriptors(flags).contains(m_descriptor.data());
}

QList<SourcePoint*> Loudspeaker::GetSourcePoints() const
{
    QMutexLocker locker(&m_mutex);
    return m_sourcePoints;
}

QMutex* Loudspeaker::GetMutex() const
{
    return &m_mutex;
}

SourcePoint* Loudspeaker::FirstSourcePoint() const
{
    return m_sourcePoints.isEmpty() ? nullptr : m_sourcePoints.constFirst();
}

// --- Controller setup --------------------------------------------------------------

LoudspeakerSetupId Loudspeaker::GetLoudspeakerSetupId() const
{
    return m_loudspeakerSetupId;
}

int Loudspeaker::LoudspeakerSetupIdToKey(int id)
{
    switch (id)
    {
    case LoudspeakerSetupBeamcraft:
        return -1;
    case LoudspeakerSetupKey1:
    case LoudspeakerSetupSplayRange2Key1:
    case LoudspeakerSetupMainArraySubKey1:
        return 1;
    default:
        return 0;
    }
}

int Loudspeaker::GetLoudspeakerSetupKey() const
{
    return LoudspeakerSetupIdToKey(m_loudspeakerSetupId);
}

LoudspeakerSetupId Loudspeaker::LoudspeakerSetupKeyToId(int key) const
{
    if (key == -1)
        return LoudspeakerSetupBeamcraft;
    if (key != 0 && key != 1)
        return LoudspeakerSetupKey0;
    LoudspeakerSeries_Interface* series = Series();
    if (series && series->GetSplayAngleRange() == Trevalo::SplayAngleRange2)
        return key == 0 ? LoudspeakerSetupSplayRange2Key0 : LoudspeakerSetupSplayRange2Key1;
    if (IsDescriptorTypeOf(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub))
        return key == 0 ? LoudspeakerSetupMainArraySubKey0 : LoudspeakerSetupMainArraySubKey1;
    return key == 0 ? LoudspeakerSetupKey0 : LoudspeakerSetupKey1;
}

LoudspeakerSetupId Loudspeaker::GetDefaultLoudspeakerSetupId() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? LoudspeakerSetupKeyToId(first->GetDefaultLoudspeakerSetupKey(m_mounting)) : LoudspeakerSetupKey0;
}

QMap<LoudspeakerSetupId, QString> Loudspeaker::GetLoudspeakerSetupIdsAndDisplayNames() const
{
    QMap<LoudspeakerSetupId, QString> setups;
    SourcePoint* first = FirstSourcePoint();
    if (!first)
        return setups;
    const QMap<int, LoudspeakerSetup*> all = first->GetLoudspeakerSetups();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        setups.insert(LoudspeakerSetupKeyToId(it.key()), it.value() ? it.value()->GetDisplayName() : QString());
    return setups;
}

QMap<LoudspeakerSetupId, QString> Loudspeaker::GetAllowedLoudspeakerSetupIdsAndDisplayNames() const
{
    QMap<LoudspeakerSetupId, QString> allowed;
    const QMap<LoudspeakerSetupId, QString> all = GetLoudspeakerSetupIdsAndDisplayNames();
    const bool beamcraft = m_loudspeakerSetupId == LoudspeakerSetupBeamcraft;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
    {
        const LoudspeakerSetupId id = it.key();
        if (id == LoudspeakerSetupBeamcraft)
        {
            if (beamcraft)
                allowed.insert(id, it.value());
        }
        else if (id >= LoudspeakerSetupKey0 && id <= LoudspeakerSetupMainArraySubKey0)
        {
            if (!beamcraft)
                allowed.insert(id, it.value());
        }
        else if (id == LoudspeakerSetupMainArraySubKey1)
        {
            if (!beamcraft && (m_mounting == Trevalo::MountingFlown || m_mounting == Trevalo::MountingFlownInstall))
            {
                allowed.clear();
                allowed.insert(id, it.value());
            }
        }
    }
    return allowed;
}

void Loudspeaker::SetLoudspeakerSetupId(LoudspeakerSetupId id)
{
    if (id == m_loudspeakerSetupId)
        return;
    m_loudspeakerSetupId = id;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->SetLoudspeakerSetupId(id);
    ApplySetupKeyToSourcePoints();
    if (m_amplifierOutputChannel)
        m_amplifierOutputChannel->SetSpeakerId(GetSpeakerId(), GetDefaultOutputMode(), false);
    CalculateGainReduction();
    emit LoudspeakerSetupChanged(LoudspeakerSetupIdToKey(id));
    EmitSplRecalculationNeeded();
}

void Loudspeaker::SetLoudspeakerSetupKey(int key)
{
    SetLoudspeakerSetupId(LoudspeakerSetupKeyToId(key));
}

void Loudspeaker::SetLoudspeakerSetupBySpeakerId(int speakerId)
{
    SourcePoint* first = FirstSourcePoint();
    if (speakerId < 0 || !first)
        return;
    const int key = first->GetLoudspeakerSetupBySpeakerId(speakerId);
    if (key < -999)
        return;
    SetLoudspeakerSetupKey(key);
}

QString Loudspeaker::GetLoudspeakerSetupDisplayName() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetLoudspeakerSetupDisplayName() : QStringLiteral("--");
}

QString Loudspeaker::GetLoudspeakerSetupLoudspeakerName() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetLoudspeakerSetupLoudspeakerName() : QString();
}

int Loudspeaker::GetSpeakerId() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetSpeakerId() : -1;
}

Trevalo::AmplifierOutputMode Loudspeaker::GetDefaultOutputMode() const
{
    return DefaultOutputModeFor(m_amplifierOutputChannel);
}

Trevalo::AmplifierOutputMode Loudspeaker::DefaultOutputModeFor(AmplifierOutputChannel* channel) const
{
    SourcePoint* first = FirstSourcePoint();
    if (!first)
        return static_cast<Trevalo::AmplifierOutputMode>(-1);
    int mode = first->GetDefaultOutputMode();
    // Two-way active on both pairs needs a four-channel amplifier.
    const Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    if (mode == 8 && amplifier && !amplifier->IsAmplifierWithExtendedOutputMode())
        mode = Trevalo::AmplifierOutputModeTwoWayActive;
    return static_cast<Trevalo::AmplifierOutputMode>(mode);
}

// --- Switches -------------------------------------------------------------------------

int Loudspeaker::GetSwitch(int switchNumber) const
{
    return m_switches.value(switchNumber, 0);
}

bool Loudspeaker::SetSwitch(int switchNumber, int value)
{
    if (!m_switches.contains(switchNumber) || m_switches.value(switchNumber) == value)
        return false;
    QList<Loudspeaker*> others = GetLinkedCabinets();
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
    {
        others.append(child.data());
        others.append(child->GetLinkedCabinets());
    }
    const int oldValue = m_switches.value(switchNumber);
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetSwitch(switchNumber, value);
    // A source point may keep a value that its setup does not offer.
    m_switches.insert(
        switchNumber, m_sourcePoints.isEmpty() ? value : m_sourcePoints.constFirst()->GetSwitch(switchNumber));
    QList<Loudspeaker*> done;
    for (Loudspeaker* other : qAsConst(others))
    {
        if (!other || other == this || done.contains(other))
            continue;
        done.append(other);
        other->SetSwitch(switchNumber, value);
    }
    const int stored = m_switches.value(switchNumber);
    if (stored == oldValue)
        return false;
    CalculateGainReduction();
    emit SwitchChanged(switchNumber, stored);
    EmitSplRecalculationNeeded();
    return true;
}

bool Loudspeaker::HasSwitch(int switchNumber) const
{
    return GetSwitchValues(switchNumber).size() >= 2;
}

QStringList Loudspeaker::GetSwitchValues(int switchNumber) const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetSwitchValues(switchNumber).values() : QStringList();
}

QString Loudspeaker::GetSwitchValue(int switchNumber) const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetSwitchValueDescription(switchNumber) : QString();
}

QString Loudspeaker::GetSwitchDescription(int switchNumber) const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetSwitchDescription(switchNumber) : QString();
}

bool Loudspeaker::HasCpl() const
{
    return GetSwitchDescription(3).startsWith(QLatin1String("CPL"));
}

bool Loudspeaker::HasContourCpl() const
{
    return GetSwitchDescription(4).startsWith(QLatin1String("CPL_5"))
        || GetSwitchDescription(5).startsWith(QLatin1String("CPL_5"));
}

Trevalo::MixedSubArrayFilterMode Loudspeaker::GetMixedSubArrayFilterMode() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return Trevalo::MixedSubArrayFilterModeNone;
    const int descriptorMode = descriptor->GetMixedSubArrayFilterMode();
    if (descriptorMode != 0 && descriptorMode != 1)
        return Trevalo::MixedSubArrayFilterModeNone;
    const int switchValue = GetSwitch(1) != 0 ? 1 : 0;
    const int mode = descriptorMode == 0 ? switchValue : 1 - switchValue;
    return static_cast<Trevalo::MixedSubArrayFilterMode>(mode);
}

bool Loudspeaker::SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode)
{
    if (mode != Trevalo::MixedSubArrayFilterMode0 && mode != Trevalo::MixedSubArrayFilterMode1)
        return false;
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return false;
    const int descriptorMode = descriptor->GetMixedSubArrayFilterMode();
    if (descriptorMode != 0 && descriptorMode != 1)
        return false;
    const int switchValue = descriptorMode == 0 ? int(mode) : 1 - int(mode);
    return SetSwitch(1, switchValue);
}

// --- Level, delay, mute -------------------------------------------------------------

QList<Loudspeaker*> Loudspeaker::GetFollowers() const
{
    QList<Loudspeaker*> followers;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        followers.append(child.data());
    followers.append(GetLinkedCabinets());
    return followers;
}

double Loudspeaker::GetLevel() const
{
    return m_level;
}

void Loudspeaker::SetLevel(double levelDb)
{
    double level = std::isnan(levelDb) ? MinimumLevel : std::clamp(levelDb, MinimumLevel, MaximumLevel);
    if (std::abs(level - m_level) < 0.001)
        return;
    m_level = level;
    for (Loudspeaker* follower : GetFollowers())
        follower->SetLevel(level);
    ApplySourcePointSettings();
    CalculateGainReduction();
    emit LevelChanged(level);
    EmitSplRecalculationNeeded();
}

double Loudspeaker::GetDelay() const
{
    return m_delay;
}

void Loudspeaker::SetDelay(double seconds)
{
    const double delay = std::isnan(seconds) ? MinimumDelay : std::max(seconds, MinimumDelay);
    if (std::abs(delay - m_delay) < 1e-5)
        return;
    m_delay = delay;
    for (Loudspeaker* follower : GetFollowers())
        follower->SetDelay(delay);
    ApplySourcePointSettings();
    emit DelayChanged(delay);
    EmitSplRecalculationNeeded();
}

double Loudspeaker::GetDelayOffset() const
{
    return m_delayOffset;
}

void Loudspeaker::SetDelayOffset(double seconds)
{
    if (std::isnan(seconds) || std::abs(seconds - m_delayOffset) < 1e-5)
        return;
    m_delayOffset = seconds;
    for (Loudspeaker* follower : GetFollowers())
        follower->SetDelayOffset(seconds);
    ApplySourcePointSettings();
}

double Loudspeaker::GetTotalDelay() const
{
    return m_delayOffset + m_delay;
}

bool Loudspeaker::GetMute() const
{
    return m_mute;
}

void Loudspeaker::SetMute(bool mute)
{
    if (m_mute == mute)
        return;
    m_mute = mute;
    for (Loudspeaker* follower : GetFollowers())
        follower->SetMute(mute);
    emit MuteChanged(mute);
}

void Loudspeaker::ApplySourcePointSettings()
{
    const double amplitude = AmplitudeOfLevel(m_level);
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
    {
        sourcePoint->SetAmplitude(amplitude);
        for (int n = 1; n <= SwitchCount; ++n)
            sourcePoint->SetSwitch(n, m_switches.value(n));
        sourcePoint->SetDelay(m_delayOffset + m_delay);
    }
}

void Loudspeaker::ApplySetupKeyToSourcePoints()
{
    const int key = GetLoudspeakerSetupKey();
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetLoudspeakerSetupKey(key);
}

// --- Gain reduction and validation ---------------------------------------------------

bool Loudspeaker::CalculateGainReduction(double frequency) const
{
    return std::any_of(m_sourcePoints.cbegin(), m_sourcePoints.cend(),
        [frequency](SourcePoint* point) { return point->CalculateGainReduction(frequency); });
}

void Loudspeaker::CalculateGainReduction()
{
    QList<double> frequencies;
    if (m_application && m_application->GetProject())
    {
        if (ViewManager* viewManager = m_application->GetProject()->GetViewManager())
            frequencies = viewManager->GetGainReductionFrequencies();
    }
    const bool reduction =
        std::any_of(frequencies.cbegin(), frequencies.cend(), [this](double f) { return CalculateGainReduction(f); });
    if (reduction == m_gainReduction)
        return;
    m_gainReduction = reduction;
    emit GainReductionChanged(reduction);
}

bool Loudspeaker::GetGainReduction() const
{
    return m_gainReduction;
}

void Loudspeaker::OnSignalLevelChanged()
{
    CalculateGainReduction();
}

void Loudspeaker::OnGainReductionFrequenciesChanged()
{
    CalculateGainReduction();
}

void Loudspeaker::ValidateLoudspeakerSetup(bool keep)
{
    if (m_loudspeakerSetupId == LoudspeakerSetupBeamcraft || m_sourcePoints.isEmpty())
        return;
    const int storedKey = GetLoudspeakerSetupKey();
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetLoudspeakerSetupKey(keep ? storedKey : sourcePoint->GetDefaultLoudspeakerSetupKey(m_mounting));
    m_loudspeakerSetupId = LoudspeakerSetupKeyToId(m_sourcePoints.constFirst()->GetLoudspeakerSetupKey());
}

void Loudspeaker::ValidateSettings(bool keep)
{
    if (!m_sourcePoints.isEmpty())
    {
        ValidateLoudspeakerSetup(keep);
        for (int n = 1; n <= SwitchCount; ++n)
            m_switches.insert(n, m_sourcePoints.constFirst()->GetSwitch(n));
    }
    CheckSplayAngle(true);
}

// --- Geometry ---------------------------------------------------------------------------

Trevalo::Mounting Loudspeaker::GetMounting() const
{
    return m_mounting;
}

void Loudspeaker::SetMounting(Trevalo::Mounting mounting)
{
    m_mounting = mounting;
    ValidateLoudspeakerSetup(false);
}

Point Loudspeaker::GetMountingPoint() const
{
    return m_mountingPoint;
}

void Loudspeaker::SetMountingPoint(const Point& requested)
{
    // Cabinets stay inside the venue.
    const Point point = m_application ? m_application->ClipPointToBounds(requested, 0.0) : requested;
    const bool moved = std::abs(point.x() - m_mountingPoint.x()) >= 0.001
        || std::abs(point.y() - m_mountingPoint.y()) >= 0.001 || std::abs(point.z() - m_mountingPoint.z()) >= 0.001;
    m_mountingPoint.setX(point.x());
    m_mountingPoint.setY(point.y());
    m_mountingPoint.setZ(point.z());
    if (moved)
    {
        emit MountingPointChanged();
        EmitGeometryChanged();
    }
}

Point Loudspeaker::GetOriginOffset() const
{
    return m_originOffset;
}

Point Loudspeaker::GetConnectionPoint() const
{
    return m_connectionPoint;
}

Point Loudspeaker::GetCenterOfGravity() const
{
    return m_centerOfGravity;
}

Point Loudspeaker::GetCenterOfAudio() const
{
    return m_centerOfAudio;
}

double Loudspeaker::GetCenterOfAudioVerticalAngle() const
{
    return m_centerOfAudioVerticalAngle;
}

QList<Point> Loudspeaker::GetSplaylinks() const
{
    return m_splaylinks;
}

QVariant Loudspeaker::GetFrontLinkDescriptor() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetFrontLinkDescriptor() : QVariant();
}

double Loudspeaker::GetWeight() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetWeight() : 0.0;
}

Size Loudspeaker::GetSize() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetSize() : Size();
}

double Loudspeaker::GetFrontEdgeOffset() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetFrontEdgeOffset() : 0.0;
}

double Loudspeaker::GetRearEdgeOffset() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetRearEdgeOffset() : 0.0;
}

double Loudspeaker::GetHorizontalAngle() const
{
    return m_horizontalAngle;
}

void Loudspeaker::SetHorizontalAngle(double degrees)
{
    if (!StoreAngle(m_horizontalAngle, degrees))
        return;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->SetHorizontalAngle(degrees);
    emit HorizontalAngleChanged(degrees);
    EmitGeometryChanged();
}

double Loudspeaker::GetVerticalAngle() const
{
    return m_verticalAngle;
}

void Loudspeaker::SetVerticalAngle(double degrees)
{
    if (!StoreAngle(m_verticalAngle, degrees))
        return;
    emit VerticalAngleChanged(degrees);
    EmitGeometryChanged();
}

double Loudspeaker::GetRotationAngle() const
{
    return m_rotationAngle;
}

void Loudspeaker::SetRotationAngle(double degrees)
{
    if (!StoreAngle(m_rotationAngle, degrees))
        return;
    emit RotationAngleChanged(degrees);
    EmitGeometryChanged();
}

double Loudspeaker::GetPivotAngle() const
{
    return m_pivotAngle;
}

void Loudspeaker::SetPivotAngle(double degrees)
{
    if (!StoreAngle(m_pivotAngle, degrees))
        return;
    EmitGeometryChanged();
}

double Loudspeaker::GetSplayAngle(bool acoustic) const
{
    return acoustic ? m_splayAngle : m_mechanicalSplayAngle;
}

void Loudspeaker::SetSplayAngle(double degrees)
{
    const double nearest = NearestSplayAngle(degrees);
    if (std::abs(nearest - m_splayAngle) < 0.001)
        return;
    m_splayAngle = nearest;
    UpdateMechanicalSplayAngles();
    emit SplayAngleChanged();
    EmitGeometryChanged();
}

QList<double> Loudspeaker::GetSplayAngles(bool acoustic) const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return {};
    const QString name = descriptor->GetName();
    if (m_mounting == Trevalo::MountingStacked
        && (name == QLatin1String("Granite") || name == QLatin1String("Cobalt-SUB")
            || name == QLatin1String("Citrine-SUB")))
        return {0.0};

    const bool flown = m_mounting == Trevalo::MountingFlown || m_mounting == Trevalo::MountingFlownHorizontal
        || m_mounting == Trevalo::MountingFlownInstall;
    QString linkName;
    QObject* neighbour = flown ? GetPreviousObject() : GetNextObject();
    if (neighbour)
    {
        if (auto* rigging = qobject_cast<RiggingObject_Interface*>(neighbour))
            linkName = rigging->GetName();
    }

    QStringList keys;
    if (!acoustic)
    {
        if (m_compressionMode)
            keys << QStringLiteral("%1, mechanical, compression").arg(linkName);
        keys << QStringLiteral("%1, mechanical").arg(linkName);
        if (m_compressionMode)
            keys << QStringLiteral("default, mechanical, compression");
        keys << QStringLiteral("default, mechanical");
    }
    if (m_compressionMode)
        keys << QStringLiteral("%1, compression").arg(linkName);
    keys << linkName;
    if (m_compressionMode)
        keys << QStringLiteral("default, compression");
    keys << QStringLiteral("default");

    const QMap<QString, QVariant> map = descriptor->GetSplayAngles();
    for (const QString& key : qAsConst(keys))
    {
        auto it = map.constFind(key);
        if (it == map.constEnd())
            continue;
        QList<double> angles;
        for (const QVariant& value : it.value().toList())
            angles.append(value.toDouble());
        return angles;
    }
    return {};
}

double Loudspeaker::NearestSplayAngle(double degrees) const
{
    double best = 360.0;
    double result = 0.0;
    for (double angle : GetSplayAngles(true))
    {
        const double distance = std::abs(angle - degrees);
        if (distance < best)
        {
            best = distance;
            result = angle;
        }
    }
    return result;
}

bool Loudspeaker::CheckSplayAngle(bool fix)
{
    const QList<double> angles = GetSplayAngles(true);
    const bool found = angles.contains(m_splayAngle);
    if (!found && fix)
    {
        const double nearest = NearestSplayAngle(m_splayAngle);
        if (std::abs(nearest - m_splayAngle) >= 0.001)
        {
            m_splayAngle = nearest;
            UpdateMechanicalSplayAngles();
            emit SplayAngleChanged();
            EmitGeometryChanged();
            return found;
        }
    }
    UpdateMechanicalSplayAngles();
    return found;
}

void Loudspeaker::UpdateMechanicalSplayAngles()
{
    m_mechanicalSplayAngle = m_splayAngle;
    const int index = GetSplayAngles(true).indexOf(m_splayAngle);
    if (index < 0)
        return;
    const QList<double> mechanical = GetSplayAngles(false);
    if (index < mechanical.size())
        m_mechanicalSplayAngle = mechanical.at(index);
}

Trevalo::SplayAngleRange Loudspeaker::GetSplayAngleRange() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series ? series->GetSplayAngleRange() : Trevalo::SplayAngleRange0;
}

Point Loudspeaker::MapToWorldCoordinates(const Point& local) const
{
    Point q = local + m_originOffset;
    q.SetName(local.GetName());
    q.RotateX(m_rotationAngle);
    q.RotateY(m_verticalAngle);
    if (m_mounting == Trevalo::MountingFlownHorizontal || m_mounting == Trevalo::MountingStackedHorizontal)
    {
        Point axis(0.0, 0.0, 1.0);
        axis.RotateY(m_verticalAngle);
        q.RotateVector(axis, m_pivotAngle);
    }
    q.RotateZ(m_horizontalAngle);
    Point world = q + m_mountingPoint;
    world.SetName(local.GetName());
    return world;
}

QList<Point> Loudspeaker::GetSideView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    QList<Point> points;
    if (!descriptor)
        return points;
    for (const Point& p : descriptor->GetSideView(m_mounting))
        points.append(MapToWorldCoordinates(p));
    return points;
}

QList<Point> Loudspeaker::GetTopView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    QList<Point> points;
    if (!descriptor)
        return points;
    for (const Point& p : descriptor->GetTopView())
        points.append(MapToWorldCoordinates(p));
    return points;
}

QList<Point> Loudspeaker::GetBottomView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    QList<Point> points;
    if (!descriptor)
        return points;
    const double height = descriptor->GetSize().height();
    for (const Point& p : descriptor->GetTopView())
        points.append(MapToWorldCoordinates(p.translateZ(-height)));
    return points;
}

QList<Point> Loudspeaker::Get3dView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    QList<Point> points;
    if (!descriptor)
        return points;
    for (const Point& p : descriptor->Get3dView(m_mounting))
        points.append(MapToWorldCoordinates(p));
    return points;
}

Plane Loudspeaker::GetAimingPlane() const
{
    const double h = qDegreesToRadians(m_horizontalAngle);
    return Plane(m_mountingPoint, Point(0.0, 0.0, 1.0), Point(std::cos(h), std::sin(h), 0.0));
}

Point Loudspeaker::MapToAiming(const Point& point) const
{
    Point p = point - Point(m_mountingPoint.x(), m_mountingPoint.y(), 0.0);
    p.SetName(point.GetName());
    p.RotateZ(-m_horizontalAngle);
    return p;
}

Point Loudspeaker::MapFromAiming(const Point& point) const
{
    Point p = point;
    p.RotateZ(m_horizontalAngle);
    Point result = p + Point(m_mountingPoint.x(), m_mountingPoint.y(), 0.0);
    result.SetName(point.GetName());
    return result;
}

void Loudspeaker::CalculateMechanics(Trevalo::Mounting mounting)
{
    m_mounting = mounting;
    CalculateRiggingList();
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return;
    QString previousName;
    QString nextName;
    if (auto* previous = qobject_cast<RiggingObject_Interface*>(GetPreviousObject()))
        previousName = previous->GetName();
    double nextSplayAngle = 0.0;
    if (auto* next = qobject_cast<RiggingObject_Interface*>(GetNextObject()))
    {
        nextName = next->GetName();
        nextSplayAngle = next->GetSplayAngle(true);
    }
    // A subwoofer of a point-source group stands on its own.
    if (descriptor->GetType().testFlag(Trevalo::LoudspeakerSub) && m_application)
    {
        const auto* groups = dynamic_cast<const SourceGroupLookup_Interface*>(m_application->GetProject());
        if (groups && groups->FindSourceGroupType(m_sourceGroupId) == Trevalo::SourceGroupPointSource)
        {
            previousName = QStringLiteral("default");
            nextName = QStringLiteral("default");
        }
    }
    m_originOffset = -descriptor->GetMountingPoint(mounting, previousName);
    m_connectionPoint = MapToWorldCoordinates(descriptor->GetConnectionPoint(mounting, nextName));
    m_centerOfGravity = MapToWorldCoordinates(descriptor->GetCenterOfGravity(mounting));
    m_centerOfAudio = MapToWorldCoordinates(descriptor->GetCenterOfAudio(mounting));
    m_centerOfAudioVerticalAngle = descriptor->GetCenterOfAudioVerticalAngle(mounting);

    const Point sourcePointOrigin = MapToWorldCoordinates(Point(0.0, 0.0, 0.0));
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
    {
        sourcePoint->SetMounting(mounting);
        sourcePoint->SetMountingPoint(sourcePointOrigin);
        sourcePoint->SetVerticalAngle(m_verticalAngle);
        sourcePoint->SetHorizontalAngle(m_horizontalAngle);
        sourcePoint->SetRotationAngle(m_rotationAngle);
        sourcePoint->SetPivotAngle(m_pivotAngle);
        sourcePoint->SetSplayAngle(m_splayAngle);
        for (int n = 1; n <= SwitchCount; ++n)
            sourcePoint->SetSwitch(n, m_switches.value(n));
        sourcePoint->SetDelay(m_delayOffset + m_delay);
        sourcePoint->CalculateMechanics();
    }

    m_splaylinks.clear();
    for (const Point& p : descriptor->GetSplaylinks(m_splayAngle, nextSplayAngle))
        m_splaylinks.append(MapToWorldCoordinates(p));

    if (mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedHorizontal
        || mounting == Trevalo::MountingStackedCart)
    {
        Point current = m_connectionPoint;
        double angle = m_verticalAngle;
        for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        {
            child->SetMountingPoint(current);
            child->SetVerticalAngle(angle);
            child->SetHorizontalAngle(m_horizontalAngle);
            child->CalculateMechanics(mounting);
            angle += child->GetSplayAngle(false);
            current = child->GetConnectionPoint();
        }
    }
    emit MechanicsChanged();
}

void Loudspeaker::CalculateRiggingList()
{
    const QList<QSharedPointer<Loudspeaker>> children = GetChildLoudspeakers();
    if (children.isEmpty())
        return;
    SetPreviousObject(nullptr);
    SetNextObject(children.first().data());
    for (int i = 0; i < children.size(); ++i)
    {
        children.at(i)->SetPreviousObject(i == 0 ? static_cast<QObject*>(this) : children.at(i - 1).data());
        children.at(i)->SetNextObject(i + 1 < children.size() ? children.at(i + 1).data() : nullptr);
    }
}

QObject* Loudspeaker::GetPreviousObject() const
{
    return m_previousObject.data();
}

void Loudspeaker::SetPreviousObject(QObject* object)
{
    m_previousObject = object;
}

QObject* Loudspeaker::GetNextObject() const
{
    return m_nextObject.data();
}

void Loudspeaker::SetNextObject(QObject* object)
{
    m_nextObject = object;
}

int Loudspeaker::GetPreviousLoudspeakerCount() const
{
    int count = 0;
    QObject* object = GetPreviousObject();
    QList<QObject*> seen;
    while (object && !seen.contains(object))
    {
        seen.append(object);
        auto* rigging = qobject_cast<RiggingObject_Interface*>(object);
        if (!rigging)
            break;
        if (rigging->IsLoudspeaker())
            ++count;
        object = rigging->GetPreviousObject();
    }
    return count;
}

int Loudspeaker::GetNextLoudspeakerCount() const
{
    int count = 0;
    QObject* object = GetNextObject();
    QList<QObject*> seen;
    while (object && !seen.contains(object))
    {
        seen.append(object);
        auto* rigging = qobject_cast<RiggingObject_Interface*>(object);
        if (!rigging)
            break;
        if (rigging->IsLoudspeaker())
            ++count;
        object = rigging->GetNextObject();
    }
    return count;
}

RiggingObject_Interface::RiggingObjectType Loudspeaker::GetRiggingObjectType() const
{
    return m_riggingObjectType;
}

void Loudspeaker::SetRiggingObjectType(RiggingObjectType type)
{
    m_riggingObjectType = type;
}

bool Loudspeaker::IsRiggingHardware() const
{
    return false;
}

bool Loudspeaker::IsLoudspeaker() const
{
    return true;
}

bool Loudspeaker::IsCompressible() const
{
    return m_compressible;
}

void Loudspeaker::SetCompressible(bool compressible)
{
    if (m_compressible == compressible)
        return;
    m_compressible = compressible;
    emit CompressibleChanged(compressible);
}

bool Loudspeaker::GetCompressionMode() const
{
    return m_compressionMode;
}

void Loudspeaker::SetCompressionMode(bool compressionMode)
{
    m_compressionMode = compressionMode;
}

bool Loudspeaker::GetMirrored() const
{
    return m_mirrored;
}

void Loudspeaker::SetMirrored(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetMirrored(mirrored);
    emit MirroredChanged(mirrored);
    EmitSplRecalculationNeeded();
}

// --- Child cabinets --------------------------------------------------------------------------

int Loudspeaker::GetCabinetsPerSubArrayPosition() const
{
    return m_cabinetsPerSubArrayPosition;
}

void Loudspeaker::SetCabinetsPerSubArrayPosition(int count)
{
    if (count < 1 || count > MaximumCabinetsPerSubArrayPosition || count == m_cabinetsPerSubArrayPosition)
        return;
    const ApplicationExtended_Interface::OperatingState previousState = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateChangingCabinetsPerPosition)
        : ApplicationExtended_Interface::OperatingStateIdle;

    // The removed children are announced after the lock is released: the
    // receivers may read this cabinet.
    QList<QSharedPointer<Loudspeaker>> removed;
    {
        QMutexLocker locker(&m_mutex);
        while (m_childLoudspeakers.size() >= count)
        {
            removed.append(m_childLoudspeakers.takeLast());
            m_cabinetsPerSubArrayPosition = m_childLoudspeakers.size() + 1;
        }
        NoteChildLoudspeakersChanged();
    }
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(removed))
    {
        child->ClearUniqueIds();
        emit AmplifierChannelUnneededByChildLoudspeaker(child.data(), false);
        child->ClearLinks();
        DetachChild(child);
    }

    AmplifierOutputChannel* parentChannel = m_amplifierOutputChannel.data();
    const QString baseName = parentChannel ? parentChannel->GetChannelName().remove(QStringLiteral("-1")) : QString();
    while (GetChildLoudspeakers().size() < count - 1)
    {
        const QSharedPointer<Loudspeaker> child = CreateChildLoudspeaker();
        AmplifierOutputChannel* childChannel = child->GetAmplifierOutputChannel();
        if (!childChannel || !parentChannel)
            continue;
        Amplifier* parentAmplifier = parentChannel->GetAmplifier();
        Amplifier* childAmplifier = childChannel->GetAmplifier();
        if (childAmplifier && parentAmplifier)
            childAmplifier->SetName(parentAmplifier->GetName());
        childChannel->SetChannelName(
            QStringLiteral("%1-%2").arg(baseName).arg(GetChildLoudspeakers().size() + 1), QString());
        if (childAmplifier && parentAmplifier)
            childAmplifier->SetInputType(parentAmplifier->GetInputType(), false);
        childChannel->SetInputSource(parentChannel->GetInputSource());
        if (childAmplifier && parentAmplifier)
            childAmplifier->SetDeviceModel(parentAmplifier->GetDeviceModel());
    }
    m_cabinetsPerSubArrayPosition = count;

    if (!removed.isEmpty())
    {
        const QList<QSharedPointer<Loudspeaker>> children = GetChildLoudspeakers();
        if (children.isEmpty())
        {
            if (m_linked)
                SetLinked(false);
        }
        else if (children.last()->IsLinked())
        {
            children.last()->SetLinked(false);
        }
    }
    emit CabinetsPerSubArrayPositionChanged(count);
    EmitGeometryChanged();
    emit PartsChanged();
    if (m_application)
    {
        m_application->SetOperatingState(previousState);
        if (Project_Interface* project = m_application->GetProject())
        {
            if (DevicesManager* devices = project->GetDevicesManager())
            {
                if (AmplifiersManager* amplifiers = devices->GetAmplifiersManager())
                    amplifiers->RecalculateUnusedChannelsStringsDelayed();
            }
        }
    }
}

int Loudspeaker::GetUnlinkedCabinetsPerSubArrayPosition() const
{
    int count = m_linked ? 0 : 1;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
    {
        if (!child->IsLinked())
            ++count;
    }
    return count;
}

int Loudspeaker::GetDefaultCabinetsPerSubArrayPosition(QObject* series) const
{
    auto* seriesInterface = series ? qobject_cast<LoudspeakerSeries_Interface*>(series) : nullptr;
    return seriesInterface ? seriesInterface->GetDefaultCabinetsPerSubArrayPosition(m_descriptor.data()) : 1;
}

QList<QSharedPointer<Loudspeaker>> Loudspeaker::GetChildLoudspeakers() const
{
    QMutexLocker locker(&m_mutex);
    return m_childLoudspeakers;
}

QSharedPointer<Loudspeaker> Loudspeaker::CreateChildLoudspeaker()
{
    auto child = QSharedPointer<Loudspeaker>::create(m_sourceGroupId, m_application, m_projectServiceProvider);
    child->SetDescriptor(m_descriptor.data(), /*validateOutputMode=*/true, /*validateLinking=*/true);
    AmplifierOutputChannel* parentChannel = m_amplifierOutputChannel.data();
    if (parentChannel)
    {
        Amplifier* amplifier = parentChannel->GetAmplifier();
        emit AmplifierChannelNeededByChildLoudspeaker(child.data(),
            amplifier ? amplifier->GetDeviceModel() : Trevalo::DeviceModelOsprey,
            amplifier ? amplifier->GetInputType() : Amplifier::InputModeUnknown);
    }
    child->SetLevel(m_level);
    child->SetDelay(m_delay);
    child->SetDelayOffset(m_delayOffset);
    child->SetHorizontalAngle(m_horizontalAngle);
    child->SetLoudspeakerSetupId(child->LoudspeakerSetupKeyToId(GetLoudspeakerSetupKey()));
    for (int n = 1; n <= SwitchCount; ++n)
        child->SetSwitch(n, GetSwitch(n));
    child->SetMute(m_mute);
    child->m_mounting = m_mounting;
    child->ValidateLoudspeakerSetup(false);
    AmplifierOutputChannel* childChannel = child->GetAmplifierOutputChannel();
    if (parentChannel && childChannel)
    {
        const QString name = parentChannel->GetChannelName().remove(QStringLiteral("-1"));
        childChannel->SetChannelName(
            QStringLiteral("%1-%2").arg(name).arg(GetChildLoudspeakers().size() + 2), QString());
    }
    AppendChildLoudspeaker(child);
    return child;
}

void Loudspeaker::AppendChildLoudspeaker(QSharedPointer<Loudspeaker> child)
{
    if (!child || child.data() == this)
        return;
    {
        QMutexLocker locker(&m_mutex);
        if (m_childLoudspeakers.contains(child))
            return;
        m_childLoudspeakers.append(child);
        NoteChildLoudspeakersChanged();
    }
    child->setParent(this);
    Loudspeaker* raw = child.data();
    connect(raw, &Loudspeaker::AmplifierChannelNeeded, this, &Loudspeaker::AmplifierChannelNeededByChildLoudspeaker);
    connect(
        raw, &Loudspeaker::AmplifierChannelUnneeded, this, &Loudspeaker::AmplifierChannelUnneededByChildLoudspeaker);
    connect(raw, &Loudspeaker::AmplifierChannelChanged, this, &Loudspeaker::AmplifierChannelChanged);
    connect(raw, &Loudspeaker::SelectionChanged, this, &Loudspeaker::SelectionChanged);
}

void Loudspeaker::DetachChild(const QSharedPointer<Loudspeaker>& child)
{
    if (!child)
        return;
    disconnect(child.data(), nullptr, this, nullptr);
    child->setParent(nullptr);
}

void Loudspeaker::RemoveChildLoudspeaker(const QSharedPointer<Loudspeaker>& child)
{
    if (!child)
        return;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_childLoudspeakers.removeOne(child))
            return;
        NoteChildLoudspeakersChanged();
    }
    // Announced after the lock is released: the receivers may read this
    // cabinet.
    emit AmplifierChannelUnneededByChildLoudspeaker(child.data(), false);
    child->ClearUniqueIds();
    child->ClearLinks();
    DetachChild(child);
}

// --- Linking ------------------------------------------------------------------------------------

bool Loudspeaker::IsLinked() const
{
    return m_linked;
}

QPointer<Loudspeaker> Loudspeaker::GetLinkingSourceLoudspeaker() const
{
    return m_linkingSource;
}

QPointer<Loudspeaker> Loudspeaker::GetLinkingSinkLoudspeaker() const
{
    return m_linkingSink;
}

void Loudspeaker::SetLinkingSourceLoudspeaker(QPointer<Loudspeaker> source)
{
    if (source && source == m_linkingSource)
        return;
    if (!source && !m_linkingSource)
        return;
    if (!source && m_linked)
        SetLinked(false);
    m_linkingSource = source;
    if (m_linkingSource && m_linked)
        SetAmplifierChannel(m_linkingSource->GetAmplifierOutputChannel());
    emit LinkableChanged(!m_linkingSource.isNull());
}

void Loudspeaker::SetLinkingSinkLoudspeaker(QPointer<Loudspeaker> sink)
{
    m_linkingSink = sink;
}

void Loudspeaker::SetLinked(bool linked)
{
    if (m_linked == linked)
        return;
    emit LinkingAboutToChange();
    if (!linked)
    {
        Trevalo::DeviceModel model = Trevalo::DeviceModelOsprey;
        Amplifier::DeviceInputMode inputType = Amplifier::InputModeUnknown;
        int inputSource = 0;
        AmplifierOutputChannel* channel = m_amplifierOutputChannel.data();
        if (channel && channel->GetAmplifier())
        {
            Amplifier* amplifier = channel->GetAmplifier();
            model = amplifier->GetDeviceModel();
            inputType = amplifier->GetInputType();
            inputSource = amplifier->GetInputSourceNumber(channel);
        }
        m_linked = false;
        emit AmplifierChannelNeeded(this, model, inputType);
        if (m_amplifierOutputChannel)
            m_amplifierOutputChannel->SetInputSource(inputSource);
        emit LinkedChanged();
        return;
    }
    if (!m_linkingSource)
    {
        emit LinkedChanged();
        return;
    }
    emit AmplifierChannelUnneeded(this, true);
    m_linked = true;
    Loudspeaker* head = m_linkingSource.data();
    QList<Loudspeaker*> visited{this};
    while (head->IsLinked() && head->m_linkingSource && !visited.contains(head))
    {
        visited.append(head);
        head = head->m_linkingSource.data();
    }
    AmplifierOutputChannel* channel = head->GetAmplifierOutputChannel();
    for (Loudspeaker* cabinet : GetLinkedCabinets())
        cabinet->SetAmplifierChannel(channel);
    SetAmplifierChannel(channel);
    emit LinkedChanged();
}

bool Loudspeaker::CanBeLinked(QPointer<Loudspeaker> source, bool recommended) const
{
    if (!source || m_loudspeakerSetupId == LoudspeakerSetupBeamcraft || source.data() == this)
        return false;
    int n = 1 + GetLinkedCabinets().size();
    const int maxLink = GetMaxLink(recommended);
    auto levelKey = [](double level) { return static_cast<qint64>(level * 10.0 + 0.5); };
    auto delayKey = [](double delay) { return static_cast<qint64>(delay * 1e4 + 0.5); };
    QList<const Loudspeaker*> visited{this};
    const Loudspeaker* c = source.data();
    while (true)
    {
        if (maxLink <= n)
            return false;
        if (c->GetSpeakerId() != GetSpeakerId())
            return false;
        if (levelKey(c->GetLevel()) != levelKey(GetLevel()))
            return false;
        for (int switchNumber : {1, 2})
        {
            if (c->GetSwitch(switchNumber) != GetSwitch(switchNumber))
                return false;
        }
        if (delayKey(c->GetDelay()) != delayKey(GetDelay()))
            return false;
        if (c->GetMute() != GetMute())
            return false;
        if (!c->IsLinked())
            return true;
        visited.append(c);
        c = c->m_linkingSource.data();
        ++n;
        if (!c)
            return true;
        // A chain that loops back is not a chain an amplifier can drive.
        if (visited.contains(c))
            return false;
    }
}

void Loudspeaker::ValidateLinking()
{
    if (m_linked)
    {
        if (!CanBeLinked(m_linkingSource, true))
            SetLinked(false);
        return;
    }
    Loudspeaker* sink = m_linkingSink.data();
    if (sink && sink->IsLinked() && !sink->CanBeLinked(this, true))
        sink->SetLinked(false);
}

QList<Loudspeaker*> Loudspeaker::GetLinkedCabinets() const
{
    QList<Loudspeaker*> cabinets;
    Loudspeaker* sink = m_linkingSink.data();
    while (sink && sink->IsLinked() && sink != this && !cabinets.contains(sink))
    {
        cabinets.append(sink);
        sink = sink->m_linkingSink.data();
    }
    return cabinets;
}

Loudspeaker* Loudspeaker::GetUnlinkedSourceLoudspeaker() const
{
    if (!m_linked || !m_linkingSource)
        return nullptr;
    Loudspeaker* cabinet = m_linkingSource.data();
    QList<const Loudspeaker*> visited{this};
    while (cabinet->IsLinked() && cabinet->m_linkingSource && !visited.contains(cabinet))
    {
        visited.append(cabinet);
        cabinet = cabinet->m_linkingSource.data();
    }
    return cabinet;
}

void Loudspeaker::ClearLinks()
{
    if (m_linkingSink)
        m_linkingSink->SetLinkingSourceLoudspeaker(nullptr);
    if (m_linkingSource)
        m_linkingSource->SetLinkingSinkLoudspeaker(nullptr);
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->ClearLinks();
}

int Loudspeaker::GetMaxLink(bool recommended) const
{
    int result = 0;
    for (SourcePoint* sourcePoint : GetSourcePoints())
    {
        const int count = SourcePointMaxLink(sourcePoint, recommended);
        result = result == 0 ? count : std::min(result, count);
    }
    return result;
}

AmplifierOutputChannel* Loudspeaker::GetAmplifierOutputChannel() const
{
    return m_amplifierOutputChannel.data();
}

void Loudspeaker::SetAmplifierChannel(AmplifierOutputChannel* channel)
{
    AmplifierOutputChannel* previous = m_amplifierOutputChannel.data();
    if (previous == channel)
        return;
    if (previous)
        disconnect(previous, &AmplifierOutputChannel::AboutToDelete, this,
            &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
    m_amplifierOutputChannel = channel;
    if (channel)
    {
        channel->SetSourceGroupId(m_sourceGroupId);
        connect(
            channel, &AmplifierOutputChannel::AboutToDelete, this, &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
    }
    emit AmplifierChannelChanged(previous, channel);
}

void Loudspeaker::OnAmplifierOutputChannelAboutToDelete()
{
    AmplifierOutputChannel* previous = m_amplifierOutputChannel.data();
    if (!previous)
        return;
    disconnect(
        previous, &AmplifierOutputChannel::AboutToDelete, this, &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
    m_amplifierOutputChannel = nullptr;
    emit AmplifierChannelChanged(previous, nullptr);
}

// --- Beamcraft records ------------------------------------------------------------------------

void Loudspeaker::InitializeBeamcraftData()
{
    for (int i = 0; i < BeamcraftRecordCount; ++i)
        m_beamcraftData.append(new Beamcraft::BeamcraftDataTrevalo(m_projectServiceProvider, this));
    // Slot 1 is the bypass: a unit impulse, flat PEQ stages, unit gain.
    Beamcraft::BeamcraftDataTrevalo* bypass = m_beamcraftData.first();
    QVector<double> impulse(512, 0.0);
    impulse[256] = 1.0;
    bypass->SetFirCoeffs(impulse, 0);
    QVector<double> peq;
    peq << QVector<double>(5, 0.0) << QVector<double>(5, 1.0) << QVector<double>(5, 1000.0);
    bypass->SetPEQCoeffs(peq, 0);
    bypass->SetFirGeqResampled(QVector<Complex>(GetFrequencyVector(24).size(), Complex(1.0, 0.0)), 0);
    bypass->SetGain(1.0, 0);
}

bool Loudspeaker::IsBeamcraftEnabled() const
{
    return m_loudspeakerSetupId == LoudspeakerSetupBeamcraft;
}

Beamcraft::BeamcraftDataTrevalo* Loudspeaker::GetBeamcraftData(int slotIndex) const
{
    if (slotIndex < 0 || slotIndex >= m_beamcraftData.size())
        return nullptr;
    return m_beamcraftData.at(slotIndex);
}

void Loudspeaker::SetBeamcraftData(int slotIndex, const Beamcraft::BeamcraftDataTrevalo& record)
{
    if (Beamcraft::BeamcraftDataTrevalo* target = GetBeamcraftData(slotIndex))
    {
        *target = record;
        for (int i = 0; i < m_sourcePoints.size(); ++i)
            m_sourcePoints.at(i)->SetBeamcraftFirGeqResampledData(slotIndex, target->GetFirGeqResampled(unsigned(i)));
    }
    CalculateGainReduction();
    EmitAcousticChanged();
}

void Loudspeaker::ClearBeamcraftData(int slotIndex)
{
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->ClearBeamcraftData(slotIndex);
    CalculateGainReduction();
}

void Loudspeaker::SetBeamcraftSlotIndex(int slotIndex)
{
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetBeamcraftSlotIndex(slotIndex);
    CalculateGainReduction();
}

void Loudspeaker::MoveBeamcraftData(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= m_beamcraftData.size() || to >= m_beamcraftData.size())
        return;
    m_beamcraftData.move(from, to);
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->MoveBeamcraftData(from, to);
}

void Loudspeaker::ApplyBeamcraftSettings(bool on)
{
    if (on)
    {
        AmplifierOutputChannel* channel = m_amplifierOutputChannel.data();
        const Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        if (channel && (!amplifier || !amplifier->SupportsBeamcraft()))
            channel->SetAmplifierType(Trevalo::DeviceModelOsprey);
        SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        if (GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop))
            SetSwitch(2, 0);
        SetLevel(0.0);
        SetLinked(false);
    }
    else
    {
        SourcePoint* first = FirstSourcePoint();
        SetLoudspeakerSetupId(
            first ? LoudspeakerSetupKeyToId(first->GetDefaultLoudspeakerSetupKey(m_mounting)) : LoudspeakerSetupKey0);
    }
    emit BeamcraftEnabledChanged(on);
}

double Loudspeaker::GetMergeFrequency() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetMergeFrequency() : 0.0;
}

double Loudspeaker::GetLowOptFrequency() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetLowOptFrequency() : 0.0;
}

double Loudspeaker::GetHighOptFrequency() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetHighOptFrequency() : 0.0;
}

bool Loudspeaker::IsOptimizingFrequency(double frequency) const
{
    if (std::isnan(frequency))
        return false;
    return GetLowOptFrequency() <= frequency && frequency <= GetHighOptFrequency();
}

// --- Amplifier types and succession -----------------------------------------------------------

namespace
{

const char* const RemoteDriverConnection = "kvRemoteDriverDatabase";

QSqlDatabase RemoteDriverDatabase()
{
    // Opens the connection when it exists but is closed.
    return QSqlDatabase::database(QString::fromLatin1(RemoteDriverConnection), true);
}

} // namespace

QStringList Loudspeaker::ReadPossibleAmplifierTypesFromKvRemLib(bool includeLowModels) const
{
    QStringList types;
    QSqlDatabase database = RemoteDriverDatabase();
    if (!database.isOpen())
        return types;
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "SELECT DISTINCT (GuidsSpeakersFilters.GUID), Guids.DeviceType FROM GuidsSpeakersFilters, Guids WHERE "
        "Guids.Access = 0 AND GuidsSpeakersFilters.SpeakerId=:speakerId AND GuidsSpeakersFilters.GUID = "
        "Guids.GUID ORDER BY Guids.GUID DESC"));
    query.bindValue(QStringLiteral(":speakerId"), GetSpeakerId());
    if (!query.exec())
        return types;
    const int lowest = includeLowModels ? 4 : 5;
    while (query.next())
    {
        bool ok = false;
        int model = query.value(0).toString().right(2).toInt(&ok, 16);
        if (!ok)
            model = 0;
        const QString type = query.value(1).toString();
        if (model >= lowest && !types.contains(type))
            types.append(type);
    }
    std::sort(types.begin(), types.end(), [](const QString& a, const QString& b) { return b < a; });
    return types;
}

int Loudspeaker::GetSpeakerClass() const
{
    QSqlDatabase database = RemoteDriverDatabase();
    if (!database.isOpen())
        return -1;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT SpeakerId, Class FROM Speakers WHERE SpeakerId=:speakerId"));
    query.bindValue(QStringLiteral(":speakerId"), GetSpeakerId());
    if (!query.exec() || !query.next())
        return -1;
    return query.value(1).toInt();
}

QString Loudspeaker::GetDefaultAmplifierType() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetDefaultAmplifier() : QString();
}

QList<QObject*> Loudspeaker::AskSuccession(QObject* series, const QString& name, QObject* object) const
{
    QList<QObject*> result;
    auto* seriesInterface = series ? qobject_cast<LoudspeakerSeries_Interface*>(series) : nullptr;
    if (!seriesInterface || !Descriptor())
        return result;
    const int cabinetsAbove = GetPreviousLoudspeakerCount();
    const int cabinetsBelow = GetNextLoudspeakerCount();
    bool customRigging = false;
    if (m_projectServiceProvider && m_projectServiceProvider->GetProjectSettings())
        customRigging = m_projectServiceProvider->GetProjectSettings()->IsCustomRiggingEnabled();
    const QList<QObject*> first = seriesInterface->GetNextRiggingObjectDescriptors(
        name, object, m_mounting, cabinetsAbove, cabinetsBelow, customRigging);
    for (QObject* candidate : first)
    {
        auto* rigging = candidate ? qobject_cast<RiggingHardwareDescriptor_Interface*>(candidate) : nullptr;
        if (!rigging)
        {
            if (!result.contains(candidate))
                result.append(candidate);
            continue;
        }
        const QList<QObject*> behind = seriesInterface->GetNextRiggingObjectDescriptors(
            rigging->GetName(), candidate, m_mounting, cabinetsAbove, cabinetsBelow, customRigging);
        for (QObject* next : behind)
        {
            if (!result.contains(next))
                result.append(next);
        }
    }
    return result;
}

QList<QObject*> Loudspeaker::GetNextLoudspeakerDescriptors(QObject* series) const
{
    return AskSuccession(series, GetName(), const_cast<Loudspeaker*>(this));
}

QList<QObject*> Loudspeaker::GetAllowedLoudspeakerDescriptors(QObject* series) const
{
    QObject* previous = GetPreviousObject();
    QString name;
    if (auto* cabinet = previous ? qobject_cast<Loudspeaker_Interface*>(previous) : nullptr)
        name = cabinet->GetName();
    return AskSuccession(series, name, previous);
}

// --- Snapshots ------------------------------------------------------------------------------------

void Loudspeaker::FillSnapshot(Snapshot* snapshot, bool withCablefit, int beamcraftSlot)
{
    if (!snapshot)
        return;
    if (m_amplifierOutputChannel)
    {
        // A linked cabinet's chain is compensated on its first cabinet.
        const int cablefitCabinets = withCablefit && !IsLinked() ? GetLinkedCabinets().size() + 1 : 0;
        m_amplifierOutputChannel->FillSnapshot(snapshot, this, cablefitCabinets);
    }

    auto add = [&](const QString& property, const QVariant& value, int record = 0) {
        auto* entry = new SnapshotEntry(m_application, m_projectServiceProvider, snapshot);
        entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
        entry->SetTargetLoudspeaker(this);
        entry->SetTargetProperty(property);
        entry->SetValue(value);
        entry->SetTargetRecord(record);
        snapshot->AddEntry(entry);
    };
    add(QStringLiteral("Config_DelayOn"), 1);
    add(QStringLiteral("Config_Mute"), m_mute ? 1 : 0);
    add(QStringLiteral("Config_PotiLevel"), m_level);
    if (beamcraftSlot != -1)
        add(QStringLiteral("Beamcraft_Enable"), 1, beamcraftSlot + 1);
    for (int switchNumber : {1, 2})
    {
        const QString description = GetSwitchDescription(switchNumber);
        if (!description.isEmpty() && !description.startsWith(QLatin1Char('-')))
            add(QStringLiteral("Config_Filter%1").arg(switchNumber), GetSwitch(switchNumber));
    }
    // The Wren model has no coupling filters to recall.
    const Amplifier* amplifier = m_amplifierOutputChannel ? m_amplifierOutputChannel->GetAmplifier() : nullptr;
    const bool couplingRecallable = !amplifier || amplifier->GetDeviceModel() != Trevalo::DeviceModelWren;
    if (couplingRecallable && HasCpl())
        add(QStringLiteral("Config_Filter3"), GetSwitch(3));
    if (couplingRecallable && HasContourCpl())
    {
        add(QStringLiteral("Config_Filter4"), CouplingFilterProvider::ConvertFromLowIndex(GetSwitch(4)));
        add(QStringLiteral("Config_Filter5"), CouplingFilterProvider::ConvertFromMidIndex(GetSwitch(5)));
    }
    add(QStringLiteral("ChStatus_MsDelay"), (m_delay + m_delayOffset) * 1000.0);
}

// --- Copy -----------------------------------------------------------------------------------------------

Loudspeaker& Loudspeaker::operator=(const Loudspeaker& other)
{
    if (this == &other)
        return *this;
    if (m_projectServiceProvider && other.m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    // The copy stands for the same cabinet: it takes the other's id, which
    // the other keeps registered, and gives back the one it registered
    // for itself.
    if (m_uniqueId != other.m_uniqueId)
        UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeCabinet, m_uniqueId);
    m_uniqueId = other.m_uniqueId;
    auto copyCoordinates = [](Point& target, const Point& source) {
        target.setX(source.x());
        target.setY(source.y());
        target.setZ(source.z());
    };
    copyCoordinates(m_mountingPoint, other.m_mountingPoint);
    copyCoordinates(m_connectionPoint, other.m_connectionPoint);
    copyCoordinates(m_centerOfGravity, other.m_centerOfGravity);
    copyCoordinates(m_centerOfAudio, other.m_centerOfAudio);
    copyCoordinates(m_originOffset, other.m_originOffset);
    m_centerOfAudioVerticalAngle = other.m_centerOfAudioVerticalAngle;
    m_splaylinks = other.m_splaylinks;
    m_descriptor = other.m_descriptor;
    m_verticalAngle = other.m_verticalAngle;
    m_horizontalAngle = other.m_horizontalAngle;
    m_rotationAngle = other.m_rotationAngle;
    m_pivotAngle = other.m_pivotAngle;
    m_splayAngle = other.m_splayAngle;
    m_mechanicalSplayAngle = other.m_mechanicalSplayAngle;
    m_level = other.m_level;
    m_delay = other.m_delay;
    m_delayOffset = other.m_delayOffset;
    m_mounting = other.m_mounting;
    m_selection = other.m_selection;
    m_gainReduction = other.m_gainReduction;
    m_linked = other.m_linked;
    m_mute = other.m_mute.load();
    m_loudspeakerSetupId = other.m_loudspeakerSetupId;
    m_switches = other.m_switches;
    m_cabinetsPerSubArrayPosition = other.m_cabinetsPerSubArrayPosition;
    m_positionLabel = other.m_positionLabel;
    m_riggingObjectType = other.m_riggingObjectType;
    if (m_amplifierOutputChannel && other.m_amplifierOutputChannel)
        *m_amplifierOutputChannel = *other.m_amplifierOutputChannel;
    m_sourceGroupId = other.m_sourceGroupId;
    QList<QSharedPointer<Loudspeaker>> droppedChildren;
    {
        QMutexLocker locker(&m_mutex);
        droppedChildren.swap(m_childLoudspeakers);
        NoteChildLoudspeakersChanged();
    }
    // Released outside the lock: a child's destruction notifies others.
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(droppedChildren))
        DetachChild(child);
    droppedChildren.clear();
    for (const QSharedPointer<Loudspeaker>& otherChild : other.GetChildLoudspeakers())
    {
        auto child = QSharedPointer<Loudspeaker>::create(m_sourceGroupId, m_application, m_projectServiceProvider);
        *child = *otherChild;
        AppendChildLoudspeaker(child);
    }
    copyCoordinates(m_phaseResponseTestPoint, other.m_phaseResponseTestPoint);
    m_phaseResponseTestPointIndex = other.m_phaseResponseTestPointIndex;
    QList<SourcePoint*> copies;
    for (SourcePoint* otherPoint : other.GetSourcePoints())
    {
        auto* sourcePoint =
            new SourcePoint(otherPoint->GetDescriptor(), m_application, m_projectServiceProvider, m_mounting, this);
        *sourcePoint = *otherPoint;
        copies.append(sourcePoint);
    }
    QList<SourcePoint*> dropped;
    {
        QMutexLocker locker(&m_mutex);
        dropped.swap(m_sourcePoints);
        m_sourcePoints = copies;
    }
    PublishSourcePoints(dropped);
    for (int i = 0; i < m_beamcraftData.size() && i < other.m_beamcraftData.size(); ++i)
        *m_beamcraftData[i] = *other.m_beamcraftData.at(i);
    return *this;
}

// --- Project file -------------------------------------------------------------------------------------

namespace
{

// Cabinets: the version-3 row joined with its group entry, as one table.
const char* const CabinetsVersion3Rows =
    "(SELECT Cabinets.Id AS Id, Cabinets.Linked AS Linked, CabinetsAndFlyingFrames.Type AS Type, "
    "CabinetsAndFlyingFrames.SourceGroup AS SourceGroup, CabinetsAndFlyingFrames.PositionIndex AS PositionIndex, "
    "CabinetsAndFlyingFrames.OrderIndex AS OrderIndex FROM Cabinets JOIN CabinetsAndFlyingFrames ON "
    "Cabinets.Id = CabinetsAndFlyingFrames.ObjectId)";

bool IsStackedMounting(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedHorizontal
        || mounting == Trevalo::MountingStackedCart;
}

bool HasPlainTable(const QSqlDriver* driver, const QString& name)
{
    return driver && driver->tables(QSql::Tables).contains(name, Qt::CaseSensitive);
}

} // namespace

QSharedPointer<TableVersions> Loudspeaker::GetTableVersions() const
{
    return m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : QSharedPointer<TableVersions>();
}

bool Loudspeaker::PrepareDbSelectQuery(QSqlQuery& query, quint64 cabinetId) const
{
    const QSharedPointer<TableVersions> versions = GetTableVersions();
    if (cabinetId == 0 || !versions)
        return false;
    const TableVersions::VersionNumber cabinetsVersion = versions->GetDbTableVersion(QStringLiteral("Cabinets"));
    const int major = cabinetsVersion.GetMajor();
    QString statement;
    if (major == 3)
    {
        statement = QStringLiteral(
            "SELECT IFNULL(ControllerSetup, 0) AS ControllerSetup, IFNULL(SplayAngle, 0) AS SplayAngle, "
            "HorizontalAngle, VerticalAngle, RotationAngle, IFNULL((SELECT Cabinets.TargetId FROM Cabinets WHERE "
            "Cabinets.Id = (SELECT Linked FROM Cabinets WHERE Cabinets.Id = :id)), Cabinets.TargetId) AS TargetId, "
            "IFNULL((SELECT TargetChannel FROM Cabinets WHERE Cabinets.Id = (SELECT Linked FROM Cabinets WHERE "
            "Cabinets.Id = :id)), TargetChannel) AS TargetChannel, Linked, OriginX, OriginY, OriginZ, "
            "IFNULL(AlignmentToSubArrayTestPoint, 0) AS AlignmentToSubArrayTestPoint, IFNULL(CabinetsPerPosition, 1) "
            "AS CabinetsPerPosition FROM 'Cabinets' WHERE Cabinets.Id = :id");
    }
    else if (major == 4 || major == 5)
    {
        const QString pivot =
            (major == 5 && cabinetsVersion.GetMinor() != 0) ? QStringLiteral(", PivotAngle ") : QString();
        if (HasPlainTable(query.driver(), QStringLiteral("CabinetsAdditionalData")))
        {
            if (versions->GetDbTableVersion(QStringLiteral("CabinetsAdditionalData")).GetMajor() != 1)
                return false;
            statement =
                QStringLiteral(
                    "SELECT IFNULL(ControllerSetup, 0) AS ControllerSetup, IFNULL(SplayAngle, 0) AS "
                    "SplayAngle, HorizontalAngle, VerticalAngle, RotationAngle, IFNULL((SELECT DeviceId FROM "
                    "Cabinets WHERE CabinetId = (SELECT Linked FROM Cabinets WHERE CabinetId = :id)), "
                    "DeviceId) AS DeviceId, IFNULL((SELECT AmplifierChannel FROM Cabinets WHERE CabinetId = "
                    "(SELECT Linked FROM Cabinets WHERE CabinetId = :id)), AmplifierChannel) AS "
                    "AmplifierChannel, Linked, OriginX, OriginY, OriginZ, IFNULL(AlignmentToSubArrayTestPoint, "
                    "0) AS AlignmentToSubArrayTestPoint, IFNULL(CabinetsPerPosition, 1) AS CabinetsPerPosition ")
                + pivot
                + QStringLiteral("FROM 'Cabinets' LEFT OUTER JOIN 'CabinetsAdditionalData' ON "
                                 "Cabinets.CabinetId = CabinetsAdditionalData.CabinetId WHERE "
                                 "Cabinets.CabinetId = :id");
        }
        else
        {
            statement = QStringLiteral("SELECT '0' AS ControllerSetup, '0.0' AS SplayAngle, HorizontalAngle, "
                                       "VerticalAngle, RotationAngle, DeviceId, AmplifierChannel, Linked, OriginX, "
                                       "OriginY, OriginZ, '0' AS AlignmentToSubArrayTestPoint, '1' AS "
                                       "CabinetsPerPosition ")
                + pivot + QStringLiteral("FROM 'Cabinets' WHERE Cabinets.CabinetId = :id");
        }
    }
    else
    {
        return false;
    }
    if (!query.prepare(statement))
        return false;
    query.bindValue(QStringLiteral(":id"), cabinetId);
    return true;
}

bool Loudspeaker::Read(const QString& connectionName)
{
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return false;
    QSqlQuery query(database);
    if (!PrepareDbSelectQuery(query, m_uniqueId))
        return false;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    if (!query.next())
        return true;

    const TableVersions::VersionNumber cabinetsVersion =
        GetTableVersions()->GetDbTableVersion(QStringLiteral("Cabinets"));
    m_loudspeakerSetupId = LoudspeakerSetupKeyToId(query.value(0).toInt());
    const double splayAngle = query.value(1).toDouble();
    m_splayAngle = splayAngle;
    m_mechanicalSplayAngle = splayAngle;
    m_horizontalAngle = query.value(2).toDouble();
    m_verticalAngle = query.value(3).toDouble();
    const double rotation = query.value(4).toDouble();
    m_rotationAngle = rotation == -90.0 ? 270.0 : rotation;
    const quint64 amplifierId = query.value(5).toULongLong();
    const uint channelId = query.value(6).toUInt();
    m_linked = false;
    m_mountingPoint.setX(query.value(8).toDouble());
    m_mountingPoint.setY(query.value(9).toDouble());
    m_mountingPoint.setZ(query.value(10).toDouble());
    m_phaseResponseTestPointIndex = query.value(11).toInt();
    m_cabinetsPerSubArrayPosition = query.value(12).toInt();
    if (cabinetsVersion.GetMajor() == 5 && cabinetsVersion.GetMinor() != 0)
        m_pivotAngle = query.value(13).toDouble();

    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (project && project->IsFixLoudspeakerSetupsNeeded() && m_loudspeakerSetupId >= 1
        && (GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub)
            || GetLoudspeakerType().testFlag(Trevalo::LoudspeakerPointSource)))
        m_loudspeakerSetupId = LoudspeakerSetupKey0;
    ApplySetupKeyToSourcePoints();

    const QString name = GetName();
    if ((name == QLatin1String("Spinel-B") || name == QLatin1String("Spinel-D")) && m_splayAngle > 0.0)
    {
        m_splayAngle = -m_splayAngle;
        m_mechanicalSplayAngle = -m_mechanicalSplayAngle;
    }

    AmplifierOutputChannel* channel = nullptr;
    if (project && project->GetDevicesManager() && project->GetDevicesManager()->GetAmplifiersManager())
        channel =
            project->GetDevicesManager()->GetAmplifiersManager()->GetAmplifierOutputChannel(amplifierId, channelId);
    if (!channel)
        return false;
    {
        const QSignalBlocker blocker(this);
        channel->SetSpeakerId(GetSpeakerId(), DefaultOutputModeFor(m_amplifierOutputChannel.data()), false);
        SetAmplifierChannel(channel);
    }
    // The source group re-creates the children.
    QList<QSharedPointer<Loudspeaker>> dropped;
    {
        QMutexLocker locker(&m_mutex);
        dropped.swap(m_childLoudspeakers);
        NoteChildLoudspeakersChanged();
    }
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(dropped))
        DetachChild(child);
    return true;
}

bool Loudspeaker::PrepareDbSelectQueryPreviousLinkId(
    QSqlQuery& query, quint64 cabinetId, quint64 sourceGroupId, Trevalo::Mounting mounting) const
{
    const QSharedPointer<TableVersions> versions = GetTableVersions();
    if (cabinetId == 0 || sourceGroupId == 0 || !versions)
        return false;
    const int major = versions->GetDbTableVersion(QStringLiteral("Cabinets")).GetMajor();
    // The linking source shares the cabinet's source group; the position
    // rule is that of the group type.
    const QString positionRule = QStringLiteral(
        "(SELECT CASE (SELECT SourceGroups.Type FROM SourceGroups WHERE SourceGroups.%1 = c2.%2) WHEN 3 THEN "
        "(c1.PositionIndex = c2.PositionIndex) AND (c1.OrderIndex = c2.OrderIndex + 1) WHEN 1 AND :isStacked "
        "THEN(c1.PositionIndex = c2.PositionIndex + 1) ELSE  (c1.PositionIndex = c2.PositionIndex - 1) END)");
    QString statement;
    bool bindsGroupAndMounting = true;
    if (major == 5)
    {
        statement = QStringLiteral("SELECT Linked FROM Cabinets WHERE CabinetId = :id");
        bindsGroupAndMounting = false;
    }
    else if (major == 4)
    {
        statement = QStringLiteral("SELECT IFNULL((SELECT c1.CabinetId AS LinkedId FROM Cabinets c1, Cabinets c2 "
                                   "WHERE c2.CabinetId = :cabinetId AND c2.Linked != 0 AND c1.SourceGroupId = "
                                   "c2.SourceGroupId AND c2.SourceGroupId = :sourceGroupId AND ")
            + positionRule.arg(QStringLiteral("SourceGroupId"), QStringLiteral("SourceGroupId"))
            + QStringLiteral("), Linked) AS Linked FROM Cabinets WHERE CabinetId = :cabinetId");
    }
    else if (major == 3)
    {
        if (versions->GetDbTableVersion(QStringLiteral("CabinetsAndFlyingFrames")).GetMajor() != 1)
            return false;
        const QString rows = QString::fromLatin1(CabinetsVersion3Rows);
        statement = QStringLiteral("SELECT IFNULL((SELECT c1.Id AS LinkedId FROM %1 c1, %1 c2 WHERE c2.Id = "
                                   ":cabinetId AND c1.Type = 1 AND c2.Type = 1 AND c2.Linked != 0 AND "
                                   "c1.SourceGroup = c2.SourceGroup AND c2.SourceGroup = :sourceGroupId AND ")
                        .arg(rows)
            + positionRule.arg(QStringLiteral("Id"), QStringLiteral("SourceGroup"))
            + QStringLiteral("), Linked) AS Linked FROM Cabinets WHERE Id = :cabinetId");
    }
    else
    {
        return false;
    }
    if (!query.prepare(statement))
        return false;
    if (bindsGroupAndMounting)
    {
        query.bindValue(QStringLiteral(":cabinetId"), cabinetId);
        query.bindValue(QStringLiteral(":sourceGroupId"), sourceGroupId);
        query.bindValue(QStringLiteral(":isStacked"), IsStackedMounting(mounting));
    }
    else
    {
        query.bindValue(QStringLiteral(":id"), cabinetId);
    }
    return true;
}

int Loudspeaker::ReadLinks(const QString& connectionName)
{
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return Trevalo::ReturnNotOpen;
    QSqlQuery query(database);
    if (!PrepareDbSelectQueryPreviousLinkId(query, m_uniqueId, m_sourceGroupId, m_mounting))
        return Trevalo::ReturnStatementFailed;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    if (!query.next())
        return Trevalo::ReturnSuccess;
    const quint64 linkedId = query.value(0).toULongLong();
    QSharedPointer<Loudspeaker> source;
    const auto* groups =
        m_application ? dynamic_cast<const SourceGroupLookup_Interface*>(m_application->GetProject()) : nullptr;
    if (linkedId != 0 && linkedId != m_uniqueId && groups)
        source = groups->FindLoudspeaker(linkedId);
    m_linkingSource = source.data();
    if (m_linkingSource)
    {
        m_linked = true;
        m_linkingSource->m_linkingSink = this;
    }
    return Trevalo::ReturnSuccess;
}

quint64 Loudspeaker::Write(const QString& connectionName, quint64 sourceGroupId, int positionIndex, int orderIndex)
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return 0;
    if (!descriptor)
    {
        // The row could never be bound to a model again.
        qWarning("A cabinet without model cannot be written in %s %d", __FILE__, __LINE__);
        return 0;
    }
    AmplifierOutputChannel* channel = m_amplifierOutputChannel.data();
    const quint64 linked = (m_linked && m_linkingSource) ? m_linkingSource->GetUniqueId() : 0;

    QSqlQuery cabinet(database);
    cabinet.prepare(QStringLiteral(
        "INSERT INTO 'Cabinets' (CabinetId, DeviceId, AmplifierChannel, SpeakerId, SourceGroupId, PositionIndex, "
        "OrderIndex, HorizontalAngle, VerticalAngle, RotationAngle, PivotAngle, Linked, OriginX, OriginY, OriginZ) "
        "VALUES(:cabinetId, :targetId, :amplifierChannel, :speakerId, :sourceGroupId, :positionIndex, :orderIndex, "
        ":horizontalAngle, :verticalAngle, :rotationAngle, :pivotAngle, :linked, :originX, :originY, :originZ)"));
    cabinet.bindValue(QStringLiteral(":cabinetId"), m_uniqueId);
    cabinet.bindValue(QStringLiteral(":targetId"), channel ? channel->GetAmplifierId() : quint64(0));
    cabinet.bindValue(QStringLiteral(":amplifierChannel"), channel ? channel->GetChannelId() : 0u);
    cabinet.bindValue(QStringLiteral(":speakerId"), GetSpeakerId());
    cabinet.bindValue(QStringLiteral(":sourceGroupId"), sourceGroupId);
    cabinet.bindValue(QStringLiteral(":positionIndex"), positionIndex);
    cabinet.bindValue(QStringLiteral(":orderIndex"), orderIndex);
    cabinet.bindValue(QStringLiteral(":horizontalAngle"), m_horizontalAngle);
    cabinet.bindValue(QStringLiteral(":verticalAngle"), m_verticalAngle);
    cabinet.bindValue(QStringLiteral(":rotationAngle"), m_rotationAngle);
    cabinet.bindValue(QStringLiteral(":pivotAngle"), m_pivotAngle);
    cabinet.bindValue(QStringLiteral(":linked"), linked);
    cabinet.bindValue(QStringLiteral(":originX"), m_mountingPoint.x());
    cabinet.bindValue(QStringLiteral(":originY"), m_mountingPoint.y());
    cabinet.bindValue(QStringLiteral(":originZ"), m_mountingPoint.z());
    if (!cabinet.exec())
    {
        ProjectDbAccess::ReportDbError(cabinet, __FILE__, __LINE__);
        return 0;
    }

    QSqlQuery additional(database);
    additional.prepare(QStringLiteral(
        "INSERT INTO 'CabinetsAdditionalData' (CabinetId, Name, ControllerSetup, SplayAngle, "
        "AlignmentToSubArrayTestPoint, CabinetsPerPosition, IsCompressible) VALUES(:id, :name, :controllerSetup, "
        ":splayAngle, :phaseResponseTestPoint, :cabsPerPos, :compressible)"));
    additional.bindValue(QStringLiteral(":id"), m_uniqueId);
    additional.bindValue(QStringLiteral(":name"), descriptor->GetName());
    additional.bindValue(QStringLiteral(":controllerSetup"), GetLoudspeakerSetupKey());
    additional.bindValue(QStringLiteral(":splayAngle"), GetSplayAngle(true));
    additional.bindValue(QStringLiteral(":phaseResponseTestPoint"), GetPhaseResponseTestPointIndex());
    additional.bindValue(QStringLiteral(":cabsPerPos"), m_cabinetsPerSubArrayPosition);
    additional.bindValue(QStringLiteral(":compressible"), m_compressible);
    if (!additional.exec())
    {
        ProjectDbAccess::ReportDbError(additional, __FILE__, __LINE__);
        return 0;
    }
    return m_uniqueId;
}

bool Loudspeaker::ReadBeamcraftData(const QString& connectionName, quint64 slotId, int slotNumber)
{
    if (m_linked || m_loudspeakerSetupId != LoudspeakerSetupBeamcraft)
        return true;
    Beamcraft::BeamcraftDataTrevalo* record = GetBeamcraftData(slotNumber - 1);
    if (!record)
        return false;
    const bool read = record->Read(connectionName, m_uniqueId, slotId);
    const QVector<Complex> response = record->GetFirGeqResampled(0);
    for (SourcePoint* sourcePoint : GetSourcePoints())
        SourcePointSetBeamcraftResponse(sourcePoint, slotNumber - 1, response);
    return read;
}

bool Loudspeaker::WriteBeamcraftData(const QString& connectionName, int slotIndex, quint64 slotId) const
{
    if (m_loudspeakerSetupId != LoudspeakerSetupBeamcraft)
        return true;
    const Beamcraft::BeamcraftDataTrevalo* record = GetBeamcraftData(slotIndex);
    if (!record)
        return false;
    return record->Write(connectionName, slotId, m_uniqueId);
}

// --- XML -------------------------------------------------------------------------------------------------

namespace
{

double DoubleAttribute(const QDomElement& element, const QString& name, const QString& fallback)
{
    return element.attribute(name, fallback).toDouble();
}

int IntAttribute(const QDomElement& element, const QString& name, const QString& fallback)
{
    return element.attribute(name, fallback).toInt();
}

bool FlagAttribute(const QDomElement& element, const QString& name)
{
    return element.attribute(name, QStringLiteral("0")) != QLatin1String("0");
}

QList<QDomElement> ChildBoxes(const QDomElement& element)
{
    QList<QDomElement> boxes;
    for (QDomElement box = element.firstChildElement(QStringLiteral("Box")); !box.isNull();
         box = box.nextSiblingElement(QStringLiteral("Box")))
        boxes.append(box);
    return boxes;
}

} // namespace

AmplifiersManager* Loudspeaker::GetAmplifiersManager() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    return devices ? devices->GetAmplifiersManager() : nullptr;
}

void Loudspeaker::ReadOrigin(const QDomElement& element)
{
    const QDomElement origin = element.firstChildElement(QStringLiteral("Origin"));
    m_mountingPoint.setX(DoubleAttribute(origin, QStringLiteral("x"), QStringLiteral("0")));
    m_mountingPoint.setY(DoubleAttribute(origin, QStringLiteral("y"), QStringLiteral("0")));
    m_mountingPoint.setZ(DoubleAttribute(origin, QStringLiteral("z"), QStringLiteral("0")));
}

void Loudspeaker::AssignChannelFromXml(
    const QDomElement& channelElement, bool keepRemoteId, AmplifierOutputChannel* current)
{
    AmplifiersManager* amplifiers = GetAmplifiersManager();
    if (!amplifiers || channelElement.isNull())
        return;
    AmplifierOutputChannel* channel = amplifiers->ReadAmplifierChannelFromXml(channelElement, keepRemoteId, current);
    if (!channel)
        return;
    channel->SetSpeakerId(GetSpeakerId(), DefaultOutputModeFor(m_amplifierOutputChannel.data()), true);
    SetAmplifierChannel(channel);
}

void Loudspeaker::ApplyFixedCabinetsPerPosition()
{
    if (!HasFixedCabinetsPerSubArrayPosition())
        return;
    SetSwitch(2, 1);
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->SetSwitch(2, 0);
}

bool Loudspeaker::Read(const QDomElement& element, bool legacy, int version)
{
    if (legacy)
        return ReadKvjx1(element);

    m_cabinetsPerSubArrayPosition = IntAttribute(element, QStringLiteral("CabinetsPerPosition"), QStringLiteral("1"));
    const double splayAngle = DoubleAttribute(element, QStringLiteral("SplayAngle"), QStringLiteral("0.0"));
    m_splayAngle = splayAngle;
    m_mechanicalSplayAngle = splayAngle;
    m_level = DoubleAttribute(element, QStringLiteral("Level"), QStringLiteral("0.0"));
    m_delay = std::max(DoubleAttribute(element, QStringLiteral("Delay"), QStringLiteral("0.0")), MinimumDelay);
    m_horizontalAngle = DoubleAttribute(element, QStringLiteral("HorizontalAngle"), QStringLiteral("0.0"));
    m_verticalAngle = DoubleAttribute(element, QStringLiteral("VerticalAngle"), QStringLiteral("0.0"));
    m_rotationAngle = DoubleAttribute(element, QStringLiteral("RotationAngle"), QStringLiteral("0.0"));
    m_pivotAngle = DoubleAttribute(element, QStringLiteral("PivotAngle"), QStringLiteral("0.0"));
    m_loudspeakerSetupId =
        LoudspeakerSetupKeyToId(IntAttribute(element, QStringLiteral("ControllerType"), QStringLiteral("0")));
    for (int n = 1; n <= SwitchCount; ++n)
        m_switches.insert(n, IntAttribute(element, QStringLiteral("SW%1").arg(n), QStringLiteral("0")));
    m_mute = FlagAttribute(element, QStringLiteral("Mute"));
    if (version < 6 && HasContourCpl())
    {
        const int oldCpl = m_switches.value(3);
        m_switches.insert(4, CouplingFilterProvider::ConvertToLowIndexFromOldCpl(oldCpl));
        m_switches.insert(5, CouplingFilterProvider::ConvertToMidIndexFromOldCpl(oldCpl));
        m_switches.insert(3, 0);
    }

    const bool linked = FlagAttribute(element, QStringLiteral("Linked"));
    if (!m_linked && linked)
    {
        emit AmplifierChannelUnneeded(this, true);
    }
    else if (!linked && m_linked && m_amplifierOutputChannel)
    {
        AmplifierOutputChannel* previous = m_amplifierOutputChannel.data();
        disconnect(previous, &AmplifierOutputChannel::AboutToDelete, this,
            &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
        m_amplifierOutputChannel = nullptr;
        emit AmplifierChannelChanged(previous, nullptr);
    }
    m_linked = linked;

    ReadOrigin(element);
    m_phaseResponseTestPointIndex = IntAttribute(element, QStringLiteral("TestPointIndex"), QStringLiteral("0"));

    if (!m_linked)
    {
        const QString channelTag = version > 3 ? QStringLiteral("AmplifierChannel") : QStringLiteral("DeviceChannel");
        AssignChannelFromXml(element.firstChildElement(channelTag), false, m_amplifierOutputChannel.data());
    }

    while (m_cabinetsPerSubArrayPosition > 1 && GetChildLoudspeakers().size() < m_cabinetsPerSubArrayPosition - 1)
        CreateChildLoudspeaker();

    ApplySourcePointSettings();
    ApplySetupKeyToSourcePoints();

    const QList<QDomElement> boxes = ChildBoxes(element);
    const QList<QSharedPointer<Loudspeaker>> children = GetChildLoudspeakers();
    for (int i = 0; i < boxes.size() && i < children.size(); ++i)
        children.at(i)->Read(boxes.at(i), false, version);

    const int keep = std::max(m_cabinetsPerSubArrayPosition - 1, 0);
    QList<QSharedPointer<Loudspeaker>> remaining = GetChildLoudspeakers();
    while (remaining.size() > keep)
    {
        RemoveChildLoudspeaker(remaining.takeLast());
    }
    ApplyFixedCabinetsPerPosition();
    CalculateGainReduction();
    return true;
}

bool Loudspeaker::ReadKvjx1(const QDomElement& element)
{
    m_cabinetsPerSubArrayPosition = IntAttribute(element, QStringLiteral("CabinetsPerPosition"), QStringLiteral("1"));
    const double splayAngle = DoubleAttribute(element, QStringLiteral("SplayAngle"), QStringLiteral("0.0"));
    m_splayAngle = splayAngle;
    m_mechanicalSplayAngle = splayAngle;
    m_pivotAngle = splayAngle;
    m_level = DoubleAttribute(element, QStringLiteral("Level"), QStringLiteral("0.0"));
    m_delay = std::max(DoubleAttribute(element, QStringLiteral("Delay"), QStringLiteral("0.0")), MinimumDelay);
    m_horizontalAngle = DoubleAttribute(element, QStringLiteral("HorizontalAngle"), QStringLiteral("0.0"));
    m_verticalAngle = DoubleAttribute(element, QStringLiteral("VerticalAngle"), QStringLiteral("0.0"));
    m_rotationAngle = DoubleAttribute(element, QStringLiteral("RotationAngle"), QStringLiteral("0.0"));
    m_loudspeakerSetupId =
        LoudspeakerSetupKeyToId(IntAttribute(element, QStringLiteral("ControllerType"), QStringLiteral("0")));
    for (int n = 1; n <= 3; ++n)
        m_switches.insert(n, IntAttribute(element, QStringLiteral("SW%1").arg(n), QStringLiteral("0")));
    m_mute = FlagAttribute(element, QStringLiteral("Mute"));
    m_linked = FlagAttribute(element, QStringLiteral("Linked"));
    if (element.hasAttribute(QStringLiteral("DispersionMode")) && HasAlternateDispersionMode())
        m_switches.insert(2, IntAttribute(element, QStringLiteral("DispersionMode"), QStringLiteral("0")));
    if (element.hasAttribute(QStringLiteral("CPL")))
        m_switches.insert(3, IntAttribute(element, QStringLiteral("CPL"), QStringLiteral("0")));

    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const Trevalo::LoudspeakerTypeFlags type = GetLoudspeakerType();
    if (project && project->IsFixLoudspeakerSetupsNeeded()
        && (type.testFlag(Trevalo::LoudspeakerSub) || type.testFlag(Trevalo::LoudspeakerPointSource)))
        m_loudspeakerSetupId = LoudspeakerSetupKey0;

    ReadOrigin(element);
    m_phaseResponseTestPointIndex = IntAttribute(element, QStringLiteral("TestPointIndex"), QString());

    if (!m_linked)
        AssignChannelFromXml(element.firstChildElement(QStringLiteral("ControllerL")), true, nullptr);

    QList<QSharedPointer<Loudspeaker>> dropped;
    {
        QMutexLocker locker(&m_mutex);
        dropped.swap(m_childLoudspeakers);
        NoteChildLoudspeakersChanged();
    }
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(dropped))
        DetachChild(child);
    for (int i = 1; i < m_cabinetsPerSubArrayPosition; ++i)
        CreateChildLoudspeaker();

    ApplySourcePointSettings();
    ApplySetupKeyToSourcePoints();

    const QList<QDomElement> boxes = ChildBoxes(element);
    const QList<QSharedPointer<Loudspeaker>> children = GetChildLoudspeakers();
    for (int i = 0; i < boxes.size() && i < children.size(); ++i)
        children.at(i)->ReadKvjx1(boxes.at(i));
    ApplyFixedCabinetsPerPosition();
    return true;
}

bool Loudspeaker::Write(QDomElement& element) const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return true;
    element.setAttribute(QStringLiteral("Name"), descriptor->GetName());
    element.setAttribute(QStringLiteral("SplayAngle"), GetSplayAngle(true));
    element.setAttribute(QStringLiteral("Level"), m_level);
    element.setAttribute(QStringLiteral("Delay"), m_delay);
    element.setAttribute(QStringLiteral("HorizontalAngle"), m_horizontalAngle);
    element.setAttribute(QStringLiteral("VerticalAngle"), m_verticalAngle);
    element.setAttribute(QStringLiteral("RotationAngle"), m_rotationAngle);
    element.setAttribute(QStringLiteral("PivotAngle"), m_pivotAngle);
    element.setAttribute(QStringLiteral("ControllerType"), GetLoudspeakerSetupKey());
    for (int n = 1; n <= SwitchCount; ++n)
        element.setAttribute(QStringLiteral("SW%1").arg(n), GetSwitch(n));
    element.setAttribute(QStringLiteral("Mute"), m_mute ? 1 : 0);
    element.setAttribute(QStringLiteral("CabinetsPerPosition"), m_cabinetsPerSubArrayPosition);
    element.setAttribute(QStringLiteral("Linked"), m_linked ? QStringLiteral("1") : QStringLiteral("0"));

    QDomDocument document = element.ownerDocument();
    QDomElement origin = document.createElement(QStringLiteral("Origin"));
    origin.setAttribute(QStringLiteral("x"), m_mountingPoint.x());
    origin.setAttribute(QStringLiteral("y"), m_mountingPoint.y());
    origin.setAttribute(QStringLiteral("z"), m_mountingPoint.z());
    element.appendChild(origin);
    element.setAttribute(QStringLiteral("TestPointIndex"), m_phaseResponseTestPointIndex);
    if (m_amplifierOutputChannel)
    {
        QDomElement channel = document.createElement(QStringLiteral("AmplifierChannel"));
        m_amplifierOutputChannel->Write(channel);
        element.appendChild(channel);
    }
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
    {
        QDomElement box = document.createElement(QStringLiteral("Box"));
        child->Write(box);
        element.appendChild(box);
    }
    return true;
}
