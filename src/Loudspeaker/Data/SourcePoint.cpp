#include "Loudspeaker/Data/SourcePoint.h"

#include "Acoustics/Controller/Trigonometry.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/DspChannel.h"
#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"

#include <QtDebug>

#include <cmath>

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
} // namespace

SourcePoint::SourcePoint(QObject* descriptor, ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::Mounting mounting, QObject* parent)
    : QObject(parent), m_application(application), m_mounting(mounting)
{
    for (int n = 1; n <= 5; ++n)
        m_switches.insert(n, 0);
    m_dspChannel = new DspChannel(this);
    m_frequencyVector = ::GetFrequencyVector(24);
    SetProjectServiceProvider(services);
    SetDescriptor(descriptor);
    UpdateEvaluationState();
}

SourcePoint::~SourcePoint() = default;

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
    auto* state = new EvaluationState;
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
}

bool SourcePoint::HasBalloonData() const
{
    SourcePointDescriptor_Interface* descriptor = Descriptor();
    return descriptor && descriptor->HasBalloonData();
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

// What one evaluation needs of the frequency, taken once per call block.
struct SourcePoint::FrequencyFactors
{
    double frequency = 0.0;
    // DSP channel response.
    Complex response;
    // Air absorption in dB per metre, when it applies.
    bool air = false;
    double absorption = 0.0;
    // Phase of the delay and phase per metre of distance, radians.
    double delayPhase = 0.0;
    double phasePerMetre = 0.0;
};

// Where a listening point lies as seen from the source.
struct SourcePoint::Direction
{
    double r = 0.0;
    double theta = 0.0;
    double phi = 0.0;
};

bool SourcePoint::IsEvaluable(const EvaluationState& state)
{
    // The published interface pointer is valid only while the descriptor
    // object lives; the guarded pointer tells.
    return state.descriptor && !state.descriptorObject.isNull() && state.descriptor->HasBalloonData();
}

bool SourcePoint::UsesAirAbsorption(const EvaluationState& state, int airAbsorptionMode)
{
    const ProjectSettings* settings = state.settings.data();
    return airAbsorptionMode == -1 ? (settings && settings->GetAirAbsorption()) : airAbsorptionMode == 1;
}

SourcePoint::FrequencyFactors SourcePoint::FactorsAt(
    const EvaluationState& state, double frequency, double extraDelay, bool air, bool useDspSettings) const
{
    const ProjectSettings* settings = state.settings.data();
    const double speedOfSound = settings ? settings->GetSpeedOfSound() : 343.0;
    FrequencyFactors factors;
    factors.frequency = frequency;
    factors.response = m_dspChannel->GetTransferFunction(frequency, !useDspSettings, !air);
    factors.air = air && m_application;
    factors.absorption = factors.air ? m_application->CalculateAirAbsorption(frequency) : 0.0;
    const double delay = extraDelay == -1.0 ? 0.0 : extraDelay + state.delay;
    factors.delayPhase = 2.0 * Pi * frequency * delay;
    factors.phasePerMetre = 2.0 * Pi * frequency / speedOfSound;
    return factors;
}

SourcePoint::Direction SourcePoint::DirectionTo(const EvaluationState& state, const Point& point)
{
    const double wx = point.x() - state.centerX;
    const double wy = point.y() - state.centerY;
    const double wz = point.z() - state.centerZ;
    const double* m = state.toSource;
    const double dx = m[0] * wx + m[1] * wy + m[2] * wz;
    const double dy = m[3] * wx + m[4] * wy + m[5] * wz;
    const double dz = m[6] * wx + m[7] * wy + m[8] * wz;

    Direction direction;
    const double lateral = std::sqrt(dy * dy + dz * dz);
    direction.theta = (lateral == 0.0 && dx == 0.0) ? 0.0 : Trigonometry::ArcTangent2(lateral, dx) * DegreesPerRadian;
    direction.phi = Trigonometry::ArcTangent2(dz, dy) * DegreesPerRadian;
    if (state.mirrored)
        direction.phi = direction.phi >= 0.0 ? 180.0 - direction.phi : -180.0 - direction.phi;
    direction.r = std::sqrt(wx * wx + wy * wy + wz * wz);
    return direction;
}

Complex SourcePoint::Evaluate(const EvaluationState& state, const Direction& direction, const FrequencyFactors& factors,
    double drive, bool beamcraftMode)
{
    const double frequency = factors.frequency;
    const double theta = direction.theta;
    const double phi = direction.phi;
    const double r = direction.r;
    const Complex b =
        state.descriptor->GetBalloonData(state.balloonDataKey, frequency, theta, phi, beamcraftMode, state.mountAngle);
    const Complex& h = factors.response;
    double pr = b.real() * h.real() - b.imag() * h.imag();
    double pi = b.real() * h.imag() + b.imag() * h.real();

    if (beamcraftMode && frequency > 1000.0 && frequency < 4000.0 && theta > 45.0 && theta < 135.0 && phi > -120.0
        && phi < -60.0)
    {
        const double quarter = 0.25 * std::sqrt(pr * pr + pi * pi);
        const double replaced = 2.0 * Pi * std::cos((theta + phi) * r);
        pr = quarter * std::cos(replaced);
        pi = quarter * std::sin(replaced);
    }

    // 10^(-alpha r / 20) for alpha in dB per metre.
    constexpr double NepersPerDecibelAmplitude = 2.302585092994046 / 20.0;
    const double attenuation = factors.air ? std::exp(-factors.absorption * r * NepersPerDecibelAmplitude) : 1.0;
    const double phase = -(factors.delayPhase + factors.phasePerMetre * r);
    const double magnitude = drive * attenuation / std::max(MinimumSpreadingDistance, r);
    double sine = 0.0;
    double cosine = 0.0;
    Trigonometry::SineAndCosine(phase, sine, cosine);
    const double er = magnitude * cosine;
    const double ei = magnitude * sine;
    return Complex(pr * er - pi * ei, pr * ei + pi * er);
}

bool SourcePoint::IsHiddenFrom(const EvaluationState& state, const Point& point) const
{
    return m_application && m_application->IsHidden(point, Point(state.centerX, state.centerY, state.centerZ));
}

Complex SourcePoint::CalculateSpl(const Point& point, double frequency, double amplitude, double extraDelay,
    int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles) const
{
    const EvaluationState& state = *m_evaluationState.Load();
    if (!IsEvaluable(state) || (considerObstacles && IsHiddenFrom(state, point)))
        return Complex();
    const bool air = UsesAirAbsorption(state, airAbsorptionMode);
    const double drive = amplitude < 0.0 ? 1.0 : amplitude * state.amplitude;
    return Evaluate(state, DirectionTo(state, point), FactorsAt(state, frequency, extraDelay, air, useDspSettings),
        drive, beamcraftMode);
}

void SourcePoint::AddSplAtPoints(const Point* points, int count, double frequency, double amplitude, double extraDelay,
    int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles, Complex* sums) const
{
    const EvaluationState& state = *m_evaluationState.Load();
    if (!IsEvaluable(state))
    {
        for (int i = 0; i < count; ++i)
            sums[i] += Complex();
        return;
    }
    const bool air = UsesAirAbsorption(state, airAbsorptionMode);
    const double drive = amplitude < 0.0 ? 1.0 : amplitude * state.amplitude;
    const FrequencyFactors factors = FactorsAt(state, frequency, extraDelay, air, useDspSettings);
    for (int i = 0; i < count; ++i)
    {
        if (considerObstacles && IsHiddenFrom(state, points[i]))
            sums[i] += Complex();
        else
            sums[i] += Evaluate(state, DirectionTo(state, points[i]), factors, drive, beamcraftMode);
    }
}

void SourcePoint::AddSplAtFrequencies(const Point& point, const double* frequencies, int count, double amplitude,
    double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles,
    Complex* sums) const
{
    const EvaluationState& state = *m_evaluationState.Load();
    if (!IsEvaluable(state) || (considerObstacles && IsHiddenFrom(state, point)))
    {
        for (int k = 0; k < count; ++k)
            sums[k] += Complex();
        return;
    }
    const bool air = UsesAirAbsorption(state, airAbsorptionMode);
    const double drive = amplitude < 0.0 ? 1.0 : amplitude * state.amplitude;
    const Direction direction = DirectionTo(state, point);
    for (int k = 0; k < count; ++k)
        sums[k] += Evaluate(
            state, direction, FactorsAt(state, frequencies[k], extraDelay, air, useDspSettings), drive, beamcraftMode);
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
