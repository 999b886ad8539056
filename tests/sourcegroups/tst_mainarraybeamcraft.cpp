/*
 * Checks how a main array creates, stores, copies and clears its Beamcraft slots. Each test builds
 * its own project, adds an array to it, usually fills a slot or two, and compares what comes back
 * from the array, from the saved project file read with plain SQL, or from the XML element. Slots
 * are reached by an index from 0, while the slot number that is stored and reported is the index
 * plus one; index 0 is the reserved bypass slot. The tests share only a temporary folder, and
 * those that write files use names of their own.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "SourceGroupTestSupport.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Project/Controller/UniqueIdManager.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QDomDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;
using Slot = Beamcraft::BeamcraftSlotSettings;

// Adds the array through the project's manager, so that it belongs to the project and is saved
// with it. The dynamic cast gives null if the manager hands back another kind of source group.
Array AddArray(ProjectFixture& fixture)
{
    return qSharedPointerDynamicCast<MainArrayController>(
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupMainArray));
}

// Settings a user made in a slot, without calculated data.
void Configure(Slot& slot, const QString& name, double levelDrop)
{
    slot.SetName(name);
    slot.SetComment(name + QStringLiteral(" comment"));
    // Only the second of the three drops varies between calls, so GetLevelDrop(1), or the Slope2
    // column in the file, tells which call filled a slot. With -2.5 the list is 0, -2.5, -6.
    slot.SetLevelDrops({0.0, levelDrop, -6.0});
    slot.SetLevelDropZoneBounds({10.0, 25.5});
    slot.SetPowerGlory(0.25);
    // The offset and the type carry the same key, 3, because both end up in one row of
    // BeamcraftPlaneOffsets; SlotRows reads them back together as 3:-1.5:2.
    slot.SetPlaneOffsets({{3, -1.5}});
    slot.SetPlaneTypes({{3, Beamcraft::PlaneTypeLevelAvoidance}});
}

// The Beamcraft slot rows of a file, without the save's moment (the
// created-on text and the session id of an empty slot follow from it).
QStringList SlotRows(const QString& path)
{
    SqlFile file(path);
    // Callers pick columns by position, counted from 0: 0 is the slot id, 1 the source group id, 2
    // the slot number, 5 the flags, 6 Slope2, 11 the length of the target profile and 12 the plane
    // offsets. The inner join drops a slot that has no row in BeamcraftSlotsAdditionalData, so a
    // correct row count also proves that the second table was filled. The ordering keeps the slots
    // of one side together.
    return file.Rows(QStringLiteral(
        "SELECT s.BeamcraftSlotId, s.SourceGroupId, s.Slot, s.Name, s.Comment, s.Flags, a.Slope2, a.Point2X, "
        "a.PowerGlory, a.Temperature, a.Humidity, length(a.SourceGroupTargetProfile), "
        "(SELECT group_concat(VenueObjectId || ':' || Offset || ':' || LevelReductionMode) FROM BeamcraftPlaneOffsets "
        "p WHERE p.BeamcraftSlotId = s.BeamcraftSlotId) FROM BeamcraftSlots s JOIN BeamcraftSlotsAdditionalData a "
        "USING (BeamcraftSlotId) ORDER BY s.SourceGroupId, s.Slot"));
}

// The "MainArray" element of an array (the first of a pair).
QDomElement ArrayElement(const Array& array, QDomDocument& document)
{
    // A failed build gives a null element instead of a half-filled one. The caller passes the
    // document in and keeps it for as long as it works on the element.
    if (!SourceGroupDocument::Build(array.data(), document))
        return {};
    return document.documentElement().firstChildElement(QStringLiteral("MainArray"));
}
} // namespace

class TestMainArrayBeamcraft : public QObject
{
    Q_OBJECT

private:
    // Holds the project files of the tests and is removed with them when the test object goes.
    QTemporaryDir m_dir;

private slots:
    // Qt Test runs this once before the tests and skips all of them if a check in here fails, so
    // no test has to ask again whether the folder exists.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        RegisterSourceGroupMetaTypes();
        qRegisterMetaType<Beamcraft::BeamcraftSlotFlags>();
    }

    void newArrayHasTenNumberedSlots()
    {
        ProjectFixture fixture;
        const Array array = AddArray(fixture);
        const auto slotList = array->GetBeamcraftSlotSettingsList();
        QCOMPARE(slotList.size(), MainArrayController::BeamcraftSlotCount);
        // A set drops duplicates, so it ends up as large as the list only if every slot has an id
        // of its own.
        QSet<quint64> ids;
        for (int i = 0; i < slotList.size(); ++i)
        {
            QCOMPARE(slotList.at(i)->GetSlotNumber(), i + 1);
            QCOMPARE(slotList.at(i)->parent(), array.data());
            QVERIFY(slotList.at(i)->IsEmpty());
            ids.insert(slotList.at(i)->GetUniqueId());
        }
        QCOMPARE(ids.size(), slotList.size());
        QVERIFY(!ids.contains(0));
        QCOMPARE(slotList.first()->GetName(), QStringLiteral("Bypass"));
        QCOMPARE(slotList.first()->GetComment(), QStringLiteral("This slot is reserved for bypassing Beamcraft."));
        // The preset name and comment of the bypass slot do not count as changes by the user.
        QVERIFY(!slotList.first()->IsUserModified());
        QVERIFY(!array->IsBeamcraftInWarningState());
        // Slots without calculated data take no feature away from the array. A filled slot of an
        // old version does, as tooltipAndTakenOverSettings shows with version 4.2.
        QVERIFY(array->SupportsBeamcraftHfTrim());
        QVERIFY(array->SupportsBeamcraftHfc5());
    }

    // A pair's slots through the project file: plain SQL sees ten rows per
    // side with ids of their own, and a reopened project writes them again.
    void slotsThroughTheProjectFile()
    {
        const QString first = m_dir.filePath(QStringLiteral("slotList.kvpr"));
        const QString second = m_dir.filePath(QStringLiteral("slots-again.kvpr"));
        QFile::remove(first);
        QFile::remove(second);
        {
            // The inner scope ends the first project before the file is read, so whatever the
            // reopened project knows can only come from the file.
            ProjectFixture fixture;
            const Array array = AddArray(fixture);
            // The pair has to be made first, because GetNext supplies the partner that is
            // configured below.
            array->SetPair(true);
            array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
            Configure(*array->GetBeamcraftSlotSettings(2), QStringLiteral("Balcony"), -2.5);
            // Same name but another drop than on the first side: if the sides were swapped or one
            // were stored twice, -2.5 and -3.5 would give it away.
            Configure(*array->GetNext()->GetBeamcraftSlotSettings(2), QStringLiteral("Balcony"), -3.5);
            const Trevalo::ReturnData saved = fixture.project.WriteToFile(first);
            QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        }
        const QStringList rows = SlotRows(first);
        QCOMPARE(rows.size(), 2 * MainArrayController::BeamcraftSlotCount);
        QSet<QString> ids;
        QSet<QString> arrays;
        for (const QString& row : rows)
        {
            // Section 0 is the slot id and section 1 the array's id, so 20 rows must give 20
            // different slot ids but only 2 array ids.
            ids.insert(row.section(QLatin1Char('|'), 0, 0));
            arrays.insert(row.section(QLatin1Char('|'), 1, 1));
        }
        QCOMPARE(ids.size(), rows.size());
        QCOMPARE(arrays.size(), 2);
        // Rows are sorted by array and then by slot, so row 0 is slot 1 of the first side, and row
        // 2 further down is its slot 3, the one configured at index 2.
        QCOMPARE(rows.at(0).section(QLatin1Char('|'), 2, 4),
            QStringLiteral("1|Bypass|This slot is reserved for "
                           "bypassing Beamcraft."));
        // Flags 5 combine SlotFlagEmpty and SlotFlagUserModified: the slot has settings but no
        // calculated data. The numbers after it are the second level drop, the second zone bound
        // and the PowerGlory value from Configure.
        QCOMPARE(
            rows.at(2).section(QLatin1Char('|'), 2, 8), QStringLiteral("3|Balcony|Balcony comment|5|-2.5|25.5|0.25"));
        // The target profile was not set, yet it is stored with a length of 4; the plane offsets
        // follow it.
        QCOMPARE(rows.at(2).section(QLatin1Char('|'), 11, 12), QStringLiteral("4|3:-1.5:2"));

        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(first);
        QVERIFY2(read.code == 0, qPrintable(read.message));
        const auto arraysRead = reopened.project.GetSourceGroupsManager()->GetMainArrays(true);
        // The pair counts as one array in this list; its partner is reached through GetNext.
        QCOMPARE(arraysRead.size(), 1);
        const Array array = arraysRead.first();
        QVERIFY(array->GetNext());
        const Slot* balcony = array->GetBeamcraftSlotSettings(2);
        QCOMPARE(balcony->GetName(), QStringLiteral("Balcony"));
        QCOMPARE(balcony->GetLevelDrop(1), -2.5);
        QCOMPARE(balcony->GetPlaneTypes().value(3), Beamcraft::PlaneTypeLevelAvoidance);
        QCOMPARE(balcony->GetFlags(), Beamcraft::SlotFlagEmpty | Beamcraft::SlotFlagUserModified);
        QCOMPARE(array->GetNext()->GetBeamcraftSlotSettings(2)->GetLevelDrop(1), -3.5);
        QCOMPARE(array->GetBeamcraftSlotSettings(0)->GetName(), QStringLiteral("Bypass"));
        // Settings without data are a warning the array shows.
        QVERIFY(array->IsBeamcraftInWarningState());
        QCOMPARE(array->GetBeamcraftTooltipText(), QStringLiteral("Some of the slots contain only user settings."));

        const Trevalo::ReturnData again = reopened.project.WriteToFile(second);
        QVERIFY2(!again.IsError(), qPrintable(again.message));
        // Whole rows are compared, ids included, so reading and saving again must keep the slot
        // ids and not hand out fresh ones.
        QCOMPARE(SlotRows(second), rows);
    }

    // A duplicate is saved beside its original: every slot row has an id of
    // its own, so the save succeeds and both read back.
    void duplicatedArrayStoresItsOwnSlotIds()
    {
        const QString path = m_dir.filePath(QStringLiteral("duplicate.kvpr"));
        QFile::remove(path);
        ProjectFixture fixture;
        const Array original = AddArray(fixture);
        original->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        Configure(*original->GetBeamcraftSlotSettings(4), QStringLiteral("Copied"), -1.0);
        SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
        manager->DuplicateSourceGroup(0, 1);
        const auto arrays = manager->GetMainArrays(true);
        QCOMPARE(arrays.size(), 2);
        // The order of the list is not relied on: whichever entry is not the original is the copy.
        const Array copy = arrays.at(0) == original ? arrays.at(1) : arrays.at(0);
        QCOMPARE(copy->GetBeamcraftSlotSettings(4)->GetName(), QStringLiteral("Copied"));
        const auto ids = fixture.project.GetProjectServiceProvider()->GetUniqueIdManager();
        for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
        {
            // The id manager counts the holders of each id. Right after copying, both arrays could
            // claim the same one; a count of 1 means that the original alone still holds it.
            const quint64 originalId = original->GetBeamcraftSlotSettings(i)->GetUniqueId();
            QVERIFY(copy->GetBeamcraftSlotSettings(i)->GetUniqueId() != originalId);
            // The copy let go of the id it had copied.
            QCOMPARE(ids->GetUniqueId(Trevalo::DataTypeBeamcraftSlot).value(originalId), 1);
        }
        const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
        QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        SqlFile file(path);
        // Two arrays, each with its partner.
        const int sides = 2 * (original->GetNext() ? 2 : 1);
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM BeamcraftSlots")).toInt(),
            sides * MainArrayController::BeamcraftSlotCount);
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(DISTINCT BeamcraftSlotId) FROM BeamcraftSlots")).toInt(),
            sides * MainArrayController::BeamcraftSlotCount);
        // Configure filled one side of the original only, which makes one row there and one in the
        // copy, however many sides there are.
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM BeamcraftSlots WHERE Name = 'Copied'")).toInt(), 2);
    }

    // The element of an array holds its ten slots; read into another array
    // they bring the settings.
    void slotElementsThroughXml()
    {
        ProjectFixture fixture;
        const Array array = AddArray(fixture);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        // Index 5 is slot number 6. The move below takes it to index 2, and its number has to
        // become 3 along with it.
        Configure(*array->GetBeamcraftSlotSettings(5), QStringLiteral("Wide"), -4.0);
        // A moved slot is stored under its new place.
        QVERIFY(!array->MoveBeamcraftSlot(5, 2).IsError());
        QCOMPARE(array->GetBeamcraftSlotSettings(2)->GetSlotNumber(), 3);
        QDomDocument document;
        const QDomElement element = ArrayElement(array, document);
        QCOMPARE(element.elementsByTagName(QStringLiteral("BeamcraftSlotSettings")).size(),
            MainArrayController::BeamcraftSlotCount);
        const Array reread = AddArray(fixture);
        QVERIFY(reread->Read(element, false, 6));
        QCOMPARE(reread->GetBeamcraftSlotSettings(2)->GetName(), QStringLiteral("Wide"));
        QCOMPARE(reread->GetBeamcraftSlotSettings(2)->GetLevelDrop(1), -4.0);
        QCOMPARE(reread->GetBeamcraftSlotSettings(0)->GetName(), QStringLiteral("Bypass"));
        // Reading must leave the numbers running from 1 without a gap, whatever came in.
        for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
            QCOMPARE(reread->GetBeamcraftSlotSettings(i)->GetSlotNumber(), i + 1);
    }

    void misplacedSlotElementsAreRefused_data()
    {
        // Each row names one way to spoil a valid set of slot elements. The test turns the name
        // into a change of the XML, so a new row needs a branch of its own there; an unknown name
        // falls into the last branch, slot number 11.
        QTest::addColumn<QString>("change");
        QTest::newRow("an eleventh element") << "eleventh";
        QTest::newRow("a number other than its place") << "swapped";
        QTest::newRow("the bypass slot in second place") << "bypass second";
        QTest::newRow("slot number 0") << "zero";
        QTest::newRow("slot number 11") << "eleven";
    }

    void misplacedSlotElementsAreRefused()
    {
        QFETCH(QString, change);
        ProjectFixture fixture;
        const Array source = AddArray(fixture);
        source->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        Configure(*source->GetBeamcraftSlotSettings(1), QStringLiteral("Incoming"), -2.0);
        QDomDocument document;
        QDomElement element = ArrayElement(source, document);
        const QDomNodeList slotElements = element.elementsByTagName(QStringLiteral("BeamcraftSlotSettings"));
        // QDomElement is a handle to a shared node, so setting an attribute on this copy changes
        // the document itself.
        QDomElement second = slotElements.at(1).toElement();
        if (change == QLatin1String("eleventh"))
            element.appendChild(slotElements.at(9).cloneNode(true));
        else if (change == QLatin1String("swapped"))
            second.setAttribute(QStringLiteral("SlotNumber"), 3);
        else if (change == QLatin1String("bypass second"))
            second.setAttribute(QStringLiteral("SlotNumber"), 1);
        else if (change == QLatin1String("zero"))
            second.setAttribute(QStringLiteral("SlotNumber"), 0);
        else
            slotElements.at(9).toElement().setAttribute(QStringLiteral("SlotNumber"), 11);

        const Array target = AddArray(fixture);
        // The target has settings in the very slot that carries "Incoming" in the source. Two of
        // the faults sit at the end of the set, so a reader that applied elements one by one would
        // have replaced "Kept" before it met them.
        Configure(*target->GetBeamcraftSlotSettings(1), QStringLiteral("Kept"), -1.0);
        QVERIFY(!target->Read(element, false, 6));
        // No slot took anything from the refused set.
        QCOMPARE(target->GetBeamcraftSlotSettings(1)->GetName(), QStringLiteral("Kept"));
        for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
            QCOMPARE(target->GetBeamcraftSlotSettings(i)->GetSlotNumber(), i + 1);
    }

    // Switching off with clearSettings forgets the slots' settings but the
    // bypass slot's name; without it only the data goes.
    void switchingOffClearsSettingsOnRequest_data()
    {
        QTest::addColumn<bool>("clearSettings");
        QTest::addColumn<QString>("name");
        QTest::newRow("settings kept") << false << "Balcony";
        QTest::newRow("settings cleared") << true << "";
    }

    void switchingOffClearsSettingsOnRequest()
    {
        QFETCH(bool, clearSettings);
        QFETCH(QString, name);
        ProjectFixture fixture;
        const Array array = AddArray(fixture);
        array->SetPair(true);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        for (const Array& side : {array, array->GetNext()})
        {
            Configure(*side->GetBeamcraftSlotSettings(3), QStringLiteral("Balcony"), -2.0);
            // Without SlotFlagEmpty the slot counts as holding calculated data, which is what
            // switching off has to remove. The profile set next makes that removal visible.
            side->GetBeamcraftSlotSettings(3)->SetFlags(Beamcraft::SlotFlagUserModified);
            side->GetBeamcraftSlotSettings(3)->SetTargetProfile({Point(1.0, 2.0, 3.0)});
        }
        // The spy starts after the setup, so it counts only changes caused by switching off.
        QSignalSpy warning(array.data(), &MainArrayController::BeamcraftWarningStateChanged);
        array->SetBeamcraftEnabled(false, clearSettings);
        for (const Array& side : {array, array->GetNext()})
        {
            const Slot* slot = side->GetBeamcraftSlotSettings(3);
            QCOMPARE(slot->GetName(), name);
            QVERIFY(slot->IsEmpty());
            QVERIFY(slot->GetTargetProfile().isEmpty());
            QCOMPARE(side->GetBeamcraftSlotSettings(0)->GetName(), QStringLiteral("Bypass"));
        }
        // Data without version warned; kept settings without data still do.
        QCOMPARE(array->IsBeamcraftInWarningState(), !clearSettings);
        // The signal marks a change of the state: from warning to warning sends nothing, from
        // warning to none sends one.
        QCOMPARE(warning.count(), clearSettings ? 1 : 0);
    }

    // A slot that holds data of an older version shows in the tooltip; the
    // settings one array takes over reach its partner too.
    // The slot's data version follows the first record handed in; it
    // decides which calculated features the slot carries.
    void dataVersionFollowsTheRecords()
    {
        ProjectFixture fixture;
        const Array array = AddArray(fixture);
        Slot* slot = array->GetBeamcraftSlotSettings(2);
        QVERIFY(slot);
        QSignalSpy versions(slot, &Slot::BeamcraftDataVersionChanged);
        Beamcraft::BeamcraftDataTrevalo record;
        record.SetBlobVersion(QVersionNumber(8, 0));
        // Index 2 is slot number 3. Version 8.0 brings both HF Trim and Hfc5 data, 5.1 further
        // down only HF Trim, and an empty list resets the version to null.
        array->SetBeamcraftData(2, {&record});
        QCOMPARE(slot->GetBeamcraftDataVersion(), QVersionNumber(8, 0));
        QVERIFY(slot->ContainsHfTrimData());
        QVERIFY(slot->ContainsHfc5Data());
        QCOMPARE(versions.size(), 1);
        record.SetBlobVersion(QVersionNumber(5, 1));
        array->SetBeamcraftData(2, {&record});
        QVERIFY(slot->ContainsHfTrimData());
        QVERIFY(!slot->ContainsHfc5Data());
        array->SetBeamcraftData(2, {});
        QVERIFY(slot->GetBeamcraftDataVersion().isNull());
        QVERIFY(array->GetBeamcraftBlobVersion(3).isNull());
    }

    void tooltipAndTakenOverSettings()
    {
        ProjectFixture fixture;
        const Array array = AddArray(fixture);
        array->SetPair(true);
        QVERIFY(array->GetBeamcraftTooltipText().isEmpty());
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        // Built without a parent, so it stays a local object and the array has to take over its
        // contents.
        Slot settings(nullptr, fixture.project.GetProjectServiceProvider());
        Configure(settings, QStringLiteral("Taken over"), -5.0);
        // Clearing all flags also clears SlotFlagEmpty, so the slot passes as filled and its
        // version 4.2 matters.
        settings.SetFlags({});
        settings.SetBeamcraftDataVersion(QVersionNumber(4, 2));
        QList<int> changed;
        // QSignalSpy would have to store copies of the arguments, which a QObject such as Slot
        // does not allow; the lambda keeps the number alone.
        connect(array.data(), &MainArrayController::BeamcraftSlotSettingsChanged, this,
            [&changed](int slotNumber, const Slot&) { changed.append(slotNumber); });
        QSignalSpy warning(array.data(), &MainArrayController::BeamcraftWarningStateChanged);
        // This call takes a slot number, not an index: 6 lands at index 5. The slot keeps number 6
        // on both sides.
        array->SetBeamcraftSlotSettings(6, settings);
        QCOMPARE(changed, QList<int>{6});
        QCOMPARE(warning.count(), 1);
        for (const Array& side : {array, array->GetNext()})
        {
            QCOMPARE(side->GetBeamcraftSlotSettings(5)->GetName(), QStringLiteral("Taken over"));
            QCOMPARE(side->GetBeamcraftSlotSettings(5)->GetSlotNumber(), 6);
        }
        QVERIFY(!array->SupportsBeamcraftHfTrim());
        QCOMPARE(
            array->GetBeamcraftTooltipText(), QStringLiteral("Some of the slots do not contain any HF Trim data."));
        // A slot number outside 1..10 stores nothing and still reports.
        array->SetBeamcraftSlotSettings(11, settings);
        QCOMPARE(changed, (QList<int>{6, 11}));
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestMainArrayBeamcraft)
#include "tst_mainarraybeamcraft.moc"
