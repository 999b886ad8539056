/*
 * Exercises RiggingHardware through its public interface: binding a descriptor, clamping pickpoint
 * holes, tilt and placement, id bookkeeping, database and XML storage, DXF export and change
 * signals. Each test builds its own MechanicsFixture, which supplies the application object, the
 * services and two descriptors, one for a flying frame with pickpoints and one for a cart without.
 * Parts come either from MakeHardware with a descriptor bound, or from the bare constructor when
 * the unbound state matters. Tests that check world positions first set mounting point and angle,
 * then call CalculateMechanics with a mounting, then read the results. QSignalSpy counts pin down
 * both when a signal fires and when it must stay silent.
 */
#include "MechanicsTestSupport.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdManager.h"

#include "Project/Controller/TableVersions.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

// Qt Test runs the private slots as tests. A slot named like a test plus "_data" is not a test
// itself; it fills the table, and the test then runs once for each row. The pairing is by name, so
// both must be renamed together, and QFETCH must use the column's exact name and type.
class TestRiggingHardware : public QObject
{
    Q_OBJECT

private slots:
    void bindingTheSameDescriptorAgainKeepsItsType()
    {
        // The fixture is declared before the part, here and below, because locals are destroyed in
        // reverse order: the part holds pointers into the fixture and has to go first.
        MechanicsFixture fixture;
        RiggingHardware part(0, &fixture.application, fixture.Services());
        QSignalSpy changed(&part, &RiggingHardware::DescriptorChanged);
        // A null descriptor is ignored together with the type passed beside it, so the part stays
        // at RiggingObjectNone and sends no signal.
        part.SetDescriptor(nullptr, RiggingObject_Interface::RiggingObjectCart);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(part.GetRiggingObjectType(), RiggingObject_Interface::RiggingObjectNone);
        QVERIFY(!part.IsRiggingHardware());

        part.SetDescriptor(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        QCOMPARE(changed.count(), 1);
        // Binding the descriptor that is already bound returns without effect, even though the
        // type argument differs: the part remains a flying frame and the signal count stays at 1.
        part.SetDescriptor(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectCart);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(part.GetRiggingObjectType(), RiggingObject_Interface::RiggingObjectFlyingFrame);
        QVERIFY(part.IsRiggingHardware());
        // Binding a descriptor also initialises the part from it: the rear hole moves to the last
        // one, index 4, and the weight is available without calling CalculateMechanics.
        QCOMPARE(part.GetRearPickpointHole(), 4);
        QCOMPARE(part.GetWeight(), 20.0);
    }

    void holesAreClamped_data()
    {
        // The rule behind the rows is 0 <= front <= rear <= last hole. A request that breaks it is
        // moved to the nearest permitted hole instead of being refused: with front at 2, a rear
        // request of 1 gives 2; with rear at 3, a front request of 7 gives 3.
        QTest::addColumn<bool>("front");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("expected");
        QTest::newRow("rear hole beyond the list gives the last") << false << 4 << 9 << 4;
        QTest::newRow("rear hole before the front gives the front") << false << 2 << 1 << 2;
        QTest::newRow("negative front hole gives 0") << true << 4 << -3 << 0;
        QTest::newRow("front hole behind the rear gives the rear") << true << 3 << 7 << 3;
    }

    void holesAreClamped()
    {
        QFETCH(bool, front);
        QFETCH(int, start);
        QFETCH(int, request);
        QFETCH(int, expected);
        MechanicsFixture fixture;
        auto part = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        // start: the other hole of the pair.
        if (front)
            part->SetRearPickpointHole(start);
        else
            part->SetFrontPickpointHole(start);
        // The spy is attached after the other hole has been set, so that preparation is not
        // counted.
        QSignalSpy changed(part.data(), &RiggingHardware::PickpointsChanged);
        if (front)
            part->SetFrontPickpointHole(request);
        else
            part->SetRearPickpointHole(request);
        QCOMPARE(front ? part->GetFrontPickpointHole() : part->GetRearPickpointHole(), expected);
        // The count is remembered rather than compared with 1, because a clamped request may not
        // change anything: the rear hole already stands at 4 after binding, and a request for 9
        // ends at 4 again. What matters is that repeating the resulting value adds no further
        // signal.
        const int before = changed.count();
        if (front)
            part->SetFrontPickpointHole(expected);
        else
            part->SetRearPickpointHole(expected);
        QCOMPARE(changed.count(), before);
    }

    void singlePickpointLiesAboveTheCentreOfGravity_data()
    {
        // The rows combine the sign of the tilt with centres of gravity on both sides of the
        // mounting point, so a sign error in the rotation or in the hole direction cannot cancel
        // out in all of them. The last row covers zero offset under tilt.
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("cogX");
        QTest::newRow("level, in front of the mounting point") << 0.0 << 0.13;
        QTest::newRow("level, behind the mounting point") << 0.0 << -0.17;
        QTest::newRow("tilted down, in front") << 8.0 << 0.07;
        QTest::newRow("tilted down, behind") << 8.0 << -0.12;
        QTest::newRow("tilted up, behind") << -12.0 << -0.19;
        QTest::newRow("tilted up, in front") << -12.0 << 0.18;
        QTest::newRow("on the mounting point") << 5.0 << 0.0;
    }

    // The hole above the centre of gravity, quantised to the adapter's
    // resolution: its world position lies within half a step.
    void singlePickpointLiesAboveTheCentreOfGravity()
    {
        QFETCH(double, tilt);
        QFETCH(double, cogX);
        MechanicsFixture fixture;
        auto frame = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        // The mounting point is away from the origin on all three axes, so a calculation that
        // forgets to add or subtract it fails here.
        frame->SetMountingPoint(Point(1.0, 2.0, 10.0));
        frame->SetVerticalAngle(tilt);
        frame->CalculateMechanics(Trevalo::MountingFlown);
        const Point cog(1.0 + cogX, 2.0, 7.5);
        frame->SetSinglePickpointPos(cog);
        QVERIFY(frame->IsSinglePickpointValid());
        const Point hole = frame->GetSinglePickpointHolePosition();
        // The resolution is a fraction of a hole spacing, so multiplying by the spacing gives the
        // adapter step as a length. Rounding to the nearest step misses by at most half of it, and
        // tilt can only shorten that error when seen from above. The 1e-9 absorbs floating-point
        // noise.
        const double step = frame->GetLoadAdapterResolution() * frame->GetPickpointDistance();
        const double horizontal = std::hypot(hole.x() - cog.x(), hole.y() - cog.y());
        QVERIFY2(horizontal <= step / 2.0 + 1e-9, qPrintable(QString::number(horizontal)));
        QVERIFY(std::isfinite(frame->GetSinglePickpointPos()));
    }

    void centreOfGravityBeyondThePickpointsIsNotValid()
    {
        MechanicsFixture fixture;
        auto frame = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        frame->CalculateMechanics(Trevalo::MountingFlown);
        // The holes run towards negative x with rising index, so x = -0.5 lies past the rear end.
        // The position is flagged as not valid, yet the hole is still set to the nearest existing
        // one, 4, and callers have to ask IsSinglePickpointValid rather than judge by the hole
        // number.
        frame->SetSinglePickpointPos(Point(-0.5, 0.0, -3.0));
        QVERIFY(!frame->IsSinglePickpointValid());
        QCOMPARE(frame->GetSinglePickpointHole(), 4.0);
    }

    void singlePickpointWithoutPickpointsIsRefused()
    {
        MechanicsFixture fixture;
        auto cart = fixture.MakeHardware(fixture.cartDescriptor, RiggingObject_Interface::RiggingObjectCart);
        QSignalSpy changed(cart.data(), &RiggingHardware::PickpointsChanged);
        cart->SetSinglePickpointPos(Point(0.3, 0.0, 1.0));
        // The signal is sent even though no hole can be found, so listeners learn that the single
        // pickpoint is no longer valid. Hole and position fall back to 0, and the description to
        // "---".
        QCOMPARE(changed.count(), 1);
        QVERIFY(!cart->IsSinglePickpointValid());
        QCOMPARE(cart->GetSinglePickpointHole(), 0.0);
        QCOMPARE(cart->GetSinglePickpointPos(), 0.0);
        QCOMPARE(cart->GetSinglePickpointDescription(0.0), QStringLiteral("---"));
    }

    void cartTiltIsLimitedAndSnapped_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<double>("request");
        QTest::addColumn<double>("expected");
        // On a stacked cart the angle is limited to -5 to 5 degrees and rounded to half degrees:
        // 1.26 / 0.5 = 2.52, which rounds to 3 steps, or 1.5. With plain stacking the same cart
        // takes 1.26 as it is, so the mounting decides, not the type of hardware.
        QTest::newRow("cart: above the range") << int(Trevalo::MountingStackedCart) << 7.0 << 5.0;
        QTest::newRow("cart: snapped to the half degree") << int(Trevalo::MountingStackedCart) << 1.26 << 1.5;
        QTest::newRow("cart: below the range") << int(Trevalo::MountingStackedCart) << -9.0 << -5.0;
        QTest::newRow("stacked: unchanged") << int(Trevalo::MountingStacked) << 1.26 << 1.26;
    }

    void cartTiltIsLimitedAndSnapped()
    {
        QFETCH(int, mounting);
        QFETCH(double, request);
        QFETCH(double, expected);
        MechanicsFixture fixture;
        auto cart = fixture.MakeHardware(fixture.cartDescriptor, RiggingObject_Interface::RiggingObjectCart);
        // This has to come before SetVerticalAngle, since it tells the part which mounting, and so
        // which angle rule, applies.
        cart->CalculateMechanics(static_cast<Trevalo::Mounting>(mounting));
        QSignalSpy changed(cart.data(), &RiggingHardware::VerticalAngleChanged);
        cart->SetVerticalAngle(request);
        QCOMPARE(cart->GetVerticalAngle(), expected);
        QCOMPARE(changed.count(), 1);
        // The signal carries the angle after limiting and snapping, not the requested one, so a
        // connected view shows the value in force.
        QCOMPARE(changed.first().first().toDouble(), expected);
    }

    void pickpointDescriptions_data()
    {
        QTest::addColumn<double>("hole");
        QTest::addColumn<QString>("text");
        // Holes are counted from 0 inside and from 1 in the text, so 2.0 reads "3" and 2.5 reads
        // "3.5". A hole with a description of its own, such as index 4, shows that instead of a
        // number. Values outside 0 to 4 give "---".
        QTest::newRow("whole hole") << 2.0 << QStringLiteral("3");
        QTest::newRow("half hole") << 2.5 << QStringLiteral("3.5");
        QTest::newRow("described hole") << 4.0 << QStringLiteral("rear");
        QTest::newRow("before the first") << -0.5 << QStringLiteral("---");
        QTest::newRow("beyond the last") << 5.0 << QStringLiteral("---");
    }

    void pickpointDescriptions()
    {
        QFETCH(double, hole);
        QFETCH(QString, text);
        MechanicsFixture fixture;
        auto frame = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        QCOMPARE(frame->GetPickpointDescription(hole), text);
    }

    void mountingPointIgnoresSmallMoves()
    {
        MechanicsFixture fixture;
        RiggingHardware part(0, &fixture.application, fixture.Services());
        QSignalSpy moved(&part, &RiggingHardware::MountingPointChanged);
        // A shift of 0.0005 on each axis is about 0.00087 overall and counts as no move; 0.002 on
        // a single axis does count.
        part.SetMountingPoint(Point(0.0005, 0.0005, 0.0005));
        QCOMPARE(moved.count(), 0);
        part.SetMountingPoint(Point(0.0, 0.002, 0.0));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(part.GetMountingPoint().y(), 0.002);
    }

    void placedPointsFollowTheMountingPointAndTilt()
    {
        MechanicsFixture fixture;
        auto frame = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        frame->SetMountingPoint(Point(0.0, 0.0, 10.0));
        frame->SetVerticalAngle(90.0);
        frame->CalculateMechanics(Trevalo::MountingFlown);
        // Turned by 90 degrees about y: local (0, 0, -0.1) lands at +x.
        QVERIFY(std::abs(frame->GetConnectionPoint().x() - 0.1) < 1e-9);
        // Compared with a tolerance because the cosine of 90 degrees, computed from a rounded pi,
        // is not exactly zero.
        QVERIFY(std::abs(frame->GetConnectionPoint().z() - 10.0) < 1e-9);
        QCOMPARE(frame->GetSplaylinks().size(), 8);
        QCOMPARE(frame->Get3dView().size(), 4);
    }

    void newIdsReleaseTheOldOne()
    {
        MechanicsFixture fixture;
        RiggingHardware part(0, &fixture.application, fixture.Services());
        const QSharedPointer<UniqueIdManager> ids = fixture.Services()->GetUniqueIdManager();
        part.GenerateNewUniqueIds();
        const quint64 first = part.GetUniqueId();
        QVERIFY(first != 0);
        QVERIFY(ids->IsUniqueIdInUse(Trevalo::DataTypeRiggingHardware, first));
        part.GenerateNewUniqueIds();
        // The released id may be handed out again at once, so finding it in use is accepted when
        // it is the part's new id. The size check below then proves that just one id remains
        // registered.
        QVERIFY(!ids->IsUniqueIdInUse(Trevalo::DataTypeRiggingHardware, first) || part.GetUniqueId() == first);
        QVERIFY(ids->IsUniqueIdInUse(Trevalo::DataTypeRiggingHardware, part.GetUniqueId()));
        QCOMPARE(ids->GetUniqueId(Trevalo::DataTypeRiggingHardware).size(), 1);
        part.ClearUniqueIds();
        QCOMPARE(part.GetUniqueId(), quint64(0));
        QVERIFY(ids->GetUniqueId(Trevalo::DataTypeRiggingHardware).isEmpty());
    }

    void rowRoundTrip_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("loadBeam");
        QTest::newRow("current version") << 5 << 0 << true << QString();
        QTest::newRow("version 4 keyed by FlyingFrameId") << 4 << 2 << true << QString();
        // The major version -1 is a marker for the test, not a stored value: it makes the test
        // delete the table's entry. The part then keeps its initial load beam "standard", whereas
        // a successful read replaces it with the stored empty text.
        QTest::newRow("unlisted table reads nothing") << -1 << 0 << false << QStringLiteral("standard");
    }

    void rowRoundTrip()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, read);
        QFETCH(QString, loadBeam);
        MechanicsFixture fixture;
        // Declared before the SqlFile so that the file object is destroyed before the folder is
        // removed.
        QTemporaryDir folder;
        const QString path = SaveFreshProject(folder.filePath(QStringLiteral("rows.kvpr")), QStringLiteral("Rows"));
        SqlFile file(path);
        QVERIFY(file.IsOpen());
        // A table the project does not list reports version 255.255.
        if (major < 0)
            QVERIFY(file.Exec(QStringLiteral("DELETE FROM TableVersions WHERE Name = 'FlyingFrames'")));
        else
            QVERIFY(file.Exec(
                QStringLiteral(
                    "UPDATE TableVersions SET VersionMajor = ?, VersionMinor = ? WHERE Name = 'FlyingFrames'"),
                {major, minor}));
        // The service keeps the versions it has read, so they must be loaded again after the table
        // was edited, or Read would choose its query by the old version.
        QVERIFY(!fixture.Services()->GetTableVersions()->ReadDbTableVersions(file.Connection()).IsError());

        auto frame = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        frame->SetVerticalAngle(4.5);
        frame->SetFrontPickpointHole(1);
        frame->SetRearPickpointHole(3);
        // Write returns 0 on success and a negative code on failure; an empty connection name
        // gives -11. It succeeds for all three rows, so the listed version affects reading alone.
        QCOMPARE(frame->Write(file.Connection(), 9, 0, RiggingObject_Interface::RiggingObjectFlyingFrame, 2.5, 0.3,
                     120.0, 70.0, 50.0, -1.0, -1.0),
            0);
        QCOMPARE(frame->GetUniqueId(), quint64(1));
        QCOMPARE(
            frame->Write(QString(), 9, 0, RiggingObject_Interface::RiggingObjectFlyingFrame, 0, 0, 0, 0, 0, 0, 0), -11);

        // Built with id 1, the id the row was written under, because Read looks up its row by the
        // part's own id. No descriptor is bound, so the values checked below come from the row or
        // from the initial state.
        auto restored = QSharedPointer<RiggingHardware>::create(1, &fixture.application, fixture.Services());
        QCOMPARE(restored->Read(file.Connection()), read);
        QCOMPARE(restored->GetVerticalAngle(), read ? 4.5 : 0.0);
        QCOMPARE(restored->GetFrontPickpointHole(), read ? 1 : 0);
        QCOMPARE(restored->GetRearPickpointHole(), read ? 3 : 0);
        // A descriptor without load-beam types stores no position.
        QCOMPARE(restored->GetLoadBeamPosition(), loadBeam);
    }

    void xmlKeepsTheLoadBeamOfOlderVersions()
    {
        MechanicsFixture fixture;
        RiggingHardware part(0, &fixture.application, fixture.Services());
        part.SetLoadBeamPosition(QStringLiteral("front"));
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("FlyingFrame"));
        element.setAttribute(QStringLiteral("FrameAngle"), 2.0);
        element.setAttribute(QStringLiteral("FrontPickpointHole"), 1);
        // Format version 2 does not know the load beam, so Read leaves the current "front" alone.
        // From version 3 on the attribute is expected, and as this element lacks it, the second
        // Read sets "standard". The missing rear hole reads as 0.
        QVERIFY(part.Read(element, 2));
        QCOMPARE(part.GetLoadBeamPosition(), QStringLiteral("front"));
        QCOMPARE(part.GetVerticalAngle(), 2.0);
        QCOMPARE(part.GetRearPickpointHole(), 0);
        QVERIFY(part.Read(element, 3));
        QCOMPARE(part.GetLoadBeamPosition(), QStringLiteral("standard"));
        QDomElement written = document.createElement(QStringLiteral("FlyingFrame"));
        QVERIFY(part.Write(written));
        QCOMPARE(written.attribute(QStringLiteral("FrontPickpointHole")), QStringLiteral("1"));
        QVERIFY(written.hasAttribute(QStringLiteral("SinglePickpointHole")));
    }

    void dxfFacesOfTheOutline_data()
    {
        QTest::addColumn<bool>("cart");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<int>("faces");
        // A 3DFACE entity has four corners, and a triangle is written by repeating one of them, so
        // both outlines need a single face.
        QTest::newRow("quadrilateral") << false << false << 1;
        QTest::newRow("quadrilateral mirrored") << false << true << 1;
        QTest::newRow("triangle") << true << false << 1;
    }

    void dxfFacesOfTheOutline()
    {
        QFETCH(bool, cart);
        QFETCH(bool, mirror);
        QFETCH(int, faces);
        MechanicsFixture fixture;
        auto part = cart
            ? fixture.MakeHardware(fixture.cartDescriptor, RiggingObject_Interface::RiggingObjectCart)
            : fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        part->SetMountingPoint(Point(0.0, 2.0, 0.0));
        part->CalculateMechanics(Trevalo::MountingFlown);
        QString text;
        QTextStream stream(&text);
        part->ExportToDxf(stream, QStringLiteral("Frames"), Trevalo::MountingFlown, mirror);
        // QTextStream buffers its output; without the flush the string could still be incomplete
        // when it is examined.
        stream.flush();
        QCOMPARE(text.count(QStringLiteral("3DFACE")), faces);
        QVERIFY(text.contains(QStringLiteral("Frames")));
        // y = 2 m, written in millimetres, negated when mirrored.
        QVERIFY(text.contains(mirror ? QStringLiteral("-2000") : QStringLiteral("2000")));
        // A part without a descriptor has no outline and writes nothing, not even the layer name.
        RiggingHardware empty(0, &fixture.application, fixture.Services());
        QString none;
        QTextStream noStream(&none);
        empty.ExportToDxf(noStream, QStringLiteral("Frames"), Trevalo::MountingFlown, false);
        noStream.flush();
        QVERIFY(none.isEmpty());
    }

    void assignmentSharesTheId()
    {
        MechanicsFixture fixture;
        auto source = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        source->GenerateNewUniqueIds();
        source->SetVerticalAngle(6.0);
        RiggingHardware copy(0, &fixture.application, fixture.Services());
        copy = *source;
        QCOMPARE(copy.GetUniqueId(), source->GetUniqueId());
        QCOMPARE(copy.GetVerticalAngle(), 6.0);
        QCOMPARE(copy.GetDescriptor(), source->GetDescriptor());
        const auto counts = fixture.Services()->GetUniqueIdManager()->GetUniqueId(Trevalo::DataTypeRiggingHardware);
        // The manager counts the users of each id. Assignment copies the id and registers a second
        // user, so releasing one part leaves the id reserved for the other.
        QCOMPARE(counts.value(source->GetUniqueId()), 2);
    }

    void modifiedFollowsEveryUserChange()
    {
        MechanicsFixture fixture;
        auto frame = fixture.MakeHardware(fixture.frameDescriptor, RiggingObject_Interface::RiggingObjectFlyingFrame);
        QSignalSpy modified(frame.data(), &RiggingHardware::Modified);
        frame->SetFrontPickpointHole(1);
        frame->SetVerticalAngle(3.0);
        frame->SetLoadBeamPosition(QStringLiteral("front"));
        frame->SetLoadBeamType(QStringLiteral("short"));
        // One signal for each of the four setters, none sent twice. Moving the mounting point
        // places the part without altering what the user has set, so the count stays at 4.
        QCOMPARE(modified.count(), 4);
        frame->SetMountingPoint(Point(1.0, 0.0, 0.0));
        QCOMPARE(modified.count(), 4);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRiggingHardware)
#include "tst_rigginghardware.moc"
