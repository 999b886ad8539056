#include "Logging/Controller/Logging.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);

    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("kelvon"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kelvon.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Trevalo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TREVALO_VERSION_STRING));

    // The log directory derives from the names above.
    Logging::Init();
    qInfo("Trevalo %s started", TREVALO_VERSION_STRING);

    // The application shell is not there yet: every run ends as the
    // non-interactive mode does.
    Logging::Finish();
    return 0;
}
