/*
 * Builds DspChannelDescriptor objects from short JSON texts and checks what they report about a
 * channel and about the loudspeaker setups they load. Each JSON text goes through one helper into
 * a QVariantMap, and the descriptor's constructor reads the setup files that the map names, so
 * warnings and errors already exist once construction returns. Setup values are then asked for by
 * setup key, and some are compared with the LoudspeakerSetup object itself. The coupling filter
 * provider is a process-wide singleton, so its test table is created and loaded once before the
 * first test and removed after the last.
 */
#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Devices/Data/DspChannelDescriptor.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"

#include "CouplingTestDatabase.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <array>

using MountingKeys = std::array<int, 6>; // flown, stacked, flown horizontal, stacked horizontal, cart, install

// Needed to store the type in a QVariant, which is how QTest carries column values. The alias is
// required too, because the comma in std::array<int, 6> would split the macro's argument in two.
Q_DECLARE_METATYPE(MountingKeys)

namespace
{

// Turns a literal into the map form the constructor takes. The assertion catches a typing mistake
// in a test's JSON, and a document that is not an object would give an empty map.
QVariantMap Json(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    Q_ASSERT(error.error == QJsonParseError::NoError);
    return document.toVariant().toMap();
}

// Setup keys are JSON strings here but integers in the descriptor, and they are written out of
// order on purpose for the ordering test. The files can be told apart by speaker id: "-1" leads to
// 5, "0" to 42 and "1" to 7.
const char* kThreeSetups = R"({"name": "Y10 Osprey", "defaultOutputMode": 8, "recommendedLink": 3,
    "controllerSetups": {"1": "setup_transfer.json", "-1": "setup_minimal.json", "0": "setup_full.json"}})";

} // namespace

// QTest runs the private slots in declaration order and pairs each test with the slot of the same
// name ending in _data. As the class is declared in a source file, its moc file has to be included
// at the end.
class TestDspChannelDescriptor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void defaultSetupKeys_data();
    void defaultSetupKeys();
    void channelMembers();
    void setupsInKeyOrder();
    void forwardsToTheSetup();
    void unknownSetupKeyFallbacks();
    void unreadableSetupsStayListedAndAreReported();
    void castsByInterfaceId();

    void cleanupTestCase();
};

void TestDspChannelDescriptor::initTestCase()
{
    // The table must exist before the provider loads it. Its two rows give coupling switch 4 the
    // positions 11 and 13, which forwardsToTheSetup expects to find; the row for 13 carries a gain
    // of 1 dB.
    QVERIFY(CouplingTestDatabase::Create(true, {{11, 1, 0, 0.0, 0.0, 0.0}, {13, 1, 0, 0.0, 0.0, 1.0}}));
    QVERIFY(CouplingFilterProvider::GetInstance().Load().IsSuccess());
}

// Expected keys stand in the order of the MountingKeys alias. The last entry, the flown
// installation, is 0 in all rows, whether or not the JSON supplies a key for it.
void TestDspChannelDescriptor::defaultSetupKeys_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<MountingKeys>("expected");

    QTest::newRow("per mounting, missing ones 0")
        << R"({"defaultControllerSetups": {"flown": 1, "stacked": 0}})" << MountingKeys{1, 0, 0, 0, 0, 0};
    // "flown_install" is given as 6 here and the result is still 0, while the other five mountings
    // take their own numbers.
    QTest::newRow("every mounting named")
        << R"({"defaultControllerSetups": {"flown": 1, "stacked": 2, "flown_horizontal": 3,
               "stacked_horizontal": 4, "stacked_cart": 5, "flown_install": 6}})"
        << MountingKeys{1, 2, 3, 4, 5, 0};
    QTest::newRow("one key for all but flown installation")
        << R"({"defaultControllerSetup": 1})" << MountingKeys{1, 1, 1, 1, 1, 0};
    // Once the per-mounting object has an entry, the single key is ignored altogether: flown
    // becomes 0 and not 1, although the object does not name it.
    QTest::newRow("per mounting wins over the single key")
        << R"({"defaultControllerSetups": {"stacked": -1}, "defaultControllerSetup": 1})"
        << MountingKeys{0, -1, 0, 0, 0, 0};
    // An object without entries counts as absent, so the single key -1 applies to the first five
    // mountings.
    QTest::newRow("empty per-mounting object falls back")
        << R"({"defaultControllerSetups": {}, "defaultControllerSetup": -1})" << MountingKeys{-1, -1, -1, -1, -1, 0};
    QTest::newRow("neither key") << R"({})" << MountingKeys{0, 0, 0, 0, 0, 0};
}

void TestDspChannelDescriptor::defaultSetupKeys()
{
    QFETCH(QString, json);
    QFETCH(MountingKeys, expected);

    const DspChannelDescriptor descriptor(Json(json.toUtf8().constData()), nullptr);
    // The loop index is cast straight to the enumeration, so the array order has to match the
    // enumerators' values 0 to 5.
    for (int mounting = 0; mounting < 6; ++mounting)
        QCOMPARE(descriptor.GetDefaultLoudspeakerSetupKey(static_cast<Trevalo::Mounting>(mounting)),
            expected[size_t(mounting)]);
}

void TestDspChannelDescriptor::channelMembers()
{
    const DspChannelDescriptor descriptor(Json(kThreeSetups), nullptr);
    QCOMPARE(descriptor.GetName(), QString("Y10 Osprey"));
    QCOMPARE(descriptor.GetDefaultOutputMode(), 8);
    // The JSON gives no maximum link, so this pins the default, whereas the recommended link of 3
    // is read from it.
    QCOMPARE(descriptor.GetMaxLink(), 0);
    QCOMPARE(descriptor.GetRecommendedLink(), 3);
    QCOMPARE(descriptor.GetFrequencyVector(), GetFrequencyVector(24));
    QVERIFY(descriptor.GetReadResult().IsSuccess());
}

void TestDspChannelDescriptor::setupsInKeyOrder()
{
    // The owner is declared first and deletes the heap-allocated descriptor when it goes out of
    // scope, so the test needs no delete of its own.
    QObject owner;
    auto* descriptor = new DspChannelDescriptor(Json(kThreeSetups), &owner);
    QCOMPARE(descriptor->parent(), &owner);

    const QMap<int, LoudspeakerSetup*> setups = descriptor->GetLoudspeakerSetups();
    QCOMPARE(setups.keys(), QList<int>({-1, 0, 1}));
    // Ids follow the ascending setup keys -1, 0, 1 and not the order of the text, which would give
    // 7, 5, 42.
    QCOMPARE(descriptor->GetSpeakerIds(), QList<int>({5, 42, 7}));
    // The setups are children of the descriptor and die with it, so pointers from this map must
    // not outlive it.
    for (LoudspeakerSetup* setup : setups)
        QCOMPARE(setup->parent(), descriptor);
    QCOMPARE(setups.value(0)->GetFilename(), QString("setup_full.json"));

    // Each channel reads its own copy of a file.
    const DspChannelDescriptor other(Json(kThreeSetups), nullptr);
    QVERIFY(other.GetLoudspeakerSetups().value(0) != setups.value(0));
    QCOMPARE(other.GetSpeakerId(0), 42);
}

void TestDspChannelDescriptor::forwardsToTheSetup()
{
    const DspChannelDescriptor descriptor(Json(kThreeSetups), nullptr);
    const LoudspeakerSetup* transfer = descriptor.GetLoudspeakerSetups().value(1);

    QCOMPARE(descriptor.GetSpeakerId(0), 42);
    QCOMPARE(descriptor.GetSpeakerType(0), 3);
    QCOMPARE(descriptor.GetMergeFrequency(-1), 110.0);
    QCOMPARE(descriptor.GetLowOptFrequency(-1), 70.0);
    QCOMPARE(descriptor.GetHighOptFrequency(-1), 12000.0);
    QCOMPARE(descriptor.GetSwitchDescription(0, 1), QString("CUT"));
    QCOMPARE(descriptor.GetSwitchValues(0, 1), (QMap<int, QString>{{0, "off"}, {1, "on"}}));
    QCOMPARE(descriptor.GetSwitchValues(0, 4).keys(), QList<int>({11, 13}));
    // The same switch state gives different keys, since the lookup happens in the setup named by
    // the first argument.
    QCOMPARE(descriptor.GetBalloonDataKey(-1, {{2, 1}}), QString("HCD"));
    QCOMPARE(descriptor.GetBalloonDataKey(1, {{2, 1}}), QString("default"));
    // The setup's own 0.4 ms are in its transfer function, not in this bound.
    QCOMPARE(descriptor.GetLoudspeakerSetups().value(-1)->GetDelay(), 0.0004);
    QCOMPARE(descriptor.GetDelay(-1), 0.0);

    // Switch 1 at position 1 and coupling switch 4 at position 13, so both file filters and the
    // coupling table take part in the comparison.
    const QMap<int, int> state{{1, 1}, {4, 13}};
    // First grid point, the 1000 Hz point and the last one.
    for (int index : {0, 140, 248})
    {
        const Complex expected = transfer->GetTransferFunction(index, state, true, false);
        const Complex actual = descriptor.GetTransferFunction(index, 1, state, true, false);
        QCOMPARE(actual.real(), expected.real());
        QCOMPARE(actual.imag(), expected.imag());
    }
    // Rules out that the comparisons above held merely because both sides were zero. Index 249 is
    // one past the grid and must give zero.
    QVERIFY(descriptor.GetTransferFunction(140, 1, state, true, false).abs() > 0.0);
    QCOMPARE(descriptor.GetTransferFunction(249, 1, state, false, false).abs(), 0.0);
}

void TestDspChannelDescriptor::unknownSetupKeyFallbacks()
{
    const DspChannelDescriptor descriptor(Json(kThreeSetups), nullptr);
    // An unknown key must not crash or pick another setup. Ids become -1, the balloon key
    // "default", and frequencies, delay and transfer function 0, so such a setup contributes no
    // sound instead of passing it unfiltered.
    const int unknown = 99;
    QCOMPARE(descriptor.GetSpeakerId(unknown), -1);
    QCOMPARE(descriptor.GetSpeakerType(unknown), -1);
    QCOMPARE(descriptor.GetBalloonDataKey(unknown, {{2, 1}}), QString("default"));
    QCOMPARE(descriptor.GetTransferFunction(140, unknown, {}, true, true).real(), 0.0);
    QCOMPARE(descriptor.GetTransferFunction(140, unknown, {}, true, true).imag(), 0.0);
    QVERIFY(descriptor.GetSwitchValues(unknown, 1).isEmpty());
    QCOMPARE(descriptor.GetSwitchDescription(unknown, 1), QString());
    QCOMPARE(descriptor.GetMergeFrequency(unknown), 0.0);
    QCOMPARE(descriptor.GetLowOptFrequency(unknown), 0.0);
    QCOMPARE(descriptor.GetHighOptFrequency(unknown), 0.0);
    QCOMPARE(descriptor.GetDelay(unknown), 0.0);
}

void TestDspChannelDescriptor::unreadableSetupsStayListedAndAreReported()
{
    // Expected messages have to be registered before the constructor runs, since it reads the
    // files. QTest fails the test if one of them does not appear.
    QTest::ignoreMessage(QtWarningMsg, "ControllerSetup file not found: :/Resources/missing.json");
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^ControllerSetup file is not valid JSON: :/Resources/setup_not_json.json"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"x\" is not a setup key"));
    const DspChannelDescriptor descriptor(Json(R"({"controllerSetups": {"0": "missing.json",
        "1": "setup_not_json.json", "2": "setup_full.json", "x": "setup_transfer.json"}})"),
        nullptr);

    // The two files that cannot be read keep their keys and report id -1, so the id list still
    // lines up with the key list. The entry "x" has no integer key to be listed under and is
    // dropped.
    QCOMPARE(descriptor.GetLoudspeakerSetups().keys(), QList<int>({0, 1, 2}));
    QCOMPARE(descriptor.GetSpeakerIds(), QList<int>({-1, -1, 42}));
    QVERIFY(descriptor.GetLoudspeakerSetups().value(1)->GetSwitchValues(4).isEmpty());

    // One result collects all three problems by file name, and the file that was read correctly
    // must not appear in it.
    const Trevalo::ReturnData result = descriptor.GetReadResult();
    QVERIFY(result.IsError());
    QVERIFY2(result.message.contains(":/Resources/missing.json"), qPrintable(result.message));
    QVERIFY2(result.message.contains(":/Resources/setup_not_json.json"), qPrintable(result.message));
    QVERIFY2(result.message.contains("setup_transfer.json"), qPrintable(result.message));
    QVERIFY(!result.message.contains("setup_full.json"));
}

void TestDspChannelDescriptor::castsByInterfaceId()
{
    DspChannelDescriptor descriptor(Json(kThreeSetups), nullptr);
    QObject* object = &descriptor;
    auto* channel = qobject_cast<DspChannelDescriptor_Interface*>(object);
    QVERIFY(channel);
    QCOMPARE(channel->GetSpeakerId(1), 7);
    // An interface base may lie at another address than the QObject base, so the result is
    // compared with the interface pointer. Asking by the class's own name must give the object
    // itself.
    QCOMPARE(object->qt_metacast("com.kelvon.Trevalo.AmplifierChannelDescriptor_Interface/1.0"),
        static_cast<void*>(channel));
    QVERIFY(object->qt_metacast("DspChannelDescriptor_Interface"));
    QCOMPARE(object->qt_metacast("DspChannelDescriptor"), static_cast<void*>(&descriptor));
}

void TestDspChannelDescriptor::cleanupTestCase()
{
    CouplingTestDatabase::Remove();
}

QTEST_GUILESS_MAIN(TestDspChannelDescriptor)
#include "tst_dspchanneldescriptor.moc"
