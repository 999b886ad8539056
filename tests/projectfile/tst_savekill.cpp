#include "ProjectFileFixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

// A process that is killed while it saves leaves a project file that opens,
// is intact, and holds either the old or the new content, never a mixture.
class tst_SaveKill : public QObject
{
    Q_OBJECT

private:
    static constexpr int Rounds = 120;

    static bool RunSaver(const QString& target, const QString& mode)
    {
        QProcess saver;
        saver.start(QStringLiteral(PROJECTFILE_SAVER), {target, mode});
        return saver.waitForFinished(20000) && saver.exitStatus() == QProcess::NormalExit && saver.exitCode() == 0;
    }

    // What the user made, without the time of the save.
    static QString Content(const SqlFile& file)
    {
        return file.Value(QStringLiteral("SELECT ProjectName || '|' || Comment FROM ProjectInformation"))
            + QLatin1Char('|')
            + file.Value(QStringLiteral("SELECT count(*) || '|' || group_concat(Value, ';') FROM "
                                        "(SELECT Value FROM SnapshotValues ORDER BY SnapshotValueId)"));
    }

private slots:
    void killedSaveLeavesTheOldOrTheNewFile()
    {
        QTemporaryDir dir;
        const QString contentA = dir.filePath(QStringLiteral("A.kvpr"));
        const QString contentB = dir.filePath(QStringLiteral("B.kvpr"));
        QVERIFY(RunSaver(contentA, QStringLiteral("A")));
        QVERIFY(RunSaver(contentB, QStringLiteral("B")));
        const QString expectedA = Content(SqlFile(contentA));
        const QString expectedB = Content(SqlFile(contentB));
        QVERIFY(expectedA != expectedB);

        const QString target = dir.filePath(QStringLiteral("Killed show.kvpr"));
        QVERIFY(QFile::copy(contentA, target));

        // One full save, to spread the kills over the whole of it.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(RunSaver(dir.filePath(QStringLiteral("timing.kvpr")), QStringLiteral("B")));
        const int span = int(qBound<qint64>(20, timer.elapsed() * 2, 400));

        int seenA = 0;
        int seenB = 0;
        QRandomGenerator random(20240304);
        for (int round = 0; round < Rounds; ++round)
        {
            QProcess saver;
            saver.start(QStringLiteral(PROJECTFILE_SAVER), {target, QStringLiteral("loop")});
            QVERIFY(saver.waitForStarted(5000));
            QThread::msleep(random.bounded(span));
            saver.kill();
            QVERIFY(saver.waitForFinished(5000));

            QVERIFY2(QFile::exists(target), qPrintable(QStringLiteral("round %1: the target is gone").arg(round)));
            SqlFile file(target);
            QVERIFY(file.IsOpen());
            QCOMPARE(file.Value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            const QString content = Content(file);
            if (content == expectedA)
                ++seenA;
            else if (content == expectedB)
                ++seenB;
            else
                QFAIL(qPrintable(
                    QStringLiteral("round %1: the file holds neither the old nor the new content").arg(round)));
        }
        qInfo("old content %d times, new content %d times", seenA, seenB);
        // The saver got through whole saves, so kills also landed after
        // completed ones and not only during start-up.
        QVERIFY(seenB > 0);

        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        QCOMPARE(fixture.project.ReadDatabaseFile(target).code, Trevalo::ReturnSuccess);
    }
};

QTEST_GUILESS_MAIN(tst_SaveKill)
#include "tst_savekill.moc"
