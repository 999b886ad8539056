// The window's project and venue file commands.

#include "Application/UI/MainWindow.h"
#include "Devices/UI/TiltmarkDialog.h"

#include "Common/Controller/ApplicationExtended_Interface.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/MainWindowServices.h"
#include "Application/UI/PasswordDialog.h"
#include "Acoustics/UI/AlignView.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "SourceGroups/UI/SourcesView.h"
#include "Venue/UI/VenueView.h"
#include "VenueVault/VenueVault/Data/JxFile.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Controller/ProjectFileKinds.h"
#include "Project/Data/ProjectInfo.h"
#include "Utility/Controller/StringHelpers.h"

#include <QAction>
#include <QMetaMethod>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

using Trevalo::MessageBoxValues;

namespace
{
using FileKind = ProjectFileKinds::Kind;
// Both include the dot, so they are appended to base names as they are. They are set during static
// initialization, so DottedSuffix must not depend on objects another source file sets up at that
// stage.
const QString ProjectSuffix = ProjectFileKinds::DottedSuffix(FileKind::Project);
const QString VenueSuffix = ProjectFileKinds::DottedSuffix(FileKind::Venue);
} // namespace

// Stores the pointer only; nothing here deletes the services set before. Call it before the first
// command to keep CommandServices from creating its own. After a null, the next command creates
// them again.
void MainWindow::SetCommandServices(MainWindowServices* services)
{
    m_commandServices = services;
}

// Creates the services on first use and returns the same object afterwards. The result is null
// when none were set and m_application is null or not an Application, so callers test it before
// use.
MainWindowServices* MainWindow::CommandServices()
{
    if (!m_commandServices)
    {
        // The project's life cycle, its files and the agreements are the
        // application object's alone.
        if (auto* application = dynamic_cast<Application*>(m_application))
            m_commandServices = new ApplicationMainWindowServices(application, this);
    }
    return m_commandServices;
}

// Returns the button the user chose, to be compared with the MessageBoxValues. It uses
// m_application unchecked.
int MainWindow::ShowBox(int icon, const QString& title, const QString& text, int buttons, int defaultButton)
{
    return m_application->ShowMessageBox(
        ApplicationExtended_Interface::MessageBoxIcon(icon), title, text, buttons, defaultButton);
}

// Called by Save and SaveAs once IsError() is true. The cancelled code is sorted out here, so both
// commands stay quiet in the same cases.
void MainWindow::ShowSaveFailure(const Trevalo::ReturnData& saved)
{
    // A cancel the user asked for is no failure: the progress window's
    // Cancel, a question of the save answered No, a view that stopped the
    // save and told why. The project stays marked as changed.
    if (saved.code == Trevalo::ReturnCancelled)
        return;
    ShowBox(MessageBoxValues::Critical, tr("Save project"), tr("Failed to save project.\n\n%1").arg(saved.message));
}

// Strips the folder and only the last suffix: "/shows/Tour.v2.abc" gives "Tour.v2". With no
// current file the result is empty.
QString MainWindow::CurrentBaseName() const
{
    return QFileInfo(m_application->GetCurrentFile()).completeBaseName();
}

// Changes the name in place, so callers pass a variable of their own and use it afterwards.
void MainWindow::ForceFileNameExtension(QString& fileName, const QString& suffix, Qt::CaseSensitivity cs)
{
    StringHelpers::ForceFileNameExtension(fileName, suffix, cs);
}

// The order matters: unsaved changes are settled first, then the file is chosen, then it is
// loaded. A cancel at either question leaves the current project loaded.
void MainWindow::on_actionOpen_triggered()
{
    const LongCommand command(*this);
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    const QString title = tr("Open project or venue");
    QString folder = m_application->GetPreferences()->GetRecentProjectSaveDirectory();
    // Before a project folder has been remembered, the default path is used.
    if (folder.isEmpty())
        folder = m_application->GetPreferences()->GetDefaultPath();
    // Only Cancel stops the command; any other answer goes on to the file dialog.
    if (services->AskUserSaveChanges(title) == MessageBoxValues::Cancel)
        return;
    const QString filter = ProjectFileKinds::Filter(
        tr("Trevalo files"), {FileKind::Project, FileKind::OlderProject, FileKind::XmlProject, FileKind::Venue});
    const QString path = m_application->GetOpenFileName(title, folder + QLatin1Char('/') + ProjectSuffix, filter);
    if (path.isEmpty())
        return;
    // The open tells the file's kind: a venue file goes to no recent list,
    // and the next Save asks for a project file instead of writing it.
    (void)services->LoadProject(path, /*addToRecentFiles=*/true); // reports its own failures
}

// Writes to the current file without asking, unless there is none or the services demand a new
// name; then the work passes to Save As.
void MainWindow::on_actionSave_triggered()
{
    const LongCommand command(*this);
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    const QString file = m_application->GetCurrentFile();
    if (file.isEmpty() || services->IsForcedSaveAs())
    {
        // Triggering the action also runs whatever else is connected to it. It is found by its
        // object name, so after a rename the direct call below takes over. Either way this
        // function's LongCommand is still alive when SaveAs creates its own, so the two must be
        // able to nest.
        if (auto* saveAs = findChild<QAction*>(QStringLiteral("actionSaveAs")))
            saveAs->trigger();
        else
            (void)SaveAs(); // shows its own failures
        return;
    }
    const Trevalo::ReturnData saved = services->SaveProject(file);
    if (saved.IsError())
        ShowSaveFailure(saved);
}

void MainWindow::on_actionSaveAs_triggered()
{
    (void)SaveAs(); // shows its own failures
}

// Returns true only after the project was written under the chosen name. A cancel, a failed save,
// missing services and an active CI run all return false; in the last two cases no dialog opens.
bool MainWindow::SaveAs()
{
    const LongCommand command(*this);
    MainWindowServices* services = CommandServices();
    if (!m_application || !services || m_application->GetCommandLineManager()->IsCIActive())
        return false;
    const Preferences* preferences = m_application->GetPreferences();
    const QFileInfo current(m_application->GetCurrentFile());
    QString name = current.fileName();
    // A current file of another kind keeps its base name and takes the project suffix, so the
    // proposal never carries, say, a venue suffix. The comparison is case-sensitive.
    if (!name.endsWith(ProjectSuffix))
        name = current.completeBaseName() + ProjectSuffix;
    QString proposal = QStringLiteral("%1/%2").arg(preferences->GetRecentProjectSaveDirectory(), name);
    // On a first save the proposal comes from the project's name instead of the current file.
    // Characters not allowed in file names are replaced, and without a project name "Untitled" is
    // used.
    if (services->IsFirstSave())
    {
        const QString projectName = m_application->GetProject() ? m_application->GetProject()->GetName() : QString();
        const QString base = projectName.isEmpty() ? QStringLiteral("Untitled")
                                                   : StringHelpers::ToValidFilename(projectName, QStringLiteral("_"));
        QString folder = preferences->GetRecentProjectSaveDirectory();
        if (folder.isEmpty())
            folder = preferences->GetDefaultPath();
        proposal = folder + QLatin1Char('/') + base + ProjectSuffix;
    }
    const QString filter = tr("Trevalo files") + QStringLiteral("(*") + ProjectSuffix + QStringLiteral(")");
    QString chosen = m_application->GetSaveFileName(tr("Save project"), proposal, filter);
    if (chosen.isEmpty())
        return false;
    // The suffix has to be settled before the save, since SaveProject gets this name as the file
    // to write.
    ForceFileNameExtension(chosen, ProjectSuffix, Qt::CaseSensitive);
    const Trevalo::ReturnData saved = services->SaveProject(chosen);
    if (saved.IsError())
    {
        ShowSaveFailure(saved);
        return false;
    }
    // Reached only after a successful save. After a cancel or a failure the flag keeps its value,
    // so a Save that had to ask for a name will ask again.
    services->SetForcedSaveAs(false);
    return true;
}

// Returns Ok only if the dialog was accepted; any other result, and missing services, count as
// Cancel. Callers therefore have two values to handle.
int MainWindow::RunTiltmarkDialog()
{
    MainWindowServices* services = CommandServices();
    if (!services)
        return MessageBoxValues::Cancel;
    Trevalo::TiltmarkDialog dialog(m_application, this);
    // The dialog lives on the stack and takes the connection with it when the function returns, so
    // the captured services pointer is used only while the dialog exists.
    connect(&dialog, &Trevalo::TiltmarkDialog::helpRequested, this,
        [services](const QString& page) { services->ShowHelp(page); });
    return services->RunDialog(&dialog) == MessageBoxValues::Ok ? MessageBoxValues::Ok : MessageBoxValues::Cancel;
}

// Asks until the password fits or the user gives up by closing the dialog or declining to retry.
// Giving up, missing services and a null projectInfo all return the same password-missing result.
Trevalo::ReturnData MainWindow::DisplayPasswordRequest(Q5577::DataModel::ProjectInfo* projectInfo)
{
    const Trevalo::ReturnData refused(
        Trevalo::ReturnPasswordMissing, QStringLiteral("Password protected file could not be opened."));
    MainWindowServices* services = CommandServices();
    if (!services || !projectInfo)
        return refused;
    // The request can come while the wait cursor shows.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    Trevalo::ReturnData result;
    // The override cursor set above has to be taken back once. The loop is therefore left with
    // break, never with return, so that every way out reaches the restore below.
    for (;;)
    {
        // A new dialog is made for each try, so nothing typed before is carried over.
        Trevalo::PasswordDialog dialog(services->AppDisplayName(false), this);
        if (services->RunDialog(&dialog) != MessageBoxValues::Ok)
        {
            result = refused;
            break;
        }
        const QString password = dialog.password();
        // A default-constructed ReturnData is the success result here.
        if (projectInfo->checkPassword(password))
        {
            result = Trevalo::ReturnData();
            break;
        }
        // Set before the box is shown, so declining to retry leaves the loop with the refusal
        // already in place.
        result = refused;
        if (ShowBox(MessageBoxValues::Critical, tr("Password protection"), tr("Your password is invalid."),
                MessageBoxValues::Retry | MessageBoxValues::Cancel, MessageBoxValues::Retry)
            != MessageBoxValues::Retry)
            break;
    }
    // Qt keeps override cursors on a stack: this removes the arrow and brings back a wait cursor
    // that was showing before.
    QApplication::restoreOverrideCursor();
    return result;
}

void MainWindow::on_actionImportVenueFromFile_triggered()
{
    if (!m_application)
        return;
    const QString start = QStringLiteral("%1").arg(m_application->GetPreferences()->GetRecentVenueSaveDirectory())
        + QLatin1Char('/') + VenueSuffix;
    const QString filter = tr("Trevalo venue files ") + QStringLiteral("(*") + VenueSuffix + QStringLiteral(")");
    const QString path = m_application->GetOpenFileName(tr("Import venue"), start, filter);
    // A cancelled dialog gives an empty path and nothing is imported. The import itself, the
    // refresh of the views and the failure message are shared with the database download.
    if (!path.isEmpty())
        ImportVenueFromFile(path, /*rememberFolder=*/true);
}

// Proposes the current file's base name with the venue suffix, in the folder for recent venue
// saves. A project that has no file yet is proposed as "Untitled".
void MainWindow::on_actionExportVenueToFile_triggered()
{
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    const QString current = m_application->GetCurrentFile();
    const QString name =
        (current.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(current).completeBaseName()) + VenueSuffix;
    const QString proposal =
        QStringLiteral("%1/%2").arg(m_application->GetPreferences()->GetRecentVenueSaveDirectory(), name);
    const QString filter = tr("Trevalo venue files ") + QStringLiteral("(*") + VenueSuffix + QStringLiteral(")");
    QString path = m_application->GetSaveFileName(tr("Export venue"), proposal, filter);
    if (path.isEmpty())
        return;
    ForceFileNameExtension(path, VenueSuffix, Qt::CaseSensitive);
    // The services answer only yes or no, so the message names the project but gives no reason.
    if (!services->ExportVenue(path))
    {
        const QString projectName = m_application->GetProject() ? m_application->GetProject()->GetName() : QString();
        ShowBox(MessageBoxValues::Warning, tr("Export venue"), tr("Failed to export venue of '%1'").arg(projectName));
    }
}

// Common end of both venue imports. The fromVenueDatabase flag changes only the wording of a
// failure; rememberFolder goes straight to the services.
void MainWindow::ImportVenueFromFile(const QString& path, bool rememberFolder, bool fromVenueDatabase)
{
    const LongCommand command(*this);
    MainWindowServices* services = CommandServices();
    if (path.isEmpty() || !m_application || !services)
        return;
    const Trevalo::ReturnData imported = services->ImportVenue(path, rememberFolder);
    if (!imported.IsError())
    {
        // Only a successful import refreshes the views. A cancelled or failed one returns without
        // touching them.
        UpdateVenueViews();
        return;
    }
    // The user stopped it and knows.
    if (imported.code == Trevalo::ReturnCancelled)
        return;
    if (!fromVenueDatabase)
    {
        const QString projectName = m_application->GetProject() ? m_application->GetProject()->GetName() : QString();
        QString text = tr("Failed to import venue of '%1'").arg(projectName);
        // A venue refused says why.
        if (!imported.message.isEmpty())
            text += QStringLiteral("\n\n") + imported.message;
        ShowBox(MessageBoxValues::Warning, tr("Import venue"), text);
        return;
    }
    // The download's temporary copy is named after the file on the server.
    QString text = tr("Failed to import the venue file '%1' from the venue database.")
                       .arg(kelvon::Data::VenueDatabase::JxFile::FileNameOfTempPath(path));
    if (!imported.message.isEmpty())
        text += QStringLiteral("\n\n") + imported.message;
    ShowBox(MessageBoxValues::Warning, tr("Import venue"), text);
}

// Each view is looked up in the window's child tree on every call, and one that does not exist is
// skipped. A new view that shows the venue needs an entry here to follow an import.
void MainWindow::UpdateVenueViews()
{
    if (auto* view = findChild<SourcesView*>())
        view->Update();
    if (auto* view = findChild<AlignView*>())
        view->Update();
    if (auto* view = findChild<VenueView*>())
        view->Update();
    if (auto* view = findChild<C3dPlotView*>())
        view->Update();
}

void MainWindow::on_actionImportVenueFromVenueDatabase_triggered()
{
    MainWindowServices* services = CommandServices();
    // The agreement is checked last, so the user is not asked about it when the command could not
    // run anyway. A refusal ends the command before the dialog is created.
    if (!m_application || !services || !services->CheckAcceptVenueDatabaseLicenseAgreement())
        return;
    // Paired with UnsetWaitCursor at the end. There is no return in between, and an added one
    // would leave the wait cursor on.
    m_application->SetWaitCursor();
    // The dialog is created at the first use and reused after that; as a child of the window it is
    // deleted with it. The connections are made in this block so that reopening does not repeat
    // them: a second import connection would import each download twice.
    if (!m_venueDbDialog)
    {
        m_venueDbDialog = new kelvon::Ui::VenueDatabase::VenueDbDialog(this);
        m_venueDbDialog->setObjectName(QStringLiteral("VenueDbDialog"));
        m_venueDbDialog->SetDayMode(m_application->GetPreferences()->IsDayMode());
        if (m_venueDbDialog->ConnectVdb(QStringLiteral("JSONREST")))
        {
            // The day/night toggle is the slot of the window's own shortcut.
            const int toggle = metaObject()->indexOfSlot("OnDayNightModeShortCutTriggered()");
            // indexOfSlot gives -1 when the window has no slot with exactly this signature. The
            // toggle is then left unconnected, and the other connections are still made.
            if (toggle >= 0)
                connect(m_venueDbDialog,
                    QMetaMethod::fromSignal(&kelvon::Ui::VenueDatabase::VenueDbDialog::DayModeChangeRequested), this,
                    metaObject()->method(toggle));
            // A download arrives as the path of a temporary file and goes on to
            // ImportVenueFromFile through this slot.
            connect(m_venueDbDialog, &kelvon::Ui::VenueDatabase::VenueDbDialog::ImportVenueFromTempFileRequest, this,
                &MainWindow::OnImportVenueFromTempFileRequest);
            connect(m_venueDbDialog, &kelvon::Ui::VenueDatabase::VenueDbDialog::HelpRequested, this,
                &MainWindow::OnVenueDatabaseHelpRequested);
            m_venueDbDialog->setWindowTitle(QStringLiteral("Venue Database"));
        }
    }
    // Runs on each call, for a new dialog as well as a kept one, and passes the screen the window
    // is on now.
    m_venueDbDialog->Open(screen());
    m_application->UnsetWaitCursor();
}

void MainWindow::OnImportVenueFromTempFileRequest(const QString& path)
{
    // A download's temporary folder is no folder to remember.
    ImportVenueFromFile(path, /*rememberFolder=*/false, /*fromVenueDatabase=*/true);
}
