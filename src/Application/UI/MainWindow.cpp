#include "Application/UI/MainWindow.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/UI/AgreementDialog.h"
#include "Application/UI/HomeView.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/AppProgressDialog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

const char* const MainWindow::UsedByOtherApplicationMark = " [USED BY OTHER APPLICATION]";

MainWindow::MainWindow(ApplicationExtended_Interface* application, QWidget* parent)
    : QMainWindow(parent), m_application(application), m_progressDialog(new AppProgressDialog(this))
{
    // Window actions: their shortcuts work while the window is active.
    m_actionTraceCurrentSource = new QAction(tr("Trace source to file"), this);
    m_actionTraceCurrentSource->setObjectName(QStringLiteral("actionTraceCurrentSource"));
    m_actionTraceCurrentSource->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    m_actionShowTI = new QAction(tr("Technical information"), this);
    m_actionShowTI->setObjectName(QStringLiteral("actionShowTI"));
    m_actionWebSearch = new QAction(tr("Check for updates..."), this);
    m_actionWebSearch->setObjectName(QStringLiteral("actionWebSearch"));
    m_actionValidateProject = new QAction(tr("Validate project"), this);
    m_actionValidateProject->setObjectName(QStringLiteral("actionValidateProject"));
    addActions({m_actionTraceCurrentSource, m_actionShowTI, m_actionWebSearch, m_actionValidateProject});
    const bool traceEnabled = m_application && m_application->GetCommandLineManager()
        && m_application->GetCommandLineManager()->IsTraceEnabled();
    SetTraceEnabled(traceEnabled);
    if (!m_application)
        return;
    connect(m_actionTraceCurrentSource, &QAction::triggered, this, [this]() { m_application->TraceCurrentSource(); });
    connect(m_actionShowTI, &QAction::triggered, this, [this]() { m_application->ShowTI(); });
    connect(m_actionWebSearch, &QAction::triggered, this, [this]() { m_application->WebSearchAll(); });
    connect(m_actionValidateProject, &QAction::triggered, this, [this]() {
        if (Project_Interface* project = m_application->GetProject())
            (void)m_application->ShowValidationError(project->ValidateProject(), /*offerRepair=*/false);
    });
}

void MainWindow::SetTraceEnabled(bool enabled)
{
    m_actionTraceCurrentSource->setVisible(enabled);
}

QAction* MainWindow::GetActionTraceCurrentSource() const
{
    return m_actionTraceCurrentSource;
}

QAction* MainWindow::GetActionShowTI() const
{
    return m_actionShowTI;
}

QAction* MainWindow::GetActionWebSearch() const
{
    return m_actionWebSearch;
}

QAction* MainWindow::GetActionValidateProject() const
{
    return m_actionValidateProject;
}

bool MainWindow::ShowEulaDialog()
{
    EulaDialog dialog(this);
    return dialog.exec() == QDialog::Accepted;
}

bool MainWindow::ShowVenueDatabaseEulaDialog()
{
    VenueDatabaseEulaDialog dialog(this);
    return dialog.exec() == QDialog::Accepted;
}

void MainWindow::LinkCabinets()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project)
        return;
    m_application->UpdateProgressMessage(tr("Linking cabinets ..."));
    m_application->ShowProgress(0, true, 0, 100, false, false);
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = project->GetSourceGroupsManager()->GetSourceGroups(
        /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
        /*withGroupsWithoutBalloonData=*/true);
    for (int i = 0; i < groups.size(); ++i)
    {
        // Links that cannot stay go first, then every cabinet that can
        // share its neighbour's channel is linked.
        groups.at(i)->ValidateLinking();
        groups.at(i)->LinkCabinets();
        m_application->ShowProgress((i + 1) * 100 / groups.size(), true, 0, 100, false, false);
    }
    m_application->UpdateProgressMessage(tr("Cabinets linked."));
    m_application->ShowProgress(100, false, 0, 100, false, false);
    m_application->SetChanged(true);
}

QScreen* MainWindow::GetLastSessionScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    settings.endGroup();
    if (geometry.isEmpty())
        return screen;
    QWidget scratch;
    if (!scratch.restoreGeometry(geometry))
        return screen;
    if (QScreen* found = QGuiApplication::screenAt(scratch.geometry().center()))
        screen = found;
    return screen;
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
