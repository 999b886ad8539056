#include "Application/Controller/ViewManager.h"

#include <cmath>

#include "Project/Controller/ProjectDbAccess.h"

ViewManager::ViewManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
}

ViewManager& ViewManager::operator=(const ViewManager& other)
{
    m_signalLevel = other.m_signalLevel;
    m_broadbandWeighting = other.m_broadbandWeighting;
    m_gainReductionFrequencies = other.m_gainReductionFrequencies;
    m_showSplGradients = other.m_showSplGradients;
    m_resolutions = other.m_resolutions;
    m_sourceForAlignmentId = other.m_sourceForAlignmentId;
    m_venueOrigin = other.m_venueOrigin;
    m_venueComment = other.m_venueComment;
    return *this;
}

void ViewManager::ConnectSignals() {}

void ViewManager::Clear()
{
    m_signalLevel = 0.0;
    m_broadbandWeighting = 0;
    m_gainReductionFrequencies.clear();
    m_resolutions.clear();
    m_sourceForAlignmentId = 0;
    m_venueOrigin = Point();
    m_venueComment.clear();
}

Point ViewManager::GetVenueOrigin() const
{
    return m_venueOrigin;
}

void ViewManager::SetVenueOrigin(const Point& origin)
{
    constexpr double tolerance = 0.001;
    if (std::abs(origin.x() - m_venueOrigin.x()) < tolerance && std::abs(origin.y() - m_venueOrigin.y()) < tolerance
        && std::abs(origin.z() - m_venueOrigin.z()) < tolerance)
        return;
    m_venueOrigin = Point(origin.x(), origin.y(), origin.z());
    emit VenueOriginChanged();
}

QString ViewManager::GetVenueComment() const
{
    return m_venueComment;
}

void ViewManager::SetVenueComment(const QString& comment)
{
    if (comment == m_venueComment)
        return;
    m_venueComment = comment;
    emit VenueCommentChanged();
}

void ViewManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

Trevalo::ReturnData ViewManager::ReadXml(const QDomElement& root)
{
    Q_UNUSED(root)
    return {};
}

Trevalo::ReturnData ViewManager::Read(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

Trevalo::ReturnData ViewManager::Write(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

double ViewManager::GetSignalLevel() const
{
    return m_signalLevel;
}

void ViewManager::SetSignalLevel(double levelDbu)
{
    if (m_signalLevel == levelDbu)
        return;
    m_signalLevel = levelDbu;
    emit SignalLevelChanged(levelDbu);
    emit Modified();
}

int ViewManager::GetBroadBandSignalWeighting() const
{
    return m_broadbandWeighting;
}

QList<double> ViewManager::GetGainReductionFrequencies() const
{
    return m_gainReductionFrequencies;
}

void ViewManager::SetGainReductionFrequencies(const QList<double>& frequencies)
{
    if (m_gainReductionFrequencies == frequencies)
        return;
    m_gainReductionFrequencies = frequencies;
    emit GainReductionFrequenciesChanged();
}

QString ViewManager::GetBroadbandTextShort(double frequency) const
{
    if (frequency == -1.0)
        return QStringLiteral("BB pink");
    if (frequency == -2.0)
        return QStringLiteral("BB IEC");
    return QString();
}

bool ViewManager::ShowSplGradients() const
{
    return m_showSplGradients;
}

void ViewManager::SetShowSplGradients(bool show)
{
    if (m_showSplGradients == show)
        return;
    m_showSplGradients = show;
    emit ShowSplGradientsChanged(show);
}

double ViewManager::GetResolution(ViewPropertiesType type) const
{
    return m_resolutions.value(type, 0.0);
}

void ViewManager::SetResolution(ViewPropertiesType type, double resolution)
{
    m_resolutions.insert(type, resolution);
}

quint64 ViewManager::GetSourceForAlignmentId() const
{
    return m_sourceForAlignmentId;
}

void ViewManager::SetSourceForAlignmentId(quint64 id)
{
    m_sourceForAlignmentId = id;
}

quint64 ViewManager::GetLoudspeakerForAlignmentId() const
{
    return m_loudspeakerForAlignmentId;
}

void ViewManager::SetLoudspeakerForAlignmentId(quint64 id)
{
    m_loudspeakerForAlignmentId = id;
}

void ViewManager::SetBroadBandSignalWeighting(int weighting)
{
    if (m_broadbandWeighting == weighting)
        return;
    m_broadbandWeighting = weighting;
    emit BroadBandSignalWeightingChanged(weighting);
}
