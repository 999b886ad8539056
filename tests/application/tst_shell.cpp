// The program as its users start it: the staged executable, run in the
// non-interactive mode on the offscreen platform with settings and logs in
// a folder of the test's own.

#include "ExampleProjectCopies.h"

#include "Application/Controller/ProjectBackup.h"
#include "platform/ProjectFileLocker.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using TestSupport::CopyOfExampleProject;
using TestSupport::ExampleProjects;
using TestSupport::FirstExampleProject;

namespace
{
const QString Program = QStringLiteral(TREVALO_PROGRAM);
// Upper limit for one run of the program. A run that waits for input or blocks in an open ends
// here with finished false instead of hanging the whole test.
constexpr int RunTimeoutMilliseconds = 60000;

// What Start reports about one run. The exit code means something only when finished is true, and
// log holds the "msg" text of each line of the run's log file, in file order.
struct Run
{
    int exitCode = 0;
    bool finished = false;
    QStringList log;
};

// An unreadable or missing file gives an empty array, which differs from the digest of an empty
// file, as that still has 32 bytes.
QByteArray Digest(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Returns "ok" for a sound database, the first problem SQLite reports for a broken one, and an
// empty string when the file can't be opened or queried. Callers therefore compare with "ok" and
// need no separate check for a failed open.
QString IntegrityCheck(const QString& path)
{
    const QString connection = QStringLiteral("tst_shell_integrity");
    QString result;
    {
        // The database handle and the query live in this inner block because removeDatabase must
        // run after the last object using the connection is gone; otherwise Qt warns that the
        // connection is still in use. The read-only option keeps the check from changing the file
        // or creating a missing one.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open())
        {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                result = query.value(0).toString();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// Amplifiers of a saved project, the cabinets and the groups they belong
// to, and the amplifiers no cabinet is patched to.
struct AmplifierUse
{
    // Stays -1 when the database can't be opened, so a test that asks for more than zero
    // amplifiers fails then too.
    int amplifiers = -1;
    int cabinets = 0;
    int groups = 0;
    int idle = 0;
};

AmplifierUse ReadAmplifierUse(const QString& path)
{
    const QString connection = QStringLiteral("tst_shell_amplifiers");
    AmplifierUse use;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open())
        {
            QSqlQuery query(database);
            // Runs a statement that yields a single number. A failed statement gives -1 and not 0,
            // so a missing table is not mistaken for an empty one.
            auto count = [&query](const char* statement) {
                return query.exec(QLatin1String(statement)) && query.next() ? query.value(0).toInt() : -1;
            };
            // Devices is counted only where DevicesAmplifier has a row of the same DeviceId, so
            // devices of other kinds stay out of the number.
            use.amplifiers = count("SELECT COUNT(*) FROM Devices WHERE DeviceId IN (SELECT DeviceId FROM "
                                   "DevicesAmplifier)");
            use.cabinets = count("SELECT COUNT(*) FROM Cabinets");
            // COUNT(DISTINCT) skips NULL, so cabinets without a source group add no group.
            use.groups = count("SELECT COUNT(DISTINCT SourceGroupId) FROM Cabinets");
            // The IS NOT NULL filter is needed: with a single NULL in the inner list, NOT IN is
            // true for no row, and the count of idle amplifiers would be 0 whatever the project
            // holds.
            use.idle = count("SELECT COUNT(*) FROM DevicesAmplifier WHERE DeviceId NOT IN (SELECT DeviceId FROM "
                             "Cabinets WHERE DeviceId IS NOT NULL)");
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return use;
}

// Gives a copy of a project bytes of its own without changing what it
// holds: the header's user version, which the reader does not use.
bool MakeDistinct(const QString& path, int mark)
{
    const QString connection = QStringLiteral("tst_shell_distinct");
    bool done = false;
    {
        // Opened without the read-only option used by the other helpers, since setting the user
        // version writes to the file.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        if (database.open())
            done = QSqlQuery(database).exec(QStringLiteral("PRAGMA user_version = %1").arg(mark));
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

// The digests of every file below the folder, by path.
QMap<QString, QByteArray> Digests(const QString& folder)
{
    QMap<QString, QByteArray> digests;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
    {
        const QString path = files.next();
        digests.insert(path, Digest(path));
    }
    return digests;
}

// The user settings the program wrote under the home folder.
QString SettingsFile(const QTemporaryDir& home)
{
    // Must match the path the program's QSettings builds below XDG_CONFIG_HOME, which Start points
    // at the config folder of the same home. Tests use it both to prepare the recent list before a
    // run and to read it afterwards.
    return home.filePath(QStringLiteral("config/Kelvon GmbH/Trevalo V10.conf"));
}

} // namespace

// Every run shares the one home folder, so settings and logs of earlier tests are still there when
// a later one starts. A test that depends on the recent list therefore writes it first, and Start
// picks the log file by its time. The projects that tests change are copies in a temporary folder
// of each test function.
class TestShell : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    // Runs the program to its end and collects its exit code and log. The steps depend on their
    // order: the environment is set before the start, the start time is taken just before it, and
    // the log is read only after the process has ended or been killed.
    Run Start(const QStringList& arguments, const QString& program = Program, const QString& workingFolder = QString())
    {
        QProcess process;
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        // The inherited environment is kept, since the program may need its library paths, and
        // only the variables that lead to the user's folders or screen are replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // With the offscreen platform chosen above and no DISPLAY, the run has no X server to open
        // a window on.
        environment.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // One second earlier than now, because a file time can be coarser than the clock: a log
        // written at 12:00:05.3 may carry 12:00:05.0 and would otherwise look older than a start
        // at 12:00:05.2.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        process.start(program, arguments);
        Run run;
        // This is also false when the program could not be started at all, so finished covers both
        // cases.
        run.finished = process.waitForFinished(RunTimeoutMilliseconds);
        if (!run.finished)
            process.kill();
        // The system passes on only the low eight bits of an exit status. A program that returns
        // -1 is seen as 255, and the cast to a signed byte turns 255 back into -1, the value the
        // tests compare with.
        run.exitCode = static_cast<qint8>(process.exitCode() & 0xff);
        // The newest log file of the run.
        QDirIterator logs(m_home.filePath(QStringLiteral("data")), {QStringLiteral("logfile_*.jsonl")}, QDir::Files,
            QDirIterator::Subdirectories);
        QString newest;
        while (logs.hasNext())
        {
            const QString path = logs.next();
            // Logs from before the start belong to earlier runs in the same home and are skipped;
            // of the rest the latest one wins.
            if (QFileInfo(path).lastModified() >= started
                && (newest.isEmpty() || QFileInfo(path).lastModified() > QFileInfo(newest).lastModified()))
                newest = path;
        }
        // When no log matched, the name is empty, the open fails and run.log stays empty. The
        // tests that look for a message then report it as absent.
        QFile file(newest);
        if (file.open(QIODevice::ReadOnly))
        {
            // The log holds one JSON object to a line. A line that can't be parsed, or has no
            // "msg", adds an empty string.
            while (!file.atEnd())
                run.log << QJsonDocument::fromJson(file.readLine()).object().value(QStringLiteral("msg")).toString();
        }
        return run;
    }

private slots:
    // A failure here makes Qt Test skip the test functions, so a missing program or stage shows up
    // once and not as a failure in each of them.
    void initTestCase()
    {
        QVERIFY2(QFileInfo(Program).isExecutable(), qPrintable(Program));
        QVERIFY2(!FirstExampleProject().isEmpty(), "no example project in the stage");
    }

    void startUpRunsInItsOrderAndAsksNothing()
    {
        const Run run = Start({QStringLiteral("-CI"), FirstExampleProject()});
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);
        QStringList steps;
        // The prefix "Start-up: " has ten characters, so mid(10) begins at the step's name, and
        // section keeps it up to the first space. A line "Start-up: plug-ins ..." gives
        // "plug-ins".
        for (const QString& line : run.log)
            if (line.startsWith(QLatin1String("Start-up: ")))
                steps << line.mid(10).section(QLatin1Char(' '), 0, 0);
        // Only first words are compared, so the rest of a step's message can change freely. A step
        // that is added, dropped, repeated or moved makes the lists differ.
        const QStringList expected = {"preferences", "logging", "command", "OpenGL", "remote-driver", "file",
            "project-file", "project", "help", "user", "style", "plug-ins", "main", "licence", "update", "command-line",
            "done"};
        QCOMPARE(steps, expected);
        // contains on a string list compares whole entries, so the message must match to the
        // letter.
        QVERIFY(run.log.contains(QStringLiteral("Non-interactive mode: the licence agreement counts as accepted for "
                                                "this run")));
        // The acceptance of a non-interactive run is never stored, nor is
        // its update schedule ("never").
        QDirIterator settings(m_home.filePath(QStringLiteral("config")), QDir::Files, QDirIterator::Subdirectories);
        while (settings.hasNext())
        {
            QFile file(settings.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY(!content.contains("EulaAccepted"));
            QVERIFY(!content.contains("WebUpdateMode"));
        }
    }

    // A project that the builder saves with amplifiers patched reads back
    // as it was saved, and its cabinets share the amplifiers' channels as
    // a user's patching would.
    void exampleProjectsReadBackWithSharedAmplifiers_data()
    {
        // One row for each example project, named by its path relative to the examples folder, so
        // a failure tells which project is meant.
        QTest::addColumn<QString>("file");
        for (const QString& path : ExampleProjects())
            QTest::newRow(qPrintable(QDir(QStringLiteral(TREVALO_EXAMPLE_PROJECTS)).relativeFilePath(path))) << path;
    }

    void exampleProjectsReadBackWithSharedAmplifiers()
    {
        QFETCH(QString, file);
        // The project is opened where it lies and not as a copy; no update option is given, and
        // the database is read afterwards through a read-only connection.
        const Run run = Start({QStringLiteral("-CI"), file});
        QVERIFY2(run.finished, "the program waited for something");
        QCOMPARE(run.exitCode, 0);
        const AmplifierUse use = ReadAmplifierUse(file);
        // This also refuses the -1 of a failed open or query, so the comparisons below work on
        // real counts.
        QVERIFY(use.amplifiers > 0);
        QVERIFY(use.cabinets > 0);
        QCOMPARE(use.idle, 0);
        // Four channels to an amplifier: at most one partly used amplifier
        // per group.
        constexpr int ChannelsPerAmplifier = 4;
        // A group of n cabinets needs n / 4 amplifiers, plus one when a remainder is left, so the
        // division over all cabinets plus one for each group is never too small. Groups of 5, 4
        // and 1 cabinets need 2 + 1 + 1 = 4 amplifiers, and the limit is 10 / 4 + 3 = 5. One
        // amplifier for each cabinet would make 10 and fail.
        const int most = use.cabinets / ChannelsPerAmplifier + use.groups;
        QVERIFY2(use.amplifiers <= most,
            qPrintable(QStringLiteral("%1 amplifiers for %2 cabinets in %3 groups")
                           .arg(use.amplifiers)
                           .arg(use.cabinets)
                           .arg(use.groups)));
    }

    // Relative names are created by resultCodes in a temporary folder, absolute ones are passed on
    // as they are, and an empty one means no argument. An empty reason leaves the log unchecked,
    // so such a row tests the exit code alone.
    void resultCodes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("an example project opens") << FirstExampleProject() << 0 << QString();
        QTest::newRow("no project at all") << QString() << 0 << QString();
        QTest::newRow("a damaged project fails and is not replaced")
            << QStringLiteral("damaged.kvpr") << -1 << QStringLiteral("is damaged or is not a project file: ");
        QTest::newRow("a missing project fails")
            << QStringLiteral("/nonexistent/missing.kvpr") << -1 << QStringLiteral("File is missing.");
        QTest::newRow("an unsupported suffix fails") << QStringLiteral("notes.txt") << -1 << QString();
        QTest::newRow("a folder named like a project is named a folder")
            << QStringLiteral("folder.kvpr") << -1 << QStringLiteral("'folder.kvpr' is a folder, not a project file.");
        // Its open for reading would wait for a writer for good.
        QTest::newRow("a named pipe named like a project is named a pipe")
            << QStringLiteral("pipe.kvpr") << -1 << QStringLiteral("'pipe.kvpr' is a named pipe, not a file");
        QTest::newRow("a named pipe named like an older project is named a pipe")
            << QStringLiteral("pipe.kvjx") << -1 << QStringLiteral("'pipe.kvjx' is a named pipe, not a file");
    }

    void resultCodes()
    {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        // The folder and the pipes have relative names too, so they must be handled before the
        // general branch below, which would write an ordinary file under their name.
        if (file == QLatin1String("folder.kvpr"))
        {
            file = folder.filePath(file);
            QVERIFY(QDir().mkpath(file));
        }
        else if (file.startsWith(QLatin1String("pipe.")))
        {
            file = folder.filePath(file);
            // No process opens the pipe for writing, so a program that opened it for reading would
            // run into the time limit and fail the check of finished.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }
        else if (!file.isEmpty() && !QFileInfo(file).isAbsolute())
        {
            // The same bytes serve damaged.kvpr and notes.txt: the first has a project's suffix
            // and fails on its content, the second is there for its suffix. The file object is
            // destroyed at the end of this branch, which writes out the bytes before the program
            // starts.
            const QString path = folder.filePath(file);
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            // The header's own NUL is part of the bytes; the literal's final one is not.
            static const char header[] = "SQLite format 3\0 this is no database, only its first bytes";
            damaged.write(header, sizeof(header) - 1);
            file = path;
        }
        // Without a file the argument is left out altogether, as an empty string would still reach
        // the program as an argument.
        const Run run = Start(file.isEmpty() ? QStringList{"-CI"} : QStringList{"-CI", file});
        QVERIFY2(run.finished, "the program waited for something");
        QCOMPARE(run.exitCode, exitCode);
        if (!reason.isEmpty())
        {
            // The messages are joined so that the reason may be just a part of one. A failure
            // prints the last 2000 characters, where the end of the run is found.
            const QString log = run.log.join(QLatin1Char('\n'));
            QVERIFY2(log.contains(reason), qPrintable(log.right(2000)));
            // The file must be refused with a reason a user can read, without a failed SQL
            // statement in the log.
            QVERIFY2(!log.contains(QLatin1String("Unable to execute statement")), qPrintable(log.right(2000)));
        }
    }

    // Neither the file named beside "-new" nor the last project (loaded on
    // start by default) replaces the new project.
    void newProjectIgnoresTheFileNameAndTheLastProject_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-new alone") << QStringList{"-new"};
        QTest::newRow("-new with a file name") << QStringList{"-new", "/nonexistent/show.kvpr"};
    }

    void newProjectIgnoresTheFileNameAndTheLastProject()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        const QString last = CopyOfExampleProject(folder, QStringLiteral("last.kvpr"));
        // As a run that opened it leaves the list (such a run would share the
        // log file of a run in the same second).
        QSettings(SettingsFile(m_home), QSettings::IniFormat)
            .setValue(QStringLiteral("recentFileList"), QStringList{last});

        const Run run = Start(QStringList{QStringLiteral("-CI"), QStringLiteral("-logQt")} + arguments);
        QCOMPARE(run.exitCode, 0);
        const QString log = run.log.join(QLatin1Char('\n'));
        // Neither name may turn up anywhere in the log, which is stricter than checking which
        // project ended up open.
        QVERIFY(!log.contains(QStringLiteral("show.kvpr")));
        QVERIFY2(!log.contains(QStringLiteral("last.kvpr")), qPrintable(log));
        // The new project starts from the default project the stage ships
        // (new projects start with example data unless the user says no).
        QVERIFY2(log.contains(QStringLiteral("Project 'default.kvpr' loaded successfully.")), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("Failed to load default project")), qPrintable(log));
    }

    // A named pipe put in the place of the last project would hold every
    // start in its open: the start drops it from the recent list, opens a
    // new project and ends, and the list names it no more.
    void aPipeAsTheLastProjectIsDroppedAtTheStart()
    {
        QTemporaryDir folder;
        const QString pipe = folder.filePath(QStringLiteral("Show.kvpr"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QSettings(SettingsFile(m_home), QSettings::IniFormat)
            .setValue(QStringLiteral("recentFileList"), QStringList{pipe});

        const Run run = Start(QStringList{QStringLiteral("-CI"), QStringLiteral("-logQt")});
        QVERIFY2(run.finished, "the start waited for the pipe");
        QCOMPARE(run.exitCode, 0);
        // Read from the settings file after the program has ended, so this is the list the next
        // start would find.
        const QStringList recent = QSettings(SettingsFile(m_home), QSettings::IniFormat)
                                       .value(QStringLiteral("recentFileList"))
                                       .toStringList();
        QVERIFY2(!recent.contains(pipe), qPrintable(recent.join(QLatin1Char(' '))));
        const QString log = run.log.join(QLatin1Char('\n'));
        QVERIFY2(log.contains(QStringLiteral("'Show.kvpr' is a named pipe, not a file")), qPrintable(log.right(2000)));
    }

    // The shipped projects store the temperature unit they are shown in:
    // the toolbar's temperature and the unit buttons of the project
    // settings agree on it.
    void shippedProjectsStoreTheirTemperatureUnit_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString& path : ExampleProjects())
            QTest::newRow(qPrintable(QDir(QStringLiteral(TREVALO_EXAMPLE_PROJECTS)).relativeFilePath(path))) << path;
        QTest::newRow("the default project") << QStringLiteral(TREVALO_DEFAULT_PROJECT);
    }

    void shippedProjectsStoreTheirTemperatureUnit()
    {
        QFETCH(QString, file);
        const QString connection = QStringLiteral("tst_shell_units");
        // Declared outside the block so that the value outlives the query and the connection. If
        // the project has no such setting it stays invalid, toInt gives 0, and the comparison with
        // 1 fails.
        QVariant unit;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(file);
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY2(database.open(), qPrintable(file));
            QSqlQuery query(database);
            QVERIFY(query.exec(QStringLiteral("SELECT Value FROM ProjectSettings WHERE Name = 'UnitTemperature'")));
            if (query.next())
                unit = query.value(0);
            database.close();
        }
        QSqlDatabase::removeDatabase(connection);
        // Celsius.
        QCOMPARE(unit.toInt(), 1);
    }

    // The recent list keeps the command-line project by its absolute path:
    // a relative one would name another file at a start in another folder.
    void aRelativeProjectPathIsRememberedAbsolute()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("show.kvpr"));
        // The program runs inside the temporary folder, so the bare name leads to the copy made
        // above.
        const Run run = Start({QStringLiteral("-CI"), QStringLiteral("show.kvpr")}, Program, folder.path());
        QCOMPARE(run.exitCode, 0);
        const QString stored = QSettings(SettingsFile(m_home), QSettings::IniFormat)
                                   .value(QStringLiteral("recentFileList"))
                                   .toStringList()
                                   .value(0);
        QVERIFY2(QFileInfo(stored).isAbsolute(), qPrintable(stored));
        // Both sides are made canonical because the temporary folder may be reached through a
        // symbolic link; the two paths can then differ in spelling and still name one file.
        QCOMPARE(QFileInfo(stored).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    }

    void updateProjectSavesTheFileAgain()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("show.kvpr"));
        // Taken before the run, because the program saves over this same path. The changed digest
        // shows that a save took place, and the integrity check shows that the result is still a
        // sound database.
        const QByteArray before = Digest(path);
        const Run run = Start({QStringLiteral("-CI"), QStringLiteral("-updateProject"), path});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(Digest(path) != before);
        QCOMPARE(IntegrityCheck(path), QStringLiteral("ok"));
    }

    void batchUpdateMakesBackups()
    {
        QTemporaryDir folder;
        // The three copies cover a plain name, a file in a subfolder, and a name with two dots.
        // The backup takes the part before the first dot, so project.second.kvpr gives
        // project_backup.kvpr, and it lies beside its original.
        const QString first = CopyOfExampleProject(folder, QStringLiteral("a.kvpr"));
        const QString nested = CopyOfExampleProject(folder, QStringLiteral("sub/b.kvpr"));
        const QString dotted = CopyOfExampleProject(folder, QStringLiteral("project.second.kvpr"));
        const Run run = Start({QStringLiteral("-CI"), QStringLiteral("-updateProjects=") + folder.path()});
        QCOMPARE(run.exitCode, 0);
        // The summary box answered itself with its default, in the log.
        QVERIFY(run.log.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("\"Trevalo - Update projects\" answered with its default button")));
        for (const QString& backup :
            {folder.filePath(QStringLiteral("a_backup.kvpr")), folder.filePath(QStringLiteral("sub/b_backup.kvpr")),
                folder.filePath(QStringLiteral("project_backup.kvpr"))})
            QVERIFY2(QFileInfo::exists(backup), qPrintable(backup));
        for (const QString& path : {first, nested, dotted})
            QCOMPARE(IntegrityCheck(path), QStringLiteral("ok"));
        // The run visits the files that were there when it started, not the
        // backups it makes.
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("a_backup_backup.kvpr"))));

        // One damaged file: the others are updated, the run reports -1.
        QFile damaged(folder.filePath(QStringLiteral("z.kvpr")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a project");
        // Closed by hand because the object lives on to the end of the function, and the bytes
        // must be on disk before the next run reads the folder.
        damaged.close();
        const Run failed = Start({QStringLiteral("-CI"), QStringLiteral("-updateProjects=") + folder.path()});
        QCOMPARE(failed.exitCode, -1);
    }

    // Every file's original survives the batch update in a backup of its
    // own; a file that gets no backup is not saved and counts as failed.
    void batchUpdateKeepsEveryOriginal_data()
    {
        // projects are copied into the folder, folders and links occupy names there before the
        // run, backups must exist after it, and unchanged names the projects that must not have
        // been saved.
        QTest::addColumn<QStringList>("projects");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("backups");
        QTest::addColumn<QStringList>("unchanged");
        // Both names shorten to "show", so both files ask for show_backup.kvpr. One gets it and
        // the other moves on to show_backup_2.kvpr.
        QTest::newRow("two files of one base name")
            << QStringList{"show.v1.kvpr", "show.v2.kvpr"} << QStringList() << QStringList() << 0
            << QStringList{"show_backup.kvpr", "show_backup_2.kvpr"} << QStringList();
        // a_backup.kvpr counts as a project of its own here: it blocks the first backup name of
        // a.kvpr, which gets number 2, and is itself backed up as a_backup_backup.kvpr.
        QTest::newRow("an existing backup is not overwritten")
            << QStringList{"a.kvpr", "a_backup.kvpr"} << QStringList() << QStringList() << 0
            << QStringList{"a_backup_2.kvpr", "a_backup_backup.kvpr"} << QStringList();
        QTest::newRow("a dangling link holds the backup name")
            << QStringList{"a.kvpr"} << QStringList() << QStringList{"a_backup.kvpr"} << 0
            << QStringList{"a_backup_2.kvpr"} << QStringList();
        // Takes up every name a backup of a.kvpr could get: the plain one, then numbers 2 to
        // LastNumber. The numbers begin at 2 because the first backup has none. Folders are used
        // since they hold a name but add no digest.
        QStringList everyName{QStringLiteral("a_backup.kvpr")};
        for (int number = 2; number <= ProjectBackup::LastNumber; ++number)
            everyName << QStringLiteral("a_backup_%1.kvpr").arg(number);
        QTest::newRow("no backup name is free: that file stays, the others are updated") << QStringList{"a.kvpr",
            "b.kvpr"} << everyName << QStringList() << -1 << QStringList{"b_backup.kvpr"} << QStringList{"a.kvpr"};
    }

    void batchUpdateKeepsEveryOriginal()
    {
        QFETCH(QStringList, projects);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, links);
        QFETCH(int, exitCode);
        QFETCH(QStringList, backups);
        QFETCH(QStringList, unchanged);
        QTemporaryDir folder;
        // The copies come from the same example, so without a mark of its own each would have the
        // same digest, and a single backup would seem to preserve all of them. The marks run 1, 2
        // and so on.
        for (int i = 0; i < projects.size(); ++i)
            QVERIFY(MakeDistinct(CopyOfExampleProject(folder, projects.at(i)), i + 1));
        for (const QString& name : folders)
            QVERIFY(QDir(folder.path()).mkdir(name));
        // The target lies in a folder that doesn't exist, so the link dangles: a plain test for
        // existence follows it and reports nothing there, although the name is taken.
        for (const QString& name : links)
            QVERIFY(QFile::link(folder.filePath(QStringLiteral("nowhere/") + name), folder.filePath(name)));
        // Taken after the whole folder is set up and before the run, so it holds the originals and
        // nothing the program made.
        const QMap<QString, QByteArray> before = Digests(folder.path());

        const Run run = Start({QStringLiteral("-CI"), QStringLiteral("-updateProjects=") + folder.path()});
        QCOMPARE(run.exitCode, exitCode);

        const QMap<QString, QByteArray> after = Digests(folder.path());
        // The originals are looked up by content and not by path, because a saved project's old
        // bytes are expected under a backup name. For a project that was not saved they are found
        // in the project itself.
        for (auto original = before.cbegin(); original != before.cend(); ++original)
            QVERIFY2(after.values().contains(original.value()),
                qPrintable(QStringLiteral("the original of %1 is lost").arg(original.key())));
        for (const QString& name : backups)
            QVERIFY2(after.contains(folder.filePath(name)), qPrintable(name));
        for (const QString& name : projects)
        {
            const QString path = folder.filePath(name);
            QCOMPARE(IntegrityCheck(path), QStringLiteral("ok"));
            // Checks both directions at once. In the last row a.kvpr must have its old digest and
            // b.kvpr must not; in the other rows unchanged is empty, so each project must have
            // been saved.
            QCOMPARE(after.value(path) == before.value(path), unchanged.contains(name));
        }
        // A backup put in place of the link would have turned the name into an ordinary file.
        for (const QString& name : links)
            QVERIFY(QFileInfo(folder.filePath(name)).isSymLink());
    }

    void aFileHeldByAnotherProgramIsNotOverwritten()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("held.kvpr"));
        const QByteArray before = Digest(path);
        // The test process itself plays the other program: it holds the lock while the started
        // program, a separate process, tries to open and save the file.
        kelvon::FileHandling::ProjectFileLocker other;
        other.SetFilePath(path);
        // A default-constructed FileLockErrors has no error set, so this demands that the lock was
        // really taken before the program runs.
        QCOMPARE(other.Lock(), kelvon::FileHandling::ProjectFileLocker::FileLockErrors());
        const Run run = Start({QStringLiteral("-CI"), QStringLiteral("-updateProject"), path});
        QCOMPARE(run.exitCode, -1);
        const QString log = run.log.join(QLatin1Char('\n'));
        // The read-only question answered itself with Open, then the save
        // was refused.
        QVERIFY(log.contains(QStringLiteral("\"Opening file as read-only\" answered with its default button")));
        // The -7 is the code of the failed save and appears only in the log; the process reports
        // the general -1.
        QVERIFY(log.contains(QStringLiteral("code -7 Cannot overwrite file")));
        QCOMPARE(Digest(path), before);
        QCOMPARE(IntegrityCheck(path), QStringLiteral("ok"));
        // Released only after the checks, so the lock covers the whole run and the comparison of
        // the file.
        other.Unlock();
    }

    // kind tells remoteDriverDatabase what to put in the database's place. The exit code is -1 for
    // every failure, so the message is what tells the cases apart; a "%1" in it stands for the
    // full path, known only once the temporary folder exists.
    void remoteDriverDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("the shipped plain database opens") << "copy" << 0 << QString();
        QTest::newRow("missing: -17 with the full path") << "missing" << -1 << "Failed to find database file: '%1'.";
        QTest::newRow("not openable: -18 with the file name")
            << "folder" << -1
            << "Failed to open data base 'KvRemLib.db3'.\n'KvRemLib.db3' is a folder, not a file; it was not read.";
        // Its open would hold the start on the splash screen for good.
        QTest::newRow("a named pipe: -18 with what it is")
            << "pipe" << -1
            << "Failed to open data base 'KvRemLib.db3'.\n'KvRemLib.db3' is a named pipe, not a file; it was not read.";
        QTest::newRow("encrypted or foreign: -19") << "foreign" << -1 << "Failed to open database (enc): KvRemLib.db3.";
        QTest::newRow("shorter than the header: -19")
            << "short" << -1 << "Failed to open database (enc): KvRemLib.db3.";
    }

    void remoteDriverDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir folder;
        // The program is copied to a folder of its own so that the database beside it can be
        // replaced or left out without touching the stage.
        const QString copy = folder.filePath(QStringLiteral("bin/Trevalo"));
        const QString database = folder.filePath(QStringLiteral("bin/KvRemLib.db3"));
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QVERIFY(QFile::copy(Program, copy));
        if (kind == QLatin1String("copy"))
            QVERIFY(QFile::copy(QFileInfo(Program).absolutePath() + QStringLiteral("/KvRemLib.db3"), database));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(database));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(database).constData(), 0600), 0);
        else if (kind != QLatin1String("missing"))
        {
            // "foreign" gets 4096 equal bytes, which hold no SQLite header; "short" gets six bytes
            // that begin like the header but end before it is complete. The file object is
            // destroyed at the end of this branch and so written before the start.
            QFile file(database);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kind == QLatin1String("short") ? QByteArray("SQLite") : QByteArray(4096, '\x5a'));
        }
        const Run run = Start({QStringLiteral("-CI")}, copy);
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, exitCode);
        if (!message.isEmpty())
        {
            // arg is called only for a message with a placeholder, as Qt warns when there is none
            // to replace.
            const QString expected = message.contains(QLatin1String("%1")) ? message.arg(database) : message;
            QVERIFY2(run.log.contains(expected), qPrintable(run.log.join(QLatin1Char('\n'))));
            // The box that ends the start-up, answered by its default.
            const QString box = QStringLiteral("Non-interactive mode: \"Trevalo - Error\" answered with its default "
                                               "button 0x%1: %2")
                                    .arg(QString::number(0x10000, 16), expected);
            // The box text must carry the same message as the log entry above.
            // QString::number(0x10000, 16) gives "10000", so the button reads 0x10000. Both values
            // go into one arg call, which fills the places in a single pass, so a percent sign in
            // the path is not taken for another placeholder.
            QVERIFY2(run.log.contains(box), qPrintable(run.log.join(QLatin1Char('\n'))));
        }
    }
};

// The test needs only a core application, because the windows belong to the program it starts.
QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
