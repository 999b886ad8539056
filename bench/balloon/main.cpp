// Lookups per second of SourcePointDescriptor::GetBalloonData and
// evaluations per second of LoudspeakerSetup::GetTransferFunction, on one
// core, with a synthetic balloon set of the largest delivered size and a
// synthetic controller setup.

#include "BalloonFileWriter.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace
{

constexpr qint64 MeasureMilliseconds = 1000;
// Also the length of the input arrays in BenchmarkBalloonData: work(i) gets i from 0 to BatchSize
// - 1, so each batch replays the same inputs. The clock is read once per batch, which spreads its
// cost over 4096 calls.
constexpr int BatchSize = 4096;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

// Runs batches of work(i) until the time is up; calls per second. sink keeps
// the results alive so that the compiler cannot drop the calls.
double CallsPerSecond(const std::function<Complex(int)>& work, double& sink)
{
    QElapsedTimer timer;
    timer.start();
    qint64 calls = 0;
    Complex sum;
    // The time is checked only between batches, so a run lasts up to one batch longer than
    // MeasureMilliseconds.
    while (timer.elapsed() < MeasureMilliseconds)
    {
        for (int i = 0; i < BatchSize; ++i)
            sum += work(i);
        calls += BatchSize;
    }
    // The time really taken, not the nominal second, because the last batch overruns: 2500 batches
    // are 10 240 000 calls, and in 1.024 s they give 10 000 000 per second.
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Both parts go into sink, which main prints at the end; that output is what makes the results
    // count as used.
    sink += sum.real() + sum.imag();
    return calls / seconds;
}

// The time of one call is the inverse of the rate: 5 000 000 per second prints as 200.0 ns. It
// includes the std::function call and the addition in CallsPerSecond.
void Report(const char* what, double rate)
{
    Out() << QString::asprintf("%-58s %12.0f /s  (%7.1f ns each)\n", what, rate, 1e9 / rate);
    // Shows each figure as soon as it is measured; the stream would otherwise hold it back while
    // the next one runs.
    Out().flush();
}

BalloonFileWriter::Spec LargestBalloon()
{
    return BalloonFileWriter::LargestDeliveredSpec();
}

// Writes the synthetic set to a file, times its reading once, then measures five ways of asking
// the same descriptor for values. The inputs come from a generator with a fixed seed, so runs of
// the bench are comparable.
void BenchmarkBalloonData(const QTemporaryDir& directory, double& sink)
{
    const QString path = directory.filePath(QStringLiteral("bench_balloon.dat"));
    if (!BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(LargestBalloon())))
        qFatal("cannot write %s", qPrintable(path));

    SourcePointDescriptor descriptor;
    QElapsedTimer timer;
    timer.start();
    if (!descriptor.ReadBalloonData(QStringLiteral("default"), path))
        qFatal("the synthetic balloon file was not read");
    // The sizes here are fixed text, not taken from the spec that LargestBalloon returns.
    Out() << QString::asprintf("Balloon file of 245 x 91 x 46 values read in %.1f ms\n", timer.nsecsElapsed() / 1e6);

    // Directions and frequencies drawn once, so the loop measures the lookup.
    QRandomGenerator random(4711);
    const QVector<double> frequencies = descriptor.GetFrequencyVector();
    QVector<double> theta(BatchSize), phi(BatchSize), frequency(BatchSize);
    QVector<int> frequencyIndex(BatchSize);
    for (int i = 0; i < BatchSize; ++i)
    {
        // The upper bound is excluded: theta stays below 180, phi below 360, and the index below
        // the number of frequencies.
        theta[i] = random.bounded(180.0);
        phi[i] = random.bounded(360.0);
        frequencyIndex[i] = random.bounded(frequencies.size());
        // The same grid point as a value and as an index, so the first and third figures look up
        // the same points and differ only in how the frequency is given.
        frequency[i] = frequencies[frequencyIndex[i]];
    }
    const QString key = QStringLiteral("default");

    Report("GetBalloonData, grid frequency",
        CallsPerSecond(
            [&](int i) { return descriptor.GetBalloonData(key, frequency[i], theta[i], phi[i], false, 0.0); }, sink));
    // One per cent above a grid point, as 1010 for 1000; for the highest grid frequency this lies
    // beyond the grid.
    Report("GetBalloonData, frequency between grid points",
        CallsPerSecond(
            [&](int i) { return descriptor.GetBalloonData(key, frequency[i] * 1.01, theta[i], phi[i], false, 0.0); },
            sink));
    Report("GetBalloonData, frequency index",
        CallsPerSecond(
            [&](int i) { return descriptor.GetBalloonData(key, frequencyIndex[i], theta[i], phi[i], false, 0.0); },
            sink));
    // The order of an SPL sum: every frequency for one direction.
    Report("GetBalloonData, frequency index, sweep per direction",
        CallsPerSecond(
            [&](int i) {
                // With 245 frequencies, say, i from 0 to 244 takes direction 0 and 245 starts
                // direction 1; the last, i = 4095, is in direction 16, which gets only 176
                // frequencies.
                const int direction = i / frequencies.size();
                return descriptor.GetBalloonData(
                    key, i % frequencies.size(), theta[direction], phi[direction], false, 0.0);
            },
            sink));
    Report("GetBalloonData, frequency index, vertical plane",
        CallsPerSecond(
            [&](int i) {
                // Odd i takes phi 90, even i the opposite 270; the drawn phi is not used here.
                return descriptor.GetBalloonData(key, frequencyIndex[i], theta[i], i % 2 ? 90.0 : 270.0, true, 0.0);
            },
            sink));
}

QJsonArray Constant(int count, double value)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(value);
    return array;
}

QJsonObject Section(int type, double fp, double q, double gain)
{
    return QJsonObject{{"type", type}, {"fp", fp}, {"Q", q}, {"G", gain}};
}

// A setup with one switch of two positions, three equalisers and a
// sensitivity curve, like the delivered ones.
QByteArray SyntheticSetup()
{
    // Position 0 has no filter section and no gain entry; position 1 has both, and is the one
    // BenchmarkTransferFunction selects.
    const QJsonObject cut{
        {"description", "CUT"},
        {"values", QJsonObject{{"0", "off"}, {"1", "on"}}},
        {"dBGains", QJsonObject{{"1", 1.94}}},
        {"filters", QJsonObject{{"0", QJsonArray{}}, {"1", QJsonArray{Section(4, 100.0, 0.7, 0.0)}}}},
    };
    const QJsonObject filters{
        {"System_EQ",
            QJsonArray{Section(8, 1000.0, 2.0, -3.0), Section(8, 4000.0, 1.0, 2.0), Section(11, 8000.0, 0.7, 3.0)}},
        {"Sensitivity_Array_EQ", QJsonArray{Section(9, 200.0, 0.7, 2.0)}},
        {"Sensitivity_QH_EQ", QJsonArray{Section(8, 2500.0, 3.0, -1.5)}},
    };
    const QJsonObject setup{
        {"setupName", "bench"},
        {"speakerId", 1},
        {"dBGain", 6.0},
        {"delay", 0.5},
        {"dBSensitivity", Constant(249, 100.0)},
        {"phaseSensitivity", Constant(249, 10.0)},
        {"switches", QJsonObject{{"1", cut}}},
        {"filters", filters},
    };
    return QJsonDocument(setup).toJson();
}

// The coupling-filter table in an in-memory database under the connection
// name the provider reads: two sections for the positions (13, 3).
void ProvideCouplingTable()
{
    // The connection stays registered under its name after this function returns, and the
    // in-memory table lives only as long as the connection is open.
    QSqlDatabase database =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kvRemoteDriverDatabase"));
    database.setDatabaseName(QStringLiteral(":memory:"));
    if (!database.open())
        qFatal("no in-memory database");
    QSqlQuery query(database);
    query.exec(QStringLiteral("CREATE TABLE CplFilter (LowPos INTEGER, MidPos INTEGER, BiquadType INTEGER, "
                              "BiquadFX REAL, BiquadQ REAL, BiquadVdB REAL)"));
    query.exec(
        QStringLiteral("INSERT INTO CplFilter VALUES (13, 3, 9, 150.0, 0.7, 1.0), (13, 3, 8, 600.0, 1.4, -1.0)"));
    // Has to follow the inserts, so that the two sections are there to be loaded.
    const Trevalo::ReturnData loaded = CouplingFilterProvider::GetInstance().Load();
    if (loaded.IsError())
        qFatal("coupling filters not loaded: %s", qUtf8Printable(loaded.message));
}

// Measures three settings, each adding to the one before: first the switch alone, then both flags,
// then the coupling positions. The difference between two figures is thus the cost of what was
// added.
void BenchmarkTransferFunction(const QTemporaryDir& directory, double& sink)
{
    ProvideCouplingTable();
    const QString path = directory.filePath(QStringLiteral("bench_setup.json"));
    if (!BalloonFileWriter::WriteFile(path, SyntheticSetup()))
        qFatal("cannot write %s", qPrintable(path));
    LoudspeakerSetup setup;
    const Trevalo::ReturnData read = setup.Read(path);
    if (read.IsError())
        qFatal("the synthetic controller setup was not read: %s", qPrintable(read.message));
    // Must be above zero, as i % points runs through the frequencies; it is therefore taken only
    // after Read has succeeded.
    const int points = setup.GetFrequencyVector().size();

    const QMap<int, int> switchOnly{{1, 1}};
    // The values 13 and 3 match the LowPos and MidPos of the rows that ProvideCouplingTable
    // inserts.
    const QMap<int, int> withCoupling{{1, 1}, {4, 13}, {5, 3}};
    Report("GetTransferFunction, switch and equalisers",
        CallsPerSecond([&](int i) { return setup.GetTransferFunction(i % points, switchOnly, false, false); }, sink));
    Report("GetTransferFunction, with sensitivity and QH equaliser",
        CallsPerSecond([&](int i) { return setup.GetTransferFunction(i % points, switchOnly, true, true); }, sink));
    Report("GetTransferFunction, with coupling filter",
        CallsPerSecond([&](int i) { return setup.GetTransferFunction(i % points, withCoupling, true, true); }, sink));
}

} // namespace

int main(int argc, char* argv[])
{
    // Comes before any database use, since Qt needs the application object to load its SQL driver.
    QCoreApplication application(argc, argv);
    QTemporaryDir directory;
    if (!directory.isValid())
        qFatal("no temporary directory");

    double sink = 0.0;
    BenchmarkBalloonData(directory, sink);
    BenchmarkTransferFunction(directory, sink);
    // The sum grows with the number of batches that fit into the time, so it differs between runs
    // and is no check of the results.
    Out() << "(checksum " << sink << ")\n";
    return 0;
}
