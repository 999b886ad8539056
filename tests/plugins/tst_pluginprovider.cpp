/*
 * Checks how plug-in libraries are found, judged, loaded, ordered and unloaded, using real shared
 * libraries from the build folder. Each test row gets a fresh PluginProvider from init, and
 * cleanup clears it again, so no series or cabinet carries over to the next row. Tests of the
 * whole folder go through LoadAll, which announces the expected warnings before it loads. Tests
 * that need other contents or permissions build a folder in a temporary directory and point the
 * provider at it before loading. The rows that change an owner need root.
 */
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Plugins/Controller/Plugin_Interface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The two literals are joined at compile time, so the build has to define TREVALO_TEST_BINARY_DIR
// as a quoted string.
const QString kPluginDir = QStringLiteral(TREVALO_TEST_BINARY_DIR "/PlugIns");

// Takes the file name with its "lib" prefix but without suffix: "libTestAlpha" gives
// ".../PlugIns/libTestAlpha.so".
QString PluginPath(const QString& baseName)
{
    return QDir(kPluginDir).filePath(baseName + QStringLiteral(".so"));
}

// A null pointer or an object without the series interface gives an empty name, so the mistake
// shows up in the caller's comparison instead of as a crash.
QString SeriesName(QObject* plugin)
{
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
    return series ? series->GetName() : QString();
}

// Keeps the order of the list, because the callers compare the filing order and not just the
// contents.
QStringList SeriesNames(const QList<QObject*>& plugins)
{
    QStringList names;
    for (QObject* plugin : plugins)
        names.append(SeriesName(plugin));
    return names;
}

// A plug-in folder made of links to the built libraries and plain files.
QString MakeFolder(const QTemporaryDir& root, const QString& name, const QStringList& libraries,
    const QStringList& plainFiles = QStringList())
{
    // The name may be ".", which makes the root itself the folder; missingFolderLoadsNothing uses
    // this.
    QDir(root.path()).mkpath(name);
    const QDir folder(QDir(root.path()).filePath(name));
    for (const QString& library : libraries)
    {
        // A failure ends the run with qFatal, since QVERIFY returns without a value and cannot be
        // used in a function that returns a QString.
        if (!QFile::link(PluginPath(library), folder.filePath(library + QStringLiteral(".so"))))
            qFatal("cannot link %s", qPrintable(library));
    }
    for (const QString& file : plainFiles)
    {
        QFile text(folder.filePath(file));
        if (!text.open(QIODevice::WriteOnly) || text.write("not a library\n") < 0)
            qFatal("cannot write %s", qPrintable(file));
    }
    // The folder lives only as long as the caller's QTemporaryDir, which deletes its contents when
    // it is destroyed.
    return folder.absolutePath();
}

} // namespace

// Qt Test runs the private slots in the order declared here. initTestCase runs once, init and
// cleanup run around each data row, and a slot ending in _data fills the table for the slot it is
// named after. LoadAll is no slot and so is not run as a test.
class TestPluginProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filesByTypeAndPriority_data();
    void filesByTypeAndPriority();
    void findsSeriesByName_data();
    void findsSeriesByName();
    void registryHoldsDescriptorsOfLoadedSeries_data();
    void registryHoldsDescriptorsOfLoadedSeries();
    void seriesFindsCabinetsOfOtherSeries();
    void ignoresLibrariesThatAreNoSeries();
    void clearUnloadsAndRemovesDescriptors();
    void secondLoadRegistersNothingAgain();
    void progressCountsEveryEntry();
    void missingFolderLoadsNothing();
    void refusesWhatAnotherUserMayChange_data();
    void refusesWhatAnotherUserMayChange();
    void defaultFolderIsBesideTheProgram_data();
    void defaultFolderIsBesideTheProgram();
    void loadsOnePluginByName();
    void destroyedLoserKeepsTheWinnersCabinet();
    void seriesInterfaceIds_data();
    void seriesInterfaceIds();
    void fileNameConversion_data();
    void fileNameConversion();
    void balloonDataReadMode();

private:
    // Loads the built plug-in folder, expecting the warnings it gives: the
    // unreadable descriptor of Alpha, Beta's cabinet that Alpha registered
    // first, and the two libraries that are no series.
    Trevalo::ReturnData LoadAll();

    // Null outside the span between init and cleanup.
    std::unique_ptr<PluginProvider> m_provider;
};

// Each expected message must be announced before loading starts. One that never arrives fails the
// test, so every caller also checks that all four warnings are given; the order in which they
// arrive does not matter.
Trevalo::ReturnData TestPluginProvider::LoadAll()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not valid JSON.*TestAlpha_Broken\\.json"));
    // Beta can only lose the name if Alpha is registered before it, so this message also pins down
    // the loading order.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("\"Shared Sub\" of Test Beta is not registered: the name is taken by "
                           "Test Alpha"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring .*libTestNotAPlugin\\.so: not a loudspeaker"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring .*libTestWrongIid\\.so: not a loudspeaker"));
    return m_provider->LoadPlugins();
}

void TestPluginProvider::initTestCase()
{
    // A failure here keeps the other tests from running, so a missing library is reported by its
    // path and not as a series of puzzling failures later.
    for (const QString library : {"libTestAlpha", "libTestBeta", "libTestWrongIid", "libTestNotAPlugin"})
        QVERIFY2(QFile::exists(PluginPath(library)), qPrintable(PluginPath(library)));
}

void TestPluginProvider::init()
{
    // Nothing is loaded yet: some tests first check the empty provider, others replace the folder
    // or load a single plug-in.
    m_provider = std::make_unique<PluginProvider>();
    m_provider->SetPluginDirectory(kPluginDir);
}

void TestPluginProvider::cleanup()
{
    // Runs after every row, so Clear also has to cope with a provider that loaded nothing, was
    // already cleared, or lost a root object that the test deleted itself.
    m_provider->Clear();
    m_provider.reset();
}

void TestPluginProvider::filesByTypeAndPriority_data()
{
    // The type travels as an int, so the table needs no metatype for the enumeration; the test
    // casts it back.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("series");

    // Alpha: priorities 1, 3, 2, 4; Beta: 2, 1, 2, 4; Alpha is filed first.
    const QStringList alphaFirst{"Test Alpha", "Test Beta"};
    const QStringList betaFirst{"Test Beta", "Test Alpha"};
    QTest::newRow("main array: lower priority first") << int(Trevalo::SourceGroupMainArray) << alphaFirst;
    // Beta has 1 and Alpha 3, so the order turns round although Alpha was loaded first.
    QTest::newRow("point source") << int(Trevalo::SourceGroupPointSource) << betaFirst;
    QTest::newRow("SUB array: equal priority, later filed first") << int(Trevalo::SourceGroupSubArray) << betaFirst;
    // Both have 4, so this is a tie as well and Beta, filed later, leads.
    QTest::newRow("additional amplifier") << int(Trevalo::SourceGroupAdditionalAmplifier) << betaFirst;
    // The table of a series has no priority for this type or the next. The expected order is the
    // same as for a tie.
    QTest::newRow("undefined gives every plug-in") << int(Trevalo::SourceGroupUndefined) << betaFirst;
    QTest::newRow("unused channels gives every plug-in") << int(Trevalo::SourceGroupUnusedChannels) << betaFirst;
}

void TestPluginProvider::filesByTypeAndPriority()
{
    QFETCH(int, type);
    QFETCH(QStringList, series);

    // Before loading, the list must be empty for this type, so the order checked below comes from
    // this load alone.
    QCOMPARE(m_provider->GetPlugins(static_cast<Trevalo::SourceGroupType>(type)), QList<QObject*>());
    QVERIFY(LoadAll().IsWarning());
    QCOMPARE(SeriesNames(m_provider->GetPlugins(static_cast<Trevalo::SourceGroupType>(type))), series);
}

void TestPluginProvider::findsSeriesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    QTest::newRow("Alpha") << "Test Alpha" << true;
    QTest::newRow("Beta") << "Test Beta" << true;
    QTest::newRow("names compare case-sensitively") << "test alpha" << false;
    // This library lies in the same folder and its class is a complete series, so its interface id
    // alone keeps it out.
    QTest::newRow("series behind a foreign interface id") << "Test Wrong Iid" << false;
}

void TestPluginProvider::findsSeriesByName()
{
    QFETCH(QString, name);
    QFETCH(bool, found);

    QCOMPARE(m_provider->GetPlugin(name), nullptr);
    QVERIFY(LoadAll().IsWarning());
    QObject* plugin = m_provider->GetPlugin(name);
    QCOMPARE(plugin != nullptr, found);
    if (found)
    {
        // The same root object must answer through both interfaces and give the same name through
        // each.
        const auto* registration = qobject_cast<Plugin_Interface*>(plugin);
        QVERIFY(registration);
        QCOMPARE(registration->GetName(), name);
        QCOMPARE(SeriesName(plugin), name);
    }
}

void TestPluginProvider::registryHoldsDescriptorsOfLoadedSeries_data()
{
    QTest::addColumn<QString>("cabinet");
    // An empty series marks a cabinet that must be missing; the weight of such a row is not
    // compared.
    QTest::addColumn<QString>("series");
    QTest::addColumn<double>("weight");

    QTest::newRow("Alpha's top") << "Alpha Top"
                                 << "Test Alpha" << 30.0;
    QTest::newRow("Beta's point source") << "Beta Point"
                                         << "Test Beta" << 20.0;
    // Alpha's cabinet weighs 40 and Beta's 55, so the weight tells whose object the registry
    // holds.
    QTest::newRow("shared name: first loaded wins") << "Shared Sub"
                                                    << "Test Alpha" << 40.0;
    // One bad file costs only its own cabinet: "Alpha Top" of the same series is still expected
    // above.
    QTest::newRow("unreadable file not registered") << "Alpha Broken"
                                                    << "" << 0.0;
    QTest::newRow("foreign interface id not created") << "Wrong Cabinet"
                                                      << "" << 0.0;
}

void TestPluginProvider::registryHoldsDescriptorsOfLoadedSeries()
{
    QFETCH(QString, cabinet);
    QFETCH(QString, series);
    QFETCH(double, weight);

    QVERIFY(LoadAll().IsWarning());
    LoudspeakerDescriptorProvider* registry = m_provider->GetLoudspeakerDescriptorProvider();
    LoudspeakerDescriptor* descriptor = registry->GetLoudspeakerDescriptor(cabinet);
    if (series.isEmpty())
    {
        QCOMPARE(descriptor, nullptr);
        return;
    }
    QVERIFY(descriptor);
    // The host reads the plug-in's object through the interface only.
    const auto* model = qobject_cast<LoudspeakerDescriptor_Interface*>(static_cast<QObject*>(descriptor));
    QVERIFY(model);
    QCOMPARE(model->GetName(), cabinet);
    QCOMPARE(model->GetWeight(), weight);
    // Two records must agree: the cabinet's own link to its series and the owner kept by the
    // registry.
    QCOMPARE(descriptor->GetLoudspeakerSeries(), m_provider->GetPlugin(series));
    QCOMPARE(registry->GetOwner(cabinet), static_cast<const QObject*>(m_provider->GetPlugin(series)));
}

void TestPluginProvider::seriesFindsCabinetsOfOtherSeries()
{
    QVERIFY(LoadAll().IsWarning());
    const auto* alpha = qobject_cast<LoudspeakerSeries_Interface*>(m_provider->GetPlugin("Test Alpha"));
    const auto* beta = qobject_cast<LoudspeakerSeries_Interface*>(m_provider->GetPlugin("Test Beta"));
    QVERIFY(alpha && beta);

    // Beta has no "Alpha Top" of its own, so it can only get it from the registry it was handed.
    // The pointers must be identical, which shows that no second cabinet was made.
    QCOMPARE(beta->GetLoudspeakerDescriptor("Alpha Top"),
        static_cast<QObject*>(m_provider->GetLoudspeakerDescriptorProvider()->GetLoudspeakerDescriptor("Alpha Top")));
    // The series that lost the shared name still owns its own cabinet.
    const auto* betaSub = qobject_cast<LoudspeakerDescriptor_Interface*>(beta->GetLoudspeakerDescriptor("Shared Sub"));
    QVERIFY(betaSub);
    QCOMPARE(betaSub->GetWeight(), 55.0);
    // Alpha's own "Alpha Top" and "Shared Sub". "Alpha Broken" never became a descriptor, and
    // "Beta Point" belongs to another series.
    QCOMPARE(alpha->GetLoudspeakerDescriptors(Trevalo::DescriptorAll).size(), 2);
    QCOMPARE(alpha->GetLoudspeakerDescriptor("Wrong Cabinet"), nullptr);
}

void TestPluginProvider::ignoresLibrariesThatAreNoSeries()
{
    const Trevalo::ReturnData result = LoadAll();
    // The names keep the "lib" prefix, lose the suffix and stand in loading order.
    QCOMPARE(m_provider->GetLoadedPluginNames(), (QStringList{"libTestAlpha", "libTestBeta"}));
    // The series loaded; the stray files are reported by name.
    QVERIFY(result.IsWarning());
    QVERIFY(result.message.contains("libTestNotAPlugin.so"));
    QVERIFY(result.message.contains("libTestWrongIid.so"));
    // Asks the lists by type as well, since a stray library could be absent from the names above
    // and still have been filed.
    QCOMPARE(m_provider->GetPlugins(Trevalo::SourceGroupAdditionalAmplifier).size(), 2);
}

void TestPluginProvider::clearUnloadsAndRemovesDescriptors()
{
    QVERIFY(LoadAll().IsWarning());
    // Set to the mode that is not the default, so the check after Clear can tell a reset from a
    // value that was never changed.
    m_provider->SetBalloonDataReadMode(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    // A QPointer becomes null when its object is destroyed, which a plain pointer could not show.
    QPointer<QObject> alpha = m_provider->GetPlugin("Test Alpha");
    QPointer<QObject> beta = m_provider->GetPlugin("Test Beta");
    LoudspeakerDescriptorProvider* registry = m_provider->GetLoudspeakerDescriptorProvider();
    QPointer<LoudspeakerDescriptor> top = registry->GetLoudspeakerDescriptor("Alpha Top");
    // All three must be alive here, or the null checks after Clear would pass without proving
    // anything.
    QVERIFY(alpha && beta && top);

    m_provider->Clear();

    // Unloading destroyed the root objects and with them their cabinets.
    QVERIFY(alpha.isNull());
    QVERIFY(beta.isNull());
    QVERIFY(top.isNull());
    // Clear empties the registry but does not replace it, so a pointer to it obtained earlier
    // stays valid.
    QCOMPARE(m_provider->GetLoudspeakerDescriptorProvider(), registry);
    QVERIFY(registry->GetLoudspeakerDescriptorNames().isEmpty());
    QVERIFY(m_provider->GetLoadedPluginNames().isEmpty());
    // Goes through the type numbers 0 to 5, because a list filed under just one of them could
    // still hold a destroyed root object.
    for (int type = 0; type <= 5; ++type)
        QVERIFY(m_provider->GetPlugins(static_cast<Trevalo::SourceGroupType>(type)).isEmpty());
    QCOMPARE(m_provider->GetPlugin("Test Alpha"), nullptr);
    QCOMPARE(m_provider->GetBalloonDataReadMode(), SourcePointDescriptor_Interface::ReadBalloonDataInBackground);

    // Loading again after a clear gives a complete registry again.
    QVERIFY(LoadAll().IsWarning());
    // The names come back sorted and not grouped by series: "Beta Point" stands between Alpha's
    // two cabinets.
    QCOMPARE(registry->GetLoudspeakerDescriptorNames(), (QStringList{"Alpha Top", "Beta Point", "Shared Sub"}));
    QCOMPARE(registry->GetOwner("Shared Sub"), static_cast<const QObject*>(m_provider->GetPlugin("Test Alpha")));
}

void TestPluginProvider::secondLoadRegistersNothingAgain()
{
    QVERIFY(LoadAll().IsWarning());
    // Created after the first load, so it counts the signals of the second load only.
    QSignalSpy progress(m_provider.get(), &PluginProvider::PluginLoadingProgressChanged);
    // Only the stray libraries are expected to warn again. Alpha's broken file and the shared name
    // belong to creating and registering a series, which must not happen twice.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring .*libTestNotAPlugin"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring .*libTestWrongIid"));
    QVERIFY(!m_provider->LoadPlugins().IsError());

    // The folder has four libraries, and each one counts as progress even if it is already loaded
    // or is refused.
    QCOMPARE(progress.count(), 4);
    QCOMPARE(progress.last().at(0).toInt(), 100);
    QCOMPARE(m_provider->GetLoadedPluginNames().size(), 2);
    // Filing both series a second time would make this four.
    QCOMPARE(m_provider->GetPlugins(Trevalo::SourceGroupMainArray).size(), 2);
}

void TestPluginProvider::progressCountsEveryEntry()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Three entries: a series, a library that is no series, and a text file.
    m_provider->SetPluginDirectory(MakeFolder(root, "PlugIns", {"libTestAlpha", "libTestNotAPlugin"}, {"readme.txt"}));
    QSignalSpy progress(m_provider.get(), &PluginProvider::PluginLoadingProgressChanged);

    // Without Beta in the folder there is no clash over "Shared Sub", so LoadAll and its four
    // warnings do not fit here.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("TestAlpha_Broken\\.json"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring .*libTestNotAPlugin"));
    QVERIFY(!m_provider->LoadPlugins().IsError());

    QList<int> percents;
    for (const QList<QVariant>& arguments : qAsConst(progress))
        percents.append(arguments.at(0).toInt());
    // The text file counts too, and the percentage is rounded: 1 of 3 gives 33, 2 of 3 is 66.7 and
    // gives 67, 3 of 3 gives 100.
    QCOMPARE(percents, (QList<int>{33, 67, 100}));
    QCOMPARE(m_provider->GetLoadedPluginNames(), QStringList{"libTestAlpha"});
}

void TestPluginProvider::missingFolderLoadsNothing()
{
    // The libraries lie in the folder where "PlugIns" is missing.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // If loading fell back to the parent folder, it would find these two series and the checks
    // below would fail.
    MakeFolder(root, ".", {"libTestAlpha", "libTestBeta"});
    QDir(root.path()).mkpath("bin");
    const QString expected = QDir(root.path()).filePath("PlugIns");
    // The default is worked out from the path alone, so it is given even though the folder does
    // not exist.
    QCOMPARE(PluginProvider::GetDefaultPluginDirectory(QDir(root.path()).filePath("bin")), expected);

    m_provider->SetPluginDirectory(expected);
    QSignalSpy progress(m_provider.get(), &PluginProvider::PluginLoadingProgressChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Plug-in folder not found: .*PlugIns"));
    const Trevalo::ReturnData result = m_provider->LoadPlugins();

    QVERIFY(result.IsError());
    // No signal at all is sent, not even a final 100, so a listener has to rely on the returned
    // result.
    QCOMPARE(progress.count(), 0);
    QVERIFY(m_provider->GetLoadedPluginNames().isEmpty());
    QVERIFY(m_provider->GetLoudspeakerDescriptorProvider()->GetLoudspeakerDescriptorNames().isEmpty());
}

// A library another user may have written or replaced, or one in a folder
// another user may write into, never runs: it is refused with its reason.
void TestPluginProvider::refusesWhatAnotherUserMayChange_data()
{
    // "change" is a keyword that the test turns into a set-up, a chmod or a chown. "told" is a
    // regular expression for the reason, matched against both the warning and the returned
    // message; if it is empty, the library must load.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("told");
    // The control row: the same copy loads when nothing is changed, so the refusals below are due
    // to the change alone.
    QTest::newRow("nothing: loaded") << QString() << QString();
    QTest::newRow("the library writable by all") << "library 0666"
                                                 << "Not loading the plug-in .*libTestBeta.so: .*other users";
    // Write permission for the group is enough to be refused, even if all others may only read.
    QTest::newRow("the library writable by its group") << "library 0664"
                                                       << "Not loading the plug-in .*libTestBeta.so: .*other users";
    QTest::newRow("the library of another user") << "library owner"
                                                 << "Not loading the plug-in .*libTestBeta.so: .*another user";
    QTest::newRow("the folder writable by all") << "folder 0777"
                                                << "No plug-in of .*PlugIns is loaded: .*other users";
    QTest::newRow("the folder of another user") << "folder owner"
                                                << "No plug-in of .*PlugIns is loaded: .*another user";
    // The folder that holds the link is in order. The message must name "elsewhere", so the place
    // the link leads to is judged as well.
    QTest::newRow("a link to a library in a folder writable by all")
        << "link"
        << "Not loading the plug-in .*libTestBeta.so: .*elsewhere.*other users";
}

void TestPluginProvider::refusesWhatAnotherUserMayChange()
{
    QFETCH(QString, change);
    QFETCH(QString, told);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("PlugIns"));
    const QString folder = QDir(root.path()).filePath("PlugIns");
    const QString library = QDir(folder).filePath("libTestBeta.so");
    const QByteArray native = QFile::encodeName(library);
    if (change == QLatin1String("link"))
    {
        // The library itself gets 0755 and only its folder gets 0777, so the folder is the one
        // reason left for a refusal.
        QVERIFY(QDir(root.path()).mkpath("elsewhere"));
        const QString target = QDir(root.path()).filePath("elsewhere/libTestBeta.so");
        QVERIFY(QFile::copy(PluginPath("libTestBeta"), target));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), 0777), 0);
        QVERIFY(QFile::link(target, library));
    }
    else
    {
        // Copied and not linked, because chmod and chown follow links and would change the built
        // library itself.
        QVERIFY(QFile::copy(PluginPath("libTestBeta"), library));
        // A copy takes over the permissions of the built file, which depend on the build. Setting
        // them here gives every row the same start.
        QCOMPARE(::chmod(native.constData(), 0755), 0);
    }
    const QByteArray nativeFolder = QFile::encodeName(folder);
    // At most one branch applies. The link row was set up above and the control row changes
    // nothing, so both pass through. Giving a file to another owner needs root, so the two owner
    // rows fail with a hint when run by an ordinary user.
    if (change == QLatin1String("library 0666"))
        QCOMPARE(::chmod(native.constData(), 0666), 0);
    else if (change == QLatin1String("library 0664"))
        QCOMPARE(::chmod(native.constData(), 0664), 0);
    else if (change == QLatin1String("library owner"))
        QVERIFY2(::chown(native.constData(), 65534, 65534) == 0, "run the tests as root");
    else if (change == QLatin1String("folder 0777"))
        QCOMPARE(::chmod(nativeFolder.constData(), 0777), 0);
    else if (change == QLatin1String("folder owner"))
        QVERIFY2(::chown(nativeFolder.constData(), 65534, 65534) == 0, "run the tests as root");

    m_provider->SetPluginDirectory(folder);
    if (!told.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(told));
    const Trevalo::ReturnData result = m_provider->LoadPlugins();
    QCOMPARE(m_provider->GetLoadedPluginNames(), told.isEmpty() ? QStringList{"libTestBeta"} : QStringList());
    // The control row expects full success and not just the absence of an error: Beta alone has no
    // name clash and no stray library beside it, so there is nothing to warn about.
    QCOMPARE(result.IsSuccess(), told.isEmpty());
    if (!told.isEmpty())
        QVERIFY2(result.message.contains(QRegularExpression(told)), qPrintable(result.message));
}

void TestPluginProvider::defaultFolderIsBesideTheProgram_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("pluginFolder");

    QTest::newRow("bundle") << "/Applications/Trevalo.app/Contents/MacOS"
                            << "/Applications/Trevalo.app/Contents/PlugIns";
    QTest::newRow("staged build") << "/work/build/stage/bin"
                                  << "/work/build/stage/PlugIns";
    // Going up from "bin/" has to leave the folder "bin" and not merely drop the separator, which
    // would give "/work/build/stage/bin/PlugIns".
    QTest::newRow("trailing separator") << "/work/build/stage/bin/"
                                        << "/work/build/stage/PlugIns";
}

void TestPluginProvider::defaultFolderIsBesideTheProgram()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, pluginFolder);

    QCOMPARE(PluginProvider::GetDefaultPluginDirectory(programFolder), pluginFolder);

    // A provider of its own, since init has already given m_provider another folder.
    PluginProvider provider;
    QCOMPARE(provider.GetPluginDirectory(),
        PluginProvider::GetDefaultPluginDirectory(QCoreApplication::applicationDirPath()));
    provider.SetPluginDirectory(kPluginDir);
    // An empty path brings back the default folder. Another folder is set first, so the step back
    // can be seen.
    provider.SetPluginDirectory(QString());
    QCOMPARE(provider.GetPluginDirectory(),
        PluginProvider::GetDefaultPluginDirectory(QCoreApplication::applicationDirPath()));
}

void TestPluginProvider::loadsOnePluginByName()
{
    // The name is given without prefix and suffix, while the list of loaded plug-ins reports it
    // with "lib".
    QVERIFY(m_provider->LoadPlugin("TestBeta").IsSuccess());
    QCOMPARE(m_provider->GetLoadedPluginNames(), QStringList{"libTestBeta"});
    // Alone, Beta holds the shared name.
    QCOMPARE(m_provider->GetLoudspeakerDescriptorProvider()->GetOwner("Shared Sub"),
        static_cast<const QObject*>(m_provider->GetPlugin("Test Beta")));

    // Asking for a loaded plug-in again succeeds but must not file it twice, so the count stays at
    // one.
    QVERIFY(m_provider->LoadPlugin("TestBeta").IsSuccess());
    QCOMPARE(m_provider->GetPlugins(Trevalo::SourceGroupMainArray).size(), 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Plug-in TestGamma not found"));
    QVERIFY(m_provider->LoadPlugin("TestGamma").IsError());
    // The file exists here, unlike TestGamma, but a library refused for its interface id is an
    // error when asked for by name. In a load of the whole folder it only gives a warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring .*libTestWrongIid"));
    QVERIFY(m_provider->LoadPlugin("TestWrongIid").IsError());
    QCOMPARE(m_provider->GetLoadedPluginNames(), QStringList{"libTestBeta"});
}

void TestPluginProvider::destroyedLoserKeepsTheWinnersCabinet()
{
    QVERIFY(LoadAll().IsWarning());
    LoudspeakerDescriptorProvider* registry = m_provider->GetLoudspeakerDescriptorProvider();
    // Kept to compare addresses afterwards; the name alone could not tell Alpha's cabinet from
    // Beta's.
    LoudspeakerDescriptor* alphaSub = registry->GetLoudspeakerDescriptor("Shared Sub");

    // Beta removes its cabinets by name when its root object goes.
    delete m_provider->GetPlugin("Test Beta");

    // Both series have a cabinet of this name, so removing by name without regard to the owner
    // would take Alpha's away.
    QCOMPARE(registry->GetLoudspeakerDescriptor("Shared Sub"), alphaSub);
    QCOMPARE(registry->GetLoudspeakerDescriptor("Beta Point"), nullptr);
    QVERIFY(registry->GetLoudspeakerDescriptor("Alpha Top"));
}

void TestPluginProvider::seriesInterfaceIds_data()
{
    QTest::addColumn<QString>("iid");
    QTest::addColumn<bool>("series");

    QTest::newRow("prefix and class name") << "com.kelvon.LoudspeakerSeries.GarnetPlugin" << true;
    // The prefix must be followed by something; with nothing after it the id names no series.
    QTest::newRow("prefix alone") << "com.kelvon.LoudspeakerSeries." << false;
    QTest::newRow("other letter case") << "com.kelvon.loudspeakerseries.GarnetPlugin" << false;
    QTest::newRow("registration interface id") << Plugin_Interface_iid << false;
    QTest::newRow("empty") << "" << false;
}

void TestPluginProvider::seriesInterfaceIds()
{
    QFETCH(QString, iid);
    QFETCH(bool, series);

    // The check needs only the text of the id, so no library is loaded for these rows.
    QCOMPARE(PluginProvider::IsSeriesPluginInterfaceId(iid), series);
}

void TestPluginProvider::fileNameConversion_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("generic");
    QTest::addColumn<bool>("warns");

    QTest::newRow("prefix removed") << "libGarnet"
                                    << "Garnet" << false;
    // A name without the prefix is returned as it is, together with a warning.
    QTest::newRow("without prefix unchanged") << "Garnet"
                                              << "Garnet" << true;
    QTest::newRow("prefix is case-sensitive") << "LibGarnet"
                                              << "LibGarnet" << true;
}

void TestPluginProvider::fileNameConversion()
{
    QFETCH(QString, platform);
    QFETCH(QString, generic);
    QFETCH(bool, warns);

    if (warns)
    {
        const QString message =
            QStringLiteral("ConvertPlatformPluginFileNameToGeneric: expected 'lib' prefix in '%1").arg(platform);
        // Given plain text and not a regular expression, ignoreMessage needs the whole message to
        // match exactly, so a change of wording in the provider has to be repeated here.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    }
    QCOMPARE(PluginProvider::ConvertPlatformPluginFileNameToGeneric(platform), generic);
    // Only a name that had the prefix survives the way back: "Garnet" becomes "libGarnet", which
    // is not what the other rows started from.
    if (!warns)
        QCOMPARE(PluginProvider::ConvertPluginFileNameToPlatform(generic), platform);
}

void TestPluginProvider::balloonDataReadMode()
{
    // A fresh provider starts in background mode, the same mode that Clear returns to.
    QCOMPARE(m_provider->GetBalloonDataReadMode(), SourcePointDescriptor_Interface::ReadBalloonDataInBackground);
    m_provider->SetBalloonDataReadMode(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    QCOMPARE(m_provider->GetBalloonDataReadMode(), SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
    // Repeated calls must give the same object. The other tests use providers of their own and
    // leave this shared one alone.
    QCOMPARE(PluginProvider::GetInstance(), PluginProvider::GetInstance());
}

// Creates a QCoreApplication, which applicationDirPath needs, but no GUI, so the tests run without
// a display.
QTEST_GUILESS_MAIN(TestPluginProvider)
#include "tst_pluginprovider.moc"
