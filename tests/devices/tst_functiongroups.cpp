/*
 * Tests function groups from a single object up to a whole project saved to disk. The first tests
 * check the texts that belong to each mode and the nine groups a fresh project starts with. The
 * next ones edit groups through the manager, count its signals and assign one manager to another.
 * The last test writes an edited project to a temporary file, counts the rows with plain SQL and
 * reads the file into a second project. Group numbers start at 1, while the position given to
 * AddFunctionGroup starts at 0. The test functions share no state.
 */
#include "../projectfile/ProjectFileFixture.h"

#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

class tst_FunctionGroups : public QObject
{
    Q_OBJECT

private slots:
    void modes_data()
    {
        // The mode is held as a plain int so that a row can also carry 10, which lies past the
        // modes 0 to 9 tested above it.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("defaultName");
        QTest::newRow("0") << 0 << "--"
                           << "--";
        QTest::newRow("1") << 1 << "Main system"
                           << "Main";
        QTest::newRow("2") << 2 << "Frontfill"
                           << "Frontfills";
        QTest::newRow("3") << 3 << "Surround"
                           << "360";
        QTest::newRow("4") << 4 << "Outfill"
                           << "Mono outfills";
        QTest::newRow("5") << 5 << "Delay line"
                           << "Delays";
        QTest::newRow("6") << 6 << "SUB array"
                           << "Mono SUBs";
        QTest::newRow("7") << 7 << "SUBs group"
                           << "SUBs";
        QTest::newRow("8") << 8 << "Ceiling"
                           << "Ceiling";
        QTest::newRow("9") << 9 << "Mono out"
                           << "AUX";
        // Mode 0 and an unknown mode share the description "--" but differ in the default name: 0
        // gives "--" and 10 gives an empty string.
        QTest::newRow("unknown") << 10 << "--"
                                 << "";
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, description);
        QFETCH(QString, defaultName);
        const auto value = static_cast<FunctionGroup::FunctionGroupMode>(mode);
        QCOMPARE(FunctionGroup::GetModeDescription(value), description);
        QCOMPARE(FunctionGroup::GetDefaultName(value), defaultName);
    }

    // A new project starts with them, and clearing brings them back.
    void predefinedGroups()
    {
        ProjectFixture fixture;
        FunctionGroupsManager& manager = *fixture.project.GetFunctionGroupsManager();
        // One group goes and one comes, so the count is nine again before Clear. Only the names
        // compared below can show that the predefined set really came back.
        manager.RemoveFunctionGroup(manager.GetFunctionGroup(1));
        (void)manager.AddFunctionGroup(-1); // only the count is looked at
        fixture.project.Clear();
        QStringList names;
        for (int number = 1; manager.GetFunctionGroup(number); ++number)
            names << manager.GetFunctionGroup(number)->GetName();
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(names,
            (QStringList{
                "Mono SUBs", "Main", "Frontfills", "360", "SUBs", "Mono outfills", "Delays", "AUX", "Ceiling"}));
        QCOMPARE(manager.GetFunctionGroup(1)->GetMode(), FunctionGroup::FunctionGroupModeSubArray);
        QVERIFY(!manager.GetFunctionGroup(0));
        // GetFunctionGroup answers null on both sides of the range 1 to 9. The loop above relies
        // on this to find its end.
        QVERIFY(!manager.GetFunctionGroup(10));
    }

    void addingRenamingClearingAndCopying()
    {
        // The signals carry FunctionGroup pointers. The type must be registered before the spies
        // are created, or they cannot record that argument and value<FunctionGroup*>() below has
        // nothing to read.
        qRegisterMetaType<FunctionGroup*>();
        ProjectFixture fixture;
        FunctionGroupsManager& manager = *fixture.project.GetFunctionGroupsManager();
        QSignalSpy added(&manager, &FunctionGroupsManager::FunctionGroupAdded);
        QSignalSpy renamed(&manager, &FunctionGroupsManager::FunctionGroupNameChanged);
        QSignalSpy modeChanged(&manager, &FunctionGroupsManager::FunctionGroupModeChanged);
        QSignalSpy cleared(&manager, &FunctionGroupsManager::FunctionGroupsAboutToBeCleared);
        QSignalSpy removed(&manager, &FunctionGroupsManager::FunctionGroupRemoved);

        // Position 1 is the second place, so the new group gets number 2 and the former second
        // group moves to 3. It starts as a main system without a name.
        FunctionGroup* second = manager.AddFunctionGroup(1);
        QCOMPARE(manager.GetFunctionGroupNumber(second), 2);
        QCOMPARE(second->GetMode(), FunctionGroup::FunctionGroupModeMainSystem);
        QVERIFY(second->GetName().isEmpty());
        FunctionGroup* last = manager.AddFunctionGroup(-1);
        // Nine predefined groups plus the one inserted above make ten, so the appended group is
        // number 11, which is position 10.
        QCOMPARE(manager.GetFunctionGroupNumber(last), 11);
        QCOMPARE(added.count(), 2);
        QCOMPARE(added.at(0).at(1).toInt(), 1);
        // -1 is announced with the place the group took.
        QCOMPARE(added.at(1).at(1).toInt(), 10);

        second->SetName(QStringLiteral("Wings"));
        second->SetMode(FunctionGroup::FunctionGroupModeOutfill);
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(modeChanged.count(), 1);
        QCOMPARE(modeChanged.at(0).at(0).value<FunctionGroup*>(), second);

        ProjectFixture other;
        FunctionGroupsManager& copy = *other.project.GetFunctionGroupsManager();
        QSignalSpy copyAdded(&copy, &FunctionGroupsManager::FunctionGroupAdded);
        copy = manager;
        // Assignment replaces the groups of the target without announcing them one by one, so a
        // listener on FunctionGroupAdded learns nothing from it.
        QCOMPARE(copyAdded.count(), 0);
        QCOMPARE(copy.GetFunctionGroups().size(), 11);
        QCOMPARE(copy.GetFunctionGroup(2)->GetName(), QStringLiteral("Wings"));
        QCOMPARE(copy.GetFunctionGroup(2)->GetMode(), FunctionGroup::FunctionGroupModeOutfill);
        // The copy has equal values but a different object, so pointers taken from one manager
        // must not be looked up in the other.
        QVERIFY(copy.GetFunctionGroup(2) != second);

        manager.Clear();
        // Clear announces itself once, before the groups go, and sends no FunctionGroupRemoved.
        // Whoever holds group pointers has to drop them on the first signal.
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(manager.GetFunctionGroups().size(), 9);
        // The copy's groups are its own.
        QCOMPARE(copy.GetFunctionGroup(2)->GetName(), QStringLiteral("Wings"));
    }

    void namesAreShortened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("15 characters stay") << "ABCDEFGHIJKLMNO"
                                            << "ABCDEFGHIJKLMNO";
        // Sixteen characters lose L and M: the first 11, a dash and the last 3 make 15, the
        // longest name that is kept whole.
        QTest::newRow("16 become 11, a dash and the last 3") << "ABCDEFGHIJKLMNOP"
                                                             << "ABCDEFGHIJK-NOP";
    }
    void namesAreShortened()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        FunctionGroup group;
        QSignalSpy renamed(&group, &FunctionGroup::NameChanged);
        group.SetName(name);
        QCOMPARE(group.GetName(), stored);
        // Setting the same long name again must stay silent. The stored text is the shortened one,
        // so comparing it with the raw input would report a change each time.
        group.SetName(name);
        QCOMPARE(renamed.count(), 1);
    }

    // The groups a user edited come back as saved, whatever the
    // spatial-audio option says.
    void editedGroupsSaveAndReopen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("groups.kvpr"));
        {
            ProjectFixture fixture;
            FunctionGroupsManager* manager = fixture.project.GetFunctionGroupsManager();
            manager->GetFunctionGroup(2)->SetName(QStringLiteral("Left & Right"));
            // Groups 2 and 9 are edited before number 4 is removed. Removal moves the later
            // numbers down by one, so afterwards Ceiling would be 8 and number 9 would be null.
            manager->GetFunctionGroup(9)->SetMode(FunctionGroup::FunctionGroupModeNone);
            manager->RemoveFunctionGroup(manager->GetFunctionGroup(4));
            auto* extra = new FunctionGroup(QStringLiteral("Balcony"));
            extra->SetMode(FunctionGroup::FunctionGroupModeDelayLine);
            manager->AddFunctionGroup(extra);
            const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
            QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        }
        {
            SqlFile file(path);
            // Nine groups, less the removed "360", plus "Balcony", make nine rows. The query reads
            // the file itself, so a fault in saving is not mistaken for one in loading.
            QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM FunctionGroups")), QStringLiteral("9"));
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData opened = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(!opened.IsError(), qPrintable(opened.message));
        FunctionGroupsManager* manager = reopened.project.GetFunctionGroupsManager();
        QStringList groups;
        for (int number = 1; manager->GetFunctionGroup(number); ++number)
            groups << QStringLiteral("%1 %2")
                          .arg(manager->GetFunctionGroup(number)->GetName())
                          .arg(manager->GetFunctionGroup(number)->GetMode());
        // Each entry is the name and the number of the mode. "Ceiling 0" shows that a cleared mode
        // is stored rather than replaced by the predefined one, and "Left & Right" that the
        // ampersand survives.
        QCOMPARE(groups,
            (QStringList{"Mono SUBs 6", "Left & Right 1", "Frontfills 2", "SUBs 7", "Mono outfills 4", "Delays 5",
                "AUX 9", "Ceiling 0", "Balcony 5"}));
    }
};

// No test here needs a window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_FunctionGroups)
#include "tst_functiongroups.moc"
