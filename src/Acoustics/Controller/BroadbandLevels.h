#pragma once

#include "Utility/Data/Complex.h"

#include <QVector>

// Broadband signals travel as negative frequency codes.
enum BroadbandSignal : int
{
    BroadbandSignalIec60268 = -2,
    BroadbandSignalPinkNoise = -1
};

enum FrequencyWeighting : int
{
    WeightingLinear = 0,
    WeightingA = 1,
    WeightingC = 2
};

// Broadband sums use every BroadbandStep-th grid frequency: 32 of the 249.
constexpr int BroadbandStep = 8;

// Share of the signal's energy per band: mode -2 the IEC 60268 programme
// spectrum over the 249-point grid (whatever frequencies holds), mode -1 pink
// noise (1/N each). Other modes warn and give zeros.
QVector<double> GetBroadbandLevels(const QVector<double>& frequencies, int mode);

// Frequency weighting as linear amplitude factors over the 249-point grid:
// mode 1 A, mode 2 C; mode 0 (linear) gives 1/N each. Other modes warn and
// give zeros.
QVector<double> GetWeightingVector(const QVector<double>& frequencies, int mode);

// The A and C curves in dB at any frequency (Hz).
double AWeightingDb(double frequency);
double CWeightingDb(double frequency);

// The bands, energy weights and normaliser of one broadband sum. A level
// weighting of W dB scales band energy by 10^(W/10); linear weighting by 1.
// The sum is normalised by the signal's own energy shares, so a flat
// response |c| reads |c|² unweighted and the curve's energy mean below it
// weighted.
class BroadbandWeights
{
public:
    static constexpr int MaxBands = 64;

    BroadbandWeights() = default;
    BroadbandWeights(const QVector<double>& frequencies, double signalCode, int weighting);

    // Shared, built once, for the 249-point grid; any thread.
    static const BroadbandWeights& ForGrid(double signalCode, int weighting);
    static bool IsStandardGrid(const QVector<double>& frequencies);

    int Count() const { return m_count; }
    double Frequency(int band) const { return m_frequencies[band]; }
    double Weight(int band) const { return m_weights[band]; }
    double ShareSum() const { return m_shareSum; }

    const double* Frequencies() const { return m_frequencies; }
    // Σ |p_k|² w_k / Σ L_k for the pressures at Frequencies(); 0 when the
    // signal has no energy.
    double MeanSquareOf(const Complex* pressures) const
    {
        if (!(m_shareSum > 0.0))
            return 0.0;
        double sum = 0.0;
        for (int k = 0; k < m_count; ++k)
            if (m_weights[k] != 0.0)
                sum += pressures[k].abs2() * m_weights[k];
        return sum / m_shareSum;
    }

    // Σ |p(f_k)|² w_k / Σ L_k for a pressure function p(frequency); 0 when
    // the signal has no energy (unsupported code).
    template <typename PressureAt>
    double MeanSquare(PressureAt&& pressureAt) const
    {
        if (!(m_shareSum > 0.0))
            return 0.0;
        double sum = 0.0;
        for (int k = 0; k < m_count; ++k)
            if (m_weights[k] != 0.0)
                sum += pressureAt(m_frequencies[k]).abs2() * m_weights[k];
        return sum / m_shareSum;
    }

private:
    int m_count = 0;
    double m_frequencies[MaxBands] = {};
    double m_weights[MaxBands] = {};
    double m_shareSum = 0.0;
};
