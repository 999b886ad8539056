// The rows every source group keeps in the project file: its SourceGroups
// and SourceGroupsAdditionalData rows, the matrix outputs that feed its
// cabinets, and the selections of its row, cabinets and flying frames for
// every stored table version.

#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/IoChannel.h"
#include "Logging/Controller/Logging.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/OutsideText.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace
{
using VersionNumber = TableVersions::VersionNumber;

// The first FunctionGroupsPatch row of any one cabinet of the group names
// the group's function group.
const char* const FunctionGroupColumn =
    "IFNULL((SELECT FunctionGroups.FunctionGroupId FROM FunctionGroups JOIN FunctionGroupsPatch ON "
    "FunctionGroups.FunctionGroupId = FunctionGroupsPatch.FunctionGroupId WHERE FunctionGroupsPatch.CabinetId = "
    "(SELECT CabinetId FROM Cabinets WHERE SourceGroupId = :id LIMIT 1)), 0) AS PocessingGroupId";

// The compression force older files did not store, in newtons.
constexpr double LegacyCompressionForce = 2452.5;

// Takes the driver from the query, so the functions that prepare a select need no connection name.
// The query must therefore have been created on the open project database before it gets here.
bool HasTable(const QSqlQuery& query, const QString& name)
{
    return ProjectDbAccess::HasTable(query.driver(), name);
}
} // namespace

// Inserts the SourceGroups row, the additional row, the function group memberships and last the
// matrix outputs. Returns the group's id, or 0 as soon as one step fails. No transaction is opened
// or rolled back here, so rows inserted before a failure are left to the caller.
quint64 SourceGroup_Abstract::Write(const QString& connectionName, bool exportMode) const
{
    Q_UNUSED(exportMode)
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return 0;

    // Stays -1 without a project or a manager, for the unused-channels group, and for a group that
    // is not in the manager's list.
    int orderIndex = -1;
    if (Project_Interface* project = GetProject())
    {
        if (SourceGroupsManager* manager = project->GetSourceGroupsManager())
        {
            // The list position; the unused-channels group, always last, has none.
            if (m_type != Trevalo::SourceGroupUnusedChannels)
            {
                // The flags decide which groups are counted, and with that the stored number of
                // each group. Changing one shifts the numbers of the groups behind those it adds
                // or drops.
                const auto groups = manager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
                    /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
                for (int i = 0; i < groups.size(); ++i)
                {
                    if (groups.at(i).data() == this)
                        orderIndex = i;
                }
            }
        }
    }

    QSqlQuery query(database);
    // Several columns get neutral values here, such as 0 for NextSourceGroupId and stacked for
    // Mounting. UpdateOwnColumn can replace those in its list afterwards, once this row exists.
    query.prepare(QStringLiteral(
        "INSERT INTO 'SourceGroups' (SourceGroupId, Type, Name, OrderIndex, RemarkableChangeDate, "
        "NextSourceGroupId, BeamcraftEnable, TiltmarkId, LinkMode, Symmetric, Mounting) VALUES (:sgId, :type, "
        ":name, :orderIndex, :rcDate, :next, :qhEnable, :tiltmarkId, :linkMode, :symmetric, :mounting)"));
    query.bindValue(QStringLiteral(":sgId"), m_uniqueId);
    query.bindValue(QStringLiteral(":type"), static_cast<int>(m_type));
    query.bindValue(QStringLiteral(":name"), m_name);
    query.bindValue(QStringLiteral(":orderIndex"), orderIndex);
    // Milliseconds since the epoch, or NULL for an invalid date. StoredChangeDate turns the two
    // back into a date and an invalid date, so a missing date does not come back as 1970.
    query.bindValue(QStringLiteral(":rcDate"),
        m_remarkableChangeDate.isValid() ? QVariant(m_remarkableChangeDate.toMSecsSinceEpoch())
                                         : QVariant(QVariant::LongLong));
    query.bindValue(QStringLiteral(":next"), 0);
    query.bindValue(QStringLiteral(":qhEnable"), false);
    query.bindValue(QStringLiteral(":tiltmarkId"), 0);
    query.bindValue(QStringLiteral(":linkMode"), static_cast<int>(m_linkMode));
    query.bindValue(QStringLiteral(":symmetric"), IsSymmetric());
    query.bindValue(QStringLiteral(":mounting"), static_cast<int>(Trevalo::MountingStacked));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return 0;
    }

    // The cast gives null for a group without a series as well as for an object that does not
    // implement the interface; both store the empty text below.
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_loudspeakerSeries);
    query.prepare(QStringLiteral(
        "INSERT INTO 'SourceGroupsAdditionalData' (SourceGroupId, System, ShowRigging, OriginX, OriginY, OriginZ, "
        "DefaultRemoteIdSubnet, DefaultRemoteIdDevice, BoxType, NominalDispersionAngle, HorizontalAiming, "
        "StackedFrameAngle, HasPrevious) VALUES (:sgId, :system, :showInRiggingView, :originX, :originY, "
        ":originZ, :defaultSubnet, :defaultDevice, :boxType, :nominalDispersionAngle, :horizontalAiming, "
        ":stackedFrameAngle, :hasPrevious)"));
    query.bindValue(QStringLiteral(":sgId"), m_uniqueId);
    // A group without a series stores an empty text, never NULL.
    query.bindValue(QStringLiteral(":system"), series ? series->GetName() : QStringLiteral(""));
    query.bindValue(QStringLiteral(":showInRiggingView"), m_shownInCollisionView);
    query.bindValue(QStringLiteral(":originX"), m_origin.x());
    query.bindValue(QStringLiteral(":originY"), m_origin.y());
    query.bindValue(QStringLiteral(":originZ"), m_origin.z());
    query.bindValue(QStringLiteral(":defaultSubnet"), static_cast<int>(m_defaultRemoteId.subnet()));
    query.bindValue(QStringLiteral(":defaultDevice"), static_cast<int>(m_defaultRemoteId.device()));
    // A typed null stores NULL. The select for the additional table reads it back as an empty text
    // through IFNULL.
    query.bindValue(QStringLiteral(":boxType"), QVariant(QVariant::String));
    query.bindValue(QStringLiteral(":nominalDispersionAngle"), 0.0);
    query.bindValue(QStringLiteral(":horizontalAiming"), 0.0);
    query.bindValue(QStringLiteral(":stackedFrameAngle"), 0.0);
    query.bindValue(QStringLiteral(":hasPrevious"), false);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return 0;
    }

    // The group's function group, as one membership row per cabinet.
    Project_Interface* project = GetProject();
    FunctionGroupsManager* functionGroups = project ? project->GetFunctionGroupsManager() : nullptr;
    // 0 stands for no function group, and the manager is needed to learn the number. With 0 no
    // membership rows are written, and a later select finds none and also yields 0.
    const int functionGroupNumber =
        functionGroups && m_functionGroup ? functionGroups->GetFunctionGroupNumber(m_functionGroup) : 0;
    if (functionGroupNumber > 0)
    {
        // Linked and stacked cabinets are requested too, and a cabinet may turn up more than once
        // in such a list. The set of ids keeps it to one membership row for each cabinet.
        QSet<quint64> written;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true))
        {
            if (!cabinet || written.contains(cabinet->GetUniqueId()))
                continue;
            written.insert(cabinet->GetUniqueId());
            // A negative result is a failure and ends the whole write; 0 and above count as
            // written.
            if (m_functionGroup->WritePatch(connectionName, functionGroupNumber, cabinet->GetUniqueId()) < 0)
                return 0;
        }
    }

    const QSharedPointer<ProjectSettings> settings =
        m_projectServiceProvider ? m_projectServiceProvider->GetProjectSettings() : nullptr;
    // Without settings, or with audio networking switched off, the group is complete at this
    // point, so this is a success and not a failure.
    if (!settings || !settings->IsAudioNetworkingEnabled())
        return m_uniqueId;
    return WriteMatrixOutputs(database) ? m_uniqueId : 0;
}

// Restores the origin and the link mode and clears the messages of an earlier read. False means
// the row could not be selected. True does not prove that a row exists: for a missing one the
// members just keep their values.
bool SourceGroup_Abstract::Read(const QString& connectionName)
{
    m_readFailureReason.clear();
    m_readWarnings.clear();
    m_readDamage.clear();
    QSqlQuery query;
    if (!SelectOwnRow(connectionName, query))
        return false;
    // SelectOwnRow has already moved to the first row, so an invalid position means that the group
    // has no row in the file.
    if (!query.isValid())
        return true;
    // Columns are read by position. Each select built below yields the same 31 columns in the same
    // order: 3 is the series, 9 and 10 the remote id, 18 to 20 the origin, 22 the change date, 28
    // the function group and 30 the link mode. A column added or moved in one of them must be
    // added or moved in the others too.
    m_origin = Point(query.value(18).toDouble(), query.value(19).toDouble(), query.value(20).toDouble());
    bool ok = false;
    const int linkMode = query.value(30).toInt(&ok);
    // Text that is no integer leaves the link mode as it was.
    if (ok)
        m_linkMode = static_cast<Trevalo::LinkMode>(linkMode);
    return true;
}

// Hands the complete list, linked and stacked cabinets included, to each cabinet in turn. The
// group's cabinets must therefore be in place before this runs. The first result other than 0 ends
// the loop and is returned as it is.
int SourceGroup_Abstract::ReadLoudspeakerLinks(const QString& connectionName)
{
    const QList<QSharedPointer<Loudspeaker>> cabinets =
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet)
            continue;
        const int result = cabinet->ReadLinks(connectionName, cabinets);
        if (result != 0)
            return result;
    }
    return Trevalo::ReturnSuccess;
}

// Picks the select that fits the table versions stored in the file, prepares it on the given query
// and binds the id, but does not execute it. SelectOwnRow takes a negative result as failure. Old
// layouts are adapted within the SQL, by literals and IFNULL, so that the code reading the row
// needs no version checks.
int SourceGroup_Abstract::PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const
{
    if (id == 0)
        return Trevalo::ReturnFailed;
    // The columns that exist follow from the stored versions, so without them no statement can be
    // chosen.
    if (!m_projectServiceProvider || !m_projectServiceProvider->GetTableVersions())
        return Trevalo::ReturnWrongTableVersion;
    const QSharedPointer<TableVersions> versions = m_projectServiceProvider->GetTableVersions();
    const VersionNumber sourceGroups = versions->GetDbTableVersion(QStringLiteral("SourceGroups"));
    if (sourceGroups.GetMajor() == 2)
        return PrepareDbSelectQueryV2(query, id);
    if (sourceGroups.GetMajor() != 3)
        return Trevalo::ReturnWrongTableVersion;
    // The subselect in FunctionGroupColumn reads both of these tables, so their layout has to be
    // the known one before it goes into the statement.
    if (versions->GetDbTableVersion(QStringLiteral("FunctionGroups")).GetMajor() != 1
        || versions->GetDbTableVersion(QStringLiteral("FunctionGroupsPatch")).GetMajor() != 1)
        return Trevalo::ReturnWrongTableVersion;

    QString select;
    QString from;
    // A file without the additional table still gets all columns: what that table would hold is
    // filled in with literals. The texts 'true' and 'false' work as flags because QVariant
    // converts them to bool.
    if (!HasTable(query, QStringLiteral("SourceGroupsAdditionalData")))
    {
        // The literal subnet -1 lies outside the range that ReadCommonColumns accepts, so such a
        // file leaves the default remote id alone. Mounting exists from minor version 2 on and
        // Symmetric from 1 on; below that, literals take their places.
        select =
            QStringLiteral("SELECT SourceGroupId,Type,Name,'mixed' AS System, %1, '0' AS HorizontalAiming,'0' AS "
                           "StackedFrameAngle, NextSourceGroupId,'false' AS HasPrevious,'-1' AS "
                           "DefaultRemoteIdSubnet,'0' AS DefaultRemoteIdDevice,'true' AS ShowRigging, "
                           "BeamcraftEnable,NULL AS SelectedBeamcraftSlotNumber,'' AS BoxType,%2,'0' AS "
                           "EqualSpacingDistance,'0' AS NominalDispersionAngle,'0' AS OriginX,'0' AS OriginY,'0' AS "
                           "OriginZ, OrderIndex, RemarkableChangeDate,'0' AS VerticalAimingAngle,'0' AS "
                           "RotationAngle,'false' AS CompressionModeEnable,'0' AS CompressionForce,'0' AS "
                           "RelativeDelay, %3, TiltmarkId ")
                .arg(sourceGroups.GetMinor() <= 1 ? QStringLiteral("'1' AS Mounting")
                                                  : QStringLiteral("IFNULL(Mounting, '1')"),
                    sourceGroups.GetMinor() == 0 ? QStringLiteral("'false' AS Symmetric")
                                                 : QStringLiteral("IFNULL(Symmetric, 'false')"),
                    QLatin1String(FunctionGroupColumn));
        from = QStringLiteral(" FROM 'SourceGroups' WHERE SourceGroups.SourceGroupId = :id");
    }
    else
    {
        const int additional = versions->GetDbTableVersion(QStringLiteral("SourceGroupsAdditionalData")).GetMajor();
        // The range has to be checked first, since the comparisons below would treat any higher
        // number like version 6.
        if (additional < 1 || additional > 6)
            return Trevalo::ReturnWrongTableVersion;
        // The major version of the additional table decides where a column is found: Symmetric
        // moves to SourceGroups with 3, Mounting with 4 and RelativeDelay with 5, while
        // EqualSpacingDistance and RotationAngle are replaced by '0' with 6. In version 4, for
        // example, Mounting and Symmetric come from SourceGroups but RelativeDelay still from the
        // additional table. The prefixes matter, because a joined column that both tables have
        // would be ambiguous without one.
        select =
            QStringLiteral("SELECT SourceGroups.SourceGroupId,Type,Name,IFNULL(System,'mixed'),IFNULL(%1,1), "
                           "IFNULL(HorizontalAiming,0),IFNULL(StackedFrameAngle,0), "
                           "NextSourceGroupId,IFNULL(HasPrevious,0), "
                           "IFNULL(DefaultRemoteIdSubnet,-1),IFNULL(DefaultRemoteIdDevice,0),IFNULL(ShowRigging,1),"
                           "BeamcraftEnable, IFNULL(SelectedBeamcraftSlotNumber,-1),IFNULL(BoxType,''),IFNULL(%2,0),"
                           "%3, IFNULL(NominalDispersionAngle,0),IFNULL(OriginX,0),IFNULL(OriginY,0),"
                           "IFNULL(OriginZ,0), OrderIndex, RemarkableChangeDate, IFNULL(VerticalAimingAngle,0), "
                           "%4,IFNULL(CompressionModeEnable,0),IFNULL(CompressionForce,0),IFNULL(%5,0), %6, "
                           "IFNULL(TiltmarkId, 0) ")
                .arg(additional < 4 ? QStringLiteral("SourceGroupsAdditionalData.Mounting")
                                    : QStringLiteral("SourceGroups.Mounting"),
                    additional < 3 ? QStringLiteral("SourceGroupsAdditionalData.Symmetric")
                                   : QStringLiteral("SourceGroups.Symmetric"),
                    additional < 6 ? QStringLiteral("IFNULL(EqualSpacingDistance,0)")
                                   : QStringLiteral("'0' As EqualSpacingDistance"),
                    additional < 6 ? QStringLiteral("IFNULL(RotationAngle,0)") : QStringLiteral("'0' As RotationAngle"),
                    additional < 5 ? QStringLiteral("SourceGroupsAdditionalData.RelativeDelay")
                                   : QStringLiteral("SourceGroups.RelativeDelay"),
                    QLatin1String(FunctionGroupColumn));
        // The outer join keeps a group that has no additional row. Its columns are then NULL,
        // which the IFNULL calls above turn into defaults; an inner join would make the whole
        // group disappear.
        from = QStringLiteral(" FROM 'SourceGroups' LEFT OUTER JOIN 'SourceGroupsAdditionalData' ON "
                              "SourceGroupsAdditionalData.SourceGroupId = SourceGroups.SourceGroupId WHERE "
                              "SourceGroups.SourceGroupId = :id");
    }
    const int sequential = static_cast<int>(Trevalo::LinkModeSequential);
    // Minor version 0 has no LinkMode column, and naming it would make the statement fail to
    // prepare. Both forms add it as the last column, number 30.
    select += sourceGroups.GetMinor() == 0 ? QStringLiteral(",%1 AS LinkMode").arg(sequential)
                                           : QStringLiteral(",IFNULL(LinkMode, %1)").arg(sequential);
    if (!query.prepare(select + from))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    // The placeholder also occurs inside the function group subselect; binding it by name fills
    // both places.
    query.bindValue(QStringLiteral(":id"), id);
    return Trevalo::ReturnSuccess;
}

// In major version 2 one table holds everything, so no join is needed. The key is called Id here,
// and some columns have shorter names, such as Next or DefaultSubnet. Since the reader goes by
// position, the different names do no harm as long as the order holds.
int SourceGroup_Abstract::PrepareDbSelectQueryV2(QSqlQuery& query, quint64 id) const
{
    if (id == 0 || !m_projectServiceProvider || !m_projectServiceProvider->GetTableVersions())
        return Trevalo::ReturnFailed;
    const VersionNumber version =
        m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(QStringLiteral("SourceGroups"));
    if (version.GetMajor() != 2)
        return Trevalo::ReturnFailed;
    // Becomes the text 2452.5, which goes into the statement as a literal.
    const QString force = QString::number(LegacyCompressionForce, 'g');
    QString select = QStringLiteral(
        "SELECT Id,Type,Name,System,Mounting,HorizontalAiming,StackedFrameAngle, "
        "Next,HasPrevious,DefaultSubnet,DefaultDevice,ShowRigging,BeamcraftEnable,SelectedBeamcraftSlot, "
        "BoxType,Symmetric,EqualSpacingDistance,NominalDispersionAngle,OriginX,OriginY,OriginZ,OrderIndex,"
        "RemarkableChangeDate");
    // The columns grew with the minor version: 3 brought the vertical aiming and rotation angles,
    // 4 the compression mode and force, 6 the tiltmark. Each branch names what its version has and
    // fills the rest with literals, so that the positions 23 to 29 stay the same. The function
    // group is 0 in all of them.
    const int minor = version.GetMinor();
    if (minor < 3)
        select += QStringLiteral(",0.0 AS VerticalAimingAngle,0.0 AS RotationAngle,0 AS CompressionModeEnable,%1 "
                                 "AS CompressionForce, 0.0 AS RelativeDelay,0 AS FunctionGroupId,0 AS TiltmarkId")
                      .arg(force);
    else if (minor == 3)
        select += QStringLiteral(",VerticalAimingAngle,RotationAngle,0 AS CompressionModeEnable,%1 AS "
                                 "CompressionForce,0.0 AS RelativeDelay, 0 AS FunctionGroupId,0 AS TiltmarkId")
                      .arg(force);
    else if (minor <= 5)
        select += QStringLiteral(",VerticalAimingAngle,RotationAngle,CompressionModeEnable,CompressionForce,0.0 AS "
                                 "RelativeDelay,0 AS FunctionGroupId,0 AS TiltmarkId");
    else
        select += QStringLiteral(",VerticalAimingAngle,RotationAngle,CompressionModeEnable,CompressionForce,0.0 AS "
                                 "RelativeDelay,0 AS FunctionGroupId,TiltmarkId");
    // No minor version of this layout has a link mode, so the sequential mode is put in as a
    // constant.
    select += QStringLiteral(",%1 AS LinkMode").arg(static_cast<int>(Trevalo::LinkModeSequential));
    select += QStringLiteral(" FROM 'SourceGroups' WHERE Id = :id");
    if (!query.prepare(select))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    query.bindValue(QStringLiteral(":id"), id);
    return Trevalo::ReturnSuccess;
}

// Prepares the select for the cabinet rows of a group: id, name, position index and order index,
// followed by the speaker id in versions 4 and 5. Sorting by position and then by order puts the
// base of a stack ahead of the cabinets on it, and ReadStoredCabinets relies on that.
int SourceGroup_Abstract::PrepareDbSelectQueryCabinets(QSqlQuery& query, quint64 groupId) const
{
    if (groupId == 0)
        return Trevalo::ReturnFailed;
    if (!m_projectServiceProvider || !m_projectServiceProvider->GetTableVersions())
        return Trevalo::ReturnWrongTableVersion;
    const QSharedPointer<TableVersions> versions = m_projectServiceProvider->GetTableVersions();
    const int cabinets = versions->GetDbTableVersion(QStringLiteral("Cabinets")).GetMajor();
    QString select;
    if (cabinets == 3)
    {
        // In version 3 the place of a cabinet is kept in a table shared with the flying frames.
        // That table is joined below, so its version has to fit as well.
        if (versions->GetDbTableVersion(QStringLiteral("CabinetsAndFlyingFrames")).GetMajor() != 1)
            return Trevalo::ReturnWrongTableVersion;
        select = QStringLiteral(
            "SELECT Cabinets.Id,Cabinets.Name,CabinetsAndFlyingFrames.PositionIndex,"
            "CabinetsAndFlyingFrames.OrderIndex FROM 'Cabinets' JOIN 'CabinetsAndFlyingFrames' ON Cabinets.Id = "
            "CabinetsAndFlyingFrames.ObjectId WHERE CabinetsAndFlyingFrames.Type = :type AND SourceGroup = :sGrp "
            "ORDER BY PositionIndex ASC, OrderIndex ASC");
    }
    else if (cabinets == 4 || cabinets == 5)
    {
        // The names are in a table of their own that may be absent. An empty name stands for a
        // missing one in either case and sends ReadStoredCabinets to the speaker id.
        if (HasTable(query, QStringLiteral("CabinetsAdditionalData")))
        {
            if (versions->GetDbTableVersion(QStringLiteral("CabinetsAdditionalData")).GetMajor() != 1)
                return Trevalo::ReturnWrongTableVersion;
            select = QStringLiteral(
                "SELECT Cabinets.CabinetId,IFNULL(Name,'') AS Name,PositionIndex,OrderIndex,SpeakerId FROM "
                "'Cabinets' LEFT OUTER JOIN 'CabinetsAdditionalData' ON Cabinets.CabinetId = "
                "CabinetsAdditionalData.CabinetId WHERE SourceGroupId = :sGrp ORDER BY PositionIndex ASC, "
                "OrderIndex ASC");
        }
        else
        {
            select = QStringLiteral("SELECT Cabinets.CabinetId,'' AS Name,PositionIndex,OrderIndex,SpeakerId FROM "
                                    "'Cabinets' WHERE SourceGroupId = :sGrp ORDER BY PositionIndex ASC, OrderIndex "
                                    "ASC");
        }
    }
    else
    {
        return Trevalo::ReturnWrongTableVersion;
    }
    if (!query.prepare(select))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    // The placeholder exists only in the version 3 statement. Type 1 picks the cabinets out of the
    // shared table; the flying frames there use 2 to 4.
    if (cabinets == 3)
        query.bindValue(QStringLiteral(":type"), 1);
    query.bindValue(QStringLiteral(":sGrp"), groupId);
    return Trevalo::ReturnSuccess;
}

// Prepares the select for the group's flying frames, sorted by position. Both layouts yield id,
// position index and type in this order, so a reader can go by column number without knowing the
// version.
int SourceGroup_Abstract::PrepareDbSelectQueryFlyingFrames(QSqlQuery& query, quint64 groupId) const
{
    if (groupId == 0)
        return Trevalo::ReturnFailed;
    if (!m_projectServiceProvider || !m_projectServiceProvider->GetTableVersions())
        return Trevalo::ReturnWrongTableVersion;
    const QSharedPointer<TableVersions> versions = m_projectServiceProvider->GetTableVersions();
    const int frames = versions->GetDbTableVersion(QStringLiteral("FlyingFrames")).GetMajor();
    // Up to version 3 the position and type of a frame are in the table shared with the cabinets;
    // versions 4 and 5 have them in FlyingFrames itself.
    const bool legacy = frames >= 1 && frames <= 3;
    QString select;
    if (legacy)
    {
        if (versions->GetDbTableVersion(QStringLiteral("CabinetsAndFlyingFrames")).GetMajor() != 1)
            return Trevalo::ReturnWrongTableVersion;
        select = QStringLiteral("SELECT FlyingFrames.Id,CabinetsAndFlyingFrames.PositionIndex,"
                                "CabinetsAndFlyingFrames.Type FROM FlyingFrames JOIN CabinetsAndFlyingFrames ON "
                                "FlyingFrames.Id = CabinetsAndFlyingFrames.ObjectId WHERE (Type = :typeStandard OR "
                                "Type = :typeSub OR Type = :typeCompression) AND SourceGroup = :sGrp ORDER BY "
                                "PositionIndex ASC");
    }
    else if (frames == 4 || frames == 5)
    {
        select = QStringLiteral("SELECT FlyingFrameId,PositionIndex,Type FROM 'FlyingFrames'WHERE SourceGroupId = "
                                ":sGrp ORDER BY PositionIndex ASC");
    }
    else
    {
        return Trevalo::ReturnWrongTableVersion;
    }
    if (!query.prepare(select))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnStatementFailed;
    }
    // The three type placeholders belong to the older statement alone. They keep out the cabinets,
    // which have type 1 in the same table.
    if (legacy)
    {
        query.bindValue(QStringLiteral(":typeStandard"), 2);
        query.bindValue(QStringLiteral(":typeSub"), 3);
        query.bindValue(QStringLiteral(":typeCompression"), 4);
    }
    query.bindValue(QStringLiteral(":sGrp"), groupId);
    return Trevalo::ReturnSuccess;
}

// Writes one row for each cabinet that has a matrix output to itself. Having nothing to write
// counts as success, as does a missing manager; false means that an insert failed.
bool SourceGroup_Abstract::WriteMatrixOutputs(const QSqlDatabase& database) const
{
    Project_Interface* project = GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    if (!connectors)
        return true;
    const QHash<Loudspeaker*, IoChannel*> mapping = GetOutputChannelToCabinetMapping();
    // This list keeps duplicates, unlike a set, and the count below depends on that: a channel
    // feeding two cabinets is in it twice, so both entries are skipped.
    const QList<IoChannel*> channels = mapping.values();
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it)
    {
        IoChannel* channel = it.value();
        // A network output that feeds several cabinets names none of them.
        if (!channel || !it.key() || !connectors->IsIoChannelPatchValid(channel) || channels.count(channel) != 1)
            continue;
        // The lookup is limited to one kind of network device. A channel without a parent of that
        // kind gives null and is skipped, not reported.
        const Device_Abstract* device =
            devices->GetParentAudioNetworkDevice(channel, static_cast<int>(AudioNetworkDevice_Abstract::AN_Matrixon));
        if (!device)
            continue;
        QSqlQuery query(database);
        query.prepare(QStringLiteral("INSERT INTO 'MatrixOutputs' (DeviceId, MatrixOutput, Name, CabinetId) VALUES "
                                     "(:id, :output, :name, :cabinetId)"));
        query.bindValue(QStringLiteral(":id"), device->GetUniqueId());
        query.bindValue(QStringLiteral(":output"), channel->GetChannelId());
        query.bindValue(QStringLiteral(":name"), channel->GetChannelName());
        query.bindValue(QStringLiteral(":cabinetId"), it.key()->GetUniqueId());
        if (!query.exec())
        {
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

QString SourceGroup_Abstract::GetReadFailureReason() const
{
    return m_readFailureReason;
}

QStringList SourceGroup_Abstract::GetReadWarnings() const
{
    return m_readWarnings;
}

QString SourceGroup_Abstract::GetReadDamage() const
{
    return m_readDamage;
}

// Replaces the reason alone and leaves the damage text untouched, in contrast to SetReadDamage.
void SourceGroup_Abstract::SetReadFailureReason(const QString& reason)
{
    m_readFailureReason = reason;
}

// Keeps the warning for GetReadWarnings and logs it at once. Warnings add up during a read; the
// start of the next Read clears them.
void SourceGroup_Abstract::AddReadWarning(const QString& warning)
{
    m_readWarnings.append(warning);
    Logging::Log(QStringLiteral("Warning"), warning, __FILE__, __LINE__);
}

void SourceGroup_Abstract::ClearReadWarnings()
{
    m_readWarnings.clear();
}

// Damage is also a reason for failure, so a caller that asks only for the reason sees it too.
// GetReadDamage tells it apart from other failures, such as a series that is not loaded.
void SourceGroup_Abstract::SetReadDamage(const QString& damage)
{
    m_readDamage = damage;
    m_readFailureReason = damage;
}

// Seven ids become the first five followed by "and 2 more"; up to five are listed in full. The
// count goes in through tr, which chooses the plural form, and the list through arg afterwards.
QString SourceGroup_Abstract::FewRowIds(const QList<quint64>& ids)
{
    // A crafted file may hold thousands of them.
    constexpr int shown = 5;
    QStringList texts;
    for (int i = 0; i < ids.size() && i < shown; ++i)
        texts.append(QString::number(ids.at(i)));
    const QString list = texts.join(QStringLiteral(", "));
    if (ids.size() <= shown)
        return list;
    return tr("%1 and %n more", nullptr, ids.size() - shown).arg(list);
}

// Selects the group's row and moves to it. True means that the statement ran, not that a row was
// found; the caller has to ask query.isValid().
bool SourceGroup_Abstract::SelectOwnRow(const QString& connectionName, QSqlQuery& query) const
{
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return false;
    // Ties the query to the open database before the select is prepared, because the table check
    // inside takes the driver from this query.
    query = QSqlQuery(database);
    if (PrepareDbSelectQuery(query, m_uniqueId) < 0)
        return false;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    // The result is not needed here, since a failed move leaves the query in an invalid position,
    // which the callers test.
    query.next();
    return true;
}

// Stops ahead of the first row, unlike SelectOwnRow, so the caller begins with query.next(). A
// group without cabinets gives true and no rows.
bool SourceGroup_Abstract::SelectOwnCabinetRows(const QString& connectionName, QSqlQuery& query) const
{
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return false;
    query = QSqlQuery(database);
    if (PrepareDbSelectQueryCabinets(query, m_uniqueId) < 0)
        return false;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    return true;
}

QDateTime SourceGroup_Abstract::StoredChangeDate(const QVariant& value)
{
    // Without this test NULL would convert to 0 and yield the first moment of 1970 as a valid
    // date.
    if (value.isNull())
        return {};
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

// Takes over the columns that are independent of the kind of group. The query must be on a valid
// row from one of the selects above, since the numbers are column positions in them.
void SourceGroup_Abstract::ReadCommonColumns(const QSqlQuery& row)
{
    m_name = OutsideText::BoundedLogged(
        row.value(2).toString(), OutsideText::MaximumNameLength, tr("The name of a source group"));
    bool subnetOk = false;
    bool deviceOk = false;
    const int subnet = row.value(9).toInt(&subnetOk);
    const int device = row.value(10).toInt(&deviceOk);
    // Subnets run from 0 to 255 and devices from 1 to 255. The check comes before the casts
    // because 256 would wrap to 0 in an unsigned char. The fallback subnet -1 and text that is no
    // number fail as well, and the present default remote id stays.
    if (subnetOk && deviceOk && subnet >= 0 && subnet < 256 && device >= 1 && device < 256)
        m_defaultRemoteId = RemoteId(static_cast<unsigned char>(subnet), static_cast<unsigned char>(device));
    m_shownInCollisionView = row.value(11).toBool();
    const QDateTime changed = StoredChangeDate(row.value(22));
    // A row without a date leaves the present one in place.
    if (changed.isValid())
        m_remarkableChangeDate = changed;
    // The number from column 28, which is 0 when no function group was found.
    SetFunctionGroupDirectly(row.value(28).toInt());
}

// Gives null for a group without a series, stored as an empty text or read as "mixed", and also
// when the plugin provider has no such plugin. ReadKindRow compares the name again to tell the two
// apart.
QObject* SourceGroup_Abstract::FindLoadedSeries(const QString& seriesName)
{
    if (seriesName.isEmpty() || seriesName == QLatin1String("mixed"))
        return nullptr;
    return PluginProvider::GetInstance()->GetPlugin(seriesName);
}

// Builds the group's cabinets from their rows and installs them in one go at the end, so a failure
// on the way leaves the present list alone. The series has to be set before, as ReadKindRow does,
// because the descriptors are looked up in it.
bool SourceGroup_Abstract::ReadStoredCabinets(const QString& connectionName, bool stackOnBase)
{
    QSqlQuery query;
    if (!SelectOwnCabinetRows(connectionName, query))
        return false;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_loudspeakerSeries);
    QList<QSharedPointer<Loudspeaker>> cabinets;
    QList<quint64> leftOut;
    // Lives outside the loop so that one and the same optional query goes to each cabinet's Read.
    std::optional<QSqlQuery> cabinetSelect;
    while (query.next())
    {
        const int orderIndex = query.value(3).toInt();
        // Order index 1 is a base and higher ones stand on it. Rows (1,1), (1,2), (2,1), given as
        // position and order, become a base with one child and a second base when stacking is on.
        // With stacking off, row (1,2) is left out and reported.
        const bool stacked = stackOnBase && orderIndex > 1 && !cabinets.isEmpty();
        if (orderIndex != 1 && !stacked)
        {
            // Kept apart from failures: the rest of the group is sound, but the
            // user learns that rows were left out.
            leftOut.append(query.value(0).toULongLong());
            continue;
        }
        QString name = query.value(1).toString();
        // More than four columns means that the select included the speaker id, which version 3
        // does not have; there an empty name stays empty. The first descriptor that lists the id
        // supplies the name.
        if (name.isEmpty() && series && query.record().count() > 4)
        {
            const int speakerId = query.value(4).toInt();
            for (QObject* object : series->GetLoudspeakerDescriptors(Trevalo::DescriptorAll))
            {
                auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
                if (descriptor && descriptor->GetSpeakerIds().contains(speakerId))
                {
                    name = descriptor->GetName();
                    break;
                }
            }
        }
        QObject* descriptor = series && !name.isEmpty() ? series->GetLoudspeakerDescriptor(name) : nullptr;
        // One cabinet that cannot be resolved fails the whole group. The message says whether the
        // cabinet is missing from a loaded series or the series itself is missing.
        if (!descriptor)
        {
            m_readFailureReason = series
                ? tr("The cabinet '%1' of the series '%2' is not loaded.").arg(name, series->GetName())
                : tr("The series of the cabinet '%1' is not loaded.").arg(name);
            return false;
        }
        auto cabinet = CreateOwnLoudspeaker();
        // The order matters: descriptor and setup give the cabinet its type and its surroundings,
        // then it gets its stored id, and Read comes last so that the file's values are applied on
        // top.
        cabinet->SetDescriptor(descriptor, /*validateOutputMode=*/true, /*validateLinking=*/true);
        SetupLoudspeaker(cabinet);
        cabinet->SetUniqueId(query.value(0).toULongLong());
        cabinet->Read(connectionName, &cabinetSelect);
        // The sort order makes the last base in the list the one read just before its stacked
        // cabinets. A stacked cabinet becomes a child of it and gets no entry of its own in the
        // list.
        if (stacked)
            cabinets.last()->AppendChildLoudspeaker(cabinet);
        else
            cabinets.append(cabinet);
    }
    // One warning covers all rows left out, with a shortened list of ids, instead of one for each
    // row. The read still succeeds.
    if (!leftOut.isEmpty())
        AddReadWarning(
            tr("%n cabinet row(s) of '%1' with an unexpected order index were left out: %2", nullptr, leftOut.size())
                .arg(m_name, FewRowIds(leftOut)));
    // Reached only when each accepted row was resolved.
    SetAllLoudspeakers(cabinets);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        ConnectSignals(cabinet);
    return true;
}

// Writes each base cabinet with its stack, in the numbering that ReadStoredCabinets expects.
// Linked cabinets and children are excluded from the list, since the children are written below
// their own base.
bool SourceGroup_Abstract::WriteStoredCabinets(const QString& connectionName, quint64 groupId) const
{
    int position = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false))
    {
        if (!cabinet)
            continue;
        // Positions count from 1, and a null entry is skipped before the count, so it leaves no
        // gap.
        ++position;
        if (cabinet->Write(connectionName, groupId, position, 1) == 0)
            return false;
        // Stacked cabinets follow their base with order index 2, 3, ...
        int orderIndex = 1;
        for (const QSharedPointer<Loudspeaker>& child : cabinet->GetChildLoudspeakers())
        {
            // The increment comes first, so the children get 2, 3 and so on. A base with two
            // children at the second position is stored as (2,1), (2,2) and (2,3).
            if (child->Write(connectionName, groupId, position, ++orderIndex) == 0)
                return false;
        }
    }
    return true;
}

// Common start for reading a group: the shared members, the common columns and the series. The row
// stays on the group's record, so the caller can go on to read further columns from it. When the
// group has no row the result is still true, and the caller has to test row.isValid() first.
bool SourceGroup_Abstract::ReadKindRow(const QString& connectionName, QSqlQuery& row)
{
    // The qualified name calls the version of this class even when a derived class has its own
    // Read, so an override can use this method without calling itself.
    if (!SourceGroup_Abstract::Read(connectionName))
        return false;
    // Read keeps its query to itself, so the row is selected a second time for the caller.
    if (!SelectOwnRow(connectionName, row))
        return false;
    if (!row.isValid())
        return true;
    ReadCommonColumns(row);
    const QString seriesName = row.value(3).toString();
    QObject* series = FindLoadedSeries(seriesName);
    // No series is normal for an empty name or "mixed". A real name that finds nothing is a
    // failure, because the descriptors of the cabinets could not be found without it.
    if (!series && !seriesName.isEmpty() && seriesName != QLatin1String("mixed"))
    {
        m_readFailureReason = tr("The series '%1' is not loaded.").arg(seriesName);
        return false;
    }
    // Has to be set before ReadStoredCabinets runs, which takes its descriptors from this member.
    m_loudspeakerSeries = series;
    return true;
}

// Sets one column in this group's row. The row must have been inserted before: an update that
// matches no row is no SQL error, so the result would be true with nothing stored.
bool SourceGroup_Abstract::UpdateOwnColumn(
    const QString& connectionName, const QString& table, const QString& column, const QVariant& value) const
{
    // Names of tables and columns cannot be bound like values and become part of the statement
    // text, so they have to come from these fixed lists. A new column must be added here, or the
    // call returns false without any error report.
    static const QStringList columns = {QStringLiteral("RelativeDelay"), QStringLiteral("Mounting"),
        QStringLiteral("BeamcraftEnable"), QStringLiteral("Symmetric"), QStringLiteral("System"),
        QStringLiteral("NextSourceGroupId"), QStringLiteral("HasPrevious"), QStringLiteral("BoxType"),
        QStringLiteral("NominalDispersionAngle")};
    static const QStringList tables = {QStringLiteral("SourceGroups"), QStringLiteral("SourceGroupsAdditionalData")};
    if (!columns.contains(column) || !tables.contains(table))
        return false;
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return false;
    QSqlQuery query(database);
    // The names are put in as quoted identifiers, while the value and the id are bound.
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = :value WHERE SourceGroupId = :sgId")
                      .arg(ProjectDbAccess::QuoteIdentifier(table), ProjectDbAccess::QuoteIdentifier(column)));
    query.bindValue(QStringLiteral(":value"), value);
    query.bindValue(QStringLiteral(":sgId"), m_uniqueId);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    return true;
}
