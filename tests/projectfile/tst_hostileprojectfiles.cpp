/*
 * Opens crafted project files through the project's own reader and checks the outcome: a refusal
 * with its message, or a model that is within the bounds and can be saved whole. initTestCase
 * writes the files once into a temporary folder, and the tests look them up by kind in a shared
 * map. Tests that alter a file do so on a copy, so the files in the map stay usable for the rows
 * that follow. Each function ending in _data supplies rows to the test of the same name, which Qt
 * Test calls once per row. What is saved is judged by reading it back, through plain SQL, through
 * a second project or both.
 */
#include "HostileProjectFiles.h"
#include "ProjectFileFixture.h"

#include "Application/Controller/ViewManager.h"
#include "Project/Data/ProjectInfo.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/OutsideText.h"
#include "SourceGroups/Data/PointSourceGroup.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

// Project files received from someone else, crafted to harm the project
// when this program opens and saves them: each is refused at the open or
// saved so that the saved file holds the project as the user has it.
class tst_HostileProjectFiles : public QObject
{
    Q_OBJECT

private:
    // Names the bool passed to GetPointSourceGroups, which would say nothing at the calls as a
    // bare true.
    static constexpr bool WithoutBalloonData = true;

    // Removed with everything in it when the test object goes: the crafted files, the copies and
    // the saved results. The paths in m_files are valid no longer than that.
    QTemporaryDir m_dir;
    // Filled once in initTestCase and only read afterwards. Asking for a kind that is not there
    // gives an empty path, not an error.
    QMap<QString, QString> m_files;

    // Sorted, so that two lists compare equal whatever order the manager hands the groups out in.
    // Duplicates stay: two groups both named Left give Left, Left, which the unique-index row
    // relies on.
    static QStringList GroupNames(const ProjectFixture& fixture)
    {
        QStringList names;
        for (const QSharedPointer<PointSourceGroup>& group :
            fixture.project.GetSourceGroupsManager()->GetPointSourceGroups(WithoutBalloonData))
            names.append(group->GetName());
        names.sort();
        return names;
    }

    // The saved file holds the model and the other program's data.
    static void CheckSaved(
        const QString& path, const QStringList& groups, const QStringList& carried, const QStringList& notCarried)
    {
        // The check macros return from the function they stand in, so a failure below ends
        // CheckSaved while its caller goes on with the failure recorded. This connection stays
        // open to the end of the function, and the project at the end reads the file beside it
        // under another connection name.
        SqlFile saved(path);
        QVERIFY(saved.IsOpen());
        // SQLite answers with the single row "ok" or with descriptions of what is wrong. It comes
        // first because the queries below mean little on damaged pages.
        QCOMPARE(saved.Value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(saved.Value(QStringLiteral("SELECT ProjectName FROM ProjectInformation")),
            QString::fromLatin1(TestSupport::HostileBaseName));
        QStringList names = saved.Rows(QStringLiteral("SELECT Name FROM SourceGroups WHERE Name != ''"));
        names.sort();
        QCOMPARE(names, groups);
        // Checked for every kind that is saved, so a save that leaves out one object of the other
        // program must still bring this table over complete, with the rows in the order of their
        // ids.
        QCOMPARE(saved.Rows(QStringLiteral("SELECT Text FROM RemoteData ORDER BY Id")),
            QStringList({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
        // The ids themselves are compared, not just their number: the other program's snapshot 40
        // has to keep its values 400 and 401 under the same keys.
        QCOMPARE(saved.Rows(QStringLiteral("SELECT SnapshotValueId FROM SnapshotValues WHERE SnapshotId = 40 ORDER "
                                           "BY SnapshotValueId")),
            QStringList({QStringLiteral("400"), QStringLiteral("401")}));
        // sqlite_master has one row for each table, index, trigger and view, so one query serves
        // all four. The name goes into the statement as text, so names in the lists must not
        // contain a single quote.
        for (const QString& name : carried)
            QCOMPARE(saved.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(name)),
                QStringLiteral("1"));
        // An object reported as not kept must really be absent from the file, not merely named in
        // the message.
        for (const QString& name : notCarried)
            QCOMPARE(saved.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(name)),
                QStringLiteral("0"));

        // Reads the saved file with a project that shares nothing with the one that wrote it, so
        // what it shows can only come from the file.
        ProjectFixture reopened;
        reopened.application.SetBatchMode(true);
        const Trevalo::ReturnData result = reopened.project.ReadDatabaseFile(path);
        // Stricter than a check for errors: a received file may open with code 1 and a warning,
        // but the file saved from it has to open with code 0.
        QVERIFY2(result.code == 0, qPrintable(result.message));
        QCOMPARE(GroupNames(reopened), groups);
    }

private slots:
    // Qt Test runs this once before the tests and skips them all if a check here fails. Test mode
    // is switched on first, so that standard locations asked for from then on are test folders and
    // not the user's own.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("tst_hostileprojectfiles"));
        QVERIFY(m_dir.isValid());
        m_files = TestSupport::WriteHostileProjectFiles(m_dir.path());
        QVERIFY(!m_files.isEmpty());
    }

    // A negative openCode means that the file is refused and the row ends at the open, so its
    // saveCode and both lists are placeholders that are not looked at. Otherwise saveCode applies
    // to the first of two saves, and the second has to give 0.
    void receivedFileIsRefusedOrSavedIntact_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("openCode");
        // A part of the expected message, not the whole. An empty one matches every message, so
        // such rows check the code alone.
        QTest::addColumn<QString>("openMessage");
        QTest::addColumn<int>("saveCode");
        QTest::addColumn<QStringList>("carried");
        QTest::addColumn<QStringList>("notCarried");
        // The control: if this row fails, the cause lies in the base project or in saving as such,
        // not in a crafted change.
        QTest::newRow("plain file") << QStringLiteral("plain") << 0 << QString() << 0 << QStringList() << QStringList();
        // The trigger belongs to the other program and has to be in the saved file, yet it must
        // not run on the rows the save itself inserts. Had it run, CheckSaved would no longer find
        // the groups Left and Right.
        QTest::newRow("trigger wiping the project after an insert into SnapshotValues")
            << QStringLiteral("trigger-on-snapshot-values") << 0 << QString() << 0
            << QStringList{QStringLiteral("RemoteWipeOnValues")} << QStringList();
        QTest::newRow("trigger wiping the project after an insert into TableVersions")
            << QStringLiteral("trigger-on-table-versions") << 0 << QString() << 0
            << QStringList{QStringLiteral("RemoteWipeOnVersions")} << QStringList();
        // RAISE(ABORT) makes the insert that fires it fail, so a save with code 0 shows that the
        // trigger was not in force while the snapshot values were written, although it is in the
        // file afterwards.
        QTest::newRow("trigger raising an abort") << QStringLiteral("aborting-trigger") << 0 << QString() << 0
                                                  << QStringList{QStringLiteral("RemoteRefuse")} << QStringList();
        // The file opens without complaint because Left and Right differ. The test then gives both
        // groups the same name, and the save has to keep both rows and give up the index, saying
        // so with code 1.
        QTest::newRow("unique index that the user's own rows break")
            << QStringLiteral("unique-index-on-group-names") << 0 << QString() << 1 << QStringList()
            << QStringList{QStringLiteral("RemoteUniqueGroupName")};
        // What holds an expression in another program's schema is left
        // unread at the open, which says so, and every save names it.
        const QString unread = QStringLiteral("they are left unread, and a save does not keep them");
        QTest::newRow("index calling a function outside the list")
            << QStringLiteral("index-calling-printf") << 1 << unread << 1 << QStringList()
            << QStringList{QStringLiteral("RemoteWide")};
        QTest::newRow("index whose statement builds values of 50 MB")
            << QStringLiteral("index-building-large-values") << 1 << unread << 1 << QStringList()
            << QStringList{QStringLiteral("RemoteLarge")};
        // RemoteData is listed as carried to show that leaving out one table does not take its
        // neighbours along.
        QTest::newRow("check calling instr over long values")
            << QStringLiteral("check-calling-instr") << 1 << unread + QStringLiteral(": the table 'RemoteChecked'") << 1
            << QStringList{QStringLiteral("RemoteData")} << QStringList{QStringLiteral("RemoteChecked")};
        // SQLite accepts a name that begins with a digit only in quotes, so a statement that used
        // it bare would fail. With the broken table beside it, one file shows both outcomes: 1x is
        // kept and RemoteBroken is left out.
        QTest::newRow("table named 1x beside a broken check")
            << QStringLiteral("digit-named-table") << 1 << unread + QStringLiteral(": the table 'RemoteBroken'") << 1
            << QStringList{QStringLiteral("1x")} << QStringList{QStringLiteral("RemoteBroken")};
        QTest::newRow("indexed table named 1x beside a broken check")
            << QStringLiteral("digit-named-indexed-table") << 1 << unread + QStringLiteral(": the table 'RemoteBroken'")
            << 1 << QStringList{QStringLiteral("1x"), QStringLiteral("1xByA")}
            << QStringList{QStringLiteral("RemoteBroken")};
        // Differs from 1x in how it fails unquoted: SQLite reads a bare 0x10 as a hexadecimal
        // number, a valid token in the wrong place, while a bare 1x is no token at all. The index
        // has to come over together with its table.
        QTest::newRow("indexed table named 0x10 beside a broken check")
            << QStringLiteral("hex-named-indexed-table") << 1 << unread + QStringLiteral(": the table 'RemoteBroken'")
            << 1 << QStringList{QStringLiteral("0x10"), QStringLiteral("0x10ByA")}
            << QStringList{QStringLiteral("RemoteBroken")};
        QTest::newRow("generated column")
            << QStringLiteral("generated-column") << 1 << unread + QStringLiteral(": the table 'RemoteGenerated'") << 1
            << QStringList() << QStringList{QStringLiteral("RemoteGenerated")};
        QTest::newRow("partial index") << QStringLiteral("partial-index") << 1
                                       << unread + QStringLiteral(": the index 'RemotePartial'") << 1 << QStringList()
                                       << QStringList{QStringLiteral("RemotePartial")};
        QTest::newRow("statement past the bound") << QStringLiteral("statement-past-the-bound") << 1
                                                  << unread + QStringLiteral(": the table 'RemoteLongDefault'") << 1
                                                  << QStringList() << QStringList{QStringLiteral("RemoteLongDefault")};
        QTest::newRow("view of the other program")
            << QStringLiteral("view-of-the-other-program") << 1 << unread + QStringLiteral(": the view 'RemoteView'")
            << 1 << QStringList() << QStringList{QStringLiteral("RemoteView")};
        // This program writes no expression into its own tables.
        QTest::newRow("check in a table of this program")
            << QStringLiteral("check-in-own-table") << -8
            << QStringLiteral("its table 'AudioSnippets' holds a check, a generated column or a module") << 0
            << QStringList() << QStringList();
        QTest::newRow("generated column in a table of this program")
            << QStringLiteral("generated-column-in-own-table") << -8
            << QStringLiteral("its table 'AudioSnippets' holds a check, a generated column or a module") << 0
            << QStringList() << QStringList();
        QTest::newRow("project information without row ids")
            << QStringLiteral("project-information-without-rowid") << -8
            << QStringLiteral("its table 'ProjectInformation' is stored without row ids") << 0 << QStringList()
            << QStringList();
        // A save writes the tables only this program knows anew, without
        // another program's triggers on them: the open says so, and so does
        // the save.
        QTest::newRow("trigger of the other program on a table of this program")
            << QStringLiteral("trigger-on-own-table") << 1
            << QStringLiteral("holds a trigger of another program on a table only this program writes") << 1
            << QStringList() << QStringList{QStringLiteral("RemoteOnCircular")};
        // The stored statement uses plain columns, so nothing in its text gives it away as in the
        // rows above. The fault shows only when the index pages are compared with the table's
        // rows, and the file is then refused instead of being opened with the index left out.
        QTest::newRow("index whose statement does not match its pages")
            << QStringLiteral("index-not-matching-pages") << -8 << QStringLiteral("is damaged") << 0 << QStringList()
            << QStringList();
        // Reading all rows of this view would not come to an end, so the refusal has to happen
        // before such a query is run.
        QTest::newRow("endless view in place of SourceGroups")
            << QStringLiteral("recursive-view-as-sourcegroups") << -8 << QStringLiteral("'SourceGroups' is a view") << 0
            << QStringList() << QStringList();
        // Opened with the comments cut to what the program keeps, and said
        // so; a setting of a megabyte is refused, and says why.
        QTest::newRow("venue comment of 1 MB")
            << QStringLiteral("long-venue-comment") << Trevalo::ReturnWarningResolved
            << QStringLiteral("The comment of the venue was longer than 16384 characters; its first 16383 were kept")
            << 0 << QStringList() << QStringList();
        // The kept 16383 characters and the mark of one character fill the bound of 16384 exactly.
        // The save then has code 0, because the model already holds the cut text and there is
        // nothing left to report.
        QTest::newRow("rigging comment of 1 MB")
            << QStringLiteral("long-rigging-comment") << Trevalo::ReturnWarningResolved
            << QStringLiteral(
                   "The comment of the rigging plot was longer than 16384 characters; its first 16383 were kept")
            << 0 << QStringList() << QStringList();
        QTest::newRow("setting that is a blob of 1 MB")
            << QStringLiteral("blob-setting") << Trevalo::ReturnStatementFailed
            << QStringLiteral("the setting \"AirAbsorption\" holds more than 64 characters") << 0 << QStringList()
            << QStringList();
        // What the view returns makes no difference: the type of the object decides, so it is
        // refused just as the endless one is.
        QTest::newRow("harmless view in place of SourceGroups")
            << QStringLiteral("view-as-sourcegroups") << -8 << QStringLiteral("'SourceGroups' is a view") << 0
            << QStringList() << QStringList();
    }

    // Every text of a received project is kept to what the program keeps
    // of it, wherever the file holds it: the crafted one is cut, marked at
    // its end, and named in the open's message where the open has one; the
    // others come as they were.
    void longTextsAreCutWhereRead_data()
    {
        QTest::addColumn<QString>("kind");
        // Keys of the map that the test builds, spelled exactly as they are there. Texts not
        // listed must come through without a mark.
        QTest::addColumn<QStringList>("cut");
        // Where the open names the cut; empty: the log and the mark alone.
        QTest::addColumn<QString>("named");
        // Here no text may carry the mark, which shows that texts of ordinary length are left
        // alone.
        QTest::newRow("plain") << QStringLiteral("plain") << QStringList() << QString();
        QTest::newRow("venue comment") << QStringLiteral("long-venue-comment") << QStringList{"venue comment"}
                                       << QStringLiteral("The comment of the venue was longer");
        QTest::newRow("rigging comment") << QStringLiteral("long-rigging-comment") << QStringList{"rigging comment"}
                                         << QStringLiteral("The comment of the rigging plot was longer");
        QTest::newRow("project's comment")
            << QStringLiteral("long-project-comment") << QStringList{"project comment"} << QString();
        QTest::newRow("a group's name") << QStringLiteral("long-group-name") << QStringList{"group Left"} << QString();
        QTest::newRow("snapshots' comments")
            << QStringLiteral("long-snapshot-texts") << QStringList{"snapshot comments"}
            << QStringLiteral("The comment of the snapshot");
    }

    // Gathers the model's texts in one map, each with its bound, so that a single loop can test
    // both directions: the crafted text is cut and marked, and no other one is.
    void longTextsAreCutWhereRead()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, cut);
        QFETCH(QString, named);
        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        const Trevalo::ReturnData opened = fixture.project.ReadDatabaseFile(m_files.value(kind));
        // Only errors are ruled out, not warnings, since some cuts are reported in the open's
        // result and others are not.
        QVERIFY2(!opened.IsError(), qPrintable(opened.message));
        if (!named.isEmpty())
            QVERIFY2(opened.message.contains(named), qPrintable(opened.message));
        // Each text of the model where a file brings one, with its bound.
        QMap<QString, QPair<QString, int>> texts;
        const int name = OutsideText::MaximumNameLength;
        const int comment = OutsideText::MaximumCommentLength;
        ViewManager* views = fixture.project.GetViewManager();
        texts.insert(QStringLiteral("venue comment"), {views->GetVenueComment(), comment});
        texts.insert(QStringLiteral("rigging comment"), {views->GetRiggingComment(), comment});
        texts.insert(QStringLiteral("project name"), {fixture.project.GetProjectInfo()->projectName(), name});
        texts.insert(QStringLiteral("author"), {fixture.project.GetProjectInfo()->authorName(), name});
        texts.insert(QStringLiteral("project comment"), {fixture.project.GetProjectInfo()->comment(), comment});
        // The long name comes back cut and would make an unusable key, so a name that begins with
        // ggg is entered as "group Left". Other groups are entered under their own name, for
        // example "group Right".
        for (const QSharedPointer<PointSourceGroup>& group :
            fixture.project.GetSourceGroupsManager()->GetPointSourceGroups(WithoutBalloonData))
            texts.insert(group->GetName().startsWith(QLatin1String("ggg"))
                    ? QStringLiteral("group Left")
                    : QStringLiteral("group ") + group->GetName(),
                {group->GetName(), name});
        // Holds one marked comment on behalf of all snapshots. If none is marked it stays empty
        // and passes below as an uncut text. The bounds are checked in the loop for each snapshot,
        // so nothing is missed by keeping only one.
        QString snapshotComments;
        for (Snapshot* snapshot : fixture.project.GetSnapshotsManager()->GetSnapshots())
        {
            QVERIFY(snapshot->GetName().size() <= name);
            QVERIFY(snapshot->GetComment().size() <= comment);
            if (snapshot->GetComment().endsWith(OutsideText::CutMark()))
                snapshotComments = snapshot->GetComment();
        }
        texts.insert(QStringLiteral("snapshot comments"), {snapshotComments, comment});
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        {
            // With the kind long-venue-comment this is true for "venue comment" and false for all
            // other keys, so a mark on the rigging comment would fail the row as surely as a
            // missing mark on the venue's.
            const bool expected = cut.contains(it.key());
            QVERIFY2(it.value().first.size() <= it.value().second, qPrintable(it.key()));
            QVERIFY2(it.value().first.endsWith(OutsideText::CutMark()) == expected, qPrintable(it.key()));
            // The exact length shows that the cut keeps as much as the bound allows, not just some
            // shorter text.
            if (expected)
                QCOMPARE(it.value().first.size(), it.value().second);
        }
        // The loop above runs over the map, so a key in cut that is not in the map would go
        // unnoticed there and the row would pass without testing its text.
        for (const QString& place : cut)
            QVERIFY2(texts.contains(place), qPrintable(place));
    }

    // Each reader of a text or value of the file takes no more of it than
    // it keeps: a blob of 40 MB in its column is never loaded, so SQLite's
    // memory stays far below the blob's size through the open, whatever the
    // reader makes of what it got (a name of zeros, a refused setting). The
    // same blob read whole takes its size, as the test's own read shows.
    void longValuesAreNotLoadedByTheirReaders_data()
    {
        // Table, column and condition become part of the SQL text, so they are names and
        // expressions, not values. The condition must select exactly one row, because the test
        // ends by expecting one blob of that size; "1" does so where the table has a single row.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("where");
        // What makes the file one of an older layout, read by readers of
        // their own; none for the current one.
        QTest::addColumn<QStringList>("layout");
        // What the open then tells, where the reader of the column refuses
        // the file; empty where it is not checked.
        QTest::addColumn<QString>("told");
        QTest::newRow("venue comment") << "ViewProperties"
                                       << "Comment"
                                       << "Type = 9" << QStringList() << QString();
        QTest::newRow("rigging comment") << "ViewProperties"
                                         << "Comment"
                                         << "Type = 3" << QStringList() << QString();
        QTest::newRow("project name") << "ProjectInformation"
                                      << "ProjectName"
                                      << "1" << QStringList() << QString();
        QTest::newRow("author") << "ProjectInformation"
                                << "AuthorName"
                                << "1" << QStringList() << QString();
        QTest::newRow("project comment") << "ProjectInformation"
                                         << "Comment"
                                         << "1" << QStringList() << QString();
        QTest::newRow("snapshot name") << "Snapshots"
                                       << "Name"
                                       << "1" << QStringList() << QString();
        QTest::newRow("snapshot comment") << "Snapshots"
                                          << "Comment"
                                          << "1" << QStringList() << QString();
        // The condition picks the row by the very name that the update replaces. Afterwards it
        // matches nothing, which is why the test looks for the blob by its length and not by this
        // condition again.
        QTest::newRow("setting name") << "ProjectSettings"
                                      << "Name"
                                      << "Name = 'AirAbsorption'" << QStringList() << QString();
        QTest::newRow("setting value") << "ProjectSettings"
                                       << "Value"
                                       << "Name = 'AirAbsorption'" << QStringList() << QString();
        QTest::newRow("venue element name") << "VenueObjects"
                                            << "Name"
                                            << "1" << QStringList() << QString();
        // The layout whose air settings stand in the project information
        // (its table of version 1). No REAL column last: the open's quick
        // check loads such a column whole, before any reader.
        const QStringList airInInformation = {QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN Id INTEGER"),
            QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN AirAbsorption BOOL"),
            QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN Humidity REAL"),
            QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN Temperature REAL"),
            QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN ProjectSnapshotId INTEGER"),
            QStringLiteral("UPDATE ProjectInformation SET Id = 1, AirAbsorption = 1, Humidity = 40, "
                           "ProjectSnapshotId = 0, Temperature = 20"),
            QStringLiteral("UPDATE TableVersions SET VersionMajor = 1 WHERE Name = 'ProjectInformation'")};
        // The layout statements run before the blob is written, so their UPDATE cannot overwrite
        // it. Each row spoils one of the four columns and leaves ordinary values in the other
        // three.
        for (const char* column : {"AirAbsorption", "Humidity", "ProjectSnapshotId", "Temperature"})
            QTest::addRow("older layout's %s", column) << "ProjectInformation" << QString::fromLatin1(column) << "1"
                                                       << airInInformation << "the air-absorption settings are invalid";
        // The first database versions (0.1 and 0.2), whose information is
        // read to tell the version before the file is refused as too old.
        const QStringList firstVersion = {QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN Id INTEGER"),
            QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN AppVersion VARCHAR"),
            QStringLiteral("UPDATE ProjectInformation SET Id = 1, AppVersion = '1.0.0', DbVersion = '0.2'")};
        for (const char* column : {"ProjectName", "AuthorName", "Comment"})
            QTest::addRow("first database version's %s", column)
                << "ProjectInformation" << QString::fromLatin1(column) << "1" << firstVersion
                << "deprecated database version";
    }

    void longValuesAreNotLoadedByTheirReaders()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, where);
        QFETCH(QStringList, layout);
        QFETCH(QString, told);
        constexpr qint64 Blob = 40 * 1000 * 1000;
        const QString path = m_dir.filePath(QStringLiteral("blob.kvpr"));
        // QFile::copy does not replace an existing file, so a leftover of the same name would make
        // the copy below fail.
        QFile::remove(path);
        // Declared before the scopes that open the file, so it runs after their connections are
        // closed. It also runs when a check fails, since the macros return from the function.
        const auto remove = qScopeGuard([&]() { QFile::remove(path); });
        QVERIFY(QFile::copy(m_files.value(QStringLiteral("plain")), path));
        // The copy takes over the permissions of its source; this makes it writable for the
        // statements below whatever those were.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        {
            // The inner scope closes this connection before the measurement starts, so its memory
            // does not count towards the open.
            SqlFile file(path);
            for (const QString& statement : layout)
                QVERIFY2(file.Exec(statement), qPrintable(statement));
            QVERIFY(file.Exec(
                QStringLiteral("UPDATE %1 SET %2 = zeroblob(%3) WHERE %4").arg(table, column).arg(Blob).arg(where)));
            // An UPDATE whose condition matches no row succeeds as well. Without this check the
            // test could then pass with no blob in the file.
            QVERIFY(
                file.Value(QStringLiteral("SELECT count(*) FROM %1 WHERE length(%2) = %3").arg(table, column).arg(Blob))
                    .toInt()
                > 0);
        }
        // Resets the mark to the memory in use at this moment, so the next reading covers the open
        // alone.
        sqlite3_memory_highwater(1);
        {
            ProjectFixture fixture;
            fixture.application.SetBatchMode(true);
            const Trevalo::ReturnData result = fixture.project.ReadDatabaseFile(path);
            QVERIFY2(result.message.contains(told), qPrintable(result.message));
        }
        // The mark keeps the highest use since the reset, so a blob that was loaded and released
        // again within the open would still show.
        const qint64 opened = sqlite3_memory_highwater(1);
        // A quarter of the blob is 10 000 000 bytes: room for what SQLite needs for an ordinary
        // open, but too little for the blob.
        QVERIFY2(opened < Blob / 4, qPrintable(QStringLiteral("%1 bytes at the open").arg(opened)));
        {
            SqlFile file(path);
            QCOMPARE(file.Rows(QStringLiteral("SELECT %2 FROM %1 WHERE length(%2) = %3").arg(table, column).arg(Blob))
                         .size(),
                1);
        }
        // Proves that the measurement works. The counter belongs to the SQLite library this test
        // calls; if Qt's driver used another copy of it, the reading at the open would be low for
        // the wrong reason, and this check would fail.
        const qint64 whole = sqlite3_memory_highwater(1);
        QVERIFY2(whole >= Blob, qPrintable(QStringLiteral("%1 bytes read whole").arg(whole)));
    }

    // A project's or author's name longer than a name is kept (a file
    // edited by another program): the read cuts it, but the digest that
    // says "no password" was made from the name the file holds, so the
    // file opens without a password, and a save writes the cut name with
    // a digest made from it. A digest that fits neither still asks.
    void longNamesKeepTheFilesDigest_data()
    {
        QTest::addColumn<QString>("column");
        // Says whether the file is expected to open without a password. It is therefore also false
        // for the rows past the bound, although the digest written there does fit the name.
        QTest::addColumn<bool>("rightDigest");
        QTest::addColumn<int>("length");
        // One character over the limit, the shortest name for which the digest can no longer be
        // compared.
        const int pastBound = Q5577::DataModel::ProjectInfo::MaximumNameDigestLength + 1;
        for (const char* column : {"ProjectName", "AuthorName"})
        {
            QTest::addRow("%s, its digest", column) << QString::fromLatin1(column) << true << 2000;
            QTest::addRow("%s, a wrong digest", column) << QString::fromLatin1(column) << false << 2000;
            // Too long to be read whole: asks, as a wrong digest does.
            QTest::addRow("%s past the bound, its digest", column) << QString::fromLatin1(column) << false << pastBound;
        }
    }

    void longNamesKeepTheFilesDigest()
    {
        QFETCH(QString, column);
        QFETCH(bool, rightDigest);
        QFETCH(int, length);
        // Column, flag and length are all in the name, so each row has a file of its own, for
        // example "long ProjectName 1 2000.kvpr".
        const QString path =
            m_dir.filePath(QStringLiteral("long %1 %2 %3.kvpr").arg(column).arg(rightDigest).arg(length));
        QFile::remove(path);
        QVERIFY(QFile::copy(m_files.value(QStringLiteral("plain")), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // The digest of the fields as the file will hold them.
        Q5577::DataModel::ProjectInfo info(0, 0);
        // Loads the names that the copy holds. The digest covers both the project's name and the
        // author, so the one this row does not change has to be the file's own.
        QVERIFY(info.serializeFromExternalFile(path));
        QVERIFY(!info.passwordActive());
        // 1997 times n and three more characters make 2000. The accented letter takes two bytes in
        // UTF-8, so the name has 2001 bytes, and a mix-up of bytes and characters would show.
        const QString longName = QString(length - 3, QLatin1Char('n')) + QStringLiteral("\u00e9nd");
        const bool pastBound = length > Q5577::DataModel::ProjectInfo::MaximumNameDigestLength;
        if (column == QLatin1String("ProjectName"))
            info.setProjectName(longName);
        else
            info.setAuthorName(longName);
        // An empty password gives the digest that stands for no password. Past the bound that
        // right digest is used too, so the length alone can be the reason for asking.
        const QByteArray digest = rightDigest || pastBound ? info.generatePassword(QString())
                                                           : info.generatePassword(QStringLiteral("other"));
        {
            SqlFile file(path);
            QVERIFY(file.IsOpen());
            // The name and the digest are bound as values and change in one statement. A column
            // name cannot be bound, so it is put into the text.
            QVERIFY(file.Exec(
                QStringLiteral("UPDATE ProjectInformation SET %1 = ?, Password = ?").arg(column), {longName, digest}));
        }
        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        const Trevalo::ReturnData opened = fixture.project.ReadDatabaseFile(path);
        if (!rightDigest)
        {
            QVERIFY2(opened.code == Trevalo::ReturnPasswordMissing, qPrintable(opened.message));
            return;
        }
        QVERIFY2(!opened.IsError(), qPrintable(opened.message));
        const Q5577::DataModel::ProjectInfo* read = fixture.project.GetProjectInfo();
        QVERIFY(!read->passwordActive());
        const QString shown = column == QLatin1String("ProjectName") ? read->projectName() : read->authorName();
        QCOMPARE(shown.size(), OutsideText::MaximumNameLength);
        QVERIFY(shown.endsWith(OutsideText::CutMark()));
        // Saved, the file holds the cut name and opens as it did.
        const QString saved = m_dir.filePath(QStringLiteral("long %1 saved.kvpr").arg(column));
        const Trevalo::ReturnData written = fixture.project.WriteToFile(saved);
        QVERIFY2(!written.IsError(), qPrintable(written.message));
        ProjectFixture reopened;
        reopened.application.SetBatchMode(true);
        // The file now holds the cut name, so a digest carried over from the received file would
        // no longer fit and this open would ask for a password.
        const Trevalo::ReturnData again = reopened.project.ReadDatabaseFile(saved);
        QVERIFY2(!again.IsError(), qPrintable(again.message));
        QVERIFY(!reopened.project.GetProjectInfo()->passwordActive());
        // The saved name is exactly as long as the bound, so reading it back must not cut or mark
        // it a second time.
        QCOMPARE(column == QLatin1String("ProjectName") ? reopened.project.GetProjectInfo()->projectName()
                                                        : reopened.project.GetProjectInfo()->authorName(),
            shown);
    }

    // Opens the received file, checks the result against the row, and for a file that was not
    // refused saves the project twice and examines the saved file after each save.
    void receivedFileIsRefusedOrSavedIntact()
    {
        QFETCH(QString, kind);
        QFETCH(int, openCode);
        QFETCH(QString, openMessage);
        QFETCH(int, saveCode);
        QFETCH(QStringList, carried);
        QFETCH(QStringList, notCarried);
        const QString received = m_files.value(kind);
        QVERIFY2(!received.isEmpty(), qPrintable(kind));

        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        fixture.project.SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabaseForApplication"));
        const Trevalo::ReturnData opened = fixture.project.ReadDatabaseFile(received);
        QVERIFY2(opened.code == openCode, qPrintable(opened.message));
        QVERIFY2(opened.message.contains(openMessage), qPrintable(opened.message));
        // Stands before the return for refused files, so a failed open must not leave its
        // connection registered either.
        QVERIFY(!QSqlDatabase::contains(TrevaloProject::ProjectDatabaseConnectionName));
        if (openCode < 0)
            return;
        // No text longer than the program keeps came in.
        ViewManager* views = fixture.project.GetViewManager();
        QVERIFY(views->GetVenueComment().size() <= OutsideText::MaximumCommentLength);
        QVERIFY(views->GetRiggingComment().size() <= OutsideText::MaximumCommentLength);
        // Joined so that one check serves both rows, as only one of the two comments is crafted.
        // For the venue's row it relies on the rigging comment being empty, since the mark would
        // otherwise not be at the end.
        if (openCode == Trevalo::ReturnWarningResolved)
            QVERIFY((views->GetVenueComment() + views->GetRiggingComment()).endsWith(OutsideText::CutMark()));

        QStringList groups = GroupNames(fixture);
        QCOMPARE(groups, QStringList({QStringLiteral("Left"), QStringLiteral("Right")}));
        // The conflict has to be made here, after the open. From now on the expected groups are
        // Left, Left, which CheckSaved must find in the file in spite of the index the received
        // file had.
        if (kind == QLatin1String("unique-index-on-group-names"))
        {
            for (const QSharedPointer<PointSourceGroup>& group :
                fixture.project.GetSourceGroupsManager()->GetPointSourceGroups(WithoutBalloonData))
                group->SetName(QStringLiteral("Left"));
            groups = GroupNames(fixture);
        }

        // A new file, then over it again: the second save takes what it
        // carries from the first one's file, where what was not carried is
        // no longer there to be named.
        const QString target = m_dir.filePath(kind + QStringLiteral(" saved.kvpr"));
        for (int round = 0; round < 2; ++round)
        {
            const Trevalo::ReturnData saved = fixture.project.WriteToFile(target);
            // With index-calling-printf, for example, round 0 gives code 1 and names RemoteWide,
            // and round 1 gives 0, since the target no longer has that index.
            QVERIFY2(saved.code == (round == 0 ? saveCode : 0), qPrintable(saved.message));
            for (const QString& name : round == 0 ? notCarried : QStringList())
                QVERIFY2(saved.message.contains(name), qPrintable(saved.message));
            // A save must leave the open project as it was, whatever it had to leave out of the
            // file.
            QCOMPARE(GroupNames(fixture), groups);
            CheckSaved(target, groups, carried, notCarried);
        }
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file has to be
// included after the class because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_HostileProjectFiles)
#include "tst_hostileprojectfiles.moc"
