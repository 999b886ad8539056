#include "../projectfile/ProjectFileFixture.h"

#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace
{

using Group = QSharedPointer<SourceGroup_Abstract>;

// One line per group of the manager's list: type, unique id and name.
QStringList Describe(const SourceGroupsManager& manager)
{
    QStringList lines;
    for (const Group& group : manager.GetSourceGroups(true, true, true, true))
        lines.append(QStringLiteral("%1 %2 %3").arg(group->GetType()).arg(group->GetUniqueId()).arg(group->GetName()));
    return lines;
}

QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSourceGroupsSaveOpen : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A saved project with a pair of main arrays, a point-source group, the
    // SUB array and two additional amplifier groups; the described list.
    QString SavedProject(const QString& name, QStringList* described = nullptr)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        ProjectFixture fixture;
        SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
        manager->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier)->SetName(QStringLiteral("Racks"));
        manager->AddSourceGroup(Trevalo::SourceGroupSubArray)->SetName(QStringLiteral("Subs"));
        manager->AddSourceGroup(Trevalo::SourceGroupPointSource)->SetName(QStringLiteral("Bühne"));
        manager->AddSourceGroup(Trevalo::SourceGroupMainArray)->SetName(QStringLiteral("Main"));
        manager->AddSourceGroup(Trevalo::SourceGroupMainArray)->SetName(QStringLiteral("Delay"));
        manager->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier)->SetName(QStringLiteral("Monitors"));
        if (described)
            *described = Describe(*manager);
        if (!fixture.project.WriteToFile(path).IsSuccess())
            return {};
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qRegisterMetaType<Group>();
        qRegisterMetaType<QList<Group>>();
    }

    void groupsOfEveryKindReopenWithOrderIdsAndNames()
    {
        QStringList saved;
        const QString path = SavedProject(QStringLiteral("All.kvpr"), &saved);
        QVERIFY(!path.isEmpty());
        QCOMPARE(saved.size(), 7);
        QVERIFY(saved.last().startsWith(QLatin1String("5 ")));

        ProjectFixture reopened;
        SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        QSignalSpy added(manager, &SourceGroupsManager::SourceGroupAdded);
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(read.IsSuccess(), qPrintable(read.message));
        QCOMPARE(Describe(*manager), saved);
        // The reader announces no additions; it selects the first array.
        QCOMPARE(added.count(), 0);
        QCOMPARE(manager->GetSelectedSources(), QList<Group>{manager->GetMainArrays(true).first()});
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionSingleMainArray);
        // The pair's second array is read by its partner, not as a group.
        QVERIFY(manager->GetMainArrays(true).first()->GetNext());
        QCOMPARE(manager->GetMainArrays(true).size(), 2);
    }

    void storedOrderWithGapsKeepsTheUnusedChannelsGroupLast()
    {
        QStringList saved;
        const QString path = SavedProject(QStringLiteral("Gaps.kvpr"), &saved);
        {
            SqlFile file(path);
            QVERIFY(
                file.Exec(QStringLiteral("UPDATE SourceGroups SET OrderIndex = OrderIndex * 3 + 2 WHERE Type <> 5")));
        }
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(Describe(*reopened.project.GetSourceGroupsManager()), saved);
    }

    void missingUnusedChannelsRowGivesANewIdAtTheEnd()
    {
        QStringList saved;
        const QString path = SavedProject(QStringLiteral("NoUnused.kvpr"), &saved);
        {
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("DELETE FROM SourceGroups WHERE Type = 5")));
        }
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        const QStringList now = Describe(*reopened.project.GetSourceGroupsManager());
        QCOMPARE(now.mid(0, 6), saved.mid(0, 6));
        QVERIFY(now.last().startsWith(QLatin1String("5 ")));
        const SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        const quint64 id = manager->GetUnusedChannelsGroup()->GetUniqueId();
        QVERIFY(id != 0);
        QCOMPARE(manager->GetSourceGroup(id), Group(manager->GetUnusedChannelsGroup()));
    }

    void unreadableGroupIsReportedAndTheRestOpens()
    {
        QStringList saved;
        const QString path = SavedProject(QStringLiteral("Bad.kvpr"), &saved);
        {
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("UPDATE SourceGroups SET Type = 9 WHERE Name = 'Subs'")));
        }
        ProjectFixture reopened;
        SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(!read.IsError(), qPrintable(read.message));
        QVERIFY2(read.message.contains(QLatin1String("could not be read")), qPrintable(read.message));
        QStringList expected = saved;
        QCOMPARE(expected.removeAll(expected.filter(QRegularExpression(QStringLiteral("^3 \\d+ Subs$"))).value(0)), 1);
        QCOMPARE(Describe(*manager), expected);
        QCOMPARE(manager->GetUnreadSourceGroups().size(), 1);

        // Saving over the file asks first; the default answer keeps it.
        const QByteArray before = FileDigest(path);
        const Trevalo::ReturnData refused = reopened.project.WriteToFile(path);
        QVERIFY(refused.IsError());
        QCOMPARE(FileDigest(path), before);
        QVERIFY(reopened.application.m_messageBoxes.last().contains(QLatin1String("could not be read")));

        reopened.application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonYes};
        QCOMPARE(reopened.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        ProjectFixture again;
        QCOMPARE(again.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(Describe(*again.project.GetSourceGroupsManager()), expected);
    }

    void groupOfASeriesThatIsNotLoadedIsNamedWithTheSeries()
    {
        QStringList saved;
        const QString path = SavedProject(QStringLiteral("Series.kvpr"), &saved);
        {
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("UPDATE SourceGroupsAdditionalData SET System = 'Unobtainium' WHERE "
                                             "SourceGroupId = (SELECT SourceGroupId FROM SourceGroups WHERE Name = "
                                             "'Bühne')")));
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QCOMPARE(read.code, Trevalo::ReturnWarningResolved);
        QVERIFY2(read.message.contains(QStringLiteral("point source group 'Bühne': the series 'Unobtainium' is not "
                                                      "loaded")),
            qPrintable(read.message));
        QStringList expected = saved;
        QCOMPARE(expected.removeAll(expected.filter(QRegularExpression(QStringLiteral("^2 \\d+ Bühne$"))).value(0)), 1);
        QCOMPARE(Describe(*reopened.project.GetSourceGroupsManager()), expected);
    }

    void projectWithOnlyAmplifierGroupsOpensWithNothingSelected()
    {
        const QString path = m_dir.filePath(QStringLiteral("Amplifiers.kvpr"));
        {
            ProjectFixture fixture;
            fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
            QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        }
        ProjectFixture reopened;
        SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        QSignalSpy selected(manager, &SourceGroupsManager::SourcesSelected);
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(manager->GetAdditionalAmplifierGroups().size(), 1);
        QVERIFY(manager->GetSelectedSources().isEmpty());
        QVERIFY(!manager->GetSelectedSourceForAlignment());
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionNone);
        QVERIFY(selected.count() >= 1);
        QVERIFY(selected.last().first().value<QList<Group>>().isEmpty());
    }

    void storedTableVersionsOutsideTheKnownOnesAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("message");
        // Newer versions are refused by the project before the groups are
        // read; these are older ones that no reader knows.
        QTest::newRow("group table 1") << "SourceGroups" << 1 << "Invalid version of source group table.";
        QTest::newRow("additional data 0")
            << "SourceGroupsAdditionalData" << 0 << "Invalid version of a source group related table.";
    }

    void storedTableVersionsOutsideTheKnownOnesAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(int, major);
        QFETCH(QString, message);
        const QString path = SavedProject(QStringLiteral("Version.kvpr"));
        {
            SqlFile file(path);
            QVERIFY(
                file.Exec(QStringLiteral("UPDATE TableVersions SET VersionMajor = ? WHERE Name = ?"), {major, table}));
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QCOMPARE(read.code, Trevalo::ReturnWrongTableVersion);
        QVERIFY2(read.message.contains(message), qPrintable(read.message));
    }
};

QTEST_MAIN(TestSourceGroupsSaveOpen)
#include "tst_sourcegroupssaveopen.moc"
