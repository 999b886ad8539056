/*
 * Checks the inclinometer device that belongs to a main array: how it is created, named, shared
 * out over a pair, assigned by hand, stored and removed. TiltmarkFixture adds a flying frame that
 * can carry the device and a helper for making named arrays. The tests switch the flag on an
 * array, hand it a device, or switch the feature in the project settings. They then compare three
 * places that have to agree: the array's flag, the device's assigned array and the project's list
 * of devices.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;

// Extends the common fixture with what the inclinometer tests share. The base class supplies
// frameDescriptor, which serves as the frame that cannot carry the device.
struct TiltmarkFixture : MechanicsFixture
{
    TiltmarkFixture()
    {
        carrying = new RiggingHardwareDescriptor(MechanicsDataFile(QStringLiteral("frame_tiltmark.json")), &owner);
    }

    Array MakeArray(const QString& name)
    {
        // The array is created directly and is not added to the project's source groups; its
        // devices still show up in the project's list.
        auto array = Array::create(&application, Services(), true);
        array->SetName(name);
        return array;
    }

    DevicesManager* Devices() const { return project.GetDevicesManager(); }

    RiggingHardwareDescriptor* carrying = nullptr;
};
} // namespace

class TestMainArrayTiltmark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    void deviceNameFollowsTheArray_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("single") << "Main" << false << "TQ Main"
                                << "";
        QTest::newRow("pair") << "Main" << true << "TQ Main L"
                              << "TQ Main R";
        // 6 characters, "...", the last 6.
        QTest::newRow("long name") << "Main Stage Left Hang" << false << "TQ Mai...t Hang"
                                   << "";
    }

    void deviceNameFollowsTheArray()
    {
        QFETCH(QString, name);
        QFETCH(bool, pair);
        QFETCH(QString, left);
        QFETCH(QString, right);
        TiltmarkFixture fixture;
        const Array array = fixture.MakeArray(name);
        if (pair)
            array->SetPair(true);
        array->EnableTiltmark(true, /*withPartner=*/true);
        QVERIFY(array->GetTiltmarkDevice());
        QCOMPARE(array->GetTiltmarkDevice()->GetName(), left);
        QCOMPARE(array->GetTiltmarkDevice()->GetAssignedMainArray(), array.data());
        // Each side of a pair has a device of its own, so the project lists two.
        QCOMPARE(fixture.Devices()->GetTiltmarkDevices().size(), pair ? 2 : 1);
        if (pair)
        {
            QVERIFY(array->GetNext()->GetTiltmarkDevice());
            QVERIFY(array->GetNext()->GetTiltmarkDevice() != array->GetTiltmarkDevice());
            QCOMPARE(array->GetNext()->GetTiltmarkDevice()->GetName(), right);
        }

        // Renaming and splitting the pair rename the devices.
        array->SetName(QStringLiteral("Side"));
        QCOMPARE(array->GetTiltmarkDevice()->GetName(), pair ? QStringLiteral("TQ Side L") : QStringLiteral("TQ Side"));
        if (pair)
        {
            QCOMPARE(array->GetNext()->GetTiltmarkDevice()->GetName(), QStringLiteral("TQ Side R"));
            // Splitting drops the side letter from the name that remains.
            array->SetPair(false);
            QCOMPARE(array->GetTiltmarkDevice()->GetName(), QStringLiteral("TQ Side"));
        }

        array->EnableTiltmark(false, /*withPartner=*/true);
        QVERIFY(!array->GetTiltmarkDevice());
        // The pair is already split at this point and the call above reaches the remaining array,
        // so an empty list also shows that the partner's device went away with the partner.
        QVERIFY(fixture.Devices()->GetTiltmarkDevices().isEmpty());
    }

    // A pair made of an array with an inclinometer: the partner gets a
    // device of its own.
    void pairOfAnArrayWithInclinometer()
    {
        TiltmarkFixture fixture;
        const Array array = fixture.MakeArray(QStringLiteral("Main"));
        array->SetPair(false);
        // The device has to exist before the pair does: the test is about what SetPair adds for
        // the new partner, which is why the flag is not passed on by EnableTiltmark here.
        array->EnableTiltmark(true, false);
        array->SetPair(true);
        QVERIFY(array->GetNext()->IsTiltmarkEnabled());
        QVERIFY(array->GetNext()->GetTiltmarkDevice());
        QVERIFY(array->GetNext()->GetTiltmarkDevice() != array->GetTiltmarkDevice());
        // Forming the pair also renames the device that was there before, from "TQ Main" to "TQ
        // Main L".
        QCOMPARE(array->GetTiltmarkDevice()->GetName(), QStringLiteral("TQ Main L"));
        QCOMPARE(array->GetNext()->GetTiltmarkDevice()->GetName(), QStringLiteral("TQ Main R"));
        QCOMPARE(fixture.Devices()->GetTiltmarkDevices().size(), 2);
    }

    // The flag's current value changes nothing and says nothing, but the
    // partner is still reached.
    void unchangedFlagStillReachesThePartner()
    {
        TiltmarkFixture fixture;
        const Array array = fixture.MakeArray(QStringLiteral("Main"));
        array->SetPair(true);
        // This leaves the two sides in different states, left on and right off, which the second
        // call has to even out.
        array->EnableTiltmark(true, /*withPartner=*/false);
        QVERIFY(!array->GetNext()->IsTiltmarkEnabled());
        // The spy is created after the first switch, so it counts just what the repeated call
        // emits.
        QSignalSpy changed(array.data(), &MainArrayController::TiltmarkEnabledChanged);
        TiltmarkDevice* device = array->GetTiltmarkDevice();
        array->EnableTiltmark(true, /*withPartner=*/true);
        QCOMPARE(changed.count(), 0);
        // The same pointer shows that the existing device was kept and not replaced by a new one.
        QCOMPARE(array->GetTiltmarkDevice(), device);
        QVERIFY(array->GetNext()->IsTiltmarkEnabled());
        QCOMPARE(fixture.Devices()->GetTiltmarkDevices().size(), 2);
    }

    void assignedDeviceNeedsACarryingFrame_data()
    {
        QTest::addColumn<bool>("carrying");
        QTest::addColumn<bool>("enabledBefore");
        QTest::addColumn<bool>("enabledAfter");
        QTest::addColumn<int>("emitted");
        // Assigning a device switches the flag on by itself when the frame can carry it, with one
        // signal for the change.
        QTest::newRow("carrying frame") << true << false << true << 1;
        // The device is refused and the flag was off already, so nothing changes and nothing is
        // emitted.
        QTest::newRow("frame without inclinometer, off") << false << false << false << 0;
        // A refused device also switches off a flag that was on, and that change is signalled
        // once.
        QTest::newRow("frame without inclinometer, on") << false << true << false << 1;
    }

    void assignedDeviceNeedsACarryingFrame()
    {
        QFETCH(bool, carrying);
        QFETCH(bool, enabledBefore);
        QFETCH(bool, enabledAfter);
        QFETCH(int, emitted);
        TiltmarkFixture fixture;
        const Array array = fixture.MakeArray(QStringLiteral("Main"));
        // The two descriptors have different types, so both are cast to QObject pointers to give
        // the conditional one common type.
        array->GetFlyingFrame()->SetDescriptor(
            carrying ? static_cast<QObject*>(fixture.carrying) : static_cast<QObject*>(fixture.frameDescriptor),
            RiggingObject_Interface::RiggingObjectType(2));
        if (enabledBefore)
            array->EnableTiltmark(true, false);
        // The device is made by the project and belongs to no array until SetTiltmarkDevice hands
        // it over.
        TiltmarkDevice* device = fixture.Devices()->AddTiltmark();
        device->SetName(QStringLiteral("Kept name"));
        // The spy starts after the optional EnableTiltmark, whose own signal would otherwise be
        // counted too.
        QSignalSpy changed(array.data(), &MainArrayController::TiltmarkEnabledChanged);
        array->SetTiltmarkDevice(device);
        QCOMPARE(array->IsTiltmarkEnabled(), enabledAfter);
        QCOMPARE(changed.count(), emitted);
        // An assigned device keeps its name, unlike one created through EnableTiltmark, which is
        // named after the array.
        QCOMPARE(device->GetName(), QStringLiteral("Kept name"));
        QCOMPARE(device->GetAssignedMainArray(), carrying ? array.data() : nullptr);
    }

    void deviceChangesReachTheArray()
    {
        TiltmarkFixture fixture;
        const Array array = fixture.MakeArray(QStringLiteral("Main"));
        array->EnableTiltmark(true, false);
        TiltmarkDevice* device = array->GetTiltmarkDevice();
        QVERIFY(device);
        QSignalSpy remote(array.data(), &MainArrayController::TiltmarkRemoteIdChanged);
        QSignalSpy modified(array.data(), &SourceGroup_Abstract::Modified);
        // The subnet stays and the device number rises by one, so the id is certain to differ. The
        // sum is an int and is cast back to the byte that RemoteId takes.
        device->SetRemoteId(RemoteId(static_cast<unsigned char>(device->GetRemoteId().subnet()),
            static_cast<unsigned char>(device->GetRemoteId().device() + 1)));
        QCOMPARE(remote.count(), 1);
        emit device->Modified();
        // The spy was already listening when the id changed, so the count may be above one and
        // just a minimum is checked.
        QVERIFY(modified.count() >= 1);
        // Switching off removes the device from the project.
        array->EnableTiltmark(false, false);
        QVERIFY(fixture.Devices()->GetTiltmarkDevices().isEmpty());
    }

    // Enabling an inclinometer switches the project's feature on; switching
    // the feature off switches every array off.
    void featureSwitchedOffRemovesEveryDevice()
    {
        TiltmarkFixture fixture;
        const QSharedPointer<ProjectSettings> settings = fixture.Services()->GetProjectSettings();
        // The feature starts switched off, so that finding it available below proves that
        // EnableTiltmark on the array turned it on.
        settings->EnableTiltmark(false);
        const Array array = fixture.MakeArray(QStringLiteral("Main"));
        array->SetPair(true);
        array->EnableTiltmark(true, true);
        QVERIFY(settings->IsTiltmarkAvailable());
        QCOMPARE(fixture.Devices()->GetTiltmarkDevices().size(), 2);
        // The arrays are not called here; both sides have to follow the change of the project's
        // settings.
        settings->EnableTiltmark(false);
        QVERIFY(!array->IsTiltmarkEnabled());
        QVERIFY(!array->GetNext()->IsTiltmarkEnabled());
        QVERIFY(fixture.Devices()->GetTiltmarkDevices().isEmpty());
    }

    // The element names the device; a reader makes a new one.
    void elementCarriesTheFlagAndTheDevice()
    {
        TiltmarkFixture fixture;
        const Array array = fixture.MakeArray(QStringLiteral("Main"));
        array->SetPair(false);
        array->EnableTiltmark(true, false);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("MainArray"));
        document.appendChild(element);
        QVERIFY(array->Write(element));
        QCOMPARE(element.attribute(QStringLiteral("TiltmarkEnabled")), QStringLiteral("1"));
        const QDomElement tiltmark = element.firstChildElement(QStringLiteral("Tiltmark"));
        QCOMPARE(tiltmark.attribute(QStringLiteral("Name")), QStringLiteral("TQ Main"));

        // The second array has another name and no device, so the flag and the device it has
        // afterwards come from reading.
        const Array reread = fixture.MakeArray(QStringLiteral("Other"));
        QVERIFY(reread->Read(element, false, 6));
        QVERIFY(reread->IsTiltmarkEnabled());
        QVERIFY(reread->GetTiltmarkDevice());
        QVERIFY(reread->GetTiltmarkDevice() != array->GetTiltmarkDevice());
        QCOMPARE(reread->GetTiltmarkDevice()->GetAssignedMainArray(), reread.data());
        // The first array still holds its device, so the new one makes two.
        QCOMPARE(fixture.Devices()->GetTiltmarkDevices().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestMainArrayTiltmark)
#include "tst_mainarraytiltmark.moc"
