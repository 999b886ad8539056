#include "FakeRigging.h"
#include "SeriesFrame/src/Controller/CompressionLoadLimits.h"
#include "SeriesFrame/src/Controller/LoadLimitResult.h"
#include "TraceApplication.h"

#include <QtTest>

// The compression-mode statics on records and columns worked out by hand.
class CompressionLoadLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void ratingOfOneRecord_data();
    void ratingOfOneRecord();
    void topColumnMatchesTheFreeBody();
    void compressionModeTellsTheCabinets();
    void compressionNeedsRiggingPartsAtBothEnds();
    void noMainArrayGivesFourZeros();
    void traceNamesTheConfiguration();
};

namespace
{

// Eight link points: the tension four, then the same four for compression.
QList<Point> Links(double top, double rearTop, double bottom)
{
    // The order is front top, rear top, rear bottom, front bottom, with the front at x = 0 and the
    // rear at x = -0.3. Both modes get identical points.
    const QList<Point> four{Point(0, 0, top), Point(-0.3, 0, rearTop), Point(-0.3, 0, bottom), Point(0, 0, bottom)};
    return four + four;
}

// The default pull point coincides with the frame's rear bottom link point, at x = -0.3 and z =
// 0.05.
QSharedPointer<FakeFrame> Frame(const Point& pull = Point(-0.3, 0, 0.05))
{
    return QSharedPointer<FakeFrame>::create(20.0, Point(-0.15, 0, 0.15), Links(0.25, 0.25, 0.05), pull);
}

// A 10 kg top hanging at its front pivot, its rear link straight up from
// 5 cm below its top to the part above. By hand: the link holds 49.05 N in
// tension and each front link 24.525 N, nothing across the cabinet.
QSharedPointer<FakeCabinet> Top(double topZ = 0.0)
{
    // The centre of gravity lies midway between the front pivot at x = 0 and the rear link at x =
    // -0.3, so the weight of 98.1 N splits evenly: 49.05 N at the rear, and 49.05 N at the front
    // shared by two links. The link points span 0.2 in height, so Top(-0.2) begins where Top()
    // ends.
    auto top = QSharedPointer<FakeCabinet>::create(
        Trevalo::LoudspeakerTypeFlags(0x1001), 10.0, Point(-0.15, 0, topZ - 0.1), Links(topZ, topZ - 0.05, topZ - 0.2));
    return top;
}

// A missing key reads as 0.0 here, so a zero alone does not prove that the entry exists; the
// checks on the map's size do that.
double Key(const QVariantMap& result, const char* key)
{
    return result.value(QLatin1String(key)).toDouble();
}

} // namespace

void CompressionLoadLimitsTest::cleanup()
{
    // Runs after every test function, also after one that a failed check left early, so tracing
    // cannot leak into the next.
    TraceApplication::Instance()->trace = false;
}

void CompressionLoadLimitsTest::ratingOfOneRecord_data()
{
    QTest::addColumn<bool>("subwoofers");
    QTest::addColumn<double>("smallestSplaylink");
    QTest::addColumn<double>("largestSplaylink");
    QTest::addColumn<double>("transverse");
    QTest::addColumn<double>("normal");
    QTest::addColumn<double>("bgv");
    // Tension is negative and push is positive. The two ratings do not keep a fixed ratio: 1.0 to
    // 1.25 for tops in tension, 0.7 to 1.0 for subwoofers, and equal at 3.0 for a pushed link.
    QTest::newRow("tops: splay link in tension at its limit") << false << -23125.0 << 0.0 << 0.0 << 1.0 << 1.25;
    QTest::newRow("subwoofers: splay link in tension") << true << -40000.0 << 0.0 << 0.0 << 0.7 << 1.0;
    QTest::newRow("a rear link pushed only") << false << 0.0 << 95000.0 << 0.0 << 3.0 << 3.0;
    QTest::newRow("subwoofers: transverse load") << true << 0.0 << -1.0 << -1157.0 << 0.7 << 1.0;
}

void CompressionLoadLimitsTest::ratingOfOneRecord()
{
    QFETCH(bool, subwoofers);
    QFETCH(double, smallestSplaylink);
    QFETCH(double, largestSplaylink);
    QFETCH(double, transverse);
    QFETCH(double, normal);
    QFETCH(double, bgv);
    CompressionLoadLimits::Extremes extremes;
    extremes.smallestSplaylink = smallestSplaylink;
    extremes.largestSplaylink = largestSplaylink;
    extremes.transverse = transverse;
    double limit = 0.0;
    double limitBgv = 0.0;
    CompressionLoadLimits::Rate(extremes, subwoofers, &limit, &limitBgv);
    // Values such as 0.7 have no exact binary form, hence a tolerance instead of equality.
    QVERIFY2(qAbs(limit - normal) < 1e-12, qPrintable(QString::number(limit)));
    QVERIFY2(qAbs(limitBgv - bgv) < 1e-12, qPrintable(QString::number(limitBgv)));
}

void CompressionLoadLimitsTest::topColumnMatchesTheFreeBody()
{
    FakeMainArray array;
    array.rigging = {Frame(), Top()};
    const QVariantMap result = CompressionLoadLimits::Calculate(&array, QStringLiteral("LoadLimits_Cobalt.config"));
    QCOMPARE(result.size(), 4);
    // The front link decides: 24.525 N against 80000 N, and so does the pin
    // resultant, which equals it here.
    QVERIFY(qAbs(Key(result, "loadLimit") - 24.525 * 8.0 / 80000.0 * 100.0) < 1e-9);
    // Results are percentages: 24.525 * 8 / 80000 * 100 gives 0.24525 for the normal limit, and
    // the factor 10 in place of 8 gives 0.3065625 for BGV.
    QVERIFY(qAbs(Key(result, "loadLimitBGV") - 24.525 * 10.0 / 80000.0 * 100.0) < 1e-9);
    // Without compression both mode limits must be exactly zero, since the relative tolerance of
    // QCOMPARE vanishes against 0.
    QCOMPARE(Key(result, "limitCompressionMode"), 0.0);
    QCOMPARE(Key(result, "limitBGVCompressionMode"), 0.0);
}

void CompressionLoadLimitsTest::compressionModeTellsTheCabinets()
{
    // Two tops pulled down by the chain from the frame's rear to the
    // compression frame below them: with a strong pull the lower top's
    // rear link is pushed together; the top right below the frame is never
    // marked.
    FakeMainArray array;
    array.compression = true;
    array.compressionForce = 9810.0;
    const QSharedPointer<FakeCabinet> upper = Top();
    const QSharedPointer<FakeCabinet> lower = Top(-0.2);
    // Set beforehand so that the check below proves that Calculate clears the mark and does not
    // merely leave it alone.
    upper->compressible = true;
    auto compressionFrame =
        QSharedPointer<FakeFrame>::create(8.0, Point(-0.15, 0, -0.45), Links(-0.4, -0.45, -0.5), Point(-0.3, 0, -0.5));
    // The order runs from top to bottom with a frame at each end. The lower top's bottom and the
    // compression frame's top meet at z = -0.4.
    array.rigging = {Frame(), upper, lower, compressionFrame};
    const QVariantMap result = CompressionLoadLimits::Calculate(&array, QStringLiteral("LoadLimits_Cobalt.config"));
    QVERIFY2(!result.contains(LoadLimitResult::ComputableKey), qPrintable(result.value("message").toString()));
    QVERIFY(!upper->compressible);
    QVERIFY(lower->compressible);
    QVERIFY(Key(result, "limitCompressionMode") > 0.0);
    QVERIFY(Key(result, "limitBGVCompressionMode") >= Key(result, "limitCompressionMode"));
}

void CompressionLoadLimitsTest::compressionNeedsRiggingPartsAtBothEnds()
{
    FakeMainArray array;
    array.compression = true;
    array.compressionForce = 9810.0;
    array.rigging = {Frame(), Top(), Top(-0.2)};
    const QVariantMap result = CompressionLoadLimits::Calculate(&array, QStringLiteral("LoadLimits_Cobalt.config"));
    QCOMPARE(result.value(LoadLimitResult::ComputableKey).toBool(), false);
    QVERIFY(result.value(LoadLimitResult::MessageKey).toString().contains("rigging parts"));
    // The negated comparison accepts NaN as well as values above 100, while a missing entry would
    // read as 0 and fail.
    QVERIFY(!(Key(result, "loadLimit") <= 100.0));
}

void CompressionLoadLimitsTest::noMainArrayGivesFourZeros()
{
    QObject other;
    // The cast gives both list entries the type QObject*, without which the list's type could not
    // be deduced.
    for (QObject* object : {static_cast<QObject*>(nullptr), &other})
    {
        const QVariantMap result = CompressionLoadLimits::Calculate(object, QStringLiteral("LoadLimits_Cobalt.config"));
        QCOMPARE(result.size(), 4);
        for (const QVariant& value : result)
            QCOMPARE(value.toDouble(), 0.0);
    }
    FakeMainArray frameOnly;
    frameOnly.rigging = {Frame()};
    QCOMPARE(Key(CompressionLoadLimits::Calculate(&frameOnly, QStringLiteral("x")), "loadLimit"), 0.0);
}

void CompressionLoadLimitsTest::traceNamesTheConfiguration()
{
    TraceApplication::Instance()->trace = true;
    FakeMainArray array;
    array.rigging = {Frame(), Top(), Top(-0.2)};
    (void)CompressionLoadLimits::Calculate(&array, QStringLiteral("LoadLimits_Cobaltine.config"));
    QCOMPARE(array.traces.size(), 1);
    const QStringList lines = array.traces.at(0).second;
    // Configuration, column header and one row for each of the two tops; the frame gets no row.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("Config file: LoadLimits_Cobaltine.config"));
    // Empty fields count too, because split keeps them by default.
    QCOMPARE(lines.at(1).split(';').size(), 39);
    QCOMPARE(lines.at(2).split(';').size(), 39);
    QVERIFY(lines.at(2).startsWith(QStringLiteral("1;")));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("2;")));
}

int main(int argc, char** argv)
{
    // The trace flag is reached through TraceApplication::Instance(), so this object has to exist
    // before the first test runs; the QTEST_MAIN macros would create one of Qt's own application
    // classes instead.
    TraceApplication application(argc, argv);
    CompressionLoadLimitsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_compressionloadlimits.moc"
