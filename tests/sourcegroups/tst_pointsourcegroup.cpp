/*
 * Checks a point source group against results worked out by hand or read off small fake models,
 * series and listening planes. Qt Test builds new project services and a new one-source model
 * before each test function and data row, so no state of a group carries over. Most tests let a
 * helper build an unsymmetrical group from a list of positions, change the group or one of its
 * cabinets, and then read back positions, signals or sound sums. Acoustic tests rely on sources
 * that radiate equally in all directions and on air absorption being off, which leaves distance,
 * delay and weighting to decide the result. Functions ending in _data fill the rows for the test
 * of the same name.
 */
#include "../acoustics/AcousticFixture.h"
#include "../loudspeaker/CabinetTestSupport.h"
#include "../projectfile/ProjectFileFixture.h"
#include "SourceGroupTestSupport.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestSupport;

// Needed because muteState_data puts a Qt::CheckState in a test table, and those tables store
// their cells through Qt's metatype system. The macro has to stand at global scope, ahead of that
// use.
Q_DECLARE_METATYPE(Qt::CheckState)

namespace
{
// Used for the phase of the hand-made coherent sum in sumsOfTheCabinets.
constexpr double Pi = 3.14159265358979323846;

// A cabinet model with one omnidirectional source.
class FlatModel : public FakeDescriptor
{
public:
    explicit FlatModel(Trevalo::LoudspeakerTypeFlags modelType)
        : FakeDescriptor(QStringLiteral("Flat"), modelType), source(new FlatSourceDescriptor(this))
    {
    }
    // The list returned below hands out this same pointer at each call, so the cabinets using the
    // model share one source descriptor.
    FlatSourceDescriptor* source;
    QList<QObject*> GetSourcePointDescriptors() const override { return {source}; }
};
// A series that offers one point-source model and at most five cabinets.
class OneModelSeries : public FakeSeries
{
public:
    // The inherited list stores the address of the member model, so it is valid just as long as
    // this series lives. Tests declare the series before the group to make it outlive the
    // cabinets.
    OneModelSeries() : model(Trevalo::LoudspeakerPointSource) { descriptors = {&model}; }
    FlatModel model;
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override
    {
        // In a const method the member's address is a pointer to const, while the interface
        // returns a plain QObject pointer, hence the cast.
        return const_cast<FlatModel*>(&model);
    }
    // The limit is the same for all arguments: countFollowsTheSeries asks for 9 cabinets and must
    // end with 5.
    int GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const override { return 5; }
};

// A series with a top and a subwoofer, answered per kind, that offers a
// high-frequency splay angle.
class TopAndSubSeries : public FakeSeries
{
public:
    TopAndSubSeries() : top(Trevalo::LoudspeakerPointSource), sub(Trevalo::LoudspeakerSub)
    {
        // The subwoofer is listed first on purpose for the checks: a group that answers with the
        // top first must have sorted the models itself.
        descriptors = {&sub, &top};
    }
    FlatModel top;
    FlatModel sub;
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override
    {
        // The top is the default model, so new cabinets get it, and so do existing ones when the
        // group changes to another series of this kind.
        return const_cast<FlatModel*>(&top);
    }
    int GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const override { return 8; }
    // Lets a test see SupportsSplayAngle turn from false to true once the series is set.
    bool SupportsPointSourceHFAngle() const override { return true; }
};

// A listening plane whose cuts a test sets: one for vertical planes along
// x (normal along y), one for any other plane.
class CutPlane : public ListeningPlane
{
public:
    // Both cuts start empty. A cut needs two points to count as a section, so a test has to fill
    // the ones it wants found.
    QList<Point> aimingCut;
    QList<Point> zeroDegreeCut;
    QList<Point> CalculateAimingPoints(const Plane& plane) const override
    {
        // The normal tells which plane is meant. A plane spanned by x and z has a normal of (0, 1,
        // 0) or (0, -1, 0), and the sign does not matter here. The vertical plane of a cabinet
        // turned by 30 degrees has a normal with an x part of size 0.5 and so gets aimingCut. A
        // cabinet that is not turned gets zeroDegreeCut for both of its planes.
        const Point n = plane.normalVector();
        const bool alongX = std::abs(n.x()) < 1e-9 && std::abs(n.z()) < 1e-9;
        return alongX ? zeroDegreeCut : aimingCut;
    }
};
} // namespace

class TestPointSourceGroup : public QObject
{
    Q_OBJECT

private:
    // One application object serves all tests, whereas the services and the model below are
    // replaced in init().
    FakeApplication m_application;
    QSharedPointer<ProjectServiceProvider> m_services;
    // Cabinets are given this model as a raw pointer, so it has to outlive the groups made in a
    // test.
    std::unique_ptr<FlatModel> m_top;

    // Builds a group with one stacked cabinet per point, in the order of the points, so list index
    // i belongs to points[i]. An empty vector gives a group without cabinets. It needs m_services
    // and m_top, so init() must have run.
    std::unique_ptr<PointSourceGroup> MakeGroup(const QVector<Point>& points)
    {
        auto group = std::make_unique<PointSourceGroup>(&m_application, m_services);
        // A new group is symmetric. Mirroring is switched off before the first cabinet goes in, so
        // that the positions stay as given until a test turns it on.
        group->SetSymmetric(false);
        for (const Point& point : points)
        {
            auto cabinet = QSharedPointer<Loudspeaker>::create(group->GetUniqueId(), &m_application, m_services);
            cabinet->SetDescriptor(m_top.get(), false, false);
            cabinet->SetMounting(Trevalo::MountingStacked);
            cabinet->SetMountingPoint(point);
            group->AddLoudspeaker(cabinet);
        }
        // Runs once, after the last cabinet is in, so that the tests can read source centres and
        // sums straight away.
        group->Calculate();
        return group;
    }

    // The sources' energies added by hand: (1/r)² each.
    static double EnergyByHand(const PointSourceGroup& group, const Point& at)
    {
        // Starts at zero, which is also the result for an empty group. A source 10 m away adds
        // 1/100 = 0.01 and one 5 m away adds 0.04. The squared distance is used directly, so no
        // root is taken; the point must not coincide with a source, or the division is by zero.
        double energy = 0.0;
        for (const QSharedPointer<Loudspeaker>& cabinet : group.GetLoudspeakers())
        {
            for (SourcePoint* source : cabinet->GetSourcePoints())
            {
                const Point c = source->GetCenter();
                energy +=
                    1.0 / (std::pow(at.x() - c.x(), 2) + std::pow(at.y() - c.y(), 2) + std::pow(at.z() - c.z(), 2));
            }
        }
        return energy;
    }

private slots:
    // Qt Test calls this once, ahead of the first init(). QSignalSpy can record signal arguments
    // only if their types are known to the metatype system.
    void initTestCase() { RegisterSourceGroupMetaTypes(); }
    // Called before each test function and again before each data row, so a row never sees the
    // settings of the one before.
    void init()
    {
        m_services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
        // With absorption on, the level would also depend on frequency and path length, and the
        // plain 1/r and 1/r² sums used for comparison would no longer match.
        m_services->GetProjectSettings()->SetAirAbsorption(false);
        m_top = std::make_unique<FlatModel>(Trevalo::LoudspeakerPointSource);
    }
    // Runs after the test function has returned. Its local group and cabinets, which point at the
    // model, are gone by then.
    void cleanup() { m_top.reset(); }

    void defaultsAndInterface()
    {
        PointSourceGroup group(&m_application, m_services);
        QVERIFY(group.IsSymmetric());
        QCOMPARE(group.GetMuteState(), Qt::Unchecked);
        // qobject_cast finds an interface only if the class declares it to Qt's meta-object
        // system. Comparing with static_cast also proves that it yields the right base part of the
        // object.
        QCOMPARE(qobject_cast<PointSourceGroup_Interface*>(static_cast<QObject*>(&group)),
            static_cast<PointSourceGroup_Interface*>(&group));
        QSignalSpy symmetric(&group, &PointSourceGroup::SymmetricChanged);
        // Symmetric is already true, so setting it again must not emit the signal.
        group.SetSymmetric(true);
        QCOMPARE(symmetric.count(), 0);
    }

    // A mirrored rotation is 360 degrees minus the original: 90 gives 270 and 270 gives 90, while
    // 180 gives itself. The last column moves the group's centre line sideways along y.
    void mirrorImage_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("mirroredRotation");
        QTest::addColumn<double>("centreShift");
        QTest::newRow("rotation 90 becomes 270") << 90.0 << 270.0 << 0.0;
        QTest::newRow("rotation 270 becomes 90") << 270.0 << 90.0 << 0.0;
        QTest::newRow("rotation 180 is copied") << 180.0 << 180.0 << 0.0;
        QTest::newRow("group moved 8 m aside mirrors about its own line") << 90.0 << 270.0 << 8.0;
    }
    // The first cabinet gets a position, angles and mute, the second stays plain. Turning symmetry
    // on must then make the second the mirror image of the first.
    void mirrorImage()
    {
        QFETCH(double, rotation);
        QFETCH(double, mirroredRotation);
        QFETCH(double, centreShift);
        auto group = MakeGroup({Point(5, 2, 1), Point(0, 0, 0)});
        // Moves the mirror line to y = centreShift and takes the cabinets along. This is why the
        // first cabinet is placed anew below, relative to the new line.
        group->MoveOrigin(Point(0.0, centreShift, 0.0));
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        cabinets.at(0)->SetMountingPoint(Point(5, 2 + centreShift, 1));
        cabinets.at(0)->SetHorizontalAngle(20.0);
        cabinets.at(0)->SetRotationAngle(rotation);
        cabinets.at(0)->SetMute(true);
        // Both spies are created after the preparation above, so they count just what SetSymmetric
        // sets off.
        QSignalSpy acoustic(group.get(), &SourceGroup_Abstract::AcousticChanged);
        QSignalSpy mute(group.get(), &PointSourceGroup::MuteStateChanged);
        // The cabinets' and the group's announcements come while the list is
        // free: a listener reading it is not blocked.
        int seen = 0;
        // seen stays 0 if the twin never reports a move, so the check for 2 proves both that the
        // signal came and that the list was complete and readable at that moment.
        connect(cabinets.at(1).data(), &Loudspeaker::GeometryChanged, group.get(),
            [&group, &seen] { seen = group->GetLoudspeakers().size(); });
        group->SetSymmetric(true);
        QCOMPARE(seen, 2);
        const Point twin = cabinets.at(1)->GetMountingPoint();
        QCOMPARE(twin.x(), 5.0);
        // With a shift of 8 the first cabinet stands at y = 10, which is 2 beyond the line, so its
        // twin must stand 2 before it, at y = 6.
        QCOMPARE(twin.y(), -2.0 + centreShift);
        QCOMPARE(twin.z(), 1.0);
        QCOMPARE(cabinets.at(1)->GetHorizontalAngle(), -20.0);
        QCOMPARE(cabinets.at(1)->GetRotationAngle(), mirroredRotation);
        QVERIFY(cabinets.at(1)->GetMute());
        // Mute is mirrored as well. With both cabinets muted the group as a whole counts as muted,
        // not partly muted.
        QCOMPARE(group->GetMuteState(), Qt::Checked);
        // At least one announcement is required; the exact number is left open, since one
        // mirroring changes several properties.
        QVERIFY(acoustic.count() >= 1);
        QVERIFY(mute.count() >= 1);
    }

    // With five cabinets index i pairs with 4 - i: 0 with 4, 1 with 3. Index 2 has no partner, so
    // it keeps its place even though it stands off the centre line at y = 0.5.
    void fiveCabinetsKeepTheMiddle()
    {
        auto group = MakeGroup({Point(0, 4, 0), Point(0, 2, 0), Point(1, 0.5, 0), Point(0, 0, 0), Point(0, 0, 0)});
        group->SetSymmetric(true);
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        QCOMPARE(cabinets.at(4)->GetMountingPoint().y(), -4.0);
        QCOMPARE(cabinets.at(3)->GetMountingPoint().y(), -2.0);
        QCOMPARE(cabinets.at(2)->GetMountingPoint().y(), 0.5);
        // The cabinet in the middle gets a null pointer as its twin, so callers have to check
        // before using it.
        QVERIFY(!group->GetSymmetricIndexLoudspeaker(cabinets.at(2)));
        QCOMPARE(group->GetSymmetricIndexLoudspeaker(cabinets.at(1)), cabinets.at(3));
    }

    void countFollowsTheSeries()
    {
        OneModelSeries series;
        PointSourceGroup group(&m_application, m_services);
        // Without a series there is no model to build a cabinet from, so the request leaves the
        // group empty.
        group.SetLoudspeakerCount(2);
        QCOMPARE(group.GetLoudspeakerCount(), 0);
        group.SetLoudspeakerSeries(&series);
        QSignalSpy counts(&group, &SourceGroup_Abstract::LoudspeakerCountChanged);
        group.SetLoudspeakerCount(1);
        QCOMPARE(counts.count(), 1);
        const QSharedPointer<Loudspeaker> first = group.GetLoudspeakers().first();
        QCOMPARE(first->GetDescriptor(), static_cast<QObject*>(&series.model));
        // Delays are in seconds: a new cabinet starts at 0.3 ms, the same value below which
        // delaySteps refuses to go.
        QCOMPARE(first->GetDelay(), 0.0003);
        // Position and delay differ from the defaults here, so the cabinets added next can be
        // recognised as copies of this one.
        first->SetMountingPoint(Point(3, 2, 1));
        first->SetDelay(0.002);
        // Later cabinets copy the last one; symmetric mode mirrors them.
        group.SetLoudspeakerCount(9);
        // 9 is cut to the 5 that the series allows; the request is not refused.
        QCOMPARE(group.GetLoudspeakerCount(), 5);
        const QList<QSharedPointer<Loudspeaker>> cabinets = group.GetLoudspeakers();
        // The copies start at y = 2. In a symmetric group of five, indices 0 and 1 keep that value
        // and their twins 4 and 3 get -2.
        QCOMPARE(cabinets.at(1)->GetMountingPoint().y(), 2.0);
        QCOMPARE(cabinets.at(4)->GetMountingPoint().y(), -2.0);
        QCOMPARE(cabinets.at(4)->GetDelay(), 0.002);
        // A negative count is ignored. It is not treated as zero, which would empty the group.
        group.SetLoudspeakerCount(-1);
        QCOMPARE(group.GetLoudspeakerCount(), 5);
        group.SetLoudspeakerCount(2);
        QCOMPARE(group.GetLoudspeakerCount(), 2);
        // The signal's first argument carries the new number of cabinets.
        QCOMPARE(counts.last().at(0).toInt(), 2);
    }

    // The second index is the place in the finished list: moving 0 to 2 turns a, b, c into b, c,
    // a. Comparing shared pointers shows that the same cabinet objects were reordered, not copied.
    void moveKeepsEveryCabinet()
    {
        auto group = MakeGroup({Point(0, 1, 0), Point(0, 2, 0), Point(0, 3, 0)});
        const QList<QSharedPointer<Loudspeaker>> before = group->GetLoudspeakers();
        QSignalSpy moved(group.get(), &SourceGroup_Abstract::LoudspeakerMoved);
        group->MoveLoudspeaker(0, 2);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(
            group->GetLoudspeakers(), (QList<QSharedPointer<Loudspeaker>>{before.at(1), before.at(2), before.at(0)}));
        // Valid places are 0 to 2. A target of 3 changes nothing and emits nothing, so the count
        // stays at 1.
        group->MoveLoudspeaker(0, 3);
        QCOMPARE(moved.count(), 1);
    }

    // In a group of three, cabinets 0 and 2 form a pair and 1 is the middle. The same selection
    // gives a twin only once symmetry is on.
    void twinsOfTheSelection()
    {
        auto group = MakeGroup({Point(0, 2, 0), Point(0, 0, 0), Point(0, -2, 0)});
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        const auto view = ApplicationExtended_Interface::ViewSources;
        cabinets.at(0)->SetSelected(view, true);
        QVERIFY(!group->IsSymmetricTwinOfSelectedLoudspeaker(cabinets.at(2), view));
        group->SetSymmetric(true);
        QVERIFY(group->IsSymmetricTwinOfSelectedLoudspeaker(cabinets.at(2), view));
        // So far just cabinet 0 is selected, and the middle one is not its partner.
        QVERIFY(!group->IsSymmetricTwinOfSelectedLoudspeaker(cabinets.at(1), view));
        // A selected middle cabinet is its own twin.
        cabinets.at(1)->SetSelected(view, true);
        QVERIFY(group->IsSymmetricTwinOfSelectedLoudspeaker(cabinets.at(1), view));
    }

    // The distance is the full width between the two outermost cabinets, so the step is distance /
    // (count - 1). For 8 m and four cabinets that is 8/3 m, giving 4, 4/3, -4/3 and -4. Widths
    // above 3600 m are cut, hence ±1800. A single cabinet has no step and goes to 0.
    void equalSpacing_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<double>>("ys");
        QTest::newRow("8 m over four cabinets") << 8.0 << 4 << QVector<double>{4, 4.0 / 3.0, -4.0 / 3.0, -4};
        QTest::newRow("5000 m becomes 3600 m") << 5000.0 << 2 << QVector<double>{1800, -1800};
        QTest::newRow("one cabinet on the centre line") << 8.0 << 1 << QVector<double>{0};
    }
    void equalSpacing()
    {
        QFETCH(double, distance);
        QFETCH(int, count);
        QFETCH(QVector<double>, ys);
        // All cabinets start on one spot, so any spread found afterwards comes from the spacing
        // call.
        auto group = MakeGroup(QVector<Point>(count, Point(0, 0, 0)));
        // The values are distance, x, z, vertical angle and rotation, as the checks below show.
        group->SetEquallySpacingParameters({distance, 3.0, 1.5, -10.0, 90.0});
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        for (int i = 0; i < count; ++i)
        {
            const Point p = cabinets.at(i)->GetMountingPoint();
            // An absolute tolerance is used because QCOMPARE compares doubles relative to their
            // size, which is too strict for a result that should be 0 but carries a rounding
            // error.
            QVERIFY2(std::abs(p.y() - ys.at(i)) < 1e-9, qPrintable(QString::number(p.y())));
            QCOMPARE(p.x(), 3.0);
            QCOMPARE(p.z(), 1.5);
            QCOMPARE(cabinets.at(i)->GetRotationAngle(), 90.0);
            QCOMPARE(cabinets.at(i)->GetVerticalAngle(), -10.0);
        }
        // The limited distance is also what the group stores, so reading the parameters back gives
        // 3600 and not 5000.
        QCOMPARE(group->GetEquallySpacingParameters().equalSpacingDistance, std::min(distance, 3600.0));
    }

    void originMoves()
    {
        auto group = MakeGroup({Point(1, 1, 0), Point(2, -1, 0)});
        QSignalSpy moved(group.get(), &SourceGroup_Abstract::OriginChanged);
        // Half a millimetre counts as no move and is not announced. The shift by 1 m below is
        // announced once.
        group->MoveOrigin(Point(0.0005, 0, 0));
        QCOMPARE(moved.count(), 0);
        group->MoveOrigin(Point(1, 0, 0));
        QCOMPARE(moved.count(), 1);
        // Cabinets travel with the origin: this one goes from x = 2 to x = 3.
        QCOMPARE(group->GetLoudspeakers().at(1)->GetMountingPoint().x(), 3.0);
        group->SetOriginZ(2.0);
        // SetOriginZ shifts the cabinets as well, here from z = 0 to z = 2.
        QCOMPARE(group->GetLoudspeakers().at(0)->GetMountingPoint().z(), 2.0);
    }

    // Both mixed orders are listed, so a result taken from just the first or the last cabinet
    // would fail. An empty group counts as unmuted, although "all muted" would be trivially true
    // of it.
    void muteState_data()
    {
        QTest::addColumn<QList<bool>>("muted");
        QTest::addColumn<Qt::CheckState>("state");
        QTest::newRow("muted, unmuted") << QList<bool>{true, false} << Qt::PartiallyChecked;
        QTest::newRow("unmuted, muted") << QList<bool>{false, true} << Qt::PartiallyChecked;
        QTest::newRow("all muted") << QList<bool>{true, true} << Qt::Checked;
        QTest::newRow("none muted") << QList<bool>{false, false} << Qt::Unchecked;
        QTest::newRow("empty") << QList<bool>{} << Qt::Unchecked;
    }
    void muteState()
    {
        QFETCH(QList<bool>, muted);
        QFETCH(Qt::CheckState, state);
        auto group = MakeGroup(QVector<Point>(muted.size(), Point(0, 0, 0)));
        for (int i = 0; i < muted.size(); ++i)
            group->GetLoudspeakers().at(i)->SetMute(muted.at(i));
        QCOMPARE(group->GetMuteState(), state);
    }

    // Listeners must hear of a cabinet's mute change even when the group's overall state stays the
    // same.
    void partialMuteIsAnnounced()
    {
        auto group = MakeGroup({Point(0, 1, 0), Point(0, 0, 0), Point(0, -1, 0)});
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        cabinets.at(0)->SetMute(true);
        cabinets.at(1)->SetMute(true);
        QSignalSpy mute(group.get(), &PointSourceGroup::MuteStateChanged);
        // Before this call two of three cabinets are muted, afterwards one. The state is
        // PartiallyChecked both times, yet one signal is expected.
        cabinets.at(1)->SetMute(false);
        QCOMPARE(group->GetMuteState(), Qt::PartiallyChecked);
        QCOMPARE(mute.count(), 1);
        // "Partially" does not say which cabinets to mute, so setting it has no effect and sends
        // no signal.
        group->SetMuteState(Qt::PartiallyChecked);
        QCOMPARE(mute.count(), 1);
        group->SetMuteState(Qt::Checked);
        // Two cabinets change from unmuted to muted here, but the group announces it once.
        QCOMPARE(mute.count(), 2);
        QVERIFY(cabinets.at(2)->GetMute());
    }

    // The group has no cabinets in any row, so the answer depends on the switch number and the
    // cabinet class alone. -99 means the switch does not apply to that class, or that the type is
    // not a class at all; 0 means it applies but no cabinet supplies a value.
    void switchValuesPerClass_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::newRow("switch 3 of subs does not apply") << 3 << int(Trevalo::LoudspeakerSub) << -99;
        QTest::newRow("switch 1 of subs without value") << 1 << int(Trevalo::LoudspeakerSub) << 0;
        QTest::newRow("narrow dispersion is no class") << 1 << int(Trevalo::LoudspeakerNarrowDispersion) << -99;
        QTest::newRow("switch 1 of tops without value") << 1 << int(Trevalo::LoudspeakerTop) << 0;
    }
    void switchValuesPerClass()
    {
        QFETCH(int, number);
        QFETCH(int, type);
        QFETCH(int, value);
        PointSourceGroup group(&m_application, m_services);
        // The type travels through the table as an int, so the flags need no metatype of their
        // own, and is turned back here.
        QCOMPARE(group.GetSwitch(number, Trevalo::LoudspeakerTypeFlags(type)), value);
    }

    // Delays are in seconds and the small step is 0.1 ms. From 0.35 ms it would lead to 0.25 ms,
    // below the 0.3 ms minimum. The whole group then stays put, including the first cabinet, which
    // had room to move, so the cabinets keep their offsets to each other. Landing on 0.3 ms itself
    // is allowed.
    void delaySteps_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<double>("firstAfter");
        QTest::addColumn<double>("secondAfter");
        QTest::newRow("0.35 ms would fall below 0.3 ms: refused") << 0.0005 << 0.00035 << 0.0005 << 0.00035;
        QTest::newRow("0.4 ms reaches 0.3 ms exactly") << 0.0005 << 0.0004 << 0.0004 << 0.0003;
    }
    void delaySteps()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(double, firstAfter);
        QFETCH(double, secondAfter);
        auto group = MakeGroup({Point(0, 1, 0), Point(0, -1, 0)});
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        cabinets.at(0)->SetDelay(first);
        cabinets.at(1)->SetDelay(second);
        // false selects the small step of 0.1 ms, true in the call below the large one of 1 ms.
        group->DecrementDelay(false);
        // The steps are sums of decimal fractions that binary doubles cannot hold exactly, so the
        // check allows 1e-12 s.
        QVERIFY(std::abs(cabinets.at(0)->GetDelay() - firstAfter) < 1e-12);
        QVERIFY(std::abs(cabinets.at(1)->GetDelay() - secondAfter) < 1e-12);
        group->IncrementDelay(true);
        QVERIFY(std::abs(cabinets.at(0)->GetDelay() - firstAfter - 0.001) < 1e-12);
    }

    // A change of 0.0005 from the initial value is too small to be announced, while 0.001 is
    // enough.
    void deltaTThreshold()
    {
        PointSourceGroup group(&m_application, m_services);
        QSignalSpy deltaT(&group, &SourceGroup_Abstract::DeltaTChanged);
        group.SetDeltaT(0.0005);
        QCOMPARE(deltaT.count(), 0);
        group.SetDeltaT(0.001);
        QCOMPARE(deltaT.count(), 1);
    }

    void sumsOfTheCabinets()
    {
        auto group = MakeGroup({Point(0, 1, 1), Point(0, -1, 1)});
        // The point lies off the centre line, so the paths to the two cabinets differ and the
        // coherent sum has a real phase difference to get right.
        const Point at(10, 2, 1.2);
        // Taken from the same project settings the group was built with. A fixed number here could
        // differ from them and spoil the phase.
        const double c = m_services->GetProjectSettings()->GetSpeedOfSound();
        const double f = 250.0;
        double re = 0.0;
        double im = 0.0;
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
        {
            const Point s = cabinet->GetSourcePoints().first()->GetCenter();
            const double r =
                std::sqrt(std::pow(at.x() - s.x(), 2) + std::pow(at.y() - s.y(), 2) + std::pow(at.z() - s.z(), 2));
            // Travel time and cabinet delay add up, and both turn the phase backwards. At 250 Hz
            // an extra 1 ms is a quarter of a period, so the phase changes by -Pi/2.
            const double phase = -2.0 * Pi * f * (r / c + cabinet->GetDelay());
            re += std::cos(phase) / r;
            im += std::sin(phase) / r;
        }
        // With the fifth argument true the result is the complex pressure, adding amplitudes of
        // 1/r with their phases. With false, below, it is an energy sum of 1/r² terms in the real
        // part and the imaginary part is 0.
        const Complex coherent = group->CalculateSpl(at, f, 1.0, 0.0, true, false);
        QVERIFY(std::abs(coherent.real() - re) < 1e-9 && std::abs(coherent.imag() - im) < 1e-9);
        const Complex incoherent = group->CalculateSpl(at, f, 1.0, 0.0, false, false);
        QVERIFY(std::abs(incoherent.real() - EnergyByHand(*group, at)) < 1e-12);
        QCOMPARE(incoherent.imag(), 0.0);
    }

    // Each section offers 11 candidates, 0 to 10, spread evenly from its smaller-x end to the
    // other. Here x runs from 2 to 12, so index 5 gives 2 + 5 · 10 / 10 = 7. The listener height
    // of 1.2 is added to the plane's z of 0. Indices outside the sections give the point (0, 0,
    // 0).
    void testPointCandidates_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Point>("expected");
        QTest::newRow("0: the smaller-x end at listener height") << 0 << Point(2, 0, 1.2);
        QTest::newRow("5: the middle") << 5 << Point(7, 0, 1.2);
        QTest::newRow("10: the other end") << 10 << Point(12, 0, 1.2);
        QTest::newRow("11: beyond the one section") << 11 << Point(0, 0, 0);
        QTest::newRow("-1: none") << -1 << Point(0, 0, 0);
    }
    void testPointCandidates()
    {
        QFETCH(int, index);
        QFETCH(Point, expected);
        auto group = MakeGroup({Point(0, 0, 0)});
        auto plane = QSharedPointer<CutPlane>::create();
        plane->SetListenerHeight(1.2);
        // The far end first: candidates run from the smaller x.
        plane->zeroDegreeCut = {Point(12, 0, 0), Point(2, 0, 0)};
        // Equal cuts make the result independent of which of the two planes the group asks for.
        plane->aimingCut = plane->zeroDegreeCut;
        // The lambda holds a shared pointer of its own, so the plane stays alive for as long as
        // the group keeps the lambda.
        group->SetListeningPlanesSource([plane] { return QList<QSharedPointer<ListeningPlane>>{plane}; });
        group->SetSelectedLoudspeakerForAlignmentIndex(0);
        const Point candidate = group->GetPhaseResponseTestPoint(index, true);
        QVERIFY2(std::abs(candidate.x() - expected.x()) < 1e-12 && std::abs(candidate.z() - expected.z()) < 1e-12,
            qPrintable(QStringLiteral("%1, %2").arg(candidate.x()).arg(candidate.z())));
    }

    // The sorted list contains indices into the list of planes: far is 0, near is 1 and single is
    // 2. The first two are equally high, so the nearer start decides: x = 3 comes before x = 5.
    // The third has one cut point and therefore forms no section.
    void sectionsSortByHeightThenDepth()
    {
        auto group = MakeGroup({Point(0, 0, 0)});
        auto far = QSharedPointer<CutPlane>::create();
        far->zeroDegreeCut = {Point(5, 0, 0), Point(9, 0, 0)};
        auto near = QSharedPointer<CutPlane>::create();
        near->zeroDegreeCut = {Point(3, 0, 0), Point(9, 0, 0)};
        auto single = QSharedPointer<CutPlane>::create();
        single->zeroDegreeCut = {Point(1, 0, 0)};
        group->SetListeningPlanesSource([=] { return QList<QSharedPointer<ListeningPlane>>{far, near, single}; });
        group->SetSelectedLoudspeakerForAlignmentIndex(0);
        QCOMPARE(group->GetSortedAimingSections(true), (QList<int>{1, 0}));
        // Test point indices count through the sorted sections, 11 to each. The near section
        // offers 3, 3.6, 4.2, 4.8, 5.4 and so on, so 3.1 is closest to index 0. For 5.1 the
        // closest is 5, the first point of the far section, hence index 11.
        QCOMPARE(group->FindPhaseResponseTestPointIndex(Point(3.1, 0, 0)), 0);
        QCOMPARE(group->FindPhaseResponseTestPointIndex(Point(5.1, 0, 0)), 11);
    }

    void zeroDegreeTestPointFollowsItsPlaneAlone()
    {
        auto group = MakeGroup({Point(0, 0, 0)});
        // Turning the cabinet separates its two planes: the aiming plane now reads aimingCut and
        // the plane along x reads zeroDegreeCut.
        group->GetLoudspeakers().first()->SetHorizontalAngle(30.0);
        auto plane = QSharedPointer<CutPlane>::create();
        plane->aimingCut = {Point(2, 1, 0), Point(12, 6, 0)};
        plane->zeroDegreeCut = {Point(2, 0, 0), Point(12, 0, 0)};
        group->SetListeningPlanesSource([plane] { return QList<QSharedPointer<ListeningPlane>>{plane}; });
        group->SetSelectedLoudspeakerForAlignmentIndex(0);
        // This is the far end of the zero-degree cut, its last candidate, which leaves no room to
        // step further out.
        group->SetPhaseResponseTestPoint(Point(12, 0, 0));
        QCOMPARE(group->GetPhaseResponseTestPointAtZeroDegree().x(), 12.0);
        const double distance = group->GetMinimumDistancePhaseResponseTestPoint();

        // Only the zero-degree cut moves: its test point follows although
        // the aiming-plane point stays where it was.
        plane->zeroDegreeCut = {Point(2, 0, 0), Point(20, 0, 0)};
        group->UpdatePhaseResponseTestPoint();
        QCOMPARE(group->GetPhaseResponseTestPoint().x(), 12.0);
        QCOMPARE(group->GetPhaseResponseTestPointAtZeroDegree().x(), 20.0);
        // The zero-degree point moves out by 8 m. Asking for more than 7 leaves room for the fact
        // that the distance is not measured purely along x.
        QVERIFY(group->GetMinimumDistancePhaseResponseTestPoint() > distance + 7.0);

        // The last candidate is already chosen, so stepping forward stays there and does not wrap
        // round to the start.
        group->IncPhaseResponseTestPoint();
        QCOMPARE(group->GetPhaseResponseTestPointAtZeroDegree().x(), 20.0);
        group->DecPhaseResponseTestPoint();
        // One step back is candidate 9 of 0 to 10, nine tenths of the way from 2 to 20: 18.2.
        QCOMPARE(group->GetPhaseResponseTestPointAtZeroDegree().x(), 2.0 + 18.0 * 0.9);
    }

    // The two lists of a row mirror each other: if cabinet i names j as its source, then j names i
    // as its sink. Stacked, the chain runs from 0 to 3; flown, it starts at 3 and runs back to 0.
    // In symmetrical mode cabinet i feeds 3 - i, so 0 feeds 3 and 1 feeds 2, and the left half has
    // no source.
    void linkingSourcesAndSinks_data()
    {
        QTest::addColumn<int>("linkMode");
        QTest::addColumn<int>("mounting");
        // Per cabinet the list index of its source and of its sink, -1 for
        // none.
        QTest::addColumn<QList<int>>("sources");
        QTest::addColumn<QList<int>>("sinks");
        QTest::newRow("sequential, stacked: each takes the one before")
            << int(Trevalo::LinkModeSequential) << int(Trevalo::MountingStacked) << QList<int>{-1, 0, 1, 2}
            << QList<int>{1, 2, 3, -1};
        QTest::newRow("sequential, flown: the chain's first cabinet keeps its sink")
            << int(Trevalo::LinkModeSequential) << int(Trevalo::MountingFlown) << QList<int>{1, 2, 3, -1}
            << QList<int>{-1, 0, 1, 2};
        QTest::newRow("symmetrical: the right half follows its twins")
            << int(Trevalo::LinkModeSymmetrical) << int(Trevalo::MountingStacked) << QList<int>{-1, -1, 1, 0}
            << QList<int>{3, 2, -1, -1};
    }
    void linkingSourcesAndSinks()
    {
        QFETCH(int, linkMode);
        QFETCH(int, mounting);
        QFETCH(QList<int>, sources);
        QFETCH(QList<int>, sinks);
        auto group = MakeGroup({Point(0, 3, 0), Point(0, 1, 0), Point(0, -1, 0), Point(0, -3, 0)});
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        // MakeGroup mounts all cabinets stacked, so the row's mounting is applied before the links
        // are worked out.
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            cabinet->SetMounting(static_cast<Trevalo::Mounting>(mounting));
        group->SetLinkMode(static_cast<Trevalo::LinkMode>(linkMode));
        group->CalculateRiggingList();
        group->CalculateLinkingObjects();
        // Cabinets are compared by address. A null pointer, meaning no link, matches none of them
        // and becomes the -1 used in the table.
        const auto indexOf = [&cabinets](const Loudspeaker* cabinet) {
            for (int i = 0; i < cabinets.size(); ++i)
            {
                if (cabinets.at(i).data() == cabinet)
                    return i;
            }
            return -1;
        };
        for (int i = 0; i < cabinets.size(); ++i)
        {
            QCOMPARE(indexOf(cabinets.at(i)->GetLinkingSourceLoudspeaker().data()), sources.at(i));
            QCOMPARE(indexOf(cabinets.at(i)->GetLinkingSinkLoudspeaker().data()), sinks.at(i));
        }
    }

    // The negative mode values select the signal, -1 pink noise and -2 programme. The weighting
    // numbers stand for linear, A and C as in the row names.
    void broadbandOverAllFrequencies_data()
    {
        QTest::addColumn<double>("mode");
        QTest::addColumn<int>("weighting");
        QTest::newRow("pink, linear") << -1.0 << 0;
        QTest::newRow("pink, A-weighted") << -1.0 << 1;
        QTest::newRow("programme, C-weighted") << -2.0 << 2;
    }
    void broadbandOverAllFrequencies()
    {
        QFETCH(double, mode);
        QFETCH(int, weighting);
        auto group = MakeGroup({Point(0, 1, 1), Point(0, -1, 1)});
        const Point at(10, 2, 1.2);
        // Flat omnidirectional sources without air absorption: the energy sum
        // is the same at every frequency, so the weighted mean is that sum
        // times the signal's weighted share of energy.
        const double energy = EnergyByHand(*group, at);
        const QVector<double> frequencies = GetFrequencyVector(24);
        // Levels and weights are read below with the same index as the frequencies, so the three
        // vectors have to match in length.
        QCOMPARE(frequencies.size(), 249);
        const QVector<double> levels = GetBroadbandLevels(frequencies, int(mode));
        const QVector<double> weights = GetWeightingVector(frequencies, weighting);
        double shares = 0.0;
        double weighted = 0.0;
        for (int i = 0; i < frequencies.size(); ++i)
        {
            shares += levels.at(i);
            // The weights are amplitude factors and must be squared to act on energy. With two
            // equal shares and weights of 1 and 0.5, the weighted sum is 1 + 0.25 = 1.25 out of 2,
            // so 0.625 of the energy remains.
            weighted += levels.at(i) * (weighting == 0 ? 1.0 : weights.at(i) * weights.at(i));
        }
        // Dividing by the sum of the shares removes the overall scale of the signal levels,
        // leaving just their spectrum to matter.
        const double expected = energy * weighted / shares;
        const double meanSquare = group->CalculateBroadbandSpl(at, mode, 1.0, weighting, false).real();
        QVERIFY2(std::abs(meanSquare / expected - 1.0) < 1e-9,
            qPrintable(QStringLiteral("%1 vs %2").arg(meanSquare).arg(expected)));
        // Unweighted, numerator and denominator are the same sum and cancel, so the result must be
        // the plain energy sum itself.
        if (weighting == 0)
            QVERIFY(std::abs(meanSquare - energy) < 1e-12);
    }

    // Follows the group through its three stages, without a series, with a series and with a
    // cabinet, and checks what it offers at each.
    void allowedModelsTopsFirstAndOnlyWithCabinets()
    {
        TopAndSubSeries series;
        PointSourceGroup group(&m_application, m_services);
        QVERIFY(!group.SupportsSplayAngle());
        QVERIFY(group.GetAllowedLoudspeakerDescriptors(0).isEmpty());
        group.SetLoudspeakerSeries(&series);
        QVERIFY(group.SupportsSplayAngle());
        // A series alone offers nothing to a group without cabinets.
        QVERIFY(group.GetAllowedLoudspeakerDescriptors(0).isEmpty());
        group.SetLoudspeakerCount(1);
        // The series lists the subwoofer first, so this order is the group's own.
        QCOMPARE(group.GetAllowedLoudspeakerDescriptors(0),
            (QList<QObject*>{static_cast<QObject*>(&series.top), static_cast<QObject*>(&series.sub)}));
    }

    // In symmetric mode cabinets i and 3 - i act as one, and the left one answers for both:
    // selecting 3 reports 0, selecting 1 reports 1. Without symmetry the selected index is
    // returned unchanged, and -1 means that nothing is selected.
    void selectedCabinetOfAMirrorPair_data()
    {
        QTest::addColumn<bool>("symmetric");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("expected");
        QTest::newRow("symmetric: the last stands for the first") << true << 3 << 0;
        QTest::newRow("symmetric: the left half as it is") << true << 1 << 1;
        QTest::newRow("free: the cabinet itself") << false << 3 << 3;
        QTest::newRow("nothing selected") << true << -1 << -1;
    }
    void selectedCabinetOfAMirrorPair()
    {
        QFETCH(bool, symmetric);
        QFETCH(int, selected);
        QFETCH(int, expected);
        auto group = MakeGroup({Point(0, 3, 0), Point(0, 1, 0), Point(0, -1, 0), Point(0, -3, 0)});
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        group->SetSymmetric(symmetric);
        constexpr auto sources = ApplicationExtended_Interface::ViewSources;
        if (selected >= 0)
            cabinets.at(selected)->SetSelected(sources, true);
        QCOMPARE(group->GetSelectedLoudspeakerIndex(sources), expected);
        // Without a selection the returned pointer is null, in step with the index of -1.
        QCOMPARE(group->GetSelectedLoudspeaker(sources), expected >= 0 ? cabinets.at(expected) : nullptr);
        // Selection is kept per view, so choosing a cabinet in the sources view leaves the devices
        // view without one.
        QCOMPARE(group->GetSelectedLoudspeakerIndex(ApplicationExtended_Interface::ViewDevices), -1);
    }

    void testPointsComeFromTheProjectsVenue()
    {
        // No planes handed in: the group cuts the listening planes of the
        // venue of the project it belongs to.
        ProjectFixture fixture;
        auto* floor = fixture.project.GetVenueManager()->CreateTrapezoidalPlane(nullptr);
        QVERIFY(floor);
        const QSharedPointer<ListeningPlane> plane = floor->GetPlanes().first();
        // The group gets the services of the fixture's project, not m_services, because it finds
        // the venue through them.
        PointSourceGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        auto cabinet = QSharedPointer<Loudspeaker>::create(
            group.GetUniqueId(), &fixture.application, fixture.project.GetProjectServiceProvider());
        cabinet->SetDescriptor(m_top.get(), false, false);
        cabinet->SetMounting(Trevalo::MountingStacked);
        cabinet->SetMountingPoint(Point(-2, 0, 1));
        group.AddLoudspeaker(cabinet);
        group.SetSelectedLoudspeakerForAlignmentIndex(0);
        group.Calculate();
        QCOMPARE(group.GetSortedAimingSections(true), QList<int>{0});

        // The candidates are the venue plane's own cut with the vertical
        // plane along x through the cabinet, at its listener height.
        const auto cutAlongX = [](const ListeningPlane& floorPlane, double y) {
            // The plane is given by a point and two directions. Spanning it with x and z makes it
            // vertical and parallel to x, at the cabinet's y.
            Plane along;
            along.setPlane(Point(-2, y, 1), Point(1, 0, 0), Point(0, 0, 1));
            return floorPlane.CalculateAimingPoints(along);
        };
        const QList<Point> cut = cutAlongX(*plane, 0.0);
        QVERIFY(cut.size() >= 2);
        // The order of the two cut points is not relied on; the group's candidates run from the
        // smaller x to the larger.
        const double nearX = std::min(cut.at(0).x(), cut.at(1).x());
        const double farX = std::max(cut.at(0).x(), cut.at(1).x());
        const Point first = group.GetPhaseResponseTestPoint(0, true);
        const Point last = group.GetPhaseResponseTestPoint(10, true);
        QCOMPARE(first.x(), nearX);
        QCOMPARE(last.x(), farX);
        // Uses the lower of the two cut heights for the near end, which fits a floor that is level
        // or rises away from the cabinet.
        QCOMPARE(first.z(), plane->GetListenerHeight() + std::min(cut.at(0).z(), cut.at(1).z()));
        QCOMPARE(first.y(), 0.0);
        QVERIFY(group.GetPhaseResponseTestPointAtZeroDegree() != Point(0, 0, 0));

        // A change of the venue is followed without being asked.
        floor->SetBackDist(floor->GetBackDist() + 5.0);
        // The planes are fetched from the floor again after the change, not through the pointer
        // taken earlier.
        const QList<Point> longer = cutAlongX(*floor->GetPlanes().first(), 0.0);
        QVERIFY(longer.size() >= 2);
        QCOMPARE(group.GetPhaseResponseTestPoint(10, true).x(), std::max(longer.at(0).x(), longer.at(1).x()));
        // The comparison with the old far end rules out that both sides simply stayed unchanged.
        QVERIFY(group.GetPhaseResponseTestPoint(10, true).x() > farX);

        // So is a move of the cabinet: the zero-degree plane goes with it.
        cabinet->SetMountingPoint(Point(-2, 1.5, 1));
        // The cut is taken at the cabinet's y, so moving the cabinet sideways by 1.5 m moves the
        // candidates by the same amount.
        QCOMPARE(group.GetPhaseResponseTestPoint(0, true).y(), 1.5);
    }

    void aWeightedPinkOfAFlatSystemByHand()
    {
        // A system flat over the whole range: its A-weighted pink level lies
        // below the linear one by the A curve's mean energy over equal
        // shares per octave. By hand, with the octave-band A values from
        // 31.5 Hz to 16 kHz (-39.4, -26.2, -16.1, -8.6, -3.2, 0, +1.2, +1.0,
        // -1.1, -6.6 dB): 10 lg(5.216 / 10) = -2.8 dB. The 249 frequencies
        // reach a little further at both ends, where A takes off more.
        auto group = MakeGroup({Point(0, 0, 1)});
        const Point at(8, 0, 1);
        const double linear = group->CalculateBroadbandSpl(at, -1.0, 1.0, WeightingLinear, false).real();
        const double aWeighted = group->CalculateBroadbandSpl(at, -1.0, 1.0, WeightingA, false).real();
        // Confirms the linear reference first, since both weighted levels are judged against it.
        QVERIFY(std::abs(linear - EnergyByHand(*group, at)) < 1e-12);
        // The results are mean squares, so the level difference is 10 lg of their ratio, not 20
        // lg. The window from -3.5 to -2.5 dB holds the hand value of -2.8 dB and leaves room for
        // the finer frequency grid.
        const double difference = 10.0 * std::log10(aWeighted / linear);
        QVERIFY2(difference < -2.5 && difference > -3.5, qPrintable(QString::number(difference)));
        // C takes off much less than A.
        const double cWeighted = group->CalculateBroadbandSpl(at, -1.0, 1.0, WeightingC, false).real();
        QVERIFY(cWeighted < linear && cWeighted > aWeighted);
    }

    void vavSwitchIsResetOnReading()
    {
        // Two models whose switch 2 offers the same values: on one it is the
        // VAV switch, on the other the dispersion switch.
        FakeDescriptor vavModel(QStringLiteral("VAV top"), Trevalo::LoudspeakerPointSource);
        auto* vavSource = new SetupSourceDescriptor(&vavModel);
        // The description text is what tells the two models apart. The leading blank shows that
        // the switch is recognised without an exact match to the bare word.
        vavSource->channel.switchDescriptions[2] = QStringLiteral(" VAV");
        vavModel.sources = {vavSource};
        FakeDescriptor plainModel(QStringLiteral("Plain top"), Trevalo::LoudspeakerPointSource);
        plainModel.sources = {new SetupSourceDescriptor(&plainModel)};
        // Declared after both models, so the cabinets are destroyed first and never outlive the
        // descriptors they point to.
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (FakeDescriptor* model : {&vavModel, &plainModel})
        {
            auto cabinet = QSharedPointer<Loudspeaker>::create(7, &m_application, m_services);
            cabinet->SetDescriptor(model, false, false);
            // Both switches must really stand at 1 beforehand. Otherwise the 0 read later from the
            // first cabinet would prove nothing.
            QVERIFY(cabinet->SetSwitch(2, 1));
            cabinets.append(cabinet);
        }
        // A static function that works on a plain list, so no group is needed and the id 7 above
        // refers to none.
        PointSourceGroup::ResetVavSwitches(cabinets);
        QCOMPARE(cabinets.at(0)->GetSwitch(2), 0);
        QCOMPARE(cabinets.at(1)->GetSwitch(2), 1);
    }

    void seriesChangeAndOutOfRangeInsert()
    {
        // Both series are declared before the group, so they are still alive when its cabinets are
        // destroyed.
        TopAndSubSeries series;
        TopAndSubSeries other;
        PointSourceGroup group(&m_application, m_services);
        group.SetLoudspeakerSeries(&series);
        group.SetLoudspeakerCount(2);
        // The spies start after the cabinets exist, so just the change of series is counted.
        QSignalSpy selections(&group, &SourceGroup_Abstract::SelectionChanged);
        QSignalSpy models(&group, &PointSourceGroup::LoudspeakerDescriptorChanged);
        group.SetLoudspeakerSeries(&other);
        QCOMPARE(group.GetLoudspeakers().first()->GetDescriptor(), static_cast<QObject*>(&other.top));
        // Both views that show the cabinets hear of it, and the new models
        // are taken in once.
        QCOMPARE(selections.count(), 2);
        // One signal is expected for the whole change, although two cabinets receive a new model.
        QCOMPARE(models.count(), 1);

        // An insert past the end adds nothing and asks for no channel.
        QSignalSpy requests(&group, &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker);
        // The list has places 0 and 1, and 2 would append, so 5 lies past its end. The request
        // signal is watched as well, because asking for an amplifier channel for a cabinet that
        // was never added would leave a listener serving nothing.
        group.AddLoudspeaker(0, 5);
        QCOMPARE(group.GetLoudspeakerCount(), 2);
        QCOMPARE(requests.count(), 0);
    }

    void mirroringLetsTheCabinetsListenersReadTheGroup()
    {
        // The twins are moved with the list's lock released: whoever hears
        // a twin move may read the group, as the group's own slots and a
        // sum do, without waiting on the lock.
        auto group = MakeGroup({Point(0, 3, 0), Point(0, 1, 0), Point(0, -1, 0), Point(0, -3, 0)});
        // The group is still unsymmetrical, so this moves the first cabinet alone. Its partner
        // stays at (0, -3, 0) and has a real distance to go when the mirroring runs.
        group->GetLoudspeakers().first()->SetMountingPoint(Point(2, 4, 0));
        const QSharedPointer<Loudspeaker> twin = group->GetLoudspeakers().last();
        int reads = 0;
        connect(twin.data(), &Loudspeaker::GeometryChanged, this, [&] {
            reads += group->GetLoudspeakers().size();
            (void)group->CalculateSpl(Point(10, 0, 1), 100.0, 1.0, 0.0, false, false); // only that it returns
        });
        // Mirrors the positions once by a direct call, without switching the group to symmetric
        // mode.
        group->MakeSymmetric();
        QVERIFY(reads > 0);
        // Only y changes sign; x and z are taken over from the first cabinet.
        QCOMPARE(twin->GetMountingPoint(), Point(2, -4, 0));
        // The lambda refers to local variables by reference, while its context object is the test
        // class, which lives on. The connection is therefore cut before those locals go out of
        // scope.
        disconnect(twin.data(), nullptr, this, nullptr);
    }
};

// Creates a main function with a QCoreApplication, so the tests run without a display. The include
// below brings in the code moc generates for the Q_OBJECT class defined in this source file;
// without it the test class would not link.
QTEST_GUILESS_MAIN(TestPointSourceGroup)
#include "tst_pointsourcegroup.moc"
