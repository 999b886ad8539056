#pragma once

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
    BeamcraftDataTrevalo(const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                         QObject* parent = nullptr);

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

private:
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    quint64 m_uniqueId = 0;
    QMap<unsigned, QVector<double>> m_firCoefficients;
};

} // namespace Beamcraft
