// The hidden-path index of the venue's opaque planes: every path answered
// as the plain test of every plane answers it, on every kind of element
// and on the paths where a box test could cut a hit off (corners, edges,
// ends on a plane, paths along a plane, edges two planes share); the
// venue's copy following its changes, also while a calculation's thread
// asks for it; and the work per path growing with the logarithm of the
// planes, not with the planes.

#include "VenueTestSupport.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/HiddenPathIndex.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

using Planes = QList<QSharedPointer<ListeningPlane>>;

namespace
{
struct Path
{
    Point listeningPoint;
    Point source;
};

Point Corner(const ListeningPlane& plane, int k)
{
    return plane.GetPoints(false).at(k % 4);
}

Point Normal(const ListeningPlane& plane)
{
    const Point a = Corner(plane, 1) - Corner(plane, 0);
    const Point b = Corner(plane, 2) - Corner(plane, 0);
    const Point n = a.CrossProduct(b);
    return n / n.Length();
}

// Unit vectors spread over the sphere, the same every run.
QList<Point> Directions(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<Point> directions;
    while (directions.size() < count)
    {
        const Point d(random.bounded(2.0) - 1.0, random.bounded(2.0) - 1.0, random.bounded(2.0) - 1.0);
        const double length = d.Length();
        if (length > 0.1 && length <= 1.0)
            directions.append(d / length);
    }
    return directions;
}

// Paths through point from both sides, and paths that end at it (as a
// listening point, then as a source).
void Through(const Point& point, QList<Path>& paths, quint32 seed)
{
    for (const Point& d : Directions(6, seed))
    {
        paths.append({point + d * 7.0, point - d * 9.0});
        paths.append({point, point - d * 9.0});
        paths.append({point + d * 7.0, point});
    }
}

// The points of the edge from a to b where a hit may lie within the test's
// tolerance or just beyond it, with outward the edge's outward direction in
// the plane.
QList<Point> NearEdge(const Point& a, const Point& b, const Point& outward)
{
    // The test takes a hit within a thousandth of the edges beyond them.
    const double reach = 0.001 * (b - a).Length();
    QList<Point> points;
    for (double along : {0.0, 0.25, 0.5, 1.0})
        for (double out : {-0.002, 0.0, 0.00001, 0.0005, 0.001, 0.002})
            points.append(a + (b - a) * along + outward * out);
    for (double along : {0.0, 0.5, 1.0})
        for (double share : {0.5, 0.99, 1.01, 1.5, 2.5, 4.0})
            points.append(a + (b - a) * along + outward * (share * reach));
    return points;
}

QList<Path> CornerPaths(const Planes& planes)
{
    QList<Path> paths;
    quint32 seed = 1;
    for (const auto& plane : planes)
        for (int k = 0; k < 4; ++k)
        {
            const Point corner = Corner(*plane, k);
            const Point centre = (Corner(*plane, 0) + Corner(*plane, 2)) * 0.5;
            const Point outward = (corner - centre) / (corner - centre).Length();
            const double edges = (Corner(*plane, k + 1) - corner).Length() + (Corner(*plane, k + 3) - corner).Length();
            for (double out : {0.0, 0.0005, 0.001, 0.003, 0.0005 * edges, 0.001 * edges, 0.002 * edges})
                Through(corner + outward * out, paths, seed++);
        }
    return paths;
}

QList<Path> EdgePaths(const Planes& planes, const std::function<bool(const Point&, const Point&)>& edgeWanted)
{
    QList<Path> paths;
    quint32 seed = 100;
    for (const auto& plane : planes)
    {
        const Point normal = Normal(*plane);
        // Both triangles' edges, the diagonal they share among them.
        const int edges[5][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}};
        for (const auto& edge : edges)
        {
            const Point a = Corner(*plane, edge[0]);
            const Point b = Corner(*plane, edge[1]);
            if (!edgeWanted(a, b))
                continue;
            Point outward = (b - a).CrossProduct(normal);
            outward = outward / outward.Length();
            for (const Point& point : NearEdge(a, b, outward))
                Through(point, paths, seed++);
        }
    }
    return paths;
}

QList<Path> OnPlanePaths(const Planes& planes)
{
    QList<Path> paths;
    QRandomGenerator random(7);
    for (const auto& plane : planes)
    {
        const Point normal = Normal(*plane);
        for (int i = 0; i < 6; ++i)
        {
            const double s = random.bounded(1.0);
            const double r = random.bounded(1.0 - s);
            const Point on = Corner(*plane, 0) + (Corner(*plane, 1) - Corner(*plane, 0)) * s
                + (Corner(*plane, 2) - Corner(*plane, 0)) * r;
            for (double off : {0.0, 0.0005, -0.0005, 0.002})
            {
                const Point end = on + normal * off;
                paths.append({end, end + normal * 5.0 + Point(1, 2, 0)});
                paths.append({end, end - normal * 5.0 + Point(-2, 1, 0)});
                paths.append({end + normal * 4.0, end});
                paths.append({end - normal * 4.0, end});
            }
        }
    }
    return paths;
}

QList<Path> AlongPlanePaths(const Planes& planes)
{
    QList<Path> paths;
    for (const auto& plane : planes)
    {
        const Point normal = Normal(*plane);
        const Point a = Corner(*plane, 0);
        const Point c = Corner(*plane, 2);
        const Point b = Corner(*plane, 1);
        const Point d = Corner(*plane, 3);
        for (double off : {0.0, 0.0001, -0.0001, 0.001, -0.001, 0.01})
        {
            const Point lift = normal * off;
            // Across the plane, from beyond one corner to beyond the other.
            paths.append({c + (c - a) * 0.5 + lift, a - (c - a) * 0.5 + lift});
            paths.append({d + (d - b) * 0.3 + lift, b - (b - d) * 0.3 + lift});
            // Ending inside it, and within it.
            paths.append({(a + c) * 0.5 + lift, a - (c - a) + lift});
            paths.append({(a + c) * 0.5 + (b - a) * 0.2 + lift, (a + c) * 0.5 - (b - a) * 0.2 + lift});
        }
    }
    return paths;
}

QList<Path> RandomPaths(const Planes& planes, int count)
{
    double low[3] = {1e9, 1e9, 1e9};
    double high[3] = {-1e9, -1e9, -1e9};
    for (const auto& plane : planes)
        for (const Point& p : plane->GetPoints(false))
        {
            const double c[3] = {p.x(), p.y(), p.z()};
            for (int axis = 0; axis < 3; ++axis)
            {
                low[axis] = std::min(low[axis], c[axis] - 2.0);
                high[axis] = std::max(high[axis], c[axis] + 2.0);
            }
        }
    QRandomGenerator random(11);
    const auto any = [&] {
        return Point(low[0] + random.bounded(high[0] - low[0]), low[1] + random.bounded(high[1] - low[1]),
            low[2] + random.bounded(high[2] - low[2]));
    };
    QList<Path> paths;
    for (int i = 0; i < count; ++i)
        paths.append({any(), any()});
    return paths;
}

bool SameCorner(const Point& a, const Point& b)
{
    return (a - b).Length() < 1e-6;
}

// Whether another plane of planes has an edge from a to b, either way.
bool Shared(const Planes& planes, const Point& a, const Point& b)
{
    int holders = 0;
    for (const auto& plane : planes)
        for (int k = 0; k < 4; ++k)
        {
            const Point p = Corner(*plane, k);
            const Point q = Corner(*plane, k + 1);
            if ((SameCorner(p, a) && SameCorner(q, b)) || (SameCorner(p, b) && SameCorner(q, a)))
                ++holders;
        }
    return holders > 1;
}

// A floor of tiles of side metres over 60 x 60 m and a balcony of as many
// over its back half, 6 m up: each tile a plane of its own.
Planes FloorAndBalcony(int columns, double side)
{
    Planes planes;
    const auto tile = [&](double x, double y, double z) {
        auto plane = QSharedPointer<ListeningPlane>::create();
        plane->SetPoints({Point(x, y, z), Point(x + side, y, z), Point(x + side, y + side, z), Point(x, y + side, z)});
        plane->Validate();
        planes.append(plane);
    };
    for (int j = 0; j < columns / 2; ++j)
        for (int i = 0; i < columns; ++i)
            tile(i * side, 2.0 * j * side, 0.0);
    for (int j = 0; j < columns / 2; ++j)
        for (int i = 0; i < columns; ++i)
            tile(i * side, 30.0 + j * side, 6.0);
    return planes;
}
} // namespace

class tst_HiddenPathIndex : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::VenueServices> m_venue;
    std::unique_ptr<VenueManager> m_manager;

    // The elements of a kind, placed and turned so that no plane lies on
    // an axis plane alone.
    void AddElements(const QString& kind)
    {
        const bool all = kind == QLatin1String("every kind");
        if (all || kind == QLatin1String("trapezoidal"))
        {
            // On the axes: its edges are its box's.
            m_manager->CreateTrapezoidalPlane(nullptr)->SetOrigin(Point(-40, -40, 0));
            auto* plane = m_manager->CreateTrapezoidalPlane(nullptr);
            plane->SetOrigin(Point(2, 3, 0));
            plane->SetRotationZ(20);
            auto* raked = m_manager->CreateTrapezoidalPlane(nullptr);
            raked->SetFrontZ(1.0);
            raked->SetBackZ(6.0);
            raked->SetFrontWidth(8.0);
            raked->SetBackWidth(20.0);
            raked->SetOrigin(Point(-20, 10, 0));
            raked->SetRotationZ(-25);
        }
        if (all || kind == QLatin1String("triangular"))
        {
            auto* triangle = m_manager->CreateTriangularPlane(nullptr);
            triangle->SetOrigin(Point(-8, 4, 1));
            triangle->SetRotationZ(-35);
            triangle->SetRotationX(30);
        }
        if (all || kind == QLatin1String("circular ring segments"))
        {
            auto* arc = m_manager->CreateCircularPlane(nullptr);
            arc->SetOrigin(Point(30, -5, 0));
            arc->SetRotationZ(15);
        }
        if (all || kind == QLatin1String("elliptical"))
        {
            auto* ring = m_manager->CreateEllipsoidalPlane(nullptr);
            ring->SetOrigin(Point(0, 60, 2));
        }
        if (all || kind == QLatin1String("cuboid faces"))
        {
            auto* box = m_manager->CreateCuboid(nullptr);
            box->SetOrigin(Point(5, -12, 0));
            box->SetRotationZ(30);
            box->SetRotationY(10);
        }
        // Listening planes are made transparent.
        for (RoomObject* element : m_manager->GetRoomObjects(false, false))
            element->SetTransparent(false);
        m_manager->UpdateTransparencyMode();
    }

    // An opaque standing wall, and the points 5 m in front of its centre
    // and behind it.
    auto* AddWall(Point& front, Point& behind)
    {
        auto* wall = m_manager->CreateTrapezoidalPlane(nullptr);
        wall->SetRotationX(90);
        wall->SetTransparent(false);
        m_manager->UpdateTransparencyMode();
        const QList<Point> corners = wall->GetPlanes().first()->GetPoints(false);
        const Point centre = (corners.at(0) + corners.at(2)) * 0.5;
        const Point normal = Normal(*wall->GetPlanes().first());
        front = centre + normal * 5.0;
        behind = centre - normal * 5.0;
        return wall;
    }

private slots:
    void init()
    {
        m_venue = std::make_unique<TestSupport::VenueServices>();
        m_manager = std::make_unique<VenueManager>(&m_venue->application, m_venue->services);
    }

    void cleanup()
    {
        m_manager.reset();
        m_venue.reset();
    }

    void answersAsEveryPlaneTested_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("paths");
        const QStringList kinds = {QStringLiteral("trapezoidal"), QStringLiteral("triangular"),
            QStringLiteral("circular ring segments"), QStringLiteral("elliptical"), QStringLiteral("cuboid faces"),
            QStringLiteral("every kind")};
        const QStringList families = {QStringLiteral("grazing corners"), QStringLiteral("grazing edges"),
            QStringLiteral("shared edges"), QStringLiteral("ends on a plane"), QStringLiteral("along a plane"),
            QStringLiteral("anywhere")};
        for (const QString& kind : kinds)
            for (const QString& family : families)
            {
                // Planes of one piece share no edge with another.
                if (family == QLatin1String("shared edges")
                    && (kind == QLatin1String("trapezoidal") || kind == QLatin1String("triangular")))
                    continue;
                QTest::newRow(qPrintable(kind + QLatin1String(", ") + family)) << kind << family;
            }
    }

    void answersAsEveryPlaneTested()
    {
        QFETCH(QString, kind);
        QFETCH(QString, paths);
        AddElements(kind);
        const Planes planes = m_manager->GetNonTransparentListeningPlanes();
        QVERIFY(!planes.isEmpty());
        const std::shared_ptr<const HiddenPathIndex> index = m_manager->GetHiddenPathIndex();
        QCOMPARE(index->PlaneCount(), planes.size());
        QList<Path> tested;
        if (paths == QLatin1String("grazing corners"))
            tested = CornerPaths(planes);
        else if (paths == QLatin1String("grazing edges"))
            tested = EdgePaths(planes, [](const Point&, const Point&) { return true; });
        else if (paths == QLatin1String("shared edges"))
            tested = EdgePaths(planes, [&](const Point& a, const Point& b) { return Shared(planes, a, b); });
        else if (paths == QLatin1String("ends on a plane"))
            tested = OnPlanePaths(planes);
        else if (paths == QLatin1String("along a plane"))
            tested = AlongPlanePaths(planes);
        else
            tested = RandomPaths(planes, 20000);
        QVERIFY2(tested.size() >= 20, qPrintable(QString::number(tested.size())));
        int hidden = 0;
        for (const Path& path : qAsConst(tested))
        {
            const bool expected = ListeningPlane::HidesPath(planes, path.listeningPoint, path.source);
            hidden += expected ? 1 : 0;
            if (index->HidesPath(path.listeningPoint, path.source) != expected)
                QFAIL(qPrintable(QStringLiteral("from %1 to %2: the index says %3")
                                     .arg(QString::fromLatin1(TestSupport::Text(path.source)),
                                         QString::fromLatin1(TestSupport::Text(path.listeningPoint)),
                                         expected ? QStringLiteral("seen") : QStringLiteral("hidden"))));
        }
        // Asked as blocks, as a map asks (HidePaths): each path's listening
        // point seen from a bundle of sources a centimetre apart around its
        // own (a bundle as thin as a cabinet's grazes what the path
        // grazes), and the paths in runs of 64 (bundles as wide as the
        // venue).
        constexpr int Run = 64;
        for (int first = 0; first < tested.size(); first += Run)
        {
            const int n = std::min(Run, int(tested.size()) - first);
            std::vector<Point> listening;
            std::vector<Point> sources;
            for (int i = 0; i < n; ++i)
            {
                listening.push_back(tested.at(first + i).listeningPoint);
                sources.push_back(tested.at(first + i).source);
            }
            bool blockHidden[Run];
            index->HidePaths(listening.data(), 1, sources.data(), 1, n, blockHidden);
            for (int i = 0; i < n; ++i)
                QVERIFY2(blockHidden[i] == ListeningPlane::HidesPath(planes, listening[i], sources[i]),
                    qPrintable(QStringLiteral("path %1 of a run").arg(first + i)));
        }
        // At most a thousand bundles (the random family holds 20 000 paths).
        const int step = std::max(1, int(tested.size()) / 1000);
        for (int k = 0; k < tested.size(); k += step)
        {
            const Path& path = tested.at(k);
            Point sources[27];
            int n = 0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz)
                        sources[n++] = path.source + Point(0.01 * dx, 0.01 * dy, 0.01 * dz);
            bool blockHidden[27];
            index->HidePaths(&path.listeningPoint, 0, sources, 1, n, blockHidden);
            for (int i = 0; i < n; ++i)
                if (blockHidden[i] != ListeningPlane::HidesPath(planes, path.listeningPoint, sources[i]))
                    QFAIL(qPrintable(QStringLiteral("from %1 of a bundle to %2: the index says %3")
                                         .arg(QString::fromLatin1(TestSupport::Text(sources[i])),
                                             QString::fromLatin1(TestSupport::Text(path.listeningPoint)),
                                             blockHidden[i] ? QStringLiteral("hidden") : QStringLiteral("seen"))));
        }
        // Both answers among the paths, the table tests what it names; but
        // a path along coplanar planes alone is never hidden.
        QVERIFY2(hidden < tested.size(), qPrintable(QString::number(hidden)));
        QVERIFY2(hidden > 0 || paths == QLatin1String("along a plane"), qPrintable(QString::number(hidden)));
    }

    // Transparent and disabled elements hide nothing; the copy the venue
    // hands out follows each change and stays as it was for its holder.
    void venueCopyFollowsTheVenue()
    {
        Point front;
        Point behind;
        auto* wall = AddWall(front, behind);
        const std::shared_ptr<const HiddenPathIndex> before = m_manager->GetHiddenPathIndex();
        QVERIFY(before->HidesPath(behind, front));
        QCOMPARE(m_manager->GetHiddenPathIndex(), before);

        wall->SetTransparent(true);
        const std::shared_ptr<const HiddenPathIndex> transparent = m_manager->GetHiddenPathIndex();
        QVERIFY(transparent != before);
        QCOMPARE(transparent->PlaneCount(), 0);
        QVERIFY(!transparent->HidesPath(behind, front));
        // The holder's copy is the venue as it was.
        QVERIFY(before->HidesPath(behind, front));

        wall->SetTransparent(false);
        QVERIFY(m_manager->GetHiddenPathIndex()->HidesPath(behind, front));
        wall->SetEnabled(false);
        QVERIFY(!m_manager->GetHiddenPathIndex()->HidesPath(behind, front));
        wall->SetEnabled(true);
        QVERIFY(m_manager->GetHiddenPathIndex()->HidesPath(behind, front));
        wall->SetOrigin(Point(0, 0, 50));
        QVERIFY(!m_manager->GetHiddenPathIndex()->HidesPath(behind, front));
    }

    // A calculation's thread asks for the index while the GUI thread
    // takes a change of the venue: it is handed the copy that stands (it
    // makes none, anotherThreadNeverMakesTheIndex), and one of the old
    // planes is not kept past the change.
    void anIndexBuiltDuringAChangeIsNotKept()
    {
        constexpr int planes = 400;
        for (int i = 0; i < planes; ++i)
            m_manager->CreateTrapezoidalPlane(nullptr)->SetOrigin(Point(3.0 * i, 0, 0));
        for (RoomObject* element : m_manager->GetRoomObjects(false, false))
            element->SetTransparent(false);
        m_manager->UpdateTransparencyMode();
        const int expected = HiddenPathIndex(m_manager->GetNonTransparentListeningPlanes(), nullptr).PlaneCount();
        QVERIFY(expected >= planes);

        std::atomic<bool> stop{false};
        std::atomic<int> built{0};
        std::thread asker([&] {
            while (!stop.load())
            {
                m_manager->GetHiddenPathIndex();
                built.fetch_add(1);
            }
        });
        int stale = 0;
        int changes = 0;
        // Enough changes that the asker builds during many of them.
        const int enough = 200;
        while (changes < enough || built.load() < enough)
        {
            m_manager->UpdateTransparencyMode();
            ++changes;
            if (m_manager->GetHiddenPathIndex()->PlaneCount() != expected)
                ++stale;
        }
        stop.store(true);
        asker.join();
        QCOMPARE(stale, 0);
    }

    // Another thread never makes the index: it would read the planes while
    // this thread moves them. It is handed the copy that stands, or, with
    // none, one of no plane, and that ask is counted; the next ask here
    // makes the copy of the planes as they are.
    void anotherThreadNeverMakesTheIndex()
    {
        Point front;
        Point behind;
        AddWall(front, behind);
        const auto askedElsewhere = [this] {
            std::shared_ptr<const HiddenPathIndex> index;
            std::thread asker([&] { index = m_manager->GetHiddenPathIndex(); });
            asker.join();
            return index;
        };
        const quint64 refusedBefore = VenueManager::IndexAsksRefusedOffItsThread();
        const std::shared_ptr<const HiddenPathIndex> none = askedElsewhere();
        QVERIFY(none);
        QCOMPARE(none->PlaneCount(), 0);
        QCOMPARE(VenueManager::IndexAsksRefusedOffItsThread() - refusedBefore, quint64(1));
        const std::shared_ptr<const HiddenPathIndex> made = m_manager->GetHiddenPathIndex();
        QVERIFY(made->HidesPath(behind, front));
        QCOMPARE(askedElsewhere(), made);
        QCOMPARE(VenueManager::IndexAsksRefusedOffItsThread() - refusedBefore, quint64(1));
    }

    // A level plane's box is level: the tolerance of a hit lies in the
    // plane, so paths that end a listener's height above a floor of
    // 400 m (its in-plane tolerance reaches 1.7 m) test no plane.
    void levelFloorIsNotTestedFromAbove()
    {
        const Planes floor = FloorAndBalcony(2, 400.0).mid(0, 1);
        const HiddenPathIndex index(floor, nullptr);
        QCOMPARE(index.PlaneCount(), 1);
        const HiddenPathIndex::Counts before = HiddenPathIndex::TotalCounts();
        Point points[64];
        for (int i = 0; i < 64; ++i)
            points[i] = Point(5.0 + 6.0 * i, 200.0, 1.2);
        const Point source(200.0, -10.0, 12.0);
        bool hidden[64];
        index.HidePaths(points, 1, &source, 0, 64, hidden);
        for (int i = 0; i < 64; ++i)
            QVERIFY(!index.HidesPath(points[i], source) && !hidden[i]);
        const HiddenPathIndex::Counts after = HiddenPathIndex::TotalCounts();
        QCOMPARE(after.paths - before.paths, qint64(128));
        QCOMPARE(after.planeTests - before.planeTests, qint64(0));
        // Below the floor a path is hidden.
        QVERIFY(index.HidesPath(Point(200.0, 200.0, -1.0), source));
    }

    // The count is taken where the work is done; a test of every plane
    // would count the planes for each path.
    void testsPerPathGrowWithTheLogarithmOfThePlanes_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("100 planes") << 10;
        QTest::newRow("1 600 planes") << 40;
        QTest::newRow("10 000 planes") << 100;
    }

    void testsPerPathGrowWithTheLogarithmOfThePlanes()
    {
        QFETCH(int, columns);
        const Planes planes = FloorAndBalcony(columns, 60.0 / columns);
        const HiddenPathIndex index(planes, nullptr);
        const int count = planes.size();
        QCOMPARE(index.PlaneCount(), count);
        QRandomGenerator random(3);
        QList<Path> paths;
        for (int i = 0; i < 2000; ++i)
        {
            const double x = random.bounded(60.0);
            const double y = random.bounded(60.0);
            const bool balcony = y >= 30.0 && random.bounded(2) == 0;
            const Point listening(x, y, balcony ? 7.2 : 1.2);
            const Point source(random.bounded(60.0), -5.0 - random.bounded(10.0), 2.0 + random.bounded(12.0));
            paths.append({listening, source});
        }
        const HiddenPathIndex::Counts before = HiddenPathIndex::TotalCounts();
        int hidden = 0;
        for (const Path& path : qAsConst(paths))
            hidden += index.HidesPath(path.listeningPoint, path.source) ? 1 : 0;
        const HiddenPathIndex::Counts after = HiddenPathIndex::TotalCounts();
        QCOMPARE(after.paths - before.paths, qint64(paths.size()));
        const double planeTests = double(after.planeTests - before.planeTests) / paths.size();
        const double boxTests = double(after.boxTests - before.boxTests) / paths.size();
        const double log2 = std::log2(double(count));
        qInfo("%d planes: %.2f plane tests and %.1f box tests a path, %d of %d paths hidden", count, planeTests,
            boxTests, hidden, int(paths.size()));
        QVERIFY(hidden > 0 && hidden < paths.size());
        QVERIFY2(planeTests <= 2.0 * log2, qPrintable(QString::number(planeTests)));
        QVERIFY2(boxTests <= 12.0 * log2, qPrintable(QString::number(boxTests)));
        // The answers are the plain test's, on a share of the paths.
        for (int i = 0; i < paths.size(); i += 10)
            QCOMPARE(index.HidesPath(paths.at(i).listeningPoint, paths.at(i).source),
                ListeningPlane::HidesPath(planes, paths.at(i).listeningPoint, paths.at(i).source));
    }
};

QTEST_GUILESS_MAIN(tst_HiddenPathIndex)
#include "tst_hiddenpathindex.moc"
