/*
 * Keeps one stored setting of a snapshot, such as a level, delay, mute or filter switch, and moves
 * it between the project database and the live cabinets. Read fetches the row by unique id;
 * ReadRow fills the fields and binds the entry to the cabinet on the stored amplifier channel and
 * to its source group, so the groups must be loaded first. Rows that cannot be bound stay loaded
 * but are ignored on recall. Recall applies the value through that binding, and Write inserts the
 * fields as a row. Signals from the bound cabinet keep the stored address in step with its
 * channel.
 */
#include "Snapshots/Data/SnapshotEntry.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Snapshots/Data/Snapshot.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <QSignalBlocker>
#include <QSqlQuery>

#include <optional>

namespace
{

// Properties with these prefixes are matched by their beginning, because the rest of the name
// varies. For the input switches the rest is the input number, which Recall parses.
const QString InputEnablePrefix = QStringLiteral("Config_InputEnable");
const QString CablefitPrefix = QStringLiteral("Config_Cablefit");

// The remote-control program's group tree is followed at most this deep, so
// that cyclic parent links in a damaged file cannot loop for ever.
constexpr int MaxGroupTreeDepth = 64;

// Blocks an object's signals for the lifetime of the guard; null objects
// are skipped. The previous state comes back when the guard goes.
class OptionalSignalBlocker
{
public:
    // For a null object the remembered state is false and the destructor does nothing, so callers
    // can pass a channel or amplifier without testing it first.
    explicit OptionalSignalBlocker(QObject* object)
        : m_object(object), m_wasBlocked(object ? object->blockSignals(true) : false)
    {
    }
    ~OptionalSignalBlocker()
    {
        // Restoring the remembered state, not plainly unblocking, keeps an object silent if its
        // signals were already blocked before the guard was made.
        if (m_object)
            m_object->blockSignals(m_wasBlocked);
    }
    // A copied guard would restore the state a second time, possibly after someone else had
    // changed it.
    OptionalSignalBlocker(const OptionalSignalBlocker&) = delete;
    OptionalSignalBlocker& operator=(const OptionalSignalBlocker&) = delete;

    // The state before this guard. Recall uses it to lift the block early without unblocking a
    // cabinet that was already silent.
    bool WasBlocked() const { return m_wasBlocked; }

private:
    QObject* m_object;
    bool m_wasBlocked;
};

// Gives null when there is no application or no open project, so callers have to test the result.
SourceGroupsManager* CurrentSourceGroupsManager(ApplicationExtended_Interface* application)
{
    if (!application || !application->GetProject())
        return nullptr;
    return application->GetProject()->GetSourceGroupsManager();
}

} // namespace

SnapshotEntry::SnapshotEntry(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    // Each new entry gets an id of its own at once. An entry loaded from the database needs its
    // stored id set through SetUniqueId before Read, which looks the row up by that id.
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry);
}

SnapshotEntry::~SnapshotEntry()
{
    // Sent while the members still exist, so directly connected listeners can still read the
    // entry.
    emit AboutToDelete();
}

// Copies the stored address, the value and the id. The bound cabinet, its signal connections, the
// source group and the holder are not taken over from the other entry.
SnapshotEntry& SnapshotEntry::operator=(const SnapshotEntry& other)
{
    NoteKeyChange();
    if (this == &other)
        return *this;
    if (m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    m_ignoredOnRecall = other.m_ignoredOnRecall;
    m_snapshotTargetType = other.m_snapshotTargetType;
    m_targetId = other.m_targetId;
    m_targetChannel = other.m_targetChannel;
    m_targetProperty = other.m_targetProperty;
    m_targetRecord = other.m_targetRecord;
    m_value = other.m_value;
    // The id goes through the registration instead of a plain assignment, because both entries now
    // use the same id. GenerateNewUniqueIds gives the copy one of its own.
    SetUniqueId(other.m_uniqueId);
    return *this;
}

SnapshotEntry::SnapshotTargetType SnapshotEntry::GetSnapshotTargetType() const
{
    return m_snapshotTargetType;
}

void SnapshotEntry::SetSnapshotTargetType(SnapshotTargetType type)
{
    NoteKeyChange();
    m_snapshotTargetType = type;
}

Loudspeaker* SnapshotEntry::GetTargetLoudspeaker() const
{
    return m_targetLoudspeaker;
}

// Binds the entry to a cabinet and takes over the address of that cabinet's amplifier channel.
// With null, or a cabinet without a channel, the target id becomes 0 and the channel number keeps
// its last value.
void SnapshotEntry::SetTargetLoudspeaker(Loudspeaker* cabinet)
{
    NoteKeyChange();
    // This has to come before the pointer changes, since DisconnectTarget works on the cabinet
    // still stored in the member. Otherwise the old cabinet would go on updating this entry.
    DisconnectTarget();
    m_targetLoudspeaker = cabinet;
    m_targetId = 0;
    if (cabinet)
    {
        if (AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
        {
            m_targetId = channel->GetAmplifierId();
            m_targetChannel = static_cast<int>(channel->GetChannelId());
        }
    }
    ConnectTarget();
}

// Listens both for the cabinet getting another channel object and for the present channel changing
// its amplifier or number. Either way the stored address would go out of date without an update.
void SnapshotEntry::ConnectTarget()
{
    if (!m_targetLoudspeaker)
        return;
    connect(m_targetLoudspeaker.data(), &Loudspeaker::AmplifierChannelChanged, this,
        &SnapshotEntry::OnTargetUpdateNecessary);
    if (AmplifierOutputChannel* channel = m_targetLoudspeaker->GetAmplifierOutputChannel())
    {
        connect(channel, &AmplifierOutputChannel::AmplifierChanged, this, &SnapshotEntry::OnTargetUpdateNecessary);
        connect(channel, &AmplifierOutputChannel::ChannelChanged, this, &SnapshotEntry::OnTargetUpdateNecessary);
    }
}

// Mirrors ConnectTarget: a signal connected there has to be disconnected here too.
void SnapshotEntry::DisconnectTarget()
{
    if (!m_targetLoudspeaker)
        return;
    disconnect(m_targetLoudspeaker.data(), &Loudspeaker::AmplifierChannelChanged, this,
        &SnapshotEntry::OnTargetUpdateNecessary);
    if (AmplifierOutputChannel* channel = m_targetLoudspeaker->GetAmplifierOutputChannel())
    {
        disconnect(channel, &AmplifierOutputChannel::AmplifierChanged, this, &SnapshotEntry::OnTargetUpdateNecessary);
        disconnect(channel, &AmplifierOutputChannel::ChannelChanged, this, &SnapshotEntry::OnTargetUpdateNecessary);
    }
}

// This is the id of the amplifier, taken from the cabinet's output channel or from the row; 0
// means that there is no target.
quint64 SnapshotEntry::GetTargetId() const
{
    return m_targetId;
}

int SnapshotEntry::GetTargetChannel() const
{
    return m_targetChannel;
}

void SnapshotEntry::SetTargetChannel(int channel)
{
    NoteKeyChange();
    m_targetChannel = channel;
}

QString SnapshotEntry::GetTargetProperty() const
{
    return m_targetProperty;
}

void SnapshotEntry::SetTargetProperty(const QString& property)
{
    NoteKeyChange();
    m_targetProperty = property;
}

QVariant SnapshotEntry::GetValue() const
{
    return m_value;
}

void SnapshotEntry::SetValue(const QVariant& value)
{
    NoteKeyChange();
    m_value = value;
}

int SnapshotEntry::GetTargetRecord() const
{
    return m_targetRecord;
}

void SnapshotEntry::SetTargetRecord(int record)
{
    NoteKeyChange();
    m_targetRecord = record;
}

QSharedPointer<SourceGroup_Abstract> SnapshotEntry::GetTargetSourceGroup() const
{
    return m_targetSourceGroup;
}

// The group takes no part in Equals, so the holder's index is not invalidated here. Recall returns
// false for an entry that is not ignored and has no group.
void SnapshotEntry::SetTargetSourceGroup(QSharedPointer<SourceGroup_Abstract> group)
{
    m_targetSourceGroup = group;
}

quint64 SnapshotEntry::GetUniqueId() const
{
    return m_uniqueId;
}

void SnapshotEntry::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry, m_uniqueId, id);
}

// Gives the id back explicitly; the destructor does not do this.
void SnapshotEntry::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry, m_uniqueId);
}

void SnapshotEntry::GenerateNewUniqueIds()
{
    // The id left was copied with a reference of this entry's own.
    quint64 left = m_uniqueId;
    // The new id is registered before the old one is released, so the old id is still taken while
    // the new one is chosen.
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry);
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry, left);
}

// Replaces the pointer without registering the present id again. Later id calls and table version
// lookups use the new provider.
void SnapshotEntry::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

// Channel 0 addresses the amplifier as a whole. TargetIndex::Find follows the same convention and
// then returns the first cabinet found on that amplifier.
bool SnapshotEntry::IsAmplifierProperty() const
{
    return m_targetChannel == 0;
}

bool SnapshotEntry::IsIgnoredOnRecall() const
{
    return m_ignoredOnRecall;
}

// Decides in ReadRow whether a channel value may be recalled. Listed names must match exactly,
// including case, while the two prefixes accept any ending, for example Config_InputEnable3.
bool SnapshotEntry::IsSupportedProperty(const QString& property)
{
    static const QStringList supported = {QStringLiteral("Beamcraft_Enable"), QStringLiteral("ChStatus_MsDelay"),
        QStringLiteral("Config_DelayOn"), QStringLiteral("Config_Filter1"), QStringLiteral("Config_Filter2"),
        QStringLiteral("Config_Filter3"), QStringLiteral("Config_Filter4"), QStringLiteral("Config_Filter5"),
        QStringLiteral("Config_Mute"), QStringLiteral("Config_PotiLevel"), QStringLiteral("Settings_InputMode"),
        QStringLiteral("Config_InputSource")};
    return supported.contains(property) || property.startsWith(InputEnablePrefix)
        || property.startsWith(CablefitPrefix);
}

// The holder keeps an index of its entries that depends on their fields. Code that changes the
// address, type, property, record or value must call this, or lookups there would use outdated
// keys. An entry without a holder needs nothing.
void SnapshotEntry::NoteKeyChange()
{
    if (m_holder)
        m_holder->m_entryIndexValid = false;
}

// Compares what is set and to which value. Unique id, ignored flag and bound objects are left out,
// so a copy with a new id still equals its source. Null is never equal.
bool SnapshotEntry::Equals(SnapshotEntry* other) const
{
    return other && m_targetId == other->m_targetId && m_targetChannel == other->m_targetChannel
        && m_snapshotTargetType == other->m_snapshotTargetType && m_targetProperty == other->m_targetProperty
        && m_targetRecord == other->m_targetRecord && m_value == other->m_value;
}

// Reads the address again from the bound cabinet. If the cabinet is gone or has lost its channel,
// the target id ends as 0, which marks the entry as having no target.
void SnapshotEntry::UpdateTarget()
{
    NoteKeyChange();
    m_targetId = 0;
    if (!m_targetLoudspeaker)
        return;
    if (AmplifierOutputChannel* channel = m_targetLoudspeaker->GetAmplifierOutputChannel())
    {
        m_targetId = channel->GetAmplifierId();
        m_targetChannel = static_cast<int>(channel->GetChannelId());
    }
}

void SnapshotEntry::OnTargetUpdateNecessary()
{
    UpdateTarget();
}

// Prepares the lookup for the table version found in the file. Both variants must return their
// columns in the same order, because ReadRow reads them by position. Id 0, a missing provider or
// another major version gives false.
bool SnapshotEntry::PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const
{
    if (id == 0 || !m_projectServiceProvider)
        return false;
    const int major =
        m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(QStringLiteral("SnapshotValues")).GetMajor();
    if (major == 2)
    {
        query.prepare(QStringLiteral("SELECT %1 FROM 'SnapshotValues' WHERE SnapshotValueId = :id")
                          .arg(QLatin1String(SelectedColumns)));
    }
    else if (major == 1)
    {
        // A value of a cabinet linked to another cabinet is redirected to the
        // amplifier channel of the cabinet it is linked to.
        query.prepare(QStringLiteral(
            "SELECT SnapshotValues.Id,Snapshot,SnapshotTargetType,Value, "
            "IFNULL((SELECT Cabinets.TargetId FROM Cabinets WHERE Cabinets.Id = (SELECT Cabinets.Linked FROM "
            "Cabinets JOIN SnapshotValues ON SnapshotValues.TargetId = Cabinets.TargetId AND "
            "SnapshotValues.TargetChannel = Cabinets.TargetChannel WHERE SnapshotValues.Id = :id)), "
            "SnapshotValues.TargetId), "
            "IFNULL((SELECT Cabinets.TargetChannel FROM Cabinets WHERE Cabinets.Id = (SELECT Cabinets.Linked FROM "
            "Cabinets JOIN SnapshotValues ON SnapshotValues.TargetId = Cabinets.TargetId AND "
            "SnapshotValues.TargetChannel = Cabinets.TargetChannel WHERE SnapshotValues.Id = :id)), "
            "SnapshotValues.TargetChannel), "
            "TargetProperty, TargetRecord FROM 'SnapshotValues' WHERE SnapshotValues.Id = :id"));
    }
    else
    {
        return false;
    }
    // The result of prepare is not tested here; a statement that failed to prepare shows up when
    // the caller executes it.
    query.bindValue(QStringLiteral(":id"), id);
    return true;
}

// The order is fixed by ReadRow: type at position 2, value at 3, target id at 4, channel at 5,
// property at 6 and record at 7. TargetNode is the column that holds the channel number.
const char* const SnapshotEntry::SelectedColumns =
    "SnapshotValueId,SnapshotId,SnapshotTargetType,Value,TargetId,TargetNode,TargetProperty,TargetRecord";

// Walks through the cabinets once so that many entries can be bound without searching the list for
// each. The index is not updated afterwards, so build a new one when cabinets or their channels
// change.
SnapshotEntry::TargetIndex::TargetIndex(const SourceGroupsManager& manager) : m_manager(manager)
{
    // An entry binds only to a cabinet on its own amplifier channel, never
    // to one without a channel, and the first such cabinet wins.
    for (const QSharedPointer<Loudspeaker>& cabinet :
        manager.GetLoudspeakers(/*amplifierId=*/0, /*channelId=*/0, /*withUnusedChannelsGroup=*/true,
            /*withLinked=*/false))
    {
        const AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        if (!channel)
            continue;
        const quint64 amplifier = channel->GetAmplifierId();
        if (amplifier == 0)
            continue;
        // With cabinet A on amplifier 7 channel 1 and B on channel 2, in that order, amplifier 7
        // maps to A, (7, 1) to A and (7, 2) to B. The contains test stops a later cabinet from
        // replacing the first.
        if (!m_byAmplifier.contains(amplifier))
            m_byAmplifier.insert(amplifier, cabinet);
        const QPair<quint64, int> key(amplifier, static_cast<int>(channel->GetChannelId()));
        if (!m_byChannel.contains(key))
            m_byChannel.insert(key, cabinet);
    }
}

QSharedPointer<Loudspeaker> SnapshotEntry::TargetIndex::Find(quint64 amplifierId, int channel) const
{
    if (amplifierId == 0)
        return {};
    // In the example above, Find(7, 0) gives A, Find(7, 2) gives B and Find(7, 3) gives null.
    // There is no fallback from an unknown channel to the amplifier.
    return channel <= 0 ? m_byAmplifier.value(amplifierId) : m_byChannel.value(qMakePair(amplifierId, channel));
}

// Asks the manager once per group id and remembers the answer, even a null one. Further cabinets
// with the same group id are served from the cache.
QSharedPointer<SourceGroup_Abstract> SnapshotEntry::TargetIndex::ParentGroup(const Loudspeaker& cabinet) const
{
    const quint64 groupId = cabinet.GetSourceGroupId();
    auto group = m_groups.constFind(groupId);
    if (group == m_groups.cend())
        group = m_groups.insert(groupId, m_manager.GetParentSourceGroup(&cabinet));
    return *group;
}

// Loads the row of the present unique id. When many entries are read, the caller can pass a shared
// index and a prepared statement; the statement must have an :id placeholder and the column order
// ReadRow expects.
Trevalo::ReturnData SnapshotEntry::Read(const QString& connectionName, const TargetIndex* targets, QSqlQuery* select)
{
    NoteKeyChange();
    QSqlDatabase database;
    const Trevalo::ReturnData open = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (open.code == Trevalo::ReturnFailed)
        return open;
    // A plain failure is passed on unchanged above; other errors are reported as a database that
    // is not open.
    if (open.IsError())
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, tr("Error while opening database"));

    QSqlQuery own(database);
    QSqlQuery& query = select ? *select : own;
    // With a shared statement only the id is bound anew, and the comma expression then yields
    // true. Otherwise the statement is prepared here, which fails for id 0 or an unknown table
    // version.
    const bool prepared =
        select ? (select->bindValue(QStringLiteral(":id"), m_uniqueId), true) : PrepareDbSelectQuery(own, m_uniqueId);
    if (!prepared || !query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while reading snapshot values."));
    }
    // A missing row is not treated as an error; the fields keep their earlier values.
    if (!query.next())
        return {};
    return ReadRow(connectionName, query, targets);
}

// Fills the fields from the current row, then tries to bind a channel value to its cabinet.
// Unsupported properties and missing cabinets set the ignored flag instead of failing, so one such
// value does not stop the loading of a project.
Trevalo::ReturnData SnapshotEntry::ReadRow(
    const QString& connectionName, const QSqlQuery& query, const TargetIndex* targets)
{
    NoteKeyChange();
    m_snapshotTargetType = static_cast<SnapshotTargetType>(query.value(2).toInt());
    m_value = query.value(3);
    m_targetId = query.value(4).toULongLong();
    m_targetChannel = query.value(5).toInt();
    m_targetProperty = query.value(6).toString();
    // This also marks every remote-control value as ignored: such values are applied while
    // reading, not in Recall.
    m_ignoredOnRecall = m_snapshotTargetType != TargetTypeAmplifierChannel || !IsSupportedProperty(m_targetProperty);
    m_targetRecord = query.value(7).toInt();

    Trevalo::ReturnData result;
    if (m_snapshotTargetType == TargetTypeAmplifierChannel)
    {
        if (m_ignoredOnRecall)
            return result;
        SourceGroupsManager* manager = CurrentSourceGroupsManager(m_application);
        if (!manager)
        {
            m_ignoredOnRecall = true;
            return result;
        }
        // Declared outside the condition because targets points into it until the end of the
        // block. Without a shared index, a full one is built for this single row.
        std::optional<TargetIndex> ownTargets;
        if (!targets)
            targets = &ownTargets.emplace(*manager);
        const QSharedPointer<Loudspeaker> cabinet = targets->Find(m_targetId, m_targetChannel);
        if (!cabinet)
        {
            m_ignoredOnRecall = true;
            return result;
        }
        // Cabinet and group must both be set before the coupling check below, which returns
        // without effect if either is missing.
        SetTargetLoudspeaker(cabinet.data());
        m_targetSourceGroup = targets->ParentGroup(*cabinet);
        // Cabinets in the group of unused channels stay bound, but their values are not applied on
        // recall.
        if (m_targetSourceGroup && m_targetSourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
            m_ignoredOnRecall = true;
        result += ValidateCouplingForBackwardsCompatibility();
        return result;
    }
    if (m_snapshotTargetType == TargetTypeRemoteControl)
        return ReadRemoteControlValue(connectionName, query);
    return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while reading snapshot values"));
}

// Handles delays that older files stored against a remote-control item. The item is traced to a
// SUB array, which gets the value at once as its relative delay. From major version 2 on, nothing
// is done.
Trevalo::ReturnData SnapshotEntry::ReadRemoteControlValue(const QString& connectionName, const QSqlQuery& row)
{
    const QSharedPointer<TableVersions> versions = m_projectServiceProvider->GetTableVersions();
    if (versions->GetDbTableVersion(QStringLiteral("SnapshotValues")).GetMajor() >= 2)
        return {};

    // Text that is not a number gives item id 0, for which the group lookup below returns 0, so
    // the value is skipped.
    bool converted = false;
    const quint64 itemId = row.value(4).toULongLong(&converted);
    const int controlsMajor = versions->GetDbTableVersion(QStringLiteral("Controls")).GetMajor();
    if (converted && controlsMajor >= 1 && controlsMajor <= 3)
    {
        QSqlQuery control(QSqlDatabase::database(connectionName, false));
        control.prepare(QStringLiteral("SELECT TargetProperty FROM 'Controls' WHERE Id = :itemId"));
        control.bindValue(QStringLiteral(":itemId"), itemId);
        if (!control.exec())
        {
            ProjectDbAccess::ReportDbError(control, __FILE__, __LINE__);
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while reading snapshot values."));
        }
        // Items with another property are left alone. If the item has no row here, the work goes
        // on and the group lookup decides.
        if (control.next() && control.value(0).toString() != QLatin1String("ChStatus_MsDelay"))
            return {};
    }

    const quint64 sourceGroupId = ReadSourceGroupIdForRelatedRemoteItem(connectionName, itemId);
    if (sourceGroupId == 0)
        return {};
    SourceGroupsManager* manager = CurrentSourceGroupsManager(m_application);
    if (!manager)
        return {};
    for (const QSharedPointer<SubArray>& subArray : manager->GetSubArrays(true))
    {
        if (subArray->GetUniqueId() != sourceGroupId)
            continue;
        // Keeps the array from announcing a change during loading. The guard sits inside the loop
        // body, so the signals return as soon as the matching array is done.
        const QSignalBlocker blocker(subArray.data());
        // Stored in milliseconds; the SUB array takes seconds.
        subArray->SetRelativeDelay(m_value.toDouble() / 1000.0);
        break;
    }
    return {};
}

// Follows the links item, group, cabinet group, amplifier channel, cabinet and source group
// through the older tables. A missing link, a failed query or an unexpected table version gives 0,
// which the caller takes as no group.
quint64 SnapshotEntry::ReadSourceGroupIdForRelatedRemoteItem(const QString& connectionName, quint64 itemId) const
{
    if (itemId == 0)
        return 0;
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return 0;

    QSqlQuery control(database);
    control.prepare(QStringLiteral("SELECT TargetId FROM 'Controls' WHERE Id = :itemId"));
    control.bindValue(QStringLiteral(":itemId"), itemId);
    if (!control.exec())
    {
        ProjectDbAccess::ReportDbError(control, __FILE__, __LINE__);
        return 0;
    }
    quint64 groupId = control.next() ? control.value(0).toULongLong() : 0;

    const QSharedPointer<TableVersions> versions = m_projectServiceProvider->GetTableVersions();
    // The table versions are tested for exact values because the statements below depend on the
    // columns of those versions.
    if (versions->GetDbTableVersion(QStringLiteral("Groups")).GetMajor() != 1)
        return 0;

    bool reachedCabinetGroup = false;
    // Goes down one level per round, taking the first child returned, until a child has Type 1. If
    // the item points to group 10, whose child 11 has another type and whose child 12 under 11 has
    // Type 1, two rounds end at 12. The starting group's own type is not tested.
    for (int depth = 0; depth < MaxGroupTreeDepth && !reachedCabinetGroup; ++depth)
    {
        QSqlQuery child(database);
        child.prepare(QStringLiteral("SELECT Id, Type FROM 'Groups' WHERE ParentId = :parentId"));
        child.bindValue(QStringLiteral(":parentId"), groupId);
        if (!child.exec())
        {
            ProjectDbAccess::ReportDbError(child, __FILE__, __LINE__);
            return 0;
        }
        if (!child.next())
            return 0;
        groupId = child.value(0).toULongLong();
        reachedCabinetGroup = child.value(1).toInt() == 1;
    }
    // Reached when the depth limit ends the walk, as with groups that form a circle.
    if (!reachedCabinetGroup)
        return 0;

    QSqlQuery group(database);
    group.prepare(QStringLiteral("SELECT TargetId, TargetChannel FROM 'Groups' WHERE Id = :id"));
    group.bindValue(QStringLiteral(":id"), groupId);
    if (!group.exec())
    {
        ProjectDbAccess::ReportDbError(group, __FILE__, __LINE__);
        return 0;
    }
    quint64 deviceId = 0;
    int deviceChannel = 0;
    if (group.next())
    {
        deviceId = group.value(0).toULongLong();
        deviceChannel = group.value(1).toInt();
    }

    if (versions->GetDbTableVersion(QStringLiteral("CabinetsAndFlyingFrames")).GetMajor() != 1
        || versions->GetDbTableVersion(QStringLiteral("Cabinets")).GetMajor() != 3
        || versions->GetDbTableVersion(QStringLiteral("DeviceChannels")).GetMajor() != 1)
        return 0;

    QSqlQuery sourceGroup(database);
    sourceGroup.prepare(QStringLiteral(
        "SELECT DISTINCT SourceGroup FROM 'CabinetsAndFlyingFrames' WHERE ObjectId = (SELECT Id FROM 'Cabinets' "
        "WHERE TargetId = :devId AND TargetChannel = :devCh)"));
    sourceGroup.bindValue(QStringLiteral(":devId"), deviceId);
    sourceGroup.bindValue(QStringLiteral(":devCh"), deviceChannel);
    if (!sourceGroup.exec())
    {
        ProjectDbAccess::ReportDbError(sourceGroup, __FILE__, __LINE__);
        return 0;
    }
    return sourceGroup.next() ? sourceGroup.value(0).toULongLong() : 0;
}

// The placeholder names must match those bound in Write. A caller can prepare the statement once
// and pass it to Write for each entry.
bool SnapshotEntry::PrepareDbInsertQuery(QSqlQuery& query)
{
    return query.prepare(QStringLiteral(
        "INSERT INTO 'SnapshotValues' (SnapshotValueId,SnapshotId,SnapshotTargetType,Value,TargetId,TargetNode,"
        "TargetProperty,TargetRecord)VALUES(:id,:snapshotId, :snapshotTargetType, :value, :targetId, "
        ":targetChannel, :targetProperty, :targetRecord)"));
}

// Inserts the entry as a new row; an existing row is not updated. An entry id or snapshot id of 0
// is refused, since the row could not be found or assigned later.
bool SnapshotEntry::Write(const QString& connectionName, quint64 snapshotId, QSqlQuery* insert) const
{
    if (snapshotId == 0 || m_uniqueId == 0)
        return false;
    // Lives outside the condition because insert points to it for the rest of the method.
    std::optional<QSqlQuery> own;
    if (!insert)
    {
        QSqlDatabase database;
        if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
            return false;
        own.emplace(database);
        // A statement that does not prepare fails below, where its error is
        // reported.
        (void)PrepareDbInsertQuery(*own);
        insert = &*own;
    }
    QSqlQuery& query = *insert;
    // All eight placeholders are bound on each call. A reused statement keeps its old bindings, so
    // one left out would carry over the value of the entry written before.
    query.bindValue(QStringLiteral(":id"), m_uniqueId);
    query.bindValue(QStringLiteral(":snapshotId"), snapshotId);
    query.bindValue(QStringLiteral(":snapshotTargetType"), static_cast<int>(m_snapshotTargetType));
    query.bindValue(QStringLiteral(":targetId"), m_targetId);
    query.bindValue(QStringLiteral(":targetChannel"), m_targetChannel);
    query.bindValue(QStringLiteral(":targetProperty"), m_targetProperty);
    query.bindValue(QStringLiteral(":targetRecord"), m_targetRecord);
    // The remote-control program reads switches as numbers.
    if (m_value.type() == QVariant::Bool)
        query.bindValue(QStringLiteral(":value"), m_value.toBool() ? 1.0 : 0.0);
    else
        query.bindValue(QStringLiteral(":value"), m_value);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    return true;
}

// Applies the stored value to the live objects. An ignored entry counts as success, while one
// without a cabinet or group returns false, as does a value or input number that cannot be
// converted.
bool SnapshotEntry::Recall()
{
    if (m_ignoredOnRecall)
        return true;
    if (!m_targetLoudspeaker || !m_targetSourceGroup)
        return false;

    Loudspeaker* cabinet = m_targetLoudspeaker;
    MainArrayController* mainArray = nullptr;
    PointSourceGroup* pointSourceGroup = nullptr;
    SubArray* subArray = nullptr;
    // At most one of the three pointers is set. For other group types all stay null and the
    // branches below mostly work on the cabinet alone.
    switch (m_targetSourceGroup->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        mainArray = qobject_cast<MainArrayController*>(m_targetSourceGroup.data());
        break;
    case Trevalo::SourceGroupPointSource:
        pointSourceGroup = qobject_cast<PointSourceGroup*>(m_targetSourceGroup.data());
        break;
    case Trevalo::SourceGroupSubArray:
        subArray = qobject_cast<SubArray*>(m_targetSourceGroup.data());
        break;
    default:
        break;
    }

    // The two helpers overwrite this flag as they convert, and it becomes the return value. It
    // starts as true because some branches convert nothing through them.
    bool converted = true;
    const auto asDouble = [&]() { return m_value.toDouble(&converted); };
    const auto asInt = [&]() { return m_value.toInt(&converted); };

    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;

    // While the value is applied, the cabinet, channel, amplifier and group send no signals, so
    // listeners do not react to each step. The guards restore the earlier states when the method
    // is left.
    OptionalSignalBlocker cabinetBlocker(cabinet);
    OptionalSignalBlocker channelBlocker(channel);
    OptionalSignalBlocker amplifierBlocker(amplifier);
    OptionalSignalBlocker groupBlocker(m_targetSourceGroup.data());

    const QString& key = m_targetProperty;
    if (key == QLatin1String("Config_PotiLevel"))
    {
        cabinet->SetLevel(asDouble());
    }
    else if (key == QLatin1String("Settings_InputMode"))
    {
        // Converted before the amplifier is tested, so an unreadable value is reported even if
        // there is no amplifier to set.
        const int mode = asInt();
        if (amplifier)
            amplifier->SetInputType(static_cast<Amplifier::DeviceInputMode>(mode), false);
    }
    else if (key == QLatin1String("Config_InputSource"))
    {
        const int source = asInt();
        if (channel)
            channel->SetInputSource(source);
    }
    else if (key.startsWith(InputEnablePrefix))
    {
        // The input number is everything after the prefix: inputs 10 and up
        // have two digits.
        bool numberOk = false;
        // Config_InputEnable12 leaves "12" after the prefix and so input 12. A name without a
        // valid number makes the recall fail, and a stored 0 adds no patch.
        const int input = key.mid(InputEnablePrefix.size()).toInt(&numberOk, 10);
        const int enabled = asInt();
        if (!numberOk)
            converted = false;
        else if (enabled != 0 && amplifier && channel)
            amplifier->AddPatch(channel, input);
    }
    else if (key == QLatin1String("ChStatus_MsDelay"))
    {
        // Stored in milliseconds, applied in seconds. In a SUB array the relative delay is split
        // off as the cabinet's offset: 15 ms with a relative delay of 0.005 s gives an offset of
        // 0.005 and a delay of 0.010. A main array gets the full delay, and so does the cabinet.
        double delay = asDouble() / 1000.0;
        if (subArray)
        {
            const double relativeDelay = subArray->GetRelativeDelay();
            cabinet->SetDelayOffset(relativeDelay);
            delay -= relativeDelay;
        }
        else if (mainArray)
        {
            mainArray->SetDelay(delay);
        }
        cabinet->SetDelay(delay);
    }
    else if (key == QLatin1String("Config_Filter1"))
    {
        const int value = asInt();
        if (mainArray)
        {
            mainArray->SetSwitch(1, value, cabinet->GetLoudspeakerType());
        }
        else if (subArray && !subArray->IsMixedSubArray())
        {
            subArray->SetSwitch(1, value);
        }
        else if (subArray)
        {
            // The cabinet must be switched first, because the mode handed to the mixed array is
            // read back from it.
            cabinet->SetSwitch(1, value);
            subArray->SetMixedSubArrayFilterMode(cabinet->GetMixedSubArrayFilterMode());
        }
        else
        {
            cabinet->SetSwitch(1, value);
        }
    }
    else if (key == QLatin1String("Config_Filter2"))
    {
        const int value = asInt();
        if (mainArray && cabinet->HasAlternateDispersionMode())
            mainArray->SetSwitch(2, value, Trevalo::LoudspeakerSub);
        // A cabinet in a main array also passes here, after the array's SUB switch was set. In a
        // SUB array the switch belongs to the array if the cabinet has the alternate dispersion
        // mode and no fixed number per position; a mixed array that does not support the mode gets
        // 0.
        if (!subArray || !cabinet->HasAlternateDispersionMode() || cabinet->HasFixedCabinetsPerSubArrayPosition())
            cabinet->SetSwitch(2, value);
        else if (!subArray->IsMixedSubArray() || subArray->IsAlternateDispersionModeSupported())
            subArray->SetSwitch(2, value);
        else
            subArray->SetSwitch(2, 0);
    }
    else if (key == QLatin1String("Config_Filter3"))
    {
        const int value = asInt();
        if (mainArray)
            mainArray->SetSwitch(3, value, Trevalo::LoudspeakerTop);
        else if (pointSourceGroup)
            pointSourceGroup->SetSwitch(3, value, cabinet->GetLoudspeakerType());
        else
            cabinet->SetSwitch(3, value);
    }
    else if (key == QLatin1String("Config_Filter4") || key == QLatin1String("Config_Filter5"))
    {
        // The stored value is a gain, not a switch position, so it is turned into an index first:
        // Config_Filter4 uses the low table and switch 4, Config_Filter5 the mid table and switch
        // 5. Tops and SUBs get the same index. Outside a main array nothing is set.
        if (mainArray)
        {
            const bool low = key == QLatin1String("Config_Filter4");
            const double gain = asDouble();
            const int index =
                low ? CouplingFilterProvider::ConvertToLowIndex(gain) : CouplingFilterProvider::ConvertToMidIndex(gain);
            const int switchNumber = low ? 4 : 5;
            mainArray->SetSwitch(switchNumber, index, Trevalo::LoudspeakerTop);
            mainArray->SetSwitch(switchNumber, index, Trevalo::LoudspeakerSub);
        }
    }
    else if (key == QLatin1String("Config_Mute"))
    {
        const bool mute = m_value.toBool();
        if (mainArray)
        {
            mainArray->SetMute(mute);
        }
        else if (subArray)
        {
            subArray->SetMute(mute);
        }
        else if (pointSourceGroup)
        {
            // The point-source group learns of its cabinets' mute from their
            // signals.
            cabinet->blockSignals(cabinetBlocker.WasBlocked());
            // The guard still restores the same earlier state at the end, so lifting the block
            // here does not upset it.
            cabinet->SetMute(mute);
        }
        else
        {
            cabinet->SetMute(mute);
        }
    }
    return converted;
}

// Splits the single coupling setting of older projects into the separate low and mid switches of
// the main array. It runs while reading and sets the array directly. Values that do not concern
// this, including a setting of 0, pass through unchanged.
Trevalo::ReturnData SnapshotEntry::ValidateCouplingForBackwardsCompatibility()
{
    NoteKeyChange();
    if (!m_targetSourceGroup || !m_targetLoudspeaker)
        return {};
    if (!m_targetLoudspeaker->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop))
        return {};
    if (m_targetProperty != QLatin1String("Config_Filter3") || m_value.toInt() == 0
        || !m_targetLoudspeaker->HasContourCpl())
        return {};

    const int oldSetting = m_value.toInt();
    if (auto* mainArray = qobject_cast<MainArrayController*>(m_targetSourceGroup.data()))
    {
        mainArray->SetSwitch(
            4, CouplingFilterProvider::ConvertToLowIndexFromOldCpl(oldSetting), Trevalo::LoudspeakerTop);
        mainArray->SetSwitch(
            5, CouplingFilterProvider::ConvertToMidIndexFromOldCpl(oldSetting), Trevalo::LoudspeakerTop);
    }
    // With the old setting at 0, Recall does not bring it back on switch 3, and a second run of
    // this method stops at the test for 0 and converts nothing twice.
    m_value = 0;
    return Trevalo::ReturnData(Trevalo::ReturnWarningResolved,
        tr("The configuration of CPL filters has been enhanced. Your previous CPL settings "
           "have been automatically converted into matching settings."));
}
