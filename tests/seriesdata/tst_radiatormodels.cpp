/*
 * Checks the radiator directivity formulas, the crossover, the byte coding and the azimuth
 * symmetry against closed forms and hand-worked values. The early tests call one static function
 * at a time, with frequency turned into the wavenumber k where it is needed. The symmetry test
 * then builds whole AcousticModel layouts through the helpers below and evaluates them with
 * SourceModel. It also ties the writer's sampling angles in BalloonGrid to the reader's mapping in
 * BalloonData, which have to agree on every mode number. The tests share no state, so their order
 * does not matter.
 */
#include "AcousticModel.h"
#include "AnalogFilter.h"
#include "BalloonFileWriter.h"
#include "BalloonGrid.h"
#include "GradientPairRadiator.h"
#include "LineSegmentRadiator.h"
#include "PistonRadiator.h"
#include "RearRadiation.h"
#include "RectangularApertureRadiator.h"
#include "SourceModel.h"

#include "Loudspeaker/Data/BalloonData.h"

#include <QObject>
#include <QtTest>

#include <cmath>

// QVariant carries the model from the data table to QFETCH, so the type has to be registered. The
// macro must stand at global scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(AcousticModel)

namespace
{

// Here y is the sideways position and z the height, as the symmetry rows rely on. Fields not set
// here keep the defaults of Radiator.
Radiator Piston(double diameter, double y, double z, Radiator::Band band = Radiator::Band::Full)
{
    Radiator radiator;
    radiator.kind = Radiator::Kind::Piston;
    radiator.band = band;
    radiator.diameter = diameter;
    radiator.y = y;
    radiator.z = z;
    return radiator;
}

Radiator Waveguide(double width, double height, double z)
{
    Radiator radiator;
    radiator.kind = Radiator::Kind::Waveguide;
    radiator.band = Radiator::Band::High;
    radiator.width = width;
    radiator.height = height;
    radiator.z = z;
    return radiator;
}

// The crossover at 1200 Hz is also one of the frequencies the symmetry test samples, so both bands
// contribute there. The cardioid fields stay at their defaults.
AcousticModel TwoWay(const QVector<Radiator>& radiators)
{
    AcousticModel model;
    model.crossover = 1200.0;
    model.nominalHorizontal = 90.0;
    model.nominalVertical = 40.0;
    model.baffleWidth = 0.4;
    model.depth = 0.3;
    model.radiators = radiators;
    return model;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in turn. A slot ending in
// _data is not a test itself but fills the table for the slot of the same name without the suffix.
class TestRadiatorModels : public QObject
{
    Q_OBJECT

private slots:
    void pistonMatchesBesselClosedForm_data();
    void pistonMatchesBesselClosedForm();
    void lineSegmentHasNullsAtMultiplesOfTheWavelength();
    void apertureHoldsTheNominalBeamwidthUntilTheMouthLimits();
    void gradientPairCancelsTowardsTheRear();
    void hypercardioidPairHasItsNullsOffTheRear();
    void rearRadiationFallsWithFrequency();
    void linkwitzRileyBranchesSumToAnAllPass();
    void byteCodingRoundTrip();
    void levelOffsetKeepsTheOnAxisLevelExact();
    void symmetryModeFitsTheMirroredDirections_data();
    void symmetryModeFitsTheMirroredDirections();
    void azimuthMappingInvertsTheSampling();
};

void TestRadiatorModels::pistonMatchesBesselClosedForm_data()
{
    QTest::addColumn<double>("ka");
    QTest::addColumn<double>("thetaDegrees");
    QTest::addColumn<double>("expected");
    // 2·J1(x)/x from tabulated J1: J1(1) = 0.4400505857, J1(2) = 0.5767248078,
    // J1(5) = -0.3275791376; first zero of J1 at 3.8317059702.
    QTest::newRow("on axis the piston is 1") << 5.0 << 0.0 << 1.0;
    QTest::newRow("x = 1 at 90 degrees") << 1.0 << 90.0 << 2.0 * 0.4400505857;
    // The argument is x = ka·sin(theta) = 4 · 0.5 = 2, and 2·J1(2)/2 leaves just J1(2).
    QTest::newRow("x = 2 at 30 degrees off a ka of 4") << 4.0 << 30.0 << 0.5767248078;
    QTest::newRow("first null") << 3.8317059702 << 90.0 << 0.0;
    // The sign counts: about -0.131 here. Returning a magnitude would fail this row, and radiators
    // summed as complex pressures would add with the wrong phase.
    QTest::newRow("side lobe with negative sign") << 5.0 << 90.0 << 2.0 * -0.3275791376 / 5.0;
    // sin(150°) equals sin(30°), so x is 2 again. The piston formula alone knows no front or back.
    QTest::newRow("rear mirrors the front") << 4.0 << 150.0 << 0.5767248078;
}

void TestRadiatorModels::pistonMatchesBesselClosedForm()
{
    QFETCH(double, ka);
    QFETCH(double, thetaDegrees);
    QFETCH(double, expected);
    QVERIFY(std::fabs(PistonRadiator::Directivity(ka, thetaDegrees * M_PI / 180.0) - expected) < 1e-8);
}

void TestRadiatorModels::lineSegmentHasNullsAtMultiplesOfTheWavelength()
{
    const double length = 0.5;
    const double frequency = 4000.0;
    const double k = 2.0 * M_PI * frequency / AcousticModel::SpeedOfSound;
    const double lambda = AcousticModel::SpeedOfSound / frequency;
    // At u = n·lambda/length the sinc argument k·length/2·u is exactly n·pi. With sound at 343
    // m/s, u steps by about 0.17 and n runs from 1 to 5. Midway between nulls the value is 1/((n -
    // 0.5)·pi), about 0.07 for n = 5. It would drop below the 0.05 limit at n = 7, so a higher
    // frequency or longer line needs a lower limit.
    for (int n = 1; n * lambda / length < 1.0; ++n)
    {
        const double u = n * lambda / length;
        QVERIFY2(
            std::fabs(LineSegmentRadiator::Directivity(k * length * 0.5, u)) < 1e-9, qPrintable(QString::number(n)));
        // Between two nulls the pattern does not vanish.
        QVERIFY(std::fabs(LineSegmentRadiator::Directivity(k * length * 0.5, u - 0.5 * lambda / length)) > 0.05);
    }
    // On axis the sinc is 0/0, so the limit 1 has to be handled explicitly.
    QCOMPARE(LineSegmentRadiator::Directivity(k * length * 0.5, 0.0), 1.0);
    QVERIFY(std::fabs(LineSegmentRadiator::Sinc(LineSegmentRadiator::HalfAmplitudeArgument) - 0.5) < 1e-12);
}

void TestRadiatorModels::apertureHoldsTheNominalBeamwidthUntilTheMouthLimits()
{
    const double nominal = 60.0;
    const double mouth = 0.3;
    for (double frequency : {2000.0, 4000.0, 8000.0, 16000.0})
    {
        const double k = 2.0 * M_PI * frequency / AcousticModel::SpeedOfSound;
        // Half amplitude needs a sinc argument of about 1.8955, and u is 0.5 at the 30° edge, so
        // the width is about 7.58/k. That gives roughly 0.21 m at 2 kHz, inside the 0.3 m mouth,
        // and shrinks as frequency rises. At 500 Hz it would be about 0.83 m, so the mouth size
        // applies instead.
        const double width = RectangularApertureRadiator::EffectiveSize(k, nominal, mouth);
        QVERIFY(width < mouth);
        const double u = std::sin(nominal * 0.5 * M_PI / 180.0);
        // Zero height and a zero vertical direction keep the other axis out of the product, so
        // only the horizontal pattern is measured.
        QVERIFY(std::fabs(RectangularApertureRadiator::Directivity(k, width, 0.0, u, 0.0) - 0.5) < 1e-9);
    }
    // At 500 Hz the mouth is too small: the beam is wider than nominal.
    const double k = 2.0 * M_PI * 500.0 / AcousticModel::SpeedOfSound;
    QCOMPARE(RectangularApertureRadiator::EffectiveSize(k, nominal, mouth), mouth);
    QVERIFY(RectangularApertureRadiator::Directivity(k, mouth, 0.0, 0.5, 0.0) > 0.5);
}

void TestRadiatorModels::gradientPairCancelsTowardsTheRear()
{
    const double k = 2.0 * M_PI * 63.0 / AcousticModel::SpeedOfSound;
    // Towards the rear the delay makes up for the path between the two sources, so what remains is
    // one minus the gain: 0 for a gain of 1, and 0.1 for 0.9 in the next check.
    QVERIFY(GradientPairRadiator::Factor(k, 0.6, 1.0, M_PI).abs() < 1e-12);
    QVERIFY(std::fabs(GradientPairRadiator::Factor(k, 0.6, 0.9, M_PI).abs() - 0.1) < 1e-12);
    QVERIFY(GradientPairRadiator::Factor(k, 0.6, 0.9, 0.0).abs() > 1.0);
}

void TestRadiatorModels::hypercardioidPairHasItsNullsOffTheRear()
{
    // A third of the acoustic delay: at low frequencies the pair is a
    // hypercardioid, 1/3 + cos theta, with its nulls at 109.5 degrees and
    // a rear lobe of half the front level.
    const double k = 2.0 * M_PI * 30.0 / AcousticModel::SpeedOfSound;
    const double ratio = 1.0 / 3.0;
    const double null = std::acos(-ratio);
    // The null angle is where the path term cos(theta) cancels the delay ratio, so it holds at any
    // frequency, unlike the lobe ratio below.
    QVERIFY(GradientPairRadiator::Factor(k, 0.7, 1.0, null, ratio).abs() < 1e-12);
    const double front = GradientPairRadiator::Factor(k, 0.7, 1.0, 0.0, ratio).abs();
    const double rear = GradientPairRadiator::Factor(k, 0.7, 1.0, M_PI, ratio).abs();
    // The exact ratio is 1/(2·cos(a)) with a = k·0.7/3. At 30 Hz that is about 0.504, within the
    // tolerance; at 60 Hz it would be about 0.517 and fail.
    QVERIFY(std::fabs(rear / front - 0.5) < 0.01);
    // The whole delay is the cardioid of the four-argument form.
    for (double theta : {0.0, 1.0, 2.0, M_PI})
        QVERIFY(
            (GradientPairRadiator::Factor(k, 0.7, 0.9, theta, 1.0) - GradientPairRadiator::Factor(k, 0.7, 0.9, theta))
                .abs()
            < 1e-15);
}

void TestRadiatorModels::rearRadiationFallsWithFrequency()
{
    const double c = AcousticModel::SpeedOfSound;
    // Directions ahead of 90° must pass unweighted, even at a frequency where the rear is strongly
    // shadowed.
    QCOMPARE(RearRadiation::Weight(5000.0, 80.0 * M_PI / 180.0, 0.5, 0.3, c).abs(), 1.0);
    const double low = RearRadiation::Weight(40.0, M_PI, 0.5, 0.3, c).abs();
    const double high = RearRadiation::Weight(8000.0, M_PI, 0.5, 0.3, c).abs();
    QVERIFY(low > 0.98);
    QVERIFY(high < 0.05);
    QVERIFY(RearRadiation::Weight(400.0, 120.0 * M_PI / 180.0, 0.5, 0.3, c).abs()
        > RearRadiation::Weight(400.0, M_PI, 0.5, 0.3, c).abs());
}

void TestRadiatorModels::linkwitzRileyBranchesSumToAnAllPass()
{
    for (double frequency : {100.0, 600.0, 1200.0, 2400.0, 15000.0})
    {
        // Only the magnitude of the sum is compared, since an all-pass still turns the phase. Both
        // branches are in phase, so at the crossover two halves add up to 1 with neither branch
        // inverted.
        const Complex sum = AnalogFilter::LinkwitzRiley4(frequency, 1200.0, false)
            + AnalogFilter::LinkwitzRiley4(frequency, 1200.0, true);
        QVERIFY2(std::fabs(sum.abs() - 1.0) < 1e-12, qPrintable(QString::number(frequency)));
    }
    QVERIFY(std::fabs(AnalogFilter::LinkwitzRiley4(1200.0, 1200.0, false).abs() - 0.5) < 1e-12);
}

void TestRadiatorModels::byteCodingRoundTrip()
{
    // 256 codes span 255 steps, with both ends of the range having a code of their own.
    const double step = (BalloonFileWriter::MagnitudeMax - BalloonFileWriter::MagnitudeMin) / 255.0;
    for (int code = 0; code <= 255; ++code)
    {
        const double value =
            BalloonFileWriter::Decode(quint8(code), BalloonFileWriter::MagnitudeMin, BalloonFileWriter::MagnitudeMax);
        QCOMPARE(
            int(BalloonFileWriter::Encode(value, BalloonFileWriter::MagnitudeMin, BalloonFileWriter::MagnitudeMax)),
            code);
        // A value between two codes decodes within half a step.
        const double between = value + 0.49 * step;
        const quint8 near =
            BalloonFileWriter::Encode(between, BalloonFileWriter::MagnitudeMin, BalloonFileWriter::MagnitudeMax);
        // Above code 255 the shifted value leaves the range and encoding clamps it, hence the
        // comparison with the maximum. The shift of 0.49 steps avoids a tie in rounding.
        QVERIFY(
            std::fabs(BalloonFileWriter::Decode(near, BalloonFileWriter::MagnitudeMin, BalloonFileWriter::MagnitudeMax)
                - std::min(between, BalloonFileWriter::MagnitudeMax))
            <= 0.5 * step + 1e-12);
    }
    QCOMPARE(int(BalloonFileWriter::Encode(-60.0, -48.0, 0.0)), 0);
    QCOMPARE(int(BalloonFileWriter::Encode(3.0, -48.0, 0.0)), 255);
    // With an odd number of steps, zero falls midway between codes 127 and 128, so a phase of 0°
    // cannot be stored exactly: 128 decodes to -180 + 128·360/255.
    QVERIFY(std::fabs(BalloonFileWriter::Decode(128, -180.0, 180.0) - 0.70588) < 1e-5);
}

void TestRadiatorModels::levelOffsetKeepsTheOnAxisLevelExact()
{
    for (double maximum : {0.0, 0.3, 2.7, 11.0})
    {
        // The offset is the maximum moved to the nearest whole step of 48/255 dB, about 0.188. For
        // 2.7 that is 14 steps, or 2.635, so -offset lands exactly on code 241 and decodes without
        // error.
        const double offset = BalloonFileWriter::LevelOffset(maximum);
        const quint8 axis = BalloonFileWriter::Encode(-offset, -48.0, 0.0);
        QVERIFY(std::fabs(BalloonFileWriter::Decode(axis, -48.0, 0.0) + offset) < 1e-12);
        QVERIFY(std::fabs(offset - maximum) <= 0.5 * 48.0 / 255.0 + 1e-12);
    }
}

// Mode 1 stands for the up-down mirror, 2 for left-right, 3 for both and 4 for full rotation.
void TestRadiatorModels::symmetryModeFitsTheMirroredDirections_data()
{
    QTest::addColumn<AcousticModel>("model");
    QTest::addColumn<int>("mode");
    QTest::newRow("woofer pair beside a waveguide: both mirrors") << TwoWay(
        {Piston(0.13, 0.16, 0.0, Radiator::Band::Low), Piston(0.13, -0.16, 0.0, Radiator::Band::Low),
            Waveguide(0.3, 0.15, 0.0)}) << 3;
    QTest::newRow("horn above a woofer: left-right only")
        << TwoWay({Piston(0.26, 0.0, -0.15, Radiator::Band::Low), Waveguide(0.3, 0.3, 0.15)}) << 2;
    QTest::newRow("woofer beside a horn: up-down only")
        << TwoWay({Piston(0.26, 0.15, 0.0, Radiator::Band::Low), Waveguide(0.3, 0.3, 0.0)}) << 1;
    // The cardioid pair is spaced along the axis, so it leaves the rotational symmetry of the
    // round cone intact.
    AcousticModel single;
    single.baffleWidth = 0.7;
    single.depth = 0.7;
    single.cardioid = true;
    single.cardioidSpacing = 0.6;
    single.cardioidRearGain = 0.9;
    single.radiators = {Piston(0.4, 0.0, 0.0)};
    QTest::newRow("single cone on axis: rotational") << single << 4;
}

void TestRadiatorModels::symmetryModeFitsTheMirroredDirections()
{
    QFETCH(AcousticModel, model);
    QFETCH(int, mode);
    const SourceModel source(model);
    QCOMPARE(source.SymmetryMode(), mode);
    // Rotational symmetry includes both mirrors, so mode 4 has to pass these checks as well.
    const bool leftRight = mode == 2 || mode == 3 || mode == 4;
    const bool upDown = mode == 1 || mode == 3 || mode == 4;
    for (double frequency : {300.0, 1200.0, 5000.0})
    {
        for (double theta : {20.0, 70.0, 135.0})
        {
            for (double azimuth : {10.0, 60.0, 100.0, 250.0})
            {
                const double t = theta * M_PI / 180.0;
                auto d = [&](double a) { return source.Directivity(frequency, t, a * M_PI / 180.0); };
                const Complex value = d(azimuth);
                // Azimuth 0 points sideways and 90° up, so a left-right mirror takes a to 180 - a,
                // and an up-down mirror takes a to -a.
                if (leftRight)
                    QVERIFY((value - d(180.0 - azimuth)).abs() < 1e-9);
                if (upDown)
                    QVERIFY((value - d(-azimuth)).abs() < 1e-9);
                if (mode == 4)
                    QVERIFY((value - d(azimuth + 37.0)).abs() < 1e-9);
                // What the reader files under one grid azimuth is what the
                // model gives at the azimuth the sampling used for it.
                const double mapped = BalloonData::MapAzimuth(std::fmod(azimuth + 360.0, 360.0), mode);
                QVERIFY((value - d(BalloonGrid::RepresentativeAzimuth(mapped, mode))).abs() < 1e-9);
            }
        }
    }
    // A mirror the layout does not have is really broken.
    if (!upDown)
        QVERIFY((source.Directivity(1200.0, 0.5, 1.0) - source.Directivity(1200.0, 0.5, -1.0)).abs() > 1e-3);
}

void TestRadiatorModels::azimuthMappingInvertsTheSampling()
{
    // Mode 4 is left out of this loop; the symmetry test covers its mapping through the model
    // values instead.
    for (int mode : {0, 1, 2, 3})
        // Without symmetry the grid's last azimuth, 360, is the first again.
        for (double mapped = 0.0; mapped <= BalloonGrid::PhiRange(mode) - (mode == 0 ? 5.0 : 0.0); mapped += 5.0)
            QVERIFY(std::fabs(BalloonData::MapAzimuth(BalloonGrid::RepresentativeAzimuth(mapped, mode), mode) - mapped)
                < 1e-9);
    // The reader's examples: mode 3 files 300 under 60 and 135 under 45;
    // mode 2 files 0 and 180 under 90 and 270 under 0.
    QCOMPARE(BalloonData::MapAzimuth(300.0, 3), 60.0);
    QCOMPARE(BalloonData::MapAzimuth(135.0, 3), 45.0);
    QCOMPARE(BalloonData::MapAzimuth(0.0, 2), 90.0);
    QCOMPARE(BalloonData::MapAzimuth(180.0, 2), 90.0);
    // QCOMPARE on doubles is a relative comparison, so against 0 it accepts practically nothing
    // but an exact zero.
    QCOMPARE(BalloonData::MapAzimuth(270.0, 2), 0.0);
}

// No application object is created, as nothing here needs an event loop. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestRadiatorModels)
#include "tst_radiatormodels.moc"
