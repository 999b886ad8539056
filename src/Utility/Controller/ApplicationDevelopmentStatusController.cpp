#include "Utility/Controller/ApplicationDevelopmentStatusController.h"

namespace
{
const QString releaseApplicationName = QStringLiteral("Trevalo V10");
}

ApplicationDevelopmentStatusController& ApplicationDevelopmentStatusController::GetInstance()
{
    static ApplicationDevelopmentStatusController instance;
    return instance;
}

ApplicationDevelopmentStatusController::ApplicationDevelopmentStatus
ApplicationDevelopmentStatusController::GetApplicationDevelopmentStatus() const
{
    return m_status;
}

void ApplicationDevelopmentStatusController::SetApplicationDevelopmentStatus(ApplicationDevelopmentStatus status)
{
    m_status = status;
}

ApplicationDevelopmentStatusController::ApplicationDevelopmentStatus
ApplicationDevelopmentStatusController::StatusFromApplicationName(const QString& applicationName)
{
    if (applicationName.contains(QLatin1String("Alpha")))
        return Alpha;
    if (applicationName.contains(QLatin1String("Beta")))
        return Beta;
    if (applicationName.size() <= releaseApplicationName.size())
        return Release;
    return Alpha;
}
