#include "Loudspeaker/Data/Loudspeaker.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Application/Controller/ViewManager.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "Venue/Data/Plane.h"

#include <QMutexLocker>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace
{

bool IsTopOrPointSource(Trevalo::LoudspeakerTypeFlags type)
{
    return type.testFlag(Trevalo::LoudspeakerTop) || type.testFlag(Trevalo::LoudspeakerPointSource);
}

} // namespace

Loudspeaker::Loudspeaker(quint64 sourceGroupId, ApplicationExtended_Interface* application,
                         const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                         QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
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
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(m_childLoudspeakers)) {
        if (child)
            child->setParent(nullptr);
    }
}

void Loudspeaker::ConnectSignals()
{
    if (m_application && m_application->GetProject()) {
        if (ViewManager* viewManager = m_application->GetProject()->GetViewManager()) {
            connect(viewManager, &ViewManager::SignalLevelChanged, this, &Loudspeaker::OnSignalLevelChanged);
            connect(viewManager, &ViewManager::GainReductionFrequenciesChanged, this,
                    &Loudspeaker::OnGainReductionFrequenciesChanged);
        }
    }
    connect(this, &Loudspeaker::DescriptorChanged, this, &Loudspeaker::GeometryChanged);
    connect(this, &Loudspeaker::MountingPointChanged, this, &Loudspeaker::GeometryChanged);
    connect(this, &Loudspeaker::HorizontalAngleChanged, this, &Loudspeaker::GeometryChanged);
    connect(this, &Loudspeaker::VerticalAngleChanged, this, &Loudspeaker::GeometryChanged);
    connect(this, &Loudspeaker::RotationAngleChanged, this, &Loudspeaker::GeometryChanged);
    connect(this, &Loudspeaker::SplayAngleChanged, this, &Loudspeaker::GeometryChanged);
    connect(this, &Loudspeaker::CabinetsPerSubArrayPositionChanged, this, &Loudspeaker::GeometryChanged);

    connect(this, &Loudspeaker::LevelChanged, this, &Loudspeaker::SplRecalculationNeeded);
    connect(this, &Loudspeaker::SwitchChanged, this, &Loudspeaker::SplRecalculationNeeded);
    connect(this, &Loudspeaker::GeometryChanged, this, &Loudspeaker::SplRecalculationNeeded);
    connect(this, &Loudspeaker::LoudspeakerSetupChanged, this, &Loudspeaker::SplRecalculationNeeded);
    connect(this, &Loudspeaker::MirroredChanged, this, &Loudspeaker::SplRecalculationNeeded);
    connect(this, &Loudspeaker::DelayChanged, this, &Loudspeaker::SplRecalculationNeeded);

    connect(this, &Loudspeaker::SplRecalculationNeeded, this, &Loudspeaker::AcousticChanged);
    connect(this, &Loudspeaker::AcousticChanged, this, &Loudspeaker::Modified);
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
    Q_UNUSED(validateOutputMode)
    QObject* current = m_descriptor.data();
    if (current == descriptor)
        return;

    const LoudspeakerDescriptor_Interface* oldInterface = Descriptor();
    const Trevalo::LoudspeakerTypeFlags oldType = oldInterface ? oldInterface->GetType()
                                                               : Trevalo::LoudspeakerTypeFlags();
    bool topSubChanged = false;
    QList<QSharedPointer<Loudspeaker>> children;
    {
        QMutexLocker locker(&m_mutex);
        m_descriptor = descriptor;
        const LoudspeakerDescriptor_Interface* newInterface = Descriptor();
        if (!oldInterface || !newInterface) {
            topSubChanged = true;
        } else {
            const Trevalo::LoudspeakerTypeFlags newType = newInterface->GetType();
            topSubChanged = (IsTopOrPointSource(newType) && oldType.testFlag(Trevalo::LoudspeakerSub))
                            || (newType.testFlag(Trevalo::LoudspeakerSub) && IsTopOrPointSource(oldType));
        }
        children = m_childLoudspeakers;
    }
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(children))
        child->SetDescriptor(descriptor, validateOutputMode, false);

    if (topSubChanged)
        emit TopSubChanged();
    ValidateSettings(false);
    CalculateMechanics(m_mounting);
    CalculateGainReduction();
    if (validateLinking) {
        ValidateLinking();
        for (const QSharedPointer<Loudspeaker>& child : qAsConst(children))
            child->ValidateLinking();
    }
    emit DescriptorChanged();
    emit PartsChanged();
    const LoudspeakerDescriptor_Interface* newInterface = Descriptor();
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
    return m_sourcePoints.isEmpty() ? nullptr : m_sourcePoints.first();
}

// --- Controller setup --------------------------------------------------------------

LoudspeakerSetupId Loudspeaker::GetLoudspeakerSetupId() const
{
    return m_loudspeakerSetupId;
}

int Loudspeaker::LoudspeakerSetupIdToKey(int id)
{
    switch (id) {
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
    return LoudspeakerSetupKey0;
}

QMap<LoudspeakerSetupId, QString> Loudspeaker::GetLoudspeakerSetupIdsAndDisplayNames() const
{
    return {};
}

QMap<LoudspeakerSetupId, QString> Loudspeaker::GetAllowedLoudspeakerSetupIdsAndDisplayNames() const
{
    QMap<LoudspeakerSetupId, QString> allowed;
    const QMap<LoudspeakerSetupId, QString> all = GetLoudspeakerSetupIdsAndDisplayNames();
    const bool beamcraft = m_loudspeakerSetupId == LoudspeakerSetupBeamcraft;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        const LoudspeakerSetupId id = it.key();
        if (id == LoudspeakerSetupBeamcraft) {
            if (beamcraft)
                allowed.insert(id, it.value());
        } else if (id >= LoudspeakerSetupKey0 && id <= LoudspeakerSetupMainArraySubKey0) {
            if (!beamcraft)
                allowed.insert(id, it.value());
        } else if (id == LoudspeakerSetupMainArraySubKey1) {
            if (!beamcraft
                && (m_mounting == Trevalo::MountingFlown || m_mounting == Trevalo::MountingFlownInstall)) {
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
    if (m_amplifierOutputChannel)
        m_amplifierOutputChannel->SetSpeakerId(GetSpeakerId(), GetDefaultOutputMode(), false);
    CalculateGainReduction();
    emit LoudspeakerSetupChanged(LoudspeakerSetupIdToKey(id));
}

void Loudspeaker::SetLoudspeakerSetupKey(int key)
{
    SetLoudspeakerSetupId(LoudspeakerSetupKeyToId(key));
}

void Loudspeaker::SetLoudspeakerSetupBySpeakerId(int speakerId)
{
    Q_UNUSED(speakerId)
}

QString Loudspeaker::GetLoudspeakerSetupDisplayName() const
{
    return QStringLiteral("--");
}

QString Loudspeaker::GetLoudspeakerSetupLoudspeakerName() const
{
    return QString();
}

int Loudspeaker::GetSpeakerId() const
{
    return -1;
}

Trevalo::AmplifierOutputMode Loudspeaker::GetDefaultOutputMode() const
{
    return DefaultOutputModeFor(m_amplifierOutputChannel);
}

Trevalo::AmplifierOutputMode Loudspeaker::DefaultOutputModeFor(AmplifierOutputChannel* channel) const
{
    Q_UNUSED(channel)
    return static_cast<Trevalo::AmplifierOutputMode>(-1);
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
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers()) {
        others.append(child.data());
        others.append(child->GetLinkedCabinets());
    }
    const int oldValue = m_switches.value(switchNumber);
    m_switches.insert(switchNumber, value);
    QList<Loudspeaker*> done;
    for (Loudspeaker* other : qAsConst(others)) {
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
    return true;
}

bool Loudspeaker::HasSwitch(int switchNumber) const
{
    return GetSwitchValues(switchNumber).size() >= 2;
}

QStringList Loudspeaker::GetSwitchValues(int switchNumber) const
{
    Q_UNUSED(switchNumber)
    return {};
}

QString Loudspeaker::GetSwitchValue(int switchNumber) const
{
    Q_UNUSED(switchNumber)
    return QString();
}

QString Loudspeaker::GetSwitchDescription(int switchNumber) const
{
    Q_UNUSED(switchNumber)
    return QString();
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
}

// --- Gain reduction and validation ---------------------------------------------------

bool Loudspeaker::CalculateGainReduction(double frequency) const
{
    Q_UNUSED(frequency)
    return false;
}

void Loudspeaker::CalculateGainReduction()
{
    QList<double> frequencies;
    if (m_application && m_application->GetProject()) {
        if (ViewManager* viewManager = m_application->GetProject()->GetViewManager())
            frequencies = viewManager->GetGainReductionFrequencies();
    }
    const bool reduction = std::any_of(frequencies.cbegin(), frequencies.cend(),
                                       [this](double f) { return CalculateGainReduction(f); });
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
    Q_UNUSED(keep)
}

void Loudspeaker::ValidateSettings(bool keep)
{
    ValidateLoudspeakerSetup(keep);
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

void Loudspeaker::SetMountingPoint(const Point& point)
{
    const bool moved = std::abs(point.x() - m_mountingPoint.x()) >= 0.001
                       || std::abs(point.y() - m_mountingPoint.y()) >= 0.001
                       || std::abs(point.z() - m_mountingPoint.z()) >= 0.001;
    m_mountingPoint.setX(point.x());
    m_mountingPoint.setY(point.y());
    m_mountingPoint.setZ(point.z());
    if (moved)
        emit MountingPointChanged();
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
    if (std::abs(degrees - m_horizontalAngle) < 0.001)
        return;
    m_horizontalAngle = degrees;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->SetHorizontalAngle(degrees);
    emit HorizontalAngleChanged(degrees);
}

double Loudspeaker::GetVerticalAngle() const
{
    return m_verticalAngle;
}

void Loudspeaker::SetVerticalAngle(double degrees)
{
    if (std::abs(degrees - m_verticalAngle) < 0.001)
        return;
    m_verticalAngle = degrees;
    emit VerticalAngleChanged(degrees);
}

double Loudspeaker::GetRotationAngle() const
{
    return m_rotationAngle;
}

void Loudspeaker::SetRotationAngle(double degrees)
{
    if (std::abs(degrees - m_rotationAngle) < 0.001)
        return;
    m_rotationAngle = degrees;
    emit RotationAngleChanged(degrees);
}

double Loudspeaker::GetPivotAngle() const
{
    return m_pivotAngle;
}

void Loudspeaker::SetPivotAngle(double degrees)
{
    if (std::abs(degrees - m_pivotAngle) < 0.001)
        return;
    m_pivotAngle = degrees;
    emit GeometryChanged();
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
    emit SplayAngleChanged();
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
    if (neighbour) {
        if (auto* rigging = qobject_cast<RiggingObject_Interface*>(neighbour))
            linkName = rigging->GetName();
    }

    QStringList keys;
    if (!acoustic) {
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
    for (const QString& key : qAsConst(keys)) {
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
    for (double angle : GetSplayAngles(true)) {
        const double distance = std::abs(angle - degrees);
        if (distance < best) {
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
    if (!found && fix) {
        const double nearest = NearestSplayAngle(m_splayAngle);
        if (std::abs(nearest - m_splayAngle) >= 0.001) {
            m_splayAngle = nearest;
            emit SplayAngleChanged();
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
    if (m_mounting == Trevalo::MountingFlownHorizontal || m_mounting == Trevalo::MountingStackedHorizontal) {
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
    if (auto* next = qobject_cast<RiggingObject_Interface*>(GetNextObject())) {
        nextName = next->GetName();
        nextSplayAngle = next->GetSplayAngle(true);
    }
    m_originOffset = -descriptor->GetMountingPoint(mounting, previousName);
    m_connectionPoint = MapToWorldCoordinates(descriptor->GetConnectionPoint(mounting, nextName));
    m_centerOfGravity = MapToWorldCoordinates(descriptor->GetCenterOfGravity(mounting));
    m_centerOfAudio = MapToWorldCoordinates(descriptor->GetCenterOfAudio(mounting));
    m_centerOfAudioVerticalAngle = descriptor->GetCenterOfAudioVerticalAngle(mounting);

    m_splaylinks.clear();
    for (const Point& p : descriptor->GetSplaylinks(m_splayAngle, nextSplayAngle))
        m_splaylinks.append(MapToWorldCoordinates(p));

    if (mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedHorizontal
        || mounting == Trevalo::MountingStackedCart) {
        Point current = m_connectionPoint;
        double angle = m_verticalAngle;
        for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers()) {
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
    for (int i = 0; i < children.size(); ++i) {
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
    while (object && !seen.contains(object)) {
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
    while (object && !seen.contains(object)) {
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
    emit MirroredChanged(mirrored);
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
    m_cabinetsPerSubArrayPosition = count;
    emit CabinetsPerSubArrayPositionChanged(count);
    emit PartsChanged();
}

int Loudspeaker::GetUnlinkedCabinetsPerSubArrayPosition() const
{
    int count = m_linked ? 0 : 1;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers()) {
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
    child->SetDescriptor(m_descriptor.data(), true, true);
    AppendChildLoudspeaker(child);
    return child;
}

void Loudspeaker::AppendChildLoudspeaker(QSharedPointer<Loudspeaker> child)
{
    if (!child)
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_childLoudspeakers.append(child);
    }
    child->setParent(this);
}

void Loudspeaker::RemoveChildLoudspeaker(const QSharedPointer<Loudspeaker>& child)
{
    if (!child)
        return;
    QMutexLocker locker(&m_mutex);
    m_childLoudspeakers.removeAll(child);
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
    m_linkingSource = source;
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
    m_linked = linked;
    emit LinkedChanged();
}

bool Loudspeaker::CanBeLinked(QPointer<Loudspeaker> source, bool recommended) const
{
    Q_UNUSED(recommended)
    return !source.isNull() && m_loudspeakerSetupId != LoudspeakerSetupBeamcraft;
}

void Loudspeaker::ValidateLinking()
{
}

QList<Loudspeaker*> Loudspeaker::GetLinkedCabinets() const
{
    QList<Loudspeaker*> cabinets;
    Loudspeaker* sink = m_linkingSink.data();
    while (sink && sink->IsLinked() && sink != this && !cabinets.contains(sink)) {
        cabinets.append(sink);
        sink = sink->m_linkingSink.data();
    }
    return cabinets;
}

Loudspeaker* Loudspeaker::GetUnlinkedSourceLoudspeaker() const
{
    if (!m_linked || !m_linkingSource)
        return nullptr;
    return m_linkingSource.data();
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
    Q_UNUSED(recommended)
    return 0;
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
        connect(channel, &AmplifierOutputChannel::AboutToDelete, this,
                &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
    emit AmplifierChannelChanged(previous, channel);
}

void Loudspeaker::OnAmplifierOutputChannelAboutToDelete()
{
    AmplifierOutputChannel* previous = m_amplifierOutputChannel.data();
    if (!previous)
        return;
    disconnect(previous, &AmplifierOutputChannel::AboutToDelete, this,
               &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
    m_amplifierOutputChannel = nullptr;
    emit AmplifierChannelChanged(previous, nullptr);
}

// --- Beamcraft records ------------------------------------------------------------------------

void Loudspeaker::InitializeBeamcraftData()
{
    for (int i = 0; i < BeamcraftRecordCount; ++i)
        m_beamcraftData.append(new Beamcraft::BeamcraftDataTrevalo(m_projectServiceProvider, this));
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
        *target = record;
    CalculateGainReduction();
    emit AcousticChanged();
}

void Loudspeaker::ClearBeamcraftData(int slotIndex)
{
    Q_UNUSED(slotIndex)
    CalculateGainReduction();
}

void Loudspeaker::SetBeamcraftSlotIndex(int slotIndex)
{
    Q_UNUSED(slotIndex)
    CalculateGainReduction();
}

void Loudspeaker::MoveBeamcraftData(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= m_beamcraftData.size() || to >= m_beamcraftData.size())
        return;
    m_beamcraftData.move(from, to);
}

void Loudspeaker::ApplyBeamcraftSettings(bool on)
{
    if (on) {
        SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        if (GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop))
            SetSwitch(2, 0);
        SetLevel(0.0);
        SetLinked(false);
    } else {
        SetLoudspeakerSetupId(GetDefaultLoudspeakerSetupId());
    }
    emit BeamcraftEnabledChanged(on);
}

double Loudspeaker::GetMergeFrequency() const
{
    return 0.0;
}

double Loudspeaker::GetLowOptFrequency() const
{
    return 0.0;
}

double Loudspeaker::GetHighOptFrequency() const
{
    return 0.0;
}

bool Loudspeaker::IsOptimizingFrequency(double frequency) const
{
    if (std::isnan(frequency))
        return false;
    return GetLowOptFrequency() <= frequency && frequency <= GetHighOptFrequency();
}

// --- Amplifier types and succession -----------------------------------------------------------

QStringList Loudspeaker::ReadPossibleAmplifierTypesFromKvRemLib(bool includeLowModels) const
{
    Q_UNUSED(includeLowModels)
    return {};
}

int Loudspeaker::GetSpeakerClass() const
{
    return -1;
}

QString Loudspeaker::GetDefaultAmplifierType() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetDefaultAmplifier() : QString();
}

QList<QObject*> Loudspeaker::GetNextLoudspeakerDescriptors(QObject* series) const
{
    Q_UNUSED(series)
    return {};
}

QList<QObject*> Loudspeaker::GetAllowedLoudspeakerDescriptors(QObject* series) const
{
    Q_UNUSED(series)
    return {};
}

// --- Snapshots ------------------------------------------------------------------------------------

void Loudspeaker::FillSnapshot(Snapshot* snapshot, bool withCablefit, int beamcraftSlot)
{
    if (!snapshot)
        return;
    if (m_amplifierOutputChannel)
        m_amplifierOutputChannel->FillSnapshot(snapshot, this, withCablefit);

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
    for (int switchNumber : {1, 2}) {
        const QString description = GetSwitchDescription(switchNumber);
        if (!description.isEmpty() && !description.startsWith(QLatin1Char('-')))
            add(QStringLiteral("Config_Filter%1").arg(switchNumber), GetSwitch(switchNumber));
    }
    if (HasCpl())
        add(QStringLiteral("Config_Filter3"), GetSwitch(3));
    if (HasContourCpl()) {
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
    m_mute = other.m_mute;
    m_loudspeakerSetupId = other.m_loudspeakerSetupId;
    m_switches = other.m_switches;
    m_cabinetsPerSubArrayPosition = other.m_cabinetsPerSubArrayPosition;
    m_positionLabel = other.m_positionLabel;
    m_riggingObjectType = other.m_riggingObjectType;
    m_sourceGroupId = other.m_sourceGroupId;
    {
        QMutexLocker locker(&m_mutex);
        m_childLoudspeakers.clear();
    }
    for (const QSharedPointer<Loudspeaker>& otherChild : other.GetChildLoudspeakers()) {
        auto child = QSharedPointer<Loudspeaker>::create(m_sourceGroupId, m_application, m_projectServiceProvider);
        *child = *otherChild;
        AppendChildLoudspeaker(child);
    }
    copyCoordinates(m_phaseResponseTestPoint, other.m_phaseResponseTestPoint);
    m_phaseResponseTestPointIndex = other.m_phaseResponseTestPointIndex;
    for (int i = 0; i < m_beamcraftData.size() && i < other.m_beamcraftData.size(); ++i)
        *m_beamcraftData[i] = *other.m_beamcraftData.at(i);
    return *this;
}

// --- Project file -------------------------------------------------------------------------------------

bool Loudspeaker::Read(const QString& connectionName)
{
    Q_UNUSED(connectionName)
    return false;
}

bool Loudspeaker::PrepareDbSelectQuery(QSqlQuery& query, quint64 cabinetId) const
{
    Q_UNUSED(query)
    Q_UNUSED(cabinetId)
    return false;
}

int Loudspeaker::ReadLinks(const QString& connectionName)
{
    Q_UNUSED(connectionName)
    return -12;
}

bool Loudspeaker::PrepareDbSelectQueryPreviousLinkId(QSqlQuery& query, quint64 cabinetId, quint64 sourceGroupId,
                                                     Trevalo::Mounting mounting) const
{
    Q_UNUSED(query)
    Q_UNUSED(cabinetId)
    Q_UNUSED(sourceGroupId)
    Q_UNUSED(mounting)
    return false;
}

quint64 Loudspeaker::Write(const QString& connectionName, quint64 sourceGroupId, int positionIndex, int orderIndex)
{
    Q_UNUSED(connectionName)
    Q_UNUSED(sourceGroupId)
    Q_UNUSED(positionIndex)
    Q_UNUSED(orderIndex)
    return 0;
}

bool Loudspeaker::ReadBeamcraftData(const QString& connectionName, quint64 slotId, int slotNumber)
{
    Q_UNUSED(connectionName)
    Q_UNUSED(slotId)
    Q_UNUSED(slotNumber)
    return true;
}

bool Loudspeaker::WriteBeamcraftData(const QString& connectionName, int slotIndex, quint64 slotId) const
{
    Q_UNUSED(connectionName)
    Q_UNUSED(slotId)
    return slotIndex >= 0 && slotIndex < m_beamcraftData.size();
}

// --- XML -------------------------------------------------------------------------------------------------

bool Loudspeaker::Read(const QDomElement& element, bool legacy, int version)
{
    Q_UNUSED(element)
    Q_UNUSED(legacy)
    Q_UNUSED(version)
    return true;
}

bool Loudspeaker::ReadKvjx1(const QDomElement& element)
{
    Q_UNUSED(element)
    return true;
}

bool Loudspeaker::Write(QDomElement& element) const
{
    Q_UNUSED(element)
    return true;
}
