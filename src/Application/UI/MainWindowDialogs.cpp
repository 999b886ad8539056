// The window's dialog launchers: new project and instance, help, about and
// the example and recent projects.

#include "Application/UI/MainWindow.h"

#include "Common/Controller/ApplicationExtended_Interface.h"

#include "Application/Controller/HelpContentManager_Abstract.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Application/Controller/WebUpdate.h"
#include "Application/UI/PreferencesDialog.h"
#include "Application/UI/ProjectSettingsDialog.h"
#include "Application/UI/SystemInfoDialog.h"
#include "Application/UI/MainWindowServices.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Controller/ExampleProjectProvider.h"
#include "Project/Controller/ProjectFileKinds.h"
#include "Utility/UI/UiUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifndef TREVALO_ABOUT_YEARS
// The guard makes each of these three values a fallback, so a definition passed in by the build
// wins. An override must itself be a string literal, because AboutText wraps it in QStringLiteral,
// and a bare number would not compile there.
#define TREVALO_ABOUT_YEARS "2026"
#endif
#ifndef TREVALO_ABOUT_COMPANY
#define TREVALO_ABOUT_COMPANY "Kelvon GmbH"
#endif
#ifndef TREVALO_ABOUT_WEB_ADDRESS
#define TREVALO_ABOUT_WEB_ADDRESS "https://www.trevalo.org"
#endif

using Trevalo::MessageBoxValues;

// The leading slash is part of the result: AboutText appends this page straight to the content
// base address and adds no separator of its own.
QString MainWindow::LicensesHelpPage()
{
    return QStringLiteral("/LicensesAndCredits.htm");
}

QString MainWindow::VenueDatabaseHelpPage()
{
    return QStringLiteral("/Q6620_VenuePage_Editor_AllElements_VenueDatabase.htm");
}

// The view number is the index into the table, so the entries must stay in the order of the view
// numbering. View 2 gives the sources page, while -1 or 9 lies outside the nine entries and gives
// the general viewer page.
QString MainWindow::HelpPageOfView(int view)
{
    static const char* const pages[] = {"/Q6620_HomeView.htm", "/Q6620_VenuePage.htm", "/Q6620_SourcesPage.htm",
        "/Q6620_AlignmentPage.htm", "/Q6620_3Dplot.htm", "/Q6620_RiggingPlot.htm", "/Q6620_AmplifiersPage.htm",
        "/Q6620_SnapShotManager.htm", "/Q6620_PartsList.htm"};
    // The upper bound is taken from the table itself, so a page appended for a new last view needs
    // no other change here. The cast keeps the comparison between signed numbers.
    if (view < 0 || view >= int(sizeof(pages) / sizeof(pages[0])))
        return QStringLiteral("/kvHelpViewer.htm");
    return QLatin1String(pages[view]);
}

// The script is expected one level above the directory of the executable: for a program in
// /opt/app/bin the result is /opt/app/startNewInstance.sh. cleanPath resolves the ".." in the text
// only, so the result says nothing about whether the script exists.
QString MainWindow::StartNewInstanceScript()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
        + QStringLiteral("/startNewInstance.sh");
}

// The script gets the path of the running executable as its only argument. The process is
// detached, so it goes on when this window's process ends.
void MainWindow::on_actionNewInstance_triggered()
{
    // A failed start is not reported: the user sees no second window.
    (void)QProcess::startDetached(StartNewInstanceScript(), {QCoreApplication::applicationFilePath()});
}

void MainWindow::on_actionHelp_triggered()
{
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    // The dialog is looked up by object name among the children of this window, so renaming it or
    // giving it another parent silently brings back the help page of the view. It must also be the
    // active window: a dialog left open behind the main window does not decide the page.
    QWidget* venueDatabase = findChild<QWidget*>(QStringLiteral("VenueDbDialog"));
    if (venueDatabase && venueDatabase->isVisible() && venueDatabase->isActiveWindow())
        services->ShowHelp(VenueDatabaseHelpPage());
    else
        services->ShowHelp(HelpPageOfView(m_application->GetSelectedView()));
}

void MainWindow::on_actionCredits_triggered()
{
    if (MainWindowServices* services = CommandServices())
        services->ShowHelp(LicensesHelpPage());
}

void MainWindow::OnVenueDatabaseHelpRequested()
{
    if (MainWindowServices* services = CommandServices())
        services->ShowHelp(VenueDatabaseHelpPage());
}

void MainWindow::on_actionShowTI_triggered()
{
    if (!m_application)
        return;
    // Success needs no message here; only an error opens a box, whose title is taken from the
    // action's text so that it follows the menu's wording.
    const Trevalo::ReturnData shown = m_application->ShowTI();
    if (shown.IsError())
        ShowBox(MessageBoxValues::Warning, UiUtilities::WithoutMnemonic(m_ui.actionShowTI->text()),
            tr("The technical information could not be shown.\n%1").arg(shown.message));
}

void MainWindow::on_actionWebSearch_triggered()
{
    if (m_application)
        m_application->WebSearchAll();
}

// The result is HTML and has to be shown with the RichText flag, as on_actionAbout_triggered does.
// The link colour is written into each anchor, black for day mode and white otherwise, so the
// caller must pass the current mode.
QString MainWindow::AboutText(bool dayMode)
{
    const QString colour = dayMode ? QStringLiteral("black") : QStringLiteral("white");
    const QString web = QStringLiteral(TREVALO_ABOUT_WEB_ADDRESS);
    // Values that end up in markup are escaped, so an ampersand in one of them is not read as the
    // start of an entity. Each link fills its places with one arg call taking several strings,
    // which replaces them in a single pass; a percent sign followed by a digit inside an address
    // is therefore not taken for a place marker.
    return tr("Version %1").arg(QCoreApplication::applicationVersion()) + QStringLiteral("<br><br>")
        + QStringLiteral("&copy; %1 %2<br>")
              .arg(QStringLiteral(TREVALO_ABOUT_YEARS), QStringLiteral(TREVALO_ABOUT_COMPANY).toHtmlEscaped())
        + QStringLiteral("<a href=\"%1\" style=\"color:%2\">%1</a><br><br>").arg(web.toHtmlEscaped(), colour)
        + QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
              .arg(HelpContentManager_Abstract::ContentBaseUrl() + LicensesHelpPage(), colour,
                  tr("Licenses and credits"));
}

void MainWindow::on_actionAbout_triggered()
{
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    ShowBox(MessageBoxValues::Logo | MessageBoxValues::RichText,
        services->AppDisplayName(false) + QStringLiteral(" - About"),
        AboutText(m_application->GetPreferences()->IsDayMode()));
}

// The order spares the user needless questions: a missing folder ends the command before anything
// is asked, and the save question comes before the file chooser. An empty path from the chooser
// leaves the current project loaded.
void MainWindow::on_actionExampleProjects_triggered()
{
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    const QString folder = ExampleProjectProvider::GetExampleProjectDir();
    if (!QFileInfo(folder).isDir())
    {
        qWarning("%s: could not find the example project directory!", Q_FUNC_INFO);
        return;
    }
    const QString title = tr("Open example project");
    if (services->AskUserSaveChanges(title) == MessageBoxValues::Cancel)
        return;
    const QString filter = ProjectFileKinds::Filter(tr("Trevalo files"), {ProjectFileKinds::Kind::Project});
    const QString path = m_application->GetOpenFileName(title, folder, filter);
    if (!path.isEmpty())
        LoadExampleProject(path);
}

// Does not ask about unsaved changes, so a caller has to settle that first, as
// on_actionExampleProjects_triggered does.
void MainWindow::LoadExampleProject(const QString& path)
{
    // The object needs a name: it then lives until the function returns and spans the load and the
    // message boxes, whereas an unnamed temporary would be gone at the end of this line.
    const LongCommand command(*this);
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    const QString title = tr("Open example project");
    const QString baseName = QFileInfo(path).completeBaseName();
    // A missing file leaves the current project untouched. Only a file that exists but fails to
    // load leads to the empty project further down.
    if (!QFileInfo::exists(path))
    {
        ShowBox(MessageBoxValues::Critical, title, tr("'%1' not found.").arg(baseName));
        return;
    }
    if (services->LoadExampleProject(path))
        return;
    ShowBox(MessageBoxValues::Critical, title, tr("Failed to open project '%1'.").arg(baseName));
    (void)services->NewProject(); // an empty project in place of the unreadable one
}

// Asks about unsaved changes itself, before it looks at the file. When the path no longer exists,
// the current project stays and the list of recent files is cleaned up after the message.
void MainWindow::LoadRecentProject(const QString& path)
{
    const LongCommand command(*this);
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    const QString title = tr("Open recent project");
    if (services->AskUserSaveChanges(title) == MessageBoxValues::Cancel)
        return;
    if (QFileInfo::exists(path))
    {
        (void)services->LoadProject(path, /*addToRecentFiles=*/true); // reports its own failures
        return;
    }
    ShowBox(MessageBoxValues::Critical, title, tr("File '%1' not found.").arg(path));
    services->CleanUpRecentFilesList(/*updateMainWindow=*/true);
}

void MainWindow::on_actionNew_triggered()
{
    NewProject(/*askToSave=*/true);
}

// With askToSave false the question is skipped and unsaved changes are the caller's concern. The
// settings dialog opens after the attempt to create the project, whatever that attempt returned.
void MainWindow::NewProject(bool askToSave)
{
    const LongCommand command(*this);
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    if (askToSave && services->AskUserSaveChanges(tr("Untitled")) == MessageBoxValues::Cancel)
        return;
    (void)services->NewProject(); // reports its own failures
    // The user names the new project first.
    ShowProjectSettingsDialog(Trevalo::ProjectSettingsTabGeneral);
}

void MainWindow::on_actionProjectSettings_triggered()
{
    ShowProjectSettingsDialog(Trevalo::ProjectSettingsTabGeneral);
}

void MainWindow::on_actionAirAbsorptionSettings_triggered()
{
    ShowProjectSettingsDialog(Trevalo::ProjectSettingsTabAirAbsorption);
}

void MainWindow::ShowProjectSettingsDialog(Trevalo::ProjectSettingsTabIndex tab)
{
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    // The dialog lives on the stack and has no parent, so this function is its only owner and it
    // is destroyed on return. The tab has to be chosen before RunDialog for the dialog to open on
    // it.
    Trevalo::ProjectSettingsDialog dialog(m_application, nullptr);
    dialog.setCurrentIndex(tab);
    (void)services->RunDialog(&dialog); // stores the settings itself when confirmed
}

void MainWindow::on_actionPreferences_triggered()
{
    ShowOptionsDialog(0);
}

// Values are copied into the dialog, the dialog runs, and they are copied back only when it was
// accepted. A new preference therefore needs a line in both halves: without the first, accepting
// would overwrite the stored value with the dialog's default.
void MainWindow::ShowOptionsDialog(int tab)
{
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    Preferences* preferences = m_application->GetPreferences();
    WebUpdateNamespace::WebUpdate* webUpdate = services->GetWebUpdate();
    // Without a project there is no view manager. The gradient setting is then neither filled in
    // nor stored, and the web update values are skipped in the same way when there is no web
    // update object.
    ViewManager* viewManager = m_application->GetProject() ? m_application->GetProject()->GetViewManager() : nullptr;
    PreferencesDialog dialog(m_application, this);
    if (webUpdate)
    {
        dialog.SetWebUpdateMode(webUpdate->webUpdateMode());
        dialog.SetWebUpdateDaysBetweenSearch(webUpdate->daysBetweenWebSearch());
    }
    dialog.SetDayMode(preferences->IsDayMode());
    if (viewManager)
        dialog.SetSplGradients(viewManager->ShowSplGradients());
    dialog.SetMSAAValue(preferences->GetMSAAQuality());
    dialog.SetCurrentIndex(tab);
    dialog.SetLoadLastProjectOnProgramStart(preferences->IsLoadLastProjectOnProgramStart());
    dialog.SetStartNewProjectWithExampleData(preferences->IsStartNewProjectWithExampleData());
    dialog.SetCsvSeparator(preferences->GetCsvSeparator());
    dialog.SetSpinComboBoxesByWheel(preferences->SpinComboBoxesByWheel());
    dialog.SetScrollBackToZoomOut(preferences->ScrollBackToZoomOut());
    dialog.SetRightButtonToRotate(preferences->RightButtonToRotate());
    if (services->RunDialog(&dialog) == QDialog::Accepted)
    {
        if (webUpdate)
        {
            webUpdate->setWebUpdateMode(dialog.GetWebUpdateMode());
            webUpdate->setDaysBetweenWebSearch(dialog.GetWebUpdateDaysBetweenSearch());
        }
        preferences->SetDayMode(dialog.IsDayMode());
        if (viewManager)
            viewManager->SetShowSplGradients(dialog.GetSplGradients());
        preferences->SetMSAAQuality(dialog.GetMSAAValue());
        preferences->SetLoadLastProjectOnProgramStart(dialog.IsLoadLastProjectOnProgramStart());
        preferences->SetStartNewProjectWithExampleData(dialog.IsStartNewProjectWithExampleData());
        preferences->SetCsvSeparator(dialog.GetCsvSeparator());
        preferences->SetSpinComboBoxesByWheel(dialog.SpinComboBoxesByWheel());
        preferences->SetScrollBackToZoomOut(dialog.ScrollBackToZoomOut());
        preferences->SetRightButtonToRotate(dialog.RightButtonToRotate());
        // Comes after all the setters so that the values just accepted are part of what is
        // written.
        preferences->WriteUserSettings();
    }
    // Runs after a cancelled dialog as well.
    UpdateCommandActions();
}

void MainWindow::on_actionSystemInfo_triggered()
{
    MainWindowServices* services = CommandServices();
    if (!m_application || !services)
        return;
    SystemInfoDialog dialog(m_application, services->GetWebUpdate(), this);
    dialog.setModal(true);
    (void)services->RunDialog(&dialog);
}
