#pragma once

#include "Common/Controller/ApplicationUi_Interface.h"

// The widgets' side of ApplicationUi_Interface: the main window, the splash
// screen, the message box, the agreement dialogs, the style and the help
// content manager of this program. Registers itself for its lifetime; main
// (and a test that makes the application object) keeps one beside the
// application object. GUI thread only.
class ApplicationUi : public ApplicationUi_Interface
{
public:
    ApplicationUi();
    ~ApplicationUi();
    ApplicationUi(const ApplicationUi&) = delete;
    ApplicationUi& operator=(const ApplicationUi&) = delete;

    QScreen* GetLastSessionScreen() const override;
    QSplashScreen* CreateSplashScreen() override;
    HelpContentManager_Abstract* CreateHelpContentManager(
        ApplicationExtended_Interface* application, QObject* parent) override;
    QStyle* CreateStyle() override;
    void InitStyleResources() override;
    void ApplyStyleSheet() override;
    QSurfaceFormat GetDefaultSurfaceFormat() const override;
    QWidget* CreateMainWindow(ApplicationExtended_Interface* application) override;

    void SetMessageBoxApplicationName(const QString& name) override;
    void SetMessageBoxHelpRequestHandler(std::function<void(const QString&)> handler) override;
    int ShowMessageBox(int icon, QWidget* parent, const QString& title, const QString& text, int buttons,
        int defaultButton, QStringList* customTexts, int* customIndex,
        const QList<int>* customRoles = nullptr) override;
    bool RunEulaDialog() override;
    bool RunVenueDatabaseEulaDialog() override;
    void RunWebUpdateStartDialog(QWidget* parent, int& mode, int& days) override;
    bool RunApplicationUpdateDialog(QWidget* parent, const QString& text, const QString& informative,
        const QString& notice, std::function<void()> showNotes) override;
    bool RunUpdateDownloadDialog(QWidget* parent, QObject* download) override;
};
