/*
 * Keeps the state of the program's own update in the settings and carries an update from offer to
 * installation. The offered version is compared with the running one, the base class downloads the
 * archive, and the finished download is recorded as mode 2 together with its stage folder.
 * processAppUpdate later reads that record and hands it to startAppUpdate, which asks the user,
 * ends the program and starts the installer. The mode is static and so shared by all instances,
 * while the stage path belongs to one object; both are written together by saveSettings.
 */
#include "Application/Controller/AppUpdateManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/Controller/StringHelpers.h"
#include "platform/UpdateInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

namespace WebUpdateNamespace
{
namespace
{
const QString SettingsGroup = QStringLiteral("AppUpdate");
const QString ModeKey = QStringLiteral("DoUpdate");
const QString NewVersionKey = QStringLiteral("NewVersionAvailable");
const QString InstallerPathKey = QStringLiteral("InstallerPath");
const QString NewStageKey = QStringLiteral("NewStage");
const QString ArchiveNameKey = QStringLiteral("ArchiveName");
const QString SaveFolderKey = QStringLiteral("PathSaveAppByUser");
const QString ArchiveSuffix = QStringLiteral(".zip");

QString Title()
{
    return QStringLiteral("Check for updates");
}
} // namespace

using kelvon::Platform::UpdateInstaller;

// The value -1 means that the settings have not been read in this process. processAppUpdate loads
// them only in that state, so later calls work with the mode in memory.
int AppUpdateManager::s_appUpdateMode = AppUpdateManager::UpdateModeNotRead;

AppUpdateManager::AppUpdateManager(ApplicationExtended_Interface* application, QObject* parent)
    : DownloadProperty(parent), m_application(application)
{
    // An installed update ends the program as File > Exit does: through the
    // main window's close path (its save question, the project's close, the
    // window's settings). The queued quit also ends a program whose event
    // loop has not started yet (a version installed at start-up).
    m_quit = [this]() {
        QWidget* window = m_application ? m_application->GetMainWindow() : nullptr;
        // QWidget::close returns false when the window refuses to close. No quit is queued then,
        // and startAppUpdate returns before it reaches the installer. Without a window only the
        // quit is queued.
        if (window && !window->close())
            return false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return true;
    };
    m_readOnly = [](const QString& stage) { return UpdateInstaller::IsReadOnly(stage); };
    connect(this, &DownloadProperty::fileDownloadFinished, this, &AppUpdateManager::on_updateDownloadFinished);
}

int AppUpdateManager::appUpdateMode()
{
    return s_appUpdateMode;
}

QString AppUpdateManager::DefaultInstallerPath()
{
    // Not the shared temporary folder: a folder there that another user
    // made first would refuse every later user's download.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Installer/");
}

void AppUpdateManager::setDefaultDestPath()
{
    setDestPath(DefaultInstallerPath());
}

// A missing mode key reads as 0, so the mode leaves the "not read" state here. The download folder
// is worked out anew instead of being taken from the settings; the stored path only serves to log
// that the folder has moved since the last run.
int AppUpdateManager::loadSettings()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    s_appUpdateMode = settings.value(ModeKey, int(UpdateModeNothingPending)).toInt();
    m_newVersion = settings.value(NewVersionKey, false).toBool();
    m_newStage = settings.value(NewStageKey).toString();
    m_archiveName = settings.value(ArchiveNameKey).toString();
    setDefaultDestPath();
    if (settings.contains(InstallerPathKey) && settings.value(InstallerPathKey).toString() != destPath())
        qWarning("CAppUpdateManager tempDir changed from %s to %s",
            qPrintable(settings.value(InstallerPathKey).toString()), qPrintable(destPath()));
    return 0;
}

// Writes this object's members over the stored ones, so loadSettings has to come first where an
// earlier run's stage must survive. A mode of -1 is stored as 0. The archive name is kept only
// together with a stage: when m_newStage is empty both keys are removed, even if m_archiveName
// still holds a name.
int AppUpdateManager::saveSettings()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    settings.setValue(ModeKey, s_appUpdateMode < 0 ? int(UpdateModeNothingPending) : s_appUpdateMode);
    settings.setValue(NewVersionKey, m_newVersion);
    settings.setValue(InstallerPathKey, destPath());
    if (m_newStage.isEmpty())
        settings.remove(NewStageKey);
    else
        settings.setValue(NewStageKey, m_newStage);
    if (m_newStage.isEmpty() || m_archiveName.isEmpty())
        settings.remove(ArchiveNameKey);
    else
        settings.setValue(ArchiveNameKey, m_archiveName);
    return 0;
}

void AppUpdateManager::setOffer(const QString& version, const QUrl& fileUrl, qint64 size, const QByteArray& sha256)
{
    m_webVersion = version;
    setFile(fileUrl, size, sha256);
}

// An unknown version on either side counts as "not newer". The flag is only ever raised here: a
// later check that finds nothing newer returns false but leaves m_newVersion as it was.
bool AppUpdateManager::checkForNewVersion()
{
    if (m_currentVersion.isEmpty() || m_webVersion.isEmpty())
        return false;
    const bool newer = isWebVersionNewer(m_currentVersion, m_webVersion);
    if (newer)
        m_newVersion = true;
    return newer;
}

bool AppUpdateManager::isWebVersionNewer(const QString& currentVersion, const QString& webVersion)
{
    return CompareVersions(currentVersion, webVersion) == VersionComparison::Newer;
}

AppUpdateManager::VersionComparison AppUpdateManager::CompareVersions(
    const QString& currentVersion, const QString& webVersion)
{
    const QStringList current = currentVersion.split(QLatin1Char('.'));
    const QStringList web = webVersion.split(QLatin1Char('.'));
    // QString::split keeps empty parts, so "1.2" has two parts and "1.2.0" three, and the two do
    // not compare. An empty string gives one empty part, which passes this test against "7" and
    // then fails the number conversion below.
    if (current.size() != web.size())
    {
        qWarning("No matching number of version parts (major/minor/bug-fix ...) for current version and web version");
        return VersionComparison::NotComparable;
    }
    for (int i = 0; i < current.size(); ++i)
    {
        bool ok = false;
        const uint currentPart = current.at(i).toUInt(&ok, 10);
        if (!ok)
        {
            qWarning("Failed to convert '%s' from current version to an uint", qPrintable(current.at(i)));
            return VersionComparison::NotComparable;
        }
        const uint webPart = web.at(i).toUInt(&ok, 10);
        if (!ok)
        {
            qWarning("Failed to convert '%s' from web version to an uint", qPrintable(web.at(i)));
            return VersionComparison::NotComparable;
        }
        // The first difference ends the loop, so later parts are not even converted. For 2.9.1
        // against 2.10.0 the first parts are equal, then 10 > 9 gives Newer without a look at the
        // third. Equal versions run through the loop and end as NotNewer.
        if (currentPart != webPart)
            return webPart > currentPart ? VersionComparison::Newer : VersionComparison::NotNewer;
    }
    return VersionComparison::NotNewer;
}

// Accepts a download only if the unpacked folder holds a stage with this program's executable at
// the same relative path as in the running installation. Otherwise both the folder and the archive
// are deleted and the download is reported as failed. On success the settings are saved before
// readyForUpdate is emitted, so the stage is on record even if a listener ends the program.
void AppUpdateManager::on_updateDownloadFinished()
{
    const QString stage = UpdateInstaller::NewStageIn(extractedFolder(), ExecutableInStage());
    if (stage.isEmpty())
    {
        // An empty path must not reach QDir, which takes it as the current directory:
        // removeRecursively would then delete the working folder.
        if (!extractedFolder().isEmpty())
            QDir(extractedFolder()).removeRecursively();
        QFile::remove(downloadedFile());
        Fail(Failed(tr("The update file holds no program of this kind.")));
        return;
    }
    m_newStage = stage;
    m_archiveName = downloadedName();
    s_appUpdateMode = UpdateModeDownloaded;
    saveSettings();
    emit readyForUpdate();
}

// With a stage folder /opt/app and the program at /opt/app/bin/prog this gives bin/prog, the path
// that NewStageIn looks for in a downloaded stage and that is handed to the installer.
QString AppUpdateManager::ExecutableInStage()
{
    return QDir(UpdateInstaller::StageFolder()).relativeFilePath(QCoreApplication::applicationFilePath());
}

void AppUpdateManager::Tell(int icon, const QString& text)
{
    if (m_application)
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxIcon(icon), Title(), text,
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// A return of 1 means that the program goes on as usual, whether nothing was pending, the folder
// was emptied or the installation did not take place. The settings must be loaded before the
// unfinished stages are removed, since m_newStage names the one folder to spare.
int AppUpdateManager::processAppUpdate(bool askUser)
{
    if (s_appUpdateMode == UpdateModeNotRead)
        loadSettings();
    // What a killed unpacking left; the stage waiting for installation stays.
    RemoveUnfinishedStages(m_newStage);
    if (s_appUpdateMode == UpdateModeCleanUp)
    {
        cleanUpDownload();
        return 1;
    }
    if (s_appUpdateMode == UpdateModeDownloaded)
        return startAppUpdate(askUser);
    return 1;
}

int AppUpdateManager::startAppUpdate(bool askUser)
{
    const QString stage = UpdateInstaller::StageFolder();
    const QString executable = ExecutableInStage();
    // The stored path is looked up again because the folder may have been emptied or changed since
    // the download; from here on newStage, not m_newStage, is what the installer gets.
    const QString newStage = UpdateInstaller::NewStageIn(m_newStage, executable);
    if (newStage.isEmpty())
    {
        // Nothing left to install (the download folder was emptied).
        cleanUpDownload();
        return 1;
    }
    // An older version stored its stages in the shared temporary folder,
    // where another user of the machine may own a folder on the way and put
    // any program there: such a stage is never offered nor installed.
    if (DropForeignStage(false))
        return 1;
    if (askUser && m_application
        && m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, Title(),
               tr("A new version of %1 has been downloaded. Install it now?\n%1 ends for this and starts again.")
                   .arg(QCoreApplication::applicationName()),
               ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
               ApplicationExtended_Interface::ButtonYes)
            != ApplicationExtended_Interface::ButtonYes)
        return 1;
    // The question may have stood open for long.
    if (DropForeignStage(askUser))
        return 1;
    if (m_readOnly && m_readOnly(stage))
    {
        // Nothing is tried again at the next start; the user may keep the
        // archive elsewhere.
        s_appUpdateMode = UpdateModeNothingPending;
        saveSettings();
        const int answer = m_application
            ? m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Update"),
                tr("Software update failed. Your application runs on a read-only file system.\nDo you want to "
                   "save the downloaded *.zip file of the new %1 version elsewhere?")
                    .arg(QCoreApplication::applicationName()),
                ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
                ApplicationExtended_Interface::ButtonYes)
            : int(ApplicationExtended_Interface::ButtonNo);
        if (answer == ApplicationExtended_Interface::ButtonYes)
            (void)saveDownloadedNewAppFile();
        return 1;
    }
    QString error;
    // Asked while the program still runs: after m_quit the window is closed, and a missing
    // installer would leave the user without a program and without an update.
    if (!UpdateInstaller::CanStart(&error))
    {
        Tell(ApplicationExtended_Interface::MessageBoxWarning,
            error + QLatin1Char('\n')
                + tr("%1 goes on running; the downloaded version is offered again at the next start.")
                      .arg(QCoreApplication::applicationName()));
        return 1;
    }
    // The program ends first, through the way out that asks for unsaved
    // changes and writes the window's settings; the installer waits for
    // this process to end. Changes the user gave up for the update are not
    // asked about again.
    if (m_unsavedChangesGivenUp && m_application)
        m_application->SetChanged(false);
    // The consent holds for one attempt. It is taken back even if the way out is refused next, so
    // a later attempt does not drop changes on the strength of an old answer.
    m_unsavedChangesGivenUp = false;
    if (m_quit && !m_quit())
        return 1; // the user stays; the version is offered again at the next start
    // Once more as the installer takes it: the way out may have asked and
    // saved for long.
    if (DropForeignStage(true))
        return 1;
    if (!UpdateInstaller::Start(stage, newStage, executable, &error))
    {
        Tell(ApplicationExtended_Interface::MessageBoxWarning,
            error + QLatin1Char('\n')
                + tr("The downloaded version is offered again at the next start of %1.")
                      .arg(QCoreApplication::applicationName()));
        return 1;
    }
    // Reached only once the installer has started. On the failures above, mode and stage stay
    // stored, which is what makes the next start offer the version again.
    s_appUpdateMode = UpdateModeNothingPending;
    m_newStage.clear();
    saveSettings();
    return 0;
}

bool AppUpdateManager::DropForeignStage(bool tell)
{
    if (IsOwnTree(m_newStage))
        return false;
    qWarning("The downloaded update in %s is dropped: a folder or file there belongs to another user, may be changed "
             "by another user or is a symbolic link",
        qUtf8Printable(QDir::toNativeSeparators(m_newStage)));
    // Clears m_newStage, so the path has to be logged before this call.
    cleanUpDownload();
    if (tell)
        Tell(ApplicationExtended_Interface::MessageBoxWarning,
            tr("The downloaded version of %1 is not installed: a folder or file of it, or a folder on the way to it, "
               "belongs to another user, may be changed by another user or is a symbolic link. It is no longer "
               "offered; the next check for updates downloads it anew.")
                .arg(QCoreApplication::applicationName()));
    return true;
}

// After a restart downloadedFile() no longer names the archive, so the folder is searched. Exactly
// one readable file is taken as the archive; with none or with two the result is empty, because
// nothing tells which one it would be.
QString AppUpdateManager::installerFile() const
{
    if (!downloadedFile().isEmpty() && QFileInfo(downloadedFile()).isFile())
        return downloadedFile();
    const QDir folder(destPath().isEmpty() ? DefaultInstallerPath() : destPath());
    if (!folder.exists())
        return {};
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Readable, QDir::NoSort);
    return files.size() == 1 ? files.first().absoluteFilePath() : QString();
}

QString AppUpdateManager::ProposedArchiveName(const QString& archive) const
{
    // An archive waits under its stage's name; the server's name says
    // what it is.
    const QString name = QFileInfo(archive).fileName();
    // The stored name comes from the server and is joined to a folder path later. With "app.zip"
    // the proposal is app.zip; "../app.zip" would lead out of the folder and ".app" would be a
    // hidden file, so for these the archive's own stage name is used.
    if (!name.startsWith(QLatin1String("stage-")) || m_archiveName.isEmpty() || m_archiveName.contains(QLatin1Char('/'))
        || m_archiveName.startsWith(QLatin1Char('.')))
        return name;
    return m_archiveName;
}

bool AppUpdateManager::saveDownloadedNewAppFile()
{
    const QString archive = installerFile();
    if (!m_application)
        return false;
    if (archive.isEmpty())
    {
        Tell(ApplicationExtended_Interface::MessageBoxWarning,
            tr("The downloaded version is no longer in %1.").arg(QDir::toNativeSeparators(destPath())));
        return false;
    }
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    QString folder = settings.value(SaveFolderKey).toString();
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString target = m_application->GetSaveFileName(tr("Save downloaded application version"),
        folder + QLatin1Char('/') + ProposedArchiveName(archive), tr("Archive files (*.zip)"));
    if (target.isEmpty())
        return false;
    // Done after the dialog, so the final name may differ from the one the user confirmed there;
    // the copy below therefore has to refuse an existing file by itself.
    StringHelpers::ForceFileNameExtension(target, ArchiveSuffix, Qt::CaseSensitive);
    // QFile::copy writes a temporary file beside the target and renames it:
    // an existing file is never replaced, a failed copy leaves nothing.
    if (!QFile::copy(archive, target))
    {
        Tell(ApplicationExtended_Interface::MessageBoxWarning,
            tr("The downloaded version could not be saved as %1 (the file exists already or cannot be written).")
                .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    // Remembered only after a successful copy, so a folder that could not be written is not
    // proposed next time.
    settings.setValue(SaveFolderKey, QFileInfo(target).absolutePath());
    return true;
}

void AppUpdateManager::cleanUpDownload()
{
    // Without this an empty path would make QDir stand for the current directory, and the loop
    // below would empty that.
    if (destPath().isEmpty())
        setDefaultDestPath();
    QDir folder(destPath());
    if (folder.exists())
    {
        for (const QFileInfo& entry :
            folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        {
            // A link to a folder also reports isDir. It is removed as a link, because going into
            // it would delete files outside the download folder.
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(entry.absoluteFilePath());
        }
    }
    m_newStage.clear();
    s_appUpdateMode = UpdateModeNothingPending;
    saveSettings();
}
} // namespace WebUpdateNamespace
