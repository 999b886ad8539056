/*
 * Checks which entries a paired main array writes into a snapshot. The single test builds a pair
 * according to the flags of its row, connects the cabinets to amplifiers, calls FillSnapshot on
 * the left array alone and then inspects the entries by property name through RecordsOf. Entries
 * of both sides land in the same snapshot, so a full count is four: two cabinets on each of two
 * sides. CablefitSeries lets a row take cable compensation away from the series.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QtTest>

using namespace TestSupport;

namespace
{
class CablefitSeries : public MechanicsSeries
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerSeries_Interface)

public:
    using MechanicsSeries::MechanicsSeries;
    // Public so that a row can set it before the array is built; SupportsCablefit reads it at each
    // call.
    bool cablefit = true;
    bool SupportsCablefit() const override { return cablefit; }
};

// The records of a snapshot's entries of one property, in entry order.
QList<int> RecordsOf(const Snapshot& snapshot, const QString& property)
{
    QList<int> records;
    for (const SnapshotEntry* entry : snapshot.GetEntries())
    {
        // Null entries are skipped. Duplicates are kept, because the test compares how often a
        // record occurs.
        if (entry && entry->GetTargetProperty() == property)
            records.append(entry->GetTargetRecord());
    }
    return records;
}
} // namespace

class TestMainArraySnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    // A pair of two cabinets a side on channels of one amplifier each side.
    // The active Beamcraft slot goes into user snapshots, the bypass slot
    // into the project's own; cable compensation needs both the first
    // cabinet's amplifier and the series; each side fills its own cabinets.
    void snapshotOfAPair_data()
    {
        QTest::addColumn<bool>("beamcraft");
        QTest::addColumn<bool>("projectSnapshot");
        QTest::addColumn<bool>("seriesCablefit");
        QTest::addColumn<bool>("firstOnAmplifier");
        QTest::addColumn<QList<int>>("slotRecords");
        QTest::addColumn<int>("cablefitEntries");
        QTest::newRow("Beamcraft off") << false << false << true << true << QList<int>{} << 4;
        // The slot index counts from 0 and the record from 1, so index 3 appears as record 4, once
        // per cabinet.
        QTest::newRow("user snapshot, slot 4") << true << false << true << true << QList<int>{4, 4, 4, 4} << 4;
        // Index 3 is selected here as well, yet the project's snapshot gets record 1 for the
        // bypass.
        QTest::newRow("project snapshot, bypass") << true << true << true << true << QList<int>{1, 1, 1, 1} << 4;
        QTest::newRow("series without cable compensation") << false << false << false << true << QList<int>{} << 0;
        // The left side's first cabinet decides for the left side only.
        QTest::newRow("first cabinet without amplifier") << false << false << true << false << QList<int>{} << 2;
    }

    void snapshotOfAPair()
    {
        QFETCH(bool, beamcraft);
        QFETCH(bool, projectSnapshot);
        QFETCH(bool, seriesCablefit);
        QFETCH(bool, firstOnAmplifier);
        QFETCH(QList<int>, slotRecords);
        QFETCH(int, cablefitEntries);

        MechanicsFixture fixture;
        auto* series = new CablefitSeries(&fixture.owner);
        series->cablefit = seriesCablefit;
        series->descriptors = {fixture.top};
        series->defaultDescriptor = fixture.top;
        series->flyingFrame = fixture.frameDescriptor;
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(series);
        array->SetLoudspeakerCount(2);
        array->SetPair(true);
        QVERIFY(array->GetNext());
        if (beamcraft)
        {
            array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
            array->SetCurrentBeamcraftSlotIndex(3);
            // The slot is selected on both sides separately, while Beamcraft is enabled through
            // the left array alone.
            array->GetNext()->SetCurrentBeamcraftSlotIndex(3);
        }
        const QList<QSharedPointer<Loudspeaker>> left = array->GetLoudspeakers(false, true);
        const QList<QSharedPointer<Loudspeaker>> right = array->GetNext()->GetLoudspeakers(false, true);
        // The loop below indexes both lists up to 1. QCOMPARE leaves the test on a mismatch, so a
        // short list is never indexed.
        QCOMPARE(left.size(), 2);
        QCOMPARE(right.size(), 2);
        const QList<AmplifierOutputChannel*> leftChannels =
            fixture.MakeAmplifier(Trevalo::DeviceModelOsprey)->GetOutputChannels();
        const QList<AmplifierOutputChannel*> rightChannels =
            fixture.MakeAmplifier(Trevalo::DeviceModelOsprey)->GetOutputChannels();
        for (int i = 0; i < 2; ++i)
        {
            // When firstOnAmplifier is false, index 0 of the left side is skipped and index 1
            // still gets its channel.
            if (i > 0 || firstOnAmplifier)
                left.at(i)->SetAmplifierChannel(leftChannels.at(i));
            right.at(i)->SetAmplifierChannel(rightChannels.at(i));
        }

        SnapshotsManager* snapshots = fixture.project.GetSnapshotsManager();
        snapshots->Initialize();
        Snapshot user(&fixture.application, fixture.Services());
        Snapshot* snapshot = projectSnapshot ? snapshots->GetProjectSnapshot() : &user;
        QVERIFY(snapshot);
        // Clearing first makes sure that the entries counted below come from FillSnapshot.
        snapshot->ClearEntries();
        array->FillSnapshot(snapshot);

        // Mute is expected for all four cabinets in each row, including the one without an
        // amplifier.
        QCOMPARE(RecordsOf(*snapshot, QStringLiteral("Config_Mute")).size(), 4);
        // This compares values as well as their number, so a wrong slot fails just as a missing
        // entry does.
        QCOMPARE(RecordsOf(*snapshot, QStringLiteral("Beamcraft_Enable")), slotRecords);
        QCOMPARE(RecordsOf(*snapshot, QStringLiteral("Config_CablefitSpeakerCount")).size(), cablefitEntries);
    }
};

QTEST_GUILESS_MAIN(TestMainArraySnapshot)
#include "tst_mainarraysnapshot.moc"
