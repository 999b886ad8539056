#pragma once

#include "Application/Controller/DownloadProperty.h"

#include <QString>

#include <functional>

class ApplicationExtended_Interface;

namespace WebUpdateNamespace
{
// The application's own update: how an offered version compares with the
// running one, the download of the offered stage archive and its
// installation by the staged installer.
//
// The persistent state is the settings group "AppUpdate": "DoUpdate" 0
// nothing pending, 2 a new stage has been downloaded, verified and
// unpacked and waits for installation ("NewStage" names its folder), 3 the
// download folder is to be emptied; "NewVersionAvailable"; "InstallerPath"
// the download folder. GUI thread.
class AppUpdateManager : public kelvon::CoreLib::WebUpdateNamespace::DownloadProperty
{
    Q_OBJECT

public:
    enum UpdateMode : int
    {
        UpdateModeNotRead = -1,
        UpdateModeNothingPending = 0,
        UpdateModeDownloaded = 2,
        UpdateModeCleanUp = 3
    };

    AppUpdateManager(ApplicationExtended_Interface* application, QObject* parent);

    int loadSettings();
    int saveSettings();
    // The temporary folder, the first label of the organisation domain, the
    // application name and "Installer".
    static QString DefaultInstallerPath();
    void setDefaultDestPath();
    void setAppCurrentVersion(const QString& version) { m_currentVersion = version; }
    static int appUpdateMode();
    // The offer of the update document: its version and, when it names
    // one, the stage archive with its size and SHA-256 digest.
    void setOffer(const QString& version, const QUrl& fileUrl, qint64 size, const QByteArray& sha256);
    QString webVersion() const { return m_webVersion; }
    bool newVersionFlag() const { return m_newVersion; }
    // Whether the offered version is newer; sets the new-version flag.
    bool checkForNewVersion();

    // Whether webVersion is newer than currentVersion, compared part by
    // part ("." separated) as unsigned 32-bit decimal numbers, the first
    // differing part deciding: 10.2.10 is newer than 10.2.3, 010.2 equals
    // 10.2. Versions with different part counts, or a part that is no such
    // number (an empty one too), do not compare: a warning names the
    // version and part, and the result is false.
    static bool isWebVersionNewer(const QString& currentVersion, const QString& webVersion);

    // The decision at program start: mode 3 empties the download folder,
    // mode 2 installs (asking first when askUser). 0 when the installer
    // was started, else 1.
    int processAppUpdate(bool askUser);
    // Installs the downloaded stage: the stage must be writable, the
    // installer must start; then the mode becomes 0 and the application
    // quits. When the installer does not start the user is told, the mode
    // stays 2 and the application goes on. 0 when started, else 1.
    int startAppUpdate(bool askUser);
    // Lets the user keep a copy of the downloaded stage archive: a save
    // dialog proposes its name in the folder chosen last ("PathSaveAppByUser",
    // else the home folder); the copy never replaces a file. True when it
    // was copied; a failed copy is told.
    bool saveDownloadedNewAppFile();
    // The downloaded archive: the file of this download, else the only file
    // in the download folder (after a restart). Empty when there is none.
    QString installerFile() const;
    // Empties the download folder; the mode becomes 0.
    void cleanUpDownload();
    QString newStagePath() const { return m_newStage; }
    // How the application is ended once the installer runs (queued quit of
    // the application by default).
    void SetQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    // Whether the stage cannot be replaced (its file system is read-only or
    // its folder may not be written); the platform's check by default.
    void SetReadOnlyCheck(std::function<bool(const QString&)> check) { m_readOnly = std::move(check); }

signals:
    void newVersionAvailable(bool newVersion);
    void readyForUpdate();

private:
    void on_updateDownloadFinished();
    // The executable relative to the stage folder.
    static QString ExecutableInStage();
    void Tell(int icon, const QString& text);

    ApplicationExtended_Interface* m_application = nullptr;
    QString m_currentVersion;
    QString m_webVersion;
    QString m_newStage;
    bool m_newVersion = false;
    std::function<void()> m_quit;
    std::function<bool(const QString&)> m_readOnly;
    static int s_appUpdateMode;
};
} // namespace WebUpdateNamespace
