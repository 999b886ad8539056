/*
 * Checks the program's manual from the page request to the page itself: the commands the help
 * manager sends to a viewer process, the launcher's translation of the viewer's arguments, and the
 * contents and colours of the built help collection. The process tests set up a probe manager with
 * a shell script as its viewer, call it, and then read back the files the script leaves in a
 * temporary folder. Those files are the only channel between test and child process, and they
 * appear some time after the call, so the tests poll for them. The collection tests open a private
 * copy of the built collection and fetch pages through the help engine. QTest runs the slots one
 * by one, and a slot whose name ends in _data supplies the rows for the slot of the same name.
 */
#include "../support/FakeApplication.h"
#include "../support/TextContrast.h"
#include "Application/UI/HelpContentManager.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/PreferencesDialog.h"
#include "HelpViewerArguments.h"

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QHelpSearchResultWidget>
#include <QPointer>
#include <QTextBrowser>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{
// A stand-in viewer: records its arguments, one per line, and copies its
// standard input to a file, so a test sees what the program sent.
QString WriteStandIn(const QString& folder)
{
    // The script finds its own folder through $0, so its records land beside it. A test that wants
    // separate records has to pass a separate folder.
    const QString path = folder + QStringLiteral("/viewer.sh");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The order of the lines matters to the tests: input is opened last, so once it has content,
    // arguments, starts and pid are already written. The exec keeps the process number, so the
    // number in pid is also that of the cat which holds the standard input. The pid file is
    // overwritten by each start while the others grow, so starts gets one line per start.
    script.write("#!/bin/sh\n"
                 "printf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/arguments\"\n"
                 "echo started >> \"$(dirname \"$0\")/starts\"\n"
                 "echo $$ > \"$(dirname \"$0\")/pid\"\n"
                 "exec cat >> \"$(dirname \"$0\")/input\"\n");
    script.close();
    // A newly written file has no execute permission, and without it the script could not be
    // started as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Gives an empty string for a file that does not exist yet, so polling checks can call it before
// the child process has written anything.
QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The help collection the build makes, opened on a copy in a folder of its
// own (the engine may write to its collection). The install script brings
// qhelpgenerator, so a collection that was not built is a failure.
struct BuiltCollection
{
    // Must succeed before Page() or engine is used, because engine is null until then. On false,
    // error holds the reason for the test's failure message.
    bool Open()
    {
        const QString collection = QStringLiteral(TREVALO_MANUAL_QHC);
        if (collection.isEmpty() || !QFileInfo::exists(collection))
        {
            error = QStringLiteral("the help collection was not built (qhelpgenerator, package qttools5-dev-tools)");
            return false;
        }
        // The .qhc holds references to its documentation rather than the pages, so the .qch with
        // the pages has to be copied next to it. QFile::copy does not overwrite, which is no
        // hindrance in a fresh temporary folder.
        const QString copy = folder.filePath(QStringLiteral("Trevalo_manual_en-EN.qhc"));
        if (!QFile::copy(collection, copy)
            || !QFile::copy(QString(collection).replace(QStringLiteral(".qhc"), QStringLiteral(".qch")),
                folder.filePath(QStringLiteral("Trevalo_manual_en-EN.qch"))))
        {
            error = QStringLiteral("cannot copy ") + collection;
            return false;
        }
        // The constructor only takes the file name; setupData() opens the collection and reports
        // whether it could be read.
        engine.reset(new QHelpEngineCore(copy));
        if (!engine->setupData())
        {
            error = engine->error();
            return false;
        }
        return true;
    }
    // The page behind a page name of the program ("/name.htm").
    QByteArray Page(const QString& page) const
    {
        // The page name brings its own leading slash, so plain joining gives a full address. The
        // engine answers an unknown address with an empty array, which the tests take as a missing
        // page.
        return engine->fileData(QUrl(HelpContentManager::ContentBaseUrl() + page));
    }

    // Declared before engine, so it is destroyed after it: the engine lets go of the copied files
    // before the folder is removed.
    QTemporaryDir folder;
    QScopedPointer<QHelpEngineCore> engine;
    QString error;
};

// The manager with a viewer program of the test's choice.
class ProbeManager : public HelpContentManager_Abstract
{
public:
    QString viewer;
    // Left empty, it adds no argument to the viewer's command line.
    QString colorMode;
    // Messages are collected here instead of being shown, so a test can count them and no dialog
    // waits for a click.
    QStringList errors;

protected:
    QString applicationColorMode() const override { return colorMode; }
    QString locateHelpViewer() const override { return viewer; }
    void showError(const QString& message) override { errors << message; }
};

// Lifts members of the real manager to public, so the tests can call the program's own colour mode
// and viewer lookup, which ProbeManager replaces.
class ColorModeProbe : public HelpContentManager
{
public:
    using HelpContentManager::applicationColorMode;
    using HelpContentManager::HelpContentManager;
    using HelpContentManager::locateHelpViewer;
};
} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void sourceCommands_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("command");
        QTest::newRow("an empty page shows the default page")
            << ""
            << "setSource qthelp://com.kelvon.software.trevalo.en-EN/kelvondocs/kvHelpViewer.htm;\n";
        QTest::newRow("a page beginning with a slash lies below the base address")
            << "/venue.htm"
            << "setSource qthelp://com.kelvon.software.trevalo.en-EN/kelvondocs/venue.htm;\n";
        QTest::newRow("a full address is sent unchanged") << "qthelp://other.docs/folder/page.htm"
                                                          << "setSource qthelp://other.docs/folder/page.htm;\n";
    }

    void sourceCommands()
    {
        QFETCH(QString, page);
        QFETCH(QString, command);
        // No application is needed here, as neither SourceCommand nor filePath is asked about the
        // look.
        ColorModeProbe manager(nullptr, nullptr);
        // Configure gets a folder and the manager adds the file name itself: "/docs" becomes
        // "/docs/Trevalo_manual_en-EN.qhc", as checked below.
        manager.Configure(QStringLiteral("/docs"));
        QCOMPARE(manager.SourceCommand(page), command);
        QCOMPARE(manager.filePath(), QStringLiteral("/docs/Trevalo_manual_en-EN.qhc"));
    }

    void documentsFolderFallsBackToTheParent()
    {
        QDir parent(QCoreApplication::applicationDirPath());
        parent.cdUp();
        // A Docs entry in the parent folder would mean that the fallback is not what gets tested,
        // so its absence is checked first. With the test program in /b/tests and no /b/Docs, the
        // expected folder is /b.
        QVERIFY(!parent.exists(QStringLiteral("Docs")));
        QCOMPARE(HelpContentManager::DocumentsFolder(), parent.absolutePath());
    }

    void viewerStartsOnceAndIsToldEveryPage()
    {
        // The folder is declared before the manager and so outlives it; the viewer's files stay in
        // place while the manager is being destroyed.
        QTemporaryDir folder;
        ProbeManager manager;
        manager.viewer = WriteStandIn(folder.path());
        manager.colorMode = QStringLiteral("-colorMode:night");
        manager.setFilePath(QStringLiteral("/docs/manual.qhc"));
        manager.setDefaultPage(QStringLiteral("qthelp://x/start.htm"));
        manager.setHelpContentBaseURL(QStringLiteral("qthelp://x"));

        // An empty page name stands for the default page set above, so the first command names
        // start.htm. The second request has to reach the same process through its standard input.
        manager.showHelp(QString());
        manager.showHelp(QStringLiteral("/maps.htm"));
        const QString expected = QStringLiteral("setSource qthelp://x/start.htm;\nsetSource qthelp://x/maps.htm;\n");
        // The viewer writes in its own time, so this polls until both commands have arrived. The
        // script has written starts and arguments before it reads any input, so the checks after
        // this one need no waiting.
        QTRY_COMPARE(ReadAll(folder.filePath(QStringLiteral("input"))), expected);
        QCOMPARE(ReadAll(folder.filePath(QStringLiteral("starts"))), QStringLiteral("started\n"));
        QCOMPARE(ReadAll(folder.filePath(QStringLiteral("arguments"))),
            QStringLiteral("-collectionFile\n/docs/manual.qhc\n-enableRemoteControl\n-colorMode:night\n"));
        QVERIFY(manager.errors.isEmpty());
    }

    void aClosedViewerIsStartedAgain()
    {
        QTemporaryDir folder;
        ProbeManager manager;
        manager.viewer = WriteStandIn(folder.path());
        manager.setFilePath(QStringLiteral("/docs/manual.qhc"));
        manager.showHelp(QStringLiteral("qthelp://x/a.htm"));
        // Input arrives only after the script has written its process number, so pid can be read
        // from here on.
        QTRY_VERIFY(!ReadAll(folder.filePath(QStringLiteral("input"))).isEmpty());
        // The user closes the viewer.
        const pid_t viewer = ReadAll(folder.filePath(QStringLiteral("pid"))).trimmed().toInt();
        // Text that is no number converts to 0, and kill() with 0 would signal the test's own
        // process group.
        QVERIFY(viewer > 0);
        QCOMPARE(::kill(viewer, SIGTERM), 0);
        // Signal 0 delivers nothing and only asks whether the process exists. An ended child still
        // counts as existing until its parent has collected it, so this has to be polled.
        QTRY_VERIFY(::kill(viewer, 0) != 0);
        // The manager notices the end through the event loop.
        QTest::qWait(100);
        manager.showHelp(QStringLiteral("qthelp://x/b.htm"));
        QTRY_COMPARE(ReadAll(folder.filePath(QStringLiteral("starts"))), QStringLiteral("started\nstarted\n"));
        // The file still holds the first viewer's command, as the script appends; only its end
        // tells what the second viewer received.
        QTRY_VERIFY(ReadAll(folder.filePath(QStringLiteral("input"))).endsWith(QStringLiteral("b.htm;\n")));
        // Without the colour mode no further argument follows.
        QVERIFY(
            ReadAll(folder.filePath(QStringLiteral("arguments"))).endsWith(QStringLiteral("-enableRemoteControl\n")));
    }

    void viewerFollowsTheLook_data()
    {
        QTest::addColumn<QStringList>("looks");
        QTest::addColumn<int>("starts");
        // The expected number of starts is one plus the number of changes of look: night, day, day
        // changes once and so gives 2.
        QTest::newRow("night twice: one viewer") << QStringList{"night", "night"} << 1;
        QTest::newRow("day, then night: started again by night") << QStringList{"day", "night"} << 2;
        QTest::newRow("night, day, day: started again once") << QStringList{"night", "day", "day"} << 2;
    }

    // A running viewer keeps the look it was started in: a request after
    // the program changed its look ends it and starts one in the new look.
    void viewerFollowsTheLook()
    {
        QFETCH(QStringList, looks);
        QFETCH(int, starts);
        QTemporaryDir folder;
        ProbeManager manager;
        manager.viewer = WriteStandIn(folder.path());
        manager.setFilePath(QStringLiteral("/docs/manual.qhc"));
        QList<pid_t> viewers;
        for (const QString& look : looks)
        {
            // The look is changed while the viewer of the previous round is still running; the
            // next showHelp has to notice the difference.
            manager.colorMode = QStringLiteral("-colorMode:") + look;
            manager.showHelp(QStringLiteral("qthelp://x/%1.htm").arg(look));
            // Waiting for the page named after the look makes sure that a newly started viewer has
            // written its process number before that is read below.
            QTRY_VERIFY(ReadAll(folder.filePath(QStringLiteral("input"))).endsWith(look + QStringLiteral(".htm;\n")));
            const pid_t viewer = ReadAll(folder.filePath(QStringLiteral("pid"))).trimmed().toInt();
            // A viewer that is kept reports the same process number again, so the list holds one
            // entry per process in order of starting. Night, day, day leaves two entries, and the
            // last is the one that should still run.
            if (!viewers.contains(viewer))
                viewers << viewer;
        }
        QCOMPARE(ReadAll(folder.filePath(QStringLiteral("starts"))).count(QStringLiteral("started")), starts);
        QCOMPARE(viewers.size(), starts);
        // Arguments are appended at each start, so the end of the file belongs to the latest
        // viewer.
        QVERIFY(ReadAll(folder.filePath(QStringLiteral("arguments")))
                    .endsWith(QStringLiteral("-colorMode:%1\n").arg(looks.last())));
        // Only the last viewer runs.
        for (int i = 0; i + 1 < viewers.size(); ++i)
            QTRY_VERIFY(::kill(viewers.at(i), 0) != 0);
        QCOMPARE(::kill(viewers.last(), 0), 0);
        QVERIFY(manager.errors.isEmpty());
    }

    void requestsWithoutViewerOrCollection()
    {
        // Without a collection path the request is refused silently, although the viewer program
        // exists. A viewer that cannot be started, as below, is reported to the user once.
        ProbeManager unconfigured;
        unconfigured.viewer = QStringLiteral("/bin/true");
        QVERIFY(!unconfigured.openHelpViewer());
        QVERIFY(unconfigured.errors.isEmpty());

        ProbeManager missingViewer;
        missingViewer.viewer = QStringLiteral("/nonexistent/helpViewer");
        missingViewer.setFilePath(QStringLiteral("/docs/manual.qhc"));
        missingViewer.showHelp(QString());
        QCOMPARE(missingViewer.errors.size(), 1);
    }

    // A collection another user may have put in place or changed is not
    // given to the viewer; the user is told why.
    void aCollectionAnotherUserMayChangeIsNotShown_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        // An empty second column means that the manual is to be shown; the test chooses its
        // expectations by it. This row proves that the refusals below come from the change and not
        // from the setup.
        QTest::newRow("nothing: shown") << QString() << QString();
        QTest::newRow("the collection writable by all") << "file 0666"
                                                        << "may be changed by other users";
        QTest::newRow("the collection of another user") << "file owner"
                                                        << "belongs to another user";
        QTest::newRow("the folder writable by all") << "folder 0777"
                                                    << "may be changed by other users";
        QTest::newRow("the folder of another user") << "folder owner"
                                                    << "belongs to another user";
    }
    void aCollectionAnotherUserMayChangeIsNotShown()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        QTemporaryDir viewerFolder;
        QTemporaryDir documents;
        // The collection and the viewer's records lie in separate folders, so changing the owner
        // or mode of the documents folder does not touch the script.
        const QString collection = documents.filePath(QStringLiteral("manual.qhc"));
        {
            // The inner block closes the file, so its content is on disk before mode and owner are
            // changed.
            QFile file(collection);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("collection");
        }
        const QByteArray file = QFile::encodeName(collection);
        const QByteArray folder = QFile::encodeName(documents.path());
        // Sets a known starting mode, since the mode of a new file depends on the umask: with 002
        // it would be 0664, writable by the group.
        QCOMPARE(::chmod(file.constData(), 0644), 0);
        // One change at most is made per row; the empty one matches no branch. Giving a file to
        // another user needs root rights, hence the message of the two owner rows.
        if (change == QLatin1String("file 0666"))
            QCOMPARE(::chmod(file.constData(), 0666), 0);
        else if (change == QLatin1String("file owner"))
            QVERIFY2(::chown(file.constData(), 65534, 65534) == 0, "run the tests as root");
        else if (change == QLatin1String("folder 0777"))
            QCOMPARE(::chmod(folder.constData(), 0777), 0);
        else if (change == QLatin1String("folder owner"))
            QVERIFY2(::chown(folder.constData(), 65534, 65534) == 0, "run the tests as root");
        ProbeManager manager;
        manager.viewer = WriteStandIn(viewerFolder.path());
        manager.setFilePath(collection);
        // The expected warning has to be announced before the call that causes it. QTest then
        // keeps it out of the log, and fails the row if it does not come.
        if (!told.isEmpty())
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("^The manual is not shown: .*") + told));
        // The return value alone separates the two outcomes: true only for the row that expects no
        // message.
        QCOMPARE(manager.openHelpViewer(), told.isEmpty());
        if (told.isEmpty())
        {
            QTRY_COMPARE(ReadAll(viewerFolder.filePath(QStringLiteral("starts"))), QStringLiteral("started\n"));
            QVERIFY(manager.errors.isEmpty());
        }
        else
        {
            // The user gets exactly one message, and it carries the same reason as the warning in
            // the log.
            QCOMPARE(manager.errors.size(), 1);
            QVERIFY2(manager.errors.first().contains(told), qPrintable(manager.errors.first()));
            QVERIFY(!QFileInfo::exists(viewerFolder.filePath(QStringLiteral("starts"))));
        }
    }

    void colorModeFollowsTheDayMode_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QString>("argument");
        QTest::newRow("day") << true << "-colorMode:day";
        QTest::newRow("night") << false << "-colorMode:night";
    }

    void colorModeFollowsTheDayMode()
    {
        QFETCH(bool, dayMode);
        QFETCH(QString, argument);
        TestSupport::FakeApplication application;
        // The look is set on the fake application, from which the manager derives its argument:
        // day mode true gives "-colorMode:day", false gives "-colorMode:night".
        application.m_preferences.SetDayMode(dayMode);
        ColorModeProbe manager(&application, nullptr);
        QCOMPARE(manager.applicationColorMode(), argument);
        // The instance has to be the manager constructed just above; managers of earlier rows are
        // already destroyed.
        QCOMPARE(HelpContentManager::getInstance(), &manager);
        // The viewer is looked for beside the running program, which here is the test itself.
        QCOMPARE(manager.locateHelpViewer(), QCoreApplication::applicationDirPath() + QStringLiteral("/helpViewer"));
    }

    void launcherMapsTheColorMode_data()
    {
        QTest::addColumn<QStringList>("viewer");
        QTest::addColumn<QString>("nightSheet");
        QTest::addColumn<QStringList>("assistant");
        // These arguments carry no colour mode and have to come out unchanged and in the same
        // order in each row that uses them.
        const QStringList common = {
            QStringLiteral("-collectionFile"), QStringLiteral("/d/m.qhc"), QStringLiteral("-enableRemoteControl")};
        QTest::newRow("day is dropped") << (common + QStringList{QStringLiteral("-colorMode:day")}) << "/n.qss"
                                        << common;
        QTest::newRow("night becomes the night sheet")
            << (common + QStringList{QStringLiteral("-colorMode:night")}) << "/n.qss"
            << (common + QStringList{QStringLiteral("-stylesheet"), QStringLiteral("/n.qss")});
        // Without a sheet path the option is left out entirely, so Assistant is not given a
        // -stylesheet without a value.
        QTest::newRow("night without a sheet is dropped")
            << (common + QStringList{QStringLiteral("-colorMode:night")}) << "" << common;
        QTest::newRow("an unknown mode is dropped")
            << (common + QStringList{QStringLiteral("-colorMode:sepia")}) << "/n.qss" << common;
        QTest::newRow("without a mode everything passes") << common << "/n.qss" << common;
        // The replacement happens in place: one argument at the front becomes two at the front,
        // and the rest moves back by one.
        QTest::newRow("the mode in front keeps the order of the rest")
            << (QStringList{QStringLiteral("-colorMode:night")} + common) << "/n.qss"
            << (QStringList{QStringLiteral("-stylesheet"), QStringLiteral("/n.qss")} + common);
        // The option is recognised with its colon; "-colorModeX" has none and passes through.
        QTest::newRow("a look-alike option is not the mode")
            << QStringList{QStringLiteral("-colorModeX")} << "/n.qss" << QStringList{QStringLiteral("-colorModeX")};
    }

    void launcherMapsTheColorMode()
    {
        QFETCH(QStringList, viewer);
        QFETCH(QString, nightSheet);
        QFETCH(QStringList, assistant);
        QCOMPARE(HelpViewerArguments::ToAssistantArguments(viewer, nightSheet), assistant);
    }

    // The staged launcher becomes Assistant (a stand-in here) with the
    // mapped arguments and hands it its standard input.
    void stagedLauncherPassesInputThrough()
    {
        QTemporaryDir folder;
        const QString standIn = WriteStandIn(folder.path());
        QProcess launcher;
        // Starts from the test's own environment, because the script needs PATH to find cat and
        // dirname.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TREVALO_ASSISTANT"), standIn);
        launcher.setProcessEnvironment(environment);
        launcher.start(QStringLiteral(TREVALO_HELP_VIEWER),
            {QStringLiteral("-collectionFile"), QStringLiteral("/d/m.qhc"), QStringLiteral("-enableRemoteControl"),
                QStringLiteral("-colorMode:night")});
        QVERIFY(launcher.waitForStarted());
        launcher.write("setSource qthelp://x/a.htm;\n");
        // Closing the channel gives cat its end of input. Without it the process would go on
        // reading and the wait below would run into its time limit.
        launcher.closeWriteChannel();
        QVERIFY(launcher.waitForFinished());
        QCOMPARE(launcher.exitCode(), 0);
        // The process has ended by now, so its files are complete and are compared directly
        // without polling.
        QCOMPARE(ReadAll(folder.filePath(QStringLiteral("input"))), QStringLiteral("setSource qthelp://x/a.htm;\n"));
        // The launcher is expected to pass the sheet that lies in its own folder, as an absolute
        // path.
        const QString sheet = QFileInfo(QStringLiteral(TREVALO_HELP_VIEWER)).absolutePath() + "/helpViewer-night.qss";
        QCOMPARE(ReadAll(folder.filePath(QStringLiteral("arguments"))),
            QStringLiteral("-collectionFile\n/d/m.qhc\n-enableRemoteControl\n-stylesheet\n%1\n").arg(sheet));
    }

    // The collection the build makes holds the manual under the addresses
    // the program asks for.
    void builtCollectionHoldsTheManual()
    {
        BuiltCollection collection;
        QVERIFY2(collection.Open(), qPrintable(collection.error));
        QVERIFY(collection.engine->registeredDocumentations().contains(
            QStringLiteral("com.kelvon.software.trevalo.en-EN")));
        // DefaultPage() is already a full address, so it goes to the engine directly; Page() would
        // put the base address in front of it a second time.
        const QByteArray start = collection.engine->fileData(QUrl(HelpContentManager::DefaultPage()));
        QVERIFY(start.contains("Trevalo user guide"));
        for (const char* page : {"/gettingStarted.htm", "/venue.htm", "/arrays.htm", "/maps.htm", "/devices.htm"})
            QVERIFY2(!collection.Page(QLatin1String(page)).isEmpty(), page);
    }

    // The pages bring their own background under their dark text: the
    // viewer's night style sheet gives it a dark base, on which the text
    // would not be read. Text against background at least 4.5 : 1.
    void manualPagesBringTheirOwnBackground()
    {
        BuiltCollection collection;
        QVERIFY2(collection.Open(), qPrintable(collection.error));
        const QString sheet = QString::fromUtf8(collection.Page(QStringLiteral("/style.css")));
        // Captures what stands between the braces of the body rule. From "body { color: #202020;
        // }" it takes " color: #202020; ".
        const QRegularExpression body(QStringLiteral("body\\s*\\{([^}]*)\\}"));
        const QString rules = body.match(sheet).captured(1);
        // A property has to follow the start of the rules or a semicolon; otherwise "color" would
        // also match the end of "background-color". Only six-digit hex values are taken. Anything
        // else captures nothing and gives an invalid colour, which the check below reports
        // together with the rules.
        const auto colour = [&rules](const char* property) {
            const QRegularExpression rule(
                QStringLiteral("(?:^|;)\\s*%1\\s*:\\s*(#[0-9a-fA-F]{6})").arg(QLatin1String(property)));
            return QColor(rule.match(rules).captured(1));
        };
        const QColor text = colour("color");
        const QColor background = colour("background-color");
        QVERIFY2(text.isValid() && background.isValid(), qPrintable(rules));
        // Relative luminance as WCAG defines it: each channel is made linear first, then weighted,
        // giving 0 for black and 1 for white.
        const auto luminance = [](const QColor& c) {
            const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        };
        // Sorting the two makes the ratio at least 1 whichever of them is the text. White against
        // black gives 1.05 / 0.05 = 21; #767676 on white gives about 4.54 and passes, while
        // #777777 gives about 4.48 and fails.
        const double lighter = std::max(luminance(text), luminance(background));
        const double darker = std::min(luminance(text), luminance(background));
        QVERIFY((lighter + 0.05) / (darker + 0.05) >= 4.5);
    }

    // The viewer's night sheet on Qt's own search results: a hit's link
    // reads on the results' near-black panel, 4.5 : 1 at least.
    void nightSearchHitsReadOnTheirPanel()
    {
        QFile sheet(QFileInfo(QStringLiteral(TREVALO_HELP_VIEWER)).absolutePath() + "/helpViewer-night.qss");
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // The sheet applies to the whole application, so it has to be taken off again before other
        // tests run.
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        QTemporaryDir folder;
        // An empty collection is enough, since the hit is written into the results by hand and no
        // search is run.
        QHelpEngineCore core(folder.filePath(QStringLiteral("empty.qhc")));
        QPointer<QHelpSearchEngine> search = new QHelpSearchEngine(&core);
        QHelpSearchResultWidget* results = search->resultWidget();
        // The results widget does not hand out its text view, so it is found by type among the
        // children.
        auto* browser = results->findChild<QTextBrowser*>();
        QVERIFY(browser);
        results->resize(400, 200);
        results->show();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        browser->setHtml(QStringLiteral("<div><a href=\"qthelp://x/a.htm\">Hit WWWWWWWW</a></div>"));
        // Lets pending layout and paint events run, so that the grabbed image shows the new text.
        QCoreApplication::processEvents();
        const QImage image = browser->viewport()->grab().toImage();
        // The single link stands at the top of the view, so the upper third of the image holds it
        // along with enough of the panel to compare against.
        const TestSupport::TextContrast contrast =
            TestSupport::MeasureTextContrast(image, QRect(0, 0, image.width(), image.height() / 3));
        // The widget and the engine go before core, the local object they work on. The measured
        // values are checked only after this cleanup, because a failing check leaves the slot at
        // once and would keep the night sheet on the application.
        delete results;
        delete search.data();
        qApp->setStyleSheet(QString());
        // With too few text pixels the ratio would say nothing about the link, so this is checked
        // first.
        QVERIFY2(contrast.textPixels >= 12, qPrintable(contrast.Describe()));
        QVERIFY2(contrast.ratio >= 4.5, qPrintable(contrast.Describe()));
    }

    // Every page the program asks the viewer for is a page of the manual
    // with a heading of its own; a missing one opens an empty, untitled
    // page.
    void everyPageTheProgramNamesIsInTheManual_data()
    {
        QTest::addColumn<QString>("page");
        // The position in the list is the view number passed to HelpPageOfView, 0 for "home" up to
        // 8 for "parts list"; the names merely label the rows. A view added to the program needs
        // its label at the matching position.
        const char* const views[] = {
            "home", "venue", "sources", "alignment", "3D plot", "rigging plot", "devices", "snapshots", "parts list"};
        for (int view = 0; view < int(sizeof(views) / sizeof(views[0])); ++view)
            QTest::newRow(views[view]) << MainWindow::HelpPageOfView(view);
        // A number that belongs to no view must still lead to a page of the manual.
        QTest::newRow("no view") << MainWindow::HelpPageOfView(-1);
        QTest::newRow("licences") << MainWindow::LicensesHelpPage();
        QTest::newRow("venue database") << MainWindow::VenueDatabaseHelpPage();
        QTest::newRow("preferences") << PreferencesDialog::HelpPage();
    }
    void everyPageTheProgramNamesIsInTheManual()
    {
        QFETCH(QString, page);
        // Each row opens its own copy of the collection, so no row depends on another.
        BuiltCollection collection;
        QVERIFY2(collection.Open(), qPrintable(collection.error));
        const QByteArray text = collection.Page(page);
        // A missing page comes back as an empty array and fails here, with the page name as the
        // message.
        QVERIFY2(text.contains("<h1>"), qPrintable(page));
        QVERIFY2(text.contains("<title>") && !text.contains("<title></title>"), qPrintable(page));
    }
};

// Supplies main() with the application object that the widget and style sheet test needs. The moc
// file is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
