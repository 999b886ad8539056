#pragma once

#include <QString>
#include <QStringList>
#include <QSurfaceFormat>

#include <functional>

class ApplicationExtended_Interface;
class HelpContentManager_Abstract;
class QObject;
class QScreen;
class QSplashScreen;
class QStyle;
class QWidget;

// What the application object needs of the user interface above it: the
// windows it creates during the start-up, the program's message box and
// agreement dialogs, the style and the OpenGL views' surface format. The
// user interface registers its one implementation (Trevalo::Registered)
// before the application object is made (main, or a test's main). GUI
// thread only.
class ApplicationUi_Interface
{
public:
    // --- what the start-up creates and applies, in its order ---------------
    // The screen the main window was last shown on; the primary screen
    // without a stored session.
    virtual QScreen* GetLastSessionScreen() const = 0;
    // Without parent, hidden; it answers SplashScreen_Interface.
    virtual QSplashScreen* CreateSplashScreen() = 0;
    // A Qt child of parent.
    virtual HelpContentManager_Abstract* CreateHelpContentManager(
        ApplicationExtended_Interface* application, QObject* parent) = 0;
    // The application style under the style sheets, for QApplication::setStyle.
    virtual QStyle* CreateStyle() = 0;
    // Registers the compiled-in pictures and style sheets of the widgets.
    virtual void InitStyleResources() = 0;
    // (Re)applies the style sheet of the preferences' day or night mode.
    virtual void ApplyStyleSheet() = 0;
    // The surface format of the OpenGL views.
    virtual QSurfaceFormat GetDefaultSurfaceFormat() const = 0;
    // Without parent, hidden; it answers MainWindow_Interface.
    virtual QWidget* CreateMainWindow(ApplicationExtended_Interface* application) = 0;

    // --- boxes and dialogs --------------------------------------------------
    // The name the boxes carry, and where a help link clicked in a box goes.
    virtual void SetMessageBoxApplicationName(const QString& name) = 0;
    virtual void SetMessageBoxHelpRequestHandler(std::function<void(const QString&)> handler) = 0;
    // The program's modal message box (icon and buttons of
    // Trevalo::MessageBoxValues); the button chosen. The custom texts, when
    // given with customIndex, become buttons of the action role; a click on
    // one answers CustomButtonResult and writes its position to customIndex.
    // customRoles gives each custom button its role
    // (Trevalo::MessageBoxValues::ButtonRole); without, the action role.
    // In the non-interactive mode nothing is shown and the default button
    // answers.
    virtual int ShowMessageBox(int icon, QWidget* parent, const QString& title, const QString& text, int buttons,
        int defaultButton, QStringList* customTexts, int* customIndex, const QList<int>* customRoles = nullptr) = 0;
    // The agreement dialogs without a main window, modal; true exactly when
    // the user agreed.
    virtual bool RunEulaDialog() = 0;
    virtual bool RunVenueDatabaseEulaDialog() = 0;
    // The update check's start dialog, modal over parent: presets the
    // schedule (WebUpdateNamespace::WebUpdateMode) and days and leaves the
    // user's choice in them, however the dialog was closed.
    virtual void RunWebUpdateStartDialog(QWidget* parent, int& mode, int& days) = 0;
    // The update checker's offer of a newer version, modal over parent:
    // true for "Now"; showNotes runs for each click on the release notes.
    virtual bool RunApplicationUpdateDialog(QWidget* parent, const QString& text, const QString& informative,
        const QString& notice, std::function<void()> showNotes) = 0;
    // The progress of a running update download, modal over parent, with
    // its cancel: true once the download has finished (verified and
    // unpacked), false when it failed or was cancelled. download is a
    // kelvon::CoreLib::WebUpdateNamespace::DownloadProperty.
    virtual bool RunUpdateDownloadDialog(QWidget* parent, QObject* download) = 0;

protected:
    ~ApplicationUi_Interface() = default;
};
