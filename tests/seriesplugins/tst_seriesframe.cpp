/*
 * Builds SeriesPlugin objects straight from a small table, without a plug-in loader, and checks
 * how they read their resources, register cabinets, answer interface casts and translate texts.
 * Each test starts from TestTable and adjusts its copy. All but the first clear the rigging files,
 * because the unusable ones log warnings while the plug-in is constructed. The registration tests
 * share one cycle: a plug-in enters its cabinets into a provider on request and takes its own out
 * again when it is destroyed.
 */
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "SeriesFrame/src/Controller/SeriesPlugin.h"

#include <QTextStream>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The shared series frame on its own, with a table of test resources: what
// every series inherits from it whatever its table says.
class SeriesFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void brokenRiggingIsNamedAndNeverOffered();
    void unloadRemovesOnlyOwnDescriptors();
    void nullProviderRegistersAndRemovesNothing();
    void unreadableCabinetIsNeverRegistered();
    void spectralDesireIsReadInFileOrder();
    void interfaceCastsByNameAndId();
    void seriesNameIsNeverTranslated();
    void pointSourceWriterWithoutCabinetWritesNothing();
};

namespace
{

// One usable rigging file and four that fail in different ways, plus one cabinet. Two of the three
// rigging roles name unusable files, so their getters have to return null. Roles are named without
// the ".json" ending.
SeriesTable TestTable()
{
    SeriesTable table;
    table.name = QStringLiteral("FrameTest");
    table.riggingFiles = QStringList{QStringLiteral("GoodFrame.json"), QStringLiteral("WeightlessFrame.json"),
        QStringLiteral("PointlessFrame.json"), QStringLiteral("BrokenFrame.json"), QStringLiteral("Missing.json")};
    table.cabinetFiles = QStringList{QStringLiteral("Cabinet.json")};
    table.stackingFrame = QStringLiteral("GoodFrame");
    table.flyingAdapter = QStringLiteral("WeightlessFrame");
    table.compressionFrame = QStringLiteral("PointlessFrame");
    table.spectralDesireFile = QStringLiteral("Desire.dat");
    return table;
}

// Translates every text, to show which texts are translated at all.
class EverythingTranslator : public QTranslator
{
public:
    // Ignores the context and answers every request, so any text that passes through translation
    // comes back with the prefix.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QStringLiteral("translated ") + QLatin1String(sourceText);
    }
    // No file is ever loaded, so the base class would report this translator as empty.
    bool isEmpty() const override { return false; }
};

} // namespace

// Each unusable file must be named with its reason, in the log and in the collected result, and
// must not be offered for any role.
void SeriesFrameTest::brokenRiggingIsNamedAndNeverOffered()
{
    // Expected messages have to be announced before the plug-in is constructed. Each announcement
    // takes one message, and the test fails if that message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("WeightlessFrame.json is not offered:.*weight"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("PointlessFrame.json is not offered:.*rear, bottom"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("BrokenFrame.json is not offered:.*not valid JSON"));
    // The absent file produces two warnings, one that it was not found and one that it is not
    // offered.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Descriptor file not found"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Missing.json is not offered"));
    const SeriesPlugin plugin(TestTable());

    // A single result gathers all failures, so one bad file must not hide the next.
    const Trevalo::ReturnData result = plugin.GetRiggingReadResult();
    QVERIFY(result.IsError());
    for (const char* file : {"WeightlessFrame.json", "PointlessFrame.json", "BrokenFrame.json", "Missing.json"})
        QVERIFY2(result.message.contains(QLatin1String(file)), qPrintable(result.message));
    // The usable file must not be blamed along with the others.
    QVERIFY(!result.message.contains(QLatin1String("GoodFrame.json")));

    auto* good = qobject_cast<RiggingHardwareDescriptor_Interface*>(plugin.GetStackingFrameDescriptor());
    QVERIFY(good);
    // Shows that the file's content was read, not merely that an object exists.
    QCOMPARE(good->GetWeight(), 12.0);
    QVERIFY(!plugin.GetFlyingAdapterDescriptor());
    QVERIFY(!plugin.GetCompressionFrameDescriptor());
}

void SeriesFrameTest::unloadRemovesOnlyOwnDescriptors()
{
    LoudspeakerDescriptorProvider provider;
    SeriesTable table = TestTable();
    table.riggingFiles.clear();
    // Held by pointer so that each plug-in can be destroyed at a chosen moment while the provider
    // lives on.
    auto first = std::make_unique<SeriesPlugin>(table);
    auto second = std::make_unique<SeriesPlugin>(table);
    first->InitializeLoudspeakerDescriptorProvider(&provider);
    // The second series brings a cabinet of the same name, which the
    // registry refuses; destroying it must not take the first one's away.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Frame Test Top"));
    second->InitializeLoudspeakerDescriptorProvider(&provider);
    // Kept to compare identity: a cabinet of the same name from the second plug-in would be a
    // different object.
    const QObject* registered = provider.GetLoudspeakerDescriptor(QStringLiteral("Frame Test Top"));
    QCOMPARE(registered, first->GetLoudspeakerDescriptor(QStringLiteral("Frame Test Top")));

    // Removing by name alone would drop the first plug-in's cabinet here.
    second.reset();
    QCOMPARE(
        static_cast<const QObject*>(provider.GetLoudspeakerDescriptor(QStringLiteral("Frame Test Top"))), registered);
    first.reset();
    QVERIFY(!provider.GetLoudspeakerDescriptor(QStringLiteral("Frame Test Top")));
}

void SeriesFrameTest::nullProviderRegistersAndRemovesNothing()
{
    LoudspeakerDescriptorProvider provider;
    SeriesTable table = TestTable();
    table.riggingFiles.clear();
    {
        SeriesPlugin plugin(table);
        // A null provider is accepted and must not block the later registration with a real one.
        plugin.InitializeLoudspeakerDescriptorProvider(nullptr);
        QVERIFY(provider.GetLoudspeakerDescriptorNames().isEmpty());
        plugin.InitializeLoudspeakerDescriptorProvider(&provider);
        QCOMPARE(provider.GetLoudspeakerDescriptorNames(), QStringList{QStringLiteral("Frame Test Top")});
    }
    // The plug-in left its scope just above, and its destructor has taken the cabinet out again.
    QVERIFY(provider.GetLoudspeakerDescriptorNames().isEmpty());
    // A registry that is gone before the plug-in is not touched.
    auto registry = std::make_unique<LoudspeakerDescriptorProvider>();
    SeriesPlugin survivor(table);
    survivor.InitializeLoudspeakerDescriptorProvider(registry.get());
    // Turns the usual order round: the registry goes first and the plug-in's destructor runs at
    // the end of the function. Nothing is compared, as touching the destroyed registry would show
    // up as a crash.
    registry.reset();
}

void SeriesFrameTest::unreadableCabinetIsNeverRegistered()
{
    SeriesTable table = TestTable();
    table.riggingFiles.clear();
    // Placed in front of the good cabinet, so the test also shows that reading goes on after a
    // failure.
    table.cabinetFiles.prepend(QStringLiteral("BrokenCabinet.json"));
    // Patterns are tried in the order given here and each takes one message, so this looser one
    // must come before the stricter.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("BrokenCabinet.json"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("BrokenCabinet.json is not offered"));
    SeriesPlugin plugin(table);
    LoudspeakerDescriptorProvider provider;
    plugin.InitializeLoudspeakerDescriptorProvider(&provider);
    QCOMPARE(provider.GetLoudspeakerDescriptorNames(), QStringList{QStringLiteral("Frame Test Top")});
    // The empty descriptor's empty name finds nothing either.
    QVERIFY(!plugin.GetLoudspeakerDescriptor(QString()));
}

void SeriesFrameTest::spectralDesireIsReadInFileOrder()
{
    SeriesTable table = TestTable();
    table.riggingFiles.clear();
    SeriesPlugin plugin(table);
    // The values are there right after construction, without a separate call.
    QCOMPARE(plugin.GetSpectralDesire().size(), 249);
    QCOMPARE(plugin.GetSpectralDesire().first(), -35.0);
    // The file rises in steps of 0.125, so the last value is -35 + 248 * 0.125 = -4. First and
    // last together would expose a reversed order.
    QCOMPARE(plugin.GetSpectralDesire().at(248), -35.0 + 248 * 0.125);
    // Reading again must replace the values; appending would give 498.
    plugin.InitializeSpectralDesire();
    QCOMPARE(plugin.GetSpectralDesire().size(), 249);

    // A file that does not exist leaves the list empty.
    table.spectralDesireFile = QStringLiteral("NoSuchDesire.dat");
    QVERIFY(SeriesPlugin(table).GetSpectralDesire().isEmpty());
}

void SeriesFrameTest::interfaceCastsByNameAndId()
{
    SeriesTable table = TestTable();
    table.riggingFiles.clear();
    SeriesPlugin plugin(table);
    // The moc-style cast returns an untyped address, so it must already point at the interface
    // part of the object.
    void* series = plugin.qt_metacast("LoudspeakerSeries_Interface");
    QVERIFY(series);
    // qobject_cast asks for an interface by its id, so the id has to lead to the same address as
    // the name.
    QCOMPARE(plugin.qt_metacast(LoudspeakerSeries_Interface_iid), series);
    // The interface is a further base class at its own offset; returning the object's own address
    // would break every call made through it.
    QVERIFY(series != static_cast<void*>(&plugin));
    void* registration = plugin.qt_metacast("Plugin_Interface");
    QVERIFY(registration);
    QCOMPARE(plugin.qt_metacast(Plugin_Interface_iid), registration);
    QVERIFY(!plugin.qt_metacast(nullptr));
    QCOMPARE(plugin.qt_metacast("QObject"), static_cast<void*>(&plugin));
    // Without a cabinet to look at, the answer is one per position.
    QCOMPARE(plugin.GetDefaultCabinetsPerSubArrayPosition(nullptr), 1);
}

void SeriesFrameTest::seriesNameIsNeverTranslated()
{
    SeriesTable table = TestTable();
    table.riggingFiles.clear();
    SeriesPlugin plugin(table);
    EverythingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // All three texts are fetched while the translator is installed and compared only after it is
    // removed, because a failed QCOMPARE leaves the function at once.
    const QString name = plugin.GetName();
    // Both base interfaces have a GetName, and the cast picks the one used for registration.
    const QString registrationName = static_cast<Plugin_Interface&>(plugin).GetName();
    const QString verdict = plugin.GetLimitDescription(false, 50.0);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(name, QStringLiteral("FrameTest"));
    QCOMPARE(registrationName, QStringLiteral("FrameTest"));
    // Proves that the translator was really at work; without it the two unchanged names would show
    // nothing.
    QCOMPARE(verdict, QStringLiteral("translated Load OK"));
}

void SeriesFrameTest::pointSourceWriterWithoutCabinetWritesNothing()
{
    SeriesTable table = TestTable();
    table.riggingFiles.clear();
    const SeriesPlugin plugin(table);
    QString text;
    QTextStream stream(&text);
    QVERIFY(!plugin.ExportPointSourceToEase(nullptr, stream));
    // Flushed first, so that text still waiting in the stream would be noticed.
    stream.flush();
    QVERIFY(text.isEmpty());
}

QTEST_GUILESS_MAIN(SeriesFrameTest)
#include "tst_seriesframe.moc"
