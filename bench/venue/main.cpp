// Recalculations per second of the curved venue elements, plane look-ups
// per second under random points of an arena-sized venue, and venue XML
// writes and reads per second, on one core.

#include "Project/Controller/ProjectServiceProvider.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <functional>

namespace
{

constexpr qint64 MeasureMilliseconds = 1000;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

// Runs work until the time is up; calls per second.
double CallsPerSecond(const std::function<void(int)>& work)
{
    QElapsedTimer timer;
    timer.start();
    qint64 calls = 0;
    while (timer.elapsed() < MeasureMilliseconds)
        work(static_cast<int>(calls++));
    return calls / (timer.nsecsElapsed() / 1e9);
}

void Report(const QString& what, double rate)
{
    Out() << QString::asprintf("%-62s %12.0f /s  (%9.1f us each)\n", qPrintable(what), rate, 1e6 / rate);
    Out().flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    VenueManager venue(nullptr, services);

    // An arena: four superelliptic tiers, two arc-segment balconies and a
    // floor of quadrangular blocks.
    QList<EllipsoidalPlane*> tiers;
    for (int tier = 0; tier < 4; ++tier)
    {
        EllipsoidalPlane* ring = venue.CreateEllipsoidalPlane(nullptr);
        ring->SetAllParameters(
            0, 360, 40 + 12 * tier, 25 + 12 * tier, 4, 2 * tier, 52 + 12 * tier, 37 + 12 * tier, 4, 2 * tier + 6);
        tiers.append(ring);
    }
    for (int side = 0; side < 2; ++side)
    {
        CircularPlane* balcony = venue.CreateCircularPlane(nullptr);
        balcony->SetOuterRadiusA(120);
        balcony->SetOuterRadiusB(120);
        balcony->SetInnerRadiusA(100);
        balcony->SetInnerRadiusB(100);
        balcony->SetRotationZ(side * 180.0);
        balcony->SetInnerZ(12);
        balcony->SetOuterZ(18);
    }
    for (int row = 0; row < 6; ++row)
    {
        for (int column = 0; column < 6; ++column)
        {
            TrapezoidalPlane* block = venue.CreateTrapezoidalPlane(nullptr);
            block->SetOrigin(Point(-30 + 10 * column, -30 + 10 * row, 0));
        }
    }
    Out() << "venue: " << venue.GetRoomObjectCount(false) << " elements, " << venue.GetListeningPlanes().size()
          << " listening planes\n";

    Report(QStringLiteral("superelliptic tier recalculated (%1 planes)").arg(tiers.first()->GetPlanes().size()),
        CallsPerSecond([&](int) { tiers.first()->Calculate(); }));
    CircularPlane* large = venue.CreateCircularPlane(nullptr);
    large->SetOuterRadiusA(1800);
    large->SetOuterRadiusB(1800);
    large->SetSpanAngle(360);
    Report(QStringLiteral("arc segment of 1800 m recalculated (%1 planes)").arg(large->GetPlanes().size()),
        CallsPerSecond([&](int) { large->Calculate(); }));
    delete large;

    QRandomGenerator random(7);
    QList<Point> points;
    for (int i = 0; i < 4096; ++i)
        points.append(Point(random.bounded(200.0) - 100.0, random.bounded(200.0) - 100.0, random.bounded(20.0)));
    int found = 0;
    Report(QStringLiteral("plane under a point"), CallsPerSecond([&](int i) {
        found += venue.GetListeningPlaneContainingPoint(points.at(i % points.size())).isNull() ? 0 : 1;
    }));

    Report(QStringLiteral("venue element written"), CallsPerSecond([&](int) {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Venue"));
        document.appendChild(element);
        venue.Write(element);
    }));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Venue"));
    element.setAttribute(QStringLiteral("Version"), 9);
    document.appendChild(element);
    venue.Write(element);
    Report(QStringLiteral("venue element read into an empty venue"), CallsPerSecond([&](int) {
        VenueManager copy(nullptr, services);
        copy.Read(element);
    }));
    Out() << "points on a plane: " << found << "\n";
    return 0;
}
