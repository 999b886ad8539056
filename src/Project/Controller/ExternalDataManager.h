#pragma once

#include "Common/Controller/Common.h"
#include "Project/Controller/SqliteSchemaGuard.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class ApplicationExtended_Interface;
class Loudspeaker;
class ProjectServiceProvider_Interface;
class Project_Interface;
class QSqlDatabase;
class QSqlQuery;
class Snapshot;
class SnapshotEntry;
class SourceGroup_Abstract;
struct sqlite3;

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
// The copy holds the bytes of a file from outside: each open of it goes
// through OutsideDatabase, so that every statement on it, for as long as
// the project stays open, has the door's step allowance of one statement.
//
// Schema statements of the copy are outside input: they run only through
// SqliteSchemaGuard, and what it refuses is named in the result instead of
// being dropped without a word. Values in statements are always bound.
//
// The other program's triggers and indexes are taken out of the copy when
// it is made and kept aside as statements: no edit of the copy fires a
// trigger of the other program or evaluates its index expressions, and a
// save creates them in the new file only after everything else is written,
// so that no statement of the save fires them either.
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
    // Before a save over the file the copy was made from (path), while the
    // save holds that file's lock: takes the file as it is now through the
    // locking connection, so that what the other program committed since
    // the copy was made is carried, and applies again the edits the removal
    // slots made to the copy. Nothing to do for another path or without a
    // copy. -8 when the file no longer passes the checks of an open. The
    // file is copied TakeOverPagesPerTurn pages at a time, each piece
    // followed by turn() (the window's turn under the save's progress);
    // turn() returning false cancels, and the copy made at the open stays.
    Trevalo::ReturnData TakeOverLockedFile(
        const QString& path, sqlite3* lockedConnection, const std::function<bool()>& turn = {});
    static constexpr int TakeOverPagesPerTurn = 256;
    // After a save: the copy now stands for the file at path.
    void SetCopiedFile(const QString& path);

    // What the walk over a file's schema found, read as text before any
    // statement of the file is evaluated.
    struct SchemaWalk
    {
        // An error refuses the file: its schema cannot be read, or a name of
        // this program's schema is no table, or a table of it holds an
        // expression (this program writes none; checking or reading it
        // would evaluate it).
        Trevalo::ReturnData verdict;
        // The schema could not be read as another connection holds the
        // file.
        bool busy = false;
        // Objects of another program whose statements hold expressions
        // (tables with checks, generated columns or a module, expression
        // and partial indexes, views), as "the table 'x'": never checked,
        // evaluated or carried.
        QStringList unread;
        QStringList unreadTables;
        // Every other table.
        QStringList readTables;
        // The tables with an index of another program on plain columns.
        QStringList indexedTables;
        // An index of an expression or with a WHERE clause is left unread.
        bool expressionIndexes = false;
        // Triggers of another program on the tables only this program
        // knows; a save does not carry them.
        QStringList ownTableTriggers;
        // The warning an open gives for what is left unread or not kept;
        // empty when there is nothing.
        QString Notice(const QString& fileName) const;
    };
    // Reads the schema of the connection, judges this program's tables in
    // it as the door of an outside file does, and sorts it.
    static SchemaWalk WalkSchema(const QSqlDatabase& database, const QString& fileName);
    // Sorts a schema that the door read and judged for this program's
    // tables (OutsideDatabase::Options::schema): it is read no second time.
    static SchemaWalk SortSchema(const SqliteSchemaGuard::Schema& schema, const QString& fileName);
    // The statements that check the file before any reader sees it, each
    // answering "ok" as its first value: its pages, without evaluating
    // what the walk left unread, and the indexes another program added on
    // plain columns compared with their tables (the quick check does not
    // compare index contents). No name read from the file is a pragma's
    // argument.
    static QStringList QuickCheckStatements(const SchemaWalk& walk);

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
    // Between the two (the second connected to the project's
    // LoudspeakerRemovalsSettled) the removed cabinets' rows and those of
    // the snapshot entries that go with them are gathered; they go in one
    // transaction at the end.
    void OnLoudspeakerAboutToBeRemoved(const QSharedPointer<Loudspeaker>& loudspeaker);
    void OnLoudspeakerRemovalsStarted();
    void OnLoudspeakerRemovalsFinished();
    void OnSnapshotAboutToBeRemoved(Snapshot* snapshot);
    void OnSnapshotEntryAboutToBeRemoved(SnapshotEntry* entry);
    void OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group);

private:
    // A trigger or index of the other program, taken out of the copy.
    struct CarriedObject
    {
        QString type;
        QString name;
        QString table;
        QString sql;
    };

    // Closes and removes the connection; returns the file it was on.
    QString EndTemporaryDatabase();
    // Opens the copy at path through OutsideDatabase under the manager's
    // connection name, closing the one open before; path stays the copy's
    // file even when it cannot be opened.
    bool OpenCopy(const QString& path);
    void CloseCopy();
    // The open copy's connection; invalid while it is closed.
    QSqlDatabase CopyDatabase() const;
    // Makes the open copy a working copy: a plain rollback journal, the
    // other program's triggers and indexes taken out (kept aside), the
    // recorded edits applied.
    void PrepareWorkingCopy();
    // The parts of Read: the project's file copied to path (its files
    // removed again when the copy fails); the copy made earlier let go, or
    // false when the manager's connection is another's.
    Trevalo::ReturnData CopyProjectFile(const QSqlDatabase& project, const QString& path);
    bool LetGoOfEarlierCopy(const QString& path);
    // The parts of PrepareWorkingCopy: what the walk left unread, told by
    // every save; the triggers, indexes and views taken out of the copy
    // (with the tables left unread), returning the other program's that
    // are carried back at a save.
    void NoteLeftUnread(const SchemaWalk& walk);
    static QList<CarriedObject> TakeOutSchemaObjects(QSqlDatabase& copy, const QStringList& unreadTables);
    // The parts of Write: the copy's tables carried into the project's
    // file (withSchemaObjects: the tables whose triggers and indexes follow
    // them); those triggers and indexes, once every row is written.
    Trevalo::ReturnData CopyTables(
        const QSqlDatabase& project, const QString& projectConnection, QStringList& withSchemaObjects);
    Trevalo::ReturnData CopyTriggersAndIndexes(const QString& projectConnection, const QStringList& tables);
    // Opens fresh, a copy of the file at path just taken, as the copy, and
    // checks it as an open checks the file: its schema walked, its pages
    // (and the indexes another program added) checked.
    Trevalo::ReturnData OpenAndCheckCopy(const QString& fresh, const QString& path);
    // Runs one edit on the named connection; an edit of this manager's copy
    // is recorded, for a copy taken again before a save.
    void Edit(const QString& connection, const QString& statement, const QVariantList& values);
    QList<QPair<QString, QString>> SchemaObjects(
        const QString& from, const QSqlDatabase& source, const QString& table, const QString& type, bool* ok) const;
    int CopySchemaObjects(const QString& from, const QString& to, const QString& table, const QString& type);
    void AddNotCarried(const QString& text);

    ApplicationExtended_Interface* m_application = nullptr;
    // The copy's file, empty without one, and the connection it is open
    // under, empty while it is closed.
    QString m_tempPath;
    QString m_tempConnection;
    QString m_additionalDataDbConnectionName;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QStringList m_notCarried;
    // What the walk over the copy left unread or does not keep, told by
    // every save.
    QStringList m_leftUnread;
    QStringList m_unreadTables;
    // The file the copy was made from.
    QString m_copiedFile;
    QList<CarriedObject> m_carriedObjects;
    QList<QPair<QString, QVariantList>> m_edits;

    // A cabinet that went, with the channel it had then.
    struct RemovedCabinet
    {
        quint64 id = 0;
        bool hasChannel = false;
        quint64 deviceId = 0;
        uint channel = 0;
    };
    // Prepares the statement once and runs it for each row of values; an
    // edit (readResult empty) is recorded, a query's result is handed to
    // readResult after each run.
    void RunPrepared(QSqlDatabase& database, const QString& statement, const QList<QVariantList>& rows,
        const std::function<void(QSqlQuery&)>& readResult = {});
    // The rows of the gathered cabinets, their channels' snapshot values
    // and the system-setting snapshots left empty.
    void RemoveRowsOfRemovedCabinets();
    // Its parts: the snapshot values aimed at the channels (the rows of
    // device and channel) the cabinets had, their ids let go; the
    // system-setting snapshots that are left without values.
    void RemoveRowsOfChannels(QSqlDatabase& database, const QList<QVariantList>& channelRows);
    void RemoveEmptySnapshots(QSqlDatabase& database);
    // The rows of the devices, one statement a table for a list of them.
    void RemoveRowsOfDevices(QSqlDatabase& database, const QList<quint64>& devices);
    QList<RemovedCabinet> m_removedCabinets;
    // The ids of snapshot entries that went with them.
    QList<quint64> m_removedEntries;
    // The amplifiers that went with them.
    QList<quint64> m_removedDevices;
    int m_removalsDepth = 0;
};
