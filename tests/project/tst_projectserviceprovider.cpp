/*
 * Checks the object that hands out a project's unique id manager, table versions and settings as
 * shared pointers. Each test builds its providers without a parent, changes the services through
 * the pointers and reads the result back. CopyFrom is the main subject: it carries contents across
 * while the target keeps its own three objects, so pointers fetched earlier stay valid. A small
 * second implementation of the interface stands in as a source that CopyFrom has to leave alone.
 */
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/ProjectSettings.h"

#include "ProjectDbFixture.h"

#include <QtTest>

namespace
{

// Implements the interface without being the provider class.
class ForeignProvider : public ProjectServiceProvider_Interface
{
public:
    ForeignProvider()
        : m_ids(QSharedPointer<UniqueIdManager>::create()), m_versions(QSharedPointer<TableVersions>::create()),
          m_settings(QSharedPointer<ProjectSettings>::create(nullptr, m_versions))
    {
        // The contents differ from those of a fresh provider (id 42 in use, tables listed, 310 K
        // instead of 293.16), so anything copied from here would show in the target.
        m_ids->AddUniqueId(Trevalo::DataTypeCabinet, 42, false);
        QVERIFY(m_versions->InitDbTableVersions(33).IsSuccess());
        m_settings->SetTemperature(310.0);
    }
    virtual ~ForeignProvider() = default;

    QSharedPointer<UniqueIdManager> GetUniqueIdManager() const override { return m_ids; }
    QSharedPointer<TableVersions> GetTableVersions() const override { return m_versions; }
    QSharedPointer<ProjectSettings> GetProjectSettings() const override { return m_settings; }
    void CopyFrom(const ProjectServiceProvider_Interface*) override {}

private:
    QSharedPointer<UniqueIdManager> m_ids;
    // Has to stay declared before m_settings: members are initialised in declaration order, and
    // the settings receive this pointer in the constructor.
    QSharedPointer<TableVersions> m_versions;
    QSharedPointer<ProjectSettings> m_settings;
};

} // namespace

class TestProjectServiceProvider : public QObject
{
    Q_OBJECT

private slots:
    void createsItsThreeServices();
    void answersTheInterfaceCast();
    void copyFromCopiesContentsIntoTheSameObjects();
    void copyFromIgnoresNullAndForeignProviders();
    void copiedSettingsKeepReadingTheirOwnTableVersions();
    void selfAssignmentKeepsEverything();
};

void TestProjectServiceProvider::createsItsThreeServices()
{
    ProjectServiceProvider provider(nullptr);
    QVERIFY(provider.GetUniqueIdManager());
    QVERIFY(provider.GetTableVersions());
    QVERIFY(provider.GetProjectSettings());
    // The shared pointers own the services; a QObject parent would delete them a second time.
    QVERIFY(provider.GetUniqueIdManager()->parent() == nullptr);
    QVERIFY(provider.GetTableVersions()->parent() == nullptr);
    QVERIFY(provider.GetProjectSettings()->parent() == nullptr);
    QCOMPARE(provider.GetUniqueIdManager(), provider.GetUniqueIdManager());
    QVERIFY(provider.GetTableVersions()->GetTableNames().isEmpty());

    // The services outlive the provider while someone holds them.
    QSharedPointer<UniqueIdManager> ids;
    {
        auto shared = QSharedPointer<ProjectServiceProvider>::create(nullptr);
        QSharedPointer<ProjectServiceProvider_Interface> asInterface = shared;
        ids = asInterface->GetUniqueIdManager();
    }
    // The provider went out of scope above, so this call works only because ids still holds the
    // manager. Passing 0 to a manager without ids yields 1.
    QCOMPARE(ids->AddUniqueId(Trevalo::DataTypeDevice, 0, false), quint64(1));
}

void TestProjectServiceProvider::answersTheInterfaceCast()
{
    ProjectServiceProvider provider(nullptr);
    QObject* object = &provider;
    // The interface is a second base class, so its address may differ from that of the QObject;
    // the cast has to give the adjusted pointer.
    QCOMPARE(qobject_cast<ProjectServiceProvider_Interface*>(object),
        static_cast<ProjectServiceProvider_Interface*>(&provider));
    // qt_metacast answers null for a name it does not know; it has to accept both the class names
    // and the interface identifier.
    QVERIFY(object->qt_metacast("ProjectServiceProvider"));
    QVERIFY(object->qt_metacast("ProjectServiceProvider_Interface"));
    QVERIFY(object->qt_metacast("com.kelvon.Trevalo.ProjectServiceProvider_Interface/1.0"));
}

void TestProjectServiceProvider::copyFromCopiesContentsIntoTheSameObjects()
{
    ProjectServiceProvider target(nullptr);
    ProjectServiceProvider source(nullptr);
    source.GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeSnapshot, 3, false);
    QVERIFY(source.GetTableVersions()->InitDbTableVersions(33).IsSuccess());
    source.GetProjectSettings()->SetHumidity(80.0);
    source.GetProjectSettings()->SetTiltmarkEnabledDefault(true);

    // Fetched before the copy, so that the comparisons below notice if CopyFrom swaps in the
    // source's objects or new ones.
    const auto ids = target.GetUniqueIdManager();
    const auto versions = target.GetTableVersions();
    const auto settings = target.GetProjectSettings();
    target.CopyFrom(&source);

    QCOMPARE(target.GetUniqueIdManager(), ids);
    QCOMPARE(target.GetTableVersions(), versions);
    QCOMPARE(target.GetProjectSettings(), settings);
    QVERIFY(ids->IsUniqueIdInUse(Trevalo::DataTypeSnapshot, 3));
    QCOMPARE(versions->GetTableNames().size(), 32);
    QCOMPARE(settings->GetHumidity(), 80.0);
    QCOMPARE(settings->GetTiltmarkEnabledDefault(), true);

    // Later changes to the source must not reach the target, which a copy that shared its data
    // would let happen.
    source.GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeSnapshot, 4, false);
    source.GetTableVersions()->Clear();
    source.GetProjectSettings()->SetHumidity(20.0);
    QVERIFY(!ids->IsUniqueIdInUse(Trevalo::DataTypeSnapshot, 4));
    QCOMPARE(versions->GetTableNames().size(), 32);
    QCOMPARE(settings->GetHumidity(), 80.0);
}

void TestProjectServiceProvider::copyFromIgnoresNullAndForeignProviders()
{
    ProjectServiceProvider target(nullptr);
    target.GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeCabinet, 1, false);
    const ForeignProvider foreign;

    target.CopyFrom(nullptr);
    target.CopyFrom(&foreign);

    QVERIFY(target.GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeCabinet, 1));
    QVERIFY(!target.GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeCabinet, 42));
    QVERIFY(target.GetTableVersions()->GetTableNames().isEmpty());
    QCOMPARE(target.GetProjectSettings()->GetTemperature(), 293.16);
}

void TestProjectServiceProvider::copiedSettingsKeepReadingTheirOwnTableVersions()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('Humidity', 70)")));

    ProjectServiceProvider target(nullptr);
    ProjectServiceProvider source(nullptr);
    QVERIFY(source.GetTableVersions()->InitDbTableVersions(33).IsSuccess());
    // The settings look up their table version when they read. Had the copy also taken over the
    // source's TableVersions pointer, the Clear below would leave Read without a version and it
    // would fail.
    target.CopyFrom(&source);

    // The other project moves on to another file.
    source.GetTableVersions()->Clear();

    const Trevalo::ReturnData result = target.GetProjectSettings()->Read(db.Connection());
    QCOMPARE(result.code, Trevalo::ReturnSuccess);
    QCOMPARE(target.GetProjectSettings()->GetHumidity(), 70.0);
}

void TestProjectServiceProvider::selfAssignmentKeepsEverything()
{
    ProjectServiceProvider provider(nullptr);
    provider.GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeVenueObject, 5, false);
    QVERIFY(provider.GetTableVersions()->InitDbTableVersions(33).IsSuccess());
    provider.GetProjectSettings()->SetTemperature(280.0);

    // A copy that emptied the target before reading the source would lose everything here, as both
    // are the same object.
    provider.CopyFrom(&provider);

    QVERIFY(provider.GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeVenueObject, 5));
    QCOMPARE(provider.GetTableVersions()->GetTableNames().size(), 32);
    QCOMPARE(provider.GetProjectSettings()->GetTemperature(), 280.0);
}

// Starts a QCoreApplication, so the test needs no display. The moc include follows because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProjectServiceProvider)
#include "tst_projectserviceprovider.moc"
