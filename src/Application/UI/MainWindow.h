#pragma once

#include "Common/Controller/Common.h"

#include <QMainWindow>
#include <QStringList>

class AppProgressDialog;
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

private:
    void LoadRecentProject(const QString& path);
    void ShowSaveFailure(const Trevalo::ReturnData& saved);

    ApplicationExtended_Interface* m_application = nullptr;
    AppProgressDialog* m_progressDialog = nullptr;
    HomeView* m_homeView = nullptr;
};
