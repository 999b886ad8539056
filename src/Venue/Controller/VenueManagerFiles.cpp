// The venue manager's side of the venue XML element and of the project
// file.
#include "Venue/Controller/VenueManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Utility/Controller/OutsideText.h"
#include "Utility/Controller/XmlText.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace
{

const QString ParentColumn = QStringLiteral("ParentVenueObjectId");

// The groups of a project file's venue as its rows give them: a group's
// member ids in row order, read for every group in one statement.
using MembersByParent = QHash<unsigned long long, QVector<unsigned long long>>;

// Takes every group that lies more than maximumDepth groups deep out of
// the group that holds it: it stays in the venue at the top level. Returns
// the ids of those groups in the order they were found. Groups that hold
// each other round are parted where the round was found first, as the reads
// of the groups refuse the member that would close it.
QList<unsigned long long> LimitGroupDepth(
    MembersByParent& members, const QList<unsigned long long>& groupIds, int maximumDepth)
{
    const QSet<unsigned long long> groups(groupIds.cbegin(), groupIds.cend());
    // The group that holds a group, and the groups a group holds; a group
    // that rows name in two groups stays in the first, as the reads of the
    // groups in row order take it.
    QHash<unsigned long long, unsigned long long> parentOf;
    QHash<unsigned long long, QList<unsigned long long>> childGroups;
    for (const unsigned long long parent : groupIds)
    {
        for (const unsigned long long member : members.value(parent))
        {
            if (groups.contains(member) && member != parent && !parentOf.contains(member))
            {
                parentOf.insert(member, parent);
                childGroups[parent].append(member);
            }
        }
    }
    QList<unsigned long long> tooDeep;
    const auto release = [&](unsigned long long group) {
        const unsigned long long parent = parentOf.take(group);
        members[parent].removeAll(group);
        childGroups[parent].removeAll(group);
    };
    QSet<unsigned long long> visited;
    // Down from a group at the top, level by level; a group too deep
    // starts at the top again.
    const auto walk = [&](unsigned long long top) {
        QList<unsigned long long> tops{top};
        while (!tops.isEmpty())
        {
            QList<unsigned long long> level{tops.takeFirst()};
            visited.insert(level.first());
            for (int depth = 1; !level.isEmpty(); ++depth)
            {
                QList<unsigned long long> next;
                for (const unsigned long long group : qAsConst(level))
                {
                    for (const unsigned long long child : childGroups.value(group))
                    {
                        if (visited.contains(child))
                            continue;
                        visited.insert(child);
                        if (depth > maximumDepth)
                        {
                            release(child);
                            tooDeep.append(child);
                            tops.append(child);
                        }
                        else
                            next.append(child);
                    }
                }
                level = next;
            }
        }
    };
    for (const unsigned long long group : groupIds)
    {
        if (!parentOf.contains(group))
            walk(group);
    }
    // What no top reaches lies in a round, or below one: the first group of
    // each round found leaves the group that holds it.
    for (const unsigned long long group : groupIds)
    {
        if (visited.contains(group))
            continue;
        QSet<unsigned long long> climbed;
        unsigned long long inRound = group;
        while (!climbed.contains(inRound) && parentOf.contains(inRound))
        {
            climbed.insert(inRound);
            inRound = parentOf.value(inRound);
        }
        release(inRound);
        walk(inRound);
    }
    return tooDeep;
}

} // namespace

int VenueManager::ShowMessage(int icon, const QString& text, int buttons, int defaultButton) const
{
    if (!m_application)
        return defaultButton;
    return m_application->ShowMessageBox(
        static_cast<ApplicationExtended_Interface::MessageBoxIcon>(icon), QString(), text, buttons, defaultButton);
}

bool VenueManager::Write(QDomElement& venueElement)
{
    QDomDocument document = venueElement.ownerDocument();
    QDomElement comments = document.createElement(QStringLiteral("Comments"));
    const ViewManager* viewManager = GetViewManager();
    comments.appendChild(document.createTextNode(viewManager ? viewManager->GetVenueComment() : QString()));
    venueElement.appendChild(comments);
    for (RoomObject* object : m_roomObjects)
    {
        // The top-level elements, the selected ones among them.
        if (object == m_multiselection
            || (object->GetParentId() != 0 && object->GetParentRoomObject() != m_multiselection))
            continue;
        QDomElement element = document.createElement(QStringLiteral("RoomObject"));
        std::unique_ptr<RoomObject> copy;
        if (!WrittenAs(*object, copy).Write(element))
            return false;
        venueElement.appendChild(element);
    }
    // Names and the comment may hold characters that XML 1.0 cannot carry.
    XmlText::SanitizeTree(venueElement);
    return true;
}

bool VenueManager::Read(const QDomElement& venueElement)
{
    bool ok = false;
    const int version = venueElement.attribute(QStringLiteral("Version"), QStringLiteral("1")).toInt(&ok);
    if (!ok || version > RoomObject::CurrentXmlVersion)
        return false;
    ViewManager* viewManager = GetViewManager();
    if (viewManager)
    {
        viewManager->SetVenueComment(QString());
        viewManager->SetVenueOrigin(Point());
        constexpr int firstVersionWithComments = 8;
        if (version >= firstVersionWithComments)
            viewManager->SetVenueComment(
                OutsideText::Bounded(venueElement.firstChildElement(QStringLiteral("Comments")).text(),
                    OutsideText::MaximumCommentLength, tr("The comment of the venue"), &m_readRepairs));
    }
    return ReadElements(venueElement);
}

bool VenueManager::ReadElements(const QDomElement& venueElement)
{
    const ReadScope scope(*this);
    m_savedOrder.clear();
    bool ok = false;
    const int version = venueElement.attribute(QStringLiteral("Version"), QStringLiteral("1")).toInt(&ok);
    if (!ok || version > RoomObject::CurrentXmlVersion)
        return false;
    constexpr int firstVersionWithShape = 3;
    const QString typeAttribute = version >= firstVersionWithShape ? QStringLiteral("Shape") : QStringLiteral("Type");
    const QString tag = QStringLiteral("RoomObject");
    int count = 0;
    if (m_readProgress)
    {
        for (QDomElement element = venueElement.firstChildElement(tag); !element.isNull();
             element = element.nextSiblingElement(tag))
            ++count;
    }
    // Often enough for a bar that moves and a Cancel that answers, seldom
    // enough to cost nothing beside the reads.
    constexpr int elementsPerProgress = 64;
    int read = 0;
    for (QDomElement element = venueElement.firstChildElement(tag); !element.isNull();
         element = element.nextSiblingElement(tag))
    {
        if (m_readProgress && read % elementsPerProgress == 0 && !m_readProgress(read, count))
            return false;
        ++read;
        int type = element.attribute(typeAttribute, QStringLiteral("-1")).toInt(&ok);
        if (!ok)
            return false;
        if (type == kelvon::Venue::LegacyObstacleCuboid)
            type = kelvon::Venue::Cuboid;
        RoomObject* object = CreateRoomObjectForRead(static_cast<kelvon::Venue::RoomObjectType>(type));
        if (!object)
            return false;
        if (!object->Read(element, version))
        {
            delete object;
            return false;
        }
        if (object->GetObjectType() == kelvon::Venue::Group)
            continue;
        // A file never names an element like the internal selection.
        if (object->GetName() == RoomObject::MultiselectionName)
            object->SetName(CreateUniqueName(object->GetName() + QStringLiteral(" element")));
        object->SetParentId(0);
        SaveRoomObjectsOrder(object->GetOrderIndex(), object->GetName());
        AddRoomObject(object);
    }
    ValidatePlaneTypes(m_roomObjects);
    UpdateTransparencyMode();
    const QString renamed = RenamedRepair();
    if (!renamed.isEmpty())
        m_readRepairs << renamed;
    return true;
}

Trevalo::ReturnData VenueManager::Write(const QString& connectionName, const WriteProgress& afterPart)
{
    const Trevalo::ReturnData failed(Trevalo::ReturnStatementFailed, tr("Error while writing venue data."));
    // The elements first, then the groups, which name them.
    QList<RoomObject*> written;
    written.reserve(m_roomObjects.size());
    for (RoomObject* object : m_roomObjects)
    {
        if (object->GetObjectType() != kelvon::Venue::Group)
            written.append(object);
    }
    for (RoomObjectGroup* group : GetRoomObjectGroups())
        written.append(group);
    const int count = int(written.size());
    for (int i = 0; i < count; ++i)
    {
        std::unique_ptr<RoomObject> copy;
        if (WrittenAs(*written.at(i), copy).Write(connectionName) == 0)
            return failed;
        ++Counts().elementsWritten;
        const int done = i + 1;
        if (afterPart && done % ElementsPerFilePart == 0 && done < count && !afterPart(done, count))
            return Trevalo::ReturnData(Trevalo::ReturnCancelled, tr("Saving cancelled."));
    }
    return Trevalo::ReturnData();
}

Trevalo::ReturnData VenueManager::Read(const QString& connectionName)
{
    const ReadScope scope(*this);
    m_savedOrder.clear();
    QSqlDatabase database;
    const Trevalo::ReturnData opened = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (opened.code == Trevalo::ReturnFailed)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    if (!opened.IsSuccess())
        return opened;
    const QString table = QStringLiteral("VenueObjects");
    if (!ProjectDbAccess::HasTable(database, table))
    {
        UpdateTransparencyMode();
        return Trevalo::ReturnData();
    }
    const TableVersions::VersionNumber version =
        m_projectServiceProvider && m_projectServiceProvider->GetTableVersions()
        ? m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(table)
        : TableVersions::GetMissingVersion();
    QString statement;
    switch (version.GetMajor())
    {
    case 1:
        statement = QStringLiteral("SELECT Id,Type FROM 'VenueObjects'");
        break;
    case 2:
        statement = QStringLiteral("SELECT Id,Shape FROM 'VenueObjects'");
        break;
    case 3:
        statement = QStringLiteral("SELECT VenueObjectId,Shape FROM 'VenueObjects'");
        break;
    case 4:
        statement = version.GetMinor() == 0
            ? QStringLiteral("SELECT VenueObjectId,Shape FROM 'VenueObjects'")
            : QStringLiteral("SELECT VenueObjectId,Shape FROM 'VenueObjects' ORDER BY OrderIndex");
        break;
    default:
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Invalid version of venue table."));
    }
    qint64 rows = 0;
    {
        // Refused before any element is made: a venue past the bound would
        // take the program's memory and its window for minutes.
        QSqlQuery count(database);
        if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM 'VenueObjects'")) || !count.next())
        {
            ProjectDbAccess::ReportDbError(count, __FILE__, __LINE__);
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read venue."));
        }
        rows = count.value(0).toLongLong();
        if (rows > MaximumElements)
            return Trevalo::ReturnData(Trevalo::ReturnTooLarge, TooLargeText(rows));
    }
    // A turn for the progress after each part of the rows read; the
    // groups, read after the rows, take their members without one.
    int done = 0;
    const auto partDone = [this, &done, rows] {
        ++done;
        ++Counts().elementsRead;
        return !m_readProgress || done % ElementsPerFilePart != 0 || done >= rows || m_readProgress(done, int(rows));
    };
    const Trevalo::ReturnData cancelled(Trevalo::ReturnCancelled, tr("The read of the venue was cancelled."));
    QSqlQuery query(database);
    if (!query.exec(statement))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read venue."));
    }
    QList<RoomObjectGroup*> groups;
    // The elements read, listed once every row is: the turns between the
    // parts show the venue as it was before the read (a paint or a copy
    // for background work taken there never holds a venue half read).
    QList<RoomObject*> unlisted;
    // What a read that stops leaves is dropped: the venue stays as it was.
    auto dropUnlisted = qScopeGuard([&unlisted, &groups] {
        qDeleteAll(groups);
        qDeleteAll(unlisted);
    });
    // Numbers of the rows that were no finite numbers and were replaced.
    QStringList repairs;
    RoomObject::SharedSelects selects;
    while (query.next())
    {
        const quint64 id = query.value(0).toULongLong();
        int type = query.value(1).toInt();
        if (type == kelvon::Venue::LegacyObstacleCuboid)
            type = kelvon::Venue::Cuboid;
        switch (type)
        {
        case kelvon::Venue::Group:
        case kelvon::Venue::Trapezoidal:
        case kelvon::Venue::Circular:
        case kelvon::Venue::Ellipsoidal:
        case kelvon::Venue::Cuboid:
        case kelvon::Venue::Triangular:
            break;
        default:
            qWarning("Unexpected venue object type %d in %s %d", type, __FILE__, __LINE__);
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while reading venue object."));
        }
        RoomObject* object = CreateRoomObjectForRead(static_cast<kelvon::Venue::RoomObjectType>(type));
        if (!object)
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while reading venue object."));
        object->SetUniqueId(id);
        if (auto* group = qobject_cast<RoomObjectGroup*>(object))
        {
            // Read once every element is listed.
            groups.append(group);
            if (!partDone())
                return cancelled;
            continue;
        }
        const bool read = object->Read(connectionName, selects);
        repairs += object->TakeReadRepairs();
        SaveRoomObjectsOrder(object->GetOrderIndex(), object->GetName());
        unlisted.append(object);
        if (!read)
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read venue object."));
        if (!partDone())
            return cancelled;
    }
    dropUnlisted.dismiss();
    // Under the names their rows give them, in row order: the names give
    // way below, once every element is listed.
    for (RoomObject* object : qAsConst(unlisted))
        ListRoomObject(object);
    // Every group is listed before any reads its members, so that a group
    // inside a group finds the other whatever their row order.
    for (RoomObjectGroup* group : groups)
        AddRoomObject(group);
    // The members of every group from one statement over the rows, rather
    // than one statement over the whole table for each group.
    MembersByParent members;
    QList<RoomObjectGroup*> released;
    // The layouts whose groups the old per-group statement could read.
    const bool parentsStored =
        (version.GetMajor() == 2 && version.GetMinor() >= 1) || version.GetMajor() == 3 || version.GetMajor() == 4;
    if (!groups.isEmpty() && parentsStored && database.record(table).contains(ParentColumn))
    {
        const QString idColumn = version.GetMajor() <= 2 ? QStringLiteral("Id") : QStringLiteral("VenueObjectId");
        QSqlQuery parents(database);
        if (!parents.exec(QStringLiteral("SELECT %1,%2 FROM 'VenueObjects' WHERE %2 IS NOT NULL AND %2 <> 0")
                              .arg(idColumn, ParentColumn)))
        {
            ProjectDbAccess::ReportDbError(parents, __FILE__, __LINE__);
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read venue object(s)."));
        }
        while (parents.next())
            members[parents.value(1).toULongLong()].append(parents.value(0).toULongLong());
        QList<unsigned long long> groupIds;
        QHash<unsigned long long, RoomObjectGroup*> groupsById;
        for (RoomObjectGroup* group : groups)
        {
            groupIds.append(group->GetUniqueId());
            groupsById.insert(group->GetUniqueId(), group);
        }
        for (const unsigned long long id : LimitGroupDepth(members, groupIds, RoomObjectGroup::MaximumNestingDepth))
        {
            released.append(groupsById.value(id));
        }
        selects.membersByParent = &members;
    }
    for (RoomObjectGroup* group : groups)
    {
        if (!group->Read(connectionName, selects))
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read venue object(s)."));
        repairs += group->TakeReadRepairs();
        SaveRoomObjectsOrder(group->GetOrderIndex(), group->GetName());
        group->Calculate();
    }
    for (RoomObjectGroup* group : released)
    {
        // Its row named the group that held it; the venue follows no
        // element of the read yet.
        const QSignalBlocker blocker(group);
        group->SetParentId(0);
    }
    // Thousands of them would make a box taller than the screen: the first
    // few are named, the others counted.
    constexpr int namedGroups = 5;
    for (int i = 0; i < qMin(released.size(), namedGroups); ++i)
        repairs += tr("The group \"%1\" lay more than %2 groups deep and was taken out of the group that held it.")
                       .arg(released.at(i)->GetName())
                       .arg(RoomObjectGroup::MaximumNestingDepth);
    if (released.size() > namedGroups)
        repairs +=
            tr("%1 more groups lay too deep and were taken out of their groups.").arg(released.size() - namedGroups);
    // A group's row gave it the place it had in the file; it is listed
    // after the elements.
    if (!groups.isEmpty())
        RecalculateRoomObjectsOrder();
    // The rows named the elements after they were listed: a name that an
    // earlier element bears already gives way.
    QSet<QString> names;
    for (RoomObject* object : GetRoomObjects(true, false))
    {
        if (names.contains(object->GetName()))
            KeepNameUnique(object);
        names.insert(object->GetName());
    }
    ValidatePlaneTypes(m_roomObjects);
    UpdateTransparencyMode();
    const QString renamed = RenamedRepair();
    if (!renamed.isEmpty())
        repairs << renamed;
    if (repairs.isEmpty())
        return Trevalo::ReturnData();
    for (const QString& repair : repairs)
        qWarning("%s", qUtf8Printable(repair));
    // The application shows the repairs and asks before it goes on: the
    // venue as read is not the one the file holds.
    return Trevalo::ReturnData(Trevalo::ReturnWarningResolved, RepairsText(repairs));
}

QString VenueManager::TooLargeText(qint64 count)
{
    return tr("The venue holds %1 elements, more than the %2 this program reads; nothing was changed.")
        .arg(count)
        .arg(MaximumElements);
}

QString VenueManager::TooLargeFileText()
{
    return tr("The file holds more than this program reads (%1 venue elements, %2 MB, %3 XML elements and "
              "attributes); nothing was changed.")
        .arg(MaximumElements)
        .arg(MaximumFileBytes / (1024 * 1024))
        .arg(MaximumFileNodes);
}

QStringList VenueManager::TakeReadRepairs()
{
    QStringList repairs;
    repairs.swap(m_readRepairs);
    for (RoomObject* object : m_roomObjects)
        repairs += object->TakeReadRepairs();
    return repairs;
}

QString VenueManager::RepairsText(const QStringList& repairs)
{
    return tr("Some values of the venue could not be taken as they stood (numbers that were not finite or lay "
              "outside the venue's bounds, texts longer than this program keeps, names the venue already held) and "
              "were replaced; a save writes the venue as it was opened:")
        + QLatin1Char('\n') + repairs.join(QLatin1Char('\n'));
}

void VenueManager::ValidatePlaneTypes(const QList<RoomObject*>& roomObjects)
{
    for (RoomObject* object : roomObjects)
    {
        if (!object)
            continue;
        const kelvon::Venue::PlaneType type = object->GetPlaneType();
        const bool positioning = type == kelvon::Venue::PositioningArea;
        if (positioning || type == kelvon::Venue::EarlyReflectionsArea)
        {
            auto* plane = qobject_cast<TrapezoidalPlane*>(object);
            if (plane && plane->IsRectangular({}))
                continue;
            if (plane)
            {
                const QString kind = positioning ? tr("Positioning areas") : tr("Early reflections areas");
                const int answer = ShowMessage(ApplicationExtended_Interface::MessageBoxWarning,
                    tr("%1 need to be rectangles, but plane '%2' is not rectangular. Click 'Ok' to transform the "
                       "plane or 'Cancel' to change the plane type to 'Listening'.\n\nIn both cases it will be "
                       "necessary to save the file to store the changes.")
                        .arg(kind, plane->GetName()),
                    ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
                    ApplicationExtended_Interface::ButtonCancel);
                if (answer == ApplicationExtended_Interface::ButtonCancel)
                    plane->SetPlaneType(kelvon::Venue::Listening);
                else
                    plane->SetBackWidth(plane->GetFrontWidth());
                continue;
            }
            const QString kind = positioning ? tr("Positioning Areas") : tr("Early reflections areas");
            ShowMessage(ApplicationExtended_Interface::MessageBoxWarning,
                tr("Plane type of plane '%1' will be changed to type 'Listening', since solely rectangular planes "
                   "can be of type '%2'.\n\nDue to the changes, it will be necessary to save the file.")
                    .arg(object->GetName(), kind),
                ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
            object->SetPlaneType(kelvon::Venue::Listening);
        }
        else if (object->GetObjectType() == kelvon::Venue::Group && object != m_multiselection)
            ValidatePlaneTypes(object->GetChildRoomObjects());
    }
}

void VenueManager::CreateOldRoomSettings()
{
    struct LegacyPlane
    {
        const char* name;
        QColor color;
        QColor printColor;
        double rotation;
    };
    const QColor blue(52, 151, 209);
    const QColor red(255, 0, 0);
    const QColor green(0, 190, 0);
    const QColor darkBlue(0, 0, 255);
    const QColor orange(255, 102, 0);
    const LegacyPlane planes[] = {
        {QT_TR_NOOP("P1"), blue, QColor(0, 0, 0), 0.0},
        {QT_TR_NOOP("P2"), red, red, 0.0},
        {QT_TR_NOOP("P3"), green, green, 0.0},
        {QT_TR_NOOP("P2 Sides right"), red, red, 90.0},
        {QT_TR_NOOP("P2 Sides left"), red, red, -90.0},
        {QT_TR_NOOP("P3 Sides right"), green, green, 90.0},
        {QT_TR_NOOP("P3 Sides left"), green, green, -90.0},
        {QT_TR_NOOP("P4"), darkBlue, darkBlue, 0.0},
        {QT_TR_NOOP("P4 Sides right"), darkBlue, darkBlue, 90.0},
        {QT_TR_NOOP("P4 Sides left"), darkBlue, darkBlue, -90.0},
        {QT_TR_NOOP("P5"), orange, orange, 0.0},
        {QT_TR_NOOP("P5 Sides right"), orange, orange, 90.0},
        {QT_TR_NOOP("P5 Sides left"), orange, orange, -90.0},
    };
    for (const LegacyPlane& legacy : planes)
    {
        TrapezoidalPlane* plane = CreateTrapezoidalPlane(nullptr);
        plane->SetName(tr(legacy.name));
        plane->SetColor(legacy.color);
        plane->SetPrintColor(legacy.printColor);
        plane->SetRotationZ(legacy.rotation);
    }
    const QColor light(211, 141, 95);
    const QColor dark(80, 45, 22);
    const QPair<const char*, QColor> cuboids[] = {{QT_TR_NOOP("O1 - Left"), light}, {QT_TR_NOOP("O1 - Right"), light},
        {QT_TR_NOOP("O2 - Left"), dark}, {QT_TR_NOOP("O2 - Right"), dark}};
    for (const auto& legacy : cuboids)
    {
        Cuboid* cuboid = CreateCuboid(nullptr);
        cuboid->SetName(tr(legacy.first));
        cuboid->SetColor(legacy.second);
        cuboid->SetPrintColor(legacy.second);
    }
}
