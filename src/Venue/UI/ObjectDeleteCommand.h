#pragma once

#include "Venue/UI/EditorCommand.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

class QDomElement;
class VenueManager;

// Deletes an element, or a group with its members, and keeps an XML
// snapshot of it (element "root") taken when the command is built. Undo
// re-creates the element from the snapshot under its old name, so older
// commands find it again, and puts it (a group: it and its members) back at
// its former places in the element list.
//
// A deletion of thousands of elements keeps thousands of these: the
// snapshot is the element's text, written once, a few hundred bytes for a
// plane where a document of its own took kilobytes, and read back on undo
// as any document from outside is read.
class ObjectDeleteCommand : public EditorCommand
{
public:
    ObjectDeleteCommand(const RoomObject& element, Home home);
    ~ObjectDeleteCommand() override;

    void undo() override;
    void redo() override;

    // Re-creates one element from its XML element, adds it to the venue and
    // announces its state; null when its kind cannot be made.
    static RoomObject* CreateRoomObjectFromElement(const QDomElement& element, VenueManager* venueManager);
    // Deletes an element; a group after its members (groups in it with
    // theirs). Each deletion takes the element out of the venue.
    static void DeleteRoomObject(RoomObject* element);
    // The places of the element and, for a group, of all its members in the
    // venue's complete element list, by place.
    static QMap<int, QString> GetListPlaces(const VenueManager& venue, const RoomObject& element);
    // Moves the named elements to their places, lowest place first, and
    // announces the new order when anything moved.
    static void RestoreListPlaces(VenueManager& venue, const QMap<int, QString>& places);

    // The bytes the snapshot takes.
    int SnapshotSize() const { return m_snapshot.size(); }

private:
    QByteArray m_snapshot;
    // The names of the element and its members as SnapshotNames walks
    // them: the reading gives a character XML cannot carry back as U+FFFD,
    // and older commands find the elements by these names.
    QStringList m_names;
    QMap<int, QString> m_listPlaces;
};
