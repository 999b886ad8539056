#pragma once

#include "Common/Controller/Common.h"
#include "Common/Controller/ShellServices_Interface.h"

#include <QObject>
#include <QString>

class Application;
class QDialog;

namespace WebUpdateNamespace
{
class WebUpdate;
}

// What the main window's commands ask of the application object beyond its
// service interface: the project's life cycle, the venue and part-list
// files, the agreements and the password question, with the shell's help
// and name that the pages' dialogs reach too. The window uses the
// application object's own (ApplicationMainWindowServices); a test hands in
// one that records the calls. GUI thread only.
class MainWindowServices : public ShellServices_Interface
{
public:
    virtual ~MainWindowServices() = default;

    // Yes, No or Cancel (the values of QMessageBox::StandardButton).
    virtual int AskUserSaveChanges(const QString& title) = 0;
    virtual Trevalo::ReturnData NewProject() = 0;
    virtual Trevalo::ReturnData LoadProject(const QString& path, bool addToRecentFiles) = 0;
    virtual bool LoadExampleProject(const QString& path) = 0;
    virtual Trevalo::ReturnData SaveProject(const QString& path) = 0;
    virtual bool IsForcedSaveAs() const = 0;
    virtual void SetForcedSaveAs(bool forced) = 0;
    virtual bool IsFirstSave() const = 0;
    virtual void CleanUpRecentFilesList(bool updateMainWindow) = 0;
    // Fails with the reason in the message.
    virtual Trevalo::ReturnData ImportVenue(const QString& path, bool rememberFolder) = 0;
    virtual bool ExportVenue(const QString& path) = 0;
    // type: 0 summary, 1 detailed. Fails with the reason in the message.
    virtual Trevalo::ReturnData ExportPartsListToCsv(const QString& path, int type) = 0;
    virtual bool CheckAcceptVenueDatabaseLicenseAgreement() = 0;
    // The update checker; null before it exists.
    virtual WebUpdateNamespace::WebUpdate* GetWebUpdate() const = 0;
    // Runs a dialog of a command modally and returns its result (exec).
    virtual int RunDialog(QDialog* dialog) = 0;
};

// The application object's answers; a Qt child of the window.
class ApplicationMainWindowServices : public QObject, public MainWindowServices
{
    Q_OBJECT

public:
    ApplicationMainWindowServices(Application* application, QObject* parent);

    int AskUserSaveChanges(const QString& title) override;
    Trevalo::ReturnData NewProject() override;
    Trevalo::ReturnData LoadProject(const QString& path, bool addToRecentFiles) override;
    bool LoadExampleProject(const QString& path) override;
    Trevalo::ReturnData SaveProject(const QString& path) override;
    bool IsForcedSaveAs() const override;
    void SetForcedSaveAs(bool forced) override;
    bool IsFirstSave() const override;
    void CleanUpRecentFilesList(bool updateMainWindow) override;
    Trevalo::ReturnData ImportVenue(const QString& path, bool rememberFolder) override;
    bool ExportVenue(const QString& path) override;
    Trevalo::ReturnData ExportPartsListToCsv(const QString& path, int type) override;
    void ShowHelp(const QString& page) override;
    QString AppDisplayName(bool withoutStatus) const override;
    bool CheckAcceptVenueDatabaseLicenseAgreement() override;
    WebUpdateNamespace::WebUpdate* GetWebUpdate() const override;
    int RunDialog(QDialog* dialog) override;

private:
    Application* m_application;
};
