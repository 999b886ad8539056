/*
 * Saves and loads an array in two forms, as rows of the project database and as an XML element of
 * an array file, and checks such a file before it is imported. On the database side the base row
 * is written first, then cabinets and rigging, Beamcraft and the partner, and last the array's own
 * columns, which need the partner's id; reading takes the mounting first because the rigging rows
 * are interpreted by it. The second half of a pair is an array of its own that the first half
 * writes and reads along with itself. Problems that do not stop a read are collected as warnings,
 * which the XML read shows once for the pair. Horizontal arrays are stored in reverse order, so
 * the database writer and reader must stay matched.
 */
#include "SourceGroups/Controller/MainArrayController.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "Utility/Controller/PacedDeletion.h"
#include "Utility/Controller/XmlNumber.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QDomElement>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace
{
// Stored for values the array did not compute or that do not apply.
constexpr double NotApplicable = -1.0;

// An empty connection name is refused with the caller's file and line in the log, before any
// database is asked for.
bool CheckConnectionName(const QString& connectionName, const char* file, int line)
{
    if (!connectionName.isEmpty())
        return true;
    qWarning("Trying to serialize in unknown database connection in %s %d", file, line);
    return false;
}

// One UPDATE of the array's own row; exactly one row must change, so a
// missing base row fails the save instead of dropping the values.
bool ExecuteOwnUpdate(QSqlQuery& query, int line)
{
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, line);
        return false;
    }
    // Qt reports -1 when the count cannot be determined, which fails here as well.
    return query.numRowsAffected() == 1;
}
} // namespace

// Decides whether the stored force and grab link position mean anything. The user's switch,
// m_compressionModeEnabled, is not part of it: an array with the mode switched off still stores
// its force if series and mounting allow compression.
bool MainArrayController::CompressionApplies() const
{
    const LoudspeakerSeries_Interface* series = Series();
    return series && series->SupportsCompressionMode()
        && (IsFlownVertically() || m_mounting == Trevalo::MountingStackedCart);
}

// Returns the id of the array's row, or 0 as soon as one step fails. SourceGroup_Abstract::Write
// has to come first, because its id keys the later rows and WriteOwnColumns updates existing rows
// instead of inserting them.
quint64 MainArrayController::Write(const QString& connectionName, bool exportMode) const
{
    // The project save runs as one transaction of its own: nothing here
    // begins or commits one, so any failure leaves the old file as it was.
    if (!CheckConnectionName(connectionName, __FILE__, __LINE__))
        return 0;
    const quint64 id = SourceGroup_Abstract::Write(connectionName, exportMode);
    if (id == 0)
        return 0;
    // Amplifiers still without a name are written with the array's (the
    // devices are saved after the source groups).
    constexpr bool renameAll = false;
    NameAmplifiers(renameAll);
    if (!WriteCabinetsAndFlyingFrames(connectionName, id))
        return 0;
    // An export leaves the Beamcraft data out.
    if (!exportMode && !WriteBeamcraft(connectionName))
        return 0;
    const QSharedPointer<MainArrayController> next = NextForReading();
    quint64 partner = 0;
    if (next)
    {
        // Both sides derive their session ids from one instant: the
        // partner's date is this side's plus 1 ms.
        const QDateTime date = GetRemarkableChangeDate();
        if (next->GetRemarkableChangeDate().addMSecs(-1) != date)
            next->SetRemarkableChangeDate(date.addMSecs(1));
        // The partner is written before this array's own columns, since its id goes into
        // NextSourceGroupId. A partner that fails takes the whole save down with it.
        partner = next->Write(connectionName, exportMode);
        if (partner == 0)
            return 0;
    }
    if (!WriteOwnColumns(connectionName, id, partner))
        return 0;
    return id;
}

// Fills the columns this class adds to two tables, both keyed by the same id. The partner argument
// is 0 for a single array, which Read takes as having none.
bool MainArrayController::WriteOwnColumns(const QString& connectionName, quint64 id, quint64 partner) const
{
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return false;
    const bool compression = CompressionApplies();
    // 0 stands for no inclinometer, and ReadTiltmark accepts it as such. A device that is held
    // while the switch is off is stored as 0 too.
    const quint64 tiltmark = m_tiltmarkEnabled && m_tiltmarkDevice ? m_tiltmarkDevice->GetUniqueId() : 0;

    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE 'SourceGroups' SET NextSourceGroupId = :next, BeamcraftEnable = :beamcraft, "
                                 "TiltmarkId = :tiltmark, Symmetric = :symmetric, Mounting = :mounting "
                                 "WHERE SourceGroupId = :id"));
    query.bindValue(QStringLiteral(":next"), partner);
    query.bindValue(QStringLiteral(":beamcraft"), m_beamcraftEnabled);
    query.bindValue(QStringLiteral(":tiltmark"), tiltmark);
    query.bindValue(QStringLiteral(":symmetric"), m_mirror);
    query.bindValue(QStringLiteral(":mounting"), static_cast<int>(m_mounting));
    query.bindValue(QStringLiteral(":id"), id);
    if (!ExecuteOwnUpdate(query, __LINE__))
        return false;

    query.prepare(QStringLiteral(
        "UPDATE 'SourceGroupsAdditionalData' SET HorizontalAiming = :horizontal, StackedFrameAngle = :stacked, "
        "HasPrevious = :hasPrevious, SelectedBeamcraftSlotNumber = :slot, HeightLowestEdge = :lowestEdge, "
        "CompressionModeEnable = :compression, CompressionForce = :force, CompressionGrabLinkPosition = :grabLink, "
        "MaxLoadTension = :loadLimit, MaxLoadTensionBGV = :loadLimitBgv, MaxLoadCompression = :limitCompression, "
        "MaxLoadCompressionBGV = :limitBgvCompression WHERE SourceGroupId = :id"));
    query.bindValue(QStringLiteral(":horizontal"), m_horizontalAngle);
    query.bindValue(QStringLiteral(":stacked"), m_stackedRiggingHardwareSplay);
    query.bindValue(QStringLiteral(":hasPrevious"), m_isPartner);
    // Stored 1..10, held 0..9.
    query.bindValue(QStringLiteral(":slot"), m_currentBeamcraftSlotIndex + 1);
    query.bindValue(QStringLiteral(":lowestEdge"), m_heightOfLowestEdge);
    query.bindValue(QStringLiteral(":compression"), m_compressionModeEnabled);
    // Read turns a negative force back into DefaultCompressionForce, so the -1 written here does
    // not come back as a force.
    query.bindValue(QStringLiteral(":force"), compression ? m_compressionForce : NotApplicable);
    query.bindValue(QStringLiteral(":grabLink"), compression ? GetGrabLinkLoudspeakerNumber() : NotApplicable);
    query.bindValue(QStringLiteral(":loadLimit"), m_loadLimit);
    query.bindValue(QStringLiteral(":loadLimitBgv"), m_loadLimitBgv);
    query.bindValue(QStringLiteral(":limitCompression"), m_limitCompressionMode);
    query.bindValue(QStringLiteral(":limitBgvCompression"), m_limitBgvCompressionMode);
    query.bindValue(QStringLiteral(":id"), id);
    return ExecuteOwnUpdate(query, __LINE__);
}

// Finds the type by comparing addresses with the array's own parts, so a copy of a part would not
// be recognised. The numbers are those stored in the database, and the switch in ReadFlyingFrames
// must use the same ones. A part held in none of the slots gives 0.
RiggingObject_Interface::RiggingObjectType MainArrayController::RiggingTypeOf(const RiggingHardware* part) const
{
    const auto& parts = m_riggingHardwareElements;
    if (part == parts.flyingFrame.data())
        return RiggingObject_Interface::RiggingObjectType(2);
    if (part == parts.frameBetweenSubsAndTops.data())
        return RiggingObject_Interface::RiggingObjectType(3);
    if (part == parts.compressionFrame.data())
        return RiggingObject_Interface::RiggingObjectType(4);
    if (part == parts.flyingAdapter.data())
        return RiggingObject_Interface::RiggingObjectType(5);
    if (part == parts.stackingFrame.data())
        return RiggingObject_Interface::RiggingObjectType(6);
    if (part == parts.cart.data())
        return RiggingObject_Interface::RiggingObjectType(7);
    return RiggingObject_Interface::RiggingObjectType(0);
}

// Writes one rigging part at the given position. RiggingHardware::Write reports success as 0,
// which is the reverse of the cabinets' Write, where 0 is the failure; the comparison turns it
// into a plain bool.
bool MainArrayController::WriteRiggingPart(
    const QString& connectionName, quint64 id, int position, RiggingHardware& part) const
{
    const RiggingObject_Interface::RiggingObjectType type = RiggingTypeOf(&part);
    const int code = static_cast<int>(type);
    if (code == 2)
    {
        const LoudspeakerSeries_Interface* series = Series();
        const double maxSingle = series ? series->GetMaxLoadSinglePickpoint() : 0.0;
        // The hole is stored only for a flown array whose weight lies strictly below the limit.
        // With a limit of 500, a weight of 499 keeps the hole and 500 stores -1; without a series
        // the limit is 0, so an array with weight stores -1.
        const bool single = IsFlown() && part.IsSinglePickpointValid() && m_weight < maxSingle;
        return part.Write(connectionName, id, position, type, single ? part.GetSinglePickpointHole() : NotApplicable,
                   part.GetSinglePickpointPos(), m_weight, m_frontLoad, m_rearLoad, m_frontLoadZeroDegrees,
                   m_rearLoadZeroDegrees)
            == 0;
    }
    // These parts carry no pickpoint or load values, hence the fixed arguments.
    if (code == 3 || code == 4 || code == 6 || code == 7)
    {
        return part.Write(connectionName, id, position, type, 0.0, 0.0, NotApplicable, NotApplicable, NotApplicable,
                   NotApplicable, NotApplicable)
            == 0;
    }
    // Type 5 ends here without a row, because WriteCabinetsAndFlyingFrames writes the flying
    // adapter itself. Type 0 is passed over as well, and neither counts as a failure.
    return true;
}

// Stores cabinets and rigging parts as one numbered sequence, and the position is what later
// restores their order. The list is a local copy, so turning it round leaves the array itself
// unchanged.
bool MainArrayController::WriteCabinetsAndFlyingFrames(const QString& connectionName, quint64 id) const
{
    if (!CheckConnectionName(connectionName, __FILE__, __LINE__))
        return false;
    QList<QSharedPointer<QObject>> list = GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    const bool horizontal =
        m_mounting == Trevalo::MountingFlownHorizontal || m_mounting == Trevalo::MountingStackedHorizontal;
    // A list of frame, A, B, C is stored as frame, C, B, A. Read reverses the cabinets again under
    // the same condition, so the two must change together. A partner is stored in its normal
    // order.
    if (horizontal && !m_isPartner && !list.isEmpty())
    {
        // Stored from the far end; a leading rigging part stays first.
        QSharedPointer<QObject> lead;
        if (qobject_cast<RiggingHardware*>(list.first().data()))
            lead = list.takeFirst();
        std::reverse(list.begin(), list.end());
        if (lead)
            list.prepend(lead);
    }
    bool anyCabinet = false;
    for (const QSharedPointer<QObject>& element : list)
        anyCabinet = anyCabinet || qobject_cast<Loudspeaker*>(element.data());
    // The flying frame and the cart are also the parts whose values ReadFlyingFrames reads back in
    // addition to their ids.
    if (!anyCabinet)
    {
        // An empty array still keeps the tilt, holes and load beam of its
        // frame (and its cart).
        list.clear();
        const QSharedPointer<RiggingHardware> holder = m_mounting == Trevalo::MountingStackedCart
            ? m_riggingHardwareElements.cart
            : m_riggingHardwareElements.flyingFrame;
        if (holder)
            list.append(holder);
    }

    // Positions start at 1. With an adapter, a frame and two cabinets the adapter gets 1, the
    // frame 2 and the cabinets 3 and 4; without the adapter the frame gets 1.
    int position = 0;
    const LoudspeakerSeries_Interface* series = Series();
    if (series && series->SupportsFlyingAdapter() && m_riggingHardwareElements.flyingAdapter && anyCabinet)
    {
        double first = -2.0;
        double second = -2.0;
        GetFlyingAdapterPickpointsForProjectFile(first, second);
        // The arguments are crossed on purpose of the layout: the second pickpoint takes the place
        // where WriteRiggingPart puts the single hole, and the first takes that of the pickpoint
        // position.
        if (m_riggingHardwareElements.flyingAdapter->Write(connectionName, id, ++position,
                RiggingObject_Interface::RiggingObjectType(5), second, first, NotApplicable, NotApplicable,
                NotApplicable, NotApplicable, NotApplicable)
            != 0)
            return false;
    }
    for (const QSharedPointer<QObject>& element : list)
    {
        // The number advances for an element that writes no row too, so stored positions may have
        // gaps.
        ++position;
        if (auto* cabinet = qobject_cast<Loudspeaker*>(element.data()))
        {
            // Every cabinet carries the array's test point, because Read takes the index back from
            // the first stored cabinet. This changes the cabinets although the method is const.
            cabinet->SetPhaseResponseTestPointIndex(m_testPointIndex);
            if (cabinet->Write(connectionName, id, position, 1) == 0)
                return false;
        }
        else if (auto* part = qobject_cast<RiggingHardware*>(element.data()))
        {
            if (!WriteRiggingPart(connectionName, id, position, *part))
                return false;
        }
    }
    return true;
}

// Loads the array whose unique id is already set, and its partner if the row names one. On false
// the array may be partly filled, since members are assigned as the steps go along. Columns are
// addressed by number, so the indices depend on the column order of the query in ReadKindRow.
bool MainArrayController::Read(const QString& connectionName)
{
    if (!CheckConnectionName(connectionName, __FILE__, __LINE__))
        return false;
    QSqlQuery row;
    if (!ReadKindRow(connectionName, row))
        return false;
    if (!row.isValid())
    {
        // A partner id of no row: the file holds no slot of this array, and
        // the array plays the slot a row without a stored one selects.
        ReleaseUnstoredBeamcraftSlotIds({});
        m_currentBeamcraftSlotIndex = 0;
        return true;
    }
    // The mounting is settled before the rigging rows are read, because ReadFlyingFrames and its
    // type check decide by it. The text is left empty as the database holds a number, and a
    // warning then takes its name from MountingTexts.
    m_mounting = TakeStoredMounting(static_cast<Trevalo::Mounting>(row.value(4).toInt()), QString());
    if (LoudspeakerSeries_Interface* series = Series())
        UpdateRiggingHardwareElementsDescriptors(series);
    CreateMechanics();
    m_horizontalAngle = row.value(5).toDouble();
    m_stackedRiggingHardwareSplay = row.value(6).toDouble();
    const quint64 next = row.value(7).toULongLong();
    // A partner whose row lost its flag (the other program's trigger drops
    // the additional row) is still read as the partner it was made as.
    const bool hasPrevious = m_isPartner || row.value(8).toBool();
    m_beamcraftEnabled = row.value(12).toBool();
    // With Beamcraft off the stored slot is ignored and index 0 is used, so a bad slot number
    // raises no warning then.
    m_currentBeamcraftSlotIndex = m_beamcraftEnabled ? ReadSelectedBeamcraftSlotIndex(row.value(13)) : 0;
    m_mirror = row.value(15).toBool();
    m_compressionModeEnabled = row.value(25).toBool();
    const double force = row.value(26).toDouble();
    // A stored -1 marks a force that did not apply when the array was saved.
    m_compressionForce = force < 0.0 ? DefaultCompressionForce : force;

    if (!ReadFlyingFrames(connectionName))
        return false;
    // This asks the flying frame whether it can take an inclinometer, so it follows the reading of
    // the frames.
    if (!ReadTiltmark(row.value(29).toULongLong()))
        return false;
    if (!ReadStoredCabinets(connectionName))
        return false;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // Files of older versions stored a controller setup for the subwoofers
    // of a Beamcraft array that only the Beamcraft setup may drive.
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (m_beamcraftEnabled && project && project->IsFixLoudspeakerSetupsNeeded())
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            // The flags are compared as a whole: a cabinet that has any other type flag besides
            // the subwoofer one keeps its setup.
            if (cabinet->GetLoudspeakerType() != Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub))
                continue;
            const QSignalBlocker blocker(cabinet.data());
            cabinet->SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        }
    }
    // Links are read while the cabinets are still in stored order; the horizontal reversal comes
    // after.
    if (ReadLoudspeakerLinks(connectionName) < 0)
        return false;
    const bool horizontal =
        m_mounting == Trevalo::MountingFlownHorizontal || m_mounting == Trevalo::MountingStackedHorizontal;
    if (horizontal && !hasPrevious)
    {
        // Undoes the reversal made by WriteCabinetsAndFlyingFrames. The local list keeps the
        // stored order, so the first cabinet used for the test point below is the first one
        // stored, not the first one of the turned array.
        QList<QSharedPointer<Loudspeaker>> reversed = cabinets;
        std::reverse(reversed.begin(), reversed.end());
        m_loudspeakers.Set(reversed);
    }
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetCompressionMode(m_compressionModeEnabled);
    if (!cabinets.isEmpty())
        m_testPointIndex = cabinets.first()->GetPhaseResponseTestPointIndex();
    TakeAmplifierModelOfFirstCabinet();
    // Beamcraft data is read once the cabinets are in their final order.
    if (!ReadBeamcraft(connectionName))
        return false;

    // An earlier partner goes before the row's partner is looked up, so a row without one leaves a
    // single array.
    ReplaceNext({});
    // A row that names itself as its partner would otherwise be read without end. The second half
    // of a pair does not look for a further partner either.
    if (next != 0 && next != GetUniqueId() && !hasPrevious)
    {
        auto partner = QSharedPointer<MainArrayController>(
            new MainArrayController(m_application, m_projectServiceProvider, false), &PacedDeletion::Later);
        // The id has to be in place before Read, which finds the rows by it.
        partner->SetUniqueId(next);
        if (!partner->Read(connectionName))
        {
            // The partner is discarded, so its reason is copied to this array, where the caller
            // can ask for it. Damage takes precedence over a plain failure reason.
            if (partner->GetReadDamage().isEmpty())
                SetReadFailureReason(partner->GetReadFailureReason());
            else
                SetReadDamage(partner->GetReadDamage());
            partner->ClearUniqueIds();
            return false;
        }
        // The partner is attached after it was read completely; a failed one never becomes part of
        // the array.
        ReplaceNext(partner);
        // The source-groups manager hears the partner through this array
        // only: without the relays a linked or removed partner cabinet
        // would keep its amplifier channel used by no cabinet.
        ConnectNextArraySignals();
    }
    {
        const QSignalBlocker blocker(this);
        CalculateRiggingList();
    }
    // The descriptors were already updated after the mounting was known, but before the cabinets
    // were read. They are updated again now that the cabinets and the rigging list exist.
    if (LoudspeakerSeries_Interface* series = Series())
        UpdateRiggingHardwareElementsDescriptors(series);
    CheckLoudspeakersForBalloonData();
    GenerateLoudspeakerPositionLabels();
    return true;
}

// Turns the stored slot number into the index held in memory: 1 gives 0, 10 gives 9, and 0 gives
// 0. A number above BeamcraftSlotCount or a text that is no number gives index 0 and a warning,
// and the array still loads.
int MainArrayController::ReadSelectedBeamcraftSlotIndex(const QVariant& stored)
{
    // Stored 1..10; none stored (NULL, 0 or less) selects slot 1.
    if (stored.isNull())
        return 0;
    bool converted = false;
    // Read with 64 bits, so that a number too large for an int is compared at its real size before
    // it is narrowed.
    const qlonglong number = stored.toLongLong(&converted);
    if (converted && number <= BeamcraftSlotCount)
        return std::max(int(number) - 1, 0);
    // The array plays the bypass slot, as it does when Beamcraft is
    // switched on, rather than a slot it does not have.
    AddReadWarning(tr("The array '%1' selected the Beamcraft slot %2, which it does not have; slot 1 is selected.")
                       .arg(GetName(), stored.toString()));
    return 0;
}

// Gives the existing rigging parts the ids of their stored rows and loads the values of those that
// have some. It does not create parts: a row whose part this array does not have is passed over.
bool MainArrayController::ReadFlyingFrames(const QString& connectionName)
{
    if (!CheckConnectionName(connectionName, __FILE__, __LINE__))
        return false;
    QSqlQuery query;
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return false;
    query = QSqlQuery(database);
    if (PrepareDbSelectQueryFlyingFrames(query, GetUniqueId()) < 0)
        return false;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    const auto& parts = m_riggingHardwareElements;
    while (query.next())
    {
        bool idOk = false;
        bool positionOk = false;
        bool typeOk = false;
        const quint64 id = query.value(0).toULongLong(&idOk);
        const int position = query.value(1).toInt(&positionOk);
        auto type = RiggingObject_Interface::RiggingObjectType(query.value(2).toInt(&typeOk));
        // A row with an unreadable id, position or type fails the whole read instead of being
        // skipped.
        if (!idOk || !positionOk || !typeOk)
            return false;
        // Corrects the type first, since the switch below picks the part by it.
        ValidateRiggingHardwareTypeFromDatabase(type, position);
        QSharedPointer<RiggingHardware> part;
        bool withRow = false;
        switch (static_cast<int>(type))
        {
        case 2:
            part = parts.flyingFrame;
            withRow = true;
            break;
        case 3:
            part = parts.frameBetweenSubsAndTops;
            break;
        case 4:
            part = parts.compressionFrame;
            break;
        case 5:
            // On a horizontally flown array the adapter's row belongs to the flying frame, which
            // also reads its values from it. With other mountings, or without a frame, the adapter
            // takes the id and nothing else is read.
            withRow = m_mounting == Trevalo::MountingFlownHorizontal && parts.flyingFrame;
            part = withRow ? parts.flyingFrame : parts.flyingAdapter;
            break;
        case 6:
            part = parts.stackingFrame;
            break;
        case 7:
            part = parts.cart;
            withRow = true;
            break;
        default:
            break;
        }
        // Reached for unknown types and for parts that the present mounting or series leaves
        // empty.
        if (!part)
            continue;
        part->SetUniqueId(id);
        // The part reads by its own id, so the id must be set before this call.
        if (withRow && !part->Read(connectionName))
            return false;
    }
    return true;
}

// Translates the types of older files in place. The two rules run one after the other: in a
// stacked array of table version 1.0, a type 2 at position 3 becomes 3 and is then left alone by
// the second rule, while a type 2 at position 1 becomes 6.
void MainArrayController::ValidateRiggingHardwareTypeFromDatabase(
    RiggingObject_Interface::RiggingObjectType& type, int positionIndex) const
{
    constexpr int flyingFrame = 2;
    constexpr int frameBetweenSubsAndTops = 3;
    constexpr int stackingFrame = 6;
    // The first layout of the old joint table knew one frame type: only the
    // frame at the top of the array was the flying frame.
    const QSharedPointer<TableVersions> versions =
        m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : QSharedPointer<TableVersions>();
    // Without version information the first rule is skipped and the type is taken as stored.
    if (versions)
    {
        const auto joint = versions->GetDbTableVersion(QStringLiteral("CabinetsAndFlyingFrames"));
        if (joint.GetMajor() == 1 && joint.GetMinor() == 0 && positionIndex != 1
            && static_cast<int>(type) == flyingFrame)
            type = RiggingObject_Interface::RiggingObjectType(frameBetweenSubsAndTops);
    }
    // Older files name the stacking frame as a flying frame.
    if (m_mounting == Trevalo::MountingStacked && static_cast<int>(type) == flyingFrame)
        type = RiggingObject_Interface::RiggingObjectType(stackingFrame);
}

// --- XML element ---------------------------------------------------------------

namespace
{
// Pairs a mounting with its text in the XML. Write and Read share the table, so changing a text
// would make existing files unreadable in this attribute.
struct MountingText
{
    Trevalo::Mounting mounting;
    const char* text;
};

// In the order a reader compares them.
constexpr MountingText MountingTexts[] = {{Trevalo::MountingFlown, "flown"},
    {Trevalo::MountingFlownInstall, "flown install"}, {Trevalo::MountingStacked, "stacked"},
    {Trevalo::MountingFlownHorizontal, "flown hor."}, {Trevalo::MountingStackedHorizontal, "stacked hor."},
    {Trevalo::MountingStackedCart, "stacked cart"}};

// Gives an empty string for a mounting outside the table; TakeStoredMounting then shows its number
// instead.
QString TextOfMounting(Trevalo::Mounting mounting)
{
    for (const MountingText& entry : MountingTexts)
    {
        if (entry.mounting == mounting)
            return QLatin1String(entry.text);
    }
    return {};
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Whatever differs from "0" counts as set, including an empty attribute or "false". The missing
// text applies when the attribute is absent: with "1" as the missing text an absent flag is true.
bool FlagOf(const QDomElement& element, const QString& name, const QString& missing)
{
    return element.attribute(name, missing) != QLatin1String("0");
}

// An absent attribute and one that is no integer both give 0, without an error.
int IntegerOf(const QDomElement& element, const QString& name)
{
    return element.attribute(name, QStringLiteral("0")).toInt();
}

// Goes through XmlNumber and falls back to 0.0 when the attribute is absent.
double NumberOf(const QDomElement& element, const QString& name)
{
    return XmlNumber::Decimal(element, name, 0.0);
}
} // namespace

// Returns a mounting the series can use and leaves assigning it to the caller. If the stored one
// is not offered, the first option of the series is taken, or flown if there are no options, and a
// warning names both. The series must therefore be set before this is called.
Trevalo::Mounting MainArrayController::TakeStoredMounting(Trevalo::Mounting stored, const QString& storedText)
{
    const LoudspeakerSeries_Interface* series = Series();
    if (IsMountingOffered(series, stored))
        return stored;
    const QList<Trevalo::Mounting> options = series ? series->GetMountingOptions() : QList<Trevalo::Mounting>();
    const Trevalo::Mounting taken = options.isEmpty() ? Trevalo::MountingFlown : options.first();
    QString storedName = storedText.isEmpty() ? TextOfMounting(stored) : storedText;
    if (storedName.isEmpty())
        storedName = QString::number(static_cast<int>(stored));
    AddReadWarning(tr("The array '%1' is stored with the mounting '%2', which the series '%3' does not offer; it "
                      "was read as '%4'.")
                       .arg(GetName(), storedName, series ? series->GetName() : QString(), TextOfMounting(taken)));
    return taken;
}

// Shows the warnings of both halves in one message box, with equal texts listed once. A trial read
// stays silent, so checking a file does not show the same warnings that the import shows later.
void MainArrayController::ReportReadWarnings() const
{
    if (!m_application || m_trialRead)
        return;
    QStringList warnings = GetReadWarnings();
    if (const QSharedPointer<MainArrayController> next = NextForReading())
    {
        for (const QString& warning : next->GetReadWarnings())
        {
            if (!warnings.contains(warning))
                warnings.append(warning);
        }
    }
    if (warnings.isEmpty())
        return;
    m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, QString(),
        warnings.join(QLatin1Char('\n')), ApplicationExtended_Interface::ButtonOk,
        ApplicationExtended_Interface::ButtonOk);
}

// Writes this half alone; the partner of a pair is a separate element, marked here by "Mono" being
// "0". On false the element has been partly filled and is not fit for saving.
bool MainArrayController::Write(QDomElement& element) const
{
    if (!SourceGroup_Abstract::Write(element))
        return false;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    element.setAttribute(QStringLiteral("Name"), GetName());
    element.setAttribute(QStringLiteral("Type"), series ? series->GetName() : QString());
    element.setAttribute(QStringLiteral("Mounting"), TextOfMounting(m_mounting));
    element.setAttribute(QStringLiteral("HorizontalAiming"), m_horizontalAngle);
    element.setAttribute(QStringLiteral("SW1Subs"), m_subSwitches.value(1));
    element.setAttribute(QStringLiteral("SW1Tops"), m_topSwitches.value(1));
    element.setAttribute(QStringLiteral("SW2Subs"), m_subSwitches.value(2));
    // For these three filters the tops' values stand for the whole array. Read copies the low and
    // mid values back into both the top and the subwoofer switches.
    element.setAttribute(QStringLiteral("CPL"), m_topSwitches.value(3));
    element.setAttribute(QStringLiteral("CPL5Lo"), m_topSwitches.value(4));
    element.setAttribute(QStringLiteral("CPL5Mid"), m_topSwitches.value(5));
    element.setAttribute(QStringLiteral("TestPointIndex"), m_testPointIndex);
    element.setAttribute(QStringLiteral("Delay"), GetDelay());
    element.setAttribute(QStringLiteral("StackedFrameAngle"), m_stackedRiggingHardwareSplay);
    element.setAttribute(QStringLiteral("Mono"), IsPair() ? QStringLiteral("0") : QStringLiteral("1"));
    element.setAttribute(QStringLiteral("Mute"), Flag(m_mute));
    element.setAttribute(QStringLiteral("Mirror"), Flag(m_mirror));
    element.setAttribute(QStringLiteral("DefaultSubnet"), static_cast<int>(GetDefaultRemoteId().subnet()));
    element.setAttribute(QStringLiteral("DefaultDevice"), static_cast<int>(GetDefaultRemoteId().device()));
    element.setAttribute(QStringLiteral("ShowRigging"), Flag(IsShownInCollisionView()));
    element.setAttribute(QStringLiteral("CompressionModeEnabled"), Flag(m_compressionModeEnabled));
    // The force is written as held, without the -1 that the database columns use when compression
    // does not apply.
    element.setAttribute(QStringLiteral("CompressionForce"), m_compressionForce);
    element.setAttribute(QStringLiteral("BeamcraftEnabled"), Flag(m_beamcraftEnabled));
    // Stored from 0 here, unlike the database column, which counts from 1.
    element.setAttribute(QStringLiteral("BeamcraftSlotIndex"), m_currentBeamcraftSlotIndex);

    QDomDocument document = element.ownerDocument();
    QDomElement frame = document.createElement(QStringLiteral("FlyingFrame"));
    if (m_riggingHardwareElements.flyingFrame)
        m_riggingHardwareElements.flyingFrame->Write(frame);
    // Appended even if the array has no flying frame; the element is then empty.
    element.appendChild(frame);

    bool written = true;
    for (const QSharedPointer<Loudspeaker>& cabinet : GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true))
    {
        QDomElement box = document.createElement(QStringLiteral("Box"));
        if (!cabinet->Write(box))
        {
            // No further boxes are written and the Beamcraft data is left out, but the
            // inclinometer part below still runs.
            written = false;
            break;
        }
        element.appendChild(box);
    }
    element.setAttribute(QStringLiteral("TiltmarkEnabled"), m_tiltmarkEnabled ? 1 : 0);
    if (m_tiltmarkEnabled && m_tiltmarkDevice)
    {
        QDomElement tiltmark = document.createElement(QStringLiteral("Tiltmark"));
        tiltmark.setAttribute(QStringLiteral("Name"), m_tiltmarkDevice->GetName());
        tiltmark.setAttribute(
            QStringLiteral("RemoteIdSubnet"), static_cast<int>(m_tiltmarkDevice->GetRemoteId().subnet()));
        tiltmark.setAttribute(
            QStringLiteral("RemoteIdDevice"), static_cast<int>(m_tiltmarkDevice->GetRemoteId().device()));
        element.appendChild(tiltmark);
    }
    if (written)
        WriteBeamcraft(element);
    return written;
}

// Reads the array from its element, with the version deciding which attributes are expected. Early
// returns break the read off, while later problems clear the result and let it run to the end. The
// order matters: partner, series, mounting, mechanics, settings, cabinets, and then the steps that
// work on the finished cabinets.
bool MainArrayController::Read(const QDomElement& element, bool fromOlderProject, int version)
{
    ClearReadWarnings();
    if (fromOlderProject)
        return ReadKvjx1(element);
    // The stored device is not read: an enabled inclinometer gets a new one.
    constexpr bool withPartner = false;
    // Switched off for this half alone; the partner handles its own inclinometer when it reads its
    // element.
    EnableTiltmark(false, withPartner);
    if (!SourceGroup_Abstract::Read(element, fromOlderProject, version))
        return false;
    EnableTiltmark(FlagOf(element, QStringLiteral("TiltmarkEnabled"), QStringLiteral("0")), withPartner);

    // The partner of a pair is the next "MainArray" element.
    if (m_isPartner)
    {
        DropNext();
    }
    else if (element.attribute(QStringLiteral("Mono"), QStringLiteral("0")) == QLatin1String("0"))
    {
        // An existing partner is reused and read over; a new one is made only when there is none.
        if (!NextForReading())
            CreateNextArray(false, true);
        const QDomElement sibling = element.nextSiblingElement(QStringLiteral("MainArray"));
        const QSharedPointer<MainArrayController> next = NextForReading();
        // The flag is handed over before the partner reads, so both halves run as a trial or
        // neither does.
        if (next)
            next->SetTrialRead(m_trialRead);
        // A pair whose second element is absent keeps its partner unread and goes on. A partner
        // that fails ends the read before this half has taken its series or cabinets.
        if (!sibling.isNull() && next && !next->Read(sibling, false, version))
            return false;
    }
    else
    {
        DropNext();
    }

    QObject* series = FindLoadedSeries(element.attribute(QStringLiteral("Type")));
    {
        const QSignalBlocker blocker(this);
        // Set before the mounting, because TakeStoredMounting compares the stored mounting with
        // what this series offers.
        SetLoudspeakerSeries(series);
    }
    const QString mounting = element.attribute(QStringLiteral("Mounting"));
    // A text that matches no entry leaves the mounting as it was and gives no warning.
    for (const MountingText& entry : MountingTexts)
    {
        if (mounting == QLatin1String(entry.text))
        {
            m_mounting = TakeStoredMounting(entry.mounting, mounting);
            break;
        }
    }
    CreateMechanics();

    bool result = true;
    m_horizontalAngle = NumberOf(element, QStringLiteral("HorizontalAiming"));
    m_subSwitches[1] = IntegerOf(element, QStringLiteral("SW1Subs"));
    m_topSwitches[1] = IntegerOf(element, QStringLiteral("SW1Tops"));
    // Attributes that a version did not have yet are set to 0 rather than read: "SW2Subs" counts
    // from version 2, the low and mid filters from version 6.
    m_subSwitches[2] = version >= 2 ? IntegerOf(element, QStringLiteral("SW2Subs")) : 0;
    m_topSwitches[3] = IntegerOf(element, QStringLiteral("CPL"));
    const int low = version >= 6 ? IntegerOf(element, QStringLiteral("CPL5Lo")) : 0;
    const int mid = version >= 6 ? IntegerOf(element, QStringLiteral("CPL5Mid")) : 0;
    m_topSwitches[4] = m_subSwitches[4] = low;
    m_topSwitches[5] = m_subSwitches[5] = mid;
    m_testPointIndex = IntegerOf(element, QStringLiteral("TestPointIndex"));
    // Kept aside, because the delay is applied to the cabinets and these are read further down.
    const double delay = NumberOf(element, QStringLiteral("Delay"));
    m_stackedRiggingHardwareSplay = NumberOf(element, QStringLiteral("StackedFrameAngle"));
    m_mute = FlagOf(element, QStringLiteral("Mute"), QStringLiteral("0"));
    m_mirror = FlagOf(element, QStringLiteral("Mirror"), QStringLiteral("0"));
    SetShowInCollisionView(FlagOf(element, QStringLiteral("ShowRigging"), QStringLiteral("1")));
    // Elements below version 3 leave the compression mode and force as they are.
    if (version >= 3)
    {
        m_compressionModeEnabled = FlagOf(element, QStringLiteral("CompressionModeEnabled"), QStringLiteral("0"));
        bool refused = false;
        // An absent force gives the default, whereas a refused value makes the whole read report
        // failure.
        m_compressionForce =
            XmlNumber::Decimal(element, QStringLiteral("CompressionForce"), DefaultCompressionForce, {}, &refused);
        result = result && !refused;
    }
    if (version < 5)
    {
        m_beamcraftEnabled = false;
        m_currentBeamcraftSlotIndex = 0;
    }
    else
    {
        m_beamcraftEnabled = FlagOf(element, QStringLiteral("BeamcraftEnabled"), QStringLiteral("0"));
        bool parsed = false;
        const int slot = element.attribute(QStringLiteral("BeamcraftSlotIndex"), QStringLiteral("0")).toInt(&parsed);
        // -1: no slot selected yet.
        if (parsed && slot >= -1 && slot < BeamcraftSlotCount)
            m_currentBeamcraftSlotIndex = slot;
        else
            result = false;
        if (parsed)
            result = ReadBeamcraftSlots(element) && result;
    }

    const QDomElement frame = element.firstChildElement(QStringLiteral("FlyingFrame"));
    if (m_riggingHardwareElements.flyingFrame && !frame.isNull())
        result = m_riggingHardwareElements.flyingFrame->Read(frame, version) && result;
    // One message for the pair: the first array names its partner's
    // unknown models too.
    QStringList unknown = UnknownBoxModels(element);
    if (!m_isPartner && NextForReading())
    {
        for (const QString& name : UnknownBoxModels(element.nextSiblingElement(QStringLiteral("MainArray"))))
        {
            if (!unknown.contains(name))
                unknown.append(name);
        }
    }
    // Noted beforehand to tell an array stored without boxes, which is valid, from one whose boxes
    // could not be used.
    const bool anyBox = !element.firstChildElement(QStringLiteral("Box")).isNull();
    result = ReadCabinets(element, version, fromOlderProject, {}) && result;
    // Boxes none of which names a model of the series leave nothing usable.
    if (anyBox && m_loudspeakers.Count() == 0)
        result = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        // Delay and compression mode are set without the cabinets' signals, since the array is
        // still being read.
        const QSignalBlocker blocker(cabinet.data());
        cabinet->SetDelay(delay);
        cabinet->SetCompressionMode(m_compressionModeEnabled);
    }
    // Runs after the switches are read, as it replaces the low and mid values, which were set to 0
    // for these versions.
    const bool converted = ConvertOldCouplingFilterSetting(version);
    // A file of a project without Beamcraft may hold an array that uses it.
    const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
    const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
    // This changes a setting of the whole project, not just of the array, and TryArrayFile puts it
    // back after a failed trial.
    if (m_beamcraftEnabled && settings && !settings->IsBeamcraftAvailable())
        settings->EnableBeamcraft(true);
    TakeAmplifierModelOfFirstCabinet();
    FinishElementRead();
    if (!m_isPartner)
    {
        // Models fixed where needed; the findings are shown where
        // amplifiers are edited.
        if (const QSharedPointer<MainArrayController> next = NextForReading())
            (void)next->ValidateAmplifiers();
        (void)ValidateAmplifiers();
    }
    CheckLoudspeakersForBalloonData();
    UpdateZeroDegreesArray();
    // The first half speaks for both, with the list of unknown models already merged; a partner
    // stays silent.
    if (!m_isPartner)
    {
        ReportUnknownBoxModels(unknown);
        ReportReadWarnings();
    }
    if (converted && !m_isPartner && !m_trialRead && m_application)
    {
        // The wait cursor is taken off while the message waits for an answer and is set again for
        // the rest of the import.
        m_application->UnsetWaitCursor();
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxInformation, QString(),
            tr("The configuration of CPL filters has been enhanced. Your previous CPL settings have been "
               "automatically converted into matching settings."),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        m_application->SetWaitCursor();
    }
    if (!HasPrevious())
        UpdateBeamcraftPlaneOffsetsAndTypes();
    return result;
}

// Follows the first cabinet to its output channel and on to the amplifier. If a link is missing,
// as in an empty array or a cabinet without a channel, the amplifier type stays unchanged.
void MainArrayController::TakeAmplifierModelOfFirstCabinet()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const AmplifierOutputChannel* channel =
        cabinets.isEmpty() ? nullptr : cabinets.first()->GetAmplifierOutputChannel();
    if (const Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr)
        SetAmplifierTypeDirectly(amplifier->GetDeviceModel());
}

// Replaces the single old setting by the low and mid indices, the same for tops and subwoofers,
// and clears the tops' old one. Returns true if the conversion was made, which Read uses to tell
// the user. An element of version 6 is left as it is.
bool MainArrayController::ConvertOldCouplingFilterSetting(int version)
{
    // Elements up to version 5 held one coupling-filter setting; today's
    // cabinets with contour coupling take a low and a mid index instead.
    constexpr int lastVersionWithOldSetting = 5;
    if (version > lastVersionWithOldSetting || !RequiresContourCpl())
        return false;
    // Fetched before the assignments, because both new indices derive from it and the old entry is
    // reset at the end.
    const int old = m_topSwitches.value(3);
    m_topSwitches[4] = m_subSwitches[4] = CouplingFilterProvider::ConvertToLowIndexFromOldCpl(old);
    m_topSwitches[5] = m_subSwitches[5] = CouplingFilterProvider::ConvertToMidIndexFromOldCpl(old);
    m_topSwitches[3] = 0;
    return true;
}

// Has to be set before Read, which looks at the flag while it runs.
void MainArrayController::SetTrialRead(bool trial)
{
    m_trialRead = trial;
}

// Reads the element into a temporary array, so that a file that fails leaves this array untouched.
// An empty text means that the trial succeeded or that there was nothing here to judge; otherwise
// the text is the message for the user.
QString MainArrayController::TryArrayFile(const QString& path, const QDomDocument& document) const
{
    int version = 0;
    const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(Trevalo::SourceGroupMainArray);
    const QDomElement element = SourceGroupDocument::FindGroupElement(document, kind, &version);
    // A list without or with a version this program cannot read is refused
    // by the import itself.
    if (element.isNull() || version < 1 || version > kind.version)
        return {};

    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    // Remembered to find the devices the trial adds to the project, as it works on the real
    // project and not on a copy.
    const QList<Device_Abstract*> devicesBefore = devices ? devices->GetDevices() : QList<Device_Abstract*>();
    const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
    const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
    const bool tiltmarkAvailable = settings && settings->IsTiltmarkAvailable();
    const bool beamcraftAvailable = settings && settings->IsBeamcraftAvailable();
    const auto trial = QSharedPointer<MainArrayController>(
        new MainArrayController(m_application, m_projectServiceProvider, /*fromOutside=*/true), &PacedDeletion::Later);
    trial->SetTrialRead(true);
    const bool read = trial->Read(element, false, version);
    // Fetched right after the read, before the trial is taken apart.
    const QString cause = trial->GetReadFailureReason();
    constexpr bool withPartner = true;
    // The trial is emptied after success and failure alike: inclinometers of both halves off,
    // cabinets removed, ids given up.
    trial->EnableTiltmark(false, withPartner);
    trial->ClearLoudspeakers(true);
    trial->ClearUniqueIds();
    // After a successful trial the project settings and added amplifiers are not put back; that
    // happens on failure.
    if (read)
        return {};
    // The amplifiers the trial's cabinets added for their channels leave
    // again with it, and the project offers what it offered before.
    if (settings && settings->IsTiltmarkAvailable() != tiltmarkAvailable)
        settings->EnableTiltmark(tiltmarkAvailable);
    if (settings && settings->IsBeamcraftAvailable() != beamcraftAvailable)
        settings->EnableBeamcraft(beamcraftAvailable);
    if (devices)
    {
        for (Device_Abstract* device : devices->GetDevices())
        {
            // Devices are told apart by pointer, so those that existed before the trial are kept.
            if (!devicesBefore.contains(device))
                devices->RemoveDevice(device);
        }
    }
    const QString text = tr("The array in the file '%1' could not be read; the array was left as it was.")
                             .arg(QFileInfo(path).absoluteFilePath());
    return cause.isEmpty() ? text : text + QLatin1Char('\n') + cause;
}

// Checks from the outside in: the file, the parse, the list, the array, the version. The first
// check that fails gives the message, and an empty text lets the import go on.
QString MainArrayController::CheckArrayFile(
    const QString& path, const QDomDocument& document, bool parsed, const QString& readError)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return tr("The file '%1' does not exist.").arg(info.absoluteFilePath());
    // What the door refused (a named pipe, a device, a file past its
    // bound) or the parse did not build says why.
    if (!parsed)
        return readError.isEmpty()
            ? tr("The file '%1' is not a valid array file.").arg(info.absoluteFilePath())
            : tr("The file '%1' is not a valid array file.\n%2").arg(info.absoluteFilePath(), readError);
    const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(Trevalo::SourceGroupMainArray);
    const QDomElement list = document.documentElement();
    // A list without version is an older file, which the caller explains.
    if (list.tagName() == QLatin1String(kind.listElement) && !list.hasAttribute(QStringLiteral("Version")))
        return {};
    int version = 0;
    if (SourceGroupDocument::FindGroupElement(document, kind, &version).isNull())
        return tr("The file '%1' holds no array.").arg(info.absoluteFilePath());
    // With a kind.version of 6, versions 1 to 6 pass, while 0 and 7 are refused. TryArrayFile uses
    // the same bounds.
    if (version < 1 || version > kind.version)
        return tr("The file '%1' was written in version %2 of the array format, which this program cannot read.")
            .arg(info.absoluteFilePath())
            .arg(version);
    return {};
}

// Connects the array to the inclinometer named in its row. An id of 0 succeeds and changes
// nothing. An id without a matching device fails the read of the array, while a frame that cannot
// take an inclinometer just switches it off.
bool MainArrayController::ReadTiltmark(quint64 deviceId)
{
    if (deviceId == 0)
        return true;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    // The cast also gives null when the id belongs to a device of another kind, which is then
    // reported as missing.
    auto* device = devices ? qobject_cast<TiltmarkDevice*>(devices->GetDevice(deviceId)) : nullptr;
    if (!device)
    {
        SetReadFailureReason(tr("The inclinometer %1 of the array '%2' is missing.").arg(deviceId).arg(GetName()));
        return false;
    }
    const RiggingHardware* frame = m_riggingHardwareElements.flyingFrame.data();
    constexpr bool withPartner = false;
    if (frame && frame->CanUseTiltmark())
    {
        // The stored device is set before the inclinometer is switched on, so EnableTiltmark runs
        // with it in place.
        m_tiltmarkDevice = device;
        EnableTiltmark(true, withPartner);
    }
    else
    {
        m_tiltmarkDevice = nullptr;
        EnableTiltmark(false, withPartner);
    }
    return true;
}
