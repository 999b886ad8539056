#include "Beamcraft/Data/BeamcraftDataTrevalo.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdManager.h"

namespace Beamcraft
{

BeamcraftDataTrevalo::BeamcraftDataTrevalo(const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                           QObject* parent)
    : QObject(parent)
    , m_projectServiceProvider(projectServiceProvider)
{
}

BeamcraftDataTrevalo& BeamcraftDataTrevalo::operator=(const BeamcraftDataTrevalo& other)
{
    if (this == &other)
        return *this;
    SetUniqueId(other.m_uniqueId);
    m_firCoefficients = other.m_firCoefficients;
    return *this;
}

void BeamcraftDataTrevalo::Clear()
{
    m_firCoefficients.clear();
}

void BeamcraftDataTrevalo::GenerateNewUniqueIds()
{
    if (m_projectServiceProvider)
        m_uniqueId = m_projectServiceProvider->GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeBeamcraftData, 0, false);
}

void BeamcraftDataTrevalo::ClearUniqueIds()
{
    if (m_uniqueId != 0 && m_projectServiceProvider)
        m_projectServiceProvider->GetUniqueIdManager()->RemoveUniqueId(Trevalo::DataTypeBeamcraftData, m_uniqueId);
    m_uniqueId = 0;
}

quint64 BeamcraftDataTrevalo::GetUniqueId() const
{
    return m_uniqueId;
}

void BeamcraftDataTrevalo::SetUniqueId(quint64 id)
{
    if (id == m_uniqueId)
        return;
    ClearUniqueIds();
    m_uniqueId = id;
    if (m_uniqueId != 0 && m_projectServiceProvider)
        m_projectServiceProvider->GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeBeamcraftData, m_uniqueId, false);
}

void BeamcraftDataTrevalo::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

QVector<double> BeamcraftDataTrevalo::GetFirCoeffs(unsigned const& way) const
{
    return m_firCoefficients.value(way);
}

void BeamcraftDataTrevalo::SetFirCoeffs(const QVector<double>& coefficients, unsigned const& way)
{
    m_firCoefficients.insert(way, coefficients);
}

} // namespace Beamcraft
