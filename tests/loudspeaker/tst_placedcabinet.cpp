/*
 * Checks a placed loudspeaker cabinet without any window: its defaults, the order and number of
 * its signals, the clamping of level and delay, copying, unique ids, linking, and the mapping
 * between setup keys and setup ids. Each test makes its own CabinetFixture and takes its cabinets
 * from MakeCabinet, passing a fake model or none. A function ending in _data fills a table, and
 * its partner of the same name runs once per row, reading the columns back with QFETCH. A
 * QSignalSpy records only what is emitted after its construction, so steps that must not count
 * stand above the spy.
 */
#include "CabinetTestSupport.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdManager.h"
#include "../support/PointComparison.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

// Lets the flags travel in a QVariant; the spy in bindingSignalsInOrder hands its two arguments
// back that way, through value<>().
Q_DECLARE_METATYPE(Trevalo::LoudspeakerTypeFlags)

class TestPlacedCabinet : public QObject
{
    Q_OBJECT

private slots:
    // MakeCabinet() without an argument binds no model, so what is read here comes from the
    // cabinet itself and not from a descriptor.
    void newCabinetDefaults()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet();
        QCOMPARE(cabinet->GetLevel(), 0.0);
        // The default delay is not zero: it equals the floor that delayFloorAndOffset meets when
        // it asks for 0.0.
        QCOMPARE(cabinet->GetDelay(), 0.0003);
        QCOMPARE(cabinet->GetDelayOffset(), 0.0);
        QCOMPARE(cabinet->GetMounting(), Trevalo::MountingFlown);
        QCOMPARE(int(cabinet->GetLoudspeakerSetupId()), 0);
        // Switches are numbered from 1 to 5; 0 and 6 lie outside the map, as
        // switchOutsideTheMapIsRefused shows.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(cabinet->GetSwitch(n), 0);
        QCOMPARE(cabinet->GetCabinetsPerSubArrayPosition(), 1);
        QCOMPARE(int(cabinet->GetRiggingObjectType()), 1);
        QVERIFY(cabinet->GetSourcePoints().isEmpty());
        // Ten slots, 0 to 9, exist from the start; an index on either side of them gives null
        // instead of reading past the end.
        QVERIFY(cabinet->GetBeamcraftData(0));
        QVERIFY(cabinet->GetBeamcraftData(9));
        QVERIFY(!cabinet->GetBeamcraftData(10));
        QVERIFY(!cabinet->GetBeamcraftData(-1));
        // Zero is kept for "no id": ClearUniqueIds leaves a cabinet at 0.
        QVERIFY(cabinet->GetUniqueId() != 0);
        QVERIFY(cabinet->IsLoudspeaker());
        QVERIFY(!cabinet->IsRiggingHardware());
        // Without a model every descriptor question has its neutral answer.
        QCOMPARE(cabinet->GetName(), QString());
        QCOMPARE(cabinet->GetWeight(), 0.0);
        QVERIFY(!cabinet->GetFrontLinkDescriptor().isValid());
        QCOMPARE(cabinet->GetLoudspeakerType(), Trevalo::LoudspeakerTypeFlags());
        QVERIFY(!cabinet->IsDescriptorTypeOf(Trevalo::DescriptorMainArray));
        QCOMPARE(cabinet->GetSpeakerId(), -1);
        QCOMPARE(int(cabinet->GetDefaultOutputMode()), -1);
        QCOMPARE(cabinet->GetLoudspeakerSetupDisplayName(), QStringLiteral("--"));
    }

    // The cabinet is reached through its plain QObject, so both casts have to go through the
    // meta-object system and not through the C++ class.
    void pluginViewsByInterfaceId()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QObject* object = cabinet.data();
        auto* asCabinet = qobject_cast<Loudspeaker_Interface*>(object);
        auto* asRigging = qobject_cast<RiggingObject_Interface*>(object);
        QVERIFY(asCabinet);
        QVERIFY(asRigging);
        QCOMPARE(asCabinet->GetName(), QStringLiteral("Fake-Top"));
        QCOMPARE(asRigging->GetName(), QStringLiteral("Fake-Top"));
        // qobject_cast to an interface compares this id string, version included. A changed id
        // would turn the cast into null for a plugin built against the old one, which is why the
        // literal text is pinned here.
        QVERIFY(object->qt_metacast("com.kelvon.Trevalo.Loudspeaker_Interface/1.1"));
        QVERIFY(object->qt_metacast("com.kelvon.Trevalo.RiggingObject_Interface/1.2"));
        QCOMPARE(asRigging->GetWeight(), 42.0);
        QCOMPARE(cabinet->GetLoudspeakerSeries(), static_cast<QObject*>(fixture.series));
    }

    void destroyedDescriptorReadsAsNone()
    {
        CabinetFixture fixture;
        auto* model = new FakeDescriptor(QStringLiteral("Short-lived"), Trevalo::LoudspeakerTop, fixture.series);
        const auto cabinet = fixture.MakeCabinet(model);
        QCOMPARE(cabinet->GetName(), QStringLiteral("Short-lived"));
        // The model goes while the cabinet still refers to it. A cabinet holding a plain pointer
        // would read freed memory in the lines below; it has to notice the deletion and answer as
        // one without a model.
        delete model;
        QVERIFY(!cabinet->GetDescriptor());
        QCOMPARE(cabinet->GetName(), QString());
        QVERIFY(!cabinet->GetLoudspeakerSeries());
        QVERIFY(cabinet->Get3dView().isEmpty());
    }

    void bindingSignalsInOrder()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet();
        // All slots append to one list, which shows the order across different signals; separate
        // spies would show only how often each one came.
        QStringList order;
        connect(cabinet.data(), &Loudspeaker::TopSubChanged, this, [&] { order << "TopSub"; });
        connect(cabinet.data(), &Loudspeaker::DescriptorChanged, this, [&] { order << "Descriptor"; });
        connect(cabinet.data(), &Loudspeaker::GeometryChanged, this, [&] { order << "Geometry"; });
        connect(cabinet.data(), &Loudspeaker::SplRecalculationNeeded, this, [&] { order << "Spl"; });
        connect(cabinet.data(), &Loudspeaker::AcousticChanged, this, [&] { order << "Acoustic"; });
        connect(cabinet.data(), &Loudspeaker::Modified, this, [&] { order << "Modified"; });
        connect(cabinet.data(), &Loudspeaker::PartsChanged, this, [&] { order << "Parts"; });
        // The spy copies the arguments by their run-time type, so the type has to be registered
        // before the spy is made.
        qRegisterMetaType<Trevalo::LoudspeakerTypeFlags>();
        QSignalSpy typeChanged(cabinet.data(), &Loudspeaker::LoudspeakerTypeChanged);

        cabinet->SetDescriptor(fixture.top, false, false);
        QCOMPARE(order.value(0), QStringLiteral("TopSub"));
        // Whatever comes between "TopSub" and "Descriptor" is left open, but from "Descriptor" to
        // the end the sequence must match exactly, with nothing added.
        const int descriptorAt = order.indexOf(QStringLiteral("Descriptor"));
        QVERIFY(descriptorAt > 0);
        QCOMPARE(
            order.mid(descriptorAt), QStringList({"Descriptor", "Geometry", "Spl", "Acoustic", "Modified", "Parts"}));
        // Going from no model to a first one is no change of type; the signal needs an old and a
        // new model, as the step to the SUB below shows.
        QCOMPARE(typeChanged.count(), 0);

        order.clear();
        // Binding the model that is already bound must be silent, or each repeated call would ask
        // for a new SPL calculation.
        cabinet->SetDescriptor(fixture.top, false, false);
        QVERIFY(order.isEmpty());

        cabinet->SetDescriptor(fixture.sub, false, false);
        QCOMPARE(order.count(QStringLiteral("TopSub")), 1);
        QCOMPARE(typeChanged.count(), 1);
        // The first argument is the type left, the second the type taken.
        QCOMPARE(typeChanged.at(0).at(0).value<Trevalo::LoudspeakerTypeFlags>(), fixture.top->type);
        QCOMPARE(typeChanged.at(0).at(1).value<Trevalo::LoudspeakerTypeFlags>(), fixture.sub->type);
    }

    void selectionOnlyForSourcesAndDevicesViews_data()
    {
        // The numbers are ViewType values; the same numbers name the pages in the rows.
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("kept");
        QTest::newRow("sources page keeps a selection") << 2 << true;
        QTest::newRow("devices page keeps a selection") << 6 << true;
        QTest::newRow("3D plot is ignored") << 4 << false;
        QTest::newRow("home page is ignored") << 0 << false;
    }

    void selectionOnlyForSourcesAndDevicesViews()
    {
        QFETCH(int, view);
        QFETCH(bool, kept);
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet();
        QSignalSpy changed(cabinet.data(), &Loudspeaker::SelectionChanged);
        const auto viewType = static_cast<ApplicationExtended_Interface::ViewType>(view);
        cabinet->SetSelected(viewType, true);
        QCOMPARE(cabinet->IsSelected(viewType), kept);
        QCOMPARE(changed.count(), kept ? 1 : 0);
        // Selecting again what is selected emits nothing: for a kept view the count stays at 1,
        // for an ignored one at 0.
        cabinet->SetSelected(viewType, true);
        QCOMPARE(changed.count(), kept ? 1 : 0);
    }

    void uniqueIdsOfCabinetChildrenAndRecords()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.sub);
        // Three cabinets per position are the cabinet itself and two children, hence the size of 2
        // below.
        cabinet->SetCabinetsPerSubArrayPosition(3);
        const QSharedPointer<UniqueIdManager> ids = fixture.Services()->GetUniqueIdManager();
        const quint64 id = cabinet->GetUniqueId();
        const QList<QSharedPointer<Loudspeaker>> children = cabinet->GetChildLoudspeakers();
        QCOMPARE(children.size(), 2);
        QVERIFY(children.at(0)->GetUniqueId() != id);
        QVERIFY(children.at(0)->GetUniqueId() != children.at(1)->GetUniqueId());

        cabinet->SetUniqueId(500);
        QCOMPARE(cabinet->GetUniqueId(), quint64(500));

        // Fresh ids for the cabinet and everything it owns.
        const quint64 firstChild = children.at(0)->GetUniqueId();
        // The children list was taken before this call and holds the same objects, so their ids
        // can be compared with the earlier ones.
        cabinet->GenerateNewUniqueIds();
        QVERIFY(cabinet->GetUniqueId() != 500);
        QVERIFY(children.at(0)->GetUniqueId() != firstChild);
        QVERIFY(children.at(0)->GetUniqueId() != children.at(1)->GetUniqueId());

        cabinet->ClearUniqueIds();
        QCOMPARE(cabinet->GetUniqueId(), quint64(0));
        for (const auto& child : children)
            QCOMPARE(child->GetUniqueId(), quint64(0));
        // The released ids can be taken again.
        const auto other = fixture.MakeCabinet();
        // An id no higher than the first cabinet's shows that a released number was handed out
        // again.
        QVERIFY(other->GetUniqueId() <= id);
    }

    void copyKeepsIdDropsLinksAndMirror()
    {
        CabinetFixture fixture;
        const auto source = fixture.MakeCabinet(fixture.sub);
        const auto previous = fixture.MakeCabinet(fixture.sub);
        source->SetLevel(-3.0);
        source->SetDelay(0.002);
        source->SetHorizontalAngle(15.0);
        source->SetMountingPoint(Point(1.0, 2.0, 3.0));
        // Mirroring and the link to the previous cabinet are set so that the copy has something to
        // leave behind.
        source->SetMirrored(true);
        source->SetPositionLabel(QStringLiteral("L3"));
        source->SetCabinetsPerSubArrayPosition(2);
        source->SetLinkingSourceLoudspeaker(previous.data());

        const auto copy = fixture.MakeCabinet();
        // The assignment overwrites this id, so it is noted first; a cabinet made afterwards must
        // receive it.
        const quint64 ownId = copy->GetUniqueId();
        QSignalSpy anything(copy.data(), &Loudspeaker::Modified);
        *copy = *source;
        QCOMPARE(copy->GetUniqueId(), source->GetUniqueId());
        // The id the copy had registered for itself is free again.
        QCOMPARE(fixture.MakeCabinet()->GetUniqueId(), ownId);
        QCOMPARE(copy->GetDescriptor(), source->GetDescriptor());
        QCOMPARE(copy->GetLevel(), -3.0);
        QCOMPARE(copy->GetDelay(), 0.002);
        QCOMPARE(copy->GetHorizontalAngle(), 15.0);
        QCOMPARE(copy->GetMountingPoint(), Point(1.0, 2.0, 3.0));
        QCOMPARE(copy->GetPositionLabel(), QStringLiteral("L3"));
        QVERIFY(!copy->GetMirrored());
        QVERIFY(!copy->GetLinkingSourceLoudspeaker());
        // Two cabinets per position give one child. The copy makes a child of its own with the
        // same model; sharing the source's child would let a change to one cabinet reach the
        // other.
        QCOMPARE(copy->GetChildLoudspeakers().size(), 1);
        QVERIFY(copy->GetChildLoudspeakers().first() != source->GetChildLoudspeakers().first());
        QCOMPARE(copy->GetChildLoudspeakers().first()->GetDescriptor(), static_cast<QObject*>(fixture.sub));
        // The assignment is silent, although it changed nearly everything the spy's signal stands
        // for.
        QCOMPARE(anything.count(), 0);
    }

    void levelIsClampedAndSmallChangesIgnored_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("signalCount");
        QTest::newRow("above the maximum") << 10.0 << 6.0 << 1;
        QTest::newRow("below the minimum") << -80.0 << -57.5 << 1;
        // NaN compares false with everything, so a plain range check would let it through; it has
        // to end at the lower limit, -57.5.
        QTest::newRow("not a number") << std::nan("") << -57.5 << 1;
        // 0.0005 away from the stored 0.0 counts as equal: the old value stays and no signal goes
        // out.
        QTest::newRow("half a thousandth is no change") << 0.0005 << 0.0 << 0;
        QTest::newRow("ordinary value") << -4.5 << -4.5 << 1;
    }

    void levelIsClampedAndSmallChangesIgnored()
    {
        QFETCH(double, requested);
        QFETCH(double, stored);
        QFETCH(int, signalCount);
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QSignalSpy changed(cabinet.data(), &Loudspeaker::LevelChanged);
        cabinet->SetLevel(requested);
        QCOMPARE(cabinet->GetLevel(), stored);
        QCOMPARE(changed.count(), signalCount);
    }

    void delayFloorAndOffset()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QSignalSpy delayChanged(cabinet.data(), &Loudspeaker::DelayChanged);
        QSignalSpy modified(cabinet.data(), &Loudspeaker::Modified);
        // The request is raised to 0.0003, which the cabinet already has, so nothing changes and
        // nothing is emitted.
        cabinet->SetDelay(0.0);
        QCOMPARE(cabinet->GetDelay(), 0.0003);
        QCOMPARE(delayChanged.count(), 0);
        cabinet->SetDelay(0.0015);
        QCOMPARE(delayChanged.count(), 1);
        QCOMPARE(modified.count(), 1);
        // Five microseconds more than 0.0015 is below the smallest step taken, so the stored delay
        // stays.
        cabinet->SetDelay(0.001505);
        QCOMPARE(cabinet->GetDelay(), 0.0015);
        cabinet->SetDelayOffset(-0.0005);
        QCOMPARE(cabinet->GetDelayOffset(), -0.0005);
        // 0.0015 - 0.0005 = 0.001. QCOMPARE compares doubles approximately, so the rounding of the
        // sum does not matter. The offset is kept apart from the delay and emits neither signal.
        QCOMPARE(cabinet->GetTotalDelay(), 0.001);
        QCOMPARE(delayChanged.count(), 1);
        QCOMPARE(modified.count(), 1);
    }

    void changesReachLinkedAndChildCabinetsOnly()
    {
        CabinetFixture fixture;
        const auto first = fixture.MakeCabinet(fixture.sub);
        const auto second = fixture.MakeCabinet(fixture.sub);
        const auto third = fixture.MakeCabinet(fixture.sub);
        // The chain first, second, third is tied in both directions by hand, since each call sets
        // one end of a link. The linked flag goes to the two followers only.
        first->SetLinkingSinkLoudspeaker(second.data());
        second->SetLinkingSourceLoudspeaker(first.data());
        second->SetLinkingSinkLoudspeaker(third.data());
        third->SetLinkingSourceLoudspeaker(second.data());
        second->SetLinked(true);
        third->SetLinked(true);
        first->SetCabinetsPerSubArrayPosition(2);
        const auto child = first->GetChildLoudspeakers().first();

        first->SetLevel(-2.0);
        first->SetDelay(0.004);
        first->SetMute(true);
        for (const auto& cabinet : {second, third, child})
        {
            QCOMPARE(cabinet->GetLevel(), -2.0);
            QCOMPARE(cabinet->GetDelay(), 0.004);
            QVERIFY(cabinet->GetMute());
        }
        // Changes run down the chain: third follows second to -6.0, while first, above it, keeps
        // -2.0.
        second->SetLevel(-6.0);
        QCOMPARE(first->GetLevel(), -2.0);
        QCOMPARE(third->GetLevel(), -6.0);
    }

    void switchOutsideTheMapIsRefused()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QSignalSpy changed(cabinet.data(), &Loudspeaker::SwitchChanged);
        // SetSwitch returns true only when a value changed, so false stands both for a switch
        // outside the map and for a value that was already set.
        QVERIFY(!cabinet->SetSwitch(6, 1));
        QVERIFY(!cabinet->SetSwitch(0, 1));
        QCOMPARE(cabinet->GetSwitch(6), 0);
        QVERIFY(cabinet->SetSwitch(2, 1));
        QVERIFY(!cabinet->SetSwitch(2, 1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);
        QCOMPARE(changed.at(0).at(1).toInt(), 1);
    }

    void setupIdSignalsItsKey_data()
    {
        // Several ids share a key: 0, 2 and 4 are key 0 in different situations, 1, 3 and 5 are
        // key 1. The signal carries the key, not the id.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("key");
        QTest::newRow("Beamcraft setup") << -1 << -1;
        QTest::newRow("id 1") << 1 << 1;
        QTest::newRow("id 2 (splay range 2, key 0)") << 2 << 0;
        QTest::newRow("id 3 (splay range 2, key 1)") << 3 << 1;
        QTest::newRow("id 4 (main-array sub, key 0)") << 4 << 0;
        QTest::newRow("id 5 (main-array sub, key 1)") << 5 << 1;
    }

    void setupIdSignalsItsKey()
    {
        QFETCH(int, id);
        QFETCH(int, key);
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QSignalSpy changed(cabinet.data(), &Loudspeaker::LoudspeakerSetupChanged);
        cabinet->SetLoudspeakerSetupId(static_cast<LoudspeakerSetupId>(id));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), key);
        QCOMPARE(cabinet->GetLoudspeakerSetupKey(), key);
        QCOMPARE(cabinet->IsBeamcraftEnabled(), id == -1);
    }

    void setupKeyToIdDependsOnSeriesAndModel_data()
    {
        QTest::addColumn<int>("splayRange");
        QTest::addColumn<bool>("mainArraySub");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("id");
        QTest::newRow("ordinary key 0") << 0 << false << 0 << 0;
        QTest::newRow("ordinary key 1") << 0 << false << 1 << 1;
        QTest::newRow("splay range 2 key 0") << 2 << false << 0 << 2;
        // Both conditions hold in this row: the splay range gives 3 for key 1, the main-array sub
        // would give 5, and the splay range is looked at first.
        QTest::newRow("splay range 2 wins over sub") << 2 << true << 1 << 3;
        QTest::newRow("main-array sub key 0") << 1 << true << 0 << 4;
        QTest::newRow("main-array sub key 1") << 1 << true << 1 << 5;
        QTest::newRow("Beamcraft key") << 2 << true << -1 << -1;
        // A key that no setup has falls back to id 0 instead of being passed through.
        QTest::newRow("unknown key") << 0 << false << 7 << 0;
    }

    void setupKeyToIdDependsOnSeriesAndModel()
    {
        QFETCH(int, splayRange);
        QFETCH(bool, mainArraySub);
        QFETCH(int, key);
        QFETCH(int, id);
        CabinetFixture fixture;
        fixture.series->splayAngleRange = static_cast<Trevalo::SplayAngleRange>(splayRange);
        // The fake series answers every descriptor question with its
        // whole list; without the sub in it the cabinet is no main-array
        // sub.
        if (!mainArraySub)
            fixture.series->descriptors = {fixture.top};
        const auto cabinet = fixture.MakeCabinet(fixture.sub);
        QCOMPARE(int(cabinet->LoudspeakerSetupKeyToId(key)), id);
    }

    void mixedSubArrayFilterModeFollowsSwitchOne_data()
    {
        QTest::addColumn<int>("descriptorMode");
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("switchOne");
        // With relation 0 switch 1 takes the requested mode; with relation 1 it takes the
        // opposite. Mode 1 inverted therefore means switch 0, which is set already, so the call
        // reports false.
        QTest::newRow("direct relation, mode 1") << 0 << 1 << true << 1;
        QTest::newRow("inverted relation, mode 1") << 1 << 1 << false << 0;
        QTest::newRow("inverted relation, mode 0") << 1 << 0 << true << 1;
        QTest::newRow("model without the mode") << -1 << 1 << false << 0;
        QTest::newRow("mode outside 0 and 1") << 0 << 2 << false << 0;
    }

    void mixedSubArrayFilterModeFollowsSwitchOne()
    {
        QFETCH(int, descriptorMode);
        QFETCH(int, requested);
        QFETCH(bool, accepted);
        QFETCH(int, switchOne);
        CabinetFixture fixture;
        fixture.sub->mixedSubArrayFilterMode = descriptorMode;
        const auto cabinet = fixture.MakeCabinet(fixture.sub);
        QCOMPARE(
            cabinet->SetMixedSubArrayFilterMode(static_cast<Trevalo::MixedSubArrayFilterMode>(requested)), accepted);
        QCOMPARE(cabinet->GetSwitch(1), switchOne);
        if (accepted)
            QCOMPARE(int(cabinet->GetMixedSubArrayFilterMode()), requested);
        // A model without the mode reads as -1 whatever switch 1 holds.
        if (descriptorMode == -1)
            QCOMPARE(int(cabinet->GetMixedSubArrayFilterMode()), -1);
    }
};

// Makes a QCoreApplication only, so the tests need no display.
QTEST_GUILESS_MAIN(TestPlacedCabinet)
#include "tst_placedcabinet.moc"
