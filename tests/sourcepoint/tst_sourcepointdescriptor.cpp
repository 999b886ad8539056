/*
 * Checks how a SourcePointDescriptor turns a JSON entry into names, points, angles, balloon data
 * and DSP channels. The fixture files are written and registered once, before the first test,
 * because entries refer to balloon data and controller setups by resource name. After that each
 * test builds a descriptor of its own and, except in the interface cast, reads an entry into it.
 * Only the registered resources are shared, so the tests do not depend on their order.
 */
#include "BalloonFileWriter.h"
#include "TestResources.h"

#include "Devices/Data/DspChannelDescriptor.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"

#include <QJsonDocument>
#include <QtTest>

// Reading a source point entry, its per-mounting lookups and its DSP
// channels.
class TestSourcePointDescriptor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readsTheCommonEntry();
    void perMountingLookup_data();
    void perMountingLookup();
    void anglesPerMounting();
    void hasBalloonData_data();
    void hasBalloonData();
    void dspChannelPerAmplifier();
    void switchesOfTheDefaultChannel();
    void switchesWithoutDefaultChannel();
    void centerMapCanBeReplaced();
    void castByInterfaceId();

private:
    // A member and not a local of initTestCase, since entries read in later slots still look up
    // the files added there.
    TestResources m_resources;
};

namespace
{

// Ends the whole run on malformed text: a fixture that silently became an empty map would look
// like an entry without data, which several tests expect as a result.
QVariantMap Json(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture JSON: %s", qPrintable(error.errorString()));
    return document.toVariant().toMap();
}

// Setup keys and file letters run crosswise: key 0 leads to setup b with speaker 7, key 1 to setup
// a with speaker 42 and switch 1. Linnet has no setups at all.
const char* CommonEntry = R"({
    "name": "HF",
    "defaultDevice": "Osprey",
    "devices": {
        "Osprey": {"name": "HF", "defaultControllerSetup": 1,
                   "controllerSetups": {"0": "spd_setup_b.json", "1": "spd_setup_a.json"}},
        "Linnet": {"name": "HF linnet"}
    },
    "balloonData": {"default": "spd_valid.dat"}
})";

// qFuzzyCompare scales its tolerance with the smaller operand, so next to 0 it accepts nothing but
// 0. Adding 1 to both sides gives coordinates near zero a tolerance of about 1e-12: 0 and 1e-15
// then count as equal.
bool SamePoint(const Point& a, const Point& b)
{
    return qFuzzyCompare(1.0 + a.x(), 1.0 + b.x()) && qFuzzyCompare(1.0 + a.y(), 1.0 + b.y())
        && qFuzzyCompare(1.0 + a.z(), 1.0 + b.z());
}

} // namespace

void TestSourcePointDescriptor::initTestCase()
{
    BalloonFileWriter::Spec spec;
    spec.thetaCount = 37;
    const QByteArray valid = BalloonFileWriter::Encode(spec);
    // The copy keeps its length while its header now claims 2 frequencies, so counts and size
    // disagree. The valid array is a separate value and stays as encoded.
    QByteArray lying = valid;
    BalloonFileWriter::PatchInt32(lying, BalloonFileWriter::FrequencyCountOffset, 2);
    m_resources.Add(QStringLiteral("spd_valid.dat"), valid);
    m_resources.Add(QStringLiteral("spd_lying.dat"), lying);
    m_resources.Add(QStringLiteral("spd_empty.dat"), QByteArray());
    m_resources.Add(QStringLiteral("spd_setup_a.json"),
        R"({"speakerId": 42, "switches": {"1": {"description": "CUT", "values": {"0": "off", "1": "on"}}}})");
    m_resources.Add(QStringLiteral("spd_setup_b.json"), R"({"speakerId": 7})");
    // If this fails, QtTest runs none of the tests, and the message gives the reason.
    QVERIFY2(m_resources.Register(), qPrintable(m_resources.GetError()));
}

void TestSourcePointDescriptor::readsTheCommonEntry()
{
    SourcePointDescriptor descriptor;
    QVERIFY(descriptor.Read(Json(CommonEntry)));

    QCOMPARE(descriptor.GetName(), QStringLiteral("HF"));
    QCOMPARE(descriptor.GetDefaultAmplifier(), QStringLiteral("Osprey"));
    // The entry has no center, origin or angle keys, so each mounting in this range must give the
    // zero point and empty lists.
    for (int mounting = Trevalo::MountingFlown; mounting <= Trevalo::MountingFlownInstall; ++mounting)
    {
        const auto m = Trevalo::Mounting(mounting);
        QVERIFY(SamePoint(descriptor.GetOrigin(m), Point(0, 0, 0)));
        QVERIFY(SamePoint(descriptor.GetCenter(m), Point(0, 0, 0)));
        QVERIFY(descriptor.GetVerticalAngles(m).isEmpty());
        QVERIFY(descriptor.GetNormalAngles(m).isEmpty());
    }
    QVERIFY(descriptor.GetCenterMap().isEmpty());
    QVERIFY(!descriptor.HasFlushMountAttenuation());
    // Asked before the loaded check below, which therefore also shows that this answer is found
    // without loading the data.
    QVERIFY(descriptor.HasBalloonData());
    // Balloon data load on first use, not when the entry is read.
    QVERIFY(!descriptor.IsBalloonDataLoaded());
    QVERIFY(descriptor.GetFrequencyVector().isEmpty());
}

void TestSourcePointDescriptor::perMountingLookup_data()
{
    QTest::addColumn<int>("mounting");
    QTest::addColumn<Point>("center");
    QTest::addColumn<Point>("origin");

    // Entries are in millimetres and the descriptor answers in metres: 100, 200, -300 become 0.1,
    // 0.2, -0.3.
    const Point fallback(0.1, 0.2, -0.3);
    // The stacked entry gives x alone; y and z become 0 and are not filled in from the default's
    // 200 and -300.
    const Point stacked(1.0, 0.0, 0.0);
    // The origin has an entry for flown and no default, so z = 500 gives 0.5 in this row and the
    // zero point is expected in the others.
    QTest::newRow("flown falls back to default") << int(Trevalo::MountingFlown) << fallback << Point(0, 0, 0.5);
    QTest::newRow("stacked has its own entry") << int(Trevalo::MountingStacked) << stacked << Point(0, 0, 0);
    QTest::newRow("stacked cart falls back to default")
        << int(Trevalo::MountingStackedCart) << fallback << Point(0, 0, 0);
    QTest::newRow("flown install falls back to default")
        << int(Trevalo::MountingFlownInstall) << fallback << Point(0, 0, 0);
    QTest::newRow("unknown mounting falls back to default") << 6 << fallback << Point(0, 0, 0);
}

void TestSourcePointDescriptor::perMountingLookup()
{
    QFETCH(int, mounting);
    QFETCH(Point, center);
    QFETCH(Point, origin);

    SourcePointDescriptor descriptor;
    descriptor.Read(Json(R"({
        "center": {"default": {"x": 100, "y": 200, "z": -300}, "stacked": {"x": 1000}},
        "origin": {"flown": {"z": 500}}
    })"));
    QVERIFY(SamePoint(descriptor.GetCenter(Trevalo::Mounting(mounting)), center));
    QVERIFY(SamePoint(descriptor.GetOrigin(Trevalo::Mounting(mounting)), origin));
}

void TestSourcePointDescriptor::anglesPerMounting()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Json(R"({
        "verticalAngles": {"default": [0.0, -1.0, -2.0, -3.0, -4.0, -5.0, -6.0, -7.0, -8.0, -9.0,
                                        -10.0, -11.0, -12.0, -13.0, -14.0]},
        "normalAngles": {"stacked": [90.0, 45.0]}
    })"));
    // The default list of fifteen angles, 0 down to -14, must come back whole and in order for
    // each mounting.
    QList<double> expected;
    for (int i = 0; i < 15; ++i)
        expected.append(-i);
    for (int mounting = Trevalo::MountingFlown; mounting <= Trevalo::MountingFlownInstall; ++mounting)
        QCOMPARE(descriptor.GetVerticalAngles(Trevalo::Mounting(mounting)), expected);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(descriptor.GetNormalAngles(Trevalo::MountingStacked), (QList<double>{90.0, 45.0}));
    // Normal angles exist for stacked alone; with no default to fall back on, flown gets an empty
    // list.
    QVERIFY(descriptor.GetNormalAngles(Trevalo::MountingFlown).isEmpty());
}

void TestSourcePointDescriptor::hasBalloonData_data()
{
    QTest::addColumn<QString>("balloonData");
    QTest::addColumn<bool>("expected");

    QTest::newRow("a valid file") << R"({"default": "spd_valid.dat"})" << true;
    QTest::newRow("a file of zero bytes") << R"({"default": "spd_empty.dat"})" << false;
    QTest::newRow("a missing resource") << R"({"default": "spd_missing.dat"})" << false;
    QTest::newRow("a file whose counts do not match its size") << R"({"default": "spd_lying.dat"})" << false;
    // The empty file does not spoil the entry: one usable file is enough.
    QTest::newRow("an empty and a valid file") << R"({"HCD": "spd_empty.dat", "Normal": "spd_valid.dat"})" << true;
    QTest::newRow("no balloon data") << "{}" << false;
}

void TestSourcePointDescriptor::hasBalloonData()
{
    QFETCH(QString, balloonData);
    QFETCH(bool, expected);

    QVariantMap entry;
    entry.insert(QStringLiteral("balloonData"), QJsonDocument::fromJson(balloonData.toUtf8()).toVariant());
    SourcePointDescriptor descriptor;
    descriptor.Read(entry);
    QCOMPARE(descriptor.HasBalloonData(), expected);
    QVERIFY(!descriptor.IsBalloonDataLoaded());
}

void TestSourcePointDescriptor::dspChannelPerAmplifier()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Json(CommonEntry));

    QObject* osprey = descriptor.GetDspChannelDescriptor(QStringLiteral("Osprey"));
    QObject* linnet = descriptor.GetDspChannelDescriptor(QStringLiteral("Linnet"));
    QVERIFY(osprey);
    QVERIFY(linnet);
    QVERIFY(osprey != linnet);
    // As QObject parent the descriptor deletes its channels along with itself, so a caller must
    // neither delete one nor keep it longer.
    QCOMPARE(osprey->parent(), &descriptor);
    // A null name selects the default device, here Osprey, and gives the very same object. A name
    // absent from the entry gives null and does not fall back to the default.
    QCOMPARE(descriptor.GetDspChannelDescriptor(QString()), osprey);
    QCOMPARE(descriptor.GetDspChannelDescriptor(QStringLiteral("Unknown")), nullptr);

    auto* channel = qobject_cast<DspChannelDescriptor_Interface*>(linnet);
    QVERIFY(channel);
    QCOMPARE(channel->GetName(), QStringLiteral("HF linnet"));
}

void TestSourcePointDescriptor::switchesOfTheDefaultChannel()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Json(CommonEntry));

    // The default setup key of every mounting but flown installation is 1.
    QCOMPARE(descriptor.GetSwitchDescription(1, Trevalo::MountingFlown), QStringLiteral("CUT"));
    const QMap<int, QString> values{{0, QStringLiteral("off")}, {1, QStringLiteral("on")}};
    QCOMPARE(descriptor.GetSwitchValues(1, Trevalo::MountingStacked), values);
    // An unknown switch, and a mounting whose setup lacks the switch, both give an empty string.
    QCOMPARE(descriptor.GetSwitchDescription(2, Trevalo::MountingFlown), QString());
    QCOMPARE(descriptor.GetSwitchDescription(1, Trevalo::MountingFlownInstall), QString());
    // In setup-key order: key 0 (speaker 7), then key 1 (speaker 42).
    QCOMPARE(descriptor.GetSpeakerIds(), (QList<int>{7, 42}));
}

void TestSourcePointDescriptor::switchesWithoutDefaultChannel()
{
    SourcePointDescriptor descriptor;
    // Osprey's setup holds switch 1 and speaker 42, yet none of it may show: a default device
    // missing from the list is not replaced by one that is present.
    descriptor.Read(Json(
        R"({"defaultDevice": "Missing", "devices": {"Osprey": {"controllerSetups": {"1": "spd_setup_a.json"}}}})"));
    QCOMPARE(descriptor.GetSwitchDescription(1, Trevalo::MountingFlown), QString());
    QVERIFY(descriptor.GetSwitchValues(1, Trevalo::MountingFlown).isEmpty());
    QVERIFY(descriptor.GetSpeakerIds().isEmpty());
    QCOMPARE(descriptor.GetDspChannelDescriptor(QString()), nullptr);
}

void TestSourcePointDescriptor::centerMapCanBeReplaced()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Json(R"({"name": "LF"})"));
    QVERIFY(descriptor.GetCenterMap().isEmpty());
    // Points set this way are already in metres: -0.25 comes back as -0.25, without the division
    // by 1000 that values from an entry get. The map has only a default, which serves the stacked
    // horizontal mounting below.
    descriptor.SetCenterMap({{QStringLiteral("default"), Point(0.0, 0.0, -0.25)}});
    QVERIFY(SamePoint(descriptor.GetCenter(Trevalo::MountingStackedHorizontal), Point(0.0, 0.0, -0.25)));
    descriptor.SetName(QStringLiteral("LF2"));
    QCOMPARE(descriptor.GetName(), QStringLiteral("LF2"));
}

void TestSourcePointDescriptor::castByInterfaceId()
{
    SourcePointDescriptor descriptor;
    QObject* object = &descriptor;
    auto* byCast = qobject_cast<SourcePointDescriptor_Interface*>(object);
    QVERIFY(byCast);
    // For an interface, qobject_cast hands the declared id to qt_metacast, so this literal must
    // match that id to the letter, version included. The result is compared with the interface
    // pointer and not with object, as the two bases may lie at different addresses.
    QCOMPARE(object->qt_metacast("com.kelvon.Trevalo.SourcePointDescriptor_Interface/1.0"), static_cast<void*>(byCast));
}

// Creates a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSourcePointDescriptor)
#include "tst_sourcepointdescriptor.moc"
