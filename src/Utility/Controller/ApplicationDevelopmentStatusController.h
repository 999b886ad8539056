#pragma once

#include <QString>

// The build's development status, a process-wide value set once during
// start-up. Views use a different background for alpha and beta builds.
class ApplicationDevelopmentStatusController
{
public:
    enum ApplicationDevelopmentStatus : int
    {
        Alpha = 0,
        Beta = 1,
        Release = 2
    };

    static ApplicationDevelopmentStatusController& GetInstance();

    ApplicationDevelopmentStatus GetApplicationDevelopmentStatus() const;
    void SetApplicationDevelopmentStatus(ApplicationDevelopmentStatus status);

    // "Alpha" in the name (case-sensitive) gives alpha, else "Beta" beta;
    // a name no longer than the bare release name is a release, any other
    // name an alpha.
    static ApplicationDevelopmentStatus StatusFromApplicationName(const QString& applicationName);

private:
    ApplicationDevelopmentStatusController() = default;

    ApplicationDevelopmentStatus m_status = Alpha;
};
