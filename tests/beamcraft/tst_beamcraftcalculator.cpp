// The Beamcraft calculator end to end on a 3-cabinet array over a 20-point
// floor: its state chain, progress, results, abort, queued settings, the
// faults of non-finite runs and the trace file.

#include "BeamcraftFixture.h"

#include "Application/Controller/CommandLineManager.h"
#include "Beamcraft/Controller/BeamcraftKernels.h"
#include "Beamcraft/Controller/BeamcraftTracing.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Data/DatabaseDefinitions.h"
#include "../projectfile/ProjectFileFixture.h"
#include "platform/ThreadPriority.h"
#include "Utility/Data/CalculationPool.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

using namespace TestSupport;
using Beamcraft::BeamcraftCalculator;
using Beamcraft::BeamcraftState;

namespace
{

// Checks the real and the imaginary part alike, so neither a NaN nor an infinity in one of them
// slips through. An empty vector passes, which is why the full run compares the row's size with
// the frequency count before it asks this.
bool Finite(const QVector<Complex>& values)
{
    for (const Complex& v : values)
        if (!std::isfinite(v.real()) || !std::isfinite(v.imag()))
            return false;
    return true;
}

// Empty when the HF-trim stage of the cabinet boosts by the expected dB at
// f, within what three peaking sections fit of the absorption curve;
// otherwise what it boosts instead.
QString TrimMisfit(const QVector<double>& stage, double f, double expected, int cabinet, int trim)
{
    // The stage is judged by the level its whole filter chain gives at f, not by its coefficients,
    // so another set of sections with the same boost at f would also fit.
    const double fitted = Beamcraft::PeqChainLevel(stage, f);
    // The allowance is 0.05 dB plus a tenth of the target: a target of 4.83478 dB admits a misfit
    // below 0.533 dB, one of 0.2 dB a misfit below 0.07 dB. A NaN level makes the comparison false
    // and is therefore reported as a misfit.
    if (std::abs(fitted - expected) < 0.05 + 0.1 * expected)
        return {};
    // The trim number in the text counts from 0 over the two boosted stages. The callers pass t
    // here but take the stage at t + 1, so "trim 0" means index 1 of the cabinet's stages.
    return QStringLiteral("cabinet %1 trim %2: %3 dB against %4 dB").arg(cabinet).arg(trim).arg(fitted).arg(expected);
}

// One record of a trace file, read the generic way: the reader knows
// nothing of the record names.
struct TraceRecord
{
    QString name;
    QString tag;
    // Tells whether an element is a pair of numbers. The tag does not show it: complex data
    // carries the tag "double" too.
    bool complex = false;
    // Empty for a scalar. For a text it holds one entry, the length in bytes.
    QVector<qint32> dimensions;
    // Numeric data of the tags read here, widened to double, which holds an 8-bit or 32-bit
    // integer exactly. A complex element takes two neighbouring entries, real part first.
    QVector<double> numbers;
    // Filled for the tag "char" alone; numbers then stays empty.
    QByteArray text;
};

// Reads records until the file ends or the stream fails. *complete is true when the file opened
// and the stream was still in order after the last record read. The count of values comes from the
// dimensions alone, so the reader keeps in step only where these match the data: a 2 x 2 header
// followed by five doubles would leave 8 bytes to be taken for the next record's start.
QList<TraceRecord> ReadTrace(const QString& path, bool* complete)
{
    QList<TraceRecord> records;
    QFile file(path);
    *complete = file.open(QIODevice::ReadOnly);
    // The stream keeps Qt's defaults, big-endian integers and 8-byte doubles. A writer that
    // changed the byte order or the precision would make every length read here wrong.
    QDataStream stream(&file);
    // Reads n bytes with no length prefix of their own; the caller has read n already. The buffer
    // starts as zeros, so bytes that a short read does not deliver stay 0.
    const auto bytes = [&stream](quint32 n) {
        QByteArray data(int(n), '\0');
        stream.readRawData(data.data(), int(n));
        return data;
    };
    // A record that fails clears *complete at the end of its pass, and the loop stops there
    // instead of reading lengths from a position that no longer means anything.
    while (*complete && !stream.atEnd())
    {
        TraceRecord record;
        quint32 n = 0;
        stream >> n;
        record.name = QString::fromUtf8(bytes(n));
        stream >> n;
        record.tag = QString::fromLatin1(bytes(n));
        qint8 complex = 0;
        qint8 count = 0;
        // Both are single bytes: first the complex flag, then the number of dimensions, each of
        // which follows as 4 bytes.
        stream >> complex >> count;
        record.complex = complex == 1;
        for (int i = 0; i < count; ++i)
        {
            qint32 d = 0;
            stream >> d;
            record.dimensions.append(d);
        }
        // The product starts at 1, so a scalar without dimensions still reads one value, while a
        // zero dimension gives none: {0, 3} is an empty list of points. The tensor's {249, 3, 20}
        // gives 14940 elements, which as complex ones are 29880 doubles.
        qint64 elements = 1;
        for (qint32 d : record.dimensions)
            elements *= d;
        // For a text the first dimension is its byte count and the data is taken as it stands.
        // value(0) gives 0 where there is no dimension, so nothing is read then.
        if (record.tag == QLatin1String("char"))
            record.text = bytes(quint32(record.dimensions.value(0)));
        else
            for (qint64 i = 0; i < elements * (record.complex ? 2 : 1); ++i)
            {
                if (record.tag == QLatin1String("double"))
                {
                    double v = 0.0;
                    stream >> v;
                    record.numbers.append(v);
                }
                else if (record.tag == QLatin1String("uint_8"))
                {
                    quint8 v = 0;
                    stream >> v;
                    record.numbers.append(v);
                }
                else
                {
                    // Both int_32 and uint_32 arrive here. Read as signed, the two agree for
                    // values below 2^31.
                    qint32 v = 0;
                    stream >> v;
                    record.numbers.append(v);
                }
            }
        *complete = stream.status() == QDataStream::Ok;
        // The record is kept even when it was cut short, so the list may end in a partial one;
        // *complete tells the caller of it.
        records.append(record);
    }
    return records;
}

// Equal to the bit, a NaN included (Complex's own == allows a tolerance).
bool SameBits(double a, double b)
{
    // Comparing the bytes makes a NaN equal to a NaN of the same bits, which == never does, and
    // tells +0.0 from -0.0, which == does not.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const Complex& a, const Complex& b)
{
    return SameBits(a.real(), b.real()) && SameBits(a.imag(), b.imag());
}

// The size is compared first so that at(i) stays in range for both vectors. Two empty vectors are
// the same. The elements go to whichever overload fits their type, this one included for nested
// vectors.
template <typename T>
bool SameBits(const QVector<T>& a, const QVector<T>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!SameBits(a.at(i), b.at(i)))
            return false;
    return true;
}

// Compares with the default value of the element type to the bit, so a -0.0 would not count as
// zero. An empty row counts as zero; FirstMismatch therefore checks the length as well.
template <typename T>
bool IsZero(const QVector<T>& row)
{
    for (const T& value : row)
        if (!SameBits(value, T()))
            return false;
    return true;
}

// The geometry a fixture's array and floor are changed to.
struct Layout
{
    // The defaults are the layout the first run has: three cabinets and the floor from 5.0 to 8.8.
    int cabinets = 3;
    double floorEnd = 8.8;
    bool hidden = false;
};

// Changes the array and the floor but calls nothing on the calculator, whose tensors stay those of
// the earlier layout until its next Initialize(). Both fixtures go through this one function, so a
// difference between their tensors cannot come from a difference in geometry.
void Apply(BeamcraftFixture& fixture, TrapezoidalPlane* floor, const Layout& layout)
{
    // The count may go up or down from 3, which changes the second dimension of the tensors;
    // moving the floor's end changes the third.
    fixture.array->SetLoudspeakerCount(layout.cabinets);
    floor->SetPoints({Point(5.0, 5.0, 0.0), Point(layout.floorEnd, 5.0, 0.0), Point(layout.floorEnd, -5.0, 0.0),
        Point(5.0, -5.0, 0.0)});
    // The plane is worked out anew from the four corners just set, so this has to follow
    // SetPoints().
    floor->CalculateFromPoints(true);
    // The second listening point is hidden from every cabinet.
    if (layout.hidden)
        fixture.application.m_hidden = [](const Point& listener, const Point&) {
            // True means hidden. The half-width of 0.05 m leaves room for rounding in the
            // coordinate and still spares the neighbours 0.2 m away on either side.
            return std::abs(listener.x() - 5.2) < 0.05;
        };
}

// A calculator that has run once, to "Done", over the 3-cabinet floor and
// whose layout is then changed, beside a fresh calculator of that layout.
struct Reinitialisation
{
    explicit Reinitialisation(const Layout& target) : layout(target) {}

    // Both calculators must get the same two values, since the air absorption depends on them and
    // is compared to the bit. They are set before Initialize(), so the chain itself computes the
    // absorption and no separate stage is started for it.
    static void SetAir(BeamcraftCalculator& calculator)
    {
        calculator.SetTemperature(293.15);
        calculator.SetHumidity(50.0);
    }

    // Leaves the reused calculator with full tensors of the old layout, the reduced one included,
    // over geometry that has already changed. The second Initialize() is left to the test, which
    // may first connect handlers to its states. False means that a wait failed and the comparison
    // would have no basis.
    bool RunOnceAndChangeLayout()
    {
        TrapezoidalPlane* floor = reused.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = reused.Calculator();
        SetAir(calculator);
        calculator.Initialize();
        if (!reused.WaitFor(BeamcraftState::Initialized))
            return false;
        calculator.Calculate();
        if (!reused.WaitFor(BeamcraftState::Calculated, 120000))
            return false;
        Apply(reused, floor, layout);
        return true;
    }

    // The reference needs no Calculate(): its SPL and air tensors are complete after the chain,
    // and of the reduced tensor only the shape matters, which FirstMismatch takes from the SPL
    // rows.
    bool InitializeFresh()
    {
        Apply(fresh, fresh.AddFloor(5.0, 8.8), layout);
        SetAir(fresh.Calculator());
        fresh.Calculator().Initialize();
        return fresh.WaitFor(BeamcraftState::Initialized);
    }

    // Where the reused calculator's tensors first differ from the fresh
    // one's: a row of another value (or, where allowed, not all zeros), or
    // a reduced row that is not zeros of the fresh shape; empty if nowhere.
    QString FirstMismatch(bool zerosAllowed)
    {
        const auto spl = reused.Calculator().GetSplTensor();
        const auto air = reused.Calculator().GetAirApsorptionTensor();
        const auto reduced = reused.Calculator().GetSplTensorReducedAirAbsorption();
        const auto freshSpl = fresh.Calculator().GetSplTensor();
        const auto freshAir = fresh.Calculator().GetAirApsorptionTensor();
        // The outer sizes must agree before the loops index all the tensors with the same k. A
        // wrong count is reported in words instead of ending in an index out of range.
        if (spl.size() != freshSpl.size() || air.size() != freshSpl.size() || reduced.size() != freshSpl.size())
            return QStringLiteral("frequency count");
        // Zeros are accepted only at the fresh row's length, so a step cut short must still leave
        // its row in the new layout's shape. The parameters are generic because the SPL rows hold
        // complex values and the air rows real ones.
        const auto accepted = [zerosAllowed](const auto& row, const auto& freshRow) {
            return SameBits(row, freshRow) || (zerosAllowed && row.size() == freshRow.size() && IsZero(row));
        };
        for (int k = 0; k < freshSpl.size(); ++k)
        {
            const int cabinets = freshSpl.at(k).size();
            // After a change from 3 to 4 cabinets, a slice that still had 3 rows would be reported
            // here before a missing row is indexed.
            if (spl.at(k).size() != cabinets || air.at(k).size() != cabinets || reduced.at(k).size() != cabinets)
                return QStringLiteral("cabinet count at frequency %1").arg(k);
            for (int c = 0; c < cabinets; ++c)
            {
                const QString where = QStringLiteral(" at frequency %1, cabinet %2").arg(k).arg(c);
                if (!accepted(spl.at(k).at(c), freshSpl.at(k).at(c)))
                    return QStringLiteral("SPL") + where;
                if (!accepted(air.at(k).at(c), freshAir.at(k).at(c)))
                    return QStringLiteral("air absorption") + where;
                // No value of the earlier run is left before the next one.
                if (reduced.at(k).at(c).size() != freshSpl.at(k).at(c).size() || !IsZero(reduced.at(k).at(c)))
                    return QStringLiteral("reduced SPL") + where;
            }
        }
        // The empty string is the success value the tests compare with, so a failing comparison
        // prints the place of the first difference.
        return QString();
    }

    Layout layout;
    // The calculator under test lives here: it runs once and is then initialised again over its
    // old storage. The other fixture's calculator sees nothing but the new layout.
    BeamcraftFixture reused;
    BeamcraftFixture fresh;
};

} // namespace

// The tests that need a calculator build a fixture of their own, so no calculator state passes
// from one test to the next. The calculation pool is shared by the process, however: a test that
// changes its thread count has to put it back.
class TestBeamcraftCalculator : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first test and sends the standard locations to directories meant for tests,
    // so that files written below them do not land among the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void initialisationChain()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        QCOMPARE(calculator.GetState(), BeamcraftState::None);
        // An abort before the first Initialize() has nothing to stop: the state stays None and
        // does not become Aborted.
        calculator.Abort();
        QCOMPARE(calculator.GetState(), BeamcraftState::None);
        // Both spies exist before Initialize(), as its first state change may be signalled inside
        // the call.
        QSignalSpy states(&calculator, &BeamcraftCalculator::StateChanged);
        QSignalSpy progress(&calculator, &BeamcraftCalculator::ProgressChanged);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QList<BeamcraftState> sequence;
        for (const QList<QVariant>& args : states)
            sequence.append(args.at(0).value<BeamcraftState>());
        // The first chain shows no state of its own for air absorption or the spatial target.
        // Those two states appear when a later change runs such a step alone.
        QCOMPARE(sequence,
            (QList<BeamcraftState>{
                BeamcraftState::Initializing, BeamcraftState::InitializingTensor, BeamcraftState::Initialized}));
        const int f = GetFrequencyVector(24).size();
        QCOMPARE(calculator.GetListeningPoints().size(), 20);
        const auto tensor = calculator.GetSplTensor();
        QCOMPARE(tensor.size(), f);
        QCOMPARE(tensor.first().size(), 3);
        QCOMPARE(tensor.first().first().size(), 20);
        // One value from the middle of the tensor shows that it was filled and not just given its
        // size.
        QVERIFY(tensor.at(140).at(1).at(7).abs() > 0.0);
        // The progress of the tensor step counts the finished frequencies.
        QCOMPARE(progress.count(), f);
        // The last entry is left out because it carries another text. With 249 frequencies the
        // entries 0 to 247 must read 1 to 248 without gap or repeat, whatever order the steps end
        // in.
        for (int i = 0; i + 1 < progress.count(); ++i)
        {
            // The signal's arguments by position: 0 is the current count, 1 the minimum, 2 the
            // total and 3 the text.
            QCOMPARE(progress.at(i).at(0).toInt(), i + 1);
            QCOMPARE(progress.at(i).at(2).toInt(), f);
            QCOMPARE(progress.at(i).at(3).toString(), QStringLiteral("Initializing..."));
        }
        QCOMPARE(progress.last().at(3).toString(), QStringLiteral("Initialized"));
        QCOMPARE(calculator.GetSpatialDesire().size(), 20);
        const QVector<double> target = calculator.GetSpatialDesire();
        // The target is relative: its loudest point is 0 dB and the others lie at or below it.
        QCOMPARE(*std::max_element(target.begin(), target.end()), 0.0);
        QCOMPARE(calculator.GetSpectralDesire().size(), f);
        QVERIFY(calculator.GetDefaultLevelDropZoneBound(1) > 8.0);
        // Two bounds part three zones, so the valid indices are 0 and 1. An index beyond them
        // gives 0.0.
        QCOMPARE(calculator.GetDefaultLevelDropZoneBound(2), 0.0);
    }

    void fullRunToDone()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.SetTemperature(293.15);
        calculator.SetHumidity(50.0);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        // Air absorption of the paths at 10 kHz follows the coefficient.
        const int k10k = Beamcraft::NearestIndex(calculator.GetFrequencies(), 10000.0);
        // The path runs from the cabinet's centre of audio to the point. The same distance enters
        // the tensor, so measuring from another point of the cabinet would break the 1e-12
        // agreement.
        const double d = (calculator.GetListeningPoints().at(3)
            - fixture.array->GetLoudspeakers(false, true).at(0)->GetCenterOfAudio())
                             .Length();
        QVERIFY(std::abs(calculator.GetAirApsorptionTensor().at(k10k).at(0).at(3)
                    - Beamcraft::AirAbsorptionCoefficient(calculator.GetFrequencies().at(k10k), 293.15, 50.0) * d)
            < 1e-12);

        // Connected after the initialisation, so the entries counted below belong to the run
        // alone.
        QSignalSpy progress(&calculator, &BeamcraftCalculator::ProgressChanged);
        QSignalSpy valid(&calculator, &BeamcraftCalculator::ValidChanged);
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated, 120000));
        QVERIFY2(calculator.GetLastMessage().isEmpty(), qPrintable(calculator.GetLastMessage()));
        const int f = calculator.GetFrequencies().size();
        const int c = 3;
        QVERIFY(progress.count() > 2);
        QCOMPARE(progress.last().at(3).toString(), QStringLiteral("Done"));
        QCOMPARE(progress.last().at(0).toInt(), 100);
        // A run counts 2 steps for each frequency and 4 for each cabinet: with 249 and 3 that is 2
        // * 249 + 4 * 3 = 510. The final entry is left out because it reports 100 with the text
        // "Done".
        for (int i = 0; i + 1 < progress.count(); ++i)
        {
            QCOMPARE(progress.at(i).at(1).toInt(), 0);
            QCOMPARE(progress.at(i).at(2).toInt(), 2 * f + 4 * c);
        }
        // The last step is not reported under its own number: the count goes up to 509 of 510, and
        // the entry after it is the closing one.
        QCOMPARE(progress.at(progress.count() - 2).at(0).toInt(), 2 * f + 4 * c - 1);
        QCOMPARE(valid.last().at(0).toBool(), true);
        QVERIFY(calculator.IsValid());

        const auto responses = calculator.GetFilterResponses();
        QCOMPARE(responses.size(), c);
        for (const auto& row : responses)
        {
            QCOMPARE(row.size(), f);
            QVERIFY(Finite(row));
        }
        // The taps of each cabinet are scaled so that the largest magnitude is 1. A row of zeros
        // would leave the peak at 0 and fail.
        for (const QVector<double>& taps : calculator.GetFirCoeffs())
        {
            QCOMPARE(taps.size(), 512);
            double peak = 0.0;
            for (double tap : taps)
                peak = std::max(peak, std::abs(tap));
            QCOMPARE(peak, 1.0);
        }
        QCOMPARE(calculator.GetDelays(), QVector<double>(c, 0.0));
        QCOMPARE(calculator.GetPeq().size(), c);
        const auto trim = calculator.GetHfTrimPeq();
        QCOMPARE(trim.size(), c);
        // Three stages for each cabinet, nine numbers each. The first stage is all zeros and
        // boosts nothing, which is why the checks of the boost further down start at index 1.
        for (const auto& stages : trim)
        {
            QCOMPARE(stages.size(), 3);
            QCOMPARE(stages.at(0), QVector<double>(9, 0.0));
            QCOMPARE(stages.at(2).size(), 9);
        }
        QCOMPARE(calculator.GetLoudspeakerToListenerDistances().size(), c);
        QCOMPARE(calculator.GetAbsorptionLimit(), 10.0);
        // A frequency outside the cabinets' optimisation range keeps 1 + 0i.
        QCOMPARE(calculator.GetFir().at(0).at(0), Complex(1.0, 0.0));
        for (double level : calculator.CalculateFrequencyResponse(5, true))
            QVERIFY(std::isfinite(level));

        // The low end of the processed array over the audience is as loud
        // as the unprocessed one (the series adds no gain here).
        const auto spl = calculator.GetSplTensor();
        const auto air = calculator.GetAirApsorptionTensor();
        // Any real level lies above this start value. The two maxima are taken on their own, so
        // they may come from different points or frequencies.
        double maxA = -1000.0;
        double maxB = -1000.0;
        for (int k = 0; k <= Beamcraft::NearestIndex(calculator.GetFrequencies(), 120.0); ++k)
            for (int p = 0; p < 20; ++p)
            {
                Complex a;
                Complex b;
                for (int i = 0; i < c; ++i)
                {
                    // The SPL tensor leaves the air out; the absorption is a loss in dB and
                    // divides the pressure: 20 dB would make it a tenth.
                    const Complex t = spl.at(k).at(i).at(p) / std::pow(10.0, air.at(k).at(i).at(p) / 20.0);
                    // The cabinets are summed as complex pressures and the magnitude is taken
                    // afterwards, so they reinforce or cancel each other as their phases demand.
                    // Adding levels would lose that.
                    a += t;
                    b += responses.at(i).at(k) * t;
                }
                maxA = std::max(maxA, 20.0 * std::log10(a.abs()));
                maxB = std::max(maxB, 20.0 * std::log10(b.abs()));
            }
        QVERIFY2(std::abs(maxA - maxB) < 1e-9, qPrintable(QStringLiteral("%1 against %2").arg(maxB).arg(maxA)));
        // The HF trim boosts by the air absorption over a tenth and a fifth
        // of the distance to the listener (at most 30 m).
        const QList<unsigned short> distances = calculator.GetLoudspeakerToListenerDistances();
        const double f10k = calculator.GetFrequencies().at(k10k);
        for (int i = 0; i < c; ++i)
            for (int t = 0; t < 2; ++t)
            {
                // The distance comes in whole metres. A listener at 12 m gives path lengths of 1.2
                // m and 2.4 m, at 0.161159 dB/m boosts of about 0.19 dB and 0.39 dB. The cap takes
                // effect above 300 m for the first stage and above 150 m for the second.
                const double metres = std::min(distances.at(i) * (t == 0 ? 0.1 : 0.2), 30.0);
                const double expected = Beamcraft::AirAbsorptionCoefficient(f10k, 293.15, 50.0) * metres;
                const QString misfit = TrimMisfit(trim.at(i).at(t + 1), f10k, expected, i, t);
                QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
            }

        // The records the main array stores, and back.
        const QVector<Beamcraft::BeamcraftDataTrevalo*> records = calculator.GetBeamcraftData();
        QCOMPARE(records.size(), c);
        for (Beamcraft::BeamcraftDataTrevalo* record : records)
        {
            QCOMPARE(record->GetBlobVersion(), QVersionNumber(8, 0));
            QCOMPARE(record->GetSpeakerWayCount(), 2u);
            // The cabinet has two ways, and both carry the same taps.
            QCOMPARE(record->GetFirCoeffs(1), record->GetFirCoeffs(0));
            QCOMPARE(record->GetTemperature(), 293.15f);
        }

        // Through the project file's tables into a second calculator.
        QTemporaryDir dir;
        // Declared after the temporary directory, so it is destroyed first and the directory is
        // not removed from under an open file.
        SqlFile file(dir.filePath(QStringLiteral("results.tvo")));
        // The tables must exist before the first record is written.
        for (const QString& statement : DatabaseDefinitions::createTableSqls())
            QVERIFY(file.Exec(statement));
        QVector<Beamcraft::BeamcraftDataTrevalo*> reread;
        for (int i = 0; i < c; ++i)
        {
            // Mind the order of the two numbers: Write() takes 77 before 100 + i, Read() takes
            // them the other way round. Both calls must name the same pair, and the second number
            // differs by cabinet to keep the three records apart.
            QVERIFY(records.at(i)->Write(file.Connection(), 77, quint64(100 + i)));
            auto* copy = new Beamcraft::BeamcraftDataTrevalo();
            // The empty record is told of its two ways before it reads, the same count as the
            // written ones report.
            copy->SetSpeakerWayCount(2);
            QVERIFY(copy->Read(file.Connection(), quint64(100 + i), 77));
            QVERIFY(*copy == *records.at(i));
            reread.append(copy);
        }
        BeamcraftFixture other;
        BeamcraftCalculator& second = other.Calculator();
        // The results are restored without Initialize(): the second calculator has no tensors and
        // still returns the responses, taps and gains.
        second.SetBeamcraftData(reread);
        QCOMPARE(second.GetFilterResponses(), calculator.GetFilterResponses());
        for (int i = 0; i < c; ++i)
        {
            const QVector<double> a = second.GetFirCoeffs().at(i);
            const QVector<double> b = calculator.GetFirCoeffs().at(i);
            // The taps may differ by less than 1e-6 and the gains are compared as float, so values
            // that pass through single precision on the way still agree.
            for (int n = 0; n < a.size(); ++n)
                QVERIFY(std::abs(a.at(n) - b.at(n)) < 1e-6);
            QCOMPARE(float(second.GetGains().at(i)), float(calculator.GetGains().at(i)));
        }
        qDeleteAll(records);
        qDeleteAll(reread);
    }

    // The HF trim boosts by the air absorption over a tenth and a fifth of
    // the listener distance, but over 30 m at most. At 20 degrees C and 50 %
    // the absorption at the grid frequency nearest 10 kHz (1000 * 2^(80/24)
    // = 10079.37 Hz) is 0.161159 dB/m after ISO 9613-1 (python3 on the
    // standard's formulas: h = 50 * 10^(-6.8346 (273.16/T)^1.261 + 4.6151)
    // / p, the oxygen and nitrogen relaxation frequencies from h and
    // T / 293.16, then alpha = 8.686 f^2 (...)), so a capped stage fits
    // 4.83478 dB there.
    void hfTrimDistanceIsCappedAt30m_data()
    {
        QTest::addColumn<double>("floorFrom");
        QTest::addColumn<int>("distance");
        QTest::addColumn<QVector<double>>("expectedLevels");
        // The listener nearest to the level axes of the cabinets, 8 m up, is
        // the far edge of the floor: sqrt(201.8^2 + 8^2) = 201.96 m, 202 m in
        // whole metres; a tenth is 20.2 m (3.25542 dB), a fifth 40.4 m, capped.
        QTest::newRow("listeners at 200 m: the fifth is capped") << 200.0 << 202 << QVector<double>{3.25542, 4.83478};
        // 402 m: 40.2 m and 80.4 m, both capped to the same trim.
        QTest::newRow("listeners at 400 m: both stages are capped")
            << 400.0 << 402 << QVector<double>{4.83478, 4.83478};
    }

    void hfTrimDistanceIsCappedAt30m()
    {
        // Each row moves the floor away from the array; its depth stays at 1.8 m.
        QFETCH(double, floorFrom);
        QFETCH(int, distance);
        QFETCH(QVector<double>, expectedLevels);
        BeamcraftFixture fixture;
        fixture.AddFloor(floorFrom, floorFrom + 1.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.SetTemperature(293.15);
        calculator.SetHumidity(50.0);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated, 120000));
        QVERIFY2(calculator.GetLastMessage().isEmpty(), qPrintable(calculator.GetLastMessage()));
        const QList<unsigned short> distances = calculator.GetLoudspeakerToListenerDistances();
        const auto trim = calculator.GetHfTrimPeq();
        const double f10k =
            calculator.GetFrequencies().at(Beamcraft::NearestIndex(calculator.GetFrequencies(), 10000.0));
        // The expected levels were worked out for this very frequency. Should the grid change, the
        // test stops here and not with a misfit that looks like a fault of the filter.
        QVERIFY(qAbs(f10k - 10079.368) < 0.001);
        QCOMPARE(trim.size(), distances.size());
        for (int i = 0; i < trim.size(); ++i)
        {
            QCOMPARE(int(distances.at(i)), distance);
            for (int t = 0; t < expectedLevels.size(); ++t)
            {
                const QString misfit = TrimMisfit(trim.at(i).at(t + 1), f10k, expectedLevels.at(t), i, t);
                QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
            }
            // Stages fitted to one capped target are one and the same.
            if (expectedLevels.first() == expectedLevels.last())
                QCOMPARE(trim.at(i).at(1), trim.at(i).at(2));
        }
    }

    void transferToSlotsAndRecords()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        // Before a run there is nothing to store, and an empty list handed in is accepted and
        // leaves the results empty and invalid.
        QVERIFY(calculator.GetBeamcraftData().isEmpty());
        calculator.SetBeamcraftData({});
        QVERIFY(calculator.GetFirCoeffs().isEmpty() && !calculator.IsValid());
        calculator.SetTemperature(293.15);
        calculator.SetHumidity(40.0);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated));
        QVERIFY(calculator.IsValid());

        Beamcraft::BeamcraftSlotSettings slot(&fixture.application, fixture.Services());
        slot.SetSlotNumber(2);
        // A changed plane type makes the finished results invalid at once, though the calculator
        // stays ready to calculate again.
        calculator.SetPlaneType(55, Beamcraft::PlaneTypeLevelAvoidance);
        QVERIFY(!calculator.IsValid());
        // The slot receives the settings even when the results are invalid; the Empty flag tells
        // the two cases apart. After the next run a second call clears the flag.
        calculator.FillBeamcraftSlotSettings(&slot);
        QVERIFY(slot.GetFlags().testFlag(Beamcraft::SlotFlagEmpty));
        QCOMPARE(slot.GetHumidity(), 40.0);
        QCOMPARE(slot.GetTemperature(), 293.15);
        QCOMPARE(slot.GetPlaneTypes().value(55), Beamcraft::PlaneTypeLevelAvoidance);
        // No new Initialize() is needed after a change of plane type: the tensors still hold.
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated));
        calculator.FillBeamcraftSlotSettings(&slot);
        QVERIFY(!slot.GetFlags().testFlag(Beamcraft::SlotFlagEmpty));

        // A slot's settings come back without starting anything before the
        // first initialisation.
        BeamcraftFixture other;
        BeamcraftCalculator& second = other.Calculator();
        second.SetBeamcraftSlotSettings(&slot);
        QCOMPARE(second.GetState(), BeamcraftState::None);
        QCOMPARE(second.GetHumidity(), 40.0);
        QCOMPARE(second.GetPlaneType(55), Beamcraft::PlaneTypeLevelAvoidance);
        // A record without a response makes the results invalid.
        const QVector<Beamcraft::BeamcraftDataTrevalo*> records = calculator.GetBeamcraftData();
        // Takes the response from one of the three records. All three are still stored in the
        // second calculator, but a single gap is enough to make the whole set invalid.
        records.last()->SetFirGeqResampled({}, 0);
        second.SetBeamcraftData(records);
        QCOMPARE(second.GetFirCoeffs().size(), 3);
        QVERIFY(!second.IsValid());
        qDeleteAll(records);
    }

    // An abort in the middle of a stage, and a new chain started at once:
    // the ends of the aborted steps still arrive afterwards and must not
    // count as steps of the new chain, which would then go on before its
    // own steps have ended.
    void endsOfAbortedStepsDoNotAdvanceANewChain()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.SetTemperature(293.15);
        // Limits the restarts to three, four chains in all. Without the limit each new chain would
        // reach the tensor stage and start the next one for ever.
        int restarts = 0;
        // Queued, so Initialize() is called from the event loop once the stage's steps are under
        // way, not from inside the signal that announces the stage.
        connect(
            &calculator, &BeamcraftCalculator::StateChanged, &calculator,
            [&](BeamcraftState state) {
                if (state == BeamcraftState::InitializingTensor && restarts < 3)
                {
                    ++restarts;
                    calculator.Initialize();
                }
            },
            Qt::QueuedConnection);
        // The frequency steps that have ended when the chain reports itself
        // initialized: every one of the last chain's.
        std::atomic<int> stepsEnded{0};
        // Stays at -1 if the chain never reports itself initialized, which no count of steps can
        // equal.
        int endedAtInitialized = -1;
        connect(
            &calculator, &BeamcraftCalculator::TensorChanged, &calculator, [&]() { ++stepsEnded; },
            Qt::DirectConnection);
        // Direct, so the counter is reset as the stage is announced and read at the very moment
        // the chain declares itself done. A queued handler would run later and also count steps
        // that ended in between.
        connect(
            &calculator, &BeamcraftCalculator::StateChanged, &calculator,
            [&](BeamcraftState state) {
                if (state == BeamcraftState::InitializingTensor)
                    stepsEnded = 0;
                else if (state == BeamcraftState::Initialized)
                    endedAtInitialized = stepsEnded;
            },
            Qt::DirectConnection);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QCOMPARE(restarts, 3);
        const int frequencies = calculator.GetFrequencies().size();
        QVERIFY(frequencies > 0);
        // A smaller number would mean that ends of an earlier chain were taken for this one's and
        // that it went on too early.
        QCOMPARE(endedAtInitialized, frequencies);
        const int points = calculator.GetListeningPoints().size();
        QVERIFY(points > 0);
        for (const QVector<QVector<Complex>>& slice : calculator.GetSplTensor())
            for (const QVector<Complex>& row : slice)
                QCOMPARE(row.size(), points);
    }

    // The optimiser's steps run below the thread that answers the user.
    void stepsRunBelowTheMainThread()
    {
        const int mainNice = ThreadPriority::MainThreadNice();
        // A higher nice value means a lower priority, and 19 is the highest there is. If the main
        // thread itself ran at 19, no lower priority would be left and the next check would fail.
        const int lowered = std::min(19, mainNice + ThreadPriority::CalculationSteps);
        QVERIFY(lowered > mainNice);
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        // The handler below runs in the pool threads that emit the signal, so the map needs a
        // lock.
        QMutex mutex;
        QMap<int, int> stepsByNice;
        // The direct connection is what makes the measurement valid: the handler runs in the
        // thread of the step. Queued, it would report the main thread's priority each time.
        connect(
            &calculator, &BeamcraftCalculator::TensorChanged, &calculator,
            [&]() {
                const QMutexLocker lock(&mutex);
                // A step found on the main thread is filed under -100, outside the nice range of
                // -20 to 19, so it shows up as a key of its own even if the nice values agreed.
                const bool gui = QThread::currentThread() == QCoreApplication::instance()->thread();
                ++stepsByNice[gui ? -100 : ThreadPriority::CallingThreadNice()];
            },
            Qt::DirectConnection);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QCOMPARE(stepsByNice.keys(), QList<int>{lowered});
        QCOMPARE(stepsByNice.value(lowered), calculator.GetFrequencies().size());
        // Lowering the steps must not have touched the thread that started them.
        QCOMPARE(ThreadPriority::CallingThreadNice(), mainNice);
    }

    // The calculator destroyed the moment its last step's end has been
    // handled: that step's pool thread may still be signalling the step
    // mutex, and the destructor must wait for it though nothing is pending.
    void destroyedAsSoonAsTheLastStepHasEnded()
    {
        // What is tested is a matter of timing, so one pass proves little; the rounds give the
        // pool thread several chances to be late.
        constexpr int Rounds = 8;
        for (int round = 0; round < Rounds; ++round)
        {
            BeamcraftFixture fixture;
            fixture.AddFloor(5.0, 8.8);
            BeamcraftCalculator& calculator = fixture.Calculator();
            calculator.Initialize();
            QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
            // A single short step, whose end does no more than set the state.
            calculator.InitializeSpatialDesire();
            QCOMPARE(calculator.GetState(), BeamcraftState::InitializingSpatialDesire);
            QElapsedTimer timer;
            timer.start();
            // Looks at the state after each pass of the event loop, so that the calculator can be
            // destroyed right after the pass that handled the step's end. The timer keeps a step
            // that never ends from hanging the test.
            while (calculator.GetState() != BeamcraftState::Initialized && timer.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCOMPARE(calculator.GetState(), BeamcraftState::Initialized);
            // Destroys the calculator; the reference above must not be used after this.
            fixture.calculator.reset();
        }
    }

    void abortFromEveryState_data()
    {
        QTest::addColumn<int>("target");
        // The states travel as int and are turned back into the enumeration in the test.
        QTest::newRow("Initializing") << int(BeamcraftState::Initializing);
        QTest::newRow("InitializingTensor") << int(BeamcraftState::InitializingTensor);
        QTest::newRow("InitializingAirAbsorption") << int(BeamcraftState::InitializingAirAbsorption);
        QTest::newRow("InitializingSpatialDesire") << int(BeamcraftState::InitializingSpatialDesire);
        QTest::newRow("Calculating") << int(BeamcraftState::Calculating);
        QTest::newRow("Initialized, nothing runs") << int(BeamcraftState::Initialized);
    }
    void abortFromEveryState()
    {
        QFETCH(int, target);
        const auto wanted = BeamcraftState(target);
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        // Without a temperature no absorption is computed, so the humidity change further down
        // would have nothing to work on.
        calculator.SetTemperature(293.15);
        bool aborted = false;
        // Queued: the abort comes once the state's steps have been started.
        connect(
            &calculator, &BeamcraftCalculator::StateChanged, &calculator,
            [&](BeamcraftState state) {
                // Aborts once only. The chain and the run at the end pass through the same states
                // again and have to complete.
                if (state == wanted && !aborted)
                {
                    aborted = true;
                    calculator.Abort();
                }
            },
            Qt::QueuedConnection);
        QSignalSpy progress(&calculator, &BeamcraftCalculator::ProgressChanged);
        calculator.Initialize();
        // An abort in the first stage means that the chain never gets to Initialized, so there is
        // nothing else to wait for.
        if (wanted == BeamcraftState::Initializing)
            QVERIFY(fixture.WaitFor(BeamcraftState::Aborted));
        else
        {
            // For the tensor stage the chain ends in Aborted; for the later states it must first
            // complete before the wanted step can be started by hand.
            QVERIFY(fixture.WaitForAny({BeamcraftState::Initialized, BeamcraftState::Aborted}));
            // Each branch starts the one step whose state is wanted: the humidity leads to the air
            // absorption, the other two are called directly.
            if (wanted == BeamcraftState::InitializingAirAbsorption)
                calculator.SetHumidity(70.0);
            else if (wanted == BeamcraftState::InitializingSpatialDesire)
                calculator.InitializeSpatialDesire();
            else if (wanted == BeamcraftState::Calculating)
                calculator.Calculate();
            else if (wanted == BeamcraftState::Initialized)
            {
                // With nothing running an abort leaves the state as it is; a switch to Aborted
                // would take the calculator out of readiness for no reason.
                calculator.Abort();
                QCOMPARE(calculator.GetState(), BeamcraftState::Initialized);
            }
            if (wanted != BeamcraftState::Initialized)
            {
                QVERIFY(fixture.WaitFor(BeamcraftState::Aborted));
                QVERIFY(aborted);
            }
        }
        QVERIFY(!calculator.IsValid());
        // An aborted run must not report success through its progress either.
        for (const QList<QVariant>& args : progress)
            QVERIFY(args.at(3).toString() != QLatin1String("Done"));
        // Nothing runs on: the state stays, and a new chain completes.
        QTest::qWait(20);
        // The state is read twice, 20 ms apart with the event loop running, so an end of a step
        // arriving late would show as a change.
        const BeamcraftState after = calculator.GetState();
        QTest::qWait(20);
        QCOMPARE(calculator.GetState(), after);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated, 120000));
        QVERIFY(calculator.IsValid());
    }

    // A chain run again after a complete run (whose reduced tensor holds
    // the run's values) reuses the tensors' storage: its tensors are those a
    // fresh calculator makes of the new layout, to the bit.
    void reinitialisationGivesTheTensorsOfAFreshCalculator_data()
    {
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<double>("floorEnd");
        QTest::addColumn<bool>("hidden");
        // Each further row changes one thing, so a failure names its dimension: the points grow
        // and shrink, the cabinets grow and shrink, and the last row drops a point in the middle
        // of a row.
        QTest::newRow("unchanged layout") << 3 << 8.8 << false;
        QTest::newRow("more listening points") << 3 << 10.0 << false;
        QTest::newRow("fewer listening points") << 3 << 7.0 << false;
        QTest::newRow("more cabinets") << 4 << 8.8 << false;
        QTest::newRow("fewer cabinets") << 2 << 8.8 << false;
        QTest::newRow("a point hidden from every cabinet") << 3 << 8.8 << true;
    }
    void reinitialisationGivesTheTensorsOfAFreshCalculator()
    {
        QFETCH(int, cabinets);
        QFETCH(double, floorEnd);
        QFETCH(bool, hidden);
        Reinitialisation run(Layout{cabinets, floorEnd, hidden});
        QVERIFY(run.RunOnceAndChangeLayout());
        BeamcraftCalculator& calculator = run.reused.Calculator();
        // The second chain on this calculator, started from the state Calculated and not from
        // None.
        calculator.Initialize();
        QVERIFY(run.reused.WaitFor(BeamcraftState::Initialized));
        QVERIFY(run.InitializeFresh());
        const BeamcraftCalculator& reference = run.fresh.Calculator();

        QCOMPARE(calculator.GetListeningPoints(), reference.GetListeningPoints());
        // This chain runs to its end, so a row of zeros where the fresh calculator has values
        // counts as a difference.
        constexpr bool ZerosAllowed = false;
        QCOMPARE(run.FirstMismatch(ZerosAllowed), QString());
        // These are derived from the tensors, so a stale value that the tensor comparison did not
        // reach would show here as well.
        QVERIFY(SameBits(calculator.GetSpatialWeighting(), reference.GetSpatialWeighting()));
        QVERIFY(SameBits(calculator.GetIntrinsicSpl(), reference.GetIntrinsicSpl()));
        QVERIFY(SameBits(calculator.GetSpectralDesire(), reference.GetSpectralDesire()));
    }

    // An abort of a chain that reuses the storage of a complete one: every
    // row holds the new layout's values or zeros, never the earlier ones.
    void abortedReinitialisationKeepsNoEarlierValue()
    {
        // The array and the floor stay as they were; hiding one point leaves 19 of 20. Behind the
        // gap the earlier values belong to other points, so a leftover shows in its length or in
        // its bits.
        Reinitialisation run(Layout{3, 8.8, true});
        QVERIFY(run.RunOnceAndChangeLayout());
        BeamcraftCalculator& calculator = run.reused.Calculator();
        // Queued: the abort comes once the stage's steps have been started.
        connect(
            &calculator, &BeamcraftCalculator::StateChanged, &calculator,
            [&](BeamcraftState state) {
                // Needs no guard against a second abort, because no further chain is started on
                // this calculator.
                if (state == BeamcraftState::InitializingTensor)
                    calculator.Abort();
            },
            Qt::QueuedConnection);
        calculator.Initialize();
        QVERIFY(run.reused.WaitFor(BeamcraftState::Aborted));
        QVERIFY(run.InitializeFresh());
        // The steps cut short left zeros.
        constexpr bool ZerosAllowed = true;
        QCOMPARE(run.FirstMismatch(ZerosAllowed), QString());
    }

    // An abort while the steps of a stage wait behind a busy pool: the pool
    // has one thread, held by a task of the test's own from the stage's
    // start, so that every step of the stage waits in the queue. The abort
    // awaits each of them: it runs, finds the abort and clears what it
    // would have written. One cancelled before it began left the values of
    // the run before, in storage the chain reuses.
    void anAbortAwaitsTheStepsWaitingBehindABusyPool()
    {
        // The semaphore and the two atomics are declared before the fixtures, so they outlive the
        // pool tasks and handlers that refer to them.
        QSemaphore release;
        std::atomic<bool> holding{false};
        std::atomic<int> ended{0};
        QThreadPool& calculation = CalculationPool();
        const int threads = calculation.maxThreadCount();
        // Declared before the guard below, so the guard is destroyed first. It releases the
        // blocked task, and only then do the calculators wait for their steps; the other way round
        // they would wait behind a task that nobody lets go.
        Reinitialisation run(Layout{3, 8.8, true});
        // Before the calculators go, which await their steps.
        const auto restore = qScopeGuard([&] {
            // After a normal course this is a second release, which merely leaves one permit
            // unused. It matters when a check fails early and the test returns before its own
            // release.
            release.release();
            calculation.setMaxThreadCount(threads);
        });
        QVERIFY(run.RunOnceAndChangeLayout());
        BeamcraftCalculator& calculator = run.reused.Calculator();
        // Set after the first run, which thus still uses the full pool.
        calculation.setMaxThreadCount(1);
        bool held = false;
        // As the stage begins, before it starts its steps.
        connect(
            &calculator, &BeamcraftCalculator::StateChanged, &calculator,
            [&](BeamcraftState state) {
                // The left side is tested first, so held is set by the tensor stage and not by the
                // state before it. The blocking task is started a single time.
                if (state != BeamcraftState::InitializingTensor || std::exchange(held, true))
                    return;
                // Entered into the pool before the stage's own steps, the task takes the only
                // thread and they queue up behind it. That is why this connection has to be
                // direct.
                calculator.GetStepPool().start([&holding, &release] {
                    holding = true;
                    release.acquire();
                });
            },
            Qt::DirectConnection);
        connect(
            &calculator, &BeamcraftCalculator::TensorChanged, &calculator, [&ended] { ++ended; }, Qt::DirectConnection);
        calculator.Initialize();
        // Waits until the task has really begun, with events still being processed; only from then
        // on is the thread certain to be taken.
        QTRY_VERIFY(holding.load());
        QCOMPARE(calculator.GetState(), BeamcraftState::InitializingTensor);
        QCOMPARE(calculator.GetStepPool().maxThreadCount(), 1);
        // No step of the stage has come to its end.
        QCOMPARE(ended.load(), 0);
        QVERIFY(calculator.GetFrequencies().size() > 2);
        // Abort() has to return while the steps are still queued. The thread is released two lines
        // further on, so an Abort() that waited for them would never come back.
        calculator.Abort();
        QCOMPARE(calculator.GetState(), BeamcraftState::Aborted);
        release.release();
        QVERIFY(run.InitializeFresh());
        // The steps cut short left zeros.
        constexpr bool ZerosAllowed = true;
        QCOMPARE(run.FirstMismatch(ZerosAllowed), QString());
    }

    void settingsWaitForTheRunningStep()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.SetTemperature(293.15);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        // Kept to show first that the target stays the same during the run and later that it has
        // changed.
        const QVector<double> target = calculator.GetSpatialDesire();
        calculator.Calculate();
        QCOMPARE(calculator.GetState(), BeamcraftState::Calculating);
        // The run reads the targets and the tensors: a change waits.
        calculator.SetLevelDrop(1, -6.0);
        calculator.SetTemperature(303.15);
        calculator.SetPlaneType(12345, Beamcraft::PlaneTypeReflecting);
        // Until the step ends the getters return the values in use, not those that are waiting.
        QCOMPARE(calculator.GetLevelDrop(1), -3.0);
        QCOMPARE(calculator.GetTemperature(), 293.15);
        QCOMPARE(calculator.GetSpatialDesire(), target);
        // Connected after the run has started, so the recorded sequence begins with Calculated and
        // leaves Calculating out.
        QSignalSpy states(&calculator, &BeamcraftCalculator::StateChanged);
        // Then every change applies in order: the new temperature restarts
        // the air absorption, whose completion leaves the calculator
        // initialised again, with the results invalidated.
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QCOMPARE(calculator.GetLevelDrop(1), -6.0);
        QCOMPARE(calculator.GetTemperature(), 303.15);
        QCOMPARE(calculator.GetPlaneType(12345), Beamcraft::PlaneTypeReflecting);
        QVERIFY(calculator.GetSpatialDesire() != target);
        QVERIFY(!calculator.IsValid());
        QList<BeamcraftState> sequence;
        for (const QList<QVariant>& args : states)
            sequence.append(args.at(0).value<BeamcraftState>());
        // Three changes were waiting, yet only one further stage appears: the level drop and the
        // plane type apply without a state of their own.
        QCOMPARE(sequence,
            (QList<BeamcraftState>{
                BeamcraftState::Calculated, BeamcraftState::InitializingAirAbsorption, BeamcraftState::Initialized}));
        // A new air absorption follows the new temperature everywhere.
        const int k = Beamcraft::NearestIndex(calculator.GetFrequencies(), 8000.0);
        const double d = (calculator.GetListeningPoints().at(0)
            - fixture.array->GetLoudspeakers(false, true).at(2)->GetCenterOfAudio())
                             .Length();
        // The humidity is never set in this test, so the coefficient is taken at 0.0.
        QVERIFY(std::abs(calculator.GetAirApsorptionTensor().at(k).at(2).at(0)
                    - Beamcraft::AirAbsorptionCoefficient(calculator.GetFrequencies().at(k), 303.15, 0.0) * d)
            < 1e-12);
    }

    void spatialTargetFollowsTheLevelDrops()
    {
        BeamcraftFixture fixture;
        // The floor reaches from 3 to 11 so that the bounds at 6 and 8 leave points in each of the
        // three zones.
        fixture.AddFloor(3.0, 11.0);
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QSignalSpy changed(&calculator, &BeamcraftCalculator::SpatialDesireChanged);
        QSignalSpy valid(&calculator, &BeamcraftCalculator::ValidChanged);
        // Indices outside the vectors and equal values change nothing.
        calculator.SetLevelDrop(3, -1.0);
        calculator.SetLevelDrop(-1, -1.0);
        calculator.SetLevelDropZoneBound(2, 4.0);
        calculator.SetLevelDrop(1, -3.0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(valid.count(), 0);
        // Each of the two calls signals once, although it replaces several values.
        calculator.SetLevelDropZoneBounds({6.0, 8.0});
        calculator.SetLevelDrops({0.0, -3.0, -6.0});
        QCOMPARE(changed.count(), 2);
        QCOMPARE(valid.count(), 2);

        const QList<Point> points = calculator.GetListeningPoints();
        const QVector<double> target = calculator.GetSpatialDesire();
        // Two reference points are in play: the level falls with the distance from the centre of
        // gravity, while the zone of a point follows from its position relative to the origin.
        const Point gravity = fixture.array->GetCenterOfGravity(MainArray_Interface::RiggingListCurrent);
        const Point origin = fixture.array->GetOrigin();
        const double h = fixture.array->GetHorizontalAngle() * M_PI / 180.0;
        QVector<int> near;
        QVector<int> middle;
        QVector<int> far;
        double largest = -1e9;
        for (int p = 0; p < points.size(); ++p)
        {
            // The point's offset from the origin, projected on the direction the array faces. At
            // an angle of 0 this is the plain difference in x: 7 m ahead falls in the middle zone.
            // A point exactly on 6.0 or 8.0 belongs to the middle as well.
            const double x =
                (points.at(p).x() - origin.x()) * std::cos(h) + (points.at(p).y() - origin.y()) * std::sin(h);
            (x < 6.0 ? near : (x <= 8.0 ? middle : far)).append(p);
            largest = std::max(largest, target.at(p));
        }
        QCOMPARE(largest, 0.0);
        QVERIFY(near.size() > 2 && middle.size() > 2 && far.size() > 2);
        const auto distance = [&](int p) { return (points.at(p) - gravity).Length(); };
        // No drop in the near zone; 3 dB per doubling in the middle, 6 beyond.
        for (int p : near)
            QVERIFY(std::abs(target.at(p) - target.at(near.first())) < 1e-12);
        // The drop is counted from the zone's first point: a point twice as far away as that one
        // lies 3 dB lower, one four times as far 6 dB.
        for (int p : middle)
            QVERIFY(std::abs(target.at(p) - target.at(middle.first())
                        + 3.0 * std::log2(distance(p) / distance(middle.first())))
                < 1e-9);
        for (int p : far)
            QVERIFY(
                std::abs(target.at(p) - target.at(far.first()) + 6.0 * std::log2(distance(p) / distance(far.first())))
                < 1e-9);
        // The zones join: the last near point sits where the middle zone
        // would put it, the first far point likewise.
        const int lastNear = near.last();
        QVERIFY(std::abs(target.at(lastNear) - target.at(middle.first())
                    + 3.0 * std::log2(distance(lastNear) / distance(middle.first())))
            < 1e-9);
        // The first far point still follows the 3 dB slope; the slope of 6 dB is counted from this
        // point on and not from the bound at 8.
        const int firstFar = far.first();
        QVERIFY(std::abs(target.at(firstFar) - target.at(middle.first())
                    + 3.0 * std::log2(distance(firstFar) / distance(middle.first())))
            < 1e-9);

        // A plane offset on an audience plane recomputes even when repeated.
        const quint64 id = calculator.GetListeningPlanes().first()->GetRoomObjectId();
        calculator.SetPlaneOffset(id, 2.0);
        // Unlike an equal level drop, which is ignored, the same offset signals again: the count
        // goes from 2 to 4.
        calculator.SetPlaneOffset(id, 2.0);
        QCOMPARE(changed.count(), 4);
        QCOMPARE(calculator.GetPlaneOffset(id), 2.0);
        // Defaults apply only while both bounds are 0.
        calculator.ApplyDefaultLevelDropZoneBounds();
        QCOMPARE(calculator.GetLevelDropZoneBounds(), (QVector<double>{6.0, 8.0}));
        // Both bounds at 0 stand for "not set", so the defaults are taken over by the next call.
        calculator.SetLevelDropZoneBounds({0.0, 0.0});
        calculator.ApplyDefaultLevelDropZoneBounds();
        QCOMPARE(calculator.GetLevelDropZoneBound(0), calculator.GetDefaultLevelDropZoneBound(0));
        QCOMPARE(calculator.GetLevelDropZoneBound(1), calculator.GetDefaultLevelDropZoneBound(1));
    }

    void airAbsorptionFollowsTheLastSetting()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        // No temperature yet: no absorption is computed.
        for (const auto& slice : calculator.GetAirApsorptionTensor())
            for (const auto& row : slice)
                for (double dB : row)
                    QCOMPARE(dB, 0.0);
        // The second setting comes while the tasks of the first run: it
        // waits for them, so no older task can finish last.
        calculator.SetTemperature(283.15);
        QCOMPARE(calculator.GetState(), BeamcraftState::InitializingAirAbsorption);
        calculator.SetHumidity(80.0);
        calculator.SetTemperature(300.15);
        // This may catch the end of the first setting's stage, with the two later settings still
        // to apply. Processing the events lets them start their stage, and the second wait then
        // sees that one's end.
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QCoreApplication::processEvents();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QCOMPARE(calculator.GetTemperature(), 300.15);
        QCOMPARE(calculator.GetHumidity(), 80.0);
        const QVector<double> frequencies = calculator.GetFrequencies();
        const auto air = calculator.GetAirApsorptionTensor();
        const auto cabinets = fixture.array->GetLoudspeakers(false, true);
        // A sample of the tensor: the frequencies 0, 31 and so on up to 248, the last one, and the
        // points 0, 7 and 14, 81 values in all.
        for (int k = 0; k < frequencies.size(); k += 31)
            for (int c = 0; c < 3; ++c)
                for (int p = 0; p < 20; p += 7)
                {
                    const double d =
                        (calculator.GetListeningPoints().at(p) - cabinets.at(c)->GetCenterOfAudio()).Length();
                    QVERIFY(std::abs(air.at(k).at(c).at(p)
                                - Beamcraft::AirAbsorptionCoefficient(frequencies.at(k), 300.15, 80.0) * d)
                        < 1e-12);
                }
    }

    void runWithoutListeningPointsIsInvalid()
    {
        BeamcraftFixture fixture;
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.Initialize();
        // The chain completes without any audience; the missing points are reported by
        // Calculate().
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QVERIFY(calculator.GetListeningPoints().isEmpty());
        QSignalSpy messages(&calculator, &BeamcraftCalculator::MessageReported);
        QSignalSpy progress(&calculator, &BeamcraftCalculator::ProgressChanged);
        QSignalSpy valid(&calculator, &BeamcraftCalculator::ValidChanged);
        calculator.Calculate();
        // The run ends in Calculated although it has no results. The state alone says nothing of
        // success, so users of the calculator have to ask IsValid() too.
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated));
        QCOMPARE(calculator.GetLastMessage(), QStringLiteral("There are no listening points."));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(valid.count(), 1);
        QCOMPARE(valid.first().at(0).toBool(), false);
        for (const QList<QVariant>& args : progress)
            QVERIFY(args.at(3).toString() != QLatin1String("Done"));
        QVERIFY(!calculator.IsValid());
        QVERIFY(calculator.GetBeamcraftData().isEmpty());
    }

    // A point that no cabinet sees lies outside the array's coverage: it is
    // no listening point of the run, which optimises the others.
    void pointHiddenFromEveryCabinetIsNoListeningPoint()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        fixture.application.m_hidden = [](const Point& listener, const Point&) {
            return std::abs(listener.x() - 6.0) < 0.05;
        };
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        // The floor gives 20 points, and the one at x = 6.0 drops out.
        QCOMPARE(calculator.GetListeningPoints().size(), 19);
        for (const Point& point : calculator.GetListeningPoints())
            QVERIFY(std::abs(point.x() - 6.0) >= 0.05);
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated));
        QVERIFY2(calculator.IsValid(), qPrintable(calculator.GetLastMessage()));
    }

    // A point hidden from the top cabinet only: that cabinet's paths to it
    // carry neither pressure nor absorption, the others' do.
    void pointHiddenFromOneCabinetGetsNothingFromIt()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        // The hook is given two positions and no cabinet, so the top cabinet is recognised by the
        // centres of its sources. The lambda keeps its own copy of the list.
        QList<Point> topSources;
        for (const SourcePoint* source : fixture.array->GetLoudspeakers(false, true).first()->GetSourcePoints())
            topSources.append(source->GetCenter());
        QVERIFY(!topSources.isEmpty());
        fixture.application.m_hidden = [topSources](const Point& listener, const Point& source) {
            const bool fromTop = std::any_of(topSources.cbegin(), topSources.cend(),
                [&source](const Point& top) { return (top - source).Length() < 1e-9; });
            return fromTop && std::abs(listener.x() - 6.0) < 0.05;
        };
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        // The point is still a listening point, as two cabinets see it; its index is looked up by
        // position.
        int hidden = -1;
        for (int p = 0; p < calculator.GetListeningPoints().size(); ++p)
            if (std::abs(calculator.GetListeningPoints().at(p).x() - 6.0) < 0.05)
                hidden = p;
        QVERIFY(hidden >= 0);
        const auto tensor = calculator.GetSplTensor();
        const auto air = calculator.GetAirApsorptionTensor();
        for (int k = 0; k < tensor.size(); ++k)
        {
            // Index 0 is the top cabinet, the first one in the array's list. Its part is exactly
            // zero, not just small.
            QCOMPARE(tensor.at(k).at(0).at(hidden).abs(), 0.0);
            QCOMPARE(air.at(k).at(0).at(hidden), 0.0);
            for (int c = 1; c < 3; ++c)
                QVERIFY(tensor.at(k).at(c).at(hidden).abs() > 0.0);
        }
        // The weighting and the deviation stay finite.
        for (double w : calculator.GetSpatialWeighting())
            QVERIFY(std::isfinite(w));
        // The level of a zero pressure is log10(0), minus infinity. One such value in a sum or a
        // mean would spread to these results.
        QVERIFY(std::isfinite(calculator.GetDeviation()));
        for (double level : calculator.GetSpectralDesire())
            QVERIFY(std::isfinite(level));
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated));
        QVERIFY2(calculator.IsValid(), qPrintable(calculator.GetLastMessage()));
    }

    void seriesWithoutSpectralTargetFallsBackToTheArray()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        BeamcraftCalculator& calculator = fixture.Calculator();
        QVERIFY(fixture.array->GetSpectralDesire().isEmpty());
        QSignalSpy messages(&calculator, &BeamcraftCalculator::MessageReported);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QCOMPARE(messages.count(), 1);
        const QVector<double> spectral = calculator.GetSpectralDesire();
        const auto tensor = calculator.GetSplTensor();
        // The first, a middle and the last of the 249 frequencies.
        for (int k : {0, 100, 248})
        {
            double mean = 0.0;
            for (int p = 0; p < 20; ++p)
            {
                Complex sum;
                for (int c = 0; c < 3; ++c)
                    sum += tensor.at(k).at(c).at(p);
                // The two factors of 20 have nothing to do with each other: the first turns the
                // magnitude into dB, the second divides by the 20 points. The target is thus the
                // mean of the levels in dB, not the level of a mean pressure.
                mean += 20.0 * std::log10(sum.abs()) / 20.0;
            }
            QVERIFY(std::abs(spectral.at(k) - mean) < 1e-9);
        }
    }

    void reflectingPlanesHaveTheirOwnTargets()
    {
        BeamcraftFixture fixture;
        TrapezoidalPlane* audience = fixture.AddFloor(5.0, 8.8);
        TrapezoidalPlane* first = fixture.AddFloor(10.0, 11.0);
        TrapezoidalPlane* second = fixture.AddFloor(12.0, 13.6);
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QCOMPARE(calculator.GetListeningPlanes().size(), 3);
        // The planes are listed in the order they were added, so index 0 is the audience and 1 and
        // 2 are the floors that become reflecting.
        ListeningPlane* a = calculator.GetListeningPlanes().at(1).data();
        ListeningPlane* b = calculator.GetListeningPlanes().at(2).data();
        Q_UNUSED(audience);
        Q_UNUSED(first);
        Q_UNUSED(second);
        calculator.SetPowerGlory(0.5);
        calculator.SetPlaneType(a->GetRoomObjectId(), Beamcraft::PlaneTypeReflecting);
        calculator.SetPlaneType(b->GetRoomObjectId(), Beamcraft::PlaneTypeReflecting);
        QVERIFY(calculator.HasReflectingPlane());
        QCOMPARE(calculator.GetPlaneCount(Beamcraft::PlaneTypeReflecting), 2);
        for (ListeningPlane* plane : {a, b})
        {
            const QVector<double> own = calculator.GetSpatialDesire(plane);
            const QVector<double> reduced = calculator.GetSpatialDesireInReductionMode(plane);
            QCOMPARE(reduced.size(), own.size());
            // With the value of 0.5 set above, the target in reduction mode lies 7 dB below the
            // plane's own at each point.
            for (int i = 0; i < own.size(); ++i)
                QVERIFY(std::abs(reduced.at(i) - (own.at(i) - 7.0)) < 1e-12);
        }
        // A plane offset on a reflecting plane has no effect.
        const QVector<double> before = calculator.GetSpatialDesire();
        calculator.SetPlaneOffset(a->GetRoomObjectId(), 2.0);
        QCOMPARE(calculator.GetSpatialDesire(), before);
    }

    void traceFileOfARun_data()
    {
        QTest::addColumn<bool>("projectFile");
        QTest::newRow("beside the project file") << true;
        QTest::newRow("without a project file: the user's traces folder") << false;
    }
    void traceFileOfARun()
    {
        QFETCH(bool, projectFile);
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        fixture.array->SetName(QStringLiteral("Left"));
        QTemporaryDir dir;
        if (projectFile)
            fixture.application.SetCurrentFile(dir.filePath(QStringLiteral("Show.proj")));
        int noProgramPath = 0;
        // The switch has to be read before the run, as the trace is written only when it is set.
        fixture.application.GetCommandLineManager()->ReadCommandLineParameter(
            noProgramPath, nullptr, {QStringLiteral("-traceBeamcraft")});
        BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(BeamcraftState::Calculated, 120000));
        // The pattern takes the folder, the project's name and the array's name: Show.proj and
        // "Left" give Show_Beamcraft_Left.dat in the project's folder.
        const QString path = projectFile ? dir.filePath(QStringLiteral("Show_Beamcraft_Left.dat"))
                                         : fixture.array->GetTraceFilePath(QStringLiteral("%1/%2_Beamcraft_%3.dat"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // Without a project file the folder part could come out empty, and the pattern's slash
        // would then place the file in the root directory.
        QVERIFY(!QFileInfo(path).absolutePath().isEmpty() && QFileInfo(path).absolutePath() != QDir::rootPath());
        bool complete = false;
        const QList<TraceRecord> records = ReadTrace(path, &complete);
        QVERIFY(complete);
        QCOMPARE(records.first().name, QStringLiteral("ProjectName"));
        QHash<QString, TraceRecord> byName;
        // Of several records with one name the last is kept.
        for (const TraceRecord& record : records)
            byName.insert(record.name, record);
        QCOMPARE(byName.value(QStringLiteral("NTAPS")).numbers, QVector<double>{512.0});
        QCOMPARE(byName.value(QStringLiteral("Nc")).numbers, QVector<double>{3.0});
        QCOMPARE(byName.value(QStringLiteral("ArrayName")).text, QByteArray("Left"));
        // The order of the dimensions is frequency, cabinet, point, the same as in the tensor the
        // calculator returns.
        QCOMPARE(byName.value(QStringLiteral("Tensor")).dimensions, (QVector<qint32>{249, 3, 20}));
        QVERIFY(byName.value(QStringLiteral("Tensor")).complex);
        QCOMPARE(byName.value(QStringLiteral("Receiver")).dimensions, (QVector<qint32>{20, 3}));
        QCOMPARE(byName.value(QStringLiteral("FIR_Coeffs")).dimensions, (QVector<qint32>{3, 512}));
        QCOMPARE(byName.value(QStringLiteral("Np")).numbers, QVector<double>{1.0});
        // The last record's name shows that the writer came to its end; a file cut off between two
        // records would still read as complete.
        QCOMPARE(records.last().name, QStringLiteral("realizerValue"));
    }

    void mainArrayTrace()
    {
        BeamcraftFixture fixture;
        fixture.array->SetName(QStringLiteral("Left"));
        fixture.array->SetDelay(0.0062);
        QTemporaryDir dir;
        fixture.application.SetCurrentFile(dir.filePath(QStringLiteral("Show.proj")));
        // An empty string means success; otherwise the returned text says what is wrong, as for
        // the missing array at the end of this test.
        QCOMPARE(Tracing::WriteMainArrayTrace(&fixture.application, fixture.array), QString());
        bool complete = false;
        const QList<TraceRecord> records = ReadTrace(dir.filePath(QStringLiteral("Show_Left.dat")), &complete);
        QVERIFY(complete);
        QHash<QString, TraceRecord> byName;
        QStringList names;
        for (const TraceRecord& record : records)
        {
            byName.insert(record.name, record);
            names.append(record.name);
        }
        QCOMPARE(names.mid(0, 5),
            (QStringList{QStringLiteral("ProjectName"), QStringLiteral("ProjectDate"), QStringLiteral("ProjectAuthor"),
                QStringLiteral("ProjectComment"), QStringLiteral("TrevaloVersion")}));
        // The array's delay of 0.0062 is written multiplied by 1000, in milliseconds if the array
        // counts in seconds.
        QVERIFY(std::abs(byName.value(QStringLiteral("Delay")).numbers.value(0) - 6.2) < 1e-9);
        QCOMPARE(byName.value(QStringLiteral("Nc")).numbers, QVector<double>{3.0});
        // Two sources per cabinet: the third cabinet's second source.
        QVERIFY(byName.contains(QStringLiteral("source_2_1")));
        QCOMPARE(byName.value(QStringLiteral("Ns_2")).numbers, QVector<double>{2.0});
        // The speed of sound is tied to the temperature record by 20.05 * sqrt(T) with T in
        // kelvin: 293.15 K would give about 343.3 m/s.
        QVERIFY(std::abs(byName.value(QStringLiteral("c0")).numbers.value(0)
                    - 20.05 * std::sqrt(byName.value(QStringLiteral("Temp")).numbers.value(0)))
            < 1e-9);
        QCOMPARE(Tracing::WriteMainArrayTrace(&fixture.application, {}), QStringLiteral("No main array is selected."));
    }

    void traceRecordEncoding_data()
    {
        using Matrix = QVector<QVector<double>>;
        using Cube = QVector<QVector<QVector<double>>>;
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("complex");
        QTest::addColumn<QVector<qint32>>("dimensions");
        // The bytes after the header only. The header's length varies with the tag and the number
        // of dimensions.
        QTest::addColumn<int>("dataBytes");
        QTest::newRow("bool") << QVariant(true) << "uint_8" << false << QVector<qint32>() << 1;
        QTest::newRow("int") << QVariant(-3) << "int_32" << false << QVector<qint32>() << 4;
        QTest::newRow("uint") << QVariant(7u) << "uint_32" << false << QVector<qint32>() << 4;
        QTest::newRow("double") << QVariant(6.2) << "double" << false << QVector<qint32>() << 8;
        QTest::newRow("null text is an empty one") << QVariant(QString()) << "char" << false << QVector<qint32>{0} << 0;
        // Four characters, but the accented one takes two bytes in UTF-8, so both the dimension
        // and the data count 5.
        QTest::newRow("accented text counts bytes")
            << QVariant(QStringLiteral("Sal\u00e9")) << "char" << false << QVector<qint32>{5} << 5;
        QTest::newRow("empty vector") << QVariant::fromValue(QVector<double>()) << "double" << false
                                      << QVector<qint32>{0} << 0;
        QTest::newRow("empty matrix") << QVariant::fromValue(Matrix()) << "double" << false << QVector<qint32>{0, 0}
                                      << 0;
        QTest::newRow("empty cube") << QVariant::fromValue(Cube()) << "double" << false << QVector<qint32>{0, 0, 0}
                                    << 0;
        // The inner dimensions come from the first plane, here an empty one, while the data still
        // holds both numbers of the second plane, 2 * 8 = 16 bytes.
        QTest::newRow("cube whose first plane is empty")
            << QVariant::fromValue(Cube{{}, {{1.0, 2.0}}}) << "double" << false << QVector<qint32>{2, 0, 0} << 16;
        // The width is that of the first row. All five values are written nevertheless, 5 * 8 = 40
        // bytes.
        QTest::newRow("rows of 2 and 3 give 2 x 2 and five values")
            << QVariant::fromValue(Matrix{{1.0, 2.0}, {3.0, 4.0, 5.0}}) << "double" << false << QVector<qint32>{2, 2}
            << 40;
        // An empty list of points keeps its second dimension of 3, unlike the empty matrix, which
        // has 0 in both places.
        QTest::newRow("empty point list")
            << QVariant::fromValue(QList<Point>()) << "double" << false << QVector<qint32>{0, 3} << 0;
        QTest::newRow("point") << QVariant::fromValue(Point(1, 2, 3)) << "double" << false << QVector<qint32>{3} << 24;
        // A complex number is one element in the dimensions and two doubles in the data.
        QTest::newRow("complex vector") << QVariant::fromValue(QVector<Complex>{Complex(1, 2)}) << "double" << true
                                        << QVector<qint32>{1} << 16;
        QTest::newRow("levels as bytes") << QVariant::fromValue(QVector<quint8>{0, 1, 2}) << "uint_8" << false
                                         << QVector<qint32>{3} << 3;
    }
    void traceRecordEncoding()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, tag);
        QFETCH(bool, complex);
        QFETCH(QVector<qint32>, dimensions);
        QFETCH(int, dataBytes);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        QVERIFY(Tracing::TraceVariable(stream, value, QStringLiteral("r_1")));
        // The header is put together by hand, so a change of the format shows here and not just as
        // a disagreement between writer and reader. For the row "point" it takes 4 + 3 + 4 + 6 + 1
        // + 1 + 4 = 23 bytes, followed by 24 bytes of data.
        QByteArray expected;
        QDataStream head(&expected, QIODevice::WriteOnly);
        head << quint32(3);
        // Written raw, since the length has gone out just before; streaming a byte array would add
        // a second length.
        head.writeRawData("r_1", 3);
        head << quint32(tag.size());
        head.writeRawData(tag.toLatin1().constData(), tag.size());
        head << qint8(complex ? 1 : 0) << qint8(dimensions.size());
        for (qint32 d : dimensions)
            head << d;
        // Compared as hex text, so a failure shows the bytes in readable form.
        QCOMPARE(bytes.left(expected.size()).toHex(), expected.toHex());
        QCOMPARE(bytes.size() - expected.size(), dataBytes);
    }
};

// Starts the tests with a QCoreApplication and no GUI; the queued connections and the waits need
// its event loop.
QTEST_GUILESS_MAIN(TestBeamcraftCalculator)
#include "tst_beamcraftcalculator.moc"
