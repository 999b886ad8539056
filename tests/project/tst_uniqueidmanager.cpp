/*
 * Checks the registry that hands out, counts and releases numeric ids, with a separate set for
 * each data type. AddUniqueId registers an id, or issues the smallest free one when asked with 0;
 * RemoveUniqueId takes back one registration, and CreateUniqueId tells the next free id without
 * registering it. Amplifier channels can also hold placeholder registrations, which ClearDummyIds
 * gives back in one go. Each test builds its own managers on the stack, so tests and data rows
 * share no state and can run in any order.
 */
#include "Project/Controller/UniqueIdManager.h"

#include <QtTest>

using Trevalo::DataType;

namespace
{

// QHash returns its keys in no fixed order, so they are sorted before a test compares them with a
// literal list.
QList<quint64> SortedIds(const QHash<quint64, int>& ids)
{
    QList<quint64> keys = ids.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// Qt Test calls each private slot as a test; a slot ending in _data fills the table of rows for
// the slot of the same name without that ending.
class TestUniqueIdManager : public QObject
{
    Q_OBJECT

private slots:
    void smallestFreeId_data();
    void smallestFreeId();
    void addingZeroIssuesTheSmallestFreeId();
    void smallestFreeIdAfterManyNewIds_data();
    void smallestFreeIdAfterManyNewIds();
    void referencesKeepAnIdInUse_data();
    void referencesKeepAnIdInUse();
    void invalidTypesChangeNothing_data();
    void invalidTypesChangeNothing();
    void releasingUnknownIdsChangesNothing();
    void typesAreIndependent();
    void dummyIdsAreReleasedOncePerPlaceholder_data();
    void dummyIdsAreReleasedOncePerPlaceholder();
    void dummyFlagOnlyCountsForAmplifierChannels();
    void copiesAreIndependent();
};

void TestUniqueIdManager::smallestFreeId_data()
{
    QTest::addColumn<QList<quint64>>("registered");
    QTest::addColumn<quint64>("expected");

    QTest::newRow("empty set gives 1") << QList<quint64>{} << quint64(1);
    QTest::newRow("gap in {1, 2, 4} gives 3") << QList<quint64>{1, 2, 4} << quint64(3);
    QTest::newRow("missing 1 in {2, 3} gives 1") << QList<quint64>{2, 3} << quint64(1);
    QTest::newRow("dense {1..5} gives 6") << QList<quint64>{1, 2, 3, 4, 5} << quint64(6);
    // The second id lies beyond 32 bits. The answer comes from the lowest gap, not from the
    // highest id plus one.
    QTest::newRow("large ids leave 1 free") << QList<quint64>{1000, quint64(1) << 40} << quint64(1);
}

void TestUniqueIdManager::smallestFreeId()
{
    QFETCH(QList<quint64>, registered);
    QFETCH(quint64, expected);

    UniqueIdManager manager;
    for (quint64 id : registered)
    {
        // A nonzero id is registered as given and returned unchanged.
        QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeCabinet, id, false), id);
    }
    QCOMPARE(manager.CreateUniqueId(Trevalo::DataTypeCabinet), expected);
    // Asking does not register.
    QCOMPARE(manager.CreateUniqueId(Trevalo::DataTypeCabinet), expected);
    // No row lists an id twice, so the number of keys must equal the length of the list. Had one
    // of the two queries above registered its answer, there would be an extra key.
    QCOMPARE(manager.GetUniqueId(Trevalo::DataTypeCabinet).size(), registered.size());
}

void TestUniqueIdManager::addingZeroIssuesTheSmallestFreeId()
{
    UniqueIdManager manager;
    // The sequence runs 1, 2, then 1 again after its release, then 3, because 2 is still held.
    QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeSourceGroup, 0, false), quint64(1));
    QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeSourceGroup, 0, false), quint64(2));
    manager.RemoveUniqueId(Trevalo::DataTypeSourceGroup, 1);
    QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeSourceGroup, 0, false), quint64(1));
    QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeSourceGroup, 0, false), quint64(3));
}

// Many new ids in a row, then releases and copies: the next new id is
// still the smallest free one, however the ids before it were issued.
void TestUniqueIdManager::smallestFreeIdAfterManyNewIds_data()
{
    QTest::addColumn<QList<quint64>>("released");
    QTest::addColumn<bool>("assignedFromEmpty");
    QTest::addColumn<quint64>("expected");

    // The test issues ids 1 to 1000 before it releases anything, so with no gap the next one is
    // 1001.
    QTest::newRow("nothing released: the next after them") << QList<quint64>{} << false << quint64(1001);
    QTest::newRow("one released in the middle") << QList<quint64>{500} << false << quint64(500);
    QTest::newRow("the lowest of several released") << QList<quint64>{700, 3, 900} << false << quint64(3);
    QTest::newRow("the first released") << QList<quint64>{1} << false << quint64(1);
    QTest::newRow("the last released") << QList<quint64>{1000} << false << quint64(1000);
    QTest::newRow("an unknown id released changes nothing") << QList<quint64>{5000} << false << quint64(1001);
    QTest::newRow("assigned an empty registry") << QList<quint64>{} << true << quint64(1);
}

void TestUniqueIdManager::smallestFreeIdAfterManyNewIds()
{
    QFETCH(QList<quint64>, released);
    QFETCH(bool, assignedFromEmpty);
    QFETCH(quint64, expected);

    UniqueIdManager manager;
    for (quint64 id = 1; id <= 1000; ++id)
    {
        // No id is released inside this loop, so the set stays dense and each new id equals the
        // loop counter.
        QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeBeamcraftData, 0, false), id);
    }
    for (quint64 id : released)
    {
        manager.RemoveUniqueId(Trevalo::DataTypeBeamcraftData, id);
    }
    if (assignedFromEmpty)
    {
        // Assignment must replace whatever the manager keeps for finding the next free id along
        // with the ids themselves. If a remembered position survived, the answer here would be
        // 1001 instead of 1.
        manager = UniqueIdManager();
    }
    QCOMPARE(manager.CreateUniqueId(Trevalo::DataTypeBeamcraftData), expected);
    const UniqueIdManager copied(manager);
    QCOMPARE(copied.CreateUniqueId(Trevalo::DataTypeBeamcraftData), expected);
    // Ids taken by number below or at the answer move it on.
    manager.AddUniqueId(Trevalo::DataTypeBeamcraftData, expected, false);
    // The exact next id depends on the row, hence the plain comparison. With 700, 3 and 900
    // released, taking 3 moves the answer to 700; with nothing released, taking 1001 moves it to
    // 1002.
    QVERIFY(manager.CreateUniqueId(Trevalo::DataTypeBeamcraftData) > expected);
}

void TestUniqueIdManager::referencesKeepAnIdInUse_data()
{
    QTest::addColumn<int>("references");
    QTest::addColumn<int>("releases");
    QTest::addColumn<bool>("inUse");

    QTest::newRow("one holder released: free") << 1 << 1 << false;
    QTest::newRow("original and copy, original cleared: in use") << 2 << 1 << true;
    QTest::newRow("original and copy both cleared: free") << 2 << 2 << false;
    QTest::newRow("extra releases do not go below zero") << 1 << 3 << false;
}

void TestUniqueIdManager::referencesKeepAnIdInUse()
{
    QFETCH(int, references);
    QFETCH(int, releases);
    QFETCH(bool, inUse);

    UniqueIdManager manager;
    // Id 1 stays held throughout, so the smallest free id is 2 or 3 and shows directly whether 2
    // is still in use.
    manager.AddUniqueId(Trevalo::DataTypeCabinet, 1, false);
    for (int i = 0; i < references; ++i)
    {
        manager.AddUniqueId(Trevalo::DataTypeCabinet, 2, false);
    }
    for (int i = 0; i < releases; ++i)
    {
        manager.RemoveUniqueId(Trevalo::DataTypeCabinet, 2);
    }
    QCOMPARE(manager.IsUniqueIdInUse(Trevalo::DataTypeCabinet, 2), inUse);
    QCOMPARE(manager.CreateUniqueId(Trevalo::DataTypeCabinet), inUse ? quint64(3) : quint64(2));
    if (inUse)
    {
        // The value stored for an id is its number of registrations: two added and one released
        // leave 1.
        QCOMPARE(manager.GetUniqueId(Trevalo::DataTypeCabinet).value(2), references - releases);
    }
    // A later registration after the id was freed starts at one again.
    manager.AddUniqueId(Trevalo::DataTypeCabinet, 2, false);
    // With one registration and three releases, a count that had dropped to -2 would now be -1. In
    // the row where the id is still in use the count is already 1 and becomes 2, so the check is a
    // lower bound.
    QVERIFY(manager.GetUniqueId(Trevalo::DataTypeCabinet).value(2) >= 1);
}

void TestUniqueIdManager::invalidTypesChangeNothing_data()
{
    QTest::addColumn<int>("type");

    QTest::newRow("type 0") << 0;
    QTest::newRow("type 13") << 13;
    QTest::newRow("negative type") << -1;
}

void TestUniqueIdManager::invalidTypesChangeNothing()
{
    QFETCH(int, type);
    const auto dataType = static_cast<DataType>(type);

    UniqueIdManager manager;
    // 0 is the answer for a type without a set, whether an id is given or a new one is asked for.
    // It cannot be mistaken for an issued id, since those start at 1.
    QCOMPARE(manager.AddUniqueId(dataType, 5, false), quint64(0));
    QCOMPARE(manager.AddUniqueId(dataType, 0, true), quint64(0));
    QCOMPARE(manager.CreateUniqueId(dataType), quint64(0));
    manager.RemoveUniqueId(dataType, 5);
    QVERIFY(manager.GetUniqueId(dataType).isEmpty());
    QVERIFY(manager.GetAmplifierChannelDummyIds().isEmpty());
    // Walks through the valid types to show that a refused call did not land in the set of another
    // type.
    for (int valid = Trevalo::DataTypeFirstValid; valid <= Trevalo::DataTypeLastValid; ++valid)
    {
        QVERIFY(manager.GetUniqueId(static_cast<DataType>(valid)).isEmpty());
    }
}

void TestUniqueIdManager::releasingUnknownIdsChangesNothing()
{
    UniqueIdManager manager;
    manager.AddUniqueId(Trevalo::DataTypeDevice, 3, false);
    // 0 asks for a new id when adding, but names nothing that could be released. Id 4 was not
    // registered, so the entry for 3 must keep its count of 1.
    manager.RemoveUniqueId(Trevalo::DataTypeDevice, 0);
    manager.RemoveUniqueId(Trevalo::DataTypeDevice, 4);
    const QHash<quint64, int> expected{{3, 1}};
    QCOMPARE(manager.GetUniqueId(Trevalo::DataTypeDevice), expected);
}

void TestUniqueIdManager::typesAreIndependent()
{
    UniqueIdManager manager;
    QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeCabinet, 1, false), quint64(1));
    QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeSourceGroup, 1, false), quint64(1));
    // Types 5 and 12 have sets of their own.
    QCOMPARE(manager.AddUniqueId(static_cast<DataType>(5), 0, false), quint64(1));
    QCOMPARE(manager.AddUniqueId(static_cast<DataType>(12), 0, false), quint64(1));
    // The same number is held under several types; releasing it for cabinets must leave the source
    // group's registration alone.
    manager.RemoveUniqueId(Trevalo::DataTypeCabinet, 1);
    QVERIFY(!manager.IsUniqueIdInUse(Trevalo::DataTypeCabinet, 1));
    QVERIFY(manager.IsUniqueIdInUse(Trevalo::DataTypeSourceGroup, 1));
}

void TestUniqueIdManager::dummyIdsAreReleasedOncePerPlaceholder_data()
{
    QTest::addColumn<int>("placeholders");
    QTest::addColumn<int>("realHolders");
    QTest::addColumn<int>("countAfterClear");

    // In each row the count left over equals the number of real holders, since clearing takes back
    // one registration per placeholder.
    QTest::newRow("two placeholders: removed") << 2 << 0 << 0;
    QTest::newRow("placeholder and a real channel: the channel keeps it") << 1 << 1 << 1;
    QTest::newRow("two placeholders and two real channels") << 2 << 2 << 2;
    QTest::newRow("real channel only: untouched") << 0 << 1 << 1;
}

void TestUniqueIdManager::dummyIdsAreReleasedOncePerPlaceholder()
{
    QFETCH(int, placeholders);
    QFETCH(int, realHolders);
    QFETCH(int, countAfterClear);

    UniqueIdManager manager;
    for (int i = 0; i < realHolders; ++i)
    {
        // Real holders and placeholders add to the same count for id 7. With two of each the count
        // is 4, and clearing lowers it to 2.
        manager.AddUniqueId(Trevalo::DataTypeAmplifierChannel, 7, false);
    }
    for (int i = 0; i < placeholders; ++i)
    {
        manager.AddUniqueId(Trevalo::DataTypeAmplifierChannel, 7, true);
    }
    QList<quint64> expectedDummies;
    for (int i = 0; i < placeholders; ++i)
    {
        expectedDummies.append(7);
    }
    // The list holds the id once per placeholder, not once per id. That repetition is what lets
    // clearing release the right number of registrations.
    QCOMPARE(manager.GetAmplifierChannelDummyIds(), expectedDummies);

    manager.ClearDummyIds();

    QVERIFY(manager.GetAmplifierChannelDummyIds().isEmpty());
    QCOMPARE(manager.GetUniqueId(Trevalo::DataTypeAmplifierChannel).value(7, 0), countAfterClear);
    QCOMPARE(manager.IsUniqueIdInUse(Trevalo::DataTypeAmplifierChannel, 7), countAfterClear > 0);
}

void TestUniqueIdManager::dummyFlagOnlyCountsForAmplifierChannels()
{
    UniqueIdManager manager;
    // For a cabinet the id is registered as usual but not noted as a placeholder, so clearing has
    // nothing to release.
    QCOMPARE(manager.AddUniqueId(Trevalo::DataTypeCabinet, 4, true), quint64(4));
    QVERIFY(manager.GetAmplifierChannelDummyIds().isEmpty());
    manager.ClearDummyIds();
    QVERIFY(manager.IsUniqueIdInUse(Trevalo::DataTypeCabinet, 4));
}

void TestUniqueIdManager::copiesAreIndependent()
{
    UniqueIdManager original;
    original.AddUniqueId(Trevalo::DataTypeSnapshot, 1, false);
    original.AddUniqueId(Trevalo::DataTypeAmplifierChannel, 9, true);

    UniqueIdManager assigned;
    // This id is in the target before the assignment and must be gone afterwards: assigning
    // replaces the content and does not merge it.
    assigned.AddUniqueId(Trevalo::DataTypeVenueObject, 3, false);
    assigned = original;
    const UniqueIdManager copied(original);

    // The list holds pointers because a list of managers would copy them again, and the test would
    // then look at those copies.
    for (const UniqueIdManager* copy : std::initializer_list<const UniqueIdManager*>{&assigned, &copied})
    {
        QCOMPARE(SortedIds(copy->GetUniqueId(Trevalo::DataTypeSnapshot)), QList<quint64>{1});
        QVERIFY(copy->GetUniqueId(Trevalo::DataTypeVenueObject).isEmpty());
        QCOMPARE(copy->GetAmplifierChannelDummyIds(), QList<quint64>{9});
        QVERIFY(copy->parent() == nullptr);
    }

    // Issues snapshot id 2 in the assigned manager and drops its placeholder. The original must
    // still hold snapshot 1 alone and its placeholder 9, which shows that no state is shared
    // between them.
    assigned.AddUniqueId(Trevalo::DataTypeSnapshot, 0, false);
    assigned.ClearDummyIds();
    QCOMPARE(SortedIds(original.GetUniqueId(Trevalo::DataTypeSnapshot)), QList<quint64>{1});
    QCOMPARE(original.GetAmplifierChannelDummyIds(), QList<quint64>{9});
    QVERIFY(original.IsUniqueIdInUse(Trevalo::DataTypeAmplifierChannel, 9));
}

// This main function creates no application object, so the code under test must work without one.
QTEST_APPLESS_MAIN(TestUniqueIdManager)
#include "tst_uniqueidmanager.moc"
