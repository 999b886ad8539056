/*
 * Tests device ids made of a subnet and a device number, and addresses that add a channel to such
 * an id. Text and number input comes first, then validity in each mode, stepping, correction and
 * ordering of ids; the later tests build on these rules for addresses. An id is one 14-bit number,
 * subnet times 64 plus device, so 1.05 is 69. Device 0 marks a broadcast, and 255.63, with all
 * bits set, is both the default and the result of input that is refused. Most tests pair a table
 * of rows with a function that runs once for each row.
 */
#include "Devices/Data/RemoteAddress.h"
#include "Devices/Data/RemoteId.h"

#include <QtTest>

namespace
{

// Lets the rows use plain int literals. The casts keep only the low eight bits, so a subnet above
// 255 has to be tested through text instead.
RemoteId Id(int subnet, int device)
{
    return RemoteId(static_cast<unsigned char>(subnet), static_cast<unsigned char>(device));
}

// A braced list cannot stand as an operand of <<, so the data rows need this call to get a typed
// list.
QList<unsigned int> Channels(std::initializer_list<unsigned int> channels)
{
    return QList<unsigned int>(channels);
}

} // namespace

// QTest stores the column values in QVariant, so the enum has to be known as a metatype before
// addColumn and QFETCH can use it. The macro belongs outside any namespace.
Q_DECLARE_METATYPE(RemoteId::RemIdMode)

class tst_RemoteId : public QObject
{
    Q_OBJECT

private slots:
    void parsesAndPrints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("short device") << QStringLiteral("1.5") << QStringLiteral("1.05");
        QTest::newRow("leading zeros") << QStringLiteral("01.05") << QStringLiteral("1.05");
        QTest::newRow("two-digit device") << QStringLiteral("12.63") << QStringLiteral("12.63");
        // Parsing checks only what fits into the bits, subnet up to 255 and device up to 63.
        // Whether an id may be used in a network is a separate question for isValidId.
        QTest::newRow("subnet beyond the valid ones parses") << QStringLiteral("150.3") << QStringLiteral("150.03");
        QTest::newRow("device above 63") << QStringLiteral("5.64") << QStringLiteral("255.63");
        QTest::newRow("subnet above 255") << QStringLiteral("300.1") << QStringLiteral("255.63");
        QTest::newRow("no point") << QStringLiteral("5") << QStringLiteral("255.63");
        QTest::newRow("two points") << QStringLiteral("1.2.3") << QStringLiteral("255.63");
        QTest::newRow("empty") << QString() << QStringLiteral("255.63");
        // Both parts are empty and count as 0, as letters do. Such text therefore gives the
        // broadcast 0.00 and not the 255.63 of refused text.
        QTest::newRow("lone point is broadcast 0.00") << QStringLiteral(".") << QStringLiteral("0.00");
        QTest::newRow("letters count as 0") << QStringLiteral("a.b") << QStringLiteral("0.00");
    }
    void parsesAndPrints()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QCOMPARE(RemoteId(text).toString(), printed);
    }

    void constructorsKeepTheFourteenBits()
    {
        QCOMPARE(RemoteId().toString(), QStringLiteral("255.63"));
        QVERIFY(!RemoteId().isValidId());
        // A device above 63 in the constructor turns the whole id into 255.63; it is not cut down
        // to six bits, which would have given 3.00.
        QCOMPARE(Id(3, 64).id(), quint16(0x3FFF));
        QCOMPARE(RemoteId(quint16(0xFFFF)).id(), quint16(0x3FFF));
        QCOMPARE(Id(1, 5).id(), quint16(69));
        RemoteId id = Id(2, 2);
        // setDevice behaves differently from the constructor: 0x41 is 65, and only its low six
        // bits are kept, which leaves device 1.
        id.setDevice(0x41);
        QCOMPARE(id, Id(2, 1));
    }

    void componentsOfAText()
    {
        // The flag starts as true, so the first check proves that the call itself sets it to
        // false.
        bool ok = true;
        // The readable half is still returned when the other fails: "a.3" gives 0 and 3 with the
        // flag false. Callers have to look at the flag, not at the numbers.
        QCOMPARE(RemoteId::GetRemoteIdComponentsFromString(QStringLiteral("a.3"), ok), qMakePair(0, 3));
        QVERIFY(!ok);
        QCOMPARE(RemoteId::GetRemoteIdComponentsFromString(QStringLiteral("12.7"), ok), qMakePair(12, 7));
        QVERIFY(ok);
        QCOMPARE(RemoteId::GetRemoteIdComponentsFromString(QStringLiteral("12"), ok), qMakePair(0, 0));
        QVERIFY(!ok);
    }

    void validity_data()
    {
        QTest::addColumn<RemoteId>("id");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("validRem");
        QTest::addColumn<bool>("validCan");
        QTest::addColumn<bool>("broadcast");
        // CAN allows the subnets 0 to 7 and the remote network 0 to 99, so 8.01 is valid in the
        // second only.
        QTest::newRow("8.01 is no CAN id") << Id(8, 1) << true << true << false << false;
        QTest::newRow("7.63 is both") << Id(7, 63) << true << true << true << false;
        QTest::newRow("8.00 is a broadcast") << Id(8, 0) << false << false << false << true;
        QTest::newRow("100.01 is none") << Id(100, 1) << false << false << false << false;
    }
    void validity()
    {
        QFETCH(RemoteId, id);
        QFETCH(bool, valid);
        QFETCH(bool, validRem);
        QFETCH(bool, validCan);
        QFETCH(bool, broadcast);
        QCOMPARE(id.isValidId(), valid);
        QCOMPARE(id.isValidId(RemoteId::RemIdModeRem), validRem);
        QCOMPARE(id.isValidId(RemoteId::RemIdModeCan), validCan);
        // Asking with RemIdModeNone is the same as asking without a mode, whereas isRemIdMode
        // below answers false for it on every row.
        QCOMPARE(id.isValidId(RemoteId::RemIdModeNone), valid);
        QCOMPARE(id.isBroadcastId(), broadcast);
        QCOMPARE(id.isRemIdMode(RemoteId::RemIdModeCan), validCan);
        QCOMPARE(id.isRemIdMode(RemoteId::RemIdModeNone), false);
    }

    void steps_data()
    {
        QTest::addColumn<RemoteId::RemIdMode>("mode");
        QTest::addColumn<bool>("up");
        QTest::addColumn<RemoteId>("from");
        QTest::addColumn<RemoteId>("to");
        QTest::addColumn<bool>("moved");
        const auto rem = RemoteId::RemIdModeRem;
        const auto can = RemoteId::RemIdModeCan;
        const auto none = RemoteId::RemIdModeNone;
        QTest::newRow("up within a subnet") << rem << true << Id(5, 10) << Id(5, 11) << true;
        // Stepping up from device 63 goes to device 1 of the next subnet. Device 0 is skipped
        // because it is the broadcast.
        QTest::newRow("up into the next subnet") << rem << true << Id(0, 63) << Id(1, 1) << true;
        QTest::newRow("up at the last remote-network id") << rem << true << Id(99, 63) << Id(99, 63) << false;
        QTest::newRow("up at the last CAN id") << can << true << Id(7, 63) << Id(7, 63) << false;
        QTest::newRow("up on CAN below the last") << can << true << Id(6, 63) << Id(7, 1) << true;
        QTest::newRow("up without ids") << none << true << Id(1, 1) << Id(1, 1) << false;
        QTest::newRow("down into the previous subnet") << rem << false << Id(1, 1) << Id(0, 63) << true;
        QTest::newRow("down at the first id") << rem << false << Id(0, 1) << Id(0, 1) << false;
        // A broadcast is stepped within its own subnet: 3.00 goes to 3.63 and not to 2.63.
        QTest::newRow("down from a broadcast wraps") << rem << false << Id(3, 0) << Id(3, 63) << true;
        QTest::newRow("down on CAN") << can << false << Id(5, 2) << Id(5, 1) << true;
        QTest::newRow("down without ids") << none << false << Id(1, 2) << Id(1, 2) << false;
    }
    void steps()
    {
        QFETCH(RemoteId::RemIdMode, mode);
        QFETCH(bool, up);
        QFETCH(RemoteId, from);
        QFETCH(RemoteId, to);
        QFETCH(bool, moved);
        RemoteId id = from;
        QCOMPARE(up ? id.increment(mode) : id.decrement(mode), moved);
        // The id is compared after failed steps too: a refused step must leave it as it was.
        QCOMPARE(id, to);
    }

    void correction_data()
    {
        QTest::addColumn<RemoteId::RemIdMode>("mode");
        QTest::addColumn<RemoteId>("from");
        QTest::addColumn<RemoteId>("to");
        // Both parts are replaced when the subnet is too high: 120.05 becomes 99.63, not 99.05.
        QTest::newRow("remote network, subnet too high") << RemoteId::RemIdModeRem << Id(120, 5) << Id(99, 63);
        QTest::newRow("CAN, subnet too high") << RemoteId::RemIdModeCan << Id(9, 5) << Id(7, 63);
        QTest::newRow("CAN, valid") << RemoteId::RemIdModeCan << Id(4, 5) << Id(4, 5);
        QTest::newRow("broadcast gets device 1") << RemoteId::RemIdModeRem << Id(3, 0) << Id(3, 1);
        QTest::newRow("no ids: nothing changes") << RemoteId::RemIdModeNone << RemoteId() << RemoteId();
        QTest::newRow("default id into the remote network") << RemoteId::RemIdModeRem << RemoteId() << Id(99, 63);
    }
    void correction()
    {
        QFETCH(RemoteId::RemIdMode, mode);
        QFETCH(RemoteId, from);
        QFETCH(RemoteId, to);
        RemoteId id = from;
        id.setToValidId(mode);
        QCOMPARE(id, to);
    }

    void ordering()
    {
        QVERIFY(Id(1, 5) < Id(1, 6));
        QVERIFY(Id(1, 6) < Id(2, 1));
        QVERIFY(Id(2, 1) > Id(1, 63));
        QVERIFY(RemoteAddress(Id(1, 5), 4) < RemoteAddress(Id(1, 6), 1));
        QVERIFY(RemoteAddress(Id(1, 6), 1) < RemoteAddress(Id(1, 6), 2));
        // This %= changes nothing and only answers yes or no. The broadcast 3.00 on the left
        // matches 3.17, while the ordinary id 3.01 does not.
        QVERIFY(Id(3, 0) %= Id(3, 17));
        QVERIFY(!(Id(3, 1) %= Id(3, 17)));
        QMap<RemoteAddress, int> map;
        map.insert(RemoteAddress(Id(2, 1), 1), 3);
        map.insert(RemoteAddress(Id(1, 9), 2), 2);
        map.insert(RemoteAddress(Id(1, 9), 1), 1);
        // QMap sorts by operator<, and the values were inserted in reverse. Getting 1, 2, 3 shows
        // that the id decides first and the channel second.
        QCOMPARE(map.values(), QList<int>({1, 2, 3}));
    }

    void addressIncrement_data()
    {
        QTest::addColumn<RemoteId::RemIdMode>("mode");
        QTest::addColumn<QList<unsigned int>>("channels");
        QTest::addColumn<RemoteAddress>("from");
        QTest::addColumn<RemoteAddress>("to");
        QTest::addColumn<bool>("result");
        const auto rem = RemoteId::RemIdModeRem;
        const auto four = Channels({1, 2, 3, 4});
        QTest::newRow("next channel") << rem << four << RemoteAddress(Id(1, 5), 2) << RemoteAddress(Id(1, 5), 3)
                                      << true;
        QTest::newRow("next device") << rem << four << RemoteAddress(Id(1, 5), 4) << RemoteAddress(Id(1, 6), 1) << true;
        QTest::newRow("next subnet") << rem << four << RemoteAddress(Id(1, 63), 4) << RemoteAddress(Id(2, 1), 1)
                                     << true;
        // False does not always mean that nothing moved. Past 7.63 on CAN the address starts again
        // at 0.01 with channel 1, whereas the last remote-network address below stays where it is.
        QTest::newRow("past the last CAN id restarts at 0.01")
            << RemoteId::RemIdModeCan << four << RemoteAddress(Id(7, 63), 4) << RemoteAddress(Id(0, 1), 1) << false;
        // The current channel need not be in the list. From 2 with the list 3, 1 the next channel
        // is 3, the entry greater than 2.
        QTest::newRow("list order, not sorted")
            << rem << Channels({3, 1}) << RemoteAddress(Id(1, 5), 2) << RemoteAddress(Id(1, 5), 3) << true;
        QTest::newRow("empty list") << rem << QList<unsigned int>() << RemoteAddress(Id(1, 5), 2)
                                    << RemoteAddress(Id(1, 5), 2) << false;
        QTest::newRow("last address cannot move")
            << rem << four << RemoteAddress(Id(99, 63), 4) << RemoteAddress(Id(99, 63), 4) << false;
        QTest::newRow("last id still has a greater channel")
            << rem << four << RemoteAddress(Id(99, 63), 2) << RemoteAddress(Id(99, 63), 3) << true;
    }
    void addressIncrement()
    {
        QFETCH(RemoteId::RemIdMode, mode);
        QFETCH(QList<unsigned int>, channels);
        QFETCH(RemoteAddress, from);
        QFETCH(RemoteAddress, to);
        QFETCH(bool, result);
        RemoteAddress address = from;
        QCOMPARE(address.Increment(mode, channels), result);
        QCOMPARE(address, to);
    }

    // A caller that numbers addresses until Increment fails ends, and hands
    // out no address twice.
    void numberingEndsAtTheLastAddress()
    {
        // Devices 60 to 63 with two channels each leave exactly eight addresses up to the end of
        // the remote network.
        RemoteAddress address(Id(99, 60), 1);
        QSet<QPair<quint16, unsigned int>> seen;
        int steps = 0;
        do
        {
            QVERIFY(!seen.contains(qMakePair(address.GetRemoteId().id(), address.GetChannel())));
            seen.insert(qMakePair(address.GetRemoteId().id(), address.GetChannel()));
            // The limit ends the test if Increment never returns false; without it the loop could
            // run forever.
            QVERIFY(++steps < 100);
        } while (address.Increment(RemoteId::RemIdModeRem, Channels({1, 2})));
        QCOMPARE(seen.size(), 8);
    }

    void nextDevice()
    {
        RemoteAddress address(Id(1, 63), 3);
        QVERIFY(address.IncrementToNextDevice());
        // The channel starts again at 1 on the next device, here from 1.63 channel 3 to 2.01
        // channel 1.
        QCOMPARE(address, RemoteAddress(Id(2, 1), 1));
        RemoteAddress last(Id(99, 63), 3);
        QVERIFY(!last.IncrementToNextDevice());
        QCOMPARE(last.GetRemoteId(), Id(99, 63));
    }

    void correctingAnAddress()
    {
        RemoteAddress zero(0, 0, 0);
        QCOMPARE(zero.GetRemoteId(), Id(0, 0));
        // Id and channel are corrected together: device 0 becomes 1 and channel 0 becomes 1. The
        // second argument is the highest channel allowed, so the 9 further down is lowered to 4.
        zero.SetToValid(RemoteId::RemIdModeRem, 4);
        QCOMPARE(zero, RemoteAddress(Id(0, 1), 1));
        RemoteAddress high(Id(2, 3), 9);
        QVERIFY(!high.IsValid(RemoteId::RemIdModeRem, 4));
        high.SetToValid(RemoteId::RemIdModeRem, 4);
        QCOMPARE(high, RemoteAddress(Id(2, 3), 4));
        QVERIFY(high.IsValid(RemoteId::RemIdModeRem, 4));
        QVERIFY(!RemoteAddress(Id(8, 1), 1).IsValid(RemoteId::RemIdModeCan, 4));
        // Device 70 does not fit into six bits, so the address gets the default id, just as the
        // id's own constructor does it.
        QCOMPARE(RemoteAddress(3, 70, 1).GetRemoteId(), RemoteId());
    }

    void ranges()
    {
        using Range = QPair<unsigned short, unsigned short>;
        QPair<unsigned short, unsigned short> subnets;
        QPair<unsigned short, unsigned short> devices;
        RemoteId::minMaxValues(RemoteId::RemIdModeCan, subnets, devices);
        // The alias Range is needed inside the macro, because the comma between the template
        // arguments would otherwise split them.
        QCOMPARE(subnets, Range(0, 7));
        QCOMPARE(devices, Range(1, 63));
        RemoteId::minMaxValues(RemoteId::RemIdModeNone, subnets, devices);
        // Without a mode both pairs are overwritten with 0 and 0, so nothing is left over from the
        // call for CAN.
        QCOMPARE(subnets, Range(0, 0));
        QCOMPARE(devices, Range(0, 0));
    }
};

// Only plain values are tested, with no event loop, so no application object is created.
QTEST_APPLESS_MAIN(tst_RemoteId)
#include "tst_remoteid.moc"
