#include "Application/UI/MainWindow.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/UI/HomeView.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/UI/AppProgressDialog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

const char* const MainWindow::UsedByOtherApplicationMark = " [USED BY OTHER APPLICATION]";

MainWindow::MainWindow(ApplicationExtended_Interface* application, QWidget* parent)
    : QMainWindow(parent), m_application(application), m_progressDialog(new AppProgressDialog(this))
{
}

void MainWindow::Initialize()
{
    auto* application = dynamic_cast<Application*>(m_application);
    HomeViewActions actions;
    if (application)
    {
        auto* newProject = new QAction(tr("New"), this);
        connect(newProject, &QAction::triggered, application, [application]() {
            (void)application->NewProject(); // reports its own failures
        });
        auto* openProject = new QAction(tr("Open..."), this);
        connect(openProject, &QAction::triggered, this, [this, application]() {
            const QString chosen = QFileDialog::getOpenFileName(
                this, tr("Open project"), application->GetCurrentFile(), tr("Trevalo project (*.kvpr *.kvjx2)"));
            if (!chosen.isEmpty())
                LoadRecentProject(chosen);
        });
        auto* saveProject = new QAction(tr("Save"), this);
        connect(saveProject, &QAction::triggered, this, [this, application]() {
            if (application->IsForcedSaveAs() || application->GetCurrentFile().isEmpty())
            {
                (void)SaveAs(); // shows its own failures
                return;
            }
            const Trevalo::ReturnData saved = application->SaveProject(QString());
            if (saved.IsError())
                ShowSaveFailure(saved);
        });
        auto* saveProjectAs = new QAction(tr("Save As..."), this);
        connect(saveProjectAs, &QAction::triggered, this, [this]() { (void)SaveAs(); });
        actions.project = {newProject, openProject, saveProject, saveProjectAs};
    }
    m_homeView = new HomeView(m_application, this);
    m_homeView->SetActions(actions);
    m_homeView->SetupUi();
    connect(m_homeView, &HomeView::RecentProjectRequested, this, &MainWindow::LoadRecentProject);
    setCentralWidget(m_homeView);
    resize(1280, 800);
    if (application)
    {
        SetRecentFiles(application->GetRecentFiles());
        // A project read, replaced or cleared shows at once.
        connect(application, &Application::ApplicationReset, this, &MainWindow::Update);
        connect(application, &Application::Changed, this, &MainWindow::UpdateTitle);
    }
    Update();
}

void MainWindow::LoadRecentProject(const QString& path)
{
    if (auto* application = dynamic_cast<Application*>(m_application))
        (void)application->LoadProject(path, /*addToRecentFiles=*/true); // reports its own failures
}

void MainWindow::ShowSaveFailure(const Trevalo::ReturnData& saved)
{
    m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Error"),
        tr("Failed to save project.\n\n%1").arg(saved.message), ApplicationExtended_Interface::ButtonOk,
        ApplicationExtended_Interface::ButtonOk);
}

void MainWindow::ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled)
{
    m_progressDialog->SetProgressInformation(minimum, maximum, value, visible, okVisible, okEnabled);
}

void MainWindow::UpdateProgressMessage(const QString& message)
{
    m_progressDialog->SetStatusText(message);
}

AppProgressDialog* MainWindow::GetProgressDialog() const
{
    return m_progressDialog;
}

void MainWindow::UpdateTitle()
{
    if (!m_application)
        return;
    const auto* application = dynamic_cast<const Application*>(m_application);
    const QString file = m_application->GetCurrentFile();
    const Project_Interface* project = m_application->GetProject();
    QString title = project && !project->GetName().isEmpty() ? project->GetName() : tr("Untitled");
    title += QStringLiteral(" - ") + (file.isEmpty() ? tr("(not saved)") : QFileInfo(file).fileName());
    title += QStringLiteral("[*] - ") + QCoreApplication::applicationName();
    if (application
        && application->GetProjectFileLockState() == kelvon::FileHandling::ProjectFileLocker::LockedByOtherApplication)
        title += QLatin1String(UsedByOtherApplicationMark);
    setWindowTitle(title);
    setWindowModified(application && application->GetChanged());
}

void MainWindow::Update()
{
    UpdateTitle();
    // A project read or replaced signals no change of its information: the
    // home view shows the new project's date and comments from here.
    if (m_homeView)
        m_homeView->OnUpdateCommentsSectionNeeded();
}

void MainWindow::SetRecentFiles(const QStringList& files)
{
    if (m_homeView)
        m_homeView->SetRecentFiles(files);
}

void MainWindow::UpdateRecentFile(const QString& path)
{
    if (m_homeView)
        m_homeView->UpdateRecentFile(path);
}

bool MainWindow::SaveAs()
{
    auto* application = dynamic_cast<Application*>(m_application);
    if (!application || application->GetCommandLineManager()->IsCIActive())
        return false;
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Save project as"), application->GetCurrentFile(), tr("Trevalo project (*.kvpr)"));
    if (chosen.isEmpty())
        return false;
    const Trevalo::ReturnData saved = application->SaveProject(ForceFileNameExtension(chosen, QStringLiteral("kvpr")));
    if (saved.IsError())
    {
        ShowSaveFailure(saved);
        return false;
    }
    application->SetForcedSaveAs(false);
    return true;
}

QString MainWindow::ForceFileNameExtension(const QString& fileName, const QString& suffix)
{
    if (QFileInfo(fileName).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return fileName;
    return fileName + QLatin1Char('.') + suffix;
}
