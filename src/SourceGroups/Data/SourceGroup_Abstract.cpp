/*
 * Keeps the state that the kinds of source group share and the operations on their cabinets.
 * Methods fetch the cabinet list with GetAllLoudspeakers, change their copy and hand it back with
 * SetAllLoudspeakers; the fetched list alone changes nothing. Setters with a signal store the new
 * value first and then emit, and the constructor chains several of these signals to Modified. The
 * setters ending in "Directly" store a value without signals or follow-up work. Unique ids are
 * registered through the project service provider, so it has to be in place before an id is taken.
 */
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/StringHelpers.h"

#include <QDomElement>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// An origin moves in steps of 1 mm or more. The comparison allows for the
// rounding of the difference: 2.001 - 2.0 is a little less than 0.001.
constexpr double OriginResolution = 0.001;
constexpr double OriginTolerance = 1e-9;

bool IsOriginStep(double delta)
{
    return std::abs(delta) >= OriginResolution - OriginTolerance;
}

bool DiffersByResolution(const Point& a, const Point& b)
{
    // Each axis is judged alone: 0.0009 on all three axes is no difference, although the distance
    // is about 0.0016.
    return IsOriginStep(a.x() - b.x()) || IsOriginStep(a.y() - b.y()) || IsOriginStep(a.z() - b.z());
}
} // namespace

// Without an application the group keeps its initial field values: no provider, no registered id
// and no connections.
SourceGroup_Abstract::SourceGroup_Abstract(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent, quint64 uniqueId)
    : QObject(parent), m_application(application)
{
    if (!m_application)
        return;
    m_projectServiceProvider = services;
    // The provider is stored first because the registration needs it. Callers in this class pass 0
    // when they have no particular id to ask for.
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeSourceGroup, uniqueId);
    m_color = QColor(Qt::gray);
    m_amplifierType = Trevalo::DeviceModelOsprey;
    // The first remote id the project's devices leave free; a group made
    // before its project has its devices keeps the invalid id.
    Project_Interface* project = GetProject();
    if (DevicesManager* devices = project ? project->GetDevicesManager() : nullptr)
        m_defaultRemoteId =
            devices->GetUnusedRemoteId(static_cast<unsigned int>(Amplifier::GetMaxSubnet(Trevalo::DeviceModelOsprey)));
    ConnectOwnSignals();
}

// Builds a fresh QObject without a parent, so the other group's parent and connections are not
// taken over. The cabinets are not copied here; CopyLoudspeakers makes copies of those.
SourceGroup_Abstract::SourceGroup_Abstract(const SourceGroup_Abstract& other)
    : SourceGroup_Abstract(other.m_application, other.m_projectServiceProvider, nullptr, 0)
{
    if (m_projectServiceProvider && other.m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    // The id from the delegated constructor gives way to the other group's id. Both groups then
    // carry the same id until one of them calls TakeNewUniqueId.
    SetUniqueId(other.m_uniqueId);
    CopyFields(other);
}

SourceGroup_Abstract& SourceGroup_Abstract::operator=(const SourceGroup_Abstract& other)
{
    // Needed for more than speed: CopyFields clears the function group, so assigning a group to
    // itself would make it lose its membership.
    if (this == &other)
        return *this;
    m_application = other.m_application;
    // This group keeps its own provider pointer; just the data behind it is taken over.
    if (m_projectServiceProvider && other.m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    SetUniqueId(other.m_uniqueId);
    CopyFields(other);
    return *this;
}

SourceGroup_Abstract::~SourceGroup_Abstract() = default;

// Assigns the fields without signals, so whoever displays the group has to be told separately.
void SourceGroup_Abstract::CopyFields(const SourceGroup_Abstract& other)
{
    m_color = other.m_color;
    m_amplifierType = other.m_amplifierType;
    m_name = other.m_name;
    m_possibleAmplifierTypes = other.m_possibleAmplifierTypes;
    m_shownInCollisionView = other.m_shownInCollisionView;
    m_containsLoudspeakersWithBalloonData = other.m_containsLoudspeakersWithBalloonData;
    m_containsLoudspeakersWithoutBalloonData = other.m_containsLoudspeakersWithoutBalloonData;
    m_containsUnmutedLoudspeakersWithoutBalloonData = other.m_containsUnmutedLoudspeakersWithoutBalloonData;
    m_type = other.m_type;
    m_loudspeakerSeries = other.m_loudspeakerSeries;
    m_linkMode = other.m_linkMode;
    m_origin = other.m_origin;
    m_size = other.m_size;
    // A copy starts outside any function group; it joins one through SetFunctionGroup.
    m_functionGroup = nullptr;
}

// MechanicsChanged leads to AcousticChanged, and that to Modified, so a change of mechanics needs
// a single emit. Call this once per object: a second call would double the connections and with
// them each Modified. GetProject needs the application, so that must be set before.
void SourceGroup_Abstract::ConnectOwnSignals()
{
    connect(this, &SourceGroup_Abstract::MechanicsChanged, this, &SourceGroup_Abstract::AcousticChanged);
    connect(this, &SourceGroup_Abstract::AcousticChanged, this, &SourceGroup_Abstract::Modified);
    connect(this, &SourceGroup_Abstract::ShowInCollisionViewChanged, this, &SourceGroup_Abstract::Modified);
    // The direct connection makes Modified go out before the emit of DefaultRemIdChanged returns,
    // whichever thread emits it.
    connect(
        this, &SourceGroup_Abstract::DefaultRemIdChanged, this, &SourceGroup_Abstract::Modified, Qt::DirectConnection);
    connect(this, &SourceGroup_Abstract::FunctionGroupChanged, this, &SourceGroup_Abstract::Modified);
    if (Project_Interface* project = GetProject())
    {
        if (FunctionGroupsManager* functionGroups = project->GetFunctionGroupsManager())
        {
            // m_functionGroup is a plain pointer to an object owned elsewhere. This connection and
            // the next one reset it before it can dangle, and the third drops a group whose mode
            // no longer fits.
            connect(functionGroups, &FunctionGroupsManager::FunctionGroupRemoved, this,
                &SourceGroup_Abstract::OnFunctionGroupRemoved);
            // Clearing deletes the groups without a removal signal.
            connect(functionGroups, &FunctionGroupsManager::FunctionGroupsAboutToBeCleared, this,
                [this]() { m_functionGroup = nullptr; });
            connect(functionGroups, &FunctionGroupsManager::FunctionGroupModeChanged, this,
                &SourceGroup_Abstract::OnFunctionGroupModeChanged);
        }
    }
}

Project_Interface* SourceGroup_Abstract::GetProject() const
{
    // Null without an application or without an open project, which is why callers test the
    // result.
    return m_application ? m_application->GetProject() : nullptr;
}

void SourceGroup_Abstract::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    m_projectServiceProvider = services;
}

void SourceGroup_Abstract::SetColor(QColor color)
{
    if (color != m_color)
        m_color = color;
}

QString SourceGroup_Abstract::GetName() const
{
    return m_name;
}

// Joining from no group resets combined inputs; moving from one group to another or leaving a
// group only emits the signal. The group pointer is stored, not owned.
void SourceGroup_Abstract::SetFunctionGroup(FunctionGroup* group)
{
    if (group == m_functionGroup)
        return;
    FunctionGroup* previous = m_functionGroup;
    // Stored before either emit, so that a listener calling GetFunctionGroup sees the new group.
    // The old one is kept aside for the signal.
    m_functionGroup = group;
    if (previous)
    {
        emit FunctionGroupChanged(previous, group);
        return;
    }
    // Joining a function group: a channel fed by both inputs takes input
    // source 0 again.
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        if (channel && channel->IsInputSourceCombined())
            channel->SetInputSource(0);
    }
    emit FunctionGroupChanged(nullptr, group);
}

// If the lookup finds no group, the current one stays. SetFunctionGroupDirectly clears it in that
// case.
void SourceGroup_Abstract::SetFunctionGroup(int id)
{
    Project_Interface* project = GetProject();
    FunctionGroupsManager* functionGroups = project ? project->GetFunctionGroupsManager() : nullptr;
    if (!functionGroups)
        return;
    if (FunctionGroup* group = functionGroups->GetFunctionGroup(id))
        SetFunctionGroup(group);
}

void SourceGroup_Abstract::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeSourceGroup, m_uniqueId);
}

// Requests a channel for each cabinet that has none and is not linked. Renaming comes after the
// requests, so that channels assigned in direct response to the signal are named too, and Reset
// comes last, when both are done.
void SourceGroup_Abstract::Initialize()
{
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        if (cabinet && !cabinet->GetAmplifierOutputChannel() && !cabinet->IsLinked())
            emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), m_amplifierType, Amplifier::InputModeUnknown);
    }
    RenameAmplifierChannels();
    emit Reset();
}

void SourceGroup_Abstract::SetShowInCollisionView(bool show)
{
    if (show == m_shownInCollisionView)
        return;
    m_shownInCollisionView = show;
    emit ShowInCollisionViewChanged(show);
}

// Clears only the linked flag; the pointers to the link partners stay. ClearLinkSources resets
// those as well.
void SourceGroup_Abstract::UnlinkCabinets()
{
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        if (cabinet)
            cabinet->SetLinked(false);
    }
}

// Can be const because it changes the cabinets and not the group's own fields.
void SourceGroup_Abstract::ClearLinkSources() const
{
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        if (!cabinet)
            continue;
        cabinet->SetLinked(false);
        cabinet->SetLinkingSinkLoudspeaker(nullptr);
        cabinet->SetLinkingSourceLoudspeaker(nullptr);
    }
}

int SourceGroup_Abstract::GetPartCount(const QString& partNumber) const
{
    Q_UNUSED(partNumber)
    return 0;
}

QString SourceGroup_Abstract::GetLoudspeakerSeriesName() const
{
    // The cast gives null for an unset series as well as for an object of another type, and both
    // yield an empty name.
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_loudspeakerSeries);
    return series ? series->GetName() : QString();
}

QObject* SourceGroup_Abstract::GetLoudspeakerSeries() const
{
    return m_loudspeakerSeries;
}

// The list has exactly one entry, which is null when no usable series is set, so callers must
// check the entry and not the list size.
QList<LoudspeakerSeries_Interface*> SourceGroup_Abstract::GetLoudspeakerSeriesList(
    const QString& seriesName, bool mixed) const
{
    Q_UNUSED(seriesName)
    Q_UNUSED(mixed)
    return {qobject_cast<LoudspeakerSeries_Interface*>(m_loudspeakerSeries)};
}

// The setters for the origin end here. The point is clipped first and compared afterwards, so a
// request outside the bounds that clips back to the current place changes nothing. From x = 2.0, a
// request for 2.0005 is dropped and one for 2.001 is stored. No signal is emitted.
void SourceGroup_Abstract::StoreOrigin(const Point& origin)
{
    Point clipped = m_application ? m_application->ClipPointToBounds(origin, 0.0) : origin;
    // One axis with a full step is enough to store the whole point, including smaller changes on
    // the other two axes.
    if (DiffersByResolution(clipped, m_origin))
        m_origin = Point(clipped.x(), clipped.y(), clipped.z());
}

void SourceGroup_Abstract::SetOrigin(const Point& origin)
{
    StoreOrigin(origin);
}

void SourceGroup_Abstract::SetOriginX(double x)
{
    // The unchanged y and z go along because clipping works on a whole point.
    StoreOrigin(Point(x, m_origin.y(), m_origin.z()));
}

void SourceGroup_Abstract::SetOriginY(double y)
{
    StoreOrigin(Point(m_origin.x(), y, m_origin.z()));
}

void SourceGroup_Abstract::SetOriginZ(double z)
{
    StoreOrigin(Point(m_origin.x(), m_origin.y(), z));
}

// Small moves are dropped, not added up: ten moves of 0.0004 leave the origin where it is, while
// one move of 0.004 shifts it.
void SourceGroup_Abstract::MoveOrigin(const Point& delta)
{
    if (IsOriginStep(delta.x()) || IsOriginStep(delta.y()) || IsOriginStep(delta.z()))
        SetOrigin(Point(m_origin.x() + delta.x(), m_origin.y() + delta.y(), m_origin.z() + delta.z()));
}

QDateTime SourceGroup_Abstract::GetRemarkableChangeDate() const
{
    return m_remarkableChangeDate;
}

void SourceGroup_Abstract::SetRemarkableChangeDate(const QDateTime& date)
{
    m_remarkableChangeDate = date;
}

Loudspeaker* SourceGroup_Abstract::GetCenterLoudspeaker() const
{
    // There is no centre cabinet at this level, so callers must be ready for null.
    return nullptr;
}

Trevalo::LinkMode SourceGroup_Abstract::GetLinkMode() const
{
    return m_linkMode;
}

void SourceGroup_Abstract::SetLinkMode(Trevalo::LinkMode mode)
{
    if (mode == m_linkMode)
        return;
    m_linkMode = mode;
    // Runs after the mode is stored and before the signal, so that the links are worked out for
    // the new mode and listeners find them finished.
    CalculateLinkingObjects();
    emit LinkModeChanged(mode);
}

// Empty here. It is called for each cabinet that AddLoudspeaker, InsertNewLoudspeaker or
// ReadCabinets takes in, with DisconnectSignals as its counterpart.
void SourceGroup_Abstract::ConnectSignals(QSharedPointer<Loudspeaker> cabinet)
{
    Q_UNUSED(cabinet)
}

void SourceGroup_Abstract::SetName(const QString& name)
{
    QString shortened = name;
    if (shortened.length() > MaxNameLength)
        StringHelpers::ElideStringInTheMiddle(shortened, MaxNameLength);
    // The shortened name is what gets compared, so setting the same overlong name twice emits one
    // signal.
    if (shortened == m_name)
        return;
    m_name = shortened;
    // The amplifiers are named before the signal, so listeners find both names up to date.
    NameAmplifiers(true);
    emit NameChanged(m_name);
}

// The pointer is stored without taking ownership, and existing cabinets keep their descriptors.
void SourceGroup_Abstract::SetLoudspeakerSeries(QObject* series)
{
    if (series == m_loudspeakerSeries)
        return;
    m_loudspeakerSeries = series;
    emit LoudspeakerSeriesChanged(series);
}

void SourceGroup_Abstract::ResetRemarkableChangeDate()
{
    SetRemarkableChangeDate(QDateTime::currentDateTimeUtc());
}

// ReadCabinets calls this before the cabinet reads its element, so stored values come after this
// default.
void SourceGroup_Abstract::SetupLoudspeaker(QSharedPointer<Loudspeaker> cabinet)
{
    if (cabinet)
        cabinet->SetMounting(Trevalo::MountingStacked);
}

// Neighbours run against the list order: "next" is the cabinet before and "previous" the one
// after. With three cabinets, the middle one has next = 0 and previous = 2, the first has no next
// and the last no previous. These are plain pointers, so this must run again after cabinets were
// added, removed or moved.
void SourceGroup_Abstract::CalculateRiggingList()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets =
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false);
    for (int i = 0; i < cabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        if (!cabinet)
            continue;
        cabinet->SetNextObject(i > 0 ? cabinets.at(i - 1).data() : nullptr);
        cabinet->SetPreviousObject(i + 1 < cabinets.size() ? cabinets.at(i + 1).data() : nullptr);
        cabinet->CalculateRiggingList();
    }
}

void SourceGroup_Abstract::DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const
{
    Q_UNUSED(cabinet)
}

quint64 SourceGroup_Abstract::GetUniqueId() const
{
    return m_uniqueId;
}

void SourceGroup_Abstract::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeSourceGroup, m_uniqueId, id);
}

int SourceGroup_Abstract::GetMaxNameLength()
{
    return MaxNameLength;
}

bool SourceGroup_Abstract::GetGainReduction() const
{
    return m_gainReduction;
}

void SourceGroup_Abstract::SetGainReduction(bool enabled)
{
    m_gainReduction = enabled;
}

Trevalo::SourceGroupType SourceGroup_Abstract::GetType() const
{
    return m_type;
}

// Set the type before reading: the translation of older cabinet names and the element looked for
// during import depend on it.
void SourceGroup_Abstract::SetType(Trevalo::SourceGroupType type)
{
    m_type = type;
}

Size SourceGroup_Abstract::GetSize() const
{
    return m_size;
}

void SourceGroup_Abstract::SetSize(const Size& size)
{
    // Dimensions are compared exactly, without the 1 mm step that applies to the origin.
    if (size.width() != m_size.width() || size.height() != m_size.height() || size.depth() != m_size.depth())
        m_size = size;
}

QColor SourceGroup_Abstract::GetColor() const
{
    return m_color;
}

FunctionGroup* SourceGroup_Abstract::GetFunctionGroup() const
{
    return m_functionGroup;
}

bool SourceGroup_Abstract::IsShownInCollisionView() const
{
    return m_shownInCollisionView;
}

RemoteId SourceGroup_Abstract::GetDefaultRemoteId() const
{
    return m_defaultRemoteId;
}

// An equal id emits nothing, so setting it again does not mark the group as modified.
void SourceGroup_Abstract::SetDefaultRemoteId(const RemoteId& id)
{
    if (id == m_defaultRemoteId)
        return;
    m_defaultRemoteId = id;
    emit DefaultRemIdChanged();
}

Trevalo::DeviceModel SourceGroup_Abstract::GetAmplifierType() const
{
    return m_amplifierType;
}

QString SourceGroup_Abstract::GetAmplifierTypeString() const
{
    return Trevalo::DeviceModelToString(m_amplifierType);
}

QStringList SourceGroup_Abstract::GetPossibleAmplifierTypes() const
{
    return m_possibleAmplifierTypes;
}

Point SourceGroup_Abstract::GetOrigin() const
{
    return m_origin;
}

QSharedPointer<ProjectServiceProvider_Interface> SourceGroup_Abstract::GetProjectServiceProvider() const
{
    return m_projectServiceProvider;
}

ApplicationExtended_Interface* SourceGroup_Abstract::GetApplication() const
{
    return m_application;
}

bool SourceGroup_Abstract::ContainsLoudspeakersWithBalloonData() const
{
    // This flag and the two after it are stored results, as recent as the last
    // CheckLoudspeakersForBalloonData.
    return m_containsLoudspeakersWithBalloonData;
}

bool SourceGroup_Abstract::ContainsLoudspeakersWithoutBalloonData() const
{
    return m_containsLoudspeakersWithoutBalloonData;
}

bool SourceGroup_Abstract::ContainsUnmutedLoudspeakersWithoutBalloonData() const
{
    return m_containsUnmutedLoudspeakersWithoutBalloonData;
}

bool SourceGroup_Abstract::IsSelectedSource() const
{
    Project_Interface* project = GetProject();
    const SourceGroupsManager* manager = project ? project->GetSourceGroupsManager() : nullptr;
    if (!manager)
        return false;
    const QList<QSharedPointer<SourceGroup_Abstract>> selected = manager->GetSelectedSources();
    // Compares objects and not unique ids, because a copied group can carry the same id as its
    // source.
    return std::any_of(selected.cbegin(), selected.cend(),
        [this](const QSharedPointer<SourceGroup_Abstract>& group) { return group.data() == this; });
}

bool SourceGroup_Abstract::IsSelectedSourceForAlignment() const
{
    Project_Interface* project = GetProject();
    const SourceGroupsManager* manager = project ? project->GetSourceGroupsManager() : nullptr;
    // Without a selection the pointer is null and never equals this, so no separate check is
    // needed.
    return manager && manager->GetSelectedSourceForAlignment().data() == this;
}

// Includes linked cabinets but not child loudspeakers. An empty pointer means that no cabinet has
// the id.
QSharedPointer<Loudspeaker> SourceGroup_Abstract::GetLoudspeaker(quint64 id) const
{
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        if (cabinet && cabinet->GetUniqueId() == id)
            return cabinet;
    }
    return {};
}

void SourceGroup_Abstract::AddLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    if (!cabinet)
        return;
    QList<QSharedPointer<Loudspeaker>> cabinets =
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false);
    // A cabinet already in the list is left alone; adding it again would also connect its signals
    // twice.
    if (cabinets.contains(cabinet))
        return;
    cabinets.append(cabinet);
    SetAllLoudspeakers(cabinets);
    ConnectSignals(cabinet);
}

// Does not take the cabinet out of the list; RemoveFromOwnList does that afterwards.
void SourceGroup_Abstract::AnnounceLoudspeakerRemoval(const QSharedPointer<Loudspeaker>& cabinet)
{
    if (!cabinet)
        return;
    // Disconnected first, so that whatever the cabinet emits during the two signals below no
    // longer reaches connections made by ConnectSignals.
    DisconnectSignals(cabinet);
    emit LoudspeakerAboutToBeRemoved(cabinet);
    emit AmplifierChannelUnneededByLoudspeaker(cabinet.data(), false);
}

// Removes from the end or adds behind the last cabinet until the count fits. Growing from 3 to 5
// asks for a cabinet after index 2 and then after index 3; an empty list passes -1. The size is
// fetched anew each time because a single call may change it by something other than one. A
// negative count does nothing.
void SourceGroup_Abstract::ResizeLoudspeakerList(int count)
{
    if (count < 0)
        return;
    while (GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size() > count)
    {
        const int before = GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size();
        RemoveLoudspeaker(GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).last(), true);
        // A removal without effect ends the work, since the loop could not finish. The requested
        // count may therefore not be reached; the same holds for adding below.
        if (GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size() >= before)
            return;
    }
    while (GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size() < count)
    {
        const int before = GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size();
        AddLoudspeaker(before - 1, -1);
        if (GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size() <= before)
            return;
    }
}

void SourceGroup_Abstract::SetInputTypeOfAmplifiers(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, Amplifier::DeviceInputMode mode)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        // An amplifier that feeds several of these cabinets gets the same call once for each of
        // them.
        if (channel && channel->GetAmplifier())
            channel->GetAmplifier()->SetInputType(mode, false);
    }
}

void SourceGroup_Abstract::SetInputSourceOfChannels(const QList<QSharedPointer<Loudspeaker>>& cabinets, int inputSource)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr)
            channel->SetInputSource(inputSource);
    }
}

void SourceGroup_Abstract::TakeNewUniqueId()
{
    // The id left was copied with a reference of this group's own.
    quint64 left = m_uniqueId;
    // The new id is registered while the old one is still taken, so the two cannot coincide.
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeSourceGroup, 0);
    // Works on the local copy, because the field already holds the new id.
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeSourceGroup, left);
}

// Offers the directory last stored under the key, or the documents folder if there is none. With
// /shows stored, a group named Left and the suffix .xml, the result is /shows/Left.xml.
QString SourceGroup_Abstract::ProposedImportExportPath(const QString& settingsKey, const QString& suffix) const
{
    const QString defaultDirectory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString directory = QSettings().value(settingsKey, defaultDirectory).toString();
    return directory + QStringLiteral("/") + ValidFilename() + suffix;
}

void SourceGroup_Abstract::StoreImportExportDirectory(const QString& settingsKey, const QString& directory)
{
    QSettings().setValue(settingsKey, directory);
}

// Null entries are left out, so the result can be shorter than the input and positions can shift.
// The copies are neither added to the group nor connected.
QList<QSharedPointer<Loudspeaker>> SourceGroup_Abstract::CopyLoudspeakers(
    const QList<QSharedPointer<Loudspeaker>>& others) const
{
    QList<QSharedPointer<Loudspeaker>> copies;
    for (const QSharedPointer<Loudspeaker>& other : others)
    {
        if (!other)
            continue;
        QSharedPointer<Loudspeaker> copy = CreateOwnLoudspeaker();
        *copy = *other;
        // Set after the assignment, so that the copy refers to this group whatever the assignment
        // brought along.
        copy->SetSourceGroupId(m_uniqueId);
        copies.append(copy);
    }
    return copies;
}

Qt::CheckState SourceGroup_Abstract::MuteStateOf(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    int muted = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (cabinet && cabinet->GetMute())
            ++muted;
    }
    // Must come before the comparison with the size: an empty list would otherwise count as fully
    // muted, since 0 equals 0.
    if (muted == 0)
        return Qt::Unchecked;
    // Two muted out of three give a partial state. A null entry counts towards the size but not as
    // muted, so a list containing one is never fully checked.
    return muted == cabinets.size() ? Qt::Checked : Qt::PartiallyChecked;
}

QString SourceGroup_Abstract::ValidFilename() const
{
    return StringHelpers::ToValidFilename(m_name, QStringLiteral("_"));
}

// Works the three answers out in local variables and then updates the fields that differ, with a
// signal for each. One cabinet with data and a muted one without give true, true and false.
void SourceGroup_Abstract::CheckLoudspeakersForBalloonData()
{
    bool withBalloonData = false;
    bool withoutBalloonData = false;
    bool unmutedWithoutBalloonData = false;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        if (!cabinet)
            continue;
        if (cabinet->HasBalloonData())
        {
            withBalloonData = true;
        }
        else
        {
            withoutBalloonData = true;
            if (!cabinet->GetMute())
                unmutedWithoutBalloonData = true;
        }
        // The answers can only turn from false to true, so nothing can change once all three are
        // true.
        if (withBalloonData && withoutBalloonData && unmutedWithoutBalloonData)
            break;
    }
    // Each field is stored right before its own signal. A listener to this first signal can still
    // read the earlier values of the other two flags.
    if (withBalloonData != m_containsLoudspeakersWithBalloonData)
    {
        m_containsLoudspeakersWithBalloonData = withBalloonData;
        emit ContainsLoudspeakersWithBalloonDataChanged(withBalloonData);
    }
    if (withoutBalloonData != m_containsLoudspeakersWithoutBalloonData)
    {
        m_containsLoudspeakersWithoutBalloonData = withoutBalloonData;
        emit ContainsLoudspeakersWithoutBalloonDataChanged(withoutBalloonData);
    }
    if (unmutedWithoutBalloonData != m_containsUnmutedLoudspeakersWithoutBalloonData)
    {
        m_containsUnmutedLoudspeakersWithoutBalloonData = unmutedWithoutBalloonData;
        emit ContainsUnmutedLoudspeakersWithoutBalloonDataChanged(unmutedWithoutBalloonData);
    }
}

void SourceGroup_Abstract::OnRemarkableChangeDateResetRequested()
{
    ResetRemarkableChangeDate();
}

void SourceGroup_Abstract::OnLoudspeakerMuteChanged()
{
    // Muting can change just one of the three flags; the other two come out the same and stay
    // silent.
    CheckLoudspeakersForBalloonData();
}

void SourceGroup_Abstract::OnFunctionGroupModeChanged(FunctionGroup* group)
{
    // The manager reports mode changes of any function group, so those of other groups are ignored
    // here.
    if (!group || group != m_functionGroup)
        return;
    if (!GetValidFunctionGroupModes().contains(group->GetMode()))
    {
        // The new mode does not suit this kind of source group, so it leaves the function group.
        // The signal carries the group left and null, and leads to Modified.
        m_functionGroup = nullptr;
        emit FunctionGroupChanged(group, nullptr);
    }
}

void SourceGroup_Abstract::OnFunctionGroupRemoved(FunctionGroup* group)
{
    // Only the pointer is dropped; unlike a change of mode, this emits no FunctionGroupChanged.
    if (group && group == m_functionGroup)
        m_functionGroup = nullptr;
}

// Passes a cabinet's signal on as the group's own. ReadCabinets connects it for a cabinet and for
// its child loudspeakers while the cabinet is being read.
void SourceGroup_Abstract::OnAmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking)
{
    emit AmplifierChannelUnneededByLoudspeaker(loudspeaker, unneededByLinking);
}

void SourceGroup_Abstract::SetNameDirectly(const QString& name)
{
    // Skips the shortening, the naming of amplifiers and the signal that SetName adds.
    m_name = name;
}

void SourceGroup_Abstract::SetLinkModeDirectly(Trevalo::LinkMode mode)
{
    // The links are not recalculated, so the caller has to see to them.
    m_linkMode = mode;
}

void SourceGroup_Abstract::SetAmplifierTypeDirectly(Trevalo::DeviceModel model)
{
    m_amplifierType = model;
}

void SourceGroup_Abstract::SetDefaultRemoteIdDirectly(const RemoteId& id)
{
    m_defaultRemoteId = id;
}

void SourceGroup_Abstract::SetFunctionGroupDirectly(int id)
{
    Project_Interface* project = GetProject();
    FunctionGroupsManager* functionGroups = project ? project->GetFunctionGroupsManager() : nullptr;
    // An id without a group clears the membership, and combined input sources stay as they are;
    // SetFunctionGroup differs in both.
    m_functionGroup = functionGroups ? functionGroups->GetFunctionGroup(id) : nullptr;
}

void SourceGroup_Abstract::ClearUniqueIdsWithCabinets()
{
    // The qualified call runs this class's own version, so a derived ClearUniqueIds can call this
    // method without recursing.
    SourceGroup_Abstract::ClearUniqueIds();
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false))
    {
        if (cabinet)
            cabinet->ClearUniqueIds();
    }
}

void SourceGroup_Abstract::SetProjectServiceProviderWithCabinets(
    const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    // Qualified for the same reason as in ClearUniqueIdsWithCabinets.
    SourceGroup_Abstract::SetProjectServiceProvider(services);
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false))
    {
        if (cabinet)
            cabinet->SetProjectServiceProvider(services);
    }
}

// A request for 20 with a maximum of 16 aims at 16. The count is read again afterwards because
// resizing can stop early, and the follow-up runs only if the number really changed.
void SourceGroup_Abstract::SetLoudspeakerCountUpTo(int count)
{
    const int oldCount = GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size();
    ResizeLoudspeakerList(std::min(count, GetMaxLoudspeakerCount()));
    const int newCount = GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false).size();
    if (newCount != oldCount)
        LoudspeakerCountUpdate(oldCount, newCount, true);
}

int SourceGroup_Abstract::MaxLoudspeakerCountOfSeries(Trevalo::DescriptorTypeFlag flag)
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_loudspeakerSeries);
    // Without a series there is no limit: taking the minimum with this value leaves any count as
    // it is.
    return series ? series->GetMaxLoudspeakerCount(flag, this, false) : std::numeric_limits<int>::max();
}

QList<QObject*> SourceGroup_Abstract::DescriptorsOfSeries(Trevalo::DescriptorTypeFlag flag) const
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_loudspeakerSeries);
    return series ? series->GetLoudspeakerDescriptors(flag) : QList<QObject*>();
}

// Does not announce the new count; UpdateAfterCountChange does that and also refreshes channel
// names and rigging.
void SourceGroup_Abstract::InsertNewLoudspeaker(int insertIndex)
{
    QSharedPointer<Loudspeaker> cabinet = CreateOwnLoudspeaker();
    SetupLoudspeaker(cabinet);
    QList<QSharedPointer<Loudspeaker>> cabinets =
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false);
    // With three cabinets, 0 to 3 are valid positions and 3 means the end. Values such as -1 or 4
    // append as well.
    if (insertIndex < 0 || insertIndex > cabinets.size())
        cabinets.append(cabinet);
    else
        cabinets.insert(insertIndex, cabinet);
    SetAllLoudspeakers(cabinets);
    ConnectSignals(cabinet);
}

void SourceGroup_Abstract::RemoveFromOwnList(const QSharedPointer<Loudspeaker>& cabinet)
{
    QList<QSharedPointer<Loudspeaker>> cabinets =
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false);
    if (!cabinet || !cabinets.contains(cabinet))
        return;
    // The parameter may refer to an entry of a list that changes during the announcement. This
    // copy keeps the cabinet alive until the method ends.
    const QSharedPointer<Loudspeaker> keep = cabinet;
    // Announced while the cabinet is still in the group, so listeners can still find it there.
    AnnounceLoudspeakerRemoval(keep);
    cabinets.removeAll(keep);
    SetAllLoudspeakers(cabinets);
}

// Names and rigging are brought up to date first, so listeners to the signal see the finished
// state. Passing false does the same work silently.
void SourceGroup_Abstract::UpdateAfterCountChange(int newCount, bool emitSignal)
{
    RenameAmplifierChannels();
    CalculateRiggingList();
    if (emitSignal)
        emit LoudspeakerCountChanged(newCount);
}

// Moving cabinets changes their neighbours but not their number, so the rigging is recalculated
// and a different signal is sent.
void SourceGroup_Abstract::UpdateAfterOrderChange()
{
    RenameAmplifierChannels();
    CalculateRiggingList();
    emit LoudspeakerOrderChanged();
}

// Gives a copied group and its cabinets ids of their own in place of those shared with the source.
void SourceGroup_Abstract::GenerateNewUniqueIdsWithCabinets()
{
    TakeNewUniqueId();
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false))
    {
        if (cabinet)
            cabinet->GenerateNewUniqueIds();
    }
}

// The cabinet receives the group id valid at this moment. It is not yet in the list, set up or
// connected; callers such as InsertNewLoudspeaker do that.
QSharedPointer<Loudspeaker> SourceGroup_Abstract::CreateOwnLoudspeaker() const
{
    return QSharedPointer<Loudspeaker>::create(m_uniqueId, m_application, m_projectServiceProvider);
}
