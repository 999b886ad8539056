/*
 * Fixture files are encoded in memory, registered as resources and then loaded through
 * SourcePointDescriptor, with the values read back compared to a formula that both sides share.
 * initTestCase() registers the files once, and each test builds its own descriptor, feeds it an
 * Entry() map, then requests a load. Signals raised on the loading thread reach the counting
 * receiver only when this thread delivers its posted events, so the order of request, wait and
 * event delivery decides what a test may expect. The last test runs readers against a load in
 * progress.
 */
#include "BalloonFileWriter.h"
#include "TestResources.h"

#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Utility/Data/CalculationPool.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// Loading the balloon files of a source point from its resources, at once
// or in the background, while other threads read.
class TestBalloonLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void immediateLoading();
    void backgroundLoadingSignalsEachFile();
    void secondBackgroundRequestStartsNothing();
    void unknownModeOnlyWarns();
    void unusableFilesStayUnloaded();
    void oneUsableFileOfTwo();
    void destructorWaitsForTheBackgroundLoad();
    void concurrentReadersSeeNothingOrACompleteSet();
};

namespace
{

// Grid of the loading fixtures: mode 0, phi every 10 degrees, theta every
// 5 degrees.
constexpr int FrequencyCount = 40;
// Both ends of a range count as grid points: 180 / 5 + 1 = 37 for theta and 360 / 10 + 1 = 37 for
// phi.
constexpr int ThetaCount = 37;
constexpr int PhiCount = 37;
constexpr double Pi = 3.141592653589793;

// Magnitude byte of a set at [f][t][p]: never 0, and different per key, so
// that a value left unfilled or taken from the other set shows.
int MagnitudeCode(int set, int f, int t, int p)
{
    // The remainder is 0 to 253, so the code is 1 to 254. For [3][3][4] set 0 gives 1 + 34 = 35
    // and set 1 gives 1 + 135 = 136. At one point the sets differ by 101 or 202 modulo 254, never
    // by 0.
    return 1 + (f * 7 + t * 3 + p + set * 101) % 254;
}

// The value a descriptor must return at a grid point. LoadingFixture() sets no magnitude limits,
// so -48 and 0 must match what a default Spec writes. As an example, -24 dB becomes a magnitude of
// about 0.063, and the phase turns it into about -0.063 + 0i. The result is never zero, which lets
// IsZero() stand for "no data".
Complex Expected(int set, int f, int t, int p)
{
    const double dB =
        BalloonFileWriter::Decode(MagnitudeCode(set, f, t, p), BalloonFileWriter::DataFormatUInt8, -48.0, 0.0);
    // Phase byte 0: -180 degrees.
    return Complex::fromPolar(std::pow(10.0, dB / 20.0), -Pi);
}

QByteArray LoadingFixture(int set, int frequencyCount = FrequencyCount)
{
    BalloonFileWriter::Spec spec;
    spec.frequencyCount = frequencyCount;
    spec.thetaCount = ThetaCount;
    spec.phiCount = PhiCount;
    spec.thetaStepWidth = 5.0;
    spec.phiStepWidth = 10.0;
    spec.symmetryMode = 0;
    spec.magnitude = [set](int f, int t, int p) { return double(MagnitudeCode(set, f, t, p)); };
    return BalloonFileWriter::Encode(spec);
}

// Builds the map that Read() takes: the JSON object of key and file name pairs goes under
// "balloonData".
QVariantMap Entry(const char* balloonData)
{
    QVariantMap entry;
    entry.insert(QStringLiteral("balloonData"), QJsonDocument::fromJson(QByteArray(balloonData)).toVariant());
    return entry;
}

bool IsZero(const Complex& value)
{
    return value.real() == 0.0 && value.imag() == 0.0;
}

// The tolerance is absolute. It is far below the smallest magnitudes in use, as -48 dB is still
// about 0.004, so neighbouring codes are not confused.
bool Near(const Complex& a, const Complex& b)
{
    return std::fabs(a.real() - b.real()) <= 1e-9 && std::fabs(a.imag() - b.imag()) <= 1e-9;
}

// Counts BalloonDataChanged() in the thread the receiver lives in (queued
// from a loading thread) and remembers the thread that emitted it.
struct SignalCounter
{
    // Both lambdas capture this, so a counter must stay where it was built, and no signal may be
    // emitted once it is gone.
    explicit SignalCounter(SourcePointDescriptor& descriptor)
    {
        QObject::connect(&descriptor, &SourcePointDescriptor::BalloonDataChanged, &receiver, [this] { ++received; });
        // Without a receiver object the lambda runs directly in the emitting thread, which is why
        // the field it writes is atomic while received is a plain int.
        QObject::connect(&descriptor, &SourcePointDescriptor::BalloonDataChanged,
            [this] { emittingThread.store(QThread::currentThread()); });
    }
    QObject receiver;
    int received = 0;
    std::atomic<QThread*> emittingThread{nullptr};
};

} // namespace

void TestBalloonLoading::initTestCase()
{
    // Static, so that the object outlives this function and is still there for the tests that
    // follow.
    static TestResources resources;
    resources.Add(QStringLiteral("load_normal.dat"), LoadingFixture(0));
    resources.Add(QStringLiteral("load_hcd.dat"), LoadingFixture(1));
    // 200 frequencies instead of 40 make five times the points, which keeps a background load busy
    // for longer.
    resources.Add(QStringLiteral("load_large.dat"), LoadingFixture(2, 200));
    resources.Add(QStringLiteral("load_empty.dat"), QByteArray());
    QByteArray lying = LoadingFixture(0);
    // The header now announces 38 phi columns while the data hold 37, so size and header disagree.
    BalloonFileWriter::PatchInt32(lying, BalloonFileWriter::PhiCountOffset, PhiCount + 1);
    resources.Add(QStringLiteral("load_lying.dat"), lying);
    QVERIFY2(resources.Register(), qPrintable(resources.GetError()));
}

void TestBalloonLoading::immediateLoading()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Entry(R"({"Normal": "load_normal.dat", "HCD": "load_hcd.dat"})"));
    QVERIFY(descriptor.HasBalloonData());
    SignalCounter counter(descriptor);

    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    QVERIFY(descriptor.IsBalloonDataLoaded());
    // Emitter and receiver share this thread, so both signals have arrived without any event
    // delivery. There is one per file and no extra one for the end, unlike in the background.
    QCOMPARE(counter.received, 2);
    QCOMPARE(counter.emittingThread.load(), QThread::currentThread());
    QCOMPARE(descriptor.GetBalloonDataFilename(QStringLiteral("Normal")), QStringLiteral("load_normal.dat"));
    QCOMPARE(descriptor.GetBalloonDataFilename(QStringLiteral("HCD")), QStringLiteral("load_hcd.dat"));
    // Theta 15 / 5 is index 3 and phi 40 / 10 is index 4. The codes there are 35 for "Normal" and
    // 136 for "HCD", so swapped sets would fail.
    QVERIFY(Near(descriptor.GetBalloonData(QStringLiteral("Normal"), 3, 15.0, 40.0, false, 0.0), Expected(0, 3, 3, 4)));
    QVERIFY(Near(descriptor.GetBalloonData(QStringLiteral("HCD"), 3, 15.0, 40.0, false, 0.0), Expected(1, 3, 3, 4)));

    // Loaded once: a second request reads nothing.
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataInBackground);
    // Delivers whatever a background load might have queued; without it an unwanted extra signal
    // would go unnoticed.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(counter.received, 2);
}

void TestBalloonLoading::backgroundLoadingSignalsEachFile()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Entry(R"({"Normal": "load_normal.dat", "HCD": "load_hcd.dat"})"));
    SignalCounter counter(descriptor);

    QVERIFY(!descriptor.IsReadingBalloonData());
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataInBackground);
    QVERIFY(descriptor.IsReadingBalloonData());
    // Read and told file by file on the pool; the load's end has yet to
    // reach this thread, and until it has, the data count as arriving: a
    // calculation started now may have missed them.
    CalculationPool().waitForDone();
    // waitForDone() blocks without delivering events, so loaded and still reading hold at the same
    // time here.
    QVERIFY(descriptor.IsBalloonDataLoaded());
    QVERIFY(counter.emittingThread.load() != QThread::currentThread());
    QVERIFY(descriptor.IsReadingBalloonData());
    // Each file, then the end, told here.
    QTRY_COMPARE(counter.received, 3);
    QVERIFY(!descriptor.IsReadingBalloonData());
    // The last of the three signals, the one for the end, is emitted by this thread and not by the
    // pool.
    QCOMPARE(counter.emittingThread.load(), QThread::currentThread());
    QCOMPARE(descriptor.GetNH(), ThetaCount);
    QCOMPARE(descriptor.GetFrequencyVector().size(), FrequencyCount);
    // Phi 360 wraps to column 0; column 36 is reached only between 350 and 360.
    QVERIFY(Near(descriptor.GetBalloonData(QStringLiteral("HCD"), FrequencyCount - 1, 180.0, 350.0, false, 0.0),
        Expected(1, FrequencyCount - 1, ThetaCount - 1, PhiCount - 2)));
}

void TestBalloonLoading::secondBackgroundRequestStartsNothing()
{
    SourcePointDescriptor descriptor;
    // The large file makes it likely that the first load is still running when the next requests
    // come in.
    descriptor.Read(Entry(R"({"Normal": "load_large.dat", "HCD": "load_hcd.dat"})"));
    SignalCounter counter(descriptor);

    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataInBackground);
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataInBackground);
    // An immediate request meanwhile waits for the running load and then
    // finds everything read.
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    QVERIFY(descriptor.IsBalloonDataLoaded());
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataInBackground);
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    // The file signals come from the pool and are queued, so the count is complete only after
    // this.
    QCoreApplication::sendPostedEvents();
    // Each file once, and the one load's end.
    QCOMPARE(counter.received, 3);
    QVERIFY(!descriptor.IsReadingBalloonData());
}

void TestBalloonLoading::unknownModeOnlyWarns()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Entry(R"({"default": "load_normal.dat"})"));
    // Must be set before the call that warns. The test also fails if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, "Unexpected readBalloonDataMode = 7");
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataMode(7));
    QVERIFY(!descriptor.IsBalloonDataLoaded());
}

void TestBalloonLoading::unusableFilesStayUnloaded()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Entry(R"({"a": "load_empty.dat", "b": "load_lying.dat", "c": "load_missing.dat"})"));
    // Already false after Read(), before any load was requested.
    QVERIFY(!descriptor.HasBalloonData());
    SignalCounter counter(descriptor);

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // Every request tries again, and reports again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("load_lying\\.dat rejected: .*announce")));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("load_missing\\.dat rejected: it cannot be opened")));
        descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
        QVERIFY(!descriptor.IsBalloonDataLoaded());
    }
    QCoreApplication::sendPostedEvents();
    QCOMPARE(counter.received, 0);
    // With nothing loaded the answer is a plain zero, not an error.
    QCOMPARE(descriptor.GetBalloonData(QStringLiteral("a"), 1000.0, 0.0, 0.0, false, 0.0), Complex(0, 0));
}

void TestBalloonLoading::oneUsableFileOfTwo()
{
    SourcePointDescriptor descriptor;
    descriptor.Read(Entry(R"({"HCD": "load_lying.dat", "Normal": "load_normal.dat"})"));
    QVERIFY(descriptor.HasBalloonData());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("load_lying\\.dat rejected")));
    descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    QVERIFY(descriptor.IsBalloonDataLoaded());
    // The one set answers every key.
    QVERIFY(Near(descriptor.GetBalloonData(QStringLiteral("HCD"), 0, 0.0, 0.0, false, 0.0), Expected(0, 0, 0, 0)));
}

void TestBalloonLoading::destructorWaitsForTheBackgroundLoad()
{
    auto descriptor = std::make_unique<SourcePointDescriptor>();
    descriptor->Read(Entry(R"({"a": "load_large.dat", "b": "load_normal.dat"})"));
    std::atomic<int> filesRead{0};
    // Connected without a receiver object, so it counts in the loading thread and needs no event
    // delivery.
    QObject::connect(descriptor.get(), &SourcePointDescriptor::BalloonDataChanged, [&filesRead] { ++filesRead; });

    descriptor->ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataInBackground);
    descriptor.reset();
    // Two files and not three signals: the end would have to be told through this thread's events,
    // and the descriptor is gone before any are delivered.
    QCOMPARE(filesRead.load(), 2);
}

void TestBalloonLoading::concurrentReadersSeeNothingOrACompleteSet()
{
    constexpr int Rounds = 6;
    constexpr int Readers = 4;
    // Points near the start and the end of the loader's order, and one
    // inside.
    const struct
    {
        int f, t, p;
    } probes[] = {{0, 0, 0}, {FrequencyCount - 1, ThetaCount - 1, PhiCount - 2}, {FrequencyCount / 2, 17, 23}};

    std::atomic<int> violations{0};
    std::atomic<int> completeReads{0};
    for (int round = 0; round < Rounds; ++round)
    {
        SourcePointDescriptor descriptor;
        descriptor.Read(Entry(R"({"HCD": "load_hcd.dat", "Normal": "load_normal.dat"})"));
        std::atomic<bool> stop{false};
        std::vector<std::thread> readers;
        for (int r = 0; r < Readers; ++r)
        {
            // Readers start before the load so that they overlap with it. They capture locals by
            // reference and must be joined before the round ends.
            readers.emplace_back([&] {
                while (!stop.load())
                {
                    // Once loaded, a descriptor stays loaded: what follows
                    // must then be complete.
                    const bool loaded = descriptor.IsBalloonDataLoaded();
                    // Read after loaded on purpose: a load finishing in between can then only add
                    // data, not cause a false violation.
                    const int nh = descriptor.GetNH();
                    const int frequencies = descriptor.GetFrequencyVector().size();
                    if ((nh != 0 && nh != ThetaCount) || (frequencies != 0 && frequencies != FrequencyCount)
                        || (loaded && (nh == 0 || frequencies == 0)))
                        ++violations;
                    for (const auto& probe : probes)
                    {
                        // One probe is [39][36][35], with code 163 in set 0 and 10 in set 1. A
                        // value matching neither counts as a violation.
                        const Complex value = descriptor.GetBalloonData(
                            QStringLiteral("Normal"), probe.f, probe.t * 5.0, probe.p * 10.0, false, 0.0);
                        if (IsZero(value))
                        {
                            if (loaded)
                                ++violations;
                        }
                        // Until "Normal" is in, the one set there answers it.
                        else if (Near(value, Expected(0, probe.f, probe.t, probe.p))
                            || Near(value, Expected(1, probe.f, probe.t, probe.p)))
                            ++completeReads;
                        else
                            ++violations;
                    }
                }
            });
        }
        descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataInBackground);
        // Waits for the background load.
        descriptor.ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
        stop.store(true);
        for (std::thread& reader : readers)
            reader.join();
        // Checked only after the joins, because a failing QVERIFY returns at once and destroying a
        // joinable std::thread ends the program.
        QVERIFY(descriptor.IsBalloonDataLoaded());
    }
    QCOMPARE(violations.load(), 0);
    // Guards against an empty success: readers that met nothing but zeros before loading would
    // report no violations either.
    QVERIFY(completeReads.load() > 0);
}

// Creates a QCoreApplication, which the event delivery in the tests relies on.
QTEST_GUILESS_MAIN(TestBalloonLoading)
#include "tst_balloonloading.moc"
