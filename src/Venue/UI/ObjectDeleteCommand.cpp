#include "Venue/UI/ObjectDeleteCommand.h"

#include "Logging/Controller/Logging.h"
#include "Utility/Controller/XmlText.h"
#include "Utility/Data/PoolTasks.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFuture>
#include <utility>

namespace
{
const QString RootName = QStringLiteral("root");

qint64 snapshotsReadInUndo = 0;

// Below this many a step's undo reads its snapshots itself: the tasks
// would cost more than the reading.
constexpr int ReadAheadFrom = 32;
// Snapshots per run read at once: a few hundred bytes each for a plane.
constexpr int SnapshotsPerRun = 64;
// The runs read ahead of the undo that takes them: enough for the pool's
// threads to keep ahead, few enough that their documents take little.
constexpr int RunsAhead = 16;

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

namespace
{
qint64 snapshotsWritten = 0;
} // namespace

qint64 ObjectDeleteCommand::SnapshotsWritten()
{
    return snapshotsWritten;
}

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
    ++snapshotsWritten;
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

struct ObjectDeleteCommand::ReadAhead::Run
{
    int first = 0;
    int count = 0;
    QFuture<QDomDocument> reading;
    // Taken from the reading once awaited; its elements in their order.
    QDomDocument document;
    QDomElement next;
    bool awaited = false;
};

ObjectDeleteCommand::ReadAhead::ReadAhead(const QList<ObjectDeleteCommand*>& commands)
{
    if (commands.size() < ReadAheadFrom)
        return;
    m_commands = commands;
    for (int first = 0; first < commands.size(); first += SnapshotsPerRun)
    {
        auto run = std::make_unique<Run>();
        run->first = first;
        run->count = qMin(SnapshotsPerRun, int(commands.size()) - first);
        m_runs.push_back(std::move(run));
    }
    for (ObjectDeleteCommand* command : m_commands)
        command->m_readAhead = this;
    for (int run = 0; run < qMin(RunsAhead, int(m_runs.size())); ++run)
        Start(run);
}

ObjectDeleteCommand::ReadAhead::~ReadAhead()
{
    for (ObjectDeleteCommand* command : m_commands)
        if (command->m_readAhead == this)
            command->m_readAhead = nullptr;
    // A reading not taken is not left running with the documents it
    // builds.
    for (const std::unique_ptr<Run>& run : m_runs)
        if (run->reading.isStarted() && !run->awaited)
            CancelAndAwait(run->reading);
}

void ObjectDeleteCommand::ReadAhead::Start(int index)
{
    Run& run = *m_runs.at(size_t(index));
    // A run of snapshots is read as one document, their elements side by
    // side under one of its own: a document each took far more memory than
    // their text and a set-up each. Each snapshot is one element without a
    // declaration, so the run reads as they would one by one.
    QByteArray text("<run>");
    for (int i = run.first; i < run.first + run.count; ++i)
        text += m_commands.at(i)->m_snapshot;
    text += "</run>";
    run.reading = RunOnPool(CalculationPool(), [text] {
        QDomDocument document;
        if (!XmlText::Read(text, document))
            document = QDomDocument();
        return document;
    });
}

QDomElement ObjectDeleteCommand::ReadAhead::Take(const ObjectDeleteCommand& command)
{
    if (m_next >= m_commands.size() || m_commands.at(m_next) != &command)
        return {};
    const int index = m_next / SnapshotsPerRun;
    Run& run = *m_runs.at(size_t(index));
    if (!run.awaited)
    {
        // A reading the pool has not started yet runs here.
        run.document = ResultOf(run.reading);
        run.awaited = true;
        run.reading = QFuture<QDomDocument>();
        run.next = run.document.documentElement().firstChildElement();
        if (index + RunsAhead < int(m_runs.size()))
            Start(index + RunsAhead);
    }
    ++m_next;
    QDomElement root = run.next;
    run.next = run.next.nextSiblingElement();
    if (m_next == run.first + run.count)
    {
        // The run's last: its document goes with the elements read from it.
        run.next = QDomElement();
        QDomDocument done = std::exchange(run.document, QDomDocument());
        Q_UNUSED(done)
    }
    return root.tagName() == RootName ? root : QDomElement();
}

qint64 ObjectDeleteCommand::SnapshotsReadInUndo()
{
    return snapshotsReadInUndo;
}

void ObjectDeleteCommand::undo()
{
    VenueManager* venue = GetVenueManager();
    QDomElement root = m_readAhead ? m_readAhead->Take(*this) : QDomElement();
    QDomDocument document;
    QString error;
    if (venue && root.isNull())
    {
        ++snapshotsReadInUndo;
        if (XmlText::Read(m_snapshot, document, &error))
            root = document.firstChildElement(RootName);
        if (root.isNull() && error.isEmpty())
            error = QStringLiteral("no root");
    }
    if (!venue || root.isNull())
    {
        Refuse(!venue ? QStringLiteral("no venue") : QStringLiteral("the snapshot does not read: %1").arg(error));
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
