/*
 * Saves projects with WriteToFile and judges the result from outside the project object: by raw
 * SQL on the file, by reading it back into a second ProjectFixture, by file digests and by listing
 * the folder. Each test builds its own fixture and temporary folder, so the tests depend on each
 * other only through process-wide state such as the umask and the named database connection.
 * Failing saves are provoked through source groups that fill or count, through permissions,
 * through a full file system and through a cancel in the progress. Killed saves are imitated by
 * planting files with the names a save gives its temporary file, journal and mark, and then
 * opening or saving the project beside them.
 */
#include "ProjectFileFixture.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProjectProgress.h"
#include "platform/ProjectFileLocker.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

namespace
{

// A source group whose rows fill the new file until SQLite reports it full,
// as a disk without free space does.
class FillingSourceGroup : public PointSourceGroup
{
public:
    using PointSourceGroup::PointSourceGroup;
    using PointSourceGroup::Write;

    // Makes the save fail in the middle of its writing. The limit is set to the present page count
    // plus 4, while one blob of 100000 bytes needs about 25 pages of 4096 bytes, so the first
    // insert already meets a full database. The result 0 tells the caller that the group was not
    // written; the group's own id stands for success.
    quint64 Write(const QString& connectionName, bool) const override
    {
        // The false keeps Qt from opening the connection here. The query has to run on the
        // connection the save already uses, because SQLite applies max_page_count per connection.
        QSqlQuery query(QSqlDatabase::database(connectionName, false));
        if (!query.exec(QStringLiteral("PRAGMA page_count")) || !query.next())
            return 0;
        const qint64 pages = query.value(0).toLongLong();
        // SQLite does not store this limit in the file, so it ends with the connection and later
        // saves are not bound by it.
        if (!query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 4)))
            return 0;
        // The loop only bounds the attempt: at most 100 blobs, about 10 MB, should the page limit
        // not take hold.
        for (int i = 0; i < 100; ++i)
        {
            if (!query.exec(QStringLiteral("INSERT INTO BeamcraftData (BeamcraftSlotId, CabinetId, Data) VALUES "
                                           "(%1, 1, zeroblob(100000))")
                                .arg(i)))
                return 0;
        }
        return GetUniqueId();
    }
};

// A source group that counts its writes.
class CountingSourceGroup : public PointSourceGroup
{
public:
    // The counter belongs to the test and is only pointed to, so it must be alive whenever the
    // group is written. Several groups may share one counter, which then holds their total.
    CountingSourceGroup(int* written, ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& services)
        : PointSourceGroup(application, services), m_written(written)
    {
    }
    using PointSourceGroup::Write;

    // Counts before it hands over to the real Write, so a write that fails is counted too. The
    // method is const, which is why the count lives behind a pointer and not in the object.
    quint64 Write(const QString& connectionName, bool exportMode) const override
    {
        ++*m_written;
        return PointSourceGroup::Write(connectionName, exportMode);
    }

private:
    int* m_written;
};

// Gives an empty array for a file that cannot be opened. Two digests of a missing file are
// therefore equal, which the cancelled save of a new file relies on to show that nothing appeared.
QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The trailing * of the pattern also takes in the journal and the mark of a temporary file, and
// QDir::Hidden those whose name begins with a dot. An empty list thus means that nothing of a save
// was left behind.
QStringList PartFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data runs before its namesake and
// fills a table; the namesake then runs once for each row and gets its values with QFETCH.
// QCOMPARE and QVERIFY return from the test on failure, so whatever must be undone has to be
// undone before them.
class tst_ProjectSave : public QObject
{
    Q_OBJECT

private slots:
    // Round trip through the file: one fixture sets the values and saves, raw SQL looks at a few
    // columns, and a second fixture reads everything back. A value added to the saved project
    // should be set in the first part and compared in the last.
    void newProjectSavedAndReopenedKeepsEveryValue()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Round trip.kvpr"));
        // A fixed time in UTC without milliseconds, so that the comparison after reading depends
        // neither on the time zone of the machine nor on the precision of the stored time.
        const QDateTime created(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
        quint64 projectSnapshotId = 0;
        {
            // The scope ends the writing project before the file is read, so what the second
            // fixture reports can only come from the file.
            ProjectFixture fixture;
            TrevaloProject& project = fixture.project;
            project.SetName(QStringLiteral("Festival main stage"));
            project.SetDate(QDate(2024, 3, 4));
            project.SetAuthor(QStringLiteral("Jane Roe"));
            // The quotes, the line break and the SQL text must come back as plain characters. Text
            // pasted into a statement instead of being bound would break the insert or change the
            // comment.
            project.SetComments(QStringLiteral("Line 1\nLine 2 with 'quotes' and \"more\"; DROP TABLE x;"));
            project.GetProjectInfo()->setPasswordClearText(QStringLiteral("secret"));
            project.GetProjectInfo()->recreatePassword();

            const QSharedPointer<ProjectSettings> settings = project.GetProjectServiceProvider()->GetProjectSettings();
            settings->SetAirAbsorption(true);
            settings->SetHumidity(40.0);
            settings->SetTemperature(300.5);
            settings->SetMeasuringUnits(Units::Imperial, Fahrenheit);
            settings->SetAmplifierNamingMode(Trevalo::AmplifierNamingSourceNameAndDeviceCounting);
            settings->SetVeloxProjectStartMode(Trevalo::VeloxProjectStartModeShow);
            settings->EnableBeamcraft(true);
            settings->SetBeamcraftLevelAvoidanceEnabled(true);
            settings->EnablePanorion(true);
            settings->EnableAudioNetworking(true);
            settings->EnableTiltmark(true);
            settings->EnableCustomRigging(true);

            Snapshot* snapshot = project.GetSnapshotsManager()->AddSnapshot();
            snapshot->SetName(QStringLiteral("Sound check"));
            snapshot->SetComment(QStringLiteral("before doors"));
            snapshot->SetCreatedOn(created);
            // One double, two ints and one bool, because the column type decides how each returns:
            // true is stored as the number 1.0 and comes back as "1", while -3.5 keeps its
            // fraction.
            const QList<QPair<QString, QVariant>> values = {
                {QStringLiteral("Config_PotiLevel"), -3.5},
                {QStringLiteral("Config_Mute"), 1},
                {QStringLiteral("Config_Filter1"), true},
                {QStringLiteral("Input_Digital_Mode"), 2},
            };
            for (const auto& value : values)
            {
                auto* entry = new SnapshotEntry(&fixture.application, project.GetProjectServiceProvider(), snapshot);
                entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
                entry->SetTargetChannel(3);
                // Only one entry gets record 2, so a reader or writer that drops the record or
                // mixes it up between entries shows in the list compared at the end.
                entry->SetTargetRecord(value.first == QLatin1String("Input_Digital_Mode") ? 2 : 0);
                entry->SetTargetProperty(value.first);
                entry->SetValue(value.second);
                QVERIFY(snapshot->AddEntry(entry));
            }
            // Remembered outside the scope, because the project's own snapshot has to keep its id
            // across save and load and not be made anew with another one.
            projectSnapshotId = project.GetSnapshotsManager()->GetProjectSnapshot()->GetUniqueId();

            const Trevalo::ReturnData saved = project.WriteToFile(path);
            QCOMPARE(saved.code, Trevalo::ReturnSuccess);
            QVERIFY(saved.message.isEmpty());
        }

        {
            // Reads the file without the project's reader. A mistake made alike in writing and
            // reading would cancel out in the round trip but shows here.
            SqlFile file(path);
            // Three columns joined into one string, so a single comparison covers them. The reader
            // later splits the same values: 10.14.1 into the list 10, 14, 1, and 2.2 into the
            // version 2, 2, 0.
            QCOMPARE(file.Value(QStringLiteral("SELECT AppVersionVelox || ' ' || AppVersionTrevalo || ' ' || DbVersion "
                                               "FROM ProjectInformation")),
                QStringLiteral("3.14.0 10.14.1 2.2"));
            QCOMPARE(
                file.Value(QStringLiteral("SELECT Value FROM SnapshotValues WHERE TargetProperty = 'Config_Filter1'")),
                QStringLiteral("1"));
            // The bool is kept as a real number, not as an integer or text. Other readers of the
            // format depend on the storage class as well as on the value.
            QCOMPARE(file.Value(QStringLiteral("SELECT typeof(Value) FROM SnapshotValues WHERE TargetProperty = "
                                               "'Config_Filter1'")),
                QStringLiteral("real"));
        }

        ProjectFixture reopened;
        // Set before the read, so that the application can answer when the reader asks for the
        // password of the protected project.
        reopened.application.SetPassword(QStringLiteral("secret"));
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QCOMPARE(read.code, Trevalo::ReturnSuccess);
        // Exactly one request: none would mean that the file opened without its password, two that
        // a correct answer was not accepted at once.
        QCOMPARE(reopened.application.m_passwordRequests, 1);
        TrevaloProject& project = reopened.project;
        QCOMPARE(project.GetName(), QStringLiteral("Festival main stage"));
        QCOMPARE(project.GetDate(), QDate(2024, 3, 4));
        QCOMPARE(project.GetAuthor(), QStringLiteral("Jane Roe"));
        QCOMPARE(project.GetComments(), QStringLiteral("Line 1\nLine 2 with 'quotes' and \"more\"; DROP TABLE x;"));
        QVERIFY(project.GetProjectInfo()->passwordActive());
        QVERIFY(project.GetProjectInfo()->checkPassword(QStringLiteral("secret")));
        QCOMPARE(project.GetAppVersionOfOpenedProject(),
            (QStringList{QStringLiteral("10"), QStringLiteral("14"), QStringLiteral("1")}));
        QCOMPARE(project.GetDatabaseVersion(), kelvon::CoreLib::DataTypes::VersionNumber(2, 2, 0));

        const QSharedPointer<ProjectSettings> settings = project.GetProjectServiceProvider()->GetProjectSettings();
        QCOMPARE(settings->GetAirAbsorption(), true);
        QCOMPARE(settings->GetHumidity(), 40.0);
        QCOMPARE(settings->GetTemperature(), 300.5);
        QCOMPARE(settings->GetMeasuringUnits(), Units::Imperial);
        QCOMPARE(settings->GetTemperatureUnit(), Fahrenheit);
        QCOMPARE(settings->GetAmplifierNamingMode(), Trevalo::AmplifierNamingSourceNameAndDeviceCounting);
        QCOMPARE(settings->GetVeloxProjectStartMode(), Trevalo::VeloxProjectStartModeShow);
        QVERIFY(settings->IsBeamcraftAvailable());
        QVERIFY(settings->IsBeamcraftLevelAvoidanceEnabled());
        QVERIFY(settings->IsPanorionEnabled());
        QVERIFY(settings->IsAudioNetworkingEnabled());
        QVERIFY(settings->IsTiltmarkAvailable());
        QVERIFY(settings->IsCustomRiggingEnabled());

        const QList<Snapshot*> snapshots = project.GetSnapshotsManager()->GetSnapshots();
        // The project's own snapshot comes first and the added one second, which is why index 1 is
        // used below.
        QCOMPARE(snapshots.size(), 2);
        QCOMPARE(project.GetSnapshotsManager()->GetProjectSnapshot()->GetUniqueId(), projectSnapshotId);
        Snapshot* snapshot = snapshots.at(1);
        QCOMPARE(snapshot->GetName(), QStringLiteral("Sound check"));
        QCOMPARE(snapshot->GetComment(), QStringLiteral("before doors"));
        QCOMPARE(snapshot->GetCreatedOn(), created);
        QCOMPARE(snapshot->GetSnapshotType(), Snapshot::SnapshotTypeRegular);
        // Each entry becomes one line of text, so one comparison covers property, value, channel,
        // record, flag, number and order of the entries. For the poti level that gives
        // "Config_PotiLevel=-3.5@3/0 ignored:1"; the flag was not set by the test and is expected
        // to be 1 for each entry.
        QStringList entries;
        for (SnapshotEntry* entry : snapshot->GetEntries())
            entries.append(QStringLiteral("%1=%2@%3/%4 ignored:%5")
                               .arg(entry->GetTargetProperty(), entry->GetValue().toString())
                               .arg(entry->GetTargetChannel())
                               .arg(entry->GetTargetRecord())
                               .arg(entry->IsIgnoredOnRecall()));
        QCOMPARE(entries,
            (QStringList{QStringLiteral("Config_PotiLevel=-3.5@3/0 ignored:1"),
                QStringLiteral("Config_Mute=1@3/0 ignored:1"), QStringLiteral("Config_Filter1=1@3/0 ignored:1"),
                QStringLiteral("Input_Digital_Mode=2@3/2 ignored:1")}));
    }

    // The first row shows that the case of the suffix does not matter, the second that the older
    // suffix can still be written, and the third that a suffix outside these is refused.
    void suffixDecidesTheFormat_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("code");
        QTest::newRow("upper-case current suffix") << QStringLiteral("Show.KVPR") << Trevalo::ReturnSuccess;
        QTest::newRow("older database suffix") << QStringLiteral("Show.kvjx2") << Trevalo::ReturnSuccess;
        QTest::newRow("any other suffix") << QStringLiteral("Show.txt") << Trevalo::ReturnUnknownFileType;
    }

    void suffixDecidesTheFormat()
    {
        QFETCH(QString, fileName);
        QFETCH(int, code);
        QTemporaryDir dir;
        ProjectFixture fixture;
        const Trevalo::ReturnData result = fixture.project.WriteToFile(dir.filePath(fileName));
        QCOMPARE(result.code, code);
        // Success is taken as code 0 here: the file must exist for the two database suffixes, and
        // a refused save must not have created anything under the wanted name.
        QCOMPARE(QFile::exists(dir.filePath(fileName)), code == 0);
        if (code == Trevalo::ReturnUnknownFileType)
            QVERIFY(result.message.startsWith(QLatin1String("Unknown file type.")));
        QVERIFY(PartFiles(dir.path()).isEmpty());
        // Connection names are shared by the whole process. One that stays behind would be met by
        // the next open or save, so it has to be gone after a refused save as well as after a
        // successful one.
        QVERIFY(!QSqlDatabase::contains(TrevaloProject::ProjectDatabaseConnectionName));
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
    }

    void savedFileUsesARollbackJournalAndLeavesNoJournal()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Journal.kvpr"));
        ProjectFixture fixture;
        QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file header of SQLite begins at offset 0, so 20 bytes are just enough to reach
        // offsets 18 and 19.
        const QByteArray header = file.read(20);
        // Bytes 18 and 19 are the write and read format: 1 is the rollback
        // journal, 2 would be WAL.
        QCOMPARE(int(header.at(18)), 1);
        QCOMPARE(int(header.at(19)), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Journal.kvpr")});
    }

    // Saves twice to the same path. The first save settles which permissions a new file gets, the
    // second that a replaced file takes over those of its predecessor.
    void saveOverAnExistingFileReplacesIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Replace.kvpr"));
        ProjectFixture fixture;
        fixture.project.SetName(QStringLiteral("first"));
        // With the mask 022 a new file gets mode 0644, whatever mask the tests were started with.
        // The mask belongs to the whole process, so it is put back right after the save.
        const mode_t previousMask = ::umask(022);
        QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        ::umask(previousMask);
        // Not the owner-only mode of the temporary file it was written as.
        const QFileDevice::Permissions created = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Owner reads and writes, group and others read. Qt reports the rights of the current user
        // in the User flags besides those of the owner, so both sets are expected.
        QCOMPARE(QFile::permissions(path), created);
        // Mode 0640 differs from the 0644 of a new file. If the second save made its file with the
        // default mode, the comparison at the end would find the read right for others again.
        const QFileDevice::Permissions chosen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(path, chosen));
        fixture.project.SetName(QStringLiteral("second"));
        QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        SqlFile file(path);
        // Exactly one row is expected: rows from the first save would show that the old database
        // was written into and not replaced.
        QCOMPARE(file.Rows(QStringLiteral("SELECT ProjectName FROM ProjectInformation")),
            QStringList{QStringLiteral("second")});
        QVERIFY(PartFiles(dir.path()).isEmpty());
        QCOMPARE(QFile::permissions(path), chosen);
    }

    // Each row names what is made to fail, the return code, and a part of the message that tells
    // the user the cause. The two permission rows share a code, so only the message tells them
    // apart.
    void failedSaveLeavesTheOldFileAndNoTemporaryFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause");
        QTest::newRow("disk full") << QStringLiteral("full") << Trevalo::ReturnStatementFailed
                                   << QStringLiteral("There is not enough free space on the disk.");
        QTest::newRow("read-only folder") << QStringLiteral("folder") << Trevalo::ReturnFileNotWritable
                                          << QStringLiteral("No permission to write to directory");
        QTest::newRow("read-only target") << QStringLiteral("target") << Trevalo::ReturnFileNotWritable
                                          << QStringLiteral("No permission to replace the file");
    }

    // Saves "old", provokes a failure while saving "new", and then wants the old file unchanged to
    // the byte, no temporary files, no open connection and an idle application. The same state is
    // wanted whether the save was refused at the start or broke off while writing.
    void failedSaveLeavesTheOldFileAndNoTemporaryFile()
    {
        QFETCH(QString, failure);
        QFETCH(int, code);
        QFETCH(QString, cause);
        // Permission checks do not apply to root, so these two rows would save successfully there.
        // The full database does not depend on permissions and is tested for any user.
        if (failure != QLatin1String("full") && ::geteuid() == 0)
            QSKIP("Permissions do not stop the superuser.");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Keep.kvpr"));
        ProjectFixture fixture;
        fixture.project.SetName(QStringLiteral("old"));
        QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        const QByteArray before = FileDigest(path);
        fixture.project.SetName(QStringLiteral("new"));

        // Added only after the first save, which has to succeed, so that the second one fails
        // while it writes its groups.
        if (failure == QLatin1String("full"))
            fixture.project.GetSourceGroupsManager()->AddSourceGroup(QSharedPointer<FillingSourceGroup>::create(
                &fixture.application, fixture.project.GetProjectServiceProvider()));
        // Kept so that the folder can be made writable again. Without that, the temporary folder
        // could not be emptied at the end of the test.
        const QFileDevice::Permissions folderPermissions = QFile::permissions(dir.path());
        // Read and execute rights remain, so the folder can still be listed and the project read,
        // but no file can be created, renamed or removed in it.
        if (failure == QLatin1String("folder"))
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Renaming a file over another needs write permission on the folder alone, so a save has
        // to look at the mode of the target itself to respect a read-only project.
        if (failure == QLatin1String("target"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));

        const Trevalo::ReturnData result = fixture.project.WriteToFile(path);
        // Comes before the checks, because a failing check returns at once and would leave the
        // folder read-only.
        QFile::setPermissions(dir.path(), folderPermissions);

        QCOMPARE(result.code, code);
        QVERIFY2(result.message.contains(cause), qPrintable(result.message));
        QCOMPARE(FileDigest(path), before);
        QVERIFY2(PartFiles(dir.path()).isEmpty(), qPrintable(PartFiles(dir.path()).join(QLatin1Char(' '))));
        QVERIFY(!QSqlDatabase::contains(TrevaloProject::ProjectDatabaseConnectionName));
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
        // The last message must report the failure, so that the progress does not end on a step
        // that looks like normal work.
        QVERIFY(fixture.application.m_progressMessages.last().startsWith(QLatin1String("Failed to write project")));

        // The equal digest proves that the file is the same; this proves that it still opens as a
        // project and holds the old name.
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(reopened.project.GetName(), QStringLiteral("old"));
    }

    void fullDiskNamesTheLackOfSpace_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("over an existing file") << true;
    }

    // The script gets the mount point as $1, the saver program as $2 and the mode as $3. In the
    // mode "existing" it saves once before dd uses up the rest of the space, then it saves again
    // and ends with the exit code of that save. Code 77 means that the mount was refused, 78 that
    // the first save failed. The words "kept" and "leftover" on the error output report what the
    // folder holds afterwards, since the mount is gone once the process ends.
    void fullDiskNamesTheLackOfSpace()
    {
        QFETCH(bool, existing);
        // A small file system of its own that is filled up completely: a
        // tmpfs in a mount namespace of an unprivileged user, where the
        // system allows one. The saving process runs inside it.
        const QString script =
            QStringLiteral("mount -t tmpfs -o size=512k tmpfs \"$1\" 2>/dev/null || exit 77\n"
                           "if [ \"$3\" = existing ]; then \"$2\" \"$1/Show.kvpr\" A || exit 78; fi\n"
                           "dd if=/dev/zero of=\"$1/fill\" bs=4k 2>/dev/null\n"
                           "\"$2\" \"$1/Show.kvpr\" B; saved=$?\n"
                           "if [ \"$3\" = existing ] && [ -s \"$1/Show.kvpr\" ]; then echo kept >&2; fi\n"
                           "ls \"$1\" | grep -q part && echo leftover >&2\n"
                           "exit $saved\n");
        QTemporaryDir mountPoint;
        QProcess process;
        // The options make the user root inside a user namespace of its own and give the process
        // its own mount table, so the tmpfs is not seen outside. The second "sh" fills $0 of the
        // script, which makes the mount point $1.
        process.start(QStringLiteral("unshare"),
            {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
                mountPoint.path(), QStringLiteral(PROJECTFILE_SAVER),
                existing ? QStringLiteral("existing") : QStringLiteral("new")});
        // A missing unshare, a run of over 60 seconds, an abnormal end and a refused mount are all
        // taken as a system that cannot run this test, and skip it.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() == 77)
            QSKIP("This system gives an unprivileged user no mount namespace for a full file system.");
        const QString output = QString::fromUtf8(process.readAllStandardError());
        // Code 1 has to come from the second save. A first save that failed would give 78, so it
        // cannot be mistaken for the expected failure.
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(output.contains(QStringLiteral("There is not enough free space on the disk.")), qPrintable(output));
        // The script looks for a file that is not empty, so an old project cut down to nothing
        // does not count as kept. For a new file the word is never printed.
        QCOMPARE(output.contains(QStringLiteral("kept")), existing);
        QVERIFY2(!output.contains(QStringLiteral("leftover")), qPrintable(output));
    }

    // Plants files that a save may remove and files that only resemble them, saves once, and
    // compares the whole folder. A looser name pattern shows as a missing foreign file, a stricter
    // one as a leftover that stays.
    void successfulSaveRemovesOnlyItsOwnLeftovers()
    {
        QTemporaryDir dir;
        // Wildcard and pattern characters in the user's name are taken
        // literally.
        const QString name = QStringLiteral("Show [1]*?.kvpr");
        // A save's temporary file takes six letters after ".part."; SQLite
        // adds its journal.
        const QStringList own = {name + QStringLiteral(".part.abxyCD"), name + QStringLiteral(".part.ZzQqWw"),
            name + QStringLiteral(".part.ZzQqWw-journal")};
        // Near misses of the rule. Read as a regular expression, the project's name would take in
        // "Show 1.kvpr", as [1]*? matches the 1 and the point any character; with * and ? as
        // wildcards it would take in "Show [1]xx.kvpr". The others break the form itself: digits
        // among the six letters, a seventh letter, or more text after "-journal".
        const QStringList foreign = {QStringLiteral("Show [1]xx.kvpr.part.abxyCD"),
            QStringLiteral("Show 1.kvpr.part.abxyCD"), QStringLiteral("Other.kvpr.part.abxyCD"),
            name + QStringLiteral(".partial"), name + QStringLiteral(".part.notes.txt"),
            name + QStringLiteral(".part.ab12CD"), name + QStringLiteral(".part.abxyCDE"),
            name + QStringLiteral(".part.abxyCD-journal.bak"),
            // Named like a save's file, but the user's text, or empty.
            name + QStringLiteral(".part.backup"), name + QStringLiteral(".part.qwerty"),
            name + QStringLiteral(".part.qwerty-journal")};
        // Only the files in own get the beginning of a database or of a journal. The .backup file
        // gets plain text and the other foreign files stay empty, so a name of the right form is
        // not enough to have a file removed. The lengths are given because the database header
        // ends with a zero byte.
        for (const QString& file : own + foreign)
        {
            QFile leftover(dir.filePath(file));
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            if (file.endsWith(QLatin1String(".backup")))
                leftover.write("the user's notes on the show\n");
            else if (own.contains(file))
                leftover.write(file.endsWith(QLatin1String("-journal"))
                        ? QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8)
                        : QByteArray("SQLite format 3\0", 16));
        }
        ProjectFixture fixture;
        QCOMPARE(fixture.project.WriteToFile(dir.filePath(name)).code, Trevalo::ReturnSuccess);
        // Both lists are sorted before they are compared, as the order of a folder listing follows
        // other rules than the order of the names above.
        QStringList expected = foreign;
        expected.append(name);
        expected.sort();
        QStringList present = QDir(dir.path()).entryList(QDir::Files);
        present.sort();
        QCOMPARE(present, expected);
    }

    // A save killed after its temporary file was made leaves the file and
    // its journal; the next open or save of the project removes them and
    // says so in the log, unless another process holds the project (it may
    // be saving it) or writes the temporary file.
    //
    // Beside them lies what no save made, named like its files: the user's
    // own notes, another user's file, a link and a FIFO. They stay, and the
    // FIFO is never opened (an open of it for reading waits for a writer).
    void leftoversOfAKilledSaveGoAtTheNextOpenOrSave_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("stranger");
        // Nine rows for opening and nine for saving: four for who holds what, with no stranger,
        // and five for the kinds of strangers, with no holder. Holder and stranger are thus never
        // combined.
        for (const bool open : {true, false})
        {
            const char* event = open ? "open" : "save";
            QTest::addRow("%s", event) << open << QString() << QString();
            // As the application holds the project it has open.
            QTest::addRow("%s, the project held by this process", event) << open << QStringLiteral("this") << QString();
            QTest::addRow("%s, the project held by another process", event)
                << open << QStringLiteral("project") << QString();
            QTest::addRow("%s, the file written by another process", event)
                << open << QStringLiteral("file") << QString();
            for (const char* stranger : {"notes", "text", "another user's", "link", "FIFO"})
                QTest::addRow("%s, beside the user's %s", event, stranger)
                    << open << QString() << QString::fromLatin1(stranger);
        }
    }
    // Plants a leftover database and its journal beside a saved project, adds the row's stranger
    // or lock holder, then opens or saves the project. The open or save has to succeed in each
    // row; what differs is which files are still there and whether the removals are logged.
    void leftoversOfAKilledSaveGoAtTheNextOpenOrSave()
    {
        QFETCH(bool, open);
        QFETCH(QString, holder);
        QFETCH(QString, stranger);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Show.kvpr"));
        {
            ProjectFixture fixture;
            QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        }
        const QString part = path + QStringLiteral(".part.abxyCD");
        const QStringList leftovers = {QFileInfo(part).fileName(), QFileInfo(part).fileName() + "-journal"};
        for (const QString& name : leftovers)
        {
            // A database and its journal, whose header the killed save had
            // not written yet.
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (!name.endsWith(QLatin1String("-journal")))
                file.write(QByteArray("SQLite format 3\0", 16));
            file.write("left by a killed save");
        }
        // What is not the save's own, and what it leads to.
        QStringList kept;
        // The target of the link lies in another folder. A removal that follows the link, and not
        // just one that takes the link away, is then noticed by the check of the target at the
        // end.
        QTemporaryDir elsewhereDir;
        const QString keptTarget = elsewhereDir.filePath(QStringLiteral("notes.txt"));
        {
            QFile target(keptTarget);
            QVERIFY(target.open(QIODevice::WriteOnly));
        }
        // The user's text named like a save's file (six letters).
        const QByteArray strangerPath = QFile::encodeName(path
            + (stranger == QLatin1String("notes")       ? QStringLiteral(".part.notes.txt")
                    : stranger == QLatin1String("text") ? QStringLiteral(".part.backup")
                                                        : QStringLiteral(".part.StRaNg")));
        // Shared with the thread below: the test sets fifoDone to end its loop, the thread sets
        // fifoOpened once it has met a reader. Both are atomic because the two threads use them at
        // the same time.
        std::atomic<bool> fifoOpened{false};
        std::atomic<bool> fifoDone{false};
        std::thread fifoWriter;
        if (stranger == QLatin1String("notes") || stranger == QLatin1String("text")
            || stranger == QLatin1String("another user's"))
        {
            QFile file(QFile::decodeName(strangerPath));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a save's");
            file.close();
            // Giving a file to another user needs root, so this row needs it too, as the message
            // of the check says.
            if (stranger == QLatin1String("another user's"))
                QVERIFY2(::chown(strangerPath.constData(), 65534, 65534) == 0, "run the tests as root");
        }
        else if (stranger == QLatin1String("link"))
        {
            QCOMPARE(::symlink(QFile::encodeName(keptTarget).constData(), strangerPath.constData()), 0);
        }
        else if (stranger == QLatin1String("FIFO"))
        {
            QCOMPARE(::mkfifo(strangerPath.constData(), 0600), 0);
            // A reader that waits in its open is let go here, and told.
            fifoWriter = std::thread([&]() {
                // Runs until the test sets fifoDone, trying again after a pause of 200
                // microseconds, so a reader is released almost at once and the test does not hang.
                while (!fifoDone)
                {
                    // With O_NONBLOCK an open for writing fails as long as no one has the FIFO
                    // open for reading. A valid descriptor therefore proves that the code under
                    // test opened it, and the same open ends the reader's wait.
                    const int writer = ::open(strangerPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (writer >= 0)
                    {
                        fifoOpened = true;
                        ::close(writer);
                    }
                    ::usleep(200);
                }
            });
        }
        if (!stranger.isEmpty())
            kept.append(QFileInfo(QFile::decodeName(strangerPath)).fileName());
        QProcess other;
        // Declared for the whole test, so that the lock taken below is still held while the
        // project is opened or saved.
        kelvon::FileHandling::ProjectFileLocker ours;
        if (holder == QLatin1String("this"))
        {
            ours.SetFilePath(path);
            QCOMPARE(ours.Lock(), kelvon::FileHandling::ProjectFileLocker::FileLockErrors());
        }
        // Only a holder in another process protects the leftovers. A lock of this process is the
        // normal state of an open project and must not keep them from being removed.
        const bool elsewhere = !holder.isEmpty() && holder != QLatin1String("this");
        if (holder == QLatin1String("project"))
        {
            // The flock command starts the shell only after it has got the lock, so the word
            // "held" cannot be printed too early.
            other.start(QStringLiteral("flock"),
                {kelvon::FileHandling::ProjectFileLocker::LockFilePath(path), QStringLiteral("sh"),
                    QStringLiteral("-c"), QStringLiteral("echo held; exec sleep 60")});
        }
        else if (holder == QLatin1String("file"))
        {
            // Takes a record lock, the kind SQLite itself uses on a database file on Unix, so the
            // leftover looks like one that is still being written. The file is opened for reading
            // and writing because an exclusive record lock needs a descriptor that can write.
            other.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                    QStringLiteral("import fcntl, sys, time\nf = open(sys.argv[1], 'r+')\n"
                                   "fcntl.lockf(f, fcntl.LOCK_EX)\nprint('held', flush=True)\ntime.sleep(60)"),
                    part});
        }
        if (elsewhere)
        {
            QVERIFY(other.waitForStarted());
            // It says so once it holds its lock.
            QByteArray said;
            // The output may arrive in pieces, so it is collected until the word is complete. The
            // loop also ends if nothing comes within 30 seconds or the process stops, and the
            // check after it then fails.
            while (!said.contains("held") && other.waitForReadyRead(30000))
                said += other.readAllStandardOutput();
            QVERIFY2(said.contains("held"), said.constData());
            // A process that printed the word and ended would have given up its lock, and the test
            // would no longer show anything about a held project.
            QCOMPARE(other.state(), QProcess::Running);
        }
        // An announced message that does not arrive fails the test, so this demands one log line
        // for each removed file. Nothing is announced when another process is the holder, as
        // nothing is to be removed then.
        if (!elsewhere)
        {
            for (const QString& name : leftovers)
            {
                QTest::ignoreMessage(QtInfoMsg,
                    qPrintable(QStringLiteral("Removed %1, left beside the project by a save that did not end.")
                                   .arg(dir.filePath(name))));
            }
        }
        ProjectFixture fixture;
        const Trevalo::ReturnData result =
            open ? fixture.project.ReadDatabaseFile(path) : fixture.project.WriteToFile(path);
        QVERIFY2(!result.IsError(), qPrintable(result.message));
        if (fifoWriter.joinable())
        {
            // The thread is ended and joined before fifoOpened is read, so the value is final. A
            // std::thread that is still joinable when it is destroyed would end the whole program.
            fifoDone = true;
            fifoWriter.join();
            QVERIFY2(!fifoOpened, "The FIFO beside the project was opened.");
        }
        // QDir::System is needed for the FIFO, which QDir leaves out of a listing of plain files.
        QStringList present = QDir(dir.path())
                                  .entryList({QStringLiteral("*.part*")},
                                      QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The stranger stays in all cases; the two leftovers stay only while another process holds
        // the project or the temporary file.
        QStringList expected = (elsewhere ? leftovers : QStringList()) + kept;
        present.sort();
        expected.sort();
        QCOMPARE(present, expected);
        QVERIFY(QFileInfo::exists(keptTarget));
        if (elsewhere)
        {
            other.kill();
            other.waitForFinished();
        }
    }

    // SQLite writes the first page of a new file at its commit: a save
    // killed while it writes leaves a temporary file that is empty or
    // begins with zeros, and a journal. The save's mark beside it, written
    // before any page, names that file; the next open removes all three.
    // A user's file of such a name is another file: a mark that names
    // another file, or none, leaves it where it is.
    void killedSaveLeftoversGoWhateverTheSaveHadWritten_data()
    {
        // The leftover's content; null for no file beside the mark.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("journal");
        // Whose file the mark names: the leftover's, another's, none yet
        // (the mark reserved, still empty), or no mark.
        QTest::addColumn<QString>("marked");
        QTest::addColumn<bool>("removed");
        // The value partial is 4096 zero bytes followed by 8192 bytes of data, a file whose later
        // pages are on the disk while its first page is not.
        const QByteArray zeros(4096, '\0');
        const QByteArray partial = zeros + QByteArray(8192, 'p');
        QTest::newRow("killed after the mark was reserved, before its file")
            << QByteArray() << false << QStringLiteral("pending") << true;
        QTest::newRow("killed after its file was made, before the mark named it")
            << QByteArray("") << false << QStringLiteral("pending") << true;
        // The counterpart of the row before: an empty mark does not say which file it belongs to,
        // so it only covers a temporary file that is missing or empty. This one has content and
        // stays, and the mark stays with it.
        QTest::newRow("the user's file beside an empty mark") << partial << false << QStringLiteral("pending") << false;
        QTest::newRow("killed after the mark, nothing written")
            << QByteArray("") << false << QStringLiteral("own") << true;
        QTest::newRow("killed with the journal begun") << QByteArray("") << true << QStringLiteral("own") << true;
        QTest::newRow("killed while writing pages, the first still zeros")
            << zeros << true << QStringLiteral("own") << true;
        QTest::newRow("killed with pages written after the first") << partial << true << QStringLiteral("own") << true;
        QTest::newRow("killed at the commit")
            << QByteArray("SQLite format 3\0", 16) + zeros << true << QStringLiteral("own") << true;
        // Without a mark, neither an empty file nor one of zeros can be told from the user's own,
        // so this row and the next keep it although the name has the right form.
        QTest::newRow("the user's empty file, no mark") << QByteArray("") << false << QString() << false;
        QTest::newRow("the user's file of zeros, no mark") << zeros << true << QString() << false;
        // The mark names a file, but not this one. That a mark exists is not enough; what it names
        // has to be compared with the file found.
        QTest::newRow("the user's file, a mark of another file") << partial << true << QStringLiteral("other") << false;
    }

    // Builds the state of the row in the order a real save would leave it, opens the project, and
    // expects the planted files to be either all gone or all there. The names collected in
    // leftovers serve both for the expected log lines and for the final comparison.
    void killedSaveLeftoversGoWhateverTheSaveHadWritten()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, journal);
        QFETCH(QString, marked);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Arena.kvpr"));
        {
            ProjectFixture fixture;
            QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        }
        const QString part = path + QStringLiteral(".part.QwErTy");
        QStringList leftovers;
        // A null array means that no file is made, while an empty one that is not null makes an
        // empty file. QByteArray() and QByteArray("") in the table differ in just this.
        if (!content.isNull())
        {
            QFile file(part);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), qint64(content.size()));
            leftovers << QFileInfo(part).fileName();
        }
        if (journal)
        {
            QFile file(part + QStringLiteral("-journal"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(512, '\0')), qint64(512));
            leftovers.append(QFileInfo(file).fileName());
        }
        if (marked == QLatin1String("pending"))
        {
            // Opening for writing is enough to create the file, and leaving it empty is the state
            // between reserving the mark and naming the file in it.
            QFile file(part + QStringLiteral("-mark"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            leftovers.append(QFileInfo(file).fileName());
        }
        else if (!marked.isEmpty())
        {
            // As the save writes it: the file's device and inode.
            struct stat status = {};
            // For "other" the mark gets the device and inode of the project file, which exists and
            // is certainly not the leftover. For "own" the leftover must have been made before
            // this point, as its inode is read here.
            const QString named = marked == QLatin1String("own") ? part : path;
            QCOMPARE(::lstat(QFile::encodeName(named).constData(), &status), 0);
            QFile file(part + QStringLiteral("-mark"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Trevalo save of the file\n" + QByteArray::number(quint64(status.st_dev)) + ' '
                + QByteArray::number(quint64(status.st_ino)) + '\n');
            leftovers.append(QFileInfo(file).fileName());
        }
        if (removed)
        {
            // One line is expected for each planted file. The row with the journal begun, for
            // example, needs three: for the temporary file, its journal and its mark.
            for (const QString& name : leftovers)
                QTest::ignoreMessage(QtInfoMsg,
                    qPrintable(QStringLiteral("Removed %1, left beside the project by a save that did not end.")
                                   .arg(dir.filePath(name))));
        }
        ProjectFixture fixture;
        const Trevalo::ReturnData result = fixture.project.ReadDatabaseFile(path);
        QVERIFY2(!result.IsError(), qPrintable(result.message));
        QStringList present = QDir(dir.path()).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden);
        QStringList expected = removed ? QStringList() : leftovers;
        present.sort();
        expected.sort();
        QCOMPARE(present, expected);
    }

    // Calls WriteProjectInformation on its own, once without a connection and once on a database
    // that lacks the table it writes to. The two failures must have different codes, and the
    // second must say which step of the save failed.
    void failingProjectInformationRowFailsTheSave()
    {
        QTemporaryDir dir;
        ProjectFixture fixture;
        // Outside a save the connection is missing altogether.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to open database in ")));
        QCOMPARE(fixture.project.WriteProjectInformation().code, Trevalo::ReturnNotOpen);

        const QString path = dir.filePath(QStringLiteral("noinfo.kvpr"));
        // Holds the table of versions and nothing else, so the database opens properly and the
        // error comes from the row of project information itself.
        QVERIFY(SqlFile(path).Exec(QStringLiteral("CREATE TABLE TableVersions(Name VARCHAR NOT NULL PRIMARY KEY ASC, "
                                                  "VersionMajor INTEGER, VersionMinor INTEGER)")));
        // Takes the place of the connection that a save opens for itself, which lets one step of
        // the save run alone on a prepared file.
        TestSupport::ProjectDatabaseConnection connection(path);
        const Trevalo::ReturnData result = fixture.project.WriteProjectInformation();
        QCOMPARE(result.code, Trevalo::ReturnStatementFailed);
        QVERIFY(result.message.startsWith(QLatin1String("Failed to write the project information.")));
    }

    // Uses the file of an ordinary saved project and asks for the remote entries alone. The call
    // must report failure and leave no value of target type 1 behind, so that a file never holds
    // such values without the tables they refer to.
    void remoteSnapshotValuesNeedTheRemoteControlTables()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("NoControls.kvpr"));
        ProjectFixture fixture;
        QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        TestSupport::ProjectDatabaseConnection connection(path);
        QVERIFY(!fixture.project.WriteRemoteSnapshotEntries(TrevaloProject::ProjectDatabaseConnectionName));
        QCOMPARE(
            SqlFile(path).Value(QStringLiteral("SELECT count(*) FROM SnapshotValues WHERE SnapshotTargetType = 1")),
            QStringLiteral("0"));
    }

    // A large project's save gives the window its turns as it writes: one
    // after each source group, and one at least every EntriesPerTurn
    // snapshot entries (the groups and the snapshots are most of such a
    // save, and a turn is where the window answers).
    void saveGivesTheWindowTurnsAsItWrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Turns.kvpr"));
        ProjectFixture fixture;
        int written = 0;
        constexpr int groups = 6;
        for (int i = 0; i < groups; ++i)
            fixture.project.GetSourceGroupsManager()->AddSourceGroup(QSharedPointer<CountingSourceGroup>::create(
                &written, &fixture.application, fixture.project.GetProjectServiceProvider()));
        Snapshot* snapshot = fixture.project.GetSnapshotsManager()->AddSnapshot();
        // Three full portions and five more entries, so the last portion is not full. With more
        // than five entries to a turn, the division in the check below gives 3.
        constexpr int entries = 3 * Snapshot::EntriesPerTurn + 5;
        for (int i = 0; i < entries; ++i)
        {
            auto* entry =
                new SnapshotEntry(&fixture.application, fixture.project.GetProjectServiceProvider(), snapshot);
            entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
            entry->SetTargetProperty(QStringLiteral("Config_%1").arg(i));
            entry->SetValue(i);
            QVERIFY(snapshot->AddEntry(entry));
        }
        QList<int> writtenAtTurns;
        QList<int> values;
        // Called at each progress step during the save. It notes how many groups were written by
        // then and which step was shown; both lists grow together, so an index into one is valid
        // for the other.
        fixture.application.m_progressShown = [&](int value) {
            writtenAtTurns.append(written);
            values.append(value);
        };
        QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        // Each group is written exactly once, so the steps of the count below stand for single
        // groups.
        QCOMPARE(written, groups);
        int mostBetweenTurns = 0;
        int before = 0;
        // Finds the largest number of groups written between two turns. Counts of 0, 1, 2, 3 give
        // 1; counts of 0, 2, 3 give 2, which means that two groups were written without a turn
        // between them.
        for (int atTurn : writtenAtTurns)
        {
            mostBetweenTurns = std::max(mostBetweenTurns, atTurn - before);
            before = atTurn;
        }
        QVERIFY2(mostBetweenTurns <= 1, qPrintable(QStringLiteral("%1 groups without a turn").arg(mostBetweenTurns)));
        // The snapshots' turns lie between the devices' step and theirs.
        const int devices = int(values.indexOf(ProjectProgress::Save::DevicesWritten));
        const int snapshots = int(values.lastIndexOf(ProjectProgress::Save::SnapshotsWritten));
        QVERIFY(devices >= 0 && snapshots > devices);
        // Counts the progress steps between the first report of the devices and the last of the
        // snapshots, without those two. With the devices at index 8 and the snapshots at 12, that
        // is 12 - 8 - 1 = 3 turns, just enough for the three full portions.
        QVERIFY2(snapshots - devices - 1 >= entries / Snapshot::EntriesPerTurn,
            qPrintable(QStringLiteral("%1 turns for %2 entries").arg(snapshots - devices - 1).arg(entries)));
        // Every entry is in the file.
        SqlFile file(path);
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM SnapshotValues WHERE SnapshotId = %1")
                                .arg(snapshot->GetUniqueId()))
                     .toInt(),
            entries);
    }

    // A Cancel in the save's progress stops it at its next turn, during the
    // groups or the snapshot entries: the old file stays as it was, nothing
    // is left beside it, and the save says so.
    void cancelledSaveLeavesTheOldFile_data()
    {
        QTest::addColumn<int>("checksBeforeTheCancel");
        QTest::addColumn<bool>("existing");
        // With 2 checks passed, the third one cancels. It follows the third group, so three of the
        // six groups have been written.
        QTest::addColumn<int>("groupsWritten");
        // Six group turns, then the project snapshot's fill (one a group),
        // then the entries.
        QTest::newRow("during the groups") << 2 << true << 3;
        // Six checks belong to the groups and six to the fill of the project snapshot. The
        // thirteenth is the first one among the entries, when all six groups are written.
        QTest::newRow("during the snapshot entries") << 12 << true << 6;
        QTest::newRow("a new file, during the groups") << 2 << false << 3;
    }

    // The file system must look as if the save had never begun, with or without an old file. The
    // number of groups written shows in addition that the save really stopped at the wanted turn,
    // neither earlier nor only at its end.
    void cancelledSaveLeavesTheOldFile()
    {
        QFETCH(int, checksBeforeTheCancel);
        QFETCH(bool, existing);
        QFETCH(int, groupsWritten);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Cancelled.kvpr"));
        ProjectFixture fixture;
        if (existing)
        {
            fixture.project.SetName(QStringLiteral("old"));
            QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        }
        // Empty when there is no old file; the comparison after the save then holds only if there
        // is still none.
        const QByteArray before = FileDigest(path);
        fixture.project.SetName(QStringLiteral("new"));
        int written = 0;
        for (int i = 0; i < 6; ++i)
            fixture.project.GetSourceGroupsManager()->AddSourceGroup(QSharedPointer<CountingSourceGroup>::create(
                &written, &fixture.application, fixture.project.GetProjectServiceProvider()));
        Snapshot* snapshot = fixture.project.GetSnapshotsManager()->AddSnapshot();
        // Two full portions of entries, so the save comes to a turn while it is still writing
        // entries and the late cancel has a place to take effect.
        for (int i = 0; i < 2 * Snapshot::EntriesPerTurn; ++i)
        {
            auto* entry =
                new SnapshotEntry(&fixture.application, fixture.project.GetProjectServiceProvider(), snapshot);
            entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
            entry->SetTargetProperty(QStringLiteral("Config_%1").arg(i));
            QVERIFY(snapshot->AddEntry(entry));
        }
        // Set only now, so that the checks made during the first save do not use up the number.
        fixture.application.m_cancelProgressAfter = checksBeforeTheCancel;
        const Trevalo::ReturnData result = fixture.project.WriteToFile(path);
        QCOMPARE(result.code, Trevalo::ReturnCancelled);
        QVERIFY2(result.message.contains(QStringLiteral("cancelled")), qPrintable(result.message));
        QVERIFY2(result.message.contains(existing ? QStringLiteral("'Cancelled.kvpr' is as it was")
                                                  : QStringLiteral("no file was written")),
            qPrintable(result.message));
        // The progress must no longer offer a Cancel once the save has ended, even when it was
        // ended by one.
        QVERIFY(!fixture.application.m_progressCancellable);
        QCOMPARE(QFileInfo::exists(path), existing);
        QCOMPARE(FileDigest(path), before);
        QVERIFY2(PartFiles(dir.path()).isEmpty(), qPrintable(PartFiles(dir.path()).join(QLatin1Char(' '))));
        QCOMPARE(written, groupsWritten);
    }

    // Registers id 7 and then saves under a suffix that is refused. The id must be free again
    // although no file was written, so the clearing may not depend on a successful save.
    void saveDropsAmplifierChannelDummyIds()
    {
        QTemporaryDir dir;
        ProjectFixture fixture;
        const QSharedPointer<UniqueIdManager> ids = fixture.project.GetProjectServiceProvider()->GetUniqueIdManager();
        ids->AddUniqueId(Trevalo::DataTypeAmplifierChannel, 7, true);
        QCOMPARE(
            fixture.project.WriteToFile(dir.filePath(QStringLiteral("x.txt"))).code, Trevalo::ReturnUnknownFileType);
        QVERIFY(!ids->IsUniqueIdInUse(Trevalo::DataTypeAmplifierChannel, 7));
    }
};

// Starts the tests with a QCoreApplication, so they run without a display. The include after it
// brings in the meta-object code that Q_OBJECT needs for a class declared in a source file.
QTEST_GUILESS_MAIN(tst_ProjectSave)
#include "tst_projectsave.moc"
