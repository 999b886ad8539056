/*
 * Checks how balloon files are read and how a direction and frequency are turned into a complex
 * value. The tests up to outsideTheGrid() encode a Spec, write it to the shared temporary
 * directory, read it into a fresh SourcePointDescriptor and compare GetBalloonData() with a value
 * worked out by hand. The later ones fill a BalloonData::Grid in memory and call BalloonDataLookup
 * directly, to show that its different ways of locating and reading nodes agree. Grids are chosen
 * so that the result itself tells which node, weight or factor was used.
 */
#include "BalloonFileWriter.h"

#include "Loudspeaker/Data/BalloonData.h"
#include "Loudspeaker/Data/BalloonDataLookup.h"
#include "Loudspeaker/Data/BalloonDataLookupLanes.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

// The balloon file format, its checks, and the directivity lookup.
class TestBalloonData : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot named like a test plus _data first and then runs the test once for each
    // row it made. Both names must change together, and the names and types in QFETCH must match
    // those in addColumn.
    void nothingBeforeLoading();
    void sizeRule_data();
    void sizeRule();
    void valueCoding_data();
    void valueCoding();
    void symmetryMapping_data();
    void symmetryMapping();
    void thetaInterpolation_data();
    void thetaInterpolation();
    void bilinearInterpolation();
    void oppositePhaseKeepsMagnitude_data();
    void oppositePhaseKeepsMagnitude();
    void frequencySelection_data();
    void frequencySelection();
    void verticalPlaneColumns_data();
    void verticalPlaneColumns();
    void verticalPlaneLineSourceLimit_data();
    void verticalPlaneLineSourceLimit();
    void flushMountAttenuation_data();
    void flushMountAttenuation();
    void normalAngleTurnsPhi_data();
    void normalAngleTurnsPhi();
    void balloonKeys();
    void rejectedFiles_data();
    void rejectedFiles();
    void rejectedFileKeepsEarlierSets();
    void outsideTheGrid_data();
    void outsideTheGrid();
    void cornersOfWeightZeroAddNothing_data();
    void cornersOfWeightZeroAddNothing();
    void bandsReadFromOneArray_data();
    void bandsReadFromOneArray();
    void nodesReadAsThePlanes_data();
    void nodesReadAsThePlanes();
    void plainGridsLocateAsAnyGrid_data();
    void plainGridsLocateAsAnyGrid();

private:
    // Writes the file into the temporary directory and reads it into the
    // descriptor under key.
    bool Load(SourcePointDescriptor& descriptor, const BalloonFileWriter::Spec& spec,
        const QString& key = QStringLiteral("default"), const QString& fileName = QStringLiteral("balloon.dat"));
    // Returns the full path, or an empty string when the file could not be written.
    QString WriteFile(const QByteArray& content, const QString& fileName);

    // One directory serves all the tests until the test object goes away. A file name used again
    // is overwritten, which is harmless as long as the earlier content has been read by then.
    QTemporaryDir m_directory;
};

namespace
{

constexpr double Pi = 3.141592653589793;

// A grid whose magnitude in dB (double coded) is minus the phi index, so a
// lookup tells which phi column it read: index = -20 log10 |value|.
BalloonFileWriter::Spec PhiIndexGrid(int symmetryMode, double phiStep, int phiCount)
{
    // The frequency and theta counts stay at 1, so the grid holds only 1000 Hz and the row at
    // theta 0. Lookups must use that row unless the caller adds more.
    BalloonFileWriter::Spec spec;
    spec.symmetryMode = symmetryMode;
    spec.phiStepWidth = phiStep;
    spec.phiCount = phiCount;
    // Doubles keep whole dB values exact. As a byte, -7 dB would be code 217.8 of the range -48 to
    // 0 and would miss the 1e-9 tolerance of the tests.
    spec.magnitudeFormat = BalloonFileWriter::DataFormatDouble;
    spec.phaseFormat = BalloonFileWriter::DataFormatDouble;
    spec.magnitude = [](int, int, int p) { return -double(p); };
    spec.phase = [](int, int, int) { return 0.0; };
    return spec;
}

// Undoes the dB coding of PhiIndexGrid: column 9 holds -9 dB, which is read as 0.3548 and gives 9
// again. A value of 0 gives infinity, so a lookup that found nothing fails the comparison instead
// of passing as some column.
double IndexOf(const Complex& value)
{
    return -20.0 * std::log10(value.abs());
}

// A uniform grid of value 1 (0 dB, phase 0).
BalloonFileWriter::Spec UniformGrid(int thetaCount, double thetaStep)
{
    // Interpolating between equal nodes gives 1 anywhere inside the grid, so a result other than 1
    // shows a factor that was applied or a direction outside the grid. The Spec defaults leave one
    // phi column in symmetry mode 4, where phi does not matter.
    BalloonFileWriter::Spec spec;
    spec.thetaCount = thetaCount;
    spec.thetaStepWidth = thetaStep;
    spec.magnitudeFormat = BalloonFileWriter::DataFormatDouble;
    spec.phaseFormat = BalloonFileWriter::DataFormatDouble;
    spec.magnitude = [](int, int, int) { return 0.0; };
    spec.phase = [](int, int, int) { return 0.0; };
    return spec;
}

// Text that is not valid JSON ends up as an empty map, without any error, so a typing mistake in a
// test looks like a missing entry.
QVariantMap Json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

// The real and imaginary parts are compared one by one. A part that is not a number makes the
// comparison false, so such a result cannot pass.
bool Near(const Complex& a, const Complex& b, double tolerance = 1e-9)
{
    return std::fabs(a.real() - b.real()) <= tolerance && std::fabs(a.imag() - b.imag()) <= tolerance;
}

// Twelve digits are enough to show a difference that exceeds the default tolerance of Near() for
// values around 1.
QByteArray ToText(const Complex& value)
{
    return QByteArray("(") + QByteArray::number(value.real(), 'g', 12) + ", "
        + QByteArray::number(value.imag(), 'g', 12) + ")";
}

} // namespace

QString TestBalloonData::WriteFile(const QByteArray& content, const QString& fileName)
{
    const QString path = m_directory.filePath(fileName);
    return BalloonFileWriter::WriteFile(path, content) ? path : QString();
}

bool TestBalloonData::Load(
    SourcePointDescriptor& descriptor, const BalloonFileWriter::Spec& spec, const QString& key, const QString& fileName)
{
    // The result is that of the reader; a failed write only shows as the empty path handed to it.
    // Tests that load two sets into one descriptor and check the file names must pass different
    // names.
    return descriptor.ReadBalloonData(key, WriteFile(BalloonFileWriter::Encode(spec), fileName));
}

void TestBalloonData::nothingBeforeLoading()
{
    SourcePointDescriptor descriptor;
    QVERIFY(!descriptor.IsBalloonDataLoaded());
    // The type of the second argument selects the overload: 1000.0 is a frequency in Hz, the plain
    // 0 in the next call is a frequency index. Both must give 0 without data.
    QCOMPARE(descriptor.GetBalloonData(QStringLiteral("default"), 1000.0, 0.0, 0.0, false, 0.0), Complex(0, 0));
    QCOMPARE(descriptor.GetBalloonData(QStringLiteral("default"), 0, 0.0, 0.0, false, 0.0), Complex(0, 0));
    QCOMPARE(descriptor.GetNH(), 0);
    QCOMPARE(descriptor.GetNV(), 0);
    QCOMPARE(descriptor.GetThetaStepWidth(), 0.0);
    QCOMPARE(descriptor.GetPhiStepWidth(), 0.0);
    QVERIFY(descriptor.GetFrequencyVector().isEmpty());
    QVERIFY(descriptor.GetBalloonDataFilename(QStringLiteral("default")).isEmpty());
}

void TestBalloonData::sizeRule_data()
{
    QTest::addColumn<int>("frequencyCount");
    QTest::addColumn<int>("thetaCount");
    QTest::addColumn<int>("phiCount");
    QTest::addColumn<int>("magnitudeFormat");
    QTest::addColumn<int>("phaseFormat");
    QTest::addColumn<int>("symmetryMode");
    QTest::addColumn<qint64>("expectedSize");

    // The size is 194 + 16 * NF + NF * NH * NV * (bytes of magnitude + bytes of phase). Here that
    // is 194 + 2960 + 130055 * 2 = 263264. The qint64 casts are needed, as Qt Test wants the exact
    // type of the column.
    QTest::newRow("185 x 37 x 19 bytes") << 185 << 37 << 19 << 2 << 2 << 3 << qint64(263264);
    QTest::newRow("245 x 91 x 46 bytes") << 245 << 91 << 46 << 2 << 2 << 1 << qint64(2055254);
    QTest::newRow("doubles take 16 bytes a direction") << 3 << 5 << 4 << 20 << 20 << 2 << qint64(194 + 48 + 16 * 60);
    // Three frequencies with 5 * 4 directions make 60 value pairs, each of 1 byte for the
    // magnitude and 8 bytes for the phase.
    QTest::newRow("byte magnitudes, double phases") << 3 << 5 << 4 << 2 << 20 << 0 << qint64(194 + 48 + 9 * 60);
    // Only the phase byte remains for each of the 2 * 3 * 3 = 18 value pairs. The file is still
    // accepted, since one of its two formats is known.
    QTest::newRow("an unknown format takes no bytes") << 2 << 3 << 3 << 7 << 2 << 4 << qint64(194 + 32 + 18);
}

void TestBalloonData::sizeRule()
{
    QFETCH(int, frequencyCount);
    QFETCH(int, thetaCount);
    QFETCH(int, phiCount);
    QFETCH(int, magnitudeFormat);
    QFETCH(int, phaseFormat);
    QFETCH(int, symmetryMode);
    QFETCH(qint64, expectedSize);

    BalloonFileWriter::Spec spec;
    spec.frequencyCount = frequencyCount;
    spec.thetaCount = thetaCount;
    spec.phiCount = phiCount;
    // Spreads the rows over 0 to 180 degrees: 37 rows give a step of 5. The count must be at least
    // 2, or this divides by zero.
    spec.thetaStepWidth = 180.0 / (thetaCount - 1);
    spec.phiStepWidth = 10.0;
    spec.magnitudeFormat = magnitudeFormat;
    spec.phaseFormat = phaseFormat;
    spec.symmetryMode = symmetryMode;
    const QByteArray content = BalloonFileWriter::Encode(spec);
    // The writer is checked first, so that a wrong size is not mistaken for a fault of the reader
    // below.
    QCOMPARE(qint64(content.size()), expectedSize);

    SourcePointDescriptor descriptor;
    // The spy has to exist before the read, because it records only signals sent after it was
    // connected.
    QSignalSpy changed(&descriptor, &SourcePointDescriptor::BalloonDataChanged);
    QVERIFY(descriptor.ReadBalloonData(QStringLiteral("default"), WriteFile(content, QStringLiteral("size.dat"))));
    QCOMPARE(changed.count(), 1);
    QVERIFY(descriptor.IsBalloonDataLoaded());
    QCOMPARE(descriptor.GetNH(), thetaCount);
    QCOMPARE(descriptor.GetNV(), phiCount);
    QCOMPARE(descriptor.GetThetaStepWidth(), spec.thetaStepWidth);
    // Mode 4 has no use for a phi step, and the descriptor reports 5 instead of the 10 in the
    // file.
    QCOMPARE(descriptor.GetPhiStepWidth(), symmetryMode == 4 ? 5.0 : 10.0);
    const QVector<double> frequencies = descriptor.GetFrequencyVector();
    QCOMPARE(frequencies.size(), frequencyCount);
    QCOMPARE(frequencies.first(), 1000.0);
    // The descriptor gives back the bare file name, without the directory it was read from.
    QCOMPARE(descriptor.GetBalloonDataFilename(QStringLiteral("default")), QStringLiteral("size.dat"));
}

void TestBalloonData::valueCoding_data()
{
    QTest::addColumn<int>("magnitudeFormat");
    QTest::addColumn<double>("magnitudeCode");
    QTest::addColumn<int>("phaseFormat");
    QTest::addColumn<double>("phaseCode");
    QTest::addColumn<double>("levelOffset");
    QTest::addColumn<double>("expectedDb");
    QTest::addColumn<double>("expectedDegrees");

    // Bytes run linearly from minimum to maximum: -48 + 255 * 48 / 255 = 0 dB, and phase byte 0 is
    // the minimum of -180 degrees.
    QTest::newRow("magnitude byte 255 is 0 dB") << 2 << 255.0 << 2 << 0.0 << 0.0 << 0.0 << -180.0;
    QTest::newRow("magnitude byte 0 is -48 dB") << 2 << 0.0 << 2 << 255.0 << 0.0 << -48.0 << 180.0;
    // Worked out: -180 + 128 * 360 / 255 = 0.70588. No byte stands for exactly 0 degrees, which
    // would need code 127.5.
    QTest::newRow("phase byte 128 is 0.70588 degrees") << 2 << 255.0 << 2 << 128.0 << 0.0 << 0.0 << 0.7058823529411598;
    QTest::newRow("the level offset adds to the magnitude")
        << 2 << 255.0 << 2 << 128.0 << -6.0 << -6.0 << 0.70588235294116;
    QTest::newRow("doubles are taken as they are") << 20 << -12.5 << 20 << 45.0 << 0.0 << -12.5 << 45.0;
    // The writer leaves out the phase byte for format 9, and the reader must not expect one. The
    // phase then is 0 degrees, not the minimum of -180 that a code of 0 would give.
    QTest::newRow("an unknown phase format gives 0 and reads nothing") << 2 << 0.0 << 9 << 77.0 << 0.0 << -48.0 << 0.0;
}

void TestBalloonData::valueCoding()
{
    QFETCH(int, magnitudeFormat);
    QFETCH(double, magnitudeCode);
    QFETCH(int, phaseFormat);
    QFETCH(double, phaseCode);
    QFETCH(double, levelOffset);
    QFETCH(double, expectedDb);
    QFETCH(double, expectedDegrees);

    BalloonFileWriter::Spec spec;
    // Only the second frequency has the level offset, and the lookup below asks for index 1. A
    // reader that took the offset of the first frequency would miss the -6 dB.
    spec.frequencyCount = 2;
    spec.magnitudeFormat = magnitudeFormat;
    spec.phaseFormat = phaseFormat;
    spec.levelOffsets = {0.0, levelOffset};
    spec.magnitude = [=](int, int, int) { return magnitudeCode; };
    spec.phase = [=](int, int, int) { return phaseCode; };
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec));

    const Complex value = descriptor.GetBalloonData(QStringLiteral("default"), 1, 0.0, 0.0, false, 0.0);
    // Comparing complex values avoids a false difference between -180 and 180 degrees, which are
    // the same direction. An expected level of -6 dB becomes a length of 10^(-6/20) = 0.501.
    const Complex expected = Complex::fromPolar(std::pow(10.0, expectedDb / 20.0), expectedDegrees * Pi / 180.0);
    QVERIFY2(Near(value, expected), ToText(value) + " != " + ToText(expected));
}

void TestBalloonData::symmetryMapping_data()
{
    QTest::addColumn<int>("symmetryMode");
    QTest::addColumn<double>("phiStep");
    QTest::addColumn<int>("phiCount");
    QTest::addColumn<double>("phi");
    QTest::addColumn<double>("expectedIndex");

    // The expected index is the mapped angle divided by the phi step. Mode 1 folds the angle at
    // 180 degrees, so 190 becomes 360 - 190 = 170 and reads column 170 / 5 = 34; its 37 columns
    // therefore need to cover only 0 to 180.
    QTest::newRow("mode 1: phi 45 is 45") << 1 << 5.0 << 37 << 45.0 << 9.0;
    QTest::newRow("mode 1: phi 270 mirrors to 90") << 1 << 5.0 << 37 << 270.0 << 18.0;
    QTest::newRow("mode 1: phi 190 mirrors to 170") << 1 << 5.0 << 37 << 190.0 << 34.0;
    QTest::newRow("mode 1: phi 180 is the last grid line") << 1 << 5.0 << 37 << 180.0 << 36.0;
    // The rows of mode 2 fit a turn by 90 degrees followed by the fold of mode 1: phi 180 becomes
    // 270, folds to 90 and reads column 18, while phi 300 becomes 390, that is 30, and reads
    // column 6.
    QTest::newRow("mode 2: phi 0 maps to 90") << 2 << 5.0 << 37 << 0.0 << 18.0;
    QTest::newRow("mode 2: phi 180 maps to 90") << 2 << 5.0 << 37 << 180.0 << 18.0;
    QTest::newRow("mode 2: phi 270 maps to 0") << 2 << 5.0 << 37 << 270.0 << 0.0;
    QTest::newRow("mode 2: phi 90 maps to 180") << 2 << 5.0 << 37 << 90.0 << 36.0;
    QTest::newRow("mode 2: phi 300 maps to 30") << 2 << 5.0 << 37 << 300.0 << 6.0;
    // Mode 3 folds twice, so that 19 columns from 0 to 90 degrees are enough: phi 200 folds to 160
    // and then to 180 - 160 = 20, which is column 4.
    QTest::newRow("mode 3: phi 300 maps to 60") << 3 << 5.0 << 19 << 300.0 << 12.0;
    QTest::newRow("mode 3: phi 135 maps to 45") << 3 << 5.0 << 19 << 135.0 << 9.0;
    QTest::newRow("mode 3: phi 200 maps to 20") << 3 << 5.0 << 19 << 200.0 << 4.0;
    QTest::newRow("mode 4: phi is ignored") << 4 << 360.0 << 1 << 123.0 << 0.0;
    // The 37 columns of a full turn include 0 as well as 360 degrees. In this grid the two differ
    // (0 and -36 dB), so the row for phi 720 also shows that whole turns read column 0, not column
    // 36.
    QTest::newRow("mode 0: phi 350 is 350") << 0 << 10.0 << 37 << 350.0 << 35.0;
    QTest::newRow("mode 0: phi -10 wraps to 350") << 0 << 10.0 << 37 << -10.0 << 35.0;
    QTest::newRow("mode 0: phi 370 wraps to 10") << 0 << 10.0 << 37 << 370.0 << 1.0;
    QTest::newRow("mode 0: phi 720 wraps to 0") << 0 << 10.0 << 37 << 720.0 << 0.0;
    // Interpolation works on the linear values, not on dB: halfway between -1 and -2 dB lies
    // (0.8913 + 0.7943) / 2 = 0.8428, which is index 1.486 and not 1.5.
    QTest::newRow("mode 0: phi 15 lies between two columns")
        << 0 << 10.0 << 37 << 15.0
        << -20.0 * std::log10((std::pow(10.0, -1.0 / 20.0) + std::pow(10.0, -2.0 / 20.0)) / 2.0);
}

void TestBalloonData::symmetryMapping()
{
    QFETCH(int, symmetryMode);
    QFETCH(double, phiStep);
    QFETCH(int, phiCount);
    QFETCH(double, phi);
    QFETCH(double, expectedIndex);

    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, PhiIndexGrid(symmetryMode, phiStep, phiCount)));
    const Complex value = descriptor.GetBalloonData(QStringLiteral("default"), 1000.0, 0.0, phi, false, 0.0);
    QVERIFY2(std::fabs(IndexOf(value) - expectedIndex) < 1e-9, QByteArray::number(IndexOf(value)));
    // The file of mode 4 states a step of 360 degrees, yet 5 is reported; in the other modes the
    // step comes back as written.
    QCOMPARE(descriptor.GetPhiStepWidth(), symmetryMode == 4 ? 5.0 : phiStep);
}

void TestBalloonData::thetaInterpolation_data()
{
    // lowerWeight is the share of the row lowerIndex; the next row gets the remainder. A weight of
    // 0, as at theta 180 and 175, means that the upper row alone counts.
    QTest::addColumn<double>("theta");
    QTest::addColumn<double>("lowerWeight");
    QTest::addColumn<int>("lowerIndex");

    QTest::newRow("theta 0 uses row 0 only") << 0.0 << 1.0 << 0;
    QTest::newRow("theta 180 uses the values of index 36") << 180.0 << 0.0 << 35;
    QTest::newRow("theta 2.5 is halfway between rows 0 and 1") << 2.5 << 0.5 << 0;
    QTest::newRow("theta 7 is 60 % row 1 and 40 % row 2") << 7.0 << 0.6 << 1;
    QTest::newRow("theta 175 on a grid line uses row 35") << 175.0 << 0.0 << 34;
}

void TestBalloonData::thetaInterpolation()
{
    QFETCH(double, theta);
    QFETCH(double, lowerWeight);
    QFETCH(int, lowerIndex);

    // The 37 rows at 5 degrees reach from 0 to 180. No two rows hold the same value, so a wrong
    // row or weight changes the result.
    BalloonFileWriter::Spec spec = UniformGrid(37, 5.0);
    // Linear magnitude 1 / (t + 1) at theta index t, phase 0.
    spec.magnitude = [](int, int t, int) { return -20.0 * std::log10(t + 1.0); };
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec));

    // For theta 7, which is 7 / 5 = 1.4 rows, this gives 0.6 / 2 + 0.4 / 3 = 0.4333.
    const double expected = lowerWeight / (lowerIndex + 1.0) + (1.0 - lowerWeight) / (lowerIndex + 2.0);
    const Complex value = descriptor.GetBalloonData(QStringLiteral("default"), 1000.0, theta, 0.0, false, 0.0);
    QVERIFY2(Near(value, Complex(expected, 0.0)), ToText(value));
}

void TestBalloonData::bilinearInterpolation()
{
    BalloonFileWriter::Spec spec = PhiIndexGrid(0, 10.0, 37);
    spec.thetaCount = 37;
    // The dB values are chosen so that the linear magnitude is 1 + t + 10 * p. Bilinear
    // interpolation reproduces such a plane exactly, here at t = 1.5 and p = 1.2 as 1 + 1.5 + 12 =
    // 14.5, the same number as the weighted sum below.
    spec.magnitude = [](int, int t, int p) { return 20.0 * std::log10(1.0 + t + 10.0 * p); };
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec));

    // theta 7.5 is 50 % of rows 1 and 2, phi 12 is 80 % of column 1 and 20 % of column 2.
    const double expected =
        0.5 * 0.8 * (1 + 1 + 10) + 0.5 * 0.2 * (1 + 1 + 20) + 0.5 * 0.8 * (1 + 2 + 10) + 0.5 * 0.2 * (1 + 2 + 20);
    const Complex value = descriptor.GetBalloonData(QStringLiteral("default"), 1000.0, 7.5, 12.0, false, 0.0);
    QVERIFY2(Near(value, Complex(expected, 0.0), 1e-9), ToText(value));
}

void TestBalloonData::oppositePhaseKeepsMagnitude_data()
{
    QTest::addColumn<double>("theta");
    QTest::addColumn<double>("expectedDegrees");

    // At phi 5 the columns 0 and 1 count half each. Their phases of 30 and 210 degrees cancel in a
    // plain sum, so the result has to take its magnitude of 1 from interpolated magnitudes and its
    // phase from the lower corner.
    QTest::newRow("the phase of the lower corner") << 0.0 << 30.0;
    // Theta 5 is exactly row 1, where the phases are 90 and -90 degrees. The expected 30 belongs
    // to row 0, which has no weight here but is the lower row of the cell.
    QTest::newRow("also when the lower corner's weight is 0") << 5.0 << 30.0;
}

void TestBalloonData::oppositePhaseKeepsMagnitude()
{
    QFETCH(double, theta);
    QFETCH(double, expectedDegrees);

    BalloonFileWriter::Spec spec = PhiIndexGrid(0, 10.0, 37);
    // The third row makes theta 5 an inner grid line. A lookup that chose the cell above it,
    // between rows 1 and 2, would find 90 degrees at its lower corner and fail.
    spec.thetaCount = 3;
    spec.magnitude = [](int, int, int) { return 0.0; };
    // Both rows hold neighbours of opposite phase; row 0, column 0 (30
    // degrees) is the lower corner in both rows of the table.
    spec.phase = [](int, int t, int p) {
        if (t == 0)
            return p % 2 == 0 ? 30.0 : 210.0;
        return p % 2 == 0 ? 90.0 : -90.0;
    };
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec));

    const Complex value = descriptor.GetBalloonData(QStringLiteral("default"), 1000.0, theta, 5.0, false, 0.0);
    const Complex expected = Complex::fromPolar(1.0, expectedDegrees * Pi / 180.0);
    QVERIFY2(Near(value, expected), ToText(value));
}

void TestBalloonData::frequencySelection_data()
{
    QTest::addColumn<QVector<double>>("frequencies");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("expectedIndex");

    // Distance is measured in Hz, not in octaves: 149 lies 49 from 100 and 51 from 200 and so
    // takes index 0, although it is above the geometric middle of 141.4.
    const QVector<double> ascending{100.0, 200.0, 400.0};
    QTest::newRow("an exact grid frequency") << ascending << 200.0 << 1;
    QTest::newRow("nearer to the lower") << ascending << 149.0 << 0;
    QTest::newRow("nearer to the upper") << ascending << 151.0 << 1;
    // 300 is 100 Hz away from both 200 and 400. The later frequency must be strictly nearer to
    // win, as the tie in the unordered list shows too.
    QTest::newRow("exactly in the middle takes the lower") << ascending << 300.0 << 1;
    QTest::newRow("below the range") << ascending << 10.0 << 0;
    QTest::newRow("above the range") << ascending << 1e6 << 2;
    // An expected index of -1 stands for no match: the search has a limit, and the value returned
    // is 0.
    QTest::newRow("farther than 1e10 Hz from every frequency") << ascending << 2e10 << -1;
    // The list is neither sorted nor free of duplicates, so a search that relies on ascending
    // order would fail here. For 260 the distances are 140, 160, 60 and 160, which selects index
    // 2.
    const QVector<double> unordered{400.0, 100.0, 200.0, 100.0};
    QTest::newRow("unordered: the first exact match") << unordered << 100.0 << 1;
    QTest::newRow("unordered: the nearest") << unordered << 260.0 << 2;
    QTest::newRow("unordered: a tie takes the lower index") << unordered << 300.0 << 0;
}

void TestBalloonData::frequencySelection()
{
    QFETCH(QVector<double>, frequencies);
    QFETCH(double, frequency);
    QFETCH(int, expectedIndex);

    BalloonFileWriter::Spec spec = PhiIndexGrid(4, 360.0, 1);
    spec.frequencyCount = frequencies.size();
    spec.frequencies = frequencies;
    // Each frequency has its own index as a level in dB, so IndexOf() tells which frequency was
    // read rather than which column.
    spec.magnitude = [](int f, int, int) { return -double(f); };
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec));

    const Complex value = descriptor.GetBalloonData(QStringLiteral("default"), frequency, 0.0, 0.0, false, 0.0);
    if (expectedIndex < 0)
    {
        // This case is settled first, because IndexOf() of a zero value is infinite.
        QCOMPARE(value, Complex(0, 0));
        return;
    }
    QVERIFY2(std::fabs(IndexOf(value) - expectedIndex) < 1e-9, QByteArray::number(IndexOf(value)));
    // The overload that takes an index must give the same value as the search by frequency.
    QVERIFY(Near(descriptor.GetBalloonData(QStringLiteral("default"), expectedIndex, 0.0, 0.0, false, 0.0), value));
}

void TestBalloonData::verticalPlaneColumns_data()
{
    QTest::addColumn<int>("symmetryMode");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("verticalPlane");
    QTest::addColumn<double>("phi");
    QTest::addColumn<double>("expectedIndex");

    // Mode 0 (step 10): column 0 holds phi index 9 (90 degrees), column 1
    // phi index 27 (270 degrees).
    QTest::newRow("phi 270 reads column 1") << 0 << true << true << 270.0 << 27.0;
    // The whole column is read, without interpolation between angles: the full set would give
    // about 26.995 here, but 27 is expected. The small deviation from 270 still counts as that
    // column.
    QTest::newRow("phi 269.95 reads column 1") << 0 << true << true << 269.95 << 27.0;
    QTest::newRow("phi 90 reads column 0") << 0 << true << true << 90.0 << 9.0;
    // Phi 180 is not in the vertical plane, yet it gets column 0 rather than zero. The full set
    // reads index 18 for the same angle, as the next row shows.
    QTest::newRow("phi 180 reads column 0") << 0 << true << true << 180.0 << 9.0;
    QTest::newRow("the full set without verticalPlane") << 0 << true << false << 180.0 << 18.0;
    // Two conditions must hold for the columns to be used: the flag stored in the file and the
    // argument of the lookup.
    QTest::newRow("without the flag verticalPlane changes nothing") << 0 << false << true << 180.0 << 18.0;
    // Mode 2 (step 5): 90 degrees maps to 180, 270 degrees to 0.
    QTest::newRow("mode 2: column 0 is mapped 180") << 2 << true << true << 90.0 << 36.0;
    // The columns are chosen after the symmetry mapping, hence index 0 instead of 270 / 5 = 54,
    // which this grid of 37 columns does not have.
    QTest::newRow("mode 2: column 1 is mapped 0") << 2 << true << true << 270.0 << 0.0;
}

void TestBalloonData::verticalPlaneColumns()
{
    QFETCH(int, symmetryMode);
    QFETCH(bool, flag);
    QFETCH(bool, verticalPlane);
    QFETCH(double, phi);
    QFETCH(double, expectedIndex);

    // Both grids have 37 columns, but those of mode 0 cover the full turn in steps of 10 degrees,
    // while those of mode 2 cover 0 to 180 in steps of 5.
    BalloonFileWriter::Spec spec = symmetryMode == 0 ? PhiIndexGrid(0, 10.0, 37) : PhiIndexGrid(2, 5.0, 37);
    // The flag also decides what the file holds: without it the writer puts blanks where the line
    // source parameters would be.
    spec.verticalPlane = flag;
    // A limit frequency above every frequency: nothing is attenuated.
    spec.lineSource = {1e9, 20.0, 0.25, 0.3, 2.47, 5.0};
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec));

    const Complex value = descriptor.GetBalloonData(QStringLiteral("default"), 1000.0, 0.0, phi, verticalPlane, 0.0);
    QVERIFY2(std::fabs(IndexOf(value) - expectedIndex) < 1e-9, QByteArray::number(IndexOf(value)));
}

void TestBalloonData::verticalPlaneLineSourceLimit_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("theta");
    QTest::addColumn<bool>("verticalPlane");
    QTest::addColumn<double>("expected");

    const double factor = 0.251188643150958;
    // At 2000 Hz the limit angle is 30.127 degrees.
    QTest::newRow("2000 Hz, theta 30 is kept") << 2000.0 << 30.0 << true << 1.0;
    QTest::newRow("2000 Hz, theta 32 is attenuated") << 2000.0 << 32.0 << true << factor;
    // Theta 31 is beyond the limit angle but lies between the rows 30 (kept, 1) and 32
    // (attenuated, 0.2512). The expected mean of 0.6256 shows that the limit is applied to the
    // grid rows before they are interpolated.
    QTest::newRow("2000 Hz, theta 31 is halfway") << 2000.0 << 31.0 << true << (1.0 + factor) / 2.0;
    // The first line source parameter is 1000 Hz too, so this row shows that a frequency equal to
    // the limit is left alone.
    QTest::newRow("1000 Hz is not above the limit frequency") << 1000.0 << 32.0 << true << 1.0;
    QTest::newRow("the full set is never attenuated") << 2000.0 << 32.0 << false << 1.0;
}

void TestBalloonData::verticalPlaneLineSourceLimit()
{
    QFETCH(double, frequency);
    QFETCH(double, theta);
    QFETCH(bool, verticalPlane);
    QFETCH(double, expected);

    // With steps of 2 degrees, 30 and 32 are grid rows on either side of the limit angle, which
    // the expected values depend on. Every node is 1, so the result is the attenuation itself.
    BalloonFileWriter::Spec spec = UniformGrid(91, 2.0);
    spec.frequencyCount = 2;
    spec.frequencies = {1000.0, 2000.0};
    spec.verticalPlane = true;
    // The third number is the factor that the data rows expect, and the angle they name depends on
    // the others; change both places together.
    spec.lineSource = {1000.0, 20.0, 0.251188643150958, 0.3301, 2.47173755595378, 6.0};
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec));

    const Complex value =
        descriptor.GetBalloonData(QStringLiteral("default"), frequency, theta, 90.0, verticalPlane, 0.0);
    QVERIFY2(Near(value, Complex(expected, 0.0)), ToText(value));
}

void TestBalloonData::flushMountAttenuation_data()
{
    QTest::addColumn<bool>("flushMounted");
    QTest::addColumn<double>("verticalAngle");
    QTest::addColumn<double>("theta");
    QTest::addColumn<double>("phi");
    QTest::addColumn<double>("expected");

    // With no vertical angle the limit is 90 degrees plus a small margin, which ends between 90.04
    // and 90.05.
    QTest::newRow("angle 0: theta 90.04 is unchanged") << true << 0.0 << 90.04 << 0.0 << 1.0;
    // Theta 90.05 lies between the rows 90 and 91. A factor applied to the rows would give about
    // 0.95, so the expected 0.001 shows that it applies to the direction asked for, unlike the
    // line source limit.
    QTest::newRow("angle 0: theta 90.05 is attenuated") << true << 0.0 << 90.05 << 0.0 << 0.001;
    // A vertical angle makes the limit depend on phi: theta 85 is cut off at phi 270 and kept at
    // phi 90. As 80 is still kept at phi 270, the rows fit a limit of 90 - 10 = 80 there, with the
    // margin on top.
    QTest::newRow("angle 10: theta 85 at phi 270 is attenuated") << true << 10.0 << 85.0 << 270.0 << 0.001;
    QTest::newRow("angle 10: theta 85 at phi 90 is unchanged") << true << 10.0 << 85.0 << 90.0 << 1.0;
    QTest::newRow("angle 10: theta 80 at phi 270 is unchanged") << true << 10.0 << 80.0 << 270.0 << 1.0;
    QTest::newRow("not flush-mounted: theta 120 is unchanged") << false << 0.0 << 120.0 << 0.0 << 1.0;
}

void TestBalloonData::flushMountAttenuation()
{
    QFETCH(bool, flushMounted);
    QFETCH(double, verticalAngle);
    QFETCH(double, theta);
    QFETCH(double, phi);
    QFETCH(double, expected);

    SourcePointDescriptor descriptor;
    // The mounting comes from the descriptor's own settings and not from the balloon file. An
    // empty map leaves the attenuation off, which the next line confirms.
    descriptor.Read(flushMounted ? Json(R"({"flushMountAttenuation": true})") : QVariantMap());
    QCOMPARE(descriptor.HasFlushMountAttenuation(), flushMounted);
    QVERIFY(Load(descriptor, UniformGrid(181, 1.0)));

    const Complex value =
        descriptor.GetBalloonData(QStringLiteral("default"), 1000.0, theta, phi, false, verticalAngle);
    QVERIFY2(Near(value, Complex(expected, 0.0)), ToText(value));
}

void TestBalloonData::normalAngleTurnsPhi_data()
{
    QTest::addColumn<double>("phi");
    QTest::addColumn<double>("expectedIndex");

    QTest::newRow("phi 0 turns to 90") << 0.0 << 9.0;
    // The turn of 90 degrees is added before phi is brought back into one turn: 300 + 90 = 390,
    // which is 30 and column 3.
    QTest::newRow("phi 300 turns to 390, that is 30") << 300.0 << 3.0;
    QTest::newRow("phi -100 turns to -10, that is 350") << -100.0 << 35.0;
    // One subtraction of 360 is not enough here: 1090 - 3 * 360 = 10, which is column 1. Likewise
    // the next row needs two turns added, as -410 + 720 = 310.
    QTest::newRow("phi 1000 turns to 1090, more than two turns up, that is 10") << 1000.0 << 1.0;
    QTest::newRow("phi -500 turns to -410, more than a turn down, that is 310") << -500.0 << 31.0;
}

void TestBalloonData::normalAngleTurnsPhi()
{
    QFETCH(double, phi);
    QFETCH(double, expectedIndex);

    // The rows expect a turn by 90, the first number of the "default" list. Had the second number
    // or the "flown" entry been used, the columns would come out differently.
    SourcePointDescriptor descriptor;
    // Only the "default" entry turns the balloon, whatever the mounting.
    descriptor.Read(Json(R"({"normalAngles": {"default": [90.0, 10.0], "flown": [45.0]}})"));
    QVERIFY(Load(descriptor, PhiIndexGrid(0, 10.0, 37)));

    const Complex value = descriptor.GetBalloonData(QStringLiteral("default"), 1000.0, 0.0, phi, false, 0.0);
    QVERIFY2(std::fabs(IndexOf(value) - expectedIndex) < 1e-9, QByteArray::number(IndexOf(value)));
}

void TestBalloonData::balloonKeys()
{
    // Builds a set of a single node at the given level, so the level read back identifies the set
    // that was used.
    auto constant = [](double dB) {
        BalloonFileWriter::Spec spec = UniformGrid(1, 5.0);
        spec.magnitude = [dB](int, int, int) { return dB; };
        return spec;
    };
    auto magnitudeDb = [](const SourcePointDescriptor& descriptor, const char* key) {
        return 20.0
            * std::log10(descriptor.GetBalloonData(QString::fromLatin1(key), 1000.0, 0.0, 0.0, false, 0.0).abs());
    };

    SourcePointDescriptor twoKeys;
    // The two sets go to files of different names, because the names are checked below as well.
    QVERIFY(Load(twoKeys, constant(-6.0), QStringLiteral("Normal"), QStringLiteral("normal.dat")));
    QVERIFY(Load(twoKeys, constant(-12.0), QStringLiteral("HCD"), QStringLiteral("hcd.dat")));
    // Rounding takes out the tiny error of converting to a linear value and back; the levels are
    // whole dB values far enough apart to stay distinct.
    QCOMPARE(qRound(magnitudeDb(twoKeys, "Normal")), -6);
    QCOMPARE(qRound(magnitudeDb(twoKeys, "HCD")), -12);
    // An unknown key takes the key that sorts first.
    QCOMPARE(qRound(magnitudeDb(twoKeys, "Other")), -12);
    QCOMPARE(twoKeys.GetBalloonDataFilename(QStringLiteral("Normal")), QStringLiteral("normal.dat"));
    QCOMPARE(twoKeys.GetBalloonDataFilename(QStringLiteral("HCD")), QStringLiteral("hcd.dat"));
    // The fallback applies to values only: the file name of an unknown key is empty, so a caller
    // can tell that no file was read for it.
    QCOMPARE(twoKeys.GetBalloonDataFilename(QStringLiteral("Other")), QString());

    // With "default" as its only key, the descriptor answers requests for other keys from that
    // set, which agrees with taking the key that sorts first.
    SourcePointDescriptor onlyDefault;
    QVERIFY(Load(onlyDefault, constant(-3.0)));
    QCOMPARE(qRound(magnitudeDb(onlyDefault, "Normal")), -3);
    QCOMPARE(qRound(magnitudeDb(onlyDefault, "HCD")), -3);
}

void TestBalloonData::rejectedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    BalloonFileWriter::Spec spec;
    spec.frequencyCount = 4;
    spec.thetaCount = 37;
    spec.phiCount = 19;
    spec.symmetryMode = 3;
    spec.phiStepWidth = 5.0;
    // The valid file has 194 + 4 * 16 + 4 * 37 * 19 * 2 = 5882 bytes, the number in the messages
    // below. The damaged versions are made from copies of it, and patching a copy leaves this
    // array as it is.
    const QByteArray valid = BalloonFileWriter::Encode(spec);

    QByteArray content = valid;
    content.chop(1);
    QTest::newRow("one byte short") << content << "announce 5882 bytes, the file holds 5881";
    // The size must match exactly, so a longer file is refused as well, although it holds all the
    // announced values.
    QTest::newRow("one byte too many") << valid + QByteArray(1, '\0') << "the file holds 5883";
    content = valid;
    // With 5 frequencies the header announces 194 + 80 + 7030 = 7304 bytes, more than the 5882
    // present.
    BalloonFileWriter::PatchInt32(content, BalloonFileWriter::FrequencyCountOffset, 5);
    QTest::newRow("more frequencies than the file holds") << content << "NF = 5, NH = 37, NV = 19 announce";
    content = valid;
    // The product of three such counts is about 1e28 and does not fit a 64-bit integer. The
    // expected reason is therefore the bound on the counts, which has to be checked before a size
    // is computed from them.
    BalloonFileWriter::PatchInt32(content, BalloonFileWriter::FrequencyCountOffset, 0x7fffffff);
    BalloonFileWriter::PatchInt32(content, BalloonFileWriter::ThetaCountOffset, 0x7fffffff);
    BalloonFileWriter::PatchInt32(content, BalloonFileWriter::PhiCountOffset, 0x7fffffff);
    QTest::newRow("huge counts") << content << "exceed the supported grid";
    content = valid;
    BalloonFileWriter::PatchInt32(content, BalloonFileWriter::ThetaCountOffset, -37);
    QTest::newRow("a negative count") << content << "are not all positive";
    content = valid;
    BalloonFileWriter::PatchInt32(content, BalloonFileWriter::PhiCountOffset, 0);
    QTest::newRow("a zero count") << content << "are not all positive";
    // The first 100 bytes include all three counts but not the full header of 194 bytes, so the
    // length has to be checked before the counts are put to use.
    QTest::newRow("a header cut short") << valid.left(100) << "the header is incomplete";

    // With both formats unknown a direction takes no bytes, so 3000 * 5000 directions fit the size
    // rule with a file of only 194 + 16 = 210 bytes. The size check cannot catch this, hence a
    // reason of its own.
    BalloonFileWriter::Spec unknownFormats;
    unknownFormats.frequencyCount = 1;
    unknownFormats.thetaCount = 3000;
    unknownFormats.phiCount = 5000;
    unknownFormats.magnitudeFormat = 7;
    unknownFormats.phaseFormat = 9;
    QTest::newRow("no known value format") << BalloonFileWriter::Encode(unknownFormats)
                                           << "neither the magnitude format 7 nor the phase format 9 is known";

    // Here the file has just the size it announces, 194 + 80000 + 10000 = 90194 bytes, and is
    // refused for its frequency count alone.
    BalloonFileWriter::Spec tooMany;
    tooMany.frequencyCount = 5000;
    QTest::newRow("a consistent file beyond the bounds")
        << BalloonFileWriter::Encode(tooMany) << "exceed the supported grid";
}

void TestBalloonData::rejectedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    const QString path = WriteFile(content, QStringLiteral("rejected.dat"));
    SourcePointDescriptor descriptor;
    // Watches for a signal that must not be sent: a refused file changes nothing, so listeners
    // have no reason to update.
    QSignalSpy changed(&descriptor, &SourcePointDescriptor::BalloonDataChanged);
    // The expected message must be registered before the read, and the test fails if it does not
    // appear. Escaping the reason makes it match as plain text, and the file name in the pattern
    // has to follow the one used above.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("Balloon data file .*rejected\\.dat rejected: .*%1")
                               .arg(QRegularExpression::escape(reason))));
    QVERIFY(!descriptor.ReadBalloonData(QStringLiteral("default"), path));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!descriptor.IsBalloonDataLoaded());
    QCOMPARE(descriptor.GetNH(), 0);
    QVERIFY(descriptor.GetFrequencyVector().isEmpty());
}

void TestBalloonData::rejectedFileKeepsEarlierSets()
{
    BalloonFileWriter::Spec spec = UniformGrid(37, 5.0);
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec, QStringLiteral("Normal"), QStringLiteral("normal.dat")));

    QByteArray lying = BalloonFileWriter::Encode(spec);
    // The header now announces 194 + 16 + 91 * 16 = 1666 bytes, while the file has 37 rows and 802
    // bytes.
    BalloonFileWriter::PatchInt32(lying, BalloonFileWriter::ThetaCountOffset, 91);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lying\\.dat rejected")));
    QVERIFY(!descriptor.ReadBalloonData(QStringLiteral("HCD"), WriteFile(lying, QStringLiteral("lying.dat"))));

    QVERIFY(descriptor.IsBalloonDataLoaded());
    // The count is still that of the first set; the 91 of the refused header must not get through.
    QCOMPARE(descriptor.GetNH(), 37);
    QCOMPARE(descriptor.GetBalloonDataFilename(QStringLiteral("HCD")), QString());
    // "HCD" has no set of its own after the refusal, so the lookup falls back to "Normal", whose
    // nodes are all 1.
    QVERIFY(Near(descriptor.GetBalloonData(QStringLiteral("HCD"), 1000.0, 90.0, 0.0, false, 0.0), Complex(1.0, 0.0)));

    // A missing file is skipped the same way; an empty one silently.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("missing\\.dat rejected: it cannot be opened")));
    // filePath() only composes a name and creates nothing, so there is no such file to open.
    QVERIFY(!descriptor.ReadBalloonData(QStringLiteral("HCD"), m_directory.filePath(QStringLiteral("missing.dat"))));
    // Writing no bytes counts as a success in the writer, so the reader gets the path of an
    // existing, empty file.
    QVERIFY(!descriptor.ReadBalloonData(QStringLiteral("HCD"), WriteFile(QByteArray(), QStringLiteral("empty.dat"))));
    QCOMPARE(descriptor.GetNH(), 37);
}

void TestBalloonData::outsideTheGrid_data()
{
    QTest::addColumn<int>("phiCount");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("theta");
    QTest::addColumn<double>("phi");
    QTest::addColumn<bool>("verticalPlane");
    QTest::addColumn<double>("expected");

    // Comparisons with a value that is not a number are false, so a test such as theta < 0 ||
    // theta > 180 would let it through. These rows make sure that it gives 0 rather than an index
    // made from it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("theta 180 is the last row") << 37 << 1000.0 << 180.0 << 0.0 << false << 1.0;
    QTest::newRow("theta 181 lies beyond the grid") << 37 << 1000.0 << 181.0 << 0.0 << false << 0.0;
    QTest::newRow("theta -1 lies before the grid") << 37 << 1000.0 << -1.0 << 0.0 << false << 0.0;
    QTest::newRow("theta NaN") << 37 << 1000.0 << nan << 0.0 << false << 0.0;
    QTest::newRow("theta infinite") << 37 << 1000.0 << infinity << 0.0 << false << 0.0;
    QTest::newRow("phi NaN") << 37 << 1000.0 << 0.0 << nan << false << 0.0;
    QTest::newRow("phi infinite") << 37 << 1000.0 << 0.0 << infinity << false << 0.0;
    QTest::newRow("frequency NaN") << 37 << nan << 0.0 << 0.0 << false << 0.0;
    // Ten columns at 10 degrees cover 0 to 90. Phi 200 must give 0 and not the nearest column.
    QTest::newRow("a phi grid that ends at 90 degrees") << 10 << 1000.0 << 0.0 << 200.0 << false << 0.0;
    // Phi 270 would need index 27, but the grid ends at index 9. The next row reads exactly that
    // last index, at 90 degrees.
    QTest::newRow("a vertical plane the grid does not reach") << 10 << 1000.0 << 0.0 << 270.0 << true << 0.0;
    QTest::newRow("but what it covers is read") << 10 << 1000.0 << 0.0 << 90.0 << true << 1.0;
}

void TestBalloonData::outsideTheGrid()
{
    QFETCH(int, phiCount);
    QFETCH(double, frequency);
    QFETCH(double, theta);
    QFETCH(double, phi);
    QFETCH(bool, verticalPlane);
    QFETCH(double, expected);

    BalloonFileWriter::Spec spec = UniformGrid(37, 5.0);
    // Mode 0 does not mirror angles, so phi 200 is not folded back into a grid that ends at 90
    // degrees.
    spec.symmetryMode = 0;
    spec.phiStepWidth = 10.0;
    spec.phiCount = phiCount;
    spec.verticalPlane = true;
    // The limit frequency of 1e9 Hz is above every frequency used here, so the line source
    // attenuates nothing and the values stay 1 or 0.
    spec.lineSource = {1e9, 0.0, 1.0, 0.3, 2.47, 0.0};
    SourcePointDescriptor descriptor;
    QVERIFY(Load(descriptor, spec));

    const Complex value =
        descriptor.GetBalloonData(QStringLiteral("default"), frequency, theta, phi, verticalPlane, 0.0);
    QVERIFY2(Near(value, Complex(expected, 0.0)), ToText(value));
}

// Supplies main() with an application object that needs no display. It can stand ahead of the
// remaining tests because their slots are declared in the class above.
QTEST_GUILESS_MAIN(TestBalloonData)
void TestBalloonData::cornersOfWeightZeroAddNothing_data()
{
    // far is the real part stored in a single node, which the lookup meets only as a corner of
    // weight 0.
    QTest::addColumn<double>("far");
    QTest::newRow("finite values") << 7.0;
    QTest::newRow("a value that is not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("an infinite value") << std::numeric_limits<double>::infinity();
}

// A cell's corners of weight 0 add nothing, whatever they hold: a plane
// with a value that is not finite says so, and its reads leave such
// corners out; the reads of finite planes give the very same sums.
void TestBalloonData::cornersOfWeightZeroAddNothing()
{
    QFETCH(double, far);
    BalloonData::Grid grid(2, 2, 2);
    for (int frequency = 0; frequency < 2; ++frequency)
        for (int theta = 0; theta < 2; ++theta)
            for (int phi = 0; phi < 2; ++phi)
            {
                // One phase throughout, so that no neighbours cancel.
                const double part = 0.5 + theta + 0.25 * phi + 0.125 * frequency;
                grid.Set(frequency, theta, phi, Complex(part, -0.25 * part));
            }
    // This is node 1 * 2 + 1 = 3 of the second frequency, the corner that gets no weight below.
    // The first frequency stays finite, so both kinds of plane are read in one call.
    grid.Set(1, 1, 1, Complex(far, 1.0));
    const BalloonDataSlice slices[2] = {grid.Slice(0), grid.Slice(1)};
    QVERIFY(slices[0].finite);
    QCOMPARE(slices[1].finite, bool(std::isfinite(far)));
    // One lane on the cell's edge at theta 0: half of each corner there,
    // none of the corners at theta 1.
    BalloonDataLookup::Corners corners;
    // An offset is theta * phiCount + phi, so with two columns the four corners are the nodes 0 to
    // 3.
    corners.offset00[0] = 0;
    corners.offset01[0] = 1;
    corners.offset10[0] = 2;
    corners.offset11[0] = 3;
    corners.weight00[0] = 0.5;
    corners.weight01[0] = 0.5;
    // Zero times infinity or NaN is NaN, so leaving these corners out is not the same as
    // multiplying them by 0.
    corners.weight10[0] = 0.0;
    corners.weight11[0] = 0.0;
    corners.factor[0] = 1.0;
    double real[2];
    double imag[2];
    BalloonDataLookup::ReadSlices(slices, corners, 0, 2, real, imag);
    for (int frequency = 0; frequency < 2; ++frequency)
    {
        const Complex first = grid.At(frequency, 0, 0);
        const Complex second = grid.At(frequency, 0, 1);
        // With one phase throughout, the interpolated magnitude and the plain complex sum lead to
        // the same value. For frequency 0 that is 0.5 * 0.5 + 0.75 * 0.5 = 0.625.
        const double expectedReal = (0.0 + first.real() * 0.5) + second.real() * 0.5;
        const double expectedImag = (0.0 + first.imag() * 0.5) + second.imag() * 0.5;
        QCOMPARE(real[frequency], expectedReal);
        QCOMPARE(imag[frequency], expectedImag);
        double one[1];
        double oneImag[1];
        // Reading one plane for a number of lanes must give the same as reading a number of planes
        // for one lane, as done above.
        BalloonDataLookup::Read(slices[frequency], corners, 1, one, oneImag);
        QCOMPARE(one[0], expectedReal);
        QCOMPARE(oneImag[0], expectedImag);
    }
}

void TestBalloonData::bandsReadFromOneArray_data()
{
    QTest::addColumn<QVector<int>>("frequencies");
    QTest::addColumn<bool>("otherGrid");
    QTest::addColumn<double>("far");
    QTest::addColumn<bool>("inOneArray");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("ascending") << QVector<int>{0, 1, 2, 3} << false << 7.0 << true;
    // Planes may come in any order and more than once, so the offset of a band cannot be derived
    // from its position in the list.
    QTest::newRow("the lowest plane not first") << QVector<int>{2, 0, 3, 1, 2} << false << 7.0 << true;
    // The rows with NaN include frequency 1, because far is stored there; the test expects the
    // bands to be reported as not finite for them.
    QTest::newRow("a value that is not a number") << QVector<int>{1, 2, 3} << false << nan << true;
    // The grid has 4 frequencies, so index 9 gives a slice without data, and the bands cannot be
    // read together.
    QTest::newRow("a frequency the set does not hold") << QVector<int>{0, 9, 1} << false << 7.0 << false;
    QTest::newRow("a slice of a grid of another size") << QVector<int>{0, 1, 2} << true << 7.0 << false;
    // Bands are read four at a time where four remain, the rest one by
    // one: two fours, and two fours and one.
    QTest::newRow("eight bands") << QVector<int>{0, 1, 2, 3, 3, 2, 1, 0} << false << 7.0 << true;
    QTest::newRow("nine bands, a value that is not a number")
        << QVector<int>{1, 3, 2, 0, 2, 1, 3, 1, 0} << false << nan << true;
}

void TestBalloonData::bandsReadFromOneArray()
{
    QFETCH(QVector<int>, frequencies);
    QFETCH(bool, otherGrid);
    QFETCH(double, far);
    QFETCH(bool, inOneArray);
    // 4 frequencies of 3 x 3 nodes; at frequency 3 the cell's neighbours
    // are of opposite phase, so that it keeps the first corner's phase.
    BalloonData::Grid grid(4, 3, 3);
    // Its planes have 3 x 2 nodes, so the offsets of a 3 x 3 plane do not suit them.
    BalloonData::Grid other(4, 3, 2);
    for (int frequency = 0; frequency < 4; ++frequency)
        for (int theta = 0; theta < 3; ++theta)
            for (int phi = 0; phi < 3; ++phi)
            {
                const double part = 0.5 + theta + 0.25 * phi + 0.125 * frequency;
                // Changing the sign of both parts turns the phase by 180 degrees and keeps the
                // magnitude; at frequency 3 this happens at every other node.
                const double sign = frequency == 3 && (theta + phi) % 2 == 1 ? -1.0 : 1.0;
                grid.Set(frequency, theta, phi, Complex(sign * part, -0.25 * sign * part));
                if (phi < 2)
                    other.Set(frequency, theta, phi, Complex(2.0 * part, 0.5 * part));
            }
    // Node (1, 1) is offset 1 * 3 + 1 = 4, the first corner of all the lanes below.
    grid.Set(1, 1, 1, Complex(far, 1.0));
    // This and the other band arrays have room for 9 entries, so no data row may list more
    // frequencies.
    BalloonDataSlice slices[9];
    const int count = frequencies.size();
    for (int k = 0; k < count; ++k)
        slices[k] = otherGrid && k == count - 1 ? other.Slice(frequencies[k]) : grid.Slice(frequencies[k]);

    // Starts as null so that the check further down can tell that a refusal leaves the pointer
    // alone.
    const double* planes = nullptr;
    int planeSize = 0;
    int offsets[9];
    bool finite = false;
    QCOMPARE(BalloonDataLookup::InOneArray(slices, count, planes, planeSize, offsets, finite), inOneArray);
    // A slice without data is recognised by its null pointer. Only the row with frequency 9 has
    // one; the slice of the other grid is loaded, though it cannot share the array.
    bool allLoaded = true;
    for (int k = 0; k < count; ++k)
        allLoaded = allLoaded && slices[k].real;
    if (!allLoaded)
        QVERIFY(!BalloonDataLookup::HaveFiniteNodes(slices, count));
    if (!inOneArray)
    {
        QVERIFY(!planes);
        return;
    }
    QCOMPARE(finite, bool(std::isfinite(far)));
    // The nodes are read where every slice is finite.
    QCOMPARE(BalloonDataLookup::HaveFiniteNodes(slices, count), finite);
    // Lane 0 inside the cell at node (1, 1), lane 1 on its far phi edge:
    // its first corner (where frequency 1 holds far) weighs nothing. Lane
    // 2 on the cell's phi line, where the corners of weight 0 read the
    // first ones (and no two corners lie side by side).
    BalloonDataLookup::Corners corners;
    constexpr int Lanes = 3;
    // Each row adds up to 1, in the order of the corners 00, 01, 10 and 11.
    const double weights[Lanes][4] = {{0.2, 0.3, 0.1, 0.4}, {0.0, 0.5, 0.0, 0.5}, {0.6, 0.0, 0.4, 0.0}};
    for (int lane = 0; lane < Lanes; ++lane)
    {
        const bool onPhiLine = lane == 2;
        // The cell has its corners at the offsets 4, 5, 7 and 8, that is theta 1 and 2 by phi 1
        // and 2. On the phi line the second corner of each pair repeats the first, so no offset
        // points past a grid that ends there.
        corners.offset00[lane] = 4;
        corners.offset01[lane] = onPhiLine ? 4 : 5;
        corners.offset10[lane] = 7;
        corners.offset11[lane] = onPhiLine ? 7 : 8;
        corners.weight00[lane] = weights[lane][0];
        corners.weight01[lane] = weights[lane][1];
        corners.weight10[lane] = weights[lane][2];
        corners.weight11[lane] = weights[lane][3];
        // Two different factors make sure that each way of reading applies the factor of its own
        // lane.
        corners.factor[lane] = lane == 0 ? 1.0 : 0.5;
    }
    for (int lane = 0; lane < Lanes; ++lane)
    {
        double real[9];
        double imag[9];
        BalloonDataLookup::ReadBands(planes, planeSize, offsets, finite, corners, lane, count, real, imag);
        double expectedReal[9];
        double expectedImag[9];
        // Reading slice by slice is the reference here, for finite planes and for the others; in
        // lanes 0 and 2 the value far has a weight and carries through to the result.
        BalloonDataLookup::ReadSlices(slices, corners, lane, count, expectedReal, expectedImag);
        for (int k = 0; k < count; ++k)
        {
            // The very bits, not a number where the slice reads one.
            QCOMPARE(QByteArray::number(real[k], 'g', 17), QByteArray::number(expectedReal[k], 'g', 17));
            QCOMPARE(QByteArray::number(imag[k], 'g', 17), QByteArray::number(expectedImag[k], 'g', 17));
        }
        // Node by node reading applies only where every slice is finite, so the rows with NaN end
        // here.
        if (!finite)
            continue;
        BalloonDataLookup::ReadBandNodes(slices, corners, lane, count, real, imag);
        for (int k = 0; k < count; ++k)
        {
            QCOMPARE(QByteArray::number(real[k], 'g', 17), QByteArray::number(expectedReal[k], 'g', 17));
            QCOMPARE(QByteArray::number(imag[k], 'g', 17), QByteArray::number(expectedImag[k], 'g', 17));
        }
    }
}

void TestBalloonData::nodesReadAsThePlanes_data()
{
    QTest::addColumn<int>("lanes");
    QTest::addColumn<bool>("opposite");
    QTest::newRow("one lane") << 1 << false;
    // 37 is not a multiple of 2, 4 or 8, so a read that takes lanes in groups of such a size has
    // some left over. The count must stay within MaxLanes, the size of the arrays.
    QTest::newRow("a block of lanes") << 37 << false;
    QTest::newRow("one lane between neighbours of opposite phase") << 1 << true;
    QTest::newRow("a block between neighbours of opposite phase") << 37 << true;
}

// A finite slice holds its values node by node as well, and a read from
// them gives the very bits of a read from the planes: inside cells, on
// grid lines, behind a flush mounting and where neighbours cancel (the
// first corner's phase then), the last node of the grid included.
void TestBalloonData::nodesReadAsThePlanes()
{
    QFETCH(int, lanes);
    QFETCH(bool, opposite);
    constexpr int Theta = 5;
    constexpr int Phi = 4;
    BalloonData::Grid grid(2, Theta, Phi);
    for (int frequency = 0; frequency < 2; ++frequency)
        for (int theta = 0; theta < Theta; ++theta)
            for (int phi = 0; phi < Phi; ++phi)
            {
                // The real part grows with part while the imaginary part falls, so the phase
                // differs from node to node and the interpolation has real work to do.
                const double part = 0.5 + 0.3 * theta + 0.7 * phi + 0.125 * frequency;
                const double sign = opposite && (theta + phi) % 2 == 1 ? -1.0 : 1.0;
                // Set twice: the nodes follow the value set last.
                grid.Set(frequency, theta, phi, Complex(9.0, 9.0));
                grid.Set(frequency, theta, phi, Complex(sign * part, sign * (0.9 - 0.2 * part)));
            }
    // The second frequency is used, so a slice that wrongly pointed to the start of the data would
    // show.
    const BalloonDataSlice slice = grid.Slice(1);
    QVERIFY(slice.finite);
    QVERIFY(slice.nodes);
    for (int theta = 0; theta < Theta; ++theta)
        for (int phi = 0; phi < Phi; ++phi)
        {
            const int offset = theta * Phi + phi;
            const Complex value = grid.At(1, theta, phi);
            // A node takes three numbers in a row: real part, imaginary part and magnitude. Node
            // (1, 2) has offset 1 * 4 + 2 = 6 and so fills the entries 18 to 20.
            QCOMPARE(slice.nodes[3 * offset], value.real());
            QCOMPARE(slice.nodes[3 * offset + 1], value.imag());
            QCOMPARE(slice.nodes[3 * offset + 2], slice.magnitude[offset]);
        }
    // Without its node pointer the copy has to be read from the planes, while the data behind it
    // stays the same.
    BalloonDataSlice planesOnly = slice;
    planesOnly.nodes = nullptr;

    BalloonDataLookup lookup;
    lookup.thetaCount = Theta;
    lookup.phiCount = Phi;
    // Five rows at 45 degrees and four columns at 60 degrees both end at 180, so (180, 180) is the
    // last node.
    lookup.thetaStepWidth = 45.0;
    lookup.phiStepWidth = 60.0;
    lookup.flushMount = true;
    lookup.flushMountFactor = 0.5;
    double theta[BalloonDataLookup::MaxLanes];
    double phi[BalloonDataLookup::MaxLanes];
    for (int i = 0; i < lanes; ++i)
    {
        // Inside cells, on grid lines, and at the grid's last node.
        theta[i] = i % 9 == 8 ? 180.0 : i % 4 == 3 ? 45.0 * (i % 5) : 10.0 + 4.9 * i;
        phi[i] = i % 9 == 8 ? 180.0 : i % 3 == 2 ? 60.0 * (i % 4) : 25.0 + 6.1 * i;
    }
    BalloonDataLookup::Corners corners;
    // Both reads share these corners, so a difference between them can come only from the reading.
    lookup.Locate(lanes, theta, phi, corners);
    double real[BalloonDataLookup::MaxLanes];
    double imag[BalloonDataLookup::MaxLanes];
    double expectedReal[BalloonDataLookup::MaxLanes];
    double expectedImag[BalloonDataLookup::MaxLanes];
    BalloonDataLookup::Read(slice, corners, lanes, real, imag);
    BalloonDataLookup::Read(planesOnly, corners, lanes, expectedReal, expectedImag);
    // Where neighbours cancel, a lane keeps the interpolated magnitude,
    // far above that of the complex sum of its corners.
    bool cancelled = false;
    for (int i = 0; i < lanes; ++i)
    {
        QCOMPARE(QByteArray::number(real[i], 'g', 17), QByteArray::number(expectedReal[i], 'g', 17));
        QCOMPARE(QByteArray::number(imag[i], 'g', 17), QByteArray::number(expectedImag[i], 'g', 17));
        const int offsets[4] = {corners.offset00[i], corners.offset01[i], corners.offset10[i], corners.offset11[i]};
        const double weights[4] = {corners.weight00[i], corners.weight01[i], corners.weight10[i], corners.weight11[i]};
        Complex sum;
        for (int c = 0; c < 4; ++c)
            sum += Complex(slice.real[offsets[c]], slice.imag[offsets[c]]) * weights[c];
        // The plain sum shrinks where corners cancel, while the result keeps its interpolated
        // magnitude; more than twice the sum counts as cancelled. The comparison is strict, so a
        // lane with 0 on both sides does not count.
        cancelled = cancelled || Complex(real[i], imag[i]).abs() > 2.0 * corners.factor[i] * sum.abs();
    }
    // Guards against a test that passes because both reads return nothing but zeros.
    QVERIFY(std::any_of(real, real + lanes, [](double v) { return v != 0.0; }));
    // Confirms that the rows with opposite phases really reach the cancelling case and that the
    // others do not.
    QCOMPARE(cancelled, opposite);
}

void TestBalloonData::plainGridsLocateAsAnyGrid_data()
{
    QTest::addColumn<int>("symmetryMode");
    QTest::addColumn<int>("phiCount");
    QTest::addColumn<double>("phiStepWidth");
    QTest::addColumn<int>("lanes");
    // A direction that lies outside the grid, given to one lane.
    QTest::addColumn<double>("outsideTheta");
    QTest::addColumn<double>("outsidePhi");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Two zeros mean that no lane is put outside. The 73 columns at 5 degrees cover 0 to 360, the
    // 37 below cover 0 to 180 and the 19 cover 0 to 90.
    QTest::newRow("full turn, one lane") << 0 << 73 << 5.0 << 1 << 0.0 << 0.0;
    QTest::newRow("full turn, a block") << 0 << 73 << 5.0 << 37 << 0.0 << 0.0;
    QTest::newRow("horizontal symmetry") << 1 << 37 << 5.0 << 37 << 0.0 << 0.0;
    QTest::newRow("vertical symmetry") << 2 << 37 << 5.0 << 37 << 0.0 << 0.0;
    QTest::newRow("both symmetries") << 3 << 19 << 5.0 << 37 << 0.0 << 0.0;
    QTest::newRow("rotational symmetry, one column") << 4 << 1 << 5.0 << 37 << 0.0 << 0.0;
    QTest::newRow("a phi grid that ends at 90 degrees") << 0 << 10 << 10.0 << 37 << 0.0 << 0.0;
    // The excess is tiny on purpose, here and in the next row: the grid ends exactly at its first
    // and last row, and both forms must agree on that.
    QTest::newRow("one lane past the last row") << 0 << 73 << 5.0 << 37 << 180.0000001 << 10.0;
    QTest::newRow("one lane before the first row") << 0 << 73 << 5.0 << 37 << -1e-9 << 10.0;
    QTest::newRow("one lane of no number") << 1 << 37 << 5.0 << 37 << 20.0 << nan;
    QTest::newRow("one lane at infinity") << 0 << 73 << 5.0 << 37 << infinity << 0.0;
    // With a single lane the outside direction replaces lane 0, the only one there is.
    QTest::newRow("a single lane past the last row") << 0 << 73 << 5.0 << 1 << 180.0000001 << 10.0;
}

// A grid without a turn, columns or flush mounting is located by a
// shorter form: it finds the very corners of the general one, for
// directions inside cells, on grid lines, at the last node and at the
// seam, and for a block of which one lane lies outside the grid.
void TestBalloonData::plainGridsLocateAsAnyGrid()
{
    QFETCH(int, symmetryMode);
    QFETCH(int, phiCount);
    QFETCH(double, phiStepWidth);
    QFETCH(int, lanes);
    QFETCH(double, outsideTheta);
    QFETCH(double, outsidePhi);

    BalloonDataLookup lookup;
    lookup.thetaCount = 37;
    lookup.phiCount = phiCount;
    lookup.thetaStepWidth = 5.0;
    lookup.phiStepWidth = phiStepWidth;
    lookup.symmetryMode = symmetryMode;
    const BalloonDataLookupLanes::GridLanes<EveryLane<double>> grid = BalloonDataLookupLanes::GridOf(lookup);
    // The shorter form is valid only for a plain grid, so this must hold before it is called
    // directly below.
    QVERIFY(BalloonDataLookupLanes::IsPlainGrid(grid));

    double theta[BalloonDataLookup::MaxLanes];
    double phi[BalloonDataLookup::MaxLanes];
    for (int i = 0; i < lanes; ++i)
    {
        theta[i] = i % 9 == 8 ? 180.0 : i % 4 == 3 ? 5.0 * (i % 37) : 0.3 + 4.9 * i;
        // Theta stays within 0 to 180 for all 37 lanes (lane 36 has 0.3 + 176.4 = 176.7). Phi runs
        // from negative angles upwards, so that both forms also have to bring it into the turn.
        phi[i] = i % 7 == 6 ? 180.0 : i % 5 == 4 ? -5.0 * (i % 36) : -179.7 + 9.7 * i;
    }
    theta[0] = 0.0;
    phi[0] = 0.0;
    if (lanes > 2)
    {
        // The seam of the turn and the very last node.
        theta[1] = 90.0;
        // Negative zero equals zero and is not less than it, but it keeps its sign in
        // calculations; both forms must treat it alike.
        phi[1] = -0.0;
        theta[2] = 180.0;
        phi[2] = 180.0;
    }
    if (outsideTheta != 0.0 || outsidePhi != 0.0)
    {
        // In a block of 37 this is lane 18, with good directions on both sides. They must not be
        // affected by the bad one.
        theta[lanes / 2] = outsideTheta;
        phi[lanes / 2] = outsidePhi;
    }

    constexpr bool Plain = true;
    BalloonDataLookup::Corners plain;
    BalloonDataLookup::Corners general;
    if (lanes == 1)
    {
        // The first template argument is 1 for a single lane and 0 for a block, whose size is
        // passed in the call. Without the Plain argument the general form is used, which serves as
        // the reference.
        BalloonDataLookupLanes::LocateOnGrid<1, EveryLane<double>, Plain>(grid, 1, theta, phi, plain);
        BalloonDataLookupLanes::LocateOnGrid<1>(grid, 1, theta, phi, general);
    }
    else
    {
        BalloonDataLookupLanes::LocateOnGrid<0, EveryLane<double>, Plain>(grid, lanes, theta, phi, plain);
        BalloonDataLookupLanes::LocateOnGrid<0>(grid, lanes, theta, phi, general);
    }
    // As the lookup locates its directions itself.
    BalloonDataLookup::Corners located;
    // Locate() starts from the same lookup without being told which form to use, and its corners
    // must match too.
    lookup.Locate(lanes, theta, phi, located);
    // QCOMPARE accepts doubles that are nearly equal. Seventeen digits tell any two different
    // values apart, so comparing the text is stricter, and NaN compares equal to NaN.
    const auto bits = [](double v) { return QByteArray::number(v, 'g', 17); };
    for (const BalloonDataLookup::Corners* corners : {&plain, &located})
        for (int i = 0; i < lanes; ++i)
        {
            // The offsets are compared for the lane outside the grid as well, although its weights
            // make them irrelevant to the result.
            QCOMPARE(corners->offset00[i], general.offset00[i]);
            QCOMPARE(corners->offset01[i], general.offset01[i]);
            QCOMPARE(corners->offset10[i], general.offset10[i]);
            QCOMPARE(corners->offset11[i], general.offset11[i]);
            QCOMPARE(bits(corners->weight00[i]), bits(general.weight00[i]));
            QCOMPARE(bits(corners->weight01[i]), bits(general.weight01[i]));
            QCOMPARE(bits(corners->weight10[i]), bits(general.weight10[i]));
            QCOMPARE(bits(corners->weight11[i]), bits(general.weight11[i]));
            QCOMPARE(bits(corners->factor[i]), bits(general.factor[i]));
        }
    // Lane 0 looks along the axis, inside every grid, unless it is the
    // lane put outside; that one has no weight.
    const auto weight = [&](int i) {
        return general.weight00[i] + general.weight01[i] + general.weight10[i] + general.weight11[i];
    };
    const bool hasOutside = outsideTheta != 0.0 || outsidePhi != 0.0;
    // A direction inside the grid shares out a weight of exactly 1. With one lane and an outside
    // direction, lane 0 is the one replaced and is checked below instead.
    if (!hasOutside || lanes > 1)
        QCOMPARE(weight(0), 1.0);
    // The weights must be 0 even for a NaN or infinite angle; a weight of NaN would fail here.
    if (hasOutside)
        QCOMPARE(weight(lanes / 2), 0.0);
}

#include "tst_balloondata.moc"
