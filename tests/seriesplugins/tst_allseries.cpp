/*
 * Loads the staged plug-ins once and then checks them against each other, against their data
 * sheets and against their resource bundles. initTestCase() gathers one Series record per name,
 * and the tests read these records together with the provider's registry. Two views of the same
 * data are compared throughout: the raw JSON in a series' separately mounted bundle, and the
 * descriptor objects the loaded plug-in registered. Many tests collect their findings in a list
 * and fail once at the end, so that one run reports every finding. cleanupTestCase() drops the
 * records before the provider is cleared.
 */
#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Plugins/Controller/Plugin_Interface.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QResource>
#include <QtTest>

#include <cmath>

// Every series there is, checked together as the application loads them:
// one per sheet in the series data folder, built on the series frame and
// staged in PlugIns/. The list is found, never written down, so a series
// added later is covered as it is merged. Each series' compiled-in bundle
// is also registered apart under its own root, so that every resource can
// be traced to the series that ships it (at run time they all share
// ":/Resources/", where two different files of one name would shadow each
// other).
class AllSeriesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and their _data functions, which is why the row
    // builders can already walk m_series.
    void initTestCase();
    void cleanupTestCase();
    void stagedPlugInsHoldEverySeries();
    void everyPluginLoads_data();
    void everyPluginLoads();
    void everyNamedResourceExistsAndReads_data();
    void everyNamedResourceExistsAndReads();
    void typeStringsAreValid();
    void cabinetShapesLieInTheirBoxes();
    void cabinetOutlinesBuildWithoutWarnings();
    void cabinetAndPartNamesAreUniqueAcrossSeries();
    void sharedPartsAreEqual();
    void cabinetsWithoutDirectivityAreTheListedOnes();

private:
    // One name's view of the world: its staged library, its bundle and its registered cabinets. A
    // part that is absent stays null or empty, and the tests read that as "not staged" or "no
    // bundle".
    struct Series
    {
        // The sheet's (and library's) name, not the series name the plug-in
        // answers.
        QString sheet;
        // Empty when the stage folder holds no library of that name; loader and root are then null
        // too.
        QString libraryPath;
        // Kept after loading because everyPluginLoads() still asks it for the error text and the
        // metadata.
        QSharedPointer<QPluginLoader> loader;
        // The plug-in's root object, owned by the plug-in system and not by this record. Null when
        // the library is missing or does not load. Its address is also the key by which the
        // registry's owner is matched.
        QObject* root = nullptr;
        // Under ":/allseries/<sheet>/Resources/", by file name.
        QString bundleRoot;
        // Plain file names, sorted; append one to bundleRoot to get a readable path.
        QStringList resources;
        // The cabinets the registry holds for this plug-in.
        QList<LoudspeakerDescriptor_Interface*> cabinets;
    };

    // Adds one data row per record, for the tests that run once per series.
    void AddSeriesRows() const;
    const Series* Find(const QString& sheet) const;
    // An empty object when the file does not open or holds no JSON object, so a caller sees empty
    // strings and not an error.
    QJsonObject ReadJson(const Series& series, const QString& file) const;
    // The bundle's cabinet descriptor files, by descriptor name.
    QMap<QString, QJsonObject> CabinetFiles(const Series& series) const;

    // Holds the loaded plug-ins and the registry that the cabinet pointers in m_series come from,
    // so it has to stay loaded as long as those are used.
    PluginProvider m_provider;
    // Base names of the sheet files, in name order.
    QStringList m_sheets;
    // Names the build passes in as the plug-ins built on the series frame; compared with m_sheets
    // to find a sheet that nothing is built from.
    QStringList m_framePlugins;
    // Sorted by name and left unchanged between initTestCase() and cleanupTestCase(), which keeps
    // the pointers Find() returns valid.
    QList<Series> m_series;
};

namespace
{

// The message handler is a plain function pointer, so its lambda can capture nothing and cannot
// reach a member of the test. This function-local list is where it leaves its findings instead.
QStringList& OutlineWarnings()
{
    static QStringList warnings;
    return warnings;
}

// Each bundle gets its own folder below this root. For "Opal" the mount point is
// "/allseries/Opal", and its files are read from ":/allseries/Opal/Resources/".
const QString kBundleMount = QStringLiteral("/allseries/");

// The "type" texts of the descriptor format.
const QStringList kTypeNames{QStringLiteral("narrow dispersion"), QStringLiteral("wide dispersion"),
    QStringLiteral("Sub"), QStringLiteral("Top"), QStringLiteral("Point Source"),
    QStringLiteral("Line Array Top, narrow dispersion"), QStringLiteral("Line Array Top, wide dispersion")};

// The descriptor kinds that are read as RiggingHardwareDescriptor; a kind that is neither here nor
// "Box" nor "ControllerSetup" is reported as unknown.
const QStringList kRiggingKinds{QStringLiteral("FlyingFrame"), QStringLiteral("FlyingAdapter"),
    QStringLiteral("CompressionFrame"), QStringLiteral("Cart"), QStringLiteral("RiggingAdapter")};

// Finds a library by its generic name, whatever suffix the platform uses. An empty string means
// there is none.
QString LibraryIn(const QDir& folder, const QString& name)
{
    // The name has to be turned into the platform's form first, as library files can carry a
    // prefix there.
    const QString base = PluginProvider::ConvertPluginFileNameToPlatform(name);
    for (const QFileInfo& info : folder.entryInfoList({base + QStringLiteral(".*")}, QDir::Files))
    {
        // The wildcard also matches files that lie beside a library under the same base name, so
        // the suffix decides.
        if (QLibrary::isLibrary(info.fileName()))
            return info.absoluteFilePath();
    }
    return QString();
}

// Series name → the part names, or part name → the numbers, that each
// series gives a key.
using Owners = QMap<QString, QMap<QString, QString>>;

// Reports each key for which the owners disagree. Several owners are fine as long as they give the
// same value: {Onyx: 100, Opal: 100} passes, while {Onyx: 100, Opal: 200} for part P gives "part
// P: 100 in Onyx, 200 in Opal".
QStringList Conflicts(const Owners& owners, const QString& what)
{
    QStringList conflicts;
    for (auto it = owners.begin(); it != owners.end(); ++it)
    {
        // A set, so equal values from different owners count once.
        QSet<QString> values;
        for (const QString& value : it.value())
            values.insert(value);
        if (values.size() < 2)
            continue;
        // The report names every owner, also those that agree, because the values alone do not
        // tell which one is the odd one out.
        QStringList detail;
        for (auto owner = it.value().begin(); owner != it.value().end(); ++owner)
            detail.append(QStringLiteral("%1 in %2").arg(owner.value(), owner.key()));
        conflicts.append(QStringLiteral("%1 %2: %3").arg(what, it.key(), detail.join(QStringLiteral(", "))));
    }
    return conflicts;
}

} // namespace

// The order matters here: the names of sheets and frame plug-ins first, then loading with the
// message handler in place, then the records, which need both the loaded plug-ins and the filled
// registry.
void AllSeriesTest::initTestCase()
{
    const QDir sheets(QStringLiteral(TREVALO_SERIES_SHEET_DIR));
    for (const QFileInfo& info : sheets.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        m_sheets.append(info.completeBaseName());
    // With no sheets found, the comparisons that start from a sheet would have nothing to check
    // and would pass.
    QVERIFY(!m_sheets.isEmpty());
    m_framePlugins = QString(TREVALO_SERIES_PLUGINS).split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_framePlugins.sort();

    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    // Loading builds every cabinet's outline; what the outline builder says
    // about a sheet's shape data is kept for its own test.
    OutlineWarnings().clear();
    // While this handler is installed, messages that do not match are dropped and not passed on.
    // The file pointer is tested first because Qt leaves it null in builds without message
    // context.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type == QtWarningMsg && context.file && QByteArray(context.file).contains("CabinetShapeCreator"))
                OutlineWarnings().append(message);
        });
    const Trevalo::ReturnData loaded = m_provider.LoadPlugins();
    // Put back before the result is checked: QVERIFY2 returns from the function on failure, and
    // the handler would otherwise stay installed for the rest of the run.
    qInstallMessageHandler(previous);
    QVERIFY2(loaded.IsSuccess(), qPrintable(loaded.message));
    LoudspeakerDescriptorProvider* registry = m_provider.GetLoudspeakerDescriptorProvider();

    // Every series there is: a sheet, a plug-in built on the frame, or a
    // library staged beside them.
    QStringList names = m_framePlugins + m_sheets;
    const QDir stage(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    for (const QFileInfo& info : stage.entryInfoList(QDir::Files, QDir::Name))
    {
        // Stage files carry platform names; converting them back lets them merge with the sheet
        // names, so a series found in all three places ends up as one name.
        if (QLibrary::isLibrary(info.fileName()))
            names.append(PluginProvider::ConvertPlatformPluginFileNameToGeneric(info.completeBaseName()));
    }
    // Without this a series known from a sheet, the frame list and the stage would get three
    // records and three equally named data rows.
    names.removeDuplicates();
    names.sort();
    for (const QString& name : qAsConst(names))
    {
        // A record is made even if neither library nor bundle is found, so that a lost series
        // shows up as a failing row and does not vanish from the list.
        Series series;
        series.sheet = name;
        series.libraryPath = LibraryIn(QDir(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR)), name);
        if (!series.libraryPath.isEmpty())
        {
            // The same library the provider loaded: the loader hands out
            // its one root object.
            series.loader = QSharedPointer<QPluginLoader>::create(series.libraryPath);
            // Null if the library does not load; the loader then keeps the reason, which
            // everyPluginLoads() prints.
            series.root = series.loader->instance();
        }
        // The one argument fills both places: for "Opal" the path ends in "/Opal/Opal.rcc".
        const QString bundle = QStringLiteral(TREVALO_SERIES_GENERATED_DIR "/%1/%1.rcc").arg(name);
        // Fails when there is no such bundle file. bundleRoot then stays empty, which the tests
        // use as the sign for "no bundle".
        if (QResource::registerResource(bundle, kBundleMount + name))
        {
            series.bundleRoot = QStringLiteral(":%1%2/Resources/").arg(kBundleMount, name);
            QDirIterator files(series.bundleRoot, QDir::Files);
            while (files.hasNext())
                series.resources.append(QFileInfo(files.next()).fileName());
            // Fixes the order in which files are visited, and so the order of the findings.
            series.resources.sort();
        }
        for (const QString& cabinet : registry->GetLoudspeakerDescriptorNames())
        {
            // Cabinets are assigned by the address of the owning root object, not by name. The
            // check on root keeps a plug-in that did not load from being matched with a cabinet
            // whose owner is null.
            if (series.root && registry->GetOwner(cabinet) == series.root)
                series.cabinets.append(
                    qobject_cast<LoudspeakerDescriptor_Interface*>(registry->GetLoudspeakerDescriptor(cabinet)));
        }
        m_series.append(series);
    }
}

// Undoes initTestCase(). The records go before the provider is cleared, as they hold plain
// pointers to objects reached through it.
void AllSeriesTest::cleanupTestCase()
{
    // Qt finds a registered bundle by file name and mount root together, so both have to be built
    // exactly as they were for registering. For a bundle that never registered, the call just
    // returns false.
    for (const Series& series : qAsConst(m_series))
        QResource::unregisterResource(
            QStringLiteral(TREVALO_SERIES_GENERATED_DIR "/%1/%1.rcc").arg(series.sheet), kBundleMount + series.sheet);
    m_series.clear();
    m_provider.Clear();
}

// Null for an unknown name. The pointer leads into m_series and would dangle if a record were
// added or removed.
const AllSeriesTest::Series* AllSeriesTest::Find(const QString& sheet) const
{
    for (const Series& series : m_series)
    {
        if (series.sheet == sheet)
            return &series;
    }
    return nullptr;
}

// Reads from the bundle's own mount and not from the shared ":/Resources/", so the content is sure
// to be that of this series.
QJsonObject AllSeriesTest::ReadJson(const Series& series, const QString& file) const
{
    QFile resource(series.bundleRoot + file);
    if (!resource.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(resource.readAll()).object();
}

// Keyed by the name inside the file, not by the file name, so the keys can be compared with what
// the registry calls the cabinets. If two files of a bundle give the same name, the later file
// replaces the earlier one. Empty for a series without a bundle.
QMap<QString, QJsonObject> AllSeriesTest::CabinetFiles(const Series& series) const
{
    QMap<QString, QJsonObject> cabinets;
    for (const QString& file : series.resources)
    {
        if (!file.endsWith(QLatin1String(".json")))
            continue;
        QJsonObject json = ReadJson(series, file);
        if (json.value(QStringLiteral("descriptor")).toString() != QLatin1String("Box"))
            continue;
        json.insert(QStringLiteral("file"), file);
        cabinets.insert(json.value(QStringLiteral("name")).toString(), json);
    }
    return cabinets;
}

// The column name has to match the variable that the tests fetch with QFETCH. The sheet name is
// also the row's tag, so a failure names its series.
void AllSeriesTest::AddSeriesRows() const
{
    QTest::addColumn<QString>("sheet");
    for (const Series& series : m_series)
        QTest::newRow(qPrintable(series.sheet)) << series.sheet;
}

// Checks both directions: from each sheet to a loaded plug-in, and from each library in the stage
// folder back to the provider's list of loaded plug-ins.
void AllSeriesTest::stagedPlugInsHoldEverySeries()
{
    // Every sheet is a series on the frame, staged and loaded; and every
    // library in PlugIns/ is a series the host loads.
    QStringList missing;
    for (const QString& sheet : qAsConst(m_sheets))
    {
        const Series* series = Find(sheet);
        // The conditions follow the path from sheet to build to stage to host, so each sheet is
        // reported once, with the first step that is missing.
        if (!m_framePlugins.contains(sheet))
            missing.append(sheet + QStringLiteral(" (no plug-in is built from its sheet)"));
        else if (!series || series->libraryPath.isEmpty())
            missing.append(sheet + QStringLiteral(" (not staged)"));
        else if (!m_provider.GetLoadedPluginNames().contains(PluginProvider::ConvertPluginFileNameToPlatform(sheet)))
            missing.append(sheet + QStringLiteral(" (staged, not loaded)"));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Series missing from PlugIns/: ") + missing.join(", ")));

    QStringList strays;
    const QDir stage(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    for (const QFileInfo& info : stage.entryInfoList(QDir::Files, QDir::Name))
    {
        if (!QLibrary::isLibrary(info.fileName()))
            continue;
        // The loaded names are compared in their platform form here, so the file's base name is
        // used unconverted.
        if (!m_provider.GetLoadedPluginNames().contains(info.completeBaseName()))
            strays.append(info.fileName());
    }
    QVERIFY2(strays.isEmpty(), qPrintable(QStringLiteral("Not series plug-ins the host loads: ") + strays.join(", ")));
    QStringList staged;
    for (const Series& series : qAsConst(m_series))
    {
        // Counts only plug-ins whose root object could be created; a library that is staged but
        // does not load is missing from this list.
        if (series.root)
            staged.append(series.sheet);
    }
    qInfo().noquote() << QStringLiteral("%1 series sheets: %2").arg(m_sheets.size()).arg(m_sheets.join(", "));
    qInfo().noquote() << QStringLiteral("%1 series staged: %2").arg(staged.size()).arg(staged.join(", "));
    // The application ships these twenty; losing a sheet or a plug-in folder
    // must not pass unnoticed.
    const QStringList shipped{QStringLiteral("Basalt"), QStringLiteral("Beryl"), QStringLiteral("Cobalt"),
        QStringLiteral("Cobaltine"), QStringLiteral("Feldspar"), QStringLiteral("Garnet"), QStringLiteral("Granite"),
        QStringLiteral("Jade"), QStringLiteral("Jasper"), QStringLiteral("Malachite"), QStringLiteral("Obsidian"),
        QStringLiteral("Onyx"), QStringLiteral("Opal"), QStringLiteral("Peridot"), QStringLiteral("Pyrite"),
        QStringLiteral("Quartz"), QStringLiteral("Spinel"), QStringLiteral("Topaz"), QStringLiteral("Tourmaline"),
        QStringLiteral("Zircon")};
    // The comparison goes element by element, so the list above has to stay in alphabetical order.
    // A series that is added or removed fails here until the list is changed with it.
    QStringList sorted = staged;
    sorted.sort();
    QCOMPARE(sorted, shipped);
}

void AllSeriesTest::everyPluginLoads_data()
{
    AddSeriesRows();
}

// Runs once per series and checks the plug-in itself: that it loads, offers both interfaces, and
// is found by the host under its own name.
void AllSeriesTest::everyPluginLoads()
{
    QFETCH(QString, sheet);
    const Series* series = Find(sheet);
    QVERIFY(series);
    // The loader exists only for a staged library, so the message tells a load error from a
    // library that was not there at all.
    QVERIFY2(series->root, qPrintable(series->loader ? series->loader->errorString() : QStringLiteral("not staged")));
    auto* plugin = qobject_cast<Plugin_Interface*>(series->root);
    auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series->root);
    QVERIFY(plugin);
    QVERIFY(seriesInterface);
    // The identifier stored in the library's metadata has to be the provider's prefix followed by
    // the class name of the root object. Renaming a plug-in class without its identifier therefore
    // fails here.
    const QString iid = series->loader->metaData().value(QStringLiteral("IID")).toString();
    QCOMPARE(iid,
        QLatin1String(PluginProvider::SeriesPluginIidPrefix) + QLatin1String(series->root->metaObject()->className()));
    QVERIFY2(m_provider.GetPlugins(Trevalo::SourceGroupUndefined).contains(series->root), "not filed by the host");
    QVERIFY(!plugin->GetName().isEmpty());
    QCOMPARE(seriesInterface->GetName(), plugin->GetName());
    // Looking the name up has to lead back to this very object; a second plug-in answering the
    // same name would fail for one of the two.
    QCOMPARE(m_provider.GetPlugin(plugin->GetName()), series->root);
    // A spectral desire is one value per point of the host's grid, or none.
    const int desire = seriesInterface->GetSpectralDesire().size();
    QVERIFY2(desire == 0 || desire == 249, qPrintable(QString::number(desire)));
    // The value -1 sets every bit of the flags, so no descriptor type is filtered out.
    for (QObject* object : seriesInterface->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(-1)))
        QVERIFY(qobject_cast<LoudspeakerDescriptor_Interface*>(object));
}

void AllSeriesTest::everyNamedResourceExistsAndReads_data()
{
    AddSeriesRows();
}

// Works in two passes. The first goes through the bundle's files, reads each descriptor with the
// class for its kind and checks the files it names. The second goes through the registered
// cabinets and checks that they offer what those files describe.
void AllSeriesTest::everyNamedResourceExistsAndReads()
{
    QFETCH(QString, sheet);
    const Series* series = Find(sheet);
    QVERIFY(series);
    if (series->bundleRoot.isEmpty() && !m_sheets.contains(sheet))
    {
        // A series without a sheet ships no data of its own (it offers
        // other series' cabinets); one that did could not be traced.
        QVERIFY2(series->cabinets.isEmpty(), "registers cabinets that no sheet describes");
        return;
    }
    QVERIFY2(!series->bundleRoot.isEmpty(), "the series' resource bundle does not register");
    QStringList faults;
    // An entry that is empty or no string arrives here as an empty name; no resource is called
    // that, so it is reported as well.
    auto named = [&](const QString& owner, const QString& file) {
        if (!series->resources.contains(file))
            faults.append(QStringLiteral("%1 names %2, which is not shipped").arg(owner, file));
    };
    for (const QString& file : series->resources)
    {
        if (!file.endsWith(QLatin1String(".json")))
            continue;
        const QString path = series->bundleRoot + file;
        const QJsonObject json = ReadJson(*series, file);
        // A file that cannot be parsed gives an empty kind and falls through to the "unknown
        // descriptor kind" report at the end of the chain.
        const QString kind = json.value(QStringLiteral("descriptor")).toString();
        if (kind == QLatin1String("Box"))
        {
            // The constructor reads the file, so the validity check that follows is the check of
            // the read.
            const LoudspeakerDescriptor descriptor(path);
            if (!descriptor.IsValid())
                faults.append(file + QStringLiteral(": ") + descriptor.GetReadResult().message);
            for (const QJsonValue& point : json.value(QStringLiteral("sourcePoints")).toArray())
            {
                // Goes through the object's values only; under which key a file is named does not
                // matter here, only that it is shipped.
                for (const QJsonValue& balloon : point.toObject().value(QStringLiteral("balloonData")).toObject())
                    named(file, balloon.toString());
                for (const QJsonValue& device : point.toObject().value(QStringLiteral("devices")).toObject())
                {
                    // This only checks that the named setup exists. Its content is read when the
                    // loop reaches the setup file itself, so a setup named by several cabinets is
                    // still read once.
                    for (const QJsonValue& setup :
                        device.toObject().value(QStringLiteral("controllerSetups")).toObject())
                        named(file, setup.toString());
                }
            }
        }
        else if (kind == QLatin1String("ControllerSetup"))
        {
            LoudspeakerSetup setup;
            const Trevalo::ReturnData read = setup.Read(path);
            if (read.IsError())
                faults.append(file + QStringLiteral(": ") + read.message);
        }
        else if (kRiggingKinds.contains(kind))
        {
            const RiggingHardwareDescriptor part(path);
            Trevalo::ReturnData read = part.GetReadResult();
            // Completeness is asked only of a part that was read, so the report gives the read
            // error and not a follow-up of it.
            if (read.IsSuccess())
                read = part.GetCompletenessResult();
            if (read.IsError())
                faults.append(file + QStringLiteral(": ") + read.message);
        }
        else
            faults.append(file + QStringLiteral(": unknown descriptor kind \"%1\"").arg(kind));
    }

    // What the plug-in registered, as the host reads it: every cabinet of
    // the bundle is offered, each source point reaches its setups, and a
    // balloon file that holds data loads.
    const QMap<QString, QJsonObject> files = CabinetFiles(*series);
    // Collected to be compared with the names in the bundle, so a cabinet missing on either side
    // is found.
    QStringList registered;
    for (LoudspeakerDescriptor_Interface* cabinet : series->cabinets)
    {
        registered.append(cabinet->GetName());
        // The file's source points and the registered ones are paired by index further down, which
        // is why their counts are compared first.
        const QJsonArray points = files.value(cabinet->GetName()).value(QStringLiteral("sourcePoints")).toArray();
        const QList<QObject*> sources = cabinet->GetSourcePointDescriptors();
        if (sources.isEmpty() || sources.size() != points.size())
            faults.append(cabinet->GetName() + QStringLiteral(": source points do not match its file"));
        for (int i = 0; i < sources.size(); ++i)
        {
            // A cast that fails and a missing channel both end as null and give the same report;
            // the remaining checks are skipped for that source point only.
            auto* source = qobject_cast<SourcePointDescriptor_Interface*>(sources.at(i));
            auto* channel = source ? qobject_cast<DspChannelDescriptor_Interface*>(
                                source->GetDspChannelDescriptor(source->GetDefaultAmplifier()))
                                   : nullptr;
            if (!channel)
            {
                faults.append(cabinet->GetName() + QStringLiteral(": no channel for its default amplifier"));
                continue;
            }
            const int key = channel->GetDefaultLoudspeakerSetupKey(Trevalo::MountingFlown);
            // The channel names its default setup by key; value() gives a default for a key the
            // container lacks, which counts as missing here.
            if (!channel->GetLoudspeakerSetups().value(key))
                faults.append(cabinet->GetName() + QStringLiteral(": the default setup %1 is missing").arg(key));
            // Each missing level gives an empty object or string, so a point without a default
            // balloon, or an index past the end of the array, ends as an empty name.
            const QString balloon = points.at(i)
                                        .toObject()
                                        .value(QStringLiteral("balloonData"))
                                        .toObject()
                                        .value(QStringLiteral("default"))
                                        .toString();
            // A balloon file may be shipped empty. Its size decides what is expected: with data
            // the frequency vector must be filled after reading, and without data the source point
            // must report none.
            const bool holdsData = QFileInfo(series->bundleRoot + balloon).size() > 0;
            source->ReadBalloonData(SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
            if (holdsData && source->GetFrequencyVector().isEmpty())
                faults.append(cabinet->GetName() + QStringLiteral(": %1 does not load").arg(balloon));
            // Data that appears although this bundle's file is empty must have come from another
            // place, such as an equally named file in the shared resource folder.
            if (!holdsData && source->HasBalloonData())
                faults.append(cabinet->GetName()
                    + QStringLiteral(": reads directivity from elsewhere than %1")
                          .arg(balloon.isEmpty() ? QStringLiteral("its file") : balloon));
        }
    }
    registered.sort();
    // Both sides are sorted: the list just above, the keys by QMap. A difference ends the test
    // here, before the collected findings are printed.
    QCOMPARE(registered, files.keys());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Compares each point of a cabinet's 3D view and top view with the box given by its size.
void AllSeriesTest::cabinetShapesLieInTheirBoxes()
{
    // Metres; a shape may reach a millimetre past its box by rounding.
    constexpr double kSlack = 0.001;
    QStringList faults;
    for (const Series& series : qAsConst(m_series))
    {
        for (LoudspeakerDescriptor_Interface* cabinet : series.cabinets)
        {
            const Size size = cabinet->GetSize();
            const QList<Point> faces = cabinet->Get3dView(Trevalo::MountingStacked);
            if (faces.isEmpty() || cabinet->GetTopView().isEmpty())
                faults.append(QStringLiteral("%1 %2: no shape").arg(series.sheet, cabinet->GetName()));
            for (const Point& point : faces + cabinet->GetTopView())
            {
                // The box runs from x = 0 back to -depth and is centred on y = 0; z may lie up to
                // the full height on either side of zero. For a cabinet 0.4 wide, 0.3 high and 0.6
                // deep that allows x from -0.601 to 0.001, y to 0.201 either way and z to 0.301
                // either way.
                if (point.x() > kSlack || point.x() < -size.depth() - kSlack
                    || std::abs(point.y()) > size.width() / 2.0 + kSlack
                    || std::abs(point.z()) > size.height() + kSlack)
                {
                    faults.append(QStringLiteral("%1 %2: (%3, %4, %5) outside %6 x %7 x %8")
                                      .arg(series.sheet, cabinet->GetName())
                                      .arg(point.x())
                                      .arg(point.y())
                                      .arg(point.z())
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(size.depth()));
                    // One point is enough to report a cabinet; a wrong size would otherwise list
                    // nearly all of its points.
                    break;
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Looks at the type from both ends: the text in the bundle's file has to be one of the known ones,
// and the registered cabinet must have at least one flag set.
void AllSeriesTest::typeStringsAreValid()
{
    QStringList faults;
    for (const Series& series : qAsConst(m_series))
    {
        const QMap<QString, QJsonObject> files = CabinetFiles(series);
        for (auto it = files.begin(); it != files.end(); ++it)
        {
            // A missing type reads as an empty string, which is not in the list and is reported
            // too.
            const QString type = it.value().value(QStringLiteral("type")).toString();
            if (!kTypeNames.contains(type))
                faults.append(QStringLiteral("%1 %2: type \"%3\"").arg(series.sheet, it.key(), type));
        }
        for (LoudspeakerDescriptor_Interface* cabinet : series.cabinets)
        {
            if (cabinet->GetType() == Trevalo::LoudspeakerTypeFlags())
                faults.append(QStringLiteral("%1 %2: no type flags").arg(series.sheet, cabinet->GetName()));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Builds nothing itself. The outlines were made while the plug-ins loaded, and this only looks at
// the warnings initTestCase() kept from then.
void AllSeriesTest::cabinetOutlinesBuildWithoutWarnings()
{
    // A sheet that lacks a shape's dimensions (a monitor without its grill
    // arc, say) gets a makeshift outline and a warning at every start.
    QVERIFY2(OutlineWarnings().isEmpty(), qPrintable(OutlineWarnings().join(QLatin1Char('\n'))));
}

// Gathers who uses which name, then looks for clashes. Cabinet names and series names may have one
// owner only, while a part may appear in several series if its name and number agree everywhere.
void AllSeriesTest::cabinetAndPartNamesAreUniqueAcrossSeries()
{
    Owners seriesOfCabinet;
    Owners sheetOfSeriesName;
    // Part name → number per series, and number → part name per series as
    // the part list names it.
    Owners numbersOfPart;
    // The reverse direction is needed as well: two parts with different names but one number look
    // fine in numbersOfPart and clash only here.
    Owners namesOfNumber;
    for (const Series& series : qAsConst(m_series))
    {
        for (const QString& cabinet : CabinetFiles(series).keys())
            seriesOfCabinet[cabinet].insert(series.sheet, series.sheet);
        auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series.root);
        if (!seriesInterface)
            continue;
        sheetOfSeriesName[seriesInterface->GetName()].insert(series.sheet, series.sheet);
        // The owner key is "sheet cabinet" here and just the sheet for the part list below. Both
        // entries exist side by side, so a cabinet whose own part number differs from its series'
        // part list is found within a single series.
        for (LoudspeakerDescriptor_Interface* cabinet : series.cabinets)
            numbersOfPart[cabinet->GetPartName()].insert(
                series.sheet + QLatin1Char(' ') + cabinet->GetName(), cabinet->GetPartNumber());
        for (const QString& number : seriesInterface->GetPartNumbers(Trevalo::PartAll))
        {
            const QString name = seriesInterface->GetPartName(number);
            // Ends the whole test at the first nameless number, unlike the clashes, which are
            // collected.
            QVERIFY2(
                !name.isEmpty(), qPrintable(QStringLiteral("%1 lists %2 without a name").arg(series.sheet, number)));
            numbersOfPart[name].insert(series.sheet, number);
            namesOfNumber[number].insert(series.sheet, name);
        }
    }
    QStringList faults;
    for (auto it = seriesOfCabinet.begin(); it != seriesOfCabinet.end(); ++it)
    {
        // The number of owners counts here, not their values: a cabinet name in two sheets is
        // reported even if both describe the same thing.
        if (it.value().size() > 1)
            faults.append(QStringLiteral("cabinet %1 in %2").arg(it.key(), it.value().keys().join(", ")));
    }
    for (auto it = sheetOfSeriesName.begin(); it != sheetOfSeriesName.end(); ++it)
    {
        if (it.value().size() > 1)
            faults.append(QStringLiteral("series name %1 of %2").arg(it.key(), it.value().keys().join(", ")));
    }
    // Here the values count: two series listing one part under the same number are no clash.
    faults += Conflicts(numbersOfPart, QStringLiteral("part"));
    faults += Conflicts(namesOfNumber, QStringLiteral("part number"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// First compares the files that bundles have in common, then the cabinets that one series offers
// from another.
void AllSeriesTest::sharedPartsAreEqual()
{
    // A part that two series ship (a common frame) is one file: both
    // bundles must hold the same bytes, or the one registered first decides
    // what the other series reads.
    QMap<QString, QPair<QString, QByteArray>> firstCopy;
    QStringList faults;
    int shared = 0;
    for (const Series& series : qAsConst(m_series))
    {
        for (const QString& file : series.resources)
        {
            QFile resource(series.bundleRoot + file);
            if (!resource.open(QIODevice::ReadOnly))
            {
                faults.append(QStringLiteral("%1 %2 does not open").arg(series.sheet, file));
                continue;
            }
            const QByteArray content = resource.readAll();
            // The first series in name order sets the reference, and each later copy is compared
            // with it. Equality with one reference is enough to make all copies equal.
            const auto first = firstCopy.constFind(file);
            if (first == firstCopy.constEnd())
            {
                firstCopy.insert(file, qMakePair(series.sheet, content));
                continue;
            }
            ++shared;
            if (first->second != content)
                faults.append(QStringLiteral("%1 differs between %2 and %3").arg(file, first->first, series.sheet));
        }
    }

    // Another series' cabinet that a series offers is its owner's
    // descriptor, named in the part list as its owner names it.
    LoudspeakerDescriptorProvider* registry = m_provider.GetLoudspeakerDescriptorProvider();
    for (const Series& series : qAsConst(m_series))
    {
        auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series.root);
        if (!seriesInterface)
            continue;
        const QStringList numbers = seriesInterface->GetPartNumbers(Trevalo::PartLoudspeakers);
        for (QObject* object : seriesInterface->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(-1)))
        {
            auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
            const QObject* owner = registry->GetOwner(cabinet->GetName());
            // A series' own cabinets need no comparison; what remains are those registered by
            // another plug-in.
            if (owner == series.root)
                continue;
            // Compares addresses: the offered object has to be the registered one itself, so an
            // equal but separate descriptor is reported.
            if (registry->GetLoudspeakerDescriptor(cabinet->GetName()) != object)
                faults.append(QStringLiteral("%1 offers a copy of %2").arg(series.sheet, cabinet->GetName()));
            // The cast is needed because the registry hands out a const owner while the interface
            // pointer is not const. A null owner stays null through qobject_cast and is skipped
            // below.
            auto* ownerSeries = qobject_cast<LoudspeakerSeries_Interface*>(const_cast<QObject*>(owner));
            // A series may offer a cabinet without listing its number; there is then no name to
            // compare.
            if (!ownerSeries || !numbers.contains(cabinet->GetPartNumber()))
                continue;
            const QString name = seriesInterface->GetPartName(cabinet->GetPartNumber());
            if (name != ownerSeries->GetPartName(cabinet->GetPartNumber()))
                faults.append(QStringLiteral("%1 names %2 \"%3\", %4 \"%5\"")
                                  .arg(series.sheet, cabinet->GetPartNumber(), name, ownerSeries->GetName(),
                                      ownerSeries->GetPartName(cabinet->GetPartNumber())));
        }
    }
    qInfo().noquote() << QStringLiteral("%1 resource files are shipped by more than one series").arg(shared);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Holds the list file and the plug-ins to each other in both directions: a cabinet without data
// has to be listed, and a listed cabinet has to exist and still lack data.
void AllSeriesTest::cabinetsWithoutDirectivityAreTheListedOnes()
{
    // "<sheet> <cabinet>" per line; '#' starts a comment.
    QFile listFile(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/allseries/cabinets-without-directivity.txt"));
    QVERIFY(listFile.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, QStringList> expected;
    for (const QString& line : QString::fromUtf8(listFile.readAll()).split(QLatin1Char('\n')))
    {
        // The line "Jade A B # note" first loses its comment and then splits at the first space
        // into the series "Jade" and the cabinet "A B". Cabinet names may therefore contain
        // spaces, but sheet names may not.
        const QString entry = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (entry.isEmpty())
            continue;
        expected[entry.section(QLatin1Char(' '), 0, 0)].append(entry.section(QLatin1Char(' '), 1).trimmed());
    }

    QString table = QStringLiteral("Cabinets without directivity data (they add nothing to SPL maps):\n");
    // A negative field width aligns to the left, so the heading and the rows below share their
    // columns as long as the widths are the same.
    table += QStringLiteral("%1 %2 %3\n")
                 .arg(QStringLiteral("series"), -12)
                 .arg(QStringLiteral("cabinet"), -28)
                 .arg(QStringLiteral("type"));
    QStringList faults;
    for (const Series& series : qAsConst(m_series))
    {
        QStringList without;
        for (LoudspeakerDescriptor_Interface* cabinet : series.cabinets)
        {
            if (cabinet->HasBalloonData())
                continue;
            without.append(cabinet->GetName());
            table += QStringLiteral("%1 %2 0x%3\n")
                         .arg(series.sheet, -12)
                         .arg(cabinet->GetName(), -28)
                         .arg(int(cabinet->GetType()), 0, 16);
        }
        without.sort();
        // take() also removes the entry, so what is left in the map after the loop belongs to
        // names without a record. For a series that is not listed it gives an empty list.
        QStringList listed = expected.take(series.sheet);
        listed.sort();
        // With A and B lacking data and B and C listed, A ends up here and C in the list of
        // measured ones, while B is as expected.
        QStringList unlisted;
        for (const QString& cabinet : qAsConst(without))
        {
            if (!listed.contains(cabinet))
                unlisted.append(cabinet);
        }
        QStringList measured;
        for (const QString& cabinet : qAsConst(listed))
        {
            if (!without.contains(cabinet))
                measured.append(cabinet);
        }
        if (!unlisted.isEmpty())
            faults.append(
                QStringLiteral("%1: no directivity data, not listed: %2").arg(series.sheet, unlisted.join(", ")));
        if (!measured.isEmpty())
            faults.append(QStringLiteral("%1: listed, but has directivity data or is gone: %2")
                              .arg(series.sheet, measured.join(", ")));
    }
    qInfo().noquote() << table;
    // Only logged and not counted as a fault, so the list may name a series that this build does
    // not have.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        qInfo().noquote() << QStringLiteral("Listed, not built: %1 %2").arg(it.key(), it.value().join(", "));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Provides a main() with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(AllSeriesTest)
#include "tst_allseries.moc"
