/*
 * Builds projects in memory for part list tests: series plug-ins whose parts a test chooses,
 * source groups and cabinets that use them, and network devices. PartSeries keeps the numbers,
 * names and counts a test sets and answers the plug-in queries from them. PartListProject owns the
 * series, registers them with the plug-in host and puts the groups into the project's source group
 * manager. A test calls AddSeries first and passes the pointer on to the other calls; part names
 * go in before AddCabinet, which looks the name up at that moment.
 */
#pragma once

#include "../cabinetexport/FakeCabinetDescriptor.h"
#include "../plugins/TestSeriesPlugin.h"
#include "../projectfile/ProjectFileFixture.h"

#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Export/Controller/PartListModel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include <QMap>
#include <memory>
#include <vector>

namespace TestSupport
{

// A series whose part lists a test sets: cabinets (article number to
// name) and rigging parts. Groups count its parts by their cabinets (the
// series gives no count of its own) except for the rigging counts a test
// presets per group; "Hint" is counted when the series has a note.
class PartSeries : public TestSeriesPlugin
{
public:
    PartSeries(const QString& name, int priority) : TestSeriesPlugin(Table(name, priority)) {}

    // Cabinets come before rigging parts in the full list, each in the order added. A type other
    // than these three gives an empty list.
    QStringList GetPartNumbers(Trevalo::PartType type) const override
    {
        if (type == Trevalo::PartLoudspeakers)
            return cabinetNumbers;
        if (type == Trevalo::PartRiggingHardware)
            return riggingNumbers;
        return type == Trevalo::PartAll ? cabinetNumbers + riggingNumbers : QStringList();
    }
    QString GetPartName(const QString& partNumber) const override
    {
        // The hint has no entry in the names map; its text is the note itself. A number nobody
        // added gives an empty name.
        if (partNumber == PartListModel::HintPartNumber)
            return note;
        return names.value(partNumber);
    }
    int GetPartCount(const QObject* group, const QString& partNumber) const override
    {
        // The hint is counted only in the query without a group, as 1 or 0. This comes before the
        // preset lookup, so a preset under a null group cannot change it.
        if (!group && partNumber == PartListModel::HintPartNumber)
            return note.isEmpty() ? 0 : 1;
        const auto preset = rigging.constFind(qMakePair(group, partNumber));
        // -1 stands for "no count given" and differs from a preset 0, which is a count of none.
        return preset == rigging.constEnd() ? -1 : preset.value();
    }

    void AddCabinetPart(const QString& number, const QString& name)
    {
        cabinetNumbers << number;
        names.insert(number, name);
    }
    void AddRiggingPart(const QString& number, const QString& name)
    {
        riggingNumbers << number;
        // Adding a number twice lists it twice, while the map keeps just the later name.
        names.insert(number, name);
    }

    QStringList cabinetNumbers;
    QStringList riggingNumbers;
    QMap<QString, QString> names;
    // Keyed by the group's address and the part number, so a preset applies to that one group
    // object and not to others of the same series.
    QMap<QPair<const QObject*, QString>, int> rigging;
    QString note;

private:
    // Static because it runs before the base class is constructed, when no member may be used yet.
    static TestSeriesTable Table(const QString& name, int priority)
    {
        TestSeriesTable table;
        table.name = name;
        // The id follows from the priority alone: priority 3 gives 703. Series that need different
        // ids need different priorities.
        table.id = 700 + priority;
        table.priorities = {priority, priority, priority, priority};
        return table;
    }
};

// A project with series plug-ins filed in the plug-in host for the
// fixture's life, groups and cabinets of those series, and the device part
// names the application knows.
struct PartListProject
{
    PartListProject()
    {
        for (const auto& part : PartListModel::DeviceParts())
            fixture.application.m_partNames.insert(part.first, Trevalo::DeviceModelToString(part.second));
    }
    // Runs before the members are destroyed, so each series leaves the host while its object still
    // exists.
    ~PartListProject()
    {
        for (const auto& series : filed)
            PluginProvider::GetInstance()->RemovePlugin(series.get());
    }

    // Lower priority is listed first.
    PartSeries* AddSeries(const QString& name, int priority)
    {
        filed.push_back(std::make_unique<PartSeries>(name, priority));
        PluginProvider::GetInstance()->AddPlugin(filed.back().get());
        // The fixture keeps ownership. The pointer stays valid when more series are added, as the
        // vector moves the unique pointers and not the objects.
        return filed.back().get();
    }

    // Group must be constructible from the application and the services. With a null series the
    // group is added without one being set.
    template <typename Group>
    QSharedPointer<Group> Add(const QString& name, PartSeries* series)
    {
        QSharedPointer<Group> group(new Group(&fixture.application, services()));
        group->SetName(name);
        if (series)
            group->SetLoudspeakerSeries(series);
        manager()->AddSourceGroup(group);
        return group;
    }

    QSharedPointer<MainArrayController> AddMainArray(const QString& name, PartSeries* series, bool pair)
    {
        QSharedPointer<MainArrayController> array(new MainArrayController(&fixture.application, services(), true));
        array->SetName(name);
        if (series)
            array->SetLoudspeakerSeries(series);
        manager()->AddSourceGroup(array);
        // The pair setting is applied once the array belongs to the manager, unlike the name and
        // series, which are set before.
        array->SetPair(pair);
        return array;
    }

    // A cabinet of the series with that article number in the group.
    QSharedPointer<Loudspeaker> AddCabinet(SourceGroup_Abstract* group, PartSeries* series, const QString& number)
    {
        auto* descriptor = new FakeCabinetDescriptor(series);
        // Falls back to the article number when the series has no name for it, so a cabinet can
        // carry a number that was never added.
        descriptor->name = series->names.value(number, number);
        descriptor->partNumber = number;
        descriptor->type = Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion;
        descriptor->outline = {Point(0, 0, 0), Point(0, 1, 0), Point(0, 1, 1), Point(0, 0, 1)};
        // The cabinet is created with the id of the group it is then added to, so both refer to
        // the same group.
        QSharedPointer<Loudspeaker> cabinet(new Loudspeaker(group->GetUniqueId(), &fixture.application, services()));
        cabinet->SetDescriptor(descriptor, false, false);
        group->AddLoudspeaker(cabinet);
        return cabinet;
    }

    void AddNetworkDevices(const QString& model, int count)
    {
        for (int i = 0; i < count; ++i)
            fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(model);
    }

    SourceGroupsManager* manager() { return fixture.project.GetSourceGroupsManager(); }
    QSharedPointer<ProjectServiceProvider_Interface> services() { return fixture.project.GetProjectServiceProvider(); }

    ProjectFixture fixture;
    std::vector<std::unique_ptr<PartSeries>> filed;
};

} // namespace TestSupport
