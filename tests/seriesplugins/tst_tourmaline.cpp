/*
 * Checks the cabinets of the staged Tourmaline series against tables of expected values, then
 * places some of them to see which are reported as having no directivity. The series is loaded
 * once before the tests and cleared after the last one, and the tests share nothing but that
 * loaded state. QtTest calls a table test once per row of the slot with the same name plus _data.
 * Those tests walk from the cabinet descriptor to its source point, on to the channel of an
 * amplifier, and from there to setup 0 and its switches.
 */
#include "../loudspeaker/CabinetTestSupport.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "StagedSeries.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"

#include <QtTest>

// The Tourmaline cabinets as the host loads them: what the expectation
// table cannot state (types, channels per amplifier, setups, the shared
// article numbers and the missing directivity).
class TourmalineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cabinets_data();
    void cabinets();
    void setupSwitches_data();
    void setupSwitches();
    void placedCabinetsAreNamedAsSilent();

private:
    LoudspeakerDescriptor_Interface* Cabinet(const QString& name) const { return m_staged.Cabinet(name); }

    // Shared by the tests. Descriptor pointers taken from it are used only between Load() in
    // initTestCase() and Clear() in cleanupTestCase().
    StagedSeries m_staged;
};

void TourmalineTest::initTestCase()
{
    // A failure here makes QtTest skip the test functions, so they can count on a loaded series.
    QVERIFY(m_staged.Load(QStringLiteral("Tourmaline")));
}

void TourmalineTest::cleanupTestCase()
{
    // Runs after the last test function, when no test holds a descriptor pointer any more.
    m_staged.provider.Clear();
}

void TourmalineTest::cabinets_data()
{
    // The values of a row are streamed in the order of these columns, and cabinets() fetches them
    // by the same names and types. A new column therefore needs a value at the same place in the
    // rows and a matching QFETCH.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sub");
    // Name of the cabinet whose article number is expected, not the number itself. It has to be a
    // cabinet of this series, because cabinets() looks it up and reads the number from the result.
    QTest::addColumn<QString>("soldAs");
    QTest::addColumn<QString>("partName");
    // The part of the channel name that follows the amplifier and an underscore.
    QTest::addColumn<QString>("sourcePoint");
    // Empty: the cabinet runs on "Osprey" alone.
    QTest::addColumn<QString>("otherAmplifier");
    QTest::addColumn<int>("maxLink");
    QTest::addColumn<int>("recommendedLink");
    // Mode on "Osprey"; the next column holds the mode on the other amplifier and is not read in
    // rows that have none.
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<int>("otherOutputMode");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("speakerType");
    QTest::addColumn<int>("speakerId");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");

    const QString linnet = QStringLiteral("Linnet");
    // The one row with output modes other than 0: 8 on "Osprey" and 2 on "Linnet". Swapping the
    // two values would fail on both amplifiers.
    QTest::newRow("Tourmaline-A own output modes")
        << "Tourmaline-A" << false << "Tourmaline-A"
        << "Tourmaline-A"
        << "Tourmaline-A" << linnet << 2 << 2 << 8 << 2 << "Tourmaline-A" << 3 << 11 << 35.0 << 5.0;
    QTest::newRow("Tourmaline-D-TOP") << "Tourmaline-D-TOP" << false << "Tourmaline-D-TOP"
                                      << "Tourmaline-D-TOP"
                                      << "Tourmaline-D-TOP" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-D-TOP" << 1
                                      << 12 << 35.0 << 35.0;
    // The only row where the recommended link (1) is below the maximum (2), so mixing up the two
    // getters shows here. Its source point also has a "_PS" ending that the cabinet name lacks.
    QTest::newRow("Tourmaline-D-SUB") << "Tourmaline-D-SUB" << true << "Tourmaline-D-SUB"
                                      << "Tourmaline-D-SUB"
                                      << "Tourmaline-D-SUB_PS" << QString() << 2 << 1 << 0 << 0 << "Tourmaline-D-SUB"
                                      << 1 << 13 << 360.0 << 360.0;
    QTest::newRow("Tourmaline-B") << "Tourmaline-B" << false << "Tourmaline-B"
                                  << "Tourmaline-B"
                                  << "Tourmaline-B" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-B" << 1 << 14 << 60.0
                                  << 40.0;
    // Only the name, the part name and the dispersion (90 x 50 instead of 60 x 40) are its own.
    // Article number, source point, setup and speaker id 14 are those of Tourmaline-B.
    QTest::newRow("Tourmaline-F sold and set up as Tourmaline-B")
        << "Tourmaline-F" << false << "Tourmaline-B"
        << "Tourmaline-F"
        << "Tourmaline-B" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-B" << 1 << 14 << 90.0 << 50.0;
    QTest::newRow("Tourmaline-E-TOP") << "Tourmaline-E-TOP" << false << "Tourmaline-E-TOP"
                                      << "Tourmaline-E-TOP"
                                      << "Tourmaline-E-TOP" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-E-TOP" << 1
                                      << 4 << 75.0 << 40.0;
    QTest::newRow("Tourmaline-E-SUB") << "Tourmaline-E-SUB" << true << "Tourmaline-E-SUB"
                                      << "Tourmaline-E-SUB"
                                      << "Tourmaline-E-SUB_PS" << QString() << 1 << 1 << 0 << 0 << "Tourmaline-E-SUB"
                                      << 2 << 5 << 360.0 << 360.0;
    QTest::newRow("Tourmaline-G") << "Tourmaline-G" << false << "Tourmaline-G"
                                  << "Tourmaline-G"
                                  << "Tourmaline-G" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-G" << 1 << 17 << 45.0
                                  << 45.0;
    // Upright and turned are two descriptors of one cabinet: 40 x 65 here, 65 x 40 in the next
    // row. Both expect the article number of the turned one and share part name, setup and speaker
    // id 18.
    QTest::newRow("Tourmaline-H upright horn")
        << "Tourmaline-H-40x65" << false << "Tourmaline-H-65x40"
        << "Tourmaline-H"
        << "Tourmaline-H" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-H" << 1 << 18 << 40.0 << 65.0;
    QTest::newRow("Tourmaline-H turned horn")
        << "Tourmaline-H-65x40" << false << "Tourmaline-H-65x40"
        << "Tourmaline-H"
        << "Tourmaline-H" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-H" << 1 << 18 << 65.0 << 40.0;
    QTest::newRow("Tourmaline-J links four")
        << "Tourmaline-J" << false << "Tourmaline-J"
        << "Tourmaline-J"
        << "Tourmaline-J" << linnet << 4 << 4 << 0 << 0 << "Tourmaline-J" << 1 << 19 << 85.0 << 85.0;
    // Same pattern as Tourmaline-H: the dispersion is swapped between the two rows while speaker
    // id 20 stays.
    QTest::newRow("Tourmaline-K upright horn")
        << "Tourmaline-K-40x90" << false << "Tourmaline-K-90x40"
        << "Tourmaline-K"
        << "Tourmaline-K" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-K" << 1 << 20 << 40.0 << 90.0;
    QTest::newRow("Tourmaline-K turned horn")
        << "Tourmaline-K-90x40" << false << "Tourmaline-K-90x40"
        << "Tourmaline-K"
        << "Tourmaline-K" << linnet << 2 << 2 << 0 << 0 << "Tourmaline-K" << 1 << 20 << 90.0 << 40.0;
}

void TourmalineTest::cabinets()
{
    QFETCH(QString, name);
    QFETCH(bool, sub);
    QFETCH(QString, soldAs);
    QFETCH(QString, partName);
    QFETCH(QString, sourcePoint);
    QFETCH(QString, otherAmplifier);
    QFETCH(int, maxLink);
    QFETCH(int, recommendedLink);
    QFETCH(int, outputMode);
    QFETCH(int, otherOutputMode);
    QFETCH(QString, setup);
    QFETCH(int, speakerType);
    QFETCH(int, speakerId);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);

    LoudspeakerDescriptor_Interface* cabinet = Cabinet(name);
    // QVERIFY returns from the function on failure, so the calls below never go through a null
    // pointer.
    QVERIFY(cabinet);
    QCOMPARE(cabinet->GetName(), name);
    // The flags are compared as a whole, so an additional type flag fails the row as well as a
    // wrong one.
    QCOMPARE(cabinet->GetType(),
        Trevalo::LoudspeakerTypeFlags(sub ? Trevalo::LoudspeakerSub : Trevalo::LoudspeakerPointSource));
    QCOMPARE(cabinet->GetShowBeam(), !sub);
    QVERIFY(!cabinet->CanBeUsedInSubArrays());
    QVERIFY(!cabinet->CanBeUsedInMainArrays());
    QCOMPARE(cabinet->GetPartName(), partName);
    QCOMPARE(cabinet->GetPartNumber(), Cabinet(soldAs)->GetPartNumber());
    QCOMPARE(cabinet->GetNominalDispersionHor(), horizontal);
    QCOMPARE(cabinet->GetNominalDispersionVer(), vertical);
    // No directivity data: such a cabinet must never look measured.
    QVERIFY(!cabinet->HasBalloonData());

    const QList<QObject*> points = cabinet->GetSourcePointDescriptors();
    // With exactly one source point, checking the first one below covers the whole cabinet.
    QCOMPARE(points.size(), 1);
    SourcePointDescriptor_Interface* point = StagedSeries::FirstSourcePoint(cabinet);
    QVERIFY(point);
    // Reading is forced first. Without it, missing data could just mean that nothing had been read
    // yet; after it, the checks say that there is nothing to read.
    point->ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    QVERIFY(!point->HasBalloonData());
    QVERIFY(point->GetFrequencyVector().isEmpty());

    QCOMPARE(point->GetDefaultAmplifier(), QStringLiteral("Osprey"));
    // Channels to check: "Osprey" in every row, plus "Linnet" where the row names it. A row with
    // no other amplifier must instead have no "Linnet" channel at all.
    QStringList amplifiers{QStringLiteral("Osprey")};
    if (!otherAmplifier.isEmpty())
        amplifiers.append(otherAmplifier);
    else
        QVERIFY(!StagedSeries::ChannelOf(point, QStringLiteral("Linnet")));
    // qAsConst keeps the range-for from detaching the list.
    for (const QString& amplifier : qAsConst(amplifiers))
    {
        DspChannelDescriptor_Interface* channel = StagedSeries::ChannelOf(point, amplifier);
        // The message names the amplifier because one row covers up to two of them.
        QVERIFY2(channel, qPrintable(amplifier));
        // For Tourmaline-D-SUB this gives "Osprey_Tourmaline-D-SUB_PS", for Tourmaline-F on the
        // other amplifier "Linnet_Tourmaline-B".
        QCOMPARE(channel->GetName(), amplifier + QLatin1Char('_') + sourcePoint);
        QCOMPARE(channel->GetMaxLink(), maxLink);
        QCOMPARE(channel->GetRecommendedLink(), recommendedLink);
        QCOMPARE(channel->GetDefaultOutputMode(), amplifier == otherAmplifier ? otherOutputMode : outputMode);
        // Exactly one setup, under key 0. If the key were missing, the test would end here, before
        // value(0) could return a null default that the next lines would use.
        QCOMPARE(channel->GetLoudspeakerSetups().keys(), QList<int>{0});
        const LoudspeakerSetup* loudspeakerSetup = channel->GetLoudspeakerSetups().value(0);
        QCOMPARE(loudspeakerSetup->GetName(), setup);
        // The display name is "---" whatever the cabinet, while GetName() carries the real setup
        // name.
        QCOMPARE(loudspeakerSetup->GetDisplayName(), QStringLiteral("---"));
        QCOMPARE(channel->GetSpeakerType(0), speakerType);
        QCOMPARE(channel->GetSpeakerId(0), speakerId);
    }
}

void TourmalineTest::setupSwitches_data()
{
    QTest::addColumn<QString>("name");
    // Position i in the list stands for switch i + 1. The length counts too, since setupSwitches()
    // expects no description after the last entry.
    QTest::addColumn<QStringList>("descriptions");
    // Ends of the value range of the "CPL" switch. Rows without that switch carry 0 and 0, which
    // are not compared.
    QTest::addColumn<int>("cplFrom");
    QTest::addColumn<int>("cplTo");

    const QStringList standard{QStringLiteral("CUT"), QStringLiteral("HFA"), QStringLiteral("CPL")};
    QTest::newRow("Tourmaline-A boosts up to 5 dB")
        << "Tourmaline-A" << QStringList{QStringLiteral("HFC"), QStringLiteral("LFC"), QStringLiteral("CPL")} << -9
        << 5;
    // The blank "---" entry still takes up number 1, so "HFC" is switch 2 and "CPL" stays switch
    // 3.
    QTest::newRow("Tourmaline-D-TOP blank first switch")
        << "Tourmaline-D-TOP" << QStringList{QStringLiteral("---"), QStringLiteral("HFC"), QStringLiteral("CPL")} << -9
        << 0;
    QTest::newRow("Tourmaline-D-SUB with Jade-A")
        << "Tourmaline-D-SUB" << QStringList{QStringLiteral("+Jade-A")} << 0 << 0;
    QTest::newRow("Tourmaline-E-SUB 100 Hz") << "Tourmaline-E-SUB" << QStringList{QStringLiteral("100Hz")} << 0 << 0;
    // The cabinet name doubles as the row name. Of the two orientations of Tourmaline-H and
    // Tourmaline-K, one each is listed.
    for (const char* name : {"Tourmaline-B", "Tourmaline-F", "Tourmaline-E-TOP", "Tourmaline-G", "Tourmaline-H-40x65",
             "Tourmaline-J", "Tourmaline-K-90x40"})
        QTest::newRow(name) << name << standard << -9 << 0;
}

void TourmalineTest::setupSwitches()
{
    QFETCH(QString, name);
    QFETCH(QStringList, descriptions);
    QFETCH(int, cplFrom);
    QFETCH(int, cplTo);

    LoudspeakerDescriptor_Interface* cabinet = Cabinet(name);
    QVERIFY(cabinet);
    SourcePointDescriptor_Interface* point = StagedSeries::FirstSourcePoint(cabinet);
    QVERIFY(point);
    DspChannelDescriptor_Interface* channel = StagedSeries::ChannelOf(point);
    QVERIFY(channel);
    for (int i = 0; i < descriptions.size(); ++i)
        QCOMPARE(channel->GetSwitchDescription(0, i + 1), descriptions.at(i));
    // Asks one number past the last: with the three standard switches this is switch 4, which must
    // have an empty description.
    QCOMPARE(channel->GetSwitchDescription(0, descriptions.size() + 1), QString());
    // indexOf() gives -1 when there is no "CPL", which becomes 0 here, a number no switch has. In
    // the standard list the index is 2, so the switch is 3.
    const int cpl = descriptions.indexOf(QStringLiteral("CPL")) + 1;
    if (cpl > 0)
    {
        // The first and last key are taken as the ends of the range, which relies on the keys
        // being in ascending order.
        const QList<int> steps = channel->GetSwitchValues(0, cpl).keys();
        QCOMPARE(steps.first(), cplFrom);
        QCOMPARE(steps.last(), cplTo);
    }
}

void TourmalineTest::placedCabinetsAreNamedAsSilent()
{
    // Placed in a project, they are among the cabinets the host names as
    // adding nothing to SPL maps; a subwoofer with directivity data is not.
    auto* jade = qobject_cast<LoudspeakerSeries_Interface*>(m_staged.provider.GetPlugin(QStringLiteral("SUBs")));
    // The subwoofer series must be present in the same provider, under the name "SUBs" and not
    // "Jade"; otherwise there is nothing to contrast with.
    QVERIFY(jade);
    TestSupport::CabinetFixture fixture;
    const QSharedPointer<Loudspeaker> top =
        fixture.MakeCabinet(m_staged.series->GetLoudspeakerDescriptor("Tourmaline-A"));
    // Asked for without an orientation, yet expected below as "Tourmaline-H-65x40", the turned
    // variant.
    const QSharedPointer<Loudspeaker> turned =
        fixture.MakeCabinet(m_staged.series->GetLoudspeakerDescriptor("Tourmaline-H"));
    const QSharedPointer<Loudspeaker> sub =
        fixture.MakeCabinet(m_staged.series->GetLoudspeakerDescriptor("Tourmaline-E-SUB"));
    const QSharedPointer<Loudspeaker> measured = fixture.MakeCabinet(jade->GetLoudspeakerDescriptor("Jade-A-SUB"));
    // Makes sure of the contrast: if this cabinet had no data either, its absence from the list
    // below would prove nothing.
    QVERIFY(measured->HasBalloonData());
    // The result is in alphabetical order, not in the order passed: Tourmaline-E-SUB goes in last
    // but comes out before Tourmaline-H-65x40.
    QCOMPARE(Loudspeaker::GetNamesWithoutDirectivity({top.data(), measured.data(), turned.data(), sub.data()}),
        (QStringList{
            QStringLiteral("Tourmaline-A"), QStringLiteral("Tourmaline-E-SUB"), QStringLiteral("Tourmaline-H-65x40")}));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TourmalineTest)
#include "tst_tourmaline.moc"
