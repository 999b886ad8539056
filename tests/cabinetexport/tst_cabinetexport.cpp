/*
 * Checks what a cabinet exports, from the Fourier transform up to EASE filter blocks, EASE
 * elements, the type tailpiece and DXF faces. Tests that need a cabinet build their own
 * CabinetFixture, adjust the fake model where needed and call Bind() before they use the fixture's
 * cabinet. Writers run inside Text(), which captures their output in the C locale, and the tests
 * compare that text by line position or as a whole. The last test instead writes a real DXF file
 * and compares what a separate Python reader finds in it.
 */
#include "../support/DxfReadBack.h"
#include "../support/FakeApplication.h"
#include "FakeCabinetDescriptor.h"
#include "FakeEaseSeries.h"
#include "StreamText.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Utility/Controller/DxfWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <complex>
#include <random>

namespace
{

// The transform written out from its definition, in another arithmetic.
QVector<std::complex<double>> ReferenceDft(const QVector<std::complex<double>>& x)
{
    // Fixes the convention that fft() has to match: negative exponent and no division by n. It
    // takes n squared steps, which is acceptable at the lengths used here. Empty input skips both
    // loops and gives an empty result.
    const int n = x.size();
    QVector<std::complex<double>> result(n);
    for (int m = 0; m < n; ++m)
    {
        std::complex<double> sum;
        for (int j = 0; j < n; ++j)
            sum += x[j] * std::polar(1.0, -2.0 * M_PI * double(j) * double(m) / double(n));
        result[m] = sum;
    }
    return result;
}

// A cabinet bound to a fake model whose parent plays the series.
struct CabinetFixture
{
    // Creates the model but no cabinet yet; the cabinet pointer stays null until Bind().
    CabinetFixture()
        : services(new ProjectServiceProvider(&application, nullptr)), descriptor(new FakeCabinetDescriptor(&series))
    {
    }

    // Kept apart from the constructor so that a test can set the model's outline and flags before
    // the cabinet receives the model. A second call would replace the cabinet with a new one.
    void Bind()
    {
        cabinet.reset(new Loudspeaker(1, &application, services, nullptr));
        cabinet->SetDescriptor(descriptor, false, false);
    }

    // The order of these members matters. The application and the series must exist before the
    // services and the model that take their addresses, and the cabinet, declared last, is
    // destroyed first, while all it refers to is still alive.
    TestSupport::FakeApplication application;
    QSharedPointer<ProjectServiceProvider_Interface> services;
    FakeEaseSeries series;
    // Not deleted here: the series is its parent and deletes it.
    FakeCabinetDescriptor* descriptor = nullptr;
    QScopedPointer<Loudspeaker> cabinet;
};

// A unit square in the plane at the given x, with its corners in order around the edge, so that
// four points make one quadrilateral face.
QList<Point> Square(double x)
{
    return {Point(x, 0, 0), Point(x, 1, 0), Point(x, 1, 1), Point(x, 0, 1)};
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". No state is kept in the class, so the tests do not depend on their order.
class TestCabinetExport : public QObject
{
    Q_OBJECT

private slots:
    void fftKnownTransforms_data();
    void fftKnownTransforms();
    void fftMatchesDefinition_data();
    void fftMatchesDefinition();

    void beamcraftBlockLayout();
    void beamcraftBlockAppliesParametricEq();
    void beamcraftBlockOfUnusualRecords_data();
    void beamcraftBlockOfUnusualRecords();
    void beamcraftBlockNeedsARecordOfTheSlot_data();
    void beamcraftBlockNeedsARecordOfTheSlot();
    void elementOfACabinetWithoutSourcePoints();

    void tailpieceTellsTheSeriesAboutTheNeighbours_data();
    void tailpieceTellsTheSeriesAboutTheNeighbours();
    void tailpieceWithoutDescriptor();

    void dxfFaceText_data();
    void dxfFaceText();
    void dxfFacesOfTheOutline_data();
    void dxfFacesOfTheOutline();
    void dxfPlacesAndMirrorsTheOutline();
    void dxfReadsBackInAnIndependentReader();
};

void TestCabinetExport::fftKnownTransforms_data()
{
    QTest::addColumn<QVector<Complex>>("input");
    QTest::addColumn<QVector<Complex>>("expected");
    QTest::newRow("empty") << QVector<Complex>() << QVector<Complex>();
    QTest::newRow("length 1 is its own transform")
        << QVector<Complex>{Complex(0.25, -3)} << QVector<Complex>{Complex(0.25, -3)};
    QTest::newRow("impulse gives ones") << QVector<Complex>{Complex(1, 0), Complex(), Complex(), Complex()}
                                        << QVector<Complex>{Complex(1, 0), Complex(1, 0), Complex(1, 0), Complex(1, 0)};
    // Bin m is exp(-i*pi*m/2), which gives 1, -i, -1, i. This row pins the sign of the exponent:
    // with the opposite sign, bins 1 and 3 would change places.
    QTest::newRow("delayed impulse turns by -90 degrees per bin") << QVector<Complex>{Complex(), Complex(1, 0),
        Complex(), Complex()} << QVector<Complex>{Complex(1, 0), Complex(0, -1), Complex(-1, 0), Complex(0, 1)};
    // Eight samples of 2 add up to 16 in bin 0; a transform scaled by 1/n would give 2.
    QTest::newRow("constant concentrates in bin 0 unscaled") << QVector<Complex>(
        8, Complex(2, 0)) << (QVector<Complex>() << Complex(16, 0) << QVector<Complex>(7, Complex()));
}

void TestCabinetExport::fftKnownTransforms()
{
    QFETCH(QVector<Complex>, input);
    QFETCH(QVector<Complex>, expected);
    const QVector<Complex> result = fft(input);
    // A failed comparison returns from the test, so the loop below cannot index past the end of
    // the expected values.
    QCOMPARE(result.size(), expected.size());
    for (int i = 0; i < result.size(); ++i)
    {
        QVERIFY2(std::abs(result[i].real() - expected[i].real()) < 1e-12, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(result[i].imag() - expected[i].imag()) < 1e-12, qPrintable(QString::number(i)));
    }
}

void TestCabinetExport::fftMatchesDefinition_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("2") << 2;
    QTest::newRow("64") << 64;
    QTest::newRow("1024") << 1024;
    // The result must have 12 bins as well, so padding the input to 16 would not pass.
    QTest::newRow("not a power of two: 12") << 12;
}

void TestCabinetExport::fftMatchesDefinition()
{
    QFETCH(int, length);
    // Seeding with the length makes a row use the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(length);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    QVector<Complex> input;
    QVector<std::complex<double>> reference;
    for (int i = 0; i < length; ++i)
    {
        // Drawn into named values because the order in which call arguments are evaluated is not
        // fixed, and because both inputs need the same pair.
        const double re = value(random);
        const double im = value(random);
        input << Complex(re, im);
        reference << std::complex<double>(re, im);
    }
    const QVector<Complex> result = fft(input);
    const QVector<std::complex<double>> expected = ReferenceDft(reference);
    QCOMPARE(result.size(), length);
    for (int m = 0; m < length; ++m)
    {
        // Rounding errors add up with the number of terms, so the tolerance grows with the length:
        // 2e-9 for 2 values, about 1e-6 for 1024.
        QVERIFY2(std::abs(std::complex<double>(result[m].real(), result[m].imag()) - expected[m]) < 1e-9 * length,
            qPrintable(QString::number(m)));
    }
}

void TestCabinetExport::beamcraftBlockLayout()
{
    CabinetFixture fixture;
    fixture.Bind();
    Beamcraft::BeamcraftDataTrevalo* record = fixture.cabinet->GetBeamcraftData(1);
    QVERIFY(record);
    // A single tap of 1 is an impulse, which makes each expected sample known without calculation.
    record->SetFirCoeffs({1.0}, 0);
    // The gain is a linear factor here and is written in dB: 20*log10(0.5) = -6.02.
    record->SetGain(0.5, 0);
    // The delay is written multiplied by 1000, so 3.0 becomes 3000.00.
    record->SetDelay(3.0, 0);

    const QStringList lines = Text([&](QTextStream& s) {
        fixture.cabinet->ExportBeamcraftDataToEaseV2(s, 1, 0, QStringLiteral("Main"));
    }).split(QLatin1Char('\n'));
    // 8 head lines, 8193 samples, the empty closing line, and what follows
    // the last line feed.
    QCOMPARE(lines.size(), 8 + 8193 + 1 + 1);
    const QString in36(36, QLatin1Char(' '));
    // Titles count slots from one, so slot index 1 is called "Slot 2".
    QCOMPARE(lines[0], QString(32, QLatin1Char(' ')) + QStringLiteral("\"Filter\", \"Main Slot 2\", \"\""));
    QCOMPARE(lines[1], in36 + QStringLiteral("\"Kind of Filter\", \"FIR Filter\""));
    QCOMPARE(lines[2], in36 + QStringLiteral("\"Bypass\", \"No\""));
    QCOMPARE(lines[3], in36 + QStringLiteral("\"Gain\", -6.02"));
    QCOMPARE(lines[4], in36 + QStringLiteral("\"Delay\", 3000.00"));
    // A transform of 16384 points has 16384/2 + 1 = 8193 bins from DC up to half the sample rate,
    // both ends included.
    QCOMPARE(lines[5], in36 + QStringLiteral("\"Frequency Samples\", 8193"));
    QCOMPARE(lines[6], in36 + QStringLiteral("\"Time Samples\", 16384"));
    QCOMPARE(lines[7], in36 + QStringLiteral("\"Sample Rate\", 48000.00"));
    const QString in40(40, QLatin1Char(' '));
    // The samples stay at 1 although the gain is 0.5: gain and delay appear in the head lines and
    // are not multiplied into the spectrum.
    QCOMPARE(lines[8], in40 + QStringLiteral("\"Sample\", 0.00, 1.00000, 0.00000"));
    // The bin spacing is 48000/16384 = 2.9296875 Hz, rounded to two decimals in the text.
    QCOMPARE(lines[9], in40 + QStringLiteral("\"Sample\", 2.93, 1.00000, 0.00000"));
    QCOMPARE(lines[8 + 8192], in40 + QStringLiteral("\"Sample\", 24000.00, 1.00000, 0.00000"));
    // An impulse is flat: every sample is 1 + 0i.
    for (int i = 8; i < 8 + 8193; ++i)
        QVERIFY2(lines[i].endsWith(QStringLiteral(", 1.00000, 0.00000")), qPrintable(lines[i]));
    QCOMPARE(lines[8 + 8193], QString());
}

void TestCabinetExport::beamcraftBlockAppliesParametricEq()
{
    CabinetFixture fixture;
    fixture.Bind();
    Beamcraft::BeamcraftDataTrevalo* record = fixture.cabinet->GetBeamcraftData(3);
    // The values below go to way index 1, the second of these two ways, which is also the way that
    // gets exported.
    record->SetSpeakerWayCount(2);
    record->SetFirCoeffs({1.0}, 1);
    record->SetGain(1.0, 1);
    // One stage: +6 dB at 1500 Hz, which is bin 512 of the 2.9296875 Hz grid.
    record->SetPEQCoeffs({6.0, 2.0, 1500.0}, 1);

    const QStringList lines = Text([&](QTextStream& s) {
        fixture.cabinet->ExportBeamcraftDataToEaseV2(s, 3, 1, QString());
    }).split(QLatin1Char('\n'));
    // An empty array name still leaves the blank before "Slot", and slot index 3 is titled 4.
    QCOMPARE(lines.value(0).trimmed(), QStringLiteral("\"Filter\", \" Slot 4\", \"\""));
    const auto sample = [&](int bin) {
        const QStringList fields =
            lines.value(8 + bin).trimmed().mid(QStringLiteral("\"Sample\", ").size()).split(QStringLiteral(", "));
        return std::make_tuple(fields.value(0).toDouble(), fields.value(1).toDouble(), fields.value(2).toDouble());
    };
    double f = 0, re = 0, im = 0;
    // The expected magnitude is 10^(6/20), about 1.99526. Both parts are printed with five
    // decimals, so each can be off by 0.000005, which the tolerance of 2e-5 covers.
    std::tie(f, re, im) = sample(512);
    QCOMPARE(f, 1500.0);
    // A peaking section has exactly its gain at its centre frequency.
    QVERIFY2(std::abs(std::hypot(re, im) - std::pow(10.0, 6.0 / 20.0)) < 2e-5, qPrintable(lines.value(8 + 512)));
    // The DC bin keeps the FIR's own value.
    std::tie(f, re, im) = sample(0);
    QCOMPARE(re, 1.0);
    QCOMPARE(im, 0.0);
    // Far below the centre the section is flat.
    std::tie(f, re, im) = sample(1);
    QVERIFY(std::abs(std::hypot(re, im) - 1.0) < 1e-3);
}

void TestCabinetExport::beamcraftBlockOfUnusualRecords_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<int>("taps");
    QTest::addColumn<QString>("gainLine");
    // A muted way has no level in dB; EASE gets a floor it can read.
    QTest::newRow("muted way") << 0.0 << 1 << "\"Gain\", -200.00";
    // The longest FIR a record holds (1024 taps) stays within the transform.
    QTest::newRow("longest FIR of a record") << 1.0 << 1024 << "\"Gain\", 0.00";
}

void TestCabinetExport::beamcraftBlockOfUnusualRecords()
{
    QFETCH(double, gain);
    QFETCH(int, taps);
    QFETCH(QString, gainLine);
    CabinetFixture fixture;
    fixture.Bind();
    Beamcraft::BeamcraftDataTrevalo* record = fixture.cabinet->GetBeamcraftData(1);
    // Only the first tap is set, so the filter is an impulse at either length and the last sample
    // stays 1 + 0i. The muted row expects the same sample, because the gain appears in its head
    // line alone.
    QVector<double> fir(taps, 0.0);
    fir[0] = 1.0;
    record->SetFirCoeffs(fir, 0);
    record->SetGain(gain, 0);

    const QStringList lines = Text([&](QTextStream& s) {
        fixture.cabinet->ExportBeamcraftDataToEaseV2(s, 1, 0, QStringLiteral("A"));
    }).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(3).trimmed(), gainLine);
    // The block keeps its size whatever the number of taps or the gain.
    QCOMPARE(lines.size(), 8 + 8193 + 1 + 1);
    QCOMPARE(lines.value(8 + 8192).trimmed(), QStringLiteral("\"Sample\", 24000.00, 1.00000, 0.00000"));
}

void TestCabinetExport::beamcraftBlockNeedsARecordOfTheSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("way");
    QTest::newRow("point-source group (slot -1)") << -1 << 0;
    QTest::newRow("slot 0 is never written") << 0 << 0;
    QTest::newRow("slot beyond the records") << Loudspeaker::BeamcraftRecordCount << 0;
    // The test gives record 2 a FIR for way 0, so way 1 is the one thing missing in this row.
    QTest::newRow("record without FIR for the way") << 2 << 1;
}

void TestCabinetExport::beamcraftBlockNeedsARecordOfTheSlot()
{
    QFETCH(int, slot);
    QFETCH(int, way);
    CabinetFixture fixture;
    fixture.Bind();
    // Filling way 0 of the records means that the first three rows stay empty because of their
    // slot number and not for lack of data.
    for (int i = 0; i < Loudspeaker::BeamcraftRecordCount; ++i)
    {
        if (Beamcraft::BeamcraftDataTrevalo* record = fixture.cabinet->GetBeamcraftData(i))
            record->SetFirCoeffs({1.0}, 0);
    }
    // Without a usable record not even the head lines may appear; the output is completely empty.
    QCOMPARE(
        Text([&](QTextStream& s) { fixture.cabinet->ExportBeamcraftDataToEaseV2(s, slot, way, QStringLiteral("A")); }),
        QString());
}

void TestCabinetExport::elementOfACabinetWithoutSourcePoints()
{
    CabinetFixture fixture;
    fixture.Bind();
    // The gain in the element lies 6 below this level: 2.0 is expected as -4.00.
    fixture.cabinet->SetLevel(2.0);
    // Starts at a value other than the expected 0, so that the check below proves that the export
    // ran and returned it.
    int result = -1;
    const QString text = Text([&](QTextStream& s) {
        result = fixture.cabinet->ExportToEase(
            s, QStringLiteral("Box A"), Trevalo::SourceGroupMainArray, 1, -3.5, QStringLiteral("Main"));
    });
    // The input configuration joins "P100", a dash, the empty setup name, another dash and "--",
    // which gives four dashes in a row.
    QCOMPARE(result, 0);
    // "%1-%2-%3" with no setup name and "--" for the missing display name.
    QCOMPARE(text,
        QStringLiteral("        \"Element\"\n"
                       "            \"Box Type\", \"Box A\"\n"
                       "            \"Connecting Angle\", -3.50\n"
                       "            \"Gain\", -4.00\n"
                       "            \"Input Config\", \"P100----\"\n"
                       "                \"Inputs\", 0\n"));
}

void TestCabinetExport::tailpieceTellsTheSeriesAboutTheNeighbours_data()
{
    // Neighbour kinds: 0 none, 1 a top cabinet, 2 a subwoofer, 3 an object
    // that is no cabinet (rigging hardware).
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QString>("tail");
    // The tail is the fake series' own record of its arguments: object, mounting, next is top,
    // previous is top, mirrored. Mounting is 1 in each row because the test always stacks the
    // cabinet.
    QTest::newRow("alone: both ends count as tops") << 0 << 0 << false << "cabinet|1|1|1|0";
    QTest::newRow("subwoofer below") << 1 << 2 << false << "cabinet|1|0|1|0";
    // Here the previous neighbour is the subwoofer, so the fourth field is 0 and the third stays
    // 1; the row above has it the other way round.
    QTest::newRow("subwoofer above, mirrored") << 2 << 1 << true << "cabinet|1|1|0|1";
    QTest::newRow("rigging hardware counts as a top") << 3 << 3 << false << "cabinet|1|1|1|0";
}

void TestCabinetExport::tailpieceTellsTheSeriesAboutTheNeighbours()
{
    QFETCH(int, previous);
    QFETCH(int, next);
    QFETCH(bool, mirrored);
    QFETCH(QString, tail);
    CabinetFixture fixture;
    fixture.Bind();
    fixture.cabinet->SetMounting(Trevalo::MountingStacked);
    fixture.cabinet->SetMirrored(mirrored);

    // These models live on the stack but have the series as parent. They are declared after the
    // fixture, so they are destroyed first and leave the parent's child list before the series
    // deletes its children.
    FakeCabinetDescriptor top(&fixture.series);
    FakeCabinetDescriptor sub(&fixture.series);
    // Set before the model is handed to its cabinet below.
    sub.type = Trevalo::LoudspeakerSub;
    Loudspeaker topCabinet(1, &fixture.application, fixture.services);
    topCabinet.SetDescriptor(&top, false, false);
    Loudspeaker subCabinet(1, &fixture.application, fixture.services);
    subCabinet.SetDescriptor(&sub, false, false);
    QObject frame;
    // The index is the neighbour kind used in the data rows, with null for no neighbour.
    QObject* neighbours[] = {nullptr, &topCabinet, &subCabinet, &frame};
    fixture.cabinet->SetPreviousObject(neighbours[previous]);
    fixture.cabinet->SetNextObject(neighbours[next]);

    QCOMPARE(fixture.cabinet->GetEaseLoudspeakerTypeTailpiece(), tail);
    // One tailpiece takes exactly one question to the series.
    QCOMPARE(fixture.series.tailpieceQuestions, 1);
}

void TestCabinetExport::tailpieceWithoutDescriptor()
{
    CabinetFixture fixture;
    // The fixture is left unbound on purpose: it lends its application, services and series, while
    // this cabinet starts without a model.
    Loudspeaker cabinet(1, &fixture.application, fixture.services);
    QCOMPARE(cabinet.GetEaseLoudspeakerTypeTailpiece(), QString());
    // A model that goes away leaves the cabinet without one.
    auto* model = new FakeCabinetDescriptor(&fixture.series);
    cabinet.SetDescriptor(model, false, false);
    // The cabinet is not told about the deletion by the test, so the next call shows that it does
    // not use the dead model.
    delete model;
    QCOMPARE(cabinet.GetEaseLoudspeakerTypeTailpiece(), QString());
    QCOMPARE(fixture.series.tailpieceQuestions, 0);
}

void TestCabinetExport::dxfFaceText_data()
{
    QTest::addColumn<Point>("corner");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("metres become millimetres") << Point(1.5, -2, 0.25) << QStringList{"1500", "-2000", "250"};
    // 12.3456789 m is 12345.6789 mm, which six significant digits shorten to 12345.7.
    QTest::newRow("six significant digits") << Point(12.3456789, 0, 0) << QStringList{"12345.7", "0", "0"};
    // 1234567.8 mm has seven digits before the point, more than the six available, so the number
    // switches to exponent form.
    QTest::newRow("exponent form for large values") << Point(1234.5678, 0, 0) << QStringList{"1.23457e+06", "0", "0"};
    QTest::newRow("exponent form for tiny values") << Point(1e-8, 0, 0) << QStringList{"1e-05", "0", "0"};
}

void TestCabinetExport::dxfFaceText()
{
    QFETCH(Point, corner);
    QFETCH(QStringList, values);
    const QString text = Text([&](QTextStream& s) {
        // One point serves as all four corners, so the expected values repeat and only the group
        // codes differ.
        DxfWriter::WriteFace(s, corner, corner, corner, corner, false, QStringLiteral("Layer"));
    });
    QStringList expected{"  0", "3DFACE", "  8", "Layer"};
    for (int i = 0; i < 4; ++i)
    {
        // The tens digit of a group code names the axis and the units digit the corner: corner 0
        // has 10, 20, 30 and corner 3 has 13, 23, 33.
        for (int axis = 0; axis < 3; ++axis)
            expected << QString::number(10 * (axis + 1) + i) << values[axis];
    }
    // Group 70 holds the flags for invisible edges; 0 leaves all four edges visible.
    expected << "70"
             << "0";
    QCOMPARE(text, expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestCabinetExport::dxfFacesOfTheOutline_data()
{
    QTest::addColumn<QList<Point>>("outline");
    QTest::addColumn<bool>("triangulated");
    QTest::addColumn<int>("faces");
    QTest::addColumn<bool>("lastCornerRepeated");

    // Two squares give eight points, and the two added below do not fill a third quadrilateral, so
    // they must produce no face.
    QList<Point> ten = Square(0) + Square(1);
    ten << Point(5, 5, 5) << Point(6, 6, 6);
    QTest::newRow("quadrilaterals: 10 points give 2 faces") << ten << false << 2 << false;
    // Three points make a triangle, so six points give two faces and the seventh is left over.
    const QList<Point> seven = QList<Point>() << Point(0, 0, 0) << Point(1, 0, 0) << Point(0, 1, 0) << Point(0, 0, 1)
                                              << Point(1, 1, 0) << Point(1, 0, 1) << Point(9, 9, 9);
    // A 3DFACE has four corners, so a triangle is written with its third corner repeated as the
    // fourth.
    QTest::newRow("triangles: 7 points give 2 faces") << seven << true << 2 << true;
    QTest::newRow("empty outline") << QList<Point>() << false << 0 << false;
}

void TestCabinetExport::dxfFacesOfTheOutline()
{
    QFETCH(QList<Point>, outline);
    QFETCH(bool, triangulated);
    QFETCH(int, faces);
    QFETCH(bool, lastCornerRepeated);
    CabinetFixture fixture;
    // The outline and its kind are set before Bind(), so the cabinet gets a model that is already
    // complete.
    fixture.descriptor->outline = outline;
    fixture.descriptor->triangulated = triangulated;
    fixture.Bind();

    const QStringList lines = Text([&](QTextStream& s) {
        fixture.cabinet->ExportToDxf(s, QStringLiteral("L"), false);
    }).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A face takes 30 lines: 15 pairs of a group code and its value, for the type, the layer,
    // twelve coordinates and the edge flags.
    QCOMPARE(lines.size(), faces * 30);
    for (int f = 0; f < faces; ++f)
    {
        const QStringList face = lines.mid(f * 30, 30);
        QCOMPARE(face[1], QStringLiteral("3DFACE"));
        QCOMPARE(face[3], QStringLiteral("L"));
        QCOMPARE(face[28], QStringLiteral("70"));
        QCOMPARE(face[29], QStringLiteral("0"));
        // The values of corner 3 (codes 12/22/32) and corner 4 (13/23/33).
        const QStringList third{face[17], face[19], face[21]};
        const QStringList fourth{face[23], face[25], face[27]};
        QCOMPARE(third == fourth, lastCornerRepeated);
    }
}

void TestCabinetExport::dxfPlacesAndMirrorsTheOutline()
{
    CabinetFixture fixture;
    // With all corners at the local origin, the exported corners show the mounting point itself.
    fixture.descriptor->outline = {Point(0, 0, 0), Point(0, 0, 0), Point(0, 0, 0), Point(0, 0, 0)};
    fixture.Bind();
    fixture.cabinet->SetMountingPoint(Point(1.5, -2, 0.25));

    for (bool mirror : {false, true})
    {
        const QStringList lines = Text([&](QTextStream& s) {
            fixture.cabinet->ExportToDxf(s, QStringLiteral("L"), mirror);
        }).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 30);
        QCOMPARE(lines.mid(4, 6), (QStringList{"10", "1500", "20", mirror ? "2000" : "-2000", "30", "250"}));
    }
}

void TestCabinetExport::dxfReadsBackInAnIndependentReader()
{
    const QString python = TestSupport::DxfReadBack::FindPython();
    // A machine without a usable Python fails this test; it is not skipped.
    QVERIFY2(!python.isEmpty(), TestSupport::DxfReadBack::MissingReader);

    CabinetFixture fixture;
    fixture.descriptor->outline = Square(1.0);
    fixture.Bind();
    fixture.cabinet->SetMountingPoint(Point(2, 3, 4));
    // A quarter turn about z: local (x, y, z) lands on (-y, x, z).
    fixture.cabinet->SetHorizontalAngle(90.0);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cabinet.dxf"));
    {
        // The inner block matters: at its end the stream flushes and then the file closes, so the
        // reader finds the complete file on disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QTextStream stream(&file);
        stream.setLocale(QLocale::c());
        DxfWriter::WriteBegin(stream);
        fixture.cabinet->ExportToDxf(stream, QStringLiteral("CabinetsPointSourceGroup"), false);
        fixture.cabinet->ExportToDxf(stream, QStringLiteral("Mirrored"), true);
        DxfWriter::WriteEnd(stream);
    }
    QString error;
    const QStringList entities = TestSupport::DxfReadBack::Read(python, path, &error);
    QVERIFY2(entities.value(0) == QStringLiteral("ok"), qPrintable(error));
    // The status entry "ok" comes first, followed by one face for each of the two exports.
    QCOMPARE(entities.size(), 3);

    // Works out the expected corners by hand: turn, shift by the mounting point (2, 3, 4), convert
    // to millimetres, then apply the sign to y. Corner (1, 1, 1) turns to (-1, 1, 1) and lands on
    // (1000, 4000, 5000), or on (1000, -4000, 5000) when mirrored. A failed check leaves only this
    // lambda, so the second face is still compared.
    const auto expectFace = [](const QString& line, const QString& layer, double ySign) {
        const QStringList fields = line.split(QLatin1Char('|'));
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[0], QStringLiteral("3DFACE"));
        QCOMPARE(fields[1], layer);
        const QList<Point> local = Square(1.0);
        for (int c = 0; c < 4; ++c)
        {
            const QStringList xyz = fields[2 + c].split(QLatin1Char(','));
            const double x = (2.0 - local[c].y()) * 1000.0;
            const double y = ySign * (3.0 + local[c].x()) * 1000.0;
            const double z = (4.0 + local[c].z()) * 1000.0;
            QVERIFY2(std::abs(xyz.value(0).toDouble() - x) < 0.01, qPrintable(fields[2 + c]));
            QVERIFY2(std::abs(xyz.value(1).toDouble() - y) < 0.01, qPrintable(fields[2 + c]));
            QVERIFY2(std::abs(xyz.value(2).toDouble() - z) < 0.01, qPrintable(fields[2 + c]));
        }
    };
    expectFace(entities[1], QStringLiteral("CabinetsPointSourceGroup"), 1.0);
    expectFace(entities[2], QStringLiteral("Mirrored"), -1.0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCabinetExport)
#include "tst_cabinetexport.moc"
