#include "SourceGroups/Controller/SourceGroupsManager.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"
#include "Utility/Data/Point.h"

#include <QClipboard>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMutexLocker>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace
{

// Restores the application's operating state and cursor on every way out.
class OperatingStateScope
{
public:
    OperatingStateScope(ApplicationExtended_Interface* app, ApplicationExtended_Interface::OperatingState state)
        : m_app(app)
    {
        if (m_app)
            m_previous = m_app->SetOperatingState(state);
    }
    ~OperatingStateScope()
    {
        if (m_app)
            m_app->SetOperatingState(m_previous);
    }
    ApplicationExtended_Interface::OperatingState Previous() const { return m_previous; }

private:
    ApplicationExtended_Interface* m_app = nullptr;
    ApplicationExtended_Interface::OperatingState m_previous = ApplicationExtended_Interface::OperatingStateIdle;
};

class WaitCursorScope
{
public:
    explicit WaitCursorScope(ApplicationExtended_Interface* app) : m_app(app)
    {
        if (m_app)
            m_app->SetWaitCursor();
    }
    ~WaitCursorScope() { Release(); }
    void Release()
    {
        if (m_app)
            m_app->UnsetWaitCursor();
        m_app = nullptr;
    }

private:
    ApplicationExtended_Interface* m_app = nullptr;
};

QString TypeText(Trevalo::SourceGroupType type)
{
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return QObject::tr("array");
    case Trevalo::SourceGroupPointSource:
        return QObject::tr("point source group");
    case Trevalo::SourceGroupSubArray:
        return QObject::tr("sub array");
    case Trevalo::SourceGroupAdditionalAmplifier:
        return QObject::tr("additional amplifier group");
    case Trevalo::SourceGroupUnusedChannels:
        return QObject::tr("unused amplifier channels");
    default:
        return QObject::tr("source group");
    }
}

// "the series 'A' is not loaded", "the series 'A' and 'B' are not loaded".
QString SeriesNotLoadedText(const QStringList& series)
{
    if (series.size() == 1)
        return QObject::tr("the series '%1' is not loaded").arg(series.first());
    return QObject::tr("the series '%1' and '%2' are not loaded")
        .arg(QStringList(series.mid(0, series.size() - 1)).join(QStringLiteral("', '")), series.last());
}

QColor Rgb(int r, int g, int b)
{
    return QColor(r, g, b, 255);
}

} // namespace

SourceGroupsManager::SourceGroupsManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_app(application), m_projectServiceProvider(projectServiceProvider)
{
    InitializeColors();
}

SourceGroupsManager::~SourceGroupsManager()
{
    // The render threads are stopped before a project is destroyed; the
    // groups go with the list (deletion deferred).
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::Hold(SourceGroup_Abstract* group)
{
    if (!group)
        return {};
    return QSharedPointer<SourceGroup_Abstract>(group, &QObject::deleteLater);
}

// --- list changes under the calculation mutex ------------------------------

void SourceGroupsManager::InsertIntoList(int index, const QSharedPointer<SourceGroup_Abstract>& group)
{
    QMutexLocker locker(m_app ? m_app->GetCalculationMutex() : nullptr);
    m_sourceGroups.insert(qBound(0, index, m_sourceGroups.size()), group);
}

void SourceGroupsManager::RemoveFromList(const QSharedPointer<SourceGroup_Abstract>& group)
{
    QMutexLocker locker(m_app ? m_app->GetCalculationMutex() : nullptr);
    m_sourceGroups.removeAll(group);
}

void SourceGroupsManager::ReplaceList(const QList<QSharedPointer<SourceGroup_Abstract>>& groups, bool lock)
{
    QList<QSharedPointer<SourceGroup_Abstract>> released;
    {
        QMutexLocker locker(lock && m_app ? m_app->GetCalculationMutex() : nullptr);
        released.swap(m_sourceGroups);
        m_sourceGroups = groups;
    }
    // The old references go outside the lock; deletion is deferred anyway.
    released.clear();
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::FindInList(const SourceGroup_Abstract* group) const
{
    if (!group)
        return {};
    for (const QSharedPointer<SourceGroup_Abstract>& entry : m_sourceGroups)
    {
        if (entry.data() == group)
            return entry;
    }
    return {};
}

int SourceGroupsManager::CountOfType(Trevalo::SourceGroupType type) const
{
    int count = 0;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group && group->GetType() == type)
            ++count;
    }
    return count;
}

int SourceGroupsManager::AskQuestion(const QString& title, const QString& text, int buttons, int defaultButton) const
{
    if (!m_app)
        return defaultButton;
    return m_app->ShowMessageBox(
        ApplicationExtended_Interface::MessageBoxQuestion, title, text, buttons, defaultButton);
}

void SourceGroupsManager::ShowWarning(const QString& title, const QString& text) const
{
    if (m_app)
        m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, title, text,
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// --- set-up ----------------------------------------------------------------

void SourceGroupsManager::Initialize()
{
    if (m_unusedChannelsGroup)
        return;
    const QSharedPointer<SourceGroup_Abstract> group =
        Hold(new UnusedChannelsGroup(m_app, m_projectServiceProvider, nullptr));
    AddSourceGroup(group, -1);
}

void SourceGroupsManager::ConnectSignals() const
{
    auto* self = const_cast<SourceGroupsManager*>(this);
    if (m_app)
    {
        if (Preferences* preferences = m_app->GetPreferences())
            connect(preferences, &Preferences::DayModeChanged, self, &SourceGroupsManager::OnDayModeChanged);
        if (Project_Interface* project = m_app->GetProject())
        {
            if (ViewManager* viewManager = project->GetViewManager())
            {
                connect(viewManager, &ViewManager::SignalLevelChanged, self, &SourceGroupsManager::OnSignalChanged);
                connect(viewManager, &ViewManager::BroadBandSignalWeightingChanged, self,
                    &SourceGroupsManager::OnSignalChanged);
            }
        }
    }
    // The application object's own signals, where the service interface is
    // that object (test doubles and batch tools are not QObjects).
    if (auto* application = dynamic_cast<QObject*>(m_app))
    {
        const QMetaObject* meta = application->metaObject();
        if (meta->indexOfSignal("SelectedViewChanged(ApplicationExtended_Interface::ViewType)") >= 0)
            connect(application, SIGNAL(SelectedViewChanged(ApplicationExtended_Interface::ViewType)), self,
                SLOT(OnSelectedViewChanged(ApplicationExtended_Interface::ViewType)));
        if (meta->indexOfSignal("ApplicationReset()") >= 0)
            connect(application, SIGNAL(ApplicationReset()), self, SLOT(OnMuteAllStateUpdateNecessary()));
    }
    connect(self, &SourceGroupsManager::SourceGroupAdded, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary);
    connect(self, &SourceGroupsManager::SourceGroupRemoved, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary);
}

void SourceGroupsManager::ConnectSignals(SourceGroup_Abstract* group) const
{
    if (!group)
        return;
    auto* self = const_cast<SourceGroupsManager*>(this);
    connect(group, &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker, self,
        &SourceGroupsManager::AmplifierChannelNeededByLoudspeaker, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::AmplifierChannelUnneededByLoudspeaker, self,
        &SourceGroupsManager::AmplifierChannelUnneededByLoudspeaker, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved, self,
        &SourceGroupsManager::LoudspeakerAboutToBeRemoved, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::FunctionGroupChanged, self,
        &SourceGroupsManager::OnSourceGroupFunctionGroupChanged, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::NameChanged, self, &SourceGroupsManager::OnSourceGroupNameChanged,
        Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::ContainsLoudspeakersWithBalloonDataChanged, self,
        &SourceGroupsManager::OnSourceGroupBalloonDataContainmentChanged, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::ContainsUnmutedLoudspeakersWithoutBalloonDataChanged, self,
        &SourceGroupsManager::OnSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged, Qt::UniqueConnection);

    if (auto* array = qobject_cast<MainArrayController*>(group))
    {
        connect(array, &MainArrayController::PairChanged, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary,
            Qt::UniqueConnection);
        connect(array, &MainArrayController::MuteChanged, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary,
            Qt::UniqueConnection);
        connect(array, &MainArrayController::MinimumDistancePhaseResponseTestPointChanged, self,
            &SourceGroupsManager::OnSourceGroupMinimumDistanceTestPointChanged, Qt::UniqueConnection);
        connect(array, &SourceGroup_Abstract::PatchStorageRequest, self,
            &SourceGroupsManager::OnSourceGroupPatchStorageRequest, Qt::UniqueConnection);
        connect(array, &SourceGroup_Abstract::PatchRestorationRequest, self,
            &SourceGroupsManager::OnSourceGroupPatchRestorationRequest, Qt::UniqueConnection);
    }
    else if (auto* pointSourceGroup = qobject_cast<PointSourceGroup*>(group))
    {
        connect(pointSourceGroup, &PointSourceGroup::MuteStateChanged, self,
            &SourceGroupsManager::OnMuteAllStateUpdateNecessary, Qt::UniqueConnection);
        connect(pointSourceGroup, &PointSourceGroup::MinimumDistancePhaseResponseTestPointChanged, self,
            &SourceGroupsManager::OnSourceGroupMinimumDistanceTestPointChanged, Qt::UniqueConnection);
    }
    else if (auto* subArray = qobject_cast<SubArray*>(group))
    {
        connect(subArray, &SubArray::MuteChanged, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary,
            Qt::UniqueConnection);
        connect(subArray, &SubArray::MinimumDistancePhaseResponseTestPointChanged, self,
            &SourceGroupsManager::OnSourceGroupMinimumDistanceTestPointChanged, Qt::UniqueConnection);
        connect(subArray, &SourceGroup_Abstract::LoudspeakerCountChanged, self,
            &SourceGroupsManager::OnLoudspeakerCountChanged, Qt::UniqueConnection);
        connect(subArray, &SourceGroup_Abstract::PatchStorageRequest, self,
            &SourceGroupsManager::OnSourceGroupPatchStorageRequest, Qt::UniqueConnection);
        connect(subArray, &SourceGroup_Abstract::PatchRestorationRequest, self,
            &SourceGroupsManager::OnSourceGroupPatchRestorationRequest, Qt::UniqueConnection);
    }
}

void SourceGroupsManager::InitializeColors()
{
    const QColor B = Rgb(52, 151, 209), R = Rgb(255, 0, 0), G = Rgb(0, 255, 0), Y = Rgb(255, 255, 0),
                 P = Rgb(192, 128, 128), C = Rgb(128, 255, 255), M = Rgb(255, 128, 255);
    const QColor b = Rgb(180, 120, 120), c = Rgb(0, 255, 255), o = Rgb(245, 115, 30), t = Rgb(50, 190, 170),
                 n = Rgb(155, 80, 0), v = Rgb(125, 100, 170);
    const QList<QColor> full{B, R, G, Y, P, C, M};
    const QList<QColor> withoutM{B, R, G, Y, P, C};
    const QList<QColor> second{b, c, o, t, n, v, M};

    m_mainArrayColors = full + full + withoutM + full + full + withoutM;
    m_pointSourceGroupColors = second + full + second + full + QList<QColor>{b, c};
    m_subArrayColorNightMode = Rgb(255, 255, 255);
}

void SourceGroupsManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group)
            group->SetProjectServiceProvider(provider);
    }
}

// --- creating and adding ------------------------------------------------------

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::CreateSourceGroup(Trevalo::SourceGroupType type) const
{
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return Hold(new MainArrayController(m_app, m_projectServiceProvider, true, nullptr));
    case Trevalo::SourceGroupPointSource:
        return Hold(new PointSourceGroup(m_app, m_projectServiceProvider, nullptr));
    case Trevalo::SourceGroupSubArray:
        return Hold(new SubArray(m_app, m_projectServiceProvider, nullptr));
    case Trevalo::SourceGroupAdditionalAmplifier:
        return Hold(new AdditionalAmplifierGroup(m_app, m_projectServiceProvider, nullptr));
    default:
        return {};
    }
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::AddSourceGroup(Trevalo::SourceGroupType type, int index)
{
    int count = 0;
    int limit = 0;
    QString baseName;
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        count = GetMainArrays(true).size();
        limit = MaxMainArrays;
        baseName = QObject::tr("Array %1");
        break;
    case Trevalo::SourceGroupPointSource:
        count = GetPointSourceGroups(true).size();
        limit = MaxPointSourceGroups;
        baseName = QObject::tr("Point sources %1");
        break;
    case Trevalo::SourceGroupSubArray:
        count = GetSubArrays(true).size();
        limit = MaxSubArrays;
        baseName = QObject::tr("SUB array %1");
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        count = GetAdditionalAmplifierGroups().size();
        limit = MaxAdditionalAmplifierGroups;
        baseName = QObject::tr("Group %1");
        break;
    default:
        return {};
    }
    if (count >= limit)
        return {};

    const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(type);
    AddSourceGroup(group, index);
    group->SetName(CreateNewSourceGroupName(baseName.arg(count + 1), m_sourceGroups));
    const QSharedPointer<MainArrayController> array = group.objectCast<MainArrayController>();
    if (array)
        array->SetPair(true);

    SelectSource(group.data());
    if ((type == Trevalo::SourceGroupMainArray || type == Trevalo::SourceGroupPointSource) && !m_sourceForAlignment)
        SelectSourceForAlignment(group.data());
    else if (type == Trevalo::SourceGroupSubArray && !m_subArrayForAlignment)
        SelectSubArrayForAlignment(group.objectCast<SubArray>());

    if (array)
        emit MainArrayAdded(array);
    else if (const auto pointSourceGroup = group.objectCast<PointSourceGroup>())
        emit PointSourceGroupAdded(pointSourceGroup);
    else if (const auto additional = group.objectCast<AdditionalAmplifierGroup>())
        emit AdditionalAmplifierGroupAdded(additional);
    emit SourceGroupAdded(group);
    return group;
}

void SourceGroupsManager::AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group, int index)
{
    if (!group)
        return;

    auto placeBehindLast = [this](const QList<quint64>& ids) {
        if (ids.isEmpty())
            return 0;
        const int last = GetSourceGroupOrderIndex(ids.last());
        return last < 0 ? 0 : last + 1;
    };
    QList<quint64> mainArrayIds;
    for (const auto& array : GetMainArrays(true))
        mainArrayIds.append(array->GetUniqueId());
    QList<quint64> pointSourceIds;
    for (const auto& pointSourceGroup : GetPointSourceGroups(true))
        pointSourceIds.append(pointSourceGroup->GetUniqueId());
    QList<quint64> subArrayIds;
    for (const auto& subArray : GetSubArrays(true))
        subArrayIds.append(subArray->GetUniqueId());

    int position = index;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        if (position < 0)
            position = placeBehindLast(mainArrayIds);
        if (!m_mainArrayColors.isEmpty())
            group->SetColor(m_mainArrayColors.takeFirst());
        break;
    case Trevalo::SourceGroupPointSource:
        if (position < 0)
            position = placeBehindLast(pointSourceIds.isEmpty() ? mainArrayIds : pointSourceIds);
        if (!m_pointSourceGroupColors.isEmpty())
            group->SetColor(m_pointSourceGroupColors.takeFirst());
        break;
    case Trevalo::SourceGroupSubArray:
        if (position < 0)
        {
            if (!subArrayIds.isEmpty())
                position = placeBehindLast(subArrayIds);
            else
                position = placeBehindLast(pointSourceIds.isEmpty() ? mainArrayIds : pointSourceIds);
        }
        if (m_app && m_app->GetPreferences())
            group->SetColor(m_app->GetPreferences()->IsDayMode() ? m_subArrayColorDayMode : m_subArrayColorNightMode);
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        if (position < 0)
        {
            // In front of the unused-channels group, wherever it stands.
            const int unused = m_unusedChannelsGroup ? m_sourceGroups.indexOf(m_unusedChannelsGroup) : -1;
            position = unused >= 0 ? unused : m_sourceGroups.size();
        }
        break;
    case Trevalo::SourceGroupUnusedChannels:
        if (position < 0)
            position = m_sourceGroups.size();
        m_unusedChannelsGroup = group.objectCast<UnusedChannelsGroup>();
        break;
    default:
        break;
    }
    InsertIntoList(position, group);
    ConnectSignals(group.data());
}

QString SourceGroupsManager::CreateNewSourceGroupName(
    const QString& baseName, const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    QSet<QString> names;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (group)
            names.insert(group->GetName());
    }
    if (!names.contains(baseName))
        return baseName;
    for (int n = 1;; ++n)
    {
        const QString candidate = baseName + QLatin1Char(' ') + QString::number(n);
        if (!names.contains(candidate))
            return candidate;
    }
}

// --- order and lookups ----------------------------------------------------------

void SourceGroupsManager::MoveSourceGroup(int from, int to)
{
    if (from < 0 || from >= m_sourceGroups.size() || to < 0 || to >= m_sourceGroups.size())
        return;
    {
        QMutexLocker locker(m_app ? m_app->GetCalculationMutex() : nullptr);
        m_sourceGroups.move(from, to);
    }
    SelectSource(m_sourceGroups.at(to).data());
    emit SourceGroupMoved(from, to);
    if (m_app)
        m_app->SetChanged(true);
}

void SourceGroupsManager::MoveOrigin(const Point& offset)
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/false,
             /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true))
        group->MoveOrigin(offset);
}

QList<QSharedPointer<MainArrayController>> SourceGroupsManager::GetMainArrays(bool withGroupsWithoutBalloonData) const
{
    QList<QSharedPointer<MainArrayController>> arrays;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group || group->GetType() != Trevalo::SourceGroupMainArray)
            continue;
        if (!withGroupsWithoutBalloonData && group->ContainsLoudspeakersWithoutBalloonData())
            continue;
        if (const auto array = group.objectCast<MainArrayController>())
            arrays.append(array);
    }
    return arrays;
}

QList<QSharedPointer<PointSourceGroup>> SourceGroupsManager::GetPointSourceGroups(
    bool withGroupsWithoutBalloonData) const
{
    QList<QSharedPointer<PointSourceGroup>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group || group->GetType() != Trevalo::SourceGroupPointSource)
            continue;
        if (!withGroupsWithoutBalloonData && group->ContainsLoudspeakersWithoutBalloonData())
            continue;
        if (const auto pointSourceGroup = group.objectCast<PointSourceGroup>())
            groups.append(pointSourceGroup);
    }
    return groups;
}

QList<QSharedPointer<SubArray>> SourceGroupsManager::GetSubArrays(bool withGroupsWithoutBalloonData) const
{
    QList<QSharedPointer<SubArray>> arrays;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group || group->GetType() != Trevalo::SourceGroupSubArray)
            continue;
        if (!withGroupsWithoutBalloonData && group->ContainsLoudspeakersWithoutBalloonData())
            continue;
        if (const auto subArray = group.objectCast<SubArray>())
            arrays.append(subArray);
    }
    return arrays;
}

QList<QSharedPointer<AdditionalAmplifierGroup>> SourceGroupsManager::GetAdditionalAmplifierGroups() const
{
    QList<QSharedPointer<AdditionalAmplifierGroup>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group || group->GetType() != Trevalo::SourceGroupAdditionalAmplifier)
            continue;
        if (const auto additional = group.objectCast<AdditionalAmplifierGroup>())
            groups.append(additional);
    }
    return groups;
}

QList<QSharedPointer<SourceGroup_Abstract>> SourceGroupsManager::GetSourceGroups(bool withAdditionalAmplifierGroups,
    bool withSubArrays, bool withUnusedChannels, bool withGroupsWithoutBalloonData) const
{
    QList<QSharedPointer<SourceGroup_Abstract>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        switch (group->GetType())
        {
        case Trevalo::SourceGroupMainArray:
        case Trevalo::SourceGroupPointSource:
            break;
        case Trevalo::SourceGroupAdditionalAmplifier:
            if (!withAdditionalAmplifierGroups)
                continue;
            break;
        case Trevalo::SourceGroupSubArray:
            if (!withSubArrays)
                continue;
            break;
        case Trevalo::SourceGroupUnusedChannels:
            if (!withUnusedChannels)
                continue;
            break;
        default:
            continue;
        }
        if (!withGroupsWithoutBalloonData && group->ContainsLoudspeakersWithoutBalloonData())
            continue;
        groups.append(group);
    }
    return groups;
}

QSharedPointer<UnusedChannelsGroup> SourceGroupsManager::GetUnusedChannelsGroup() const
{
    return m_unusedChannelsGroup;
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSourceGroup(quint64 uniqueId) const
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        if (group->GetUniqueId() == uniqueId)
            return group;
        if (const auto array = group.objectCast<MainArrayController>())
        {
            if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            {
                if (partner->GetUniqueId() == uniqueId)
                    return partner;
            }
        }
    }
    return {};
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetParentSourceGroup(
    const QSharedPointer<Loudspeaker>& cabinet) const
{
    return GetParentSourceGroup(cabinet.data());
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetParentSourceGroup(const Loudspeaker* cabinet) const
{
    if (!cabinet || cabinet->GetSourceGroupId() == 0)
        return {};
    return GetSourceGroup(cabinet->GetSourceGroupId());
}

int SourceGroupsManager::GetSourceGroupOrderIndex(quint64 uniqueId) const
{
    for (int i = 0; i < m_sourceGroups.size(); ++i)
    {
        const QSharedPointer<SourceGroup_Abstract>& group = m_sourceGroups.at(i);
        if (group && group->GetUniqueId() == uniqueId)
            return group->GetType() == Trevalo::SourceGroupUnusedChannels ? -1 : i;
    }
    return -1;
}

int SourceGroupsManager::GetSourceGroupIndexByType(Trevalo::SourceGroupType type, quint64 uniqueId) const
{
    if (uniqueId == 0)
        return -1;
    auto indexIn = [uniqueId](const auto& groups) {
        for (int i = 0; i < groups.size(); ++i)
        {
            if (groups.at(i)->GetUniqueId() == uniqueId)
                return i;
        }
        return -1;
    };
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return indexIn(GetMainArrays(true));
    case Trevalo::SourceGroupPointSource:
        return indexIn(GetPointSourceGroups(true));
    case Trevalo::SourceGroupSubArray:
        return indexIn(GetSubArrays(true));
    case Trevalo::SourceGroupAdditionalAmplifier:
        return indexIn(GetAdditionalAmplifierGroups());
    case Trevalo::SourceGroupUnusedChannels:
        return 0;
    default:
        return -1;
    }
}

// --- cabinets ----------------------------------------------------------------------

QSharedPointer<Loudspeaker> SourceGroupsManager::GetLoudspeaker(quint64 uniqueId) const
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        if (const QSharedPointer<Loudspeaker> cabinet = group->GetLoudspeaker(uniqueId))
            return cabinet;
    }
    return {};
}

QList<QSharedPointer<Loudspeaker>> SourceGroupsManager::GetLoudspeakers(
    quint64 amplifierId, int channelId, bool withUnusedChannelsGroup, bool withLinked) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
             /*withSubArrays=*/true, withUnusedChannelsGroup, /*withGroupsWithoutBalloonData=*/true))
    {
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            if (!cabinet)
                continue;
            if (const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
            {
                if (amplifierId != 0 && channel->GetAmplifierId() != amplifierId)
                    continue;
                if (channelId > 0 && static_cast<int>(channel->GetChannelId()) != channelId)
                    continue;
            }
            if (!withLinked && cabinet->IsLinked())
                continue;
            cabinets.append(cabinet);
        }
    }
    return cabinets;
}

QList<QSharedPointer<Loudspeaker>> SourceGroupsManager::GetLoudspeakers(AmplifierOutputChannel* channel) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            if (cabinet && cabinet->GetAmplifierOutputChannel() == channel)
                cabinets.append(cabinet);
        }
    }
    return cabinets;
}

void SourceGroupsManager::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    const QSharedPointer<SourceGroup_Abstract> group = GetParentSourceGroup(cabinet);
    if (!group)
        return;
    emit LoudspeakerAboutToBeRemoved(cabinet);
    group->RemoveLoudspeaker(cabinet, true);
}

// --- selection --------------------------------------------------------------------

void SourceGroupsManager::SelectSource(SourceGroup_Abstract* group)
{
    if (group && group->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    const QSharedPointer<SourceGroup_Abstract> found = FindInList(group);
    if (!m_selectedSources.isEmpty() && m_selectedSources.first() == found && found)
        return;
    m_selectedSources.clear();
    if (found)
        m_selectedSources.append(found);
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
    emit SourcesSelected(m_selectedSources);
}

void SourceGroupsManager::SelectSources(QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                     [](const QSharedPointer<SourceGroup_Abstract>& group) {
                         return group && group->GetType() == Trevalo::SourceGroupUnusedChannels;
                     }),
        groups.end());
    if (groups == m_selectedSources)
        return;
    m_selectedSources = groups;
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
    emit SourcesSelected(m_selectedSources);
}

void SourceGroupsManager::SetSelectedSources(QList<QSharedPointer<SourceGroup_Abstract>> groups)
{
    SelectSources(groups);
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSelectedSource() const
{
    return m_selectedSources.value(0);
}

QList<QSharedPointer<SourceGroup_Abstract>> SourceGroupsManager::GetSelectedSources() const
{
    return m_selectedSources;
}

SourceGroupSelectionType SourceGroupsManager::GetSourceGroupSelectionType(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    int a = 0, p = 0, s = 0, g = 0;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (!group)
            continue;
        switch (group->GetType())
        {
        case Trevalo::SourceGroupMainArray:
            ++a;
            break;
        case Trevalo::SourceGroupPointSource:
            ++p;
            break;
        case Trevalo::SourceGroupSubArray:
            ++s;
            break;
        case Trevalo::SourceGroupAdditionalAmplifier:
            ++g;
            break;
        default:
            break;
        }
    }
    if (a >= 1)
        return p + s + g > 0 ? SelectionMixed : (a == 1 ? SelectionSingleMainArray : SelectionMultipleMainArrays);
    if (p >= 1)
        return s + g > 0 ? SelectionMixed
                         : (p == 1 ? SelectionSinglePointSourceGroup : SelectionMultiplePointSourceGroups);
    if (g >= 1)
        return s > 0 ? SelectionMixed
                     : (g == 1 ? SelectionSingleAdditionalAmplifierGroup : SelectionMultipleAdditionalAmplifierGroups);
    if (s >= 1)
        return s == 1 ? SelectionSingleSubArray : SelectionMultipleSubArrays;
    return SelectionNone;
}

SourceGroupSelectionType SourceGroupsManager::GetCurrentSourceGroupSelectionType() const
{
    return m_currentSelectionType;
}

void SourceGroupsManager::OnSelectedViewChanged(ApplicationExtended_Interface::ViewType viewType)
{
    if (viewType == ApplicationExtended_Interface::ViewDevices)
    {
        if (!m_selectedSources.isEmpty() && m_selectedSources.first())
            return;
        for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
        {
            if (group && group->GetType() != Trevalo::SourceGroupUnusedChannels)
            {
                SelectSource(group.data());
                return;
            }
        }
        return;
    }
    QList<QSharedPointer<SourceGroup_Abstract>> kept;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_selectedSources)
    {
        if (group && group->GetType() != Trevalo::SourceGroupAdditionalAmplifier)
            kept.append(group);
    }
    if (!kept.isEmpty())
    {
        SelectSources(kept);
        return;
    }
    SelectSource(nullptr);
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group && group->GetType() != Trevalo::SourceGroupAdditionalAmplifier)
        {
            SelectSource(group.data());
            return;
        }
    }
}

// --- alignment --------------------------------------------------------------------

void SourceGroupsManager::SelectSourceForAlignment(SourceGroup_Abstract* group)
{
    QSharedPointer<SourceGroup_Abstract> source;
    const QList<QSharedPointer<SubArray>> subArrays = GetSubArrays(true);
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        if (array.data() != group)
            continue;
        if (!subArrays.isEmpty())
            subArrays.first()->SetPhaseResponseTestPoint(array->GetPhaseResponseTestPointAtZeroDegree());
        source = array;
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
    {
        if (pointSourceGroup.data() != group)
            continue;
        pointSourceGroup->SelectDefaultLoudspeakerForAlignment();
        if (!subArrays.isEmpty())
            subArrays.first()->SetPhaseResponseTestPoint(pointSourceGroup->GetPhaseResponseTestPointAtZeroDegree());
        source = pointSourceGroup;
    }
    if (source == m_sourceForAlignment)
        return;
    if (const auto old = m_sourceForAlignment.objectCast<PointSourceGroup>())
        disconnect(old.data(), &PointSourceGroup::SelectedLoudspeakerForAlignmentChanged, this,
            &SourceGroupsManager::OnSelectedLoudspeakerForAlignmentChanged);
    if (const auto now = source.objectCast<PointSourceGroup>())
        connect(now.data(), &PointSourceGroup::SelectedLoudspeakerForAlignmentChanged, this,
            &SourceGroupsManager::OnSelectedLoudspeakerForAlignmentChanged, Qt::UniqueConnection);
    m_sourceForAlignment = source;
    CalculateAlignment();
    emit SourceForAlignmentChanged(m_sourceForAlignment);
}

void SourceGroupsManager::SelectSubArrayForAlignment(QSharedPointer<SubArray> subArray)
{
    subArray = FindSubArrayForAlignment(subArray);
    if (subArray == m_subArrayForAlignment)
        return;
    m_subArrayForAlignment = subArray;
    UpdateSubArrayForAlignmentTestPoint(subArray);
    CalculateAlignment();
    emit SubArrayForAlignmentChanged(m_subArrayForAlignment);
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSelectedSourceForAlignment() const
{
    return m_sourceForAlignment;
}

QSharedPointer<SubArray> SourceGroupsManager::GetSelectedSubArrayForAlignment() const
{
    return m_subArrayForAlignment;
}

namespace
{
bool IsValidForAlignment(const SourceGroup_Abstract* group)
{
    return group && group->GetLoudspeakerCount() > 0 && !group->ContainsLoudspeakersWithoutBalloonData();
}
} // namespace

bool SourceGroupsManager::IsValidSubArrayForAlignment(QSharedPointer<SubArray> subArray) const
{
    return IsValidForAlignment(subArray.data());
}

QSharedPointer<SubArray> SourceGroupsManager::FindSubArrayForAlignment(const QSharedPointer<SubArray>& candidate) const
{
    if (IsValidForAlignment(candidate.data()))
        return candidate;
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(false))
    {
        if (subArray->GetLoudspeakerCount() > 0 && subArray->ContainsLoudspeakersWithBalloonData())
            return subArray;
    }
    return {};
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::FindSourceGroupForAlignment(
    const QSharedPointer<SourceGroup_Abstract>& candidate) const
{
    if (IsValidForAlignment(candidate.data()))
        return candidate;
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/false,
             /*withSubArrays=*/false, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true))
    {
        if (group->GetLoudspeakerCount() > 0 && group->ContainsLoudspeakersWithBalloonData())
            return group;
    }
    return {};
}

void SourceGroupsManager::CalculateAlignment()
{
    const double sub =
        m_subArrayForAlignment ? m_subArrayForAlignment->GetMinimumDistancePhaseResponseTestPoint() : 0.0;
    if (!m_sourceForAlignment)
        return;
    const double source = m_sourceForAlignment->property("minimumDistanceTestPoint").toDouble();
    double speedOfSound = 343.0;
    if (m_projectServiceProvider && m_projectServiceProvider->GetProjectSettings())
        speedOfSound = m_projectServiceProvider->GetProjectSettings()->GetSpeedOfSound();
    if (speedOfSound <= 0.0)
        return;
    const double deltaT = -(std::min(source, sub) + 1.6) / speedOfSound;
    m_sourceForAlignment->setProperty("deltaT", deltaT);
    if (m_subArrayForAlignment)
        m_subArrayForAlignment->SetDeltaT(deltaT);
}

void SourceGroupsManager::UpdateSubArrayForAlignmentTestPoint(QSharedPointer<SubArray> subArray)
{
    if (!subArray)
        return;
    if (const auto array = m_sourceForAlignment.objectCast<MainArrayController>())
        subArray->SetPhaseResponseTestPoint(array->GetPhaseResponseTestPointAtZeroDegree());
    else if (const auto pointSourceGroup = m_sourceForAlignment.objectCast<PointSourceGroup>())
        subArray->SetPhaseResponseTestPoint(pointSourceGroup->GetPhaseResponseTestPointAtZeroDegree());
}

void SourceGroupsManager::UpdateSubArrayForAlignment()
{
    const auto* sender = qobject_cast<SourceGroup_Abstract*>(QObject::sender());
    if (!sender)
        return;
    if (const auto subArray = GetSourceGroup(sender->GetUniqueId()).objectCast<SubArray>())
        SelectSubArrayForAlignment(subArray);
}

void SourceGroupsManager::UpdateAfterImportOrPasteSubArray(QSharedPointer<SubArray> subArray)
{
    if (m_subArrayForAlignment && m_subArrayForAlignment != subArray)
        return;
    if (m_subArrayForAlignment && IsValidSubArrayForAlignment(subArray))
    {
        UpdateSubArrayForAlignmentTestPoint(subArray);
        CalculateAlignment();
        emit SubArrayForAlignmentChanged(m_subArrayForAlignment);
        return;
    }
    SelectSubArrayForAlignment(subArray);
}

void SourceGroupsManager::OnSelectedLoudspeakerForAlignmentChanged(QSharedPointer<Loudspeaker> loudspeaker)
{
    emit LoudspeakerForAlignmentChanged(loudspeaker);
}

void SourceGroupsManager::OnSourceGroupMinimumDistanceTestPointChanged(double)
{
    QObject* origin = sender();
    if (origin && (origin == m_sourceForAlignment.data() || origin == m_subArrayForAlignment.data()))
        CalculateAlignment();
}

void SourceGroupsManager::OnSourceGroupBalloonDataContainmentChanged()
{
    const auto* origin = qobject_cast<SourceGroup_Abstract*>(sender());
    if (!origin)
        return;
    const QSharedPointer<SourceGroup_Abstract> group = GetSourceGroup(origin->GetUniqueId());
    if (group && group == m_sourceForAlignment && group->ContainsLoudspeakersWithoutBalloonData())
    {
        SelectSourceForAlignment(FindSourceGroupForAlignment(m_sourceForAlignment).data());
        SelectSubArrayForAlignment(m_subArrayForAlignment);
    }
}

void SourceGroupsManager::OnLoudspeakerCountChanged()
{
    UpdateSubArrayForAlignment();
}

// --- removal and mute-all --------------------------------------------------------

void SourceGroupsManager::RemoveSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    // The unused-channels group stays for the project's whole life.
    if (!group || group == m_unusedChannelsGroup)
        return;
    if (!m_selectedSources.isEmpty() && m_selectedSources.first() == group)
        SelectSource(nullptr);
    if (m_sourceForAlignment == group)
        SelectSourceForAlignment(nullptr);
    group->ClearLoudspeakers(true);
    emit SourceGroupAboutToBeRemoved(group);
    m_patchBuffer.remove(group.data());
    RemoveFromList(group);
    if (m_subArrayForAlignment == group)
        SelectSubArrayForAlignment({});

    if (const auto array = group.objectCast<MainArrayController>())
    {
        m_mainArrayColors.prepend(array->GetColor());
        if (array->IsTiltmarkEnabled())
            array->EnableTiltmark(/*enable=*/false, /*withUndo=*/true);
        emit MainArrayRemoved(array);
    }
    else if (const auto pointSourceGroup = group.objectCast<PointSourceGroup>())
    {
        m_pointSourceGroupColors.prepend(pointSourceGroup->GetColor());
        emit PointSourceGroupRemoved(pointSourceGroup);
    }
    else if (const auto additional = group.objectCast<AdditionalAmplifierGroup>())
    {
        emit AdditionalAmplifierGroupRemoved(additional);
    }

    const bool selectionEmpty = m_selectedSources.isEmpty() || !m_selectedSources.first();
    if (selectionEmpty || !m_sourceForAlignment)
    {
        const QList<QSharedPointer<SourceGroup_Abstract>> candidates =
            GetSourceGroups(/*withAdditionalAmplifierGroups=*/false, /*withSubArrays=*/true,
                /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
        if (!candidates.isEmpty())
        {
            if (!m_sourceForAlignment)
                SelectSourceForAlignment(candidates.first().data());
            const QList<QSharedPointer<SubArray>> subArrays = GetSubArrays(true);
            if (!m_subArrayForAlignment && !subArrays.isEmpty())
                SelectSubArrayForAlignment(subArrays.first());
            if (selectionEmpty)
                SelectSource(candidates.first().data());
        }
    }
    emit SourceGroupRemoved(group);
    group->ClearUniqueIds();
}

void SourceGroupsManager::RemoveSourceGroupWithDialog(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group)
        return;
    QString title;
    QString text;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        title = QObject::tr("Delete array");
        text = QObject::tr("Are you sure you want to delete array '%1' including all its settings?");
        break;
    case Trevalo::SourceGroupPointSource:
        title = QObject::tr("Delete point sources");
        text = QObject::tr("Are you sure you want to delete point sources '%1' including all its settings?");
        break;
    case Trevalo::SourceGroupSubArray:
        title = QObject::tr("Delete sub array");
        text = QObject::tr("Are you sure you want to delete sub array '%1' including all its settings?");
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        title = QObject::tr("Delete additional amplifiers");
        text = QObject::tr("Are you sure you want to delete additional amplifiers '%1' including all its settings?");
        break;
    default:
        return;
    }
    const int answer = AskQuestion(title, text.arg(group->GetName()),
        ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
        ApplicationExtended_Interface::ButtonNo);
    if (answer == ApplicationExtended_Interface::ButtonYes)
        RemoveSourceGroup(group);
}

void SourceGroupsManager::RemoveSelectedSourceGroupsWithDialog()
{
    if (m_selectedSources.isEmpty())
        return;
    const int answer = AskQuestion(QObject::tr("Delete sources"),
        QObject::tr("Are you sure you want to delete all selected sources including all their settings?"),
        ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
        ApplicationExtended_Interface::ButtonNo);
    if (answer != ApplicationExtended_Interface::ButtonYes)
        return;
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = m_selectedSources;
    emit SourceGroupsAboutToBeRemoved(groups);
    for (int i = groups.size() - 1; i >= 0; --i)
    {
        // The unused-channels group never leaves the project.
        if (groups.at(i) && groups.at(i)->GetType() != Trevalo::SourceGroupUnusedChannels)
            RemoveSourceGroup(groups.at(i));
    }
}

void SourceGroupsManager::UpdateMuteAllState()
{
    bool anyChecked = false;
    bool anyUnchecked = false;
    bool anyPartial = false;
    auto add = [&](Qt::CheckState state) {
        anyChecked |= state == Qt::Checked;
        anyUnchecked |= state == Qt::Unchecked;
        anyPartial |= state == Qt::PartiallyChecked;
    };
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        const QSharedPointer<MainArrayController> partner = array->GetNext();
        if (!partner)
        {
            add(array->GetMute() ? Qt::Checked : Qt::Unchecked);
        }
        else if (array->GetMute() == partner->GetMute())
        {
            add(array->GetMute() ? Qt::Checked : Qt::Unchecked);
        }
        else
        {
            add(Qt::PartiallyChecked);
        }
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
        add(pointSourceGroup->GetMuteState());
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
        add(subArray->GetMute() ? Qt::Checked : Qt::Unchecked);

    Qt::CheckState result = Qt::Checked;
    if (anyPartial || (anyChecked && anyUnchecked))
        result = Qt::PartiallyChecked;
    else if (anyUnchecked)
        result = Qt::Unchecked;
    if (result != m_muteAllState)
    {
        m_muteAllState = result;
        emit MuteAllStateChanged(result);
    }
}

Qt::CheckState SourceGroupsManager::GetMuteAllState() const
{
    return m_muteAllState;
}

void SourceGroupsManager::SetMuteAllState(Qt::CheckState state)
{
    WaitCursorScope cursor(m_app);
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        array->SetMute(state == Qt::Checked);
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            partner->SetMute(state == Qt::Checked);
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
        pointSourceGroup->SetMuteState(state);
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
        subArray->SetMute(state == Qt::Checked);
    m_muteAllState = state;
    emit MuteAllStateChanged(state);
}

void SourceGroupsManager::UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState()
{
    m_anyUnmutedWithoutBalloonData =
        std::any_of(m_sourceGroups.cbegin(), m_sourceGroups.cend(), [](const QSharedPointer<SourceGroup_Abstract>& g) {
            return g && g->ContainsUnmutedLoudspeakersWithoutBalloonData();
        });
}

bool SourceGroupsManager::AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonData() const
{
    return m_anyUnmutedWithoutBalloonData;
}

void SourceGroupsManager::OnSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains)
{
    const bool before = m_anyUnmutedWithoutBalloonData;
    if (!m_anyUnmutedWithoutBalloonData && contains)
        m_anyUnmutedWithoutBalloonData = true;
    else
        UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
    if (before != m_anyUnmutedWithoutBalloonData)
        emit AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(m_anyUnmutedWithoutBalloonData);
}

void SourceGroupsManager::OnSourceGroupNameChanged()
{
    auto* group = qobject_cast<SourceGroup_Abstract*>(sender());
    if (group && group->GetType() != Trevalo::SourceGroupUnusedChannels)
        emit SourceGroupNameChanged(group);
}

void SourceGroupsManager::OnSourceGroupFunctionGroupChanged(FunctionGroup* oldGroup, FunctionGroup* newGroup)
{
    if (auto* group = qobject_cast<SourceGroup_Abstract*>(sender()))
        emit SourceGroupFunctionGroupChanged(group, oldGroup, newGroup);
}

void SourceGroupsManager::OnMuteAllStateUpdateNecessary()
{
    UpdateMuteAllState();
}

void SourceGroupsManager::OnDayModeChanged(bool dayMode)
{
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
        subArray->SetColor(dayMode ? m_subArrayColorDayMode : m_subArrayColorNightMode);
}

void SourceGroupsManager::OnSignalChanged()
{
    CalculateSourceGroupsPostponed();
}

// --- patch buffer -------------------------------------------------------------------

namespace
{
// The first amplifier input feeding the group's centre cabinet; null for
// kinds without patch handling and wherever the chain breaks.
IoChannel* PatchedInputOf(const SourceGroup_Abstract* group, bool* hasChannel = nullptr)
{
    if (hasChannel)
        *hasChannel = false;
    if (!group
        || (group->GetType() != Trevalo::SourceGroupMainArray && group->GetType() != Trevalo::SourceGroupSubArray))
        return nullptr;
    const Loudspeaker* centre = group->GetCenterLoudspeaker();
    const AmplifierOutputChannel* channel = centre ? centre->GetAmplifierOutputChannel() : nullptr;
    if (!channel)
        return nullptr;
    if (hasChannel)
        *hasChannel = true;
    return channel->GetAmplifierInputChannels().value(0);
}
} // namespace

void SourceGroupsManager::BufferPatchDataForSourceGroup(SourceGroup_Abstract* group)
{
    bool hasChannel = false;
    IoChannel* input = PatchedInputOf(group, &hasChannel);
    if (!hasChannel)
        return;
    QList<ConnectorData> patch;
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    if (input && input->IsPatched() && connectors)
    {
        patch = connectors->GetPatchInformation(input);
        connectors->DisconnectChannels(input, AudioNetworkDevice_Abstract::AN_Unknown);
    }
    m_patchBuffer.insert(group, patch);
}

bool SourceGroupsManager::HasBufferedPatch(const SourceGroup_Abstract* group) const
{
    return m_patchBuffer.contains(const_cast<SourceGroup_Abstract*>(group));
}

void SourceGroupsManager::OnSourceGroupPatchStorageRequest()
{
    auto* group = qobject_cast<SourceGroup_Abstract*>(sender());
    if (!group)
        return;
    BufferPatchDataForSourceGroup(group);
    if (auto* array = qobject_cast<MainArrayController*>(group))
    {
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            BufferPatchDataForSourceGroup(partner.data());
    }
}

void SourceGroupsManager::OnSourceGroupPatchRestorationRequest()
{
    auto* group = qobject_cast<SourceGroup_Abstract*>(sender());
    bool hasChannel = false;
    IoChannel* input = PatchedInputOf(group, &hasChannel);
    if (!hasChannel || !m_patchBuffer.contains(group) || !input)
        return;
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    if (!connectors)
        return;
    connectors->Patch(input, m_patchBuffer.take(group));
    if (auto* array = qobject_cast<MainArrayController*>(group))
    {
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
        {
            if (IoChannel* partnerInput = PatchedInputOf(partner.data()))
            {
                connectors->Patch(partnerInput, m_patchBuffer.value(partner.data()));
                m_patchBuffer.remove(partner.data());
            }
        }
    }
}

// --- calculation, saving and queries ------------------------------------------------

void SourceGroupsManager::CalculateSourceGroups()
{
    OperatingStateScope state(m_app, ApplicationExtended_Interface::OperatingStateCalculatingSourceGroups);
    const bool reading = state.Previous() == ApplicationExtended_Interface::OperatingStateReadingProjectFile;
    const QList<QSharedPointer<MainArrayController>> arrays = GetMainArrays(true);
    const QList<QSharedPointer<PointSourceGroup>> pointSourceGroups = GetPointSourceGroups(true);
    const double step = 18.0 / (arrays.size() + pointSourceGroups.size() + 1);
    int i = 0;
    auto progress = [&]() {
        if (reading && m_app)
            m_app->ShowProgress(72 + qRound(i * step), /*visible=*/true, /*minimum=*/0, /*maximum=*/100,
                /*okVisible=*/false, /*okEnabled=*/false);
        ++i;
    };
    for (const QSharedPointer<MainArrayController>& array : arrays)
    {
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            partner->Calculate(0);
        array->Calculate(0);
        array->ReadPossibleAmplifierTypesFromKvRemLib();
        array->UpdateZeroDegreesArrays();
        progress();
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : pointSourceGroups)
    {
        pointSourceGroup->Calculate();
        pointSourceGroup->ReadPossibleAmplifierTypesFromKvRemLib();
        progress();
    }
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
    {
        UpdateSubArrayForAlignmentTestPoint(subArray);
        subArray->Calculate(0);
        subArray->ReadPossibleAmplifierTypesFromKvRemLib();
    }
    CalculateAlignment();
    if (reading && m_app)
        m_app->ShowProgress(
            90, /*visible=*/true, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
}

void SourceGroupsManager::CalculateSourceGroupsPostponed()
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
        array->Calculate(150);
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
        pointSourceGroup->Calculate();
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
        subArray->Calculate(150);
}

Trevalo::ReturnData SourceGroupsManager::WriteSourceGroups(const QString& connectionName, bool exportMode)
{
    if (!m_unreadSourceGroups.isEmpty() && !exportMode)
    {
        const int answer = m_app
            ? m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, QObject::tr("Save project"),
                QObject::tr("These source groups of the opened file could not be read and "
                            "will be missing from the saved file:\n%1\n\nSave anyway?")
                    .arg(m_unreadSourceGroups.join(QLatin1Char('\n'))),
                ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
                ApplicationExtended_Interface::ButtonNo)
            : int(ApplicationExtended_Interface::ButtonNo);
        if (answer != ApplicationExtended_Interface::ButtonYes)
            return Trevalo::ReturnData(Trevalo::ReturnCancelled,
                QObject::tr("Saving cancelled: source groups that could not be read "
                            "would be lost."));
        m_unreadSourceGroups.clear();
    }
    Trevalo::ReturnData result;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group && group->Write(connectionName, exportMode) == 0)
            return Trevalo::ReturnData(
                Trevalo::ReturnStatementFailed, QStringLiteral("Error while writing source group(s)."));
    }
    const int withoutModel = m_unusedChannelsGroup ? m_unusedChannelsGroup->GetChannelCountWithoutModel() : 0;
    if (withoutModel > 0)
        result = Trevalo::ReturnData(Trevalo::ReturnWarning,
            QObject::tr("%n unused amplifier channel(s) were left out of the saved file: %1", nullptr, withoutModel)
                .arg(SeriesNotLoadedText(m_unusedChannelsGroup->GetSeriesMissingForWrite())));
    return result;
}

void SourceGroupsManager::RenameAmplifiersOfAllSourceGroups() const
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group)
            group->NameAmplifiers(true);
    }
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSourceGroupForAmplifierChannel(
    AmplifierOutputChannel* channel) const
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            if (cabinet && cabinet->GetAmplifierOutputChannel() == channel)
                return group;
        }
    }
    return {};
}

QMultiHash<QSharedPointer<SourceGroup_Abstract>, AmplifierOutputChannel*>
SourceGroupsManager::GetSourceGroupAmplifierChannelAsssignments() const
{
    QMultiHash<QSharedPointer<SourceGroup_Abstract>, AmplifierOutputChannel*> assignments;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            if (cabinet)
                assignments.insert(group, cabinet->GetAmplifierOutputChannel());
        }
    }
    return assignments;
}

bool SourceGroupsManager::CheckForLevelAvoidanceData() const
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
        {
            if (slot && slot->HasLevelAvoidancePlane())
                return true;
        }
    }
    return false;
}

void SourceGroupsManager::ClearLevelAvoidanceData()
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
        {
            if (!slot || !slot->HasLevelAvoidancePlane())
                continue;
            array->ClearBeamcraftData(slot->GetSlotNumber() - 1);
            slot->ConvertPlaneTypes(Beamcraft::PlaneTypeLevelAvoidance, Beamcraft::PlaneTypeListening);
        }
    }
}

bool SourceGroupsManager::IsAnyBeamcraftEnabled() const
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        if (array->IsBeamcraftEnabled())
            return true;
    }
    return false;
}

Trevalo::ReturnData SourceGroupsManager::ValidateSourceGroups()
{
    Trevalo::ReturnData result;
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
             /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true))
        result += group->ValidateAmplifiers();
    return result;
}

namespace
{
template <typename Test>
bool EveryMainArray(const QList<QSharedPointer<SourceGroup_Abstract>>& groups, Test test)
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        const auto array = group.objectCast<MainArrayController>();
        if (!array || !test(*array))
            return false;
    }
    return true;
}
} // namespace

bool SourceGroupsManager::IsBeamcraftEnabledSomewhereInGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    return std::any_of(groups.cbegin(), groups.cend(), [](const QSharedPointer<SourceGroup_Abstract>& group) {
        const auto array = group.objectCast<MainArrayController>();
        return array && array->IsBeamcraftEnabled();
    });
}

bool SourceGroupsManager::IsCompressionModeSupportedEverywhereInGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    return EveryMainArray(groups, [](const MainArrayController& array) { return array.SupportsCompressionMode(); });
}

bool SourceGroupsManager::IsCompressionModeEnabledEverywhereInGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    return EveryMainArray(groups, [](const MainArrayController& array) { return array.IsCompressionModeEnabled(); });
}

bool SourceGroupsManager::IsLoudspeakerCountPositiveEverywhereInGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    return std::all_of(groups.cbegin(), groups.cend(),
        [](const QSharedPointer<SourceGroup_Abstract>& group) { return group && group->GetLoudspeakerCount() >= 1; });
}

bool SourceGroupsManager::IsCPLSupportedByCurrentByGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    return EveryMainArray(groups, [](const MainArrayController& array) { return array.RequiresContourCpl(); });
}

bool SourceGroupsManager::IsBeamcraftEnabledSomewhereInCurrentSourceGroupSelection() const
{
    return IsBeamcraftEnabledSomewhereInGivenSources(m_selectedSources);
}

bool SourceGroupsManager::IsCompressionModeSupportedEverywhereInCurrentSourceGroupSelection() const
{
    return IsCompressionModeSupportedEverywhereInGivenSources(m_selectedSources);
}

bool SourceGroupsManager::IsCompressionModeEnabledEverywhereInCurrentSourceGroupSelection() const
{
    return IsCompressionModeEnabledEverywhereInGivenSources(m_selectedSources);
}

bool SourceGroupsManager::IsLoudspeakerCountPositiveEverywhereInCurrentSourceGroupSelection() const
{
    return IsLoudspeakerCountPositiveEverywhereInGivenSources(m_selectedSources);
}

bool SourceGroupsManager::IsCPLSupportedByCurrentSourceGroupSelection() const
{
    return IsCPLSupportedByCurrentByGivenSources(m_selectedSources);
}

// --- symmetry, splitting, automatic splay -------------------------------------------

bool SourceGroupsManager::SymmetryCheckOnMoveOriginRequest()
{
    QStringList pairs;
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        if (array->GetNext())
            pairs.append(array->GetName());
    }
    QStringList pointSources;
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
    {
        if (pointSourceGroup->IsSymmetric())
            pointSources.append(pointSourceGroup->GetName());
    }
    QStringList subArrays;
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
    {
        if (subArray->IsSymmetric())
            subArrays.append(subArray->GetName());
    }

    if (GetMainArrays(true).size() + pairs.size() > MaxMainArrays)
    {
        ShowWarning(QObject::tr("Failed to move the origin"),
            QObject::tr("Due to symmetry constraints moving the Y coordinate requires splitting paired arrays "
                        "into single arrays. The resulting number of arrays would exceed the maximum number "
                        "of possible arrays. For this reason moving the origin is not possible in this case."));
        return false;
    }
    if (pairs.isEmpty() && pointSources.isEmpty() && subArrays.isEmpty())
        return true;

    const QString separator = QStringLiteral("', '");
    QString text = QObject::tr("You are about to move the Y-coordinate of the origin.\nDue to symmetry constraints, ");
    QString detail;
    if (!pairs.isEmpty())
        detail += QObject::tr("the following paired arrays will be split into single arrays: '%1'.\nNOTE: Splitting "
                              "arrays cannot be undone automatically.\n\n")
                      .arg(pairs.join(separator));
    QString symmetry;
    if (!pointSources.isEmpty() && subArrays.isEmpty())
        symmetry = QObject::tr("the symmetrical option will be disabled for the following point sources: '%1'.\n\n")
                       .arg(pointSources.join(separator));
    else if (pointSources.isEmpty() && !subArrays.isEmpty())
        symmetry = QObject::tr("the symmetrical option will be disabled for the following SUB arrays: '%1'.\n\n")
                       .arg(subArrays.join(separator));
    else if (!pointSources.isEmpty())
        symmetry = QObject::tr("the symmetrical option will be disabled for the SUB array and the following point "
                               "sources: '%1'.\n\n")
                       .arg(pointSources.join(separator));
    if (!symmetry.isEmpty())
        detail += (detail.isEmpty() ? QString() : QObject::tr("In addition, ")) + symmetry;
    text += detail + QObject::tr("Do you want to proceed?");

    if (AskQuestion(QObject::tr("Move origin"), text,
            ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
            ApplicationExtended_Interface::ButtonOk)
        != ApplicationExtended_Interface::ButtonOk)
        return false;

    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        if (array->GetNext() && !SplitMainArray(array))
            return false;
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
    {
        if (pointSourceGroup->IsSymmetric())
            pointSourceGroup->SetSymmetric(false);
    }
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
    {
        if (subArray->IsSymmetric())
            subArray->SetSymmetric(false);
    }
    return true;
}

bool SourceGroupsManager::SplitMainArray(const QSharedPointer<MainArrayController>& array)
{
    if (!array || !array->GetNext() || GetMainArrays(true).size() >= MaxMainArrays)
    {
        ShowWarning(QObject::tr("Cannot split paired array"),
            QObject::tr("Failed to split paired array. Maximum number of arrays reached."));
        return false;
    }
    WaitCursorScope cursor(m_app);
    auto progress = [this](int value) {
        if (m_app)
            m_app->ShowProgress(
                value, /*visible=*/true, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
    };
    if (m_app)
        m_app->UpdateProgressMessage(QObject::tr("Splitting array..."));
    progress(10);
    const QString name = array->GetName();
    const QSharedPointer<MainArrayController> partner = array->PushNext();
    progress(50);
    if (!partner)
    {
        if (m_app)
            m_app->ShowProgress(
                0, /*visible=*/false, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
        return false;
    }
    AddSourceGroup(partner, GetSourceGroupOrderIndex(array->GetUniqueId()) + 1);
    array->SetName(name + QStringLiteral(" L"));
    partner->SetName(name + QStringLiteral(" R"));
    progress(70);
    emit MainArrayAdded(partner);
    progress(90);
    emit SourceGroupAdded(partner);
    SelectSource(partner.data());
    progress(100);
    if (m_app)
    {
        m_app->ShowProgress(
            0, /*visible=*/false, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
        m_app->UpdateProgressMessage(QString());
    }
    return true;
}

bool SourceGroupsManager::AutoSplayMainArray(const QSharedPointer<MainArrayController>& array)
{
    if (!array)
        return false;
    const QString title = QObject::tr("Auto splay");
    const int answer = AskQuestion(title,
        QObject::tr("This will overwrite all splay angles currently set for '%1'. \n\nThe automatically generated "
                    "angles will frequently not represent the best solution. Manual fine adjustment is strongly "
                    "recommended.\n\nNote: auto splay may remove links due to different cabinet setups.")
            .arg(array->GetName()),
        ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
        ApplicationExtended_Interface::ButtonOk);
    if (answer != ApplicationExtended_Interface::ButtonOk)
        return true;
    if (!m_app || !m_app->IsRoomSettingsValid())
    {
        ShowWarning(title, QObject::tr("No valid listening planes defined."));
        return false;
    }
    if (!array->IsFlown())
    {
        ShowWarning(title, QObject::tr("Auto splay is not available for stacked arrays."));
        return false;
    }
    if (array->GetMounting() == Trevalo::MountingFlownHorizontal)
    {
        ShowWarning(title, QObject::tr("Auto splay is not available for horizontally flown arrays."));
        return false;
    }
    array->CalculateAutoSplay();
    return true;
}

// --- clipboard and export files ------------------------------------------------------

QDomDocument* SourceGroupsManager::GetDomForSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group) const
{
    auto* document = new QDomDocument;
    if (!group || !SourceGroupDocument::Build(group.data(), *document))
    {
        delete document;
        return nullptr;
    }
    return document;
}

void SourceGroupsManager::CopySourceGroupToClipboard(const QSharedPointer<SourceGroup_Abstract>& group)
{
    const QSharedPointer<SourceGroup_Abstract> source = group ? group : GetSelectedSource();
    if (!source)
        return;
    QScopedPointer<QDomDocument> document(GetDomForSourceGroup(source));
    if (!document)
        return;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || !QGuiApplication::clipboard())
        return;
    const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(source->GetType());
    auto* data = new QMimeData;
    data->setData(QLatin1String(kind.mimeType), SourceGroupDocument::ToClipboardData(*document));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

namespace
{
struct ExportKind
{
    QString title;
    QString label;
};

ExportKind ExportKindOf(Trevalo::SourceGroupType type)
{
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return {QObject::tr("Export array"), QObject::tr("Trevalo array files ")};
    case Trevalo::SourceGroupPointSource:
        return {QObject::tr("Export point source group"), QObject::tr("Trevalo point source group files ")};
    case Trevalo::SourceGroupSubArray:
        return {QObject::tr("Export SUB array"), QObject::tr("Trevalo SUB array files ")};
    default:
        return {};
    }
}

// Case-sensitive suffix rule of the export dialog: a tail that differs only
// in letter case is replaced, any other tail gets the suffix appended.
QString ForceSuffix(QString name, const QString& dottedSuffix)
{
    const QString tail = name.right(dottedSuffix.size());
    if (tail == dottedSuffix)
        return name;
    if (tail.compare(dottedSuffix, Qt::CaseInsensitive) == 0)
    {
        name.chop(dottedSuffix.size());
        return name + dottedSuffix;
    }
    return name + dottedSuffix;
}
} // namespace

bool SourceGroupsManager::ExportSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    const QSharedPointer<SourceGroup_Abstract> source = group ? group : GetSelectedSource();
    if (!source || !m_app)
        return false;
    const Trevalo::SourceGroupType type = source->GetType();
    if (type != Trevalo::SourceGroupMainArray && type != Trevalo::SourceGroupPointSource
        && type != Trevalo::SourceGroupSubArray)
        return false;
    const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(type);
    const QString dottedSuffix = QLatin1Char('.') + QLatin1String(kind.suffix);
    const ExportKind texts = ExportKindOf(type);

    QString proposed;
    if (const auto array = source.objectCast<MainArrayController>())
        proposed = array->GetImportExportPath();
    else if (const auto pointSourceGroup = source.objectCast<PointSourceGroup>())
        proposed = pointSourceGroup->GetImportExportPath();
    else if (const auto subArray = source.objectCast<SubArray>())
        proposed = subArray->GetImportExportPath();

    QString path = m_app->GetSaveFileName(
        texts.title, proposed, texts.label + QStringLiteral("(*") + dottedSuffix + QLatin1Char(')'));
    if (path.isEmpty())
        return false;
    path = ForceSuffix(path, dottedSuffix);

    bool written = false;
    if (const auto array = source.objectCast<MainArrayController>())
        written = array->ExportToFile(path);
    else if (const auto pointSourceGroup = source.objectCast<PointSourceGroup>())
        written = pointSourceGroup->ExportToFile(path);
    else if (const auto subArray = source.objectCast<SubArray>())
        written = subArray->ExportToFile(path);
    if (!written)
    {
        ShowWarning(QObject::tr("Error"), QObject::tr("Failed to export '%1'").arg(source->GetName()));
        return false;
    }
    return true;
}

// --- import -------------------------------------------------------------------------

bool SourceGroupsManager::ImportSourceGroupAsNew()
{
    if (!m_app)
        return false;
    QString startFolder;
    if (Preferences* preferences = m_app->GetPreferences())
    {
        startFolder = preferences->GetRecentProjectSaveDirectory();
        if (startFolder.isEmpty())
            startFolder = preferences->GetDefaultPath();
    }
    WaitCursorScope cursor(m_app);
    QString patterns;
    auto addPattern = [&patterns](const QString& suffix) {
        patterns += (patterns.isEmpty() ? QStringLiteral("*") : QStringLiteral(" *")) + suffix;
    };
    if (GetMainArrays(true).size() < MaxMainArrays)
        addPattern(QStringLiteral(".kvea"));
    if (GetPointSourceGroups(true).size() < MaxPointSourceGroups)
        addPattern(QStringLiteral(".kvep"));
    if (GetSubArrays(true).isEmpty())
        addPattern(QStringLiteral(".kvesa"));
    if (patterns.isEmpty())
        return false;

    const QStringList files = m_app->GetOpenFileNames(QObject::tr("Import source"), startFolder,
        QObject::tr("Trevalo source files ") + QLatin1Char('(') + patterns + QLatin1Char(')'));
    bool success = false;
    bool arrayLimit = false;
    bool pointSourceLimit = false;
    bool subArrayLimit = false;
    QStringList errors;
    for (const QString& file : files)
    {
        success = false;
        QString error;
        if (file.isEmpty())
            continue;
        const QString suffix = QLatin1Char('.') + QFileInfo(file).suffix();
        if (suffix == QLatin1String(".kvea"))
        {
            if (GetMainArrays(true).size() >= MaxMainArrays)
            {
                arrayLimit = true;
            }
            else
            {
                const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupMainArray);
                const auto array = group.objectCast<MainArrayController>();
                if (array->ImportFromFile(file, error))
                {
                    AddSourceGroup(group, -1);
                    SelectSource(group.data());
                    if (!m_sourceForAlignment)
                        SelectSourceForAlignment(group.data());
                    emit MainArrayAdded(array);
                    emit SourceGroupAdded(group);
                    success = true;
                }
                else if (error.isEmpty())
                {
                    error = QStringLiteral("--");
                }
            }
        }
        else if (suffix == QLatin1String(".kvep"))
        {
            if (GetPointSourceGroups(true).size() >= MaxPointSourceGroups)
            {
                pointSourceLimit = true;
            }
            else
            {
                const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupPointSource);
                const auto pointSourceGroup = group.objectCast<PointSourceGroup>();
                if (pointSourceGroup->ImportFromFile(file))
                {
                    AddSourceGroup(group, -1);
                    SelectSource(group.data());
                    if (!m_sourceForAlignment)
                        SelectSourceForAlignment(group.data());
                    emit PointSourceGroupAdded(pointSourceGroup);
                    emit SourceGroupAdded(group);
                    success = true;
                }
                else
                {
                    error = QStringLiteral("--");
                }
            }
        }
        else if (suffix == QLatin1String(".kvesa"))
        {
            if (!GetSubArrays(true).isEmpty())
            {
                subArrayLimit = true;
            }
            else
            {
                const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupSubArray);
                const auto subArray = group.objectCast<SubArray>();
                if (subArray->ImportFromFile(file))
                {
                    AddSourceGroup(group, -1);
                    SelectSource(group.data());
                    UpdateAfterImportOrPasteSubArray(subArray);
                    emit SourceGroupAdded(group);
                    success = true;
                }
                else
                {
                    error = QStringLiteral("--");
                }
            }
        }
        if (!success && !error.isEmpty())
            errors.append(QStringLiteral("%1, %2").arg(QFileInfo(file).fileName(), error));
    }
    cursor.Release();

    if (arrayLimit || pointSourceLimit || subArrayLimit || !errors.isEmpty())
    {
        QString text = QObject::tr("Failed to import.\n");
        for (const QString& line : errors)
            text += line + QLatin1Char('\n');
        if (arrayLimit)
            text += QObject::tr("Limit of arrays exceeded.") + QLatin1Char('\n');
        if (pointSourceLimit)
            text += QObject::tr("Limit of point sources exceeded.") + QLatin1Char('\n');
        if (subArrayLimit)
            text += QObject::tr("Limit of sub arrays exceeded.") + QLatin1Char('\n');
        ShowWarning(QObject::tr("Error"), text);
    }
    return success;
}

bool SourceGroupsManager::ImportSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    const QSharedPointer<SourceGroup_Abstract> target = group ? group : GetSelectedSource();
    if (!target || !m_app)
        return false;
    WaitCursorScope cursor(m_app);
    const Trevalo::SourceGroupType type = target->GetType();
    QString title;
    QString label;
    QString startPath;
    const auto array = target.objectCast<MainArrayController>();
    const auto pointSourceGroup = target.objectCast<PointSourceGroup>();
    const auto subArray = target.objectCast<SubArray>();
    if (type == Trevalo::SourceGroupMainArray && array)
    {
        title = QObject::tr("Import array");
        label = QObject::tr("Trevalo array files ");
        startPath = array->GetImportExportPath();
    }
    else if (type == Trevalo::SourceGroupPointSource && pointSourceGroup)
    {
        title = QObject::tr("Import point source group");
        label = QObject::tr("Trevalo point source group files ");
        startPath = pointSourceGroup->GetImportExportPath();
    }
    else if (type == Trevalo::SourceGroupSubArray && subArray)
    {
        title = QObject::tr("Import SUB array");
        label = QObject::tr("Trevalo SUB array files ");
        startPath = subArray->GetImportExportPath();
    }
    else
    {
        return false;
    }
    const QString dottedSuffix = QLatin1Char('.') + QLatin1String(SourceGroupDocument::KindOf(type).suffix);
    const QString start = QFileInfo(startPath).absolutePath() + QLatin1Char('/') + dottedSuffix;
    const QString file =
        m_app->GetOpenFileName(title, start, label + QStringLiteral("(*") + dottedSuffix + QLatin1Char(')'));
    if (file.isEmpty())
        return false;

    bool read = false;
    QString message;
    if (array)
    {
        QString reason;
        read = array->ImportFromFile(file, reason);
        if (!read)
            message = QObject::tr("Failed to import '%1'.").arg(target->GetName()) + QLatin1Char('\n') + reason;
    }
    else if (pointSourceGroup)
    {
        read = pointSourceGroup->ImportFromFile(file);
    }
    else
    {
        read = subArray->ImportFromFile(file);
        if (read)
            UpdateAfterImportOrPasteSubArray(subArray);
    }
    if (!read)
    {
        if (message.isEmpty())
            message = QObject::tr("Failed to import '%1'").arg(target->GetName());
        ShowWarning(QObject::tr("Error"), message);
    }
    return read;
}

// --- paste ---------------------------------------------------------------------------

void SourceGroupsManager::PasteSourceGroupFromClipboard(bool asNew, const QSharedPointer<SourceGroup_Abstract>& group)
{
    QString mimeType;
    QByteArray data;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application && QGuiApplication::clipboard())
    {
        if (const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard))
        {
            for (const QString& type : SourceGroupDocument::MimeTypesInPasteOrder())
            {
                if (mimeData->hasFormat(type))
                {
                    mimeType = type;
                    data = mimeData->data(type);
                    break;
                }
            }
        }
    }
    PasteSourceGroupFromMimeData(mimeType, data, asNew, group);
}

bool SourceGroupsManager::PasteSourceGroupFromMimeData(
    const QString& mimeType, const QByteArray& data, bool asNew, const QSharedPointer<SourceGroup_Abstract>& group)
{
    const QSharedPointer<SourceGroup_Abstract> target = asNew ? nullptr : (group ? group : GetSelectedSource());
    bool pasted = false;
    QSharedPointer<SourceGroup_Abstract> inHand;
    {
        WaitCursorScope cursor(m_app);
        OperatingStateScope state(m_app, ApplicationExtended_Interface::OperatingStateReadingXml);

        const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOfMimeType(mimeType);
        QDomDocument document;
        SourceGroupDocument::Parse(data, document);
        int version = 0;
        const QDomElement element = SourceGroupDocument::FindGroupElement(document, kind, &version);
        const bool acceptable = !element.isNull() && version >= 1 && version <= kind.version;
        inHand = target;
        if (acceptable)
        {
            if (!target || target->GetType() != kind.type)
            {
                inHand = AddSourceGroup(kind.type, -1);
                if (inHand)
                {
                    // A new group that cannot be read leaves the project again
                    // rather than standing as an empty stand-in.
                    pasted = inHand->Read(element, false, version);
                    if (!pasted)
                    {
                        RemoveSourceGroup(inHand);
                        inHand.clear();
                    }
                }
            }
            else
            {
                // Read into a copy first, so that a failed paste leaves the
                // target's name and content as they were.
                const QSharedPointer<SourceGroup_Abstract> trial = CreateSourceGroup(kind.type);
                pasted = trial && trial->Read(element, false, version);
                if (pasted)
                    pasted = inHand->Read(element, false, version);
                if (trial)
                    trial->ClearUniqueIds();
            }
            if (m_app)
                m_app->SetChanged(true);
        }
        if (pasted && inHand)
            inHand->SetName(CreateNewSourceGroupName(inHand->GetName(), m_sourceGroups));
        UpdateMuteAllState();
        UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
        if (pasted)
        {
            if (const auto subArray = inHand.objectCast<SubArray>())
                UpdateAfterImportOrPasteSubArray(subArray);
        }
    }
    if (!pasted && m_app)
    {
        m_app->UpdateProgressMessage(QObject::tr("Failed to paste source."));
        ShowWarning(QObject::tr("Error"), QObject::tr("Failed to paste source."));
    }
    return pasted;
}

// --- duplication, copy and clearing ------------------------------------------------

void SourceGroupsManager::DuplicateSourceGroup(int sourceIndex, int targetIndex)
{
    if (sourceIndex < 0 || sourceIndex >= m_sourceGroups.size() || !m_sourceGroups.at(sourceIndex))
        return;
    const QSharedPointer<SourceGroup_Abstract> source = m_sourceGroups.at(sourceIndex);
    const QString name = CreateNewSourceGroupName(source->GetName(), m_sourceGroups);
    QSharedPointer<SourceGroup_Abstract> copy;
    {
        const QSignalBlocker blocker(this);
        copy = AddSourceGroup(source->GetType(), targetIndex);
    }
    if (!copy)
    {
        ShowWarning(QObject::tr("Cannot duplicate source"),
            QObject::tr("Failed to duplicate source. Maximum number of sources reached."));
        return;
    }
    const QColor color = copy->GetColor();
    if (const auto array = copy.objectCast<MainArrayController>())
    {
        const auto original = source.objectCast<MainArrayController>();
        *array = *original;
        array->GenerateNewUniqueIds();
        array->TakeOverInvalidUniqueIds(*original);
        array->ResetRemarkableChangeDate();
        array->Initialize();
        array->ClearAllBeamcraftData();
        emit MainArrayAdded(array);
    }
    else if (const auto pointSourceGroup = copy.objectCast<PointSourceGroup>())
    {
        *pointSourceGroup = *source.objectCast<PointSourceGroup>();
        pointSourceGroup->GenerateNewUniqueIds();
        pointSourceGroup->ResetRemarkableChangeDate();
        pointSourceGroup->Initialize();
        emit PointSourceGroupAdded(pointSourceGroup);
    }
    else if (const auto subArray = copy.objectCast<SubArray>())
    {
        *subArray = *source.objectCast<SubArray>();
        subArray->GenerateNewUniqueIds();
        subArray->ResetRemarkableChangeDate();
        subArray->Initialize();
    }
    else if (const auto additional = copy.objectCast<AdditionalAmplifierGroup>())
    {
        *additional = *source.objectCast<AdditionalAmplifierGroup>();
        additional->GenerateNewUniqueIds();
        additional->ResetRemarkableChangeDate();
        additional->Initialize();
        emit AdditionalAmplifierGroupAdded(additional);
    }
    copy->SetName(name);
    copy->SetColor(color);
    emit SourceGroupAdded(copy);
    emit SourcesSelected({copy});
}

SourceGroupsManager& SourceGroupsManager::operator=(const SourceGroupsManager& other)
{
    if (this == &other)
        return *this;
    if (m_projectServiceProvider && other.m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    if (m_mainArrayColors != other.m_mainArrayColors)
        m_mainArrayColors = other.m_mainArrayColors;
    if (m_pointSourceGroupColors != other.m_pointSourceGroupColors)
        m_pointSourceGroupColors = other.m_pointSourceGroupColors;
    m_subArrayColorDayMode = other.m_subArrayColorDayMode;
    m_subArrayColorNightMode = other.m_subArrayColorNightMode;
    m_muteAllState = other.m_muteAllState;

    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group && group != m_unusedChannelsGroup)
            group->ClearUniqueIds();
    }
    m_selectedSources.clear();
    m_sourceForAlignment.clear();
    m_subArrayForAlignment.clear();
    m_currentSelectionType = SelectionNone;

    QList<QSharedPointer<SourceGroup_Abstract>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& theirs : other.m_sourceGroups)
    {
        if (!theirs)
            continue;
        QSharedPointer<SourceGroup_Abstract> mine;
        switch (theirs->GetType())
        {
        case Trevalo::SourceGroupMainArray:
            mine = CreateSourceGroup(Trevalo::SourceGroupMainArray);
            *mine.objectCast<MainArrayController>() = *theirs.objectCast<MainArrayController>();
            mine->Initialize();
            break;
        case Trevalo::SourceGroupPointSource:
            mine = CreateSourceGroup(Trevalo::SourceGroupPointSource);
            *mine.objectCast<PointSourceGroup>() = *theirs.objectCast<PointSourceGroup>();
            mine->Initialize();
            break;
        case Trevalo::SourceGroupSubArray:
            mine = CreateSourceGroup(Trevalo::SourceGroupSubArray);
            *mine.objectCast<SubArray>() = *theirs.objectCast<SubArray>();
            mine->Initialize();
            break;
        case Trevalo::SourceGroupAdditionalAmplifier:
            mine = CreateSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
            *mine.objectCast<AdditionalAmplifierGroup>() = *theirs.objectCast<AdditionalAmplifierGroup>();
            mine->Initialize();
            break;
        case Trevalo::SourceGroupUnusedChannels:
            if (!m_unusedChannelsGroup)
                Initialize();
            *m_unusedChannelsGroup = *theirs.objectCast<UnusedChannelsGroup>();
            mine = m_unusedChannelsGroup;
            break;
        default:
            break;
        }
        if (!mine)
            continue;
        groups.append(mine);
        if (theirs == other.m_sourceForAlignment)
            m_sourceForAlignment = mine;
        if (theirs == other.m_subArrayForAlignment)
            m_subArrayForAlignment = mine.objectCast<SubArray>();
        ConnectSignals(mine.data());
    }
    ReplaceList(groups);
    if (!m_sourceGroups.isEmpty())
        m_selectedSources.append(m_sourceGroups.first());
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
    return *this;
}

void SourceGroupsManager::Clear()
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group && group != m_unusedChannelsGroup)
            group->ClearUniqueIds();
    }
    m_selectedSources.clear();
    emit SourcesSelected(m_selectedSources);
    m_sourceForAlignment.clear();
    m_subArrayForAlignment.clear();
    m_currentSelectionType = SelectionNone;
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
        array->AbortAimingSectionsCalculation();
    m_patchBuffer.clear();
    QList<QSharedPointer<SourceGroup_Abstract>> remaining;
    if (m_unusedChannelsGroup)
        remaining.append(m_unusedChannelsGroup);
    // The application holds the calculation mutex (not recursive) while it
    // clears the project.
    ReplaceList(remaining, false);
    if (m_unusedChannelsGroup)
        m_unusedChannelsGroup->ClearChannels();
    m_unreadSourceGroups.clear();
    InitializeColors();
}

// --- project file ---------------------------------------------------------------

Trevalo::ReturnData SourceGroupsManager::PrepareDbSelectQuery(QSqlQuery& query) const
{
    const QSharedPointer<TableVersions> versions =
        m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : nullptr;
    if (!versions)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, QStringLiteral("Invalid version of source group table."));
    const int major = versions->GetDbTableVersion(QStringLiteral("SourceGroups")).GetMajor();
    if (major == 2)
    {
        query.prepare(
            QStringLiteral("SELECT Id, Type, HasPrevious, OrderIndex FROM 'SourceGroups' ORDER BY OrderIndex ASC"));
        return {};
    }
    if (major != 3)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, QStringLiteral("Invalid version of source group table."));
    const QStringList tables = query.driver() ? query.driver()->tables(QSql::Tables) : QStringList();
    if (!tables.contains(QStringLiteral("SourceGroupsAdditionalData")))
    {
        query.prepare(QStringLiteral("SELECT SourceGroups.SourceGroupId, Type, 'false' AS HasPrevious, OrderIndex "
                                     "FROM SourceGroups ORDER BY OrderIndex ASC"));
        return {};
    }
    const int additional = versions->GetDbTableVersion(QStringLiteral("SourceGroupsAdditionalData")).GetMajor();
    if (additional < 1 || additional > 6)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, QStringLiteral("Invalid version of a source group related table."));
    query.prepare(QStringLiteral(
        "SELECT SourceGroups.SourceGroupId, Type, IFNULL(HasPrevious, 0) AS HasPrevious, OrderIndex FROM SourceGroups "
        "LEFT OUTER JOIN SourceGroupsAdditionalData ON SourceGroups.SourceGroupId = "
        "SourceGroupsAdditionalData.SourceGroupId ORDER BY OrderIndex ASC"));
    return {};
}

namespace
{
struct StoredGroupRow
{
    quint64 id = 0;
    int type = 0;
    bool hasPrevious = false;
    int orderIndex = 0;
};

// Why a stored group could not be built, in the user's terms: the series
// or cabinet that is not loaded when that is the cause.
QString DescribeUnreadableGroup(const QSqlDatabase& database, const StoredGroupRow& row, const QString& name,
    const QStringList& seriesNotLoaded = {})
{
    QString what = TypeText(static_cast<Trevalo::SourceGroupType>(row.type));
    if (!seriesNotLoaded.isEmpty())
        return QStringLiteral("%1: %2").arg(what, SeriesNotLoadedText(seriesNotLoaded));
    QString storedName = name;
    if (row.type != Trevalo::SourceGroupUnusedChannels && storedName.isEmpty())
    {
        QSqlQuery named(database);
        named.prepare(QStringLiteral("SELECT Name FROM SourceGroups WHERE SourceGroupId = :id"));
        named.bindValue(QStringLiteral(":id"), row.id);
        if (named.exec() && named.next())
            storedName = named.value(0).toString();
    }
    if (!storedName.isEmpty())
        what += QStringLiteral(" '%1'").arg(storedName);
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT System FROM SourceGroupsAdditionalData WHERE SourceGroupId = :id"));
    query.bindValue(QStringLiteral(":id"), row.id);
    QString series;
    if (query.exec() && query.next())
        series = query.value(0).toString();
    if (!series.isEmpty() && series != QLatin1String("mixed"))
    {
        QObject* plugin = PluginProvider::GetInstance()->GetPlugin(series);
        auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
        if (!seriesInterface)
            return QStringLiteral("%1: %2").arg(what, SeriesNotLoadedText({series}));
        QSqlQuery cabinets(database);
        cabinets.prepare(QStringLiteral("SELECT CabinetsAdditionalData.Name FROM Cabinets JOIN CabinetsAdditionalData "
                                        "ON Cabinets.CabinetId = CabinetsAdditionalData.CabinetId "
                                        "WHERE Cabinets.SourceGroupId = :id"));
        cabinets.bindValue(QStringLiteral(":id"), row.id);
        if (cabinets.exec())
        {
            while (cabinets.next())
            {
                const QString cabinet = cabinets.value(0).toString();
                if (!cabinet.isEmpty() && !seriesInterface->GetLoudspeakerDescriptor(cabinet))
                    return QObject::tr("%1: the cabinet '%2' of the series '%3' is not loaded")
                        .arg(what, cabinet, series);
            }
        }
    }
    return QObject::tr("%1: its stored data could not be read").arg(what);
}
} // namespace

Trevalo::ReturnData SourceGroupsManager::ReadSourceGroups(const QString& connectionName)
{
    const QSharedPointer<TableVersions> versions =
        m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : nullptr;
    const int major = versions ? versions->GetDbTableVersion(QStringLiteral("SourceGroups")).GetMajor() : 0;
    if (major != 2 && major != 3)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, QStringLiteral("Invalid version of source group table."));
    QSqlDatabase database;
    const Trevalo::ReturnData open = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (open.IsError())
        return open;

    QSqlQuery count(database);
    if (!count.exec(QStringLiteral("SELECT count(*) from 'Cabinets'")))
    {
        ProjectDbAccess::ReportDbError(count, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, QStringLiteral("Failed to read cabinets."));
    }
    const int cabinetCount = count.next() ? count.value(0).toInt() : 0;

    QSqlQuery select(database);
    const Trevalo::ReturnData prepared = PrepareDbSelectQuery(select);
    if (prepared.IsError())
        return prepared;
    if (!select.exec())
    {
        ProjectDbAccess::ReportDbError(select, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, QStringLiteral("Failed to read source groups."));
    }
    QList<StoredGroupRow> rows;
    while (select.next())
    {
        StoredGroupRow row;
        row.id = select.value(0).toULongLong();
        row.type = select.value(1).toInt();
        const QVariant hasPrevious = select.value(2);
        row.hasPrevious = hasPrevious.toString() != QLatin1String("false") && hasPrevious.toBool();
        row.orderIndex = select.value(3).toInt();
        rows.append(row);
    }
    select.finish();

    // The project clears the manager before it opens a file. Groups that a
    // caller put in place beforehand are kept only when the file holds no
    // group of its own to replace them.
    const bool fileHasGroups = std::any_of(rows.cbegin(), rows.cend(),
        [](const StoredGroupRow& row) { return row.type != Trevalo::SourceGroupUnusedChannels; });
    if (m_unusedChannelsGroup)
        m_unusedChannelsGroup->SetUniqueId(0);
    if (fileHasGroups)
    {
        ReplaceList({});
    }
    else
    {
        RemoveFromList(m_unusedChannelsGroup);
    }
    m_unreadSourceGroups.clear();

    const double factor = cabinetCount > 0 ? 55.0 / cabinetCount : 0.0;
    int tally = 0;
    bool unusedChannelsRowRead = false;
    for (const StoredGroupRow& row : rows)
    {
        if (row.hasPrevious)
            continue;
        if (row.type == Trevalo::SourceGroupUnusedChannels)
        {
            if (!m_unusedChannelsGroup)
                continue;
            if (unusedChannelsRowRead)
            {
                // The one group must not stand in the list twice (a save
                // would then write its rows twice and fail).
                m_unreadSourceGroups.append(QObject::tr("%1: the file holds a further group of this kind")
                                                .arg(TypeText(Trevalo::SourceGroupUnusedChannels)));
                continue;
            }
            unusedChannelsRowRead = true;
            InsertIntoList(99, m_unusedChannelsGroup);
            m_unusedChannelsGroup->SetUniqueId(row.id);
            // The group stays (a project always has it) with what it could
            // read; its rows count as not read, so that a save asks before
            // it writes the file without them.
            if (!m_unusedChannelsGroup->Read(connectionName))
                m_unreadSourceGroups.append(
                    DescribeUnreadableGroup(database, row, QString(), m_unusedChannelsGroup->GetSeriesNotLoaded()));
        }
        else
        {
            const QSharedPointer<SourceGroup_Abstract> group =
                CreateSourceGroup(static_cast<Trevalo::SourceGroupType>(row.type));
            if (!group)
            {
                m_unreadSourceGroups.append(
                    QObject::tr("source group %1: unknown source group type %2").arg(row.id).arg(row.type));
                continue;
            }
            AddSourceGroup(group, row.orderIndex);
            group->SetUniqueId(row.id);
            if (!group->Read(connectionName))
            {
                // The group is left out; the rest of the project loads.
                m_unreadSourceGroups.append(DescribeUnreadableGroup(database, row, group->GetName()));
                RemoveFromList(group);
                if (const auto array = group.objectCast<MainArrayController>())
                    m_mainArrayColors.prepend(array->GetColor());
                else if (group->GetType() == Trevalo::SourceGroupPointSource)
                    m_pointSourceGroupColors.prepend(group->GetColor());
                group->ClearUniqueIds();
                continue;
            }
            if (const auto array = group.objectCast<MainArrayController>())
                tally += array->GetLoudspeakerCount() * (array->GetNext() ? 2 : 1);
            else if (const auto subArray = group.objectCast<SubArray>())
                tally += subArray->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false).size();
            else
                tally += group->GetLoudspeakerCount();
        }
        if (cabinetCount > 0 && m_app)
            m_app->ShowProgress(5 + qRound(tally * factor), /*visible=*/true, /*minimum=*/0, /*maximum=*/100,
                /*okVisible=*/false, /*okEnabled=*/false);
    }

    if (m_unusedChannelsGroup)
    {
        if (m_unusedChannelsGroup->GetUniqueId() == 0)
        {
            m_unusedChannelsGroup->SetUniqueId(
                m_projectServiceProvider->GetUniqueIdManager()->CreateUniqueId(Trevalo::DataTypeSourceGroup));
            InsertIntoList(m_sourceGroups.size(), m_unusedChannelsGroup);
        }
        else if (m_sourceGroups.last() != m_unusedChannelsGroup)
        {
            // A gap in the stored order indices must not put groups behind it.
            QMutexLocker locker(m_app ? m_app->GetCalculationMutex() : nullptr);
            m_sourceGroups.move(m_sourceGroups.indexOf(m_unusedChannelsGroup), m_sourceGroups.size() - 1);
        }
    }

    const QList<QSharedPointer<MainArrayController>> mainArrays = GetMainArrays(true);
    const QList<QSharedPointer<PointSourceGroup>> pointSourceGroups = GetPointSourceGroups(true);
    const QList<QSharedPointer<SubArray>> subArrays = GetSubArrays(true);

    ViewManager* viewManager = m_app && m_app->GetProject() ? m_app->GetProject()->GetViewManager() : nullptr;
    if (viewManager)
    {
        if (const QSharedPointer<SourceGroup_Abstract> saved = GetSourceGroup(viewManager->GetSourceForAlignmentId()))
        {
            if (const auto pointSourceGroup = saved.objectCast<PointSourceGroup>())
            {
                const quint64 cabinetId = viewManager->GetLoudspeakerForAlignmentId();
                if (cabinetId == 0)
                {
                    pointSourceGroup->SelectDefaultLoudspeakerForAlignment();
                }
                else
                {
                    const QList<QSharedPointer<Loudspeaker>> cabinets = pointSourceGroup->GetLoudspeakers();
                    for (int i = 0; i < cabinets.size(); ++i)
                    {
                        if (cabinets.at(i) && cabinets.at(i)->GetUniqueId() == cabinetId)
                        {
                            pointSourceGroup->SetSelectedLoudspeakerForAlignmentIndex(i);
                            break;
                        }
                    }
                }
            }
            m_sourceForAlignment = saved;
        }
    }
    RestoreSelectionAfterReading(mainArrays, pointSourceGroups, subArrays);

    if (!m_unreadSourceGroups.isEmpty())
        return Trevalo::ReturnData(Trevalo::ReturnWarningResolved,
            QObject::tr("These source groups could not be read and were left out; the rest "
                        "of the project was opened:\n%1")
                .arg(m_unreadSourceGroups.join(QLatin1Char('\n'))));
    return {};
}

void SourceGroupsManager::RestoreSelectionAfterReading(const QList<QSharedPointer<MainArrayController>>& mainArrays,
    const QList<QSharedPointer<PointSourceGroup>>& pointSourceGroups, const QList<QSharedPointer<SubArray>>& subArrays)
{
    auto selectionEmpty = [this]() { return m_selectedSources.isEmpty() || !m_selectedSources.first(); };
    if (!mainArrays.isEmpty())
    {
        m_selectedSources = {mainArrays.first()};
        if (!m_sourceForAlignment)
            m_sourceForAlignment = FindSourceGroupForAlignment(mainArrays.first());
    }
    if (selectionEmpty() && !pointSourceGroups.isEmpty())
        m_selectedSources = {pointSourceGroups.first()};
    if (!subArrays.isEmpty())
        m_subArrayForAlignment = FindSubArrayForAlignment(subArrays.first());
    if (!m_sourceForAlignment && !pointSourceGroups.isEmpty())
    {
        m_sourceForAlignment = FindSourceGroupForAlignment(pointSourceGroups.first());
        pointSourceGroups.first()->SetSelectedLoudspeakerForAlignmentIndex(0);
    }
    if (selectionEmpty() && !subArrays.isEmpty())
        m_selectedSources = {subArrays.first()};
    if (selectionEmpty())
        SelectSource(nullptr);
    UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
}

QStringList SourceGroupsManager::GetUnreadSourceGroups() const
{
    return m_unreadSourceGroups;
}

// --- older XML projects ------------------------------------------------------

bool SourceGroupsManager::ReadSourceGroups(const QDomElement& root, bool olderThan677)
{
    const QString arrayForAlignment = root.attribute(QStringLiteral("MainArrayForAlignment"));

    const QDomElement arraysElement = root.firstChildElement(QStringLiteral("MainArrays"));
    const int arrayNodes = arraysElement.childNodes().count();
    int read = 0;
    for (QDomElement element = arraysElement.firstChildElement(QStringLiteral("MainArray")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("MainArray")))
    {
        const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupMainArray);
        AddSourceGroup(group, -1);
        if (!group->Read(element, true, 0))
            return false;
        // The partner of a pair is read from the following element by its array.
        if (group.objectCast<MainArrayController>()->GetNext())
            element = element.nextSiblingElement(QStringLiteral("MainArray"));
        ++read;
        if (m_app && arrayNodes > 0)
            m_app->ShowProgress(read * 50 / arrayNodes, /*visible=*/true, /*minimum=*/0, /*maximum=*/100,
                /*okVisible=*/false, /*okEnabled=*/false);
        if (element.isNull())
            break;
    }
    const QList<QSharedPointer<MainArrayController>> mainArrays = GetMainArrays(true);
    if (!mainArrays.isEmpty())
    {
        m_selectedSources = {mainArrays.first()};
        m_sourceForAlignment = FindSourceGroupForAlignment(mainArrays.first());
    }
    if (!arrayForAlignment.isEmpty())
    {
        for (const QSharedPointer<MainArrayController>& array : mainArrays)
        {
            if (array->GetName() == arrayForAlignment)
                m_sourceForAlignment = FindSourceGroupForAlignment(array);
        }
    }

    const QDomElement pointSourcesElement = root.firstChildElement(QStringLiteral("PointSourceGroups"));
    const int pointSourceNodes = pointSourcesElement.childNodes().count();
    read = 0;
    for (QDomElement element = pointSourcesElement.firstChildElement(QStringLiteral("PointSourceGroup"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("PointSourceGroup")))
    {
        const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupPointSource);
        AddSourceGroup(group, -1);
        if (!group->Read(element, true, 0))
            return false;
        ++read;
        if (m_app && pointSourceNodes > 0)
            m_app->ShowProgress(50 + 10 * read / pointSourceNodes, /*visible=*/true, /*minimum=*/0, /*maximum=*/100,
                /*okVisible=*/false, /*okEnabled=*/false);
    }

    ReadAdditionalLoudspeakersFromKvjx1(root.firstChildElement(QStringLiteral("AdditionalLoudspeakerGroups")));

    const QList<QSharedPointer<PointSourceGroup>> pointSourceGroups = GetPointSourceGroups(true);
    if ((m_selectedSources.isEmpty() || !m_selectedSources.first()) && !pointSourceGroups.isEmpty())
        m_selectedSources.append(pointSourceGroups.first());
    if (!m_sourceForAlignment && !pointSourceGroups.isEmpty())
    {
        m_sourceForAlignment = FindSourceGroupForAlignment(pointSourceGroups.first());
        pointSourceGroups.first()->SetSelectedLoudspeakerForAlignmentIndex(0);
    }

    const QDomElement subArraysElement = root.firstChildElement(QStringLiteral("SubArrays"));
    for (QDomElement element = subArraysElement.firstChildElement(QStringLiteral("SubArray")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("SubArray")))
    {
        const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupSubArray);
        AddSourceGroup(group, -1);
        if (!group->Read(element, true, olderThan677 ? -1 : 0))
            return false;
    }
    const QList<QSharedPointer<SubArray>> subArrays = GetSubArrays(true);
    if (!subArrays.isEmpty())
        m_subArrayForAlignment = FindSubArrayForAlignment(subArrays.first());
    if ((m_selectedSources.isEmpty() || !m_selectedSources.first()) && !subArrays.isEmpty())
        m_selectedSources = {subArrays.first()};
    if (m_selectedSources.isEmpty() || !m_selectedSources.first())
        SelectSource(nullptr);
    UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
    return true;
}

namespace
{
// The output channel a "ControllerR" element names: the channel with that
// number on the amplifier with that remote id, of any model, or else the
// one the amplifiers manager finds or creates for the element; null when
// neither exists.
AmplifierOutputChannel* FindChannel(ApplicationExtended_Interface* app, const QDomElement& controller)
{
    Project_Interface* project = app ? app->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    AmplifiersManager* amplifiers = devices ? devices->GetAmplifiersManager() : nullptr;
    if (!amplifiers || controller.isNull())
        return nullptr;
    const RemoteId id(
        static_cast<unsigned char>(controller.attribute(QStringLiteral("Subnet"), QStringLiteral("0")).toUInt()),
        static_cast<unsigned char>(controller.attribute(QStringLiteral("Device"), QStringLiteral("1")).toUInt()));
    const uint number = controller.attribute(QStringLiteral("Channel"), QStringLiteral("1")).toUInt();
    for (Amplifier* amplifier : amplifiers->GetAmplifiers())
    {
        if (!amplifier || amplifier->GetRemoteId() != id)
            continue;
        for (AmplifierOutputChannel* output : amplifier->GetOutputChannels())
        {
            if (output && output->GetChannelId() == number)
                return output;
        }
    }
    return amplifiers->ReadAmplifierChannelFromXml(controller, true, nullptr);
}
} // namespace

bool SourceGroupsManager::ReadAdditionalLoudspeakersFromKvjx1(const QDomElement& groups)
{
    int elements = 0;
    int refused = 0;
    for (QDomElement element = groups.firstChildElement(QStringLiteral("LoudspeakerGroup")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("LoudspeakerGroup")))
    {
        ++elements;
        const QSharedPointer<SourceGroup_Abstract> left = CreateSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
        if (!left->Read(element, true, 0) && m_app)
            m_app->UpdateProgressMessage(
                QObject::tr("Failed to convert additional loudspeaker group %1 into an additional amplifier group.")
                    .arg(element.attribute(QStringLiteral("Name"))));
        if (GetAdditionalAmplifierGroups().size() < MaxAdditionalAmplifierGroups)
        {
            AddSourceGroup(left, -1);
        }
        else
        {
            ++refused;
            left->ClearUniqueIds();
        }
        if (element.attribute(QStringLiteral("Mono"), QStringLiteral("0")) != QLatin1String("0"))
            continue;
        const QString name = left->GetName();
        left->SetName(name + QStringLiteral(" L"));
        if (GetAdditionalAmplifierGroups().size() >= MaxAdditionalAmplifierGroups)
        {
            ++refused;
            continue;
        }
        const QSharedPointer<SourceGroup_Abstract> rightGroup =
            CreateSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
        const auto right = rightGroup.objectCast<AdditionalAmplifierGroup>();
        AddSourceGroup(rightGroup, -1);
        *right = *left.objectCast<AdditionalAmplifierGroup>();
        right->GenerateNewUniqueIds();
        right->SetDefaultRemoteId(
            RemoteId(static_cast<unsigned char>(
                         element.attribute(QStringLiteral("DefaultSubnetR"), QStringLiteral("0")).toUInt()),
                static_cast<unsigned char>(
                    element.attribute(QStringLiteral("DefaultDeviceR"), QStringLiteral("1")).toUInt())));
        const QList<QSharedPointer<Loudspeaker>> cabinets = right->GetLoudspeakers();
        int i = 0;
        for (QDomElement box = element.firstChildElement(QStringLiteral("Box")); !box.isNull() && i < cabinets.size();
             box = box.nextSiblingElement(QStringLiteral("Box")), ++i)
        {
            const QDomElement controller = box.firstChildElement(QStringLiteral("ControllerR"));
            if (AmplifierOutputChannel* channel = FindChannel(m_app, controller))
            {
                channel->SetChannelName(controller.attribute(QStringLiteral("ChannelName")), QString());
                cabinets.at(i)->SetAmplifierChannel(channel);
            }
            right->ConnectSignals(cabinets.at(i));
        }
        right->SetName(name + QStringLiteral(" R"));
        right->CalculateMechanics();
    }

    if (!m_app || elements == 0)
        return true;
    QString text;
    if (refused == 0 && elements == 1)
        text = QObject::tr("NOTE: %1 additional loudspeaker group has been converted into an additional amplifier "
                           "group.")
                   .arg(1);
    else if (refused == 0)
        text = QObject::tr("NOTE: %1 additional loudspeaker groups have been converted into an additional amplifier "
                           "group.")
                   .arg(elements);
    else if (refused == 1)
        text = QObject::tr("NOTE: %1 of %2 additional loudspeaker groups has not been converted into an additional "
                           "amplifier group. Maximum number of additional amplifier groups reached.")
                   .arg(1)
                   .arg(elements);
    else
        text = QObject::tr("NOTE: %1 of %2 additional loudspeaker groups have not been converted into an additional "
                           "amplifier group. Maximum number of additional amplifier groups reached.")
                   .arg(refused)
                   .arg(elements);
    m_app->UpdateProgressMessage(text);
    return true;
}
