/*
 * Checks how a list of command line arguments becomes a set of switches, a project file name and
 * an update folder. Each table row is parsed by a new CommandLineManager, so nothing carries over
 * between rows; the switches are then folded into one text and compared, followed by the two
 * strings. A separate case sets the file name after parsing and expects it to replace the parsed
 * one.
 */
#include "Application/Controller/CommandLineManager.h"

#include <QtTest>

namespace
{
// The switches as one comparable text, so that a row names only what it
// sets and every other switch is checked to stay off.
QString Summary(const CommandLineManager& manager)
{
    // The text follows the order of this list, not that of the arguments: "-traceLoadLimits
    // -traceEnabled" gives "traceEnabled traceLoadLimits". A switch without an entry here goes
    // unnoticed by the rows.
    QStringList set;
    const QList<QPair<const char*, bool>> flags = {
        {"new", manager.GetCommandLineNewProject()},
        {"traceEnabled", manager.IsTraceEnabled()},
        {"traceLoadLimits", manager.GetTraceLoadLimits()},
        {"traceBeamcraft", manager.GetTraceBeamcraft()},
        {"trace3DWireframe", manager.GetTrace3dWireframe()},
        {"csv3d", manager.GetEnable3dPlotCsvExport()},
        {"CI", manager.IsCIActive()},
        {"updateProject", manager.IsUpdateProjectActive()},
        {"updateProjects", manager.IsUpdateProjectsActive()},
        {"resetEula", manager.GetResetEulaAccepted()},
        {"resetVenueEula", manager.GetResetVenueDatabaseEulaAccepted()},
    };
    for (const auto& flag : flags)
        if (flag.second)
            set << QString::fromLatin1(flag.first);
    // The mode is a value, not a flag, so it comes last with its number: "-traceMode=text" is
    // expected as "traceMode=1".
    if (manager.GetTraceMode() != CommandLineManager::TraceModeNone)
        set << QStringLiteral("traceMode=%1").arg(manager.GetTraceMode());
    return set.join(QLatin1Char(' '));
}
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this table with the function of the same name without "_data" and runs that
    // once per row. Values must be streamed in the order of the columns.
    void readCommandLineParameter_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("updateFolder");

        // The same path as argv[0] in the test function. Rows that start with it expect it not to
        // end up as the file name.
        const QString program = QStringLiteral("/opt/trevalo/bin/Trevalo");
        QTest::newRow("program path alone sets nothing") << QStringList{program} << QString() << QString() << QString();
        QTest::newRow("every switch") << QStringList{program, "-new", "-traceLoadLimits", "-traceEnabled",
            "-traceBeamcraft", "-trace3DWireframe", "-traceMode=text", "-enable3DPlotCSVExport", "-CI",
            "-updateProject", "-ResetEulaAccepted", "-ResetVenueDatabaseEulaAccepted"}
                                      << "new traceEnabled traceLoadLimits traceBeamcraft trace3DWireframe csv3d CI "
                                         "updateProject resetEula resetVenueEula traceMode=1"
                                      << QString() << QString();
        QTest::newRow("logging switches are accepted and change nothing")
            << QStringList{program, "-logSignals", "-logQt", "-disableLogCache"} << QString() << QString() << QString();
        QTest::newRow("update folder") << QStringList{program, "-updateProjects=/data/projects"} << "updateProjects"
                                       << QString() << "/data/projects";
        // The switch counts even without a folder, so the flag alone does not tell that a folder
        // was given.
        QTest::newRow("update folder left empty")
            << QStringList{program, "-updateProjects="} << "updateProjects" << QString() << QString();
        // Switches match by exact case, and an argument that matches none becomes the file name,
        // leading dash included, without an error.
        QTest::newRow("other letter case is a file name")
            << QStringList{program, "-updateprojects=/data"} << QString() << "-updateprojects=/data" << QString();
        QTest::newRow("lower-case ci is a file name") << QStringList{program, "-ci"} << QString() << "-ci" << QString();
        QTest::newRow("text after a switch makes a file name")
            << QStringList{program, "-CI=1"} << QString() << "-CI=1" << QString();
        QTest::newRow("second file name wins")
            << QStringList{program, "/a/first.kvpr", "/b/second.kvpr"} << QString() << "/b/second.kvpr" << QString();
        QTest::newRow("backslashes become slashes")
            << QStringList{program, "C:\\Shows\\Arena.kvpr"} << QString() << "C:/Shows/Arena.kvpr" << QString();
        QTest::newRow("repeated switch is one") << QStringList{program, "-CI", "-CI", "show.kvpr"} << "CI"
                                                << "show.kvpr" << QString();
        // The first element is not dropped merely for its position: "-CI" at index 0 still counts.
        QTest::newRow("list without the program path parses its first element")
            << QStringList{"-CI", "show.kvpr"} << "CI"
            << "show.kvpr" << QString();
    }

    void readCommandLineParameter()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, switches);
        QFETCH(QString, fileName);
        QFETCH(QString, updateFolder);

        // argv needs writable characters, which the byte array owns until the function ends.
        QByteArray program("/opt/trevalo/bin/Trevalo");
        char* argv[] = {program.data(), nullptr};
        int argc = 1;
        CommandLineManager manager;
        manager.ReadCommandLineParameter(argc, argv, arguments);

        QCOMPARE(Summary(manager), switches);
        QCOMPARE(manager.GetCommandLineFileName(), fileName);
        QCOMPARE(manager.GetUpdateProjectsDirectory(), updateFolder);
    }

    void fileOpenRequestReplacesTheFileName()
    {
        CommandLineManager manager;
        int argc = 0;
        // With argc 0 and no argv, the list is the only source of arguments.
        manager.ReadCommandLineParameter(argc, nullptr, {QStringLiteral("first.kvpr")});
        manager.SetCommandLineFileName(QStringLiteral("/opened/by/desktop.kvpr"));
        QCOMPARE(manager.GetCommandLineFileName(), QStringLiteral("/opened/by/desktop.kvpr"));
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
