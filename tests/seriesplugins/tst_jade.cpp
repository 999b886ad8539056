/*
 * Checks the subwoofers of the series "SUBs" as they come out of the staged plug-ins, comparing
 * each cabinet with a table row. The plug-ins are loaded once in initTestCase and shared by all
 * tests through m_staged, which the tests only read, so their order does not matter. From a
 * cabinet the checks go on to its first source point and from there to the DSP channel, where
 * links, speaker ids, setups and switches are found.
 */
#include "StagedSeries.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"

#include <QtTest>

// The Jade subwoofers as the host loads them: what the expectation table
// cannot state, the cabinets themselves (the VAV columns, the shared article
// numbers and balloons, source points, DSP channels and setups).
class JadeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void foundUnderItsSeriesName();
    void cabinets_data();
    void cabinets();
    void setupSwitches_data();
    void setupSwitches();

private:
    // Callers check the result with QVERIFY before use, so a wrong name in a table row ends that
    // row and not the program.
    LoudspeakerDescriptor_Interface* Cabinet(const QString& name) const { return m_staged.Cabinet(name); }

    StagedSeries m_staged;
};

void JadeTest::initTestCase()
{
    // If this fails, Qt Test skips the test functions but still calls cleanupTestCase.
    QVERIFY(m_staged.Load(QStringLiteral("SUBs")));
}

void JadeTest::cleanupTestCase()
{
    m_staged.provider.Clear();
}

void JadeTest::foundUnderItsSeriesName()
{
    // Projects and the other series name it "SUBs", never after its sheet.
    QVERIFY(!m_staged.provider.GetPlugin(QStringLiteral("Jade")));
    // The series interface is not itself a QObject type, so dynamic_cast crosses over to the
    // QObject side of the same object; qobject_cast needs a QObject pointer to start from.
    QCOMPARE(m_staged.provider.GetPlugin(QStringLiteral("SUBs")), dynamic_cast<QObject*>(m_staged.series));
    // The registry must name this series as the owner of every cabinet it lists.
    for (QObject* object :
        m_staged.series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll)))
        QCOMPARE(m_staged.provider.GetLoudspeakerDescriptorProvider()->GetOwner(
                     qobject_cast<LoudspeakerDescriptor_Interface*>(object)->GetName()),
            dynamic_cast<QObject*>(m_staged.series));
}

void JadeTest::cabinets_data()
{
    // The column soldAs names the cabinet whose article number is shared, stem is the channel name
    // without its amplifier prefix, and link serves as both the maximum and the recommended value.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cabinetsPerPosition");
    QTest::addColumn<QString>("soldAs");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("speakerId");
    QTest::addColumn<QString>("balloon");
    // Metres and kilograms, as the descriptor answers them.
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("gravityX");

    // 0 cabinets per position: free, one by default.
    QTest::newRow("Jade-A-SUB free") << "Jade-A-SUB" << 0 << "Jade-A-SUB"
                                     << "Jade-A-SUB" << 1 << "Jade-A-SUB" << 24 << "Jade-A.dat" << 0.58 << 102.0
                                     << -0.341;
    // A VAV entry is fixed at three per position, but its height and weight are still those of one
    // cabinet, 0.58 and 102, as in the row above. Only stem, setup and balloon differ.
    QTest::newRow("Jade-A VAV column of three")
        << "3xJade-A-SUB VAV" << 3 << "Jade-A-SUB"
        << "Jade-A-SUB_VAV" << 1 << "Jade-A-SUB VAV" << 24 << "Jade-A_VAV.dat" << 0.58 << 102.0 << -0.341;
    QTest::newRow("Jade-C-SUB") << "Jade-C-SUB" << 0 << "Jade-C-SUB"
                                << "Jade-C-SUB" << 2 << "Jade-C-SUB" << 52 << "Jade-C.dat" << 0.476 << 44.0 << -0.35;
    QTest::newRow("Jade-D-SUB") << "Jade-D-SUB" << 0 << "Jade-D-SUB"
                                << "Jade-D-SUB" << 2 << "Jade-D-SUB" << 83 << "Jade-D.dat" << 0.488 << 43.0 << -0.325;
    QTest::newRow("Jade-D VAV") << "3xJade-D-SUB VAV" << 3 << "Jade-D-SUB"
                                << "Jade-D-SUB_VAV" << 2 << "Jade-D-SUB VAV" << 83 << "Jade-D_VAV.dat" << 0.488 << 43.0
                                << -0.325;
    // It shares article, balloon, size and weight with Jade-D-SUB. What sets it apart is the
    // channel, the setup and the speaker id, 102 instead of 83. The setup is spelled INFRA where
    // the cabinet says INF.
    QTest::newRow("Jade-D-INF the D cabinet with its own setup")
        << "Jade-D-INF" << 0 << "Jade-D-SUB"
        << "Jade-D-INF" << 2 << "Jade-D-INFRA" << 102 << "Jade-D.dat" << 0.488 << 43.0 << -0.325;
    // With this row four cabinets share the article of Jade-D-SUB: the plain one, its VAV column,
    // the INF and the INF column.
    QTest::newRow("Jade-D-INF VAV") << "3xJade-D-INF VAV" << 3 << "Jade-D-SUB"
                                    << "Jade-D-INF_VAV" << 2 << "Jade-D-INFRA VAV" << 102 << "Jade-D_VAV.dat" << 0.488
                                    << 43.0 << -0.325;
    QTest::newRow("Jade-E-SUB") << "Jade-E-SUB" << 0 << "Jade-E-SUB"
                                << "Jade-E-SUB" << 2 << "Jade-E-SUB" << 122 << "Jade-E.dat" << 0.17 << 18.74 << -0.185;
    QTest::newRow("Jade-F-SUB") << "Jade-F-SUB" << 0 << "Jade-F-SUB"
                                << "Jade-F-SUB" << 1 << "Jade-F-SUB" << 101 << "Jade-F.dat" << 0.58 << 106.0 << -0.341;
    QTest::newRow("Jade-F VAV") << "3xJade-F-SUB VAV" << 3 << "Jade-F-SUB"
                                << "Jade-F-SUB_VAV" << 1 << "Jade-F-SUB VAV" << 101 << "Jade-F_VAV.dat" << 0.58 << 106.0
                                << -0.341;
}

void JadeTest::cabinets()
{
    QFETCH(QString, name);
    QFETCH(int, cabinetsPerPosition);
    QFETCH(QString, soldAs);
    QFETCH(QString, stem);
    QFETCH(int, link);
    QFETCH(QString, setup);
    QFETCH(int, speakerId);
    QFETCH(QString, balloon);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(double, gravityX);

    LoudspeakerDescriptor_Interface* cabinet = Cabinet(name);
    QVERIFY(cabinet);
    QCOMPARE(cabinet->GetType(), Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub));
    QVERIFY(cabinet->CanBeUsedInSubArrays());
    // A table value of 3 means fixed with a default of 3, while 0 means not fixed with a default
    // of 1, which is what qMax yields.
    QCOMPARE(cabinet->HasFixedCabinetsPerSubArrayPosition(), cabinetsPerPosition > 0);
    QCOMPARE(cabinet->GetDefaultCabinetsPerSubArrayPosition(), qMax(1, cabinetsPerPosition));
    // The series has to give the same answer as the cabinet itself.
    QCOMPARE(m_staged.series->GetDefaultCabinetsPerSubArrayPosition(dynamic_cast<QObject*>(cabinet)),
        qMax(1, cabinetsPerPosition));
    QCOMPARE(cabinet->GetPartName(), name);
    // Going from cabinet to number and back to a name does not return to the start for shared
    // articles: 3xJade-A-SUB VAV keeps its own part name, but its number leads to Jade-A-SUB.
    QCOMPARE(cabinet->GetPartNumber(), Cabinet(soldAs)->GetPartNumber());
    QCOMPARE(m_staged.series->GetPartName(cabinet->GetPartNumber()), soldAs);
    QCOMPARE(cabinet->GetSize().height(), height);
    QCOMPARE(cabinet->GetWeight(), weight);
    QCOMPARE(cabinet->GetCenterOfGravity(Trevalo::MountingStacked).x(), gravityX);
    // The cabinet stands on the one below: mounted at its own height, it
    // carries the next at its top.
    QCOMPARE(cabinet->GetMountingPoint(Trevalo::MountingStacked, QString()).z(), -height);
    // The spacing in a stack is the difference of the two points. For Jade-E-SUB they lie at -0.17
    // and 0, so the next cabinet sits 0.17 higher.
    QCOMPARE(cabinet->GetConnectionPoint(Trevalo::MountingStacked, QString()).z(), 0.0);

    const QList<QObject*> points = cabinet->GetSourcePointDescriptors();
    QCOMPARE(points.size(), 1);
    SourcePointDescriptor_Interface* point = StagedSeries::FirstSourcePoint(cabinet);
    QVERIFY(point);
    QCOMPARE(point->GetDefaultAmplifier(), QStringLiteral("Osprey"));
    DspChannelDescriptor_Interface* channel = StagedSeries::ChannelOf(point);
    QVERIFY(channel);
    QCOMPARE(channel->GetName(), QStringLiteral("Osprey_") + stem);
    // There is a channel for Osprey only; asking for Linnet must give null and not fall back to
    // the default amplifier.
    QVERIFY(!point->GetDspChannelDescriptor(QStringLiteral("Linnet")));
    QCOMPARE(channel->GetMaxLink(), link);
    QCOMPARE(channel->GetRecommendedLink(), link);
    QCOMPARE(channel->GetDefaultOutputMode(), 0);
    // The key found here selects the speaker id, the speaker type and the setup in the checks that
    // follow.
    const int key = channel->GetDefaultLoudspeakerSetupKey(Trevalo::MountingStacked);
    QCOMPARE(key, 0);
    QCOMPARE(channel->GetSpeakerId(key), speakerId);
    QCOMPARE(channel->GetSpeakerType(key), 2);
    QCOMPARE(channel->GetLoudspeakerSetups().value(key)->GetFullName(), setup);

    // The data is requested for immediate reading because the next two checks look at it without
    // waiting.
    point->ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    QVERIFY(point->HasBalloonData());
    QCOMPARE(point->GetBalloonDataFilename(QStringLiteral("default")), balloon);
}

void JadeTest::setupSwitches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("switchNumber");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("values");

    const QStringList offOn{QStringLiteral("off"), QStringLiteral("on")};
    // Switches are numbered from 1. On the Jade-A the first is INFRA, and the VAV column is
    // checked at its second.
    QTest::newRow("Jade-A infra") << "Jade-A-SUB" << 1 << "INFRA" << offOn;
    QTest::newRow("Jade-A VAV switch") << "3xJade-A-SUB VAV" << 2 << "VAV" << offOn;
    QTest::newRow("Jade-C 100 Hz") << "Jade-C-SUB" << 1 << "100Hz" << offOn;
    // A number past the last switch gives an empty description and no values instead of failing.
    QTest::newRow("Jade-C has one switch") << "Jade-C-SUB" << 2 << QString() << QStringList();
    QTest::newRow("Jade-D 100 Hz") << "Jade-D-SUB" << 1 << "100Hz" << offOn;
    // A blank switch differs from a missing one: it has the description "---" and a single value.
    QTest::newRow("Jade-D-INF blank switch") << "Jade-D-INF" << 1 << "---" << QStringList{QStringLiteral("--")};
    QTest::newRow("Jade-D-INF VAV switch") << "3xJade-D-INF VAV" << 2 << "VAV" << offOn;
    QTest::newRow("Jade-E 100 Hz") << "Jade-E-SUB" << 1 << "100Hz" << offOn;
    QTest::newRow("Jade-F infra") << "Jade-F-SUB" << 1 << "INFRA" << offOn;
}

void JadeTest::setupSwitches()
{
    QFETCH(QString, name);
    QFETCH(int, switchNumber);
    QFETCH(QString, description);
    QFETCH(QStringList, values);

    LoudspeakerDescriptor_Interface* cabinet = Cabinet(name);
    QVERIFY(cabinet);
    SourcePointDescriptor_Interface* point = StagedSeries::FirstSourcePoint(cabinet);
    QVERIFY(point);
    DspChannelDescriptor_Interface* channel = StagedSeries::ChannelOf(point);
    QVERIFY(channel);
    QCOMPARE(channel->GetSwitchDescription(0, switchNumber), description);
    // values() drops the keys, so only the labels and their order are compared.
    QCOMPARE(channel->GetSwitchValues(0, switchNumber).values(), values);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(JadeTest)
#include "tst_jade.moc"
