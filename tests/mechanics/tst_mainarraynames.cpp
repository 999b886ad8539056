/*
 * Checks the names and counts that a main array derives from its own settings: the names of the
 * amplifiers and output channels it uses, the suffixes built from cabinet labels, and its part
 * counts. NamedArray builds an array wired to two amplifiers, and the naming tests then either
 * save the project or call the array's naming methods and compare the results. The suffix test
 * calls a plain function without any project, and the part test builds its own array on a series
 * that declines to count. The methods ending in _data supply the rows for the test of the same
 * name, which Qt Test runs once per row.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroupNaming.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;

// "Main" with eight cabinets, four on each of two amplifiers.
struct NamedArray
{
    // The test tables store the naming mode as an int, so it arrives as one and is cast back to
    // the enum here.
    explicit NamedArray(MechanicsFixture& fixture, int mode, bool pair)
    {
        fixture.Services()->GetProjectSettings()->SetAmplifierNamingMode(Trevalo::AmplifierNamingMode(mode));
        array = Array::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(fixture.mechanicsSeries);
        array->SetName(QStringLiteral("Main"));
        array->SetLoudspeakerCount(8);
        if (pair)
            array->SetPair(true);
        amplifiers = {
            AddFourChannelAmplifier(fixture, RemoteId(1, 5)), AddFourChannelAmplifier(fixture, RemoteId(1, 6))};
        // The false leaves the partner out, so with pair set just the left side's eight cabinets
        // are wired here.
        const auto cabinets = array->GetLoudspeakers(false, true);
        // Output channels are counted from 1. Cabinet index 5 goes to amplifier 5 / 4 = 1 and
        // channel 5 % 4 + 1 = 2. More than eight cabinets would index past the two amplifiers.
        for (int i = 0; i < cabinets.size(); ++i)
            cabinets.at(i)->SetAmplifierChannel(amplifiers.at(i / 4)->GetAmplifierOutputChannel(uint(i % 4 + 1)));
        array->GenerateLoudspeakerPositionLabels();
    }

    Array array;
    // Plain pointers that this struct does not delete.
    QList<Amplifier*> amplifiers;
};
} // namespace

class TestMainArrayNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    // Amplifiers without a name take the array's on saving; named ones
    // keep theirs.
    void savingNamesUnnamedAmplifiers()
    {
        MechanicsFixture fixture;
        NamedArray named(fixture, int(Trevalo::AmplifierNamingSourceNameAndDeviceCounting), false);
        // NamedArray creates its array outside the project, so it has to be added to the manager
        // before saving can reach it.
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(named.array);
        // One amplifier is named and the other left empty, so a single save shows both outcomes.
        named.amplifiers.at(1)->SetName(QStringLiteral("Kept"));
        QVERIFY(named.amplifiers.at(0)->GetName().isEmpty());
        QTemporaryDir folder;
        const Trevalo::ReturnData saved = fixture.project.WriteToFile(folder.filePath(QStringLiteral("names.kvpr")));
        QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        // Device counting numbers the amplifiers and not the cabinets, so the first of the two
        // becomes 01.
        QCOMPARE(named.amplifiers.at(0)->GetName(), QStringLiteral("Main 01"));
        QCOMPARE(named.amplifiers.at(1)->GetName(), QStringLiteral("Kept"));
    }

    void amplifierNames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QStringList>("names");
        // The range covers the cabinets on that amplifier: indexes 0 to 3 give 01-04, indexes 4 to
        // 7 give 05-08.
        QTest::newRow("cabinet counting") << int(Trevalo::AmplifierNamingSourceNameAndCabinetCounting) << false
                                          << QStringList{"Main 01-04", "Main 05-08"};
        QTest::newRow("device counting") << int(Trevalo::AmplifierNamingSourceNameAndDeviceCounting) << false
                                         << QStringList{"Main 01", "Main 02"};
        // The side letter stands between the array's name and the count.
        QTest::newRow("device counting, left of a pair") << int(Trevalo::AmplifierNamingSourceNameAndDeviceCounting)
                                                         << true << QStringList{"Main L 01", "Main L 02"};
        QTest::newRow("cabinet counting, left of a pair") << int(Trevalo::AmplifierNamingSourceNameAndCabinetCounting)
                                                          << true << QStringList{"Main L 01-04", "Main L 05-08"};
    }

    void amplifierNames()
    {
        QFETCH(int, mode);
        QFETCH(bool, pair);
        QFETCH(QStringList, names);
        MechanicsFixture fixture;
        NamedArray named(fixture, mode, pair);
        // The argument is the force flag. The call with false further down shows what it changes.
        named.array->NameAmplifiers(true);
        QCOMPARE(named.amplifiers.at(0)->GetName(), names.at(0));
        QCOMPARE(named.amplifiers.at(1)->GetName(), names.at(1));
        // Without force a named amplifier keeps its name.
        named.amplifiers.at(0)->SetName(QStringLiteral("Kept"));
        named.array->NameAmplifiers(false);
        QCOMPARE(named.amplifiers.at(0)->GetName(), QStringLiteral("Kept"));
    }

    void channelSuffixes_data()
    {
        // The string literals in the rows are turned into QString by Qt Test, which is why these
        // columns are declared as QString.
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("linked");
        QTest::addColumn<QString>("lastLinked");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("suffix");
        // A one-digit label is padded to two digits, and the suffix brings its own leading space.
        QTest::newRow("single cabinet") << "3" << 0 << ""
                                        << ""
                                        << " 03";
        // The linked count leaves out the cabinet itself, so 1 means two cabinets, and they are
        // joined with a plus.
        QTest::newRow("one linked") << "1" << 1 << "2"
                                    << ""
                                    << " 01+02";
        // Three linked cabinets after label 1 end at label 4, so the suffix becomes a range from
        // first to last.
        QTest::newRow("several linked") << "1" << 3 << "4"
                                        << ""
                                        << " 01-04";
        // The label does not name the side here, so the side is appended after the number.
        QTest::newRow("left of a vertical pair") << "1" << 0 << ""
                                                 << "L"
                                                 << " 01L";
        // A label that already holds the side is used as it stands, neither padded nor followed by
        // a second L.
        QTest::newRow("labels of a horizontal pair carry the side") << "L1" << 0 << ""
                                                                    << "L"
                                                                    << " L1";
        QTest::newRow("two-digit labels stay") << "12" << 1 << "13"
                                               << "R"
                                               << " 12+13R";
    }

    void channelSuffixes()
    {
        QFETCH(QString, label);
        QFETCH(int, linked);
        QFETCH(QString, lastLinked);
        QFETCH(QString, side);
        QFETCH(QString, suffix);
        QCOMPARE(SourceGroupNaming::MainArrayChannelSuffix(label, linked, lastLinked, side), suffix);
    }

    void partCounts()
    {
        MechanicsFixture fixture;
        // A series that leaves the counting of its parts to the array.
        class UncountingSeries : public MechanicsSeries
        {
        public:
            using MechanicsSeries::MechanicsSeries;
            // The value -1 hands the counting back to the array, which then has to arrive at the
            // totals below by itself.
            int GetPartCount(const QObject*, const QString&) const override { return -1; }
        };
        auto* series = new UncountingSeries(&fixture.owner);
        series->descriptors = {fixture.top};
        series->defaultDescriptor = fixture.top;
        series->flyingFrame = fixture.frameDescriptor;
        auto array = Array::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(series);
        array->SetLoudspeakerCount(3);
        QCOMPARE(array->GetPartCount(QStringLiteral("P-100")), 3);
        QCOMPARE(array->GetFlyingFrameCount(), 1);
        array->SetPair(true);
        // Three cabinets on each of two sides make 6.
        QCOMPARE(array->GetPartCount(QStringLiteral("P-100")), 6);
        QCOMPARE(array->GetPartCount(QStringLiteral("nobody's part")), 0);
        // The frame count stays at 1 for a pair, unlike the cabinet count, which doubles.
        QCOMPARE(array->GetFlyingFrameCount(), 1);

        // An amplifier part counts the used channels of its model, not doubled.
        fixture.application.m_partNames.insert(QStringLiteral("AMP-1"), QStringLiteral("Osprey"));
        Amplifier* amplifier = fixture.MakeAmplifier(Trevalo::DeviceModelOsprey);
        const auto cabinets = array->GetLoudspeakers(false, true);
        cabinets.at(0)->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        cabinets.at(1)->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(2));
        // Two cabinets of the left side use channels 1 and 2, so the count is 2 although the array
        // is still a pair.
        QCOMPARE(array->GetPartCount(QStringLiteral("AMP-1")), 2);

        const QDateTime date = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
        array->SetRemarkableChangeDate(date);
        QCOMPARE(array->GetRemarkableChangeDate(), date);
        // The partner gets the same date plus one millisecond, so the dates of the two sides
        // differ.
        QCOMPARE(array->GetNext()->GetRemarkableChangeDate(), date.addMSecs(1));
    }

    void channelsOfAPairCarryTheirSide()
    {
        MechanicsFixture fixture;
        NamedArray named(fixture, int(Trevalo::AmplifierNamingSourceNameAndCabinetCounting), true);
        named.array->RenameAmplifierChannels();
        const QString first = named.amplifiers.at(0)->GetAmplifierOutputChannel(1)->GetChannelName();
        // Channel 1 of the first amplifier feeds cabinet 1 of the left side, hence 01L. Just the
        // start and the end of the name are checked, and the name is printed on failure.
        QVERIFY2(first.endsWith(QStringLiteral("01L")), qPrintable(first));
        QVERIFY2(first.startsWith(QStringLiteral("Main")), qPrintable(first));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the .moc include that follows has to stay, or
// the meta-object is undefined at link time.
QTEST_GUILESS_MAIN(TestMainArrayNames)
#include "tst_mainarraynames.moc"
