/*
 * Loads the Feldspar plug-in library by itself and checks which subwoofers it gathers from a
 * descriptor registry that the test controls. Register writes a small JSON file, builds a
 * descriptor from it and adds it to m_registry; the plug-in sees that registry once it is passed
 * to InitializeLoudspeakerDescriptorProvider, and is then queried through m_series. The library is
 * loaded in init and unloaded in cleanup around every test function and data row, so a provider
 * stored by one test is gone in the next.
 */
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/Plugin_Interface.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{

// The build has to define TREVALO_STAGE_PLUGIN_DIR as a string literal, since it is joined to the
// file name by literal concatenation.
const QString kPluginFile = QStringLiteral(TREVALO_STAGE_PLUGIN_DIR "/libFeldspar.so");

// The input of Register. The two counts default to 1, so most tests give just a name and a part
// number.
struct Sub
{
    QString name;
    QString partNumber;
    int perSubArrayPosition = 1;
    int perMixedSubArrayPosition = 1;
};

// An object without the cabinet interface becomes a placeholder text, so a wrong entry shows up as
// a failed comparison and not as a null dereference.
QStringList NamesOf(const QList<QObject*>& objects)
{
    QStringList names;
    for (QObject* object : objects)
    {
        auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
        names.append(cabinet ? cabinet->GetName() : QStringLiteral("<no cabinet>"));
    }
    return names;
}

} // namespace

// The mixed SUB array loaded on its own against a registry that the test
// fills with stand-in subwoofers of other series, so that which of the
// gathered names exist is under the test's control.
class FeldsparTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void withoutProviderEverythingIsEmpty();
    void nullProviderKeepsTheStoredOne();
    void gathersOnlyRegisteredNamesInItsOwnOrder();
    void flagsAreComparedAsAWhole_data();
    void flagsAreComparedAsAWhole();
    void subArrayDefaultNeedsTopazSub();
    void seesRegistrationsAndRemovalsAtTheNextCall();
    void partNumbersKeepEveryGatheredDescriptor();
    void cabinetsPerPositionAreThoseOfMixedArrays();
    void registersNothingAndRemovesNothing();

private:
    // A stand-in descriptor read from a file, owned by m_owner.
    LoudspeakerDescriptor* Register(const Sub& sub);

    // The loader keeps the library in memory. m_plugin and m_series are plain pointers into it and
    // are valid only until unload.
    std::unique_ptr<QPluginLoader> m_loader;
    QObject* m_plugin = nullptr;
    LoudspeakerSeries_Interface* m_series = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QObject> m_owner;
    std::unique_ptr<LoudspeakerDescriptorProvider> m_registry;
};

void FeldsparTest::init()
{
    // instance() loads the library and returns null on failure. Because cleanup unloaded it, the
    // plug-in object is created afresh here and has no provider yet, which
    // withoutProviderEverythingIsEmpty relies on.
    m_loader = std::make_unique<QPluginLoader>(kPluginFile);
    m_plugin = m_loader->instance();
    QVERIFY2(m_plugin, qPrintable(m_loader->errorString()));
    m_series = qobject_cast<LoudspeakerSeries_Interface*>(m_plugin);
    QVERIFY(m_series);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_owner = std::make_unique<QObject>();
    m_registry = std::make_unique<LoudspeakerDescriptorProvider>();
}

void FeldsparTest::cleanup()
{
    // The registry holds plain pointers to descriptors that belong to m_owner, so it goes first
    // and never lists deleted objects. The library comes last. The temporary directory stays until
    // the next init replaces it.
    m_registry.reset();
    m_owner.reset();
    // The plug-in object goes with the library.
    if (m_loader)
        m_loader->unload();
    // When a test has already unloaded the library, the unload above just returns false, which is
    // ignored.
    m_loader.reset();
    m_plugin = nullptr;
    m_series = nullptr;
}

// Returns null when the file cannot be written, the descriptor is not valid or the registry
// refuses it, so callers wrap it in QVERIFY. The plug-in need not know the registry yet, and a
// descriptor may be added before or after it does.
LoudspeakerDescriptor* FeldsparTest::Register(const Sub& sub)
{
    QJsonObject json{{"name", sub.name}, {"partNumber", sub.partNumber}, {"type", "Sub"},
        {"defaultCabinetsPerSubArrayPosition", sub.perSubArrayPosition},
        {"defaultCabinetsPerMixedSubArrayPosition", sub.perMixedSubArrayPosition}};
    // The hash of the name gives a plain number as file name, so blanks or a mere difference in
    // case between names do not matter to the file system.
    const QString path = QDir(m_dir->path()).filePath(QString::number(qHash(sub.name)) + QStringLiteral(".json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(json).toJson()) < 0)
        return nullptr;
    // Closing flushes the buffered text; the descriptor opens the same path right after and would
    // otherwise find an incomplete file.
    file.close();
    auto* descriptor = new LoudspeakerDescriptor(path, m_owner.get());
    // An invalid descriptor never reaches the registry, and a rejected one still has m_owner as
    // its parent and is deleted with it.
    if (!descriptor->IsValid() || !m_registry->AddLoudspeakerDescriptor(descriptor))
        return nullptr;
    return descriptor;
}

void FeldsparTest::withoutProviderEverythingIsEmpty()
{
    QVERIFY(m_series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll)).isEmpty());
    QVERIFY(m_series->GetPartNumbers(Trevalo::PartAll).isEmpty());
    QVERIFY(!m_series->GetLoudspeakerDescriptor(QStringLiteral("Topaz-SUB")));
    QVERIFY(!m_series->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorSubArray)));
    // QString compares null and empty as equal, so either answer passes.
    QCOMPARE(m_series->GetPartName(QStringLiteral("12101")), QString());
}

void FeldsparTest::nullProviderKeepsTheStoredOne()
{
    auto* plugin = qobject_cast<Plugin_Interface*>(m_plugin);
    QVERIFY(plugin);
    QVERIFY(Register({QStringLiteral("Jasper-SUB"), QStringLiteral("06101")}));

    // Jasper-SUB is already registered, yet a null provider with nothing stored before it must
    // leave the plug-in empty.
    plugin->InitializeLoudspeakerDescriptorProvider(nullptr);
    QVERIFY(m_series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll)).isEmpty());

    plugin->InitializeLoudspeakerDescriptorProvider(m_registry.get());
    // The null arrives after a real registry this time and must not displace it, so the cabinet is
    // still found.
    plugin->InitializeLoudspeakerDescriptorProvider(nullptr);
    QCOMPARE(NamesOf(m_series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll))),
        QStringList{QStringLiteral("Jasper-SUB")});

    // A second registry replaces the first.
    LoudspeakerDescriptorProvider other;
    // The new registry is empty, so an empty result proves the switch. It is local to this
    // function, and the call below is the last one made on the series here.
    plugin->InitializeLoudspeakerDescriptorProvider(&other);
    QVERIFY(m_series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll)).isEmpty());
}

void FeldsparTest::gathersOnlyRegisteredNamesInItsOwnOrder()
{
    // Registered out of the gathering order, with names the plug-in does
    // not gather (another case, another series) among them.
    for (const Sub& sub : {Sub{"Citrine-SUB", "99901"}, Sub{"Opal-SUB", "10101"}, Sub{"topaz-sub", "99902"},
             Sub{"1xGranite upright", "12101"}, Sub{"Quartz-SUB", "03101"}, Sub{"Topaz-INFRA", "99903"}})
        QVERIFY(Register(sub));
    qobject_cast<Plugin_Interface*>(m_plugin)->InitializeLoudspeakerDescriptorProvider(m_registry.get());

    // Six names are registered and four come back, in the plug-in's order and not in that of
    // registration: Topaz-INFRA was added last and leads. Names match by case, so topaz-sub is
    // left out.
    const QStringList expected{"Topaz-INFRA", "1xGranite upright", "Opal-SUB", "Citrine-SUB"};
    const QList<QObject*> gathered =
        m_series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll));
    QCOMPARE(NamesOf(gathered), expected);
    // The registry's own objects, not copies.
    QCOMPARE(gathered.at(2), static_cast<QObject*>(m_registry->GetLoudspeakerDescriptor(QStringLiteral("Opal-SUB"))));

    QCOMPARE(m_series->GetLoudspeakerDescriptor(QStringLiteral("Opal-SUB")), gathered.at(2));
    // The lookup by name follows the same list: topaz-sub and Quartz-SUB are in the registry but
    // not gathered, whereas Granite is a gathered name that is not registered here.
    QVERIFY(!m_series->GetLoudspeakerDescriptor(QStringLiteral("topaz-sub")));
    QVERIFY(!m_series->GetLoudspeakerDescriptor(QStringLiteral("Quartz-SUB")));
    QVERIFY(!m_series->GetLoudspeakerDescriptor(QStringLiteral("Granite")));
}

void FeldsparTest::flagsAreComparedAsAWhole_data()
{
    // The flags travel as int and become DescriptorTypeFlags again in the test.
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("gathers");
    QTest::newRow("all") << int(Trevalo::DescriptorAll) << true;
    QTest::newRow("SUB array") << int(Trevalo::DescriptorSubArray) << true;
    QTest::newRow("sub") << int(Trevalo::DescriptorSub) << true;
    // This row decides the rule: each flag alone gathers, but the two together do not, which a
    // bitwise test would let through.
    QTest::newRow("SUB array and sub") << int(Trevalo::DescriptorSubArray | Trevalo::DescriptorSub) << false;
    QTest::newRow("main array") << int(Trevalo::DescriptorMainArray) << false;
    QTest::newRow("point source") << int(Trevalo::DescriptorPointSource) << false;
    QTest::newRow("additional amplifier") << int(Trevalo::DescriptorAdditionalAmplifier) << false;
    QTest::newRow("point-source sub") << int(Trevalo::DescriptorPointSource | Trevalo::DescriptorSub) << false;
}

void FeldsparTest::flagsAreComparedAsAWhole()
{
    QFETCH(int, flags);
    QFETCH(bool, gathers);
    QVERIFY(Register({QStringLiteral("Cobalt-SUB"), QStringLiteral("13101")}));
    qobject_cast<Plugin_Interface*>(m_plugin)->InitializeLoudspeakerDescriptorProvider(m_registry.get());
    const QStringList names = NamesOf(m_series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(flags)));
    QCOMPARE(names, gathers ? QStringList{QStringLiteral("Cobalt-SUB")} : QStringList());
}

void FeldsparTest::subArrayDefaultNeedsTopazSub()
{
    const auto subArray = Trevalo::DescriptorTypeFlags(Trevalo::DescriptorSubArray);
    QVERIFY(Register({QStringLiteral("Granite"), QStringLiteral("12101")}));
    qobject_cast<Plugin_Interface*>(m_plugin)->InitializeLoudspeakerDescriptorProvider(m_registry.get());
    // Granite is gathered, but it does not stand in as the default.
    QVERIFY(!m_series->GetDefaultLoudspeakerDescriptor(subArray));

    // Added after the provider was handed over, and found without handing it over again.
    LoudspeakerDescriptor* topaz = Register({QStringLiteral("Topaz-SUB"), QStringLiteral("99904")});
    QVERIFY(topaz);
    QCOMPARE(m_series->GetDefaultLoudspeakerDescriptor(subArray), static_cast<QObject*>(topaz));
    // Only the plain SUB array flag has a default; the other two gather cabinets but name none,
    // even with Topaz-SUB present.
    QVERIFY(!m_series->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorSub)));
    QVERIFY(!m_series->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll)));
}

void FeldsparTest::seesRegistrationsAndRemovalsAtTheNextCall()
{
    const auto all = Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll);
    qobject_cast<Plugin_Interface*>(m_plugin)->InitializeLoudspeakerDescriptorProvider(m_registry.get());
    // This empty answer must not be kept, or the registration that follows would go unseen.
    QVERIFY(m_series->GetLoudspeakerDescriptors(all).isEmpty());

    QVERIFY(Register({QStringLiteral("Jasper-SUB"), QStringLiteral("06101")}));
    QCOMPARE(NamesOf(m_series->GetLoudspeakerDescriptors(all)), QStringList{QStringLiteral("Jasper-SUB")});
    QCOMPARE(m_series->GetPartNumbers(Trevalo::PartAll), QStringList{QStringLiteral("06101")});

    // The second argument is the object that Register made the descriptor's parent. After the
    // removal the list, the lookup by name and the part name must all forget the cabinet.
    m_registry->RemoveLoudspeakerDescriptor(QStringLiteral("Jasper-SUB"), m_owner.get());
    QVERIFY(m_series->GetLoudspeakerDescriptors(all).isEmpty());
    QVERIFY(!m_series->GetLoudspeakerDescriptor(QStringLiteral("Jasper-SUB")));
    QCOMPARE(m_series->GetPartName(QStringLiteral("06101")), QString());
}

void FeldsparTest::partNumbersKeepEveryGatheredDescriptor()
{
    // Two models of one article and one without a number.
    for (const Sub& sub : {Sub{"Cobalt-SUB", "13101"}, Sub{"1xCobalt-SUB upright", "13101"}, Sub{"Granite", ""}})
        QVERIFY(Register(sub));
    qobject_cast<Plugin_Interface*>(m_plugin)->InitializeLoudspeakerDescriptorProvider(m_registry.get());

    // One entry for each gathered descriptor, neither merged nor filtered: Granite was registered
    // last but leads with its empty number, and 13101 appears twice.
    const QStringList expected{"", "13101", "13101"};
    QCOMPARE(m_series->GetPartNumbers(Trevalo::PartAll), expected);
    QCOMPARE(m_series->GetPartNumbers(Trevalo::PartLoudspeakers), expected);
    QVERIFY(m_series->GetPartNumbers(Trevalo::PartRiggingHardware).isEmpty());
    QVERIFY(m_series->GetPartNumbers(Trevalo::PartType(3)).isEmpty());
    // The first in gathering order names the article.
    QCOMPARE(m_series->GetPartName(QStringLiteral("13101")), QStringLiteral("Cobalt-SUB"));
    QCOMPARE(m_series->GetPartName(QStringLiteral("13102")), QString());
}

void FeldsparTest::cabinetsPerPositionAreThoseOfMixedArrays()
{
    // The counts 2 and 3 differ from each other and from the fallback 1, so the answer 3 can only
    // come from the value for mixed arrays.
    constexpr int kPerSubArrayPosition = 2;
    constexpr int kPerMixedPosition = 3;
    LoudspeakerDescriptor* opal =
        Register({QStringLiteral("Opal-SUB"), QStringLiteral("10101"), kPerSubArrayPosition, kPerMixedPosition});
    QVERIFY(opal);
    qobject_cast<Plugin_Interface*>(m_plugin)->InitializeLoudspeakerDescriptorProvider(m_registry.get());
    QCOMPARE(m_series->GetDefaultCabinetsPerSubArrayPosition(opal), kPerMixedPosition);
    // Null and an object that is no cabinet both fall back to 1.
    QCOMPARE(m_series->GetDefaultCabinetsPerSubArrayPosition(nullptr), 1);
    QObject notACabinet;
    QCOMPARE(m_series->GetDefaultCabinetsPerSubArrayPosition(&notACabinet), 1);
}

void FeldsparTest::registersNothingAndRemovesNothing()
{
    QVERIFY(Register({QStringLiteral("Granite"), QStringLiteral("12101")}));
    qobject_cast<Plugin_Interface*>(m_plugin)->InitializeLoudspeakerDescriptorProvider(m_registry.get());
    // Being given the registry adds no names of the plug-in's own.
    QCOMPARE(m_registry->GetLoudspeakerDescriptorNames(), QStringList{QStringLiteral("Granite")});

    // Unloading deletes the plug-in object, so both pointers are cleared at once. The registry
    // must still hand out Granite afterwards, which shows that the plug-in takes nothing with it.
    QVERIFY(m_loader->unload());
    m_plugin = nullptr;
    m_series = nullptr;
    QVERIFY(m_registry->GetLoudspeakerDescriptor(QStringLiteral("Granite")));
}

QTEST_GUILESS_MAIN(FeldsparTest)
#include "tst_feldspar.moc"
