#include "Common/Controller/Common.h"
#include "Logging/Controller/Logging.h"
#include "Measuring/Data/MeasurementData.h"
#include "Project/Data/ProjectInfo.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Data/Complex.h"
#include "Utility/Data/Point.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QApplication>
#include <QSettings>
#include <QSurfaceFormat>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    // The diagrams draw with fixed-function OpenGL.
    QSurfaceFormat::setDefaultFormat(OpenGLWidget::DefaultSurfaceFormat());

    QApplication application(argc, argv);

    Trevalo::RegisterCommonMetaTypes();
    Point::RegisterMetaTypes();
    Complex::RegisterMetaTypes();
    MeasurementData::RegisterMetaTypes();
    StringHelpers::RegisterMetaTypes();

    QCoreApplication::setOrganizationName(QStringLiteral("kelvon"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kelvon.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Trevalo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TREVALO_VERSION_STRING));

    // The log directory derives from the names above.
    Logging::Init();
    qInfo("Trevalo %s started", TREVALO_VERSION_STRING);

    // The filler of the project-password digest is a setting; without one
    // the frozen value that every earlier file was written with holds.
    const QString passwordFiller = QSettings().value(QStringLiteral("Project/PasswordFiller")).toString();
    if (!passwordFiller.isEmpty() && !Q5577::DataModel::ProjectInfo::setPasswordFiller(passwordFiller))
        qWarning("The setting Project/PasswordFiller is not used: it must hold 8 printable characters");

    // The application shell is not there yet: every run ends as the
    // non-interactive mode does.
    Logging::Finish();
    return 0;
}
