/*
 * Checks the rigging mechanics of loudspeaker arrays, flown and stacked, vertical and horizontal,
 * against numbers worked out by hand. A typical test builds a MechanicsFixture, adjusts its series
 * or descriptors, wraps the hardware in Elements and hands both hardware and cabinets to
 * CalculateRiggingList. Place then runs the mechanics over that list, so it has to come after the
 * list is built and before angles, points or load limits are read. Results come back partly
 * through output arguments and partly as state written into the cabinets and hardware themselves.
 * Calculations that need no list, such as the lever rule, are called directly as static functions.
 */
#include "MechanicsTestSupport.h"

#include "Mechanics/Controller/FlownHorizontalArrayMechanics.h"
#include "Mechanics/Controller/FlownVerticalArrayMechanics.h"
#include "Mechanics/Controller/StackedHorizontalArrayMechanics.h"
#include "Mechanics/Controller/StackedVerticalArrayMechanics.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdManager.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestSupport;

namespace
{
// Absolute, not relative, and used alike for metres, percentages and loads, so it suits values of
// ordinary size only.
constexpr double Tolerance = 1e-6;

// An absolute comparison is used because Qt's fuzzy comparison of doubles is relative and next to
// 0 accepts practically nothing but an exact match. The limit itself still counts as near. NaN on
// either side gives false, so a result that is not a number fails the check.
bool Near(double a, double b, double tolerance = Tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// The array's elements for one mounting, with the frame between
// subwoofers and tops as a plain part.
struct Elements
{
    // Fills only these three elements; a test that needs a compression frame adds it to the set
    // itself. Both frames come from the same descriptor, which is why each of them counts 20 kg in
    // the weight checks further down.
    explicit Elements(MechanicsFixture& fixture)
    {
        set.flyingFrame =
            fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        set.frameBetweenSubsAndTops = fixture.MakeHardware(
            fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFrameBetweenSubsAndTops);
        set.cart = fixture.MakeHardware(fixture.cartDescriptor, RiggingObject_Interface::RiggingObjectCart);
    }
    MainArray_Interface::RiggingHardwareElements set;
};

// What one run of the mechanics adds up over the list: the total weight in kg and the matching
// moment. Both begin at zero, so a test can compare them directly with a sum of its parts.
struct Placement
{
    double weight = 0.0;
    Point moment;
};

// Runs the mechanics once over the list built before and returns the totals. The call also leaves
// its mark on the objects: the tests read cabinet angles and mounting points afterwards, although
// the mechanics object is const here. The trace lines are dropped, so a test that wants them must
// call CalculateRiggingMechanics itself.
Placement Place(const MainArrayMechanics& mechanics, double startAngle, const QSharedPointer<RiggingHardware>& top,
    const Point& origin, QObject* series, Trevalo::Mounting mounting, bool reverseOrder = false)
{
    Placement placement;
    QStringList trace;
    mechanics.CalculateRiggingMechanics(
        true, startAngle, 0.0, top, origin, series, placement.weight, placement.moment, mounting, trace, reverseOrder);
    return placement;
}
} // namespace

// Each slot with the suffix _data fills a table, and Qt Test runs the slot of the same name once
// per row. The class has no fields, so slots and rows cannot influence each other. Within a test
// the fixture is declared first, because mechanics and hardware receive pointers into it and
// locals are destroyed in reverse order.
class TestMainArrayMechanics : public QObject
{
    Q_OBJECT

private slots:
    // The loads are for a weight of 100, so they read as percentages. A pair of -1 stands for a
    // load that cannot be split between the two points.
    void leverRule_data()
    {
        QTest::addColumn<Point>("front");
        QTest::addColumn<Point>("rear");
        QTest::addColumn<Point>("centre");
        QTest::addColumn<double>("frontLoad");
        QTest::addColumn<double>("rearLoad");
        const Point front(0.0, 0.0, 10.0);
        const Point rear(-1.0, 0.0, 10.0);
        // The lever is 1 m and the centre lies 0.25 m behind the front, so the rear takes 0.25 / 1
        // * 100 = 25 and the front the other 75.
        QTest::newRow("centre a quarter behind the front") << front << rear << Point(-0.25, 0.0, 5.0) << 75.0 << 25.0;
        // The centre is also 3 m off to the side and 5 m lower; neither may change the split, as
        // only the distance along the line from front to rear counts.
        QTest::newRow("centre in the middle") << front << rear << Point(-0.5, 3.0, 5.0) << 50.0 << 50.0;
        // A centre exactly on a pick point is still inside the range and gives 100 and 0, not -1.
        QTest::newRow("centre on the front pick point") << front << rear << Point(0.0, 0.0, 5.0) << 100.0 << 0.0;
        // Outside the two points one of them would have to push instead of pull, so no split is
        // given, even for an overhang of only 0.1 m.
        QTest::newRow("centre ahead of the front") << front << rear << Point(0.1, 0.0, 5.0) << -1.0 << -1.0;
        QTest::newRow("centre behind the rear") << front << rear << Point(-1.2, 0.0, 5.0) << -1.0 << -1.0;
        // Here the lever runs along y and x is 0 throughout, so a calculation that looked at x
        // alone would find no lever at all.
        QTest::newRow("frame turned about z")
            << Point(0.0, 1.0, 10.0) << Point(0.0, 0.0, 10.0) << Point(0.0, 0.75, 5.0) << 75.0 << 25.0;
        // The lever has length zero, and dividing by it would give infinity or NaN; -1 is expected
        // instead.
        QTest::newRow("coinciding pick points") << front << front << Point(0.0, 0.0, 5.0) << -1.0 << -1.0;
    }

    void leverRule()
    {
        QFETCH(Point, front);
        QFETCH(Point, rear);
        QFETCH(Point, centre);
        QFETCH(double, frontLoad);
        QFETCH(double, rearLoad);
        double frontResult = 0.0;
        double rearResult = 0.0;
        MainArrayMechanics::CalculateFrontAndRearLoad(front, rear, centre, 100.0, frontResult, rearResult);
        QVERIFY2(Near(frontResult, frontLoad), qPrintable(QString::number(frontResult)));
        QVERIFY2(Near(rearResult, rearLoad), qPrintable(QString::number(rearResult)));
    }

    void pickpointLoadsOfAnEmptyListAreNotCalculated()
    {
        MechanicsFixture fixture;
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        // Starts at 0 so that the -1 below can only have been written by the call.
        // CalculateRiggingList is deliberately absent here: with no list there is nothing to
        // weigh.
        double front = 0.0;
        double rear = 0.0;
        mechanics.CalculateFrontAndRearLoads(front, rear, false, true, nullptr, Point(), elements.set.flyingFrame);
        QCOMPARE(front, -1.0);
        QCOMPARE(rear, -1.0);
    }

    // In a flown array each splay is taken off the angle of the cabinet above. From a start angle
    // of 5 with splays 0, 2 and 3 the angles become 5 - 0 = 5, 5 - 2 = 3 and 3 - 3 = 0.
    void flownChainHangsByTheSplays()
    {
        MechanicsFixture fixture;
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        const auto cabinets = fixture.MakeCabinets({fixture.top, fixture.top, fixture.top}, {0.0, 2.0, 3.0});
        mechanics.CalculateRiggingList(
            elements.set, cabinets, fixture.mechanicsSeries, Trevalo::MountingFlown, false, false);
        // The flying frame plus three cabinets; the frame between subwoofers and tops stays out,
        // as there is no subwoofer.
        QCOMPARE(mechanics.GetRiggingObjects(MainArray_Interface::RiggingListCurrent).size(), 4);
        const Placement placement = Place(
            mechanics, 5.0, elements.set.flyingFrame, Point(0, 0, 10), fixture.mechanicsSeries, Trevalo::MountingFlown);
        QCOMPARE(cabinets.at(0)->GetVerticalAngle(), 5.0);
        QCOMPARE(cabinets.at(1)->GetVerticalAngle(), 3.0);
        QCOMPARE(cabinets.at(2)->GetVerticalAngle(), 0.0);
        // One frame of 20 kg and three cabinets of 42 kg, 146 kg together.
        QCOMPARE(placement.weight, 20.0 + 3 * 42.0);
        // Each cabinet hangs at the connection point of the one above.
        const Point connection = cabinets.at(0)->GetConnectionPoint();
        QVERIFY(Near(cabinets.at(1)->GetMountingPoint().x(), connection.x()));
        QVERIFY(Near(cabinets.at(1)->GetMountingPoint().z(), connection.z()));
        // The chain is linked both ways: the first cabinet points back to the frame, and the last
        // one has no successor.
        QVERIFY(cabinets.at(0)->GetPreviousObject() == elements.set.flyingFrame.data());
        QVERIFY(cabinets.at(2)->GetNextObject() == nullptr);
    }

    void flownSizeRunsFromTheLowestPoint_data()
    {
        QTest::addColumn<double>("originZ");
        QTest::addColumn<double>("lowestEdge");
        // The lowest edge is the origin less the frame's 0.1 m and ten times 0.59 m, so 10 - 6.0 =
        // 4.0.
        QTest::newRow("hanging above the floor") << 10.0 << 4.0;
        // With the origin at 1.0 the same column ends at 1 - 6.0 = -5.0. The height must not
        // depend on where z = 0 lies, so both rows expect the same size.
        QTest::newRow("reaching below z = 0") << 1.0 << -5.0;
    }

    void flownSizeRunsFromTheLowestPoint()
    {
        QFETCH(double, originZ);
        QFETCH(double, lowestEdge);
        MechanicsFixture fixture;
        // Ten cabinets of 0.59 m under a frame of 0.1 m that reaches 0.2 m
        // above its mounting point.
        fixture.top->connectionPoint = Point(0.0, 0.0, -0.59);
        // Connection point and outline have to agree: both end at -0.59, so the cabinets join
        // without gap or overlap. All ten are made from this one descriptor, hence it is changed
        // before MakeCabinets.
        fixture.top->outline = {Point(0, 0, 0), Point(-0.5, 0, 0), Point(-0.5, 0, -0.59), Point(0, 0, -0.59)};
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        QList<FakeDescriptor*> models;
        for (int i = 0; i < 10; ++i)
            models.append(fixture.top);
        const auto cabinets = fixture.MakeCabinets(models, {});
        mechanics.CalculateRiggingList(
            elements.set, cabinets, fixture.mechanicsSeries, Trevalo::MountingFlown, false, false);
        const Point origin(0.0, 0.0, originZ);
        Place(mechanics, 0.0, elements.set.flyingFrame, origin, fixture.mechanicsSeries, Trevalo::MountingFlown);
        double edge = 0.0;
        const Size size = mechanics.CalculateSize(origin, 0.0, edge);
        QVERIFY2(Near(edge, lowestEdge), qPrintable(QString::number(edge)));
        // The frame's 0.2 m above the origin plus the 6.0 m below it.
        QVERIFY2(Near(size.height(), 6.2), qPrintable(QString::number(size.height())));
        QVERIFY(Near(size.depth(), 0.8));
    }

    void flownListTakesTheFramesWhereNeeded_data()
    {
        QTest::addColumn<bool>("needsFrame");
        QTest::addColumn<bool>("compression");
        QTest::addColumn<int>("length");
        // Flying frame, two subwoofers, the frame between, two tops: six objects. Without the
        // frame between there are five, and a compression frame at the end makes it six again.
        QTest::newRow("frame between subs and tops") << true << false << 6;
        QTest::newRow("no frame needed") << false << false << 5;
        QTest::newRow("compression frame last") << false << true << 6;
    }

    void flownListTakesTheFramesWhereNeeded()
    {
        QFETCH(bool, needsFrame);
        QFETCH(bool, compression);
        QFETCH(int, length);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->needsFrameBetweenSubsAndTops = needsFrame;
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        elements.set.compressionFrame =
            fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectCompressionFrame);
        // Gives the frame real ids first. Otherwise the check for id 0 below would prove nothing
        // in the rows that leave the frame out.
        elements.set.frameBetweenSubsAndTops->GenerateNewUniqueIds();
        const auto cabinets = fixture.MakeCabinets({fixture.sub, fixture.sub, fixture.top, fixture.top}, {});
        mechanics.CalculateRiggingList(
            elements.set, cabinets, fixture.mechanicsSeries, Trevalo::MountingFlown, compression, false);
        const auto list = mechanics.GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
        QCOMPARE(list.size(), length);
        // Index 3 follows the flying frame and the two subwoofers, so it holds either the frame
        // between or the first top.
        QCOMPARE(list.at(3).data() == elements.set.frameBetweenSubsAndTops.data(), needsFrame);
        // A frame that does not make it into the list has to give up its id, while one in use
        // keeps it.
        QCOMPARE(elements.set.frameBetweenSubsAndTops->GetUniqueId() != 0, needsFrame);
        QCOMPARE(list.last().data() == elements.set.compressionFrame.data(), compression);
    }

    // One cabinet under the frame, hand-computed: origin (0, 0, 10), all
    // angles 0. The cabinet hangs at M = (0, 0, 9.9), its centre of gravity
    // at (-0.2, 0, 9.75), its splay link at S = (-0.5, 0, 9.9); 42 kg.
    //   splay link: (P.x - M.x) W g / (S.x - M.x) / 2 = 82.404 N
    //   front link: (P.x - S.x) W g / (M.x - S.x) / 2 = 123.606 N
    //   frame: 42 kg of 500 kg = 0.084
    //   pins: (0.06 + 0.0045) / 0.12 * 62 kg * 9.81 = 326.91... N
    void genericLoadLimits_data()
    {
        QTest::addColumn<double>("maxSinglePickpoint");
        QTest::addColumn<double>("loadLimit");
        QTest::addColumn<double>("loadLimitBgv");
        // Works out to 100 * 326.918 / 2000, about 16.35 percent.
        const double pins = 100.0 * (0.0645 / 0.12 * 62.0 * 9.81) / (20000.0 / 10.0);
        // The front link carries more than the splay link and decides with 123.606 / 1250 = 9.89
        // percent, or 12.36 percent for the second limit; the frame reaches only 8.4. The total of
        // 62 kg exceeds the 50 kg allowed on a single pick point, so the pins are left out.
        QTest::newRow("links decide, single pick point not used")
            << 50.0 << 100.0 * 123.606 / 1250.0 << 100.0 * 123.606 / 1000.0;
        // With 62 kg below the maximum of 100 kg the pins count as well. Their 16.35 percent lies
        // above both link values, so the two limits become equal.
        QTest::newRow("pins decide below the single-pick-point maximum") << 100.0 << pins << pins;
    }

    void genericLoadLimits()
    {
        QFETCH(double, maxSinglePickpoint);
        QFETCH(double, loadLimit);
        QFETCH(double, loadLimitBgv);
        MechanicsFixture fixture;
        // The splay link sits 0.5 m behind the mounting point and gives the link loads their
        // lever; it has to be set before the limits are calculated.
        fixture.top->splaylinks = {Point(-0.5, 0.0, 0.0)};
        fixture.mechanicsSeries->maxLoadSinglePickpoint = maxSinglePickpoint;
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        const auto cabinets = fixture.MakeCabinets({fixture.top}, {});
        mechanics.CalculateRiggingList(
            elements.set, cabinets, fixture.mechanicsSeries, Trevalo::MountingFlown, false, false);
        const Placement placement = Place(
            mechanics, 0.0, elements.set.flyingFrame, Point(0, 0, 10), fixture.mechanicsSeries, Trevalo::MountingFlown);
        // The frame's 20 kg and the cabinet's 42 kg. The same 62 is passed on to the load limits,
        // so it is checked first.
        QCOMPARE(placement.weight, 62.0);
        const QVariantMap limits =
            mechanics.CalculateLoadLimits(fixture.mechanicsSeries, elements.set.flyingFrame, nullptr, 0.0, 62.0)
                .toMap();
        QVERIFY2(Near(limits.value("loadLimit").toDouble(), loadLimit, 1e-4),
            qPrintable(limits.value("loadLimit").toString()));
        QVERIFY2(Near(limits.value("loadLimitBGV").toDouble(), loadLimitBgv, 1e-4),
            qPrintable(limits.value("loadLimitBGV").toString()));
    }

    // Each row spoils one input that a load calculation depends on, mostly a divisor. Both limits
    // must then be -1, as a partial result could be mistaken for a low and harmless load.
    void uncomputableLimitsAreMinusOne_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no splay links per cabinet") << QStringLiteral("links");
        QTest::newRow("zero breaking load") << QStringLiteral("breaking");
        QTest::newRow("zero frame maximum") << QStringLiteral("frame");
        QTest::newRow("zero lever") << QStringLiteral("lever");
        QTest::newRow("frame without descriptor on the single pick point") << QStringLiteral("descriptor");
    }

    void uncomputableLimitsAreMinusOne()
    {
        QFETCH(QString, fault);
        MechanicsFixture fixture;
        fixture.top->splaylinks = {Point(-0.5, 0.0, 0.0)};
        MechanicsSeries& series = *fixture.mechanicsSeries;
        // Below the 62 kg of this setup, which keeps the pin calculation out of the rows that
        // spoil links or frame. Only the descriptor row raises it again.
        series.maxLoadSinglePickpoint = 50.0;
        if (fault == QLatin1String("links"))
            series.splaylinks = 0;
        else if (fault == QLatin1String("breaking"))
            series.breakingLoadFrontlink = 0.0;
        else if (fault == QLatin1String("frame"))
            series.maxLoadFrame = 0.0;
        else if (fault == QLatin1String("lever"))
            fixture.top->splaylinks = {Point(0.0, 0.0, 0.0)};
        // The series and the cabinet descriptor are spoiled before this point, whereas the
        // descriptor row swaps the frame further down, since Elements must exist first.
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        if (fault == QLatin1String("descriptor"))
        {
            // A maximum of 1000 kg brings the single pick point into play, and that is where the
            // frame's descriptor is needed.
            series.maxLoadSinglePickpoint = 1000.0;
            elements.set.flyingFrame =
                QSharedPointer<RiggingHardware>::create(0, &fixture.application, fixture.Services());
        }
        const auto cabinets = fixture.MakeCabinets({fixture.top}, {});
        mechanics.CalculateRiggingList(elements.set, cabinets, &series, Trevalo::MountingFlown, false, false);
        const Placement placement =
            Place(mechanics, 0.0, elements.set.flyingFrame, Point(0, 0, 10), &series, Trevalo::MountingFlown);
        // Takes the weight from the placement instead of a fixed 62, since a frame without
        // descriptor need not weigh the usual 20 kg.
        const QVariantMap limits =
            mechanics.CalculateLoadLimits(&series, elements.set.flyingFrame, nullptr, 0.0, placement.weight).toMap();
        QCOMPARE(limits.value("loadLimit").toDouble(), -1.0);
        QCOMPARE(limits.value("loadLimitBGV").toDouble(), -1.0);
    }

    void seriesLimitsAreTakenUnchanged()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->ownLoadLimits = true;
        // The key "extra" is unknown to the general calculation; it shows that the map of the
        // series is passed through whole and not rebuilt from known keys.
        fixture.mechanicsSeries->ownLimits = {{"loadLimit", 42.0}, {"extra", 1}};
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        QCOMPARE(
            mechanics.CalculateLoadLimits(fixture.mechanicsSeries, elements.set.flyingFrame, nullptr, 0.0, 1.0).toMap(),
            fixture.mechanicsSeries->ownLimits);
        // Without a series there are no limits to report, so the result is an empty map and not a
        // pair of -1.
        QVERIFY(mechanics.CalculateLoadLimits(nullptr, elements.set.flyingFrame, nullptr, 0.0, 1.0).toMap().isEmpty());
    }

    // Stacked arrays count upwards: a cabinet adds the splay of the one below it, and the first
    // top also takes the stacked splay. The expected angles follow the order of the rigging list.
    void stackedChains_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<double>("stackedSplay");
        QTest::addColumn<bool>("onCart");
        QTest::addColumn<QList<double>>("angles");
        // The subwoofer stays level at 0. The first top gets 4 + 2 = 6, from the stacked splay and
        // the subwoofer's splay, and the next one 6 + 1 = 7. The last splay, 3, has no cabinet
        // above it and goes unused.
        QTest::newRow("sub, top, top") << QStringList{"sub", "top", "top"} << QList<double>{2, 1, 3} << 4.0 << false
                                       << QList<double>{0, 6, 7};
        // Without a subwoofer the lowest top takes the stacked splay itself: 5, then 5 + 1 = 6 and
        // 6 + 2 = 8.
        QTest::newRow("three tops") << QStringList{"top", "top", "top"} << QList<double>{1, 2, 3} << 5.0 << false
                                    << QList<double>{5, 6, 8};
        // The cart is the first object in the list and keeps its 3 degrees. The top gets 3 + 10 -
        // 8 = 5, where -8 is the series' offset with a base.
        QTest::newRow("top on a tilted cart")
            << QStringList{"top"} << QList<double>{0} << 10.0 << true << QList<double>{3, 5};
    }

    void stackedChains()
    {
        QFETCH(QStringList, models);
        QFETCH(QList<double>, splays);
        QFETCH(double, stackedSplay);
        QFETCH(bool, onCart);
        QFETCH(QList<double>, angles);
        MechanicsFixture fixture;
        // Set for all rows but effective only on the cart. If it reached the other rows, the three
        // tops would start at -3 and not at 5.
        fixture.mechanicsSeries->splayOffsetWithBase = -8.0;
        StackedVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        QList<FakeDescriptor*> descriptors;
        for (const QString& model : models)
            descriptors.append(model == QLatin1String("sub") ? fixture.sub : fixture.top);
        const auto cabinets = fixture.MakeCabinets(descriptors, splays);
        const Trevalo::Mounting mounting = onCart ? Trevalo::MountingStackedCart : Trevalo::MountingStacked;
        elements.set.cart->CalculateMechanics(mounting);
        // The cart's tilt is an input to the chain, so it must be in place before the mechanics
        // run.
        elements.set.cart->SetVerticalAngle(3.0);
        mechanics.CalculateRiggingList(elements.set, cabinets, fixture.mechanicsSeries, mounting, false, false);
        // Off the cart the flying frame only fills the parameter: the expected angles have no
        // entry for it, as it is not in the stacked list.
        Place(mechanics, stackedSplay, onCart ? elements.set.cart : elements.set.flyingFrame, Point(),
            fixture.mechanicsSeries, mounting);
        QList<double> placed;
        for (const QSharedPointer<QObject>& object :
            mechanics.GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
            placed.append(qobject_cast<RiggingObject_Interface*>(object.data())->GetVerticalAngle());
        QCOMPARE(placed, angles);
    }

    // The angle is measured at the front edge, between the floor and the line to the centre of
    // gravity: atan(0.4 / 0.25) = 57.9946 and atan(0.5 / 0.25) = 63.4349 degrees.
    void stability_data()
    {
        QTest::addColumn<Point>("centre");
        QTest::addColumn<double>("turn");
        QTest::addColumn<bool>("stable");
        QTest::newRow("57.9946 degrees: stable") << Point(-0.25, 0.0, 0.4) << 0.0 << true;
        QTest::newRow("63.4349 degrees: not stable") << Point(-0.25, 0.0, 0.5) << 0.0 << false;
        // These two rows pin the limit to 60 degrees: 0.25 * tan(60) = 0.4330127 lies between
        // their heights.
        QTest::newRow("just below the limit height") << Point(-0.25, 0.0, 0.433012) << 0.0 << true;
        QTest::newRow("just above the limit height") << Point(-0.25, 0.0, 0.433014) << 0.0 << false;
        // Only 0.1 m high, yet a centre in front of the edge tips the stack whatever its height.
        QTest::newRow("ahead of the front edge") << Point(0.05, 0.0, 0.1) << 0.0 << false;
        QTest::newRow("turned array, stable") << Point(-0.25, 0.0, 0.4) << 37.0 << true;
        QTest::newRow("turned array, not stable") << Point(-0.25, 0.0, 0.5) << 37.0 << false;
        // Comparisons with NaN are false, so a test written the wrong way round would report such
        // a stack as stable.
        QTest::newRow("not a number") << Point(std::nan(""), 0.0, 0.4) << 0.0 << false;
    }

    void stability()
    {
        QFETCH(Point, centre);
        QFETCH(double, turn);
        QFETCH(bool, stable);
        MechanicsFixture fixture;
        StackedVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        // Makes sure that no stacking frame takes part and the cabinet itself is the base.
        elements.set.stackingFrame.reset();
        const auto cabinets = fixture.MakeCabinets({fixture.top}, {});
        mechanics.CalculateRiggingList(
            elements.set, cabinets, fixture.mechanicsSeries, Trevalo::MountingStacked, false, false);
        // Moving centre and origin together and then turning both about z leaves their relation as
        // it was, so the outcome must match the unturned row. The offset from (0, 0, 0) exposes a
        // calculation that forgets to subtract the origin.
        Point origin(3.0, -2.0, 0.0);
        Point c = centre + origin;
        origin.RotateZ(turn);
        c.RotateZ(turn);
        QStringList trace;
        QCOMPARE(mechanics.CalculateStability(c, turn, origin, trace), stable);
        // Tracing is off by default, and then nothing may be appended.
        QVERIFY(trace.isEmpty());
    }

    void stabilityTraceHasThreeLines()
    {
        MechanicsFixture fixture;
        // Switched on before the mechanics object is created, so that the option holds for all
        // calls below.
        fixture.application.GetCommandLineManager()->SetTraceLoadLimits(true);
        StackedVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        const auto cabinets = fixture.MakeCabinets({fixture.top, fixture.top}, {});
        mechanics.CalculateRiggingList(
            elements.set, cabinets, fixture.mechanicsSeries, Trevalo::MountingStacked, false, false);
        QStringList rigging;
        double weight = 0.0;
        Point moment;
        // Called directly because Place would throw the trace lines away.
        mechanics.CalculateRiggingMechanics(true, 0.0, 0.0, elements.set.flyingFrame, Point(), fixture.mechanicsSeries,
            weight, moment, Trevalo::MountingStacked, rigging, false);
        QCOMPARE(rigging.size(), 2 + 2);
        QStringList lines;
        mechanics.CalculateStability(Point(-0.25, 0.0, 0.4), 0.0, Point(), lines);
        QCOMPARE(lines.size(), 3);
        // The same centre as in the first stability row: atan(0.4 / 0.25) appears rounded to four
        // decimals, and the closing 1 goes with the stable result.
        QCOMPARE(lines.at(2), QStringLiteral("57.9946;57.9946;1"));
    }

    // A splay is the gap to the cabinet before it, so the first entry has no effect. The pivots
    // are spread around the middle of the array, with negative values before it and positive ones
    // after.
    void pivotsCountFromTheMiddle_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<QList<double>>("pivots");
        for (const int mounting : {int(Trevalo::MountingFlownHorizontal), int(Trevalo::MountingStackedHorizontal)})
        {
            const QString name = mounting == Trevalo::MountingFlownHorizontal ? "flown" : "stacked";
            // The splay of 3 is ignored, since a single cabinet is its own middle.
            QTest::newRow(qPrintable(name + ": one cabinet")) << mounting << QList<double>{3} << QList<double>{0};
            QTest::newRow(qPrintable(name + ": two cabinets"))
                << mounting << QList<double>{0, 4} << QList<double>{-2, 2};
            // With an odd number the middle cabinet stands at 0. Its own splay of 4 puts the first
            // one at -4, and the next splay puts the last one at 6.
            QTest::newRow(qPrintable(name + ": three cabinets"))
                << mounting << QList<double>{0, 4, 6} << QList<double>{-4, 0, 6};
            // With an even number the middle gap is halved: 4 becomes -2 and 2, and the outer
            // splays of 2 lead on to -4 and 4.
            QTest::newRow(qPrintable(name + ": four cabinets"))
                << mounting << QList<double>{0, 2, 4, 2} << QList<double>{-4, -2, 2, 4};
        }
    }

    void pivotsCountFromTheMiddle()
    {
        QFETCH(int, mounting);
        QFETCH(QList<double>, splays);
        QFETCH(QList<double>, pivots);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->needsFlyingAdapter = true;
        // Held by the base class, so that both kinds run through exactly the same steps and
        // checks.
        std::unique_ptr<MainArrayMechanics> mechanics;
        if (mounting == Trevalo::MountingFlownHorizontal)
            mechanics.reset(new FlownHorizontalArrayMechanics(&fixture.application, fixture.Services()));
        else
            mechanics.reset(new StackedHorizontalArrayMechanics(&fixture.application, fixture.Services()));
        Elements elements(fixture);
        QList<FakeDescriptor*> models;
        for (int i = 0; i < splays.size(); ++i)
            models.append(fixture.top);
        const auto cabinets = fixture.MakeCabinets(models, splays);
        const auto kind = static_cast<Trevalo::Mounting>(mounting);
        mechanics->CalculateRiggingList(elements.set, cabinets, fixture.mechanicsSeries, kind, false, false);
        const Placement placement =
            Place(*mechanics, 0.0, elements.set.flyingFrame, Point(0, 0, 5), fixture.mechanicsSeries, kind);
        QList<double> placed;
        for (const auto& cabinet : cabinets)
            placed.append(cabinet->GetPivotAngle());
        QCOMPARE(placed, pivots);
        // The frame's 20 kg enter once, however many cabinets hang or stand beside each other.
        QCOMPARE(placement.weight, 20.0 + 42.0 * cabinets.size());
    }

    // The frame between subwoofers and tops hangs in the list once and is
    // weighed once.
    void horizontalArraysWeighTheirFramesOnce_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::newRow("flown horizontal") << int(Trevalo::MountingFlownHorizontal);
        QTest::newRow("stacked horizontal") << int(Trevalo::MountingStackedHorizontal);
    }

    void horizontalArraysWeighTheirFramesOnce()
    {
        QFETCH(int, mounting);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->needsFrameBetweenSubsAndTops = true;
        fixture.mechanicsSeries->needsFlyingAdapter = true;
        std::unique_ptr<MainArrayMechanics> mechanics;
        if (mounting == Trevalo::MountingFlownHorizontal)
            mechanics.reset(new FlownHorizontalArrayMechanics(&fixture.application, fixture.Services()));
        else
            mechanics.reset(new StackedHorizontalArrayMechanics(&fixture.application, fixture.Services()));
        Elements elements(fixture);
        // Two changes from subwoofer to top, so a rule that acted at each change would insert the
        // frame twice.
        const auto cabinets = fixture.MakeCabinets({fixture.sub, fixture.top, fixture.sub, fixture.top}, {});
        const auto kind = static_cast<Trevalo::Mounting>(mounting);
        mechanics->CalculateRiggingList(elements.set, cabinets, fixture.mechanicsSeries, kind, false, false);
        const auto list = mechanics->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
        int frames = 0;
        // Compares addresses, so it counts this very object and not another frame of the same
        // kind.
        for (const auto& object : list)
            frames += object.data() == elements.set.frameBetweenSubsAndTops.data() ? 1 : 0;
        QCOMPARE(frames, 1);
        // Flying frame, four cabinets and a single frame between.
        QCOMPARE(list.size(), 6);
        const Placement placement =
            Place(*mechanics, 0.0, elements.set.flyingFrame, Point(0, 0, 5), fixture.mechanicsSeries, kind);
        QCOMPARE(placement.weight, 20.0 + 20.0 + 4 * 42.0);
        // NaN or infinity would pass through the sums unnoticed, as the weight alone does not show
        // it.
        QVERIFY(std::isfinite(placement.moment.x()) && std::isfinite(placement.moment.z()));
    }

    // A hung column needs a frame at every change from subwoofer to top,
    // so each change hangs one more frame's weight.
    void flownColumnWeighsAFrameAtEverySubToTopStep()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->needsFrameBetweenSubsAndTops = true;
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        const auto cabinets = fixture.MakeCabinets({fixture.sub, fixture.top, fixture.sub, fixture.top}, {});
        mechanics.CalculateRiggingList(
            elements.set, cabinets, fixture.mechanicsSeries, Trevalo::MountingFlown, false, false);
        const auto list = mechanics.GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
        // The list reads flying frame, sub, frame, top, sub, frame, top. Both entries in between
        // are the same object, so code that walks the list must expect duplicates.
        QCOMPARE(list.size(), 7);
        QVERIFY(list.at(2).data() == elements.set.frameBetweenSubsAndTops.data());
        QVERIFY(list.at(5).data() == elements.set.frameBetweenSubsAndTops.data());
        const Placement placement = Place(
            mechanics, 0.0, elements.set.flyingFrame, Point(0, 0, 5), fixture.mechanicsSeries, Trevalo::MountingFlown);
        // 20 + 40 + 168 = 228 kg, against 208 kg for the same cabinets in a horizontal array.
        QCOMPARE(placement.weight, 20.0 + 2 * 20.0 + 4 * 42.0);
        // The frame stands where it was placed last: below the third cabinet.
        QVERIFY(elements.set.frameBetweenSubsAndTops->GetMountingPoint().z() < cabinets.at(1)->GetMountingPoint().z());
    }

    // Compression set: minLength 500 mm, maxChainLength 2000 mm,
    // minGrabDistanceToBeam 300 mm, 7.5 kg; the compression frame pulls at
    // (-0.3, 0, -0.05) of its own coordinates, the top frame (0.1 m high)
    // at its mounting point.
    void grabLink_data()
    {
        QTest::addColumn<Point>("pull");
        QTest::addColumn<double>("topHeight");
        QTest::addColumn<double>("chainLength");
        QTest::addColumn<double>("loudspeakerNumber");
        // The distance is 5 m, and 5 - 0.5 exceeds the longest chain, so the length is capped at
        // 2.0. The grab point then lies (2.0 - 0.1) / 0.3, about 6.33 cabinet heights, below the
        // top frame.
        QTest::newRow("farther than the longest chain") << Point(0.0, 0.0, 5.0) << 0.3 << 2.0 << (2.0 - 0.1) / 0.3;
        // A distance of 0.4 m less the minimum of 0.5 m leaves -0.1. The negative length is kept
        // as a sign that the link does not fit, and the cabinet number is 0.
        QTest::newRow("closer than the shortest link") << Point(0.0, 0.0, 9.6) << 0.3 << -0.1 << 0.0;
        // 1.5 - 0.5 = 1.0 m of chain, less the frame's 0.1 m, divided by 0.3 m per cabinet gives
        // 3.
        QTest::newRow("reaches three cabinets down") << Point(0.0, 0.0, 8.5) << 0.3 << 1.0 << 3.0;
        // A height of 0 would be a division by zero, so the number falls back to 0 while the chain
        // length is still computed.
        QTest::newRow("no top cabinet height") << Point(0.0, 0.0, 8.5) << 0.0 << 1.0 << 0.0;
        // The distance is zero and gives the chain no direction, so the position must be kept
        // finite, which is checked below.
        QTest::newRow("coinciding pull points") << Point(0.0, 0.0, 10.0) << 0.3 << -0.5 << 0.0;
    }

    void grabLink()
    {
        QFETCH(Point, pull);
        QFETCH(double, topHeight);
        QFETCH(double, chainLength);
        QFETCH(double, loudspeakerNumber);
        MechanicsFixture fixture;
        auto top = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        top->SetMountingPoint(Point(0.0, 0.0, 10.0));
        top->CalculateMechanics(Trevalo::MountingFlown);
        auto bottom =
            fixture.MakeHardware(fixture.compressionDescriptor, RiggingObject_Interface::RiggingObjectCompressionFrame);
        // Shifts the frame by the opposite of its own pull offset, so that the pull point lands
        // exactly on the row's value.
        bottom->SetMountingPoint(pull + Point(0.3, 0.0, 0.05));
        bottom->CalculateMechanics(Trevalo::MountingFlown);
        QVERIFY(Near(bottom->GetCompressionPullPoint().z(), pull.z()));
        // Weight and moment are running sums: the call adds to them. Starting at 100 shows that
        // the old value is kept.
        double weight = 100.0;
        Point moment;
        MainArrayMechanics::CompressionGrabLinkData link;
        FlownVerticalArrayMechanics::CalculateCompressionMechanics(
            true, top.data(), bottom.data(), weight, moment, link, topHeight);
        QVERIFY2(Near(link.chainLength, chainLength), qPrintable(QString::number(link.chainLength)));
        QVERIFY2(Near(link.loudspeakerNumber, loudspeakerNumber), qPrintable(QString::number(link.loudspeakerNumber)));
        QCOMPARE(weight, 107.5);
        QVERIFY(std::isfinite(link.position.z()));
        // The first argument selects which position is written: true fills position, false fills
        // positionZeroDegrees. The frames have not moved, so both must agree in z, and the 7.5 kg
        // are added a second time.
        FlownVerticalArrayMechanics::CalculateCompressionMechanics(
            false, top.data(), bottom.data(), weight, moment, link, topHeight);
        QCOMPARE(weight, 115.0);
        QVERIFY(Near(link.positionZeroDegrees.z(), link.position.z()));
    }

    // The adapter's pick points run from x = 0.2 to -0.2 m, 0.1 m apart; its
    // 20 kg hang at (0, 0, -0.05). One 42 kg top at the origin, level.
    void flyingAdapterHoles_data()
    {
        QTest::addColumn<double>("cogX");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("hole");
        // x = 42 * -0.2 / 62; 2 (0.2 - x) / 0.1 = 6.71 rounds to 7 half steps.
        QTest::newRow("between the holes") << -0.2 << true << 42.0 * 0.2 / 62.0 << 7.0 / 2.0 + 1.0;
        // The common centre lies at 42 * -1.0 / 62 = -0.68 m, beyond the last pick point at -0.2,
        // so the result is invalid and both numbers are 0.
        QTest::newRow("behind the last hole") << -1.0 << false << 0.0 << 0.0;
    }

    void flyingAdapterHoles()
    {
        QFETCH(double, cogX);
        QFETCH(bool, valid);
        QFETCH(double, position);
        QFETCH(double, hole);
        MechanicsFixture fixture;
        fixture.top->centerOfGravity = Point(cogX, 0.0, -0.15);
        auto adapter =
            fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingAdapter);
        const auto cabinets = fixture.MakeCabinets({fixture.top}, {});
        // Places the cabinet's centre of gravity in the array's coordinates; there is no rigging
        // list here that would do it.
        cabinets.first()->CalculateMechanics(Trevalo::MountingFlown);
        // Begins with the opposite of the expected value, and the two numbers with -1, so the call
        // has to write all three, in the invalid row too.
        bool isValid = !valid;
        double at = -1.0;
        double number = -1.0;
        MainArrayMechanics::CalculateFlyingAdapterPickpoint(adapter, cabinets, isValid, at, number);
        QCOMPARE(isValid, valid);
        QVERIFY2(Near(at, position), qPrintable(QString::number(at)));
        QCOMPARE(number, hole);
        // An empty adapter pointer must be answered with invalid and not be followed.
        MainArrayMechanics::CalculateFlyingAdapterPickpoint({}, cabinets, isValid, at, number);
        QVERIFY(!isValid);
    }

    void zeroDegreesCopiesHaveTheirOwnIds()
    {
        MechanicsFixture fixture;
        FlownVerticalArrayMechanics mechanics(&fixture.application, fixture.Services());
        Elements elements(fixture);
        elements.set.flyingFrame->GenerateNewUniqueIds();
        // A tilt other than 0 on the original, so that the copy's 0 degrees below cannot simply
        // have been carried over.
        elements.set.flyingFrame->SetVerticalAngle(4.0);
        const auto cabinets = fixture.MakeCabinets({fixture.top, fixture.top}, {0.0, 3.0});
        mechanics.CalculateRiggingList(
            elements.set, cabinets, fixture.mechanicsSeries, Trevalo::MountingFlown, false, false);
        MainArray_Interface::RiggingHardwareElements zero;
        // Works from the current list, so that one has to be built first. The new hardware is
        // handed out through the second argument.
        mechanics.CalculateRiggingListZeroDegrees(7, zero);
        const auto copies = mechanics.GetRiggingObjects(MainArray_Interface::RiggingListZeroDegrees);
        QCOMPARE(copies.size(), 3);
        QVERIFY(zero.flyingFrame && zero.flyingFrame != elements.set.flyingFrame);
        QCOMPARE(zero.flyingFrame->GetVerticalAngle(), 0.0);
        QVERIFY(zero.flyingFrame->GetUniqueId() != elements.set.flyingFrame->GetUniqueId());
        // Remembered before the copies are cleared. If a copy shared the original's id, clearing
        // the list would release an id that is still in use.
        const quint64 original = elements.set.flyingFrame->GetUniqueId();
        mechanics.ClearRiggingList(MainArray_Interface::RiggingListZeroDegrees);
        QVERIFY(mechanics.GetRiggingObjects(MainArray_Interface::RiggingListZeroDegrees).isEmpty());
        QCOMPARE(elements.set.flyingFrame->GetUniqueId(), original);
        // Asks the manager as well, because the object could still carry its number after the
        // manager has let it go.
        QVERIFY(fixture.Services()->GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeRiggingHardware, original));
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMainArrayMechanics)
#include "tst_mainarraymechanics.moc"
