// A full Beamcraft optimisation of a 16-cabinet flown array (three measured
// sources per cabinet, a balloon of the largest delivered size) over an
// audience of a floor (5 m to 45 m) and a balcony (25 m to 40 m, 5 m up):
// the time of every stage of the chain on one pool thread and on all
// cores, and the speed-up of the two per-frequency stages (propagation
// tensor, air absorption) beside a plain parallel loop over the
// frequencies doing the same work in the same run. The optimisation run is
// one sequential task: it is timed, not scaled.

#include "Utility/Data/CalculationPool.h"
#include "../BenchStatistics.h"
#include "acoustics/MeasuredSource.h"
#include "beamcraft/BeamcraftFixture.h"
#include "sourcepoint/BalloonFileWriter.h"

#include "Beamcraft/Controller/BeamcraftKernels.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace TestSupport;
using Beamcraft::BeamcraftCalculator;
using Beamcraft::BeamcraftState;

namespace
{

constexpr int Cabinets = 16;
constexpr int SourcesPerCabinet = 3;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

// The largest delivered balloon, from 20 Hz so that it covers the
// optimisation grid from its first frequency.
BalloonFileWriter::Spec Balloon()
{
    return BalloonFileWriter::LargestDeliveredSpec(20.0);
}

class BenchModel : public FakeDescriptor
{
public:
    explicit BenchModel(const SourcePointDescriptor* measured)
        : FakeDescriptor(QStringLiteral("Bench"), Trevalo::LoudspeakerTop)
    {
        for (int i = 0; i < SourcesPerCabinet; ++i)
            sources.append(new MeasuredSource(measured, this));
    }
    QList<QObject*> sources;
    QList<QObject*> GetSourcePointDescriptors() const override { return sources; }
};

double Seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) * 1e-9;
}

struct StageTimes
{
    double points = 0.0;
    // From the start of the per-frequency steps to the last one's end.
    double tensorSteps = 0.0;
    double airSteps = 0.0;
    // The whole stage as the user waits for it, completion included.
    double tensorStage = 0.0;
    double airStage = 0.0;
    double run = 0.0;
    QMap<QString, double> runSteps;
};

StageTimes RunChain(BeamcraftFixture& fixture, bool withRun)
{
    StageTimes times;
    BeamcraftCalculator& calculator = fixture.Calculator();
    QElapsedTimer timer;
    std::atomic<qint64> lastStepEnd{0};
    qint64 stepsStart = 0;
    const auto stateConnection =
        QObject::connect(&calculator, &BeamcraftCalculator::StateChanged, [&](BeamcraftState state) {
            if (state == BeamcraftState::InitializingTensor || state == BeamcraftState::InitializingAirAbsorption)
            {
                stepsStart = timer.nsecsElapsed();
                if (state == BeamcraftState::InitializingTensor)
                    times.points = double(stepsStart) * 1e-9;
            }
        });
    const auto tensorConnection = QObject::connect(
        &calculator, &BeamcraftCalculator::TensorChanged, &calculator,
        [&]() { lastStepEnd.store(timer.nsecsElapsed()); }, Qt::DirectConnection);
    QString lastText;
    double lastMark = 0.0;
    QElapsedTimer step;
    const auto progressConnection = QObject::connect(
        &calculator, &BeamcraftCalculator::ProgressChanged, &calculator,
        [&](int, int, int, const QString& text) {
            if (!step.isValid() || text == lastText)
                return;
            const double now = Seconds(step);
            if (!lastText.isEmpty())
                times.runSteps[lastText] += now - lastMark;
            lastText = text;
            lastMark = now;
        },
        Qt::DirectConnection);

    timer.start();
    calculator.Initialize();
    fixture.WaitFor(BeamcraftState::Initialized, 3600000);
    times.tensorStage = Seconds(timer) - times.points;
    times.tensorSteps = double(lastStepEnd.load() - stepsStart) * 1e-9;

    timer.restart();
    calculator.SetTemperature(calculator.GetTemperature() + 1.0);
    fixture.WaitFor(BeamcraftState::Initialized, 3600000);
    times.airStage = Seconds(timer);
    times.airSteps = double(lastStepEnd.load() - stepsStart) * 1e-9;

    if (withRun)
    {
        step.start();
        timer.restart();
        calculator.Calculate();
        fixture.WaitFor(BeamcraftState::Calculated, 3600000);
        times.run = Seconds(timer);
        times.runSteps[lastText] += Seconds(step) - lastMark;
    }
    QObject::disconnect(stateConnection);
    QObject::disconnect(tensorConnection);
    QObject::disconnect(progressConnection);
    return times;
}

struct PlainTimes
{
    double tensor = 0.0;
    double air = 0.0;
};

// The same per-frequency work as a plain loop over the frequencies on n
// threads: what the machine allows for this work.
PlainTimes PlainLoop(const BeamcraftFixture& fixture, const BeamcraftCalculator& calculator, int threads)
{
    const QVector<double> frequencies = calculator.GetFrequencies();
    const QVector<Point> points = calculator.GetListeningPoints().toVector();
    const QList<QSharedPointer<Loudspeaker>> cabinets = fixture.array->GetLoudspeakers(false, true);
    const std::size_t rows = std::size_t(cabinets.size()) * frequencies.size();
    std::vector<Complex> out(rows * points.size());
    std::vector<double> air(out.size());
    // The path lengths are worked out once before the stage, as the
    // calculator does when it places its listening points; the stage itself
    // only scales them per frequency.
    std::vector<double> lengths(std::size_t(cabinets.size()) * points.size());
    for (int c = 0; c < cabinets.size(); ++c)
    {
        const Point centre = cabinets.at(c)->GetCenterOfAudio();
        for (int p = 0; p < points.size(); ++p)
            lengths[std::size_t(c) * points.size() + p] = (points.at(p) - centre).Length();
    }
    PlainTimes times;
    for (int pass = 0; pass < 2; ++pass)
    {
        std::atomic<int> next{0};
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&]() {
                for (int f = next++; f < frequencies.size(); f = next++)
                {
                    const double alpha = Beamcraft::AirAbsorptionCoefficient(frequencies.at(f), 293.15, 50.0);
                    for (int c = 0; c < cabinets.size(); ++c)
                    {
                        const std::size_t row = (std::size_t(f) * cabinets.size() + c) * points.size();
                        if (pass == 0)
                            cabinets.at(c)->CalculateSplAtPoints(points.constData(), points.size(), frequencies.at(f),
                                1.0, -1.0, AirAbsorptionMode::Off, true, true, false, true, out.data() + row);
                        const double* length = lengths.data() + std::size_t(c) * points.size();
                        for (int p = 0; p < points.size(); ++p)
                            air[row + p] = alpha * length[p];
                    }
                }
            });
        for (std::thread& thread : pool)
            thread.join();
        (pass == 0 ? times.tensor : times.air) = Seconds(timer);
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Complex::RegisterMetaTypes();
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bench_beamcraft.dat"));
    if (!BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(Balloon())))
        qFatal("cannot write %s", qPrintable(path));
    SourcePointDescriptor measured;
    if (!measured.ReadBalloonData(QStringLiteral("default"), path))
        qFatal("the synthetic balloon file was not read");

    const int cores = std::max(1, QThread::idealThreadCount());
    BenchModel model(&measured);
    BeamcraftFixture fixture(Cabinets, &model);
    fixture.AddFloor(5.0, 45.0);
    fixture.AddFloor(25.0, 40.0, 5.0);
    fixture.Calculator().SetTemperature(293.15);
    fixture.Calculator().SetHumidity(50.0);

    // Best of several: the machine may be shared with other work. Each
    // chain is followed at once by the plain loop on as many threads, so
    // that a change of the machine's load meets both alike.
    constexpr int Repetitions = 31;
    const auto best = [](StageTimes a, const StageTimes& b) {
        a.points = std::min(a.points, b.points);
        a.tensorSteps = std::min(a.tensorSteps, b.tensorSteps);
        a.airSteps = std::min(a.airSteps, b.airSteps);
        a.tensorStage = std::min(a.tensorStage, b.tensorStage);
        a.airStage = std::min(a.airStage, b.airStage);
        return a;
    };
    const auto bestPlain = [](PlainTimes a, const PlainTimes& b) {
        a.tensor = std::min(a.tensor, b.tensor);
        a.air = std::min(a.air, b.air);
        return a;
    };
    const BeamcraftCalculator& calculator = fixture.Calculator();
    // The chains and plain loops of one thread count (the global pool's
    // size set before), each chain followed at once by the plain loop: the
    // best times, and each chain's step times over the plain loop's right
    // after it (paired ratios). The first chain is given.
    struct Series
    {
        StageTimes chain;
        PlainTimes plain;
        std::vector<double> tensorRatios;
        std::vector<double> airRatios;
    };
    const auto measure = [&](int threads, const StageTimes& first) {
        Series series;
        for (int i = 0; i < Repetitions; ++i)
        {
            const StageTimes chain = i == 0 ? first : RunChain(fixture, false);
            const PlainTimes plain = PlainLoop(fixture, calculator, threads);
            series.tensorRatios.push_back(chain.tensorSteps / plain.tensor);
            series.airRatios.push_back(chain.airSteps / plain.air);
            series.chain = i == 0 ? chain : best(series.chain, chain);
            series.plain = i == 0 ? plain : bestPlain(series.plain, plain);
        }
        return series;
    };
    CalculationPool().setMaxThreadCount(cores);
    const StageTimes withRun = RunChain(fixture, true);
    const bool valid = fixture.Calculator().IsValid();
    const QString message = fixture.Calculator().GetLastMessage();
    const Series many = measure(cores, withRun);
    Out() << "Beamcraft optimisation: " << Cabinets << " cabinets x " << SourcesPerCabinet << " sources, "
          << calculator.GetListeningPoints().size() << " listening points, " << calculator.GetFrequencies().size()
          << " frequencies, " << cores << " cores\n";
    Out() << (valid ? QStringLiteral("result: valid") : QStringLiteral("result: NOT valid: ")) << message << "\n";

    CalculationPool().setMaxThreadCount(1);
    const Series single = measure(1, RunChain(fixture, false));
    const StageTimes& all = many.chain;
    const StageTimes& one = single.chain;
    const PlainTimes& plainAll = many.plain;
    const PlainTimes& plainOne = single.plain;
    CalculationPool().setMaxThreadCount(cores);
    QFile loadFile(QStringLiteral("/proc/loadavg"));
    const QString load = loadFile.open(QIODevice::ReadOnly)
        ? QString::fromLatin1(loadFile.readAll()).section(QLatin1Char(' '), 0, 0)
        : QStringLiteral("?");
    Out() << "load average during the run: " << load << " (best of " << Repetitions << " runs per figure)\n";

    Out().setRealNumberNotation(QTextStream::FixedNotation);
    Out().setRealNumberPrecision(3);
    const auto row = [](const char* name, double single, double many) {
        Out() << QString::asprintf("%-34s %10.3f %10.3f %8.2f\n", name, single, many, single / many);
    };
    Out() << QString::asprintf("%-34s %10s %10s %8s\n", "stage [s]", "1 thread", "all cores", "speed-up");
    Out() << QString::asprintf("%-34s %10.3f %10.3f\n", "listening points", one.points, all.points);
    // From the state change: the hidden paths and the allocation in the
    // GUI thread, then the per-frequency steps.
    row("tensor steps", one.tensorSteps, all.tensorSteps);
    row("  plain loop, same work", plainOne.tensor, plainAll.tensor);
    row("  stage with its completion", one.tensorStage, all.tensorStage);
    row("air-absorption steps", one.airSteps, all.airSteps);
    row("  plain loop, same work", plainOne.air, plainAll.air);
    row("  stage with its completion", one.airStage, all.airStage);
    Out() << QString::asprintf("target: 0.8 x cores = %.2f; 0.9 x plain loop = %.2f (tensor), %.2f (air)\n",
        0.8 * cores, 0.9 * plainOne.tensor / plainAll.tensor, 0.9 * plainOne.air / plainAll.air);
    // The speed-up over the plain loop's is (steps / plain loop on one
    // thread) over (steps / plain loop on all cores): from the runs that
    // ran next to each other, the medians, so that a slow spell of the
    // machine in one run of either does not decide it.
    Out() << QString::asprintf("speed-up as a share of the plain loop's, from paired runs: tensor %.2f, air %.2f "
                               "(target 0.9)\n",
        BenchStatistics::Median(single.tensorRatios) / BenchStatistics::Median(many.tensorRatios),
        BenchStatistics::Median(single.airRatios) / BenchStatistics::Median(many.airRatios));
    Out() << QString::asprintf("optimisation run (one task)        %10.3f\n", all.run);
    for (auto it = all.runSteps.constBegin(); it != all.runSteps.constEnd(); ++it)
        Out() << QString::asprintf("  %-32s %10.3f\n", qPrintable(it.key()), it.value());
    Out().flush();
    return 0;
}
