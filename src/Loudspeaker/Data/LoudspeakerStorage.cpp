/*
 * Copies a cabinet and carries it to and from storage: the project database, the project's XML and
 * an older XML layout handled by ReadKvjx1. Reading fills the member fields first, then hands the
 * setup to the source points, obtains an amplifier channel and finally settles the child cabinets
 * that share a sub-array position. Database loading takes two passes, since Read leaves a cabinet
 * unlinked and ReadLinks joins it to its source once the cabinets it may refer to exist. Beamcraft
 * records are stored apart, keyed by cabinet and slot, and matter only while the Beamcraft setup
 * is selected. The lists of children and source points are shared state: they are swapped under
 * m_mutex, while the release of what they held happens after the lock is given up.
 */
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSupport.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Common/Controller/SourceGroupLookup_Interface.h"
#include "Utility/Controller/XmlNumber.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>
#include <mutex>

using namespace LoudspeakerSupport;

// --- Copy -----------------------------------------------------------------------------------------------

Loudspeaker& Loudspeaker::operator=(const Loudspeaker& other)
{
    // Self-assignment has to stop here: further down the child list is emptied before the other's
    // children are read, so a cabinet assigned to itself would lose its children.
    if (this == &other)
        return *this;
    if (m_projectServiceProvider && other.m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    // The copy stands for the same cabinet: it takes the other's id with a
    // reference of its own, as every holder does, and gives back the one it
    // registered for itself. A copy of another project's cabinet so holds
    // its id in its own project's registry.
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeCabinet, m_uniqueId, other.m_uniqueId);
    // Transfers x, y and z through the setters and nothing else of the Point.
    auto copyCoordinates = [](Point& target, const Point& source) {
        target.setX(source.x());
        target.setY(source.y());
        target.setZ(source.z());
    };
    copyCoordinates(m_mountingPoint, other.m_mountingPoint);
    copyCoordinates(m_connectionPoint, other.m_connectionPoint);
    copyCoordinates(m_centerOfGravity, other.m_centerOfGravity);
    copyCoordinates(m_centerOfAudio, other.m_centerOfAudio);
    copyCoordinates(m_originOffset, other.m_originOffset);
    m_centerOfAudioVerticalAngle = other.m_centerOfAudioVerticalAngle;
    m_splaylinks = other.m_splaylinks;
    m_descriptor = other.m_descriptor;
    m_verticalAngle = other.m_verticalAngle;
    m_horizontalAngle = other.m_horizontalAngle;
    m_rotationAngle = other.m_rotationAngle;
    m_pivotAngle = other.m_pivotAngle;
    m_splayAngle = other.m_splayAngle;
    m_mechanicalSplayAngle = other.m_mechanicalSplayAngle;
    m_level = other.m_level;
    m_delay = other.m_delay;
    m_delayOffset = other.m_delayOffset;
    m_mounting = other.m_mounting;
    m_selection = other.m_selection;
    m_gainReduction = other.m_gainReduction;
    m_linked = other.m_linked;
    m_mute = other.m_mute;
    m_loudspeakerSetupId = other.m_loudspeakerSetupId;
    m_switches = other.m_switches;
    m_cabinetsPerSubArrayPosition = other.m_cabinetsPerSubArrayPosition;
    m_positionLabel = other.m_positionLabel;
    m_riggingObjectType = other.m_riggingObjectType;
    // The contents of the other's channel are copied into the channel this cabinet already has,
    // and the pointer stays as it is, so the two cabinets do not end up sharing one channel. If
    // either side has no channel, this step does nothing.
    if (m_amplifierOutputChannel && other.m_amplifierOutputChannel)
        *m_amplifierOutputChannel = *other.m_amplifierOutputChannel;
    m_sourceGroupId = other.m_sourceGroupId;
    QList<QSharedPointer<Loudspeaker>> droppedChildren;
    {
        // The lock covers just the swap and the change note. The old children stay alive in
        // droppedChildren until the lock is free again.
        const std::lock_guard<std::mutex> locker(m_mutex);
        droppedChildren.swap(m_childLoudspeakers);
        NoteChildLoudspeakersChanged();
    }
    // Released outside the lock: a child's destruction notifies others.
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(droppedChildren))
        DetachChild(child);
    droppedChildren.clear();
    // Each child is a new object filled by this same operator, so grandchildren would follow by
    // recursion. m_sourceGroupId must already hold the copied value, because the new children are
    // constructed with it.
    for (const QSharedPointer<Loudspeaker>& otherChild : other.GetChildLoudspeakers())
    {
        auto child = QSharedPointer<Loudspeaker>::create(m_sourceGroupId, m_application, m_projectServiceProvider);
        *child = *otherChild;
        AppendChildLoudspeaker(child);
    }
    copyCoordinates(m_phaseResponseTestPoint, other.m_phaseResponseTestPoint);
    m_phaseResponseTestPointIndex = other.m_phaseResponseTestPointIndex;
    // The new points are built completely before the list is touched. A reader that takes m_mutex
    // therefore sees either the whole old list or the whole new one, never a half-filled one.
    // m_mounting has been copied by now and goes into each constructor.
    QList<SourcePoint*> copies;
    for (SourcePoint* otherPoint : other.GetSourcePoints())
    {
        auto* sourcePoint =
            new SourcePoint(otherPoint->GetDescriptor(), m_application, m_projectServiceProvider, m_mounting, this);
        *sourcePoint = *otherPoint;
        copies.append(sourcePoint);
    }
    QList<SourcePoint*> dropped;
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        dropped.swap(m_sourcePoints);
        m_sourcePoints = copies;
    }
    // Runs after the lock is released and receives the replaced points, which are no longer in
    // m_sourcePoints.
    PublishSourcePoints(dropped);
    // Records are copied by value, slot by slot, up to the shorter list. With 3 records here and 5
    // in the other, slots 0 to 2 are copied and the other's last two are ignored.
    for (int i = 0; i < m_beamcraftData.size() && i < other.m_beamcraftData.size(); ++i)
        *m_beamcraftData[i] = *other.m_beamcraftData.at(i);
    return *this;
}

// --- Project file -------------------------------------------------------------------------------------

namespace
{

// Cabinets: the version-3 row joined with its group entry, as one table.
const char* const CabinetsVersion3Rows =
    "(SELECT Cabinets.Id AS Id, Cabinets.Linked AS Linked, CabinetsAndFlyingFrames.Type AS Type, "
    "CabinetsAndFlyingFrames.SourceGroup AS SourceGroup, CabinetsAndFlyingFrames.PositionIndex AS PositionIndex, "
    "CabinetsAndFlyingFrames.OrderIndex AS OrderIndex FROM Cabinets JOIN CabinetsAndFlyingFrames ON "
    "Cabinets.Id = CabinetsAndFlyingFrames.ObjectId)";

// Decides the :isStacked value of the link query, which turns round the direction in which the
// neighbour is looked up.
bool IsStackedMounting(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedHorizontal
        || mounting == Trevalo::MountingStackedCart;
}

} // namespace

// Null without a service provider. The query builders take that as a reason to refuse, since the
// table layout is then unknown.
QSharedPointer<TableVersions> Loudspeaker::GetTableVersions() const
{
    return m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : QSharedPointer<TableVersions>();
}

// Builds the select for the table layout found in the database. Read fetches the columns by
// number, so every variant has to deliver the same order: setup, splay angle, horizontal, vertical
// and rotation angle, device, channel, linked, origin x, y, z, test point, cabinets per position,
// and pivot angle last where it exists. Device and channel come from the linked source if there is
// one, otherwise from the cabinet's own row. Returns false for id 0, missing versions or an
// unsupported major version.
bool Loudspeaker::PrepareDbSelectQuery(QSqlQuery& query, quint64 cabinetId) const
{
    const QSharedPointer<TableVersions> versions = GetTableVersions();
    if (cabinetId == 0 || !versions)
        return false;
    const TableVersions::VersionNumber cabinetsVersion = versions->GetDbTableVersion(QStringLiteral("Cabinets"));
    const int major = cabinetsVersion.GetMajor();
    QString statement;
    // In this layout the key column is Id, the device is TargetId, and the setup and splay columns
    // sit in Cabinets itself, so no join is needed.
    if (major == 3)
    {
        statement = QStringLiteral(
            "SELECT IFNULL(ControllerSetup, 0) AS ControllerSetup, IFNULL(SplayAngle, 0) AS SplayAngle, "
            "HorizontalAngle, VerticalAngle, RotationAngle, IFNULL((SELECT Cabinets.TargetId FROM Cabinets WHERE "
            "Cabinets.Id = (SELECT Linked FROM Cabinets WHERE Cabinets.Id = :id)), Cabinets.TargetId) AS TargetId, "
            "IFNULL((SELECT TargetChannel FROM Cabinets WHERE Cabinets.Id = (SELECT Linked FROM Cabinets WHERE "
            "Cabinets.Id = :id)), TargetChannel) AS TargetChannel, Linked, OriginX, OriginY, OriginZ, "
            "IFNULL(AlignmentToSubArrayTestPoint, 0) AS AlignmentToSubArrayTestPoint, IFNULL(CabinetsPerPosition, 1) "
            "AS CabinetsPerPosition FROM 'Cabinets' WHERE Cabinets.Id = :id");
    }
    else if (major == 4 || major == 5)
    {
        // The pivot column is asked for from version 5.1 on: 5.0 and every 4.x leave it out. It is
        // appended as column 13, behind all others, so that its absence shifts no index. Read
        // repeats the same condition before it touches that column.
        const QString pivot =
            (major == 5 && cabinetsVersion.GetMinor() != 0) ? QStringLiteral(", PivotAngle ") : QString();
        if (ProjectDbAccess::HasTable(query.driver(), QStringLiteral("CabinetsAdditionalData")))
        {
            if (versions->GetDbTableVersion(QStringLiteral("CabinetsAdditionalData")).GetMajor() != 1)
                return false;
            // The outer join keeps a cabinet that has no additional row. Its joined columns are
            // then null and IFNULL turns them into setup 0, splay angle 0, test point 0 and one
            // cabinet per position.
            statement =
                QStringLiteral(
                    "SELECT IFNULL(ControllerSetup, 0) AS ControllerSetup, IFNULL(SplayAngle, 0) AS "
                    "SplayAngle, HorizontalAngle, VerticalAngle, RotationAngle, IFNULL((SELECT DeviceId FROM "
                    "Cabinets WHERE CabinetId = (SELECT Linked FROM Cabinets WHERE CabinetId = :id)), "
                    "DeviceId) AS DeviceId, IFNULL((SELECT AmplifierChannel FROM Cabinets WHERE CabinetId = "
                    "(SELECT Linked FROM Cabinets WHERE CabinetId = :id)), AmplifierChannel) AS "
                    "AmplifierChannel, Linked, OriginX, OriginY, OriginZ, IFNULL(AlignmentToSubArrayTestPoint, "
                    "0) AS AlignmentToSubArrayTestPoint, IFNULL(CabinetsPerPosition, 1) AS CabinetsPerPosition ")
                + pivot
                + QStringLiteral("FROM 'Cabinets' LEFT OUTER JOIN 'CabinetsAdditionalData' ON "
                                 "Cabinets.CabinetId = CabinetsAdditionalData.CabinetId WHERE "
                                 "Cabinets.CabinetId = :id");
        }
        else
        {
            // Without the additional table the same defaults are selected as constants, which
            // keeps the column numbers equal to those of the joined statement.
            statement = QStringLiteral("SELECT '0' AS ControllerSetup, '0.0' AS SplayAngle, HorizontalAngle, "
                                       "VerticalAngle, RotationAngle, DeviceId, AmplifierChannel, Linked, OriginX, "
                                       "OriginY, OriginZ, '0' AS AlignmentToSubArrayTestPoint, '1' AS "
                                       "CabinetsPerPosition ")
                + pivot + QStringLiteral("FROM 'Cabinets' WHERE Cabinets.CabinetId = :id");
        }
    }
    else
    {
        return false;
    }
    if (!query.prepare(statement))
        return false;
    query.bindValue(QStringLiteral(":id"), cabinetId);
    return true;
}

// Loads the row of m_uniqueId, which must be set beforehand. No row counts as success and leaves
// the cabinet unchanged, while a database error or an amplifier channel that cannot be found gives
// false. The second callback binds only the id, the one value of the statement that differs from
// cabinet to cabinet.
bool Loudspeaker::Read(const QString& connectionName, std::optional<QSqlQuery>* select)
{
    QSqlQuery query;
    const ProjectDbAccess::FirstRow row = ProjectDbAccess::SelectFirstRow(
        connectionName, query, [this](QSqlQuery& q) { return PrepareDbSelectQuery(q, m_uniqueId); }, select,
        [this](QSqlQuery& q) { q.bindValue(QStringLiteral(":id"), m_uniqueId); }, __FILE__, __LINE__);
    if (row != ProjectDbAccess::FirstRow::Found)
        return row == ProjectDbAccess::FirstRow::None;

    const TableVersions::VersionNumber cabinetsVersion =
        GetTableVersions()->GetDbTableVersion(QStringLiteral("Cabinets"));
    // The table holds the setup key, not the id used in memory, so it is converted here. Write
    // stores GetLoudspeakerSetupKey for the same reason.
    m_loudspeakerSetupId = LoudspeakerSetupKeyToId(query.value(0).toInt());
    const double splayAngle = query.value(1).toDouble();
    m_splayAngle = splayAngle;
    m_mechanicalSplayAngle = splayAngle;
    m_horizontalAngle = query.value(2).toDouble();
    m_verticalAngle = query.value(3).toDouble();
    const double rotation = query.value(4).toDouble();
    // The same orientation is kept in one notation: a stored -90 becomes 270, and other values,
    // such as 90 or -45, pass unchanged.
    m_rotationAngle = rotation == -90.0 ? 270.0 : rotation;
    const quint64 amplifierId = query.value(5).toULongLong();
    const uint channelId = query.value(6).toUInt();
    // Column 7, Linked, is passed over on purpose of order: the source cabinet may not have been
    // read yet. ReadLinks sets the flag later, when it finds the source.
    m_linked = false;
    m_mountingPoint.setX(query.value(8).toDouble());
    m_mountingPoint.setY(query.value(9).toDouble());
    m_mountingPoint.setZ(query.value(10).toDouble());
    m_phaseResponseTestPointIndex = query.value(11).toInt();
    m_cabinetsPerSubArrayPosition = query.value(12).toInt();
    if (cabinetsVersion.GetMajor() == 5 && cabinetsVersion.GetMinor() != 0)
        m_pivotAngle = query.value(13).toDouble();

    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    // When the project asks for setups to be fixed, subs and point sources with a setup id of 1 or
    // more fall back to LoudspeakerSetupKey0. This has to precede ApplySetupKeyToSourcePoints, or
    // the source points would be given the replaced setup.
    if (project && project->IsFixLoudspeakerSetupsNeeded() && m_loudspeakerSetupId >= 1
        && (GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub)
            || GetLoudspeakerType().testFlag(Trevalo::LoudspeakerPointSource)))
        m_loudspeakerSetupId = LoudspeakerSetupKey0;
    ApplySetupKeyToSourcePoints();

    const QString name = GetName();
    // These two models hold their splay angle with a negative sign. A stored 5.0 becomes -5.0 in
    // both fields, while zero and values already negative are left alone, so a file written after
    // this correction reads back the same.
    if ((name == QLatin1String("Spinel-B") || name == QLatin1String("Spinel-D")) && m_splayAngle > 0.0)
    {
        m_splayAngle = -m_splayAngle;
        m_mechanicalSplayAngle = -m_mechanicalSplayAngle;
    }

    AmplifierOutputChannel* channel = nullptr;
    if (project && project->GetDevicesManager() && project->GetDevicesManager()->GetAmplifiersManager())
        channel =
            project->GetDevicesManager()->GetAmplifiersManager()->GetAmplifierOutputChannel(amplifierId, channelId);
    // The fields above are already filled at this point. Only the channel assignment and the
    // dropping of children are skipped when the channel does not exist.
    if (!channel)
        return false;
    {
        // Silences signals emitted by this cabinet until the end of the block; signals of the
        // channel itself are not blocked. The output mode is derived from the channel the cabinet
        // had before, so it must be worked out before SetAmplifierChannel replaces that one.
        const QSignalBlocker blocker(this);
        channel->SetSpeakerId(GetSpeakerId(), DefaultOutputModeFor(m_amplifierOutputChannel.data()), false);
        SetAmplifierChannel(channel);
    }
    // The source group re-creates the children.
    QList<QSharedPointer<Loudspeaker>> dropped;
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        dropped.swap(m_childLoudspeakers);
        NoteChildLoudspeakersChanged();
    }
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(dropped))
        DetachChild(child);
    return true;
}

// Prepares a one-column select giving the id of the cabinet this one is linked to. Major version 5
// stores that id directly. Versions 3 and 4 find the neighbour by position instead: in a group of
// type 3 it has the same position and the next higher order index, in a stacked group of type 1
// the next higher position, otherwise the next lower one. For position 4 that is 5 when stacked in
// type 1 and 3 in the remaining case.
bool Loudspeaker::PrepareDbSelectQueryPreviousLinkId(
    QSqlQuery& query, quint64 cabinetId, quint64 sourceGroupId, Trevalo::Mounting mounting) const
{
    const QSharedPointer<TableVersions> versions = GetTableVersions();
    if (cabinetId == 0 || sourceGroupId == 0 || !versions)
        return false;
    const int major = versions->GetDbTableVersion(QStringLiteral("Cabinets")).GetMajor();
    // The linking source shares the cabinet's source group; the position
    // rule is that of the group type.
    const QString positionRule = QStringLiteral(
        "(SELECT CASE (SELECT SourceGroups.Type FROM SourceGroups WHERE SourceGroups.%1 = c2.%2) WHEN 3 THEN "
        "(c1.PositionIndex = c2.PositionIndex) AND (c1.OrderIndex = c2.OrderIndex + 1) WHEN 1 AND :isStacked "
        "THEN(c1.PositionIndex = c2.PositionIndex + 1) ELSE  (c1.PositionIndex = c2.PositionIndex - 1) END)");
    QString statement;
    bool bindsGroupAndMounting = true;
    if (major == 5)
    {
        statement = QStringLiteral("SELECT Linked FROM Cabinets WHERE CabinetId = :id");
        bindsGroupAndMounting = false;
    }
    else if (major == 4)
    {
        // Linked serves as a flag here: any value but 0 starts the search for the neighbour in the
        // same source group. If no neighbour matches, IFNULL falls back to the stored value
        // itself, so an unlinked cabinet yields 0.
        statement = QStringLiteral("SELECT IFNULL((SELECT c1.CabinetId AS LinkedId FROM Cabinets c1, Cabinets c2 "
                                   "WHERE c2.CabinetId = :cabinetId AND c2.Linked != 0 AND c1.SourceGroupId = "
                                   "c2.SourceGroupId AND c2.SourceGroupId = :sourceGroupId AND ")
            + positionRule.arg(QStringLiteral("SourceGroupId"), QStringLiteral("SourceGroupId"))
            + QStringLiteral("), Linked) AS Linked FROM Cabinets WHERE CabinetId = :cabinetId");
    }
    else if (major == 3)
    {
        // Position and group of a version-3 cabinet live in this second table, so its layout has
        // to be known as well.
        if (versions->GetDbTableVersion(QStringLiteral("CabinetsAndFlyingFrames")).GetMajor() != 1)
            return false;
        const QString rows = QString::fromLatin1(CabinetsVersion3Rows);
        // Same search as for version 4, with the joined rows standing in for the table on both
        // sides. The rows are put in for %1 before the position rule is appended, so the rule's
        // own placeholders are filled separately. Type = 1 on both sides leaves out group entries
        // of other types.
        statement = QStringLiteral("SELECT IFNULL((SELECT c1.Id AS LinkedId FROM %1 c1, %1 c2 WHERE c2.Id = "
                                   ":cabinetId AND c1.Type = 1 AND c2.Type = 1 AND c2.Linked != 0 AND "
                                   "c1.SourceGroup = c2.SourceGroup AND c2.SourceGroup = :sourceGroupId AND ")
                        .arg(rows)
            + positionRule.arg(QStringLiteral("Id"), QStringLiteral("SourceGroup"))
            + QStringLiteral("), Linked) AS Linked FROM Cabinets WHERE Id = :cabinetId");
    }
    else
    {
        return false;
    }
    if (!query.prepare(statement))
        return false;
    // The version-5 statement has the single placeholder :id, and the searched ones have three
    // others, so the values bound must follow the statement chosen.
    if (bindsGroupAndMounting)
    {
        query.bindValue(QStringLiteral(":cabinetId"), cabinetId);
        query.bindValue(QStringLiteral(":sourceGroupId"), sourceGroupId);
        query.bindValue(QStringLiteral(":isStacked"), IsStackedMounting(mounting));
    }
    else
    {
        query.bindValue(QStringLiteral(":id"), cabinetId);
    }
    return true;
}

// Second pass after the database Read. The cabinets in group must already carry their ids, and
// this cabinet its id, source group and mounting, since the query depends on them. A cabinet
// without a row, without a link or with a source that cannot be found still returns success; only
// an unavailable database or a failing statement is an error.
int Loudspeaker::ReadLinks(const QString& connectionName, const QList<QSharedPointer<Loudspeaker>>& group)
{
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return Trevalo::ReturnNotOpen;
    QSqlQuery query(database);
    if (!PrepareDbSelectQueryPreviousLinkId(query, m_uniqueId, m_sourceGroupId, m_mounting))
        return Trevalo::ReturnStatementFailed;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    if (!query.next())
        return Trevalo::ReturnSuccess;
    const quint64 linkedId = query.value(0).toULongLong();
    QSharedPointer<Loudspeaker> source;
    // 0 means not linked. The cabinet's own id is refused because it would make the cabinet its
    // own source and sink.
    if (linkedId != 0 && linkedId != m_uniqueId)
    {
        const auto sibling =
            std::find_if(group.cbegin(), group.cend(), [linkedId](const QSharedPointer<Loudspeaker>& cabinet) {
                return cabinet && cabinet->m_uniqueId == linkedId;
            });
        // The project is asked only when the group does not contain the id. The cast gives null if
        // the project does not offer the lookup, and the cabinet then stays without a source.
        const auto* groups =
            m_application ? dynamic_cast<const SourceGroupLookup_Interface*>(m_application->GetProject()) : nullptr;
        if (sibling != group.cend())
            source = *sibling;
        else if (groups)
            source = groups->FindLoudspeaker(linkedId);
    }
    // Takes the plain pointer, so a link does not share ownership of the source. It is null when
    // nothing was found, which also clears an earlier link.
    m_linkingSource = source.data();
    if (m_linkingSource)
    {
        // Both ends are set together: this cabinet points to its source and the source back to its
        // sink. A source has one sink, so in a chain each cabinet links to its neighbour.
        m_linked = true;
        m_linkingSource->m_linkingSink = this;
    }
    return Trevalo::ReturnSuccess;
}

// Inserts one row into Cabinets and one into CabinetsAdditionalData, in the layout that includes
// the pivot angle and the source's id. Returns the cabinet's id after both inserts have succeeded
// and 0 for any failure, so callers must not take 0 for an id.
quint64 Loudspeaker::Write(const QString& connectionName, quint64 sourceGroupId, int positionIndex, int orderIndex)
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return 0;
    if (!descriptor)
    {
        // The row could never be bound to a model again.
        qWarning("A cabinet without model cannot be written in %s %d", __FILE__, __LINE__);
        return 0;
    }
    AmplifierOutputChannel* channel = m_amplifierOutputChannel.data();
    // The flag alone is not enough: without a source there is no id to store, and the cabinet is
    // written as unlinked.
    const quint64 linked = (m_linked && m_linkingSource) ? m_linkingSource->GetUniqueId() : 0;

    QSqlQuery cabinet(database);
    cabinet.prepare(QStringLiteral(
        "INSERT INTO 'Cabinets' (CabinetId, DeviceId, AmplifierChannel, SpeakerId, SourceGroupId, PositionIndex, "
        "OrderIndex, HorizontalAngle, VerticalAngle, RotationAngle, PivotAngle, Linked, OriginX, OriginY, OriginZ) "
        "VALUES(:cabinetId, :targetId, :amplifierChannel, :speakerId, :sourceGroupId, :positionIndex, :orderIndex, "
        ":horizontalAngle, :verticalAngle, :rotationAngle, :pivotAngle, :linked, :originX, :originY, :originZ)"));
    cabinet.bindValue(QStringLiteral(":cabinetId"), m_uniqueId);
    // A cabinet without a channel is stored with device 0 and channel 0.
    cabinet.bindValue(QStringLiteral(":targetId"), channel ? channel->GetAmplifierId() : quint64(0));
    cabinet.bindValue(QStringLiteral(":amplifierChannel"), channel ? channel->GetChannelId() : 0u);
    cabinet.bindValue(QStringLiteral(":speakerId"), GetSpeakerId());
    cabinet.bindValue(QStringLiteral(":sourceGroupId"), sourceGroupId);
    cabinet.bindValue(QStringLiteral(":positionIndex"), positionIndex);
    cabinet.bindValue(QStringLiteral(":orderIndex"), orderIndex);
    cabinet.bindValue(QStringLiteral(":horizontalAngle"), m_horizontalAngle);
    cabinet.bindValue(QStringLiteral(":verticalAngle"), m_verticalAngle);
    cabinet.bindValue(QStringLiteral(":rotationAngle"), m_rotationAngle);
    cabinet.bindValue(QStringLiteral(":pivotAngle"), m_pivotAngle);
    cabinet.bindValue(QStringLiteral(":linked"), linked);
    cabinet.bindValue(QStringLiteral(":originX"), m_mountingPoint.x());
    cabinet.bindValue(QStringLiteral(":originY"), m_mountingPoint.y());
    cabinet.bindValue(QStringLiteral(":originZ"), m_mountingPoint.z());
    if (!cabinet.exec())
    {
        ProjectDbAccess::ReportDbError(cabinet, __FILE__, __LINE__);
        return 0;
    }

    QSqlQuery additional(database);
    additional.prepare(QStringLiteral(
        "INSERT INTO 'CabinetsAdditionalData' (CabinetId, Name, ControllerSetup, SplayAngle, "
        "AlignmentToSubArrayTestPoint, CabinetsPerPosition, IsCompressible) VALUES(:id, :name, :controllerSetup, "
        ":splayAngle, :phaseResponseTestPoint, :cabsPerPos, :compressible)"));
    additional.bindValue(QStringLiteral(":id"), m_uniqueId);
    additional.bindValue(QStringLiteral(":name"), descriptor->GetName());
    additional.bindValue(QStringLiteral(":controllerSetup"), GetLoudspeakerSetupKey());
    additional.bindValue(QStringLiteral(":splayAngle"), GetSplayAngle(true));
    additional.bindValue(QStringLiteral(":phaseResponseTestPoint"), GetPhaseResponseTestPointIndex());
    additional.bindValue(QStringLiteral(":cabsPerPos"), m_cabinetsPerSubArrayPosition);
    additional.bindValue(QStringLiteral(":compressible"), m_compressible);
    if (!additional.exec())
    {
        ProjectDbAccess::ReportDbError(additional, __FILE__, __LINE__);
        return 0;
    }
    return m_uniqueId;
}

// Reads this cabinet's record of one slot. Slot numbers start at 1 and records at index 0, so slot
// 1 fills record 0. With any setup other than Beamcraft there is nothing to read, which counts as
// success.
bool Loudspeaker::ReadBeamcraftData(
    const QString& connectionName, quint64 slotId, int slotNumber, std::optional<QSqlQuery>* select)
{
    // A linked cabinet keeps records of its own like every other: the array
    // writes one per cabinet and hands record i to its i-th cabinet.
    if (m_loudspeakerSetupId != LoudspeakerSetupBeamcraft)
        return true;
    Beamcraft::BeamcraftDataTrevalo* record = GetBeamcraftData(slotNumber - 1);
    if (!record)
        return false;
    const bool read = record->Read(connectionName, m_uniqueId, slotId, select);
    // Done whether or not the read succeeded, so the source points match whatever the record now
    // holds.
    HandBeamcraftResponseToSourcePoints(slotNumber - 1);
    return read;
}

// Variant for records of a slot that were fetched beforehand and are keyed by cabinet id, which
// spares a query per cabinet. An id of 0 cannot be a key and gives false.
bool Loudspeaker::ReadBeamcraftData(int slotNumber, const QHash<quint64, Beamcraft::StoredRecord>& slotRecords)
{
    if (m_loudspeakerSetupId != LoudspeakerSetupBeamcraft)
        return true;
    Beamcraft::BeamcraftDataTrevalo* record = GetBeamcraftData(slotNumber - 1);
    if (!record || m_uniqueId == 0)
        return false;
    const auto stored = slotRecords.constFind(m_uniqueId);
    // No stored record is not an error: the record in memory and the responses of the source
    // points remain as they were.
    if (stored == slotRecords.cend())
        return true;
    const bool read = record->ReadColumns(*stored);
    HandBeamcraftResponseToSourcePoints(slotNumber - 1);
    return read;
}

// The response is computed once and the same one goes to every source point. The record at
// slotIndex must exist, as it is used without a check; both callers test it first.
void Loudspeaker::HandBeamcraftResponseToSourcePoints(int slotIndex)
{
    const QVector<Complex> response = GetBeamcraftData(slotIndex)->GetFirGeqResampled(0);
    for (SourcePoint* sourcePoint : GetSourcePoints())
        SourcePointSetBeamcraftResponse(sourcePoint, slotIndex, response);
}

// Takes the slot index counted from 0, unlike the reading methods, which take the slot number
// counted from 1. A setup other than Beamcraft writes nothing and reports success.
bool Loudspeaker::WriteBeamcraftData(const QString& connectionName, int slotIndex, quint64 slotId) const
{
    if (m_loudspeakerSetupId != LoudspeakerSetupBeamcraft)
        return true;
    const Beamcraft::BeamcraftDataTrevalo* record = GetBeamcraftData(slotIndex);
    if (!record)
        return false;
    return record->Write(connectionName, slotId, m_uniqueId);
}

// --- XML -------------------------------------------------------------------------------------------------

namespace
{

double DoubleAttribute(const QDomElement& element, const QString& name)
{
    return XmlNumber::Decimal(element, name, 0.0);
}

// The cabinets of a SUB-array position, the base cabinet among them, as the
// setter accepts them; refused before any child cabinet is made for it.
int CabinetsPerPositionAttribute(const QDomElement& element)
{
    return XmlNumber::Integer(
        element, QStringLiteral("CabinetsPerPosition"), 1, 1, Loudspeaker::MaximumCabinetsPerSubArrayPosition);
}

// The level as the setter takes it: moved into its range.
double LevelAttribute(const QDomElement& element)
{
    return XmlNumber::Decimal(element, QStringLiteral("Level"), 0.0,
        XmlNumber::Clamped(Loudspeaker::MinimumLevel, Loudspeaker::MaximumLevel));
}

// The stored delay, raised to the least delay a cabinet has.
double DelayAttribute(const QDomElement& element)
{
    return std::max(DoubleAttribute(element, QStringLiteral("Delay")), Loudspeaker::MinimumDelay);
}

// The fallback applies only when the attribute is missing. An attribute that is present but is no
// integer, such as an empty one or "1.5", gives 0.
int IntAttribute(const QDomElement& element, const QString& name, const QString& fallback)
{
    return element.attribute(name, fallback).toInt();
}

// Only the exact text "0" and a missing attribute mean false. Any other text counts as true,
// including "false" or an empty value.
bool FlagAttribute(const QDomElement& element, const QString& name)
{
    return element.attribute(name, QStringLiteral("0")) != QLatin1String("0");
}

// Collects direct children only, in document order. That order matters, because the readers match
// boxes to child cabinets by index.
QList<QDomElement> ChildBoxes(const QDomElement& element)
{
    QList<QDomElement> boxes;
    for (QDomElement box = element.firstChildElement(QStringLiteral("Box")); !box.isNull();
         box = box.nextSiblingElement(QStringLiteral("Box")))
        boxes.append(box);
    return boxes;
}

} // namespace

// Null as soon as one link of the chain from application to devices is missing, so callers must
// test the result.
AmplifiersManager* Loudspeaker::GetAmplifiersManager() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    return devices ? devices->GetAmplifiersManager() : nullptr;
}

void Loudspeaker::ReadOrigin(const QDomElement& element)
{
    const QDomElement origin = element.firstChildElement(QStringLiteral("Origin"));
    const Point point = XmlNumber::Coordinates(origin);
    m_mountingPoint.setX(point.x());
    m_mountingPoint.setY(point.y());
    m_mountingPoint.setZ(point.z());
}

// Leaves the cabinet's channel untouched if there is no amplifiers manager, no element or no
// channel for it. The speaker id is set on the channel before the cabinet takes it over, and the
// output mode comes from the channel held until then.
void Loudspeaker::AssignChannelFromXml(
    const QDomElement& channelElement, bool keepRemoteId, AmplifierOutputChannel* current)
{
    AmplifiersManager* amplifiers = GetAmplifiersManager();
    if (!amplifiers || channelElement.isNull())
        return;
    AmplifierOutputChannel* channel = amplifiers->ReadAmplifierChannelFromXml(channelElement, keepRemoteId, current);
    if (!channel)
        return;
    channel->SetSpeakerId(GetSpeakerId(), DefaultOutputModeFor(m_amplifierOutputChannel.data()), true);
    SetAmplifierChannel(channel);
}

// For models with a fixed number of cabinets per position, switch 2 is 1 on the base cabinet and 0
// on its children. It has to run after the children exist and have been read, since reading a
// child stores its own SW2 and would undo this.
void Loudspeaker::ApplyFixedCabinetsPerPosition()
{
    if (!HasFixedCabinetsPerSubArrayPosition())
        return;
    SetSwitch(2, 1);
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->SetSwitch(2, 0);
}

// Reads a cabinet element and, by recursion, its boxes. Fields are assigned directly and passed to
// the source points afterwards in one go, so the steps below depend on their order. The version
// selects the channel tag and the conversion of old coupling values; legacy elements go to
// ReadKvjx1.
bool Loudspeaker::Read(const QDomElement& element, bool legacy, int version)
{
    if (legacy)
        return ReadKvjx1(element);

    m_cabinetsPerSubArrayPosition = CabinetsPerPositionAttribute(element);
    const double splayAngle = DoubleAttribute(element, QStringLiteral("SplayAngle"));
    m_splayAngle = splayAngle;
    m_mechanicalSplayAngle = splayAngle;
    m_level = LevelAttribute(element);
    m_delay = DelayAttribute(element);
    m_horizontalAngle = DoubleAttribute(element, QStringLiteral("HorizontalAngle"));
    m_verticalAngle = DoubleAttribute(element, QStringLiteral("VerticalAngle"));
    m_rotationAngle = DoubleAttribute(element, QStringLiteral("RotationAngle"));
    m_pivotAngle = DoubleAttribute(element, QStringLiteral("PivotAngle"));
    m_loudspeakerSetupId =
        LoudspeakerSetupKeyToId(IntAttribute(element, QStringLiteral("ControllerType"), QStringLiteral("0")));
    for (int n = 1; n <= SwitchCount; ++n)
        m_switches.insert(n, IntAttribute(element, QStringLiteral("SW%1").arg(n), QStringLiteral("0")));
    m_mute = FlagAttribute(element, QStringLiteral("Mute"));
    // Before version 6 a single coupling value was kept in switch 3. It is split into a low index
    // in switch 4 and a mid index in switch 5, overwriting what the loop above put there, and
    // switch 3 goes to neutral 0. The old value is saved first because switch 3 is cleared
    // afterwards.
    if (version < 6 && HasContourCpl())
    {
        const int oldCpl = m_switches.value(3);
        m_switches.insert(4, CouplingFilterProvider::ConvertToLowIndexFromOldCpl(oldCpl));
        m_switches.insert(5, CouplingFilterProvider::ConvertToMidIndexFromOldCpl(oldCpl));
        m_switches.insert(3, 0);
    }

    const bool linked = FlagAttribute(element, QStringLiteral("Linked"));
    // Emitted while m_linked is still false, so a receiver that looks at the cabinet sees it as
    // not yet linked. The flag follows below.
    if (!m_linked && linked)
    {
        emit AmplifierChannelUnneeded(this, true);
    }
    else if (!linked && m_linked && m_amplifierOutputChannel)
    {
        // A cabinet that stops being linked gives up the channel it had. The deletion signal is
        // disconnected before the pointer is cleared, and the change is announced last.
        // AssignChannelFromXml below is then passed null as the current channel and not the one
        // used while linked.
        AmplifierOutputChannel* previous = m_amplifierOutputChannel.data();
        disconnect(previous, &AmplifierOutputChannel::AboutToDelete, this,
            &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
        m_amplifierOutputChannel = nullptr;
        emit AmplifierChannelChanged(previous, nullptr);
    }
    m_linked = linked;

    ReadOrigin(element);
    m_phaseResponseTestPointIndex = IntAttribute(element, QStringLiteral("TestPointIndex"), QStringLiteral("0"));

    if (!m_linked)
    {
        // The tag changed after version 3: a version-3 element holds DeviceChannel, a version-4
        // one AmplifierChannel. Linked cabinets skip this, as they take no channel from their own
        // element.
        const QString channelTag = version > 3 ? QStringLiteral("AmplifierChannel") : QStringLiteral("DeviceChannel");
        AssignChannelFromXml(element.firstChildElement(channelTag), false, m_amplifierOutputChannel.data());
    }

    // The count includes the base cabinet, so 4 per position need 3 children. Existing children
    // are kept and only the missing ones are added, and the loop relies on each call adding one.
    while (m_cabinetsPerSubArrayPosition > 1 && GetChildLoudspeakers().size() < m_cabinetsPerSubArrayPosition - 1)
        CreateChildLoudspeaker();

    ApplySourcePointSettings();
    ApplySetupKeyToSourcePoints();

    const QList<QDomElement> boxes = ChildBoxes(element);
    const QList<QSharedPointer<Loudspeaker>> children = GetChildLoudspeakers();
    // Box i belongs to child i; boxes beyond the children are ignored. The version is passed on so
    // that old coupling values are converted in the children too.
    for (int i = 0; i < boxes.size() && i < children.size(); ++i)
        children.at(i)->Read(boxes.at(i), false, version);

    // Surplus children from an earlier state go from the end. With 3 cabinets per position and 5
    // children, 2 are kept and the last 3 removed, so the children matched to the first boxes
    // remain.
    const int keep = std::max(m_cabinetsPerSubArrayPosition - 1, 0);
    QList<QSharedPointer<Loudspeaker>> remaining = GetChildLoudspeakers();
    while (remaining.size() > keep)
    {
        RemoveChildLoudspeaker(remaining.takeLast());
    }
    ApplyFixedCabinetsPerPosition();
    CalculateGainReduction();
    return true;
}

// Reads the older layout. Unlike Read, it changes the linked flag without emitting signals and
// discards existing children in favour of new ones. Gain reduction is not recalculated here.
bool Loudspeaker::ReadKvjx1(const QDomElement& element)
{
    m_cabinetsPerSubArrayPosition = CabinetsPerPositionAttribute(element);
    const double splayAngle = DoubleAttribute(element, QStringLiteral("SplayAngle"));
    m_splayAngle = splayAngle;
    m_mechanicalSplayAngle = splayAngle;
    // The pivot angle is not read from an attribute of its own but takes the splay angle.
    m_pivotAngle = splayAngle;
    m_level = LevelAttribute(element);
    m_delay = DelayAttribute(element);
    m_horizontalAngle = DoubleAttribute(element, QStringLiteral("HorizontalAngle"));
    m_verticalAngle = DoubleAttribute(element, QStringLiteral("VerticalAngle"));
    m_rotationAngle = DoubleAttribute(element, QStringLiteral("RotationAngle"));
    m_loudspeakerSetupId =
        LoudspeakerSetupKeyToId(IntAttribute(element, QStringLiteral("ControllerType"), QStringLiteral("0")));
    // Only switches 1 to 3 come from this layout; 4 and 5 keep the values they had.
    for (int n = 1; n <= 3; ++n)
        m_switches.insert(n, IntAttribute(element, QStringLiteral("SW%1").arg(n), QStringLiteral("0")));
    m_mute = FlagAttribute(element, QStringLiteral("Mute"));
    m_linked = FlagAttribute(element, QStringLiteral("Linked"));
    // DispersionMode and CPL take precedence over SW2 and SW3, so they must be read after the
    // loop. An element with SW3 of 1 and CPL of 4 ends with switch 3 at 4. DispersionMode is used
    // only by models that have the alternate mode.
    if (element.hasAttribute(QStringLiteral("DispersionMode")) && HasAlternateDispersionMode())
        m_switches.insert(2, IntAttribute(element, QStringLiteral("DispersionMode"), QStringLiteral("0")));
    if (element.hasAttribute(QStringLiteral("CPL")))
        m_switches.insert(3, IntAttribute(element, QStringLiteral("CPL"), QStringLiteral("0")));

    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const Trevalo::LoudspeakerTypeFlags type = GetLoudspeakerType();
    if (project && project->IsFixLoudspeakerSetupsNeeded()
        && (type.testFlag(Trevalo::LoudspeakerSub) || type.testFlag(Trevalo::LoudspeakerPointSource)))
        m_loudspeakerSetupId = LoudspeakerSetupKey0;

    ReadOrigin(element);
    m_phaseResponseTestPointIndex = IntAttribute(element, QStringLiteral("TestPointIndex"), QString());

    // Here the channel is read from ControllerL with its remote id kept, and no current channel is
    // offered for reuse.
    if (!m_linked)
        AssignChannelFromXml(element.firstChildElement(QStringLiteral("ControllerL")), true, nullptr);

    QList<QSharedPointer<Loudspeaker>> dropped;
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        dropped.swap(m_childLoudspeakers);
        NoteChildLoudspeakersChanged();
    }
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(dropped))
        DetachChild(child);
    // Starts at 1 because the base cabinet is one of the count: 3 per position create two
    // children.
    for (int i = 1; i < m_cabinetsPerSubArrayPosition; ++i)
        CreateChildLoudspeaker();

    ApplySourcePointSettings();
    ApplySetupKeyToSourcePoints();

    const QList<QDomElement> boxes = ChildBoxes(element);
    const QList<QSharedPointer<Loudspeaker>> children = GetChildLoudspeakers();
    for (int i = 0; i < boxes.size() && i < children.size(); ++i)
        children.at(i)->ReadKvjx1(boxes.at(i));
    ApplyFixedCabinetsPerPosition();
    return true;
}

// Counterpart of Read for the newest layout, with switches and channel tag as the latest versions
// expect them. Without a model the element is left untouched and true is returned, whereas the
// database Write reports 0 in that case.
bool Loudspeaker::Write(QDomElement& element) const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return true;
    element.setAttribute(QStringLiteral("Name"), descriptor->GetName());
    element.setAttribute(QStringLiteral("SplayAngle"), GetSplayAngle(true));
    element.setAttribute(QStringLiteral("Level"), m_level);
    element.setAttribute(QStringLiteral("Delay"), m_delay);
    element.setAttribute(QStringLiteral("HorizontalAngle"), m_horizontalAngle);
    element.setAttribute(QStringLiteral("VerticalAngle"), m_verticalAngle);
    element.setAttribute(QStringLiteral("RotationAngle"), m_rotationAngle);
    element.setAttribute(QStringLiteral("PivotAngle"), m_pivotAngle);
    element.setAttribute(QStringLiteral("ControllerType"), GetLoudspeakerSetupKey());
    for (int n = 1; n <= SwitchCount; ++n)
        element.setAttribute(QStringLiteral("SW%1").arg(n), GetSwitch(n));
    element.setAttribute(QStringLiteral("Mute"), m_mute ? 1 : 0);
    element.setAttribute(QStringLiteral("CabinetsPerPosition"), m_cabinetsPerSubArrayPosition);
    // Only the flag is stored here, not which cabinet is the source; the database row holds the
    // source's id instead.
    element.setAttribute(QStringLiteral("Linked"), m_linked ? QStringLiteral("1") : QStringLiteral("0"));

    // New elements must be created by the document that owns the target element, so it is fetched
    // from there and not constructed.
    QDomDocument document = element.ownerDocument();
    QDomElement origin = document.createElement(QStringLiteral("Origin"));
    origin.setAttribute(QStringLiteral("x"), m_mountingPoint.x());
    origin.setAttribute(QStringLiteral("y"), m_mountingPoint.y());
    origin.setAttribute(QStringLiteral("z"), m_mountingPoint.z());
    element.appendChild(origin);
    element.setAttribute(QStringLiteral("TestPointIndex"), m_phaseResponseTestPointIndex);
    if (m_amplifierOutputChannel)
    {
        QDomElement channel = document.createElement(QStringLiteral("AmplifierChannel"));
        m_amplifierOutputChannel->Write(channel);
        element.appendChild(channel);
    }
    // Children are written in list order, each as a complete cabinet element of its own. Read
    // pairs them by that order, so it must not be changed here alone.
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
    {
        QDomElement box = document.createElement(QStringLiteral("Box"));
        child->Write(box);
        element.appendChild(box);
    }
    return true;
}
