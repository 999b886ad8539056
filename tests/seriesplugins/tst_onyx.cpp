#include "../loudspeaker/CabinetTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "FakeRigging.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "TraceApplication.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>

// The Onyx series as the host loads it: its connector plates, its link-force
// walk on hand-worked columns, its GLL text against golden files, and real
// Onyx columns rigged by the host's mechanics.
class OnyxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void connectorPlates_data();
    void connectorPlates();
    void linkForcesOfAHandWorkedColumn_data();
    void linkForcesOfAHandWorkedColumn();
    void freeBodyOfOneCabinet();
    void oneOnyxBUnderTheBar();
    void liftingCheck_data();
    void liftingCheck();
    void turningTheColumnChangesNothing_data();
    void turningTheColumnChangesNothing();
    void undeterminedForcesAreNotComputable_data();
    void undeterminedForcesAreNotComputable();
    void nothingToCarry();
    void traceListsEveryCabinetFromTheLowest();
    void matchesGoldenFile_data();
    void matchesGoldenFile();
    void singleCabinetIsRefusedNotWrittenEmpty();
    void refusedStreamIsAFailure();
    void typeTailpiece_data();
    void typeTailpiece();
    void noteNamesThePartsPackedInPairs();
    void channelsAreNamedPerAmplifier();
    void hostColumns_data();
    void hostColumns();
    void hostStacksSubwoofersFirst();
    void hostWritesTheColumnWithTheHornSide();
    void hostRefusesAPointSourceExport();

private:
    LoudspeakerSeries_Interface* Onyx() const;

    PluginProvider m_provider;
};

namespace
{

const QString kGoldenDir = QStringLiteral(TREVALO_TEST_SOURCE_DIR "/golden");
constexpr int kNarrowTop = 0x1001;
constexpr int kWideTop = 0x1010;
constexpr int kSub = 0x100;
const QString kPartB = QStringLiteral("05101");
const QString kPartC = QStringLiteral("05102");
const QString kPartD = QStringLiteral("05103");
const QString kPartE = QStringLiteral("05104");
const QString kPlateTop = QStringLiteral("05301");
const QString kPlateSub = QStringLiteral("05302");
const QString kPlateNegative = QStringLiteral("05303");
const QString kBarConnector = QStringLiteral("05201");

// A placed cabinet or bar turned about the vertical axis with its array.
template <typename Base>
class Turned : public Base
{
public:
    using Base::Base;
    double GetHorizontalAngle() const override { return turn; }
    // Degrees.
    double turn = 0.0;
};
using TurnedCabinet = Turned<FakeCabinet>;
using TurnedFrame = Turned<FakeFrame>;

// A main array with the cabinet names, splays and mirror state the part
// counts and the writer read.
class OnyxArray : public FakeMainArray
{
public:
    int GetLoudspeakerCount() const override { return names.size(); }
    QString GetLoudspeakerType(int index) const override { return names.value(index); }
    double GetSplayAngle(int index) const override { return splays.value(index); }
    bool GetMirror() const override { return mirrored; }

    QStringList names;
    QList<double> splays;
    bool mirrored = false;
};

// One cabinet of a hand-worked column: a box 0.4 m deep and 0.3 m high
// whose top edge lies at top (metres), link pairs level at its top and
// bottom edge, front pair point at x = 0 and rear at x = -0.4, its centre of
// gravity 0.1 m behind the front and halfway down.
QSharedPointer<TurnedCabinet> BoxCabinet(double top, double kilograms)
{
    const QList<Point> links{
        Point(0.0, 0.0, top), Point(-0.4, 0.0, top), Point(0.0, 0.0, top - 0.3), Point(-0.4, 0.0, top - 0.3)};
    return QSharedPointer<TurnedCabinet>::create(
        Trevalo::LoudspeakerTypeFlags(kNarrowTop), kilograms, Point(-0.1, 0.0, top - 0.15), links);
}

// The flying bar above them, linked level at 5 cm above the first cabinet.
QSharedPointer<TurnedFrame> BoxBar()
{
    return QSharedPointer<TurnedFrame>::create(
        4.0, Point(-0.2, 0.0, 0.1), QList<Point>{Point(0.0, 0.0, 0.05), Point(-0.4, 0.0, 0.05)});
}

// A flown column of the bar and cabinets of these weights, top down.
QSharedPointer<OnyxArray> BoxColumn(const QList<double>& kilograms, bool withBar = true)
{
    auto array = QSharedPointer<OnyxArray>::create();
    if (withBar)
        array->rigging.append(BoxBar());
    double top = 0.0;
    for (double weight : kilograms)
    {
        array->rigging.append(BoxCabinet(top, weight));
        array->names.append(QStringLiteral("Onyx-B"));
        top -= 0.3;
    }
    return array;
}

// An Onyx-B as the sheet gives it, its top edge at top (metres) and
// tilted down by tilt degrees about its front top corner.
QSharedPointer<TurnedCabinet> OnyxBCabinet(double top, double tilt = 0.0)
{
    const Point corner(0.0, 0.0, top);
    QList<Point> links{Point(-0.19546, 0.0, top - 0.07017), Point(-0.23458, 0.0, top - 0.07849),
        Point(-0.19546, 0.0, top - 0.21283), Point(-0.23458, 0.0, top - 0.20451)};
    for (Point& link : links)
        link.RotateYAround(corner, tilt);
    Point centre(-0.164, 0.0, top - 0.1415);
    centre.RotateYAround(corner, tilt);
    return QSharedPointer<TurnedCabinet>::create(Trevalo::LoudspeakerTypeFlags(kNarrowTop), 14.6, centre, links);
}

// The Onyx flying bar with the sheet's link points.
QSharedPointer<TurnedFrame> OnyxBar()
{
    return QSharedPointer<TurnedFrame>::create(
        4.0, Point(-0.243, 0.0, -0.06), QList<Point>{Point(-0.22303, 0.0, -0.06), Point(-0.26303, 0.0, -0.06)});
}

// Metres: where the bar holds the first top.
constexpr double kBarDrop = -0.047;

// Turns every element of a column by the same angle about the vertical
// axis, its points with it.
void TurnColumn(OnyxArray& array, double degrees)
{
    QList<QSharedPointer<QObject>> turned;
    for (const QSharedPointer<QObject>& object : array.rigging)
    {
        auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
        QList<Point> links;
        for (Point link : element->GetSplaylinks())
            links.append(link.RotateZ(degrees));
        Point centre = element->GetCenterOfGravity();
        centre.RotateZ(degrees);
        if (auto* cabinet = dynamic_cast<TurnedCabinet*>(object.data()))
        {
            auto copy = QSharedPointer<TurnedCabinet>::create(
                cabinet->GetLoudspeakerType(), cabinet->GetWeight(), centre, links);
            copy->turn = degrees;
            turned.append(copy);
        }
        else
        {
            auto copy = QSharedPointer<TurnedFrame>::create(element->GetWeight(), centre, links);
            copy->turn = degrees;
            turned.append(copy);
        }
    }
    array.rigging = turned;
}

double LoadLimit(LoudspeakerSeries_Interface* series, QObject* array)
{
    return series->CalculateLoadLimits(array).toMap().value(QStringLiteral("loadLimit")).toDouble();
}

// Two narrow tops in the line setup over a subwoofer, flown from the bar
// tilted by -2.5 degrees on pick-point hole 6.9, not mirrored.
QSharedPointer<OnyxArray> FlownEaseColumn()
{
    auto array = QSharedPointer<OnyxArray>::create();
    auto bar = QSharedPointer<FakeRiggingObject>::create(4.0, Point(), QList<Point>(), -2.5);
    bar->hardware = true;
    array->pickpointHole = 6.9;
    array->cabinets = {EaseCabinet(kNarrowTop, kPartB, 0.0, 0.0, {}, 0),
        EaseCabinet(kNarrowTop, kPartB, 4.0, 0.0, {}, 0), EaseCabinet(kSub, kPartD, -4.0, 0.0, {}, 0)};
    array->rigging = QList<QSharedPointer<QObject>>{bar} + array->cabinets;
    return array;
}

// A mirrored stack: two subwoofers, a wide top in the arc setup standing on
// them and a narrow one in the line setup, with switches set.
QSharedPointer<OnyxArray> StackedEaseColumn()
{
    auto array = QSharedPointer<OnyxArray>::create();
    array->mounting = Trevalo::MountingStacked;
    array->mirrored = true;
    auto bar = QSharedPointer<FakeRiggingObject>::create(4.0, Point(), QList<Point>(), 0.0);
    bar->hardware = true;
    array->pickpointHole = 6.0;
    array->cabinets = {EaseCabinet(kSub, kPartE, 2.5, 1.0, {{1, 1}}, 0), EaseCabinet(kSub, kPartD, -2.0, 0.5, {}, 0),
        EaseCabinet(kWideTop, kPartC, 4.0, -1.25, {{1, 1}, {2, 2}, {3, -9}}, 1),
        EaseCabinet(kNarrowTop, kPartB, 0.0, 3.0, {{2, 1}, {3, 3}}, 0)};
    array->rigging = QList<QSharedPointer<QObject>>{bar} + array->cabinets;
    return array;
}

QString Export(LoudspeakerSeries_Interface* series, QObject* object, int* status)
{
    QString text;
    QTextStream stream(&text);
    *status = series->ExportToEase(object, stream);
    stream.flush();
    return text;
}

} // namespace

Q_DECLARE_METATYPE(QSharedPointer<OnyxArray>)

LoudspeakerSeries_Interface* OnyxTest::Onyx() const
{
    return qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(QStringLiteral("Onyx")));
}

void OnyxTest::initTestCase()
{
    TestSupport::RegisterSourceGroupMetaTypes();
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    QVERIFY(m_provider.LoadPlugins().IsSuccess());
    QVERIFY(Onyx());
}

void OnyxTest::cleanupTestCase()
{
    m_provider.Clear();
}

void OnyxTest::init()
{
    TraceApplication::Instance()->trace = false;
}

void OnyxTest::connectorPlates_data()
{
    QTest::addColumn<int>("mounting");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("splays");
    QTest::addColumn<int>("topPlates");
    QTest::addColumn<int>("negativePlates");
    QTest::addColumn<int>("subPlates");
    const QStringList topsOverSub{"Onyx-B", "Onyx-B", "Onyx-D-SUB"};
    // Flown, each cabinet joins the one above: cabinet 0 has none, cabinet
    // 2 hangs at a negative splay.
    QTest::newRow("flown tops over a sub") << 0 << topsOverSub << QList<double>{0.0, 2.0, -4.0} << 1 << 1 << 0;
    // Stacked, each joins the one below it.
    QTest::newRow("stacked, neighbours below") << 1 << topsOverSub << QList<double>{0.0, 2.0, -4.0} << 2 << 1 << 0;
    QTest::newRow("half a degree down is not negative")
        << 0 << topsOverSub << QList<double>{0.0, 2.0, -0.5} << 2 << 0 << 0;
    QTest::newRow("flown subs") << 0 << QStringList{"Onyx-D-SUB", "Onyx-E-SUB", "Onyx-D-SUB", "Onyx-C"}
                                << QList<double>{0.0, 2.5, 5.0, 1.0} << 1 << 0 << 2;
    QTest::newRow("stacked subs under tops") << 1 << QStringList{"Onyx-E-SUB", "Onyx-E-SUB", "Onyx-D-SUB", "Onyx-B"}
                                             << QList<double>{0.0, 0.0, -9.0, 0.0} << 0 << 1 << 2;
    // A name the array does not know joins nothing.
    QTest::newRow("unknown neighbour") << 0 << QStringList{"Onyx-B", "", "Onyx-C"} << QList<double>{0.0, 0.0, 0.0} << 0
                                       << 0 << 0;
    QTest::newRow("no cabinets") << 0 << QStringList{} << QList<double>{} << 0 << 0 << 0;
}

void OnyxTest::connectorPlates()
{
    QFETCH(int, mounting);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, splays);
    QFETCH(int, topPlates);
    QFETCH(int, negativePlates);
    QFETCH(int, subPlates);
    OnyxArray array;
    array.mounting = Trevalo::Mounting(mounting);
    array.names = names;
    array.splays = splays;
    LoudspeakerSeries_Interface* onyx = Onyx();
    QCOMPARE(onyx->GetPartCount(&array, kPlateTop), topPlates);
    QCOMPARE(onyx->GetPartCount(&array, kPlateNegative), negativePlates);
    QCOMPARE(onyx->GetPartCount(&array, kPlateSub), subPlates);
    QCOMPARE(onyx->GetPartCount(&array, kBarConnector), array.GetFlyingFrameCount());
    QCOMPARE(onyx->GetPartCount(&array, QStringLiteral("Hint")), 1);
}

void OnyxTest::linkForcesOfAHandWorkedColumn_data()
{
    QTest::addColumn<QList<double>>("kilograms");
    QTest::addColumn<bool>("withBar");
    QTest::addColumn<double>("largestForce");
    // One 100 kg box: 981 N on its top pair, 0.1 m behind the front point
    // of a 0.4 m span: 735.75 N at the front and 245.25 N at the rear,
    // halved over two plates; the bar's pair carries the same.
    QTest::newRow("one box") << QList<double>{100.0} << true << 367.875;
    // Two boxes: the upper one's bottom pair carries the lower box (as the
    // single box above), its top pair both, 1962 N on the same levers.
    QTest::newRow("two boxes") << QList<double>{100.0, 100.0} << true << 735.75;
    QTest::newRow("without the bar") << QList<double>{100.0, 100.0} << false << 735.75;
    // 50 kg above 150 kg: the common centre stays 0.1 m behind the front.
    QTest::newRow("uneven boxes") << QList<double>{50.0, 150.0} << true << 735.75;
}

void OnyxTest::linkForcesOfAHandWorkedColumn()
{
    QFETCH(QList<double>, kilograms);
    QFETCH(bool, withBar);
    QFETCH(double, largestForce);
    const QSharedPointer<OnyxArray> array = BoxColumn(kilograms, withBar);
    const QVariantMap result = Onyx()->CalculateLoadLimits(array.data()).toMap();
    QCOMPARE(result.size(), 2);
    constexpr double kReferenceForce = 4300.0;
    QVERIFY(qAbs(result.value(QStringLiteral("loadLimit")).toDouble() - largestForce / kReferenceForce * 100.0) < 1e-9);
}

void OnyxTest::freeBodyOfOneCabinet()
{
    // The single box on its own, checked as a free body: the two plate
    // forces of its top pair carry half its weight, and their moments about
    // its centre of gravity cancel.
    const QSharedPointer<OnyxArray> array = BoxColumn({100.0}, false);
    const double percent = LoadLimit(Onyx(), array.data());
    const double front = percent / 100.0 * 4300.0;
    constexpr double kHalfWeight = 100.0 * 9.81 * 0.5;
    const double rear = kHalfWeight - front;
    // Levers about the centre of gravity: 0.1 m to the front point, 0.3 m
    // to the rear one.
    QVERIFY(qAbs(front * 0.1 - rear * 0.3) < 1e-9);
    QVERIFY(qAbs(front - 367.875) < 1e-9);
}

void OnyxTest::oneOnyxBUnderTheBar()
{
    // One Onyx-B with its link points and centre of gravity as the sheet
    // gives them, hung 47 mm under the bar's connection point (metres).
    const QSharedPointer<TurnedCabinet> cabinet = OnyxBCabinet(kBarDrop);
    const QSharedPointer<TurnedFrame> bar = OnyxBar();
    OnyxArray array;
    array.names = QStringList{QStringLiteral("Onyx-B")};
    array.rigging = {cabinet};
    // Nothing hangs below it; its top pair carries 14.6 kg, 143.226 N, over
    // a span of 39.995 mm tilted by 12.0 degrees: 14.8974 N along the pair,
    // 56.3307 N and 126.3771 N on the two points.
    QVERIFY(qAbs(LoadLimit(Onyx(), &array) / 100.0 * 4300.0 - 141.2744442015) < 1e-6);
    // The bar's level pair 40 mm long, both points behind the centre of
    // gravity by 59.03 mm and 99.03 mm: 105.6829 N and 177.2959 N.
    array.rigging = {bar, cabinet};
    QVERIFY(qAbs(LoadLimit(Onyx(), &array) / 100.0 * 4300.0 - 177.29588475) < 1e-6);
    QCOMPARE(Onyx()->CalculateLoadLimits(&array).toMap().value(QStringLiteral("loadLimitBGV")).toDouble(), 0.0);
}

void OnyxTest::liftingCheck_data()
{
    QTest::addColumn<QList<double>>("kilograms");
    QTest::addColumn<double>("lifting");
    QTest::newRow("exactly 140 kg") << QList<double>{70.0, 70.0} << 0.0;
    QTest::newRow("just above") << QList<double>{70.0, 70.001} << 200.0;
    // Eight Onyx-B.
    QTest::newRow("116.8 kg") << QList<double>{14.6, 14.6, 14.6, 14.6, 14.6, 14.6, 14.6, 14.6} << 0.0;
    // Two Onyx-E-SUB, two Onyx-D-SUB and two Onyx-B.
    QTest::newRow("182.4 kg") << QList<double>{43.6, 43.6, 33.0, 33.0, 14.6, 14.6} << 200.0;
}

void OnyxTest::liftingCheck()
{
    QFETCH(QList<double>, kilograms);
    QFETCH(double, lifting);
    const QSharedPointer<OnyxArray> array = BoxColumn(kilograms);
    LoudspeakerSeries_Interface* onyx = Onyx();
    const double bgv = onyx->CalculateLoadLimits(array.data()).toMap().value(QStringLiteral("loadLimitBGV")).toDouble();
    QCOMPARE(bgv, lifting);
    const QString warning = QStringLiteral("Assemble vertically! Lifting from ground exceeds limits.");
    QCOMPARE(onyx->GetLimitDescription(true, bgv), lifting > 0.0 ? warning : QString());
}

void OnyxTest::turningTheColumnChangesNothing_data()
{
    QTest::addColumn<double>("degrees");
    QTest::newRow("30") << 30.0;
    QTest::newRow("-90") << -90.0;
    QTest::newRow("137.5") << 137.5;
}

void OnyxTest::turningTheColumnChangesNothing()
{
    QFETCH(double, degrees);
    // Four Onyx-B under the bar, curving down by 3 degrees a cabinet: no
    // pair is level, so every force depends on the geometry.
    auto array = QSharedPointer<OnyxArray>::create();
    array->rigging.append(OnyxBar());
    for (int k = 0; k < 4; ++k)
    {
        constexpr double kHeight = 0.283;
        constexpr double kCurve = 3.0;
        array->rigging.append(OnyxBCabinet(kBarDrop - k * kHeight, k * kCurve));
        array->names.append(QStringLiteral("Onyx-B"));
    }
    const double before = LoadLimit(Onyx(), array.data());
    TurnColumn(*array, degrees);
    const double after = LoadLimit(Onyx(), array.data());
    QVERIFY2(before > 0.0 && qAbs(after - before) < 1e-9 * before,
        qPrintable(QStringLiteral("%1 turned: %2").arg(before, 0, 'g', 17).arg(after, 0, 'g', 17)));
}

void OnyxTest::undeterminedForcesAreNotComputable_data()
{
    QTest::addColumn<int>("fault");
    // The middle cabinet's bottom points coincide: the walk goes on past
    // it with finite forces, which must not hide it.
    QTest::newRow("coincident link points mid-column") << 0;
    QTest::newRow("coincident points of the bar") << 1;
    // Under the lowest cabinet nothing hangs: 0 N over no span is no
    // number, and the forces compared after it must not replace it.
    QTest::newRow("coincident points under the lowest cabinet") << 5;
    QTest::newRow("weight that is no number") << 2;
    QTest::newRow("cabinet with two link points") << 3;
    QTest::newRow("infinite weight") << 4;
}

void OnyxTest::undeterminedForcesAreNotComputable()
{
    QFETCH(int, fault);
    const QSharedPointer<OnyxArray> array = BoxColumn({20.0, 20.0, 20.0});
    auto replace = [&array](int index, const QSharedPointer<QObject>& element) { array->rigging[index] = element; };
    const QList<Point> coincidentBottom{
        Point(0.0, 0.0, -0.3), Point(-0.4, 0.0, -0.3), Point(0.0, 0.0, -0.6), Point(0.0, 0.0, -0.6)};
    switch (fault)
    {
    case 0:
        replace(2,
            QSharedPointer<TurnedCabinet>::create(
                Trevalo::LoudspeakerTypeFlags(kNarrowTop), 20.0, Point(-0.1, 0.0, -0.45), coincidentBottom));
        break;
    case 1:
        replace(0,
            QSharedPointer<TurnedFrame>::create(
                4.0, Point(), QList<Point>{Point(-0.2, 0.0, 0.05), Point(-0.2, 0.0, 0.05)}));
        break;
    case 2:
        replace(1, BoxCabinet(0.0, std::nan("")));
        break;
    case 3:
        replace(3,
            QSharedPointer<TurnedCabinet>::create(Trevalo::LoudspeakerTypeFlags(kNarrowTop), 20.0,
                Point(-0.1, 0.0, -0.75), QList<Point>{Point(0.0, 0.0, -0.6), Point(-0.4, 0.0, -0.6)}));
        break;
    case 4:
        replace(3, BoxCabinet(-0.6, HUGE_VAL));
        break;
    default:
        replace(3,
            QSharedPointer<TurnedCabinet>::create(Trevalo::LoudspeakerTypeFlags(kNarrowTop), 20.0,
                Point(-0.1, 0.0, -0.75),
                QList<Point>{
                    Point(0.0, 0.0, -0.6), Point(-0.4, 0.0, -0.6), Point(0.0, 0.0, -0.9), Point(0.0, 0.0, -0.9)}));
        break;
    }
    LoudspeakerSeries_Interface* onyx = Onyx();
    const QVariantMap result = onyx->CalculateLoadLimits(array.data()).toMap();
    QCOMPARE(result.value(QStringLiteral("computable")), QVariant(false));
    QVERIFY(!result.value(QStringLiteral("message")).toString().isEmpty());
    const double load = result.value(QStringLiteral("loadLimit")).toDouble();
    QVERIFY(std::isnan(load));
    QCOMPARE(onyx->GetLimitDescription(false, load), QStringLiteral("Load not OK"));
}

void OnyxTest::nothingToCarry()
{
    LoudspeakerSeries_Interface* onyx = Onyx();
    const QVariantMap zero{{QStringLiteral("loadLimit"), 0.0}, {QStringLiteral("loadLimitBGV"), 0.0}};
    QCOMPARE(onyx->CalculateLoadLimits(nullptr).toMap(), zero);
    QObject other;
    QCOMPARE(onyx->CalculateLoadLimits(&other).toMap(), zero);
    // The bar alone carries nothing.
    const QSharedPointer<OnyxArray> bar = BoxColumn({});
    TraceApplication::Instance()->trace = true;
    QCOMPARE(onyx->CalculateLoadLimits(bar.data()).toMap(), zero);
    QVERIFY(bar->traces.isEmpty());
}

void OnyxTest::traceListsEveryCabinetFromTheLowest()
{
    TraceApplication::Instance()->trace = true;
    const QSharedPointer<OnyxArray> array = BoxColumn({10.0, 20.0, 30.0});
    QVERIFY(Onyx()->CalculateLoadLimits(array.data()).toMap().size() == 2);
    QCOMPARE(array->traces.size(), 1);
    QCOMPARE(array->traces.first().first, QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt"));
    // The common centre of the cabinets from each one down, x and z.
    const QStringList expected{QStringLiteral("Config file: LoadLimits_Legacy.config"), QStringLiteral("Cab. c.x c.z"),
        QStringLiteral("2 -0.1 -0.75"), QStringLiteral("1 -0.1 -0.63"), QStringLiteral("0 -0.1 -0.55")};
    QCOMPARE(array->traces.first().second, expected);
}

void OnyxTest::matchesGoldenFile_data()
{
    QTest::addColumn<QSharedPointer<OnyxArray>>("array");
    QTest::addColumn<QString>("golden");
    QTest::newRow("flown") << FlownEaseColumn() << "OnyxFlown.xglc";
    QTest::newRow("stacked, mirrored") << StackedEaseColumn() << "OnyxStackedMirrored.xglc";
    QTest::newRow("no cabinets") << QSharedPointer<OnyxArray>::create() << "OnyxEmpty.xglc";
}

void OnyxTest::matchesGoldenFile()
{
    QFETCH(QSharedPointer<OnyxArray>, array);
    QFETCH(QString, golden);
    int status = -1;
    const QString text = Export(Onyx(), array.data(), &status);
    QCOMPARE(status, 0);
    QFile file(QDir(kGoldenDir).filePath(golden));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(golden));
    QCOMPARE(text, QString::fromUtf8(file.readAll()));
}

void OnyxTest::singleCabinetIsRefusedNotWrittenEmpty()
{
    LoudspeakerSeries_Interface* onyx = Onyx();
    // A point-source group would hand the writer single cabinets: it has no
    // text for them, so it offers no such export and refuses them.
    QVERIFY(!onyx->SupportsEaseExport(Trevalo::SourceGroupPointSource, 1));
    QVERIFY(!onyx->SupportsEaseExport(Trevalo::SourceGroupPointSource, 2));
    QVERIFY(onyx->SupportsEaseExport(Trevalo::SourceGroupMainArray, 1));
    const QSharedPointer<FakeCabinet> cabinet = EaseCabinet(kSub, kPartD, 0.0, 0.0, {}, 0);
    int status = 0;
    QCOMPARE(Export(onyx, cabinet.data(), &status), QString());
    QVERIFY(status < 0);
    QCOMPARE(Export(onyx, nullptr, &status), QString());
    QVERIFY(status < 0);
}

void OnyxTest::refusedStreamIsAFailure()
{
    QBuffer device;
    QVERIFY(device.open(QIODevice::ReadOnly));
    QTextStream stream(&device);
    const QSharedPointer<OnyxArray> array = FlownEaseColumn();
    QVERIFY(Onyx()->ExportToEase(array.data(), stream) < 0);
}

void OnyxTest::typeTailpiece_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<bool>("nextIsTop");
    QTest::addColumn<bool>("previousIsTop");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QString>("tail");
    QTest::newRow("wide top") << kWideTop << 0 << true << true << false << "B-BB-HFL";
    QTest::newRow("mirrored top") << kNarrowTop << 1 << false << false << true << "B-BB-HFR";
    QTest::newRow("flown sub, top above") << kSub << 0 << false << true << false << "B-TS";
    QTest::newRow("stacked sub, top above") << kSub << 1 << false << true << false << "B-ST";
    QTest::newRow("flown horizontal sub") << kSub << 2 << true << false << true << "B-ST";
    QTest::newRow("installation counts as stacked") << kSub << 5 << true << false << false << "B-TS";
    QTest::newRow("point source") << 0x4000 << 0 << true << true << false << "";
}

void OnyxTest::typeTailpiece()
{
    QFETCH(int, type);
    QFETCH(int, mounting);
    QFETCH(bool, nextIsTop);
    QFETCH(bool, previousIsTop);
    QFETCH(bool, mirrored);
    QFETCH(QString, tail);
    const QSharedPointer<FakeCabinet> cabinet = EaseCabinet(type, kPartE, 0.0, 0.0, {}, 0);
    LoudspeakerSeries_Interface* onyx = Onyx();
    QCOMPARE(onyx->GetEaseLoudspeakerTypeTailpiece(
                 cabinet.data(), Trevalo::Mounting(mounting), nextIsTop, previousIsTop, mirrored),
        tail);
    QCOMPARE(onyx->GetEaseLoudspeakerTypeTailpiece(nullptr, Trevalo::MountingFlown, true, true, false), QString());
}

void OnyxTest::noteNamesThePartsPackedInPairs()
{
    // The note is translated text with the numbers written in; it must name
    // the parts the series lists.
    LoudspeakerSeries_Interface* onyx = Onyx();
    const QString note = onyx->GetPartName(QStringLiteral("Hint"));
    const QStringList numbers = onyx->GetPartNumbers(Trevalo::PartRiggingHardware);
    const QStringList paired{QStringLiteral("Flying bar connector Onyx"), QStringLiteral("Connector plate Onyx-neg."),
        QStringLiteral("Connector plate Onyx-B"), QStringLiteral("Connector plate Onyx-SUB")};
    for (const QString& name : paired)
    {
        QString number;
        for (const QString& candidate : numbers)
        {
            if (onyx->GetPartName(candidate) == name)
                number = candidate;
        }
        QVERIFY2(!number.isEmpty() && note.contains(number), qPrintable(name));
    }
}

void OnyxTest::channelsAreNamedPerAmplifier()
{
    for (const QString& name : {QStringLiteral("Onyx-B"), QStringLiteral("Onyx-C"), QStringLiteral("Onyx-D-SUB"),
             QStringLiteral("Onyx-E-SUB")})
    {
        const auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(Onyx()->GetLoudspeakerDescriptor(name));
        QVERIFY(descriptor);
        const QList<QObject*> sources = descriptor->GetSourcePointDescriptors();
        QCOMPARE(sources.size(), 1);
        const auto* source = qobject_cast<SourcePointDescriptor_Interface*>(sources.first());
        QVERIFY(source);
        for (const QString& amplifier : {QStringLiteral("Linnet"), QStringLiteral("Osprey")})
        {
            const auto* channel =
                qobject_cast<DspChannelDescriptor_Interface*>(source->GetDspChannelDescriptor(amplifier));
            QVERIFY2(channel, qPrintable(name + " " + amplifier));
            QCOMPARE(channel->GetName(), amplifier + QLatin1Char('_') + name);
        }
    }
}

void OnyxTest::hostColumns_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<double>("lifting");
    QTest::newRow("eight Onyx-B flown") << QStringList{"Onyx-B", "Onyx-B", "Onyx-B", "Onyx-B", "Onyx-B", "Onyx-B",
        "Onyx-B", "Onyx-B"} << 0 << 0.0;
    QTest::newRow("subs over tops flown")
        << QStringList{"Onyx-E-SUB", "Onyx-E-SUB", "Onyx-D-SUB", "Onyx-D-SUB", "Onyx-B", "Onyx-B"} << 0 << 200.0;
    // 149.8 kg.
    QTest::newRow("nine mixed flown") << QStringList{"Onyx-D-SUB", "Onyx-B", "Onyx-B", "Onyx-C", "Onyx-C", "Onyx-B",
        "Onyx-B", "Onyx-C", "Onyx-C"} << 0
                                      << 200.0;
}

void OnyxTest::hostColumns()
{
    QFETCH(QStringList, names);
    QFETCH(int, mounting);
    QFETCH(double, lifting);
    LoudspeakerSeries_Interface* onyx = Onyx();
    TestSupport::CabinetFixture fixture;
    auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(m_provider.GetPlugin(QStringLiteral("Onyx")));
    array->SetName(QStringLiteral("Main"));
    array->SetMounting(Trevalo::Mounting(mounting));
    array->SetLoudspeakerCount(names.size());
    QCOMPARE(array->GetLoudspeakerCount(), names.size());
    const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, false);
    for (int i = 0; i < names.size(); ++i)
        cabinets.at(i)->SetDescriptor(onyx->GetLoudspeakerDescriptor(names.at(i)), true, true);
    array->CalculateMechanics();
    array->UpdateLoadLimits();
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(array->GetLoudspeakerType(i), names.at(i));
    // Real columns within the series' maximum are within the link limit;
    // the lifting check rates their weight.
    const double normal = array->GetMaxLoad(false);
    QVERIFY2(std::isfinite(normal) && normal > 0.0 && normal < 100.0, qPrintable(QString::number(normal)));
    QCOMPARE(array->GetLimitDescription(false, MainArrayController::LoadLimitModeNormal), QStringLiteral("Load OK"));
    QCOMPARE(array->GetMaxLoad(true), lifting);
}

void OnyxTest::hostStacksSubwoofersFirst()
{
    TestSupport::CabinetFixture fixture;
    auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(m_provider.GetPlugin(QStringLiteral("Onyx")));
    array->SetName(QStringLiteral("Main"));
    array->SetMounting(Trevalo::MountingStacked);
    array->SetLoudspeakerCount(4);
    QCOMPARE(array->GetLoudspeakerCount(), 4);
    // An empty stack starts on a subwoofer; two tops stand on two of them.
    QCOMPARE(array->GetLoudspeakerType(0), QStringLiteral("Onyx-D-SUB"));
    const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, false);
    // From the top down, so that every cabinet is allowed where it stands.
    for (int i = cabinets.size() - 1; i >= 2; --i)
        cabinets.at(i)->SetDescriptor(Onyx()->GetLoudspeakerDescriptor(QStringLiteral("Onyx-B")), true, true);
    array->CalculateMechanics();
    QCOMPARE(array->GetLoudspeakerType(1), QStringLiteral("Onyx-D-SUB"));
    QCOMPARE(array->GetLoudspeakerType(2), QStringLiteral("Onyx-B"));
    array->UpdateLoadLimits();
    // A stack hangs from nothing.
    QCOMPARE(array->GetMaxLoad(false), 0.0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stack.xglc"));
    QVERIFY(array->ExportToEase(path) >= 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(QStringLiteral("\"Frame\", \"05200-S-S-HFL\"")), qPrintable(text));
    // The lower neighbour first: a subwoofer under the lower one, a top
    // over the upper one.
    QCOMPARE(text.count(QStringLiteral("\"Box Type\", \"05103-B-ST-SUB\"")), 1);
    QCOMPARE(text.count(QStringLiteral("\"Box Type\", \"05103-B-TS-SUB\"")), 1);
    QCOMPARE(text.count(QStringLiteral("\"Box Type\", \"05101-B-BB-ARC-HFL\"")), 2);
}

void OnyxTest::hostWritesTheColumnWithTheHornSide()
{
    TestSupport::CabinetFixture fixture;
    auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(m_provider.GetPlugin(QStringLiteral("Onyx")));
    array->SetName(QStringLiteral("Main"));
    array->SetMounting(Trevalo::MountingFlown);
    array->SetLoudspeakerCount(3);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (bool mirrored : {false, true})
    {
        array->SetMirror(mirrored);
        const QString path = folder.filePath(mirrored ? QStringLiteral("mirrored.xglc") : QStringLiteral("main.xglc"));
        QVERIFY(array->ExportToEase(path) >= 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(file.readAll());
        const QString side = mirrored ? QStringLiteral("HFR") : QStringLiteral("HFL");
        QVERIFY2(
            text.contains(QStringLiteral("\"Used System\", \"Onyx-B/Onyx-C Line array\", \"05000\", \"LA\", 2.23")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\"Frame\", \"05200-F-T-%1\"").arg(side)), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("\"Box Type\", \"05101-B-BB-ARC-%1\"").arg(side)), 3);
    }
}

void OnyxTest::hostRefusesAPointSourceExport()
{
    // The host asks the series before it writes a point-source group; Onyx
    // answers that it cannot, so no empty file is left as a success.
    LoudspeakerSeries_Interface* onyx = Onyx();
    for (int version = 0; version <= 3; ++version)
        QVERIFY(!onyx->SupportsEaseExport(Trevalo::SourceGroupPointSource, version));

    TestSupport::CabinetFixture fixture;
    auto group = QSharedPointer<PointSourceGroup>::create(&fixture.application, fixture.Services());
    group->SetLoudspeakerSeries(m_provider.GetPlugin(QStringLiteral("Onyx")));
    group->SetLoudspeakerCount(2);
    const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetAllLoudspeakers(false, false);
    QCOMPARE(cabinets.size(), 2);
    QCOMPARE(cabinets.first()->GetName(), QStringLiteral("Onyx-D-SUB"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("subs.xglc"));
    QVERIFY(group->ExportToEase(path) < 0);
    QVERIFY2(QDir(folder.path()).entryList(QDir::Files).isEmpty(),
        qPrintable(QDir(folder.path()).entryList(QDir::Files).join(", ")));
}

int main(int argc, char** argv)
{
    TraceApplication application(argc, argv);
    OnyxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onyx.moc"
