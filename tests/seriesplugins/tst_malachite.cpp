/*
 * Loads the staged plug-ins once for the whole run, then looks up each cabinet by name and holds
 * what its descriptor and its channels report against fixed expectations. Descriptors are reached
 * through the series plug-in, and channels through the descriptor plus an amplifier name, so a
 * missing link in that chain shows up as a null pointer that the tests check before use. The last
 * test takes another path: it sends one fake cabinet through the text export of several series and
 * compares the results line by line with the text from Beryl.
 */
#include "FakeRigging.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourcePointChannel.h"

#include <QBuffer>
#include <QtTest>

// The Malachite cabinets as the host reads them from the staged plug-in:
// the controller channel of each amplifier, the setups' switches and the
// absence of directivity data.
class MalachiteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void channelPerAmplifier_data();
    void channelPerAmplifier();
    void noCabinetCarriesDirectivity();
    void subwooferHasNoNominalDispersion();
    void sharedWriterDiffersOnlyInTheSystemLine_data();
    void sharedWriterDiffersOnlyInTheSystemLine();

private:
    LoudspeakerDescriptor_Interface* Cabinet(const QString& name) const;

    // A provider of this test's own, filled in initTestCase() and emptied in cleanupTestCase().
    // The raw descriptor pointers that the tests fetch are used only between those two calls.
    PluginProvider m_provider;
};

void MalachiteTest::initTestCase()
{
    // The directory has to be known before LoadPlugins() runs. The macro must expand to a string
    // literal, since QStringLiteral accepts nothing else.
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    const Trevalo::ReturnData loaded = m_provider.LoadPlugins();
    // A failure in initTestCase() makes Qt Test skip the test functions, so a failed load is
    // reported once, with its message, and not as a row of missing cabinets.
    QVERIFY2(loaded.IsSuccess(), qPrintable(loaded.message));
}

void MalachiteTest::cleanupTestCase()
{
    m_provider.Clear();
}

// Returns null when the series is not loaded, when it lacks the series interface or when it has no
// such descriptor, because qobject_cast passes null through. Callers verify the result first.
LoudspeakerDescriptor_Interface* MalachiteTest::Cabinet(const QString& name) const
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(QStringLiteral("Malachite")));
    return series ? qobject_cast<LoudspeakerDescriptor_Interface*>(series->GetLoudspeakerDescriptor(name)) : nullptr;
}

// In these rows the amplifier changes the channel name and the output mode (2 on Linnet, 8 on
// Osprey for the tops), while link, speaker type and speaker id stay with the cabinet. B and C
// differ in their speaker id, 27 against 22.
void MalachiteTest::channelPerAmplifier_data()
{
    QTest::addColumn<QString>("cabinet");
    QTest::addColumn<QString>("amplifier");
    QTest::addColumn<QString>("channelName");
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("speakerType");
    QTest::addColumn<int>("speakerId");
    QTest::addColumn<QStringList>("switches");
    const QStringList top{"CUT", "HFC", "CPL"};
    const QStringList sub{"---", "---"};
    QTest::newRow("B on Linnet") << "Malachite-B"
                                 << "Linnet"
                                 << "Linnet_Malachite-B" << 2 << 2 << 3 << 27 << top;
    QTest::newRow("B on Osprey") << "Malachite-B"
                                 << "Osprey"
                                 << "Osprey_Malachite-B" << 8 << 2 << 3 << 27 << top;
    QTest::newRow("C on Linnet") << "Malachite-C"
                                 << "Linnet"
                                 << "Linnet_Malachite-C" << 2 << 2 << 3 << 22 << top;
    QTest::newRow("C on Osprey") << "Malachite-C"
                                 << "Osprey"
                                 << "Osprey_Malachite-C" << 8 << 2 << 3 << 22 << top;
    QTest::newRow("SUB on Osprey") << "Malachite-A-SUB"
                                   << "Osprey"
                                   << "Osprey_Malachite-A-SUB" << 0 << 1 << 2 << 25 << sub;
}

void MalachiteTest::channelPerAmplifier()
{
    QFETCH(QString, cabinet);
    QFETCH(QString, amplifier);
    QFETCH(QString, channelName);
    QFETCH(int, outputMode);
    QFETCH(int, link);
    QFETCH(int, speakerType);
    QFETCH(int, speakerId);
    QFETCH(QStringList, switches);
    LoudspeakerDescriptor_Interface* descriptor = Cabinet(cabinet);
    QVERIFY(descriptor);
    // Holds in the Linnet rows too: the default belongs to the cabinet, not to the amplifier being
    // asked for.
    QCOMPARE(descriptor->GetDefaultAmplifier(), QStringLiteral("Osprey"));
    DspChannelDescriptor_Interface* channel = SourcePointChannel(descriptor, amplifier);
    QVERIFY(channel);
    QCOMPARE(channel->GetName(), channelName);
    QCOMPARE(channel->GetDefaultOutputMode(), outputMode);
    // One column serves both link values, so a cabinet whose recommended link is lower than its
    // maximum would need a second column.
    QCOMPARE(channel->GetMaxLink(), link);
    QCOMPARE(channel->GetRecommendedLink(), link);
    QCOMPARE(channel->GetSpeakerType(0), speakerType);
    QCOMPARE(channel->GetSpeakerId(0), speakerId);
    // Switches count from 1 and the list from 0, so "CUT" at index 0 is compared with switch 1.
    // Only as many switches as the row lists are compared: three for the tops, two for the
    // subwoofer.
    for (int i = 0; i < switches.size(); ++i)
        QCOMPARE(channel->GetSwitchDescription(0, i + 1), switches.at(i));
}

void MalachiteTest::noCabinetCarriesDirectivity()
{
    for (const char* name : {"Malachite-B", "Malachite-C", "Malachite-A-SUB"})
    {
        LoudspeakerDescriptor_Interface* descriptor = Cabinet(name);
        QVERIFY2(descriptor, name);
        QVERIFY2(!descriptor->HasBalloonData(), name);
        // Its name is its part name: the descriptor names none.
        QCOMPARE(descriptor->GetPartName(), QString(name));
    }
}

void MalachiteTest::subwooferHasNoNominalDispersion()
{
    LoudspeakerDescriptor_Interface* sub = Cabinet(QStringLiteral("Malachite-A-SUB"));
    QVERIFY(sub);
    // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing against 0.0, so these
    // two must be exactly zero.
    QCOMPARE(sub->GetNominalDispersionHor(), 0.0);
    QCOMPARE(sub->GetNominalDispersionVer(), 0.0);
    QVERIFY(!sub->GetShowBeam());
    QVERIFY(!sub->CanBeUsedInSubArrays());
    // The counterpart with a real dispersion of 60 by 40 shows that the zeros and the hidden beam
    // belong to the subwoofer and not to the whole series.
    LoudspeakerDescriptor_Interface* top = Cabinet(QStringLiteral("Malachite-B"));
    QVERIFY(top);
    QCOMPARE(top->GetNominalDispersionHor(), 60.0);
    QCOMPARE(top->GetNominalDispersionVer(), 40.0);
    QVERIFY(top->GetShowBeam());
}

void MalachiteTest::sharedWriterDiffersOnlyInTheSystemLine_data()
{
    // The series that carry the shared point-source writer beside Beryl,
    // by the name the host finds them under.
    QTest::addColumn<QString>("series");
    QTest::newRow("Malachite") << QStringLiteral("Malachite");
    QTest::newRow("Obsidian") << QStringLiteral("Obsidian");
    QTest::newRow("mixed SUB array") << QStringLiteral("Mixed SUB array");
}

void MalachiteTest::sharedWriterDiffersOnlyInTheSystemLine()
{
    QFETCH(QString, series);
    constexpr int kPointSource = 0x4000;
    FakeCabinet cabinet(Trevalo::LoudspeakerTypeFlags(kPointSource), 10.0, Point(), QList<Point>());
    cabinet.partNumber = QStringLiteral("15101");
    cabinet.level = 2.5;
    cabinet.dispersionHor = 60.0;
    cabinet.dispersionVer = 40.0;
    // The three settings come back in the exported name checked at the end: 1 as CUT, 0 as HFA0
    // and -4 as CPL-4.
    cabinet.switches = {{1, 1}, {2, 0}, {3, -4}};

    // Captures the cabinet by reference, so every export describes the same object and a
    // difference in the text can only come from the writer.
    auto exportWith = [&cabinet, this](const QString& name, int* status) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QTextStream stream(&buffer);
        auto* writer = qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(name));
        *status = writer ? writer->ExportToEase(&cabinet, stream) : -99;
        // QTextStream buffers its output; without the flush, bytes could still be empty or cut
        // short when it is split below.
        stream.flush();
        return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    };
    int berylStatus = -99;
    int status = -99;
    const QStringList beryl = exportWith(QStringLiteral("Beryl"), &berylStatus);
    const QStringList lines = exportWith(series, &status);
    // Both statuses come first: a missing writer leaves -99 and an empty text, and two empty texts
    // would agree with each other.
    QCOMPARE(berylStatus, 0);
    QCOMPARE(status, 0);
    // Equal counts keep beryl.at(i) in range in the loop. The split keeps empty parts, so a
    // missing final line break changes the count as well.
    QCOMPARE(lines.size(), beryl.size());
    // Line 6 of the text names the system twice.
    constexpr int kSystemLine = 5;
    for (int i = 0; i < lines.size(); ++i)
    {
        if (i != kSystemLine)
            QCOMPARE(lines.at(i), beryl.at(i));
    }
    // A single arg() call fills both places marked %1, so the Obsidian row expects "Obsidian"
    // twice. The name used for the lookup is also the one expected in the text.
    const QString system = QStringLiteral("    \"Used System\", \"%1\", \"%1\", \"LA\", 2.00, \"Kelvon\"");
    QCOMPARE(lines.at(kSystemLine), system.arg(series));
    QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("\"15101-PS_CUT_HFA0_CPL-4\"")));
}

QTEST_GUILESS_MAIN(MalachiteTest)
#include "tst_malachite.moc"
