#pragma once

#include "Common/Controller/Common.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class ApplicationExtended_Interface;
class Loudspeaker;
class ProjectServiceProvider_Interface;
class Project_Interface;
class QSqlDatabase;
class Snapshot;
class SnapshotEntry;
class SourceGroup_Abstract;

// The names of the tables that this program and the remote-control program
// both know, in a fixed order. Their rows come from this program's writers;
// only what the other program added to them (triggers, indexes) is carried.
QStringList GetCommonTableNames();
// The tables that only this program uses; nothing of them is carried.
QStringList GetExtendedTableNamesTrevalo();

// Keeps the data of the remote-control program alive across an open and
// save of a current-format project file. After a file was read it holds a
// private byte copy of it (the temporary database); a save copies from
// there into the new file every table that this program does not write
// itself, the other program's indexes and triggers, the values of the
// system-setting snapshots and the AUTOINCREMENT counters of the carried
// tables. While the project is open, the removal slots keep the copy in step
// with the model, so that a save carries no rows of objects that are gone.
//
// Schema statements of the copy are outside input: they run only through
// SqliteSchemaGuard, and what it refuses is named in the result instead of
// being dropped without a word. Values in statements are always bound.
//
// Temporary databases live in "<generic data>/kelvon/<application>/
// additionalData" as "tempAdditionalData_<pid>.XXXXXX"; each manager deletes
// its own file, and RemoveLeftoverTemporaryDatabases deletes those of
// processes that ended without doing so. GUI thread only.
class ExternalDataManager : public QObject
{
    Q_OBJECT

public:
    ExternalDataManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, Project_Interface* project);
    ~ExternalDataManager() override;

    // Gives this manager its own copy of the other's temporary database; the
    // connection name is not copied.
    ExternalDataManager& operator=(const ExternalDataManager& other);

    // Ends the temporary database and deletes its file.
    void Clear();
    // Ends the temporary database but leaves its file on disk.
    void DeleteAdditionalDatabase();
    // The owner names the connection before Read or operator=; names differ
    // between all managers. An empty name keeps the manager's own default.
    void SetAdditionalDataDbConnectionName(const QString& name);
    QString GetAdditionalDataDbConnectionName() const;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    // The file of the temporary database; empty without one.
    QString GetTemporaryDatabasePath() const;

    // Copies the file of the open project connection into a new temporary
    // database. -12 "Failed to open database." or -11 "File is blocked by
    // another application."; no copy is left behind after a failure.
    Trevalo::ReturnData Read(const QString& projectConnection);
    // Carries the foreign data into the file of the open project
    // connection; success without a temporary database. A positive code
    // names what could not be carried; a negative one fails the save.
    Trevalo::ReturnData Write(const QString& projectConnection);

    QString DetermineTempDatabasePath() const;
    // The folder of every temporary database of this application.
    static QString TempDatabaseFolder();
    // Deletes the temporary databases that processes which no longer run
    // left behind (after a crash). Returns the number of files deleted.
    static int RemoveLeftoverTemporaryDatabases();

    // Copy steps between two named connections: 0 success, 1 something was
    // refused and not carried (named in GetNotCarried), negative an error.
    int CopyDatabaseTable(const QString& from, const QString& to, const QString& table);
    int CopySqlTriggersForTable(const QString& from, const QString& to, const QString& table);
    int CopySqlIndexesForTable(const QString& from, const QString& to, const QString& table);
    int CopySystemSettingEntries(const QString& from, const QString& to);
    // What the copy steps since the last Write refused, one line each.
    QStringList GetNotCarried() const;

    // Deletes the rows of table that match all conditions (column to value,
    // values bound) on the named connection; nothing when it is not open.
    void RemoveFromDatabase(const QString& connection, const QString& table, QHash<QString, QVariant> conditions);
    void HandleCabinetToAmplifierChannelAssignmentChanged(
        const QString& connection, quint64 cabinetId, quint64 deviceId, uint channel);

public slots:
    void OnCabinetToAmplifierChannelAssignmentChanged(quint64 cabinetId, quint64 deviceId, uint channel);
    void OnDeviceRemoved(quint64 deviceId);
    void OnLoudspeakerAboutToBeRemoved(const QSharedPointer<Loudspeaker>& loudspeaker);
    void OnSnapshotAboutToBeRemoved(Snapshot* snapshot);
    void OnSnapshotEntryAboutToBeRemoved(SnapshotEntry* entry);
    void OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group);

private:
    // Closes and removes the connection; returns the file it was on.
    QString EndTemporaryDatabase();
    int CopySchemaObjects(const QString& from, const QString& to, const QString& table, const QString& type);
    void AddNotCarried(const QString& text);

    ApplicationExtended_Interface* m_application = nullptr;
    QSqlDatabase* m_tempDatabase = nullptr;
    QString m_additionalDataDbConnectionName;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QStringList m_notCarried;
};
