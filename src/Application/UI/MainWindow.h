#pragma once

#include "Common/Controller/Common.h"
#include "Common/Controller/MainWindow_Interface.h"

#include <QMainWindow>
#include <QStringList>

class AppProgressDialog;
class QAction;
class QScreen;
class ApplicationExtended_Interface;
class HomeView;

// The application's main window. So far it shows the home view (project
// actions, recent projects, the project's comments and source groups),
// carries the progress dialog that long operations report to, and answers
// the calls of the application object; its views and menus come later.
class MainWindow : public QMainWindow, public MainWindow_Interface
{
    Q_OBJECT
    Q_INTERFACES(MainWindow_Interface)

public:
    // The title's mark while another program holds the project file.
    static const char* const UsedByOtherApplicationMark;

    explicit MainWindow(ApplicationExtended_Interface* application = nullptr, QWidget* parent = nullptr);

    // Builds the window's content; called once by the start-up, hidden.
    void Initialize() override;
    // Always with the range 0 to 100.
    void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled) override;
    void UpdateProgressMessage(const QString& message) override;
    AppProgressDialog* GetProgressDialog() const;

    // Project name, file name, the modified marker and the lock mark.
    void UpdateTitle() override;
    // Shows the project anew (after a new project or a load).
    void Update() override;
    void SetRecentFiles(const QStringList& files) override;
    // A listed project changed on disk.
    void UpdateRecentFile(const QString& path) override;
    // Asks for a file name and saves there; false when cancelled, failed or
    // in the non-interactive mode.
    bool SaveAs() override;
    // The chosen name with the suffix (without the dot) added unless it
    // already ends with it.
    static QString ForceFileNameExtension(const QString& fileName, const QString& suffix);

    // The agreement dialogs, modal; true exactly when the user agreed.
    bool ShowEulaDialog() override;
    bool ShowVenueDatabaseEulaDialog() override;
    // Links the cabinets of every source group, with progress messages.
    void LinkCabinets() override;
    // The screen the window was last shown on, by the geometry stored in
    // the settings group "MainWindow"; the primary screen without one, or
    // when no screen lies at the stored geometry's centre.
    static QScreen* GetLastSessionScreen();
    // Shows or hides the trace command (Ctrl+T).
    void SetTraceEnabled(bool enabled);
    QAction* GetActionTraceCurrentSource() const;
    QAction* GetActionShowTI() const;
    QAction* GetActionWebSearch() const;
    QAction* GetActionValidateProject() const;

private:
    void LoadRecentProject(const QString& path);
    void ShowSaveFailure(const Trevalo::ReturnData& saved);

    ApplicationExtended_Interface* m_application = nullptr;
    AppProgressDialog* m_progressDialog = nullptr;
    HomeView* m_homeView = nullptr;
    QAction* m_actionTraceCurrentSource = nullptr;
    QAction* m_actionShowTI = nullptr;
    QAction* m_actionWebSearch = nullptr;
    QAction* m_actionValidateProject = nullptr;
};
