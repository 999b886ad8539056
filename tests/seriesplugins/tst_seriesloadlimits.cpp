#include "FakeRigging.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "TraceApplication.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<QSharedPointer<QObject>>)

// The load limits of the series plug-ins, asked through the host as the
// array mechanics asks them, on small columns whose forces are worked out
// by hand in each case.
class SeriesLoadLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void jasperFrameRatioOfOneCabinet();
    void opalFrameRatioDecidesBothRuleSets();
    void garnetMountings_data();
    void garnetMountings();
    void garnetTopColumnMatchesTheFreeBody();
    void garnetColumnWithSubwoofers_data();
    void garnetColumnWithSubwoofers();
    void garnetBgvIsAQuarterAboveNormal();
    void garnetNotComputable_data();
    void garnetNotComputable();
    void garnetTraceStartsWithConfigAndHeader();
    void partListHintNeedsSubsAndTopsInOneArray();
    void basaltTopMatchesTheFreeBody();
    void quartzFrameRatioOfOneTop();
    void quartzGrillLimitIsPerFrontLink();
    void quartzTiltedTopMatchesTheFreeBody_data();
    void quartzTiltedTopMatchesTheFreeBody();
    void graniteFrameRatio_data();
    void graniteFrameRatio();

private:
    LoudspeakerSeries_Interface* Series(const QString& name) const;

    PluginProvider m_provider;
};

namespace
{

const QList<Point> kFrameLinks{Point(0, 0, 0.25), Point(-0.3, 0, 0.25), Point(-0.3, 0, 0.05), Point(0, 0, 0.05)};

QSharedPointer<QObject> Frame()
{
    auto* frame = new FakeRiggingObject(20.0, Point(-0.15, 0, 0.15), kFrameLinks);
    frame->hardware = true;
    return QSharedPointer<QObject>(frame);
}

// A 10 kg top hanging at its front top (0, 0, 0) on the frame above; its
// rear link runs 5 cm straight up from its rear top (-0.3, 0, 0).
//
// By hand: 98.1 N at 0.15 m behind the front pivot, the rear link 0.3 m
// behind it: the link holds 49.05 N in tension (Nbb = -49.05 N); the two
// front pins share the other 49.05 N (Nfb = -24.525 N each) and nothing
// acts across the cabinet.
QSharedPointer<QObject> Top(Trevalo::LoudspeakerTypeFlags type = Trevalo::LoudspeakerTypeFlags(0x1001))
{
    return QSharedPointer<QObject>(new FakeCabinet(type, 10.0, Point(-0.15, 0, -0.1),
        {Point(0, 0, 0), Point(-0.3, 0, 0), Point(-0.3, 0, -0.2), Point(0, 0, -0.2)}));
}

double Value(const QVariant& result, const char* key)
{
    return result.toMap().value(QLatin1String(key)).toDouble();
}

} // namespace

void SeriesLoadLimitsTest::initTestCase()
{
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    QVERIFY(m_provider.LoadPlugins().IsSuccess());
    QVERIFY(Series("Jasper"));
    QVERIFY(Series("Garnet"));
    QVERIFY(Series("Quartz"));
    QVERIFY(Series("Granite"));
}

void SeriesLoadLimitsTest::cleanupTestCase()
{
    m_provider.Clear();
}

void SeriesLoadLimitsTest::cleanup()
{
    TraceApplication::Instance()->trace = false;
    TraceApplication::Instance()->mainArrays.clear();
}

LoudspeakerSeries_Interface* SeriesLoadLimitsTest::Series(const QString& name) const
{
    return qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(name));
}

void SeriesLoadLimitsTest::jasperFrameRatioOfOneCabinet()
{
    // One 33.853 kg cabinet under the frame: 33.853 / 860 of the frame's
    // limit at least, whatever its links carry.
    FakeMainArray array;
    array.rigging = {Frame(),
        QSharedPointer<QObject>(new FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), 33.853, Point(-0.15, 0, -0.1),
            Top().dynamicCast<FakeCabinet>()->GetSplaylinks()))};
    const QVariant result = Series("Jasper")->CalculateLoadLimits(&array);
    QVERIFY(Value(result, "loadLimit") >= 100.0 * 33.853 / 860.0 - 1e-9);
    QVERIFY(Value(result, "loadLimitBGV") >= Value(result, "loadLimit"));
    QVERIFY(!result.toMap().contains("limitCompressionMode"));
}

void SeriesLoadLimitsTest::opalFrameRatioDecidesBothRuleSets()
{
    // 275 kg under the frame: half the frame's 550 kg. The links carry
    // G/2 = 1348.9 N (splay) and G/4 = 674.4 N per front link, well within
    // 80000 N and 20000 N even with the factor 10.
    FakeMainArray array;
    array.rigging = {Frame(),
        QSharedPointer<QObject>(new FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), 275.0, Point(-0.15, 0, -0.1),
            Top().dynamicCast<FakeCabinet>()->GetSplaylinks()))};
    const QVariant result = Series("Opal")->CalculateLoadLimits(&array);
    QVERIFY(qAbs(Value(result, "loadLimit") - 50.0) < 1e-9);
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - 50.0) < 1e-9);
    QCOMPARE(Series("Opal")->CalculateLoadLimits(nullptr).toMap().value("loadLimit").toDouble(), 0.0);
}

void SeriesLoadLimitsTest::garnetMountings_data()
{
    QTest::addColumn<int>("mounting");
    QTest::addColumn<int>("cabinets");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<double>("expected");
    QTest::newRow("stacked is not rated") << int(Trevalo::MountingStacked) << 3 << false << 0.0;
    QTest::newRow("stacked horizontal is not rated") << int(Trevalo::MountingStackedHorizontal) << 3 << false << 0.0;
    QTest::newRow("a cart gives no answer") << int(Trevalo::MountingStackedCart) << 3 << true << 0.0;
    // The 4 kg adapter plus a quarter of the rest per cabinet.
    QTest::newRow("horizontal adapter with four cabinets is full")
        << int(Trevalo::MountingFlownHorizontal) << 4 << false << 100.0;
    QTest::newRow("horizontal adapter alone") << int(Trevalo::MountingFlownHorizontal) << 0 << false << 4.0;
    QTest::newRow("horizontal adapter with one cabinet") << int(Trevalo::MountingFlownHorizontal) << 1 << false << 28.0;
    QTest::newRow("a flown frame alone") << int(Trevalo::MountingFlown) << 0 << false << 0.0;
}

void SeriesLoadLimitsTest::garnetMountings()
{
    QFETCH(int, mounting);
    QFETCH(int, cabinets);
    QFETCH(bool, empty);
    QFETCH(double, expected);
    FakeMainArray array;
    array.mounting = Trevalo::Mounting(mounting);
    array.rigging = {Frame()};
    for (int i = 0; i < cabinets; ++i)
        array.rigging.append(Top());
    array.topCount = cabinets;
    const QVariantMap result = Series("Garnet")->CalculateLoadLimits(&array).toMap();
    QCOMPARE(result.isEmpty(), empty);
    if (!empty)
    {
        QVERIFY(qAbs(result.value("loadLimit").toDouble() - expected) < 1e-9);
        QVERIFY(qAbs(result.value("loadLimitBGV").toDouble() - expected) < 1e-9);
    }
    QVERIFY(Series("Garnet")->CalculateLoadLimits(nullptr).toMap().isEmpty());
}

void SeriesLoadLimitsTest::garnetTopColumnMatchesTheFreeBody()
{
    FakeMainArray array;
    array.rigging = {Frame(), Top()};
    array.topCount = 1;
    const QVariant result = Series("Garnet")->CalculateLoadLimits(&array);
    // The splay link decides: 49.05 N of the tops' 15000 N, times 8.
    QVERIFY(qAbs(Value(result, "loadLimit") - 49.05 / 15000.0 * 8.0 * 100.0) < 1e-9);
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - 49.05 / 15000.0 * 10.0 * 100.0) < 1e-9);
}

void SeriesLoadLimitsTest::garnetColumnWithSubwoofers_data()
{
    QTest::addColumn<QList<QSharedPointer<QObject>>>("rigging");
    QTest::addColumn<int>("subwoofers");
    QTest::addColumn<double>("normal");
    // Vertical columns under the frame, front hinges at x = 0, z in metres
    // from the frame's bottom: subwoofers of 30 kg, 0.52 m high, hanging at
    // their front top with the rear bottom 0.45 m back; the 3.8 kg adapter
    // (0.035 m) with its rear bottom 0.2 m back; tops of 12.3 kg, 0.24 m,
    // with the rear link a straight 1 cm up to the rear bottom above.
    auto element = [](double weight, const Point& centre, const QList<Point>& links, bool hardware, int type) {
        QSharedPointer<QObject> object;
        if (hardware)
            object.reset(new FakeRiggingObject(weight, centre, links));
        else
            object.reset(new FakeCabinet(Trevalo::LoudspeakerTypeFlags(type), weight, centre, links));
        auto* rigged = qobject_cast<FakeRiggingObject*>(object.data());
        rigged->hardware = hardware;
        rigged->mountingPoint = links.first();
        return object;
    };
    auto frame = [&] {
        return element(5.2, Point(-0.15, 0, 0.02),
            {Point(0, 0, 0.04), Point(-0.2, 0, 0.04), Point(-0.2, 0, 0), Point(0, 0, 0)}, true, 0);
    };
    auto sub = [&](double z) {
        return element(30.0, Point(-0.25, 0, z - 0.26),
            {Point(0, 0, z), Point(-0.45, 0, z), Point(-0.45, 0, z - 0.52), Point(0, 0, z - 0.52)}, false, 0x100);
    };
    auto adapter = [&](double z) {
        return element(3.8, Point(-0.15, 0, z - 0.017),
            {Point(0, 0, z), Point(-0.2, 0, z), Point(-0.2, 0, z - 0.035), Point(0, 0, z - 0.035)}, true, 0);
    };
    auto top = [&](double z) {
        return element(12.3, Point(-0.112, 0, z - 0.121),
            {Point(0, 0, z), Point(-0.2, 0, z - 0.01), Point(-0.2, 0, z - 0.24), Point(0, 0, z - 0.24)}, false, 0x1001);
    };
    // By the walk of the Garnet rules in python3 (from the bottom up, W and
    // C the mass and centre below each joint): the tops hang on vertical
    // links (Nbb = -W g 0.112 / 0.2, Nfb = (-W g - Nbb) / 2); the adapter
    // below the subwoofer and the subwoofers take the subwoofers' rule
    // (Nbb = W g Lg / D, D from the front top to the rear bottom above,
    // Nfb = -W g / 2). The top section (tops and adapter) is rated against
    // the tops' loads, the whole column against the subwoofers'.
    // - One subwoofer: the adapter's Nfb = -139.302 N against the tops'
    //   13000 N decides, 139.302 / 13000 * 8 = 8.57243 %; the whole column
    //   against the subwoofers' loads gives 6.03057 % (against the tops'
    //   loads it would be 28.3187 %).
    QTest::newRow("a subwoofer on the adapter above two tops") << QList<QSharedPointer<QObject>>{frame(), sub(0.0),
        adapter(-0.52), top(-0.555), top(-0.795)} << 1 << 8.572430769;
    // - Two subwoofers: the top section is the same (taken at the lowest
    //   subwoofer, 8.57243 %); the upper subwoofer's Nfb = -433.602 N
    //   against 38000 N decides, 9.12846 %.
    QTest::newRow("two subwoofers: the top section is taken at the lowest") << QList<QSharedPointer<QObject>>{frame(),
        sub(0.0), sub(-0.52), adapter(-1.04), top(-1.075), top(-1.315)} << 2 << 9.128463158;
    // - No rigging part below the subwoofer: the top section stays empty,
    //   only the subwoofers' loads rate: the upper top's pin carries
    //   756.242 N (its rear link leans back 0.25 m to the subwoofer's rear
    //   bottom), 756.242 / 38000 * 8 = 15.9209 %.
    QTest::newRow("no adapter: only the subwoofers' loads rate")
        << QList<QSharedPointer<QObject>>{frame(), sub(0.0), top(-0.52), top(-0.76)} << 1 << 15.920893966;
}

void SeriesLoadLimitsTest::garnetColumnWithSubwoofers()
{
    QFETCH(QList<QSharedPointer<QObject>>, rigging);
    QFETCH(int, subwoofers);
    QFETCH(double, normal);
    FakeMainArray array;
    array.rigging = rigging;
    array.subCount = subwoofers;
    array.topCount = 2;
    const QVariant result = Series("Garnet")->CalculateLoadLimits(&array);
    QVERIFY2(qAbs(Value(result, "loadLimit") - normal) < 1e-6, qPrintable(QString::number(Value(result, "loadLimit"))));
    // Every rating scales with the safety factor: 10 / 8 under BGV-C1.
    QVERIFY2(qAbs(Value(result, "loadLimitBGV") - 1.25 * normal) < 1e-6,
        qPrintable(QString::number(Value(result, "loadLimitBGV"))));
}

void SeriesLoadLimitsTest::garnetBgvIsAQuarterAboveNormal()
{
    FakeMainArray array;
    array.rigging = {Frame(), Top(), Top(), Top()};
    array.topCount = 3;
    const QVariant result = Series("Garnet")->CalculateLoadLimits(&array);
    QVERIFY(Value(result, "loadLimit") > 0.0);
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - 1.25 * Value(result, "loadLimit")) < 1e-9);
}

void SeriesLoadLimitsTest::garnetNotComputable_data()
{
    QTest::addColumn<QList<QSharedPointer<QObject>>>("rigging");
    // A top whose rear link runs through its own pivot has no lever.
    auto degenerate = QSharedPointer<QObject>(new FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), 10.0,
        Point(-0.15, 0, -0.1), {Point(0, 0, 0), Point(0, 0, 0), Point(-0.3, 0, -0.2), Point(0, 0, -0.2)}));
    QTest::newRow("no lever") << QList<QSharedPointer<QObject>>{Frame(), degenerate};
    auto weightless = QSharedPointer<QObject>(new FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), 0.0,
        Point(-0.15, 0, -0.1), Top().dynamicCast<FakeCabinet>()->GetSplaylinks()));
    QTest::newRow("a cabinet without weight") << QList<QSharedPointer<QObject>>{Frame(), weightless};
    QTest::newRow("an element that is no rigging object")
        << QList<QSharedPointer<QObject>>{Frame(), QSharedPointer<QObject>(new QObject)};
}

void SeriesLoadLimitsTest::garnetNotComputable()
{
    QFETCH(QList<QSharedPointer<QObject>>, rigging);
    FakeMainArray array;
    array.rigging = rigging;
    array.topCount = 1;
    LoudspeakerSeries_Interface* garnet = Series("Garnet");
    const QVariant result = garnet->CalculateLoadLimits(&array);
    QCOMPARE(result.toMap().value("computable").toBool(), false);
    QVERIFY(!result.toMap().value("message").toString().isEmpty());
    QCOMPARE(garnet->GetLimitDescription(false, Value(result, "loadLimit")), QStringLiteral("Load not OK"));
    QCOMPARE(garnet->GetLimitDescription(true, Value(result, "loadLimitBGV")), QStringLiteral("out of BGV-C1 limits"));
}

void SeriesLoadLimitsTest::garnetTraceStartsWithConfigAndHeader()
{
    TraceApplication::Instance()->trace = true;
    FakeMainArray array;
    array.rigging = {Frame(), Top(), Top()};
    array.topCount = 2;
    (void)Series("Garnet")->CalculateLoadLimits(&array);
    QCOMPARE(array.traces.size(), 1);
    QCOMPARE(array.traces.at(0).first, QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt"));
    const QStringList lines = array.traces.at(0).second;
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("Config file: LoadLimits_Garnet.config"));
    QCOMPARE(lines.at(1).split(';').size(), 32);
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Index;Name;CombCOG.x;")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("1;")));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("2;")));
    QCOMPARE(lines.at(3).split(';').size(), 32);
}

void SeriesLoadLimitsTest::partListHintNeedsSubsAndTopsInOneArray()
{
    QObject* jasper = m_provider.GetPlugin(QStringLiteral("Jasper"));
    FakeMainArray subs;
    subs.series = jasper;
    subs.subCount = 2;
    FakeMainArray tops;
    tops.series = jasper;
    tops.topCount = 2;
    TraceApplication::Instance()->mainArrays = {&subs, &tops};
    QCOMPARE(Series("Jasper")->GetPartCount(nullptr, QStringLiteral("Hint")), 0);

    FakeMainArray mixed;
    mixed.series = m_provider.GetPlugin(QStringLiteral("Garnet"));
    mixed.subCount = 1;
    mixed.topCount = 1;
    TraceApplication::Instance()->mainArrays.append(&mixed);
    QCOMPARE(Series("Jasper")->GetPartCount(nullptr, QStringLiteral("Hint")), 0);
    QCOMPARE(Series("Garnet")->GetPartCount(nullptr, QStringLiteral("Hint")), 1);
}

void SeriesLoadLimitsTest::basaltTopMatchesTheFreeBody()
{
    // The top of the Garnet case: 24.525 N on each front link decides,
    // against 100000 N; the first pin carries the same 24.525 N against its
    // 10 kN, which the rating takes at 1/1.25 under normal rules.
    auto top = QSharedPointer<FakeCabinet>::create(Trevalo::LoudspeakerTypeFlags(0x1001), 10.0, Point(-0.15, 0, -0.1),
        QList<Point>{Point(0, 0, 0), Point(-0.3, 0, 0), Point(-0.3, 0, -0.2), Point(0, 0, -0.2)});
    top->compressible = true;
    FakeMainArray array;
    array.rigging = {Frame(), top};
    const QVariantMap result = Series("Basalt")->CalculateLoadLimits(&array).toMap();
    QCOMPARE(result.size(), 4);
    QVERIFY(qAbs(result.value("loadLimit").toDouble() - 24.525 * 8.0 / 100000.0 * 100.0) < 1e-9);
    QVERIFY(qAbs(result.value("loadLimitBGV").toDouble() - 24.525 * 10.0 / 100000.0 * 100.0) < 1e-9);
    QCOMPARE(result.value("limitCompressionMode").toDouble(), 0.0);
    // Without compression mode no cabinet is told anything.
    QVERIFY(top->compressible);

    FakeMainArray frameOnly;
    frameOnly.rigging = {Frame()};
    for (const QVariant& value : Series("Basalt")->CalculateLoadLimits(&frameOnly).toMap())
        QCOMPARE(value.toDouble(), 0.0);
}

void SeriesLoadLimitsTest::quartzFrameRatioOfOneTop()
{
    // One Quartz-A (11.17 kg) under the frame, links as the fixture's top:
    // the rear link takes G/2 = 54.79 N and each front link G/4, far below
    // 35000 N and 10000 N; the frame's 225 kg decide both rule sets. The
    // frame's own 20 kg count nowhere.
    constexpr double kTopWeight = 11.17;
    FakeMainArray array;
    array.rigging = {Frame(),
        QSharedPointer<QObject>(new FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), kTopWeight,
            Point(-0.15, 0, -0.1), Top().dynamicCast<FakeCabinet>()->GetSplaylinks()))};
    const QVariant result = Series("Quartz")->CalculateLoadLimits(&array);
    QCOMPARE(result.toMap().size(), 2);
    QVERIFY(qAbs(Value(result, "loadLimit") - 100.0 * kTopWeight / 225.0) < 1e-9);
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - 100.0 * kTopWeight / 225.0) < 1e-9);
}

void SeriesLoadLimitsTest::quartzGrillLimitIsPerFrontLink()
{
    // 100 kg whose centre lies 0.13 m behind the front pivot (0, 0, 0) of
    // the frame; the rear link leans back at 135 degrees from the lower
    // element's rear top (-0.26, 0, -0.04) to the frame's rear bottom
    // (-0.30, 0, 0).
    //
    // By hand (G = 981 N, sin = -cos = 1/sqrt 2): the moments about the
    // pivot, Fsl (0.26 sin - 0.04 cos) = G 0.13, give Fsl = 601.19 N and
    // Fsl sin = G 13/30. Each front link takes across the cabinet
    // -Fsl cos / 2 = G 13/60 = 212.55 N and along it (G - Fsl sin) / 2 =
    // G 17/60 = 277.95 N. Against the 2150 N each front link's grill may
    // carry: 212.55 / 2150 * 8 = 79.09 % (BGV-C1: * 10 = 98.86 %), above
    // the frame's 100 / 225 = 44.4 % and the links' 13.7 % and 22.2 %.
    constexpr double kWeight = 100.0;
    const double g = kWeight * 9.81;
    auto* frame = new FakeRiggingObject(
        20.0, Point(-0.15, 0, 0.05), {Point(0, 0, 0.1), Point(-0.3, 0, 0.1), Point(-0.3, 0, 0), Point(0, 0, 0)});
    frame->hardware = true;
    FakeMainArray array;
    array.rigging = {QSharedPointer<QObject>(frame),
        QSharedPointer<QObject>(new FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), kWeight, Point(-0.13, 0, -0.1),
            {Point(0, 0, 0), Point(-0.26, 0, -0.04), Point(-0.26, 0, -0.2), Point(0, 0, -0.2)}))};
    const QVariant result = Series("Quartz")->CalculateLoadLimits(&array);
    const double grill = g * 13.0 / 60.0 / 2150.0;
    QVERIFY(qAbs(Value(result, "loadLimit") - 100.0 * grill * 8.0) < 1e-6);
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - 100.0 * grill * 10.0) < 1e-6);
}

void SeriesLoadLimitsTest::quartzTiltedTopMatchesTheFreeBody_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("normal");
    QTest::addColumn<double>("bgv");
    // The cabinet of quartzGrillLimitIsPerFrontLink turned about its front
    // pivot by the tilt (a positive angle lifts its front); the frame stays.
    //
    // By a python3 free body of the cabinet: its weight G = 981 N at its
    // turned centre C, the rear link's force F along the link from the
    // turned rear top s to the frame's rear bottom (-0.3, 0, 0), the front
    // pins' reaction R at the pivot. Moments about the pivot give F, the
    // forces R = (0, 0, G) - F e; each front link takes R / 2, split along
    // the cabinet's own axes (its x and z axes turned by the tilt) into the
    // grill's share across and the link's along.
    // - 5 degrees up: F = 484.760 N, across 165.521 N, along 279.647 N;
    // - 10 degrees up: F = 422.374 N, across 161.026 N, along 285.953 N;
    // - 5 degrees down: F = 1084.875 N, across 468.189 N, along 306.480 N.
    // The grill (2150 N per front link) decides each: 165.521 / 2150 * 8 =
    // 61.5891 % and so on, above the frame's 44.4 %. Split along axes
    // turned the wrong way, the front force would leave the frame deciding
    // both upward tilts and give 191.4 % at 5 degrees down.
    QTest::newRow("tilted 5 degrees up") << 5.0 << 61.589112381 << 76.986390476;
    QTest::newRow("tilted 10 degrees up") << 10.0 << 59.916669113 << 74.895836391;
    QTest::newRow("tilted 5 degrees down: over the grill's limit") << -5.0 << 174.209842164 << 217.762302705;
}

void SeriesLoadLimitsTest::quartzTiltedTopMatchesTheFreeBody()
{
    QFETCH(double, tilt);
    QFETCH(double, normal);
    QFETCH(double, bgv);
    auto turned = [tilt](double x, double z) { return Point(x, 0, z).RotateY(tilt); };
    auto* frame = new FakeRiggingObject(
        20.0, Point(-0.15, 0, 0.05), {Point(0, 0, 0.1), Point(-0.3, 0, 0.1), Point(-0.3, 0, 0), Point(0, 0, 0)});
    frame->hardware = true;
    FakeMainArray array;
    array.rigging = {QSharedPointer<QObject>(frame),
        QSharedPointer<QObject>(new FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), 100.0, turned(-0.13, -0.1),
            {turned(0, 0), turned(-0.26, -0.04), turned(-0.26, -0.2), turned(0, -0.2)}, tilt))};
    const QVariant result = Series("Quartz")->CalculateLoadLimits(&array);
    QVERIFY2(qAbs(Value(result, "loadLimit") - normal) < 1e-6, qPrintable(QString::number(Value(result, "loadLimit"))));
    QVERIFY2(
        qAbs(Value(result, "loadLimitBGV") - bgv) < 1e-6, qPrintable(QString::number(Value(result, "loadLimitBGV"))));
}

void SeriesLoadLimitsTest::graniteFrameRatio_data()
{
    QTest::addColumn<QList<QSharedPointer<QObject>>>("rigging");
    QTest::addColumn<double>("expectedPercent");
    constexpr double kGranite = 138.25;
    const QList<Point> links = Top().dynamicCast<FakeCabinet>()->GetSplaylinks();
    auto cabinet = [](double weight, const QList<Point>& points) {
        return QSharedPointer<QObject>(
            new FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), weight, Point(-0.15, 0, -0.1), points));
    };
    // The rear link takes G/2 = 678.1 N, each front link G/4: far below
    // 150000 N and 95000 N, so 138.25 / 2000 of the frame decides.
    QTest::newRow("one cabinet") << QList<QSharedPointer<QObject>>{Frame(), cabinet(kGranite, links)}
                                 << 100.0 * kGranite / 2000.0;
    // A cabinet with three link points: neither of its joints is rated, but
    // both cabinets hang on the frame.
    QTest::newRow("three link points") << QList<QSharedPointer<QObject>>{Frame(), cabinet(kGranite, links.mid(0, 3)),
        cabinet(kGranite, links)} << 100.0 * 2.0 * kGranite / 2000.0;
}

void SeriesLoadLimitsTest::graniteFrameRatio()
{
    QFETCH(QList<QSharedPointer<QObject>>, rigging);
    QFETCH(double, expectedPercent);
    FakeMainArray array;
    array.rigging = rigging;
    const QVariant result = Series("Granite")->CalculateLoadLimits(&array);
    QCOMPARE(result.toMap().size(), 2);
    QVERIFY(qAbs(Value(result, "loadLimit") - expectedPercent) < 1e-9);
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - expectedPercent) < 1e-9);
}

int main(int argc, char** argv)
{
    TraceApplication application(argc, argv);
    SeriesLoadLimitsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seriesloadlimits.moc"
