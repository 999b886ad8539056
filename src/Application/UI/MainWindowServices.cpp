/*
 * Passes the main window's requests on to the Application and hands its results back without
 * interpreting them. The window's commands thus call this object instead of the Application
 * itself. RunDialog is the exception: it needs no Application and runs the given dialog directly.
 * No method checks the stored pointer before using it, so the Application must exist for as long
 * as calls can arrive.
 */
#include "Application/UI/MainWindowServices.h"

#include "Application/Controller/Application.h"
#include <QDialog>

// Just stores the pointer and calls nothing on it; the parent, if given, deletes this object.
ApplicationMainWindowServices::ApplicationMainWindowServices(Application* application, QObject* parent)
    : QObject(parent), m_application(application)
{
}

int ApplicationMainWindowServices::AskUserSaveChanges(const QString& title)
{
    // The result is the chosen button's value; callers compare it with MessageBoxValues, where
    // Cancel means stop.
    return m_application->askUserSaveChanges(title);
}

Trevalo::ReturnData ApplicationMainWindowServices::NewProject()
{
    return m_application->NewProject();
}

Trevalo::ReturnData ApplicationMainWindowServices::LoadProject(const QString& path, bool addToRecentFiles)
{
    return m_application->LoadProject(path, addToRecentFiles);
}

bool ApplicationMainWindowServices::LoadExampleProject(const QString& path)
{
    return m_application->LoadExampleProject(path);
}

Trevalo::ReturnData ApplicationMainWindowServices::SaveProject(const QString& path)
{
    return m_application->SaveProject(path);
}

bool ApplicationMainWindowServices::IsForcedSaveAs() const
{
    return m_application->IsForcedSaveAs();
}

void ApplicationMainWindowServices::SetForcedSaveAs(bool forced)
{
    m_application->SetForcedSaveAs(forced);
}

bool ApplicationMainWindowServices::IsFirstSave() const
{
    return m_application->IsFirstSave();
}

void ApplicationMainWindowServices::CleanUpRecentFilesList(bool updateMainWindow)
{
    m_application->CleanUpRecentFilesList(updateMainWindow);
}

Trevalo::ReturnData ApplicationMainWindowServices::ImportVenue(const QString& path, bool rememberFolder)
{
    return m_application->ImportVenue(path, rememberFolder);
}

bool ApplicationMainWindowServices::ExportVenue(const QString& path)
{
    return m_application->ExportVenue(path);
}

Trevalo::ReturnData ApplicationMainWindowServices::ExportPartsListToCsv(const QString& path, int type)
{
    // The int is converted without a range check, so callers must pass a value of CsvExportType.
    return m_application->ExportPartsListToCsv(path, CsvHandler::CsvExportType(type));
}

void ApplicationMainWindowServices::ShowHelp(const QString& page)
{
    m_application->ShowHelp(page);
}

QString ApplicationMainWindowServices::AppDisplayName(bool withoutStatus) const
{
    return m_application->AppDisplayName(withoutStatus);
}

bool ApplicationMainWindowServices::CheckAcceptVenueDatabaseLicenseAgreement()
{
    return m_application->checkAcceptVenueDatabaseLicenseAgreement();
}

WebUpdateNamespace::WebUpdate* ApplicationMainWindowServices::GetWebUpdate() const
{
    return m_application->GetWebUpdate();
}

int ApplicationMainWindowServices::RunDialog(QDialog* dialog)
{
    // exec() blocks in its own event loop until the dialog closes, so a dialog on the caller's
    // stack works. The result is the dialog's code, which the print commands compare with
    // QDialog::Accepted. The dialog is not deleted here.
    return dialog->exec();
}
