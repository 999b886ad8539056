/*
 * Checks the geometry derived from rigging hardware JSON on three levels: the numbers read into
 * frame and beam data, the names and sizes of the views a descriptor offers, and single points of
 * their outlines. Fixtures give millimetres, while the expected values are in metres, with x
 * growing to the front, y to the side and z upwards from the top of the hardware. Tests on whole
 * descriptors go through Views(), which unpacks the point lists, and compare with Near(). Tests on
 * variants write a changed JSON file to a temporary folder and read it back through a descriptor.
 * Points are addressed by index, so their order within a view is part of what is fixed here.
 */
#include "../descriptor/DescriptorTestSupport.h"

#include "Mechanics/Data/FlyingFrameData.h"
#include "Mechanics/Data/LoadBeamData.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using DescriptorTestSupport::DataPath;

namespace
{

// A file that cannot be opened ends the whole run through qFatal, since no row built from it would
// mean anything. Text that is not a JSON object gives an empty map.
QVariantMap ReadFixture(const QString& file)
{
    QFile input(DataPath(file));
    if (!input.open(QIODevice::ReadOnly))
        qFatal("cannot read fixture %s", qPrintable(file));
    return QJsonDocument::fromJson(input.readAll()).object().toVariantMap();
}

// The views travel as one QVariant. If it held another type, value() would give an empty map,
// which shows up in the callers as missing view names.
QMap<QString, QList<Point>> Views(const RiggingHardwareDescriptor& descriptor)
{
    return descriptor.GetViews().value<QMap<QString, QList<Point>>>();
}

// Each coordinate may differ by less than a nanometre, which absorbs the rounding of sums and
// quotients such as 0.45 * -0.513 / 0.55. A NaN fails every comparison, so it is not near
// anything.
bool Near(const Point& a, const Point& b)
{
    constexpr double kTolerance = 1e-9;
    return std::fabs(a.x() - b.x()) < kTolerance && std::fabs(a.y() - b.y()) < kTolerance
        && std::fabs(a.z() - b.z()) < kTolerance;
}

// Starts inverted, with the minima at plus infinity and the maxima at minus infinity, so that the
// first point sets both ends. With no points it stays inverted.
struct Extent
{
    double minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
};

// Takes a slice of a view, as the solids of one view lie one after another in the same list. The
// slice must lie within the list, because at() does not check its index in release builds.
Extent ExtentOf(const QList<Point>& points, int first, int count)
{
    Extent e;
    for (int i = first; i < first + count; ++i)
    {
        e.minX = std::min(e.minX, points.at(i).x());
        e.maxX = std::max(e.maxX, points.at(i).x());
        e.minZ = std::min(e.minZ, points.at(i).z());
        e.maxZ = std::max(e.maxZ, points.at(i).z());
    }
    return e;
}

// The load-beam fixture with its "loadBeamTypes" replaced.
std::unique_ptr<RiggingHardwareDescriptor> WithLoadBeamTypes(const QDir& folder, const QVariant& types)
{
    // The frame and its connection points stay as in the fixture, so a difference in the views
    // comes from the types alone. The file name is fixed, so two variants need two folders.
    QVariantMap file = ReadFixture("triangle_loadbeam.json");
    file.insert("loadBeamTypes", types);
    const QString path = DescriptorTestSupport::WriteFile(
        folder, "variant.json", QJsonDocument::fromVariant(file).toJson(QJsonDocument::Compact));
    return std::make_unique<RiggingHardwareDescriptor>(path);
}

} // namespace

class TestRiggingOutlines : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first data function, so Point is registered before any column or view
    // carries one in a QVariant.
    void initTestCase() { Point::RegisterMetaTypes(); }

    void flyingFrameData_data();
    void flyingFrameData();
    void loadBeamData_data();
    void loadBeamData();
    void viewNamesAndSizes_data();
    void viewNamesAndSizes();
    void outlinePoints_data();
    void outlinePoints();
    void loadBeamAboveFrame();
    void loadBeamTypeVariants_data();
    void loadBeamTypeVariants();
    void frameWithoutWidthIsFinite();
};

// Lengths go from millimetres to metres, 560 becoming 0.56, and a dimension left out reads as 0.
// The expected values stand in the order of the list built in flyingFrameData().
void TestRiggingOutlines::flyingFrameData_data()
{
    QTest::addColumn<QVariantMap>("file");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("a triangular frame: all nine in metres")
        << ReadFixture("triangle_frame.json") << QList<double>{1.1, 0.12, 0.04, 0.02, 0.1, 0.07, 0.024, 0.128, 0.537};
    QTest::newRow("a box of width, height and depth only")
        << QVariantMap{{"cabinet", QVariantMap{{"width", 560}, {"height", 40}, {"depth", 300}}}}
        << QList<double>{0.56, 0.04, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("no cabinet: nine zeros") << QVariantMap() << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Text that reads as a number still counts: "40" gives 0.04, while "wide" gives 0.
    QTest::newRow("a dimension that is no number is 0")
        << QVariantMap{{"cabinet", QVariantMap{{"width", "wide"}, {"height", "40"}}}}
        << QList<double>{0, 0.04, 0, 0, 0, 0, 0, 0, 0};
}

void TestRiggingOutlines::flyingFrameData()
{
    QFETCH(QVariantMap, file);
    QFETCH(QList<double>, expected);
    const FlyingFrameData f = FlyingFrameData::fromVariantMap(file);
    const QList<double> actual{f.width, f.height, f.frontFlankDepth, f.frontEdgeDepth, f.frontEdgeWidth,
        f.sideFlankWidth, f.sideFlankXOffset, f.rearEdgeWidth, f.rearEdgeDepth};
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(std::fabs(actual.at(i) - expected.at(i)) < 1e-12,
            qPrintable(QStringLiteral("field %1: %2 instead of %3").arg(i).arg(actual.at(i)).arg(expected.at(i))));
}

// An offset is the position's point minus the frame's front top. The standard position lies at x
// -0.081 and the front top at -0.04675, which gives -0.03425; both lie at z -0.08, which gives 0.
// Without the front top the point itself remains.
void TestRiggingOutlines::loadBeamData_data()
{
    QTest::addColumn<QVariantMap>("file");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("position");
    QTest::addColumn<Point>("offset");
    QTest::addColumn<int>("positions");
    QTest::addColumn<double>("length");

    const QVariantMap frame = ReadFixture("triangle_loadbeam.json");
    QTest::newRow("offset from the frame's front top") << frame << "long"
                                                       << "standard" << Point(-0.03425, 0.0, 0.0) << 2 << 1.06;
    QTest::newRow("the front position") << frame << "long"
                                        << "front" << Point(-0.35825, 0.0, 0.0) << 2 << 1.06;
    QVariantMap withoutFrontTop = frame;
    withoutFrontTop.remove("mechanicalConnectionPoints");
    QTest::newRow("no front top: the offset is the position's point")
        << withoutFrontTop << "long"
        << "standard" << Point(-0.081, 0.0, -0.08) << 2 << 1.06;
    QTest::newRow("an unknown type: zeros, no positions") << frame << "short"
                                                          << "standard" << Point() << 0 << 0.0;
}

void TestRiggingOutlines::loadBeamData()
{
    QFETCH(QVariantMap, file);
    QFETCH(QString, type);
    QFETCH(QString, position);
    QFETCH(Point, offset);
    QFETCH(int, positions);
    QFETCH(double, length);
    const LoadBeamData beam = LoadBeamData::fromVariantMap(file, type);
    // The count is compared first because value() answers a missing position with a default Point,
    // which would look like a genuine offset of zero.
    QCOMPARE(beam.positionOffsets.size(), positions);
    QVERIFY(Near(beam.positionOffsets.value(position), offset));
    QVERIFY(std::fabs(beam.length - length) < 1e-12);
    if (positions > 0)
    {
        QVERIFY(std::fabs(beam.height - 0.1) < 1e-12);
        QVERIFY(std::fabs(beam.profileWidth - 0.16) < 1e-12);
        QVERIFY(Near(beam.profileBeamIntersection, Point(-0.1, 0.0, -0.1)));
    }
}

// A box is drawn as five faces of four corners, 20 points. The bare frame has six boxes, 120
// points, and a beam adds itself and two profiles, 60 more. In the flat views a beam adds 9
// points, turning 4 into 13 and 8 into 17.
void TestRiggingOutlines::viewNamesAndSizes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("sizes");

    QTest::newRow("a bare triangular frame; its listed views are ignored")
        << "triangle_frame.json" << QStringList{"3D", "side", "top"} << QList<int>{120, 4, 8};
    QTest::newRow("a frame with a load beam: one set per position, no bare views")
        << "triangle_loadbeam.json"
        << QStringList{"3D_long_front", "3D_long_standard", "side_long_front", "side_long_standard", "top_long_front",
               "top_long_standard"}
        << QList<int>{180, 180, 13, 13, 17, 17};
}

void TestRiggingOutlines::viewNamesAndSizes()
{
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, sizes);
    const RiggingHardwareDescriptor descriptor(DataPath(file));
    const QMap<QString, QList<Point>> views = Views(descriptor);
    // keys() is sorted, so the expected names must stand in that order too, and a surplus view
    // fails as much as a missing one.
    QCOMPARE(views.keys(), names);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(views.value(names.at(i)).size(), sizes.at(i));
}

void TestRiggingOutlines::outlinePoints_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("index");
    QTest::addColumn<Point>("expected");

    // w 1100, H 120, ffd 40, fed 20, few 100, sfx 24, rew 128, red 537 mm.
    const QString bare = "triangle_frame.json";
    QTest::newRow("side 0: front bottom") << bare << "side" << 0 << Point(0.0, 0.0, -0.12);
    QTest::newRow("side 1: front top") << bare << "side" << 1 << Point(0.0, 0.0, 0.0);
    QTest::newRow("side 2: rear top") << bare << "side" << 2 << Point(-0.537, 0.0, 0.0);
    QTest::newRow("side 3: rear bottom") << bare << "side" << 3 << Point(-0.537, 0.0, -0.12);
    QTest::newRow("top 0: front at -y") << bare << "top" << 0 << Point(0.0, -0.55, 0.0);
    QTest::newRow("top 1: behind the front edge") << bare << "top" << 1 << Point(-0.06, -0.55, 0.0);
    // The flank ends where the spine begins: -0.537 + 0.024 = -0.513 in x, and half the rear
    // width, 0.128 / 2 = 0.064, in y.
    QTest::newRow("top 2: side flank's end") << bare << "top" << 2 << Point(-0.513, -0.064, 0.0);
    QTest::newRow("top 4: spine's rear end at +y") << bare << "top" << 4 << Point(-0.537, 0.064, 0.0);
    QTest::newRow("top 7: front at +y") << bare << "top" << 7 << Point(0.0, 0.55, 0.0);
    // The first face of a box is c3 c0 c4 c7.
    QTest::newRow("3D 0: front flank c3, bottom") << bare << "3D" << 0 << Point(0.0, -0.55, -0.12);
    QTest::newRow("3D 2: front flank c4, top") << bare << "3D" << 2 << Point(0.0, 0.55, 0.0);
    QTest::newRow("3D 20: front edge at +y, c3") << bare << "3D" << 20 << Point(-0.04, 0.45, -0.12);
    QTest::newRow("3D 41: front edge at -y, c0 mirrored") << bare << "3D" << 41 << Point(-0.04, -0.55, -0.12);
    // The inner edge starts 0.1 m inside the half width of 0.55, at 0.45, and its x is shortened
    // in the same ratio: -0.513 * 0.45 / 0.55 is about -0.4197.
    QTest::newRow("3D 69: side flank's inner rear corner")
        << bare << "3D" << 69 << Point(0.45 * -0.513 / 0.55, 0.064, -0.12);
    QTest::newRow("3D 89: the mirrored inner rear corner")
        << bare << "3D" << 89 << Point(0.45 * -0.513 / 0.55, -0.064, -0.12);
    QTest::newRow("3D 116: spine's last face c3, bottom") << bare << "3D" << 116 << Point(-0.537, -0.064, -0.12);

    // Front position: offset (-0.35825, 0, 0); beam 0.06 × 0.1 × 1.06 m,
    // profile 0.16 wide, 0.2 long, 0.04 high from (-0.1, 0, -0.1).
    const QString beam = "triangle_loadbeam.json";
    // The top of the beam takes z 0, so the frame sinks by the beam's height of 0.1: its bottom
    // goes from -0.12 to -0.22 and its top from 0 to -0.1.
    QTest::newRow("beam: the frame's side lowered by the beam")
        << beam << "side_long_front" << 0 << Point(0.0, 0.0, -0.22);
    QTest::newRow("beam: side climbs to the frame's top") << beam << "side_long_front" << 5 << Point(0.0, 0.0, -0.1);
    // The beam starts at the negated offset, 0.35825, and ends its length further back, 0.35825 -
    // 1.06 = -0.70175.
    QTest::newRow("beam: side, beam's front top") << beam << "side_long_front" << 7 << Point(0.35825, 0.0, 0.0);
    QTest::newRow("beam: side, beam's rear bottom") << beam << "side_long_front" << 9 << Point(-0.70175, 0.0, -0.1);
    QTest::newRow("beam: side returns to the frame's bottom")
        << beam << "side_long_front" << 12 << Point(0.0, 0.0, -0.22);
    QTest::newRow("beam: top, from the front to the profile") << beam << "top_long_front" << 9 << Point(0.0, 0.08, 0.0);
    // The profile starts 0.1 behind the beam's front, 0.35825 - 0.1 = 0.25825, and ends 0.2
    // further back at 0.05825. Half its width of 0.16 gives y 0.08.
    QTest::newRow("beam: top, profile's front at +y") << beam << "top_long_front" << 10 << Point(0.25825, 0.08, 0.0);
    QTest::newRow("beam: top, profile's rear at -y") << beam << "top_long_front" << 12 << Point(0.05825, -0.08, 0.0);
    QTest::newRow("beam: top closes at -y") << beam << "top_long_front" << 16 << Point(0.0, -0.55, 0.0);
    QTest::newRow("beam: 3D, beam c3 on its upper face")
        << beam << "3D_long_front" << 120 << Point(0.35825, -0.03, 0.0);
    QTest::newRow("beam: 3D, beam c4 lowered") << beam << "3D_long_front" << 122 << Point(0.35825, 0.03, -0.1);
    QTest::newRow("beam: 3D, +y profile c3") << beam << "3D_long_front" << 140 << Point(0.25825, 0.03, -0.1);
    QTest::newRow("beam: 3D, +y profile c4 lowered") << beam << "3D_long_front" << 142 << Point(0.25825, 0.08, -0.14);
    QTest::newRow("beam: 3D, -y profile c0") << beam << "3D_long_front" << 161 << Point(0.25825, -0.08, -0.1);
    QTest::newRow("beam: standard position, beam c3")
        << beam << "3D_long_standard" << 120 << Point(0.03425, -0.03, 0.0);
}

void TestRiggingOutlines::outlinePoints()
{
    QFETCH(QString, file);
    QFETCH(QString, view);
    QFETCH(int, index);
    QFETCH(Point, expected);
    const RiggingHardwareDescriptor descriptor(DataPath(file));
    const QList<Point> points = Views(descriptor).value(view);
    // Guards the at() below. An unknown view name gives an empty list, so it fails here as well,
    // even for index 0.
    QVERIFY(index < points.size());
    QVERIFY2(Near(points.at(index), expected),
        qPrintable(QStringLiteral("%1 instead of %2")
                       .arg(QString::fromStdString(points.at(index).Str()), QString::fromStdString(expected.Str()))));
}

void TestRiggingOutlines::loadBeamAboveFrame()
{
    const RiggingHardwareDescriptor descriptor(DataPath("triangle_loadbeam.json"));
    const QList<Point> solid = Views(descriptor).value("3D_long_front");
    QCOMPARE(solid.size(), 180);

    // The frame's 120 points come first and the beam's 20 follow. The frame's top and the beam's
    // bottom both lie at -0.1, so the two touch without overlapping.
    const Extent frame = ExtentOf(solid, 0, 120);
    QVERIFY(std::fabs(frame.maxZ - -0.1) < 1e-12);
    QVERIFY(std::fabs(frame.minZ - -0.22) < 1e-12);

    const Extent beam = ExtentOf(solid, 120, 20);
    QVERIFY(std::fabs(beam.maxX - 0.35825) < 1e-12);
    QVERIFY(std::fabs(beam.minX - -0.70175) < 1e-12);
    QVERIFY(std::fabs(beam.maxZ) < 1e-12);
    QVERIFY(std::fabs(beam.minZ - -0.1) < 1e-12);
}

void TestRiggingOutlines::loadBeamTypeVariants_data()
{
    QTest::addColumn<QVariant>("types");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("present but empty: the bare views") << QVariant(QVariantMap()) << QStringList{"3D", "side", "top"};
    QTest::newRow("not an object: the bare views") << QVariant(QVariantList{1, 2}) << QStringList{"3D", "side", "top"};
    // One type is enough to drop the bare views, even when it has no position from which a view of
    // its own could be made.
    QTest::newRow("a type without positions: no views at all")
        << QVariant(QVariantMap{{"long", QVariantMap{{"height", 100}}}}) << QStringList();
    QTest::newRow("types in key order, each with its positions")
        << QVariant(QVariantMap{{"short", QVariantMap{{"loadBeamPositions", QVariantMap{{"rear", QVariantMap()}}}}},
               {"long", QVariantMap{{"loadBeamPositions", QVariantMap{{"front", QVariantMap()}}}}}})
        << QStringList{"3D_long_front", "3D_short_rear", "side_long_front", "side_short_rear", "top_long_front",
               "top_short_rear"};
}

void TestRiggingOutlines::loadBeamTypeVariants()
{
    QFETCH(QVariant, types);
    QFETCH(QStringList, names);
    // Declared before the descriptor, so the folder is removed after the descriptor is gone.
    QTemporaryDir folder;
    const auto descriptor = WithLoadBeamTypes(QDir(folder.path()), types);
    QCOMPARE(Views(*descriptor).keys(), names);
}

void TestRiggingOutlines::frameWithoutWidthIsFinite()
{
    // The inner edge of a side flank is scaled by (w/2 - few) / (w/2).
    QTemporaryDir folder;
    // The width is left out and reads as 0, so the divisor w/2 is 0 and a plain division would
    // give infinities or NaN. The frame must still yield its 120 points, with finite coordinates.
    const QString path = DescriptorTestSupport::WriteFile(QDir(folder.path()), "flat.json",
        R"({"cabinet": {"cabinetShape": "Triangle", "height": 120, "frontEdgeWidth": 100, "sideFlankXOffset": 24,
            "rearEdgeDepth": 537}})");
    const RiggingHardwareDescriptor descriptor(path);
    const QList<Point> solid = Views(descriptor).value("3D");
    QCOMPARE(solid.size(), 120);
    for (const Point& p : solid)
        QVERIFY2(std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()), p.Str().c_str());
    QCOMPARE(descriptor.GetReadResult().code, 1);
}

// Runs on a QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(TestRiggingOutlines)
#include "tst_riggingoutlines.moc"
