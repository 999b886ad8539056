#include "Venue/UI/ObjectDeleteCommand.h"

#include "Logging/Controller/Logging.h"
#include "Utility/Controller/XmlText.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>

namespace
{
const QString RootName = QStringLiteral("root");

// The element, then its members, theirs after them.
template <class Element>
QList<Element*> ElementAndMembers(Element& element)
{
    QList<Element*> walked{&element};
    for (int next = 0; next < walked.size(); ++next)
        if (walked.at(next)->GetObjectType() == kelvon::Venue::Group)
            for (RoomObject* member : walked.at(next)->GetChildRoomObjects())
                walked.append(member);
    return walked;
}
} // namespace

ObjectDeleteCommand::ObjectDeleteCommand(const RoomObject& element, Home home) : EditorCommand(&element, home)
{
    setText(element.GetObjectType() == kelvon::Venue::Group
            ? QCoreApplication::translate("EditorCommand", "Delete group")
            : QCoreApplication::translate("EditorCommand", "Delete %1").arg(element.GetName()));
    QDomDocument document;
    QDomElement root = document.createElement(RootName);
    element.Write(root);
    document.appendChild(root);
    m_snapshot = document.toByteArray(-1);
    for (const RoomObject* written : ElementAndMembers(element))
        m_names << written->GetName();
}

ObjectDeleteCommand::~ObjectDeleteCommand() = default;

void ObjectDeleteCommand::redo()
{
    RoomObject* element = GetRoomObjectForStep();
    if (!element)
        return;
    if (const VenueManager* venue = GetVenueManager())
        m_listPlaces = GetListPlaces(*venue, *element);
    DeleteRoomObject(element);
}

void ObjectDeleteCommand::undo()
{
    VenueManager* venue = GetVenueManager();
    QDomDocument document;
    QString error;
    const bool read = venue && XmlText::Read(m_snapshot, document, &error);
    const QDomElement root = document.firstChildElement(RootName);
    if (!venue || root.isNull())
    {
        Refuse(!venue ? QStringLiteral("no venue")
                      : QStringLiteral("the snapshot does not read: %1").arg(read ? QStringLiteral("no root") : error));
        return;
    }
    RoomObject* restored = nullptr;
    if (root.attribute(QStringLiteral("ObjectGroup")) == QLatin1String("true"))
    {
        RoomObjectGroup* group = venue->CreateRoomObjectGroup(static_cast<const RoomObjectGroup*>(nullptr));
        if (!group)
        {
            Refuse(QStringLiteral("no group can be made"));
            return;
        }
        if (!group->Read(root, RoomObject::CurrentXmlVersion))
            TREVALO_LOG_DEBUG(QStringLiteral("The deleted group \"%1\" came back in part only.").arg(text()));
        if (!venue->GetRoomObjects(true, true).contains(group))
        {
            // It read so little that it never joined the venue.
            delete group;
            Refuse(QStringLiteral("the snapshot does not read"));
            return;
        }
        group->Calculate();
        restored = group;
    }
    else if (!(restored = CreateRoomObjectFromElement(root, venue)))
    {
        Refuse(QStringLiteral("the snapshot names no kind that can be made"));
        return;
    }
    const QList<RoomObject*> walked = ElementAndMembers(*restored);
    if (walked.size() == m_names.size())
        for (int i = 0; i < walked.size(); ++i)
            walked.at(i)->SetName(m_names.at(i));
    RestoreListPlaces(*venue, m_listPlaces);
}

RoomObject* ObjectDeleteCommand::CreateRoomObjectFromElement(const QDomElement& element, VenueManager* venueManager)
{
    if (!venueManager)
        return nullptr;
    bool ok = false;
    const int kind = element.attribute(QStringLiteral("Shape"), QStringLiteral("-1")).toInt(&ok);
    if (!ok)
        return nullptr;
    RoomObject* object = venueManager->CreateRoomObjectForRead(static_cast<kelvon::Venue::RoomObjectType>(kind));
    if (!object)
        return nullptr;
    // What does not read keeps the element's defaults; the element is the
    // one the snapshot describes all the same.
    (void)object->Read(element, RoomObject::CurrentXmlVersion);
    venueManager->AddRoomObject(object);
    object->NotifyGeometryChanged();
    object->NotifyLockedChanged();
    object->NotifyEnabledChanged();
    object->NotifyTransparentChanged();
    object->NotifyNameChanged();
    return object;
}

void ObjectDeleteCommand::DeleteRoomObject(RoomObject* element)
{
    if (!element)
        return;
    if (element->GetObjectType() == kelvon::Venue::Group)
        for (RoomObject* member : element->GetChildRoomObjects())
            DeleteRoomObject(member);
    delete element;
}

QMap<int, QString> ObjectDeleteCommand::GetListPlaces(const VenueManager& venue, const RoomObject& element)
{
    QMap<int, QString> places;
    for (const RoomObject* next : ElementAndMembers(element))
    {
        const int place = venue.IndexOfRoomObject(next);
        if (place >= 0)
            places.insert(place, next->GetName());
    }
    return places;
}

void ObjectDeleteCommand::RestoreListPlaces(VenueManager& venue, const QMap<int, QString>& places)
{
    bool moved = false;
    for (auto entry = places.constBegin(); entry != places.constEnd(); ++entry)
    {
        RoomObject* element = venue.FindRoomObjectByName(entry.value());
        const int from = element ? venue.IndexOfRoomObject(element) : -1;
        if (from < 0 || from == entry.key() || entry.key() >= venue.GetRoomObjectCount(true))
            continue;
        venue.MoveRoomObjectIndex(from, entry.key(), true, false);
        moved = true;
    }
    if (moved)
        venue.TellOrderChanged();
}
