/*
 * Exercises a subwoofer array through its public interface: delays on an arc, coherent and
 * broadband pressure sums, mirroring, spacing, naming, linking, stacking, amplifier channels, the
 * wireframe trace and the reset to defaults. Most numeric tests build their cabinets through
 * MakeArray, let the array calculate, then compare with closed-form geometry or with AnalyticSum,
 * which adds the same sources by hand. Paired functions ending in _data feed rows to the test of
 * the same name. The project services and the flat model are new for each test, while the
 * application object is shared by the whole run, so whatever a test sets on it lasts into the next
 * one.
 */
#include "../acoustics/AcousticFixture.h"
#include "../loudspeaker/CabinetTestSupport.h"
#include "../support/PointComparison.h"
#include "SourceGroupTestSupport.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "SourceGroups/Data/SubArray.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestSupport;

namespace
{
constexpr double Pi = 3.14159265358979323846;

// A subwoofer model with one omnidirectional source at its mounting point.
class FlatSub : public FakeDescriptor
{
public:
    // The descriptor base gets the subwoofer type, and the single source descriptor is created
    // once and handed out by GetSourcePointDescriptors. One source per cabinet lets AnalyticSum
    // treat a position without stacked cabinets as one point radiator.
    FlatSub()
        : FakeDescriptor(QStringLiteral("Flat SUB"), Trevalo::LoudspeakerSub), source(new FlatSourceDescriptor(this))
    {
    }
    FlatSourceDescriptor* source;
    QList<QObject*> GetSourcePointDescriptors() const override { return {source}; }
};

// The mixed-SUB series: two SUB models, one with an alternate dispersion
// mode, each with its own sense of the filter switch; new positions take
// the first, two cabinets high.
class MixedSeries : public FakeSeries
{
public:
    MixedSeries()
    {
        // The two models must differ here: descriptorChangeInAMixedArray swaps one position from
        // this model to the other and expects the array to stop supporting the alternate mode.
        cardioid.alternateDispersion = true;
        cardioid.mixedSubArrayFilterMode = 0;
        plain.mixedSubArrayFilterMode = 1;
        // The array is handed a model, not the series, so the parent is the link back from a model
        // to its series. Both models are members and also children: members are destroyed before
        // the QObject base, and so leave the child list before the base would delete its children.
        cardioid.setParent(this);
        plain.setParent(this);
        descriptors = {&cardioid, &plain};
        // A height other than one makes the series default visible: three new positions hold six
        // cabinets, and a position cut to one cabinet can be seen growing back to two.
        defaultCabinetsPerPosition = 2;
    }
    FlatSub cardioid;
    FlatSub plain;
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override
    {
        // The method is const, so the member is const here too, while the interface returns a
        // plain QObject pointer. The caller gets the member itself, not a copy, and must not
        // delete it.
        return const_cast<FlatSub*>(&cardioid);
    }
};

// Gives a braced list a type. A bare list cannot stand to the right of the << that fills a test
// row, whereas the vector returned here can.
QVector<double> Ys(std::initializer_list<double> values)
{
    return QVector<double>(values);
}
} // namespace

// Each slot builds its own array, so the tests do not depend on one another's arrays. The cabinets
// refer to m_model by raw pointer, so an array built from it has to be gone before cleanup resets
// the model; arrays local to a test meet that rule.
class TestSubArray : public QObject
{
    Q_OBJECT

private:
    FakeApplication m_application;
    QSharedPointer<ProjectServiceProvider> m_services;
    std::unique_ptr<FlatSub> m_model;

    // An array of flat SUBs at the given mounting points, symmetry off so
    // the points stay as given.
    std::unique_ptr<SubArray> MakeArray(const QVector<Point>& points)
    {
        auto array = std::make_unique<SubArray>(&m_application, m_services);
        array->SetSymmetric(false);
        for (const Point& point : points)
        {
            // The cabinet is created with the array's own id, so it belongs to this group before
            // it is added. Model, mounting and position are set first as well, so the array
            // receives a finished cabinet.
            auto cabinet = QSharedPointer<Loudspeaker>::create(array->GetUniqueId(), &m_application, m_services);
            cabinet->SetDescriptor(m_model.get(), false, false);
            cabinet->SetMounting(Trevalo::MountingStacked);
            cabinet->SetMountingPoint(point);
            array->AddLoudspeaker(cabinet);
        }
        // Places the cabinets' sources at their mounting points.
        array->Calculate(0);
        // The caller receives an array whose sources have positions but whose arc delays have not
        // been explicitly requested. Tests that depend on the arc set the angle and call
        // CalculateDelays themselves.
        return array;
    }

    // Positions keep the order of the list, so index 0 is the first y given. The tests list y from
    // high to low, which puts mirror partners at i and n - 1 - i, as the array expects. x is the
    // depth shared by the whole row.
    static QVector<Point> Row(const QVector<double>& ys, double x = 0.0)
    {
        QVector<Point> points;
        for (double y : ys)
            points.append(Point(x, y, 0.0));
        return points;
    }

    // Reads the base cabinet of each position in position order, so the result can be compared
    // index by index with the expected list. It leaves out the delay offset that SetRelativeDelay
    // hands to the cabinets.
    static QVector<double> Delays(const SubArray& array)
    {
        QVector<double> delays;
        for (const QSharedPointer<Loudspeaker>& cabinet : array.GetLowermostLoudspeakers())
            delays.append(cabinet->GetDelay());
        return delays;
    }

    // The pressure of the array's sources added by hand: amplitude 1/r and
    // the phase of the path and the cabinet's delay.
    Complex AnalyticSum(const SubArray& array, const Point& at, double frequency) const
    {
        // Taken from the same project settings the array was built with. A fixed 343 m/s here
        // could differ from the array's value and would then shift every phase.
        const double c = m_services->GetProjectSettings()->GetSpeedOfSound();
        double re = 0.0;
        double im = 0.0;
        for (const QSharedPointer<Loudspeaker>& cabinet : array.GetAllLoudspeakers(true, false))
        {
            for (SourcePoint* source : cabinet->GetSourcePoints())
            {
                // The centre is valid once Calculate has placed the sources, which MakeArray does.
                // The listening point must not coincide with a source, because r is a divisor
                // below.
                const Point centre = source->GetCenter();
                const double r = std::sqrt(std::pow(at.x() - centre.x(), 2) + std::pow(at.y() - centre.y(), 2)
                    + std::pow(at.z() - centre.z(), 2));
                // Travel time and both delays act alike, as lag, hence the minus sign. At 50 Hz a
                // total of 5 ms is a quarter period and gives a phase of -pi/2. Levels, mutes,
                // filters and air losses have no term, so the sum holds just for cabinets left at
                // their neutral settings.
                const double phase = -2.0 * Pi * frequency * (r / c + cabinet->GetDelay() + cabinet->GetDelayOffset());
                re += std::cos(phase) / r;
                im += std::sin(phase) / r;
            }
        }
        return Complex(re, im);
    }

private slots:
    // QSignalSpy records arguments of types the Qt meta-object system knows. Several tests read
    // cabinets and amplifier models back out of spies, so the registration has to run before the
    // first of them.
    void initTestCase() { RegisterSourceGroupMetaTypes(); }
    void init()
    {
        // New services give each test unchanged project settings, and arrays built later take them
        // from here. The settings must be in place before a test creates its first array.
        m_services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
        // With absorption on, the level would fall faster than 1/r, and AnalyticSum, which knows
        // no such loss, would no longer match the array.
        m_services->GetProjectSettings()->SetAirAbsorption(false);
        m_model = std::make_unique<FlatSub>();
    }
    // Runs after the test function has returned, so its local arrays and cabinets no longer refer
    // to the model that is freed here.
    void cleanup() { m_model.reset(); }

    void newArrayDefaults()
    {
        SubArray array(&m_application, m_services);
        QCOMPARE(array.GetNumberOfPositions(), 0);
        QVERIFY(array.IsSymmetric());
        QCOMPARE(array.GetSwitch(1), 0);
        QCOMPARE(array.GetSwitch(2), 0);
        // Switches 1 and 2 exist and start at 0. Index 3 stands for a switch the array does not
        // have, and -1 keeps that answer apart from a switch that is merely off.
        QCOMPARE(array.GetSwitch(3), -1);
        QCOMPARE(array.GetMixedSubArrayFilterMode(), Trevalo::MixedSubArrayFilterModeNone);
        QCOMPARE(array.GetMaxLoudspeakerCount(), 51);
        // With no positions there is no cabinet that lacks the mode, so support is reported. It is
        // withdrawn once a position uses a model without it, as descriptorChangeInAMixedArray
        // shows.
        QVERIFY(array.IsAlternateDispersionModeSupported());
        QVERIFY(!array.IsAlternateDispersionMixModeEnabled());
        QVERIFY(array.GetLoudspeakerSeriesNames().isEmpty());
        // A switch on an array without positions is neither stored nor
        // announced.
        QSignalSpy switches(&array, &SubArray::SwitchChanged);
        array.SetSwitch(1, 1);
        QCOMPARE(array.GetSwitch(1), 0);
        QCOMPARE(switches.count(), 0);
        // An index outside the list and a missing centre both yield null, so callers have to test
        // the result before using it.
        QVERIFY(!array.GetLoudspeaker(0));
        QVERIFY(!array.GetCenterLoudspeaker());
        // Interface lookup by id, as the plug-ins do it.
        QCOMPARE(
            qobject_cast<SubArray_Interface*>(static_cast<QObject*>(&array)), static_cast<SubArray_Interface*>(&array));
    }

    void missingDefaultSeriesIsReported()
    {
        // The test run loads no series plug-in: the array is built empty and
        // says which series is missing instead of dereferencing it.
        SubArray array(&m_application, m_services);
        QVERIFY(!array.GetLoudspeakerDescriptor());
        QVERIFY2(array.GetConstructionProblem().contains(QLatin1String("Jasper")),
            qPrintable(array.GetConstructionProblem()));
        // Positions can be created without any model. Code that walks the cabinets must therefore
        // accept a null descriptor, which the last check of this test pins down.
        array.SetLoudspeakerCount(3);
        QCOMPARE(array.GetNumberOfPositions(), 3);
        QVERIFY(array.GetLowermostLoudspeakers().first()->GetDescriptor() == nullptr);
    }

    void modelAndMixedArrays()
    {
        // Declared before the array and so destroyed after it. The order matters because the array
        // keeps referring to the model the series owns.
        FakeSeries series;
        // Owned by the series, which outlives the array.
        FlatSub* model = new FlatSub;
        model->setParent(&series);
        series.descriptors = {model};
        SubArray array(&m_application, m_services);
        QSignalSpy parts(&array, &SubArray::PartsChanged);
        array.SetLoudspeakerDescriptor(model);
        QCOMPARE(array.GetLoudspeakerSeries(), static_cast<QObject*>(&series));
        QVERIFY(!array.IsMixedSubArray());
        QCOMPARE(array.GetAllowedLoudspeakerDescriptors(0), QList<QObject*>{model});
        QCOMPARE(parts.count(), 1);
        // Something that is not a model changes nothing.
        QObject notAModel;
        // A plain QObject passes the parameter type but is no loudspeaker model. The array has to
        // recognise that and keep the previous model, not clear it as it would for null.
        array.SetLoudspeakerDescriptor(&notAModel);
        QCOMPARE(array.GetLoudspeakerDescriptor(), static_cast<QObject*>(model));

        // The first position is built from the model, later ones copy the
        // last position.
        array.SetLoudspeakerCount(1);
        const QSharedPointer<Loudspeaker> first = array.GetLowermostLoudspeakers().first();
        QCOMPARE(first->GetDescriptor(), static_cast<QObject*>(model));
        QCOMPARE(first->GetMounting(), Trevalo::MountingStacked);
        // Position and level are changed away from what the model supplies, so the third position
        // can show whether it was copied from its neighbour or built afresh.
        first->SetMountingPoint(Point(2.0, 3.0, 0.0));
        first->SetLevel(-2.0);
        // With symmetry on, position 2 of three would be the mirror image of position 0, and
        // matching depth and level could then come from mirroring instead of copying.
        array.SetSymmetric(false);
        array.SetLoudspeakerCount(3);
        const QList<QSharedPointer<Loudspeaker>> positions = array.GetLowermostLoudspeakers();
        QCOMPARE(positions.size(), 3);
        QCOMPARE(positions.at(2)->GetMountingPoint().x(), 2.0);
        QCOMPARE(positions.at(2)->GetLevel(), -2.0);

        // Null after a model turns the array into a mixed one. Having no model is not enough by
        // itself: after Clear the array has neither model nor series and is not mixed.
        array.SetLoudspeakerDescriptor(nullptr);
        QVERIFY(array.IsMixedSubArray());
    }

    void arcDelays_data()
    {
        QTest::addColumn<QVector<Point>>("points");
        QTest::addColumn<double>("angle");
        // Metres of extra path per position; the delay is 0.3 ms plus that
        // over the speed of sound.
        QTest::addColumn<QVector<double>>("extraPath");
        // The radius is chord / (2 sin(angle / 2)): 8 m at 90 degrees gives R = 5.657 m, so R
        // squared is the 32 under the root. An end 4 m off the centre line then needs sqrt(48) -
        // 5.657 = 1.271 m of extra path, or about 3.71 ms at 343 m/s.
        const double sagitta = std::sqrt(16.0 + 32.0) - 8.0 / (2.0 * std::sin(Pi / 4.0));
        // Pi / 360 is half of one degree in radians. R is about 458.4 m and the sagitta about
        // 0.0175 m, so the ends wait only some 51 microseconds longer than the middle.
        const double oneDegreeRadius = 8.0 / (2.0 * std::sin(Pi / 360.0));
        const double oneDegreeSagitta = std::sqrt(16.0 + oneDegreeRadius * oneDegreeRadius) - oneDegreeRadius;
        QTest::newRow("y = 4, 0, -4 at 90 degrees: ends about 4.006 ms at 343 m/s")
            << Row(Ys({4, 0, -4})) << 90.0 << Ys({sagitta, 0.0, sagitta});
        // The arc opens the same way whatever the angle's sign. Taken with
        // its sign, the radius would add 2 |R| to the sagitta: the ends would
        // wait about 37 ms at -90 degrees and 2.7 s at -1 degree.
        QTest::newRow("-90 degrees opens as 90 degrees") << Row(Ys({4, 0, -4})) << -90.0 << Ys({sagitta, 0.0, sagitta});
        QTest::newRow("-1 degree opens as 1 degree")
            << Row(Ys({4, 0, -4})) << -1.0 << Ys({oneDegreeSagitta, 0.0, oneDegreeSagitta});
        // R = 1000000 m: S is about 2 micrometres, far below a microsecond.
        QTest::newRow("two positions at 0 degrees: flat front") << Row(Ys({2, -2})) << 0.0 << Ys({0.0, 0.0});
        // One position has no width, so there is no chord to bend. Even at 90 degrees just the
        // base delay of 0.3 ms may remain, and the result must be a finite number.
        QTest::newRow("single position") << Row(Ys({0})) << 90.0 << Ys({0.0});
        // A larger x is nearer to a listener in front, so that cabinet has to wait for the others.
        // One metre adds 1 / 343 s, about 2.9 ms, to the base delay.
        QTest::newRow("a position 1 m deeper waits 1/c longer")
            << QVector<Point>{Point(0, 2, 0), Point(1, 0, 0), Point(0, -2, 0)} << 0.0 << Ys({0.0, 1.0, 0.0});
    }
    void arcDelays()
    {
        QFETCH(QVector<Point>, points);
        QFETCH(double, angle);
        QFETCH(QVector<double>, extraPath);
        const double c = m_services->GetProjectSettings()->GetSpeedOfSound();
        QVector<double> expected;
        for (double metres : extraPath)
            expected.append(0.0003 + metres / c);
        auto array = MakeArray(points);
        array->SetNominalDispersionAngle(angle);
        array->CalculateDelays();
        const QVector<double> delays = Delays(*array);
        // Comes before the loop because the loop indexes both lists by the length of the first.
        // With a missing position the comparison stops here instead of reading past the end.
        QCOMPARE(delays.size(), expected.size());
        // The tolerance of 1e-8 s leaves room for the nearly flat front: a sagitta of 2
        // micrometres is about 5.8e-9 s, which must still count as zero.
        for (int i = 0; i < delays.size(); ++i)
            QVERIFY2(std::abs(delays.at(i) - expected.at(i)) < 1e-8,
                qPrintable(QStringLiteral("%1: %2 s, expected %3 s")
                               .arg(i)
                               .arg(delays.at(i), 0, 'g', 9)
                               .arg(expected.at(i), 0, 'g', 9)));
        // Checks the expected values, not the array: the sagitta formula is tied to a fixed 4.006
        // ms at 343 m/s, independent of the project's speed of sound. The exact angle test leaves
        // out the -90 degree row.
        if (angle == 90.0 && extraPath.size() == 3)
            QVERIFY(std::abs(0.0003 + extraPath.at(0) / 343.0 - 0.004006) < 1e-6);
    }

    void sideStackKeepsItsOwnArc()
    {
        // The same row moved 8 m to the side gets the same delays: the arc
        // is measured from the row's centre line, not from the venue's.
        auto centred = MakeArray(Row(Ys({4, 0, -4})));
        centred->SetNominalDispersionAngle(90.0);
        centred->CalculateDelays();
        auto side = MakeArray(Row(Ys({4, 0, -4})));
        // Moves the positions from 4, 0, -4 to 12, 8, 4, so the row's centre line is now y = 8.
        // Arc distances taken from y = 0 would give the three cabinets quite different delays.
        side->MoveOrigin(Point(0.0, 8.0, 0.0));
        QCOMPARE(side->GetLowermostLoudspeakers().first()->GetMountingPoint().y(), 12.0);
        side->SetNominalDispersionAngle(90.0);
        side->CalculateDelays();
        const QVector<double> expected = Delays(*centred);
        const QVector<double> delays = Delays(*side);
        for (int i = 0; i < delays.size(); ++i)
            QVERIFY2(std::abs(delays.at(i) - expected.at(i)) < 1e-12, qPrintable(QString::number(delays.at(i))));

        // Its mirror image stays on its own side of the venue.
        side->SetSymmetric(true);
        const QList<QSharedPointer<Loudspeaker>> cabinets = side->GetLowermostLoudspeakers();
        cabinets.first()->SetMountingPoint(Point(0.0, 13.0, 0.0));
        // Reflects about the row's centre line at y = 8: the first cabinet at 13 puts the last one
        // at 2 * 8 - 13 = 3. Reflection about y = 0 would have sent it to -13.
        side->MakeSymmetric();
        QCOMPARE(cabinets.last()->GetMountingPoint().y(), 3.0);
    }

    void relativeDelayAndThresholds()
    {
        auto array = MakeArray(Row(Ys({1, -1})));
        QSignalSpy delays(array.get(), &SubArray::DelayChanged);
        // A negative relative delay must not be announced. The count of 1 after the next call
        // depends on this one having stayed silent.
        array->SetRelativeDelay(-0.002);
        QCOMPARE(delays.count(), 0);
        array->SetRelativeDelay(0.0125);
        QCOMPARE(delays.count(), 1);
        // The array-wide delay reaches the cabinets as an offset beside their own delay. That is
        // why AnalyticSum adds both values.
        QCOMPARE(array->GetLowermostLoudspeakers().first()->GetDelayOffset(), 0.0125);
        // A change of 5 microseconds lies below the threshold, so listeners are not made to
        // recalculate for it.
        array->SetRelativeDelay(0.0125 + 0.000005);
        QCOMPARE(delays.count(), 1);
        // NaN compares unequal to everything, so a plain difference test would not catch it. The
        // setter has to turn it into 0 before it can spread into phases and sums.
        array->SetRelativeDelay(std::nan(""));
        QCOMPARE(array->GetRelativeDelay(), 0.0);

        QSignalSpy deltaT(array.get(), &SourceGroup_Abstract::DeltaTChanged);
        // DeltaT has its own, coarser threshold: a step of 0.0005 from the initial 0 is silent,
        // while 0.002 is announced.
        array->SetDeltaT(0.0005);
        QCOMPARE(deltaT.count(), 0);
        array->SetDeltaT(0.002);
        QCOMPARE(deltaT.count(), 1);
    }

    void testPointDistanceAtFloorHeight()
    {
        auto array = MakeArray({Point(0, 0, 0)});
        // The point lies 4 m ahead and 3 m up. The direct distance would be 5 m, so the expected 4
        // shows that height is left out and the distance is taken along the floor.
        array->SetPhaseResponseTestPoint(Point(4, 0, 3));
        QCOMPARE(array->GetMinimumDistancePhaseResponseTestPoint(), 4.0);
    }

    void coherentSumMatchesSourcesAddedByHand_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<Point>("at");
        // The three rows cover a point on axis, one to the side and one behind the array. The
        // height of 1.2 or 0.5 m is part of r, because the sources stand at z = 0.
        QTest::newRow("flat row, 63 Hz on axis") << 0.0 << 63.0 << Point(20, 0, 1.2);
        QTest::newRow("arc 90 degrees, 80 Hz off axis") << 90.0 << 80.0 << Point(15, 9, 1.2);
        QTest::newRow("arc 60 degrees, 40 Hz behind") << 60.0 << 40.0 << Point(-10, -3, 0.5);
    }
    void coherentSumMatchesSourcesAddedByHand()
    {
        QFETCH(double, angle);
        QFETCH(double, frequency);
        QFETCH(Point, at);
        auto array = MakeArray(Row(Ys({3, 1, -1, -3})));
        array->SetNominalDispersionAngle(angle);
        // Must come before both sums. AnalyticSum reads the delays the array has stored, so this
        // test judges the summation alone, while the values of the delays are the business of
        // arcDelays.
        array->CalculateDelays();
        const Complex sum = array->CalculateSpl(at, frequency, 1.0, true, 0.0, false, false, false);
        const Complex expected = AnalyticSum(*array, at, frequency);
        QVERIFY2(std::abs(sum.real() - expected.real()) < 1e-9 && std::abs(sum.imag() - expected.imag()) < 1e-9,
            qPrintable(QStringLiteral("(%1, %2) vs (%3, %4)")
                           .arg(sum.real())
                           .arg(sum.imag())
                           .arg(expected.real())
                           .arg(expected.imag())));
        // The fourth argument selects the form of the result. With false the array returns the
        // squared magnitude of the coherent sum in the real part, so phase cancellation is still
        // included; it is not the sum of the cabinets' separate energies.
        const Complex energy = array->CalculateSpl(at, frequency, 1.0, false, 0.0, false, false, false);
        QVERIFY(std::abs(energy.real() - expected.abs() * expected.abs()) < 1e-9);
        QCOMPARE(energy.imag(), 0.0);
    }

    void endFireCancelsBehind()
    {
        // Two SUBs a quarter wavelength apart in depth, the front one delayed
        // by the travel time between them: in front the two add, behind they
        // arrive half a period apart.
        const double c = m_services->GetProjectSettings()->GetSpeedOfSound();
        const double frequency = 60.0;
        // A quarter wavelength at 60 Hz, about 1.43 m at 343 m/s. Taking c from the settings keeps
        // the spacing at exactly a quarter period for any configured speed.
        const double spacing = c / (4.0 * frequency);
        auto array = MakeArray({Point(0, 0, 0), Point(spacing, 0, 0)});
        // Delays the cabinet at x = spacing by spacing / c, about 4.17 ms. Behind the pair its
        // longer path adds the same time again, making 8.33 ms, half of the 16.7 ms period.
        array->CalculateDelays();
        const double front = array->CalculateSpl(Point(30, 0, 0), frequency, 1.0, false, 0, false, false, false).real();
        const double back = array->CalculateSpl(Point(-30, 0, 0), frequency, 1.0, false, 0, false, false, false).real();
        const double differenceDb = 10.0 * std::log10(front / back);
        const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLowermostLoudspeakers();
        // Cancellation is not complete because the distances differ: at 343 m/s the rear sum is
        // 1/30 - 1/31.43 and the front sum 1/30 + 1/28.57, a ratio of about 33 dB. The 30 dB limit
        // sits just below that.
        QVERIFY2(differenceDb > 30.0,
            qPrintable(QStringLiteral("%1 dB; delays %2, %3; sources at x = %4, %5")
                           .arg(differenceDb)
                           .arg(cabinets.at(0)->GetDelay())
                           .arg(cabinets.at(1)->GetDelay())
                           .arg(cabinets.at(0)->GetSourcePoints().first()->GetCenter().x())
                           .arg(cabinets.at(1)->GetSourcePoints().first()->GetCenter().x())));
        // In front the pair is 6 dB above one SUB at the mean distance.
        const double oneAtMean = 1.0 / std::pow(30.0 - spacing / 2.0, 2);
        QVERIFY(std::abs(10.0 * std::log10(front / oneAtMean) - 6.0206) < 0.05);
    }

    void broadbandSumOverThirdOctaves_data()
    {
        QTest::addColumn<double>("signal");
        QTest::addColumn<int>("weighting");
        // Negative numbers select a kind of signal, not a frequency: -1 is pink and -2 programme.
        // The weighting is 0 for linear, 1 for A and 2 for C.
        QTest::newRow("pink, linear") << -1.0 << 0;
        QTest::newRow("pink, A-weighted") << -1.0 << 1;
        QTest::newRow("programme, C-weighted") << -2.0 << 2;
    }
    void broadbandSumOverThirdOctaves()
    {
        QFETCH(double, signal);
        QFETCH(int, weighting);
        auto array = MakeArray(Row(Ys({2, 0, -2})));
        const Point at(12, 3, 1.2);
        // The levels and weights below are built from this vector and share its indices, so entry
        // k describes the same frequency in all three.
        const QVector<double> frequencies = GetFrequencyVector(24);
        const QVector<double> levels = GetBroadbandLevels(frequencies, static_cast<int>(signal));
        const QVector<double> weights = GetWeightingVector(frequencies, weighting);
        double total = 0.0;
        double weighted = 0.0;
        int bands = 0;
        // The weighting curves are amplitude factors: a band's energy takes
        // their square. The mean is over the signal's own energy, so a
        // weighting lowers the result.
        for (int k = 0; k < frequencies.size(); k += 8, ++bands)
        {
            // At weighting 0 the curve is bypassed with a factor of 1. An amplitude factor of 0.5
            // would scale a band's energy by 0.25.
            const double factor = weighting == 0 ? 1.0 : weights.at(k) * weights.at(k);
            const Complex p = AnalyticSum(*array, at, frequencies.at(k));
            // The total takes the level without the weighting factor. Including the factor would
            // normalise the weighting away, and an A-weighted result would no longer fall below
            // the linear one.
            total += levels.at(k);
            weighted += p.abs() * p.abs() * levels.at(k) * factor;
        }
        // Guards the stride of eight: 32 bands need a vector of 249 to 256 entries. If its length
        // changed, this would fail before the levels are compared.
        QCOMPARE(bands, 32);
        // The result is a mean square pressure, not a level in decibels, so it is compared as a
        // ratio with a relative tolerance.
        const double meanSquare = array->CalculateBroadbandSpl(at, signal, 1.0, weighting, false).real();
        QVERIFY2(std::abs(meanSquare / (weighted / total) - 1.0) < 1e-6,
            qPrintable(QStringLiteral("%1 vs %2").arg(meanSquare).arg(weighted / total)));
        // Without cabinets there is nothing to add, and the answer must be a plain 0 for each
        // signal and weighting.
        auto empty = MakeArray({});
        QCOMPARE(empty->CalculateBroadbandSpl(at, signal, 1.0, weighting, false).real(), 0.0);
    }

    void equalSpacing_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<double>>("ys");
        // The distance is the full width from the first to the last position, centred on y = 0.
        // The step is distance / (count - 1), so 8 m with four positions gives 8 / 3 = 2.667 m and
        // y = 4, 1.333, -1.333, -4.
        QTest::newRow("4 m, 3 positions") << 4.0 << 3 << Ys({2, 0, -2});
        QTest::newRow("8 m, 4 positions") << 8.0 << 4 << Ys({4, 4.0 / 3.0, -4.0 / 3.0, -4});
        // With one position the step would divide by count - 1 = 0, so this case has to be handled
        // apart and puts the cabinet on the centre line.
        QTest::newRow("one position on the centre line") << 4.0 << 1 << Ys({0});
        QTest::newRow("5000 m is clamped to 3600 m") << 5000.0 << 2 << Ys({1800, -1800});
    }
    void equalSpacing()
    {
        QFETCH(double, distance);
        QFETCH(int, count);
        QFETCH(QVector<double>, ys);
        // All positions start at y = 0, so the spread checked below can come only from the spacing
        // call.
        auto array = MakeArray(Row(QVector<double>(count, 0.0)));
        array->SetEquallySpacingParameters({distance, 2.0});
        const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLowermostLoudspeakers();
        for (int i = 0; i < count; ++i)
        {
            QVERIFY(std::abs(cabinets.at(i)->GetMountingPoint().y() - ys.at(i)) < 1e-9);
            QCOMPARE(cabinets.at(i)->GetMountingPoint().x(), 2.0);
        }
        // The sign is dropped, so -5 is stored as 5. This setter changes the number alone: in the
        // 4 m rows with several positions the first cabinet would otherwise move from its old y.
        array->SetEqualSpacingDistance(-5.0);
        QCOMPARE(array->GetEqualSpacingDistance(), 5.0);
        QVERIFY(std::abs(cabinets.first()->GetMountingPoint().y() - ys.first()) < 1e-9);
    }

    void mirrorOfFivePositions()
    {
        auto array = MakeArray(Row(Ys({4, 2, 0.5, 0, 0})));
        const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLowermostLoudspeakers();
        cabinets.at(0)->SetHorizontalAngle(20.0);
        cabinets.at(0)->SetLevel(-3.0);
        cabinets.at(1)->SetDelay(0.002);
        // Turning symmetry on mirrors at once, without a call to MakeSymmetric. Position i
        // overwrites n - 1 - i: y and the horizontal angle change sign, while level and delay are
        // copied as they are. The values set on positions 0 and 1 thus reach 4 and 3.
        array->SetSymmetric(true);
        QCOMPARE(cabinets.at(4)->GetMountingPoint().y(), -4.0);
        QCOMPARE(cabinets.at(4)->GetHorizontalAngle(), -20.0);
        QCOMPARE(cabinets.at(4)->GetLevel(), -3.0);
        QCOMPARE(cabinets.at(3)->GetMountingPoint().y(), -2.0);
        QCOMPARE(cabinets.at(3)->GetDelay(), 0.002);
        // The middle keeps its own place.
        QCOMPARE(cabinets.at(2)->GetMountingPoint().y(), 0.5);
        QCOMPARE(array->GetSymmetricIndexLoudspeaker(cabinets.at(1)), cabinets.at(3));
        // The middle of an odd row has no partner, and null says so. Returning the cabinet itself
        // would make callers treat it as its own mirror image.
        QVERIFY(!array->GetSymmetricIndexLoudspeaker(cabinets.at(2)));
        QCOMPARE(array->GetCenterLoudspeaker(), cabinets.at(2).data());
    }

    void names_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<QStringList>("labels");
        // Numbers count outwards from the middle: with four positions half is 2, so index 0 is R02
        // and index 1 is R01, then L01 and L02 follow. An odd count gives the middle index a name
        // without a number.
        QTest::newRow("four") << 4 << QStringList{"R02", "R01", "L01", "L02"} << QStringList{"R2", "R1", "L1", "L2"};
        QTest::newRow("five") << 5 << QStringList{"R02", "R01", "C", "L01", "L02"}
                              << QStringList{"R2", "R1", "Ctr.", "L1", "L2"};
    }
    void names()
    {
        QFETCH(int, count);
        QFETCH(QStringList, defaults);
        QFETCH(QStringList, labels);
        // The array stays empty. Names follow from index and count alone, so they can be worked
        // out before the positions exist.
        SubArray array(&m_application, m_services);
        for (int i = 0; i < count; ++i)
        {
            QCOMPARE(array.GetDefaultLoudspeakerName(i, count), defaults.at(i));
            QCOMPARE(SourceGroupLayout::PositionLabel(i, count, QStringLiteral("Ctr.")), labels.at(i));
        }
    }

    void countIsClampedAndEmpties()
    {
        SubArray array(&m_application, m_services);
        // Listeners may read the list: nothing is announced while it is
        // locked (a held lock would block here).
        int seen = -1;
        // The start value of -1 separates a signal that never came from one that found an empty
        // list. The slot runs inside SetLoudspeakerCount, in the same thread, so it sees the list
        // as it is at the moment of the announcement.
        connect(&array, &SourceGroup_Abstract::LoudspeakerCountChanged, &array,
            [&array, &seen] { seen = array.GetLowermostLoudspeakers().size(); });
        // A request above the limit is cut to 51 instead of refused. Both the list seen by the
        // listener and the final count must show the cut value.
        array.SetLoudspeakerCount(60);
        QCOMPARE(seen, 51);
        QCOMPARE(array.GetNumberOfPositions(), 51);
        QSignalSpy counts(&array, &SourceGroup_Abstract::LoudspeakerCountChanged);
        // Removing all positions is one change and gives one signal, carrying the new count, not
        // one signal per position.
        array.SetLoudspeakerCount(0);
        QCOMPARE(array.GetNumberOfPositions(), 0);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.at(0).at(0).toInt(), 0);
    }

    void stacksAreLinkedAndLabelledFromTheTop()
    {
        auto array = MakeArray(Row(Ys({1, -1})));
        const QList<QSharedPointer<Loudspeaker>> bases = array->GetLowermostLoudspeakers();
        for (const QSharedPointer<Loudspeaker>& base : bases)
        {
            for (int level = 1; level < 3; ++level)
            {
                auto child = QSharedPointer<Loudspeaker>::create(array->GetUniqueId(), &m_application, m_services);
                child->SetDescriptor(m_model.get(), false, false);
                // Children are appended upwards from the base, so the first becomes level 1 and
                // the second level 2. With two bases that makes 2 * 3 = 6 cabinets.
                base->AppendChildLoudspeaker(child);
            }
        }
        QCOMPARE(array->GetLoudspeakerCount(), 6);
        // Without series every cabinet of the part number counts, stacked
        // ones included.
        QCOMPARE(array->GetPartCount(QStringLiteral("P-100")), 6);
        QCOMPARE(array->GetPartCount(QStringLiteral("P-999")), 0);
        QVERIFY(!array->SupportsCablefit());
        const QList<QSharedPointer<Loudspeaker>> topFirst = array->GetAllLoudspeakers(true, true);
        // The second argument asks for each stack from the top down. Position 0 fills entries 0 to
        // 2, so its base comes last, at index 2.
        QCOMPARE(topFirst.at(2), bases.at(0));
        // Levels count up from the base: level 2 is the top of three cabinets and level 3 does not
        // exist, which gives null. The pair checked below holds the position first and the level
        // second.
        QCOMPARE(SubArray::GetCabinet(bases.at(0), 2), topFirst.at(0));
        QVERIFY(!SubArray::GetCabinet(bases.at(0), 3));
        QCOMPARE(array->GetOrderIndicesOfLoudspeaker(topFirst.at(0).data()), qMakePair(0, 2));

        array->SetLinkMode(Trevalo::LinkModeSequential);
        // The stacks were built by hand, so the test asks for the links explicitly. The chain runs
        // downwards: the top has no source, each lower cabinet is fed by the one above, and the
        // base has no sink.
        array->CalculateLinkingObjects();
        const QSharedPointer<Loudspeaker> top = SubArray::GetCabinet(bases.at(1), 2);
        const QSharedPointer<Loudspeaker> middle = SubArray::GetCabinet(bases.at(1), 1);
        QVERIFY(!top->GetLinkingSourceLoudspeaker());
        QCOMPARE(top->GetLinkingSinkLoudspeaker().data(), middle.data());
        QCOMPARE(middle->GetLinkingSourceLoudspeaker().data(), top.data());
        QCOMPARE(bases.at(1)->GetLinkingSourceLoudspeaker().data(), middle.data());
        QVERIFY(!bases.at(1)->GetLinkingSinkLoudspeaker());

        // A right-half position with a stack is not linked to its twin.
        array->SetLinkMode(Trevalo::LinkModeSymmetrical);
        array->CalculateLinkingObjects();
        QVERIFY(!bases.at(1)->GetLinkingSourceLoudspeaker());

        array->GenerateLoudspeakerPositionLabels();
        // The top cabinet carries the label of the position, and those below it are numbered from
        // 2 down to the base.
        QCOMPARE(top->GetPositionLabel(), QStringLiteral("L1"));
        QCOMPARE(middle->GetPositionLabel(), QStringLiteral("2"));
        QCOMPARE(bases.at(1)->GetPositionLabel(), QStringLiteral("3"));
    }

    void wireframeTrace()
    {
        QTemporaryDir folder;
        m_application.SetCurrentFile(folder.filePath(QStringLiteral("Show.kvpr")));
        // An odd row gives a centre label to look for, and stacking a cabinet on that position
        // alone tests that stacked cabinets are written too.
        auto array = MakeArray(Row(Ys({2, 0, -2})));
        array->SetName(QStringLiteral("Subs"));
        auto child = QSharedPointer<Loudspeaker>::create(array->GetUniqueId(), &m_application, m_services);
        child->SetDescriptor(m_model.get(), false, false);
        array->GetLowermostLoudspeakers().at(1)->AppendChildLoudspeaker(child);
        const QString path = folder.filePath(QStringLiteral("Show_3DWireframes_SUB array.txt"));
        // The path joins the project's folder, its base name and a fixed ending. The array's own
        // name, Subs, does not appear in it, only in the first line of the file.
        QCOMPARE(array->GetTrace3dWireframePath(), path);
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // Puts older content at the same path, so the later check can tell overwriting from
        // appending.
        stale.write("old trace that must go\r\n");
        stale.close();
        QVERIFY(!array->WriteTrace3dWireframe().IsError());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.endsWith("\r\n"));
        QVERIFY(!content.contains("old trace"));
        QList<QByteArray> lines = content.split('\n');
        // The content ends in a line break, so splitting at the line feed leaves an empty last
        // element. It has to be taken off first, or the check for a carriage return and the line
        // count would both fail on it.
        QVERIFY(lines.takeLast().isEmpty());
        for (const QByteArray& line : lines)
            QVERIFY2(line.endsWith('\r'), line.constData());
        QCOMPARE(lines.at(0), QByteArray("Subs\r"));
        QCOMPARE(lines.at(1), QByteArray("R1\r"));
        const QList<QSharedPointer<Loudspeaker>> bases = array->GetLowermostLoudspeakers();
        const int vertices = bases.at(0)->Get3dView().size();
        QCOMPARE(lines.at(3 + vertices), QByteArray("Ctr.\r"));
        // Per position its label, the base's name and vertices, and for the
        // stacked cabinet the base's name again and its vertices.
        QCOMPARE(lines.size(), 1 + 3 * (2 + vertices) + 1 + child->Get3dView().size());
        if (vertices > 0)
            QVERIFY(lines.at(3).startsWith("x="));

        // Without a project file the trace goes to the defined trace folder.
        m_application.SetCurrentFile(QString());
        QVERIFY(array->GetTrace3dWireframePath().startsWith(SubArray::TraceDirectory()));
    }

    void moveOrigin()
    {
        auto array = MakeArray(Row(Ys({1, -1})));
        QSignalSpy moved(array.get(), &SourceGroup_Abstract::OriginChanged);
        // Half a millimetre is under the threshold. The later x of exactly 1.0, not 1.0005, shows
        // that such a shift is dropped altogether and not just left unannounced.
        array->MoveOrigin(Point(0.0005, 0, 0));
        QCOMPARE(moved.count(), 0);
        array->MoveOrigin(Point(1, 0, 0));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(array->GetLowermostLoudspeakers().first()->GetMountingPoint().x(), 1.0);
        // The move is carried out on the cabinets' mounting points, and the stored origin stays 0.
        // Adding the origin to the mounting points afterwards therefore does not count the move
        // twice.
        QCOMPARE(array->GetOrigin().x(), 0.0);
    }

    void descriptorChangeInAMixedArray()
    {
        MixedSeries series;
        SubArray array(&m_application, m_services);
        array.SetSymmetric(false);
        // The model is set first so that the array learns its series. Null then switches to a
        // mixed array of that series, which supplies the model and stack height for new positions.
        array.SetLoudspeakerDescriptor(&series.cardioid);
        array.SetLoudspeakerDescriptor(nullptr);
        QVERIFY(array.IsMixedSubArray());
        array.SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode1);
        array.SetLoudspeakerCount(2);
        const QList<QSharedPointer<Loudspeaker>> positions = array.GetLowermostLoudspeakers();
        QCOMPARE(positions.size(), 2);
        for (const QSharedPointer<Loudspeaker>& base : positions)
            base->SetCabinetsPerSubArrayPosition(1);
        QVERIFY(array.IsAlternateDispersionModeSupported());

        QSignalSpy changed(&array, &SubArray::LoudspeakerDescriptorChanged);
        positions.at(1)->SetDescriptor(&series.plain, false, true);
        // Re-stacking also adds a cabinet of the new model, yet listeners must hear of one model
        // change, not one per cabinet.
        QCOMPARE(changed.count(), 1);
        // The new model takes the series' stack height, stacked cabinets of
        // its own model included; the other position keeps its own.
        QCOMPARE(positions.at(1)->GetCabinetsPerSubArrayPosition(), 2);
        QCOMPARE(
            positions.at(1)->GetChildLoudspeakers().first()->GetDescriptor(), static_cast<QObject*>(&series.plain));
        QCOMPARE(positions.at(0)->GetCabinetsPerSubArrayPosition(), 1);
        QCOMPARE(array.GetLoudspeakerCount(), 3);
        QVERIFY(!array.IsAlternateDispersionModeSupported());
        QCOMPARE(array.GetSwitch(2), 0);
        // The filter mode belongs to the array and must survive the change, even though the two
        // models read the filter switch differently.
        QCOMPARE(array.GetMixedSubArrayFilterMode(), Trevalo::MixedSubArrayFilterMode1);

        // In an array of one model nothing is re-stacked.
        SubArray single(&m_application, m_services);
        single.SetSymmetric(false);
        // No null follows here, so the array stays tied to one model although its series holds
        // two. That is the case in which a stack of one is left alone.
        single.SetLoudspeakerDescriptor(&series.cardioid);
        single.SetLoudspeakerCount(1);
        const QSharedPointer<Loudspeaker> base = single.GetLowermostLoudspeakers().first();
        base->SetCabinetsPerSubArrayPosition(1);
        QSignalSpy singleChanged(&single, &SubArray::LoudspeakerDescriptorChanged);
        base->SetDescriptor(&series.plain, false, true);
        QCOMPARE(singleChanged.count(), 1);
        QCOMPARE(base->GetCabinetsPerSubArrayPosition(), 1);
    }

    void clearReturnsToANewArray()
    {
        MixedSeries series;
        SubArray array(&m_application, m_services);
        array.SetLoudspeakerDescriptor(&series.cardioid);
        // From here on the settings move away from their defaults, so the checks after Clear can
        // tell a real reset from a value that never changed.
        array.SetSymmetric(false);
        array.SetLoudspeakerCount(3);
        array.SetRelativeDelay(0.004);
        array.SetNominalDispersionAngle(60.0);
        array.SetVerticalAngle(5.0);
        array.SetDeltaT(0.002);
        QSignalSpy muted(&array, &SubArray::MuteChanged);
        array.SetMute(true);
        QCOMPARE(muted.count(), 1);
        QVERIFY(array.GetLowermostLoudspeakers().first()->GetMute());
        // Muting has to leave the application idle again by the time the call returns; a busy
        // state left behind would last beyond this test.
        QCOMPARE(m_application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
        array.SetEquallySpacingParameters({6.0, 1.5});
        array.SetOrigin(Point(1, 2, 3));
        // Connected just before Clear, so the count covers that call alone.
        QSignalSpy removed(&array, &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved);

        array.Clear();
        QCOMPARE(array.GetNumberOfPositions(), 0);
        QCOMPARE(array.GetLoudspeakerCount(), 0);
        // Every cabinet is announced, the stacked ones too.
        QCOMPARE(removed.count(), 3 * series.defaultCabinetsPerPosition);
        QVERIFY(!array.GetLoudspeakerDescriptor());
        QVERIFY(!array.GetLoudspeakerSeries());
        QVERIFY(!array.IsMixedSubArray());
        QVERIFY(array.IsSymmetric());
        QCOMPARE(array.GetRelativeDelay(), 0.0);
        QCOMPARE(array.GetNominalDispersionAngle(), 0.0);
        QCOMPARE(array.GetVerticalAngle(), 0.0);
        QCOMPARE(array.GetDeltaT(), 0.0);
        QVERIFY(!array.GetMute());
        QCOMPARE(array.GetEqualSpacingDistance(), 0.0);
        QCOMPARE(array.GetEquallySpacingParameters().x, 0.0);
        QCOMPARE(array.GetOrigin(), Point(0, 0, 0));
        QCOMPARE(array.GetSwitch(1), 0);
        QCOMPARE(array.GetSwitch(2), 0);
        QCOMPARE(array.GetMixedSubArrayFilterMode(), Trevalo::MixedSubArrayFilterModeNone);
        QVERIFY(!array.GetGainReduction());
        // Clear counts as a change, so the stored time must be recent. Five seconds allow for a
        // slow machine.
        QVERIFY(array.GetRemarkableChangeDate().secsTo(QDateTime::currentDateTimeUtc()) < 5);
    }

    void anotherAmplifierModelRenamesTheChannels()
    {
        SubArray array(&m_application, m_services);
        array.SetSymmetric(false);
        array.SetLoudspeakerDescriptor(m_model.get());
        array.SetLoudspeakerCount(1);
        // Declared before the amplifier and so destroyed after it. The cabinet outlives the
        // channel it is given, which is why the channel is handed back before the test ends.
        const QSharedPointer<Loudspeaker> base = array.GetLowermostLoudspeakers().first();
        Amplifier amplifier(&m_application, m_services);
        amplifier.SetDeviceModel(Trevalo::DeviceModelHeron);
        amplifier.AddOutputChannel(1);
        AmplifierOutputChannel* channel = amplifier.GetAmplifierOutputChannel(1);
        base->SetAmplifierChannel(channel);
        array.RenameAmplifierChannels();
        const QString named = channel->GetChannelName();
        QVERIFY(!named.isEmpty());
        // Overwrites the generated name, so that its return can only be the work of the signal
        // below.
        channel->SetChannelName(QStringLiteral("by hand"), QString());

        // Sends the signal without changing the amplifier itself. This isolates the reaction of
        // the array: it must generate the same name again, since the cabinet's place has not
        // changed.
        emit channel->AmplifierTypeChanged(Trevalo::DeviceModelOsprey);
        QCOMPARE(channel->GetChannelName(), named);
        base->SetAmplifierChannel(nullptr);
        // A channel the cabinet gave back no longer renames anything.
        channel->SetChannelName(QStringLiteral("by hand"), QString());
        emit channel->AmplifierTypeChanged(Trevalo::DeviceModelHeron);
        QCOMPARE(channel->GetChannelName(), QStringLiteral("by hand"));
    }

    void stackedCabinetsAskForTheirOwnAmplifierModel()
    {
        SubArray array(&m_application, m_services);
        array.SetSymmetric(false);
        array.SetLoudspeakerDescriptor(m_model.get());
        // The group's default model differs on purpose from the amplifier below. With equal models
        // the request could not show which of the two it was taken from.
        array.SetAmplifierType(Trevalo::DeviceModelOsprey);
        array.SetLoudspeakerCount(1);
        const QSharedPointer<Loudspeaker> base = array.GetLowermostLoudspeakers().first();
        base->SetCabinetsPerSubArrayPosition(1);
        Amplifier amplifier(&m_application, m_services);
        amplifier.SetDeviceModel(Trevalo::DeviceModelHeron);
        amplifier.AddOutputChannel(1);
        base->SetAmplifierChannel(amplifier.GetAmplifierOutputChannel(1));
        QVERIFY(base->GetAmplifierOutputChannel());

        array.RenameAmplifierChannels();
        // Keeps a copy of the name, because raising the stack renames the channel.
        const QString alone = base->GetAmplifierOutputChannel()->GetChannelName();
        QSignalSpy requests(&array, &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker);
        // Has two effects at once: the base moves from first to second from the top, and the new
        // cabinet above it has no channel and must ask for one.
        base->SetCabinetsPerSubArrayPosition(2);
        // The base is now the second cabinet from the top of its position.
        QCOMPARE(alone, QStringLiteral("SUBarray C01"));
        QCOMPARE(base->GetAmplifierOutputChannel()->GetChannelName(), QStringLiteral("SUBarray C02"));
        const QList<QSharedPointer<Loudspeaker>> children = base->GetChildLoudspeakers();
        QCOMPARE(children.size(), 1);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.first().at(0).value<Loudspeaker*>(), children.first().data());
        // The model of the amplifier that drives the position, not the
        // group's default model.
        QCOMPARE(requests.first().at(1).value<Trevalo::DeviceModel>(), Trevalo::DeviceModelHeron);
        // The amplifier is declared after the array and the base, so it is destroyed first. Giving
        // the channel back keeps both from referring to it by then.
        base->SetAmplifierChannel(nullptr);
    }

    void defaultStackHeightAnnouncesTheDroppedCabinets()
    {
        MixedSeries series;
        SubArray array(&m_application, m_services);
        array.SetSymmetric(false);
        array.SetLoudspeakerDescriptor(&series.cardioid);
        array.SetLoudspeakerCount(1);
        const QSharedPointer<Loudspeaker> base = array.GetLowermostLoudspeakers().first();
        base->SetCabinetsPerSubArrayPosition(4);
        // Holds the cabinets by shared pointer, so they stay alive after removal and can be
        // compared with the signal's arguments. Entry 0 is level 1 and entry 2 is level 3.
        const QList<QSharedPointer<Loudspeaker>> stacked = base->GetChildLoudspeakers();
        QCOMPARE(stacked.size(), 3);
        QSignalSpy removed(&array, &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved);
        array.SetDefaultCabinetsPerPosition();
        QCOMPARE(base->GetCabinetsPerSubArrayPosition(), series.defaultCabinetsPerPosition);
        // Levels 3 and 2 go, the topmost first.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(removed.at(0).at(0).value<QSharedPointer<Loudspeaker>>(), stacked.at(2));
        QCOMPARE(removed.at(1).at(0).value<QSharedPointer<Loudspeaker>>(), stacked.at(1));
    }

    void raisingAStackRelinksAndRelabels()
    {
        auto array = MakeArray(Row(Ys({1, -1})));
        // Set while the position still has one cabinet. The mode is kept by the array and applied
        // when the stack grows, without a call to CalculateLinkingObjects or
        // GenerateLoudspeakerPositionLabels.
        array->SetLinkMode(Trevalo::LinkModeSequential);
        const QSharedPointer<Loudspeaker> base = array->GetLowermostLoudspeakers().at(1);
        base->SetCabinetsPerSubArrayPosition(3);
        const QSharedPointer<Loudspeaker> top = SubArray::GetCabinet(base, 2);
        const QSharedPointer<Loudspeaker> middle = SubArray::GetCabinet(base, 1);
        // Both cabinets must exist before the checks below dereference them. With a failed raise
        // the test ends here and not in a null access.
        QVERIFY(top && middle);
        // Without being asked: the top drives the chain, labels from the top.
        QCOMPARE(middle->GetLinkingSourceLoudspeaker().data(), top.data());
        QCOMPARE(base->GetLinkingSourceLoudspeaker().data(), middle.data());
        QCOMPARE(top->GetPositionLabel(), QStringLiteral("L1"));
        QCOMPARE(base->GetPositionLabel(), QStringLiteral("3"));
    }
};

// Runs the tests with a core application and no GUI, so no display is needed. The moc file has to
// be included after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSubArray)
#include "tst_subarray.moc"
