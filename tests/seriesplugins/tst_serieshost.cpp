#include "../loudspeaker/CabinetTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/MainArrayGeometry.h"

#include <QTextStream>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

// The staged series plug-ins in the host's own main arrays: their real
// cabinets and frames rigged by the host's mechanics, their load limits as
// the array shows them, and the GLL file the host writes for them.
class SeriesHostTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void flownArrayOfRealCabinets_data();
    void flownArrayOfRealCabinets();
    void hostWritesTheGllFileWithTheSeriesTails();
    void compressionMode_data();
    void compressionMode();
    void stackedSubKeepsItsEdgeOffsets();
    void coverageBetweenTheFirstAndLastTop_data();
    void coverageBetweenTheFirstAndLastTop();
    void cabinetsWithoutDirectivityAreNamed();

private:
    QSharedPointer<MainArrayController> MakeArray(CabinetFixture& fixture, const QString& series, int cabinets) const;

    PluginProvider m_provider;
};

void SeriesHostTest::initTestCase()
{
    RegisterSourceGroupMetaTypes();
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    QVERIFY(m_provider.LoadPlugins().IsSuccess());
}

void SeriesHostTest::cleanupTestCase()
{
    m_provider.Clear();
}

QSharedPointer<MainArrayController> SeriesHostTest::MakeArray(
    CabinetFixture& fixture, const QString& series, int cabinets) const
{
    auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(m_provider.GetPlugin(series));
    array->SetName(QStringLiteral("Main"));
    array->SetLoudspeakerCount(cabinets);
    return array;
}

void SeriesHostTest::flownArrayOfRealCabinets_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("cabinets");
    QTest::newRow("Jasper") << "Jasper" << 8;
    QTest::newRow("Opal") << "Opal" << 8;
    QTest::newRow("Garnet") << "Garnet" << 4;
    QTest::newRow("Cobalt") << "Cobalt" << 8;
    QTest::newRow("Cobaltine") << "Cobaltine" << 8;
    QTest::newRow("Basalt") << "Basalt" << 8;
    QTest::newRow("Quartz") << "Quartz" << 8;
    QTest::newRow("Granite") << "Granite" << 4;
    QTest::newRow("Peridot") << "Peridot" << 8;
    QTest::newRow("Topaz") << "Topaz" << 8;
}

void SeriesHostTest::flownArrayOfRealCabinets()
{
    QFETCH(QString, series);
    QFETCH(int, cabinets);
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, series, cabinets);
    QCOMPARE(array->GetLoudspeakerCount(), cabinets);
    array->SetMounting(Trevalo::MountingFlown);
    array->UpdateLoadLimits();
    // A short column of real cabinets is well within every limit, and
    // heavier under the stricter rules.
    const double normal = array->GetMaxLoad(false);
    const double bgv = array->GetMaxLoad(true);
    QVERIFY2(std::isfinite(normal) && normal > 0.0 && normal < 100.0, qPrintable(QString::number(normal)));
    QVERIFY2(bgv >= normal, qPrintable(QString::number(bgv)));
    QCOMPARE(array->GetLimitDescription(false, MainArrayController::LoadLimitModeNormal), QStringLiteral("Load OK"));
}

void SeriesHostTest::hostWritesTheGllFileWithTheSeriesTails()
{
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, QStringLiteral("Jasper"), 3);
    array->SetMounting(Trevalo::MountingFlown);
    QString text;
    QTextStream stream(&text);
    QVERIFY(array->ExportToEaseV2(stream) >= 0);
    stream.flush();
    QVERIFY2(text.contains(QStringLiteral("\"Used System\", \"Jasper Line array\"")), qPrintable(text));
    // The default cabinet is the narrow top; the host appends the series'
    // type tail to its box type.
    QVERIFY2(text.contains(QStringLiteral("\"Box Type\", \"06102-Jasper-B-ARC-B-BT\"")), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("\"Element\"")), 3);
}

void SeriesHostTest::compressionMode_data()
{
    QTest::addColumn<QString>("series");
    QTest::newRow("Cobalt") << "Cobalt";
    QTest::newRow("Basalt") << "Basalt";
}

void SeriesHostTest::compressionMode()
{
    QFETCH(QString, series);
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, series, 8);
    array->SetMounting(Trevalo::MountingFlown);
    constexpr bool kForce = true;
    array->SetCompressionModeEnabled(true, kForce);
    array->UpdateLoadLimits();
    // The chain pulls the column together: a rating of its own, finite and
    // within the limits for a short column at the default force.
    const double compression = array->GetMaxLoadCompression(false);
    QVERIFY2(std::isfinite(compression) && compression > 0.0 && compression < 100.0,
        qPrintable(QString::number(compression)));
    QVERIFY(array->GetMaxLoadCompression(true) >= compression);
}

// Basalt covers from its first top's axis (0 degrees) down to 2.5 degrees
// below its last top's axis; the point lies 30 m from the reference
// cabinet of a flown column of eight at that elevation above its axis.
void SeriesHostTest::coverageBetweenTheFirstAndLastTop_data()
{
    QTest::addColumn<bool>("fromLast");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<bool>("valid");
    QTest::newRow("just below the first top's axis") << false << -0.1 << true;
    QTest::newRow("just above the first top's axis") << false << 0.1 << false;
    QTest::newRow("2.4 degrees below the last top's axis") << true << -2.4 << true;
    QTest::newRow("2.6 degrees below the last top's axis") << true << -2.6 << false;
}

void SeriesHostTest::coverageBetweenTheFirstAndLastTop()
{
    QFETCH(bool, fromLast);
    QFETCH(double, elevation);
    QFETCH(bool, valid);
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, QStringLiteral("Basalt"), 8);
    array->SetMounting(Trevalo::MountingFlown);
    array->SetLoudspeakerCount(8);
    const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, true);
    QCOMPARE(cabinets.size(), 8);
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(array->GetLoudspeakerSeries());
    QVERIFY(series);
    QCOMPARE(series->GetDispersionOffsetTopsFirst(), 0.0);
    QCOMPARE(series->GetDispersionOffsetTopsLast(), -2.5);
    const Point point = SeenAt(fromLast ? *cabinets.last() : *cabinets.first(), 30.0, elevation);
    QCOMPARE(
        MainArrayGeometry::IsValidListeningPoint(point, array->GetLoudspeakerSeries(), cabinets, array->GetMounting()),
        valid);
}

void SeriesHostTest::stackedSubKeepsItsEdgeOffsets()
{
    // The stacked mechanics set the Quartz subwoofer back by these edges
    // (metres); a sheet that misplaces them leaves them at 0.
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(QStringLiteral("Quartz")));
    QVERIFY(series);
    const auto* sub =
        qobject_cast<LoudspeakerDescriptor_Interface*>(series->GetLoudspeakerDescriptor(QStringLiteral("Quartz-SUB")));
    QVERIFY(sub);
    QVERIFY(qAbs(sub->GetFrontEdgeOffset() - 0.050) < 1e-12);
    QVERIFY(qAbs(sub->GetRearEdgeOffset() - 0.030) < 1e-12);
}

void SeriesHostTest::cabinetsWithoutDirectivityAreNamed()
{
    // Beryl-F-SUB ships an empty balloon file; the other subwoofer has one.
    auto* beryl = qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(QStringLiteral("Beryl")));
    QVERIFY(beryl);
    CabinetFixture fixture;
    const QSharedPointer<Loudspeaker> silent = fixture.MakeCabinet(beryl->GetLoudspeakerDescriptor("Beryl-F-SUB"));
    const QSharedPointer<Loudspeaker> again = fixture.MakeCabinet(beryl->GetLoudspeakerDescriptor("Beryl-F-SUB"));
    const QSharedPointer<Loudspeaker> sounding = fixture.MakeCabinet(beryl->GetLoudspeakerDescriptor("Beryl-H-SUB"));
    const QSharedPointer<Loudspeaker> empty = fixture.MakeCabinet();
    QVERIFY(sounding->HasBalloonData());
    QCOMPARE(
        Loudspeaker::GetNamesWithoutDirectivity({silent.data(), sounding.data(), again.data(), empty.data(), nullptr}),
        QStringList{QStringLiteral("Beryl-F-SUB")});
    QVERIFY(Loudspeaker::GetNamesWithoutDirectivity({sounding.data()}).isEmpty());
}

QTEST_GUILESS_MAIN(SeriesHostTest)
#include "tst_serieshost.moc"
