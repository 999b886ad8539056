/*
 * Checks ExampleProjectProvider against folder trees built in temporary directories: the scan, the
 * order of the series and the stored list. Describe flattens the nested result into one string, so
 * a single comparison covers order, grouping and paths. The provider is used through static calls,
 * so a test that scans first sets its own application directory, and the examples are looked up in
 * a folder beside that directory.
 */
#include "Project/Controller/ExampleProjectProvider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// "Series[system: file, file | system: ...]" with file names relative to
// the example folder.
QString Describe(const QList<ExampleProjectsPerSeries>& list, const QString& exampleDir)
{
    QStringList series;
    for (const ExampleProjectsPerSeries& entry : list)
    {
        QStringList systems;
        for (const ExampleProjectsPerSystem& system : entry.ExampleProjectsFileList())
        {
            QStringList files;
            for (const QString& path : system.ExampleProjectsFileList())
            {
                // Shortening absolute paths keeps the random name of the temporary directory out
                // of the result. The prefix makes a path that is not absolute fail the comparison,
                // as no expected text contains it.
                files.append(QDir::isAbsolutePath(path) ? QDir(exampleDir).relativeFilePath(path)
                                                        : QStringLiteral("relative:") + path);
            }
            // A system without name and files becomes ": ", which is why an empty series reads
            // "Zeta[: ]".
            systems.append(system.SystemName() + QStringLiteral(": ") + files.join(QStringLiteral(", ")));
        }
        series.append(entry.SeriesName() + QLatin1Char('[') + systems.join(QStringLiteral(" | ")) + QLatin1Char(']'));
    }
    return series.join(QLatin1Char(' '));
}

// Opening for writing creates the empty file, but not its folders, so these are made first. The
// destructor of QFile closes it.
bool Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class tst_ExampleProjects : public QObject
{
    Q_OBJECT

private slots:
    void missingFolderGivesAWarningAndNoProjects()
    {
        QTemporaryDir base;
        const QString applicationDir = base.filePath(QStringLiteral("MacOS"));
        QVERIFY(QDir().mkpath(applicationDir));
        // The message has to be announced before the calls that cause it; QtTest also fails the
        // test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, "CreateExampleProjectsList: could not find the example project directory!");
        ExampleProjectProvider::SetApplicationDirPath(applicationDir);
        QVERIFY(ExampleProjectProvider::GetExampleProjectsList().isEmpty());
        QCOMPARE(ExampleProjectProvider::GetExampleProjectDir(),
            QDir(base.path()).absolutePath() + QStringLiteral("/ExampleProjects"));
    }

    void seriesAreOrderedLargestSystemsFirst_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("expected");
        // Known series come first in a fixed order, with Miscellaneous as the last of them; Alpha
        // and Zeta are unknown and follow in their input order.
        QTest::newRow("known, miscellaneous and unknown") << QStringList{"Alpha", "Miscellaneous", "Opal", "Ridgeline",
            "Zeta"} << QStringList{"Ridgeline", "Opal", "Miscellaneous", "Alpha", "Zeta"};
        QTest::newRow("a known name in other case is unknown")
            << QStringList{"Topaz", "opal"} << QStringList{"Topaz", "opal"};
        QTest::newRow("all known, reversed") << QStringList{"Miscellaneous", "Onyx-Beryl", "Quartz", "Opal", "Peridot",
            "Garnet", "Jasper", "Topaz", "Ridgeline"}
                                             << QStringList{"Ridgeline", "Topaz", "Jasper", "Garnet", "Peridot", "Opal",
                                                    "Quartz", "Onyx-Beryl", "Miscellaneous"};
        QTest::newRow("unknown names keep their order") << QStringList{"b", "C", "a"} << QStringList{"b", "C", "a"};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }

    void seriesAreOrderedLargestSystemsFirst()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, expected);
        QCOMPARE(ExampleProjectProvider::SortSeriesBySize(folders), expected);
    }

    void scanListsSeriesSystemsAndProjectFiles()
    {
        QTemporaryDir base;
        const QString applicationDir = base.filePath(QStringLiteral("MacOS"));
        const QString examples = base.filePath(QStringLiteral("ExampleProjects"));
        QVERIFY(QDir().mkpath(applicationDir));
        // Four of these nine files are listed. The others have a foreign suffix, lie a level too
        // deep or above the series folders, or are in a hidden folder.
        for (const char* file :
            {"Opal/a.kvpr", "Opal/Show.KVPR", "Opal/old.kvjx2", "Opal/notes.txt", "Opal/System B/b.kvpr",
                "Opal/System A/Deep/too deep.kvpr", "Ridgeline/X/x.kvpr", "top level.kvpr", ".Hidden/h.kvpr"})
            QVERIFY(Touch(examples + QLatin1Char('/') + QString::fromUtf8(file)));
        QVERIFY(QDir().mkpath(examples + QStringLiteral("/Zeta")));
        QVERIFY(QDir().mkpath(examples + QStringLiteral("/Miscellaneous")));

        ExampleProjectProvider::SetApplicationDirPath(applicationDir);
        // Files directly in a series folder belong to a system without a name, which comes first
        // even when empty, as in Ridgeline. System A stays listed although its only project lies
        // too deep.
        QCOMPARE(Describe(ExampleProjectProvider::GetExampleProjectsList(), examples),
            QStringLiteral("Ridgeline[:  | X: Ridgeline/X/x.kvpr] "
                           "Opal[: Opal/Show.KVPR, Opal/a.kvpr | System A:  | System B: Opal/System B/b.kvpr] "
                           "Miscellaneous[: ] Zeta[: ]"));

        // The stored list is a snapshot: a later scan sees new files, the
        // stored list does not.
        QVERIFY(Touch(examples + QStringLiteral("/Zeta/new.kvpr")));
        // Zeta is the last series in the order, so the end of the text is enough to see its files.
        QVERIFY(Describe(ExampleProjectProvider::CreateExampleProjectsList(), examples)
                    .endsWith(QStringLiteral("Zeta[: Zeta/new.kvpr]")));
        QVERIFY(
            Describe(ExampleProjectProvider::GetExampleProjectsList(), examples).endsWith(QStringLiteral("Zeta[: ]")));
    }
};

QTEST_GUILESS_MAIN(tst_ExampleProjects)
#include "tst_exampleprojects.moc"
