#include "Application/UI/MainWindow.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

const char* const MainWindow::UsedByOtherApplicationMark = " [USED BY OTHER APPLICATION]";

MainWindow::MainWindow(ApplicationExtended_Interface* application, QWidget* parent)
    : QMainWindow(parent), m_application(application), m_progressDialog(new AppProgressDialog(this))
{
}

void MainWindow::Initialize()
{
    auto* content = new QWidget(this);
    content->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    auto* layout = new QVBoxLayout(content);
    m_projectLabel = new QLabel(content);
    m_projectLabel->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    m_projectLabel->setTextFormat(Qt::PlainText);
    m_projectLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_projectLabel);
    auto* recentTitle = new QLabel(tr("Recent projects"), content);
    layout->addWidget(recentTitle);
    m_recentList = new QListWidget(content);
    layout->addWidget(m_recentList, 1);
    setCentralWidget(content);
    resize(1024, 640);
    if (auto* application = dynamic_cast<Application*>(m_application))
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
    if (!m_projectLabel || !m_application || !m_application->GetProject())
        return;
    const Project_Interface* project = m_application->GetProject();
    QStringList lines;
    lines << tr("Project: %1").arg(project->GetName()) << tr("Author: %1").arg(project->GetAuthor())
          << tr("File: %1").arg(QDir::toNativeSeparators(m_application->GetCurrentFile()));
    QStringList groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : project->GetSourceGroupsManager()->GetSourceGroups(
             /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
             /*withGroupsWithoutBalloonData=*/true))
        groups << group->GetName();
    lines << tr("Source groups: %1").arg(groups.isEmpty() ? tr("none") : groups.join(QStringLiteral(", ")));
    lines << tr("Listening planes: %1").arg(project->GetVenueManager()->GetListeningPlanes().size());
    m_projectLabel->setText(lines.join(QLatin1Char('\n')));
}

void MainWindow::SetRecentFiles(const QStringList& files)
{
    if (!m_recentList)
        return;
    m_recentList->clear();
    for (const QString& file : files)
    {
        auto* item = new QListWidgetItem(QFileInfo(file).completeBaseName(), m_recentList);
        item->setToolTip(QDir::toNativeSeparators(file));
        item->setData(Qt::UserRole, file);
    }
}

void MainWindow::UpdateRecentFile(const QString& path)
{
    if (!m_recentList)
        return;
    for (int row = 0; row < m_recentList->count(); ++row)
    {
        QListWidgetItem* item = m_recentList->item(row);
        if (item->data(Qt::UserRole).toString() == path)
            item->setText(QFileInfo(path).completeBaseName());
    }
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
        application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Error"),
            tr("Failed to save project.\n\n%1").arg(saved.message), ApplicationExtended_Interface::ButtonOk,
            ApplicationExtended_Interface::ButtonOk);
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
