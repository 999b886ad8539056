#include "Project/Controller/ExternalDataManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/OutsideDatabase.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/SqliteSchemaGuard.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/DatabaseDefinitions.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "platform/ProjectFileLocker.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/Controller/OutsideFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <utility>
#include <sys/types.h>

namespace
{

const QString SourceSchema = QStringLiteral("dbFrom");
const QString OwnTriggerPrefix = QStringLiteral("JX_");
const QString TableVersionsTable = QStringLiteral("TableVersions");
const QString SequenceTable = QStringLiteral("sqlite_sequence");
const QString TempFileStem = QStringLiteral("tempAdditionalData");

QString Tr(const char* text)
{
    return QCoreApplication::translate("ExternalDataManager", text);
}

QString Quote(const QString& name)
{
    return ProjectDbAccess::QuoteIdentifier(name);
}

// Rows of integers (ids of this program's objects, never text read from a
// file) as the lists of a VALUES clause, "(1, 2), (3, 4)", at most
// RowsPerList rows a list, so that one statement stays of bounded length.
constexpr int RowsPerList = 500;

QStringList IntegerRowLists(const QList<QVariantList>& rows)
{
    QStringList lists;
    for (int from = 0; from < rows.size(); from += RowsPerList)
    {
        QStringList terms;
        for (const QVariantList& row : rows.mid(from, RowsPerList))
        {
            QStringList values;
            for (const QVariant& value : row)
                values.append(QString::number(value.toULongLong()));
            terms.append(QStringLiteral("(%1)").arg(values.join(QStringLiteral(", "))));
        }
        lists.append(terms.join(QStringLiteral(", ")));
    }
    return lists;
}

// The open connection of that name; an invalid one when it is not open.
QSqlDatabase OpenConnection(const QString& name)
{
    if (name.isEmpty())
        return QSqlDatabase();
    QSqlDatabase database = QSqlDatabase::database(name, false);
    return database.isOpen() ? database : QSqlDatabase();
}

bool SamePath(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// The source file attached to the target as "dbFrom" for the lifetime of
// the object. An attachment of the same file that is already there (a save
// runs every copy inside its one transaction, in which SQLite cannot
// detach) is used as it is; the attachment is detached at the end only
// outside a transaction, otherwise it ends with the connection.
class SourceAttachment
{
public:
    SourceAttachment(QSqlDatabase& target, const QString& sourcePath) : m_target(target)
    {
        QSqlQuery list(m_target);
        if (list.exec(QStringLiteral("PRAGMA database_list")))
        {
            while (list.next())
            {
                if (list.value(1).toString() != SourceSchema)
                    continue;
                if (SamePath(list.value(2).toString(), sourcePath))
                {
                    m_ok = true;
                    return;
                }
                // Another file under the same name: only a detached one can
                // be replaced.
                QSqlQuery detach(m_target);
                if (!detach.exec(QStringLiteral("DETACH DATABASE %1").arg(SourceSchema)))
                {
                    ProjectDbAccess::ReportDbError(detach, __FILE__, __LINE__);
                    return;
                }
            }
        }
        QSqlQuery attach(m_target);
        attach.prepare(QStringLiteral("ATTACH DATABASE :path AS %1").arg(SourceSchema));
        attach.bindValue(QStringLiteral(":path"), sourcePath);
        if (!attach.exec())
        {
            ProjectDbAccess::ReportDbError(attach, __FILE__, __LINE__);
            return;
        }
        m_ok = true;
        m_attached = true;
    }

    bool IsOk() const { return m_ok; }

    // Detaches what this object attached when no transaction holds it.
    bool Detach()
    {
        if (!m_attached || SqliteSchemaGuard::IsInTransaction(m_target))
            return true;
        m_attached = false;
        QSqlQuery detach(m_target);
        if (!detach.exec(QStringLiteral("DETACH DATABASE %1").arg(SourceSchema)))
        {
            ProjectDbAccess::ReportDbError(detach, __FILE__, __LINE__);
            return false;
        }
        return true;
    }

    ~SourceAttachment() { Detach(); }

private:
    QSqlDatabase& m_target;
    bool m_ok = false;
    bool m_attached = false;
};

// The checks every copy step starts with: the source connection is open on
// a readable file and the target connection is open. 0 or the code.
int CopyPreamble(
    const QString& from, const QString& to, QSqlDatabase& source, QSqlDatabase& target, QString& sourcePath)
{
    source = QSqlDatabase::database(from, false);
    if (!source.isOpen())
        return Trevalo::ReturnNotOpen;
    sourcePath = source.databaseName();
    if (sourcePath.isEmpty())
        return Trevalo::ReturnDatabaseFileMissing;
    if (!OutsideFile::Check(sourcePath).IsRead())
        return Trevalo::ReturnDatabaseFileMissing;
    target = QSqlDatabase::database(to, false);
    if (!target.isValid() || !target.isOpen())
        return Trevalo::ReturnNotOpen;
    return Trevalo::ReturnSuccess;
}

// The copy steps that read the source through the target's connection:
// the preamble's checks, then the source attached to the target (-12 when
// it cannot be). 0 or the code.
int AttachSource(
    const QString& from, const QString& to, QSqlDatabase& target, std::optional<SourceAttachment>& attachment)
{
    QSqlDatabase source;
    QString sourcePath;
    if (const int code = CopyPreamble(from, to, source, target, sourcePath))
        return code;
    attachment.emplace(target, sourcePath);
    return attachment->IsOk() ? Trevalo::ReturnSuccess : Trevalo::ReturnNotOpen;
}

bool TableExists(const QSqlDatabase& database, const QString& schema, const QString& table)
{
    QSqlQuery query(database);
    query.prepare(
        QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table' AND name = :name").arg(schema));
    query.bindValue(QStringLiteral(":name"), table);
    return query.exec() && query.next() && query.value(0).toLongLong() > 0;
}

// A database file with the journal and log files SQLite keeps beside it.
void RemoveDatabaseFiles(const QString& path)
{
    if (path.isEmpty())
        return;
    for (const QString& file :
        {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
    {
        if (QFile::exists(file))
            QFile::remove(file);
    }
}

// Copies the database of the source connection into a new file at target,
// page by page through SQLite (what a log in write-ahead mode holds
// included): the pages SQLite counts, never the bytes of the file's length
// past them. pagesPerStep pages at a time, next asked between two steps
// (false stops the copy, cancelled then set). SQLITE_OK or SQLite's code;
// what was written stays for the caller to remove.
int BackUp(sqlite3* source, const QString& target, int pagesPerStep, const std::function<bool()>& next, bool* cancelled)
{
    *cancelled = false;
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(
        QFile::encodeName(target).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK)
    {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        if (backup)
        {
            do
            {
                code = sqlite3_backup_step(backup, pagesPerStep);
                if (code == SQLITE_OK && next && !next())
                    *cancelled = true;
            } while (code == SQLITE_OK && !*cancelled);
            sqlite3_backup_finish(backup);
            code = code == SQLITE_DONE ? SQLITE_OK : code;
        }
        else
        {
            code = sqlite3_errcode(copy);
        }
    }
    sqlite3_close(copy);
    return code;
}

bool IsProcessRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// At most this many names in one line of a message; the rest are counted.
constexpr int NamesPerLine = 10;

QString NameList(const QStringList& names)
{
    QString text = names.mid(0, NamesPerLine).join(QStringLiteral(", "));
    if (names.size() > NamesPerLine)
        text += Tr(" and %1 more").arg(names.size() - NamesPerLine);
    return text;
}

QString Described(const QString& type, const QString& name)
{
    if (type == QLatin1String("table"))
        return Tr("the table '%1'").arg(name);
    if (type == QLatin1String("index"))
        return Tr("the index '%1'").arg(name);
    if (type == QLatin1String("view"))
        return Tr("the view '%1'").arg(name);
    return Tr("the trigger '%1'").arg(name);
}

// The names of this program's own tables among tables, as this program
// spells them: a pragma's argument comes from the program, never from the
// file it checks.
QStringList OwnTablesAmong(const QStringList& tables)
{
    QStringList own;
    for (const QString& name : DatabaseDefinitions::tableNames())
    {
        if (tables.contains(name, Qt::CaseInsensitive))
            own.append(name);
    }
    return own;
}

QString QuotedPragmaArgument(QString name)
{
    name.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

} // namespace

QStringList GetCommonTableNames()
{
    return {QStringLiteral("AmplifierChannels"), QStringLiteral("BeamcraftData"), QStringLiteral("BeamcraftSlots"),
        QStringLiteral("Cabinets"), QStringLiteral("Devices"), QStringLiteral("DevicesAmplifier"),
        QStringLiteral("DevicesMatrix"), QStringLiteral("FlyingFrames"), QStringLiteral("MatrixOutputs"),
        QStringLiteral("FunctionGroups"), QStringLiteral("FunctionGroupsPatch"), QStringLiteral("ProjectInformation"),
        QStringLiteral("ProjectSettings"), QStringLiteral("Snapshots"), QStringLiteral("SnapshotValues"),
        QStringLiteral("SourceGroups"), QStringLiteral("TableVersions"), QStringLiteral("VenueObjects"),
        QStringLiteral("sqlite_sequence"), QStringLiteral("ViewTypes"), QStringLiteral("TargetTypes"),
        QStringLiteral("ControlTypes")};
}

QStringList GetExtendedTableNamesTrevalo()
{
    return {QStringLiteral("BeamcraftDataAdditional"), QStringLiteral("BeamcraftPlaneOffsets"),
        QStringLiteral("BeamcraftSlotsAdditionalData"), QStringLiteral("AudioSnippets"),
        QStringLiteral("CabinetsAdditionalData"), QStringLiteral("PatchIOConnectors"),
        QStringLiteral("PatchIOChannels"), QStringLiteral("ViewProperties"), QStringLiteral("ViewPropertiesPoints"),
        QStringLiteral("SimulationProperties"), QStringLiteral("SimulationPropertiesFrequencies"),
        QStringLiteral("SourceGroupsAdditionalData"), QStringLiteral("VenueObjectsCircular"),
        QStringLiteral("VenueObjectsEllipsoidal"), QStringLiteral("VenueObjectPoints")};
}

ExternalDataManager::ExternalDataManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, Project_Interface* project)
    : QObject(dynamic_cast<QObject*>(project)), m_application(application),
      m_projectServiceProvider(projectServiceProvider)
{
    // Until the owner names it, every manager has a name of its own.
    static int counter = 0;
    m_additionalDataDbConnectionName = QStringLiteral("AdditionalDatabase_%1").arg(++counter);

    // Without a project there is nothing to follow; the manager then only
    // copies.
    QObject* projectObject = dynamic_cast<QObject*>(project);
    if (!projectObject)
        return;
    connect(projectObject, SIGNAL(CabinetToAmplifierChannelAssignmentChanged(quint64, quint64, uint)), this,
        SLOT(OnCabinetToAmplifierChannelAssignmentChanged(quint64, quint64, uint)));
    connect(projectObject, SIGNAL(LoudspeakerAboutToBeRemoved(QSharedPointer<Loudspeaker>)), this,
        SLOT(OnLoudspeakerAboutToBeRemoved(QSharedPointer<Loudspeaker>)));
    connect(projectObject, SIGNAL(LoudspeakerRemovalsStarted()), this, SLOT(OnLoudspeakerRemovalsStarted()));
    connect(projectObject, SIGNAL(LoudspeakerRemovalsSettled()), this, SLOT(OnLoudspeakerRemovalsFinished()));
    connect(projectObject, SIGNAL(SourceGroupAboutToBeRemoved(QSharedPointer<SourceGroup_Abstract>)), this,
        SLOT(OnSourceGroupAboutToBeRemoved(QSharedPointer<SourceGroup_Abstract>)));
    connect(
        projectObject, SIGNAL(SnapshotAboutToBeRemoved(Snapshot*)), this, SLOT(OnSnapshotAboutToBeRemoved(Snapshot*)));
    connect(projectObject, SIGNAL(SnapshotEntryAboutToBeRemoved(SnapshotEntry*)), this,
        SLOT(OnSnapshotEntryAboutToBeRemoved(SnapshotEntry*)));
    if (DevicesManager* devices = project->GetDevicesManager())
        connect(devices, &DevicesManager::DeviceRemoved, this, &ExternalDataManager::OnDeviceRemoved);
}

ExternalDataManager::~ExternalDataManager()
{
    Clear();
}

// ---- Temporary database ---------------------------------------------------

QString ExternalDataManager::EndTemporaryDatabase()
{
    CloseCopy();
    return std::exchange(m_tempPath, QString());
}

bool ExternalDataManager::OpenCopy(const QString& path)
{
    CloseCopy();
    m_tempPath = path;
    // The copy holds the bytes of a file from outside: its connection is
    // the door's, with each statement's step allowance, as long as the
    // project is open.
    OutsideDatabase::Options options;
    options.readOnly = false;
    options.shownName = QFileInfo(m_copiedFile).fileName();
    if (OutsideDatabase::Open(m_additionalDataDbConnectionName, path, options).IsError())
        return false;
    m_tempConnection = m_additionalDataDbConnectionName;
    return true;
}

void ExternalDataManager::CloseCopy()
{
    if (!m_tempConnection.isEmpty())
        OutsideDatabase::Close(std::exchange(m_tempConnection, QString()));
}

QSqlDatabase ExternalDataManager::CopyDatabase() const
{
    return m_tempConnection.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_tempConnection, false);
}

void ExternalDataManager::Clear()
{
    RemoveDatabaseFiles(EndTemporaryDatabase());
    m_copiedFile.clear();
    m_carriedObjects.clear();
    m_leftUnread.clear();
    m_unreadTables.clear();
    m_edits.clear();
    m_removedCabinets.clear();
    m_removedEntries.clear();
    m_removedDevices.clear();
}

void ExternalDataManager::DeleteAdditionalDatabase()
{
    EndTemporaryDatabase();
}

void ExternalDataManager::SetAdditionalDataDbConnectionName(const QString& name)
{
    if (!name.isEmpty())
        m_additionalDataDbConnectionName = name;
}

QString ExternalDataManager::GetAdditionalDataDbConnectionName() const
{
    return m_additionalDataDbConnectionName;
}

void ExternalDataManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

QString ExternalDataManager::GetTemporaryDatabasePath() const
{
    return m_tempPath;
}

QStringList ExternalDataManager::GetNotCarried() const
{
    return m_notCarried;
}

void ExternalDataManager::AddNotCarried(const QString& text)
{
    if (!m_notCarried.contains(text))
        m_notCarried.append(text);
}

QString ExternalDataManager::TempDatabaseFolder()
{
    QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        application = QStringLiteral("Unnamed_Application");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kelvon/")
        + application + QStringLiteral("/additionalData");
}

QString ExternalDataManager::DetermineTempDatabasePath() const
{
    const QString folder = TempDatabaseFolder();
    QDir().mkpath(folder);
    QTemporaryFile file(
        QDir(folder).filePath(TempFileStem) + QStringLiteral("_%1").arg(QCoreApplication::applicationPid()));
    if (!file.open())
        return QString();
    return file.fileName();
}

int ExternalDataManager::RemoveLeftoverTemporaryDatabases()
{
    static const QRegularExpression pattern(
        QStringLiteral("^%1_(\\d+)\\.[A-Za-z0-9]{6}(-journal|-wal|-shm)?$").arg(TempFileStem));
    const QDir folder(TempDatabaseFolder());
    if (!folder.exists())
        return 0;
    const qint64 ownPid = QCoreApplication::applicationPid();
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
    {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == ownPid || IsProcessRunning(pid))
            continue;
        // A copy of this program is a regular file of its user: a link, a
        // FIFO or another user's file of that name is none of its own.
        if (!kelvon::FileHandling::ProjectFileLocker::IsOwnRegularFile(folder.filePath(name)))
            continue;
        if (QFile::remove(folder.filePath(name)))
            ++removed;
    }
    return removed;
}

ExternalDataManager& ExternalDataManager::operator=(const ExternalDataManager& other)
{
    if (this == &other)
        return *this;
    // The file goes with the connection: nothing else would ever delete it.
    Clear();
    if (m_projectServiceProvider && other.m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    if (other.m_tempPath.isEmpty())
        return *this;
    if (m_additionalDataDbConnectionName.isEmpty() || QSqlDatabase::contains(m_additionalDataDbConnectionName))
    {
        qCritical("External data not copied: the connection name '%s' is empty or in use.",
            qUtf8Printable(m_additionalDataDbConnectionName));
        return *this;
    }

    const QString path = DetermineTempDatabasePath();
    if (path.isEmpty() || !QFile::copy(other.m_tempPath, path))
    {
        // Without a copy the saved file would silently lose the other
        // program's data; the log names it, and no empty database is made.
        qCritical("Failed to copy the external data of a project to '%s'.", qUtf8Printable(path));
        if (!path.isEmpty())
            QFile::remove(path);
        return *this;
    }
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    // Opened by the first save that needs it.
    m_tempPath = path;
    m_copiedFile = other.m_copiedFile;
    m_carriedObjects = other.m_carriedObjects;
    m_leftUnread = other.m_leftUnread;
    m_unreadTables = other.m_unreadTables;
    m_edits = other.m_edits;
    return *this;
}

Trevalo::ReturnData ExternalDataManager::Read(const QString& projectConnection)
{
    const QSqlDatabase project = OpenConnection(projectConnection);
    if (!project.isValid())
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    if (m_additionalDataDbConnectionName.isEmpty())
    {
        qWarning("Trying to serialize in unknown database connection in %s %d", __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    }

    const QString path = DetermineTempDatabasePath();
    const Trevalo::ReturnData copied = CopyProjectFile(project, path);
    if (!copied.IsSuccess())
        return copied;
    if (!LetGoOfEarlierCopy(path))
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    m_copiedFile = project.databaseName();
    if (!OpenCopy(path))
    {
        Clear();
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    }
    m_carriedObjects.clear();
    m_edits.clear();
    PrepareWorkingCopy();
    return {};
}

Trevalo::ReturnData ExternalDataManager::CopyProjectFile(const QSqlDatabase& project, const QString& path)
{
    if (!path.isEmpty())
        RemoveDatabaseFiles(path);
    // The pages SQLite counts, through the project's own connection (the
    // commits of a file in write-ahead mode that are still in its log
    // included): a file whose length a hole set far past its pages costs
    // its pages, not its length.
    sqlite3* source = SqliteSchemaGuard::NativeHandle(project);
    bool cancelled = false;
    const int copied = path.isEmpty() || !source ? SQLITE_CANTOPEN : BackUp(source, path, -1, {}, &cancelled);
    if (copied != SQLITE_OK)
    {
        qWarning("The project file could not be copied: %s", sqlite3_errstr(copied));
        RemoveDatabaseFiles(path);
        return Trevalo::ReturnData(Trevalo::ReturnNotCreated, Tr("File is blocked by another application."));
    }
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return {};
}

bool ExternalDataManager::LetGoOfEarlierCopy(const QString& path)
{
    if (m_tempPath.isEmpty())
    {
        if (!QSqlDatabase::contains(m_additionalDataDbConnectionName))
            return true;
        RemoveDatabaseFiles(path);
        qCritical("The connection '%s' of the external data is used elsewhere.",
            qUtf8Printable(m_additionalDataDbConnectionName));
        return false;
    }
    // A copy made earlier goes before the connection moves on.
    const QString previous = EndTemporaryDatabase();
    if (previous != path)
        RemoveDatabaseFiles(previous);
    return true;
}

void ExternalDataManager::PrepareWorkingCopy()
{
    QSqlDatabase copy = CopyDatabase();
    // The private copy keeps a plain rollback journal: its log is folded
    // into the file, which a save can then attach under its exclusive lock.
    {
        QSqlQuery journal(copy);
        if (!journal.exec(QStringLiteral("PRAGMA journal_mode = DELETE")))
            ProjectDbAccess::ReportDbError(journal, __FILE__, __LINE__);
    }

    // What holds an expression is left unread: the tables and views of it
    // go from the copy, so that no edit or save evaluates them, and every
    // save says they were not kept.
    const SchemaWalk walk = WalkSchema(copy, QFileInfo(m_copiedFile).fileName());
    NoteLeftUnread(walk);
    m_carriedObjects = TakeOutSchemaObjects(copy, walk.unreadTables);

    // The edits of the model's removals, again on a copy taken anew.
    const QList<QPair<QString, QVariantList>> edits = m_edits;
    m_edits.clear();
    for (const auto& edit : edits)
        Edit(m_additionalDataDbConnectionName, edit.first, edit.second);
}

void ExternalDataManager::NoteLeftUnread(const SchemaWalk& walk)
{
    m_leftUnread.clear();
    m_unreadTables = walk.unreadTables;
    if (!walk.unread.isEmpty())
        m_leftUnread.append(Tr("Left unread, as their statements hold expressions: %1.").arg(NameList(walk.unread)));
    if (!walk.ownTableTriggers.isEmpty())
        m_leftUnread.append((walk.ownTableTriggers.size() == 1
                ? Tr("The trigger of another program on a table only this program writes was not carried over: %1.")
                : Tr("The %2 triggers of another program on tables only this program writes were not carried "
                     "over: %1."))
                                .arg(NameList(walk.ownTableTriggers), QString::number(walk.ownTableTriggers.size())));
}

QList<ExternalDataManager::CarriedObject> ExternalDataManager::TakeOutSchemaObjects(
    QSqlDatabase& copy, const QStringList& unreadTables)
{
    // This program's own triggers come from its schema and go; the rest
    // belong to the other program. Collected first: no drop while the query
    // is still read.
    QList<CarriedObject> objects;
    QList<QPair<QString, QString>> drops;
    {
        QSqlQuery query(copy);
        if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN "
                                       "('trigger', 'index', 'view') AND sql IS NOT NULL ORDER BY rowid")))
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        while (query.next())
        {
            const CarriedObject object{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                query.value(3).toString()};
            drops.append({object.type, object.name});
            const bool carried = object.type == QLatin1String("trigger")
                ? !object.name.startsWith(OwnTriggerPrefix, Qt::CaseInsensitive)
                : object.type == QLatin1String("index") && !SqliteSchemaGuard::HoldsExpression(object.type, object.sql);
            if (carried && !unreadTables.contains(object.table, Qt::CaseInsensitive))
                objects.append(object);
        }
    }
    for (const QString& table : unreadTables)
        drops.append({QStringLiteral("table"), table});
    for (const auto& drop : drops)
    {
        QSqlQuery query(copy);
        if (!query.exec(QStringLiteral("DROP %1 IF EXISTS %2").arg(drop.first.toUpper(), Quote(drop.second))))
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
    }
    return objects;
}

void ExternalDataManager::SetCopiedFile(const QString& path)
{
    if (!m_tempPath.isEmpty())
        m_copiedFile = path;
}

Trevalo::ReturnData ExternalDataManager::TakeOverLockedFile(
    const QString& path, sqlite3* lockedConnection, const std::function<bool()>& turn)
{
    if (m_tempPath.isEmpty() || !lockedConnection || !SamePath(path, m_copiedFile))
        return {};
    const QString fresh = DetermineTempDatabasePath();
    if (fresh.isEmpty())
        return Trevalo::ReturnData(Trevalo::ReturnNotCreated, Tr("File is blocked by another application."));

    // Through the connection that holds the lock: any other connection of
    // this process would wait for it. A large file is copied in pieces
    // with the window's turns between them; the lock holds meanwhile, so no
    // piece sees another program's write.
    bool cancelled = false;
    const int code = BackUp(lockedConnection, fresh, TakeOverPagesPerTurn, turn, &cancelled);
    if (code != SQLITE_OK && !cancelled)
        qWarning("The project file could not be copied again: %s", sqlite3_errstr(code));
    if (cancelled)
    {
        RemoveDatabaseFiles(fresh);
        return Trevalo::ReturnData(Trevalo::ReturnCancelled, QString());
    }
    if (code != SQLITE_OK)
    {
        RemoveDatabaseFiles(fresh);
        return Trevalo::ReturnData(Trevalo::ReturnNotCreated, Tr("File is blocked by another application."));
    }

    const QString previous = m_tempPath;
    const Trevalo::ReturnData checked = OpenAndCheckCopy(fresh, path);
    if (checked.IsError())
    {
        // The copy made at the open stays.
        CloseCopy();
        RemoveDatabaseFiles(fresh);
        OpenCopy(previous);
        return checked;
    }
    RemoveDatabaseFiles(previous);
    PrepareWorkingCopy();
    return {};
}

Trevalo::ReturnData ExternalDataManager::OpenAndCheckCopy(const QString& fresh, const QString& path)
{
    if (!OpenCopy(fresh))
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    const QSqlDatabase copy = CopyDatabase();
    // The walk over the schema first: the checks evaluate nothing it leaves
    // unread. On a copy just written they read from the cache.
    const QString fileName = QFileInfo(path).fileName();
    const SchemaWalk walk = WalkSchema(copy, fileName);
    Trevalo::ReturnData checked = walk.verdict;
    for (const QString& statement : QuickCheckStatements(walk))
    {
        if (checked.IsError())
            break;
        QSqlQuery check(copy);
        const QString verdict =
            check.exec(statement) && check.next() ? check.value(0).toString() : check.lastError().databaseText();
        if (verdict != QLatin1String("ok"))
            checked = Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
                Tr("The file '%1' is damaged or is not a project file: %2").arg(fileName, verdict));
    }
    return checked;
}

QString ExternalDataManager::SchemaWalk::Notice(const QString& fileName) const
{
    QStringList lines;
    if (!unread.isEmpty())
        lines.append(Tr("The file '%1' holds objects of another program whose statements hold expressions; they are "
                        "left unread, and a save does not keep them: %2.")
                         .arg(fileName, NameList(unread)));
    if (!ownTableTriggers.isEmpty())
        lines.append((ownTableTriggers.size() == 1
                ? Tr("The file '%1' holds a trigger of another program on a table only this program writes; a save "
                     "writes that table anew and does not keep it: %2.")
                : Tr("The file '%1' holds %3 triggers of another program on tables only this program writes; a save "
                     "writes those tables anew and does not keep them: %2."))
                         .arg(fileName, NameList(ownTableTriggers), QString::number(ownTableTriggers.size())));
    return lines.join(QLatin1Char('\n'));
}

ExternalDataManager::SchemaWalk ExternalDataManager::WalkSchema(const QSqlDatabase& database, const QString& fileName)
{
    const SqliteSchemaGuard::Schema schema = SqliteSchemaGuard::ReadSchema(database);
    if (schema.read)
    {
        // This program's tables are plain tables without expressions, as
        // the door of every outside file holds the tables its reader names.
        SchemaWalk refused;
        refused.verdict = OutsideDatabase::CheckTables(schema.objects, DatabaseDefinitions::tableNames(), fileName);
        if (refused.verdict.IsError())
            return refused;
    }
    return SortSchema(schema, fileName);
}

namespace
{
// Where an object of the schema goes in the walk: a table read (unless it
// is on a table left unread), a view left unread, another program's index
// compared with its table or left unread, another program's trigger on a
// table only this program writes. indexed: the tables of the indexes
// sorted so far, in lower case.
void SortObject(const SqliteSchemaGuard::SchemaObject& object, bool onUnreadTable, const QStringList& extended,
    QSet<QString>& indexed, ExternalDataManager::SchemaWalk& walk)
{
    if (object.type == QLatin1String("table"))
    {
        if (!onUnreadTable)
            walk.readTables.append(object.name);
    }
    else if (object.type == QLatin1String("view"))
    {
        walk.unread.append(Described(object.type, object.name));
    }
    else if (object.type == QLatin1String("index") && !object.sql.isNull() && !onUnreadTable)
    {
        if (object.holdsExpression)
            walk.unread.append(Described(object.type, object.name));
        else if (!indexed.contains(object.table.toLower()))
        {
            indexed.insert(object.table.toLower());
            walk.indexedTables.append(object.table);
        }
    }
    else if (object.type == QLatin1String("trigger") && !onUnreadTable
        && !object.name.startsWith(OwnTriggerPrefix, Qt::CaseInsensitive)
        && extended.contains(object.table, Qt::CaseInsensitive))
    {
        walk.ownTableTriggers.append(object.name);
    }
}
} // namespace

ExternalDataManager::SchemaWalk ExternalDataManager::SortSchema(
    const SqliteSchemaGuard::Schema& schema, const QString& fileName)
{
    SchemaWalk walk;
    if (!schema.read)
    {
        const int code = schema.error.nativeErrorCode().toInt() & 0xff;
        walk.busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        walk.verdict = Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
            Tr("The file '%1' is damaged or is not a project file: %2").arg(fileName, schema.error.databaseText()));
        return walk;
    }
    const QList<SqliteSchemaGuard::SchemaObject>& objects = schema.objects;
    // SQLite compares names without regard to case.
    const QStringList& ownTables = DatabaseDefinitions::tableNames();
    const QStringList extended = GetExtendedTableNamesTrevalo();
    const auto isOwn = [&ownTables](const QString& name) { return ownTables.contains(name, Qt::CaseInsensitive); };
    QSet<QString> unreadTables;
    for (const SqliteSchemaGuard::SchemaObject& object : objects)
    {
        if (object.type != QLatin1String("table") || !object.holdsExpression || isOwn(object.name))
            continue;
        unreadTables.insert(object.name.toLower());
        walk.unreadTables.append(object.name);
        walk.unread.append(Described(object.type, object.name));
    }
    QSet<QString> indexed;
    for (const SqliteSchemaGuard::SchemaObject& object : objects)
        SortObject(object, unreadTables.contains(object.table.toLower()), extended, indexed, walk);
    // A table with an expression index is not compared with its indexes:
    // the comparison would evaluate the expression for every row.
    for (const SqliteSchemaGuard::SchemaObject& object : objects)
    {
        if (object.type == QLatin1String("index") && object.holdsExpression)
        {
            walk.indexedTables.removeAll(object.table);
            walk.expressionIndexes = true;
        }
    }
    const QString notice = walk.Notice(fileName);
    if (!notice.isEmpty())
        walk.verdict = Trevalo::ReturnData(Trevalo::ReturnWarning, notice);
    return walk;
}

QStringList ExternalDataManager::QuickCheckStatements(const SchemaWalk& walk)
{
    // Nothing left unread: the whole file, and where another program added
    // indexes on plain columns, its indexes compared with their tables
    // (the quick check does not compare index contents).
    if (walk.unreadTables.isEmpty() && !walk.expressionIndexes)
        return {walk.indexedTables.isEmpty() ? QStringLiteral("PRAGMA quick_check")
                                             : QStringLiteral("PRAGMA integrity_check")};
    if (walk.unreadTables.isEmpty())
    {
        // The whole file's pages; the index comparison would evaluate the
        // expression indexes, and is made for this program's tables alone.
        QStringList statements{QStringLiteral("PRAGMA quick_check")};
        for (const QString& table : OwnTablesAmong(walk.indexedTables))
            statements.append(QStringLiteral("PRAGMA integrity_check(%1)").arg(QuotedPragmaArgument(table)));
        return statements;
    }
    // SQLite reads a pragma's argument that begins with a number as the
    // number of errors to report and then checks the whole file, the
    // tables left unread included: no name read from the file is ever such
    // an argument. This program's tables are checked by its own names;
    // another program's tables by reading every page of each (a count over
    // the table itself, which evaluates no column). Another program's
    // indexes are not compared with their tables then: the copy kept for
    // the save holds none of them, and a save builds them anew from the
    // rows.
    QStringList statements;
    const QStringList own = OwnTablesAmong(walk.readTables);
    for (const QString& table : own)
        statements.append(QStringLiteral("PRAGMA quick_check(%1)").arg(QuotedPragmaArgument(table)));
    for (const QString& table : OwnTablesAmong(walk.indexedTables))
        statements.append(QStringLiteral("PRAGMA integrity_check(%1)").arg(QuotedPragmaArgument(table)));
    for (const QString& table : walk.readTables)
    {
        if (!own.contains(table, Qt::CaseInsensitive))
            statements.append(QStringLiteral("SELECT 'ok' FROM (SELECT count(*) FROM %1 NOT INDEXED)")
                                  .arg(ProjectDbAccess::QuoteIdentifier(table)));
    }
    return statements;
}

// ---- Saving ---------------------------------------------------------------

Trevalo::ReturnData ExternalDataManager::Write(const QString& projectConnection)
{
    m_notCarried.clear();
    QSqlDatabase project = OpenConnection(projectConnection);
    if (!project.isValid())
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    if (m_tempPath.isEmpty())
        return {};
    if (m_tempConnection.isEmpty() && !OpenCopy(m_tempPath))
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, Tr("Failed to open database."));
    SqliteSchemaGuard::EnableDefensiveMode(project);

    const QString from = m_additionalDataDbConnectionName;
    // The rows come first; the tables whose triggers and indexes are carried
    // are noted on the way.
    QStringList withSchemaObjects;
    Trevalo::ReturnData result = CopyTables(project, projectConnection, withSchemaObjects);

    // Views, and what else the walk over the copy left unread.
    for (const QString& line : m_leftUnread)
        AddNotCarried(line);

    const int settings = CopySystemSettingEntries(from, projectConnection);
    if (settings < 0 && !result.IsError())
        result = Trevalo::ReturnData(settings, Tr("Failed to copy the system-setting values of the snapshots."));

    // The other program's triggers and indexes last, once every row,
    // version row, counter and value of the save is written: no statement
    // of the save fires a trigger, and each index is built once.
    if (!result.IsError())
        result = CopyTriggersAndIndexes(projectConnection, withSchemaObjects);

    if (!result.IsError() && !m_notCarried.isEmpty())
    {
        result = Trevalo::ReturnData(Trevalo::ReturnWarning,
            Tr("Some data of the remote-control program could not be carried into the saved file:") + QLatin1Char('\n')
                + m_notCarried.join(QLatin1Char('\n')));
        qWarning("%s", qUtf8Printable(result.message));
    }
    return result;
}

Trevalo::ReturnData ExternalDataManager::CopyTables(
    const QSqlDatabase& project, const QString& projectConnection, QStringList& withSchemaObjects)
{
    const QStringList tables = CopyDatabase().tables(QSql::Tables);
    const QStringList extended = GetExtendedTableNamesTrevalo();
    const QStringList common = GetCommonTableNames();
    const QStringList written = project.tables(QSql::Tables);
    for (const QString& table : tables)
    {
        // SQLite's own tables (counters, statistics) belong to no program;
        // SQLite makes them again where they are needed.
        if (extended.contains(table) || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
            || m_unreadTables.contains(table, Qt::CaseInsensitive))
            continue;
        // A shared table that this program's schema created keeps the rows
        // of its writers; a shared table it does not create is carried
        // whole like any foreign one.
        if (!common.contains(table) || !written.contains(table))
        {
            const int code = CopyDatabaseTable(m_additionalDataDbConnectionName, projectConnection, table);
            if (code < 0)
                return Trevalo::ReturnData(code, Tr("Failed to copy table(s).") + QLatin1Char('\n') + table);
            if (code > 0)
                continue;
        }
        withSchemaObjects.append(table);
    }
    return {};
}

Trevalo::ReturnData ExternalDataManager::CopyTriggersAndIndexes(
    const QString& projectConnection, const QStringList& tables)
{
    for (const QString& table : tables)
    {
        int code = CopySqlTriggersForTable(m_additionalDataDbConnectionName, projectConnection, table);
        if (code < 0)
            return Trevalo::ReturnData(code, Tr("Failed to copy trigger(s)."));
        code = CopySqlIndexesForTable(m_additionalDataDbConnectionName, projectConnection, table);
        if (code < 0)
            return Trevalo::ReturnData(code, Tr("Failed to copy index(es)."));
    }
    return {};
}

namespace
{
// The statement that made the table in the attached source; 0, or the
// code of the failure.
int ReadCreateStatement(QSqlDatabase& target, const QString& table, QString& createStatement)
{
    QSqlQuery query(target);
    query.prepare(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND tbl_name = :table")
                      .arg(SourceSchema));
    query.bindValue(QStringLiteral(":table"), table);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    if (!query.next())
        return Trevalo::ReturnFailed;
    createStatement = query.value(0).toString();
    return Trevalo::ReturnSuccess;
}

// The source's version row of the table, when it has one.
int ReadSourceTableVersion(QSqlDatabase& target, const QString& table, std::optional<QPair<int, int>>& version)
{
    if (table == TableVersionsTable || !TableExists(target, SourceSchema, TableVersionsTable))
        return Trevalo::ReturnSuccess;
    QSqlQuery query(target);
    query.prepare(QStringLiteral("SELECT VersionMajor, VersionMinor FROM %1.TableVersions WHERE Name = :table")
                      .arg(SourceSchema));
    query.bindValue(QStringLiteral(":table"), table);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    if (query.next())
        version = qMakePair(query.value(0).toInt(), query.value(1).toInt());
    return Trevalo::ReturnSuccess;
}

int WriteTableVersion(QSqlDatabase& target, const QString& table, const QPair<int, int>& versionNumbers)
{
    QSqlQuery count(target);
    count.prepare(QStringLiteral("SELECT count(*) FROM main.TableVersions WHERE Name = :table"));
    count.bindValue(QStringLiteral(":table"), table);
    if (!count.exec())
    {
        ProjectDbAccess::ReportDbError(count, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    const qint64 rows = count.next() ? count.value(0).toLongLong() : 0;
    count.finish();
    QSqlQuery version(target);
    version.prepare(rows != 0 ? QStringLiteral("UPDATE TableVersions SET VersionMajor = :major , VersionMinor = :minor "
                                               "WHERE Name = :tableName")
                              : QStringLiteral("INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES "
                                               "(:tableName, :major, :minor)"));
    version.bindValue(QStringLiteral(":tableName"), table);
    version.bindValue(QStringLiteral(":major"), versionNumbers.first);
    version.bindValue(QStringLiteral(":minor"), versionNumbers.second);
    if (!version.exec())
    {
        ProjectDbAccess::ReportDbError(version, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    return Trevalo::ReturnSuccess;
}

// The stored columns only: generated columns are computed again by the
// new table and cannot be inserted.
int CopyStoredRows(QSqlDatabase& target, const QString& table)
{
    QStringList columns;
    QSqlQuery info(target);
    if (info.exec(QStringLiteral("PRAGMA %1.table_xinfo(%2)").arg(SourceSchema, Quote(table))))
    {
        while (info.next())
        {
            if (info.value(6).toInt() == 0)
                columns.append(Quote(info.value(1).toString()));
        }
    }
    info.finish();
    const QString list = columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
    const QString into = columns.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(list);
    QSqlQuery rows(target);
    if (!rows.exec(
            QStringLiteral("INSERT INTO main.%1%2 SELECT %3 FROM %4.%1").arg(Quote(table), into, list, SourceSchema)))
    {
        ProjectDbAccess::ReportDbError(rows, __FILE__, __LINE__);
        return Trevalo::ReturnNotCreated;
    }
    return Trevalo::ReturnSuccess;
}

// An AUTOINCREMENT table keeps its counter, so that ids of deleted rows
// are not handed out again.
void CarrySequence(QSqlDatabase& target, const QString& table)
{
    if (!TableExists(target, SourceSchema, SequenceTable)
        || !TableExists(target, QStringLiteral("main"), SequenceTable))
        return;
    QSqlQuery sequence(target);
    sequence.prepare(QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = :table").arg(SourceSchema));
    sequence.bindValue(QStringLiteral(":table"), table);
    if (!sequence.exec() || !sequence.next())
        return;
    const qint64 value = sequence.value(0).toLongLong();
    sequence.finish();
    QSqlQuery update(target);
    update.prepare(QStringLiteral("UPDATE main.sqlite_sequence SET seq = :seq WHERE name = :table AND seq < :seq"));
    update.bindValue(QStringLiteral(":seq"), value);
    update.bindValue(QStringLiteral(":table"), table);
    if (!update.exec())
        ProjectDbAccess::ReportDbError(update, __FILE__, __LINE__);
    QSqlQuery insert(target);
    insert.prepare(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT :table, :seq WHERE NOT "
                                  "EXISTS (SELECT 1 FROM main.sqlite_sequence WHERE name = :table)"));
    insert.bindValue(QStringLiteral(":table"), table);
    insert.bindValue(QStringLiteral(":seq"), value);
    if (!insert.exec())
        ProjectDbAccess::ReportDbError(insert, __FILE__, __LINE__);
}
} // namespace

int ExternalDataManager::CopyDatabaseTable(const QString& from, const QString& to, const QString& table)
{
    QSqlDatabase target;
    std::optional<SourceAttachment> attachment;
    if (const int code = AttachSource(from, to, target, attachment))
        return code;
    QString createStatement;
    if (const int code = ReadCreateStatement(target, table, createStatement))
        return code;
    if (target.tables(QSql::Tables).contains(table))
    {
        QSqlQuery drop(target);
        if (!drop.exec(QStringLiteral("DROP TABLE %1").arg(Quote(table))))
        {
            ProjectDbAccess::ReportDbError(drop, __FILE__, __LINE__);
            return Trevalo::ReturnStatementFailed;
        }
    }
    // A table of the other program without a version row is carried
    // without one, as it was.
    std::optional<QPair<int, int>> version;
    if (const int code = ReadSourceTableVersion(target, table, version))
        return code;

    const Trevalo::ReturnData created = SqliteSchemaGuard::ExecuteForeignStatement(
        target, createStatement, SqliteSchemaGuard::ObjectKind::Table, table, table);
    if (created.IsWarning())
    {
        AddNotCarried(created.message);
        return Trevalo::ReturnWarning;
    }
    if (created.IsError())
        return Trevalo::ReturnNotCreated;
    if (version)
    {
        if (const int code = WriteTableVersion(target, table, *version))
            return code;
    }
    if (const int code = CopyStoredRows(target, table))
        return code;
    CarrySequence(target, table);
    return attachment->Detach() ? Trevalo::ReturnSuccess : Trevalo::ReturnStatementFailed;
}

QList<QPair<QString, QString>> ExternalDataManager::SchemaObjects(
    const QString& from, const QSqlDatabase& source, const QString& table, const QString& type, bool* ok) const
{
    QList<QPair<QString, QString>> objects;
    *ok = true;
    // This manager's copy holds them aside.
    if (from == m_additionalDataDbConnectionName)
    {
        for (const CarriedObject& object : m_carriedObjects)
        {
            if (object.type == type && object.table == table)
                objects.append({object.name, object.sql});
        }
        return objects;
    }
    QSqlQuery query(source);
    query.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = :type AND tbl_name = :table AND "
                                 "sql IS NOT NULL"));
    query.bindValue(QStringLiteral(":type"), type);
    query.bindValue(QStringLiteral(":table"), table);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        *ok = false;
        return objects;
    }
    while (query.next())
        objects.append({query.value(0).toString(), query.value(1).toString()});
    return objects;
}

namespace
{
// The names of the objects of a type in the main schema of the connection.
QStringList NamesOfType(const QSqlDatabase& database, const QString& type)
{
    QStringList names;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = :type"));
    query.bindValue(QStringLiteral(":type"), type);
    if (query.exec())
    {
        while (query.next())
            names.append(query.value(0).toString());
    }
    return names;
}
} // namespace

int ExternalDataManager::CopySchemaObjects(
    const QString& from, const QString& to, const QString& table, const QString& type)
{
    QSqlDatabase source;
    QSqlDatabase target;
    QString sourcePath;
    if (const int code = CopyPreamble(from, to, source, target, sourcePath))
        return code;

    const bool triggers = type == QLatin1String("trigger");
    bool read = false;
    const QList<QPair<QString, QString>> objects = SchemaObjects(from, source, table, type, &read);
    if (!read)
        return Trevalo::ReturnStatementFailed;

    // Objects the saved file has already got (from this program's schema)
    // stay as they are.
    const QStringList existing = NamesOfType(target, type);
    const bool inTransaction = SqliteSchemaGuard::IsInTransaction(target);
    int result = Trevalo::ReturnSuccess;
    for (const auto& object : objects)
    {
        if (existing.contains(object.first, Qt::CaseInsensitive))
            continue;
        if (triggers && object.first.startsWith(OwnTriggerPrefix, Qt::CaseInsensitive))
            continue;
        const SqliteSchemaGuard::ObjectKind kind =
            triggers ? SqliteSchemaGuard::ObjectKind::Trigger : SqliteSchemaGuard::ObjectKind::Index;
        const Trevalo::ReturnData created =
            SqliteSchemaGuard::ExecuteForeignStatement(target, object.second, kind, table, object.first);
        if (created.IsWarning())
        {
            AddNotCarried(created.message);
            result = Trevalo::ReturnWarning;
        }
        else if (created.IsError())
        {
            // A failed creation (a unique index that the user's rows break)
            // undoes only itself; the save goes on without the object,
            // unless SQLite ended the whole transaction with it.
            if (inTransaction && !SqliteSchemaGuard::IsInTransaction(target))
            {
                qCritical(triggers ? "Failed to copy trigger to database." : "Failed to copy index to database.");
                return Trevalo::ReturnStatementFailed;
            }
            AddNotCarried(Tr("The %1 '%2' of table '%3' was not carried over: it cannot be created in the saved "
                             "file (%4).")
                              .arg(triggers ? Tr("trigger") : Tr("index"), object.first, table, created.message));
            result = Trevalo::ReturnWarning;
        }
    }
    return result;
}

int ExternalDataManager::CopySqlTriggersForTable(const QString& from, const QString& to, const QString& table)
{
    return CopySchemaObjects(from, to, table, QStringLiteral("trigger"));
}

int ExternalDataManager::CopySqlIndexesForTable(const QString& from, const QString& to, const QString& table)
{
    return CopySchemaObjects(from, to, table, QStringLiteral("index"));
}

int ExternalDataManager::CopySystemSettingEntries(const QString& from, const QString& to)
{
    QSqlDatabase target;
    std::optional<SourceAttachment> attachment;
    if (const int code = AttachSource(from, to, target, attachment))
        return code;
    if (!target.tables(QSql::Tables).contains(QStringLiteral("SnapshotValues")))
        return Trevalo::ReturnStatementFailed;
    // A file without snapshots has no system-setting values to carry.
    if (!TableExists(target, SourceSchema, QStringLiteral("SnapshotValues"))
        || !TableExists(target, SourceSchema, QStringLiteral("Snapshots")))
        return attachment->Detach() ? Trevalo::ReturnSuccess : Trevalo::ReturnStatementFailed;

    QSqlQuery insert(target);
    if (!insert.exec(QStringLiteral(
            "INSERT INTO main.%1 SELECT SnapshotValues.SnapshotValueId, SnapshotValues.SnapshotId, "
            "SnapshotValues.SnapshotTargetType, SnapshotValues.Value, SnapshotValues.TargetId, "
            "SnapshotValues.TargetNode, SnapshotValues.TargetProperty, SnapshotValues.TargetRecord FROM "
            "%2.SnapshotValues JOIN %2.Snapshots ON Snapshots.SnapshotId = SnapshotValues.SnapshotId WHERE "
            "Snapshots.Type = '1'")
                         .arg(Quote(QStringLiteral("SnapshotValues")), SourceSchema)))
    {
        ProjectDbAccess::ReportDbError(insert, __FILE__, __LINE__);
        return Trevalo::ReturnNotCreated;
    }
    return attachment->Detach() ? Trevalo::ReturnSuccess : Trevalo::ReturnStatementFailed;
}

// ---- Removal of rows of objects that go -----------------------------------

void ExternalDataManager::Edit(const QString& connection, const QString& statement, const QVariantList& values)
{
    QSqlDatabase database = OpenConnection(connection);
    if (!database.isValid())
        return;
    if (connection == m_additionalDataDbConnectionName)
        m_edits.append({statement, values});
    QSqlQuery query(database);
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
}

void ExternalDataManager::RemoveFromDatabase(
    const QString& connection, const QString& table, QHash<QString, QVariant> conditions)
{
    if (!OpenConnection(connection).isValid())
        return;
    // Without a condition the statement would empty the table.
    if (conditions.isEmpty())
    {
        qWarning("Refusing to delete every row of '%s'.", qUtf8Printable(table));
        return;
    }
    QStringList terms;
    QVariantList values;
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it)
    {
        terms.append(QStringLiteral("%1 = ?").arg(Quote(it.key())));
        values.append(it.value());
    }
    Edit(connection, QStringLiteral("DELETE FROM %1 WHERE %2").arg(Quote(table), terms.join(QStringLiteral(" AND "))),
        values);
}

void ExternalDataManager::HandleCabinetToAmplifierChannelAssignmentChanged(
    const QString& connection, quint64 cabinetId, quint64 deviceId, uint channel)
{
    Edit(connection, QStringLiteral("UPDATE Cabinets SET DeviceId = ?, AmplifierChannel = ? WHERE CabinetId = ?"),
        {deviceId, channel, cabinetId});
}

void ExternalDataManager::OnCabinetToAmplifierChannelAssignmentChanged(
    quint64 cabinetId, quint64 deviceId, uint channel)
{
    HandleCabinetToAmplifierChannelAssignmentChanged(m_additionalDataDbConnectionName, cabinetId, deviceId, channel);
}

void ExternalDataManager::OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group)
        return;
    RemoveFromDatabase(m_additionalDataDbConnectionName, QStringLiteral("SourceGroups"),
        {{QStringLiteral("SourceGroupId"), group->GetUniqueId()}});
}

void ExternalDataManager::OnSnapshotAboutToBeRemoved(Snapshot* snapshot)
{
    if (!snapshot)
        return;
    const QHash<QString, QVariant> condition{{QStringLiteral("SnapshotId"), snapshot->GetUniqueId()}};
    RemoveFromDatabase(m_additionalDataDbConnectionName, QStringLiteral("Snapshots"), condition);
    if (snapshot->GetSnapshotType() == Snapshot::SnapshotTypeSystemSettings)
        RemoveFromDatabase(m_additionalDataDbConnectionName, QStringLiteral("SnapshotValues"), condition);
}

void ExternalDataManager::OnSnapshotEntryAboutToBeRemoved(SnapshotEntry* entry)
{
    if (!entry)
        return;
    // The entries of cabinets that go together go with their rows.
    if (m_removalsDepth > 0)
    {
        m_removedEntries.append(entry->GetUniqueId());
        return;
    }
    RemoveFromDatabase(m_additionalDataDbConnectionName, QStringLiteral("SnapshotValues"),
        {{QStringLiteral("SnapshotValueId"), entry->GetUniqueId()}});
}

namespace
{
// The tables that hold rows of a device, by its DeviceId.
constexpr const char* DeviceTables[] = {
    "AmplifierChannels", "MatrixOutputs", "Cabinets", "DevicesAmplifier", "DevicesMatrix", "Devices"};
} // namespace

void ExternalDataManager::OnDeviceRemoved(quint64 deviceId)
{
    if (deviceId == 0)
        return;
    // The amplifiers that cabinets removed together leave empty go with
    // their rows.
    if (m_removalsDepth > 0)
    {
        m_removedDevices.append(deviceId);
        return;
    }
    const QHash<QString, QVariant> condition{{QStringLiteral("DeviceId"), deviceId}};
    for (const char* table : DeviceTables)
        RemoveFromDatabase(m_additionalDataDbConnectionName, QString::fromLatin1(table), condition);
}

void ExternalDataManager::RemoveRowsOfDevices(QSqlDatabase& database, const QList<quint64>& devices)
{
    QList<QVariantList> rows;
    rows.reserve(devices.size());
    for (quint64 id : devices)
        rows.append({id});
    const QStringList lists = IntegerRowLists(rows);
    for (const char* table : DeviceTables)
        for (const QString& list : lists)
            RunPrepared(database,
                QStringLiteral("DELETE FROM %1 WHERE DeviceId IN (VALUES %2)")
                    .arg(Quote(QString::fromLatin1(table)), list),
                {QVariantList()});
}

void ExternalDataManager::OnLoudspeakerAboutToBeRemoved(const QSharedPointer<Loudspeaker>& loudspeaker)
{
    if (!loudspeaker)
        return;
    // The channel is read now: it is given back right after this signal.
    RemovedCabinet cabinet{loudspeaker->GetUniqueId(), false, 0, 0};
    if (const AmplifierOutputChannel* channel = loudspeaker->GetAmplifierOutputChannel())
        cabinet = {cabinet.id, true, channel->GetAmplifierId(), channel->GetChannelId()};
    m_removedCabinets.append(cabinet);
    if (m_removalsDepth == 0)
        RemoveRowsOfRemovedCabinets();
}

void ExternalDataManager::OnLoudspeakerRemovalsStarted()
{
    ++m_removalsDepth;
}

void ExternalDataManager::OnLoudspeakerRemovalsFinished()
{
    if (m_removalsDepth > 0 && --m_removalsDepth == 0)
        RemoveRowsOfRemovedCabinets();
}

void ExternalDataManager::RunPrepared(QSqlDatabase& database, const QString& statement, const QList<QVariantList>& rows,
    const std::function<void(QSqlQuery&)>& readResult)
{
    if (rows.isEmpty())
        return;
    QSqlQuery query(database);
    if (!query.prepare(statement))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return;
    }
    for (const QVariantList& values : rows)
    {
        if (!readResult)
            m_edits.append({statement, values});
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec())
        {
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
            continue;
        }
        if (readResult)
            readResult(query);
    }
}

void ExternalDataManager::RemoveRowsOfRemovedCabinets()
{
    const QList<RemovedCabinet> cabinets = std::exchange(m_removedCabinets, {});
    const QList<quint64> entries = std::exchange(m_removedEntries, {});
    const QList<quint64> devices = std::exchange(m_removedDevices, {});
    QSqlDatabase database = OpenConnection(m_additionalDataDbConnectionName);
    if ((cabinets.isEmpty() && entries.isEmpty() && devices.isEmpty()) || !database.isValid())
        return;
    QList<QVariantList> entryRows;
    entryRows.reserve(entries.size());
    for (quint64 id : entries)
        entryRows.append({id});

    QList<QVariantList> cabinetRows;
    QList<QVariantList> channelRows;
    QSet<QPair<quint64, uint>> channels;
    for (const RemovedCabinet& cabinet : cabinets)
    {
        cabinetRows.append({cabinet.id});
        if (cabinet.hasChannel && !channels.contains({cabinet.deviceId, cabinet.channel}))
        {
            channels.insert({cabinet.deviceId, cabinet.channel});
            channelRows.append({cabinet.deviceId, cabinet.channel});
        }
    }

    // One transaction and one statement of each kind for all the rows.
    const bool transaction = !SqliteSchemaGuard::IsInTransaction(database) && database.transaction();
    RunPrepared(database, QStringLiteral("DELETE FROM 'SnapshotValues' WHERE SnapshotValueId = ?"), entryRows);
    RunPrepared(database, QStringLiteral("DELETE FROM 'Cabinets' WHERE CabinetId = ?"), cabinetRows);
    RemoveRowsOfChannels(database, channelRows);
    RemoveRowsOfDevices(database, devices);
    if (transaction && !database.commit())
        qWarning("The removal of the rows of %d cabinets was not committed: %s", int(cabinets.size()),
            qUtf8Printable(database.lastError().text()));
    if (!channelRows.isEmpty())
        RemoveEmptySnapshots(database);
}

void ExternalDataManager::RemoveRowsOfChannels(QSqlDatabase& database, const QList<QVariantList>& channelRows)
{
    // The values aimed at the channels: their ids are let go, by the
    // snapshot that keeps them where one does.
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    // This project's snapshots (not those of another project open while
    // this one is kept aside).
    SnapshotsManager* snapshots = project && project->GetProjectServiceProvider() == m_projectServiceProvider
        ? project->GetSnapshotsManager()
        : nullptr;
    QHash<quint64, QList<Snapshot*>> snapshotsById;
    for (Snapshot* snapshot : snapshots ? snapshots->GetSnapshots() : QList<Snapshot*>())
        if (snapshot)
            snapshotsById[snapshot->GetUniqueId()].append(snapshot);
    const QSharedPointer<UniqueIdManager> ids =
        m_projectServiceProvider ? m_projectServiceProvider->GetUniqueIdManager() : nullptr;
    // The channels go in lists, a scan of the table for each list: a
    // statement run per channel scanned the whole table for each.
    const QStringList channelLists = IntegerRowLists(channelRows);
    const QList<QVariantList> noValues{QVariantList()};
    if (ids)
    {
        const auto releaseIds = [&](QSqlQuery& query) {
            while (query.next())
            {
                bool ok = false;
                const quint64 id = query.value(0).toULongLong(&ok);
                if (!ok)
                    continue;
                // The snapshot of the row holds the id for it.
                bool released = false;
                for (Snapshot* snapshot : snapshotsById.value(query.value(1).toULongLong()))
                    released = snapshot->ReleaseEntryKeptInFile(id) || released;
                if (!released)
                    ids->RemoveUniqueId(Trevalo::DataTypeSnapshotEntry, id);
            }
        };
        for (const QString& list : channelLists)
            RunPrepared(database,
                QStringLiteral("SELECT SnapshotValueId, SnapshotId FROM 'SnapshotValues' WHERE (TargetId, "
                               "TargetNode) IN (VALUES %1)")
                    .arg(list),
                noValues, releaseIds);
    }
    for (const QString& list : channelLists)
        RunPrepared(database,
            QStringLiteral("DELETE FROM 'SnapshotValues' WHERE (TargetId, TargetNode) IN (VALUES %1)").arg(list),
            noValues);
}

void ExternalDataManager::RemoveEmptySnapshots(QSqlDatabase& database)
{
    // The ids are collected before any snapshot goes: removing one deletes
    // rows of "Snapshots" on this connection, which must not happen while a
    // query over that table is still being read.
    QList<quint64> emptySnapshots;
    {
        QSqlQuery empty(database);
        if (!empty.exec(QStringLiteral("SELECT SnapshotId FROM 'Snapshots' WHERE Type = '1' AND NOT EXISTS (SELECT * "
                                       "FROM 'SnapshotValues' WHERE Snapshots.SnapshotId = "
                                       "SnapshotValues.SnapshotId)")))
        {
            ProjectDbAccess::ReportDbError(empty, __FILE__, __LINE__);
            return;
        }
        while (empty.next())
        {
            bool ok = false;
            const quint64 id = empty.value(0).toULongLong(&ok);
            if (ok)
                emptySnapshots.append(id);
        }
    }
    if (emptySnapshots.isEmpty() || !m_application || !m_application->GetProject())
        return;
    SnapshotsManager* current = m_application->GetProject()->GetSnapshotsManager();
    if (!current)
        return;
    const QSet<quint64> empty(emptySnapshots.cbegin(), emptySnapshots.cend());
    for (Snapshot* snapshot : current->GetSnapshots())
    {
        if (snapshot && empty.contains(snapshot->GetUniqueId()))
            current->RemoveSnapshot(snapshot);
    }
}
