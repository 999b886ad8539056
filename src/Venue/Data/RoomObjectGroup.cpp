/*
 * Joins venue elements under one frame by moving their origins between the parent frame and the
 * group's own, and stores and restores the result in the project database and in XML. Grouping
 * subtracts m_origin from a member's origin and SplitGroup adds it back, so the old members must
 * be released before the origin changes. The read paths only link members and leave origins alone,
 * since those were stored relative to the group. In XML the multiselection relinks elements the
 * venue already lists, while an ordinary group creates its members and enters them in the
 * registry.
 */
#include "Venue/Data/RoomObjectGroup.h"

#include "Venue/Data/VenueMath.h"
#include "Utility/Controller/ToolkitSettings.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Venue/Data/VenueElementRegistry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <cmath>

namespace
{

// The z is fixed at 0, so a group's origin lies on the ground plane whatever the height of its
// members. A null rectangle gives (0, 0, 0), which is where a group built without members starts.
Point CentreOf(const QRectF& rect)
{
    return Point(rect.left() + rect.width() * 0.5, rect.top() + rect.height() * 0.5, 0.0);
}

qint64 MembersReadFromSelection = 0;
qint64 MembersWrittenByGroups = 0;

} // namespace

qint64 RoomObjectGroup::SelectedMembersRead()
{
    return MembersReadFromSelection;
}

qint64 RoomObjectGroup::MembersWritten()
{
    return MembersWrittenByGroups;
}

RoomObjectGroup::RoomObjectGroup(ApplicationExtended_Interface* application, const QList<RoomObject*>& roomObjects,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : RoomObject(application, kelvon::Venue::Group, projectServiceProvider, parent)
{
    m_children = roomObjects;
    // The loops over m_children dereference the members unchecked, so nulls must go before the
    // bounds are measured.
    m_children.removeAll(nullptr);
    SetName(QStringLiteral("RoomObjectGroup: ") + QUuid::createUuid().toString());
    // The centre is measured while the members still hold origins in the outer frame. Bounds with
    // left 2, width 4, top 0 and height 2 give the origin (4, 1, 0), and the loop below then turns
    // a member at (5, 1, 0) into (1, 0, 0).
    SetOrigin(CentreOf(GetBoundingRectZ()));
    m_rotation = Point();
    for (RoomObject* member : m_children)
    {
        member->SetParentRoomObject(this);
        member->SetParentId(m_uniqueId);
        member->SetOrigin(member->GetOrigin() - m_origin);
    }
    Calculate();
    if (m_application && m_application->GetPreferences())
    {
        UpdateColor(ToolkitSettings::Current().IsDayMode());
        ToolkitSettings::HearLook(this, &RoomObjectGroup::OnDayModeChanged);
    }
    else
        UpdateColor(true);
}

RoomObjectGroup::~RoomObjectGroup()
{
    // The list is copied and emptied first, so anything called back while the members are let go
    // already sees a group without members. Origins stay relative here; SplitGroup is the call
    // that converts them back.
    const QList<RoomObject*> members = m_children;
    m_children.clear();
    for (RoomObject* member : members)
    {
        // A member may have been given to another group in the meantime, and that newer link must
        // not be cut.
        if (member->GetParentRoomObject() != this)
            continue;
        const QSignalBlocker blocker(member);
        member->SetParentRoomObject(nullptr);
        member->SetParentId(0);
    }
}

// Both the id and the name have to match. An ordinary group that carries just one of them is not
// taken for the live selection, which matters because Read chooses its path by this test.
bool RoomObjectGroup::IsMultiselection() const
{
    return m_uniqueId == MultiselectionId && m_name == MultiselectionName;
}

void RoomObjectGroup::UpdateColor(bool dayMode)
{
    m_color = dayMode ? QColor(Qt::black) : QColor(Qt::white);
}

void RoomObjectGroup::OnDayModeChanged(bool dayMode)
{
    UpdateColor(dayMode);
}

// The counterpart of the release in SplitGroup: the origin goes from the outer frame into the
// group's, so m_origin must already have its final value. The member's signals are blocked because
// its place in the venue does not change, only the frame it is expressed in.
void RoomObjectGroup::Adopt(RoomObject* member)
{
    const QSignalBlocker blocker(member);
    member->SetParentId(m_uniqueId);
    member->SetParentRoomObject(this);
    member->SetOrigin(member->GetOrigin() - m_origin);
}

void RoomObjectGroup::UpdateRoomObjects(const QList<RoomObject*>& roomObjects, bool recenter)
{
    if (m_children.isEmpty() && roomObjects.isEmpty())
        return;
    // Must run before m_children and m_origin change, because it adds the old m_origin back. With
    // an old origin x of 10, a member at 2 returns to 12; if the new centre is also 12, Adopt then
    // stores 0. An element that is in both the old and the new list is released and adopted again
    // the same way.
    SplitGroup();
    m_children = roomObjects;
    m_children.removeAll(nullptr);
    if (recenter)
        m_origin = CentreOf(GetBoundingRectZ());
    else
        SetOrigin(m_origin);
    for (RoomObject* member : m_children)
        Adopt(member);
    emit RoomObjectsSet(m_children);
}

void RoomObjectGroup::SplitGroup()
{
    const QList<RoomObject*> members = m_children;
    m_children.clear();
    for (RoomObject* member : members)
    {
        {
            // Only the change of origin is silent. The release and the Calculate below run with
            // signals on, after the origin is back in the outer frame.
            const QSignalBlocker blocker(member);
            member->SetOrigin(member->GetOrigin() + m_origin);
        }
        member->SetParentRoomObject(nullptr);
        member->SetParentId(0);
        // Comes after the parent is cleared, so that the member's derived geometry is worked out
        // for an element standing alone.
        member->Calculate();
    }
    // A scale applied to the old members must not carry over to the next ones, so it starts again
    // at 1.
    m_scale = Point(1.0, 1.0, 1.0);
}

bool RoomObjectGroup::Contains(const RoomObject* roomObject) const
{
    if (!roomObject)
        return false;
    for (const RoomObject* member : m_children)
    {
        if (member->GetName() == roomObject->GetName())
            return true;
    }
    return false;
}

// The order of the list does not matter. Equal sizes and a lookup in one direction prove equality
// only as long as no name occurs twice in the list. A null entry gives false through Contains.
bool RoomObjectGroup::ObjectNamesEqual(const QList<RoomObject*>& roomObjects) const
{
    if (roomObjects.size() != m_children.size())
        return false;
    for (const RoomObject* roomObject : roomObjects)
    {
        if (!Contains(roomObject))
            return false;
    }
    return true;
}

void RoomObjectGroup::Calculate()
{
    for (RoomObject* member : m_children)
        member->Calculate();
}

QRectF RoomObjectGroup::GetBoundingRectZ() const
{
    // Uniting with a null QRectF returns the other operand, so the starting value does not drag
    // the bounds towards (0, 0). Without members the result stays null.
    QRectF rect;
    for (const RoomObject* member : m_children)
        rect |= member->GetBoundingRectZ();
    return rect;
}

QRectF RoomObjectGroup::GetBoundingRectY() const
{
    QRectF rect;
    for (const RoomObject* member : m_children)
        rect |= member->GetBoundingRectY();
    return rect;
}

void RoomObjectGroup::MirrorAtXZPlane()
{
    // Reflecting a frame turned by r equals turning it by -r and flipping y inside it. The group
    // takes the origin and the angle, for example 30 becomes -30, and the members flip within the
    // frame. They do so while the group stands at 0 degrees, and the new angle is set only
    // afterwards.
    m_origin.setY(-m_origin.y());
    const double rotation = m_rotation.z();
    m_rotation.setZ(0.0);
    for (RoomObject* member : m_children)
        member->MirrorAtXZPlane();
    m_rotation.setZ(-rotation);
    Calculate();
    NotifyGeometryChanged();
}

void RoomObjectGroup::MirrorAtYZPlane()
{
    // Negating x equals flipping y inside the frame and turning it by 180 - r, so a group at 30
    // degrees ends at 150 and one at 0 ends half a turn round. While the members mirror, the group
    // stands at the half turn alone, without its own rotation.
    m_origin.setX(-m_origin.x());
    const double rotation = m_rotation.z();
    m_rotation.setZ(VenueMath::Wrap180(180.0));
    for (RoomObject* member : m_children)
        member->MirrorAtYZPlane();
    m_rotation.setZ(VenueMath::Wrap180(180.0 - rotation));
    Calculate();
    NotifyGeometryChanged();
}

unsigned long long RoomObjectGroup::Write(const QString& connectionName)
{
    // The group's row comes first because its id is what the member rows are linked to.
    const unsigned long long id = RoomObject::Write(connectionName);
    if (id == 0)
        return 0;
    QSqlDatabase database;
    if (!ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsSuccess())
        return 0;
    // An UPDATE that matches no row still succeeds, so the members need rows of their own
    // beforehand for the link to take. A failure returns 0 but does not undo the links made before
    // it; that is left to a transaction of the caller.
    for (const RoomObject* member : m_children)
    {
        QSqlQuery query(database);
        query.prepare(
            QStringLiteral("UPDATE 'VenueObjects' SET ParentVenueObjectId=:parentId WHERE VenueObjectId = :id"));
        query.bindValue(QStringLiteral(":id"), static_cast<qulonglong>(member->GetUniqueId()));
        query.bindValue(QStringLiteral(":parentId"), static_cast<qulonglong>(id));
        if (!query.exec())
        {
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
            return 0;
        }
    }
    return id;
}

std::unique_ptr<RoomObjectGroup> RoomObjectGroup::UnlistedCopy() const
{
    // Built with an empty list, so that neither the constructor nor the destructor of the copy
    // touches the parent links of live members.
    auto copy = std::make_unique<RoomObjectGroup>(m_application, QList<RoomObject*>{}, nullptr);
    copy->CopyCommon(*this);
    copy->m_planeType = m_planeType;
    copy->m_scale = m_scale;
    copy->m_orderIndex = m_orderIndex;
    copy->m_uniqueId = m_uniqueId;
    return copy;
}

bool RoomObjectGroup::PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const
{
    if (id == 0)
        return false;
    const QString table = QStringLiteral("VenueObjects");
    // The key column is named Id from table version 2.1 on and VenueObjectId in majors 3 and 4.
    // For other versions, 2.0 among them, nothing is prepared and the result is false.
    const int major = GetTableMajor(table);
    QString statement;
    if (major == 2 && GetTableMinor(table) >= 1)
        statement = QStringLiteral("SELECT Id FROM 'VenueObjects' WHERE ParentVenueObjectId = :parentId");
    else if (major == 3 || major == 4)
        statement = QStringLiteral("SELECT VenueObjectId FROM 'VenueObjects' WHERE ParentVenueObjectId = :parentId");
    else
        return false;
    if (!query.prepare(statement))
        return false;
    query.bindValue(QStringLiteral(":parentId"), static_cast<qulonglong>(id));
    return true;
}

bool RoomObjectGroup::Read(const QString& connectionName, SharedSelects& selects)
{
    QSqlQuery common = ReadCommon(connectionName, selects);
    if (!common.isValid() || !common.isActive())
        return false;
    m_children.clear();
    common.clear();
    // When the caller has already collected the member ids by parent, no select per group is
    // needed. A group id without an entry there yields no members, and the read still succeeds.
    if (selects.membersByParent)
    {
        for (const unsigned long long id : selects.membersByParent->value(m_uniqueId))
            AddReadMember(id);
        return true;
    }
    QSqlQuery query;
    const auto prepare = [this](QSqlQuery& select) { return PrepareDbSelectQuery(select, m_uniqueId); };
    if (!SelectShapeRows(connectionName, prepare, query, selects))
        return false;
    while (query.next())
        AddReadMember(query.value(0).toULongLong());
    return true;
}

void RoomObjectGroup::AddReadMember(unsigned long long id)
{
    // An id the registry does not know is passed over without failing the read. Letting in a group
    // that holds this one would close a cycle, and recursive calls such as Calculate would never
    // end.
    RoomObject* member = m_registry ? m_registry->GetRoomObject(id) : nullptr;
    // A row cannot make an element its own member or that of a group
    // inside it, nor take one from another group.
    if (!member || IsWithin(member) || (member->GetParentRoomObject() && member->GetParentRoomObject() != this))
        return;
    member->SetParentRoomObject(this);
    m_children.append(member);
}

bool RoomObjectGroup::Write(QDomElement& element) const
{
    return Write(element, {});
}

bool RoomObjectGroup::Write(QDomElement& element, const std::function<bool(const RoomObject&)>& byName) const
{
    // The frame is written only if the members succeeded, and their elements precede whatever the
    // frame appends.
    return WriteMembers(element, 0, int(m_children.size()), byName) && WriteFrame(element);
}

bool RoomObjectGroup::WriteMembers(
    QDomElement& element, int first, int end, const std::function<bool(const RoomObject&)>& byName) const
{
    bool written = true;
    // The range is clamped to the list: with 4 members, first -3 and end 10 write members 0 to 3.
    for (int i = qMax(0, first); i < qMin(end, int(m_children.size())); ++i)
    {
        const RoomObject* member = m_children.at(i);
        QDomElement child = element.ownerDocument().createElement(QStringLiteral("RoomObject"));
        // byName may be empty, and calling an empty std::function throws, so it is tested first.
        // In the other branch the member's write stands left of the &&, so the remaining members
        // are still written after one has failed.
        if (byName && byName(*member))
            child.setAttribute(QStringLiteral("Name"), member->GetName());
        else
            written = member->Write(child) && written;
        element.appendChild(child);
        ++MembersWrittenByGroups;
    }
    return written;
}

bool RoomObjectGroup::WriteFrame(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("ObjectGroup"), QStringLiteral("true"));
    return RoomObject::Write(element);
}

bool RoomObjectGroup::ReadSelectedMember(const QDomElement& child, int version)
{
    RoomObject* member =
        m_registry ? m_registry->FindRoomObjectByName(child.attribute(QStringLiteral("Name"))) : nullptr;
    // An element that has left the venue since the copy was written is skipped and does not count
    // as a failure.
    if (!member || member == this)
        return true;
    {
        const QSignalBlocker blocker(member);
        member->SetParentId(0);
        member->SetParentRoomObject(nullptr);
    }
    // A member written by its name alone is taken as it stands. A selected
    // group takes back only its own frame: its members keep theirs
    // relative to it, and reading its copy must not make new ones.
    const bool byName = child.attributes().count() == 1 && !child.hasChildNodes();
    if (!byName)
        ++MembersReadFromSelection;
    // The qualified call bypasses virtual dispatch, so a selected group runs only the base class
    // read and keeps its member list.
    const bool read = byName
        || (member->GetObjectType() == kelvon::Venue::Group ? member->RoomObject::Read(child, version)
                                                            : member->Read(child, version));
    if (!read)
        return false;
    const QSignalBlocker blocker(member);
    member->SetParentId(m_uniqueId);
    member->SetParentRoomObject(this);
    m_children.append(member);
    return true;
}

bool RoomObjectGroup::ReadNewMember(const QDomElement& child, int version)
{
    bool ok = false;
    // A missing Shape parses as -1 with ok true, while text that is no number leaves ok false and
    // creates nothing.
    const int shape = child.attribute(QStringLiteral("Shape"), QStringLiteral("-1")).toInt(&ok);
    const int type = shape == kelvon::Venue::LegacyObstacleCuboid ? kelvon::Venue::Cuboid : shape;
    RoomObject* member = ok && m_registry
        ? m_registry->CreateRoomObjectForRead(static_cast<kelvon::Venue::RoomObjectType>(type))
        : nullptr;
    if (!member)
        return false;
    if (!member->Read(child, version))
    {
        delete member;
        return false;
    }
    // An element of that name stays: the member gets a name of its own.
    const RoomObject* namesake = m_registry->FindRoomObjectByName(member->GetName());
    // A nested group has registered itself during its own Read, so the lookup can return the
    // member itself; that is no clash.
    if (namesake && namesake != member)
        member->SetName(UniqueNameFor(member->GetName()));
    {
        const QSignalBlocker blocker(member);
        member->SetParentRoomObject(this);
        member->SetParentId(m_uniqueId);
    }
    // A nested group has entered the venue and recorded its order itself.
    if (member->GetObjectType() != kelvon::Venue::Group)
        m_registry->SaveRoomObjectsOrder(member->GetOrderIndex(), member->GetName());
    m_registry->AddRoomObject(member);
    m_children.append(member);
    return true;
}

bool RoomObjectGroup::IsWithin(const RoomObject* roomObject) const
{
    for (const RoomObject* group = this; group; group = group->GetParentRoomObject())
    {
        if (group == roomObject)
            return true;
    }
    return false;
}

bool RoomObjectGroup::Read(const QDomElement& element, int version)
{
    int depth = 0;
    // Counts only the enclosing RoomObject elements and stops once the limit is passed. A
    // top-level group has depth 0, depth 64 is still read and 65 is refused, before this object
    // has been changed.
    for (QDomNode node = element.parentNode(); node.isElement() && depth <= MaximumNestingDepth;
         node = node.parentNode())
        depth += node.toElement().tagName() == QLatin1String("RoomObject") ? 1 : 0;
    if (depth > MaximumNestingDepth)
    {
        qWarning("A venue group nested deeper than %d groups was not read.", MaximumNestingDepth);
        return false;
    }
    // Comes before the selection test below, which depends on the id and name.
    if (!RoomObject::Read(element, version))
        return false;
    m_children.clear();
    // Only the writers' own scratch copy of the live selection restores
    // it; a file that names its group like the selection or gives it the
    // selection's parent id reads as an ordinary group.
    const bool restoresSelection = IsMultiselection();
    if (!restoresSelection)
    {
        if (m_parentId == MultiselectionId)
            m_parentId = 0;
        const RoomObject* namesake = m_registry ? m_registry->FindRoomObjectByName(m_name) : nullptr;
        if (namesake && namesake != this)
            SetName(UniqueNameFor(m_name));
        // Saved after a possible renaming, so that the order is kept under the final name.
        if (m_registry)
            m_registry->SaveRoomObjectsOrder(m_orderIndex, m_name);
    }
    if (restoresSelection)
    {
        bool read = true;
        (void)ReadSelectedMembers(element.firstChildElement(QStringLiteral("RoomObject")), -1, version, read);
        if (!read)
            return false;
        EndSelectionRead();
        return true;
    }
    for (QDomElement child = element.firstChildElement(QStringLiteral("RoomObject")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("RoomObject")))
        if (!ReadNewMember(child, version))
            return false;
    if (m_registry)
        m_registry->AddRoomObject(this);
    Calculate();
    return true;
}

bool RoomObjectGroup::ReadSelectionFrame(const QDomElement& element, int version)
{
    if (!IsMultiselection() || !RoomObject::Read(element, version))
        return false;
    m_children.clear();
    return true;
}

// With count -1 the loop ends only at the last sibling, as done never equals it. A null element is
// returned both at the end and on failure, so the caller tells them apart by read, which must be
// set to true beforehand because it is only ever cleared here.
QDomElement RoomObjectGroup::ReadSelectedMembers(QDomElement from, int count, int version, bool& read)
{
    QDomElement child = from;
    for (int done = 0; !child.isNull() && done != count; ++done)
    {
        if (!ReadSelectedMember(child, version))
        {
            read = false;
            return {};
        }
        child = child.nextSiblingElement(QStringLiteral("RoomObject"));
    }
    return child;
}

void RoomObjectGroup::EndSelectionRead()
{
    Calculate();
    emit RoomObjectsSet(m_children);
}

QString RoomObjectGroup::UniqueNameFor(const QString& name) const
{
    // The registry is not checked here: both callers get this far only after finding a namesake
    // through it.
    const QString unique = m_registry->CreateUniqueName(name);
    qWarning("The venue element '%s' that was read was renamed to '%s', since the venue already holds that name.",
        qUtf8Printable(name), qUtf8Printable(unique));
    return unique;
}
