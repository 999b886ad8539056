/*
 * Works out which loudspeaker series a project uses and how many of a part or device it needs.
 * Groups are turned into series names by AddGroupSeries, which splits a mixed group into the
 * series of its cabinets; GroupUsesSeries answers the reverse question for PartCount, so the two
 * must keep agreeing on what counts as mixed. Devices are counted apart from the series: a
 * DeviceCounter gathers the amplifier counts when it is made and adds the network devices at each
 * Count. Results are worked out from the project at the time of the call.
 */
#include "Export/Controller/PartListModel.h"

#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/SubArray.h"

namespace PartListModel
{
// Both constants get external linkage from the extern declarations in the included header; a
// namespace-scope const would otherwise be local to this source.
const QString HintPartNumber = QStringLiteral("Hint");
const QString RiggingPartsCaption = QStringLiteral("Rigging parts");

namespace
{
// An additional amplifier group of mixed series reports exactly this name;
// a mixed SUB array reports a longer one that begins with it.
const QString MixedSeriesName = QStringLiteral("Mixed");
// DevicePartNumbers cuts the device table after this many rows, so a new amplifier has to be
// inserted before the network rows and this number raised with it.
constexpr int AmplifierPartCount = 7;

// A list rather than a set, because callers rely on the order of first use. The search is linear,
// which suits the short lists of series.
void AddOnce(QStringList& list, const QString& name)
{
    if (!list.contains(name))
        list.append(name);
}

SourceGroupsManager* Groups(const Project_Interface* project)
{
    return project ? project->GetSourceGroupsManager() : nullptr;
}

// The distinct series of the cabinets of an additional amplifier group.
QList<LoudspeakerSeries_Interface*> CabinetSeries(const AdditionalAmplifierGroup* group)
{
    QList<LoudspeakerSeries_Interface*> series;
    for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
    {
        // A null cabinet, or one whose series object does not implement the interface, adds
        // nothing. Series are told apart by pointer, so ten cabinets of one plug-in give one
        // entry.
        LoudspeakerSeries_Interface* one = cabinet ? AsSeries(cabinet->GetLoudspeakerSeries()) : nullptr;
        if (one && !series.contains(one))
            series.append(one);
    }
    return series;
}

void AddGroupSeries(QStringList& names, const SourceGroup_Abstract* group)
{
    // A SUB array is asked for its list of names whether it is mixed or not, so its single series
    // name is not looked at here.
    if (const auto* subArray = qobject_cast<const SubArray*>(group))
    {
        for (const QString& name : subArray->GetLoudspeakerSeriesNames())
            AddOnce(names, name);
        return;
    }
    const QString name = group->GetLoudspeakerSeriesName();
    const auto* additional = qobject_cast<const AdditionalAmplifierGroup*>(group);
    // The class is tested along with the name because the cabinets can be read only from an
    // additional amplifier group.
    if (name == MixedSeriesName && additional)
    {
        for (LoudspeakerSeries_Interface* series : CabinetSeries(additional))
            AddOnce(names, series->GetName());
        return;
    }
    AddOnce(names, name);
}
} // namespace

const QList<QPair<QString, Trevalo::DeviceModel>>& DeviceParts()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QPair<QString, Trevalo::DeviceModel>> table = {
        {QStringLiteral("Z2400.000"), Trevalo::DeviceModelWren},
        {QStringLiteral("Z2410.000"), Trevalo::DeviceModelLinnet},
        {QStringLiteral("Z2420.000"), Trevalo::DeviceModelFinch},
        {QStringLiteral("Z2430.000"), Trevalo::DeviceModelOsprey},
        {QStringLiteral("Z2440.000"), Trevalo::DeviceModelHeron},
        {QStringLiteral("Z2450.000"), Trevalo::DeviceModelCurlew},
        {QStringLiteral("Z2460.000"), Trevalo::DeviceModelPlover},
        {QStringLiteral("Z2900.000"), Trevalo::DeviceModelBridgeon},
        {QStringLiteral("Z2910.000"), Trevalo::DeviceModelMatrixon},
    };
    return table;
}

QStringList DevicePartNumbers(Trevalo::PartType type)
{
    QStringList numbers;
    if (type != Trevalo::PartAll && type != Trevalo::PartAmplifiers)
        return numbers;
    // PartAll takes all nine rows; PartAmplifiers stops after seven, at Z2460.000.
    const int rows = type == Trevalo::PartAll ? DeviceParts().size() : AmplifierPartCount;
    for (int i = 0; i < rows; ++i)
        numbers.append(DeviceParts().at(i).first);
    return numbers;
}

LoudspeakerSeries_Interface* AsSeries(QObject* object)
{
    // qt_metacast returns the address of the interface part of the object as a void pointer,
    // already adjusted, so a static_cast is enough. It returns null when the class does not list
    // the interface.
    return object ? static_cast<LoudspeakerSeries_Interface*>(object->qt_metacast(LoudspeakerSeries_Interface_iid))
                  : nullptr;
}

QList<LoudspeakerSeries_Interface*> LoadedSeries()
{
    QList<LoudspeakerSeries_Interface*> series;
    for (QObject* plugin : PluginProvider::GetInstance()->GetPlugins(Trevalo::SourceGroupUndefined))
    {
        // Plug-ins that are no loudspeaker series drop out here; the order of the rest decides the
        // order of the series in the tables.
        if (LoudspeakerSeries_Interface* one = AsSeries(plugin))
            series.append(one);
    }
    return series;
}

QStringList SeriesInUse(const Project_Interface* project)
{
    QStringList names;
    const SourceGroupsManager* manager = Groups(project);
    if (!manager)
        return names;
    // SUB arrays are left to the loop below so that their series come last; a name already listed
    // keeps its earlier place.
    for (const QSharedPointer<SourceGroup_Abstract>& group : manager->GetSourceGroups(true, false, false, true))
        AddGroupSeries(names, group.data());
    for (const QSharedPointer<SubArray>& array : manager->GetSubArrays(true))
        AddGroupSeries(names, array.data());
    return names;
}

QStringList SeriesOfGroups(const QList<const QObject*>& groups)
{
    QStringList names;
    for (const QObject* object : groups)
    {
        if (const auto* group = qobject_cast<const SourceGroup_Abstract*>(object))
            AddGroupSeries(names, group);
    }
    return names;
}

bool GroupUsesSeries(const QObject* object, const LoudspeakerSeries_Interface* series)
{
    // The cast gives null for a null object as well as for another class, so one test covers both.
    const auto* group = qobject_cast<const SourceGroup_Abstract*>(object);
    if (!group || !series)
        return false;
    const QString name = group->GetLoudspeakerSeriesName();
    // A prefix test, unlike the exact one in AddGroupSeries, since both kinds of mixed group have
    // to get past it. A group of one series is settled here by comparing plug-in pointers.
    if (!name.startsWith(MixedSeriesName))
        return AsSeries(group->GetLoudspeakerSeries()) == series;
    // The list holds non-const pointers, hence the const_cast; the series is only compared.
    if (const auto* additional = qobject_cast<const AdditionalAmplifierGroup*>(group))
        return CabinetSeries(additional).contains(const_cast<LoudspeakerSeries_Interface*>(series));
    // A SUB array hands out names instead of plug-ins, so the match is by name.
    if (const auto* subArray = qobject_cast<const SubArray*>(group))
        return subArray->GetLoudspeakerSeriesNames().contains(series->GetName());
    return false;
}

int PartCount(const Project_Interface* project, const LoudspeakerSeries_Interface* series, const QString& partNumber)
{
    const SourceGroupsManager* manager = Groups(project);
    if (!series || !manager)
        return 0;
    int count = 0;
    for (const QSharedPointer<SourceGroup_Abstract>& group : manager->GetSourceGroups(true, true, false, true))
    {
        if (GroupUsesSeries(group.data(), series))
            count += group->GetPartCount(partNumber);
    }
    return count;
}

int DeviceCount(const Project_Interface* project, const QString& partName, const QList<Trevalo::SourceGroupType>& types)
{
    // Gathers the amplifier counts anew at each call; a loop over many names should keep one
    // DeviceCounter.
    return DeviceCounter(project, types).Count(partName);
}

DeviceCounter::DeviceCounter(const Project_Interface* project, const QList<Trevalo::SourceGroupType>& types)
    : m_project(project)
{
    // The project is not owned and must outlive the counter. Without a project or a manager the
    // hash stays empty and amplifiers count as 0.
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    if (const AmplifiersManager* amplifiers = devices ? devices->GetAmplifiersManager() : nullptr)
        m_amplifiers = amplifiers->GetRequiredAmplifierCounts(types);
}

int DeviceCounter::Count(const QString& partName) const
{
    DevicesManager* devices = m_project ? m_project->GetDevicesManager() : nullptr;
    if (!devices)
        return 0;
    // A model that is not in the hash yields 0. The amplifier share dates from the construction,
    // while the network share below is read at each call.
    int count = m_amplifiers.value(Trevalo::DeviceModelFromString(partName));
    if (const AudioNetworkDevicesManager* network = devices->GetAudioNetworkDevicesManager())
        count += network->GetAudioNetworkDeviceCount(partName);
    return count;
}

QList<Trevalo::SourceGroupType> AllGroupTypes()
{
    return {Trevalo::SourceGroupMainArray, Trevalo::SourceGroupSubArray, Trevalo::SourceGroupPointSource,
        Trevalo::SourceGroupAdditionalAmplifier};
}
} // namespace PartListModel
