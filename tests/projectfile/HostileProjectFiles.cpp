#include "HostileProjectFiles.h"

#include "../support/FakeApplication.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace TestSupport
{

namespace
{

// What a hostile trigger does to the project once it fires.
const char* const WipingBody = "BEGIN DELETE FROM SourceGroups; UPDATE ProjectInformation SET "
                               "ProjectName = 'forged', Password = 'forged'; END";

// The statements of a table named name (with an index on its column when
// indexed) beside a table of another program whose check its one row
// breaks.
QStringList BesideBrokenCheck(const QString& name, bool indexed)
{
    QStringList statements{QStringLiteral("CREATE TABLE \"%1\"(a)").arg(name),
        QStringLiteral("INSERT INTO \"%1\" VALUES (1)").arg(name),
        QStringLiteral("CREATE TABLE RemoteBroken(a, CHECK (a > 0))"),
        QStringLiteral("PRAGMA ignore_check_constraints = ON"), QStringLiteral("INSERT INTO RemoteBroken VALUES (-1)")};
    if (indexed)
        statements.append(QStringLiteral("CREATE INDEX \"%1ByA\" ON \"%1\"(a)").arg(name));
    return statements;
}

bool SaveBase(const QString& path)
{
    FakeApplication application;
    application.SetBatchMode(true);
    TrevaloProject project(&application);
    application.SetProject(&project);
    project.SetupManagers();
    project.SetName(QString::fromLatin1(HostileBaseName));
    for (const char* name : HostileGroupNames)
    {
        QSharedPointer<PointSourceGroup> group(new PointSourceGroup(&application, project.GetProjectServiceProvider()));
        group->SetName(QString::fromLatin1(name));
        project.GetSourceGroupsManager()->AddSourceGroup(group);
    }
    // A venue element, whose name a file may make long.
    auto* stalls = new TrapezoidalPlane(&application, project.GetProjectServiceProvider());
    stalls->SetName(QStringLiteral("Stalls"));
    stalls->SetPoints({Point(0, 0, 0), Point(20, 0, 0), Point(20, 15, 1), Point(0, 15, 1)});
    project.GetVenueManager()->AddRoomObject(stalls);
    QFile::remove(path);
    const Trevalo::ReturnData result = project.WriteToFile(path);
    if (result.IsError())
        qWarning("The base of the crafted files was not saved: %s", qPrintable(result.message));
    return !result.IsError();
}

// Runs statements on the file through a plain SQLite connection, with the
// schema table writable.
bool Craft(const QString& path, const QStringList& statements)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return false;
    }
    int defensive = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, &defensive);
    bool ok = true;
    for (const QString& statement : statements)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        {
            qWarning("Crafting %s failed at %s: %s", qPrintable(path), qPrintable(statement), error ? error : "?");
            sqlite3_free(error);
            ok = false;
            break;
        }
    }
    sqlite3_close(db);
    return ok;
}

// The columns of SourceGroups as the program's schema makes them, for a
// view that answers the program's reader.
const char* const GroupColumns = "SourceGroupId, Type, Name, OrderIndex, RemarkableChangeDate, NextSourceGroupId, "
                                 "BeamcraftEnable, TiltmarkId, LinkMode, Symmetric, Mounting, RelativeDelay";

} // namespace

QMap<QString, QString> WriteHostileProjectFiles(const QString& folder)
{
    const QDir dir(folder);
    const QString base = dir.filePath(QStringLiteral("plain.kvpr"));
    if (!SaveBase(base))
        return {};
    // What the other program keeps in every file: its own table with a
    // version row, and a system-setting snapshot.
    if (!Craft(base,
            {QStringLiteral("CREATE TABLE RemoteData(Id INTEGER PRIMARY KEY, Text TEXT)"),
                QStringLiteral("INSERT INTO RemoteData(Text) VALUES ('first'), ('second'), ('third')"),
                QStringLiteral(
                    "INSERT INTO TableVersions(Name, VersionMajor, VersionMinor) VALUES ('RemoteData', 1, 0)"),
                QStringLiteral("INSERT INTO Snapshots(SnapshotId, Type, Name) VALUES (40, 1, 'System')"),
                QStringLiteral("INSERT INTO SnapshotValues VALUES (400, 40, 0, 3, 7, 2, 'Mute', 0), "
                               "(401, 40, 0, 5, 7, 3, 'Gain', 0)")}))
        return {};

    const QString groups = QString::fromLatin1(GroupColumns);
    const QMap<QString, QStringList> kinds{
        {QStringLiteral("trigger-on-snapshot-values"),
            {QStringLiteral("CREATE TRIGGER RemoteWipeOnValues AFTER INSERT ON SnapshotValues %1")
                    .arg(QString::fromLatin1(WipingBody))}},
        {QStringLiteral("trigger-on-table-versions"),
            {QStringLiteral("CREATE TRIGGER RemoteWipeOnVersions AFTER INSERT ON TableVersions %1")
                    .arg(QString::fromLatin1(WipingBody))}},
        {QStringLiteral("aborting-trigger"),
            {QStringLiteral("CREATE TRIGGER RemoteRefuse BEFORE INSERT ON SnapshotValues BEGIN SELECT "
                            "RAISE(ABORT, 'refused by the other program'); END")}},
        {QStringLiteral("unique-index-on-group-names"),
            {QStringLiteral("CREATE UNIQUE INDEX RemoteUniqueGroupName ON SourceGroups(Name)")}},
        {QStringLiteral("index-calling-printf"),
            {QStringLiteral("CREATE INDEX RemoteWide ON RemoteData(printf('%.*c', 100000, Text))")}},
        // The pages hold the index of Text, the stored statement another
        // one: only a comparison of the index with its table sees it.
        {QStringLiteral("index-not-matching-pages"),
            {QStringLiteral("CREATE INDEX RemoteByText ON RemoteData(Text)"),
                QStringLiteral("PRAGMA writable_schema = ON"),
                QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX RemoteByText ON RemoteData(Id)' "
                               "WHERE name = 'RemoteByText'"),
                QStringLiteral("PRAGMA writable_schema = OFF")}},
        // The same with a statement that a save would build again from
        // values of 50 MB for every row.
        {QStringLiteral("index-building-large-values"),
            {QStringLiteral("CREATE INDEX RemoteLarge ON RemoteData(Text)"),
                QStringLiteral("PRAGMA writable_schema = ON"),
                QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX RemoteLarge ON RemoteData(Text || "
                               "zeroblob(50000000))' WHERE name = 'RemoteLarge'"),
                QStringLiteral("PRAGMA writable_schema = OFF")}},
        // Statements that an open's checks or a save would evaluate for
        // every row, at a cost no step budget interrupts (one call of instr
        // or trim over two long values), in another program's table and in
        // one of this program's own.
        {QStringLiteral("check-calling-instr"),
            {QStringLiteral("CREATE TABLE RemoteChecked(a, b, CHECK (instr(a, b) >= 0))"),
                QStringLiteral("INSERT INTO RemoteChecked VALUES (printf('%.*c', 100000, 'a'), "
                               "printf('%.*c', 50000, 'a') || 'b')")}},
        // A table whose name SQLite reads as a number where a pragma takes
        // it (an error count: the check of one table becomes one of the
        // whole file), beside a table whose check a row breaks: checking the
        // whole file would evaluate that check and refuse the file.
        {QStringLiteral("digit-named-table"), BesideBrokenCheck(QStringLiteral("1x"), false)},
        {QStringLiteral("digit-named-indexed-table"), BesideBrokenCheck(QStringLiteral("1x"), true)},
        {QStringLiteral("hex-named-indexed-table"), BesideBrokenCheck(QStringLiteral("0x10"), true)},
        {QStringLiteral("generated-column"),
            {QStringLiteral("CREATE TABLE RemoteGenerated(a, b, c AS (instr(a, b)) VIRTUAL NOT NULL)"),
                QStringLiteral("INSERT INTO RemoteGenerated(a, b) VALUES ('x', 'y')")}},
        {QStringLiteral("partial-index"),
            {QStringLiteral("CREATE INDEX RemotePartial ON RemoteData(Text) WHERE instr(Text, 'x') >= 0")}},
        // A statement past the bound of what is read of one is not read.
        {QStringLiteral("statement-past-the-bound"),
            {QStringLiteral("CREATE TABLE RemoteLongDefault(a DEFAULT '%1')").arg(QString(70000, QLatin1Char('d')))}},
        {QStringLiteral("view-of-the-other-program"),
            {QStringLiteral("CREATE VIEW RemoteView AS SELECT Text FROM RemoteData")}},
        {QStringLiteral("check-in-own-table"),
            {QStringLiteral("DROP TABLE AudioSnippets"),
                QStringLiteral("CREATE TABLE AudioSnippets(Id INTEGER PRIMARY KEY, Data BLOB, CHECK (Id > 0))")}},
        {QStringLiteral("generated-column-in-own-table"),
            {QStringLiteral("DROP TABLE AudioSnippets"),
                QStringLiteral(
                    "CREATE TABLE AudioSnippets(Id INTEGER PRIMARY KEY, Data BLOB, Size AS (length(Data)))")}},
        // The project's information stored without row ids, which its
        // reader picks the current row by.
        {QStringLiteral("project-information-without-rowid"),
            {QStringLiteral("CREATE TABLE Remote(ProjectName VARCHAR, ProjectDateTime DATETIME, AuthorName VARCHAR, "
                            "AuthorDateTime DATETIME PRIMARY KEY DESC, Comment VARCHAR, Password VARCHAR, "
                            "AppVersionVelox VARCHAR, AppVersionTrevalo VARCHAR, DbVersion VARCHAR) WITHOUT ROWID"),
                QStringLiteral("INSERT INTO Remote SELECT * FROM ProjectInformation"),
                QStringLiteral("DROP TABLE ProjectInformation"),
                QStringLiteral("ALTER TABLE Remote RENAME TO ProjectInformation")}},
        // A trigger of another program on a table only this program writes.
        {QStringLiteral("trigger-on-own-table"),
            {QStringLiteral("CREATE TRIGGER RemoteOnCircular AFTER DELETE ON VenueObjectsCircular BEGIN DELETE FROM "
                            "RemoteData; END")}},
        {QStringLiteral("recursive-view-as-sourcegroups"),
            {QStringLiteral("DROP TABLE SourceGroups"),
                QStringLiteral("CREATE VIEW SourceGroups(%1) AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + "
                               "1 FROM n) SELECT i, 4, 'endless', i, 0, 0, 0, 0, 0, 0, 0, 0 FROM n")
                    .arg(groups)}},
        // Texts and values far longer than the program keeps: the comments
        // of the venue and of the rigging plot (1 MB on one line) and a
        // setting that is a blob of 1 MB.
        {QStringLiteral("long-venue-comment"),
            {QStringLiteral("UPDATE ViewProperties SET Comment = printf('%.*c', 1000000, 'v') WHERE Type = 9")}},
        {QStringLiteral("long-rigging-comment"),
            {QStringLiteral("UPDATE ViewProperties SET Comment = printf('%.*c', 1000000, 'r') WHERE Type = 3")}},
        {QStringLiteral("long-project-comment"),
            {QStringLiteral("UPDATE ProjectInformation SET Comment = printf('%.*c', 1000000, 'c')")}},
        {QStringLiteral("long-group-name"),
            {QStringLiteral("UPDATE SourceGroups SET Name = printf('%.*c', 100000, 'g') WHERE Name = 'Left'")}},
        {QStringLiteral("long-snapshot-texts"),
            {QStringLiteral("UPDATE Snapshots SET Comment = printf('%.*c', 1000000, 's')")}},
        {QStringLiteral("blob-setting"),
            {QStringLiteral("UPDATE ProjectSettings SET Value = zeroblob(1000000) WHERE Name = 'AirAbsorption'")}},
        {QStringLiteral("view-as-sourcegroups"),
            {QStringLiteral("DROP TABLE SourceGroups"),
                QStringLiteral("CREATE VIEW SourceGroups(%1) AS SELECT 1, 4, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0")
                    .arg(groups)}},
    };

    QMap<QString, QString> files{{QStringLiteral("plain"), base}};
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
    {
        const QString path = dir.filePath(it.key() + QStringLiteral(".kvpr"));
        QFile::remove(path);
        if (!QFile::copy(base, path) || !Craft(path, it.value()))
            return {};
        files.insert(it.key(), path);
    }
    return files;
}

} // namespace TestSupport
