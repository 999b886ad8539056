/*
 * Checks a registry that maps exact names to loudspeaker descriptors without owning them. Before
 * each test, init() makes two owner objects and a temporary directory; Make() writes a small JSON
 * file there and reads it back as a descriptor belonging to one of the owners, and the test
 * registers it with a local provider. Ownership runs through the checks: whose registration of a
 * name counts, who may remove it, and what a lookup yields once the owner has been destroyed.
 */
#include "DescriptorTestSupport.h"

#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestLoudspeakerDescriptorProvider : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findsByExactName();
    void firstRegistrationWins();
    void ignoresNullAndRepeats();
    void listLookupAppends();
    void removal_data();
    void removal();
    void removesEverythingOfOneOwner();
    void destroyedDescriptorReadsAsAbsent();

private:
    // A descriptor named name, read from a file, owned by series.
    LoudspeakerDescriptor* Make(const QString& name, QObject* series, double weight = 0.0);

    std::unique_ptr<QTemporaryDir> m_directory;
    // The two owners take the place of loaded series. Destroying one also destroys the descriptors
    // that Make() created for it, which the last test uses to simulate an unload.
    std::unique_ptr<QObject> m_seriesA;
    std::unique_ptr<QObject> m_seriesB;
    // Not reset by init(): Qt Test runs the test functions on one object, so the number keeps
    // rising across tests.
    int m_files = 0;
};

LoudspeakerDescriptor* TestLoudspeakerDescriptorProvider::Make(const QString& name, QObject* series, double weight)
{
    const QJsonObject json{{"name", name}, {"type", "Sub"}, {"cabinet", QJsonObject{{"weight", weight}}}};
    // The counter gives each call a file of its own, d1.json, then d2.json, so two descriptors
    // with the same name never share or overwrite a file.
    const QString path = DescriptorTestSupport::WriteFile(
        QDir(m_directory->path()), QStringLiteral("d%1.json").arg(++m_files), QJsonDocument(json).toJson());
    auto* descriptor = new LoudspeakerDescriptor(path, series);
    // QVERIFY expands to a bare return and so cannot be used in a function that returns a pointer;
    // a broken fixture therefore aborts the run.
    if (!descriptor->IsValid())
        qFatal("fixture not readable");
    return descriptor;
}

void TestLoudspeakerDescriptorProvider::init()
{
    m_directory = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid());
    m_seriesA = std::make_unique<QObject>();
    m_seriesA->setObjectName("A");
    m_seriesB = std::make_unique<QObject>();
    m_seriesB->setObjectName("B");
}

void TestLoudspeakerDescriptorProvider::cleanup()
{
    // The provider is a local of the test function and is already gone here, so descriptors
    // destroyed with their owners are no longer registered anywhere.
    m_seriesA.reset();
    m_seriesB.reset();
    m_directory.reset();
}

void TestLoudspeakerDescriptorProvider::findsByExactName()
{
    LoudspeakerDescriptorProvider provider;
    LoudspeakerDescriptor* top = Make("Garnet Top", m_seriesA.get());
    QVERIFY(provider.AddLoudspeakerDescriptor(top));

    QCOMPARE(provider.GetLoudspeakerDescriptor("Garnet Top"), top);
    // Neither letter case nor trailing white space is forgiven, so a name must be stored and
    // looked up in the same spelling.
    QCOMPARE(provider.GetLoudspeakerDescriptor("garnet top"), nullptr);
    QCOMPARE(provider.GetLoudspeakerDescriptor("Garnet Top "), nullptr);
    QCOMPARE(provider.GetOwner("Garnet Top"), m_seriesA.get());
    QCOMPARE(provider.GetLoudspeakerDescriptorNames(), QStringList{"Garnet Top"});
}

void TestLoudspeakerDescriptorProvider::firstRegistrationWins()
{
    LoudspeakerDescriptorProvider provider;
    // The differing weights, 40 and 55, make these two different models under one name, not two
    // copies of the same data.
    LoudspeakerDescriptor* first = Make("Shared Sub", m_seriesA.get(), 40.0);
    LoudspeakerDescriptor* second = Make("Shared Sub", m_seriesB.get(), 55.0);
    QVERIFY(provider.AddLoudspeakerDescriptor(first));

    // Must come before the call that warns. It also makes the warning mandatory: the test fails if
    // no matching message arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"Shared Sub\" .* not registered: the name is taken"));
    QVERIFY(!provider.AddLoudspeakerDescriptor(second));

    QCOMPARE(provider.GetLoudspeakerDescriptor("Shared Sub"), first);
    QCOMPARE(provider.GetOwner("Shared Sub"), m_seriesA.get());
    QList<QObject*> list;
    // The list overload has to agree with the single lookup, so the refused descriptor must not
    // turn up as a second entry.
    provider.GetLoudspeakerDescriptor(list, "Shared Sub");
    QCOMPARE(list, QList<QObject*>{first});
}

void TestLoudspeakerDescriptorProvider::ignoresNullAndRepeats()
{
    LoudspeakerDescriptorProvider provider;
    QVERIFY(!provider.AddLoudspeakerDescriptor(nullptr));
    QVERIFY(provider.GetLoudspeakerDescriptorNames().isEmpty());

    LoudspeakerDescriptor* top = Make("Top", m_seriesA.get());
    QVERIFY(provider.AddLoudspeakerDescriptor(top));
    // The same object again is no conflict: no warning, nothing changes.
    QVERIFY(!provider.AddLoudspeakerDescriptor(top));
    QCOMPARE(provider.GetLoudspeakerDescriptor("Top"), top);
}

void TestLoudspeakerDescriptorProvider::listLookupAppends()
{
    LoudspeakerDescriptorProvider provider;
    LoudspeakerDescriptor* top = Make("Top", m_seriesA.get());
    provider.AddLoudspeakerDescriptor(top);
    // Plain objects already in the caller's list show that the lookup neither clears nor reorders
    // what it is given.
    QObject a, b, c;
    QList<QObject*> list{&a, &b, &c};

    // An unknown name appends nothing, not even a null pointer, so the size stays at 3.
    provider.GetLoudspeakerDescriptor(list, "Unknown");
    QCOMPARE(list.size(), 3);
    provider.GetLoudspeakerDescriptor(list, "Top");
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.last(), top);
    // No check for duplicates is made: the same descriptor is appended again and the size goes
    // from 4 to 5.
    provider.GetLoudspeakerDescriptor(list, "Top");
    QCOMPARE(list.size(), 5);
}

void TestLoudspeakerDescriptorProvider::removal_data()
{
    QTest::addColumn<QString>("remover");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sharedRemains");
    QTest::addColumn<bool>("onlyBRemains");

    QTest::newRow("owner removes its own") << "A"
                                           << "Shared Sub" << false << true;
    // B tried to register "Shared Sub" but was refused, so the entry belongs to A and B's removal
    // must leave it in place.
    QTest::newRow("plug-in that lost the name cannot remove it") << "B"
                                                                 << "Shared Sub" << true << true;
    QTest::newRow("owner removes its other name") << "B"
                                                  << "Only B" << true << false;
    // "none" becomes a null owner in the test function. It matches no entry and must not act as a
    // wildcard that removes a name whoever owns it.
    QTest::newRow("nobody's removal") << "none"
                                      << "Shared Sub" << true << true;
    QTest::newRow("unknown name") << "A"
                                  << "Unknown" << true << true;
}

void TestLoudspeakerDescriptorProvider::removal()
{
    QFETCH(QString, remover);
    QFETCH(QString, name);
    QFETCH(bool, sharedRemains);
    QFETCH(bool, onlyBRemains);

    LoudspeakerDescriptorProvider provider;
    LoudspeakerDescriptor* sharedA = Make("Shared Sub", m_seriesA.get());
    provider.AddLoudspeakerDescriptor(sharedA);
    // The second "Shared Sub" is refused in every row. That sets up an owner, B, that holds one
    // name and lost another.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("name is taken"));
    provider.AddLoudspeakerDescriptor(Make("Shared Sub", m_seriesB.get()));
    provider.AddLoudspeakerDescriptor(Make("Only B", m_seriesB.get()));

    const QObject* owner = remover == "A" ? m_seriesA.get() : remover == "B" ? m_seriesB.get() : nullptr;
    provider.RemoveLoudspeakerDescriptor(name, owner);
    // Compares with A's object rather than with null, so B's refused descriptor taking over the
    // name would not count as the shared one remaining.
    QCOMPARE(provider.GetLoudspeakerDescriptor("Shared Sub") == sharedA, sharedRemains);
    QCOMPARE(provider.GetLoudspeakerDescriptor("Only B") != nullptr, onlyBRemains);

    // A second removal changes nothing further.
    provider.RemoveLoudspeakerDescriptor(name, owner);
    QCOMPARE(provider.GetLoudspeakerDescriptor("Shared Sub") == sharedA, sharedRemains);
    QList<QObject*> list;
    provider.GetLoudspeakerDescriptor(list, "Shared Sub");
    // Zero entries after A's removal also shows that B's refused descriptor is not promoted to the
    // freed name; B would have to register it again.
    QCOMPARE(list.size(), sharedRemains ? 1 : 0);
}

void TestLoudspeakerDescriptorProvider::removesEverythingOfOneOwner()
{
    LoudspeakerDescriptorProvider provider;
    provider.AddLoudspeakerDescriptor(Make("A1", m_seriesA.get()));
    provider.AddLoudspeakerDescriptor(Make("A2", m_seriesA.get()));
    provider.AddLoudspeakerDescriptor(Make("B1", m_seriesB.get()));

    // Takes an owner and no name: A1 and A2 go together, while B1 stays because its owner differs.
    provider.RemoveLoudspeakerDescriptors(m_seriesA.get());
    QCOMPARE(provider.GetLoudspeakerDescriptorNames(), QStringList{"B1"});
}

void TestLoudspeakerDescriptorProvider::destroyedDescriptorReadsAsAbsent()
{
    LoudspeakerDescriptorProvider provider;
    provider.AddLoudspeakerDescriptor(Make("Shared Sub", m_seriesA.get(), 40.0));
    // A series unloaded without removing what it registered.
    m_seriesA.reset();

    // The provider was not told about the destruction, so it has to notice by itself that the
    // object is gone instead of returning a dangling pointer.
    QCOMPARE(provider.GetLoudspeakerDescriptor("Shared Sub"), nullptr);
    QVERIFY(provider.GetLoudspeakerDescriptorNames().isEmpty());
    LoudspeakerDescriptor* replacement = Make("Shared Sub", m_seriesB.get(), 55.0);
    // A dead entry must not block its name: the "name is taken" rule counts living descriptors, so
    // B can now register what A held.
    QVERIFY(provider.AddLoudspeakerDescriptor(replacement));
    QCOMPARE(provider.GetLoudspeakerDescriptor("Shared Sub"), replacement);
}

// Runs on a QCoreApplication, so the test needs no display. The .moc include that follows is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLoudspeakerDescriptorProvider)
#include "tst_loudspeakerdescriptorprovider.moc"
