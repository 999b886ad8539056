/*
 * Checks the functions of SourcesViewRules against tables of input and expected result, without a
 * window or a project. QtTest pairs each test slot with the slot of the same name ending in _data,
 * which declares typed columns and named rows; the test then runs once per row and fetches the
 * columns by name. Column names and types in the two slots must therefore agree exactly.
 */
#include "SourceGroups/UI/SourcesViewRules.h"

#include <QtTest>

using SourcesViewRules::GrabLinkBox;

// Lets QtTest keep a GrabLinkBox in a data column. The macro has to stand at global scope, before
// the first use of the type in a column.
Q_DECLARE_METATYPE(SourcesViewRules::GrabLinkBox)

class TestSourcesViewRules : public QObject
{
    Q_OBJECT

private slots:
    // A load of -1.0 stands for one that could not be computed. The verdict follows the normal
    // load alone, while the colour also weighs BGV-C1: 80 with 120 keeps the verdict OK but turns
    // the header orange. A normal load above 100 is red whatever BGV-C1 says, and 100.5 is already
    // over although 100 is not.
    void loadHeader_data()
    {
        QTest::addColumn<double>("normal");
        QTest::addColumn<double>("bgv");
        QTest::addColumn<bool>("cabinets");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("percentage");
        const QString ok = QStringLiteral("Load OK");
        const QString over = QStringLiteral("Load not OK");
        const QString unknown = QStringLiteral("Load not computable");
        QTest::newRow("exactly at the limit is OK")
            << 100.0 << 100.0 << true << "frameKelvonLoadHeaderGreen" << ok << "100% of load limit";
        QTest::newRow("half a percent over is not OK, rounded up")
            << 100.5 << 100.0 << true << "frameKelvonLoadHeaderRed" << over << "101% of load limit";
        QTest::newRow("within the limit, over BGV-C1: orange")
            << 80.0 << 120.0 << true << "frameKelvonLoadHeaderOrange" << ok << "80% of load limit";
        QTest::newRow("over both: red") << 120.0 << 130.0 << true << "frameKelvonLoadHeaderRed" << over
                                        << "120% of load limit";
        QTest::newRow("over the limit within BGV-C1 is red, not neutral")
            << 120.0 << 80.0 << true << "frameKelvonLoadHeaderRed" << over << "120% of load limit";
        QTest::newRow("no cabinets: neutral")
            << 0.0 << 0.0 << false << "frameKelvonLoadHeaderDefault" << ok << "0% of load limit";
        QTest::newRow("a half rounds upwards")
            << 99.5 << 10.0 << true << "frameKelvonLoadHeaderGreen" << ok << "100% of load limit";
        QTest::newRow("neither computable: a warning, no percentage")
            << -1.0 << -1.0 << true << "frameKelvonLoadHeaderOrange" << unknown << "";
        QTest::newRow("the limit not computable, BGV-C1 within: a warning")
            << -1.0 << 50.0 << true << "frameKelvonLoadHeaderOrange" << unknown << "";
        // The percentage comes from the normal load alone, so it stays when just BGV-C1 is
        // missing; a normal load of -1.0 gives an empty text.
        QTest::newRow("within the limit, BGV-C1 not computable: a warning")
            << 50.0 << -1.0 << true << "frameKelvonLoadHeaderOrange" << unknown << "50% of load limit";
        QTest::newRow("an overload stays red when BGV-C1 is not computable")
            << 120.0 << -1.0 << true << "frameKelvonLoadHeaderRed" << over << "120% of load limit";
    }

    void loadHeader()
    {
        QFETCH(double, normal);
        QFETCH(double, bgv);
        QFETCH(bool, cabinets);
        QFETCH(QString, style);
        QFETCH(QString, verdict);
        QFETCH(QString, percentage);
        QCOMPARE(SourcesViewRules::LoadHeaderStyle(normal, bgv, cabinets), style);
        QCOMPARE(SourcesViewRules::LoadVerdict(normal, bgv), verdict);
        QCOMPARE(SourcesViewRules::LoadPercentageText(normal), percentage);
    }

    // The rows tell three cases apart. Garnet flown on the Jasper frame has to stay below 860 kg
    // and ignores the limit, an Onyx frame passes even with 2000 against a limit of 100, and
    // otherwise the limit must be strictly above the weight, so 800 against 800 fails.
    void singlePickpoint_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("series");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("admissible");
        // A streamed value must have its column's type, so the mounting goes in as int and the
        // test casts it back to the enum.
        const int flown = Trevalo::MountingFlown;
        QTest::newRow("Garnet on the Jasper frame at 859.9 kg") << 2000.0 << 859.9 << "JasperFlyingFrame"
                                                                << "Garnet" << flown << true;
        QTest::newRow("Garnet on the Jasper frame at 860.0 kg") << 2000.0 << 860.0 << "JasperFlyingFrame"
                                                                << "Garnet" << flown << false;
        QTest::newRow("the Jasper rule whatever the series' limit") << 100.0 << 500.0 << "JasperFlyingFrame"
                                                                    << "Garnet" << flown << true;
        QTest::newRow("the limit above the weight") << 900.0 << 800.0 << "OpalFrame"
                                                    << "Opal" << flown << true;
        QTest::newRow("the limit at the weight") << 800.0 << 800.0 << "OpalFrame"
                                                 << "Opal" << flown << false;
        QTest::newRow("an Onyx frame whatever the weight") << 100.0 << 2000.0 << "OnyxFlyingFrame"
                                                           << "Onyx" << flown << true;
        QTest::newRow("Garnet flown for installation takes the limit")
            << 100.0 << 500.0 << "JasperFlyingFrame"
            << "Garnet" << int(Trevalo::MountingFlownInstall) << false;
    }

    void singlePickpoint()
    {
        QFETCH(double, limit);
        QFETCH(double, weight);
        QFETCH(QString, frame);
        QFETCH(QString, series);
        QFETCH(int, mounting);
        QFETCH(bool, admissible);
        QCOMPARE(
            SourcesViewRules::IsSinglePickpointAdmissible(limit, weight, frame, series, Trevalo::Mounting(mounting)),
            admissible);
    }

    // The whole part of a position picks the box, counted from 1, and the fraction picks the place
    // in it: 2.7 gives 2 + 1 = box 3, and 0.7 lies at the bottom.
    void grabLink_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<GrabLinkBox>("box");
        QTest::addColumn<int>("number");
        QTest::newRow("2.0: top of box 3") << 2.0 << GrabLinkBox::Top << 3;
        QTest::newRow("2.5: middle of box 3") << 2.5 << GrabLinkBox::Mid << 3;
        QTest::newRow("2.7: bottom of box 3") << 2.7 << GrabLinkBox::Bottom << 3;
        QTest::newRow("0.32: top of box 1") << 0.32 << GrabLinkBox::Top << 1;
    }

    void grabLink()
    {
        QFETCH(double, position);
        QFETCH(GrabLinkBox, box);
        QFETCH(int, number);
        QCOMPARE(SourcesViewRules::GrabLinkBoxOf(position), box);
        QCOMPARE(SourcesViewRules::GrabLinkBoxNumber(position), number);
    }

    void pointSourceFrequencies_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::newRow("a subwoofer: the low set") << int(Trevalo::LoudspeakerSub) << 10;
        QTest::newRow("a top: both sets") << int(Trevalo::LoudspeakerTop) << 29;
        QTest::newRow("a sub and top: both sets") << int(Trevalo::LoudspeakerSub | Trevalo::LoudspeakerTop) << 29;
    }

    // 163.0 must be in both the short and the long list, 1630.0 just in the one with more than 10
    // entries, and the round 160.0 in neither. The doubles are compared exactly, so a value off by
    // a rounding error would count as absent.
    void pointSourceFrequencies()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        const QList<double> frequencies = SourcesViewRules::PointSourceFrequencies(Trevalo::LoudspeakerTypeFlags(type));
        QCOMPARE(frequencies.size(), count);
        QVERIFY(frequencies.contains(163.0));
        QCOMPARE(frequencies.contains(1630.0), count > 10);
        QVERIFY(!frequencies.contains(160.0));
    }

    // The expected numbers fit spacing = length / (positions - 1) and frequency = 0.6 * 343 /
    // spacing: 3 m with 4 positions gives 1.0 and 205.8, 25 m with 51 gives 0.5 and 411.6. One
    // position has no spacing but a frequency of 0; no length has a spacing of 0 but no frequency.
    void subArrayLayout_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("positions");
        QTest::addColumn<bool>("hasFrequency");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("hasSpacing");
        QTest::addColumn<double>("spacing");
        QTest::newRow("four positions over 3 m") << 3.0 << 4 << true << 205.8 << true << 1.0;
        QTest::newRow("one position") << 3.0 << 1 << true << 0.0 << false << 0.0;
        QTest::newRow("no length") << 0.0 << 4 << false << 0.0 << true << 0.0;
        QTest::newRow("51 positions over 25 m") << 25.0 << 51 << true << 411.6 << true << 0.5;
    }

    void subArrayLayout()
    {
        QFETCH(double, length);
        QFETCH(int, positions);
        QFETCH(bool, hasFrequency);
        QFETCH(double, frequency);
        QFETCH(bool, hasSpacing);
        QFETCH(double, spacing);
        // No row expects -1.0, so a frequency call that returns true without writing its result
        // fails the comparison below.
        double value = -1.0;
        QCOMPARE(SourcesViewRules::MaximumPatternFrequency(length, positions, 343.0, &value), hasFrequency);
        if (hasFrequency)
            QVERIFY(qAbs(value - frequency) < 1e-9);
        QCOMPARE(SourcesViewRules::SourceSpacing(length, positions, &value), hasSpacing);
        if (hasSpacing)
            QVERIFY(qAbs(value - spacing) < 1e-9);
    }

    // A count up to a lower-case x is dropped first, then the rest is cut to five characters:
    // 3xJasper-SUB becomes Jasper-SUB, then Jaspe.
    void shortCabinetName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a count prefix is dropped") << "3xJasper-SUB"
                                                   << "Jaspe";
        QTest::newRow("a capital X is kept") << "3XJasper"
                                             << "3XJas";
        QTest::newRow("a short name stays") << "SUB"
                                            << "SUB";
    }

    void shortCabinetName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(SourcesViewRules::ShortCabinetName(name), shown);
    }
};

// Numbers and strings need no window system, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestSourcesViewRules)
#include "tst_sourcesviewrules.moc"
