#include "BeamcraftFixture.h"
#include "../mechanics/MechanicsTestSupport.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../sourcegroups/SourceGroupTestSupport.h"

#include "Beamcraft/Data/BeamcraftData.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Plugins/Controller/Plugin_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;
using Record = Beamcraft::BeamcraftDataTrevalo;

constexpr int CalculatedSlot = 2;
constexpr int CabinetCount = 3;
constexpr unsigned WayCount = 2;
constexpr int FirTaps = 512;

// The result of a calculation for one cabinet: every way with its own FIR
// taps, PEQ stages, HF-trim settings, gain, delay and resampled response,
// told apart by the cabinet's index.
std::unique_ptr<Record> CalculatedRecord(int cabinet)
{
    auto record = std::make_unique<Record>();
    record->SetBlobVersion(QVersionNumber(8, 0));
    record->SetSpeakerWayCount(WayCount);
    record->SetSpeakerId(unsigned(4100 + cabinet));
    record->SetName(QStringLiteral("Balcony %1").arg(cabinet));
    record->SetComment(QStringLiteral("Optimised for the balcony, cabinet %1").arg(cabinet));
    record->SetSessionId(QByteArray("session-0123456789").left(15) + char('a' + cabinet));
    record->SetTemperature(293.15f + float(cabinet));
    record->SetHumidity(45.0f + float(cabinet));
    record->SetDistanceToListener(quint16(20 + cabinet));
    record->SetPowerGlory(0.25f * float(cabinet + 1));
    for (unsigned way = 0; way < WayCount; ++way)
    {
        const double step = 1.0 + cabinet + 10.0 * way;
        QVector<double> taps(FirTaps, 0.0);
        taps[256] = 0.75 - 0.1 * step / 10.0;
        taps[255] = 0.125 * step / 10.0;
        taps[257] = -0.0625 * step / 10.0;
        record->SetFirCoeffs(taps, way);
        // Gains (dB), quality factors, frequencies (Hz) of three stages.
        record->SetPEQCoeffs({-3.0 + step, 1.5, -0.5 * step, 0.7, 1.4, 2.8, 120.0 * step, 2500.0, 8000.0}, way);
        record->SetHfTrimPeqCoeffs({{0.0, 0.7, 8000.0}, {-step, 0.7, 8000.0}}, way);
        record->SetGain(0.5 + 0.05 * step, way);
        record->SetDelay(12.0 + step, way);
        QVector<Complex> response;
        for (int i = 0; i < 16; ++i)
            response.append(Complex(1.0 - 0.01 * i * step, 0.02 * i - 0.001 * step));
        record->SetFirGeqResampled(response, way);
    }
    return record;
}

QByteArray BlobBytes(const Record& record)
{
    QByteArray bytes(int(record.GetBlob().size()), '\0');
    if (!record.GetBlob().toBlob(reinterpret_cast<unsigned char*>(bytes.data())))
        return {};
    return bytes;
}

// The Beamcraft rows of a file joined to the cabinets' places, without the
// ids a reopened project may give afresh: blob and responses as hex.
QStringList BeamcraftRows(const QString& path)
{
    SqlFile file(path);
    return file.Rows(QStringLiteral(
        "SELECT s.SourceGroupId, g.Name, s.Slot, c.PositionIndex, hex(d.Data), hex(a.FirGeqResampled) FROM "
        "BeamcraftData d "
        "JOIN BeamcraftSlots s USING (BeamcraftSlotId) JOIN Cabinets c ON c.CabinetId = d.CabinetId "
        "JOIN SourceGroups g ON g.SourceGroupId = s.SourceGroupId "
        "LEFT JOIN BeamcraftDataAdditional a ON a.BeamcraftSlotId = d.BeamcraftSlotId AND a.CabinetId = d.CabinetId "
        "ORDER BY s.SourceGroupId, s.Slot, c.PositionIndex"));
}

// The ids of an array's cabinets in array order, the partner's after them.
QList<quint64> CabinetIds(const Array& array)
{
    QList<quint64> ids;
    for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(/*withPartner=*/true, true))
        ids.append(cabinet->GetUniqueId());
    return ids;
}

// For every cabinet as CabinetIds lists them, the id of the cabinet it is
// linked to, 0 when it is not linked.
QList<quint64> LinkingSourceIds(const Array& array)
{
    QList<quint64> ids;
    for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(/*withPartner=*/true, true))
    {
        const QPointer<Loudspeaker> source = cabinet->GetLinkingSourceLoudspeaker();
        ids.append(cabinet->IsLinked() && source ? source->GetUniqueId() : 0);
    }
    return ids;
}

Array FindArray(TrevaloProject& project, const QString& name)
{
    for (const Array& array : project.GetSourceGroupsManager()->GetMainArrays(true))
    {
        if (array->GetName() == name)
            return array;
    }
    return {};
}

// A project holding one Beamcraft array of three two-way tops (a pair on
// request) whose slot 3 holds calculated records.
struct SavedProject : MechanicsFixture
{
    SavedProject()
    {
        series = new FiledSeries(&owner);
        series->seriesName = QStringLiteral("Beamcraft file series");
        model = new FakeDescriptor(
            QStringLiteral("Line-Top-2way"), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, series);
        model->sources = {new SetupSourceDescriptor(model), new SetupSourceDescriptor(model)};
        model->splayAngles.insert(QStringLiteral("default"), QVariantList{0.0, 1.0, 2.0, 3.0});
        series->descriptors = {model};
        series->defaultDescriptor = model;
        series->flyingFrame = frameDescriptor;
        series->cart = cartDescriptor;
        PluginProvider::GetInstance()->AddPlugin(series);
    }

    // With no records given, each cabinet gets a CalculatedRecord.
    Array AddArray(const QString& name, bool pair, const std::vector<std::unique_ptr<Record>>* calculated = nullptr,
        Trevalo::Mounting mounting = Trevalo::MountingFlown)
    {
        const Array array = qSharedPointerDynamicCast<MainArrayController>(
            project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupMainArray));
        array->SetName(name);
        array->SetLoudspeakerSeries(series);
        array->SetMounting(mounting);
        array->SetLoudspeakerCount(CabinetCount);
        array->SetPair(pair);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        for (int i = 0; i < CabinetCount; ++i)
            records.push_back(
                calculated ? std::make_unique<Record>(*calculated->at(std::size_t(i))) : CalculatedRecord(i));
        QVector<Record*> slotRecords;
        for (int i = 0; i < CabinetCount; ++i)
            slotRecords.append(records.at(records.size() - CabinetCount + i).get());
        array->SetBeamcraftData(CalculatedSlot, slotRecords);
        for (const Array& side : pair ? QList<Array>{array, array->GetNext()} : QList<Array>{array})
        {
            Beamcraft::BeamcraftSlotSettings* slot = side->GetBeamcraftSlotSettings(CalculatedSlot);
            slot->SetName(QStringLiteral("Balcony"));
            slot->SetFlags({});
        }
        // The fake model's speaker ids are no driver's: the cabinets stand
        // without amplifier channels, which the reading project would refuse.
        for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(/*withPartner=*/true, true))
            cabinet->SetAmplifierChannel(nullptr);
        return array;
    }

    // Links every cabinet after the first to the one before it on both
    // sides, as a file written before Beamcraft was switched on (or by an
    // older version) holds them; switching Beamcraft on would undo it.
    static void LinkCabinets(const Array& array)
    {
        const Array next = array->GetNext();
        for (const Array& side : next ? QList<Array>{array, next} : QList<Array>{array})
        {
            const QList<QSharedPointer<Loudspeaker>> cabinets = side->GetLoudspeakers(false, true);
            for (int i = 1; i < cabinets.size(); ++i)
            {
                cabinets.at(i)->SetLinkingSourceLoudspeaker(cabinets.at(i - 1).data());
                cabinets.at(i - 1)->SetLinkingSinkLoudspeaker(cabinets.at(i).data());
                cabinets.at(i)->SetLinked(true);
                QVERIFY(cabinets.at(i)->IsLinked());
            }
        }
    }

    FiledSeries* series = nullptr;
    FakeDescriptor* model = nullptr;
    std::vector<std::unique_ptr<Record>> records;
};

// Every cabinet of the array (and its partner) holds, for the calculated
// slot, the record the calculation handed in, and the slot's data version
// is the records' blob version. Once saved, the records carry their slot's
// name, comment and session id.
void CompareRecords(const Array& array, const std::vector<std::unique_ptr<Record>>& expected, bool saved)
{
    QVERIFY(array);
    const Array next = array->GetNext();
    for (const Array& side : next ? QList<Array>{array, next} : QList<Array>{array})
    {
        const QList<QSharedPointer<Loudspeaker>> cabinets = side->GetLoudspeakers(false, true);
        QCOMPARE(cabinets.size(), CabinetCount);
        for (int i = 0; i < CabinetCount; ++i)
        {
            const Record* stored = cabinets.at(i)->GetBeamcraftData(CalculatedSlot);
            QVERIFY(stored);
            Record wanted(*expected.at(std::size_t(i)));
            if (saved)
            {
                const Beamcraft::BeamcraftSlotSettings* slot = side->GetBeamcraftSlotSettings(CalculatedSlot);
                wanted.SetName(slot->GetName());
                wanted.SetComment(slot->GetComment());
                wanted.SetSessionId(slot->GetSessionID());
            }
            QVERIFY2(BlobBytes(*stored) == BlobBytes(wanted), qPrintable(QStringLiteral("cabinet %1").arg(i)));
            QVERIFY(stored->GetBlob() == wanted.GetBlob());
            QCOMPARE(stored->GetBlobVersion(), QVersionNumber(8, 0));
            QCOMPARE(stored->GetSpeakerWayCount(), WayCount);
            for (unsigned way = 0; way < WayCount; ++way)
            {
                QCOMPARE(stored->GetFirCoeffs(way), wanted.GetFirCoeffs(way));
                QCOMPARE(stored->GetPeqCoeffs(way), wanted.GetPeqCoeffs(way));
                QCOMPARE(stored->GetHfTrimPeqCoeffs(way), wanted.GetHfTrimPeqCoeffs(way));
                QCOMPARE(stored->GetGain(way), wanted.GetGain(way));
                QCOMPARE(stored->GetDelay(way), wanted.GetDelay(way));
                QCOMPARE(stored->GetFirGeqResampled(way), wanted.GetFirGeqResampled(way));
            }
            // The other slots kept their own records: the bypass impulse.
            QVERIFY(cabinets.at(i)->GetBeamcraftData(0)->GetFirCoeffs(0).value(256) > 0.99);
        }
        // A slot without data has no data version.
        QVERIFY(side->GetBeamcraftSlotSettings(CalculatedSlot + 1)->GetBeamcraftDataVersion().isNull());
        const Beamcraft::BeamcraftSlotSettings* slot = side->GetBeamcraftSlotSettings(CalculatedSlot);
        QCOMPARE(slot->GetBeamcraftDataVersion(), QVersionNumber(8, 0));
        QCOMPARE(slot->GetName(), QStringLiteral("Balcony"));
        QVERIFY(!slot->IsEmpty());
        QVERIFY(slot->ContainsHfTrimData());
        QVERIFY(slot->ContainsHfc5Data());
        QVERIFY(side->IsBeamcraftEnabled());
    }
}
} // namespace

class TestBeamcraftProjectFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<Record>> m_calculated;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        RegisterSourceGroupMetaTypes();
        Complex::RegisterMetaTypes();
        qRegisterMetaType<Beamcraft::BeamcraftSlotFlags>();

        // The records of a whole optimisation of three two-way tops over a
        // 20-point floor.
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 8.8);
        Beamcraft::BeamcraftCalculator& calculator = fixture.Calculator();
        calculator.SetTemperature(293.15);
        calculator.SetHumidity(50.0);
        calculator.Initialize();
        QVERIFY(fixture.WaitFor(Beamcraft::BeamcraftState::Initialized));
        calculator.Calculate();
        QVERIFY(fixture.WaitFor(Beamcraft::BeamcraftState::Calculated, 120000));
        // The calculator hands over parentless records: the fixture owns them.
        const QVector<Record*> records = calculator.GetBeamcraftData();
        for (Record* record : records)
            m_calculated.emplace_back(record);
        QCOMPARE(int(m_calculated.size()), CabinetCount);
        QVERIFY(m_calculated.front()->HasData());
    }

    // The calculated records of a slot go through a whole saved project:
    // every cabinet reads back its own record, and the reopened project
    // writes the same Beamcraft rows again.
    void calculatedSlotThroughTheProjectFile_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<bool>("fromCalculator");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("linked");
        // Run on the saved file before it is opened again.
        QTest::addColumn<QString>("crafted");
        const int flown = int(Trevalo::MountingFlown);
        const int horizontal = int(Trevalo::MountingFlownHorizontal);
        QTest::newRow("a single array") << false << false << flown << false << QString();
        QTest::newRow("a left/right pair") << true << false << flown << false << QString();
        QTest::newRow("the calculator's records") << false << true << flown << false << QString();
        QTest::newRow("the calculator's records in a pair") << true << true << flown << false << QString();
        QTest::newRow("a horizontal array") << false << false << horizontal << false << QString();
        QTest::newRow("a horizontal pair") << true << false << horizontal << false << QString();
        QTest::newRow("the calculator's records, horizontal") << false << true << horizontal << false << QString();
        QTest::newRow("a stacked horizontal pair")
            << true << false << int(Trevalo::MountingStackedHorizontal) << false << QString();
        QTest::newRow("a pair with linked cabinets") << true << false << flown << true << QString();
        QTest::newRow("a horizontal pair with linked cabinets") << true << false << horizontal << true << QString();
        // As the other program's trigger leaves it when it drops the row.
        QTest::newRow("a horizontal pair whose partner row lost its flag")
            << true << false << horizontal << false
            << QStringLiteral("UPDATE SourceGroupsAdditionalData SET HasPrevious = 0");
    }

    void calculatedSlotThroughTheProjectFile()
    {
        QFETCH(bool, pair);
        QFETCH(bool, fromCalculator);
        QFETCH(int, mounting);
        QFETCH(bool, linked);
        QFETCH(QString, crafted);
        const QString tag = QString::number(qHash(QString::fromUtf8(QTest::currentDataTag())));
        const QString first = m_dir.filePath(QStringLiteral("calculated-%1.kvpr").arg(tag));
        const QString second = m_dir.filePath(QStringLiteral("calculated-again-%1.kvpr").arg(tag));
        QFile::remove(first);
        QFile::remove(second);
        SavedProject saved;
        const Array array = saved.AddArray(QStringLiteral("Main"), pair, fromCalculator ? &m_calculated : nullptr,
            static_cast<Trevalo::Mounting>(mounting));
        QCOMPARE(int(array->GetMounting()), mounting);
        if (linked)
            SavedProject::LinkCabinets(array);
        // The left and right arrays take the same records.
        CompareRecords(array, saved.records, /*saved=*/false);
        const QList<quint64> cabinetIds = CabinetIds(array);
        const QList<quint64> linkingSources = LinkingSourceIds(array);
        const Trevalo::ReturnData written = saved.project.WriteToFile(first);
        QVERIFY2(!written.IsError(), qPrintable(written.message));
        if (linked)
        {
            // Every cabinet but the first of each side is stored linked.
            const int sides = pair ? 2 : 1;
            QCOMPARE(SqlFile(first).Value(QStringLiteral("SELECT COUNT(*) FROM Cabinets WHERE Linked != 0")).toInt(),
                sides * (CabinetCount - 1));
        }

        const QStringList rows = BeamcraftRows(first);
        // One row per cabinet and side in every slot of a Beamcraft array.
        const int sides = pair ? 2 : 1;
        QCOMPARE(rows.size(), sides * CabinetCount * MainArrayController::BeamcraftSlotCount);
        SqlFile file(first);
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM BeamcraftDataAdditional")).toInt(), rows.size());
        Record savedFirst(*saved.records.front());
        const Beamcraft::BeamcraftSlotSettings* savedSlot = array->GetBeamcraftSlotSettings(CalculatedSlot);
        savedFirst.SetName(savedSlot->GetName());
        savedFirst.SetComment(savedSlot->GetComment());
        savedFirst.SetSessionId(savedSlot->GetSessionID());
        const QString blob0 = QString::fromLatin1(BlobBytes(savedFirst).toHex().toUpper());
        QCOMPARE(
            file.Value(QStringLiteral("SELECT COUNT(*) FROM BeamcraftData WHERE hex(Data) = '%1'").arg(blob0)).toInt(),
            sides);
        // Every blob carries its slot's session id (bytes 4 to 19) and name
        // (bytes 24 to 39, NUL-padded): the remote-control program matches
        // them by it. Both sides of a pair share the calculated slot's id.
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM BeamcraftData d JOIN BeamcraftSlots s USING "
                                           "(BeamcraftSlotId) WHERE substr(d.Data, 5, 16) != s.SessionId"))
                     .toInt(),
            0);
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT SessionId) FROM BeamcraftSlots WHERE "
                                           "Slot = %1 AND SessionId != zeroblob(16)")
                                .arg(CalculatedSlot + 1)),
            QStringLiteral("%1|1").arg(sides));
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM BeamcraftData d JOIN BeamcraftSlots s USING "
                                           "(BeamcraftSlotId) WHERE s.Slot = %1 AND hex(substr(d.Data, 25, 16)) = "
                                           "hex('Balcony') || '000000000000000000'")
                                .arg(CalculatedSlot + 1))
                     .toInt(),
            sides * CabinetCount);

        if (!crafted.isEmpty())
            QVERIFY(file.Exec(crafted));

        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(first);
        QVERIFY2(read.code == (crafted.isEmpty() ? Trevalo::ReturnSuccess : Trevalo::ReturnWarningResolved),
            qPrintable(read.message));
        const Array readArray = FindArray(reopened.project, QStringLiteral("Main"));
        QVERIFY(readArray);
        QCOMPARE(bool(readArray->GetNext()), pair);
        QCOMPARE(int(readArray->GetMounting()), mounting);
        // Each cabinet stands where it stood, so record i is cabinet i's,
        // and keeps its link on both sides of a pair.
        QCOMPARE(CabinetIds(readArray), cabinetIds);
        QCOMPARE(LinkingSourceIds(readArray), linkingSources);
        CompareRecords(readArray, saved.records, /*saved=*/true);
        if (QTest::currentTestFailed())
            return;

        const Trevalo::ReturnData again = reopened.project.WriteToFile(second);
        QVERIFY2(!again.IsError(), qPrintable(again.message));
        QCOMPARE(BeamcraftRows(second), rows);
    }

    // A duplicate of a calculated array keeps the slots' settings but not
    // their data (its cabinets stand elsewhere): it is saved beside the
    // original, and the cleared data do not come back with the file.
    void duplicatedArrayIsSavedWithoutTheData()
    {
        const QString path = m_dir.filePath(QStringLiteral("duplicate.kvpr"));
        QFile::remove(path);
        SavedProject saved;
        const Array original = saved.AddArray(QStringLiteral("Main"), false);
        SourceGroupsManager* manager = saved.project.GetSourceGroupsManager();
        manager->DuplicateSourceGroup(0, 1);
        const auto arrays = manager->GetMainArrays(true);
        QCOMPARE(arrays.size(), 2);
        const Array copy = arrays.at(0) == original ? arrays.at(1) : arrays.at(0);
        copy->SetName(QStringLiteral("Copy"));
        for (const QSharedPointer<Loudspeaker>& cabinet : copy->GetLoudspeakers(true, true))
            cabinet->SetAmplifierChannel(nullptr);
        const auto withoutData = [](const Array& array) {
            QVERIFY(array);
            const Beamcraft::BeamcraftSlotSettings* slot = array->GetBeamcraftSlotSettings(CalculatedSlot);
            QCOMPARE(slot->GetName(), QStringLiteral("Balcony"));
            QVERIFY(slot->IsEmpty());
            QVERIFY(slot->GetBeamcraftDataVersion().isNull());
            for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(false, true))
                QVERIFY(!cabinet->GetBeamcraftData(CalculatedSlot)->HasData());
        };
        withoutData(copy);
        const Trevalo::ReturnData written = saved.project.WriteToFile(path);
        QVERIFY2(!written.IsError(), qPrintable(written.message));
        SqlFile file(path);
        QCOMPARE(
            file.Value(QStringLiteral("SELECT COUNT(DISTINCT CabinetId) FROM Cabinets")).toInt(), 2 * CabinetCount);

        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(read.code == 0, qPrintable(read.message));
        CompareRecords(FindArray(reopened.project, QStringLiteral("Main")), saved.records, /*saved=*/true);
        withoutData(FindArray(reopened.project, QStringLiteral("Copy")));
    }
};

QTEST_MAIN(TestBeamcraftProjectFile)
#include "tst_beamcraftprojectfile.moc"
