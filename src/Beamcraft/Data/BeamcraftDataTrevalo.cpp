#include "Beamcraft/Data/BeamcraftDataTrevalo.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdRegistration.h"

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
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData);
}

void BeamcraftDataTrevalo::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData, m_uniqueId);
}

quint64 BeamcraftDataTrevalo::GetUniqueId() const
{
    return m_uniqueId;
}

void BeamcraftDataTrevalo::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData, m_uniqueId, id);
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
