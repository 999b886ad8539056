/*
 * Checks a cabinet's geometry and its catalogue lookups through public calls, comparing mapped
 * points with rotations worked out again here so that the tested code is not measured against
 * itself. The tests build a CabinetFixture, adjust its fake descriptors, make cabinets from them,
 * and read results from getters and signal spies. Angles and mounting point go in through setters;
 * CalculateMechanics then takes the mounting and settles the mechanical state. The slots ending in
 * _data supply the rows for the slot they are named after. One test also depends on a Qt database
 * connection registered by name, which it has to remove again.
 */
#include "CabinetTestSupport.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Data/Plane.h"
#include "../support/PointComparison.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace TestSupport;

namespace
{

// Wraps plain doubles in the QVariantList that the descriptor's splayAngles map takes. The order
// is kept, and it matters: the mechanical list is matched to the acoustic one by position.
QVariantList Angles(std::initializer_list<double> values)
{
    QVariantList list;
    for (double value : values)
        list.append(value);
    return list;
}

// Rotations of the Point convention, written out independently.
Point RotateAboutX(const Point& p, double degrees)
{
    // A positive angle lifts +y towards +z: at 90 degrees (0, 1, 0) becomes (0, 0, 1).
    const double a = degrees * M_PI / 180.0;
    return Point(p.x(), std::cos(a) * p.y() - std::sin(a) * p.z(), std::sin(a) * p.y() + std::cos(a) * p.z());
}

// A positive angle lifts +x towards +z: at 90 degrees (1, 0, 0) becomes (0, 0, 1). This is the
// opposite sense to a right-handed turn about y, so the signs must not be swapped to match a
// textbook matrix.
Point RotateAboutY(const Point& p, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return Point(std::cos(a) * p.x() - std::sin(a) * p.z(), p.y(), std::sin(a) * p.x() + std::cos(a) * p.z());
}

// A positive angle turns +x towards +y: at 90 degrees (1, 0, 0) becomes (0, 1, 0). The height
// stays as it is.
Point RotateAboutZ(const Point& p, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return Point(std::cos(a) * p.x() - std::sin(a) * p.y(), std::sin(a) * p.x() + std::cos(a) * p.y(), p.z());
}

} // namespace

// QtTest runs the private slots as tests, and it calls a slot with the suffix _data first to fill
// the table for its partner. The partner then runs once for each row, with a new fixture every
// time, so no angle or descriptor change carries over.
class TestCabinetGeometry : public QObject
{
    Q_OBJECT

private slots:
    // A move of half a thousandth is stored but not announced, while one of about two thousandths
    // emits both signals once. The stored value is checked as well as the silence, because a
    // silent move must not be a lost one. The name of the point passed in is dropped.
    void smallMovesOfTheMountingPointAreSilent()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QSignalSpy moved(cabinet.data(), &Loudspeaker::MountingPointChanged);
        QSignalSpy spl(cabinet.data(), &Loudspeaker::SplRecalculationNeeded);
        cabinet->SetMountingPoint(Point(0.0005, 0.0, 0.0, QStringLiteral("ignored name")));
        QCOMPARE(cabinet->GetMountingPoint().x(), 0.0005);
        QCOMPARE(cabinet->GetMountingPoint().GetName(), QString());
        QCOMPARE(moved.count(), 0);
        cabinet->SetMountingPoint(Point(0.0, 0.0, 0.002));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(spl.count(), 1);
        // Cabinets stay inside the venue's world box.
        cabinet->SetMountingPoint(Point(2500.0, 0.0, 500.0));
        // Each coordinate is limited on its own: x goes from 2500 to 1800 and z from 500 to 150,
        // while y keeps its 0. The point is not pulled back along a line towards the origin.
        QCOMPARE(cabinet->GetMountingPoint(), Point(1800.0, 0.0, 150.0));
    }

    // The four setters share one rule: a change below a thousandth emits no GeometryChanged. The
    // rule works on the size of the change, as the negative rotation shows. Only the signal is
    // checked here, not whether the tiny value was stored.
    void anglesBelowAThousandthAreIgnored()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QSignalSpy geometry(cabinet.data(), &Loudspeaker::GeometryChanged);
        cabinet->SetVerticalAngle(0.0005);
        cabinet->SetHorizontalAngle(0.0009);
        cabinet->SetRotationAngle(-0.0001);
        cabinet->SetPivotAngle(0.0002);
        QCOMPARE(geometry.count(), 0);
        cabinet->SetVerticalAngle(-5.0);
        cabinet->SetHorizontalAngle(30.0);
        cabinet->SetRotationAngle(10.0);
        cabinet->SetPivotAngle(2.0);
        // Four setters, four signals: each angle announces its own change, and they are not
        // gathered into one.
        QCOMPARE(geometry.count(), 4);
    }

    void mappingToWorld_data()
    {
        // The mounting travels as an int and is cast to Trevalo::Mounting in the test. The angle
        // columns stand in the order in which the mapping applies them: rotation, vertical, pivot,
        // horizontal.
        QTest::addColumn<int>("mounting");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("vertical");
        QTest::addColumn<double>("pivot");
        QTest::addColumn<double>("horizontal");
        QTest::newRow("no angles") << 0 << 0.0 << 0.0 << 0.0 << 0.0;
        // The pivot of 20 degrees is given here on purpose although it must have no effect: with
        // mounting 0 the expected point is worked out without it. The next row has the same angles
        // with mounting 2, where the pivot counts.
        QTest::newRow("all angles, flown") << 0 << 15.0 << -8.0 << 20.0 << 35.0;
        QTest::newRow("all angles, flown horizontal (pivot applies)") << 2 << 15.0 << -8.0 << 20.0 << 35.0;
        QTest::newRow("stacked horizontal (pivot applies)") << 3 << -30.0 << 12.0 << -45.0 << 190.0;
    }

    void mappingToWorld()
    {
        QFETCH(int, mounting);
        QFETCH(double, rotation);
        QFETCH(double, vertical);
        QFETCH(double, pivot);
        QFETCH(double, horizontal);
        CabinetFixture fixture;
        // The descriptor's mounting point is set before the cabinet is made. The origin offset is
        // its negative, so (-0.1, 0.05, 0.2) has to give (0.1, -0.05, -0.2).
        fixture.top->mountingPoint = Point(-0.1, 0.05, 0.2);
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        cabinet->SetMountingPoint(Point(3.0, -1.0, 6.0));
        cabinet->SetRotationAngle(rotation);
        cabinet->SetVerticalAngle(vertical);
        cabinet->SetPivotAngle(pivot);
        cabinet->SetHorizontalAngle(horizontal);
        cabinet->CalculateMechanics(static_cast<Trevalo::Mounting>(mounting));
        QVERIFY(IsClose(cabinet->GetOriginOffset(), Point(0.1, -0.05, -0.2)));

        const Point local(-0.4, 0.2, -0.25, QStringLiteral("corner"));
        // The offset comes before the turns, so that they pivot about the mounting point and not
        // about the cabinet's own origin. Here the corner moves to (-0.3, 0.15, -0.45). Rotations
        // do not commute, so the steps below must keep their order.
        Point expected = local + Point(0.1, -0.05, -0.2);
        expected = RotateAboutX(expected, rotation);
        expected = RotateAboutY(expected, vertical);
        if (mounting == 2 || mounting == 3)
        {
            // About the z axis tilted with the cabinet (Rodrigues' formula).
            const Point axis = RotateAboutY(Point(0, 0, 1), vertical);
            // The axis has already been tilted by the vertical angle. In the row with 12 degrees
            // it is about (-0.208, 0, 0.978). Turning about the untilted z axis would give another
            // point as soon as the vertical angle is not 0.
            const double a = pivot * M_PI / 180.0;
            const double c = std::cos(a);
            const double s = std::sin(a);
            const double dot = axis.x() * expected.x() + axis.y() * expected.y() + axis.z() * expected.z();
            const Point cross(axis.y() * expected.z() - axis.z() * expected.y(),
                axis.z() * expected.x() - axis.x() * expected.z(), axis.x() * expected.y() - axis.y() * expected.x());
            expected = expected * c + cross * s + axis * (dot * (1.0 - c));
        }
        // The horizontal angle comes last and turns about the upright world axis; the mounting
        // point is added after it. In the other order the horizontal angle would swing the cabinet
        // around the world origin.
        expected = RotateAboutZ(expected, horizontal) + Point(3.0, -1.0, 6.0);
        const Point world = cabinet->MapToWorldCoordinates(local);
        // The tilted-axis rotation normalises its axis in single precision.
        QVERIFY2(IsClose(world, expected, 1e-6), Text(world) + " != " + Text(expected));
        QCOMPARE(world.GetName(), QStringLiteral("corner"));
        // Connection point and centre of audio must follow the same mapping as any local point, so
        // they are compared with MapToWorldCoordinates instead of being worked out a second time.
        QVERIFY(IsClose(cabinet->GetConnectionPoint(), cabinet->MapToWorldCoordinates(fixture.top->connectionPoint)));
        QVERIFY(IsClose(cabinet->GetCenterOfAudio(), cabinet->MapToWorldCoordinates(fixture.top->centerOfAudio)));
        // The same 1.5 is expected in each row, with vertical angles of 0, -8 and 12, so the
        // cabinet's own tilt is not part of this value.
        QCOMPARE(cabinet->GetCenterOfAudioVerticalAngle(), 1.5);
        QCOMPARE(cabinet->Get3dView().size(), fixture.top->outline.size());

        // The drawn bodies' bulk mapping puts each corner exactly where the
        // named points land, behind what the array held, and stops at the
        // last whole primitive.
        fixture.top->outline.append(local);
        // The corner was added to the outline after the cabinet was made and its mechanics
        // calculated, yet it shows up as the fifth point. The view is therefore built from the
        // descriptor's current outline.
        const QList<Point> view = cabinet->Get3dView();
        QCOMPARE(view.size(), 5);
        for (int corners : {1, 4})
        {
            // The array starts with one value of its own to show that the call appends and does
            // not overwrite. Five points taken one by one give 5 corners and a size of 16; taken
            // in fours they give one whole primitive, 4 corners and a size of 13, and the fifth
            // point is left out.
            std::vector<float> xyz{-7.0f};
            const int count = cabinet->Append3dView(xyz, corners);
            QCOMPARE(count, corners == 1 ? 5 : 4);
            QCOMPARE(xyz.size(), size_t(1 + 3 * count));
            QVERIFY(xyz.front() == -7.0f);
            for (int i = 0; i < count; ++i)
            {
                // The view's doubles are narrowed to float first and then compared with ==,
                // without a tolerance. The bulk path has to reach exactly the same floats, so a
                // shortcut that rounds earlier would fail here.
                const float expectedCorner[3] = {float(view.at(i).x()), float(view.at(i).y()), float(view.at(i).z())};
                for (int axis = 0; axis < 3; ++axis)
                    QVERIFY2(xyz[size_t(1 + 3 * i + axis)] == expectedCorner[axis], qPrintable(QString::number(i)));
            }
        }
    }

    // No angle is set, so one height down is a plain shift along z. The points are compared index
    // by index, which also fixes that both views list their corners in the same order.
    void bottomViewIsTheTopViewOneHeightDown()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        cabinet->SetMountingPoint(Point(1.0, 2.0, 3.0));
        cabinet->CalculateMechanics(Trevalo::MountingFlown);
        const QList<Point> top = cabinet->GetTopView();
        const QList<Point> bottom = cabinet->GetBottomView();
        QCOMPARE(bottom.size(), top.size());
        for (int i = 0; i < top.size(); ++i)
            QVERIFY(IsClose(bottom.at(i), top.at(i) - Point(0.0, 0.0, fixture.top->size.height())));
    }

    // The aiming frame turns with the horizontal angle and has its origin below the cabinet in
    // plan, but heights stay those of the world. The point (7, 3, 1) lies 5 along x from the
    // cabinet at (2, 3, 4); turned back by 90 degrees this is (0, -5), and z remains 1 instead of
    // becoming -3. The plane's normal is +y turned by the same 90 degrees.
    void aimingFrame()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        cabinet->SetMountingPoint(Point(2.0, 3.0, 4.0));
        cabinet->SetHorizontalAngle(90.0);
        QVERIFY(IsClose(cabinet->GetAimingPlane().normalVector(), Point(-1.0, 0.0, 0.0), 1e-12));
        const Point p(7.0, 3.0, 1.0);
        const Point aiming = cabinet->MapToAiming(p);
        QVERIFY(IsClose(aiming, Point(0.0, -5.0, 1.0), 1e-12));
        QVERIFY(IsClose(cabinet->MapFromAiming(aiming), p, 1e-12));
    }

    void splayAngleKeys_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("compression");
        QTest::addColumn<bool>("acoustic");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("chosen");
        // The list offers all eight combinations at once, so a row using it shows which key wins
        // and not merely which one exists. The rows with shorter lists test the fallbacks.
        const QStringList all{"Frame, mechanical, compression", "Frame, mechanical", "default, mechanical, compression",
            "default, mechanical", "Frame, compression", "Frame", "default, compression", "default"};
        QTest::newRow("flown: the frame above") << 0 << false << true << all << "Frame";
        QTest::newRow("flown, compression first") << 0 << true << true << all << "Frame, compression";
        QTest::newRow("mechanical, compression first") << 0 << true << false << all << "Frame, mechanical, compression";
        QTest::newRow("mechanical without compression") << 0 << false << false << all << "Frame, mechanical";
        QTest::newRow("falls back to default") << 0 << false << true << QStringList{"default", "Other"} << "default";
        // Without any mechanical key the plain key of the neighbour is taken, and it still goes
        // before the default one.
        QTest::newRow("mechanical falls back to the acoustic key")
            << 0 << false << false << QStringList{"Frame", "default"} << "Frame";
        // The test sets only a previous object. Stacked, that neighbour is not the one asked, so
        // the name Frame plays no part and the default list is used.
        QTest::newRow("stacked asks the element below") << 1 << false << true << all << "default";
        QTest::newRow("nothing fits") << 0 << false << true << QStringList{"Other"} << "";
    }

    void splayAngleKeys()
    {
        QFETCH(int, mounting);
        QFETCH(bool, compression);
        QFETCH(bool, acoustic);
        QFETCH(QStringList, keys);
        QFETCH(QString, chosen);
        CabinetFixture fixture;
        // Each key's list holds a value that names the key.
        for (int i = 0; i < keys.size(); ++i)
            fixture.top->splayAngles.insert(keys.at(i), Angles({double(i + 1)}));
        // The frame's name is what the keys begin with. It is passed as a raw pointer and stands
        // before the cabinet, so it is still alive when the cabinet's local handle is released.
        FakeRiggingObject frame(QStringLiteral("Frame"));
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        cabinet->SetPreviousObject(&frame);
        cabinet->SetMounting(static_cast<Trevalo::Mounting>(mounting));
        cabinet->SetCompressionMode(compression);
        const QList<double> angles = cabinet->GetSplayAngles(acoustic);
        // An empty name needs its own branch: indexOf would give -1 and the comparison below would
        // ask for a list holding 0 instead of an empty one.
        if (chosen.isEmpty())
        {
            QVERIFY(angles.isEmpty());
            return;
        }
        // The value is the position of the key plus one. In the full list "Frame" has index 5, so
        // the expected list is {6}, and a wrong choice shows at once which key was taken.
        QCOMPARE(angles, QList<double>{double(keys.indexOf(chosen) + 1)});
    }

    // Three names reduce the list of three angles to a single one, but only when stacked. The last
    // two rows guard the limits: flown keeps the whole list, and so does the name in lower case.
    void stackedModelsWithOneSplayAngle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<int>("count");
        QTest::newRow("Cobalt-SUB stacked") << "Cobalt-SUB" << 1 << 1;
        QTest::newRow("Granite stacked") << "Granite" << 1 << 1;
        QTest::newRow("Citrine-SUB stacked") << "Citrine-SUB" << 1 << 1;
        QTest::newRow("Cobalt-SUB flown uses its list") << "Cobalt-SUB" << 0 << 3;
        QTest::newRow("name compared exactly") << "cobalt-sub" << 1 << 3;
    }

    void stackedModelsWithOneSplayAngle()
    {
        QFETCH(QString, name);
        QFETCH(int, mounting);
        QFETCH(int, count);
        CabinetFixture fixture;
        fixture.sub->name = name;
        fixture.sub->splayAngles.insert(QStringLiteral("default"), Angles({0.0, 2.0, 4.0}));
        const auto cabinet = fixture.MakeCabinet(fixture.sub);
        cabinet->SetMounting(static_cast<Trevalo::Mounting>(mounting));
        QCOMPARE(cabinet->GetSplayAngles(true).size(), count);
    }

    void nearestAndCheckedSplayAngles()
    {
        CabinetFixture fixture;
        fixture.top->splayAngles.insert(QStringLiteral("default"), Angles({2.0, 4.0, 6.0}));
        fixture.top->splayAngles.insert(QStringLiteral("default, mechanical"), Angles({2.5, 4.5}));
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        // 5 lies midway between 4 and 6, and the tie goes to the lower angle. A value far beyond
        // the list gives its last entry.
        QCOMPARE(cabinet->NearestSplayAngle(5.0), 4.0);
        QCOMPARE(cabinet->NearestSplayAngle(100.0), 6.0);
        QSignalSpy changed(cabinet.data(), &Loudspeaker::SplayAngleChanged);
        cabinet->SetSplayAngle(3.9);
        // 3.9 is not in the list and reads back as 4, its nearest entry. The mechanical angle is
        // found by position: 4 has index 1, which is 4.5 in the mechanical list.
        QCOMPARE(cabinet->GetSplayAngle(true), 4.0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(cabinet->CheckSplayAngle(true));
        QCOMPARE(cabinet->GetSplayAngle(false), 4.5);
        // Beyond the end of the shorter mechanical list the mechanical
        // angle is the acoustic one.
        cabinet->SetSplayAngle(6.0);
        QVERIFY(cabinet->CheckSplayAngle(false));
        QCOMPARE(cabinet->GetSplayAngle(false), 6.0);
        // An empty list gives 0.
        const auto bare = fixture.MakeCabinet(fixture.sub);
        QCOMPARE(bare->NearestSplayAngle(5.0), 0.0);
    }

    // A cabinet's splay angle tilts the next one in the stack, not itself. From the parent's 5
    // degrees the first child stays at 5, the second adds the first one's 0, and the third adds
    // the second one's 2 and ends at 7. The third child's own 3 appears in no sum.
    void stackingChildrenAddsTheirMechanicalSplay()
    {
        CabinetFixture fixture;
        fixture.sub->splayAngles.insert(QStringLiteral("default"), Angles({0.0, 2.0, 3.0}));
        const auto parent = fixture.MakeCabinet(fixture.sub);
        // The count includes the parent, so 4 gives three children.
        parent->SetCabinetsPerSubArrayPosition(4);
        parent->SetVerticalAngle(5.0);
        parent->SetHorizontalAngle(30.0);
        const auto children = parent->GetChildLoudspeakers();
        children.at(0)->SetSplayAngle(0.0);
        children.at(1)->SetSplayAngle(2.0);
        children.at(2)->SetSplayAngle(3.0);
        parent->CalculateMechanics(Trevalo::MountingStacked);
        QCOMPARE(children.at(0)->GetVerticalAngle(), 5.0);
        QCOMPARE(children.at(1)->GetVerticalAngle(), 5.0);
        QCOMPARE(children.at(2)->GetVerticalAngle(), 7.0);
        QVERIFY(IsClose(children.at(0)->GetMountingPoint(), parent->GetConnectionPoint()));
        QVERIFY(IsClose(children.at(1)->GetMountingPoint(), children.at(0)->GetConnectionPoint()));
        QCOMPARE(children.at(2)->GetHorizontalAngle(), 30.0);
        // The chain of the position.
        QVERIFY(!parent->GetPreviousObject());
        QCOMPARE(parent->GetNextObject(), static_cast<QObject*>(children.at(0).data()));
        QCOMPARE(children.at(0)->GetPreviousObject(), static_cast<QObject*>(parent.data()));
        QCOMPARE(children.at(1)->GetPreviousObject(), static_cast<QObject*>(children.at(0).data()));
        QVERIFY(!children.at(2)->GetNextObject());
        // The counts look along the whole chain and leave out the cabinet itself: two siblings and
        // the parent before the last child, three children after the parent.
        QCOMPARE(children.at(2)->GetPreviousLoudspeakerCount(), 3);
        QCOMPARE(parent->GetNextLoudspeakerCount(), 3);
    }

    void successionLooksThroughRiggingParts()
    {
        CabinetFixture fixture;
        FakeRiggingDescriptor frameDescriptor(QStringLiteral("Frame-A"));
        // The fake series answers by name: a top may be followed by a frame or another top, and
        // the frame by a sub or a top. The frame is no loudspeaker, so its own successors must
        // take its place.
        fixture.series->successors.insert(QStringLiteral("Fake-Top"), {&frameDescriptor, fixture.top});
        fixture.series->successors.insert(QStringLiteral("Frame-A"), {fixture.sub, fixture.top});
        fixture.Services()->GetProjectSettings()->EnableCustomRigging(true);
        const auto above = fixture.MakeCabinet(fixture.top);
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        // Both directions are set by hand. The series is later told how many cabinets stand before
        // and after, and those counts come from these links.
        cabinet->SetPreviousObject(above.data());
        above->SetNextObject(cabinet.data());
        cabinet->SetMounting(Trevalo::MountingFlown);

        const QList<QObject*> next = cabinet->GetNextLoudspeakerDescriptors(fixture.series);
        // The sub is reached only through the frame. The top is reached both directly and through
        // the frame, yet it is listed once.
        QCOMPARE(next, QList<QObject*>({fixture.sub, fixture.top}));
        QCOMPARE(fixture.series->questions.size(), 2);
        QCOMPARE(fixture.series->questions.at(0).name, QStringLiteral("Fake-Top"));
        QCOMPARE(fixture.series->questions.at(0).object, static_cast<const QObject*>(cabinet.data()));
        QCOMPARE(fixture.series->questions.at(0).cabinetsBefore, 1);
        QCOMPARE(fixture.series->questions.at(0).cabinetsAfter, 0);
        QVERIFY(fixture.series->questions.at(0).customRigging);
        QCOMPARE(fixture.series->questions.at(1).name, QStringLiteral("Frame-A"));

        fixture.series->questions.clear();
        cabinet->GetAllowedLoudspeakerDescriptors(fixture.series);
        QCOMPARE(fixture.series->questions.at(0).name, QStringLiteral("Fake-Top"));
        // Here the question is asked for the cabinet above, not for the one being called. Both
        // have the same descriptor name, so only the object tells the two cases apart.
        QCOMPARE(fixture.series->questions.at(0).object, static_cast<const QObject*>(above.data()));

        // At the top of a column: an empty name and no object; below a
        // frame: an empty name and the frame.
        FakeRiggingObject frame(QStringLiteral("Frame-A"));
        fixture.series->questions.clear();
        above->GetAllowedLoudspeakerDescriptors(fixture.series);
        QCOMPARE(fixture.series->questions.at(0).name, QString());
        QVERIFY(!fixture.series->questions.at(0).object);
        cabinet->SetPreviousObject(&frame);
        fixture.series->questions.clear();
        cabinet->GetAllowedLoudspeakerDescriptors(fixture.series);
        QCOMPARE(fixture.series->questions.at(0).name, QString());
        QCOMPARE(fixture.series->questions.at(0).object, static_cast<const QObject*>(&frame));

        // Without a series, or for a cabinet without a descriptor, the answer is an empty list.
        QVERIFY(cabinet->GetNextLoudspeakerDescriptors(nullptr).isEmpty());
        QVERIFY(fixture.MakeCabinet()->GetNextLoudspeakerDescriptors(fixture.series).isEmpty());
        QCOMPARE(cabinet->GetDefaultAmplifierType(), QStringLiteral("Osprey"));
        QCOMPARE(fixture.MakeCabinet()->GetDefaultAmplifierType(), QString());
    }

    // The cabinet is never handed a database; it finds the connection by its registered name. The
    // test therefore opens an SQLite file under that name, fills the tables the queries read, and
    // removes the connection before the temporary directory goes.
    void driverDatabaseQueries()
    {
        QTemporaryDir dir;
        {
            // The handle and the query live in an inner block because Qt wants no QSqlDatabase or
            // QSqlQuery object left on a connection when removeDatabase is called.
            QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kvRemoteDriverDatabase"));
            database.setDatabaseName(dir.filePath(QStringLiteral("drivers.db")));
            QVERIFY(database.open());
            QSqlQuery query(database);
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE Guids(GUID TEXT, DeviceType TEXT, Access INTEGER)")));
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE GuidsSpeakersFilters(GUID TEXT, SpeakerId INTEGER)")));
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE Speakers(SpeakerId INTEGER, Class INTEGER)")));
            // Speaker id -1 is what a cabinet without source points has.
            const QList<QStringList> drivers{{"AA-04", "Wren"}, {"AA-07", "Osprey"}, {"AA-0A", "Curlew"},
                {"AB-07", "Osprey"}, {"AA-ZZ", "Bogus"}, {"AA-09", "Hidden"}};
            for (const QStringList& driver : drivers)
            {
                // The first arg call fills %1 and %2 together, and the second puts the number into
                // %3, the lowest marker left. Access is 1 for the Hidden row alone, and that type
                // appears in neither list below. Osprey is inserted under two GUIDs but listed
                // once.
                QVERIFY(query.exec(QStringLiteral("INSERT INTO Guids VALUES('%1', '%2', %3)")
                                       .arg(driver.at(0), driver.at(1))
                                       .arg(driver.at(1) == QLatin1String("Hidden") ? 1 : 0)));
                QVERIFY(
                    query.exec(QStringLiteral("INSERT INTO GuidsSpeakersFilters VALUES('%1', -1)").arg(driver.at(0))));
            }
            QVERIFY(query.exec(QStringLiteral("INSERT INTO Speakers VALUES(-1, 12)")));
        }
        {
            CabinetFixture fixture;
            const auto cabinet = fixture.MakeCabinet(fixture.top);
            QCOMPARE(cabinet->ReadPossibleAmplifierTypesFromKvRemLib(false), QStringList({"Osprey", "Curlew"}));
            QCOMPARE(cabinet->ReadPossibleAmplifierTypesFromKvRemLib(true), QStringList({"Wren", "Osprey", "Curlew"}));
            QCOMPARE(cabinet->GetSpeakerClass(), 12);
            QSqlQuery(QSqlDatabase::database(QStringLiteral("kvRemoteDriverDatabase")))
                .exec(QStringLiteral("DELETE FROM Speakers"));
            // The row was deleted through the same connection after the class had been read as 12.
            // The changed answer shows that the class is looked up on each call, with -1 when no
            // row is found.
            QCOMPARE(cabinet->GetSpeakerClass(), -1);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kvRemoteDriverDatabase"));
        CabinetFixture fixture;
        // With the connection gone the lookups must still return: an empty list and -1, the same
        // as for missing data.
        QVERIFY(fixture.MakeCabinet(fixture.top)->ReadPossibleAmplifierTypesFromKvRemLib(true).isEmpty());
        QCOMPARE(fixture.MakeCabinet(fixture.top)->GetSpeakerClass(), -1);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCabinetGeometry)
#include "tst_cabinetgeometry.moc"
