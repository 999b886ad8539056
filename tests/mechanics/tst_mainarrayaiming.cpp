#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "../support/NextTurns.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Mechanics/Controller/AimingSectionsCalculator.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Mechanics/Controller/AimingSection.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Data/CalculationPool.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;

// A flown array of cabinets with sources, hanging at (0, 0, 8), that
// covers half the vertical dispersion (degrees) above its first and below
// its last cabinet's axis.
Array MakeArray(MechanicsFixture& fixture, int count, double verticalDispersion)
{
    fixture.tops->nominalDispersionVer = verticalDispersion;
    fixture.mechanicsSeries->dispersionOffsetTopsFirst = 0.5 * verticalDispersion;
    fixture.mechanicsSeries->dispersionOffsetTopsLast = -0.5 * verticalDispersion;
    fixture.mechanicsSeries->descriptors = {fixture.tops};
    fixture.mechanicsSeries->defaultDescriptor = fixture.tops;
    auto array = Array::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(fixture.mechanicsSeries);
    array->SetLoudspeakerCount(count);
    return array;
}

// What a pass of the array's aiming sections reads of its cabinets, without
// obstacles.
VerticalCoverage CoverageOf(const Array& array)
{
    return MainArrayGeometry::TakeVerticalCoverage(
        array->GetLoudspeakerSeries(), array->GetLoudspeakers(false, true), array->GetMounting(), {});
}

// Standalone cabinets, 0.5 m apart from z = 8 m downwards in list order,
// facing +x: T a top, S a subwoofer, N a top without source points.
QList<QSharedPointer<Loudspeaker>> MakeColumn(MechanicsFixture& fixture, const QString& kinds)
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (int i = 0; i < kinds.size(); ++i)
    {
        const QChar kind = kinds.at(i);
        QObject* model = kind == QLatin1Char('S') ? fixture.subs
            : kind == QLatin1Char('N')            ? fixture.top
                                                  : fixture.tops;
        auto cabinet = fixture.MakeCabinet(model);
        cabinet->SetMountingPoint(Point(0.0, 0.0, 8.0 - 0.5 * i));
        cabinet->CalculateMechanics(Trevalo::MountingFlown);
        cabinets.append(cabinet);
    }
    return cabinets;
}

// A level opaque plane at that height (none for NaN) in front of the
// column, which the live cabinets see through the application as the
// program's venue queries do.
void AddBaffle(MechanicsFixture& fixture, double height)
{
    VenueManager* venue = fixture.project.GetVenueManager();
    fixture.application.m_hidden = [venue](const Point& listener, const Point& source) {
        return ListeningPlane::HidesPath(venue->GetNonTransparentListeningPlanes(), listener, source);
    };
    if (std::isnan(height))
        return;
    AddFloor(fixture, 0.1, 40.0, -10.0, 10.0, height)->SetTransparent(false);
    QCOMPARE(venue->GetNonTransparentListeningPlanes().size(), 1);
    QVERIFY(!venue->GetTransparencyMode());
}

bool Near(const Point& a, const Point& b, double tolerance = 1e-6)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance
        && std::abs(a.z() - b.z()) < tolerance;
}
} // namespace

class TestMainArrayAiming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    void aimingPlaneNormal_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<Point>("normal");
        QTest::newRow("straight ahead") << 0.0 << Point(0.0, 1.0, 0.0);
        QTest::newRow("turned left a quarter") << 90.0 << Point(-1.0, 0.0, 0.0);
        QTest::newRow("turned 30 degrees") << 30.0 << Point(-0.5, std::sqrt(3.0) / 2.0, 0.0);
        QTest::newRow("turned right") << -45.0 << Point(std::sqrt(0.5), std::sqrt(0.5), 0.0);
    }

    void aimingPlaneNormal()
    {
        QFETCH(double, angle);
        QFETCH(Point, normal);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 0, 10.0);
        array->SetHorizontalAngle(angle);
        const Plane plane = array->GetAimingPlane();
        QVERIFY2(Near(plane.normalVector(), normal, 1e-12), "normal");
        QVERIFY(Near(plane.origin(), array->GetOrigin()));
    }

    void mappingIntoAimingCoordinates_data()
    {
        QTest::addColumn<Point>("origin");
        QTest::addColumn<double>("angle");
        QTest::addColumn<Point>("world");
        QTest::addColumn<Point>("aiming");
        QTest::newRow("quarter turn keeps the height") << Point(1, 2, 3) << 90.0 << Point(1, 3, 5) << Point(1, 0, 5);
        QTest::newRow("no turn only shifts") << Point(4, -2, 8) << 0.0 << Point(10, 1, 0) << Point(6, 3, 0);
        QTest::newRow("half turn") << Point(0, 0, 8) << 180.0 << Point(-5, 0, 1) << Point(5, 0, 1);
    }

    void mappingIntoAimingCoordinates()
    {
        QFETCH(Point, origin);
        QFETCH(double, angle);
        QFETCH(Point, world);
        QFETCH(Point, aiming);
        QVERIFY(Near(MainArrayGeometry::MapToAiming(world, origin, angle), aiming, 1e-12));
        QVERIFY(Near(MainArrayGeometry::MapFromAiming(aiming, origin, angle), world, 1e-12));
    }

    void sampling_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("samples");
        QTest::newRow("0.3 m rounds down in double precision") << 0.3 << 3;
        QTest::newRow("0.35 m") << 0.35 << 4;
        QTest::newRow("1 m") << 1.0 << 11;
        QTest::newRow("shorter than a step") << 0.05 << 1;
        QTest::newRow("0.0996 m rounds to 0.1") << 0.0996 << 2;
    }

    void sampling()
    {
        QFETCH(double, length);
        QFETCH(int, samples);
        QCOMPARE(AimingSectionsCalculator::SampleSteps(length) + 1, samples);
    }

    // The array hangs at 8 m over a floor from 5 m to 40 m in front of it.
    void sectionOfAFloorInFrontOfTheArray_data()
    {
        QTest::addColumn<double>("angle");
        QTest::newRow("aimed along x") << 0.0;
        QTest::newRow("aimed 20 degrees left") << 20.0;
    }

    void sectionOfAFloorInFrontOfTheArray()
    {
        QFETCH(double, angle);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4, 179.0);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        array->SetHorizontalAngle(angle);
        QSignalSpy changed(array.data(), &MainArrayController::AimingSectionsChanged);
        Settle(array);
        QVERIFY(changed.count() >= 1);
        const auto sections = array->GetAimingSections(true);
        QCOMPARE(sections.size(), 1);
        const QList<Point> ends = sections.first()->GetEndPoints();
        QCOMPARE(ends.size(), 2);
        // In aiming coordinates the cut runs along +x at y = 0, from where
        // the aiming direction enters the floor to where it leaves it.
        const double cosine = std::cos(angle * 3.14159265358979323846 / 180.0);
        const double nearEnd = std::min(ends.first().x(), ends.last().x());
        const double farEnd = std::max(ends.first().x(), ends.last().x());
        QVERIFY2(std::abs(nearEnd - 5.0 / cosine) < 1e-6, qPrintable(QString::number(nearEnd)));
        QVERIFY2(std::abs(farEnd - 40.0 / cosine) < 1e-6, qPrintable(QString::number(farEnd)));
        for (const Point& end : ends)
            QVERIFY(std::abs(end.y()) < 1e-9 && std::abs(end.z()) < 1e-9);
        // Everything is covered: the section points are the ends, nearest
        // first, at millimetre precision.
        const QList<Point> points = sections.first()->GetSectionPoints();
        QCOMPARE(points.size(), 2);
        QVERIFY(std::abs(points.first().x() - nearEnd) <= 0.0005 + 1e-9);
        QVERIFY(std::abs(points.last().x() - farEnd) <= 0.0005 + 1e-9);
        // The zero-degree section is cut along x in venue coordinates.
        const auto zero = array->GetAimingSections(false);
        QCOMPARE(zero.size(), 1);
        QVERIFY(
            std::abs(std::min(zero.first()->GetEndPoints().first().x(), zero.first()->GetEndPoints().last().x()) - 5.0)
            < 1e-6);
        QCOMPARE(array->GetIntersectingListeningPlanes(false).size(), 1);
        QCOMPARE(array->GetIntersectingListeningPlanesSorted(true).size(), 1);
        // A copy starts with the sections of its source.
        MainArrayController copy(*array);
        QCOMPARE(copy.GetAimingSections(true).size(), 1);
        QVERIFY(copy.GetAimingSections(true).first() != sections.first());
        QCOMPARE(copy.GetAimingSections(true).first()->GetSectionPoints().size(), points.size());
    }

    // A narrow vertical dispersion leaves the floor right below the array
    // uncovered: the section starts farther out than the cut.
    void narrowDispersionShortensTheSection()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 1, 20.0);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        Settle(array);
        const auto sections = array->GetAimingSections(true);
        QCOMPARE(sections.size(), 1);
        const QList<Point> points = sections.first()->GetSectionPoints();
        QVERIFY(points.first().x() > 5.0 + 0.1);
        QVERIFY(array->GetListeningPoints(sections.first()->GetListeningPlane().data(), true, false).size()
            < array->GetListeningPoints(sections.first()->GetListeningPlane().data(), false, false).size());
    }

    // A pass reads the coverage the GUI thread copied when it asked, never
    // the live cabinets or their descriptors: a plug-in's descriptor can go
    // away, and a cabinet can change, while a worker runs.
    void passReadsTheCoverageTakenWithTheRequest()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 1, 20.0);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        AimingSectionsInputs inputs;
        inputs.origin = array->GetOrigin();
        inputs.aimingPlane = array->GetAimingPlane();
        inputs.listeningPlanes = array->GetListeningPlanes();
        inputs.coverage = CoverageOf(array);
        QVERIFY(inputs.coverage.hasSeries);
        QCOMPARE(inputs.coverage.cabinets.size(), 1);
        QCOMPARE(inputs.coverage.topsFirst, 10.0);

        const auto run = [&inputs]() {
            AimingSectionsCalculator calculator;
            calculator.SetDirty(inputs);
            calculator.Calculate([](int) {}, []() {});
            const auto sections = calculator.GetData(true);
            return sections.isEmpty() ? QList<Point>() : sections.first()->GetSectionPoints();
        };
        const QList<Point> before = run();
        QVERIFY(!before.isEmpty());
        fixture.mechanicsSeries->dispersionOffsetTopsLast = -89.5;
        const QList<Point> after = run();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.first().x(), before.first().x());

        // No cabinets, or no series, cover nothing.
        const Point listener(10.0, 0.0, 1.2);
        QVERIFY(MainArrayGeometry::IsValidListeningPoint(listener, CoverageOf(array)));
        inputs.coverage =
            MainArrayGeometry::TakeVerticalCoverage(array->GetLoudspeakerSeries(), {}, Trevalo::MountingFlown, {});
        QVERIFY(inputs.coverage.cabinets.isEmpty());
        QVERIFY(!MainArrayGeometry::IsValidListeningPoint(listener, inputs.coverage));
        inputs.coverage = MainArrayGeometry::TakeVerticalCoverage(
            nullptr, array->GetLoudspeakers(false, true), Trevalo::MountingFlown, {});
        QVERIFY(!inputs.coverage.hasSeries);
        QVERIFY(!MainArrayGeometry::IsValidListeningPoint(listener, inputs.coverage));
    }

    // kinds: the column (MakeColumn); baffle: the height of an opaque plane
    // that hides the cabinets above it from points below it and those below
    // it from points above; first and last: list indices, -1 for none.
    void firstAndLastVisibleCabinets_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<double>("baffle");
        QTest::addColumn<double>("pointHeight");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        const double none = std::nan("");
        const int flown = Trevalo::MountingFlown;
        QTest::newRow("flown tops in list order") << "TTT" << flown << none << 2.0 << 0 << 2;
        QTest::newRow("a subwoofer above the tops is passed over") << "STT" << flown << none << 2.0 << 1 << 2;
        QTest::newRow("a subwoofer below the tops too") << "TTS" << flown << none << 2.0 << 0 << 1;
        QTest::newRow("stacked column from the bottom up")
            << "TTT" << int(Trevalo::MountingStacked) << none << 2.0 << 2 << 0;
        QTest::newRow("column on a cart from the bottom up")
            << "TTT" << int(Trevalo::MountingStackedCart) << none << 2.0 << 2 << 0;
        QTest::newRow("stacked horizontal in reverse")
            << "TTT" << int(Trevalo::MountingStackedHorizontal) << none << 2.0 << 2 << 0;
        QTest::newRow("flown horizontal in list order")
            << "TTT" << int(Trevalo::MountingFlownHorizontal) << none << 2.0 << 0 << 2;
        QTest::newRow("flown installation in list order")
            << "TTT" << int(Trevalo::MountingFlownInstall) << none << 2.0 << 0 << 2;
        QTest::newRow("a top hidden above a ceiling is skipped") << "TTT" << flown << 7.75 << 2.0 << 1 << 2;
        QTest::newRow("a top hidden below a floor is skipped") << "TTT" << flown << 7.25 << 12.0 << 0 << 1;
        QTest::newRow("hidden tops leave the subwoofers") << "TTSS" << flown << 7.25 << 2.0 << 2 << 3;
        QTest::newRow("one visible cabinet is both ends") << "TTT" << flown << 7.25 << 2.0 << 2 << 2;
        QTest::newRow("no visible cabinet") << "TT" << flown << 7.25 << 2.0 << -1 << -1;
        QTest::newRow("a cabinet without sources is never seen") << "NTT" << flown << none << 2.0 << 1 << 2;
        QTest::newRow("stacked subwoofers from the bottom up")
            << "SS" << int(Trevalo::MountingStacked) << none << 2.0 << 1 << 0;
    }

    void firstAndLastVisibleCabinets()
    {
        QFETCH(QString, kinds);
        QFETCH(int, mounting);
        QFETCH(double, baffle);
        QFETCH(double, pointHeight);
        QFETCH(int, first);
        QFETCH(int, last);
        MechanicsFixture fixture;
        AddBaffle(fixture, baffle);
        const QList<QSharedPointer<Loudspeaker>> column = MakeColumn(fixture, kinds);
        const QList<QSharedPointer<Loudspeaker>> ends = MainArrayGeometry::GetFirstAndLastVisibleLoudspeakers(
            Point(20.0, 0.0, pointHeight), column, Trevalo::Mounting(mounting));
        QCOMPARE(ends.size(), 2);
        QCOMPARE(column.indexOf(ends.first()), first);
        QCOMPARE(column.indexOf(ends.last()), last);
        if (first < 0)
            QVERIFY(!ends.first() && !ends.last());
    }

    // The series' limits, in degrees from the axis of the first visible
    // cabinet (upper) and of the last (lower); both strict. Tops: 0 and
    // -2.5; subwoofers: 10 and -10. The point lies 20 m from the reference
    // cabinet (a list index) at that elevation. Each row holds for the
    // live cabinets and for the copy a worker reads.
    void validityWithinTheSeriesLimits_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<double>("baffle");
        QTest::addColumn<bool>("withSeries");
        QTest::addColumn<int>("reference");
        QTest::addColumn<double>("elevation");
        QTest::addColumn<bool>("valid");
        const double none = std::nan("");
        const int flown = Trevalo::MountingFlown;
        const int stacked = Trevalo::MountingStacked;
        QTest::newRow("just below the first top's axis") << "TT" << flown << none << true << 0 << -0.1 << true;
        QTest::newRow("on the first top's axis") << "TT" << flown << none << true << 0 << 0.0 << false;
        QTest::newRow("above the first top's axis") << "TT" << flown << none << true << 0 << 0.2 << false;
        QTest::newRow("within 2.5 degrees below the last top") << "TT" << flown << none << true << 1 << -2.4 << true;
        QTest::newRow("beyond 2.5 degrees below the last top") << "TT" << flown << none << true << 1 << -2.6 << false;
        QTest::newRow("a subwoofer above the tops sets no limit")
            << "STT" << flown << none << true << 1 << -0.1 << true;
        QTest::newRow("subwoofers alone take their own limits") << "SS" << flown << none << true << 1 << -9.5 << true;
        QTest::newRow("beyond the subwoofers' lower limit") << "SS" << flown << none << true << 1 << -10.5 << false;
        QTest::newRow("hidden tops leave the subwoofers' limits")
            << "TTSS" << flown << 7.25 << true << 3 << -9.5 << true;
        QTest::newRow("above the second top, below the first") << "TTT" << flown << none << true << 1 << 0.1 << true;
        QTest::newRow("a hidden first top passes the limit on") << "TTT" << flown << 7.75 << true << 1 << 0.1 << false;
        QTest::newRow("stacked: the lowest cabinet is the first")
            << "TT" << stacked << none << true << 1 << -0.1 << true;
        QTest::newRow("stacked: the highest cabinet is the last")
            << "TT" << stacked << none << true << 0 << -2.6 << false;
        QTest::newRow("flown, the same point is covered") << "TT" << flown << none << true << 0 << -2.6 << true;
        QTest::newRow("no visible cabinet") << "TT" << flown << 7.25 << true << 0 << -20.0 << false;
        QTest::newRow("no series interface") << "TT" << flown << none << false << 0 << -0.1 << false;
    }

    void validityWithinTheSeriesLimits()
    {
        QFETCH(QString, kinds);
        QFETCH(int, mounting);
        QFETCH(double, baffle);
        QFETCH(bool, withSeries);
        QFETCH(int, reference);
        QFETCH(double, elevation);
        QFETCH(bool, valid);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->dispersionOffsetTopsFirst = 0.0;
        fixture.mechanicsSeries->dispersionOffsetTopsLast = -2.5;
        fixture.mechanicsSeries->dispersionOffsetSubsFirst = 10.0;
        fixture.mechanicsSeries->dispersionOffsetSubsLast = -10.0;
        QObject* series = withSeries ? fixture.mechanicsSeries : &fixture.owner;
        AddBaffle(fixture, baffle);
        const QList<QSharedPointer<Loudspeaker>> column = MakeColumn(fixture, kinds);
        const Trevalo::Mounting as = Trevalo::Mounting(mounting);
        const Point point = SeenAt(*column.at(reference), 20.0, elevation);
        QCOMPARE(MainArrayGeometry::IsValidListeningPoint(point, series, column, as), valid);
        const VerticalCoverage coverage = MainArrayGeometry::TakeVerticalCoverage(
            series, column, as, fixture.project.GetVenueManager()->GetHiddenPathIndex());
        QCOMPARE(MainArrayGeometry::IsValidListeningPoint(point, coverage), valid);
    }

    // The two sides of a pair, compared section by section.
    void unsymmetricTargetPlanes_data()
    {
        QTest::addColumn<QList<int>>("planesA");
        QTest::addColumn<QList<int>>("planesB");
        QTest::addColumn<double>("shift");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("namesA");
        QTest::addColumn<QStringList>("namesB");
        const QList<int> none;
        QTest::newRow("both sides without sections") << none << none << 0.0 << 0 << QStringList() << QStringList();
        QTest::newRow("equal sections") << QList<int>{0, 1} << QList<int>{0, 1} << 0.0 << 0 << QStringList()
                                        << QStringList();
        QTest::newRow("half a millimetre apart is equal")
            << QList<int>{0, 1} << QList<int>{0, 1} << 0.0005 << 0 << QStringList() << QStringList();
        QTest::newRow("a millimetre apart differs")
            << QList<int>{0, 1} << QList<int>{0, 1} << 0.001 << -1 << QStringList{"Floor", "Balcony"}
            << QStringList{"Floor", "Balcony"};
        QTest::newRow("not a number differs")
            << QList<int>{0} << QList<int>{0} << std::nan("") << -1 << QStringList{"Floor"} << QStringList{"Floor"};
        QTest::newRow("two against three sections, each name once")
            << QList<int>{0, 0} << QList<int>{0, 1, 2} << 0.0 << -2 << QStringList{"Floor"}
            << QStringList{"Floor", "Balcony", "Gallery"};
        QTest::newRow("sections against none")
            << QList<int>{2} << none << 0.0 << -2 << QStringList{"Gallery"} << QStringList();
    }

    void unsymmetricTargetPlanes()
    {
        QFETCH(QList<int>, planesA);
        QFETCH(QList<int>, planesB);
        QFETCH(double, shift);
        QFETCH(int, result);
        QFETCH(QStringList, namesA);
        QFETCH(QStringList, namesB);
        QList<QSharedPointer<ListeningPlane>> planes;
        for (const char* name : {"Floor", "Balcony", "Gallery"})
        {
            planes.append(QSharedPointer<ListeningPlane>::create());
            planes.last()->SetName(name);
        }
        // Section i runs from x = 5 + 10 i to 8 + 10 i; side B's last point
        // is moved by the shift along y.
        const auto sections = [&](const QList<int>& indices, double y) {
            QList<QSharedPointer<AimingSection>> list;
            for (int i = 0; i < indices.size(); ++i)
            {
                const QList<Point> points{Point(5.0 + 10.0 * i, 0.0, 0.0), Point(8.0 + 10.0 * i, y, 0.0)};
                list.append(QSharedPointer<AimingSection>::create(points, points, planes.at(indices.at(i))));
            }
            return list;
        };
        QList<QString> foundA;
        QList<QString> foundB;
        QCOMPARE(MainArrayGeometry::GetUnsymmetricTargetPlanes(
                     sections(planesA, 0.0), sections(planesB, shift), foundA, foundB),
            result);
        QCOMPARE(QStringList(foundA), namesA);
        QCOMPARE(QStringList(foundB), namesB);
    }

    // Sections whose point counts differ are listed as differing.
    void unsymmetricTargetPlanesCountThePoints()
    {
        auto plane = QSharedPointer<ListeningPlane>::create();
        plane->SetName(QStringLiteral("Floor"));
        const QList<Point> two{Point(5.0, 0.0, 0.0), Point(8.0, 0.0, 0.0)};
        const QList<Point> four = two + QList<Point>{Point(10.0, 0.0, 0.0), Point(12.0, 0.0, 0.0)};
        QList<QString> namesA;
        QList<QString> namesB;
        QCOMPARE(MainArrayGeometry::GetUnsymmetricTargetPlanes({QSharedPointer<AimingSection>::create(two, two, plane)},
                     {QSharedPointer<AimingSection>::create(four, two, plane)}, namesA, namesB),
            -1);
        QCOMPARE(namesA, QList<QString>{QStringLiteral("Floor")});
        QCOMPARE(namesB, QList<QString>{QStringLiteral("Floor")});
    }

    // The worker cuts copies of the planes, taken on the GUI thread, while
    // the user may edit the live ones; the sections it hands back still
    // name the venue's own planes.
    void sectionsNameTheLivePlanesTheWorkerCutCopiesOf()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4, 179.0);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        Settle(array);
        const QList<QSharedPointer<ListeningPlane>> live = array->GetListeningPlanes();
        QCOMPARE(live.size(), 1);
        for (const bool inAimingPlane : {true, false})
        {
            const auto sections = array->GetAimingSections(inAimingPlane);
            QCOMPARE(sections.size(), 1);
            QCOMPARE(sections.first()->GetListeningPlane(), live.first());
        }

        AimingSectionsInputs inputs;
        inputs.origin = array->GetOrigin();
        inputs.aimingPlane = array->GetAimingPlane();
        inputs.coverage = CoverageOf(array);
        auto copy = QSharedPointer<ListeningPlane>::create();
        *copy = *live.first();
        inputs.listeningPlanes = {copy};
        inputs.sourcePlanes = live;
        AimingSectionsCalculator calculator;
        calculator.SetDirty(inputs);
        calculator.Calculate([](int) {}, []() {});
        QCOMPARE(calculator.GetData(true).size(), 1);
        QCOMPARE(calculator.GetData(true).first()->GetListeningPlane(), live.first());
    }

    // A pass over many planes tells its progress once a percent, rising from
    // 0 to 100: each report is an event for the GUI thread.
    void passTellsItsProgressOnceAPercent()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4, 179.0);
        auto floor = QSharedPointer<ListeningPlane>::create();
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        *floor = *array->GetListeningPlanes().first();
        AimingSectionsInputs inputs;
        inputs.origin = array->GetOrigin();
        inputs.aimingPlane = array->GetAimingPlane();
        inputs.coverage = CoverageOf(array);
        constexpr int planes = 1000;
        for (int i = 0; i < planes; ++i)
            inputs.listeningPlanes.append(floor);
        AimingSectionsCalculator calculator;
        calculator.SetDirty(inputs);
        QList<int> told;
        calculator.Calculate([&told](int percent) { told.append(percent); }, []() {});
        QCOMPARE(calculator.GetData(true).size(), planes);
        QCOMPARE(told.first(), 0);
        QCOMPARE(told.last(), 100);
        QVERIFY2(told.size() <= 102, qPrintable(QString::number(told.size())));
        QVERIFY(std::is_sorted(told.begin(), told.end()));
    }

    // A change of the venue has each array take its aiming's inputs anew:
    // they share one copy of each plane, taken once for that state of the
    // venue, and the next change copies again.
    void arraysShareOneCopyOfEachPlanePerChange()
    {
        MechanicsFixture fixture;
        QList<Array> arrays;
        for (int i = 0; i < 3; ++i)
            arrays << MakeArray(fixture, 4, 179.0);
        constexpr int floors = 5;
        QList<TrapezoidalPlane*> planes;
        for (int i = 0; i < floors; ++i)
            planes << AddFloor(fixture, 5.0 + 10.0 * i, 14.0 + 10.0 * i, -30.0, 30.0);
        for (const Array& array : arrays)
            Settle(array);
        const qint64 before = VenueManager::Counts().planesCopied;
        planes.first()->SetPoints({Point(5, 31, 0), Point(14, 31, 0), Point(14, -31, 0), Point(5, -31, 0)});
        for (const Array& array : arrays)
            Settle(array);
        const qint64 copied = VenueManager::Counts().planesCopied - before;
        QCOMPARE(copied, qint64(floors));
        // The copies read the plane as it is now.
        const auto sections = arrays.last()->GetAimingSections(true);
        QCOMPARE(sections.size(), floors);
        // Nothing changed: the arrays' passes read the same copies.
        for (const Array& array : arrays)
            Settle(array);
        QCOMPARE(VenueManager::Counts().planesCopied - before, copied);
    }

    void planesTheAimingPlaneMisses()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 2, 179.0);
        QVERIFY(array->GetIntersectingListeningPlanes(false).isEmpty());
        QVERIFY(array->GetIntersectingListeningPlanesSorted(false).isEmpty());
        // Off to the side of the aiming direction.
        AddFloor(fixture, 5.0, 40.0, 10.0, 30.0);
        Settle(array);
        QVERIFY(array->GetAimingSections(true).isEmpty());
        QVERIFY(array->GetIntersectingListeningPlanes(false).isEmpty());
        // Turned towards it, the array sees it.
        array->SetHorizontalAngle(45.0);
        Settle(array);
        QCOMPARE(array->GetAimingSections(true).size(), 1);
        QCOMPARE(array->GetIntersectingListeningPlanes(false).size(), 1);
    }

    void aVenueChangeLooksAtEachCoveredPlaneOnceAnArray_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<bool>("calculated");
        QTest::newRow("one array, no slot calculated") << false << false;
        QTest::newRow("a pair, a slot calculated") << true << true;
    }

    // A venue change has each array look at every plane for its listening
    // points; its cabinets, listed to check them, only for the planes its
    // aiming plane crosses, however many lie elsewhere, and once for each
    // such plane: for its slots' planes and for the target profile that a
    // calculated slot compares alike (none where no slot was calculated).
    void aVenueChangeLooksAtEachCoveredPlaneOnceAnArray()
    {
        QFETCH(bool, pair);
        QFETCH(bool, calculated);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4, 179.0);
        array->SetPair(pair);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        QList<Array> sides{array};
        if (pair)
            sides << array->GetNext();
        for (const Array& side : qAsConst(sides))
        {
            if (!calculated)
                continue;
            Beamcraft::BeamcraftSlotSettings* slot = side->GetBeamcraftSlotSettings(3);
            slot->SetFlags(Beamcraft::SlotFlagUserModified);
            slot->SetBeamcraftDataVersion(QVersionNumber(8, 0));
            slot->SetTargetProfile(side->GetTargetProfile());
        }
        VenueManager* venue = fixture.project.GetVenueManager();
        QVERIFY(VenueFollowed(sides));
        const auto listings = [&] {
            const qint64 before = MainArrayController::CabinetListingsForPoints();
            emit venue->RoomSettingsChanged();
            VenueFollowed(sides);
            return MainArrayController::CabinetListingsForPoints() - before;
        };
        QCOMPARE(listings(), qint64(sides.size()));
        // Off to the side of the aiming direction.
        for (int i = 0; i < 40; ++i)
            AddFloor(fixture, 5.0 + i, 5.5 + i, 10.0, 30.0);
        QVERIFY(VenueFollowed(sides));
        QCOMPARE(array->GetIntersectingListeningPlanes(true).size(), 1);
        QCOMPARE(listings(), qint64(sides.size()));
        // The slots keep the covered plane, and a calculated one matches.
        const quint64 id = array->GetIntersectingListeningPlanes(true).uniqueKeys().value(0);
        for (const Array& side : qAsConst(sides))
        {
            QCOMPARE(side->GetBeamcraftSlotSettings(3)->GetPlaneOffsets().keys(), QList<quint64>{id});
            QVERIFY(!side->GetBeamcraftSlotSettings(3)->HasTargetProfileMismatch());
        }
    }

    // A change of the venue is followed by each array in a pass of the
    // event loop of its own, not in the change's turn (many arrays over a
    // large venue held the window for a second); changes before it are
    // followed once, and the aiming is not current until then.
    void arraysFollowAVenueChangeOneAPass()
    {
        MechanicsFixture fixture;
        QList<Array> arrays;
        for (int i = 0; i < 4; ++i)
        {
            arrays << MakeArray(fixture, 4, 179.0);
            arrays.last()->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        }
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        QVERIFY(VenueFollowed(arrays));
        QVERIFY(QTest::qWaitFor([&] {
            return std::none_of(arrays.begin(), arrays.end(),
                [](const Array& array) { return array->GetGeometry()->IsCalculatingAimingSections(); });
        }));
        VenueManager* venue = fixture.project.GetVenueManager();
        const qint64 before = MainArrayController::CabinetListingsForPoints();
        emit venue->RoomSettingsChanged();
        emit venue->RoomSettingsChanged();
        QCOMPARE(MainArrayController::CabinetListingsForPoints(), before);
        for (const Array& array : qAsConst(arrays))
        {
            QVERIFY(array->IsFollowingVenueChange());
            QVERIFY(array->GetGeometry()->IsCalculatingAimingSections());
        }
        const auto following = [&arrays] {
            return int(std::count_if(
                arrays.begin(), arrays.end(), [](const Array& array) { return array->IsFollowingVenueChange(); }));
        };
        int most = 0;
        QVERIFY(MostGoneInAPass(following, most));
        QCOMPARE(most, 1);
        QCOMPARE(MainArrayController::CabinetListingsForPoints() - before, qint64(arrays.size()));
        // Taken at once where it must be current (a save): once, not again.
        emit venue->RoomSettingsChanged();
        arrays.first()->FollowVenueChange();
        QVERIFY(!arrays.first()->IsFollowingVenueChange());
        QVERIFY(VenueFollowed(arrays));
        QCOMPARE(MainArrayController::CabinetListingsForPoints() - before, qint64(2 * arrays.size()));
    }

    void listeningPointsWhileAProjectIsRead()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 2, 179.0);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        const QSharedPointer<ListeningPlane> plane = array->GetListeningPlanes().value(0);
        QVERIFY(plane);
        QVERIFY(!array->CalculateListeningPoints(plane).isEmpty());
        const auto previous =
            fixture.application.SetOperatingState(ApplicationExtended_Interface::OperatingStateReadingProjectFile);
        QVERIFY(array->CalculateListeningPoints(plane).isEmpty());
        QVERIFY(!array->GetListeningPoints(plane.data(), false, false).isEmpty());
        fixture.application.SetOperatingState(previous);
        // In aiming coordinates every point lies on y = 0.
        for (const Point& point : array->GetListeningPoints(plane.data(), false, true))
            QVERIFY(std::abs(point.y()) < 1e-9);
    }

    // A change while a pass runs drops that pass and its results; the pass
    // that follows stores its own.
    void changeDuringAPassStartsOver()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 2, 179.0);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        AddFloor(fixture, 45.0, 60.0, -30.0, 30.0);
        const QList<QSharedPointer<ListeningPlane>> planes = array->GetListeningPlanes();
        QCOMPARE(planes.size(), 2);

        AimingSectionsInputs both;
        both.origin = array->GetOrigin();
        both.aimingPlane = array->GetAimingPlane();
        both.listeningPlanes = planes;
        both.coverage = CoverageOf(array);
        AimingSectionsInputs farOnly = both;
        farOnly.listeningPlanes = {planes.at(1)};

        AimingSectionsCalculator calculator;
        QList<int> progress;
        int finished = 0;
        calculator.SetDirty(both);
        calculator.Calculate(
            [&](int percent) {
                progress.append(percent);
                // The first pass has told its first planes: a change.
                if (progress.size() == 2)
                    calculator.SetDirty(farOnly);
            },
            [&]() { ++finished; });
        QCOMPARE(finished, 1);
        QCOMPARE(calculator.GetData(true).size(), 1);
        QCOMPARE(calculator.GetData(true).first()->GetListeningPlane(), planes.at(1));
        QCOMPARE(progress.first(), 0);
        QCOMPARE(progress.last(), 100);

        // Clean: reports 0 and 100 and keeps the result.
        progress.clear();
        calculator.Calculate([&](int percent) { progress.append(percent); }, [&]() { ++finished; });
        QCOMPARE(progress, QList<int>({0, 100}));
        QCOMPARE(finished, 1);

        // Two planes, both cut: progress 0, 50, 100 (the first plane's 0 is
        // told already); sorted nearest first.
        progress.clear();
        calculator.SetDirty(both);
        calculator.Calculate([&](int percent) { progress.append(percent); }, [&]() { ++finished; });
        QCOMPARE(progress, QList<int>({0, 50, 100}));
        const auto sections = calculator.GetData(true);
        QCOMPARE(sections.size(), 2);
        QVERIFY(sections.first()->GetSectionPoints().first().x() < sections.last()->GetSectionPoints().first().x());

        // A copy holds equal sections that are objects of its own.
        AimingSectionsCalculator copy;
        copy = calculator;
        const auto copied = copy.GetData(true);
        QCOMPARE(copied.size(), 2);
        QVERIFY(copied.first() != sections.first());
        QCOMPARE(copied.first()->GetListeningPlane(), sections.first()->GetListeningPlane());
        QCOMPARE(copied.first()->GetSectionPoints().size(), sections.first()->GetSectionPoints().size());
        QVERIFY(!copy.IsDirty());
    }

    void testPointWalksTheSections()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 2, 179.0);
        // Without sections nothing moves and the nearest index is -1.
        array->IncPhaseResponseTestPoint();
        QCOMPARE(array->GetPhaseResponseTestPointIndex(), 0);
        QVERIFY(Near(array->GetPhaseResponseTestPoint(), Point()));
        array->SetPhaseResponseTestPoint(Point(10.0, 0.0, 0.0));
        QCOMPARE(array->GetPhaseResponseTestPointIndex(), -1);

        AddFloor(fixture, 5.0, 15.0, -30.0, 30.0);
        AddFloor(fixture, 20.0, 30.0, -30.0, 30.0);
        AddFloor(fixture, 35.0, 45.0, -30.0, 30.0);
        Settle(array);
        QCOMPARE(array->GetAimingSections(false).size(), 3);
        array->SetPhaseResponseTestPoint(Point(20.0, 0.0, 0.0));
        QCOMPARE(array->GetPhaseResponseTestPointIndex(), 11);
        QVERIFY2(std::abs(array->GetPhaseResponseTestPointAtZeroDegree().x() - 20.0) < 1e-6, "zero-degree test point");
        // 3 sections: the index runs up to 32 and stops there.
        for (int i = 0; i < 40; ++i)
            array->IncPhaseResponseTestPoint();
        QCOMPARE(array->GetPhaseResponseTestPointIndex(), 32);
        QVERIFY(std::abs(array->GetPhaseResponseTestPointAtZeroDegree().x() - 45.0) < 1e-6);
        // The test point lies 8 m below the array at its far end.
        QVERIFY(std::abs(array->GetMinimumDistancePhaseResponseTestPoint() - 45.0) < 2.0);
        array->DecPhaseResponseTestPoint();
        QCOMPARE(array->GetPhaseResponseTestPointIndex(), 31);
    }

    // The array selected for alignment hands its zero-degree test point to
    // the application (which passes it to the SUB array of the alignment);
    // an array that is not selected keeps it to itself.
    void selectedArrayHandsItsTestPointOn()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 2, 179.0);
        const Array other = MakeArray(fixture, 2, 179.0);
        SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();
        groups->AddSourceGroup(array);
        groups->AddSourceGroup(other);
        groups->SelectSourceForAlignment(array.data());
        fixture.application.m_phaseResponseTestPoints.clear();
        AddFloor(fixture, 5.0, 15.0, -30.0, 30.0);
        Settle(array);
        Settle(other);
        array->SetPhaseResponseTestPoint(Point(10.0, 0.0, 0.0));
        QVERIFY(!fixture.application.m_phaseResponseTestPoints.isEmpty());
        QVERIFY(
            Near(fixture.application.m_phaseResponseTestPoints.last(), array->GetPhaseResponseTestPointAtZeroDegree()));
        const int handedOn = fixture.application.m_phaseResponseTestPoints.size();
        other->SetPhaseResponseTestPoint(Point(14.0, 0.0, 0.0));
        QCOMPARE(fixture.application.m_phaseResponseTestPoints.size(), handedOn);
    }

    void delayAndDeltaT()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 2, 10.0);
        QSignalSpy delay(array.data(), &MainArrayController::DelayChanged);
        array->SetDelay(0.0);
        QCOMPARE(array->GetDelay(), 0.0003);
        array->SetDelay(0.01);
        array->SetDelay(0.01);
        QCOMPARE(delay.count(), 1);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        array->SetDelay(0.0);
        QCOMPARE(array->GetDelay(), 0.0062);

        QSignalSpy deltaT(array.data(), &SourceGroup_Abstract::DeltaTChanged);
        array->SetDeltaT(0.0005);
        QCOMPARE(deltaT.count(), 0);
        QCOMPARE(array->GetDeltaT(), 0.0);
        array->setProperty("deltaT", 0.002);
        QCOMPARE(deltaT.count(), 1);
        QCOMPARE(array->property("deltaT").toDouble(), 0.002);
    }

    // A render thread sums the partner it reaches through GetNext() while
    // the GUI thread creates and removes it.
    void partnerIsSummedWhileThePairChanges()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 2, 10.0);
        QAtomicInt stop(0);
        QAtomicInt sums(0);
        QAtomicInt bad(0);
        QThread* render = QThread::create([&]() {
            SourceGroupAcoustics::SplCalculationParameters parameters;
            parameters.point = Point(20.0, 0.0, 1.5);
            parameters.considerObstacles = false;
            while (!stop.loadAcquire())
            {
                Complex sum = array->CalculateSpl(parameters, true, 0.0);
                if (const QSharedPointer<MainArrayController> next = array->GetNext())
                    sum += next->CalculateSpl(parameters, true, 0.0);
                if (!std::isfinite(sum.real()) || !std::isfinite(sum.imag()))
                    bad.fetchAndAddRelaxed(1);
                sums.fetchAndAddRelaxed(1);
            }
        });
        render->start();
        while (sums.loadAcquire() == 0)
            QThread::yieldCurrentThread();
        for (int round = 0; round < 30; ++round)
        {
            array->SetPair(round % 2 == 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        stop.storeRelease(1);
        render->wait();
        delete render;
        QCOMPARE(bad.loadAcquire(), 0);
    }

    void bypassSlotFollowsTheProjectsAir()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 1, 10.0);
        const auto beamcraftSlots = array->GetBeamcraftSlotSettingsList();
        QVERIFY(beamcraftSlots.size() == MainArrayController::BeamcraftSlotCount);
        const double other = beamcraftSlots.at(1)->GetTemperature();
        fixture.Services()->GetProjectSettings()->SetTemperature(303.15);
        fixture.Services()->GetProjectSettings()->SetHumidity(35.0);
        array->OnApplicationAirAbsorptionSettingsChanged();
        QCOMPARE(beamcraftSlots.first()->GetTemperature(), 303.15);
        QCOMPARE(beamcraftSlots.first()->GetHumidity(), 35.0);
        QCOMPARE(beamcraftSlots.at(1)->GetTemperature(), other);
    }

    // A recalculation and a moved origin start the aiming sections, except
    // while a project is read; a stopped array runs no pending recalculation.
    void recalculationStartsTheAimingSections_data()
    {
        QTest::addColumn<bool>("moveOrigin");
        QTest::addColumn<bool>("reading");
        QTest::newRow("recalculation") << false << false;
        QTest::newRow("moved origin") << true << false;
        QTest::newRow("recalculation while reading") << false << true;
        QTest::newRow("moved origin while reading") << true << true;
    }

    void recalculationStartsTheAimingSections()
    {
        QFETCH(bool, moveOrigin);
        QFETCH(bool, reading);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4, 179.0);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        QVERIFY(QTest::qWaitFor([&] { return !array->GetGeometry()->IsCalculatingAimingSections(); }));
        QSignalSpy begun(array.data(), &MainArrayController::AimingSectionsCalculationBegin);
        if (reading)
            fixture.application.SetOperatingState(ApplicationExtended_Interface::OperatingStateReadingProjectContent);
        if (moveOrigin)
            array->SetOriginX(2.0);
        else
            array->OnCalculationTimerFinished();
        array->GetGeometry()->WaitForAimingSections();
        QCoreApplication::processEvents();
        QCOMPARE(begun.isEmpty(), reading);
    }

    // The aiming calculation runs until the sections it found have reached
    // the array on this thread: whoever waits for its end (a page, a test
    // settling the arrays) finds the test point taken from them, not the
    // one from before them. Started by a floor added, whose venue change
    // the array follows in a pass of its own, and by a move alone, with no
    // venue change pending that would keep the array calculating by itself.
    void aimingEndsWhenItsSectionsHaveReachedTheArray_data()
    {
        QTest::addColumn<bool>("venueChange");
        QTest::newRow("a floor added") << true;
        QTest::newRow("the array moved aside, no venue change pending") << false;
    }
    void aimingEndsWhenItsSectionsHaveReachedTheArray()
    {
        QFETCH(bool, venueChange);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4, 179.0);
        if (!venueChange)
            AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        // Settled: what the array's first sections started has ended too.
        QVERIFY(QTest::qWaitFor(
            [&] { return !array->GetGeometry()->IsCalculatingAimingSections() && !array->IsFollowingVenueChange(); }));
        QCoreApplication::processEvents();
        const Point before = array->GetPhaseResponseTestPointAtZeroDegree();
        if (venueChange)
            AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        else
            array->SetOriginY(3.0);
        array->OnCalculationTimerFinished();
        QCOMPARE(array->IsFollowingVenueChange(), venueChange);
        // Ended on the pool, its sections' news still on its way here. The
        // pool's own wait: a future's wait runs a task not started yet on
        // this thread, whose news then arrive at once (a loaded machine).
        QVERIFY(CalculationPool().waitForDone());
        QVERIFY(!array->GetAimingSections(false).isEmpty());
        // Its sections may already be read here by the venue change's own
        // look at the test point, so the array's point is not compared.
        QVERIFY(array->GetGeometry()->IsCalculatingAimingSections());
        QVERIFY(QTest::qWaitFor([&] { return !array->GetGeometry()->IsCalculatingAimingSections(); }));
        const Point taken = SourceGroupAcoustics::GetPhaseResponseTestPoint(
            array->GetPhaseResponseTestPointIndex(), array->GetAimingSections(false), Point(), 0.0);
        QVERIFY(taken != before);
        QCOMPARE(array->GetPhaseResponseTestPointAtZeroDegree(), taken);
    }

    void stoppedArrayRunsNoPendingRecalculation()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 2, 179.0);
        QSignalSpy calculation(array.data(), &MainArrayController::CalculationChanged);
        constexpr int delayMs = 20;
        array->Calculate(delayMs);
        array->AbortAimingSectionsCalculation();
        QTest::qWait(5 * delayMs);
        QCOMPARE(calculation.count(), 0);
        array->Calculate(delayMs);
        QTRY_COMPARE(calculation.count(), 2);
    }

    // Every slot keeps one plane offset and role for exactly the listening
    // planes the array covers, through the venue's room-settings change.
    void beamcraftPlanesFollowTheVenue()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4, 179.0);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        emit fixture.project.GetVenueManager()->RoomSettingsChanged();
        QVERIFY(VenueFollowed({array}));
        const QList<quint64> covered = array->GetIntersectingListeningPlanes(true).uniqueKeys();
        QCOMPARE(covered.size(), 1);
        const quint64 id = covered.first();
        QCOMPARE(id, quint64(array->GetListeningPlanes().value(0)->GetRoomObjectId()));
        for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
        {
            QCOMPARE(slot->GetPlaneOffsets(), (QHash<quint64, double>{{id, 0.0}}));
            QCOMPARE(slot->GetPlaneTypes().value(id, Beamcraft::PlaneTypeReflecting), Beamcraft::PlaneTypeListening);
        }
        // A setting the user made stays while the plane is covered.
        Beamcraft::BeamcraftSlotSettings* third = array->GetBeamcraftSlotSettings(2);
        third->SetPlaneOffsets({{id, 2.5}});
        third->SetPlaneTypes({{id, Beamcraft::PlaneTypeReflecting}});
        emit fixture.project.GetVenueManager()->RoomSettingsChanged();
        QVERIFY(VenueFollowed({array}));
        QCOMPARE(third->GetPlaneOffsets().value(id), 2.5);
        QCOMPARE(third->GetPlaneTypes().value(id), Beamcraft::PlaneTypeReflecting);
        // Turned away, the plane leaves every slot.
        array->SetHorizontalAngle(180.0);
        emit fixture.project.GetVenueManager()->RoomSettingsChanged();
        QVERIFY(VenueFollowed({array}));
        for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
        {
            QVERIFY(slot->GetPlaneOffsets().isEmpty());
            QVERIFY(slot->GetPlaneTypes().isEmpty());
        }
        // A save in the change's own turn writes the slots as the venue has
        // them now (the write itself fails here: no database).
        SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();
        groups->AddSourceGroup(array);
        array->SetHorizontalAngle(0.0);
        emit fixture.project.GetVenueManager()->RoomSettingsChanged();
        QVERIFY(array->IsFollowingVenueChange());
        (void)groups->WriteSourceGroups(QStringLiteral("no database"), false, {});
        QVERIFY(!array->IsFollowingVenueChange());
        for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
            QCOMPARE(slot->GetPlaneOffsets().keys(), QList<quint64>{id});
    }

    // A slot calculated for other listening points is marked after a venue
    // change, on both sides of a pair; the array's warning and tooltip say so.
    void venueChangeMarksCalculatedSlots()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4, 179.0);
        array->SetPair(true);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        AddFloor(fixture, 5.0, 40.0, -30.0, 30.0);
        const QList<Point> profile = array->GetTargetProfile();
        QVERIFY(!profile.isEmpty());
        for (const Array& side : {array, array->GetNext()})
        {
            Beamcraft::BeamcraftSlotSettings* slot = side->GetBeamcraftSlotSettings(3);
            slot->SetFlags(Beamcraft::SlotFlagUserModified);
            slot->SetBeamcraftDataVersion(QVersionNumber(8, 0));
            slot->SetTargetProfile(side->GetTargetProfile());
        }
        QSignalSpy warning(array.data(), &MainArrayController::BeamcraftWarningStateChanged);
        array->CheckBeamcraftTargetProfiles();
        QVERIFY(!array->GetBeamcraftSlotSettings(3)->HasTargetProfileMismatch());
        QVERIFY(array->GetBeamcraftTooltipText().isEmpty());
        QCOMPARE(warning.count(), 0);
        // Only the partner's side differs: both slots of the index are marked.
        array->GetNext()->GetBeamcraftSlotSettings(3)->SetTargetProfile({Point(1.0, 1.0, 1.0)});
        AddFloor(fixture, 45.0, 60.0, -30.0, 30.0, 1.0);
        emit fixture.project.GetVenueManager()->RoomSettingsChanged();
        QVERIFY(VenueFollowed({array, array->GetNext()}));
        QVERIFY(array->GetBeamcraftSlotSettings(3)->HasTargetProfileMismatch());
        QVERIFY(array->GetNext()->GetBeamcraftSlotSettings(3)->HasTargetProfileMismatch());
        QCOMPARE(warning.count(), 1);
        QCOMPARE(warning.first().first().toBool(), true);
        QVERIFY(array->IsBeamcraftInWarningState());
        QVERIFY(array->GetBeamcraftTooltipText().startsWith(
            QStringLiteral("Target profile used to calculate some of the slots does not match the current venue.")));
        // Slots that hold no data are never marked.
        QVERIFY(!array->GetBeamcraftSlotSettings(4)->HasTargetProfileMismatch());
    }

    void mutedArrayIsSilentUnlessAsked()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 3, 10.0);
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.point = Point(20.0, 0.0, 1.5);
        parameters.considerObstacles = false;
        const double loud = array->CalculateSpl(parameters, true, 0.0).abs();
        QVERIFY(loud > 0.0);
        array->SetMute(true);
        QCOMPARE(array->CalculateSpl(parameters, true, 0.0).abs(), 0.0);
        parameters.ignoreMute = true;
        QVERIFY(array->CalculateSpl(parameters, true, 0.0).abs() > 0.0);
    }

    // A straight array of 8 cabinets (2.4 m) over a long floor whose
    // listeners sit on its axis: at 1 kHz the line turns into a point
    // source within about 10 m, so beyond 20 m the level falls by close to
    // 6 dB per doubling of the distance (a little more with air
    // absorption), never by the 3 dB of the near field.
    void levelFallsOverDistance()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 8, 179.0);
        const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, true);
        double axis = 0.0;
        for (const auto& cabinet : cabinets)
            axis += cabinet->GetCenterOfAudio().z() / cabinets.size();
        auto* floor = AddFloor(fixture, 2.0, 80.0, -30.0, 30.0);
        const double listenerHeight = array->GetListeningPlanes().value(0)->GetListenerHeight();
        floor->SetPoints({Point(2.0, 30.0, axis - listenerHeight), Point(80.0, 30.0, axis - listenerHeight),
            Point(80.0, -30.0, axis - listenerHeight), Point(2.0, -30.0, axis - listenerHeight)});
        floor->CalculateFromPoints(true);
        const QSharedPointer<ListeningPlane> plane = array->GetListeningPlanes().value(0);
        QSignalSpy progress(array.data(), &MainArrayController::CalculateLevelOverDistanceProgressChanged);
        const QVector<Point> levels = array->CalculateLevelOverDistance(1000.0, plane, 1, false, false);
        QVERIFY(levels.size() > 10);
        QCOMPARE(progress.first().at(0).toInt(), 0);
        QCOMPARE(progress.last().at(0).toInt(), 100);
        auto levelAt = [&](double x) {
            const Point* nearest = &levels.first();
            for (const Point& point : levels)
                if (std::abs(point.x() - x) < std::abs(nearest->x() - x))
                    nearest = &point;
            return nearest->z();
        };
        const double drop = levelAt(20.0) - levelAt(40.0);
        const double dropFar = levelAt(40.0) - levelAt(80.0);
        QVERIFY2(drop > 5.0 && drop < 7.0, qPrintable(QString::number(drop)));
        QVERIFY2(dropFar > 5.5 && dropFar < 7.0, qPrintable(QString::number(dropFar)));
        QVERIFY(std::isfinite(levelAt(10.0)));
    }
};

QTEST_GUILESS_MAIN(TestMainArrayAiming)
#include "tst_mainarrayaiming.moc"
