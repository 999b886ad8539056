/*
 * Checks the coloured triangle mesh made from an SPL map, and the quads such a map consists of.
 * The mesh tests generate maps of tiles, build meshes from them, some chained to a coarser mesh,
 * and compare vertices, colours and bounding boxes with values worked out per corner or with a
 * mesh made another way. Two of them change the thread count of the CalculationPool and must put
 * it back, since the change would outlast the test. The remaining tests cover a quad's tile
 * estimate, its binary and DOM forms, and the signals of a measuring point.
 */
#include "Utility/Data/CalculationPool.h"
#include "Measuring/Data/MeasuringPoint.h"
#include "Measuring/Data/Quad.h"
#include "Measuring/Data/SplMesh.h"

#include <QBuffer>
#include <QDataStream>
#include <QDomDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <limits>

namespace
{
// A rectangle of width (x) by depth (y) metres at z = 0, levels 1 to 4.
Quad Rectangle(double width, double depth)
{
    // Corners run round the rectangle from the origin: 0 and 1 on the edge y = 0, 2 and 3 on y =
    // depth. Each has its own level, so a swapped or lost corner shows in a comparison.
    return Quad(MeasurementData(Point(0, 0, 0), Complex(1, 0)), MeasurementData(Point(width, 0, 0), Complex(2, 0)),
        MeasurementData(Point(width, depth, 0), Complex(3, 0)), MeasurementData(Point(0, depth, 0), Complex(4, 0)));
}

// A map of tiles tiles of 1 m in rows of 512 along x, levels rising with
// x from 60 dB.
QVector<Quad> Map(int tiles)
{
    QVector<Quad> map;
    map.reserve(tiles);
    for (int i = 0; i < tiles; ++i)
    {
        // Tile 999 lies at x = 487, y = 1 (999 = 512 + 487), so 1000 tiles fill one row and 488
        // places of the next. Levels depend on x alone, from 60 dB at x = 0 to 124 dB at x = 512.
        const double x = i % 512;
        const double y = i / 512;
        auto corner = [](double cx, double cy) { return MeasurementData(Point(cx, cy, 0), Complex(60 + cx / 8, 0)); };
        map << Quad(corner(x, y), corner(x + 1, y), corner(x + 1, y + 1), corner(x, y + 1));
    }
    return map;
}

QList<int> TileCounts(const QVector<QSharedPointer<const SplMesh>>& meshes)
{
    QList<int> counts;
    for (const QSharedPointer<const SplMesh>& mesh : meshes)
        counts << mesh->TileCount();
    return counts;
}

QByteArray Streamed(const Quad& quad)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QDataStream uses big-endian unless told otherwise, so whoever reads these bytes must set the
    // same order.
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quad;
    return bytes;
}
} // namespace

class TestQuad : public QObject
{
    Q_OBJECT

private slots:
    // A calculation's meshes, each built on the one before: the stand-ins
    // of the last one and the mesh drawn for a number of pixels.
    void meshStandIns_data()
    {
        QTest::addColumn<QList<int>>("passes");
        QTest::addColumn<QList<int>>("standIns");
        QTest::addColumn<double>("pixels");
        QTest::addColumn<int>("drawn");
        constexpr int Bound = SplMesh::StandInTiles;
        QTest::newRow("small map drawn whole")
            << QList<int>{1000, 4000, 16000} << QList<int>{4000, 1000} << 100.0 << 16000;
        QTest::newRow("large map, enough pixels")
            << QList<int>{30000, 60000, 120000, 240000} << QList<int>{120000, 60000, 30000} << 480000.0 << 240000;
        // The rows fit a need of two pixels a tile: 480000 pixels are enough for 240000 tiles,
        // while 200000 are too few for 120000 tiles and enough for 60000.
        QTest::newRow("large map, the finest stand-in that fits")
            << QList<int>{30000, 60000, 120000, 240000} << QList<int>{120000, 60000, 30000} << 200000.0 << 60000;
        QTest::newRow("nothing fits: the coarsest")
            << QList<int>{30000, 60000, 120000, 240000} << QList<int>{120000, 60000, 30000} << 100.0 << 30000;
        // Passes cut short by their time grow the map a little at a time:
        // a size within half of a kept one is left out, the bound is kept.
        QTest::newRow("close sizes") << QList<int>{50000, 70000, 100000, Bound + 1, 200000, 300000}
                                     << QList<int>{100000} << 100.0 << 100000;
        QTest::newRow("finest stand-in at most the bound")
            << QList<int>{20000, Bound, Bound + 1, 400000} << QList<int>{Bound, 20000} << 300000.0 << Bound;
        QTest::newRow("no coarser map") << QList<int>{300000} << QList<int>{} << 100.0 << 300000;
    }

    void meshStandIns()
    {
        QFETCH(QList<int>, passes);
        QFETCH(QList<int>, standIns);
        QFETCH(double, pixels);
        QFETCH(int, drawn);
        const SplColourScale scale{100, 6};
        QSharedPointer<const SplMesh> mesh;
        for (const int tiles : passes)
            mesh = QSharedPointer<const SplMesh>::create(Map(tiles), scale, mesh);
        QCOMPARE(TileCounts(mesh->StandIns()), standIns);
        // A stand-in carries no stand-ins of its own, so a calculation
        // keeps no more than these alive.
        for (const QSharedPointer<const SplMesh>& standIn : mesh->StandIns())
            QVERIFY(standIn->StandIns().isEmpty());
        QCOMPARE(mesh->ForPixels(pixels).TileCount(), drawn);
    }

    // A mesh of a map of many tiles, built in ranges on as many threads as
    // the pool has: every tile's two triangles in their cut, their colours,
    // and the box of all of them, whatever the number of threads.
    void meshOfManyTiles_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        QTest::newRow("four threads") << 4;
    }

    void meshOfManyTiles()
    {
        QFETCH(int, threads);
        const int kept = CalculationPool().maxThreadCount();
        CalculationPool().setMaxThreadCount(threads);
        // Levels that change the cut from tile to tile, and some that the
        // scenes draw at the lowest level.
        QVector<Quad> map;
        constexpr int Tiles = 5000;
        for (int i = 0; i < Tiles; ++i)
        {
            const double x = i % 100 - 20;
            const double y = i / 100;
            auto corner = [](double cx, double cy) {
                // The level depends on the corner's position alone, so tiles that share a corner
                // agree on it. Corner (0, 0) gets minus infinity, as 0 % 11 is 0; corner (-20, 0)
                // gives -140 % 11 = -8 and so 60 + fmod(400, 13) = 70 dB.
                const double level = int(cx * 7 + cy * 3) % 11 == 0 ? -std::numeric_limits<double>::infinity()
                                                                    : 60 + std::fmod(cx * cx + 3 * cy, 13.0);
                return MeasurementData(Point(cx, cy, cy / 4), Complex(level, 0));
            };
            map << Quad(corner(x, y), corner(x + 1, y), corner(x + 1, y + 1), corner(x, y + 1));
        }
        const SplColourScale scale{70, 3};
        const SplMesh mesh(map, scale);
        // Put back before the first check: a failing QCOMPARE returns from the test at once and
        // would leave the pool changed.
        CalculationPool().setMaxThreadCount(kept);
        QCOMPARE(mesh.TileCount(), Tiles);
        bool bothCuts[2] = {false, false};
        for (int tile = 0; tile < Tiles; ++tile)
        {
            const Quad& quad = map.at(tile);
            const auto order = SplMesh::TriangleCorners(quad);
            // The third entry of the corner order tells the two cuts apart. The check after the
            // loops makes sure the map brought up both, as otherwise one of them would go
            // untested.
            bothCuts[order[2] == 2 ? 0 : 1] = true;
            for (int v = 0; v < SplMesh::VerticesPerTile; ++v)
            {
                const MeasurementData& corner = quad.corner(order[size_t(v)]);
                // Tiles lie in map order with a fixed number of vertices each and three values a
                // vertex, so a tile's place does not depend on the thread that wrote it.
                const float* xyz = mesh.Positions() + (tile * SplMesh::VerticesPerTile + v) * 3;
                const std::uint8_t* rgb = mesh.Colours() + (tile * SplMesh::VerticesPerTile + v) * 3;
                // The expected colour is that of the drawn level and not of the raw one, which may
                // be minus infinity.
                const SplMesh::Rgb colour = SplMesh::Colour(SplMesh::DrawnLevel(corner.value().real()), scale);
                QCOMPARE(xyz[0], float(corner.point().x()));
                QCOMPARE(xyz[1], float(corner.point().y()));
                QCOMPARE(xyz[2], float(corner.point().z()));
                QCOMPARE((SplMesh::Rgb{{rgb[0], rgb[1], rgb[2]}}), colour);
            }
        }
        QVERIFY(bothCuts[0] && bothCuts[1]);
        // x runs from 0 - 20 to 79 - 20 + 1 less nothing but the shift already in it: tiles start
        // at -20 to 79 and the last ends at 80. y ends at 49 + 1 = 50 and z at 50 / 4 = 12.5.
        // These numbers are exact in float, so the box can be compared for equality.
        QCOMPARE(mesh.Lowest(), (std::array<float, 3>{{-20, 0, 0}}));
        QCOMPARE(mesh.Highest(), (std::array<float, 3>{{80, 50, 12.5}}));
    }

    // Nine colours, red above the top level and one step lower for every
    // division below it: a level on an edge takes the lower step.
    void colourSteps_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("division");
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("step");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        // With top 100 and division 6 the edges lie at 100, 94, 88, 82, 76, 70, 64 and 58. A level
        // at or below the top gets step 1 + floor((top - level) / division), at most 8: 73 gives 1
        // + floor(4.5) = 5, and 58 gives 1 + 7 = 8.
        QTest::newRow("above the top") << 100.0 << 6 << 100.001 << 0;
        QTest::newRow("on the top") << 100.0 << 6 << 100.0 << 1;
        QTest::newRow("on the second edge") << 100.0 << 6 << 94.0 << 2;
        QTest::newRow("just above the fourth edge") << 100.0 << 6 << 82.0001 << 3;
        QTest::newRow("within the fifth step") << 100.0 << 6 << 73.0 << 5;
        QTest::newRow("just above the last edge") << 100.0 << 6 << 58.0001 << 7;
        QTest::newRow("on the last edge") << 100.0 << 6 << 58.0 << 8;
        QTest::newRow("far below") << 100.0 << 6 << -9999.0 << 8;
        QTest::newRow("odd top, 1 dB steps") << 97.5 << 1 << 93.6 << 4;
        QTest::newRow("plus infinity") << 100.0 << 6 << infinity << 0;
        QTest::newRow("minus infinity") << 100.0 << 6 << -infinity << 8;
        // Comparisons with NaN are false, so no edge can place it; it is expected in the lowest
        // step.
        QTest::newRow("not a number") << 100.0 << 6 << nan << 8;
        // A zero division has no steps to count and a negative one would put the edges above the
        // top, so both leave two colours: step 0 above the top and step 8 below it.
        QTest::newRow("no division, above") << 100.0 << 0 << 100.5 << 0;
        QTest::newRow("no division, below") << 100.0 << 0 << 99.5 << 8;
        QTest::newRow("a rising scale, above the top") << 100.0 << -6 << 103.0 << 0;
        QTest::newRow("a rising scale, below the top") << 100.0 << -6 << 99.0 << 8;
    }
    void colourSteps()
    {
        QFETCH(double, top);
        QFETCH(int, division);
        QFETCH(double, level);
        QFETCH(int, step);
        const SplMesh::Rgb colours[9] = {{255, 0, 0}, {255, 102, 0}, {255, 204, 0}, {255, 255, 0}, {0, 255, 0},
            {51, 153, 102}, {0, 204, 255}, {0, 0, 255}, {128, 0, 128}};
        QCOMPARE(SplMesh::Colour(level, SplColourScale{top, division}), colours[step]);
    }

    // A mesh built with a stop is the constructor's mesh, or nothing once
    // the stop answers true, whether that comes among the map's ranges or
    // while the stand-in of the coarser mesh is made.
    void meshBuiltUnlessStopped_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<bool>("built");
        // 5000 tiles in ranges of 1024, then the coarser mesh's 2000.
        QTest::newRow("never stopped") << 1 << -1 << true;
        QTest::newRow("never stopped, four threads") << 4 << -1 << true;
        QTest::newRow("stopped before the first range") << 1 << 0 << false;
        QTest::newRow("stopped among the ranges, four threads") << 4 << 2 << false;
        QTest::newRow("stopped while the stand-in is made") << 1 << 6 << false;
    }
    void meshBuiltUnlessStopped()
    {
        QFETCH(int, threads);
        QFETCH(int, stopAfter);
        QFETCH(bool, built);
        const int kept = CalculationPool().maxThreadCount();
        CalculationPool().setMaxThreadCount(threads);
        // A guard and not a plain reset, because the test returns early both for a stopped build
        // and on a failed check.
        const auto restore = qScopeGuard([&] { CalculationPool().setMaxThreadCount(kept); });
        const SplColourScale scale{100, 6};
        const auto coarser = QSharedPointer<const SplMesh>::create(Map(2000), scale);
        const QVector<Quad> map = Map(5000);
        // Atomic, since several pool threads may ask at the same time.
        std::atomic<int> asked{0};
        // The first stopAfter questions are answered no and later ones yes. With -1 the left side
        // is false, so the counter is not even touched.
        const auto mesh = SplMesh::Build(map, scale, coarser, [&] { return stopAfter >= 0 && asked++ >= stopAfter; });
        QCOMPARE(!mesh.isNull(), built);
        // A stopped build yields a null pointer, which leaves nothing to compare.
        if (!built)
            return;
        const SplMesh expected(map, scale, coarser);
        // The counts are compared first because the std::equal calls take their length from the
        // expected mesh and would read past the end of a shorter one.
        QCOMPARE(mesh->VertexCount(), expected.VertexCount());
        QVERIFY(std::equal(expected.Positions(), expected.Positions() + 3 * expected.VertexCount(), mesh->Positions()));
        QVERIFY(std::equal(expected.Colours(), expected.Colours() + 3 * expected.VertexCount(), mesh->Colours()));
        QCOMPARE(mesh->Lowest(), expected.Lowest());
        QCOMPARE(mesh->Highest(), expected.Highest());
        QCOMPARE(mesh->Map(), map);
        QCOMPARE(TileCounts(mesh->StandIns()), QList<int>{2000});
    }

    void recolouredMeshRecoloursItsStandIns()
    {
        const SplColourScale scale{100, 6};
        const SplColourScale other{80, 3};
        auto coarse = QSharedPointer<const SplMesh>::create(Map(1000), scale);
        const SplMesh fine(Map(SplMesh::StandInTiles + 1000), scale, coarse);
        QCOMPARE(fine.StandIns().size(), 1);
        // Gives a new mesh and leaves the old one in its scale, which the last colour comparison
        // relies on.
        const SplMesh recoloured = fine.Recoloured(other);
        QCOMPARE(recoloured.StandIns().size(), 1);
        const SplMesh& standIn = *recoloured.StandIns().first();
        QCOMPARE(standIn.Scale(), other);
        // The same colours as a mesh made in that scale from the start.
        const SplMesh direct(Map(1000), other);
        QCOMPARE(standIn.VertexCount(), direct.VertexCount());
        QVERIFY(std::equal(standIn.Colours(), standIn.Colours() + 3 * standIn.VertexCount(), direct.Colours()));
        // Shows that the two scales really colour this map differently, without which the check
        // above would prove little. At x = 80 the level is 70 dB: step 1 + floor(30 / 6) = 6 in
        // the first scale, 1 + floor(10 / 3) = 4 in the other.
        QVERIFY(!std::equal(
            standIn.Colours(), standIn.Colours() + 3 * standIn.VertexCount(), fine.StandIns().first()->Colours()));
        // Recolouring leaves the positions alone: 1000 tiles reach into a second row, hence a box
        // of 512 by 2.
        QCOMPARE(standIn.Lowest(), (std::array<float, 3>{{0, 0, 0}}));
        QCOMPARE(standIn.Highest(), (std::array<float, 3>{{512, 2, 0}}));
    }

    void estimateTiles_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("depth");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<int>("tiles");
        // Each direction is halved until a piece is no longer than the resolution, and the two
        // counts are multiplied. 10 m takes 16 pieces, as 10 / 8 = 1.25 is too long and 10 / 16 =
        // 0.625 fits; 3 m takes 4, together 64.
        QTest::newRow("10 m x 3 m at 1 m: 16 x 4") << 10.0 << 3.0 << 1.0 << 64;
        // 8 / 8 is exactly the resolution and already fits, so equality ends the halving.
        QTest::newRow("8 m x 2 m at 1 m: 8 x 2") << 8.0 << 2.0 << 1.0 << 16;
        QTest::newRow("20 m x 10 m at 4 m") << 20.0 << 10.0 << 4.0 << 32;
        QTest::newRow("20 m x 10 m at 0.5 m") << 20.0 << 10.0 << 0.5 << 2048;
        QTest::newRow("mid-lines no longer than the resolution") << 0.8 << 1.0 << 1.0 << 1;
        QTest::newRow("1 m and 1.5 m at 1 m: the exact length counts once") << 1.0 << 1.5 << 1.0 << 2;
        QTest::newRow("degenerate quad") << 0.0 << 0.0 << 1.0 << 1;
        // Halving never reaches a negative length, and comparisons with NaN are false, so a
        // resolution that is not positive gives one tile and starts no long or endless loop.
        QTest::newRow("zero resolution ends at once") << 10.0 << 3.0 << 0.0 << 1;
        QTest::newRow("negative resolution ends at once") << 10.0 << 3.0 << -1.0 << 1;
        QTest::newRow("NaN resolution ends at once") << 10.0 << 3.0 << qQNaN() << 1;
    }
    void estimateTiles()
    {
        QFETCH(double, width);
        QFETCH(double, depth);
        QFETCH(double, resolution);
        QFETCH(int, tiles);
        const Quad quad = Rectangle(width, depth);
        QCOMPARE(quad.lenghtX(), width);
        QCOMPARE(quad.lenghtY(), depth);
        QCOMPARE(quad.EstimateTiles(resolution), tiles);
    }

    void streamFormIsLittleEndianAndDecodesWithStruct()
    {
        const Quad quad = Rectangle(2.5, 1.25);
        const QByteArray bytes = Streamed(quad);
        // 1 + 4 * (1 + 5 * 8) = 165.
        QCOMPARE(bytes.size(), 165);

        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is not installed (scripts/install-deps.sh installs it)");
        // The record layout as an independent reader sees it: one version
        // byte, then four corners of a version byte and five doubles.
        const QString script = QStringLiteral("import struct,sys\n"
                                              "d=sys.stdin.buffer.read()\n"
                                              "assert len(d)==165, len(d)\n"
                                              "v=struct.unpack_from('<b',d,0)[0]\n"
                                              "out=[str(v)]\n"
                                              "for i in range(4):\n"
                                              "    r=struct.unpack_from('<b5d',d,1+41*i)\n"
                                              "    out.append(' '.join(repr(x) for x in r))\n"
                                              "print(';'.join(out))\n");
        // In the script's formats, < means little-endian without padding; native alignment would
        // put seven bytes between a version byte and its doubles. Corner i starts at 1 + 41 * i,
        // so corner 3 takes bytes 124 to 164.
        QProcess process;
        process.start(python, {QStringLiteral("-c"), script});
        QVERIFY(process.waitForStarted());
        process.write(bytes);
        // The script reads until its input ends. With the channel left open it would wait for
        // more, and waitForFinished would time out.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished());
        // A failed assert in the script ends it with a non-zero code.
        QCOMPARE(process.exitCode(), 0);
        // Each record prints its version, x, y, z, then the real and imaginary parts of the level.
        // The inputs are exact in binary, so repr gives them back as short decimals.
        QCOMPARE(QString::fromLatin1(process.readAllStandardOutput()).trimmed(),
            QStringLiteral(
                "1;1 0.0 0.0 0.0 1.0 0.0;1 2.5 0.0 0.0 2.0 0.0;1 2.5 1.25 0.0 3.0 0.0;1 0.0 1.25 0.0 4.0 0.0"));
    }

    void streamRoundTripAndVersions()
    {
        const Quad written = Rectangle(3.0, 7.0);
        QByteArray bytes = Streamed(written);
        {
            Quad read;
            QDataStream stream(bytes);
            stream.setByteOrder(QDataStream::LittleEndian);
            stream >> read;
            QVERIFY(read == written);
        }
        {
            // A quad of another version: one byte consumed, quad unchanged.
            QByteArray other = bytes;
            other[0] = 2;
            Quad read = Rectangle(1.0, 1.0);
            QBuffer buffer(&other);
            buffer.open(QIODevice::ReadOnly);
            QDataStream stream(&buffer);
            stream.setByteOrder(QDataStream::LittleEndian);
            // The 164 bytes after the version byte stay in the stream, so a caller that read on
            // would start inside the rejected record.
            stream >> read;
            QVERIFY(read == Rectangle(1.0, 1.0));
            QCOMPARE(buffer.pos(), qint64(1));
        }
    }

    void domReadAndWrite()
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Quad"));
        document.appendChild(element);
        const Quad written = Rectangle(4.0, 2.0);
        QVERIFY(written.Write(element));
        QCOMPARE(element.elementsByTagName(QStringLiteral("Point")).size(), 4);
        Quad read;
        QVERIFY(read.Read(element));
        QVERIFY(read == written);

        // Three points: corners 0 to 2 read, corner 3 keeps its value.
        element.removeChild(element.lastChildElement(QStringLiteral("Point")));
        // An element of another name ahead of the points must be passed over and not counted as a
        // corner.
        element.insertBefore(document.createElement(QStringLiteral("Other")), element.firstChild());
        // Starts from other values to show which corners get overwritten. Read returns false, yet
        // the three points it found are already in place, so after a failed read the quad is a mix
        // of old and new.
        Quad partial = Rectangle(9.0, 9.0);
        QVERIFY(!partial.Read(element));
        QVERIFY(partial.corner(2) == written.corner(2));
        QVERIFY(partial.corner(3) == Rectangle(9.0, 9.0).corner(3));
    }

    void measuringPointSignals()
    {
        MeasuringPoint point(QStringLiteral("A"), 1.0, 2.0, 3.0);
        QSignalSpy geometry(&point, &MeasuringPoint::GeometryChanged);
        QSignalSpy name(&point, &MeasuringPoint::NameChanged);
        // A change made through the Point base must reach the signal as well. x is already 1.0 and
        // GeometryChanged is still sent, whereas setName below stays silent for an equal name.
        Point& base = point;
        base.setX(1.0);
        QCOMPARE(geometry.count(), 1);
        point.setName(QStringLiteral("A"));
        QCOMPARE(name.count(), 0);
        point.setName(QStringLiteral("B"));
        QCOMPARE(name.count(), 1);
        // The copy takes over name and coordinates but has no parent, so no other object will
        // delete it.
        const MeasuringPoint copy(point);
        QCOMPARE(copy.name(), QStringLiteral("B"));
        QCOMPARE(copy.z(), 3.0);
        QVERIFY(!copy.parent());
    }
};

// The meshes are plain vertex and colour data and nothing is drawn, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestQuad)
#include "tst_quad.moc"
