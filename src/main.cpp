#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/UI/ApplicationUi.h"
#include "Utility/Data/LargePages.h"

#include <QGuiApplication>

#include <clocale>

int main(int argc, char** argv)
{
    KeepFreedStorage();
    QGuiApplication::setDesktopSettingsAware(false);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);

    // The windows, boxes and style that the application object shows.
    ApplicationUi ui;
    // The constructor runs the whole start-up.
    auto* application = new Application(argc, argv);
    // C-library number formatting and parsing always use a decimal point.
    setlocale(LC_NUMERIC, "C");

    int result = -1;
    if (!application->IsAppInitOk())
    {
        result = -1;
    }
    else if (application->GetCommandLineManager()->IsCIActive())
    {
        // The non-interactive mode never enters the event loop.
        result = application->GetCIReturnValue();
    }
    else
    {
        // The main window's close ends the loop (or, asked during the
        // start-up, keeps the program from entering it).
        result = application->Run();
    }
    delete application;
    return result;
}
