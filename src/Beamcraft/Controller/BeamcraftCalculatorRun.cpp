// The optimisation run of the Beamcraft calculator: per-frequency complex
// cabinet weights, then the global EQ, the FIR/GEQ shaping, the PEQ fit,
// the 512-tap FIR design at 48 kHz, the realised responses and the HF trim.
// Everything here runs in the run's pool thread on the working copy m_run.

#include "Beamcraft/Controller/BeamcraftCalculator.h"

#include "Acoustics/Controller/Linspace.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Beamcraft/Controller/BeamcraftKernels.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <mutex>

#include <cmath>

namespace Beamcraft
{

namespace
{

constexpr double Pi = 3.141592653589793;
// Gradient tolerance handed to DfpMin for the weights, the PEQ fit and the HF trim fit alike.
constexpr double Gtol = 1e-6;
// In Hz. The PEQ stages are fitted up to here at most; whatever shape they leave over goes to the
// FIR through firTargets.
constexpr double PeqFitLimit = 300.0;
constexpr double FlattenStep = 6.0;
constexpr double NormalisationFrequency = 120.0;
constexpr double HfTrimLow = 2000.0;
constexpr double HfTrimHigh = 13000.0;
// In metres, applied after the listener distance has been scaled by the trim value.
constexpr double HfTrimDistanceCap = 30.0;

// Packs one curve fit for PeqFitObjectiveFunctor: data in dB at the frequencies f in Hz, entry by
// entry, so both vectors must have the same length.
QMap<QString, QVariant> FitParameters(const QVector<double>& data, const QVector<double>& f)
{
    QMap<QString, QVariant> params;
    params.insert(QStringLiteral("data"), QVariant::fromValue(data));
    params.insert(QStringLiteral("f"), QVariant::fromValue(f));
    return params;
}

// True when no entry is NaN or infinite. An empty vector counts as finite, so a missing result
// does not fail this test.
bool Finite(const QVector<double>& values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool Finite(const QVector<Complex>& values)
{
    for (const Complex& v : values)
        if (!std::isfinite(v.real()) || !std::isfinite(v.imag()))
            return false;
    return true;
}

} // namespace

QVector<double> DesignFir(const QVector<double>& frequencies, const QVector<Complex>& target)
{
    // The constants place the pulse: WindowStart is (4096 - 512) / 2 = 1792 and ImpulseOffset is
    // 2048 + 1792 = 3840. Tap 0 therefore reads sample 3840, which is 256 samples before time zero
    // on the circular axis, and tap 256 reads sample 0. This is the bulk delay that FirResponse
    // removes again, so the two must change together.
    constexpr int FftLength = 4096;
    constexpr int Bins = FftLength / 2;
    constexpr int Taps = BeamcraftCalculator::FirTapCount;
    constexpr int WindowStart = (FftLength - Taps) / 2;
    constexpr int ImpulseOffset = FftLength / 2 + WindowStart;
    constexpr double SampleRate = 48000.0;
    const int f = frequencies.size();
    QVector<double> coefficients(Taps, 0.0);
    // Guards first(), last() and at(f - 1) below. The caller gets 512 zero taps, which
    // OptimizeGlobalEQ turns into a failure because their peak is zero.
    if (f == 0 || target.size() < f)
        return coefficients;
    const QVector<double> window = TukeyWindow(0.1, Taps);
    QVector<double> bins(Bins);
    // Bin spacing is 48000 / 4096 = 11.71875 Hz, so the last bin before Nyquist lies just under 24
    // kHz.
    for (int n = 0; n < Bins; ++n)
        bins[n] = double(n) * SampleRate / double(FftLength);
    QVector<double> fext;
    // Extends the target to the whole band, since the bins reach below and above the optimisation
    // frequencies. It is 1 + 0i from 0 Hz to 5 % below the first frequency, and the last value is
    // held from the last frequency up to Nyquist. The entries must match those of hext one for
    // one.
    fext << 0.0 << 0.95 * frequencies.first() << frequencies << 1.05 * frequencies.last() << SampleRate / 2.0;
    QVector<Complex> hext;
    hext << Complex(1.0, 0.0) << Complex(1.0, 0.0) << target.mid(0, f) << target.at(f - 1) << target.at(f - 1);
    QVector<double> phase(hext.size());
    QVector<double> logmag(hext.size());
    for (int i = 0; i < hext.size(); ++i)
    {
        phase[i] = hext.at(i).arg();
        // Magnitudes are interpolated as logarithms, so they change evenly in dB: halfway between
        // 1 and 0.01 lies 0.1, not 0.505. A target of zero magnitude gives minus infinity here.
        logmag[i] = std::log10(hext.at(i).abs());
    }
    const QVector<double> mag = Interpolate(fext, logmag, bins);
    // The phase is unwrapped before interpolation; otherwise a jump from near +Pi to near -Pi
    // would be drawn as a steep swing through zero between two neighbours.
    const QVector<double> ph = Interpolate(fext, Unwrap(phase), bins);
    QVector<Complex> full(FftLength);
    for (int n = 0; n < Bins; ++n)
        full[n] = Complex::fromPolar(std::pow(10.0, mag.at(n)), ph.at(n));
    // The upper half mirrors the lower one as complex conjugates and the Nyquist bin is zero. With
    // a real value at 0 Hz this makes the impulse response real, which is why taking real() below
    // loses nothing but rounding noise.
    full[Bins] = Complex();
    for (int n = 1; n < Bins; ++n)
        full[FftLength - n] = Complex(full.at(n).real(), -full.at(n).imag());
    const QVector<Complex> ir = ifft(full);
    // The modulo wraps the read from the end of the transform, where the samples before time zero
    // lie, to its beginning. The window then tapers both ends of the cut.
    for (int n = 0; n < Taps; ++n)
        coefficients[n] = ir.at((ImpulseOffset + n) % FftLength).real() * window.at(n);
    return coefficients;
}

// Sums the Fourier series of the taps directly at each frequency, so the frequencies need not lie
// on a transform grid. The final factor advances the phase by 256 / 48000 s, about 5.33 ms: a
// single unit tap at index 256 comes out as 1 + 0i at every frequency.
QVector<Complex> FirResponse(const QVector<double>& coefficients, const QVector<double>& frequencies)
{
    constexpr double SampleRate = 48000.0;
    const double bulkDelay = double(BeamcraftCalculator::FirTapCount / 2) / SampleRate;
    QVector<Complex> response(frequencies.size());
    for (int k = 0; k < frequencies.size(); ++k)
    {
        const double fk = frequencies.at(k);
        Complex sum;
        for (int n = 0; n < coefficients.size(); ++n)
            sum += Complex::fromPolar(1.0, double(n) * fk * (-2.0 * Pi) / SampleRate) * coefficients.at(n);
        response[k] = sum * Complex::fromPolar(1.0, fk * 2.0 * Pi * bulkDelay);
    }
    return response;
}

// Marks the frequencies that take part in the weight optimisation, both band edges included. The
// band is that of the cabinet list as a whole; the narrower range of a single cabinet is handled
// in Optimize.
QVector<bool> BeamcraftCalculator::GetOptimizingFrequencies() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    const double low = SourceGroupAcoustics::GetLowOptFrequency(cabinets);
    const double high = SourceGroupAcoustics::GetHighOptFrequency(cabinets);
    QVector<bool> mask(m_frequencies.size());
    for (int k = 0; k < m_frequencies.size(); ++k)
        mask[k] = m_frequencies.at(k) >= low && m_frequencies.at(k) <= high;
    return mask;
}

// Returns the first reason to refuse a run, or an empty string. The order matters: the tensor size
// is compared with the frequency count before the mask, which has one entry per frequency, is
// indexed by the tensor's frequencies.
QString BeamcraftCalculator::CheckRunInputs() const
{
    if (Cabinets().isEmpty())
        return tr("The array has no cabinets.");
    if (m_listeningPoints.isEmpty())
        return tr("There are no listening points.");
    if (m_listeningPointIndices.isEmpty())
        return tr("No listening plane is of the audience type.");
    if (m_splTensor.size() != m_frequencies.size() || m_spatialDesire.size() != m_listeningPoints.size())
        return tr("The initialisation has not been completed.");
    const QVector<bool> mask = GetOptimizingFrequencies();
    // Every point, whatever its plane type, needs a non-zero transfer value from at least one
    // cabinet at one optimising frequency. A point without any would have zero pressure for all
    // weights, and its level in dB would be minus infinity.
    for (int p = 0; p < m_listeningPoints.size(); ++p)
    {
        bool reached = false;
        for (int k = 0; k < m_splTensor.size() && !reached; ++k)
        {
            if (!mask.at(k))
                continue;
            for (const QVector<Complex>& row : m_splTensor.at(k))
                if (row.value(p).abs2() > 0.0)
                {
                    reached = true;
                    break;
                }
        }
        if (!reached)
            return tr("Listening point %1 is hidden from every cabinet.").arg(p + 1);
    }
    return {};
}

// Sets the working filters to neutral. The ones are needed in peqResponses, because
// OptimizeGlobalEQ multiplies its stages into them, and in fir, because frequencies outside the
// optimising band are skipped and keep this value.
void BeamcraftCalculator::InitializeFilters()
{
    const int c = m_mainArray ? m_mainArray->GetLoudspeakerCount() : 0;
    const int f = m_frequencies.size();
    const QVector<QVector<Complex>> ones(c, QVector<Complex>(f, Complex(1.0, 0.0)));
    m_run.fir = ones;
    m_run.firGeq = ones;
    m_run.peqResponses = ones;
    m_run.firTargets = ones;
    // Valid only once a run has completed.
    m_run.filterResponses.clear();
    m_run.firCoeffs = QVector<QVector<double>>(c, QVector<double>(FirTapCount, 1.0));
    // Each row holds three blocks of five: the gains in dB, then the Q values, then the centre
    // frequencies in Hz.
    m_run.peq = QVector<QVector<double>>(c, QVector<double>(3 * PeqStageCount, 0.0));
}

// Prepares the per-frequency constants and target offsets that ObjectiveFunctor reads, so it has
// to run before the first DfpMin call. Its absorptionLimit is also needed by
// InitializeReducedAirAbsorption.
void BeamcraftCalculator::InitializeOptimizationConstants()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    if (cabinets.isEmpty())
        return;
    const int f = m_frequencies.size();
    m_run.optimizationConstants = QVector<QVector<double>>(f, QVector<double>(6, 1.0));
    double height = 0.0;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        height += cabinet->GetSize().height();
    const int iLow = IndexAtOrAbove(m_frequencies, SourceGroupAcoustics::GetLowOptFrequency(cabinets));
    // 20.05 * sqrt(T) is the speed of sound in m/s for T in kelvin, so this is the frequency whose
    // wavelength is a tenth of the summed cabinet height. At 293 K and a height of 3 m it is about
    // 343.2 * 10 / 3 = 1144 Hz.
    const double fArray = height > 0.0 ? 20.05 * std::sqrt(m_air.temperature) * 10.0 / height : 0.0;
    const int iArray = IndexAtOrBelow(m_frequencies, fArray);
    const QVector<double> ramp = linspace(Pi / 2.0, 0.0, iArray - iLow + 1);
    // Constant 1 is zero below the optimising band, rises as cos^4 up to iArray and stays 1 from
    // there on. Halfway along the ramp it is cos(Pi / 4)^4 = 0.25, so it grows slowly at first.
    for (int k = 0; k < f; ++k)
    {
        if (k < iLow)
            m_run.optimizationConstants[k][1] = 0.0;
        else if (k < iArray)
            m_run.optimizationConstants[k][1] = std::pow(std::cos(ramp.value(k - iLow)), 4.0);
    }
    // Builds a dB offset per frequency: 0 below from, a rise that is linear in the frequency
    // index, not in Hz, and full from the last frequency not above to. Without a frequency at or
    // above from, all entries stay 0.
    const auto offsets = [this, f](double from, double to, double full) {
        QVector<double> values(f, 0.0);
        const int a = IndexAtOrAbove(m_frequencies, from);
        const int b = IndexAtOrBelow(m_frequencies, to);
        const QVector<double> r = linspace(0.0, 1.0, b - a + 1);
        for (int k = 0; k < f; ++k)
        {
            if (a < 0 || k < a)
                continue;
            values[k] = k < b ? full * r.value(k - a) : full;
        }
        return values;
    };
    m_run.reflectingTargetOffsets = offsets(800.0, 1200.0, m_reflectingOffset);
    // The start of the level-avoidance ramp falls from 450 Hz at a power glory of 0 to 150 Hz at
    // 1. The ramp ends an octave higher and reaches -25 dB.
    const double fc = 150.0 * (2.0 * (1.0 - m_powerGlory) + 1.0);
    m_run.levelAvoidanceTargetOffsets = offsets(fc, 2.0 * fc, -25.0);
    QMap<QString, QVariant> shelf;
    shelf.insert(QStringLiteral("type"), int(FilterHighShelf2));
    shelf.insert(QStringLiteral("G"), -3.0);
    shelf.insert(QStringLiteral("Q"), 0.7);
    shelf.insert(QStringLiteral("fp"), 10000.0);
    const QVector<Complex> s = GenerateFilter(m_frequencies, shelf);
    // The shelf's magnitude is added in dB to both offsets, on top of the ramps, so it acts on
    // reflecting and level-avoidance points alike. A missing filter value counts as 1, which is 0
    // dB.
    for (int k = 0; k < f; ++k)
    {
        const double level = 20.0 * std::log10(s.value(k, Complex(1.0, 0.0)).abs());
        m_run.reflectingTargetOffsets[k] += level;
        m_run.levelAvoidanceTargetOffsets[k] += level;
    }
    // Scales constant 1 with the array height and steeply with the power glory: the factor on the
    // height is 0.025 at 0, about 0.25 at 0.5 and 2.5 at 1.
    const double hs = height * (9.9 * std::pow(m_powerGlory, 3.4595) + 0.1) * 0.25;
    for (QVector<double>& row : m_run.optimizationConstants)
    {
        row[0] = 1.0;
        row[1] *= hs;
        row[4] = 1.0;
        row[5] = 1.0;
    }
    // Between 10 dB at a power glory of 0 and 20 dB at 1.
    m_run.absorptionLimit = m_powerGlory * 10.0 + 10.0;
}

// Fills the tensor the optimisation works on: propagation with air absorption, but with strong
// absorption folded back at the limit. It writes through the row pointers, laid out as frequency *
// cabinets + cabinet, so these must point into the current tensor.
void BeamcraftCalculator::InitializeReducedAirAbsorption()
{
    const double limit = m_run.absorptionLimit;
    const int c = m_splTensor.value(0).size();
    for (int k = 0; k < m_splTensor.size(); ++k)
        for (int i = 0; i < c; ++i)
        {
            const QVector<Complex>& spl = m_splTensor.at(k).at(i);
            const QVector<double>& air = m_airAbsorptionTensor.at(k).at(i);
            Complex* row = m_reducedRows.at(std::size_t(k) * c + i);
            for (int p = 0; p < spl.size(); ++p)
            {
                const double a = air.at(p);
                // Above the limit the excess is subtracted instead of added: with a limit of 15
                // dB, 14 dB stays 14 dB while 20 dB becomes 10 dB. The curve has no jump at the
                // limit itself.
                const double x = a <= limit ? a : limit - (a - limit);
                row[p] = spl.at(p) / std::pow(10.0, x / 20.0);
                if (Aborted())
                    return;
            }
        }
}

// Adapts WeightObjective to the Functor signature DfpMin expects. The frequency-specific inputs
// come from params and the rest from members; transfer, pointTypes and targets are passed as
// pointers, so those containers must not be resized or replaced while a minimisation runs.
QVector<double> BeamcraftCalculator::ObjectiveFunctor(
    const QVector<double>& x, const QMap<QString, QVariant>& params, FunctorControlFlags flags, double& value)
{
    const int k = params.value(QStringLiteral("frequencyIndex")).toInt();
    WeightObjectiveInputs inputs;
    inputs.transfer = &m_splTensorReducedAirAbsorption.at(k);
    inputs.pointTypes = &m_runPointTypes;
    inputs.targets = &m_spatialDesire;
    inputs.reflectingOffset = m_run.reflectingTargetOffsets.value(k);
    inputs.levelAvoidanceOffset = m_run.levelAvoidanceTargetOffsets.value(k);
    inputs.previous = params.value(QStringLiteral("filtprev")).value<QVector<double>>();
    inputs.constants = params.value(QStringLiteral("optimizationConstants")).value<QVector<double>>();
    return WeightObjective(x, inputs, int(flags), value);
}

// Runs the whole chain in order, each stage reading what the ones before it left in m_run. Every
// way out goes through PublishRun: with a reason for a refusal or failure, with an empty text for
// an abort or a success.
void BeamcraftCalculator::Optimize()
{
    const QString refused = CheckRunInputs();
    if (!refused.isEmpty())
    {
        PublishRun(false, refused);
        return;
    }
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    const int c = cabinets.size();
    const int f = m_frequencies.size();
    // Total progress: one count per frequency for the weights and for the global EQ, then one per
    // cabinet for the GEQ shaping, the PEQ fit, the FIR design and the realised response.
    const int maximum = 2 * f + 4 * c;
    m_runPointTypes.resize(m_levelReductionMap.size());
    for (int p = 0; p < m_levelReductionMap.size(); ++p)
        m_runPointTypes[p] = int(m_levelReductionMap.at(p));

    // The constants come first, because the reduced absorption uses their limit. The abort test
    // follows at once, because an aborted reduction leaves the tensor partly filled.
    InitializeOptimizationConstants();
    InitializeReducedAirAbsorption();
    InitializeFilters();
    if (Aborted())
        return PublishRun(false, {});

    // Weights are stored as real and imaginary pairs, 2 * i and 2 * i + 1 for cabinet i, and start
    // at 1 + 0i.
    QVector<double> filtprev(2 * c, 0.0);
    for (int i = 0; i < c; ++i)
        filtprev[2 * i] = 1.0;
    const QVector<bool> mask = GetOptimizingFrequencies();
    for (int k = 0; k < f; ++k)
    {
        emit ProgressChanged(k, 0, maximum, tr("Processing, step 1 of 8..."));
        if (!mask.at(k))
            continue;
        // The solution of the previous optimised frequency serves both as the starting point and
        // as the reference in the objective, so the frequencies must be processed in ascending
        // order and cannot be split up.
        QVector<double> x = filtprev;
        QMap<QString, QVariant> params;
        params.insert(QStringLiteral("filtprev"), QVariant::fromValue(filtprev));
        params.insert(QStringLiteral("frequencyIndex"), k);
        params.insert(QStringLiteral("optimizationConstants"), QVariant::fromValue(m_run.optimizationConstants.at(k)));
        DfpMin(x, &BeamcraftCalculator::ObjectiveFunctor, params, Gtol);
        if (Aborted())
            return PublishRun(false, {});
        for (int i = 0; i < c; ++i)
        {
            // A cabinet that does not optimise this frequency still takes part in the
            // minimisation, but stores its weight from the previous solution instead of the new
            // one. filtprev afterwards takes the full solution, including the weights of such
            // cabinets.
            const bool own = cabinets.at(i)->IsOptimizingFrequency(m_frequencies.at(k));
            m_run.fir[i][k] =
                own ? Complex(x.at(2 * i), x.at(2 * i + 1)) : Complex(filtprev.at(2 * i), filtprev.at(2 * i + 1));
        }
        filtprev = x;
    }

    CalculateGlobalEQ();
    if (Aborted())
        return PublishRun(false, {});
    CalculateFir_Geq();
    if (Aborted())
        return PublishRun(false, {});
    // Fading first replaces the values above each cabinet's range, so the flattening compares
    // neighbours of the row that is really used.
    FadeOutFir_Geq();
    FlattenFir_Geq();
    // Cleared so that the text of an earlier run cannot be published when OptimizeGlobalEQ returns
    // false because of an abort.
    m_runFailure.clear();
    if (!OptimizeGlobalEQ() || Aborted())
        return PublishRun(false, m_runFailure);
    // The HF trim reads these distances and does nothing when their number differs from the
    // cabinet count.
    CalculateLoudspeakerToListenerDistances();
    CalculateHfTrim();
    const QString failure = CheckResultsFinite();
    if (!failure.isEmpty())
        return PublishRun(false, failure);
    PublishRun(true, {});
    emit ValidChanged(true);
    emit ProgressChanged(100, 0, 100, tr("Done"));
}

// Copies the working results to the published ones. Empty filterResponses mark a result as not
// valid, so they are cleared on failure and abort, while the other members are published as they
// stand. An empty failure also wipes the last message.
void BeamcraftCalculator::PublishRun(bool valid, const QString& failure)
{
    if (!valid)
        m_run.filterResponses.clear();
    {
        const std::lock_guard<std::mutex> lock(m_resultMutex);
        m_results = m_run;
        m_lastMessage = failure;
    }
    // The signals go out after the lock is released: the mutex is not recursive, so a directly
    // connected slot that takes it again in this thread would block forever.
    if (!failure.isEmpty())
    {
        Report(failure);
        emit MessageReported(failure);
        emit ValidChanged(false);
    }
}

// Names the first cabinet, counted from 1, with a NaN or infinite value. NaN taps have to be
// caught here, because std::max in OptimizeGlobalEQ passes over them when it looks for the peak.
QString BeamcraftCalculator::CheckResultsFinite() const
{
    for (int i = 0; i < m_run.filterResponses.size(); ++i)
    {
        if (!Finite(m_run.filterResponses.at(i)) || !Finite(m_run.firCoeffs.value(i)) || !Finite(m_run.peq.value(i))
            || !std::isfinite(m_run.gains.value(i)))
            return tr("The filters of cabinet %1 are not finite.").arg(i + 1);
        for (const QVector<double>& stage : m_run.hfTrimPeq.value(i))
            if (!Finite(stage))
                return tr("The HF trim of cabinet %1 is not finite.").arg(i + 1);
    }
    return {};
}

void BeamcraftCalculator::CalculateLoudspeakerToListenerDistances()
{
    m_run.loudspeakerToListenerDistances.clear();
    for (const QSharedPointer<Loudspeaker>& cabinet : Cabinets())
    {
        // Rounds to whole metres, halves upwards: 12.5 becomes 13. The clamp comes before the cast
        // because converting a double outside the range of unsigned short is undefined; a
        // non-finite distance is stored as 0.
        const double d = std::floor(CalculateDistanceToListener(cabinet) + 0.5);
        m_run.loudspeakerToListenerDistances.append(
            (unsigned short)(std::isfinite(d) ? std::min(std::max(d, 0.0), 65535.0) : 0.0));
    }
}

// Finds one real factor per frequency that brings the mean audience level to the spectral target.
// The cabinets are summed as complex pressures, so their interference counts, and the mean is
// taken over the dB levels of the points. A target of 90 dB against a mean of 84 dB gives 10^(6 /
// 20), about 2.0.
void BeamcraftCalculator::CalculateGlobalEQ()
{
    const int f = m_frequencies.size();
    const int c = m_run.fir.size();
    const int maximum = 2 * f + 4 * c;
    m_run.globalEq = QVector<double>(f, 0.0);
    for (int k = 0; k < f; ++k)
    {
        double sum = 0.0;
        for (int p : qAsConst(m_listeningPointIndices))
        {
            Complex coherent;
            for (int i = 0; i < c; ++i)
                coherent += m_splTensorReducedAirAbsorption.at(k).at(i).at(p) * m_run.fir.at(i).at(k);
            sum += 20.0 * std::log10(coherent.abs());
        }
        const double mean = m_listeningPointIndices.isEmpty() ? 0.0 : sum / m_listeningPointIndices.size();
        m_run.globalEq[k] = std::pow(10.0, (m_spectralDesire.value(k) - mean) / 20.0);
        emit ProgressChanged(f + k, 0, maximum, tr("Processing, step 2 of 8..."));
        if (Aborted())
            return;
    }
}

// The global EQ is real, positive and the same for all cabinets, so it shifts their level together
// and leaves their relative weights and phases, and with them the directivity, unchanged.
void BeamcraftCalculator::CalculateFir_Geq()
{
    const int f = m_frequencies.size();
    const int c = m_run.fir.size();
    for (int i = 0; i < c; ++i)
    {
        for (int k = 0; k < f; ++k)
            m_run.firGeq[i][k] = m_run.fir.at(i).at(k) * m_run.globalEq.at(k);
        emit ProgressChanged(2 * f + i, 0, 2 * f + 4 * c, tr("Processing, step 4 of 8..."));
        if (Aborted())
            return;
    }
}

void FadeOutAbove(QVector<Complex>& row, int h)
{
    if (h < 0 || h >= row.size())
        return;
    const Complex held = row.at(h);
    const QVector<double> magnitudes = linspace(held.abs(), 1.0, 2);
    // With two points the ramps are just start and end value. For h = 2 and a magnitude of 2,
    // index 3 repeats the held value, index 4 is already 1 + 0i and so are the later ones.
    const QVector<double> phases = linspace(held.arg(), 0.0, 2);
    int step = 0;
    for (int k = h + 1; k < row.size(); ++k)
    {
        if (held.abs() <= 1.0)
            row[k] = held;
        else if (step < 2)
        {
            row[k] = Complex::fromPolar(magnitudes.at(step), phases.at(step));
            ++step;
        }
        else
            row[k] = Complex(1.0, 0.0);
    }
}

void FlattenUpwardSteps(QVector<Complex>& row, double limitDb)
{
    QVector<double> level(row.size());
    for (int k = 0; k < row.size(); ++k)
        level[k] = 20.0 * std::log10(row.at(k).abs());
    // Levels come from magnitudes: a step of exactly the limit in dB may
    // come out a rounding error short of it.
    constexpr double RoundingDb = 1e-9;
    // The test uses the original levels but the copy takes the magnitude already written to the
    // lower neighbour, so consecutive steps collapse onto the first value. With a limit of 6 dB,
    // levels of 0, 7, 14 and 15 dB become 0, 0, 0 and 15 dB: the last step was only 1 dB and is
    // left alone.
    for (int k = 1; k < row.size(); ++k)
        if (level.at(k) - level.at(k - 1) >= limitDb - RoundingDb)
            row[k] = Complex::fromPolar(row.at(k - 1).abs(), row.at(k).arg());
}

void BeamcraftCalculator::FadeOutFir_Geq()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    for (int i = 0; i < m_run.firGeq.size() && i < cabinets.size(); ++i)
        FadeOutAbove(m_run.firGeq[i], IndexAtOrBelow(m_frequencies, cabinets.at(i)->GetHighOptFrequency()));
}

void BeamcraftCalculator::FlattenFir_Geq()
{
    for (QVector<Complex>& row : m_run.firGeq)
        FlattenUpwardSteps(row, FlattenStep);
}

// Splits each shaped response into a PEQ, a peak-normalised FIR and a gain, then computes what
// these really produce and scales all cabinets together. Returns false on an abort, or with
// m_runFailure set when a FIR has no usable peak.
bool BeamcraftCalculator::OptimizeGlobalEQ()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    const int f = m_frequencies.size();
    const int c = std::min(int(cabinets.size()), m_run.firGeq.size());
    const int maximum = 2 * f + 4 * c;
    QVector<double> x(3 * PeqStageCount, 0.0);
    Trevalo::LoudspeakerTypeFlags previousType;
    for (int i = 0; i < c; ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        const double fl = cabinet->GetLowOptFrequency();
        const double fh = cabinet->GetHighOptFrequency();
        const Trevalo::LoudspeakerTypeFlags type = cabinet->GetLoudspeakerType();
        // The fit of one cabinet starts from the solution of the one before it, except at a change
        // between sub and top. previousType is updated at a reset alone, so a cabinet with neither
        // flag between a sub and a top does not hide the change.
        const bool change = (previousType.testFlag(Trevalo::LoudspeakerSub) && type.testFlag(Trevalo::LoudspeakerTop))
            || (type.testFlag(Trevalo::LoudspeakerSub) && previousType.testFlag(Trevalo::LoudspeakerTop));
        if (i == 0 || change)
        {
            const double top = std::min(fh, PeqFitLimit);
            // Starting centres are evenly spaced on a logarithmic axis: from 50 to 300 Hz they are
            // about 50, 78, 122, 192 and 300 Hz.
            const QVector<double> centres = logspace(std::log10(fl), std::log10(top), PeqStageCount);
            for (int s = 0; s < PeqStageCount; ++s)
            {
                x[s] = 0.0;
                x[PeqStageCount + s] = 2.5;
                x[2 * PeqStageCount + s] = centres.value(s);
            }
            previousType = type;
        }
        QVector<double> fitF;
        QVector<double> fitData;
        for (int k = 0; k < f; ++k)
        {
            const double fk = m_frequencies.at(k);
            if (fl <= fk && fk <= std::min(fh, PeqFitLimit))
            {
                fitF.append(fk);
                fitData.append(20.0 * std::log10(m_run.firGeq.at(i).at(k).abs()));
            }
        }
        const QMap<QString, QVariant> params = FitParameters(fitData, fitF);
        DfpMin(x, &BeamcraftCalculator::PeqFitObjectiveFunctor, params, Gtol);
        m_run.peq[i] = x;
        if (Aborted())
            return false;
        for (int s = 0; s < PeqStageCount; ++s)
        {
            const double g = x.at(s);
            const double q = x.at(PeqStageCount + s);
            const double fp = x.at(2 * PeqStageCount + s);
            // Each stage is a peaking filter whose bracket vanishes at fp, leaving exactly the
            // boost there, while far from fp it tends to 1. A cut divides by the boost filter of
            // the same size, so +6 dB and -6 dB with equal Q and centre cancel exactly.
            // Frequencies may stay in Hz, since 2 * Pi would cancel in the ratios.
            const double boost = std::pow(10.0, std::abs(g) / 20.0);
            for (int k = 0; k < f; ++k)
            {
                const Complex sj(0.0, m_frequencies.at(k));
                const Complex h = Complex(1.0, 0.0)
                    + Complex(boost - 1.0, 0.0) / (Complex(1.0, 0.0) + (sj / fp + Complex(fp, 0.0) / sj) * q);
                m_run.peqResponses[i][k] =
                    g >= 0.0 ? m_run.peqResponses.at(i).at(k) * h : m_run.peqResponses.at(i).at(k) / h;
            }
        }
        emit ProgressChanged(2 * f + c + i, 0, maximum, tr("Processing, step 6 of 8..."));
    }

    QVector<double> peak(c, 0.0);
    for (int i = 0; i < c; ++i)
    {
        // The FIR has to realise what the PEQ leaves over, phase included, so all stages must have
        // been multiplied into peqResponses before this division.
        for (int k = 0; k < f; ++k)
            m_run.firTargets[i][k] = m_run.firGeq.at(i).at(k) / m_run.peqResponses.at(i).at(k);
        m_run.firCoeffs[i] = DesignFir(m_frequencies, m_run.firTargets.at(i));
        for (double tap : qAsConst(m_run.firCoeffs.at(i)))
            peak[i] = std::max(peak.at(i), std::abs(tap));
        emit ProgressChanged(2 * f + 2 * c + i, 0, maximum, tr("Processing, step 7 of 8..."));
    }
    m_run.gains = QVector<double>(c, 0.0);
    m_run.delays = QVector<double>(c, 0.0);
    for (int i = 0; i < c; ++i)
    {
        // Written as a negated comparison so that a NaN would fail too. The test has to precede
        // the division by the peak.
        if (!(peak.at(i) > 0.0) || !std::isfinite(peak.at(i)))
        {
            m_runFailure = tr("The FIR filter of cabinet %1 has no finite non-zero tap.").arg(i + 1);
            return false;
        }
        // The largest tap becomes 1 in magnitude and the gain takes over the peak: a peak of 0.8
        // gives taps divided by 0.8 and a gain of 0.8, with an unchanged product.
        for (double& tap : m_run.firCoeffs[i])
            tap /= peak.at(i);
        m_run.gains[i] = peak.at(i);
    }

    m_run.filterResponses = QVector<QVector<Complex>>(c);
    for (int i = 0; i < c; ++i)
    {
        // Computed from the truncated and windowed taps rather than from firTargets, so the
        // published response includes the error of the FIR design.
        const QVector<Complex> realised = FirResponse(m_run.firCoeffs.at(i), m_frequencies);
        QVector<Complex> row(f);
        for (int k = 0; k < f; ++k)
            row[k] = realised.at(k) * m_run.peqResponses.at(i).at(k) * m_run.gains.at(i);
        m_run.filterResponses[i] = row;
        emit ProgressChanged(2 * f + 3 * c + i, 0, maximum, tr("Processing, step 8 of 8..."));
    }

    // Compares the loudest audience level up to about 120 Hz without filters (maxA) and with them
    // (maxB), here with the full air absorption instead of the reduced one. Without frequencies
    // both keep their start value and cancel.
    const int m = NearestIndex(m_frequencies, NormalisationFrequency);
    double maxA = -1000.0;
    double maxB = -1000.0;
    if (m >= 0)
    {
        for (int k = 0; k <= m; ++k)
            for (int p : qAsConst(m_listeningPointIndices))
            {
                Complex a;
                Complex b;
                for (int i = 0; i < c; ++i)
                {
                    const Complex t =
                        m_splTensor.at(k).at(i).at(p) / std::pow(10.0, m_airAbsorptionTensor.at(k).at(i).at(p) / 20.0);
                    a += t;
                    b += m_run.filterResponses.at(i).at(k) * t;
                }
                maxA = std::max(maxA, 20.0 * std::log10(a.abs()));
                maxB = std::max(maxB, 20.0 * std::log10(b.abs()));
            }
    }
    const double qhGain = m_mainArray ? m_mainArray->GetQHGain() : 0.0;
    // One common factor lifts the filtered maximum to the unfiltered one plus the QH gain in dB:
    // 100 dB against 94 dB and no QH gain gives about 2.0. It goes into both the responses and the
    // gains, so the two stay consistent and the balance between cabinets is kept.
    const double g = std::pow(10.0, (maxA - maxB + qhGain) / 20.0);
    for (QVector<Complex>& row : m_run.filterResponses)
        for (Complex& value : row)
            value *= g;
    for (double& gain : m_run.gains)
        gain *= g;
    return true;
}

// Fits three PEQ stages per cabinet and trim value to the air absorption over a share of the
// listener distance. Entry 0 of each cabinet has zero gains and means no trim; entry t + 1 belongs
// to trim value t.
void BeamcraftCalculator::CalculateHfTrim()
{
    const int c = m_mainArray ? m_mainArray->GetLoudspeakerCount() : 0;
    if (m_run.loudspeakerToListenerDistances.size() != c)
        return;
    const int a = NearestIndex(m_frequencies, HfTrimLow);
    const int b = NearestIndex(m_frequencies, HfTrimHigh);
    QVector<double> band;
    if (a >= 0 && a <= b)
        band = m_frequencies.mid(a, b - a + 1);
    QVector<double> alpha;
    for (double fk : qAsConst(band))
        alpha.append(AirAbsorptionCoefficient(fk, m_air.temperature, m_air.humidity));
    const int m = m_hfTrimValues.size();
    m_run.hfTrimPeq = QVector<QVector<QVector<double>>>(c, QVector<QVector<double>>(m + 1));
    for (QVector<QVector<double>>& stages : m_run.hfTrimPeq)
        stages[0] = QVector<double>(3 * HfTrimStageCount, 0.0);
    for (int t = 0; t < m; ++t)
        for (int i = 0; i < c; ++i)
        {
            QVector<double> x(3 * HfTrimStageCount, 0.0);
            if (band.isEmpty())
            {
                // No band to fit: a trim that does nothing.
                m_run.hfTrimPeq[i][t + 1] = x;
                continue;
            }
            // With a trim value of 0.2, a distance of 80 m gives 16 m of absorption to make up
            // for, while 200 m would give 40 m and is held at 30 m.
            const double d =
                std::min(double(m_run.loudspeakerToListenerDistances.at(i)) * m_hfTrimValues.at(t), HfTrimDistanceCap);
            QVector<double> data;
            for (double coefficient : qAsConst(alpha))
                data.append(coefficient * d);
            const QVector<double> centres =
                logspace(std::log10(band.first()), std::log10(band.last()), HfTrimStageCount);
            // Same block layout as the PEQ: gains, which start at 0, then Q, then centres. Unlike
            // the PEQ fit, each fit starts afresh, so the results do not depend on the order of
            // the cabinets.
            for (int s = 0; s < HfTrimStageCount; ++s)
            {
                x[HfTrimStageCount + s] = 2.5;
                x[2 * HfTrimStageCount + s] = centres.at(s);
            }
            DfpMin(x, &BeamcraftCalculator::PeqFitObjectiveFunctor, FitParameters(data, band), Gtol);
            m_run.hfTrimPeq[i][t + 1] = x;
        }
}

} // namespace Beamcraft
