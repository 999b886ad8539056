/*
 * Checks a group's acoustic calculations on cabinets with one flat source at the origin, where the
 * expected values follow from geometry and the 1/r law. init makes new project services for each
 * test; Cabinet builds a loudspeaker and keeps its model in m_models, and tests then change that
 * model's channel or balloon through m_models.last(). Test points come from the two sections of
 * TwoSections, level curves from a listening plane with points set by the test, and a spy counts
 * the progress signals.
 */
#include "../loudspeaker/CabinetTestSupport.h"
#include "../support/PointComparison.h"
#include "AcousticFixture.h"

#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Mechanics/Controller/AimingSection.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>
#include <set>

using namespace TestSupport;

namespace
{
class SourcedDescriptor : public FakeDescriptor
{
public:
    SourcedDescriptor()
        : FakeDescriptor(QStringLiteral("Sourced"), Trevalo::LoudspeakerTop), source(new FlatSourceDescriptor(this))
    {
    }
    FlatSourceDescriptor* source;
    QList<QObject*> GetSourcePointDescriptors() const override { return {source}; }
};

// A listening plane whose points along any cut a test sets.
class FixedPointsPlane : public ListeningPlane
{
public:
    QList<Point> points;
    QList<Point> CalculateListeningPoints(const Plane&) const override { return points; }
};

using Sections = QList<QSharedPointer<AimingSection>>;
} // namespace

class TestSourceGroupAcoustics : public QObject
{
    Q_OBJECT

private:
    FakeApplication m_application;
    QSharedPointer<ProjectServiceProvider> m_services;
    // Keeps the models alive, since a cabinet is given only the raw pointer. cleanup empties the
    // list once a test's local cabinets are gone.
    QList<std::shared_ptr<SourcedDescriptor>> m_models;

    // Appends its model, so m_models.last() belongs to the cabinet made last; settings for one
    // cabinet must be made before the next call.
    QSharedPointer<Loudspeaker> Cabinet()
    {
        auto model = std::make_shared<SourcedDescriptor>();
        m_models.append(model);
        auto cabinet = QSharedPointer<Loudspeaker>::create(7, &m_application, m_services);
        cabinet->SetDescriptor(model.get(), false, false);
        // With the sources at the origin, the length of a listening point is its distance r from
        // the source.
        for (SourcePoint* source : cabinet->GetSourcePoints())
            source->SetCenter(Point(0.0, 0.0, 0.0));
        return cabinet;
    }

    // Two lines with a gap between x = 10 and x = 20, the second rising by 5 over its 10 m. The
    // listener height is added to z, so with 1.2 the second runs from 2.2 to 7.2.
    static Sections TwoSections(double listenerHeight)
    {
        auto plane = QSharedPointer<ListeningPlane>::create();
        plane->SetListenerHeight(listenerHeight);
        Sections sections;
        sections.append(QSharedPointer<AimingSection>::create(
            QList<Point>(), QList<Point>{Point(0, 0, 0), Point(10, 0, 0)}, plane));
        sections.append(QSharedPointer<AimingSection>::create(
            QList<Point>(), QList<Point>{Point(20, 0, 1), Point(30, 0, 6)}, plane));
        return sections;
    }

private slots:
    void init()
    {
        m_services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
        // Air absorption would add a loss that depends on frequency and distance, and the 1/r
        // levels expected below would no longer hold.
        m_services->GetProjectSettings()->SetAirAbsorption(false);
    }
    void cleanup() { m_models.clear(); }

    // Each section carries 11 points, its ends included: indices 0 to 10 and 11 to 21. Index 13 is
    // step 2 of 10 in the second, so x = 20 + 2 and z = 1 + 1 + 1.2 = 3.2.
    void testPoints_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Point>("aimingPoint");
        QTest::newRow("first of the first section") << 0 << Point(0, 0, 1.2);
        QTest::newRow("13: a fifth into the second") << 13 << Point(22, 0, 3.2);
        QTest::newRow("21: last of the second") << 21 << Point(30, 0, 7.2);
        QTest::newRow("22: beyond the sections") << 22 << Point(0, 0, 0);
        // -1 means "no test point" and no negative index is extrapolated
        // before the first section.
        QTest::newRow("-1: none") << -1 << Point(0, 0, 0);
        QTest::newRow("-5: none") << -5 << Point(0, 0, 0);
        QTest::newRow("-11: none") << -11 << Point(0, 0, 0);
    }
    void testPoints()
    {
        QFETCH(int, index);
        QFETCH(Point, aimingPoint);
        const Point origin(5.0, -3.0, 0.0);
        const double angle = 30.0;
        const Point world = SourceGroupAcoustics::GetPhaseResponseTestPoint(index, TwoSections(1.2), origin, angle);
        // Indices without a test point are mapped as well: they give the place of the aiming
        // origin, not the world's (0, 0, 0).
        QVERIFY2(IsClose(world, MainArrayGeometry::MapFromAiming(aimingPoint, origin, angle), 1e-9), Text(world));
        QVERIFY(IsClose(MainArrayGeometry::MapToAiming(world, origin, angle), aimingPoint, 1e-9));
    }

    void nearestTestPoint()
    {
        const Point origin(1.0, 1.0, 0.0);
        const Sections sections = TwoSections(1.2);
        // Neighbouring points of the second section are about 1.12 m apart (1 along x, 0.5 in z),
        // so a shift of 0.1 leaves 13 the nearest.
        const Point near13 =
            SourceGroupAcoustics::GetPhaseResponseTestPoint(13, sections, origin, 10.0) + Point(0.1, 0.0, 0.0);
        QCOMPARE(SourceGroupAcoustics::FindPhaseResponseTestPointIndex(near13, sections, origin, 10.0), 13);
        QCOMPARE(SourceGroupAcoustics::FindPhaseResponseTestPointIndex(near13, Sections(), origin, 10.0), -1);
    }

    void optimisationFrequenciesAndDistance()
    {
        const auto a = Cabinet();
        m_models.last()->source->channel.lowOptFrequency = 100.0;
        m_models.last()->source->channel.mergeFrequency = 1000.0;
        const auto b = Cabinet();
        m_models.last()->source->channel.lowOptFrequency = 80.0;
        m_models.last()->source->channel.mergeFrequency = 1500.0;
        // Over the group the lower of 100 and 80 Hz and the higher of 1000 and 1500 Hz count; an
        // empty list gives 0.
        QCOMPARE(SourceGroupAcoustics::GetLowOptFrequency({a, b}), 80.0);
        QCOMPARE(SourceGroupAcoustics::GetMergeFrequency({a, b}), 1500.0);
        QCOMPARE(SourceGroupAcoustics::GetHighOptFrequency({a, b}), 16000.0);
        QCOMPARE(SourceGroupAcoustics::GetLowOptFrequency({}), 0.0);
        QCOMPARE(SourceGroupAcoustics::CalculateMinimumDistancePhaseResponseTestPoint(Point(3, 4, 0), {}), 0.0);
        const Point centre = a->GetCenterOfAudio();
        QVERIFY(std::fabs(SourceGroupAcoustics::CalculateMinimumDistancePhaseResponseTestPoint(
                              centre + Point(3, 4, 0), {a, b})
                    - 5.0)
            < 1e-12);
    }

    // The window reaches 12 elements to each side, half an octave on a grid of 24 per octave: 140
    // - 12 to 140 + 12 for 1 kHz. At the ends of the grid, elements 0 and 248, it is cut, not
    // shifted.
    void levelOverDistanceWindow_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("1 kHz: elements 128 to 152") << 1000.0 << 128 << 152;
        QTest::newRow("lowest: elements 0 to 12") << 17.0 << 0 << 12;
        QTest::newRow("highest: elements 236 to 248") << 30000.0 << 236 << 248;
    }
    void levelOverDistanceWindow()
    {
        QFETCH(double, frequency);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto cabinet = Cabinet();
        std::set<double> asked;
        m_models.last()->source->balloon = [&](double f, double, double) {
            asked.insert(f);
            return Complex(1.0, 0.0);
        };
        auto plane = QSharedPointer<FixedPointsPlane>::create();
        plane->points = {Point(10, 0, 0), Point(20, 0, 0)};
        SourceGroupAcoustics acoustics;
        QSignalSpy progress(&acoustics, &SourceGroupAcoustics::CalculateLevelOverDistanceProgressChanged);
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.frequency = frequency;
        parameters.ignoreMute = true;
        const QVector<double> grid = GetFrequencyVector(24);
        const QVector<Point> levels = acoustics.CalculateLevelOverDistance(parameters, nullptr, {cabinet}, false,
            Plane(), Point(0, 0, 0), 0.0, Trevalo::MountingFlown, grid, plane, 3, 0, false);
        // Only every second element is used: 13 frequencies for 1 kHz, 7 at either end. Doubles
        // can be compared exactly here because both sides take them from the same grid.
        std::set<double> expected;
        for (int k = first; k <= last; k += 2)
            expected.insert(grid.at(k));
        QVERIFY(asked == expected);
        QCOMPARE(levels.size(), 2);
        // Flat response: 1/r at every frequency of the window.
        QVERIFY(std::fabs(levels.at(0).z() - 20.0 * std::log10(0.1 / 0.00002)) < 1e-9);
        QVERIFY(std::fabs(levels.at(1).z() - levels.at(0).z() + 6.0206) < 1e-4);
        // Two points give four signals: one at the start, one per point, one at the end. The value
        // is 2 after the second point and 100 at the end; the third argument repeats the 3 passed
        // to the call.
        QCOMPARE(progress.count(), 4);
        QCOMPARE(progress.first(), (QList<QVariant>{0, 0, 3}));
        QCOMPARE(progress.at(2), (QList<QVariant>{2, 2, 3}));
        QCOMPARE(progress.last(), (QList<QVariant>{100, 100, 3}));
    }

    // The last argument, true, turns the coverage test on; the window test above passes false and
    // gets levels without a series. The middle point lies atan(5/10), about 26.6 degrees, above
    // the axis and is dropped.
    void levelOverDistanceSkipsPointsOutsideCoverage()
    {
        const auto cabinet = Cabinet();
        auto plane = QSharedPointer<FixedPointsPlane>::create();
        const Point centre = cabinet->GetCenterOfAudio();
        // The series covers 5 degrees above and below the cabinet's axis.
        FakeSeries series;
        series.dispersionOffsetTopsFirst = 5.0;
        series.dispersionOffsetTopsLast = -5.0;
        plane->points = {centre + Point(10, 0, 0), centre + Point(10, 0, 5), centre + Point(20, 0, 0)};
        SourceGroupAcoustics acoustics;
        QSignalSpy progress(&acoustics, &SourceGroupAcoustics::CalculateLevelOverDistanceProgressChanged);
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.frequency = -1.0;
        parameters.ignoreMute = true;
        const auto levelsWith = [&](QObject* seriesObject) {
            return acoustics.CalculateLevelOverDistance(parameters, seriesObject, {cabinet}, false, Plane(),
                Point(0, 0, 0), 0.0, Trevalo::MountingFlown, GetFrequencyVector(24), plane, 1, 0, true);
        };
        // Without a series nothing is covered.
        QVERIFY(levelsWith(nullptr).isEmpty());
        // Drops the signals of the call without a series, so that only the second call is counted:
        // three points plus start and end, the uncovered point included.
        progress.clear();
        const QVector<Point> levels = levelsWith(&series);
        QCOMPARE(levels.size(), 2);
        QCOMPARE(progress.count(), 5);
        // Broadband pink, linear: the mean of 1/r² over the bands, r from the
        // source at the origin.
        const double r = plane->points.first().Length();
        QVERIFY(std::fabs(levels.at(0).z() - 20.0 * std::log10(1.0 / r / 0.00002)) < 1e-9);
    }
};

QTEST_GUILESS_MAIN(TestSourceGroupAcoustics)
#include "tst_sourcegroupacoustics.moc"
