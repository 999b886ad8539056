#include "ProjectFileFixture.h"

#include "Project/Controller/ExternalDataManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

namespace
{

QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The other program in a process of its own, on the same file.
class OtherProgram
{
public:
    OtherProgram(const QString& path, const QString& state, const QString& text)
    {
        m_process.start(QStringLiteral(SQLITE_HOLDER), {path, state, text});
        m_ready = ReadLine() == QLatin1String("ready");
        if (!m_ready)
            qWarning("the other program did not start: %s", m_process.readAllStandardError().constData());
    }
    ~OtherProgram()
    {
        if (m_process.state() != QProcess::NotRunning)
        {
            m_process.write("quit\n");
            if (!m_process.waitForFinished(5000))
                m_process.kill();
        }
    }

    bool IsReady() const { return m_ready; }

    // Ends the program; an open transaction is rolled back.
    bool Quit()
    {
        m_process.write("quit\n");
        return m_process.waitForFinished(5000) && m_process.exitCode() == 0;
    }

    // Sends one command and returns the answer line.
    QString Command(const QString& command)
    {
        m_process.write(command.toUtf8() + '\n');
        return ReadLine();
    }

private:
    QString ReadLine()
    {
        while (!m_process.canReadLine())
        {
            if (!m_process.waitForReadyRead(10000))
                return QString();
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
    bool m_ready = false;
};

QStringList PartFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// A project file that the remote-control program has open at the same time,
// through SQLite, in each state it can be in while this program saves or
// opens the file.
class tst_ProjectShared : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A saved project with a table of the other program and a
    // system-setting snapshot of two values.
    QString SharedProject(const QString& name)
    {
        const QString path = TestSupport::SaveFreshProject(m_dir.filePath(name), QStringLiteral("Shared"));
        SqlFile file(path);
        for (const char* statement : {"CREATE TABLE RemoteLog(Id INTEGER PRIMARY KEY, Text TEXT)",
                 "INSERT INTO RemoteLog(Text) VALUES ('before the open')",
                 "INSERT INTO Snapshots(SnapshotId, Type, Name) VALUES (40, 1, 'System')",
                 "INSERT INTO SnapshotValues VALUES (400, 40, 0, 3, 7, 2, 'Mute', 0), (401, 40, 0, 5, 7, 3, 'Gain', "
                 "0)"})
        {
            if (!file.Exec(QString::fromLatin1(statement)))
                qWarning("preparing failed: %s", statement);
        }
        return path;
    }

    static QStringList Log(const QString& path)
    {
        return SqlFile(path).Rows(QStringLiteral("SELECT Text FROM RemoteLog ORDER BY Id"));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("tst_projectshared"));
        QVERIFY(m_dir.isValid());
    }

    void saveWhileTheOtherProgramHoldsTheFileIsRefused_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("uncommitted change under BEGIN IMMEDIATE") << QStringLiteral("immediate");
        QTest::newRow("uncommitted change under BEGIN EXCLUSIVE") << QStringLiteral("exclusive");
        // In write-ahead mode an open connection holds the file all the time:
        // its log beside the file would otherwise be read into the new one.
        QTest::newRow("write-ahead log, committed, file kept open") << QStringLiteral("wal");
    }

    void saveWhileTheOtherProgramHoldsTheFileIsRefused()
    {
        QFETCH(QString, state);
        const QString path = SharedProject(QStringLiteral("Busy %1.kvpr").arg(state));
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, 0);
        fixture.project.SetName(QStringLiteral("changed here"));

        OtherProgram other(path, state, QStringLiteral("during the save"));
        QVERIFY(other.IsReady());
        const QByteArray before = FileDigest(path);
        const Trevalo::ReturnData result = fixture.project.WriteToFile(path);
        QCOMPARE(result.code, -7);
        QVERIFY2(result.message.startsWith(
                     QStringLiteral("Cannot overwrite file %1.\nIt might be currently opened by another application.")
                         .arg(QFileInfo(path).absoluteFilePath())),
            qPrintable(result.message));
        QCOMPARE(FileDigest(path), before);
        QVERIFY(PartFiles(m_dir.path()).isEmpty());
        QVERIFY(!QSqlDatabase::contains(TrevaloProject::ProjectDatabaseConnectionName));

        // The other program's change lands in the file that stays.
        if (state != QLatin1String("wal"))
            QCOMPARE(other.Command(QStringLiteral("commit")), QStringLiteral("ok"));
        QCOMPARE(Log(path), QStringList({QStringLiteral("before the open"), QStringLiteral("during the save")}));
        QCOMPARE(SqlFile(path).Value(QStringLiteral("SELECT ProjectName FROM ProjectInformation")),
            QStringLiteral("Shared"));

        // Once it is done, the save goes through and carries the change.
        QVERIFY(other.Quit());
        QVERIFY(fixture.project.WriteToFile(path).code >= 0);
        QCOMPARE(Log(path), QStringList({QStringLiteral("before the open"), QStringLiteral("during the save")}));
        QCOMPARE(SqlFile(path).Value(QStringLiteral("SELECT ProjectName FROM ProjectInformation")),
            QStringLiteral("changed here"));
    }

    void changeCommittedBeforeTheSaveIsCarried()
    {
        const QString path = SharedProject(QStringLiteral("Committed.kvpr"));
        ProjectFixture fixture;
        fixture.project.SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabaseForApplication"));
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, 0);
        // An edit of the copy while the user works: a value of the
        // system-setting snapshot goes with the model object it belonged to.
        ExternalDataManager* manager = fixture.project.GetExternalDataManager();
        manager->RemoveFromDatabase(manager->GetAdditionalDataDbConnectionName(), QStringLiteral("SnapshotValues"),
            {{QStringLiteral("SnapshotValueId"), 400}});

        OtherProgram other(path, QStringLiteral("committed"), QStringLiteral("after the open"));
        QVERIFY(other.IsReady());
        QVERIFY(fixture.project.WriteToFile(path).code >= 0);
        QCOMPARE(Log(path), QStringList({QStringLiteral("before the open"), QStringLiteral("after the open")}));
        // The edit made before holds in the file taken anew.
        QCOMPARE(SqlFile(path).Rows(QStringLiteral("SELECT SnapshotValueId FROM SnapshotValues WHERE SnapshotId = 40")),
            QStringList{QStringLiteral("401")});

        // A write that the other program tries into the file it still has
        // open fails on its side instead of landing in the replaced file.
        QVERIFY(other.Command(QStringLiteral("write too late")).startsWith(QLatin1String("error")));
        QCOMPARE(Log(path), QStringList({QStringLiteral("before the open"), QStringLiteral("after the open")}));

        // A second save reads the saved file again and keeps it all.
        QVERIFY(fixture.project.WriteToFile(path).code >= 0);
        QCOMPARE(Log(path), QStringList({QStringLiteral("before the open"), QStringLiteral("after the open")}));
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, 0);
    }

    void openWhileTheOtherProgramHoldsTheFile()
    {
        const QString path = SharedProject(QStringLiteral("Held.kvpr"));
        {
            OtherProgram other(path, QStringLiteral("exclusive"), QStringLiteral("held"));
            QVERIFY(other.IsReady());
            ProjectFixture fixture;
            const Trevalo::ReturnData result = fixture.project.ReadDatabaseFile(path);
            QCOMPARE(result.code, -11);
            QVERIFY2(
                result.message.contains(QStringLiteral("in use by another application")), qPrintable(result.message));
            QVERIFY(!result.message.contains(QStringLiteral("damaged")));
            QVERIFY(!QSqlDatabase::contains(TrevaloProject::ProjectDatabaseConnectionName));
        }
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, 0);
    }
};

QTEST_GUILESS_MAIN(tst_ProjectShared)
#include "tst_projectshared.moc"
