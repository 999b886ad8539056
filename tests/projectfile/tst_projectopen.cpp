/*
 * Builds project files in a temporary directory, alters them by SQL or by raw byte writes, opens
 * them again with ReadDatabaseFile and compares the return code, the message and the state left
 * behind. Qt Test runs each slot whose name ends in _data first, then the slot of the same name
 * once per row, with the row's columns taken by QFETCH. A typical run saves a file with SavedFile,
 * changes its information row or its bytes, makes a fresh ProjectFixture and reads. The fixture's
 * application records message boxes, password requests, dialogs and progress, so the tests can
 * count what a user would have seen. The file must be changed before the read, and the application
 * configured before it too.
 */
#include "ProjectFileFixture.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/DatabaseDefinitions.h"
#include "Project/Data/ProjectTableBounds.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QTemporaryDir>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

// The slots share nothing but the temporary directory; each one makes its own fixtures, so no
// project state passes from one row to the next.
class tst_ProjectOpen : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with it. Rows and slots write into the same
    // directory, so a name used by two slots would meet the other's file.
    QTemporaryDir m_dir;

    // A freshly saved project file; its information row can be changed
    // afterwards to look like a file of another program version.
    QString SavedFile(const QString& name)
    {
        return TestSupport::SaveFreshProject(m_dir.filePath(name), QStringLiteral("Saved"));
    }

    // The column is put into the statement as text because SQL cannot bind an identifier, while
    // the value is bound. There is no WHERE, so the update touches whatever rows the table holds.
    // A failed check here returns from this helper only, not from the calling test.
    static void SetInformation(const QString& path, const QString& column, const QString& value)
    {
        SqlFile file(path);
        QVERIFY(file.Exec(QStringLiteral("UPDATE ProjectInformation SET %1 = ?").arg(column), {value}));
    }

    // A value for each of count columns.
    static QString Repeated(const QString& value, int count)
    {
        // The text goes into the statement unquoted, so it must be a valid SQL expression: "-7"
        // with a count of 3 gives "-7,-7,-7".
        QStringList values;
        for (int i = 0; i < count; ++i)
            values.append(value);
        return values.join(QLatin1Char(','));
    }

    // Holds after refused reads as well as successful ones: an early return in the read has to
    // undo the same state as a full run.
    static void CheckCleanAfterRead(const ProjectFixture& fixture)
    {
        // The connection name has to be free again, because a read that finds it registered
        // refuses the file as blocked; see fileInUseByAnotherReadIsRefused.
        QVERIFY(!QSqlDatabase::contains(TrevaloProject::ProjectDatabaseConnectionName));
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
        // last() needs an entry, so even a read that fails at once has to report progress and
        // finish it at 100.
        QCOMPARE(fixture.application.m_progressValues.last(), 100);
    }

private slots:
    // Every table of the project file is bounded by its rows: at its bound
    // the count lets the file pass, one row past it the open refuses the
    // file before any reader takes a row, naming the table. The tables are
    // the schema's, and the save writes no other, so that a new table
    // without a bound fails here.
    void everyTableIsBoundedByItsRows_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString& table : DatabaseDefinitions::tableNames())
            QTest::newRow(qPrintable(table)) << table;
    }
    void everyTableIsBoundedByItsRows()
    {
        QFETCH(QString, table);
        // A result of zero or less counts as no bound. It is checked first because the number of
        // filler rows is computed from it.
        const qint64 maximum = ProjectTableBounds::MaximumRows(table);
        QVERIFY2(maximum > 0, "a table of the schema has no bound");
        const QString path = SavedFile(QStringLiteral("rows-%1.kvpr").arg(table));
        // Filled tables can make large files and the directory is emptied only at the end, so each
        // row removes its own. The guard is declared before the SqlFile and the fixture and thus
        // runs after both are gone, also when a check returns early.
        const auto remove = qScopeGuard([&]() { QFile::remove(path); });
        {
            // The block ends the SqlFile before the project opens the same path further down.
            SqlFile file(path);
            // sqlite_sequence is left out because SQLite creates it itself for AUTOINCREMENT
            // columns; it is not part of the schema list.
            QStringList written = file.Rows(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence'"));
            QStringList schema = DatabaseDefinitions::tableNames();
            // Both lists are sorted since only their contents have to agree, not the order in
            // which the tables were created.
            written.sort();
            schema.sort();
            QCOMPARE(written, schema);
            // Every column a number of its own, past the ids of the rows
            // the save wrote.
            QStringList columns = file.Rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
            QVERIFY(!columns.isEmpty());
            // The save may already have put rows into the table, so only the difference to the
            // maximum is filled in.
            const qint64 existing = file.Value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
            // The recursive part counts i from 1 up to the bound parameter and inserts one row per
            // step. With a maximum of 100 and 1 existing row the parameter is 99, so the rows
            // carry 1000000001 to 1000000099 and the table ends at 100. One row carries the same
            // number in all its columns, and no two rows share it, which keeps unique columns
            // satisfied. The first SELECT yields a row even for a parameter of 0, so the maximum
            // must be larger than the existing count.
            const QString fill = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                                "i < ?) INSERT INTO %1(%2) SELECT %3 FROM n")
                                     .arg(table, columns.join(QLatin1Char(',')),
                                         Repeated(QStringLiteral("i + 1000000000"), columns.size()));
            QVERIFY(file.Exec(fill, {maximum - existing}));
            // Proves that the table stands exactly at its bound; otherwise the single row added
            // below would not be the one that crosses it.
            QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong(), maximum);
            // The check is called directly on the open database, so the filler rows need not make
            // sense to any reader.
            QCOMPARE(ProjectTableBounds::CheckRows(file.Database(), QStringLiteral("rows.kvpr")).code,
                Trevalo::ReturnSuccess);
            // One row past the bound, with a value outside the filler range so that it does not
            // collide with a filled row.
            QVERIFY(file.Exec(
                QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                    .arg(table, columns.join(QLatin1Char(',')), Repeated(QStringLiteral("-7"), columns.size()))));
        }
        ProjectFixture fixture;
        const Trevalo::ReturnData result = fixture.project.ReadDatabaseFile(path);
        QCOMPARE(result.code, Trevalo::ReturnTooLarge);
        // The message carries the bare file name, not the path. The two-argument arg() fills %1
        // and %2 together, and the later call fills the remaining %3 with the maximum.
        QCOMPARE(result.message,
            QStringLiteral("The file '%1' is not opened: its table %2 holds more than %3 rows, more than this "
                           "program reads.")
                .arg(QFileInfo(path).fileName(), table)
                .arg(maximum));
        CheckCleanAfterRead(fixture);
    }

    // The damage key selects the branch in the test and also names the file, so it must be unique
    // per row. The message is only a part of the expected text, and the row that succeeds gives
    // none to look for. The database versions 1.4 and 1.5 sit on either side of the oldest one
    // accepted, while 3.0 lies above the 2.2.0 a new project carries.
    void fileIntegrityAndVersionsAreChecked_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringLiteral("missing") << Trevalo::ReturnNotCreated
                                      << QStringLiteral("File is missing.");
        QTest::newRow("text file") << QStringLiteral("text") << Trevalo::ReturnDatabaseFileMissing
                                   << QStringLiteral("is not a project file");
        QTest::newRow("empty file") << QStringLiteral("empty") << Trevalo::ReturnDatabaseFileMissing
                                    << QStringLiteral("is not a project file");
        QTest::newRow("damaged magic header")
            << QStringLiteral("magic") << Trevalo::ReturnDatabaseFileMissing << QStringLiteral("is not a project file");
        QTest::newRow("damaged page size in the header")
            << QStringLiteral("pagesize") << Trevalo::ReturnDatabaseFileMissing << QStringLiteral("is damaged");
        QTest::newRow("truncated file") << QStringLiteral("truncated") << Trevalo::ReturnDatabaseFileMissing
                                        << QStringLiteral("is damaged");
        QTest::newRow("overwritten pages")
            << QStringLiteral("garbage") << Trevalo::ReturnDatabaseFileMissing << QStringLiteral("is damaged");
        QTest::newRow("later database version") << QStringLiteral("dbversion3") << Trevalo::ReturnWrongTableVersion
                                                << QStringLiteral("created using a later version");
        QTest::newRow("later information table version")
            << QStringLiteral("infotable4") << Trevalo::ReturnWrongTableVersion
            << QStringLiteral("written by a newer version");
        QTest::newRow("later snapshot table version")
            << QStringLiteral("snapshots3") << Trevalo::ReturnWrongTableVersion << QStringLiteral("Snapshots");
        QTest::newRow("deprecated database version")
            << QStringLiteral("dbversion14") << Trevalo::ReturnWrongTableVersion
            << QStringLiteral("deprecated database version");
        QTest::newRow("database version 1.5 is still read")
            << QStringLiteral("dbversion15") << Trevalo::ReturnSuccess << QString();
        QTest::newRow("no project information row") << QStringLiteral("noinfo") << Trevalo::ReturnStatementFailed
                                                    << QStringLiteral("General error parsing project information.");
        QTest::newRow("a database of another program")
            << QStringLiteral("foreign") << Trevalo::ReturnDatabaseFileMissing
            << QStringLiteral("is not a project file.");
    }

    void fileIntegrityAndVersionsAreChecked()
    {
        QFETCH(QString, damage);
        QFETCH(int, code);
        QFETCH(QString, message);
        QString path = m_dir.filePath(QStringLiteral("%1.kvpr").arg(damage));

        // Opens with ReadWrite because WriteOnly would truncate the file; bytes outside the given
        // range stay as saved. The QFile closes at the end of the call, so the change is on disk
        // before the project reads it.
        const auto overwrite = [](const QString& file, qint64 offset, const QByteArray& bytes) {
            QFile target(file);
            QVERIFY(target.open(QIODevice::ReadWrite));
            QVERIFY(target.seek(offset));
            QCOMPARE(target.write(bytes), qint64(bytes.size()));
        };
        // Text, empty and foreign files are made from nothing, a missing one is not made at all,
        // and the other kinds start from a properly saved project.
        if (damage == QLatin1String("text") || damage == QLatin1String("empty"))
        {
            // Opening for writing already creates the file, so the empty kind needs no further
            // step and stays at zero bytes.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (damage == QLatin1String("text"))
                file.write("This is not a project file, only some text.\n");
        }
        else if (damage == QLatin1String("foreign"))
        {
            // A sound SQLite database that holds no project table. A look at the file header alone
            // would accept it, so the refusal has to come from its contents.
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("CREATE TABLE Music(Title TEXT)")));
        }
        else if (damage != QLatin1String("missing"))
        {
            // SavedFile adds the directory itself and therefore gets only the file name.
            path = SavedFile(QFileInfo(path).fileName());
            // A SQLite file starts with a 16-byte identification string; replacing just that
            // leaves the rest of the database whole.
            if (damage == QLatin1String("magic"))
                overwrite(path, 0, QByteArray(16, 'x'));
            else if (damage == QLatin1String("pagesize"))
                overwrite(path, 16, QByteArray("\x00\x03", 2));
            else if (damage == QLatin1String("truncated"))
                QVERIFY(QFile::resize(path, QFileInfo(path).size() / 3));
            else if (damage == QLatin1String("garbage"))
                overwrite(path, 4096, QByteArray(3 * 4096, '\x5a'));
            else if (damage == QLatin1String("dbversion3"))
                SetInformation(path, QStringLiteral("DbVersion"), QStringLiteral("3.0"));
            else if (damage == QLatin1String("dbversion14"))
                SetInformation(path, QStringLiteral("DbVersion"), QStringLiteral("1.4"));
            else if (damage == QLatin1String("dbversion15"))
                SetInformation(path, QStringLiteral("DbVersion"), QStringLiteral("1.5"));
            else if (damage == QLatin1String("infotable4"))
                QVERIFY(SqlFile(path).Exec(QStringLiteral("UPDATE TableVersions SET VersionMajor = 4 WHERE Name = "
                                                          "'ProjectInformation'")));
            else if (damage == QLatin1String("snapshots3"))
                QVERIFY(SqlFile(path).Exec(QStringLiteral("UPDATE TableVersions SET VersionMajor = 3 WHERE Name = "
                                                          "'Snapshots'")));
            else if (damage == QLatin1String("noinfo"))
                QVERIFY(SqlFile(path).Exec(QStringLiteral("DELETE FROM ProjectInformation")));
        }

        // Taken after the damage and before the read, as the reference for the comparison at the
        // end. A file that cannot be opened gives an empty array on both sides, so the missing
        // kind passes that comparison too.
        const QByteArray before = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        ProjectFixture fixture;
        const Trevalo::ReturnData result = fixture.project.ReadDatabaseFile(path);
        QCOMPARE(result.code, code);
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
        CheckCleanAfterRead(fixture);
        // Failures reach the caller through the return value alone: no box appears, although batch
        // mode is not set here.
        QCOMPARE(fixture.application.m_messageBoxes, QStringList());
        // Reading never writes the file.
        QFile after(path);
        QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), before);
    }

    // The file itself is not locked. What marks a read as running is the registered connection
    // name, and registering it by hand is enough to provoke the refusal.
    void fileInUseByAnotherReadIsRefused()
    {
        const QString path = SavedFile(QStringLiteral("InUse.kvpr"));
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), TrevaloProject::ProjectDatabaseConnectionName);
        ProjectFixture fixture;
        const Trevalo::ReturnData result = fixture.project.ReadDatabaseFile(path);
        QCOMPARE(result.code, Trevalo::ReturnNotCreated);
        QCOMPARE(result.message, QStringLiteral("File is blocked by another application."));
        // The name is process-wide, so leaving it registered would make the reads in later tests
        // fail as blocked. This is also why CheckCleanAfterRead is not used here.
        QSqlDatabase::removeDatabase(TrevaloProject::ProjectDatabaseConnectionName);
    }

    // The suffix matters as much as the version: 0.0.0 is refused in a kvpr file but read in a
    // kvjx2 file. Reading a kvpr file starts between 9.4.7 and 9.5.0. The older column is what the
    // application is told, not a plain comparison, so the refused 9.4.7 expects false.
    void programVersionOfTheFileIsChecked_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("boxes");
        QTest::newRow("remote-control file (0.0.0)")
            << QStringLiteral("kvpr") << QStringLiteral("0.0.0") << false << Trevalo::ReturnFailed << false << 0;
        QTest::newRow("older format with 0.0.0 is read")
            << QStringLiteral("kvjx2") << QStringLiteral("0.0.0") << false << Trevalo::ReturnSuccess << true << 1;
        QTest::newRow("9.4.7 is refused")
            << QStringLiteral("kvpr") << QStringLiteral("9.4.7") << false << Trevalo::ReturnFailed << false << 0;
        QTest::newRow("9.5.0 is read with a hint")
            << QStringLiteral("kvpr") << QStringLiteral("9.5.0") << false << Trevalo::ReturnSuccess << true << 1;
        QTest::newRow("9.5.0 in batch mode shows no box")
            << QStringLiteral("kvpr") << QStringLiteral("9.5.0") << true << Trevalo::ReturnSuccess << true << 0;
        QTest::newRow("10.0.0 is read silently")
            << QStringLiteral("kvpr") << QStringLiteral("10.0.0") << false << Trevalo::ReturnSuccess << false << 0;
    }

    void programVersionOfTheFileIsChecked()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, version);
        QFETCH(bool, batch);
        QFETCH(int, code);
        QFETCH(bool, older);
        QFETCH(int, boxes);
        const QString path = SavedFile(QStringLiteral("Version.%1").arg(suffix));
        SetInformation(path, QStringLiteral("AppVersionTrevalo"), version);

        ProjectFixture fixture;
        fixture.application.SetBatchMode(batch);
        fixture.application.SetCurrentFile(path);
        const Trevalo::ReturnData result = fixture.project.ReadDatabaseFile(path);
        QCOMPARE(result.code, code);
        // Comparing the whole list demands exactly one report per read, on refusal as well as on
        // success.
        QCOMPARE(fixture.application.m_olderVersionReports, QList<bool>{older});
        QCOMPARE(fixture.application.m_messageBoxes.size(), boxes);
        if (code == Trevalo::ReturnFailed)
            QVERIFY(result.message.contains(QLatin1String("'Version'")));
        // first() needs an entry, so the text is looked at only where a box is expected; for 9.5.0
        // it must contain "(V9.5.0)".
        if (boxes == 1)
            QVERIFY(fixture.application.m_messageBoxes.first().contains(QStringLiteral("(V%1)").arg(version)));
        CheckCleanAfterRead(fixture);
    }

    // Both ways of not getting a matching password end in the same code; the number of requests
    // tells them apart.
    void protectedFileInBatchModeFailsWithoutAsking()
    {
        const QString path = m_dir.filePath(QStringLiteral("Protected.kvpr"));
        {
            ProjectFixture fixture;
            // The clear text is set before recreatePassword, and both come before the write, so
            // that the saved file carries the password.
            fixture.project.GetProjectInfo()->setPasswordClearText(QStringLiteral("pw"));
            fixture.project.GetProjectInfo()->recreatePassword();
            QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        }
        ProjectFixture batch;
        batch.application.SetBatchMode(true);
        const Trevalo::ReturnData refused = batch.project.ReadDatabaseFile(path);
        QCOMPARE(refused.code, Trevalo::ReturnPasswordMissing);
        QCOMPARE(batch.application.m_passwordRequests, 0);

        ProjectFixture wrong;
        // Differs from the saved password only in case, so the comparison has to be
        // case-sensitive. One request is expected, which means a wrong answer is not asked for
        // again.
        wrong.application.SetPassword(QStringLiteral("PW"));
        QCOMPARE(wrong.project.ReadDatabaseFile(path).code, Trevalo::ReturnPasswordMissing);
        QCOMPARE(wrong.application.m_passwordRequests, 1);
    }

    // The rows stand on both edges of the affected range, which runs from 8.5.0 to 9.2.5
    // inclusive.
    void beamcraftRecordsOfAffectedVersionsGetNewIds_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("renumbered");
        QTest::newRow("8.4.9 keeps its ids") << QStringLiteral("8.4.9") << false;
        QTest::newRow("8.5.0 is renumbered") << QStringLiteral("8.5.0") << true;
        QTest::newRow("9.2.5 is renumbered") << QStringLiteral("9.2.5") << true;
        QTest::newRow("9.2.6 keeps its ids") << QStringLiteral("9.2.6") << false;
    }

    // The file only supplies the version. The records belong to an array put into the project
    // before the read, so that array has to survive the read for the new ids to reach it. The
    // kvjx2 suffix lets these old versions be read at all.
    void beamcraftRecordsOfAffectedVersionsGetNewIds()
    {
        QFETCH(QString, version);
        QFETCH(bool, renumbered);
        const QString path = SavedFile(QStringLiteral("Beamcraft.kvjx2"));
        SetInformation(path, QStringLiteral("AppVersionTrevalo"), version);

        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        const auto services = fixture.project.GetProjectServiceProvider();
        // deleteLater as deleter postpones the destruction to the event loop instead of deleting
        // the array when the last pointer goes.
        auto array = QSharedPointer<MainArrayController>(
            new MainArrayController(&fixture.application, services, true), &QObject::deleteLater);
        auto cabinet = QSharedPointer<Loudspeaker>::create(array->GetUniqueId(), &fixture.application, services);
        array->AddLoudspeaker(cabinet);
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(array);

        // Every record registers an id when it is made.
        QList<quint64> before;
        for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
            before.append(cabinet->GetBeamcraftData(i)->GetUniqueId());
        // Zero would mean a record without a registered id.
        QCOMPARE(std::count(before.begin(), before.end(), quint64(0)), 0);
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QList<quint64> ids;
        for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
            ids.append(cabinet->GetBeamcraftData(i)->GetUniqueId());
        QCOMPARE(std::count(ids.begin(), ids.end(), quint64(0)), 0);
        // A set drops duplicates, so equal sizes mean that no two slots share an id.
        QCOMPARE(QSet<quint64>(ids.begin(), ids.end()).size(), ids.size());
        // The lists are compared as a whole: one changed id is enough to count as renumbered,
        // while keeping the ids requires each one to be the same.
        QCOMPARE(ids != before, renumbered);
    }

    void loudspeakerSetupFixNeededForOldVersions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("needed");
        QTest::newRow("8.6.3") << QStringLiteral("8.6.3") << true;
        QTest::newRow("8.6.4") << QStringLiteral("8.6.4") << false;
        QTest::newRow("8.7.0") << QStringLiteral("8.7.0") << false;
    }

    // The flag is true before any file is read, so the false expected from 8.6.4 on has to be set
    // by the read itself.
    void loudspeakerSetupFixNeededForOldVersions()
    {
        QFETCH(QString, version);
        QFETCH(bool, needed);
        const QString path = SavedFile(QStringLiteral("Setups.kvjx2"));
        SetInformation(path, QStringLiteral("AppVersionTrevalo"), version);
        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        QVERIFY(fixture.project.IsFixLoudspeakerSetupsNeeded());
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(fixture.project.IsFixLoudspeakerSetupsNeeded(), needed);
    }

    // Two devices but one dialog: the question is asked for the whole set, not per device.
    void unassignedInclinometers_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("devicesLeft");
        QTest::newRow("confirmed once, unassigned devices removed") << false << 1 << 0;
        QTest::newRow("batch mode asks nobody and keeps the devices") << true << 0 << 2;
    }

    void unassignedInclinometers()
    {
        QFETCH(bool, batch);
        QFETCH(int, dialogs);
        QFETCH(int, devicesLeft);
        const QString path = SavedFile(QStringLiteral("Tiltmark.kvpr"));
        ProjectFixture fixture;
        fixture.application.SetBatchMode(batch);
        DevicesManager* devices = fixture.project.GetDevicesManager();
        // The devices are added before the read and assigned to nothing; the saved file has no
        // part in them. In batch mode both have to be there afterwards.
        for (int i = 0; i < 2; ++i)
            devices->AddDevice(new TiltmarkDevice(&fixture.application, fixture.project.GetProjectServiceProvider()));
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(fixture.application.m_tiltmarkDialogs, dialogs);
        QCOMPARE(devices->GetTiltmarkDevices().size(), devicesLeft);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_ProjectOpen)
#include "tst_projectopen.moc"
