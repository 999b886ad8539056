#pragma once

#include "Common/Controller/Common.h"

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
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The title's mark while another program holds the project file.
    static const char* const UsedByOtherApplicationMark;

    explicit MainWindow(ApplicationExtended_Interface* application = nullptr, QWidget* parent = nullptr);

    // Builds the window's content; called once by the start-up, hidden.
    void Initialize();
    // Always with the range 0 to 100.
    void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled);
    void UpdateProgressMessage(const QString& message);
    AppProgressDialog* GetProgressDialog() const;

    // Project name, file name, the modified marker and the lock mark.
    void UpdateTitle();
    // Shows the project anew (after a new project or a load).
    void Update();
    void SetRecentFiles(const QStringList& files);
    // A listed project changed on disk.
    void UpdateRecentFile(const QString& path);
    // Asks for a file name and saves there; false when cancelled, failed or
    // in the non-interactive mode.
    bool SaveAs();
    // The chosen name with the suffix (without the dot) added unless it
    // already ends with it.
    static QString ForceFileNameExtension(const QString& fileName, const QString& suffix);

    // The agreement dialogs, modal; true exactly when the user agreed.
    bool ShowEulaDialog();
    bool ShowVenueDatabaseEulaDialog();
    // Links the cabinets of every source group, with progress messages.
    void LinkCabinets();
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
