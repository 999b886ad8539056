// The vectorised SPL chain against a straightforward scalar evaluation of
// the same formulas (C library functions, one direction at a time), over
// dense tables of directions, distances and frequencies; and every block
// form against the single evaluation, value for value.

#include "../loudspeaker/CabinetTestSupport.h"
#include "../sourcepoint/BalloonFileWriter.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../support/FakeApplication.h"
#include "../support/KernelBuilds.h"
#include "MeasuredSource.h"

#include "Acoustics/Controller/AcousticChanges.h"
#include "Acoustics/Controller/BroadbandLevels.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Acoustics/Controller/Trigonometry.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Devices/Data/DspChannel.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Utility/Data/PointColumns.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace TestSupport;

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr double Tolerance = 1e-12;
const QString Key = QStringLiteral("default");

// A cabinet model with two measured sources, or count.
class MeasuredModel : public FakeDescriptor
{
public:
    explicit MeasuredModel(const SourcePointDescriptor* measured, int count = 2)
        : FakeDescriptor(QStringLiteral("Measured"), Trevalo::LoudspeakerTop)
    {
        for (int i = 0; i < count; ++i)
            sources.append(new MeasuredSource(measured, this));
    }
    QList<QObject*> sources;
    QList<QObject*> GetSourcePointDescriptors() const override { return sources; }
};

struct Case
{
    int symmetryMode = 0;
    double phiStepWidth = 10.0;
    int phiCount = 36;
    bool verticalPlane = false;
    double normalAngle = 0.0;
    bool hasNormalAngle = false;
    bool flushMount = false;
    bool mirrored = false;
    bool air = true;
    bool beamcraft = false;
    double splay = 0.0;
    double extraDelay = 0.0;
};

BalloonFileWriter::Spec SpecFor(const Case& c)
{
    BalloonFileWriter::Spec spec;
    spec.frequencyCount = 40;
    spec.thetaCount = 37;
    spec.thetaStepWidth = 5.0;
    spec.phiCount = c.phiCount;
    spec.phiStepWidth = c.phiStepWidth;
    spec.symmetryMode = c.symmetryMode;
    spec.verticalPlane = c.verticalPlane;
    spec.lineSource = {1000.0, 20.0, 0.251188643150958, 0.3, 2.47173755595378, 5.0};
    for (int f = 0; f < spec.frequencyCount; ++f)
        spec.frequencies.append(99.2 * std::pow(2.0, f / 4.0));
    // Phases that jump between neighbours now and then, so that the
    // magnitude rule of the interpolation is taken too.
    spec.magnitude = [](int f, int t, int p) { return double((f * 13 + t * 7 + p * 3) % 200 + 40); };
    spec.phase = [](int f, int t, int p) { return double((f * 5 + t * 11 + p * 37) % 256); };
    return spec;
}

// The grid values of a loaded file, read at the nodes (where the lookup
// takes one corner whole).
// A cabinet model with one source of its own descriptor.
class OneSourceModel : public FakeDescriptor
{
public:
    explicit OneSourceModel(QObject* source) : FakeDescriptor(QStringLiteral("One"), Trevalo::LoudspeakerTop)
    {
        sources.append(source);
    }
    QList<QObject*> sources;
    QList<QObject*> GetSourcePointDescriptors() const override { return sources; }
};

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// Cabinets of two measured sources, every fourth from the first one of an
// omnidirectional source, each turned, delayed and placed apart, so that
// every source point of a block has a state of its own and, from ten
// cabinets on, a cabinet's source points fall into two blocks of lanes.
struct EnergyGroup
{
    // With more than one measured model, the cabinets that are not
    // omnidirectional take them in turn, each with descriptors of its own
    // and its own copy of the balloon; the second model's descriptors say
    // they have no balloon data, so that its cabinets are silent among
    // sounding ones. With uniformSources, every cabinet is of one model of
    // that many measured sources instead.
    explicit EnergyGroup(int cabinetCount = 4, int measuredModels = 1, int uniformSources = 0)
    {
        const QString path = directory.filePath(QStringLiteral("group.dat"));
        if (!BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(SpecFor(Case()))))
            return;
        if (!measured.ReadBalloonData(Key, path))
            return;
        for (int m = 1; m < measuredModels; ++m)
        {
            otherMeasured.push_back(std::make_unique<SourcePointDescriptor>());
            if (!otherMeasured.back()->ReadBalloonData(Key, path))
                return;
            otherModels.push_back(std::make_unique<MeasuredModel>(otherMeasured.back().get()));
            if (m == 1)
                for (QObject* source : otherModels.back()->sources)
                    static_cast<MeasuredSource*>(source)->hasBalloonData = false;
        }
        services->GetProjectSettings()->SetAirAbsorption(true);
        omni.channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
            return Complex::fromPolar(0.5 + 0.001 * i, -0.02 * i);
        };
        if (uniformSources > 0)
            uniformModel = std::make_unique<MeasuredModel>(&measured, uniformSources);
        for (int n = 0; n < cabinetCount; ++n)
        {
            const int measuredModel = (n - n / 4 - 1) % measuredModels;
            if (uniformModel)
                cabinets.append(MakeCabinet(uniformModel.get(), n));
            else if (n % 4 == 0)
                cabinets.append(MakeCabinet(&omniModel, n));
            else if (measuredModel == 0)
                cabinets.append(MakeCabinet(&model, n));
            else
                cabinets.append(MakeCabinet(otherModels[size_t(measuredModel - 1)].get(), n));
        }
    }
    // A cabinet of descriptor in the place of the group's cabinet n.
    QSharedPointer<Loudspeaker> MakeCabinet(QObject* descriptor, int n)
    {
        auto cabinet = QSharedPointer<Loudspeaker>::create(1 + n, &app, services);
        cabinet->SetDescriptor(descriptor, false, false);
        PlaceSourcePoints(*cabinet, n);
        return cabinet;
    }
    void PlaceSourcePoints(const Loudspeaker& cabinet, int n)
    {
        int s = 0;
        for (SourcePoint* source : cabinet.GetSourcePoints())
        {
            source->SetCenter(Point(0.3 * n, -2.0 + 1.5 * n, 8.0 - 0.4 * (2 * n + s)));
            source->SetVerticalAngle(-4.0 * n - s);
            source->SetHorizontalAngle(7.0 * n);
            source->SetDelay(0.0002 * n + 0.00005 * s);
            ++s;
        }
    }
    // One more cabinet of the measured model, as a child of cabinet c.
    void AddChild(int c)
    {
        QSharedPointer<Loudspeaker> child = cabinets[c]->CreateChildLoudspeaker();
        child->SetDescriptor(&model, false, false);
        for (SourcePoint* source : child->GetSourcePoints())
            source->SetCenter(Point(0.0, 3.0, 4.0));
        cabinets[c]->AppendChildLoudspeaker(child);
    }
    // What a row of the group tables asks for: the low sources hidden on
    // the +y side, cabinet 2 muted, a child under cabinet 3, no cabinet 5.
    void SetUpRow(bool muteOne, bool withChild, bool withNull)
    {
        HideLowSourcesOnPlusY();
        if (muteOne)
            cabinets[2]->SetMute(true);
        if (withChild)
            AddChild(3);
        if (withNull)
            cabinets[5].reset();
    }
    // The sources below 6 m do not reach the points on the +y side.
    void HideLowSourcesOnPlusY()
    {
        app.m_hidden = [](const Point& listening, const Point& source) {
            return source.z() < 6.0 && listening.y() > 0.0;
        };
    }
    QTemporaryDir directory;
    SourcePointDescriptor measured;
    FakeApplication app;
    QSharedPointer<ProjectServiceProvider> services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    MeasuredModel model{&measured};
    FlatSourceDescriptor omni;
    OneSourceModel omniModel{&omni};
    std::vector<std::unique_ptr<SourcePointDescriptor>> otherMeasured;
    std::vector<std::unique_ptr<MeasuredModel>> otherModels;
    std::unique_ptr<MeasuredModel> uniformModel;
    QList<QSharedPointer<Loudspeaker>> cabinets;
};

struct Grid
{
    int thetaCount = 0;
    int phiCount = 0;
    double thetaStep = 0.0;
    double phiStep = 0.0;
    int symmetryMode = 0;
    QVector<double> frequencies;
    std::vector<Complex> values;
    std::vector<Complex> columns;
    Complex At(int f, int t, int p) const { return values[(size_t(f) * thetaCount + t) * phiCount + p]; }
    Complex Column(int f, int t, int c) const { return columns[(size_t(f) * thetaCount + t) * 2 + c]; }
};

Grid ReadGrid(const SourcePointDescriptor& plain, const BalloonFileWriter::Spec& spec)
{
    Grid g;
    g.thetaCount = spec.thetaCount;
    g.phiCount = spec.phiCount;
    g.thetaStep = spec.thetaStepWidth;
    g.phiStep = spec.phiStepWidth;
    g.symmetryMode = spec.symmetryMode;
    g.frequencies = plain.GetFrequencyVector();
    for (int f = 0; f < spec.frequencyCount; ++f)
        for (int t = 0; t < spec.thetaCount; ++t)
        {
            for (int p = 0; p < spec.phiCount; ++p)
            {
                // An azimuth that the symmetry maps onto column p (mode 2
                // turns by 90 degrees; columns that no azimuth reaches are
                // never read).
                const double column = p * spec.phiStepWidth;
                const double azimuth =
                    spec.symmetryMode == 2 ? (column >= 90.0 ? column - 90.0 : column + 270.0) : column;
                g.values.push_back(plain.GetBalloonData(Key, f, t * spec.thetaStepWidth, azimuth, false, 0.0));
            }
            for (int c = 0; c < 2; ++c)
                g.columns.push_back(plain.GetBalloonData(Key, f, t * spec.thetaStepWidth, 90.0 + 180.0 * c, true, 0.0));
        }
    return g;
}

double MapAzimuth(double a, int mode)
{
    switch (mode)
    {
    case 1:
        return a <= 180.0 ? a : 360.0 - a;
    case 2:
        if (a <= 90.0)
            return a + 90.0;
        return a < 270.0 ? 270.0 - a : a - 270.0;
    case 3:
    {
        const double q = a <= 180.0 ? a : 360.0 - a;
        return q <= 90.0 ? q : 180.0 - q;
    }
    case 4:
        return 0.0;
    }
    return a;
}

void Split(double x, int& index, double& fraction)
{
    index = int(x);
    fraction = x - index;
    if (index > 0 && fraction == 0.0)
    {
        --index;
        fraction = 1.0;
    }
}

// The balloon at one direction, written out as the interpolation rule
// says: bilinear over the cell, the magnitude kept where the neighbours
// cancel, flush-mount attenuation behind the mounting surface.
Complex ScalarBalloon(const Grid& g, const Case& c, double frequency, double theta, double phi, double mountAngle)
{
    int f = 0;
    for (int k = 1; k < g.frequencies.size(); ++k)
        if (std::fabs(g.frequencies[k] - frequency) < std::fabs(g.frequencies[f] - frequency))
            f = k;
    if (c.hasNormalAngle)
        phi += c.normalAngle;
    if (phi > 360.0)
        phi -= 360.0;
    double azimuth = std::fmod(phi, 360.0);
    if (azimuth < 0.0)
        azimuth += 360.0;
    const bool columns = c.beamcraft && c.verticalPlane;
    double position = 0.0;
    if (columns)
        position = std::fabs(azimuth - 270.0) < 0.1 ? 1.0 : 0.0;
    else if (g.symmetryMode != 4)
        position = MapAzimuth(azimuth, g.symmetryMode) / g.phiStep;
    const int phiCount = columns ? 2 : g.phiCount;
    int i;
    int j;
    double ft;
    double fp;
    Split(theta / g.thetaStep, i, ft);
    Split(position, j, fp);
    Complex result;
    if (i >= 0 && j >= 0 && ft >= 0.0 && fp >= 0.0 && i < g.thetaCount && j < phiCount)
    {
        const auto value = [&](int t, int p) { return columns ? g.Column(f, t, p) : g.At(f, t, p); };
        double re = 0.0;
        double im = 0.0;
        double magnitude = 0.0;
        bool inside = true;
        const int ti[4] = {i, i, i + 1, i + 1};
        const int pj[4] = {j, j + 1, j, j + 1};
        const double w[4] = {(1 - ft) * (1 - fp), (1 - ft) * fp, ft * (1 - fp), ft * fp};
        for (int n = 0; n < 4; ++n)
        {
            if (w[n] <= 0.0)
                continue;
            if (ti[n] >= g.thetaCount || pj[n] >= phiCount)
            {
                inside = false;
                break;
            }
            const Complex v = value(ti[n], pj[n]);
            re += v.real() * w[n];
            im += v.imag() * w[n];
            magnitude += std::sqrt(v.real() * v.real() + v.imag() * v.imag()) * w[n];
        }
        if (inside)
        {
            result = Complex(re, im);
            if (std::sqrt(re * re + im * im) < 0.99 * magnitude)
                result = Complex::fromPolar(magnitude, std::atan2(value(i, j).imag(), value(i, j).real()));
        }
    }
    if (c.flushMount)
    {
        bool behind = false;
        if (mountAngle == 0.0)
        {
            behind = theta >= 90.05;
        }
        else
        {
            const double t = theta * Pi / 180.0;
            const double p = phi * Pi / 180.0;
            behind = std::sin(t) * std::sin(p) / std::tan((mountAngle + 90.0) * Pi / 180.0) > std::cos(t) + 0.05;
        }
        if (behind)
            result = Complex(result.real() * 0.001, result.imag() * 0.001);
    }
    return result;
}

// The whole chain for one point and frequency.
Complex ScalarSpl(const SourcePoint& source, const Grid& g, const Case& c, const FakeApplication& app,
    double speedOfSound, const Point& point, double frequency)
{
    double m[9];
    for (int column = 0; column < 3; ++column)
    {
        Point d(column == 0 ? 1.0 : 0.0, column == 1 ? 1.0 : 0.0, column == 2 ? 1.0 : 0.0);
        d.RotateZ(-source.GetHorizontalAngle());
        d.RotateY(-source.GetVerticalAngle());
        d.RotateX(-source.GetRotationAngle());
        d.RotateY(-source.GetSplayAngle());
        m[column] = d.x();
        m[3 + column] = d.y();
        m[6 + column] = d.z();
    }
    const Point center = source.GetCenter();
    const double wx = point.x() - center.x();
    const double wy = point.y() - center.y();
    const double wz = point.z() - center.z();
    const double dx = m[0] * wx + m[1] * wy + m[2] * wz;
    const double dy = m[3] * wx + m[4] * wy + m[5] * wz;
    const double dz = m[6] * wx + m[7] * wy + m[8] * wz;
    const double lateral = std::sqrt(dy * dy + dz * dz);
    const double theta = (lateral == 0.0 && dx == 0.0) ? 0.0 : std::atan2(lateral, dx) * 180.0 / Pi;
    double phi = std::atan2(dz, dy) * 180.0 / Pi;
    if (c.mirrored)
        phi = phi >= 0.0 ? 180.0 - phi : -180.0 - phi;
    const double r = std::sqrt(wx * wx + wy * wy + wz * wz);

    const double mountAngle = c.flushMount ? source.GetSplayAngle() : 0.0;
    const Complex b = ScalarBalloon(g, c, frequency, theta, phi, mountAngle);
    const Complex h = source.GetDspChannel()->GetTransferFunction(frequency, false, !c.air);
    double pr = b.real() * h.real() - b.imag() * h.imag();
    double pi = b.real() * h.imag() + b.imag() * h.real();
    if (c.beamcraft && frequency > 1000.0 && frequency < 4000.0 && theta > 45.0 && theta < 135.0 && phi > -120.0
        && phi < -60.0)
    {
        const double quarter = 0.25 * std::sqrt(pr * pr + pi * pi);
        const double replaced = 2.0 * Pi * std::cos((theta + phi) * r);
        pr = quarter * std::cos(replaced);
        pi = quarter * std::sin(replaced);
    }
    const double absorption = c.air ? app.CalculateAirAbsorption(frequency) : 0.0;
    const double attenuation = std::exp(-absorption * r * std::log(10.0) / 20.0);
    const double delay = c.extraDelay + source.GetDelay();
    const double phase = -(2.0 * Pi * frequency * delay + 2.0 * Pi * frequency / speedOfSound * r);
    const double magnitude = attenuation / std::max(0.99, r);
    const double er = magnitude * std::cos(phase);
    const double ei = magnitude * std::sin(phase);
    return Complex(pr * er - pi * ei, pr * ei + pi * er);
}

bool Close(const Complex& fast, const Complex& scalar)
{
    const double difference = std::hypot(fast.real() - scalar.real(), fast.imag() - scalar.imag());
    return difference <= Tolerance * scalar.abs() || (scalar.abs() == 0.0 && fast.abs() == 0.0);
}
} // namespace

class TestSplKernel : public QObject
{
    Q_OBJECT

private slots:
    void againstScalarFormulas_data();
    void againstScalarFormulas();
    void groupBlocksEqualPointByPoint();
    void pointBlocksEqualSingleEvaluations_data();
    void pointBlocksEqualSingleEvaluations();
    void groupSumLanesAcrossCabinetsEqualCabinetSums_data();
    void groupSumLanesAcrossCabinetsEqualCabinetSums();
    void groupBroadbandLanesAcrossCabinetsEqualCabinetSums_data();
    void groupBroadbandLanesAcrossCabinetsEqualCabinetSums();
    void groupBroadbandLanesOfSourcePointsSharingMemoEntries();
    void groupSumFollowsChangesBetweenCalls_data();
    void groupSumFollowsChangesBetweenCalls();
    void bandBlocksEqualPointSums_data();
    void bandBlocksEqualPointSums();
    void pointSourceGroupEnergyBlocksEqualPointByPoint_data();
    void pointSourceGroupEnergyBlocksEqualPointByPoint();
    void sourcePointLanesEqualSingleEvaluations_data();
    void sourcePointLanesEqualSingleEvaluations();
    void singleEvaluationFollowsChannelRebuild();
    void evaluationsFollowBalloonReplacement_data();
    void evaluationsFollowBalloonReplacement();
    void evaluationsFollowProjectAir_data();
    void evaluationsFollowProjectAir();
    void omnidirectionalWithoutDirections_data();
    void omnidirectionalWithoutDirections();
    void evaluationsTakeTheBuildsFusedSteps();
    void laneFunctionsAgainstLibrary_data();
    void laneFunctionsAgainstLibrary();
    void sourcePointLanesLeaveOutCornersOfWeightZero_data();
    void sourcePointLanesLeaveOutCornersOfWeightZero();
    void unchangedListsSkipTheLaneByLaneSteps_data();
    void unchangedListsSkipTheLaneByLaneSteps();
    void blocksOfAListKeepTheirEntries();
};

void TestSplKernel::againstScalarFormulas_data()
{
    QTest::addColumn<int>("symmetryMode");
    // The balloon's turn about its axis (degrees), 0 for none.
    QTest::addColumn<double>("normalAngle");
    QTest::addColumn<bool>("flushMount");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<bool>("air");
    QTest::addColumn<bool>("beamcraft");
    QTest::addColumn<double>("splay");
    QTest::addColumn<double>("extraDelay");
    QTest::newRow("full circle, air, no turn") << 0 << 0.0 << false << false << true << false << 0.0 << 0.0;
    QTest::newRow("halves, turned balloon, mirrored, no air")
        << 1 << 30.0 << false << true << false << false << 0.0 << 0.002;
    QTest::newRow("vertical halves, flush mounted flat") << 2 << 0.0 << true << false << true << false << 0.0 << 0.0;
    QTest::newRow("quarters, flush mounted on a tilted surface")
        << 3 << 30.0 << true << false << true << false << 5.0 << 0.0;
    QTest::newRow("rotationally symmetric") << 4 << 0.0 << false << true << true << false << 0.0 << 0.0;
    // Grids without a turn, columns or flush mounting are located by a form
    // of their own for each symmetry mode.
    QTest::newRow("halves, plain grid") << 1 << 0.0 << false << false << true << false << 0.0 << 0.0;
    QTest::newRow("vertical halves, plain grid, mirrored") << 2 << 0.0 << false << true << true << false << 0.0 << 0.0;
    QTest::newRow("quarters, plain grid") << 3 << 0.0 << false << false << true << false << 0.0 << 0.0;
    QTest::newRow("vertical-plane columns with the beamcraft window")
        << 1 << 0.0 << false << false << true << true << 0.0 << 0.0;
    QTest::newRow("delay of many turns, far beyond the fast sine range")
        << 0 << 0.0 << false << false << true << false << 0.0 << 100.0;
    QTest::newRow("balloon turned by several turns") << 0 << 1500.0 << false << true << true << false << 0.0 << 0.0;
}

void TestSplKernel::againstScalarFormulas()
{
    QFETCH(int, symmetryMode);
    QFETCH(double, normalAngle);
    QFETCH(bool, flushMount);
    QFETCH(bool, mirrored);
    QFETCH(bool, air);
    QFETCH(bool, beamcraft);
    QFETCH(double, splay);
    QFETCH(double, extraDelay);
    Case c;
    c.symmetryMode = symmetryMode;
    c.phiStepWidth = symmetryMode == 0 ? 10.0 : (symmetryMode == 4 ? 360.0 : 10.0);
    c.phiCount = symmetryMode == 0 ? 36 : (symmetryMode == 4 ? 1 : 19);
    c.verticalPlane = beamcraft;
    c.hasNormalAngle = normalAngle != 0.0;
    c.normalAngle = normalAngle;
    c.flushMount = flushMount;
    c.mirrored = mirrored;
    c.air = air;
    c.beamcraft = beamcraft;
    c.splay = splay;
    c.extraDelay = extraDelay;

    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("kernel.dat"));
    const BalloonFileWriter::Spec spec = SpecFor(c);
    QVERIFY(BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(spec)));
    SourcePointDescriptor plain;
    QVERIFY(plain.ReadBalloonData(Key, path));
    SourcePointDescriptor measured;
    QVariantMap entry;
    if (c.hasNormalAngle)
        entry.insert(QStringLiteral("normalAngles"), QVariantMap{{Key, QVariantList{c.normalAngle}}});
    entry.insert(QStringLiteral("flushMountAttenuation"), flushMount);
    QVERIFY(measured.Read(entry));
    QVERIFY(measured.ReadBalloonData(Key, path));
    const Grid grid = ReadGrid(plain, spec);

    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(true);
    const double speedOfSound = services->GetProjectSettings()->GetSpeedOfSound();
    MeasuredSource descriptor(&measured);
    descriptor.flushMount = flushMount;
    descriptor.channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    SourcePoint source(&descriptor, &app, services, Trevalo::MountingFlown);
    source.SetCenter(Point(1.0, -2.0, 8.0));
    source.SetHorizontalAngle(20.0);
    source.SetVerticalAngle(-7.0);
    source.SetRotationAngle(15.0);
    source.SetSplayAngle(splay);
    source.SetDelay(0.0003);
    source.SetMirrored(mirrored);
    QCOMPARE(source.GetSplayAngle(), splay);

    // Directions over the whole sphere (on the axes too) and distances from
    // inside the spreading limit to far away. The beamcraft window's pattern
    // cos((theta + phi) r) turns a unit in the last place of an angle into
    // r (theta + phi) of them, so that row stays near the source.
    const std::vector<double> distances =
        beamcraft ? std::vector<double>{0.3, 0.99, 1.7} : std::vector<double>{0.3, 0.99, 2.5, 40.0, 700.0};
    std::vector<Point> points;
    const Point center = source.GetCenter();
    for (double polar = 0.0; polar <= 180.0; polar += 7.5)
        for (double azimuth = -180.0; azimuth < 180.0; azimuth += 11.25)
            for (double r : distances)
            {
                const double t = polar * Pi / 180.0;
                const double a = azimuth * Pi / 180.0;
                points.emplace_back(center.x() + r * std::cos(t), center.y() + r * std::sin(t) * std::cos(a),
                    center.z() + r * std::sin(t) * std::sin(a));
            }
    const std::vector<double> frequencies = {99.2, 180.0, 1000.0, 1234.5, 3150.0, 12000.0, 20000.0};
    const int count = int(points.size());
    const int bands = int(frequencies.size());
    const int airMode = air ? 1 : 0;

    std::vector<Complex> map(size_t(count) * bands);
    source.AddSplAtPointsAndFrequencies(
        points.data(), count, frequencies.data(), bands, 1.0, extraDelay, airMode, beamcraft, true, false, map.data());
    int failures = 0;
    for (int k = 0; k < bands; ++k)
    {
        const double f = frequencies[size_t(k)];
        std::vector<Complex> block(static_cast<size_t>(count));
        source.AddSplAtPoints(points.data(), count, f, 1.0, extraDelay, airMode, beamcraft, true, false, block.data());
        for (int i = 0; i < count; ++i)
        {
            const Point& p = points[size_t(i)];
            const Complex single = source.CalculateSpl(p, f, 1.0, extraDelay, airMode, beamcraft, true, false);
            const Complex scalar = ScalarSpl(source, grid, c, app, speedOfSound, p, f);
            if (!Close(single, scalar) && ++failures <= 5)
                qWarning("at (%g, %g, %g), %g Hz: %.17g%+.17gi, scalar %.17g%+.17gi", p.x(), p.y(), p.z(), f,
                    single.real(), single.imag(), scalar.real(), scalar.imag());
            // Every block form gives the single evaluation's value exactly.
            QCOMPARE(block[size_t(i)].real(), single.real());
            QCOMPARE(block[size_t(i)].imag(), single.imag());
            QCOMPARE(map[size_t(k) * count + i].real(), single.real());
            QCOMPARE(map[size_t(k) * count + i].imag(), single.imag());
        }
    }
    QCOMPARE(failures, 0);

    // The source point side by side with itself: each lane shares its memo
    // entry with the next and is evaluated alone, the last as a lane of
    // the block.
    const SourcePoint* const sideBySide[] = {&source, &source, &source};
    constexpr int Lanes = 3;
    for (int i = 0; i < count; i += 37)
    {
        std::vector<Complex> sums(static_cast<size_t>(bands));
        source.AddSplAtFrequencies(points[size_t(i)], frequencies.data(), bands, 1.0, extraDelay, airMode, beamcraft,
            true, false, sums.data());
        std::vector<double> real(size_t(Lanes) * bands);
        std::vector<double> imag(size_t(Lanes) * bands);
        SourcePoint::CalculateSplOfSourcePointsAtFrequencies(sideBySide, Lanes, points[size_t(i)], frequencies.data(),
            bands, 1.0, extraDelay, airMode, beamcraft, true, false, real.data(), imag.data());
        for (int k = 0; k < bands; ++k)
        {
            QCOMPARE(sums[size_t(k)].real(), map[size_t(k) * count + i].real());
            QCOMPARE(sums[size_t(k)].imag(), map[size_t(k) * count + i].imag());
            // What a sum from zero adds, bit for bit.
            for (int lane = 0; lane < Lanes; ++lane)
            {
                QVERIFY(SameBits(0.0 + real[size_t(lane) * bands + k], sums[size_t(k)].real()));
                QVERIFY(SameBits(0.0 + imag[size_t(lane) * bands + k], sums[size_t(k)].imag()));
            }
        }
    }
}

// The map forms of a group (blocks of points, all bands of a broadband
// signal at once, cabinets locked once per block) give what the point by
// point forms give, exactly.
void TestSplKernel::groupBlocksEqualPointByPoint()
{
    Case c;
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("group.dat"));
    QVERIFY(BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(SpecFor(c))));
    SourcePointDescriptor measured;
    QVERIFY(measured.ReadBalloonData(Key, path));
    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(true);
    MeasuredModel model(&measured);
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (int n = 0; n < 3; ++n)
    {
        auto cabinet = QSharedPointer<Loudspeaker>::create(1, &app, services);
        cabinet->SetDescriptor(&model, false, false);
        int s = 0;
        for (SourcePoint* source : cabinet->GetSourcePoints())
        {
            source->SetCenter(Point(0.0, 0.0, 8.0 - 0.4 * (2 * n + s)));
            source->SetVerticalAngle(-4.0 * n);
            source->SetDelay(0.0002 * n);
            ++s;
        }
        cabinets.append(cabinet);
    }
    // More points than one block holds, so that blocks are cut.
    std::vector<Point> points;
    for (int i = 0; i < 150; ++i)
        points.emplace_back(2.0 + 0.7 * i, -9.0 + 0.13 * i, 1.2);
    const int count = int(points.size());

    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.frequency = 1000.0;
    parameters.considerObstacles = false;
    std::vector<Complex> block(static_cast<size_t>(count));
    SourceGroupAcoustics::CalculateSplAtPoints(
        parameters, points.data(), count, cabinets, false, true, 0.0, block.data());
    const QVector<double> frequencies = GetFrequencyVector(24);
    SourceGroupAcoustics::SplCalculationParameters broadband = parameters;
    broadband.frequency = -1.0;
    std::vector<double> map(static_cast<size_t>(count));
    SourceGroupAcoustics::CalculateBroadbandSplAtPoints(
        broadband, points.data(), count, cabinets, false, frequencies, 1, map.data());
    for (int i = 0; i < count; ++i)
    {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = points[size_t(i)];
        const Complex single = SourceGroupAcoustics::CalculateSpl(at, cabinets, false, true, 0.0);
        QCOMPARE(block[size_t(i)].real(), single.real());
        QCOMPARE(block[size_t(i)].imag(), single.imag());
        at.frequency = -1.0;
        const double energy = SourceGroupAcoustics::CalculateBroadbandSpl(at, cabinets, false, frequencies, 1).real();
        QVERIFY(energy > 0.0);
        QCOMPARE(map[size_t(i)], energy);
    }
    // A muted group is silent in the map too, unless mute is ignored.
    SourceGroupAcoustics::CalculateBroadbandSplAtPoints(
        broadband, points.data(), count, cabinets, true, frequencies, 1, map.data());
    QCOMPARE(map.front(), 0.0);
    broadband.ignoreMute = true;
    SourceGroupAcoustics::CalculateBroadbandSplAtPoints(
        broadband, points.data(), count, cabinets, true, frequencies, 1, map.data());
    QVERIFY(map.front() > 0.0);
}

void TestSplKernel::pointBlocksEqualSingleEvaluations_data()
{
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<bool>("considerObstacles");
    QTest::addColumn<bool>("beamcraftMode");
    QTest::newRow("one point") << 1 << 1 << false << false;
    QTest::newRow("7 points") << 7 << 1 << false << false;
    QTest::newRow("8 points") << 8 << 1 << false << false;
    QTest::newRow("9 points") << 9 << 1 << false << false;
    QTest::newRow("16 points") << 16 << 1 << false << false;
    QTest::newRow("17 points") << 17 << 1 << false << false;
    QTest::newRow("63 points") << 63 << 1 << false << false;
    QTest::newRow("64 points") << 64 << 1 << false << false;
    QTest::newRow("65 points") << 65 << 1 << false << false;
    QTest::newRow("127 points") << 127 << 1 << false << false;
    QTest::newRow("128 points, one whole block of lanes") << 128 << 1 << false << false;
    QTest::newRow("129 points, one past a block of lanes") << 129 << 1 << false << false;
    QTest::newRow("129 points, some hidden") << 129 << 1 << true << false;
    QTest::newRow("100 points") << 100 << 1 << false << false;
    QTest::newRow("100 points, some hidden") << 100 << 1 << true << false;
    QTest::newRow("100 points, beamcraft window") << 100 << 1 << false << true;
    QTest::newRow("600 points, more than a group block, some hidden") << 600 << 1 << true << false;
    QTest::newRow("65 points at three bands, some hidden") << 65 << 3 << true << false;
    QTest::newRow("23 points at three bands, beamcraft window") << 23 << 3 << false << true;
}

// Blocks of listening points, however they are cut into runs of lanes, give
// bit for bit what the single evaluation gives point by point: a source
// point's pressures added onto sums that hold values already (hidden
// points adding zero), from the points and from their coordinates as
// columns, and a group's sums of its cabinets, measured and
// omnidirectional ones, at one frequency.
void TestSplKernel::pointBlocksEqualSingleEvaluations()
{
    QFETCH(int, pointCount);
    QFETCH(int, bandCount);
    QFETCH(bool, considerObstacles);
    QFETCH(bool, beamcraftMode);
    EnergyGroup group(5);
    group.HideLowSourcesOnPlusY();
    std::vector<Point> points;
    for (int i = 0; i < pointCount; ++i)
        points.emplace_back(
            1.0 + 20.0 * std::cos(0.23 * i), 18.0 * std::sin(0.37 * i), 1.2 + 0.3 * (i % 5) + (i % 7 == 3 ? 6.0 : 0.0));
    const int count = pointCount;
    // The same points as columns of their coordinates, as a group hands
    // them to its source points.
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    for (const Point& point : points)
    {
        x.push_back(point.x());
        y.push_back(point.y());
        z.push_back(point.z());
    }
    const PointColumns columns{x.data(), y.data(), z.data()};
    const double frequencies[] = {2500.0, 125.0, 1600.0};
    const double amplitude = 0.7;
    const double extraDelay = 0.0003;
    const int projectAir = -1;
    const bool useDspSettings = true;
    int hidden = 0;
    int sounding = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet : group.cabinets)
        for (const SourcePoint* source : cabinet->GetSourcePoints())
        {
            std::vector<Complex> sums(size_t(count) * size_t(bandCount));
            for (size_t j = 0; j < sums.size(); ++j)
                sums[j] = j % 11 == 0 ? Complex(-0.0, -0.0) : Complex(0.001 * double(j), -0.002 * double(j));
            const std::vector<Complex> before = sums;
            std::vector<Complex> columnSums = sums;
            if (bandCount == 1)
                source->AddSplAtPoints(points.data(), count, frequencies[0], amplitude, extraDelay, projectAir,
                    beamcraftMode, useDspSettings, considerObstacles, sums.data());
            else
                source->AddSplAtPointsAndFrequencies(points.data(), count, frequencies, bandCount, amplitude,
                    extraDelay, projectAir, beamcraftMode, useDspSettings, considerObstacles, sums.data());
            source->AddSplAtPointsAndFrequencies(points.data(), count, frequencies, bandCount, amplitude, extraDelay,
                projectAir, beamcraftMode, useDspSettings, considerObstacles, columnSums.data(), &columns);
            for (int k = 0; k < bandCount; ++k)
                for (int i = 0; i < count; ++i)
                {
                    const Complex single = source->CalculateSpl(points[size_t(i)], frequencies[k], amplitude,
                        extraDelay, projectAir, beamcraftMode, useDspSettings, considerObstacles);
                    const size_t at = size_t(k) * size_t(count) + size_t(i);
                    const Complex expected = before[at] + single;
                    const std::pair<const char*, Complex> forms[] = {
                        {"in a block", sums[at]}, {"from columns", columnSums[at]}};
                    for (const auto& [form, value] : forms)
                        QVERIFY2(SameBits(value.real(), expected.real()) && SameBits(value.imag(), expected.imag()),
                            qPrintable(QStringLiteral("band %1, point %2: (%3, %4) %5, (%6, %7) alone")
                                           .arg(k)
                                           .arg(i)
                                           .arg(value.real(), 0, 'g', 17)
                                           .arg(value.imag(), 0, 'g', 17)
                                           .arg(QLatin1String(form))
                                           .arg(expected.real(), 0, 'g', 17)
                                           .arg(expected.imag(), 0, 'g', 17)));
                    // Some directions of the balloon are silent anyway.
                    const bool shadowed = single.abs() == 0.0
                        && source
                                ->CalculateSpl(points[size_t(i)], frequencies[k], amplitude, extraDelay, projectAir,
                                    beamcraftMode, useDspSettings, /*considerObstacles=*/false)
                                .abs()
                            > 0.0;
                    sounding += single.abs() > 0.0 ? 1 : 0;
                    hidden += shadowed ? 1 : 0;
                }
        }
    QVERIFY(sounding > 0);
    QCOMPARE(hidden > 0, considerObstacles);

    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.frequency = frequencies[0];
    parameters.amplitude = amplitude;
    parameters.considerObstacles = considerObstacles;
    constexpr bool groupMuted = false;
    std::vector<Complex> block(static_cast<size_t>(count));
    for (bool complexResult : {true, false})
    {
        SourceGroupAcoustics::CalculateSplAtPoints(
            parameters, points.data(), count, group.cabinets, groupMuted, complexResult, extraDelay, block.data());
        for (int i = 0; i < count; ++i)
        {
            SourceGroupAcoustics::SplCalculationParameters at = parameters;
            at.point = points[size_t(i)];
            const Complex single =
                SourceGroupAcoustics::CalculateSpl(at, group.cabinets, groupMuted, complexResult, extraDelay);
            const Complex value = block[size_t(i)];
            QVERIFY2(SameBits(value.real(), single.real()) && SameBits(value.imag(), single.imag()),
                qPrintable(QStringLiteral("complex %1, point %2: (%3, %4) in a block, (%5, %6) alone")
                               .arg(complexResult)
                               .arg(i)
                               .arg(value.real(), 0, 'g', 17)
                               .arg(value.imag(), 0, 'g', 17)
                               .arg(single.real(), 0, 'g', 17)
                               .arg(single.imag(), 0, 'g', 17)));
        }
    }
}

void TestSplKernel::groupSumLanesAcrossCabinetsEqualCabinetSums_data()
{
    QTest::addColumn<int>("cabinetCount");
    QTest::addColumn<bool>("considerObstacles");
    QTest::addColumn<bool>("muteOne");
    QTest::addColumn<bool>("ignoreMute");
    QTest::addColumn<bool>("withChild");
    QTest::addColumn<bool>("withNull");
    QTest::addColumn<int>("measuredModels");
    QTest::addColumn<int>("uniformSources");
    QTest::newRow("4 cabinets in one block of lanes") << 4 << false << false << false << false << false << 1 << 0;
    QTest::newRow("10 cabinets in one block of lanes") << 10 << false << false << false << false << false << 1 << 0;
    QTest::newRow("hidden source points") << 10 << true << false << false << false << false << 1 << 0;
    QTest::newRow("muted cabinet silent") << 10 << false << true << false << false << false << 1 << 0;
    QTest::newRow("muted cabinet with mute ignored") << 10 << false << true << true << false << false << 1 << 0;
    QTest::newRow("cabinet with a child cabinet, under its lock")
        << 10 << true << false << false << true << false << 1 << 0;
    QTest::newRow("no cabinet in one place") << 10 << false << false << false << false << true << 1 << 0;
    QTest::newRow("70 cabinets") << 70 << true << false << false << true << false << 1 << 0;
    // Cabinet 74's two source points are lanes 127 and 128.
    QTest::newRow("80 cabinets, one across two blocks of lanes")
        << 80 << true << false << false << true << false << 1 << 0;
    // Eleven source descriptors in turn, one of them without data: more
    // than a call keeps the facts of at once.
    QTest::newRow("cabinets of five models") << 16 << false << false << false << false << false << 5 << 0;
    // Cabinets of as many source points each, summed without the walk of
    // their runs.
    for (int sources = 1; sources <= 5; ++sources)
        QTest::newRow(qPrintable(QStringLiteral("cabinets of %1 source points each").arg(sources)))
            << 16 << true << false << false << false << false << 1 << sources;
    // Cabinet 21's three source points are lanes 63 to 65.
    QTest::newRow("30 cabinets of 3 source points, one across two blocks of lanes")
        << 30 << true << false << false << false << false << 1 << 3;
    QTest::newRow("cabinets of 3 source points, one muted, one missing")
        << 16 << true << true << false << false << true << 1 << 3;
    QTest::newRow("cabinets of 3 source points, one with a child cabinet")
        << 16 << true << false << false << true << false << 1 << 3;
}

namespace
{
// The group of a row of the group-sum table, set up as the row says, and
// the parameters of its evaluations.
std::unique_ptr<EnergyGroup> GroupOfRow(SourceGroupAcoustics::SplCalculationParameters& parameters)
{
    QFETCH(int, cabinetCount);
    QFETCH(bool, considerObstacles);
    QFETCH(bool, muteOne);
    QFETCH(bool, ignoreMute);
    QFETCH(bool, withChild);
    QFETCH(bool, withNull);
    QFETCH(int, measuredModels);
    QFETCH(int, uniformSources);
    auto group = std::make_unique<EnergyGroup>(cabinetCount, measuredModels, uniformSources);
    group->SetUpRow(muteOne, withChild, withNull);
    parameters.amplitude = 0.9;
    parameters.ignoreMute = ignoreMute;
    parameters.considerObstacles = considerObstacles;
    return group;
}
} // namespace

// The group's complex sum at a point, its cabinets' source points taken as
// the lanes of shared blocks, gives bit for bit what adding each cabinet's
// own sum in list order gives.
void TestSplKernel::groupSumLanesAcrossCabinetsEqualCabinetSums()
{
    QFETCH(int, cabinetCount);
    SourceGroupAcoustics::SplCalculationParameters parameters;
    const std::unique_ptr<EnergyGroup> row = GroupOfRow(parameters);
    EnergyGroup& group = *row;
    QCOMPARE(group.cabinets.size(), cabinetCount);
    const double extraDelay = 0.0002;
    constexpr bool groupMuted = false;
    int sounding = 0;
    for (double frequency : {125.0, 1000.0, 5000.0})
        for (int i = 0; i < 20; ++i)
        {
            parameters.frequency = frequency;
            parameters.point = Point(3.0 + 1.7 * i, -12.0 + 1.3 * i, 1.0 + 0.2 * (i % 3));
            double real = 0.0;
            double imag = 0.0;
            for (const QSharedPointer<Loudspeaker>& cabinet : group.cabinets)
            {
                const Complex value = cabinet ? cabinet->CalculateSpl(parameters.point, frequency, parameters.amplitude,
                                          /*complexSum=*/true, extraDelay, -1, false, parameters.ignoreMute,
                                          parameters.useDspSettings, parameters.considerObstacles)
                                              : Complex();
                real += value.real();
                imag += value.imag();
            }
            const Complex sum =
                SourceGroupAcoustics::CalculateSpl(parameters, group.cabinets, groupMuted, true, extraDelay);
            QVERIFY2(SameBits(sum.real(), real) && SameBits(sum.imag(), imag),
                qPrintable(QStringLiteral("%1 Hz, point %2: (%3, %4) over the group, (%5, %6) cabinet by cabinet")
                               .arg(frequency)
                               .arg(i)
                               .arg(sum.real(), 0, 'g', 17)
                               .arg(sum.imag(), 0, 'g', 17)
                               .arg(real, 0, 'g', 17)
                               .arg(imag, 0, 'g', 17)));
            const Complex energy =
                SourceGroupAcoustics::CalculateSpl(parameters, group.cabinets, groupMuted, false, extraDelay);
            QVERIFY(SameBits(energy.real(), Complex(real, imag).abs2()));
            sounding += real != 0.0 ? 1 : 0;
        }
    QCOMPARE(sounding, 60);
}

void TestSplKernel::groupBroadbandLanesAcrossCabinetsEqualCabinetSums_data()
{
    groupSumLanesAcrossCabinetsEqualCabinetSums_data();
}

namespace
{
// Compares the group's broadband level at 20 points, for pink noise and
// the IEC signal, linear and A-weighted, with what the cabinets' own band
// sums added in list order give; the first point that differs, else empty.
// sounding counts the levels above zero.
QString BroadbandAgainstCabinetSums(const QList<QSharedPointer<Loudspeaker>>& cabinets,
    SourceGroupAcoustics::SplCalculationParameters parameters, int& sounding)
{
    const QVector<double> frequencies = GetFrequencyVector(24);
    constexpr bool groupMuted = false;
    for (double signal : {double(BroadbandSignalPinkNoise), double(BroadbandSignalIec60268)})
        for (int weighting : {WeightingLinear, WeightingA})
        {
            parameters.frequency = signal;
            const BroadbandWeights& weights = BroadbandWeights::ForGrid(signal, weighting);
            for (int i = 0; i < 20; ++i)
            {
                parameters.point = Point(3.0 + 1.7 * i, -12.0 + 1.3 * i, 1.0 + 0.2 * (i % 3));
                Complex sums[BroadbandWeights::MaxBands];
                for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
                {
                    Complex values[BroadbandWeights::MaxBands];
                    if (cabinet)
                        cabinet->CalculateSplAtFrequencies(parameters.point, weights.Frequencies(), weights.Count(),
                            parameters.amplitude, /*extraDelay=*/0.0, -1, false, parameters.ignoreMute,
                            parameters.useDspSettings, parameters.considerObstacles, values);
                    for (int k = 0; k < weights.Count(); ++k)
                        sums[k] += values[k];
                }
                const double expected = weights.MeanSquareOf(sums);
                const double energy = SourceGroupAcoustics::CalculateBroadbandSpl(
                    parameters, cabinets, groupMuted, frequencies, weighting)
                                          .real();
                if (!SameBits(energy, expected))
                    return QStringLiteral("signal %1, weighting %2, point %3: %4 over the group, %5 cabinet by cabinet")
                        .arg(signal)
                        .arg(weighting)
                        .arg(i)
                        .arg(energy, 0, 'g', 17)
                        .arg(expected, 0, 'g', 17);
                sounding += energy > 0.0 ? 1 : 0;
            }
        }
    return QString();
}
} // namespace

// The group's broadband level at a point, the source points of all its
// cabinets located side by side, gives bit for bit what the cabinets' own
// band sums added in list order give.
void TestSplKernel::groupBroadbandLanesAcrossCabinetsEqualCabinetSums()
{
    QFETCH(int, cabinetCount);
    SourceGroupAcoustics::SplCalculationParameters parameters;
    const std::unique_ptr<EnergyGroup> row = GroupOfRow(parameters);
    EnergyGroup& group = *row;
    QCOMPARE(group.cabinets.size(), cabinetCount);
    int sounding = 0;
    const QString mismatch = BroadbandAgainstCabinetSums(group.cabinets, parameters, sounding);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(sounding, 80);
}

// More living source points than a thread's memo has entries, and more
// than one call evaluates side by side: the group list takes the cabinets
// from both ends in turn, so that blocks of lanes hold source points whose
// memo entries are shared, and still gives the cabinets' sums.
void TestSplKernel::groupBroadbandLanesOfSourcePointsSharingMemoEntries()
{
    EnergyGroup group(160);
    QList<QSharedPointer<Loudspeaker>> fromBothEnds;
    for (int c = 0; c < group.cabinets.size() / 2; ++c)
        fromBothEnds << group.cabinets[c] << group.cabinets[group.cabinets.size() - 1 - c];
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.considerObstacles = false;
    int sounding = 0;
    const QString mismatch = BroadbandAgainstCabinetSums(fromBothEnds, parameters, sounding);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(sounding, 80);
}

void TestSplKernel::groupSumFollowsChangesBetweenCalls_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("considerObstacles");
    for (const char* change :
        {"source point moved", "channel filtered", "warmer air", "air absorption off", "balloon data gone",
            "other balloon read", "other amplitude", "other frequency", "other descriptor, then its balloon data gone",
            "descriptor destroyed", "other extra delay", "DSP settings off", "cabinet muted", "cabinet unmuted",
            "mute ignored", "source points republished", "cabinet replaced in its place",
            "cabinet destroyed, then another made", "cabinet destroyed, then an empty one made", "cabinet left out",
            "cabinet added", "child cabinet added", "child cabinet removed"})
        for (bool obstacles : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(
                QLatin1String(change), obstacles ? QStringLiteral(", obstacles") : QString())))
                << QString::fromLatin1(change) << obstacles;
}

// A group's sum at a point after a change made between two sums is what
// the source points give one by one after it: the lanes a thread keeps
// from one call to the next follow every change of what they were made of.
void TestSplKernel::groupSumFollowsChangesBetweenCalls()
{
    QFETCH(QString, change);
    QFETCH(bool, considerObstacles);
    EnergyGroup group(10);
    group.HideLowSourcesOnPlusY();
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.considerObstacles = considerObstacles;
    parameters.amplitude = 0.9;
    parameters.frequency = 1000.0;
    double extraDelay = 0.0002;
    constexpr bool groupMuted = false;
    constexpr bool complexSum = true;
    // A cabinet's own source points, then those of its child cabinets.
    const auto sumOneByOne = [&](const Point& point) {
        double real = 0.0;
        double imag = 0.0;
        for (const QSharedPointer<Loudspeaker>& cabinet : group.cabinets)
        {
            if (cabinet->GetMute() && !parameters.ignoreMute)
                continue;
            double cabinetReal = 0.0;
            double cabinetImag = 0.0;
            QList<SourcePoint*> sources = cabinet->GetSourcePoints();
            for (const QSharedPointer<Loudspeaker>& child : cabinet->GetChildLoudspeakers())
                sources += child->GetSourcePoints();
            for (const SourcePoint* source : sources)
            {
                const Complex value = source->CalculateSpl(point, parameters.frequency, parameters.amplitude,
                    extraDelay, -1, false, parameters.useDspSettings, considerObstacles);
                cabinetReal += value.real();
                cabinetImag += value.imag();
            }
            real += cabinetReal;
            imag += cabinetImag;
        }
        return Complex(real, imag);
    };
    SourcePoint* moved = group.cabinets[3]->GetSourcePoints().first();
    // Outlive their use, not the group.
    std::unique_ptr<MeasuredSource> other;
    MeasuredModel otherModel(&group.measured);
    QSharedPointer<Loudspeaker> child;
    // Made before the first sums, so that the list alone changes.
    QSharedPointer<Loudspeaker> spare;
    QSharedPointer<Loudspeaker> left;
    // What the change starts from.
    if (change == QLatin1String("cabinet unmuted") || change == QLatin1String("mute ignored"))
    {
        group.cabinets[4]->SetMute(true);
    }
    else if (change == QLatin1String("descriptor destroyed"))
    {
        other = std::make_unique<MeasuredSource>(&group.measured);
        moved->SetDescriptor(other.get());
    }
    else if (change == QLatin1String("cabinet replaced in its place") || change == QLatin1String("cabinet added"))
    {
        spare = group.MakeCabinet(&group.model, 6);
    }
    else if (change == QLatin1String("DSP settings off"))
    {
        // A channel whose settings show.
        const int slot = 2;
        moved->SetBeamcraftFirGeqResampledData(
            slot, QVector<Complex>(moved->GetDspChannel()->GetFrequencyVector().size(), Complex(0.5, 0.1)));
        moved->SetBeamcraftSlotIndex(slot);
    }
    else if (change == QLatin1String("child cabinet added"))
    {
        // Made apart, so that only the adding is the change.
        child = QSharedPointer<Loudspeaker>::create(99, &group.app, group.services);
        child->SetDescriptor(&group.model, false, false);
        for (SourcePoint* source : child->GetSourcePoints())
            source->SetCenter(Point(0.0, 3.0, 4.0));
    }
    else if (change == QLatin1String("child cabinet removed"))
    {
        group.AddChild(3);
        child = group.cabinets[3]->GetChildLoudspeakers().first();
    }
    // The last two points on the side where the low sources are hidden.
    const auto compare = [&](const char* when) {
        for (int i = 0; i < 8; ++i)
        {
            const double y = i < 6 ? -12.0 + 1.3 * i : 2.0 + 3.0 * (i - 6);
            parameters.point = Point(3.0 + 1.7 * i, y, 1.0 + 0.2 * (i % 3));
            const Complex sum =
                SourceGroupAcoustics::CalculateSpl(parameters, group.cabinets, groupMuted, complexSum, extraDelay);
            const Complex expected = sumOneByOne(parameters.point);
            QVERIFY2(SameBits(sum.real(), expected.real()) && SameBits(sum.imag(), expected.imag()),
                qPrintable(QStringLiteral("%1, point %2: (%3, %4) over the group, (%5, %6) one by one")
                               .arg(QLatin1String(when))
                               .arg(i)
                               .arg(sum.real(), 0, 'g', 17)
                               .arg(sum.imag(), 0, 'g', 17)
                               .arg(expected.real(), 0, 'g', 17)
                               .arg(expected.imag(), 0, 'g', 17)));
        }
    };
    compare("before");
    const Complex before =
        SourceGroupAcoustics::CalculateSpl(parameters, group.cabinets, groupMuted, complexSum, extraDelay);
    if (change == QLatin1String("source point moved"))
    {
        moved->SetCenter(moved->GetCenter() + Point(0.0, 0.5, -0.3));
    }
    else if (change == QLatin1String("channel filtered"))
    {
        const int slot = 2;
        moved->SetBeamcraftFirGeqResampledData(
            slot, QVector<Complex>(moved->GetDspChannel()->GetFrequencyVector().size(), Complex(0.5, 0.1)));
        moved->SetBeamcraftSlotIndex(slot);
    }
    else if (change == QLatin1String("warmer air"))
    {
        group.services->GetProjectSettings()->SetTemperature(308.15);
    }
    else if (change == QLatin1String("air absorption off"))
    {
        group.services->GetProjectSettings()->SetAirAbsorption(false);
    }
    else if (change == QLatin1String("balloon data gone"))
    {
        // Nothing is published: the descriptor says so from now on.
        for (QObject* source : group.model.sources)
            static_cast<MeasuredSource*>(source)->hasBalloonData = false;
    }
    else if (change == QLatin1String("other balloon read"))
    {
        BalloonFileWriter::Spec spec = SpecFor(Case());
        spec.magnitude = [](int f, int t, int p) { return double((f * 3 + t * 17 + p * 5) % 150 + 60); };
        const QString path = group.directory.filePath(QStringLiteral("other.dat"));
        QVERIFY(BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(spec)));
        QVERIFY(group.measured.ReadBalloonData(Key, path));
    }
    else if (change == QLatin1String("other amplitude"))
    {
        parameters.amplitude = 0.45;
    }
    else if (change == QLatin1String("other frequency"))
    {
        parameters.frequency = 1250.0;
    }
    else if (change == QLatin1String("other descriptor, then its balloon data gone"))
    {
        // The lanes take the new descriptor in one sum; the next must still
        // ask it, which says nothing is to be read any more.
        other = std::make_unique<MeasuredSource>(&group.measured);
        moved->SetDescriptor(other.get());
        parameters.point = Point(3.0, -12.0, 1.0);
        (void)SourceGroupAcoustics::CalculateSpl(parameters, group.cabinets, groupMuted, complexSum, extraDelay);
        other->hasBalloonData = false;
    }
    else if (change == QLatin1String("descriptor destroyed"))
    {
        other.reset();
    }
    else if (change == QLatin1String("other extra delay"))
    {
        extraDelay = 0.0005;
    }
    else if (change == QLatin1String("DSP settings off"))
    {
        parameters.useDspSettings = false;
    }
    else if (change == QLatin1String("cabinet muted"))
    {
        group.cabinets[4]->SetMute(true);
    }
    else if (change == QLatin1String("cabinet unmuted"))
    {
        group.cabinets[4]->SetMute(false);
    }
    else if (change == QLatin1String("mute ignored"))
    {
        parameters.ignoreMute = true;
    }
    else if (change == QLatin1String("source points republished"))
    {
        // As many source points as before, others.
        group.cabinets[5]->SetDescriptor(&otherModel, false, false);
        group.PlaceSourcePoints(*group.cabinets[5], 6);
    }
    else if (change == QLatin1String("cabinet replaced in its place"))
    {
        left = group.cabinets[5];
        group.cabinets[5] = spare;
    }
    else if (change == QLatin1String("cabinet destroyed, then another made"))
    {
        // The new cabinet may take the address of the old one.
        group.cabinets[5].reset();
        group.cabinets[5] = group.MakeCabinet(&group.model, 6);
    }
    else if (change == QLatin1String("cabinet destroyed, then an empty one made"))
    {
        // Mostly at the address of the old one, and without a list of its
        // own to publish.
        group.cabinets[5].reset();
        group.cabinets[5] = QSharedPointer<Loudspeaker>::create(6, &group.app, group.services);
    }
    else if (change == QLatin1String("cabinet left out"))
    {
        left = group.cabinets.takeLast();
    }
    else if (change == QLatin1String("cabinet added"))
    {
        group.cabinets.append(spare);
    }
    else if (change == QLatin1String("child cabinet added"))
    {
        group.cabinets[3]->AppendChildLoudspeaker(child);
    }
    else if (change == QLatin1String("child cabinet removed"))
    {
        group.cabinets[3]->RemoveChildLoudspeaker(child);
    }
    parameters.point = Point(3.0, -12.0, 1.0);
    const Complex after =
        SourceGroupAcoustics::CalculateSpl(parameters, group.cabinets, groupMuted, complexSum, extraDelay);
    QVERIFY2(!SameBits(after.real(), before.real()), "the change does not show at the first point");
    compare("after");
}

void TestSplKernel::bandBlocksEqualPointSums_data()
{
    QTest::addColumn<bool>("considerObstacles");
    QTest::addColumn<bool>("muteOne");
    QTest::addColumn<bool>("ignoreMute");
    QTest::addColumn<bool>("withChild");
    QTest::addColumn<int>("pointCount");
    // What the single evaluations show: some cabinets' values silent, some
    // points silent altogether.
    QTest::addColumn<bool>("silentCabinetValues");
    QTest::addColumn<bool>("silentPoints");
    QTest::newRow("plain, blocks of lanes cut") << false << false << false << false << 150 << false << false;
    QTest::newRow("hidden source points") << true << false << false << false << 150 << true << false;
    QTest::newRow("muted cabinet silent") << false << true << false << false << 150 << true << false;
    QTest::newRow("muted cabinet with mute ignored") << false << true << true << false << 150 << false << false;
    QTest::newRow("cabinet with a child cabinet") << true << false << false << true << 150 << true << false;
    QTest::newRow("more points than a group block, some wholly hidden")
        << true << false << false << false << 700 << true << true;
    QTest::newRow("one point") << true << false << false << false << 1 << false << false;
}

// The energy sums of a map (interferences off) in blocks of points and
// bands give, point for point and bit for bit, what the single evaluation
// gives: each cabinet's own sum of its source points' |p|^2, the group's
// sum of its cabinets in list order; hidden source points and muted
// cabinets add nothing. The group's complex sums of several bands in one
// walk likewise.
void TestSplKernel::bandBlocksEqualPointSums()
{
    QFETCH(bool, considerObstacles);
    QFETCH(bool, muteOne);
    QFETCH(bool, ignoreMute);
    QFETCH(bool, withChild);
    QFETCH(int, pointCount);
    QFETCH(bool, silentCabinetValues);
    QFETCH(bool, silentPoints);
    EnergyGroup group;
    QCOMPARE(group.cabinets.size(), 4);
    // Beyond x = 60 m every source is hidden; on the +y side the lower ones.
    constexpr double HiddenBeyond = 60.0;
    group.app.m_hidden = [](const Point& listening, const Point& source) {
        return listening.x() > HiddenBeyond || (source.z() < 6.0 && listening.y() > 0.0);
    };
    if (muteOne)
        group.cabinets[1]->SetMute(true);
    if (withChild)
    {
        group.AddChild(2);
        QVERIFY(!group.cabinets[2]->IsEvaluatedWithoutLock());
    }
    std::vector<Point> points;
    for (int i = 0; i < pointCount; ++i)
        points.emplace_back(2.0 + 0.11 * i, -9.0 + 0.13 * i, 1.2 + 0.3 * (i % 5));
    const int count = pointCount;
    const double frequencies[] = {1000.0, 1000.0 / 1.1, 1000.0 * 1.1, 125.0, 6300.0};
    constexpr int Bands = 5;
    const double amplitude = 0.7;
    const double extraDelay = 0.0003;
    const int projectAir = -1;
    const bool beamcraftMode = false;
    const bool useDspSettings = true;
    const bool complexSum = false;

    // Each cabinet, waiting and trying.
    std::vector<double> block(size_t(count) * Bands);
    std::vector<double> tried(size_t(count) * Bands);
    int silentValues = 0;
    for (int c = 0; c < group.cabinets.size(); ++c)
    {
        const QSharedPointer<Loudspeaker>& cabinet = group.cabinets[c];
        cabinet->CalculateEnergyAtPointsAndFrequencies(points.data(), count, frequencies, Bands, amplitude, extraDelay,
            projectAir, beamcraftMode, ignoreMute, useDspSettings, considerObstacles, block.data());
        QVERIFY(cabinet->TryCalculateEnergyAtPointsAndFrequencies(points.data(), count, frequencies, Bands, amplitude,
            extraDelay, projectAir, beamcraftMode, ignoreMute, useDspSettings, considerObstacles, tried.data()));
        for (int k = 0; k < Bands; ++k)
            for (int i = 0; i < count; ++i)
            {
                const double single =
                    cabinet
                        ->CalculateSpl(points[size_t(i)], frequencies[k], amplitude, complexSum, extraDelay, projectAir,
                            beamcraftMode, ignoreMute, useDspSettings, considerObstacles)
                        .real();
                const size_t at = size_t(k) * size_t(count) + size_t(i);
                QVERIFY2(SameBits(block[at], single),
                    qPrintable(QStringLiteral("cabinet %1, band %2, point %3: %4 in a block, %5 alone")
                                   .arg(c)
                                   .arg(k)
                                   .arg(i)
                                   .arg(block[at], 0, 'g', 17)
                                   .arg(single, 0, 'g', 17)));
                QVERIFY(SameBits(tried[at], single));
                silentValues += single == 0.0 ? 1 : 0;
            }
    }

    // The group, as the map sums it point by point.
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.amplitude = amplitude;
    parameters.ignoreMute = ignoreMute;
    parameters.considerObstacles = considerObstacles;
    constexpr bool groupMuted = false;
    SourceGroupAcoustics::CalculateEnergyAtPoints(
        parameters, points.data(), count, frequencies, Bands, group.cabinets, groupMuted, extraDelay, block.data());
    int silentSums = 0;
    for (int k = 0; k < Bands; ++k)
        for (int i = 0; i < count; ++i)
        {
            double single = 0.0;
            for (const QSharedPointer<Loudspeaker>& cabinet : group.cabinets)
                single += cabinet
                              ->CalculateSpl(points[size_t(i)], frequencies[k], amplitude, complexSum, extraDelay,
                                  projectAir, beamcraftMode, ignoreMute, useDspSettings, considerObstacles)
                              .real();
            const double value = block[size_t(k) * size_t(count) + size_t(i)];
            QVERIFY2(SameBits(value, single),
                qPrintable(QStringLiteral("band %1, point %2: %3 in a block, %4 alone")
                               .arg(k)
                               .arg(i)
                               .arg(value, 0, 'g', 17)
                               .arg(single, 0, 'g', 17)));
            silentSums += single == 0.0 ? 1 : 0;
        }
    // The group's complex sums of the same bands in one walk, and their
    // energies, as each band sums them point by point.
    std::vector<Complex> complexBlock(block.size());
    for (bool complexResult : {true, false})
    {
        SourceGroupAcoustics::CalculateSplAtPointsAndFrequencies(parameters, points.data(), count, frequencies, Bands,
            group.cabinets, groupMuted, complexResult, extraDelay, complexBlock.data());
        for (int k = 0; k < Bands; ++k)
            for (int i = 0; i < count; ++i)
            {
                SourceGroupAcoustics::SplCalculationParameters at = parameters;
                at.point = points[size_t(i)];
                at.frequency = frequencies[k];
                const Complex single =
                    SourceGroupAcoustics::CalculateSpl(at, group.cabinets, groupMuted, complexResult, extraDelay);
                const Complex value = complexBlock[size_t(k) * size_t(count) + size_t(i)];
                QVERIFY2(SameBits(value.real(), single.real()) && SameBits(value.imag(), single.imag()),
                    qPrintable(QStringLiteral("complex %1, band %2, point %3: (%4, %5) in a block, (%6, %7) alone")
                                   .arg(complexResult)
                                   .arg(k)
                                   .arg(i)
                                   .arg(value.real(), 0, 'g', 17)
                                   .arg(value.imag(), 0, 'g', 17)
                                   .arg(single.real(), 0, 'g', 17)
                                   .arg(single.imag(), 0, 'g', 17)));
            }
    }
    // The rows show what they claim: hidden points and a muted cabinet
    // silence values, which the block must silence too.
    QCOMPARE(silentValues > 0, silentCabinetValues);
    QCOMPARE(silentSums > 0, silentPoints);
    // A muted group adds nothing unless mute is ignored.
    constexpr bool mutedGroup = true;
    SourceGroupAcoustics::CalculateEnergyAtPoints(
        parameters, points.data(), count, frequencies, Bands, group.cabinets, mutedGroup, extraDelay, block.data());
    QCOMPARE(std::count(block.begin(), block.end(), 0.0) == qsizetype(block.size()), !ignoreMute);
}

void TestSplKernel::pointSourceGroupEnergyBlocksEqualPointByPoint_data()
{
    QTest::addColumn<double>("signal");
    QTest::addColumn<int>("weighting");
    QTest::addColumn<bool>("includeMuted");
    QTest::newRow("1 kHz") << 1000.0 << 0 << false;
    QTest::newRow("1 kHz, muted included") << 1000.0 << 0 << true;
    QTest::newRow("pink noise, linear") << -1.0 << 0 << false;
    QTest::newRow("IEC noise, A-weighted") << -2.0 << 1 << false;
    QTest::newRow("pink noise, C-weighted, muted included") << -1.0 << 2 << true;
}

// A point-source group's energy sums in blocks, single frequency and
// broadband over the grid of every 24th of an octave, equal to the single
// evaluations band by band, weighted and added in grid order.
void TestSplKernel::pointSourceGroupEnergyBlocksEqualPointByPoint()
{
    QFETCH(double, signal);
    QFETCH(int, weighting);
    QFETCH(bool, includeMuted);
    EnergyGroup energyGroup;
    energyGroup.HideLowSourcesOnPlusY();
    energyGroup.cabinets[0]->SetMute(true);
    auto group = QSharedPointer<PointSourceGroup>::create(&energyGroup.app, energyGroup.services);
    group->SetAllLoudspeakers(energyGroup.cabinets);
    std::vector<Point> points;
    for (int i = 0; i < 90; ++i)
        points.emplace_back(2.0 + 0.31 * i, -9.0 + 0.2 * i, 1.2);
    const int count = int(points.size());
    const double amplitude = 1.3;
    constexpr bool interferences = false;
    std::vector<double> expected(size_t(count), 0.0);
    std::vector<double> block(static_cast<size_t>(count));
    if (signal > 0.0)
    {
        const double offset = 0.0004;
        std::vector<Complex> sums(static_cast<size_t>(count));
        group->CalculateSplAtPoints(
            points.data(), count, signal, amplitude, offset, interferences, includeMuted, sums.data());
        for (int i = 0; i < count; ++i)
        {
            block[size_t(i)] = sums[size_t(i)].real();
            QCOMPARE(sums[size_t(i)].imag(), 0.0);
            expected[size_t(i)] =
                group->CalculateSpl(points[size_t(i)], signal, amplitude, offset, interferences, includeMuted).real();
        }
    }
    else
    {
        group->CalculateBroadbandSplAtPoints(
            points.data(), count, signal, amplitude, weighting, includeMuted, block.data());
        const QVector<double> frequencies = GetFrequencyVector(24);
        const QVector<double> levels = GetBroadbandLevels(frequencies, int(signal));
        const QVector<double> curve =
            weighting == 0 ? QVector<double>(frequencies.size(), 1.0) : GetWeightingVector(frequencies, weighting);
        double shares = 0.0;
        for (int k = 0; k < frequencies.size(); ++k)
        {
            shares += levels[k];
            const double weight = levels[k] * (curve[k] * curve[k]);
            if (weight == 0.0)
                continue;
            for (int i = 0; i < count; ++i)
                expected[size_t(i)] +=
                    group->CalculateSpl(points[size_t(i)], frequencies[k], amplitude, 0.0, interferences, includeMuted)
                        .real()
                    * weight;
        }
        for (double& value : expected)
            value /= shares;
    }
    for (int i = 0; i < count; ++i)
    {
        QVERIFY(expected[size_t(i)] > 0.0);
        QVERIFY2(SameBits(block[size_t(i)], expected[size_t(i)]),
            qPrintable(QStringLiteral("point %1: %2 in a block, %3 band by band")
                           .arg(i)
                           .arg(block[size_t(i)], 0, 'g', 17)
                           .arg(expected[size_t(i)], 0, 'g', 17)));
    }
}

void TestSplKernel::sourcePointLanesEqualSingleEvaluations_data()
{
    QTest::addColumn<bool>("beamcraftMode");
    QTest::addColumn<bool>("considerObstacles");
    // One lane of a block with a delay far beyond the fast sine's range,
    // among lanes within it.
    QTest::addColumn<bool>("farLane");
    QTest::newRow("plain") << false << false << false;
    QTest::newRow("beamcraft window") << true << false << false;
    QTest::newRow("some hidden") << false << true << false;
    QTest::newRow("one lane of a far delay") << false << false << true;
}

// Source points of every kind side by side as the lanes of one block give
// what each gives alone, exactly: balloons of every symmetry, turned, flush
// mounted on a tilted surface, mirrored; an omnidirectional source, one
// asked direction by direction, one without balloon data; lane counts that
// fill blocks of 4, 8, 16 and wider ones and cut them.
void TestSplKernel::sourcePointLanesEqualSingleEvaluations()
{
    QFETCH(bool, beamcraftMode);
    QFETCH(bool, considerObstacles);
    QFETCH(bool, farLane);
    QTemporaryDir directory;
    FakeApplication app;
    app.m_hidden = [](const Point& listening, const Point& source) { return source.z() < 6.0 && listening.y() > 0.0; };
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(true);
    const auto response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    struct Kind
    {
        int symmetryMode;
        bool normalAngle;
        bool flushMount;
    };
    const Kind kinds[] = {{0, false, false}, {1, true, false}, {3, true, true}, {4, false, false}};
    std::vector<std::unique_ptr<SourcePointDescriptor>> balloons;
    std::vector<std::unique_ptr<FlatSourceDescriptor>> descriptors;
    for (const Kind& kind : kinds)
    {
        Case c;
        c.symmetryMode = kind.symmetryMode;
        c.phiStepWidth = kind.symmetryMode == 4 ? 360.0 : 10.0;
        c.phiCount = kind.symmetryMode == 0 ? 36 : (kind.symmetryMode == 4 ? 1 : 19);
        c.verticalPlane = beamcraftMode;
        const QString path = directory.filePath(QStringLiteral("lanes%1.dat").arg(kind.symmetryMode));
        QVERIFY(BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(SpecFor(c))));
        auto measured = std::make_unique<SourcePointDescriptor>();
        QVariantMap entry;
        if (kind.normalAngle)
            entry.insert(QStringLiteral("normalAngles"), QVariantMap{{Key, QVariantList{30.0}}});
        entry.insert(QStringLiteral("flushMountAttenuation"), kind.flushMount);
        QVERIFY(measured->Read(entry));
        QVERIFY(measured->ReadBalloonData(Key, path));
        auto source = std::make_unique<MeasuredSource>(measured.get());
        source->flushMount = kind.flushMount;
        source->channel.response = response;
        balloons.push_back(std::move(measured));
        descriptors.push_back(std::move(source));
    }
    auto omni = std::make_unique<FlatSourceDescriptor>();
    auto asked = std::make_unique<FlatSourceDescriptor>();
    asked->balloon = [](double f, double theta, double phi) {
        return Complex::fromPolar(1.0 + theta / 180.0 + f / 1e5, phi * Pi / 180.0);
    };
    auto withoutData = std::make_unique<FlatSourceDescriptor>();
    withoutData->hasBalloonData = false;
    for (auto* extra : {omni.get(), asked.get(), withoutData.get()})
        extra->channel.response = response;
    descriptors.push_back(std::move(omni));
    descriptors.push_back(std::move(asked));
    descriptors.push_back(std::move(withoutData));

    constexpr int MostLanes = SourcePoint::SourceLanes + 6;
    std::vector<std::unique_ptr<SourcePoint>> sources;
    std::vector<const SourcePoint*> lanes;
    for (int n = 0; n < MostLanes; ++n)
    {
        auto source = std::make_unique<SourcePoint>(
            descriptors[size_t(n) % descriptors.size()].get(), &app, services, Trevalo::MountingFlown);
        source->SetCenter(Point(0.5 * n, -1.0 + 0.3 * n, 9.0 - 0.2 * n));
        source->SetHorizontalAngle(5.0 * n);
        source->SetVerticalAngle(-3.0 * n);
        source->SetSplayAngle(5.0);
        // 5000 s turns the phase at 2.5 kHz by some 8e7 radians.
        source->SetDelay(farLane && n == 8 ? 5000.0 : 0.0001 * n);
        source->SetMirrored(n % 3 == 1);
        lanes.push_back(source.get());
        sources.push_back(std::move(source));
    }
    std::vector<Point> points;
    for (int i = 0; i < 24; ++i)
        points.emplace_back(
            0.2 + 30.0 * std::cos(0.27 * i), 25.0 * std::sin(0.31 * i), 9.0 - 0.8 * i + (i % 4 == 0 ? 0.0 : 0.1));
    const double frequencies[] = {125.0, 2500.0};
    const double amplitude = 0.8;
    const double extraDelay = 0.001;
    const int projectAir = -1;
    const bool useDspSettings = true;
    int silent = 0;
    int sounding = 0;
    for (int count : {1, 3, 4, 5, 8, 9, 16, 17, 21, 40, SourcePoint::SourceLanes, MostLanes})
        for (const Point& point : points)
            for (double frequency : frequencies)
            {
                Complex out[MostLanes];
                SourcePoint::CalculateSplOfSourcePoints(lanes.data(), count, point, frequency, amplitude, extraDelay,
                    projectAir, beamcraftMode, useDspSettings, considerObstacles, out);
                for (int i = 0; i < count; ++i)
                {
                    const Complex single = lanes[size_t(i)]->CalculateSpl(point, frequency, amplitude, extraDelay,
                        projectAir, beamcraftMode, useDspSettings, considerObstacles);
                    QCOMPARE(out[i].real(), single.real());
                    QCOMPARE(out[i].imag(), single.imag());
                    ++(single.abs() > 0.0 ? sounding : silent);
                }
            }
    QVERIFY(sounding > 0);
    QVERIFY(silent > 0);
}

// A single evaluation keeps the channel's response from one call to the
// next (for an omnidirectional source as for a measured one); a rebuilt
// channel (here a beamcraft filter of gain one half) must
// show in the very next call at the same point and frequency.
void TestSplKernel::singleEvaluationFollowsChannelRebuild()
{
    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    FlatSourceDescriptor descriptor;
    descriptor.channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    SourcePoint source(&descriptor, &app, services, Trevalo::MountingFlown);
    source.SetCenter(Point(0.0, 0.0, 6.0));
    const Point point(12.0, 3.0, 1.2);
    const double frequency = 1000.0;
    const double amplitude = 1.0;
    const double extraDelay = 0.0;
    const int airAbsorption = -1;
    const bool beamcraftMode = false;
    const bool useDspSettings = true;
    const bool considerObstacles = false;
    const auto evaluate = [&] {
        return source.CalculateSpl(
            point, frequency, amplitude, extraDelay, airAbsorption, beamcraftMode, useDspSettings, considerObstacles);
    };
    const auto evaluateReference = [&] {
        return source.CalculateSpl(
            point, frequency, amplitude, extraDelay, airAbsorption, beamcraftMode, !useDspSettings, considerObstacles);
    };
    const Complex before = evaluate();
    const Complex referenceBefore = evaluateReference();
    QVERIFY(before.abs() > 0.0);
    QCOMPARE(evaluate().real(), before.real());
    const int slot = 3;
    source.SetBeamcraftFirGeqResampledData(
        slot, QVector<Complex>(source.GetDspChannel()->GetFrequencyVector().size(), Complex(0.5, 0.0)));
    source.SetBeamcraftSlotIndex(slot);
    const Complex after = evaluate();
    QCOMPARE(after.real(), 0.5 * before.real());
    QCOMPARE(after.imag(), 0.5 * before.imag());
    // The reference response ignores the filter.
    QCOMPARE(evaluateReference().real(), referenceBefore.real());
}

void TestSplKernel::evaluationsFollowBalloonReplacement_data()
{
    QTest::addColumn<bool>("list");
    QTest::newRow("one source point per call") << false;
    QTest::newRow("a list of source points") << true;
}

// A descriptor whose balloon is replaced without a word to its source
// points: the very next evaluation must read the new balloon, as a source
// point made afterwards does, although nothing else has changed since the
// last one.
void TestSplKernel::evaluationsFollowBalloonReplacement()
{
    QFETCH(bool, list);
    QTemporaryDir directory;
    BalloonFileWriter::Spec spec = SpecFor(Case());
    const QString firstPath = directory.filePath(QStringLiteral("first.dat"));
    QVERIFY(BalloonFileWriter::WriteFile(firstPath, BalloonFileWriter::Encode(spec)));
    spec.magnitude = [](int f, int t, int p) { return double((f * 3 + t * 5 + p * 11) % 150 + 60); };
    const QString secondPath = directory.filePath(QStringLiteral("second.dat"));
    QVERIFY(BalloonFileWriter::WriteFile(secondPath, BalloonFileWriter::Encode(spec)));
    SourcePointDescriptor first;
    SourcePointDescriptor second;
    QVERIFY(first.ReadBalloonData(Key, firstPath));
    QVERIFY(second.ReadBalloonData(Key, secondPath));
    MeasuredSource descriptor(&first);
    descriptor.channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(true);
    const auto place = [](SourcePoint& source) {
        source.SetCenter(Point(0.0, 0.0, 8.0));
        source.SetVerticalAngle(-10.0);
    };
    const Point point(20.0, 6.0, 1.2);
    const double frequency = 1000.0;
    const double amplitude = 1.0;
    const double extraDelay = 0.0;
    const int projectAir = -1;
    const bool beamcraftMode = false;
    const bool useDspSettings = true;
    const bool considerObstacles = false;
    // Asked twice, so that the second answer comes from what the first left
    // behind.
    const auto evaluate = [&](const SourcePoint& source) {
        Complex value;
        for (int twice = 0; twice < 2; ++twice)
        {
            const SourcePoint* sources[] = {&source};
            if (list)
                SourcePoint::CalculateSplOfSourcePoints(sources, 1, point, frequency, amplitude, extraDelay, projectAir,
                    beamcraftMode, useDspSettings, considerObstacles, &value);
            else
                value = source.CalculateSpl(point, frequency, amplitude, extraDelay, projectAir, beamcraftMode,
                    useDspSettings, considerObstacles);
        }
        return value;
    };
    SourcePoint source(&descriptor, &app, services, Trevalo::MountingFlown);
    place(source);
    const Complex before = evaluate(source);

    descriptor.SetMeasured(&second);
    const Complex after = evaluate(source);
    SourcePoint fresh(&descriptor, &app, services, Trevalo::MountingFlown);
    place(fresh);
    const Complex expected = evaluate(fresh);
    QVERIFY(std::fabs(expected.abs() - before.abs()) > 1e-6 * before.abs());
    QCOMPARE(after.real(), expected.real());
    QCOMPARE(after.imag(), expected.imag());
}

void TestSplKernel::evaluationsFollowProjectAir_data()
{
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<double>("humidity");
    QTest::addColumn<bool>("airAbsorption");
    QTest::addColumn<int>("form");
    const struct
    {
        const char* name;
        double kelvin;
        double humidity;
        bool airAbsorption;
    } changes[] = {{"warmer air: slower phase, other absorption", 308.15, 50.0, true},
        {"drier air: other absorption", 293.15, 20.0, true}, {"air absorption switched off", 293.15, 50.0, false}};
    const char* forms[] = {"single", "block", "bands"};
    for (const auto& change : changes)
        for (int form = 0; form < 3; ++form)
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(change.name), QLatin1String(forms[form]))))
                << change.kelvin << change.humidity << change.airAbsorption << form;
}

// A source point evaluated again after the project's air changed gives what
// a source point evaluated for the first time gives, in every form.
void TestSplKernel::evaluationsFollowProjectAir()
{
    QFETCH(double, kelvin);
    QFETCH(double, humidity);
    QFETCH(bool, airAbsorption);
    QFETCH(int, form);
    // The application answers the air of its project.
    ProjectFixture fixture;
    FakeApplication& app = fixture.application;
    const QSharedPointer<ProjectServiceProvider_Interface> services = fixture.project.GetProjectServiceProvider();
    ProjectSettings* settings = services->GetProjectSettings().data();
    settings->SetAirAbsorption(true);
    settings->SetTemperature(293.15);
    settings->SetHumidity(50.0);
    FlatSourceDescriptor descriptor;
    descriptor.channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    const auto place = [](SourcePoint& source) {
        source.SetCenter(Point(0.0, 0.0, 8.0));
        source.SetDelay(0.002);
    };
    SourcePoint source(&descriptor, &app, services, Trevalo::MountingFlown);
    place(source);
    const Point points[] = {Point(60.0, 5.0, 1.2), Point(35.0, -12.0, 1.2), Point(80.0, 20.0, 1.2)};
    constexpr int Count = 3;
    const double frequencies[] = {2000.0, 4000.0, 8000.0};
    const double amplitude = 1.0;
    const double extraDelay = 0.0;
    const int projectAir = -1;
    const bool beamcraftMode = false;
    const bool useDspSettings = true;
    const bool considerObstacles = false;
    // Each form asked twice, so that the second answer comes from what the
    // first left behind.
    const auto evaluate = [&](const SourcePoint& at) {
        std::vector<Complex> values(Count);
        for (int twice = 0; twice < 2; ++twice)
        {
            std::fill(values.begin(), values.end(), Complex());
            if (form == 0)
                values[0] = at.CalculateSpl(points[0], frequencies[1], amplitude, extraDelay, projectAir, beamcraftMode,
                    useDspSettings, considerObstacles);
            else if (form == 1)
                at.AddSplAtPoints(points, Count, frequencies[1], amplitude, extraDelay, projectAir, beamcraftMode,
                    useDspSettings, considerObstacles, values.data());
            else
                at.AddSplAtFrequencies(points[0], frequencies, Count, amplitude, extraDelay, projectAir, beamcraftMode,
                    useDspSettings, considerObstacles, values.data());
        }
        return values;
    };
    const std::vector<Complex> before = evaluate(source);

    settings->SetTemperature(kelvin);
    settings->SetHumidity(humidity);
    settings->SetAirAbsorption(airAbsorption);
    const std::vector<Complex> after = evaluate(source);
    SourcePoint fresh(&descriptor, &app, services, Trevalo::MountingFlown);
    place(fresh);
    const std::vector<Complex> expected = evaluate(fresh);
    QVERIFY(std::fabs(expected[0].abs() - before[0].abs()) > 1e-9 * before[0].abs()
        || std::fabs(expected[0].arg() - before[0].arg()) > 1e-9);
    for (int i = 0; i < Count; ++i)
    {
        QCOMPARE(after[i].real(), expected[i].real());
        QCOMPARE(after[i].imag(), expected[i].imag());
    }
}

void TestSplKernel::omnidirectionalWithoutDirections_data()
{
    QTest::addColumn<bool>("beamcraftMode");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<double>("delay");
    QTest::addColumn<bool>("projectAir");
    QTest::newRow("plain") << false << false << 0.001 << true;
    QTest::newRow("mirrored") << false << true << 0.001 << true;
    QTest::newRow("beamcraft window") << true << false << 0.001 << true;
    // 5000 s turns the phase by some 6e7 radians and more.
    QTest::newRow("delay far beyond the fast sine range") << false << false << 5000.0 << true;
    QTest::newRow("without air absorption") << false << true << 0.001 << false;
}

// An omnidirectional source skips the directions; it gives exactly what the
// same (1, 0) directivity asked for direction by direction gives, in every
// form.
void TestSplKernel::omnidirectionalWithoutDirections()
{
    QFETCH(bool, beamcraftMode);
    QFETCH(bool, mirrored);
    QFETCH(double, delay);
    QFETCH(bool, projectAir);
    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(projectAir);
    FlatSourceDescriptor omni;
    FlatSourceDescriptor directed;
    directed.balloon = [](double, double, double) { return Complex(1.0, 0.0); };
    QVERIFY(omni.IsOmnidirectional());
    QVERIFY(!directed.IsOmnidirectional());
    const auto response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    omni.channel.response = response;
    directed.channel.response = response;
    SourcePoint omniPoint(&omni, &app, services, Trevalo::MountingFlown);
    SourcePoint directedPoint(&directed, &app, services, Trevalo::MountingFlown);
    for (SourcePoint* source : {&omniPoint, &directedPoint})
    {
        source->SetCenter(Point(0.0, 0.0, 10.0));
        source->SetVerticalAngle(-5.0);
        source->SetDelay(delay);
        source->SetMirrored(mirrored);
    }
    // Points all round the source, so that the beamcraft window is crossed,
    // and one within the least spreading distance.
    std::vector<Point> points;
    for (int i = 0; i < 90; ++i)
        points.emplace_back(0.3 + 40.0 * std::cos(0.07 * i), 30.0 * std::sin(0.11 * i), 10.0 - 0.2 * i);
    points.emplace_back(0.2, -0.3, 10.4);
    const int count = int(points.size());
    const double frequencies[] = {125.0, 2000.0, 3150.0};
    const double amplitude = 1.0;
    const double extraDelay = 0.0;
    const int airAbsorption = -1;
    const bool useDspSettings = true;
    const bool considerObstacles = false;
    for (double frequency : frequencies)
    {
        std::vector<Complex> omniBlock(static_cast<size_t>(count));
        std::vector<Complex> directedBlock(static_cast<size_t>(count));
        omniPoint.AddSplAtPoints(points.data(), count, frequency, amplitude, extraDelay, airAbsorption, beamcraftMode,
            useDspSettings, considerObstacles, omniBlock.data());
        directedPoint.AddSplAtPoints(points.data(), count, frequency, amplitude, extraDelay, airAbsorption,
            beamcraftMode, useDspSettings, considerObstacles, directedBlock.data());
        for (int i = 0; i < count; ++i)
        {
            const Complex single = omniPoint.CalculateSpl(points[size_t(i)], frequency, amplitude, extraDelay,
                airAbsorption, beamcraftMode, useDspSettings, considerObstacles);
            const Complex expected = directedPoint.CalculateSpl(points[size_t(i)], frequency, amplitude, extraDelay,
                airAbsorption, beamcraftMode, useDspSettings, considerObstacles);
            QVERIFY(expected.abs() > 0.0);
            QCOMPARE(single.real(), expected.real());
            QCOMPARE(single.imag(), expected.imag());
            QCOMPARE(omniBlock[size_t(i)].real(), expected.real());
            QCOMPARE(omniBlock[size_t(i)].imag(), expected.imag());
            QCOMPARE(directedBlock[size_t(i)].real(), expected.real());
        }
    }
    Complex omniBands[3];
    Complex directedBands[3];
    omniPoint.AddSplAtFrequencies(points.front(), frequencies, 3, amplitude, extraDelay, airAbsorption, beamcraftMode,
        useDspSettings, considerObstacles, omniBands);
    directedPoint.AddSplAtFrequencies(points.front(), frequencies, 3, amplitude, extraDelay, airAbsorption,
        beamcraftMode, useDspSettings, considerObstacles, directedBands);
    for (int k = 0; k < 3; ++k)
    {
        QCOMPARE(omniBands[k].real(), directedBands[k].real());
        QCOMPARE(omniBands[k].imag(), directedBands[k].imag());
    }
    // The list form, omnidirectional lanes alone and beside a directed one
    // in blocks of each width: every lane as the single evaluation.
    for (int length : {3, 6, 16, 17})
    {
        for (bool mixed : {false, true})
        {
            std::vector<const SourcePoint*> list(static_cast<size_t>(length), &omniPoint);
            if (mixed)
                list.back() = &directedPoint;
            std::vector<Complex> values(static_cast<size_t>(length));
            for (int i = 0; i < count; i += 7)
            {
                SourcePoint::CalculateSplOfSourcePoints(list.data(), length, points[size_t(i)], frequencies[1],
                    amplitude, extraDelay, airAbsorption, beamcraftMode, useDspSettings, considerObstacles,
                    values.data());
                const Complex expected = directedPoint.CalculateSpl(points[size_t(i)], frequencies[1], amplitude,
                    extraDelay, airAbsorption, beamcraftMode, useDspSettings, considerObstacles);
                for (const Complex& value : values)
                {
                    QCOMPARE(value.real(), expected.real());
                    QCOMPARE(value.imag(), expected.imag());
                }
            }
        }
    }
}

namespace
{
// The pressure of an omnidirectional source point of response (0.8, 0.6),
// no delay and no air, at distance r, step by step as the chain forms it,
// with or without its fused steps.
template <bool Fused>
Complex OmnidirectionalPressure(double r, double phasePerMetre)
{
    using Trigonometry::Detail::MultiplyAdd;
    double sine = 0.0;
    double cosine = 0.0;
    Trigonometry::ChainSineAndCosineLane<Fused>(-(0.0 + phasePerMetre * r), sine, cosine);
    const double magnitude = 1.0 / std::max(r, 0.99);
    const double er = magnitude * cosine;
    const double ei = magnitude * sine;
    const double pr = 0.8;
    const double pi = 0.6;
    return Complex(MultiplyAdd<Fused>(pr, er, -(pi * ei)), MultiplyAdd<Fused>(pr, ei, pi * er));
}
} // namespace

void TestSplKernel::evaluationsTakeTheBuildsFusedSteps()
{
    // Where the build the loader picks has fused multiply-adds, the single
    // evaluation and the blocks give the fused chain's bits, which for some
    // points are not the plain chain's; elsewhere the plain chain's. Which
    // builds fuse is read from the processor's features, not from the
    // program's own answer: a wrong answer takes the other chain in the
    // kernels and here alike.
    const TestSupport::KernelBuildsFuse processor = TestSupport::ProcessorsKernelBuildsFuse();
    QCOMPARE(NarrowKernelsFuse(), processor.narrow);
    QCOMPARE(VectorKernelsFuse(), processor.vector);
    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(false);
    FlatSourceDescriptor omni;
    omni.channel.response = [](int, int, const QMap<int, int>&, bool, bool) { return Complex(0.8, 0.6); };
    SourcePoint source(&omni, &app, services, Trevalo::MountingFlown);
    const Point center(0.0, 0.0, 10.0);
    source.SetCenter(center);
    const double frequency = 2000.0;
    const double phasePerMetre =
        2.0 * 3.14159265358979323846 * frequency / services->GetProjectSettings()->GetSpeedOfSound();
    std::vector<Point> points;
    for (int i = 0; i < 200; ++i)
        points.emplace_back(3.0 + 0.37 * i, -20.0 + 0.21 * i, 1.2 + 0.01 * i);
    const int count = int(points.size());
    std::vector<Complex> block(static_cast<size_t>(count));
    source.AddSplAtPoints(points.data(), count, frequency, 1.0, 0.0, -1, false, true, false, block.data());
    int differing = 0;
    for (int i = 0; i < count; ++i)
    {
        const Point& p = points[size_t(i)];
        const double wx = p.x() - center.x();
        const double wy = p.y() - center.y();
        const double wz = p.z() - center.z();
        const double r = std::sqrt(wx * wx + wy * wy + wz * wz);
        const Complex fused = OmnidirectionalPressure<true>(r, phasePerMetre);
        const Complex plain = OmnidirectionalPressure<false>(r, phasePerMetre);
        differing += fused.real() != plain.real() || fused.imag() != plain.imag();
        const Complex single = source.CalculateSpl(p, frequency, 1.0, 0.0, -1, false, true, false);
        const Complex narrow = processor.narrow ? fused : plain;
        const Complex wide = processor.vector ? fused : plain;
        QVERIFY2(single.real() == narrow.real() && single.imag() == narrow.imag(),
            qPrintable(QStringLiteral("point %1: (%2, %3) alone, (%4, %5) by the chain")
                           .arg(i)
                           .arg(single.real(), 0, 'g', 17)
                           .arg(single.imag(), 0, 'g', 17)
                           .arg(narrow.real(), 0, 'g', 17)
                           .arg(narrow.imag(), 0, 'g', 17)));
        QVERIFY2(block[size_t(i)].real() == wide.real() && block[size_t(i)].imag() == wide.imag(),
            qPrintable(QStringLiteral("point %1 in a block").arg(i)));
    }
    QVERIFY2(differing > 0, "no point tells the fused chain from the plain one");
}

void TestSplKernel::laneFunctionsAgainstLibrary_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("within one") << 1.0;
    QTest::newRow("hundreds") << 300.0;
    QTest::newRow("near the end of the fast sine range") << 1.6e6;
}

void TestSplKernel::laneFunctionsAgainstLibrary()
{
    QFETCH(double, scale);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const auto ulps = [](double value, double exact) {
        if (value == exact)
            return 0.0;
        return std::fabs(value - exact) / std::fabs(std::nextafter(exact, INFINITY) - exact);
    };
    double worstAngle = 0.0;
    double worstSine = 0.0;
    double worstExponential = 0.0;
    for (int n = 0; n < 20000; ++n)
    {
        const double y = uniform(random) * scale;
        const double x = uniform(random) * scale;
        worstAngle = std::max(worstAngle, ulps(Trigonometry::ArcTangent2Lane(y, x), std::atan2(y, x)));
        const double angle = uniform(random) * scale;
        double sine;
        double cosine;
        Trigonometry::SineAndCosineLane(angle, sine, cosine);
        // Near a zero of sin or cos a unit in the last place is tiny; the
        // absolute error is what counts there.
        if (std::fabs(std::sin(angle)) > 1e-3)
            worstSine = std::max(worstSine, ulps(sine, std::sin(angle)));
        if (std::fabs(std::cos(angle)) > 1e-3)
            worstSine = std::max(worstSine, ulps(cosine, std::cos(angle)));
        const double exponent = -std::fabs(uniform(random)) * std::min(scale, 700.0);
        worstExponential =
            std::max(worstExponential, ulps(Trigonometry::ExponentialLane(exponent), std::exp(exponent)));
    }
    QVERIFY2(worstAngle <= 2.0, qPrintable(QString::number(worstAngle)));
    QVERIFY2(worstSine <= 2.0, qPrintable(QString::number(worstSine)));
    QVERIFY2(worstExponential <= 1.0, qPrintable(QString::number(worstExponential)));
    // The special arguments of atan2 and the ends of the exponential.
    for (double y : {0.0, -0.0, 1.0, -1.0})
        for (double x : {0.0, -0.0, 1.0, -1.0})
        {
            const double fast = Trigonometry::ArcTangent2Lane(y, x);
            const double exact = std::atan2(y, x);
            QVERIFY2(ulps(fast, exact) <= 2.0 && std::signbit(fast) == std::signbit(exact),
                qPrintable(QStringLiteral("atan2(%1, %2)").arg(y).arg(x)));
        }
    QCOMPARE(Trigonometry::ExponentialLane(0.0), 1.0);
    QCOMPARE(Trigonometry::ExponentialLane(-800.0), 0.0);
    QCOMPARE(Trigonometry::ExponentialLane(-745.0), std::exp(-745.0));
}

void TestSplKernel::sourcePointLanesLeaveOutCornersOfWeightZero_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("a set of four lanes") << 3;
    QTest::newRow("a set of sixteen lanes") << 11;
    QTest::newRow("a wider set") << 40;
}

// A balloon whose planes hold values that are not numbers, read in a lane
// set beside balloons of finite values: right behind the source (theta
// 180, the last polar node) the cell below is read with its corners at
// theta 175 of weight 0, which hold NaN and add nothing, as the single
// evaluation reads them; a set that took every lane as finite would give
// that lane a NaN.
void TestSplKernel::sourcePointLanesLeaveOutCornersOfWeightZero()
{
    QFETCH(int, count);
    QTemporaryDir directory;
    const QString finitePath = directory.filePath(QStringLiteral("finite.dat"));
    QVERIFY(BalloonFileWriter::WriteFile(finitePath, BalloonFileWriter::Encode(SpecFor(Case()))));
    BalloonFileWriter::Spec spec = SpecFor(Case());
    spec.magnitudeFormat = BalloonFileWriter::DataFormatDouble;
    spec.magnitude = [](int f, int t, int p) {
        return t == 35 ? std::numeric_limits<double>::quiet_NaN() : -0.1 * double((f + t + p) % 40);
    };
    const QString notFinitePath = directory.filePath(QStringLiteral("notfinite.dat"));
    QVERIFY(BalloonFileWriter::WriteFile(notFinitePath, BalloonFileWriter::Encode(spec)));
    SourcePointDescriptor finite;
    QVERIFY(finite.ReadBalloonData(Key, finitePath));
    SourcePointDescriptor notFinite;
    QVERIFY(notFinite.ReadBalloonData(Key, notFinitePath));
    for (double frequency : {125.0, 2500.0})
    {
        BalloonDataLookup lookup;
        BalloonDataSlice slice;
        QVERIFY(notFinite.GetBalloonDataLookup(Key, &frequency, 1, false, 0.0, lookup, &slice));
        QVERIFY(slice.real && !slice.finite);
    }
    MeasuredSource finiteSource(&finite);
    MeasuredSource notFiniteSource(&notFinite);
    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    // One place and axis for every lane, so that one point lies on every
    // lane's axis; every third lane reads the balloon of NaN values.
    std::vector<std::unique_ptr<SourcePoint>> sources;
    std::vector<const SourcePoint*> lanes;
    for (int n = 0; n < count; ++n)
    {
        auto source = std::make_unique<SourcePoint>(
            n % 3 == 1 ? &notFiniteSource : &finiteSource, &app, services, Trevalo::MountingFlown);
        source->SetCenter(Point(1.0, 2.0, 6.0));
        source->SetDelay(0.0001 * n);
        lanes.push_back(source.get());
        sources.push_back(std::move(source));
    }
    const Point center = sources.front()->GetCenter();
    const double amplitude = 1.0;
    const double extraDelay = 0.0;
    const int projectAir = -1;
    const bool beamcraftMode = false;
    const bool useDspSettings = true;
    const bool considerObstacles = false;
    for (double distance : {2.0, 7.5, 30.0})
        for (double frequency : {125.0, 2500.0})
        {
            // Unturned, the source's axis is the world's x axis: right
            // behind the source, on the last polar node.
            const Point point(center.x() - distance, center.y(), center.z());
            std::vector<Complex> out(static_cast<size_t>(count));
            SourcePoint::CalculateSplOfSourcePoints(lanes.data(), count, point, frequency, amplitude, extraDelay,
                projectAir, beamcraftMode, useDspSettings, considerObstacles, out.data());
            for (int i = 0; i < count; ++i)
            {
                const Complex single = lanes[size_t(i)]->CalculateSpl(point, frequency, amplitude, extraDelay,
                    projectAir, beamcraftMode, useDspSettings, considerObstacles);
                QVERIFY2(std::isfinite(single.real()) && single.abs() > 0.0, qPrintable(QString::number(i)));
                QCOMPARE(out[size_t(i)].real(), single.real());
                QCOMPARE(out[size_t(i)].imag(), single.imag());
            }
        }
}

QTEST_GUILESS_MAIN(TestSplKernel)
void TestSplKernel::unchangedListsSkipTheLaneByLaneSteps_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("considerObstacles");
    // Directed source points whose descriptor names no balloon identity:
    // their lanes are filled anew at every call.
    QTest::addColumn<bool>("lastingLanes");
    QTest::newRow("a list of omnidirectional source points") << false << false << true;
    QTest::newRow("kept lanes") << true << false << true;
    QTest::newRow("obstacles asked about at every point") << false << true << true;
    QTest::newRow("lanes that do not last") << false << false << false;
}

// A map evaluates one list point after point: from its second point on,
// while no lane changes, a block takes no step lane by lane (held by the
// count of blocks that did), with the very bits of the single evaluations;
// a change takes the steps once, and after it the new values.
void TestSplKernel::unchangedListsSkipTheLaneByLaneSteps()
{
    QFETCH(bool, kept);
    QFETCH(bool, considerObstacles);
    QFETCH(bool, lastingLanes);
    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(true);
    FlatSourceDescriptor descriptor;
    if (!lastingLanes)
        descriptor.balloon = [](double, double theta, double) { return Complex(1.0 + 0.001 * theta, 0.0); };
    descriptor.channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    // Two blocks: the first full, the second of a width of its own.
    constexpr int Length = SourcePoint::SourceLanes + 21;
    std::vector<std::unique_ptr<SourcePoint>> owned;
    std::vector<const SourcePoint*> list;
    for (int s = 0; s < Length; ++s)
    {
        owned.push_back(std::make_unique<SourcePoint>(&descriptor, &app, services, Trevalo::MountingFlown));
        owned.back()->SetCenter(Point(0.1 * s, -0.2 * s, 10.0 - 0.05 * s));
        owned.back()->SetDelay(0.0001 * s);
        list.push_back(owned.back().get());
    }
    constexpr int Points = 40;
    constexpr int Blocks = 2;
    const double frequency = 1000.0;
    const auto pointAt = [](int i) { return Point(5.0 + 0.7 * i, -8.0 + 0.4 * i, 1.2); };
    SourcePoint::KeptLanes lanes;
    lanes.Assign(list.data(), Length);
    // Every point's values beside the single evaluations, bit for bit.
    const auto evaluate = [&](int from, int to) {
        for (int i = from; i < to; ++i)
        {
            const Point point = pointAt(i);
            std::vector<Complex> values(static_cast<size_t>(Length));
            if (kept)
            {
                SourcePoint::CalculateSplOfSourcePoints(
                    lanes, point, frequency, 1.0, 0.0, -1, false, true, considerObstacles);
                for (int s = 0; s < Length; ++s)
                    values[size_t(s)] = Complex(lanes.Real()[s], lanes.Imag()[s]);
            }
            else
                SourcePoint::CalculateSplOfSourcePoints(
                    list.data(), Length, point, frequency, 1.0, 0.0, -1, false, true, considerObstacles, values.data());
            for (int s = 0; s < Length; ++s)
            {
                const Complex single =
                    list[size_t(s)]->CalculateSpl(point, frequency, 1.0, 0.0, -1, false, true, considerObstacles);
                QVERIFY2(std::memcmp(&values[size_t(s)], &single, sizeof single) == 0,
                    qPrintable(QStringLiteral("point %1, source point %2").arg(i).arg(s)));
            }
        }
    };
    // The blocks checked lane by lane over the points from to to: where
    // lanes last and no obstacle is asked about, once at the first point,
    // and once more after each change made elsewhere in the meantime
    // (work that earlier tests left on other threads may still publish),
    // which every block meets; otherwise at every point.
    const bool everyPoint = considerObstacles || !lastingLanes;
    const auto checkCount = [&](int from, int to) {
        const quint64 checked = SourcePoint::BlocksCheckedLaneByLane();
        const quint64 changes = AcousticChanges::Count();
        evaluate(from, to);
        const quint64 blocks = SourcePoint::BlocksCheckedLaneByLane() - checked;
        const quint64 elsewhere = AcousticChanges::Count() - changes;
        if (everyPoint)
            QCOMPARE(blocks, quint64((to - from) * Blocks));
        else
            QVERIFY2(blocks >= Blocks && blocks <= Blocks * (1 + elsewhere),
                qPrintable(QStringLiteral("%1 blocks checked, %2 changes elsewhere").arg(blocks).arg(elsewhere)));
    };
    checkCount(0, Points);
    // A source point moved: every block is checked once, and gives the new
    // values.
    owned[3]->SetCenter(Point(-2.0, 1.0, 9.0));
    checkCount(Points, 2 * Points);
}

// The blocks of one list keep their entries of the thread's memo of lane
// sets while the thread evaluates nothing else: a list whose first block
// finds the entry of its first source point, on a thread whose every
// entry is taken, gives its second block another entry than that one.
void TestSplKernel::blocksOfAListKeepTheirEntries()
{
    FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    FlatSourceDescriptor descriptor;
    descriptor.channel.response = [](int, int, const QMap<int, int>&, bool, bool) { return Complex(1.0, 0.0); };
    constexpr int Entries = 16;
    constexpr int Length = SourcePoint::SourceLanes + 21;
    std::vector<std::unique_ptr<SourcePoint>> owned;
    for (int s = 0; s < Length + Entries - 1; ++s)
    {
        owned.push_back(std::make_unique<SourcePoint>(&descriptor, &app, services, Trevalo::MountingFlown));
        owned.back()->SetCenter(Point(0.1 * s, -0.2 * s, 10.0));
    }
    std::vector<const SourcePoint*> list;
    for (int s = 0; s < Length; ++s)
        list.push_back(owned[size_t(s)].get());
    constexpr int Points = 20;
    quint64 blocks = 0;
    quint64 elsewhere = 0;
    // On a thread of its own, whose memo starts empty.
    std::thread worker([&] {
        Complex values[Length];
        const Point point(5.0, 1.0, 1.2);
        // The list's first source point alone, then as many other lists
        // as it takes to fill the memo.
        SourcePoint::CalculateSplOfSourcePoints(
            list.data(), 1, point, 1000.0, 1.0, 0.0, -1, false, true, false, values);
        for (int s = Length; s < Length + Entries - 1; ++s)
        {
            const SourcePoint* alone = owned[size_t(s)].get();
            SourcePoint::CalculateSplOfSourcePoints(&alone, 1, point, 1000.0, 1.0, 0.0, -1, false, true, false, values);
        }
        const quint64 checked = SourcePoint::BlocksCheckedLaneByLane();
        const quint64 changes = AcousticChanges::Count();
        for (int i = 0; i < Points; ++i)
            SourcePoint::CalculateSplOfSourcePoints(
                list.data(), Length, Point(5.0 + i, 1.0, 1.2), 1000.0, 1.0, 0.0, -1, false, true, false, values);
        blocks = SourcePoint::BlocksCheckedLaneByLane() - checked;
        elsewhere = AcousticChanges::Count() - changes;
    });
    worker.join();
    // Both blocks are checked at the first point alone (and again after
    // a change made elsewhere meanwhile).
    QVERIFY2(blocks >= 2 && blocks <= 2 * (1 + elsewhere),
        qPrintable(QStringLiteral("%1 blocks checked, %2 changes elsewhere").arg(blocks).arg(elsewhere)));
}

#include "tst_splkernel.moc"
