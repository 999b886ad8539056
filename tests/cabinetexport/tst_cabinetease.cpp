#include "../dsp/CouplingTestDatabase.h"
#include "../support/FakeApplication.h"
#include "FakeEaseSeries.h"
#include "StreamText.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectServiceProvider.h"

#include <QtTest>

#include <cmath>

namespace
{

// A cabinet of a model with two voiced sources (LF and HF, each with one
// controller setup) read from the test resources: the LF setup describes
// switches 1 ("CUT"), 3 ("HFC") and the contour coupling 4 and 5; the HF
// setup has one switch without description.
struct VoicedCabinetFixture
{
    VoicedCabinetFixture()
        : services(new ProjectServiceProvider(&application, nullptr)),
          descriptor(new LoudspeakerDescriptor(QStringLiteral(":/Resources/ease_top.json"), &series)),
          cabinet(new Loudspeaker(1, &application, services, nullptr))
    {
        cabinet->SetDescriptor(descriptor, false, false);
    }

    // Element text of the cabinet in the array of that name.
    QString Element(Trevalo::SourceGroupType type, int slot, const QString& arrayName = QStringLiteral("Main"))
    {
        return Text(
            [&](QTextStream& s) { cabinet->ExportToEase(s, QStringLiteral("Box"), type, slot, 0.0, arrayName); });
    }

    TestSupport::FakeApplication application;
    QSharedPointer<ProjectServiceProvider_Interface> services;
    FakeEaseSeries series;
    LoudspeakerDescriptor* descriptor = nullptr;
    QScopedPointer<Loudspeaker> cabinet;
};

// Per input block of an element: the "Filters" count and the titles of
// the filter blocks that follow it.
struct InputFilters
{
    int count = -1;
    QStringList titles;
    bool emptyLineAfterZero = false;
};

QList<InputFilters> FiltersOfInputs(const QString& element)
{
    QList<InputFilters> inputs;
    const QStringList lines = element.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
    {
        const QString line = lines[i].trimmed();
        if (line == QStringLiteral("\"Input\""))
            inputs.append(InputFilters());
        else if (line.startsWith(QStringLiteral("\"Filters\", ")) && !inputs.isEmpty())
        {
            inputs.last().count = line.mid(11).toInt();
            inputs.last().emptyLineAfterZero = lines.value(i + 1).isEmpty();
        }
        else if (line.startsWith(QStringLiteral("\"Filter\", ")) && !inputs.isEmpty())
            inputs.last().titles << line.section(QLatin1Char('"'), 3, 3);
    }
    return inputs;
}

QStringList InternalFilters(const QString& element)
{
    QStringList names;
    for (const QString& line : element.split(QLatin1Char('\n')))
    {
        if (line.trimmed().startsWith(QStringLiteral("\"Internal Filter\"")))
            names << line.trimmed().section(QLatin1Char('"'), 3, 3);
    }
    return names;
}

} // namespace

// The EASE element of a cabinet with voiced sources: its filter blocks and
// the names of its setups and switches.
class TestCabinetEase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void elementFilterCountMatchesTheBlocks_data();
    void elementFilterCountMatchesTheBlocks();
    void elementNamesTheSetupsAndSwitches_data();
    void elementNamesTheSetupsAndSwitches();
    void couplingBlockIsTheFilterOfTheSwitches();
    void inputBlockLayout();
    void beamcraftTitleHoldsTheArrayNameInItsField_data();
    void beamcraftTitleHoldsTheArrayNameInItsField();
};

void TestCabinetEase::initTestCase()
{
    // The coupling positions: low 11 (0 dB) and 15 (+2 dB), mid 1 (0 dB)
    // and 3 (-1 dB). The pair (15, 3) is one peaking section of +2 dB at
    // 375 Hz, which lies on the 48 kHz / 8192 grid (bin 64).
    using CouplingTestDatabase::Row;
    QVERIFY(CouplingTestDatabase::Create(true,
        {Row{11, 1, int(FilterPeaking), 1000.0, 1.0, 0.0}, Row{11, 3, int(FilterPeaking), 1000.0, 1.0, -1.0},
            Row{15, 1, int(FilterPeaking), 1000.0, 1.0, 2.0}, Row{15, 3, int(FilterPeaking), 375.0, 2.0, 2.0}}));
    QVERIFY(!CouplingFilterProvider::GetInstance().Load().IsError());
}

void TestCabinetEase::cleanupTestCase()
{
    CouplingTestDatabase::Remove();
}

void TestCabinetEase::elementFilterCountMatchesTheBlocks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("couplingAtZero");
    QTest::addColumn<QStringList>("lfTitles");
    QTest::addColumn<QStringList>("hfTitles");
    // The record of slot 2 holds a FIR for the LF way only; the record of
    // slot 4 holds nothing.
    QTest::newRow("main array, slot 2, contour coupling")
        << 1 << 2 << false << QStringList{"Main Slot 3", "CPL5"} << QStringList{"CPL5"};
    QTest::newRow("main array, slot 2, coupling at 0 dB")
        << 1 << 2 << true << QStringList{"Main Slot 3"} << QStringList();
    QTest::newRow("empty record of the slot is not counted")
        << 1 << 4 << false << QStringList{"CPL5"} << QStringList{"CPL5"};
    QTest::newRow("slot 0 writes no Beamcraft block") << 1 << 0 << true << QStringList() << QStringList();
    QTest::newRow("point-source group") << 2 << -1 << false << QStringList{"CPL5"} << QStringList{"CPL5"};
}

void TestCabinetEase::elementFilterCountMatchesTheBlocks()
{
    QFETCH(int, type);
    QFETCH(int, slot);
    QFETCH(bool, couplingAtZero);
    QFETCH(QStringList, lfTitles);
    QFETCH(QStringList, hfTitles);
    VoicedCabinetFixture fixture;
    QCOMPARE(fixture.cabinet->GetSourcePoints().size(), 2);
    QVERIFY(fixture.cabinet->HasContourCpl());
    fixture.cabinet->GetBeamcraftData(2)->SetFirCoeffs({0.5, 0.25}, 0);
    fixture.cabinet->GetBeamcraftData(2)->SetGain(1.0, 0);
    // Low +2 dB, mid -1 dB, or both at 0 dB.
    QVERIFY(fixture.cabinet->SetSwitch(4, couplingAtZero ? 11 : 15));
    QVERIFY(fixture.cabinet->SetSwitch(5, couplingAtZero ? 1 : 3));

    const QList<InputFilters> inputs =
        FiltersOfInputs(fixture.Element(static_cast<Trevalo::SourceGroupType>(type), slot));
    QCOMPARE(inputs.size(), 2);
    QCOMPARE(inputs[0].titles, lfTitles);
    QCOMPARE(inputs[1].titles, hfTitles);
    for (const InputFilters& input : inputs)
    {
        QCOMPARE(input.count, input.titles.size());
        QCOMPARE(input.emptyLineAfterZero, input.count == 0);
    }
}

void TestCabinetEase::elementNamesTheSetupsAndSwitches_data()
{
    QTest::addColumn<int>("formatVersion");
    QTest::addColumn<QStringList>("internalFilters");
    QTest::newRow("version 1: EASE derives nothing") << 1 << QStringList{"", ""};
    QTest::newRow("version 2: placeholders while switches remain")
        << 2 << QStringList{"Z1234-Z1234 Linear LF_CUTOff__HFC0", "Z1234-Z1234 Linear HF___"};
    QTest::newRow("version 3: described switches only")
        << 3 << QStringList{"Z1234-Z1234 Linear LF_CUTOff_HFC0", "Z1234-Z1234 Linear HF"};
}

void TestCabinetEase::elementNamesTheSetupsAndSwitches()
{
    QFETCH(int, formatVersion);
    QFETCH(QStringList, internalFilters);
    VoicedCabinetFixture fixture;
    fixture.series.formatVersion = formatVersion;
    const QString element = fixture.Element(Trevalo::SourceGroupPointSource, -1);
    QCOMPARE(fixture.series.askedFormatFor, Trevalo::SourceGroupPointSource);
    QCOMPARE(InternalFilters(element), internalFilters);
    // Only switches 1 and 2 name the input configuration; switch 3 ("HFC")
    // does not.
    QVERIFY2(element.contains(QStringLiteral("\"Input Config\", \"Z1234-ZTop-Linear_CUTOff\"\n")), qPrintable(element));
    QVERIFY(element.contains(QStringLiteral("\"Inputs\", 2\n")));
}

void TestCabinetEase::couplingBlockIsTheFilterOfTheSwitches()
{
    VoicedCabinetFixture fixture;
    QVERIFY(fixture.cabinet->SetSwitch(4, 15));
    QVERIFY(fixture.cabinet->SetSwitch(5, 3));
    const QStringList lines =
        Text([&](QTextStream& s) { fixture.cabinet->ExportContourCouplingDataToEaseV3(s); }).split(QLatin1Char('\n'));
    const QString in36(36, QLatin1Char(' '));
    QCOMPARE(lines.mid(0, 8),
        (QStringList{QString(32, QLatin1Char(' ')) + "\"Filter\", \"CPL5\", \"\"",
            in36 + "\"Kind of Filter\", \"FIR Filter\"", in36 + "\"Bypass\", \"No\"", in36 + "\"Gain\", 0.00",
            in36 + "\"Delay\", 0.00", in36 + "\"Frequency Samples\", 4097", in36 + "\"Time Samples\", 8192",
            in36 + "\"Sample Rate\", 48000.00"}));
    // 4097 samples from 0 to 24000 Hz, then the empty line.
    QCOMPARE(lines.size(), 8 + 4097 + 1 + 1);
    QVERIFY(lines[8].trimmed().startsWith(QStringLiteral("\"Sample\", 0.00, ")));
    QVERIFY(lines[8 + 4096].trimmed().startsWith(QStringLiteral("\"Sample\", 24000.00, ")));
    QCOMPARE(lines[8 + 4097], QString());
    // A peaking section has exactly its gain at its centre frequency.
    const QStringList fields = lines[8 + 64].trimmed().mid(10).split(QStringLiteral(", "));
    QCOMPARE(fields.value(0), QStringLiteral("375.00"));
    QVERIFY2(std::abs(std::hypot(fields.value(1).toDouble(), fields.value(2).toDouble()) - std::pow(10.0, 2.0 / 20.0))
            < 2e-5,
        qPrintable(lines[8 + 64]));
}

void TestCabinetEase::inputBlockLayout()
{
    VoicedCabinetFixture fixture;
    fixture.series.formatVersion = 3;
    fixture.cabinet->SetLevel(1.5);
    QVERIFY(fixture.cabinet->SetSwitch(4, 11));
    QVERIFY(fixture.cabinet->SetSwitch(5, 1));
    const QString text = Text([&](QTextStream& s) {
        fixture.cabinet->ExportToEase(
            s, QStringLiteral("ZTop"), Trevalo::SourceGroupMainArray, 0, 2.25, QStringLiteral("Main"));
    });
    const auto at = [](int indent, const char* line) {
        return QString(indent, QLatin1Char(' ')) + QLatin1String(line);
    };
    const QStringList input = {at(20, "\"Input\""), at(24, "\"Internal Filter\", \"Z1234-Z1234 Linear HF\""),
        at(24, "\"External Filter\""), at(28, "\"GFB\""), at(28, "\"Format\", \"General Lspk\""),
        at(28, "\"FormatVersion\", \"1.0\""), QString(), at(28, "\"Bypass\", \"No\""), at(28, "\"Gain\", 0.00"),
        at(28, "\"Delay\", 0.00"), at(28, "\"Invert Polarity\", \"No\""), QString(), at(28, "\"Filters\", 0"),
        QString()};
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 6),
        (QStringList{at(8, "\"Element\""), at(12, "\"Box Type\", \"ZTop\""), at(12, "\"Connecting Angle\", 2.25"),
            at(12, "\"Gain\", -4.50"), at(12, "\"Input Config\", \"Z1234-ZTop-Linear_CUTOff\""),
            at(16, "\"Inputs\", 2")}));
    // The second (HF) input; the first differs only in its internal filter.
    QCOMPARE(lines.mid(6 + input.size(), input.size()), input);
    QCOMPARE(lines.size(), 6 + 2 * input.size() + 1);
}

void TestCabinetEase::beamcraftTitleHoldsTheArrayNameInItsField_data()
{
    QTest::addColumn<QString>("arrayName");
    QTest::addColumn<QString>("title");
    // A name that closes the field and starts a filter of its own.
    QTest::newRow("quote and line break forging a filter")
        << QStringLiteral("Main\", \"\"\n\"Filter\", \"X") << QStringLiteral("Main', '' 'Filter', 'X Slot 3");
    QTest::newRow("CR LF is one blank, control characters are blanks")
        << QStringLiteral("Left\r\nSide\x01\tA") << QStringLiteral("Left Side  A Slot 3");
    QTest::newRow("a percent sign stays") << QStringLiteral("Main %2") << QStringLiteral("Main %2 Slot 3");
    QTest::newRow("other characters stay") << QStringLiteral("Bühne 'Süd'") << QStringLiteral("Bühne 'Süd' Slot 3");
}

void TestCabinetEase::beamcraftTitleHoldsTheArrayNameInItsField()
{
    QFETCH(QString, arrayName);
    QFETCH(QString, title);
    VoicedCabinetFixture fixture;
    fixture.cabinet->GetBeamcraftData(2)->SetFirCoeffs({0.5, 0.25}, 0);
    fixture.cabinet->GetBeamcraftData(2)->SetGain(1.0, 0);
    // Coupling at 0 dB: the Beamcraft filter is the element's only one.
    QVERIFY(fixture.cabinet->SetSwitch(4, 11));
    QVERIFY(fixture.cabinet->SetSwitch(5, 1));
    const QString element = fixture.Element(Trevalo::SourceGroupMainArray, 2, arrayName);
    const QStringList filters =
        element.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^ *\"Filter\",")));
    QCOMPARE(
        filters, QStringList{QString(32, QLatin1Char(' ')) + QStringLiteral("\"Filter\", \"%1\", \"\"").arg(title)});
    // The element keeps its layout: as many lines as with a plain name.
    QCOMPARE(
        element.count(QLatin1Char('\n')), fixture.Element(Trevalo::SourceGroupMainArray, 2).count(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestCabinetEase)
#include "tst_cabinetease.moc"
