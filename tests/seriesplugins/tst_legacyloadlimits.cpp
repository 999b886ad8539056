#include "FakeRigging.h"
#include "TraceApplication.h"
#include "SeriesFrame/src/Controller/LegacyLoadLimits.h"
#include "SeriesFrame/src/Controller/LoadLimitResult.h"

#include <QCoreApplication>
#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(QList<QSharedPointer<QObject>>)

namespace
{

// Limits low enough that the links, not the frame, decide: newtons and kg.
LegacyLoadLimits::Limits TightLimits()
{
    LegacyLoadLimits::Limits limits;
    limits.breakingLoadSplaylink = 3000.0;
    limits.breakingLoadFrontlink = 1000.0;
    limits.bendingLimitGrill = 100.0;
    limits.frameLoadLimit = 1000.0;
    return limits;
}

// A column of a frame and two cabinets, fronts at x = 0, rears at
// x = -0.4 m, each splay link a vertical bar of 5 cm from the upper
// element's rear bottom down to the lower element's rear top.
//
// Free body by hand (g = 9.81):
// - lowest joint: 40 kg at 0.25 m behind the pivot, the link 0.4 m behind:
//   Fsl = 392.4 N * 0.25 / 0.4 = 245.25 N; the front links carry the rest,
//   (392.4 - 245.25) / 2 = 73.575 N each;
// - upper joint: 70 kg whose centre lies 16/70 m behind the pivot:
//   Fsl = 686.7 N * (16/70) / 0.4 = 392.4 N; each front link
//   (686.7 - 392.4) / 2 = 147.15 N.
// With the tight limits the front link decides: 147.15 / 1000 * 8 = 117.72 %
// (BGV-C1: * 10 = 147.15 %); the splay link reaches 392.4 / 3000 * 8.
QList<QSharedPointer<QObject>> ThreeElementColumn(double rotationDegrees = 0.0, double bottomWeight = 40.0)
{
    auto at = [rotationDegrees](double x, double z) { return Point(x, 0.0, z).RotateZ(rotationDegrees); };
    auto links = [&at](double top, double rearTop, double bottom) {
        return QList<Point>{at(0.0, top), at(-0.4, rearTop), at(-0.4, bottom), at(0.0, bottom)};
    };
    return {QSharedPointer<QObject>(new FakeRiggingObject(20.0, at(-0.2, -0.025), links(0.0, 0.0, -0.05))),
        QSharedPointer<QObject>(new FakeRiggingObject(30.0, at(-0.2, -0.2), links(-0.05, -0.10, -0.35))),
        QSharedPointer<QObject>(new FakeRiggingObject(bottomWeight, at(-0.25, -0.5), links(-0.35, -0.40, -0.65)))};
}

} // namespace

class LegacyLoadLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void threeElementColumnMatchesTheFreeBody();
    void turningTheArrayChangesNothing();
    void frameLoadDecidesForTheSeriesLimits();
    void trivialCasesAreZero_data();
    void trivialCasesAreZero();
    void notComputableIsNeverWithinLimits_data();
    void notComputableIsNeverWithinLimits();
    void traceListsTheJointsFromTheTop();
    void guardLeavesUnlinkedJointsUnrated_data();
    void guardLeavesUnlinkedJointsUnrated();
};

void LegacyLoadLimitsTest::cleanup()
{
    TraceApplication::Instance()->trace = false;
}

void LegacyLoadLimitsTest::threeElementColumnMatchesTheFreeBody()
{
    FakeMainArray array;
    array.rigging = ThreeElementColumn();
    const QVariantMap result = LegacyLoadLimits::Calculate(&array, TightLimits());
    QCOMPARE(result.size(), 2);
    QVERIFY(qAbs(result.value("loadLimit").toDouble() - 147.15 / 1000.0 * 8.0 * 100.0) < 1e-9);
    QVERIFY(qAbs(result.value("loadLimitBGV").toDouble() - 147.15 / 1000.0 * 10.0 * 100.0) < 1e-9);

    // Only the splay link stays within its limit when the front link is
    // strong: 392.4 / 3000 * 8.
    LegacyLoadLimits::Limits strongFront = TightLimits();
    strongFront.breakingLoadFrontlink = 1e9;
    const QVariantMap splay = LegacyLoadLimits::Calculate(&array, strongFront);
    QVERIFY(qAbs(splay.value("loadLimit").toDouble() - 392.4 / 3000.0 * 8.0 * 100.0) < 1e-9);
}

void LegacyLoadLimitsTest::turningTheArrayChangesNothing()
{
    FakeMainArray straight;
    straight.rigging = ThreeElementColumn();
    FakeMainArray turned;
    constexpr double kTurn = 30.0;
    turned.rigging = ThreeElementColumn(kTurn);
    turned.horizontalAngle = kTurn;
    const QVariantMap expected = LegacyLoadLimits::Calculate(&straight, TightLimits());
    const QVariantMap actual = LegacyLoadLimits::Calculate(&turned, TightLimits());
    QVERIFY(qAbs(actual.value("loadLimit").toDouble() - expected.value("loadLimit").toDouble()) < 1e-9);
    QVERIFY(qAbs(actual.value("loadLimitBGV").toDouble() - expected.value("loadLimitBGV").toDouble()) < 1e-9);
}

void LegacyLoadLimitsTest::frameLoadDecidesForTheSeriesLimits()
{
    // The breaking loads of a full-size series: the 70 kg under the frame
    // against its 860 kg decide, equally under both rule sets.
    LegacyLoadLimits::Limits limits;
    limits.breakingLoadSplaylink = 100000.0;
    limits.breakingLoadFrontlink = 38000.0;
    limits.bendingLimitGrill = 10000.0;
    limits.frameLoadLimit = 860.0;
    FakeMainArray array;
    array.rigging = ThreeElementColumn();
    const QVariantMap result = LegacyLoadLimits::Calculate(&array, limits);
    QVERIFY(qAbs(result.value("loadLimit").toDouble() - 70.0 / 860.0 * 100.0) < 1e-9);
    QCOMPARE(result.value("loadLimitBGV").toDouble(), result.value("loadLimit").toDouble());
}

void LegacyLoadLimitsTest::trivialCasesAreZero_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("mainArray");
    QTest::newRow("no main array") << 3 << false;
    QTest::newRow("empty rigging list") << 0 << true;
    QTest::newRow("the frame alone") << 1 << true;
}

void LegacyLoadLimitsTest::trivialCasesAreZero()
{
    QFETCH(int, elements);
    QFETCH(bool, mainArray);
    FakeMainArray array;
    array.rigging = ThreeElementColumn().mid(0, elements);
    QObject other;
    const QVariantMap result = LegacyLoadLimits::Calculate(mainArray ? &array : &other, TightLimits());
    QCOMPARE(result.value("loadLimit").toDouble(), 0.0);
    QCOMPARE(result.value("loadLimitBGV").toDouble(), 0.0);
    QVERIFY(!result.contains(LoadLimitResult::ComputableKey));
}

void LegacyLoadLimitsTest::notComputableIsNeverWithinLimits_data()
{
    QTest::addColumn<QList<QSharedPointer<QObject>>>("rigging");
    QTest::addColumn<double>("frameLoadLimit");

    QTest::newRow("a cabinet without weight at the bottom") << ThreeElementColumn(0.0, 0.0) << 1000.0;
    QTest::newRow("a frame load limit of zero") << ThreeElementColumn() << 0.0;

    QList<QSharedPointer<QObject>> missing = ThreeElementColumn();
    missing[1] = QSharedPointer<QObject>(new QObject);
    QTest::newRow("an element that is no rigging object") << missing << 1000.0;

    QList<QSharedPointer<QObject>> noLinks = ThreeElementColumn();
    noLinks[2] = QSharedPointer<QObject>(new FakeRiggingObject(40.0, Point(-0.25, 0.0, -0.5), {}));
    QTest::newRow("an element without link points") << noLinks << 1000.0;

    // The splay link's line runs through the front-link pivot (all three at
    // z = -0.35 m), so it has no lever about it.
    const QList<Point> throughPivot{
        Point(0, 0, -0.35), Point(-0.2, 0.0, -0.35), Point(-0.4, 0.0, -0.65), Point(0.0, 0.0, -0.65)};
    QList<QSharedPointer<QObject>> degenerate = ThreeElementColumn();
    degenerate[2] = QSharedPointer<QObject>(new FakeRiggingObject(40.0, Point(-0.25, 0.0, -0.5), throughPivot));
    QTest::newRow("a splay link through the pivot") << degenerate << 1000.0;
}

void LegacyLoadLimitsTest::notComputableIsNeverWithinLimits()
{
    QFETCH(QList<QSharedPointer<QObject>>, rigging);
    QFETCH(double, frameLoadLimit);
    FakeMainArray array;
    array.rigging = rigging;
    LegacyLoadLimits::Limits limits = TightLimits();
    limits.frameLoadLimit = frameLoadLimit;
    const QVariantMap result = LegacyLoadLimits::Calculate(&array, limits);
    QCOMPARE(result.value(LoadLimitResult::ComputableKey).toBool(), false);
    QVERIFY(!result.value(LoadLimitResult::MessageKey).toString().isEmpty());
    // Not a number: no comparison with a limit can pass it as within.
    QVERIFY(!(result.value("loadLimit").toDouble() <= 100.0));
    QVERIFY(!(result.value("loadLimitBGV").toDouble() <= 100.0));
}

void LegacyLoadLimitsTest::traceListsTheJointsFromTheTop()
{
    TraceApplication::Instance()->trace = true;
    FakeMainArray array;
    array.rigging = ThreeElementColumn();
    (void)LegacyLoadLimits::Calculate(&array, TightLimits());
    QCOMPARE(array.traces.size(), 2);
    const QStringList joints = array.traces.at(0).second;
    QCOMPARE(array.traces.at(0).first, QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt"));
    QCOMPARE(joints.size(), 4);
    QCOMPARE(joints.at(0), QStringLiteral("Config file: LoadLimits_Legacy.config"));
    QCOMPARE(joints.at(1), QStringLiteral("Cabinet;c.x;c.z;p.x;p.z;s.x;s.z;s2.x;s2.z;Fsl;Ffl.x;Ffl.z;alpha;beta"));
    QVERIFY2(joints.at(2).startsWith(QStringLiteral("1;-0.2;-0.2;0;-0.05;-0.4;-0.1;-0.4;-0.05;392.4;")),
        qPrintable(joints.at(2)));
    QVERIFY2(joints.at(3).startsWith(QStringLiteral("2;-0.25;-0.5;0;-0.35;-0.4;-0.4;-0.4;-0.35;245.25;")),
        qPrintable(joints.at(3)));
    // Ffl.x, Ffl.z, alpha, beta: the front links carry 73.575 N each along
    // the cabinet and nothing across it.
    const QStringList lowest = joints.at(3).split(QLatin1Char(';'));
    QCOMPARE(lowest.size(), 14);
    QVERIFY(qAbs(lowest.at(10).toDouble()) < 1e-9);
    QVERIFY(qAbs(lowest.at(11).toDouble() - 73.575) < 1e-9);
    QCOMPARE(lowest.at(12), QStringLiteral("0"));
    QCOMPARE(lowest.at(13), QStringLiteral("90"));

    const QStringList maxima = array.traces.at(1).second;
    QCOMPARE(array.traces.at(1).first, QStringLiteral("%1/Generated/%2_LoadLimits_%3_MaxLimits.txt"));
    QCOMPARE(maxima.size(), 3);
    QCOMPARE(maxima.at(0), QStringLiteral("Config file: LoadLimits_Legacy_MaxLimits.config"));
    QVERIFY(maxima.at(1).startsWith(QStringLiteral("Max. Limit Frame (Total weight);Max. Limit Front Link;")));
    QVERIFY2(maxima.at(2).startsWith(QStringLiteral("0.07;1.1772;1.4715;1.0464;1.308;")), qPrintable(maxima.at(2)));
}

void LegacyLoadLimitsTest::guardLeavesUnlinkedJointsUnrated_data()
{
    QTest::addColumn<QList<QSharedPointer<QObject>>>("rigging");
    QTest::addColumn<double>("expectedPercent");

    const QList<Point> threeLinks{Point(0, 0, -0.05), Point(-0.4, 0, -0.10), Point(-0.4, 0, -0.35)};
    // Neither joint is rated: only the 30 + 40 kg under the frame count.
    QList<QSharedPointer<QObject>> middle = ThreeElementColumn();
    middle[1] = QSharedPointer<QObject>(new FakeRiggingObject(30.0, Point(-0.2, 0.0, -0.2), threeLinks));
    QTest::newRow("three link points in the middle") << middle << 70.0 / 1000.0 * 100.0;

    // The lowest joint is not rated, yet its 40 kg hang on the upper joint,
    // which carries what the free body of the whole column gives it:
    // 147.15 N per front link, 117.72 %.
    QList<QSharedPointer<QObject>> bottom = ThreeElementColumn();
    bottom[2] = QSharedPointer<QObject>(new FakeRiggingObject(
        40.0, Point(-0.25, 0.0, -0.5), {Point(0, 0, -0.35), Point(-0.4, 0, -0.40), Point(-0.4, 0, -0.65)}));
    QTest::newRow("three link points at the bottom") << bottom << 147.15 / 1000.0 * 8.0 * 100.0;

    // No rigging object: no weight, and neither of its joints is rated.
    QList<QSharedPointer<QObject>> foreign = ThreeElementColumn();
    foreign[1] = QSharedPointer<QObject>(new QObject);
    QTest::newRow("an element that is no rigging object") << foreign << 40.0 / 1000.0 * 100.0;
}

void LegacyLoadLimitsTest::guardLeavesUnlinkedJointsUnrated()
{
    QFETCH(QList<QSharedPointer<QObject>>, rigging);
    QFETCH(double, expectedPercent);
    FakeMainArray array;
    array.rigging = rigging;
    LegacyLoadLimits::Limits limits = TightLimits();
    QVERIFY(!LegacyLoadLimits::Calculate(&array, limits).value(LoadLimitResult::ComputableKey, true).toBool());
    limits.skipJointsWithoutLinks = true;
    const QVariantMap result = LegacyLoadLimits::Calculate(&array, limits);
    QVERIFY(result.value(LoadLimitResult::ComputableKey, true).toBool());
    QVERIFY(qAbs(result.value("loadLimit").toDouble() - expectedPercent) < 1e-9);
    QVERIFY(result.value("loadLimitBGV").toDouble() >= result.value("loadLimit").toDouble());
}

int main(int argc, char** argv)
{
    TraceApplication application(argc, argv);
    LegacyLoadLimitsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_legacyloadlimits.moc"
