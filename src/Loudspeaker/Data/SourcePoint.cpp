#include "Loudspeaker/Data/SourcePoint.h"

#include "Acoustics/Controller/AcousticChanges.h"
#include "Acoustics/Controller/Trigonometry.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/DspChannel.h"
#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/BalloonDataLookup.h"
#include "Loudspeaker/Data/BalloonDataLookupLanes.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Utility/Data/VectorKernel.h"
#include "Project/Data/ProjectSettings.h"

#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesPerRadian = 180.0 / Pi;
constexpr double ChangeTolerance = 0.001;
constexpr double MinimumSpreadingDistance = 0.99;
constexpr int OperatingStateReadingXml = 9;
constexpr int OperatingStateReadingDatabase = 10;

bool IsHorizontalMounting(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingStackedHorizontal;
}

void SetCoordinates(Point& target, double x, double y, double z)
{
    target.setX(x);
    target.setY(y);
    target.setZ(z);
}

bool DiffersOrNaN(double stored, double value)
{
    return !(stored == value);
}

// Memo slots of the living source points: the lowest free one is taken, so
// that up to as many source points as a memo holds never share an entry.
// Any thread that creates or destroys source points.
class MemoSlots
{
public:
    static int Take()
    {
        MemoSlots& registry = Instance();
        const std::lock_guard<std::mutex> locker(registry.m_mutex);
        if (registry.m_free.empty())
            return registry.m_next++;
        std::pop_heap(registry.m_free.begin(), registry.m_free.end(), std::greater<int>());
        const int slot = registry.m_free.back();
        registry.m_free.pop_back();
        return slot;
    }
    static void Give(int slot)
    {
        MemoSlots& registry = Instance();
        const std::lock_guard<std::mutex> locker(registry.m_mutex);
        registry.m_free.push_back(slot);
        std::push_heap(registry.m_free.begin(), registry.m_free.end(), std::greater<int>());
    }

private:
    // Never destroyed, so that source points destroyed at exit still find it.
    static MemoSlots& Instance()
    {
        static MemoSlots* registry = new MemoSlots;
        return *registry;
    }
    std::mutex m_mutex;
    std::vector<int> m_free;
    int m_next = 0;
};
} // namespace

SourcePoint::SourcePoint(QObject* descriptor, ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::Mounting mounting, QObject* parent)
    : QObject(parent), m_application(application), m_mounting(mounting), m_memoSlot(MemoSlots::Take())
{
    for (int n = 1; n <= 5; ++n)
        m_switches.insert(n, 0);
    m_dspChannel = new DspChannel(this);
    m_frequencyVector = ::GetFrequencyVector(24);
    SetProjectServiceProvider(services);
    SetDescriptor(descriptor);
    UpdateEvaluationState();
}

SourcePoint::~SourcePoint()
{
    // A state of this source point still read elsewhere keeps its number,
    // which no later state shares: the slot's next owner misses.
    MemoSlots::Give(m_memoSlot);
    // Its states go with it: lane sets that hold them are checked again.
    AcousticChanges::Advance();
}

SourcePointDescriptor_Interface* SourcePoint::Descriptor() const
{
    QObject* object = m_descriptor.data();
    return object ? qobject_cast<SourcePointDescriptor_Interface*>(object) : nullptr;
}

DspChannelDescriptor_Interface* SourcePoint::ChannelDescriptor() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return nullptr;
    QObject* channel = descriptor->GetDspChannelDescriptor(m_amplifierName);
    return channel ? qobject_cast<DspChannelDescriptor_Interface*>(channel) : nullptr;
}

LoudspeakerSetup* SourcePoint::CurrentSetup() const
{
    return Descriptor() ? m_dspChannel->GetCurrentLoudspeakerSetup() : nullptr;
}

void SourcePoint::BindDspChannel()
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return;
    m_dspChannel->SetDescriptor(descriptor->GetDspChannelDescriptor(m_amplifierName), m_mounting);
}

void SourcePoint::SetDescriptor(QObject* descriptor)
{
    if (m_descriptor && m_descriptor.data() == descriptor)
        return;
    if (!m_descriptor && !descriptor)
        return;
    if (m_descriptor)
        disconnect(m_descriptor.data(), SIGNAL(BalloonDataChanged()), this, SLOT(OnBalloonDataChanged()));
    m_descriptor = descriptor;
    SourcePointDescriptor_Interface* bound = Descriptor();
    if (!descriptor || !bound)
    {
        UpdateEvaluationState();
        return;
    }
    connect(descriptor, SIGNAL(BalloonDataChanged()), this, SLOT(OnBalloonDataChanged()));
    const PluginProvider* plugins = PluginProvider::GetInstance();
    bound->ReadBalloonData(
        plugins ? plugins->GetBalloonDataReadMode() : SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    const QString amplifier = bound->GetDefaultAmplifier();
    if (amplifier != m_amplifierName)
    {
        m_amplifierName = amplifier;
        BindDspChannel();
    }
    if (!bound->GetVerticalAngles(m_mounting).contains(m_splayAngle))
        m_splayAngle = 0.0;
    m_balloonDataKey = m_dspChannel->GetBalloonDataKey();
    UpdateEvaluationState();
}

QObject* SourcePoint::GetDescriptor() const
{
    return m_descriptor.data();
}

void SourcePoint::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    m_projectServiceProvider = services;
    m_projectSettings = services ? services->GetProjectSettings() : QSharedPointer<ProjectSettings>();
    if (m_dspChannel)
        UpdateEvaluationState();
}

void SourcePoint::SetAmplifierName(const QString& name)
{
    if (name == m_amplifierName)
        return;
    m_amplifierName = name;
    if (Descriptor())
    {
        BindDspChannel();
        m_balloonDataKey = m_dspChannel->GetBalloonDataKey();
        UpdateEvaluationState();
    }
}

QString SourcePoint::GetAmplifierName() const
{
    return m_amplifierName;
}

void SourcePoint::OnBalloonDataChanged()
{
    if (m_application)
    {
        const int state = int(m_application->GetOperatingState());
        if (state == OperatingStateReadingXml || state == OperatingStateReadingDatabase)
            return;
    }
    emit BalloonDataChanged();
}

bool SourcePoint::ChangedBeyondTolerance(const Point& stored, const Point& candidate)
{
    return std::fabs(stored.x() - candidate.x()) >= ChangeTolerance
        || std::fabs(stored.y() - candidate.y()) >= ChangeTolerance
        || std::fabs(stored.z() - candidate.z()) >= ChangeTolerance;
}

Point SourcePoint::GetMountingPoint() const
{
    return m_mountingPoint;
}

void SourcePoint::SetMountingPoint(const Point& point)
{
    const Point clipped = m_application ? m_application->ClipPointToBounds(point, 0.0) : point;
    if (!ChangedBeyondTolerance(m_mountingPoint, clipped))
        return;
    SetCoordinates(m_mountingPoint, point.x(), point.y(), point.z());
}

Point SourcePoint::GetCenter() const
{
    return m_center;
}

void SourcePoint::SetCenter(const Point& point)
{
    const Point clipped = m_application ? m_application->ClipPointToBounds(point, 0.0) : point;
    if (!ChangedBeyondTolerance(m_center, clipped))
        return;
    SetCoordinates(m_center, clipped.x(), clipped.y(), clipped.z());
    UpdateEvaluationState();
}

Point SourcePoint::GetOrigin() const
{
    return m_origin;
}

bool SourcePoint::StoreIfDifferent(double& member, double value)
{
    if (!DiffersOrNaN(member, value))
        return false;
    member = value;
    UpdateEvaluationState();
    return true;
}

double SourcePoint::GetHorizontalAngle() const
{
    return m_horizontalAngle;
}
void SourcePoint::SetHorizontalAngle(double angle)
{
    StoreIfDifferent(m_horizontalAngle, angle);
}
double SourcePoint::GetVerticalAngle() const
{
    return m_verticalAngle;
}
void SourcePoint::SetVerticalAngle(double angle)
{
    StoreIfDifferent(m_verticalAngle, angle);
}
double SourcePoint::GetRotationAngle() const
{
    return m_rotationAngle;
}
void SourcePoint::SetRotationAngle(double angle)
{
    StoreIfDifferent(m_rotationAngle, angle);
}
double SourcePoint::GetPivotAngle() const
{
    return m_pivotAngle;
}
void SourcePoint::SetPivotAngle(double angle)
{
    StoreIfDifferent(m_pivotAngle, angle);
}
double SourcePoint::GetSplayAngle() const
{
    return m_splayAngle;
}

void SourcePoint::SetSplayAngle(double angle)
{
    if (!GetSplayAngles().contains(angle) || m_splayAngle == angle)
        return;
    m_splayAngle = angle;
    UpdateEvaluationState();
}

QList<double> SourcePoint::GetSplayAngles() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetVerticalAngles(m_mounting) : QList<double>();
}

Trevalo::Mounting SourcePoint::GetMounting() const
{
    return m_mounting;
}

void SourcePoint::SetMounting(Trevalo::Mounting mounting)
{
    if (mounting == m_mounting)
        return;
    m_mounting = mounting;
    // The splay angle stays one of the angles the new mounting offers.
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    if (descriptor && !descriptor->GetVerticalAngles(m_mounting).contains(m_splayAngle))
        m_splayAngle = 0.0;
    UpdateEvaluationState();
}

bool SourcePoint::GetMirrored() const
{
    return m_mirrored;
}

void SourcePoint::SetMirrored(bool mirrored)
{
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    UpdateEvaluationState();
}

double SourcePoint::GetAmplitude() const
{
    return m_amplitude;
}

void SourcePoint::SetAmplitude(double amplitude)
{
    m_amplitude = amplitude;
    UpdateEvaluationState();
}

double SourcePoint::GetDelay() const
{
    return m_delay;
}

void SourcePoint::SetDelay(double delay)
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    const double minimum = channel ? channel->GetDelay(m_dspChannel->GetLoudspeakerSetupKey()) : 0.0;
    const double stored = std::max(minimum, delay);
    if (!DiffersOrNaN(m_delay, stored))
        return;
    m_delay = stored;
    UpdateEvaluationState();
}

void SourcePoint::CalculateMechanics()
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return;
    m_origin = descriptor->GetOrigin(m_mounting);
    Point center = descriptor->GetCenter(m_mounting);
    center.RotateY(m_splayAngle);
    const Point world = MapToWorldCoordinates(center);
    SetCoordinates(m_center, world.x(), world.y(), world.z());
    UpdateEvaluationState();
}

Point SourcePoint::MapToWorldCoordinates(const Point& point) const
{
    Point q(point.x() + m_origin.x(), point.y() + m_origin.y(), point.z() + m_origin.z());
    q.RotateX(m_rotationAngle);
    q.RotateY(m_verticalAngle);
    if (IsHorizontalMounting(m_mounting))
    {
        Point axis(0.0, 0.0, 1.0);
        axis.RotateY(m_verticalAngle);
        q.RotateVector(axis, m_pivotAngle);
    }
    q.RotateZ(m_horizontalAngle);
    return Point(q.x() + m_mountingPoint.x(), q.y() + m_mountingPoint.y(), q.z() + m_mountingPoint.z());
}

void SourcePoint::UpdateEvaluationState()
{
    static std::atomic<quint64> generations(0);
    auto* state = new EvaluationState;
    state->generation = generations.fetch_add(1, std::memory_order_relaxed) + 1;
    state->memoSlot = m_memoSlot;
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    state->descriptor = descriptor;
    state->descriptorObject = m_descriptor;
    state->settings = m_projectSettings;
    state->balloonDataKey = m_balloonDataKey;
    state->centerX = m_center.x();
    state->centerY = m_center.y();
    state->centerZ = m_center.z();
    state->amplitude = m_amplitude;
    state->delay = m_delay;
    state->mirrored = m_mirrored;
    state->mountAngle = descriptor && descriptor->HasFlushMountAttenuation() ? m_splayAngle : 0.0;

    // The rotation from world directions into the source frame is linear, so
    // it is taken once as a matrix: its columns are the images of the unit
    // vectors under the same rotation steps a direction would go through.
    for (int column = 0; column < 3; ++column)
    {
        Point d(column == 0 ? 1.0 : 0.0, column == 1 ? 1.0 : 0.0, column == 2 ? 1.0 : 0.0);
        d.RotateZ(-m_horizontalAngle);
        if (IsHorizontalMounting(m_mounting))
        {
            Point axis(0.0, 0.0, 1.0);
            axis.RotateY(m_verticalAngle);
            d.RotateVector(axis, -m_pivotAngle);
        }
        d.RotateY(-m_verticalAngle);
        d.RotateX(-m_rotationAngle);
        if (!IsHorizontalMounting(m_mounting))
            d.RotateY(-m_splayAngle);
        state->toSource[0 * 3 + column] = d.x();
        state->toSource[1 * 3 + column] = d.y();
        state->toSource[2 * 3 + column] = d.z();
    }
    m_evaluationState.Publish(state, this);
    AcousticChanges::Advance();
}

bool SourcePoint::HasBalloonData() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    return descriptor && descriptor->HasBalloonData();
}

bool SourcePoint::IsBalloonDataArriving() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    return descriptor && descriptor->IsReadingBalloonData();
}

bool SourcePoint::HasFlushMountAttenuation() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    return descriptor && descriptor->HasFlushMountAttenuation();
}

Complex SourcePoint::GetBalloonData(double frequency, double theta, double phi, bool beamcraftMode) const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor || !descriptor->HasBalloonData())
        return Complex(1.0, 0.0);
    const double mountAngle = descriptor->HasFlushMountAttenuation() ? m_splayAngle : 0.0;
    return descriptor->GetBalloonData(m_balloonDataKey, frequency, theta, phi, beamcraftMode, mountAngle);
}

QString SourcePoint::GetBalloonDataFilename() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetBalloonDataFilename(m_balloonDataKey) : QString();
}

QString SourcePoint::GetBalloonDataKey() const
{
    return m_balloonDataKey;
}

double SourcePoint::GetPhiStepWidth() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetPhiStepWidth() : 0.0;
}

double SourcePoint::GetThetaStepWidth() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetThetaStepWidth() : 0.0;
}

int SourcePoint::GetLoudspeakerSetupKey() const
{
    return m_dspChannel->GetLoudspeakerSetupKey();
}

void SourcePoint::SetLoudspeakerSetupKey(int key)
{
    if (!Descriptor())
        return;
    m_dspChannel->SetLoudspeakerSetupKey(key);
    m_balloonDataKey = m_dspChannel->GetBalloonDataKey();
    UpdateEvaluationState();
}

QMap<int, LoudspeakerSetup*> SourcePoint::GetLoudspeakerSetups() const
{
    return Descriptor() ? m_dspChannel->GetLoudspeakerSetups() : QMap<int, LoudspeakerSetup*>();
}

int SourcePoint::GetLoudspeakerSetupBySpeakerId(int speakerId) const
{
    constexpr int None = -1000;
    if (speakerId < 0)
        return None;
    const QMap<int, LoudspeakerSetup*> setups = GetLoudspeakerSetups();
    for (auto it = setups.constBegin(); it != setups.constEnd(); ++it)
        if (it.value() && it.value()->GetSpeakerId() == speakerId)
            return it.key();
    return None;
}

QString SourcePoint::GetLoudspeakerSetupLoudspeakerName() const
{
    LoudspeakerSetup* setup = CurrentSetup();
    return setup ? setup->GetLoudspeakerName() : QString();
}

QString SourcePoint::GetLoudspeakerSetupFullName() const
{
    LoudspeakerSetup* setup = CurrentSetup();
    return setup ? setup->GetFullName() : QString();
}

QString SourcePoint::GetLoudspeakerSetupDisplayName() const
{
    LoudspeakerSetup* setup = CurrentSetup();
    return setup ? setup->GetDisplayName() : QString();
}

QString SourcePoint::GetLoudspeakerSetupFilename() const
{
    LoudspeakerSetup* setup = CurrentSetup();
    return setup ? setup->GetFilename() : QString();
}

int SourcePoint::GetDefaultLoudspeakerSetupKey(Trevalo::Mounting mounting) const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    return channel ? channel->GetDefaultLoudspeakerSetupKey(mounting) : 0;
}

int SourcePoint::GetDefaultLoudspeakerSetupKey() const
{
    return GetDefaultLoudspeakerSetupKey(m_mounting);
}

int SourcePoint::GetDefaultOutputMode() const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    return channel ? channel->GetDefaultOutputMode() : -1;
}

int SourcePoint::GetSpeakerId() const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    return channel ? channel->GetSpeakerId(m_dspChannel->GetLoudspeakerSetupKey()) : -1;
}

int SourcePoint::GetMaxLink(bool recommended) const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    if (!channel)
        return 0;
    return recommended ? channel->GetRecommendedLink() : channel->GetMaxLink();
}

double SourcePoint::GetMergeFrequency() const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    return channel ? channel->GetMergeFrequency(m_dspChannel->GetLoudspeakerSetupKey()) : 0.0;
}

double SourcePoint::GetLowOptFrequency() const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    return channel ? channel->GetLowOptFrequency(m_dspChannel->GetLoudspeakerSetupKey()) : 0.0;
}

double SourcePoint::GetHighOptFrequency() const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    return channel ? channel->GetHighOptFrequency(m_dspChannel->GetLoudspeakerSetupKey()) : 0.0;
}

int SourcePoint::GetSwitch(int n) const
{
    const auto found = m_switches.constFind(n);
    if (found == m_switches.constEnd())
    {
        qWarning() << "unknown switch index" << n;
        return -1;
    }
    return found.value();
}

void SourcePoint::SetSwitch(int n, int value)
{
    const auto found = m_switches.find(n);
    if (found == m_switches.end())
    {
        qWarning() << "unknown switch index" << n;
        return;
    }
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    if (found.value() == value || !descriptor)
        return;
    const QList<int> keys = descriptor->GetSwitchValues(n, m_mounting).keys();
    if (keys.isEmpty())
        return;
    int chosen = keys.first();
    if (!keys.contains(value))
    {
        double best = std::fabs(double(chosen) - double(value));
        for (int key : keys)
        {
            const double distance = std::fabs(double(key) - double(value));
            if (distance < best)
            {
                best = distance;
                chosen = key;
            }
        }
    }
    else
    {
        chosen = value;
    }
    found.value() = chosen;
    m_dspChannel->SetSwitch(n, chosen);
    m_balloonDataKey = m_dspChannel->GetBalloonDataKey();
    UpdateEvaluationState();
}

QMap<int, int> SourcePoint::GetSwitches() const
{
    return m_switches;
}

int SourcePoint::GetSwitchCount() const
{
    LoudspeakerSetup* setup = CurrentSetup();
    return setup ? setup->GetSwitchCount() : 0;
}

QString SourcePoint::GetSwitchDescription(int n) const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    return channel ? channel->GetSwitchDescription(m_dspChannel->GetLoudspeakerSetupKey(), n) : QString();
}

QMap<int, QString> SourcePoint::GetSwitchValues(int n) const
{
    DspChannelDescriptor_Interface* channel = ChannelDescriptor();
    return channel ? channel->GetSwitchValues(m_dspChannel->GetLoudspeakerSetupKey(), n) : QMap<int, QString>();
}

QString SourcePoint::GetSwitchValueDescription(int n) const
{
    if (!ChannelDescriptor())
        return QString();
    return GetSwitchValues(n).value(GetSwitch(n), QString());
}

namespace
{
constexpr int Lanes = BalloonDataLookup::MaxLanes;
// 10^(-alpha r / 20) for alpha in dB per metre.
constexpr double NepersPerDecibelAmplitude = 2.302585092994046 / 20.0;

// The beamcraft mode replaces the directivity in one window of directions
// and frequencies by a synthetic quarter-level pattern.
TREVALO_VECTOR_BODY bool BeamcraftBand(bool beamcraftMode, double frequency)
{
    return beamcraftMode && frequency > 1000.0 && frequency < 4000.0;
}

TREVALO_VECTOR_BODY bool BeamcraftDirection(double theta, double phi)
{
    return theta > 45.0 && theta < 135.0 && phi > -120.0 && phi < -60.0;
}

inline void ReplaceForBeamcraft(double theta, double phi, double r, double& pr, double& pi)
{
    const double quarter = 0.25 * std::sqrt(pr * pr + pi * pi);
    const double replaced = 2.0 * Pi * std::cos((theta + phi) * r);
    pr = quarter * std::cos(replaced);
    pi = quarter * std::sin(replaced);
}

// The magnitude of Propagate's factor, of the air's attenuation e^(-absorption r) as
// the chain computes it.
TREVALO_VECTOR_BODY double PropagatedMagnitude(double r, double air, double attenuated, double drive)
{
    const double attenuation = air > 0.0 ? attenuated : 1.0;
    return drive * attenuation / (MinimumSpreadingDistance < r ? r : MinimumSpreadingDistance);
}

template <bool Fused>
TREVALO_VECTOR_BODY double AttenuationOver(double r, double absorption)
{
    // -(a r) N as (a r)(-N): a negation commutes with every rounding.
    return Trigonometry::ChainExponentialLane<Fused>(absorption * r * -NepersPerDecibelAmplitude);
}

// The propagation of one lane: the spreading over the distance r (metres),
// the attenuation of the air (absorption in dB per metre when air is set)
// and the turn by phase (radians), as the factor (er, ei) that Turn applies
// to the pressure at the source. It depends on the distance alone, so a
// single evaluation computes it while the directivity is still looked up.
// The loops that call it are vectorised; a phase beyond what the
// branch-free sine covers is redone with Far set, through the C library.
// Flags that hold for a whole loop are passed as doubles (positive for
// set), which the vector units compare lane by lane: GCC does not select by
// a loop-invariant bool.
template <bool Fused, bool Far = false>
TREVALO_VECTOR_BODY void Propagate(
    double r, double air, double absorption, double phase, double drive, double& er, double& ei)
{
    const double magnitude = PropagatedMagnitude(r, air, AttenuationOver<Fused>(r, absorption), drive);
    double sine = 0.0;
    double cosine = 0.0;
    if (Far)
        Trigonometry::SineAndCosine(phase, sine, cosine);
    else
        Trigonometry::ChainSineAndCosineLane<Fused>(phase, sine, cosine);
    er = magnitude * cosine;
    ei = magnitude * sine;
}

// The pressure p at the source (directivity times response) carried to the
// point by the factor of Propagate.
// With Fused each part takes a fused multiply-add: a rounding less.
template <bool Fused>
TREVALO_VECTOR_BODY void Turn(double pr, double pi, double er, double ei, double& real, double& imag)
{
    using Trigonometry::Detail::MultiplyAdd;
    real = MultiplyAdd<Fused>(pr, er, -(pi * ei));
    imag = MultiplyAdd<Fused>(pr, ei, pi * er);
}

TREVALO_VECTOR_BODY bool IsFarPhase(double phase)
{
    return !(std::fabs(phase) < Trigonometry::SineAndCosineLaneLimit);
}

// Where the listening points are seen from, lane by lane: V is
// EveryLane<double> for one source point, const double* for a source point
// per lane.
template <typename V>
struct FrameLanes
{
    V centerX;
    V centerY;
    V centerZ;
    // World direction to source frame, row-major.
    V toSource[9];
    // Positive for a mirrored source.
    V mirrored;
};

// One band of a source point as the propagation and the arrival read it,
// lane by lane as FrameLanes.
template <typename V>
struct BandLanes
{
    V frequency;
    V responseReal;
    V responseImag;
    // Positive where the air absorbs.
    V air;
    V absorption;
    V delayPhase;
    V phasePerMetre;
    V drive;
};

template <typename State>
FrameLanes<EveryLane<double>> FrameOf(const State& state)
{
    FrameLanes<EveryLane<double>> frame;
    frame.centerX = {state.centerX};
    frame.centerY = {state.centerY};
    frame.centerZ = {state.centerZ};
    for (int j = 0; j < 9; ++j)
        frame.toSource[j] = {state.toSource[j]};
    frame.mirrored = {state.mirrored ? 1.0 : 0.0};
    return frame;
}

// The frames of a lane set's source points, lane by lane.
template <typename Lanes>
TREVALO_VECTOR_BODY FrameLanes<const double*> FrameOfLanes(const Lanes& lanes)
{
    FrameLanes<const double*> frame;
    frame.centerX = lanes.centerX;
    frame.centerY = lanes.centerY;
    frame.centerZ = lanes.centerZ;
    for (int j = 0; j < 9; ++j)
        frame.toSource[j] = lanes.toSource[j];
    frame.mirrored = lanes.mirrored;
    return frame;
}

// The balloon grids of a lane set's source points, lane by lane.
template <typename Lanes>
TREVALO_VECTOR_BODY BalloonDataLookupLanes::GridLanes<const double*> GridOfLanes(const Lanes& lanes)
{
    return {lanes.thetaCells, lanes.phiCells, lanes.thetaStepWidth, lanes.phiStepWidth, lanes.symmetryMode,
        lanes.columns, lanes.turns, lanes.normalAngle, lanes.flatFactor, lanes.tilted, lanes.flushMountFactor,
        lanes.surface};
}

template <typename B>
BandLanes<EveryLane<double>> BandOf(const B& bands, int k, double drive)
{
    BandLanes<EveryLane<double>> band;
    band.frequency = {bands.frequency[k]};
    band.responseReal = {bands.responseReal[k]};
    band.responseImag = {bands.responseImag[k]};
    band.air = {bands.air ? 1.0 : 0.0};
    band.absorption = {bands.absorption[k]};
    band.delayPhase = {bands.delayPhase[k]};
    band.phasePerMetre = {bands.phasePerMetre[k]};
    band.drive = {drive};
    return band;
}

// The coordinates of listening point i of points given as Points or as
// columns, which the vector units load as they stand.
TREVALO_VECTOR_BODY double XOf(const Point* points, int i)
{
    return points[i].x();
}
TREVALO_VECTOR_BODY double YOf(const Point* points, int i)
{
    return points[i].y();
}
TREVALO_VECTOR_BODY double ZOf(const Point* points, int i)
{
    return points[i].z();
}
TREVALO_VECTOR_BODY double XOf(const PointColumns& points, int i)
{
    return points.x[i];
}
TREVALO_VECTOR_BODY double YOf(const PointColumns& points, int i)
{
    return points.y[i];
}
TREVALO_VECTOR_BODY double ZOf(const PointColumns& points, int i)
{
    return points.z[i];
}

// The steps of the direction of lane i from frame f along (wx, wy, wz),
// the way from the source point to the listening point in world axes: the
// distance and the way in the source's axes, then the polar angle theta and
// the azimuth phi in degrees.
template <typename V, typename D>
TREVALO_VECTOR_BODY void TurnIntoSource(const FrameLanes<V>& f, int i, double wx, double wy, double wz, D& directions,
    double& dx, double& dy, double& dz, double& lateral)
{
    // The distance first: the propagation waits for it alone.
    directions.r[i] = std::sqrt(wx * wx + wy * wy + wz * wz);
    dx = f.toSource[0][i] * wx + f.toSource[1][i] * wy + f.toSource[2][i] * wz;
    dy = f.toSource[3][i] * wx + f.toSource[4][i] * wy + f.toSource[5][i] * wz;
    dz = f.toSource[6][i] * wx + f.toSource[7][i] * wy + f.toSource[8][i] * wz;
    lateral = std::sqrt(dy * dy + dz * dz);
}

// theta and phi from the arc tangents' angles in radians.
TREVALO_VECTOR_BODY double ThetaOfAngle(double angle, double lateral, double dx)
{
    const double theta = angle * DegreesPerRadian;
    return (lateral == 0.0 && dx == 0.0) ? 0.0 : theta;
}

// Mirrors false says that no lane's source is mirrored: nothing is chosen.
template <bool Mirrors = true, typename V>
TREVALO_VECTOR_BODY double PhiOfAngle(const FrameLanes<V>& f, int i, double angle)
{
    const double phi = angle * DegreesPerRadian;
    if (!Mirrors)
        return phi;
    const double mirroredPhi = phi >= 0.0 ? 180.0 - phi : -180.0 - phi;
    return f.mirrored[i] > 0.0 ? mirroredPhi : phi;
}

template <bool Fused>
TREVALO_VECTOR_BODY double ThetaOf(double lateral, double dx)
{
    return ThetaOfAngle(Trigonometry::ChainArcTangent2Lane<Fused>(lateral, dx), lateral, dx);
}

template <bool Fused, bool Mirrors = true, typename V>
TREVALO_VECTOR_BODY double PhiOf(const FrameLanes<V>& f, int i, double dy, double dz)
{
    return PhiOfAngle<Mirrors>(f, i, Trigonometry::ChainArcTangent2Lane<Fused>(dz, dy));
}

// The directions of count lanes (exactly Fixed when that is positive) from
// frame f to the points: point i * PointStride for lane i, so that stride 0
// sees one point from a source point per lane. Without Angles only the
// distances are set. P is const Point* or PointColumns, D SourcePoint's
// directions. InSteps takes the distances and the ways in the source's
// axes first, then each arc tangent in a loop of its own: short loop
// bodies let the processor run the steps of several iterations at once,
// which fills the time the arc tangents wait for their square roots and
// divisions, whether the lanes are many source points seen from one point
// or a block of points seen from one source point; the same operations in
// each lane. Mirrors false says that no lane's source is mirrored. Fused:
// the arc tangents' polynomials take fused multiply-adds
// (VectorKernelsFuse of the kernel's build); likewise below.
template <bool Fused, int Fixed, bool Angles, int PointStride, bool InSteps = false, bool Mirrors = true, typename V,
    typename P, typename D>
TREVALO_VECTOR_BODY void DirectionsOnFrame(const FrameLanes<V>& f, const P& points, int count, D& directions)
{
    constexpr int MaxLanes = BalloonDataLookup::MaxLanes;
    if (Fixed > 0)
        count = Fixed;
    double wx[MaxLanes];
    double wy[MaxLanes];
    double wz[MaxLanes];
    for (int i = 0; i < count; ++i)
    {
        wx[i] = XOf(points, i * PointStride) - f.centerX[i];
        wy[i] = YOf(points, i * PointStride) - f.centerY[i];
        wz[i] = ZOf(points, i * PointStride) - f.centerZ[i];
    }
    if (!Angles)
    {
        for (int i = 0; i < count; ++i)
            directions.r[i] = std::sqrt(wx[i] * wx[i] + wy[i] * wy[i] + wz[i] * wz[i]);
        return;
    }
    if (!InSteps)
    {
        for (int i = 0; i < count; ++i)
        {
            double dx;
            double dy;
            double dz;
            double lateral;
            TurnIntoSource(f, i, wx[i], wy[i], wz[i], directions, dx, dy, dz, lateral);
            directions.theta[i] = ThetaOf<Fused>(lateral, dx);
            directions.phi[i] = PhiOf<Fused, Mirrors>(f, i, dy, dz);
        }
        return;
    }
    double dx[MaxLanes];
    double dy[MaxLanes];
    double dz[MaxLanes];
    double lateral[MaxLanes];
    for (int i = 0; i < count; ++i)
        TurnIntoSource(f, i, wx[i], wy[i], wz[i], directions, dx[i], dy[i], dz[i], lateral[i]);
    // Each arc tangent's quotient is divided in a loop of its own, once
    // (see ChainArcTangent2Parts).
    double numerator[MaxLanes];
    double denominator[MaxLanes];
    for (int i = 0; i < count; ++i)
        Trigonometry::ChainArcTangent2Parts(lateral[i], dx[i], numerator[i], denominator[i]);
    for (int i = 0; i < count; ++i)
    {
        const double t = numerator[i] / denominator[i];
        directions.theta[i] =
            ThetaOfAngle(Trigonometry::ChainArcTangent2OfQuotient<Fused>(lateral[i], dx[i], t), lateral[i], dx[i]);
    }
    for (int i = 0; i < count; ++i)
        Trigonometry::ChainArcTangent2Parts(dz[i], dy[i], numerator[i], denominator[i]);
    for (int i = 0; i < count; ++i)
    {
        const double t = numerator[i] / denominator[i];
        directions.phi[i] = PhiOfAngle<Mirrors>(f, i, Trigonometry::ChainArcTangent2OfQuotient<Fused>(dz[i], dy[i], t));
    }
}
} // namespace

namespace
{
// What the evaluations of a call need of up to Capacity frequencies,
// resolved once: the channel's response, the air absorption, the phases of
// the delay and per metre, and the balloon's slices.
template <int Capacity>
struct BandArrays
{
    static constexpr int capacity = Capacity;
    int count = 0;
    bool air = false;
    // Read through lookup and slices; otherwise (1, 0) when omnidirectional,
    // else direction by direction from the descriptor.
    bool direct = false;
    bool omnidirectional = false;
    BalloonDataLookup lookup;
    double frequency[Capacity];
    double responseReal[Capacity];
    double responseImag[Capacity];
    double absorption[Capacity];
    double delayPhase[Capacity];
    double phasePerMetre[Capacity];
    BalloonDataSlice slices[Capacity];
    // The slices as BalloonDataLookup::InOneArray finds them: where planes
    // is set, the broadband reads take the corners straight from there.
    const double* planes = nullptr;
    int planeSize = 0;
    bool planesFinite = false;
    int planeOffsets[Capacity];
    // Every slice is finite and held node by node too: the broadband reads
    // take each corner's values in one read.
    bool nodesFinite = false;
};
} // namespace

// Frequencies resolved at once: fewer than a block has lanes, which keeps
// the per-thread memo's entries of the broadband sums small.
constexpr int BandsAtOnce = 64;
static_assert(BandsAtOnce <= Lanes, "a block of bands fits the lanes");

struct SourcePoint::Bands : BandArrays<BandsAtOnce>
{
};

// The bands of a single evaluation, in a few cache lines.
struct SourcePoint::SingleBand : BandArrays<1>
{
};

// Where up to Lanes listening points lie as seen from the source: metres
// and degrees. On whole cache lines, as the kernels' wide stores and the
// reads of the next step take them.
struct alignas(64) SourcePoint::Directions
{
    double r[Lanes];
    double theta[Lanes];
    double phi[Lanes];
};

namespace
{
// The beamcraft window is a window of directions, also for an
// omnidirectional source.
template <typename B>
bool NeedsAngles(const B& bands, bool beamcraftMode)
{
    return !bands.omnidirectional || beamcraftMode;
}
} // namespace

Q_ALWAYS_INLINE SourcePoint::DescriptorFacts SourcePoint::FactsOf(const EvaluationState& state)
{
    // The published interface pointer is valid only while the descriptor
    // object lives; the guarded pointer tells.
    if (!state.descriptor || state.descriptorObject.isNull())
        return DescriptorFacts();
    return FactsOf(state.descriptor);
}

Q_ALWAYS_INLINE SourcePoint::DescriptorFacts SourcePoint::FactsOf(const SourcePointDescriptor_Interface* descriptor)
{
    DescriptorFacts facts;
    facts.evaluable = descriptor->HasBalloonData();
    if (facts.evaluable)
    {
        facts.omnidirectional = descriptor->IsOmnidirectional();
        facts.balloon = facts.omnidirectional ? nullptr : descriptor->GetBalloonDataIdentity();
    }
    return facts;
}

class SourcePoint::DescriptorFactsMemo
{
public:
    const DescriptorFacts& Of(const EvaluationState& state) { return Of(state.descriptor, state.descriptorObject); }

    // The facts of a state's descriptor and its guarded object.
    const DescriptorFacts& Of(const SourcePointDescriptor_Interface* descriptor, const QPointer<QObject>& object)
    {
        static const DescriptorFacts Unevaluable;
        // Whether it still lives is asked every time: the memo holds the
        // descriptor's address only.
        if (!descriptor || object.isNull())
            return Unevaluable;
        for (int i = 0; i < m_count; ++i)
            if (m_descriptors[i] == descriptor)
                return m_facts[i];
        const int i = m_count < Size ? m_count++ : m_next++ % Size;
        m_descriptors[i] = descriptor;
        m_facts[i] = FactsOf(descriptor);
        return m_facts[i];
    }

    // The same by value: fresh facts are handed over as they were asked,
    // not read back from the entry just written (whose flags, stored one
    // by one, would be loaded as one word before they reach it).
    DescriptorFacts ValueOf(const SourcePointDescriptor_Interface* descriptor, const QPointer<QObject>& object)
    {
        if (!descriptor || object.isNull())
            return DescriptorFacts();
        for (int i = 0; i < m_count; ++i)
            if (m_descriptors[i] == descriptor)
                return m_facts[i];
        const DescriptorFacts facts = FactsOf(descriptor);
        const int i = m_count < Size ? m_count++ : m_next++ % Size;
        m_descriptors[i] = descriptor;
        m_facts[i] = facts;
        return facts;
    }

private:
    static constexpr int Size = 4;
    const SourcePointDescriptor_Interface* m_descriptors[Size];
    DescriptorFacts m_facts[Size];
    int m_count = 0;
    int m_next = 0;
};

Q_ALWAYS_INLINE bool SourcePoint::UsesAirAbsorption(const EvaluationState& state, int airAbsorptionMode)
{
    const ProjectSettings* settings = state.settings.data();
    return airAbsorptionMode == AirAbsorptionMode::AsProject ? (settings && settings->AirForCalculation().airAbsorption)
                                                             : airAbsorptionMode == AirAbsorptionMode::On;
}

namespace
{
// A memo entry is valid while all of this matches, and the frequencies.
struct RememberedKey
{
    quint64 generation = 0;
    const void* balloon = nullptr;
    quint64 responseGeneration = 0;
    // The project's air as the settings gave it: m/s, kelvin, percent. The
    // application takes the air absorption from the temperature and the
    // humidity alone; not a number where no settings tell.
    double speedOfSound = 0.0;
    double temperature = 0.0;
    double humidity = 0.0;
    double extraDelay = 0.0;
    // The band count and the flags, packed by Shape into one word: written
    // as one, it is read back as one (separate small stores would stall
    // the wide load of the comparison).
    quint64 shape = 0;

    static quint64 Shape(int count, bool air, bool beamcraftMode, bool reference, bool omnidirectional)
    {
        return quint64(unsigned(count)) | quint64(air) << 32 | quint64(beamcraftMode) << 33 | quint64(reference) << 34
            | quint64(omnidirectional) << 35;
    }
    bool IsOmnidirectional() const { return (shape >> 35 & 1) != 0; }

    bool operator==(const RememberedKey& other) const
    {
        return generation == other.generation && balloon == other.balloon
            && responseGeneration == other.responseGeneration && speedOfSound == other.speedOfSound
            && temperature == other.temperature && humidity == other.humidity && extraDelay == other.extraDelay
            && shape == other.shape;
    }
};
// Entries per thread, taken by the source point's memo slot: up to this
// many living source points keep all of theirs.
constexpr int RememberedLookups = 128;

// The entry of ResolveBands' memo that a state takes: its slot's where
// the entry may last, else the one past the slots.
template <typename State, typename Facts>
Q_ALWAYS_INLINE int RememberedEntryOf(const State& state, const Facts& facts)
{
    const bool lasting = facts.balloon || facts.omnidirectional;
    return lasting ? state.memoSlot % RememberedLookups : RememberedLookups;
}
} // namespace

namespace
{
// What one source point's evaluations need, as this thread resolved it
// last.
template <typename B>
struct RememberedBands
{
    RememberedKey key;
    // The count of AcousticChanges when the key was last found to hold.
    quint64 changes = AcousticChanges::Never;
    B bands;
};

// What ResolveBands' entries are made of, for a state, its descriptor's
// facts and the channel's response generation. Taken before the responses
// (and the identity before the balloon data), so that a rebuild in between
// leaves an entry that no longer matches rather than one that matches
// wrongly.
template <typename State, typename Facts>
Q_ALWAYS_INLINE RememberedKey KeyOf(const State& state, const Facts& facts, quint64 responseGeneration, int count,
    double extraDelay, bool air, bool useDspSettings, bool beamcraftMode)
{
    const ProjectSettings* settings = state.settings.data();
    constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();
    RememberedKey key;
    key.generation = state.generation;
    key.balloon = facts.balloon;
    key.responseGeneration = responseGeneration;
    if (settings)
    {
        const CalculationAir& air = settings->AirForCalculation();
        key.speedOfSound = air.speedOfSound;
        key.temperature = air.temperature;
        key.humidity = air.humidity;
    }
    else
    {
        key.speedOfSound = 343.0;
        key.temperature = Unknown;
        key.humidity = Unknown;
    }
    key.extraDelay = extraDelay;
    key.shape = RememberedKey::Shape(count, air, beamcraftMode, !useDspSettings, facts.omnidirectional);
    return key;
}
// Whether key is what KeyOf makes of these arguments, for the key of an
// entry known to be of this state and of the channel's current responses:
// the comparison of the rest without building a key. Without settings the
// key's temperature is not a number, which matches nothing.
template <typename State, typename Facts>
Q_ALWAYS_INLINE bool StillHolds(const RememberedKey& key, const State& state, const Facts& facts, int count,
    double extraDelay, bool air, bool useDspSettings, bool beamcraftMode)
{
    const ProjectSettings* settings = state.settings.data();
    if (!settings || key.balloon != facts.balloon || key.extraDelay != extraDelay
        || key.shape != RememberedKey::Shape(count, air, beamcraftMode, !useDspSettings, facts.omnidirectional))
        return false;
    const CalculationAir& now = settings->AirForCalculation();
    return key.speedOfSound == now.speedOfSound && key.temperature == now.temperature && key.humidity == now.humidity;
}
} // namespace

namespace
{
// Whether bands hold the first count of frequencies: every pair compared,
// without leaving the loop early, so that it runs in the vector units.
template <typename B>
Q_ALWAYS_INLINE bool SameFrequencies(const B& bands, const double* frequencies, int count)
{
    double differ = 0.0;
    for (int k = 0; k < count; ++k)
        differ = bands.frequency[k] == frequencies[k] ? differ : 1.0;
    return !(differ > 0.0);
}
} // namespace

quint64 SourcePoint::ResponseGeneration() const
{
    return m_dspChannel->GetResponseGeneration();
}

template <typename B>
Q_ALWAYS_INLINE const B& SourcePoint::ResolveBands(const EvaluationState& state, const DescriptorFacts& facts,
    const double* frequencies, int count, double extraDelay, bool air, bool useDspSettings, bool beamcraftMode) const
{
    // Taken before the channel's responses are looked at (see
    // AcousticChanges).
    const quint64 changes = AcousticChanges::Count();
    const bool omnidirectional = facts.omnidirectional;
    const void* balloon = facts.balloon;
    // The single and broadband evaluations of a map ask each source point
    // for the same frequencies point after point; resolving them anew would
    // cost as much as the evaluation. On the heap, so that threads that
    // never evaluate pay nothing; the entry past the slots holds what is
    // valid for one call only (a balloon without an identity).
    thread_local std::unique_ptr<RememberedBands<B>[]> remembered;
    if (!remembered)
        remembered.reset(new RememberedBands<B>[RememberedLookups + 1]);
    const bool lasting = balloon || omnidirectional;
    RememberedBands<B>& entry = remembered[RememberedEntryOf(state, facts)];
    // While nothing has been replaced since this state's entry last held,
    // the channel's responses are still the ones it names.
    const bool unchanged = lasting && entry.changes == changes && entry.key.generation == state.generation;
    if (unchanged && StillHolds(entry.key, state, facts, count, extraDelay, air, useDspSettings, beamcraftMode))
    {
        if (SameFrequencies(entry.bands, frequencies, count))
            return entry.bands;
    }
    const RememberedKey key = KeyOf(state, facts, unchanged ? entry.key.responseGeneration : ResponseGeneration(),
        count, extraDelay, air, useDspSettings, beamcraftMode);
    if (lasting && entry.key == key)
    {
        if (SameFrequencies(entry.bands, frequencies, count))
        {
            entry.changes = changes;
            return entry.bands;
        }
    }
    // A key that no state matches while the entry is refilled.
    entry.key = RememberedKey();
    entry.changes = AcousticChanges::Never;
    FillBands(state, frequencies, count, extraDelay, air, useDspSettings, beamcraftMode, omnidirectional,
        key.speedOfSound, entry.bands);
    if (lasting)
    {
        entry.key = key;
        entry.changes = changes;
    }
    return entry.bands;
}

template <typename B>
void SourcePoint::FillBands(const EvaluationState& state, const double* frequencies, int count, double extraDelay,
    bool air, bool useDspSettings, bool beamcraftMode, bool omnidirectional, double speedOfSound, B& bands) const
{
    const double delay = extraDelay == -1.0 ? 0.0 : extraDelay + state.delay;
    const bool reference = !useDspSettings;
    const bool withoutHfc = !air;
    bands.count = count;
    bands.air = air && m_application;
    bands.omnidirectional = omnidirectional;
    for (int k = 0; k < count; ++k)
    {
        const double frequency = frequencies[k];
        bands.frequency[k] = frequency;
        bands.absorption[k] = bands.air ? m_application->CalculateAirAbsorption(frequency) : 0.0;
        bands.delayPhase[k] = 2.0 * Pi * frequency * delay;
        bands.phasePerMetre[k] = 2.0 * Pi * frequency / speedOfSound;
        const Complex response = m_dspChannel->GetTransferFunction(frequency, reference, withoutHfc);
        bands.responseReal[k] = response.real();
        bands.responseImag[k] = response.imag();
    }
    bands.direct = !omnidirectional
        && state.descriptor->GetBalloonDataLookup(
            state.balloonDataKey, frequencies, count, beamcraftMode, state.mountAngle, bands.lookup, bands.slices);
    bands.planes = nullptr;
    if (bands.direct)
        BalloonDataLookup::InOneArray(
            bands.slices, count, bands.planes, bands.planeSize, bands.planeOffsets, bands.planesFinite);
    bands.nodesFinite = bands.direct && BalloonDataLookup::HaveFiniteNodes(bands.slices, count);
}

// The body of DirectionsTo for count lanes, or exactly Fixed when that is
// positive: a single lane then runs as straight code, with the very
// operations of every lane of a block. EvaluatePointsLanes likewise.
template <bool Fused, int Fixed, bool Angles, typename P>
TREVALO_VECTOR_BODY void SourcePoint::DirectionsToLanes(
    const EvaluationState& state, const P& points, int count, Directions& directions)
{
    constexpr int EachPoint = 1;
    // A block of points takes its steps loop by loop, as a lane set does;
    // a single lane stays one straight run.
    constexpr bool InSteps = Fixed == 0;
    // A source point is mirrored or not for all its lanes: chosen once.
    constexpr bool Mirrors = true;
    if (state.mirrored)
        DirectionsOnFrame<Fused, Fixed, Angles, EachPoint, InSteps, Mirrors>(FrameOf(state), points, count, directions);
    else
        DirectionsOnFrame<Fused, Fixed, Angles, EachPoint, InSteps, !Mirrors>(
            FrameOf(state), points, count, directions);
}

namespace
{
// The steps of EvaluatePointsLanes, for count lanes or exactly Fixed when
// that is positive. State, B and D are SourcePoint's evaluation state,
// bands and directions.

// The factor (fr, fi) of lane i as PropagateLanes gives it: as it stands,
// or with Respond the response turned by it.
template <bool Fused, bool Respond, typename V>
TREVALO_VECTOR_BODY void PutFactor(const BandLanes<V>& b, int i, double fr, double fi, double* er, double* ei)
{
    if (Respond)
        Turn<Fused>(b.responseReal[i], b.responseImag[i], fr, fi, er[i], ei[i]);
    else
    {
        er[i] = fr;
        ei[i] = fi;
    }
}

// er, ei: the factor of Propagate for the distances r, with the very
// operations of Propagate lane by lane, in steps: the phase's reduction,
// its sine and cosine, the air's attenuation, and the factor. Short loop
// bodies let the processor run the steps of all lanes at once, where one
// body of them all held few lanes in flight behind its divisions and
// square roots (the omnidirectional lanes of a set ran about a tenth
// faster so). Respond says that every lane's directivity is (1, 0): er
// and ei are then the response carried to the point by that factor, as
// Turn gives it.
template <bool Fused, int Fixed, bool Respond = false, typename V>
TREVALO_VECTOR_BODY void PropagateLanes(const BandLanes<V>& b, const double* r, int count, double* er, double* ei)
{
    constexpr int MaxLanes = BalloonDataLookup::MaxLanes;
    if (Fixed > 0)
        count = Fixed;
    double phase[MaxLanes];
    double reduced[MaxLanes];
    double turns[MaxLanes];
    for (int i = 0; i < count; ++i)
    {
        phase[i] = -(b.delayPhase[i] + b.phasePerMetre[i] * r[i]);
        Trigonometry::ChainSineAndCosineReduce<Fused>(phase[i], reduced[i], turns[i]);
    }
    double sine[MaxLanes];
    double cosine[MaxLanes];
    for (int i = 0; i < count; ++i)
        Trigonometry::ChainSineAndCosineOfReduced<Fused>(reduced[i], turns[i], sine[i], cosine[i]);
    double attenuated[MaxLanes];
    for (int i = 0; i < count; ++i)
        attenuated[i] = AttenuationOver<Fused>(r[i], b.absorption[i]);
    for (int i = 0; i < count; ++i)
    {
        const double magnitude = PropagatedMagnitude(r[i], b.air[i], attenuated[i], b.drive[i]);
        PutFactor<Fused, Respond>(b, i, magnitude * cosine[i], magnitude * sine[i], er, ei);
    }
    // Far phases are rare: whether there is one is asked in the vector
    // units, and only then are the lanes walked one by one.
    double far = 0.0;
    for (int i = 0; i < count; ++i)
        far = IsFarPhase(phase[i]) ? 1.0 : far;
    if (far > 0.0)
        for (int i = 0; i < count; ++i)
            if (IsFarPhase(phase[i]))
            {
                double fr;
                double fi;
                Propagate<Fused, true>(r[i], b.air[i], b.absorption[i], phase[i], b.drive[i], fr, fi);
                PutFactor<Fused, Respond>(b, i, fr, fi, er, ei);
            }
}

// br, bi: the directivity at band k in the directions.
template <int Fixed, typename State, typename B, typename D>
TREVALO_VECTOR_BODY void DirectivityLanes(const State& state, const B& bands, int k, const D& directions,
    const BalloonDataLookup::Corners& corners, int count, bool beamcraftMode, double* br, double* bi)
{
    if (Fixed > 0)
        count = Fixed;
    if (bands.direct)
    {
        BalloonDataLookupLanes::ReadLanes<Fixed>(bands.slices[k], corners, count, br, bi);
    }
    else if (bands.omnidirectional)
    {
        for (int i = 0; i < count; ++i)
        {
            br[i] = 1.0;
            bi[i] = 0.0;
        }
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            const Complex b = state.descriptor->GetBalloonData(state.balloonDataKey, bands.frequency[k],
                directions.theta[i], directions.phi[i], beamcraftMode, state.mountAngle);
            br[i] = b.real();
            bi[i] = b.imag();
        }
    }
}

// real[i], imag[i]: the directivity times the response, in the beamcraft
// window replaced, carried to the point.
template <bool Fused, int Fixed, typename V, typename D>
TREVALO_VECTOR_BODY void ArriveLanes(const BandLanes<V>& b, const D& directions, const double* br, const double* bi,
    const double* er, const double* ei, int count, bool beamcraftMode, double* real, double* imag)
{
    if (Fixed > 0)
        count = Fixed;
    double pr[BalloonDataLookup::MaxLanes];
    double pi[BalloonDataLookup::MaxLanes];
    for (int i = 0; i < count; ++i)
        Turn<Fused>(br[i], bi[i], b.responseReal[i], b.responseImag[i], pr[i], pi[i]);
    if (beamcraftMode)
        for (int i = 0; i < count; ++i)
            if (BeamcraftBand(beamcraftMode, b.frequency[i])
                && BeamcraftDirection(directions.theta[i], directions.phi[i]))
                ReplaceForBeamcraft(directions.theta[i], directions.phi[i], directions.r[i], pr[i], pi[i]);
    for (int i = 0; i < count; ++i)
        Turn<Fused>(pr[i], pi[i], er[i], ei[i], real[i], imag[i]);
}
} // namespace

template <bool Fused, int Fixed>
TREVALO_VECTOR_BODY void SourcePoint::EvaluatePointsLanes(const EvaluationState& state, const Bands& bands, int k,
    const Directions& directions, const BalloonDataLookup::Corners& corners, int count, double drive,
    bool beamcraftMode, double* real, double* imag)
{
    if (Fixed > 0)
        count = Fixed;
    double er[Lanes];
    double ei[Lanes];
    const BandLanes<EveryLane<double>> band = BandOf(bands, k, drive);
    PropagateLanes<Fused, Fixed>(band, directions.r, count, er, ei);
    double br[Lanes];
    double bi[Lanes];
    DirectivityLanes<Fixed>(state, bands, k, directions, corners, count, beamcraftMode, br, bi);
    ArriveLanes<Fused, Fixed>(band, directions, br, bi, er, ei, count, beamcraftMode, real, imag);
}

// DirectionsTo's body for one choice of the fused steps.
template <bool Fused>
TREVALO_VECTOR_BODY void SourcePoint::DirectionsToLanesOf(
    const EvaluationState& state, const Point* points, int count, bool angles, Directions& directions)
{
    if (angles)
    {
        if (count == 1)
            DirectionsToLanes<Fused, 1, true>(state, points, 1, directions);
        else
            DirectionsToLanes<Fused, 0, true>(state, points, count, directions);
    }
    else
    {
        if (count == 1)
            DirectionsToLanes<Fused, 1, false>(state, points, 1, directions);
        else
            DirectionsToLanes<Fused, 0, false>(state, points, count, directions);
    }
}

TREVALO_VECTOR_KERNEL
void SourcePoint::DirectionsTo(
    const EvaluationState& state, const Point* points, int count, bool angles, Directions& directions)
{
    if (VectorKernelsFuse())
        DirectionsToLanesOf<true>(state, points, count, angles, directions);
    else
        DirectionsToLanesOf<false>(state, points, count, angles, directions);
}

TREVALO_VECTOR_KERNEL
void SourcePoint::DirectionsTo(
    const EvaluationState& state, const PointColumns& points, int count, bool angles, Directions& directions)
{
    const bool fused = VectorKernelsFuse();
    if (angles && fused)
        DirectionsToLanes<true, 0, true>(state, points, count, directions);
    else if (angles)
        DirectionsToLanes<false, 0, true>(state, points, count, directions);
    else if (fused)
        DirectionsToLanes<true, 0, false>(state, points, count, directions);
    else
        DirectionsToLanes<false, 0, false>(state, points, count, directions);
}

TREVALO_VECTOR_KERNEL
void SourcePoint::EvaluatePoints(const EvaluationState& state, const Bands& bands, int k, const Directions& directions,
    const BalloonDataLookup::Corners& corners, int count, double drive, bool beamcraftMode, double* real, double* imag)
{
    const bool fused = VectorKernelsFuse();
    if (count == 1 && fused)
        EvaluatePointsLanes<true, 1>(state, bands, k, directions, corners, 1, drive, beamcraftMode, real, imag);
    else if (count == 1)
        EvaluatePointsLanes<false, 1>(state, bands, k, directions, corners, 1, drive, beamcraftMode, real, imag);
    else if (fused)
        EvaluatePointsLanes<true, 0>(state, bands, k, directions, corners, count, drive, beamcraftMode, real, imag);
    else
        EvaluatePointsLanes<false, 0>(state, bands, k, directions, corners, count, drive, beamcraftMode, real, imag);
}

// Angles tells whether the balloon's steps are taken: without them (an
// omnidirectional source outside the beamcraft window) only the distance
// is, and the directivity is (1, 0) as DirectivityLanes gives it.
template <bool Fused, bool Angles>
TREVALO_VECTOR_BODY void SourcePoint::EvaluateSingle(const EvaluationState& state, const SingleBand& bands,
    const Point& point, double drive, bool beamcraftMode, double& real, double& imag)
{
    constexpr int One = 1;
    Directions directions;
    if (!Angles)
    {
        // Read by no step then; set for the compiler's sake.
        directions.theta[0] = 0.0;
        directions.phi[0] = 0.0;
    }
    DirectionsToLanes<Fused, One, Angles>(state, &point, One, directions);
    // The propagation needs the distance alone: issued first, it runs while
    // the angles are located on the grid.
    const BandLanes<EveryLane<double>> band = BandOf(bands, 0, drive);
    double er[One];
    double ei[One];
    PropagateLanes<Fused, One>(band, directions.r, One, er, ei);
    double br[One] = {1.0};
    double bi[One] = {0.0};
    if (Angles)
    {
        BalloonDataLookup::Corners corners;
        if (bands.direct)
            BalloonDataLookupLanes::LocateLanes<One>(bands.lookup, One, directions.theta, directions.phi, corners);
        DirectivityLanes<One>(state, bands, 0, directions, corners, One, beamcraftMode, br, bi);
    }
    ArriveLanes<Fused, One>(band, directions, br, bi, er, ei, One, Angles && beamcraftMode, &real, &imag);
}

namespace
{
// The pressures of EvaluateBands' bands, directivity (br, bi) times
// response, in the beamcraft window replaced, carried to the point at the
// distance r.
template <bool Fused, typename B>
TREVALO_VECTOR_BODY void PropagateBands(const B& bands, double r, double theta, double phi, const double* br,
    const double* bi, double drive, bool beamcraftMode, double* __restrict real, double* __restrict imag)
{
    const int count = bands.count;
    double pr[Lanes];
    double pi[Lanes];
    for (int k = 0; k < count; ++k)
        Turn<Fused>(br[k], bi[k], bands.responseReal[k], bands.responseImag[k], pr[k], pi[k]);
    if (beamcraftMode && BeamcraftDirection(theta, phi))
        for (int k = 0; k < count; ++k)
            if (BeamcraftBand(beamcraftMode, bands.frequency[k]))
                ReplaceForBeamcraft(theta, phi, r, pr[k], pi[k]);

    const double air = bands.air ? 1.0 : 0.0;
    const double* absorption = bands.absorption;
    // Each band carried to the point as it is propagated; a far phase's
    // band is redone after.
    double phase[Lanes];
    for (int k = 0; k < count; ++k)
    {
        phase[k] = -(bands.delayPhase[k] + bands.phasePerMetre[k] * r);
        double er;
        double ei;
        Propagate<Fused>(r, air, absorption[k], phase[k], drive, er, ei);
        Turn<Fused>(pr[k], pi[k], er, ei, real[k], imag[k]);
    }
    double far = 0.0;
    for (int k = 0; k < count; ++k)
        far = IsFarPhase(phase[k]) ? 1.0 : far;
    if (far > 0.0)
        for (int k = 0; k < count; ++k)
            if (IsFarPhase(phase[k]))
            {
                double er;
                double ei;
                Propagate<Fused, true>(r, air, absorption[k], phase[k], drive, er, ei);
                Turn<Fused>(pr[k], pi[k], er, ei, real[k], imag[k]);
            }
}
} // namespace

TREVALO_VECTOR_KERNEL
void SourcePoint::EvaluateBands(const EvaluationState& state, const Bands& bands, double r, double theta, double phi,
    const BalloonDataLookup::Corners& corners, int lane, double drive, bool beamcraftMode, double* __restrict real,
    double* __restrict imag)
{
    const int count = bands.count;
    double br[Lanes];
    double bi[Lanes];
    if (bands.nodesFinite)
    {
        BalloonDataLookup::ReadBandNodes(bands.slices, corners, lane, count, br, bi);
    }
    else if (bands.direct && bands.planes)
    {
        BalloonDataLookup::ReadBands(
            bands.planes, bands.planeSize, bands.planeOffsets, bands.planesFinite, corners, lane, count, br, bi);
    }
    else if (bands.direct)
    {
        BalloonDataLookup::ReadSlices(bands.slices, corners, lane, count, br, bi);
    }
    else if (bands.omnidirectional)
    {
        for (int k = 0; k < count; ++k)
        {
            br[k] = 1.0;
            bi[k] = 0.0;
        }
    }
    else
    {
        for (int k = 0; k < count; ++k)
        {
            const Complex b = state.descriptor->GetBalloonData(
                state.balloonDataKey, bands.frequency[k], theta, phi, beamcraftMode, state.mountAngle);
            br[k] = b.real();
            bi[k] = b.imag();
        }
    }
    if (VectorKernelsFuse())
        PropagateBands<true>(bands, r, theta, phi, br, bi, drive, beamcraftMode, real, imag);
    else
        PropagateBands<false>(bands, r, theta, phi, br, bi, drive, beamcraftMode, real, imag);
}

// Source points of one listening point side by side, one per lane: each
// lane's frame, band, balloon grid and planes, copied out of its resolved
// bands so that the lanes run the kernels of a block.
struct SourcePoint::SourceLaneSet
{
    static constexpr int Width = SourceLanes;
    // How a lane's directivity is had.
    enum Directivity
    {
        ReadBalloon,
        Omnidirectional,
        // A balloon lookup without data at the frequency.
        NoData,
        AskDescriptor,
        // Not evaluable or hidden: the lane gives 0.
        Silent
    };
    double centerX[Width];
    double centerY[Width];
    double centerZ[Width];
    double toSource[9][Width];
    double mirrored[Width];
    double frequency[Width];
    double responseReal[Width];
    double responseImag[Width];
    double air[Width];
    double absorption[Width];
    double delayPhase[Width];
    double phasePerMetre[Width];
    double drive[Width];
    double thetaCells[Width];
    double phiCells[Width];
    double thetaStepWidth[Width];
    double phiStepWidth[Width];
    double symmetryMode[Width];
    double columns[Width];
    double turns[Width];
    double normalAngle[Width];
    double flatFactor[Width];
    double tilted[Width];
    double flushMountFactor[Width];
    double surface[Width];
    const double* real[Width];
    const double* imag[Width];
    const double* magnitude[Width];
    // The lane's values node by node (see BalloonDataSlice).
    const double* nodes[Width];
    // Positive where every value of the lane's planes is finite and the
    // values are held node by node as well.
    double finite[Width];
    Directivity directivity[Width];
    const EvaluationState* state[Width];

    // Lane i's frame: the place and axes of state's source point.
    void SetFrame(int i, const EvaluationState& state)
    {
        centerX[i] = state.centerX;
        centerY[i] = state.centerY;
        centerZ[i] = state.centerZ;
        for (int j = 0; j < 9; ++j)
            toSource[j][i] = state.toSource[j];
        mirrored[i] = state.mirrored ? 1.0 : 0.0;
    }

    void SetGrid(int i, const BalloonDataLookupLanes::GridLanes<EveryLane<double>>& grid)
    {
        thetaCells[i] = grid.thetaCells.value;
        phiCells[i] = grid.phiCells.value;
        thetaStepWidth[i] = grid.thetaStepWidth.value;
        phiStepWidth[i] = grid.phiStepWidth.value;
        symmetryMode[i] = grid.symmetryMode.value;
        columns[i] = grid.columns.value;
        turns[i] = grid.turns.value;
        normalAngle[i] = grid.normalAngle.value;
        flatFactor[i] = grid.flatFactor.value;
        tilted[i] = grid.tilted.value;
        flushMountFactor[i] = grid.flushMountFactor.value;
        surface[i] = grid.surface.value;
    }

    // Lane i's grid, for every lane.
    BalloonDataLookupLanes::GridLanes<EveryLane<double>> GridOf(int i) const
    {
        return {{thetaCells[i]}, {phiCells[i]}, {thetaStepWidth[i]}, {phiStepWidth[i]}, {symmetryMode[i]}, {columns[i]},
            {turns[i]}, {normalAngle[i]}, {flatFactor[i]}, {tilted[i]}, {flushMountFactor[i]}, {surface[i]}};
    }

    // Whether lane i has the grid of lane j, value for value.
    bool HasGridOf(int i, int j) const
    {
        return thetaCells[i] == thetaCells[j] && phiCells[i] == phiCells[j] && thetaStepWidth[i] == thetaStepWidth[j]
            && phiStepWidth[i] == phiStepWidth[j] && symmetryMode[i] == symmetryMode[j] && columns[i] == columns[j]
            && turns[i] == turns[j] && normalAngle[i] == normalAngle[j] && flatFactor[i] == flatFactor[j]
            && tilted[i] == tilted[j] && flushMountFactor[i] == flushMountFactor[j] && surface[i] == surface[j];
    }

    // A lane that reads no balloon: a grid of one node and a plane of one
    // zero, so that its reads stay in place.
    void SetNoGrid(int i)
    {
        static const double Zero[4] = {0.0, 0.0, 0.0, 0.0};
        BalloonDataLookup single;
        single.thetaCount = 1;
        single.phiCount = 1;
        single.thetaStepWidth = 1.0;
        single.phiStepWidth = 1.0;
        SetGrid(i, BalloonDataLookupLanes::GridOf(single));
        real[i] = Zero;
        imag[i] = Zero;
        magnitude[i] = Zero;
        nodes[i] = Zero;
        finite[i] = 1.0;
    }

    void SetSilent(int i, const EvaluationState* of)
    {
        centerX[i] = centerY[i] = centerZ[i] = 0.0;
        for (int j = 0; j < 9; ++j)
            toSource[j][i] = j % 4 == 0 ? 1.0 : 0.0;
        mirrored[i] = 0.0;
        frequency[i] = responseReal[i] = responseImag[i] = 0.0;
        air[i] = absorption[i] = delayPhase[i] = phasePerMetre[i] = drive[i] = 0.0;
        SetNoGrid(i);
        directivity[i] = Silent;
        state[i] = of;
    }

    void CopyLane(int to, int from)
    {
        centerX[to] = centerX[from];
        centerY[to] = centerY[from];
        centerZ[to] = centerZ[from];
        for (int j = 0; j < 9; ++j)
            toSource[j][to] = toSource[j][from];
        mirrored[to] = mirrored[from];
        frequency[to] = frequency[from];
        responseReal[to] = responseReal[from];
        responseImag[to] = responseImag[from];
        air[to] = air[from];
        absorption[to] = absorption[from];
        delayPhase[to] = delayPhase[from];
        phasePerMetre[to] = phasePerMetre[from];
        drive[to] = drive[from];
        thetaCells[to] = thetaCells[from];
        phiCells[to] = phiCells[from];
        thetaStepWidth[to] = thetaStepWidth[from];
        phiStepWidth[to] = phiStepWidth[from];
        symmetryMode[to] = symmetryMode[from];
        columns[to] = columns[from];
        turns[to] = turns[from];
        normalAngle[to] = normalAngle[from];
        flatFactor[to] = flatFactor[from];
        tilted[to] = tilted[from];
        flushMountFactor[to] = flushMountFactor[from];
        surface[to] = surface[from];
        real[to] = real[from];
        imag[to] = imag[from];
        magnitude[to] = magnitude[from];
        nodes[to] = nodes[from];
        finite[to] = finite[from];
        directivity[to] = directivity[from];
        state[to] = state[from];
    }
};

// What EvaluateSourceLanes chooses by over the lanes of a width: found once
// after the lanes were filled, not at every point.
struct SourcePoint::LaneSurvey
{
    int width = 0;
    // Some lane reads its balloon or asks its descriptor.
    bool directed = false;
    bool allRead = false;
    bool allOmnidirectional = false;
    // Every lane reads the planes of lane 0.
    bool sharedPlanes = false;
    // Every lane's planes are finite and held node by node.
    bool allFinite = false;
    // Every lane has lane 0's grid, and that is plain (see
    // BalloonDataLookupLanes::IsPlainGrid).
    bool plainGrid = false;
    // No lane's source point is mirrored.
    bool noneMirrored = false;

    static LaneSurvey Of(const SourceLaneSet& s, int width)
    {
        LaneSurvey survey;
        survey.width = width;
        survey.allRead = true;
        survey.allOmnidirectional = true;
        survey.sharedPlanes = true;
        survey.allFinite = true;
        survey.plainGrid = BalloonDataLookupLanes::IsPlainGrid(s.GridOf(0));
        survey.noneMirrored = true;
        for (int i = 0; i < width; ++i)
        {
            const SourceLaneSet::Directivity directivity = s.directivity[i];
            survey.directed = survey.directed || directivity == SourceLaneSet::ReadBalloon
                || directivity == SourceLaneSet::AskDescriptor;
            survey.allRead = survey.allRead && directivity == SourceLaneSet::ReadBalloon;
            survey.allOmnidirectional = survey.allOmnidirectional && directivity == SourceLaneSet::Omnidirectional;
            survey.sharedPlanes = survey.sharedPlanes && s.real[i] == s.real[0] && s.imag[i] == s.imag[0]
                && s.magnitude[i] == s.magnitude[0] && s.nodes[i] == s.nodes[0];
            survey.allFinite = survey.allFinite && s.finite[i] > 0.0;
            survey.plainGrid = survey.plainGrid && s.HasGridOf(i, 0);
            survey.noneMirrored = survey.noneMirrored && !(s.mirrored[i] > 0.0);
        }
        return survey;
    }
};

void SourcePoint::Prefetch() const
{
#if defined(__GNUC__)
    const EvaluationState* state = m_evaluationState.Load();
    __builtin_prefetch(state);
    __builtin_prefetch(reinterpret_cast<const char*>(state) + 64);
    __builtin_prefetch(m_dspChannel);
#endif
}

void SourcePoint::FillLane(SourceLaneSet& lanes, int i, DescriptorFactsMemo& descriptors, double frequency,
    double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings) const
{
    const EvaluationState& state = *m_evaluationState.Load();
    const DescriptorFacts& facts = descriptors.Of(state);
    if (!facts.evaluable)
    {
        lanes.SetSilent(i, &state);
        return;
    }
    const bool air = UsesAirAbsorption(state, airAbsorptionMode);
    const double drive = amplitude < 0.0 ? 1.0 : amplitude * state.amplitude;
    // Copied out at once: the next lane may reuse the memo entry.
    const SingleBand& bands =
        ResolveBands<SingleBand>(state, facts, &frequency, 1, extraDelay, air, useDspSettings, beamcraftMode);
    lanes.state[i] = &state;
    lanes.SetFrame(i, state);
    lanes.frequency[i] = bands.frequency[0];
    lanes.responseReal[i] = bands.responseReal[0];
    lanes.responseImag[i] = bands.responseImag[0];
    lanes.air[i] = bands.air ? 1.0 : 0.0;
    lanes.absorption[i] = bands.absorption[0];
    lanes.delayPhase[i] = bands.delayPhase[0];
    lanes.phasePerMetre[i] = bands.phasePerMetre[0];
    lanes.drive[i] = drive;
    if (bands.direct && bands.slices[0].real)
    {
        lanes.SetGrid(i, BalloonDataLookupLanes::GridOf(bands.lookup));
        lanes.real[i] = bands.slices[0].real;
        lanes.imag[i] = bands.slices[0].imag;
        lanes.magnitude[i] = bands.slices[0].magnitude;
        lanes.nodes[i] = bands.slices[0].nodes;
        lanes.finite[i] = bands.slices[0].finite && bands.slices[0].nodes ? 1.0 : 0.0;
        lanes.directivity[i] = SourceLaneSet::ReadBalloon;
        return;
    }
    lanes.SetNoGrid(i);
    lanes.directivity[i] = bands.direct ? SourceLaneSet::NoData
        : bands.omnidirectional         ? SourceLaneSet::Omnidirectional
                                        : SourceLaneSet::AskDescriptor;
}

namespace
{
// br, bi: the balloon values of the lanes of a set at its corners, read
// through lane 0's planes where every lane's are the same (shared), and
// each corner added without a choice where every value is Finite.
template <int Fixed, bool Finite>
TREVALO_VECTOR_BODY void ReadLanePlanes(const double* const* re, const double* const* im, const double* const* mag,
    bool shared, const BalloonDataLookup::Corners& corners, int width, double* br, double* bi)
{
    if (shared)
    {
        using Plane = EveryLane<const double*>;
        BalloonDataLookupLanes::ReadPlanes<Fixed, Plane, Finite>(
            Plane{re[0]}, Plane{im[0]}, Plane{mag[0]}, corners, width, br, bi);
    }
    else
    {
        BalloonDataLookupLanes::ReadPlanes<Fixed, const double* const*, Finite>(re, im, mag, corners, width, br, bi);
    }
}

// The lanes of a set whose every lane is omnidirectional: the distances
// straight from the ways, then the propagation and the response carried to
// the point, lane by lane the operations of DirectionsOnFrame without
// angles, PropagateLanes and ArriveLanes with a unit directivity (so the
// very bits), without the ways kept in stack slots and the response copied
// between.
template <bool Fused, int Fixed, typename V, typename B>
TREVALO_VECTOR_BODY void ArriveOmnidirectionalLanes(
    const FrameLanes<V>& f, const Point& point, const B& b, int count, double* r, double* real, double* imag)
{
    if (Fixed > 0)
        count = Fixed;
    const double px = point.x();
    const double py = point.y();
    const double pz = point.z();
    for (int i = 0; i < count; ++i)
    {
        const double wx = px - f.centerX[i];
        const double wy = py - f.centerY[i];
        const double wz = pz - f.centerZ[i];
        r[i] = std::sqrt(wx * wx + wy * wy + wz * wz);
    }
    constexpr bool Respond = true;
    PropagateLanes<Fused, Fixed, Respond>(b, r, count, real, imag);
}

// The body of EvaluateSourceLanes for count lanes, or exactly Fixed when
// that is positive. S and D are SourcePoint's
// lane set and directions. Without Angles no lane reads a balloon or asks
// its descriptor, and the beamcraft window is off: the directions are
// distances alone, as a single omnidirectional evaluation takes them.
// AllOmnidirectional (without Angles only) says that every lane is
// omnidirectional: nothing is chosen lane by lane then. L is SourcePoint's
// survey of the lanes at the width.
template <bool Fused, int Fixed, bool Angles, bool AllOmnidirectional = false, typename S, typename L, typename D>
TREVALO_VECTOR_BODY void EvaluateSourceLanesOf(const S& s, int count, const Point& point, bool beamcraftMode,
    const L& survey, D& directions, double* real, double* imag)
{
    const bool allRead = survey.allRead;
    static_assert(!(Angles && AllOmnidirectional), "an omnidirectional set without angles");
    constexpr int MaxLanes = BalloonDataLookup::MaxLanes;
    // Beyond the fixed widths the lanes come padded to a multiple of 8 (see
    // EvaluateRemembered): said so, the vector loops need no remainder.
    const int width = Fixed > 0 ? Fixed : (count + 7) / 8 * 8;
    const FrameLanes<const double*> frame = FrameOfLanes(s);
    const BandLanes<const double*> band{
        s.frequency, s.responseReal, s.responseImag, s.air, s.absorption, s.delayPhase, s.phasePerMetre, s.drive};
    if (AllOmnidirectional)
    {
        ArriveOmnidirectionalLanes<Fused, Fixed>(frame, point, band, width, directions.r, real, imag);
        return;
    }
    constexpr int SamePoint = 0;
    constexpr bool InSteps = true;
    constexpr bool Mirrors = true;
    if (survey.noneMirrored)
        DirectionsOnFrame<Fused, Fixed, Angles, SamePoint, InSteps, !Mirrors>(frame, &point, width, directions);
    else
        DirectionsOnFrame<Fused, Fixed, Angles, SamePoint, InSteps, Mirrors>(frame, &point, width, directions);
    double er[MaxLanes];
    double ei[MaxLanes];
    PropagateLanes<Fused, Fixed>(band, directions.r, width, er, ei);
    double br[MaxLanes];
    double bi[MaxLanes];
    if (!Angles)
    {
        // Not read: set for the compiler's sake.
        std::fill(br, br + width, 0.0);
        std::fill(bi, bi + width, 0.0);
    }
    else
    {
        BalloonDataLookup::Corners corners;
        // The cabinets of one model mostly share one plain grid: its values
        // are then the same in every lane, and what a plain grid lacks is
        // not asked.
        if (survey.plainGrid)
            BalloonDataLookupLanes::LocateOnPlainGrid<Fixed>(
                s.GridOf(0), width, directions.theta, directions.phi, corners);
        else
        {
            BalloonDataLookupLanes::LocateOnGrid<Fixed>(
                GridOfLanes(s), width, directions.theta, directions.phi, corners);
        }
        const double* const* re = s.real;
        const double* const* im = s.imag;
        const double* const* mag = s.magnitude;
        // The cabinets of one model read the same planes at a frequency:
        // read through one set of planes, each corner's offset serves all
        // three, where a plane per lane would need an address per value.
        // Where every lane's planes are finite, the reads add each corner
        // without leaving one of weight 0 out (the very sums); finite lanes
        // have their values node by node as well.
        if (!survey.allFinite)
            ReadLanePlanes<Fixed, false>(re, im, mag, survey.sharedPlanes, corners, width, br, bi);
        else if (survey.sharedPlanes)
            BalloonDataLookupLanes::ReadNodes<Fixed>(EveryLane<const double*>{s.nodes[0]}, corners, width, br, bi);
        else
            BalloonDataLookupLanes::ReadNodes<Fixed>(s.nodes, corners, width, br, bi);
    }
    // Lanes that read their balloon keep what ReadPlanes gave, an
    // omnidirectional lane takes (1, 0) and a lane without data or silent
    // (0, 0), by selects; only lanes that ask their descriptor are walked
    // one by one, where there is one. Where every lane reads its balloon
    // (allRead), nothing is chosen.
    int asking = 0;
    if (!allRead)
        for (int i = 0; i < width; ++i)
        {
            const auto directivity = s.directivity[i];
            const bool read = directivity == S::ReadBalloon;
            br[i] = read ? br[i] : (directivity == S::Omnidirectional ? 1.0 : 0.0);
            bi[i] = read ? bi[i] : 0.0;
            asking |= directivity == S::AskDescriptor ? 1 : 0;
        }
    for (int i = 0; i < width && asking; ++i)
    {
        if (s.directivity[i] != S::AskDescriptor)
            continue;
        const auto& state = *s.state[i];
        const Complex b = state.descriptor->GetBalloonData(state.balloonDataKey, s.frequency[i], directions.theta[i],
            directions.phi[i], beamcraftMode, state.mountAngle);
        br[i] = b.real();
        bi[i] = b.imag();
    }
    // Without Angles the beamcraft window is off (see EvaluateSourceLanes).
    ArriveLanes<Fused, Fixed>(band, directions, br, bi, er, ei, width, Angles && beamcraftMode, real, imag);
    if (!allRead)
        for (int i = 0; i < width; ++i)
        {
            const bool silent = s.directivity[i] == S::Silent;
            real[i] = silent ? 0.0 : real[i];
            imag[i] = silent ? 0.0 : imag[i];
        }
}
} // namespace

namespace
{
// EvaluateSourceLanesOf as a function of its own for each width and form,
// built for the kernels' instruction set. Inlined into one function, the
// twelve bodies shared one register allocation, which kept the values of
// the hot loops in stack slots; each body on its own keeps them in
// registers (the same operations, so the same values).
template <int Fixed, bool Angles, bool AllOmnidirectional, typename S, typename L, typename D>
TREVALO_VECTOR_KERNEL void EvaluateSourceLanesKernel(const S& s, int count, const Point& point, bool beamcraftMode,
    const L& survey, D& directions, double* real, double* imag)
{
    if (VectorKernelsFuse())
        EvaluateSourceLanesOf<true, Fixed, Angles, AllOmnidirectional>(
            s, count, point, beamcraftMode, survey, directions, real, imag);
    else
        EvaluateSourceLanesOf<false, Fixed, Angles, AllOmnidirectional>(
            s, count, point, beamcraftMode, survey, directions, real, imag);
}

// The kernel of the smallest width of 4, 8 and 16 that holds width lanes,
// or of any count beyond.
template <bool Angles, bool AllOmnidirectional, typename S, typename L, typename D>
void EvaluateSourceLanesOfWidth(const S& s, int width, const Point& point, bool beamcraftMode, const L& survey,
    D& directions, double* real, double* imag)
{
    if (width <= 4)
        EvaluateSourceLanesKernel<4, Angles, AllOmnidirectional>(
            s, 4, point, beamcraftMode, survey, directions, real, imag);
    else if (width <= 8)
        EvaluateSourceLanesKernel<8, Angles, AllOmnidirectional>(
            s, 8, point, beamcraftMode, survey, directions, real, imag);
    else if (width <= 16)
        EvaluateSourceLanesKernel<16, Angles, AllOmnidirectional>(
            s, 16, point, beamcraftMode, survey, directions, real, imag);
    else
        EvaluateSourceLanesKernel<0, Angles, AllOmnidirectional>(
            s, width, point, beamcraftMode, survey, directions, real, imag);
}
} // namespace

void SourcePoint::EvaluateSourceLanes(const SourceLaneSet& lanes, const LaneSurvey& survey, const Point& point,
    bool beamcraftMode, double* real, double* imag)
{
    Directions directions;
    const int width = survey.width;
    const bool angles = beamcraftMode || survey.directed;
    constexpr bool Angles = true;
    constexpr bool AllOmnidirectional = true;
    if (!angles && survey.allOmnidirectional)
        EvaluateSourceLanesOfWidth<!Angles, AllOmnidirectional>(
            lanes, width, point, beamcraftMode, survey, directions, real, imag);
    else if (!angles)
        EvaluateSourceLanesOfWidth<!Angles, !AllOmnidirectional>(
            lanes, width, point, beamcraftMode, survey, directions, real, imag);
    else
        EvaluateSourceLanesOfWidth<Angles, !AllOmnidirectional>(
            lanes, width, point, beamcraftMode, survey, directions, real, imag);
}

namespace
{
// Whether a[i] == b[i] for i < n: the addresses' bits that differ, gathered
// without an early exit and without a compare, so that the loop is
// vectorised even on the baseline instruction set (which compares no 64-bit
// lanes), and built for the kernels' instruction set, whose wide loads
// take a block's list in a few steps: a map compares it at every point.
TREVALO_VECTOR_KERNEL
bool SameAddresses(const SourcePoint* const* a, const SourcePoint* const* b, int n)
{
    quintptr differing = 0;
    for (int i = 0; i < n; ++i)
        differing |= reinterpret_cast<quintptr>(a[i]) ^ reinterpret_cast<quintptr>(b[i]);
    return differing == 0;
}
} // namespace

// A lane set of a block of source points as one thread filled it last:
// for which source points and arguments, and per lane the key of what the
// lane was filled from (a key that no lane matches while it is refilled).
// The lanes depend on nothing else: the state (by its generation, unique
// to it) holds the place, the amplitude, the delay and the descriptor, the
// key the descriptor's balloon, the channel's responses and the air.
//
// Where no state or response has been replaced since the set was checked
// last (AcousticChanges) and the project's air is what it was, only the
// descriptors' facts can have changed: the lanes are then checked by those
// alone, without the keys' walk through every channel.
struct SourcePoint::RememberedLaneSet
{
    static constexpr int Entries = 16;
    static constexpr quint64 Unsettled = AcousticChanges::Never;

    const SourcePoint* sources[SourceLanes];
    int count = 0;
    double frequency = 0.0;
    double amplitude = 0.0;
    double extraDelay = 0.0;
    int airAbsorptionMode = AirAbsorptionMode::Off;
    bool beamcraftMode = false;
    bool useDspSettings = false;
    RememberedKey keys[SourceLanes];
    // The lanes surveyed as they were last padded, of width 0 while a lane
    // was refilled since.
    LaneSurvey survey;
    // Whether a lane may be kept while its key matches (see the loop).
    bool lasting[SourceLanes];
    // The descriptor of the state each lane was filled from, so that the
    // facts are had without the state.
    const SourcePointDescriptor_Interface* descriptors[SourceLanes];
    QPointer<QObject> descriptorObjects[SourceLanes];
    SourceLaneSet lanes;
    // The count of AcousticChanges when every lane was last checked by its
    // key, Unsettled if never or if the lanes' states name more than one
    // set of project settings; those settings (null for none) and their air
    // then.
    quint64 changes = Unsettled;
    const ProjectSettings* settings = nullptr;
    double speedOfSound = 0.0;
    double temperature = 0.0;
    double humidity = 0.0;
    bool airAbsorption = false;

    // The entry of this thread for the block and the arguments; a new one
    // (every key cleared) where the thread has none.
    static RememberedLaneSet& For(const SourcePoint* const* sources, int count, double frequency, double amplitude,
        double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings)
    {
        // Found by the block's first source point among all entries, so
        // that the blocks of one list never take each other's entry (as
        // they did when an entry was picked by a hash of the address); a
        // new block takes the entry used least recently, never one that
        // another block of the same list has just been given (as taking
        // the entries in turn did, where the turn came to the entry that
        // the list's first block had found). No two entries have one
        // first source point; the entry found last is asked first.
        struct Table
        {
            const SourcePoint* firsts[Entries] = {};
            // When each entry was found or taken last, by the count of
            // lookups.
            quint64 used[Entries] = {};
            quint64 lookups = 0;
            int last = 0;
            RememberedLaneSet sets[Entries];
        };
        thread_local std::unique_ptr<Table> table;
        if (!table)
            table.reset(new Table);
        int slot = table->firsts[table->last] == sources[0] ? table->last : -1;
        for (int i = 0; i < Entries && slot < 0; ++i)
            if (table->firsts[i] == sources[0])
                slot = i;
        if (slot < 0)
        {
            slot = 0;
            for (int i = 1; i < Entries; ++i)
                slot = table->used[i] < table->used[slot] ? i : slot;
            table->firsts[slot] = sources[0];
        }
        table->used[slot] = ++table->lookups;
        table->last = slot;
        RememberedLaneSet& entry = table->sets[slot];
        if (!entry.Holds(sources, count))
            entry.Take(sources, count);
        if (!entry.HasArguments(frequency, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, useDspSettings))
            entry.TakeArguments(frequency, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, useDspSettings);
        return entry;
    }

    // Whether the set is that of sources[0 ... count - 1].
    bool Holds(const SourcePoint* const* of, int n) const { return count == n && SameAddresses(sources, of, n); }

    // Makes the set that of sources[0 ... count - 1], every key cleared.
    void Take(const SourcePoint* const* of, int n)
    {
        std::copy(of, of + n, sources);
        count = n;
        Forget();
    }

    bool HasArguments(double f, double a, double delay, int airMode, bool beamcraft, bool dsp) const
    {
        return frequency == f && amplitude == a && extraDelay == delay && airAbsorptionMode == airMode
            && beamcraftMode == beamcraft && useDspSettings == dsp;
    }

    // Makes the set that of the arguments, every key cleared.
    void TakeArguments(double f, double a, double delay, int airMode, bool beamcraft, bool dsp)
    {
        frequency = f;
        amplitude = a;
        extraDelay = delay;
        airAbsorptionMode = airMode;
        beamcraftMode = beamcraft;
        useDspSettings = dsp;
        Forget();
    }

    void Forget()
    {
        std::fill(keys, keys + SourceLanes, RememberedKey());
        changes = Unsettled;
        summarised = false;
    }

    // Whether the lanes were checked by their keys at the count changes
    // and the project's air is still the same.
    bool Settled(quint64 changesNow) const
    {
        if (changes != changesNow)
            return false;
        if (!settings)
            return true;
        const CalculationAir& air = settings->AirForCalculation();
        return air.speedOfSound == speedOfSound && air.temperature == temperature && air.humidity == humidity
            && air.airAbsorption == airAbsorption;
    }

    // After every lane was checked by its key, with changesThen taken
    // before any state was loaded.
    void Settle(quint64 changesThen)
    {
        changes = changesThen;
        settings = nullptr;
        for (int i = 0; i < count; ++i)
        {
            const ProjectSettings* of = lanes.state[i]->settings.data();
            if (i > 0 && of != settings)
            {
                changes = Unsettled;
                return;
            }
            settings = of;
        }
        if (settings)
        {
            const CalculationAir& air = settings->AirForCalculation();
            speedOfSound = air.speedOfSound;
            temperature = air.temperature;
            humidity = air.humidity;
            airAbsorption = air.airAbsorption;
        }
    }

    // Whether lane i, kept as it is, still has the facts it was filled
    // with.
    bool HoldsFacts(int i, const DescriptorFacts& facts) const
    {
        const RememberedKey& key = keys[i];
        if (!lasting[i])
            return false;
        if (!facts.evaluable)
            return key.shape == SilentShape;
        return key.shape != SilentShape && key.balloon == facts.balloon
            && key.IsOmnidirectional() == facts.omnidirectional;
    }

    // The shape of the key of a lane that is silent for its state.
    static constexpr quint64 SilentShape = ~quint64(0);

    // The few descriptors of the lanes with their facts when every lane
    // last held them, so that a settled set is checked by descriptor
    // rather than lane by lane; none (Summarised false) where a lane does
    // not last or the lanes have more descriptors than that.
    static constexpr int SummaryDescriptors = 4;
    bool summarised = false;
    int summaryCount = 0;
    const SourcePointDescriptor_Interface* summaryDescriptors[SummaryDescriptors];
    QPointer<QObject> summaryObjects[SummaryDescriptors];
    DescriptorFacts summaryFacts[SummaryDescriptors];
    bool evaluable[SourceLanes];

    // After the lanes were checked, each against its descriptor's facts
    // as memo gives them in this call.
    void Summarise(DescriptorFactsMemo& memo)
    {
        summarised = false;
        summaryCount = 0;
        for (int i = 0; i < count; ++i)
        {
            if (!lasting[i])
                return;
            const DescriptorFacts& facts = memo.Of(descriptors[i], descriptorObjects[i]);
            if (!HoldsFacts(i, facts))
                return;
            evaluable[i] = facts.evaluable;
            int d = 0;
            while (d < summaryCount && summaryDescriptors[d] != descriptors[i])
                ++d;
            if (d == summaryCount)
            {
                if (d == SummaryDescriptors)
                    return;
                summaryDescriptors[d] = descriptors[i];
                summaryObjects[d] = descriptorObjects[i];
                summaryFacts[d] = facts;
                ++summaryCount;
            }
            // A lane whose descriptor is gone has no descriptor in the memo
            // to be asked by: its object tells.
            else if (summaryObjects[d] != descriptorObjects[i])
                return;
        }
        summarised = true;
    }

    // Whether every lane still holds its facts, by its descriptor's.
    bool HoldsSummary(DescriptorFactsMemo& memo) const
    {
        if (!summarised)
            return false;
        for (int d = 0; d < summaryCount; ++d)
        {
            const DescriptorFacts facts = memo.ValueOf(summaryDescriptors[d], summaryObjects[d]);
            const DescriptorFacts& then = summaryFacts[d];
            if (facts.evaluable != then.evaluable || facts.omnidirectional != then.omnidirectional
                || facts.balloon != then.balloon)
                return false;
        }
        return true;
    }
};

namespace
{
std::atomic<quint64> blocksCheckedLaneByLane(0);

// The lanes of a block of n source points, padded with copies of the
// first lane (whose results are dropped) to a width of 4, 8, 16 or a
// multiple of 8.
Q_ALWAYS_INLINE int PaddedLaneWidth(int n)
{
    return n <= 4 ? 4 : n <= 8 ? 8 : n <= 16 ? 16 : (n + 7) / 8 * 8;
}

// out[i] = (real[i], imag[i]) for i < n, built for the kernels' instruction
// set: the parts that a kernel has just stored are read back as wide as it
// wrote them.
TREVALO_VECTOR_KERNEL
void Interleave(const double* real, const double* imag, int n, Complex* out)
{
    for (int i = 0; i < n; ++i)
        out[i] = Complex(real[i], imag[i]);
}
} // namespace

Q_ALWAYS_INLINE void SourcePoint::EvaluateRemembered(RememberedLaneSet& remembered, const Point& point,
    bool considerObstacles, quint64 changes, DescriptorFactsMemo& descriptors, bool padded, double* real, double* imag)
{
    // What a map mostly meets from its second point on: every lane as it
    // was filled, its padding and survey at hand, and no obstacle to ask
    // about lane by lane. Evaluated at once, with the very lanes and survey
    // that every step would come to, without the frame of those steps.
    if (padded && !considerObstacles && remembered.survey.width == PaddedLaneWidth(remembered.count)
        && remembered.Settled(changes) && remembered.HoldsSummary(descriptors))
    {
        EvaluateSourceLanes(remembered.lanes, remembered.survey, point, remembered.beamcraftMode, real, imag);
        return;
    }
    EvaluateRememberedInFull(remembered, point, considerObstacles, changes, descriptors, padded, real, imag);
}

void SourcePoint::CalculateSplOfSourcePoints(const SourcePoint* const* sources, int count, const Point& point,
    double frequency, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode,
    bool useDspSettings, bool considerObstacles, Complex* out)
{
    // Taken before any state is loaded (see AcousticChanges).
    const quint64 changes = AcousticChanges::Count();
    DescriptorFactsMemo descriptors;
    for (int first = 0; first < count; first += SourceLanes)
    {
        const int n = std::min(SourceLanes, count - first);
        RememberedLaneSet& remembered = RememberedLaneSet::For(
            sources + first, n, frequency, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, useDspSettings);
        // Evaluated into lanes of their own, then taken into out. On
        // whole cache lines, so that each wide read of Interleave takes
        // what one wide store of the kernel has just left: a read across
        // two stores waits until both have reached the cache.
        alignas(64) double real[SourceLanes];
        alignas(64) double imag[SourceLanes];
        EvaluateRemembered(remembered, point, considerObstacles, changes, descriptors, /*padded=*/true, real, imag);
        Interleave(real, imag, n, out + first);
    }
}

void SourcePoint::CalculateSplOfSourcePoints(const SourcePoint* const* sources, int count, const Point& point,
    double frequency, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode,
    bool useDspSettings, bool considerObstacles, double* realOut, double* imagOut)
{
    // Taken before any state is loaded (see AcousticChanges).
    const quint64 changes = AcousticChanges::Count();
    DescriptorFactsMemo descriptors;
    // A map asks for the same blocks point after point: the lanes of the
    // last call serve where every lane is still what it was made of.
    for (int first = 0; first < count; first += SourceLanes)
    {
        const int n = std::min(SourceLanes, count - first);
        RememberedLaneSet& remembered = RememberedLaneSet::For(
            sources + first, n, frequency, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, useDspSettings);
        EvaluateRemembered(remembered, point, considerObstacles, changes, descriptors, /*padded=*/false,
            realOut + first, imagOut + first);
    }
}

struct SourcePoint::KeptLanes::Blocks
{
    std::vector<std::unique_ptr<RememberedLaneSet>> sets;
    // The values of the blocks, SourceLanes each, from a cache line on.
    std::vector<double> values;
};

SourcePoint::KeptLanes::KeptLanes() : m_blocks(new Blocks) {}

SourcePoint::KeptLanes::~KeptLanes() = default;

void SourcePoint::KeptLanes::Assign(const SourcePoint* const* sources, int count)
{
    const int blocks = (count + SourceLanes - 1) / SourceLanes;
    std::vector<std::unique_ptr<RememberedLaneSet>>& sets = m_blocks->sets;
    while (int(sets.size()) < blocks)
        sets.emplace_back(new RememberedLaneSet);
    sets.resize(size_t(blocks));
    for (int b = 0; b < blocks; ++b)
    {
        const SourcePoint* const* block = sources + b * SourceLanes;
        const int n = std::min(SourceLanes, count - b * SourceLanes);
        if (!sets[size_t(b)]->Holds(block, n))
            sets[size_t(b)]->Take(block, n);
    }
    constexpr size_t LineValues = 64 / sizeof(double);
    const size_t part = size_t(blocks) * SourceLanes;
    std::vector<double>& values = m_blocks->values;
    values.assign(2 * part + LineValues, 0.0);
    const size_t offset =
        (LineValues - (reinterpret_cast<quintptr>(values.data()) / sizeof(double)) % LineValues) % LineValues;
    m_real = values.data() + offset;
    m_imag = m_real + part;
    m_count = count;
}

void SourcePoint::CalculateSplOfSourcePoints(KeptLanes& kept, const Point& point, double frequency, double amplitude,
    double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles)
{
    // Taken before any state is loaded (see AcousticChanges).
    const quint64 changes = AcousticChanges::Count();
    DescriptorFactsMemo descriptors;
    const int blocks = int(kept.m_blocks->sets.size());
    for (int b = 0; b < blocks; ++b)
    {
        RememberedLaneSet& remembered = *kept.m_blocks->sets[size_t(b)];
        if (!remembered.HasArguments(
                frequency, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, useDspSettings))
            remembered.TakeArguments(
                frequency, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, useDspSettings);
        EvaluateRemembered(remembered, point, considerObstacles, changes, descriptors, /*padded=*/true,
            kept.m_real + b * SourceLanes, kept.m_imag + b * SourceLanes);
    }
}

quint64 SourcePoint::BlocksCheckedLaneByLane()
{
    return blocksCheckedLaneByLane.load(std::memory_order_relaxed);
}

void SourcePoint::EvaluateRememberedInFull(RememberedLaneSet& remembered, const Point& point, bool considerObstacles,
    quint64 changes, DescriptorFactsMemo& descriptors, bool padded, double* realOut, double* imagOut)
{
    blocksCheckedLaneByLane.fetch_add(1, std::memory_order_relaxed);
    const double frequency = remembered.frequency;
    const double amplitude = remembered.amplitude;
    const double extraDelay = remembered.extraDelay;
    const int airAbsorptionMode = remembered.airAbsorptionMode;
    const bool beamcraftMode = remembered.beamcraftMode;
    const bool useDspSettings = remembered.useDspSettings;
    const int n = remembered.count;
    const int width = PaddedLaneWidth(n);
    SourceLaneSet& lanes = remembered.lanes;
    // On whole cache lines as in CalculateSplOfSourcePoints.
    alignas(64) double real[SourceLanes];
    alignas(64) double imag[SourceLanes];
    // What is hidden depends on the point: such a lane is kept as if it
    // were seen, and its result is dropped, as a silent lane's is.
    const SourcePoint* const* block = remembered.sources;
    bool firstRefilled = false;
    bool hidden[SourceLanes];
    // The lanes whose paths to the point are asked about, and their
    // centres.
    bool asked[SourceLanes];
    Point centres[SourceLanes];
    const auto ask = [&](int i, bool evaluable) {
        asked[i] = considerObstacles && evaluable;
        if (asked[i])
        {
            const EvaluationState& state = *lanes.state[i];
            centres[i] = Point(state.centerX, state.centerY, state.centerZ);
        }
    };
    // Lane i checked by its key, and refilled where that no longer
    // matches.
    const auto check = [&](int i) {
        const SourcePoint& source = *block[i];
        const EvaluationState& state = *source.m_evaluationState.Load();
        const DescriptorFacts& facts = descriptors.Of(state);
        asked[i] = considerObstacles && facts.evaluable;
        centres[i] = Point(state.centerX, state.centerY, state.centerZ);
        // A lane that is silent for its state stays silent while the
        // descriptor says so; one with a balloon lasts while it keeps
        // its identity, as in ResolveBands.
        RememberedKey key;
        key.generation = state.generation;
        key.shape = RememberedLaneSet::SilentShape;
        bool lasting = true;
        if (facts.evaluable)
        {
            const bool air = UsesAirAbsorption(state, airAbsorptionMode);
            key = KeyOf(state, facts, source.ResponseGeneration(), 1, extraDelay, air, useDspSettings, beamcraftMode);
            lasting = facts.balloon || facts.omnidirectional;
        }
        if (lasting && remembered.keys[i] == key)
            return;
        remembered.keys[i] = RememberedKey();
        remembered.summarised = false;
        remembered.survey.width = 0;
        source.FillLane(
            lanes, i, descriptors, frequency, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, useDspSettings);
        if (lasting)
            remembered.keys[i] = key;
        remembered.lasting[i] = lasting;
        remembered.descriptors[i] = state.descriptor;
        remembered.descriptorObjects[i] = state.descriptorObject;
        firstRefilled = firstRefilled || i == 0;
    };
    const bool settled = remembered.Settled(changes);
    if (settled && remembered.HoldsSummary(descriptors))
    {
        // Every lane's state is the one it was filled from, and every
        // descriptor says what it said then.
        for (int i = 0; i < n; ++i)
            ask(i, remembered.evaluable[i]);
    }
    else if (settled)
    {
        // Every lane's state is the one it was filled from.
        for (int i = 0; i < n; ++i)
        {
            const DescriptorFacts& facts = descriptors.Of(remembered.descriptors[i], remembered.descriptorObjects[i]);
            if (!remembered.HoldsFacts(i, facts))
                check(i);
            else
                ask(i, facts.evaluable);
        }
    }
    else
    {
        // Each source point's state and channel lie elsewhere in memory:
        // their loads are started together rather than one after
        // another.
        for (int i = 0; i < n; ++i)
            block[i]->Prefetch();
        for (int i = 0; i < n; ++i)
            check(i);
        remembered.Settle(changes);
    }
    HideLanes(block, point, centres, asked, n, hidden);
    if (!remembered.summarised)
        remembered.Summarise(descriptors);
    if (firstRefilled)
        for (int i = n; i < width; ++i)
            lanes.CopyLane(i, 0);
    if (remembered.survey.width != width)
        remembered.survey = LaneSurvey::Of(lanes, width);
    const LaneSurvey& survey = remembered.survey;
    if (padded)
    {
        EvaluateSourceLanes(lanes, survey, point, beamcraftMode, realOut, imagOut);
        if (considerObstacles)
            for (int i = 0; i < n; ++i)
            {
                realOut[i] = hidden[i] ? 0.0 : realOut[i];
                imagOut[i] = hidden[i] ? 0.0 : imagOut[i];
            }
        return;
    }
    EvaluateSourceLanes(lanes, survey, point, beamcraftMode, real, imag);
    // Selected even without obstacles (hidden is false then): a plain
    // copy would become a string move, whose start-up costs more.
    for (int i = 0; i < n; ++i)
    {
        realOut[i] = hidden[i] ? 0.0 : real[i];
        imagOut[i] = hidden[i] ? 0.0 : imag[i];
    }
}

bool SourcePoint::IsHiddenFrom(const EvaluationState& state, const Point& point) const
{
    return m_application && m_application->IsHidden(point, Point(state.centerX, state.centerY, state.centerZ));
}

void SourcePoint::HideLanes(
    const SourcePoint* const* block, const Point& point, const Point* centres, const bool* asked, int n, bool* hidden)
{
    // The lanes asked about, packed; all of one application in a block.
    ApplicationExtended_Interface* application = nullptr;
    Point packed[SourceLanes];
    bool packedHidden[SourceLanes];
    int lanes[SourceLanes];
    int count = 0;
    bool oneApplication = true;
    for (int i = 0; i < n; ++i)
    {
        hidden[i] = false;
        if (!asked[i] || !block[i]->m_application)
            continue;
        if (!application)
            application = block[i]->m_application;
        oneApplication = oneApplication && block[i]->m_application == application;
        lanes[count] = i;
        packed[count++] = centres[i];
    }
    if (count == 0)
        return;
    if (!oneApplication)
    {
        for (int k = 0; k < count; ++k)
            hidden[lanes[k]] = block[lanes[k]]->m_application->IsHidden(point, packed[k]);
        return;
    }
    application->HidePaths(&point, 0, packed, 1, count, packedHidden);
    for (int k = 0; k < count; ++k)
        hidden[lanes[k]] = packedHidden[k];
}

TREVALO_NARROW_KERNEL
Complex SourcePoint::CalculateSpl(const Point& point, double frequency, double amplitude, double extraDelay,
    int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles) const
{
    const EvaluationState& state = *m_evaluationState.Load();
    const DescriptorFacts facts = FactsOf(state);
    if (!facts.evaluable || (considerObstacles && IsHiddenFrom(state, point)))
        return Complex();
    const bool air = UsesAirAbsorption(state, airAbsorptionMode);
    const double drive = amplitude < 0.0 ? 1.0 : amplitude * state.amplitude;
    const SingleBand& bands =
        ResolveBands<SingleBand>(state, facts, &frequency, 1, extraDelay, air, useDspSettings, beamcraftMode);
    double real = 0.0;
    double imag = 0.0;
    const bool angles = NeedsAngles(bands, beamcraftMode);
    const bool fused = NarrowKernelsFuse();
    if (angles && fused)
        EvaluateSingle<true, true>(state, bands, point, drive, beamcraftMode, real, imag);
    else if (angles)
        EvaluateSingle<false, true>(state, bands, point, drive, beamcraftMode, real, imag);
    else if (fused)
        EvaluateSingle<true, false>(state, bands, point, drive, beamcraftMode, real, imag);
    else
        EvaluateSingle<false, false>(state, bands, point, drive, beamcraftMode, real, imag);
    return Complex(real, imag);
}

void SourcePoint::AddSplAtPoints(const Point* points, int count, double frequency, double amplitude, double extraDelay,
    int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles, Complex* sums) const
{
    AddSplAtPointsAndFrequencies(points, count, &frequency, 1, amplitude, extraDelay, airAbsorptionMode, beamcraftMode,
        useDspSettings, considerObstacles, sums);
}

template <typename Add>
void SourcePoint::EvaluateAtPointsAndFrequencies(const Point* points, const PointColumns* columns, int count,
    const double* frequencies, int bandCount, double amplitude, double extraDelay, int airAbsorptionMode,
    bool beamcraftMode, bool useDspSettings, bool considerObstacles, Add&& add) const
{
    const EvaluationState& state = *m_evaluationState.Load();
    double real[Lanes];
    double imag[Lanes];
    const DescriptorFacts facts = FactsOf(state);
    if (!facts.evaluable)
    {
        // Silence added as the single evaluation adds it.
        bool silent[Lanes];
        std::fill(silent, silent + Lanes, true);
        for (int k = 0; k < bandCount; ++k)
            for (int first = 0; first < count; first += Lanes)
                add(k, first, std::min(Lanes, count - first), silent, real, imag);
        return;
    }
    const bool air = UsesAirAbsorption(state, airAbsorptionMode);
    const double drive = amplitude < 0.0 ? 1.0 : amplitude * state.amplitude;
    Directions directions;
    BalloonDataLookup::Corners corners;
    // The paths from the source to all points, asked at once for every
    // band (a block's points lie together: the venue tests them as
    // bundles).
    thread_local std::vector<unsigned char> hiddenPoints;
    const bool obstacles = considerObstacles && m_application;
    if (obstacles)
    {
        hiddenPoints.resize(size_t(count) * sizeof(bool));
        const Point centre(state.centerX, state.centerY, state.centerZ);
        m_application->HidePaths(points, 1, &centre, 0, count, reinterpret_cast<bool*>(hiddenPoints.data()));
    }
    for (int firstBand = 0; firstBand < bandCount; firstBand += BandsAtOnce)
    {
        const int bandsHere = std::min(BandsAtOnce, bandCount - firstBand);
        const Bands& bands = ResolveBands<Bands>(
            state, facts, frequencies + firstBand, bandsHere, extraDelay, air, useDspSettings, beamcraftMode);
        for (int first = 0; first < count; first += Lanes)
        {
            const int n = std::min(Lanes, count - first);
            const bool* hidden = obstacles ? reinterpret_cast<const bool*>(hiddenPoints.data()) + first : nullptr;
            bool anyHidden = false;
            if (obstacles)
                for (int i = 0; i < n; ++i)
                    anyHidden = anyHidden || hidden[i];
            if (columns)
                DirectionsTo(state, columns->From(first), n, NeedsAngles(bands, beamcraftMode), directions);
            else
                DirectionsTo(state, points + first, n, NeedsAngles(bands, beamcraftMode), directions);
            if (bands.direct)
                bands.lookup.Locate(n, directions.theta, directions.phi, corners);
            for (int k = 0; k < bandsHere; ++k)
            {
                EvaluatePoints(state, bands, k, directions, corners, n, drive, beamcraftMode, real, imag);
                add(firstBand + k, first, n, anyHidden ? hidden : nullptr, real, imag);
            }
        }
    }
}

namespace
{
// target[i] += (real[i], imag[i]) for i < n, or (0, 0) where silent[i]
// (silent null: none is): the sums of Complex values part by part, which
// run in the vector units where no point is silent (a condition of bools
// among doubles would keep them from it).
TREVALO_VECTOR_KERNEL
void AddPressures(int n, const bool* __restrict silent, const double* __restrict real, const double* __restrict imag,
    Complex* __restrict target)
{
    if (!silent)
    {
        for (int i = 0; i < n; ++i)
            target[i] = Complex(target[i].real() + real[i], target[i].imag() + imag[i]);
        return;
    }
    for (int i = 0; i < n; ++i)
        target[i] += silent[i] ? Complex() : Complex(real[i], imag[i]);
}

// targetReal[i] += real[i] and targetImag[i] += imag[i] for i < n, or
// += 0 where silent[i], as AddPressures adds the parts.
TREVALO_VECTOR_KERNEL
void AddParts(int n, const bool* __restrict silent, const double* __restrict real, const double* __restrict imag,
    double* __restrict targetReal, double* __restrict targetImag)
{
    if (!silent)
    {
        for (int i = 0; i < n; ++i)
        {
            targetReal[i] += real[i];
            targetImag[i] += imag[i];
        }
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        targetReal[i] += silent[i] ? 0.0 : real[i];
        targetImag[i] += silent[i] ? 0.0 : imag[i];
    }
}

// target[i] += |(real[i], imag[i])|^2 as Complex::abs2 forms it, or 0
// where silent[i], as AddPressures.
TREVALO_VECTOR_KERNEL
void AddEnergies(int n, const bool* __restrict silent, const double* __restrict real, const double* __restrict imag,
    double* __restrict target)
{
    if (!silent)
    {
        for (int i = 0; i < n; ++i)
            target[i] += real[i] * real[i] + imag[i] * imag[i];
        return;
    }
    for (int i = 0; i < n; ++i)
        target[i] += silent[i] ? 0.0 : real[i] * real[i] + imag[i] * imag[i];
}
} // namespace

void SourcePoint::AddSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
    double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings,
    bool considerObstacles, Complex* sums, const PointColumns* columns) const
{
    EvaluateAtPointsAndFrequencies(points, columns, count, frequencies, bandCount, amplitude, extraDelay,
        airAbsorptionMode, beamcraftMode, useDspSettings, considerObstacles,
        [&](int k, int first, int n, const bool* silent, const double* real, const double* imag) {
            AddPressures(n, silent, real, imag, sums + qsizetype(k) * count + first);
        });
}

void SourcePoint::AddSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
    double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings,
    bool considerObstacles, double* sumsReal, double* sumsImag, const PointColumns* columns) const
{
    EvaluateAtPointsAndFrequencies(points, columns, count, frequencies, bandCount, amplitude, extraDelay,
        airAbsorptionMode, beamcraftMode, useDspSettings, considerObstacles,
        [&](int k, int first, int n, const bool* silent, const double* real, const double* imag) {
            const qsizetype at = qsizetype(k) * count + first;
            AddParts(n, silent, real, imag, sumsReal + at, sumsImag + at);
        });
}

void SourcePoint::AddEnergyAtPointsAndFrequencies(const Point* points, int count, const double* frequencies,
    int bandCount, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings,
    bool considerObstacles, double* energies, const PointColumns* columns) const
{
    EvaluateAtPointsAndFrequencies(points, columns, count, frequencies, bandCount, amplitude, extraDelay,
        airAbsorptionMode, beamcraftMode, useDspSettings, considerObstacles,
        [&](int k, int first, int n, const bool* silent, const double* real, const double* imag) {
            AddEnergies(n, silent, real, imag, energies + qsizetype(k) * count + first);
        });
}

void SourcePoint::AddSplAtFrequencies(const Point& point, const double* frequencies, int count, double amplitude,
    double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles,
    Complex* sums) const
{
    const EvaluationState& state = *m_evaluationState.Load();
    const DescriptorFacts facts = FactsOf(state);
    if (!facts.evaluable || (considerObstacles && IsHiddenFrom(state, point)))
    {
        for (int k = 0; k < count; ++k)
            sums[k] += Complex();
        return;
    }
    const bool air = UsesAirAbsorption(state, airAbsorptionMode);
    const double drive = amplitude < 0.0 ? 1.0 : amplitude * state.amplitude;
    // One direction for every band.
    const bool angles = true;
    Directions directions;
    DirectionsTo(state, &point, 1, angles, directions);
    BalloonDataLookup::Corners corners;
    double real[Lanes];
    double imag[Lanes];
    for (int first = 0; first < count; first += BandsAtOnce)
    {
        const Bands& bands = ResolveBands<Bands>(state, facts, frequencies + first,
            std::min(BandsAtOnce, count - first), extraDelay, air, useDspSettings, beamcraftMode);
        if (bands.direct)
            bands.lookup.Locate(1, directions.theta, directions.phi, corners);
        constexpr int Lane = 0;
        EvaluateBands(state, bands, directions.r[Lane], directions.theta[Lane], directions.phi[Lane], corners, Lane,
            drive, beamcraftMode, real, imag);
        for (int k = 0; k < bands.count; ++k)
            sums[first + k] += Complex(real[k], imag[k]);
    }
}

TREVALO_VECTOR_KERNEL
void SourcePoint::LocateFrequencyLanes(const SourceLaneSet& lanes, int count, const Point& point,
    Directions& directions, BalloonDataLookup::Corners& corners)
{
    const FrameLanes<const double*> frame = FrameOfLanes(lanes);
    constexpr int AnyCount = 0;
    constexpr bool Angles = true;
    constexpr int SamePoint = 0;
    if (VectorKernelsFuse())
        DirectionsOnFrame<true, AnyCount, Angles, SamePoint>(frame, &point, count, directions);
    else
        DirectionsOnFrame<false, AnyCount, Angles, SamePoint>(frame, &point, count, directions);
    const BalloonDataLookupLanes::GridLanes<const double*> grid = GridOfLanes(lanes);
    BalloonDataLookupLanes::LocateOnGrid<AnyCount>(grid, count, directions.theta, directions.phi, corners);
}

// Built for the vector units as well: each lane's comparison of its
// remembered frequencies with the call's then runs four bands wide.
TREVALO_VECTOR_KERNEL
void SourcePoint::CalculateSplOfSourcePointsAtFrequencies(const SourcePoint* const* sources, int sourceCount,
    const Point& point, const double* frequencies, int count, double amplitude, double extraDelay,
    int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles, double* real, double* imag)
{
    // Only the frames and grids of the lanes are read.
    thread_local std::unique_ptr<SourceLaneSet> own;
    if (!own)
        own.reset(new SourceLaneSet);
    SourceLaneSet& lanes = *own;
    Directions directions;
    BalloonDataLookup::Corners corners;
    thread_local std::vector<Complex> single;
    DescriptorFactsMemo descriptors;
    for (int first = 0; first < sourceCount; first += SourceLanes)
    {
        const int n = std::min(SourceLanes, sourceCount - first);
        const SourcePoint* const* block = sources + first;
        const EvaluationState* states[SourceLanes];
        // The bands of a lane evaluated here, null for one that is not.
        const Bands* resolved[SourceLanes];
        double drives[SourceLanes];
        // Evaluated as AddSplAtFrequencies evaluates it, after the others.
        bool alone[SourceLanes];
        // The lane that took each memo entry last, -1 for none.
        int takenBy[RememberedLookups + 1];
        std::fill(takenBy, takenBy + RememberedLookups + 1, -1);
        // The block's paths to the point, asked at once.
        bool evaluable[SourceLanes];
        bool asked[SourceLanes];
        bool hidden[SourceLanes];
        Point centres[SourceLanes];
        for (int i = 0; i < n; ++i)
        {
            const EvaluationState& state = *block[i]->m_evaluationState.Load();
            states[i] = &state;
            evaluable[i] = descriptors.ValueOf(state.descriptor, state.descriptorObject).evaluable;
            asked[i] = considerObstacles && evaluable[i];
            centres[i] = Point(state.centerX, state.centerY, state.centerZ);
        }
        HideLanes(block, point, centres, asked, n, hidden);
        for (int i = 0; i < n; ++i)
        {
            const SourcePoint& source = *block[i];
            const EvaluationState& state = *states[i];
            resolved[i] = nullptr;
            alone[i] = false;
            drives[i] = 0.0;
            const DescriptorFacts facts = descriptors.ValueOf(state.descriptor, state.descriptorObject);
            if (!evaluable[i] || hidden[i])
            {
                lanes.SetSilent(i, &state);
                std::fill(real + qsizetype(first + i) * count, real + qsizetype(first + i + 1) * count, 0.0);
                std::fill(imag + qsizetype(first + i) * count, imag + qsizetype(first + i + 1) * count, 0.0);
                continue;
            }
            if (count > BandsAtOnce)
            {
                lanes.SetSilent(i, &state);
                alone[i] = true;
                continue;
            }
            const bool air = UsesAirAbsorption(state, airAbsorptionMode);
            drives[i] = amplitude < 0.0 ? 1.0 : amplitude * state.amplitude;
            const Bands& bands = source.ResolveBands<Bands>(
                state, facts, frequencies, count, extraDelay, air, useDspSettings, beamcraftMode);
            // The memo's entries are the source points' own while they do
            // not share one: a lane whose entry a later lane took goes
            // alone. Earlier lanes of the entry went alone when the last
            // one took it.
            int& taker = takenBy[RememberedEntryOf(state, facts)];
            if (taker >= 0 && resolved[taker] == &bands)
            {
                resolved[taker] = nullptr;
                alone[taker] = true;
            }
            taker = i;
            resolved[i] = &bands;
            lanes.SetFrame(i, state);
            if (bands.direct)
                lanes.SetGrid(i, BalloonDataLookupLanes::GridOf(bands.lookup));
            else
                lanes.SetNoGrid(i);
        }
        LocateFrequencyLanes(lanes, n, point, directions, corners);
        for (int i = 0; i < n; ++i)
        {
            if (!resolved[i])
                continue;
            const qsizetype at = qsizetype(first + i) * count;
            EvaluateBands(*states[i], *resolved[i], directions.r[i], directions.theta[i], directions.phi[i], corners, i,
                drives[i], beamcraftMode, real + at, imag + at);
        }
        for (int i = 0; i < n; ++i)
        {
            if (!alone[i])
                continue;
            single.assign(size_t(count), Complex());
            block[i]->AddSplAtFrequencies(point, frequencies, count, amplitude, extraDelay, airAbsorptionMode,
                beamcraftMode, useDspSettings, considerObstacles, single.data());
            const qsizetype at = qsizetype(first + i) * count;
            for (int k = 0; k < count; ++k)
            {
                real[at + k] = single[size_t(k)].real();
                imag[at + k] = single[size_t(k)].imag();
            }
        }
    }
}

bool SourcePoint::CalculateGainReduction(double frequency) const
{
    double signalLevel = 0.0;
    if (m_application && m_application->GetProject() && m_application->GetProject()->GetViewManager())
        signalLevel = m_application->GetProject()->GetViewManager()->GetSignalLevel();
    return m_dspChannel->CalculateGainReduction(frequency, std::pow(10.0, signalLevel / 20.0) * m_amplitude);
}

QVector<Complex> SourcePoint::GetTransferFunctions(bool reference, bool withoutHfc) const
{
    QVector<Complex> result;
    result.reserve(m_frequencyVector.size());
    for (double f : m_frequencyVector)
        result.append(m_dspChannel->GetTransferFunction(f, reference, withoutHfc));
    return result;
}

void SourcePoint::SetBeamcraftFirGeqResampledData(int slot, const QVector<Complex>& data)
{
    m_dspChannel->SetBeamcraftFirGeqResampledData(slot, data);
}

void SourcePoint::MoveBeamcraftData(int from, int to)
{
    m_dspChannel->MoveBeamcraftData(from, to);
}

void SourcePoint::SetBeamcraftSlotIndex(int slot)
{
    m_dspChannel->SetBeamcraftSlotIndex(slot);
}

int SourcePoint::GetBeamcraftSlotIndex() const
{
    return m_dspChannel->GetBeamcraftSlotIndex();
}

void SourcePoint::ClearBeamcraftData(int slot)
{
    m_dspChannel->ClearBeamcraftData(slot);
}

SourcePoint& SourcePoint::operator=(const SourcePoint& other)
{
    if (this == &other)
        return *this;
    SetCoordinates(m_mountingPoint, other.m_mountingPoint.x(), other.m_mountingPoint.y(), other.m_mountingPoint.z());
    SetCoordinates(m_center, other.m_center.x(), other.m_center.y(), other.m_center.z());
    m_amplitude = other.m_amplitude;
    m_horizontalAngle = other.m_horizontalAngle;
    m_verticalAngle = other.m_verticalAngle;
    m_rotationAngle = other.m_rotationAngle;
    m_pivotAngle = other.m_pivotAngle;
    m_splayAngle = other.m_splayAngle;
    if (m_descriptor && m_descriptor.data() != other.m_descriptor.data())
        disconnect(m_descriptor.data(), SIGNAL(BalloonDataChanged()), this, SLOT(OnBalloonDataChanged()));
    m_descriptor = other.m_descriptor;
    m_amplifierName = other.m_amplifierName;
    m_frequencyVector = other.m_frequencyVector;
    m_mounting = other.m_mounting;
    m_delay = other.m_delay;
    m_switches = other.m_switches;
    m_balloonDataKey = other.m_balloonDataKey;
    *m_dspChannel = *other.m_dspChannel;
    UpdateEvaluationState();
    return *this;
}
