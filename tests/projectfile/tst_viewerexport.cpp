/*
 * Runs the viewer export of a project into a temporary directory and checks three outcomes:
 * refused for its file type, written, or failed because the target can't be created. Each run
 * builds a fresh ProjectFixture, calls ExportProject and compares the returned code and the
 * progress messages that the fixture's application recorded. The directory is shared by the whole
 * class and Qt Test runs the slots in declaration order, so the refusal test must stay ahead of
 * the one that leaves a file there.
 */
#include "ProjectFileFixture.h"

#include "Snapshots/Controller/SnapshotsManager.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

class tst_ViewerExport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void onlyViewerFilesAreExported_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("currentFile");
        QTest::newRow("suffix in capitals") << QStringLiteral("Show.KVEV") << QString();
        QTest::newRow("project file suffix") << QStringLiteral("Show.kvpr") << QString();
        QTest::newRow("empty path, current project file") << QString() << QStringLiteral("Current.kvpr");
    }

    void onlyViewerFilesAreExported()
    {
        QFETCH(QString, path);
        QFETCH(QString, currentFile);
        ProjectFixture fixture;
        // QTemporaryDir::filePath gives the directory itself for an empty name, so the empty case
        // has to be kept apart here and for the target.
        fixture.application.SetCurrentFile(currentFile.isEmpty() ? QString() : m_dir.filePath(currentFile));
        const QString target = path.isEmpty() ? QString() : m_dir.filePath(path);
        const Trevalo::ReturnData result = fixture.project.ExportProject(target);
        QCOMPARE(result.code, Trevalo::ReturnUnknownFileType);
        QCOMPARE(result.message, QStringLiteral("Unknown file type."));
        QVERIFY(fixture.application.m_progressMessages.isEmpty());
        // Hidden files count too, so a temporary file left behind by a refused export would show.
        QVERIFY(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void viewerFileHoldsTheFullSchemaAndOnlyViewerContent()
    {
        ProjectFixture fixture;
        fixture.project.SetName(QStringLiteral("Arena – viewer"));
        // The snapshot is content that must not reach the export; without it the check for an
        // empty Snapshots table would prove little.
        fixture.project.GetSnapshotsManager()->AddSnapshot();
        const QString path = m_dir.filePath(QStringLiteral("Arena.kvev"));
        // An older export is replaced as a whole.
        {
            // This text is no SQLite data, so the integrity check below fails if the file still
            // starts with it. The block closes the file before the export replaces it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older export");
        }
        const Trevalo::ReturnData result = fixture.project.ExportProject(path);
        QCOMPARE(result.code, Trevalo::ReturnSuccess);

        SqlFile file(path);
        QVERIFY(file.IsOpen());
        QCOMPARE(file.Value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        // SQLite creates sqlite_sequence by itself for AUTOINCREMENT columns, so it is left out of
        // the count.
        QCOMPARE(file.Value(QStringLiteral(
                     "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'")),
            QStringLiteral("33"));
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")),
            QStringLiteral("7"));
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM TableVersions")), QStringLiteral("32"));
        QCOMPARE(file.Rows(QStringLiteral("SELECT ProjectName, DbVersion FROM ProjectInformation")),
            QStringList{QStringLiteral("Arena – viewer|2.2")});
        for (const char* table : {"Snapshots", "SnapshotValues", "VenueObjects", "ViewProperties", "FunctionGroups",
                 "BeamcraftSlots", "BeamcraftData"})
            QVERIFY2(
                file.Value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) == QLatin1String("0"),
                table);

        const QList<int> progress = fixture.application.m_progressValues;
        // The steps in order, each source group's turn between the
        // settings' step and the groups'.
        const QList<int> steps{0, 20, 60, 70, 100};
        // Counts the steps found in order and passes over other values: 0, 20, 40, 60, 70, 100
        // reaches 5, while 0, 20, 70, 100 stops at 2 because 60 never comes.
        int reached = 0;
        for (int value : progress)
        {
            if (reached < steps.size() && value == steps.at(reached))
                ++reached;
        }
        QCOMPARE(reached, int(steps.size()));
        // Only the values up to the first 100 must not fall. The step count above already proves
        // that a 100 exists, so indexOf can't give -1 here.
        QVERIFY(std::is_sorted(progress.begin(), progress.begin() + progress.indexOf(100) + 1));
        QCOMPARE(progress.last(), 100);
        QVERIFY(fixture.application.m_operatingStates.isEmpty());
        QCOMPARE(fixture.application.m_progressMessages.last(),
            QStringLiteral("Project '%1' exported successfully.").arg(path));
        QVERIFY(!QSqlDatabase::contains(TrevaloProject::ProjectDatabaseConnectionName));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void unwritableTargetIsReported_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::newRow("interactive") << false;
        QTest::newRow("batch mode") << true;
    }

    void unwritableTargetIsReported()
    {
        QFETCH(bool, batch);
        ProjectFixture fixture;
        fixture.application.SetBatchMode(batch);
        const QString path = m_dir.filePath(QStringLiteral("no folder/Show.kvev"));
        const QString box = QStringLiteral("Cannot overwrite file %1.\nIt might be currently opened by another "
                                           "application.")
                                .arg(path);
        // Must come before the export. Qt Test also fails the run if an announced message never
        // arrives, so this checks the log entry as well as silencing it.
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("Failed to overwrite %1.").arg(path)));
        // In batch mode the text of the box goes to the log as a warning and no box is recorded.
        if (batch)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(box));
        const Trevalo::ReturnData result = fixture.project.ExportProject(path);
        QCOMPARE(result.code, Trevalo::ReturnFileNotWritable);
        QCOMPARE(result.message, QStringLiteral("Failed to overwrite file."));
        QCOMPARE(fixture.application.m_messageBoxes, batch ? QStringList() : QStringList{box});
        QCOMPARE(fixture.application.m_progressMessages.last(),
            QStringLiteral("Failed to export project '%1'. Failed to overwrite file.").arg(path));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(tst_ViewerExport)
#include "tst_viewerexport.moc"
