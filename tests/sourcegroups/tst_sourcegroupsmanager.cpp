/*
 * Drives SourceGroupsManager from outside and compares the result with what its callers rely on:
 * list order, names, colours, ids, selection, signals and message texts. Every test builds its own
 * ProjectFixture, whose application object stands in for the user: answers to questions and file
 * dialogs are queued in it before a call, and the boxes, dialogs and progress values it recorded
 * are read afterwards. The list is mostly compared as a string of kind letters, written by Kinds()
 * and turned back into types by TypeOfLetter(). Some tests run a second thread under the
 * calculation lock, and some send the deferred deletes by hand, because no event loop turns inside
 * a test function.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/HeldCalculationLock.h"
#include "../support/XmlLint.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "Utility/Controller/PacedDeletion.h"
#include "Utility/Data/Point.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace TestSupport;

namespace
{

using Group = QSharedPointer<SourceGroup_Abstract>;
using Type = Trevalo::SourceGroupType;

// These have to be constant expressions, since Kinds() uses them as case labels. The same letters
// appear in the test tables, so a further kind needs a constant here, a case in Kinds() and, if
// tests create it, one in TypeOfLetter().
constexpr Type A = Trevalo::SourceGroupMainArray;
constexpr Type P = Trevalo::SourceGroupPointSource;
constexpr Type S = Trevalo::SourceGroupSubArray;
constexpr Type G = Trevalo::SourceGroupAdditionalAmplifier;
constexpr Type U = Trevalo::SourceGroupUnusedChannels;

// The kinds of the manager's list as letters: A main array, P point-source
// group, S SUB array, G additional amplifier group, U unused channels.
QString Kinds(const SourceGroupsManager& manager)
{
    QString kinds;
    // With all four flags true the unused-channels group is listed too, so even a new project
    // gives "U". Other combinations leave groups out: the (false, true, false, true) used by
    // olderXmlGroupsAreReadInTheirKindsOrder answers without the unused group.
    for (const Group& group : manager.GetSourceGroups(true, true, true, true))
    {
        switch (group->GetType())
        {
        case A:
            kinds += QLatin1Char('A');
            break;
        case P:
            kinds += QLatin1Char('P');
            break;
        case S:
            kinds += QLatin1Char('S');
            break;
        case G:
            kinds += QLatin1Char('G');
            break;
        case U:
            kinds += QLatin1Char('U');
            break;
        default:
            // An unexpected kind still takes one letter, so the string keeps the length of the
            // list and the comparison fails visibly instead of skipping the group.
            kinds += QLatin1Char('?');
            break;
        }
    }
    return kinds;
}

// The inverse of Kinds() for the four kinds a test can create by type. 'U' and any other character
// give SourceGroupUndefined, for which AddSourceGroup() creates nothing, so a mistyped table row
// fails at its first QVERIFY.
Type TypeOfLetter(QChar letter)
{
    switch (letter.toLatin1())
    {
    case 'A':
        return A;
    case 'P':
        return P;
    case 'S':
        return S;
    case 'G':
        return G;
    default:
        return Trevalo::SourceGroupUndefined;
    }
}

// A null entry is written as "<null>" rather than dereferenced, so a comparison of name lists
// reports it at its position instead of crashing the test.
QStringList Names(const QList<Group>& groups)
{
    QStringList names;
    for (const Group& group : groups)
        names.append(group ? group->GetName() : QStringLiteral("<null>"));
    return names;
}

// A SUB array whose centre cabinet is given, as the SUB arrays' own
// geometry will choose it.
class CentredSubArray : public SubArray
{
public:
    using SubArray::SubArray;
    // Null as long as no test has set centre. The patch test relies on that: it first sends a
    // storage request without a centre cabinet and then fills the public member while the group is
    // already in the manager's list.
    Loudspeaker* GetCenterLoudspeaker() const override { return centre.data(); }
    QSharedPointer<Loudspeaker> centre;
};

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data fills a
// table first, and the slot without that ending then runs once per row and reads the row through
// QFETCH by column name, so a renamed column must be renamed in both. The class has no data
// members, so nothing passes between tests through it.
class TestSourceGroupsManager : public QObject
{
    Q_OBJECT

private:
    // The pointer belongs to the project inside the fixture and is good only while that fixture
    // lives. Tests therefore declare the fixture first and fetch the manager from it.
    static SourceGroupsManager* Manager(ProjectFixture& fixture) { return fixture.project.GetSourceGroupsManager(); }

private slots:
    // Qt Test calls this once before the other slots. QSignalSpy keeps signal arguments as
    // QVariants, which needs their types known to the meta-type system; the tests later take them
    // out again with value<Group>() or value<QList<Group>>().
    void initTestCase()
    {
        qRegisterMetaType<Qt::CheckState>();
        qRegisterMetaType<QList<Group>>();
        qRegisterMetaType<Group>();
        qRegisterMetaType<QSharedPointer<MainArrayController>>();
        qRegisterMetaType<QSharedPointer<PointSourceGroup>>();
        qRegisterMetaType<QSharedPointer<SubArray>>();
        qRegisterMetaType<QSharedPointer<AdditionalAmplifierGroup>>();
    }

    void newProjectHoldsOnlyTheUnusedChannelsGroup()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QCOMPARE(Kinds(*manager), QStringLiteral("U"));
        const quint64 id = manager->GetUnusedChannelsGroup()->GetUniqueId();
        QVERIFY(id != 0);
        // The unused-channels group is in the list and yet has no order index, so -1 here does not
        // mean that the group is missing. Counted among its own kind it does have an index, 0. The
        // id 0 with the main-array type finds nothing in a project without arrays.
        QCOMPARE(manager->GetSourceGroupOrderIndex(id), -1);
        QCOMPARE(manager->GetSourceGroupIndexByType(U, id), 0);
        QCOMPARE(manager->GetSourceGroupIndexByType(A, 0), -1);
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionNone);
    }

    // In "added" the letters stand in the order of creation, in "kinds" in the order the list must
    // end up with. The trailing U is the group that each project already holds.
    void newGroupsTakeTheirKindsPlace_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("point sources behind the last array") << "AAP"
                                                             << "AAPU";
        QTest::newRow("SUB array behind the arrays without point sources") << "AAS"
                                                                           << "AASU";
        QTest::newRow("SUB array alone at the front") << "S"
                                                      << "SU";
        QTest::newRow("array in front of a SUB array") << "SA"
                                                       << "ASU";
        QTest::newRow("point sources between arrays and SUB array") << "ASP"
                                                                    << "APSU";
        QTest::newRow("amplifier groups in front of the unused group") << "GAG"
                                                                       << "AGGU";
        // Traced letter by letter: G gives GU, S goes in front of it (SGU), P in front of that
        // (PSGU), A to the front (APSGU), the second P behind the first (APPSGU) and the second A
        // behind the first (AAPPSGU).
        QTest::newRow("every kind") << "GSPAPA"
                                    << "AAPPSGU";
    }

    void newGroupsTakeTheirKindsPlace()
    {
        QFETCH(QString, added);
        QFETCH(QString, kinds);
        ProjectFixture fixture;
        // AddSourceGroup() returns the new group or a null pointer, so QVERIFY on its result is
        // the check that the kind was accepted. None of the rows exceeds a kind's limit; a row
        // with two S would stop here.
        for (const QChar letter : added)
            QVERIFY(Manager(fixture)->AddSourceGroup(TypeOfLetter(letter)));
        QCOMPARE(Kinds(*Manager(fixture)), kinds);
    }

    void creationStopsAtTheKindsLimit_data()
    {
        // The kind travels as int, which a Qt Test column takes without any registration, and the
        // test casts it back to Type.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("limit");
        QTest::newRow("main arrays") << int(A) << 40;
        QTest::newRow("point-source groups") << int(P) << 30;
        QTest::newRow("SUB arrays") << int(S) << 1;
        QTest::newRow("additional amplifier groups") << int(G) << 20;
    }

    // Fills one kind up to its limit and then asks for one more. For SUB arrays that is one
    // successful call, after which the list holds two groups with the unused one; the second call
    // must return null, emit nothing and leave the size at two.
    void creationStopsAtTheKindsLimit()
    {
        QFETCH(int, type);
        QFETCH(int, limit);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QSignalSpy added(manager, &SourceGroupsManager::SourceGroupAdded);
        for (int i = 0; i < limit; ++i)
            QVERIFY(manager->AddSourceGroup(Type(type)));
        // The spy has counted the successful additions so far. It is emptied so that the count of
        // 0 below speaks of the refused call alone.
        added.clear();
        const int size = manager->GetSourceGroups(true, true, true, true).size();
        QVERIFY(!manager->AddSourceGroup(Type(type)));
        QCOMPARE(added.count(), 0);
        QCOMPARE(manager->GetSourceGroups(true, true, true, true).size(), size);
        // Other kinds are still open.
        QVERIFY(manager->AddSourceGroup(type == int(A) ? P : A));
    }

    // The unused-channels group cannot be created by its type, which keeps it the one group of its
    // kind in the project. Undefined types are refused in the same way, with a null result.
    void unknownTypesCreateNothing()
    {
        ProjectFixture fixture;
        QVERIFY(!Manager(fixture)->AddSourceGroup(Trevalo::SourceGroupUndefined));
        QVERIFY(!Manager(fixture)->AddSourceGroup(U));
        QCOMPARE(Kinds(*Manager(fixture)), QStringLiteral("U"));
    }

    // One call has to do all of this: name and colour the array, give it a partner, list it,
    // select it and make it the source for alignment. Each of the four signals comes exactly once,
    // so the spies must exist before the call.
    void firstArrayIsNamedColouredPairedSelectedAndAligned()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QSignalSpy arrayAdded(manager, &SourceGroupsManager::MainArrayAdded);
        QSignalSpy added(manager, &SourceGroupsManager::SourceGroupAdded);
        QSignalSpy selected(manager, &SourceGroupsManager::SourcesSelected);
        QSignalSpy aligned(manager, &SourceGroupsManager::SourceForAlignmentChanged);

        const Group group = manager->AddSourceGroup(A);
        // objectCast gives null when the object is not a MainArrayController, so the check below
        // also proves the class behind the returned base pointer.
        const auto array = group.objectCast<MainArrayController>();
        QVERIFY(array);
        QCOMPARE(array->GetName(), QStringLiteral("Array 1"));
        QCOMPARE(array->GetColor(), QColor(52, 151, 209));
        QVERIFY(array->GetNext());
        QCOMPARE(manager->GetSelectedSources(), QList<Group>{group});
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionSingleMainArray);
        QCOMPARE(manager->GetSelectedSourceForAlignment(), group);
        QCOMPARE(arrayAdded.count(), 1);
        QCOMPARE(added.count(), 1);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(aligned.count(), 1);

        // The partner is found by id but has no place in the list.
        const quint64 partnerId = array->GetNext()->GetUniqueId();
        QCOMPARE(manager->GetSourceGroup(partnerId).data(), array->GetNext().data());
        QCOMPARE(manager->GetSourceGroupOrderIndex(partnerId), -1);
        QCOMPARE(manager->GetSourceGroupOrderIndex(array->GetUniqueId()), 0);
    }

    // The lookup by id answers as the list does: of groups that share an
    // id (as a hand-edited file can give them) the first listed one, also
    // once an earlier one is removed; a group that took another id is found
    // by that id only.
    void idLookupFollowsTheList_data()
    {
        // "renewed" is the index of the group that takes a new id, or -1 for none. "found" is the
        // index of the expected answer, or -1 when nothing may be found. All indices count the
        // groups as they were created, not the places left in the list after a removal.
        QTest::addColumn<QList<quint64>>("ids");
        QTest::addColumn<int>("renewed");
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<quint64>("asked");
        QTest::addColumn<int>("found");
        using Ids = QList<quint64>;
        using Indices = QList<int>;
        const quint64 shared = 0x7000000000000005ULL;
        const quint64 other = 0x7000000000000006ULL;
        // The test body sets this same number as a literal. Both have to change together, or the
        // rows about a renewed id ask for an id that no group has.
        const quint64 renewedId = 0x7000000000000009ULL;
        QTest::newRow("two of one id") << Ids{shared, shared} << -1 << Indices{} << shared << 0;
        QTest::newRow("three of one id") << Ids{shared, shared, shared} << -1 << Indices{} << shared << 0;
        QTest::newRow("three of one id, the first removed")
            << Ids{shared, shared, shared} << -1 << Indices{0} << shared << 1;
        QTest::newRow("three of one id, the first two removed")
            << Ids{shared, shared, shared} << -1 << Indices{0, 1} << shared << 2;
        // Index 0 holds another id and index 1, the first of the shared id, is removed. Of the
        // remaining 2 and 3 the earlier one must answer, hence 2.
        QTest::newRow("three of one id among others, the first removed")
            << Ids{other, shared, shared, shared} << -1 << Indices{1} << shared << 2;
        QTest::newRow("a removed group") << Ids{shared} << -1 << Indices{0} << shared << -1;
        QTest::newRow("a group that took a new id, asked by its old one")
            << Ids{shared} << 0 << Indices{} << shared << -1;
        QTest::newRow("a group that took a new id, asked by the new one")
            << Ids{shared} << 0 << Indices{} << renewedId << 0;
        QTest::newRow("the first of two took a new id, asked by the old one")
            << Ids{shared, shared} << 0 << Indices{} << shared << 1;
    }

    void idLookupFollowsTheList()
    {
        QFETCH(QList<quint64>, ids);
        QFETCH(int, renewed);
        QFETCH(QList<int>, removed);
        QFETCH(quint64, asked);
        QFETCH(int, found);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const auto services = fixture.project.GetProjectServiceProvider();
        QList<Group> groups;
        for (const quint64 id : ids)
        {
            // Hold() turns the raw new group into the shared pointer that the manager's list works
            // with. The test has no delete of its own for it, and it keeps the pointers in
            // "groups" so that names and ids stay readable after a removal.
            const Group group = SourceGroupsManager::Hold(new PointSourceGroup(&fixture.application, services));
            group->SetUniqueId(id);
            group->SetName(QStringLiteral("Group %1").arg(groups.size()));
            // In the given order (behind the last group of the kind would
            // go behind the first one holding the shared id).
            manager->AddSourceGroup(group, groups.size());
            groups << group;
        }
        // The id changes while the group is already listed, without any call to the manager. The
        // lookup has to notice this by itself: the old id must stop finding the group and the new
        // one must start to.
        if (renewed >= 0)
            groups.at(renewed)->SetUniqueId(0x7000000000000009ULL);
        // The indices refer to the test's own list, so removing 0 and then 1 needs no correction
        // for the groups that moved up in the manager's list.
        for (int index : removed)
            manager->RemoveSourceGroup(groups.at(index));
        QCOMPARE(Kinds(*manager), QString(groups.size() - removed.size(), QLatin1Char('P')) + QLatin1Char('U'));
        const Group answer = manager->GetSourceGroup(asked);
        QCOMPARE(answer ? answer->GetName() : QStringLiteral("<none>"),
            found >= 0 ? groups.at(found)->GetName() : QStringLiteral("<none>"));
    }

    void newGroupsAreNamedUniquely_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList{"Main"} << "Front"
                              << "Front";
        QTest::newRow("taken") << QStringList{"Front"} << "Front"
                               << "Front 1";
        QTest::newRow("taken twice") << QStringList{"Front", "Front 1"} << "Front"
                                     << "Front 2";
        // The free number is searched upwards from 1 and not counted on from the highest one. With
        // "Front" and "Front 2" taken, "Front" fails and "Front 1" is free.
        QTest::newRow("gap is filled") << QStringList{"Front", "Front 2"} << "Front"
                                       << "Front 1";
        // Names are compared with their letter case, so "front" does not occupy "Front".
        QTest::newRow("letter case differs") << QStringList{"front"} << "Front"
                                             << "Front";
    }

    void newGroupsAreNamedUniquely()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, base);
        QFETCH(QString, expected);
        ProjectFixture fixture;
        QList<Group> groups;
        for (const QString& name : existing)
        {
            // AddSourceGroup() gives the group a name of its own, so the wanted name can only be
            // set afterwards.
            const Group group = Manager(fixture)->AddSourceGroup(G);
            group->SetName(name);
            groups.append(group);
        }
        QCOMPARE(SourceGroupsManager::CreateNewSourceGroupName(base, groups), expected);
    }

    // After the removal only "Array 2" is left. The next array is the second one again, so its
    // base name is "Array 2"; this is taken, and the rule for unique names appends " 1". The freed
    // "Array 1" is not handed out.
    void deletedArrayNumberIsReusedWithASuffix()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group first = manager->AddSourceGroup(A);
        manager->AddSourceGroup(A);
        manager->RemoveSourceGroup(first);
        QCOMPARE(manager->AddSourceGroup(A)->GetName(), QStringLiteral("Array 2 1"));
    }

    // The colour follows what has become free, not the number of arrays. The third array's green
    // is in use while the fourth is created; once the third is removed, the next array gets the
    // green before any colour further on.
    void removedColourIsTheNextOneGiven()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        manager->AddSourceGroup(A);
        manager->AddSourceGroup(A);
        const Group third = manager->AddSourceGroup(A);
        QCOMPARE(third->GetColor(), QColor(0, 255, 0));
        manager->AddSourceGroup(A);
        manager->RemoveSourceGroup(third);
        QCOMPARE(manager->AddSourceGroup(A)->GetColor(), QColor(0, 255, 0));
        QCOMPARE(manager->AddSourceGroup(P)->GetColor(), QColor(180, 120, 120));
    }

    // The same group object answers with two colours, so the colour depends on the current mode
    // and is not fixed at creation. In day mode the answer is an invalid QColor, which code that
    // draws a SUB array has to expect.
    void subArrayColourFollowsDayAndNightMode()
    {
        ProjectFixture fixture;
        fixture.application.m_preferences.SetDayMode(false);
        const Group subArray = Manager(fixture)->AddSourceGroup(S);
        QCOMPARE(subArray->GetColor(), QColor(255, 255, 255));
        fixture.application.m_preferences.SetDayMode(true);
        QCOMPARE(subArray->GetColor(), QColor());
    }

    // Two or more kinds in one list give SelectionMixed, whichever kinds they are. One group and
    // several groups of the same kind have separate values.
    void selectionTypeOfAList_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("type");
        QTest::newRow("one array") << "A" << int(SelectionSingleMainArray);
        QTest::newRow("two arrays") << "AA" << int(SelectionMultipleMainArrays);
        QTest::newRow("array and SUB") << "AS" << int(SelectionMixed);
        QTest::newRow("one point source group") << "P" << int(SelectionSinglePointSourceGroup);
        QTest::newRow("point sources and amplifiers") << "PG" << int(SelectionMixed);
        QTest::newRow("one SUB") << "S" << int(SelectionSingleSubArray);
        QTest::newRow("amplifier groups") << "GG" << int(SelectionMultipleAdditionalAmplifierGroups);
        QTest::newRow("amplifiers and SUB") << "GS" << int(SelectionMixed);
        QTest::newRow("only unused") << "U" << int(SelectionNone);
        QTest::newRow("empty") << "" << int(SelectionNone);
    }

    void selectionTypeOfAList()
    {
        QFETCH(QString, kinds);
        QFETCH(int, type);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QList<Group> groups;
        for (const QChar letter : kinds)
        {
            // The unused-channels group cannot be created, so the project's own one is taken. The
            // selection type must ignore it: a list with only this group counts as SelectionNone.
            if (letter == QLatin1Char('U'))
                groups.append(manager->GetUnusedChannelsGroup());
            else if (letter == QLatin1Char('S') && !manager->GetSubArrays(true).isEmpty())
                groups.append(manager->GetSubArrays(true).first());
            else
                groups.append(manager->AddSourceGroup(TypeOfLetter(letter)));
        }
        // Each row gets a null entry at the end, so each row also shows that null pointers do not
        // count. "A" stays a single main array, and the row named "empty" is in fact a list with
        // one null in it.
        groups.append(Group());
        QCOMPARE(int(SourceGroupsManager::GetSourceGroupSelectionType(groups)), type);
    }

    void selectingTheFirstOfAMultipleSelectionKeepsIt()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group first = manager->AddSourceGroup(A);
        const Group second = manager->AddSourceGroup(P);
        // SelectSources() takes the list by non-const reference and removes from it what cannot be
        // selected, so it needs a named variable. A caller that still wants its full list
        // afterwards must pass a copy.
        QList<Group> both{first, second, manager->GetUnusedChannelsGroup()};
        QSignalSpy selected(manager, &SourceGroupsManager::SourcesSelected);
        manager->SelectSources(both);
        QCOMPARE(both.size(), 2); // the unused-channels group left the caller's list
        QCOMPARE(selected.count(), 1);
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionMixed);

        // The group asked for is already the first of the current selection, so the call changes
        // nothing and emits nothing, and both groups stay selected. The second group is not the
        // first of the selection, so selecting it below narrows the selection to that group.
        manager->SelectSource(first.data());
        QCOMPARE(selected.count(), 1);
        QCOMPARE(manager->GetSelectedSources().size(), 2);

        manager->SelectSource(second.data());
        QCOMPARE(selected.count(), 2);
        QCOMPARE(manager->GetSelectedSources(), QList<Group>{second});

        // The same list again emits nothing.
        QList<Group> same{second};
        manager->SelectSources(same);
        QCOMPARE(selected.count(), 2);

        // Selecting the unused-channels group changes nothing.
        manager->SelectSource(manager->GetUnusedChannelsGroup().data());
        QCOMPARE(selected.count(), 2);
    }

    // The two calls differ on purpose in this check. SelectSource(nullptr) signals with an empty
    // list even if nothing was selected before, while SelectSources() with an empty list compares
    // first and stays silent, so the count remains 1.
    void selectingNothingOnAnEmptySelectionStillSignals()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QSignalSpy selected(manager, &SourceGroupsManager::SourcesSelected);
        manager->SelectSource(nullptr);
        QCOMPARE(selected.count(), 1);
        QVERIFY(selected.first().first().value<QList<Group>>().isEmpty());
        QList<Group> none;
        manager->SelectSources(none);
        QCOMPARE(selected.count(), 1);
    }

    // Amplifier groups can stay selected only in the devices view. A new group is selected as it
    // is created, so the first part needs no SelectSource() call; with no other group to fall back
    // on, the selection ends up empty.
    void leavingTheDevicesPageDropsAmplifierGroupsFromTheSelection()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group amplifiers = manager->AddSourceGroup(G);
        QCOMPARE(manager->GetSelectedSource(), amplifiers);
        manager->OnSelectedViewChanged(ApplicationExtended_Interface::ViewSources);
        QVERIFY(manager->GetSelectedSources().isEmpty());

        const Group subArray = manager->AddSourceGroup(S);
        manager->SelectSource(amplifiers.data());
        // With a SUB array in the list the dropped amplifier group is replaced by it, so the view
        // does not open with an empty selection.
        manager->OnSelectedViewChanged(ApplicationExtended_Interface::ViewAlignment);
        QCOMPARE(manager->GetSelectedSources(), QList<Group>{subArray});

        // Entering the devices view with nothing selected fills the selection as well. The list is
        // S, G, U at this point, and the SUB array in front is chosen although amplifier groups
        // would be allowed here.
        manager->SelectSource(nullptr);
        manager->OnSelectedViewChanged(ApplicationExtended_Interface::ViewDevices);
        QCOMPARE(manager->GetSelectedSource(), subArray);
    }

    // After a removal the selection is refilled from the groups that remain, here the SUB array.
    // The source for alignment is not: with no main array left it becomes null, so readers of
    // GetSelectedSourceForAlignment() have to cope with null even in a project that still has
    // groups.
    void removingTheOnlyArrayRefillsSelectionFromTheSubArray()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group array = manager->AddSourceGroup(A);
        const Group subArray = manager->AddSourceGroup(S);
        manager->SelectSource(array.data());
        QCOMPARE(manager->GetSelectedSourceForAlignment(), array);

        QSignalSpy aboutToBeRemoved(manager, &SourceGroupsManager::SourceGroupAboutToBeRemoved);
        QSignalSpy removed(manager, &SourceGroupsManager::SourceGroupRemoved);
        QSignalSpy arrayRemoved(manager, &SourceGroupsManager::MainArrayRemoved);
        // The test's own pointer keeps the array object alive after the removal. The lookup by id
        // must fail all the same, since it answers for the list and not for objects that still
        // exist.
        const quint64 id = array->GetUniqueId();
        manager->RemoveSourceGroup(array);

        QCOMPARE(manager->GetSelectedSources(), QList<Group>{subArray});
        QVERIFY(!manager->GetSelectedSourceForAlignment());
        QCOMPARE(aboutToBeRemoved.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(arrayRemoved.count(), 1);
        QVERIFY(!manager->GetSourceGroup(id));
        QCOMPARE(Kinds(*manager), QStringLiteral("SU"));
    }

    // The hand-over takes two signals: first a null group, then the array that takes over. A
    // receiver therefore sees a moment without an alignment source and must not treat the null as
    // final or dereference it.
    void removingTheAlignmentSourceHandsItToTheNextArray()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group first = manager->AddSourceGroup(A);
        const Group second = manager->AddSourceGroup(A);
        QSignalSpy aligned(manager, &SourceGroupsManager::SourceForAlignmentChanged);
        manager->RemoveSourceGroup(first);
        QCOMPARE(aligned.count(), 2);
        QVERIFY(!aligned.at(0).first().value<Group>());
        QCOMPARE(aligned.at(1).first().value<Group>(), second);
        QCOMPARE(manager->GetSelectedSourceForAlignment(), second);
    }

    void removalQuestionsAreAnsweredThroughTheApplication_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("kindsAfter");
        QTest::newRow("yes") << int(ApplicationExtended_Interface::ButtonYes) << "U";
        QTest::newRow("no") << int(ApplicationExtended_Interface::ButtonNo) << "APU";
    }

    void removalQuestionsAreAnsweredThroughTheApplication()
    {
        QFETCH(int, answer);
        QFETCH(QString, kindsAfter);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group array = manager->AddSourceGroup(A);
        const Group points = manager->AddSourceGroup(P);
        QList<Group> both{array, points};
        manager->SelectSources(both);

        QSignalSpy many(manager, &SourceGroupsManager::SourceGroupsAboutToBeRemoved);
        QSignalSpy one(manager, &SourceGroupsManager::SourceGroupAboutToBeRemoved);
        // The answer has to be queued before the call, because the question is asked and answered
        // inside RemoveSelectedSourceGroupsWithDialog().
        fixture.application.m_messageBoxAnswers = {answer};
        manager->RemoveSelectedSourceGroupsWithDialog();

        QCOMPARE(fixture.application.m_messageBoxTitles.last(), QStringLiteral("Delete sources"));
        QCOMPARE(Kinds(*manager), kindsAfter);
        // On Yes the signal for the whole removal comes once and the one for a single group comes
        // for each, starting with the group selected last. On No neither may be emitted, as
        // receivers take them as the start of a removal that will happen.
        if (answer == ApplicationExtended_Interface::ButtonYes)
        {
            QCOMPARE(many.count(), 1);
            // Last selected first.
            QCOMPARE(one.count(), 2);
            QCOMPARE(one.at(0).first().value<Group>(), points);
            QCOMPARE(one.at(1).first().value<Group>(), array);
        }
        else
        {
            QCOMPARE(many.count(), 0);
            QCOMPARE(one.count(), 0);
        }
    }

    void removingManyCabinetsPassesOverTheSnapshotsOnce_data()
    {
        QTest::addColumn<int>("arrays");
        QTest::addColumn<int>("cabinetsEach");
        QTest::newRow("one array of two") << 1 << 2;
        QTest::newRow("three arrays of sixteen") << 3 << 16;
        QTest::newRow("six arrays of twenty-four") << 6 << 24;
    }

    // The entries of removed cabinets go in one pass per snapshot, however
    // many cabinets the removal takes, under a progress window with a step
    // per group.
    void removingManyCabinetsPassesOverTheSnapshotsOnce()
    {
        QFETCH(int, arrays);
        QFETCH(int, cabinetsEach);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const QSharedPointer<ProjectServiceProvider_Interface> services = fixture.project.GetProjectServiceProvider();
        QList<Group> groups;
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (int a = 0; a < arrays; ++a)
        {
            const Group array = manager->AddSourceGroup(A);
            for (int c = 0; c < cabinetsEach; ++c)
                array->AddLoudspeaker(
                    QSharedPointer<Loudspeaker>::create(array->GetUniqueId(), &fixture.application, services));
            // The cabinets are collected while their arrays are still listed. The shared pointers
            // also keep them alive, so the snapshot entries below can be pointed at them one by
            // one.
            cabinets << array->GetAllLoudspeakers(true, false);
            groups << array;
        }
        // This array is not selected for removal. Its one cabinet gets the entry "Kept", which
        // shows that a pass takes the entries of removed cabinets only.
        const Group kept = manager->AddSourceGroup(A);
        kept->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(kept->GetUniqueId(), &fixture.application, services));
        QCOMPARE(cabinets.size(), arrays * cabinetsEach);

        SnapshotsManager* snapshots = fixture.project.GetSnapshotsManager();
        Snapshot* snapshot = snapshots->AddSnapshot();
        // The final check expects exactly one entry, so the snapshot must start with no entries
        // other than those added here.
        snapshot->ClearEntries();
        // QVERIFY leaves the function it stands in when it fails. Inside this lambda that is the
        // lambda alone, which is why it returns nothing and why the test itself would run on after
        // a failed entry.
        const auto addEntry = [&](Loudspeaker* cabinet, const QString& property) {
            auto* entry = new SnapshotEntry(&fixture.application, services, snapshot);
            entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
            entry->SetTargetLoudspeaker(cabinet);
            entry->SetTargetProperty(property);
            QVERIFY(snapshot->AddEntry(entry));
        };
        for (int i = 0; i < cabinets.size(); ++i)
            addEntry(cabinets.at(i).data(), QStringLiteral("Level%1").arg(i));
        addEntry(kept->GetAllLoudspeakers(true, false).first().data(), QStringLiteral("Kept"));
        // Counts all snapshots of the project and not just the one added above, because each of
        // them is passed over once, whether it has entries or not.
        const int snapshotObjects = snapshots->GetSnapshots().size();

        QStringList order;
        connect(manager, &SourceGroupsManager::LoudspeakerRemovalsStarted, this, [&] { order << "start"; });
        connect(manager, &SourceGroupsManager::LoudspeakerRemovalsFinished, this, [&] { order << "end"; });
        // Repeated cabinet signals are folded into one word. For six arrays of twenty-four the
        // order still reads start, cabinets, end, while a second start, or a cabinet signal after
        // the end, would add a word and fail the comparison.
        connect(manager, &SourceGroupsManager::LoudspeakerAboutToBeRemoved, this, [&] {
            if (order.isEmpty() || order.last() != QLatin1String("cabinets"))
                order << "cabinets";
        });
        manager->SelectSources(groups);
        fixture.application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonYes};
        fixture.application.m_progressValues.clear();
        // The counter is a static of Snapshot and runs on through all rows, so only the difference
        // across the removal says anything.
        const int passesBefore = Snapshot::CabinetRemovalPassCount();
        manager->RemoveSelectedSourceGroupsWithDialog();

        QCOMPARE(Snapshot::CabinetRemovalPassCount() - passesBefore, snapshotObjects);
        QCOMPARE(order, (QStringList{"start", "cabinets", "end"}));
        QCOMPARE(snapshot->GetEntries().size(), 1);
        QCOMPARE(snapshot->GetEntries().first()->GetTargetProperty(), QStringLiteral("Kept"));
        QCOMPARE(Kinds(*manager), QStringLiteral("AU"));
        // The progress runs from 0 to the number of arrays and then repeats the last value: for
        // three arrays 0, 1, 2, 3, 3. The window must be gone afterwards. Removing a single array
        // shows no progress at all.
        if (arrays > 1)
        {
            QList<int> steps;
            for (int i = 0; i <= arrays; ++i)
                steps << i;
            QCOMPARE(fixture.application.m_progressValues, steps << arrays);
            QVERIFY(!fixture.application.m_progressVisible);
        }
        else
        {
            QVERIFY(fixture.application.m_progressValues.isEmpty());
        }
    }

    // No answer is queued here, so the test also fixes what happens without one: the group stays.
    // The box names the kind in its title and the group in its text.
    void singleRemovalAsksWithTheGroupsName()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group points = manager->AddSourceGroup(P);
        points->SetName(QStringLiteral("Fills"));
        // The non-interactive default is No: nothing is removed.
        manager->RemoveSourceGroupWithDialog(points);
        QCOMPARE(fixture.application.m_messageBoxTitles.last(), QStringLiteral("Delete point sources"));
        QCOMPARE(fixture.application.m_messageBoxes.last(),
            QStringLiteral("Are you sure you want to delete point sources 'Fills' including all its settings?"));
        QCOMPARE(Kinds(*manager), QStringLiteral("PU"));
        // The unused-channels group is never offered.
        const int asked = fixture.application.m_messageBoxes.size();
        // The call for the unused-channels group must end before a question is asked, so the
        // number of recorded boxes is compared and not only the list.
        manager->RemoveSourceGroupWithDialog(manager->GetUnusedChannelsGroup());
        QCOMPARE(fixture.application.m_messageBoxes.size(), asked);
    }

    void muteAllCombinesTheGroups()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QSignalSpy changed(manager, &SourceGroupsManager::MuteAllStateChanged);
        manager->UpdateMuteAllState();
        QCOMPARE(manager->GetMuteAllState(), Qt::Checked); // nothing to hear

        const auto array = manager->AddSourceGroup(A).objectCast<MainArrayController>();
        // Adding an audible array has brought the state up to date by itself. The test calls
        // UpdateMuteAllState() after muting the partner directly, and the partner counts as a
        // source of its own: one of the pair muted gives PartiallyChecked.
        QCOMPARE(manager->GetMuteAllState(), Qt::Unchecked);
        array->GetNext()->SetMute(true);
        manager->UpdateMuteAllState();
        QCOMPARE(manager->GetMuteAllState(), Qt::PartiallyChecked);

        const auto subArray = manager->AddSourceGroup(S).objectCast<SubArray>();
        // Setting the partial state acts like unmuting: the partner muted above is audible again.
        // The state nevertheless reads PartiallyChecked, the value that was set, and not
        // Unchecked, which combining three audible sources would give.
        manager->SetMuteAllState(Qt::PartiallyChecked);
        QVERIFY(!array->GetMute());
        QVERIFY(!array->GetNext()->GetMute());
        QVERIFY(!subArray->GetMute());
        QCOMPARE(manager->GetMuteAllState(), Qt::PartiallyChecked);

        // Earlier steps have signalled too. After clearing, the last recorded signal belongs to
        // the call that mutes everything.
        changed.clear();
        manager->SetMuteAllState(Qt::Checked);
        QVERIFY(array->GetMute() && array->GetNext()->GetMute() && subArray->GetMute());
        QCOMPARE(changed.last().first().value<Qt::CheckState>(), Qt::Checked);
    }

    // The result is read through the property "deltaT". A property that does not exist would read
    // as 0 and fail the check, so the name has to stay in step with the group. Were the speed of
    // sound 340, the expected value would be -1.6 / 340, about -0.0047. qFuzzyCompare is usable
    // because neither side is zero.
    void alignmentOffsetUsesTheShorterDistance()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group array = manager->AddSourceGroup(A);
        const double c = fixture.project.GetProjectServiceProvider()->GetProjectSettings()->GetSpeedOfSound();
        manager->CalculateAlignment();
        // No SUB array counts as distance 0, so only the 1.6 m margin stays.
        QVERIFY(qFuzzyCompare(array->property("deltaT").toDouble(), -1.6 / c));
    }

    // The arguments are the old and the new index. The order of kinds is a rule for adding only: a
    // move may put a point-source group in front of an array, giving PAU.
    void movingAGroupSelectsItAndMarksTheProject()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group array = manager->AddSourceGroup(A);
        const Group points = manager->AddSourceGroup(P);
        QSignalSpy moved(manager, &SourceGroupsManager::SourceGroupMoved);
        // The additions above are changes of the project too, so the flag is reset to show that
        // the move alone sets it.
        fixture.application.m_changed = false;
        manager->MoveSourceGroup(1, 0);
        QCOMPARE(Kinds(*manager), QStringLiteral("PAU"));
        QCOMPARE(manager->GetSelectedSource(), points);
        QCOMPARE(moved.count(), 1);
        QVERIFY(fixture.application.m_changed);
        // Index 7 lies outside the list. Such a move is ignored and emits nothing.
        manager->MoveSourceGroup(0, 7);
        QCOMPARE(moved.count(), 1);
    }

    // The first argument is the index of the original, the second the place of the copy. The copy
    // counts as a new group throughout: free name, own id, another colour, selected alone, and
    // announced once by the signal of its kind and once by the general one.
    void duplicatingGivesANewNameColourAndIds()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        manager->AddSourceGroup(A);
        const Group fills = manager->AddSourceGroup(P);
        fills->SetName(QStringLiteral("Fills"));
        QSignalSpy pointSourceAdded(manager, &SourceGroupsManager::PointSourceGroupAdded);
        QSignalSpy added(manager, &SourceGroupsManager::SourceGroupAdded);
        QSignalSpy selected(manager, &SourceGroupsManager::SourcesSelected);

        manager->DuplicateSourceGroup(1, 2);
        const QList<Group> groups = manager->GetSourceGroups(true, true, true, true);
        QCOMPARE(Kinds(*manager), QStringLiteral("APPU"));
        const Group copy = groups.at(2);
        QCOMPARE(copy->GetName(), QStringLiteral("Fills 1"));
        QVERIFY(copy->GetUniqueId() != fills->GetUniqueId());
        QVERIFY(copy->GetColor() != fills->GetColor());
        QCOMPARE(pointSourceAdded.count(), 1);
        QCOMPARE(added.count(), 1);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().first().value<QList<Group>>(), QList<Group>{copy});

        // The list is A, P, P, U here, so place 3 lies directly in front of the unused-channels
        // group. "Fills" and "Fills 1" are taken, which gives "Fills 2" although the original is
        // still the first one.
        manager->DuplicateSourceGroup(1, 3);
        QCOMPARE(manager->GetSourceGroups(true, true, true, true).at(3)->GetName(), QStringLiteral("Fills 2"));
    }

    void duplicatingAtTheLimitWarnsAndAddsNothing()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        manager->AddSourceGroup(S);
        // One SUB array is the limit of its kind, so the copy is refused with a box and the list
        // keeps its length.
        manager->DuplicateSourceGroup(0, 1);
        QCOMPARE(Kinds(*manager), QStringLiteral("SU"));
        QCOMPARE(fixture.application.m_messageBoxes.last(),
            QStringLiteral("Failed to duplicate source. Maximum number of sources reached."));
        // Indices in front of and behind the list are accepted as arguments and change nothing.
        manager->DuplicateSourceGroup(-1, 0);
        manager->DuplicateSourceGroup(5, 0);
        QCOMPARE(Kinds(*manager), QStringLiteral("SU"));
    }

    // Clear() goes further than removing the groups one by one. The colours start again with the
    // first one, and both the SUB array and the source for alignment are reset. It emits no
    // SourceGroupRemoved for the groups that go, so whoever tracks groups by that signal is not
    // told here; the selection signal comes once.
    void clearingLeavesTheStateOfANewProject()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        manager->AddSourceGroup(A);
        manager->AddSourceGroup(S);
        const QSharedPointer<UnusedChannelsGroup> unused = manager->GetUnusedChannelsGroup();
        QSignalSpy selected(manager, &SourceGroupsManager::SourcesSelected);
        QSignalSpy removed(manager, &SourceGroupsManager::SourceGroupRemoved);
        manager->Clear();
        QCOMPARE(Kinds(*manager), QStringLiteral("U"));
        // It is the same object as before and not a new one, so pointers to the unused-channels
        // group survive a Clear().
        QCOMPARE(manager->GetUnusedChannelsGroup(), unused);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(removed.count(), 0);
        QVERIFY(!manager->GetSelectedSourceForAlignment());
        QVERIFY(!manager->GetSelectedSubArrayForAlignment());
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionNone);
        QCOMPARE(manager->AddSourceGroup(A)->GetColor(), QColor(52, 151, 209));
    }

    // The assignment copies the contents into newly made groups, so changing a copy leaves the
    // source project alone. The target keeps its own unused-channels group and selects the first
    // of the copies.
    void copyAssignmentMakesNewGroupsInTheSameOrder()
    {
        ProjectFixture source;
        Manager(source)->AddSourceGroup(A)->SetName(QStringLiteral("Main"));
        Manager(source)->AddSourceGroup(S)->SetName(QStringLiteral("Subs"));
        ProjectFixture target;
        const QSharedPointer<UnusedChannelsGroup> ownUnused = Manager(target)->GetUnusedChannelsGroup();
        *Manager(target) = *Manager(source);
        QCOMPARE(Kinds(*Manager(target)), QStringLiteral("ASU"));
        const QList<Group> copies = Manager(target)->GetSourceGroups(true, true, true, true);
        const QList<Group> originals = Manager(source)->GetSourceGroups(true, true, true, true);
        QCOMPARE(Names(copies), Names(originals));
        // Only the array and the SUB array are compared here. The third entry is the
        // unused-channels group, which has its own check below.
        for (int i = 0; i < 2; ++i)
            QVERIFY(copies.at(i) != originals.at(i));
        QCOMPARE(copies.last(), Group(ownUnused));
        QCOMPARE(Manager(target)->GetSelectedSource(), copies.first());
    }

    void listChangesWaitForARunningCalculation()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        // "locked" tells the GUI thread that the render thread holds the shared lock and has read
        // its first count. Without waiting for it, the array could be added before the lock is
        // taken, and the test would prove nothing.
        QSemaphore locked;
        QSemaphore release;
        // The start value -1 is no possible size, so a thread function that did not run cannot
        // pass for a count of 0.
        int countWhileHeld = -1;
        int countAtEnd = -1;
        QThread* render = QThread::create([&]() {
            const SharedLockGuard locker(fixture.application.GetCalculationLock());
            countWhileHeld = manager->GetMainArrays(true).size();
            locked.release();
            release.acquire();
            // The pause gives the GUI thread time to reach AddSourceGroup() while the lock is
            // still held. If the list could change under the lock, the count read after the pause
            // would be 1.
            QThread::msleep(50);
            countAtEnd = manager->GetMainArrays(true).size();
        });
        render->start();
        locked.acquire();
        // This has to come before the addition: AddSourceGroup() blocks until the render thread
        // lets go of the lock, and the render thread first waits for this semaphore.
        release.release();
        // Blocks until the render thread's sum is over.
        manager->AddSourceGroup(A);
        // The thread works on local variables by reference, so it must be finished before they are
        // read and before the function ends.
        render->wait();
        delete render;
        QCOMPARE(countWhileHeld, 0);
        QCOMPARE(countAtEnd, 0);
        QCOMPARE(manager->GetMainArrays(true).size(), 1);
    }

    // A project no calculation sums (a 3D plot memory's, a printout's copy
    // of one): made, copied, changed and cleared while a map's block holds
    // the lock, its list never waits for the block.
    void unsummedProjectsListChangesWaitForNoCalculation()
    {
        ProjectFixture fixture;
        Manager(fixture)->AddSourceGroup(A)->SetName(QStringLiteral("Main"));
        Manager(fixture)->AddSourceGroup(S);
        bool waited = false;
        {
            // The inner block ends first, so the copied project is also destroyed while the lock
            // is held, and a wait in its destructor would count too. The answer is carried out in
            // "waited", so the check runs after the lock is free again.
            TestSupport::HeldCalculationLock held(*fixture.application.GetCalculationLock());
            {
                TrevaloProject copy(&fixture.application);
                SourceGroupsManager* manager = copy.GetSourceGroupsManager();
                // Has to be said before SetupManagers() and the assignment, since those already
                // change the list and would wait for the held lock.
                manager->SetSummedByCalculations(false);
                copy.SetupManagers();
                *manager = *Manager(fixture);
                QCOMPARE(Kinds(*manager), QStringLiteral("ASU"));
                manager->AddSourceGroup(P);
                manager->MoveSourceGroup(0, 1);
                manager->RemoveSourceGroup(manager->GetMainArrays(true).first());
                copy.Clear();
            }
            waited = held.Waited();
        }
        QVERIFY2(!waited, "a list no calculation sums waited for the calculation lock");
        // The application's own list still waits (listChangesWaitForARunningCalculation).
        {
            // The counter-check: the fixture's own project was not excluded from the calculations,
            // so the same kind of change must wait. Without it the test would also pass if no list
            // took the lock at all.
            TestSupport::HeldCalculationLock held(*fixture.application.GetCalculationLock());
            Manager(fixture)->AddSourceGroup(P);
            QVERIFY(held.Waited());
        }
    }

    void renderThreadReadsWholeListsWhileGroupsComeAndGo()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QAtomicInt stop(0);
        // The render thread counts what it finds in atomics, and the checks are made in the GUI
        // thread once the thread has ended, since a QVERIFY inside the lambda would merely leave
        // the lambda.
        QAtomicInt reads(0);
        QAtomicInt bad(0);
        QThread* render = QThread::create([&]() {
            while (!stop.loadAcquire())
            {
                // The lock is taken anew in each turn and given back at its end. The GUI thread
                // gets its chance to change the list in between; a lock held across the loop would
                // block it for good.
                const SharedLockGuard locker(fixture.application.GetCalculationLock());
                for (const auto& array : manager->GetMainArrays(true))
                {
                    if (!array || array->GetType() != A)
                        bad.fetchAndAddRelaxed(1);
                }
                for (const auto& pointSourceGroup : manager->GetPointSourceGroups(true))
                {
                    if (!pointSourceGroup || pointSourceGroup->GetType() != P)
                        bad.fetchAndAddRelaxed(1);
                }
                reads.fetchAndAddRelaxed(1);
            }
        });
        render->start();
        // Waits for the first complete read, so the changes below overlap with a running reader
        // instead of being over before the thread starts.
        while (reads.loadAcquire() == 0)
            QThread::yieldCurrentThread();
        // Each of the 200 rounds adds and removes four arrays and four point-source groups, 1600
        // groups in all. Both numbers stay well below the limits of their kinds, so no addition
        // returns null.
        for (int round = 0; round < 200; ++round)
        {
            QList<Group> added;
            for (int i = 0; i < 4; ++i)
            {
                added.append(manager->AddSourceGroup(A));
                added.append(manager->AddSourceGroup(P));
            }
            manager->MoveSourceGroup(0, 3);
            for (const Group& group : added)
                manager->RemoveSourceGroup(group);
            // Removed groups wait for a deferred delete. No event loop runs here, so without this
            // call they would pile up over all rounds and their destruction would not be tested
            // against the reader.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        stop.storeRelease(1);
        render->wait();
        delete render;
        QVERIFY(reads.loadAcquire() > 1);
        QCOMPARE(bad.loadAcquire(), 0);
        QCOMPARE(Kinds(*manager), QStringLiteral("U"));
    }

    void removedGroupsAreDestroyedInTheGuiThreadOnly()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        // Not const, because the test must give up its own reference later on. As long as it held
        // one, the render thread's reference would not be the last.
        Group group = manager->AddSourceGroup(P);
        QPointer<SourceGroup_Abstract> watch(group.data());
        QThread* destroyedIn = nullptr;
        // With a direct connection the lambda runs in whichever thread destroys the group, which
        // is what it records. A queued one would run in the GUI thread and hide a destruction in
        // the wrong place.
        connect(
            group.data(), &QObject::destroyed, this, [&destroyedIn]() { destroyedIn = QThread::currentThread(); },
            Qt::DirectConnection);
        // A render thread holds the last reference when the group leaves.
        QSemaphore copied;
        QSemaphore removed;
        QThread* render = QThread::create([&]() {
            // value(0) gives a null pointer for an empty list, where at(0) would be out of range.
            Group copy = manager->GetPointSourceGroups(true).value(0);
            copied.release();
            removed.acquire();
            copy.clear();
        });
        render->start();
        // The order matters: the thread takes its reference, then the group leaves the list, then
        // the test drops its own pointer, and only after that may the thread let go. So the last
        // reference does end in the render thread.
        copied.acquire();
        manager->RemoveSourceGroup(group);
        group.clear();
        removed.release();
        render->wait();
        delete render;
        // The last reference is gone and the group still exists, because its deletion waits for
        // the GUI thread's events. Sending the deferred deletes then destroys it, in this thread.
        QVERIFY(watch);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watch);
        QCOMPARE(destroyedIn, QThread::currentThread());
    }

    // Groups let go of in one turn (a project cleared for an open, many
    // removed) go where deleteLater would delete them, but a few in each
    // pass of the event loop: each main array takes its cabinets with it.
    void manyGroupsGoAFewInEachPass_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("paired");
        QTest::newRow("cleared") << true << false;
        QTest::newRow("cleared, paired arrays") << true << true;
        QTest::newRow("removed one by one") << false << false;
    }

    void manyGroupsGoAFewInEachPass()
    {
        QFETCH(bool, cleared);
        QFETCH(bool, paired);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        // QPointers do not keep the objects alive and turn null when they are destroyed, so they
        // can count what is left.
        QList<QPointer<QObject>> watched;
        QList<Group> added;
        // Ten arrays and ten point-source groups make 20 watched objects. With paired arrays the
        // ten partners are watched as well, which makes 30.
        for (int i = 0; i < 10; ++i)
        {
            const Group array = manager->AddSourceGroup(A);
            QVERIFY(array);
            added.append(array);
            watched.append(array.data());
            if (paired)
            {
                const auto controller = array.objectCast<MainArrayController>();
                controller->SetPair(true);
                QVERIFY(controller->GetNext());
                watched.append(controller->GetNext().data());
            }
            added.append(manager->AddSourceGroup(P));
            watched.append(added.last().data());
        }
        const auto alive = [&watched] {
            return int(std::count_if(
                watched.cbegin(), watched.cend(), [](const QPointer<QObject>& object) { return !object.isNull(); }));
        };
        if (cleared)
        {
            manager->Clear();
        }
        else
        {
            for (const Group& group : added)
                manager->RemoveSourceGroup(group);
        }
        // The test's own shared pointers would keep the groups alive for ever. Right after they
        // are dropped everything must still exist, as nothing may be deleted within the removing
        // call itself.
        added.clear();
        const int count = int(watched.size());
        QCOMPARE(alive(), count);

        int passes = 0;
        int largest = 0;
        // The second condition ends the loop if something is not deleted at all: with at least one
        // object per pass, as many passes as objects are enough.
        while (alive() > 0 && passes < count)
        {
            const int before = alive();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++passes;
            // Keeps the largest number of objects that went in a single pass. Both bounds are
            // needed: no pass may exceed ObjectsPerTurn, and the number of passes must be at least
            // the count divided by it, rounded down.
            largest = std::max(largest, before - alive());
        }
        QCOMPARE(alive(), 0);
        QVERIFY2(
            largest <= PacedDeletion::ObjectsPerTurn, qPrintable(QStringLiteral("%1 groups in one pass").arg(largest)));
        QVERIFY(passes >= count / PacedDeletion::ObjectsPerTurn);
    }

    // At a program's end no event loop comes again: what waits for its
    // pass goes at once, the partners an array releases as it goes too.
    void waitingGroupsGoAtTheEnd()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QList<QPointer<QObject>> watched;
        // Three turns' worth of arrays, so that more is waiting than one pass would take. The
        // number must stay within the 40 main arrays a project allows: a larger ObjectsPerTurn
        // could make AddSourceGroup() return null here.
        for (int i = 0; i < 3 * PacedDeletion::ObjectsPerTurn; ++i)
        {
            const Group array = manager->AddSourceGroup(A);
            QVERIFY(array);
            const auto controller = array.objectCast<MainArrayController>();
            controller->SetPair(true);
            watched.append(array.data());
            watched.append(controller->GetNext().data());
        }
        manager->Clear();
        QVERIFY(PacedDeletion::Pending() > PacedDeletion::ObjectsPerTurn);
        // One call has to empty the queue completely, including objects that enter it only while
        // others are being deleted. Therefore the count is checked as well as the watched groups.
        PacedDeletion::DeleteAllNow();
        QCOMPARE(PacedDeletion::Pending(), 0);
        for (const QPointer<QObject>& object : watched)
            QVERIFY(object.isNull());
    }

    // "list" is the tag of the root element, "version" the format version written for the kind and
    // "elements" the number of children below the root. The versions are separate for each kind,
    // so raising one leaves the other rows as they are.
    void documentOfAGroupHasTheKindsFrame_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("elements");
        // A new main array comes with its partner, and its document has an element for each of the
        // two. The other kinds write a single one.
        QTest::newRow("paired main array") << int(A) << "MainArrays"
                                           << "6" << 2;
        QTest::newRow("point-source group") << int(P) << "PointSourceGroups"
                                            << "5" << 1;
        QTest::newRow("SUB array") << int(S) << "SubArrays"
                                   << "4" << 1;
        QTest::newRow("additional amplifier group") << int(G) << "AdditionalAmplifierGroups"
                                                    << "4" << 1;
    }

    void documentOfAGroupHasTheKindsFrame()
    {
        QFETCH(int, type);
        QFETCH(QString, list);
        QFETCH(QString, version);
        QFETCH(int, elements);
        ProjectFixture fixture;
        const Group group = Manager(fixture)->AddSourceGroup(Type(type));
        // The document is returned as a raw pointer that the caller has to delete, hence the
        // scoped pointer. For the unused-channels group the answer is null, as the last check
        // shows, so callers must test it before use.
        QScopedPointer<QDomDocument> document(Manager(fixture)->GetDomForSourceGroup(group));
        QVERIFY(document);
        QCOMPARE(document->doctype().name(), QStringLiteral("Trevalo"));
        const QDomElement root = document->documentElement();
        QCOMPARE(root.tagName(), list);
        QCOMPARE(root.attributes().count(), 1);
        QCOMPARE(root.attribute(QStringLiteral("Version")), version);
        QCOMPARE(root.childNodes().count(), elements);
        QVERIFY(document->toString(1).startsWith(QLatin1String("<!DOCTYPE Trevalo>")));
        QVERIFY(!Manager(fixture)->GetDomForSourceGroup(Manager(fixture)->GetUnusedChannelsGroup()));
    }

    void clipboardFormIsUtf8UnderTheKindsMimeType()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        // A newly added group is selected, and passing nullptr to the copy command below means the
        // selected group.
        const Group points = manager->AddSourceGroup(P);
        // The umlauts take two bytes each in UTF-8, so text written in a one-byte encoding would
        // not contain the expected bytes.
        points->SetName(QStringLiteral("Bühne Süd"));
        // Emptied first, so content that was on the clipboard before cannot satisfy the checks.
        // The clipboard is shared by all tests in this program.
        QGuiApplication::clipboard()->clear();
        manager->CopySourceGroupToClipboard(nullptr);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QStringLiteral("Trevalo/PointSourceGroup")));
        const QByteArray bytes = data->data(QStringLiteral("Trevalo/PointSourceGroup"));
        QVERIFY(bytes.contains(QStringLiteral("Bühne Süd").toUtf8()));
        // The document is written with line breaks and an indent of one space for each level, so
        // the group element stands one space in.
        QVERIFY(bytes.contains("\n <PointSourceGroup"));

        // The unused-channels group leaves the clipboard as it was.
        manager->CopySourceGroupToClipboard(manager->GetUnusedChannelsGroup());
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("Trevalo/PointSourceGroup")));
    }

    void copiedGroupPastesFromTheClipboardIntoItself()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group front = manager->AddSourceGroup(A);
        front->SetName(QStringLiteral("Front"));
        manager->CopySourceGroupToClipboard(front);
        // With false the clipboard is read into the selected group if the kind fits, and no group
        // is added. The name "Front" counts as taken although the target itself holds it, so it
        // becomes "Front 1".
        manager->PasteSourceGroupFromClipboard(false, nullptr);
        // Read again into the selected group, which takes the numbered name.
        QCOMPARE(Kinds(*manager), QStringLiteral("AU"));
        QCOMPARE(front->GetName(), QStringLiteral("Front 1"));
        QVERIFY(fixture.application.m_messageBoxes.isEmpty());
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("Trevalo/MainArray")));
    }

    void pasteAsNewNumbersTheCopiedName()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group front = manager->AddSourceGroup(P);
        front->SetName(QStringLiteral("Front"));
        QScopedPointer<QDomDocument> document(manager->GetDomForSourceGroup(front));
        // The third argument asks for a new group even though the selected one has the fitting
        // kind. This entry point takes the type and the bytes directly, so the test does not touch
        // the clipboard.
        QVERIFY(manager->PasteSourceGroupFromMimeData(QStringLiteral("Trevalo/PointSourceGroup"),
            SourceGroupDocument::ToClipboardData(*document), true, nullptr));
        QCOMPARE(Names(manager->GetSourceGroups(false, false, false, true)),
            (QStringList{QStringLiteral("Front"), QStringLiteral("Front 1")}));
        // Pasting must leave the application idle again, after success as well as after the
        // failures tested below.
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
    }

    // Why a paste failed is said below the failure, as a file's reader says
    // it; "*" stands for the parser's own words.
    void failedPasteLeavesTheTargetAsItWas_data()
    {
        QTest::addColumn<int>("targetType");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QByteArray>("data");
        // When set, the pasted document is the target's own with its series
        // replaced by this name.
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("reason");
        const QString noGroup = QStringLiteral("The clipboard holds no source group this program reads.");
        // Version 5 is what is written for this kind (see documentOfAGroupHasTheKindsFrame_data),
        // so 6 is the first one that must be refused. The message repeats the number found in the
        // document.
        QTest::newRow("version too new")
            << int(P) << "Trevalo/PointSourceGroup"
            << QByteArray("<!DOCTYPE Trevalo><PointSourceGroups Version=\"6\"><PointSourceGroup Name=\"X\"/>"
                          "</PointSourceGroups>")
            << QString() << "PU"
            << QStringLiteral(
                   "The clipboard holds a source group of version 6 of its format, which this program cannot read.");
        QTest::newRow("no version") << int(P) << "Trevalo/PointSourceGroup"
                                    << QByteArray(
                                           "<PointSourceGroups><PointSourceGroup Name=\"X\"/></PointSourceGroups>")
                                    << QString() << "PU"
                                    << QStringLiteral("The clipboard's source group names no version of its format.");
        QTest::newRow("no group element")
            << int(P) << "Trevalo/PointSourceGroup" << QByteArray("<PointSourceGroups Version=\"5\"/>") << QString()
            << "PU" << noGroup;
        QTest::newRow("not XML") << int(P) << "Trevalo/PointSourceGroup" << QByteArray("garbage <<") << QString()
                                 << "PU" << QStringLiteral("*");
        QTest::newRow("nothing on the clipboard") << int(P) << "" << QByteArray() << QString() << "PU" << noGroup;
        // A well-formed document that only the group's own read refuses.
        QTest::newRow("SUB-array cabinets of a series that is not loaded")
            << int(S) << "Trevalo/SubArray" << QByteArray() << "Unobtainium"
            << "SU" << QStringLiteral("The series 'Unobtainium' is not loaded.");
        QTest::newRow("point-source cabinets of a series that is not loaded")
            << int(P) << "Trevalo/PointSourceGroup" << QByteArray() << "Unobtainium"
            << "PU" << QStringLiteral("The series 'Unobtainium' is not loaded.");
    }

    void failedPasteLeavesTheTargetAsItWas()
    {
        QFETCH(int, targetType);
        QFETCH(QString, mimeType);
        QFETCH(QByteArray, data);
        QFETCH(QString, series);
        QFETCH(QString, kinds);
        QFETCH(QString, reason);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        // The selected group is the target.
        const Group target = manager->AddSourceGroup(static_cast<Type>(targetType));
        target->SetName(QStringLiteral("Fills"));
        // Origin, remote id and a cabinet are given so that the target has something to lose. A
        // paste that cleared the group before failing would be seen in the document compared
        // below.
        target->SetOrigin(Point(1.5, -2.0, 0.25));
        target->SetDefaultRemoteId(RemoteId(2, 9));
        target->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
            target->GetUniqueId(), &fixture.application, fixture.project.GetProjectServiceProvider()));
        const quint64 id = target->GetUniqueId();
        const QList<QSharedPointer<Loudspeaker>> cabinets = target->GetAllLoudspeakers(true, false);
        const QScopedPointer<QDomDocument> before(manager->GetDomForSourceGroup(target));
        QVERIFY(before && before->toString().contains(QLatin1String("Box")));
        if (!series.isEmpty())
        {
            // QDom nodes share their data, so changing a plain copy would change "before" as well
            // and spoil the later comparison. cloneNode(true) copies the whole tree.
            QDomDocument own = before->cloneNode(true).toDocument();
            QDomElement group = own.documentElement().firstChildElement();
            // A SUB array names its series in "Type", a point-source group
            // in "Series".
            const QString attribute = targetType == int(S) ? QStringLiteral("Type") : QStringLiteral("Series");
            // Makes sure that the attribute is really one the SUB array writes. Otherwise
            // setAttribute() would add a new one that need not have any influence on the reading.
            QVERIFY(targetType != int(S) || group.hasAttribute(attribute));
            group.setAttribute(attribute, series);
            data = SourceGroupDocument::ToClipboardData(own);
        }
        QSignalSpy added(manager, &SourceGroupsManager::SourceGroupAdded);

        QVERIFY(!manager->PasteSourceGroupFromMimeData(mimeType, data, false, nullptr));
        // Unchanged means the same object in all its parts: name, id, the very same cabinet
        // objects and an identical document. No group may be added in place of the failed one
        // either.
        QCOMPARE(target->GetName(), QStringLiteral("Fills"));
        QCOMPARE(target->GetUniqueId(), id);
        QCOMPARE(target->GetAllLoudspeakers(true, false), cabinets);
        const QScopedPointer<QDomDocument> after(manager->GetDomForSourceGroup(target));
        QCOMPARE(after->toString(), before->toString());
        QCOMPARE(added.count(), 0);
        QCOMPARE(Kinds(*manager), kinds);
        const QString failed = QStringLiteral("Failed to paste source.\n");
        const QString shown = fixture.application.m_messageBoxes.last();
        // For "*" the reason comes from the XML parser and is not compared word for word; it is
        // enough that something follows the fixed first line. All other rows need the exact text.
        QVERIFY2(reason == QLatin1String("*") ? shown.startsWith(failed) && shown.size() > failed.size()
                                              : shown == failed + reason,
            qPrintable(shown));
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
    }

    void pasteOfAnotherKindMakesANewGroup()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group subArray = manager->AddSourceGroup(S);
        QScopedPointer<QDomDocument> document(manager->GetDomForSourceGroup(subArray));
        // The SUB array is removed after its document was taken, because a project allows only one
        // and the paste below would be refused.
        manager->RemoveSourceGroup(subArray);
        const Group points = manager->AddSourceGroup(P);
        points->SetName(QStringLiteral("Fills"));
        // The caller does not ask for a new group, but the selected one is of another kind. It
        // must not be overwritten; the pasted SUB array goes to the place of its kind instead,
        // giving PSU.
        QVERIFY(manager->PasteSourceGroupFromMimeData(
            QStringLiteral("Trevalo/SubArray"), SourceGroupDocument::ToClipboardData(*document), false, nullptr));
        QCOMPARE(Kinds(*manager), QStringLiteral("PSU"));
        QCOMPARE(points->GetName(), QStringLiteral("Fills"));
        // A second SUB array is refused.
        QVERIFY(!manager->PasteSourceGroupFromMimeData(
            QStringLiteral("Trevalo/SubArray"), SourceGroupDocument::ToClipboardData(*document), true, nullptr));
        QCOMPARE(Kinds(*manager), QStringLiteral("PSU"));
    }

    // The suffix is compared with its letter case. "Hall.KVEA" differs from it only in case and is
    // replaced by "Hall.kvea", whereas a foreign suffix counts as part of the name and gets the
    // right one appended.
    void exportForcesTheSuffixCaseSensitively_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("capital suffix") << "Hall.KVEA"
                                        << "Hall.kvea";
        QTest::newRow("no suffix") << "Hall"
                                   << "Hall.kvea";
        QTest::newRow("other suffix") << "Hall.xml"
                                      << "Hall.xml.kvea";
        QTest::newRow("right suffix") << "Hall.kvea"
                                      << "Hall.kvea";
    }

    void exportForcesTheSuffixCaseSensitively()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir dir;
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const Group array = manager->AddSourceGroup(A);
        // The outer list holds one answer per dialog, the inner one the files chosen in that
        // dialog.
        fixture.application.m_fileAnswers = {{dir.filePath(chosen)}};
        QVERIFY(manager->ExportSourceGroup(nullptr));
        QVERIFY(QFile::exists(dir.filePath(written)));
        QVERIFY(fixture.application.m_fileDialogs.last().startsWith(QLatin1String("Export array|")));
    }

    void exportIsRefusedWithoutADialogForAmplifierGroupsAndOnCancel()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        // The new amplifier group is the selected one, and nullptr exports the selection. This
        // kind cannot be exported, so the refusal comes before a file dialog is opened.
        manager->AddSourceGroup(G);
        QVERIFY(!manager->ExportSourceGroup(nullptr));
        QVERIFY(fixture.application.m_fileDialogs.isEmpty());
        manager->AddSourceGroup(P);
        // The point-source group reaches the dialog. Cancelling also returns false, but without a
        // message, so false alone does not tell a caller that something went wrong.
        QVERIFY(!manager->ExportSourceGroup(nullptr)); // no answer queued: cancelled
        QCOMPARE(fixture.application.m_fileDialogs.size(), 1);
        QVERIFY(fixture.application.m_messageBoxes.isEmpty());
    }

    void importAsNewOffersOnlyKindsBelowTheirLimit()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        manager->AddSourceGroup(S);
        QVERIFY(!manager->ImportSourceGroupAsNew()); // cancelled
        // The recorded dialog is one string with parts divided by '|', and section(..., 2) leaves
        // out the first two, which leaves the file filter. It lacks *.kvesa, since the one SUB
        // array allowed already exists.
        QCOMPARE(fixture.application.m_fileDialogs.last().section(QLatin1Char('|'), 2),
            QStringLiteral("Trevalo source files (*.kvea *.kvep)"));

        // Two SUB files and a file of no kind: one limit line, nothing named.
        fixture.application.m_fileAnswers = {{QStringLiteral("/x/a.kvesa"), QStringLiteral("/x/Hall.KVEA")}};
        // Both paths belong to one dialog answer. The .kvesa file runs into the limit and gives
        // the line about sub arrays. Hall.KVEA has its suffix in capitals, is therefore of no
        // known kind and adds no line to the message.
        QVERIFY(!manager->ImportSourceGroupAsNew());
        QCOMPARE(fixture.application.m_messageBoxes.last(),
            QStringLiteral("Failed to import.\nLimit of sub arrays exceeded.\n"));
        QCOMPARE(Kinds(*manager), QStringLiteral("SU"));
    }

    void importIntoAGroupOfAnotherKindDoesNothing()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        // Nothing is selected yet, so there is no group to import into. With the amplifier group
        // selected afterwards the answer is the same, and in both cases no file dialog may appear.
        QVERIFY(!manager->ImportSourceGroup(nullptr));
        manager->AddSourceGroup(G);
        QVERIFY(!manager->ImportSourceGroup(nullptr));
        QVERIFY(fixture.application.m_fileDialogs.isEmpty());
    }

    void splittingAPairGivesTwoArraysLeftAndRight()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const auto array = manager->AddSourceGroup(A).objectCast<MainArrayController>();
        array->SetName(QStringLiteral("Main"));
        manager->AddSourceGroup(P);
        QSignalSpy added(manager, &SourceGroupsManager::SourceGroupAdded);
        // The array passed in loses its partner and one new group is added, which is why
        // SourceGroupAdded comes once although two arrays result. The right one ends up selected,
        // and both stay in front of the point sources.
        QVERIFY(manager->SplitMainArray(array));
        QCOMPARE(Kinds(*manager), QStringLiteral("AAPU"));
        const QList<Group> groups = manager->GetSourceGroups(true, true, true, true);
        QCOMPARE(groups.at(0)->GetName(), QStringLiteral("Main L"));
        QCOMPARE(groups.at(1)->GetName(), QStringLiteral("Main R"));
        QCOMPARE(manager->GetSelectedSources(), QList<Group>{groups.at(1)});
        QCOMPARE(added.count(), 1);
        QVERIFY(!array->GetNext());

        // A single array cannot be split.
        QVERIFY(!manager->SplitMainArray(array));
        QCOMPARE(fixture.application.m_messageBoxes.last(),
            QStringLiteral("Failed to split paired array. Maximum number of arrays reached."));
    }

    void symmetryCheckNamesWhatItChanges()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        manager->AddSourceGroup(A)->SetName(QStringLiteral("Main"));
        const auto fills = manager->AddSourceGroup(P).objectCast<PointSourceGroup>();
        fills->SetName(QStringLiteral("Fills"));
        fills->SetSymmetric(true);

        // Cancel must leave everything as it was, which the kinds APU show: the pair is not split.
        // The question still names both consequences, as there are both a paired array and a
        // symmetric point-source group.
        fixture.application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonCancel};
        QVERIFY(!manager->SymmetryCheckOnMoveOriginRequest());
        QCOMPARE(fixture.application.m_messageBoxes.last(),
            QStringLiteral("You are about to move the Y-coordinate of the origin.\nDue to symmetry constraints, "
                           "the following paired arrays will be split into single arrays: 'Main'.\nNOTE: "
                           "Splitting arrays cannot be undone automatically.\n\nIn addition, the symmetrical "
                           "option will be disabled for the following point sources: 'Fills'.\n\nDo you want "
                           "to proceed?"));
        QCOMPARE(Kinds(*manager), QStringLiteral("APU"));

        QVERIFY(manager->SymmetryCheckOnMoveOriginRequest()); // OK is the default
        QCOMPARE(Kinds(*manager), QStringLiteral("AAPU"));
        QVERIFY(!fills->IsSymmetric());
        // The pair is split and the symmetry is off, so a further request has nothing to change.
        // It must answer true at once, without a box.
        const int asked = fixture.application.m_messageBoxes.size();
        QVERIFY(manager->SymmetryCheckOnMoveOriginRequest());
        QCOMPARE(fixture.application.m_messageBoxes.size(), asked);
    }

    // The first row also shows the order of the checks: the array is stacked and the room has no
    // listening plane, and the warning is about the plane. The other rows need a valid room to
    // reach the check of the mounting.
    void autoSplayChecksAfterTheQuestion_data()
    {
        QTest::addColumn<bool>("roomValid");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no listening plane")
            << false << int(Trevalo::MountingStacked) << false << "No valid listening planes defined.";
        QTest::newRow("stacked") << true << int(Trevalo::MountingStacked) << false
                                 << "Auto splay is not available for stacked arrays.";
        QTest::newRow("flown horizontal") << true << int(Trevalo::MountingFlownHorizontal) << false
                                          << "Auto splay is not available for horizontally flown arrays.";
        // An empty flown array has nothing to splay: said, never a silent success.
        QTest::newRow("flown without cabinets")
            << true << int(Trevalo::MountingFlown) << false
            << "The array cannot be splayed automatically: the array has no top cabinets.";
    }

    void autoSplayChecksAfterTheQuestion()
    {
        QFETCH(bool, roomValid);
        QFETCH(int, mounting);
        QFETCH(bool, result);
        QFETCH(QString, warning);
        ProjectFixture fixture;
        fixture.application.m_roomSettingsValid = roomValid;
        const auto array = Manager(fixture)->AddSourceGroup(A).objectCast<MainArrayController>();
        array->SetMounting(Trevalo::Mounting(mounting));
        // The question overwrites every splay angle: only OK goes on.
        fixture.application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonOk};
        QCOMPARE(Manager(fixture)->AutoSplayMainArray(array), result);
        QCOMPARE(fixture.application.m_messageBoxTitles.last(), QStringLiteral("Auto splay"));
        if (!warning.isEmpty())
            QCOMPARE(fixture.application.m_messageBoxes.last(), warning);
        // Cancelled: true and no further box.
        fixture.application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonCancel};
        // Counts the question and the warning of the first run. Cancelling adds only the question,
        // hence asked + 1.
        const int asked = fixture.application.m_messageBoxes.size();
        // Cancelling counts as success, so a true result does not mean that the angles were
        // changed.
        QVERIFY(Manager(fixture)->AutoSplayMainArray(array));
        QCOMPARE(fixture.application.m_messageBoxes.size(), asked + 1);
        // Return takes the question's default, OK: the command goes on to
        // its checks.
        fixture.application.m_messageBoxAnswers.clear();
        QCOMPARE(Manager(fixture)->AutoSplayMainArray(array), result);
        // One box from the cancelled run and two from this one, the question and the warning, make
        // asked + 3.
        QCOMPARE(fixture.application.m_messageBoxes.size(), asked + 3);
        QCOMPARE(fixture.application.m_messageBoxes.last(), warning);
    }

    // A document without any group lists is valid, not an error: the read returns true. The
    // selection signal still comes once with an empty list, so that views are told even if no
    // group was found.
    void olderXmlWithoutGroupsSelectsNothing()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral("<Trevalo Version=\"6.5.0\"/>")));
        QSignalSpy selected(manager, &SourceGroupsManager::SourcesSelected);
        QVERIFY(manager->ReadSourceGroups(document.documentElement(), true));
        QCOMPARE(Kinds(*manager), QStringLiteral("U"));
        QCOMPARE(selected.count(), 1);
        QVERIFY(selected.first().first().value<QList<Group>>().isEmpty());
    }

    void olderLoudspeakerGroupsBecomeAmplifierGroups_data()
    {
        QTest::addColumn<int>("present");
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("note");
        const QString mono = QStringLiteral("<LoudspeakerGroup Name=\"%1\" Mono=\"1\"/>");
        const QString stereo = QStringLiteral("<LoudspeakerGroup Name=\"%1\"/>");
        QTest::newRow("mono keeps its name")
            << 0 << mono.arg("Fill") << QStringList{"Fill"}
            << "NOTE: 1 additional loudspeaker group has been converted into an additional amplifier group.";
        // A group without the Mono attribute stands for two sides, so one element becomes two
        // amplifier groups, with " L" and " R" added to the name. The note still counts it as one
        // converted group.
        QTest::newRow("stereo gives both sides")
            << 0 << stereo.arg("Front") << QStringList{"Front L", "Front R"}
            << "NOTE: 1 additional loudspeaker group has been converted into an additional amplifier group.";
        QTest::newRow("three mono")
            << 0 << mono.arg("A") + mono.arg("B") + mono.arg("C") << QStringList{"A", "B", "C"}
            << "NOTE: 3 additional loudspeaker groups have been converted into an additional amplifier group.";
        // With 19 groups present there is room for one more up to the limit of 20. The left side
        // takes it and the right side is dropped; the element then counts as not converted,
        // although half of it is in the list.
        QTest::newRow("right side beyond the limit")
            << 19 << stereo.arg("Front") << QStringList{"Front L"}
            << "NOTE: 1 of 1 additional loudspeaker groups has not been converted into an additional amplifier "
               "group. Maximum number of additional amplifier groups reached.";
        QTest::newRow("mono beyond the limit")
            << 20 << mono.arg("Fill") << QStringList{}
            << "NOTE: 1 of 1 additional loudspeaker groups has not been converted into an additional amplifier "
               "group. Maximum number of additional amplifier groups reached.";
    }

    void olderLoudspeakerGroupsBecomeAmplifierGroups()
    {
        QFETCH(int, present);
        QFETCH(QString, elements);
        QFETCH(QStringList, names);
        QFETCH(QString, note);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        for (int i = 0; i < present; ++i)
            manager->AddSourceGroup(G)->SetName(QStringLiteral("Present %1").arg(i));
        QDomDocument document;
        QVERIFY(document.setContent(
            QStringLiteral("<AdditionalLoudspeakerGroups>%1</AdditionalLoudspeakerGroups>").arg(elements)));
        QVERIFY(manager->ReadAdditionalLoudspeakersFromKvjx1(document.documentElement()));
        // mid(present) skips the groups that were there before, as the converted ones are put
        // behind them.
        QStringList converted = Names(manager->GetSourceGroups(true, false, false, true)).mid(present);
        QCOMPARE(converted, names);
        QCOMPARE(fixture.application.m_progressMessages.last(), note);
        const QList<QSharedPointer<AdditionalAmplifierGroup>> groups = manager->GetAdditionalAmplifierGroups();
        // Both sides come from the same element, so each must still get an id of its own.
        if (names.size() == 2)
            QVERIFY(groups.at(present)->GetUniqueId() != groups.at(present + 1)->GetUniqueId());
        QVERIFY(groups.size() <= SourceGroupsManager::MaxAdditionalAmplifierGroups);
    }

    void patchOfARebuildingGroupIsKeptUntilRestoredOrRemoved()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        const auto services = fixture.project.GetProjectServiceProvider();
        // The raw pointer is kept for emitting the signals and as the key for HasBufferedPatch().
        // It stays valid up to the end of the test because "group" holds a reference, also after
        // the removal from the list.
        auto* subArray = new CentredSubArray(&fixture.application, services);
        const Group group = SourceGroupsManager::Hold(subArray);
        manager->AddSourceGroup(group, -1);

        // Without an amplifier channel nothing is recorded.
        emit subArray->PatchStorageRequest();
        QVERIFY(!manager->HasBufferedPatch(subArray));

        auto* amplifier = new Amplifier(&fixture.application, services);
        amplifier->AddOutputChannel(1);
        fixture.project.GetDevicesManager()->GetAmplifiersManager()->AddAmplifier(amplifier);
        // Now the centre cabinet has an amplifier channel, so the same storage request that was
        // ignored above records an entry.
        subArray->centre = QSharedPointer<Loudspeaker>::create(subArray->GetUniqueId(), &fixture.application, services);
        subArray->centre->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        emit subArray->PatchStorageRequest();
        QVERIFY(manager->HasBufferedPatch(subArray));
        // No amplifier input feeds the channel: the entry waits.
        emit subArray->PatchRestorationRequest();
        QVERIFY(manager->HasBufferedPatch(subArray));
        // An entry that could not be restored must not outlive its group in the manager, so the
        // removal drops it.
        manager->RemoveSourceGroup(group);
        QVERIFY(!manager->HasBufferedPatch(subArray));
    }

    void exportedGroupImportsAsNewWithItsUtf8Name_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("main array") << int(A) << "Bühne.kvea";
        QTest::newRow("point-source group") << int(P) << "Bühne.kvep";
        QTest::newRow("SUB array") << int(S) << "Bühne.kvesa";
    }

    void exportedGroupImportsAsNewWithItsUtf8Name()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        {
            ProjectFixture fixture;
            const Group group = Manager(fixture)->AddSourceGroup(Type(type));
            group->SetName(QStringLiteral("Bühne Süd"));
            fixture.application.m_fileAnswers = {{path}};
            QVERIFY(Manager(fixture)->ExportSourceGroup(group));
        }
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("<!DOCTYPE Trevalo>"));
        QVERIFY(bytes.contains(QStringLiteral("Bühne Süd").toUtf8()));

        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QSignalSpy added(manager, &SourceGroupsManager::SourceGroupAdded);
        fixture.application.m_fileAnswers = {{path}};
        QVERIFY(manager->ImportSourceGroupAsNew());
        QCOMPARE(added.count(), 1);
        const Group imported = manager->GetSelectedSource();
        QVERIFY(imported);
        QCOMPARE(int(imported->GetType()), type);
        QCOMPARE(imported->GetName(), QStringLiteral("Bühne Süd"));
        QVERIFY(fixture.application.m_messageBoxes.isEmpty());

        // Imported into the group: same id, content from the file.
        imported->SetName(QStringLiteral("Other"));
        const quint64 id = imported->GetUniqueId();
        fixture.application.m_fileAnswers = {{path}};
        QVERIFY(manager->ImportSourceGroup(nullptr));
        QCOMPARE(imported->GetName(), QStringLiteral("Bühne Süd"));
        QCOMPARE(imported->GetUniqueId(), id);
    }

    // A name holding characters that XML 1.0 cannot carry: every document
    // written of a group stays well-formed for another reader, and reads
    // back with those characters replaced.
    void groupDocumentsStayWellFormed_data()
    {
        QTest::addColumn<int>("type");
        // The file's suffix; empty for the clipboard text.
        QTest::addColumn<QString>("suffix");
        // After the replaced characters: a pasted group takes a numbered
        // name.
        QTest::addColumn<QString>("nameEnd");
        QTest::newRow("main array file") << int(A) << "kvea"
                                         << "";
        QTest::newRow("point-source file") << int(P) << "kvep"
                                           << "";
        QTest::newRow("SUB-array file") << int(S) << "kvesa"
                                        << "";
        QTest::newRow("main array on the clipboard") << int(A) << ""
                                                     << " 1";
        QTest::newRow("point-source group on the clipboard") << int(P) << ""
                                                             << " 1";
        QTest::newRow("SUB array on the clipboard") << int(S) << ""
                                                    << " 1";
        QTest::newRow("amplifier group on the clipboard") << int(G) << ""
                                                          << " 1";
    }

    void groupDocumentsStayWellFormed()
    {
        QFETCH(int, type);
        QFETCH(QString, suffix);
        QFETCH(QString, nameEnd);
        // U+0001 and U+FFFE are not allowed in XML 1.0, not even as character references. One
        // stands in the middle and one at the end, so the expected name is "Front" and "Left",
        // each followed by a replacement character.
        const QString name = QStringLiteral("Front") + QChar(0x01) + QStringLiteral("Left") + QChar(0xFFFE);
        const QString replacement(QChar::ReplacementCharacter);
        QTemporaryDir dir;
        const QString path =
            dir.filePath(QStringLiteral("Front.") + (suffix.isEmpty() ? QStringLiteral("xml") : suffix));
        QByteArray clipboardText;
        {
            ProjectFixture fixture;
            const Group group = Manager(fixture)->AddSourceGroup(Type(type));
            group->SetName(name);
            QCOMPARE(group->GetName(), name);
            // Both ways end with a file at the same path, so that the XML check below can read
            // either. The clipboard bytes are written unchanged and kept for the paste.
            if (suffix.isEmpty())
            {
                const QScopedPointer<QDomDocument> document(Manager(fixture)->GetDomForSourceGroup(group));
                QVERIFY(document);
                clipboardText = SourceGroupDocument::ToClipboardData(*document);
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(clipboardText) == clipboardText.size());
            }
            else
            {
                fixture.application.m_fileAnswers = {{path}};
                QVERIFY(Manager(fixture)->ExportSourceGroup(group));
            }
            // The group keeps its name.
            QCOMPARE(group->GetName(), name);
        }
        QCOMPARE(TestSupport::XmlLint::Errors(path), QString());

        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        if (suffix.isEmpty())
        {
            // The MIME type is looked up by kind, so the test follows the table in
            // SourceGroupDocument and has no second list of names.
            const QString mimeType = QLatin1String(SourceGroupDocument::KindOf(Type(type)).mimeType);
            QVERIFY(manager->PasteSourceGroupFromMimeData(mimeType, clipboardText, /*asNew=*/true, nullptr));
        }
        else
        {
            fixture.application.m_fileAnswers = {{path}};
            QVERIFY(manager->ImportSourceGroupAsNew());
        }
        QStringList names;
        // The list also contains the unused-channels group, so only the names of the tested kind
        // are collected.
        for (const Group& group : manager->GetSourceGroups(true, true, true, true))
        {
            if (group->GetType() == Type(type))
                names.append(group->GetName());
        }
        // A pasted group has " 1" at its end even though this project holds no other group of that
        // name, while an imported one keeps the file's name as it is.
        QCOMPARE(
            names, QStringList{QStringLiteral("Front") + replacement + QStringLiteral("Left") + replacement + nameEnd});
    }

    void failedImportNamesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Broken.kvep"));
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Version 9 is above the 5 written for this kind, so the file is opened and then refused.
        // It must be closed before the import reads it.
        broken.write("<PointSourceGroups Version=\"9\"><PointSourceGroup/></PointSourceGroups>");
        broken.close();
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        fixture.application.m_fileAnswers = {{path}};
        QVERIFY(!manager->ImportSourceGroupAsNew());
        // The message shows the file name without its folder, one line per file.
        QCOMPARE(fixture.application.m_messageBoxes.last(), QStringLiteral("Failed to import.\nBroken.kvep, --\n"));
        QCOMPARE(Kinds(*manager), QStringLiteral("U"));
    }

    void recalculationShowsProgressOnlyWhileAFileIsRead_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QList<int>>("progress");
        QTest::newRow("reading a project file")
            << int(ApplicationExtended_Interface::OperatingStateReadingProjectFile) << QList<int>{72, 77, 81, 90};
        QTest::newRow("idle") << int(ApplicationExtended_Interface::OperatingStateIdle) << QList<int>{};
    }

    void recalculationShowsProgressOnlyWhileAFileIsRead()
    {
        QFETCH(int, state);
        QFETCH(QList<int>, progress);
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        manager->AddSourceGroup(A);
        manager->AddSourceGroup(A);
        manager->AddSourceGroup(P);
        manager->AddSourceGroup(G);
        // The state is set after the groups are added, and the recordings are emptied last, so
        // only what CalculateSourceGroups() itself reports is compared.
        fixture.application.SetOperatingState(ApplicationExtended_Interface::OperatingState(state));
        fixture.application.m_progressValues.clear();
        fixture.application.m_operatingStates.clear();
        manager->CalculateSourceGroups();
        QCOMPARE(fixture.application.m_progressValues, progress);
        // The calculation switches to a state of its own, the first one recorded, and must go back
        // to the one it found. A reader of a project file would otherwise lose its state halfway
        // through.
        QCOMPARE(int(fixture.application.GetOperatingState()), state);
        QCOMPARE(fixture.application.m_operatingStates.first(),
            ApplicationExtended_Interface::OperatingStateCalculatingSourceGroups);
    }

    void olderXmlGroupsAreReadInTheirKindsOrder()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = Manager(fixture);
        QDomDocument document;
        // The lists stand in the reverse of the manager's order, so a reader that followed the
        // document would give S, P, A, A. The alignment attribute names "Right", and yet the first
        // array, "Left", is the one that must be selected.
        QVERIFY(document.setContent(QStringLiteral(
            "<Trevalo MainArrayForAlignment=\"Right\"><SubArrays><SubArray Name=\"Subs\"/></SubArrays>"
            "<PointSourceGroups><PointSourceGroup Name=\"Fills\"/></PointSourceGroups>"
            "<MainArrays><MainArray Name=\"Left\"/><MainArray Name=\"Right\"/></MainArrays></Trevalo>")));
        QVERIFY(manager->ReadSourceGroups(document.documentElement(), false));
        QCOMPARE(Kinds(*manager), QStringLiteral("AAPSU"));
        QCOMPARE(Names(manager->GetSourceGroups(false, true, false, true)),
            (QStringList{
                QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Fills"), QStringLiteral("Subs")}));
        QCOMPARE(manager->GetSelectedSources(), QList<Group>{manager->GetMainArrays(true).first()});
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionSingleMainArray);
        // Progress of the two arrays over the list's two nodes, then the
        // point-source group.
        QCOMPARE(fixture.application.m_progressValues, (QList<int>{25, 50, 60}));
    }

    void selectionQuestionsOnAnEmptyList()
    {
        // For an empty list the question "somewhere" is answered with false and each "everywhere"
        // with true, as nothing contradicts it. A caller that needs at least one source must check
        // for an empty list itself.
        const QList<Group> none;
        QVERIFY(!SourceGroupsManager::IsBeamcraftEnabledSomewhereInGivenSources(none));
        QVERIFY(SourceGroupsManager::IsCompressionModeSupportedEverywhereInGivenSources(none));
        QVERIFY(SourceGroupsManager::IsCompressionModeEnabledEverywhereInGivenSources(none));
        QVERIFY(SourceGroupsManager::IsLoudspeakerCountPositiveEverywhereInGivenSources(none));
        QVERIFY(SourceGroupsManager::IsCPLSupportedByCurrentByGivenSources(none));
        // A null entry counts as a source that does not fulfil the condition, so it turns
        // "everywhere" into false. It is not skipped, in contrast to
        // GetSourceGroupSelectionType().
        const QList<Group> withNull{Group()};
        QVERIFY(!SourceGroupsManager::IsLoudspeakerCountPositiveEverywhereInGivenSources(withNull));
        QVERIFY(!SourceGroupsManager::IsCompressionModeSupportedEverywhereInGivenSources(withNull));
    }
};

// Creates the application object and the main function. The clipboard tests need a GUI
// application. The class is declared in this source file and not in a header, so the moc output
// has to be included after it.
QTEST_MAIN(TestSourceGroupsManager)
#include "tst_sourcegroupsmanager.moc"
#include "Utility/Data/ThreadSync.h"
