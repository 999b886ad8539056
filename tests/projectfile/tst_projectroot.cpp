/*
 * Checks the project object itself: access through its interface, change signals, the signal text
 * for the current view, and what clearing, copying and destroying it leave behind. Most slots make
 * a ProjectFixture, which brings a project with its application and managers, and act on the
 * project directly. Files are written only where a test needs a project that has been opened from
 * one. Several tests depend on order, as a value is recorded or a spy connected before the call
 * whose effect is measured.
 */
#include "ProjectFileFixture.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/ExternalDataManager.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SubArray.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

using TestSupport::ProjectFixture;

// Fixtures and temporary directories are local to the slots, so the order in which the slots run
// does not matter.
class tst_ProjectRoot : public QObject
{
    Q_OBJECT

private slots:
    void projectIsReachableByItsInterfaceId()
    {
        ProjectFixture fixture;
        QObject* object = &fixture.project;
        // The cast through QObject works only if the project declares the interface to Qt. The
        // static_cast gives the expected address, since a base class can lie at another address
        // than the object.
        QCOMPARE(qobject_cast<Project_Interface*>(object), static_cast<Project_Interface*>(&fixture.project));
        QVERIFY(object->inherits("TrevaloProject"));
        QCOMPARE(fixture.project.GetProjectInfo()->dbVersion(), kelvon::CoreLib::DataTypes::VersionNumber(2, 2, 0));

        // Without an application the project has no managers, and writing has to return a failure
        // instead of using them.
        TrevaloProject bare(nullptr);
        QVERIFY(!bare.GetSourceGroupsManager());
        QVERIFY(!bare.GetProjectServiceProvider());
        QCOMPARE(bare.WriteToFile(QStringLiteral("x.kvpr")).code, Trevalo::ReturnFailed);
    }

    // The password digest depends on name, date and author, so a change to one of them has to
    // renew it; the comment is not part of it.
    void informationSettersSignalOnlyOnChange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("passwordFollows");
        QTest::newRow("name") << QStringLiteral("name") << true;
        QTest::newRow("date") << QStringLiteral("date") << true;
        QTest::newRow("author") << QStringLiteral("author") << true;
        QTest::newRow("comment keeps the digest") << QStringLiteral("comment") << false;
    }

    void informationSettersSignalOnlyOnChange()
    {
        QFETCH(QString, field);
        QFETCH(bool, passwordFollows);
        ProjectFixture fixture;
        TrevaloProject& project = fixture.project;
        // The same round gives the same value, so calling it twice with 1 is a change followed by
        // a repeat. The round also serves as a day in January and must stay within 1 to 31.
        const auto set = [&](int round) {
            if (field == QLatin1String("name"))
                project.SetName(QStringLiteral("Name %1").arg(round));
            else if (field == QLatin1String("date"))
                project.SetDate(QDate(2020, 1, round));
            else if (field == QLatin1String("author"))
                project.SetAuthor(QStringLiteral("Author %1").arg(round));
            else
                project.SetComments(QStringLiteral("Comment %1").arg(round));
        };
        // Time and digest are read before the first change, as references for the checks below.
        const QTime timeOfDay = project.GetProjectInfo()->projectDateTimeUTC().time();
        const QByteArray digest = project.GetProjectInfo()->passwordEncrypted();
        QSignalSpy information(&project, &TrevaloProject::ProjectInformationChanged);
        QSignalSpy modified(&project, &TrevaloProject::Modified);

        set(1);
        QCOMPARE(information.count(), 1);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(project.GetProjectInfo()->passwordEncrypted() != digest, passwordFollows);
        set(1);
        // The spies keep counting, so a total still at 1 means the repeated value sent nothing.
        QCOMPARE(information.count(), 1);
        QCOMPARE(modified.count(), 1);
        // SetDate takes a date only and has to keep the time of day already stored.
        if (field == QLatin1String("date"))
            QCOMPARE(project.GetProjectInfo()->projectDateTimeUTC().time(), timeOfDay);
        if (field == QLatin1String("comment"))
            QVERIFY(!fixture.application.m_hintShown);
    }

    // The group column is 0 for no selection, 1 for a main array and 3 for a SUB array. A main
    // array shows two frequencies and fills an absent second one with 0 Hz, a SUB array shows one.
    // In the 3D plot the frequency appears without a selection, and -1 there reads "BB pink".
    void simulatedSignalText_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<double>>("frequencies");
        QTest::addColumn<QString>("expected");
        const int sources = ApplicationExtended_Interface::ViewSources;
        QTest::newRow("main array with two frequencies")
            << sources << 1 << QList<double>{1000, 4000} << QStringLiteral("1000 Hz, 4000 Hz | 6.0 dBu");
        QTest::newRow("main array with one frequency")
            << sources << 1 << QList<double>{1000} << QStringLiteral("1000 Hz, 0 Hz | 6.0 dBu");
        QTest::newRow("SUB array") << sources << 3 << QList<double>{63} << QStringLiteral("63 Hz | 6.0 dBu");
        QTest::newRow("nothing selected") << sources << 0 << QList<double>{1000} << QStringLiteral(" | 6.0 dBu");
        QTest::newRow("3D plot, broadband") << int(ApplicationExtended_Interface::View3dPlot) << 0 << QList<double>{-1}
                                            << QStringLiteral("BB pink | 6.0 dBu");
        QTest::newRow("home page") << int(ApplicationExtended_Interface::ViewHome) << 0 << QList<double>{1000}
                                   << QStringLiteral("--");
    }

    void simulatedSignalText()
    {
        QFETCH(int, view);
        QFETCH(int, group);
        QFETCH(QList<double>, frequencies);
        QFETCH(QString, expected);
        ProjectFixture fixture;
        fixture.application.SetSelectedView(static_cast<ApplicationExtended_Interface::ViewType>(view));
        fixture.project.GetViewManager()->SetSignalLevel(6.0);
        const auto services = fixture.project.GetProjectServiceProvider();
        // Stays null for group 0, which then skips both adding and selecting.
        QSharedPointer<SourceGroup_Abstract> selected;
        if (group == 1)
            selected = QSharedPointer<MainArrayController>(
                new MainArrayController(&fixture.application, services, true), &QObject::deleteLater);
        else if (group == 3)
            selected = QSharedPointer<SubArray>::create(&fixture.application, services);
        if (selected)
        {
            // The group joins the project first, so that the selection refers to one the manager
            // knows.
            fixture.project.GetSourceGroupsManager()->AddSourceGroup(selected);
            fixture.project.GetSourceGroupsManager()->SetSelectedSources({selected});
        }
        // The selection sets the list from the mapping frequencies; the text
        // is checked against a list set afterwards.
        fixture.project.GetViewManager()->SetGainReductionFrequencies(frequencies);
        QCOMPARE(fixture.project.GetSimulatedSignalString(), expected);
    }

    // A project's groups go by deleteLater: a fixture that ends lets them
    // go before its application does, so that what they queued (a main
    // array's aiming sections) cannot reach them in a later event loop,
    // with the application they ask gone.
    void fixtureTakesItsGroupsWithIt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("main array") << int(Trevalo::SourceGroupMainArray);
        QTest::newRow("SUB array") << int(Trevalo::SourceGroupSubArray);
    }

    void fixtureTakesItsGroupsWithIt()
    {
        QFETCH(int, kind);
        // A QPointer does not keep its object alive and turns null when the object is destroyed,
        // so it can tell afterwards whether the group is gone.
        QPointer<QObject> group;
        {
            ProjectFixture fixture;
            // The returned shared pointer is dropped with this statement; holding on to it would
            // keep the group alive past the fixture.
            group = dynamic_cast<QObject*>(
                fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupType(kind)).data());
            QVERIFY(group);
        }
        // Nothing after the block runs an event loop, so a deletion still waiting in the queue
        // would leave the pointer set and fail here.
        QVERIFY(group.isNull());
    }

    void clearTwiceGivesTheSameEmptyProject()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Old.kvpr"));
        {
            ProjectFixture saved;
            saved.project.SetName(QStringLiteral("Old"));
            QCOMPARE(saved.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        }
        // Reading a file first gives Clear something to undo: a name, the versions of the file and
        // an external data manager.
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        ExternalDataManager* external = fixture.project.GetExternalDataManager();
        QVERIFY(external);
        // Differs from the 60.0 expected after clearing, so the reset becomes visible.
        fixture.project.GetProjectServiceProvider()->GetProjectSettings()->SetHumidity(30.0);

        fixture.project.Clear();
        // The name has to come from the renewed project information, and the next check makes sure
        // it is no longer that of the file.
        QCOMPARE(fixture.project.GetName(), fixture.project.GetProjectInfo()->projectName());
        QVERIFY(fixture.project.GetName() != QLatin1String("Old"));
        QVERIFY(fixture.project.GetAppVersionOfOpenedProject().isEmpty());
        // 0.0.0 stands for no opened file.
        QCOMPARE(fixture.project.GetDatabaseVersion(), kelvon::CoreLib::DataTypes::VersionNumber(0, 0, 0));
        QCOMPARE(fixture.project.GetProjectServiceProvider()->GetProjectSettings()->GetHumidity(), 60.0);
        fixture.project.Clear();
        // Compares addresses: the manager object outlives both calls, so pointers to it stay valid
        // across Clear.
        QCOMPARE(fixture.project.GetExternalDataManager(), external);
        QVERIFY(fixture.project.GetAppVersionOfOpenedProject().isEmpty());
    }

    // Assignment has to work in both directions: the target gains an external data manager if the
    // source has one and loses its own if the source has none.
    void copyingFollowsTheOtherProjectsExternalData()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("External.kvpr"));
        ProjectFixture withExternal;
        QCOMPARE(withExternal.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        // The project reads back its own file, and the external data manager is expected after
        // that.
        QCOMPARE(withExternal.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QVERIFY(withExternal.project.GetExternalDataManager());

        ProjectFixture copy;
        copy.project = withExternal.project;
        QVERIFY(copy.project.GetExternalDataManager());

        // This project has not read a file and has no external data manager, so assigning it must
        // remove the one the copy just received.
        ProjectFixture plain;
        plain.project.SetName(QStringLiteral("plain"));
        copy.project = plain.project;
        QVERIFY(!copy.project.GetExternalDataManager());
        QCOMPARE(copy.project.GetName(), QStringLiteral("plain"));
    }
};

// No GUI application is created. The moc output has to follow the class because it is declared in
// this source file.
QTEST_GUILESS_MAIN(tst_ProjectRoot)
#include "tst_projectroot.moc"
