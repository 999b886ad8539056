#include "../loudspeaker/CabinetTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "FakeRigging.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "TraceApplication.h"

#include <QTextStream>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

Q_DECLARE_METATYPE(QList<QSharedPointer<QObject>>)

// The Topaz series: its load limits on small columns worked out by hand
// (the joint statics with the series' 75000 N front links, its 1500 kg
// frame and the guard for elements without four link points), compared
// with Granite's on the same geometry, and real Topaz columns rigged by the
// host's own mechanics.
class TopazTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void frameRatio_data();
    void frameRatio();
    void heavyColumnIsFullWhateverTheLinks();
    void limitsScaleAgainstGranite();
    void freeBodyOfOneCabinet();
    void guardedJoints_data();
    void guardedJoints();
    void nothingToRate_data();
    void nothingToRate();
    void shortListStillTraces();
    void hostColumnsOfTops_data();
    void hostColumnsOfTops();
    void hostStackedTopsStandOnTheFrame();
    void hostStackedTopsStandOnSubwoofers();
    void hostWritesTopazTails();
    void hostFlownSubsAboveTops();
    void hcdNamesGiveTheCurrentDescriptors();
    void subwoofersSwitchToTheirHcdBalloon();
    void topChannelsSplitTheCabinetOnce_data();
    void topChannelsSplitTheCabinetOnce();
    void subwooferChannelsTogetherGiveTheCabinetsRating_data();
    void subwooferChannelsTogetherGiveTheCabinetsRating();
    void partListNoteNeedsSubwoofersAndTopsInOneArray();

private:
    LoudspeakerSeries_Interface* Series(const QString& name) const;
    QSharedPointer<MainArrayController> MakeArray(
        CabinetFixture& fixture, int cabinets, Trevalo::Mounting mounting = Trevalo::MountingFlown) const;
    // A column whose first cabinets are subwoofers, rigged again.
    QSharedPointer<MainArrayController> MakeArrayWithSubs(
        CabinetFixture& fixture, int cabinets, int subs, Trevalo::Mounting mounting) const;
    // The setups of that key of a model's two channels, in source-point
    // order; empty when the model or a setup is missing.
    QList<const LoudspeakerSetup*> ChannelSetups(const QString& model, int setupKey) const;

    PluginProvider m_provider;
};

namespace
{

constexpr double kGravity = 9.81;

const QList<Point> kFrameLinks{Point(0, 0, 0.25), Point(-0.3, 0, 0.25), Point(-0.3, 0, 0.05), Point(0, 0, 0.05)};
// A cabinet whose rear link runs straight up from its rear top
// (-0.3, 0, 0), 0.3 m behind the front pivot, to the rear bottom of the
// element above.
const QList<Point> kStraightLinks{Point(0, 0, 0), Point(-0.3, 0, 0), Point(-0.3, 0, -0.2), Point(0, 0, -0.2)};

QSharedPointer<QObject> Frame(double weight = 58.0, const QList<Point>& links = kFrameLinks)
{
    auto* frame = new ::FakeRiggingObject(weight, Point(-0.15, 0, 0.15), links);
    frame->hardware = true;
    return QSharedPointer<QObject>(frame);
}

QSharedPointer<QObject> Cabinet(double weight, const Point& centre, const QList<Point>& links = kStraightLinks)
{
    return QSharedPointer<QObject>(new ::FakeCabinet(Trevalo::LoudspeakerTypeFlags(0x1001), weight, centre, links));
}

double Value(const QVariant& result, const char* key)
{
    return result.toMap().value(QLatin1String(key)).toDouble();
}

// The seven ratios of the maxima trace: frame, front link (normal, BGV-C1),
// splay link (normal, BGV-C1), grill (normal, BGV-C1).
QList<double> MaximaOf(const FakeMainArray& array)
{
    QList<double> ratios;
    for (const auto& trace : array.traces)
    {
        if (!trace.first.endsWith(QLatin1String("_MaxLimits.txt")))
            continue;
        for (const QString& field : trace.second.value(2).split(QLatin1Char(';')))
            ratios.append(field.toDouble());
    }
    return ratios;
}

QStringList JointLinesOf(const FakeMainArray& array)
{
    for (const auto& trace : array.traces)
    {
        if (!trace.first.endsWith(QLatin1String("_MaxLimits.txt")))
            return trace.second;
    }
    return QStringList();
}

} // namespace

void TopazTest::initTestCase()
{
    RegisterSourceGroupMetaTypes();
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    QVERIFY(m_provider.LoadPlugins().IsSuccess());
    QVERIFY(Series("Topaz"));
    QVERIFY(Series("Granite"));
}

void TopazTest::cleanupTestCase()
{
    m_provider.Clear();
}

void TopazTest::cleanup()
{
    TraceApplication::Instance()->trace = false;
    TraceApplication::Instance()->mainArrays.clear();
}

LoudspeakerSeries_Interface* TopazTest::Series(const QString& name) const
{
    return qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(name));
}

void TopazTest::frameRatio_data()
{
    QTest::addColumn<QList<QSharedPointer<QObject>>>("rigging");
    QTest::addColumn<double>("expectedPercent");
    // The rear link takes G/2 = 678.1 N, each front link G/4 = 339.1 N:
    // 1.4 % of 75000 N with the factor 10; the frame's 138.25 / 1500 kg
    // decides.
    constexpr double kGranite = 138.25;
    QTest::newRow("the Granite cabinet under the Topaz frame") << QList<QSharedPointer<QObject>>{
        Frame(), Cabinet(kGranite, Point(-0.15, 0, -0.1))} << 100.0 * kGranite / 1500.0;
    // Its joints are skipped, yet its weight hangs on the frame.
    QTest::newRow("the same cabinet with three link points")
        << QList<QSharedPointer<QObject>>{Frame(), Cabinet(kGranite, Point(-0.15, 0, -0.1), kStraightLinks.mid(0, 3))}
        << 100.0 * kGranite / 1500.0;
    // The frame's own weight is not what it carries.
    QTest::newRow("a heavy frame counts nowhere")
        << QList<QSharedPointer<QObject>>{Frame(500.0), Cabinet(61.5, Point(-0.15, 0, -0.1))} << 100.0 * 61.5 / 1500.0;
}

void TopazTest::frameRatio()
{
    QFETCH(QList<QSharedPointer<QObject>>, rigging);
    QFETCH(double, expectedPercent);
    FakeMainArray array;
    array.rigging = rigging;
    const QVariant result = Series("Topaz")->CalculateLoadLimits(&array);
    QCOMPARE(result.toMap().keys(), (QStringList{"loadLimit", "loadLimitBGV"}));
    QVERIFY2(qAbs(Value(result, "loadLimit") - expectedPercent) < 1e-9,
        qPrintable(result.toMap().value("loadLimit").toString()));
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - expectedPercent) < 1e-9);
}

void TopazTest::heavyColumnIsFullWhateverTheLinks()
{
    // 1500 kg below the frame in ten cabinets: the frame is fully loaded
    // under both rule sets; Granite's 2000 kg frame would be three quarters
    // loaded. The links alone stay below: the top joint carries 14715 N,
    // its rear link half of it (0.39 of 150000 N with the factor 8), each
    // front link a quarter (0.39 of 75000 N).
    FakeMainArray array;
    array.rigging = {Frame()};
    for (int i = 0; i < 10; ++i)
        array.rigging.append(Cabinet(150.0, Point(-0.15, 0, -0.1)));
    const QVariant topaz = Series("Topaz")->CalculateLoadLimits(&array);
    QVERIFY(Value(topaz, "loadLimit") >= 100.0 - 1e-9);
    QVERIFY(Value(topaz, "loadLimitBGV") >= 100.0 - 1e-9);
    QVERIFY(qAbs(Value(topaz, "loadLimit") - 100.0) < 1e-9);
    const QVariant granite = Series("Granite")->CalculateLoadLimits(&array);
    QVERIFY(qAbs(Value(granite, "loadLimit") - 75.0) < 1e-9);
    QVERIFY(Value(granite, "loadLimitBGV") >= 75.0 - 1e-9);
    QVERIFY(Series("Topaz")->GetLimitDescription(false, Value(topaz, "loadLimit")) == QStringLiteral("Load OK"));
}

void TopazTest::limitsScaleAgainstGranite()
{
    // One geometry and weights under both series: the splay link and the
    // grill rate alike, the front link 95000 / 75000 and the frame
    // 2000 / 1500 as high under Topaz. The rear link leans, so that every
    // ratio is non-zero.
    const QList<Point> leaning{Point(0, 0, 0), Point(-0.26, 0, -0.04), Point(-0.26, 0, -0.2), Point(0, 0, -0.2)};
    TraceApplication::Instance()->trace = true;
    QList<double> ratios[2];
    const char* series[2] = {"Granite", "Topaz"};
    for (int i = 0; i < 2; ++i)
    {
        FakeMainArray array;
        array.rigging = {Frame(), Cabinet(80.0, Point(-0.13, 0, -0.1), leaning),
            Cabinet(80.0, Point(-0.13, 0, -0.1), leaning), Cabinet(80.0, Point(-0.13, 0, -0.1), leaning)};
        (void)Series(series[i])->CalculateLoadLimits(&array);
        ratios[i] = MaximaOf(array);
        QCOMPARE(ratios[i].size(), 7);
    }
    const QList<double>& granite = ratios[0];
    const QList<double>& topaz = ratios[1];
    auto close = [](double a, double b) { return qAbs(a - b) <= 1e-6 * qMax(1e-9, qAbs(b)); };
    QVERIFY(granite.at(1) > 0.0 && granite.at(3) > 0.0 && granite.at(5) > 0.0);
    QVERIFY(close(topaz.at(0), granite.at(0) * 2000.0 / 1500.0));
    QVERIFY(close(topaz.at(1), granite.at(1) * 95000.0 / 75000.0));
    QVERIFY(close(topaz.at(2), granite.at(2) * 95000.0 / 75000.0));
    for (int k : {3, 4, 5, 6})
        QVERIFY2(close(topaz.at(k), granite.at(k)), qPrintable(QString::number(k)));
}

void TopazTest::freeBodyOfOneCabinet()
{
    // 300 kg whose centre lies 0.13 m behind the front pivot (0, 0, 0) of
    // the frame; the rear link leans back at 135 degrees from the
    // cabinet's rear top (-0.26, 0, -0.04) to the frame's rear bottom
    // (-0.30, 0, 0).
    //
    // By hand (G = 2943 N, sin = -cos = 1/sqrt 2): moments about the pivot,
    // Fsl (0.26 sin - 0.04 cos) = G 0.13, give Fsl = G 0.13 sqrt 2 / 0.3 =
    // 1803.55 N. Each front link takes across the cabinet -Fsl cos / 2 =
    // G 13/60 = 637.65 N and along it (G - Fsl sin) / 2 = G 17/60 =
    // 833.85 N. Rated, normal (x 8) and BGV-C1 (x 10):
    //   splay link 1803.55 / 150000: 0.09619 and 0.12024
    //   front link  833.85 / 75000:  0.08894 and 0.11118
    //   grill       637.65 / 30000:  0.17004 and 0.21255
    //   frame        300 / 1500:     0.2 for both
    // so the frame decides the normal rules (20 %) and the grill BGV-C1
    // (21.255 %).
    constexpr double kWeight = 300.0;
    const double g = kWeight * kGravity;
    const double splay = g * 0.13 * std::sqrt(2.0) / 0.3;
    const double across = g * 13.0 / 60.0;
    const double along = g * 17.0 / 60.0;
    TraceApplication::Instance()->trace = true;
    FakeMainArray array;
    const QList<Point> frameLinks{Point(0, 0, 0.1), Point(-0.3, 0, 0.1), Point(-0.3, 0, 0), Point(0, 0, 0)};
    array.rigging = {Frame(58.0, frameLinks),
        Cabinet(kWeight, Point(-0.13, 0, -0.1),
            {Point(0, 0, 0), Point(-0.26, 0, -0.04), Point(-0.26, 0, -0.2), Point(0, 0, -0.2)})};
    const QVariant result = Series("Topaz")->CalculateLoadLimits(&array);
    QVERIFY(qAbs(Value(result, "loadLimit") - 20.0) < 1e-9);
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - 100.0 * across / 30000.0 * 10.0) < 1e-6);
    QVERIFY(qAbs(Value(result, "loadLimitBGV") - 21.255) < 1e-3);

    const QList<double> maxima = MaximaOf(array);
    QCOMPARE(maxima.size(), 7);
    const QList<double> expected{kWeight / 1500.0, along / 75000.0 * 8.0, along / 75000.0 * 10.0,
        splay / 150000.0 * 8.0, splay / 150000.0 * 10.0, across / 30000.0 * 8.0, across / 30000.0 * 10.0};
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(qAbs(maxima.at(i) - expected.at(i)) < 1e-5 * expected.at(i),
            qPrintable(QStringLiteral("%1: %2, by hand %3").arg(i).arg(maxima.at(i)).arg(expected.at(i))));

    // The joint line: the forces and the link's angle as worked out.
    const QStringList joint = JointLinesOf(array).value(2).split(QLatin1Char(';'));
    QCOMPARE(joint.size(), 14);
    QVERIFY(qAbs(joint.at(9).toDouble() - splay) < 1e-2);
    QVERIFY(qAbs(std::abs(joint.at(10).toDouble()) - across) < 1e-2);
    QVERIFY(qAbs(joint.at(11).toDouble() - along) < 1e-2);
    QVERIFY(qAbs(joint.at(13).toDouble() - 135.0) < 1e-9);
}

void TopazTest::guardedJoints_data()
{
    QTest::addColumn<QList<QSharedPointer<QObject>>>("rigging");
    QTest::addColumn<int>("ratedJoints");
    QTest::addColumn<double>("carriedKilograms");
    const Point centre(-0.15, 0, -0.1);
    QTest::newRow("every joint linked") << QList<QSharedPointer<QObject>>{Frame(), Cabinet(60, centre),
        Cabinet(60, centre), Cabinet(60, centre)}
                                        << 3 << 180.0;
    // Neither the joint above the middle cabinet nor the one below it is
    // rated, but its weight hangs on the frame's joint.
    QTest::newRow("three link points in the middle") << QList<QSharedPointer<QObject>>{Frame(), Cabinet(60, centre),
        Cabinet(60, centre, kStraightLinks.mid(0, 3)), Cabinet(60, centre)}
                                                     << 1 << 180.0;
    QTest::newRow("no link points at the bottom")
        << QList<QSharedPointer<QObject>>{Frame(), Cabinet(60, centre), Cabinet(60, centre, {})} << 1 << 120.0;
    // As the lower element it adds nothing; as the upper one its joint is
    // skipped.
    QTest::newRow("an element that is no rigging object") << QList<QSharedPointer<QObject>>{Frame(),
        Cabinet(60, centre), QSharedPointer<QObject>(new QObject), Cabinet(60, centre)}
                                                          << 1 << 120.0;
}

void TopazTest::guardedJoints()
{
    QFETCH(QList<QSharedPointer<QObject>>, rigging);
    QFETCH(int, ratedJoints);
    QFETCH(double, carriedKilograms);
    TraceApplication::Instance()->trace = true;
    FakeMainArray array;
    array.rigging = rigging;
    const QVariant result = Series("Topaz")->CalculateLoadLimits(&array);
    QCOMPARE(JointLinesOf(array).size(), 2 + ratedJoints);
    const QList<double> maxima = MaximaOf(array);
    QCOMPARE(maxima.size(), 7);
    QVERIFY(qAbs(maxima.at(0) - carriedKilograms / 1500.0) < 1e-12);
    QVERIFY(std::isfinite(Value(result, "loadLimit")));
    QVERIFY(Value(result, "loadLimitBGV") >= Value(result, "loadLimit"));
    QVERIFY(!result.toMap().contains("computable"));
}

void TopazTest::nothingToRate_data()
{
    QTest::addColumn<bool>("mainArray");
    QTest::addColumn<int>("elements");
    QTest::newRow("no object") << false << 0;
    QTest::newRow("the frame alone") << true << 1;
    QTest::newRow("an empty rigging list") << true << 0;
}

void TopazTest::nothingToRate()
{
    QFETCH(bool, mainArray);
    QFETCH(int, elements);
    FakeMainArray array;
    for (int i = 0; i < elements; ++i)
        array.rigging.append(Frame());
    QObject notAnArray;
    const QVariantMap result = Series("Topaz")->CalculateLoadLimits(mainArray ? &array : &notAnArray).toMap();
    QCOMPARE(result.value("loadLimit").toDouble(), 0.0);
    QCOMPARE(result.value("loadLimitBGV").toDouble(), 0.0);
    QCOMPARE(Series("Topaz")->CalculateLoadLimits(nullptr).toMap(), result);
}

void TopazTest::shortListStillTraces()
{
    // With tracing on, a frame without cabinets still leaves both files
    // with their config line, header and (maxima) a line of zeros.
    TraceApplication::Instance()->trace = true;
    FakeMainArray array;
    array.rigging = {Frame(), Cabinet(0.0, Point(-0.15, 0, -0.1), {})};
    (void)Series("Topaz")->CalculateLoadLimits(&array);
    QCOMPARE(array.traces.size(), 2);
    QCOMPARE(array.traces.at(0).first, QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt"));
    QCOMPARE(array.traces.at(0).second,
        (QStringList{"Config file: LoadLimits_Legacy.config",
            "Cabinet;c.x;c.z;p.x;p.z;s.x;s.z;s2.x;s2.z;Fsl;Ffl.x;Ffl.z;alpha;beta"}));
    QCOMPARE(array.traces.at(1).first, QStringLiteral("%1/Generated/%2_LoadLimits_%3_MaxLimits.txt"));
    QCOMPARE(array.traces.at(1).second.value(0), QStringLiteral("Config file: LoadLimits_Legacy_MaxLimits.config"));
    QCOMPARE(array.traces.at(1).second.value(2), QStringLiteral("0;0;0;0;0;0;0"));
}

QSharedPointer<MainArrayController> TopazTest::MakeArray(
    CabinetFixture& fixture, int cabinets, Trevalo::Mounting mounting) const
{
    auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(m_provider.GetPlugin(QStringLiteral("Topaz")));
    array->SetName(QStringLiteral("Main"));
    // A change of mounting empties the column.
    array->SetMounting(mounting);
    array->SetLoudspeakerCount(cabinets);
    return array;
}

QSharedPointer<MainArrayController> TopazTest::MakeArrayWithSubs(
    CabinetFixture& fixture, int cabinets, int subs, Trevalo::Mounting mounting) const
{
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, cabinets, mounting);
    QObject* sub = Series("Topaz")->GetLoudspeakerDescriptor(QStringLiteral("Topaz-SUB"));
    const QList<QSharedPointer<Loudspeaker>> column = array->GetLoudspeakers(false, false);
    constexpr bool kKeepSettings = false;
    constexpr bool kSignal = false;
    for (int i = 0; i < subs && i < column.size(); ++i)
        column.at(i)->SetDescriptor(sub, kKeepSettings, kSignal);
    array->OnCalculationTimerFinished();
    return array;
}

QList<const LoudspeakerSetup*> TopazTest::ChannelSetups(const QString& model, int setupKey) const
{
    QList<const LoudspeakerSetup*> setups;
    const auto* descriptor =
        qobject_cast<LoudspeakerDescriptor_Interface*>(Series("Topaz")->GetLoudspeakerDescriptor(model));
    if (!descriptor)
        return setups;
    for (QObject* object : descriptor->GetSourcePointDescriptors())
    {
        const auto* point = qobject_cast<SourcePointDescriptor_Interface*>(object);
        const auto* channel =
            point ? qobject_cast<DspChannelDescriptor_Interface*>(point->GetDspChannelDescriptor(QString())) : nullptr;
        const LoudspeakerSetup* setup = channel ? channel->GetLoudspeakerSetups().value(setupKey) : nullptr;
        if (!setup)
            return QList<const LoudspeakerSetup*>();
        setups.append(setup);
    }
    return setups;
}

void TopazTest::hostColumnsOfTops_data()
{
    QTest::addColumn<int>("cabinets");
    // The most the series flies: 24 x 61.5 kg = 1476 kg, 98.4 % of the
    // frame, and the links within their limits.
    QTest::newRow("the longest column") << 24;
}

void TopazTest::hostColumnsOfTops()
{
    QFETCH(int, cabinets);
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, cabinets);
    array->SetMounting(Trevalo::MountingFlown);
    QCOMPARE(array->GetLoudspeakerCount(), cabinets);
    const QList<QSharedPointer<QObject>> rigging = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    QCOMPARE(rigging.size(), cabinets + 1);
    const auto* frame = qobject_cast<RiggingObject_Interface*>(rigging.first().data());
    QVERIFY(frame && frame->IsRiggingHardware());
    QCOMPARE(frame->GetName(), QStringLiteral("TopazFlyingFrame"));
    array->UpdateLoadLimits();
    const double normal = array->GetMaxLoad(false);
    const double bgv = array->GetMaxLoad(true);
    const double frameShare = 100.0 * cabinets * 61.5 / 1500.0;
    QVERIFY2(
        std::isfinite(normal) && normal >= frameShare - 1e-9 && normal <= 100.0, qPrintable(QString::number(normal)));
    QVERIFY2(bgv >= normal && bgv <= 100.0, qPrintable(QString::number(bgv)));
    QCOMPARE(array->GetLimitDescription(false, MainArrayController::LoadLimitModeNormal), QStringLiteral("Load OK"));
    QCOMPARE(array->GetPartCount(QStringLiteral("01301")), 2);
}

void TopazTest::hostStackedTopsStandOnTheFrame()
{
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, 4, Trevalo::MountingStacked);
    const QList<QSharedPointer<QObject>> rigging = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    QVERIFY(!rigging.isEmpty());
    // Tops stand on the ground only on the frame.
    const auto* first = qobject_cast<RiggingObject_Interface*>(rigging.first().data());
    QVERIFY(first);
    QCOMPARE(first->GetName(), QStringLiteral("TopazFlyingFrame"));
    QCOMPARE(rigging.size(), 5);
    // The column rises from the ground, each cabinet above the one before.
    double below = -10.0;
    for (const QSharedPointer<QObject>& element : rigging)
    {
        const double z = qobject_cast<RiggingObject_Interface*>(element.data())->GetCenterOfGravity().z();
        QVERIFY2(z > below, qPrintable(QString::number(z)));
        below = z;
    }
    QCOMPARE(array->GetPartCount(QStringLiteral("01301")), 0);
}

void TopazTest::hostStackedTopsStandOnSubwoofers()
{
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArrayWithSubs(fixture, 5, 2, Trevalo::MountingStacked);
    QStringList names;
    double below = -10.0;
    for (const QSharedPointer<QObject>& element : array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
    {
        const auto* rigged = qobject_cast<RiggingObject_Interface*>(element.data());
        names << rigged->GetName();
        const double z = rigged->GetCenterOfGravity().z();
        QVERIFY2(z > below, qPrintable(QStringLiteral("%1 at %2").arg(rigged->GetName()).arg(z)));
        below = z;
    }
    // The subwoofers stand on the ground, the tops on the frame on them.
    QCOMPARE(names.mid(names.indexOf(QStringLiteral("Topaz-SUB"))),
        (QStringList{"Topaz-SUB", "Topaz-SUB", "TopazFlyingFrame", "Topaz-A", "Topaz-A", "Topaz-A"}));
}

void TopazTest::hostWritesTopazTails()
{
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, 3);
    array->SetMounting(Trevalo::MountingFlown);
    QString text;
    QTextStream stream(&text);
    QVERIFY(array->ExportToEaseV2(stream) >= 0);
    stream.flush();
    QVERIFY2(text.contains(QStringLiteral("Topaz-A")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("-B-BT\"")), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("\"Element\"")), 3);
}

void TopazTest::hostFlownSubsAboveTops()
{
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArrayWithSubs(fixture, 6, 2, Trevalo::MountingFlown);
    QStringList names;
    for (const QSharedPointer<QObject>& element : array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
        names << qobject_cast<RiggingObject_Interface*>(element.data())->GetName();
    QCOMPARE(names,
        (QStringList{"TopazFlyingFrame", "Topaz-SUB", "Topaz-SUB", "TopazFlyingFrame", "Topaz-A", "Topaz-A", "Topaz-A",
            "Topaz-A"}));
    array->UpdateLoadLimits();
    // Everything hangs on the top frame: 2 x 102 + 58 + 4 x 61.5 = 508 kg.
    const double normal = array->GetMaxLoad(false);
    QVERIFY2(normal >= 100.0 * 508.0 / 1500.0 - 1e-9 && normal < 100.0, qPrintable(QString::number(normal)));
    QVERIFY(array->GetMaxLoad(true) >= normal);

    QString text;
    QTextStream stream(&text);
    QVERIFY(array->ExportToEaseV2(stream) >= 0);
    stream.flush();
    // The upper subwoofer hangs above a subwoofer, the lower one above the
    // tops (across the frame between them).
    const int above = text.indexOf(QStringLiteral("\"Box Type\", \"01103-Topaz-SUB-----F-SS\""));
    const int lower = text.indexOf(QStringLiteral("\"Box Type\", \"01103-Topaz-SUB-----F-ST\""));
    QVERIFY2(above >= 0 && lower > above, qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("-B-BT\"")), 4);
}

void TopazTest::hcdNamesGiveTheCurrentDescriptors()
{
    // Projects name the alternate mode by an older descriptor name; it is
    // the same cabinet object, and the registry holds only current names.
    LoudspeakerSeries_Interface* topaz = Series("Topaz");
    for (const QString& name : {QStringLiteral("Topaz-SUB"), QStringLiteral("Topaz-INFRA")})
    {
        QObject* current = topaz->GetLoudspeakerDescriptor(name);
        QVERIFY(current);
        QCOMPARE(topaz->GetLoudspeakerDescriptor(name + QStringLiteral(" HCD")), current);
        QCOMPARE(static_cast<QObject*>(m_provider.GetLoudspeakerDescriptorProvider()->GetLoudspeakerDescriptor(name)),
            current);
        QVERIFY(
            !m_provider.GetLoudspeakerDescriptorProvider()->GetLoudspeakerDescriptor(name + QStringLiteral(" HCD")));
    }
}

void TopazTest::subwoofersSwitchToTheirHcdBalloon()
{
    // The second dispersion mode is switch 2; its position picks the
    // subwoofer's directivity set by key. Normal is the cardioid with its
    // null straight behind (about 24 dB front to back at 63 Hz), HCD the
    // hypercardioid with a rear lobe about 7 dB down.
    constexpr double kFrequency = 63.0;
    constexpr bool kBeamcraftMode = false;
    for (const QString& name : {QStringLiteral("Topaz-SUB"), QStringLiteral("Topaz-INFRA")})
    {
        const auto* descriptor =
            qobject_cast<LoudspeakerDescriptor_Interface*>(Series("Topaz")->GetLoudspeakerDescriptor(name));
        QVERIFY(descriptor);
        QVERIFY(descriptor->HasAlternateDispersionMode());
        QVERIFY(descriptor->HasBalloonData());
        for (QObject* point : descriptor->GetSourcePointDescriptors())
            qobject_cast<SourcePointDescriptor_Interface*>(point)->ReadBalloonData(
                SourcePointDescriptor_Interface::ReadBalloonDataImmediately);
        CabinetFixture fixture;
        const QSharedPointer<Loudspeaker> cabinet =
            fixture.MakeCabinet(Series("Topaz")->GetLoudspeakerDescriptor(name));
        QVERIFY(cabinet->HasAlternateDispersionMode());
        const QList<SourcePoint*> sources = cabinet->GetSourcePoints();
        QCOMPARE(sources.size(), 2);
        auto frontToBack = [&](const SourcePoint* source) {
            return 20.0
                * std::log10(source->GetBalloonData(kFrequency, 0.0, 0.0, kBeamcraftMode).abs()
                    / source->GetBalloonData(kFrequency, 180.0, 0.0, kBeamcraftMode).abs());
        };
        QCOMPARE(sources.first()->GetBalloonDataKey(), QStringLiteral("Normal"));
        const double normal = frontToBack(sources.first());
        QVERIFY2(normal > 20.0, qPrintable(QString::number(normal)));
        (void)cabinet->SetSwitch(2, 1);
        QCOMPARE(sources.first()->GetBalloonDataKey(), QStringLiteral("HCD"));
        QCOMPARE(sources.last()->GetBalloonDataKey(), QStringLiteral("HCD"));
        const double hcd = frontToBack(sources.last());
        QVERIFY2(hcd > 5.0 && hcd < 9.0, qPrintable(QString::number(hcd)));
    }
}

void TopazTest::topChannelsSplitTheCabinetOnce_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("setupKey");
    QTest::newRow("Topaz-A optimisation") << "Topaz-A" << -1;
    QTest::newRow("Topaz-B optimisation") << "Topaz-B" << -1;
    QTest::newRow("Topaz-A arc") << "Topaz-A" << 1;
}

void TopazTest::topChannelsSplitTheCabinetOnce()
{
    // The high and the low channel of a top share the cabinet's one
    // directivity and sensitivity; their setups split it at 900 Hz with a
    // Linkwitz-Riley pair, so together they sum to an all-pass: the box is
    // heard once, not twice. Above the low channel's 45 Hz subsonic filter
    // and below the arc's 6 kHz shelf the sum stays within 0.1 dB of 0 dB,
    // and at the crossover each channel is 6 dB down.
    QFETCH(QString, model);
    QFETCH(int, setupKey);
    const QList<const LoudspeakerSetup*> setups = ChannelSetups(model, setupKey);
    QCOMPARE(setups.size(), 2);
    const QVector<Complex> responses[2] = {setups.at(0)->GetFilterResponse(QStringLiteral("System_EQ")),
        setups.at(1)->GetFilterResponse(QStringLiteral("System_EQ"))};
    const QVector<double> frequencies = GetFrequencyVector(24);
    QCOMPARE(responses[0].size(), frequencies.size());
    QCOMPARE(responses[1].size(), frequencies.size());
    for (int k = 0; k < frequencies.size(); ++k)
    {
        const double f = frequencies.at(k);
        if (f < 300.0 || f > 2000.0)
            continue;
        const double sum = 20.0 * std::log10((responses[0].at(k) + responses[1].at(k)).abs());
        QVERIFY2(std::abs(sum) < 0.1, qPrintable(QStringLiteral("%1 dB at %2 Hz").arg(sum).arg(f)));
        if (std::abs(f - 900.0) < 20.0)
        {
            QVERIFY(std::abs(20.0 * std::log10(responses[0].at(k).abs()) + 6.02) < 0.5);
            QVERIFY(std::abs(20.0 * std::log10(responses[1].at(k).abs()) + 6.02) < 0.5);
        }
    }
}

void TopazTest::subwooferChannelsTogetherGiveTheCabinetsRating_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("referenceHz");
    QTest::addColumn<double>("ratedDb");
    // At the middle of each band-pass (sqrt(32 x 120) and sqrt(25 x 90) Hz).
    QTest::newRow("Topaz-SUB") << "Topaz-SUB" << 62.0 << 100.0;
    QTest::newRow("Topaz-INFRA") << "Topaz-INFRA" << 47.4 << 101.0;
}

void TopazTest::subwooferChannelsTogetherGiveTheCabinetsRating()
{
    // The front and the rear channel share the cabinet's directivity set,
    // so each is rated at half the cabinet's pressure; driven together at
    // 2.83 V they give the cabinet's rated sensitivity, not 6 dB more.
    QFETCH(QString, model);
    QFETCH(double, referenceHz);
    QFETCH(double, ratedDb);
    const QList<const LoudspeakerSetup*> setups = ChannelSetups(model, 0);
    QCOMPARE(setups.size(), 2);
    const QVector<double> frequencies = GetFrequencyVector(24);
    int index = 0;
    for (int k = 0; k < frequencies.size(); ++k)
    {
        if (std::abs(std::log(frequencies.at(k) / referenceHz))
            < std::abs(std::log(frequencies.at(index) / referenceHz)))
            index = k;
    }
    Complex sum;
    for (const LoudspeakerSetup* setup : setups)
    {
        QCOMPARE(setup->GetSensitivity().size(), frequencies.size());
        sum = sum + setup->GetSensitivity().at(index);
    }
    constexpr double kReferencePressure = 2e-5;
    const double level = 20.0 * std::log10(sum.abs() / kReferencePressure) + 20.0 * std::log10(2.83);
    QVERIFY2(std::abs(level - ratedDb) < 0.5, qPrintable(QString::number(level)));
}

void TopazTest::partListNoteNeedsSubwoofersAndTopsInOneArray()
{
    QObject* topaz = m_provider.GetPlugin(QStringLiteral("Topaz"));
    FakeMainArray subs;
    subs.series = topaz;
    subs.subCount = 2;
    FakeMainArray tops;
    tops.series = topaz;
    tops.topCount = 4;
    TraceApplication::Instance()->mainArrays = {&subs, &tops};
    QCOMPARE(Series("Topaz")->GetPartCount(nullptr, QStringLiteral("Hint")), 0);
    FakeMainArray mixed;
    mixed.series = topaz;
    mixed.subCount = 1;
    mixed.topCount = 1;
    TraceApplication::Instance()->mainArrays.append(&mixed);
    QCOMPARE(Series("Topaz")->GetPartCount(nullptr, QStringLiteral("Hint")), 1);
    // Even for a flown array the frame is not counted by the series.
    QCOMPARE(Series("Topaz")->GetPartCount(&mixed, QStringLiteral("01201")), -1);
}

int main(int argc, char** argv)
{
    TraceApplication application(argc, argv);
    TopazTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_topaz.moc"
