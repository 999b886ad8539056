// Builds the example projects of the staged program and its default
// project (what File > New starts from while "Start new project with
// example data" is on) through the model itself and saves them with the
// project's own save:
//
//   ExampleProjectBuilder <ExampleProjects folder> <PlugIns folder> <KvRemLib.db3> <default project>
//
// The remote-driver database is opened as the application opens it, so
// that the groups know their possible amplifier models and the amplifiers
// manager patches the cabinets as it does for a user.
//
// Each example goes to <folder>/<series>/ of the first line-array series
// that the staged plug-ins offer, or to <folder>/Miscellaneous/ when the
// build has none; the default project holds the same example as Arena. Exits
// with 0, or 1 when a project could not be saved.

#include "BatchServices.h"

#include "Application/Controller/RemoteDriverDatabase.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Data/Complex.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace
{
const QString MiscellaneousFolder = QStringLiteral("Miscellaneous");

// The series of the first plug-in filed for the group type, or null.
QObject* SeriesFor(Trevalo::SourceGroupType type)
{
    const QList<QObject*> plugins = PluginProvider::GetInstance()->GetPlugins(type);
    return plugins.isEmpty() ? nullptr : plugins.first();
}

QString SeriesName(QObject* series)
{
    const auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series);
    return seriesInterface ? seriesInterface->GetName() : QString();
}

// A quadrangular plane with the four corners in venue coordinates (the new
// plane's frame is the venue's), in the order the plane keeps them.
void AddPlane(TrevaloProject& project, BatchServices& services, const QString& name, const QList<Point>& points,
    double listenerHeight)
{
    auto* plane = new TrapezoidalPlane(&services, project.GetProjectServiceProvider());
    plane->SetName(name);
    plane->SetPoints(points);
    plane->SetListenerHeight(listenerHeight);
    project.GetVenueManager()->AddRoomObject(plane);
}

// One group of the type, named, with cabinets of the series when there is
// one.
QSharedPointer<SourceGroup_Abstract> AddGroup(
    SourceGroupsManager* groups, Trevalo::SourceGroupType type, const QString& name, int cabinets, const Point& origin)
{
    QSharedPointer<SourceGroup_Abstract> group = groups->AddSourceGroup(type);
    if (!group)
        return group;
    group->SetName(name);
    if (QObject* series = SeriesFor(type))
    {
        group->SetLoudspeakerSeries(series);
        group->SetLoudspeakerCount(cabinets);
    }
    group->SetOrigin(origin);
    return group;
}

// A system rack with an amplifier even when no cabinet asked for one.
void EnsureAmplifier(TrevaloProject& project, const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    AmplifiersManager* amplifiers = project.GetDevicesManager()->GetAmplifiersManager();
    if (!amplifiers->GetAmplifiers().isEmpty())
        return;
    const Trevalo::DeviceModel model =
        groups.isEmpty() ? Trevalo::DeviceModelUnknown : groups.first()->GetAmplifierType();
    (void)amplifiers->AddAmplifier(model == Trevalo::DeviceModelUnknown ? Trevalo::DeviceModelOsprey : model);
}

bool BuildArena(const QString& path)
{
    BatchServices services;
    TrevaloProject project(&services);
    services.SetProject(&project);
    project.SetupManagers();
    project.SetName(QStringLiteral("Arena"));
    project.SetAuthor(QStringLiteral("Trevalo"));
    project.SetDate(QDate(2026, 1, 15));
    project.SetComments(QStringLiteral(
        "An arena with a paired main array, a SUB array, front fills and delays on additional amplifiers."));
    // Stored, not left to the reader's fallback: the toolbar's temperature
    // and the project settings' unit buttons then agree from the start.
    project.GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(Units::Metric, Celsius);

    constexpr double SeatedHeight = 1.2;
    constexpr double StandingHeight = 1.7;
    // Corners front left, back left, back right, front right, the back
    // edge lying ahead of the front edge and "left" on its left: in the
    // opposite order the plane keeps only its front edge. Floor and tribune
    // run back from the stage at x = 0; the balcony from its low edge
    // towards the side wall.
    AddPlane(project, services, QStringLiteral("Floor"),
        {Point(2, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(2, -15, 0)}, StandingHeight);
    AddPlane(project, services, QStringLiteral("Tribune"),
        {Point(42, 18, 1), Point(60, 18, 10), Point(60, -18, 10), Point(42, -18, 1)}, SeatedHeight);
    AddPlane(project, services, QStringLiteral("Balcony left"),
        {Point(10, 20, 6), Point(10, 26, 9), Point(38, 26, 9), Point(38, 20, 6)}, SeatedHeight);
    project.GetVenueManager()->RecalculateRoomObjectsOrder();
    // The venue page draws its 3D preview solid and says so on opening: the
    // example holds it already, so that looking at it changes nothing.
    project.GetViewManager()->SetShowSolid(ViewPropertiesType::Venue, true);

    SourceGroupsManager* groups = project.GetSourceGroupsManager();
    constexpr int MainCabinets = 12;
    constexpr int SubCabinets = 8;
    constexpr int FrontFillCabinets = 4;
    constexpr int DelayCabinets = 4;
    QList<QSharedPointer<SourceGroup_Abstract>> patched;
    // A main array is created as a left/right pair.
    patched << AddGroup(groups, Trevalo::SourceGroupMainArray, QStringLiteral("Main"), MainCabinets, Point(0, -8, 12));
    if (const auto main = patched.last().objectCast<MainArrayController>())
    {
        if (const QSharedPointer<MainArrayController> right = main->GetNext())
            patched << right;
    }
    patched << AddGroup(groups, Trevalo::SourceGroupSubArray, QStringLiteral("SUB"), SubCabinets, Point(0, 0, 0));
    patched << AddGroup(
        groups, Trevalo::SourceGroupPointSource, QStringLiteral("Front fills"), FrontFillCabinets, Point(1, 0, 1.2));
    // The delay cabinets under the balcony and at the tribune's front edge
    // are not simulated, but they need amplifier channels, names on the
    // amplifiers and a place in the part list: an additional amplifier
    // group with the cabinets its series offers by default.
    if (const QSharedPointer<SourceGroup_Abstract> delays =
            groups->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier))
    {
        delays->SetName(QStringLiteral("Delays"));
        delays->SetLoudspeakerCount(DelayCabinets);
        patched << delays;
    }
    patched.removeAll(QSharedPointer<SourceGroup_Abstract>());
    EnsureAmplifier(project, patched);

    QFile::remove(path);
    const Trevalo::ReturnData saved = project.WriteToFile(path);
    if (saved.IsError())
    {
        std::fprintf(stderr, "Could not save %s: %s\n", qPrintable(path), qPrintable(saved.message));
        return false;
    }
    std::printf("Example project %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    Trevalo::RegisterCommonMetaTypes();
    Point::RegisterMetaTypes();
    Complex::RegisterMetaTypes();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5)
    {
        std::fprintf(stderr,
            "usage: ExampleProjectBuilder <ExampleProjects folder> <PlugIns folder> <KvRemLib.db3> "
            "<default project>\n");
        return 2;
    }
    const Trevalo::ReturnData database = RemoteDriverDatabase::Open(arguments.at(3));
    if (database.IsError())
    {
        std::fprintf(stderr, "%s\n", qPrintable(database.message));
        return 1;
    }
    PluginProvider* plugins = PluginProvider::GetInstance();
    plugins->SetPluginDirectory(arguments.at(2));
    const Trevalo::ReturnData loaded = plugins->LoadPlugins();
    if (!loaded.IsSuccess())
        std::fprintf(stderr, "%s\n", qPrintable(loaded.message));

    const QString seriesName = SeriesName(SeriesFor(Trevalo::SourceGroupMainArray));
    const QString folder =
        arguments.at(1) + QLatin1Char('/') + (seriesName.isEmpty() ? MiscellaneousFolder : seriesName);
    if (!QDir().mkpath(folder))
    {
        std::fprintf(stderr, "Could not create %s\n", qPrintable(folder));
        return 1;
    }
    const QString defaultProject = arguments.at(4);
    if (!QDir().mkpath(QFileInfo(defaultProject).absolutePath()))
    {
        std::fprintf(stderr, "Could not create the folder of %s\n", qPrintable(defaultProject));
        return 1;
    }
    const bool built = BuildArena(folder + QStringLiteral("/Arena.kvpr")) && BuildArena(defaultProject);
    plugins->Clear();
    RemoteDriverDatabase::Close();
    return built ? 0 : 1;
}
