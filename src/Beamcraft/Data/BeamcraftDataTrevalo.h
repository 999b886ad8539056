#pragma once

#include "Utility/Data/Complex.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVector>

class ProjectServiceProvider_Interface;

namespace Beamcraft
{

// The Beamcraft (array-filter optimisation) record of one cabinet and slot.
// Ways are the DSP channels of the cabinet, counted from 0.
class BeamcraftDataTrevalo : public QObject
{
    Q_OBJECT

public:
    BeamcraftDataTrevalo(
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    BeamcraftDataTrevalo& operator=(const BeamcraftDataTrevalo& other);

    // Empties the coefficient data; the unique id stays.
    void Clear();
    void GenerateNewUniqueIds();
    void ClearUniqueIds();
    quint64 GetUniqueId() const;
    // Registers the id (Beamcraft-data type).
    void SetUniqueId(quint64 id);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // Time order; empty when the record holds no data.
    QVector<double> GetFirCoeffs(unsigned const& way) const;
    void SetFirCoeffs(const QVector<double>& coefficients, unsigned const& way);
    // Linear; 0.0 when the record holds nothing for the way.
    double GetGain(unsigned const& way) const;
    void SetGain(double gain, unsigned const& way);
    // As the record stores it (a whole number); 0.0 when it holds nothing.
    double GetDelay(unsigned const& way) const;
    void SetDelay(double delay, unsigned const& way);
    // 3n values for n parametric-EQ stages: the n gains (dB), then the n
    // quality factors, then the n frequencies (Hz); empty when none.
    QVector<double> GetPeqCoeffs(unsigned const& way) const;
    void SetPEQCoeffs(const QVector<double>& coefficients, unsigned const& way);
    // The resampled FIR/GEQ response of a way on the 1/24-octave
    // frequency vector; empty when none.
    QVector<Complex> GetFirGeqResampled(unsigned const& way) const;
    void SetFirGeqResampled(const QVector<Complex>& response, unsigned const& way);
    unsigned GetSpeakerId() const;
    void SetSpeakerId(unsigned speakerId);
    unsigned GetSpeakerWayCount() const;
    // Also resizes the per-way resampled responses to n ways.
    void SetSpeakerWayCount(unsigned n);
    // True when the record holds coefficients of any way.
    bool HasData() const;

    // The record of that cabinet and slot in the tables BeamcraftData and
    // BeamcraftDataAdditional; true also when no row exists (the record
    // then stays as it is).
    bool Read(const QString& connectionName, quint64 cabinetId, quint64 slotId);
    bool Write(const QString& connectionName, quint64 slotId, quint64 cabinetId) const;

private:
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    quint64 m_uniqueId = 0;
    QMap<unsigned, QVector<double>> m_firCoefficients;
    QMap<unsigned, double> m_gains;
    QMap<unsigned, double> m_delays;
    QMap<unsigned, QVector<double>> m_peqCoefficients;
    QVector<QVector<Complex>> m_firGeqResampled;
    unsigned m_speakerId = 0;
    unsigned m_speakerWayCount = 0;
};

} // namespace Beamcraft
