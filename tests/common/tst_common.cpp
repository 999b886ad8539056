/*
 * Pins down the values that the common header and two interface headers give to other code. The
 * mounting table is run both ways, from number to suffix and back, and values outside it are
 * checked apart. The other tests compare enum numbers, a registered meta type and interface ids
 * with literals, so a change to one of them makes a test fail.
 */
#include "Common/Controller/Common.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/Plugin_Interface.h"

#include <QtTest>

class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    void mountingSuffix_data();
    void mountingSuffix();
    void unknownMountingSuffix();
    void fixedValues();
    void interfaceIds();
};

void TestCommon::mountingSuffix_data()
{
    QTest::addColumn<int>("mounting");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("flown") << 0 << "flown";
    QTest::newRow("stacked") << 1 << "stacked";
    QTest::newRow("flown horizontal") << 2 << "flown_horizontal";
    QTest::newRow("stacked horizontal") << 3 << "stacked_horizontal";
    QTest::newRow("stacked cart") << 4 << "stacked_cart";
    QTest::newRow("flown install") << 5 << "flown_install";
}

void TestCommon::mountingSuffix()
{
    QFETCH(int, mounting);
    QFETCH(QString, suffix);
    QCOMPARE(Trevalo::MountingToJsonSuffix(static_cast<Trevalo::Mounting>(mounting)), suffix);
    // Starts false, so the check below passes only if the look-up sets it.
    bool ok = false;
    QCOMPARE(static_cast<int>(Trevalo::MountingFromJsonSuffix(suffix, &ok)), mounting);
    QVERIFY(ok);
}

void TestCommon::unknownMountingSuffix()
{
    bool ok = true;
    // The look-up minds case: "Flown" is no suffix although "flown" is. The result falls back to
    // MountingFlown, so only ok tells the two apart.
    QCOMPARE(Trevalo::MountingFromJsonSuffix("Flown", &ok), Trevalo::MountingFlown);
    QVERIFY(!ok);
    // 6 and -1 lie just outside the table's range of 0 to 5.
    QVERIFY(Trevalo::MountingToJsonSuffix(static_cast<Trevalo::Mounting>(6)).isEmpty());
    QVERIFY(Trevalo::MountingToJsonSuffix(static_cast<Trevalo::Mounting>(-1)).isEmpty());
}

void TestCommon::fixedValues()
{
    // Values stored in project files and shared with plug-ins.
    QCOMPARE(int(Trevalo::SourceGroupUnusedChannels), 5);
    QCOMPARE(int(Trevalo::DescriptorStacked), 0x2000);
    QCOMPARE(int(Trevalo::DescriptorAll), -1);
    QCOMPARE(int(Trevalo::LoudspeakerPointSource), 0x4000);
    QCOMPARE(int(Trevalo::DataFormatDouble), 20);
    const Trevalo::DescriptorTypeFlags mainArrayNarrowTops =
        Trevalo::DescriptorMainArray | Trevalo::DescriptorTop | Trevalo::DescriptorNarrowDispersion;
    QCOMPARE(int(mainArrayNarrowTops), 0x121);
    // -1 has every bit set, so the flag 0x2000 is found in it.
    QVERIFY(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll).testFlag(Trevalo::DescriptorStacked));
    Trevalo::RegisterCommonMetaTypes();
    // The look-up by name gives 0 for an unregistered type, so the registration has to run first.
    QCOMPARE(QMetaType::type("Trevalo::Mounting"), qMetaTypeId<Trevalo::Mounting>());
}

void TestCommon::interfaceIds()
{
    QCOMPARE(
        QByteArray(qobject_interface_iid<Plugin_Interface*>()), QByteArray("com.kelvon.Trevalo.Plugin_Interface/1.1"));
    QCOMPARE(QByteArray(qobject_interface_iid<LoudspeakerSeries_Interface*>()),
        QByteArray("com.kelvon.Trevalo.LoudspeakerSeries_Interface/1.3"));
}

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
