// The project's files besides the project file itself: the viewer file,
// venue files and older XML projects.

#include "Project/Data/TrevaloProject.h"
#include "Project/Controller/ProjectFileKinds.h"
#include "Project/Data/TrevaloProjectProgress.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/DspChannel.h"
#include "Devices/Data/RemoteDriverQueries.h"
#include "Project/Controller/ProjectFileReplacer.h"
#include "Project/Controller/ProjectXmlFile.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/DatabaseDefinitions.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/XmlNumber.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Utility/Controller/XmlText.h"
#include "Utility/Controller/OutsideText.h"
#include "Utility/Controller/OutsideFile.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <memory>

namespace
{

const QString XmlRootName = QStringLiteral("Trevalo");

// Restores the application's operating state when the operation ends, on
// every path.
class OperatingStateScope
{
public:
    OperatingStateScope(ApplicationExtended_Interface* application, ApplicationExtended_Interface::OperatingState state)
        : m_application(application), m_previous(application->SetOperatingState(state))
    {
    }
    ~OperatingStateScope() { Restore(); }

    void Restore()
    {
        if (m_application)
            m_application->SetOperatingState(m_previous);
        m_application = nullptr;
    }

private:
    ApplicationExtended_Interface* m_application;
    ApplicationExtended_Interface::OperatingState m_previous;
};

// Whether the bytes of a venue file or an older XML project lie within the
// bounds of what a venue may bring, found before they are parsed: the
// parse of a file of 100 000 planes alone took seconds and more than a
// gigabyte. The venue's elements are counted by their tags, the document's
// elements and attributes by their '<' and '=' (text that holds them counts
// too); a file in another encoding than UTF-8 has its venue counted again
// once parsed.
bool IsVenueContentWithinBounds(const QByteArray& content)
{
    if (content.size() > VenueManager::MaximumFileBytes)
        return false;
    if (content.count('<') + content.count('=') > VenueManager::MaximumFileNodes)
        return false;
    const QByteArray tag("<RoomObject");
    int elements = 0;
    for (int at = content.indexOf(tag); at >= 0; at = content.indexOf(tag, at + tag.size()))
    {
        const char next = at + tag.size() < content.size() ? content.at(at + tag.size()) : '>';
        if (next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\n' || next == '\r')
            ++elements;
        if (elements > VenueManager::MaximumElements)
            return false;
    }
    return true;
}

// The elements of a venue element, its groups' members counted.
int CountVenueElements(const QDomElement& venue, int depth = 0)
{
    int count = 0;
    const QString tag = QStringLiteral("RoomObject");
    for (QDomElement element = venue.firstChildElement(tag);
         !element.isNull() && count <= VenueManager::MaximumElements; element = element.nextSiblingElement(tag))
        count += 1 + (depth < RoomObjectGroup::MaximumNestingDepth ? CountVenueElements(element, depth + 1) : 0);
    return count;
}

QString OlderVersionText(const QString& path, int major, int minor)
{
    return QObject::tr("File '%1' was created using an older version of Trevalo (V%2.%3). Please check all settings "
                       "and save the file again.")
        .arg(QFileInfo(path).completeBaseName())
        .arg(major)
        .arg(minor);
}

} // namespace

Trevalo::ReturnData TrevaloProject::ConfirmValidationFindings()
{
    const QList<Trevalo::ReturnData> findings = ValidateProject();
    if (findings.isEmpty())
        return {};
    if (IsInteractive())
        return m_application->ShowValidationError(findings, true);
    for (const Trevalo::ReturnData& finding : findings)
        qWarning("%s", qUtf8Printable(finding.message));
    return {};
}

// ---- Viewer file ------------------------------------------------------------

Trevalo::ReturnData TrevaloProject::ExportProject(const QString& path)
{
    if (!m_application || !m_projectServiceProvider)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("The project has no application services."));

    const QString targetPath = path.isEmpty() ? m_application->GetCurrentFile() : path;
    const QFileInfo target(targetPath);
    // The viewer takes its files by the exact suffix alone.
    if (ProjectFileKinds::KindOf(targetPath, Qt::CaseSensitive) != ProjectFileKinds::Kind::Viewer)
        return Trevalo::ReturnData(Trevalo::ReturnUnknownFileType, tr("Unknown file type."));

    Trevalo::ReturnData result = ConfirmValidationFindings();
    if (result.IsError())
        return result;

    UpdateProgressMessage(tr("Exporting project '%1'...").arg(target.fileName()));
    ShowProgress(ProjectProgress::None, true);

    // The viewer file is built under a temporary name beside the target
    // and renamed over it only when complete: a failed export leaves an
    // existing file as it was.
    QString temporaryPath;
    TakeFailure(result, ReserveExportFile(target, temporaryPath));
    if (!result.IsError())
        result = WriteViewerFile(temporaryPath, targetPath);
    if (!result.IsError())
        TakeFailure(result, PutExportInPlace(temporaryPath, targetPath));
    if (!temporaryPath.isEmpty() && QFile::exists(temporaryPath))
        QFile::remove(temporaryPath);

    ShowProgress(ProjectProgress::Complete, true);
    if (result.IsError())
    {
        UpdateProgressMessage(tr("Failed to export project '%1'. %2").arg(targetPath, result.message));
        ShowProgress(ProjectProgress::None, false);
    }
    else
    {
        UpdateProgressMessage(tr("Project '%1' exported successfully.").arg(targetPath));
        ShowProgress(ProjectProgress::Complete, false);
    }
    return result;
}

Trevalo::ReturnData TrevaloProject::ReserveExportFile(const QFileInfo& target, QString& temporaryPath)
{
    const QString targetPath = target.filePath();
    const bool targetBlocked = target.exists() && !target.isWritable();
    if (targetBlocked || !QFileInfo(target.absolutePath()).isWritable())
    {
        qCritical("Failed to overwrite %s.", qUtf8Printable(targetPath));
        UpdateProgressMessage(tr("Failed to overwrite file"));
        ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Export of veloxp file"),
            tr("Cannot overwrite file %1.\nIt might be currently opened by another application.").arg(targetPath));
        return Trevalo::ReturnData(Trevalo::ReturnFileNotWritable, tr("Failed to overwrite file."));
    }
    if (QSqlDatabase::contains(ProjectDatabaseConnectionName))
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, tr("Failed to open database."));
    QTemporaryFile reserved(target.absoluteFilePath() + QStringLiteral(".part"));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return Trevalo::ReturnData(Trevalo::ReturnFileNotWritable, tr("Failed to overwrite file."));
    temporaryPath = reserved.fileName();
    reserved.close();
    return {};
}

Trevalo::ReturnData TrevaloProject::WriteViewerFile(const QString& temporaryPath, const QString& targetPath)
{
    Trevalo::ReturnData result;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ProjectDatabaseConnectionName);
        database.setDatabaseName(temporaryPath);
        if (!database.open())
        {
            UpdateProgressMessage(tr("Failed to export project '%1'.").arg(targetPath));
            result = Trevalo::ReturnData(Trevalo::ReturnNotOpen, tr("Failed to open database."));
        }
        else
        {
            for (const char* pragma :
                {"PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY", "PRAGMA temp_store = MEMORY"})
            {
                QSqlQuery query(database);
                query.exec(QString::fromLatin1(pragma));
            }
            const QSharedPointer<TableVersions> versions = m_projectServiceProvider->GetTableVersions();
            result = CreateDatabaseArchitecture(database);
            if (!result.IsError())
                result = versions->InitDbTableVersions(DatabaseDefinitions::TableCount);
            if (!result.IsError())
                result = versions->WriteDbTableVersions(ProjectDatabaseConnectionName);
            if (!result.IsError())
                result = WriteProjectInformation();
            if (!result.IsError())
                result = m_projectServiceProvider->GetProjectSettings()->Write(ProjectDatabaseConnectionName);
            ShowProgress(ProjectProgress::Export::SettingsWritten, true);
            if (!result.IsError())
                result = m_sourceGroupsManager->WriteSourceGroups(ProjectDatabaseConnectionName, true,
                    ProgressBetween(
                        ProjectProgress::Export::SettingsWritten, ProjectProgress::Export::SourceGroupsWritten));
            ShowProgress(ProjectProgress::Export::SourceGroupsWritten, true);
            if (!result.IsError())
                result = m_devicesManager->Write(ProjectDatabaseConnectionName);
            ShowProgress(ProjectProgress::Export::DevicesWritten, true);
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(ProjectDatabaseConnectionName);
    return result;
}

Trevalo::ReturnData TrevaloProject::PutExportInPlace(const QString& temporaryPath, const QString& targetPath)
{
    QString error;
    if (!ProjectFileReplacer::TakeOverPermissions(temporaryPath, targetPath, &error)
        || !ProjectFileReplacer::SyncFile(temporaryPath, &error)
        || !ProjectFileReplacer::ReplaceFile(temporaryPath, targetPath, &error))
    {
        qCritical("Failed to overwrite %s: %s", qUtf8Printable(targetPath), qUtf8Printable(error));
        UpdateProgressMessage(tr("Failed to overwrite file"));
        ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Export of veloxp file"),
            tr("Cannot overwrite file %1.\nIt might be currently opened by another application.").arg(targetPath));
        return Trevalo::ReturnData(Trevalo::ReturnFileNotWritable, tr("Failed to overwrite file."));
    }
    ProjectFileReplacer::SyncDirectory(QFileInfo(targetPath).absolutePath());
    return {};
}

// ---- Venue files --------------------------------------------------------------

int TrevaloProject::WriteVenueFile(const QString& path)
{
    if (!m_venueManager)
        return Trevalo::ReturnFailed;
    QDomDocument document(XmlRootName);
    QDomElement root = document.createElement(XmlRootName);
    root.setAttribute(QStringLiteral("Version"),
        QStringLiteral("%1.%2.%3").arg(AppVersionMajor).arg(AppVersionMinor).arg(AppVersionBugfix));
    document.appendChild(root);
    ShowProgress(ProjectProgress::VenueFileWrite::RootWritten, true);

    QDomElement project = document.createElement(QStringLiteral("Project"));
    const auto addText = [&](const QString& name, const QString& text) {
        QDomElement element = document.createElement(name);
        element.appendChild(document.createTextNode(text));
        project.appendChild(element);
    };
    project.setAttribute(QStringLiteral("Name"), m_projectInfo ? m_projectInfo->projectName() : QString());
    addText(QStringLiteral("Date"),
        m_projectInfo ? m_projectInfo->projectDateTimeUTC().toUTC().date().toString(QStringLiteral("dd.MM.yyyy"))
                      : QString());
    addText(QStringLiteral("Author"), m_projectInfo ? m_projectInfo->authorName() : QString());
    addText(QStringLiteral("Comments"), m_projectInfo ? m_projectInfo->comment() : QString());
    root.appendChild(project);
    ShowProgress(ProjectProgress::VenueFileWrite::ProjectWritten, true);

    QDomElement venue = document.createElement(QStringLiteral("Venue"));
    venue.setAttribute(QStringLiteral("Version"), QString::number(RoomObject::CurrentXmlVersion));
    root.appendChild(venue);
    const bool venueWritten = m_venueManager->Write(venue);
    // The project's name, author and comment may hold characters that XML
    // 1.0 cannot carry, like the venue's names.
    XmlText::SanitizeTree(root);
    ShowProgress(90, true);

    // A venue that failed to write itself does not replace the file.
    int result = Trevalo::ReturnFailed;
    if (venueWritten)
    {
        QString error;
        result = ProjectXmlFile::Write(path, document, 4, &error) ? Trevalo::ReturnSuccess
                                                                  : Trevalo::ReturnDatabaseFileMissing;
        if (result != Trevalo::ReturnSuccess)
            qWarning("Failed to write the venue file %s: %s", qUtf8Printable(path), qUtf8Printable(error));
    }
    ShowProgress(ProjectProgress::Complete, true);
    return result;
}

namespace
{
std::function<qint64()>& ReadTurnClock()
{
    static std::function<qint64()> clock;
    return clock;
}
} // namespace

void TrevaloProject::SetReadTurnClock(std::function<qint64()> clock)
{
    ReadTurnClock() = std::move(clock);
}

std::function<bool(int read, int count)> TrevaloProject::VenueReadProgress(int from, int to, bool& cancelled)
{
    // Each update paints the progress window and runs the event loop: a
    // few a second show the read going, keep the window answering and take
    // a Cancel at once; on a loaded machine no more elements than a turn's
    // share go without one.
    constexpr qint64 millisecondsPerUpdate = 100;
    constexpr int elementsPerUpdate = 1024;
    struct Updates
    {
        QElapsedTimer steady;
        std::function<qint64()> clock;
        qint64 since = 0;
        int lastRead = 0;
    };
    auto updates = std::make_shared<Updates>();
    updates->steady.start();
    updates->clock = ReadTurnClock();
    if (!updates->clock)
        updates->clock = [updates = updates.get()] { return updates->steady.elapsed(); };
    updates->since = updates->clock();
    return [this, from, to, &cancelled, updates](int read, int count) {
        const qint64 now = updates->clock();
        if (read == 0 || read - updates->lastRead >= elementsPerUpdate || now - updates->since >= millisecondsPerUpdate)
        {
            updates->since = now;
            updates->lastRead = read;
            ShowProgress(count > 0 ? from + (to - from) * read / count : from, true);
        }
        cancelled = m_application->IsProgressCancelled();
        return !cancelled;
    };
}

bool TrevaloProject::ParseXmlAside(
    const QByteArray& content, QDomDocument& document, int parsedProgress, bool& cancelled, QString* error)
{
    return ProjectXmlFile::ParseAside(
        content, document,
        [this, parsedProgress](double parsedShare) {
            ShowProgress(int(parsedProgress * parsedShare), true);
            return !m_application->IsProgressCancelled();
        },
        &cancelled, error);
}

int TrevaloProject::ReadVenueFile(const QString& path)
{
    m_venueFileRefusal.clear();
    if (!m_application || !m_venueManager)
        return Trevalo::ReturnFailed;
    QByteArray bytes;
    if (const int refusal = TakeVenueFileBytes(path, bytes); refusal != Trevalo::ReturnSuccess)
    {
        ShowProgress(ProjectProgress::Complete, true);
        return refusal;
    }
    OperatingStateScope state(m_application, ApplicationExtended_Interface::OperatingStateImportingVenue);
    // The read of a large venue takes seconds: it can stop, and the venue
    // stays as it was.
    m_application->SetProgressCancellable(true);
    const auto notCancellable = qScopeGuard([this] { m_application->SetProgressCancellable(false); });
    // A refusal or a Cancel ends the import with the venue as it was.
    const auto end = [this, &state](int code) {
        state.Restore();
        ShowProgress(ProjectProgress::Complete, true);
        return code;
    };

    QDomDocument document;
    const auto release = qScopeGuard([&document] { ProjectXmlFile::ReleaseLater(document); });
    // The parse runs aside and the window answers meanwhile: a Cancel
    // drops the document wherever the parse is.
    bool parseCancelled = false;
    QString parseError;
    const bool parsed =
        ParseXmlAside(bytes, document, ProjectProgress::VenueFileRead::Parsed, parseCancelled, &parseError);
    if (parseCancelled)
        return end(Trevalo::ReturnCancelled);
    const QDomElement root = document.firstChildElement(XmlRootName);
    bool older = false;
    if (!parsed || !TakeVenueFileVersion(root, path, older))
    {
        if (!parsed)
            m_venueFileRefusal = parseError;
        return end(Trevalo::ReturnUnknownFileType);
    }
    const QDomElement venue = root.firstChildElement(QStringLiteral("Venue"));
    if (CountVenueElements(venue) > VenueManager::MaximumElements)
        return end(Trevalo::ReturnTooLarge);
    QStringList repairs;
    bool cancelled = false;
    const int result = ReplaceVenueWithFile(venue, repairs, cancelled);
    if (cancelled)
        return end(Trevalo::ReturnCancelled);
    TellVenueImported(older);

    state.Restore();
    ShowProgress(ProjectProgress::Complete, true);
    // Once for the import, naming every element whose numbers were
    // replaced.
    if (!repairs.isEmpty())
        ShowMessageBox(
            ApplicationExtended_Interface::MessageBoxWarning, tr("Import venue"), VenueManager::RepairsText(repairs));
    return result;
}

int TrevaloProject::TakeVenueFileBytes(const QString& path, QByteArray& bytes)
{
    // Read once, through the door: the bounds and the parse take the same
    // bytes, and a named pipe, a device or a folder is refused unread.
    const OutsideFile::Result file = OutsideFile::Read(path, VenueManager::MaximumFileBytes);
    if (!file.IsRead() && file.kind != OutsideFile::Kind::TooLarge)
    {
        m_venueFileRefusal = file.error;
        return Trevalo::ReturnUnknownFileType;
    }
    if (!file.IsRead() || !IsVenueContentWithinBounds(file.bytes))
        return Trevalo::ReturnTooLarge;
    bytes = file.bytes;
    return Trevalo::ReturnSuccess;
}

bool TrevaloProject::TakeVenueFileVersion(const QDomElement& root, const QString& path, bool& older)
{
    const QStringList version = root.attribute(QStringLiteral("Version")).split(QLatin1Char('.'));
    if (version.size() < 2)
        return false;
    const int major = version.at(0).toInt();
    const int minor = version.at(1).toInt();
    older = major < 10;
    if (older)
        ShowMessageBox(
            ApplicationExtended_Interface::MessageBoxInformation, QString(), OlderVersionText(path, major, minor));
    return true;
}

int TrevaloProject::ReplaceVenueWithFile(const QDomElement& venue, QStringList& repairs, bool& cancelled)
{
    // The file is read into a venue of its own, which replaces the current
    // one only once it was read completely.
    VenueManager imported(m_application, m_projectServiceProvider);
    imported.SetReadProgress(VenueReadProgress(
        ProjectProgress::VenueFileRead::Parsed, ProjectProgress::VenueFileRead::ElementsRead, cancelled));
    const bool read = imported.Read(venue);
    if (cancelled)
        return Trevalo::ReturnCancelled;
    if (!read)
        return Trevalo::ReturnFailed;
    repairs = imported.TakeReadRepairs();
    if (venue.attribute(QStringLiteral("Version"), QStringLiteral("1")).toInt() < RoomObject::CurrentXmlVersion)
        imported.RecalculateRoomObjectsOrder();
    else
        imported.UpdateRoomObjectsOrderAfterImport();
    // Past this the read is done: the replacement no longer stops.
    m_application->SetProgressCancellable(false);
    m_venueManager->ReplaceRoomObjects(imported);
    return Trevalo::ReturnSuccess;
}

void TrevaloProject::TellVenueImported(bool older)
{
    ShowProgress(ProjectProgress::VenueFileRead::VenueReplaced, true);
    ShowProgress(ProjectProgress::VenueFileRead::AlignmentStarted, true);
    if (m_sourceGroupsManager)
        m_sourceGroupsManager->CalculateAlignment();
    ShowProgress(ProjectProgress::VenueFileRead::AlignmentCalculated, true);
    emit RoomSettingsAboutToBeChanged();
    emit VenueReset();
    ShowProgress(ProjectProgress::VenueFileRead::VenueReset, true);
    UpdateProgressMessage(tr("Updating project to new venue..."));
    emit RoomSettingsChanged();
    m_application->SetCurrentLoadedFileIsOlderTrevaloVersion(older);
}

// ---- Older XML projects -----------------------------------------------------------

bool TrevaloProject::IsConvertedXmlVersion(int major, int minor, int patch)
{
    return major < 6 || (major == 6 && minor < 7) || (major == 6 && minor == 7 && patch < 7);
}

Trevalo::ReturnData TrevaloProject::ParseXmlProject(const QString& path, QDomDocument& document)
{
    // Read once, through the door, as a venue file is.
    const OutsideFile::Result file = OutsideFile::Read(path, VenueManager::MaximumFileBytes);
    if (!file.IsRead() && file.kind != OutsideFile::Kind::TooLarge)
        return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing, file.error);
    if (!file.IsRead() || !IsVenueContentWithinBounds(file.bytes))
        return Trevalo::ReturnData(Trevalo::ReturnTooLarge, VenueManager::TooLargeFileText());
    // Parsed aside, as an import does, so that the window answers and the
    // bar moves; a Cancel during the parse leaves the project to the
    // caller, which keeps the one that was open.
    bool parseCancelled = false;
    // A Cancel pressed before (an open keeps and clears the project it
    // replaces first) counts as one during the parse.
    const QString cancelledText = XmlOpenCancelledText();
    if (m_application->IsProgressCancelled())
        return Trevalo::ReturnData(Trevalo::ReturnCancelled, cancelledText);
    m_application->SetProgressCancellable(true);
    QString parseError;
    const bool parsed =
        ParseXmlAside(file.bytes, document, ProjectProgress::XmlRead::Parsed, parseCancelled, &parseError);
    m_application->SetProgressCancellable(false);
    if (parseCancelled)
        return Trevalo::ReturnData(Trevalo::ReturnCancelled, cancelledText);
    if (!parsed)
        return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
            parseError.isEmpty() ? tr("Failed to open project.")
                                 : tr("Failed to open project.") + QStringLiteral("\n\n") + parseError);
    return {};
}

Trevalo::ReturnData TrevaloProject::ReadXmlProjectVersion(
    const QDomElement& root, const QString& path, bool& older, bool& convertedData)
{
    m_appVersionOfOpenedProject = root.attribute(QStringLiteral("Version")).split(QLatin1Char('.'));
    if (m_appVersionOfOpenedProject.size() < 2)
        return Trevalo::ReturnData(
            Trevalo::ReturnFailed, tr("File version not compatible with current version of Trevalo."));

    const int major = m_appVersionOfOpenedProject.at(0).toInt();
    const int minor = m_appVersionOfOpenedProject.at(1).toInt();
    const int patch = m_appVersionOfOpenedProject.size() > 2 ? m_appVersionOfOpenedProject.at(2).toInt() : 0;
    if (major < 10)
    {
        ShowMessageBox(
            ApplicationExtended_Interface::MessageBoxInformation, QString(), OlderVersionText(path, major, minor));
        older = true;
        convertedData = IsConvertedXmlVersion(major, minor, patch);
    }
    return {};
}

void TrevaloProject::ReadXmlAir(const QDomElement& root)
{
    const QSharedPointer<ProjectSettings> settings = m_projectServiceProvider->GetProjectSettings();
    const QSignalBlocker blocker(settings.data());
    settings->SetAirAbsorption(
        root.attribute(QStringLiteral("AirAbsorption"), QStringLiteral("0")) != QLatin1String("0")
        || settings->IsMurmoraAvailable());
    // As the project file's own reader takes them: a temperature above
    // 0 K, a finite humidity.
    settings->SetTemperature(XmlNumber::Decimal(
        root, QStringLiteral("Temperature"), ProjectSettings::GetStandardTemperature(), XmlNumber::Positive()));
    double humidity = XmlNumber::Decimal(root, QStringLiteral("Humidity"), ProjectSettings::GetStandardHumidity());
    ProjectSettings::ValidateHumidity(humidity);
    settings->SetHumidity(humidity);
}

void TrevaloProject::ReadXmlProjectInformation(const QDomElement& root, QStringList& textCuts)
{
    if (!m_projectInfo)
        return;
    const QDomElement project = root.firstChildElement(QStringLiteral("Project"));
    m_projectInfo->setProjectName(OutsideText::Bounded(project.attribute(QStringLiteral("Name")),
        OutsideText::MaximumNameLength, tr("The name of the project"), &textCuts));
    const QDate date =
        QDate::fromString(project.firstChildElement(QStringLiteral("Date")).text(), QStringLiteral("dd.MM.yyyy"));
    if (date.isValid())
    {
        QDateTime dateTime = m_projectInfo->projectDateTimeUTC();
        dateTime.setDate(date);
        m_projectInfo->setProjectDateTimeUTC(dateTime);
    }
    m_projectInfo->setAuthorName(OutsideText::Bounded(project.firstChildElement(QStringLiteral("Author")).text(),
        OutsideText::MaximumNameLength, tr("The name of the project's author"), &textCuts));
    QString comments = project.firstChildElement(QStringLiteral("Comments")).text();
    comments.remove(QLatin1Char('\r'));
    m_projectInfo->setComment(
        OutsideText::Bounded(comments, OutsideText::MaximumCommentLength, tr("The comment of the project"), &textCuts));
    m_projectInfo->recreatePassword();
}

Trevalo::ReturnData TrevaloProject::ReadXmlVenue(
    const QDomElement& root, const QString& path, QStringList& venueRepairs)
{
    const QSignalBlocker blocker(m_venueManager);
    const QDomElement roomSettings = root.firstChildElement(QStringLiteral("RoomSettings"));
    if (!roomSettings.isNull())
    {
        const Trevalo::ReturnData fixedRoom = ReadXmlFixedRoom(roomSettings, path);
        if (fixedRoom.IsError())
            return fixedRoom;
        venueRepairs = m_venueManager->TakeReadRepairs();
        return {};
    }
    const QDomElement venue = root.firstChildElement(QStringLiteral("Venue"));
    if (CountVenueElements(venue) > VenueManager::MaximumElements)
        return Trevalo::ReturnData(Trevalo::ReturnTooLarge, VenueManager::TooLargeFileText());
    // Read into a venue of its own, the window answering between its steps
    // and a Cancel taken, which the open project takes whole once read:
    // neither its views nor the render threads ever see a venue half read.
    VenueManager read(m_application, m_projectServiceProvider);
    bool cancelled = false;
    read.SetReadProgress(
        VenueReadProgress(ProjectProgress::XmlRead::Parsed, ProjectProgress::XmlRead::VenueRead, cancelled));
    m_application->SetProgressCancellable(true);
    const bool venueRead = read.Read(venue);
    m_application->SetProgressCancellable(false);
    if (cancelled)
        return Trevalo::ReturnData(Trevalo::ReturnCancelled, XmlOpenCancelledText());
    if (!venueRead)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Failed to read the venue."));
    // Its elements' repairs go with them.
    venueRepairs = read.TakeReadRepairs();
    m_venueManager->ReplaceRoomObjects(read);
    return {};
}

bool TrevaloProject::ReadXmlViewsAndGroups(const QDomElement& root, bool convertedData, Trevalo::ReturnData& corrected)
{
    // The view properties are a convenience of an older file: the rest is
    // read whatever they hold.
    (void)m_viewManager->ReadXml(root);
    ShowProgress(ProjectProgress::XmlRead::ViewRead, true);
    if (!m_sourceGroupsManager->ReadSourceGroups(root, convertedData))
        return false;
    corrected = m_sourceGroupsManager->CorrectStoredCabinetSettings();
    m_devicesManager->GetAmplifiersManager()->RemoveAllRedundantAmplifiers();
    return true;
}

Trevalo::ReturnData TrevaloProject::ReadXmlFixedRoom(const QDomElement& roomSettings, const QString& path)
{
    m_venueManager->CreateOldRoomSettings();
    const QList<RoomObject*> objects = m_venueManager->GetRoomObjects(false, false);
    // The places of the fixed room that the file fills; the others are
    // removed below.
    QList<RoomObject*> filled;
    int position = 0;
    for (QDomElement plane = roomSettings.firstChildElement(QStringLiteral("ListeningPlane")); !plane.isNull();
         plane = plane.nextSiblingElement(QStringLiteral("ListeningPlane")), ++position)
    {
        auto* trapezoidal = qobject_cast<TrapezoidalPlane*>(objects.value(position));
        if (trapezoidal && !trapezoidal->ReadListeningPlane(plane))
            return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Error while reading listening planes"));
        if (trapezoidal)
            filled.append(trapezoidal);
    }
    // The fixed room has places for two obstacles after its planes; an
    // obstacle without a pair of cuboids at its places is left out with a
    // warning.
    int next = position;
    for (QDomElement obstacle = roomSettings.firstChildElement(QStringLiteral("Obstacle")); !obstacle.isNull();
         obstacle = obstacle.nextSiblingElement(QStringLiteral("Obstacle")), next += 2)
    {
        auto* first = qobject_cast<Cuboid*>(objects.value(next));
        auto* second = qobject_cast<Cuboid*>(objects.value(next + 1));
        if (!first || !second)
        {
            qWarning("An obstacle of %s has no place in the fixed room and was left out.",
                qUtf8Printable(QFileInfo(path).fileName()));
            continue;
        }
        // The mirrored second cuboid exists only for a pair.
        const bool pair = obstacle.attribute(QStringLiteral("Pair"), QStringLiteral("0")) != QLatin1String("0");
        if (!first->ReadCuboid(obstacle, false) || (pair && !second->ReadCuboid(obstacle, true)))
            return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Error while reading a cuboid"));
        filled.append(first);
        if (pair)
            filled.append(second);
    }
    for (RoomObject* object : m_venueManager->GetRoomObjects(/*withGroups=*/false, /*withMultiselection=*/false))
    {
        if (!filled.contains(object) || (!object->GetEnabled() && object->HasNoSize()))
            delete object;
    }
    return {};
}

QString TrevaloProject::XmlOpenCancelledText()
{
    return tr("The open was cancelled; the project is as it was.");
}

Trevalo::ReturnData TrevaloProject::ReadXmlFile(const QString& path)
{
    if (!m_application || !m_projectServiceProvider || !m_venueManager)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("The project has no application services."));
    // Every path out restores the operating state; the blockers below
    // release their signals on every path as well.
    OperatingStateScope state(m_application, ApplicationExtended_Interface::OperatingStateReadingXml);
    // Every box asks for its speaker class and its amplifier's output modes,
    // and again when the amplifiers are validated.
    const RemoteDriverQueries::ReadMemo remoteDriverReads;
    // Each source point's responses are rebuilt once, when the read is over.
    const DspChannel::CalculationHold responseRebuilds;
    UpdateProgressMessage(tr("Reading project '%1'...").arg(QFileInfo(path).fileName()));
    ShowProgress(ProjectProgress::None, true);

    QDomDocument document;
    const auto release = qScopeGuard([&document] { ProjectXmlFile::ReleaseLater(document); });
    Trevalo::ReturnData parsed = ParseXmlProject(path, document);
    if (parsed.IsError())
        return parsed;
    const QDomElement root = document.firstChildElement(XmlRootName);
    bool older = false;
    bool convertedData = false;
    const Trevalo::ReturnData version = ReadXmlProjectVersion(root, path, older, convertedData);
    if (version.IsError())
        return version;
    ReadXmlAir(root);
    // The project's texts that were longer than the program keeps.
    QStringList textCuts;
    ReadXmlProjectInformation(root, textCuts);
    // What the venue element held that the venue does not take as it
    // stands, told with the cabinet settings' corrections.
    QStringList venueRepairs;
    const Trevalo::ReturnData venue = ReadXmlVenue(root, path, venueRepairs);
    if (venue.IsError())
        return venue;

    ShowProgress(ProjectProgress::XmlRead::VenueRead, true);
    Trevalo::ReturnData corrected;
    if (!ReadXmlViewsAndGroups(root, convertedData, corrected))
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Failed to read source groups."));
    ShowProgress(ProjectProgress::XmlRead::SourceGroupsRead, true);
    m_sourceGroupsManager->CalculateAlignment();
    ShowProgress(ProjectProgress::XmlRead::AlignmentCalculated, true);
    emit FileLoaded();
    ShowProgress(ProjectProgress::XmlRead::FileLoaded, true);

    state.Restore();
    m_devicesManager->GetAmplifiersManager()->RecalculateUnusedChannelsStrings(false);
    ShowProgress(ProjectProgress::Complete, true);
    m_application->SetCurrentLoadedFileIsOlderTrevaloVersion(older);
    Trevalo::ReturnData result = corrected;
    if (!venueRepairs.isEmpty())
        result += Trevalo::ReturnData(Trevalo::ReturnWarningResolved, VenueManager::RepairsText(venueRepairs));
    if (!textCuts.isEmpty())
        result += Trevalo::ReturnData(Trevalo::ReturnWarningResolved, OutsideText::CutsText(textCuts));
    return result;
}
