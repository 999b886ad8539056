/*
 * Saves and loads one slot in two forms: rows in three project-file tables, keyed by the slot's
 * unique id, and an XML element that does not carry that id. The database read picks its SELECT by
 * the stored table version, brings each older layout into one fixed column order, and corrects the
 * flags afterwards. The database write knows a single layout and does not look at the stored
 * version, so the tables must already have it. Both forms handle the plane offsets in separate
 * methods, which share the maps m_planeOffsets and m_planeTypes with the slot methods.
 */
#include "Beamcraft/Data/BeamcraftSlotSettings.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/XmlNumber.h"
#include "Venue/Controller/VenueManager.h"
#include "Utility/Controller/OutsideText.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace Beamcraft
{

namespace
{
// These names are the keys for the version and table lookups. The SQL statements further down
// spell the table names out themselves, so a renamed table has to be changed in both places.
const QString SlotTable = QStringLiteral("BeamcraftSlots");
const QString AdditionalDataTable = QStringLiteral("BeamcraftSlotsAdditionalData");
const QString PlaneOffsetsTable = QStringLiteral("BeamcraftPlaneOffsets");
// Nested inside the project save's own transaction; alone it is one.
const QString SlotSavepoint = QStringLiteral("BeamcraftSlotWrite");
// A flag bit of older files that nothing sets any more.
constexpr int LegacyFlag = 0x8;
// Three doubles make 24 bytes for each point, in memory and in the BLOB alike. Both BLOB functions
// depend on this size, and changing it would make profiles that are already stored unreadable.
constexpr int PointSize = 3 * int(sizeof(double));

// Without project services or a version registry the result is an empty version. Its major number
// is 0, which matches none of the layouts handled below, so the prepare methods return false and
// the read fails instead of guessing a layout.
QVersionNumber StoredVersion(const QSharedPointer<ProjectServiceProvider_Interface>& services, const QString& table)
{
    const QSharedPointer<TableVersions> versions = services ? services->GetTableVersions() : nullptr;
    if (!versions)
        return QVersionNumber();
    const TableVersions::VersionNumber version = versions->GetDbTableVersion(table);
    return QVersionNumber(version.GetMajor(), version.GetMinor());
}

// The caller passes its own __LINE__, so that an error is reported with the place that needed the
// database and not with this helper. The same holds for the two execute helpers that follow.
bool OpenDatabase(const QString& connectionName, QSqlDatabase& database, int line)
{
    return !ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, line).IsError();
}

bool Execute(QSqlQuery& query, int line)
{
    if (query.exec())
        return true;
    // The error is reported here, where the query still holds it. Callers only pass the false on
    // and need no report of their own.
    ProjectDbAccess::ReportDbError(query, __FILE__, line);
    return false;
}

bool ExecuteStatement(const QSqlDatabase& database, const QString& statement, int line)
{
    QSqlQuery query(database);
    if (query.exec(statement))
        return true;
    ProjectDbAccess::ReportDbError(query, __FILE__, line);
    return false;
}

// Reads one half of a session id: offset 0 gives the first number, offset 8 the second. Bytes that
// end too early count as 0, so a 10-byte id still yields its first half, while its second half is
// 0 because 16 bytes would be needed.
qint64 BigEndianNumber(const QByteArray& bytes, int offset)
{
    if (bytes.size() < offset + int(sizeof(qint64)))
        return 0;
    return qFromBigEndian<qint64>(bytes.constData() + offset);
}

// converted reports whether the attribute's text is a finite number; a
// missing attribute is not.
double NumberAttribute(const QDomElement& element, const QString& name, bool& converted)
{
    bool refused = false;
    const double value = XmlNumber::Decimal(element, name, 0.0, {}, &refused);
    converted = !refused && !element.attribute(name).isEmpty();
    return value;
}
// A stored role this program does not know counts as listening.
PlaneType PlaneTypeOf(int stored)
{
    switch (stored)
    {
    case PlaneTypeReflecting:
        return PlaneTypeReflecting;
    case PlaneTypeLevelAvoidance:
        return PlaneTypeLevelAvoidance;
    default:
        return PlaneTypeListening;
    }
}
} // namespace

// The size is fixed up front as 4 + 24 * points, and the loop fills it exactly. Two points give 4
// + 48 = 52 bytes: the count 2, then x, y, z of the first point, then those of the second.
// TargetProfileFromBlob has to follow any change of this order.
QByteArray BeamcraftSlotSettings::TargetProfileToBlob(const QList<Point>& profile)
{
    QByteArray blob(int(sizeof(quint32)) + PointSize * profile.size(), '\0');
    char* out = blob.data();
    qToLittleEndian<quint32>(quint32(profile.size()), out);
    out += sizeof(quint32);
    for (const Point& point : profile)
    {
        for (const double value : {point.x(), point.y(), point.z()})
        {
            qToLittleEndian<double>(value, out);
            out += sizeof(double);
        }
    }
    return blob;
}

QList<Point> BeamcraftSlotSettings::TargetProfileFromBlob(const QByteArray& blob)
{
    if (blob.size() < int(sizeof(quint32)))
        return {};
    const quint32 count = qFromLittleEndian<quint32>(blob.constData());
    // The count is outside input: it must fit the bytes that follow.
    const qint64 available = (blob.size() - qint64(sizeof(quint32))) / PointSize;
    // With 52 bytes there is room for (52 - 4) / 24 = 2 points, so a count of 2 is read and a
    // count of 3 gives an empty profile. The check comes before reserve and the loop, so a large
    // count can neither request memory nor read past the end. Bytes left over after the counted
    // points are ignored.
    if (qint64(count) > available)
        return {};
    QList<Point> profile;
    profile.reserve(int(count));
    const char* in = blob.constData() + sizeof(quint32);
    for (quint32 i = 0; i < count; ++i)
    {
        double values[3];
        for (double& value : values)
        {
            // The doubles start at byte 4 and are therefore not aligned to 8 bytes. The Qt
            // function reads from any address; casting the pointer to a double pointer would not
            // be portable.
            value = qFromLittleEndian<double>(in);
            in += sizeof(double);
        }
        profile.append(Point(values[0], values[1], values[2]));
    }
    return profile;
}

// --- project file -------------------------------------------------------------

bool BeamcraftSlotSettings::Read(const QString& connectionName)
{
    // The reset has to come before ReadPlaneOffsets, which fills the plane maps that a later reset
    // would empty again. The rows are then looked up by m_uniqueId, so the owner must have set the
    // id before it calls this method; with id 0 the read fails.
    Clear();
    if (!ReadPlaneOffsets(connectionName))
        return false;
    QSqlDatabase database;
    if (!OpenDatabase(connectionName, database, __LINE__))
        return false;
    QSqlQuery query(database);
    // Nothing prepared (or an older selection that failed) makes the read
    // fail: the owner stops at this slot.
    if (!PrepareDbSelectQuery(query, m_uniqueId) || !query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    if (!query.next())
        return true;
    // The values are taken by position, 0 to 14. Every SELECT built in PrepareDbSelectQuery must
    // therefore deliver the same fifteen columns in the same order, whatever the columns are
    // called in that layout.
    m_name = OutsideText::BoundedLogged(
        query.value(0).toString(), OutsideText::MaximumNameLength, tr("The name of a Beamcraft slot"));
    m_comment = OutsideText::BoundedLogged(
        query.value(1).toString(), OutsideText::MaximumCommentLength, tr("The comment of a Beamcraft slot"));
    m_sessionId = query.value(2).toByteArray();
    // The creation time comes from the second half of the session id, in milliseconds, and not
    // from the CreatedOn text in column 3, which is skipped. A session id shorter than 16 bytes
    // gives 0 and so the start of 1970 in UTC.
    m_createdOn = QDateTime::fromMSecsSinceEpoch(BigEndianNumber(m_sessionId, int(sizeof(qint64))), Qt::UTC);
    m_levelDrops = {query.value(4).toDouble(), query.value(5).toDouble(), query.value(6).toDouble()};
    m_levelDropZoneBounds = {query.value(7).toDouble(), query.value(8).toDouble()};
    m_humidity = query.value(9).toDouble();
    m_temperature = query.value(10).toDouble();
    m_selectedPlaneId = query.value(11).toULongLong();
    m_powerGlory = query.value(12).toDouble();
    // A profile BLOB that does not hold together leaves the profile empty but does not fail the
    // read; the rest of the slot is still loaded.
    m_targetProfile = TargetProfileFromBlob(query.value(13).toByteArray());
    SetFlags(BeamcraftSlotFlags(query.value(14).toInt()));
    ProjectSettings::ValidateHumidity(m_humidity);
    // This works on the flags set just above, so it has to stay behind SetFlags. It needs the
    // version of the slot table as stored in the file, because that decides which of the stored
    // bits still mean something.
    FixFlagsAfterRead(StoredVersion(m_projectServiceProvider, SlotTable));
    return true;
}

// True means only that the caller may execute the query, and execution can still fail. False means
// that there is no usable selection: the id is 0, the version is unknown, or a value needed for an
// old layout could not be found.
bool BeamcraftSlotSettings::PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const
{
    if (id == 0)
        return false;
    const QVersionNumber version = StoredVersion(m_projectServiceProvider, SlotTable);
    const int major = version.majorVersion();
    if (major == 1)
    {
        // Version 1 stores the selected plane as text instead of an id. This first statement
        // fetches the text, and the venue translates it to an object id, so the project's venue
        // must already be available when such a file is read. If no id is found, the selection is
        // refused.
        if (!query.prepare(QStringLiteral("SELECT SelectedPlane FROM 'BeamcraftSlots' WHERE Id = :id")))
            return false;
        query.bindValue(QStringLiteral(":id"), id);
        if (!Execute(query, __LINE__) || !query.next())
            return false;
        Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
        const VenueManager* venue = project ? project->GetVenueManager() : nullptr;
        const quint64 planeId = venue ? venue->GetRoomObjectId(query.value(0).toString()) : 0;
        if (planeId == 0)
            return false;
        // The same query object is prepared again, now for the caller to execute. The plane id
        // found above and two placeholders are bound as if they were columns, which keeps the
        // fifteen positions that Read expects.
        query.prepare(QStringLiteral(
            "SELECT Name, Comment, SessionId, CreatedOn, Slope1, Slope2, Slope3, Point1X, Point2X, Humidity, "
            "Temperature, :planeId AS SelectedPlaneId, PowerGlory, :targetProfileDummy AS SourceGroupTargetProfile, "
            ":defaultFlags AS Flags FROM 'BeamcraftSlots' WHERE Id = :id"));
        query.bindValue(QStringLiteral(":planeId"), planeId);
        query.bindValue(QStringLiteral(":targetProfileDummy"), QByteArray());
        query.bindValue(QStringLiteral(":defaultFlags"), int(SlotFlagEmpty));
        query.bindValue(QStringLiteral(":id"), id);
        return true;
    }
    if (major >= 2 && major <= 4)
    {
        // The profile and flag columns exist from version 2.1 on. The comparison goes segment by
        // segment, so 2.0 gets the placeholders, while 2.1, 3.0 and 4.0 read the real columns.
        const bool withProfile = QVersionNumber::compare(version, QVersionNumber(2, 1)) >= 0;
        QString statement = QStringLiteral("SELECT Name, Comment, SessionId, CreatedOn, Slope1, Slope2, Slope3, "
                                           "Point1X, Point2X, Humidity, Temperature, SelectedPlaneId, PowerGlory");
        statement += withProfile
            ? QStringLiteral(", SourceGroupTargetProfile, Flags")
            : QStringLiteral(", :targetProfileDummy AS SourceGroupTargetProfile, :defaultFlags AS Flags");
        statement += QStringLiteral(" FROM 'BeamcraftSlots' WHERE Id = :id");
        query.prepare(statement);
        if (!withProfile)
        {
            query.bindValue(QStringLiteral(":targetProfileDummy"), QByteArray());
            // This value does not survive the read: FixFlagsAfterRead removes all flags for
            // versions below 2.1.
            query.bindValue(QStringLiteral(":defaultFlags"), int(SlotFlagEmpty));
        }
        query.bindValue(QStringLiteral(":id"), id);
        return true;
    }
    if (major == 5 || major == 6)
    {
        // Without the table the statement below cannot run; the execution
        // that follows reports why.
        if (!ProjectDbAccess::HasTable(query.driver(), AdditionalDataTable))
            return true;
        // From major version 5 on a slot is spread over two tables, each with a version of its
        // own. The join below fits only major version 1 of the second table, so the version of the
        // slot table alone does not settle the layout.
        if (StoredVersion(m_projectServiceProvider, AdditionalDataTable).majorVersion() != 1)
            return false;
        query.prepare(QStringLiteral(
            "SELECT Name, Comment, SessionId, CreatedOn, Slope1, Slope2, Slope3, Point1X, Point2X, Humidity, "
            "Temperature, VenueObjectIdSelected, PowerGlory, SourceGroupTargetProfile, Flags FROM 'BeamcraftSlots' "
            "JOIN 'BeamcraftSlotsAdditionalData' ON BeamcraftSlots.BeamcraftSlotId = "
            "BeamcraftSlotsAdditionalData.BeamcraftSlotId WHERE BeamcraftSlots.BeamcraftSlotId = :id"));
        query.bindValue(QStringLiteral(":id"), id);
        return true;
    }
    return false;
}

// Brings flags from older files to their present meaning, in three steps that build on each other.
// Below 2.1 the flags are dropped entirely, since that layout stored none. Below 6.0 the legacy
// bit is masked out, so 0x9 becomes 0x1. The last step runs for every version and looks at the
// result of the first two, so it must stay last.
void BeamcraftSlotSettings::FixFlagsAfterRead(const QVersionNumber& slotTableVersion)
{
    if (QVersionNumber::compare(slotTableVersion, QVersionNumber(2, 1)) < 0 && m_flags != BeamcraftSlotFlags())
        SetFlags(BeamcraftSlotFlags());
    if (QVersionNumber::compare(slotTableVersion, QVersionNumber(6, 0)) < 0)
        SetFlags(BeamcraftSlotFlags(int(m_flags) & ~LegacyFlag));
    if (!IsEmpty() && !IsUserModified())
        AddOrRemoveFlag(SlotFlagUserModified, /*add=*/true);
}

// The maps are emptied only once the query has run, so a failure leaves their contents as they
// were. Both maps get an entry for each row, and if a plane occurs twice the later row wins.
bool BeamcraftSlotSettings::ReadPlaneOffsets(const QString& connectionName)
{
    QSqlDatabase database;
    if (!OpenDatabase(connectionName, database, __LINE__))
        return false;
    QSqlQuery query(database);
    if (!PrepareDbSelectQueryPlaneOffsets(query, m_uniqueId) || !query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    m_planeOffsets.clear();
    m_planeTypes.clear();
    while (query.next())
    {
        const quint64 planeId = query.value(0).toULongLong();
        m_planeOffsets.insert(planeId, query.value(1).toDouble());
        m_planeTypes.insert(planeId, PlaneTypeOf(query.value(2).toInt()));
    }
    return true;
}

bool BeamcraftSlotSettings::PrepareDbSelectQueryPlaneOffsets(QSqlQuery& query, quint64 id) const
{
    if (id == 0)
        return false;
    const QVersionNumber version = StoredVersion(m_projectServiceProvider, PlaneOffsetsTable);
    if (version.majorVersion() == 2)
    {
        // Version 2.0 has no mode column, so the statement selects the constant 0 in its place.
        // That is PlaneTypeListening, and every plane of such a file is read as a listening plane.
        // From 2.1 on the stored mode is used.
        const bool withMode = QVersionNumber::compare(version, QVersionNumber(2, 1)) >= 0;
        query.prepare(QStringLiteral("SELECT VenueObjectId, Offset")
            + (withMode ? QStringLiteral(", LevelReductionMode") : QStringLiteral(", %1 AS LevelReductionMode").arg(0))
            + QStringLiteral(" FROM 'BeamcraftPlaneOffsets' WHERE SlotId = :id"));
        query.bindValue(QStringLiteral(":id"), id);
        return true;
    }
    if (version.majorVersion() == 3)
    {
        // Major version 3 has the same three result columns but names the key column
        // BeamcraftSlotId. WritePlaneOffsets inserts with these column names.
        query.prepare(QStringLiteral("SELECT VenueObjectId, Offset, LevelReductionMode FROM 'BeamcraftPlaneOffsets' "
                                     "WHERE BeamcraftSlotId = :slotId"));
        query.bindValue(QStringLiteral(":slotId"), id);
        return true;
    }
    return false;
}

bool BeamcraftSlotSettings::Write(const QString& connectionName, quint64 sourceGroupId) const
{
    QSqlDatabase database;
    if (!OpenDatabase(connectionName, database, __LINE__))
        return false;
    // A row without id could never be read back.
    if (m_uniqueId == 0)
    {
        qWarning("Beamcraft slot %d has no unique id and cannot be stored", m_slotNumber);
        return false;
    }
    // Both inserts are only prepared and bound here. Nothing reaches the database before the
    // savepoint is open, so that a failure of the second insert can still undo the first.
    QSqlQuery slotRow(database);
    slotRow.prepare(QStringLiteral(
        "INSERT INTO 'BeamcraftSlots' (BeamcraftSlotId, SourceGroupId, Slot, Name, Comment, SessionId, CreatedOn, "
        "Flags) VALUES(:id, :sgId, :slot, :name, :comment, :sessionId, :createdOn, :flags); "));
    slotRow.bindValue(QStringLiteral(":id"), m_uniqueId);
    slotRow.bindValue(QStringLiteral(":sgId"), sourceGroupId);
    slotRow.bindValue(QStringLiteral(":slot"), m_slotNumber);
    slotRow.bindValue(QStringLiteral(":name"), m_name);
    slotRow.bindValue(QStringLiteral(":comment"), m_comment);
    slotRow.bindValue(QStringLiteral(":sessionId"), m_sessionId);
    slotRow.bindValue(QStringLiteral(":createdOn"), m_createdOn.toString(Qt::ISODate));
    slotRow.bindValue(QStringLiteral(":flags"), int(m_flags));

    QSqlQuery additionalRow(database);
    additionalRow.prepare(QStringLiteral(
        "INSERT INTO 'BeamcraftSlotsAdditionalData' (BeamcraftSlotId, Slope1, Slope2, Slope3, Point1X, Point2X, "
        "Temperature, Humidity, VenueObjectIdSelected, PowerGlory, SourceGroupTargetProfile) "
        "VALUES(:idAdditionalData, :sl1, :sl2, :sl3, :p1x, :p2x, :temp, :hum, :selectedPlaneId, :powerGlory, "
        ":targetProfile); "));
    additionalRow.bindValue(QStringLiteral(":idAdditionalData"), m_uniqueId);
    // The getters answer an index outside the list with 0.0. A list that is too short is therefore
    // stored with 0.0 in the missing columns, where direct access to the vector would go out of
    // range.
    additionalRow.bindValue(QStringLiteral(":sl1"), GetLevelDrop(0));
    additionalRow.bindValue(QStringLiteral(":sl2"), GetLevelDrop(1));
    additionalRow.bindValue(QStringLiteral(":sl3"), GetLevelDrop(2));
    additionalRow.bindValue(QStringLiteral(":p1x"), GetLevelDropZoneBound(0));
    additionalRow.bindValue(QStringLiteral(":p2x"), GetLevelDropZoneBound(1));
    additionalRow.bindValue(QStringLiteral(":temp"), m_temperature);
    additionalRow.bindValue(QStringLiteral(":hum"), m_humidity);
    additionalRow.bindValue(QStringLiteral(":selectedPlaneId"), m_selectedPlaneId);
    additionalRow.bindValue(QStringLiteral(":powerGlory"), m_powerGlory);
    additionalRow.bindValue(QStringLiteral(":targetProfile"), TargetProfileToBlob(m_targetProfile));

    // The slot's rows and its plane offsets are stored together or not at
    // all; a savepoint nests inside the project save's transaction.
    if (!ExecuteStatement(database, QStringLiteral("SAVEPOINT ") + SlotSavepoint, __LINE__))
        return false;
    // The chain stops at the first failure, and the release counts as part of the write: if it
    // fails, the rows are rolled back as well. WritePlaneOffsets has to get the same connection
    // name, since a savepoint covers only the statements of its own connection.
    const bool written = ExecuteSlotInserts(slotRow, additionalRow) && WritePlaneOffsets(connectionName)
        && ExecuteStatement(database, QStringLiteral("RELEASE ") + SlotSavepoint, __LINE__);
    if (!written)
    {
        ExecuteStatement(database, QStringLiteral("ROLLBACK TO ") + SlotSavepoint, __LINE__);
        // Rolling back to a savepoint undoes the rows but leaves the savepoint itself open.
        // Without this release it would remain on the connection, and if no outer transaction
        // exists, the one it started would stay open too.
        ExecuteStatement(database, QStringLiteral("RELEASE ") + SlotSavepoint, __LINE__);
    }
    return written;
}

bool BeamcraftSlotSettings::ExecuteSlotInserts(QSqlQuery& slotRow, QSqlQuery& additionalRow) const
{
    return Execute(slotRow, __LINE__) && Execute(additionalRow, __LINE__);
}

// One insert is made for each plane offset, and the first failure ends the loop. Rows already
// inserted are not removed here; the savepoint in Write does that, so a direct call has no such
// protection. A plane that has a type but no offset is not stored.
bool BeamcraftSlotSettings::WritePlaneOffsets(const QString& connectionName) const
{
    QSqlDatabase database;
    if (!OpenDatabase(connectionName, database, __LINE__))
        return false;
    for (auto it = m_planeOffsets.cbegin(); it != m_planeOffsets.cend(); ++it)
    {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("INSERT INTO 'BeamcraftPlaneOffsets' (VenueObjectId, BeamcraftSlotId, Offset, "
                                     "LevelReductionMode) VALUES(:objectId, :slotId, :offset, :lrm)"));
        query.bindValue(QStringLiteral(":objectId"), it.key());
        query.bindValue(QStringLiteral(":slotId"), m_uniqueId);
        query.bindValue(QStringLiteral(":offset"), it.value());
        query.bindValue(QStringLiteral(":lrm"), int(m_planeTypes.value(it.key(), PlaneTypeListening)));
        if (!Execute(query, __LINE__))
            return false;
    }
    return true;
}

// --- XML ----------------------------------------------------------------------------

bool BeamcraftSlotSettings::Write(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("SlotNumber"), m_slotNumber);
    element.setAttribute(QStringLiteral("Name"), m_name);
    element.setAttribute(QStringLiteral("Comment"), m_comment);
    // The 16 bytes of the session id travel as two unsigned decimal numbers, one for each half.
    // Reading turns them back into the same big-endian bytes; an id that is too short comes back
    // as 16 bytes with 0 in the missing half.
    element.setAttribute(QStringLiteral("SessionIdFirst"), quint64(BigEndianNumber(m_sessionId, 0)));
    element.setAttribute(QStringLiteral("SessionIdSecond"), quint64(BigEndianNumber(m_sessionId, int(sizeof(qint64)))));
    element.setAttribute(QStringLiteral("CreatedOn"), m_createdOn.toString(Qt::ISODate));
    // Coefficient data never travels with the element.
    element.setAttribute(QStringLiteral("Flags"), int(m_flags | SlotFlagEmpty));
    element.setAttribute(QStringLiteral("Humidity"), m_humidity);
    element.setAttribute(QStringLiteral("SelectedPlaneId"), m_selectedPlaneId);
    element.setAttribute(QStringLiteral("PowerGlory"), m_powerGlory);
    element.setAttribute(QStringLiteral("Temperature"), m_temperature);

    // The child elements are created by the document that owns the element, so the caller must
    // pass an element that already belongs to one.
    QDomDocument document = element.ownerDocument();
    QDomElement profile = document.createElement(QStringLiteral("TargetProfile"));
    for (int i = 0; i < m_targetProfile.size(); ++i)
    {
        // The points are named P1, P2, P3 and so on without gaps. The reader finds each point by
        // its expected number, so both the count from 1 and the order must stay.
        QDomElement point = document.createElement(QStringLiteral("P%1").arg(i + 1));
        point.setAttribute(QStringLiteral("x"), m_targetProfile.at(i).x());
        point.setAttribute(QStringLiteral("y"), m_targetProfile.at(i).y());
        point.setAttribute(QStringLiteral("z"), m_targetProfile.at(i).z());
        profile.appendChild(point);
    }
    element.appendChild(profile);
    QDomElement slopes = document.createElement(QStringLiteral("Slopes"));
    for (int i = 0; i < m_levelDrops.size(); ++i)
        slopes.setAttribute(QStringLiteral("Slope%1").arg(i + 1), m_levelDrops.at(i));
    element.appendChild(slopes);
    QDomElement distances = document.createElement(QStringLiteral("Distances"));
    for (int i = 0; i < m_levelDropZoneBounds.size(); ++i)
        distances.setAttribute(QStringLiteral("Distance%1").arg(i + 1), m_levelDropZoneBounds.at(i));
    element.appendChild(distances);
    return WritePlaneOffsets(element);
}

bool BeamcraftSlotSettings::WritePlaneOffsets(QDomElement& element) const
{
    QDomDocument document = element.ownerDocument();
    QDomElement offsets = document.createElement(QStringLiteral("PlaneOffsets"));
    // In id order, so that one slot always gives the same text.
    QList<quint64> ids = m_planeOffsets.keys();
    std::sort(ids.begin(), ids.end());
    for (const quint64 id : ids)
    {
        QDomElement entry = document.createElement(QStringLiteral("PlaneOffset"));
        entry.setAttribute(QStringLiteral("VenueObjectId"), id);
        entry.setAttribute(QStringLiteral("Offset"), m_planeOffsets.value(id));
        entry.setAttribute(QStringLiteral("PlaneType"), int(m_planeTypes.value(id, PlaneTypeListening)));
        offsets.appendChild(entry);
    }
    element.appendChild(offsets);
    // This goes on the slot element and not on the offsets element. Reading compares it with the
    // receiving slot's own value to decide whether the plane ids may be used at all.
    element.setAttribute(QStringLiteral("VenueSessionId"), quint64(m_venueSessionId));
    return true;
}

// Reading goes on after a value that does not convert, and result remembers the failure. A slot
// with an unreadable humidity returns false but still has its name, session id and temperature
// set. Only a bad slot number leaves the slot untouched.
bool BeamcraftSlotSettings::Read(const QDomElement& element)
{
    bool converted = false;
    const int slotNumber = element.attribute(QStringLiteral("SlotNumber")).toInt(&converted);
    constexpr int lastSlotNumber = 10;
    // An element for no slot is refused before it changes anything.
    if (!converted || slotNumber < 1 || slotNumber > lastSlotNumber)
        return false;
    Clear();
    bool result = true;
    m_slotNumber = slotNumber;
    m_name = OutsideText::BoundedLogged(
        element.attribute(QStringLiteral("Name")), OutsideText::MaximumNameLength, tr("The name of a Beamcraft slot"));
    m_comment = OutsideText::BoundedLogged(element.attribute(QStringLiteral("Comment")),
        OutsideText::MaximumCommentLength, tr("The comment of a Beamcraft slot"));
    // The creation time is taken from its own attribute here, unlike in the database read. A date
    // that cannot be parsed gives an invalid QDateTime and does not make the method return false.
    m_createdOn = QDateTime::fromString(element.attribute(QStringLiteral("CreatedOn")), Qt::ISODate);
    const int flags = element.attribute(QStringLiteral("Flags")).toInt(&converted);
    result = result && converted;
    SetFlags(BeamcraftSlotFlags(flags));
    m_humidity = NumberAttribute(element, QStringLiteral("Humidity"), converted);
    result = result && converted;
    m_powerGlory = NumberAttribute(element, QStringLiteral("PowerGlory"), converted);
    result = result && converted;
    m_temperature = NumberAttribute(element, QStringLiteral("Temperature"), converted);
    result = result && converted;
    m_selectedPlaneId = element.attribute(QStringLiteral("SelectedPlaneId")).toULongLong(&converted);
    result = result && converted;
    bool firstConverted = false;
    bool secondConverted = false;
    const quint64 first = element.attribute(QStringLiteral("SessionIdFirst")).toULongLong(&firstConverted);
    const quint64 second = element.attribute(QStringLiteral("SessionIdSecond")).toULongLong(&secondConverted);
    result = result && firstConverted && secondConverted;
    QByteArray sessionId(SessionIdSize, '\0');
    qToBigEndian<qint64>(qint64(first), sessionId.data());
    qToBigEndian<qint64>(qint64(second), sessionId.data() + sizeof(qint64));
    m_sessionId = sessionId;

    // The points live in "TargetProfile"; directly under the slot element
    // in elements of other writers.
    const QDomElement profile = element.firstChildElement(QStringLiteral("TargetProfile"));
    const QDomElement points = profile.isNull() ? element : profile;
    m_targetProfile.clear();
    // The next name follows from the number of points read so far: after P1 the size is 1, so P2
    // is sought among the later siblings. With P1, P2 and P4 the loop ends after P2. A bad
    // coordinate ends it too and keeps the points before it, and if an earlier value already
    // failed, no point is read.
    for (QDomElement point = points.firstChildElement(QStringLiteral("P1")); !point.isNull() && result;
         point = point.nextSiblingElement(QStringLiteral("P%1").arg(m_targetProfile.size() + 1)))
    {
        bool x = false;
        bool y = false;
        bool z = false;
        const Point value(NumberAttribute(point, QStringLiteral("x"), x),
            NumberAttribute(point, QStringLiteral("y"), y), NumberAttribute(point, QStringLiteral("z"), z));
        result = x && y && z;
        if (result)
            m_targetProfile.append(value);
    }

    // The table rows hold exactly three drops and two bounds: missing ones
    // keep a fresh slot's values, extra ones are dropped.
    const auto readValues = [&result](const QDomElement& child, const QString& pattern, QVector<double>& values) {
        // The loop runs over the size the list already has, so the list never grows. It stops at
        // the first missing attribute: with Slope1 and Slope3 but no Slope2, only the first entry
        // is replaced. A value that does not convert leaves its entry alone and makes the whole
        // read return false.
        for (int i = 0; i < values.size(); ++i)
        {
            const QString name = pattern.arg(i + 1);
            if (!child.hasAttribute(name))
                break;
            bool valueConverted = false;
            const double value = NumberAttribute(child, name, valueConverted);
            result = result && valueConverted;
            if (valueConverted)
                values[i] = value;
        }
    };
    readValues(element.firstChildElement(QStringLiteral("Slopes")), QStringLiteral("Slope%1"), m_levelDrops);
    readValues(
        element.firstChildElement(QStringLiteral("Distances")), QStringLiteral("Distance%1"), m_levelDropZoneBounds);

    // Venue-object ids hold only for the venue state they were saved in.
    m_planeOffsets.clear();
    m_planeTypes.clear();
    const quint64 venueSessionId = element.attribute(QStringLiteral("VenueSessionId")).toULongLong(&converted);
    // The call stands to the left of result on purpose: the other way round, an earlier failure
    // would skip the offsets. If the venue state differs, both maps stay empty and that alone is
    // not a failure.
    if (converted && venueSessionId == quint64(m_venueSessionId))
        result = ReadPlaneOffsets(element.firstChildElement(QStringLiteral("PlaneOffsets"))) && result;
    return result;
}

// Adds to the maps without emptying them; the slot's Read does that first. A missing PlaneOffsets
// element has no children and counts as success.
bool BeamcraftSlotSettings::ReadPlaneOffsets(const QDomElement& planeOffsets)
{
    bool clean = true;
    for (QDomElement entry = planeOffsets.firstChildElement(QStringLiteral("PlaneOffset")); !entry.isNull() && clean;
         entry = entry.nextSiblingElement(QStringLiteral("PlaneOffset")))
    {
        bool idConverted = false;
        bool offsetConverted = false;
        const quint64 id = entry.attribute(QStringLiteral("VenueObjectId")).toULongLong(&idConverted);
        const double offset = NumberAttribute(entry, QStringLiteral("Offset"), offsetConverted);
        bool typeConverted = false;
        const int type = entry.attribute(QStringLiteral("PlaneType")).toInt(&typeConverted);
        m_planeOffsets.insert(id, offset);
        // An unreadable or missing type falls back to listening and does not make the read fail,
        // whereas an id or offset that does not convert ends the loop and returns false.
        m_planeTypes.insert(id, typeConverted ? PlaneTypeOf(type) : PlaneTypeListening);
        clean = idConverted && offsetConverted;
    }
    return clean;
}

} // namespace Beamcraft
