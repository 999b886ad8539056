/*
 * Builds one fixed sample project in memory and turns it into seed files: a saved database, a
 * venue file, an XML project and exports of single source groups. FillSeedProject supplies the
 * content for the whole-project writers, while AddCabinetGroup and ExportGroup serve the seeds
 * made per loudspeaker series. Each public function works on a fixture of its own, so the calls
 * share no project, only the provider's plug-ins and fixed file names in the process's work
 * folder. Cabinets come from the loaded series plug-ins, so load those before asking for seeds
 * with cabinets. OpenAndSave goes the other way: it reads a given project file and writes what was
 * read to a second file.
 */
#include "FuzzProject.h"

#include "FuzzSupport.h"

#include "../projectfile/ProjectFileFixture.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QDate>
#include <QDomDocument>
#include <QFile>
#include <QScopedPointer>
#include <QSet>

namespace
{

using TestSupport::ProjectFixture;

// The kinds that are tried with cabinets. ExportGroup has a branch for the same three; the
// additional amplifier group of the seed is not among them.
const Trevalo::SourceGroupType CabinetGroupTypes[] = {
    Trevalo::SourceGroupMainArray, Trevalo::SourceGroupSubArray, Trevalo::SourceGroupPointSource};

// A few cabinets: enough for the joints between them, few enough to keep an
// input quick to read.
constexpr int SeedCabinetCount = 3;

// A null object, or one that does not implement the series interface, gives an empty name instead
// of a crash.
QString SeriesName(QObject* series)
{
    const auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series);
    return seriesInterface ? seriesInterface->GetName() : QString();
}

// The group is already in the manager when this returns, and null means it could not be added. The
// series is set before the count, as the cabinets come from it. Callers read the count back: 0
// means the series has no cabinet for this kind, even though SeedCabinetCount was requested.
QSharedPointer<SourceGroup_Abstract> AddCabinetGroup(
    SourceGroupsManager* groups, Trevalo::SourceGroupType type, QObject* series)
{
    QSharedPointer<SourceGroup_Abstract> group = groups->AddSourceGroup(type);
    if (!group)
        return group;
    group->SetName(SeriesName(series));
    group->SetLoudspeakerSeries(series);
    group->SetLoudspeakerCount(SeedCabinetCount);
    return group;
}

// The exported file of the group; empty when the export fails.
QByteArray ExportGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    // Successive exports reuse this one path. Removing the old file first keeps a failed export
    // from handing back the bytes of the previous group.
    const QString path = FuzzSupport::WorkPath(QStringLiteral("seed-group"));
    QFile::remove(path);
    bool exported = false;
    if (const auto array = group.objectCast<MainArrayController>())
        exported = array->ExportToFile(path);
    else if (const auto pointSources = group.objectCast<PointSourceGroup>())
        exported = pointSources->ExportToFile(path);
    else if (const auto subArray = group.objectCast<SubArray>())
        exported = subArray->ExportToFile(path);
    QFile file(path);
    // A group that matches none of the casts leaves exported false and ends here too, so its
    // result is empty like that of a failed export.
    if (!exported || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void FillSeedProject(ProjectFixture& fixture, FuzzProject::Cabinets cabinets = FuzzProject::Cabinets::None)
{
    TrevaloProject& project = fixture.project;
    project.SetName(QStringLiteral("Stadthalle – Saal 1"));
    project.SetAuthor(QStringLiteral("Zoë"));
    project.SetComments(QStringLiteral("two\nlines"));
    project.SetDate(QDate(2024, 5, 17));

    SourceGroupsManager* groups = project.GetSourceGroupsManager();
    groups->AddSourceGroup(Trevalo::SourceGroupMainArray)->SetName(QStringLiteral("Main L"));
    groups->AddSourceGroup(Trevalo::SourceGroupMainArray)->SetName(QStringLiteral("Main R"));
    groups->AddSourceGroup(Trevalo::SourceGroupSubArray)->SetName(QStringLiteral("Subs"));
    groups->AddSourceGroup(Trevalo::SourceGroupPointSource)->SetName(QStringLiteral("Bühne"));
    groups->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier)->SetName(QStringLiteral("Racks"));
    if (cabinets != FuzzProject::Cabinets::None)
    {
        for (const Trevalo::SourceGroupType type : CabinetGroupTypes)
        {
            for (QObject* series : PluginProvider::GetInstance()->GetPlugins(type))
            {
                const QSharedPointer<SourceGroup_Abstract> group = AddCabinetGroup(groups, type, series);
                // OfEverySeries keeps the group even when it has no cabinets. The lines below
                // apply only to OfFirstSeries, and only to a group that was really added.
                if (cabinets != FuzzProject::Cabinets::OfFirstSeries || !group)
                    continue;
                // Ends the search for this kind only; the outer loop goes on with the next kind.
                if (group->GetLoudspeakerCount() > 0)
                    break;
                // An empty group is taken out again before the next series is tried. If the first
                // series has no cabinet for a SUB array and the second has, only the second one's
                // group stays.
                groups->RemoveSourceGroup(group);
            }
        }
    }

    Snapshot* snapshot = project.GetSnapshotsManager()->AddSnapshot();
    snapshot->SetName(QStringLiteral("Levels"));
    constexpr int EntryCount = 4;
    for (int i = 0; i < EntryCount; ++i)
    {
        auto* entry = new SnapshotEntry(&fixture.application, project.GetProjectServiceProvider(), snapshot);
        entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
        entry->SetTargetChannel(i);
        entry->SetTargetProperty(QStringLiteral("Config_PotiLevel"));
        // Gives the channels different values: channels 1, 2 and 3 get -1.5, -3 and -4.5.
        entry->SetValue(-1.5 * i);
        snapshot->AddEntry(entry);
    }

    VenueManager* venue = project.GetVenueManager();
    const QSharedPointer<ProjectServiceProvider_Interface> services = project.GetProjectServiceProvider();
    auto* stalls = new TrapezoidalPlane(&fixture.application, services);
    stalls->SetName(QStringLiteral("Parkett"));
    // The corners run around the outline: a front edge 20 long at height 0, then a rear edge at
    // 15.5 raised to 1.25.
    stalls->SetPoints({Point(0, 0, 0), Point(20, 0, 0), Point(20, 15.5, 1.25), Point(0, 15.5, 1.25)});
    stalls->SetListenerHeight(1.2);
    venue->AddRoomObject(stalls);
    auto* balcony = new TrapezoidalPlane(&fixture.application, services);
    balcony->SetName(QStringLiteral("Balkon"));
    balcony->SetEnabled(false);
    balcony->SetPoints({Point(0, 0, 5), Point(10, 0, 5), Point(10, 4, 6), Point(0, 4, 6)});
    venue->AddRoomObject(balcony);
    auto* desk = new Cuboid(&fixture.application, services);
    desk->SetName(QStringLiteral("FOH"));
    desk->SetLength(2.0);
    desk->SetWidth(1.0);
    desk->SetHeight(1.1);
    desk->SetRotation(Point(0, 0, 12.5));
    venue->AddRoomObject(desk);
    // Comes after the last AddRoomObject, so that the order takes in all three objects.
    venue->RecalculateRoomObjectsOrder();
}

} // namespace

namespace FuzzProject
{

Trevalo::ReturnData SaveSeedProject(const QString& path, Cabinets cabinets)
{
    // Clears the side files as well as the database, because SQLite could apply a leftover journal
    // or WAL to the new file.
    FuzzSupport::RemoveDatabaseFiles(path);
    ProjectFixture fixture;
    FillSeedProject(fixture, cabinets);
    return fixture.project.WriteToFile(path);
}

int WriteSeedVenueFile(const QString& path)
{
    ProjectFixture fixture;
    FillSeedProject(fixture);
    return fixture.project.WriteVenueFile(path);
}

QByteArray SeedXmlProject(Cabinets cabinets)
{
    ProjectFixture fixture;
    FillSeedProject(fixture, cabinets);
    const QString venuePath = FuzzSupport::WorkPath(QStringLiteral("seed-project.kvjxv"));
    QFile venueFile(venuePath);
    QDomDocument document;
    // The order matters: the file is written, then opened, then parsed, and the first failure
    // gives an empty result. A return of 0 from WriteVenueFile counts as success.
    if (fixture.project.WriteVenueFile(venuePath) != 0 || !venueFile.open(QIODevice::ReadOnly)
        || !document.setContent(&venueFile))
        return {};
    QDomElement root = document.documentElement();

    // A group's document holds its list element (MainArrays, SubArrays, ...)
    // with the group, and a main array's partner after it.
    SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
    QSet<const SourceGroup_Abstract*> written;
    for (const QSharedPointer<SourceGroup_Abstract>& group : manager->GetSourceGroups(true, true, true, true))
    {
        if (written.contains(group.data()))
            continue;
        written.insert(group.data());
        if (const auto array = group.objectCast<MainArrayController>())
        {
            // The partner is already in this array's document. With a pair A and B, visiting A
            // marks both, so B is skipped later and not written twice.
            if (array->GetNext())
                written.insert(array->GetNext().data());
        }
        // The unused-channels group has no XML form.
        const QScopedPointer<QDomDocument> groupDocument(manager->GetDomForSourceGroup(group));
        if (!groupDocument)
            continue;
        const QDomElement list = groupDocument->documentElement();
        // Groups of one kind share a list element. The first one creates it by a shallow import,
        // which takes the tag and attributes only; later ones find it and add to it. The deep
        // import below then brings in the children, as copies that outlive groupDocument.
        QDomElement target = root.firstChildElement(list.tagName());
        if (target.isNull())
            target = root.appendChild(document.importNode(list, false)).toElement();
        for (QDomElement element = list.firstChildElement(); !element.isNull(); element = element.nextSiblingElement())
            target.appendChild(document.importNode(element, true));
    }
    return document.toByteArray(1);
}

QByteArray SeedGroupFile(Trevalo::SourceGroupType type)
{
    ProjectFixture fixture;
    FillSeedProject(fixture);
    SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
    for (const QSharedPointer<SourceGroup_Abstract>& group : manager->GetSourceGroups(true, true, true, true))
    {
        // Stops at the first match; a kind that no group has falls through to the empty result.
        if (group->GetType() == type)
            return ExportGroup(group);
    }
    return {};
}

QList<QPair<QString, QByteArray>> SeedGroupFilesWithCabinets(Trevalo::SourceGroupType type)
{
    QList<QPair<QString, QByteArray>> files;
    for (QObject* series : PluginProvider::GetInstance()->GetPlugins(type))
    {
        // A fresh project for each series, so that a group is exported from a project holding no
        // other series' group. The group handle is declared after the fixture and is therefore
        // released before it.
        ProjectFixture fixture;
        const QSharedPointer<SourceGroup_Abstract> group =
            AddCabinetGroup(fixture.project.GetSourceGroupsManager(), type, series);
        // A series without a cabinet for the kind leaves the group empty,
        // which the plain seed already is.
        if (group && group->GetLoudspeakerCount() == 0)
            continue;
        // A group that could not be added still gets an entry with empty content, so the caller
        // sees the failure by the series name.
        files.append(qMakePair(SeriesName(series), group ? ExportGroup(group) : QByteArray()));
    }
    return files;
}

void OpenAndSave(const QString& path)
{
    ProjectFixture fixture;
    const Trevalo::ReturnData opened = fixture.project.ReadDatabaseFile(path);
    FuzzSupport::Report("open", opened);
    if (opened.IsError())
        return;
    // The save goes to a fixed name in the work folder, and that file is deleted first, so path
    // must name a different file.
    const QString savedPath = FuzzSupport::WorkPath(QStringLiteral("saved.kvpr"));
    FuzzSupport::RemoveDatabaseFiles(savedPath);
    // A refused save is a sound outcome for a hostile file; only faults count.
    const Trevalo::ReturnData saved = fixture.project.WriteToFile(savedPath);
    FuzzSupport::Report("save", saved);
}

} // namespace FuzzProject
