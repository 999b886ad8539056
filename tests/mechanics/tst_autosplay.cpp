/*
 * Tests the automatic splay of a line array, from the single formulas up to a whole array over a
 * floor. The early tests call the steps directly: which points lie within the horizontal
 * dispersion, how an angle is shared among the tops, and how results are rounded when applied to
 * cabinets and frame. The later ones let a MainArrayController run the calculation over a venue
 * and compare its cabinets with the geometry. Each test sets up its own MechanicsFixture where it
 * needs one, so none depends on another.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Mechanics/Controller/AutoSplay.h"
#include "platform/MechanicsHelper.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QtTest>

#include <cmath>
#include <numeric>

using namespace TestSupport;
using Mechanics::AutoSplay;

namespace
{
using Array = QSharedPointer<MainArrayController>;

// The start value has to be 0.0: with an integer 0, std::accumulate would add up in int and drop
// the fractions. An empty list gives 0.
double Sum(const QList<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// A floor at height 0, 40 m wide and centred on the axis. The AddFloor of the support header needs
// at least five arguments, so a call with three finds this one.
void AddFloor(MechanicsFixture& fixture, double x0, double x1)
{
    auto* plane = fixture.project.GetVenueManager()->CreateTrapezoidalPlane(nullptr);
    plane->SetPoints({Point(x0, 20.0, 0.0), Point(x1, 20.0, 0.0), Point(x1, -20.0, 0.0), Point(x0, -20.0, 0.0)});
    plane->CalculateFromPoints(true);
}

Array MakeArray(MechanicsFixture& fixture, int count)
{
    // Set on the model that the fixture shares, so it holds for each cabinet made from top, not
    // just those of this array.
    fixture.top->nominalDispersionVer = 20.0;
    auto array = Array::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(fixture.mechanicsSeries);
    array->SetLoudspeakerCount(count);
    return array;
}
} // namespace

class TestAutoSplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    void horizontalDispersion_data()
    {
        QTest::addColumn<QVector3D>("first");
        QTest::addColumn<QVector3D>("second");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("within");
        // Dispersions 90 and 60 degrees: half the larger is 45.
        QTest::newRow("straight ahead") << QVector3D(10, 0, 0) << QVector3D(20, 0, 0) << 0.0 << true;
        QTest::newRow("behind the array") << QVector3D(-10, 0, 0) << QVector3D(-20, 0, 0) << 0.0 << false;
        // 8.39 / 10 is the tangent of 40 degrees, inside the 45. The second end lies straight
        // behind, so the first one alone gives the result; in the next row 11.92 / 10 puts it at
        // 50 degrees, outside.
        QTest::newRow("40 degrees off the axis") << QVector3D(10, 8.39, 0) << QVector3D(-5, 0, 0) << 0.0 << true;
        QTest::newRow("50 degrees off the axis") << QVector3D(10, 11.92, 0) << QVector3D(-5, 0, 0) << 0.0 << false;
        // Seen from an array turned to 80 degrees, the first end at 180 is 100 off and the second
        // at 90 is 10 off. One end inside is enough.
        QTest::newRow("only the second end inside") << QVector3D(-10, 0, 0) << QVector3D(0, 10, 0) << 80.0 << true;
        // The first end lies at about -170.4 degrees and the array points to 170. Plain
        // subtraction gives 340 degrees, but across the half turn they are about 20 apart, so the
        // difference has to be wrapped.
        QTest::newRow("across the half turn") << QVector3D(-10, -1.7, 0) << QVector3D(-20, -3.5, 0) << 170.0 << true;
    }

    void horizontalDispersion()
    {
        QFETCH(QVector3D, first);
        QFETCH(QVector3D, second);
        QFETCH(double, angle);
        QFETCH(bool, within);
        // The larger dispersion counts: the 40 degree row passes with half of 90 and would fail
        // with half of 60.
        QCOMPARE(MechanicsHelper::PointLiesWithinHorizontalDispersion(first, second, 90.0, 60.0, angle), within);
        // The same ends seen from a moved origin.
        const QVector3D shift(3.0f, -4.0f, 0.0f);
        // The two dispersions are swapped as well, so the answer may depend neither on their order
        // nor on where the array stands.
        QCOMPARE(MechanicsHelper::PointLiesWithinHorizontalDispersion(
                     first + shift, second + shift, 60.0, 90.0, angle, Point(3.0, -4.0, 0.0)),
            within);
    }

    // Four tops allowing 0 to 6 degrees each, the audience from 10 m to
    // 40 m away (ratio 4).
    void splayDistribution_data()
    {
        QTest::addColumn<double>("nearAngle");
        QTest::addColumn<double>("farAngle");
        QTest::addColumn<QList<double>>("expected");
        // Base splay min(35 / (4/3 + 1) / 3, 6 / 4) = 1.5; the rescaling
        // drives every top to its largest splay, still short of 35.
        QTest::newRow("more angle than the tops can give") << -40.0 << -5.0 << QList<double>{0, 6, 6, 6};
        // Base splay 10 / (7/3) / 3; the splays keep their geometric
        // growth and add up to the 10 degrees.
        const double b = 10.0 / (4.0 / 3.0 + 1.0) / 3.0;
        // The first top takes no splay, as it has no cabinet above it to be angled against. With b
        // about 1.43 the others start at 1.43, 3.60 and 5.71 degrees, together 10.74.
        const QList<double> initial{0.0, b, b * std::pow(4.0, 2.0 / 3.0), b * 4.0};
        // 10.74 / 10 is about 1.074. Dividing by it gives 1.33, 3.35 and 5.32 degrees, which add
        // up to 10 and stay below the limit of 6, so no top is cut off.
        const double scale = Sum(initial) / 10.0;
        QList<double> rescaled;
        for (double splay : initial)
            rescaled.append(splay / scale);
        QTest::newRow("the angle fits") << -12.0 << -2.0 << rescaled;
    }

    void splayDistribution()
    {
        QFETCH(double, nearAngle);
        QFETCH(double, farAngle);
        QFETCH(QList<double>, expected);
        MechanicsFixture fixture;
        // The empty list leaves the four cabinets at 0 degrees.
        const auto tops = fixture.MakeCabinets({fixture.top, fixture.top, fixture.top, fixture.top}, {});
        const QList<double> splays =
            AutoSplay::CalculateSplayAngles(nearAngle, farAngle, 10.0, 40.0, tops, Trevalo::SplayAngleRange1);
        QCOMPARE(splays.size(), expected.size());
        for (int i = 0; i < splays.size(); ++i)
            QVERIFY2(std::abs(splays.at(i) - expected.at(i)) < 1e-6,
                qPrintable(QStringLiteral("%1: %2 for %3").arg(i).arg(splays.at(i)).arg(expected.at(i))));
        // The tops must not open wider than the audience: the rows give 18 of 35 degrees and 10 of
        // 10. The small margin covers rounding in the second, where both sides are meant to be
        // equal.
        QVERIFY(Sum(splays) <= farAngle - nearAngle + 1e-9);
    }

    void appliedInWholeDegreesAndTenthsOfTheFrame_data()
    {
        QTest::addColumn<double>("splay");
        QTest::addColumn<double>("appliedSplay");
        QTest::addColumn<double>("frame");
        QTest::addColumn<double>("appliedFrame");
        // Up means towards the larger number, also below zero: -7.25 becomes -7.2, where rounding
        // away from zero would give -7.3.
        QTest::newRow("halves round up") << 2.5 << 3.0 << -7.25 << -7.2;
        QTest::newRow("below a half") << 3.49 << 3.0 << 7.25 << 7.3;
        QTest::newRow("whole values stay") << 4.0 << 4.0 << -3.0 << -3.0;
    }

    void appliedInWholeDegreesAndTenthsOfTheFrame()
    {
        QFETCH(double, splay);
        QFETCH(double, appliedSplay);
        QFETCH(double, frame);
        QFETCH(double, appliedFrame);
        MechanicsFixture fixture;
        // The second top starts at 1 and the sub at 5 degrees, values that no row expects, so a
        // cabinet that was not set is noticed.
        const auto tops = fixture.MakeCabinets({fixture.top, fixture.top}, {0.0, 1.0});
        const auto subs = fixture.MakeCabinets({fixture.sub}, {5.0});
        const auto flyingFrame =
            fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectType(2));
        AutoSplay::ConfigureArray({0.0, splay}, {1, 2}, frame, flyingFrame.data(), tops, subs);
        QCOMPARE(tops.at(1)->GetSplayAngle(false), appliedSplay);
        // Subs take no part in the distribution and are set back to 0, whatever splay they had.
        QCOMPARE(subs.first()->GetSplayAngle(false), 0.0);
        // Tenths such as 7.2 have no exact binary form, so the frame is compared with a margin
        // while whole degrees can be compared directly.
        QVERIFY2(std::abs(flyingFrame->GetVerticalAngle() - appliedFrame) < 1e-12,
            qPrintable(QString::number(flyingFrame->GetVerticalAngle())));
        // Without keys the tops keep what they had.
        AutoSplay::ConfigureArray({0.0, 6.0}, {}, frame, flyingFrame.data(), tops, subs);
        // The second call offered 6 degrees, which no row applies, so a top that had taken it
        // would differ here.
        QCOMPARE(tops.at(1)->GetSplayAngle(false), appliedSplay);
    }

    void cannotSplayWithoutTopsOrAudience()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture, 4);
        // Copies the numbers before the calculation, because the cabinets are shared objects and
        // would show the new splays afterwards.
        const QList<double> before = [&]() {
            QList<double> splays;
            for (const auto& cabinet : array->GetTopLoudspeakers(true, false))
                splays.append(cabinet->GetSplayAngle(false));
            return splays;
        }();
        // An empty venue: no cut qualifies, nothing changes, no NaN.
        const Trevalo::ReturnData refused = array->CalculateAutoSplay();
        QVERIFY(refused.IsError());
        QVERIFY(!refused.message.isEmpty());
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(array->GetTopLoudspeakers(true, false).at(i)->GetSplayAngle(false), before.at(i));

        // Filled with values no calculation would leave by chance: when the call refuses for lack
        // of cabinets and series, frame and splays must come back as they went in.
        double frame = 1.0;
        QList<double> splays{7.0};
        QVector<int> keys{3};
        QVERIFY(AutoSplay::CalculateAutoSplay({}, {}, Trevalo::SplayAngleRange1, array->GetAimingPlane(), 0.0, nullptr,
            Trevalo::MountingFlown, array->GetOrigin(), array->GetListeningPlanes(), frame, splays, keys)
                    .IsError());
        QCOMPARE(frame, 1.0);
        QCOMPARE(splays, QList<double>{7.0});
    }

    void singleTopAimsTheFrameAtTheFarEnd()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->splayAngleRange = Trevalo::SplayAngleRange1;
        const Array array = MakeArray(fixture, 1);
        AddFloor(fixture, 5.0, 40.0);
        const Trevalo::ReturnData result = array->CalculateAutoSplay();
        QVERIFY2(result.IsSuccess(), qPrintable(result.message));
        QCOMPARE(array->GetTopLoudspeakers(true, false).first()->GetSplayAngle(false), 0.0);
        // Read after the calculation, so the position belongs to the array with its frame already
        // turned.
        const Point centre = array->GetTopLoudspeakers(true, false).first()->GetCenterOfAudio();
        QVERIFY(centre.z() > 5.0);
        const double height = array->GetListeningPlanes().first()->GetListenerHeight();
        // The angle from the top down to the listeners' height at the far edge, negative when
        // looking down. A centre 8 m up at x = 0 and listeners at 1.2 m would give atan2(-6.8,
        // 40), about -9.6 degrees.
        const double far = std::atan2(height - centre.z(), 40.0 - centre.x()) * 180.0 / 3.141592653589793;
        // The frame is applied in tenths of a degree, which alone can move it by 0.05.
        QVERIFY2(std::abs(array->GetFlyingFrame()->GetVerticalAngle() - far) <= 0.05 + 0.2,
            qPrintable(QStringLiteral("%1 for %2").arg(array->GetFlyingFrame()->GetVerticalAngle()).arg(far)));
    }

    // Eight tops over a floor from 5 m to 40 m: the applied splays stay in
    // the allowed range, add up to the angle between the aims within the
    // rounding to whole degrees, and the partner gets the same.
    void syntheticVenueAndPartner()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->splayAngleRange = Trevalo::SplayAngleRange1;
        const Array array = MakeArray(fixture, 8);
        // Paired before the calculation, since GetNext is used below to reach the partner and its
        // cabinets.
        array->SetPair(true);
        AddFloor(fixture, 5.0, 40.0);
        const Trevalo::ReturnData result = array->CalculateAutoSplay();
        QVERIFY2(result.IsSuccess(), qPrintable(result.message));
        const auto tops = array->GetTopLoudspeakers(true, false);
        const auto partnerTops = array->GetNext()->GetTopLoudspeakers(true, false);
        QCOMPARE(partnerTops.size(), tops.size());
        QList<double> applied;
        for (int i = 0; i < tops.size(); ++i)
        {
            applied.append(tops.at(i)->GetSplayAngle(false));
            // The limits are the 0 to 6 degrees that the fixture enters for its models.
            QVERIFY(applied.last() >= 0.0 && applied.last() <= 6.0);
            QCOMPARE(partnerTops.at(i)->GetSplayAngle(false), applied.last());
        }
        QCOMPARE(applied.first(), 0.0);
        QCOMPARE(array->GetNext()->GetFlyingFrame()->GetVerticalAngle(), array->GetFlyingFrame()->GetVerticalAngle());

        // The target from the same geometry as the calculation used.
        double nearAngle = 90.0;
        // Near starts at 90 and far at -90, so values left untouched would give a target of -180
        // and fail the check that it is positive.
        double farAngle = -90.0;
        double minimum = 10000.0;
        double maximum = 0.0;
        QVERIFY(AutoSplay::CalculateAnglesDistances(array->GetLoudspeakers(false, false), tops, array->GetAimingPlane(),
            0.0, array->GetLoudspeakerSeries(), Trevalo::MountingFlown, array->GetOrigin(), array->GetListeningPlanes(),
            nearAngle, farAngle, minimum, maximum));
        const double target = farAngle - nearAngle;
        QVERIFY(target > 0.0);
        const QList<double> exact =
            AutoSplay::CalculateSplayAngles(nearAngle, farAngle, minimum, maximum, tops, Trevalo::SplayAngleRange1);
        QVERIFY(Sum(exact) <= target + 1e-9);
        // The splays either meet the target to a thousandth or have run out of room: eight tops
        // have seven splays of at most 6 degrees, 42 in all.
        QVERIFY2(std::abs(Sum(exact) - target) < 1e-3 || Sum(exact) > 6.0 * 7 - 1e-9,
            qPrintable(QStringLiteral("%1 for %2").arg(Sum(exact)).arg(target)));
        // Rounding to whole degrees moves each of the seven splays by at most half a degree, so
        // the sums may differ by up to 3.5. The first top stays at 0 and adds nothing.
        QVERIFY(std::abs(Sum(applied) - Sum(exact)) <= 0.5 * (tops.size() - 1));
    }
};

// Starts a QCoreApplication without any GUI, which gives the arrays an event loop and lets the
// test run without a display.
QTEST_GUILESS_MAIN(TestAutoSplay)
#include "tst_autosplay.moc"
