#include "kvCore/VersionNumber.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtTest>

using kelvon::CoreLib::DataTypes::VersionNumber;

class TestVersionNumber : public QObject
{
    Q_OBJECT

private slots:
    void packsParts_data();
    void packsParts();
    void readsText_data();
    void readsText();
    void writesText_data();
    void writesText();
    void textRoundTrips_data();
    void textRoundTrips();
    void comparesAsPackedWords_data();
    void comparesAsPackedWords();
    void setterReplacesOnePart_data();
    void setterReplacesOnePart();
    void nullAndClear();
    void worksInContainersAndVariants();
};

void TestVersionNumber::packsParts_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("bugfix");
    QTest::addColumn<uint>("packed");

    QTest::newRow("1.2.3") << 1 << 2 << 3 << (1u << 24) + (2u << 16) + 3u;
    QTest::newRow("zero is 0.0.0") << 0 << 0 << 0 << 0u;
    QTest::newRow("largest parts fill all 32 bits") << 255 << 255 << 65535 << 0xFFFFFFFFu;
    QTest::newRow("bugfix alone stays in the low 16 bits") << 0 << 0 << 65535 << 0x0000FFFFu;
    QTest::newRow("minor alone sits in bits 16 to 23") << 0 << 255 << 0 << 0x00FF0000u;
    QTest::newRow("major alone sits in the top byte") << 200 << 0 << 0 << 0xC8000000u;
}

void TestVersionNumber::packsParts()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, bugfix);
    QFETCH(uint, packed);

    const VersionNumber fromParts(
        static_cast<unsigned char>(major), static_cast<unsigned char>(minor), static_cast<unsigned short>(bugfix));
    QCOMPARE(fromParts.ToInt(), packed);

    const VersionNumber fromPacked(packed);
    QCOMPARE(int(fromPacked.GetMajor()), major);
    QCOMPARE(int(fromPacked.GetMinor()), minor);
    QCOMPARE(int(fromPacked.GetBugfix()), bugfix);

    unsigned char outMajor = 7;
    unsigned char outMinor = 7;
    unsigned short outBugfix = 7;
    fromPacked.GetVersion(outMajor, outMinor, outBugfix);
    QCOMPARE(int(outMajor), major);
    QCOMPARE(int(outMinor), minor);
    QCOMPARE(int(outBugfix), bugfix);

    VersionNumber assigned;
    assigned = packed;
    QCOMPARE(assigned.ToInt(), packed);
    VersionNumber set;
    set.FromInt(packed);
    QVERIFY(set == fromParts);
}

void TestVersionNumber::readsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("bugfix");

    QTest::newRow("three parts") << "1.2.3" << 1 << 2 << 3;
    QTest::newRow("missing bugfix is 0") << "1.2" << 1 << 2 << 0;
    QTest::newRow("major only") << "7" << 7 << 0 << 0;
    QTest::newRow("empty middle part is 0") << "1..3" << 1 << 0 << 3;
    QTest::newRow("empty text is null") << "" << 0 << 0 << 0;
    QTest::newRow("letters count as 0") << "a.b.c" << 0 << 0 << 0;
    QTest::newRow("one bad part keeps the others") << "2.x.5" << 2 << 0 << 5;
    QTest::newRow("fourth part ignored") << "1.2.3.4" << 1 << 2 << 3;
    QTest::newRow("major wraps to its 8 bits") << "300.1.1" << 44 << 1 << 1;
    QTest::newRow("256 wraps to 0") << "256.0.0" << 0 << 0 << 0;
    QTest::newRow("-1 as major is 255") << "-1.0.0" << 255 << 0 << 0;
    QTest::newRow("bugfix wraps to its 16 bits") << "1.0.65537" << 1 << 0 << 1;
    QTest::newRow("beyond the integer range counts as 0") << "99999999999.2.3" << 0 << 2 << 3;
    QTest::newRow("padded parts as written") << "10.00.12" << 10 << 0 << 12;
    QTest::newRow("hexadecimal is not decimal") << "0x10.1.1" << 0 << 1 << 1;
}

void TestVersionNumber::readsText()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, bugfix);

    const VersionNumber version(text);
    QCOMPARE(int(version.GetMajor()), major);
    QCOMPARE(int(version.GetMinor()), minor);
    QCOMPARE(int(version.GetBugfix()), bugfix);

    // FromString replaces every part, also those it reads as 0.
    VersionNumber reused(9, 9, 9);
    reused.FromString(text);
    QCOMPARE(reused.ToInt(), version.ToInt());
}

void TestVersionNumber::writesText_data()
{
    QTest::addColumn<uint>("packed");
    QTest::addColumn<QString>("text");

    QTest::newRow("minor and bugfix padded to two digits") << VersionNumber(1, 2, 3).ToInt() << "1.02.03";
    QTest::newRow("major not padded") << VersionNumber(10, 0, 12).ToInt() << "10.00.12";
    QTest::newRow("three-digit bugfix kept whole") << VersionNumber(1, 0, 345).ToInt() << "1.00.345";
    QTest::newRow("largest minor") << VersionNumber(255, 255, 0).ToInt() << "255.255.00";
    QTest::newRow("null") << 0u << "0.00.00";
}

void TestVersionNumber::writesText()
{
    QFETCH(uint, packed);
    QFETCH(QString, text);

    QCOMPARE(VersionNumber(packed).ToString(), text);
}

void TestVersionNumber::textRoundTrips_data()
{
    QTest::addColumn<uint>("packed");

    QTest::newRow("1.2.3") << VersionNumber(1, 2, 3).ToInt();
    QTest::newRow("largest") << VersionNumber(255, 255, 65535).ToInt();
    QTest::newRow("null") << 0u;
    QTest::newRow("zero minor, five-digit bugfix") << VersionNumber(3, 0, 10000).ToInt();
}

void TestVersionNumber::textRoundTrips()
{
    QFETCH(uint, packed);

    const VersionNumber version(packed);
    QCOMPARE(VersionNumber(version.ToString()).ToInt(), packed);
}

void TestVersionNumber::comparesAsPackedWords_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order");

    QTest::newRow("major decides before larger minor and bugfix") << "1.255.65535"
                                                                  << "2.0.0" << -1;
    QTest::newRow("minor decides before larger bugfix") << "1.2.65535"
                                                        << "1.3.0" << -1;
    QTest::newRow("bugfix decides last") << "1.2.4"
                                         << "1.2.3" << 1;
    QTest::newRow("equal") << "4.5.6"
                           << "4.05.06" << 0;
    QTest::newRow("major 200 above 100 (unsigned, top bit set)") << "200.0.0"
                                                                 << "100.0.0" << 1;
}

void TestVersionNumber::comparesAsPackedWords()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);

    const VersionNumber a(left);
    const VersionNumber b(right);
    QCOMPARE(a == b, order == 0);
    QCOMPARE(a != b, order != 0);
    QCOMPARE(a < b, order < 0);
    QCOMPARE(a > b, order > 0);
    QCOMPARE(a <= b, order <= 0);
    QCOMPARE(a >= b, order >= 0);
}

void TestVersionNumber::setterReplacesOnePart_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("minor of 3.1.9 set to 7") << "minor" << 7 << "3.07.09";
    QTest::newRow("major of 3.1.9 set to 255") << "major" << 255 << "255.01.09";
    QTest::newRow("bugfix of 3.1.9 set to 65535") << "bugfix" << 65535 << "3.01.65535";
    QTest::newRow("minor of 3.1.9 set to 0") << "minor" << 0 << "3.00.09";
}

void TestVersionNumber::setterReplacesOnePart()
{
    QFETCH(QString, part);
    QFETCH(int, value);
    QFETCH(QString, expected);

    VersionNumber version(3, 1, 9);
    if (part == QLatin1String("major"))
        version.SetMajor(static_cast<unsigned char>(value));
    else if (part == QLatin1String("minor"))
        version.SetMinor(static_cast<unsigned char>(value));
    else
        version.SetBugfix(static_cast<unsigned short>(value));
    QCOMPARE(version.ToString(), expected);
}

void TestVersionNumber::nullAndClear()
{
    QVERIFY(VersionNumber().IsNull());
    QVERIFY(VersionNumber(QString()).IsNull());
    QVERIFY(!VersionNumber(0, 0, 1).IsNull());
    QVERIFY(!VersionNumber(1, 0, 0).IsNull());

    VersionNumber version(2, 3, 4);
    version.Clear();
    QVERIFY(version.IsNull());
    QCOMPARE(version.ToInt(), 0u);
}

void TestVersionNumber::worksInContainersAndVariants()
{
    // The project file keeps one version per table.
    QHash<QString, VersionNumber> tableVersions;
    tableVersions.insert(QStringLiteral("Loudspeaker"), VersionNumber(1, 4, 0));
    tableVersions.insert(QStringLiteral("Venue"), VersionNumber(2, 0, 1));
    QCOMPARE(tableVersions.value(QStringLiteral("Venue")).ToString(), QStringLiteral("2.00.01"));
    QVERIFY(tableVersions.value(QStringLiteral("missing")).IsNull());

    QList<VersionNumber> list{VersionNumber(2, 0, 0), VersionNumber(1, 9, 9), VersionNumber(1, 10, 0)};
    std::sort(list.begin(), list.end());
    QCOMPARE(list.at(0).ToString(), QStringLiteral("1.09.09"));
    QCOMPARE(list.at(2).ToString(), QStringLiteral("2.00.00"));

    const QVariant variant = QVariant::fromValue(VersionNumber(5, 6, 7));
    QVERIFY(variant.canConvert<VersionNumber>());
    QCOMPARE(variant.value<VersionNumber>().ToString(), QStringLiteral("5.06.07"));
}

QTEST_APPLESS_MAIN(TestVersionNumber)
#include "tst_versionnumber.moc"
