// Recalculations per second of the curved venue elements, plane look-ups
// per second under random points of an arena-sized venue, and venue XML
// writes and reads per second, on one core. Then the import of venue files
// of 1 000 to 8 000 quadrangular planes, all of names of their own and all
// of one name, the same file imported again over the venue it brought (a
// venue replaced by one of its size, with the release of the old venue
// and of the read document that follows in a later turn), the read of the project file saved
// after the import, and the read of that file once every element row bears
// one name and the clearing of the venue read, each timed once and with
// the growth of its time per doubling (a time that grows linearly
// doubles), and beside the import and the replacement the venue's own work
// (elements walked through one by one, numbered names tried). Last, a
// venue file of 100 000 planes imported over the largest venue, which is
// refused before anything is replaced.
//
// Usage: bench_venue [largest element count] [smallest element count]
// (a size alone: both the same). BENCH_VENUE_KEEP=<folder> writes the
// files of each size there and keeps them (venue-<count>-<kind>.kvjxv and
// .kvpr, the project file as it was last read), to open in the program;
// BENCH_VENUE_SERIES=own or one runs only the files of names of their own
// or those of one name.

#include "projectfile/ProjectFileFixture.h"

#include "Project/Controller/ProjectServiceProvider.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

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

double Seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) * 1e-9;
}

// A venue file of count quadrangular planes side by side, written as the
// program writes one: every plane named name, or name and its number.
QString WriteVenueFile(const QString& path, int count, const QString& name, bool ownNames)
{
    QString planes;
    for (int i = 0; i < count; ++i)
    {
        const QString planeName = ownNames ? QStringLiteral("%1 %2").arg(name).arg(i) : name;
        const double x = (i % 100) * 12.0 - 600.0;
        const double y = (i / 100) * 12.0 - 600.0;
        planes += QStringLiteral("<RoomObject Name=\"%1\" Shape=\"1\" PlaneType=\"1\" Enabled=\"1\" "
                                 "Transparent=\"1\" Locked=\"0\" ListenerHeight=\"1.2\" Color=\"4294945280\" "
                                 "PrintColor=\"4294945280\" ParentVenueObjectId=\"0\" OrderIndex=\"%2\">"
                                 "<Origin x=\"%3\" y=\"%4\" z=\"0\"/><Rotation x=\"0\" y=\"0\" z=\"0\"/>"
                                 "<Scaling x=\"1\" y=\"1\" z=\"1\"/><P1 x=\"0\" y=\"5\" z=\"0\"/>"
                                 "<P2 x=\"10\" y=\"5\" z=\"0\"/><P3 x=\"10\" y=\"-5\" z=\"0\"/>"
                                 "<P4 x=\"0\" y=\"-5\" z=\"0\"/></RoomObject>")
                      .arg(planeName.toHtmlEscaped())
                      .arg(i + 1)
                      .arg(x)
                      .arg(y);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(QStringLiteral("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>%1"
                              "</Venue></Trevalo>\n")
                   .arg(planes)
                   .toUtf8());
    return path;
}

struct ImportFigures
{
    double import = 0.0;
    // The same file imported over the venue it brought.
    double replaced = 0.0;
    double projectRead = 0.0;
    // The same project file after every element row was given one name.
    double oneNameRead = 0.0;
    // The venue read last emptied, as a project is cleared.
    double cleared = 0.0;
    int elements = 0;
};

// Prints a figure as soon as it is measured (the slow ones take minutes).
void Print(const char* what, double seconds)
{
    Out() << QString::asprintf(" %s %7.3f s,", what, seconds);
    Out().flush();
}

// Reads the project file into a fresh project; 0 when it cannot be read.
// The project stays for what comes next when kept is given.
double ReadSeconds(const QString& projectPath, std::unique_ptr<TestSupport::ProjectFixture>* kept = nullptr)
{
    auto fixture = std::make_unique<TestSupport::ProjectFixture>();
    QElapsedTimer timer;
    timer.start();
    const Trevalo::ReturnData read = fixture->project.ReadDatabaseFile(projectPath);
    const double seconds = read.IsError() ? 0.0 : Seconds(timer);
    if (kept)
        *kept = std::move(fixture);
    return seconds;
}

// Imports the file into a fresh project, saves the project and reads the
// saved project file into another, then the same after every row was
// given one name, and clears that venue.
ImportFigures ImportAndReopen(const QString& venuePath, const QString& projectPath)
{
    ImportFigures figures;
    TestSupport::ProjectFixture first;
    QElapsedTimer timer;
    timer.start();
    if (first.project.ReadVenueFile(venuePath) != 0)
        return figures;
    figures.import = Seconds(timer);
    Print("import", figures.import);
    figures.elements = first.project.GetVenueManager()->GetRoomObjectCount(false);
    const VenueManager::WorkCounts before = VenueManager::Counts();
    timer.restart();
    if (first.project.ReadVenueFile(venuePath) != 0)
        return figures;
    // The old elements and the read document go in a turn after the
    // import's, as the program's event loop runs it: counted to the
    // replacement.
    for (const int quitAfterMs : {0, 2})
    {
        QEventLoop loop;
        QTimer::singleShot(quitAfterMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    figures.replaced = Seconds(timer);
    Print("replaced", figures.replaced);
    Out() << QString::asprintf(" %lld visits, %lld names,",
        static_cast<long long>(VenueManager::Counts().elementsVisited - before.elementsVisited),
        static_cast<long long>(VenueManager::Counts().namesTried - before.namesTried));
    QFile::remove(projectPath);
    if (!first.project.WriteToFile(projectPath).IsSuccess())
        return figures;
    figures.projectRead = ReadSeconds(projectPath);
    Print("project file read", figures.projectRead);
    {
        const TestSupport::SqlFile file(projectPath);
        if (!file.Exec(QStringLiteral("UPDATE VenueObjects SET Name = 'Floor'")))
            return figures;
    }
    std::unique_ptr<TestSupport::ProjectFixture> oneName;
    figures.oneNameRead = ReadSeconds(projectPath, &oneName);
    Print("of one name", figures.oneNameRead);
    timer.restart();
    oneName->project.GetVenueManager()->Clear();
    figures.cleared = Seconds(timer);
    Print("cleared", figures.cleared);
    return figures;
}

void ReportImports(int smallest, int largest)
{
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("BENCH_VENUE_KEEP");
    const QDir dir(kept.isEmpty() ? temporary.path() : kept);
    const QString series = qEnvironmentVariable("BENCH_VENUE_SERIES");
    for (const bool ownNames : {true, false})
    {
        if (!series.isEmpty() && series != (ownNames ? QLatin1String("own") : QLatin1String("one")))
            continue;
        Out() << (ownNames ? "\nvenue files of planes of names of their own\n"
                           : "\nvenue files of planes of one name\n");
        ImportFigures previous;
        for (int count = smallest; count <= largest; count *= 2)
        {
            const QString name =
                QStringLiteral("venue-%1-%2").arg(count).arg(ownNames ? QStringLiteral("own") : QStringLiteral("one"));
            const QString venue =
                WriteVenueFile(dir.filePath(name + QStringLiteral(".kvjxv")), count, QStringLiteral("Floor"), ownNames);
            Out() << QString::asprintf("%5d elements:", count);
            const ImportFigures figures = ImportAndReopen(venue, dir.filePath(name + QStringLiteral(".kvpr")));
            Out() << " " << figures.elements << " elements read\n";
            if (previous.import > 0.0 && figures.import > 0.0)
                Out() << QString::asprintf("        per doubling: x%.2f, x%.2f, x%.2f, x%.2f, x%.2f\n",
                    figures.import / previous.import, figures.replaced / previous.replaced,
                    figures.projectRead / previous.projectRead, figures.oneNameRead / previous.oneNameRead,
                    figures.cleared / previous.cleared);
            Out().flush();
            previous = figures;
        }
    }
    if (!series.isEmpty())
        return;
    // A venue far past the bound, over the largest: refused before it is
    // parsed, and the venue stays.
    TestSupport::ProjectFixture project;
    const QString largestVenue = WriteVenueFile(
        dir.filePath(QStringLiteral("venue-largest.kvjxv")), largest, QStringLiteral("Floor"), /*ownNames=*/true);
    constexpr int farPast = 100000;
    const QString hugeVenue = WriteVenueFile(
        dir.filePath(QStringLiteral("venue-100000.kvjxv")), farPast, QStringLiteral("Floor"), /*ownNames=*/true);
    if (project.project.ReadVenueFile(largestVenue) != 0)
        return;
    QElapsedTimer timer;
    timer.start();
    const int code = project.project.ReadVenueFile(hugeVenue);
    Out() << QString::asprintf("\n%d planes over %d: code %d after %.3f s, %d elements kept\n", farPast, largest, code,
        Seconds(timer), project.project.GetVenueManager()->GetRoomObjectCount(false));
    if (!kept.isEmpty())
        return;
    QFile::remove(largestVenue);
    QFile::remove(hugeVenue);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int largestImport = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8000;
    const int smallestImport = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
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
    ReportImports(smallestImport, largestImport);
    return 0;
}
