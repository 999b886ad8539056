/*
 * Keeps the settings of one cabinet and passes them on to the source points built from its
 * descriptor, to its child cabinets and to linked cabinets. SetDescriptor is the centre: it builds
 * the source points, swaps them in under the mutex, then brings setup, switches, mechanics and
 * gain reduction into line with the new type. The setters for level, delay, setup and switches
 * leave early when nothing changes, store the value, hand it on, update the source points and
 * signal last. Where one setup, switch value or speaker id has to stand for the cabinet, the first
 * source point supplies it, so many getters return a fallback while there are no source points.
 */
#include "Loudspeaker/Data/Loudspeaker.h"

#include "Common/Controller/DataArrivalScope.h"
#include "Loudspeaker/Data/LoudspeakerSupport.h"
#include "Common/Controller/Project_Interface.h"

#include "Application/Controller/ViewManager.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Utility/Data/RoundToStep.h"

#include <mutex>

#include <algorithm>
#include <cmath>

using namespace LoudspeakerSupport;

Loudspeaker::Loudspeaker(quint64 sourceGroupId, ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    // SetSwitch refuses a number that has no entry in this map, so filling it here defines which
    // switches exist: 1 to SwitchCount, each starting at 0.
    for (int n = 1; n <= SwitchCount; ++n)
        m_switches.insert(n, 0);
    // SetSelected ignores a view without an entry, so a view in which cabinets can be selected
    // needs its entry first.
    m_selection.insert(ApplicationExtended_Interface::ViewSources, false);
    m_selection.insert(ApplicationExtended_Interface::ViewDevices, false);
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeCabinet);
    m_sourceGroupId = sourceGroupId;
    m_riggingObjectType = RiggingObjectLoudspeaker;
    InitializeBeamcraftData();
    ConnectSignals();
}

// Neither releases the unique id nor undoes links to other cabinets. ClearBeforeDelete does both
// and has to run while the partners still exist.
Loudspeaker::~Loudspeaker()
{
    // The source points are also QObject children of this cabinet. Deleting them here takes them
    // out of the object tree, so the QObject destructor does not meet them a second time.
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
    // Memos that name this cabinet by its address drop what they kept of it.
    AcousticChanges::AdvanceLists();
}

// Without an application, project or view manager no connection is made, and the gain reduction
// flag then follows only this cabinet's own changes. Qt drops the connections when either side is
// destroyed.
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

// Entry for changes that alter the sound but not the geometry, such as level, delay, switches or
// setup. It joins the chain of EmitGeometryChanged at its second signal.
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

// SetDescriptor connects this slot to every source point it creates. The scope object has to live
// until the end of the function, because the signals, Modified among them, are emitted inside it.
void Loudspeaker::OnBalloonDataChanged()
{
    // Views and calculations follow the new data; the project is not edited.
    const Trevalo::DataArrivalScope arrival;
    // Counted before the signals go out, so that a listener reading the count already finds this
    // arrival in it.
    ++m_balloonDataArrivals;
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
    // The id left is the one copied, which the original holds with a
    // reference of its own.
    quint64 left = m_uniqueId;
    // Overwrites the member, which is why the old id was put aside in left: Release below still
    // needs it.
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeCabinet);
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeCabinet, left);
    for (Beamcraft::BeamcraftDataTrevalo* record : qAsConst(m_beamcraftData))
        record->GenerateNewUniqueIds();
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(m_childLoudspeakers))
        child->GenerateNewUniqueIds();
}

// Works down the whole tree: each child releases its own id, those of its records and those of its
// children.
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
    // Both neighbours in the link chain are told to forget this cabinet. With A linked to this one
    // and this one to B, B loses its source and A its sink; A and B are not joined to each other
    // here.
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

// The provider is handed to source points, children and records as well, since each of them keeps
// its own; a new kind of owned object that needs it has to be added here.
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

// Emits only on a real change, and does nothing for a view that the constructor did not enter.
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
    // Null both when no descriptor is set and when the object does not implement the interface.
    // The getters below rely on this and then return an empty string, zero or false.
    return m_descriptor ? qobject_cast<LoudspeakerDescriptor_Interface*>(m_descriptor.data()) : nullptr;
}

LoudspeakerSeries_Interface* Loudspeaker::Series() const
{
    QObject* series = GetLoudspeakerSeries();
    return series ? qobject_cast<LoudspeakerSeries_Interface*>(series) : nullptr;
}

// Changes the cabinet's type. Building the new source points, swapping them in, adjusting the
// dependent state and signalling follow in this order, so that listeners find a finished cabinet
// when DescriptorChanged arrives. The same descriptor again, null included, does nothing.
void Loudspeaker::SetDescriptor(QObject* descriptor, bool validateOutputMode, bool validateLinking)
{
    QObject* current = m_descriptor.data();
    if (current == descriptor)
        return;

    // The old type has to be read now, because Descriptor() answers for the new descriptor once
    // m_descriptor is replaced below.
    const LoudspeakerDescriptor_Interface* oldInterface = Descriptor();
    const Trevalo::LoudspeakerTypeFlags oldType =
        oldInterface ? oldInterface->GetType() : Trevalo::LoudspeakerTypeFlags();
    // Null for a null descriptor and for an object of another kind. The descriptor is then still
    // replaced, but source points, amplifier channel and records stay as they are.
    auto* newInterface = descriptor ? qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor) : nullptr;
    // Starts as true, so a first descriptor, or one being removed, counts as a change of kind.
    // With both present it is true only for a step between top or point source and sub: top to sub
    // gives true, top to top gives false and lets setup and switches carry over.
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
            // Switches 1 to 3 carry over only within the same kind of cabinet. After a change
            // between top and sub the new points keep the positions they were created with, and
            // ValidateSettings reads those back into m_switches.
            if (!topSubChanged)
            {
                for (int n = 1; n <= 3; ++n)
                    sourcePoint->SetSwitch(n, m_switches.value(n));
            }
            // Switches 4 and 5 depend on the descriptor supporting contour CPL in this mounting,
            // not on the change between top and sub.
            if (contourCpl)
            {
                sourcePoint->SetSwitch(4, m_switches.value(4));
                sourcePoint->SetSwitch(5, m_switches.value(5));
            }
            // The same sum as GetTotalDelay; ApplySourcePointSettings sets it again whenever delay
            // or offset changes.
            sourcePoint->SetDelay(m_delay + m_delayOffset);
            sourcePoint->SetMirrored(m_mirrored);
            created.append(sourcePoint);
        }
    }

    QList<SourcePoint*> dropped;
    QList<QSharedPointer<Loudspeaker>> children;
    {
        // Held for the exchange alone, so that readers wait only briefly. The mutex is not
        // recursive: calling GetSourcePoints inside this block would lock up the thread.
        const std::lock_guard<std::mutex> locker(m_mutex);
        m_descriptor = descriptor;
        if (newInterface)
        {
            dropped.swap(m_sourcePoints);
            m_sourcePoints = created;
        }
        // The loops further down run over this copy, so they are not disturbed if the member list
        // changes while children are being updated.
        children = m_childLoudspeakers;
    }
    // Runs after the lock is released and receives the points that were just taken out of the
    // list.
    if (newInterface)
        PublishSourcePoints(dropped);

    if (newInterface)
    {
        if (!topSubChanged)
        {
            // Computed from the new source points, which are already in place. The old setup
            // survives only if the new type offers it too; kept then tells ValidateSettings not to
            // fall back to the defaults.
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
            // GetSpeakerId returns -1 without source points. Cast to unsigned that would become a
            // huge number, so it is raised to 0 first.
            record->SetSpeakerId(static_cast<unsigned>(std::max(GetSpeakerId(), 0)));
            record->SetSpeakerWayCount(static_cast<unsigned>(m_sourcePoints.size()));
        }
    }
    // Children are told not to validate their links yet. That happens below, once parent and
    // children all have the new descriptor.
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(children))
        child->SetDescriptor(descriptor, validateOutputMode, false);

    if (topSubChanged)
        emit TopSubChanged();
    // Settles setup and switches first, since the gain reduction two lines down is calculated from
    // source points that depend on both.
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
    // Sent only for a change from one known type to another, not when a first descriptor is set or
    // the last one removed.
    if (oldInterface && newInterface && oldType != newInterface->GetType())
        emit LoudspeakerTypeChanged(oldType, newInterface->GetType());
}

QObject* Loudspeaker::GetDescriptor() const
{
    return m_descriptor.data();
}

QObject* Loudspeaker::GetLoudspeakerSeries() const
{
    // A series is the QObject parent of its descriptors, so a descriptor without a parent belongs
    // to no series.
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

// Asks the series for its descriptors matching the flags and looks for this cabinet's own among
// them. Without a series or descriptor the answer is false.
bool Loudspeaker::IsDescriptorTypeOf(Trevalo::DescriptorTypeFlags flags) const
{
    LoudspeakerSeries_Interface* series = Series();
    if (!series || !m_descriptor)
        return false;
    return series->GetLoudspeakerDescriptors(flags).contains(m_descriptor.data());
}

// Returns a copy, which stays unchanged when SetDescriptor swaps the list. The pointers in it
// still belong to the cabinet: the caller must not delete them.
QList<SourcePoint*> Loudspeaker::GetSourcePoints() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sourcePoints;
}

// For callers that need the lock for longer than one copy of the list. While holding it they must
// not call GetSourcePoints, which locks the same mutex and would wait for ever.
std::mutex* Loudspeaker::GetMutex() const
{
    return &m_mutex;
}

// Takes no lock, unlike GetSourcePoints, and so can also be used while the mutex is held.
SourcePoint* Loudspeaker::FirstSourcePoint() const
{
    return m_sourcePoints.isEmpty() ? nullptr : m_sourcePoints.constFirst();
}

// --- Controller setup --------------------------------------------------------------

LoudspeakerSetupId Loudspeaker::GetLoudspeakerSetupId() const
{
    return m_loudspeakerSetupId;
}

// Several ids share one key: the three Key1 ids all give 1, Beamcraft gives -1 and the rest give
// 0. The way back therefore needs the descriptor, see LoudspeakerSetupKeyToId.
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

// Chooses among the ids that share a key by series and descriptor type. Key 1 gives
// SplayRange2Key1 in a series with the second splay range, MainArraySubKey1 for a main array or
// sub, and Key1 otherwise. The splay range is tested first and so wins when both apply. A key
// other than -1, 0 and 1 gives Key0.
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

// Narrows the setups of the first source point to those that may be chosen now. A cabinet under
// Beamcraft is offered only that setup, and any other cabinet never is, so this list cannot be
// used to enter or leave Beamcraft.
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
            // This setup exists only for flown mountings and is then the sole choice: the clear
            // drops what lower ids have entered, as the map is walked in ascending order. In other
            // mountings it is left out and the earlier entries stand.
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
    // Stored before ApplySetupKeyToSourcePoints, which takes its key from this member. Children
    // receive the id as well; linked cabinets do not, unlike with level and delay.
    m_loudspeakerSetupId = id;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->SetLoudspeakerSetupId(id);
    ApplySetupKeyToSourcePoints();
    // The speaker id comes from the first source point, so the channel can be told only after the
    // points have their new key.
    if (m_amplifierOutputChannel)
        m_amplifierOutputChannel->SetSpeakerId(GetSpeakerId(), GetDefaultOutputMode(), false);
    CalculateGainReduction();
    // The signal carries the key, not the id, so a change between two ids of the same key sends
    // the same number.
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
    // A key this low means that no setup has the speaker id. The test cannot simply be for
    // negative keys, since -1 is the valid key of Beamcraft.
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

// Takes the channel as an argument, so the mode can be asked for a channel the cabinet does not
// use yet. Without source points the result is -1, which callers have to expect.
Trevalo::AmplifierOutputMode Loudspeaker::DefaultOutputModeFor(AmplifierOutputChannel* channel) const
{
    SourcePoint* first = FirstSourcePoint();
    if (!first)
        return static_cast<Trevalo::AmplifierOutputMode>(-1);
    int mode = first->GetDefaultOutputMode();
    // Two-way active on both pairs needs a four-channel amplifier.
    const Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    // Only a known amplifier without the extended mode brings mode 8 down to two-way active; with
    // no channel or no amplifier the mode stays 8.
    if (mode == 8 && amplifier && !amplifier->IsAmplifierWithExtendedOutputMode())
        mode = Trevalo::AmplifierOutputModeTwoWayActive;
    return static_cast<Trevalo::AmplifierOutputMode>(mode);
}

// --- Switches -------------------------------------------------------------------------

int Loudspeaker::GetSwitch(int switchNumber) const
{
    return m_switches.value(switchNumber, 0);
}

// Returns true only if the stored position really changed. False can mean an unknown number, a
// position already set, or one that the source points did not take.
bool Loudspeaker::SetSwitch(int switchNumber, int value)
{
    if (!m_switches.contains(switchNumber) || m_switches.value(switchNumber) == value)
        return false;
    // Gathers the linked cabinets, the children and the cabinets linked to each child. This
    // happens before anything is changed.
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
    // A cabinet may turn up in more than one of the gathered lists; this list makes sure it is
    // called only once from here.
    QList<Loudspeaker*> done;
    for (Loudspeaker* other : qAsConst(others))
    {
        if (!other || other == this || done.contains(other))
            continue;
        done.append(other);
        other->SetSwitch(switchNumber, value);
    }
    // Compared with the position before the call, not with the requested one. If the switch stood
    // at 0, 2 was asked for and the first point stayed at 0, nothing is signalled.
    const int stored = m_switches.value(switchNumber);
    if (stored == oldValue)
        return false;
    CalculateGainReduction();
    emit SwitchChanged(switchNumber, stored);
    EmitSplRecalculationNeeded();
    return true;
}

// A switch with a single position offers no choice and counts as absent.
bool Loudspeaker::HasSwitch(int switchNumber) const
{
    return GetSwitchValues(switchNumber).size() >= 2;
}

QStringList Loudspeaker::GetSwitchValues(int switchNumber) const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetSwitchValues(switchNumber).values() : QStringList();
}

// Built from the same map as GetSwitchValues, so entry i here is the position whose text is entry
// i there.
QList<int> Loudspeaker::GetSwitchPositions(int switchNumber) const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetSwitchValues(switchNumber).keys() : QList<int>();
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

// Recognised by the start of the description text, so rewording that text in the loudspeaker data
// changes the answer. HasContourCpl works in the same way.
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
    // Any position other than 0 counts as 1. The descriptor says whether switch 1 is read directly
    // (0) or inverted (1): with descriptor mode 1 and the switch at 0 the result is 1 - 0 = 1.
    const int switchValue = GetSwitch(1) != 0 ? 1 : 0;
    const int mode = descriptorMode == 0 ? switchValue : 1 - switchValue;
    return static_cast<Trevalo::MixedSubArrayFilterMode>(mode);
}

// The inverse of GetMixedSubArrayFilterMode: with descriptor mode 1, asking for 1 sets switch 1 to
// 0. As the result comes from SetSwitch, false may also mean that the mode was already set.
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
    // Children first, then linked cabinets, one level deep. Each follower passes a value on to its
    // own followers through the same setter. The pointers are borrowed and must not be kept.
    QList<Loudspeaker*> followers;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        followers.append(child.data());
    followers.append(GetLinkedCabinets());
    return followers;
}

double Loudspeaker::LevelOnGrid(double typedDb)
{
    return RoundToStep(typedDb, LevelStep);
}

// Rounds first and clamps last, so the result stays within the limits even if a limit does not lie
// on the grid. SetLevel only clamps, so a typed value has to come through here to land on the
// grid.
double Loudspeaker::TypedLevel(double typedDb)
{
    return std::clamp(LevelOnGrid(typedDb), MinimumLevel, MaximumLevel);
}

double Loudspeaker::GetLevel() const
{
    return m_level;
}

void Loudspeaker::SetLevel(double levelDb)
{
    // NaN has to be caught by itself: it would pass through the clamp, fail the comparison below
    // and be stored. It becomes the lowest level.
    double level = std::isnan(levelDb) ? MinimumLevel : std::clamp(levelDb, MinimumLevel, MaximumLevel);
    if (std::abs(level - m_level) < 0.001)
        return;
    // Stored before the followers are called. If a linked cabinet calls back with the same level,
    // the comparison above ends the round trip.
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
    const double delay = std::isnan(seconds) ? MinimumDelay : std::clamp(seconds, MinimumDelay, MaximumDelay);
    // Differences under 0.01 ms do not count as a change: going from 5 ms to 5.004 ms leaves the
    // delay at 5 ms.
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

// Unlike SetDelay, NaN is ignored, the value is not limited to the delay range, and no signal is
// sent; the new total only reaches the source points.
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

// Mute is not passed to the source points and asks for no new SPL calculation; listeners learn of
// it from MuteChanged alone.
void Loudspeaker::SetMute(bool mute)
{
    if (m_mute == mute)
        return;
    m_mute = mute;
    for (Loudspeaker* follower : GetFollowers())
        follower->SetMute(mute);
    emit MuteChanged(mute);
}

// Writes level, all switches and total delay together from the members, so these have to be up to
// date before the call. It sends no signal; that is left to the setters.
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
    // Stops at the first source point that reports a reduction. Without source points the answer
    // is false.
    return std::any_of(m_sourcePoints.cbegin(), m_sourcePoints.cend(),
        [frequency](SourcePoint* point) { return point->CalculateGainReduction(frequency); });
}

// Updates the stored flag: one frequency with a reduction is enough to set it. Without a view
// manager the list of frequencies is empty and the flag becomes false.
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
    // Signals only when the flag flips, so it may be called after every change without flooding
    // listeners.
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

// Leaves a cabinet under Beamcraft alone. With keep, all source points get the stored key;
// otherwise each takes its own default for the mounting, and these may differ.
void Loudspeaker::ValidateLoudspeakerSetup(bool keep)
{
    if (m_loudspeakerSetupId == LoudspeakerSetupBeamcraft || m_sourcePoints.isEmpty())
        return;
    const int storedKey = GetLoudspeakerSetupKey();
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetLoudspeakerSetupKey(keep ? storedKey : sourcePoint->GetDefaultLoudspeakerSetupKey(m_mounting));
    // The id follows what the first point ended up with. Key 1 on a flown sub outside the second
    // splay range, for example, is stored as MainArraySubKey1.
    m_loudspeakerSetupId = LoudspeakerSetupKeyToId(m_sourcePoints.constFirst()->GetLoudspeakerSetupKey());
}

void Loudspeaker::ValidateSettings(bool keep)
{
    if (!m_sourcePoints.isEmpty())
    {
        // Has to come before the switches are read back, because the positions a source point
        // offers depend on its setup.
        ValidateLoudspeakerSetup(keep);
        for (int n = 1; n <= SwitchCount; ++n)
            m_switches.insert(n, m_sourcePoints.constFirst()->GetSwitch(n));
    }
    // Runs even without source points, as the splay angle does not depend on them being there.
    CheckSplayAngle(true);
}

QStringList Loudspeaker::GetNamesWithoutDirectivity(const QList<Loudspeaker*>& cabinets)
{
    QStringList names;
    for (const Loudspeaker* cabinet : cabinets)
    {
        // Null entries and cabinets without a descriptor are passed over: the latter have no name
        // to report.
        if (cabinet && cabinet->Descriptor() && !cabinet->HasBalloonData())
            names.append(cabinet->GetName());
    }
    // Each name is listed once however many cabinets share it: B, A, B without data gives A, B.
    names.removeDuplicates();
    names.sort();
    return names;
}
