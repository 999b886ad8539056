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
    // "Installer" in the user's cache folder of the application: each user
    // of the machine downloads into a folder of their own.
    static QString DefaultInstallerPath();
    void setDefaultDestPath();
    void setAppCurrentVersion(const QString& version) { m_currentVersion = version; }
    static int appUpdateMode();
    // The offer of the update index: its version and, when it names
    // one, the stage archive with its size and SHA-256 digest.
    void setOffer(const QString& version, const QUrl& fileUrl, qint64 size, const QByteArray& sha256);
    QString webVersion() const { return m_webVersion; }
    bool newVersionFlag() const { return m_newVersion; }
    // Whether the offered version is newer; sets the new-version flag.
    bool checkForNewVersion();

    enum class VersionComparison
    {
        NotNewer,
        Newer,
        NotComparable
    };
    // How webVersion compares with currentVersion, part by part ("."
    // separated) as unsigned 32-bit decimal numbers, the first differing
    // part deciding: 10.2.10 is newer than 10.2.3, 010.2 equals 10.2.
    // Versions with different part counts, or a part that is no such number
    // (an empty one too), do not compare: a warning names the version and
    // part.
    static VersionComparison CompareVersions(const QString& currentVersion, const QString& webVersion);
    // Whether CompareVersions finds webVersion newer.
    static bool isWebVersionNewer(const QString& currentVersion, const QString& webVersion);

    // The decision at program start: mode 3 empties the download folder,
    // mode 2 installs (asking first when askUser). 0 when the installer
    // was started, else 1.
    int processAppUpdate(bool askUser);
    // Installs the downloaded stage: the stage must be writable and the
    // installer there; a stored stage that is gone, or that is not the
    // user's own from the root down to its files
    // (DownloadProperty::IsOwnTree), is dropped (mode 0) unasked. It is
    // checked so again after the question and right before the installer
    // starts, and then dropped with a message. The program is ended
    // through the quit handler (the main window's close path), then the
    // installer starts and the mode becomes 0. When the installer is
    // missing the user is told, the mode stays 2 and the application goes
    // on; when the way out is refused (a Cancel at its save question)
    // nothing is installed now. 0 when the installer was started, else 1.
    int startAppUpdate(bool askUser);
    // The user chose not to save the project's changes for this update:
    // once the update is installed they are given up, and the way out asks
    // no second time.
    void setUnsavedChangesGivenUp(bool givenUp) { m_unsavedChangesGivenUp = givenUp; }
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
    // Ends the program before the installer runs: false when it stays (the
    // user cancelled the question on the way out). By default the
    // application's main window is closed, whose close path asks for
    // unsaved changes, closes the project and writes the window's settings,
    // and then the event loop is told to quit.
    void SetQuitHandler(std::function<bool()> quit) { m_quit = std::move(quit); }
    // Whether the stage cannot be replaced (its file system is read-only or
    // its folder may not be written); the platform's check by default.
    void SetReadOnlyCheck(std::function<bool(const QString&)> check) { m_readOnly = std::move(check); }

signals:
    void newVersionAvailable(bool newVersion);
    void readyForUpdate();

private:
    void on_updateDownloadFinished();
    // Drops the stored stage when it is not the user's own tree
    // (IsOwnTree): logged, and told when tell. True when dropped.
    bool DropForeignStage(bool tell);
    // The executable relative to the stage folder.
    static QString ExecutableInStage();
    void Tell(int icon, const QString& text);
    // The name a downloaded archive is offered to be saved under.
    QString ProposedArchiveName(const QString& archive) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QString m_currentVersion;
    QString m_webVersion;
    QString m_newStage;
    // The name the server gave the downloaded archive, proposed when it is
    // saved.
    QString m_archiveName;
    bool m_newVersion = false;
    bool m_unsavedChangesGivenUp = false;
    std::function<bool()> m_quit;
    std::function<bool(const QString&)> m_readOnly;
    static int s_appUpdateMode;
};
} // namespace WebUpdateNamespace
