#include "../splmapping/MappingFixture.h"

#include "Acoustics/Controller/AirAbsorption.h"
#include "Application/Controller/SplCalculationEntry.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QMutex>
#include <QtConcurrent>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

namespace
{
// Two omnidirectional sources 1.3 m apart in a point-source group of the
// project, so that the coherent sum changes from band to band.
struct EntryFixture
{
    EntryFixture()
    {
        mapping.project().GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(false);
        group = mapping.project()
                    .GetSourceGroupsManager()
                    ->AddSourceGroup(Trevalo::SourceGroupPointSource)
                    .objectCast<PointSourceGroup>();
        mapping.group = group;
        mapping.AddSource(Point(0, 0, 0));
        mapping.AddSource(Point(0, 1.3, 0));
        entry.SetProject(&mapping.project());
    }

    double Amplitude() { return std::pow(10.0, mapping.viewManager()->GetSignalLevel() / 20.0); }

    MappingFixture mapping;
    QMutex mutex;
    SplCalculationEntry entry{mutex};
    QSharedPointer<PointSourceGroup> group;
};

double Level(double pressure)
{
    return 20.0 * std::log10(pressure / 2e-5);
}
} // namespace

class TestSplEntry : public QObject
{
    Q_OBJECT

private slots:
    void levelIsTheDecibelMeanOfThreeBands_data()
    {
        QTest::addColumn<bool>("complexSummation");
        QTest::newRow("complex sum with interferences") << true;
        QTest::newRow("energy sum") << false;
    }

    void levelIsTheDecibelMeanOfThreeBands()
    {
        QFETCH(bool, complexSummation);
        EntryFixture fixture;
        QVERIFY(fixture.group);
        const Point listener(5, 0, 0);
        constexpr double Frequency = 1000.0;
        double expected = 0.0;
        double meanPressure = 0.0;
        for (double band : {Frequency, Frequency / 1.1, Frequency * 1.1})
        {
            const Complex sum =
                fixture.group->CalculateSpl(listener, band, fixture.Amplitude(), 0.0, complexSummation, false);
            const double pressure = complexSummation ? sum.abs() : std::sqrt(sum.real());
            expected += Level(pressure) / 3.0;
            meanPressure += pressure / 3.0;
        }
        const double level = fixture.entry.CalculateSpl(listener, Frequency, complexSummation);
        QVERIFY2(std::abs(level - expected) < 1e-9, qPrintable(QString::number(level - expected)));
        if (complexSummation)
        {
            // The bands differ, so the mean of levels is not the level of
            // the mean pressure.
            QVERIFY(std::abs(level - Level(meanPressure)) > 0.01);
        }
    }

    void pointWithoutSoundHasOneFiniteLevel_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("complexSummation");
        QTest::newRow("single band, complex") << 1000.0 << true;
        QTest::newRow("single band, energy") << 1000.0 << false;
        QTest::newRow("zero hertz") << 0.0 << true;
        QTest::newRow("pink noise") << -1.0 << false;
        QTest::newRow("IEC programme") << -2.0 << true;
    }

    void pointWithoutSoundHasOneFiniteLevel()
    {
        QFETCH(double, frequency);
        QFETCH(bool, complexSummation);
        EntryFixture fixture;
        fixture.group->SetMuteState(Qt::Checked);
        const double level = fixture.entry.CalculateSpl(Point(5, 0, 0), frequency, complexSummation);
        QVERIFY(std::isfinite(level));
        QCOMPARE(level, SplCalculationEntry::NoSoundLevel);
    }

    void levelOfPressure_data()
    {
        QTest::addColumn<double>("pressure");
        QTest::addColumn<double>("level");
        QTest::newRow("reference pressure is 0 dB") << 2e-5 << 0.0;
        QTest::newRow("1 Pa is 94 dB") << 1.0 << 93.9794000867;
        QTest::newRow("zero") << 0.0 << SplCalculationEntry::NoSoundLevel;
        QTest::newRow("negative") << -1.0 << SplCalculationEntry::NoSoundLevel;
        QTest::newRow("not a number") << std::nan("") << SplCalculationEntry::NoSoundLevel;
        QTest::newRow("tiny but positive floors") << 1e-30 << SplCalculationEntry::NoSoundLevel;
    }

    void levelOfPressure()
    {
        QFETCH(double, pressure);
        QFETCH(double, level);
        QVERIFY(std::abs(SplCalculationEntry::LevelOfPressure(pressure) - level) < 1e-9);
    }

    void broadbandSumWaitsForTheCalculationMutex()
    {
        EntryFixture fixture;
        fixture.mutex.lock();
        QFuture<Complex> sum = QtConcurrent::run(
            [&fixture]() { return fixture.entry.CalculateBroadbandSpl(Point(5, 0, 0), -1.0, 0, false); });
        // While the project may be cleared, no group is read.
        QThread::msleep(150);
        QVERIFY(!sum.isFinished());
        fixture.mutex.unlock();
        sum.waitForFinished();
        QVERIFY(sum.result().real() > 0.0);
    }

    void mutedPartsStaySilentOnTheBroadbandPath()
    {
        EntryFixture fixture;
        const Complex sounding = fixture.entry.CalculateBroadbandSpl(Point(5, 0, 0), -1.0, 0, false);
        fixture.group->SetMuteState(Qt::Checked);
        QCOMPARE(fixture.entry.CalculateBroadbandSpl(Point(5, 0, 0), -1.0, 0, false).real(), 0.0);
        // Muted cabinets sound when asked to.
        QCOMPARE(fixture.entry.CalculateBroadbandSpl(Point(5, 0, 0), -1.0, 0, true).real(), sounding.real());
    }

    void airAbsorptionFollowsTheProject_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("humidity");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("decibelsPerKilometre");
        QTest::addColumn<double>("tolerance");
        // The octave-band values that ISO 9613-2 (Table 2) gives from ISO
        // 9613-1 at the exact midband frequencies 1000 * 10^(3k / 10) Hz,
        // rounded to 0.1 dB/km.
        QTest::newRow("500 Hz, 20 C, 70 %") << 293.15 << 70.0 << 501.187 << 2.8 << 0.06;
        QTest::newRow("1 kHz, 20 C, 70 %") << 293.15 << 70.0 << 1000.0 << 5.0 << 0.06;
        QTest::newRow("2 kHz, 20 C, 70 %") << 293.15 << 70.0 << 1995.262 << 9.0 << 0.06;
        QTest::newRow("4 kHz, 20 C, 70 %") << 293.15 << 70.0 << 3981.072 << 22.9 << 0.06;
        QTest::newRow("8 kHz, 20 C, 70 %") << 293.15 << 70.0 << 7943.282 << 76.6 << 0.06;
        QTest::newRow("1 kHz, 10 C, 70 %") << 283.15 << 70.0 << 1000.0 << 3.7 << 0.06;
        QTest::newRow("4 kHz, 10 C, 70 %") << 283.15 << 70.0 << 3981.072 << 32.8 << 0.06;
    }

    void airAbsorptionFollowsTheProject()
    {
        QFETCH(double, temperature);
        QFETCH(double, humidity);
        QFETCH(double, frequency);
        QFETCH(double, decibelsPerKilometre);
        QFETCH(double, tolerance);
        EntryFixture fixture;
        const auto settings = fixture.mapping.project().GetProjectServiceProvider()->GetProjectSettings();
        settings->SetTemperature(temperature);
        settings->SetHumidity(humidity);
        const double coefficient = fixture.entry.CalculateAirAbsorption(frequency);
        QCOMPARE(
            coefficient, AirAbsorption::Coefficient(frequency, settings->GetTemperature(), settings->GetHumidity()));
        QVERIFY2(std::abs(coefficient * 1000.0 - decibelsPerKilometre) < tolerance,
            qPrintable(QString::number(coefficient * 1000.0)));
    }
};

QTEST_GUILESS_MAIN(TestSplEntry)
#include "tst_splentry.moc"
